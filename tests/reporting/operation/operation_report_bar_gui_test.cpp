// The operation report window's top bar offscreen: the order of its controls, the vehicle field
// and its picker, the saved routes, the option and colour dialogs, the selection saved as a
// route, the archive read, the menus, the input-name refresh and the search box over the
// "Zdarzenie" header.
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/WyborZBazyPojedynczy.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "reporting/common/BazaTras.h"
#include "reporting/operation/EV_ROgol_Szczegoly.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/common/DodanieTrasy.h"
#include "reporting/ui/operation/EV_ROgol_Opcje.h"
#include "reporting/ui/operation/EV_ROgol_OpcjeKol.h"
#include "reporting/ui/operation/EV_ROgol_StronaWynikow.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "shell/PasekOkien.h"
#include "shell/SzablonyOpcji.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <cmath>

using velmo::test::TempProgramFolder;
namespace S = EV_ROgol_Szczegoly;

// Stands outside the namespaces because Q_INIT_RESOURCE has to be expanded at global scope, while
// the rest of the helpers live in an anonymous namespace. Calling it again for every fixture does
// no harm.
static void initResources()
{
    Q_INIT_RESOURCE(velmo);
}

namespace {

// A TDateTime counts in days, so this fraction is 23:59:59. The sum day + kEndOfDay is the last
// whole second of that day and still belongs to it.
constexpr TDateTime kEndOfDay = 86399.0 / 86400.0;
// One second as a fraction of a day, the tolerance with which the tests compare the ends of a
// period.
constexpr TDateTime kSecond = 1.0 / 86400.0;

// The serial number is derived from the id but differs from it (id 3 gives 5003), so code that
// took one for the other would look up the wrong vehicle.
velmo::TDanePojazdu vehicle(std::int32_t id, const char *name)
{
    velmo::TDanePojazdu v;
    v.Id = id;
    v.SN = 5000 + id;
    v.Nazwa = QString::fromUtf8(name);
    return v;
}

// A program folder with two vehicles and, for the first, a day of events in the day cache: at the
// depot, two drives with a refuelling after each, parked at noon.
struct Fixture
{
    // Members are built in this order and destroyed in the reverse one, so the folder exists
    // before the rest and is removed after them.
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TOCacheDanychB names;
    TOWarstwaBaz base;
    velmo::TDanePojazdu truck = vehicle(3, "Ciężarowy 1");
    velmo::TDanePojazdu van = vehicle(4, "Dostawczy 2");
    // Three days back, so the fixture's day and the two days cached before it are complete days of
    // the past, whatever day the tests run on.
    int day = int(velmo::dayNumber(velmo::today())) - 3;

    // Sets the global state pointer first, then the vehicle lists, and writes the day cache last.
    // The windows are created by the tests after all this, so they find everything in place.
    Fixture()
    {
        initResources();
        oglowny = &g;
        std::vector<TRekPojazdSerwera> listed;
        // The server base gets other names ("Pojazd 3", "Pojazd 4") than the vehicle source below
        // ("Ciężarowy 1", "Dostawczy 2"). The text of the vehicle field therefore shows which of
        // the two it came from.
        for (const velmo::TDanePojazdu *v : {&truck, &van}) {
            TRekPojazdSerwera d;
            d.ID = v->Id;
            d.SN = v->SN;
            d.Nazwa = "Pojazd " + QByteArray::number(v->Id);
            listed.push_back(d);
        }
        base.ZbudujBaze(listed, {}, false);
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(
                std::vector<velmo::TDanePojazdu>{truck, van}));
        using R = TRekZdarzenie;
        std::vector<R> events;
        // Running odometer shared by the lambdas below. It only grows, so an event added later
        // never carries a lower reading than one before it.
        std::int32_t odo = 1'000'000;
        // Appends an event at the given hour of the day with the current odometer in both
        // counters. The reference points into the vector and is good only until the next call, so
        // callers must set their flags before adding another event.
        auto add = [&](double hours) -> R & {
            R r;
            r.UstawSN(truck.SN);
            r.UstawCzas(day + hours / 24);
            r.UstawLicznik1(odo);
            r.UstawLicznik2(odo);
            r.UstawDlugosc(19.45);
            r.UstawSzerokosc(51.76);
            r.UstawFlage1(R::F1_Kraj, true);
            events.push_back(r);
            return events.back();
        };
        // A drive is a start event with both driving flags, an event with a speed for every
        // minute, and an end event that carries F1_StanJazdy alone. The end repeats the last
        // odometer reading.
        auto drive = [&](double from, double to) {
            R &start = add(from);
            start.UstawFlage1(R::F1_StanJazdy, true);
            start.UstawFlage1(R::F1_Jazda, true);
            // Hours are the unit, so the step of 1/60 is a minute. The loop stops short of the
            // end, which is added on its own below with another flag and no speed.
            for (double h = from + 1.0 / 60; h < to; h += 1.0 / 60) {
                odo += 500;
                add(h).UstawPredkosc(30);
            }
            add(to).UstawFlage1(R::F1_StanJazdy, true);
        };
        auto refuel = [&](double at) {
            R &r = add(at);
            r.UstawFlage1(R::F1_Tankowanie, true);
            r.UstawZmianaPaliwa(40);
        };
        // The calls must stay in rising order of time, because the events go into the vector as
        // they are added and the odometer runs along: 6:00, 7:00 to 7:30, 8:00, 9:00 to 9:24,
        // 10:00 and 12:00.
        add(6).UstawFlage1(R::F1_StanJazdy, true);
        drive(7, 7.5);
        refuel(8);
        drive(9, 9.4);
        refuel(10);
        add(12);
        TOEV_Odczyt cache;
        // The cached range covers three days although all the events lie on the last one. An
        // EXPECT is used since the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(cache.ZapiszDoCache(truck.SN, events, day - 2, day));
    }
    // The body runs before the members are destroyed, so neither global is left pointing at the
    // fixture once g is gone.
    ~Fixture()
    {
        velmo::ustawZrodloPojazdow(nullptr);
        oglowny = nullptr;
    }

    // A run of the window over the day, as the queue's callback makes it.
    void run(TOEV_RaportOgolny &w)
    {
        w.UstawPojazd(truck.Id);
        w.UstawOkres(day, day + kEndOfDay);
        // Clears the finished mark of an earlier run, so that the assertion below speaks of this
        // one.
        w.KasujZakonczono();
        // Called directly instead of through the queue: the run is complete when the call returns,
        // and no events need pumping.
        w.PoPobraniuZdarzen();
        // A failed ASSERT leaves only this helper, not the test that called it. The tests
        // therefore check the rows themselves before relying on them.
        ASSERT_TRUE(w.ZakonczonoObliczenia());
    }
};

// The position is mapped into the window's own coordinates, so controls that sit in different
// parent widgets can be compared. A missing control is recorded as a failure and gives -1 instead
// of a null access.
int xOf(const QWidget &w, const char *name)
{
    const QWidget *c = w.findChild<QWidget *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c ? c->mapTo(&w, QPoint(0, 0)).x() : -1;
}

} // namespace

TEST(OperationReportBar, ItsControlsStandInTheirOrderAndTheBoxesComeFromTheRight)
{
    Fixture f;
    TOEV_RaportOgolny w;
    w.resize(1400, 700);
    w.show();
    // The geometry read below is final only once the window is shown and its pending layout events
    // are handled.
    QCoreApplication::processEvents();

    EXPECT_TRUE(w.ePojazd()->isReadOnly());
    EXPECT_TRUE(w.ePojazd()->font().bold());
    EXPECT_EQ(w.ePojazd()->text(), QStringLiteral("Wybierz pojazd"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Eksploatacja"));
    EXPECT_EQ(w.PageControl1()->currentIndex(), 1) << "the pages open on \"Podsumowanie\"";

    // Object names from left to right. Sixteen names give fifteen comparisons of neighbours, which
    // together fix the whole order.
    const char *order[]
            = {"ePojazd", "eOdD",     "eOdT",     "eDoD",    "eDoT",    "bbKopiujWstawDaty",
               "BitBtn5", "BitBtn6",  "Button1",  "Button2", "BitBtn1", "Button3",
               "BitBtn7", "BitBtn10", "BitBtn11", "bWyznacz"};
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(xOf(w, order[i - 1]), xOf(w, order[i])) << order[i - 1] << " before " << order[i];
    // icon buttons are 25 by 25 and name their command in the tooltip
    const std::pair<const char *, const char *> icons[] = {
            {"BitBtn5", "Ładuj trasę"},
            {"BitBtn6", "Zapisz trasę"},
            {"BitBtn1", "Wybierz wyświetlane kolumny"},
            {"BitBtn7", "Pomoc"},
            {"BitBtn10", "Archiwizuj dane"},
            {"BitBtn11", "Odczytaj dane z archiwum"},
    };
    for (const auto &[name, hint] : icons) {
        auto *b = w.findChild<QToolButton *>(QString::fromLatin1(name));
        // An ASSERT, because the button is dereferenced in the lines that follow.
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->size(), QSize(25, 25)) << name;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(hint));
        EXPECT_FALSE(b->icon().isNull()) << name;
    }
    // "Wyznacz" at the right edge, the boxes under the bar from the right, ending left of it
    const int right = w.bWyznacz()->mapTo(&w, QPoint(w.bWyznacz()->width(), 0)).x();
    // Twenty pixels are left for margins; the exact distance from the edge is not part of the
    // rule.
    EXPECT_GE(right, w.width() - 20);
    const auto edge = [&](QWidget *c) {
        return c->mapTo(&w, QPoint(0, 0)).x();
    };
    EXPECT_LT(edge(w.cbIgnorujBraki()), edge(w.cbPrzelicz()));
    EXPECT_LT(edge(w.cbPrzelicz()), edge(w.cbAutoPrzelicz()));
    EXPECT_LT(edge(w.cbAutoPrzelicz()), edge(w.cbPominCache()));
    EXPECT_LE(edge(w.cbPominCache()) + w.cbPominCache()->width(), edge(w.bWyznacz()));
    // A larger y lies lower, so the boxes stand below the row of the button.
    EXPECT_GT(w.cbPrzelicz()->mapTo(&w, QPoint(0, 0)).y(),
              w.bWyznacz()->mapTo(&w, QPoint(0, 0)).y());

    // without the metadata cache two boxes are hidden and the others close up to the right
    f.g.OpcjeZaaw.setBrakCacheEV(true);
    // A second window is needed, created after the option was set, because the first one was laid
    // out with the option off. Both have the same size, so their edges can be compared directly.
    TOEV_RaportOgolny bez;
    bez.resize(1400, 700);
    bez.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(bez.cbPominCache()->isHidden());
    const auto rightOf = [](QWidget &top, QWidget *c) {
        return c->mapTo(&top, QPoint(c->width(), 0)).x();
    };
    // With the two boxes hidden, cbPrzelicz has to end exactly where cbPominCache, the last box,
    // ends in the full window.
    EXPECT_EQ(rightOf(bez, bez.cbPrzelicz()), rightOf(w, w.cbPominCache()))
            << "the hidden boxes take no room";
    f.g.OpcjeZaaw.setBrakCacheEV(false);
}

TEST(OperationReportBar, TheVehicleFieldChoosesOneVehicleAndEmptiesThePages)
{
    Fixture f;
    TOEV_RaportOgolny w;
    f.run(w);
    ASSERT_FALSE(w.raport().Wiersze.Widoczne.empty());
    ASSERT_GT(w.Ekran()->model()->rowCount(), 0);

    struct Case
    {
        // What the replaced picker returns: a vehicle id, -1 for a cancelled choice or 0 for no
        // vehicle.
        std::int32_t chosen;
        bool busy;
        // Whether the picker may be opened at all. While the window is busy the click must end
        // before it.
        bool asked;
        std::int32_t id;
        const char *text;
    } cases[] = {
            {-1, false, true, f.truck.Id, "Ciężarowy 1"},       // cancelled: nothing changes
            {0, false, true, f.truck.Id, "Ciężarowy 1"},        // no vehicle either
            {f.van.Id, true, false, f.truck.Id, "Ciężarowy 1"}, // ignored while busy
            {f.van.Id, false, true, f.van.Id, "Dostawczy 2"},
    };
    // The cases share one window and build on each other. The accepted choice has to stand last,
    // since it changes the vehicle and empties the rows that the earlier cases expect untouched.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        int asked = 0;
        w.WybierzPojazd = [&] {
            ++asked;
            return c.chosen;
        };
        w.BlokujPrzyciski(c.busy);
        // Counted before the click, so that a refused choice can be shown to have left the rows
        // alone.
        const std::size_t rows = w.raport().Wiersze.Widoczne.size();
        w.ePojazdClick();
        w.BlokujPrzyciski(false);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        EXPECT_EQ(w.IdPojazdu(), c.id);
        EXPECT_EQ(w.ePojazd()->text(), QString::fromUtf8(c.text));
        if (c.id == f.van.Id) {
            EXPECT_TRUE(w.raport().Wiersze.Widoczne.empty()) << "the pages are emptied";
            EXPECT_EQ(w.Ekran()->model()->rowCount(), 0);
            EXPECT_TRUE(w.bWyznacz()->isEnabled()) << "no computation starts";
            EXPECT_TRUE(w.PustyRaport());
        } else {
            EXPECT_EQ(w.raport().Wiersze.Widoczne.size(), rows);
        }
    }
    // a click of the mouse on the field opens the picker
    int asked = 0;
    // The hook set in the loop holds references to a counter and a case that are gone by now, so
    // it must be replaced before the field is clicked again.
    w.WybierzPojazd = [&] {
        ++asked;
        return f.truck.Id;
    };
    w.show();
    QTest::mouseClick(w.ePojazd(), Qt::LeftButton);
    // The wait allows the picker to open after the mouse event has been handled, but no later than
    // two seconds.
    ASSERT_TRUE(velmo::test::waitPumping([&] { return asked == 1; }, 2000));
    EXPECT_EQ(w.IdPojazdu(), f.truck.Id);
    // and the keyboard
    QTest::keyClick(w.ePojazd(), Qt::Key_Space);
    // Checked without pumping events: the key has to open the picker within its own event, which
    // takes the counter from 1 to 2.
    EXPECT_EQ(asked, 2);
}

TEST(OperationReportBar, SavedRoutesAreWrittenAndLoadedAgain)
{
    Fixture f;
    TOBazaTras baza;
    baza.UstawPlik(f.dir.path() + QStringLiteral("danetras.xml"));
    TOWyborZBazyPojedynczy wybor;
    TOWyborZBazyXMLPojedynczy lista;
    TOEV_RaportOgolny w;
    w.UstawPojazd(f.truck.Id);
    // The period runs from 6:00 (6/24 of the day) to 11:30 (11.5/24), and the dialog is expected
    // to show these very times.
    const TDateTime od = f.day + 6.0 / 24, doKonca = f.day + 11.5 / 24;
    w.UstawOkres(od, doKonca);

    // "Zapisz trasę": the dialog with the vehicle and period of the controls; OK keeps the route
    int shown = 0;
    // Takes the place of showing the dialog: it plays the user on the dialog it is given and
    // returns the result, 1 for OK and 0 for a cancelled one.
    w.PokazDialog = [&](QDialog &d) {
        ++shown;
        auto *dodanie = qobject_cast<TODodanieTrasy *>(&d);
        EXPECT_NE(dodanie, nullptr);
        if (!dodanie)
            return 0;
        EXPECT_EQ(dodanie->dOd->date(), velmo::toQDateTime(od).date());
        EXPECT_EQ(dodanie->tOd->time().hour(), 6);
        EXPECT_EQ(dodanie->dDo->date(), velmo::toQDateTime(doKonca).date());
        EXPECT_EQ(dodanie->tDo->time(), QTime(11, 30));
        dodanie->eNazwa->setText(QStringLiteral("Poranna dostawa"));
        // Accepts the dialog as its OK button would. The result tells whether the input was taken,
        // and the route is in the base afterwards.
        EXPECT_TRUE(dodanie->Button1Click());
        return 1;
    };
    w.BlokujPrzyciski(true);
    w.Zapiszraportjakotras1Click();
    EXPECT_EQ(shown, 0) << "ignored while busy";
    w.BlokujPrzyciski(false);
    // no vehicle: no route of nobody, the user is told
    w.UstawPojazd(-1);
    w.Zapiszraportjakotras1Click();
    EXPECT_EQ(shown, 0);
    // The whole list of messages is compared, so the attempt made while busy must have told the
    // user nothing.
    EXPECT_EQ(f.ui->messages(), QStringList{QStringLiteral("Proszę wybrać pojazd")});
    w.UstawPojazd(f.truck.Id);
    w.BlokujPrzyciski(false);
    w.Zapiszraportjakotras1Click();
    ASSERT_EQ(shown, 1);
    // Guards the access to the first route below.
    ASSERT_EQ(baza.Trasy().size(), 1u);
    const std::int32_t id = baza.Trasy()[0]->Id;

    // "Ładuj trasę" through the route list: cancelled, nothing changes
    w.UstawPojazd(f.van.Id);
    // Another vehicle and another period than those of the route, so that loading it visibly
    // changes both and a cancelled choice visibly changes neither.
    w.UstawOkres(f.day - 5, f.day - 4);
    // Prepares the user's answer to the route list. BitBtn5Click returns only after the list has
    // been answered, so the answer has to be queued before the click; the zero timer fires as soon
    // as the list runs its event loop.
    const auto answer = [&](bool choose) {
        QTimer::singleShot(0, &lista, [&lista, choose] {
            if (choose) {
                lista.Ekran->setCurrentIndex(lista.Ekran->model()->index(0, 0));
                lista.Button1Click();
            } else {
                lista.Button2Click();
            }
        });
    };
    answer(false);
    w.BitBtn5Click();
    EXPECT_EQ(w.IdTrasy(), -1);
    EXPECT_EQ(w.IdPojazdu(), f.van.Id);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Eksploatacja"));
    EXPECT_TRUE(w.bWyznacz()->isEnabled());

    // chosen: the route's vehicle and period are set and computed, the caption names the route
    answer(true);
    w.BitBtn5Click();
    EXPECT_EQ(w.IdTrasy(), id);
    EXPECT_EQ(w.IdPojazdu(), f.truck.Id);
    EXPECT_EQ(w.ePojazd()->text(), f.truck.Nazwa);
    EXPECT_NEAR(w.Od(), od, kSecond);
    EXPECT_NEAR(w.Do(), doKonca, kSecond);
    // A disabled "Wyznacz" is the sign of a run on its way. It has to be checked before the wait,
    // which lets the run finish.
    EXPECT_FALSE(w.bWyznacz()->isEnabled()) << "\"Wyznacz\" pressed";
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 30000));
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("Szybki raport eksploatacji   trasa: Poranna dostawa"));
    EXPECT_FALSE(w.raport().Wiersze.Widoczne.empty());
    // the user's own "Wyznacz" is no longer the route's run
    w.KasujZakonczono();
    // The finished mark was cleared just before, otherwise the wait below could end at once on the
    // route's own run.
    w.bWyznaczClick();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 30000));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Szybki raport eksploatacji"));

    // a route deleted after it was listed: nothing is set, the caption still names it
    w.UstawPojazd(f.van.Id);
    // The route is deleted while the list already shows it, and then chosen in the same callback.
    // The list thus hands over an id that the base no longer knows.
    QTimer::singleShot(0, &lista, [&] {
        baza.Usun(id);
        lista.Ekran->setCurrentIndex(lista.Ekran->model()->index(0, 0));
        lista.Button1Click();
    });
    w.BitBtn5Click();
    // The id and the caption follow the choice in the list, while the vehicle stays as it was,
    // because there is no route left to take it from.
    EXPECT_EQ(w.IdTrasy(), id);
    EXPECT_EQ(w.IdPojazdu(), f.van.Id);
    EXPECT_TRUE(w.bWyznacz()->isEnabled());
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("trasa: Poranna dostawa")));
}

TEST(OperationReportBar, TheSelectionIsSavedAsARouteOnlyWhenItHoldsTwoRows)
{
    Fixture f;
    TOEV_RaportOgolny w;
    f.run(w);
    const auto &rows = w.raport().Wiersze.Widoczne;
    // More than four rows keep the fixed bounds of the cases inside the table and different from
    // its last row.
    ASSERT_GT(rows.size(), 4u);
    const int n = int(rows.size());
    struct Case
    {
        // Indexes of the first and last selected row, both included. With n rows, {0, n - 1} is
        // the whole table and {0, n} reaches one past it; {2, 2} is a single row, {3, 1} runs
        // backwards and {-1, 2} starts before the table.
        int od, doKonca;
        bool shown;
    } cases[] = {{1, 3, true},   {2, 2, false}, {3, 1, false},
                 {-1, 2, false}, {0, n, false}, {0, n - 1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.od << ".." << c.doKonca);
        w.raport().Zaznaczenie = {c.od, c.doKonca};
        int shown = 0;
        w.PokazDialog = [&](QDialog &d) {
            ++shown;
            auto *dodanie = qobject_cast<TODodanieTrasy *>(&d);
            EXPECT_NE(dodanie, nullptr);
            if (dodanie) {
                // The period offered must start at the time of the first selected row. The index
                // is valid here because the dialog is expected only for selections inside the
                // table.
                const QDateTime start = velmo::toQDateTime(rows[std::size_t(c.od)]->Czas);
                EXPECT_EQ(dodanie->dOd->date(), start.date());
                EXPECT_EQ(dodanie->tOd->time().hour(), start.time().hour());
                EXPECT_EQ(dodanie->tOd->time().minute(), start.time().minute());
            }
            // Answers as a cancelled dialog, so no route is stored and the cases do not affect
            // each other.
            return 0;
        };
        // runs while a run is on its way too
        w.BlokujPrzyciski(true);
        w.Zapiszzaznaczeniejakonowtras1Click();
        w.BlokujPrzyciski(false);
        EXPECT_EQ(shown, c.shown ? 1 : 0);
    }
    // the details menu offers it only for such a selection
    w.raport().Zaznaczenie = {2, 2};
    // The signal is emitted by hand, which runs the menu's preparation without opening a popup
    // that would wait for the user.
    Q_EMIT w.Ekran()->contextMenu()->aboutToShow();
    EXPECT_FALSE(w.AkcjaZapiszZaznaczenie()->isEnabled());
    w.raport().Zaznaczenie = {1, 3};
    Q_EMIT w.Ekran()->contextMenu()->aboutToShow();
    EXPECT_TRUE(w.AkcjaZapiszZaznaczenie()->isEnabled());
}

TEST(OperationReportBar, TheOptionsAndColoursApplyAfterOkOnly)
{
    Fixture f;
    TOEV_RaportOgolny w;
    f.run(w);
    const std::size_t rows = w.raport().Wiersze.Widoczne.size();

    // "Opcje" cancelled: nothing; OK with "Pozycję" off: the column and the locations command go,
    // and "Wyznacz" is pressed
    w.PokazDialog = [](QDialog &d) {
        // The cast is unchecked and relies on Button1Click showing the options dialog and no
        // other.
        static_cast<TOEV_ROgol_Opcje &>(d).bAnuluj->click();
        return 0;
    };
    w.Button1Click();
    EXPECT_TRUE(w.bWyznacz()->isEnabled());
    EXPECT_FALSE(w.Button3()->isHidden());
    EXPECT_TRUE(w.Ekran()->isColumnShown(S::Pozycja));
    w.PokazDialog = [](QDialog &d) {
        auto &o = static_cast<TOEV_ROgol_Opcje &>(d);
        // The switches are found by name in a map. value() would give a null pointer for an
        // unknown name, so a renamed switch ends the test here.
        o.Przelaczniki.value(QStringLiteral("cbPozycja"))->setChecked(false);
        o.bOK->click();
        return 1;
    };
    w.Button1Click();
    EXPECT_TRUE(w.Button3()->isHidden());
    EXPECT_FALSE(w.Button3()->isEnabled());
    EXPECT_FALSE(w.Ekran()->isColumnShown(S::Pozycja));
    EXPECT_FALSE(w.bWyznacz()->isEnabled()) << "\"Wyznacz\" pressed";
    // Cleared before events are pumped, so that the wait ends on the run started by the dialog and
    // not on the one made by the fixture.
    w.KasujZakonczono();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 30000));
    // ignored while busy
    w.BlokujPrzyciski(true);
    int shown = 0;
    w.PokazDialog = [&](QDialog &) {
        ++shown;
        return 0;
    };
    w.Button1Click();
    w.Button2Click();
    w.BitBtn1Click();
    w.BlokujPrzyciski(false);
    EXPECT_EQ(shown, 0);

    // "Opcje kolorów" OK: the rows are built again from the events held, in the new colours,
    // and nothing is computed
    const std::size_t tableBefore = w.raport().Odczyt.Zdarzenia.size();
    w.PokazDialog = [](QDialog &d) {
        auto &k = static_cast<TOEV_ROgol_OpcjeKol &>(d);
        // Replaces the colour picker of the dialog, so every pair gets the same recognisable
        // colour without a second dialog being opened.
        k.wybierzKolor = [](velmo::TColor) {
            return std::optional<velmo::TColor>(0x123456);
        };
        for (int p = 0; p < TRekKoloryROgol::kLiczbaPar; ++p)
            k.WybierzKolor(p, false);
        k.bOK->click();
        return 1;
    };
    const TRekWierszSzczegolow *first = w.raport().Wiersze.Widoczne.front();
    // The colour is copied now, because the rows are rebuilt by the click below and the pointer
    // must not be used after it.
    const velmo::TColor before = first->KolorTla;
    w.Button2Click();
    EXPECT_TRUE(w.bWyznacz()->isEnabled());
    EXPECT_EQ(w.raport().Odczyt.Zdarzenia.size(), tableBefore);
    ASSERT_EQ(w.raport().Wiersze.Widoczne.size(), rows);
    EXPECT_EQ(w.Ekran()->model()->rowCount(), int(rows));
    // One row with the new background is enough. The old colour serves only the message of a
    // failed check.
    bool recoloured = false;
    for (const TRekWierszSzczegolow *r : w.raport().Wiersze.Widoczne)
        recoloured = recoloured || r->KolorTla == 0x123456;
    EXPECT_TRUE(recoloured) << "before: " << before;
}

TEST(OperationReportBar, AnArchiveReadWhoseFileChoiceIsCancelledComputesFromTheEventsHeld)
{
    Fixture f;
    TOEV_RaportOgolny w;
    f.run(w);
    const std::size_t events = w.raport().Odczyt.Zdarzenia.size();
    const std::size_t rows = w.raport().Wiersze.Widoczne.size();
    ASSERT_GT(events, 0u);
    int asked = 0;
    // The hook belongs to the class, not to the window, so it stays in force for every later read.
    // The lambda refers to a local counter, which is why the test has to take the hook away at its
    // end.
    TOEV_Odczyt::ustawWyborPliku([&](bool save) {
        EXPECT_FALSE(save);
        ++asked;
        // An empty path stands for a cancelled choice.
        return QString();
    });
    // the day cache is gone: a run from it would find nothing
    QDir(f.dir.path() + QStringLiteral("CacheE")).removeRecursively();
    // no vehicle and a period whose end lies before its start: the archive run checks neither
    w.UstawPojazd(-1);
    // The end is noon of the day before the start, a period that lies the wrong way round.
    w.UstawOkres(f.day, f.day - 1 + 0.5);
    w.KasujZakonczono();
    w.BitBtn11Click();
    EXPECT_TRUE(w.ZArchiwum());
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 30000));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(w.ZArchiwum()) << "the next run reads the cache again";
    EXPECT_TRUE(f.ui->messages().isEmpty()) << f.ui->messages().join("; ").toStdString();
    // The events of the first run are still held, neither dropped by the cancelled choice nor read
    // anew from the removed cache.
    EXPECT_EQ(w.raport().Odczyt.Zdarzenia.size(), events);
    // The ordinary run that follows is given a valid period again, and below it a vehicle.
    w.UstawOkres(f.day, f.day + kEndOfDay);

    // the next "Wyznacz" reads the (now empty) cache
    w.UstawPojazd(f.truck.Id);
    w.KasujZakonczono();
    w.bWyznaczClick();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 30000));
    // The count stays at 1, so the second run did not ask for an archive file.
    EXPECT_EQ(asked, 1);
    EXPECT_LT(w.raport().Wiersze.Widoczne.size(), rows);
    TOEV_Odczyt::ustawWyborPliku({});
}

TEST(OperationReportBar, AnArchiveThatCannotBeWrittenOrReadIsReported)
{
    Fixture f;
    TOEV_RaportOgolny w;
    f.run(w);
    // a folder that does not exist: the save fails and the user is told; a cancelled choice is
    // no failure
    struct Case
    {
        // What the file choice returns. The folder "brak" is never created, so the first path
        // cannot be opened for writing.
        QString file;
        bool told;
    } cases[] = {{f.dir.path() + QStringLiteral("brak/dane.bie"), true}, {QString(), false}};
    for (const Case &c : cases) {
        f.ui->clear();
        TOEV_Odczyt::ustawWyborPliku([&](bool) { return c.file; });
        w.BlokujPrzyciski(true); // it runs while busy
        w.BitBtn10Click();
        w.BlokujPrzyciski(false);
        EXPECT_EQ(f.ui->messages().size(), c.told ? 1 : 0) << c.file.toStdString();
    }
    // an unreadable archive: the run ends with a message, not with an empty report as success
    const QString folder = f.dir.path() + QStringLiteral("katalog.bie");
    QDir().mkpath(folder);
    // A folder stands where a file is expected. The path exists, but it cannot be read as a file.
    TOEV_Odczyt::ustawWyborPliku([&](bool) { return folder; });
    f.ui->clear();
    w.KasujZakonczono();
    w.BitBtn11Click();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 30000));
    EXPECT_EQ(f.ui->messages(),
              QStringList{QStringLiteral("Nie można odczytać pliku z danymi trasy")});
    TOEV_Odczyt::ustawWyborPliku({});
}

TEST(OperationReportBar, MenusAndTheInputNameRefresh)
{
    Fixture f;
    TOEV_RaportOgolny w;
    f.run(w);
    // "Dodaj do autoraportów" of the page control's menu is hidden at every showing
    w.AkcjaDodajDoAutoraportow()->setVisible(true);
    // The action was made visible just before, so only the showing of the window can have hidden
    // it again.
    w.hide();
    w.show();
    EXPECT_FALSE(w.AkcjaDodajDoAutoraportow()->isVisible());
    EXPECT_FALSE(w.AkcjaDodajDoAutoraportow()->isEnabled());
    w.Dodajdoautoraportw1Click(); // the hook does nothing
    // The text of a separator is empty, which is what the bare QString() in the expected list
    // stands for.
    const QStringList items = [&] {
        QStringList t;
        for (QAction *a : w.PopupMenu2()->actions())
            t << a->text();
        return t;
    }();
    // the route commands of the details commands first, then the page's own two
    EXPECT_EQ(items, (QStringList{QStringLiteral("Szybko pokaż raport trasy"),
                                  QStringLiteral("Pokaż raport trasy (z analizą paliwa, obrotów, itp)"),
                                  QStringLiteral("Pokaż raport szczegółowy zdarzeń"), QString(),
                                  QStringLiteral("Zapisz raport jako trasę"),
                                  QStringLiteral("Dodaj do autoraportów")}));

    // the refresh of the input names: every 10 ticks, at count 5, 15, ...
    w.OdswiezWejscia = true;
    // The variable tick is the value the counter has after the call. The wish is set at the start,
    // fulfilled at 5, set again at 10 and fulfilled at 15; between those turns it must stay as it
    // was.
    for (int tick = w.LicznikTiAsyn() + 1; tick <= 25; ++tick) {
        const bool wanted = w.OdswiezWejscia;
        w.TiAsynTimer();
        if (tick % 10 == 5)
            EXPECT_FALSE(w.OdswiezWejscia) << tick;
        else
            EXPECT_EQ(w.OdswiezWejscia, wanted) << tick;
        if (tick == 10)
            w.OdswiezWejscia = true;
    }
    EXPECT_EQ(w.Ekran()->model()->rowCount(), int(w.raport().Wiersze.Widoczne.size()));
    // a run on its way keeps the wish for the next turn
    w.OdswiezWejscia = true;
    w.BlokujPrzyciski(true);
    // Moves the counter to a value ending in 4, so that the next tick is a refresh turn. It comes
    // while the window is busy and must leave the wish standing.
    while (w.LicznikTiAsyn() % 10 != 4)
        w.TiAsynTimer();
    w.TiAsynTimer();
    EXPECT_TRUE(w.OdswiezWejscia);
    w.BlokujPrzyciski(false);
    // Ten ticks contain exactly one count ending in 5, so one refresh turn is certain wherever the
    // counter stands.
    for (int i = 0; i < 10; ++i)
        w.TiAsynTimer();
    EXPECT_FALSE(w.OdswiezWejscia);
}

TEST(OperationReportBar, TheSearchBoxStandsOverTheEventHeaderAndMovesWithIt)
{
    Fixture f;
    TOEV_RaportOgolny w;
    w.resize(1400, 700);
    w.show();
    f.run(w);
    w.PageControl1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QHeaderView *h = w.Ekran()->table()->horizontalHeader();
    // Computed anew at each call, since the section moves during the test. The box stands 30
    // pixels to the right of the section's left edge.
    const auto expected = [&] {
        return h->sectionViewportPosition(S::Zdarzenie) + 30;
    };
    auto *up = w.findChild<QPushButton *>(QStringLiteral("bWyszG"));
    auto *down = w.findChild<QPushButton *>(QStringLiteral("bWyszD"));
    ASSERT_TRUE(up && down);
    // The header is the parent, so the box's x and the section's viewport position are in the same
    // coordinates.
    EXPECT_EQ(w.cbWysz()->parentWidget(), h);
    EXPECT_EQ(w.cbWysz()->x(), expected());
    EXPECT_EQ(up->x(), expected() + 106);
    EXPECT_EQ(down->x(), expected() + 128);
    EXPECT_LE(w.cbWysz()->geometry().bottom(), h->height());

    // the event column moved to the front, then a column before it widened
    h->moveSection(h->visualIndex(S::Zdarzenie), 0);
    EXPECT_EQ(w.cbWysz()->x(), 30);
    // With the event column third, two columns lie before it. Widening the first by 40 pixels
    // pushes the event column, and the box with it, 40 pixels to the right.
    h->moveSection(h->visualIndex(S::Zdarzenie), 2);
    h->resizeSection(h->logicalIndex(0), h->sectionSize(h->logicalIndex(0)) + 40);
    EXPECT_EQ(w.cbWysz()->x(), expected());

    // without the event column the box goes
    w.raport().Opcje.Rekord.ustawPrzelacznik(TRekOpcjeROgol::Zdarzenie, false);
    // The switch was changed directly in the record, so the columns have to be laid out by hand,
    // and the search box after them.
    w.UkladKolumnSzczegolow();
    w.UlozPoleWyszukiwania();
    EXPECT_TRUE(w.cbWysz()->isHidden());
}

TEST(OperationReportBar, ARightClickMakesTheRowUnderTheMouseCurrent)
{
    Fixture f;
    TOEV_RaportOgolny w;
    w.resize(1400, 700);
    w.show();
    f.run(w);
    w.PageControl1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QTableView *t = w.Ekran()->table();
    ASSERT_GT(t->model()->rowCount(), 3);
    const QRect cell = t->visualRect(t->model()->index(3, 0));
    // The rectangle of a cell is given in viewport coordinates, so the mouse events go to the
    // viewport and not to the table itself.
    QTest::mousePress(t->viewport(), Qt::RightButton, {}, cell.center());
    QTest::mouseRelease(t->viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_EQ(t->currentIndex().row(), 3);
    // The right click may leave a context menu open. It is hidden here so that it does not stay
    // over the tests that follow.
    for (QWidget *m : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu *>(m) && m->isVisible())
            m->hide();
}

TEST(OperationReportBar, ShownItStandsUnderTheMainWindowAndOnItsWindowBar)
{
    Fixture f;
    auto main = std::make_unique<TOOGlowneVL>();
    main->creationHandler();
    main->BezLogowania();
    main->PokazJakPoStarcie();
    main->show();
    // as wide as a desktop's screen: the report's bar needs more than the offscreen screen's 800
    main->setGeometry(0, 0, 1400, 150);
    QCoreApplication::processEvents();
    // Gives the kind under which a window is entered on the bar, or -1 when it has no entry.
    const auto entry = [&](QWidget *w) {
        for (const TWpisPaskaOkien &e : main->PasekOkien().Wpisy())
            if (e.Okno.data() == w)
                return e.Rodzaj;
        return -1;
    };
    struct Case
    {
        bool keepHeight;
    } cases[] = {{false}, {true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keepHeight);
        f.g.ZachowajWysokoscOkien = c.keepHeight;
        TOEV_RaportOgolny w(main.get());
        // A size unlike the main window's, so that the width taken over on showing and the height
        // kept or stretched can both be told from the start size.
        w.resize(900, 300);
        EXPECT_EQ(entry(&w), -1) << "on the bar only while shown";
        w.show();
        QCoreApplication::processEvents();
        const QRect m = main->frameGeometry(), r = w.frameGeometry();
        EXPECT_EQ(r.left(), m.left());
        EXPECT_EQ(r.width(), m.width());
        // The bottom of a QRect is its last row of pixels, so one more is the first free row: the
        // frames touch without overlapping.
        EXPECT_EQ(r.top(), m.bottom() + 1);
        // When the height is not kept, the window reaches down to the end of the usable screen
        // area. When it is kept, the frame may add its own height but the inside stays at 300.
        const QRect area = main->screen()->availableGeometry();
        if (c.keepHeight)
            EXPECT_EQ(r.height(), 300 + (r.height() - w.height()));
        else
            EXPECT_EQ(r.bottom(), area.bottom());
        EXPECT_EQ(entry(&w), 14);
        w.hide();
        EXPECT_EQ(entry(&w), -1) << "closing takes it off the bar";
    }
    f.g.ZachowajWysokoscOkien = false;
}

TEST(OperationReportBar, ReadingATemplateStartsARunAndRelaysTheGridsAtOnce)
{
    Fixture f;
    TOEV_RaportOgolny w;
    f.run(w);
    TStronaWynikowROgol &dz = *w.StronaDzienne();
    ASSERT_GE(dz.Model()->LiczbaKolumn(), 3);
    // The kinds in the second and third columns, remembered so that the swap can be recognised
    // after the template is applied.
    const int a = dz.Rodzaj(1), b = dz.Rodzaj(2);

    // the window's settings saved as a template, then its "Dzienne" order with the two swapped
    velmo::OptionTemplates s;
    s.ZnajdzLubDodajSzablon(IdOpcji::RaportEksploatacji, QStringLiteral("Zamiana"));
    ASSERT_TRUE(w.ZapiszJakoSzablon(s));
    std::vector<std::int32_t> i(44, -1);
    s.PobierzTablice(i, QStringLiteral("KKI"), 44);
    // Both values are exchanged in one pass, wherever they stand: ..., a, b, ... becomes ..., b,
    // a, .... Two replacements one after the other would turn both into the same kind.
    for (std::int32_t &v : i)
        v = v == a ? b : v == b ? a : v;
    s.UstawTablice(i, QStringLiteral("KKI"), 44);
    // and "Pozycję" off: the details grid and the locations command follow at once
    s.UstawLogiczna(QStringLiteral("cbPozycja"), false);

    w.KasujZakonczono();
    w.ZastosujSzablon(s);
    EXPECT_FALSE(w.bWyznacz()->isEnabled()) << "a run is on its way";
    EXPECT_FALSE(w.ZakonczonoObliczenia());
    // No events have been pumped since the template was applied, so the new layout must have been
    // made within that call and not by the finished run.
    EXPECT_EQ(dz.Rodzaj(1), b) << "laid out before the run ends";
    EXPECT_EQ(dz.Rodzaj(2), a);
    EXPECT_FALSE(w.Ekran()->isColumnShown(S::Pozycja));
    EXPECT_TRUE(w.Button3()->isHidden());
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 30000));
    EXPECT_EQ(dz.Rodzaj(1), b);
    // ignored while busy
    w.BlokujPrzyciski(true);
    w.BitBtn8Click();
    w.BitBtn9Click();
    w.BlokujPrzyciski(false);
}
