// The progress windows' logic, headless: steps and stages of the shared bar, showing twice, the
// cancel button, the inner bar, and the busy window's watchdog.
#include "events/PasekPostepuNowy.h"
#include "events/Progress2.h"

#include <gtest/gtest.h>

TEST(ProgressBar, StepsAndStages)
{
    struct Case
    {
        int stages, steps;
        double step;
    };
    // The step is 100 / stages / (steps - 1): four stages of five steps give 100 / 4 / 4 = 6.25.
    // One step would divide by zero and gives 100 instead, and zero stages count as one.
    const Case cases[] = {{1, 1, 100}, {1, 2, 100}, {1, 5, 25}, {4, 5, 6.25}, {0, 3, 50}};
    for (const Case &c : cases) {
        TOProgressBar bar;
        bar.UstawLiczbeEtapow(c.stages);
        bar.UstawLiczbeKrokow(c.steps);
        EXPECT_DOUBLE_EQ(bar.WielkoscKroku, c.step) << c.stages << "/" << c.steps;
    }
    TOProgressBar bar;
    bar.UstawLiczbeKrokow(5);
    bar.Pokaz();
    bar.Krok();
    bar.KrokZOpisem(QStringLiteral("Etap"));
    // Both kinds of step advance the bar: 2 * 25 = 50.
    EXPECT_DOUBLE_EQ(bar.Pozycja(), 50);
    EXPECT_EQ(bar.Opis(), QStringLiteral("Etap"));
}

TEST(ProgressBar, ShowingTwiceKeepsThePositionAndCancelIsSeen)
{
    TOProgressBar bar;
    int shown = 0, cancelled = 0, hidden = 0;
    bar.NaPokaz = [&](TOProgressBar *) { ++shown; };
    bar.NaUkryj = [&](TOProgressBar *) { ++hidden; };
    bar.NaAnuluj = [&](TOProgressBar *) { ++cancelled; };
    bar.Pokaz();
    bar.UstawPozycje(40);
    // The bar is already shown, so this neither calls NaPokaz again nor returns the position to 0.
    bar.Pokaz();
    EXPECT_EQ(shown, 1);
    EXPECT_DOUBLE_EQ(bar.Pozycja(), 40);
    bar.CancelBtnClick();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(bar.Pokazany);
    EXPECT_TRUE(bar.Anulowany) << "a caller polling the flag sees the cancel";
    // Showing after a cancel starts afresh; until then the cancel flag stays set on the hidden
    // bar.
    bar.Pokaz();
    EXPECT_FALSE(bar.Anulowany);
    EXPECT_DOUBLE_EQ(bar.Pozycja(), 0);

    bar.Pasek2Ustaw(100, 5);
    EXPECT_TRUE(bar.Pasek2Pokazany);
    EXPECT_EQ(bar.Pasek2Poz, 5);
    bar.Pasek2Ukryj();
    EXPECT_FALSE(bar.Pasek2Pokazany);
}

TEST(Progress2, TheWatchdogClosesAStuckWindow)
{
    TOProgress2 w;
    w.UstawZakres(0, 100);
    w.Show();
    EXPECT_TRUE(w.Widoczny());
    // The timer handler is called directly, one call for each second, so the test does not wait.
    // After 30 + 60 calls the window is still open, which shows that the move to 10 restarted the
    // count.
    for (int s = 0; s < 30; ++s)
        w.Timer2Timer();
    w.UstawPozycje(10); // it moved: the count starts again
    for (int s = 0; s < 60; ++s)
        w.Timer2Timer();
    EXPECT_TRUE(w.Widoczny());
    w.Timer2Timer();
    w.Timer2Timer();
    EXPECT_FALSE(w.Widoczny()) << "61 seconds without a change";
    EXPECT_FALSE(w.Timer1.isActive());
    EXPECT_FALSE(w.Timer2.isActive());
}
