// The SMS panel's data: the start of the history, the poll of received and account-sent messages
// against served answers, the recording of an accepted message, and what "Wyślij" queues.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "messaging/KomSMS_Panel.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

constexpr TDateTime kNow = 46384 + 10.0 / 24; // 2026-12-28 10:00
// TDateTime counts in days, so a second is 1/86400 of one. Plain numbers taken from kNow are
// therefore whole days, and 90 * kSec is a minute and a half.
constexpr TDateTime kSec = 1.0 / 86400;

// An answer of ODP blocks as the server sends them.
struct Odp
{
    // The bytes of nr and cz go into the answer as given, which lets a test serve an impossible
    // time; only tr is encoded on the way.
    QByteArray nr, tr, cz;
    // False leaves the CZ element out altogether, which is a different case from an element with a
    // bad value.
    bool withCz = true;
};
QByteArray answer(const std::vector<Odp> &blocks)
{
    QByteArray a;
    for (const Odp &b : blocks) {
        a += "<ODP>\r\n\t<NR>" + b.nr + "</NR>\r\n\t<TR>" + ObslXML::KodujKonceLinii(b.tr)
             + "</TR>\r\n";
        if (b.withCz)
            a += "\t<CZ>" + b.cz + "</CZ>\r\n";
        a += "</ODP>\r\n";
    }
    return a;
}
// Times that have passed through an answer are compared in this text form, because a TDateTime
// rebuilt from text need not equal the original double to the last bit.
QByteArray cz(TDateTime t)
{
    return Robocze::DataCzasTekstXML(t);
}

// A panel's data whose two poll requests are served from the test's texts and record their CZ.
class PanelData : public ::testing::Test
{
protected:
    // Every call builds a new object over the same folder. Files must be stored before the call to
    // count as history, and a second call shows what the first object has written to disk.
    std::unique_ptr<TKomSMS_PanelDane> make(int months = 3)
    {
        TKomSMS_PanelDane::TUslugi u;
        u.folder = dir.path();
        // The clock is read from the fixture at each call, so a test can change now after the
        // object has been built.
        u.teraz = [this] {
            return now;
        };
        // With no sender thread running, queued messages stay in the queue and its length can be
        // checked.
        u.uruchomWatek = false;
        // The served text does not depend on the time asked for: the same answer comes back at
        // every poll until the test changes it.
        u.odbierzSMS = [this](TDateTime c, QByteArray &text) {
            askedReceived.push_back(c);
            text = received;
            return status;
        };
        u.pobierzZleceniaSMS = [this](TDateTime c, QByteArray &text) {
            askedSent.push_back(c);
            text = sent;
            return status;
        };
        return std::make_unique<TKomSMS_PanelDane>(months, u);
    }
    // The file name chooses the side: SMSOdb.xml is read back as received messages, SMSWys.xml as
    // sent ones. Each record is copied because the table takes a unique_ptr of its own.
    void store(const QString &file, const std::vector<TRekBXML_SMS> &records)
    {
        TOBXML_SMS t(nullptr, dir.path());
        t.UstawPlik(file);
        for (const auto &r : records)
            t.Dodaj(std::make_unique<TRekBXML_SMS>(r));
        ASSERT_TRUE(t.Zapisz());
    }

    TempProgramFolder dir;
    Toglowny g;
    TDateTime now = kNow;
    QByteArray received, sent;
    int status = 200;
    std::vector<TDateTime> askedReceived, askedSent;
};

} // namespace

// Three months reach back 3 x 31 = 93 days: the received messages 45 and 20 days old both count
// and the newer sets the cursor, while the sent one, 100 days old, falls outside. With zero months
// nothing is taken from the file and the cursor keeps its fixed start.
TEST_F(PanelData, TheCursorsStartAtTheNewestMessageOfTheHistoryMonths)
{
    store(QStringLiteral("SMSOdb.xml"), {{kNow - 45, "48601", "a"}, {kNow - 20, "48601", "b"}});
    store(QStringLiteral("SMSWys.xml"), {{kNow - 100, "48601", "c"}});
    auto d = make(3);
    EXPECT_DOUBLE_EQ(d->KursorOdebranych, kNow - 20);
    EXPECT_DOUBLE_EQ(d->KursorWyslanych, TKomSMS_PanelDane::kPoczatekHistorii)
            << "older than 3 x 31 days";
    auto one = make(1);
    EXPECT_DOUBLE_EQ(one->KursorOdebranych, kNow - 20);
    auto none = make(0);
    EXPECT_DOUBLE_EQ(none->KursorOdebranych, TKomSMS_PanelDane::kPoczatekHistorii);
}

TEST_F(PanelData, APollAsksFromThirtyDaysAgoPlusASecondAtTheEarliest)
{
    store(QStringLiteral("SMSOdb.xml"), {{kNow - 45, "48601", "a"}});
    store(QStringLiteral("SMSWys.xml"), {{kNow - 2, "48601", "b"}});
    auto d = make();
    // Loading leaves the cursor at 45 days; the 30-day limit is applied by the poll. The sent
    // cursor, two days old, is within the limit and is only moved on by the second.
    EXPECT_DOUBLE_EQ(d->KursorOdebranych, kNow - 45);
    d->PobierzNoweSMS(true);
    ASSERT_EQ(askedReceived.size(), 1u);
    EXPECT_EQ(cz(askedReceived[0]), cz(kNow - 30 + kSec));
    EXPECT_EQ(cz(askedSent[0]), cz(kNow - 2 + kSec));
}

TEST_F(PanelData, AReplyIsStoredAsTheServerSentItAndMovesTheCursor)
{
    auto d = make();
    std::vector<QString> names;
    // the string builder's sum of a temporary must become a QString inside the lambda
    d->NazwaDlaNumeru = [](const QString &n) -> QString {
        return QStringLiteral("Kowalski ") + n;
    };
    int rebuilt = 0;
    d->OdswiezRozmowe = [&] {
        ++rebuilt;
    };
    const TDateTime t = kNow - 0.01;
    // The block with the empty text is dated 0.001 day, about 86 seconds, after the good one. The
    // cursor ending at t shows that a rejected block does not move it.
    received = answer({{"+48 601-234-567", "Jestem na miejscu\r\nbrama 2", cz(t)},
                       // a block without CZ, one with an empty text, one with an impossible time
                       {"48601234567", "bez czasu", {}, false},
                       {"48601234567", "", cz(t + 0.001)},
                       {"48601234567", "zly czas", "991399999999"}});
    const auto w = d->PobierzNoweSMS(true);
    EXPECT_TRUE(w.odebrane);
    EXPECT_FALSE(w.wyslane);
    EXPECT_EQ(rebuilt, 1);
    ASSERT_EQ(d->TabelaOdebranych.LiczbaRekordow(), 1);
    const TRekBXML_SMS &r = *d->TabelaOdebranych.Rekord(0);
    // Received numbers keep the blanks, plus and dashes they came with, so code that compares them
    // with numbers queued by Wyslij has to normalise them first.
    EXPECT_EQ(r.NR, QStringLiteral("+48 601-234-567"));
    EXPECT_EQ(r.TR, QStringLiteral("Jestem na miejscu\r\nbrama 2"));
    EXPECT_EQ(cz(d->KursorOdebranych), cz(t));
    ASSERT_EQ(d->ListaOdebranych.size(), 1u);
    EXPECT_EQ(d->ListaOdebranych[0].Rodzaj, 2);
    EXPECT_EQ(d->ListaOdebranych[0].Nazwa, QStringLiteral("Kowalski +48 601-234-567"));
    EXPECT_TRUE(d->Alarm);
    EXPECT_EQ(g.LicznikMigania, 2);

    // appended to the file: a new table reads it back; the same block again is stored again
    d->PobierzNoweSMS(true);
    // Received blocks are not compared with stored records, so it is the time sent with the
    // request that has to keep repeats out.
    EXPECT_EQ(d->TabelaOdebranych.LiczbaRekordow(), 2);
    // The first object is still alive here, so the file was written during the poll and not on
    // destruction.
    auto again = make();
    EXPECT_EQ(again->TabelaOdebranych.LiczbaRekordow(), 2);
    EXPECT_EQ(again->TabelaOdebranych.Rekord(0)->TR,
              QStringLiteral("Jestem na miejscu\r\nbrama 2"));
}

TEST_F(PanelData, OnlyBadBlocksOrAFailedRequestChangeNothing)
{
    auto d = make();
    const TDateTime before = d->KursorOdebranych;
    int rebuilt = 0;
    d->OdswiezRozmowe = [&] {
        ++rebuilt;
    };
    // The second block carries the time kNow but no text. The cursor still stops at kNow - 30, the
    // poll's own limit, so neither block contributed to it.
    received = answer({{"48601234567", "bez czasu", {}, false}, {"48601234567", "", cz(kNow)}});
    EXPECT_FALSE(d->PobierzNoweSMS(true).odebrane);
    EXPECT_EQ(d->KursorOdebranych, kNow - 30) << "only raised to the 30 days";
    // This block is well formed, so the status alone makes the poll ignore it.
    status = 212;
    received = answer({{"48601234567", "tekst", cz(kNow)}});
    EXPECT_FALSE(d->PobierzNoweSMS(true).odebrane);
    EXPECT_EQ(d->TabelaOdebranych.LiczbaRekordow(), 0);
    EXPECT_EQ(rebuilt, 0);
    EXPECT_FALSE(d->Alarm);
    EXPECT_EQ(g.LicznikMigania, 0);
    (void)before;
}

TEST_F(PanelData, AnAccountSentCopyWithinTwoWholeMinutesOfTheLocalRecordIsDropped)
{
    auto d = make();
    // The local record is stamped from the clock when it is recorded, so the clock goes back an
    // hour first and returns to kNow before the poll.
    now = kNow - 1.0 / 24;
    d->ZapiszWyslany(QStringLiteral("48601234567"), QStringLiteral("Dostawa jutro"));
    now = kNow;
    const TDateTime local = kNow - 1.0 / 24;
    // Against the local record at 09:00:00, the copy at 09:01:30 is 90 seconds away and is
    // dropped. The one at 08:57:50 is 130 seconds away and is kept, as are the two nearby ones
    // that differ in text or in number.
    sent = answer({{"48601234567", "Dostawa jutro", cz(local + 90 * kSec)},
                   {"48601234567", "Dostawa jutro", cz(local - 130 * kSec)},
                   {"48601234567", "Inny tekst", cz(local + 10 * kSec)},
                   {"48700000000", "Dostawa jutro", cz(local + 10 * kSec)}});
    const auto w = d->PobierzNoweSMS(true);
    EXPECT_TRUE(w.wyslane);
    EXPECT_FALSE(w.odebrane);
    ASSERT_EQ(d->TabelaWyslanych.LiczbaRekordow(), 4) << "the local one and three new";
    // Record 0 is the local one. New records follow in the order of the answer, not by time: the
    // 08:57:50 message stands after the 09:00:00 one.
    std::vector<QString> texts;
    for (int i = 1; i < 4; ++i)
        texts.push_back(d->TabelaWyslanych.Rekord(i)->NR + QLatin1Char(' ')
                        + d->TabelaWyslanych.Rekord(i)->TR);
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("48601234567 Dostawa jutro"),
                                           QStringLiteral("48601234567 Inny tekst"),
                                           QStringLiteral("48700000000 Dostawa jutro")}));
    EXPECT_EQ(cz(d->KursorWyslanych), cz(local + 90 * kSec)) << "a dropped copy moves it too";
    EXPECT_FALSE(d->Alarm) << "sent messages raise no alert";
}

// The flag governs the alert alone: the message is still taken in and listed, but Alarm and the
// blink counter stay untouched.
TEST_F(PanelData, WithoutNotificationNewMessagesAppearButRaiseNoAlert)
{
    auto d = make();
    received = answer({{"48601234567", "tekst", cz(kNow - 0.01)}});
    EXPECT_TRUE(d->PobierzNoweSMS(false).odebrane);
    EXPECT_EQ(d->ListaOdebranych.size(), 1u);
    EXPECT_FALSE(d->Alarm);
    EXPECT_EQ(g.LicznikMigania, 0);
}

TEST_F(PanelData, ThePollRunsEverySixtyFirstTickAndWaitsWhileWyslijRuns)
{
    auto d = make();
    for (int tick = 1; tick <= 60; ++tick)
        d->KrokOdpytania(true);
    EXPECT_TRUE(askedReceived.empty());
    d->KrokOdpytania(true);
    EXPECT_EQ(askedReceived.size(), 1u) << "the 61st tick";
    // Seventy ticks are more than a full period, yet no request goes out while the flag is set.
    // The due poll is held, not lost, so the first tick after the flag clears sends it without a
    // new count of sixty.
    d->Wysylanie = true;
    for (int tick = 1; tick <= 70; ++tick)
        d->KrokOdpytania(true);
    EXPECT_EQ(askedReceived.size(), 1u);
    d->Wysylanie = false;
    d->KrokOdpytania(true);
    EXPECT_EQ(askedReceived.size(), 2u) << "at the first tick after";
}

// Wyslij rewrites the number through its reference even when it refuses to queue: "601234567" with
// an empty text comes back as 48601234567, and "tel. brak", which has no digits, comes back empty.
TEST_F(PanelData, WyslijQueuesTheNormalisedNumberAndThePlainTextOrNothing)
{
    auto d = make();
    struct Case
    {
        QString numer, tekst;
        bool queued;
        QString numerPo, tekstPo;
    };
    const std::vector<Case> cases{
            {QStringLiteral("601 234 567"), QStringLiteral("Zażółć [gęślą] jaźń"), true,
             QStringLiteral("48601234567"), QStringLiteral("Zazolc (gesla) jazn")},
            {QStringLiteral("+48 601-234-567"), QStringLiteral("ŁÓDŹ ]["), true,
             QStringLiteral("48601234567"), QStringLiteral("LODZ )(")},
            {QStringLiteral("tel. brak"), QStringLiteral("tekst"), false, {}, {}},
            {QStringLiteral("601234567"), QString(), false, QStringLiteral("48601234567"), {}},
    };
    int queued = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.numer.toStdString());
        QString numer = c.numer;
        EXPECT_EQ(d->Wyslij(numer, c.tekst), c.queued);
        EXPECT_EQ(numer, c.numerPo);
        // An accepted case adds one and a refused one adds nothing, so the expected length runs 1,
        // 2, 2, 2.
        queued += c.queued;
        EXPECT_EQ(d->Watek->DlugoscKolejki(), queued);
    }
}

TEST_F(PanelData, AnAcceptedMessageIsRecordedWithTheTimeOfRecordingAndAppended)
{
    auto d = make();
    int rebuilt = 0;
    d->OdswiezRozmowe = [&] {
        ++rebuilt;
    };
    // The number has 21 digits and is stored cut to its first 20. The text loses its Polish
    // letters on recording, unlike a received message, which is kept as it came.
    d->ZapiszWyslany(QStringLiteral("486012345678901234567"), QStringLiteral("Łódź"));
    ASSERT_EQ(d->TabelaWyslanych.LiczbaRekordow(), 1);
    EXPECT_EQ(d->TabelaWyslanych.Rekord(0)->NR, QStringLiteral("48601234567890123456"));
    EXPECT_EQ(d->TabelaWyslanych.Rekord(0)->TR, QStringLiteral("Lodz"));
    EXPECT_DOUBLE_EQ(d->TabelaWyslanych.Rekord(0)->DT, kNow);
    EXPECT_EQ(rebuilt, 1);
    auto again = make();
    EXPECT_EQ(again->TabelaWyslanych.LiczbaRekordow(), 1);
}
