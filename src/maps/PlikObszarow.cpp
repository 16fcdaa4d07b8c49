#include "maps/PlikObszarow.h"

#include "core/Cp1250.h"
#include "core/PoleLE.h"
#include "core/RoboczePliki.h"

#include <QFile>
#include <QHash>

#include <cstring>
#include <unordered_set>

using velmo::fromCp1250;
using velmo::toCp1250;

namespace PlikObszarow {

namespace {

void zapiszTekst(std::uint8_t *p, const QString &tekst, int pojemnosc)
{
    const QByteArray b = toCp1250(tekst).left(pojemnosc);
    p[0] = static_cast<std::uint8_t>(b.size());
    std::memcpy(p + 1, b.constData(), size_t(b.size()));
}

// A length byte from outside may claim more than its field holds: the field is the limit.
QString czytajTekst(const std::uint8_t *p, int pojemnosc)
{
    const int n = std::min<int>(p[0], pojemnosc);
    return fromCp1250(QByteArray(reinterpret_cast<const char *>(p + 1), n));
}

// The centre of the rectangle as the CSV file and the listing give it.
double srodekX(const TRekObszary &r)
{
    return r.X1 + (r.X2 - r.X1) / 2;
}
double srodekY(const TRekObszary &r)
{
    return r.Y1 + (r.Y2 - r.Y1) / 2;
}

// One CSV field: ";" would split the line, a line break would end it. A field holding a quote is
// quoted with its quotes doubled, so that spreadsheets and CSV readers take it as written (one
// beginning with a quote would otherwise lose its quotes); every other field stays as it is.
QString poleCSV(QString t)
{
    t.replace(u';', u',');
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    if (t.contains(u'"')) {
        t.replace(QLatin1String("\""), QLatin1String("\"\""));
        t = u'"' + t + u'"';
    }
    return t;
}

std::vector<const TRekObszary *> wKolejnosci(const TOBXML_Obszary &tabela)
{
    std::vector<const TRekObszary *> v;
    v.reserve(tabela.Rekordy.size());
    for (const auto &r : tabela.Rekordy)
        v.push_back(r.get());
    return v;
}

} // namespace

TRekPlikObszarow RekordObszaru(const TRekObszary &r)
{
    TRekPlikObszarow b{};
    std::uint8_t *p = b.data();
    using velmo::le::zapisz;
    p[Pole::Rodzaj] = 1;
    zapisz<std::int32_t>(p + Pole::ID, r.ID);
    zapisz<std::int32_t>(p + Pole::IDSRV, r.IDSRV);
    zapiszTekst(p + Pole::NZ, r.NZ, kNazwa);
    zapisz<double>(p + Pole::Y2, r.Y2);
    zapisz<double>(p + Pole::X2, r.X2);
    zapisz<double>(p + Pole::Y1, r.Y1);
    zapisz<double>(p + Pole::X1, r.X1);
    zapisz<std::int32_t>(p + Pole::B1, r.B1);
    zapisz<std::int32_t>(p + Pole::IK, r.IK);
    zapiszTekst(p + Pole::OP, r.OP, kOpis);
    zapiszTekst(p + Pole::II, r.II, kTekst);
    zapiszTekst(p + Pole::AD, r.AD, kTekst);
    zapiszTekst(p + Pole::KN, r.KN, kTekst);
    zapisz<std::int32_t>(p + Pole::T1, r.T1);
    zapisz<std::int32_t>(p + Pole::T2, r.T2);
    zapiszTekst(p + Pole::K1, r.K1, kTekst);
    zapiszTekst(p + Pole::K2, r.K2, kTekst);
    return b;
}

QByteArray ObrazPliku(const std::vector<const TRekObszary *> &obszary)
{
    size_t wierzcholki = 0;
    for (const TRekObszary *r : obszary)
        wierzcholki += r->WW.size();
    QByteArray out;
    out.reserve(qsizetype((obszary.size() + wierzcholki / kSlotowBloku + 1) * kRozmiarRekordu));
    for (const TRekObszary *r : obszary) {
        const TRekPlikObszarow b = RekordObszaru(*r);
        out.append(reinterpret_cast<const char *>(b.data()), kRozmiarRekordu);
    }
    // the vertices of every area in table order, 39 slots a block; a block goes out when full
    // and the last one once more when it holds any vertex, its unused slots with id 0
    TRekPlikObszarow blok{};
    int wBloku = 0;
    const auto wyslij = [&] {
        blok[0] = 2;
        out.append(reinterpret_cast<const char *>(blok.data()), kRozmiarRekordu);
        blok.fill(0);
        wBloku = 0;
    };
    for (const TRekObszary *r : obszary) {
        for (const velmo::MicroPoint &w : r->WW) {
            std::uint8_t *s = blok.data() + 4 + 12 * wBloku;
            velmo::le::zapisz<std::int32_t>(s, r->ID);
            velmo::le::zapisz<std::int32_t>(s + 4, w.x);
            velmo::le::zapisz<std::int32_t>(s + 8, w.y);
            if (++wBloku == kSlotowBloku)
                wyslij();
        }
    }
    if (wBloku > 0)
        wyslij();
    return out;
}

QByteArray ObrazPliku(const TOBXML_Obszary &tabela)
{
    return ObrazPliku(wKolejnosci(tabela));
}

std::vector<TRekObszary> CzytajObraz(const QByteArray &obraz)
{
    std::vector<TRekObszary> wynik;
    // the first area of each id in reading order: a vertex looks there unless the area of the
    // previous slot has its id
    QHash<std::int32_t, size_t> wgId;
    size_t poprzedni = SIZE_MAX;
    const auto *dane = reinterpret_cast<const std::uint8_t *>(obraz.constData());
    const qsizetype liczba = obraz.size() / kRozmiarRekordu; // a partial last record is not read
    using velmo::le::czytaj;
    // at most one area a record: the areas are not moved while the list grows
    wynik.reserve(size_t(liczba));
    wgId.reserve(liczba);
    for (qsizetype i = 0; i < liczba; ++i) {
        const std::uint8_t *p = dane + i * kRozmiarRekordu;
        if (p[0] == 1) {
            TRekObszary r;
            r.ID = czytaj<std::int32_t>(p + Pole::ID);
            r.IDSRV = czytaj<std::int32_t>(p + Pole::IDSRV);
            r.NZ = czytajTekst(p + Pole::NZ, kNazwa);
            r.Y2 = czytaj<double>(p + Pole::Y2);
            r.X2 = czytaj<double>(p + Pole::X2);
            r.Y1 = czytaj<double>(p + Pole::Y1);
            r.X1 = czytaj<double>(p + Pole::X1);
            r.B1 = czytaj<std::int32_t>(p + Pole::B1);
            r.IK = czytaj<std::int32_t>(p + Pole::IK);
            r.OP = czytajTekst(p + Pole::OP, kOpis);
            r.II = czytajTekst(p + Pole::II, kTekst);
            r.AD = czytajTekst(p + Pole::AD, kTekst);
            r.KN = czytajTekst(p + Pole::KN, kTekst);
            r.T1 = czytaj<std::int32_t>(p + Pole::T1);
            r.T2 = czytaj<std::int32_t>(p + Pole::T2);
            r.K1 = czytajTekst(p + Pole::K1, kTekst);
            r.K2 = czytajTekst(p + Pole::K2, kTekst);
            if (!wgId.contains(r.ID))
                wgId.insert(r.ID, wynik.size());
            wynik.push_back(std::move(r));
        } else if (p[0] == 2) {
            for (int k = 0; k < kSlotowBloku; ++k) {
                const std::uint8_t *s = p + 4 + 12 * k;
                const std::int32_t id = czytaj<std::int32_t>(s);
                if (id == 0)
                    continue;
                size_t cel = SIZE_MAX;
                if (poprzedni != SIZE_MAX && wynik[poprzedni].ID == id) {
                    cel = poprzedni;
                } else if (auto it = wgId.constFind(id); it != wgId.constEnd()) {
                    cel = it.value();
                }
                if (cel == SIZE_MAX)
                    continue; // no area of the file has this id
                poprzedni = cel;
                std::vector<velmo::MicroPoint> &ww = wynik[cel].WW;
                // one block's worth at once: most polygons then need a single allocation
                if (ww.capacity() == 0)
                    ww.reserve(kSlotowBloku);
                ww.push_back({czytaj<std::int32_t>(s + 4), czytaj<std::int32_t>(s + 8)});
            }
        }
    }
    return wynik;
}

std::optional<std::vector<TRekObszary>> CzytajPlik(const QString &sciezka, QString *blad)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) {
        if (blad)
            *blad = f.errorString();
        return std::nullopt;
    }
    const QByteArray obraz = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (blad)
            *blad = f.errorString();
        return std::nullopt;
    }
    return CzytajObraz(obraz);
}

bool ZapiszPlik(const QString &sciezka, const TOBXML_Obszary &tabela, QString *blad)
{
    return Robocze::ZapiszPlikCaly(sciezka, ObrazPliku(tabela), blad);
}

int DodajDoTabeli(TOBXML_Obszary &tabela, std::vector<TRekObszary> wczytane,
                  const std::function<void()> &krok)
{
    // the ids the table held before the import: an area given a new id earlier in the same
    // import must not make a later area of the file with that id look like one already there
    std::unordered_set<std::int32_t> byly;
    byly.reserve(tabela.Rekordy.size());
    for (const auto &r : tabela.Rekordy)
        byly.insert(r->ID);
    std::int32_t nastepny = tabela.NajwiekszeId() + 1;
    int dodane = 0;
    for (TRekObszary &w : wczytane) {
        if (byly.count(w.ID))
            continue;
        auto r = std::make_unique<TRekObszary>();
        tabela.InicjujRekord(*r);
        r->ID = nastepny++;
        r->NZ = std::move(w.NZ);
        r->IK = w.IK <= 0 ? -10 : w.IK;
        r->X1 = w.X1;
        r->Y1 = w.Y1;
        r->X2 = w.X2;
        r->Y2 = w.Y2;
        r->T1 = w.T1;
        r->T2 = w.T2;
        r->K1 = std::move(w.K1);
        r->K2 = std::move(w.K2);
        r->KN = std::move(w.KN);
        r->AD = std::move(w.AD);
        r->II = std::move(w.II);
        r->OP = std::move(w.OP);
        r->B1 = w.B1;
        r->K3.clear();
        r->DW = 0;
        r->KL = 0;
        r->IDSRV = 0;
        r->L1 = 0;
        r->WW = std::move(w.WW);
        tabela.Dodaj(std::move(r));
        ++dodane;
        if (krok)
            krok();
    }
    return dodane;
}

QByteArray TekstCSV(const TOBXML_Obszary &tabela)
{
    QByteArray out = "nazwa;kategoria1;kategoria2;kontakt;adres;informacja;opis;lon;lat\r\n";
    for (const auto &a : tabela.Rekordy) {
        const TRekObszary &r = *a;
        const QString linia = poleCSV(r.NZ) + u';' + poleCSV(r.K1) + u';' + poleCSV(r.K2) + u';'
                              + poleCSV(r.KN) + u';' + poleCSV(r.AD) + u';' + poleCSV(r.II) + u';'
                              + poleCSV(r.OP.left(40)) + u';'
                              + QString::number(srodekX(r), 'g', 8) + u';'
                              + QString::number(srodekY(r), 'g', 8);
        out += toCp1250(linia);
        out += "\r\n";
    }
    return out;
}

bool ZapiszCSV(const QString &sciezka, const TOBXML_Obszary &tabela, QString *blad)
{
    return Robocze::ZapiszPlikCaly(sciezka, TekstCSV(tabela), blad);
}

QStringList Listing(const TOBXML_Obszary &tabela)
{
    QStringList linie;
    linie.reserve(qsizetype(tabela.Rekordy.size()));
    for (const auto &a : tabela.Rekordy) {
        const TRekObszary &r = *a;
        linie << r.NZ + u';' + r.K1 + u';' + r.K2 + u';' + r.KN + u';' + r.AD + u';' + r.II + u';'
                         + r.OP + u';' + QString::number(srodekX(r), 'g', 15) + u';'
                         + QString::number(srodekY(r), 'g', 15);
    }
    return linie;
}

} // namespace PlikObszarow
