/*
 * Turns implement rows into tagged lines for the base class and back, and looks rows up by vehicle
 * and name. New and parsed rows start from the same reset, so a tag absent from a block leaves the
 * default of a fresh row. The component identifier decides a row's kind throughout: 0 is a virtual
 * input, any other value a component. The exchange methods only choose options and leave the
 * transfer to the base class.
 */
#include "agriculture/BXML_KompRolnicze.h"

#include "core/DateTime.h"
#include "tables/KluczeImportu.h"
#include "tables/TekstRekordu.h"

#include <tuple>

using namespace velmo;

TOQarn_BXML_KompRolnicze::TOQarn_BXML_KompRolnicze(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOQarn_BXML_KompRolnicze", folder);
    FunkcjaPorownania = &Porownaj;
}

bool TOQarn_BXML_KompRolnicze::Porownaj(const TRekKompRolniczy &a, const TRekKompRolniczy &b)
{
    // The date decides only between equal serials: (5, day 9) comes before (5, day 10), and both
    // before (6, day 1).
    return std::tie(a.SN, a.DATA) < std::tie(b.SN, b.DATA);
}

void TOQarn_BXML_KompRolnicze::ZerujRekord(TRekKompRolniczy &r) const
{
    // Assigning a fresh value clears the header fields too, so a reused record keeps nothing of
    // its former content.
    r = TRekKompRolniczy{};
    r.XMODDATA = velmo::now();
}

std::unique_ptr<TRekKompRolniczy> TOQarn_BXML_KompRolnicze::NowyRekord() const
{
    auto r = std::make_unique<TRekKompRolniczy>();
    ZerujRekord(*r);
    return r;
}

void TOQarn_BXML_KompRolnicze::zapiszRekord(const TRekKompRolniczy &r, TekstRekordu &out,
                                            CelTekstu) const
{
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.liczba("I_LI", r.linie);
    out.liczba("I_MA", r.maska);
    out.liczba("I_SZ", r.szerokosc);
    // The component flag is not written beside this, because the reader derives it from the
    // identifier.
    out.liczba("I_ID", r.idKomponentu);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekKompRolniczy> TOQarn_BXML_KompRolnicze::czytajRekord(LinieBloku block) const
{
    auto r = NowyRekord();
    PolaWymagane klucze(kPolaSnData);
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        // The header gets the first chance at a line; the empty branch means the tag was taken
        // there. Tags that no branch knows are skipped.
        if (czytajPoleNaglowkaSnData(*r, tag, value, klucze)) {
        } else if (tag == "I_LI") {
            r->linie = liczbaPola(value);
        } else if (tag == "I_MA") {
            r->maska = liczbaPola(value);
        } else if (tag == "I_SZ") {
            r->szerokosc = liczbaPola(value);
        } else if (tag == "I_ID") {
            r->idKomponentu = liczbaPola(value);
        }
    }
    // a virtual-input row needs its vehicle, its date and input bits; a component row only its
    // identifier
    if ((klucze.komplet() && r->linie != 0) || r->idKomponentu != 0) {
        // I_ID 7 without input bits is accepted and flagged 1; I_LI 4 with I_ID 0 passes only with
        // the required header keys and is flagged 0.
        r->zKomponentu = r->idKomponentu != 0 ? 1 : 0;
        return r;
    }
    return nullptr;
}

int TOQarn_BXML_KompRolnicze::IndeksPrzyrzadu(std::int32_t sn, const QString &nazwa) const
{
    for (size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->SN == sn && Rekordy[i]->NAZWA == nazwa)
            return int(i);
    return -1;
}

std::int32_t TOQarn_BXML_KompRolnicze::SzerokoscPrzyrzadu(std::int32_t sn,
                                                          const QString &nazwa) const
{
    const int i = IndeksPrzyrzadu(sn, nazwa);
    return i < 0 ? 0 : Rekordy[size_t(i)]->szerokosc;
}

TOQarn_BXML_KompRolnicze::TLiczbaPrzyrzadow
TOQarn_BXML_KompRolnicze::LiczbaPrzyrzadow(std::int32_t sn) const
{
    TLiczbaPrzyrzadow n;
    // The conditional picks the counter to raise, so each row of the vehicle counts once.
    for (const auto &r : Rekordy)
        if (r->SN == sn)
            ++(r->idKomponentu == 0 ? n.wejscia : n.komponenty);
    return n;
}

int TOQarn_BXML_KompRolnicze::WyslijNaSerwer(const std::vector<TRekKompRolniczy *> *lista)
{
    Eksport o;
    o.tylkoZmienione = true;
    return eksportuj(lista, o);
}

int TOQarn_BXML_KompRolnicze::PobierzZmianyZSerwera(const QString &filtr, TDateTime od,
                                                    TDateTime do_)
{
    Import o;
    o.regula = RegulaImportu::WgOpcji;
    o.przyjmij = &znanyPojazd<TRekKompRolniczy>;
    return importuj(filtr, od, do_, o);
}

int TOQarn_BXML_KompRolnicze::UsunNaSerwerze(const std::vector<TRekKompRolniczy *> &lista)
{
    return usunNaSerwerze(lista);
}
