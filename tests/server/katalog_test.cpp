// The pieces of the command catalogue that need no server: its table, the route's thinning and
// point lines, the readers of route points and driver assignments, the request lines of a few
// commands with a recording connection-free login.
#include "core/RoboczeGeometria.h"
#include "server/DostepXML.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using K = TODostepXML::TKomenda;

std::vector<TPunktTrasy> northwards(const std::vector<double> &metres)
{
    // one degree of latitude is 6367 km * pi / 180
    constexpr double kMetresPerDegree = 6367000.0 * 3.14159265358979323846 / 180.0;
    std::vector<TPunktTrasy> out;
    double lat = 51.0;
    out.push_back({19.0, lat});
    for (double m : metres) {
        lat += m / kMetresPerDegree;
        out.push_back({19.0, lat});
    }
    return out;
}

} // namespace

TEST(CommandCatalogue, OneRowPerCommandWithTheSevenThatReturn201)
{
    std::set<std::string> noRelogin;
    for (int i = 0; i < int(K::Liczba); ++i) {
        const auto &row = TODostepXML::OpisKomendy(K(i));
        EXPECT_EQ(int(row.komenda), i);
        if (row.ponownie == TODostepXML::TPonowneLogowanie::Nie)
            noRelogin.insert(row.rozkaz);
    }
    EXPECT_EQ(noRelogin, (std::set<std::string>{"PrzeslijOkresyZ", "SynchronizacjaOkresyZ",
                                                "SynchronizacjaPojOkresyZ", "UsunOkresZ",
                                                "PrzeslijAktualneAlarmyStref", "OdbierzSMS2",
                                                "PobierzZleceniaSMS2"}));
    const auto &sms = TODostepXML::OpisKomendy(K::OdbierzKomunikatyRQ1);
    EXPECT_EQ(sms.polaczenie, TPolaczenie::httpOdbSMS);
    EXPECT_EQ(sms.ponownie, TODostepXML::TPonowneLogowanie::PrzezSynchro);
    EXPECT_EQ(TODostepXML::OpisKomendy(K::PobierzStanZlecen24).polaczenie, TPolaczenie::httpZlec24);
    EXPECT_EQ(TODostepXML::OpisKomendy(K::UsunObszaryZSerwera).wyjatek, 255);
    EXPECT_EQ(TODostepXML::OpisKomendy(K::PobierzNazwyDrogPlatnych).wyjatek, 213);
}

TEST(CommandCatalogue, ThinningDropsTheEarlierOfTwoClosePointsAndKeepsTheLast)
{
    struct Case
    {
        const char *name;
        std::vector<double> gaps; // metres between successive points
        std::vector<int> kept;    // indexes of the points left
    };
    const std::vector<Case> cases{
            {"three points 500 m apart leave the third", {500, 500}, {2}},
            {"points 2 km or more apart all stay", {2000.6, 3000, 2500}, {0, 1, 2, 3}},
            {"a close pair in the middle keeps its later point", {3000, 800, 3000}, {0, 2, 3}},
            {"a close last point replaces its predecessor", {3000, 100}, {0, 2}},
            {"one point stays", {}, {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TPunktTrasy> all = northwards(c.gaps);
        std::vector<TPunktTrasy> p = all;
        TODostepXML::PrzerzedzPunkty(p);
        std::vector<TPunktTrasy> want;
        for (int i : c.kept)
            want.push_back(all[std::size_t(i)]);
        EXPECT_EQ(p, want);
    }
    std::vector<TPunktTrasy> none;
    TODostepXML::PrzerzedzPunkty(none);
    EXPECT_TRUE(none.empty());
}

TEST(CommandCatalogue, PointLinesCutEachNumberToEightCharacters)
{
    EXPECT_EQ(TODostepXML::LiniaPunktu({19.123456789, 51.5}), "<PKT>19.12345;51.5</PKT>");
    EXPECT_EQ(TODostepXML::LiniaPunktu({-3.25, -0.000125}), "<PKT>-3.25;-0.00012</PKT>");
    EXPECT_EQ(TODostepXML::LiniaPunktu({120.0, 7.0}), "<PKT>120;7</PKT>");
}

TEST(CommandCatalogue, RoutePointsAreReadFromTheirLinesInOrder)
{
    const QByteArray answer = "\r\n<PKT>19.5;51.25</PKT>\r\n<PKT>abc;51</PKT>\r\n<X>1</X>\r\n"
                              "<PKT>19.75</PKT>\r\n<PKT>20;52.5\r\n\t<PKT>20.5;53</PKT>";
    std::vector<TPunktTrasy> p{{1, 2}};
    TODostepXML::CzytajPunktyTrasy(answer, p);
    EXPECT_EQ(p, (std::vector<TPunktTrasy>{{1, 2}, {19.5, 51.25}, {0, 51}, {20.5, 53}}));
}

TEST(CommandCatalogue, AssignmentLinesWithAnUnknownPartAreDropped)
{
    const QByteArray answer = "\r\n<PRZYP>5;7;260301083000</PRZYP>"
                              "\r\n<PRZYP>-1;7;260301083000</PRZYP>"
                              "\r\n<PRZYP>5;x;260301083000</PRZYP>"
                              "\r\n<PRZYP>5;7;261399000000</PRZYP>"
                              "\r\n<PRZYP>5;7</PRZYP>"
                              "\r\n<PRZYP>8;-2;260302000000</PRZYP>";
    std::vector<TRekPrzypisania> list;
    TODostepXML::CzytajPrzypisania(answer, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Pierwszy, 5);
    EXPECT_EQ(list[0].Drugi, 7);
    EXPECT_NEAR(list[0].Czas, 46082 + 8.5 / 24, 1e-9);
    EXPECT_EQ(list[1].Drugi, -2);
}
