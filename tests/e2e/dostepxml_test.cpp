// The client end of the protocol against the emulator over loopback: framing, login, the 201
// rule, the watchdog, the busy flags.
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "fleetsim/FleetServer.h"
#include "platform/HttpConnection.h"
#include "server/DostepXML.h"
#include "server/Logowanie.h"
#include "support/TestSupport.h"
#include "e2e/ServerE2eSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

using velmo::test::TempProgramFolder;

namespace {

class ServerAccess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fleetsim::Options o;
        o.vehicles = 5;
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        glowny::PoLogowaniu = false;
        velmo::test::wskazEmulator(dx, *server, "/");
    }
    void TearDown() override { server->stop(); }

    // requests of a command the emulator has seen
    std::size_t seen(const std::string &command) { return server->log().entriesFor(command).size(); }

    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
};

} // namespace

TEST(RequestText, CommandWithoutParametersAndEmptySessionIsByteExact)
{
    const TRozkazXML r("PobierzFastDostepnePojazdy", "");
    EXPECT_EQ(r.tekst(), QByteArray("\r\n<IDSESJI></IDSESJI>\r\n<ROZKAZ>PobierzFastDostepnePojazdy</ROZKAZ>"));
}

TEST(RequestText, LoginRequestIsByteExact)
{
    EXPECT_EQ(Logowanie::TekstZadania("jan", "tajne", "-12345", 0),
              QByteArray("\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n\t<LOGIN>jan</LOGIN>\r\n\t<HASLO>tajne</HASLO>"
                         "\r\n <UNIK>-12345</UNIK>\r\n  <LSTZNEV>0</LSTZNEV>\r\n  <VR>v2.44</VR>"));
}

TEST(RequestText, ValuesThatWouldChangeTheRequestAreRefused)
{
    const struct
    {
        QByteArray value;
        bool ok;
    } cases[] = {
        {"Warszawa Wola", true},
        {"a<b>c", true},           // no tag of this request
        {"<3 \xB3\xF3\x64\xBC", true},
        {"dwie\r\nlinie", false},
        {"linia\n", false},
        {"x</NAZWA>", false},      // its own closing tag
        {"x<NAZWA>", false},
        {"x<IDSESJI>y</IDSESJI>", false},
        {"<KOD>1</KOD>", false},   // a tag added after it would be found here first
    };
    for (const auto &c : cases) {
        TRozkazXML r("Polecenie", "S1");
        r.dodaj("NAZWA", QByteArrayView(c.value)).dodaj("KOD", 7);
        EXPECT_EQ(!r.tekst().isEmpty(), c.ok) << c.value.toStdString();
        EXPECT_EQ(r.ok(), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(r.blad().contains(QStringLiteral("NAZWA"))) << r.blad().toStdString();
        }
    }
    TRozkazXML d("P", "S");
    d.dodajDate("OKRESOD", 0).dodajDate("OKRESDO", 45351.5).dodajJesli("OPCJA", "");
    EXPECT_EQ(d.tekst(), QByteArray("\r\n<IDSESJI>S</IDSESJI>\r\n<ROZKAZ>P</ROZKAZ>\r\n<OKRESOD></OKRESOD>"
                                    "\r\n<OKRESDO>240229120000</OKRESDO>"));
}

TEST_F(ServerAccess, LoginFillsTheSessionAndTheGlobalState)
{
    EXPECT_EQ(dx.Zaloguj(), 200);
    EXPECT_FALSE(dx.IdSesji().isEmpty());
    EXPECT_EQ(dx.OkresOdswiezania.load(), 60);
    EXPECT_TRUE(glowny::PoLogowaniu.load());
    EXPECT_EQ(g.ZEZW.load(), -1);
    EXPECT_EQ(g.BFU1.load(), -1);
    EXPECT_EQ(g.PPI.load(), 0);
    const auto logins = server->log().entriesFor("Logowanie");
    ASSERT_EQ(logins.size(), 1u);
    for (const auto &[tag, value] : logins[0].tags)
        if (tag == "HASLO") {
            EXPECT_NE(value, "demo") << "the emulator's log masks passwords";
        }
}

TEST_F(ServerAccess, AccountValuesReachTheGlobalState)
{
    fleetsim::Account a = *server->accounts().find("demo");
    a.pollSeconds = 30;
    a.zezw = 0x40;
    a.bfu = {1, 2, 3, 4};
    a.mdw = 31;
    a.pin = 4711;
    a.k3 = {"alfa", "beta", "gamma"};
    a.infoText = "Przerwa techniczna w niedzielę";
    ASSERT_TRUE(server->accounts().update(a));
    ASSERT_EQ(dx.Zaloguj(), 200);
    EXPECT_EQ(dx.OkresOdswiezania.load(), 30);
    EXPECT_EQ(g.ZEZW.load(), 0x40);
    EXPECT_EQ(g.BFU3.load(), 3);
    EXPECT_EQ(g.MDW.load(), 31);
    EXPECT_EQ(g.PPI.load(), 4711);
    EXPECT_EQ(g.ListaK3, (QStringList{"alfa", "beta", "gamma"}));
    EXPECT_EQ(dx.InfoTekst, QStringLiteral("Przerwa techniczna w niedzielę"));
}

TEST_F(ServerAccess, WrongPasswordGivesTheServersStatusAndNoSession)
{
    dx.UstawKodDostepu("<LG>demo</LG><HS>zle</HS>");
    const int s = dx.Zaloguj();
    EXPECT_NE(s, 200);
    EXPECT_GE(s, 202);
    EXPECT_LT(s, 300);
    EXPECT_TRUE(dx.IdSesji().isEmpty());
    // a credential line without a password blocks logins for ten minutes
    dx.UstawKodDostepu("<LG>demo</LG>");
    EXPECT_EQ(dx.Zaloguj(), 251);
    EXPECT_EQ(dx.BlokadaLogowania.load(), 600);
    const auto before = seen("Logowanie");
    dx.UstawKodDostepu("<LG>demo</LG><HS>demo</HS>");
    EXPECT_EQ(dx.Zaloguj(), 251) << "blocked";
    EXPECT_EQ(seen("Logowanie"), before);
    dx.ZdejmijBlokadeLogowania();
    EXPECT_EQ(dx.Zaloguj(), 200);
}

TEST_F(ServerAccess, ForgottenSessionIsReloggedAndTheCommandRepeatedOnce)
{
    ASSERT_EQ(dx.Zaloguj(), 200);
    const QByteArray oldId = dx.IdSesji();
    server->forgetAllSessions();
    QByteArray answer;
    EXPECT_EQ(dx.WyslijRozkaz(dx.NowyRozkaz("PobierzFastDostepnePojazdy"), &answer), 200);
    EXPECT_TRUE(answer.contains("<PJ>"));
    EXPECT_NE(dx.IdSesji(), oldId);
    const auto posts = server->log().entriesFor("PobierzFastDostepnePojazdy");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].status, 201);
    EXPECT_EQ(posts[1].status, 200);
    EXPECT_EQ(QByteArray::fromStdString(posts[1].session), dx.IdSesji()) << "the repeat carries the new id";
}

TEST_F(ServerAccess, TwoHundredOneOnTheRepeatGivesTwoHundredOneWithoutAThirdPost)
{
    ASSERT_EQ(dx.Zaloguj(), 200);
    server->answerStatus("PobierzFastDostepnePojazdy", 201, 2);
    QByteArray answer;
    EXPECT_EQ(dx.WyslijRozkaz(dx.NowyRozkaz("PobierzFastDostepnePojazdy"), &answer), 201);
    EXPECT_EQ(seen("PobierzFastDostepnePojazdy"), 2u);
    EXPECT_EQ(seen("Logowanie"), 2u);
}

TEST_F(ServerAccess, AnHttpErrorIsTheFamilysNotSentNumber)
{
    ASSERT_EQ(dx.Zaloguj(), 200);
    server->answerStatus("PobierzFastDostepnePojazdy", 404);
    EXPECT_EQ(dx.WyslijRozkaz(dx.NowyRozkaz("PobierzFastDostepnePojazdy"), nullptr), 212);
    // Qt's network layer posts again by itself when a connection closes before any answer byte,
    // so the drop must last for its tries too to reach the caller
    server->dropConnection("PobierzFastDostepnePojazdy", 3);
    EXPECT_EQ(dx.WyslijRozkaz(dx.NowyRozkaz("PobierzFastDostepnePojazdy"), nullptr), 212);
    server->clearFaults();
    // other server statuses come back as they are
    server->answerStatus("PobierzFastDostepnePojazdy", 220);
    EXPECT_EQ(dx.WyslijRozkaz(dx.NowyRozkaz("PobierzFastDostepnePojazdy"), nullptr), 220);
}

TEST_F(ServerAccess, AStalledAnswerIsDroppedByTheWatchdogAndTheConnectionWorksAgain)
{
    ASSERT_EQ(dx.Zaloguj(), 200);
    dx.UstawOkresWatchdoga(5); // 121 ticks in about 0.6 s
    server->stallAnswer("PobierzFastDostepnePojazdy");
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(dx.WyslijRozkaz(dx.NowyRozkaz("PobierzFastDostepnePojazdy"), nullptr), 212);
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_EQ(dx.LicznikZadania(TPolaczenie::SynchroHTTP).load(), -1);
    server->releaseStalled();
    QByteArray answer;
    EXPECT_EQ(dx.WyslijRozkaz(dx.NowyRozkaz("PobierzFastDostepnePojazdy"), &answer), 200);
    EXPECT_TRUE(answer.contains("<PJ>"));
}

TEST_F(ServerAccess, TheLoginIsBoundedByTheWatchdogToo)
{
    dx.UstawOkresWatchdoga(5);
    server->stallAnswer("Logowanie");
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(dx.Zaloguj(), 250);
    EXPECT_LT(t.elapsed(), 10000);
    server->releaseStalled();
    EXPECT_EQ(dx.Zaloguj(), 200);
}

TEST_F(ServerAccess, ABusySynchronisationConnectionRefusesASecondCommandWithoutPosting)
{
    ASSERT_EQ(dx.Zaloguj(), 200);
    server->delayAnswer("PobierzFastDostepnePojazdy", std::chrono::milliseconds(400));
    int nested = -1;
    // a timer handled while the first command waits starts a second one (re-entrancy)
    QTimer::singleShot(100, [&] { nested = dx.WyslijRozkaz(dx.NowyRozkaz("PobierzDostepnePojazdy"), nullptr); });
    EXPECT_EQ(dx.WyslijRozkaz(dx.NowyRozkaz("PobierzFastDostepnePojazdy"), nullptr), 200);
    EXPECT_EQ(nested, 212);
    EXPECT_EQ(seen("PobierzDostepnePojazdy"), 0u);
    EXPECT_FALSE(dx.SynchroZajete.load());
    // and the re-login refuses too while the connection is busy
    dx.SynchroZajete = true;
    EXPECT_EQ(dx.ZalogujPonownie(), 212);
    dx.SynchroZajete = false;
}

TEST_F(ServerAccess, ARefusedValueIsNeverSent)
{
    ASSERT_EQ(dx.Zaloguj(), 200);
    TRozkazXML r = dx.NowyRozkaz("PobierzFastDostepnePojazdy");
    r.dodaj("NAZWA", QByteArrayView("a\r\n<ROZKAZ>UsunWszystko</ROZKAZ>"));
    QString error;
    EXPECT_EQ(dx.WyslijRozkaz(r, nullptr, TODostepXML::TSposobWyslania{}, &error), 211);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(seen("PobierzFastDostepnePojazdy"), 0u);
}

TEST_F(ServerAccess, EventChangeNoticesDropStaleCachedDays)
{
    const std::int32_t sn = server->fleet().vehicles().at(0).sn;
    const std::int32_t other = sn * 10 + 1; // a serial number that starts with the first one's digits
    const std::int64_t today = velmo::dayNumber(velmo::now());
    QDir().mkpath(dir.file("CacheE"));
    auto key = [](std::int64_t day) { return QString::fromLatin1(Robocze::DataTekstRRMMDD(double(day))); };
    const QString keep = QStringLiteral("CacheE/%1_%2.c02").arg(sn).arg(key(today - 10));
    const QString stale = QStringLiteral("CacheE/%1_%2.c02").arg(sn).arg(key(today - 3));
    const QString staleToday = QStringLiteral("CacheE/%1_%2_%2.c02").arg(sn).arg(key(today));
    const QString otherVehicle = QStringLiteral("CacheE/%1_%2.c02").arg(other).arg(key(today - 3));
    for (const QString &f : {keep, stale, staleToday, otherVehicle})
        ASSERT_TRUE(dir.write(f, "x"));

    const int id = server->accounts().addChangeNotice(sn, static_cast<int>(today - 5));
    ASSERT_EQ(dx.Zaloguj(), 200);
    EXPECT_TRUE(dir.exists(keep));
    EXPECT_FALSE(dir.exists(stale));
    EXPECT_FALSE(dir.exists(staleToday));
    EXPECT_TRUE(dir.exists(otherVehicle));
    EXPECT_EQ(Logowanie::OstatniaZmiana(), id);
    // the next login sends the number and so receives no notice again
    ASSERT_TRUE(dir.write(stale, "x"));
    ASSERT_EQ(dx.Zaloguj(), 200);
    EXPECT_TRUE(dir.exists(stale));
    const auto logins = server->log().entriesFor("Logowanie");
    bool sent = false;
    for (const auto &[tag, value] : logins.back().tags)
        if (tag == "LSTZNEV")
            sent = value == std::to_string(id);
    EXPECT_TRUE(sent);
}

TEST(EventChangeNotices, HandledListAndItsLimit)
{
    TempProgramFolder dir;
    QByteArray zk;
    for (int i = 1; i <= 250; ++i)
        zk += QByteArray::number(1000 + i) + "\r\n";
    zk += "5\r\n";
    ASSERT_TRUE(dir.write("ZNEV_zk.txt", zk));
    const QString todayFile = QStringLiteral("CacheE/77_%1.c02")
                                  .arg(QString::fromLatin1(Robocze::DataTekstRRMMDD(velmo::today())));
    ASSERT_TRUE(dir.write(todayFile, "x"));
    const QList<QByteArray> answer = {"<Z>", "<ID>5</ID>", "<SNP>77</SNP>", "<DOD>0</DOD>", "</Z>",
                                      "<Z>", "<ID>17</ID>", "<SNP>-1</SNP>", "</Z>",
                                      "<Z>", "<ID>9</ID>", "<SNP>77</SNP>", "<DOD>1</DOD>", "</Z>"};
    Logowanie::ObsluzZmianyZdarzen(answer, velmo::now());
    // 5 is listed as handled: nothing deleted for it, but it counts for the highest number; the
    // block without a vehicle is skipped; 9 deletes (from day 1: everything up to tomorrow)
    EXPECT_EQ(Logowanie::OstatniaZmiana(), 9);
    EXPECT_FALSE(dir.exists(todayFile));
    const QList<QByteArray> left = velmo::splitLines(dir.read("ZNEV_zk.txt"));
    EXPECT_EQ(left.size(), 200);
    EXPECT_EQ(left.first(), QByteArray("1051"));
    EXPECT_EQ(left.last(), QByteArray("1250"));
}
