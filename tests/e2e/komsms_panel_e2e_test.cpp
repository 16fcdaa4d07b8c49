// "SMS kontakt" against the emulator: a text with Polish letters and square brackets sent from the
// panel reaches the server with the number normalised, the letters plain and the brackets
// replaced, is recorded once, and the server's copy of it in the account-sent list is not stored
// a second time.
#include "core/RoboczeDaty.h"
#include "e2e/ServerE2eSupport.h"
#include "messaging/ui/KomSMS_Panel.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"

#include "fleetsim/SmsGateway.h"
#include "fleetsim/Text.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTreeWidget>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class SmsPanelLive : public velmo::test::LoggedInServerTest
{
};

} // namespace

TEST_F(SmsPanelLive, ASentTextReachesTheServerPlainAndItsCopyIsNotStoredTwice)
{
    velmo::test::ScopedScriptedUi ui;
    std::atomic<TWatekWysSMS *> watek{nullptr};
    TKomSMS_PanelDane::TUslugi u;
    u.teraz = [] {
        return kNow;
    }; // the emulator's clock
    u.watek.czekaj = [&watek](int) {
        QThread::msleep(20);
        return !(watek && watek.load()->Zatrzymany());
    };
    auto panel = std::make_unique<TOKomSMS_Panel>(nullptr, u);
    watek = panel->Dane->Watek.get();
    panel->OdtworzDzwiek = [](const QString &) {
    };
    panel->UwagaPrzycisku = [](bool) {
    };
    panel->show();
    panel->eNrTel->setText(QStringLiteral("601 234 567"));
    panel->mTresc->setPlainText(QStringLiteral("Zażółć [pilne] gęślą jaźń"));
    const std::size_t before = seen("WyslijSMS2");
    panel->Button3->click();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return panel->Dane->Watek->Wyslane.load() == 1; },
                                         20000));
    EXPECT_EQ(seen("WyslijSMS2"), before + 1);
    EXPECT_EQ(lastTag("WyslijSMS2", "NR"), "48601234567");
    EXPECT_EQ(lastTag("WyslijSMS2", "TR"), "Zazolc (pilne) gesla jazn");
    ASSERT_TRUE(velmo::test::waitPumping(
            [&] { return panel->Dane->TabelaWyslanych.LiczbaRekordow() == 1; }, 5000));
    EXPECT_EQ(panel->Dane->TabelaWyslanych.Rekord(0)->TR,
              QStringLiteral("Zazolc (pilne) gesla jazn"));
    EXPECT_EQ(panel->Rozmowa.size(), 1u) << "the conversation shows it";

    // the next poll: the server lists the account's message at its own time, the same one; what
    // the account's phones received are the drivers' own messages of the last days
    const auto w = panel->Dane->PobierzNoweSMS(true);
    EXPECT_FALSE(w.wyslane);
    std::vector<int> vehicles;
    for (const auto &v : server->fleet().vehicles())
        vehicles.push_back(v.index);
    fleetsim::TextMessage message;
    message.number = "48601234567";
    message.text = "Zazolc (pilne) gesla jazn";
    message.time = kNow;
    const auto inbox = fleetsim::smsInbox(server->fleet(), vehicles, {message},
                                          kNow - 30 - 1.0 / 86400, kNow);
    EXPECT_EQ(w.odebrane, !inbox.empty());
    EXPECT_EQ(panel->Dane->TabelaOdebranych.LiczbaRekordow(), int(inbox.size()));
    EXPECT_EQ(panel->Dane->TabelaWyslanych.LiczbaRekordow(), 1);
    EXPECT_EQ(Robocze::DataCzasTekstXML(panel->Dane->KursorWyslanych),
              Robocze::DataCzasTekstXML(kNow));
    EXPECT_TRUE(ui->messages().isEmpty());
    panel.reset();
}

// The driver's side over loopback: the dispatcher writes to a simulated driver found in the
// drivers table, the driver's reply comes back at the panel's next poll once the emulator's clock
// has passed it, and it shows in the conversation, in the received list and as a mark on the
// driver's collapsed contact, with the window-bar mark and the alarm sound every six ticks until
// a key is pressed. What the emulator received and replied is its own record.
namespace {

class SmsPanelReplies : public ::testing::Test
{
protected:
    static constexpr double kStart = 46091 + 9.5 / 24; // 2026-03-10 09:30

    void SetUp() override
    {
        fleetsim::Options o = velmo::test::opcjeEmulatora(6, 7, kStart);
        o.clock = [this] {
            return simNow.load();
        };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        ASSERT_EQ(dx.Zaloguj(), 200);
    }
    void TearDown() override { server->stop(); }
    std::string lastTag(const std::string &command, const std::string &name)
    {
        const auto e = server->log().entriesFor(command);
        if (!e.empty())
            for (const auto &[t, v] : e.back().tags)
                if (t == name)
                    return v;
        return "<none>";
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::atomic<double> simNow{kStart};
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
};

} // namespace

TEST_F(SmsPanelReplies, ADriversReplyArrivesAtTheNextPollAndCallsForAttention)
{
    velmo::test::ScopedScriptedUi ui;
    const fleetsim::FleetModel &fleet = server->fleet();
    const fleetsim::VehicleSpec *truck = nullptr;
    for (const auto &v : fleet.vehicles())
        if (v.kind == fleetsim::VehicleKind::Truck && !v.drivers.empty()) {
            truck = &v;
            break;
        }
    ASSERT_NE(truck, nullptr);
    const fleetsim::DriverSpec &driver = truck->drivers.front();
    // the driver as the drivers table brings him, the vehicle with its telephone
    {
        TOBXML_Kierowcy k;
        auto d = k.NowyRekord();
        d->I_ID = driver.id;
        d->S_NZ = QString::fromStdString(driver.name);
        d->S_T1 = QString::fromStdString(driver.phone);
        k.Dodaj(std::move(d));
        ASSERT_TRUE(k.Zapisz());
        TOBXML_Pojazdy p;
        auto v = std::make_unique<TRekPojazdy>();
        v->SN = truck->sn;
        v->NAZWA = QString::fromStdString(truck->name);
        v->TK1 = QString::fromStdString(truck->phone);
        p.Dodaj(std::move(v));
        ASSERT_TRUE(p.Zapisz());
    }
    std::atomic<TWatekWysSMS *> watek{nullptr};
    TKomSMS_PanelDane::TUslugi u;
    u.teraz = [this] {
        return simNow.load();
    };
    u.watek.czekaj = [&watek](int) {
        QThread::msleep(20);
        return !(watek && watek.load()->Zatrzymany());
    };
    auto panel = std::make_unique<TOKomSMS_Panel>(nullptr, u);
    watek = panel->Dane->Watek.get();
    std::vector<QString> sounds;
    bool mark = false;
    panel->OdtworzDzwiek = [&sounds](const QString &f) {
        sounds.push_back(f);
    };
    panel->UwagaPrzycisku = [&mark](bool on) {
        mark = on;
    };
    panel->show();

    // the driver's number typed in: the lookup names him four ticks later
    panel->eNrTel->setText(QString::fromStdString(driver.phone));
    for (int i = 0; i < 4; ++i)
        panel->Timer1Timer();
    EXPECT_EQ(panel->eNazwa->text(), QString::fromStdString(driver.name));
    panel->mTresc->setPlainText(QStringLiteral("Proszę o kontakt [pilne]"));
    panel->Button3->click();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return panel->Dane->Watek->Wyslane.load() == 1; },
                                         20000));
    EXPECT_EQ(lastTag("WyslijSMS2", "NR"), driver.phone);
    const std::string sent = "Prosze o kontakt (pilne)";
    EXPECT_EQ(lastTag("WyslijSMS2", "TR"), sent);
    ASSERT_TRUE(velmo::test::waitPumping(
            [&] { return panel->Dane->TabelaWyslanych.LiczbaRekordow() == 1; }, 5000));

    // shown again: the tree holds the driver's contact, collapsed
    panel->hide();
    panel->show();
    const auto contact = [&]() -> QTreeWidgetItem * {
        for (int i = 0; i < panel->tv->topLevelItemCount(); ++i)
            if (panel->tv->topLevelItem(i)->text(0).startsWith(QString::fromStdString(driver.name)))
                return panel->tv->topLevelItem(i);
        return nullptr;
    };
    ASSERT_NE(contact(), nullptr);
    EXPECT_FALSE(contact()->isExpanded());
    EXPECT_FALSE(contact()->text(0).contains(QStringLiteral("[+]")));

    // the emulator's record of the reply: its text and time
    const auto reply = fleetsim::driverReply(fleet, driver.phone, sent, kStart);
    ASSERT_TRUE(reply);
    simNow = reply->time + 60.0 / 86400;
    // the poll comes within 61 ticks
    const int before = panel->Dane->TabelaOdebranych.LiczbaRekordow();
    for (int i = 0; i < 61 && panel->Dane->TabelaOdebranych.LiczbaRekordow() == before; ++i)
        panel->Timer1Timer();
    bool found = false;
    for (int i = 0; i < panel->Dane->TabelaOdebranych.LiczbaRekordow(); ++i) {
        const TRekBXML_SMS *r = panel->Dane->TabelaOdebranych.Rekord(i);
        if (r->NR == QString::fromStdString(reply->number)
            && r->TR == QString::fromUtf8(fleetsim::fromCp1250(reply->text))) {
            found = true;
            EXPECT_NEAR(r->DT, reply->time, 0.5 / 86400);
        }
    }
    EXPECT_TRUE(found) << "the reply is stored";
    EXPECT_FALSE(panel->Dane->ListaOdebranych.empty()) << "the received list shows it";
    bool inConversation = false;
    for (const auto &line : panel->Rozmowa)
        inConversation |= line.Tresc == QString::fromUtf8(fleetsim::fromCp1250(reply->text));
    EXPECT_TRUE(inConversation);
    // a "+" for each message of his that came (his reply, and his arrival at a customer when
    // that came too)
    int his = 0;
    for (int i = before; i < panel->Dane->TabelaOdebranych.LiczbaRekordow(); ++i)
        his += panel->Dane->TabelaOdebranych.Rekord(i)->NR == QString::fromStdString(driver.phone);
    ASSERT_NE(contact(), nullptr);
    EXPECT_EQ(contact()->text(0), QString::fromStdString(driver.name) + QStringLiteral("[")
                                          + QString(his, QLatin1Char('+')) + QStringLiteral("]"));

    // attention: the window-bar mark and the sound every six ticks, until a key is pressed
    sounds.clear();
    for (int i = 0; i < 12; ++i)
        panel->Timer1Timer();
    EXPECT_TRUE(mark);
    EXPECT_EQ(sounds,
              (std::vector<QString>{QStringLiteral("alarm.wav"), QStringLiteral("alarm.wav")}));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QCoreApplication::sendEvent(panel->tv, &key);
    sounds.clear();
    for (int i = 0; i < 12; ++i)
        panel->Timer1Timer();
    EXPECT_FALSE(mark);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(ui->messages().isEmpty());
    panel.reset();
}
