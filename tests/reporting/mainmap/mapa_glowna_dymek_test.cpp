// The main map window's position balloon: its shape and placing, the readings of a track point's
// first event, its icons, the stop that begins right after it (within 5 whole minutes and 1000 m)
// and the satellites of an event without a valid fix.
#include "core/RoboczeGeometria.h"
#include "events/CacheBDZ.h"
#include "reporting/mainmap/MXGlowne_Dymek.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QRegion>

namespace {

constexpr double kMinuta = 1.0 / 1440;
constexpr double kStart = 46000.5;

TRekZdarzenieStare rek(double minuty, double metryN, bool fix = true)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kStart + minuty * kMinuta);
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(52.0 + metryN / 111195.0, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(19.0, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawStanJazdy(fix ? 1 : 0);
    return r;
}

// A hovered point at minute 0 and a second track point at the given minute and distance, a stop
// of 17 minutes or not.
struct Trasa
{
    TOMXGlowneMapaDane d;
    Trasa(double minuty, double metry, bool postoj)
    {
        d.Czytnik.Zdarzenia = {rek(0, 0), rek(minuty, metry)};
        for (int i = 0; i < 2; ++i) {
            TRekPunktTrasy p;
            p.PierwszeZdarzenie = p.OstatnieZdarzenie = i;
            p.PierwszyCzas = p.OstatniCzas = d.Czytnik.Zdarzenia[std::size_t(i)].Czas();
            d.ListaPunktowTrasy.push_back(p);
        }
        d.ListaPunktowTrasy[1].Postoj = postoj ? 1 : 0;
        d.ListaPunktowTrasy[1].CzasPostoju = 17 * kMinuta;
    }
};

} // namespace

TEST(MapaGlownaDymek, TheStopRightAfterThePointWithinFiveMinutesAndAKilometre)
{
    const struct
    {
        double minuty, metry;
        bool postoj, pokazany;
    } przypadki[] = {
            {3, 200, true, true},    // the documented case
            {4.9, 999, true, true},  // four whole minutes, just under a kilometre
            {6, 200, true, false},   // too late
            {5.1, 200, true, false}, // five whole minutes is not less than five
            {3, 1500, true, false},  // too far
            {3, 200, false, false},  // no stop
            {-1, 0, true, false},    // begins before the point
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.minuty << " min " << c.metry << " m");
        Trasa t(c.minuty, c.metry, c.postoj);
        const TTrescDymka w = MXGlowne_Dymek::Tresc(t.d, 0);
        if (c.pokazany) {
            EXPECT_EQ(w.Postoj, QStringLiteral("Postój"));
            EXPECT_EQ(w.PostCzas, QStringLiteral("Czas: 17m:00s"));
        } else {
            EXPECT_TRUE(w.Postoj.isEmpty());
            EXPECT_TRUE(w.PostCzas.isEmpty());
        }
    }
}

TEST(MapaGlownaDymek, TheFirstMatchingPointInListOrderGivesTheStop)
{
    Trasa t(2, 100, true);
    t.d.ListaPunktowTrasy[1].CzasPostoju = 4 * kMinuta;
    // a later stop that qualifies too is not the one shown
    t.d.Czytnik.Zdarzenia.push_back(rek(3, 100));
    TRekPunktTrasy p = t.d.ListaPunktowTrasy[1];
    p.PierwszeZdarzenie = 2;
    p.PierwszyCzas = t.d.Czytnik.Zdarzenia[2].Czas();
    p.CzasPostoju = 30 * kMinuta;
    t.d.ListaPunktowTrasy.push_back(p);
    EXPECT_EQ(MXGlowne_Dymek::NajblizszyPostoj(t.d, t.d.Czytnik.Zdarzenia[0]), 1);
    EXPECT_EQ(MXGlowne_Dymek::Tresc(t.d, 0).PostCzas, QStringLiteral("Czas: 4m:00s"));
}

TEST(MapaGlownaDymek, ReadingsOfTheFirstEvent)
{
    Trasa t(30, 0, false);
    TRekZdarzenieStare &r = t.d.Czytnik.Zdarzenia[0];
    r.UstawPredkosc(87);
    r.UstawPaliwoBDZ(143.6);
    r.UstawOBR(1450);
    r.zapisz(TRekZdarzenieStare::kOffsetT1, std::int32_t(-4));
    r.zapisz(TRekZdarzenieStare::kOffsetT2, std::int32_t(21));
    r.setU8(TRekZdarzenieStare::kOffsetLST, 9);
    const TTrescDymka w = MXGlowne_Dymek::Tresc(t.d, 0);
    EXPECT_DOUBLE_EQ(w.Czas, r.Czas());
    EXPECT_EQ(w.Data, QStringLiteral("2025-12-09 12:00:00"));
    EXPECT_EQ(w.Predkosc, QStringLiteral("87km/h"));
    EXPECT_EQ(w.Paliwo, QStringLiteral("144L"));
    EXPECT_EQ(w.RPM, QStringLiteral("1450rpm"));
    EXPECT_EQ(w.Temp, QStringLiteral("-4 / 21 C"));
    EXPECT_TRUE(w.Napiecie.endsWith(u'V'));
    EXPECT_EQ(w.IlSat, QStringLiteral("9"));
    // an event without a valid fix shows no satellite count at all
    r.UstawStanJazdy(0);
    EXPECT_TRUE(MXGlowne_Dymek::Tresc(t.d, 0).IlSat.isEmpty());
}

TEST(MapaGlownaDymek, IconsUpToTheFirstEmptyEntryAndNoneWithoutABlock)
{
    Trasa t(30, 0, false);
    EXPECT_FALSE(MXGlowne_Dymek::Tresc(t.d, 0).BlokIkon);
    TBlokStanow blok{};
    for (int n = 1; n <= 3; ++n) {
        TWpisStanuBDZ w;
        w.Rodzaj = n == 3 ? 0 : 1; // the third entry is empty: the fourth is never read
        w.Wartosc = 100 + n;
        PomoceEV::ZapiszWpisStanu(blok.data(), n, w);
    }
    TWpisStanuBDZ w4;
    w4.Rodzaj = 1;
    w4.Wartosc = 104;
    PomoceEV::ZapiszWpisStanu(blok.data(), 4, w4);
    t.d.Czytnik.Zdarzenia[0].BlokStanow = blok;
    const TTrescDymka z = MXGlowne_Dymek::Tresc(t.d, 0);
    EXPECT_TRUE(z.BlokIkon);
    EXPECT_EQ(z.Ikony, (std::vector<std::int32_t>{101, 102}));
}

TEST(MapaGlownaDymek, VoltageTextCutsToTenths)
{
    const struct
    {
        double v;
        const char *tekst;
    } przypadki[]
            = {{12.46, "12.4V"}, {12.4, "12.4V"}, {0, "0.0V"}, {24.0, "24.0V"}, {9.99, "9.9V"}};
    for (const auto &c : przypadki)
        EXPECT_EQ(MXGlowne_Dymek::TekstNapiecia(c.v), QString::fromLatin1(c.tekst)) << c.v;
}

TEST(MapaGlownaDymek, ShapeAndPlacingPutTheTailTipAtTheCursor)
{
    const QRegion r(MXGlowne_Dymek::Region(), Qt::WindingFill);
    // the client area of 345 x 153 holds it, from the body's left edge to its bottom
    EXPECT_TRUE(QRect(0, 0, 345, 153).contains(r.boundingRect()));
    EXPECT_EQ(r.boundingRect().left(), 0);
    EXPECT_EQ(r.boundingRect().bottom(), 152);
    EXPECT_GE(r.boundingRect().right(), 343);
    EXPECT_TRUE(r.contains(QPoint(150, 100)));  // the body
    EXPECT_TRUE(r.contains(QPoint(335, 8)));    // the tail near its tip
    EXPECT_FALSE(r.contains(QPoint(150, 10)));  // above the body
    EXPECT_FALSE(r.contains(QPoint(320, 100))); // right of the body, below the tail
    // the tail's tip (345, 0) of the window lies at the cursor, even near the screen's edge
    EXPECT_EQ(MXGlowne_Dymek::Polozenie(QPoint(600, 400)) + QPoint(345, 0), QPoint(600, 400));
    EXPECT_EQ(MXGlowne_Dymek::Polozenie(QPoint(20, 5)), QPoint(-325, 5));
}
