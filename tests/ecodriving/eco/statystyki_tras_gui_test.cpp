// The route statistics block of the eco-driving "Szczegóły" page: the class labels and number
// texts, the arrow's place among the group's values, the three pies of a route summary, the class
// rows and the two boxes as painted, and the block's life on the page (made once at the lowest
// free top, emptied for a row with too little data).
#include "core/RoboczeDaty.h"
#include "ecodriving/eco/ObrazyEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "ecodriving/eco/StatystykiTrasEco.h"
#include "support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace StatystykiTrasEco;
using velmo::test::DrawOp;
using velmo::test::RecordingPaintDevice;

namespace {

// A route summary of five classes (count, metres, seconds) and the rest of the route figures.
TRekEV_PodsumowanieOgolne trasy(std::array<TKlasaJazd, 5> klasy)
{
    // Class numbers run from 1 to 5 while the array counts from 0, hence i - 1. Figures other than
    // the five classes keep the defaults of a new summary, so a test that needs them sets them
    // itself.
    TRekEV_PodsumowanieOgolne s;
    for (int i = 1; i <= 5; ++i)
        s.UstawKlasaJazd(i, klasy[std::size_t(i - 1)]);
    return s;
}

// Keeps the order of the points, so comparing the list checks which slices exist and where they
// stand as well as their texts. An empty series gives an empty list.
QStringList etykiety(const TSeriaEco &s)
{
    QStringList l;
    for (const TPunktSeriiEco &p : s)
        l << p.Etykieta;
    return l;
}

// The lists are compared with exact equality of doubles, so expected values must come out bit for
// bit; a quotient that may differ in the last digit is compared with EXPECT_DOUBLE_EQ instead.
std::vector<double> wartosci(const TSeriaEco &s)
{
    std::vector<double> v;
    for (const TPunktSeriiEco &p : s)
        v.push_back(p.Y);
    return v;
}

// The centre column of the arrow over the bar of the row at top y: its dark pixels right of the
// texts, in the rows y - 4 .. y + 4; -1 when there is none.
int srodekStrzalki(const QImage &obraz, int y)
{
    // The colour is read from the arrow picture itself and matched exactly. The band of rows also
    // crosses the bar's top edge, 3 pixels below y, so this colour must differ from the edge's
    // black and from the bar's shades, or the bar would be measured along with the arrow.
    const QColor ciemny = ObrazyEco::ImStrzalkaD().pixelColor(5, 2);
    int od = -1, do_ = -1;
    // Starting at 160 skips the label at 5 and the text at 85 yet leaves room for an arrow over
    // the bar's left end at 170; stopping before the last column skips the frame. Negative rows
    // are skipped, but the lower end isn't checked, so y + 4 must lie inside the picture.
    for (int x = 160; x < obraz.width() - 1; ++x)
        for (int r = y - 4; r <= y + 4; ++r)
            if (r >= 0 && obraz.pixelColor(x, r) == ciemny) {
                // Columns are visited from left to right, so the first hit stays in od and the
                // latest one overwrites do_. Dark columns 266 to 274, for example, give the centre
                // 270.
                if (od < 0)
                    od = x;
                do_ = x;
            }
    return od < 0 ? -1 : (od + do_) / 2;
}

// A missing text is reported with the list of texts that were painted, but the test goes on and
// gets null, so the caller must check the pointer before using it.
const DrawOp *tekstW(const RecordingPaintDevice &d, const QString &t)
{
    const DrawOp *op = d.findText(t);
    EXPECT_NE(op, nullptr) << t.toStdString() << " in " << d.texts().join(" | ").toStdString();
    return op;
}

} // namespace

TEST(StatystykiTrasEco, ClassLabelsAndNumberTexts)
{
    const char *const klasy[] = {"<2km", "2 - 10km", "10 - 50km", "50 - 100km", ">100km"};
    const char *const predkosci[] = {"  (<2km)", "  (2 - 10km)", "  (10 - 50km)",
                                     "  (50 - 100km)", "  (>100km)"};
    // The functions take the class number from 1, the tables of expected texts count from 0.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(EtykietaKlasy(k), QString::fromUtf8(klasy[k - 1]));
        EXPECT_EQ(EtykietaKlasyPredkosci(k), QString::fromUtf8(predkosci[k - 1]));
    }
    EXPECT_EQ(KolorKlasy(1), QColor(255, 178, 15));
    EXPECT_EQ(KolorKlasy(5), QColor(80, 255, 255));

    struct Case
    {
        double x;
        int cyfry;
        const char *tekst;
    };
    const Case przypadki[] = {
            {12.3456, 4, "12.35"}, {123.456, 4, "123.5"}, {1234.56, 4, "1235"},
            {12345.6, 4, "12346"}, // more whole digits than the precision: written whole
            {0.5, 4, "0.50"},      {1, 4, "1.00"},       {99.996, 4, "100.0"}, // the carry
            {0.004, 4, "0.00"},    {45.67, 3, "45.7"},   {5, 3, "5.00"},
            {102.4, 3, "102"},     {9.996, 3, "10.0"},   {0.125, 3, "0.12"}, // half to even
    };
    // The number of digits sets the decimals left after the whole part, with at most the two given
    // here: 123.456 with 4 digits has three whole ones and keeps one decimal, while 0.5 shows
    // 0.50. Rounding may add a whole digit, which costs a decimal: 9.996 with 3 digits is 10.0,
    // not 10.00. 0.125 is exact in binary, so it is a true tie and goes to the even 2.
    for (const Case &c : przypadki)
        EXPECT_EQ(LiczbaZnaczaca(c.x, c.cyfry, 2), QString::fromLatin1(c.tekst))
                << c.x << " " << c.cyfry;
}

TEST(StatystykiTrasEco, ArrowPlaceAmongTheGroup)
{
    struct Case
    {
        std::vector<std::int32_t> lista;
        std::int32_t wartosc;
        int m;
        const char *co;
    };
    const Case przypadki[] = {
            {{}, 5, 0, "no rows"},
            {{0, 0, 0, 0}, 0, 25, "all equal: the place of the first, 100 / count"},
            {{1, 2, 3}, 3, 100, "the largest alone: the bar's right end"},
            {{1, 5, 5, 9}, 5, 50, "two equal: the first of them"},
            {{3, 7, 7}, 7, 66, "integer division"},
            {{1, 2}, 9, 100, "above every entry: the last index"},
            {{4, 6, 8, 10, 12}, 1, 20, "below every entry: the first"},
            {{4, 6, 8, 10, 12}, 9, 80, "between: the first not below"},
    };
    // The lists are ascending. The place is (index + 1) * 100 / count in whole numbers, for the
    // first entry not below the value: 9 in {4, 6, 8, 10, 12} stops at 10, index 3, so 4 * 100 / 5
    // = 80. In {3, 7, 7} the first 7 has index 1, so 200 / 3 = 66.
    for (const Case &c : przypadki)
        EXPECT_EQ(PrzesuniecieStrzalki(c.lista, c.wartosc), c.m) << c.co;
}

TEST(StatystykiTrasEco, PiesOfARouteSummary)
{
    // 7 routes: class 2 without routes, class 5 without driving seconds
    const TStatystykaTrasEco st = StatystykaTras(
            trasy({{{3, 3000, 600}, {0, 0, 0}, {2, 61234, 2400}, {1, 75000, 3000}, {1, 150000, 0}}}));
    EXPECT_EQ(st.TytulIlosci, QStringLiteral("Ilość tras: 7"));
    EXPECT_EQ(etykiety(st.Wycinki[0]),
              (QStringList{"3 (42%)", "0 (0%)", "2 (28%)", "1 (14%)", "1 (14%)"}));
    EXPECT_EQ(wartosci(st.Wycinki[0]), (std::vector<double>{3, 0, 2, 1, 1}));
    // Whole percentages cut off, not rounded: 3 * 100 / 7 = 42 and 2 * 100 / 7 = 28. They add up
    // to 98 here, and nothing spreads the rest over the classes.
    const std::int32_t udzialy[] = {42, 0, 28, 14, 14};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(st.Wiersze[0][k].Tekst, st.Wycinki[0][k].Etykieta);
        EXPECT_EQ(st.Wiersze[0][k].Wartosc, udzialy[k]);
    }
    // lengths: no slice for class 2
    EXPECT_EQ(etykiety(st.Wycinki[1]), (QStringList{"<2km", "10 - 50km", "50 - 100km", ">100km"}));
    // Kilometres per route, not the class's total: 61234 m over 2 routes is 30.617 km. Class 3
    // therefore stands at index 1, as class 2 has no slice.
    EXPECT_EQ(wartosci(st.Wycinki[1]), (std::vector<double>{1, 30.617, 75, 150}));
    const char *const dlugosci[] = {"1.00km", "", "30.62km", "75.00km", "150.0km"};
    // The values behind the arrows are whole metres per route, and a class without routes has 0
    // with an empty text.
    const std::int32_t metry[] = {1000, 0, 30617, 75000, 150000};
    // speeds: none for classes 2 and 5
    EXPECT_EQ(etykiety(st.Wycinki[2]), (QStringList{"  (<2km)", "  (10 - 50km)", "  (50 - 100km)"}));
    // Stops the test before the index below could run past a shorter series.
    ASSERT_EQ(st.Wycinki[2].size(), 3u);
    // Metres per second times 3.6, unrounded in the slice: 61234 / 2400 * 3.6 = 91.851. The row's
    // text shows 91.9 and its whole value is 92, so this one is rounded, not cut off like the
    // percentages. Class 5 has metres but no seconds, and so no speed.
    EXPECT_DOUBLE_EQ(st.Wycinki[2][1].Y, 61234.0 / 2400 * 3.6);
    const char *const predkosci[] = {"18.0km/h", "", "91.9km/h", "90.0km/h", ""};
    const std::int32_t kmh[] = {18, 0, 92, 90, 0};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(st.Wiersze[1][k].Tekst, QString::fromLatin1(dlugosci[k])) << k;
        EXPECT_EQ(st.Wiersze[1][k].Wartosc, metry[k]) << k;
        EXPECT_EQ(st.Wiersze[2][k].Tekst, QString::fromLatin1(predkosci[k])) << k;
        EXPECT_EQ(st.Wiersze[2][k].Wartosc, kmh[k]) << k;
    }
    // the slices take the pies' colours in turn, whichever classes they are
    for (const TSeriaEco &s : st.Wycinki)
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_TRUE(s[i].Kolor.isValid());
            if (i > 0) {
                EXPECT_NE(s[i].Kolor, s[i - 1].Kolor);
            }
            // The counts pie can serve as the reference because it has all five slices, so index i
            // exists there for the shorter pies too. Slice 1 of the lengths is class 3, yet it has
            // the colour of slice 1 of the counts, class 2.
            EXPECT_EQ(s[i].Kolor, st.Wycinki[0][i].Kolor);
        }
}

TEST(StatystykiTrasEco, ARowWithoutRoutes)
{
    TBlokTrasEco blok;
    int pozycja = 5;
    UtworzBlokTras(blok, pozycja);
    // four analysed rows, none with routes: every list four zeros
    TKlasyTrasEco klasy;
    // The lists hold one entry per analysed row, and their length sets the arrow's place, so a row
    // without routes still adds a zero to each list.
    for (int k = 0; k < 5; ++k) {
        klasy.Udzial[std::size_t(k)].assign(4, 0);
        klasy.Dlugosc[std::size_t(k)].assign(4, 0);
        klasy.Predkosc[std::size_t(k)].assign(4, 0);
    }
    WypelnijBlokTras(blok, TRekEV_PodsumowanieOgolne{}, klasy, 0);
    EXPECT_EQ(blok.Wykresy[0].Tytul, QStringLiteral("Ilość tras: 0"));
    // With no routes at all the percentage must come out as 0 instead of dividing by the total.
    // The counts pie keeps its five zero slices, while the two pies of averages have none.
    EXPECT_EQ(etykiety(blok.Wykresy[0].Serie[0]), QStringList(5, QStringLiteral("0 (0%)")));
    EXPECT_EQ(wartosci(blok.Wykresy[0].Serie[0]), std::vector<double>(5, 0));
    EXPECT_TRUE(blok.Wykresy[1].Serie[0].empty());
    EXPECT_TRUE(blok.Wykresy[2].Serie[0].empty());
    const TStatystykaTrasEco st = StatystykaTras(TRekEV_PodsumowanieOgolne{});
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_TRUE(st.Wiersze[1][k].Tekst.isEmpty());
        EXPECT_TRUE(st.Wiersze[2][k].Tekst.isEmpty());
    }
    // every arrow of the three pictures 100 / 4 pixels right of the bar's left end
    for (std::size_t w = 0; w < 3; ++w)
        for (const int y : kGoraWiersza)
            EXPECT_EQ(srodekStrzalki(blok.Obrazy[w], y), 170 + 25) << w << " " << y;
}

TEST(StatystykiTrasEco, ClassRowAsPainted)
{
    const QColor kolor = KolorKlasy(2); // (12, 12, 212)
    const std::vector<std::int32_t> lista{10, 20, 30, 40, 50};
    RecordingPaintDevice rec({TBlokTrasEco::kSzerokoscObrazu, TBlokTrasEco::kWysokoscObrazu});
    {
        // The inner scope ends the painter before the recorded operations are read.
        QPainter p(&rec);
        RysujWierszKlasy(p, 27, lista, kolor, 30, QStringLiteral("2 (28%)"),
                         QStringLiteral("2 - 10km"));
    }
    const DrawOp *etykieta = tekstW(rec, QStringLiteral("2 - 10km"));
    const DrawOp *tekst = tekstW(rec, QStringLiteral("2 (28%)"));
    // The checks below use both pointers, and tekstW gives null for a text that wasn't painted.
    ASSERT_TRUE(etykieta && tekst);
    EXPECT_EQ(etykieta->x(), 5);
    EXPECT_EQ(etykieta->top, 29);
    EXPECT_EQ(tekst->x(), 85);
    EXPECT_EQ(tekst->top, 29);
    EXPECT_EQ(tekst->font.pixelSize(), 16) << "12 points at 96 per inch";
    const auto obrazy = rec.of(DrawOp::Image);
    ASSERT_EQ(obrazy.size(), 2u) << "the bar's shading and the arrow";
    // The bar begins 3 pixels below the row's top, 27 + 3 = 30. It is 100 pixels wide, so a place
    // m from 0 to 100 is also the arrow's distance in pixels from the bar's left end.
    EXPECT_EQ(obrazy[0].rect, QRectF(170, 30, 100, 14));
    const QSize s = ObrazyEco::ImStrzalkaD().size();
    // centred at (170 + m, y), the third of five: m = 60
    EXPECT_EQ(obrazy[1].rect.topLeft(), QPointF(230 - s.width() / 2, 27 - s.height() / 2));
    EXPECT_EQ(obrazy[1].imageSize, s);

    // on a picture: the frame, the bar from 70 % to 110 % of the colour edged in black, the arrow
    QImage obraz(TBlokTrasEco::kSzerokoscObrazu, TBlokTrasEco::kWysokoscObrazu,
                 QImage::Format_RGB32);
    obraz.fill(Qt::white);
    RysujWierszKlasy(obraz, 27, lista, kolor, 50, QString(), QString());
    for (const QPoint pt : {QPoint(0, 0), QPoint(279, 0), QPoint(0, 119), QPoint(279, 119),
                            QPoint(140, 0), QPoint(140, 119), QPoint(0, 60), QPoint(279, 60)})
        EXPECT_EQ(obraz.pixelColor(pt), QColor(Qt::black)) << pt.x() << "," << pt.y();
    EXPECT_EQ(obraz.pixelColor(1, 1), QColor(Qt::white)) << "transparent inside";
    for (const QPoint pt : {QPoint(170, 30), QPoint(269, 43), QPoint(220, 30), QPoint(220, 43)})
        EXPECT_EQ(obraz.pixelColor(pt), QColor(Qt::black)) << pt.x() << "," << pt.y();
    EXPECT_EQ(obraz.pixelColor(270, 36), QColor(Qt::white)) << "the bar ends at 269";
    // The ends of the shading are cut to whole channel values first: 70 % of (12, 12, 212) is 8.4
    // and 148.4, so (8, 8, 148). One pixel further, a hundredth of the way, still gives the same
    // whole numbers.
    EXPECT_EQ(obraz.pixelColor(171, 36), QColor(8, 8, 148)) << "70 % at the left";
    // The right end is (13, 13, 233), from 13.2 and 233.2. At offset 98 the channels are 8 + 5 *
    // 0.98 = 12.9 and 148 + 85 * 0.98 = 231.3, cut to 12 and 231. Scaling the colour directly by
    // 1.092 would give 13 in the first two channels.
    EXPECT_EQ(obraz.pixelColor(268, 36), QColor(12, 12, 231)) << "98 % of the way to 110 %";
    // The arrow's centre lies at 170 + 100, one pixel to the right of the bar's last column.
    EXPECT_EQ(srodekStrzalki(obraz, 27), 270) << "the largest value: m = 100";
}

TEST(StatystykiTrasEco, InformationBoxes)
{
    TRekEV_PodsumowanieOgolne s
            = trasy({{{3, 3000, 600}, {0, 0, 0}, {2, 61234, 2400}, {1, 75000, 3000}, {1, 150000, 0}}});
    s.UstawDlugieJazdyLiczba(2);
    // An odd sum on purpose: 20001 seconds over 2 long routes is 10000 in whole seconds, the
    // average expected below.
    s.UstawDlugieJazdyCzas(20001);
    // One metre short of 151 km: the box must show 150km, so the metres are cut off and not
    // rounded.
    s.UstawNajdluzszaJazdaDystans(150999);
    s.UstawNajdluzszaJazdaCzas(9000);
    s.UstawSredniaPredkosc(57);
    RecordingPaintDevice r1({300, 150}), r2({300, 150});
    {
        QPainter p1(&r1), p2(&r2);
        RysujInformacjeTras(p1, p2, s, 50);
    }
    // The expected time goes through the same formatting function, so this checks which number of
    // seconds is shown and not how it is written.
    const QString dwieGodziny = QString::fromLatin1(Robocze::SekundyNaDHMS(10000));
    const QStringList pierwsza{"Ilość tras wszystkich", "7",
                               "Ilość tras >2h",        "2",
                               "Średni czas tras >2h",  dwieGodziny,
                               "Maksymalna długość trasy", "150km",
                               "Maksymalny czas trasy", QString::fromLatin1(Robocze::SekundyNaDHMS(9000)),
                               "Średnia prędkość",     "57km/h",
                               "Profil",               "Mieszany"};
    // Labels and values alternate, so the value of row i, counted from 0, is text 2 * i + 1. The
    // cases below rely on this: text 5 is the average time and text 13 the profile.
    EXPECT_EQ(r1.texts(), pierwsza);
    // the cells: labels 200 wide at x 1 on grey, values 100 wide at x 199, 19 pixels apart
    const auto rects = r1.of(DrawOp::Rect);
    ASSERT_EQ(rects.size(), 14u);
    for (std::size_t i = 0; i < 7; ++i) {
        // The label cell covers the columns 1 to 199 and the value cell starts at 199, so the two
        // share one column.
        EXPECT_EQ(rects[2 * i].rect, QRectF(1, 1 + 19 * double(i), 199, 19)) << i;
        EXPECT_EQ(rects[2 * i].fill, QColor(240, 240, 240));
        EXPECT_EQ(rects[2 * i + 1].rect, QRectF(199, 1 + 19 * double(i), 99, 19)) << i;
        EXPECT_EQ(rects[2 * i + 1].fill, QColor(Qt::white));
    }
    EXPECT_EQ(r1.findText(QStringLiteral("7"))->font.pixelSize(), 13) << "10 points";
    const auto rects2 = r2.of(DrawOp::Rect);
    // Four rows of two cells. The last row starts at 1 + 3 * 19 = 58, and here the cells meet at
    // 150 without sharing a column.
    ASSERT_EQ(rects2.size(), 8u);
    EXPECT_EQ(rects2[6].rect, QRectF(1, 58, 149, 19));
    EXPECT_EQ(rects2[7].rect, QRectF(150, 58, 49, 19));

    // the road share's profile and the weights as the blend takes them, city, mixed, road
    struct Case
    {
        std::int32_t udzial;
        const char *profil;
        const char *miejski, *mieszany, *drogowy;
    };
    // The cases sit on both sides of the profile's limits: 19 is still Miejski, 20 and 80 are both
    // Mieszany, 81 is Drogowy. The outer weights are 100 - share and the share itself. The middle
    // one is 100 % at 50 and falls off steeply the same way on both sides, 4 % at 20 and 80, so
    // the three need not add up to 100.
    const Case przypadki[] = {
            {50, "Mieszany", "50%", "100%", "50%"}, {0, "Miejski", "100%", "0%", "0%"},
            {19, "Miejski", "81%", "3%", "19%"},    {20, "Mieszany", "80%", "4%", "20%"},
            {80, "Mieszany", "20%", "4%", "80%"},   {81, "Drogowy", "19%", "3%", "81%"},
            {100, "Drogowy", "0%", "0%", "100%"},
    };
    TRekEV_PodsumowanieOgolne bez; // no long routes: "0"
    for (const Case &c : przypadki) {
        RecordingPaintDevice a({300, 150}), b({300, 150});
        {
            QPainter p1(&a), p2(&b);
            RysujInformacjeTras(p1, p2, bez, c.udzial);
        }
        // QStringList::value gives an empty string for an index past the end, so a box with too
        // few texts fails the comparison instead of crashing.
        EXPECT_EQ(a.texts().value(5), QStringLiteral("0")) << c.udzial;
        EXPECT_EQ(a.texts().value(13), QString::fromLatin1(c.profil)) << c.udzial;
        EXPECT_EQ(b.texts(), (QStringList{"Procent jazdy drogowej", QString::number(c.udzial) + "%",
                                          "Miejski", c.miejski, "Mieszany", c.mieszany, "Drogowy",
                                          c.drogowy}))
                << c.udzial;
    }
}

namespace {

// The report's data with rows of route summaries and the group's class lists; the recommendations
// stand in by a block made at the lowest free top, as their owner makes it.
struct StronaTras
{
    TRaportEcoDriving3Dane d;
    static constexpr int kWysokoscZalecen = TBlokZalecenEco::kWysokosc + 10;

    StronaTras()
    {
        // The function keeps the address of this object, so a StronaTras must not be copied or
        // moved after construction: the copy's report would still change the block of the first
        // one.
        d.RysujZalecenia = [this](TRekWybPojazd &) {
            // Later calls leave the block and the free top alone; without this, each row shown
            // would push the page further down.
            if (d.BlokZalecen.Utworzony)
                return;
            d.BlokZalecen.Utworzony = true;
            // The top is taken before the free position moves on, otherwise the block would start
            // below its own space.
            d.BlokZalecen.Gora = d.NastepnaPozycja;
            d.NastepnaPozycja += kWysokoscZalecen;
        };
        dodaj("Bus 1", 100, {{{4, 4000, 800}, {2, 12000, 900}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}});
        dodaj("Bus 2", 40, {{{1, 1000, 100}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}});
        // Comes after both rows are added, since the group's lists are built from the rows
        // present. Bus 2 counts in them although 40 % of data is too little to show its own
        // figures.
        d.StatystykiKlas(false);
    }
    void dodaj(const char *nazwa, int dane, std::array<TKlasaJazd, 5> klasy)
    {
        auto r = std::make_unique<TRekWybPojazd>();
        r->Nazwa = QString::fromUtf8(nazwa);
        r->ProcentDanych = dane;
        r->Podsumowanie = trasy(klasy);
        r->UdzialDrogowy = 50;
        d.Wiersze.push_back(std::move(r));
    }
    // The report keeps ownership. The pointer stays valid when more rows are added, because the
    // vector moves the unique_ptr and not the row, and ends with the row.
    TRekWybPojazd *wiersz(int i) { return d.Wiersze[std::size_t(i)].get(); }
};

// Comparing two QImages takes the format into account as well as the pixels, so this must be the
// format of the pictures it is compared with.
QImage bialy(QSize s)
{
    QImage im(s, QImage::Format_RGB32);
    im.fill(Qt::white);
    return im;
}

} // namespace

TEST(StatystykiTrasEco, BlockMadeOnceAtTheLowestFreeTop)
{
    TBlokTrasEco blok;
    int pozycja = 1234;
    UtworzBlokTras(blok, pozycja);
    EXPECT_TRUE(blok.Utworzony);
    EXPECT_EQ(blok.Gora, 1234);
    // The position is both read and moved on: the block takes 1234 as its top and leaves the first
    // free row 400 below.
    EXPECT_EQ(pozycja, 1634);
    const char *const tytuly[] = {"Ilość tras", "Śr. długość tras", "Śr. prędkość"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(blok.Wykresy[std::size_t(i)].Tytul, QString::fromUtf8(tytuly[i]));
        EXPECT_EQ(blok.Wykresy[std::size_t(i)].Rodzaje,
                  std::vector<TRodzajSeriiEco>{TRodzajSeriiEco::Kolowy});
        QImage krem(TBlokTrasEco::kSzerokoscObrazu, TBlokTrasEco::kWysokoscObrazu,
                    QImage::Format_RGB32);
        krem.fill(kKremowy);
        EXPECT_EQ(blok.Obrazy[std::size_t(i)], krem);
        EXPECT_EQ(blok.PolozenieWykresu(i), QRect(5 + 400 * i, 1234, 300, 200));
        // The picture starts right under its pie, 1234 + 200, with the same step of 400 between
        // columns.
        EXPECT_EQ(blok.PolozenieObrazu(i), QRect(20 + 400 * i, 1434, 280, 120));
    }
    for (const QImage &im : blok.Informacje)
        EXPECT_EQ(im, bialy({300, 150}));
    // This box ends at 1484 + 150 = 1634, exactly where the next block may begin.
    EXPECT_EQ(blok.PolozenieInformacji(1), QRect(1150, 1484, 300, 150));
    UtworzBlokTras(blok, pozycja);
    EXPECT_EQ(blok.Gora, 1234);
    EXPECT_EQ(pozycja, 1634) << "made once";
}

TEST(StatystykiTrasEco, PageShowsTheBlockBelowTheRecommendationsOfATooLittleDataRow)
{
    StronaTras f;
    // the first row shown has too little data: the recommendations are made first
    f.d.PokazPojazd(f.wiersz(1));
    // A row with too little data doesn't make the block, so its top isn't fixed until a row with
    // enough data is shown.
    EXPECT_FALSE(f.d.BlokTras.Utworzony);
    EXPECT_EQ(f.d.BlokZalecen.Gora, 5);
    f.d.PokazPojazd(f.wiersz(0));
    ASSERT_TRUE(f.d.BlokTras.Utworzony);
    EXPECT_EQ(f.d.BlokTras.Gora, 5 + StronaTras::kWysokoscZalecen) << "below the recommendations";
    EXPECT_EQ(f.d.NastepnaPozycja, 5 + StronaTras::kWysokoscZalecen + 400);
    EXPECT_EQ(f.d.BlokTras.Wykresy[0].Tytul, QStringLiteral("Ilość tras: 6"));
    EXPECT_EQ(etykiety(f.d.BlokTras.Wykresy[0].Serie[0]),
              (QStringList{"4 (66%)", "2 (33%)", "0 (0%)", "0 (0%)", "0 (0%)"}));
    EXPECT_EQ(etykiety(f.d.BlokTras.Wykresy[1].Serie[0]), (QStringList{"<2km", "2 - 10km"}));
    // Bus 1's share of class 1 (66 %) is the smaller of the two rows' (66, 100): m = 50
    EXPECT_EQ(srodekStrzalki(f.d.BlokTras.Obrazy[0], kGoraWiersza[0]), 170 + 50);
    EXPECT_NE(f.d.BlokTras.Informacje[0], bialy({300, 150}));

    // too little data again: the pies emptied, the boxes white, the pictures as they were
    const std::array<QImage, 3> obrazy = f.d.BlokTras.Obrazy;
    const std::uint64_t wersja = f.d.BlokTras.Wykresy[0].Wersja;
    f.d.PokazPojazd(f.wiersz(1));
    for (std::size_t i = 0; i < 3; ++i) {
        for (const TSeriaEco &s : f.d.BlokTras.Wykresy[i].Serie)
            EXPECT_TRUE(s.empty()) << i;
        EXPECT_EQ(f.d.BlokTras.Obrazy[i], obrazy[i]) << i;
    }
    EXPECT_GT(f.d.BlokTras.Wykresy[0].Wersja, wersja) << "the view sees the change";
    for (const QImage &im : f.d.BlokTras.Informacje)
        EXPECT_EQ(im, bialy({300, 150}));
    // and shown again: the same place, the page no longer
    f.d.PokazPojazd(f.wiersz(0));
    EXPECT_EQ(f.d.BlokTras.Gora, 5 + StronaTras::kWysokoscZalecen);
    EXPECT_EQ(f.d.NastepnaPozycja, 5 + StronaTras::kWysokoscZalecen + 400);
    // Five and not ten: the refill replaces the slices.
    EXPECT_EQ(f.d.BlokTras.Wykresy[0].Serie[0].size(), 5u);
}

TEST(StatystykiTrasEco, DriverRowShowsTheSumOfHisVehicles)
{
    TRaportEcoDriving3Dane d;
    auto r = std::make_unique<TRekWybPojazd>();
    r->Nazwa = QStringLiteral("Nowak Paweł");
    r->Kierowca = true;
    r->ProcentDanych = 100;
    for (const std::int16_t n : {std::int16_t(2), std::int16_t(3)}) {
        // Only the vehicles get route figures and the driver's own summary stays empty, so the
        // numbers checked below must come from adding up the vehicles.
        auto v = std::make_unique<TRekWybPojazd>();
        v->Podsumowanie = trasy({{{n, 1000 * n, 100 * n}, {}, {}, {1, 60000, 3600}, {}}});
        r->PojazdyKierowcy.push_back(std::move(v));
    }
    d.Wiersze.push_back(std::move(r));
    d.TrybKierowcow = true;
    d.StatystykiKlas(true);
    d.PokazPojazd(d.Wiersze[0].get());
    EXPECT_EQ(d.BlokTras.Wykresy[0].Tytul, QStringLiteral("Ilość tras: 7"));
    EXPECT_EQ(wartosci(d.BlokTras.Wykresy[0].Serie[0]), (std::vector<double>{5, 0, 0, 2, 0}));
    // Metres and counts are summed before dividing: class 1 has 2000 + 3000 m over 5 routes, 1 km,
    // and class 4 has 120000 m over 2 routes, 60 km. The classes without routes appear as zeros in
    // the counts but not here.
    EXPECT_EQ(wartosci(d.BlokTras.Wykresy[1].Serie[0]), (std::vector<double>{1, 60}));
}
