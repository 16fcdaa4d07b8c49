// The summary panel painted on the recording paint device (title and trend, heading, bands,
// points in their colours, the total line) and the window's navigation: the best and worst three,
// the list and the score chart showing a row in the panel, the page changes carrying the row from
// page to page, the ranking grid's focus and double click, nothing while busy. A gui test: the
// texts need the fonts of a gui application.
#include "core/Oglowny.h"
#include "ecodriving/eco/ObrazyEco.h"
#include "ecodriving/eco/OcenaEco.h"
#include "ecodriving/eco/PanelPodsumowaniaEco.h"
#include "ecodriving/eco/ZrodloRankinguEco.h"
#include "ecodriving/ui/eco/RaportEcoDriving3.h"
#include "ecodriving/ui/eco/WykresEco.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace PanelPodsumowaniaEco;
using velmo::test::DrawOp;
using velmo::test::RecordingPaintDevice;

namespace {

// The texts on the baseline of the texts whose line starts at that top, left to right.
std::vector<DrawOp> tekstyLinii(const RecordingPaintDevice &d, int y)
{
    // The lookup takes two passes because texts of different point sizes on one line have
    // different tops but share a baseline. The first pass finds the baseline of a text starting
    // within a pixel of y, and the second collects the texts on it. If nothing starts at y, linia
    // stays -1 and the result is normally empty, which the callers' size checks catch.
    std::vector<DrawOp> w;
    double linia = -1;
    for (const DrawOp &op : d.of(DrawOp::Text))
        if (std::abs(op.top - y) < 1)
            linia = op.baseline.y();
    for (const DrawOp &op : d.of(DrawOp::Text))
        if (std::abs(op.baseline.y() - linia) < 0.5)
            w.push_back(op);
    // The panel may paint its columns in any order. After sorting by x, index 0 is the name, 1 the
    // row's figure and 2 the group's.
    std::sort(w.begin(), w.end(), [](const DrawOp &a, const DrawOp &b) { return a.x() < b.x(); });
    return w;
}

// Builds a row for the panel. Element 0 of pkt belongs to parameter 1, and a negative number of
// points means the parameter has no value. A previous score of -1000 or 0 means there is none.
std::unique_ptr<TRekWybPojazd> wierszPanelu(const QString &nazwa, double ocena, double poprzednia,
                                            const std::array<int, TRekWybPojazd::kParametry> &pkt)
{
    auto r = std::make_unique<TRekWybPojazd>();
    r->Nazwa = nazwa;
    r->Ocena = ocena;
    r->PoprzedniaOcena = poprzednia;
    r->ProcentDanych = 100;
    for (int k = 1; k <= TRekWybPojazd::kParametry; ++k) {
        const int p = pkt[std::size_t(k - 1)];
        r->Parametr(k).Punkty = p;
        // Points and value have to agree on absence: -1 point goes with kBrak, while 8 points give
        // the value 80.
        r->Parametr(k).Wartosc = p < 0 ? TParametrEco::kBrak : 10.0 * p;
    }
    return r;
}

} // namespace

TEST(PanelPodsumowaniaEco, PaintedLinesAtTheirPlacesInTheirColours)
{
    ListaWierszyEco w;
    w.push_back(
            wierszPanelu(QStringLiteral("Scania R450"), 6.5, 6.0, {8, 2, -1, 5, 5, 5, 5, 5, 5, 5}));
    w.push_back(wierszPanelu(QStringLiteral("Bus 7"), 4.0, -1000, {4, 6, -1, 5, 5, 5, 5, 5, 5, 5}));
    // The group's total is handed in: 5.25 is the mean of 6.5 and 4.0. The group's points for each
    // parameter are worked out from the rows in w, so both rows must be in the list before this
    // call.
    const TZawartoscPanelu z = Zawartosc(*w[0], w, 5.25);
    RecordingPaintDevice d(QSize(kSzerokosc, kWysokosc));
    RysujPanel(d, *w[0], z);

    // the title centred at the top, the trend mark 5 pixels after it
    const std::vector<DrawOp> tytul = tekstyLinii(d, 0);
    ASSERT_EQ(tytul.size(), 1u);
    EXPECT_EQ(tytul[0].text, "Scania R450");
    EXPECT_EQ(tytul[0].font.pointSize(), 22);
    // The width is measured with the recorded font and against the same device, so the metrics
    // match those the panel was painted with. The checks on x allow one pixel for rounding when
    // centring.
    const int szer = QFontMetrics(tytul[0].font, &d).horizontalAdvance(tytul[0].text);
    EXPECT_NEAR(tytul[0].x(), (kSzerokosc - szer) / 2, 1);
    const std::vector<DrawOp> obrazy = d.of(DrawOp::Image);
    ASSERT_EQ(obrazy.size(), 1u);
    // The mark has no fixed place. Its x is the title's left edge plus the title's width plus 5,
    // so a longer name pushes it to the right.
    EXPECT_NEAR(obrazy[0].rect.x(), (kSzerokosc - szer) / 2 + szer + 5, 1);
    EXPECT_EQ(obrazy[0].rect.y(), 9);
    EXPECT_EQ(obrazy[0].imageSize, QSize(16, 16));

    const std::vector<DrawOp> naglowek = tekstyLinii(d, 40);
    ASSERT_EQ(naglowek.size(), 3u);
    const std::pair<const char *, int> slowa[]
            = {{"Szczegóły oceny", 1}, {"Kierowca", 420}, {"Śr. grupy", 560}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(naglowek[i].text, QString::fromUtf8(slowa[i].first));
        EXPECT_EQ(naglowek[i].x(), slowa[i].second);
        EXPECT_TRUE(naglowek[i].font.bold());
        EXPECT_EQ(naglowek[i].font.pointSize(), 20);
    }

    // the ten bands, odd and even, and no band under the total line
    std::vector<QRectF> pasy;
    // Bands are recognised by their two fill colours, and other boxes are skipped. The size after
    // the push is the band's number counting from 1, so the first must have the odd colour and the
    // second the even one.
    for (const DrawOp &op : d.of(DrawOp::Rect))
        if (op.fill == kPasNieparzysty || op.fill == kPasParzysty) {
            pasy.push_back(op.rect);
            EXPECT_EQ(op.fill, (pasy.size() % 2 == 1) ? kPasNieparzysty : kPasParzysty);
        }
    ASSERT_EQ(pasy.size(), 10u);
    // Bands are 26 high in steps of 28, which leaves a gap of 2 pixels. The tenth starts at 80 +
    // 28 * 9 = 332, the top of the last parameter's line. The exact count of ten above is what
    // shows that the total line at 370 has no band.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(pasy[std::size_t(n - 1)], QRectF(1, 80 + 28 * (n - 1), 699, 26)) << n;

    // One expected line of the panel: its top, the name, the row's and the group's figures as
    // text, and the colour of the row's figure.
    struct Linia
    {
        int y;
        const char *nazwa, *wiersza, *grupy;
        QColor kolor;
        int rozmiar; // the name's; 0: 14 or smaller, as the face's widths need
    };
    // The group's figures are means over the two rows: parameter 1 gives (8 + 4) / 2 = 6.00 and
    // parameter 2 gives (2 + 6) / 2 = 4.00. Parameter 3 has no value in either row, so the row
    // shows a dash and the group 0.00. 5.00 against 5.00 takes the colour for below, since only a
    // higher figure counts as above.
    const Linia linie[] = {
            {80, "Średnie zużycie względem normy", "8.00", "6.00", kPowyzej, 14},
            {108, "Wykorzystanie hamulca głównego w hamowaniu", "2.00", "4.00", kPonizej, 0},
            {136, "Płynność jazdy", "-", "0.00", kPonizej, 14},
            {164, "Procent jazdy z gazem > 80%", "5.00", "5.00", kPonizej, 14},
            {220, "Prędkość maksymalna względem prędkości granicznej", "5.00", "5.00", kPonizej, 0},
            {332, "Procent jazdy z wykorzystaniem tempomatu", "5.00", "5.00", kPonizej, 0},
            {370, "Ocena", "6.50", "5.25", kPowyzej, 14},
    };
    for (const Linia &l : linie) {
        SCOPED_TRACE(l.y);
        const std::vector<DrawOp> t = tekstyLinii(d, l.y);
        ASSERT_EQ(t.size(), 3u);
        EXPECT_EQ(t[0].text, QString::fromUtf8(l.nazwa));
        EXPECT_EQ(t[0].x(), 1);
        EXPECT_EQ(t[0].pen, QColor(Qt::black));
        EXPECT_TRUE(t[0].font.bold());
        // Long names may be set in a smaller face to fit their column, and how much smaller
        // depends on the installed font. For those only the range of 8 to 14 points is checked.
        // The figures beside them stay at 14.
        if (l.rozmiar > 0) {
            EXPECT_EQ(t[0].font.pointSize(), l.rozmiar);
        } else {
            EXPECT_LE(t[0].font.pointSize(), 14);
            EXPECT_GE(t[0].font.pointSize(), 8);
        }
        EXPECT_EQ(t[1].font.pointSize(), 14);
        // The points start at x 450, so a name ending before 445 leaves at least 5 pixels free.
        // This is the condition the smaller face has to meet.
        EXPECT_LT(t[0].x() + QFontMetrics(t[0].font, &d).horizontalAdvance(t[0].text), 445)
                << "the name ends before the row's points";
        EXPECT_EQ(t[1].text, QString::fromLatin1(l.wiersza));
        EXPECT_EQ(t[1].x(), 450);
        EXPECT_EQ(t[1].pen, l.kolor);
        EXPECT_EQ(t[2].text, QString::fromLatin1(l.grupy));
        EXPECT_EQ(t[2].x(), 600);
        EXPECT_EQ(t[2].pen, kGrupa);
    }

    // without a previous score no trend mark
    RecordingPaintDevice d2(QSize(kSzerokosc, kWysokosc));
    RysujPanel(d2, *w[1], Zawartosc(*w[1], w, 5.25));
    EXPECT_TRUE(d2.of(DrawOp::Image).empty());
}

TEST(PanelPodsumowaniaEco, TrendMarkChoice)
{
    // The sentinel -1000 and a previous score of 0 both mean there is nothing to compare with, so
    // no picture is returned. A row that had 3 and is now unclassified (-1) counts as worse.
    const struct
    {
        double poprzednia, ocena;
        const QImage *obraz;
    } przypadki[] = {
            {-1000, 7, nullptr},
            {0, 7, nullptr},
            {6.5, 7, &ObrazyEco::ImEcoLepszy()},
            {7, 7, &ObrazyEco::ImEcoBezZmian()},
            {7.5, 7, &ObrazyEco::ImEcoGorszy()},
            {3, -1, &ObrazyEco::ImEcoGorszy()},
    };
    // The comparison is of addresses, not pixels: ObrazTrendu must hand out the shared picture
    // itself, and nullptr when there is no mark.
    for (const auto &c : przypadki) {
        TRekWybPojazd r;
        r.PoprzedniaOcena = c.poprzednia;
        r.Ocena = c.ocena;
        EXPECT_EQ(ObrazTrendu(r), c.obraz) << c.poprzednia << " " << c.ocena;
    }
}

namespace {

// The window with six rows A..F after a scoring: A (9) to E (5) ranked, F not classified; the
// lists, the grid and the summary pictures filled as the run fills them.
class NawigacjaEco : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.Krok = [] {
        };
        // A total of -1 makes F unclassified. It is still a row with data: its first parameter
        // gets 9 - 5 = 4 points.
        const double oceny[] = {9, 8, 7, 6, 5, -1};
        for (int i = 0; i < 6; ++i) {
            auto r = wierszPanelu(QString(QChar(u'A' + i)), oceny[i], -1000,
                                  {9 - i, 5, 5, 5, 5, 5, 5, 5, 5, 5});
            r->ProcentDanych = 100 - i;
            d.Wiersze.push_back(std::move(r));
        }
        // The order matters from here on. The ranking holds plain pointers into d.Wiersze, so the
        // rows must exist first. The data's lists and pictures are then filled, and the window's
        // controls last, because they show what the data holds.
        d.UtworzObrazNaglowka();
        // F is left out. Five ranked rows are the fewest for which the best and worst three are
        // drawn, so the name pictures have lines to click.
        for (int i = 0; i < 5; ++i) // the totals given, best first
            d.ListaRankingu.push_back(d.Wiersze[std::size_t(i)].get());
        d.WierszeRankingu = OcenaEco::WypelnijRanking(d.Wiersze, false);
        d.LinieListy = OcenaEco::LinieWierszy(d.Wiersze);
        d.RysujPodsumowanie(d.ListaRankingu);
        w.WypelnijRanking();
        w.WypelnijListyWierszy();
        w.PokazPodsumowanie();
    }
    // Finds a row by its one-letter name, so that the tests can compare pointers to rows instead
    // of positions.
    TRekWybPojazd *r(char nazwa)
    {
        return PanelPodsumowaniaEco::WierszONazwie(d.Wiersze, QString(QLatin1Char(nazwa)));
    }
    QString biezacyWRankingu()
    {
        // The table's current index belongs to the sorted proxy. It is mapped back to the source
        // before its line is used as an index into the source's rows; otherwise a sorted grid
        // would give the wrong name. With no current record the name is empty.
        const QModelIndex i = w.eRanking->table()->currentIndex();
        const QModelIndex z = w.eRanking->proxy()->mapToSource(i);
        return z.isValid() ? w.ZrodloRankingu->Wiersze()[std::size_t(z.row())]->Nazwa : QString();
    }
    QString biezacyNaLiscie()
    {
        // A list without a current item gives an empty name instead of dereferencing null.
        return w.lbPojPods->currentItem() ? w.lbPojPods->currentItem()->text(0) : QString();
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    TOEV_RaportEcoDriving3 w;
    // d refers to data inside w. Members are initialised in the order of declaration, so d has to
    // stay below w.
    TRaportEcoDriving3Dane &d = w.Dane();
};

} // namespace

TEST_F(NawigacjaEco, ListAndScoreChartShowTheRowInThePanel)
{
    // Counts the list's selection signals. Showing a row also selects it in the list, and if that
    // selection were announced, the handler would show the same row a second time.
    int zaznaczenia = 0;
    QObject::connect(w.lbPojPods, &QTreeWidget::itemSelectionChanged, [&] { ++zaznaczenia; });
    w.PokazNaPodsumowaniu(r('C'));
    EXPECT_EQ(d.PojazdPodsumowania, r('C'));
    EXPECT_EQ(biezacyNaLiscie(), "C");
    EXPECT_EQ(zaznaczenia, 0) << "the panel's own selection shows nothing again";
    // QImage's comparison also takes the format into account, and the trip through a pixmap may
    // change it. Both sides are therefore brought to RGB32 first.
    EXPECT_EQ(w.ImPodsPoj->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              d.ImPodsPoj.convertToFormat(QImage::Format_RGB32));
    w.UlozPodsumowanie(); // as every showing of the window does
    EXPECT_EQ(w.ImPodsPoj->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              d.ImPodsPoj.convertToFormat(QImage::Format_RGB32))
            << "laying the page out keeps the panel";
    // The widget remembers the version of the data it last showed. Equal versions mean that the
    // chart was brought up to date after the markers moved.
    EXPECT_EQ(w.chPods->PokazanaWersja(), d.chPods.Wersja);
    ASSERT_EQ(d.chPods.Serie[3].size(), 1u);
    // The marker stands at C's place, 3, and at the height of the best total, 9, not at C's own 7.
    EXPECT_EQ(QPointF(d.chPods.Serie[3][0].X, d.chPods.Serie[3][0].Y), QPointF(3, 9));

    // the unclassified row is listed and shown, its markers at place 0
    for (int i = 0; i < w.lbPojPods->topLevelItemCount(); ++i)
        if (w.lbPojPods->topLevelItem(i)->text(0) == QStringLiteral("F"))
            w.lbPojPods->setCurrentItem(w.lbPojPods->topLevelItem(i));
    // Here the list's own change of current item drives the panel, the opposite direction to the
    // call above.
    EXPECT_EQ(d.PojazdPodsumowania, r('F'));
    EXPECT_EQ(d.chPods.Serie[2][0].X, 0);

    // a bar of the score chart: the row at that position of the ranking; others ignored
    const struct
    {
        // Bars are counted from 0, so 1 is B and 4 is E. The cases build on one another: 5 and -1
        // match no bar and must leave the E shown by the case before.
        int indeks;
        char pokazany;
    } slupki[] = {{1, 'B'}, {4, 'E'}, {5, 'E'}, {-1, 'E'}};
    for (const auto &c : slupki) {
        w.chPods->KliknijSlupek(c.indeks);
        EXPECT_EQ(d.PojazdPodsumowania, r(c.pokazany)) << c.indeks;
    }
    // The five ranked rows have positions 0 to 4. Position 5 does exist among all the rows (F), so
    // the handler has to check against the ranking and not against the full list.
    w.chPodsClickSeries(5);
    EXPECT_EQ(d.PojazdPodsumowania, r('E')) << "past the ranked rows";
    EXPECT_EQ(biezacyNaLiscie(), "E");
}

TEST_F(NawigacjaEco, BestAndWorstThreeOpenTheDetailsPage)
{
    // With five ranked rows the worst three are places 3 to 5, so C belongs to both pictures.
    ASSERT_EQ(d.Najgorsi, QStringList({"C", "D", "E"}));
    struct Case
    {
        QLabel *obraz;
        int y;
        char pokazany; // the page's row afterwards
    };
    const Case przypadki[] = {
            {w.ImPods2, 80, 'E'},
            {w.ImPods2, 119, 'E'},
            {w.ImPods2, 79, 'D'},
            {w.ImPods2, 5, 'C'},
            {w.ImPods1, 45, 'B'},
            // below the last line: only the page changes, and it shows the panel's row
            {w.ImPods2, 120, 'A'},
            {w.ImPods1, 150, 'A'},
    };
    for (const Case &c : przypadki) {
        SCOPED_TRACE(c.y);
        // Going back to page 0 may itself carry the details row into the panel, so A is shown
        // after the switch and not before. Clearing PokazanyPojazd then makes sure that the row
        // found afterwards came from this click.
        w.pg1->setCurrentIndex(0);
        w.PokazNaPodsumowaniu(r('A'));
        d.PokazanyPojazd = nullptr;
        w.LicznikOdswiezania = 0;
        QTest::mouseClick(c.obraz, Qt::LeftButton, {}, QPoint(30, c.y));
        EXPECT_EQ(w.pg1->currentIndex(), 1);
        EXPECT_EQ(d.PokazanyPojazd, r(c.pokazany));
        EXPECT_EQ(w.LicznikOdswiezania, 2);
        EXPECT_EQ(d.PoprzedniaStrona, 1);
    }
    // the group chart only switches the page
    w.pg1->setCurrentIndex(0);
    QTest::mouseClick(w.ImPodsWykr, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(w.pg1->currentIndex(), 1);
}

TEST_F(NawigacjaEco, EachPageShowsTheRowOfThePageLeft)
{
    struct Case
    {
        int z, na;
        char pokazany;
        // A pointer to member, so that one loop can check a different field of the data for each
        // target page.
        TRekWybPojazd *TRaportEcoDriving3Dane::*pole; // where it is shown
    };
    using D = TRaportEcoDriving3Dane;
    const Case przypadki[] = {
            {0, 1, 'A', &D::PokazanyPojazd},     {2, 1, 'C', &D::PokazanyPojazd},
            {1, 0, 'B', &D::PojazdPodsumowania}, {2, 0, 'C', &D::PojazdPodsumowania},
            {1, 2, 'B', &D::PojazdRankingu},     {0, 2, 'A', &D::PojazdRankingu},
    };
    for (const Case &c : przypadki) {
        SCOPED_TRACE(std::to_string(c.z) + " -> " + std::to_string(c.na));
        // Three different rows on the three pages show which page the row was taken from.
        // PoprzedniaStrona names the page left, so the change from 2 to 1 must bring C to the
        // details.
        d.PojazdPodsumowania = r('A');
        d.PokazanyPojazd = r('B');
        d.PojazdRankingu = r('C');
        d.PoprzedniaStrona = c.z;
        w.LicznikOdswiezania = 0;
        // The handler is called directly, without switching the tab, so the page left is just what
        // PoprzedniaStrona says.
        w.pg1Change(c.na);
        EXPECT_EQ(d.*c.pole, r(c.pokazany));
        EXPECT_EQ(d.PoprzedniaStrona, c.na);
        // Opening the summary or the details sets the counter to 2, and opening the ranking leaves
        // it at 0.
        EXPECT_EQ(w.LicznikOdswiezania, c.na == 2 ? 0 : 2);
        if (c.na == 2) {
            EXPECT_EQ(biezacyWRankingu(), QString(QLatin1Char(c.pokazany)));
        }
        if (c.na == 0) {
            EXPECT_EQ(biezacyNaLiscie(), QString(QLatin1Char(c.pokazany)));
        }
    }
    // a page left without a row to carry: nothing shown
    d.PokazanyPojazd = nullptr;
    // The details page is left with no row, so the panel must keep its A and not be set to null.
    d.PoprzedniaStrona = 1;
    d.PojazdPodsumowania = r('A');
    w.pg1Change(0);
    EXPECT_EQ(d.PojazdPodsumowania, r('A'));
}

TEST_F(NawigacjaEco, SummaryRankingDetailsKeepTheSameRow)
{
    // sorted by name downwards, so that the grid's lines are not the ranking's positions
    w.eRanking->table()->sortByColumn(TDXGridDataSource_RekWybPojazd::ColRanking_Nazwa,
                                      Qt::DescendingOrder);
    w.PokazNaPodsumowaniu(r('B'));
    w.pg1->setCurrentIndex(2);
    EXPECT_EQ(biezacyWRankingu(), "B");
    EXPECT_EQ(d.PojazdRankingu, r('B'));
    EXPECT_EQ(w.eRanking->table()->selectionModel()->selectedRows().size(), 1);
    w.pg1->setCurrentIndex(1);
    EXPECT_EQ(d.PokazanyPojazd, r('B'));
    w.pg1->setCurrentIndex(0);
    EXPECT_EQ(d.PojazdPodsumowania, r('B'));

    // the grid's focus moved: the details page follows the grid
    w.pg1->setCurrentIndex(2);
    QTableView *t = w.eRanking->table();
    // Only the grid's current cell changes here. PojazdRankingu must follow at once, because the
    // next page change takes its row from that field.
    t->setCurrentIndex(t->model()->index(0, 1)); // "E" first, sorted downwards
    EXPECT_EQ(d.PojazdRankingu, r('E'));
    w.pg1->setCurrentIndex(1);
    EXPECT_EQ(d.PokazanyPojazd, r('E'));
}

TEST_F(NawigacjaEco, DoubleClickOnTheRankingOpensTheDetails)
{
    w.pg1->setCurrentIndex(2);
    w.tvRankingCellDblClick();
    EXPECT_EQ(w.pg1->currentIndex(), 2) << "no selected record: nothing";
    // Focusing a row gives the double click a record to open. The counter is reset after it, so
    // the 2 checked below comes from opening the details.
    w.ZaznaczWRankingu(r('D'));
    w.LicznikOdswiezania = 0;
    w.tvRankingCellDblClick();
    EXPECT_EQ(w.pg1->currentIndex(), 1);
    EXPECT_EQ(d.PokazanyPojazd, r('D'));
    EXPECT_EQ(w.LicznikOdswiezania, 2);
    // the unclassified row is not in the grid: nothing to focus
    w.ZaznaczWRankingu(r('F'));
    // A row that cannot be found leaves the focus where it was instead of clearing it.
    EXPECT_EQ(biezacyWRankingu(), "D");
}

TEST_F(NawigacjaEco, NothingWhileBusy)
{
    // The state that must survive is set up before the busy flag, since nothing can be shown
    // afterwards.
    w.PokazNaPodsumowaniu(r('A'));
    d.PokazanyPojazd = r('A');
    // QImage copies share their pixels until one of them is written to, so later painting into
    // d.ImPodsPoj would not alter this copy. The version number also reveals a redraw that ends
    // with the same markers.
    const QImage panel = d.ImPodsPoj;
    const std::uint64_t wersja = d.chPods.Wersja;
    d.Zajety = true;
    // The tab itself still changes; it is the handler behind it that must do nothing.
    w.pg1->setCurrentIndex(2);
    EXPECT_EQ(d.PoprzedniaStrona, 0) << "the page left is not remembered while busy";
    EXPECT_EQ(biezacyWRankingu(), QString());
    w.ZaznaczWRankingu(r('B'));
    EXPECT_EQ(biezacyWRankingu(), QString());
    w.pg1->setCurrentIndex(0);
    for (int i = 0; i < w.lbPojPods->topLevelItemCount(); ++i)
        if (w.lbPojPods->topLevelItem(i)->text(0) == QStringLiteral("C"))
            w.lbPojPods->setCurrentItem(w.lbPojPods->topLevelItem(i));
    w.chPods->KliknijSlupek(3);
    w.PokazNaPodsumowaniu(r('D'));
    QTest::mouseClick(w.ImPods2, Qt::LeftButton, {}, QPoint(30, 90));
    QTest::mouseClick(w.ImPodsWykr, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(w.pg1->currentIndex(), 0);
    EXPECT_EQ(d.PojazdPodsumowania, r('A'));
    EXPECT_EQ(d.PokazanyPojazd, r('A'));
    EXPECT_EQ(d.ImPodsPoj, panel);
    EXPECT_EQ(d.chPods.Wersja, wersja);
    d.Zajety = false;
}
