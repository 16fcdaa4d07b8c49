// The driving-style report's grids on screen and on paper: the header lines spread over the cell,
// the CSV text, the PDF and the direct print, and the grids offscreen (header sorting, column
// moves, the chooser, a ride's double-click, the painted colours).
#include "ecodriving/ui/style/SiatkiStyliJazdy.h"

#include "core/Cp1250.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/output/PomoceEVSiatki.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace KolumnySJ;

// TDateTime counts days, so a minute is 1/1440 of one. Added to a whole-day value it gives a time
// of day: kWtorek + 480 * kMin is 08:00 on that Tuesday.
constexpr TDateTime kMin = 1.0 / 1440.0;
constexpr TDateTime kWtorek = 45370.0; // 2024-03-19, a Tuesday

// Builds one report row. A ride gets a start and an end, while for the other kinds `start` is
// ignored and the minutes go into Jazda.Start as a plain duration. Pojazd is 7 in every row, so
// vehicles differ here by NazwaPojazdu alone.
std::unique_ptr<TRekRpEVStylJazdy> wierszSJ(std::int32_t rodzaj, const QString &pojazd,
                                            TDateTime start, double minuty, std::int32_t km,
                                            const QString &styl)
{
    auto w = std::make_unique<TRekRpEVStylJazdy>();
    w->Pojazd = 7;
    w->Rodzaj = rodzaj;
    w->NazwaPojazdu = pojazd;
    w->Styl = styl;
    w->KolorStylu = velmo::kolorRGB(229, 246, 220);
    w->Jazda.Dystans = km;
    if (rodzaj == TRekRpEVStylJazdy::kJazda) {
        w->Jazda.Start = start;
        w->Jazda.Koniec = start + minuty * kMin;
    } else {
        // A duration, not a date: the summary's 72 minutes become 0.05 of a day, which the CSV
        // prints as 0:01:12:00.
        w->Jazda.Start = minuty * kMin;
    }
    return w;
}

// One vehicle's week: two rides and the summary, in no particular order.
TKolumnyStyliJazdy::TWiersze jedenPojazdSJ()
{
    // The summary comes first and the later ride before the earlier one, so the order expected
    // from the report has to come from its own sorting. The summary's 72 minutes and 59 km are the
    // rides' 60 + 12 and 50 + 9 entered by hand.
    TKolumnyStyliJazdy::TWiersze w;
    w.push_back(wierszSJ(2, QString(), 0, 72, 59, QStringLiteral("Neutralny")));
    w.push_back(
            wierszSJ(1, QString(), kWtorek + 1 + 630 * kMin, 60, 50, QStringLiteral("Spokojny")));
    // The template letter is what the CSV shows in brackets after the ride's average speed, as in
    // "50km/h (D)".
    w.back()->SzablonJazdy = u'D';
    w.push_back(wierszSJ(1, QString(), kWtorek + 480 * kMin, 12, 9, QStringLiteral("Agresywny")));
    w.back()->SzablonJazdy = u'M';
    return w;
}

class SiatkiSJTest : public ::testing::Test
{
protected:
    // The sort state is reached through a free function and is no member of the fixture, so a
    // header sorted in one test could change the row order in the next. Clearing it on both sides
    // keeps the tests independent of their order.
    void SetUp() override { StanSortowaniaSJ() = {}; }
    void TearDown() override { StanSortowaniaSJ() = {}; }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
};

// The expected gap is (cell height - sum of line heights) / (lines + 1), never below 0, and x
// centres the line without going left of the cell. In the three-line case (50 - 30) / 4 = 5 gives
// tops at 105, 120 and 135, and a 60-wide line starts at 10 + (100 - 60) / 2 = 30.
TEST(NaglowekSJ, HeaderLinesAreSpreadEvenlyOverTheCell)
{
    const struct
    {
        QRect komorka;
        std::vector<QSize> linie;
        std::vector<QPoint> pozycje;
    } cases[] = {
            // one line centred
            {{0, 0, 100, 50}, {{20, 10}}, {{40, 20}}},
            // two: three equal gaps of 10
            {{0, 0, 100, 50}, {{20, 10}, {40, 10}}, {{40, 10}, {30, 30}}},
            // three: four gaps of 5 (not a block a third down, as three-line cells stand)
            {{10, 100, 100, 50}, {{20, 10}, {40, 10}, {60, 10}}, {{50, 105}, {40, 120}, {30, 135}}},
            // the remainder of the division falls to the lower gaps: 21 / 4
            {{0, 0, 100, 51}, {{20, 10}, {20, 10}, {20, 10}}, {{40, 5}, {40, 20}, {40, 35}}},
            // no room: stacked from the top, a line wider than the cell at its left edge
            {{0, 0, 100, 20}, {{20, 10}, {140, 10}, {20, 10}}, {{40, 0}, {0, 10}, {40, 20}}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PomoceEV::PozycjeLiniiNaglowka(c.komorka, c.linie), c.pozycje)
                << c.linie.size() << " lines in " << c.komorka.height();
    }
}

TEST(NaglowekSJ, AHeaderCellDrawsAtMostThreeCentredLines)
{
    velmo::test::RecordingPaintDevice urzadzenie({400, 200});
    const QRect komorka(10, 20, 120, 60);
    {
        // The painter lives in its own block so that painting has ended before the recorded
        // operations are read.
        QPainter p(&urzadzenie);
        std::array<QString, 4> czesci;
        // Splitting yields four parts and all four are handed to the drawing, so the limit of
        // three lines is kept by RysujNaglowekKomorki and not by the split.
        const int n = PomoceEV::PodzielNaCzteryLinie(QStringLiteral("Punkty|Obroty|Alarmowe|x"),
                                                     czesci);
        ASSERT_EQ(n, 4);
        PomoceEV::RysujNaglowekKomorki(p, komorka, czesci, n);
    }
    const std::vector<velmo::test::DrawOp> teksty = urzadzenie.of(velmo::test::DrawOp::Text);
    ASSERT_EQ(urzadzenie.texts(), QStringList({"Punkty", "Obroty", "Alarmowe"}));
    // Measured with the font the text was drawn in and on the same device; the metrics of another
    // font or resolution would give other heights and false gaps.
    const QFontMetrics fm(teksty[0].font, &urzadzenie);
    const int h = fm.height();
    // equal gaps above, between and below the lines (within the division's pixel)
    const double g0 = teksty[0].top - komorka.top();
    const double g1 = teksty[1].top - (teksty[0].top + h);
    const double g2 = teksty[2].top - (teksty[1].top + h);
    const double g3 = (komorka.top() + komorka.height()) - (teksty[2].top + h);
    for (double g : {g1, g2, g3})
        EXPECT_NEAR(g, g0, 1.01);
    // Lines packed with no space between them would have equal gaps of 0 and pass the loop above,
    // so a real gap is asked for as well.
    EXPECT_GT(g0, 1.0);
    for (const auto &t : teksty) {
        // The baseline starts at the text's left edge, so half the advance further is its middle,
        // to be compared with the cell's middle at 10 + 60 = 70.
        const double srodek = t.baseline.x() + fm.horizontalAdvance(t.text) / 2.0;
        EXPECT_NEAR(srodek, komorka.left() + komorka.width() / 2.0, 1.01) << t.text.toStdString();
    }
}

TEST_F(SiatkiSJTest, TheCsvOfOneVehicle)
{
    TKolumnyStyliJazdy::TWiersze wiersze = jedenPojazdSJ();
    TKolumnyStyliJazdy k;
    k.Kontekst.LiczbaPojazdow = 1;
    // The choice is emptied first so that exactly the five columns below are on. Column constants
    // count from 1 and the choice from 0, hence kol - 1.
    k.Wybor().Nic();
    for (int kol : {Poczatek, Czas, Dystans, PredkoscSrednia, Styl})
        k.Wybor().Ustaw(kol - 1, true);
    // The rows are handed over by address and used by the calls that follow, so `wiersze` is
    // declared before `k` and outlives it. Sorting and laying out the columns come before the
    // export, which writes the rows and columns as they then stand.
    k.UstawWiersze(&wiersze);
    k.SortujDomyslnie();
    ASSERT_EQ(k.UlozKolumny(), 5);

    const QString plik = dir.file(QStringLiteral("styl.csv"));
    // One queued name answers one save dialog. The second export below finds nothing queued and
    // therefore ends as cancelled.
    ui->queueSaveFile(plik);
    TODrukPDF druk;
    ASSERT_EQ(k.EksportujCSV(druk, QStringLiteral("WX 1234A")), WynikEksportu::Zapisany);
    // Compared as bytes in code page 1250, so the encoding of the Polish letters, the CRLF ends
    // and the semicolon after the last field all count. The speeds follow from the rows: 9 km in
    // 12 min is 45 km/h, and 59 km in 72 min is 49.2, printed as 49.
    const QByteArray oczekiwane = velmo::toCp1250(
            QStringLiteral("WX 1234A Raport stylu jazdy dla pojazdu:WX 1234A;;;;;\r\n"
                           "Początek;Czas;Dystans;Prędkość Średnia;Styl;\r\n"
                           "Wtorek \\ 24-03-19 08:00;0:00:12:00;9km;45km/h (M);Agresywny;\r\n"
                           "Środa \\ 24-03-20 10:30;0:01:00:00;50km;50km/h (D);Spokojny;\r\n"
                           "Podsumowanie okresu;0:01:12:00;59km;49km/h;Neutralny;\r\n"));
    EXPECT_EQ(dir.read(QStringLiteral("styl.csv")), oczekiwane);

    // a cancelled dialog writes nothing
    EXPECT_EQ(k.EksportujCSV(druk, QStringLiteral("WX 1234A")), WynikEksportu::Anulowany);
}

TEST_F(SiatkiSJTest, PdfAndDirectPrintTakeTheGridsCells)
{
    velmo::test::installLogos(dir.path());
    QWidget okno;
    TSiatkiStyliJazdy siatki(&okno);
    TKolumnyStyliJazdy::TWiersze wiersze = jedenPojazdSJ();
    siatki.Kontekst().LiczbaPojazdow = 1;
    // wiersze[0] is the summary as jedenPojazdSJ builds it. Its address is taken before the grid
    // can sort; moving the owning pointers within the vector leaves the row itself where it is.
    siatki.UstawDane(&wiersze, wiersze[0].get(), nullptr);
    siatki.Wypelnij();

    EXPECT_EQ(siatki.EksportujPDF(QStringLiteral("WX 1234A")), WynikEksportu::Anulowany);
    const QString plik = dir.file(QStringLiteral("styl.pdf"));
    ui->queueSaveFile(plik);
    ASSERT_EQ(siatki.EksportujPDF(QStringLiteral("WX 1234A")), WynikEksportu::Zapisany);
    const velmo::test::PdfContents pdf = velmo::test::readPdf(plik);
    ASSERT_TRUE(pdf.loaded);
    // Which page holds which text depends on the layout, so the findings are gathered over all
    // pages.
    bool tytul = false, wiersz = false, pojazd = false;
    for (int s = 0; s < pdf.pageCount; ++s) {
        tytul |= pdf.pageHas(s, QStringLiteral("Raport stylu jazdy"));
        pojazd |= pdf.pageHas(s, QStringLiteral("Pojazd: WX 1234A"));
        wiersz |= pdf.pageHas(s, QStringLiteral("Agresywny"));
    }
    EXPECT_TRUE(tytul);
    EXPECT_TRUE(pojazd);
    EXPECT_TRUE(wiersz);

    // No file name is queued for the direct print: it writes wydruk.pdf into the program folder
    // without a dialog.
    ASSERT_EQ(siatki.WydrukBezposredni(QStringLiteral("WX 1234A")), WynikEksportu::Zapisany);
    EXPECT_TRUE(dir.exists(QStringLiteral("wydruk.pdf")));
    // Opens are counted over the whole test, so the export and the print must stay in this order
    // for the last one to be wydruk.pdf.
    const auto otwarte = ui->callsOf(QStringLiteral("open"));
    ASSERT_EQ(otwarte.size(), 2);
    EXPECT_TRUE(otwarte.back().text.endsWith(QStringLiteral("wydruk.pdf")));
}

// Adds a window with a filled grid to the base fixture. A test calls kilkaPojazdow, acts on the
// grid as the user would, and reads the result from the models, the views or the rides collected
// in `pokazane`.
class SiatkiSJOkno : public SiatkiSJTest
{
protected:
    void SetUp() override
    {
        SiatkiSJTest::SetUp();
        okno.resize(1400, 500);
        siatki = std::make_unique<TSiatkiStyliJazdy>(&okno);
        siatki->EkranSJ()->setGeometry(0, 0, 1400, 400);
        // Keeps the addresses of the rides shown, not copies, so they can be read until
        // kilkaPojazdow next clears the rows.
        siatki->PokazJazde = [this](const TRekRpEVStylJazdy &j) {
            pokazane.push_back(&j);
        };
    }
    // several vehicles: a summary each
    void kilkaPojazdow(bool szczegoly)
    {
        // This frees the rows given to the grid by an earlier call; UstawDane and Wypelnij below
        // must run before the grid is used again.
        wiersze.clear();
        // Bravo goes in ahead of Alfa, so the alphabetical order the tests expect cannot come from
        // the input order.
        wiersze.push_back(wierszSJ(2, QStringLiteral("Bravo"), 0, 60, 10, QStringLiteral("Brak")));
        if (szczegoly) {
            wiersze.push_back(wierszSJ(0, QStringLiteral("Alfa"), 0, 0, 0, QString()));
            wiersze.push_back(wierszSJ(1, QStringLiteral("Alfa"), kWtorek, 30, 20,
                                       QStringLiteral("Spokojny")));
        }
        wiersze.push_back(
                wierszSJ(2, QStringLiteral("Alfa"), 0, 60, 40, QStringLiteral("Spokojny")));
        wiersze.push_back(
                wierszSJ(2, QStringLiteral("Charlie"), 0, 60, 30, QStringLiteral("Agresywny")));
        siatki->Kontekst().LiczbaPojazdow = 3;
        siatki->Kontekst().SzczegolyWielu = szczegoly;
        // With this on and several vehicles the grid lays out its full 38 columns, the count the
        // tests start from.
        siatki->Kontekst().SrednieZuzycie = true;
        siatki->UstawDane(&wiersze, nullptr, &style);
        siatki->Wypelnij();
    }
    // Reads the first column through the model, so it shows the row order as sorted and not the
    // order of `wiersze`.
    QStringList pierwszaKolumna() const
    {
        QStringList out;
        const auto *m = siatki->ModelSJ();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
    // A column's present place, from 0, or -1 while it is not laid out. Header clicks take a place
    // and not a column number, and places change with moves and choices.
    int pozycja(int kolumna) { return siatki->Kolumny().Kolejnosc().PozycjaKolumny(kolumna); }

    QWidget okno;
    std::unique_ptr<TSiatkiStyliJazdy> siatki;
    TKolumnyStyliJazdy::TWiersze wiersze;
    std::vector<TPozycjaStyluSJ> style{{QStringLiteral("Spokojny"), 1, velmo::kKolorBialy}};
    std::vector<const TRekRpEVStylJazdy *> pokazane;
};

TEST_F(SiatkiSJOkno, HeaderDoubleClickSortsOnlySummariesOfSeveralVehicles)
{
    kilkaPojazdow(false);
    ASSERT_EQ(siatki->ModelSJ()->columnCount(), 38);
    EXPECT_EQ(pierwszaKolumna(), QStringList({"Alfa", "Bravo", "Charlie"}));
    EXPECT_EQ(siatki->EkranPods()->model()->rowCount(), 1) << "the tally";

    // The first double-click sorts upwards and the second reverses it. The order is not
    // alphabetical: "Brak" stands after "Spokojny", so Bravo comes last and not between Charlie
    // and Alfa.
    siatki->DwuklikNaglowka(pozycja(Styl));
    EXPECT_EQ(pierwszaKolumna(), QStringList({"Charlie", "Alfa", "Bravo"}));
    siatki->DwuklikNaglowka(pozycja(Styl));
    EXPECT_EQ(pierwszaKolumna(), QStringList({"Bravo", "Alfa", "Charlie"}));

    // with ride details the rows keep their order
    kilkaPojazdow(true);
    const QStringList przed = pierwszaKolumna();
    ASSERT_EQ(przed.size(), 5);
    EXPECT_EQ(przed[0], QStringLiteral("Pojazd: Alfa"));
    // The distances 10, 40 and 30 would change places if this sorted, so an unchanged list shows
    // that the click was ignored.
    siatki->DwuklikNaglowka(pozycja(Dystans));
    EXPECT_EQ(pierwszaKolumna(), przed);
}

TEST_F(SiatkiSJOkno, ARideDoubleClickedGoesToTheMap)
{
    kilkaPojazdow(true);
    // Rows are passed as 1 to 5: a heading, a ride and three summaries. The single entry expected
    // below means the headings and summaries do not call PokazJazde.
    for (int r = 1; r <= 5; ++r)
        siatki->DwuklikWiersza(r);
    ASSERT_EQ(pokazane.size(), 1u);
    EXPECT_EQ(pokazane[0]->Rodzaj, TRekRpEVStylJazdy::kJazda);
    EXPECT_EQ(pokazane[0]->Jazda.Start, kWtorek);
}

TEST_F(SiatkiSJOkno, AMovedColumnIsShownInItsNewPlaceAndSaved)
{
    kilkaPojazdow(false);
    QHeaderView *h = siatki->EkranSJ()->horizontalHeader();
    h->moveSection(0, 3); // "Początek" dragged behind "Prędkość Maksymalna"
    EXPECT_EQ(h->visualIndex(0), 0) << "the view's own move is taken back";
    auto *m = siatki->ModelSJ();
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Początek"));
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Czas"));
    EXPECT_EQ(m->index(0, 3).data().toString(), QStringLiteral("Alfa"));
    // The saved order has one column number per line, counted from 1: after the move place 0 holds
    // 2 ("Czas") and place 3 holds 1 ("Początek").
    const QList<QByteArray> linie = dir.read(QString::fromLatin1(kPlikKolejnosci)).split('\n');
    ASSERT_GE(linie.size(), 38);
    EXPECT_EQ(linie[0].trimmed(), "2");
    EXPECT_EQ(linie[3].trimmed(), "1");
}

TEST_F(SiatkiSJOkno, TheChooserHidesAColumnAndTheOneVehicleLayoutDropsConsumption)
{
    kilkaPojazdow(false);
    // Stands in for running the dialog: it unticks the column, presses OK and hands back the
    // result, so no event loop waits for a user. List items count from 0, so item 26 is column 27.
    siatki->PokazDialog = [](QDialog &d) {
        auto &w = static_cast<TOWyborWyswKolumn &>(d);
        d.show();
        EXPECT_EQ(w.Lista->count(), 38);
        EXPECT_EQ(w.Lista->item(26)->text(), QStringLiteral("Główny czynnik"));
        w.Lista->item(Dystans - 1)->setCheckState(Qt::Unchecked);
        w.bOK->click();
        return d.result();
    };
    EXPECT_TRUE(siatki->WybierzKolumny());
    EXPECT_EQ(siatki->ModelSJ()->columnCount(), 37);
    EXPECT_EQ(pozycja(Dystans), -1);
    EXPECT_TRUE(dir.exists(QString::fromLatin1(kPlikWyboru)));

    // one vehicle: 29 and 30 go whatever the chooser says
    siatki->Kontekst().LiczbaPojazdow = 1;
    // Changing the context does not lay out the grid by itself; this call does. Of the 37 columns
    // left by the chooser two more go, giving 35.
    siatki->UlozKolumny();
    EXPECT_EQ(siatki->ModelSJ()->columnCount(), 35);
    EXPECT_EQ(pozycja(SrednieZuzycie), -1);
    EXPECT_EQ(pozycja(SrednieZuzycieCAN), -1);
    EXPECT_EQ(siatki->EkranPods()->model()->rowCount(), 18) << "the one vehicle's summary";
}

TEST_F(SiatkiSJOkno, PaintedHeadersAndRows)
{
    kilkaPojazdow(true);
    okno.show();
    QTableView *t = siatki->EkranSJ();
    // A selected or current row would be painted in highlight colours and spoil the samples below.
    t->clearSelection();
    t->setCurrentIndex(QModelIndex());
    EXPECT_EQ(t->horizontalHeader()->height(), 50);
    for (int c = 0; c < siatki->ModelSJ()->columnCount(); ++c)
        EXPECT_GE(t->columnWidth(c), 20) << c;
    // the fitted width holds the widest text + 10
    const QFontMetrics fm(PomoceEV::CzcionkaRozmiaru(t->font(), 10, false));
    EXPECT_GE(t->columnWidth(0), fm.horizontalAdvance(QStringLiteral("Pojazd: Charlie")) + 10);

    // The grab covers the whole table with its header, while row and column positions are relative
    // to the viewport, so each sample point is mapped to the table first.
    const QImage obraz = t->grab().toImage();
    auto kolor = [&](QPoint p) {
        return velmo::fromQColor(QColor(obraz.pixel(p)));
    };
    const int yNaglowka = t->viewport()->mapTo(t, QPoint(0, t->rowViewportPosition(0))).y();
    const int x2 = t->viewport()->mapTo(t, QPoint(t->columnViewportPosition(1), 0)).x();
    // the heading row across every column, in its dark red
    EXPECT_EQ(kolor({x2 + 3, yNaglowka + 2}), kTloNaglowkaPojazdu);
    // a ride's first column on a Tuesday, its other columns on the row colour
    const int yJazdy = t->viewport()->mapTo(t, QPoint(0, t->rowViewportPosition(1))).y();
    // Sampled close to the cell's right edge, away from the left where text may stand.
    EXPECT_EQ(kolor({t->columnWidth(0) - 3, yJazdy + 2}), kTloDniaWtCzSo);
    EXPECT_EQ(kolor({x2 + t->columnWidth(1) - 3, yJazdy + 2}), kTloWiersza);
    // a header's bottom ends near its own colour, its top at 70 % of it
    QHeaderView *h = t->horizontalHeader();
    const int xObrotow = h->sectionViewportPosition(pozycja(4)) + 2;
    // 49 is the last pixel row of the 50-pixel header. The gradient is only near its end colour
    // there, hence the wide tolerance of 8; the top is expected at 242 * 70 / 100 = 169.
    const velmo::TColor dol = kolor(h->mapTo(t, QPoint(xObrotow, 49)));
    const velmo::TColor gora = kolor(h->mapTo(t, QPoint(xObrotow, 0)));
    EXPECT_NEAR(velmo::kolorR(dol), 242, 8);
    EXPECT_NEAR(velmo::kolorG(dol), 71, 8);
    EXPECT_NEAR(velmo::kolorR(gora), 242 * 70 / 100, 3);
    EXPECT_EQ(velmo::kolorB(gora), 0);
}

TEST_F(SiatkiSJOkno, TheModelsStayConsistentThroughRunsSortsAndClearing)
{
    // The testers are attached before the first fill, so they watch each reset, sort and column
    // change as it is signalled; in Fatal mode an inconsistent signal stops the run at once.
    QAbstractItemModelTester szczegoly(siatki->ModelSJ(),
                                       QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester podsumowanie(siatki->ModelPods(),
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    kilkaPojazdow(false);
    siatki->DwuklikNaglowka(pozycja(Dystans));
    kilkaPojazdow(true);
    siatki->Kontekst().LiczbaPojazdow = 1;
    siatki->UlozKolumny();
    siatki->Wyczysc();
    EXPECT_EQ(siatki->ModelSJ()->rowCount(), 1) << "an empty grid keeps one empty row";
    // Clearing keeps the summary's 18 rows for one vehicle and empties the values in its second
    // column.
    EXPECT_EQ(siatki->ModelPods()->rowCount(), 18);
    EXPECT_TRUE(siatki->ModelPods()->index(0, 1).data().toString().isEmpty());
}

} // namespace
