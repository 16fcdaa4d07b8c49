// The "Wizyty" window offscreen: the controls as the metadata-cache option shows them, the
// disabled "Dodaj do autoraportów", a queued run without vehicles, a computed run over the day
// cache shown in the grid, folding by double click and a note through the dialog's answer, the
// area choice taken only when accepted, and the settings written when the window closes.
#include "core/Oglowny.h"
#include "events/EV_Odczyt.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/areavisits/EV_RpOdwiedzinObs.h"
#include "reporting/ui/common/PolaPrzeliczenia.h"
#include "server/ZrodloPojazdow.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

using velmo::test::TempProgramFolder;
// The tests drive the window as a user would, by calling its click handlers and reading its
// controls, its grid model and the files it writes. Events are first saved to the day cache under
// a vehicle's serial number; the window is then given vehicle ids and a period, and a run fills
// the grid. The vehicle source and the program's global state are global pointers, so their guards
// are created before the window and outlive it. Dialogs are replaced by callbacks whose return
// value plays the user's answer.
constexpr TDateTime kDzien = 46090;
constexpr TDateTime kMin = 1.0 / 1440;

// Vehicles 1 and 2 have the serial numbers 7001 and 7002. The window is given the ids while the
// cache is filled by serial number, so a run finds its events only through this source.
struct Flota
{
    Flota()
    {
        std::vector<velmo::TDanePojazdu> v(2);
        for (int i = 0; i < 2; ++i) {
            v[std::size_t(i)].Id = i + 1;
            v[std::size_t(i)].SN = 7001 + i;
            v[std::size_t(i)].Nazwa = QStringLiteral("WX %1").arg(i + 1);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(v));
    }
    ~Flota() { velmo::ustawZrodloPojazdow(nullptr); }
};

// All three counters are equal, so the result does not depend on which one the report reads. Area
// 0 with the mark set is an exit.
TRekZdarzenie ev(double minute, std::int32_t area, bool mark)
{
    TRekZdarzenie r;
    r.UstawCzas(kDzien + minute * kMin);
    r.UstawObszar(1, area);
    r.UstawFlage1(14, mark);
    r.UstawLicznik1(5000);
    r.UstawLicznik2(5000);
    r.UstawLicznik3(5000);
    return r;
}

// The program's global state for one test, the metadata-cache option on (its default).
struct Glowny
{
    Toglowny g;
    Glowny()
    {
        oglowny = &g;
        g.OpcjeZaaw.setBrakCacheEV(true);
    }
    ~Glowny() { oglowny = nullptr; }
};

} // namespace

TEST(AreaVisitsWindow, ControlsAndAQueuedRunWithoutVehicles)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Glowny glowny;
    for (bool bezCache : {true, false}) {
        SCOPED_TRACE(bezCache);
        // Set before the window is constructed, since the visibility is checked right after
        // construction.
        oglowny->OpcjeZaaw.setBrakCacheEV(bezCache);
        TOEV_RpOdwiedzinObs w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Wizyty"));
        // The window is not shown here, so isVisible() would be false for every control;
        // isVisibleTo() tells whether the control would appear along with the window.
        EXPECT_EQ(w.bSzybko->isVisibleTo(&w), bezCache);
        EXPECT_EQ(w.bWyznacz->isVisibleTo(&w), !bezCache);
        EXPECT_EQ(w.Pola->ZSerwera->isVisibleTo(&w), !bezCache);
        EXPECT_EQ(w.Pola->Automatycznie->isVisibleTo(&w), !bezCache);
        EXPECT_FALSE(w.Dodajdoautoraportu1->isEnabled());
        EXPECT_FALSE(w.cbSzczeg->isChecked());
        EXPECT_TRUE(w.cbKor->isChecked() && w.cbDPlatne->isChecked());
        // without the queued button the choices do nothing
        bool zapytano = false;
        w.WybierzPojazdy = [&](const std::vector<std::int32_t> &) {
            zapytano = true;
            return std::vector<std::int32_t>{1};
        };
        w.ePojazdClick();
        EXPECT_EQ(zapytano, bezCache);
    }
    oglowny->OpcjeZaaw.setBrakCacheEV(true);
    TOEV_RpOdwiedzinObs w;
    // The message list is compared as a whole below, so anything recorded earlier has to go first.
    ui->clear();
    w.bSzybkoClick();
    EXPECT_FALSE(w.bSzybko->isEnabled()); // busy until the queue calls back
    // The queued run finishes through the event loop, so the test has to pump it; a plain wait
    // would leave the button disabled.
    EXPECT_TRUE(velmo::test::waitPumping([&] { return w.bSzybko->isEnabled(); }, 2000));
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Proszę wybrać pojazdy")});
    EXPECT_EQ(w.LiczbaZadan(), 0);
}

TEST(AreaVisitsWindow, ARunFoldingANoteAndTheAreaChoice)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Flota flota;
    Glowny glowny;
    TOCacheUwag uwagi;
    {
        TOEV_Odczyt o;
        // Two stays in area 3, from 600 to 630 and from 700 to 720. The first and last day are the
        // same whole day number, which drops the time of day.
        ASSERT_TRUE(o.ZapiszDoCache(7001, {ev(600, 3, true), ev(630, 0, true), ev(700, 3, true),
                                           ev(720, 0, true)},
                                    std::int64_t(kDzien), std::int64_t(kDzien)));
    }
    TOEV_RpOdwiedzinObs w;
    w.Raport().WejsciaWirtualne = false;
    // The report keeps a plain pointer; uwagi is declared before the window and so is destroyed
    // after it.
    w.Raport().Uwagi = &uwagi;
    w.Raport().NazwaObszaru = [](std::int32_t id) { return QStringLiteral("Obszar %1").arg(id); };
    w.UstawPojazdy({1});
    EXPECT_EQ(w.ePojazd->text(), QStringLiteral("Ilość wybranych: 1"));
    w.UstawOkres(kDzien, kDzien);
    // The box starts unchecked, and without it the two visit rows would be missing from the grid.
    w.cbSzczeg->setChecked(true);
    // Unlike bSzybkoClick, this run is complete on return, so the result is read without pumping
    // events.
    w.bWyznaczClick();
    ASSERT_TRUE(w.Wyznaczono());
    // area total, vehicle total, two visits; the grid has a row per row
    ASSERT_EQ(w.Raport().Wiersze.size(), 4u);
    EXPECT_EQ(w.ModelEkranu->LiczbaWierszy(), 4);
    // Grid rows count from 1: row 1 is the area total, row 2 the vehicle total, rows 3 and 4 the
    // visits.
    EXPECT_EQ(w.ModelEkranu->Komorka(EV_RpOdwiedzinObs::kPojazd, 1).Tekst,
              QStringLiteral("Obszar 3"));
    EXPECT_EQ(w.ModelEkranu->Komorka(EV_RpOdwiedzinObs::kIlosc, 2).Tekst, QStringLiteral("2"));

    w.EkranDblClick(2, 0); // the vehicle total folds its visits
    EXPECT_EQ(w.ModelEkranu->LiczbaWierszy(), 2);
    w.EkranDblClick(2, 0);
    EXPECT_EQ(w.ModelEkranu->LiczbaWierszy(), 4);

    // a note on the second visit, in the "Uwagi" column
    w.EdytujUwage = [](const TOEV_RpOdwiedzinObs::TUwaga &) {
        // A filled optional is an accepted dialog.
        return std::optional<TOEV_RpOdwiedzinObs::TUwaga>(
                {QStringLiteral("klient zamknięty"), velmo::kolorRGB(255, 0, 0), velmo::kKolorBialy});
    };
    // The column decides what the double click does: here it edits the note, while column 0 of the
    // vehicle total folded the rows.
    w.EkranDblClick(4, EV_RpOdwiedzinObs::kUwagi);
    EXPECT_EQ(w.ModelEkranu->Komorka(EV_RpOdwiedzinObs::kUwagi, 4).Tekst,
              QStringLiteral("klient zamknięty"));
    // The note is found by serial number, entry time and area. The time is written with the same
    // expression as in ev(), so both give the same double.
    EXPECT_EQ(uwagi.PobierzUwage(5, 7001, kDzien + 700 * kMin, 3).tekst,
              QStringLiteral("klient zamknięty"));

    // only an accepted choice replaces the areas (and is written)
    w.WybierzObszary = [](const std::vector<std::int32_t> &) {
        // An empty optional is a cancelled dialog, which differs from accepting an empty list.
        return std::optional<std::vector<std::int32_t>>();
    };
    w.Edit1Click();
    EXPECT_TRUE(w.Raport().WybraneObszary.empty());
    w.WybierzObszary = [](const std::vector<std::int32_t> &) {
        return std::optional<std::vector<std::int32_t>>(std::vector<std::int32_t>{3, 9});
    };
    w.Edit1Click();
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("Ilość wybranych: 2"));
    // One id per line, with a CRLF after the last one too.
    EXPECT_EQ(dir.read(QLatin1String(EV_RpOdwiedzinObs::kPlikObszarow)), QByteArray("3\r\n9\r\n"));

    // Qt sends a hide event only to a widget that was visible, so show() has to come first. The
    // file must then hold the box checked earlier in this test.
    w.show();
    w.hide();
    EXPECT_TRUE(dir.read(QLatin1String(EV_RpOdwiedzinObs::kPlikUstawien)).contains("cbSzczeg = \"TAK\""));
}

TEST(AreaVisitsWindow, TheUnattendedEntriesTellWhatTheyDid)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Flota flota;
    Glowny glowny;
    velmo::test::installLogos(dir.path());
    {
        TOEV_Odczyt o;
        // Only serial number 7001 gets events; vehicle 2 is left without any for the cases with no
        // rows.
        ASSERT_TRUE(o.ZapiszDoCache(7001, {ev(600, 3, true), ev(630, 0, true)},
                                    std::int64_t(kDzien), std::int64_t(kDzien)));
    }
    TOEV_RpOdwiedzinObs w;
    w.Raport().WejsciaWirtualne = false;
    w.Raport().NazwaObszaru = [](std::int32_t id) { return QStringLiteral("Obszar %1").arg(id); };
    using Wpis = WynikEksportu (TOEV_RpOdwiedzinObs::*)(const QString &);
    struct Przypadek
    {
        const char *nazwa;
        // A pointer to member lets one table run both the PDF and the CSV entry through the same
        // steps.
        Wpis wpis;
        // The CSV entry needs the writer as well: without it both entries return Blad.
        bool zDrukarka; // the program's PDF writer exists
        std::vector<std::int32_t> pojazdy;
        const char *plik; // "brak/" is a folder that does not exist
        WynikEksportu wynik;
    };
    const Przypadek przypadki[] = {
            {"pdf written", &TOEV_RpOdwiedzinObs::ZapiszPDF, true, {1}, "w.pdf",
             WynikEksportu::Zapisany},
            {"csv written", &TOEV_RpOdwiedzinObs::ZapiszCSV, true, {1}, "w.csv",
             WynikEksportu::Zapisany},
            // a vehicle without visits: the table's title and headings are still the report
            {"pdf no rows", &TOEV_RpOdwiedzinObs::ZapiszPDF, true, {2}, "n.pdf",
             WynikEksportu::Zapisany},
            {"csv no rows", &TOEV_RpOdwiedzinObs::ZapiszCSV, true, {2}, "n.csv",
             WynikEksportu::Zapisany},
            {"pdf unwritable", &TOEV_RpOdwiedzinObs::ZapiszPDF, true, {1}, "brak/w.pdf",
             WynikEksportu::Blad},
            {"csv unwritable", &TOEV_RpOdwiedzinObs::ZapiszCSV, true, {1}, "brak/w.csv",
             WynikEksportu::Blad},
            {"pdf without writer", &TOEV_RpOdwiedzinObs::ZapiszPDF, false, {1}, "x.pdf",
             WynikEksportu::Blad},
            {"csv without writer", &TOEV_RpOdwiedzinObs::ZapiszCSV, false, {1}, "x.csv",
             WynikEksportu::Blad},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::unique_ptr<TODrukPDF> pdf;
        if (p.zDrukarka) {
            pdf = std::make_unique<TODrukPDF>();
            ODrukPDF = pdf.get();
        }
        w.UstawPojazdy(p.pojazdy);
        w.UstawOkres(kDzien, kDzien);
        // The window is reused for all cases, so the old result is dropped first; otherwise the
        // check after the click could pass on the previous run.
        w.KasujWyznaczono();
        w.bWyznaczClick();
        ASSERT_TRUE(w.Wyznaczono());
        const QString plik = dir.file(QString::fromLatin1(p.plik));
        EXPECT_EQ((w.*p.wpis)(plik), p.wynik);
        // Each case has its own file name, so a file left by an earlier case cannot satisfy this
        // check.
        EXPECT_EQ(QFile::exists(plik), p.wynik == WynikEksportu::Zapisany);
        // The automatic path has to be empty after a failed output too, not just after a written
        // one.
        EXPECT_TRUE(oglowny->PlikEksportuAuto.isEmpty());
    }
    EXPECT_TRUE(dir.read(QStringLiteral("w.pdf")).startsWith("%PDF"));
    // None of the cases may open the save dialog, not even those that fail.
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).isEmpty());
}
