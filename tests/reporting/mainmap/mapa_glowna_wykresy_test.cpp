// The main map window's chart slots: the scale exponents and their labels, the fuel points'
// colours by ignition and speed, the reference lines of each chart page and where they lie, the
// scroll bar under the charts and the bottom axis following a grid row or the bar.
#include "core/RoboczeBitmapy.h"
#include "reporting/mainmap/MXGlowneMapa.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TRekZdarzenieStare zdarzenie(bool zaplon)
{
    TRekZdarzenieStare r;
    r.UstawWejscia(zaplon ? 1 : 0);
    return r;
}

} // namespace

TEST(MapaGlownaWykresy, ScaleExponentsAndTheirLabels)
{
    TOMXGlowneMapaDane d;
    EXPECT_EQ(d.EtykietaSlotu(1), QStringLiteral("Obroty silnika x1"));
    QString e;
    for (int i = 0; i < 6; ++i)
        e = d.ZmienWykladnik(1, 1);
    EXPECT_EQ(e, QStringLiteral("Obroty silnika x100000")); // held at 5
    EXPECT_DOUBLE_EQ(d.CzynnikSerii(1), 100000.0);
    for (int i = 0; i < 8; ++i)
        e = d.ZmienWykladnik(6, -1);
    EXPECT_EQ(e, QStringLiteral("Napięcie /100000"));
    EXPECT_DOUBLE_EQ(d.CzynnikSerii(6), 1e-5);
    EXPECT_EQ(MXGlowneMapa::EtykietaSlotu(QStringLiteral("Tacho"), 2), QStringLiteral("Tacho x100"));
    EXPECT_EQ(MXGlowneMapa::EtykietaSlotu(QStringLiteral("Tacho"), -3), QStringLiteral("Tacho /1000"));
}

TEST(MapaGlownaWykresy, FuelPointsShadedByIgnitionAndSpeed)
{
    TOMXGlowneMapaDane d;
    // rows of 10 events: 1 with the ignition (10 %), 2 (20 %) standing, 2 driving; and none
    for (int i = 0; i < 30; ++i)
        d.Czytnik.Zdarzenia.push_back(zdarzenie(i == 0 || i == 10 || i == 11 || i == 20 || i == 21));
    for (int w = 0; w < 3; ++w) {
        TRekWierszMapy r;
        for (int i = 0; i < 10; ++i)
            r.Zdarzenia.push_back(w * 10 + i);
        r.Wartosci.Predkosc = w == 2 ? 40 : 1;
        d.ListaWierszy.push_back(r);
    }
    d.ListaWierszy.push_back(TRekWierszMapy{});
    const TColor k = d.KoloryTelemetrii.Kolory[2];
    EXPECT_EQ(d.KolorPunktuPaliwa(0), Robocze::SkalujKolor(k, 50));
    EXPECT_EQ(d.KolorPunktuPaliwa(1), Robocze::SkalujKolor(k, 70));
    EXPECT_EQ(d.KolorPunktuPaliwa(2), k);
    EXPECT_EQ(d.KolorPunktuPaliwa(3), Robocze::SkalujKolor(k, 50)); // no events: none with ignition
}

TEST(MapaGlownaWykresy, ReferenceLinesOfEachPage)
{
    TOMXGlowneMapaDane d;
    d.OdniesienieObrotow = {1500, 1550, 0};
    d.OdniesienieNapiecia = 24.5;
    d.OdniesieniePredkosci = 90;
    d.OdniesienieTemperatury = {-5, 8};
    EXPECT_TRUE(d.LinieOdniesienia(0).empty() && d.LinieOdniesienia(1).empty()
                && d.LinieOdniesienia(2).empty());
    // engine speed's "C" without its values set gives way to the voltage's line
    d.PrzyciskiC[0] = true;
    EXPECT_TRUE(d.LinieOdniesienia(1).empty());
    d.PrzyciskiC[5] = true;
    ASSERT_EQ(d.LinieOdniesienia(1).size(), 1u);
    d.OdniesienieObrotowUstawione = true;
    ASSERT_EQ(d.LinieOdniesienia(1).size(), 3u);
    EXPECT_EQ(d.LinieOdniesienia(1)[2].second, velmo::kolorRGB(255, 0, 0));
    d.PrzyciskiC[0] = false;
    ASSERT_EQ(d.LinieOdniesienia(1).size(), 1u);
    EXPECT_DOUBLE_EQ(d.LinieOdniesienia(1)[0].first, 24.5);
    d.PrzyciskiC[1] = d.PrzyciskiC[3] = true;
    EXPECT_DOUBLE_EQ(d.LinieOdniesienia(2)[0].first, 90);
    ASSERT_EQ(d.LinieOdniesienia(0).size(), 2u);
    EXPECT_DOUBLE_EQ(d.LinieOdniesienia(0)[0].first, -5);

    // where a line lies over a plot from 20 to 220 whose axis runs from 0 to 100
    EXPECT_EQ(MXGlowneMapa::YLiniiOdniesienia(50, 0, 100, 20, 220), 120);
    EXPECT_EQ(MXGlowneMapa::YLiniiOdniesienia(0, 0, 100, 20, 220), 220);
    EXPECT_EQ(MXGlowneMapa::YLiniiOdniesienia(50, 7, 7, 20, 220), -100);
    EXPECT_DOUBLE_EQ(MXGlowneMapa::WartoscWPikselu(120, 0, 100, 20, 220), 50);
    EXPECT_DOUBLE_EQ(MXGlowneMapa::WartoscWPikselu(120, 0, 100, 20, 20), 0);
}

TEST(MapaGlownaWykresy, ScrollBarAndBottomAxisFollowRowsAndBar)
{
    struct P
    {
        int wiersze;
        double min, max;
        int maks, pozycja, strona;
    };
    for (const P &p : {P{0, 0, 1, 0, 0, 1}, P{100, 20.4, 50.6, 99, 20, 30}, P{100, -5, 10, 99, 0, 15},
                       P{10, 30, 40, 9, 9, 10}}) {
        const MXGlowneMapa::TPasekWykresow b = MXGlowneMapa::SynchronizujPasek(p.wiersze, p.min, p.max);
        EXPECT_EQ(b.maks, p.maks);
        EXPECT_EQ(b.pozycja, p.pozycja);
        EXPECT_EQ(b.strona, p.strona);
    }
    // a row strictly inside the range leaves it; one outside centres the same width on it
    EXPECT_EQ(MXGlowneMapa::ZakresDoWiersza(30, 20, 50), std::make_pair(20.0, 50.0));
    EXPECT_EQ(MXGlowneMapa::ZakresDoWiersza(50, 20, 50), std::make_pair(35.0, 65.0));
    EXPECT_EQ(MXGlowneMapa::ZakresDoWiersza(3, 20, 50), std::make_pair(-12.0, 18.0));
    // the bar: the same width from its position; past the maximum the axis widens first
    EXPECT_EQ(MXGlowneMapa::ZakresPaska(10, 0, 30), std::make_pair(10.0, 40.0));
    EXPECT_EQ(MXGlowneMapa::ZakresPaska(40, 0, 30), std::make_pair(40.0, 81.0));
}
