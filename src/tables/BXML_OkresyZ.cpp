/*
 * Keeps named periods with their coloured items and assigned vehicles, and turns each into record
 * text and back. The writer puts out the number and name, an SNP line for each vehicle and a POZ
 * block for each item; the reader takes the lines outside the blocks first and the blocks in a
 * second pass. Copying and reading both finish by rebuilding the vehicle index, which the writer
 * uses for its order.
 */
#include "tables/BXML_OkresyZ.h"

using namespace velmo;

TRekOkresyZ::TRekOkresyZ(const TRekOkresyZ &other)
{
    *this = other;
}

TRekOkresyZ &TRekOkresyZ::operator=(const TRekOkresyZ &other)
{
    // Without this test, assigning a period to itself would empty Pojazdy before the loop could
    // copy from it.
    if (this == &other)
        return *this;
    ID = other.ID;
    NZ = other.NZ;
    Pozycje = other.Pozycje;
    // Vehicles are created anew one by one, so that the copy owns its own, and the index is built
    // once they are all in.
    Pojazdy.oproznij();
    for (const auto &v : other.Pojazdy.lista())
        Pojazdy.utworz(*v);
    Pojazdy.buduj();
    return *this;
}

TOBXML_OkresyZ::TOBXML_OkresyZ(QObject *parent, const QString &folder)
    : RecordTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_OkresyZ", folder);
    FunkcjaPorownania = &Porownaj;
}

TRekOkresyZ *TOBXML_OkresyZ::OkresWgId(std::int32_t id) const
{
    return Robocze::IndeksSzukaj(Indeks, id);
}

std::int32_t TOBXML_OkresyZ::NajwiekszeId() const
{
    return najwiekszy([](const auto &r) { return r.ID; });
}

void TOBXML_OkresyZ::zapiszRekord(const TRekOkresyZ &r, TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    out.liczba("ID", r.ID);
    out.tekst("NZ", r.NZ, kNazwa);
    // in the order of the vehicles' index: ascending serial numbers
    const TRekIndeksWsk<TRekPojazdOkresu> &idx = r.Pojazdy.indeks();
    // The index serves only when it is sorted and covers every vehicle; its elements are read from
    // 1 to liczba, not from 0. Otherwise the numbers are copied and sorted, which gives the same
    // ascending order.
    if (idx.posortowany && idx.liczba == r.Pojazdy.liczba()) {
        for (int i = 1; i <= idx.liczba; ++i)
            out.liczba("SNP", idx.elementy[size_t(i)]->SN);
    } else {
        std::vector<std::int32_t> sns;
        for (const auto &v : r.Pojazdy.lista())
            sns.push_back(v->SN);
        std::sort(sns.begin(), sns.end());
        for (std::int32_t sn : sns)
            out.liczba("SNP", sn);
    }
    for (const TRekPozycjaOkresu &p : r.Pozycje) {
        out.otwarcie("POZ", 1);
        out.tekst("PNZ", p.PNZ, kNazwa, 2);
        out.liczba("PKN", p.PKN, 2);
        out.liczba("PKT", p.PKT, 2);
        // The cut to 84 bytes comes before the breaks are removed, so 84 bytes holding one CR LF
        // pair leave 82. A break left inside would split the POG line.
        QByteArray pattern = p.POG.left(kWzor);
        pattern.replace('\r', QByteArray()).replace('\n', QByteArray());
        out.surowa("POG", pattern, 2);
        out.zamkniecie("POZ", 1);
    }
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekOkresyZ> TOBXML_OkresyZ::czytajRekord(LinieBloku block) const
{
    auto r = std::make_unique<TRekOkresyZ>();
    QByteArrayView tag, value;
    // the definition's own lines, outside its item blocks
    bool inItem = false;
    for (QByteArrayView line : block) {
        if (liniaZnacznika(line, "POZ", false)) {
            inItem = true;
            continue;
        }
        if (liniaZnacznika(line, "POZ", true)) {
            inItem = false;
            continue;
        }
        if (inItem || !poleLinii(line, tag, value))
            continue;
        if (tag == "ID") {
            r->ID = liczbaPola(value);
        } else if (tag == "NZ") {
            r->NZ = tekstPola(value, kNazwa);
        } else if (tag == "SNP") {
            const std::int32_t sn = liczbaPola(value);
            // A number of zero or less assigns no vehicle.
            if (sn > 0)
                r->Pojazdy.utworz(TRekPojazdOkresu{sn, 'X'});
        }
    }
    // An item that lacks a field or repeats one is dropped alone; the period and its other items
    // stay.
    dlaBlokow(block, "POZ", [&r](LinieBloku item) {
        TRekPozycjaOkresu p;
        // PNZ, PKN, PKT, POG
        PolaWymagane pola(4);
        QByteArrayView t, v;
        for (QByteArrayView l : item) {
            if (!poleLinii(l, t, v))
                continue;
            if (t == "PNZ") {
                p.PNZ = tekstPola(v, kNazwa);
                pola.pole(0);
            } else if (t == "PKN") {
                p.PKN = liczbaPola(v, 0);
                pola.pole(1);
            } else if (t == "PKT") {
                p.PKT = liczbaPola(v, 16777215);
                pola.pole(2);
            } else if (t == "POG") {
                p.POG = v.first(std::min<qsizetype>(v.size(), kWzor)).toByteArray();
                pola.pole(3);
            }
        }
        // each of the four fields exactly once
        if (pola.komplet())
            r->Pozycje.push_back(std::move(p));
    });
    r->Pojazdy.buduj();
    return r;
}

// The target makes no difference here, because zapiszRekord ignores that parameter.
QByteArray TOBXML_OkresyZ::RekordNaTekst(const TRekOkresyZ &r) const
{
    TekstRekordu out;
    zapiszRekord(r, out, CelTekstu::Serwer);
    return out.tekst();
}
