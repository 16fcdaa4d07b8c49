// The orders report chain's headless parts: the whole days of a period and the step bar the chain
// moves through the shared progress window (stages, the cancel it reads back, the readings'
// position).
#include "events/PasekPostepuNowy.h"
#include "planning/NW_RaportZlecen.h"

#include <gtest/gtest.h>

TEST(RaportZlecenLancuch, WholeDaysOfThePeriod)
{
    const struct
    {
        TDateTime od, do_;
        int dni;
    } przypadki[] = {
            {46357, 46387, 30},    // 2026-12-01 .. 2026-12-31
            {46385, 46385, 0},     // one day
            {46385.9, 46386.1, 1}, // times of day do not count
            {46387, 46388, 1},     // across the new year
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(TNW_RaportZlecenLogika::LiczbaDni(p.od, p.do_), p.dni) << p.od << ".." << p.do_;
}

TEST(RaportZlecenLancuch, TheStepBarOfTheSharedProgressWindow)
{
    TOProgressBar bar;
    TPostepRaportuZlecenPasek pasek(&bar);
    pasek.UstawLiczbeEtapow(2);
    pasek.Pokaz();
    pasek.UstawLiczbeKrokow(3);
    pasek.UstawOpis(QStringLiteral("Pobieram dane"));
    EXPECT_TRUE(bar.TrybEtapow);
    EXPECT_TRUE(bar.Pokazany);
    EXPECT_EQ(bar.Opis(), QStringLiteral("Pobieram dane"));
    pasek.Krok();
    EXPECT_DOUBLE_EQ(bar.Pozycja(), 25) << "a step of half the bar's stage";
    // the reading fills the second stage while the bar is shown
    pasek.Czytanie(1, 4);
    EXPECT_DOUBLE_EQ(bar.Pozycja(), 62.5);
    pasek.Ukryj();
    pasek.Czytanie(4, 4);
    EXPECT_DOUBLE_EQ(bar.Pozycja(), 62.5) << "a hidden bar is left alone";

    // "Anuluj" hides the bar, and the chain still sees the cancel when the download ends
    pasek.Pokaz();
    EXPECT_FALSE(pasek.Anulowany());
    bar.CancelBtnClick();
    EXPECT_FALSE(bar.Pokazany);
    EXPECT_TRUE(pasek.Anulowany());
    pasek.Pokaz();
    EXPECT_FALSE(pasek.Anulowany()) << "a new computation starts uncancelled";

    TPostepRaportuZlecenPasek bez(nullptr);
    bez.Pokaz();
    bez.Krok();
    EXPECT_FALSE(bez.Anulowany());
}
