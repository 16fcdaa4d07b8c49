// The thermometer names of the web-map window over loopback: the list form of
// TermometryPojazdy, a vehicle whose first sensor has no name, and names replaced at each fetch.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "maps/KontenerNagrywajacy.h"
#include "server/DostepXML.h"
#include "server/XMLDataBin.h"
#include "support/TestSupport.h"
#include "tracking/NW_OknoSledzenia.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace velmo::sledzenie;

// Works in two stages: the parsed listing is searched for one vehicle lacking its first name and
// one having both, then these two are shown in the window to check where their names land.
TEST(NWTermometry, NamesBySensorNumberWithAGapAndReplacedAtEveryFetch)
{
    velmo::test::TempProgramFolder dir;
    QTemporaryDir data;
    Toglowny g;
    fleetsim::Options o;
    o.vehicles = 30;
    o.sessionSeed = 9;
    o.dataDir = data.path().toStdString();
    fleetsim::FleetServer server(o);
    ASSERT_TRUE(server.start());
    TODostepXML dx;
    velmo::test::wskazEmulator(dx, server);
    ASSERT_EQ(dx.Zaloguj(), 200);

    TOXMLDataBin bin;
    QList<QByteArray> linie;
    ASSERT_EQ(bin.PobierzTermometryPojazdow(linie), 0);
    const auto nazwy = nw::NazwyTermometrow(linie);

    // Zero means not found yet; the asserts after the loop stop the test if the fleet lacks either
    // case.
    std::int32_t zLuka = 0, zDwoma = 0;
    for (const auto &v : server.fleet().vehicles()) {
        const auto it = nazwy.find(v.sn);
        ASSERT_NE(it, nazwy.end()) << "one block per vehicle";
        if (v.temperature1 && v.temperature2) {
            EXPECT_EQ(it->second[1], QStringLiteral("Kabina"));
            if (it->second[0].isEmpty())
                zLuka = v.sn;
            else
                zDwoma = v.sn;
        }
        // A vehicle without the first sensor must have neither name, though its block is still in
        // the listing.
        if (!v.temperature1) {
            EXPECT_TRUE(it->second[0].isEmpty() && it->second[1].isEmpty());
        }
    }
    ASSERT_NE(zLuka, 0) << "the emulator leaves one vehicle's first name out";
    ASSERT_NE(zDwoma, 0);
    EXPECT_EQ(nazwy.at(zDwoma)[0], QStringLiteral("Chłodnia"));

    // the names stay at their sensors and a second fetch does not add to them
    TKontenerNagrywajacy strona;
    TNW_OknoSledzeniaLogika::TUslugi u;
    // The window's ids 1 and 2 are made up for this test; the serial number ties each row to its
    // names, so row 1 gets the vehicle with the gap.
    u.nowyRekord = [&](std::int32_t id) {
        auto r = std::make_unique<TRekPodgladuPojazdu>();
        r->Id = id;
        r->SN = id == 1 ? zLuka : zDwoma;
        return r;
    };
    TNW_OknoSledzeniaLogika l(strona, std::move(u));
    l.FormCreate(true, false);
    velmo::test::ScopedScriptedUi ui;
    ASSERT_TRUE(l.UstawPojazdy({1, 2}));
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(bin.PobierzTermometryPojazdow(linie), 0);
        l.UstawTermometry(nw::NazwyTermometrow(linie));
    }
    // Closing the gap would move "Kabina" to place 0 and credit it to the wrong sensor.
    const auto &luka = l.FVehicles.StanWiersza(l.FVehicles.IndeksAktywnego(1)).Termometry;
    EXPECT_TRUE(luka[0].isEmpty());
    EXPECT_EQ(luka[1], QStringLiteral("Kabina"));
    EXPECT_TRUE(luka[2].isEmpty());
    server.stop();
}

TEST(NWTermometry, TheParserKeepsSensorPlaces)
{
    // The tag's digit decides the place, not the order of lines: T3 comes before T1 and still
    // fills index 2. The name is the text before the semicolon, and spaces in front of a tag do no
    // harm.
    const QList<QByteArray> linie = {"<POJ>", " <SN>5</SN>", " <T3>Ty\xb3;-20</T3>", " <T1>Bez</T1>",
                                     "</POJ>", "<POJ>", "<SN>6</SN>", "<T2>A;1</T2>", "</POJ>"};
    const auto n = nw::NazwyTermometrow(linie);
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n.at(5)[0], QString()) << "no ';': an empty name";
    EXPECT_TRUE(n.at(5)[1].isEmpty());
    EXPECT_EQ(n.at(5)[2], QStringLiteral("Tył")) << "cp1250";
    EXPECT_EQ(n.at(6)[1], QStringLiteral("A"));
}
