// Sending to in-cab terminals against the emulator: a truck's terminal gets the formatted text with
// its attachment uploaded under the terminal name, a van's the plain text without it; the upload
// is listed as a document the program sent and comes back byte for byte; a group send reaches both
// kinds in their forms. Expected texts, names and bytes come from the emulator's own record.
#include "core/Cp1250.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "messaging/KomRQ1_Dokumenty.h"
#include "messaging/KomRQ2_Wysylanie.h"
#include "messaging/KomRQ_Formy.h"
#include "server/XMLDataBin.h"

#include "fleetsim/Terminals.h"
#include "fleetsim/Text.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// SetUp replaces the base's version instead of extending it, since these tests need a fleet of
// their own, while TearDown still hands over to the base. The tests send through uslugi() and read
// the result from the emulator's state with wyslane().
class TerminalSendLive : public velmo::test::LoggedInServerTest
{
protected:
    void SetUp() override
    {
        // a fleet big enough to hold a truck and a van with terminals
        server = std::make_unique<fleetsim::FleetServer>(velmo::test::opcjeEmulatora(12, 7, kNow));
        ASSERT_TRUE(server->start());
        // dx must know the emulator's address before it logs in, and g takes the address from dx
        // so that both name the same server.
        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        ASSERT_EQ(dx.Zaloguj(), 200);
        velmo::test::ustawPojazdyEmulatora(*server);
        for (const auto &v : server->fleet().vehicles()) {
            // Vehicles without a terminal cannot receive a message and are passed over; of the
            // rest, the first of each form is kept.
            if (!v.terminal)
                continue;
            if (fleetsim::formattedTerminal(v) && !ciezarowka)
                ciezarowka = &v;
            if (!fleetsim::formattedTerminal(v) && !dostawczy)
                dostawczy = &v;
        }
        ASSERT_TRUE(ciezarowka && dostawczy) << "the test fleet has both forms";
    }
    void TearDown() override
    {
        // The vehicle source is set outside the fixture, so it is cleared here or the next test
        // would inherit it.
        velmo::ustawZrodloPojazdow(nullptr);
        LoggedInServerTest::TearDown();
    }

    KomRQ::TUslugiWysylania uslugi()
    {
        // Each call builds a new set of callbacks, but they all work on the fixture's dx, bin,
        // cache and okna.
        KomRQ::TUslugiWysylania u;
        u.wyslijKomunikat = [this](QByteArrayView sn, const QString &t, TDateTime c) {
            return dx.WyslijKomunikatRQ1(sn, t, c);
        };
        u.wyslijPlik
                = [this](QByteArrayView dane, const QByteArray &sciezka, const QByteArray &plik) {
                      return bin.WyslijPlik(dane, sciezka, plik);
                  };
        // The form is decided by the program's own rule, not fixed by the test, so the choice
        // between truck and van is tested too.
        u.sformatowany = [this](std::int32_t sn) {
            return KomRQ::FormatSformatowany(sn, &cache);
        };
        // Window texts are collected instead of shown, which lets a test check both that a message
        // appeared and that none did.
        u.komunikat = [this](const QString &t, const QString &) {
            okna << t;
        };
        // A fixed clock makes the attachment's name predictable, because the time of sending is
        // part of it.
        u.teraz = [] {
            return kNow;
        };
        return u;
    }
    std::vector<fleetsim::TextMessage> wyslane()
    {
        // The lambda returns the list by value, so the test looks at a copy and not at the
        // emulator's live state.
        return server->state().account(
                "demo", [](fleetsim::AccountState &st) { return st.terminalMessages; });
    }

    // Both pointers lead into the fleet owned by server and are valid only as long as it lives.
    const fleetsim::VehicleSpec *ciezarowka = nullptr;
    const fleetsim::VehicleSpec *dostawczy = nullptr;
    TOCacheDanychB cache;
    TOXMLDataBin bin;
    QStringList okna;
};

} // namespace

TEST_F(TerminalSendLive, EachTerminalGetsItsFormAndTheAttachmentComesBackAsASentDocument)
{
    velmo::test::ScopedScriptedUi ui;
    const QString zal = dir.file(QStringLiteral("Plan_dnia.jpg"));
    // The zero bytes in the middle would expose a transfer that treats the content as text and
    // stops at the first of them.
    const QByteArray bajty = QByteArray::fromHex("ffd8ffe000706c616e0001ff0dffd9");
    {
        // The inner block closes the file before the send, so its bytes are on disk when the
        // attachment is read.
        QFile f(zal);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bajty);
    }
    const KomRQ::TWynikWysylania w1 = KomRQ::WyslijDoPojazdu(
            uslugi(), ciezarowka->sn, QStringLiteral("Trasa"), QStringLiteral("Anna"),
            QStringLiteral("Rozładunek w Łodzi\nbrama 3"), {zal});
    ASSERT_EQ(w1.status, 200) << okna.join(u'\n').toStdString();
    // The van is given the same attachment on purpose: dropping it must neither fail the send nor
    // open a window.
    const KomRQ::TWynikWysylania w2
            = KomRQ::WyslijDoPojazdu(uslugi(), dostawczy->sn, QStringLiteral("Trasa"), {},
                                     QStringLiteral("Zażółć\ngęślą"), {zal});
    ASSERT_EQ(w2.status, 200);
    EXPECT_TRUE(okna.isEmpty());

    const auto sent = wyslane();
    ASSERT_EQ(sent.size(), 2u);
    // The expected name is built from the bare file name, without its folder, and the same clock
    // the send used.
    const QString nazwa
            = KomRQ::NazwaZalacznika(ciezarowka->sn, QStringLiteral("Plan_dnia.jpg"), kNow);
    EXPECT_EQ(w1.wyslaneZalaczniki, QStringList{nazwa});
    EXPECT_EQ(sent[0].sn, ciezarowka->sn);
    // Formatted text is title, "#", sender, then the body with "|" before each line, and the
    // attachment's name in a ZALWYS tag at the end.
    EXPECT_EQ(fleetsim::fromCp1250(sent[0].text),
              "Trasa#Anna|Rozładunek w Łodzi|brama 3|<ZALWYS>" + nazwa.toStdString() + "</ZALWYS>");
    EXPECT_EQ(sent[0].time, kNow) << "the message's time is the one in the attachment's name";
    EXPECT_EQ(sent[1].sn, dostawczy->sn);
    // The plain form leaves out the title, turns the line break into "; " and strips the Polish
    // letters: "Zażółć\ngęślą" arrives as "Zazolc; gesla".
    EXPECT_EQ(sent[1].text, "Zazolc; gesla");
    const auto uploads = server->state().account(
            "demo", [](fleetsim::AccountState &st) { return st.terminalUploads; });
    ASSERT_EQ(uploads.size(), 1u) << "the van's attachment was dropped, not uploaded";
    EXPECT_EQ(uploads[0].name, fleetsim::toCp1250(nazwa.toStdString()));

    // the document list names the upload as the program's, under the truck's message
    QList<QByteArray> linie;
    // The list is asked for from a day earlier, so a message stamped exactly kNow is well inside
    // the range.
    ASSERT_EQ(dx.ListaDokumentowQLDT(QByteArray::number(ciezarowka->sn), kNow - 1, linie), 200);
    std::vector<KomRQ::TLiniaDokumentu> dow;
    for (const auto &d : KomRQ::CzytajLinieDokumentow(linie))
        if (d.Rodzaj == KomRQ::TRodzajDokumentu::DOW)
            dow.push_back(d);
    ASSERT_EQ(dow.size(), 1u);
    EXPECT_EQ(dow[0].Plik, nazwa);
    // The times are compared in whole seconds, since a time that has been through text need not
    // match kNow to the last bit.
    EXPECT_EQ(KomRQ::SekundyCzasu(KomRQ::CzasKomunikatu(dow[0])), KomRQ::SekundyCzasu(kNow));
    // Underscores separate the parts of a terminal name, so the one in Plan_dnia.jpg comes back as
    // a hyphen.
    EXPECT_EQ(KomRQ::NazwaWyswietlana(dow[0]), QStringLiteral("Plan-dnia.jpg"));
    QByteArray pobrane;
    ASSERT_EQ(bin.PobierzPlik(QByteArray::number(ciezarowka->sn) + '\\' + velmo::toCp1250(nazwa), 3,
                              pobrane),
              200);
    EXPECT_EQ(pobrane, bajty);
}

TEST_F(TerminalSendLive, AGroupSendReachesBothKindsOfTerminalInTheirForms)
{
    velmo::test::ScopedScriptedUi ui;
    ASSERT_EQ(KomRQ::WyslijGrupowo(uslugi(), {ciezarowka->sn, dostawczy->sn},
                                   QStringLiteral("Uwaga"), QStringLiteral("Anna"),
                                   QStringLiteral("Objazd na A2\nwjazd od północy")),
              200);
    // One window reports the whole group, not one for each vehicle.
    EXPECT_EQ(okna, QStringList{QStringLiteral("Wysłano komunikat")});
    const auto sent = wyslane();
    ASSERT_EQ(sent.size(), 2u) << "one message for each vehicle of the two lists";
    // Messages are matched by serial number, so the order in which the two forms go out does not
    // matter.
    for (const auto &m : sent) {
        if (m.sn == ciezarowka->sn)
            EXPECT_EQ(fleetsim::fromCp1250(m.text), "Uwaga#Anna|Objazd na A2|wjazd od północy");
        else
            EXPECT_EQ(m.text, "Objazd na A2; wjazd od polnocy");
    }
    EXPECT_EQ(seen("WyslijRQ1Komunikat"), 2u);

    // a vehicle the account does not have refuses its list: the error shows, not success
    okna.clear();
    // The truck in the same call is valid, yet one refused vehicle is enough to make the overall
    // result differ from 200.
    EXPECT_NE(KomRQ::WyslijGrupowo(uslugi(), {ciezarowka->sn, 999999}, {}, {}, QStringLiteral("x")),
              200);
    ASSERT_EQ(okna.size(), 1u);
    // Only the beginning is compared, because the error number follows it.
    EXPECT_TRUE(okna[0].startsWith(QStringLiteral("Wystąpił błąd numer:")));
}
