#include "tables/BXML_Pojazdy.h"

using namespace velmo;

TOBXML_Pojazdy::TOBXML_Pojazdy(QObject *parent, const QString &folder)
    : RecordTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_Pojazdy", folder);
    FunkcjaPorownania = &Porownaj;
}

TRekPojazdy *TOBXML_Pojazdy::PojazdWgSN(std::int32_t sn) const
{
    for (const auto &r : Rekordy)
        if (r->SN == sn)
            return r.get();
    return nullptr;
}

void TOBXML_Pojazdy::zapiszRekord(const TRekPojazdy &r, TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    out.liczba("SN", r.SN);
    out.tekst("NAZWA", r.NAZWA, kNazwa);
    static const char *const kTags[4] = {"K1", "K2", "K3", "K4"};
    for (int i = 0; i < 4; ++i)
        out.tekst(kTags[i], r.K[size_t(i)], kKategoria);
    out.tekst("TK1", r.TK1, kTelefon);
    out.liczba("IK", r.IK);
    out.liczba("IKL", r.IKL);
    static const char *const kZp[4] = {"ZP1", "ZP2", "ZP3", "ZP4"};
    for (int i = 0; i < 4; ++i)
        out.liczba(kZp[i], r.ZP[size_t(i)]);
    out.liczba("ALW", r.ALW);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekPojazdy> TOBXML_Pojazdy::czytajRekord(LinieBloku block) const
{
    auto r = std::make_unique<TRekPojazdy>();
    // SN, NAZWA, K1..K4
    PolaWymagane pola(6);
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        if (tag == "SN") {
            r->SN = liczbaPola(value);
            pola.pole(0, r->SN > 0);
        } else if (tag == "NAZWA") {
            r->NAZWA = tekstPola(value, kNazwa);
            pola.pole(1);
        } else if (tag.size() == 2 && tag[0] == 'K' && tag[1] >= '1' && tag[1] <= '4') {
            r->K[size_t(tag[1] - '1')] = tekstPola(value, kKategoria);
            pola.pole(2 + (tag[1] - '1'));
        } else if (tag == "TK1") {
            r->TK1 = tekstPola(value, kTelefon);
        } else if (tag == "IK") {
            r->IK = liczbaPola(value);
        } else if (tag == "IKL") {
            r->IKL = liczbaPola(value);
        } else if (tag.size() == 3 && tag.startsWith("ZP") && tag[2] >= '1' && tag[2] <= '4') {
            // the field holds 8 bits: 300 reads back as 44
            r->ZP[size_t(tag[2] - '1')] = std::uint8_t(liczbaPola(value) & 0xFF);
        } else if (tag == "ALW") {
            r->ALW = liczbaPola(value);
        }
    }
    // a positive serial number and each of NAZWA, K1..K4 exactly once
    if (!pola.komplet())
        return nullptr;
    return r;
}
