// The areas, periods and signal-definition commands of the tables through the real client code
// against the emulator over loopback.
#include "e2e/TablesE2eSupport.h"
#include "fleetsim/Text.h"
#include "server/PolecenieTabel.h"
#include "tables/BXML_Obszary.h"
#include "tables/BXML_OkresyZ.h"
#include "tables/BXML_SygnalyPoj.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Adds nothing of its own. The server, the client dx and the request counter seen() used by the
// tests all come from the base fixture.
class TableCommands : public velmo::test::TablesServerTest
{
};

// Cuts a record's text into the list of lines that the commands take. Empty pieces are dropped and
// one trailing CR is removed, so "a\r\nb\n" gives "a" and "b". The emptiness check runs before the
// CR is cut, so a line made of a lone CR stays in the list as an empty entry.
QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> out;
    for (const QByteArray &l : text.split('\n'))
        if (!l.isEmpty())
            out.append(l.endsWith('\r') ? l.chopped(1) : l);
    return out;
}

} // namespace

TEST_F(TableCommands, AnAreaIsSentAdoptsItsServerIdentifierAndIsDeleted)
{
    TOBXML_Obszary t;
    auto a = std::make_unique<TRekObszary>();
    a->ID = -1;
    a->NZ = QStringLiteral("Magazyn Łódź");
    a->WW = {{19455000, 51759000}, {19470000, 51770000}};
    // The line break must not go up as it is: linesOf() cuts at each LF and would make two lines
    // of one field. The server is expected to hold it as &@&! inside a single OP line.
    a->OP = QStringLiteral("dwie\r\nlinie");
    // The table takes the record over here, so it is reached through the returned pointer from now
    // on.
    TRekObszary *area = t.Dodaj(std::move(a));
    QByteArray answer;
    ASSERT_EQ(PolecenieTabel::SynchronizujObszar(linesOf(t.RekordNaTekst(*area)), answer), 200);
    QByteArray idsrv;
    ASSERT_TRUE(ObslXML::WartoscZnacznika(answer, "IDSRV", idsrv));
    // The identifier is taken from the answer by hand. IDSRV and L1 are set before
    // PrzyjmijIdSerwera(), which then turns the local ID of -1 into the server's 1.
    area->IDSRV = idsrv.toInt();
    area->L1 = 1;
    t.PrzyjmijIdSerwera(*area);
    EXPECT_EQ(area->ID, 1);
    // the server keeps the area's own text under its identifier
    const auto kept = server->tables().snapshot("demo").areas.at(1);
    EXPECT_EQ(kept[2], fleetsim::toCp1250("\t<NZ>Magazyn Łódź</NZ>"));
    EXPECT_NE(std::find(kept.begin(), kept.end(), "\t<OP>dwie&@&!linie</OP>"), kept.end());

    // One area is already stored, so a limit of 1 makes the next one too many: the command gives
    // 203 and leaves no answer text.
    server->tables().setAreaLimit("demo", 1);
    auto b = std::make_unique<TRekObszary>();
    b->NZ = QStringLiteral("Drugi");
    EXPECT_EQ(PolecenieTabel::SynchronizujObszar(linesOf(t.RekordNaTekst(*b)), answer), 203);
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_EQ(PolecenieTabel::UsunObszarZSerwera(1), 200);
    EXPECT_EQ(PolecenieTabel::UsunObszaryZSerwera({}), 200);
    EXPECT_TRUE(server->tables().snapshot("demo").areas.empty());
    server->answerStatus("UsunObszary3", 500);
    EXPECT_EQ(PolecenieTabel::UsunObszaryZSerwera({4, 5}), 0); // not sent
}

TEST_F(TableCommands, PeriodsGoUpAndComeBackWithoutANewLoginOn201)
{
    TOBXML_OkresyZ t;
    ASSERT_TRUE(t.Wczytaj());
    auto p = std::make_unique<TRekOkresyZ>();
    p->ID = 3;
    p->NZ = QStringLiteral("Nocna zmiana");
    p->Pojazdy.utworz(TRekPojazdOkresu{100002, 'X'});
    p->Pojazdy.buduj();
    p->Pozycje.push_back({QStringLiteral("Noc"), 0, 255, "FF00FF"});
    ASSERT_EQ(PolecenieTabel::SynchronizujOkresyZ(linesOf(t.RekordNaTekst(*p))), 200);
    // The period was built with vehicle 100002, while this command names 100001 and 100003. The
    // count of 2 further down means that the lists are not added up, which would give 3.
    ASSERT_EQ(PolecenieTabel::SynchronizujPojazdyOkresowZ(
                      {"<OKRES>", "\t<ID>3</ID>", "\t<SNP>100001</SNP>", "\t<SNP>100003</SNP>", "</OKRES>"}),
              200);
    QByteArray text;
    ASSERT_TRUE(PolecenieTabel::PobierzOkresyZ(text));
    const QList<QByteArray> lines = linesOf(text);
    const auto back = t.RekordZLinii(lines);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->NZ, QStringLiteral("Nocna zmiana"));
    ASSERT_EQ(back->Pojazdy.liczba(), 2);
    EXPECT_NE(Robocze::IndeksSzukaj(back->Pojazdy.indeks(), 100003), nullptr);
    ASSERT_EQ(back->Pozycje.size(), 1u);
    EXPECT_EQ(back->Pozycje[0].POG, QByteArray("FF00FF"));

    // 201 comes back to the caller: no login and no second request
    server->forgetAllSessions();
    // Both counters are read after the sessions are dropped, so the comparisons below cover only
    // the refused calls.
    const auto logins = seen("Logowanie");
    const auto before = seen("PrzeslijOkresyZ");
    EXPECT_FALSE(PolecenieTabel::PobierzOkresyZ(text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(seen("PrzeslijOkresyZ"), before + 1);
    EXPECT_EQ(PolecenieTabel::UsunOkresZ(3), 201);
    // An empty list is refused with 201 as well, so it does not pass without a session.
    EXPECT_EQ(PolecenieTabel::SynchronizujOkresyZ({}), 201);
    EXPECT_EQ(seen("Logowanie"), logins);
    // The test logs in itself, as none of the three calls above did.
    ASSERT_EQ(dx.Zaloguj(), 200);
    EXPECT_EQ(PolecenieTabel::UsunOkresZ(3), 200);
    EXPECT_TRUE(server->tables().snapshot("demo").periods.empty());
}

TEST_F(TableCommands, SignalDefinitionsReplaceTheVehiclesRecords)
{
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[0];
    QByteArray text;
    ASSERT_TRUE(PolecenieTabel::PobierzDefinicjeSygnalow(v.sn, text));
    TOBXML_SygnalyPoj t;
    t.ZastapZOdpowiedzi(v.sn, text, true);
    // One record is there for every vehicle, and each piece of equipment that is set adds one.
    // With only doorInput and abs at 1 the sum is 1 + 1 + 1 = 3.
    ASSERT_EQ(t.LiczbaRekordow(), 1 + v.doorInput + v.webasto + v.generator + v.footBrake
                                          + v.throttle + v.cruise + v.abs);
    EXPECT_EQ(t.Rekord(0)->SN, v.sn);
    // a truck's parking heater under the name the reports look for
    bool webasto = false;
    // All records are searched, so the heater's place in the table does not matter. The comparison
    // works both ways: a vehicle without the heater must not have this record.
    for (int i = 0; i < t.LiczbaRekordow(); ++i)
        webasto |= t.Rekord(i)->IDN == 3 && t.Rekord(i)->N0 == QStringLiteral("WEBASTO on");
    EXPECT_EQ(webasto, v.webasto);
    EXPECT_EQ(t.Rekord(0)->N1, QStringLiteral("Zapłon włączony"));
    EXPECT_EQ(t.DefinicjaWejscia(v.sn, 1), 0);
    ASSERT_TRUE(t.Zapisz());
    // a lost session is renewed for this command
    server->forgetAllSessions();
    QByteArray again;
    PolecenieTabel::DefinicjeSygnalowPojazdu(v.sn, again);
    EXPECT_EQ(again, text);
    server->answerStatus("PodajDefinicjeSygnalow", 500);
    PolecenieTabel::DefinicjeSygnalowPojazdu(v.sn, again);
    // The buffer still held the text of the successful call, so its being empty shows that a
    // failure clears it.
    EXPECT_TRUE(again.isEmpty());
}
