// The operation report window offscreen: its period controls, the detail grid's column order, the
// locations command and the rows of the summary page.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/RoboczeLiczby.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/PomoceEV.h"
#include "maps/CacheGeoThrd.h"
#include "reporting/operation/EV_ROgol_Szczegoly.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/output/OpcjeExpImp_Konwersja.h"
#include "reporting/ui/operation/EV_ROgol_StronaPodsumowania.h"
#include "reporting/ui/operation/EV_ROgol_StronaWynikow.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/Kalendarz.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"
#include "tables/BXML_OpcjeExpImp.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QAction>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <memory>

#include <cmath>

using velmo::test::TempProgramFolder;
namespace S = EV_ROgol_Szczegoly;

namespace {

// 23:59:59 as a fraction of a day. A TDateTime counts in days, so adding this to a midnight gives
// the last whole second of that day.
constexpr TDateTime kEndOfDay = 86399.0 / 86400.0;

// Midnight of the given day, so that callers can add a fraction: + 0.5 is noon, + 0.25 is 06:00.
// The result of tryEncodeDate is not checked, so only real calendar dates belong here.
TDateTime date(int y, int m, int d)
{
    TDateTime v = 0;
    velmo::tryEncodeDate(y, m, d, v);
    return v;
}

// The full column order expected from a partial list: the given ids first, then each id below
// LiczbaKolumn that is not there yet, ascending. {5, 0, 12} gives 5, 0, 12, 1, 2, 3, 4, 6 and so
// on up to 20.
std::vector<int> ids(std::initializer_list<int> first)
{
    std::vector<int> out(first);
    for (int id = 0; id < S::LiczbaKolumn; ++id)
        if (std::find(out.begin(), out.end(), id) == out.end())
            out.push_back(id);
    return out;
}

} // namespace

TEST(OperationReportWindow, ThePeriodStartsOnMondayAndTheCalendarFillsAllFourControls)
{
    // The window takes its default period from the current date, and the expectations below work
    // out that date again. A change of day between the two would make them differ.
    velmo::test::awayFromMidnight();
    // Declared before the window, so it is destroyed after it: the folder has to be there as long
    // as the window may read or write its files.
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOEV_RaportOgolny w;
    EXPECT_DOUBLE_EQ(w.Od(), std::floor(PomoceEV::PoczatekTygodnia()));
    // The days count from Sunday as 1, so Monday is 2.
    EXPECT_EQ(velmo::dayOfWeek(w.Od()), 2) << "a Monday";
    // The control shows 23:59 without seconds, but the value keeps the 59 seconds. Losing them
    // would shift it by about 0.0007 of a day, far more than the tolerance of 1e-9.
    EXPECT_NEAR(w.Do(), velmo::today() + kEndOfDay, 1e-9) << "the seconds a value brought stay";
    EXPECT_EQ(w.eOdT()->Tekst(), QStringLiteral("00:00"));
    EXPECT_EQ(w.eDoT()->Tekst(), QStringLiteral("23:59"));

    // one period: a template of the end date's calendar sets both dates and both times
    w.eDoD()->teraz = [] {
        // The control and, below, its calendar both get 10 January 2025 as today. The finished
        // month is then December 2024, so the template also has to step back over a year's end.
        return date(2025, 1, 10) + 0.5;
    };
    w.eDoD()->przygotujKalendarz = [](TOKalendarz &k) {
        // The calendar is not shown yet at this point, so the check asks whether the template list
        // would be visible once its parent is.
        EXPECT_TRUE(k.cbSzablonT->isVisibleTo(&k));
        k.dzis = [] {
            return velmo::CalendarDay{2025, 1, 10};
        };
        k.show();
        k.cbSzablonT->setCurrentIndex(13); // "Zakończony miesiąc"
        // setCurrentIndex does not emit activated, which Qt sends only for a choice made by the
        // user, so the signal is sent by hand.
        Q_EMIT k.cbSzablonT->activated(13);
    };
    w.eDoD()->PokazKalendarz();
    EXPECT_DOUBLE_EQ(w.Od(), date(2024, 12, 1));
    EXPECT_NEAR(w.Do(), date(2024, 12, 31) + kEndOfDay, 1e-9);

    // a time typed by the user counts as shown; an emptied time is its day's start or end
    w.eOdT()->UstawCzasTekst(QStringLiteral("07:30"));
    // Blanks around the colon are an emptied time field. For the end time it counts as 23:59:59,
    // so the period still ends with the last second of 31 December.
    w.eDoT()->UstawCzasTekst(QStringLiteral("  :  "));
    EXPECT_DOUBLE_EQ(w.Od(), date(2024, 12, 1) + 7.5 / 24);
    EXPECT_NEAR(w.Do(), date(2024, 12, 31) + kEndOfDay, 1e-9);
}

TEST(OperationReportWindow, AnEmptiedDateTakesBackItsLastDate)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOEV_RaportOgolny w;
    w.UstawOkres(date(2024, 5, 6) + 0.25, date(2024, 5, 8) + 0.75);
    // -1 empties the date field. The period goes on using the last date, here 6 May 06:00, even
    // before the field is left; leaving it then puts that date back on show.
    w.eOdD()->UstawDate(-1);
    EXPECT_DOUBLE_EQ(w.Od(), date(2024, 5, 6) + 0.25) << "no period from the calendar's day zero";
    w.eOdD()->WywolajOnExit();
    EXPECT_EQ(w.eOdD()->PobierzDate(), date(2024, 5, 6));
    // a date typed in replaces it
    w.eDoD()->UstawDateTekst(QStringLiteral("24-05-09"));
    w.eDoD()->WywolajOnExit();
    // The field is emptied a second time to show which date was remembered: the typed 9 May has to
    // come back, not the 8 May that UstawOkres had set.
    w.eDoD()->UstawDate(-1);
    w.eDoD()->WywolajOnExit();
    EXPECT_EQ(w.eDoD()->PobierzDate(), date(2024, 5, 9));
}

TEST(OperationReportWindow, TheDetailGridFollowsItsOrderFileAndTheOptions)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    // a file listing some ids, with lines that are no id: those come first, the rest ascending
    ASSERT_TRUE(dir.write(QStringLiteral("evrpogolkolejkol.cfg"),
                          "5\r\n0\r\n-1\r\nabc\r\n12\r\n99\r\n"));
    // The window is created after the file is written because it takes the column order while it
    // is being built. Of the six lines, -1, abc and 99 are dropped: 99 lies beyond the 21 columns.
    TOEV_RaportOgolny w;
    EXPECT_EQ(w.Ekran()->visibleColumnIds(), ids({5, 0, 12}));
    QHeaderView *header = w.Ekran()->table()->horizontalHeader();
    const std::pair<int, int> widths[] = {{S::Czas, 130},   {S::Zdarzenie, 250}, {S::Pozycja, 350},
                                          {S::Obszar, 210}, {S::Temp6, 60},      {S::Obroty, 70}};
    // sectionSize takes the logical index, which is the column id here, so the widths hold
    // whatever order the file has put the columns in.
    for (const auto &[id, width] : widths)
        EXPECT_EQ(header->sectionSize(id), width) << id;
    EXPECT_EQ(header->model()->headerData(S::Pozycja, Qt::Horizontal).toString(),
              QStringLiteral("Pozycja"));
    EXPECT_FALSE(w.Ekran()->table()->isSortingEnabled()) << "the details are a time line";

    // dragging "Czas" to the front writes the order, 21 lines
    header->moveSection(header->visualIndex(S::Czas), 0);
    // "Czas" has id 0 and stood second after 5. moveSection takes visual positions, hence the
    // visualIndex call above; the other columns keep their order among themselves.
    EXPECT_EQ(w.Ekran()->visibleColumnIds(), ids({0, 5, 12}));
    const QList<QByteArray> lines = dir.read(QStringLiteral("evrpogolkolejkol.cfg")).split('\n');
    // At least 21 and not exactly 21, because a line break after the last number leaves one more,
    // empty part in the split. Trimming the parts removes a carriage return.
    ASSERT_GE(lines.size(), 21);
    EXPECT_EQ(lines[0].trimmed(), "0");
    EXPECT_EQ(lines[1].trimmed(), "5");
    EXPECT_EQ(lines[2].trimmed(), "12");
    EXPECT_EQ(lines[3].trimmed(), "1");
    EXPECT_EQ(lines[20].trimmed(), "20");

    // a column whose option is off is not shown; the search needs the event column
    w.raport().Opcje.Rekord.ustawPrzelacznik(TRekOpcjeROgol::Jazda, false);
    w.raport().Opcje.Rekord.ustawPrzelacznik(TRekOpcjeROgol::Zdarzenie, false);
    // Changing the switches in the options record does not touch the grid by itself; this call
    // applies them to the columns.
    w.UkladKolumnSzczegolow();
    EXPECT_FALSE(w.Ekran()->isColumnShown(S::TrybJazdy));
    EXPECT_FALSE(w.Ekran()->isColumnShown(S::Zdarzenie));
    EXPECT_TRUE(w.Ekran()->isColumnShown(S::Pozycja));
    w.WypelnijListeSzukania();
    EXPECT_EQ(w.cbWysz()->count(), 0);
}

TEST(OperationReportWindow, TheLocationsCommandGivesTheRowsTheirAddresses)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOEV_RaportOgolny w;
    for (int i = 0; i < 3; ++i) {
        auto r = std::make_unique<TRekWierszSzczegolow>();
        // Rows 0 and 2 are stops and row 1 is a street passage, so the test can tell which kinds
        // of row the command looks up.
        r->Rodzaj = i == 1 ? RodzajWiersza::PrzejazdUlica : RodzajWiersza::Postoj;
        r->Dlugosc = 19 + i;
        r->Szerokosc = 51;
        // Each row starts with its coordinates as text. That is also what a row without a
        // looked-up address must still show at the end.
        r->Lokalizacja = EV_ROgol_Wiersze::TekstPolozenia(r->Dlugosc, r->Szerokosc);
        w.raport().Wiersze.Wiersze.push_back(std::move(r));
    }
    TOCacheGeoThrd &resolver = *w.WatekAdresow();
    // The lookup runs inside the click itself, so the results can be checked right after it and
    // the plain int counter needs no locking.
    resolver.UstawTrybWTymSamymWatku(true);
    int lookups = 0;
    resolver.UstawWyszukiwanie([&](double lon, double) {
        ++lookups;
        TRekAdresPozycji a;
        // The longitude goes into the address, and it differs from row to row (19, 20, 21). An
        // address that landed in the wrong row would show.
        a.PelnyAdres = QStringLiteral("Adres %1").arg(lon);
        return a;
    });
    EXPECT_EQ(w.Button3()->text(), QStringLiteral("Wyznacz lokalizację pozycji"));
    // nothing while "Wyznacz" is disabled (a request is on its way)
    w.BlokujPrzyciski(true);
    w.Button3()->click();
    EXPECT_EQ(lookups, 0);
    EXPECT_FALSE(w.LokalizacjeWyznaczone());
    w.BlokujPrzyciski(false);
    w.Button3()->click();
    // Two lookups for three rows: the street passage is left out and keeps its coordinates, as the
    // check of row 1 below confirms.
    EXPECT_EQ(lookups, 2);
    EXPECT_TRUE(w.LokalizacjeGotowe());
    EXPECT_TRUE(w.LokalizacjeWyznaczone());
    EXPECT_EQ(w.raport().Wiersze[0].Lokalizacja, QStringLiteral("Adres 19"));
    EXPECT_EQ(w.raport().Wiersze[1].Lokalizacja, EV_ROgol_Wiersze::TekstPolozenia(20, 51));
    EXPECT_EQ(w.raport().Wiersze[2].Lokalizacja, QStringLiteral("Adres 21"));
}

TEST(OperationReportWindow, TheStreetPassagesCommandIsDisabledWhileNoDecoderIsInstalled)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOEV_RaportOgolny w;
    QAction *a = w.AkcjaPrzejazdow();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QStringLiteral("Wyznacz przejazdy ulicami w tym okresie"));
    EXPECT_FALSE(a->isEnabled());
    auto r = std::make_unique<TRekWierszSzczegolow>();
    r->Rodzaj = RodzajWiersza::Jazda;
    // A drive from 06:00 to 07:12 (0.05 of a day is 72 minutes), so the report is not empty when
    // the command is called.
    r->Czas = 46091.25;
    r->CzasKonca = 46091.3;
    w.raport().Wiersze.Wiersze.push_back(std::move(r));
    // no dead click: called anyway, it changes nothing
    w.Wyznaczprzejazdyulicamiwtymokresie1Click();
    EXPECT_EQ(w.raport().Wiersze.Wiersze.size(), 1u);
    EXPECT_FALSE(a->isEnabled());
}

TEST(OperationReportWindow, ARunStopsTheLookupOfTheRowsItReplaces)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOEV_RaportOgolny w;
    for (int i = 0; i < 20; ++i) {
        auto r = std::make_unique<TRekWierszSzczegolow>();
        r->Rodzaj = RodzajWiersza::Postoj;
        r->Lokalizacja = QStringLiteral("0  0");
        w.raport().Wiersze.Wiersze.push_back(std::move(r));
    }
    // Atomic because the lookup runs on the resolver's thread, while the test reads the counter
    // from its own.
    std::atomic<int> lookups{0};
    TOCacheGeoThrd *resolver = w.WatekAdresow();
    resolver->UstawWyszukiwanie([&lookups, resolver](double, double) {
        ++lookups;
        // the lookup lasts until the run's stop (bounded, so a missing stop fails, not hangs)
        QElapsedTimer t;
        t.start();
        while (!resolver->Zatrzymany() && t.elapsed() < 20000)
            QThread::msleep(1);
        TRekAdresPozycji a;
        a.PelnyAdres = QStringLiteral("Stary adres");
        return a;
    });
    w.Button3Click();
    // Certain to hold: the lookup waits for a stop that has not been given yet, so it cannot have
    // finished in the meantime.
    ASSERT_TRUE(w.WatekAdresow()->Zajety());
    // the run ends at its check (no vehicle), but its start has stopped the lookup
    w.PoPobraniuZdarzen();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Proszę wybrać pojazd")});
    EXPECT_FALSE(w.WatekAdresow()->Zajety());
    // Delivers whatever the stopped lookup may have queued for this thread, so that a late result
    // would show in the checks below.
    QCoreApplication::processEvents();
    // At most one and not exactly one: the stop may arrive before the thread has begun its first
    // position.
    EXPECT_LE(lookups.load(), 1) << "the stop ends the lookup after the position it is on";
    EXPECT_FALSE(w.LokalizacjeGotowe()) << "a stopped lookup does not call back";
    EXPECT_EQ(w.raport().Wiersze[0].Lokalizacja, QStringLiteral("0  0"));
}

TEST(OperationReportWindow, ARunShowsTheAreaNamesAndTheSearchWalksTheEventColumn)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOCacheDanychB names;
    auto areas = std::make_shared<TOBXML_Obszary>();
    auto depot = std::make_unique<TRekObszary>();
    depot->ID = 5;
    depot->NZ = QStringLiteral("Baza Łódź");
    areas->Dodaj(std::move(depot));
    areas->Sortuj();
    glowny::TabelaObszarow = areas;
    // The vehicle has two numbers: the window is given Id 3, while the events are cached under SN
    // 5003. The vehicle source set below links the two.
    velmo::TDanePojazdu v;
    v.Id = 3;
    v.SN = 5003;
    v.Nazwa = QStringLiteral("Ciężarowy 1");
    velmo::ustawZrodloPojazdow(
            std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector<velmo::TDanePojazdu>{v}));

    // a day: at the depot, a drive, a refuelling, a drive, a refuelling
    using R = TRekZdarzenie;
    // Three days back, so the whole day is in the past at whatever hour the test runs.
    const int day = int(velmo::dayNumber(velmo::today())) - 3;
    std::vector<R> events;
    std::int32_t odo = 1'000'000;
    // Appends one event at the given hour with the current odometer; area 0 leaves the area unset.
    // The returned reference points into the vector, so it must be used up before the next add,
    // which may move the elements. Calls have to go forward in time, since events are stored in
    // call order and the odometer runs on.
    auto add = [&](double hours, int area) -> R & {
        R r;
        r.UstawSN(v.SN);
        r.UstawCzas(day + hours / 24);
        r.UstawLicznik1(odo);
        r.UstawLicznik2(odo);
        r.UstawDlugosc(19.45);
        r.UstawSzerokosc(51.76);
        r.UstawFlage1(R::F1_Kraj, true);
        if (area > 0)
            r.UstawObszar(1, area);
        events.push_back(r);
        return events.back();
    };
    // A drive as events one minute apart. The first carries the driving state and the drive flag,
    // those between carry speed and distance, and the last carries the state alone at the final
    // odometer value.
    auto drive = [&](double from, double to) {
        R &start = add(from, 0);
        start.UstawFlage1(R::F1_StanJazdy, true);
        start.UstawFlage1(R::F1_Jazda, true);
        for (double h = from + 1.0 / 60; h < to; h += 1.0 / 60) {
            // 500 a minute makes 30'000 an hour, which fits the speed of 30 set on the same event.
            // The drive from 7 to 7.5 thus adds about 14.5 km.
            odo += 500;
            add(h, 0).UstawPredkosc(30);
        }
        add(to, 0).UstawFlage1(R::F1_StanJazdy, true);
    };
    auto refuel = [&](double at) {
        R &r = add(at, 0);
        r.UstawFlage1(R::F1_Tankowanie, true);
        r.UstawZmianaPaliwa(40);
    };
    R &first = add(6, 5);
    first.UstawFlage1(R::F1_StanJazdy, true);
    first.UstawFlage1(R::F1_ZmianaObszaru, true);
    add(6.9, 5);
    // Leaving the depot: an area change with no area set. The drive's own first event follows at
    // the same hour.
    add(7, 0).UstawFlage1(R::F1_ZmianaObszaru, true);
    drive(7, 7.5);
    refuel(8);
    drive(9, 9.4);
    refuel(10);
    add(12, 0);
    {
        TOEV_Odczyt cache;
        ASSERT_TRUE(cache.ZapiszDoCache(v.SN, events, day - 2, day));
    }

    TOEV_RaportOgolny w;
    w.UstawPojazd(v.Id);
    w.UstawOkres(day, day + kEndOfDay);
    // Called directly in place of a finished download; the run then works from the events cached
    // above.
    w.PoPobraniuZdarzen();
    ASSERT_TRUE(w.ZakonczonoObliczenia());
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    velmo::grid::ReportTableModel &model = *w.Ekran()->model();
    ASSERT_GT(model.rowCount(), 4);
    // the rows at the depot name it in the area column
    bool depotShown = false;
    for (int r = 0; r < model.rowCount(); ++r)
        depotShown = depotShown
                     || model.index(r, S::Obszar)
                                .data()
                                .toString()
                                .startsWith(QStringLiteral("Baza Łódź"));
    EXPECT_TRUE(depotShown);

    // the search list offers the event texts; "tank" walks the two refuellings and stops
    EXPECT_GE(w.cbWysz()->findText(QStringLiteral("Tankowanie")), 0);
    // Search positions count from 1 and 0 means no hit, so grid row r is kept as r + 1.
    std::vector<int> refuels;
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.index(r, S::Zdarzenie).data().toString().startsWith(QStringLiteral("Tankowanie")))
            refuels.push_back(r + 1);
    ASSERT_EQ(refuels.size(), 2u);
    // the new text itself goes to the first hit
    w.cbWysz()->setEditText(QStringLiteral("tank"));
    // Setting the text starts the search by itself. Letter case does not matter: "tank" and,
    // further down, "TANKOWANIE" both find "Tankowanie".
    EXPECT_EQ(w.PozycjaSzukania(), refuels[0]);
    w.SzukajWSzczegolach(false);
    EXPECT_EQ(w.PozycjaSzukania(), refuels[1]);
    w.SzukajWSzczegolach(false);
    EXPECT_EQ(w.PozycjaSzukania(), refuels[1]) << "no match further down changes nothing";
    // true walks upwards and false downwards, so this returns from the second refuelling to the
    // first.
    w.SzukajWSzczegolach(true);
    EXPECT_EQ(w.PozycjaSzukania(), refuels[0]);
    // from the second hit, another text starts again from the top
    w.SzukajWSzczegolach(false);
    w.cbWysz()->setEditText(QStringLiteral("TANKOWANIE"));
    EXPECT_EQ(w.PozycjaSzukania(), refuels[0]);
    w.cbWysz()->setEditText(QStringLiteral("nic takiego"));
    EXPECT_EQ(w.PozycjaSzukania(), 0) << "no hit: the walk starts from the top";

    // a double click on the day column selects the whole day, which runs to the end of the list;
    // on another column it changes nothing
    const int n = model.rowCount();
    w.EkranDblClick(model.index(2, S::Zdarzenie));
    EXPECT_EQ(w.Zaznaczenie(), std::make_pair(0, n - 1));
    w.raport().Zaznaczenie = {-1, -1};
    w.EkranDblClick(model.index(2, S::Zdarzenie));
    EXPECT_EQ(w.Zaznaczenie(), std::make_pair(-1, -1));
    w.EkranDblClick(model.index(2, S::Czas));
    EXPECT_EQ(w.Zaznaczenie(), std::make_pair(0, n - 1));

    // "Dzienne": the day, its week and the whole range, the day's work from the ignition; a
    // dragged column moves its kind and saves the page's order
    {
        TStronaWynikowROgol &dz = *w.StronaDzienne();
        const velmo::grid::TModelFunkcjiKomorek &m = *dz.Model();
        ASSERT_EQ(w.raport().PodsumowaniaDzienne.size(), 3u);
        // Komorka takes the column first, then the row, and its row 0 is the heading, which
        // rowCount leaves out. The three summaries are therefore rows 1 to 3.
        EXPECT_EQ(m.rowCount(), 3);
        EXPECT_EQ(m.Komorka(0, 3).Tekst, QStringLiteral("Podsumowanie"));
        // The distance column is found by its kind, 4, not by a fixed position, because the order
        // of the columns can change.
        int dystans = -1;
        for (int c = 0; c < m.LiczbaKolumn(); ++c)
            if (dz.Rodzaj(c) == 4)
                dystans = c;
        ASSERT_GE(dystans, 0);
        // Row 1 is the day itself. All the events lie on that one day, so its distance must equal
        // that of the whole run.
        EXPECT_EQ(m.Komorka(dystans, 1).Tekst,
                  velmo::fromCp1250(Robocze::DystansTekst(w.raport().Podsumowanie.Dystans()))
                          + QStringLiteral("km   "));
        const int przed = dz.Rodzaj(1);
        dz.Siatka()->table()->horizontalHeader()->moveSection(1, 3);
        EXPECT_EQ(dz.Rodzaj(3), przed);
        QFile plik(dir.path() + QStringLiteral("evrpogolkolejkolpd.cfg"));
        ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
        const QList<QByteArray> linie = plik.readAll().split('\n');
        ASSERT_GT(linie.size(), 3);
        // The file holds one kind per line in the order shown, so the column dragged to position 3
        // must stand on the line with index 3.
        EXPECT_EQ(linie[3].trimmed().toInt(), przed);
        EXPECT_EQ(w.StronaOkresowe()->Model()->rowCount(),
                  int(w.raport().PodsumowaniaOkresow.size()) + 1);
    }

    // the automatic location lookup of the run comes back (the address store is off: the rows keep
    // their coordinates)
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.LokalizacjeGotowe(); }, 10000));
    EXPECT_EQ(model.index(0, S::Pozycja).data().toString(),
              EV_ROgol_Wiersze::TekstPolozenia(19.45, 51.76));
}

TEST(OperationReportWindow, TheSummaryPageKeepsItsPeriodWhenItsRowsAreRebuilt)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOEV_RaportOgolny w;
    EV_RaportOgolny::TRaport &r = w.raport();
    EVObliczenia::ZerujPodsumowanie(r.Podsumowanie);
    // The whole range gets 84'300 and the single period 21'000, so "21km" can only come from the
    // period and not from the total.
    r.Podsumowanie.UstawDystans(84'300);
    auto okres = std::make_unique<TRekEV_PodsumowanieOgolne>();
    EVObliczenia::ZerujPodsumowanie(*okres);
    okres->UstawNazwaGrupy("Trasa: Centrum");
    okres->UstawDystans(21'000);
    r.PodsumowaniaOkresow.push_back(std::move(okres));
    r.BudujWierszePodsumowania();

    TStronaPodsumowania *page = w.StronaPodsumowania();
    page->Pokaz(false);
    page->WybierzOkres(2);
    // Fetches the rows afresh on each call, since they are rebuilt between the two checks.
    const auto shown = [&w](const char *value) {
        const std::vector<TWierszPodsumowania> rows = w.WierszePodsumowania();
        return std::any_of(rows.begin(), rows.end(), [value](const TWierszPodsumowania &row) {
            return row.Wartosc == QString::fromUtf8(value);
        });
    };
    EXPECT_TRUE(shown("21km   ")) << "the window reads the rows the page shows now";
    // what the column chooser announces after it rebuilt the rows
    Q_EMIT page->wierszePodsumowaniaZmienione();
    EXPECT_EQ(page->WybranyOkres(), 2);
    EXPECT_TRUE(shown("21km   "));
}

TEST(OperationReportWindow, ItsOptionsGoToTheSetsOfThePeriodicReports)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    ASSERT_TRUE(dir.write(QStringLiteral("evrpogolkolejkol.cfg"), "5\r\n0\r\n"));
    const QString tables = dir.path() + QStringLiteral("BazyXML/demo/");
    QDir().mkpath(tables);
    // The export files the options under this client number, and the lookups below ask for 88. It
    // is a global, so it goes back to 0 after the export.
    glowny::NumerKlienta = 88;
    TOEV_RaportOgolny w;
    w.raport().Opcje.Rekord.ustawLiczbe(TRekOpcjeROgol::JazdaProg1, 66);
    // the daily order as the window holds it now (a template read changes it)
    w.raport().KolejnoscDzienne.PrzygotujKolejnosc();
    // PrzesunKolumne works on positions, so kind 43 is first turned into its position. The move is
    // made only in memory and must still reach the export as the first value of the daily array.
    ASSERT_TRUE(w.raport().KolejnoscDzienne.PrzesunKolumne(
            w.raport().KolejnoscDzienne.PozycjaKolumny(43), 0));
    TOBXML_OpcjeExpImp t(nullptr, tables);
    w.EksportujOpcje(t);
    glowny::NumerKlienta = 0;

    // five arrays of 101 integers: the count, the values, zeros after them
    const std::pair<const char *, int> tablice[] = {{"OpcjeEVOgol_KolejKolXX", 21},
                                                    {"OpcjeEVOgol_KolejKolPO", 23},
                                                    {"OpcjeEVOgol_KolejKolPS", 20},
                                                    {"OpcjeEVOgol_KolejKolPK", 17},
                                                    {"OpcjeEVOgol_KolejKolPD", 44}};
    for (const auto &[nazwa, n] : tablice) {
        SCOPED_TRACE(nazwa);
        const TRekBXML_OpcjeExpImp *z = t.ZnajdzOpcje(QString::fromLatin1(nazwa), 88);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->I[0], n);
        // Element 0 is the count and elements 1 to n are the values, so the zeros start at n + 1:
        // with 17 columns, from 18 to 100.
        for (std::size_t i = std::size_t(n) + 1; i < 101; ++i)
            EXPECT_EQ(z->I[i], 0) << i;
    }
    EXPECT_EQ(t.ZnajdzOpcje(QStringLiteral("OpcjeEVOgol_KolejKolPD"), 88)->I[1], 43);
    // These three page orders are not part of the export, so no record may exist for them.
    for (const char *brak : {"OpcjeEVOgol_KolejKolBO", "OpcjeEVOgol_KolejKolKR",
                             "OpcjeEVOgol_KolejKolKM"})
        EXPECT_EQ(t.ZnajdzOpcje(QString::fromLatin1(brak), 88), nullptr) << brak;

    const TRekBXML_OpcjeExpImp *xx = t.ZnajdzOpcje(QStringLiteral("OpcjeEVOgol_KolejKolXX"), 88);
    ASSERT_NE(xx, nullptr);
    // The count 21, then the order from the file written above: 5 and 0 as listed, followed by the
    // missing ids from 1 up.
    EXPECT_EQ(std::vector<std::int32_t>(xx->I.begin(), xx->I.begin() + 4),
              std::vector<std::int32_t>({21, 5, 0, 1}));
    int ticked = 0;
    for (const auto &c : w.raport().WyborKolumn.Pozycje())
        ticked += c.checked ? 1 : 0;
    const TRekBXML_OpcjeExpImp *kol = t.ZnajdzOpcje(QStringLiteral("OpcjeEVOgol_Kolumny"), 88);
    ASSERT_NE(kol, nullptr);
    // Without this check the comparison below would also pass with nothing ticked and an empty
    // record.
    EXPECT_GT(ticked, 0);
    EXPECT_EQ(kol->I[0], ticked);
    TRekOpcjeROgol back;
    ASSERT_TRUE(OpcjeExpImp_Konwersja::ImportujOpcjeROgol(back, t, 88));
    EXPECT_EQ(back.liczba(TRekOpcjeROgol::JazdaProg1), 66);
}

TEST(OperationReportWindow, ThePeriodCopiedHerePastesIntoAnotherWindow)
{
    TempProgramFolder dir;
    Toglowny g;
    // The global points to a local object. The inner block therefore destroys both windows first,
    // and the pointer is cleared before g itself goes.
    oglowny = &g;
    velmo::TDanePojazdu a, b;
    a.Id = 3;
    a.SN = 5003;
    a.Nazwa = QStringLiteral("Ciężarowy 1");
    b.Id = 4;
    b.SN = 5004;
    b.Nazwa = QStringLiteral("Dostawczy 2");
    velmo::ustawZrodloPojazdow(
            std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector<velmo::TDanePojazdu>{a, b}));
    {
        TOEV_RaportOgolny here, there;
        // pasting before anything was copied leaves the period as it is
        const TDateTime before = there.Od();
        there.Wstawprzedziadat1Click();
        EXPECT_EQ(there.Od(), before);

        here.UstawPojazd(a.Id);
        here.UstawOkres(date(2024, 5, 13) + 0.25, date(2024, 5, 15) + 0.75);
        here.Kopiujprzedziadat1Click();
        there.UstawPojazd(b.Id);
        there.Wstawprzedziadat1Click();
        // The tolerance of 1e-6 of a day is just under a tenth of a second.
        EXPECT_NEAR(there.Od(), date(2024, 5, 13) + 0.25, 1e-6);
        EXPECT_NEAR(there.Do(), date(2024, 5, 15) + 0.75, 1e-6);
        // The paste brings the vehicle as well: the second window had Id 4 and ends up with Id 3.
        EXPECT_EQ(there.IdPojazdu(), a.Id);
    }
    oglowny = nullptr;
}

TEST(OperationReportWindow, EveryShowingStartsWithAnEmptyEventList)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOEV_RaportOgolny w;
    EV_RaportOgolny::TRaport &r = w.raport();
    auto tankowanie = std::make_unique<TRekWierszSzczegolow>();
    tankowanie->Rodzaj = RodzajWiersza::Tankowanie;
    tankowanie->Czas = date(2026, 3, 2) + 0.5;
    tankowanie->ZmianaPaliwa = 40;
    // Widoczne holds a plain pointer while Wiersze owns the row, so the pointer is taken before
    // the move. The row stays at the same address afterwards.
    r.Wiersze.Widoczne.push_back(tankowanie.get());
    r.Wiersze.Wiersze.push_back(std::move(tankowanie));
    r.BrakWynikow = false;
    TStronaPodsumowania *page = w.StronaPodsumowania();
    // Fills the list with the one refuelling and proves that the grid shows it. An emptied grid
    // also has one row, so only the text in the cell tells the two states apart. A failed ASSERT
    // leaves just this lambda, not the whole test.
    const auto wypelnij = [&] {
        r.ListaPodsumowania.KodListy = 7;
        // The range from 0 to 1e9 days takes in a row of any date used here, so the refuelling is
        // bound to fall within it.
        r.ListaPodsumowania.ListaDlaParametru(15, true, r.KontekstListy(0, 1e9, 1));
        page->PokazListe();
        ASSERT_EQ(r.ListaPodsumowania.Pozycje().size(), 1u);
        ASSERT_EQ(page->eSzczegPods()->table()->model()->rowCount(), 1);
        ASSERT_FALSE(page->eSzczegPods()->table()->model()->index(0, 1).data().toString().trimmed().isEmpty());
    };
    // Two rounds, because the list has to be emptied at each showing and not just the first time
    // the window opens.
    for (int pokazanie = 0; pokazanie < 2; ++pokazanie) {
        SCOPED_TRACE(pokazanie);
        wypelnij();
        w.show();
        EXPECT_TRUE(r.ListaPodsumowania.Pozycje().empty());
        EXPECT_EQ(r.ListaPodsumowania.RodzajListy, 0);
        EXPECT_EQ(r.ListaPodsumowania.KodListy, 7) << "the counted code stays";
        // the grid shows its one empty row
        QAbstractItemModel *m = page->eSzczegPods()->table()->model();
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_TRUE(m->index(0, 1).data().toString().trimmed().isEmpty());
        // Hidden again so that the next show() is a real showing; on a window already visible it
        // would do nothing.
        w.hide();
    }
}
