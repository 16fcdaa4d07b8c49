// The login of the start against the emulator: the stored login, the prompted one and the reason
// of a failure.
#include "core/Oglowny.h"
#include "fleetsim/FleetServer.h"
#include "server/AdresySerwerow.h"
#include "server/DostepXML.h"
#include "shell/LogowanieProgramu.h"
#include "shell/OGlowneVL.h"
#include "tables/TabeleWspolne.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// Each test gets its own emulator, data module and address object, and writes KodDanych itself
// before calling zaloguj, because the stored login code decides which path the login takes.
// TearDown stops the server while the other members still exist.
class StartLogin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fleetsim::Options o;
        o.vehicles = 4;
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        // This flag lives in a namespace, not in the fixture, so a login made by an earlier test
        // would otherwise still be set here.
        glowny::PoLogowaniu = false;
        dx.DataModuleCreate();
        // The port is read only after start() has succeeded; a failed ASSERT above leaves SetUp
        // and the test body does not run.
        adresy.Aktywny.AdresDanych = "http://127.0.0.1:" + QByteArray::number(server->port());
    }
    void TearDown() override { server->stop(); }

    // Members are built in this order and destroyed in reverse, so the folder and the scripted UI
    // outlive the server and the modules.
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TOAdresySerwerow adresy;
};

} // namespace

TEST_F(StartLogin, TheStoredLoginFetchesTheVehicleList)
{
    adresy.Aktywny.KodDanych = "<LG>demo</LG><HS>demo</HS>";
    velmo::TDomyslneLogowanie login;
    // The reason starts non-empty, so the check for an empty one proves that a successful login
    // clears it.
    QString reason = QStringLiteral("stale");
    EXPECT_TRUE(login.zaloguj(reason));
    EXPECT_TRUE(reason.isEmpty());
    EXPECT_EQ(dx.OpisyPojazdow.size(), 4u);
    EXPECT_FALSE(dx.LoginZapytany);
    EXPECT_TRUE(ui->callsOf(QStringLiteral("login")).isEmpty());
}

TEST_F(StartLogin, TheWordLogowanieAsksForTheLogin)
{
    adresy.Aktywny.KodDanych = "<LG>logowanie</LG><HS>cokolwiek</HS>";
    // The answer has to be queued before zaloguj runs, since the scripted UI hands it out in place
    // of a dialog.
    ui->queueLogin(velmo::LoginAnswer{QStringLiteral("demo"), QStringLiteral("demo")});
    int hidden = 0, shown = 0;
    velmo::TDomyslneLogowanie login;
    login.ukryjOknoStartowe = [&] { ++hidden; };
    login.pokazOknoStartowe = [&] { ++shown; };
    QString reason;
    EXPECT_TRUE(login.zaloguj(reason));
    EXPECT_TRUE(dx.LoginZapytany);
    EXPECT_EQ(dx.KodDostepu(), QByteArray("<LG>demo</LG><HS>demo</HS>"));
    // A typed login replaces the code for SMS and maps too, not only the one for data.
    EXPECT_EQ(adresy.Aktywny.KodSMS, dx.KodDostepu());
    EXPECT_EQ(adresy.Aktywny.KodMap, dx.KodDostepu());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(StartLogin, AWrongTypedLoginIsToldAndGivesTheReason)
{
    adresy.Aktywny.KodDanych = "<LG>logowanie</LG><HS></HS>";
    ui->queueLogin(velmo::LoginAnswer{QStringLiteral("demo"), QStringLiteral("zle")});
    velmo::TDomyslneLogowanie login;
    QString reason;
    EXPECT_FALSE(login.zaloguj(reason));
    // The two texts differ: the caller gets the reason through the parameter, while the user is
    // shown a message about the login.
    EXPECT_EQ(reason, QStringLiteral("Brak autoryzacji XML"));
    EXPECT_TRUE(ui->messages().contains(QStringLiteral("Błąd dostępu, prawdopodobnie zły login")));
}

TEST(StartLoginHook, AnInstalledLoginReplacesTheDefault)
{
    struct Fixed : velmo::TLogowanieProgramu
    {
        bool zaloguj(QString &reason) override
        {
            reason = QStringLiteral("z modułu bazy pojazdów");
            return false;
        }
    } fixed;
    velmo::setLogowanieProgramu(&fixed);
    QString reason;
    EXPECT_FALSE(velmo::logowanieProgramu().zaloguj(reason));
    EXPECT_EQ(reason, QStringLiteral("z modułu bazy pojazdów"));
    // The hook keeps the address of a local object, so it must be taken out before this function
    // returns.
    velmo::setLogowanieProgramu(nullptr);
    EXPECT_NE(&velmo::logowanieProgramu(), &fixed);
}

TEST_F(StartLogin, SignalDefinitionsOfTheChosenVehiclesReplaceTheirRecords)
{
    adresy.Aktywny.KodDanych = "<LG>demo</LG><HS>demo</HS>";
    g.KatalogBaz = dir.path();
    velmo::TDomyslneLogowanie login;
    QString reason;
    ASSERT_TRUE(login.zaloguj(reason));
    ASSERT_GE(dx.OpisyPojazdow.size(), 2u);
    const std::int32_t sn = dx.OpisyPojazdow[0].SN;
    // a vehicle without a serial number is skipped and does not move the bar
    EXPECT_EQ(OGlowneVL::PobierzDefinicjeSygnalow({sn, 0}), 1);
    EXPECT_EQ(ui->callsOf(QStringLiteral("progressStep")).size(), 1);
    EXPECT_EQ(ui->callsOf(QStringLiteral("progressShow"))[0].text,
              QStringLiteral("Trwa odczyt z serwera"));
    // The definitions land in a global table, which is why the test drops it at the end.
    ASSERT_TRUE(glowny::TabelaSygnalowPoj);
    // An index of 0 or more means that the vehicle was found in the table.
    EXPECT_GE(glowny::TabelaSygnalowPoj->IndeksPojazdu(sn), 0);
    QStringList names;
    OGlowneVL::NazwySygnalow(names);
    EXPECT_FALSE(names.isEmpty());
    glowny::TabelaSygnalowPoj.reset();
}
