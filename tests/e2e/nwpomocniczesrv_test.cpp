// The request builders against the emulator: driver logins round-trip, device parameters and
// commands, the packed record streams, the generic senders and their two result families; any
// thread may call them.
#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/TextLines.h"
#include "e2e/ServerE2eSupport.h"
#include "events/KonwersjaPozycji.h"
#include "fleetsim/ControlUnit.h"
#include "fleetsim/Text.h"
#include "server/KodDekodXML.h"
#include "server/NWPomocniczeSrv.h"

#include <gtest/gtest.h>

#include <set>

#include <QBuffer>
#include <QCoreApplication>
#include <QThread>

namespace {

class Builders : public velmo::test::LoggedInServerTest
{
};

} // namespace

TEST_F(Builders, DriverLoginsAreSavedReadAndDeleted)
{
    ASSERT_EQ(NWPomocniczeSrv::ZapiszLoginKierowcy(14, 501, QStringLiteral("jkowal"),
                                                   QStringLiteral("hasło1"), QStringLiteral("Jan"),
                                                   QStringLiteral("Kowalski-Żak")),
              200);
    std::vector<std::string> names;
    for (const auto &[t, v] : lastTags("ZapiszLoginKierowcy"))
        names.push_back(t);
    EXPECT_EQ(names, (std::vector<std::string>{"LOGIN", "HASLO", "ID", "XID", "IMIE", "NAZWISKO"}));
    EXPECT_EQ(lastTag("ZapiszLoginKierowcy", "HASLO"), "***");
    std::int32_t id = 0;
    QString login, first, last, password;
    ASSERT_EQ(NWPomocniczeSrv::OdczytajLoginKierowcy(501, id, login, first, last, password), 200);
    EXPECT_EQ(id, 14);
    EXPECT_EQ(login, QStringLiteral("jkowal"));
    EXPECT_EQ(first, QStringLiteral("Jan"));
    EXPECT_EQ(last, QStringLiteral("Kowalski-Żak"));
    EXPECT_EQ(password, QStringLiteral("hasło1"));
    EXPECT_EQ(NWPomocniczeSrv::UsunLoginKierowcy(501), 200);
    EXPECT_EQ(NWPomocniczeSrv::OdczytajLoginKierowcy(501, id, login, first, last, password), 207);
    EXPECT_EQ(NWPomocniczeSrv::UsunKierowceZKierTacho(14), 200);
}

TEST_F(Builders, DeviceParametersAndCommandsGoThroughTheirStores)
{
    const QByteArray sn = QByteArray::number(vehicle(0).sn);
    std::int32_t value = 77;
    ASSERT_EQ(NWPomocniczeSrv::CzytajZapiszConfSys(sn, 'W', 21, value), 200);
    EXPECT_EQ(lastTag("ReadWriteConfSys", "TRYB"), "W");
    value = 0;
    ASSERT_EQ(NWPomocniczeSrv::CzytajZapiszConfSys(sn, 'R', 21, value), 200);
    EXPECT_EQ(value, 77);
    value = 5;
    EXPECT_EQ(NWPomocniczeSrv::CzytajZapiszConfSys(sn, 'X', 21, value), 207);
    EXPECT_EQ(value, 5);

    std::uint16_t id = 0;
    const char bytes[] = {4, 0x12, 0x34};
    ASSERT_EQ(NWPomocniczeSrv::WyslijRozkazPLK(vehicle(0).sn, QByteArrayView(bytes, 3), id), 200);
    EXPECT_EQ(lastTag("RozkazPLK", "HEX"), "041234");
    EXPECT_GT(id, 0);
    QByteArray hex;
    EXPECT_EQ(NWPomocniczeSrv::SprawdzPLK(vehicle(0).sn, id, hex), 220) << "the device is busy";
    fleetsim::ControlUnits::of(server->backend()).setDelaySeconds(0);
    ASSERT_EQ(NWPomocniczeSrv::SprawdzPLK(vehicle(0).sn, id, hex), 200);
    EXPECT_EQ(hex, "8400");
    EXPECT_EQ(NWPomocniczeSrv::SprawdzPLK(vehicle(1).sn, id, hex), 207) << "another device's";
}

TEST_F(Builders, PackedStreamsGiveOlderEventsDailySumsAndStatistics)
{
    const fleetsim::VehicleSpec &v = vehicle(0);
    std::vector<TRekPozycjiRAW> positions;
    ASSERT_EQ(NWPomocniczeSrv::PobierzZdarzeniaBin7(v.id, kDay - 1, kDay - 1 + 0.999, positions),
              WynikPomocniczy::OK);
    // the stream carries route positions; the views read them as older records
    std::vector<TRekZdarzenieStare> older(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        PomoceEV::KonwertujPozycjeRAW(positions[i], v.sn, TOCacheDanychB::DomyslneOpisyWejsc(),
                                      older[i]);
    std::vector<fleetsim::EventRecord> ev;
    server->fleet().events(0, kDay - 1, kDay - 1 + 0.999, kNow, ev);
    ASSERT_EQ(older.size(), ev.size());
    ASSERT_GT(ev.size(), 5u);

    // the same event as text (the older event database's answer) and as a binary record
    QByteArray text;
    ASSERT_EQ(dx.NajblizszeZdarzenia(v.id, ev[5].Czas, kNow, text), 200);
    QList<QByteArray> block;
    int closing = 0;
    ASSERT_TRUE(ObslXML::NastepnyBlok(velmo::splitLines(text), "ZDARZENIE", block, 0, closing));
    TRekZdarzenieStare fromText;
    KodDekodXML::DekodujZdarzenie(block, fromText);
    const TRekZdarzenieStare &bin = older[5];
    EXPECT_EQ(positions[5].IdPojazdu(), v.id);
    EXPECT_EQ(fromText.SN(), bin.SN());
    EXPECT_EQ(fromText.LL(), bin.LL()) << "metres to whole kilometres";
    EXPECT_NEAR(fromText.Czas(), bin.Czas(), 1.0 / 86400);
    for (std::size_t at : {TRekZdarzenieStare::kOffsetPredkosc, TRekZdarzenieStare::kOffsetStanJazdy})
        EXPECT_EQ(fromText.u8(at), bin.u8(at)) << at;
    for (std::size_t at : {TRekZdarzenieStare::kOffsetWejscia, TRekZdarzenieStare::kOffsetDS2})
        EXPECT_EQ(fromText.czytaj<std::int32_t>(at), bin.czytaj<std::int32_t>(at)) << at;
    for (std::size_t at : {TRekZdarzenieStare::kOffsetSzerokoscDDMM,
                           TRekZdarzenieStare::kOffsetDlugoscDDMM})
        EXPECT_EQ(fromText.czytaj<std::int16_t>(at), bin.czytaj<std::int16_t>(at)) << at;

    std::vector<TRekSumaDzienna3> sums(2);
    ASSERT_EQ(NWPomocniczeSrv::PobierzSumyDzienne3(QByteArray::number(v.sn), sums, false, true,
                                                   true, kDay - 3, kDay - 1 + 0.5),
              WynikPomocniczy::OK);
    EXPECT_EQ(lastTag("GetEVSumyDzienne3", "STATK"), "260309120000") << "the second flag wins";
    EXPECT_EQ(lastTag("GetEVSumyDzienne3", "STAT"), "<none>");
    // emptied first; then the sums of each day of the period (whole-vehicle and per driver)
    std::set<std::int32_t> daysSeen;
    for (const TRekSumaDzienna3 &s : sums) {
        EXPECT_EQ(s.czytaj<std::int32_t>(0), v.sn);
        daysSeen.insert(s.czytaj<std::int32_t>(4));
    }
    EXPECT_EQ(daysSeen, (std::set<std::int32_t>{kDay - 3, kDay - 2, kDay - 1}));

    std::vector<TRekEcoStat> stats;
    std::vector<TRekEcoStatKrotki> days;
    ASSERT_EQ(NWPomocniczeSrv::EcoDrivGetStat(QByteArray::number(v.sn), true, true, stats, days, 0,
                                              0, 0),
              WynikPomocniczy::OK);
    EXPECT_EQ(lastTag("EcoDriv_GetStat", "TRYB"), "K");
    EXPECT_EQ(lastTag("EcoDriv_GetStat", "OKRESOD"), "OSTATJ");
    EXPECT_EQ(lastTag("EcoDriv_GetStat", "FULL"), "<none>");
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].czytaj<std::int32_t>(0), v.sn);
    std::size_t working = 0;
    for (int d = kDay - 7; d <= kDay; ++d)
        working += server->fleet().truth(0, d).working;
    EXPECT_EQ(days.size(), working);
}

TEST_F(Builders, TheGenericSendersKeepToTheirFamilies)
{
    QList<QByteArray> answer;
    ASSERT_EQ(NWPomocniczeSrv::WyslijRozkaz({"<ROZKAZ>DrogiPlatneNazwy</ROZKAZ>"}, answer), 0);
    EXPECT_TRUE(answer.join().contains("<DP>-100002;"));
    EXPECT_EQ(NWPomocniczeSrv::WyslijRozkaz({"<ROZKAZ>NieMaTakiego</ROZKAZ>"}, answer), 3);

    // the address sender adds no session line: the emulator asks for one
    const QString url = dx.AdresXML();
    EXPECT_EQ(NWPomocniczeSrv::WyslijNaAdres(url, {"<ROZKAZ>DrogiPlatneNazwy</ROZKAZ>"}, answer),
              201);
    ASSERT_EQ(NWPomocniczeSrv::WyslijNaAdres(
                      url, {"<IDSESJI>" + dx.IdSesji() + "</IDSESJI>", "<ROZKAZ>GetKierTacho</ROZKAZ>"},
                      answer),
              200);
    EXPECT_TRUE(answer.join().contains("<KTCH>"));
    EXPECT_EQ(NWPomocniczeSrv::WyslijNaAdres(QStringLiteral("http://127.0.0.1:1/"), {}, answer), 255);

    // packed: the inflated answer's lines, or only its size with the test flag
    const QList<QByteArray> tables{"<ROZKAZ>PobierzZSerwera</ROZKAZ>", "<TYP>1</TYP>",
                                   "<FPACK>1</FPACK>", "<SZCZEG>1</SZCZEG>"};
    ASSERT_EQ(NWPomocniczeSrv::WyslijRozkazSpakowany(tables, answer), WynikPomocniczy::OK);
    glowny::Test1 = true;
    ASSERT_EQ(NWPomocniczeSrv::WyslijRozkazSpakowany(tables, answer), WynikPomocniczy::OK);
    glowny::Test1 = false;
    ASSERT_EQ(answer.size(), 1);
    EXPECT_GE(answer[0].toInt(), 0);
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    EXPECT_EQ(NWPomocniczeSrv::WyslijRozkazDoStrumienia(tables, stream, true), 200);
    QBuffer raw;
    raw.open(QIODevice::WriteOnly);
    EXPECT_EQ(NWPomocniczeSrv::WyslijRozkazDoStrumienia(tables, raw, false), 200);
    QByteArray inflated;
    ASSERT_TRUE(NWPomocniczeSrv::Rozpakuj(raw.data(), inflated));
    EXPECT_EQ(inflated, stream.data());
    server->corruptBody("PobierzZSerwera");
    EXPECT_EQ(NWPomocniczeSrv::WyslijRozkazSpakowany(tables, answer), WynikPomocniczy::BladZlib);
}

TEST_F(Builders, PobierzZSerweraSendsOnlyTheGivenLinesAndRunsOnAWorkerThread)
{
    NWPomocniczeSrv::TParametryPobrania p;
    p.typ = 1;
    QByteArray answer;
    int status = 0;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        status = NWPomocniczeSrv::PobierzZSerwera(p, answer);
    }));
    worker->start();
    while (!worker->wait(10))
        QCoreApplication::processEvents();
    EXPECT_EQ(status, 200);
    std::vector<std::string> names;
    for (const auto &[t, v] : lastTags("PobierzZSerwera"))
        names.push_back(t);
    EXPECT_EQ(names, (std::vector<std::string>{"TYP", "SZCZEG"}));
    p.sn = "12";
    p.dod = kDay;
    EXPECT_EQ(NWPomocniczeSrv::PobierzZSerweraSpakowane(p, answer), 200);
    names.clear();
    for (const auto &[t, v] : lastTags("PobierzZSerwera"))
        names.push_back(t);
    EXPECT_EQ(names, (std::vector<std::string>{"TYP", "FPACK", "SZCZEG", "SN", "DOD"}));
    server->answerStatus("PobierzZSerwera", 207, 1);
    EXPECT_EQ(NWPomocniczeSrv::PobierzZSerweraSpakowane(p, answer), 2);
}
