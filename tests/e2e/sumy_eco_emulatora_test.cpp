// The emulator's daily sums against the client's summary engine over the same events: every
// figure the eco-driving pass reads, of the whole vehicle and of each driver at the wheel, for a
// month of the relief driver's truck, a month of a truck whose two drivers take turns, and a week
// of every vehicle of a small fleet.
#include "events/ObliczPodsumowanie.h"
#include "events/PodsumowanieOgolne.h"

#include "fleetsim/Backend.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using fleetsim::EventRecord;
using S = TRekEV_PodsumowanieOgolne;

// A day number whose fraction is the time of day. Adding 30 gives 2024-03-31, so the month's
// ranges include both ends.
constexpr int kMonthStart = 45352; // 2024-03-01

// Writes each event into the client's raw record form at the same index. The driver ranges worked
// out on the emulator's events are therefore valid for this list too.
std::vector<TRekZdarzenie> clientEvents(const std::vector<EventRecord> &ev)
{
    std::vector<TRekZdarzenie> out(ev.size());
    for (std::size_t i = 0; i < ev.size(); ++i)
        fleetsim::encodeEventRecord(ev[i], out[i].bajty.data());
    return out;
}

// A record of the emulator's answer as the client keeps it: the head, then the summary's two parts.
S summaryOf(const std::string &r)
{
    // Starts as zeros in the summary's full size, so every part that the answer does not carry
    // reads as zero.
    QByteArray image(int(S::kRozmiar), '\0');
    // The record is 40 bytes of head, then 1144 and 336 bytes of summary, 1520 in all. The first
    // part belongs at the start of the image and the second at offset 6920.
    std::memcpy(image.data(), r.data() + 40, 1144);
    std::memcpy(image.data() + 6920, r.data() + 40 + 1144, 336);
    S s;
    s.ustawBajty(image);
    return s;
}

// Every figure the eco-driving pass and its pages read, compared field by field.
void expectEcoFigures(const S &server, const S &client, const std::string &where)
{
    SCOPED_TRACE(where);
    // Times added up in floating point may differ in their last bits, so they get a small
    // tolerance. Counts and distances have to match exactly.
    EXPECT_NEAR(server.CzasJazdy(), client.CzasJazdy(), 1e-9);
    EXPECT_NEAR(server.CzasPostojuNaZaplonie(), client.CzasPostojuNaZaplonie(), 1e-9);
    EXPECT_NEAR(server.CzasJalowy(), client.CzasJalowy(), 1e-9);
    EXPECT_EQ(server.Dystans(), client.Dystans());
    EXPECT_EQ(server.ProcentDanych(), client.ProcentDanych());
    EXPECT_NEAR(server.SrednieZuzycieLicznik(), client.SrednieZuzycieLicznik(), 1e-6);
    EXPECT_EQ(server.MaxPredkosc(), client.MaxPredkosc());
    // Input lines are numbered from 1 to 16.
    for (int k = 1; k <= 16; ++k) {
        const TStatystykaWejscia a = server.StatystykaWejscia(k), b = client.StatystykaWejscia(k);
        EXPECT_EQ(a.Wlaczenia, b.Wlaczenia) << "line " << k;
        EXPECT_EQ(a.Wylaczenia, b.Wylaczenia) << "line " << k;
        EXPECT_NEAR(a.CzasWlaczenia, b.CzasWlaczenia, 1e-9) << "line " << k;
        EXPECT_EQ(a.DystansWlaczenia, b.DystansWlaczenia) << "line " << k;
        EXPECT_EQ(a.PaliwoWlaczenia, b.PaliwoWlaczenia) << "line " << k;
    }
    // Bands count from 0, unlike the categories and drive classes below, which count from 1.
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(server.CzasWPrzedziale(b), client.CzasWPrzedziale(b)) << "band " << b;
        EXPECT_EQ(server.DystansWPrzedziale(b), client.DystansWPrzedziale(b)) << "band " << b;
    }
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(server.CzasWKategorii(c), client.CzasWKategorii(c)) << "class " << c;
    EXPECT_EQ(server.CzasWKategoriiInnej(), client.CzasWKategoriiInnej());
    EXPECT_EQ(server.PedalKrotkoLiczba(), client.PedalKrotkoLiczba());
    EXPECT_EQ(server.PedalKrotkoCzas(), client.PedalKrotkoCzas());
    EXPECT_EQ(server.PedalDlugoLiczba(), client.PedalDlugoLiczba());
    EXPECT_EQ(server.PedalDlugoCzas(), client.PedalDlugoCzas());
    EXPECT_EQ(server.SumaLicznik492(), client.SumaLicznik492());
    EXPECT_EQ(server.SumaLicznik494(), client.SumaLicznik494());
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(server.KlasaJazd(k), client.KlasaJazd(k)) << "drive class " << k;
    EXPECT_EQ(server.DlugieJazdyLiczba(), client.DlugieJazdyLiczba());
    EXPECT_EQ(server.DlugieJazdyCzas(), client.DlugieJazdyCzas());
    EXPECT_EQ(server.NajdluzszaJazdaDystans(), client.NajdluzszaJazdaDystans());
    EXPECT_EQ(server.NajdluzszaJazdaCzas(), client.NajdluzszaJazdaCzas());
    EXPECT_EQ(server.DystansTempomat(), client.DystansTempomat());
}

// Runs the emulator's backend in the process, without a socket, and sets its daily sums against
// the client's engine fed with the same events. The tests choose the vehicles and days and require
// a minimum number of driver comparisons.
class EcoDailySums : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fleetsim::Options o;
        o.vehicles = 8;
        // The clock stands still at noon on 2024-04-10, so every day compared here is already
        // complete.
        o.clock = [] { return kMonthStart + 40.5; };
        backend = std::make_unique<fleetsim::Backend>(o);
        ASSERT_TRUE(backend->init());
        const fleetsim::Answer login = backend->handle(
                "\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n\t<LOGIN>demo</LOGIN>\r\n\t<HASLO>demo</HASLO>"
                "\r\n <UNIK>-12345</UNIK>\r\n  <LSTZNEV>0</LSTZNEV>\r\n  <VR>v2.44</VR>");
        // A missing tag becomes an empty string, which the assertion below turns into a failed
        // set-up.
        session = std::string(fleetsim::tagValue(login.body, "IDSESJI").value_or(""));
        ASSERT_FALSE(session.empty());
    }

    // The records of a vehicle-day: the whole sum, then one per driver in the order met.
    std::vector<std::string> records(std::int32_t sn, int day)
    {
        // Both ends of the period are the same day, so all the records returned belong to that
        // day.
        const fleetsim::Answer a = backend->handle(
                "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>GetEVSumyDzienne3</ROZKAZ>\r\n<SN>"
                + std::to_string(sn) + "</SN>\r\n<OKRESOD>" + fleetsim::protocolDate(day)
                + "</OKRESOD>\r\n<OKRESDO>" + fleetsim::protocolDate(day) + "</OKRESDO>");
        std::vector<std::string> out;
        const auto body = fleetsim::inflateBytes(a.body);
        // A refused request or a body that cannot be inflated gives an empty list. The caller
        // reports that as a failure if the day had events.
        if (a.status != 200 || !body)
            return out;
        // Each record takes 1524 bytes, of which the first 4 are skipped: two records start at 4
        // and 1528. An incomplete tail is ignored.
        for (std::size_t p = 0; p + 1524 <= body->size(); p += 1524)
            out.push_back(body->substr(p + 4, 1520));
        return out;
    }

    // Compares the vehicle's days; counts the driver sums compared (in all, and per driver).
    int compareDays(const fleetsim::VehicleSpec &v, int first, int last,
                    std::map<std::int32_t, int> *perDriver = nullptr)
    {
        // The engine takes input numbers counted from 0, hence the minus 1. A vehicle without the
        // throttle or cruise signal gets 255 in its place.
        const EVObliczenia::TUstawieniaPojazdu settings{
                v.kind == fleetsim::VehicleKind::Car ? 0 : 256,
                std::uint8_t(v.throttle ? fleetsim::kThrottleInput - 1 : 255),
                std::uint8_t(v.cruise ? fleetsim::kCruiseInput - 1 : 255)};
        int drivers = 0;
        for (int d = first; d <= last; ++d) {
            const auto day = backend->fleet().day(v.index, d);
            const auto &ev = day->events;
            const std::vector<std::string> rs = records(v.sn, d);
            // A day without events has nothing to sum, and the last index below would be -1.
            if (ev.empty())
                continue;
            std::vector<TRekZdarzenie> list = clientEvents(ev);
            const std::string where = std::to_string(v.sn) + " day " + std::to_string(d);
            EXPECT_FALSE(rs.empty()) << where;
            if (rs.empty())
                continue;
            S whole;
            // The summary is cleared before the engine adds to it. The range given to the engine
            // includes its last index, hence size() - 1.
            EVObliczenia::ZerujPodsumowanie(whole);
            EVObliczenia::ObliczPodsumowanie(list, 0, int(list.size()) - 1, settings, 0, 0, {},
                                             whole);
            expectEcoFigures(summaryOf(rs[0]), whole, where);
            // each driver's run of events, the driver at the wheel's (up to the next driver's
            // first, which it includes): the days where he has one run, which the engine computes
            // as one range
            std::vector<std::int32_t> atWheel;
            // One driver id for each event, at the same index as the event.
            for (const EventRecord &e : ev)
                atWheel.push_back(fleetsim::driverAtWheel(day->truth, e));
            std::vector<std::pair<std::int32_t, std::pair<int, int>>> runs;
            // Cuts the day into runs of one driver. Ids 7, 7, 7, 0, 9, 9 give driver 7 the range 0
            // to 3, ending on the first event after his run, and driver 9 the range 4 to 5, held
            // at the last event.
            for (std::size_t i = 0; i < ev.size();) {
                std::size_t j = i + 1;
                while (j < ev.size() && atWheel[j] == atWheel[i])
                    ++j;
                // Stretches with no driver at the wheel have an id of 0 or less and form no run.
                if (atWheel[i] > 0)
                    runs.push_back({atWheel[i], {int(i), int(std::min(j, ev.size() - 1))}});
                i = j;
            }
            for (const auto &[id, range] : runs) {
                int count = 0;
                // Counts the driver's runs on this day. In the order A, B, A only B is compared,
                // because A's sum covers two separate ranges.
                for (const auto &r : runs)
                    count += r.first == id;
                // Record 0 is the whole vehicle, so the search for the driver starts at 1.
                std::size_t at = 1;
                for (; at < rs.size(); ++at)
                    if ((std::int32_t(summaryOf(rs[at]).IdGrupy1Nisko())
                         | std::int32_t(summaryOf(rs[at]).IdGrupy1Wysoko()) << 16)
                        == id)
                        break;
                // A driver's record must exist even on days when he has several runs and its
                // figures are not compared.
                EXPECT_LT(at, rs.size()) << where << " driver " << id;
                if (count != 1 || at >= rs.size())
                    continue;
                S own;
                EVObliczenia::ZerujPodsumowanie(own);
                EVObliczenia::ObliczPodsumowanie(list, range.first, range.second, settings, 0, 0,
                                                 {}, own);
                expectEcoFigures(summaryOf(rs[at]), own, where + " driver " + std::to_string(id));
                ++drivers;
                if (perDriver)
                    ++(*perDriver)[id];
            }
        }
        // The count lets the tests make sure that driver sums were really compared and not all
        // skipped.
        return drivers;
    }

    std::unique_ptr<fleetsim::Backend> backend;
    std::string session;
};

} // namespace

TEST_F(EcoDailySums, TheReliefDriversTruckForAMonthEqualsTheSummaryEngine)
{
    const int truck = backend->fleet().reliefDriverTruck();
    // A negative index would mean that the fleet has no such truck, and it must not be used on the
    // list below.
    ASSERT_GE(truck, 0);
    const fleetsim::VehicleSpec &v = backend->fleet().vehicles()[std::size_t(truck)];
    EXPECT_GT(compareDays(v, kMonthStart, kMonthStart + 30), 8);
    // the month has the figures the pass scores
    const fleetsim::EcoTruth t = backend->fleet().ecoTruth(truck, kMonthStart, kMonthStart + 30);
    // Equal zeros would pass the comparison as well, so the month is required to contain braking,
    // acceleration, cruise, pedal and idling figures.
    EXPECT_GT(t.brakingSeconds, 0);
    EXPECT_GT(t.accelerationSeconds, 0);
    EXPECT_GT(t.footBrakeDays, 0);
    EXPECT_GT(t.cruiseDistanceM, 0);
    EXPECT_GT(t.throttleShortPresses + t.throttleLongPresses, 0);
    EXPECT_GT(t.rpmClassSeconds[3], 0);
    EXPECT_GT(t.idleDays, 0);
}

TEST_F(EcoDailySums, ATrucksTwoDriversForAMonthEqualTheSummaryEngine)
{
    const fleetsim::FleetModel &fleet = backend->fleet();
    ASSERT_GE(fleet.crewTruck(), 0) << "the fleet has a truck with two drivers";
    const fleetsim::VehicleSpec *crew = &fleet.vehicles()[std::size_t(fleet.crewTruck())];
    std::map<std::int32_t, int> perDriver;
    // The total is not used here. The map shows whether both drivers were compared often enough,
    // and a driver who never was reads as 0 and fails.
    compareDays(*crew, kMonthStart, kMonthStart + 30, &perDriver);
    // both take turns at the wheel: each has his own sums on most working days
    EXPECT_GT(perDriver[crew->drivers[0].id], 8);
    EXPECT_GT(perDriver[crew->drivers[1].id], 8);
    const fleetsim::EcoTruth co
            = fleet.ecoTruthOfDriver(crew->drivers[1].id, kMonthStart, kMonthStart + 30);
    // The second driver's own month must contain driving and braking, so that his sums are more
    // than empty records.
    EXPECT_GT(co.drivingSeconds, 0);
    EXPECT_GT(co.brakingSeconds, 0);
}

TEST_F(EcoDailySums, EveryVehicleOfAWeekEqualsTheSummaryEngine)
{
    int drivers = 0;
    // All eight vehicles from 2024-03-08 to 2024-03-14, both days included, which makes 56
    // vehicle-days.
    for (const fleetsim::VehicleSpec &v : backend->fleet().vehicles())
        drivers += compareDays(v, kMonthStart + 7, kMonthStart + 13);
    EXPECT_GT(drivers, 20);
}
