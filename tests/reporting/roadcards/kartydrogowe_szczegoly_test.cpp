// The details of a road card: the driver sums, the two tables (the card, drivers, parameters
// under their conditions, refuellings; the communicator counts and entries), the caption, the
// cells of both grids and the paired rows of the printed page, the parameter chooser's file.
#include "core/Cp1250.h"
#include "core/Zdarzenie.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/roadcards/EV_KartyDrogowe_Szczegoly.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace EV_KartyDrogowe;

namespace {

constexpr double kDzien = 46083; // 2026-03-02
// Times are held in days, so 6.5 hours become 6.5/24 of a day and read 06:30.
constexpr double kGodzina = 1.0 / 24;

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// One event in short form: the hour of the day, the odometer in metres, and the driver ids in the
// order of the event's driver words.
struct TZd
{
    double godzina;
    std::int32_t licznik;
    std::vector<std::int32_t> kierowcy;
};

// Builds a plain event on the test day. With equal counters, the expected distances do not depend
// on which source the options select.
TRekZdarzenie kdtZdarzenie(double godzina, std::int32_t licznik,
                           const std::vector<std::int32_t> &kierowcy = {})
{
    TRekZdarzenie e;
    e.UstawSN(7001);
    e.UstawCzas(kDzien + godzina * kGodzina);
    // every odometer source reads the same
    e.UstawLicznik1(licznik);
    e.UstawLicznik2(licznik);
    e.UstawLicznik3(licznik);
    // Driver words are numbered from 1, so the first id of the list goes to word 1; words past the
    // list are not set.
    for (std::size_t i = 0; i < kierowcy.size(); ++i)
        e.UstawId(int(i) + 1, kierowcy[i]);
    return e;
}

// A communicator event is a plain one with the F1_Kodowane flag, a code and a text. The default
// position 0, 0 stands for no position, and then the entry shows no address.
TRekZdarzenie kdtKomunikat(double godzina, std::int32_t licznik, std::int32_t kod,
                           const char *tresc, double dl = 0, double sz = 0)
{
    TRekZdarzenie e = kdtZdarzenie(godzina, licznik);
    e.UstawFlage1(TRekZdarzenie::F1_Kodowane, true);
    e.UstawKodZdarzenia(kod);
    // The event holds its text as CP1250 bytes, so the UTF-8 literal is converted here and
    // RozwinTresc in kdtZrodla converts it back.
    e.UstawTekstZdarzenia(velmo::toCp1250(u8(tresc)));
    e.UstawDlugosc(dl);
    e.UstawSzerokosc(sz);
    return e;
}

// Only the beginning and end of the summary follow from the events. Distance, period and the other
// figures stay as constructed until a test sets them, so a test can tell a figure taken from the
// summary from one summed over the events.
TRekEkran kdtKarta(std::vector<TZd> zd)
{
    TRekEkran k;
    k.IdPojazdu = 3;
    k.SN = 7001;
    k.NazwaPojazdu = QStringLiteral("WX 1234");
    k.Etykieta = QStringLiteral("WX 1234_20260302_01");
    for (const TZd &z : zd)
        k.Zdarzenia.push_back(kdtZdarzenie(z.godzina, z.licznik, z.kierowcy));
    // front() and back() are undefined on an empty vector, so a card without events keeps its
    // summary untouched.
    if (!k.Zdarzenia.empty()) {
        k.Podsumowanie.UstawPoczatek(k.Zdarzenia.front().Czas());
        k.Podsumowanie.UstawKoniec(k.Zdarzenia.back().Czas());
    }
    return k;
}

TZrodla kdtZrodla()
{
    TZrodla z;
    z.NazwaKierowcy = [](std::int32_t idPojazdu, std::int32_t id) {
        // Ids 11 and 14 share one name, to test sums kept by name, and 13 is called Razem, to
        // clash with the total's row.
        static const std::map<std::int32_t, QString> kNazwy
                = {{11, QStringLiteral("Nowak Jan")},
                   {12, QStringLiteral("Kowalski Piotr")},
                   {13, QStringLiteral("Razem")},
                   {14, QStringLiteral("Nowak Jan")}};
        // Names exist for vehicle 3 only, the one kdtKarta sets; another vehicle or id gives a
        // question mark.
        return idPojazdu == 3 && kNazwy.count(id) ? kNazwy.at(id) : QStringLiteral("?");
    };
    z.RozwinTresc = [](std::int32_t kod, const QByteArray &tresc) -> QString {
        // The code is put before the text, so code 101 with "Start" reads "[101]Start".
        return QStringLiteral("[%1]").arg(kod) + velmo::fromCp1250(tresc);
    };
    z.Adres = [](double dl, double sz) {
        // Numbers are written in short form: 21.0 and 52.25 give "Adres 21 52.25".
        return QStringLiteral("Adres %1 %2").arg(dl).arg(sz);
    };
    return z;
}

QString kdtNazwaZdarzenia(std::int32_t kod)
{
    switch (kod) {
    case 101:
        return QStringLiteral("Stan karty");
    case 102:
        return QStringLiteral("Status pojazdu");
    default:
        return QStringLiteral("???");
    }
}

// An expected driver row, with the distance in metres and the time in hours, not days.
struct TSuma
{
    const char *nazwa;
    std::int32_t dystans;
    double godziny;
};

// Compares sums in order. A fatal assertion leaves only this helper, so after a wrong size the
// caller still goes on to its next case.
void kdtOczekujSum(const std::vector<TRekSumaKier> &sumy, const std::vector<TSuma> &oczekiwane)
{
    ASSERT_EQ(sumy.size(), oczekiwane.size());
    for (std::size_t i = 0; i < sumy.size(); ++i) {
        SCOPED_TRACE(oczekiwane[i].nazwa);
        EXPECT_EQ(sumy[i].Nazwa, u8(oczekiwane[i].nazwa));
        EXPECT_EQ(sumy[i].Dystans, oczekiwane[i].dystans);
        // The sums are in days. The tolerance of 1e-9 day is under a tenth of a millisecond and
        // absorbs the rounding of the hour fractions.
        EXPECT_NEAR(sumy[i].Czas, oczekiwane[i].godziny * kGodzina, 1e-9);
    }
}

// The rows of a table from its first row of the given heading up to the next heading.
std::vector<std::array<QString, 4>> kdtCzesc(const ListaSzczegolow &t, const char *naglowek)
{
    std::vector<std::array<QString, 4>> out;
    bool w = false;
    for (const TRekEkranSzczegK &r : t) {
        if (r.Rodzaj == TRekEkranSzczegK::Naglowek) {
            // The next heading ends the wanted part. A heading that is not in the table gives an
            // empty result, not an error.
            if (w)
                break;
            // The heading itself is not collected, and rows under other headings are skipped
            // because the flag stays false.
            w = r.Tekst[0] == u8(naglowek);
            continue;
        }
        if (w)
            out.push_back(r.Tekst);
    }
    return out;
}

// Tells which sections a table has, and in what order, without looking at their rows.
std::vector<QString> kdtNaglowki(const ListaSzczegolow &t)
{
    std::vector<QString> out;
    for (const TRekEkranSzczegK &r : t)
        if (r.Rodzaj == TRekEkranSzczegK::Naglowek)
            out.push_back(r.Tekst[0]);
    return out;
}

TSzczegolyKarty kdtSzczegoly(const TRekEkran &k, const TWybraneParametry &p = WszystkieParametry())
{
    TSzczegolyKarty s;
    SzczegolyKarty(k, p, TRekOpcjeROgol{}, kdtZrodla(), kdtNazwaZdarzenia, s);
    return s;
}

TWybraneParametry kdtTylko(std::initializer_list<int> wybrane)
{
    // The braces set every flag to false, so only the listed indexes are chosen.
    TWybraneParametry p{};
    for (int i : wybrane)
        p[std::size_t(i)] = true;
    return p;
}

} // namespace

TEST(KartyDrogoweSzczegoly, DriverSumsFollowTheDriversLoggedInAtEachIntervalsStart)
{
    struct Przypadek
    {
        const char *opis;
        std::vector<TZd> zdarzenia;
        std::vector<TSuma> sumy;
    };
    // In the third case the intervals are 2000, 3000, 4000 and 500 m. Both drivers get the first
    // two whole, Nowak alone the third, Brak the last: 9000, 5000 and 500. The order of the ids
    // within an event does not matter. The last event starts no interval, but whoever it names
    // still gets a row, with zeros if nothing else was counted, as Brak does in the fourth case.
    const Przypadek przypadki[] = {
            {"no driver words: every interval to Brak, Razem the card's figures",
             {{6, 1000, {}}, {7, 5000, {}}, {9, 12000, {}}},
             {{"Brak", 11000, 3}, {"Razem", 15000, 4.5}}},
            {"a single event: only zero sums and Razem",
             {{6, 1000, {11}}},
             {{"Nowak Jan", 0, 0}, {"Razem", 15000, 4.5}}},
            {"two drivers together get each interval whole; after a logout Brak",
             {{6, 1000, {11, 12}},
              {7, 3000, {12, 11}},
              {8, 6000, {11}},
              {10, 10000, {}},
              {11, 10500, {}}},
             {{"Nowak Jan", 9000, 4},
              {"Kowalski Piotr", 5000, 2},
              {"Brak", 500, 1},
              {"Razem", 15000, 4.5}}},
            {"two words of one name count the interval once",
             {{6, 1000, {11, 14}}, {8, 4000, {}}},
             {{"Nowak Jan", 3000, 2}, {"Brak", 0, 0}, {"Razem", 15000, 4.5}}},
            {"a driver named Razem keeps its place and takes the card's figures",
             {{6, 1000, {13}}, {7, 2000, {11}}},
             {{"Razem", 15000, 4.5}, {"Nowak Jan", 0, 0}}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        TRekEkran k = kdtKarta(p.zdarzenia);
        // Fixed figures that none of the event sums reach, so the Razem row can only have come
        // from the summary. The first case has 11,000 m in its events but still expects 15,000.
        k.Podsumowanie.UstawDystans(15000);
        k.Podsumowanie.UstawCzasOkresu(4.5 * kGodzina);
        kdtOczekujSum(SumyKierowcow(k, TRekOpcjeROgol{}, kdtZrodla()), p.sumy);
    }
}

TEST(KartyDrogoweSzczegoly, TheLeftTableHoldsTheCardItsDriversAndTheCaption)
{
    // 06:30 to 14:15 is 7.75 hours, shown as 7h:45m, and 245,000 - 120,400 m is 124.6km. One
    // driver is logged in at the start of the only interval and takes all of it.
    TRekEkran k = kdtKarta({{6.5, 120'400, {11}}, {14.25, 245'000, {11}}});
    k.MiejsceStart = QStringLiteral("Warszawa, Okopowa 1");
    k.MiejsceKoniec = QStringLiteral("Radom, Żeromskiego 5");
    k.Podsumowanie.UstawLicznikPoczatek(120'400);
    k.Podsumowanie.UstawLicznikKoniec(245'000);
    k.Podsumowanie.UstawDystans(124'600);
    // With no parameter chosen the Parametr heading still stands, as the last of the eight rows.
    const TSzczegolyKarty s = kdtSzczegoly(k, TWybraneParametry{});

    ASSERT_EQ(s.Lewa.size(), 8u);
    // The first number is the row's kind, 1 for a heading and 0 for data. The time of Razem is
    // empty because this test leaves the summary's period unset.
    const std::pair<int, std::array<const char *, 3>> wiersze[] = {
            {1, {"Karta", "Start karty", "Koniec karty"}},
            {0, {"WX 1234_20260302_01", "2026-03-02 06:30", "2026-03-02 14:15"}},
            {0, {"", "Warszawa, Okopowa 1", "Radom, Żeromskiego 5"}},
            {0, {"", "120.4km", "245km"}},
            {1, {"Kierowca", "Dystans", "Czas"}},
            {0, {"Nowak Jan", "124.6km", "7h:45m"}},
            {0, {"Razem", "124.6km", ""}},
            {1, {"Parametr", "Wartość", ""}},
    };
    for (std::size_t i = 0; i < s.Lewa.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.Lewa[i].Rodzaj, wiersze[i].first);
        // Only three texts are compared, as the left grid has three columns.
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_EQ(s.Lewa[i].Tekst[c], u8(wiersze[i].second[c]));
    }
    EXPECT_EQ(s.Tytul, QStringLiteral("WX 1234_20260302_01   Pojazd:WX 1234  2026-03-02 06:30 - "
                                      "2026-03-02 14:15"));
}

TEST(KartyDrogoweSzczegoly, ParameterRowsAppearWhenChosenAndTheirConditionHolds)
{
    using S = TRekEV_PodsumowanieOgolne;
    // Each case chooses parameters by index and then changes the summary, or the card itself,
    // before the details are built. The expected rows are caption and value, in the order of the
    // table.
    struct Przypadek
    {
        const char *opis;
        std::vector<int> wybrane;
        std::function<void(S &, TRekEkran &)> ustaw;
        std::vector<std::pair<const char *, const char *>> wiersze;
    };
    const auto nic = [](S &, TRekEkran &) {
    };
    // Rates divide by hours: 2.0 L in 30 minutes is 4.0L/h, while 50 seconds of idling give no
    // row. Jumps are cut, not rounded: 2999 m is 2km and 25 is 2L. One index can give two rows: 8
    // yields the gauge's consumption and the CAN's. Without gauge fuel, 11 and 13 yield nothing,
    // even with 100 litres refuelled. Loaded kilometres are the distance less the empty ones, 10 -
    // 2.5 = 7.5.
    const Przypadek przypadki[] = {
            {"no power loss leaves no row", {22}, nic, {}},
            {"power losses",
             {22},
             [](S &s, TRekEkran &) { s.UstawLiczbaB12(3); },
             {{"Ilość zaników zasilania", "3"}}},
            {"maximum speed always has its row", {18}, nic, {{"Prędkość maksymalna", "0km/h"}}},
            {"idle fuel from CAN per hour",
             {28},
             [](S &s, TRekEkran &) {
                 s.UstawPaliwoJalowyLicznik(2.0);
                 s.UstawCzasJalowy(30.0 / 1440);
             },
             {{"Średnie zuż. na jał. (can)", "4.0L/h"}}},
            {"idle fuel from the gauge per hour, and its litres",
             {26, 28},
             [](S &s, TRekEkran &) {
                 s.UstawPaliwoJalowyPoziom(2.0);
                 s.UstawCzasJalowy(30.0 / 1440);
             },
             {{"Zuż. na biegu jał.", "2.0L"}, {"Średnie zuż. na jał.", "4.0L/h"}}},
            {"idle fuel under a minute of idling gives no rate",
             {28},
             [](S &s, TRekEkran &) {
                 s.UstawPaliwoJalowyLicznik(2.0);
                 s.UstawCzasJalowy(50.0 / 86400);
             },
             {}},
            {"counter jumps in whole km",
             {15},
             [](S &s, TRekEkran &) { s.UstawSumaSkokowLicznika(2999); },
             {{"Skoki licznika km", "2km"}}},
            {"fuel-gauge jumps in whole litres",
             {16},
             [](S &s, TRekEkran &) { s.UstawSumaSkokowLicznikaPaliwa(25); },
             {{"Skoki licznika paliwa", "2L"}}},
            {"counter failures with their distance",
             {17},
             [](S &s, TRekEkran &) {
                 s.UstawLiczbaJazdNaMagnesie(2);
                 s.UstawSumaDystansuNaMagnesie(4500);
             },
             {{"Brak działania licznika km", "2  /  4.5km"}}},
            {"CAN fuel without gauge fuel: only the CAN rows",
             {8, 9, 10, 11, 13},
             [](S &s, TRekEkran &) {
                 s.UstawZuzycieLicznik(12.5);
                 s.UstawZuzyciePostojLicznik(1.26);
                 s.UstawSrednieZuzycieLicznik(31.04);
                 s.UstawTankowania(100);
             },
             {{"Zużycie paliwa (can)", "12.5L"},
              {"Zużycie na postoju (can)", "1.3L"},
              {"Średnie zużycie (can)", "31.0L/100km"}}},
            {"gauge fuel: the gauge's rows before the CAN's",
             {8, 11, 13, 14},
             [](S &s, TRekEkran &) {
                 s.UstawZuzyciePoziom(40);
                 s.UstawZuzycieLicznik(41);
                 s.UstawTankowania(55.5);
                 s.UstawLiczbaTankowan(1);
             },
             {{"Zużycie paliwa", "40.0L"},
              {"Zatankowano", "55.5L"},
              {"Ilość tankowań", "1"},
              {"Ilość ubytków", "0"},
              {"Zużycie paliwa (can)", "41.0L"}}},
            {"empty and loaded kilometres",
             {5, 6, 7},
             [](S &s, TRekEkran &k) {
                 s.UstawDystans(10000);
                 k.Pustobiegi = 2500;
             },
             {{"Przejechany dystans", "10km   "},
              {"Pustobiegi", "2.5km   "},
              {"Km załadowane", "7.5km   "}}},
            {"no working time at stops leaves no row", {4}, nic, {}},
            {"engine speed only above 0",
             {20, 21},
             [](S &s, TRekEkran &) { s.UstawMaxObroty(2100); },
             {{"Obroty maksymalne", "2100rpm"}}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        TRekEkran k = kdtKarta({{6, 1000, {}}});
        // the summary as the computation starts it: the idle fields unknown
        for (auto pole : {&S::UstawCzasJalowy, &S::UstawCzasJazdyBezJalowego,
                          &S::UstawPaliwoJalowyLicznik, &S::UstawPaliwoBezJalowegoLicznik,
                          &S::UstawPaliwoJalowyPoziom, &S::UstawPaliwoBezJalowegoPoziom})
            (k.Podsumowanie.*pole)(-1);
        // Runs after the idle fields are set to -1, so a case overwrites only those it is about
        // and the rest stay unknown.
        p.ustaw(k.Podsumowanie, k);
        TWybraneParametry wybrane{};
        for (int i : p.wybrane)
            wybrane[std::size_t(i)] = true;
        // Only the rows under Parametr are taken, so a change in the card's or the drivers' rows
        // does not disturb these cases.
        const auto rows = kdtCzesc(kdtSzczegoly(k, wybrane).Lewa, "Parametr");
        ASSERT_EQ(rows.size(), p.wiersze.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i][0], u8(p.wiersze[i].first));
            EXPECT_EQ(rows[i][1], u8(p.wiersze[i].second));
            // The third column exists for the other sections and stays blank for parameters.
            EXPECT_TRUE(rows[i][2].isEmpty());
        }
    }
}

TEST(KartyDrogoweSzczegoly, AllParametersOfAnEmptySummaryShowOnlyTheUnconditionalRows)
{
    // The idle fields keep their constructed values here, unlike in the test before, which sets
    // them to -1.
    TRekEkran k = kdtKarta({{6, 1000, {}}});
    std::vector<QString> podpisy;
    for (const auto &r : kdtCzesc(kdtSzczegoly(k).Lewa, "Parametr"))
        podpisy.push_back(r[0]);
    // These rows appear with whatever value they have, zero included; the other parameters need a
    // figure in the summary or an event on the card.
    const std::vector<QString> oczekiwane
            = {u8("Łączny czas"),       u8("Czas w kraju"),        u8("Czas za granicą"),
               u8("Łączny czas jazdy"), u8("Przejechany dystans"), u8("Pustobiegi"),
               u8("Km załadowane"),     u8("Prędkość maksymalna")};
    EXPECT_EQ(podpisy, oczekiwane);
}

TEST(KartyDrogoweSzczegoly, RefuellingsAreListedWhenTheirParameterIsChosen)
{
    TRekEkran k = kdtKarta({{6, 1000, {}}});
    // The second refuelling has longitude 0 but latitude 52.25: a zero longitude alone is enough
    // to count as no position.
    for (auto [godzina, litry, dl] : {std::tuple{8.0, 120.5, 21.0}, std::tuple{12.0, 40.0, 0.0}}) {
        TRekZdarzenie e = kdtZdarzenie(godzina, 2000);
        // The flag makes the event a refuelling; the litres come from its change of fuel.
        e.UstawFlage1(TRekZdarzenie::F1_Tankowanie, true);
        e.UstawZmianaPaliwa(litry);
        e.UstawDlugosc(dl);
        e.UstawSzerokosc(52.25);
        k.Zdarzenia.push_back(e);
    }
    // Index 30 adds a section with its own heading after the parameters, not a row among them.
    const auto lista = kdtCzesc(kdtSzczegoly(k, kdtTylko({30})).Lewa, "Tankowanie");
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0][1], QStringLiteral("120.5L"));
    EXPECT_EQ(lista[0][2], QStringLiteral("Adres 21 52.25"));
    EXPECT_EQ(lista[1][1], QStringLiteral("40.0L"));
    EXPECT_TRUE(lista[1][2].isEmpty()) << "no position, no address asked";

    // The card has refuellings, but their parameter is not chosen, so the section and its heading
    // are both absent.
    EXPECT_EQ(kdtNaglowki(kdtSzczegoly(k, kdtTylko({0})).Lewa),
              (std::vector<QString>{"Karta", "Kierowca", "Parametr"}));
    // The opposite case: the parameter is chosen but no event is a refuelling, and again no empty
    // heading may appear.
    const TRekEkran bez = kdtKarta({{6, 1000, {}}, {7, 2000, {}}});
    EXPECT_EQ(kdtNaglowki(kdtSzczegoly(bez, kdtTylko({30})).Lewa),
              (std::vector<QString>{"Karta", "Kierowca", "Parametr"}));
}

TEST(KartyDrogoweSzczegoly, TheRightTableCountsAndListsTheCommunicatorEvents)
{
    TRekEkran k = kdtKarta({{6, 100'000, {}}});
    k.Zdarzenia.push_back(kdtKomunikat(6.25, 100'200, 101, "Start", 21.01, 52.23));
    k.Zdarzenia.push_back(kdtKomunikat(9, 150'000, 102, "Załadowany"));
    // It carries a known code but not the F1_Kodowane flag, so it must be neither counted nor
    // listed; if it were, Stan karty would have 3.
    TRekZdarzenie kodowaneBezKomunikatora = kdtZdarzenie(10, 160'000);
    kodowaneBezKomunikatora.UstawKodZdarzenia(101);
    k.Zdarzenia.push_back(kodowaneBezKomunikatora);
    k.Zdarzenia.push_back(kdtKomunikat(14, 245'000, 101, "Koniec", 20.5, 51.4));
    // Has an unknown code, no text and no position, and must still get its own count and its own
    // entry.
    k.Zdarzenia.push_back(kdtKomunikat(14.5, 245'000, 999, ""));
    const TSzczegolyKarty s = kdtSzczegoly(k);

    // Counts go by name in order of first appearance: Stan karty at 06:15 and 14:00 makes 2. The
    // entries follow in event order, each joining the name, a colon and the expanded text.
    const std::vector<std::array<const char *, 4>> oczekiwane = {
            {"Status i czynność", "Ilość", "", ""},
            {"Stan karty", "2", "", ""},
            {"Status pojazdu", "1", "", ""},
            {"???", "1", "", ""},
            {"Data", "Stan", "Licznik", "Miejsce"},
            {"2026-03-02 06:15:00", "Stan karty: [101]Start", "100.2km", "Adres 21.01 52.23"},
            {"2026-03-02 09:00:00", "Status pojazdu: [102]Załadowany", "150km", ""},
            {"2026-03-02 14:00:00", "Stan karty: [101]Koniec", "245km", "Adres 20.5 51.4"},
            {"2026-03-02 14:30:00", "???: [999]", "245km", ""},
    };
    ASSERT_EQ(s.Prawa.size(), oczekiwane.size());
    for (std::size_t i = 0; i < s.Prawa.size(); ++i) {
        SCOPED_TRACE(i);
        // The two headings are row 0 and, after three count rows, row 4.
        EXPECT_EQ(s.Prawa[i].Rodzaj, (i == 0 || i == 4) ? 1 : 0);
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_EQ(s.Prawa[i].Tekst[c], u8(oczekiwane[i][c]));
    }

    // without communicator events only the heading of the entries
    const TSzczegolyKarty bez = kdtSzczegoly(kdtKarta({{6, 1000, {}}, {7, 2000, {}}}));
    // The counts lose their heading when there is nothing to count, while the entries keep theirs.
    ASSERT_EQ(bez.Prawa.size(), 1u);
    EXPECT_EQ(bez.Prawa[0].Rodzaj, 1);
    EXPECT_EQ(bez.Prawa[0].Tekst, (std::array<QString, 4>{"Data", "Stan", "Licznik", "Miejsce"}));
}

TEST(KartyDrogoweSzczegoly, BuildingAgainReplacesThePreviousRows)
{
    // The same object takes both builds on purpose: if the second only appended, both sizes would
    // double.
    TSzczegolyKarty s;
    SzczegolyKarty(kdtKarta({{6, 1000, {11}}, {7, 2000, {12}}}), WszystkieParametry(),
                   TRekOpcjeROgol{}, kdtZrodla(), kdtNazwaZdarzenia, s);
    const std::size_t lewa = s.Lewa.size(), prawa = s.Prawa.size();
    SzczegolyKarty(kdtKarta({{6, 1000, {11}}, {7, 2000, {12}}}), WszystkieParametry(),
                   TRekOpcjeROgol{}, kdtZrodla(), kdtNazwaZdarzenia, s);
    EXPECT_EQ(s.Lewa.size(), lewa);
    EXPECT_EQ(s.Prawa.size(), prawa);
}

TEST(KartyDrogoweSzczegoly, GridCellsColourHeadingsAndDataAndAreEmptyOutside)
{
    ListaSzczegolow t;
    // A heading and a data row, both with four texts, so the left grid's limit of three columns
    // cannot come from missing text.
    t.push_back({TRekEkranSzczegK::Naglowek, {"Data", "Stan", "Licznik", "Miejsce"}});
    t.push_back({TRekEkranSzczegK::Dane, {"a", "b", "c", "d"}});
    struct Przypadek
    {
        bool prawa;
        int kolumna, wiersz;
        const char *tekst;
        velmo::TColor tlo, kolor;
    };
    // Besides ordinary cells it asks for a column past the left table, for row 2, one past the
    // last, and for row -1. These must give an empty data cell without reading outside the list.
    const Przypadek przypadki[] = {
            {true, 3, 0, "Miejsce", kTloNaglowka, velmo::kKolorBialy},
            {true, 1, 1, "b", kTloDanych, velmo::kKolorCzarny},
            {false, 2, 1, "c", kTloDanych, velmo::kKolorCzarny},
            {false, 3, 1, "", kTloDanych, velmo::kKolorCzarny}, // the left table has 3 columns
            {true, 0, 2, "", kTloDanych, velmo::kKolorCzarny},
            {false, 0, -1, "", kTloDanych, velmo::kKolorCzarny},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.prawa << " " << p.kolumna << " " << p.wiersz);
        TKomorkaDruku k;
        // Filled beforehand to show that the function overwrites the text even where the cell is
        // empty.
        k.Tekst = QStringLiteral("stale");
        (p.prawa ? TekstSzczegoluRQ : TekstSzczegolu)(t, p.kolumna, p.wiersz, k);
        EXPECT_EQ(k.Tekst, QString::fromUtf8(p.tekst));
        EXPECT_EQ(k.Tlo, p.tlo);
        EXPECT_EQ(k.Kolor, p.kolor);
        // On screen the size is 10 for empty cells too; the printed page differs, with 8 there.
        EXPECT_EQ(k.Rozmiar, 10);
    }
}

TEST(KartyDrogoweSzczegoly, TheLongerTableGivesThePrintedRowsWithTheSpacerBetween)
{
    // The left table is the shorter one, so rows 12 to 19 have a right half only.
    ListaSzczegolow lewa(12), prawa(20);
    for (int i = 0; i < 12; ++i)
        lewa[std::size_t(i)].Tekst = {QStringLiteral("L%1").arg(i), "x", "y", "nie"};
    for (int i = 0; i < 20; ++i)
        prawa[std::size_t(i)].Tekst = {QStringLiteral("P%1").arg(i), "1", "2", "3"};
    lewa[0].Rodzaj = prawa[0].Rodzaj = TRekEkranSzczegK::Naglowek;
    // The pairs hold pointers into the two lists, so both must stay alive and unchanged while the
    // pairs are in use.
    const std::vector<TParaSzczegolow> pary = ParySzczegolow(lewa, prawa);
    ASSERT_EQ(pary.size(), 20u);
    for (std::size_t i = 0; i < pary.size(); ++i) {
        // Past the end of the shorter list the pointer is null, and the cell function has to cope
        // with that.
        EXPECT_EQ(pary[i].Lewy, i < 12 ? &lewa[i] : nullptr);
        EXPECT_EQ(pary[i].Prawy, &prawa[i]);
    }
    // With the longer table on the left the number of rows stays 20, so neither side is favoured.
    EXPECT_EQ(ParySzczegolow(prawa, lewa).size(), 20u);

    struct Przypadek
    {
        int kolumna, wiersz;
        QString tekst;
        int rozmiar;
        velmo::TColor tlo, kolor;
    };
    // The spacer column prints fifteen blanks instead of an empty text, on every row, headings
    // included.
    const QString odstep(15, QLatin1Char(' '));
    // Printed columns 0 to 2 are the left table, 3 is the spacer and 4 to 7 are the right table
    // shifted by four. So column 7 of row 19 is the fourth text of the twentieth right row, "3". A
    // cell without a row or column behind it, such as row 20 or column 8, is empty in size 8.
    const Przypadek przypadki[] = {
            {0, 0, "L0", 10, kTloNaglowka, velmo::kKolorBialy},
            {4, 0, "P0", 10, kTloNaglowka, velmo::kKolorBialy},
            {2, 11, "y", 10, kTloDanych, velmo::kKolorCzarny},
            {3, 0, odstep, 8, kTloOdstepu, velmo::kKolorCzarny},
            {3, 19, odstep, 8, kTloOdstepu, velmo::kKolorCzarny},
            {0, 12, "", 8, kTloDanych, velmo::kKolorCzarny}, // past the left table
            {7, 19, "3", 10, kTloDanych, velmo::kKolorCzarny},
            {8, 1, "", 8, kTloDanych, velmo::kKolorCzarny},
            {5, 20, "", 8, kTloDanych, velmo::kKolorCzarny},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.kolumna << " " << p.wiersz);
        TKomorkaDruku k;
        k.Tekst = QStringLiteral("stale");
        // A size that no case expects, so a cell that left it unset would fail.
        k.Rozmiar = 3;
        TekstSzczegoluPDF(pary, p.kolumna, p.wiersz, k);
        EXPECT_EQ(k.Tekst, p.tekst);
        EXPECT_EQ(k.Rozmiar, p.rozmiar);
        EXPECT_EQ(k.Tlo, p.tlo);
        EXPECT_EQ(k.Kolor, p.kolor);
    }
}

TEST(KartyDrogoweSzczegoly, TheParameterChooserHasAllChosenWithoutItsFile)
{
    // Comes first, so that the chooser looks for its file in an empty folder and finds none.
    velmo::test::TempProgramFolder dir;
    velmo::ColumnChoice c;
    PrzygotujWyborParametrow(c);
    ASSERT_EQ(c.Liczba(), kParametrow);
    EXPECT_EQ(c.NazwaPliku, QStringLiteral("WyswKolEVSzczegKartyD.cfg"));
    EXPECT_EQ(c.Pozycja(0).name, u8("Łączny czas"));
    EXPECT_EQ(c.Pozycja(30).name, u8("Lista tankowań"));
    // No entry is fixed, so each parameter can be switched off.
    for (const auto &i : c.Pozycje())
        EXPECT_FALSE(i.fixed) << i.name.toStdString();
    // A missing file means everything is chosen, not nothing.
    EXPECT_EQ(WybraneParametry(c), WszystkieParametry());

    // The file lists the chosen indexes, one on a line; what it does not name is switched off.
    ASSERT_TRUE(dir.write(QStringLiteral("WyswKolEVSzczegKartyD.cfg"), "18\r\n30\r\n"));
    // Preparing the same object again must replace its entries and choices. The unchanged count
    // shows that nothing was appended, and the choice shrinks from all to 18 and 30.
    PrzygotujWyborParametrow(c);
    EXPECT_EQ(c.Liczba(), kParametrow);
    EXPECT_EQ(WybraneParametry(c), kdtTylko({18, 30}));
}
