// The operation report's page "Obszary" against the emulator: areas exported around a simulated
// vehicle's depot and its customer stops mark the events the queue downloads; the report window's
// run gives, per area, the stays the simulation's own reports make, and every customer stop of
// the simulation's record lies in one stay of its area. "Sumy" grouped by area counts the same
// stays as runs. A truck's day abroad splits into its countries, named.
#include "core/Oglowny.h"
#include "e2e/ReportE2eSupport.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "fleetsim/AddressPackage.h"
#include "fleetsim/Countries.h"
#include "fleetsim/FleetServer.h"
#include "maps/EdycjaObszarow.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace velmo;
using velmo::test::TempProgramFolder;

namespace {

constexpr int kDay = 46091; // 2026-03-10, the emulator's "today"
constexpr double kSec = 1.0 / 86400;
constexpr double kHalfLat = 0.0027, kHalfLon = 0.0042; // about 300 m each way

std::vector<MicroPoint> box(double lat, double lon)
{
    auto m = [](double d) {
        return std::int32_t(std::lround(d * 1e6));
    };
    return {{m(lon - kHalfLon), m(lat - kHalfLat)},
            {m(lon + kHalfLon), m(lat - kHalfLat)},
            {m(lon + kHalfLon), m(lat + kHalfLat)},
            {m(lon - kHalfLon), m(lat + kHalfLat)}};
}

bool inBox(const fleetsim::EventRecord &e, double lat, double lon)
{
    return std::abs(e.Szerokosc - lat) < kHalfLat && std::abs(e.Dlugosc - lon) < kHalfLon;
}

struct Stay
{
    double entry = 0, exit = 0;
};

// The stays the simulation's reports make in a box: from the first report inside to the first
// one outside; one still inside at the end ends at the last report.
std::vector<Stay> staysIn(const std::vector<fleetsim::EventRecord> &ev, double lat, double lon)
{
    std::vector<Stay> out;
    bool inside = false;
    for (const fleetsim::EventRecord &e : ev) {
        const bool now = inBox(e, lat, lon);
        if (now && !inside)
            out.push_back({e.Czas, 0});
        if (!now && inside)
            out.back().exit = e.Czas;
        inside = now;
    }
    if (inside)
        out.back().exit = ev.back().Czas;
    return out;
}

class RaportObszarow : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 3; }
    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        if (HasFatalFailure())
            return;
        g.AdresSerwera = dx.AdresXML();
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        areas = std::make_unique<TOEdycjaObszarow>();
        areas->CzasyTransmisji = {2, 2, 2, 10};
    }
    void TearDown() override
    {
        areas.reset();
        RaportEmulatoraTest::TearDown();
    }
    std::int32_t exportBox(const QString &name, double lat, double lon)
    {
        areas->Dialog = [=] {
            TWynikNowegoObszaru d;
            d.Wynik = 1;
            d.Nazwa = name;
            d.Serwerowy = true;
            return d;
        };
        const std::vector<MicroPoint> corners = box(lat, lon);
        areas->NowyObszar(&corners, 0, 0, 0, 0);
        const TRekObszary *a = areas->TabelaObszarow->ObszarWgNazwy(name);
        return a ? a->IDSRV : 0;
    }

    std::unique_ptr<TOEdycjaObszarow> areas;
};

// A fleet with trucks that go abroad now and then.
class RaportKrajow : public RaportObszarow
{
protected:
    int liczbaPojazdow() const override { return 10; }
};

} // namespace

TEST_F(RaportObszarow, StaysAtTheDepotAndTheCustomersAreTheSimulatedVisits)
{
    // a past working day of a vehicle with customer stops away from where it stood at midnight
    // (its depot); up to two customers apart from each other
    int vi = -1, day = 0;
    std::vector<fleetsim::EventRecord> ev;
    std::vector<fleetsim::StopTruth> customers;
    const auto apart = [](double lat1, double lon1, double lat2, double lon2) {
        return std::abs(lat1 - lat2) > 3 * kHalfLat || std::abs(lon1 - lon2) > 3 * kHalfLon;
    };
    for (int d = kDay - 2; d >= kDay - 6 && vi < 0; --d) {
        for (int v = 0; v < 3 && vi < 0; ++v) {
            ev.clear();
            server->fleet().events(v, d, d + 1 - kSec / 2, kDay + 15.5 / 24, ev);
            if (ev.size() < 20)
                continue;
            const double lat0 = ev.front().Szerokosc, lon0 = ev.front().Dlugosc;
            customers.clear();
            for (const fleetsim::StopTruth &s : server->fleet().truth(v, d).stops) {
                if (s.kind != fleetsim::StopKind::Customer || !apart(s.lat, s.lon, lat0, lon0))
                    continue;
                if (customers.empty() || apart(s.lat, s.lon, customers[0].lat, customers[0].lon))
                    customers.push_back(s);
                if (customers.size() == 2)
                    break;
            }
            if (!customers.empty()) {
                vi = v;
                day = d;
            }
        }
    }
    ASSERT_GE(vi, 0) << "a vehicle with a customer away from its depot";
    const fleetsim::VehicleSpec &veh = server->fleet().vehicles()[std::size_t(vi)];
    const double depotLat = ev.front().Szerokosc, depotLon = ev.front().Dlugosc;

    struct Area
    {
        std::int32_t id;
        double lat, lon;
    };
    std::vector<Area> all;
    all.push_back({exportBox(QStringLiteral("Baza"), depotLat, depotLon), depotLat, depotLon});
    for (std::size_t k = 0; k < customers.size(); ++k)
        all.push_back({exportBox(QStringLiteral("Klient %1").arg(k + 1), customers[k].lat,
                                 customers[k].lon),
                       customers[k].lat, customers[k].lon});
    for (const Area &a : all)
        ASSERT_GT(a.id, 0);

    TOCacheDanychB names;
    TOCacheUwag notes;
    // (the export told its own messages)
    const qsizetype told = ui->messages().size();
    TOEV_RaportOgolny w;
    w.UstawPojazd(veh.id);
    w.UstawOkres(day, day + 86399 * kSec);
    w.raport().Sumy.Grupowanie.Obszary = true;
    w.bWyznaczClick();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
    EXPECT_EQ(ui->messages().size(), told) << ui->messages().join("; ").toStdString();

    const EV_ROgol_Obszary::ListaPobytow &rows = w.raport().Obszary.Wiersze;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const Area &a = all[k];
        SCOPED_TRACE(k);
        std::vector<const EV_ROgol_Obszary::TRekPobytObszaru *> stays;
        const EV_ROgol_Obszary::TRekPobytObszaru *head = nullptr;
        for (const auto &r : rows) {
            if (r->Id != a.id)
                continue;
            if (r->Rodzaj == EV_ROgol_Obszary::Pobyt)
                stays.push_back(r.get());
            else if (r->Rodzaj == EV_ROgol_Obszary::Naglowek)
                head = r.get();
        }
        // the stays of the simulation's reports, entry and exit to the second
        const std::vector<Stay> truth = staysIn(ev, a.lat, a.lon);
        ASSERT_FALSE(truth.empty());
        ASSERT_EQ(stays.size(), truth.size());
        ASSERT_TRUE(head);
        EXPECT_EQ(head->Numer, int(truth.size()));
        for (std::size_t i = 0; i < truth.size(); ++i) {
            EXPECT_NEAR(stays[i]->Wjazd, truth[i].entry, kSec) << i;
            EXPECT_NEAR(stays[i]->Wjazd + stays[i]->Czas, truth[i].exit, kSec) << i;
            EXPECT_EQ(stays[i]->Numer, int(i) + 1);
        }
        // the customer's stop of the simulation's record lies in one of them
        if (k > 0) {
            const fleetsim::StopTruth &s = customers[k - 1];
            const auto holds = std::count_if(stays.begin(), stays.end(), [&](const auto *st) {
                return st->Wjazd <= s.start + kSec && st->Wjazd + st->Czas >= s.end - kSec;
            });
            EXPECT_EQ(holds, 1);
        }
        // "Sumy" by area: a run per stay
        const auto group = std::find_if(w.raport().Sumy.Grupy.begin(), w.raport().Sumy.Grupy.end(),
                                        [&](const auto &gr) { return gr->Obszar == a.id; });
        ASSERT_NE(group, w.raport().Sumy.Grupy.end());
        EXPECT_EQ((*group)->Ilosc, int(truth.size()));
    }
    // the day's drives in the "Sumy" total: all of the day's distance across the groups (the
    // area groups overlap nothing here, each event is in one area at most)
    std::int64_t distance = 0;
    for (const auto &gr : w.raport().Sumy.Grupy)
        distance += gr->Dystans;
    EXPECT_NEAR(double(distance), double(w.raport().Podsumowanie.Dystans()), 1000.0 * 10);
}

// A truck's day to a town beyond the border: the page's countries are the home country up to the
// crossing, the country abroad up to the crossing back and the home country again, each named
// from the address package in the program folder and with the metres its events' odometer gives
// it; no part of the day stays under a country without a name.
TEST_F(RaportKrajow, ADayAbroadSplitsIntoItsNamedCountries)
{
    int vi = -1, day = 0;
    for (int d = kDay - 2; d >= kDay - 30 && vi < 0; --d)
        for (int v = 0; v < liczbaPojazdow() && vi < 0; ++v)
            if (truth(v, d).borders.size() == 2 && !truth(v, d).night && !truth(v, d - 1).night) {
                vi = v;
                day = d;
            }
    ASSERT_GE(vi, 0) << "a truck's day abroad";
    const fleetsim::DayTruth &t = truth(vi, day);
    const fleetsim::BorderTruth &out = t.borders[0], &back = t.borders[1];
    const auto abroad = std::find_if(t.stops.begin(), t.stops.end(),
                                     [](const fleetsim::StopTruth &s) { return s.town < 0; });
    ASSERT_NE(abroad, t.stops.end());
    // the country names come with the address package (any box has the whole list)
    std::string error;
    ASSERT_TRUE(fleetsim::writeAddressPackage(
            QString(dir.path() + QStringLiteral("CacheGeo")).toStdString(),
            {abroad->lon - 0.02, abroad->lat - 0.02, abroad->lon + 0.02, abroad->lat + 0.02},
            nullptr, &error))
            << error;

    TOEV_RaportOgolny w;
    w.UstawPojazd(server->fleet().vehicles()[std::size_t(vi)].id);
    w.UstawOkres(day, day + 86399 * kSec);
    w.bWyznaczClick();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));

    std::vector<const EV_ROgol_Obszary::TRekPobytObszaru *> countries;
    for (const auto &r : w.raport().Obszary.Wiersze)
        if (r->Rodzaj == EV_ROgol_Obszary::PobytWKraju)
            countries.push_back(r.get());
    ASSERT_EQ(countries.size(), 3u);
    std::vector<fleetsim::EventRecord> ev;
    server->fleet().events(vi, day, day + 1 - kSec / 2, kDay + 15.5 / 24, ev);
    ASSERT_FALSE(ev.empty());
    const auto at = [&](double time) {
        const auto it = std::find_if(ev.begin(), ev.end(), [&](const fleetsim::EventRecord &e) {
            return std::abs(e.Czas - time) < kSec / 2;
        });
        EXPECT_NE(it, ev.end());
        return it == ev.end() ? 0 : it->Licznik2;
    };
    const QString home = QStringLiteral("Polska");
    const QString there = QString::fromUtf8(fleetsim::countryName(out.ckr));
    struct Expected
    {
        int id;
        QString name;
        double entry;
        std::int32_t metres;
    };
    const Expected expected[] = {{36, home, ev.front().Czas, at(out.time) - ev.front().Licznik2},
                                 {out.ckr, there, out.time, at(back.time) - at(out.time)},
                                 {36, home, back.time, ev.back().Licznik2 - at(back.time)}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(countries[i]->Id, expected[i].id);
        EXPECT_EQ(countries[i]->Nazwa, expected[i].name);
        EXPECT_NEAR(countries[i]->Wjazd, expected[i].entry, kSec);
        EXPECT_EQ(countries[i]->Licznik, expected[i].metres);
    }
    EXPECT_GT(countries[1]->Licznik, 0);
}
