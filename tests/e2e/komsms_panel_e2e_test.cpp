// "SMS kontakt" against the emulator: a text with Polish letters and square brackets sent from the
// panel reaches the server with the number normalised, the letters plain and the brackets
// replaced, is recorded once, and the server's copy of it in the account-sent list is not stored
// a second time.
#include "core/RoboczeDaty.h"
#include "e2e/ServerE2eSupport.h"
#include "messaging/ui/KomSMS_Panel.h"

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

    // the next poll: the server lists the account's message at its own time, the same one
    const auto w = panel->Dane->PobierzNoweSMS(true);
    EXPECT_FALSE(w.wyslane);
    EXPECT_FALSE(w.odebrane);
    EXPECT_EQ(panel->Dane->TabelaWyslanych.LiczbaRekordow(), 1);
    EXPECT_EQ(Robocze::DataCzasTekstXML(panel->Dane->KursorWyslanych),
              Robocze::DataCzasTekstXML(kNow));
    EXPECT_TRUE(ui->messages().isEmpty());
    panel.reset();
}
