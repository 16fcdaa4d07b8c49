// The tracked vehicles of the vector-map tracking window: the choice with its records from the
// vehicle base and its initial fill from the relay, the new states with their history, data
// block, drivers and communicator items, and the states dropped while the set was rebuilt taken
// again at the next tick.
#include "tracking/SledzenieMapaWew.h"

#include "core/Oglowny.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace velmo::sledzenie;

namespace {

// The fixed clock handed to the logic through `teraz`. No real time enters the tests, so contact
// times and ages can be compared exactly, with no tolerance.
constexpr TDateTime kTeraz = 46000.5;
// TDateTime counts in days, so one minute is 1/1440 of a unit.
constexpr double kMinuta = 1.0 / 1440;

// A vehicle record for the base. The make is deliberately longer than the 20 characters the choice
// keeps, so the cut shows in the test.
TRekPojazdSerwera pojazd(std::int32_t id, std::int32_t sn, const QByteArray &rejestracja)
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = sn;
    d.Nazwa = "Pojazd " + QByteArray::number(id);
    d.Rejestracja = rejestracja;
    d.Marka = "Marka o bardzo długiej nazwie";
    return d;
}

// A state at a contact time; a position unless `bezPozycji`.
TStanPojazdu stan(std::int32_t id, TDateTime czas, std::int16_t szer = 5212, bool bezPozycji = false)
{
    // Without a position the four coordinate fields are left as the constructor made them, and
    // `szer` is ignored.
    TStanPojazdu s;
    s.IdPojazdu = id;
    s.Stan.UstawCzasOdbioru(czas);
    if (!bezPozycji) {
        s.Stan.UstawSzerokoscDDMM(szer);
        s.Stan.UstawSzerokoscUlamek(1234);
        s.Stan.UstawDlugoscDDMM(2101);
        s.Stan.UstawDlugoscUlamek(5678);
    }
    return s;
}

// A data block with the drivers of both slots (items 72 and 73).
TBlokDanych blokKierowcow(std::int32_t k1, std::int32_t k2)
{
    // The leading 7 makes the logic accept the block as a data-item block; the history test
    // changes only this byte to 6 to have it refused.
    TBlokDanych b{};
    b[0] = 7;
    // Each item takes five bytes: its number, two zero bytes, then the driver number with the high
    // byte first. For example, 1201 is stored as 4 and 177 (4 * 256 + 177). Only the low 16 bits
    // fit, so the numbers passed in must stay below 65536.
    const std::uint8_t items[] = {72, 0, 0, std::uint8_t(k1 >> 8), std::uint8_t(k1),
                                  73, 0, 0, std::uint8_t(k2 >> 8), std::uint8_t(k2)};
    // The items begin at byte 32, after two stretches of 16 bytes.
    std::size_t at = 16 + 16;
    for (std::uint8_t v : items)
        b[at++] = v;
    // The length is counted from byte 16, so it includes the 16 bytes before the items: ten item
    // bytes bring `at` to 42, and 26 is stored.
    b[16] = std::uint8_t(at - 16);
    return b;
}

// A communicator item. Its `IDP` is fixed at 1, the same value as the `KEID` of the one group set
// up in the fixture.
TRekKomunikatTerminala komunikat(std::int32_t id, TDateTime czas, const char *tekst)
{
    TRekKomunikatTerminala k;
    k.IDP = 1;
    k.ID = id;
    k.CZ = czas;
    k.TR = tekst;
    return k;
}

// Runs the tracking logic without a window or server: every service it asks for is a lambda over
// the members below. Tests change `przekaznik` to alter what the relay reports, and read `dzwieki`
// and `odpytywanie` to see what the logic did. `okno` is declared last so that it is destroyed
// first, while the members its lambdas capture still exist.
struct Sledzenie : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    Toglowny g;
    TOWarstwaBaz baza;
    std::map<std::int32_t, TStanPojazdu> przekaznik; // the relay's current entries
    QStringList dzwieki;
    int odpytywanie = 0;
    std::vector<std::function<void()>> wTrakcieWyboru; // run from the waiting window
    std::unique_ptr<TSledzenieMapaWewLogika> okno;

    void SetUp() override
    {
        // The global must point at a live object before the logic is created and used.
        oglowny = &g;
        TRekGrupaKart grupa;
        grupa.KEID = 1;
        grupa.KEN = "Wiadomość kierowcy";
        // The rule the alarm test relies on: items whose text contains AWARIA count as alarms
        // there.
        grupa.Reguly.push_back({1, "AWARIA", 33023, 0, 1 << 3});
        // Only vehicles 1 and 2 are in the base; the tests use 99 and 5 as strangers. The first
        // registration has 11 characters, one more than the record keeps.
        baza.ZbudujBaze({pojazd(1, 500, "WX 12345 AB"), pojazd(2, 600, "PO 1")}, {grupa}, false);
        TSledzenieMapaWewLogika::TUslugi u;
        u.baza = [this] { return static_cast<const TOWarstwaBaz *>(&baza); };
        u.nazwy = []() -> TOCacheDanychB * { return nullptr; };
        // Null means the relay has no entry. Otherwise the pointer leads into the map itself,
        // where it stays valid while other entries are added.
        u.stanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * {
            auto it = przekaznik.find(id);
            return it == przekaznik.end() ? nullptr : &it->second;
        };
        u.wlaczOdpytywanie = [this] { ++odpytywanie; };
        u.dzwiek = [this](const QString &plik) { dzwieki << plik; };
        u.teraz = [] { return kTeraz; };
        // Lets a test act in the middle of a choice, as a delivery would when the waiting window
        // pumps messages. The hooks run at every call with a non-empty text, so they must tolerate
        // running more than once.
        u.postep = [this](const QString &tekst, int, int) {
            if (!tekst.isEmpty())
                for (auto &f : wTrakcieWyboru)
                    f();
        };
        okno = std::make_unique<TSledzenieMapaWewLogika>(u);
        okno->Tworzenie = false;
    }
    // The global would otherwise keep pointing at `g` after the fixture is gone.
    void TearDown() override { oglowny = nullptr; }
};

} // namespace

// Vehicle 1 is in the base and the relay, vehicle 2 only in the base, and 99 in neither, so one
// choice covers each source of a record's fields.
TEST_F(Sledzenie, TheChoiceMakesRecordsFromTheBaseAndFillsThemFromTheRelay)
{
    TStanPojazdu s = stan(1, kTeraz - kMinuta);
    s.Stan.BlokStanow = TBlokStanow{};
    (*s.Stan.BlokStanow)[0] = 3;
    s.BlokP7 = blokKierowcow(1201, 1202);
    przekaznik[1] = s;
    // Vehicle 1 is named twice on purpose: four numbers must give three records.
    ASSERT_TRUE(okno->UstawPojazdy({1, 2, 99, 1}));
    ASSERT_EQ(okno->Pojazdy().liczba(), 3) << "one record per vehicle";
    EXPECT_FALSE(okno->Zajety);
    EXPECT_FALSE(okno->WyborWToku);

    const TRekPodgladuPojazdu *p1 = okno->Pojazd(1);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->SN, 500);
    EXPECT_TRUE(p1->WBazie);
    EXPECT_EQ(p1->Nazwa, "Pojazd 1");
    EXPECT_EQ(p1->Rejestracja, "WX 12345 A") << "10 characters";
    EXPECT_EQ(p1->Marka.size(), 20);
    EXPECT_FALSE(p1->Nowy);
    EXPECT_EQ(p1->CzasStanu, kTeraz - kMinuta) << "the relay's contact time";
    EXPECT_EQ(p1->CzasStanu2, kTeraz) << "the initial fill leaves the second time";
    EXPECT_FALSE(p1->BezPozycji);
    EXPECT_EQ(p1->Wejscia[0], 3);
    EXPECT_EQ(p1->Kierowca1, 1201);
    EXPECT_EQ(p1->Kierowca2, 1202);
    EXPECT_TRUE(p1->Stan.BlokDanych.has_value());
    // A contact time of 0 marks a history slot that has not been filled.
    EXPECT_EQ(p1->Historia[0].CzasOdbioru(), 0) << "the fill puts nothing into the history";

    const TRekPodgladuPojazdu *p2 = okno->Pojazd(2);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->CzasStanu, kTeraz) << "no entry in the relay: as created";
    const TRekPodgladuPojazdu *obcy = okno->Pojazd(99);
    ASSERT_NE(obcy, nullptr);
    EXPECT_FALSE(obcy->WBazie);
    EXPECT_EQ(obcy->Nazwa, "xx:99");
    EXPECT_EQ(odpytywanie, 1) << "the polling switched on for the vehicle the relay holds";

    // a new choice replaces the set
    ASSERT_TRUE(okno->UstawPojazdy({2}));
    // The records behind `p1`, `p2` and `obcy` belonged to the previous set, so those pointers
    // must not be read from here on.
    EXPECT_EQ(okno->Pojazdy().liczba(), 1);
    EXPECT_EQ(okno->Pojazd(1), nullptr);

    // the lock held elsewhere: the choice changes nothing and says so
    okno->CzekanieMs = 20;
    // The lock is an event: reset means held, set means free. The choice waits at most
    // `CzekanieMs` for it, hence the short value above.
    okno->Blokada().reset();
    EXPECT_FALSE(okno->UstawPojazdy({1}));
    okno->Blokada().set();
    EXPECT_EQ(okno->Pojazdy().liczba(), 1);
    EXPECT_FALSE(okno->Zajety);
    EXPECT_FALSE(okno->WyborWToku);
}

TEST_F(Sledzenie, StatesKeepTheLastTenPositionsAndAStateWithoutOneLeavesThem)
{
    ASSERT_TRUE(okno->UstawPojazdy({1}));
    // Eleven states with rising times, from 19 to 9 minutes ago, and latitudes 5201 to 5211. Ten
    // slots hold 5211 down to 5202, so 5201 falls out.
    for (int i = 1; i <= 11; ++i)
        okno->NowyStanPojazdu(1, stan(1, kTeraz - (20 - i) * kMinuta, std::int16_t(5200 + i)));
    // The pointer is kept through the deliveries below, which update the record in place; a new
    // choice would make it unusable.
    const TRekPodgladuPojazdu *p = okno->Pojazd(1);
    EXPECT_EQ(p->Historia[0].SzerokoscDDMM(), 5211) << "newest first";
    EXPECT_EQ(p->Historia[9].SzerokoscDDMM(), 5202) << "the first of eleven dropped";
    EXPECT_EQ(p->PozycjaSurowa, (std::array<std::int32_t, 4>{2101, 5678, 5211, 1234}))
            << "longitude first";
    EXPECT_TRUE(okno->DoPrzerysowania);

    okno->NowyStanPojazdu(1, stan(1, kTeraz, 0, true));
    EXPECT_TRUE(p->BezPozycji);
    EXPECT_EQ(p->Historia[0].SzerokoscDDMM(), 5211) << "history unchanged";
    EXPECT_EQ(p->PozycjaSurowa[2], 5211);
    EXPECT_EQ(p->Stan.CzasOdbioru(), kTeraz) << "but the state is the new one";
    EXPECT_EQ(p->CzasStanu, kTeraz);
    EXPECT_EQ(p->CzasStanu2, kTeraz);

    // the data-item block: referred to only when it is one; the drivers only from it
    TStanPojazdu z = stan(1, kTeraz);
    z.BlokP7 = blokKierowcow(7, 8);
    okno->NowyStanPojazdu(1, z);
    EXPECT_TRUE(p->Stan.BlokDanych.has_value());
    EXPECT_EQ(p->Kierowca1, 7);
    z.BlokP7 = blokKierowcow(9, 10);
    // Only the first byte changes, so drivers 9 and 10 could still be decoded. Driver 7 staying in
    // the record shows that a refused block is not read for drivers.
    z.BlokP7[0] = 6;
    okno->NowyStanPojazdu(1, z);
    EXPECT_FALSE(p->Stan.BlokDanych.has_value());
    EXPECT_EQ(p->Kierowca1, 7);
    EXPECT_EQ(p->Blok204[0], 6) << "the copy is kept anyway";

    // An untracked vehicle is ignored outright and not remembered for the next tick, unlike a
    // state dropped because the set was unavailable.
    okno->NowyStanPojazdu(5, stan(5, kTeraz)); // a vehicle not tracked
    EXPECT_EQ(okno->Pojazdy().liczba(), 1);
    EXPECT_TRUE(okno->Pominiete().empty());
}

TEST_F(Sledzenie, AFirstAlarmItemSoundsThreeTimesAndOldItemsExpire)
{
    ASSERT_TRUE(okno->UstawPojazdy({1}));
    const TRekPodgladuPojazdu *p = okno->Pojazd(1);
    // The steps run in order on one record, and each depends on the alarms the step before left
    // there. The third is silent because the second left an alarm; the fourth expires everything,
    // so the fifth sounds again.
    struct Krok
    {
        std::vector<TRekKomunikatTerminala> komunikaty;
        int dzwiekow;
        std::size_t pozycji;
        const char *why;
    } kroki[] = {
            {{komunikat(1, kTeraz - 5 * kMinuta, "jade")}, 0, 1, "an item without alarm"},
            {{komunikat(1, kTeraz - 5 * kMinuta, "jade"), komunikat(1, kTeraz, "AWARIA silnika")},
             3,
             2,
             "the first alarm item"},
            {{komunikat(1, kTeraz - kMinuta, "AWARIA opony"), komunikat(1, kTeraz, "AWARIA silnika")},
             0,
             2,
             "an alarm already there"},
            {{komunikat(1, kTeraz - 61 * kMinuta, "AWARIA stara")}, 0, 0, "older than 60 minutes"},
            {{komunikat(1, kTeraz - 59 * kMinuta, "AWARIA nowa")}, 3, 1, "no alarm before: again"},
    };
    for (const Krok &k : kroki) {
        dzwieki.clear();
        TStanPojazdu s = stan(1, kTeraz);
        // The delivered list replaces the record's items rather than adding to them: the fourth
        // step ends with none although the third left two.
        s.Komunikaty = k.komunikaty;
        okno->NowyStanPojazdu(1, s);
        EXPECT_EQ(dzwieki.size(), k.dzwiekow) << k.why;
        for (const QString &d : dzwieki)
            EXPECT_EQ(d, "alarm.wav");
        EXPECT_EQ(p->Komunikaty.size(), k.pozycji) << k.why;
        EXPECT_TRUE(p->KomunikatyZmienione);
    }
    EXPECT_EQ(p->Komunikaty[0].Nazwa, "Wiadomość kierowcy") << "the display form of the group";
}

TEST_F(Sledzenie, StatesDroppedDuringTheChoiceOrUnderTheLockAreTakenAtTheNextTick)
{
    // Vehicle 2 is left out of the relay, so the initial fill cannot supply its state.
    przekaznik[1] = stan(1, kTeraz - 2 * kMinuta);
    // a delivery while the choice pumps its waiting window
    wTrakcieWyboru.push_back([this] { okno->NowyStanPojazdu(2, stan(2, kTeraz - kMinuta)); });
    ASSERT_TRUE(okno->UstawPojazdy({1, 2}));
    wTrakcieWyboru.clear();
    EXPECT_EQ(okno->Pojazd(2)->Historia[0].CzasOdbioru(), 0) << "dropped";
    ASSERT_EQ(okno->Pominiete().count(2), 1u);
    // The retry reads the relay again instead of replaying the dropped delivery, so the entry has
    // to be there before the tick.
    przekaznik[2] = stan(2, kTeraz - kMinuta);
    okno->PonowPominiete();
    EXPECT_EQ(okno->Pojazd(2)->Historia[0].CzasOdbioru(), kTeraz - kMinuta) << "taken from the relay";
    EXPECT_TRUE(okno->Pominiete().empty());

    // the lock held further up the stack: remembered, not waited for
    okno->Blokada().reset();
    przekaznik[1] = stan(1, kTeraz);
    okno->NowyStanPojazdu(1, przekaznik[1]);
    // Still the time from the initial fill, as the held lock kept the new state out.
    EXPECT_EQ(okno->Pojazd(1)->CzasStanu, kTeraz - 2 * kMinuta);
    okno->PonowPominiete();
    EXPECT_EQ(okno->Pominiete().count(1), 1u) << "still held: kept for the next tick";
    okno->Blokada().set();
    okno->PonowPominiete();
    EXPECT_EQ(okno->Pojazd(1)->CzasStanu, kTeraz);
    // The fill left the history empty, so the one state taken occupies slot 0 and slot 1 must
    // still be blank. A state stored twice would show up here.
    EXPECT_EQ(okno->Pojazd(1)->Historia[1].CzasOdbioru(), 0) << "stored once";
    okno->PonowPominiete();
    EXPECT_EQ(okno->Pojazd(1)->Historia[1].CzasOdbioru(), 0) << "nothing left to take";

    // a closing window takes nothing
    okno->Zamykanie = true;
    // The lock is free at this point, so only the closing flag can turn the state away, and its
    // vehicle is not noted for a retry.
    okno->NowyStanPojazdu(1, stan(1, kTeraz + kMinuta));
    EXPECT_TRUE(okno->Pominiete().empty());
}
