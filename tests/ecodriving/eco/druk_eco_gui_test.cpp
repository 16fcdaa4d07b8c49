// The eco-driving report's document pictures and page layout: the page breaks of the analysis
// document, the comparison bars in their open cases, and the header picture of a vehicle row and
// of a driver row with the names cache's texts.
#include "core/Oglowny.h"
#include "ecodriving/eco/DrukEco.h"
#include "ecodriving/eco/PodsumowanieEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "events/CacheDanychB.h"
#include "reporting/output/PdfSurface.h"
#include "server/ZrodloPojazdow.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/TabeleWspolne.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace DrukEco;
using velmo::test::DrawOp;
using velmo::test::RecordingPaintDevice;

namespace {

// --- page breaks ---------------------------------------------------------------------------------

struct PrzypadekStron
{
    const char *opis;
    // Page height in points, the unit of the PDF page size. The section positions below are in
    // 1/96 inch, so 987 here corresponds to 1316 drawing units.
    int wysokoscStrony;
    std::vector<TSekcjaDoDruku> sekcje;
    // Height of the route block in drawing units; 0 means that there is no block, though a
    // position is still expected for it in trasy.
    int blokTras;
    // Pages count from 1, and y restarts near the top of each new page.
    std::vector<std::pair<int, int>> miejsca; // page, y of each section
    std::pair<int, int> trasy;
    int stron;
};

// On the first page the sections start at y = 340, below the header picture; on later ones at y =
// 30. An ordinary section moves the next one down by its picture height plus 80, and a block that
// would reach the footer area goes to the top of the next page.
TEST(DrukEcoStrony, SectionsAndTheRouteBlockBreakPagesWhereTheyNoLongerFit)
{
    // Picture height, whether it is the fuel section, and the height of the panel below the
    // picture, which is 0 for ordinary sections.
    const TSekcjaDoDruku s280{280, false, 0}, s260{260, false, 0};
    const TSekcjaDoDruku paliwo{260, true, 270};
    // First case traced: 340 + 360 = 700, then 1060, where a 280-high picture and its separator
    // would end at 1378, past the limit of 1256, so the third section opens page 2. After 30, 390
    // and 750 the same happens at 1110, and the sixth opens page 3. The route block follows it at
    // 30 + 360 = 390.
    const PrzypadekStron przypadki[] = {
            {"six 280-pixel sections on a 987-high page",
             987,
             {s280, s280, s280, s280, s280, s280},
             470,
             {{1, 340}, {1, 700}, {2, 30}, {2, 390}, {2, 750}, {3, 30}},
             {3, 390},
             3},
            {"the fuel section first: its panel below the picture moves the next one down",
             987,
             {paliwo, s260, s260},
             470,
             {{1, 340}, {1, 900}, {2, 30}},
             {2, 370},
             2},
            {"the fuel section without a panel", 987, {{260, true, 0}, s260}, 0,
             {{1, 340}, {1, 630}}, {1, 970}, 1},
            {"the route block alone on the next page", 987, {s260, s260}, 470,
             {{1, 340}, {1, 680}}, {2, 30}, 2},
            {"no sections: the route block under the header", 987, {}, 470, {}, {1, 340}, 1},
            {"no route block: what is left of the page is enough", 987, {s260, s260}, 0,
             {{1, 340}, {1, 680}}, {1, 1020}, 1},
    };
    for (const PrzypadekStron &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const TUkladSzczegolow u = UlozSzczegoly(p.wysokoscStrony, p.sekcje, p.blokTras);
        // The loop below indexes both lists together, so a different count has to stop the test
        // here.
        ASSERT_EQ(u.Sekcje.size(), p.miejsca.size());
        for (std::size_t i = 0; i < p.miejsca.size(); ++i) {
            EXPECT_EQ(u.Sekcje[i].Strona, p.miejsca[i].first) << i;
            EXPECT_EQ(u.Sekcje[i].Y, p.miejsca[i].second) << i;
        }
        // The block's position is checked in the cases without a block too: it is then simply the
        // place after the last section, such as 680 + 340 = 1020.
        EXPECT_EQ(u.BlokTras.Strona, p.trasy.first);
        EXPECT_EQ(u.BlokTras.Y, p.trasy.second);
        EXPECT_EQ(u.Stron, p.stron);
        // the page's height is in points, the drawing in units of 1/96 inch: whatever the walk
        // keeps on a page ends above its footer (the section's picture at y + 30, its separator
        // 35 below the picture)
        const int dol = velmo::PdfSurface::units(p.wysokoscStrony) - 60;
        // The fuel section is left out because what follows its picture depends on its panel, so
        // this formula for the bottom edge does not describe it.
        for (std::size_t i = 0; i < p.sekcje.size(); ++i)
            if (!p.sekcje[i].Paliwo) {
                EXPECT_LT(u.Sekcje[i].Y + p.sekcje[i].WysokoscObrazu + 38, dol) << i;
            }
    }
}

TEST(DrukEcoStrony, TheFuelPanelStandsBelowThePictureOfItsSection)
{
    // With a route block height of 0 nothing can be pushed to another page, so BlokTras.Y shows
    // directly where the fuel section ends.
    const TUkladSzczegolow u = UlozSzczegoly(987, {{260, true, 270}}, 0);
    ASSERT_EQ(u.Sekcje.size(), 1u);
    // The panel starts 70 above the line y + picture height: 340 + 260 - 70 = 530.
    EXPECT_EQ(u.Sekcje[0].YPaliwa, 340 + 260 - 70);
    // the panel (270) and 100 more
    EXPECT_EQ(u.BlokTras.Y, 530 + 270 + 100);
}

// --- comparison bars -----------------------------------------------------------------------------

struct Slupek
{
    int x, szerokosc, wysokosc;
    QColor kolor;
    // Has a default so that the tables of expected bars can leave it out; only bars read back from
    // the recording fill it.
    int y = 0;
};

// The filled bars drawn, left to right, on a picture 800 x 300 with 120 pixels for the bars.
struct NarysowaneSlupki
{
    // Declared before slupki and kept as a member, because the tests also look up texts in it and
    // hold pointers to its recorded operations.
    RecordingPaintDevice d{QSize(800, 300)};
    std::vector<Slupek> slupki;

    // Draws once and then collects the bars. The inner block ends the painter before the recording
    // is read.
    explicit NarysowaneSlupki(const TDaneSlupkow &s)
    {
        {
            QPainter p(&d);
            RysujSlupkiPorownania(p, QSize(800, 300), 1, 120, s);
        }
        // Rectangles without a fill colour are skipped. The bars stay in the order in which they
        // were drawn, and the tests index them by it, so a changed drawing order would fail them
        // even if the picture looked the same.
        for (const DrawOp &op : d.of(DrawOp::Rect))
            if (op.fill.isValid())
                slupki.push_back({int(op.rect.x()), int(op.rect.width()), int(op.rect.height()),
                                  op.fill, int(op.rect.y())});
    }
    bool ma(const QString &t) const { return d.findText(t) != nullptr; }
};

// Green marks the best rows on the left, red the worst ones on the right, and the third colour the
// wide bar of the shown row between them.
const QColor kZielony = PodsumowanieEco::kZielony, kCzerwony = PodsumowanieEco::kCzerwony,
             kWiersz = PodsumowanieEco::kKolumnaGrupy;

// The data is the list of totals from best to worst, then the shown row's place and its total. A
// bar's height runs linearly from 66 for the smallest total to 110 for the largest: for 8 between
// 5 and 9 it is 66 + 44 * 3/4 = 99.
TEST(DrukEcoSlupki, BarsOfFiveRankedRowsStandBetweenTheSmallestAndTheFullHeight)
{
    // w = 800 div 21 = 38; full height 110, smallest 66
    const NarysowaneSlupki n({{9, 8, 7, 6, 5}, 2, 8});
    ASSERT_EQ(n.slupki.size(), 7u);
    // The 21 columns of 38 pixels split into 3 for the best, 15 for the shown row and 3 for the
    // worst. Each bar is one pixel narrower than its columns, which leaves the gap: 15 * 38 - 1 =
    // 569. With five rows the third one, total 7, is drawn twice, once green and once red, both 88
    // high.
    const Slupek oczekiwane[] = {{1, 37, 110, kZielony},  {39, 37, 99, kZielony},
                                 {77, 37, 88, kZielony},  {115, 569, 99, kWiersz},
                                 {685, 37, 88, kCzerwony}, {723, 37, 77, kCzerwony},
                                 {761, 37, 66, kCzerwony}};
    for (std::size_t i = 0; i < std::size(oczekiwane); ++i) {
        EXPECT_EQ(n.slupki[i].x, oczekiwane[i].x) << i;
        EXPECT_EQ(n.slupki[i].szerokosc, oczekiwane[i].szerokosc) << i;
        EXPECT_EQ(n.slupki[i].wysokosc, oczekiwane[i].wysokosc) << i;
        EXPECT_EQ(n.slupki[i].kolor, oczekiwane[i].kolor) << i;
        // standing on the picture's bottom edge
        EXPECT_EQ(n.slupki[i].y + n.slupki[i].wysokosc, 299) << i;
    }
    // The shown row's total and the group's mean have two decimals, the small bars' totals one.
    // The mean is (9 + 8 + 7 + 6 + 5) / 5 = 7.00.
    for (const char *t : {"Miejsce: 2/5", "Ocena: 8.00", "(Średnia grupy: 7.00)", "9.0", "5.0"})
        EXPECT_TRUE(n.ma(QString::fromUtf8(t))) << t << ": " << n.d.texts().join(" | ").toStdString();
    // the place numbers: 1 2 3 of the best, 3 4 5 of the worst
    QStringList miejsca;
    // A text of one character can only be a place number here, as a total such as "9.0" has three.
    // This holds while the group has fewer than ten rows.
    for (const QString &t : n.d.texts())
        if (t.size() == 1)
            miejsca << t;
    EXPECT_EQ(miejsca.join(u' '), QStringLiteral("1 2 3 3 4 5"));
}

struct PrzypadekSlupkow
{
    const char *opis;
    TDaneSlupkow dane;
    // The x values show which slots stay empty: the best fill theirs from the left edge, the worst
    // from the right edge.
    std::vector<std::pair<int, int>> slupki; // x, height of each filled bar, left to right
    QString miejsce;
    QString ocena;
};

// These are the cases where the height scale or the slots run out: fewer than three rows per side,
// no spread between the totals, and a shown row outside the ranking, given as place 0 and total
// -1.
TEST(DrukEcoSlupki, FewRowsEqualTotalsAndAnUnrankedRowAreDrawnAsDecided)
{
    // Heights are rounded to the nearest pixel: with totals from 9 to 6, 8 gives 66 + 44 * 2/3 =
    // 95.3, drawn as 95, and 7 gives 80.7, drawn as 81. When the largest and smallest totals are
    // equal there is no range to divide by, and the bars take the full 110.
    const PrzypadekSlupkow przypadki[] = {
            {"two ranked rows: the bars that exist, the worst ones kept at the right",
             {{8, 6}, 1, 8},
             {{1, 110}, {39, 66}, {115, 110}, {723, 110}, {761, 66}},
             QStringLiteral("Miejsce: 1/2"),
             QStringLiteral("Ocena: 8.00")},
            {"one ranked row: one bar on each side, all at full height",
             {{7.5}, 1, 7.5},
             {{1, 110}, {115, 110}, {761, 110}},
             QStringLiteral("Miejsce: 1/1"),
             QStringLiteral("Ocena: 7.50")},
            {"all totals equal: every bar at full height",
             {{7, 7, 7, 7}, 3, 7},
             {{1, 110}, {39, 110}, {77, 110}, {115, 110}, {685, 110}, {723, 110}, {761, 110}},
             QStringLiteral("Miejsce: 3/4"),
             QStringLiteral("Ocena: 7.00")},
            {"a row that is not ranked: place 0 and the smallest bar",
             {{9, 8, 7, 6}, 0, -1},
             {{1, 110}, {39, 95}, {77, 81}, {115, 66}, {685, 95}, {723, 81}, {761, 66}},
             QStringLiteral("Miejsce: 0/4"),
             QStringLiteral("Ocena: -")},
            {"nothing ranked: the shown row's bar alone",
             {{}, 0, -1},
             {{115, 110}},
             QStringLiteral("Miejsce: 0/0"),
             QStringLiteral("Ocena: -")},
    };
    for (const PrzypadekSlupkow &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const NarysowaneSlupki n(p.dane);
        // Missing bars must be absent, not drawn with zero height, so the count is compared before
        // the positions.
        ASSERT_EQ(n.slupki.size(), p.slupki.size());
        for (std::size_t i = 0; i < p.slupki.size(); ++i) {
            EXPECT_EQ(n.slupki[i].x, p.slupki[i].first) << i;
            EXPECT_EQ(n.slupki[i].wysokosc, p.slupki[i].second) << i;
        }
        EXPECT_TRUE(n.ma(p.miejsce)) << n.d.texts().join(" | ").toStdString();
        EXPECT_TRUE(n.ma(p.ocena)) << n.d.texts().join(" | ").toStdString();
    }
}

// The last of five rows has the lowest bar, 66 pixels, which leaves the least room for the texts.
// Their x positions are fixed offsets from the bar's left edge; the centring is vertical.
TEST(DrukEcoSlupki, TheShownRowsTextsAreCentredInItsBar)
{
    const NarysowaneSlupki n({{9, 8, 7, 6, 5}, 5, 5});
    ASSERT_EQ(n.slupki.size(), 7u);
    // The wide bar comes fourth, after the three best; the colour check guards this index.
    const Slupek &wiersz = n.slupki[3];
    ASSERT_EQ(wiersz.kolor, kWiersz);
    // Top edge of the bar, counted up from the bottom line at 299: 299 - 66 = 233.
    const int gora = 300 - 1 - wiersz.wysokosc;
    const DrawOp *miejsce = n.d.findText(QStringLiteral("Miejsce: 5/5"));
    const DrawOp *ocena = n.d.findText(QStringLiteral("Ocena: 5.00"));
    const DrawOp *srednia = n.d.findText(QString::fromUtf8("(Średnia grupy: 7.00)"));
    // The three pointers are dereferenced below, so a missing text must end the test here.
    ASSERT_TRUE(miejsce && ocena && srednia);
    EXPECT_EQ(miejsce->x(), wiersz.x + 20);
    EXPECT_EQ(ocena->x(), wiersz.x + 350);
    EXPECT_EQ(srednia->x(), wiersz.x + 310);
    EXPECT_NEAR(srednia->top - ocena->top, 26, 0.01);
    // the big text and the pair each leave as much of the bar above as below
    const double hMiejsca = QFontMetrics(miejsce->font, &n.d).height();
    EXPECT_NEAR(miejsce->top - gora, gora + wiersz.wysokosc - (miejsce->top + hMiejsca), 1.5);
    EXPECT_EQ(miejsce->pen, QColor(Qt::black));
}

// --- header picture ------------------------------------------------------------------------------

class DrukEcoNaglowek : public ::testing::Test
{
protected:
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    // The report data below holds only a raw pointer to this cache, so the cache has to live as
    // long as headers are being built.
    std::unique_ptr<TOCacheDanychB> cache;
    TRaportEcoDriving3Dane d;

    void SetUp() override
    {
        velmo::TDanePojazdu v;
        // The rows in the tests refer to this vehicle by Id 31; the registration and make in the
        // header can only come from here.
        v.Id = 31;
        v.SN = 3031;
        v.Nazwa = QStringLiteral("Scania R450");
        v.Marka = QStringLiteral("Scania");
        v.Rejestracja = QStringLiteral("PO 4521K");
        auto zrodlo = std::make_shared<velmo::ListaPojazdowZrodlo>();
        zrodlo->m_pojazdy = {v};
        velmo::ustawZrodloPojazdow(zrodlo);
        glowny::TabelaKierowcow = std::make_shared<TOBXML_Kierowcy>();
        auto k = glowny::TabelaKierowcow->NowyRekord();
        k->I_ID = 7;
        k->XID = 7;
        // The driver row in the test sets no driver id, so this text must equal the row's name for
        // the extra texts to be found.
        k->S_NZ = QString::fromUtf8("Kowalski Jan");
        k->S_OP[0] = QStringLiteral("Oddział Poznań");
        k->S_OP[1] = QStringLiteral("Kat. C+E");
        glowny::TabelaKierowcow->Dodaj(std::move(k));
        // Created once the vehicle source and the driver table are in place, and released first in
        // TearDown, while both still exist.
        cache = std::make_unique<TOCacheDanychB>();
        d.CacheDanych = cache.get();
        // Dates are day numbers counted from 1899-12-30: 46023 is 2026-01-01 and 46053 is
        // 2026-01-31.
        d.Od = 46023;
        d.Do = 46053;
    }
    void TearDown() override
    {
        cache.reset();
        glowny::TabelaKierowcow.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }
    // The returned reference stays valid when more rows are added, because the vector holds
    // pointers and the row itself does not move.
    TRekWybPojazd &wiersz(const QString &nazwa, std::int32_t id, std::int32_t metry)
    {
        auto r = std::make_unique<TRekWybPojazd>();
        r->Nazwa = nazwa;
        r->IdPojazdu = id;
        r->Podsumowanie.UstawDystans(metry);
        d.Wiersze.push_back(std::move(r));
        return *d.Wiersze.back();
    }
    std::unique_ptr<RecordingPaintDevice> narysuj(const QString &nazwa)
    {
        auto rd = std::make_unique<RecordingPaintDevice>(QSize(800, 300));
        QPainter p(rd.get());
        // The row is looked up by its name, as the caller gives it. The bars get no shown row,
        // since these tests look only at the header's texts.
        RysujNaglowekSzczegolow(p, DaneNaglowka(d, nazwa), DaneSlupkow(d, nullptr));
        return rd;
    }
};

struct PoleNaglowka
{
    int x, y;
    // Captions are bold and their values plain, which catches a value drawn with the caption's
    // font.
    bool pogrubiona;
    QString tekst;
};

// A text that is missing ends only this helper, not the test that called it, so the remaining
// fields of the list go unchecked.
void sprawdzPola(const RecordingPaintDevice &rd, const std::vector<PoleNaglowka> &pola)
{
    for (const PoleNaglowka &p : pola) {
        const DrawOp *op = rd.findText(p.tekst);
        ASSERT_NE(op, nullptr) << p.tekst.toStdString() << " in "
                               << rd.texts().join(" | ").toStdString();
        EXPECT_EQ(op->x(), p.x) << p.tekst.toStdString();
        EXPECT_NEAR(op->top, p.y, 0.01) << p.tekst.toStdString();
        EXPECT_EQ(op->font.bold(), p.pogrubiona) << p.tekst.toStdString();
    }
}

TEST_F(DrukEcoNaglowek, AVehicleRowShowsItsRegistrationMakeAndDistance)
{
    // 12 999 metres must appear as 12km: the distance is cut to whole kilometres, not rounded.
    wiersz(QStringLiteral("Scania R450"), 31, 12'999);
    const auto rd = narysuj(QStringLiteral("Scania R450"));
    // Two lines, at 100 and 140, with captions at x = 1 and 400 and values at 100 and 600. The
    // make "Scania" is also the beginning of the name "Scania R450"; the different y tells the two
    // apart.
    sprawdzPola(*rd, {{1, 100, true, QStringLiteral("Pojazd:")},
                      {100, 100, false, QStringLiteral("Scania R450")},
                      {400, 100, true, QStringLiteral("Nr rejestracyjny:")},
                      {600, 100, false, QStringLiteral("PO 4521K")},
                      {1, 140, true, QStringLiteral("Marka:")},
                      {100, 140, false, QStringLiteral("Scania")},
                      {400, 140, true, QStringLiteral("Przebieg:")},
                      {600, 140, false, QStringLiteral("12km")}});
    const DrawOp *tytul = rd->findText(QStringLiteral("Ecodriving"));
    ASSERT_NE(tytul, nullptr);
    EXPECT_EQ(tytul->pen, QColor(49, 117, 201));
    EXPECT_NE(rd->findText(QStringLiteral("Od: 2026-01-01 Do: 2026-01-31")), nullptr)
            << rd->texts().join(" | ").toStdString();
}

TEST_F(DrukEcoNaglowek, ADriverRowShowsHisExtraTextsAndHisVehiclesDistancesTogether)
{
    d.TrybKierowcow = true;
    // The driver's own row has no vehicle and a distance of 0, so the kilometres shown must come
    // from the vehicles attached to it.
    TRekWybPojazd &k = wiersz(QStringLiteral("Kowalski Jan"), -1, 0);
    k.Kierowca = true;
    // 12.6 km and 7.8 km: 20 whole kilometres together (each alone would give 12 + 7)
    for (std::int32_t metry : {12'600, 7'800}) {
        auto v = std::make_unique<TRekWybPojazd>();
        v->IdPojazdu = 31;
        v->Podsumowanie.UstawDystans(metry);
        k.PojazdyKierowcy.push_back(std::move(v));
    }
    const auto rd = narysuj(QStringLiteral("Kowalski Jan"));
    // Opis1 and Opis2 take the driver's texts 0 and 1, in the places that a vehicle row uses for
    // its registration and make.
    sprawdzPola(*rd, {{1, 100, true, QStringLiteral("Kierowca:")},
                      {400, 100, true, QStringLiteral("Opis1:")},
                      {600, 100, false, QStringLiteral("Oddział Poznań")},
                      {1, 140, true, QStringLiteral("Opis2:")},
                      {100, 140, false, QStringLiteral("Kat. C+E")},
                      {400, 140, true, QStringLiteral("Dystans:")},
                      {600, 140, false, QStringLiteral("20km")}});
    EXPECT_EQ(rd->findText(QStringLiteral("Pojazd:")), nullptr);
}

TEST_F(DrukEcoNaglowek, ANameWithoutARowLeavesTheVehicleTextsEmpty)
{
    // The existing row has a registration and 5 km, so either of them in the picture would mean
    // that a wrong row was used for the unknown name.
    wiersz(QStringLiteral("Scania R450"), 31, 5000);
    const auto rd = narysuj(QStringLiteral("Inny"));
    EXPECT_EQ(rd->findText(QStringLiteral("PO 4521K")), nullptr);
    EXPECT_NE(rd->findText(QStringLiteral("0km")), nullptr);
}

} // namespace
