// The vehicle analysis page of the eco-driving report: the value-box percentages and colours, the
// best/worst bar, the rank card and its arrow, the highlight of the shown row's bar, the heading
// and the page's steps (busy guard, the data gate, the sections).
#include "core/Oglowny.h"
#include "core/RoboczeLiczby.h"
#include "ecodriving/eco/AnalizaPojazduEco.h"
#include "ecodriving/eco/ObrazyEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "ecodriving/ui/eco/RaportEcoDriving3.h"
#include "ecodriving/ui/eco/WykresEco.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTreeWidget>

using namespace AnalizaPojazduEco;
using velmo::test::DrawOp;
using velmo::test::RecordingPaintDevice;

namespace {

// Rows with a value of one parameter and the section of that parameter over them, best first,
// with its bars as the section filling gives them (x from 1, the row's colour).
struct SekcjaAnalizy
{
    // Owns the rows. The section keeps raw pointers to them in its bars and in Pojazdy, and those
    // stay valid while this vector grows because the rows themselves are on the heap.
    std::vector<std::unique_ptr<TRekWybPojazd>> wiersze;
    TSekcjaParametru s;

    // The order of the values is taken as the ranking and is not sorted here, so a test must list
    // them from best to worst for its parameter.
    SekcjaAnalizy(int k, std::vector<std::pair<double, QColor>> wartosci)
    {
        s.IdParametru = k;
        // Series 0 holds the bars. Series 1 to 3 start empty and are filled by the highlight with
        // the horizontal line, the vertical line and the marker.
        s.Histogram.Serie.resize(5);
        s.Obraz = QImage(TSekcjaParametru::kSzerokoscObrazu, TSekcjaParametru::kWysokoscObrazu,
                         QImage::Format_RGB32);
        for (std::size_t i = 0; i < wartosci.size(); ++i) {
            auto r = std::make_unique<TRekWybPojazd>();
            r->Nazwa = QStringLiteral("Pojazd %1").arg(i + 1);
            r->ProcentDanych = 100;
            r->Parametr(k).Wartosc = wartosci[i].first;
            // KolorParametru is indexed from 0 while Parametr(k) counts from 1, hence k - 1 here
            // and k in the line above.
            r->KolorParametru[std::size_t(k - 1)] = wartosci[i].second;
            s.Histogram.Serie[0].push_back(
                    {double(i + 1), wartosci[i].first, r->Nazwa, wartosci[i].second, r.get()});
            s.Pojazdy.push_back(r.get());
            wiersze.push_back(std::move(r));
        }
        if (!wartosci.empty()) {
            // An empty group skips this and keeps the section's default Min and Max.
            s.Min = s.Max = wartosci.front().first;
            for (const auto &w : wartosci) {
                s.Min = std::min(s.Min, w.first);
                s.Max = std::max(s.Max, w.first);
            }
        }
    }
    // The index is the place counted from 0, so f[1] is the second best row.
    TRekWybPojazd *operator[](std::size_t i) { return wiersze[i].get(); }
};

// Paints one section onto a recording device of the picture's size, so tests can check each
// drawing call instead of pixels. The painter is ended before the device is handed out, and
// s.Obraz plays no part. With kierowcy set, the result box says "kierowcy" instead of "pojazdu".
std::unique_ptr<RecordingPaintDevice> narysujSekcje(TSekcjaParametru &s, TRekWybPojazd *r,
                                                    bool kierowcy = false)
{
    auto d = std::make_unique<RecordingPaintDevice>(
            QSize(TSekcjaParametru::kSzerokoscObrazu, TSekcjaParametru::kWysokoscObrazu));
    QPainter p(d.get());
    RysujSekcjeParametru(p, s, r, {kierowcy, nullptr});
    p.end();
    return d;
}

// Finds a text that must have been drawn. When it is missing, the failure lists all the texts and
// a blank operation is returned, so the caller's further checks fail normally instead of reading
// through a null pointer. The reference otherwise points into d.
const DrawOp &tekst(const RecordingPaintDevice &d, const QString &t)
{
    const DrawOp *op = d.findText(t);
    static const DrawOp brak;
    EXPECT_NE(op, nullptr) << t.toStdString() << " in " << d.texts().join(" | ").toStdString();
    return op ? *op : brak;
}

} // namespace

TEST(AnalizaPojazduEco, ValueBoxPercentages)
{
    // The number of decimals follows the value before rounding: three below 0.1, two below 1, one
    // from 1 up. So 0.0996 rounds up to "0.100%" while 0.1 itself gives "0.10%", and 0.996 gives
    // "1.00%" while 1 gives "1.0%".
    const std::pair<double, const char *> przypadki[] = {
            {0.0996, "0.100%"}, {0.996, "1.00%"}, {1.04, "1.0%"},     {0.057, "0.057%"},
            {0.43, "0.43%"},    {87.5, "87.5%"},  {0, "0.000%"},      {0.1, "0.10%"},
            {1, "1.0%"},        {100, "100.0%"},  {0.0994, "0.099%"},
    };
    for (const auto &[v, t] : przypadki)
        EXPECT_EQ(TekstProcentu(v), QString::fromLatin1(t)) << v;
}

TEST(AnalizaPojazduEco, ColourAgainstTheGroupValue)
{
    for (int k = 1; k <= 10; ++k) {
        // Parameters 3, 7 and 10 are better when larger, the other seven when smaller. A value
        // equal to the group's is coloured like one below it, which is good for the seven and bad
        // for these three.
        const bool mniejsza = !(k == 3 || k == 7 || k == 10);
        // equal: green for lower-is-better, red for 3, 7 and 10
        EXPECT_EQ(KolorWzgledemSredniej(k, 50, 50), mniejsza ? kZielony : kCzerwony) << k;
        EXPECT_EQ(KolorWzgledemSredniej(k, 51, 50), mniejsza ? kCzerwony : kZielony) << k;
        EXPECT_EQ(KolorWzgledemSredniej(k, 49, 50), mniejsza ? kZielony : kCzerwony) << k;
    }
    // The green is the dark one; Qt::green would be (0, 255, 0).
    EXPECT_EQ(kCzerwony, QColor(255, 0, 0));
    EXPECT_EQ(kZielony, QColor(0, 128, 0));
}

TEST(AnalizaPojazduEco, ValueBoxesAtTheirPlacesInTheirColours)
{
    // parameter 3 is better when larger: the shown row below the group value is red
    SekcjaAnalizy f(3, {{90, Qt::green}, {80, Qt::yellow}, {0.0996, Qt::red}});
    // The group value is set by hand and is not the mean of the three rows. It lies above the
    // shown 0.0996, which makes the result red, and both numbers sit just under a change in the
    // number of decimals.
    f.s.Srednia = 0.996;
    struct Case
    {
        bool kierowcy;
        const char *linia2;
    };
    for (const Case c : {Case{false, "pojazdu"}, Case{true, "kierowcy"}}) {
        const auto pd = narysujSekcje(f.s, f[2], c.kierowcy);
        const RecordingPaintDevice &d = *pd;
        // The rectangles come in the order they were painted, so the first one is the background.
        // Had it been painted later, it would have covered the boxes.
        const auto ramki = d.of(DrawOp::Rect);
        ASSERT_FALSE(ramki.empty());
        EXPECT_EQ(ramki[0].fill, QColor(Qt::white)) << "the picture is painted white first";
        EXPECT_EQ(ramki[0].rect, QRectF(0, 0, 450, 260));
        // The boxes are searched for by exact place and black pen, so their order among the other
        // rectangles does not matter.
        auto ramka = [&](int x, int y) {
            return std::any_of(ramki.begin(), ramki.end(), [&](const DrawOp &o) {
                return o.rect == QRectF(x, y, 180, 45) && o.pen == QColor(Qt::black);
            });
        };
        EXPECT_TRUE(ramka(1, 1));
        EXPECT_TRUE(ramka(1, 50));
        struct Napis
        {
            QString t;
            int x, y;
            QColor kolor;
            int piksele;
        };
        // The lower box repeats the upper one 49 pixels further down (11 to 60, 23 to 72). The
        // group's texts are always black here; the label and the number of the result take the
        // colour of the comparison.
        const Napis napisy[] = {
                {QStringLiteral("Średnia"), 11, 11, Qt::black, 11},
                {QStringLiteral("grupy"), 11, 23, Qt::black, 11},
                {QStringLiteral("1.00%"), 101, 11, Qt::black, 19},
                {QStringLiteral("Wynik"), 11, 60, kCzerwony, 11},
                {QString::fromUtf8(c.linia2), 11, 72, kCzerwony, 11},
                {QStringLiteral("0.100%"), 101, 60, kCzerwony, 19},
        };
        for (const Napis &n : napisy) {
            const DrawOp &op = tekst(d, n.t);
            EXPECT_EQ(op.x(), n.x) << n.t.toStdString();
            EXPECT_EQ(op.top, n.y) << n.t.toStdString();
            EXPECT_EQ(op.pen, n.kolor) << n.t.toStdString();
            EXPECT_EQ(op.font.pixelSize(), n.piksele) << n.t.toStdString();
        }
    }
}

TEST(AnalizaPojazduEco, MissingValueOrRowWritesTheMessage)
{
    SekcjaAnalizy f(2, {{10, Qt::green}, {TParametrEco::kBrak, Qt::red}});
    TRekWybPojazd obcy;
    // Three ways to have nothing to show: a row of the section without a value, a row the section
    // does not contain, and no row. The cast is needed because a bare nullptr has another type and
    // the list's element type could not be deduced.
    for (TRekWybPojazd *r : {f[1], &obcy, static_cast<TRekWybPojazd *>(nullptr)}) {
        const auto pd = narysujSekcje(f.s, r);
        const RecordingPaintDevice &d = *pd;
        // The whole list of texts is compared, so this also proves that no box label, rank or best
        // and worst caption is written beside the message.
        EXPECT_EQ(d.texts(), (QStringList{QStringLiteral("Brak niezbędnych danych"),
                                          QStringLiteral("do wyznaczenia tej oceny")}));
        EXPECT_EQ(tekst(d, QStringLiteral("Brak niezbędnych danych")).x(), 60);
        EXPECT_EQ(tekst(d, QStringLiteral("Brak niezbędnych danych")).top, 20);
        EXPECT_EQ(tekst(d, QStringLiteral("do wyznaczenia tej oceny")).top, 60);
        EXPECT_EQ(tekst(d, QStringLiteral("do wyznaczenia tej oceny")).font.pixelSize(), 32);
    }
}

TEST(AnalizaPojazduEco, BestWorstBarOfAOneRowGroup)
{
    // With a single row the best and the worst are the same, so both captions carry 85.3 and the
    // bar has one colour.
    SekcjaAnalizy f(1, {{85.3, QColor(0, 128, 0)}});
    const auto pd = narysujSekcje(f.s, f[0]);
    const RecordingPaintDevice &d = *pd;
    const DrawOp &najlepszy = tekst(d, QStringLiteral("NAJLEPSZY (85.3% normy)"));
    EXPECT_EQ(najlepszy.x(), 235);
    EXPECT_EQ(najlepszy.top, 1);
    const DrawOp &najgorszy = tekst(d, QStringLiteral("NAJGORSZY (85.3% normy)"));
    EXPECT_EQ(najgorszy.x(), 235);
    EXPECT_EQ(najgorszy.top, 88);
    const auto ramki = d.of(DrawOp::Rect);
    // The frame starts at y = 11 and is 80 high, so its last pixel row is 90. The two caption
    // lines below lie on exactly these rows, 11 and 90.
    EXPECT_TRUE(std::any_of(ramki.begin(), ramki.end(),
                            [](const DrawOp &o) { return o.rect == QRectF(200, 11, 20, 80); }));
    const auto linie = d.of(DrawOp::Line);
    EXPECT_TRUE(std::any_of(linie.begin(), linie.end(),
                            [](const DrawOp &o) { return o.line == QLineF(200, 11, 230, 11); }));
    EXPECT_TRUE(std::any_of(linie.begin(), linie.end(),
                            [](const DrawOp &o) { return o.line == QLineF(200, 90, 230, 90); }));
    // rows 1..78 inside the black rectangle, all in the one row's colour
    std::vector<DrawOp> pasy;
    // The colour strips are told from the other rectangles by their left edge at 201 and their
    // height of one pixel.
    for (const DrawOp &o : d.of(DrawOp::Rect))
        if (o.rect.x() == 201 && o.rect.height() == 1)
            pasy.push_back(o);
    ASSERT_EQ(pasy.size(), 78u);
    for (int h = 1; h <= 78; ++h) {
        // Strip h lies at y = 11 + h, so the 78 strips cover rows 12 to 89 and leave the frame's
        // rows 11 and 90 free. Their width of 18 likewise spares the frame's sides.
        EXPECT_EQ(pasy[std::size_t(h - 1)].rect, QRectF(201, 11 + h, 18, 1)) << h;
        EXPECT_EQ(pasy[std::size_t(h - 1)].fill, QColor(0, 128, 0)) << h;
    }
    EXPECT_EQ(tekst(d, QStringLiteral("1/1")).x(), 240);
}

TEST(AnalizaPojazduEco, BestWorstBarRunsFromTheBestToTheWorst)
{
    // parameter 7 is better when larger: best = Max
    const QColor c1(0, 255, 0), c2(128, 128, 0), c3(255, 0, 0), c4(200, 0, 0);
    SekcjaAnalizy f(7, {{90, c1}, {60, c2}, {30, c3}, {5, c4}});
    // The second row is shown, yet the captions must name the group's ends, 90 and 5, and not the
    // shown 60.
    const auto pd = narysujSekcje(f.s, f[1]);
    const RecordingPaintDevice &d = *pd;
    EXPECT_NE(d.findText(QStringLiteral("NAJLEPSZY (90.0% optymalnych)")), nullptr);
    EXPECT_NE(d.findText(QStringLiteral("NAJGORSZY (5.00% optymalnych)")), nullptr);
    const QColor grupa[] = {c1, c2, c3, c4};
    std::vector<QColor> kolory;
    for (const DrawOp &o : d.of(DrawOp::Rect))
        if (o.rect.x() == 201 && o.rect.height() == 1)
            kolory.push_back(o.fill);
    ASSERT_EQ(kolory.size(), 78u);
    // rows 1..78 spread over the four rows from the best to the worst: (h - 1) * 4 / 78
    for (int h = 1; h <= 78; ++h)
        EXPECT_EQ(kolory[std::size_t(h - 1)], grupa[std::size_t((h - 1) * 4 / 78)]) << h;
    // The integer division gives strips 1 to 20 to the first row, 21 to 39 to the second, 40 to 59
    // to the third and 60 to 78 to the fourth. The last strip gives 77 * 4 / 78 = 3, so the index
    // stays inside the group.
    EXPECT_EQ(kolory.front(), c1);
    EXPECT_EQ(kolory.back(), c4) << "the worst row reaches the bottom";

    // two rows: the upper half the best, the lower half the worst
    SekcjaAnalizy dwa(2, {{10, c1}, {20, c3}});
    const auto pd2 = narysujSekcje(dwa.s, dwa[0]);
    int gorne = 0, dolne = 0;
    for (const DrawOp &o : pd2->of(DrawOp::Rect))
        if (o.rect.x() == 201 && o.rect.height() == 1) {
            // Strip 40 is the first of the lower half: (40 - 1) * 2 / 78 = 1, and it lies at y =
            // 51 = 12 + 39. Each comparison adds 0 or 1.
            gorne += o.rect.y() < 12 + 39 && o.fill == c1;
            dolne += o.rect.y() >= 12 + 39 && o.fill == c3;
        }
    EXPECT_EQ(gorne, 39);
    EXPECT_EQ(dolne, 39);
}

TEST(AnalizaPojazduEco, RankCardScoreColourTrendAndArrow)
{
    // One card to draw: the score, the earlier score, and what they must lead to.
    struct Case
    {
        int punkty, poprzednie;
        QColor kolor;
        int srodekStrzalki; // y of the arrow's centre
        bool trend;
    };
    // The arrow's centre climbs 6 pixels per point along the card's side: 81 - 6 * 2 = 69, 81 - 6
    // * 3 = 63, and 10 points reach the top at 21. Scores from 3 up are green. An earlier score of
    // -1 means there is none and draws no trend, while an unchanged score still draws one.
    const Case przypadki[] = {
            {2, -1, kCzerwony, 21 + 60 - 12, false},
            {3, 3, kZielony, 21 + 60 - 18, true},
            {10, 4, kZielony, 21, true},
            {0, 5, kCzerwony, 81, true},
    };
    for (const Case &c : przypadki) {
        SekcjaAnalizy f(4, {{1, Qt::green}, {2, Qt::yellow}, {3, Qt::red}});
        f[1]->Nazwa = QStringLiteral("Ciężarówka z bardzo długą nazwą, której karta nie mieści");
        f[1]->Parametr(4).Punkty = c.punkty;
        // Index 3 is parameter 4 again, because the earlier scores are counted from 0.
        f[1]->PoprzedniePunkty[3] = c.poprzednie;
        const auto pd = narysujSekcje(f.s, f[1]);
        const RecordingPaintDevice &d = *pd;
        const DrawOp &ocena = tekst(d, QStringLiteral("Ocena: ") + QString::number(c.punkty));
        EXPECT_EQ(ocena.pen, c.kolor) << c.punkty;
        EXPECT_EQ(ocena.x(), 240);
        EXPECT_EQ(ocena.top, 53);
        EXPECT_EQ(ocena.font.pixelSize(), 21);
        const DrawOp &miejsce = tekst(d, QStringLiteral("2/3"));
        EXPECT_EQ(miejsce.top, 41);
        // The device records the full name even though it does not fit. The cut is made by the
        // clip rectangle and not by shortening the text, so the search is for the whole name.
        const DrawOp &nazwa = tekst(d, f[1]->Nazwa);
        EXPECT_EQ(nazwa.pen, kNiebieskiNazwy);
        EXPECT_TRUE(nazwa.font.bold());
        EXPECT_EQ(nazwa.clip, QRectF(235, 26, 143, 15)) << "clipped to (235, 26)-(378, 41)";
        EXPECT_EQ(nazwa.top, 26);
        const auto ramki = d.of(DrawOp::Rect);
        EXPECT_TRUE(std::any_of(ramki.begin(), ramki.end(), [](const DrawOp &o) {
            return o.rect == QRectF(230, 21, 150, 60) && o.pen == QColor(Qt::black);
        }));
        const QImage &strzalka = ObrazyEco::ImStrzalka();
        int trendy = 0;
        bool maStrzalke = false;
        for (const DrawOp &o : d.of(DrawOp::Image)) {
            // The arrow is recognised by its size and by being centred on x = 227, the trend mark
            // by its corner at (330, 59). Other pictures are passed over.
            if (o.imageSize == strzalka.size() && o.rect.x() == 227 - strzalka.width() / 2) {
                maStrzalke = true;
                EXPECT_EQ(o.rect.y(), c.srodekStrzalki - strzalka.height() / 2) << c.punkty;
            } else if (o.rect.topLeft() == QPointF(330, 59)) {
                ++trendy;
            }
        }
        EXPECT_TRUE(maStrzalke) << c.punkty;
        EXPECT_EQ(trendy, c.trend ? 1 : 0) << c.punkty;
    }
}

TEST(AnalizaPojazduEco, HighlightDarkensTheBarAndRestoresThePreviousOne)
{
    const QColor c1(0, 255, 0), c2(100, 200, 50), c3(255, 0, 0);
    SekcjaAnalizy f(5, {{10, c1}, {20, c2}, {40, c3}});
    // This reference stays good through the calls below as long as the highlight changes the
    // series in place; resizing Serie would leave it dangling.
    TSeriaEco &slupki = f.s.Histogram.Serie[0];
    const std::uint64_t w0 = f.s.Histogram.Wersja;

    WyroznijPojazdNaWykresie(f.s, f[1]);
    // The version has to grow with every change of the series, also when the lines are only
    // removed, as checked further down.
    EXPECT_GT(f.s.Histogram.Wersja, w0);
    // The highlighted index counts from 0 but the bars' x from 1, so index 1 is the bar at x = 2.
    EXPECT_EQ(f.s.Wyrozniony, 1);
    // Each channel is darkened to four fifths: 100, 200, 50 become 80, 160, 40, and a full 255
    // becomes 204.
    EXPECT_EQ(slupki[1].Kolor, QColor(80, 160, 40));
    EXPECT_EQ(slupki[0].Kolor, c1);
    const TSeriaEco &pozioma = f.s.Histogram.Serie[1];
    ASSERT_EQ(pozioma.size(), 2u);
    // The horizontal line runs at the row's own value, 20, from the axis to x = 3, the last bar.
    EXPECT_EQ(QPointF(pozioma[0].X, pozioma[0].Y), QPointF(0, 20));
    EXPECT_EQ(QPointF(pozioma[1].X, pozioma[1].Y), QPointF(3, 20));
    EXPECT_EQ(pozioma[0].Kolor, QColor(0, 0, 255));
    const TSeriaEco &pionowa = f.s.Histogram.Serie[2];
    ASSERT_EQ(pionowa.size(), 2u);
    // The vertical line stands on the row's bar and rises to 40, the group's largest value, where
    // the marker sits.
    EXPECT_EQ(QPointF(pionowa[0].X, pionowa[0].Y), QPointF(2, 0));
    EXPECT_EQ(QPointF(pionowa[1].X, pionowa[1].Y), QPointF(2, 40));
    const TSeriaEco &znacznik = f.s.Histogram.Serie[3];
    ASSERT_EQ(znacznik.size(), 1u);
    EXPECT_EQ(QPointF(znacznik[0].X, znacznik[0].Y), QPointF(2, 40));
    EXPECT_EQ(znacznik[0].Kolor, QColor(0, 204, 255));

    // another row: the previous bar gets its colour back, the new one is darkened
    WyroznijPojazdNaWykresie(f.s, f[2]);
    // The colour must come back exactly. If it did not, a bar would grow darker each time it was
    // shown.
    EXPECT_EQ(slupki[1].Kolor, c2);
    EXPECT_EQ(slupki[2].Kolor, QColor(204, 0, 0));
    EXPECT_EQ(f.s.Wyrozniony, 2);
    EXPECT_EQ(f.s.Histogram.Serie[3].size(), 1u);

    // a row that is not in the section: the lines and the marker go, the darkened bar stays
    TRekWybPojazd obcy;
    const std::uint64_t w1 = f.s.Histogram.Wersja;
    WyroznijPojazdNaWykresie(f.s, &obcy);
    EXPECT_GT(f.s.Histogram.Wersja, w1);
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_TRUE(f.s.Histogram.Serie[i].empty()) << i;
    EXPECT_EQ(slupki[2].Kolor, QColor(204, 0, 0));
    // The index stays together with the dark bar, so it still names the bar whose colour has to be
    // given back.
    EXPECT_EQ(f.s.Wyrozniony, 2);

    // a stale index beyond the bars (the section refilled with fewer rows) is not touched
    SekcjaAnalizy g(5, {{10, c1}});
    // Giving bar 4 its colour back would reach past the end of a series that holds one bar.
    g.s.Wyrozniony = 4;
    WyroznijPojazdNaWykresie(g.s, g[0]);
    EXPECT_EQ(g.s.Histogram.Serie[0][0].Kolor, QColor(0, 204, 0));
    EXPECT_EQ(g.s.Wyrozniony, 0);
}

namespace {

// The report's data with rows of parameters 1 and 4 and the page made as the first run makes it:
// the heading, then the two sections.
struct StronaAnalizy
{
    TRaportEcoDriving3Dane d;
    // The selected names and the page's steps are logged in call order, which lets the tests check
    // the sequence as well as the calls. The callbacks capture this, so the object must not be
    // copied or moved.
    std::vector<QString> zaznaczone, kroki;

    StronaAnalizy()
    {
        // Both parameters are better when smaller, so Bus 1 leads Bus 2 in both sections. Bus 3
        // has 70 % of the data, no values and no score, and gets no bar.
        dodaj("Bus 1", 100, 95, 10, 7.45);
        dodaj("Bus 2", 100, 105, 20, 5);
        dodaj("Bus 3", 70, TParametrEco::kBrak, TParametrEco::kBrak, -1);
        // The rows must be in place before this, because the sections are built from them and keep
        // pointers to them.
        d.UtworzObrazNaglowka();
        d.WypelnijSekcjeParametru(1);
        d.WypelnijSekcjeParametru(4);
        d.ZaznaczNaLiscie = [this](const QString &n) {
            zaznaczone.push_back(n);
        };
        d.RysujStatystykiTrasy = [this](TRekWybPojazd &r) {
            kroki.push_back("trasa " + r.Nazwa);
        };
        d.RysujPanelPaliwa = [this](TRekWybPojazd &r) {
            kroki.push_back("paliwo " + r.Nazwa);
        };
        d.RysujZalecenia = [this](TRekWybPojazd &r) {
            kroki.push_back("zalecenia " + r.Nazwa);
        };
        d.WyczyscBlokiTrasyIPaliwa = [this] {
            kroki.push_back("bloki puste");
        };
    }
    void dodaj(const char *nazwa, int dane, double p1, double p4, double ocena)
    {
        auto r = std::make_unique<TRekWybPojazd>();
        r->Nazwa = QString::fromUtf8(nazwa);
        r->ProcentDanych = dane;
        r->Ocena = ocena;
        for (auto [k, v] : {std::pair{1, p1}, std::pair{4, p4}}) {
            r->Parametr(k).Wartosc = v;
            // A missing value gets a zero numerator and denominator, so it adds nothing to sums
            // made over the group.
            r->Parametr(k).Licznik = v == TParametrEco::kBrak ? 0 : v;
            r->Parametr(k).Mianownik = v == TParametrEco::kBrak ? 0 : 100;
            r->Parametr(k).Punkty = 5;
        }
        d.Wiersze.push_back(std::move(r));
    }
    TRekWybPojazd *wiersz(int i) { return d.Wiersze[std::size_t(i)].get(); }
};

// Builds the expected picture with the same message routine, so the comparison does not depend on
// the fonts of the machine. Size, format and white ground must equal the section's picture,
// because QImage also compares these.
QImage komunikatNaBialym(const QString &linia1, const QString &linia2)
{
    QImage im(TSekcjaParametru::kSzerokoscObrazu, TSekcjaParametru::kWysokoscObrazu,
              QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    RysujKomunikat(p, linia1, linia2);
    return im;
}

} // namespace

TEST(AnalizaPojazduEco, FirstRunPlacesTheHeadingAboveTheSections)
{
    StronaAnalizy f;
    // the heading over the pixel rows 5 to 36, parameter 1 at 42 (separator 782), parameter 4 at
    // 792
    EXPECT_EQ(f.d.GoraNaglowka, 5);
    EXPECT_EQ(f.d.ObrazNaglowka.height(), 32);
    EXPECT_EQ(f.d.GoraNaglowka + f.d.ObrazNaglowka.height() - 1, 36);
    ASSERT_EQ(f.d.Sekcje.size(), 2u);
    // The section starts at 42, its separator lies 740 lower at 782, and the next section begins
    // 10 below that, at 792.
    EXPECT_EQ(f.d.Sekcje[0]->Gora, 42);
    EXPECT_EQ(f.d.Sekcje[0]->GoraSeparatora, 782);
    EXPECT_EQ(f.d.Sekcje[1]->Gora, 792);

    // The page width has to be known before the row is shown, since the heading's left edge is
    // worked out then.
    f.d.SzerokoscStrony = 1400;
    f.d.PokazPojazd(f.wiersz(0));
    RecordingPaintDevice rec({650, 32});
    QPainter p(&rec);
    // The returned width of the heading is what the centring is checked against: half of what the
    // page has left over goes to the left.
    const int szerokosc = RysujNaglowek(p, *f.wiersz(0));
    p.end();
    const DrawOp &t = tekst(rec, QStringLiteral("Bus 1    Ocena: 7.45"));
    EXPECT_EQ(t.x(), 0);
    EXPECT_EQ(t.top, 0);
    EXPECT_TRUE(t.font.bold());
    EXPECT_EQ(t.font.pixelSize(), 27);
    EXPECT_EQ(f.d.LewaNaglowka, (1400 - szerokosc) / 2) << "the text centred in the page";
    // Compares a point near the start of the text, at half height, with the bottom right corner,
    // which the text does not reach.
    EXPECT_NE(f.d.ObrazNaglowka.pixel(2, 16), f.d.ObrazNaglowka.pixel(649, 31))
            << "the text is painted into the heading";
}

TEST(AnalizaPojazduEco, HeadingScoreAndTrend)
{
    struct Case
    {
        double ocena, poprzednia;
        const char *tekst;
        const QImage *trend;
    };
    // A trend needs two real scores: an earlier score that is missing or 0 gives none, and neither
    // does a present score of 0 or less, which is written as unclassified. The score has two
    // decimals below 10 and one above, so 5 is "5.00" and 10.5 stays "10.5".
    const Case przypadki[] = {
            {7.45, 6, "Bus 1    Ocena: 7.45", &ObrazyEco::ImEcoLepszy()},
            {7.45, 7.45, "Bus 1    Ocena: 7.45", &ObrazyEco::ImEcoBezZmian()},
            {5, 6, "Bus 1    Ocena: 5.00", &ObrazyEco::ImEcoGorszy()},
            {10.5, 6, "Bus 1    Ocena: 10.5", &ObrazyEco::ImEcoLepszy()},
            {7.45, TRekWybPojazd::kBrakPoprzedniej, "Bus 1    Ocena: 7.45", nullptr},
            {7.45, 0, "Bus 1    Ocena: 7.45", nullptr},
            {0, 6, "Bus 1    (nieklasyfikowany)", nullptr},
            {-1, 6, "Bus 1    (nieklasyfikowany)", nullptr},
    };
    for (const Case &c : przypadki) {
        TRekWybPojazd r;
        r.Nazwa = QStringLiteral("Bus 1");
        r.Ocena = c.ocena;
        r.PoprzedniaOcena = c.poprzednia;
        EXPECT_EQ(TekstNaglowka(r), QString::fromUtf8(c.tekst));
        RecordingPaintDevice rec({650, 32});
        QPainter p(&rec);
        const int szerokosc = RysujNaglowek(p, r);
        p.end();
        const auto obrazy = rec.of(DrawOp::Image);
        ASSERT_EQ(obrazy.size(), c.trend ? 1u : 0u) << c.ocena << " " << c.poprzednia;
        if (!c.trend)
            continue;
        // The mark starts 5 pixels after the returned width, so that width does not include the
        // mark.
        EXPECT_EQ(obrazy[0].rect.topLeft(), QPointF(szerokosc + 5, 8));
        // which mark: the heading painted for real shows exactly that picture there
        QImage naglowek(650, 32, QImage::Format_RGB32);
        naglowek.fill(Qt::white);
        QPainter q(&naglowek);
        RysujNaglowek(q, r);
        q.end();
        // The mark is painted over white first, so that any transparent pixels blend as they do in
        // the heading; the bare picture could differ there.
        QImage wzor(c.trend->size(), QImage::Format_RGB32);
        wzor.fill(Qt::white);
        QPainter w(&wzor);
        w.drawImage(0, 0, *c.trend);
        w.end();
        EXPECT_EQ(naglowek.copy(QRect(QPoint(szerokosc + 5, 8), wzor.size())), wzor)
                << c.ocena << " " << c.poprzednia;
    }
}

TEST(AnalizaPojazduEco, ShowsEverySectionThenTheBlocks)
{
    StronaAnalizy f;
    f.d.PokazPojazd(f.wiersz(1));
    EXPECT_EQ(f.d.PokazanyPojazd, f.wiersz(1));
    EXPECT_EQ(f.zaznaczone, std::vector<QString>{QStringLiteral("Bus 2")});
    // The order counts: trip, fuel, then recommendations, each once and each for the shown row.
    EXPECT_EQ(f.kroki, (std::vector<QString>{"trasa Bus 2", "paliwo Bus 2", "zalecenia Bus 2"}));
    for (const auto &s : f.d.Sekcje) {
        EXPECT_EQ(s->Wyrozniony, 1) << s->IdParametru << ": Bus 2 is the worse of two";
        EXPECT_EQ(s->Histogram.Serie[3].size(), 1u) << s->IdParametru;
        EXPECT_NE(s->Obraz, komunikatNaBialym(QStringLiteral("Brak niezbędnych danych"),
                                              QStringLiteral("do wyznaczenia tej oceny")));
    }
    // rows are disposed by a new choice: the page no longer points at one
    f.d.WyczyscWyniki(false);
    EXPECT_EQ(f.d.PokazanyPojazd, nullptr);
}

TEST(AnalizaPojazduEco, TooLittleDataShowsTheMessageInEverySection)
{
    StronaAnalizy f;
    // A row with enough data is shown first, so that the sections hold a highlight which the next
    // call has to remove.
    f.d.PokazPojazd(f.wiersz(0));
    f.kroki.clear();
    f.d.PokazPojazd(f.wiersz(2)); // 70 %
    EXPECT_EQ(f.d.PokazanyPojazd, f.wiersz(2));
    // The trip and fuel blocks are emptied instead of drawn, but the recommendations are still
    // called for the row.
    EXPECT_EQ(f.kroki, (std::vector<QString>{"bloki puste", "zalecenia Bus 3"}));
    const QImage komunikat = komunikatNaBialym(QStringLiteral("Za mała ilość danych"),
                                               QStringLiteral("do wyznaczenia tej oceny"));
    for (const auto &s : f.d.Sekcje) {
        EXPECT_EQ(s->Obraz, komunikat) << s->IdParametru;
        for (std::size_t i = 1; i <= 3; ++i)
            EXPECT_TRUE(s->Histogram.Serie[i].empty()) << s->IdParametru << " series " << i;
        EXPECT_FALSE(s->Histogram.Serie[0].empty()) << "the group's bars stay";
        EXPECT_EQ(s->Separator.pixelColor(0, 1), QColor(128, 128, 128))
                << "the section's rule stays for the rows shown later";
    }
    EXPECT_EQ(TekstNaglowka(*f.wiersz(2)), QStringLiteral("Bus 3    (nieklasyfikowany)"));

    // 71 % is analysed
    f.wiersz(2)->ProcentDanych = 71;
    f.kroki.clear();
    f.d.PokazPojazd(f.wiersz(2));
    EXPECT_EQ(f.kroki, (std::vector<QString>{"trasa Bus 3", "paliwo Bus 3", "zalecenia Bus 3"}));
    EXPECT_NE(f.d.Sekcje[0]->Obraz, komunikat);
}

TEST(AnalizaPojazduEco, NothingWhileBusy)
{
    StronaAnalizy f;
    // QImage shares its pixels and detaches when one copy is painted on, so these copies keep the
    // state from before the call.
    const QImage naglowek = f.d.ObrazNaglowka;
    const QImage obraz = f.d.Sekcje[0]->Obraz;
    f.d.Zajety = true;
    f.d.PokazPojazd(f.wiersz(0));
    EXPECT_EQ(f.d.PokazanyPojazd, nullptr);
    EXPECT_TRUE(f.zaznaczone.empty());
    EXPECT_TRUE(f.kroki.empty());
    EXPECT_EQ(f.d.ObrazNaglowka, naglowek);
    EXPECT_EQ(f.d.Sekcje[0]->Obraz, obraz);
    // -1 means that no bar has been highlighted yet.
    EXPECT_EQ(f.d.Sekcje[0]->Wyrozniony, -1);
}

TEST(AnalizaPojazduEco, ClickOnABarShowsItsRow)
{
    StronaAnalizy f;
    TSekcjaParametru *s4 = f.d.Sekcje[1].get();
    // A copy with the same parameter and bars. A click that names it must be ignored, so the page
    // has to recognise its sections by identity and not by content.
    TSekcjaParametru obca = *s4;
    struct Case
    {
        const TSekcjaParametru *sekcja;
        int indeks;
        TRekWybPojazd *pokazany; // nullptr: nothing shown
    };
    // Bars 0 and 1 are Bus 1 and Bus 2. Index 2 is already out of range, because the third row has
    // no value and so no bar.
    const Case przypadki[] = {
            {s4, 0, f.wiersz(0)}, {s4, 1, f.wiersz(1)}, {s4, 2, nullptr},
            {s4, -1, nullptr},    {&obca, 0, nullptr},  {nullptr, 0, nullptr},
    };
    for (const Case &c : przypadki) {
        // Cleared for each case, so that a row shown by an earlier click cannot pass for the
        // result of this one.
        f.d.PokazanyPojazd = nullptr;
        f.d.KlikniecieSlupka(c.sekcja, c.indeks);
        EXPECT_EQ(f.d.PokazanyPojazd, c.pokazany) << c.indeks;
        if (c.pokazany) {
            EXPECT_EQ(s4->Wyrozniony, c.indeks);
        }
    }
}

TEST(AnalizaPojazduOkno, ListAndBarClicksShowTheRow)
{
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    TOEV_RaportEcoDriving3 w;
    TRaportEcoDriving3Dane &d = w.Dane();
    d.Krok = [] {
    };
    // Parameter 3 is better when larger, so the bars stand as Bus 2 (90), Bus 3 (80), Bus 1 (70),
    // unlike the order of the rows. Bus 3 is therefore bar 1.
    const std::pair<const char *, double> wiersze[] = {{"Bus 1", 70}, {"Bus 2", 90}, {"Bus 3", 80}};
    for (const auto &[nazwa, p3] : wiersze) {
        auto r = std::make_unique<TRekWybPojazd>();
        r->Nazwa = QString::fromUtf8(nazwa);
        r->ProcentDanych = 100;
        r->Ocena = 6;
        r->Parametr(3) = {p3, p3, 100, 6};
        d.Wiersze.push_back(std::move(r));
    }
    // The data side is completed first; the window then fills its list and shows the sections from
    // it.
    d.UtworzObrazNaglowka();
    d.WypelnijSekcjeParametru(3);
    d.LinieListy = OcenaEco::LinieWierszy(d.Wiersze);
    w.WypelnijListyWierszy();
    w.PokazSekcje();
    TSekcjaParametru &s3 = d.SekcjaParametru(3);

    // the list's line "Bus 3;..." shows Bus 3
    for (int i = 0; i < w.lbPoj->topLevelItemCount(); ++i)
        if (w.lbPoj->topLevelItem(i)->text(0) == QStringLiteral("Bus 3"))
            w.lbPoj->setCurrentItem(w.lbPoj->topLevelItem(i));
    ASSERT_NE(d.PokazanyPojazd, nullptr);
    EXPECT_EQ(d.PokazanyPojazd->Nazwa, QStringLiteral("Bus 3"));
    EXPECT_EQ(s3.Wyrozniony, 1);
    const auto *kontrolki = w.KontrolkiSekcjiParametru(3);
    ASSERT_NE(kontrolki, nullptr);
    // A pixmap may return its image in another format, and QImage treats different formats as
    // unequal, so both sides are converted.
    EXPECT_EQ(kontrolki->Obraz->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              s3.Obraz.convertToFormat(QImage::Format_RGB32))
            << "the section's picture is shown as painted";
    ASSERT_NE(w.ImNaglowek, nullptr);
    EXPECT_EQ(w.ImNaglowek->x(), d.LewaNaglowka);
    EXPECT_EQ(w.ImNaglowek->y(), d.GoraNaglowka);

    // a click on the first bar (the best, Bus 2) shows it and selects its line without a second
    // showing through the list
    int pokazania = 0;
    // Connected only after the first selection, so the count covers just the bar click. The
    // current line must move to Bus 2 with no itemSelectionChanged sent, or the list would show
    // the row again.
    QObject::connect(w.lbPoj, &QTreeWidget::itemSelectionChanged, [&] { ++pokazania; });
    kontrolki->Histogram->KliknijSlupek(0);
    ASSERT_NE(d.PokazanyPojazd, nullptr);
    EXPECT_EQ(d.PokazanyPojazd->Nazwa, QStringLiteral("Bus 2"));
    EXPECT_EQ(s3.Wyrozniony, 0);
    ASSERT_NE(w.lbPoj->currentItem(), nullptr);
    EXPECT_EQ(w.lbPoj->currentItem()->text(0), QStringLiteral("Bus 2"));
    EXPECT_EQ(pokazania, 0);

    // while a run works in its results nothing is shown
    d.Zajety = true;
    // Bar 2 is Bus 1, which would be shown if the page were not busy.
    kontrolki->Histogram->KliknijSlupek(2);
    EXPECT_EQ(d.PokazanyPojazd->Nazwa, QStringLiteral("Bus 2"));
    // The guard is lifted before the last click, so that only the index can be the reason for
    // ignoring it.
    d.Zajety = false;
    w.KlikniecieSlupka(&s3, 3);
    EXPECT_EQ(d.PokazanyPojazd->Nazwa, QStringLiteral("Bus 2")) << "no bar 3: ignored";
}
