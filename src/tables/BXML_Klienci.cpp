/*
 * Turns client records into tagged text blocks and back, and moves them between the table, its
 * file and the server through the base class. zapiszRekord and czytajRekord are the two ends of
 * one format: they share tag names and length limits, so a change to one needs the same change in
 * the other. A client's addresses are flattened into tags ending in the location number, which
 * klTag builds and klNumer takes apart. Export, import and deletion just choose options or a
 * serial and leave the exchange to inherited methods.
 */
#include "tables/BXML_Klienci.h"

#include "core/DateTime.h"

#include <cstdlib>

using namespace velmo;

namespace {

// The location tags with their number right after the prefix: "S_KR0" ... "F_LO10".
QByteArray klTag(const char *prefix, int n)
{
    return QByteArray(prefix) + QByteArray::number(n);
}

// The location number of a tag with that prefix, -1 when it is not one.
int klNumer(QByteArrayView tag, QByteArrayView prefix)
{
    // The number must be one or two characters long, so with the prefix "S_KR" both the bare
    // "S_KR" and "S_KR100" are refused before a digit is read.
    if (!tag.startsWith(prefix) || tag.size() == prefix.size() || tag.size() > prefix.size() + 2)
        return -1;
    int n = 0;
    for (qsizetype i = prefix.size(); i < tag.size(); ++i) {
        if (tag[i] < '0' || tag[i] > '9')
            return -1;
        n = n * 10 + (tag[i] - '0');
    }
    // "S_KR10" gives 10, the last location; "S_KR11" gives 11, lies past the array and returns -1.
    // A result of 0 or more can therefore index L without another check.
    return n < TRekKlient::kLokalizacje ? n : -1;
}

} // namespace

TOBXML_Klienci::TOBXML_Klienci(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_Klienci", folder);
    FunkcjaPorownania = &Porownaj;
}

std::unique_ptr<TRekKlient> TOBXML_Klienci::NowyRekord() const
{
    auto r = std::make_unique<TRekKlient>();
    r->SN = kSN;
    r->DATA = CzasZmiany();
    r->XMODDATA = r->DATA;
    // The id is drawn now, but the record is not added to the table here: it belongs to the
    // caller.
    r->XID = NastepnyLokalnyId();
    return r;
}

void TOBXML_Klienci::zapiszRekord(const TRekKlient &r, velmo::TekstRekordu &out,
                                  velmo::CelTekstu) const
{
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.tekst("S_NRT", r.S_NRT, kTelefon);
    // The description may hold line breaks while a block is read line by line, so it goes out
    // encoded and czytajRekord decodes it.
    out.tekstKodowany("S_OP", r.S_OP, kOpis);
    for (int n = 0; n < TRekKlient::kLokalizacje; ++n) {
        const TRekLokalizacjaKlienta &l = r.L[size_t(n)];
        out.tekst(klTag("S_KR", n), l.S_KR, kKraj);
        out.tekst(klTag("S_MI", n), l.S_MI, kMiasto);
        out.tekst(klTag("S_UL", n), l.S_UL, kUlica);
        out.tekst(klTag("S_NRD", n), l.S_NRD, kNrDomu);
        out.tekst(klTag("S_KOD", n), l.S_KOD, kKod);
        out.tekst(klTag("S_KN1", n), l.S_KN1, kKontakt);
        out.tekst(klTag("S_KN2", n), l.S_KN2, kKontakt);
        out.rzeczywista(klTag("F_LA", n), l.F_LA);
        out.rzeczywista(klTag("F_LO", n), l.F_LO);
    }
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekKlient> TOBXML_Klienci::czytajRekord(velmo::LinieBloku block) const
{
    // every block is a record: a new one with server id 0, its known fields taken
    auto r = std::make_unique<TRekKlient>();
    // Set ahead of the loop, so a block that gives no serial still ends up with the clients' one.
    r->SN = kSN;
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value) || czytajPoleNaglowka(*r, tag, value))
            continue;
        if (tag == "S_NRT") {
            r->S_NRT = tekstPola(value, kTelefon);
            continue;
        }
        if (tag == "S_OP") {
            r->S_OP = tekstKodowanyPola(value, kOpis);
            continue;
        }
        // None of the nine prefixes begins another, so the order of the tests does not matter:
        // "S_KN10" can be nothing but contact 1 of location 0.
        int n;
        if ((n = klNumer(tag, "S_KR")) >= 0)
            r->L[size_t(n)].S_KR = tekstPola(value, kKraj);
        else if ((n = klNumer(tag, "S_MI")) >= 0)
            r->L[size_t(n)].S_MI = tekstPola(value, kMiasto);
        else if ((n = klNumer(tag, "S_UL")) >= 0)
            r->L[size_t(n)].S_UL = tekstPola(value, kUlica);
        else if ((n = klNumer(tag, "S_NRD")) >= 0)
            r->L[size_t(n)].S_NRD = tekstPola(value, kNrDomu);
        else if ((n = klNumer(tag, "S_KOD")) >= 0)
            r->L[size_t(n)].S_KOD = tekstPola(value, kKod);
        else if ((n = klNumer(tag, "S_KN1")) >= 0)
            r->L[size_t(n)].S_KN1 = tekstPola(value, kKontakt);
        else if ((n = klNumer(tag, "S_KN2")) >= 0)
            r->L[size_t(n)].S_KN2 = tekstPola(value, kKontakt);
        else if ((n = klNumer(tag, "F_LA")) >= 0)
            r->L[size_t(n)].F_LA = rzeczywistaPola(value);
        else if ((n = klNumer(tag, "F_LO")) >= 0)
            r->L[size_t(n)].F_LO = rzeczywistaPola(value);
    }
    return r;
}

QByteArray TOBXML_Klienci::TekstRekordu(const TRekKlient &r) const
{
    velmo::TekstRekordu out;
    zapiszRekord(r, out, CelTekstu::Plik);
    return out.tekst();
}

std::unique_ptr<TRekKlient> TOBXML_Klienci::RekordZTekstu(QByteArrayView text) const
{
    std::unique_ptr<TRekKlient> found;
    const std::vector<QByteArrayView> lines = linieTekstu(text);
    // The first block becomes the result and later ones are passed over; text without a block
    // gives null.
    dlaBlokow(lines, Znacznik, [&](LinieBloku block) {
        if (!found)
            found = czytajRekord(block);
    });
    return found;
}

int TOBXML_Klienci::EksportujKlientow(const std::vector<TRekKlient *> *lista, bool wszystkie)
{
    Eksport o;
    o.tylkoZmienione = !wszystkie;
    return eksportuj(lista, o);
}

int TOBXML_Klienci::PobierzZmianyZSerwera(const QString &, TDateTime, TDateTime)
{
    // every client of the account: a later local change keeps its fields, a later server
    // change replaces the record whole, equal stamps change nothing, new ones are appended
    Import o;
    o.regula = RegulaImportu::ZachowajLokalne;
    return importuj(QString(), 0, 0, o);
}

int TOBXML_Klienci::UsunNaSerwerze(const std::vector<TRekKlient *> &lista)
{
    return usunNaSerwerze(lista);
}

int TOBXML_Klienci::UsunWszystkieNaSerwerze()
{
    return usunNaSerwerzeSN(QString::number(kSN));
}

TRekKlient *TOBXML_Klienci::KlientWgId(std::int32_t xid) const
{
    // A plain scan, so it works whatever order the records are in. The table keeps ownership of
    // the record returned.
    for (const auto &r : Rekordy)
        if (r->XID == xid)
            return r.get();
    return nullptr;
}
