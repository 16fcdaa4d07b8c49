// The server recalculation panel against the emulator: a job followed to its end, a job that
// never ends cancelled without telling the server, and a refused start that shows nothing.
#include "e2e/ServerE2eSupport.h"
#include "events/EV_Odczyt.h"
#include "fleetsim/FleetServer.h"
#include "shell/ui/PasekPrzeliczenia.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

// Runs the recalculation panel's logic with hooks that append words to calls, so a test can
// compare which hooks ran and in what order. SetUp logs in, gives the logic its reader and hooks
// and shows the owner window. Start then sends the job request, and progress is asked at a fixed
// interval until the job ends or is cancelled. The tests read the requests back from the server's
// log through seen and lastTag and compare them with the panel's state.
class PasekPrzeliczeniaTest : public velmo::test::LoggedInServerTest
{
protected:
    void SetUp() override
    {
        LoggedInServerTest::SetUp();
        owner.resize(800, 500);
        panel = new TOPasekPrzeliczenia(&owner);
        TPrzeliczenieNaSerwerze &l = panel->Logika();
        l.Odczyt = &reader;
        // Asks every 5 ms instead of every 2000, so a job ends quickly here and the short waits
        // below span several periods.
        l.ustawOkres(5);
        l.NaStart = [this](QObject *sender) {
            calls << QStringLiteral("start");
            EXPECT_EQ(sender, panel);
        };
        l.NaKrok = [this](QObject *) {
            calls << QStringLiteral("krok %1").arg(panel->Logika().Pozycja());
        };
        l.NaKoniec = [this](QObject *) {
            calls << QStringLiteral("koniec");
        };
        l.NaAnuluj = [this](QObject *) {
            calls << QStringLiteral("anuluj");
        };
        for (int i = 0; i < 3; ++i)
            sns.append(vehicle(i).sn);
        owner.show();
    }
    std::size_t polls() { return seen("WEDWP_Progress"); }

    // Declared before owner and so destroyed after it: the panel's logic keeps a pointer to this
    // reader.
    TOEV_Odczyt reader;
    QWidget owner;
    TOPasekPrzeliczenia *panel = nullptr;
    QStringList calls;
    QList<std::int32_t> sns;
};

TEST_F(PasekPrzeliczeniaTest, AJobIsFollowedToItsEnd)
{
    EXPECT_EQ(TPrzeliczenieNaSerwerze::kOkresMs, 2000) << "the program's interval";
    EXPECT_EQ(panel->size(), QSize(386, 41));
    EXPECT_EQ(panel->Etykieta()->text(), QStringLiteral("Trwa przeliczanie danych na serwerze"));
    EXPECT_EQ(panel->PrzyciskAnuluj()->text(), QStringLiteral("Anuluj"));
    EXPECT_FALSE(panel->isVisible());

    // mode 5: the IBZ line and the BLOK line, no TRYB line
    panel->Start(sns, 5, kDay - 1 + 0.75, kDay - 3 + 0.25);
    ASSERT_EQ(seen("WyznaczEventyDlaWieluPojazdow"), 1u);
    EXPECT_EQ(lastTag("WyznaczEventyDlaWieluPojazdow", "SN"),
              std::to_string(sns[0]) + "," + std::to_string(sns[1]) + "," + std::to_string(sns[2]));
    // Start takes the end before the start: kDay - 3 + 0.25 is 7 March at 06:00, and kDay - 1 +
    // 0.75 is 9 March at 18:00.
    EXPECT_EQ(lastTag("WyznaczEventyDlaWieluPojazdow", "OKRESOD"), "260307060000");
    EXPECT_EQ(lastTag("WyznaczEventyDlaWieluPojazdow", "OKRESDO"), "260309180000");
    // TRGA and TRGB widen the period by two whole days on each side: 7 March gives 5 March, 9
    // March gives 11 March, both at midnight.
    EXPECT_EQ(lastTag("WyznaczEventyDlaWieluPojazdow", "TRGA"), "260305000000");
    EXPECT_EQ(lastTag("WyznaczEventyDlaWieluPojazdow", "TRGB"), "260311000000");
    EXPECT_EQ(lastTag("WyznaczEventyDlaWieluPojazdow", "IBZ"), "");
    EXPECT_EQ(lastTag("WyznaczEventyDlaWieluPojazdow", "BLOK"), "TAK");
    EXPECT_EQ(lastTag("WyznaczEventyDlaWieluPojazdow", "TRYB"), "<none>");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint((800 - 386) / 2, (500 - 41) / 2)) << "over the window's middle";
    EXPECT_EQ(panel->Pasek()->maksimum(), 3);

    ASSERT_TRUE(velmo::test::waitPumping([&] { return calls.contains("koniec"); }, 10000));
    // Three vehicles give two steps: reaching the third is told by the end hook, not by a "krok
    // 3".
    EXPECT_EQ(calls, (QStringList{"start", "krok 1", "krok 2", "koniec"}));
    EXPECT_EQ(panel->Pasek()->pozycja(), 3) << "the bar at its maximum";
    EXPECT_FALSE(panel->isVisible());
    const std::size_t n = polls();
    // Ten periods of 5 ms, enough for a poll still running to show up in the count.
    QTest::qWait(50);
    EXPECT_EQ(polls(), n) << "no question after the end";
}

TEST_F(PasekPrzeliczeniaTest, AJobThatNeverEndsIsCancelledWithoutTellingTheServer)
{
    server->backend().setRecalculationStalls(true);
    panel->Start(sns, 0, kDay - 1, kDay - 2);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(lastTag("WyznaczEventyDlaWieluPojazdow", "IBZ"), "<none>");
    EXPECT_EQ(lastTag("WyznaczEventyDlaWieluPojazdow", "BLOK"), "<none>");
    // the job stays one vehicle short however long it is asked (no time limit)
    ASSERT_TRUE(velmo::test::waitPumping([&] { return polls() >= 20; }, 10000));
    // Two of the three vehicles are done, and twenty answers saying so must not be taken for an
    // end.
    EXPECT_EQ(panel->Logika().OstatniStatus, 2);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(calls.contains("koniec"));

    // Counts the log's entries of every kind, so a cancel request would show as well as a further
    // poll.
    const std::size_t before = server->log().entries().size();
    panel->PrzyciskAnuluj()->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(calls.back(), QStringLiteral("anuluj"));
    QTest::qWait(50);
    EXPECT_EQ(server->log().entries().size(), before) << "nothing more is sent, no cancel either";
}

TEST_F(PasekPrzeliczeniaTest, ARefusedStartShowsNothingAndCallsNoHook)
{
    // the end before the start: the server takes no job
    panel->Start(sns, 1, kDay - 3, kDay - 1);
    // The request did go out, so the refusal comes from the server's answer and not from a check
    // made before sending.
    EXPECT_EQ(seen("WyznaczEventyDlaWieluPojazdow"), 1u);
    EXPECT_TRUE(panel->Logika().TekstZadania.isEmpty());
    EXPECT_FALSE(panel->isVisible());
    QTest::qWait(30);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(polls(), 0u);
}

} // namespace
