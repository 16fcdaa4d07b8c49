// The older trips report window over computed rows: the grid's texts and shaded marking that
// stops above the summary part, the TAB export and its failure reported, a missing vehicle
// reported, and printing that happens only after "OK" of the print options.
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeGeometria.h"
#include "events/DostepBDZ.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/output/RPObszarowConfDruk.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/trips/RaportPrzejazdow.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

constexpr double kSekunda = 1.0 / 86400;
constexpr double kStart = 46083.25;
using W = TRaportPrzejazdow;

// The argument `ds` sets both the latitude and all three distance counters, so equal values mean a
// vehicle that stands: 9000 gives 51.5009 degrees and a counter of 9000 in each source.
TRekZdarzenieStare poz(double s, int predkosc, bool zaplon, int ds)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kStart + s * kSekunda);
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(51.5 + ds / 1e7, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(19.0, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawPredkosc(std::uint8_t(predkosc));
    r.UstawWejscia(zaplon ? 1 : 0);
    r.UstawDS1(ds);
    r.UstawDS2(ds);
    r.UstawDS3(ds);
    return r;
}

// Thirty positions a minute apart give every test the same day: a drive from 0 s, a stand with the
// ignition off from 600 s to 1140 s, and a drive from 1200 s. The folder and the scripted messages
// are declared before the window, so they exist when it is built and outlive it.
struct Okno
{
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    TORaportPrzejazdow w;
    Okno()
    {
        W &r = w.Raport();
        r.Dekoder = [](velmo::ZrodloAdresowTrasy) { return std::shared_ptr<velmo::DekoderTrasy>(); };
        r.Opcje.InformacjaOPozycji = false;
        r.Opcje.Ulice = false;
        std::vector<TRekZdarzenieStare> p;
        for (int i = 0; i < 10; ++i)
            p.push_back(poz(60 * i, 50, true, 1000 * i));
        // The counter stays at 9000, the value the first drive ended with, so that drive measures
        // 9 km.
        for (int i = 10; i < 20; ++i)
            p.push_back(poz(60 * i, 0, false, 9000));
        // The counter goes on from the stand without a gap: 10000 at i = 20, up to 19000 at i =
        // 29.
        for (int i = 20; i < 30; ++i)
            p.push_back(poz(60 * i, 50, true, 9000 + 1000 * (i - 19)));
        r.Dostep().Zdarzenia = p;
        r.Dostep().Od = kStart;
        r.Dostep().Do = kStart + 1;
        r.IdPojazdu = 3;
        r.Oblicz();
        w.Odswiez();
    }
    velmo::grid::ReportTableModel &model() { return *w.Ekran->model(); }
    // Takes a grid row counted from 0 and reads the brush of column 1; the mask drops the alpha
    // byte that `rgb()` puts on top, leaving 0xRRGGBB.
    velmo::TColor tlo(int wiersz)
    {
        return velmo::TColor(model().data(model().index(wiersz, 1), Qt::BackgroundRole)
                                     .value<QBrush>()
                                     .color()
                                     .rgb()
                             & 0xFFFFFF);
    }
};

} // namespace

TEST(OlderTripsReportWindow, GridTextsAndMarking)
{
    Okno o;
    const W &r = o.w.Raport();
    // Must stop the test on a mismatch, because the loop below indexes rows 0 to 6.
    ASSERT_EQ(r.Wiersze.size(), 7u); // drive, stop, drive, separator, three sums
    ASSERT_EQ(o.model().rowCount(), 7);
    EXPECT_EQ(o.model().data(o.model().index(0, 1)).toString(), QString(11, u' ') + QStringLiteral("Jazda"));
    EXPECT_EQ(o.model().data(o.model().index(0, 5)).toString(), QStringLiteral("9km"));
    EXPECT_EQ(o.model().data(o.model().index(3, 2)).toString(), QStringLiteral("--------------"));
    EXPECT_EQ(o.model().headerData(2, Qt::Horizontal).toString(), r.TekstNaglowka(2));
    o.w.Zaznaczwszystko1Click();
    // marked rows on their colour at 70 %; the separator and the sums keep theirs
    for (int i = 0; i < 7; ++i) {
        const velmo::TColor c = r.KolorTla(*r.Wiersze[std::size_t(i)]);
        velmo::TColor oczekiwany = i < 3 ? Robocze::SkalujKolor(c, 70) : c;
        // the brush is RGB, the record Windows BGR
        const velmo::TColor bgr = ((oczekiwany & 0xFF) << 16) | (oczekiwany & 0xFF00) | ((oczekiwany >> 16) & 0xFF);
        const velmo::TColor got = o.tlo(i);
        // Either byte order passes: for 0x112233 the grid may return 0x112233 or 0x332211.
        EXPECT_TRUE(got == bgr || got == oczekiwany) << i;
    }
    o.w.Odznaczwszystko1Click();
    // The marking counts grid rows from 1 because the header is row 0, so this asks about model
    // row 0.
    EXPECT_FALSE(r.Zaznaczony(1));
}

TEST(OlderTripsReportWindow, ExportAndItsFailure)
{
    Okno o;
    const QString plik = o.folder.file(QStringLiteral("p.txt"));
    o.w.SpeedButton4Click(plik);
    EXPECT_TRUE(o.ui->messages().isEmpty());
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One line end for the header and one for each row: 8 for the seven rows.
    EXPECT_EQ(f.readAll().count('\n'), qsizetype(o.w.Raport().Wiersze.size()) + 1);
    QDir(o.folder.path()).mkpath(QStringLiteral("folder"));
    // A folder already holds this name, so the file can't be opened for writing. The successful
    // export left no message, so the single one counted next belongs to this failure.
    o.w.SpeedButton4Click(o.folder.file(QStringLiteral("folder")));
    EXPECT_EQ(o.ui->messages().size(), 1);
}

TEST(OlderTripsReportWindow, NoVehicleIsReported)
{
    Okno o;
    // The fixture has already computed seven rows, so the checks below also prove that a refused
    // run clears the earlier result.
    o.w.Raport().IdPojazdu = -1;
    o.w.bWyznaczClick();
    EXPECT_EQ(o.ui->messages().size(), 1);
    EXPECT_TRUE(o.w.Raport().Wiersze.empty());
    EXPECT_EQ(o.w.Ekran->model()->rowCount(), 1); // the grid keeps its one empty row
    EXPECT_TRUE(o.w.bWyznacz->isEnabled());
}

TEST(OlderTripsReportWindow, PrintOnlyAfterOk)
{
    Okno o;
    TODrukowanieTekstowe druk;
    // The global points at a local object, so it must be reset before the test ends. Only EXPECT
    // checks are used here: a failing ASSERT would return early and leave the pointer dangling.
    ODrukowanieTekstowe = &druk;
    o.w.PokazDialog = [](QDialog &) { return false; }; // "Anuluj"
    o.w.SpeedButton5Click();
    EXPECT_TRUE(druk.Wiersze().empty());
    // Presses OK on the options dialog itself before accepting; any other dialog is just accepted.
    o.w.PokazDialog = [](QDialog &d) {
        if (auto *p = qobject_cast<TOParametryWydrukuRaportu *>(&d))
            p->bOKClick();
        return true;
    };
    o.w.SpeedButton5Click(); // the printer choice of the test is cancelled
    // The rows are gathered even though no printer is chosen: one header row and the seven report
    // rows, 8 in all.
    EXPECT_EQ(druk.Wiersze().size(), o.w.Raport().Wiersze.size() + 1);
    ODrukowanieTekstowe = nullptr;
}
