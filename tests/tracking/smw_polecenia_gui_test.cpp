// The vector-map window's commands that need no screen: the SMS position rule, the report periods,
// the map menu's state over a point, the intermediate route points, the public map address, and
// the zoom of "Pokaż wszystkie pojazdy".
#include "tracking/MapaSMW.h"
#include "tracking/SledzenieMapaWewPolecenia.h"

#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "maps/MapaWektorowa.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velmo::sledzenie;

namespace {

constexpr TDateTime kTeraz = 46000.0 + (14 * 60 + 37) / 1440.0; // a Thursday, 14:37
constexpr double kSekunda = 1.0 / 86400;

TRekPodgladuPojazdu pojazd(double wiek, int tryb)
{
    TRekPodgladuPojazdu p;
    p.CzasStanu = kTeraz - wiek * kSekunda;
    p.Stan.UstawStan2(std::uint8_t(tryb));
    return p;
}

} // namespace

TEST(PoleceniaSMW, PositionRequestsAndReportPeriods)
{
    const struct
    {
        double wiek;
        int tryb;
        bool zadanie;
    } przypadki[] = {{299, 1, false}, {301, 1, true}, {10, 3, true}, {-400, 1, true}, {0, 2, false}};
    for (const auto &c : przypadki)
        EXPECT_EQ(WymagaZadaniaPozycji(pojazd(c.wiek, c.tryb), kTeraz), c.zadanie) << c.wiek << " " << c.tryb;

    const TOkresRaportu d24 = OkresRaportuPojazdu(RaportPojazdu::Ostatnie24h, kTeraz);
    EXPECT_DOUBLE_EQ(d24.Od, 45999.0 + 14.0 / 24) << "yesterday at 14:00";
    EXPECT_DOUBLE_EQ(d24.Do, kTeraz);
    EXPECT_DOUBLE_EQ(OkresRaportuPojazdu(RaportPojazdu::Dzis, kTeraz).Od, 46000.0);
    const TOkresRaportu tydzien = OkresRaportuPojazdu(RaportPojazdu::OdPoczatkuTygodnia, kTeraz);
    EXPECT_EQ(Robocze::DzienTygodnia(tydzien.Od), 1) << "a Monday";
    EXPECT_NEAR(tydzien.Od - std::floor(tydzien.Od), kTeraz - std::floor(kTeraz), 1e-9);

    EXPECT_EQ(AdresMapyPublicznej(QStringLiteral("https://maps.example/"), 52.25, 21.5),
              QStringLiteral("https://maps.example/maps?q=52.25,21.5"));
    EXPECT_EQ(SkalaPoKroku(14, 3), 15);
    EXPECT_EQ(SkalaPoKroku(3, -4), 2);
    EXPECT_EQ(SkalaPoKroku(8, 2), 10);
}

TEST(PoleceniaSMW, TheMapMenuOverAPointAndTheIntermediatePoints)
{
    velmo::mapy::ZrodloMap z;
    z.serwerKafelkowy = true;
    velmo::mapy::ustawZrodlo(z);
    TMapaSMWLogika mapa(nullptr);
    const auto piksel = [](const TPunktTrasy &p) {
        return QPoint(int(p.Dlugosc * 100), int(p.Szerokosc * 100));
    };
    // no vehicle, no route: the vehicle items off, the plain captions
    TStanMenuMapy s = StanMenuMapy(false, mapa, QPoint(0, 0), piksel, false);
    EXPECT_FALSE(s.pojazd);
    EXPECT_EQ(s.punktPosredni, QStringLiteral("Punkt pośredni trasy"));
    EXPECT_EQ(s.przelicz, QStringLiteral("Przelicz trasę"));
    EXPECT_FALSE(s.wyslijPunkt);
    // a vehicle with a route end; the panel shown without a start: the point only
    mapa.KoniecTrasy = {3.0, 3.0};
    s = StanMenuMapy(true, mapa, QPoint(0, 0), piksel, true);
    EXPECT_TRUE(s.pojazd);
    EXPECT_TRUE(s.trasaOdPojazdu);
    EXPECT_TRUE(s.wyslijPunkt);
    EXPECT_FALSE(s.wyslijTrase);

    // one intermediate point: pointed within 10 px, the other captions; a swap needs two
    PunktPosredni(mapa, -1, {1.0, 1.0});
    s = StanMenuMapy(false, mapa, QPoint(109, 91), piksel, false);
    EXPECT_EQ(s.wskazanyPunkt, 0);
    EXPECT_EQ(s.punktPosredni, QStringLiteral("Usuń punkt pośredni"));
    EXPECT_EQ(s.przelicz, QStringLiteral("Zmień kolejność punktu"));
    EXPECT_EQ(StanMenuMapy(false, mapa, QPoint(110, 100), piksel, false).wskazanyPunkt, -1);
    EXPECT_FALSE(ZamienPunktPosredni(mapa, 0, 1)) << "a single point does nothing";
    PunktPosredni(mapa, -1, {2.0, 2.0});
    ASSERT_TRUE(ZamienPunktPosredni(mapa, 0, 2));
    EXPECT_EQ(mapa.PunktyPosrednieTrasy[0], (TPunktTrasy{2.0, 2.0}));
    EXPECT_FALSE(ZamienPunktPosredni(mapa, 0, 3));
    PunktPosredni(mapa, 1, {});
    ASSERT_EQ(mapa.PunktyPosrednieTrasy.size(), 1u);
    mapa.PoczatekTrasy = {1.5, 1.5};
    mapa.Trasa = {{1, 1}, {2, 2}};
    UsunTrase(mapa);
    EXPECT_EQ(mapa.PoczatekTrasy.Dlugosc, 0);
    EXPECT_EQ(mapa.KoniecTrasy.Dlugosc, 0);
    EXPECT_TRUE(mapa.PunktyPosrednieTrasy.empty());
    EXPECT_TRUE(mapa.Trasa.empty());
    velmo::mapy::ustawZrodlo(std::nullopt);
}

TEST(PoleceniaSMW, TheBoxOfAllVehiclesSkipsThoseWithoutAPosition)
{
    TRekPodgladuPojazdu a, b, bez;
    a.Stan.UstawSzerokoscDDMM(5200);
    a.Stan.UstawDlugoscDDMM(1700);
    b.Stan.UstawSzerokoscDDMM(5230);
    b.Stan.UstawDlugoscDDMM(2100);
    EXPECT_FALSE(ObszarPojazdow({&bez}));
    const auto o = ObszarPojazdow({&a, &bez, &b});
    ASSERT_TRUE(o);
    EXPECT_DOUBLE_EQ(o->sz1, 52.0);
    EXPECT_DOUBLE_EQ(o->sz2, 52.5);
    EXPECT_DOUBLE_EQ(o->dl1, 17.0);
    EXPECT_DOUBLE_EQ(o->dl2, 21.0);
}

TEST(PoleceniaSMW, AllVehiclesFitTheViewWithAMarginBothWaysAndNoFurther)
{
    // a fleet across Poland: 9 degrees of longitude, 5.5 of latitude
    const TObszarPojazdow polska{14.5, 49.0, 23.5, 54.5};
    struct Przypadek
    {
        const char *opis;
        double widokDl, widokSz;
        TObszarPojazdow obszar;
        int krok;
    };
    const Przypadek przypadki[] = {
            // a view of 10 x 4.6 degrees (a map wider than high, at 52 N): the box's height does
            // not fit, one step out shows 20 x 9.2 degrees, which holds the box and its margin;
            // not two (40 degrees, from Britain to Ukraine)
            {"wider box than the view's height", 10, 4.6, polska, -1},
            {"the view four times the box", 44, 26, polska, 1},
            {"the box with its margins fits", 9 * 1.25, 5.5 * 1.25, polska, 0},
            {"the box fits but not its margins", 9 * 1.1, 5.5 * 1.1, polska, -1},
            {"a box of one latitude: its width decides", 10, 1, {14.5, 52, 16.5, 52}, 2},
            {"a single vehicle keeps the level", 10, 5, {17, 52, 17, 52}, 0},
            {"a view without a size keeps the level", 0, 0, polska, 0},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.opis);
        const int krok = KrokDopasowania(c.widokDl, c.widokSz, c.obszar);
        EXPECT_EQ(krok, c.krok);
        if (!(c.widokDl > 0) || c.obszar.dl1 == c.obszar.dl2)
            continue;
        // the view after the step holds the box with its margins, and one step further in would not
        const double f = std::ldexp(1.0, -krok);
        const double dl = (c.obszar.dl2 - c.obszar.dl1) * 1.2,
                     sz = (c.obszar.sz2 - c.obszar.sz1) * 1.2;
        EXPECT_TRUE(c.widokDl * f >= dl - 1e-9 && c.widokSz * f >= sz - 1e-9);
        EXPECT_FALSE(c.widokDl * f / 2 >= dl && c.widokSz * f / 2 >= sz);
    }
}
