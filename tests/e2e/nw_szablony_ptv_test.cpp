// The web-map window's vehicle templates and currency rates over loopback: templates stored in the
// emulator's file store and listed back through the fetch type's alias, rates read from the
// emulator's copy of the bank's rate folder for the day the page names.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "maps/KontenerNagrywajacy.h"
#include "server/DostepXML.h"
#include "server/NWPomocniczeSrv.h"
#include "shell/KursyWalut.h"
#include "support/TestSupport.h"
#include "tracking/NW_OknoSledzenia.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <set>

using namespace velmo::sledzenie;

namespace {

// One loopback bench per test: an emulator with its own data folder, a logged-in client and the
// window logic, whose scripts end up in a recording page. Members are destroyed in reverse order,
// so the window logic goes before the page and server it works with, and the server before its
// data folder.
struct Stanowisko
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    QTemporaryDir data;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TKontenerNagrywajacy strona;
    std::unique_ptr<TNW_OknoSledzeniaLogika> l;

    // Kept out of a constructor because ASSERT_* needs a function returning void. A failed ASSERT
    // only leaves this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE to end the test too.
    void start()
    {
        fleetsim::Options o;
        o.vehicles = 3;
        o.dataDir = data.path().toStdString();
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        // The port is asked of the running server, so the address can be formed only after its
        // start.
        g.ConfigCfg.KursyWalut_Adres = QStringLiteral("http://127.0.0.1:%1/Kursy/xml/").arg(server->port());
        TNW_OknoSledzeniaLogika::TUslugi u;
        TNW_OknoSledzeniaLogika::TUslugi::MagazynSerwera(u);
        TNW_OknoSledzeniaLogika::TUslugi::CzytnikKursow(u);
        l = std::make_unique<TNW_OknoSledzeniaLogika>(strona, std::move(u));
        // the page as it stands once loaded
        l->FormCreate(true, false);
        l->DocumentComplete();
        l->FPageReady = true;
        // Drops the scripts recorded while the page was set up; the tests compare the whole list,
        // so it must hold their own calls only.
        strona.WyczyscSkrypty();
    }
};

} // namespace

TEST(NWSzablonyPTVE2e, ATemplateIsStoredAndComesBackInTheListing)
{
    Stanowisko s;
    ASSERT_NO_FATAL_FAILURE(s.start());
    // Without FILE the template gets a numbered name, ptv-vt-1.txt; the next one brings wlasny.txt
    // and keeps it. The value travels as cp1250 bytes, and the Polish letters must reach the
    // script intact.
    s.l->SetStringValue("ptvVTsave", velmo::toCp1250(QStringLiteral("NAME=Ciężki&PROFILE=truck&WIDTH=255")));
    s.l->SetStringValue("ptvVTsave", "FILE=wlasny.txt&NAME=Lekki&HEIGHT=210");
    EXPECT_EQ(s.strona.Skrypty(),
              QStringList({QStringLiteral("setOptionValue(\"ptv-vt-file\", \"Ciężki=ptv-vt-1.txt\")"),
                           QStringLiteral("setOptionValue(\"ptv-vt-file\", \"Lekki=wlasny.txt\")")}));
    EXPECT_TRUE(s.ui->callsOf(QStringLiteral("message")).isEmpty());

    s.strona.WyczyscSkrypty();
    s.l->SetStringValue("ptvVTrefresh", "");
    // Each stored template comes back with its file name put in front as FILE=, and one
    // ptv-vt-init with an empty value closes the listing.
    EXPECT_EQ(s.strona.Skrypty(),
              QStringList({QStringLiteral("setOptionValue(\"ptv-vt-load\",\"FILE=ptv-vt-1.txt&NAME=Ciężki&PROFILE=truck&WIDTH=255\")"),
                           QStringLiteral("setOptionValue(\"ptv-vt-load\",\"FILE=wlasny.txt&NAME=Lekki&HEIGHT=210\")"),
                           QStringLiteral("setOptionValue(\"ptv-vt-init\",\"\")")}));

    // a third one without FILE takes the next free number
    s.strona.WyczyscSkrypty();
    // Two files are stored by now, yet the number is 2 and not 3: wlasny.txt uses up no number.
    s.l->ZapiszSzablonPTV(QStringLiteral("NAME=Trzeci"));
    EXPECT_EQ(s.strona.Skrypty(),
              QStringList{QStringLiteral("setOptionValue(\"ptv-vt-file\", \"Trzeci=ptv-vt-2.txt\")")});
}

TEST(NWSzablonyPTVE2e, RatesComeFromTheStandInForTheDayOfTheTime)
{
    Stanowisko s;
    ASSERT_NO_FATAL_FAILURE(s.start());
    TDateTime dzien = 0;
    ASSERT_TRUE(velmo::tryEncodeDate(2023, 11, 14, dzien));
    TOKursyWalut k(s.g.ConfigCfg.KursyWalut_Adres);
    ASSERT_TRUE(k.PobierzKursyNaDzien(dzien));
    // Makes sure the table is from the very day asked for, since the expected rates below are
    // taken from it.
    ASSERT_TRUE(k.OstatniaTabela().contains(QLatin1String("<data_publikacji>2023-11-14")));
    const auto kurs = [&k](const char *kod) {
        return QString::number(k.Kurs(QString::fromLatin1(kod))->kurs, 'f', 4);
    };

    // Read as milliseconds since 1970, the number after @ is 14 November 2023, 22:13:20 UTC, the
    // day encoded above. XYZ has no rate and is left out of the script without a gap or an error.
    s.l->SetStringValue("ptvGetRates", "EUR,XYZ,USD@1700000000000");
    EXPECT_EQ(s.strona.Skrypty(),
              QStringList{QStringLiteral("setOptionValue(\"ptv-rates-load\",\"EUR=%1&USD=%2\")")
                                  .arg(kurs("EUR"), kurs("USD"))});

    // a day with no table within the reader's week: its status, nothing to the page
    s.server->kursy().setLastDay(fleetsim::Dzien{2023, 11, 1});
    s.strona.WyczyscSkrypty();
    // The newest table is now 13 days older than the day asked for, too old to stand in for it.
    s.l->SetStringValue("ptvGetRates", "EUR@1700000000000");
    EXPECT_TRUE(s.strona.Skrypty().isEmpty());
    const auto m = s.ui->callsOf(QStringLiteral("message"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].text, QStringLiteral("Brak kursów walut za wybrany dzień"));
}

TEST(NWSzablonyPTVE2e, TheNavigationKindOfEveryTerminalAndNoneForAnUnknownVehicle)
{
    velmo::test::TempProgramFolder dir;
    QTemporaryDir data;
    Toglowny g;
    fleetsim::Options o;
    o.vehicles = 12;
    o.dataDir = data.path().toStdString();
    fleetsim::FleetServer server(o);
    ASSERT_TRUE(server.start());
    TODostepXML dx;
    velmo::test::wskazEmulator(dx, server);
    ASSERT_EQ(dx.Zaloguj(), 200);
    std::set<std::int32_t> rodzaje;
    for (const auto &v : server.fleet().vehicles()) {
        SCOPED_TRACE(v.id);
        const std::int32_t r = NWPomocniczeSrv::RodzajNawigacji(v.id);
        // Integer division groups the indexes by three: index 4 gives 4 / 3 = 1, index 10 gives 3
        // % 3 = 0. Indexes below 3 give only 0, so this test needs a larger fleet than the bench
        // has.
        EXPECT_EQ(r, v.terminal ? (v.index / 3) % 3 : -1);
        rodzaje.insert(r);
    }
    EXPECT_EQ(rodzaje, (std::set<std::int32_t>{-1, 0, 1, 2})) << "the fleet holds every kind of terminal";
    EXPECT_EQ(NWPomocniczeSrv::RodzajNawigacji(987654), -2) << "a vehicle the server does not know";
}
