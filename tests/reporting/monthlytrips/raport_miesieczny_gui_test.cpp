// The monthly trip report window offscreen, created directly: the default period, the date
// checks of "Wyznacz", the controls disabled while the computation runs, the failed-activity
// message, the sort by double clicks, the summary page's CSV, and the options dialog with its
// settings file and validation.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/PlikIni.h"
#include "core/RoboczeTeksty.h"
#include "reporting/ui/monthlytrips/EV_RapMies_Opcje.h"
#include "reporting/ui/monthlytrips/EV_RaportMiesieczny.h"
#include "shell/ui/WprowadzDate.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

namespace {

using namespace EV_RaportMiesieczny;

// Runs the monthly report window with its collaborators replaced by callbacks: clock, vehicle
// names, pickers, options dialog and, in the fixture, the computation itself. A test sets vehicles
// and a period, starts the computation and pumps events until the window is no longer busy, then
// reads the grids, messages or exported files. The substitute computation fills the result from
// the small `km` table, so expected cells can be worked out by hand. The last test leaves the
// window's own computation in place. Dates come from this helper, which gives midnight of a day in
// 2026.
TDateTime rmgData(int m, int d)
{
    TDateTime t = 0;
    velmo::tryEncodeDate(2026, m, d, t);
    return t;
}

class RmOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The options are set before the window is built, which is why the window is held by
        // pointer and made here.
        g.UstawOpcjeZaawDomyslne();
        okno = std::make_unique<TOEV_RaportMiesieczny>();
        // Names and serial numbers follow from the id alone: vehicle 7 is "Bus 7" with number
        // 7007.
        okno->NazwaPojazdu = [](std::int32_t id) {
            return QStringLiteral("Bus %1").arg(id);
        };
        okno->SNPojazdu = [](std::int32_t id) {
            return 7000 + id;
        };
        // The clock stands at noon on 20 March 2026, so "today" and "tomorrow" do not depend on
        // the day the tests run.
        okno->Teraz = [] {
            return rmgData(3, 20) + 0.5;
        };
        // Counts the attempts to open the options and answers as if cancelled; a test that needs
        // the dialog puts its own callback here.
        okno->PokazOpcje = [this](TOEV_RaportMies_Opcje &) {
            ++pokazaneOpcje;
            return int(QDialog::Rejected);
        };
        // An empty list stands for a cancelled picker.
        okno->WybierzPojazdy = [this](const std::vector<std::int32_t> &) {
            ++wybory;
            return std::vector<std::int32_t>{};
        };
        okno->Licz = [this](TObliczenie &o, const std::vector<TVehicleRec> &p,
                            const TUstawienia &u) {
            ++liczenia;
            // The state is only recorded here and checked by the test after the computation, when
            // the controls are enabled again.
            wylaczoneWTrakcie = !okno->calcBtn()->isEnabled() && !okno->vehicleTbx()->isEnabled()
                                && !okno->eOdD()->isEnabled() && !okno->cbPrzelicz()->isEnabled();
            ustawienia = u;
            // while the computation runs the options and the outputs do nothing
            okno->OptionsBtnClick();
            // A braced list is evaluated from left to right, so the CSV result comes first and the
            // PDF result second.
            wynikiWTrakcie = {okno->exportCSVBtnClick(), okno->exportPDFBtnClick()};
            okno->vehicleTbxClick();
            wypelnij(o, p);
        };
    }

    // Two days of the three fixed categories: vehicle v's whole distance on day 0 from `km`.
    void wypelnij(TObliczenie &o, const std::vector<TVehicleRec> &p)
    {
        // Two categories are registered, and together with the leading total they make the three
        // entries of Sums: total, private, business.
        o.Rejestr.AddPeriod(QStringLiteral("J. Prywatna"), -1, -1);
        o.Rejestr.AddPeriod(QStringLiteral("J. Służbowa"), -1, -1);
        const int V = int(p.size());
        o.LiczbaPojazdow = V;
        o.LiczbaDniOkresu = 2;
        int razem = 0;
        // The loop runs one step past the last vehicle: at v == V it writes the summary row, with
        // id -1. That row must come last, because `razem` is complete only after the vehicles'
        // rows. With km 3, 1, 3, 2 it gets 9.
        for (int v = 0; v <= V; ++v)
            for (int d = 0; d < 2; ++d) {
                TReportRecExt r;
                r.VehicleId = v < V ? p[std::size_t(v)].Id : -1;
                r.Day = okno->Od() + d;
                // Day 1 is zero throughout; on day 0 a vehicle gets its own kilometres and the
                // summary row the sum so far.
                const int m = d > 0 ? 0 : v < V ? km[std::size_t(v)] : razem;
                if (v < V && d == 0)
                    razem += m;
                // Distances are in metres, so 3 km becomes 3000, entered in the total and again
                // under business, with private left at zero.
                r.Sums = {{m * 1000, 0, 0}, {0, 0, 0}, {m * 1000, 0, 0}};
                o.Dni.push_back(r);
            }
        for (int v = 0; v <= V; ++v) {
            TReportRecExt r;
            r.VehicleId = v < V ? p[std::size_t(v)].Id : -1;
            // Here only the total is filled: the distance and a fuel level of 1.5. The summary row
            // reuses the finished `razem`.
            r.Sums = {{(v < V ? km[std::size_t(v)] : razem) * 1000, 1.5f, 0}, {}, {}};
            o.Podsumowanie.push_back(r);
        }
        o.BezAktywnosci = bezAktywnosci;
    }

    // The click only starts the work, so events are pumped until the window is free, for at most
    // 10 seconds. A failed ASSERT in a helper leaves only the helper; the calling test goes on.
    void wyznacz()
    {
        okno->calcBtnClick();
        ASSERT_TRUE(velmo::test::waitPumping([this] { return !okno->Zajety(); }, 10000));
    }

    // Reads the first column from the given row down; the day grid has two heading rows, so its
    // callers pass 2.
    QStringList kolumna0(QTableView *t, int odWiersza)
    {
        QStringList s;
        for (int r = odWiersza; r < t->model()->rowCount(); ++r)
            s << t->model()->index(r, 0).data().toString();
        return s;
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    // Declared after the folder, the scripted UI and the options, so the window is destroyed
    // before them.
    std::unique_ptr<TOEV_RaportMiesieczny> okno;
    // Kilometres by position in the vehicle list, not by id, so a test that computes may set at
    // most four vehicles. The two equal values of 3 let the sort test see whether ties keep their
    // order.
    std::vector<int> km{3, 1, 3, 2};
    QStringList bezAktywnosci;
    int liczenia = 0;
    // Starts as false, so a computation that never ran cannot pass for one with disabled controls.
    bool wylaczoneWTrakcie = false;
    std::vector<WynikEksportu> wynikiWTrakcie;
    int pokazaneOpcje = 0;
    int wybory = 0;
    TUstawienia ustawienia;
};

TEST_F(RmOkno, DefaultPeriodOnThe8thAndOnThe7th)
{
    struct Przypadek
    {
        TDateTime dzis, od, do_;
        // One column for the names plus one for each day. On the 8th the period is this month up
        // to yesterday, 1 + 7; on the 7th it is still the whole previous month, 1 + 28 for
        // February 2026.
        int kolumny;
    } const przypadki[] = {
            {rmgData(3, 8) + 0.3, rmgData(3, 1), rmgData(3, 7), 1 + 7},
            {rmgData(3, 7) + 0.3, rmgData(2, 1), rmgData(2, 28), 1 + 28},
    };
    for (const Przypadek &p : przypadki) {
        okno->UstawOkresDomyslny(p.dzis);
        EXPECT_EQ(okno->Od(), p.od);
        EXPECT_EQ(okno->Do(), p.do_);
        // before a computation: one column per day, 3 rows
        EXPECT_EQ(okno->RaportGrid()->model()->columnCount(), p.kolumny);
        EXPECT_EQ(okno->RaportGrid()->model()->rowCount(), 3);
        EXPECT_EQ(okno->SummaryGrid()->model()->rowCount(), 2);
    }
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("P"));
}

TEST_F(RmOkno, ToDateOfTomorrowIsSetBackAndReversedRangeStops)
{
    okno->UstawOkres(rmgData(3, 1), rmgData(3, 21));
    wyznacz();
    // The clock says the 20th, so an end on the 21st is pulled back to today without a message,
    // and the computation still runs.
    EXPECT_EQ(okno->Do(), rmgData(3, 20));
    EXPECT_EQ(liczenia, 1);
    EXPECT_EQ(ustawienia.Od, rmgData(3, 1));
    EXPECT_TRUE(ui->messages().isEmpty());

    okno->UstawOkres(rmgData(3, 10), rmgData(3, 5));
    // Called directly and not through wyznacz, because the range is refused within the click and
    // the window must not become busy at all.
    okno->calcBtnClick();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Niepoprawny zakres dat")});
    EXPECT_FALSE(okno->Zajety());
    EXPECT_TRUE(okno->calcBtn()->isEnabled());
    // The condition is never met, so this pumps events for the full 50 ms and gives a wrongly
    // started computation the chance to raise the counter.
    velmo::test::waitPumping([] { return false; }, 50);
    EXPECT_EQ(liczenia, 1);
}

TEST_F(RmOkno, ControlsDisabledWhileComputingAndFailedActivitiesToldOnce)
{
    okno->UstawPojazdy({1, 2, 3, 4});
    EXPECT_EQ(okno->vehicleTbx()->text(), QStringLiteral("Ilość wybranych: 4"));
    // Ticked by hand so that the check after the computation can show that the window clears it.
    okno->cbPrzelicz()->setChecked(true);
    bezAktywnosci = {QStringLiteral("Bus 1"), QStringLiteral("Bus 3")};
    okno->UstawOkres(rmgData(3, 1), rmgData(3, 2));
    wyznacz();
    EXPECT_TRUE(wylaczoneWTrakcie);
    // The substitute computation did call both click handlers; zero means that neither reached its
    // callback.
    EXPECT_EQ(pokazaneOpcje, 0);
    EXPECT_EQ(wybory, 0);
    EXPECT_EQ(wynikiWTrakcie,
              (std::vector<WynikEksportu>{WynikEksportu::Anulowany, WynikEksportu::Anulowany}));
    // The exports gave up before asking for a file name, so "Anulowany" does not come from a
    // cancelled dialog.
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).isEmpty());
    for (QWidget *w :
         std::initializer_list<QWidget *>{okno->calcBtn(), okno->vehicleTbx(), okno->eOdD(),
                                          okno->eDoD(), okno->cbPrzelicz()})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(okno->cbPrzelicz()->isChecked());
    // Two vehicles failed, yet there is a single message that names both.
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages()[0].contains(QStringLiteral("Bus 1, Bus 3")))
            << ui->messages()[0].toStdString();
    // the layout after the computation: 2 days of 3 categories, vehicles + 3 rows
    EXPECT_EQ(okno->RaportGrid()->model()->columnCount(), 7);
    // Four vehicles, two heading rows and the summary row make 7.
    EXPECT_EQ(okno->RaportGrid()->model()->rowCount(), 7);
    // One column for the names and a distance and fuel pair for each of the three categories: 1 +
    // 3 * 2 = 7. The rows are one heading, four vehicles and the summary.
    EXPECT_EQ(okno->SummaryGrid()->model()->columnCount(), 7);
    EXPECT_EQ(okno->SummaryGrid()->model()->rowCount(), 6);
    // the vehicles' column stays fixed over the day grid, in the grid's width
    auto *stala = okno->RaportGrid()->findChild<QTableView *>(QStringLiteral("KolumnaStala"));
    ASSERT_NE(stala, nullptr);
    EXPECT_FALSE(stala->isColumnHidden(0));
    for (int c = 1; c < 7; ++c)
        EXPECT_TRUE(stala->isColumnHidden(c)) << c;
    EXPECT_EQ(stala->columnWidth(0), 250);
    EXPECT_EQ(okno->RaportGrid()->columnWidth(0), 250);
    // a computation without failures says nothing
    bezAktywnosci.clear();
    // The earlier message has to go first, or the check for silence would still find it.
    ui->clear();
    wyznacz();
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(RmOkno, DoubleClicksSortAscendingThenDescendingKeepingEqualOrder)
{
    okno->UstawPojazdy({1, 2, 3, 4});
    okno->UstawOkres(rmgData(3, 1), rmgData(3, 2));
    QTableView *t = okno->RaportGrid();
    okno->RaportGridDblClick(1, 1); // before a computation: nothing
    // -1 means that no column is sorted.
    EXPECT_EQ(okno->Widok().KolumnaRaportu(), -1);
    wyznacz();
    okno->RaportGridDblClick(1, 1);
    // Ascending by the first day's total: 1, 2, 3, 3 km. Bus 1 stays ahead of Bus 3, and the
    // summary row is kept out of the sort.
    EXPECT_EQ(kolumna0(t, 2), (QStringList{"Bus 2", "Bus 4", "Bus 1", "Bus 3", "Podsumowanie"}));
    okno->RaportGridDblClick(1, 1);
    // Descending is not the ascending list turned round: the tied Bus 1 and Bus 3 keep their list
    // order, where a plain reversal would put Bus 3 first.
    EXPECT_EQ(kolumna0(t, 2), (QStringList{"Bus 1", "Bus 3", "Bus 4", "Bus 2", "Podsumowanie"}));
    EXPECT_FALSE(okno->Widok().RosnacoRaportu());
    EXPECT_EQ(t->model()->index(2, 1).data().toString(), QStringLiteral("3km"));
    // a new computation shows the list order again
    wyznacz();
    EXPECT_EQ(kolumna0(t, 2), (QStringList{"Bus 1", "Bus 2", "Bus 3", "Bus 4", "Podsumowanie"}));
}

TEST_F(RmOkno, SummaryPageCsvHasTheGridsCellsWithKmAndLitres)
{
    okno->UstawPojazdy({1, 2});
    okno->UstawOkres(rmgData(3, 1), rmgData(3, 2));
    wyznacz();
    // The export takes the page that is open, so the page is chosen before the click.
    okno->RaportPcl()->setCurrentIndex(TOEV_RaportMiesieczny::StronaPodsumowanie);
    const QString plik = dir.file(QStringLiteral("pods.csv"));
    ui->queueSaveFile(plik);
    ASSERT_EQ(okno->exportCSVBtnClick(), WynikEksportu::Zapisany);
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Lines end in CR LF; splitting at LF leaves the CR on each line, which is why the comparison
    // below adds it.
    const QList<QByteArray> linie = f.readAll().split('\n');
    QTableView *t = okno->SummaryGrid();
    ASSERT_GE(linie.size(), t->model()->rowCount());
    for (int r = 0; r < t->model()->rowCount(); ++r) {
        QByteArray w;
        for (int c = 0; c < t->model()->columnCount(); ++c) {
            QByteArray b = velmo::toCp1250(t->model()->index(r, c).data().toString());
            // The decimal separator depends on an option, so the expected cell goes through the
            // same replacement, before the field is quoted for CSV.
            Robocze::ZamienSeparatorDziesietny(b, g.Config2Cfg.cbCSVKropka);
            w += TODrukPDF::PoleCSV(b) + ';';
        }
        EXPECT_EQ(linie[r], w + '\r') << r;
    }
    EXPECT_TRUE(linie[1].startsWith("Bus 1;3km;1")) << linie[1].constData();
    // The fuel of 1.5 is checked in two pieces, "1" and "5L", so that the test does not depend on
    // the separator between them.
    EXPECT_TRUE(linie[1].contains("5L;0km;")) << linie[1].constData();
    // a cancelled save dialog writes nothing
    ui->queueSaveFile(QString());
    EXPECT_EQ(okno->exportCSVBtnClick(), WynikEksportu::Anulowany);
}

TEST_F(RmOkno, VehiclePickerKeepsTheListUnlessConfirmed)
{
    okno->UstawPojazdy({2, 5});
    std::vector<std::int32_t> podane;
    std::vector<std::int32_t> odpowiedz;
    okno->WybierzPojazdy = [&](const std::vector<std::int32_t> &lista) {
        podane = lista;
        return odpowiedz;
    };
    // `odpowiedz` is still empty here, which the window takes as a cancel and keeps both vehicles.
    okno->vehicleTbxClick(); // cancelled
    EXPECT_EQ(podane, (std::vector<std::int32_t>{2, 5}));
    ASSERT_EQ(okno->Pojazdy().size(), 2u);
    odpowiedz = {7, 1, 3};
    okno->vehicleTbxClick();
    ASSERT_EQ(okno->Pojazdy().size(), 3u);
    // The chosen order 7, 1, 3 is kept, not sorted by id, and the name and number are looked up
    // for the new vehicles.
    EXPECT_EQ(okno->Pojazdy()[0].Name, QStringLiteral("Bus 7"));
    EXPECT_EQ(okno->Pojazdy()[0].SN, 7007);
    EXPECT_EQ(okno->vehicleTbx()->text(), QStringLiteral("Ilość wybranych: 3"));
}

TEST_F(RmOkno, PdfOfEachPageHasItsTitleAndPeriod)
{
    okno->UstawPojazdy({1, 2});
    okno->UstawOkres(rmgData(3, 1), rmgData(3, 2));
    wyznacz();
    struct Przypadek
    {
        int strona;
        const char *tytul, *komorka;
    } const przypadki[] = {
            {TOEV_RaportMiesieczny::StronaRaport, "Jazdyprywatne-Raport", "2026-03-02"},
            {TOEV_RaportMiesieczny::StronaPodsumowanie, "Jazdyprywatne-Podsumowanie", "(pal)"},
    };
    for (const Przypadek &p : przypadki) {
        okno->RaportPcl()->setCurrentIndex(p.strona);
        const QString plik = dir.file(QStringLiteral("jazdy%1.pdf").arg(p.strona));
        // With this path set the export does not need a save dialog, so none is queued.
        g.PlikEksportuAuto = plik;
        ASSERT_EQ(okno->exportPDFBtnClick(), WynikEksportu::Zapisany);
        const velmo::test::PdfContents pdf = velmo::test::readPdf(plik);
        ASSERT_TRUE(pdf.loaded);
        // The glyph text comes without blanks, so the expected texts are written without them too:
        // "Bus1" for "Bus 1".
        const QString glify = pdf.pageGlyphs.join(QString());
        for (const char *t :
             {p.tytul, "Okres:2026-03-01-2026-03-02", "Bus1", "Podsumowanie", p.komorka})
            EXPECT_TRUE(glify.contains(QString::fromUtf8(t))) << t << " " << glify.toStdString();
    }
}

TEST_F(RmOkno, OptionsFileDefaultsCancelKeepsItOkSavesAsTyped)
{
    TOEV_RaportMies_Opcje &d = *okno->Opcje();
    const QString plik = dir.file(QStringLiteral("raporty/jazdy_prywatne/ustawienia.ini"));
    ASSERT_EQ(d.Plik(), plik);
    // a missing file is written with the defaults
    velmo::TPlikIni ini;
    // Nobody has opened or confirmed the dialog yet: building the window is enough to create the
    // file.
    ASSERT_TRUE(ini.Czytaj(plik));
    EXPECT_EQ(ini.CzytajLiczbe(QStringLiteral("USTAWIENIA"), QStringLiteral("Wyliczanie"), -1), 2);
    EXPECT_EQ(ini.CzytajTekst(QStringLiteral("USTAWIENIA"), QStringLiteral("MaksCzasPostoju"), ""),
              QStringLiteral("2"));
    EXPECT_EQ(okno->Tryb(), 2);
    const QByteArray przed = dir.read(QStringLiteral("raporty/jazdy_prywatne/ustawienia.ini"));

    // The callback plays the user: it changes the widgets, presses the button and returns the
    // dialog's result, as a modal run would.
    okno->PokazOpcje = [&d](TOEV_RaportMies_Opcje &) {
        d.Radio(4)->setChecked(true);
        d.MaxStopTimeTextEdit()->setText(QStringLiteral("7 min"));
        d.CancelBtnClick();
        return d.result();
    };
    okno->OptionsBtnClick();
    EXPECT_EQ(dir.read(QStringLiteral("raporty/jazdy_prywatne/ustawienia.ini")), przed);
    // Cancel brings back mode 2 and its radio button, and the file stays the same byte for byte.
    EXPECT_EQ(d.Mode(), 2);
    EXPECT_TRUE(d.Radio(2)->isChecked());
    EXPECT_EQ(okno->Tryb(), 2);
    // the edit keeps what was typed: the mobile-application mode reads it
    EXPECT_EQ(d.MaksCzasPostoju(), QStringLiteral("7 min"));

    okno->PokazOpcje = [&d](TOEV_RaportMies_Opcje &) {
        d.Radio(4)->setChecked(true);
        // A negative time is refused by the edit's validation, but OK neither corrects nor blocks
        // it: "-5" is stored as text.
        d.MaxStopTimeTextEdit()->setText(QStringLiteral("-5"));
        d.OKBtnClick();
        return d.result();
    };
    okno->OptionsBtnClick();
    EXPECT_EQ(okno->Tryb(), 4);
    ASSERT_TRUE(ini.Czytaj(plik));
    EXPECT_EQ(ini.CzytajLiczbe(QStringLiteral("USTAWIENIA"), QStringLiteral("Wyliczanie"), -1), 4);
    EXPECT_EQ(ini.CzytajTekst(QStringLiteral("USTAWIENIA"), QStringLiteral("MaksCzasPostoju"), ""),
              QStringLiteral("-5"));
    // the next computation takes the mode and the text as they stand
    okno->UstawOkres(rmgData(3, 1), rmgData(3, 2));
    wyznacz();
    EXPECT_EQ(liczenia, 1);
    EXPECT_EQ(ustawienia.Tryb, 4);
    EXPECT_EQ(ustawienia.MaksCzasPostoju, QStringLiteral("-5"));

    // a window made again reads the stored file
    TOEV_RaportMiesieczny drugie;
    // The second window shares only the program folder with the first, so mode 4 and "-5" can only
    // come from the file.
    EXPECT_EQ(drugie.Tryb(), 4);
    EXPECT_EQ(drugie.Opcje()->MaksCzasPostoju(), QStringLiteral("-5"));
}

TEST_F(RmOkno, StopTimeValidationMessagesWithTheErrorIcon)
{
    TOEV_RaportMies_Opcje &d = *okno->Opcje();
    struct Przypadek
    {
        const char *tekst;
        // An empty text means that the value is accepted. Zero passes although the message for -3
        // speaks of a positive number.
        const char *blad;
    } const przypadki[] = {
            {"", "Wartość musi być liczbą całkowitą"},
            {"abc", "Wartość musi być liczbą całkowitą"},
            {"1.5", "Wartość musi być liczbą całkowitą"},
            {"-3", "Wartość musi być liczbą dodatnią"},
            {"0", ""},
            {"15", ""},
    };
    for (const Przypadek &p : przypadki) {
        // setText does not emit editingFinished, so the signal is sent by hand below to set off
        // the validation.
        d.MaxStopTimeTextEdit()->setText(QString::fromUtf8(p.tekst));
        // leaving the edit (or Enter) validates it
        Q_EMIT d.MaxStopTimeTextEdit()->editingFinished();
        const QString blad = QString::fromUtf8(p.blad);
        // The dialog is never shown, so isVisible would be false in any case; isVisibleTo asks
        // whether the icon would appear if it were.
        EXPECT_EQ(d.IkonaBledu()->isVisibleTo(&d), !blad.isEmpty()) << p.tekst;
        EXPECT_EQ(d.IkonaBledu()->toolTip(), blad) << p.tekst;
        EXPECT_EQ(d.MaxStopTimeTextEditPropertiesValidate(), blad) << p.tekst;
    }
}

} // namespace

namespace {

TEST(RmOknoBezPojazdow, TheComputationRunsAtOnceWithEmptyTables)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    g.UstawOpcjeZaawDomyslne();
    QDir(dir.path()).mkpath(QStringLiteral("CacheE"));
    // The Licz callback is not replaced, so the real computation runs; without the fixture, the
    // folder, UI and options are set up here.
    TOEV_RaportMiesieczny okno; // its own computation, over no vehicle
    okno.UstawOkres(rmgData(3, 1), rmgData(3, 3));
    okno.calcBtnClick();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return !okno.Zajety(); }, 10000));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    EXPECT_TRUE(okno.Obliczenie().Dni.empty());
    EXPECT_TRUE(okno.Obliczenie().Podsumowanie.empty());
    // With no results the grids keep the row counts they have before a computation: 3 and 2.
    EXPECT_EQ(okno.RaportGrid()->model()->rowCount(), 3);
    EXPECT_EQ(okno.SummaryGrid()->model()->rowCount(), 2);
    EXPECT_TRUE(okno.calcBtn()->isEnabled());
    // the day columns of the new period, dated from its first day
    okno.UstawOkres(rmgData(3, 10), rmgData(3, 11));
    okno.calcBtnClick();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return !okno.Zajety(); }, 10000));
    QAbstractItemModel *m = okno.RaportGrid()->model();
    // One column for the names and one for each of the two days: without registered categories a
    // day has only its "Całość" column, not three.
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("2026-03-10"));
    EXPECT_EQ(m->index(0, 2).data().toString(), QStringLiteral("2026-03-11"));
    EXPECT_EQ(m->index(1, 2).data().toString(), QStringLiteral("Całość"));
}

} // namespace
