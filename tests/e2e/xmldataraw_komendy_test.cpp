// The raw-data commands of TOXMLDataRAW against the emulator: each answer agrees with the
// simulation it comes from; the light events keep both ends of the period; the logs arrive
// big-endian; the working-time names get their " T"; and a period's events arrive as EV text and
// as binary records with the same bytes, but for the AdBlue the text form has no tags for.
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/Text.h"
#include "server/KodDekodXML.h"
#include "server/XMLDataRAW.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

class RawCommands : public velmo::test::LoggedInServerTest
{
protected:
    QByteArray serials(int n) const
    {
        QByteArray t;
        for (int i = 0; i < n; ++i)
            t += (t.isEmpty() ? "" : ",") + QByteArray::number(vehicle(i).sn);
        return t;
    }
};

} // namespace

TEST_F(RawCommands, ComponentsCountersAndWorkingTimeStatesCoverTheFleet)
{
    TOXMLDataRAW raw;
    std::vector<TRekStanKomponentu> components(2); // emptied first
    ASSERT_EQ(raw.PobierzStanKomponentow(components), WynikRAW::OK);
    // the fleet's components are the three trailers its first truck takes turns with, each
    // with that truck's id (identification kind 1 at byte 0, the trailer number at 4)
    const fleetsim::VehicleSpec *truck = nullptr;
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
        if (v.trailerChanges)
            truck = &v;
    ASSERT_NE(truck, nullptr);
    ASSERT_EQ(components.size(), 3u);
    for (std::size_t i = 0; i < components.size(); ++i) {
        EXPECT_EQ(components[i].bajty[0], 1);
        EXPECT_EQ(components[i].czytaj<std::int32_t>(4), std::int32_t(7001 + i));
        EXPECT_EQ(components[i].czytaj<std::int32_t>(16), truck->id);
        EXPECT_LE(components[i].czytaj<double>(24), kNow);
    }

    std::vector<TRekLicznikiPojazdu> counters(1); // appended
    ASSERT_EQ(raw.PobierzLicznikiPojazdow(counters), WynikRAW::OK);
    ASSERT_EQ(counters.size(), 7u);
    const auto now = server->fleet().currentEvent(1, kNow);
    ASSERT_TRUE(now);
    EXPECT_EQ(counters[2].czytaj<std::int32_t>(0), vehicle(1).sn);
    EXPECT_EQ(counters[2].czytaj<std::int32_t>(4), now->Licznik2 / 1000);

    std::vector<TRekSumaTacho> states;
    raw.BezNadzoru = true;
    ASSERT_EQ(raw.PobierzSumyTacho(states), WynikRAW::OK);
    ASSERT_FALSE(states.empty());
    std::map<std::int32_t, std::size_t> seenOf; // records of each vehicle so far
    for (const TRekSumaTacho &s : states) {
        EXPECT_TRUE(s.Nazwa().endsWith(" T")) << s.Nazwa().toStdString();
        const fleetsim::VehicleSpec *v = server->fleet().bySn(s.SN());
        ASSERT_NE(v, nullptr);
        // the vehicle's drivers in slot order: a crew truck's co-driver after its driver
        EXPECT_EQ(s.Identyfikator(), v->drivers.at(seenOf[s.SN()]++).id);
    }
    // the command line comes before the session line for these two
    EXPECT_EQ(seen("GetRAWSumyTacho"), 1u);
    EXPECT_EQ(server->log().entriesFor("GetRAWSumyTacho").back().status, 200);
}

TEST_F(RawCommands, LightEventsKeepBothEndsOfThePeriodAndConvert)
{
    std::vector<fleetsim::EventRecord> ev;
    server->fleet().events(0, kDay - 1, kDay - 1 + 0.999, kNow, ev);
    ASSERT_GT(ev.size(), 10u);
    // a period from one event's time to another's, both exact
    const double from = ev[2].Czas, to = ev[8].Czas;
    TOXMLDataRAW raw;
    std::vector<TRekZdarzenieLite> lite;
    ASSERT_EQ(raw.PobierzZdarzeniaLiteSurowe(QByteArray::number(vehicle(0).id), lite, from, to),
              WynikRAW::OK);
    std::size_t want = 0;
    for (const auto &e : ev)
        want += e.Czas >= from && e.Czas <= to;
    ASSERT_EQ(lite.size(), want);
    EXPECT_EQ(lite.front().Czas(), from);
    EXPECT_EQ(lite.back().Czas(), to);
    EXPECT_EQ(lite.front().Id(), vehicle(0).id);

    std::vector<TRekZdarzenieStare> older;
    ASSERT_EQ(raw.PobierzZdarzeniaLite(QByteArray::number(vehicle(0).id), older, from, to),
              WynikRAW::OK);
    ASSERT_EQ(older.size(), want);
    EXPECT_EQ(older.front().Czas(), from);
    EXPECT_EQ(older.front().u8(TRekZdarzenieStare::kOffsetPredkosc), lite.front().Predkosc());
}

TEST_F(RawCommands, TheLoggersLogsArriveBigEndian)
{
    TOXMLDataRAW raw;
    const fleetsim::VehicleSpec &v = vehicle(0);
    std::vector<TRekLogPozycji> positions;
    ASSERT_EQ(raw.PobierzLogPozycji(QByteArray::number(v.sn), positions), WynikRAW::OK);
    std::vector<fleetsim::EventRecord> ev;
    server->fleet().events(0, kDay, kNow, kNow, ev);
    ASSERT_EQ(positions.size(), ev.size());
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back().SN, v.sn);
    EXPECT_EQ(positions.back().Lat, std::lround(ev.back().Szerokosc * 1e6));
    EXPECT_EQ(positions.back().IN, std::uint32_t(ev.back().Wejscia & 0xFFFF));
    const fleetsim::CivilTime c = fleetsim::civilFrom(ev.back().Czas);
    EXPECT_EQ(positions.back().TZ,
              (TCzas6{std::uint8_t(c.year - 2000), std::uint8_t(c.month), std::uint8_t(c.day),
                      std::uint8_t(c.hour), std::uint8_t(c.minute), std::uint8_t(c.second)}));

    std::vector<TRekLogTachoKier> activities;
    ASSERT_EQ(raw.PobierzLogTachoKierowcow(QByteArray::number(v.sn), activities), WynikRAW::OK);
    const fleetsim::DayTruth t = server->fleet().truth(0, kDay);
    std::size_t drives = 0;
    for (const auto &d : t.drives)
        drives += d.start <= kNow;
    EXPECT_EQ(activities.size(), drives);
    if (!activities.empty()) {
        EXPECT_EQ(activities.front().SN, v.sn);
        EXPECT_EQ(activities.front().Aktywnosc1, 3u);
    }
    // an unknown logger is refused by the server: a status other than 200
    EXPECT_EQ(raw.PobierzLogPozycji("1", positions), WynikRAW::Status);
}

TEST_F(RawCommands, DailySumsAndDrivingStylesFollowTheSimulatedDays)
{
    TOXMLDataRAW raw;
    std::vector<TRekSumaDziennaLite> sums;
    ASSERT_EQ(raw.PobierzSumyDzienneLite(serials(2), true, sums, kDay - 3, kDay - 1 + 0.5),
              WynikRAW::OK);
    EXPECT_EQ(server->log().entriesFor("GetEVSumyDzienneLite").back().tags.back().first, "SUMYD");
    ASSERT_EQ(sums.size(), 6u) << "two vehicles, three days";
    const fleetsim::DayTruth t = server->fleet().truth(1, kDay - 2);
    EXPECT_EQ(sums[4].czytaj<std::int32_t>(0), vehicle(1).sn);
    EXPECT_EQ(sums[4].czytaj<std::int32_t>(16), std::int32_t(t.distanceM));

    std::vector<TRekStylJazdy> styles(3);
    const QByteArray ids
            = QByteArray::number(vehicle(0).id) + "," + QByteArray::number(vehicle(1).id);
    ASSERT_EQ(raw.PobierzStyleJazdy(ids, kDay - 7, kDay - 1, styles), WynikRAW::OK);
    // each vehicle's parameters record, then one record per simulated drive begun in the period
    std::size_t rides = 0;
    for (int vi : {0, 1})
        for (int d = kDay - 7; d <= kDay - 1; ++d)
            for (const fleetsim::RideTruth &r : server->fleet().day(vi, d)->truth.rides)
                rides += r.start <= kDay - 1;
    EXPECT_EQ(styles.size(), rides + 2);

    QByteArray job = "old";
    EXPECT_EQ(raw.ZlecStyleJazdyWTle(ids, kDay - 7, kDay - 1, job), WynikStyluWTle::Zlecone);
    EXPECT_TRUE(job.startsWith("STYL"));
    EXPECT_EQ(server->log().entriesFor("RAWOdczytajStyleJazdyPoj").back().tags.back().first,
              "WTLE");
}

TEST_F(RawCommands, APeriodsEventsAsEvTextEqualTheBinaryRecordsByteForByte)
{
    TOXMLDataRAW raw;
    std::vector<TRekZdarzenie> binary;
    constexpr std::array<std::int32_t, 5> zero{};
    ASSERT_EQ(raw.PobierzEventyGrupami(QByteArray::number(truck().sn), 0, kDay - 2, kDay - 2, 0, 0,
                                       zero, binary),
              WynikRAW::OK);
    // the records as the server answers them, marked with the account's areas
    const std::vector<fleetsim::EventRecord> ev = server->backend().markedEvents(
            "demo", truck().index, kDay - 2, kDay - 1 - fleetsim::kSecond / 2, kNow);
    ASSERT_EQ(binary.size(), ev.size());
    ASSERT_GT(ev.size(), 20u);
    for (std::size_t i = 0; i < ev.size(); ++i) {
        const QByteArray text = QByteArray::fromStdString(fleetsim::evBlock(ev[i]));
        QList<QByteArray> lines;
        for (const QByteArray &l : text.split('\n'))
            if (!l.trimmed().isEmpty())
                lines.append(l.endsWith('\r') ? l.chopped(1) : l);
        TRekZdarzenie fromText;
        KodDekodXML::DekodujEV(lines, fromText);
        // the text form has no tags for the AdBlue level and refill (520, 522), which the truck
        // reports in its binary records only
        TRekZdarzenie sent = binary[i];
        EXPECT_EQ(sent.czytaj<std::int16_t>(520), ev[i].PoziomAdBlue) << "event " << i;
        EXPECT_EQ(sent.czytaj<std::int16_t>(522), ev[i].TankowanieAdBlue) << "event " << i;
        sent.zapisz<std::int32_t>(520, 0);
        ASSERT_TRUE(fromText.bajty == sent.bajty) << "event " << i;
    }
    EXPECT_GT(ev.front().PoziomAdBlue, 0);
}
