// The command catalogue of the server access through the real client code against the emulator:
// the kept data round-trip (sub-accounts, vehicle settings, icons, odometer, driver assignments,
// messages), the rules on 201 and on a busy connection, the request lines, the road route.
#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/TextLines.h"
#include "core/RoboczeDaty.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Terminals.h"
#include "fleetsim/Text.h"
#include "server/KodDekodXML.h"
#include "server/Sublicencje.h"
#include "server/XMLDataRAW.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using K = TODostepXML::TKomenda;

// Fixture for the whole catalogue. The base class supplies the logged-in client dx, the emulator
// server, the simulated vehicles and the request log read through seen, lastTag and lastTags, so a
// test can compare what was sent with what came back.
class Catalogue : public velmo::test::LoggedInServerTest
{
protected:
    // Serial number as decimal text, for the calls that take the vehicle as bytes. Other calls
    // take the number vehicle(i).sn itself, and a few take vehicle(i).id, which is a different
    // key.
    QByteArray sn(int i) const { return QByteArray::number(vehicle(i).sn); }
};

} // namespace

// The steps build on each other: the block is saved with ID 0, the server lists it as 1, and the
// password calls below address it by that 1.
TEST_F(Catalogue, SubAccountsAreSavedListedAndTheirPasswordsReadBack)
{
    // The literals are UTF-8 while the client works with CP1250 lines, so each line is converted
    // before saving and the answer is converted back before the name is compared.
    const QList<QByteArray> block{"<SUBLICENCJA>", " <ID>0</ID>", " <NAZWA>Oddział Łódź</NAZWA>",
                                  " <BFU1>7</BFU1>", "</SUBLICENCJA>"};
    QList<QByteArray> cp;
    for (const QByteArray &l : block)
        cp.append(velmo::toCp1250(QString::fromUtf8(l)));
    ASSERT_EQ(dx.ZapiszSublicencje(cp), 200);
    QByteArray text = "old";
    ASSERT_TRUE(dx.PobierzSublicencje(text));
    EXPECT_TRUE(text.contains("<ID>1</ID>")) << text.toStdString();
    EXPECT_TRUE(velmo::fromCp1250(text).contains(QStringLiteral("Oddział Łódź")));

    // no password yet: the login alone gives 102
    QString login = QStringLiteral("x"), password = QStringLiteral("y");
    // The presets tell the two outputs apart on a 102: the login is overwritten with an empty
    // text, while the password keeps its "y".
    EXPECT_EQ(dx.PodajHasloSublicencji(1, login, password), 102);
    EXPECT_EQ(login, QString());
    EXPECT_EQ(password, QStringLiteral("y"));

    // The Polish letters make the read-back below also prove that the password survives the
    // encoding in both directions.
    ASSERT_EQ(dx.ZmienHasloSublicencji(1, QStringLiteral("lodz"), QStringLiteral("tajne ąę")), 200);
    EXPECT_EQ(lastTag("ZmienHasloSublicencji", "HS"), "***") << "never logged in clear";
    EXPECT_EQ(dx.PodajHasloSublicencji(1, login, password), 200);
    EXPECT_EQ(login, QStringLiteral("lodz"));
    EXPECT_EQ(password, QStringLiteral("tajne ąę"));

    // an unknown sub-account is the server's refusal, passed on as it came
    EXPECT_EQ(dx.PodajHasloSublicencji(99, login, password), 207);
    // a value that would change the request is not sent
    const std::size_t before = seen("ZmienHasloSublicencji");
    // This login would close its own LG tag and open a second HS. The client answers 1 by itself,
    // and the unchanged request count shows that nothing went out.
    EXPECT_EQ(dx.ZmienHasloSublicencji(1, QStringLiteral("a</LG><HS>b"), QStringLiteral("c")), 1);
    EXPECT_EQ(seen("ZmienHasloSublicencji"), before);
}

TEST_F(Catalogue, VehicleSettingsIconsAndOdometerChangeWhatTheServerGives)
{
    // The values differ so that a swapped field shows up: 90 returns as MAXTEMP, -20 as MINTEMP,
    // 2500 as MAXRPM and 85 as MAXV. The fields left at 0 produce no tag in the request.
    const TLimityPojazdu limits{90, -20, 2500, 0, 0, 0, 85, 0};
    // The last argument decides about KS21: with true the 3 before it is left out of the request,
    // with false, as in the second save below, it is sent.
    ASSERT_EQ(dx.ZapiszUstawieniaPojazdu(sn(0), limits, 600, 1000, 1800, 3, true), 200);
    std::vector<std::string> names;
    for (const auto &[t, v] : lastTags("ZapiszUstawieniaPojazdu"))
        names.push_back(t);
    // Compares the full list, so both the order of the tags and the absence of any further one are
    // checked.
    EXPECT_EQ(names, (std::vector<std::string>{"SN", "MAXV", "MAXRPM", "MAXTEMP", "MINTEMP",
                                               "RPMJAL", "RPML", "RPMH"}));
    QByteArray text;
    ASSERT_EQ(dx.PobierzUstawieniaPojazdu(vehicle(0).sn, text), 200);
    QByteArray v;
    for (const auto &[tag, want] : std::vector<std::pair<QByteArray, QByteArray>>{
                 {"MAXV", "85"}, {"MAXRPM", "2500"}, {"MAXTEMP", "90"}, {"MINTEMP", "-20"},
                 {"RPMJAL", "600"}, {"RPML", "1000"}, {"RPMH", "1800"}}) {
        ASSERT_TRUE(ObslXML::WartoscZnacznika(text, tag, v)) << tag.toStdString();
        EXPECT_EQ(v, want) << tag.toStdString();
    }
    // KS21 must be absent here, otherwise the "3" read later could not be credited to the second
    // save.
    EXPECT_FALSE(ObslXML::WartoscZnacznika(text, "KS21", v));
    ASSERT_EQ(dx.ZapiszUstawieniaPojazdu(sn(0), limits, 600, 1000, 1800, 3, false), 200);
    // The first number becomes part of the tag name, 12 giving KSYS12. Reading KS21 after this
    // call also shows that setting one parameter leaves the saved settings in place.
    ASSERT_EQ(dx.UstawParametrKSYS(sn(0), 12, 345), 200);
    ASSERT_EQ(dx.PobierzUstawieniaPojazdu(vehicle(0).sn, text), 200);
    ASSERT_TRUE(ObslXML::WartoscZnacznika(text, "KS21", v));
    EXPECT_EQ(v, "3");
    ASSERT_TRUE(ObslXML::WartoscZnacznika(text, "KSYS12", v));
    EXPECT_EQ(v, "345");

    // the e-mail address is cut to 50 characters (the server refuses a longer one)
    const QString address = QString(55, QLatin1Char('a')) + QStringLiteral("@firma.pl");
    // The address has 55 + 9 = 64 characters, so the cut falls inside the run of 'a' and exactly
    // 50 of them remain, without the @ part.
    ASSERT_EQ(dx.ZapiszAdresEmailPojazdu(vehicle(0).sn, address), 200);
    ASSERT_EQ(dx.PobierzUstawieniaPojazdu2(vehicle(0).sn, text), 200);
    ASSERT_TRUE(ObslXML::WartoscZnacznika(text, "EMAIL", v));
    EXPECT_EQ(v, QByteArray(50, 'a'));

    // icons reach the vehicle list
    ASSERT_EQ(dx.ZapiszIkonePojazdu(sn(1), 4, 17), 200);
    // The icons are looked up in OpisyPojazdow, which has to be fetched again after the save to
    // show them.
    ASSERT_EQ(dx.PobierzPelnaListe(), 200);
    const auto it = std::find_if(dx.OpisyPojazdow.begin(), dx.OpisyPojazdow.end(),
                                 [&](const TRekPojazdSerwera &p) { return p.SN == vehicle(1).sn; });
    ASSERT_NE(it, dx.OpisyPojazdow.end());
    EXPECT_EQ(it->IKHI, 4);
    EXPECT_EQ(it->IKLO, 17);

    // the odometer correction reaches the counters and the reading of the day
    ASSERT_EQ(dx.KorektaLicznikaKm(vehicle(2).sn, 123456), 200);
    TOXMLDataRAW raw;
    std::vector<TRekLicznikiPojazdu> counters;
    ASSERT_EQ(raw.PobierzLicznikiPojazdow(counters), WynikRAW::OK);
    // A counter record is read by byte offset: the 32-bit serial number lies at 0 and the 32-bit
    // odometer value at 4.
    const auto c = std::find_if(counters.begin(), counters.end(), [&](const TRekLicznikiPojazdu &r) {
        return r.czytaj<std::int32_t>(0) == vehicle(2).sn;
    });
    ASSERT_NE(c, counters.end());
    EXPECT_EQ(c->czytaj<std::int32_t>(4), 123456);
    // This call takes the vehicle's id as text, not its serial number, and the result is judged by
    // the text alone.
    dx.PobierzStanLicznika(QByteArray::number(vehicle(2).id), kNow, text);
    ASSERT_TRUE(ObslXML::WartoscZnacznika(text, "LKM", v));
    EXPECT_EQ(v, "123456");
    // an unknown vehicle gives an empty text, not a stale one
    text = "stale";
    dx.PobierzStanLicznika("999999", kNow, text);
    EXPECT_TRUE(text.isEmpty());

    EXPECT_EQ(dx.WybudzUrzadzenie(vehicle(0).sn), 200);
}

TEST_F(Catalogue, DriverAssignmentsAreListedAllOrOnlyTheActiveOneAndAppended)
{
    const std::int32_t s = vehicle(0).sn;
    // Times are counted in days, so 0.25 is 06:00. Vehicle 0 gets driver 11 and four days later
    // driver 12; driver 11 also gets vehicle 1, which gives him two assignments in all.
    ASSERT_EQ(dx.PrzypiszKierowce(s, 11, kDay - 5 + 0.25), 200);
    ASSERT_EQ(dx.PrzypiszKierowce(s, 12, kDay - 1 + 0.25), 200);
    ASSERT_EQ(dx.PrzypiszKierowce(vehicle(1).sn, 11, kDay - 2), 200);
    // The call appends to the caller's list, so one entry put in beforehand plus two assignments
    // make 3, and the server's rows start at index 1.
    std::vector<TRekPrzypisania> list{{1, 2, 3}};
    ASSERT_EQ(dx.ListaPrzypisanKierowcy(s, 0, false, list), 200);
    ASSERT_EQ(list.size(), 3u) << "the caller's entry stays";
    EXPECT_EQ(list[1].Pierwszy, s);
    EXPECT_EQ(list[1].Drugi, 11);
    // The time passes through text, so it is compared with a tolerance: 1e-6 of a day is about
    // 0.09 seconds.
    EXPECT_NEAR(list[1].Czas, kDay - 5 + 0.25, 1e-6);
    EXPECT_EQ(list[2].Drugi, 12);
    EXPECT_EQ(lastTag("KierowcaListaPrzypisan", "TYLKOAKT"), "<none>");

    // Cleared before each further call, because the rows would otherwise pile up behind the
    // earlier ones and spoil the counts.
    list.clear();
    ASSERT_EQ(dx.ListaPrzypisanKierowcy(s, 0, true, list), 200);
    EXPECT_EQ(lastTag("KierowcaListaPrzypisan", "TYLKOAKT"), "TAK");
    ASSERT_EQ(list.size(), 1u);
    // Driver 12 took over vehicle 0 after driver 11, so his is the one assignment still active.
    EXPECT_EQ(list[0].Drugi, 12);
    list.clear();
    // A 0 for the vehicle lifts that filter, just as the 0 for the driver did above. Driver 11 is
    // then found on both vehicles.
    ASSERT_EQ(dx.ListaPrzypisanKierowcy(0, 11, false, list), 200);
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(Catalogue, MessagesTravelWithTheirLineBreaksAndComeBackOnce)
{
    ASSERT_EQ(dx.WyslijSMS(QStringLiteral("+48600100200"), QStringLiteral("Dostawa\r\njutro"),
                           TPolaczenie::SynchroHTTP),
              200);
    // The line break leaves as the four characters &@&! in place of CR LF.
    EXPECT_EQ(lastTag("WyslijSMS2", "TR"), "Dostawa&@&!jutro");
    QByteArray text;
    ASSERT_EQ(dx.PobierzZleceniaSMS(kDay, text), 200);
    QByteArray v;
    ASSERT_TRUE(ObslXML::WartoscZnacznika(text, "TR", v));
    // The fetched text still holds the replaced line breaks; the caller has to decode them after
    // taking the tag's value.
    EXPECT_EQ(ObslXML::DekodujKonceLinii(v), "Dostawa\r\njutro");
    ASSERT_EQ(dx.OdbierzSMS(kDay, text), 200);

    // a time of 0 sends the present one
    ASSERT_EQ(dx.WyslijKomunikatRQ1(sn(0), QStringLiteral("Proszę o kontakt"), 0), 200);
    const TDateTime sent = Robocze::TekstXMLNaDataCzas(
            QByteArray::fromStdString(lastTag("WyslijRQ1Komunikat", "CZ")));
    // The stamp comes from the client's clock, so it can only be compared loosely: 30.0 / 86400 is
    // thirty seconds in days.
    EXPECT_NEAR(sent, velmo::now(), 30.0 / 86400);
    ASSERT_EQ(dx.OdbierzKomunikatyRQ1(kDay - 1, kDay - 1, text), 200);
    EXPECT_TRUE(text.contains("<RQK>"));
    EXPECT_TRUE(text.contains(QByteArray("<SN>" + sn(0) + "</SN>")));
    // Times in requests are written as yymmddhhmmss. kDay is midnight of 10 March 2026, so kDay -
    // 1 becomes 260309000000.
    EXPECT_EQ(lastTag("OdbierzRQ1Komunikat", "CW"), "260309000000");

    // the terminal's copy comes once with the next current events (the emulator's clock is the
    // test's, so the message is stamped at its time)
    ASSERT_EQ(dx.WyslijKomunikatRQ1(sn(1), QStringLiteral("Druga"), kNow - 0.01), 200);
    // Each call sends a new request. The first answer is therefore kept in a variable, and the
    // second call shows that the message is not delivered again.
    auto current = [&] {
        QByteArray answer;
        TRozkazXML r = dx.NowyRozkaz("PrzeslijAktualneZdarzenia");
        EXPECT_EQ(dx.WyslijRozkaz(r, &answer), 200);
        return answer;
    };
    const QByteArray first = current();
    EXPECT_TRUE(first.contains("<TR>Druga</TR>"));
    EXPECT_FALSE(current().contains("<RQP>"));
}

TEST_F(Catalogue, TheCommandsWithoutANewLoginReturn201AndTheOthersRepeatOnce)
{
    // One command with the way to run it. relogin states the expected reaction to a 201: true for
    // a new login and one repeat, false for passing the 201 on to the caller.
    struct Case
    {
        const char *command;
        std::function<int()> run;
        bool relogin;
    };
    QByteArray text;
    QList<QByteArray> lines;
    // The lambdas hold text and lines by reference, so both must outlive this table.
    // PobierzOkresyZ returns only a bool, which is mapped to 200 or 201 to fit the common check.
    const std::vector<Case> cases{
            {"PrzeslijOkresyZ", [&] { return dx.PobierzOkresyZ(text) ? 200 : 201; }, false},
            {"SynchronizacjaOkresyZ", [&] { return dx.SynchronizujOkresyZ({}); }, false},
            {"SynchronizacjaPojOkresyZ", [&] { return dx.SynchronizujPojazdyOkresowZ({}); }, false},
            {"UsunOkresZ", [&] { return dx.UsunOkresZ(3); }, false},
            {"PrzeslijAktualneAlarmyStref", [&] { return dx.AktualneAlarmyStref({}, text); }, false},
            {"OdbierzSMS2", [&] { return dx.OdbierzSMS(kDay, text); }, false},
            {"PobierzZleceniaSMS2", [&] { return dx.PobierzZleceniaSMS(kDay, text); }, false},
            {"DrogiPlatneNazwy", [&] { return dx.PobierzNazwyDrogPlatnych(text); }, true},
            {"Zlec24StanAkt", [&] { return dx.PobierzStanZlecen24(0, 0, text); }, true},
            {"GetKierTacho", [&] { return dx.PobierzKierowcowTacho(text); }, true},
            {"DDDListaPlikow", [&] { return dx.ListaPlikowDDD({}, lines); }, true},
            {"OdbierzRQ1Komunikat", [&] { return dx.OdbierzKomunikatyRQ1(kDay, kDay, text); }, true},
            {"WyslijSMS2",
             [&] { return dx.WyslijSMS("600", QStringLiteral("x"), TPolaczenie::httpOdbSMS); },
             true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        // The client still believes it is logged in, so the next command is the one that meets the
        // 201.
        server->forgetAllSessions();
        const std::size_t logins = seen("Logowanie");
        const std::size_t before = seen(c.command);
        if (c.relogin) {
            EXPECT_EQ(c.run(), 200);
            EXPECT_EQ(seen("Logowanie"), logins + 1);
            // Two more requests: the refused one and its repeat after the login.
            EXPECT_EQ(seen(c.command), before + 2);
        } else {
            EXPECT_EQ(c.run(), 201);
            EXPECT_EQ(seen("Logowanie"), logins);
            EXPECT_EQ(seen(c.command), before + 1);
            // The refused command did not log in, so the test does it here and the next case again
            // starts from a live session.
            ASSERT_EQ(dx.ZalogujPonownie(), 200);
        }
    }
    // the repeat of the messages goes over the synchronisation connection, the SMS's over the
    // caller's: both counters are idle again
    EXPECT_EQ(dx.LicznikZadania(TPolaczenie::httpOdbSMS).load(), -1);
    EXPECT_EQ(dx.LicznikZadania(TPolaczenie::SynchroHTTP).load(), -1);
}

TEST_F(Catalogue, ABusySynchronisationConnectionRefusesWithTheRowsNumbers)
{
    // The flag is set by hand in place of a running request. The refusal value depends on the
    // command: 0, 212 or false, so callers cannot test for a single number.
    dx.SynchroZajete = true;
    QByteArray text = "kept";
    QList<QByteArray> lines;
    EXPECT_EQ(dx.UsunObszaryZSerwera({1}), 0);
    EXPECT_EQ(dx.PobierzNazwyDrogPlatnych(text), 0);
    EXPECT_TRUE(text.isEmpty()) << "emptied first";
    text = "kept";
    EXPECT_EQ(dx.NajblizszeZdarzenia(vehicle(0).id, kDay, kDay, text), 212);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(dx.ZapiszSublicencje({}), 0);
    EXPECT_FALSE(dx.PobierzSublicencje(text));
    EXPECT_EQ(dx.ListaDokumentowQLDT({}, 0, lines), 212);
    // the other connections are not concerned
    EXPECT_EQ(dx.AktualneAlarmyStref({}, text), 200);
    // The checks above do not stop the test when they fail, so the connection is released in that
    // case too.
    dx.SynchroZajete = false;
}

TEST_F(Catalogue, ListsAndGeneratedAnswersCarryTheirLines)
{
    QList<QByteArray> lines{"old"};
    // An empty vehicle and a time of 0 both mean no restriction, and neither is sent. The list is
    // replaced here, unlike the driver assignments, which are appended.
    ASSERT_EQ(dx.ListaDokumentowQLDT({}, 0, lines), 200);
    EXPECT_TRUE(lastTags("QLDTListaDokumentow").empty()) << "no parameter line";
    EXPECT_FALSE(lines.contains("old"));
    // a vehicle whose terminal took photos since OD
    int withPhotos = 0;
    const auto photos = [&](int vi) {
        return fleetsim::terminalPhotos(server->fleet(), vi, kDay - 1, kNow);
    };
    // Whether a vehicle has photos depends on the simulation, so the first of six that has any is
    // taken. The assertion after the loop guards front() against an empty list.
    while (withPhotos < 6 && photos(withPhotos).empty())
        ++withPhotos;
    ASSERT_LT(withPhotos, 6);
    const fleetsim::TerminalDocument photo = photos(withPhotos).front();
    ASSERT_EQ(dx.ListaDokumentowQLDT(sn(withPhotos), kDay - 1, lines), 200);
    EXPECT_EQ(lastTag("QLDTListaDokumentow", "OD"), "260309000000");
    // the answer's lines as they came: the protocol's text starts with a line break
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].isEmpty());
    // The expected line is built from the simulation's own photo: serial number, time in protocol
    // form and name, parted by semicolons.
    EXPECT_EQ(lines[1], QByteArray::fromStdString("<DOK>" + std::to_string(photo.sn) + ";"
                                                  + fleetsim::protocolDate(photo.time) + ";"
                                                  + photo.name + "</DOK>"));
    ASSERT_EQ(dx.ListaPlikowDDD({}, lines), 200);
    EXPECT_TRUE(lastTags("DDDListaPlikow").empty());

    QByteArray text;
    ASSERT_EQ(dx.PobierzKierowcowTacho(text), 200);
    // The semicolon after the id keeps a longer id with the same leading digits from matching.
    EXPECT_TRUE(text.contains(QByteArray("<KTCH>" + QByteArray::number(truck().drivers[0].id) + ";")));
    ASSERT_EQ(dx.PojazdyIdentyfikatora(QByteArray::number(truck().drivers[0].id), kDay - 3, kDay,
                                       lines),
              200);
    EXPECT_TRUE(lines.join().contains(QByteArray::number(truck().sn)));
    ASSERT_EQ(dx.PobierzNazwyDrogPlatnych(text), 200);
    EXPECT_TRUE(velmo::fromCp1250(text).contains(QStringLiteral("Stryków")));
    ASSERT_EQ(dx.HistoryczneAlarmyStref(sn(0), kDay - 1, kDay, text), 200);
    EXPECT_EQ(lastTags("PrzeslijHistoryczneAlarmyStref").size(), 3u);
    ASSERT_EQ(dx.PobierzStanZlecen24(0, kDay, text), 200);
    // A start of 0 drops the DOD tag, while the end is still sent as DDO.
    EXPECT_EQ(lastTag("Zlec24StanAkt", "DOD"), "<none>");
    EXPECT_EQ(lastTag("Zlec24StanAkt", "DDO"), "260310000000");

    // the nearest events decode into the older records of the simulation's events
    ASSERT_EQ(dx.NajblizszeZdarzenia(vehicle(0).id, kDay - 1 + 0.5, kDay - 1 + 0.6, text), 200);
    QList<QByteArray> all = velmo::splitLines(text);
    QList<QByteArray> block;
    int at = 0;
    ASSERT_TRUE(ObslXML::NastepnyBlok(all, "ZDARZENIE", block, 0, at));
    TRekZdarzenieStare r;
    KodDekodXML::DekodujZdarzenie(block, r);
    std::vector<fleetsim::EventRecord> ev;
    // The window asked for opens at noon of the day before kDay. The simulation's events are
    // collected up to that noon, and the last of them must be the first block of the answer,
    // within one second.
    server->fleet().events(0, kDay - 2, kDay - 1 + 0.5, kNow, ev);
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(r.SN(), vehicle(0).sn);
    EXPECT_NEAR(r.Czas(), ev.back().Czas, 1.0 / 86400);
}

TEST_F(Catalogue, TheRoadRouteIsAskedForInChunksAndReplacesThePoints)
{
    // 20 points about 11 km apart along a meridian
    std::vector<TPunktTrasy> points;
    // TPunktTrasy takes the longitude first, so the points run from 51.0 to 52.9 degrees north at
    // longitude 19.
    for (int i = 0; i < 20; ++i)
        points.push_back({19.0, 51.0 + 0.1 * i});
    ASSERT_EQ(dx.WyznaczTrase(points, true), 200);
    const auto posts = server->log().entriesFor("ROUTE");
    ASSERT_EQ(posts.size(), 3u);
    std::vector<std::size_t> counts;
    for (const auto &p : posts) {
        std::size_t n = 0;
        for (const auto &[t, v] : p.tags)
            n += t == "PKT";
        counts.push_back(n);
    }
    // A chunk holds at most 8 points and starts with the last one of the chunk before: points 0 to
    // 7, 7 to 14 and 14 to 19. The two repeated points make 22 sent for 20 given.
    EXPECT_EQ(counts, (std::vector<std::size_t>{8, 8, 6}));
    EXPECT_EQ(posts[1].tags[1].second, "19;51.7") << "the second chunk starts at the first's end";
    EXPECT_EQ(posts[0].tags[0].first, "POWDOK");
    // the points are the road route of each chunk in turn: the network's shortest path between
    // the chunk's points snapped to the nearest roads
    std::vector<fleetsim::GeoPoint> expected;
    for (const auto &p : posts) {
        std::vector<fleetsim::GeoPoint> sent;
        for (const auto &[t, v] : p.tags)
            if (t == "PKT") {
                const auto semi = v.find(';');
                // PKT is written as longitude;latitude while GeoPoint takes the latitude first,
                // hence the swap.
                sent.push_back({std::stod(v.substr(semi + 1)), std::stod(v.substr(0, semi))});
            }
        const auto way = fleetsim::RoadNetwork::instance().routeThrough(sent).points;
        expected.insert(expected.end(), way.begin(), way.end());
    }
    // Far more points than the 22 sent, so the comparison covers real road geometry and not just
    // the input.
    ASSERT_GT(expected.size(), 40u);
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        ASSERT_NEAR(points[i].Szerokosc, expected[i].lat, 1e-6) << i;
        ASSERT_NEAR(points[i].Dlugosc, expected[i].lon, 1e-6) << i;
    }
    // it starts and ends on the roads nearest to the first and last point
    EXPECT_NEAR(points.front().Szerokosc, 51.0, 0.3);
    EXPECT_NEAR(points.back().Szerokosc, 52.9, 0.3);

    // a failing chunk leaves the points not yet sent, the repeated one first
    points.clear();
    for (int i = 0; i < 20; ++i)
        points.push_back({19.0, 51.0 + 0.1 * i});
    server->answerStatus("ROUTE", 207, 1);
    // The failure is reported as 0, not as the server's 207. Points 0 to 6 are gone and 7 to 19
    // remain, 20 - 7 = 13; point 7 stays because the next chunk would start with it.
    EXPECT_EQ(dx.WyznaczTrase(points, false), 0);
    ASSERT_EQ(points.size(), 13u);
    EXPECT_DOUBLE_EQ(points.front().Szerokosc, 51.0 + 0.1 * 7);
    EXPECT_DOUBLE_EQ(points.back().Szerokosc, 51.0 + 0.1 * 19);
}

TEST_F(Catalogue, ASubAccountRecordRoundTripsThroughTheServer)
{
    // The ID is not set here, so the 1 read back below can only come from the server.
    TRekSublicencja sub;
    sub.NAZWA = QStringLiteral("Spedycja Łódź");
    sub.TOD = kDay - 30;
    // The list holds vehicle ids, not serial numbers. Two slots are filled, and LiczbaPojazdow
    // must count just those after decoding.
    sub.IdPojazdow[0] = vehicle(0).id;
    sub.IdPojazdow[1] = vehicle(2).id;
    sub.BFU1 = 5;
    sub.MDW = 14;
    sub.K3 = {QStringLiteral("A1")};
    QByteArray text;
    ASSERT_TRUE(KodDekodXML::KodujSublicencje(sub, text));
    ASSERT_EQ(dx.ZapiszSublicencje(velmo::splitLines(text)), 200);
    QByteArray answer;
    ASSERT_TRUE(dx.PobierzSublicencje(answer));
    QList<QByteArray> block;
    int closing = 0;
    ASSERT_TRUE(ObslXML::NastepnyBlok(velmo::splitLines(answer), "SUBLICENCJA", block, 0, closing));
    TRekSublicencja back;
    KodDekodXML::DekodujSublicencje(block, back);
    EXPECT_EQ(back.ID, 1) << "the server's id";
    EXPECT_EQ(back.NAZWA, sub.NAZWA);
    // Exact equality holds because kDay - 30 is a whole day, with no fraction to lose in the text
    // form.
    EXPECT_EQ(back.TOD, sub.TOD);
    EXPECT_EQ(back.LiczbaPojazdow(), 2);
    EXPECT_EQ(back.IdPojazdow[1], vehicle(2).id);
    EXPECT_EQ(back.BFU1, 5);
    EXPECT_EQ(back.MDW, 14);
    EXPECT_EQ(back.K3, sub.K3);

    // saved again under its id, it replaces itself
    back.NAZWA = QStringLiteral("Spedycja Łódź 2");
    // The decoded record is used because it carries ID 1; that id makes the server overwrite the
    // entry, so the count below stays at 1.
    ASSERT_TRUE(KodDekodXML::KodujSublicencje(back, text));
    ASSERT_EQ(dx.ZapiszSublicencje(velmo::splitLines(text)), 200);
    ASSERT_TRUE(dx.PobierzSublicencje(answer));
    EXPECT_EQ(answer.count("<SUBLICENCJA>"), 1);
    EXPECT_TRUE(velmo::fromCp1250(answer).contains(QStringLiteral("Spedycja Łódź 2")));
}
