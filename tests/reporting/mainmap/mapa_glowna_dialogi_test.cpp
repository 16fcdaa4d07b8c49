// The map window's small dialogs: the colours of the parallel vehicles, the input names of a
// highlight rule, the short summary of a selection and its placement, the preview's re-centring
// and extent, the print sizes.
#include "core/Cp1250.h"
#include "core/TColor.h"
#include "reporting/mainmap/MXGlowneMapaDialogi.h"

#include <gtest/gtest.h>

namespace {

using namespace MXGlowneMapaDialogi;
using velmo::kolorRGB;

// These are four colours of the palette of 13 that new vehicles cycle through: yellow is at
// position 0, green at 1, this blue at 11 and red at 12.
constexpr TColor kCzerwony = kolorRGB(255, 0, 0);
constexpr TColor kZolty = kolorRGB(255, 255, 0);
constexpr TColor kZielony = kolorRGB(0, 128, 0);
constexpr TColor kBlekit = kolorRGB(166, 202, 240);
// TDateTime counts days, so a minute is 1/1440.
constexpr double kMin = 1.0 / 1440;
// Midnight of 2026-03-02; adding 0.5 gives the noon from which the events are counted.
constexpr TDateTime kDzien = 46083;

// The name "P12" differs on purpose from the "Pojazd 12" that the callback in lista() would give,
// so a test can tell a kept name from a looked-up one.
TRekPojazdWielu wpis(std::int32_t id, TColor kolor)
{
    TRekPojazdWielu r;
    r.IdPojazdu = id;
    r.Nazwa = QStringLiteral("P%1").arg(id);
    r.Kolor = kolor;
    return r;
}

// The returned object works on v itself, which must outlive it; the tests read the changes
// straight from their vector.
TListaWielePojazdow lista(std::vector<TRekPojazdWielu> &v)
{
    TListaWielePojazdow l(v);
    l.nazwaPojazdu = [](std::int32_t id) {
        return QStringLiteral("Pojazd %1").arg(id);
    };
    return l;
}

TEST(MapaWielePojazdow, KeptEntriesStayAndNewOnesStartAtYellowWhateverIsInUse)
{
    // three present, the picker keeps 12 and 13 and adds 20 and 21
    std::vector<TRekPojazdWielu> v{wpis(11, kZolty), wpis(12, kZielony), wpis(13, kBlekit)};
    auto l = lista(v);
    // Vehicle 11 is not in the choice and goes. 12 and 13 stay in their old list order with their
    // colours, whatever their place in the choice, and 20 and 21 are appended after them.
    l.PrzyjmijWybor({20, 12, 21, 13});
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].IdPojazdu, 12);
    EXPECT_EQ(v[0].Kolor, kZielony);
    EXPECT_EQ(v[1].IdPojazdu, 13);
    EXPECT_EQ(v[1].Kolor, kBlekit);
    // new entries in the picker's order, yellow and green although both are taken already
    EXPECT_EQ(v[2].IdPojazdu, 20);
    EXPECT_EQ(v[2].Kolor, kZolty);
    EXPECT_EQ(v[2].Nazwa, QStringLiteral("Pojazd 20"));
    EXPECT_EQ(v[3].IdPojazdu, 21);
    EXPECT_EQ(v[3].Kolor, kZielony);
    // Four entries and the heading row.
    EXPECT_EQ(l.LiczbaWierszySiatki(), 5);
}

TEST(MapaWielePojazdow, AnIdNamedTwiceGetsOneEntry)
{
    std::vector<TRekPojazdWielu> v;
    auto l = lista(v);
    // The repeated 5 must not use up a colour either: 5 takes yellow and 6 the next one, green,
    // not the third.
    l.PrzyjmijWybor({5, 5, 6});
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].IdPojazdu, 6);
    EXPECT_EQ(v[1].Kolor, kZielony);
}

TEST(MapaWielePojazdow, AddedRecordTakesTheColourAfterTheListLength)
{
    struct Przypadek
    {
        int obecne;
        TColor kolor;
    };
    // The colour is picked by the number of entries already present, modulo 13: 11 gives position
    // 11, 12 gives the last one, and 13 wraps round to yellow.
    for (const Przypadek &p : {Przypadek{0, kZolty}, Przypadek{1, kZielony}, Przypadek{11, kBlekit},
                               Przypadek{12, kCzerwony}, Przypadek{13, kZolty}}) {
        std::vector<TRekPojazdWielu> v;
        for (int i = 0; i < p.obecne; ++i)
            v.push_back(wpis(i + 1, 0));
        auto l = lista(v);
        // The record arrives with colour 0 and so do the entries present, so the expected colour
        // can come only from the list's length.
        l.DodajRekord(wpis(99, 0));
        ASSERT_EQ(int(v.size()), p.obecne + 1);
        EXPECT_EQ(v.back().Kolor, p.kolor) << p.obecne << " present";
    }
}

TEST(MapaWielePojazdow, ClearEmptyAndFirstId)
{
    std::vector<TRekPojazdWielu> v{wpis(7, 0), wpis(8, 0)};
    auto l = lista(v);
    v[1].IndeksSzukania = 40;
    l.ZerujIndeksy();
    EXPECT_EQ(v[1].IndeksSzukania, 0);
    EXPECT_EQ(l.PierwszyId(), 7);
    l.Czysc();
    EXPECT_FALSE(l.PierwszyId().has_value());
    // An empty list still counts two grid rows, the heading and one blank row. A plain size plus
    // one would give 1.
    EXPECT_EQ(l.LiczbaWierszySiatki(), 2);
    // a confirmed empty choice removes everything too
    v.push_back(wpis(3, 0));
    // An empty choice is a real answer and clears the list. Cancelling is a different case,
    // settled in the window, which then leaves its list alone.
    l.PrzyjmijWybor({});
    EXPECT_TRUE(v.empty());
}

TEST(WyroznienieWejsc, SharedNamesOnceInOrdinalOrder)
{
    const auto n = [](const char *t) {
        return velmo::toCp1250(QString::fromUtf8(t));
    };
    // Twelve input names for each of two vehicles; the entries not filled in stay empty and must
    // not show up in the result.
    std::array<QByteArray, 12> a{}, b{};
    a[1] = n("drzwi");
    a[2] = n("Chłodnia");
    a[3] = n("Łyżka");
    a[4] = n("Drzwi");
    b[1] = n("Drzwi");
    b[2] = n("alarm");
    b[5] = n("Chłodnia");
    b[6] = n("Zapłon");
    // "Drzwi" and "Chłodnia" occur in both arrays and come out once, while "drzwi" and "Drzwi"
    // differ in case and both stay. The order follows the code page bytes: a Polish locale sort
    // would put "Łyżka" before "Zapłon".
    const QStringList out = PosortowaneNazwyWejsc({a, b});
    // upper case before lower case; "Ł" (0xA3 in the code page) after every ASCII letter
    EXPECT_EQ(out, (QStringList{QStringLiteral("Chłodnia"), QStringLiteral("Drzwi"),
                                QStringLiteral("Zapłon"), QStringLiteral("alarm"),
                                QStringLiteral("drzwi"), QStringLiteral("Łyżka")}));
}

TEST(WyroznienieWejsc, AddingNamesJoinsThemWithPlus)
{
    // The first name goes into an empty text without a leading plus.
    QString t = DopiszWejscie(QString(), QStringLiteral("A"));
    t = DopiszWejscie(t, QStringLiteral("B"));
    EXPECT_EQ(t, QStringLiteral("A + B"));
}

// --- the short summary ---------------------------------------------------------------------------

TRekZdarzenieStare zd(double minuta, std::int32_t metry, double paliwo, bool tankowanie = false,
                      double can = 0)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kDzien + 0.5 + minuta * kMin);
    // Distance and the CAN fuel figure are running counters, so the summary works with differences
    // between events; the fuel level is the tank's content at that moment.
    r.zapisz(TRekZdarzenieStare::kOffsetDS2, metry);
    r.zapisz(TRekZdarzenieStare::kOffsetPaliwoBDZ, paliwo);
    r.setU8(TRekZdarzenieStare::kOffsetSP1, tankowanie ? 1 : 0);
    r.zapisz(TRekZdarzenieStare::kOffsetLPL, can);
    return r;
}

QString wartosc(const TWierszePodsumowania &w, int i)
{
    return w[std::size_t(i)].second;
}

TEST(KrotkiePodsumowanie, RefuelsAndLossesAddFromMarkedEventsOnly)
{
    // a rise without the mark (sensor noise) counts nowhere; a marked rise is a refuel, a
    // marked fall a loss, each against the event just before it
    const std::vector<TRekZdarzenieStare> z{
            zd(0, 100000, 80, false, 1000),  zd(30, 130000, 70, false, 1009),
            zd(40, 140000, 75, false, 1010), zd(50, 150000, 120, true, 1011),
            zd(60, 160000, 100, true, 1013), zd(120, 220000, 90, false, 1020)};
    // The marked rise from 75 to 120 is the refuel of 45, and the marked fall from 120 to 100 the
    // loss of 20. The counters give 220000 - 100000 m = 120 km in two hours, hence 60 km/h, and 15
    // L over 120 km is 12.5 L/100km. The CAN counter grows by 20 L, which over the same distance
    // gives 16.7.
    const auto w = KrotkiePodsumowanie(z, kDzien + 0.5, kDzien + 0.5 + 120 * kMin);
    ASSERT_TRUE(w);
    const QStringList napisy{"Początek",
                             "Koniec",
                             "Czas trwania",
                             "Dystans",
                             "Prędkość średnia",
                             "Zużycie paliwa",
                             "Tankowania",
                             "Ubytki",
                             "Średnie zużycie",
                             "Zużycie paliwa (can)",
                             "Średnie zużycie (can)"};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ((*w)[std::size_t(i)].first, napisy[i]);
    EXPECT_EQ(wartosc(*w, 0), QStringLiteral("2026-03-02 12:00:00"));
    EXPECT_EQ(wartosc(*w, 1), QStringLiteral("2026-03-02 14:00:00"));
    EXPECT_EQ(wartosc(*w, 3), QStringLiteral("120km"));
    EXPECT_EQ(wartosc(*w, 4), QStringLiteral("60km/h"));
    // 80 - 90 + 45 - 20
    EXPECT_EQ(wartosc(*w, 5), QStringLiteral("15.0L"));
    EXPECT_EQ(wartosc(*w, 6), QStringLiteral("45.0L"));
    EXPECT_EQ(wartosc(*w, 7), QStringLiteral("20.0L"));
    EXPECT_EQ(wartosc(*w, 8), QStringLiteral("12.5L/100km"));
    EXPECT_EQ(wartosc(*w, 9), QStringLiteral("20.0L"));
    EXPECT_EQ(wartosc(*w, 10), QStringLiteral("16.7L/100km"));
}

TEST(KrotkiePodsumowanie, EdgeCases)
{
    // without refuel marks: no refuels, no losses, the plain difference of the levels
    {
        // The unmarked rise from 60 to 62 is ignored, so the use is 60 - 55 = 5 L; 45 km in 45
        // minutes makes 60 km/h.
        const std::vector<TRekZdarzenieStare> z{zd(0, 5000, 60), zd(20, 25000, 62),
                                                zd(45, 50000, 55)};
        const auto w = KrotkiePodsumowanie(z, kDzien + 0.5, kDzien + 0.5 + 45 * kMin);
        ASSERT_TRUE(w);
        EXPECT_EQ(wartosc(*w, 5), QStringLiteral("5.0L"));
        EXPECT_EQ(wartosc(*w, 6), QStringLiteral("0.0L"));
        EXPECT_EQ(wartosc(*w, 7), QStringLiteral("0.0L"));
        EXPECT_EQ(wartosc(*w, 4), QStringLiteral("60km/h"));
    }
    // under a minute: 0km/h; no distance: 0.0L/100km; a rising level shows 0.0 used
    {
        // 45 seconds are no whole minute and the distance is zero, so both divisors would be 0 and
        // each average needs its fixed answer. The level rises by 1 L, which would read as -1 used
        // and is held at 0.
        const std::vector<TRekZdarzenieStare> z{zd(0, 5000, 60), zd(0.75, 5000, 61)};
        const auto w = KrotkiePodsumowanie(z, kDzien + 0.5, kDzien + 0.5 + 0.75 * kMin);
        ASSERT_TRUE(w);
        EXPECT_EQ(wartosc(*w, 4), QStringLiteral("0km/h"));
        EXPECT_EQ(wartosc(*w, 3), QStringLiteral("0.0km"));
        EXPECT_EQ(wartosc(*w, 5), QStringLiteral("0.0L"));
        EXPECT_EQ(wartosc(*w, 8), QStringLiteral("0.0L/100km"));
        EXPECT_EQ(wartosc(*w, 10), QStringLiteral("0.0L/100km"));
    }
    // a month of metres times 60 leaves the 32-bit range: the speed stays right
    {
        // 60000000 m times 60 is 3.6 billion, above the 32-bit limit of about 2.1 billion. The
        // right result is 60000 km in 720 hours, 83.3, shown as 83.
        const std::vector<TRekZdarzenieStare> z{zd(0, 0, 60), zd(30 * 1440, 60000000, 60)};
        const auto w = KrotkiePodsumowanie(z, kDzien + 0.5, kDzien + 0.5 + 30);
        ASSERT_TRUE(w);
        EXPECT_EQ(wartosc(*w, 4), QStringLiteral("83km/h"));
    }
    // nothing for an empty list or an unreadable box
    EXPECT_FALSE(KrotkiePodsumowanie({}, kDzien, kDzien + 1));
    // The list holds an event in these two calls, so the refusal comes from the zero time at one
    // end, which is how an unreadable box arrives.
    EXPECT_FALSE(KrotkiePodsumowanie({zd(0, 0, 0)}, 0, kDzien + 1));
    EXPECT_FALSE(KrotkiePodsumowanie({zd(0, 0, 0)}, kDzien, 0));
}

TEST(KrotkiePodsumowanie, NearestEventTakesTheEarlierOfEqualDistances)
{
    const std::vector<TRekZdarzenieStare> z{zd(0, 0, 0), zd(10, 0, 0), zd(20, 0, 0)};
    // Minute 5 is as far from event 0 as from event 1, and the lower index wins. At minute 6 event
    // 1 is nearer, by 4 minutes against 6.
    EXPECT_EQ(NajblizszeZdarzenie(z, kDzien + 0.5 + 5 * kMin), 0);
    EXPECT_EQ(NajblizszeZdarzenie(z, kDzien + 0.5 + 6 * kMin), 1);
    // A time after the last event still gives the last one; -1 is kept for a list with no events.
    EXPECT_EQ(NajblizszeZdarzenie(z, kDzien + 2), 2);
    EXPECT_EQ(NajblizszeZdarzenie({}, kDzien), -1);
}

TEST(KrotkiePodsumowanie, PlacementUnderTheCursorKeptOnTheScreen)
{
    const QRect ekran(0, 0, 1920, 1080);
    const QSize okno(300, 230);
    struct Przypadek
    {
        QPoint kursor, wynik;
    };
    // The window is centred under the cursor: 800 - 300 / 2 = 650, while 100 - 150 would be -50
    // and is held at 0. The lowest allowed top is 1080 - 50 - 230 = 800, so cursors at 801 and
    // 1070 end up on the same line.
    for (const Przypadek &p :
         {Przypadek{{800, 300}, {650, 300}},
          Przypadek{{100, 300}, {0, 300}},   // not left of the screen
          Przypadek{{800, 800}, {650, 800}}, // ends exactly 50 above the bottom
          Przypadek{{800, 801}, {650, 800}}, // would reach further: moved up
          Przypadek{{800, 1070}, {650, 800}}}) {
        EXPECT_EQ(PolozeniePodsumowania(p.kursor, okno, ekran), p.wynik) << p.kursor.y();
    }
}

TEST(KrotkiePodsumowanie, RowGradientsByGroup)
{
    EXPECT_EQ(GradientWierszaPodsumowania(2).first, kolorRGB(235, 255, 252));
    EXPECT_EQ(GradientWierszaPodsumowania(3).second, kolorRGB(207, 213, 235));
    EXPECT_EQ(GradientWierszaPodsumowania(4).first, kolorRGB(250, 245, 252));
    EXPECT_EQ(GradientWierszaPodsumowania(5).second, kolorRGB(197, 213, 255));
    EXPECT_EQ(GradientWierszaPodsumowania(10).first, kolorRGB(240, 245, 255));
}

// --- the preview -----------------------------------------------------------------------------

TEST(PodgladMapy, MarginsOfTheRedrawOnly)
{
    const QSize b(800, 600);
    struct Przypadek
    {
        QPoint p;
        bool wMarginesach;
    };
    // The limits belong to the allowed area and differ by side: 30 pixels left and right (30 to
    // 770 of 800), 10 at the top and 50 at the bottom (10 to 550 of 600). Each limit is tried
    // together with the pixel just outside it.
    for (const Przypadek &p :
         {Przypadek{{400, 300}, true}, Przypadek{{29, 300}, false}, Przypadek{{30, 300}, true},
          Przypadek{{770, 300}, true}, Przypadek{{771, 300}, false}, Przypadek{{400, 9}, false},
          Przypadek{{400, 10}, true}, Przypadek{{400, 550}, true}, Przypadek{{400, 551}, false}}) {
        EXPECT_EQ(WMarginesachPodgladu(p.p, b), p.wMarginesach) << p.p.x() << "," << p.p.y();
    }
    // Marks are drawn well beyond the bitmap, up to 500 pixels on either axis: from -500 across,
    // and down to 600 + 500 = 1100, both inclusive.
    EXPECT_TRUE(ZnacznikWZasiegu({-500, 1100}, b));
    EXPECT_FALSE(ZnacznikWZasiegu({-501, 300}, b));
    EXPECT_FALSE(ZnacznikWZasiegu({400, 1101}, b));
}

TEST(PodgladMapy, ExtentOverTheItems)
{
    EXPECT_FALSE(ZasiegPozycji({}));
    // Each bound is found on its own, so the corners need not be items: the western limit comes
    // from the third item, the southern from the second and the eastern from the first.
    const auto z = ZasiegPozycji({{0, {}, 21.0, 52.2}, {0, {}, 19.9, 50.1}, {0, {}, 18.6, 54.4}});
    ASSERT_TRUE(z);
    EXPECT_DOUBLE_EQ(z->dl1, 18.6);
    EXPECT_DOUBLE_EQ(z->dl2, 21.0);
    EXPECT_DOUBLE_EQ(z->szer1, 50.1);
    EXPECT_DOUBLE_EQ(z->szer2, 54.4);
}

TEST(Wydruk, MapSizesOfTheQualities)
{
    EXPECT_EQ(RozmiarMapyWydruku(1), QSize(640, 480));
    EXPECT_EQ(RozmiarMapyWydruku(2), QSize(1280, 960));
    EXPECT_EQ(RozmiarMapyWydruku(3), QSize(2560, 1920));
    // Quality 4 prints the map as it is on the screen and so has no fixed size; the caller must be
    // ready for an empty result. The other three double both sides from step to step.
    EXPECT_FALSE(RozmiarMapyWydruku(4));
    EXPECT_FALSE(RozmiarMapyWydruku(0));
}

} // namespace
