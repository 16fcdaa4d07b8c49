// The vehicle list against the emulator: the full list, the quick check of the saved copy, its
// validity, the copy of another login, the re-login after a lost session and the login block.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeKompresja.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "server/DostepXML.h"
#include "shell/OGlowneVL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

using velmo::test::TempProgramFolder;

namespace {

// Checks how the vehicle list is fetched, saved to a file and reused at later requests. The
// fixture gives the demo account recognisable values, points the program's folder for saved data
// at a temporary place and connects dx to the emulator. The tests then compare two things: what dx
// holds after a request, and how many full, quick and login requests the server has logged. Those
// counts run from the server's start, so each expected number includes the earlier requests of the
// same test.
class VehicleList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fleetsim::Options o;
        o.vehicles = 6;
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        // This is a copy of the account; nothing changes on the server until update puts it back.
        fleetsim::Account a = *server->accounts().find("demo");
        a.klu = 4321;
        a.nsr = 7;
        a.zez = 3;
        a.up3 = "3.0.1";
        a.messages = {{true, false, 255, 10, 30, "Przegląd serwera w niedzielę\nod 2:00"}};
        ASSERT_TRUE(server->accounts().update(a));
        // The saved copy is written under this folder, so it must exist before the first list is
        // fetched.
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/Test/");
        ASSERT_TRUE(QDir().mkpath(g.KatalogBaz));
        velmo::test::wskazEmulator(dx, *server);
    }
    void TearDown() override { server->stop(); }

    std::size_t seen(const std::string &command)
    {
        return server->log().entriesFor(command).size();
    }
    QString copy() const { return g.KatalogBaz + QStringLiteral("DozwPoj.bin"); }
    // Moves the file's modification time back by the given seconds; a negative number puts it in
    // the future. Qt needs the file open for this. A failed ASSERT here leaves just the helper,
    // not the calling test.
    void ageSeconds(int seconds)
    {
        QFile f(copy());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                  QFileDevice::FileModificationTime));
    }

    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
};

} // namespace

TEST_F(VehicleList, TheFullListArrivesAndIsSavedAndTheSavedCopyIsThenConfirmed)
{
    ASSERT_EQ(dx.Zaloguj(), 200);
    ASSERT_EQ(dx.PobierzListePojazdow(), 200);
    EXPECT_FALSE(dx.ListaZPamieci);
    const auto &fleet = server->fleet().vehicles();
    ASSERT_EQ(dx.OpisyPojazdow.size(), fleet.size());
    QList<std::int32_t> sns;
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        const TRekPojazdSerwera &p = dx.OpisyPojazdow[i];
        const fleetsim::VehicleSpec &v = fleet[i];
        EXPECT_EQ(p.SN, v.sn);
        EXPECT_EQ(p.ID, v.id);
        // The name is cut to 40 after the conversion to CP1250, where one character takes one
        // byte, so the limit is the same in characters and bytes.
        EXPECT_EQ(p.Nazwa, velmo::toCp1250(QString::fromStdString(v.name)).left(40));
        EXPECT_EQ(p.Rejestracja, velmo::toCp1250(QString::fromStdString(v.plate)));
        EXPECT_EQ(p.Kod.size(), 4);
        EXPECT_EQ(p.KSY10, v.ksy10);
        EXPECT_EQ(p.KKM, v.kkm);
        EXPECT_EQ(p.TP1, v.kind == fleetsim::VehicleKind::Truck ? 12 : 11);
        // Collected in the fleet's order, because NumeryPojazdow must keep that order both for the
        // full list and for the saved copy.
        sns.append(v.sn);
    }
    EXPECT_EQ(dx.NumeryPojazdow(), sns);
    // three for the terminals, seven naming the coded events (two of them the road cards', one
    // the drives' purpose, one the drivers' activities on the tours abroad)
    EXPECT_EQ(dx.GrupyKart.size(), 10u);
    ASSERT_EQ(dx.Komunikaty.size(), 1u);
    EXPECT_TRUE(dx.Komunikaty[0].Pogrubiony);
    EXPECT_EQ(dx.Komunikaty[0].Tekst, QStringLiteral("Przegląd serwera w niedzielę\nod 2:00"));
    EXPECT_EQ(glowny::NumerKlienta, 4321);
    EXPECT_EQ(glowny::NumerLoginu, 7);
    EXPECT_EQ(glowny::ZezwoleniaListy, 3);
    EXPECT_EQ(glowny::WersjaNowa3, QStringLiteral("3.0.1"));
    EXPECT_FALSE(dx.PobieranieTrwa.load());

    // the copy is the answer as it came, compressed
    QFile f(copy());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text;
    // The text is checked at both ends, so a copy cut short would be noticed.
    ASSERT_TRUE(Robocze::DekompresujStrumien(f.readAll(), text));
    EXPECT_TRUE(text.startsWith("\r\n<POJAZD>"));
    EXPECT_TRUE(text.endsWith("<RDRD>0</RDRD>"));

    // next login: the quick list confirms the copy, and its own messages count
    fleetsim::Account a = *server->accounts().find("demo");
    // The vehicles stay the same and only the messages and the version text change, so the copy
    // remains valid while the quick answer has something new to bring.
    a.messages = {{false, true, 0, 8, 0, "Nowa wersja programu"}};
    a.up3 = "3.0.2";
    ASSERT_TRUE(server->accounts().update(a));
    // Emptied so that the descriptors counted below must have been filled again by this request.
    dx.OpisyPojazdow.clear();
    ASSERT_EQ(dx.PobierzListePojazdow(), 200);
    EXPECT_TRUE(dx.ListaZPamieci);
    // The full request count stays at 1: the quick request alone was enough to confirm the copy.
    EXPECT_EQ(seen("PobierzDostepnePojazdy"), 1u);
    EXPECT_EQ(seen("PobierzFastDostepnePojazdy"), 1u);
    EXPECT_EQ(dx.OpisyPojazdow.size(), fleet.size());
    EXPECT_EQ(dx.NumeryPojazdow(), sns);
    ASSERT_EQ(dx.Komunikaty.size(), 1u);
    EXPECT_EQ(dx.Komunikaty[0].Tekst, QStringLiteral("Nowa wersja programu"));
    EXPECT_EQ(glowny::WersjaNowa3, QStringLiteral("3.0.2"));
}

TEST_F(VehicleList, AnotherListOnTheServerFetchesTheFullListAgain)
{
    ASSERT_EQ(dx.Zaloguj(), 200);
    ASSERT_EQ(dx.PobierzListePojazdow(), 200);
    fleetsim::Account a = *server->accounts().find("demo");
    // Starting at 1 leaves out the first vehicle, so the account now names five of the six.
    for (std::size_t i = 1; i < server->fleet().vehicles().size(); ++i)
        a.vehicles.push_back(server->fleet().vehicles()[i].sn); // the first one is gone
    ASSERT_TRUE(server->accounts().update(a));
    // Read before the second request, which is expected to overwrite the file.
    const QByteArray before = [&] {
        QFile f(copy());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_EQ(dx.PobierzListePojazdow(), 200);
    EXPECT_FALSE(dx.ListaZPamieci);
    // The quick request is still made first; it finds the copy out of date, and the second full
    // request follows.
    EXPECT_EQ(seen("PobierzFastDostepnePojazdy"), 1u);
    EXPECT_EQ(seen("PobierzDostepnePojazdy"), 2u);
    EXPECT_EQ(dx.OpisyPojazdow.size(), server->fleet().vehicles().size() - 1);
    QFile f(copy());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_NE(f.readAll(), before) << "the copy was rewritten";
}

TEST_F(VehicleList, TheSavedCopyIsUsedFor240MinutesEitherWay)
{
    ASSERT_EQ(dx.Zaloguj(), 200);
    ASSERT_EQ(dx.PobierzListePojazdow(), 200);
    // With the added half minute, 240 gives 14430 seconds, which is 240 whole minutes and still
    // valid, while 241 gives 14490 seconds, 241 whole minutes, and is refused. Negative values
    // test the same limit for a file dated in the future.
    const struct
    {
        int minutesAgo;
        bool used;
    } cases[] = {{240, true}, {-240, true}, {241, false}, {-241, false}};
    // Starts at 1 for the full request made above; each refused copy adds one more.
    std::size_t full = 1;
    for (const auto &c : cases) {
        // half a minute away from zero: the age is whole minutes, and the clock moves while the
        // request runs, so an exact -241 would read as 240 a moment later
        ageSeconds(c.minutesAgo * 60 + (c.minutesAgo < 0 ? -30 : 30));
        ASSERT_EQ(dx.PobierzListePojazdow(), 200) << c.minutesAgo;
        EXPECT_EQ(dx.ListaZPamieci, c.used) << c.minutesAgo;
        if (!c.used)
            ++full;
        EXPECT_EQ(seen("PobierzDostepnePojazdy"), full) << c.minutesAgo;
        // Reset so that the next case can't pass on the value left by this one.
        dx.ListaZPamieci = false;
    }
}

TEST_F(VehicleList, ACopySavedForAnotherLoginIsIgnored)
{
    fleetsim::Account other = fleetsim::AccountStore::demoAccount();
    other.login = "drugi";
    // One vehicle, so the two logins' lists can't be mistaken for each other.
    other.vehicles = {server->fleet().vehicles()[2].sn};
    other.klu = 99;
    ASSERT_TRUE(server->accounts().put(other, "haslo2"));
    ASSERT_EQ(dx.Zaloguj(), 200);
    ASSERT_EQ(dx.PobierzListePojazdow(), 200);
    // The same dx object changes login while the first login's copy is still in the folder.
    dx.UstawKodDostepu("<LG>drugi</LG><HS>haslo2</HS>");
    ASSERT_EQ(dx.Zaloguj(), 200);
    ASSERT_EQ(dx.PobierzListePojazdow(), 200);
    EXPECT_FALSE(dx.ListaZPamieci);
    EXPECT_EQ(seen("PobierzFastDostepnePojazdy"), 0u) << "the copy was not even checked";
    ASSERT_EQ(dx.OpisyPojazdow.size(), 1u);
    EXPECT_EQ(dx.OpisyPojazdow[0].SN, other.vehicles[0]);
    EXPECT_EQ(glowny::NumerKlienta, 99);
    // and now the copy is this login's
    ASSERT_EQ(dx.PobierzListePojazdow(), 200);
    EXPECT_TRUE(dx.ListaZPamieci);
}

TEST_F(VehicleList, ALostSessionIsLoggedInAgainOnce)
{
    ASSERT_EQ(dx.Zaloguj(), 200);
    // The client keeps its session id and learns from the next answer that the server no longer
    // knows it.
    server->forgetAllSessions();
    ASSERT_EQ(dx.PobierzListePojazdow(), 200);
    // The first request was refused and the second repeated after the new login; the two logins
    // are the one above and this renewal.
    EXPECT_EQ(seen("PobierzDostepnePojazdy"), 2u);
    EXPECT_EQ(seen("Logowanie"), 2u);
    EXPECT_EQ(dx.BlokadaLogowania.load(), 0);
    // the quick check of the saved copy does the same
    server->forgetAllSessions();
    ASSERT_EQ(dx.PobierzListePojazdow(), 200);
    EXPECT_TRUE(dx.ListaZPamieci);
    EXPECT_EQ(seen("PobierzFastDostepnePojazdy"), 2u);
    EXPECT_EQ(seen("Logowanie"), 3u);
}

TEST_F(VehicleList, AWrongPasswordLeavesNoSessionAndBlocksFurtherLogins)
{
    dx.UstawKodDostepu("<LG>demo</LG><HS>zle</HS>");
    const int login = dx.Zaloguj();
    EXPECT_EQ(login, 202) << "the server's status";
    // Without a session the list request is refused, tries one login of its own, which fails as
    // well, and is then repeated once. That accounts for the two logins and the two list requests.
    EXPECT_EQ(dx.PobierzListePojazdow(), 201);
    EXPECT_EQ(seen("Logowanie"), 2u);
    EXPECT_EQ(seen("PobierzDostepnePojazdy"), 2u) << "repeated once after the failed re-login";
    EXPECT_EQ(dx.BlokadaLogowania.load(), 600);
    // Refused on the client's side with its own status 251, which is why the login count below
    // stays at 2.
    EXPECT_EQ(dx.Zaloguj(), 251);
    EXPECT_EQ(seen("Logowanie"), 2u) << "blocked: nothing sent";
    EXPECT_TRUE(dx.OpisyPojazdow.empty());
    EXPECT_FALSE(QFile::exists(copy()));
}

TEST_F(VehicleList, NotStartedWhileAnotherRequestRunsAndNotSentWithoutAServer)
{
    ASSERT_EQ(dx.Zaloguj(), 200);
    // Set by hand to look like a request in progress. The call must return 0 without sending and
    // without touching the flag, which the test then clears itself.
    dx.PobieranieTrwa = true;
    EXPECT_EQ(dx.PobierzListePojazdow(), 0);
    EXPECT_EQ(seen("PobierzDostepnePojazdy"), 0u);
    dx.PobieranieTrwa = false;
    server->stop();
    EXPECT_EQ(dx.PobierzListePojazdow(), 253);
    // The flag has to be released after a failed connection too, or later requests would be turned
    // away as above.
    EXPECT_FALSE(dx.PobieranieTrwa.load());
}

TEST(DemoAccount, LetsTheNewerWindowsOpenAndWelcomesOncePerLogin)
{
    // the demo account as fleetsim makes it: the newer windows allowed (one permission for the
    // tracking and the route windows), and its welcome shown once, never every minute
    TempProgramFolder dir;
    Toglowny g;
    fleetsim::Options o;
    o.vehicles = 2;
    fleetsim::FleetServer server(o);
    ASSERT_TRUE(server.start());
    g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/Demo/");
    ASSERT_TRUE(QDir().mkpath(g.KatalogBaz));
    TODostepXML dx;
    velmo::test::wskazEmulator(dx, server);
    ASSERT_EQ(dx.Zaloguj(), 200);
    ASSERT_EQ(dx.PobierzListePojazdow(), 200);
    EXPECT_TRUE(glowny::ZezwolenieOknaNW());
    // the main map window's day comes as binary archive records, not through the slow transfer
    EXPECT_EQ(g.VerBinXML.load(), 1);
    ASSERT_EQ(dx.Komunikaty.size(), 1u);
    // A copy, so the time of the last showing can be changed without touching the list in dx.
    TRekMonitXML m = dx.Komunikaty[0];
    const TDateTime teraz = 46100.5;
    EXPECT_TRUE(OGlowneVL::KomunikatNalezny(m, teraz));
    m.OstatniePokazanie = teraz;
    // TDateTime counts days, so 2.0 / 1440 is two minutes.
    EXPECT_FALSE(OGlowneVL::KomunikatNalezny(m, teraz + 2.0 / 1440));
    server.stop();
}
