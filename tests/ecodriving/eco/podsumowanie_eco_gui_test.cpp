// The summary graphics of the eco-driving report on the recording paint device and in the report's
// data: the group chart's columns and texts, the best and worst three with exactly five ranked
// rows, the white pictures below five, the trend marks, the histogram's colours, the pie's classes
// and equal totals; the window's summary page. A gui test: the texts need the fonts of a gui
// application.
#include "ecodriving/eco/ObrazyEco.h"
#include "ecodriving/eco/PodsumowanieEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "ecodriving/ui/eco/RaportEcoDriving3.h"
#include "ecodriving/ui/eco/WykresEco.h"
#include "support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTest>

namespace {

using velmo::test::DrawOp;
using velmo::test::RecordingPaintDevice;

// Ranked rows for the drawing functions, which take a list of plain pointers. wlasne keeps the
// rows alive, and its unique_ptrs may be moved elsewhere without making the pointers in lista
// invalid.
struct WierszePods
{
    ListaWierszyEco wlasne;
    PodsumowanieEco::TListaRankingu lista;

    // The rows in ranking order, named A, B, C, ..., with their totals and previous scores.
    explicit WierszePods(const std::vector<double> &oceny, double poprzednia = -1000)
    {
        for (std::size_t i = 0; i < oceny.size(); ++i) {
            auto r = std::make_unique<TRekWybPojazd>();
            r->Nazwa = QString(QChar(u'A' + int(i)));
            r->Ocena = oceny[i];
            r->PoprzedniaOcena = poprzednia;
            // The plain pointer is taken before the move, after which r is null.
            lista.push_back(r.get());
            wlasne.push_back(std::move(r));
        }
    }
};

// The filled boxes of a given colour, left to right.
std::vector<QRectF> pudla(const RecordingPaintDevice &d, const QColor &kolor)
{
    // An invalid pen colour marks a box drawn without an outline. This separates the filled
    // columns from outlined boxes of the same fill.
    std::vector<QRectF> r;
    for (const DrawOp &op : d.of(DrawOp::Rect))
        if (op.fill == kolor && op.pen == QColor())
            r.push_back(op.rect);
    return r;
}

const DrawOp &tekst(const RecordingPaintDevice &d, const QString &t)
{
    // A missing text is reported as a failure and an empty operation is returned, so the test runs
    // on through its other checks instead of dereferencing null.
    const DrawOp *op = d.findText(t);
    if (!op)
        ADD_FAILURE() << "no text " << t.toStdString();
    // Static, because the function returns a reference that has to outlive the call.
    static const DrawOp brak;
    return op ? *op : brak;
}

bool bialy(const QImage &obraz)
{
    // The comparison includes the alpha value, so a transparent pixel does not pass for white. An
    // image without pixels would count as white, which is why the sizes of the pictures are
    // checked separately.
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            if (obraz.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

TEST(PodsumowanieEco, WykresGrupyKolumnyIOpisySredniej)
{
    // W = 1050 gives c = 50; H = 156 leaves 86 pixels between the worst column (60) and the best
    WierszePods w({9.0, 8.0, 7.5, 6.0, 5.0, 4.0, 3.0});
    RecordingPaintDevice d(QSize(1050, 156));
    // All seven totals go into the mean (42.5 / 7), including the fourth row, which gets no column
    // of its own.
    const double srednia
            = PodsumowanieEco::RysujWykresGrupy(d, w.lista, QStringLiteral("pojazdów"));
    EXPECT_NEAR(srednia, 42.5 / 7, 1e-12);

    // h: 9 -> 146, 8 -> 60 + round(71.67) = 132, 7.5 -> 60 + round(64.5) = 124 (half to even),
    // 5 -> 89, 4 -> 74, 3 -> 60; the mean 6.07 -> 104
    const std::vector<QRectF> zielone = pudla(d, PodsumowanieEco::kZielony);
    const std::vector<QRectF> czerwone = pudla(d, PodsumowanieEco::kCzerwony);
    const std::vector<QRectF> grupa = pudla(d, PodsumowanieEco::kKolumnaGrupy);
    ASSERT_EQ(zielone.size(), 3u);
    ASSERT_EQ(czerwone.size(), 3u);
    ASSERT_EQ(grupa.size(), 1u);
    // A column takes 50 pixels and its box 49, leaving a gap of one. The group's column spans 15
    // such steps, 15 * 50 - 1 = 749, so 3 + 15 + 3 steps fill the width of 1050. The boxes stand
    // on y 155, so the top is 155 less the height.
    const struct
    {
        QRectF pudlo;
        QRectF oczekiwane;
    } kolumny[] = {
            {zielone[0], QRectF(0, 155 - 146, 49, 146)},
            {zielone[1], QRectF(50, 155 - 132, 49, 132)},
            {zielone[2], QRectF(100, 155 - 124, 49, 124)},
            {grupa[0], QRectF(150, 155 - 104, 749, 104)},
            {czerwone[0], QRectF(900, 155 - 89, 49, 89)},
            {czerwone[1], QRectF(950, 155 - 74, 49, 74)},
            {czerwone[2], QRectF(1000, 155 - 60, 49, 60)},
    };
    for (const auto &k : kolumny)
        EXPECT_EQ(k.pudlo, k.oczekiwane);

    // the labels: white 14-point bold, centred in their column, 2 pixels below its top
    const struct
    {
        const char *etykieta;
        // The numbers are places in the ranking: the last three columns are 5, 6 and 7, not 4, 5
        // and 6, because place 4 is inside the group's column.
        int x, wysokosc;
    } etykiety[] = {{"1", 0, 146},  {"2", 50, 132}, {"3", 100, 124},
                    {"5", 900, 89}, {"6", 950, 74}, {"7", 1000, 60}};
    for (const auto &e : etykiety) {
        const DrawOp &op = tekst(d, QString::fromLatin1(e.etykieta));
        EXPECT_EQ(op.pen, QColor(Qt::white)) << e.etykieta;
        EXPECT_EQ(op.font.pointSize(), 14);
        EXPECT_TRUE(op.font.bold());
        EXPECT_EQ(op.top, 156 - e.wysokosc + 2) << e.etykieta;
        const int szer = QFontMetrics(op.font, &d).horizontalAdvance(op.text);
        // The spare width is halved as an integer, as the expected x must be a whole pixel.
        EXPECT_EQ(op.baseline.x(), e.x + (49 - szer) / 2) << e.etykieta;
    }

    // the group column's three texts from y0 = 156 - 104 - 4 = 48, black
    const struct
    {
        const char *tekst;
        // Measured from the group column's corner at x 150 and y0 48, the caption stands 20 right
        // and 20 down (170, 68), the count 55 down (103) and the mean 320 right (470).
        int x, y, punkty;
    } opisy[] = {{"Średnia grupy:", 170, 68, 24},
                 {"dla 7 pojazdów", 170, 103, 18},
                 {"6.07", 470, 68, 36}};
    for (const auto &o : opisy) {
        const DrawOp &op = tekst(d, QString::fromUtf8(o.tekst));
        EXPECT_EQ(op.baseline.x(), o.x) << o.tekst;
        EXPECT_EQ(op.top, o.y) << o.tekst;
        EXPECT_EQ(op.font.pointSize(), o.punkty) << o.tekst;
        EXPECT_EQ(op.pen, QColor(Qt::black)) << o.tekst;
    }
}

TEST(PodsumowanieEco, PiecWierszyMiejsceTrzecieWObuObrazach)
{
    // Five is the smallest number of rows that gets the pictures. Best and worst then overlap in
    // place 3, so C has to appear in both.
    WierszePods w({9.1, 8.2, 7.3, 6.4, 5.5});
    RecordingPaintDevice im1(PodsumowanieEco::kImPods1.size()), wykr(QSize(1050, 156)),
            im2(PodsumowanieEco::kImPods2.size());
    // One call draws the three pictures and returns the names it wrote along with the mean, 36.5 /
    // 5 = 7.3. The names matter later, because clicks are resolved through them.
    const PodsumowanieEco::TCzolowka c
            = PodsumowanieEco::RysujCzolowke(im1, wykr, im2, w.lista, QStringLiteral("kierowców"));
    EXPECT_EQ(c.Najlepsi, QStringList({"A", "B", "C"}));
    EXPECT_EQ(c.Najgorsi, QStringList({"C", "D", "E"}));
    EXPECT_NEAR(c.SredniaGrupy, 7.3, 1e-12);

    // The colour goes with the picture and not with the row: C is green among the best and red
    // among the worst, with the same place number and total in both.
    const struct
    {
        const RecordingPaintDevice *obraz;
        const char *tekst, *ocena;
        int y;
        QColor kolor;
    } linie[] = {
            {&im1, "1. A", "9.10", 0, PodsumowanieEco::kZielony},
            {&im1, "2. B", "8.20", 40, PodsumowanieEco::kZielony},
            {&im1, "3. C", "7.30", 80, PodsumowanieEco::kZielony},
            {&im2, "3. C", "7.30", 0, PodsumowanieEco::kCzerwony},
            {&im2, "4. D", "6.40", 40, PodsumowanieEco::kCzerwony},
            {&im2, "5. E", "5.50", 80, PodsumowanieEco::kCzerwony},
    };
    for (const auto &l : linie) {
        // A line consists of two texts at the same height, the place with the name at x 0 and the
        // total at x 580.
        for (const auto &[t, x] : {std::pair{l.tekst, 0}, std::pair{l.ocena, 580}}) {
            const DrawOp &op = tekst(*l.obraz, QString::fromLatin1(t));
            EXPECT_EQ(op.baseline.x(), x) << t;
            EXPECT_EQ(op.top, l.y) << t;
            EXPECT_EQ(op.pen, l.kolor) << t;
            EXPECT_EQ(op.font.pointSize(), 24) << t;
            EXPECT_TRUE(op.font.bold()) << t;
        }
    }
    // Three names and three totals make six texts, so nothing else may be written in either
    // picture.
    EXPECT_EQ(im1.texts().size(), 6);
    EXPECT_EQ(im2.texts().size(), 6);
    // the group chart: the worst three columns are places 3, 4 and 5
    EXPECT_EQ(pudla(wykr, PodsumowanieEco::kCzerwony).size(), 3u);
    for (const char *m : {"3", "4", "5"})
        EXPECT_NE(wykr.findText(QString::fromLatin1(m)), nullptr) << m;
    EXPECT_NE(wykr.findText(QStringLiteral("dla 5 kierowców")), nullptr);

    // a click maps its pixel row to the 40-pixel line of the names drawn there
    TRaportEcoDriving3Dane dane;
    // The rows change owner here, and w.wlasne is left with null pointers. The lookup needs them
    // in the report's data, since it is given just a name list and a pixel row.
    for (auto &r : w.wlasne)
        dane.Wiersze.push_back(std::move(r));
    const struct
    {
        int y;
        TRekWybPojazd *wiersz;
    } klikniecia[] = {{0, dane.Wiersze[2].get()},
                      {39, dane.Wiersze[2].get()},
                      {40, dane.Wiersze[3].get()},
                      {119, dane.Wiersze[4].get()},
                      {120, nullptr},
                      {-1, nullptr}};
    for (const auto &k : klikniecia)
        EXPECT_EQ(PodsumowanieEco::WierszNazwy(dane, c.Najgorsi, k.y), k.wiersz) << k.y;
}

TEST(PodsumowanieEco, PonizejPieciuObrazyBialeIListyPuste)
{
    TRaportEcoDriving3Dane dane;
    ASSERT_TRUE(dane.RysujPodsumowanie); // the page's drawing is the run's by default
    EXPECT_EQ(dane.ImPods1.size(), QSize(681, 121));
    EXPECT_EQ(dane.ImPodsWykr.size(), QSize(776, 156));
    EXPECT_EQ(dane.ImPods2.size(), QSize(676, 121));
    // Point sizes turn into pixels through the picture's resolution, so a fixed 96 dpi keeps the
    // texts the same size whatever screen the program runs on.
    EXPECT_EQ(dane.ImPods1.logicalDpiX(), 96);

    // A previous score of 6.0 puts trend marks into the pictures as well, so they too have to be
    // wiped in the steps below.
    WierszePods piec({9.1, 8.2, 7.3, 6.4, 5.5}, 6.0);
    dane.RysujPodsumowanie(piec.lista);
    ASSERT_EQ(dane.Najlepsi.size(), 3);
    // Shows that there is something to wipe. Without this check the white pictures expected below
    // would prove nothing.
    for (const QImage *obraz : {&dane.ImPods1, &dane.ImPodsWykr, &dane.ImPods2})
        EXPECT_FALSE(bialy(*obraz));

    // the next scoring with four rows and then none wipes what the five left
    for (const std::vector<double> &oceny :
         {std::vector<double>{9.1, 8.2, 7.3, 6.4}, std::vector<double>{}}) {
        // The same data object is reused on purpose: what is left over from an earlier scoring
        // would show only there.
        WierszePods w(oceny, 6.0);
        dane.RysujPodsumowanie(w.lista);
        for (const QImage *obraz : {&dane.ImPods1, &dane.ImPodsWykr, &dane.ImPods2})
            EXPECT_TRUE(bialy(*obraz)) << oceny.size();
        EXPECT_TRUE(dane.Najlepsi.isEmpty());
        EXPECT_TRUE(dane.Najgorsi.isEmpty());
        // the histogram and the pie for the rows there are
        ASSERT_EQ(dane.chPods.Serie.size(), 4u);
        EXPECT_EQ(dane.chPods.Serie[0].size(), oceny.size());
        // The pie keeps its five classes however few rows there are. The sum of the slices equals
        // the number of rows when no row is lost or counted twice.
        ASSERT_EQ(dane.chIlPkt.Serie[0].size(), 5u);
        double suma = 0;
        for (const TPunktSeriiEco &p : dane.chIlPkt.Serie[0])
            suma += p.Y;
        EXPECT_EQ(suma, double(oceny.size()));
        // Four rows still have a mean, 31 / 4 = 7.75, though their pictures stay white. With no
        // rows it is 0 and not the result of a division by zero.
        EXPECT_NEAR(dane.SredniaGrupy, oceny.empty() ? 0 : 7.75, 1e-12);
    }

    // clearing the results empties the two charts and leaves the pictures as drawn
    WierszePods znow({9.1, 8.2, 7.3, 6.4, 5.5});
    dane.RysujPodsumowanie(znow.lista);
    // copy() makes a separate image, so the comparison below is not between two views of the same
    // pixels.
    const QImage przed = dane.ImPods1.copy();
    dane.WyczyscWyniki(true);
    EXPECT_TRUE(dane.chPods.Serie[0].empty());
    EXPECT_TRUE(dane.chIlPkt.Serie[0].empty());
    EXPECT_EQ(dane.ImPods1, przed);
}

TEST(PodsumowanieEco, ZnakTrenduTylkoPrzyPoprzedniejOcenie)
{
    const QImage *brak = nullptr;
    // The mark depends on having a previous score above 0: 0 and -1000 give none, while 0.01 is
    // already enough to make a present total of 0 count as worse.
    const struct
    {
        double poprzednia, ocena;
        const QImage *obraz;
    } przypadki[] = {
            {0, 7.0, brak},
            {-1000, 7.0, brak},
            {6.5, 6.5, &ObrazyEco::ImEcoBezZmian()},
            {6.0, 7.2, &ObrazyEco::ImEcoLepszy()},
            {8.0, 7.2, &ObrazyEco::ImEcoGorszy()},
            {0.01, 0, &ObrazyEco::ImEcoGorszy()},
    };
    for (const auto &c : przypadki) {
        RecordingPaintDevice d(QSize(681, 121));
        {
            // The painter lives in its own block so that it has finished with the device before
            // the recorded operations are read.
            QPainter p(&d);
            PodsumowanieEco::RysujWierszCzolowki(p, 10, 40, c.poprzednia, c.ocena,
                                                 QStringLiteral("1. A"), PodsumowanieEco::kZielony);
        }
        const std::vector<DrawOp> obrazy = d.of(DrawOp::Image);
        // ObrazyEco::ObrazTrendu returns a reference and so cannot say that there is no mark. It
        // is therefore asked only in the cases with a previous score.
        if (!c.obraz) {
            EXPECT_TRUE(obrazy.empty()) << c.poprzednia;
            continue;
        }
        ASSERT_EQ(obrazy.size(), 1u) << c.poprzednia;
        // The line is drawn with 10 and 40, so the mark sits 640 to the right of and 12 below that
        // point.
        EXPECT_EQ(obrazy[0].rect.topLeft(), QPointF(650, 52));
        EXPECT_EQ(obrazy[0].imageSize, QSize(16, 16));
        EXPECT_EQ(&ObrazyEco::ObrazTrendu(c.poprzednia, c.ocena), c.obraz) << c.poprzednia;
    }
    // three different marks
    EXPECT_NE(ObrazyEco::ImEcoLepszy(), ObrazyEco::ImEcoGorszy());
    // QImage compares contents here, so these checks fail if two of the marks are the same picture
    // held in separate objects.
    EXPECT_NE(ObrazyEco::ImEcoLepszy(), ObrazyEco::ImEcoBezZmian());
    EXPECT_NE(ObrazyEco::ImEcoGorszy(), ObrazyEco::ImEcoBezZmian());
}

TEST(PodsumowanieEco, HistogramOdZielonegoDoCzerwonego)
{
    // The best total is pure green, the worst pure red, and the others lie between by their
    // distance from the worst. For 6 the share is 255 * 3 / 6 = 127.5, rounded to 128 for green,
    // and red gets the remaining 127.
    WierszePods w({9.0, 6.0, 3.0});
    TWykresEco ch = PodsumowanieEco::NowyWykresOcen();
    PodsumowanieEco::RysujHistogramOcen(ch, w.lista);
    const TSeriaEco &s = ch.Serie[0];
    ASSERT_EQ(s.size(), 3u);
    // 6 between 3 and 9: d = round(127.5) = 128 (half to even)
    const QColor kolory[] = {QColor(0, 255, 0), QColor(127, 128, 0), QColor(255, 0, 0)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s[i].X, double(i + 1));
        EXPECT_EQ(s[i].Y, w.lista[i]->Ocena);
        EXPECT_EQ(s[i].Etykieta, w.lista[i]->Nazwa);
        EXPECT_EQ(s[i].Kolor, kolory[i]) << i;
        // A bar keeps a pointer to its row, so the row can be reached from the chart without a
        // search by name.
        EXPECT_EQ(s[i].Wiersz, w.lista[i]);
    }
    // Drawing an empty ranking must remove the earlier bars, not leave them standing.
    PodsumowanieEco::RysujHistogramOcen(ch, {});
    EXPECT_TRUE(ch.Serie[0].empty());
}

TEST(PodsumowanieEco, RozkladPiecKlasWKolejnosci)
{
    // A class includes its lower bound: 9 belongs to 9-10, while 8.99 drops to 8-9. Both sides of
    // each bound are tried, along with the ends 0 and 10.
    const struct
    {
        double ocena;
        const char *klasa;
    } przypadki[] = {{10, "9-10 pkt"},  {9, "9-10 pkt"}, {8.99, "8-9 pkt"}, {8, "8-9 pkt"},
                     {7.99, "6-8 pkt"}, {6, "6-8 pkt"},  {5.99, "5-6 pkt"}, {5, "5-6 pkt"},
                     {4.99, "0-5 pkt"}, {0, "0-5 pkt"}};
    for (const auto &c : przypadki) {
        WierszePods w({c.ocena});
        TWykresEco ch = PodsumowanieEco::NowyWykresKlas();
        PodsumowanieEco::RysujRozkladOcen(ch, w.lista);
        ASSERT_EQ(ch.Serie[0].size(), 5u);
        // All five slices are checked, so a total counted in two classes would fail as well as one
        // counted in the wrong class.
        for (const TPunktSeriiEco &p : ch.Serie[0])
            EXPECT_EQ(p.Y, p.Etykieta == QLatin1String(c.klasa) ? 1 : 0)
                    << c.ocena << " " << p.Etykieta.toStdString();
    }

    // no ranked row: five zero slices, always in this order, x 5 .. 1
    TWykresEco ch = PodsumowanieEco::NowyWykresKlas();
    PodsumowanieEco::RysujRozkladOcen(ch, {});
    const struct
    {
        const char *etykieta;
        QColor kolor;
    } plastry[] = {{"0-5 pkt", QColor(254, 0, 0)},
                   {"5-6 pkt", QColor(255, 102, 0)},
                   {"6-8 pkt", QColor(0, 204, 255)},
                   {"8-9 pkt", QColor(255, 255, 1)},
                   {"9-10 pkt", QColor(1, 255, 7)}};
    ASSERT_EQ(ch.Serie[0].size(), 5u);
    // The x values run against the order of the slices: the lowest class comes first with x 5 and
    // the highest last with x 1.
    for (int i = 0; i < 5; ++i) {
        const TPunktSeriiEco &p = ch.Serie[0][std::size_t(i)];
        EXPECT_EQ(p.Etykieta, QLatin1String(plastry[i].etykieta));
        EXPECT_EQ(p.Kolor, plastry[i].kolor);
        EXPECT_EQ(p.X, 5 - i);
        EXPECT_EQ(p.Y, 0);
    }
}

TEST(PodsumowanieEco, RowneOcenyPelnaWysokoscIZielony)
{
    // With equal totals the span between best and worst is 0, so the usual scaling would divide by
    // zero. Each column then gets the full height, 60 + 86 = 146, with its top at 155 - 146 = 9.
    WierszePods w({7.0, 7.0, 7.0, 7.0, 7.0});
    RecordingPaintDevice d(QSize(1050, 156));
    PodsumowanieEco::RysujWykresGrupy(d, w.lista, QStringLiteral("pojazdów"));
    std::vector<QRectF> kolumny = pudla(d, PodsumowanieEco::kZielony);
    // The green boxes are already collected, so the other two colours are added to reach 3 + 1 + 3
    // = 7.
    for (const QColor &k : {PodsumowanieEco::kKolumnaGrupy, PodsumowanieEco::kCzerwony})
        for (const QRectF &r : pudla(d, k))
            kolumny.push_back(r);
    ASSERT_EQ(kolumny.size(), 7u);
    for (const QRectF &r : kolumny) {
        EXPECT_EQ(r.height(), 146);
        EXPECT_EQ(r.top(), 9);
    }
    TWykresEco ch = PodsumowanieEco::NowyWykresOcen();
    PodsumowanieEco::RysujHistogramOcen(ch, w.lista);
    // The histogram divides by the same span. With no difference between the rows, all of them
    // take the colour of the best.
    for (const TPunktSeriiEco &p : ch.Serie[0])
        EXPECT_EQ(p.Kolor, QColor(0, 255, 0));
}

} // namespace

namespace {

// The window's summary page: the pictures and charts at their places, what the run drew shown,
// and a click on a name of the best or worst three handing that row on.
TEST(PodsumowanieEcoOkno, UlozenieIKlikniecieNazwy)
{
    TOEV_RaportEcoDriving3 okno;
    // The data belongs to the window, and d is a reference to it. What is filled in here is
    // therefore what the window lays out and looks up on a click.
    TRaportEcoDriving3Dane &d = okno.Dane();
    // With six rows the best (1 to 3) and the worst (4 to 6) do not overlap, so a click in the
    // wrong picture would give a different row.
    const std::vector<double> oceny{9.1, 8.2, 7.3, 6.4, 5.5, 4.6};
    PodsumowanieEco::TListaRankingu lista;
    for (std::size_t i = 0; i < oceny.size(); ++i) {
        auto r = std::make_unique<TRekWybPojazd>();
        r->Nazwa = QStringLiteral("Bus %1").arg(i + 1);
        r->Ocena = oceny[i];
        lista.push_back(r.get());
        d.Wiersze.push_back(std::move(r));
    }
    // Drawing goes into the data's pictures and charts; the controls show it after the page has
    // been laid out, so the order of these two calls matters.
    d.RysujPodsumowanie(lista);
    okno.UlozPodsumowanie();

    // The name pictures are laid out at the size they are drawn in, 681 by 121 and 676 by 121. A
    // click's y in the control is therefore the pixel row in the picture, with no scaling.
    const struct
    {
        QWidget *kontrolka;
        QRect miejsce;
    } miejsca[] = {{okno.ImPods1, {40, 35, 681, 121}},  {okno.ImPodsWykr, {40, 160, 776, 156}},
                   {okno.ImPods2, {40, 325, 676, 121}}, {okno.ImPodsPoj, {834, 15, 700, 411}},
                   {okno.chPods, {40, 480, 1061, 250}}, {okno.chIlPkt, {1107, 480, 400, 250}}};
    for (const auto &m : miejsca)
        EXPECT_EQ(m.kontrolka->geometry(), m.miejsce) << m.kontrolka->objectName().toStdString();
    // Formats are made equal first, because QImage treats pictures of different formats as unequal
    // and the pixmap may have changed its own.
    EXPECT_EQ(okno.ImPods2->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              d.ImPods2.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(okno.chPods->PokazanaWersja(), d.chPods.Wersja);

    std::vector<TRekWybPojazd *> klikniete;
    // The window hands the clicked row to this callback. Collecting the rows in a list also shows
    // that a click below the names does not call it, not even with null.
    okno.NaKliknieciuNazwy = [&](TRekWybPojazd *r) {
        klikniete.push_back(r);
    };
    const struct
    {
        QLabel *obraz;
        int y;
    } klikniecia[] = {{okno.ImPods1, 5}, {okno.ImPods2, 45}, {okno.ImPods2, 120}};
    for (const auto &k : klikniecia)
        QTest::mouseClick(k.obraz, Qt::LeftButton, {}, QPoint(100, k.y));
    // line 0 of the best: Bus 1; line 1 of the worst (places 4, 5, 6): Bus 5; no line at 120
    EXPECT_EQ(klikniete, (std::vector<TRekWybPojazd *>{lista[0], lista[4]}));

    // clearing the results empties the charts on the page too
    okno.WyczyscWyniki(true);
    // Clearing changes the data's version, so equal versions show that the chart on the page was
    // refreshed and does not still display the old bars.
    EXPECT_EQ(okno.chPods->PokazanaWersja(), d.chPods.Wersja);
    EXPECT_TRUE(d.chPods.Serie[0].empty());
}

} // namespace
