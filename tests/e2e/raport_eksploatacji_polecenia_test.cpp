// The details commands of the operation report against the emulator: a double-clicked day's
// route handed to the map, the route commands' conditions, and the street passes of a simulated
// drive through the outside map program's stand-in, replaced by a second run.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "fleetsim/AddressPackage.h"
#include "fleetsim/FleetServer.h"
#include "maps/CacheGeo.h"
#include "maps/DekoderyTras.h"
#include "maps/ObslugaMapyWekt.h"
#include "platform/ProgramMapyZewnetrznej.h"
#include "reporting/operation/EV_ROgol_Szczegoly.h"
#include "reporting/ui/operation/EV_ROgol_StronaDlaKierowcy.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTableView>

#include <cmath>
#include <set>

using velmo::test::TempProgramFolder;
namespace S = EV_ROgol_Szczegoly;

namespace {

constexpr int kDay = 46091; // 2026-03-10, "today" of the emulator and of the queue
constexpr double kSecond = 1.0 / 86400.0;
// Offset of 23:59:59, the last whole second of a day. A period ending at day + kEndOfDay stays
// inside that day, while day + 1 would already be the next midnight.
constexpr double kEndOfDay = 86399.0 / 86400.0;

// Half a second is added before rounding down, so a time that floating-point error left just under
// midnight counts to the day that begins: 46086.999999 gives 46087. A real 23:59:59 is a full
// second short of midnight and keeps its own day.
int dayOf(TDateTime t)
{
    return int(std::floor(t + 0.5 * kSecond));
}

class RaportEksploatacjiPolecenia : public ::testing::Test
{
protected:
    // The order matters: the emulator must run before the access object is pointed at it and logs
    // in, and the vehicle source is set from the same running server. The clock of the emulator
    // stands at 15:30 of kDay, and the queue is given the same day as its today.
    void SetUp() override
    {
        server = std::make_unique<fleetsim::FleetServer>(
                velmo::test::opcjeEmulatora(4, 5, kDay + 15.5 / 24));
        ASSERT_TRUE(server->start());
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        queue = std::make_unique<TOEventyToLocalCache>();
        queue->ustawDzis([] { return std::int64_t(kDay); });
        velmo::test::ustawPojazdyEmulatora(*server);
    }
    // The vehicle source and the file chooser are set through free or static functions, not on the
    // fixture's own objects, so they are reset here or the next test would inherit them. The queue
    // goes before the server it was used with is stopped.
    void TearDown() override
    {
        velmo::ustawZrodloPojazdow(nullptr);
        TOEV_Odczyt::ustawWyborPliku({});
        queue.reset();
        server->stop();
    }
    std::size_t downloads() { return server->log().entriesFor("PrzeslijEventy2").size(); }
    const fleetsim::DayTruth &truth(int vi, int day) { return server->fleet().day(vi, day)->truth; }
    // A vehicle that works on every one of the days, with no night tour running into them.
    int workingOn(int first, int last)
    {
        for (int i = 0; i < 4; ++i) {
            // The day before the range is tested only for a night tour, so it may be a day off.
            // Inside the range each day must be a working one without a night tour. With no
            // fitting vehicle the result is -1, which callers have to check before using it as an
            // index.
            bool all = !truth(i, first - 1).night;
            for (int d = first; d <= last && all; ++d)
                all = truth(i, d).working && !truth(i, d).night;
            if (all)
                return i;
        }
        return -1;
    }
    // Runs the report as a user would and pumps events until it reports the end, for at most 60000
    // ms. A failed ASSERT leaves only this helper, not the test that called it.
    void compute(TOEV_RaportOgolny &w, int vi, TDateTime od, TDateTime doKonca)
    {
        w.UstawPojazd(server->fleet().vehicles()[std::size_t(vi)].id);
        w.UstawOkres(od, doKonca);
        // The finished mark is cleared before the click; one left from an earlier run would end
        // the wait below at once.
        w.KasujZakonczono();
        w.bWyznaczClick();
        ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
    }

    // Members are destroyed in reverse order, so the program folder, declared first, outlives the
    // objects declared after it.
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    std::unique_ptr<TOEventyToLocalCache> queue;
};

// One recorded call of a route target. `cel` tells which one was called, 'M' for Mapa and 'S' for
// Szczegolowy, and `flaga` keeps the last argument, which for the map separates the quick route
// from the one with analysis.
struct Wywolanie
{
    std::int32_t id;
    TDateTime od, doKonca;
    bool flaga;
    char cel;
};

} // namespace

TEST_F(RaportEksploatacjiPolecenia, ADoubleClickedDaysRouteGoesToTheMapWithExactlyThatDaysRows)
{
    const int day = kDay - 5;
    // The next day must be a working one too, because the route of the double-clicked day is
    // expected to end on a row of day + 1.
    const int vi = workingOn(day, day + 1);
    ASSERT_GE(vi, 0);
    TOEV_RaportOgolny w;
    std::vector<Wywolanie> log;
    // Both targets write to one list, so a test sees how many calls were made, in which order and
    // to which target.
    w.Cele.Mapa = [&](std::int32_t id, TDateTime od, TDateTime d, bool z) { log.push_back({id, od, d, z, 'M'}); };
    w.Cele.Szczegolowy = [&](std::int32_t id, TDateTime od, TDateTime d, bool p) { log.push_back({id, od, d, p, 'S'}); };
    EV_ROgol_Polecenia::TWarunki warunki;
    // The conditions are read through a reference at each call, so changing `warunki` later in the
    // test affects the next command without setting the callback again.
    w.Warunki = [&] { return warunki; };
    // Three days are computed so that the clicked day has rows on both sides; a selection of the
    // whole report would then fail the day checks below.
    compute(w, vi, day - 1, day + 1 + kEndOfDay);
    const auto &rows = w.raport().Wiersze.Widoczne;
    const std::int32_t id = server->fleet().vehicles()[std::size_t(vi)].id;

    // start and end on the same row: nothing
    w.Ekran()->table()->setCurrentIndex(w.Ekran()->proxy()->mapFromSource(w.Ekran()->model()->index(3, S::Czas)));
    w.Pocztekzaznaczenia1Click();
    w.Konieczaznaczenia1Click();
    EXPECT_EQ(w.Zaznaczenie(), std::make_pair(3, 3));
    w.Pokatraszaznaczenia2Click();
    w.Pokatraszaznaczenia1Click();
    EXPECT_TRUE(log.empty());

    int firstOfDay = -1;
    for (int r = 0; r < int(rows.size()) && firstOfDay < 0; ++r)
        if (dayOf(rows[std::size_t(r)]->Czas) == day)
            firstOfDay = r;
    ASSERT_GE(firstOfDay, 0);
    // The click lands one row after the day's first, a row inside the day, so the start of the
    // selection has to be worked out from the clicked row's day.
    w.EkranDblClick(w.Ekran()->model()->index(firstOfDay + 1, S::Czas));
    const auto [od, doKonca] = w.Zaznaczenie();
    w.Pokatraszaznaczenia2Click();
    w.Pokatraszaznaczenia1Click();
    ASSERT_EQ(log.size(), 2u);
    for (const Wywolanie &x : log) {
        EXPECT_EQ(x.cel, 'M');
        EXPECT_EQ(x.id, id);
        EXPECT_DOUBLE_EQ(x.od, rows[std::size_t(od)]->Czas);
        EXPECT_DOUBLE_EQ(x.doKonca, rows[std::size_t(doKonca)]->Czas);
        EXPECT_EQ(dayOf(x.od), day);
        // The selection closes with a row of the following day: for day 46086 the start falls on
        // 46086 and the end on 46087.
        EXPECT_EQ(dayOf(x.doKonca), day + 1);
    }
    EXPECT_FALSE(log[0].flaga); // quick: the route only
    EXPECT_TRUE(log[1].flaga);  // with the analysis
    log.clear();

    // the outside-map choice: the route commands open the detailed report, the quick route
    // report of the page menu opens nothing
    warunki.MapaZewnetrzna = true;
    w.Pokatraszaznaczenia2Click();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].cel, 'S');
    log.clear();
    w.PageControl1()->setCurrentIndex(0);
    w.Szybkopokaraporttrasy1Click();
    EXPECT_TRUE(log.empty());
    warunki.MapaZewnetrzna = false;
    w.Szybkopokaraporttrasy1Click();
    ASSERT_EQ(log.size(), 1u);
    // With the outside map switched off again the same command reaches the map, and its period
    // comes from the summary's start and end, not from the rows selected in the grid.
    EXPECT_DOUBLE_EQ(log[0].od, w.raport().Podsumowanie.Poczatek());
    EXPECT_DOUBLE_EQ(log[0].doKonca, w.raport().Podsumowanie.Koniec());
    log.clear();
    // on the driver page a line beginning with a date gives that whole day
    const QStringList &linie = w.raport().LinieDlaKierowcy;
    int liniaDnia = -1;
    // A date line is known by its shape, as in "2026-03-05": at least ten characters with a dash
    // at positions 4 and 7. The length is tested first because at() must not be called beyond the
    // end of the string.
    for (int i = 0; i < linie.size() && liniaDnia < 0; ++i)
        if (linie[i].size() >= 10 && linie[i].at(4) == u'-' && linie[i].at(7) == u'-')
            liniaDnia = i;
    ASSERT_GE(liniaDnia, 0);
    w.PageControl1()->setCurrentWidget(w.StronaDlaKierowcy());
    auto *kierowca = w.StronaDlaKierowcy()->Siatka();
    kierowca->table()->setCurrentIndex(kierowca->proxy()->mapFromSource(kierowca->model()->index(liniaDnia, 0)));
    w.Pokaraporttrasy1Click();
    ASSERT_EQ(log.size(), 1u);
    TDateTime dzien = 0;
    // Year, month and day are cut from fixed positions, so "2026-03-05" gives 2026, 3 and 5; the
    // expected period is then that date from midnight to 23:59:59.
    ASSERT_TRUE(velmo::tryEncodeDate(linie[liniaDnia].left(4).toInt(), linie[liniaDnia].mid(5, 2).toInt(),
                                     linie[liniaDnia].mid(8, 2).toInt(), dzien));
    EXPECT_DOUBLE_EQ(log[0].od, dzien);
    EXPECT_DOUBLE_EQ(log[0].doKonca, dzien + 86399.0 / 86400.0);
    EXPECT_TRUE(log[0].flaga);
    log.clear();
    w.PageControl1()->setCurrentIndex(0);

    // without feature 12 no route command runs
    warunki.Funkcja12 = false;
    w.Pokatraszaznaczenia1Click();
    w.Pokaraporttrasy1Click();
    EXPECT_TRUE(log.empty());

    // the odometer-correction item never shows
    QAction *korekta = w.PopupMenu1()->findChild<QAction *>(QStringLiteral("Wprowadkorektlicznikakilometrw1"));
    ASSERT_NE(korekta, nullptr);
    // Emitting the signal by hand runs whatever is connected to the menu's opening without showing
    // a popup, so the item is checked in the state a user would meet.
    Q_EMIT w.PopupMenu1()->aboutToShow();
    EXPECT_FALSE(korekta->isVisible());
    EXPECT_FALSE(korekta->isEnabled());
}

TEST_F(RaportEksploatacjiPolecenia, StreetPassesOfASimulatedDriveNameTheStreetsItTookAndASecondRunReplacesThem)
{
    const int day = kDay - 5;
    const int vi = workingOn(day, day);
    ASSERT_GE(vi, 0);
    const fleetsim::DayTruth &t = truth(vi, day);
    ASSERT_FALSE(t.stops.empty());
    // the store of the emulated world around the day's stops and every position of its drives
    // answers the stand-in
    fleetsim::AddressBox box{180, 90, -180, -90};
    // The box starts inside out, so the first position sets all four edges and later ones only
    // widen it. A first point at latitude 52.0 and longitude 21.0 gives 51.8 to 52.2 and 20.7 to
    // 21.3.
    const auto obejmij = [&](double lat, double lon) {
        box.minLon = std::min(box.minLon, lon - 0.3);
        box.maxLon = std::max(box.maxLon, lon + 0.3);
        box.minLat = std::min(box.minLat, lat - 0.2);
        box.maxLat = std::max(box.maxLat, lat + 0.2);
    };
    for (const auto &s : t.stops)
        obejmij(s.lat, s.lon);
    for (const fleetsim::EventRecord &e : server->fleet().day(vi, day)->events)
        obejmij(e.Szerokosc, e.Dlugosc);
    std::string error;
    const QString folder = dir.path() + QStringLiteral("Pakiet/");
    ASSERT_TRUE(fleetsim::writeAddressPackage(folder.toStdString(), box, nullptr, &error)) << error;
    TOCacheGeo store(folder);
    ASSERT_TRUE(store.Wlaczony());
    auto program = std::make_shared<velmo::ProgramMapyZewnetrznejNagrywajacy>();
    program->Adres = [&](const velmo::ProgramMapyZewnetrznejNagrywajacy::Obiekt &o) {
        const TRekAdresPozycji a = store.AdresZWspolrzednych(o.Dlugosc, o.Szerokosc);
        return velmo::TWynikAdresuMapy{0, a.PelnyAdres, QStringLiteral("Polska"), a.Wojewodztwo, a.Powiat};
    };
    velmo::ustawProgramMapyZewnetrznej(program);
    velmo::zainstalujDekoderyTras();
    g.OpcjeZaaw.setAdrMC(false); // the outside program is the address source
    g.VerBinXML = 1;             // the stretch is read by the raw transfer
    g.DaneRAW = 1;

    TOEV_RaportOgolny w;
    compute(w, vi, day, day + kEndOfDay);
    const auto &rows = w.raport().Wiersze.Widoczne;
    int jazda = -1;
    for (int r = 0; r < int(rows.size()) && jazda < 0; ++r)
        if (rows[std::size_t(r)]->Rodzaj == RodzajWiersza::Jazda && rows[std::size_t(r)]->CzasKonca > 0)
            jazda = r;
    ASSERT_GE(jazda, 0);
    // Copied by value, because the street passes add rows to the list and the index `jazda` need
    // not point at the same drive afterwards.
    const TDateTime start = rows[std::size_t(jazda)]->Czas, koniec = rows[std::size_t(jazda)]->CzasKonca;
    // Collects pointers to the report's own rows, not copies. They serve only until the next run
    // replaces the passes, which is why `pierwsze` is used for nothing but its size after that.
    auto przejazdy = [&] {
        std::vector<const TRekWierszSzczegolow *> p;
        for (const TRekWierszSzczegolow *r : w.raport().Wiersze.Widoczne)
            if (r->Rodzaj == RodzajWiersza::PrzejazdUlica)
                p.push_back(r);
        return p;
    };
    // Finds the drive again by its start time and kind. The kind is needed because a street pass
    // may begin at the very moment the drive does. The table shows a proxy model, so the source
    // index is mapped before it is made current.
    auto wybierz = [&] {
        int r = 0;
        for (; r < int(w.raport().Wiersze.Widoczne.size()); ++r)
            if (w.raport().Wiersze.Widoczne[std::size_t(r)]->Czas == start
                && w.raport().Wiersze.Widoczne[std::size_t(r)]->Rodzaj == RodzajWiersza::Jazda)
                break;
        w.Ekran()->table()->setCurrentIndex(w.Ekran()->proxy()->mapFromSource(w.Ekran()->model()->index(r, S::Czas)));
    };
    wybierz();
    w.Wyznaczprzejazdyulicamiwtymokresie1Click();
    const auto pierwsze = przejazdy();
    ASSERT_GE(pierwsze.size(), 2u);
    std::set<QString> teksty;
    for (const TRekWierszSzczegolow *p : pierwsze) {
        EXPECT_GE(p->Czas, start);
        EXPECT_LE(p->Czas, koniec);
        EXPECT_FALSE(p->Lokalizacja.isEmpty());
        teksty.insert(p->Lokalizacja);
    }
    // the texts are the store's addresses of the drive's positions: the streets and roads taken
    int zgodne = 0;
    // Each distinct text scores one if it has the shape "street, place (region)", that is, a comma
    // and space inside and a closing bracket at the end; the count must equal the size of the set.
    for (const QString &tekst : teksty)
        zgodne += tekst.endsWith(u')') && tekst.contains(QStringLiteral(", "));
    EXPECT_EQ(zgodne, int(teksty.size()));
    EXPECT_GE(teksty.size(), 2u);
    // in time order, and a second run replaces them
    for (std::size_t i = 1; i < pierwsze.size(); ++i)
        EXPECT_LE(pierwsze[i - 1]->Czas, pierwsze[i]->Czas);
    wybierz();
    w.Wyznaczprzejazdyulicamiwtymokresie1Click();
    // Passes added to the old ones instead of replacing them would double the count, for example
    // 10 rows instead of 5.
    EXPECT_EQ(przejazdy().size(), pierwsze.size());

    // The program and the decoders were installed outside this test's objects, and the program's
    // callback refers to the local `store`, so they are taken out before the store is destroyed.
    velmo::ustawProgramMapyZewnetrznej(nullptr);
    velmo::ustawDekoderTrasy(velmo::ZrodloAdresowTrasy::MapaWektorowa, nullptr);
    velmo::ustawDekoderTrasy(velmo::ZrodloAdresowTrasy::ProgramMapyZewnetrznej, nullptr);
}
