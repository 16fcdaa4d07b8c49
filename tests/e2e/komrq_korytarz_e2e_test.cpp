// A corridor sent to a terminal against the emulator: the corridor that existed only here goes up
// first and takes its server id, then the automatic control's stay zone is stored by the server
// field for field as the client made it; a refused corridor export makes no zone.
#include "core/Cp1250.h"
#include "e2e/TablesE2eSupport.h"
#include "messaging/KomRQ2_Wysylanie.h"
#include "messaging/KomRQ_Trasy.h"
#include "platform/ScriptedUiServices.h"
#include "server/XMLDataBin.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Strefy.h"

#include "fleetsim/Text.h"

#include <QFile>

#include <gtest/gtest.h>

#include <set>

using namespace velmo;

namespace {

// Every test here runs on the server the base fixture brings up, with ui as the user-interface
// services from SetUp to TearDown. lokalny and dane build the two inputs the tests share, a
// corridor without a server id and the period with its contacts.
class TerminalCorridorE2e : public velmo::test::TablesServerTest
{
protected:
    void SetUp() override
    {
        TablesServerTest::SetUp();
        setUi(&ui);
    }
    void TearDown() override
    {
        // ui is a member, so its address is withdrawn before the fixture is destroyed; otherwise
        // the services would keep a dangling pointer.
        setUi(nullptr);
        TablesServerTest::TearDown();
    }
    // A corridor made here and not sent yet.
    TRekBXML_Korytarz *lokalny(TOBXML_Korytarze &c, const QString &nazwa)
    {
        auto r = c.NowyRekord();
        // A local id is negative, which marks a corridor the server does not know yet; a
        // successful export replaces it with a positive one.
        r->XID = c.NowyIdLokalny();
        r->NAZWA = nazwa;
        // Points are longitude then latitude in millionths of a degree, so {18600000, 53000000} is
        // 18.6 east, 53 north.
        r->Trasa = {{18600000, 53000000}, {18650000, 53050000}, {18700000, 53100000}};
        // The start, the end and the single point between them repeat the trace's three points, so
        // the record does not contradict itself.
        r->I_PP = r->Trasa.front();
        r->I_KKP = r->Trasa.back();
        r->PunktyPosrednie = {{18650000, 53050000}};
        // The table takes ownership here, so the returned pointer is good only while the table
        // keeps the record.
        return c.Dodaj(std::move(r));
    }
    KomRQ::TDaneKontroli dane() const
    {
        // Day and time of day go in separate fields, the time as a fraction of a day: the period
        // runs from 8:00 on day 46384 to the last second of day 46385, 86399 / 86400.
        KomRQ::TDaneKontroli d;
        d.odData = 46384;
        d.odCzas = 8.0 / 24;
        d.doData = 46385;
        d.doCzas = (23 * 3600 + 59 * 60 + 59) / 86400.0;
        d.sms = QStringLiteral("48601234567");
        d.email = QStringLiteral("dyspozytor@example.pl");
        return d;
    }

    ScriptedUiServices ui;
};

} // namespace

TEST_F(TerminalCorridorE2e, TheControlsZoneReachesTheServerAsTheClientMadeIt)
{
    TOBXML_Korytarze korytarze;
    TRekBXML_Korytarz *k = lokalny(korytarze, QStringLiteral("Gdańsk - Toruń"));
    ASSERT_LT(k->XID, 0);

    // the corridor as a text block first
    const KomRQ::TWynikKorytarza t = KomRQ::TrasaKorytarza(
            {}, korytarze, *k, KomRQ::TRodzajTrasyKorytarza::Tekst, 0, 46384.5);
    EXPECT_TRUE(t.blad.isEmpty());
    // The text form turns each pair round to latitude first and drops trailing zeros: {18650000,
    // 53050000} becomes "53.05,18.65".
    EXPECT_TRUE(t.edytor.tekst.contains(
            QStringLiteral("<TRASA>\n53,18.6\n53.05,18.65\n53.1,18.7\n</TRASA>")))
            << t.edytor.tekst.toStdString();
    EXPECT_EQ(t.edytor.tytul, QStringLiteral("Trasa: Gdańsk - Toruń"));

    TOBXML_StrefyPobytu strefy;
    // The corridor still has its local id, so this call exports it before storing the zone and
    // changes k->XID on the way. The time passed, 46384.5, is noon on the first day of the period.
    const KomRQ::TWynikKontroli w
            = KomRQ::DodajKontroleKorytarza(korytarze, *k, strefy, 100001, dane(), 46384.5);
    EXPECT_TRUE(w.utworzono) << w.tekst.toStdString();
    EXPECT_TRUE(w.korytarzWyeksportowany);
    EXPECT_EQ(w.tekst, QStringLiteral("Utworzono automatyczne powiadamianie"));
    EXPECT_GT(k->XID, 0) << "the corridor took its server id";

    const auto stored = server->tables().snapshot("demo").kinds[2];
    ASSERT_EQ(stored.size(), 1u);
    const fleetsim::StoredRecord &s = stored.begin()->second;
    EXPECT_EQ(s.sn, 100001);
    // The server keeps names in CP1250, hence the conversion before the comparison. The zone's
    // name is the unit's serial number, a semicolon and the corridor's name.
    EXPECT_EQ(fleetsim::fromCp1250(s.name), "100001;Gdańsk - Toruń");

    // every field line of the client's record is what the server keeps (its own stamps apart)
    const int i = strefy.IndeksSNNazwy(100001, QStringLiteral("100001;Gdańsk - Toruń"));
    ASSERT_GE(i, 0);
    const TRekBXML_StrefaPobytu &r = *strefy.Rekord(i);
    // The zone points at its corridor by id. Built before the export, it would carry the negative
    // local id, which means nothing to the server.
    EXPECT_EQ(r.I_IDO, k->XID);
    QList<QByteArray> klient;
    strefy.RekordDoTekstu(r, klient);
    // A set makes the comparison independent of line order, and both sides are trimmed so that
    // surrounding whitespace does not count.
    std::set<std::string> serwer;
    for (const std::string &l : s.lines)
        serwer.insert(QByteArray::fromStdString(l).trimmed().toStdString());
    // Counts the lines really compared: if the filter below skipped them all, the loop would pass
    // without checking anything.
    int porownane = 0;
    for (const QByteArray &l : klient) {
        const QByteArray linia = l.trimmed();
        // the block's own tags and the stamps are the table exchange's, not the zone's fields
        if (linia.startsWith("<XID>") || linia.startsWith("<XMODDATA>")
            || linia.startsWith("<XDATA>") || linia.startsWith("<STRFPB>")
            || linia.startsWith("</STRFPB>") || !linia.startsWith('<'))
            continue;
        // The check runs one way, from client to server, so extra lines on the server's side do
        // not fail it.
        EXPECT_TRUE(serwer.count(linia.toStdString())) << linia.toStdString();
        ++porownane;
    }
    EXPECT_GT(porownane, 10);
    // The loop above proves only that both sides agree; these literals also pin the values
    // themselves.
    for (const char *pole : {"<I_DTG>127</I_DTG>", "<I_TPP>1</I_TPP>", "<I_B1>1</I_B1>"})
        EXPECT_TRUE(serwer.count(pole)) << pole;
}

TEST_F(TerminalCorridorE2e, ARefusedCorridorExportMakesNoZone)
{
    TOBXML_Korytarze korytarze;
    TRekBXML_Korytarz *k = lokalny(korytarze, QStringLiteral("Odrzucony"));
    // The server is told to answer the export with 212, so the corridor never gets a server id for
    // a zone to refer to.
    server->answerStatus("EksportujNaSerwer", 212);
    TOBXML_StrefyPobytu strefy;
    const KomRQ::TWynikKontroli w
            = KomRQ::DodajKontroleKorytarza(korytarze, *k, strefy, 100001, dane(), 46384.5);
    EXPECT_FALSE(w.utworzono);
    EXPECT_EQ(w.tekst, QStringLiteral("Nie można wyeksportować korytarza na serwer"));
    EXPECT_TRUE(server->tables().snapshot("demo").kinds[2].empty());
}

TEST_F(TerminalCorridorE2e, ACorridorAsABinaryRouteReachesTheTerminalsFolderByteForByte)
{
    TOBXML_Korytarze korytarze;
    TRekBXML_Korytarz *k = lokalny(korytarze, QStringLiteral("Trasa binarna"));
    const TDateTime teraz = 46384.5;
    // In the binary form the route goes into a file, returned as the only attachment, and the text
    // merely names it.
    const KomRQ::TWynikKorytarza t = KomRQ::TrasaKorytarza(
            {}, korytarze, *k, KomRQ::TRodzajTrasyKorytarza::Binarna, 0, teraz, {}, dir.path());
    ASSERT_TRUE(t.blad.isEmpty()) << t.blad.toStdString();
    ASSERT_EQ(t.zalaczniki.size(), 1);
    EXPECT_TRUE(t.zalaczniki[0].endsWith(QStringLiteral(".trz")));
    EXPECT_TRUE(t.edytor.tekst.contains(QStringLiteral("Trasa binarna (plik)")));
    QFile plik(t.zalaczniki[0]);
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    // The content is read before sending, to be compared with what the server gives back.
    const QByteArray bajty = plik.readAll();

    // sent with the message: uploaded under its terminal name as attachment type 1
    const std::int32_t sn = server->fleet().vehicles()[0].sn;
    TOXMLDataBin bin;
    KomRQ::TUslugiWysylania u;
    // The send code reaches the server, clock and windows only through these callbacks. They hold
    // this and bin by reference, so u must not outlive either.
    u.wyslijKomunikat = [this](QByteArrayView s, const QString &tekst, TDateTime c) {
        return dx.WyslijKomunikatRQ1(s, tekst, c);
    };
    u.wyslijPlik = [&bin](QByteArrayView d, const QByteArray &sc, const QByteArray &p) {
        return bin.WyslijPlik(d, sc, p);
    };
    // Every unit counts as one that takes formatted text, because a plain-text terminal would have
    // its attachment dropped.
    u.sformatowany = [](std::int32_t) {
        return true;
    };
    // A successful send to one vehicle shows no window, so any window fails the test.
    u.komunikat = [](const QString &okno, const QString &) {
        ADD_FAILURE() << okno.toStdString();
    };
    u.teraz = [teraz] {
        return teraz;
    };
    const KomRQ::TWynikWysylania w
            = KomRQ::WyslijDoPojazdu(u, sn, t.edytor.tytul, {}, t.edytor.tekst, t.zalaczniki);
    ASSERT_EQ(w.status, 200);
    ASSERT_EQ(w.wyslaneZalaczniki.size(), 1);
    EXPECT_TRUE(w.wyslaneZalaczniki[0].contains(QStringLiteral("_00000001_00_")))
            << w.wyslaneZalaczniki[0].toStdString();
    QByteArray pobrane;
    // The path on the server is the serial number, a backslash and the terminal name in CP1250.
    ASSERT_EQ(
            bin.PobierzPlik(QByteArray::number(sn) + '\\' + velmo::toCp1250(w.wyslaneZalaczniki[0]),
                            3, pobrane),
            200);
    EXPECT_EQ(pobrane, bajty);
}
