// GetStanKomponentow: the 48-byte states of the farm implements and the first truck's trailers,
// each where the simulation's events carried it last up to the server's clock.
#include "FleetsimTestSupport.h"

#include "fleetsim/Backend.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Zlib.h"

#include <gtest/gtest.h>

#include <map>

using namespace fleetsim;

namespace {

struct CsExpected
{
    std::int32_t vehicleId = 0;
    double time = 0, lon = 0, lat = 0;
};

// The truth side: the last component change of each vehicle naming the component, found from
// the days' truth (not from the event slots the server reads), with the event's position.
std::map<std::pair<int, std::int32_t>, CsExpected> csTruth(const FleetModel &fleet, double now)
{
    std::map<std::pair<int, std::int32_t>, CsExpected> out;
    for (const VehicleSpec &v : fleet.vehicles()) {
        if (v.kind != VehicleKind::Farm && !v.trailerChanges)
            continue;
        for (int d = dayNumber(now) - 400; d <= dayNumber(now); ++d) {
            if (d < FleetModel::kStartDay)
                continue;
            const auto day = fleet.day(v.index, d);
            for (const ComponentTruth &c : day->truth.componentChanges) {
                if (c.time > now)
                    continue;
                for (std::int32_t id : c.ids) {
                    const bool farm = v.kind == VehicleKind::Farm;
                    const std::pair<int, std::int32_t> key{farm ? (id >> 24) : 1,
                                                           farm ? (id & 0xFFFFFF) : id};
                    CsExpected e{v.id, c.time, 0, 0};
                    for (const EventRecord &ev : day->events)
                        if (ev.Czas == c.time) {
                            e.lon = ev.Dlugosc;
                            e.lat = ev.Szerokosc;
                        }
                    auto &slot = out[key];
                    if (slot.time <= e.time)
                        slot = e;
                }
            }
        }
    }
    return out;
}

} // namespace

TEST(ComponentStates, EachComponentWhereItWasSeenLast)
{
    for (const double now : {dateTimeFrom(2025, 7, 1, 12), dateTimeFrom(2026, 3, 10, 15, 30)}) {
        Options o = fstest::options(6, 7);
        o.farm = true;
        o.clock = [now] {
            return now;
        };
        Backend b{o};
        ASSERT_TRUE(b.init());
        const std::string s = fstest::login(b);
        const Answer a = b.process(fstest::request(s, "GetStanKomponentow"));
        ASSERT_EQ(a.status, 200);
        const auto records = fstest::splitStream(inflateBytes(a.body).value_or(""));
        const auto truth = csTruth(b.fleet(), now);
        ASSERT_FALSE(truth.empty());
        ASSERT_EQ(records.size(), truth.size());
        int trailers = 0, implements = 0;
        for (const fstest::Record &r : records) {
            ASSERT_EQ(r.length, 48);
            const int kind = static_cast<unsigned char>(r.bytes[0]);
            const std::int32_t code = fstest::i32At(r.bytes, 4);
            const auto it = truth.find({kind, code});
            ASSERT_NE(it, truth.end()) << kind << " " << code;
            EXPECT_EQ(fstest::i32At(r.bytes, 8), 0);
            EXPECT_EQ(fstest::i32At(r.bytes, 16), it->second.vehicleId);
            EXPECT_EQ(fstest::f64At(r.bytes, 24), it->second.time);
            EXPECT_EQ(fstest::f64At(r.bytes, 32), it->second.lon);
            EXPECT_EQ(fstest::f64At(r.bytes, 40), it->second.lat);
            EXPECT_LE(it->second.time, now);
            (kind == 1 ? trailers : implements) += 1;
        }
        EXPECT_GT(trailers, 0);
        EXPECT_GT(implements, 0);
        // every RFID implement of the farms is one of them once it has worked
        std::size_t rfid = 0;
        for (const FarmImplement &im : b.fleet().farm()->implements())
            rfid += im.rfid ? 1 : 0;
        EXPECT_LE(std::size_t(implements), rfid);
    }
}
