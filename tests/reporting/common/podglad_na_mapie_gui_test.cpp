// The labels of the "Podgląd" windows: within 500 pixels outside the map they are drawn, beyond
// not, the selected record last; an empty list draws nothing; the extent of the records; and
// which clicked rows only redraw the labels and which recentre the map.
#include "reporting/common/PodgladNaMapie.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

namespace P = PodgladNaMapie;

// Records at pixel x = the longitude, y = the latitude.
P::TZrodlo zrodlo(std::vector<QPoint> punkty)
{
    P::TZrodlo z;
    z.Liczba = int(punkty.size());
    z.Pozycja = [punkty](int i, double &dl, double &szer) {
        dl = punkty[std::size_t(i)].x();
        szer = punkty[std::size_t(i)].y();
    };
    z.Etykieta = [](int i) { return P::TEtykieta{QString::number(i), velmo::kolorRGB(255, 251, 240)}; };
    return z;
}

std::vector<int> rysuj(const P::TZrodlo &z, int wybrany)
{
    QImage im(400, 300, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    return P::RysujEtykiety(p, im.size(), z, wybrany,
                            [](double dl, double szer) { return QPoint(int(dl), int(szer)); },
                            QImage(20, 20, QImage::Format_ARGB32));
}

TEST(PodgladNaMapie, LabelsWithinReachSelectedLast)
{
    const P::TZrodlo z = zrodlo({{100, 100},  // inside
                                 {-400, 150}, // 400 pixels beyond the left edge: drawn
                                 {-600, 150}, // 600 beyond: not
                                 {200, 700},  // 400 below the bottom: drawn
                                 {200, 900},  // 600 below: not
                                 {300, 200}});
    EXPECT_EQ(rysuj(z, 0), (std::vector<int>{1, 3, 5, 0}));
    EXPECT_EQ(rysuj(z, -1), (std::vector<int>{0, 1, 3, 5}));
    // a selected record out of reach is not drawn either
    EXPECT_EQ(rysuj(z, 2), (std::vector<int>{0, 1, 3, 5}));
    EXPECT_TRUE(rysuj(zrodlo({}), -1).empty());
    EXPECT_TRUE(rysuj(zrodlo({}), 0).empty());
}

TEST(PodgladNaMapie, ExtentOfTheRecords)
{
    EXPECT_FALSE(P::Zasieg(zrodlo({})));
    const auto z = P::Zasieg(zrodlo({{16, 52}, {18, 51}, {17, 54}}));
    ASSERT_TRUE(z);
    EXPECT_EQ(z->dl1, 16);
    EXPECT_EQ(z->dl2, 18);
    EXPECT_EQ(z->szer1, 51);
    EXPECT_EQ(z->szer2, 54);
    EXPECT_EQ(P::PierwszyZPozycja(zrodlo({{16, 52}})), 0);

    // rows without a fix (0, 0) neither stretch the extent nor open the map
    const P::TZrodlo bezPozycji = zrodlo({{0, 0}, {16, 52}, {0, 0}, {18, 51}});
    const auto b = P::Zasieg(bezPozycji);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->dl1, 16);
    EXPECT_EQ(b->szer1, 51);
    EXPECT_EQ(P::PierwszyZPozycja(bezPozycji), 1);
    EXPECT_FALSE(P::Zasieg(zrodlo({{0, 0}, {0, 0}})));
    EXPECT_EQ(P::PierwszyZPozycja(zrodlo({{0, 0}})), -1);
    EXPECT_EQ(P::PierwszyZPozycja(zrodlo({})), -1);
}

TEST(PodgladNaMapie, ClickedRowRecentresNearAnEdge)
{
    const QSize b(400, 300);
    struct Przypadek
    {
        QPoint p;
        bool wewnatrz;
    };
    const Przypadek przypadki[] = {{{200, 150}, true},  {{200, 251}, false}, {{200, 250}, true},
                                   {{29, 150}, false},  {{30, 150}, true},   {{371, 150}, false},
                                   {{200, 9}, false},   {{200, 10}, true}};
    for (const Przypadek &c : przypadki)
        EXPECT_EQ(P::WewnatrzMarginesow(c.p, b), c.wewnatrz) << c.p.x() << "," << c.p.y();
}

} // namespace
