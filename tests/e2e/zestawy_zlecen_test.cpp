// The stage-type sets over loopback: the client's store listing of "ZleceniaZestawy" sees the
// demo account's seeded set and the sets a test placed beside it, and the download brings the
// document whole, readable as the editor reads it (root ZLECENIE_ZESTAW, one child per type).
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/StageTypeSets.h"
#include "server/DostepXML.h"
#include "server/XMLDataBin.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Each test gets its own emulator and a login made through dx. The tests' TOXMLDataBin objects are
// given neither, so they rely on the state SetUp leaves behind.
class ZestawyZlecen : public ::testing::Test
{
protected:
    // A failed ASSERT here skips the test body, but gtest still calls TearDown, which needs server
    // to be set; it is assigned before the first ASSERT.
    void SetUp() override
    {
        fleetsim::Options o;
        o.vehicles = 4;
        o.sessionSeed = 11;
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
    }
    void TearDown() override { server->stop(); }

    // (internal name, display name) of every child of the set's root, in order
    static std::vector<std::pair<QString, QString>> types(const QByteArray &xml)
    {
        std::vector<std::pair<QString, QString>> r;
        QXmlStreamReader x(xml);
        // Unreadable input and a different root both give an empty result, which callers notice as
        // a wrong size.
        if (!x.readNextStartElement() || x.name() != u"ZLECENIE_ZESTAW")
            return r;
        while (x.readNextStartElement()) {
            r.emplace_back(x.name().toString(), x.attributes().value(QStringLiteral("_TAG")).toString());
            // Moves past the child's end tag, so the next read finds its sibling; without it the
            // loop would descend into nested elements.
            x.skipCurrentElement();
        }
        // The loop ends the same way at the root's end tag and at a parse error. Clearing keeps a
        // document cut off after two types from passing as a set of two.
        if (x.hasError())
            r.clear();
        return r;
    }

    // Declared first, so it is built before the server and the client and destroyed after them.
    velmo::test::TempProgramFolder folder;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
};

} // namespace

TEST_F(ZestawyZlecen, TheClientListsAndDownloadsTheSeededSet)
{
    TOXMLDataBin bin;
    QList<QByteArray> list;
    ASSERT_EQ(bin.SynchroListaPlikow("ZleceniaZestawy", "*.*", list), WynikBin::OK);
    ASSERT_EQ(list, QList<QByteArray>{"ZleceniaZestawy;12-zestaw-podstawowy.xml"});

    QByteArray xml;
    ASSERT_EQ(bin.SynchroPobierzPlik("ZleceniaZestawy", "12-zestaw-podstawowy.xml", xml),
              WynikBin::OK);
    const auto t = types(xml);
    // Fatal on mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(t.size(), fleetsim::demoStageTypes().size());
    // Literal names pin the content and order independently of the emulator's own table, which the
    // loop compares against.
    EXPECT_EQ(t[0], std::make_pair(QStringLiteral("ZALADUNEK"), QStringLiteral("Załadunek")));
    EXPECT_EQ(t[1], std::make_pair(QStringLiteral("ROZLADUNEK"), QStringLiteral("Rozładunek")));
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].first.toStdString(), fleetsim::demoStageTypes()[i].internalName);
        EXPECT_EQ(t[i].second.toStdString(), fleetsim::demoStageTypes()[i].tag);
    }
}

TEST_F(ZestawyZlecen, SetsPlacedByATestAreListedBesideTheSeed)
{
    fleetsim::Backend &b = server->backend();
    ASSERT_TRUE(b.placeStoreFile("demo", fleetsim::kStageTypeSetFolder, "3-a.xml",
                                 fleetsim::stageTypeSetXml({{"A", "Typ a"}})));
    ASSERT_TRUE(b.placeStoreFile("demo", fleetsim::kStageTypeSetFolder, "12-b.xml",
                                 fleetsim::stageTypeSetXml({{"B1", "Typ b1"}, {"B2", "Typ b2"}})));
    TOXMLDataBin bin;
    QList<QByteArray> list;
    ASSERT_EQ(bin.SynchroListaPlikow("ZleceniaZestawy", "*.*", list), WynikBin::OK);
    // Names sort as text, not by number or order of placing: "12-b" precedes "12-z", and both
    // precede "3-a" since '1' < '3'.
    EXPECT_EQ(list, (QList<QByteArray>{"ZleceniaZestawy;12-b.xml",
                                       "ZleceniaZestawy;12-zestaw-podstawowy.xml",
                                       "ZleceniaZestawy;3-a.xml"}));
    QByteArray xml;
    ASSERT_EQ(bin.SynchroPobierzPlik("ZleceniaZestawy", "12-b.xml", xml), WynikBin::OK);
    EXPECT_EQ(types(xml).size(), 2u);

    // an emptied folder: the listing succeeds with no line
    ASSERT_TRUE(b.clearStoreFolder("demo", fleetsim::kStageTypeSetFolder));
    // The leftover entry shows that a listing without lines empties the caller's list instead of
    // leaving it untouched.
    list = {"stale"};
    ASSERT_EQ(bin.SynchroListaPlikow("ZleceniaZestawy", "*.*", list), WynikBin::OK);
    EXPECT_TRUE(list.isEmpty());
}
