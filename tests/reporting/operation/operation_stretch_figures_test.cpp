// The stretch figures of the detail rows from per-event figures gathered once: the same figures
// as a walk over the events of each stretch; rows of an earlier build destroyed as a later build
// takes their places.
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/Zdarzenie.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using R = TRekZdarzenie;
using W = TRekWierszSzczegolow;
namespace K = RodzajWiersza;

constexpr double kSfMs = 1.0 / 86400000.0;

// The figures of a stretch row as a walk over its events gives them, the minutes of every event
// worked out again for every stretch.
struct SfFigury
{
    std::int32_t d1 = -1, d2 = -1, d3 = -1, vMin = -1, vMax = -1, vSr = -1, oMax = -1, zz = -1,
                 gps = -1;
    double paliwo = -1.0;
    friend bool operator==(const SfFigury &, const SfFigury &) = default;
};

SfFigury sfPrzejscie(const std::vector<R> &z, const W &w, int zrodlo)
{
    SfFigury f;
    const int n = static_cast<int>(z.size());
    const int s = w.IndeksPoczatku, e = w.IndeksKonca;
    if (!w.jestOdcinkiem() || s < 0 || e < 0 || s >= n || e >= n || e < s)
        return f;
    const R &rs = z[size_t(s)], &re = z[size_t(e)];
    f.d1 = re.Licznik1() - rs.Licznik1();
    f.d2 = re.Licznik2() - rs.Licznik2();
    f.d3 = re.Licznik3() - rs.Licznik3();
    const std::int64_t minuty
            = Robocze::RoznicaMinut((w.CzasKonca != 0 ? w.CzasKonca : re.Czas()) - w.Czas);
    const std::int64_t dystans = zrodlo == 1 ? f.d1 : zrodlo == 3 ? f.d3 : f.d2;
    f.vSr = minuty < 1 ? 0 : std::int32_t(dystans * 60 / minuty / 1000);
    double zmiana = 0;
    if (s < e) {
        f.vMin = z[size_t(s) + 1].VMin();
        f.vMax = z[size_t(s) + 1].VMax();
        f.oMax = z[size_t(s) + 1].ObrotyMax();
        std::int64_t suma = 0, wazona = 0, wagi = 0;
        for (int k = s + 1; k <= e; ++k) {
            const R &r = z[size_t(k)];
            f.vMin = std::min(f.vMin, r.VMin());
            f.vMax = std::max(f.vMax, r.VMax());
            f.oMax = std::max(f.oMax, r.ObrotyMax());
            suma += r.SumaZZ();
            const std::int64_t waga = Robocze::RoznicaMinut(r.Czas() - z[size_t(k) - 1].Czas());
            wazona += waga * r.GPS();
            wagi += waga;
            if (r.Flaga1(R::F1_Tankowanie))
                zmiana += r.ZmianaPaliwa();
            if (r.Flaga1(R::F1_Ubytek))
                zmiana -= r.ZmianaPaliwa();
        }
        f.zz = std::int32_t(suma);
        f.gps = wagi > 0 ? std::int32_t(wazona / wagi) : 100;
    }
    f.paliwo = rs.Paliwo() - re.Paliwo() + zmiana;
    return f;
}

SfFigury sfZWiersza(const W &w)
{
    return {w.Dystans1(), w.Dystans2(),  w.Dystans3(), w.VMin(),       w.VMax(),
            w.VSrednia(), w.ObrotyMax(), w.SumaZZ(),   w.GPSSrednia(), w.ZuzyciePaliwa()};
}

std::vector<R> sfZdarzenia()
{
    std::mt19937 g(11);
    std::vector<R> z(400);
    double t = 46000.25;
    for (std::size_t i = 0; i < z.size(); ++i) {
        R &r = z[i];
        // gaps from half a millisecond to hours, some of exactly whole minutes
        const unsigned k = g() % 6;
        t += k == 0 ? 0.5 * kSfMs : k == 1 ? 60000 * kSfMs : k == 2 ? (g() % 90000) * kSfMs
                                                       : k == 3 ? (g() % 7200) / 86400.0
                                                                : (g() % 100000) * 1e-9;
        r.UstawCzas(t);
        r.UstawGPS(int(g() % 120));
        r.UstawSumaZZ(int(g() % 1000) - 100);
        r.UstawVMin(int(g() % 50));
        r.UstawVMax(int(g() % 150));
        r.UstawObrotyMax(int(g() % 3000));
        r.UstawLicznik1(int(i * 130 + g() % 100));
        r.UstawLicznik2(int(i * 120));
        r.UstawLicznik3(int(i * 110));
        r.UstawPaliwo(300.0 - 0.37 * double(i));
        std::uint32_t f1 = 0;
        if (g() % 7 == 0)
            f1 |= 1u << R::F1_Tankowanie;
        if (g() % 9 == 0)
            f1 |= 1u << R::F1_Ubytek; // both marks on some events
        r.UstawFlagi1(f1);
        r.UstawZmianaPaliwa(0.1 * double(g() % 997) + 1e-3);
    }
    return z;
}

TEST(OperationStretchFigures, GatheredFiguresEqualTheWalkOverATableOfStretches)
{
    const std::vector<R> z = sfZdarzenia();
    const int n = static_cast<int>(z.size());
    struct Odcinek
    {
        std::int32_t rodzaj;
        int s, e;
        bool bezCzasuKonca; // ended by a recalculation marker
    };
    const std::vector<Odcinek> odcinki = {
            {K::Jazda, 0, 1, false},          {K::Jazda, 0, n - 1, false},
            {K::WjazdDoObszaru, 10, 200, false}, {K::PoczatekIdentyfikacji, 5, 5, false},
            {K::Okres, 30, 31, true},         {K::Okres, 100, 399, true},
            {K::Jazda, 50, 49, false},        {K::Jazda, -1, 20, false},
            {K::Jazda, 20, -1, false},        {K::Jazda, 20, n, false},
            {K::Postoj, 10, 300, false},      {K::WyjazdZObszaru, 10, 300, false},
            {K::WjazdDoObszaru, 199, 200, false}, {K::Jazda, 7, 370, false},
    };
    for (const int zrodlo : {1, 2, 3}) {
        SCOPED_TRACE(zrodlo);
        // both ways to the figures: the figures gathered by the list itself, and gathered by a
        // builder in its pass over all events with the stretch rows it made
        for (const bool zebrane : {false, true}) {
            SCOPED_TRACE(zebrane);
            TWierszeSzczegolow lista;
            TFiguryZdarzen figury;
            figury.przygotuj(z.size());
            for (std::size_t i = 0; i < z.size(); ++i)
                figury.ustaw(i, z[i], i > 0 ? z[i - 1].Czas() : 0.0);
            for (const Odcinek &o : odcinki) {
                W &w = lista.Wiersze.dodaj();
                w.Rodzaj = o.rodzaj;
                w.IndeksPoczatku = o.s;
                w.IndeksKonca = o.e;
                if (o.s >= 0 && o.s < n)
                    w.Czas = z[size_t(o.s)].Czas();
                if (!o.bezCzasuKonca && o.e >= 0 && o.e < n)
                    w.CzasKonca = z[size_t(o.e)].Czas();
                if (w.jestOdcinkiem())
                    figury.dodajOdcinek(&w);
            }
            if (zebrane)
                lista.UzupelnijOdcinki(z, zrodlo, figury);
            else
                lista.UzupelnijOdcinki(z, zrodlo);
            for (std::size_t i = 0; i < odcinki.size(); ++i) {
                SCOPED_TRACE(i);
                const SfFigury oczekiwane = sfPrzejscie(z, *lista.Wiersze[i], zrodlo);
                const SfFigury f = sfZWiersza(*lista.Wiersze[i]);
                EXPECT_EQ(f, oczekiwane);
                // the fuel used bit for bit (refuels and drains added in event order)
                EXPECT_EQ(std::memcmp(&f.paliwo, &oczekiwane.paliwo, sizeof(double)), 0);
            }
        }
    }
}

TEST(OperationStretchFigures, ALaterBuildTakesThePlacesOfAnEarlierBuildsRows)
{
    TListaWierszySzczegolow lista;
    R r;
    r.UstawCzas(46000.5);
    r.UstawTekstZdarzenia("Tekst zdarzenia");
    for (int i = 0; i < 700; ++i) {
        W &w = lista.dodaj(r);
        w.UstawNazwaObszaru(QStringLiteral("pole %1").arg(i));
        w.Lokalizacja = QStringLiteral("adres %1").arg(i);
    }
    lista.clear();
    // a shorter build: fresh rows in places that held rows with texts; the rows beyond it stay
    // until the list goes (the leak check sees them freed)
    R bez;
    bez.UstawCzas(46001.0);
    bez.UstawDlugosc(19.5);
    bez.UstawSzerokosc(51.25);
    for (int i = 0; i < 300; ++i) {
        W &w = i % 2 ? lista.dodaj(bez) : lista.dodaj();
        EXPECT_TRUE(w.NazwaObszaru().isNull());
        EXPECT_EQ(w.Obszar, -1);
        EXPECT_EQ(w.IndeksKonca, -1);
        if (i % 2) {
            EXPECT_EQ(w.Czas, 46001.0);
            EXPECT_TRUE(w.TekstZdarzenia().isEmpty());
            EXPECT_EQ(w.TekstZdarzenia().isNull(),
                      velmo::fromCp1250(bez.TekstZdarzenia()).isNull());
            EXPECT_EQ(w.Lokalizacja.tekst(), EV_ROgol_Wiersze::TekstPolozenia(19.5, 51.25));
        } else {
            EXPECT_TRUE(w.TekstZdarzenia().isNull());
            EXPECT_TRUE(w.Lokalizacja.isEmpty());
        }
    }
    EXPECT_EQ(lista.size(), 300u);
    // a row made from an event equals one filled from it
    W wypelniony;
    wypelniony.Wypelnij(r);
    const W z(r);
    EXPECT_EQ(z.TekstZdarzenia(), QStringLiteral("Tekst zdarzenia"));
    EXPECT_EQ(z.TekstZdarzenia(), wypelniony.TekstZdarzenia());
    EXPECT_EQ(z.Czas, wypelniony.Czas);
    EXPECT_EQ(z.Lokalizacja.tekst(), wypelniony.Lokalizacja.tekst());
    EXPECT_EQ(z.Kraj, wypelniony.Kraj);
}

} // namespace
