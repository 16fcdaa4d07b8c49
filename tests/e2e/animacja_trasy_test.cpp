// "Wyznacz" of the route animation window against the emulator, the page recorded: a simulated
// vehicle-day's positions, stops and halts, refuels, the closing calls, and the queued download
// of the full events.
#include "core/RoboczeDaty.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "fleetsim/EventRecord.h"
#include "maps/KontenerNagrywajacy.h"
#include "orders/GeometriaTrasy.h"
#include "reporting/animation/PodsumowanieTrasy.h"
#include "reporting/animation/RAWDataSource.h"
#include "reporting/ui/animation/NW_AnimacjaTrasy.h"
#include "reporting/ui/editors/KorytarzeED.h"
#include "server/ZrodloPojazdow.h"
#include "shell/WhenModal.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WprowadzTekst.h"
#include "support/TestSupport.h"
#include "tables/BXML_Korytarze.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Holds a window whose page is a recorder, so the tests read the route as the list of scripts the
// window sent. The names cache and the download queue are created before the window and outlive
// it.
class AnimacjaTrasyE2e : public velmo::test::LoggedInServerTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use its server and its
        // directory.
        LoggedInServerTest::SetUp();
        velmo::test::ustawPojazdyEmulatora(*server);
        names = std::make_unique<TOCacheDanychB>();
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        queue = std::make_unique<TOEventyToLocalCache>();
        // The queue's today is pinned to the emulator's day, so the result does not depend on the
        // clock of the machine.
        queue->ustawDzis([] { return std::int64_t(kDay); });
        auto k = std::make_unique<TKontenerNagrywajacy>();
        // The raw pointer is taken before the container is moved into the window; afterwards the
        // fixture only borrows it, and it must not be used once the window is reset.
        page = k.get();
        window = std::make_unique<TONW_AnimacjaTrasy>(nullptr, std::move(k));
        window->Logika().DocumentComplete();
        ASSERT_TRUE(page->Wywolaj(QStringLiteral("SetIntValue"),
                                  {QStringLiteral("mapInitialized"), 1}));
        // The scripts sent while the page was being initialised are dropped, so a test finds only
        // what its own calls produce.
        page->WyczyscSkrypty();
    }
    void TearDown() override
    {
        // Torn down in the reverse order of SetUp: the window first, then the queue and the names,
        // and the vehicle source is detached before the base class ends the server part.
        window.reset();
        queue.reset();
        names.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        LoggedInServerTest::TearDown();
    }

    std::unique_ptr<TOCacheDanychB> names;
    std::unique_ptr<TOEventyToLocalCache> queue;
    TKontenerNagrywajacy *page = nullptr;
    std::unique_ptr<TONW_AnimacjaTrasy> window;
};

long long unix(double t)
{
    // 25569 is the day number of 1970-01-01, so 46091 gives 20522 * 86400 = 1773100800. Rounding
    // rather than truncating matters because a whole second stored as a fraction of a day may lie
    // slightly below its exact value.
    return std::llround((t - 25569.0) * 86400);
}

} // namespace

TEST_F(AnimacjaTrasyE2e, AVehicleDaysWyznaczSendsTheSimulatedRoute)
{
    // the day before today of the first vehicle with a halt and at least one stop between drives
    int index = -1, day = 0;
    fleetsim::DayTruth truth;
    // Days are tried from the newest back, all vehicles for each day; the inner break leaves only
    // the vehicle loop, and index < 0 in the condition ends the outer one.
    for (int d = kDay - 1; d > kDay - 30 && index < 0; --d)
        for (const auto &v : server->fleet().vehicles()) {
            fleetsim::DayTruth t = server->fleet().truth(v.index, d);
            // Days without a stop or a halt are passed over because the checks at the end need at
            // least one of each.
            if (t.night || t.stops.empty() || t.halts.empty())
                continue;
            index = v.index;
            day = d;
            truth = std::move(t);
            break;
        }
    ASSERT_GE(index, 0);
    const fleetsim::VehicleSpec &v = vehicle(index);
    bool loaded = false;
    // Set before the button is clicked, so the end of the download cannot be missed.
    window->Zrodlo().OnWczytane = [&] {
        loaded = true;
    };
    window->UstawPojazd(v.id);
    window->eOdD->UstawDate(day);
    window->eOdT->UstawCzas(0);
    window->eDoD->UstawDate(day);
    window->eDoT->UstawCzas(86399.0 / 86400);
    window->CalcBtnClick();
    ASSERT_TRUE(window->Logika().DaneWczytane);
    // The simulation is asked for events up to the end the window itself settled on, so both lists
    // cover the same period; the assertion makes sure that this is still nearly the whole day.
    const double to = window->Logika().OkresDo;
    ASSERT_GT(to, day + 0.99);

    // exactly what the thinning leaves of the simulation's own events (a day: every new second)
    std::vector<fleetsim::EventRecord> all, exp;
    server->fleet().events(index, day, to, kNow, all);
    // The first event of each rounded second stays. Events at 10.2 s and 10.4 s both round to 10,
    // so the second is dropped, while one at 10.6 s rounds to 11 and is kept.
    for (const auto &e : all)
        if (exp.empty() || std::llround(e.Czas * 86400) > std::llround(exp.back().Czas * 86400))
            exp.push_back(e);
    const TRAWDataSource &src = window->Zrodlo();
    ASSERT_GT(exp.size(), 20u);
    ASSERT_EQ(std::size_t(src.Liczba()), exp.size());

    const QStringList &s = page->Skrypty();
    // The points must follow the clear call without a gap: point i is expected at script first + 1
    // + i, so a script slipped in between fails the match.
    const int first = int(s.indexOf(QStringLiteral("vehicleRouteComp.clear()")));
    ASSERT_GE(first, 0);
    static const QRegularExpression point(QStringLiteral(
            R"(^vehicleRouteComp\.addRoutePoint\((-?\d+\.\d{6}),(-?\d+\.\d{6}),(\d+), (\d+), (\d+)\)$)"));
    for (std::size_t i = 0; i < exp.size(); ++i) {
        const QRegularExpressionMatch m = point.match(s.value(first + 1 + int(i)));
        ASSERT_TRUE(m.hasMatch()) << i << " " << s.value(first + 1 + int(i)).toStdString();
        const fleetsim::EventRecord &e = exp[i];
        // The script carries six decimals, so a difference of up to two units in the last place is
        // accepted.
        EXPECT_NEAR(m.captured(1).toDouble(), e.Szerokosc, 2e-6) << i;
        EXPECT_NEAR(m.captured(2).toDouble(), e.Dlugosc, 2e-6) << i;
        EXPECT_EQ(m.captured(3).toInt(), std::clamp(e.Predkosc, 0, 255)) << i;
        // Revolutions count only while bit 0 of the inputs, the ignition, is set: 1500 with the
        // bit clear is expected as 0, and so is a negative value.
        EXPECT_EQ(m.captured(4).toInt(), (e.Wejscia & 1) && e.Obroty > 0 ? e.Obroty : 0) << i;
        EXPECT_EQ(m.captured(5).toLongLong(), unix(e.Czas)) << i;
    }

    // the stops between drives and the halts of at least a minute, with their labels
    static const QRegularExpression stop(QStringLiteral(
            R"re(^vehicleRouteComp\.addRouteStop\((-?\d+\.\d{6}),(-?\d+\.\d{6}),"(Postój|Zatrzymanie): ([^"]+) - ([^"]+)",(\d+), ([01]), (\d+), (\d+)\)$)re"));
    struct Sent
    {
        // 0 is a stop between drives, 1 a halt.
        int kind;
        long long start, seconds;
    };
    std::vector<Sent> sent;
    for (const QString &t : s) {
        const QRegularExpressionMatch m = stop.match(t);
        // The prefix decides whether a script is a stop, and the full pattern is then asserted, so
        // a stop call in a changed format fails the test instead of being skipped.
        if (!t.startsWith(QStringLiteral("vehicleRouteComp.addRouteStop")))
            continue;
        ASSERT_TRUE(m.hasMatch()) << t.toStdString();
        const int at = m.captured(6).toInt();
        const int kind = m.captured(7).toInt();
        // Checked before the index is used to fetch the position. The start time is taken from
        // that position, so the label and the Unix time in the script are both tested against the
        // source.
        ASSERT_LT(at, src.Liczba());
        const double start = src.Pozycja(at).Czas();
        EXPECT_EQ(m.captured(3),
                  kind == 0 ? QStringLiteral("Postój") : QStringLiteral("Zatrzymanie"));
        EXPECT_EQ(m.captured(4).toLatin1(), Robocze::DataCzasTekst(start));
        // The script gives the length in seconds while the text function takes a fraction of a
        // day: 5400 s becomes 0.0625.
        EXPECT_EQ(m.captured(5).toLatin1(),
                  Robocze::CzasTrwaniaTekst(m.captured(8).toLongLong() / 86400.0));
        EXPECT_EQ(m.captured(9).toLongLong(), unix(start));
        sent.push_back({kind, unix(start), m.captured(8).toLongLong()});
    }
    // a sent episode of the kind ending with the simulated one and starting within `luz` seconds
    // after it (the engine runs on for a while after arriving: that part is a halt of its own)
    const auto find = [&sent](int kind, double od, double do_, long long luz) -> const Sent * {
        for (const Sent &x : sent)
            if (x.kind == kind && x.start >= unix(od) - 1 && x.start <= unix(od) + luz
                && std::llabs(x.start + x.seconds - unix(do_)) <= 1)
                return &x;
        return nullptr;
    };
    int stops = 0, halts = 0;
    for (const fleetsim::StopTruth &t : truth.stops)
        if ((t.end - t.start) * 86400 >= 60) {
            ++stops;
            EXPECT_TRUE(find(0, t.start, t.end, 300))
                    << "stop at " << Robocze::DataCzasTekst(t.start).constData();
        }
    for (const fleetsim::HaltTruth &t : truth.halts)
        if ((t.end - t.start) * 86400 >= 60) {
            ++halts;
            EXPECT_TRUE(find(1, t.start, t.end, 1))
                    << "halt at " << Robocze::DataCzasTekst(t.start).constData();
        }
    // Without these two checks the loops above would pass on a day where every episode was under a
    // minute.
    EXPECT_GT(stops, 0);
    EXPECT_GT(halts, 0);

    // refuels at their simulated times; the sequence closes the route
    int refuels = 0;
    for (const QString &t : s)
        refuels += t.startsWith(QStringLiteral("vehicleRouteComp.addRouteFuel(")) ? 1 : 0;
    EXPECT_EQ(refuels, int(truth.refuels.size()));
    const int c = int(s.indexOf(QStringLiteral("vehicleRouteComp.createRoute()")));
    ASSERT_GT(c, first);
    // The range is given by inclusive indices, so 21 points give 0 to 20.
    EXPECT_EQ(s.value(c + 1),
              QStringLiteral("vehicleRouteComp.setRouteRange(0, %1)").arg(exp.size() - 1));

    // the queued download: the period's days in the day cache, then the window's source is told
    ASSERT_TRUE(velmo::test::waitPumping([&] { return loaded; }, 60000));
    // Three files are expected for the one-day period, those of the day itself and of the two days
    // before it.
    for (int d = day - 2; d <= day; ++d)
        EXPECT_TRUE(QFile::exists(dir.path() + "CacheE/" + EV_Odczyt::NazwaPlikuDnia(v.sn, d)))
                << d;
    EXPECT_FALSE(src.CzytnikZdarzen->Zdarzenia.empty());
}

TEST_F(AnimacjaTrasyE2e, ATruckDaysSummaryAgreesWithTheSimulationBeforeAndAfterTheDownload)
{
    // a truck's working day at home with refuels; its AdBlue (the trucks' own) and a stretch
    // without the odometer
    int index = -1, day = 0;
    // The index < 0 test keeps the first truck found.
    for (const auto &v : server->fleet().vehicles())
        if (v.kind == fleetsim::VehicleKind::Truck && index < 0)
            index = v.index;
    ASSERT_GE(index, 0);
    // The odometer loss is switched on before the search for a day, because the search accepts
    // only days on which some distance was lost.
    fleetsim::TestSwitches sw;
    sw.odometerLoss = true;
    server->fleet().setTestSwitches(index, sw);
    for (int d = kDay - 1; d > kDay - 30 && day == 0; --d) {
        const fleetsim::DayTruth &t = server->fleet().day(index, d)->truth;
        const fleetsim::DayTruth &before = server->fleet().day(index, d - 1)->truth;
        // The day before is checked for a night away as well, so the truck also starts the chosen
        // day from home. A day left at 0 means none was found.
        if (t.working && !t.night && !before.night && !t.refuels.empty() && t.odometerLossM > 0)
            day = d;
    }
    ASSERT_NE(day, 0);
    const fleetsim::VehicleSpec &v = vehicle(index);
    const fleetsim::DayTruth truth = server->fleet().day(index, day)->truth;

    bool loaded = false;
    // The handler already installed is kept and called first, so loaded turns true only after it
    // has run and the summary read later includes its work.
    auto handler = window->Zrodlo().OnWczytane;
    window->Zrodlo().OnWczytane = [&] {
        handler();
        loaded = true;
    };
    window->UstawPojazd(v.id);
    window->eOdD->UstawDate(day);
    window->eOdT->UstawCzas(0);
    window->eDoD->UstawDate(day);
    window->eDoT->UstawCzas(86399.0 / 86400);
    window->CalcBtnClick();
    ASSERT_TRUE(window->Logika().DaneWczytane);
    const TRAWDataSource &src = window->Zrodlo();
    ASSERT_GT(src.Liczba(), 20);

    // the AdBlue level, the axle loads and the accelerometer of each position come with its
    // record as data items
    std::vector<fleetsim::EventRecord> all;
    server->fleet().events(index, day, day + 86399.0 / 86400, kNow, all);
    ASSERT_FALSE(all.empty());
    const std::int32_t ksy = names->PojazdKSY31Bajt2(v.id);
    // A step of 17 samples the positions over the whole day instead of comparing each one.
    for (int i = 0; i < src.Liczba(); i += 17) {
        const double t = src.Pozycja(i).Czas();
        const auto it = std::find_if(all.begin(), all.end(), [t](const fleetsim::EventRecord &e) {
            // Records and positions are paired by rounded second; find_if returns the first record
            // of that second.
            return std::llround(e.Czas * 86400) == std::llround(t * 86400);
        });
        ASSERT_NE(it, all.end());
        const qlonglong poziom = it->PoziomAdBlue;
        ASSERT_GT(poziom, 0);
        // With ksy at 90 a level of 55 is expected as 4950 / 100 = 49, the integer division
        // dropping the half; with ksy at 0 or below the level is expected unchanged.
        EXPECT_EQ(src.Wartosc(i, TRAWDataSource::AdBlue).toLongLong(),
                  ksy > 0 ? poziom * ksy / 100 : poziom)
                << i;
        // Adding k to Os1 relies on the five axle columns being numbered one after another.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(src.Wartosc(i, TRAWDataSource::Os1 + k).toLongLong(),
                      100 * it->readings.axleLoads[std::size_t(k)])
                    << i << " axle " << k;
        const auto &g = it->readings.acceleration;
        EXPECT_EQ(src.Wartosc(i, TRAWDataSource::AkcelerometrX).toLongLong(), g[0]) << i;
        EXPECT_EQ(src.Wartosc(i, TRAWDataSource::AkcelerometrY).toLongLong(), g[1]) << i;
        EXPECT_EQ(src.Wartosc(i, TRAWDataSource::AkcelerometrZ).toLongLong(), g[2]) << i;
    }

    // before the queued download ends: the position figures, no AdBlue, no loss
    const TRouteInfo r0 = window->Podsumowanie()->Info();
    EXPECT_EQ(r0.ZuzycieAdBlue, 0);
    EXPECT_EQ(r0.TankowanieAdBlue, 0);
    EXPECT_EQ(r0.ZanikLicznika, 0);
    EXPECT_EQ(r0.LiczbaTankowan, int(truth.refuels.size()));

    ASSERT_TRUE(velmo::test::waitPumping([&] { return loaded; }, 60000));
    const TRouteInfo r = window->Podsumowanie()->Info();
    EXPECT_EQ(r.ZanikLicznika, truth.odometerLossM);
    // the odometer counts whole kilometres at both ends
    EXPECT_NEAR(double(r.Dystans), double(truth.distanceM), 1000.0);
    // driving: from each position to the next while the previous one has the ignition on
    double driving = 0;
    for (int i = 1; i < src.Liczba(); ++i)
        if (src.Pozycja(i - 1).Wejscia() & 1)
            driving += src.Pozycja(i).Czas() - src.Pozycja(i - 1).Czas();
    EXPECT_NEAR(r.CzasJazdy, driving, 1e-9);
    EXPECT_NEAR(r.CzasJazdy + r.CzasPostojow, r.CzasTrwania, 1e-9);
    // Only a lower bound, with a second for rounding, since the ignition is also on while the
    // engine runs without the vehicle moving.
    EXPECT_GE(r.CzasJazdy * 86400, double(truth.drivingSeconds) - 1);
    EXPECT_EQ(r.LiczbaTankowan, int(truth.refuels.size()));
    double litres = 0;
    for (const fleetsim::RefuelTruth &f : truth.refuels)
        litres += f.litres;
    // One litre of tolerance is allowed for each refuel, so two refuels may differ by 2.01 L in
    // total.
    EXPECT_NEAR(r.Zatankowano, litres, 1.0 * double(truth.refuels.size()) + 0.01);
    EXPECT_NEAR(r.ZuzyciePaliwa, truth.fuelUsedL, 2.0);
    int adBlue = 0;
    for (const fleetsim::AdBlueTruth &a : truth.adBlueRefuels)
        adBlue += int(a.litres);
    // The search for the day does not ask for an AdBlue refill, so its presence is established
    // here.
    ASSERT_GT(adBlue, 0);
    EXPECT_EQ(r.TankowanieAdBlue, adBlue);
    EXPECT_EQ(r.LiczbaTankowanAdBlue, int(truth.adBlueRefuels.size()));
    // the truck's AdBlue use per kilometre driven, the levels in whole litres
    EXPECT_NEAR(r.ZuzycieAdBlue, v.adBlueLitresPer100km / 100 * double(truth.distanceM) / 1000.0,
                1.01);
    EXPECT_EQ(window->Podsumowanie()->TekstWiersza(QStringLiteral("AdBlue"),
                                                   QStringLiteral("Zatankowano")),
              QString::asprintf("%.1f L ", double(adBlue)));

    // a part from the first drive's end: none of the loss, only the refills inside it
    const int s = src.PierwszaNieWczesniej(truth.drives.front().end);
    // A start index above 0 proves that the part really leaves out the beginning of the route.
    ASSERT_GT(s, 0);
    window->Logika().PoczatekTrasy(s);
    window->Logika().KoniecTrasy(src.Liczba() - 1);
    const TRouteInfo p = window->Podsumowanie()->Info();
    EXPECT_EQ(p.ZanikLicznika, 0);
    int adBluePart = 0, refuelsPart = 0;
    for (const fleetsim::AdBlueTruth &a : truth.adBlueRefuels)
        adBluePart += a.time >= src.Pozycja(s).Czas() ? int(a.litres) : 0;
    for (const fleetsim::RefuelTruth &f : truth.refuels)
        refuelsPart += f.time > src.Pozycja(s).Czas() ? 1 : 0;
    EXPECT_EQ(p.TankowanieAdBlue, adBluePart);
    EXPECT_EQ(p.LiczbaTankowan, refuelsPart);
    // The length runs between the two chosen positions, not between the times set in the window.
    EXPECT_NEAR(p.CzasTrwania, src.Pozycja(src.Liczba() - 1).Czas() - src.Pozycja(s).Czas(), 1e-9);
}

TEST_F(AnimacjaTrasyE2e, TheWholeReplayedRouteSavedAsACorridorHoldsTheThinnedPositions)
{
    // The database folder is set to one under the test's own directory and created before the
    // corridor is saved, as the table is read back at the end.
    g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
    QDir().mkpath(g.KatalogBaz);
    // a day of the first vehicle that drove
    const fleetsim::VehicleSpec &v = vehicle(0);
    int day = kDay - 1;
    // The first day with a stop, going back from yesterday, is taken as a day on which the vehicle
    // drove.
    for (; day > kDay - 30; --day)
        if (!server->fleet().truth(v.index, day).stops.empty())
            break;
    window->UstawPojazd(v.id);
    window->eOdD->UstawDate(day);
    window->eOdT->UstawCzas(0);
    window->eDoD->UstawDate(day);
    window->eDoT->UstawCzas(86399.0 / 86400);
    window->CalcBtnClick();
    const TRAWDataSource &src = window->Zrodlo();
    ASSERT_GT(src.Liczba(), 100);

    // the name asked, then the vector map's corridor editor shown with the new corridor
    velmo::test::whenModalOpens<TOWprowadzTekst>([](TOWprowadzTekst *d) {
        // Both dialog handlers are registered before the save is called, because a modal dialog
        // holds up that call until something closes it.
        d->Edit1->setText(QStringLiteral("Trasa dnia"));
        d->bOk->click();
    });
    QString pokazany;
    velmo::test::whenModalOpens<TOKorytarzeED>([&](TOKorytarzeED *ed) {
        // The name is copied while the editor is open; with no current corridor the string stays
        // empty and the comparison after the save fails.
        pokazany = ed->Logika.Biezacy ? ed->Logika.Biezacy->NAZWA : QString();
        ed->reject();
    });
    window->Logika().ZapiszTraseJakoKorytarz();
    EXPECT_EQ(pokazany, QStringLiteral("Trasa dnia"));

    // the positions as the emulator sent them, thinned
    std::vector<GeometriaTrasy::TPunktXY> punkty, kept;
    for (int i = 0; i < src.Liczba(); ++i) {
        const TRekZdarzenieStare &p = src.Pozycja(i);
        // X is the longitude and Y the latitude.
        punkty.push_back({Robocze::DDMMNaStopnie(p.DlugoscDDMM(), p.DlugoscUlamek()),
                          Robocze::DDMMNaStopnie(p.SzerokoscDDMM(), p.SzerokoscUlamek())});
    }
    GeometriaTrasy::UproscTrase(punkty, kept);
    // More than two points guarantee that some lie between the ends, and fewer than half show that
    // the thinning took effect.
    ASSERT_GT(kept.size(), 2u);
    ASSERT_LT(kept.size(), punkty.size() / 2);
    // millionths of a degree as the program rounds them (half to even)
    const auto mikro = [](const GeometriaTrasy::TPunktXY &p) {
        // The function takes the latitude first, so the coordinates are swapped here.
        return Robocze::PunktNaMikrostopnie({p.Y, p.X});
    };
    // A table object of its own is loaded, so the check sees what was stored and not what the
    // editor held in memory.
    TOBXML_Korytarze tabela;
    ASSERT_TRUE(tabela.WczytajZProstokatami());
    const TRekBXML_Korytarz *k = nullptr;
    for (const auto &r : tabela.Rekordy)
        if (r->NAZWA == QStringLiteral("Trasa dnia"))
            k = r.get();
    ASSERT_NE(k, nullptr) << "the corridor is in the table file";
    // The two ends are kept in fields of their own and Trasa holds only what lies between: ten
    // kept points give eight entries, and Trasa[0] is kept[1].
    EXPECT_EQ(k->I_PP, mikro(kept.front()));
    EXPECT_EQ(k->I_KKP, mikro(kept.back()));
    ASSERT_EQ(k->Trasa.size(), kept.size() - 2);
    for (std::size_t i = 0; i < k->Trasa.size(); ++i)
        EXPECT_EQ(k->Trasa[i], mikro(kept[i + 1])) << i;
    // and those lie on the simulated drive: each within a few metres of a simulated position
    std::vector<fleetsim::EventRecord> all;
    server->fleet().events(v.index, day, day + 0.99999, kNow, all);
    for (std::size_t i = 0; i < k->Trasa.size(); i += 7) {
        // The nearest event is searched for in degrees, hence the division by a million; the large
        // starting value makes an empty event list fail.
        double best = 1e9;
        for (const auto &e : all)
            best = std::min(best, std::hypot(e.Dlugosc - k->Trasa[i].x / 1e6,
                                             e.Szerokosc - k->Trasa[i].y / 1e6));
        EXPECT_LT(best, 0.01) << i;
    }
}
