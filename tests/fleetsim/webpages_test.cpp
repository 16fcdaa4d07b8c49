// The emulator as the provider's web server of the map pages: files of its page folder answered
// to GET requests at their paths, with their content types, and nothing outside the folder.
#include "FleetsimTestSupport.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/WebPages.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Builds a fresh temporary tree for each test: the page folder web with files of several kinds,
// and next to it a page that must stay out of reach. TearDown removes the tree.
class PageFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp puts the real name in place of the six X.
        char tmpl[] = "/tmp/fleetsim-web-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        write("web/google/zd/mapaikonki.html", "<html>symbole</html>");
        write("web/leaflet/leaflet.js", "var L = {};");
        write("web/leaflet/leaflet.css", ".x{}");
        write("web/leaflet/images/marker-icon.png", "\x89PNG");
        write("web/notatki.txt", "not a page file");
        write("haslo.html", "outside the folder");
        // The link lies inside the folder and has a page's extension, so a check of the path's
        // text alone would let it through; it has to be refused for where it leads.
        fs::create_symlink(root / "haslo.html", root / "web/google/link.html");
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string &rel, const std::string &text)
    {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }

    fs::path root;
};

} // namespace

TEST_F(PageFolder, FilesOfThePageKindsAtTheirPathsAndNothingElse)
{
    fleetsim::WebPages pages((root / "web").string());
    ASSERT_TRUE(pages.available());
    const struct
    {
        const char *path;
        const char *type;
        const char *body;
    } served[] = {
            {"/google/zd/mapaikonki.html", "text/html; charset=utf-8", "<html>symbole</html>"},
            {"/leaflet/leaflet.js", "application/javascript; charset=utf-8", "var L = {};"},
            {"/leaflet/leaflet.css", "text/css; charset=utf-8", ".x{}"},
            {"/leaflet/images/marker-icon.png", "image/png", "\x89PNG"},
    };
    for (const auto &s : served) {
        const auto f = pages.find(s.path);
        ASSERT_TRUE(f) << s.path;
        EXPECT_EQ(f->contentType, s.type);
        EXPECT_EQ(f->body, s.body);
    }
    // Refused are folders, a missing slash in front, a kind of file that is not served, steps
    // upward, the link that leads out, a hidden name, a double slash, a query, a missing file and
    // backslashes. Some of these would reach a real page if the path were tidied up first.
    for (const char *refused :
         {"/", "", "google/zd/mapaikonki.html", "/google/zd", "/notatki.txt", "/../haslo.html",
          "/google/../../haslo.html", "/google/link.html", "/.ukryty.html", "/google//zd/mapaikonki.html",
          "/google/zd/mapaikonki.html?x=1", "/google/zd/brak.html", "/google\\zd\\mapaikonki.html"})
        EXPECT_FALSE(pages.find(refused)) << refused;
    EXPECT_FALSE(fleetsim::WebPages((root / "brak").string()).available());
}

TEST_F(PageFolder, GetRequestsReachThePagesAndProtocolRequestsTheCommands)
{
    fleetsim::Options o = fstest::options(2);
    o.webDir = (root / "web").string();
    fleetsim::FleetServer server(o);
    ASSERT_TRUE(server.start());
    // The port is read from the server once it has started, not fixed in the test.
    httplib::Client c("127.0.0.1", server.port());
    auto page = c.Get("/google/zd/mapaikonki.html");
    // The result is empty when no answer came, so it has to be checked before it is dereferenced.
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(page->body, "<html>symbole</html>");
    auto missing = c.Get("/google/zd/brak.html");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    auto outside = c.Get("/google/link.html");
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->status, 404);
    // the protocol goes on as before
    auto login = c.Post("/", fstest::loginRequest("demo", "demo"), "text/plain");
    // The same server and connection object now send a login by POST, and the session id in the
    // answer shows that serving pages has not taken over the protocol's path.
    ASSERT_TRUE(login);
    EXPECT_FALSE(fstest::value(login->body, "IDSESJI").empty());
    server.stop();
}
