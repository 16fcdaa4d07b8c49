// The fuel panel of the eco-driving analysis page: the distance and consumption between
// refuellings, the refuelling table (its first row, the shading, the sum line weighted by whole
// kilometres), the texts with and without the invoices' fuel, a driver's vehicles, the step chart
// and its axes, and the panel made in parameter 1's section on first use.
#include "core/RoboczeDaty.h"
#include "ecodriving/eco/PanelPaliwaEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <map>

using namespace PanelPaliwaEco;
using velmo::test::DrawOp;
using velmo::test::RecordingPaintDevice;

namespace {

// A TDateTime counts days, so tankowanie() adds an hour as a fraction of 24 to this date. The
// helpers below build vehicles and panels from such entries and paint them on a
// RecordingPaintDevice, whose recorded texts, lines and rectangles the tests then compare by
// position and colour.
constexpr TDateTime kDzienTankowan = 46060; // 2026-02-07

// The odometer is in metres and the amount in tenths of a litre, so 400 means 40.0 l. The amount
// is narrowed to 16 bits here.
TWpisTankowania tankowanie(double godzina, std::int32_t licznik, int litry10)
{
    return {kDzienTankowan + godzina / 24, licznik, std::int16_t(litry10)};
}

// Three refuellings: 1999 m after the first, then 450 km on.
std::vector<TWpisTankowania> trzyTankowania()
{
    // The odometer differences are 1999 m and 450000 m, and the amounts 40.0, 30.0 and 135.0 l add
    // up to the 205.0 the tests look for.
    return {tankowanie(6.5, 120500, 400), tankowanie(9.25, 122499, 300),
            tankowanie(17, 572499, 1350)};
}

// The counter's figures (512.3 and 31.2) differ from the probe's (498.7 and sonda), so a printed
// number tells which source it came from.
std::unique_ptr<TRekWybPojazd> pojazd(std::vector<TWpisTankowania> lista, double sonda = 28.4)
{
    auto r = std::make_unique<TRekWybPojazd>();
    r->Nazwa = QStringLiteral("WPO 1204");
    r->IdPojazdu = 7;
    r->ProcentDanych = 100;
    TRekEV_PodsumowanieOgolne &s = r->Podsumowanie;
    s.UstawZuzycieLicznik(512.3);
    s.UstawSrednieZuzycieLicznik(31.2);
    s.UstawZuzyciePoziom(498.7);
    s.UstawSrednieZuzyciePoziom(sonda);
    s.UstawPaliwoPoczatek(210.4);
    s.UstawPaliwoKoniec(95.5);
    s.UstawDystans(1640000);
    s.TankowaniaDni = std::move(lista);
    return r;
}

// The norm is in tenths of L/100km, 300 being 30.0. The lambda ignores the vehicle's number and
// captures the norm by value, so it stays valid after this function returns.
TUstawieniaPaliwa ustawienia(bool faktury = false, bool kierowcy = false, std::uint16_t norma = 300)
{
    TUstawieniaPaliwa u;
    u.Faktury = faktury;
    u.Kierowcy = kierowcy;
    u.Norma = [norma](std::int32_t) { return norma; };
    return u;
}

// A panel whose chart exists and holds an earlier row's steps.
TPanelPaliwaEco panelZWykresem()
{
    // The two old points let a test tell three outcomes apart: still 2 points means the chart was
    // left alone, 0 that it was emptied, another count that it was redrawn.
    TPanelPaliwaEco p;
    p.Utworzony = p.MaWykres = p.WykresWidoczny = true;
    p.Wykres.Rodzaje = {TRodzajSeriiEco::Powierzchnia};
    p.Wykres.Serie = {{{1, 30, {}, Qt::blue, nullptr}, {2, 30, {}, Qt::blue, nullptr}}};
    return p;
}

// The device lives on the heap because the painter is destroyed only after the pointer has moved
// into the return value; the device's address must not change by then.
std::unique_ptr<RecordingPaintDevice> narysujPanel(TPanelPaliwaEco &panel, const TRekWybPojazd &r,
                                                   const TUstawieniaPaliwa &u)
{
    auto d = std::make_unique<RecordingPaintDevice>(QSize(650, 450));
    QPainter p(d.get());
    RysujPanelPaliwa(p, panel, r, u);
    return d;
}

// The 130 is the top of the table: its header texts are expected at 130 and its rows from 155, 20
// pixels apart.
std::unique_ptr<RecordingPaintDevice> narysujTabele(const std::vector<TWpisTankowania> &lista,
                                                    double sonda)
{
    auto d = std::make_unique<RecordingPaintDevice>(QSize(650, 450));
    QPainter p(d.get());
    RysujTabeleTankowan(p, 130, lista, sonda);
    return d;
}

// The texts of one line (their tops equal), by their x.
std::map<int, QString> linia(const RecordingPaintDevice &d, double gora)
{
    // Tests compare the whole map, so an extra text on the line fails as well as a missing one.
    // Two texts at the same rounded x would leave only the later.
    std::map<int, QString> m;
    for (const DrawOp &op : d.of(DrawOp::Text))
        if (std::abs(op.top - gora) < 0.5)
            m[int(std::lround(op.baseline.x()))] = op.text;
    return m;
}

std::vector<DrawOp> cieniowane(const RecordingPaintDevice &d)
{
    // The rectangles stay in painting order, which the shading test relies on when it compares
    // lists.
    std::vector<DrawOp> v;
    for (const DrawOp &op : d.of(DrawOp::Rect))
        if (op.fill == kKolorCieniowania)
            v.push_back(op);
    return v;
}

} // namespace

TEST(PanelPaliwaEco, DistanceAndConsumptionBetweenRefuellings)
{
    const std::vector<TWpisTankowania> lista = {tankowanie(6, 120500, 400),
                                                tankowanie(8, 122499, 300),
                                                tankowanie(9, 122499, 250),
                                                tankowanie(20, 572499, 1350),
                                                tankowanie(21, 572000, 200)};
    struct Przypadek
    {
        int i;
        std::int64_t dystans;
        double zuzycie;
    };
    // Only a distance above zero is divided by: 30.0 l over 1999 m gives about 1500.75 L/100km,
    // while a repeated or falling odometer gives 0. Index 0 has no earlier refuelling and returns
    // the average passed in.
    const Przypadek przypadki[] = {
            {0, 0, 28.4},                       // the probe's average, nothing before it
            {1, 1999, 30.0 * 100000 / 1999},    // metres, not whole km, divide
            {2, 0, 0},                          // the same odometer twice
            {3, 450000, 30.0},
            {4, -499, 0},                       // an odometer that went back
            {5, 0, 0},                          // beyond the list
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(DystansMiedzyTankowaniami(lista, c.i), c.dystans);
        EXPECT_DOUBLE_EQ(ZuzycieMiedzyTankowaniami(lista, c.i, 28.4), c.zuzycie);
    }
    // the amount is 16 bits without a sign: 3500 litres on an invoice stay 3500
    EXPECT_DOUBLE_EQ(LitryTankowania({kDzienTankowan, 0, std::int16_t(35000)}), 3500.0);
}

TEST(PanelPaliwaEco, RefuellingTableRowsAndTheSumLine)
{
    const auto pd = narysujTabele(trzyTankowania(), 28.4);
    const RecordingPaintDevice &d = *pd;
    EXPECT_EQ(linia(d, 130), (std::map<int, QString>{{5, "Lp."},
                                                      {70, "Data"},
                                                      {175, "Stan licznika"},
                                                      {290, "Przebieg"},
                                                      {380, QString::fromUtf8("Śr.Zuż.")},
                                                      {470, QString::fromUtf8("Ilość")}}));
    const auto zielone = d.of(DrawOp::Line);
    // Stops the test here if the count is wrong, since the loop below indexes both lines.
    ASSERT_EQ(zielone.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // The rule under the header is two one-pixel lines, at y 150 and 151, across the full
        // width.
        EXPECT_EQ(zielone[std::size_t(i)].pen, QColor(51, 204, 54));
        EXPECT_EQ(zielone[std::size_t(i)].line, QLineF(0, 150 + i, 649, 150 + i));
    }
    // the first row: distance 0 and the probe's consumption; 1999 m are 1 km in both columns
    const auto data = [](const TWpisTankowania &t) {
        return QString::fromLatin1(Robocze::DataCzasTekstMin(t.Czas));
    };
    const auto lista = trzyTankowania();
    // The odometer column cuts metres down to whole kilometres: 120500 shows as 120.
    EXPECT_EQ(linia(d, 155), (std::map<int, QString>{{10, "1."},
                                                      {35, data(lista[0])},
                                                      {200, "120"},
                                                      {320, "0"},
                                                      {400, "28.4"},
                                                      {470, "40.0"}}));
    EXPECT_EQ(data(lista[0]), "2026-02-07 06:30");
    // The distance is cut to 1 km, yet the consumption still comes from all 1999 metres, hence
    // 1500.8 and not 3000.0.
    EXPECT_EQ(linia(d, 175), (std::map<int, QString>{{10, "2."},
                                                      {35, data(lista[1])},
                                                      {200, "122"},
                                                      {320, "1"},
                                                      {400, "1500.8"},
                                                      {470, "30.0"}}));
    EXPECT_EQ(linia(d, 195).at(320), "450");
    // 135.0 l over 450000 m.
    EXPECT_EQ(linia(d, 195).at(400), "30.0");
    // the sum line: 451 km; the first row weighs 0, the others their whole km:
    // (1 x 1500.75 + 450 x 30) / 451
    EXPECT_EQ(linia(d, 215), (std::map<int, QString>{{200, "SUMA:"},
                                                      {320, "451"},
                                                      {400, "33.3"},
                                                      {470, "205.0"}}));
}

TEST(PanelPaliwaEco, OddRowsAndTheSumLineShaded)
{
    // n refuellings: the rows 1, 3, ... across the picture; the sum line (row n) from x 175 when
    // n is odd
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        std::vector<TWpisTankowania> lista;
        for (int i = 0; i < n; ++i)
            lista.push_back(tankowanie(i + 1, 100000 + 300000 * i, 2000));
        const auto pd = narysujTabele(lista, 25);
        std::vector<QRectF> oczekiwane;
        // For n = 3 this expects row 1 at y 174, and the sum line as row 3 at y 214. For n = 2
        // only row 1 is shaded, as the sum line is then row 2.
        for (int i = 1; i < n; i += 2)
            oczekiwane.emplace_back(0, 154 + 20 * i, 650, 20);
        // 175 + 475 reaches the right edge of the 650 pixel picture.
        if (n % 2 == 1)
            oczekiwane.emplace_back(175, 154 + 20 * n, 475, 20);
        std::vector<QRectF> jest;
        for (const DrawOp &op : cieniowane(*pd))
            jest.push_back(op.rect);
        EXPECT_EQ(jest, oczekiwane);
    }
}

TEST(PanelPaliwaEco, TextsWithAndWithoutTheInvoicesFuel)
{
    struct Przypadek
    {
        bool faktury, kierowcy, licznik;
        bool palPK;
        const char *zuzyte, *srednie;
    };
    const Przypadek przypadki[] = {
            {false, false, true, false, "512.3", "31.2"},
            {true, false, true, true, "512.3", "31.2"},
            // a counter that counted nothing: both figures from the probe
            {false, false, false, false, "498.7", "28.4"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.faktury);
        auto r = pojazd(trzyTankowania());
        // Only the consumption is zeroed and the counter's average stays at 31.2, so an expected
        // 28.4 shows that the consumption alone decides the source of both figures.
        if (!c.licznik)
            r->Podsumowanie.UstawZuzycieLicznik(0);
        TPanelPaliwaEco panel = panelZWykresem();
        const auto pd = narysujPanel(panel, *r, ustawienia(c.faktury, c.kierowcy));
        const RecordingPaintDevice &d = *pd;
        const DrawOp *e = d.findText(QString::fromUtf8("Zużyte paliwo:"));
        // An ASSERT, because the pointer is dereferenced right below.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->baseline.x(), 5);
        EXPECT_EQ(e->top, 5);
        EXPECT_EQ(e->pen, QColor(49, 117, 201));
        EXPECT_TRUE(e->font.bold());
        const DrawOp *w = d.findText(QString::fromLatin1(c.zuzyte));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->baseline.x(), 140);
        EXPECT_EQ(w->top, 1);
        EXPECT_EQ(w->pen, QColor(Qt::black));
        EXPECT_GT(w->font.pixelSize(), e->font.pixelSize());
        // the unit 10 pixels after the value, one pixel lower than the label
        const auto napisy = d.of(DrawOp::Text);
        // The unit has no fixed x, as it follows the width of the value, so it is found as the
        // text drawn next after the value. This depends on the painting order: value first, then
        // unit.
        const auto po = std::find_if(napisy.begin(), napisy.end(),
                                     [&](const DrawOp &op) { return op.text == w->text; });
        // Covers a value that is the last text drawn, where the next iterator can't be read.
        ASSERT_NE(po + 1, napisy.end());
        EXPECT_EQ((po + 1)->text, "l");
        EXPECT_GT((po + 1)->baseline.x(), 150);
        EXPECT_EQ((po + 1)->top, 6);
        EXPECT_EQ(d.findText(QString::fromUtf8("Śr. zużycie:"))->top, 45);
        EXPECT_EQ(d.findText(QString::fromLatin1(c.srednie))->baseline.x(), 140);
        EXPECT_NE(d.findText(QStringLiteral("l/100km")), nullptr);
        EXPECT_EQ(d.findText(QStringLiteral("Zatankowano:"))->top, 85);
        // The total of the list, 40.0 + 30.0 + 135.0, which is the same with and without the
        // invoices.
        EXPECT_NE(d.findText(QStringLiteral("205.0")), nullptr);
        const DrawOp *palP = d.findText(QStringLiteral("PalP:"));
        const DrawOp *palK = d.findText(QStringLiteral("PalK:"));
        EXPECT_EQ(palP != nullptr, c.palPK);
        EXPECT_EQ(palK != nullptr, c.palPK);
        if (c.palPK) {
            EXPECT_EQ(palP->baseline.x(), 255);
            EXPECT_EQ(palK->baseline.x(), 415);
            EXPECT_EQ(d.findText(QStringLiteral("210.4"))->baseline.x(), 300);
            EXPECT_EQ(d.findText(QStringLiteral("95.5"))->baseline.x(), 460);
        }
        // the refuellings are listed either way; the chart goes with the invoices in vehicle mode
        EXPECT_NE(d.findText(QStringLiteral("SUMA:")), nullptr);
        EXPECT_EQ(panel.WykresWidoczny, !c.faktury);
        // A hidden chart is not redrawn and keeps its 2 old points; a visible one gets two points
        // for each of the three refuellings.
        EXPECT_EQ(panel.Wykres.Serie[0].size(), c.faktury ? 2u : 6u);
    }
}

TEST(PanelPaliwaEco, WithoutRefuellingsOnlyTheTexts)
{
    auto r = pojazd({});
    TPanelPaliwaEco panel = panelZWykresem();
    const auto pd = narysujPanel(panel, *r, ustawienia());
    EXPECT_EQ(pd->findText(QStringLiteral("Lp.")), nullptr);
    EXPECT_EQ(pd->findText(QStringLiteral("SUMA:")), nullptr);
    EXPECT_NE(pd->findText(QStringLiteral("Zatankowano:")), nullptr);
    // With an empty list the total is still printed, as zero.
    EXPECT_NE(pd->findText(QStringLiteral("0.0")), nullptr);
    // The steps of the earlier row must go, or this vehicle would show another one's chart.
    EXPECT_TRUE(panel.Wykres.Serie[0].empty());
}

TEST(PanelPaliwaEco, DriverRowShowsHisVehiclesAndEmptiesTheChart)
{
    TRekWybPojazd kierowca;
    kierowca.Kierowca = true;
    kierowca.Nazwa = QStringLiteral("Nowak Paweł");
    kierowca.IdPojazdu = -1;
    // Distances are in metres and the driving time is a fraction of a day: 0.5 is 12 hours, 5.0 /
    // 24 is 5 hours.
    struct Pojazd
    {
        const char *nazwa;
        double licznik, licznikSrednie, sonda, sondaSrednie;
        std::int32_t dystans;
        double jazda;
    };
    // the first vehicle by its counter, the second (no counter) by its probe
    const Pojazd pojazdy[] = {{"WPO 1204", 300, 30, 280, 28, 1000000, 0.5},
                              {"PZ 5K210", 0, 0, 110, 27.5, 400000, 5.0 / 24}};
    for (const Pojazd &p : pojazdy) {
        auto v = std::make_unique<TRekWybPojazd>();
        v->Nazwa = QString::fromUtf8(p.nazwa);
        TRekEV_PodsumowanieOgolne &s = v->Podsumowanie;
        s.UstawZuzycieLicznik(p.licznik);
        s.UstawSrednieZuzycieLicznik(p.licznikSrednie);
        s.UstawZuzyciePoziom(p.sonda);
        s.UstawSrednieZuzyciePoziom(p.sondaSrednie);
        s.UstawDystans(p.dystans);
        s.UstawCzasJazdy(p.jazda);
        // The vehicles do have refuellings, so the missing table and total below are due to the
        // driver row and not to a lack of data.
        s.TankowaniaDni = trzyTankowania();
        kierowca.PojazdyKierowcy.push_back(std::move(v));
    }
    // The counter's 300 l and the probe's 110 l make 410 l over 1400 km, or 29.29 L/100km. It is
    // an average over the summed distance; the plain mean of 30 and 27.5 would be 28.75.
    const TFiguryPaliwa f = FiguryPaliwa(kierowca);
    EXPECT_DOUBLE_EQ(f.Zuzyte, 410);
    EXPECT_DOUBLE_EQ(f.Srednie, 410.0 * 100000 / 1400000);

    TPanelPaliwaEco panel = panelZWykresem();
    // Both options are on: in driver mode the invoices option doesn't hide the chart, which stays
    // visible but empty.
    const auto pd = narysujPanel(panel, kierowca, ustawienia(true, true));
    const RecordingPaintDevice &d = *pd;
    EXPECT_NE(d.findText(QStringLiteral("410.0")), nullptr);
    EXPECT_NE(d.findText(QStringLiteral("29.3")), nullptr);
    for (const char *brak : {"PalP:", "Zatankowano:", "Lp.", "SUMA:"})
        EXPECT_EQ(d.findText(QString::fromLatin1(brak)), nullptr) << brak;
    EXPECT_TRUE(panel.Wykres.Serie[0].empty());
    EXPECT_TRUE(panel.WykresWidoczny);

    // the header cells on the header colour at y 100, a white row every 19 pixels
    struct Komorka
    {
        int x, szerokosc, y;
        QString tekst;
    };
    // Neighbouring cells overlap by one pixel, as 40 + 120 is 160 and the next starts at 159, so
    // they share a border. The rows step by 19 in the same way: 100, 119, 138.
    const Komorka komorki[] = {
            {40, 120, 100, "Pojazd"},
            {159, 100, 100, "Czas jazdy"},
            {258, 80, 100, "Dystans"},
            {337, 80, 100, QString::fromUtf8("Zużycie")},
            {416, 100, 100, QString::fromUtf8("Śr. zuż.")},
            {40, 120, 119, "WPO 1204"},
            {159, 100, 119, QString::fromLatin1(Robocze::CzasTrwaniaTekst(0.5))},
            {258, 80, 119, "1000.0 km"},
            {337, 80, 119, "300.0 L"},
            {416, 100, 119, "30.0 L/100km"},
            {40, 120, 138, "PZ 5K210"},
            {258, 80, 138, "400.0 km"},
            {337, 80, 138, "110.0 L"},
            {416, 100, 138, "27.5 L/100km"},
    };
    const auto prostokaty = d.of(DrawOp::Rect);
    for (const Komorka &k : komorki) {
        SCOPED_TRACE(k.tekst.toStdString());
        const DrawOp *t = d.findText(k.tekst);
        ASSERT_NE(t, nullptr) << d.texts().join(" | ").toStdString();
        // The text only has to lie inside its cell, so the test doesn't depend on exact font
        // metrics.
        EXPECT_GT(t->baseline.x(), k.x);
        EXPECT_LT(t->baseline.x(), k.x + k.szerokosc);
        EXPECT_GT(t->top, k.y);
        EXPECT_LT(t->top, k.y + 19);
        // The cell's rectangle is matched by its corner and fill; the header row at y 100 is grey,
        // the vehicle rows are white.
        const bool ramka = std::any_of(prostokaty.begin(), prostokaty.end(), [&](const DrawOp &r) {
            return r.rect.x() == k.x && r.rect.y() == k.y
                   && r.fill == (k.y == 100 ? QColor(240, 240, 240) : QColor(Qt::white));
        });
        EXPECT_TRUE(ramka);
    }
}

TEST(PanelPaliwaEco, StepChartPoints)
{
    struct Przypadek
    {
        double sonda;
        double min, max;
    };
    // consumptions: the probe's, 1500.75, 0 (the same odometer), 30. A running minimum or
    // maximum of 0 is none yet and the next value takes its place, so the 0 between two
    // refuellings at one place is no minimum: the axis follows the intervals with a distance
    const double z1 = 30.0 * 100000 / 1999, z3 = 30.0;
    // With a probe of 28.4 the running minimum goes 28.4, 28.4, 0 and then 30, because the 0 is
    // replaced by the next value. So the expected minimum is 30 although 28.4 is lower. The
    // maximum stays at 1500.75 once reached.
    for (const Przypadek c : {Przypadek{28.4, z3, z1}, Przypadek{0, z3, z1}}) {
        SCOPED_TRACE(c.sonda);
        auto lista = trzyTankowania();
        // The added refuelling repeats the odometer of the one before it, which gives an interval
        // of 0 m in the middle of the list. The last distance is still 450 km.
        lista.insert(lista.begin() + 2, tankowanie(10, 122499, 100));
        auto r = pojazd(lista, c.sonda);
        TPanelPaliwaEco panel = panelZWykresem();
        RysujWykresZuzycia(panel, *r, ustawienia());
        struct Punkt
        {
            double x, y;
            QString etykieta;
        };
        const QString s = QStringLiteral(" L/100km");
        // Refuelling number k makes a flat step from x = k to k + 1, two points at the same
        // height, with the label on the first only. Four refuellings give 8 points and end at x =
        // 5.
        const std::vector<Punkt> oczekiwane = {
                {1, c.sonda, QString::number(c.sonda, 'f', 1) + s},
                {2, c.sonda, {}},
                {2, z1, "1500.8" + s},
                {3, z1, {}},
                {3, 0, "0.0" + s},
                {4, 0, {}},
                {4, z3, "30.0" + s},
                {5, z3, {}},
        };
        const TSeriaEco &seria = panel.Wykres.Serie[0];
        // The sizes must match before the loop indexes both lists.
        ASSERT_EQ(seria.size(), oczekiwane.size());
        for (std::size_t i = 0; i < seria.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(seria[i].X, oczekiwane[i].x);
            EXPECT_DOUBLE_EQ(seria[i].Y, oczekiwane[i].y);
            EXPECT_EQ(seria[i].Etykieta, oczekiwane[i].etykieta);
            EXPECT_EQ(seria[i].Kolor, QColor(0, 0, 255));
        }
        EXPECT_TRUE(panel.Wykres.StalyZakres);
        // The axis leaves 10 units on either side: 20 to about 1510.75 here.
        EXPECT_DOUBLE_EQ(panel.Wykres.OsOd, c.min - 10);
        EXPECT_DOUBLE_EQ(panel.Wykres.OsDo, c.max + 10);
        EXPECT_TRUE(panel.Wykres.StalaOsX);
        EXPECT_EQ(panel.Wykres.OsXOd, 1);
        EXPECT_EQ(panel.Wykres.OsXDo, 5);
    }
    // only the probe's average, 0, with a 0 between two refuellings at one place: nothing but
    // zeros, the axis around 0
    auto r = pojazd({tankowanie(1, 5000, 100), tankowanie(2, 5000, 100)}, 0);
    TPanelPaliwaEco panel = panelZWykresem();
    RysujWykresZuzycia(panel, *r, ustawienia());
    // Minimum and maximum both stay 0, and the margin of 10 still gives the axis a height.
    EXPECT_EQ(panel.Wykres.OsOd, -10);
    EXPECT_EQ(panel.Wykres.OsDo, 10);
}

TEST(PanelPaliwaEco, BottomAxisByTheNormAndTheOdometers)
{
    struct Przypadek
    {
        const char *opis;
        std::uint16_t norma;
        std::int32_t pierwszyLicznik;
        bool bylaStala;
        bool stala;
        double od, do_;
    };
    // The fixed axis for two refuellings runs from 1 to 3, one past the last. In the last two
    // cases 999 m is not yet a whole kilometre, and the values set before the call must survive.
    const Przypadek przypadki[] = {
            {"no norm: automatic", 0, 120500, true, false, 0, 0},
            {"norm and odometers: 1..n+1", 300, 120500, false, true, 1, 3},
            {"norm of 0.1 L/100km counts", 1, 1000, false, true, 1, 3},
            {"an odometer below 1000 m: left as it was (fixed)", 300, 999, true, true, 7, 9},
            {"an odometer below 1000 m: left as it was (automatic)", 300, 999, false, false, 7, 9},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.opis);
        auto r = pojazd({tankowanie(1, c.pierwszyLicznik, 400), tankowanie(5, 500000, 900)});
        TPanelPaliwaEco panel = panelZWykresem();
        // An earlier state is planted, with 7 and 9 as limits the function wouldn't compute for
        // two refuellings, so "left as it was" can be told from "set again".
        panel.Wykres.StalaOsX = c.bylaStala;
        panel.Wykres.OsXOd = 7;
        panel.Wykres.OsXDo = 9;
        RysujWykresZuzycia(panel, *r, ustawienia(false, false, c.norma));
        EXPECT_EQ(panel.Wykres.StalaOsX, c.stala);
        // The limits are compared only for a fixed axis; with an automatic one the test checks
        // just the flag.
        if (c.stala) {
            EXPECT_EQ(panel.Wykres.OsXOd, c.od);
            EXPECT_EQ(panel.Wykres.OsXDo, c.do_);
        }
        // The steps are drawn whatever happens to the bottom axis, two points for each refuelling.
        EXPECT_EQ(panel.Wykres.Serie[0].size(), 4u);
    }
}

namespace {

// The report's data with parameter 1's section made as the first run makes it, and a vehicle.
struct StronaPaliwa
{
    // Owns the rows; the tests pass raw pointers into Wiersze to PokazPojazd, so those are valid
    // only while this object lives.
    TRaportEcoDriving3Dane d;

    StronaPaliwa()
    {
        // The first row has full data and three refuellings. The second has only 40 percent of its
        // data and serves as the row with too little.
        d.Wiersze.push_back(pojazd(trzyTankowania()));
        d.Wiersze.push_back(pojazd({}));
        d.Wiersze.back()->Nazwa = QStringLiteral("Bus 7");
        d.Wiersze.back()->ProcentDanych = 40;
        for (const auto &w : d.Wiersze)
            w->Parametr(1).Wartosc = 95;
        // Supplies the same norm of 30.0 L/100km for whichever vehicle is asked about, so the
        // bottom axis takes its fixed form for the first row.
        d.KontekstTabel = [] {
            TKontekstTabelEco k;
            k.Norma = [](std::int32_t) -> std::uint16_t { return 300; };
            return k;
        };
        d.UtworzObrazNaglowka();
        // Makes the section whose position the panel is placed by; the last test clears it again
        // to get a report without one.
        d.WypelnijSekcjeParametru(1);
    }
};

// Compares pixel by pixel and stops at the first that isn't white. An image with no pixels counts
// as white, so a test should also check that the panel exists.
bool bialy(const QImage &im)
{
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (im.pixelColor(x, y) != QColor(Qt::white))
                return false;
    return true;
}

} // namespace

TEST(PanelPaliwaEco, MadeOnFirstUseInParameter1sSection)
{
    StronaPaliwa f;
    TRekWybPojazd *r = f.d.Wiersze[0].get();
    f.d.PokazPojazd(r);
    // A reference and not a copy, so the checks after each later PokazPojazd see the panel's
    // current state.
    const TPanelPaliwaEco &p = f.d.PanelPaliwa;
    ASSERT_TRUE(p.Utworzony);
    EXPECT_EQ(p.Gora, f.d.PozycjaPaliwa);
    // The panel starts 280 pixels below the top of parameter 1's section.
    EXPECT_EQ(p.Gora, f.d.Sekcje[0]->Gora + 280);
    EXPECT_EQ(p.Obraz.size(), QSize(650, 450));
    // The chart is placed to the right of the 650 pixel picture, at x 700, level with it and
    // equally high.
    EXPECT_EQ(p.PolozenieWykresu(), QRect(700, p.Gora, 700, 450));
    EXPECT_TRUE(p.MaWykres);
    EXPECT_TRUE(p.WykresWidoczny);
    EXPECT_EQ(p.Wykres.Rodzaje, std::vector<TRodzajSeriiEco>{TRodzajSeriiEco::Powierzchnia});
    EXPECT_EQ(p.Wykres.Serie[0].size(), 6u);
    EXPECT_FALSE(bialy(p.Obraz));
    // the panel is what RysujPanelPaliwa paints
    QImage oczekiwany(650, 450, QImage::Format_RGB32);
    {
        // Painting also rewrites the panel's chart, so it works on a copy and leaves the report's
        // own panel as it was.
        TPanelPaliwaEco kopia = p;
        // The new image starts with undefined pixels, so the comparison below can only hold if the
        // painting covers the whole picture.
        QPainter malarz(&oczekiwany);
        RysujPanelPaliwa(malarz, kopia, *r, UstawieniaPaliwa(f.d));
    }
    EXPECT_EQ(p.Obraz, oczekiwany);

    // a row with too little data: the picture white, the chart emptied, the panel stays
    f.d.PokazPojazd(f.d.Wiersze[1].get());
    // Once made, the panel isn't taken away for a row it can't describe; only its contents are
    // cleared.
    EXPECT_TRUE(p.Utworzony);
    EXPECT_TRUE(bialy(p.Obraz));
    EXPECT_TRUE(p.Wykres.Serie[0].empty());

    // the last run's invoices option in vehicle mode: texts with the levels, the chart hidden
    f.d.PaliwoFakTank = true;
    f.d.PokazPojazd(r);
    EXPECT_FALSE(p.WykresWidoczny);
    f.d.PaliwoFakTank = false;
    f.d.PokazPojazd(r);
    EXPECT_TRUE(p.WykresWidoczny);
}

TEST(PanelPaliwaEco, NothingWithoutParameter1)
{
    // parameter 1 not analysed, or analysed but its section not made yet (no run since)
    for (const bool sekcja : {true, false}) {
        SCOPED_TRACE(sekcja);
        StronaPaliwa f;
        // The list counts from 0, so element 0 stands for parameter 1. Here the section exists but
        // the parameter is off; in the other branch the parameter is on and the sections are gone.
        if (sekcja)
            f.d.WybraneParametry[0] = false;
        else
            f.d.Sekcje.clear();
        f.d.PokazPojazd(f.d.Wiersze[0].get());
        EXPECT_FALSE(f.d.PanelPaliwa.Utworzony);
        EXPECT_FALSE(f.d.PanelPaliwa.MaWykres);
        // Nothing may be made halfway: no panel, no chart and no picture allocated.
        EXPECT_TRUE(f.d.PanelPaliwa.Obraz.isNull());
    }
}
