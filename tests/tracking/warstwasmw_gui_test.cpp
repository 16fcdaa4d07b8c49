// The vehicle layer of the vector-map tracking window: positions and counts of what it draws,
// never pixels of fonts.
#include "support/TestSupport.h"
#include "tracking/WarstwaSMW.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <random>

using namespace velmo::sledzenie;

namespace {

// 1/1000 degree per pixel from 16° E, 53° N.
QPoint piksel(double dl, double sz)
{
    return QPoint(int(std::lround((dl - 16.0) * 1000)), int(std::lround((53.0 - sz) * 1000)));
}

// DDMM words and the fraction of a coordinate in degrees.
void ddmm(double st, std::int16_t &slowo, std::int16_t &ulamek)
{
    const int d = int(st);
    const double min = (st - d) * 60;
    slowo = std::int16_t(d * 100 + int(min));
    ulamek = std::int16_t(std::lround((min - int(min)) * 10000));
}

std::unique_ptr<TRekPodgladuPojazdu> pojazd(std::int32_t id, double dl, double sz, int predkosc = 0,
                                            int kurs = 0)
{
    auto p = std::make_unique<TRekPodgladuPojazdu>();
    p->Id = id;
    p->SN = 1000 + id;
    p->Nazwa = "Auto " + QByteArray::number(id);
    p->Rejestracja = "PO " + QByteArray::number(id);
    p->Stan.UstawIdZdarzenia(id);
    std::int16_t a = 0, b = 0;
    ddmm(sz, a, b);
    p->Stan.UstawSzerokoscDDMM(a);
    p->Stan.UstawSzerokoscUlamek(b);
    ddmm(dl, a, b);
    p->Stan.UstawDlugoscDDMM(a);
    p->Stan.UstawDlugoscUlamek(b);
    p->Stan.UstawPredkosc(std::uint8_t(predkosc));
    p->Stan.UstawKurs(std::int16_t(kurs));
    p->CzasStanu = velmo::now();
    return p;
}

TWarstwaPojazdowSMW warstwa()
{
    TWarstwaPojazdowSMW::TUslugi u;
    u.piksel = piksel;
    return TWarstwaPojazdowSMW(u);
}

std::vector<TRekPodgladuPojazdu *> wsk(const std::vector<std::unique_ptr<TRekPodgladuPojazdu>> &v)
{
    std::vector<TRekPodgladuPojazdu *> r;
    for (const auto &p : v)
        r.push_back(p.get());
    return r;
}

TEST(WarstwaSMW, TheCourseGivesItsArrow)
{
    const std::pair<int, int> przypadki[] = {{338, 7}, {339, 0}, {22, 0}, {23, 1}, {0, 0}, {67, 1},
                                             {68, 2}, {112, 2}, {113, 3}, {157, 3}, {158, 4},
                                             {202, 4}, {203, 5}, {247, 5}, {248, 6}, {292, 6},
                                             {293, 7}, {359, 0}, {-1, -1}};
    for (const auto &[kurs, k] : przypadki)
        EXPECT_EQ(TWarstwaPojazdowSMW::StrzalkaKursu(kurs), k) << kurs;
}

TEST(WarstwaSMW, PlatesAtOnePlaceStackTwentyOnePixelsApartAndTheGridAgreesWithTheScan)
{
    const std::vector<std::optional<QPoint>> trzy{QPoint(100, 100), QPoint(100, 100), QPoint(100, 100)};
    const std::vector<QPoint> u = TWarstwaPojazdowSMW::UlozTablice(trzy);
    EXPECT_EQ(u, (std::vector<QPoint>{{100, 100}, {100, 121}, {100, 142}}));
    // a plate under one of two: moved below the first it overlaps, then tested again
    const std::vector<std::optional<QPoint>> d{QPoint(100, 100), QPoint(160, 121), QPoint(130, 110)};
    EXPECT_EQ(TWarstwaPojazdowSMW::UlozTablice(d), TWarstwaPojazdowSMW::UlozTabliceProsto(d));
    EXPECT_EQ(TWarstwaPojazdowSMW::UlozTablice(d)[2], QPoint(160, 142));

    std::mt19937 g(7);
    std::uniform_int_distribution<int> x(-50, 700), y(-50, 500), brak(0, 20);
    std::vector<std::optional<QPoint>> losowe;
    for (int i = 0; i < 3000; ++i)
        losowe.push_back(brak(g) == 0 ? std::nullopt : std::optional<QPoint>(QPoint(x(g), y(g))));
    EXPECT_EQ(TWarstwaPojazdowSMW::UlozTablice(losowe), TWarstwaPojazdowSMW::UlozTabliceProsto(losowe));
}

TEST(WarstwaSMW, PlatesWithoutAPointTakePartAtMinusTenAndTheGridKeepsTheScansResult)
{
    using P = std::optional<QPoint>;
    const P brak = std::nullopt;
    struct Przypadek
    {
        const char *nazwa;
        std::vector<P> punkty;
    };
    const Przypadek przypadki[] = {
            // on the spot of a plate without a point, but overlapping an earlier plate first
            {"earlier plate before the pointless one", {QPoint(50, -10), brak, QPoint(-10, -10)}},
            {"only pointless plates before", {brak, brak, QPoint(-10, -10), QPoint(-10, -10)}},
            {"a plate on the spot before the pointless one",
             {QPoint(-10, -10), brak, QPoint(-10, -10)}},
            {"a point just outside the pointless plate", {brak, QPoint(60, 10), QPoint(-79, -29)}},
            {"stacks side by side",
             {QPoint(0, 0), QPoint(69, 0), QPoint(35, 0), QPoint(35, 0), QPoint(0, 19),
              QPoint(69, 40), QPoint(35, 5)}},
            {"nothing", {}},
            {"nothing but pointless plates", {brak, brak}},
    };
    for (const Przypadek &c : przypadki)
        EXPECT_EQ(TWarstwaPojazdowSMW::UlozTablice(c.punkty),
                  TWarstwaPojazdowSMW::UlozTabliceProsto(c.punkty))
                << c.nazwa;
    EXPECT_EQ(TWarstwaPojazdowSMW::UlozTablice(przypadki[0].punkty)[2], QPoint(50, 11));

    // dense crowds, many without a point, and plates stacked far below the picture
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 g(seed);
        const int rozpietosc = int(seed) * 150;
        std::uniform_int_distribution<int> x(-100, rozpietosc), y(-100, rozpietosc / 2), bez(0, 6);
        std::vector<P> losowe;
        for (int i = 0; i < 900; ++i)
            losowe.push_back(bez(g) == 0 ? brak : P(QPoint(x(g), y(g))));
        EXPECT_EQ(TWarstwaPojazdowSMW::UlozTablice(losowe),
                  TWarstwaPojazdowSMW::UlozTabliceProsto(losowe))
                << "seed " << seed;
    }
}

TEST(WarstwaSMW, PlatesOfAFleetSpreadFarBeyondTheViewKeepTheScansResult)
{
    // a close zoom on a fleet across a country: points millions of pixels apart with a crowd in
    // the view, laid out on a grid of the plates' cells only (memory by plates, not by area)
    std::mt19937 g(11);
    std::uniform_int_distribution<int> daleko(-3'000'000, 3'000'000), blisko(-150, 150), bez(0, 9);
    std::vector<std::optional<QPoint>> punkty;
    for (int i = 0; i < 900; ++i) {
        if (bez(g) == 0)
            punkty.push_back(std::nullopt);
        else if (i % 3 == 0)
            punkty.push_back(QPoint(daleko(g), daleko(g)));
        else
            punkty.push_back(QPoint(blisko(g), blisko(g)));
    }
    EXPECT_EQ(TWarstwaPojazdowSMW::UlozTablice(punkty),
              TWarstwaPojazdowSMW::UlozTabliceProsto(punkty));
    // a view again afterwards, on the memory the layouts keep between repaints
    punkty.resize(400);
    for (auto &p : punkty)
        if (p)
            p = QPoint(blisko(g), blisko(g));
    EXPECT_EQ(TWarstwaPojazdowSMW::UlozTablice(punkty),
              TWarstwaPojazdowSMW::UlozTabliceProsto(punkty));
}

TEST(WarstwaSMW, AVehicleAtXZeroGetsNoMarkerAndOffImageOnesAreSkipped)
{
    std::vector<std::unique_ptr<TRekPodgladuPojazdu>> v;
    v.push_back(pojazd(1, 16.0, 52.8));   // x = 0
    v.push_back(pojazd(2, 16.3, 52.8, 50, 90));
    v.push_back(pojazd(3, 17.5, 52.8));   // far east of a 640-pixel picture
    v.push_back(std::make_unique<TRekPodgladuPojazdu>()); // no state yet
    v.back()->Id = 4;
    QImage obraz(640, 480, QImage::Format_RGB888);
    obraz.fill(Qt::white);
    TWarstwaPojazdowSMW w = warstwa();
    TOpcjeWarstwySMW o;
    o.DanePojazdow = false;
    w.Rysuj(obraz, nullptr, wsk(v), -1, -1, {}, {}, o);
    EXPECT_EQ(v[0]->ZnacznikX, -1);
    EXPECT_EQ(v[0]->ZnacznikY, -1);
    EXPECT_EQ(v[1]->ZnacznikX, 300);
    EXPECT_EQ(v[1]->ZnacznikY, 200);
    EXPECT_EQ(v[2]->ZnacznikX, -1);
    EXPECT_EQ(v[3]->ZnacznikX, -1);
    EXPECT_EQ(w.Licznik().symbole, 1);
    EXPECT_EQ(w.Licznik().numeryStrzalek, std::vector<int>{2});

    // with trails on no arrows; information boxes for the vehicle under the mouse
    o.Slady = true;
    w.Rysuj(obraz, nullptr, wsk(v), -1, 2, {}, {}, o);
    EXPECT_EQ(w.Licznik().strzalki, 0);
    EXPECT_EQ(w.Licznik().ramki, 1);
}

TEST(WarstwaSMW, TheFollowedVehicleIsDrawnAgainOnTopWithItsCrossHair)
{
    std::vector<std::unique_ptr<TRekPodgladuPojazdu>> v;
    v.push_back(pojazd(1, 16.2, 52.8));
    v.push_back(pojazd(2, 16.3, 52.7));
    QImage obraz(640, 480, QImage::Format_RGB888);
    obraz.fill(Qt::white);
    TWarstwaPojazdowSMW w = warstwa();
    TOpcjeWarstwySMW o;
    w.Rysuj(obraz, nullptr, wsk(v), 2, -1, {}, {}, o);
    EXPECT_EQ(w.Licznik().symbole, 3);
    EXPECT_TRUE(w.Licznik().krzyz);
    int linii = 0; // the dotted horizontal line at y = 300
    for (int x = 0; x < 100; ++x)
        linii += obraz.pixelColor(x, 300) == QColor(13, 1, 255) ? 1 : 0;
    EXPECT_GT(linii, 20);

    // plates: the followed one drawn again as selected; plates at one place stack
    v.push_back(pojazd(3, 16.2, 52.8));
    o.Rejestracja = true;
    w.Rysuj(obraz, nullptr, wsk(v), 2, -1, {}, {}, o);
    EXPECT_EQ(w.Licznik().tablice, 4);
    EXPECT_EQ(v[2]->ZnacznikX, 200);
    EXPECT_EQ(v[2]->ZnacznikY, 221);
    EXPECT_FALSE(w.Licznik().krzyz);
}

TEST(WarstwaSMW, RoutePointsOnlyStrictlyInsideAndPAloneDrawsNoLine)
{
    QImage obraz(640, 480, QImage::Format_RGB888);
    obraz.fill(Qt::white);
    TWarstwaPojazdowSMW w = warstwa();
    TTrasaSMW t;
    t.Poczatek = {16.1, 52.9};
    w.Rysuj(obraz, nullptr, {}, -1, -1, t, {}, {});
    EXPECT_EQ(w.Licznik().napisyPunktow, std::vector<QString>{QStringLiteral("P")});
    EXPECT_EQ(w.Licznik().odcinkiTrasy, 0);

    t.Koniec = {16.0, 52.8};                  // x = 0: on the border, not drawn
    t.Posrednie = {{16.2, 52.8}, {16.3, 52.7}};
    t.Trasa = {{16.1, 52.9}, {16.0, 52.85}, {16.2, 52.8}, {16.3, 52.7}};
    w.Rysuj(obraz, nullptr, {}, -1, -1, t, {}, {});
    EXPECT_EQ(w.Licznik().napisyPunktow,
              (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("P")}));
    // the vertex on the border is skipped: the line goes on from the last drawn one
    EXPECT_EQ(w.Licznik().odcinkiTrasy, 2);
}

// A tail in minutes from its start: x grows while moving, stands still while stopped.
std::vector<TRekZdarzenieLite> ogon(const std::vector<std::pair<int, bool>> &kroki)
{
    std::vector<TRekZdarzenieLite> o;
    const double t0 = 46000.5;
    int x = 100;
    for (const auto &[minuta, jedzie] : kroki) {
        TRekZdarzenieLite e;
        e.UstawCzas(t0 + minuta / 1440.0);
        if (jedzie)
            x += 10;
        e.UstawPozycje(0, std::int16_t(x)); // the test's pixel: the first word
        e.UstawPredkosc(jedzie ? 40 : 0);
        e.UstawWejscia(1);
        o.push_back(e);
    }
    return o;
}

TEST(WarstwaSMW, TrailStopsOfFiveMinutesAreMarkedAndOfFourAreNot)
{
    const auto px = [](const TRekZdarzenieLite &e) { return QPoint(e.Pozycja(0), 100); };
    // moving, a stop from minute 2 to 6 (4 minutes), moving, a stop from 10 to 15 (5), moving
    const auto t = ogon({{0, true}, {1, true}, {2, false}, {4, false}, {6, false}, {7, true},
                         {8, true}, {10, false}, {12, false}, {15, false}, {16, true}, {17, true}});
    const std::vector<TPunktSladu> s = TWarstwaPojazdowSMW::PunktySladu(t, px, 640, 480, 240);
    int znaki = 0;
    for (const TPunktSladu &p : s)
        znaki += p.postoj ? 1 : 0;
    EXPECT_EQ(znaki, 1);
    // the point kept before the 5-minute stop (walking back: the newer one) carries it
    const auto it = std::find_if(s.begin(), s.end(), [](const TPunktSladu &p) { return p.postoj; });
    ASSERT_NE(it, s.end());
    EXPECT_EQ(it->p.x(), t[10].Pozycja(0));
    EXPECT_FALSE(it->tekst.isEmpty());

    // the trail ends at the picture's edge and at its length
    EXPECT_LT(TWarstwaPojazdowSMW::PunktySladu(t, px, 150, 480, 240).size(), s.size());
    EXPECT_EQ(TWarstwaPojazdowSMW::PunktySladu(t, px, 640, 480, 1).size(), 2u);
}

TEST(WarstwaSMW, TheSoftShadowDarkensBeyondTheRightAndBottomEdgesOnly)
{
    QImage obraz(200, 200, QImage::Format_RGB888);
    obraz.fill(Qt::white);
    TWarstwaPojazdowSMW::RzucCien(obraz, QRect(50, 50, 60, 30), 50);
    EXPECT_EQ(obraz.pixelColor(30, 30), QColor(Qt::white));   // above and left: untouched
    EXPECT_EQ(obraz.pixelColor(80, 65).red(), 127);            // under the box: darkness 50
    EXPECT_LT(obraz.pixelColor(113, 65).red(), 255);            // beyond the right edge
    EXPECT_LT(obraz.pixelColor(80, 83).red(), 255);             // beyond the bottom edge
    EXPECT_EQ(obraz.pixelColor(120, 65), QColor(Qt::white));
    // boxes at the picture's border are clipped, not a fault
    TWarstwaPojazdowSMW::RzucCien(obraz, QRect(-40, 190, 60, 30), 60);
}

} // namespace

namespace {

TEST(WarstwaSMW, SkippingWhatTheBoxCoversLeavesTheSamePicture)
{
    for (const bool zaokraglony : {false, true}) {
        QImage a(300, 200, QImage::Format_RGB888), b;
        a.fill(QColor(120, 200, 90));
        b = a.copy();
        const QRect box(40, 50, 240, 41);
        const auto rysuj = [&](QImage &im) {
            QPainter p(&im);
            p.setPen(Qt::black);
            p.setBrush(QColor(249, 243, 217));
            if (zaokraglony)
                p.drawRoundedRect(box, 10, 10);
            else
                p.drawRect(box);
        };
        TWarstwaPojazdowSMW::RzucCien(a, box.translated(5, 5), 60);
        rysuj(a);
        TWarstwaPojazdowSMW::RzucCien(b, box.translated(5, 5), 60, box);
        rysuj(b);
        EXPECT_EQ(a, b) << zaokraglony;
    }
}

// The information box carries the list's four parameter boxes from (x - 35, y + 29), 14 pixels
// high; a warning keeps its red background. Without the information box there are none.
TEST(WarstwaSMW, TheInformationBoxShowsTheFourParameterBoxes)
{
    TWarstwaPojazdowSMW::TUslugi u;
    u.piksel = piksel;
    int pytania = 0;
    u.polaParametrow = [&pytania](const TRekPodgladuPojazdu &p) {
        ++pytania;
        std::vector<TTekstKomorki> b;
        int x = 0;
        for (int szer : {48, 30, 25, 47}) {
            b.push_back({x, 0, szer, 14, QStringLiteral("%1").arg(p.Id)});
            x += szer;
        }
        b[1].kolor = velmo::kolorRGB(255, 255, 0);
        b[1].tlo = velmo::kolorRGB(255, 0, 0);
        return b;
    };
    TWarstwaPojazdowSMW w(u);
    std::vector<std::unique_ptr<TRekPodgladuPojazdu>> v;
    v.push_back(pojazd(1, 16.2, 52.8));
    v.push_back(pojazd(2, 16.4, 52.7));
    QImage obraz(640, 480, QImage::Format_RGB888);
    obraz.fill(Qt::white);
    TOpcjeWarstwySMW o;
    o.DanePojazdow = true;
    w.Rysuj(obraz, nullptr, wsk(v), -1, -1, {}, {}, o);
    const std::vector<QRect> oczekiwane{{165, 229, 48, 14}, {213, 229, 30, 14}, {243, 229, 25, 14},
                                        {268, 229, 47, 14}, {365, 329, 48, 14}, {413, 329, 30, 14},
                                        {443, 329, 25, 14}, {468, 329, 47, 14}};
    EXPECT_EQ(w.Licznik().polaParametrow, oczekiwane);
    EXPECT_EQ(w.Licznik().ostrzezeniaPol, 2);
    EXPECT_EQ(obraz.pixelColor(240, 230), QColor(Qt::red)) << "the warning's background";

    // the followed vehicle is drawn twice, its boxes with it; without the boxes, none
    w.Rysuj(obraz, nullptr, wsk(v), 2, -1, {}, {}, o);
    EXPECT_EQ(w.Licznik().polaParametrow.size(), 12u);
    pytania = 0;
    o.DanePojazdow = false;
    w.Rysuj(obraz, nullptr, wsk(v), -1, 1, {}, {}, o);
    EXPECT_EQ(w.Licznik().polaParametrow.size(), 4u) << "only the box of the vehicle under the mouse";
    EXPECT_EQ(pytania, 1);
}

} // namespace
