// The operation report's corridors, communicator and components pages: the passages with their
// heads and notes, the communicator status runs in their slots, the component presences and the
// cells the grids and outputs read.
#include "events/PodsumowanieOgolne.h"
#include "reporting/operation/EV_ROgol_Komponenty.h"
#include "reporting/operation/EV_ROgol_Komunikaty.h"
#include "reporting/operation/EV_ROgol_Korytarze.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using R = TRekZdarzenie;
// Test times are written in whole minutes and turned into fractions of a day with this factor.
constexpr double kMin = 1.0 / 1440;
constexpr double kT0 = 46083; // 2026-03-02 00:00

// An event at minute m of the day with the vehicle's odometer (counter 2) at km metres.
R ev(int minuta, std::int32_t metry)
{
    R e;
    e.UstawCzas(kT0 + minuta * kMin);
    e.UstawLicznik2(metry);
    return e;
}

R korytarz(int minuta, std::int32_t metry, std::int32_t id)
{
    // An event made by plain ev() gets no corridor id and therefore counts as outside any
    // corridor, which is what ends a passage.
    R e = ev(minuta, metry);
    e.UstawIdKorytarza(id);
    return e;
}

// --- corridors --------------------------------------------------------------------------------

namespace K = EV_ROgol_Korytarze;

// A flat copy of one result row in whole minutes, so that expected lists can be written as
// literals and compared with ==. The stream operator makes a failed comparison readable.
struct Przejazd
{
    std::uint8_t rodzaj;
    std::int32_t korytarz;
    int wjazd, wyjazd; // minutes (a head: its total minutes, exit 0)
    std::int32_t dystans;
    friend bool operator==(const Przejazd &, const Przejazd &) = default;
    friend std::ostream &operator<<(std::ostream &o, const Przejazd &p)
    {
        return o << "{" << int(p.rodzaj) << ", " << p.korytarz << ", " << p.wjazd << ", "
                 << p.wyjazd << ", " << p.dystans << "}";
    }
};

// Day fractions are not exact in binary, so a difference of 10 minutes may come out slightly below
// 10. Rounding keeps it 10, where a plain cast could give 9.
int minuty(double t) { return int(std::lround(t / kMin)); }

std::vector<Przejazd> przejazdy(const K::ListaPrzejazdow &l)
{
    std::vector<Przejazd> w;
    for (const auto &p : l) {
        // A head's Czas is a total duration, so it is converted as it stands; a passage holds
        // moments, from which the day's start is subtracted first.
        if (p->Rodzaj == K::Glowa)
            w.push_back({p->Rodzaj, p->Korytarz, minuty(p->Czas), 0, p->Dystans});
        else
            w.push_back({p->Rodzaj, p->Korytarz, minuty(p->Czas - kT0), minuty(p->Wyjazd - kT0),
                         p->Dystans});
    }
    return w;
}

K::TKontekstWyznaczania kontekstKorytarzy()
{
    K::TKontekstWyznaczania c;
    // Selects the odometer that ev() fills; the distances are differences of that counter.
    c.ZrodloLicznika = 2;
    c.NazwaKorytarza = [](std::int32_t id) {
        static const std::map<std::int32_t, QString> nazwy = {{7, "A4"}, {9, "A1"}, {3, "S8"}};
        // at() throws for an id outside the map, so asking for the name of a corridor the events
        // do not contain fails the test.
        return nazwy.at(id);
    };
    return c;
}

// A passage runs from the first event with the corridor's id to the first event without it, and
// its distance is the odometer difference: 9000 - 1000 = 8000 m for the first case. Heads add up
// their passages: 15 + 15 minutes and 3000 + 3500 m. The open passage takes its end from the event
// at minute 120, beyond the range end at 30, hence 110 minutes and 9000 m.
TEST(RaportKorytarze, PassagesAndHeads)
{
    struct Przypadek
    {
        const char *nazwa;
        std::vector<R> zdarzenia;
        // Minutes from the day's start.
        double od, doKonca; // minutes
        std::vector<Przejazd> oczekiwane;
    };
    const std::vector<Przypadek> przypadki = {
            {"straight from A into B: the first passage ends at the event entering B",
             {ev(0, 0), korytarz(10, 1000, 7), korytarz(20, 5000, 7), korytarz(30, 9000, 9),
              ev(40, 12500), ev(50, 13000)},
             0, 60,
             // A1 (9) sorts before A4 (7): heads, then passages, each group by name
             {{K::Glowa, 9, 10, 0, 3500}, {K::Przejazd, 9, 30, 40, 3500},
              {K::Glowa, 7, 20, 0, 8000}, {K::Przejazd, 7, 10, 30, 8000}}},
            {"two passages through one corridor: one head with their sums, both in entry order",
             {ev(0, 0), korytarz(10, 1000, 3), ev(25, 4000), korytarz(40, 6000, 3),
              korytarz(45, 7000, 3), ev(55, 9500)},
             0, 60,
             {{K::Glowa, 3, 30, 0, 6500}, {K::Przejazd, 3, 10, 25, 3000},
              {K::Przejazd, 3, 40, 55, 3500}}},
            {"a passage open at the end of the range ends at the list's last event",
             {ev(0, 0), korytarz(10, 1000, 3), korytarz(20, 2000, 3), korytarz(90, 8000, 3),
              ev(120, 10000)},
             0, 30,
             {{K::Glowa, 3, 110, 0, 9000}, {K::Przejazd, 3, 10, 120, 9000}}},
            {"events before the range are skipped",
             {korytarz(0, 0, 3), ev(10, 1000), korytarz(20, 2000, 3), ev(30, 2600)},
             15, 60,
             {{K::Glowa, 3, 10, 0, 600}, {K::Przejazd, 3, 20, 30, 600}}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        K::ListaPrzejazdow l;
        // The end of the range goes before its start in this call, as it does in
        // WyznaczKomunikator and WyznaczKomponenty. Both are plain dates, so swapping them would
        // still compile.
        K::WyznaczKorytarze(p.zdarzenia, kT0 + p.doKonca * kMin, kT0 + p.od * kMin,
                            kontekstKorytarzy(), l);
        EXPECT_EQ(przejazdy(l), p.oczekiwane);
    }
}

// A note is looked up by a row's time together with a code of kind x 10000000 + corridor id. For
// corridor 3 a head has 10000003 and a passage 20000003, so the two kinds cannot share a note.
TEST(RaportKorytarze, NotesByRowKeyAndNoEventsLeaveTheListEmpty)
{
    const std::vector<R> z = {ev(0, 0), korytarz(10, 1000, 3), ev(20, 2000)};
    K::TKontekstWyznaczania c = kontekstKorytarzy();
    std::vector<std::pair<int, std::int32_t>> klucze;
    c.Uwaga = [&](TDateTime t, std::int32_t kod) {
        // Records each requested key. The function answers by code alone, so the recorded time is
        // what shows that the passage was asked for with its entry minute, 10.
        klucze.emplace_back(minuty(t - kT0), kod);
        K::TUwaga u;
        if (kod == 2 * 10000000 + 3)
            u = {QStringLiteral("rozładunek"), velmo::kolorRGB(0, 0, 255), velmo::kolorRGB(255, 255, 0)};
        return u;
    };
    K::ListaPrzejazdow l;
    K::WyznaczKorytarze(z, kT0 + 1, kT0, c, l);
    ASSERT_EQ(l.size(), 2u);
    // the head's code (kind 1) never holds a note; the passage's is found by its entry time
    EXPECT_EQ(l[0]->Uwaga, QString());
    EXPECT_EQ(l[1]->Uwaga, QStringLiteral("rozładunek"));
    EXPECT_EQ(K::KodWiersza(*l[0]), 10000003);
    EXPECT_NE(std::find(klucze.begin(), klucze.end(), std::pair<int, std::int32_t>{10, 20000003}),
              klucze.end());

    TKomorkaDruku k;
    // Row 0 of the grid is the header, so row 2 is l[1], the passage. Its note brings its own font
    // and background colour, while the head in row 1 keeps the usual background.
    K::KomorkaKorytarze(K::kKolumnaUwag, 2, l, k);
    EXPECT_EQ(k.Kolor, velmo::kolorRGB(0, 0, 255));
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(255, 255, 0));
    K::KomorkaKorytarze(K::kKolumnaUwag, 1, l, k);
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(252, 251, 176));

    // An extra entry goes in first, so that an empty event list is shown to clear old content and
    // not merely to add nothing.
    l.push_back(std::make_unique<K::TRekPrzejazdKorytarza>());
    K::WyznaczKorytarze({}, kT0 + 1, kT0, c, l);
    EXPECT_TRUE(l.empty());
}

// From minute 10 to 85 is 75 minutes, shown as 1h:15m, and 125900 - 1000 = 124900 m is cut to
// 124km. Heads put their total time in column 1, passages their duration in column 5 next to entry
// and exit. Row 3 lies past the list and must give empty text, not read beyond its end.
TEST(RaportKorytarze, Cells)
{
    const std::vector<R> z = {ev(0, 0), korytarz(10, 1000, 3), ev(85, 125900)};
    K::ListaPrzejazdow l;
    K::WyznaczKorytarze(z, kT0 + 1, kT0, kontekstKorytarzy(), l);
    const auto tekst = [&](int rodzaj, int wiersz) {
        TKomorkaDruku k;
        K::KomorkaKorytarze(rodzaj, wiersz, l, k);
        return k.Tekst;
    };
    TKomorkaDruku h;
    K::KomorkaKorytarze(6, 0, l, h);
    EXPECT_EQ(h.Tekst, QStringLiteral("Uwagi"));
    EXPECT_EQ(h.Tlo, velmo::kolorRGB(242, 0, 71));
    EXPECT_EQ(h.Rozmiar, 10);
    const std::vector<std::vector<QString>> oczekiwane = {
            {"S8", "1h:15m", "124km", "", "", "", ""},
            {"", "", "124km", "2026-03-02 00:10:00", "2026-03-02 01:25:00", "1h:15m", ""},
            {"", "", "", "", "", "", ""}};
    for (int w = 0; w < 3; ++w)
        for (int r = 0; r < K::kRodzaje; ++r)
            EXPECT_EQ(tekst(r, w + 1), oczekiwane[size_t(w)][size_t(r)]) << w << "/" << r;

    // the note dialog's OK: the text cut, a zero font colour and a white background change
    // nothing of the row's colours
    K::TRekPrzejazdKorytarza &p = *K::PrzejazdWiersza(l, 2);
    // Row 1 is a head and yields a null pointer, so a caller must test the result before editing a
    // note.
    EXPECT_EQ(K::PrzejazdWiersza(l, 1), nullptr);
    // Sets both colours first, so that the next call can show them surviving a zero font colour
    // and a white background while the text itself changes.
    K::UstawUwage(p, QString(130, QLatin1Char('x')), velmo::kolorRGB(1, 2, 3), velmo::kolorRGB(4, 5, 6));
    K::UstawUwage(p, QStringLiteral("ok"), 0, velmo::kKolorBialy);
    EXPECT_EQ(p.Uwaga, QStringLiteral("ok"));
    EXPECT_EQ(p.KolorUwagi, velmo::kolorRGB(1, 2, 3));
    EXPECT_EQ(p.TloUwagi, velmo::kolorRGB(4, 5, 6));
    // A text of 130 characters is cut to the limit of 120.
    K::UstawUwage(p, QString(130, QLatin1Char('x')), 0, 0);
    EXPECT_EQ(p.Uwaga.size(), 120);
}

// --- communicator -----------------------------------------------------------------------------

namespace M = EV_ROgol_Komunikaty;

R status(int minuta, std::int32_t metry, std::int32_t id, const char *tekst)
{
    R e = ev(minuta, metry);
    e.UstawKodZdarzenia(id);
    e.UstawTekstZdarzenia(QByteArray(tekst));
    return e;
}

// A stand-in for the summary engine: the runs asked, the range's time and distance, a minute of
// driving per event.
struct Silnik
{
    // A reference, so the event list must outlive the object; run indexes count into this same
    // list.
    const std::vector<R> &z;
    // The index pairs in the order they were asked for, which is how the test sees where each run
    // began and ended.
    std::vector<std::pair<int, int>> przebiegi;
    void operator()(int a, int b, TRekEV_PodsumowanieOgolne &s)
    {
        przebiegi.emplace_back(a, b);
        s.UstawCzasOkresu(z[size_t(b)].Czas() - z[size_t(a)].Czas());
        s.UstawCzasJazdy((b - a) * kMin);
        s.UstawDystans(z[size_t(b)].Licznik2() - z[size_t(a)].Licznik2());
        // The start index is built into the speed, so a combined row shows which run gave the
        // maximum. One refuel per run likewise makes the sum equal the number of runs.
        s.UstawMaxPredkosc(50 + a);
        s.UstawLiczbaTankowan(1);
    }
};

QString nazwaStatusu(std::int32_t id)
{
    return id == 5 ? QStringLiteral("Praca") : QStringLiteral("Stan%1").arg(id);
}

// A status's run ends when the same status comes with another text, not when a different status
// appears: status 6 at index 4 leaves status 5's run 3 to 5 open, so runs of two statuses overlap.
// Runs still open end at index 6, the last event before minute 70. Runs with equal text share one
// row.
TEST(RaportKomunikator, RunsPerTextInSlots)
{
    // status 5 changes its text three times, the first text coming back; status 6 runs to the
    // end of the range
    const std::vector<R> z = {ev(0, 0),
                              status(10, 1000, 5, "jazda"),
                              status(20, 2000, 5, "jazda"),  // the same text: the run goes on
                              status(30, 3000, 5, "zaladunek"),
                              status(40, 4000, 6, "x"),
                              status(50, 5000, 5, "jazda"),
                              ev(60, 6000),
                              ev(200, 20000)}; // after the range
    Silnik s{z, {}};
    M::ListaStanow l;
    // std::ref matters here: passed by value, the functor would be copied and the recorded runs
    // would stay in the copy, leaving s.przebiegi empty.
    M::WyznaczKomunikator(z, kT0 + 70 * kMin, kT0, nazwaStatusu, std::ref(s), l);
    // the open runs end in slot order: status 5 took the first slot
    const std::vector<std::pair<int, int>> przebiegi = {{1, 3}, {3, 5}, {5, 6}, {4, 6}};
    EXPECT_EQ(s.przebiegi, przebiegi);
    ASSERT_EQ(l.size(), 3u);
    // sorted by the text's bytes
    EXPECT_EQ(l[0]->Tekst, QStringLiteral("Praca: jazda"));
    EXPECT_EQ(l[1]->Tekst, QStringLiteral("Praca: zaladunek"));
    EXPECT_EQ(l[2]->Tekst, QStringLiteral("Stan6: x"));
    EXPECT_EQ(l[0]->Ilosc, 2);
    // Runs 1 to 3 and 5 to 6 add up to 2000 + 1000 m, while the top speed is the greater of 51 and
    // 55, not a sum.
    EXPECT_EQ(l[0]->Dystans, 3000);
    EXPECT_EQ(l[0]->Tankowania, 2);
    EXPECT_EQ(l[0]->MaxPredkosc, 55);
    EXPECT_EQ(l[1]->Ilosc, 1);
    EXPECT_NEAR(l[1]->Czas, 20 * kMin, 1e-9);
}

// Each status opens its run and nothing closes it before the end, so 64 of them hold all the slots
// when the 65th arrives. That one gets no row and must not push out an earlier one.
TEST(RaportKomunikator, The65thStatusIsNotCounted)
{
    std::vector<R> z;
    for (int id = 1; id <= 65; ++id)
        z.push_back(status(id, id * 100, id, "a"));
    z.push_back(ev(100, 100000));
    Silnik s{z, {}};
    M::ListaStanow l;
    M::WyznaczKomunikator(z, kT0 + 1, kT0, nazwaStatusu, std::ref(s), l);
    EXPECT_EQ(l.size(), 64u);
    for (const auto &w : l)
        EXPECT_NE(w->Tekst, QStringLiteral("Stan65: a"));
}

// The mean is distance over driving time: 40000 km in 10 h gives 4000 km/h, under the maximum set
// for it. The second record would reach 100 km/h but is held at its maximum of 80. Average use is
// 12000 L / 40000 km x 100 = 30.
TEST(RaportKomunikator, MeanSpeedIsWideAndCapped)
{
    M::TRekPodsumowanieRQ1 w;
    // 40,000 km in 600 minutes: the product passes 32 bits
    w.Dystans = 40000000;
    w.CzasJazdy = 600 * kMin;
    w.MaxPredkosc = 90000;
    w.ZuzycieCAN = 12000;
    M::Zakoncz(w);
    EXPECT_EQ(w.SredniaPredkosc, 4000);
    EXPECT_DOUBLE_EQ(w.SrednieCAN, 30.0);
    M::TRekPodsumowanieRQ1 v;
    v.Dystans = 100000;
    v.CzasJazdy = 60 * kMin;
    v.MaxPredkosc = 80;
    M::Zakoncz(v);
    EXPECT_EQ(v.SredniaPredkosc, 80);
    M::TRekPodsumowanieRQ1 krotko;
    krotko.Dystans = 500;
    // Half a minute of driving; the expected mean is 0, although 500 m in 30 seconds would work
    // out at 60 km/h.
    krotko.CzasJazdy = 30.0 / 86400;
    M::Zakoncz(krotko);
    EXPECT_EQ(krotko.SredniaPredkosc, 0);
}

// The screen text carries units, and the distance trailing spaces too; the CSV form leaves the
// bare number. Values are rounded to one decimal, 31.26 to 31.3.
TEST(RaportKomunikator, CellsAndShownKinds)
{
    M::ListaStanow l;
    auto w = std::make_unique<M::TRekPodsumowanieRQ1>();
    w->Tekst = QStringLiteral("Praca: jazda");
    w->Dystans = 12345;
    w->Zatankowano = 50.44;
    w->MaxPredkosc = 88;
    w->SrednieCAN = 31.26;
    l.push_back(std::move(w));
    const auto tekst = [&](int r, bool csv) {
        TKomorkaDruku k;
        M::KomorkaKomunikator(r, 1, l, csv, k);
        return k.Tekst;
    };
    EXPECT_EQ(tekst(0, false), QStringLiteral("Praca: jazda"));
    EXPECT_EQ(tekst(4, false), QStringLiteral("12.3km   "));
    EXPECT_EQ(tekst(4, true), QStringLiteral("12.3"));
    EXPECT_EQ(tekst(5, false), QStringLiteral("50.4L"));
    EXPECT_EQ(tekst(9, false), QStringLiteral("88km/h"));
    EXPECT_EQ(tekst(16, false), QStringLiteral("31.3L/100km"));
    EXPECT_EQ(tekst(16, true), QStringLiteral("31.3"));
    TKomorkaDruku k;
    M::KomorkaKomunikator(3, 0, l, false, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("Czas |jazdy"));
    // The list has one row, so row 2 lies past it: the cell has no text but still gets its
    // background.
    M::KomorkaKomunikator(3, 2, l, false, k);
    EXPECT_EQ(k.Tekst, QString());
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(255, 251, 240));

    const auto tylko = [](const char *nazwa) {
        return [nazwa](const QString &n) { return n == QString::fromUtf8(nazwa); };
    };
    // Columns 0 and 1 show even when the filter accepts no name. The others depend on the filter's
    // answer for their exact name, so "Średnie zużycie (can)" opens column 16 and leaves 15
    // hidden.
    EXPECT_TRUE(M::Pokazana(0, tylko("nic")));
    EXPECT_TRUE(M::Pokazana(1, tylko("nic")));
    EXPECT_FALSE(M::Pokazana(2, tylko("nic")));
    EXPECT_TRUE(M::Pokazana(10, tylko("Prędkość średnia")));
    EXPECT_TRUE(M::Pokazana(16, tylko("Średnie zużycie (can)")));
    EXPECT_FALSE(M::Pokazana(15, tylko("Średnie zużycie (can)")));
}

// --- components -------------------------------------------------------------------------------

namespace C = EV_ROgol_Komponenty;

// Builds an event that carries component data. An empty list still sets the flag and so means that
// nothing is coupled, unlike a plain ev(), which says nothing about components and is passed over.
R komponenty(int minuta, std::int32_t metry, std::vector<std::int32_t> sloty,
             std::int32_t motogodziny = 0)
{
    R e = ev(minuta, metry);
    e.UstawFlagi3(1u << R::F3_Komponenty);
    // Component slots are numbered from 1, so sloty[0] goes into slot 1; a 0 in the list stands
    // for an empty slot.
    for (size_t i = 0; i < sloty.size(); ++i)
        e.UstawKomponent(int(i) + 1, sloty[i]);
    e.UstawMotogodziny(motogodziny);
    return e;
}

// The components' counterpart of Przejazd: one result row in whole minutes. A head carries the
// number of its presences in pobyty, a presence has 0 there.
struct Pobyt
{
    std::uint8_t rodzaj;
    std::int32_t komponent;
    int czas, koniec; // minutes from the day's start; a head: its total minutes, end -1
    std::int32_t dystans, motogodziny, pobyty;
    friend bool operator==(const Pobyt &, const Pobyt &) = default;
    friend std::ostream &operator<<(std::ostream &o, const Pobyt &p)
    {
        return o << "{" << int(p.rodzaj) << ", " << p.komponent << ", " << p.czas << ", "
                 << p.koniec << ", " << p.dystans << ", " << p.motogodziny << ", " << p.pobyty
                 << "}";
    }
};

std::vector<Pobyt> pobyty(const C::ListaPobytow &l)
{
    std::vector<Pobyt> w;
    for (const auto &p : l) {
        if (p->Rodzaj == C::Glowa)
            w.push_back({p->Rodzaj, p->Komponent, minuty(p->Czas), -1, p->Dystans, p->Motogodziny,
                         p->Pobyty});
        else
            w.push_back({p->Rodzaj, p->Komponent, minuty(p->Czas - kT0),
                         p->Koniec == 0 ? 0 : minuty(p->Koniec - kT0), p->Dystans, p->Motogodziny,
                         p->Pobyty});
    }
    return w;
}

C::TKontekstWyznaczania kontekstKomponentow()
{
    C::TKontekstWyznaczania c;
    c.NazwaKomponentu = [](std::int32_t id) { return QStringLiteral("Naczepa %1").arg(id); };
    c.Adres = [](double, double) { return QStringLiteral("Katowice, Mikołowska"); };
    return c;
}

// The scan for new components walks the slots and stops at the first one already present, so slot
// order decides: in [A, B] it stops before B, in [B, A] it takes B first. The membership test ends
// at an empty slot, so 3 behind an empty slot is not seen as still present: its presence ends at
// 20 and another starts there. Closed presences give differences, such as 4200 - 600 = 3600; an
// open one adds nothing to the head but its count.
TEST(RaportKomponenty, Presences)
{
    struct Przypadek
    {
        const char *nazwa;
        std::vector<R> zdarzenia;
        std::vector<Pobyt> oczekiwane;
    };
    const std::vector<Przypadek> przypadki = {
            {"coupled at 10, uncoupled at 70",
             {ev(0, 0), komponenty(10, 1000, {1}, 600), ev(40, 3000),
              komponenty(70, 9000, {}, 4200)},
             {{C::Glowa, 1, 60, -1, 8000, 3600, 1}, {C::Pobyt, 1, 10, 70, 8000, 3600, 0}}},
            {"never uncoupled: end 0, no distance, no time for the head",
             {ev(0, 0), komponenty(10, 1000, {1}), ev(90, 50000)},
             {{C::Glowa, 1, 0, -1, 0, 0, 1}, {C::Pobyt, 1, 10, 0, 0, 0, 0}}},
            {"[A, B] after [A] starts no presence of B",
             {komponenty(10, 1000, {1}), komponenty(20, 2000, {1, 2}), komponenty(30, 4000, {})},
             {{C::Glowa, 1, 20, -1, 3000, 0, 1}, {C::Pobyt, 1, 10, 30, 3000, 0, 0}}},
            {"[B, A] after [A]: B starts, the scan stops at A",
             {komponenty(10, 1000, {1}), komponenty(20, 2000, {2, 1}), komponenty(30, 4000, {})},
             {{C::Glowa, 1, 20, -1, 3000, 0, 1}, {C::Pobyt, 1, 10, 30, 3000, 0, 0},
              {C::Glowa, 2, 10, -1, 2000, 0, 1}, {C::Pobyt, 2, 20, 30, 2000, 0, 0}}},
            {"the start scan skips an empty slot; membership ends at it",
             {komponenty(10, 1000, {0, 3}), komponenty(20, 2500, {0, 3})},
             {{C::Glowa, 3, 10, -1, 1500, 0, 2}, {C::Pobyt, 3, 10, 20, 1500, 0, 0},
              {C::Pobyt, 3, 20, 0, 0, 0, 0}}},
            {"events without the component flag neither start nor end a presence",
             {komponenty(10, 1000, {4}), ev(20, 2000), komponenty(30, 3000, {4}),
              komponenty(40, 5000, {})},
             {{C::Glowa, 4, 30, -1, 4000, 0, 1}, {C::Pobyt, 4, 10, 40, 4000, 0, 0}}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        C::ListaPobytow l;
        C::WyznaczKomponenty(p.zdarzenia, kT0 + 1, kT0, kontekstKomponentow(), l);
        EXPECT_EQ(pobyty(l), p.oczekiwane);
    }
}

// Minutes 10 to 100 give 1h:30m and 61000 - 1000 m give 60km. Engine time is held in minutes and
// shown in hours, so 5430 becomes 90.50. The second presence is still open: it raises the head's
// count to 2, shows 0km and 0.00, and leaves its duration empty.
TEST(RaportKomponenty, Cells)
{
    const std::vector<R> z = {komponenty(10, 1000, {1}, 0), komponenty(100, 61000, {}, 5430),
                              komponenty(110, 62000, {1}, 5500)};
    C::ListaPobytow l;
    C::WyznaczKomponenty(z, kT0 + 1, kT0, kontekstKomponentow(), l);
    ASSERT_EQ(l.size(), 3u);
    const auto tekst = [&](int rodzaj, int wiersz) {
        TKomorkaDruku k;
        C::KomorkaKomponenty(rodzaj, wiersz, l, k);
        return k.Tekst;
    };
    const std::vector<std::vector<QString>> oczekiwane = {
            {"Naczepa 1", "", "2", "60km", "90.50", "1h:30m"},
            {"   Katowice, Mikołowska", "2026-03-02 00:10:00", "", "60km", "90.50", "1h:30m"},
            {"   Katowice, Mikołowska", "2026-03-02 01:50:00", "", "0km", "0.00", ""}};
    for (int w = 0; w < 3; ++w)
        for (int r = 0; r < C::kRodzaje; ++r)
            EXPECT_EQ(tekst(r, w + 1), oczekiwane[size_t(w)][size_t(r)]) << w << "/" << r;
    // Row 0 is the header, so the three results fill rows 1 to 3 and row 4 must come back empty.
    EXPECT_EQ(tekst(0, 0), QStringLiteral("Komponent"));
    EXPECT_EQ(tekst(0, 4), QString());
}

} // namespace
