// The day charts' model of the working-time report from device events: the minute points of the
// days drawn from an interval list, the point style by kind, the settings file "rcp.cfx", the
// height buttons, the zoom, the scroll bar and the page's layout.
#include "tacho/EV_WykresyCzasuPracy.h"

#include "core/DateTime.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace evczpwykresytest {

using namespace EV_WykresyCzasuPracy;
using namespace czas_pracy;

namespace {

// Colours of their own, each told apart from the defaults and from each other.
TUstawieniaWykresow ustawienia()
{
    // Only the colours change, so HChartKT keeps its default of 100. kolorRGB puts red in the
    // lowest byte, which makes these four colours the plain numbers 1 to 4 in the settings file.
    TUstawieniaWykresow u;
    u.clJazda = velmo::kolorRGB(1, 0, 0);
    u.clPraca = velmo::kolorRGB(2, 0, 0);
    u.clDostepnosc = velmo::kolorRGB(3, 0, 0);
    u.clOdpoczynek = velmo::kolorRGB(4, 0, 0);
    return u;
}

// 2025-03-10 (a Monday) + `dzien` days, at hh:mm:ss.
TDateTime czas(int dzien, int godz, int min = 0, int sek = 0)
{
    // A TDateTime counts days, so a day offset and a time of day can simply be added: 06:30 adds
    // 390 / 1440 of a day.
    TDateTime d = 0, t = 0;
    velmo::tryEncodeDate(2025, 3, 10, d);
    velmo::tryEncodeTime(godz, min, sek, 0, t);
    return d + dzien + t;
}

std::int32_t numerDnia(int dzien)
{
    // Noon lies far from both midnights, so no rounding of the time fraction can tip the result
    // into a neighbouring day.
    return std::int32_t(velmo::dayNumber(czas(dzien, 12, 0)));
}

TRekEkranSzczeg odcinek(std::int32_t rodzaj, TDateTime poczatek)
{
    TRekEkranSzczeg r;
    r.Rodzaj = rodzaj;
    r.Poczatek = poczatek;
    r.Koniec = poczatek; // the charts read only the next interval's start
    return r;
}

constexpr int m(int godz, int min = 0)
{
    // The result serves both as a minute of the day and as an index into a chart's points: m(6,
    // 30) is 390, and the last minute of a day is 1439.
    return godz * 60 + min;
}

struct Bieg
{
    // Both ends are inclusive. An interval from 06:30 to 08:00 is the run 390 to 479, because
    // minute 480 belongs to whatever starts at 08:00.
    int od, do_;
    std::int32_t rodzaj;
};

struct Dzien
{
    int dzien; // days after 2025-03-10
    // The runs must cover 0 to 1439 without a hole, gaps included, because the test compares them
    // with the complete result of Przebiegi.
    std::vector<Bieg> biegi;
};

} // namespace

// Each case goes through the whole drawing: intervals to minute points, points to runs. An
// interval lasts until the start of the next one, so the last interval of a list has no end and
// only marks where the one before it stops.
TEST(EvCzpWykresy, ChartsOfAnIntervalList)
{
    const TUstawieniaWykresow u = ustawienia();
    struct Przypadek
    {
        const char *nazwa;
        TListaOdcinkow odcinki;
        // One entry for each expected chart, in day order. An empty list means that no chart is
        // drawn.
        std::vector<Dzien> dni;
    } const przypadki[] = {
            {"no intervals draw nothing", {}, {}},
            {"one interval draws nothing", {odcinek(OdcinekJazda, czas(0, 6, 30))}, {}},
            {"a first interval at 06:30: minutes 0 to 389 are a gap, the last interval is not "
             "drawn",
             {odcinek(OdcinekJazda, czas(0, 6, 30)), odcinek(OdcinekPraca, czas(0, 8))},
             {{0,
               {{0, m(6, 30) - 1, OdcinekPrzerwa},
                {m(6, 30), m(8) - 1, OdcinekJazda},
                {m(8), 1439, OdcinekPrzerwa}}}}},
            {"driving 22:00-02:00 fills the end of one chart and the start of the next",
             {odcinek(OdcinekOdpoczynek, czas(0, 20)), odcinek(OdcinekJazda, czas(0, 22)),
              odcinek(OdcinekOdpoczynek, czas(1, 2)), odcinek(OdcinekPraca, czas(1, 3))},
             {{0,
               {{0, m(20) - 1, OdcinekPrzerwa},
                {m(20), m(22) - 1, OdcinekOdpoczynek},
                {m(22), 1439, OdcinekJazda}}},
              {1,
               {{0, m(2) - 1, OdcinekJazda},
                {m(2), m(3) - 1, OdcinekOdpoczynek},
                {m(3), 1439, OdcinekPrzerwa}}}}},
            {"the days inside a long gap get charts of gap points",
             {odcinek(OdcinekJazda, czas(0, 10)), odcinek(OdcinekPrzerwa, czas(0, 12)),
              odcinek(OdcinekJazda, czas(3, 8)), odcinek(OdcinekOdpoczynek, czas(3, 9))},
             {{0,
               {{0, m(10) - 1, OdcinekPrzerwa},
                {m(10), m(12) - 1, OdcinekJazda},
                {m(12), 1439, OdcinekPrzerwa}}},
              {1, {{0, 1439, OdcinekPrzerwa}}},
              {2, {{0, 1439, OdcinekPrzerwa}}},
              {3,
               {{0, m(8) - 1, OdcinekPrzerwa},
                {m(8), m(9) - 1, OdcinekJazda},
                {m(9), 1439, OdcinekPrzerwa}}}}},
            {"an interval ending at midnight: the next day's chart holds the undrawn last one",
             {odcinek(OdcinekJazda, czas(0, 23)), odcinek(OdcinekOdpoczynek, czas(1, 0))},
             {{0, {{0, m(23) - 1, OdcinekPrzerwa}, {m(23), 1439, OdcinekJazda}}},
              {1, {{0, 1439, OdcinekPrzerwa}}}}},
            {"a first interval at 00:00 leaves no leading gap; an interval of no length draws "
             "nothing",
             {odcinek(OdcinekPraca, czas(0, 0)), odcinek(OdcinekJazda, czas(0, 0, 1)),
              odcinek(OdcinekDyspozycyjnosc, czas(0, 0, 1)),
              odcinek(OdcinekOdpoczynek, czas(0, 0, 2))},
             {{0,
               {{0, 0, OdcinekPraca}, {1, 1, OdcinekDyspozycyjnosc}, {2, 1439, OdcinekPrzerwa}}}}},
            {"times with seconds count their whole minutes",
             {odcinek(OdcinekJazda, czas(0, 6, 30, 40)), odcinek(OdcinekPraca, czas(0, 7, 0, 59)),
              odcinek(OdcinekJazda, czas(0, 7, 10))},
             {{0,
               {{0, m(6, 30) - 1, OdcinekPrzerwa},
                {m(6, 30), m(7) - 1, OdcinekJazda},
                {m(7), m(7, 10) - 1, OdcinekPraca},
                {m(7, 10), 1439, OdcinekPrzerwa}}}}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const TListaWykresowDnia w = RysujWykresy(p.odcinki, u);
        // This has to stop the test on a mismatch, because the loop below uses the index of one
        // list to read the other.
        ASSERT_EQ(w.size(), p.dni.size());
        for (std::size_t i = 0; i < w.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(w[i].Dzien, numerDnia(p.dni[i].dzien));
            EXPECT_EQ(w[i].OstatniaMinuta, 1439);
            // one point per minute, each at its own minute
            ASSERT_EQ(w[i].Punkty.size(), std::size_t(kMinutDoby));
            // A fatal check stops at the first wrong minute; otherwise one shifted point could
            // print over a thousand failures.
            for (int k = 0; k < kMinutDoby; ++k)
                ASSERT_EQ(w[i].Punkty[std::size_t(k)].Minuta, k);
            std::vector<TPrzebieg> oczekiwane;
            for (const Bieg &b : p.dni[i].biegi) {
                // Height and colour come from StylPunktu itself, so this test judges only how the
                // time is split. The styles have a table of their own in the next test.
                const TStylPunktu s = StylPunktu(b.rodzaj, u);
                oczekiwane.push_back({b.od, b.do_, b.rodzaj, s.Wysokosc, s.Kolor});
            }
            EXPECT_EQ(Przebiegi(w[i]), oczekiwane);
        }
    }
}

TEST(EvCzpWykresy, PointStyleLabelAndTitle)
{
    const TUstawieniaWykresow u = ustawienia();
    struct
    {
        // The last two rows use kinds without a style of their own, 0 and 7. They get height 0 and
        // black, which tells them apart from a gap: that also has height 0 but is grey.
        std::int32_t rodzaj;
        TStylPunktu styl;
    } const style[] = {
            {OdcinekPrzerwa, {0, velmo::kolorRGB(128, 128, 128)}},
            {OdcinekJazda, {150, u.clJazda}},
            {OdcinekJazdaPrywatna, {150, u.clOdpoczynek}}, // private driving in the rest colour
            {OdcinekOdpoczynek, {150, u.clOdpoczynek}},
            {OdcinekDyspozycyjnosc, {150, u.clDostepnosc}},
            {OdcinekPraca, {150, u.clPraca}},
            {0, {0, velmo::kKolorCzarny}},
            {7, {0, velmo::kKolorCzarny}},
    };
    for (const auto &s : style) {
        SCOPED_TRACE(s.rodzaj);
        EXPECT_EQ(StylPunktu(s.rodzaj, u), s.styl);
    }

    // private driving drawn: its points carry the rest colour at the driving height
    const TListaWykresowDnia w = RysujWykresy(
            {odcinek(OdcinekJazdaPrywatna, czas(0, 6)), odcinek(OdcinekJazda, czas(0, 7))}, u);
    ASSERT_EQ(w.size(), 1u);
    // Index 390 is the point of 06:30, since a chart holds a point for every minute from 0, the
    // leading gap included.
    const TPunktMinuty &p = w[0].Punkty[std::size_t(m(6, 30))];
    EXPECT_EQ(p.Kolor, u.clOdpoczynek);
    EXPECT_EQ(p.Wysokosc, 150);
    EXPECT_EQ(p.Rodzaj, OdcinekJazdaPrywatna);

    for (const auto &[minuta, etykieta] :
         {std::pair{0, "00:00"}, {m(6, 30), "06:30"}, {m(13, 5), "13:05"}, {1439, "23:59"}}) {
        TPunktMinuty pm;
        // The label is worked out from the minute alone: 785 is 13 * 60 + 5 and gives "13:05",
        // with both parts padded to two digits.
        pm.Minuta = std::int16_t(minuta);
        EXPECT_EQ(pm.Etykieta(), QByteArray(etykieta));
    }

    // The offsets 0, 4 and 6 from Monday reach Friday and Sunday, so the weekday must come from
    // the day number and not from the position of the chart.
    EXPECT_EQ(TytulDnia(numerDnia(0)), QStringLiteral("Pn 2025-03-10"));
    EXPECT_EQ(TytulDnia(numerDnia(4)), QStringLiteral("Pt 2025-03-14"));
    EXPECT_EQ(TytulDnia(numerDnia(6)), QStringLiteral("Nd 2025-03-16"));
}

TEST(EvCzpWykresy, FillingKeepsEveryMinuteOnce)
{
    const TUstawieniaWykresow u = ustawienia();
    TListaWykresowDnia w;
    // The end of the interval is passed before its start. Swapped arguments would still compile,
    // as both are TDateTime.
    DodajOdcinekDoWykresu(w, OdcinekJazda, czas(0, 8), czas(0, 6, 30), u);
    ASSERT_EQ(w.size(), 1u);
    // The end is exclusive: an interval up to 08:00 fills up to minute 479. That makes 480 points,
    // of which the first 390 are the gap before 06:30.
    EXPECT_EQ(w[0].OstatniaMinuta, m(8) - 1);
    EXPECT_EQ(w[0].Punkty.size(), std::size_t(m(8)));
    EXPECT_EQ(w[0].Punkty[std::size_t(m(6, 29))].Rodzaj, OdcinekPrzerwa);
    EXPECT_EQ(w[0].Punkty[std::size_t(m(6, 30))].Rodzaj, OdcinekJazda);

    // an interval ending before what is drawn neither draws again nor moves the chart back
    DodajOdcinekDoWykresu(w, OdcinekPraca, czas(0, 7), czas(0, 6), u);
    EXPECT_EQ(w[0].OstatniaMinuta, m(8) - 1);
    EXPECT_EQ(w[0].Punkty.size(), std::size_t(m(8)));
    // nor does one of an earlier day come after the current chart
    DodajOdcinekDoWykresu(w, OdcinekPraca, czas(1, 2), czas(0, 9), u);
    // By now the chart of the next day is the current one. An interval from 21:00 to 22:00 of the
    // first day must neither open a third chart nor add points to the closed one.
    DodajOdcinekDoWykresu(w, OdcinekPraca, czas(0, 22), czas(0, 21), u);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[1].Dzien, numerDnia(1));
    // Opening the second chart completed the first one to 1440 points, while the second ends at
    // 02:00 with the 120 points 0 to 119.
    EXPECT_EQ(w[0].Punkty.size(), std::size_t(kMinutDoby));
    EXPECT_EQ(w[1].Punkty.size(), std::size_t(m(2)));

    // the fill of minutes keeps to the day
    TRekWykresDnia d;
    // The range is inclusive and clipped to 0 to 1439. From -5 to 2 leaves 0, 1 and 2; from 1438
    // to 1500 leaves 1438 and 1439; from 10 to 9 is empty. Together that is five points.
    WypelnijMinuty(d, -5, 2, OdcinekPraca, u);
    WypelnijMinuty(d, 1438, 1500, OdcinekPraca, u);
    WypelnijMinuty(d, 10, 9, OdcinekPraca, u);
    ASSERT_EQ(d.Punkty.size(), 5u);
    EXPECT_EQ(d.Punkty[0].Minuta, 0);
    EXPECT_EQ(d.Punkty[4].Minuta, 1439);
}

TEST(EvCzpWykresy, SettingsFile)
{
    velmo::test::TempProgramFolder folder;
    TUstawieniaWykresow u;
    // A height other than the default shows that loading resets the settings and does not just
    // leave them as they were.
    u.HChartKT = 55;
    // a missing file gives the defaults
    EXPECT_TRUE(WczytajKolory(u));
    EXPECT_EQ(u, TUstawieniaWykresow{});
    EXPECT_EQ(u.clJazda, 254);
    EXPECT_EQ(u.clPraca, 128);
    // The sum is 16744448: no red, green 128, blue 255. Red stands in the lowest byte, unlike the
    // usual RRGGBB notation.
    EXPECT_EQ(u.clDostepnosc, 0 + 256 * 128 + 65536 * 255);
    EXPECT_EQ(u.clOdpoczynek, 256 * 255 + 65536);
    EXPECT_EQ(u.HChartKT, 100);

    // written as r + 256 g + 65536 b, read back; a line the file held before stays
    ASSERT_TRUE(folder.write(QStringLiteral("rcp.cfx"), "inne = \"7\"\r\n"));
    u = ustawienia();
    // Three different parts expose a swapped byte order: 10 + 256 * 20 + 65536 * 30 is 1971210,
    // the number expected in the file.
    u.clOdpoczynek = velmo::kolorRGB(10, 20, 30);
    u.HChartKT = 40;
    ASSERT_TRUE(ZapiszKolory(u));
    // The bytes are compared exactly: the foreign line stays first, the keys follow in a fixed
    // order, the values stand in quotes and each line ends with CR LF.
    EXPECT_EQ(folder.read(QStringLiteral("rcp.cfx")),
              QByteArray("inne = \"7\"\r\nclJazda = \"1\"\r\nclPraca = \"2\"\r\n"
                         "clDostepnosc = \"3\"\r\nclOdpoczynek = \"1971210\"\r\n"
                         "HChartKT = \"40\"\r\n"));
    // A new object starts with the defaults, which differ from u in every value, so equality can
    // only come from the file.
    TUstawieniaWykresow r;
    EXPECT_TRUE(WczytajKolory(r));
    EXPECT_EQ(r, u);

    // values that are no numbers keep their defaults; a height no chart can have is the default
    for (const char *wysokosc : {"0", "-100", "5000", "abc"}) {
        SCOPED_TRACE(wysokosc);
        ASSERT_TRUE(
                folder.write(QStringLiteral("rcp.cfx"),
                             QByteArray("clJazda = \"x\"\r\nclPraca = \"65280\"\r\nHChartKT = \"")
                                     + wysokosc + "\"\r\n"));
        EXPECT_TRUE(WczytajKolory(r));
        // On the first pass r still holds clJazda 1 and HChartKT 40 from the loading above. The
        // default must therefore be set again, not merely left in place.
        EXPECT_EQ(r.clJazda, TUstawieniaWykresow{}.clJazda);
        // A bad value spoils only its own key: 65280 is 256 * 255, pure green, and is still taken
        // over.
        EXPECT_EQ(r.clPraca, 65280);
        EXPECT_EQ(r.HChartKT, 100);
    }

    // a file that is there but cannot be read: defaults, false, and it is never overwritten
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("rcp.cfx"))));
    // A directory with the file's name exists but cannot be opened as a file. This gives a failed
    // reading that does not depend on the access rights of the account running the tests.
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("rcp.cfx"))));
    // Settings other than the defaults go in, so the check below proves that a failed loading also
    // resets them.
    r = ustawienia();
    EXPECT_FALSE(WczytajKolory(r));
    EXPECT_EQ(r, TUstawieniaWykresow{});
    EXPECT_FALSE(ZapiszKolory(u));
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("rcp.cfx"))).isDir());
}

TEST(EvCzpWykresy, HeightButtons)
{
    struct
    {
        std::int32_t przed, wyzej, nizej;
    } const przypadki[] = {
            {100, 110, 90}, {50, 60, 40}, {49, 59, 49}, {40, 50, 40}, {45, 55, 45},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.przed);
        // A step is 10 either way, but a step down that would end below 40 is not made at all: 50
        // becomes 40, while 49 and 45 stay as they are and are not cut to 40.
        EXPECT_EQ(WysokoscWyzej(p.przed), p.wyzej);
        EXPECT_EQ(WysokoscNizej(p.przed), p.nizej);
    }
    // 40 is the lowest height reachable from the default
    std::int32_t h = 100;
    // Six steps lead from 100 to 40; the remaining fourteen must leave it there.
    for (int i = 0; i < 20; ++i)
        h = WysokoscNizej(h);
    EXPECT_EQ(h, 40);
}

TEST(EvCzpWykresy, FirstVisibleChartAndScrollBar)
{
    struct
    {
        // The tops of the charts relative to the visible area, from the first chart down; a
        // negative top lies above its edge.
        std::vector<int> gory;
        int pierwszy;
    } const widoczne[] = {
            {{}, -1},
            {{0, 100, 200}, 0},
            {{-100, 0, 100}, 1},
            {{-150, -50, 50}, 2},
            {{-250, -150, -50}, 2}, // scrolled into the last chart: it is the one shown
    };
    // The first top at or below the edge wins, so a chart that is partly scrolled off does not
    // count: for -150, -50 and 50 the answer is 2, although the middle chart may still show in
    // part.
    for (const auto &w : widoczne)
        EXPECT_EQ(PierwszyWidoczny(w.gory), w.pierwszy);

    // Without a chart the scroll bar keeps the limits of the day but has a page of 0. With a chart
    // the page is the width of its range.
    EXPECT_EQ(SuwakPoRysowaniu(nullptr), (TSuwak{0, 1440, 0, 0}));
    const TZakres dzien;
    EXPECT_EQ(SuwakPoRysowaniu(&dzien), (TSuwak{0, 1440, 0, 1440}));

    struct
    {
        TZakres zakres;
        int pozycja, strona;
    } const synchronizacje[] = {
            {{0, 1440}, 0, 1440},      {{300.4, 900.6}, 300, 600}, {{-20, 500}, 0, 520},
            {{1500, 1600}, 1440, 100}, {{700, 690}, 700, 0},
    };
    for (const auto &s : synchronizacje) {
        // Position and page are rounded to whole minutes: 300.4 to 900.6 gives 300 and a width of
        // 600.2, so 600. The position is held within 0 to 1440 without changing the page, and a
        // reversed range gives a page of 0.
        const TSuwak w = SynchronizujSuwak(TSuwak{}, s.zakres);
        EXPECT_EQ(w.Pozycja, s.pozycja) << s.zakres.Min;
        EXPECT_EQ(w.Strona, s.strona) << s.zakres.Min;
        EXPECT_EQ(w.Min, 0);
        EXPECT_EQ(w.Max, 1440);
    }

    // Scrolling replaces the start and keeps the width: 300 minutes from 200 on end at 500.
    EXPECT_EQ(ZakresPrzewiniecia(200, TZakres{500, 800}), (TZakres{200, 500}));
}

TEST(EvCzpWykresy, ZoomByATenthOfThePlottingRectangle)
{
    // a plot 1000 pixels wide over the day: a tenth is 100 pixels, 144 minutes
    const QRectF obszar(40, 10, 1000, 60);
    struct
    {
        const char *nazwa;
        TZakres przed;
        bool powieksz;
        TZakres po;
    } const przypadki[] = {
            {"in from the day", {0, 1440}, true, {144, 1296}},
            {"in again", {144, 1296}, true, {144 + 115.2, 1296 - 115.2}},
            {"out from a zoom", {600, 840}, false, {576, 864}},
            {"out at the day's start stays in the day", {0, 600}, false, {0, 720}},
            {"out at the day's end stays in the day", {1000, 1440}, false, {912, 1440}},
            {"out past the whole day shows the day", {100, 1340}, false, {0, 1440}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Each side moves by a tenth of the width shown, so zooming out does not undo zooming in:
        // 144 to 1296 would become 28.8 to 1411.2. A range that leaves the day is shifted back
        // with its new width: 0 to 600 grows to -60 to 660 and is shown as 0 to 720.
        const TZakres z = ZakresPoZoomie(p.przed, obszar, p.powieksz);
        EXPECT_NEAR(z.Min, p.po.Min, 1e-9);
        EXPECT_NEAR(z.Max, p.po.Max, 1e-9);
    }
    // c = (right - left) div 10 in whole pixels: 105 pixels give 10
    const TZakres z = ZakresPoZoomie(TZakres{0, 1050}, QRectF(0, 0, 105, 50), true);
    // One pixel is 10 minutes here, so 10 whole pixels are 100 minutes on each side. An unrounded
    // tenth of 10.5 pixels would give 105 and 945.
    EXPECT_NEAR(z.Min, 100, 1e-9);
    EXPECT_NEAR(z.Max, 950, 1e-9);
    // a plot without room changes nothing
    EXPECT_EQ(ZakresPoZoomie(TZakres{100, 200}, QRectF(0, 0, 9, 50), true), (TZakres{100, 200}));
    // An empty rectangle has no width to convert pixels into minutes with, so the range must come
    // back unchanged.
    EXPECT_EQ(ZakresPoZoomie(TZakres{100, 200}, QRectF(), false), (TZakres{100, 200}));
}

TEST(EvCzpWykresy, PageLayout)
{
    const TUkladStrony u = UkladStrony(QSize(1000, 700));
    // the page control is 670 high; the scroll box 5 narrower than it and 81 lower
    EXPECT_EQ(u.Przewijanie, QRect(0, 0, 995, 589));
    EXPECT_EQ(u.Probki[0].top(), 700 - 86);
    // With a height of 700 the samples start at 614 and the scroll bar at 595, below the scroll
    // box that ends at 589.
    EXPECT_EQ(u.Suwak.top(), 700 - 86 - 19);
    EXPECT_EQ(u.Suwak.width(), u.Przewijanie.width());
    EXPECT_EQ(u.Suwak.left(), u.Przewijanie.left());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(u.Probki[i].top(), u.Probki[0].top());
        EXPECT_EQ(u.Etykiety[i].top(), u.Probki[i].top() + 6);
        // A button therefore starts 2 pixels below the top of its sample: 6 down to the label and
        // 4 back up.
        EXPECT_EQ(u.Przyciski[i].top(), u.Etykiety[i].top() - 4);
        // labels on their samples, samples and buttons side by side
        EXPECT_TRUE(u.Probki[i].contains(u.Etykiety[i]));
        if (i > 0) {
            EXPECT_GT(u.Probki[i].left(), u.Probki[i - 1].right());
            EXPECT_GT(u.Przyciski[i].left(), u.Przyciski[i - 1].right());
        }
    }
    EXPECT_GT(u.Przyciski[0].left(), u.Probki[3].right());
    // the scroll bar lies between the charts and the samples
    EXPECT_GT(u.Suwak.top(), u.Przewijanie.bottom());
    EXPECT_LT(u.Suwak.bottom(), u.Probki[0].top());

    // The chart is 30 narrower than the scroll box, 995 - 30 = 965, and its top is the index times
    // the height: chart 3 at a height of 40 starts at 120.
    EXPECT_EQ(ProstokatWykresu(0, 100, 995), QRect(0, 0, 965, 100));
    EXPECT_EQ(ProstokatWykresu(3, 40, 995), QRect(0, 120, 965, 40));
}

} // namespace evczpwykresytest
