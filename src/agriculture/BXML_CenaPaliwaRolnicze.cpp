/*
 * Keeps a table of dated prices, writes and reads its records as tagged text blocks, and answers
 * which price held on a given day. The constructor hands the base table a comparison by purchase
 * date, and the price lookup depends on that ascending order. New records, whether made directly
 * or while reading a block, go through the same initialisation. Exchange with the server is left
 * to the base class; the methods here only choose its options.
 */
#include "agriculture/BXML_CenaPaliwaRolnicze.h"

#include "core/DateTime.h"
#include "tables/TekstRekordu.h"

#include <cmath>

using namespace velmo;

TOQarn_BXML_CenaPaliwaRolnicze::TOQarn_BXML_CenaPaliwaRolnicze(QObject *parent,
                                                               const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOQarn_BXML_CenaPaliwaRolnicze", folder);
    FunkcjaPorownania = &Porownaj;
}

bool TOQarn_BXML_CenaPaliwaRolnicze::Porownaj(const TRekCenaPaliwaRolnicze &a,
                                              const TRekCenaPaliwaRolnicze &b)
{
    // Compares the full value, time of day included, so purchases on the same day are still
    // ordered by time.
    return a.dataZakupu < b.dataZakupu;
}

void TOQarn_BXML_CenaPaliwaRolnicze::InicjujRekord(TRekCenaPaliwaRolnicze &r) const
{
    // Clears every field first, so a reused record keeps nothing old; the modification stamp must
    // come after that.
    r = TRekCenaPaliwaRolnicze{};
    r.XMODDATA = velmo::now();
}

std::unique_ptr<TRekCenaPaliwaRolnicze> TOQarn_BXML_CenaPaliwaRolnicze::NowyRekord() const
{
    auto r = std::make_unique<TRekCenaPaliwaRolnicze>();
    InicjujRekord(*r);
    return r;
}

void TOQarn_BXML_CenaPaliwaRolnicze::zapiszRekord(const TRekCenaPaliwaRolnicze &r,
                                                  TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.data("D_ZD", r.dataZakupu);
    // hundredths, halves to the even neighbour
    out.liczba("I_CEN", roundHalfEvenToInt64(r.cena * 100.0));
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekCenaPaliwaRolnicze>
TOQarn_BXML_CenaPaliwaRolnicze::czytajRekord(LinieBloku block) const
{
    auto r = NowyRekord();
    PolaWymagane klucze(kPolaSnData);
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        // The empty branch is deliberate: a header field has already been stored by the call. Tags
        // that match no branch are ignored.
        if (czytajPoleNaglowkaSnData(*r, tag, value, klucze)) {
        } else if (tag == "D_ZD") {
            r->dataZakupu = dataPola(value);
        } else if (tag == "I_CEN") {
            r->cena = liczbaPola(value) / 100.0;
        }
    }
    // A block lacking a required key yields no record, and the partly filled one is freed here.
    if (!klucze.komplet())
        return nullptr;
    return r;
}

int TOQarn_BXML_CenaPaliwaRolnicze::IndeksXID(std::int32_t xid) const
{
    // The result is a position in Rekordy, so it holds only until the table is reordered or
    // changed.
    for (size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->XID == xid)
            return int(i);
    return -1;
}

int TOQarn_BXML_CenaPaliwaRolnicze::IndeksNazwy(const QString &nazwa) const
{
    for (size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->NAZWA.compare(nazwa, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

double TOQarn_BXML_CenaPaliwaRolnicze::CenaWDniu(TDateTime dzien) const
{
    // Whole days are compared, so a purchase at 18:00 already counts for a query at 08:00 that
    // day.
    const double day = std::floor(dzien);
    double cena = 0;
    for (const auto &r : Rekordy) {
        // Stopping here is right only while Rekordy ascends by date. With prices 5.00 from day 10
        // and 6.00 from day 20, day 15 gives 5.00 and day 5 gives 0, meaning no price yet. Of
        // several purchases on one day, the last in order wins.
        if (std::floor(r->dataZakupu) > day)
            break;
        cena = r->cena;
    }
    return cena;
}

int TOQarn_BXML_CenaPaliwaRolnicze::WyslijNaSerwer(
        const std::vector<TRekCenaPaliwaRolnicze *> *lista)
{
    Eksport o;
    o.tylkoZmienione = true;
    return eksportuj(lista, o);
}

int TOQarn_BXML_CenaPaliwaRolnicze::PobierzZmianyZSerwera(const QString &filtr, TDateTime od,
                                                          TDateTime do_)
{
    Import o;
    o.regula = RegulaImportu::WgOpcji;
    return importuj(filtr, od, do_, o);
}

int TOQarn_BXML_CenaPaliwaRolnicze::UsunNaSerwerze(
        const std::vector<TRekCenaPaliwaRolnicze *> &lista)
{
    return usunNaSerwerze(lista);
}
