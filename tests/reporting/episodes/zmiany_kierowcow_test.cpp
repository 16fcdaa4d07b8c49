// The driver-change detector over hand-made position lists: one table of cases for the identifier
// channels (slot swaps, a card read soon after the ignition, short gaps merged, the 3-minute and
// 180-second limits), the tachograph modes, the no-state flag, and the time-order repair.
#include "reporting/episodes/Obsl_ZmianyKierowcow.h"

#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEVTacho.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/TabeleWspolne.h"

#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Turns short descriptions of positions into records, lets the detector find the driver changes
// and checks where each state starts, how long it lasts and which names it shows. The vehicle id
// selects the mode: SetUp registers three vehicles whose device data lead to plain identifier
// channels or to one of two ways of packing the tachograph state. The detector also depends on the
// global driver table for names and on a cache, so these have to be in place before licz is
// called. Its records point into the position list, which the fixture keeps alive as a member.
constexpr double kSekunda = 1.0 / 86400;
constexpr double kStart = 46083.25;

// The values are vehicle ids and have to match those registered in SetUp, because the detector
// gets only the id.
enum Pojazd { kZwykly = 1, kTachoKST6 = 2, kTachoInny = 3 };

// Fields with defaults come last, so a case writes just what matters: {60, true} is ignition on
// with no card.
struct Poz
{
    int s;           // seconds after the start
    bool zaplon;     // ignition
    int k1 = 0;      // driver of channel 1
    int k2 = 0;      // driver of channel 2
    int tacho = 0;   // the 16-bit tachograph state word
    bool brakTacho = false;
};

std::vector<TRekZdarzenieStare> pozycje(const std::vector<Poz> &lista)
{
    std::vector<TRekZdarzenieStare> r;
    for (const Poz &p : lista) {
        TRekZdarzenieStare z;
        z.UstawCzas(kStart + p.s * kSekunda);
        z.UstawWejscia(p.zaplon ? 1 : 0);
        // The driver and tachograph fields are written at the detector's own offsets as 16-bit
        // values, so the test and the detector agree on the layout.
        z.zapisz(TOObsl_ZmianyKierowcow::kOffsetKierowca1, std::uint16_t(p.k1));
        z.zapisz(TOObsl_ZmianyKierowcow::kOffsetKierowca2, std::uint16_t(p.k2));
        z.zapisz(TOObsl_ZmianyKierowcow::kOffsetStanTacho, std::uint16_t(p.tacho));
        if (p.brakTacho)
            z.UstawStan3(TOObsl_ZmianyKierowcow::kBitBrakStanuTacho);
        r.push_back(z);
    }
    return r;
}

class DriverChanges : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        std::vector<velmo::TDanePojazdu> v(3);
        v[0].Id = kZwykly;
        v[0].SN = 5000;
        v[1].Id = kTachoKST6;
        v[1].SN = 120000; // a device that reports the tachograph states itself
        v[2].Id = kTachoInny;
        v[2].SN = 5001;
        // These settings, with a low SN, lead to the mode that folds the state word into the
        // second slot; the first vehicle has none of them and stays in the plain mode.
        v[2].K3EX = 1 << 11;
        v[2].KST6 = 1;
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(v));
        glowny::TabelaKierowcow = std::make_shared<TOBXML_Kierowcy>();
        kierowca(11, QStringLiteral("Zenon"), QStringLiteral("Kowal"));
        kierowca(12, QStringLiteral("Adam"), QStringLiteral("Łuk"));
        // The displayed name is S_NZ followed by S_NW, so here it starts with "Ć", which the
        // sorting test relies on.
        kierowca(13, QStringLiteral("Ćwikła"), QStringLiteral("Ewa"));
        // Sorted once, after the last driver has been added.
        glowny::TabelaKierowcow->Sortuj();
        cache = std::make_unique<TOCacheDanychB>();
        d.Cache = cache.get();
    }
    void TearDown() override
    {
        // Taken down in the reverse of the order in SetUp: the cache goes while the driver table
        // and the vehicle source still exist.
        cache.reset();
        glowny::TabelaKierowcow.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }
    void kierowca(int id, const QString &imie, const QString &nazwisko)
    {
        auto r = glowny::TabelaKierowcow->NowyRekord();
        r->I_ID = id;
        r->XID = id;
        r->S_NZ = imie;
        r->S_NW = nazwisko;
        glowny::TabelaKierowcow->Dodaj(std::move(r));
    }
    // Returns the detector's own list, not a copy. A second call in the same test rebuilds that
    // list and replaces p, so everything about the first result has to be checked before calling
    // again.
    const std::vector<TRekZmianaKierowcy> &licz(int pojazd, const std::vector<Poz> &lista,
                                                bool tylko1 = false)
    {
        p = pozycje(lista);
        d.Pozycje = &p;
        d.IdPojazdu = pojazd;
        d.WyznaczZmiany(tylko1);
        return d.Zmiany;
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<TOCacheDanychB> cache;
    TOObsl_ZmianyKierowcow d;
    std::vector<TRekZdarzenieStare> p;
};

// Expected start index, length in minutes and joined names. The last state has no end in the data,
// so 100 minutes stand for it.
struct Oczekiwana
{
    int indeks;
    int minuty;
    QString nazwy;
};

struct Przypadek
{
    const char *nazwa;
    std::vector<Poz> pozycje;
    std::vector<Oczekiwana> zmiany;
    bool tylko1 = false;
};

TEST_F(DriverChanges, IdentifierChannelsTable)
{
    const QString adam = QStringLiteral("Adam Łuk");
    const QString zenon = QStringLiteral("Zenon Kowal");
    // The limits in seconds: a card read at 240 is 180 after the switch at 60 and moves back to
    // index 1, while one at 241 is 181 after it and stays at index 2. Merging adds the lengths: 11
    // minutes up to 660 s, 1 minute without a card and 100 for the open end make 112. A gap from
    // 660 to 900 s is 4 minutes and splits the same drive into 11, 4 and 100. A leading stretch
    // without a driver gives no record.
    const std::vector<Przypadek> przypadki = {
            {"no positions give no records", {}, {}},
            {"ignition off throughout is no driver", {{0, false, 11}, {600, false, 11}}, {}},
            {"drivers 1 and 2 swapping their slots is no change",
             {{0, true, 11, 12}, {600, true, 12, 11}, {1200, true, 11, 12}},
             {{0, 100, adam + "; " + zenon}}},
            {"a card read 2 minutes after the ignition moves back to the switch",
             {{0, false}, {60, true}, {180, true, 11}, {1800, true, 11}},
             {{1, 100, zenon}}},
            {"a card read exactly 180 s after the ignition still moves",
             {{0, false}, {60, true}, {240, true, 11}, {1800, true, 11}},
             {{1, 100, zenon}}},
            {"a card read 181 s after the ignition stays",
             {{0, false}, {60, true}, {241, true, 11}, {1800, true, 11}},
             {{2, 100, zenon}}},
            {"a one-minute gap without a card, ignition on, joins the two stretches",
             {{0, true, 11}, {600, true, 11}, {660, true}, {720, true, 11}, {1500, true, 11}},
             {{0, 112, zenon}}},
            {"a gap of 4 minutes is a state of its own",
             {{0, true, 11}, {600, true, 11}, {660, true}, {900, true, 11}, {1500, true, 11}},
             {{0, 11, zenon}, {2, 4, QString()}, {3, 100, zenon}}},
            {"a short state is kept when the ignition is off at its position",
             {{0, true, 11}, {600, false}, {660, true, 12}, {1500, true, 12}},
             {{0, 10, zenon}, {1, 1, QString()}, {2, 100, adam}}},
            {"the drivers leaving with the ignition: one record at the switch-off",
             {{0, true, 11}, {1200, true, 11}, {1260, false}, {1800, false}},
             {{0, 21, zenon}, {2, 100, QString()}}},
            {"the driver-1-only flag ignores the second channel",
             {{0, true, 11, 12}, {600, true, 11, 13}, {1200, true, 11}},
             {{0, 100, zenon}},
             true},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        const auto &z = licz(kZwykly, c.pozycje, c.tylko1);
        ASSERT_EQ(z.size(), c.zmiany.size());
        for (std::size_t i = 0; i < z.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(z[i].Indeks, c.zmiany[i].indeks);
            // The pointer has to lead to the position at the record's index even after the record
            // was moved back to the ignition switch.
            EXPECT_EQ(z[i].Pozycja, &p[std::size_t(z[i].Indeks)]);
            EXPECT_EQ(z[i].Minuty, c.zmiany[i].minuty);
            EXPECT_EQ(z[i].Nazwy, c.zmiany[i].nazwy);
        }
        // every record's previous triple is the current one of the record before it
        for (std::size_t i = 1; i < z.size(); ++i)
            EXPECT_TRUE(TOObsl_ZmianyKierowcow::TeSame(z[i].Poprzedni, z[i - 1].Biezacy));
    }
}

TEST_F(DriverChanges, TriplesCompareAsMultisetsWithoutZeros)
{
    using T = TRekZmianaKierowcy::Trojka;
    EXPECT_TRUE(TOObsl_ZmianyKierowcow::TeSame(T{11, 12, 0}, T{0, 12, 11}));
    EXPECT_TRUE(TOObsl_ZmianyKierowcow::TeSame(T{0, 0, 0}, T{0, 0, 0}));
    // Repeated drivers count: two entries of 11 are not the same as one, although the zeros are
    // ignored.
    EXPECT_FALSE(TOObsl_ZmianyKierowcow::TeSame(T{11, 11, 0}, T{11, 0, 0}));
    EXPECT_FALSE(TOObsl_ZmianyKierowcow::TeSame(T{11, 0, 0}, T{12, 0, 0}));
}

TEST_F(DriverChanges, TachographDevicesPackTheStateAndMergeNothing)
{
    // activity driving (3) then work (2) of driver 1: a change of the packed state each time
    const auto &z = licz(kTachoKST6, {{0, true, 11, 0, 3}, {60, true, 11, 0, 2},
                                      {120, true, 11, 0, 3}, {1000, false, 11}});
    ASSERT_EQ(z.size(), 4u) << "one-minute states are kept in this mode";
    EXPECT_EQ(z[0].Biezacy[0], 11);
    EXPECT_EQ(z[0].Biezacy[1], 0);
    EXPECT_EQ(z[0].Biezacy[2], TOObsl_ZmianyKierowcow::KodStanuTacho(11, 0, 3));
    // Driver ids are positive, so the sign alone tells a packed state from a driver, and the names
    // can leave it out.
    EXPECT_LT(z[0].Biezacy[2], 0) << "bit 31 marks a state, not a driver";
    EXPECT_EQ(z[1].Biezacy[2], TOObsl_ZmianyKierowcow::KodStanuTacho(11, 0, 2));
    EXPECT_EQ(z[0].Minuty, 1);
    EXPECT_EQ(z[0].Nazwy, QStringLiteral("Zenon Kowal")) << "the state is no name";
    EXPECT_EQ(z[3].Indeks, 3);
    // The last position still reports driver 11, but with the ignition off no driver counts.
    EXPECT_EQ(z[3].Biezacy, (TRekZmianaKierowcy::Trojka{0, 0, 0}));

    // the packed word is the shared packing of the two slots, driver 2 first
    const std::uint32_t w = PomoceEV::SpakujStanTachografu({1, 1, 8}, {1, 3, 8});
    // In the word 0x0103 the low byte, 3, belongs to driver 1 and the high byte, 1, to driver 2,
    // which is why the pair with 1 comes first in the packing. Bit 31 is then added to mark a
    // state.
    EXPECT_EQ(std::uint32_t(TOObsl_ZmianyKierowcow::KodStanuTacho(11, 12, 0x0103)),
              w | 0x80000000u);
}

TEST_F(DriverChanges, OtherTachographModeFoldsTheWordIntoTheSecondSlot)
{
    const auto &z = licz(kTachoInny, {{0, true, 11, 12, 0x0103}, {600, true, 11, 12, 0x0103}});
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].Biezacy[0], 11);
    // Driver 12 moves to bits 16 and up and the state word fills the low half: 0x80000000,
    // 0x000C0000 and 0x0103 give 0x800C0103. The slot is now negative, so driver 2 is missing from
    // the names.
    EXPECT_EQ(std::uint32_t(z[0].Biezacy[1]), 0x80000000u | (12u << 16) | 0x0103u);
    EXPECT_EQ(z[0].Biezacy[2], 0);
    EXPECT_EQ(z[0].Nazwy, QStringLiteral("Zenon Kowal"));

    // a change of the word alone is a change of the drivers' state
    const auto &y = licz(kTachoInny, {{0, true, 11, 0, 3}, {600, true, 11, 0, 2},
                                      {1200, true, 11, 0, 2}});
    ASSERT_EQ(y.size(), 2u);
    EXPECT_EQ(y[0].Minuty, 10);
    EXPECT_EQ(y[1].Indeks, 1);
    // unless the report says it carries no tachograph state
    const auto &x = licz(kTachoInny, {{0, true, 11, 0, 3, true}, {600, true, 11, 0, 2, true}});
    ASSERT_EQ(x.size(), 1u);
    EXPECT_EQ(x[0].Biezacy, (TRekZmianaKierowcy::Trojka{11, 0, 0}));
}

TEST_F(DriverChanges, ARecordMovedBeforeItsPredecessorTakesItsPlace)
{
    // Without merges, both appearances move back to the ignition switch at 60 s; the records
    // that then lie after the later one in time are dropped.
    const auto &z = licz(kTachoKST6, {{0, true, 13},
                                      {30, false},
                                      {60, true},
                                      {90, true, 12},
                                      {100, true},
                                      {150, true, 11},
                                      {900, true, 11}});
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0].Indeks, 0);
    EXPECT_EQ(z[1].Indeks, 1);
    EXPECT_EQ(z[2].Indeks, 2);
    EXPECT_EQ(z[2].Biezacy[0], 11);
    EXPECT_EQ(z[2].Nazwy, QStringLiteral("Zenon Kowal"));

    // with no earlier record below its time, everything before it goes
    const auto &y = licz(kTachoKST6, {{0, false}, {60, true}, {90, true, 12}, {100, true},
                                      {150, true, 11}, {900, true, 11}});
    ASSERT_EQ(y.size(), 1u);
    EXPECT_EQ(y[0].Indeks, 1);
    EXPECT_EQ(y[0].Biezacy[0], 11);
}

TEST_F(DriverChanges, NamesAreSortedInPolishOrderAndDistinct)
{
    // A comparison by character code would put "Ć" after "Z" and reverse the two names. The
    // channel order, 13 then 11, plays no part in the sorting.
    const auto &z = licz(kZwykly, {{0, true, 13, 11}, {600, true, 13, 11}});
    ASSERT_EQ(z.size(), 1u);
    // "Ćwikła" sorts after "Adam" and before "Zenon"
    EXPECT_EQ(z[0].Nazwy, QStringLiteral("Ćwikła Ewa; Zenon Kowal"));
    // The same driver in both channels is named once, although TeSame counts the two entries
    // separately.
    const auto &y = licz(kZwykly, {{0, true, 12, 12}});
    ASSERT_EQ(y.size(), 1u);
    EXPECT_EQ(y[0].Nazwy, QStringLiteral("Adam Łuk"));
}

} // namespace
