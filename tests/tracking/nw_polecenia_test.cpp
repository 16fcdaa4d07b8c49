// The web-map tracking window's commands: the vehicle grid's menu, the page's menus, the map
// kind switch, the grid's filter on the page and the display options file.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/PoleLE.h"
#include "maps/KontenerNagrywajacy.h"
#include "maps/Obsl_Obszary.h"
#include "platform/ProgramFolder.h"
#include "support/TestSupport.h"
#include "tables/BXML_Korytarze.h"
#include "tracking/NW_OknoSledzenia.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

using namespace velmo::sledzenie;
using PS = TNW_OknoSledzeniaLogika::PolecenieSiatki;
using PP = TNW_OknoSledzeniaLogika::PolecenieStrony;

namespace {

constexpr double kTeraz = 46000.5;
// Times are in days, so ages given in seconds are multiplied by this before they are taken from
// kTeraz.
constexpr double kSekunda = 1.0 / 86400.0;

// The logic with a recording page and services that write what they were asked into one list, so a
// test can check the order across different services. The services capture `this`, so the object
// must not move. `l` comes last to be destroyed before what it refers to.
struct Okno
{
    velmo::test::TempProgramFolder dir;
    TKontenerNagrywajacy strona;
    QStringList zdarzenia; // what the services were asked, in order
    // Rows of the grid counted from 0, not vehicle ids. With vehicles 1 to 5, row 3 is vehicle 4.
    std::vector<int> zaznaczone, przefiltrowane;
    // `tak` is the answer to the confirmation question. `oknoPojazdu` acts as the one-vehicle
    // window: opening sets it and closing clears it, so consecutive commands see the state the
    // previous one left.
    bool oknoPojazdu = false, tak = true;
    std::unique_ptr<TNW_OknoSledzeniaLogika> l;

    explicit Okno(const std::function<void(TNW_OknoSledzeniaLogika::TUslugi &)> &dodatki = {})
    {
        TNW_OknoSledzeniaLogika::TUslugi u;
        u.teraz = [] { return kTeraz; };
        // Each feature is switched on unless a test replaces this service.
        u.funkcja = [](int) { return true; };
        u.potwierdz = [this] {
            zdarzenia << QStringLiteral("pytanie");
            return tak;
        };
        // Stored as text, bar, caption, so one string checks both.
        u.komunikat = [this](const QString &t, const QString &c) { zdarzenia << t + u'|' + c; };
        u.wyslijSMSZgloszenia = [this](std::int32_t id) { zdarzenia << QStringLiteral("sms %1").arg(id); };
        u.wierszeZaznaczone = [this] { return zaznaczone; };
        u.wierszePrzefiltrowane = [this] { return przefiltrowane; };
        u.oknoPojazduOtwarte = [this] { return oknoPojazdu; };
        u.zamknijOknoPojazdu = [this] {
            oknoPojazdu = false;
            zdarzenia << QStringLiteral("zamknij");
        };
        u.otworzOknoPojazdu = [this](std::int32_t id) {
            zdarzenia << QStringLiteral("okno %1").arg(id);
            oknoPojazdu = true;
            return true;
        };
        u.czasyTacho = [this](std::int32_t id, std::int32_t k, std::int32_t b) {
            zdarzenia << QStringLiteral("tacho %1 %2 %3").arg(id).arg(k).arg(b);
        };
        u.otworzStrone = [this](const QString &a) { zdarzenia << QStringLiteral("strona ") + a; };
        // Comes after the defaults, so a test can override a service or set it to nullptr to take
        // it away.
        if (dodatki)
            dodatki(u);
        l = std::make_unique<TNW_OknoSledzeniaLogika>(strona, std::move(u));
        l->FormCreate(true, false);
        l->DocumentComplete();
        l->FPageReady = true;
        // The start-up scripts are dropped. The event list is not cleared here, so a test that
        // needs it empty after page traffic clears it itself.
        strona.WyczyscSkrypty();
    }
    // A tracked vehicle of a state kind whose last contact was `sekund` ago.
    TRekPodgladuPojazdu &pojazd(std::int32_t id, double sekund = 10, std::uint8_t rodzaj = 1)
    {
        // Goes straight into the list and not through UstawPojazdy, so no add script reaches the
        // page and the recorded scripts begin with the command under test.
        auto r = std::make_unique<TRekPodgladuPojazdu>();
        r->Id = id;
        // Kept different from the id, so that using one in place of the other would show in the
        // expected texts.
        r->SN = 1000 + id;
        r->CzasStanu = kTeraz - sekund * kSekunda;
        r->Stan.UstawStan2(rodzaj);
        // Taken before the move, after which `r` is null. Ownership passes to the list and the
        // record itself stays at its address, so the caller can go on changing it.
        TRekPodgladuPojazdu &w = *r;
        l->FVehicles.Dodaj(std::move(r));
        // Sorting after each insertion keeps the rows in id order, which the tests rely on when
        // they name rows.
        l->FVehicles.Sortuj();
        return w;
    }
    // Turns the id into its row, as the menu is opened by row. A failed ASSERT here leaves just
    // this helper; the calling test is marked as failed but runs on.
    void menu(std::int32_t id) { ASSERT_TRUE(l->MenuSiatki(l->FVehicles.IndeksAktywnego(id))); }
};

} // namespace

// Opening the menu stores the vehicle under it, and the commands act on that stored id. They get
// no vehicle as an argument, so the menu has to be opened first.
TEST(NWPolecenia, TheGridMenuOpensOnlyOverARowAndItsCommandsActOnThatVehicle)
{
    Okno o;
    TRekPodgladuPojazdu &p = o.pojazd(7);
    // This number comes back as the second argument of the tachograph call, "tacho 7 4321 2".
    p.Stan.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetDS1, 4321);
    p.Stan.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetTAC, 0x1E);
    // A second vehicle, so that the removal below can be told from emptying the list: one stays
    // tracked, one becomes hidden.
    o.pojazd(9);
    EXPECT_FALSE(o.l->MenuSiatki(-1)) << "outside any row";
    EXPECT_EQ(o.l->FGridMenuVehicle, -1);
    // The stored id is -1 after the failed opening, so even the removal finds nothing to act on.
    o.l->WykonajPolecenie(PS::Usun);
    EXPECT_TRUE(o.strona.Skrypty().isEmpty()) << "no vehicle under the menu: nothing";

    o.menu(7);
    EXPECT_EQ(o.l->FGridMenuVehicle, 7);
    o.l->WykonajPolecenie(PS::WyslijPojazdDo);
    o.l->WykonajPolecenie(PS::KopiujPozycje);
    // The page answers later through a callback. This number records what its answer is for: 1 is
    // copying, as with the page menu's own copy command.
    EXPECT_EQ(o.l->FCoordRequest, 1);
    o.l->WykonajPolecenie(PS::CzasyTacho);
    // "Szczegóły" opens the one-vehicle window and centres the map; with it open, only closes it
    o.l->WykonajPolecenie(PS::Szczegoly);
    // The first call set oknoPojazdu through the service, so this one finds the window open. It
    // logs just "zamknij" and sends no second centerOnVehicle.
    o.l->WykonajPolecenie(PS::Szczegoly);
    EXPECT_EQ(o.strona.Skrypty(),
              QStringList({QStringLiteral("addVehiclePosToRoute(7)"), QStringLiteral("getVehiclePosition(7)"),
                           QStringLiteral("vehicleComp.centerOnVehicle(7)")}));
    EXPECT_EQ(o.zdarzenia, QStringList({QStringLiteral("tacho 7 4321 2"), QStringLiteral("okno 7"),
                                        QStringLiteral("zamknij")}));

    o.strona.WyczyscSkrypty();
    o.l->WykonajPolecenie(PS::Usun);
    EXPECT_EQ(o.strona.Skrypty(), QStringList{QStringLiteral("vehicleComp.remove(7)")});
    // The removed vehicle is not destroyed but moved to the hidden records.
    EXPECT_EQ(o.l->FVehicles.Liczba(), 1);
    EXPECT_EQ(o.l->FVehicles.LiczbaUkrytych(), 1);
    o.strona.WyczyscSkrypty();
    // No menu was opened in between, so the command still aims at vehicle 7. The lookup among the
    // tracked vehicles fails, and no script goes out for a marker the page no longer has.
    o.l->WykonajPolecenie(PS::WyslijPojazdDo);
    EXPECT_TRUE(o.strona.Skrypty().isEmpty()) << "a vehicle no longer tracked does nothing";
}

// Two separate things switch a command off: a service that is not set, which makes it unavailable,
// and a feature that is not granted, which makes it do nothing when it is run.
TEST(NWPolecenia, CommandsWithoutTheirWindowOrFeatureAreOffAndSilent)
{
    // Read by reference at each call, so the feature can be granted later in the test without
    // building a new window.
    bool funkcja3 = false;
    Okno o([&](TNW_OknoSledzeniaLogika::TUslugi &u) {
        // Just feature 3 depends on the flag; the others stay on, so a silent "Szczegóły" can be
        // put down to that one feature.
        u.funkcja = [&](int n) { return n != 3 || funkcja3; };
        // Empties the default service, as in a program where the tachograph window is not
        // connected.
        u.czasyTacho = nullptr;
    });
    o.pojazd(7);
    o.menu(7);
    for (PS p : {PS::Edycja, PS::Raport, PS::Raport24h, PS::RaportDzis, PS::SMS, PS::KomunikacjaRQ,
                 PS::Notatka, PS::CzasyTacho})
        EXPECT_FALSE(o.l->PolecenieDostepne(p)) << int(p);
    // "Szczegóły" counts as available here although feature 3 is off. The feature is checked when
    // the command runs, which the loop below shows.
    for (PS p : {PS::Szczegoly, PS::WyslijPojazdDo, PS::PozycjeWybranych, PS::PozycjeWszystkich,
                 PS::KopiujPozycje, PS::Usun})
        EXPECT_TRUE(o.l->PolecenieDostepne(p)) << int(p);
    // Running the commands directly, past the menu's enabling, must not call an empty service:
    // each one ends without an event or a script.
    for (PS p : {PS::Edycja, PS::Raport, PS::SMS, PS::Notatka, PS::CzasyTacho, PS::Szczegoly})
        o.l->WykonajPolecenie(p);
    EXPECT_TRUE(o.zdarzenia.isEmpty()) << o.zdarzenia.join(u',').toStdString();
    EXPECT_TRUE(o.strona.Skrypty().isEmpty());
    funkcja3 = true;
    o.l->WykonajPolecenie(PS::Szczegoly);
    EXPECT_EQ(o.zdarzenia, QStringList{QStringLiteral("okno 7")});
}

// A request goes to a vehicle of state kind 3 whatever its age, and to the other kinds here when
// the last contact is more than 300 seconds old. One question comes before the whole batch and one
// message after it.
TEST(NWPolecenia, SmsPositionRequestsByAgeAndStateKindAfterTheQuestion)
{
    Okno o;
    struct W
    {
        std::int32_t id;
        double sekund;
        std::uint8_t rodzaj;
        bool wyslane;
    };
    // The ids ascend from 1, so the vehicle of id n stands in row n - 1; the selection by rows
    // further down depends on that.
    const W wiersze[] = {
        {1, 10, 3, true},        // by SMS: even 10 s after its last contact
        {2, 10, 1, false},       // fresh
        {3, 300, 1, false},      // exactly 300 s: not yet
        {4, 301, 1, true},
        {5, 3 * 86400.0, 2, true}, // capped at a day, still more than 300 s
    };
    for (const W &w : wiersze)
        o.pojazd(w.id, w.sekund, w.rodzaj);

    // A refusal must end the command before the first request, so the log holds the question and
    // nothing else.
    o.tak = false;
    o.l->WykonajPolecenie(PS::PozycjeWszystkich);
    EXPECT_EQ(o.zdarzenia, QStringList{QStringLiteral("pytanie")}) << "No: nothing sent, no box";

    o.zdarzenia.clear();
    o.tak = true;
    o.l->WykonajPolecenie(PS::PozycjeWszystkich);
    // Built from the table's flags: the question, then "sms 1", "sms 4" and "sms 5", then the
    // closing message.
    QStringList oczekiwane{QStringLiteral("pytanie")};
    for (const W &w : wiersze)
        if (w.wyslane)
            oczekiwane << QStringLiteral("sms %1").arg(w.id);
    oczekiwane << QStringLiteral("Wykonano rozkazy żądania pozycji|Wykonano");
    EXPECT_EQ(o.zdarzenia, oczekiwane);

    o.zdarzenia.clear();
    // Vehicle 2 was heard from 10 s ago and is left out even though it is selected. Vehicle 4 with
    // 301 s gets its request.
    o.zaznaczone = {1, 3}; // rows of vehicles 2 and 4
    o.l->WykonajPolecenie(PS::PozycjeWybranych);
    EXPECT_EQ(o.zdarzenia, QStringList({QStringLiteral("pytanie"), QStringLiteral("sms 4"),
                                        QStringLiteral("Wykonano rozkazy żądania pozycji|Wykonano")}));
}

TEST(NWPolecenia, PageMenuItemsAndTheMeasuringToggle)
{
    Okno o;
    // No vehicle 12 is tracked. The number is simply passed on to the page, in saveAreaDraw(12)
    // and getMarkerCoordsAndAddress(12).
    o.l->FMenuVehicle = 12;
    // Nine commands give nine scripts in the same order. The shapes are told apart by number:
    // rectangle 1, polygon 2, circle 3. The command for a bare point sends -1 and not the menu's
    // number.
    for (PP p : {PP::DodajPunktTrasy, PP::Prostokat, PP::Wielokat, PP::Okrag, PP::WyslijPunktDoRQ,
                 PP::ZapiszObszar, PP::AnulujObszar, PP::ZnacznikDoRQ, PP::DomyslnyWidok})
        o.l->WykonajPolecenie(p);
    EXPECT_EQ(o.strona.Skrypty(),
              QStringList({QStringLiteral("addPointToRoute()"), QStringLiteral("startAreaDraw(1)"),
                           QStringLiteral("startAreaDraw(2)"), QStringLiteral("startAreaDraw(3)"),
                           QStringLiteral("getCoordsAndAddress(-1)"), QStringLiteral("saveAreaDraw(12)"),
                           QStringLiteral("cancelAreaDraw()"),
                           QStringLiteral("getMarkerCoordsAndAddress(12)"),
                           QStringLiteral("getMapSettings()")}));

    o.strona.WyczyscSkrypty();
    o.l->WykonajPolecenie(PP::NajblizszePojazdy);
    // This command and the copying one send the same getCoordinates(), so FCoordRequest alone
    // tells the later answer what it is for: 2 for the nearest vehicles, 1 for copying.
    EXPECT_EQ(o.l->FCoordRequest, 2);
    o.l->WykonajPolecenie(PP::KopiujWspolrzedne);
    EXPECT_EQ(o.l->FCoordRequest, 1);
    EXPECT_EQ(o.strona.Skrypty(),
              QStringList({QStringLiteral("getCoordinates()"), QStringLiteral("getCoordinates()")}));

    o.strona.WyczyscSkrypty();
    // The menu text follows FDistMeasuring, so it has to be read again after each toggle.
    EXPECT_EQ(o.l->NapisPomiaru(), QStringLiteral("Pomiar odległości"));
    o.l->WykonajPolecenie(PP::PomiarOdleglosci);
    EXPECT_TRUE(o.l->FDistMeasuring);
    EXPECT_EQ(o.l->NapisPomiaru(), QStringLiteral("Zakończ pomiar odległości"));
    o.l->WykonajPolecenie(PP::PomiarOdleglosci);
    EXPECT_FALSE(o.l->FDistMeasuring);
    // Switching on takes one script, switching off two: the measuring is cleared first and then
    // the route part is set up again.
    EXPECT_EQ(o.strona.Skrypty(), QStringList({QStringLiteral("distComp.init()"), QStringLiteral("distComp.clear()"),
                                               QStringLiteral("routeComp.init()")}));
}

// The switch takes two steps. The old page is asked for its current view, and its answer opens the
// page of the other kind, so the view can be carried over.
TEST(NWPolecenia, TheMapKindSwitchReloadsOnlyForAnotherKind)
{
    Toglowny g;
    g.AdresSerwera = QStringLiteral("http://127.0.0.1:6001/serwer");
    Okno o;
    o.l->FMapKind = 1;
    // Asking for the kind already shown leaves the page alone and still ready.
    o.l->ZmienRodzajMapy(1);
    EXPECT_TRUE(o.strona.Skrypty().isEmpty());
    EXPECT_TRUE(o.l->FPageReady);

    o.l->ZmienRodzajMapy(0);
    EXPECT_EQ(o.strona.Skrypty(), QStringList{QStringLiteral("getMapSettings()")});
    // The page counts as not ready from the moment of the request, before its answer arrives, so
    // what comes in between is held back and not sent to a page about to be replaced.
    EXPECT_FALSE(o.l->FPageReady);
    EXPECT_TRUE(o.l->FViewRestore);
    EXPECT_EQ(o.l->Opcje.FMapSetting, 0);
    // the page's answer opens the page of the new kind
    o.zdarzenia.clear();
    // Plays the old page's answer with its latitude, longitude and scale. It is called directly,
    // since the recording page does not answer by itself.
    o.l->GetMapSettings(52.0f, 21.0f, 9);
    ASSERT_EQ(o.zdarzenia.size(), 1);
    // Just the end of the address is compared, as the part before it depends on the server.
    EXPECT_TRUE(o.zdarzenia[0].endsWith(QStringLiteral("/google/ptv_sledzenie_mod3.html")))
        << o.zdarzenia[0].toStdString();
    EXPECT_EQ(o.l->FMapKind, 0);
}

// FPendingAdd is one slot and not a queue: a second vehicle added before the page is ready
// replaces the first.
TEST(NWPolecenia, PendingAddsBeforeThePageIsReadyKeepTheLastOne)
{
    Okno o;
    o.l->FPageReady = false;
    o.l->DodajPojazd(5);
    // Overwrites the waiting 5, which then never reaches the list. Nothing is added until the page
    // reports itself.
    o.l->DodajPojazd(6);
    EXPECT_EQ(o.l->FPendingAdd, 6);
    EXPECT_EQ(o.l->FVehicles.Liczba(), 0);
    // The page's report releases the waiting vehicle and sets the slot back to -1, its empty
    // value.
    o.l->MapInitialized();
    EXPECT_EQ(o.l->FVehicles.Liczba(), 1);
    EXPECT_EQ(o.l->FVehicles.Rekord(0).Id, 6);
    EXPECT_EQ(o.l->FPendingAdd, -1);
}

// The filter hands over rows, and the page has to be told vehicle ids. Hiding everything first
// makes the result independent of what the page showed before.
TEST(NWPolecenia, TheFilterLeavesExactlyItsRowsOnThePageInOneRun)
{
    Okno o;
    for (std::int32_t id : {1, 2, 3, 4, 5})
        o.pojazd(id);
    // Rows count from 0 over vehicles 1 to 5, so row 3 is vehicle 4 and row 1 is vehicle 2. The
    // scripts keep the order given here, not the id order.
    o.przefiltrowane = {3, 1}; // the grid's order: vehicles 4 and 2
    const int przed = o.strona.LiczbaUruchomien();
    // The order of the scripts matters: toggleAllVehicles(false) has to come first, as after the
    // single ones it would hide the filtered vehicles again.
    o.l->FiltrZmieniony();
    EXPECT_EQ(o.strona.Skrypty(),
              QStringList({QStringLiteral("vehicleComp.toggleAllVehicles(false)"),
                           QStringLiteral("vehicleComp.toggleVehicle(4, true)"),
                           QStringLiteral("vehicleComp.toggleVehicle(2, true)")}));
    EXPECT_EQ(o.strona.LiczbaUruchomien() - przed, 1) << "one run of the page";
    // The list keeps its own visibility flags in step with the page: rows 1 and 3 shown, the other
    // three hidden.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(o.l->FVehicles.StanWiersza(i).Widoczny, i == 1 || i == 3) << i;
}

TEST(NWPolecenia, TheDisplayOptionsFileDefaultsAndRoundTrip)
{
    Okno o;
    // no file: vehicle data, terminal data and tachograph data on, areas from scale 8
    const TRekOpcjeMapySMW &m = o.l->Wyswietlanie.Mapa;
    // `m` refers to the live options and not to a copy, so the defaults have to be checked before
    // the writes below.
    EXPECT_TRUE(m.DanePojazdow);
    EXPECT_TRUE(m.DaneRQ);
    EXPECT_TRUE(m.DaneTacho);
    EXPECT_FALSE(m.Obszary);
    EXPECT_EQ(m.OdSkali, QStringLiteral("8"));

    o.l->Wyswietlanie.Mapa.Korytarze = true;
    o.l->Wyswietlanie.Mapa.OdSkali = QStringLiteral("11");
    o.l->Wyswietlanie.Mapa.OpcjeWOknie[9] = true;
    ASSERT_TRUE(o.l->ZapiszOpcje());
    QFile f(velmo::programPath(QStringLiteral("opcjeekrsledzmapawew.bic")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The exact size guards the file's layout. A round trip alone would still pass if writing and
    // reading were changed together, while files already on disk would no longer fit.
    EXPECT_EQ(f.size(), 73);
    // Puts the options back to a freshly built value, so that what is found after reading can only
    // have come from the file.
    o.l->Wyswietlanie.Mapa = TRekOpcjeMapySMW{};
    o.l->CzytajOpcje();
    EXPECT_TRUE(o.l->Wyswietlanie.Mapa.Korytarze);
    EXPECT_EQ(o.l->Wyswietlanie.Mapa.OdSkali, QStringLiteral("11"));
    EXPECT_TRUE(o.l->Wyswietlanie.Mapa.OpcjeWOknie[9]);
}

// The page reports rectangles, polygons and circles through separate callbacks. The id -1 marks a
// newly drawn area. An accepted rectangle or polygon opens the dialog and then has the areas
// reloaded, while a circle leads to the reload alone.
TEST(NWPolecenia, DrawnAreasGoToTheNewAreaDialogOnlyForANewArea)
{
    struct Wywolanie
    {
        // `wielokat` records whether a point list was given at all, which an empty `punkty` could
        // not tell.
        std::vector<velmo::MicroPoint> punkty;
        bool wielokat = false;
        double s1 = 0, d1 = 0, s2 = 0, d2 = 0;
    };
    std::vector<Wywolanie> dialogi;
    int przeladowania = 0;
    Okno o([&](TNW_OknoSledzeniaLogika::TUslugi &u) {
        // A null pointer means a rectangle described by the four numbers. The points are copied,
        // because the list behind the pointer belongs to the caller.
        u.nowyObszar = [&](const std::vector<velmo::MicroPoint> *w, double s1, double d1, double s2, double d2) {
            dialogi.push_back({w ? *w : std::vector<velmo::MicroPoint>{}, w != nullptr, s1, d1, s2, d2});
        };
        u.obszaryZmienione = [&] { ++przeladowania; };
    });
    TKontenerNagrywajacy &s = o.strona;
    // the page's callbacks as the bridge delivers them
    ASSERT_TRUE(s.Wywolaj(QStringLiteral("AreaBounds"), {12, 52.5, 19.5, 52.0, 20.0}));
    EXPECT_TRUE(dialogi.empty()) << "an existing area's id does nothing";
    ASSERT_TRUE(s.Wywolaj(QStringLiteral("AreaBounds"), {-1, 52.5, 19.5, 52.0, 20.0}));
    ASSERT_EQ(dialogi.size(), 1u);
    EXPECT_FALSE(dialogi[0].wielokat);
    // 52.5 and 20.0 are exact in a float, so the plain equality holds after the conversion. A
    // value such as 52.1 would need a tolerance.
    EXPECT_EQ(dialogi[0].s1, double(52.5f));
    EXPECT_EQ(dialogi[0].d2, double(20.0f));
    // The text lists latitude before longitude. The points hold millionths of a degree with the
    // longitude first, so "52.500000,19.250000" becomes {19250000, 52500000}.
    ASSERT_TRUE(s.Wywolaj(QStringLiteral("AreaPoly"),
                          {-1, QStringLiteral("52.000000,19.000000;52.500000,19.250000;52.000000,19.500000")}));
    ASSERT_EQ(dialogi.size(), 2u);
    EXPECT_TRUE(dialogi[1].wielokat);
    EXPECT_EQ(dialogi[1].punkty, (std::vector<velmo::MicroPoint>{{19000000, 52000000},
                                                                  {19250000, 52500000},
                                                                  {19500000, 52000000}}));
    // Each of these two calls breaks one condition: this one has three points but the id of an
    // existing area, the next has the id -1 but just two points.
    ASSERT_TRUE(s.Wywolaj(QStringLiteral("AreaPoly"), {12, QStringLiteral("1,2;3,4;5,6")}));
    ASSERT_TRUE(s.Wywolaj(QStringLiteral("AreaPoly"), {-1, QStringLiteral("1,2;3,4")}));
    EXPECT_EQ(dialogi.size(), 2u) << "another id, or fewer than three points: no area";
    // One reload for the rectangle and one for the polygon; the three ignored calls caused none.
    EXPECT_EQ(przeladowania, 2);
    ASSERT_TRUE(s.Wywolaj(QStringLiteral("AreaCircle"), {-1, 500, 52.0, 19.0}));
    EXPECT_EQ(dialogi.size(), 2u) << "a circle only reloads";
    EXPECT_EQ(przeladowania, 3);
}

// An area becomes one addPoly script followed by one addPointToPoly for each corner. Names and
// categories may hold quotes, which have to be escaped to stay inside their script strings.
TEST(NWPolecenia, AreasGoToThePageAsSafeTextsWithoutHiddenAndRoleAreas)
{
    // The test owns the areas and the service hands out a pointer to this vector, so a name
    // changed later is seen at the next use. It is declared before the window to outlive it.
    std::vector<std::unique_ptr<TRekObszar>> obszary;
    const auto dodaj = [&](std::int32_t id, const QString &nazwa, const QString &kat1, bool widoczny,
                           std::vector<velmo::MicroPoint> w = {}) {
        auto o = std::make_unique<TRekObszar>();
        o->Id = id;
        o->Nazwa = nazwa;
        o->Kategoria1 = kat1;
        // The blanks around the word are there to be trimmed: the page gets "Klienci".
        o->Kategoria2 = QStringLiteral(" Klienci ");
        o->Widoczny = widoczny;
        o->Kolor = velmo::kolorRGB(255, 0, 0);
        // X is the longitude and Y the latitude. These bounds serve an area without a polygon,
        // whose corners run (50, 19.5), (50, 20), (50.25, 20), (50.25, 19.5).
        o->X1 = 19.5;
        o->Y1 = 50.0;
        o->X2 = 20.0;
        o->Y2 = 50.25;
        o->Wielokat = std::move(w);
        obszary.push_back(std::move(o));
    };
    // Both texts contain quotes that would end the script string early if sent as they are. With
    // \" in their place the rest of the category, alert included, remains plain text.
    dodaj(1, QStringLiteral("Baza \"Północ\""), QStringLiteral("Bazy\"); alert(1); //"), true);
    // The area is visible, so its category beginning with "_rol" is what keeps it off the page.
    // The next one has no such category and is left out for being hidden.
    dodaj(2, QStringLiteral("Rola"), QStringLiteral("_rol_lvl1"), true);
    dodaj(3, QStringLiteral("Ukryty"), QString(), false);
    // This area has the same bounds as the others, yet its own three points are sent: a polygon
    // takes precedence over the bounds.
    dodaj(4, QStringLiteral("Trójkąt"), QString(), true, {{19000000, 52000000}, {19250000, 52500000}, {19500000, 52000000}});
    Okno o([&](TNW_OknoSledzeniaLogika::TUslugi &u) { u.obszaryMapy = [&] { return &obszary; }; });
    o.l->WyslijObszary();
    // Areas 2 and 3 leave no trace. The third category was never set and goes as an empty string,
    // so the array keeps its three places.
    EXPECT_EQ(o.strona.Skrypty(),
              QStringList({QStringLiteral("areaComp.addPoly(1,\"Baza \\\"Północ\\\"\",\"#ff0000\", "
                                          "[\"Bazy\\\"); alert(1); //\", \"Klienci\", \"\"])"),
                           QStringLiteral("areaComp.addPointToPoly(50.000000,19.500000)"),
                           QStringLiteral("areaComp.addPointToPoly(50.000000,20.000000)"),
                           QStringLiteral("areaComp.addPointToPoly(50.250000,20.000000)"),
                           QStringLiteral("areaComp.addPointToPoly(50.250000,19.500000)"),
                           QStringLiteral("areaComp.addPoly(4,\"Trójkąt\",\"#ff0000\", [\"\", \"Klienci\", \"\"])"),
                           QStringLiteral("areaComp.addPointToPoly(52.000000,19.000000)"),
                           QStringLiteral("areaComp.addPointToPoly(52.500000,19.250000)"),
                           QStringLiteral("areaComp.addPointToPoly(52.000000,19.500000)")}));

    // the note: "Opis dla obszaru: " + the name, cut to 58 characters
    o.strona.WyczyscSkrypty();
    // The lead-in "Opis dla obszaru: " has 18 characters, so of the 50 letters 58 - 18 = 40
    // remain.
    obszary[0]->Nazwa = QString(50, u'x');
    ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("pobierzNotatkeObszaru"), 1}));
    // No area has the id 99. The callback itself is accepted, but no note is sent, so one script
    // is expected from the two calls.
    ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("pobierzNotatkeObszaru"), 99}));
    EXPECT_EQ(o.strona.Skrypty(),
              QStringList{QStringLiteral("areaComp.pokazNotatke(\"Opis dla obszaru: ") + QString(40, u'x')
                          + QStringLiteral("\")")});
}

// Corridors and paid roads share one kind of table and one way of sending, each with its own page
// component and its own loaded flag. The flags say what the current page holds, so a new page has
// to clear them.
TEST(NWPolecenia, CorridorsAndPaidRoadsGoAsOneRunPerEntryUnderTheStepBar)
{
    // Records the progress bar's calls, which are checked below as a sequence.
    velmo::test::ScopedScriptedUi ui;
    const auto sciezka = [](TOBXML_Korytarze &t, std::int32_t id, const QString &nazwa,
                            std::vector<velmo::MicroPoint> punkty) {
        auto k = std::make_unique<TRekBXML_Korytarz>();
        k->XID = id;
        k->NAZWA = nazwa;
        // The parts 0, 128 and 255 come out in hexadecimal as #0080ff.
        k->I_KK = velmo::kolorRGB(0, 128, 255);
        k->Trasa = std::move(punkty);
        t.Rekordy.push_back(std::move(k));
    };
    TOBXML_Korytarze korytarze, drogi;
    sciezka(korytarze, 5, QStringLiteral("A2 \"Wschód\"\"); alert(1); //"),
            {{21000000, 52000000}, {21500000, 52250000}, {22000000, 52125000}});
    // An entry without points still gets its addPath and its step of the bar.
    sciezka(korytarze, 9, QStringLiteral("Pusty"), {});
    // A long path, to show that the number of runs depends on the entries and not on the points.
    // The last point, i = 499, is 19000000 + 499000 and 50000000 + 249500, sent as (50.249500,
    // 19.499000).
    std::vector<velmo::MicroPoint> dlugi;
    for (int i = 0; i < 500; ++i)
        dlugi.push_back({19000000 + i * 1000, 50000000 + i * 500});
    sciezka(korytarze, 11, QStringLiteral("Długi"), dlugi);
    sciezka(drogi, 3, QStringLiteral("Autostrada"), {{18000000, 50000000}});

    // Lets the service change from a table to a null pointer while the window lives.
    bool saKorytarze = true;
    Okno o([&](TNW_OknoSledzeniaLogika::TUslugi &u) {
        u.korytarze = [&]() -> const TOBXML_Korytarze * { return saKorytarze ? &korytarze : nullptr; };
        u.drogiPlatne = [&]() -> const TOBXML_Korytarze * { return &drogi; };
    });
    EXPECT_FALSE(o.l->FCorridorsLoaded);
    const int przed = o.strona.LiczbaUruchomien();
    o.l->WyslijKorytarze();
    // one run of the page per entry, however many points it has
    EXPECT_EQ(o.strona.LiczbaUruchomien() - przed, 3);
    // Four scripts for the first entry with its three points, one for the entry without points,
    // 501 for the entry with 500.
    EXPECT_EQ(o.strona.Skrypty().size(), 4 + 1 + 501);
    EXPECT_EQ(o.strona.Skrypty().mid(0, 5),
              QStringList({QStringLiteral("corridorsComp.addPath(5,\"A2 \\\"Wschód\\\"\\\"); alert(1); //\", \"#0080ff\")"),
                           QStringLiteral("corridorsComp.addPointToPath(52.000000, 21.000000)"),
                           QStringLiteral("corridorsComp.addPointToPath(52.250000, 21.500000)"),
                           QStringLiteral("corridorsComp.addPointToPath(52.125000, 22.000000)"),
                           QStringLiteral("corridorsComp.addPath(9,\"Pusty\", \"#0080ff\")")}));
    EXPECT_EQ(o.strona.Skrypty().last(), QStringLiteral("corridorsComp.addPointToPath(50.249500, 19.499000)"));
    EXPECT_TRUE(o.l->FCorridorsLoaded);
    // Kind, text and caption joined by blanks. An empty caption leaves a trailing blank, and the
    // hide call, which has neither text nor caption, ends in two. The 3 in the first call is the
    // number of entries, matched by three steps.
    QStringList kroki;
    for (const auto &c : ui->calls())
        kroki << c.kind + u' ' + c.text + u' ' + c.caption;
    EXPECT_EQ(kroki, QStringList({QStringLiteral("progressShow Dodaję na mapę 3"),
                                  QStringLiteral("progressStep 1 "), QStringLiteral("progressStep 1 "),
                                  QStringLiteral("progressStep 1 "), QStringLiteral("progressHide  ")}));

    // the page's switches: switched on they send, switched off nothing; paid roads by their
    // own component
    o.strona.WyczyscSkrypty();
    // Number 5 is the paid roads' switch. Switching it off must neither send the table nor mark it
    // as loaded.
    o.l->SetOption(5, false);
    EXPECT_TRUE(o.strona.Skrypty().isEmpty());
    EXPECT_FALSE(o.l->FPaidRoadsLoaded);
    o.l->SetOption(5, true);
    EXPECT_EQ(o.strona.Skrypty(),
              QStringList({QStringLiteral("paidRoadsComp.addPath(3,\"Autostrada\", \"#0080ff\")"),
                           QStringLiteral("paidRoadsComp.addPointToPath(50.000000, 18.000000)")}));
    EXPECT_TRUE(o.l->FPaidRoadsLoaded);

    // a new page holds none of them; its start-up sends what the boxes show, on the web-map
    // kind only
    o.l->FPageReady = false;
    o.l->DocumentComplete();
    // Both were loaded a moment ago. Were the flags kept, they would claim paths that the new
    // document does not have.
    EXPECT_FALSE(o.l->FCorridorsLoaded);
    EXPECT_FALSE(o.l->FPaidRoadsLoaded);
    o.l->Wyswietlanie.Mapa.Korytarze = true;
    o.l->Wyswietlanie.Mapa.DrogiPlatne = false;
    o.strona.WyczyscSkrypty();
    // The corridors' box is on and the paid roads' box is off, so the three corridors go out again
    // and the paid roads stay unsent, although both tables are there.
    o.l->MapInitialized();
    EXPECT_TRUE(o.l->FCorridorsLoaded);
    EXPECT_FALSE(o.l->FPaidRoadsLoaded);
    EXPECT_EQ(o.strona.Skrypty().filter(QStringLiteral(".addPath(")).size(), 3);
    EXPECT_TRUE(o.strona.Skrypty().filter(QStringLiteral("paidRoadsComp")).isEmpty());

    o.l->FPageReady = false;
    o.l->DocumentComplete();
    // The corridors' box is still on, so the map kind is the one thing that stops the sending
    // here.
    o.l->FMapKind = 0;
    o.strona.WyczyscSkrypty();
    o.l->MapInitialized();
    EXPECT_TRUE(o.strona.Skrypty().filter(QStringLiteral("corridorsComp")).isEmpty());
    EXPECT_FALSE(o.l->FCorridorsLoaded);

    // without a table nothing is sent and nothing counts as loaded
    saKorytarze = false;
    o.strona.WyczyscSkrypty();
    // The service now returns null. The flag has to stay false, so that a later call with a table
    // is not taken for a repeat.
    o.l->WyslijKorytarze();
    EXPECT_TRUE(o.strona.Skrypty().isEmpty());
    EXPECT_FALSE(o.l->FCorridorsLoaded);
}

namespace {

// A multi-file pack as the file store sends it: a 72-byte head (the name as a short string, the
// content's length as a little-endian int32 at 68) before each file's bytes.
QByteArray paczka(const std::vector<std::pair<QByteArray, QByteArray>> &pliki)
{
    QByteArray p;
    for (const auto &[nazwa, dane] : pliki) {
        // Zero-filled, so the bytes between the end of the name and the length at 68 are defined.
        // The name starts at 1 and may take at most 67 bytes, or it would run into the length.
        QByteArray glowa(72, '\0');
        glowa[0] = char(nazwa.size());
        // Replaces as many bytes as it inserts, so the head keeps its 72 bytes and the content
        // begins where a reader expects it.
        glowa.replace(1, nazwa.size(), nazwa);
        velmo::le::zapisz<std::int32_t>(reinterpret_cast<std::uint8_t *>(glowa.data()) + 68, std::int32_t(dane.size()));
        p += glowa + dane;
    }
    return p;
}

} // namespace

// A template arrives as "KEY=value" pairs joined by "&" and is stored as a text file with one pair
// to a line. The page is then told the template's name together with the file name the server
// reports back.
TEST(NWSzablonyPTV, StoringGoesThroughTheTemporaryFileUnderFileOrTheNumberedName)
{
    velmo::test::ScopedScriptedUi ui;
    struct Zapis
    {
        QByteArray typ, nazwa, dane;
    };
    std::vector<Zapis> zapisy;
    // The result the stub store returns: 0 is success, another value a failure. It is captured by
    // reference, so it can be changed between two stores.
    int wynik = 0;
    Okno o([&](TNW_OknoSledzeniaLogika::TUslugi &u) {
        // The data comes as a view into the caller's buffer and is copied to outlive the call.
        // Replacing the star with 1 plays the server's numbering; a name without a star comes back
        // unchanged.
        u.zapiszPlikSerwera = [&](const QByteArray &typ, const QByteArray &nazwa, QByteArrayView dane,
                                  QByteArray &zapisana) {
            zapisy.push_back({typ, nazwa, dane.toByteArray()});
            zapisana = QByteArray(nazwa).replace('*', "1");
            return wynik;
        };
    });
    // The text crosses the bridge as cp1250 bytes, and the "ę" checks that it survives both the
    // way in and the way to the file.
    o.l->SetStringValue("ptvVTsave", velmo::toCp1250(QStringLiteral("NAME=Ciężki&PROFILE=truck&WIDTH=255")));
    o.l->SetStringValue("ptvVTsave", "FILE=wlasny.txt&NAME=Lekki");
    ASSERT_EQ(zapisy.size(), 2u);
    EXPECT_EQ(zapisy[0].typ, QByteArrayLiteral("SzablonyPojazdow_Trasy"));
    EXPECT_EQ(zapisy[0].nazwa, QByteArrayLiteral("ptv-vt-*.txt")) << "no FILE: the server numbers it";
    // Each pair ends in CR LF, the last one included.
    EXPECT_EQ(zapisy[0].dane, velmo::toCp1250(QStringLiteral("NAME=Ciężki\r\nPROFILE=truck\r\nWIDTH=255\r\n")));
    EXPECT_EQ(zapisy[1].nazwa, QByteArrayLiteral("wlasny.txt"));
    // Both stores went through this one file, so it now holds the second template.
    QFile plik(velmo::programPath(QStringLiteral("temp/ptv_template.txt")));
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    EXPECT_EQ(plik.readAll(), zapisy[1].dane) << "what was sent is the file written";
    // The first reply names ptv-vt-1.txt, the name the store reported, and not the mask that was
    // sent to it.
    EXPECT_EQ(o.strona.Skrypty(),
              QStringList({QStringLiteral("setOptionValue(\"ptv-vt-file\", \"Ciężki=ptv-vt-1.txt\")"),
                           QStringLiteral("setOptionValue(\"ptv-vt-file\", \"Lekki=wlasny.txt\")")}));
    EXPECT_TRUE(ui->callsOf(QStringLiteral("message")).isEmpty());

    // a failed store: the message with an empty caption, nothing to the page
    o.strona.WyczyscSkrypty();
    wynik = 255;
    // Called directly with text, past the bridge and its code page.
    o.l->ZapiszSzablonPTV(QStringLiteral("NAME=X"));
    EXPECT_TRUE(o.strona.Skrypty().isEmpty());
    const auto m = ui->callsOf(QStringLiteral("message"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].text, QStringLiteral("Błąd zapisu szablonu"));
    EXPECT_EQ(m[0].caption, QString());
}

// The chosen template lives in the FPtv fields. Opening the web-map page, kind 1, sets them back
// to the defaults of a car, while kind 0 leaves them as they are.
TEST(NWSzablonyPTV, TheChosenTemplateAndItsDefaultsAtEveryWebMapPage)
{
    Okno o;
    o.l->SetStringValue("ptvVehicleTemplateContent",
                        "NAME=Ciezki&FILE=c.txt&PROFILE=truck&NAV=sygic&TOTAL_WEIGHT=40000&WIDTH=255&LENGTH=1650&HEIGHT=400");
    EXPECT_EQ(o.l->FPtvTemplateName, QStringLiteral("Ciezki"));
    EXPECT_EQ(o.l->FPtvTemplateFile, QStringLiteral("c.txt"));
    EXPECT_EQ(o.l->FPtvProfile, QStringLiteral("truck"));
    EXPECT_EQ(o.l->FPtvNav, QStringLiteral("sygic"));
    EXPECT_EQ(std::vector<std::int32_t>({o.l->FPtvTotalWeight, o.l->FPtvWidth, o.l->FPtvLength, o.l->FPtvHeight}),
              std::vector<std::int32_t>({40000, 255, 1650, 400}));

    // a WIDTH that is no number ends the step: the weight is taken, the rest stays
    o.l->UstawSzablonPTV(QStringLiteral("NAME=B&PROFILE=van&TOTAL_WEIGHT=3500&WIDTH=szeroki&LENGTH=600&HEIGHT=250"));
    EXPECT_EQ(o.l->FPtvTemplateName, QStringLiteral("B"));
    // The second text has no FILE, which empties the file name; the name of the previous template
    // must not stay with the new one.
    EXPECT_EQ(o.l->FPtvTemplateFile, QString());
    // The numbers are read in the order weight, width, length, height, and reading stops at
    // "szeroki". LENGTH=600 and HEIGHT=250 are valid but come after it, so 1650 and 400 stay from
    // the template before.
    EXPECT_EQ(std::vector<std::int32_t>({o.l->FPtvTotalWeight, o.l->FPtvWidth, o.l->FPtvLength, o.l->FPtvHeight}),
              std::vector<std::int32_t>({3500, 255, 1650, 400}));

    o.l->FMapKind = 0;
    o.l->OtworzStrone();
    EXPECT_EQ(o.l->FPtvProfile, QStringLiteral("van")) << "the PTV page keeps the template";
    o.l->FMapKind = 1;
    // Reopening the page of kind 1 drops the template, including the 3500, 255, 1650 and 400 left
    // by the previous step.
    o.l->OtworzStrone();
    EXPECT_EQ(o.l->FPtvProfile, QStringLiteral("car"));
    EXPECT_EQ(o.l->FPtvTemplateName, QString());
    EXPECT_EQ(std::vector<std::int32_t>({o.l->FPtvTotalWeight, o.l->FPtvWidth, o.l->FPtvLength, o.l->FPtvHeight}),
              std::vector<std::int32_t>({2000, 180, 450, 150}));
}

// Loading takes two server calls, a list and then one fetch for the whole list. The closing init
// script goes out on each path tested, because the page waits for it even when nothing could be
// loaded.
TEST(NWSzablonyPTV, LoadingListsThenFetchesAllAndAlwaysEndsWithInit)
{
    int wynikListy = 0;
    QByteArray odpowiedz, typPobrania;
    QList<QByteArray> pobrane;
    Okno o([&](TNW_OknoSledzeniaLogika::TUslugi &u) {
        u.listaPlikowSerwera = [&](const QByteArray &typ, const QByteArray &maska, QList<QByteArray> &lista) {
            EXPECT_EQ(typ, QByteArrayLiteral("SzablonyPojazdow_Trasy"));
            EXPECT_EQ(maska, QByteArrayLiteral("*.*"));
            // Entries of the list carry the type before a semicolon. The fetch expects bare names,
            // so that part has to be cut off. The fetch also uses a different type name from the
            // listing.
            lista = {QByteArrayLiteral("SzablonyPojazdow_Trasy;a.txt"), QByteArrayLiteral("SzablonyPojazdow_Trasy;b.txt")};
            return wynikListy;
        };
        u.pobierzPlikiSerwera = [&](const QByteArray &typ, const QList<QByteArray> &nazwy, QByteArray &p) {
            typPobrania = typ;
            pobrane = nazwy;
            p = odpowiedz;
            return 0;
        };
    });
    const QString init = QStringLiteral("setOptionValue(\"ptv-vt-init\",\"\")");
    // The FILE line inside the content is out of date on purpose. The name in the pack's head
    // wins: the page gets FILE=a.txt, placed first, and the old line is left out.
    odpowiedz = paczka({{"a.txt", "NAME=A\r\nFILE=stary.txt\r\nPROFILE=truck\r\n"},
                        {"b.txt", velmo::toCp1250(QStringLiteral("NAME=Bł\"ąd\r\nWIDTH=200"))}});
    o.l->SetStringValue("ptvVTrefresh", "");
    EXPECT_EQ(typPobrania, QByteArrayLiteral("PTV_SzablonyPojazdow"));
    EXPECT_EQ(pobrane, QList<QByteArray>({"a.txt", "b.txt"}));
    // The lines are joined by "&". The first file ends in CR LF and the second does not, and
    // neither leaves an empty pair at the end. The quote in the second name is escaped.
    EXPECT_EQ(o.strona.Skrypty(),
              QStringList({QStringLiteral("setOptionValue(\"ptv-vt-load\",\"FILE=a.txt&NAME=A&PROFILE=truck\")"),
                           QStringLiteral("setOptionValue(\"ptv-vt-load\",\"FILE=b.txt&NAME=Bł\\\"ąd&WIDTH=200\")"),
                           init}));

    // a damaged pack, a failed listing: nothing loaded, the page still leaves its waiting state
    for (const QByteArray &zla : {paczka({{"../x.txt", "NAME=Z"}}), QByteArray("\x05" "abc")}) {
        o.strona.WyczyscSkrypty();
        // The first pack names a file with a path in it, the second is 4 bytes long and so shorter
        // than one head. Its literal is written in two pieces because "abc" would otherwise be
        // read as further hexadecimal digits of \x05.
        odpowiedz = zla;
        o.l->WczytajSzablonyPTV();
        EXPECT_EQ(o.strona.Skrypty(), QStringList{init});
    }
    o.strona.WyczyscSkrypty();
    // The stub fills the list even now, so the empty `pobrane` shows that the result is checked
    // before the list is used.
    wynikListy = 404;
    pobrane.clear();
    o.l->WczytajSzablonyPTV();
    EXPECT_TRUE(pobrane.isEmpty());
    EXPECT_EQ(o.strona.Skrypty(), QStringList{init});
}

// A request is a list of codes, optionally followed by "@" and a time in milliseconds since 1970.
// Just the day of that time, in UTC, goes to the rates service; without a usable time it is asked
// for the newest rates.
TEST(NWSzablonyPTV, RatesByCodeWithFourDecimalsForTheDayOfTheTime)
{
    velmo::test::ScopedScriptedUi ui;
    // Records the day passed on each call; an empty optional stands for the newest rates.
    std::vector<std::optional<TDateTime>> dni;
    bool dostepne = true;
    Okno o([&](TNW_OknoSledzeniaLogika::TUslugi &u) {
        u.kursyWalut = [&](std::optional<TDateTime> dzien, QString &status) -> std::optional<std::map<QString, double>> {
            dni.push_back(dzien);
            if (!dostepne) {
                status = QStringLiteral("Brak tabeli kursów");
                return std::nullopt;
            }
            // The map is ordered by code, but the reply follows the order of the request, which
            // the second case shows with USD before EUR.
            return std::map<QString, double>{{QStringLiteral("EUR"), 4.35125}, {QStringLiteral("USD"), 3.9},
                                             {QStringLiteral("HUF"), 1.1234}};
        };
    });
    // 1700000000 s is 80000 s, or 22:13:20, past the start of this day. The start itself is
    // 1699920000000 ms, so one millisecond less already belongs to the day before.
    TDateTime listopad14 = 0;
    ASSERT_TRUE(velmo::tryEncodeDate(2023, 11, 14, listopad14));
    struct Przypadek
    {
        const char *zadanie;
        std::optional<TDateTime> dzien;
        const char *odpowiedz;
    } const przypadki[] = {
            {"EUR,USD", std::nullopt, "EUR=4.3513&USD=3.9000"}, // no "@": the newest rates
            {"USD,XYZ,EUR", std::nullopt, "USD=3.9000&EUR=4.3513"}, // an unknown code left out
            {"HUF@1700000000000", listopad14, "HUF=1.1234"},      // 22:13:20 UTC on that day
            {"EUR@1699919999999", listopad14 - 1, "EUR=4.3513"},  // the last second of the 13th
            {"EUR@teraz", std::nullopt, "EUR=4.3513"},            // no time: the newest rates
    };
    for (const auto &p : przypadki) {
        // Names the request in a failure message, since the cases share the same checks.
        SCOPED_TRACE(p.zadanie);
        dni.clear();
        o.strona.WyczyscSkrypty();
        o.l->SetStringValue("ptvGetRates", p.zadanie);
        // One call of the service covers the whole request, however many codes it lists.
        ASSERT_EQ(dni.size(), 1u);
        EXPECT_EQ(dni[0], p.dzien);
        EXPECT_EQ(o.strona.Skrypty(),
                  QStringList{QStringLiteral("setOptionValue(\"ptv-rates-load\",\"%1\")").arg(QLatin1String(p.odpowiedz))});
    }

    // the reader failed: its status in a message with an empty caption, nothing to the page
    dostepne = false;
    o.strona.WyczyscSkrypty();
    // The service now returns no table and fills in a status instead; that text is shown to the
    // user unchanged.
    o.l->KursyWalutPTV(QStringLiteral("EUR"));
    EXPECT_TRUE(o.strona.Skrypty().isEmpty());
    const auto m = ui->callsOf(QStringLiteral("message"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].text, QStringLiteral("Brak tabeli kursów"));
    EXPECT_EQ(m[0].caption, QString());
}
