// The input-line change detector: line changes under the masks, the ignition taken out into its
// flags, and the ignition states forced at the second and at the last event.
#include "reporting/episodes/Obsl_ZmianyLiniWejsciowych.h"

#include "reporting/vehicleoperation/RaportEksploatacjiFixture.h"

#include <gtest/gtest.h>

namespace {

using velmo::test::zdarzenieEksploatacji;

// The braces in the table follow this member order: index, inputs on, inputs off, outputs on,
// outputs off, ignition on, ignition off. So {2, b15, 0, 0, 0, 1, 0} says that at event 2 input
// bit 15 and the ignition both went on.
struct Oczekiwany
{
    int indeks;
    std::uint32_t weWl, weWyl, wyWl, wyWyl;
    int zaplonWl, zaplonWyl;
};

struct Przypadek
{
    const char *nazwa;
    // One value per event. Bit 0 is the ignition: its changes are expected in zaplonWl and
    // zaplonWyl and not in the input fields, although the masks used here include bit 0.
    std::vector<std::int32_t> wejscia;
    std::vector<std::uint8_t> wyjscia; // empty: all 0
    std::uint32_t maskaWe, maskaWy;
    std::vector<Oczekiwany> wynik;
};

TEST(InputLineChanges, TableOfCases)
{
    const std::uint32_t b15 = 1u << 15;
    // The second event gets the ignition's present state and the last event the opposite of it:
    // {1, 1, 1} gives "on" at 1 and "off" at 2. With two events the second is also the last, and
    // the rule for the second wins. A real switch at the last event is reported as it happened.
    const std::vector<Przypadek> przypadki = {
            {"two events, ignition off at both: index 1 only, switched off",
             {0, 0},
             {},
             0xFFFF,
             0,
             {{1, 0, 0, 0, 0, 0, 1}}},
            {"three events, ignition on throughout: on at 1, off at the last",
             {1, 1, 1},
             {},
             0xFFFF,
             0,
             {{1, 0, 0, 0, 0, 1, 0}, {2, 0, 0, 0, 0, 0, 1}}},
            {"an unwatched line changes: no record; the ignition alone: line fields 0",
             {1, 1, 1 | 4, 0, 0, 0},
             {},
             0x3,
             0,
             {{1, 0, 0, 0, 0, 1, 0}, {3, 0, 0, 0, 0, 0, 1}, {5, 0, 0, 0, 0, 1, 0}}},
            {"bit 0 and bit 15 together, bit 15 watched: one record with both",
             {0, 0, 1 | std::int32_t(b15), 1 | std::int32_t(b15)},
             {},
             0xFFFF,
             0,
             {{1, 0, 0, 0, 0, 0, 1}, {2, b15, 0, 0, 0, 1, 0}, {3, 0, 0, 0, 0, 0, 1}}},
            {"a watched input on and off, an output on: records carry the lines",
             {0, 2, 0, 0, 0},
             {0, 0, 0, 1, 1},
             0xFFFF,
             0x1,
             {{1, 2, 0, 0, 0, 0, 1},
              {2, 0, 2, 0, 0, 0, 0},
              {3, 0, 0, 1, 0, 0, 0},
              {4, 0, 0, 0, 0, 1, 0}}},
            {"the ignition switched at the last event: no forced state there",
             {1, 1, 1, 0},
             {},
             0xFFFF,
             0,
             {{1, 0, 0, 0, 0, 1, 0}, {3, 0, 0, 0, 0, 0, 1}}},
            {"one event: nothing", {1}, {}, 0xFFFF, 0, {}},
    };
    for (const Przypadek &p : przypadki) {
        std::vector<TRekZdarzenieStare> z;
        for (std::size_t i = 0; i < p.wejscia.size(); ++i) {
            velmo::test::ZdarzenieEksploatacji d;
            d.wejscia = p.wejscia[i];
            // A list of outputs that is not empty must be as long as the inputs, since both are
            // read with the same index.
            d.wyjscia = p.wyjscia.empty() ? 0 : p.wyjscia[i];
            z.push_back(zdarzenieEksploatacji(int(i), d));
        }
        TOObsl_ZmianyLiniWejsciowych det;
        // The records point into z, so it has to be filled before the run and left alone until the
        // checks are done; growing it could move the events.
        det.Zdarzenia = &z;
        det.MaskaWejsc = p.maskaWe;
        det.MaskaWyjsc = p.maskaWy;
        det.Wyznacz();
        ASSERT_EQ(det.Zmiany.size(), p.wynik.size()) << p.nazwa;
        for (std::size_t i = 0; i < p.wynik.size(); ++i) {
            const TRekZmianaLinii &r = det.Zmiany[i];
            const Oczekiwany &o = p.wynik[i];
            SCOPED_TRACE(testing::Message() << p.nazwa << ", record " << i);
            EXPECT_EQ(r.Indeks, o.indeks);
            EXPECT_EQ(r.Zdarzenie, &z[std::size_t(o.indeks)]);
            EXPECT_EQ(r.WejsciaWl, o.weWl);
            EXPECT_EQ(r.WejsciaWyl, o.weWyl);
            EXPECT_EQ(r.WyjsciaWl, o.wyWl);
            EXPECT_EQ(r.WyjsciaWyl, o.wyWyl);
            EXPECT_EQ(r.ZaplonWl, o.zaplonWl);
            EXPECT_EQ(r.ZaplonWyl, o.zaplonWyl);
        }
    }
}

TEST(InputLineChanges, ARunReplacesTheLastResults)
{
    auto z = velmo::test::zdarzeniaEksploatacji(3, {.zaplon = true});
    TOObsl_ZmianyLiniWejsciowych det;
    det.Zdarzenia = &z;
    det.MaskaWejsc = 0xFFFF;
    det.Wyznacz();
    // Three events with the ignition on give records at 1 and 2. If the second run appended to the
    // first, there would be four.
    det.Wyznacz();
    EXPECT_EQ(det.Zmiany.size(), 2u);
}

} // namespace
