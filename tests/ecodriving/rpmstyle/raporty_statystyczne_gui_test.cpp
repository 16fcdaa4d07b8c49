// "Styl jazdy" created directly, offscreen, over a scripted reading: the grids after a
// computation, a vehicle chosen and not computed, the sort columns, Esc during the analysis, the
// export and its failure, the detail window fading in and out.
#include "ecodriving/ui/rpmstyle/RaportyStatystyczne.h"
#include "ecodriving/rpmstyle/OdczytStyluObrSkrypt.h"

#include "reporting/output/Drukara.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "support/TestSupport.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rso_test;

namespace {

// the program folder with the report's language file, before the window reads it
struct RsgFolder
{
    velmo::test::TempProgramFolder dir;
    RsgFolder()
    {
        QFile f(QStringLiteral(VELMO_BUILD_DIR "/lang/RaportStyli.txt"));
        // A constructor cannot use the ASSERT macros, since they return from the function; a
        // missing language file is therefore reported with EXPECT and the set-up goes on.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QDir(dir.path()).mkpath(QStringLiteral("lang"));
        dir.write(QStringLiteral("lang/RaportStyli.txt"), f.readAll());
    }
};

// The folder is a base class because bases are built before members: the language file is in place
// when the window w is constructed. Members are destroyed in reverse order, so w goes before the
// reading it holds a pointer to.
struct RsgOkno : RsgFolder
{
    velmo::test::ScopedScriptedUi ui;
    OdczytSkrypt odczyt;
    TORaportyStatystyczne w;

    RsgOkno()
    {
        w.UstawOdczyt(&odczyt);
        // The names come from the test, so a cell reading "Pojazd 4" proves that the grid asked
        // for the name of id 4.
        w.Nazwa = [](std::int32_t id) { return QStringLiteral("Pojazd %1").arg(id); };
        w.resize(1000, 600);
    }

    QString pojazd(int wiersz, int kolumna) const
    {
        return w.EkrStat->model()->index(wiersz, kolumna).data().toString();
    }
    QString jazda(int wiersz, int kolumna) const
    {
        return w.EkranStylJazdy->model()->index(wiersz, kolumna).data().toString();
    }
    // Selecting a row in code does not produce a click, so the click handler is called by hand
    // after the current index is set; it reads the vehicle from that index.
    void wybierzPojazd(int wiersz)
    {
        w.EkrStat->setCurrentIndex(w.EkrStat->model()->index(wiersz, 0));
        w.EkrStatClick();
    }
};

// `n` rides 20 minutes apart, each of twelve events with the engine speed given.
AnalizaStyluObr::ListaZdarzen rsgJazdy(const std::vector<std::int32_t> &obroty)
{
    AnalizaStyluObr::ListaZdarzen l;
    for (std::size_t k = 0; k < obroty.size(); ++k)
        dodajJazde(l, std::int64_t(k) * 1200, std::vector<std::int32_t>(12, obroty[k]));
    return l;
}

} // namespace

TEST(RaportyStatystyczneGuiTest, CaptionTextsAndAChosenVehicleNotComputed)
{
    RsgOkno o;
    EXPECT_EQ(o.w.windowTitle(), QStringLiteral("Styl jazdy"));
    EXPECT_EQ(o.w.EkrStat->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Pojazd"));
    EXPECT_EQ(o.w.EkranStylJazdy->model()->columnCount(), 6);
    // Choosing vehicles alone already fills the left grid, with ten dots for the style. The ride
    // grid stays empty, as no computation has run.
    o.w.UstawPojazdy({4, 5});
    ASSERT_EQ(o.w.EkrStat->model()->rowCount(), 2);
    EXPECT_EQ(o.pojazd(0, 0), QStringLiteral("Pojazd 4"));
    EXPECT_EQ(o.pojazd(0, 1), QStringLiteral(".........."));
    EXPECT_EQ(o.w.EkranStylJazdy->model()->rowCount(), 0);
}

TEST(RaportyStatystyczneGuiTest, AVehicleWithTwoRidesShowsBoth)
{
    RsgOkno o;
    o.odczyt.Zdarzenia[1] = rsgJazdy({4200, 2500});
    o.odczyt.Zdarzenia[2] = rsgJazdy({4200, 4200, 2500});
    // The vehicles are handed over as 2, 1 to show that the grid order comes from the names and
    // not from the choice. Vehicle 2 has two rides at 4200 against one at 2500, hence "Agresywny"
    // in the second row.
    o.w.UstawPojazdy({2, 1});
    o.w.bWyznaczClick();
    EXPECT_TRUE(o.w.bWyznacz->isEnabled());
    ASSERT_EQ(o.w.EkrStat->model()->rowCount(), 2);
    // sorted by name: vehicle 1 first
    EXPECT_EQ(o.pojazd(0, 0), QStringLiteral("Pojazd 1"));
    EXPECT_EQ(o.pojazd(1, 1), QStringLiteral("Agresywny"));
    o.wybierzPojazd(0);
    ASSERT_EQ(o.w.EkranStylJazdy->model()->rowCount(), 2);
    EXPECT_EQ(o.jazda(0, 4), QStringLiteral("100%"));
    EXPECT_EQ(o.jazda(0, 5), QStringLiteral("Agresywny"));
    EXPECT_EQ(o.jazda(1, 3), QStringLiteral("100%"));
    EXPECT_EQ(o.jazda(1, 5), QStringLiteral("Ekonomiczny"));
    // The second ride begins 1200 s after 06:00:00. Only the start of the text is compared,
    // because the length of the ride follows after the two spaces.
    EXPECT_TRUE(o.jazda(1, 0).startsWith(QStringLiteral("2025-12-09\t06:20:00  ")));
    o.wybierzPojazd(1);
    EXPECT_EQ(o.w.EkranStylJazdy->model()->rowCount(), 3);
}

TEST(RaportyStatystyczneGuiTest, ReleaseOverTheCurrentSortColumnDoesNotSort)
{
    RsgOkno o;
    o.odczyt.Zdarzenia[1] = rsgJazdy({4200, 2500, 1500});
    o.w.UstawPojazdy({1});
    o.w.bWyznaczClick();
    o.wybierzPojazd(0);
    o.w.EkranStylJazdyMouseUp(5); // by style name
    EXPECT_EQ(o.w.KolumnaJazd(), 5);
    const QString pierwsza = o.jazda(0, 0);
    EXPECT_EQ(o.jazda(0, 5), QStringLiteral("Agresywny"));
    // a ride's order changed under the grid is kept by a release over the same column
    auto &wynik = const_cast<AnalizaStyluObr::TRekWynikStyluPojazdu &>(*o.w.Wyniki()[0]);
    // The swap goes through a const_cast because the window hands out its results read-only. The
    // grid reads the rides live, so the new order shows at once, and a second release over column
    // 5 must not sort it back.
    std::swap(wynik.Jazdy[0], wynik.Jazdy[2]);
    o.w.EkranStylJazdyMouseUp(5);
    EXPECT_NE(o.jazda(0, 0), pierwsza);
    o.w.EkranStylJazdyMouseUp(0);
    EXPECT_EQ(o.jazda(0, 0), pierwsza); // by start time: the first ride again
    // The heading of the column sorted by is drawn bold; here that is column 0 after the last
    // release.
    EXPECT_EQ(o.w.EkranStylJazdy->model()->headerData(0, Qt::Horizontal, Qt::FontRole)
                      .value<QFont>()
                      .bold(),
              true);
}

TEST(RaportyStatystyczneGuiTest, EscDuringTheAnalysisKeepsTheResultsSoFar)
{
    RsgOkno o;
    for (const std::int32_t id : {1, 2, 3})
        o.odczyt.Zdarzenia[id] = rsgJazdy({4200});
    // The third reading is interrupted, so results 1 and 2 remain. Vehicle 3 leaves the grid as
    // well, although it was chosen: the rows follow the results after a computation.
    o.odczyt.EscPrzyOdczycie = 3;
    o.w.UstawPojazdy({1, 2, 3});
    o.w.bWyznaczClick();
    ASSERT_EQ(o.w.Wyniki().size(), 2u);
    EXPECT_EQ(o.w.EkrStat->model()->rowCount(), 2);
    EXPECT_EQ(o.pojazd(1, 1), QStringLiteral("Agresywny"));
    EXPECT_TRUE(o.w.bWyznacz->isEnabled());
}

TEST(RaportyStatystyczneGuiTest, ExportWritesTheListAndAFileThatCannotBeCreatedSaysError1)
{
    RsgOkno o;
    o.w.UstawPojazdy({1, 2, 3});
    QTemporaryDir tmp;
    const QString plik = tmp.filePath(QStringLiteral("style.txt"));
    // The scripted user interface answers the save dialog with this path. No vehicle has been
    // computed, yet the export still writes the heading line and three rows, so four line feeds.
    o.ui->queueSaveFile(plik);
    o.w.SpeedButton4Click();
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count('\n'), 4);
    EXPECT_TRUE(o.ui->messages().isEmpty());

    // The folder "brak" does not exist, so the file cannot be created and the window has to tell
    // the user.
    o.ui->queueSaveFile(tmp.filePath(QStringLiteral("brak/style.txt")));
    o.w.SpeedButton4Click();
    EXPECT_EQ(o.ui->messages(), QStringList{QStringLiteral("Error1")});
    // The messages are emptied so that the check after the third click sees only what that click
    // adds; with no path queued the dialog counts as cancelled.
    o.ui->clear();
    o.w.SpeedButton4Click(); // cancelled: nothing
    EXPECT_TRUE(o.ui->messages().isEmpty());
}

TEST(RaportyStatystyczneGuiTest, DetailWindowFadesInOverARideAndOutOnAClick)
{
    RsgOkno o;
    o.odczyt.Zdarzenia[1] = rsgJazdy({4200});
    o.w.UstawPojazdy({1});
    o.w.bWyznaczClick();
    o.w.show();
    o.wybierzPojazd(0);
    o.w.EkranStylJazdyDblClick(); // no ride row selected: nothing
    TORaportSJSzczegoly *s = o.w.Szczegoly();
    EXPECT_FALSE(s->isVisible());
    o.w.EkranStylJazdy->setCurrentIndex(o.w.EkranStylJazdy->model()->index(0, 0));
    o.w.EkranStylJazdyDblClick();
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->EkrStatC->model()->rowCount(), int(s->Odcinki().size()));
    EXPECT_EQ(s->EkrStatC->model()->index(0, 2).data().toString(), QStringLiteral("Wysokie"));
    // With the timer running, a real tick could slip in between the manual ones and upset the
    // count. Each tick adds 20: eleven give 220, still below the limit, and the twelfth gives 240
    // and stops the timer.
    s->Timer1.stop(); // the ticks by hand
    for (int k = 0; k < 11; ++k)
        s->Timer1Timer();
    EXPECT_EQ(s->Alfa(), 220);
    s->Timer1Timer();
    EXPECT_EQ(s->Alfa(), 240); // above 230: the timer stopped
    EXPECT_FALSE(s->Timer1.isActive());
    o.w.EkranStylJazdyClick();
    EXPECT_EQ(s->StanZanikania(), 2);
    s->Timer1.stop();
    // Either condition ends the loop, so a window that reaches 0 but stays visible fails the check
    // below instead of ticking on.
    while (s->isVisible() && s->Alfa() > 0)
        s->Timer1Timer();
    EXPECT_FALSE(s->isVisible());
    o.w.hide();
}

TEST(RaportyStatystyczneGuiTest, PrintingOnAPdfPrinterHoldsTitlePeriodAndOneRowPerVehicle)
{
    RsgOkno o;
    o.odczyt.Zdarzenia[1] = rsgJazdy({4200});
    o.w.UstawPojazdy({1, 2, 3});
    // Day numbers with a fraction for the time: 46083.0 is 2026-03-02 and 46089.5 is noon on
    // 2026-03-08. The printed period keeps the dates and drops the noon.
    o.w.UstawOkres(46083.0, 46089.5);
    o.w.bWyznaczClick();
    TODrukara drukara;
    // The window prints through these global pointers, so they have to be set before the click.
    ODrukara = &drukara;
    TODrukowanieTekstowe druk;
    ODrukowanieTekstowe = &druk;
    QPrinter printer{QPrinter::HighResolution};
    const QString plik = o.dir.file(QStringLiteral("wydruk.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(plik);
    o.ui->setPrinter(&printer);

    o.w.SpeedButton5Click(); // the printer setup cancelled: nothing printed
    EXPECT_FALSE(QFile::exists(plik));
    o.ui->queuePrinterChoice(true);
    o.w.SpeedButton5Click();
    EXPECT_EQ(druk.Tytul, QStringLiteral("Styl jazdy kierowców"));
    EXPECT_EQ(druk.OkresOd, QStringLiteral("2026-03-02"));
    EXPECT_EQ(druk.OkresDo, QStringLiteral("2026-03-08"));
    ASSERT_EQ(druk.Wiersze().size(), 4u);
    EXPECT_EQ(druk.Wiersze()[0]->Komorki, (QStringList{"Pojazd", "Styl jazdy"}));
    EXPECT_EQ(druk.Wiersze()[1]->Komorki, (QStringList{"Pojazd 1", "Agresywny"}));
    EXPECT_EQ(druk.Wiersze()[3]->Komorki.last(), QStringLiteral("???"));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    // Both globals point at local objects of this test and are cleared before those go out of
    // scope, so that a later test does not find dangling pointers.
    ODrukowanieTekstowe = nullptr;
    ODrukara = nullptr;
}
