/*
 * Checks how a long route is thinned before its addresses are requested, how the requests are
 * split into batches, and how the list of last reports gets its entries and address texts. Routes
 * are synthetic with one position a second, so an expected position can be named by its index and
 * read back from the returned times. The stop finder and the outside map program are process-wide
 * hooks: a test installs what it needs, and the hook has to be cleared afterwards or later tests
 * would run with it. Address stores used here are opened on an empty folder, which keeps them off.
 */
#include "maps/ObslugaMapyWekt.h"

#include "core/Oglowny.h"
#include "maps/ObslugaMTPlusCOM.h"
#include "platform/ProgramMapyZewnetrznej.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <set>

namespace {

// A whole number is midnight, so adding i / 86400.0 places position i exactly i seconds into the
// day.
constexpr TDateTime kDzien = 45400.0;

// The fractions repeat after 9000 positions. The longest route here has 5000, so its points all
// differ in place as well as in time.
TRekZdarzenieStare pozycja(int i, int kurs = 90)
{
    TRekZdarzenieStare z;
    z.UstawCzas(kDzien + i / 86400.0);
    z.UstawSzerokoscDDMM(5200);
    z.UstawSzerokoscUlamek(std::int16_t(1 + i % 9000));
    z.UstawDlugoscDDMM(2100);
    z.UstawDlugoscUlamek(std::int16_t(i % 9000));
    z.UstawKurs(std::int16_t(kurs));
    z.UstawPredkosc(60);
    return z;
}

std::vector<TRekZdarzenieStare> prosta(int n)
{
    std::vector<TRekZdarzenieStare> p;
    for (int i = 0; i < n; ++i)
        p.push_back(pozycja(i));
    return p;
}

// Turns returned times back into position indices. Rounding is needed because a second is an
// inexact fraction of a day, and truncation could turn 101 into 100. The set drops order and
// repeats, so it answers only whether an index was kept.
std::set<int> indeksy(const std::vector<TDateTime> &czasy)
{
    std::set<int> s;
    for (TDateTime t : czasy)
        s.insert(int(std::lround((t - kDzien) * 86400)));
    return s;
}

class ObslugaMapyWekt : public ::testing::Test
{
protected:
    // Cleared before as well as after each test, so a finder left by a test outside this fixture
    // cannot merge positions here.
    void SetUp() override { velmo::ustawWyznaczaniePostojowMapy({}); }
    void TearDown() override { velmo::ustawWyznaczaniePostojowMapy({}); }
    static void postojeW(std::set<int> s)
    {
        // The set is captured by value because the hook outlives this call. Indices past the end
        // of the analysed list are ignored, but negative ones are not caught, so pass none.
        velmo::ustawWyznaczaniePostojowMapy([s](const std::vector<TRekZdarzenieStare> &p) {
            std::vector<bool> w(p.size());
            for (int i : s)
                if (i < int(p.size()))
                    w[std::size_t(i)] = true;
            return w;
        });
    }
    QTemporaryDir pusty; // a store folder without a package: the store is off
};

TEST_F(ObslugaMapyWekt, ThinningKeepsShortRoutesWholeAndLongOnesByTurnsStopsAndEveryKth)
{
    std::vector<TDateTime> czasy;
    // 800 positions with three stops of five points each: every point, each stop once
    postojeW({100, 101, 102, 103, 104, 300, 301, 302, 303, 304, 600, 601, 602, 603, 604});
    // Each stop of five keeps its first point and loses four, so 800 - 12 = 788 remain. Nothing
    // else may be dropped at this length.
    EXPECT_EQ(TOObslugaMapyWekt::Przerzedz(prosta(800), czasy).size(), 800u - 3 * 4);
    EXPECT_TRUE(indeksy(czasy).contains(100));
    EXPECT_FALSE(indeksy(czasy).contains(101));
    velmo::ustawWyznaczaniePostojowMapy({});

    // 5000 straight positions: k = 5, so every sixth, plus the turns and the last
    std::vector<TRekZdarzenieStare> p = prosta(5000);
    // From 0 to 4998 in steps of six there are 4998 / 6 + 1 = 834 points. Index 4999 is off that
    // grid and is kept as the last one, which makes 835.
    const auto straight = TOObslugaMapyWekt::Przerzedz(p, czasy);
    EXPECT_EQ(straight.size(), 835u); // 0, 6, 12 ... 4998, and 4999
    EXPECT_TRUE(indeksy(czasy).contains(4999));
    EXPECT_TRUE(indeksy(czasy).contains(6));
    EXPECT_FALSE(indeksy(czasy).contains(5));

    // a turn of 25° is kept at once, 24° is not; 350° to 10° counts as 340
    for (int i = 1001; i < 5000; ++i)
        p[std::size_t(i)].UstawKurs(115); // from 90 at 1001
    // 2004 is a multiple of six, so it would be kept if counting ran on from 0. It is absent
    // because the turn at 1001 restarts the count, which then lands on 2003 and 2009.
    for (int i = 2004; i < 5000; ++i)
        p[std::size_t(i)].UstawKurs(139); // 24 from 115: not a turn
    for (int i = 3001; i < 5000; ++i)
        p[std::size_t(i)].UstawKurs(350);
    // The heading difference is not wrapped round north: 350 to 10 gives 340 and counts as a turn,
    // where the short way round would be 20 and fall under the limit.
    for (int i = 3002; i < 5000; ++i)
        p[std::size_t(i)].UstawKurs(10);
    TOObslugaMapyWekt::Przerzedz(p, czasy);
    const std::set<int> s = indeksy(czasy);
    EXPECT_TRUE(s.contains(1001));
    EXPECT_FALSE(s.contains(2004));
    EXPECT_TRUE(s.contains(3001));
    EXPECT_TRUE(s.contains(3002));
}

TEST_F(ObslugaMapyWekt, PositionsWithoutCoordinatesAreNeverSentNorCounted)
{
    std::vector<TRekZdarzenieStare> p = prosta(1200);
    // Even entries are replaced by fresh records carrying only the time, so the 600 odd ones are
    // left with coordinates.
    for (int i = 0; i < 1200; i += 2) {
        TRekZdarzenieStare z;
        z.UstawCzas(p[std::size_t(i)].Czas());
        p[std::size_t(i)] = z;
    }
    std::vector<TDateTime> czasy;
    // Every second of the 600 usable positions gives 1, 5, 9 ... 1197, which is 300, and the last,
    // 1199, makes 301.
    const auto zadania = TOObslugaMapyWekt::Przerzedz(p, czasy);
    for (const auto &z : zadania)
        EXPECT_NE(z.Szerokosc, 0.0);
    // k = 1 over the 1200 entries: every second position with coordinates, and the last
    EXPECT_EQ(zadania.size(), 301u);
    for (int i : indeksy(czasy))
        EXPECT_EQ(i % 2, 1);
}

TEST_F(ObslugaMapyWekt, BatchesOf101AndRepeatsCollapsed)
{
    TOCacheGeo wylaczony(pusty.path());
    ASSERT_FALSE(wylaczony.Wlaczony());
    struct Przypadek
    {
        int n;
        std::vector<int> paczki;
    };
    // The sizes sit around the batch limit: two full batches, one position over, less than one
    // batch, and an empty route, which must produce no batch at all.
    for (const Przypadek &c : {Przypadek{202, {101, 101}}, Przypadek{203, {101, 101, 1}}, Przypadek{100, {100}},
                               Przypadek{0, {}}}) {
        TOObslugaMapyWekt o;
        o.CacheGeo = &wylaczony;
        std::vector<TRekWynikTrasy> w;
        o.DekodujAdresyTrasy(prosta(c.n), w);
        EXPECT_EQ(o.Paczki(), c.paczki) << c.n;
        // no map server: every address empty, so all collapse into the first
        EXPECT_EQ(w.size(), c.n ? 1u : 0u);
    }
}

TEST(OstatnieZgloszenia, EntriesFromTheCurrentStatesAndTheirTextForms)
{
    std::vector<TRekZdarzenieStare> stany(3);
    for (int i = 0; i < 3; ++i) {
        stany[std::size_t(i)] = pozycja(i);
        stany[std::size_t(i)].UstawIdZdarzenia(10 + i);
    }
    TOOstatnieZgloszenia o;
    // Stands in for the state source and follows its two modes: an empty list is filled with every
    // known state, while a filled one is updated by id and entries without a match stay as they
    // were.
    o.AktualneStany = [&](std::vector<TRekZdarzenieStare> &lista) {
        if (lista.empty()) {
            lista = stany;
            return;
        }
        for (auto &e : lista)
            for (const auto &s : stany)
                if (s.IdZdarzenia() == e.IdZdarzenia())
                    e = s;
    };
    o.OdswiezPozycje();
    ASSERT_EQ(o.Wpisy().size(), 3u);
    ASSERT_NE(o.Pozycja(11), nullptr);
    EXPECT_DOUBLE_EQ(o.Pozycja(11)->Stan.Czas(), stany[1].Czas());
    EXPECT_EQ(o.Pozycja(99), nullptr);

    // the listed vehicles only; one without a state keeps an entry with its id and nothing else
    o.Wyczysc();
    o.DodajPojazd(12);
    o.DodajPojazd(77);
    o.OdswiezPozycje();
    ASSERT_EQ(o.Wpisy().size(), 2u);
    EXPECT_DOUBLE_EQ(o.Pozycja(12)->Stan.Czas(), stany[2].Czas());
    EXPECT_EQ(o.Pozycja(77)->Stan.Czas(), 0.0);
    EXPECT_EQ(o.Pozycja(77)->Stan.SzerokoscDDMM(), 0);

    TRekAdresPozycji pl;
    pl.Kraj = QStringLiteral("Polska");
    pl.Wojewodztwo = QStringLiteral("mazowieckie");
    pl.PelnyAdres = QStringLiteral("Warszawa, Złota");
    EXPECT_EQ(TOOstatnieZgloszenia::TekstAdresu(pl), QStringLiteral("Warszawa, Złota (mazowieckie)"));
    TRekAdresPozycji de = pl;
    de.Kraj = QStringLiteral("Niemcy");
    de.PelnyAdres = QStringLiteral("Berlin, Unter den Linden");
    EXPECT_EQ(TOOstatnieZgloszenia::TekstAdresu(de), QStringLiteral("Niemcy: Berlin, Unter den Linden"));
    // The prefix "Niemcy: " and 300 letters make 308 characters, so the limit of 200 applies to
    // the finished text.
    de.PelnyAdres = QString(300, u'x');
    EXPECT_EQ(TOOstatnieZgloszenia::TekstAdresu(de).size(), 200);
}

TEST(OstatnieZgloszenia, AddressesFromTheOutsideProgramWhenItIsTheSource)
{
    auto program = std::make_shared<velmo::ProgramMapyZewnetrznejNagrywajacy>();
    program->Adres = [](const velmo::ProgramMapyZewnetrznejNagrywajacy::Obiekt &o) {
        return velmo::TWynikAdresuMapy{0, QStringLiteral("Poznań, Półwiejska %1").arg(std::lround(o.Dlugosc * 1e4)),
                                       QStringLiteral("Polska"), QStringLiteral("wielkopolskie"), {}};
    };
    velmo::ustawProgramMapyZewnetrznej(program);
    Toglowny g;
    g.OpcjeZaaw.setAdrMC(false);
    g.OpcjeZaaw.setFastAdr(false);
    TOOstatnieZgloszenia o;
    // Sixty ten-thousandths of a minute are 0.0001 degree, just enough for the scripted street
    // number to go from 210000 to 210001 and make the two addresses differ.
    std::vector<TRekZdarzenieStare> stany{pozycja(0), pozycja(60)};
    stany[0].UstawIdZdarzenia(1);
    stany[1].UstawIdZdarzenia(2);
    o.AktualneStany = [&](std::vector<TRekZdarzenieStare> &l) { l = stany; };
    o.OdswiezPozycje();
    o.UzupelnijAdresy();
    EXPECT_TRUE(o.Pozycja(1)->Adres.startsWith(QStringLiteral("Poznań, Półwiejska ")));
    EXPECT_TRUE(o.Pozycja(1)->Adres.endsWith(QStringLiteral(" (wielkopolskie)")));
    EXPECT_NE(o.Pozycja(1)->Adres, o.Pozycja(2)->Adres);

    // the fast way with the store off gives empty texts
    g.OpcjeZaaw.setFastAdr(true);
    QTemporaryDir pusty;
    TOCacheGeo wylaczony(pusty.path());
    // Both entries still hold texts from the program, so the empty results below also show that
    // old addresses are overwritten.
    o.CacheGeo = &wylaczony;
    o.UzupelnijAdresy();
    EXPECT_EQ(o.Pozycja(1)->Adres, QString());
    EXPECT_EQ(o.Pozycja(2)->Adres, QString());
    velmo::ustawProgramMapyZewnetrznej(nullptr);
}

} // namespace
