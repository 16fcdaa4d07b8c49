// "Stan floty", the older fleet state window: its two tabs, the grid over the display lines,
// the sort from a heading line and the auto-trails box kept in its file.
#include "core/DateTime.h"
#include "events/PomoceEV.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "support/TestSupport.h"
#include "tracking/ZarzadzanieSledzeniem.h"
#include "tracking/ui/NW_StanFloty.h"
#include "tracking/ui/SledzenieTabela.h"

#include <QCheckBox>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>

using velmo::sledzenie::TSledzenieTabelaSiatka;
using velmo::sledzenie::TWierszePojazdowStanu;

namespace {

// Three vehicles, the first two in category 1 and the third in category 2, all reported.
std::unique_ptr<TWierszePojazdowStanu> trzyPojazdy(std::vector<QString> nazwy
                                                   = {"Gamma", "Alfa", "Beta"})
{
    TWierszePojazdowStanu::TUslugi u;
    u.nazwaKategorii = [](std::int32_t id) {
        return QStringLiteral("Kat%1").arg(id);
    };
    u.ogonyWczytane = [] {
        return true;
    };
    auto w = std::make_unique<TWierszePojazdowStanu>(TWierszePojazdowStanu::Okno::Tabela, u);
    std::vector<velmo::TDanePojazdu> baza;
    // Ids run from 1 and serial numbers from 100 in the order given, so with the default names
    // "Alfa" gets id 2 and serial number 101. The default names are not alphabetical, which lets a
    // test tell sorted lines from lines left in the order of creation.
    for (int i = 0; i < int(nazwy.size()); ++i) {
        velmo::TDanePojazdu d;
        d.Id = i + 1;
        d.SN = 100 + i;
        d.Nazwa = nazwy[std::size_t(i)];
        d.Kategorie = {i < 2 ? 1 : 2, 0, 0, 0};
        baza.push_back(d);
    }
    w->UtworzWiersze(baza);
    // The rows exist only after UtworzWiersze, so the reports are filled in afterwards. 46000.5 is
    // noon written as a day number, and the speeds come out as 10, 20 and 30.
    for (int i = 0; i < w->Liczba(); ++i) {
        w->Wiersz(i).OstatniRaport = 46000.5;
        w->Wiersz(i).Stan.UstawStan2(1);
        w->Wiersz(i).Stan.UstawPredkosc(std::uint8_t(10 * (i + 1)));
    }
    return w;
}

// Walks the header by visual position and asks the model by logical index, so the list follows
// what the user sees after a section is dragged. Reading the model from 0 upwards would miss a
// move that the header alone knows about.
QStringList naglowki(QTableView *t)
{
    QStringList out;
    QHeaderView *h = t->horizontalHeader();
    for (int v = 0; v < h->count(); ++v)
        out << t->model()->headerData(h->logicalIndex(v), Qt::Horizontal).toString();
    return out;
}

} // namespace

TEST(SledzenieTabelaOkno, TabsGridAndTheAutoTrailsFile)
{
    // The folder is declared before any window, so it is destroyed last and a file written by a
    // window's destructor still lands in it.
    velmo::test::TempProgramFolder dir;
    {
        // The inner block ends the window's life, because that is when the state of the box
        // reaches the file. Without the block the read further down would come too early.
        TOSledzenieTabela w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Stan floty"));
        auto *strony = w.findChild<QTabWidget *>();
        ASSERT_NE(strony, nullptr);
        ASSERT_EQ(strony->count(), 2);
        EXPECT_EQ(strony->tabText(0), QStringLiteral("Pojazdy"));
        EXPECT_EQ(strony->tabText(1), QStringLiteral("Kierowcy"));
        auto *m = w.Siatka()->table()->model();
        ASSERT_GE(m->rowCount(), 1) << "the column heading line is always there";
        EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("Pojazd"));
        w.findChild<QCheckBox *>(QStringLiteral("cbAutoSlady"))->setChecked(true);
    }
    // The length is passed explicitly because the second byte is zero: a QByteArray built from the
    // bare literal would stop there and hold one byte.
    EXPECT_EQ(dir.read(QStringLiteral("opcjeekrsledztab.bic")), QByteArray("\x01\x00", 2))
            << "the box is written when the window goes";
    // The second window is never shown, so the box must already be set from the file by the time
    // the constructor returns.
    TOSledzenieTabela ponownie;
    EXPECT_TRUE(ponownie.findChild<QCheckBox *>(QStringLiteral("cbAutoSlady"))->isChecked());
}

TEST(SledzenieTabelaOkno, VehicleMenuHandsTheVehicleOnAndKeepsMissingWindowsDisabled)
{
    velmo::test::TempProgramFolder dir;
    TOSledzenieTabela w;
    auto &p = TONW_StanFloty::Polecenia();
    // Polecenia() hands out a reference to one set of handlers that outlives this window, so the
    // previous handler is copied here and put back at the end. Otherwise later tests would call a
    // lambda whose captured variable is gone.
    const auto zapas = p.pokazNaMapie;
    std::int32_t pokazany = 0;
    p.pokazNaMapie = [&pokazany](std::int32_t id) {
        pokazany = id;
    };
    QMenu *m = w.MenuPojazdu(42);
    // The actions are keyed by their visible text, so a renamed menu item fails the count()
    // checks. Those checks come before operator[], which would insert a null pointer for a missing
    // text and crash on the next call.
    std::map<QString, QAction *> pozycje;
    for (QAction *a : m->actions())
        pozycje[a->text()] = a;
    ASSERT_TRUE(pozycje.count(QStringLiteral("Pokaż pojazd na mapie")));
    pozycje[QStringLiteral("Pokaż pojazd na mapie")]->trigger();
    EXPECT_EQ(pokazany, 42);
    // Neither entry has been given a handler by this test, so both items must be present in the
    // menu but disabled.
    for (const char *zablokowana : {"Wyslij SMS", "Komunikacja RQ1"}) {
        ASSERT_TRUE(pozycje.count(QString::fromUtf8(zablokowana))) << zablokowana;
        EXPECT_FALSE(pozycje[QString::fromUtf8(zablokowana)]->isEnabled()) << zablokowana;
    }
    p.pokazNaMapie = zapas;
}

TEST(SledzenieTabelaOkno, WyslijSmsOpensTheSmsPanelForTheVehicleOnceThePanelIsThere)
{
    velmo::test::TempProgramFolder dir;
    TOSledzenieTabela w;
    auto &p = TONW_StanFloty::Polecenia();
    const auto zapas = p.sms;
    std::int32_t dlaPojazdu = 0;
    // The handler is in place before the menu is built, because the enabled state is checked on
    // the menu as MenuPojazdu returns it.
    p.sms = [&dlaPojazdu](std::int32_t id) {
        dlaPojazdu = id;
    };
    QAction *sms = nullptr;
    for (QAction *a : w.MenuPojazdu(42)->actions())
        if (a->text() == QStringLiteral("Wyslij SMS"))
            sms = a;
    ASSERT_NE(sms, nullptr);
    EXPECT_TRUE(sms->isEnabled());
    // QAction::trigger() does nothing on a disabled action, so the id arriving below also confirms
    // that the item was enabled.
    sms->trigger();
    EXPECT_EQ(dlaPojazdu, 42);
    p.sms = zapas;
}

TEST(SledzenieTabelaOkno, FittedWidthsFixTheInputsStatusAndLocationColumns)
{
    auto wiersze = trzyPojazdy({"Ciężarówka z bardzo długą nazwą 1", "B", "C"});
    TSledzenieTabelaSiatka s(*wiersze);
    // The braces start all flags at false, so exactly the five ids listed next are shown: name,
    // inputs, status, location (10) and speed (13).
    std::array<bool, TSledzenieTabelaSiatka::kKolumn> wybrane{};
    for (int id : {0, 1, 2, 10, 13})
        wybrane[std::size_t(id)] = true;
    // The order matters: the columns are chosen first, then the display lines are built, and only
    // then can the widths be fitted to the texts in those lines.
    s.UstawWidoczne(wybrane);
    s.PrzebudujWiersze();
    // The same font is given to DopasujKolumny and used for measuring here, so the two widths can
    // be compared. The name column is checked with "at least", which leaves room for a margin.
    QFont font;
    font.setPointSize(8);
    const QFontMetrics fm(font);

    struct Przypadek
    {
        int klient;
        bool lokalizacjaRozciagnieta;
    };
    // At 2000 the location column takes what the other four leave, less 20: if those added up to
    // 460, it would get 2000 - 460 - 20 = 1520. At 300 the fixed 100 and 60 plus the 20 leave 120
    // for name, speed and location together, so nothing is left to stretch into.
    for (const Przypadek p : {Przypadek{2000, true}, Przypadek{300, false}}) {
        SCOPED_TRACE(p.klient);
        // Reset in both rounds, so that a width below 300 in the narrow case can only come from
        // the fitting and not from a value left by the wide case.
        s.UstawSzerokosc(10, 300);
        s.DopasujKolumny(font, false, p.klient);
        EXPECT_GE(s.Szerokosc(0),
                  fm.horizontalAdvance(QStringLiteral("Ciężarówka z bardzo długą nazwą 1")));
        EXPECT_EQ(s.Szerokosc(1), 100);
        EXPECT_EQ(s.Szerokosc(2), 60);
        const int inne = s.Szerokosc(0) + s.Szerokosc(1) + s.Szerokosc(2) + s.Szerokosc(13);
        if (p.lokalizacjaRozciagnieta)
            EXPECT_EQ(s.Szerokosc(10), p.klient - inne - 20);
        else
            EXPECT_LT(s.Szerokosc(10), 300) << "too narrow a grid: the fitted width stays";
    }
}

TEST(SledzenieTabelaOkno, HeaderIsTheFixedHeadingLineItsMovesAreStoredAndItsDoubleClickSorts)
{
    velmo::test::TempProgramFolder dir;
    {
        TOSledzenieTabela w(nullptr, trzyPojazdy());
        // The window has to be shown for the header check below, since isVisible() is false for a
        // child of a hidden window.
        w.resize(1200, 400);
        w.show();
        QTableView *t = w.Siatka()->table();
        EXPECT_TRUE(t->horizontalHeader()->isVisible());
        EXPECT_TRUE(t->isRowHidden(0)) << "the first heading line is the header itself";
        EXPECT_FALSE(t->isRowHidden(1));
        ASSERT_GE(naglowki(t).size(), 3);
        EXPECT_EQ(naglowki(t).mid(0, 3), (QStringList{"Pojazd", "Wejścia", "Status"}));

        // "Status" dragged in front of "Wejścia"
        t->horizontalHeader()->moveSection(2, 1);
        // Lets work queued by the move run before the order, the file and the model are checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(naglowki(t).mid(0, 3), (QStringList{"Pojazd", "Status", "Wejścia"}));
        // Widoczne() holds column ids in display order. After the move the ids begin 0, 2, 1, so
        // index 1 holds id 2, and the file carries the same three ids, one to a line.
        EXPECT_EQ(w.Logika().Siatka.Widoczne()[1], 2);
        EXPECT_TRUE(dir.read(QStringLiteral("sledztabkolejkol.cfg")).startsWith("0\r\n2\r\n1\r\n"));
        EXPECT_EQ(t->model()->data(t->model()->index(0, 1)).toString(), QStringLiteral("Status"))
                << "the model's columns follow the header";

        // a double click on the header's "Pojazd" sorts by name descending (it was ascending)
        Q_EMIT t->horizontalHeader()->sectionDoubleClicked(0);
        EXPECT_TRUE(w.Logika().Siatka.Malejaco());
        EXPECT_EQ(w.Logika().Siatka.PojazdWiersza(3)->Nazwa, QStringLiteral("Gamma"));
        EXPECT_EQ(w.Logika().Siatka.PojazdWiersza(4)->Nazwa, QStringLiteral("Alfa"))
                << "within category 1: Alfa after Gamma";
    }
    TOSledzenieTabela ponownie(nullptr, trzyPojazdy());
    EXPECT_EQ(naglowki(ponownie.Siatka()->table()).mid(0, 3),
              (QStringList{"Pojazd", "Status", "Wejścia"}))
            << "the moved order is read back";
}

TEST(SledzenieTabelaOkno, AutoTrailsAskTheRelayOnceWhileItHasNoTails)
{
    velmo::test::TempProgramFolder dir;
    TOSledzenieTabela w(nullptr, trzyPojazdy());
    int zadania = 0;
    // Stays false for the whole test, so the relay keeps reporting that it has no tails. A table
    // that asked again at each tail tick would raise the counter above 1.
    bool wczytane = false;
    w.ogonyWczytane = [&wczytane] {
        return wczytane;
    };
    w.odswiezOgony = [&zadania] {
        ++zadania;
    };
    w.findChild<QCheckBox *>(QStringLiteral("cbAutoSlady"))->setChecked(true);
    // Called directly because the window is not shown here. It starts the counters from which the
    // ticks below are timed.
    w.Logika().Pokazanie();
    for (int s = 0; s < 40; ++s)
        w.TiRefreshTimer();
    EXPECT_EQ(zadania, 1) << "asked once, then it waits while they load";

    // The first window is still alive and has not yet written its box to the file, so this one
    // starts with the box unchecked.
    TOSledzenieTabela bezPola(nullptr, trzyPojazdy());
    int inne = 0;
    bezPola.ogonyWczytane = [] {
        return false;
    };
    bezPola.odswiezOgony = [&inne] {
        ++inne;
    };
    for (int s = 0; s < 40; ++s)
        bezPola.TiRefreshTimer();
    EXPECT_EQ(inne, 0) << "the box unchecked: no request";
}

// An idle table tells its grid of no change between its tail and location ticks, and a state
// the registry delivers is shown with the next tail tick, once for the whole delivery (a refresh
// of every line per state made 10,000 refreshes of an answer for 10,000 vehicles).
TEST(SledzenieTabelaOkno, AnIdleTableRefreshesNothingAndANewStateShowsWithTheTailTick)
{
    velmo::test::TempProgramFolder dir;
    TOZarzadzanieSledzeniem::TUslugi u;
    u.funkcjaAktywna = [](int) {
        return true;
    };
    TOZarzadzanieSledzeniem z(u, nullptr);
    // The global pointer is set before the window is created and cleared after the inner block has
    // destroyed it, so the window has a live registry for its whole life and later tests are not
    // left with a pointer to a dead one.
    OZarzadzanieSledzeniem = &z;
    {
        TOSledzenieTabela w(nullptr, trzyPojazdy());
        w.ogonyWczytane = [] {
            return true;
        };
        w.odswiezOgony = [] {
        };
        w.Logika().Pokazanie();
        // Declared outside the loops because the lambda below captures it by reference and uses it
        // as the number of the current tick.
        int s = 0;
        std::vector<int> odswiezenia;
        // Several dataChanged signals within one tick are recorded as a single entry, so the list
        // shows in which ticks the grid was refreshed and not how many cells or ranges were
        // reported.
        QObject::connect(w.Siatka()->model(), &QAbstractItemModel::dataChanged, &w, [&] {
            if (odswiezenia.empty() || odswiezenia.back() != s)
                odswiezenia.push_back(s);
        });
        for (s = 1; s <= 30; ++s)
            w.TiRefreshTimer();
        // The tail ticks are 2, 12 and 27 and the location tick is 10. The location tick restarts
        // the tail counter, which is why 12 follows 2 and the usual distance of 15 returns only
        // after that.
        EXPECT_EQ(odswiezenia, (std::vector<int>{2, 10, 12, 27}));

        odswiezenia.clear();
        // A marker outside the tick numbers: a refresh during the delivery itself would be
        // recorded as 100 and show up in the check for an empty list.
        s = 100;
        for (std::int32_t id : {1, 2, 3}) {
            TStanPojazdu stan;
            stan.IdPojazdu = id;
            stan.Stan.UstawIdZdarzenia(id);
            stan.Stan.UstawStan2(1);
            stan.Stan.UstawPredkosc(std::uint8_t(70 + id));
            // One day later than the 46000.5 the rows were given at the start, so each delivered
            // state is newer than what the table already holds.
            stan.Stan.UstawCzasOdbioru(46001.5);
            z.NowyStanPojazdu(id, stan);
        }
        EXPECT_TRUE(odswiezenia.empty()) << "no refresh per delivered state";
        // The states came after tick 30, so the tail tick falls on 32 instead of 42. The next one
        // would be 47, outside this loop, hence a single entry.
        for (s = 31; s <= 40; ++s)
            w.TiRefreshTimer();
        EXPECT_EQ(odswiezenia, (std::vector<int>{32})) << "one refresh, 2 s after the states";
        const auto *m = w.Siatka()->model();
        QStringList predkosci;
        // The list also takes in the texts of heading and category lines, so the check looks for
        // one value instead of comparing the whole list. 72 is 70 + 2, the speed delivered for
        // vehicle 2.
        for (int r = 0; r < m->rowCount(); ++r)
            predkosci << m->displayText(r, 13);
        EXPECT_TRUE(predkosci.contains(QStringLiteral("72"))) << predkosci.join(u',').toStdString();
    }
    OZarzadzanieSledzeniem = nullptr;
}

TEST(SledzenieTabelaOkno, DriversTabShowsItsHeadingsOnlyAndItsMenuWithoutADriver)
{
    velmo::test::TempProgramFolder dir;
    TOSledzenieTabela w(nullptr, trzyPojazdy());
    QTableView *t = w.SiatkaKierowcow()->table();
    EXPECT_EQ(naglowki(t).mid(0, 4), (QStringList{"Kierowca", "Tryb pracy", "Start", "Jazda"}));
    EXPECT_EQ(t->horizontalHeader()->height(), 22);
    w.OdswiezKierowcow();
    EXPECT_EQ(t->model()->rowCount(), 0) << "no driver list in this edition";

    // the sort column's heading is bold: "Kierowca" first, "Jazda" after a double click on it
    auto *h = qobject_cast<velmo::ReportHeaderView *>(t->horizontalHeader());
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->isBold(0));
    EXPECT_FALSE(h->isBold(3));
    // The signal carries a position in the header while KolumnaSortowania() returns a column id.
    // The drivers' default order begins 0, 1, 10, 2, so position 3 is id 2, "Jazda".
    Q_EMIT h->sectionDoubleClicked(3);
    EXPECT_EQ(w.Kierowcy().KolumnaSortowania(), 2);
    EXPECT_TRUE(h->isBold(3));
    EXPECT_FALSE(h->isBold(0));
    Q_EMIT h->sectionClicked(0);
    h->setSortIndicator(0, Qt::AscendingOrder); // what a click on a heading would do
    EXPECT_TRUE(h->isBold(3)) << "a click does not move the sort";

    std::map<QString, QAction *> pozycje;
    for (QAction *a : w.MenuKierowcy(0)->actions())
        pozycje[a->text()] = a;
    for (const char *p :
         {"Odśwież", "Raport kierowcy", "Raport eksploatacji dla pojazdu", "Szybki raport trasy",
          "Szczegółowy raprot trasy", "Pokaż pojazd na mapie"})
        ASSERT_TRUE(pozycje.count(QString::fromUtf8(p))) << p;
    EXPECT_TRUE(pozycje[QStringLiteral("Odśwież")]->isEnabled());
    EXPECT_FALSE(pozycje[QStringLiteral("Szybki raport trasy")]->isEnabled())
            << "no driver, no vehicle";
    EXPECT_FALSE(pozycje[QStringLiteral("Raport kierowcy")]->isEnabled());
}

TEST(SledzenieTabelaOkno, RaportKierowcyOpensTheWorkingTimeReportForTheRowsDriver)
{
    velmo::test::TempProgramFolder dir;
    TOSledzenieTabela w(nullptr, trzyPojazdy());
    // an edition with the driver list: one driver on the road
    w.Kierowcy().Wlaczona = true;
    TRekSumaTacho s;
    // zapisz puts a typed value at a byte offset of the record: the driver's id at 0 and the time
    // last heard at 120. The time must be current, because drivers last heard of in an earlier
    // month are dropped from the list.
    s.zapisz<std::int32_t>(0, 4711);
    s.UstawNazwe("Nowak Jan");
    s.zapisz<double>(120, velmo::now());
    w.Kierowcy().OdswiezKierowcow({s});
    ASSERT_NE(w.Kierowcy().Kierowca(1), nullptr);
    TONW_StanFloty::TPolecenia &p = TONW_StanFloty::Polecenia();
    const auto zapisane = p.raportKierowcy;
    std::vector<std::int32_t> otwarte;
    // The first round has no handler: the item is disabled and trigger() does nothing. Only the
    // second round may add an id, so the list ends with 4711 exactly once.
    for (bool usluga : {false, true}) {
        // The empty std::function on the other branch gives the conditional a common type, to
        // which the lambda can be converted.
        p.raportKierowcy = usluga ? [&otwarte](std::int32_t id) { otwarte.push_back(id); }
                                  : std::function<void(std::int32_t)>();
        QAction *raport = nullptr;
        for (QAction *a : w.MenuKierowcy(1)->actions())
            if (a->text() == QStringLiteral("Raport kierowcy"))
                raport = a;
        ASSERT_NE(raport, nullptr);
        EXPECT_EQ(raport->isEnabled(), usluga);
        raport->trigger();
    }
    EXPECT_EQ(otwarte, std::vector<std::int32_t>{4711});
    p.raportKierowcy = zapisane;
}

TEST(SledzenieTabelaOkno, TheReportItemsOpenTheirWindowsWithTheVehicleAndThePeriodFromMonday)
{
    velmo::test::TempProgramFolder dir;
    TOSledzenieTabela w(nullptr, trzyPojazdy());
    std::map<QString, QAction *> pozycje;
    for (QAction *a : w.MenuPojazdu(2)->actions())
        pozycje[a->text()] = a;
    ASSERT_TRUE(pozycje.count(QStringLiteral("Raport przejazdów")));
    ASSERT_TRUE(pozycje[QStringLiteral("Raport przejazdów")]->isEnabled());
    ASSERT_TRUE(pozycje[QStringLiteral("Raport eksploatacji")]->isEnabled());
    // Taken before the windows open, as the reference for the period. 2.0 / 1440 of a day is two
    // minutes, which allows for the time that passes until the windows read the clock themselves.
    const TDateTime przed = velmo::now();
    pozycje[QStringLiteral("Raport przejazdów")]->trigger();
    pozycje[QStringLiteral("Raport eksploatacji")]->trigger();
    ASSERT_TRUE(velmo::CzyFunkcjaAktywna(14) && velmo::CzyFunkcjaAktywna(13))
            << "the tests' program allows both reports";
    ASSERT_NE(w.OknoPrzejazdow(), nullptr);
    EXPECT_TRUE(w.OknoPrzejazdow()->isVisible());
    EXPECT_EQ(w.OknoPrzejazdow()->IdPojazdu(), 2);
    EXPECT_FALSE(w.OknoPrzejazdow()->WielePojazdow());
    const TDateTime poniedzialek = PomoceEV::PoczatekTygodnia(przed);
    EXPECT_NEAR(w.OknoPrzejazdow()->Od(), poniedzialek, 2.0 / 1440) << "Monday of this week";
    EXPECT_NEAR(w.OknoPrzejazdow()->Do(), przed, 2.0 / 1440);
    ASSERT_NE(w.OknoRaportuOgolnego(), nullptr);
    EXPECT_EQ(w.OknoRaportuOgolnego()->IdPojazdu(), 2);
    EXPECT_NEAR(w.OknoRaportuOgolnego()->Od(), poniedzialek, 2.0 / 1440);

    // one window each: the next vehicle goes to the same ones
    TOEV_Przejazdy *pierwsze = w.OknoPrzejazdow();
    // The menu is built anew for vehicle 3, because a menu carries the vehicle it was made for.
    for (QAction *a : w.MenuPojazdu(3)->actions())
        if (a->text() == QStringLiteral("Raport przejazdów"))
            a->trigger();
    EXPECT_EQ(w.OknoPrzejazdow(), pierwsze);
    EXPECT_EQ(w.OknoPrzejazdow()->IdPojazdu(), 3);
}

TEST(SledzenieTabelaOkno, TheColumnChooserHidesAColumnAndBringsInTheCommunicator)
{
    velmo::test::TempProgramFolder dir;
    TOSledzenieTabela w(nullptr, trzyPojazdy());
    QTableView *t = w.Siatka()->table();
    EXPECT_FALSE(naglowki(t).contains(QStringLiteral("Komunikator")));
    ASSERT_TRUE(naglowki(t).contains(QStringLiteral("Prędkość")));
    bool widziany = false;
    // Scheduled before the click, since the chooser is modal and click() does not return until it
    // closes. The lambda runs inside the dialog's own event loop, changes the list and presses OK.
    QTimer::singleShot(0, [&widziany] {
        auto *d = qobject_cast<TOWyborWyswKolumn *>(QApplication::activeModalWidget());
        // An ASSERT in here leaves the lambda only, not the test. The flag is set after it, so the
        // check behind the click shows whether the dialog was really reached.
        ASSERT_NE(d, nullptr);
        widziany = true;
        ASSERT_EQ(d->Lista->count(), 19);
        EXPECT_FALSE(d->Lista->item(0)->flags() & Qt::ItemIsEnabled) << "Pojazd is always shown";
        // List positions are the same as column ids, so item 13 is the speed column.
        d->Lista->item(13)->setCheckState(Qt::Unchecked);
        d->bOK->click();
    });
    w.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    ASSERT_TRUE(widziany);
    EXPECT_FALSE(naglowki(t).contains(QStringLiteral("Prędkość")));
    EXPECT_EQ(naglowki(t).back(), QStringLiteral("Komunikator"))
            << "appended once the chooser closed";
    // The file lists the ids of the checked columns, so unchecking 13 removes its line, while 15
    // is written although the default order leaves it out.
    const QByteArray plik = dir.read(QStringLiteral("sledztabWyswKol.cfg"));
    EXPECT_FALSE(plik.contains("13\r\n"));
    EXPECT_TRUE(plik.contains("15\r\n"));
}

// "Komunikacja RQ1" hands the vehicle to the fleet windows' terminal entry: enabled only with that
// entry and feature 85.
TEST(SledzenieTabelaOkno, TheTerminalItemHandsTheVehicleOnWithTheEntryAndTheFeature)
{
    velmo::test::TempProgramFolder dir;
    TOSledzenieTabela w;
    auto &p = TONW_StanFloty::Polecenia();
    // The whole set is copied because two of its handlers are replaced below, and one assignment
    // at the end restores both.
    const TONW_StanFloty::TPolecenia zapas = p;
    const struct
    {
        bool wpis, funkcja;
    } przypadki[] = {{true, true}, {true, false}, {false, true}};
    for (const auto &c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.wpis << c.funkcja);
        std::int32_t dlaPojazdu = 0;
        p.komunikacjaRQ = nullptr;
        if (c.wpis)
            p.komunikacjaRQ = [&dlaPojazdu](std::int32_t id) {
                dlaPojazdu = id;
            };
        // Every feature except 85 stays on, so a disabled item can only be due to the missing
        // entry or to this one feature.
        p.funkcjaAktywna = [&c](int n) {
            return n != 85 || c.funkcja;
        };
        QAction *rq = nullptr;
        for (QAction *a : w.MenuPojazdu(42)->actions())
            if (a->text() == QStringLiteral("Komunikacja RQ1"))
                rq = a;
        ASSERT_NE(rq, nullptr);
        EXPECT_EQ(rq->isEnabled(), c.wpis && c.funkcja);
        // Triggered in all three cases: on a disabled item this has no effect, so the id must stay
        // 0 unless both conditions hold.
        rq->trigger();
        EXPECT_EQ(dlaPojazdu, c.wpis && c.funkcja ? 42 : 0);
    }
    p = zapas;
}
