// The fleet's own fuel dispensers: their events tell the fuelings of the ground truth as a reader
// of keys, pump counter and keypad items finds them, the tank follows the deliveries less the
// fuelings, the deliveries are billed by invoices of the dispenser's SN, the vehicle list and the
// seeded descriptions carry what the dispenser report reads, and the three commands answer from
// the same tank and odometers.
#include "fleetsim/Backend.h"
#include "fleetsim/DemoTables.h"
#include "fleetsim/Dispensers.h"
#include "fleetsim/Invoices.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Tables.h"
#include "fleetsim/Text.h"
#include "FleetsimTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace fleetsim;

namespace {

constexpr int kDispToday = 46091; // 2026-03-10, fstest::fixedNow's day

// Switches the dispensers on beside the given number of fleet vehicles. The default of 14 puts the
// two dispensers at the indexes 14 and 15, and the tests below rely on that number when they
// subtract 14 to get a dispenser's own number.
Options dispOptions(int vehicles = 14)
{
    Options o = fstest::options(vehicles);
    o.dispensers = true;
    return o;
}

// A fueling as a reader of the dispenser's events finds it: one open at a time for the first
// identifier above 0 that is no vehicle key, closed by the first event without it (which may open
// the next); the amount from LP; the keypad items in its events.
struct DispRead
{
    // The times are day numbers and the amount is in tenths of a litre, so 235 stands for 23.5
    // litres. A vehicleKey of 0 means that no vehicle key was seen during the fueling.
    double start = 0, end = 0;
    std::int32_t driver = 0, vehicleKey = 0, tenths = 0;
    std::vector<std::pair<std::int32_t, std::string>> items; // code, text (cp1250)
};

// Rebuilds the fuelings from the events alone, without the model's truth, so that the two can be
// compared. It is a single pass that keeps the index of the event which opened the current
// fueling, and it needs the events in time order.
std::vector<DispRead> dispReadEvents(const std::vector<EventRecord> &ev,
                                     const std::set<std::int32_t> &vehicleKeys)
{
    std::vector<DispRead> out;
    // Driver and vehicle keys share the Id array, so the known vehicle keys have to be passed over
    // to find the person. The result is 0 when the event names nobody.
    const auto person = [&](const EventRecord &e) {
        for (std::int32_t id : e.Id)
            if (id > 0 && !vehicleKeys.count(id))
                return id;
        return 0;
    };
    std::optional<std::size_t> open;
    // Both ends are inclusive: the closing event still gives the final pump counter, and its items
    // and keys count for the fueling it ends. Call it only while a fueling is open, as it
    // dereferences the index.
    const auto close = [&](std::size_t last) {
        DispRead r;
        const EventRecord &a = ev[*open], &z = ev[last];
        r.start = a.Czas;
        r.end = z.Czas;
        r.driver = person(a);
        // The counter normally runs upwards, so 50000 to 50235 gives 235 tenths. An end below the
        // start means that the counter restarted from zero in between, and then the end value is
        // itself the amount: 98000 to 310 gives 310.
        r.tenths = z.LicznikPaliwa >= a.LicznikPaliwa ? z.LicznikPaliwa - a.LicznikPaliwa
                                                      : z.LicznikPaliwa;
        for (std::size_t k = *open; k <= last; ++k) {
            if (ev[k].KodZdarzenia > 0)
                r.items.emplace_back(ev[k].KodZdarzenia, ev[k].TekstZdarzenia);
            // The first vehicle key within the span is kept; the test for 0 stops later events
            // from replacing it.
            for (std::int32_t id : ev[k].Id)
                if (r.vehicleKey == 0 && vehicleKeys.count(id))
                    r.vehicleKey = id;
        }
        // A key shown without any fuel pumped is no fueling and leaves no entry.
        if (r.tenths != 0)
            out.push_back(r);
        // Clearing the index here lets the same event open the next fueling in the loop below.
        open.reset();
    };
    // Closing comes before opening on purpose. If events 3 and 4 carry driver A and event 5
    // carries driver B, event 5 first ends A's fueling as 3 to 5 and then opens B's. With the
    // order turned round, B's fueling would begin one event late.
    for (std::size_t i = 0; i < ev.size(); ++i) {
        if (open) {
            const std::int32_t p = person(ev[*open]);
            // The whole Id array is searched for the driver who opened the fueling, so other keys
            // may appear beside his without ending it.
            if (std::find(ev[i].Id.begin(), ev[i].Id.end(), p) == ev[i].Id.end())
                close(i);
        }
        if (!open && person(ev[i]) > 0)
            open = i;
    }
    // A fueling still running when the events end is closed by the last of them. An open index
    // implies at least one event, so the subtraction cannot wrap.
    if (open)
        close(ev.size() - 1);
    return out;
}

// Each test gets a fresh fixture and so its own backend, started in SetUp before the test body
// runs. The fleet and the dispenser model are reached by reference through that backend and live
// as long as it does.
class Dispensers : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(b.init()); }
    const FleetModel &fleet() { return b.fleet(); }
    // The pointer is null in a fleet without dispensers, so this accessor depends on the fixture's
    // options having them switched on.
    const DispenserModel &model() { return *fleet().dispensers(); }
    std::set<std::int32_t> vehicleKeys()
    {
        // A key of 0 means that the vehicle has none. It is left out of the set, which holds real
        // keys alone.
        std::set<std::int32_t> keys;
        for (const VehicleSpec &v : fleet().vehicles())
            if (vehicleKeyOf(v) != 0)
                keys.insert(vehicleKeyOf(v));
        return keys;
    }

    // The lambda completes the options before the backend is constructed from them. The seeded
    // tables are wanted by the test of the vehicle descriptions.
    Backend b{[] {
        Options o = dispOptions();
        o.seededTables = true;
        return o;
    }()};
};

} // namespace

TEST_F(Dispensers, TwoDispensersAfterTheFleetOneForASmallFleet)
{
    ASSERT_NE(fleet().dispensers(), nullptr);
    ASSERT_EQ(model().dispensers().size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const VehicleSpec &d = model().dispensers()[k];
        // Dispensers are numbered after the fleet vehicles in the same list, so index 14 is
        // dispenser 0 and index 15 is dispenser 1. The lookup by SN must return that very list
        // element, which is why addresses are compared.
        EXPECT_EQ(d.index, 14 + int(k));
        EXPECT_EQ(fleet().bySn(d.sn), &fleet().vehicles()[std::size_t(d.index)]);
        EXPECT_EQ(fleet().dispenserNumber(d.index), int(k));
        EXPECT_EQ(d.kind, VehicleKind::Dispenser);
        EXPECT_TRUE(d.drivers.empty());
    }
    EXPECT_EQ(fleet().dispenserNumber(0), -1);
    // The fourth argument switches the dispensers on. Six vehicles get one dispenser where
    // fourteen get two, and leaving the argument out gives a null model.
    FleetModel small(7, 6, false, true);
    ASSERT_NE(small.dispensers(), nullptr);
    EXPECT_EQ(small.dispensers()->dispensers().size(), 1u);
    FleetModel none(7, 6);
    EXPECT_EQ(none.dispensers(), nullptr);
    EXPECT_EQ(none.vehicles().size(), 6u) << "the switch off keeps the fleet as it was";
}

TEST_F(Dispensers, EventsTellTheFuelingsOfTheTruth)
{
    const std::set<std::int32_t> keys = vehicleKeys();
    // These count how often each special case turns up. The checks at the end need them, because a
    // month without chained or keyed fuelings would pass the loop without testing those cases.
    int chained = 0, byKey = 0, byPlate = 0, keyedOdometer = 0, resets = 0;
    for (const VehicleSpec &d : model().dispensers()) {
        const int k = fleet().dispenserNumber(d.index);
        // Thirty whole days ending yesterday. The events are asked for up to just short of
        // midnight, so that nothing stamped at the first moment of today gets in.
        const int first = kDispToday - 30, last = kDispToday - 1;
        const DispenserTruth t = model().truth(fleet(), k, first, last);
        ASSERT_GT(t.fuelings.size(), 20u);
        std::vector<EventRecord> ev;
        fleet().events(d.index, first, last + 1.0 - 1e-9, fstest::fixedNow(), ev);
        const std::vector<DispRead> read = dispReadEvents(ev, keys);
        // The sizes must agree before the loop, which pairs the two lists by index.
        ASSERT_EQ(read.size(), t.fuelings.size()) << d.sn;
        for (std::size_t i = 0; i < read.size(); ++i) {
            const DispenserFuelingTruth &f = t.fuelings[i];
            const DispRead &r = read[i];
            SCOPED_TRACE(protocolDate(f.start));
            EXPECT_NEAR(r.start, f.start, 1e-9);
            // whole seconds: the tank's history names the fueling by the second it starts
            EXPECT_EQ(parseProtocolDate(protocolDate(f.start)).value_or(0), f.start);
            EXPECT_NEAR(r.end, f.end, 1e-9);
            EXPECT_EQ(r.driver, f.driverKey);
            EXPECT_EQ(r.tenths, f.tenths);
            // After a restart the counter's end is the whole amount, otherwise it is the
            // difference, the same rule by which the reader above derives its tenths.
            EXPECT_EQ(f.counterReset ? f.counterEnd : f.counterEnd - f.counterStart, f.tenths);
            if (f.counterReset) {
                EXPECT_LT(f.counterEnd, f.counterStart) << "a reset the reader tells by the lower end";
                ++resets;
            }
            const VehicleSpec &v = fleet().vehicles()[std::size_t(f.vehicleIndex)];
            EXPECT_TRUE(std::any_of(v.drivers.begin(), v.drivers.end(),
                                    [&](const DriverSpec &s) { return s.id == f.driverKey; }));
            EXPECT_EQ(f.odometerKm, vehicleOdometerKmAt(fleet(), f.vehicleIndex, f.start));
            // what names the vehicle: the later of the keypad's vehicle items, else its key
            std::string vehicleItem, odometer;
            // Later items overwrite earlier ones, so when the driver keyed a name and then a
            // plate, the plate is what remains in vehicleItem.
            for (const auto &[code, text] : r.items)
                if (code == kKeypadVehicleCode || code == kKeypadPlateCode)
                    vehicleItem = text;
                else if (code == kKeypadOdometerCode)
                    odometer = text;
            // A vehicle is named either by its key or on the keypad, never by both: each case also
            // checks that the other way left no trace. Keypad texts are compared in cp1250, the
            // encoding the events carry.
            switch (f.how) {
            case KeypadVehicle::Key:
                EXPECT_EQ(r.vehicleKey, vehicleKeyOf(v));
                EXPECT_TRUE(vehicleItem.empty());
                ++byKey;
                break;
            case KeypadVehicle::Name:
            case KeypadVehicle::Plate:
            case KeypadVehicle::NameAndPlate:
                EXPECT_EQ(r.vehicleKey, 0);
                EXPECT_EQ(vehicleItem, toCp1250(f.keyedVehicle));
                byPlate += f.how != KeypadVehicle::Name;
                break;
            }
            if (f.how == KeypadVehicle::NameAndPlate) {
                // Here both items are present: the first must be the name, while the check in the
                // switch has already held the last one against keyedVehicle.
                EXPECT_EQ(r.items.front(), std::make_pair(kKeypadVehicleCode, toCp1250(v.name)));
            }
            // A keyed odometer arrives in square brackets, so 152340 km is read as [152340].
            EXPECT_EQ(odometer, f.odometerKeyed ? "[" + std::to_string(f.odometerKm) + "]" : "");
            keyedOdometer += f.odometerKeyed;
            if (f.closedByNext) {
                // Guards the index of the next fueling. The two times are compared exactly, since
                // one event both ends this fueling and starts the next.
                ASSERT_LT(i + 1, t.fuelings.size());
                EXPECT_EQ(t.fuelings[i + 1].start, f.end) << "the next driver's key closes it";
                ++chained;
            }
        }
        // the device's events are its own: the dispenser's SN, at home, in time order
        for (std::size_t i = 0; i < ev.size(); ++i) {
            EXPECT_EQ(ev[i].SN, d.sn);
            EXPECT_EQ(ev[i].CKR, 36);
            if (i > 0) {
                EXPECT_LE(ev[i - 1].Czas, ev[i].Czas);
            }
        }
    }
    EXPECT_GT(chained, 0);
    EXPECT_EQ(resets, 2) << "each dispenser's one restart of the pump counter lies in the month";
    EXPECT_GT(byKey, 0);
    EXPECT_GT(byPlate, 0);
    EXPECT_GT(keyedOdometer, 0);
}

// Replays the truth from its first level, adding deliveries and subtracting fuelings, and compares
// the running level with the one stored at each change and with levelAt for the same moment.
TEST_F(Dispensers, TheTankIsTheDeliveriesLessTheFuelings)
{
    int full = 0, fromEmpty = 0;
    for (const VehicleSpec &d : model().dispensers()) {
        const int k = fleet().dispenserNumber(d.index);
        // Capacity is given in litres and the levels in tenths, hence the factor of ten.
        const std::int32_t cap = model().capacityL(k) * 10;
        // Eight months are long enough for both kinds of delivery to occur, the one that fills the
        // tank and the one into an empty tank; the counters at the end insist on it.
        const int first = kDispToday - 240, last = kDispToday - 1;
        const DispenserTruth t = model().truth(fleet(), k, first, last);
        ASSERT_FALSE(t.deliveries.empty());
        std::int64_t level = t.levels.front().tenths;
        const std::int64_t start = level;
        std::int64_t in = 0, out = 0;
        // the moments of the two lists in time order, each change from the level before it
        std::size_t fi = 0, di = 0;
        while (fi < t.fuelings.size() || di < t.deliveries.size()) {
            // Merges two lists that are each sorted by time. A delivery goes next when no fuelings
            // are left or when it is strictly earlier, so at equal times the fueling is taken
            // first.
            const bool delivery = di < t.deliveries.size()
                                  && (fi == t.fuelings.size()
                                      || t.deliveries[di].time < t.fuelings[fi].start);
            if (delivery) {
                const DispenserDeliveryTruth &x = t.deliveries[di++];
                if (x.full) {
                    EXPECT_EQ(x.levelAfter, cap);
                    ++full;
                } else {
                    EXPECT_EQ(level, 0) << "a delivery from empty comes into an empty tank";
                    ++fromEmpty;
                }
                level += x.tenths;
                in += x.tenths;
                EXPECT_EQ(x.levelAfter, level);
                // The level asked for at the exact moment of a delivery already includes it.
                EXPECT_EQ(model().levelAt(k, x.time), x.levelAfter);
            } else {
                const DispenserFuelingTruth &f = t.fuelings[fi++];
                level -= f.tenths;
                out += f.tenths;
                EXPECT_EQ(f.levelAfter, level);
                EXPECT_GE(level, 0);
                // A fueling is placed in the order by its start, but its level is asked for at its
                // end, when the whole amount has left the tank.
                EXPECT_EQ(model().levelAt(k, f.end), f.levelAfter);
            }
            EXPECT_LE(level, cap);
        }
        // The books must balance over the whole period: 120000 at the start, 300000 delivered and
        // 250000 taken leave 170000 tenths. The last moment asked for lies some nine seconds
        // before midnight.
        EXPECT_EQ(t.levels.back().tenths, start + in - out);
        EXPECT_EQ(model().levelAt(k, last + 0.9999), t.levels.back().tenths);
    }
    EXPECT_GT(full, 0);
    EXPECT_GT(fromEmpty, 0);
}

TEST_F(Dispensers, EachDeliveryIsAnInvoiceOfTheDispensersSerialNumber)
{
    const VehicleSpec &d = model().dispensers()[0];
    const double from = kDispToday - 120, to = kDispToday;
    const DispenserTruth t = model().truth(fleet(), 0, kDispToday - 120, kDispToday);
    std::vector<DispenserDeliveryTruth> want;
    // The truth covers whole days, today included, while invoices stop at the present moment.
    // Deliveries still to come today are therefore dropped before comparing.
    for (const DispenserDeliveryTruth &x : t.deliveries)
        if (x.time >= from && x.time <= fstest::fixedNow())
            want.push_back(x);
    ASSERT_FALSE(want.empty());
    const std::vector<StoredRecord> got = refuelInvoices(fleet(), {d.index}, from, to, fstest::fixedNow());
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Joins the record's lines so that a tag can be looked up in one text. A missing tag reads
        // as a question mark, which matches none of the expected values.
        const auto tag = [&](const char *name) {
            std::string joined;
            for (const std::string &l : got[i].lines)
                joined += l + "\n";
            return std::string(tagValue(joined, name).value_or("?"));
        };
        EXPECT_EQ(got[i].sn, d.sn);
        EXPECT_EQ(tag("DATA"), tableDate(want[i].time));
        EXPECT_EQ(got[i].name, invoiceName(d.sn, want[i].time));
        // I_L holds whole litres and I_LS hundredths. For 1234.5 litres they are 1234 and 50, and
        // 12340 plus 5 gives back 12345 tenths.
        EXPECT_EQ(std::stoll(tag("I_L")) * 10 + std::stoll(tag("I_LS")) / 10, want[i].tenths);
        EXPECT_EQ(tag("I_TKP"), want[i].full ? "1" : "2");
        EXPECT_EQ(tag("I_PPL"), std::to_string(want[i].levelAfter));
        EXPECT_EQ(tag("S_WAL"), "PLN");
    }
    // a fleet vehicle's invoices stay its refuels' alone
    EXPECT_EQ(refuelInvoices(fleet(), {0}, from, to, fstest::fixedNow()).size(),
              simulatedInvoices(fleet(), {0}, from, to, fstest::fixedNow()).size());
}

TEST_F(Dispensers, VehicleListAndDescriptionsCarryWhatTheReportReads)
{
    const std::string session = fstest::login(b);
    const std::string list = b.process(fstest::request(session, "PobierzDostepnePojazdy")).body;
    for (const VehicleSpec &d : model().dispensers()) {
        const std::size_t at = list.find("<SN>" + std::to_string(d.sn) + "</SN>");
        ASSERT_NE(at, std::string::npos);
        // Cuts out the text from this dispenser's SN to the end of its vehicle, so that a tag of
        // another vehicle cannot satisfy the checks.
        const std::string block = list.substr(at, list.find("</POJAZD>", at) - at);
        EXPECT_NE(block.find("<TP1>15</TP1>"), std::string::npos);
        EXPECT_NE(block.find("<KSY31>" + std::to_string(model().capacityL(d.index - 14)) + "</KSY31>"),
                  std::string::npos);
    }
    for (const char *name : {kKeypadVehicleName, kKeypadPlateName, kKeypadOdometerName})
        EXPECT_NE(list.find(std::string("<KEN>") + name + "</KEN>"), std::string::npos) << name;

    const AccountTables snap = b.tables().snapshot(AccountStore::kDemoLogin);
    const auto &descriptions = snap.kinds.at(kVehicleDescriptionKind);
    std::set<std::int32_t> keyed;
    // Each description must carry its vehicle's key in I_IT. Comparing the two sets of SNs
    // afterwards shows that no vehicle with a key lacks a description and none without a key has
    // one.
    for (const auto &[xid, r] : descriptions) {
        std::string joined;
        for (const std::string &l : r.lines)
            joined += l + "\n";
        const VehicleSpec *v = fleet().bySn(r.sn);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(std::string(tagValue(joined, "I_IT").value_or("")),
                  std::to_string(vehicleKeyOf(*v)));
        keyed.insert(r.sn);
    }
    std::set<std::int32_t> want;
    for (const VehicleSpec &v : fleet().vehicles())
        if (vehicleKeyOf(v) != 0)
            want.insert(v.sn);
    EXPECT_EQ(keyed, want);
    EXPECT_FALSE(want.empty());
}

TEST_F(Dispensers, TheCommandsAnswerFromTheTankAndTheOdometers)
{
    const std::string session = fstest::login(b);
    const VehicleSpec &d = model().dispensers()[0];
    const std::string sn = std::to_string(d.sn);
    // The period runs past the present on purpose: the answer must end at the current moment and
    // not at the period's end.
    const double from = kDispToday - 14, to = kDispToday + 1;
    const Answer tank = b.handle(fstest::request(
            session, "DystrybGetTank",
            {{"SN", sn}, {"OKRESOD", protocolDate(from)}, {"OKRESDO", protocolDate(to)}}));
    ASSERT_EQ(tank.status, 200);
    std::vector<std::string> lines;
    // Splits at CRLF and keeps the piece after the last one. When no CRLF is left, the line ends
    // at the body's end and the next position lies beyond it, which ends the loop.
    for (std::size_t p = 0; p <= tank.body.size();) {
        const std::size_t e = std::min(tank.body.find("\r\n", p), tank.body.size());
        lines.push_back(tank.body.substr(p, e - p));
        p = e + 2;
    }
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "<SN>" + sn + "</SN>");
    const DispenserTruth t = model().truth(fleet(), 0, kDispToday - 14, kDispToday);
    std::vector<std::string> want;
    // The sign is written separately because whole division would lose it: -5 tenths gives 0
    // litres, yet must read -0.5.
    const auto litres = [](std::int64_t tenths) {
        const std::int64_t a = std::abs(tenths);
        return (tenths < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
    };
    std::vector<std::pair<double, std::string>> entries;
    for (const DispenserFuelingTruth &f : t.fuelings)
        if (f.start <= fstest::fixedNow())
            entries.emplace_back(f.start, protocolDate(f.start) + ";" + litres(-f.tenths) + ";"
                                                  + litres(f.levelAfter));
    for (const DispenserDeliveryTruth &x : t.deliveries)
        if (x.time <= fstest::fixedNow())
            entries.emplace_back(x.time, protocolDate(x.time) + ";" + litres(x.tenths) + ";"
                                                 + litres(x.levelAfter));
    // Fuelings and deliveries were collected one after the other and are now put in time order.
    // The sort is stable, so entries of the same moment keep the order in which they were added.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &c) { return a.first < c.first; });
    for (const auto &e : entries)
        want.push_back(e.second);
    // The two head lines and the closing count are left out, so just the entries are compared.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end() - 1), want);
    EXPECT_EQ(lines.back(), "<KONIEC>" + std::to_string(want.size()) + "</KONIEC>");

    // the odometers at the fuelings' moments, in the order asked, -1 for a dispenser or a moment
    // not yet come
    std::string ask = "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>GetKilometry2</ROZKAZ>";
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < 5 && i < t.fuelings.size(); ++i) {
        const DispenserFuelingTruth &f = t.fuelings[i];
        const std::string v = std::to_string(fleet().vehicles()[std::size_t(f.vehicleIndex)].sn);
        ask += "\r\n<SND>" + v + ";" + protocolDate(f.start) + "</SND>";
        expected.push_back(v + ";" + protocolDate(f.start) + ";" + std::to_string(f.odometerKm));
    }
    ask += "\r\n<SND>" + sn + ";" + protocolDate(from) + "</SND>";
    expected.push_back(sn + ";" + protocolDate(from) + ";-1");
    const std::string later = protocolDate(fstest::fixedNow() + 1);
    ask += "\r\n<SND>100001;" + later + "</SND>";
    expected.push_back("100001;" + later + ";-1");
    const Answer km = b.handle(ask);
    ASSERT_EQ(km.status, 200);
    std::vector<std::string> got;
    // The offset of 5 is the length of the opening tag. Answers are gathered in the order they
    // come, so a changed order fails the comparison too.
    for (std::size_t p = km.body.find("<LKM>"); p != std::string::npos; p = km.body.find("<LKM>", p + 1))
        got.push_back(km.body.substr(p + 5, km.body.find("</LKM>", p) - p - 5));
    EXPECT_EQ(got, expected);

    // the content now, whole litres with a half to the even litre
    const Answer pal = b.handle(fstest::request(session, "PobierzAktPaliwoDystrybutora", {{"SN", sn}}));
    ASSERT_EQ(pal.status, 200);
    const std::int32_t tenths = model().levelAt(0, fstest::fixedNow());
    // Works out the expected rounding in whole numbers: 1235 tenths become 124 litres, because 123
    // is odd, while 1245 stay at 124.
    std::int32_t whole = tenths / 10;
    if (tenths % 10 > 5 || (tenths % 10 == 5 && whole % 2 != 0))
        ++whole;
    EXPECT_EQ(fstest::value(pal.body, "PAL"), std::to_string(whole));
    // a vehicle is no dispenser
    EXPECT_EQ(b.handle(fstest::request(session, "PobierzAktPaliwoDystrybutora", {{"SN", "100001"}}))
                      .status,
              207);
}
