// The stage-type sets of the remote store: the demo account's seeded set as the listing and the
// download answer it (the document written out by hand), sets placed by tests beside it, and the
// seed made once only, so that a folder emptied on purpose stays empty.
#include "FleetsimTestSupport.h"

#include "fleetsim/StageTypeSets.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace fleetsim;

namespace {

std::string request(const std::string &session, const std::string &command,
                    const std::string &lines)
{
    return "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>" + command + "</ROZKAZ>" + lines;
}

Answer list(Backend &b, const std::string &session)
{
    return b.process(request(session, "SynchroPLK_ListFile",
                             "\r\n<TYP>ZleceniaZestawy</TYP>\r\n<MASKA>*.*</MASKA>"));
}

Answer recv(Backend &b, const std::string &session, const std::string &name)
{
    return b.process(request(session, "SynchroPLK_RecvFile",
                             "\r\n<TYP>ZleceniaZestawy</TYP>\r\n<NAZWA>" + name + "</NAZWA>"));
}

} // namespace

TEST(ZestawyZlecen, TheDemoAccountHasOneVersionedSet)
{
    Backend b{fstest::options()};
    ASSERT_TRUE(b.init());
    const std::string s = fstest::login(b);
    const Answer l = list(b, s);
    ASSERT_EQ(l.status, 200);
    EXPECT_EQ(l.body, "\r\n<NZ>ZleceniaZestawy</NZ>\r\n<FILE>12-zestaw-podstawowy.xml</FILE>");

    const Answer r = recv(b, s, "12-zestaw-podstawowy.xml");
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                      "<ZLECENIE_ZESTAW>\r\n"
                      "  <ZALADUNEK _TAG=\"Za\xC5\x82"
                      "adunek\"/>\r\n"
                      "  <ROZLADUNEK _TAG=\"Roz\xC5\x82"
                      "adunek\"/>\r\n"
                      "  <ZALADUNEK_CZESCIOWY _TAG=\"Do\xC5\x82"
                      "adunek\"/>\r\n"
                      "  <ODPRAWA_CELNA _TAG=\"Odprawa celna\"/>\r\n"
                      "  <TANKOWANIE _TAG=\"Tankowanie\"/>\r\n"
                      "  <WYMIANA_NACZEPY _TAG=\"Wymiana naczepy\"/>\r\n"
                      "  <PAUZA _TAG=\"Pauza kierowcy\"/>\r\n"
                      "</ZLECENIE_ZESTAW>\r\n");
}

TEST(ZestawyZlecen, TestsPlaceSetsOfTheirOwn)
{
    Backend b{fstest::options()};
    ASSERT_TRUE(b.init());
    const std::string s = fstest::login(b);
    // tied versions, versions 0, a name without a version, beside the seed
    for (const char *name : {"3-a.xml", "12-b.xml", "12-c.xml", "0-zero.xml", "bez_wersji.xml"})
        ASSERT_TRUE(b.placeStoreFile("demo", kStageTypeSetFolder, name,
                                     stageTypeSetXml({{"X_" + std::string(name, 1), "x"}})));
    const Answer l = list(b, s);
    ASSERT_EQ(l.status, 200);
    EXPECT_EQ(l.body, "\r\n<NZ>ZleceniaZestawy</NZ>\r\n<FILE>0-zero.xml</FILE>\r\n<FILE>12-b.xml"
                      "</FILE>\r\n<FILE>12-c.xml</FILE>\r\n<FILE>12-zestaw-podstawowy.xml</FILE>"
                      "\r\n<FILE>3-a.xml</FILE>\r\n<FILE>bez_wersji.xml</FILE>");
    EXPECT_EQ(recv(b, s, "12-c.xml").body, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                           "<ZLECENIE_ZESTAW>\r\n  <X_1 _TAG=\"x\"/>\r\n"
                                           "</ZLECENIE_ZESTAW>\r\n");

    // the tags are escaped; a name goes as given (a test may want an invalid one)
    EXPECT_EQ(stageTypeSetXml({{"1ZLY", "A&B \"<>\""}}),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ZLECENIE_ZESTAW>\r\n"
              "  <1ZLY _TAG=\"A&amp;B &quot;&lt;&gt;&quot;\"/>\r\n</ZLECENIE_ZESTAW>\r\n");

    // names stay inside the account's store
    std::string why;
    EXPECT_FALSE(b.placeStoreFile("demo", kStageTypeSetFolder, "../x.xml", "x", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(b.placeStoreFile("demo", "..\\inne", "x.xml", "x"));
    EXPECT_FALSE(b.placeStoreFile("../demo", kStageTypeSetFolder, "x.xml", "x"));

    // an emptied folder lists nothing
    ASSERT_TRUE(b.clearStoreFolder("demo", kStageTypeSetFolder));
    EXPECT_EQ(list(b, s).body, "\r\n<NZ>ZleceniaZestawy</NZ>");
}

TEST(ZestawyZlecen, TheSeedComesOnceToADataFolder)
{
    const auto dir = std::filesystem::temp_directory_path() / "fleetsim-zestawy-XXXXXX";
    std::string tmpl = dir.string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    Options o = fstest::options();
    o.dataDir = tmpl;
    {
        Backend b{o};
        ASSERT_TRUE(b.init());
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(tmpl)
                                                     / "pliki/demo/magazyn/ZleceniaZestawy"
                                                     / kDemoStageTypeSetName));
        ASSERT_TRUE(b.clearStoreFolder("demo", kStageTypeSetFolder));
    }
    {
        Backend b{o}; // the same data folder again: the emptied folder stays empty
        ASSERT_TRUE(b.init());
        const std::string s = fstest::login(b);
        EXPECT_EQ(list(b, s).body, "\r\n<NZ>ZleceniaZestawy</NZ>");
    }
    std::filesystem::remove_all(tmpl);
}
