/*
 * Stores the refuellings of vehicles, converts them to and from tagged lines and exchanges them
 * with the server. Litres are held as two integers, whole litres and hundredths, and one pair of
 * functions converts between these and a double. Reading a block gives a record only when its
 * vehicle number and time are present. The window import builds on the ordinary import: it can
 * first take the already sent records of the period out of the table, and it puts them back when
 * the import fails.
 */
#include "tables/BXML_FakturyTank.h"

#include "core/Cp1250.h"
#include "tables/KluczeImportu.h"
#include "tables/UsuwaniePaczkami.h"
#include "tables/ZnanePojazdy.h"

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace velmo;

TOBXML_FakTank::TOBXML_FakTank(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_FakTank", folder);
    FunkcjaPorownania = &Porownaj;
}

bool TOBXML_FakTank::Porownaj(const TRekBXML_FakTank &a, const TRekBXML_FakTank &b)
{
    // Compares SN first and looks at DATA only when the numbers are equal, so one vehicle's
    // refuellings lie together in order of time.
    return std::tie(a.SN, a.DATA) < std::tie(b.SN, b.DATA);
}

void TOBXML_FakTank::InicjujRekord(TRekBXML_FakTank &r) const
{
    // The whole record is overwritten, so this has to run before any field is filled in.
    r = TRekBXML_FakTank{};
    r.XMODDATA = velmo::now();
}

std::unique_ptr<TRekBXML_FakTank> TOBXML_FakTank::NowyRekord() const
{
    auto r = std::make_unique<TRekBXML_FakTank>();
    InicjujRekord(*r);
    return r;
}

QString TOBXML_FakTank::NazwaFaktury(std::int32_t sn, TDateTime data)
{
    return QString::number(sn) + u';' + fromCp1250(tekstDaty(data));
}

void TOBXML_FakTank::zapiszRekord(const TRekBXML_FakTank &r, TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.data("D_ZD", r.D_ZD);
    out.liczba("I_L", r.I_L);
    out.liczba("I_LS", r.I_LS);
    out.liczba("I_LKM", r.I_LKM);
    out.liczba("I_LPL", r.I_LPL);
    out.liczba("I_PPL", r.I_PPL);
    out.tekst("S_ADR", r.S_ADR, kTekst);
    out.tekst("S_INF", r.S_INF, kTekst);
    out.liczba("I_KST", r.I_KST);
    out.tekst("S_WAL", r.S_WAL, kKod);
    out.tekst("S_PAL", r.S_PAL, kKod);
    out.liczba("I_TKP", r.I_TKP);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_FakTank> TOBXML_FakTank::czytajRekord(LinieBloku block) const
{
    auto r = NowyRekord();
    // Notes which required header fields have been met while the lines are read; the result is
    // looked at only after the last line, so the fields may come in any order.
    PolaWymagane c(kPolaSnData);
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        // The empty branch is deliberate: a header field has already been stored by the call, and
        // the rest of the chain is skipped.
        if (czytajPoleNaglowkaSnData(*r, tag, value, c)) {
        } else if (tag == "D_ZD") {
            r->D_ZD = dataPola(value);
        } else if (tag == "I_L") {
            r->I_L = liczbaPola(value);
        } else if (tag == "I_LS") {
            r->I_LS = liczbaPola(value);
        } else if (tag == "I_LKM") {
            r->I_LKM = liczbaPola(value);
        } else if (tag == "I_LPL") {
            r->I_LPL = liczbaPola(value);
        } else if (tag == "I_PPL") {
            r->I_PPL = liczbaPola(value);
        } else if (tag == "I_KST") {
            r->I_KST = liczbaPola(value);
        } else if (tag == "I_TKP") {
            // Only the low byte is kept to fit the field: 258 would be stored as 2.
            r->I_TKP = std::uint8_t(liczbaPola(value) & 0xFF);
        } else if (tag == "S_ADR") {
            r->S_ADR = tekstPola(value, kTekst);
        } else if (tag == "S_INF") {
            r->S_INF = tekstPola(value, kTekst);
        } else if (tag == "S_WAL") {
            r->S_WAL = tekstPola(value, kKod);
        } else if (tag == "S_PAL") {
            r->S_PAL = tekstPola(value, kKod);
        }
    }
    // one positive SN line and one DATA line
    if (!c.komplet())
        return nullptr;
    return r;
}

int TOBXML_FakTank::IndeksNazwy(const QString &name) const
{
    for (size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->NAZWA.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TOBXML_FakTank::FakturyPojazduWOkresie(std::int32_t sn, std::vector<TRekBXML_FakTank *> &lista,
                                            TDateTime od, TDateTime do_) const
{
    // Both ends of the period are included. Matches are added to what the list already holds, and
    // the pointers stay owned by the table, so they must not outlive its records.
    for (const auto &r : Rekordy)
        if (r->SN == sn && r->DATA >= od && r->DATA <= do_)
            lista.push_back(r.get());
}

double TOBXML_FakTank::Litry(const TRekBXML_FakTank &r)
{
    // Dividing by 100.0 keeps the fraction, which an integer division would lose: 45 and 29 give
    // 45.29.
    return r.I_L + r.I_LS / 100.0;
}

void TOBXML_FakTank::UstawLitry(TRekBXML_FakTank &r, double litry)
{
    // whole hundredths, cut toward zero: 45.29 is 4528.9999... in a double, and must stay 45.29
    const double scaled = litry * 100.0;
    // The tiny shift away from zero lifts a product that fell just short of a whole number, yet
    // does not round up real fractions: 45.299 gives 4529.9 and is cut to 4529.
    const double h = scaled >= 0 ? std::floor(scaled + 1e-7) : std::ceil(scaled - 1e-7);
    const std::int64_t hundredths
            = std::int64_t(std::clamp(h, -2147483647.0 * 100, 2147483647.0 * 100));
    // The clamp above keeps this quotient within 32 bits. Division and remainder both cut toward
    // zero, so the two parts share a sign: -3.5 becomes -3 and -50, which Litry adds up to -3.5
    // again.
    r.I_L = std::int32_t(hundredths / 100);
    r.I_LS = std::int32_t(hundredths % 100);
}

double LitryFaktury(const TRekBXML_FakTank &r)
{
    return TOBXML_FakTank::Litry(r);
}

int TOBXML_FakTank::WyslijNaSerwer(const std::vector<TRekBXML_FakTank *> *lista)
{
    // The options start from their defaults at each call, so nothing carries over from an earlier
    // send.
    Eksport o;
    o.tylkoZmienione = true;
    o.znacznikEksportu = true;
    o.idBezZnaku = true;
    return eksportuj(lista, o);
}

int TOBXML_FakTank::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    Import o;
    o.regula = RegulaImportu::ZachowajLokalne;
    o.spakowane = true;
    o.przyjmij = &znanyPojazd<TRekBXML_FakTank>;
    o.drugiKlucz = &niepustaNazwa<TRekBXML_FakTank>;
    return importuj(sn, od, do_, o);
}

int TOBXML_FakTank::PobierzOkno(TDateTime od, TDateTime do_, bool bezLokalnych)
{
    // "start empty" applies to the window only: the server sends nothing outside it, so the
    // invoices there must not be dropped. An invoice never sent (no server identifier) is this
    // workstation's pending work, not one deleted elsewhere: it stays too.
    std::vector<std::unique_ptr<TRekBXML_FakTank>> removed;
    if (bezLokalnych) {
        // Walking from the end keeps the positions still to be visited unchanged when a record is
        // taken out.
        for (int i = LiczbaRekordow() - 1; i >= 0; --i) {
            const TRekBXML_FakTank &r = *Rekord(i);
            // Both ends of the window count. Ownership moves into `removed`, so the records live
            // on until the function ends and can still be returned to the table; after a
            // successful import they are destroyed there.
            if (r.XID > 0 && r.DATA >= od && r.DATA <= do_)
                removed.push_back(Wyjmij(i));
        }
    }
    const int status = PobierzZmianyZSerwera(QString(), od, do_);
    // Any status other than 200 counts as a failure. The records were collected from the last to
    // the first, so the reverse walk adds them in their former relative order.
    if (status != 200) {
        // a failed import leaves the table as it was
        for (auto it = removed.rbegin(); it != removed.rend(); ++it)
            Dodaj(std::move(*it));
        // The returned records have to be sorted in among those that stayed, since the table is
        // kept by SN and DATA.
        Sortuj();
    }
    return status;
}

int TOBXML_FakTank::OdswiezRekordZSerwera(TRekBXML_FakTank &r)
{
    return odswiez(r, {});
}

int TOBXML_FakTank::UsunNaSerwerze(const std::vector<TRekBXML_FakTank *> &lista)
{
    return usunNaSerwerze(lista);
}

int TOBXML_FakTank::UsunNaSerwerzePaczkami(const std::vector<TRekBXML_FakTank *> &lista)
{
    // Each batch is sent through the plain deletion, so both ways of deleting share one path to
    // the server.
    return usunPaczkami(lista, 51, 50, [this](const std::vector<TRekBXML_FakTank *> &b) {
        return UsunNaSerwerze(b);
    });
}
