// The statistics window offscreen over a hand-made day cache: "Wyznacz" of the fast mode (queued,
// then computed on the fleet runner), the download-only run, the busy rule, the date check, the
// header's double click and a dragged column, the note of a row, and the unattended outputs
// written while another page is active.
#include "core/Oglowny.h"
#include "events/EV_Odczyt.h"
#include "events/ZdarzeniaTestowe.h"
#include "platform/ProgramFolder.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/output/PomoceEVSiatki.h"
#include "reporting/statistics/EV_RStat_Szerokosci.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/statistics/EV_RaportStatystyczny.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using velmo::test::kJazda;
using velmo::test::kKraj;
using velmo::test::kStan;

namespace {

// Times in this test are day numbers: the whole part is the day and the fraction the time of day,
// so 8.0 / 24 is 08:00 and 10.0 / 1440 is ten minutes.
constexpr double kDzien = 46000;
constexpr int kDni = 3;

// A vehicle's days: each day one drive of a length that grows with the vehicle's number.
std::vector<TRekZdarzenie> dni(std::int32_t sn, int v)
{
    std::vector<TRekZdarzenie> lista;
    // Declared outside the day loop, so the counter runs on over midnight. With 5 events a day the
    // 15 readings go from 105000 to 175000, a distance of 70000; later tests rely on these
    // numbers.
    std::int32_t licznik = 100000;
    for (int d = 0; d < kDni; ++d) {
        const int kroki = 4 + v;
        for (int k = 0; k <= kroki; ++k) {
            TRekZdarzenie r;
            r.UstawSN(sn);
            r.UstawCzas(kDzien + d + 8.0 / 24 + k * 10.0 / 1440);
            r.UstawFlagi1(kKraj | kStan | (k < kroki ? kJazda : 0));
            licznik += 5000;
            r.UstawLicznik1(licznik);
            r.UstawLicznik2(licznik);
            r.UstawLicznik3(licznik);
            r.UstawGPS(80);
            r.UstawPredkosc(50);
            lista.push_back(r);
        }
    }
    return lista;
}

// Gives each test three vehicles with ids 1 to 3, whose days are already in the cache, and a
// window set to them. The distances are 70000, 85000 and 100000, so the order by name (MAN,
// Scania, Volvo) differs from the order by distance.
class RStatWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the window is built below, because the tests expect okno to be in the
        // fast mode from the start.
        g.UstawOpcjeZaawDomyslne(); // "Nie używaj cache metadanych" on: the fast mode
        for (const char *sub : {"Temp", "CacheE"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        TOEV_Odczyt czytnik;
        // A failed write here is fatal in SetUp, so gtest skips the test body instead of running
        // it without data. The range written starts two days before the first event and ends after
        // the last one.
        for (int v = 0; v < 3; ++v)
            ASSERT_TRUE(czytnik.ZapiszDoCache(7000 + v, dni(7000 + v, v), std::int64_t(kDzien) - 2,
                                              std::int64_t(kDzien) + kDni + 1));
        okno = std::make_unique<TOEV_RaportStatystyczny>();
        EV_RStat_Raport::TRaport &r = okno->Raport();
        r.DanePojazdu = [](std::int32_t id) {
            EV_RStat_Obliczenia::TDanePojazdu d;
            // Indexed directly by the vehicle's id with an empty name at 0; a test that uses an id
            // above 3 must extend this table first.
            static const char *const nazwy[] = {"", "Scania", "Volvo", "MAN"};
            d.Nazwa = QString::fromLatin1(nazwy[id]);
            return d;
        };
        // Ties the ids to the serial numbers written above: id 1 gives 7000, id 3 gives 7002. Both
        // places must change together, or the window looks for days that were not stored.
        r.SNPojazdu = [](std::int32_t id) {
            return 6999 + id;
        };
        okno->Watki = 2;
        // The end is the last second of the third day, so that the period does not reach into a
        // fourth.
        okno->UstawOkres(kDzien, kDzien + kDni - 1.0 / 86400);
        okno->UstawPojazdy({1, 2, 3});
    }

    // Runs the fast mode to its end. The flag is cleared first, as one left set by an earlier run
    // would end the wait at once. The ASSERT leaves just this helper: after a timeout the test
    // goes on, already marked as failed.
    void wyznacz()
    {
        okno->Zakonczono = false;
        okno->bSzybkoClick();
        ASSERT_TRUE(velmo::test::waitPumping([this] { return okno->Zakonczono; }, 30000));
    }

    // Takes the column first, then the row; row 0 is the heading and the vehicles start at row 1.
    QString komorka(velmo::grid::TModelFunkcjiKomorek *m, int kolumna, int wiersz)
    {
        return m->Komorka(kolumna, wiersz).Tekst;
    }

    // Members are destroyed in reverse order, so the window goes first, while the options, the
    // note cache and the program folder it works with still exist. Keep okno last.
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TOCacheUwag uwagi;
    std::unique_ptr<TOEV_RaportStatystyczny> okno;
};

} // namespace

TEST_F(RStatWindow, FastWyznaczComputesEveryVehicleAndFillsTheThreePages)
{
    EXPECT_TRUE(okno->TrybSzybki());
    EXPECT_TRUE(okno->bSzybko()->isVisibleTo(okno.get()));
    EXPECT_FALSE(okno->bWyznacz()->isVisibleTo(okno.get()));
    EXPECT_EQ(okno->ePojazd()->text(), "Ilość wybranych: 3");
    wyznacz();
    EXPECT_EQ(okno->Obliczone(), 3);
    EXPECT_FALSE(okno->Zajety());
    EXPECT_TRUE(okno->bSzybko()->isEnabled());
    // Wiersze stays in the order of the ids given to UstawPojazdy, so index 0 is Scania, although
    // the grid below starts with MAN.
    const EV_RStat_Raport::TRaport &r = okno->Raport();
    // each vehicle's counter moves 5000 m an event: 5 + v events a day over three days
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(r.Wiersze[std::size_t(v)]->Podsumowanie.Dystans(), (3 * (5 + v) - 1) * 5000) << v;
    // the grid: the vehicles by name, the headings first
    velmo::grid::TModelFunkcjiKomorek *m = okno->ModelEkranu();
    // The count leaves out the heading: 3 rows are reported while row 3 is still a vehicle.
    EXPECT_EQ(m->LiczbaWierszy(), 3);
    EXPECT_EQ(komorka(m, 0, 0), "Pojazd");
    EXPECT_EQ(komorka(m, 0, 1), "MAN");
    EXPECT_EQ(komorka(m, 0, 3), "Volvo");
    EXPECT_EQ(okno->Ekran()->table()->verticalHeader()->defaultSectionSize(), 25);
    // the totals count the three vehicles; the sheet holds one block of three
    EXPECT_EQ(komorka(okno->ModelPodsumowania(), 1, 1), "3");
    EXPECT_EQ(komorka(okno->ModelStat2(), 0, 5), "Podsumowanie");
}

TEST_F(RStatWindow, ADownloadOnlyRunSetsDoneAndComputesNothing)
{
    // The flag serves one run: the window clears it itself, so the next press computes again. The
    // run still sets Zakonczono, otherwise the wait in wyznacz would time out.
    okno->TylkoPobranie = true;
    wyznacz();
    EXPECT_FALSE(okno->TylkoPobranie);
    EXPECT_EQ(okno->Obliczone(), 0);
    EXPECT_EQ(okno->Raport().Wiersze[0]->Podsumowanie.Dystans(), 0);
}

TEST_F(RStatWindow, WhileADownloadIsQueuedThePickerAndOptionsDoNothing)
{
    int wybory = 0;
    okno->WybierzPojazdy = [&wybory](const std::vector<std::int32_t> &) {
        ++wybory;
        return std::vector<std::int32_t>{1};
    };
    int dialogi = 0;
    okno->PokazDialog = [&dialogi](QDialog &) {
        ++dialogi;
        return 0;
    };
    // wyznacz() is not used here, since it waits for the end. Until waitPumping below runs the
    // event loop the run stays queued, and that is the state the clicks are tried in.
    okno->Zakonczono = false;
    okno->bSzybkoClick();
    EXPECT_TRUE(okno->Zajety());
    EXPECT_FALSE(okno->bSzybko()->isEnabled());
    okno->ePojazdClick();
    okno->bKolumnyClick();
    okno->bOpcjeClick();
    okno->bSzybkoClick(); // a second press waits for the first callback
    EXPECT_EQ(wybory, 0);
    EXPECT_EQ(dialogi, 0);
    ASSERT_TRUE(velmo::test::waitPumping([this] { return okno->Zakonczono; }, 30000));
    okno->ePojazdClick();
    // One call in total: the click during the run was dropped, not kept for later. The new choice
    // of one vehicle then replaces the three rows.
    EXPECT_EQ(wybory, 1);
    EXPECT_EQ(okno->Raport().Wiersze.size(), 1u);
}

TEST_F(RStatWindow, AnEndBeforeTheStartIsRefusedWithItsMessage)
{
    // The start is midnight of the third day and the end noon of the first. The refused press must
    // leave the window idle and must not set the done flag.
    okno->UstawOkres(kDzien + 2, kDzien + 0.5);
    okno->bWyznaczClick();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Niepoprawny zakres dat")});
    EXPECT_FALSE(okno->Zakonczono);
    EXPECT_FALSE(okno->Zajety());
}

TEST_F(RStatWindow, TheHeaderSortsByDoubleClickAndADraggedColumnIsWritten)
{
    wyznacz();
    const EV_RStat_Raport::TRaport &r = okno->Raport();
    // Column 9 is looked up by its number because its place on the screen depends on the column
    // order; the double click takes the position.
    const int dystans = r.Kolejnosc.PozycjaKolumny(9);
    okno->ekranDwuklik(dystans);
    velmo::grid::TModelFunkcjiKomorek *m = okno->ModelEkranu();
    EXPECT_EQ(komorka(m, 0, 1), "Scania"); // the shortest distance first
    EXPECT_EQ(m->KolumnaSortowania(), dystans);
    // A second double click on the same column turns the order round, so the 100000 of MAN comes
    // first.
    okno->ekranDwuklik(dystans);
    EXPECT_EQ(komorka(m, 0, 1), "MAN");

    QHeaderView *h = okno->Ekran()->table()->horizontalHeader();
    // Read before the move, which changes what stands at position 1.
    const int a = r.Kolejnosc.KolumnaNaPozycji(1);
    h->moveSection(1, 3);
    EXPECT_EQ(r.Kolejnosc.KolumnaNaPozycji(3), a);
    // the view's own move was taken back: the model's columns are the order's positions
    EXPECT_EQ(h->visualIndex(3), 3);
    QFile f(velmo::programPath(QString::fromLatin1(EV_RStat_Raport::kPlikKolejnosci)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count('\n'), 70);
}

TEST_F(RStatWindow, ANoteOfTheCurrentRowIsStoredCutAndShownInItsColours)
{
    // No run is needed, as the rows are already listed by name: MAN is 1, Scania 2 and Volvo 3.
    // Scania is nevertheless Wiersze[0], the first id given.
    okno->UstawBiezacyWiersz(2);
    // Stands in for the note's dialog: it changes the three values in place and returns true to
    // accept them. The text is 120 characters long to show the cut to 100.
    okno->EdytujUwage = [](QString &tekst, velmo::TColor &napis, velmo::TColor &tlo) {
        tekst = QString(120, u'x');
        napis = 255;
        tlo = velmo::kKolorBialy; // white leaves the row's background
        return true;
    };
    okno->WprowadzUwageClick();
    const EV_RStat_Obliczenia::TRekEkran &w = *okno->Raport().Wiersze[0]; // "Scania", row 2
    EXPECT_EQ(w.Uwaga.size(), 100);
    EXPECT_EQ(w.KolorCzcionkiUwagi, 255);
    EXPECT_EQ(w.KolorTlaUwagi, 0);
    EXPECT_EQ(uwagi.PobierzUwage(3, 1, 0, 0).tekst, QString(100, u'x'));
    // a new window reads it back
    TOEV_RaportStatystyczny drugie;
    drugie.Raport().DanePojazdu = okno->Raport().DanePojazdu;
    drugie.UstawPojazdy({1});
    EXPECT_EQ(drugie.Raport().Wiersze[0]->Uwaga, QString(100, u'x'));
}

TEST_F(RStatWindow, TheUnattendedOutputsWriteStatystykaWhileAnotherPageIsActive)
{
    wyznacz();
    // Starts from a page other than the first, because the PDF output has to switch to page 0 by
    // itself. The CSV is then tried from page 1.
    okno->Strony()->setCurrentIndex(2);
    const QString pdf = velmo::programPath(QStringLiteral("Temp/Statystyka1.pdf"));
    const QString csv = velmo::programPath(QStringLiteral("Temp/Statystyka1.csv"));
    EXPECT_EQ(okno->ZapiszPDFAuto(pdf), WynikEksportu::Zapisany);
    EXPECT_EQ(okno->Strony()->currentIndex(), 0);
    okno->Strony()->setCurrentIndex(1);
    EXPECT_EQ(okno->ZapiszCSVAuto(csv), WynikEksportu::Zapisany);
    EXPECT_EQ(g.PlikEksportuAuto, csv); // left set for the caller
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tekst = f.readAll();
    EXPECT_TRUE(tekst.contains("Scania"));
    EXPECT_TRUE(tekst.contains("Dystans"));
    EXPECT_FALSE(tekst.contains("km   ")); // no units in the CSV
    QFile p(pdf);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    EXPECT_TRUE(p.read(5) == "%PDF-");
}

TEST_F(RStatWindow, APdfThatCannotBeCreatedIsReportedNotPassedOverInSilence)
{
    wyznacz();
    // SetUp creates Temp and CacheE but no "Brak" folder, so the file cannot be opened.
    const QString pdf = velmo::programPath(QStringLiteral("Brak/Statystyka1.pdf"));
    EXPECT_EQ(okno->ZapiszPDFAuto(pdf), WynikEksportu::Blad);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(ui->messages().size(), 1);
}

TEST_F(RStatWindow, TheCacheModeComputesAtOnceAndKeepsItsButtonsAlive)
{
    g.OpcjeZaaw.setBrakCacheEV(false); // the metadata cache in use
    // Built after the option was changed, so this window starts in the cache mode; okno from SetUp
    // began in the fast one and just lends its two callbacks.
    TOEV_RaportStatystyczny w;
    w.Raport().DanePojazdu = okno->Raport().DanePojazdu;
    w.Raport().SNPojazdu = okno->Raport().SNPojazdu;
    w.UstawOkres(kDzien, kDzien + kDni - 1.0 / 86400);
    w.UstawPojazdy({1, 2, 3});
    EXPECT_FALSE(w.TrybSzybki());
    EXPECT_FALSE(w.bSzybko()->isEnabled());
    EXPECT_TRUE(w.bWyznacz()->isVisibleTo(&w));
    // There is no wait after this click: in this mode the results must be there when the call
    // returns.
    w.bWyznaczClick();
    EXPECT_TRUE(w.Zakonczono);
    EXPECT_EQ(w.Obliczone(), 3);
    // the busy state is the window's own: the picker works again after the run
    int wybory = 0;
    w.WybierzPojazdy = [&wybory](const std::vector<std::int32_t> &) {
        ++wybory;
        return std::vector<std::int32_t>{};
    };
    w.ePojazdClick();
    EXPECT_EQ(wybory, 1);
}

TEST(RStatWidths, AColumnTakesItsWidestLineInItsCellsFontPlusTen)
{
    // one column per case: its cells' texts and sizes; the heading row 0 bold
    struct Przypadek
    {
        std::vector<std::pair<QString, int>> komorki;
    };
    // The cases are a unit in the data cell, a heading broken by "|", a data cell in a larger size
    // than its heading, and a column with no text.
    const Przypadek p[] = {
            {{{QStringLiteral("Dystans"), 8}, {QStringLiteral("12345km   "), 8}}},
            {{{QStringLiteral("Licznik |początkowy"), 8}, {QStringLiteral("1"), 8}}},
            {{{QStringLiteral("a"), 8}, {QStringLiteral("Zapłon: 1d:2h / 3 / 4"), 10}}},
            {{{QString(), 8}, {QString(), 8}}},
    };
    const TFunkcjaKomorki f = [&p](int k, int w, TKomorkaDruku &c) {
        c.Tekst = p[k].komorki[std::size_t(w)].first;
        c.Rozmiar = p[k].komorki[std::size_t(w)].second;
    };
    QFont font;
    font.setPointSize(8);
    const std::vector<int> w = EV_RStat_Szerokosci::Dopasuj(f, 4, 2, font, true);
    for (int k = 0; k < 4; ++k) {
        int najszersza = 0;
        for (int r = 0; r < 2; ++r) {
            const auto &[tekst, rozmiar] = p[k].komorki[std::size_t(r)];
            const QFontMetrics fm(PomoceEV::CzcionkaRozmiaru(font, rozmiar, r == 0));
            // A "|" starts a new line, so "Licznik |początkowy" needs the width of its wider part,
            // not of both together.
            for (const QString &l : tekst.split(u'|'))
                najszersza = std::max(najszersza, fm.horizontalAdvance(l));
        }
        // The width is at least 20, and a difference of 2 pixels is accepted. The empty column
        // measures 0, which gives 0 + 10 and is raised to 20.
        EXPECT_NEAR(w[std::size_t(k)], std::max(najszersza + 10, 20), 2) << k;
    }
    EXPECT_EQ(w[3], 20);
}
