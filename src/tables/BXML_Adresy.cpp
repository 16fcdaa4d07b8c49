#include "tables/BXML_Adresy.h"

#include "core/DateTime.h"

using namespace velmo;

TOBXML_Adresy::TOBXML_Adresy(QObject *parent, const QString &folder)
    : RecordTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_Adresy", folder);
    FunkcjaPorownania = &Porownaj;
}

bool TOBXML_Adresy::Porownaj(const TRekAdres &a, const TRekAdres &b)
{
    return a.XID < b.XID;
}

void TOBXML_Adresy::NowyRekord(TRekAdres &r) const
{
    r = TRekAdres{};
    r.XID = NowyIdLokalny();
    r.SN = 1;
    r.XMODDATA = CzasZmiany();
}

void TOBXML_Adresy::zapiszRekord(const TRekAdres &r, TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    out.tekst("S_KR", r.S_KR, TRekAdres::kKraj);
    out.tekst("S_MS", r.S_MS, TRekAdres::kMiasto);
    out.tekst("S_UL", r.S_UL, TRekAdres::kUlica);
    out.tekst("S_NR", r.S_NR, TRekAdres::kNumer);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekAdres> TOBXML_Adresy::czytajRekord(LinieBloku block) const
{
    // every block is a record; what it lacks keeps a new record's value, but an id that is not
    // there is 0
    auto r = std::make_unique<TRekAdres>();
    r->SN = 1;
    r->XMODDATA = CzasZmiany();
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        if (czytajPoleNaglowka(*r, tag, value)) {
        } else if (tag == "S_KR") {
            r->S_KR = tekstPola(value, TRekAdres::kKraj);
        } else if (tag == "S_MS") {
            r->S_MS = tekstPola(value, TRekAdres::kMiasto);
        } else if (tag == "S_UL") {
            r->S_UL = tekstPola(value, TRekAdres::kUlica);
        } else if (tag == "S_NR") {
            r->S_NR = tekstPola(value, TRekAdres::kNumer);
        }
    }
    return r;
}

void TOBXML_Adresy::WypelnijWybor(WyborXWieleKolumn &wybor) const
{
    wybor.UstawTytuly({QStringLiteral("Nazwa"), QStringLiteral("Kraj"), QStringLiteral("Miasto"),
                       QStringLiteral("Ulica"), QStringLiteral("Numer")});
    for (const auto &r : Rekordy)
        wybor.DodajWiersz({r->NAZWA, r->S_KR, r->S_MS, r->S_UL, r->S_NR}, r->XID);
}

int TOBXML_Adresy::WybierzAdres()
{
    WyborXWieleKolumn wybor;
    WypelnijWybor(wybor);
    if (!pokazWyborXWieleKolumn(wybor))
        return -1;
    for (size_t i = 0; i < Rekordy.size(); ++i)
        if (Rekordy[i]->XID == wybor.WybraneId())
            return int(i);
    return -1;
}
