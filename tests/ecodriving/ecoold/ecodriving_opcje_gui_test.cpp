// The options dialog of the older eco-driving score: the thresholds that push each other, the
// measures' rows and their choice, the weights, the fuel edits and what OK and Cancel keep.
#include "core/PlikIni.h"
#include "ecodriving/ecoold/StyleJazdy.h"
#include "ecodriving/ui/ecoold/EV_EcoDriving_Opcje.h"
#include "ecodriving/ui/ecoold/StyleJazdyWyborPunktacji.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Gives each test its own folder, calculator and dialog. The colour dialog is replaced by picked
// and messages are collected by ui, so no test waits for a person.
class EcoScoreOptions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.Folder = dir.path();
        d.FileName = QStringLiteral("opcje.ini");
        // Reads picked at the moment of the call, so a test can change the answer between two
        // clicks. An empty optional stands for a cancelled colour dialog.
        d.WybierzKolor = [this](TColor) -> std::optional<TColor> {
            return picked;
        };
    }
    // Kept out of SetUp because attaching loads the settings file: a test that needs certain
    // contents has to write them first.
    void attach() { d.AttachCalculator(&calc); }
    QByteArray fileBytes() const { return dir.read(QStringLiteral("opcje.ini")); }
    void writeFile(const char *text) const
    {
        ASSERT_TRUE(dir.write(QStringLiteral("opcje.ini"), QByteArray(text)));
    }
    // answers the component choice once it is shown
    void answerChoice(std::function<void(TOStyleJazdyWyborPunktacji &)> act)
    {
        // Must be called before the choice is opened, because opening it blocks until it is
        // closed. The zero timer waits for the event loop and then acts on the visible dialog; act
        // has to close it, or the test hangs.
        QTimer::singleShot(0, d.Choice, [this, act] { act(*d.Choice); });
    }

    test::TempProgramFolder dir;
    test::ScopedScriptedUi ui;
    // Declared before the dialog, which is given its address, and therefore destroyed after it.
    TStyleCalculator calc;
    TOEV_EcoDriving_Opcje d;
    std::optional<TColor> picked;
};

} // namespace

TEST_F(EcoScoreOptions, AMissingFileIsWrittenAndTheControlsShowTheCalculator)
{
    attach();
    ASSERT_TRUE(QFileInfo::exists(d.SettingsFile()));
    // Folder and file name are joined without a separator, so Folder has to end with one.
    EXPECT_EQ(d.SettingsFile(), dir.path() + QStringLiteral("opcje.ini"));
    EXPECT_EQ(d.Choice->Count(), 21);
    EXPECT_EQ(d.Choice->CheckListBox->item(20)->text(), QStringLiteral("Ocena zużycia paliwa"));
    // The ticks are not kept in step with the rows; they are set when the choice is opened.
    EXPECT_FALSE(d.Choice->IsChecked(0));
    EXPECT_EQ(d.GoodThresholdEdit->text(), QStringLiteral("8.1"));
    EXPECT_EQ(d.BadThresholdEdit->text(), QStringLiteral("4.2"));
    EXPECT_EQ(d.ToleranceTextEdit->text(), QStringLiteral("0.25"));
    EXPECT_EQ(d.NormPointsTextEdit->text(), QStringLiteral("8.1"));
    EXPECT_EQ(d.GoodMarginTextEdit->text(), QStringLiteral("1.00"));
    EXPECT_EQ(d.BadMarginTextEdit->text(), QStringLiteral("1.00"));
    EXPECT_EQ(d.GoodDescEdit->text(), QStringLiteral("Dobry"));
    EXPECT_EQ(d.BadDescEdit->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(d.NormalDescEdit->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(d.GoodDescEdit->palette().color(QPalette::Base), QColor(0, 128, 0));
    EXPECT_EQ(d.Rows[6]->NameLabel->text(), QStringLiteral("Liczba agres. przyspieszeń"));
    EXPECT_EQ(d.Rows[6]->WeightEdit->text(), QStringLiteral("1.0"));
    EXPECT_EQ(d.Rows[6]->TrackBar->value(), 10);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(d.Rows[std::size_t(i)]->y(), 4 + 34 * i) << i;
    EXPECT_TRUE(d.ToleranceTextEdit->isEnabled());
}

// The edited threshold gives way and the other stays: a bad threshold of 9 falls back to the good
// one, 8.1, and a good threshold of 3 rises to the bad one, 4.2.
TEST_F(EcoScoreOptions, ThresholdsPushEachOtherByATenth)
{
    attach();
    d.BadThresholdEdit->setValue(9);
    EXPECT_DOUBLE_EQ(d.BadThresholdEdit->value(), 8.1);
    EXPECT_DOUBLE_EQ(d.GoodThresholdEdit->value(), 8.1);

    // Puts the first pair back, so that the second half starts from 4.2 and 8.1 again.
    d.BadThresholdEdit->setValue(4.2);
    d.GoodThresholdEdit->setValue(3);
    EXPECT_DOUBLE_EQ(d.GoodThresholdEdit->value(), 4.2);
    EXPECT_DOUBLE_EQ(d.BadThresholdEdit->value(), 4.2);

    // a pair the other way round in the file is shown as it is held
    writeFile("[Progi]\r\nZly=9\r\nDobry=2\r\n");
    // Loading has to set both values without the correction an edit triggers; otherwise 9 and 2
    // would be pulled together and OK would store a pair that differs from the file.
    d.LoadSettings();
    EXPECT_DOUBLE_EQ(d.BadThresholdEdit->value(), 9);
    EXPECT_DOUBLE_EQ(d.GoodThresholdEdit->value(), 2);
}

TEST_F(EcoScoreOptions, ChoosingTheMeasuresHidesRowsAndTheFuelEdits)
{
    attach();
    answerChoice([](TOStyleJazdyWyborPunktacji &c) {
        EXPECT_TRUE(c.isVisible());
        for (int i = 0; i < 21; ++i)
            EXPECT_TRUE(c.IsChecked(i)) << "ticked as shown";
        c.SetChecked(20, false);
        c.SetChecked(1, false);
        c.OkBtn->click();
    });
    // Returns only after the queued answer has closed the choice.
    d.ScoresBtn->click();
    // Asks isHidden and not isVisible, because the options dialog itself is not shown here and its
    // children would count as invisible in any case.
    EXPECT_TRUE(d.Rows[20]->isHidden());
    EXPECT_TRUE(d.Rows[1]->isHidden());
    // Shown rows close the gaps. Row 2 moves up to the second slot at 38, and row 19 to slot 18 at
    // 616, since only row 1 is missing above it.
    EXPECT_EQ(d.Rows[2]->y(), 4 + 34);
    EXPECT_EQ(d.Rows[19]->y(), 4 + 34 * 18);
    for (QLineEdit *e :
         {d.BadMarginTextEdit, d.ToleranceTextEdit, d.NormPointsTextEdit, d.GoodMarginTextEdit})
        EXPECT_FALSE(e->isEnabled());

    // cancelling the choice changes nothing, whatever was ticked in it
    answerChoice([](TOStyleJazdyWyborPunktacji &c) {
        c.SelectAllBtnClick();
        c.CancelBtn->click();
    });
    d.ChooseMeasures();
    EXPECT_TRUE(d.Rows[20]->isHidden());

    answerChoice([](TOStyleJazdyWyborPunktacji &c) {
        c.DeselectAllBtnClick();
        for (int i = 0; i < 21; ++i)
            EXPECT_FALSE(c.IsChecked(i));
        c.SelectAllBtn->click();
        c.OkBtn->click();
    });
    d.ChooseMeasures();
    EXPECT_FALSE(d.Rows[20]->isHidden());
    EXPECT_TRUE(d.GoodMarginTextEdit->isEnabled());

    // OK stores the rows shown as the measures that count
    d.Rows[3]->hide();
    // What counts is read from the rows: hiding one directly, without the choice, is enough to
    // switch its measure off in the calculator and to write 0 for it in the file.
    d.OkBtnClick();
    EXPECT_FALSE(calc.GetScoreRecord(3).enabled);
    EXPECT_TRUE(calc.GetScoreRecord(1).enabled);
    TPlikIni ini;
    ASSERT_TRUE(ini.Czytaj(d.SettingsFile()));
    EXPECT_EQ(ini.CzytajTekst(QStringLiteral("WSPOLCZYNNIKI"), QStringLiteral("MaxRPMCzas"), {}),
              QStringLiteral("0"));
}

TEST_F(EcoScoreOptions, WeightsAreTenthsOfTheSlider)
{
    // Written before attaching, so that these values are loaded. Measures not named here are off,
    // whereas a wholly missing file gives all 21 rows.
    writeFile("[WAGI]\r\nPV1Czas=1.35\r\nPV1Dyst=0.04\r\nPV2Czas=7\r\nPZV2Dyst=0.25\r\n"
              "[WSPOLCZYNNIKI]\r\nPV1Czas=1\r\nPV1Dyst=1\r\nPV2Czas=1\r\nPZV2Dyst=1\r\n");
    attach();
    // 1.35 is 13.5 tenths and goes to 14, while 0.25 is 2.5 tenths and goes to 2. The two halves
    // together tell rounding to even from rounding up or down.
    EXPECT_EQ(d.Rows[14]->TrackBar->value(), 14);
    EXPECT_EQ(d.Rows[14]->WeightEdit->text(), QStringLiteral("1.4"));
    EXPECT_EQ(d.Rows[15]->TrackBar->value(), 0);
    EXPECT_EQ(d.Rows[16]->TrackBar->value(), 20) << "the slider ends at 2.0";
    EXPECT_EQ(d.Rows[17]->TrackBar->value(), 2) << "2.5 rounds half to even";
    EXPECT_TRUE(d.Rows[0]->isHidden()) << "off in the file";

    d.Rows[16]->TrackBar->setValue(5);
    EXPECT_EQ(d.Rows[16]->WeightEdit->text(), QStringLiteral("0.5"));
    d.OkBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // OK stores what the slider holds, so the 1.35 of the file becomes 1.4 although nobody touched
    // that row. The comparison is exact: 14 / 10.0 gives the double 1.4, but 14 * 0.1 does not.
    EXPECT_EQ(calc.GetScoreRecord(14).weight, 1.4);
    EXPECT_EQ(calc.GetScoreRecord(16).weight, 0.5);
    TPlikIni ini;
    ASSERT_TRUE(ini.Czytaj(d.SettingsFile()));
    EXPECT_EQ(ini.CzytajTekst(QStringLiteral("WAGI"), QStringLiteral("PV1Czas"), {}),
              QStringLiteral("1.4"));
}

TEST_F(EcoScoreOptions, CancelRestoresEveryControlAndWritesNothing)
{
    attach();
    const QByteArray before = fileBytes();
    // Without this, comparing the file before and after could pass on two empty reads.
    ASSERT_FALSE(before.isEmpty());
    d.GoodThresholdEdit->setValue(9.5);
    d.BadThresholdEdit->setValue(2);
    d.Rows[4]->TrackBar->setValue(17);
    d.Rows[7]->hide();
    // Hiding a row does not move the others, so they are arranged by hand. Row 8 now sits one slot
    // higher, and cancelling has to bring it back to 276.
    d.ArrangeRows();
    d.ShowFuelCanCheck->setChecked(true);
    d.TimeInMinutesCheck->setChecked(true);
    d.NormalDescEdit->setText(QStringLiteral("Średni"));
    picked = kolorRGB(10, 20, 30);
    d.NormalBGColorEdit->click();
    EXPECT_EQ(d.NormalDescEdit->palette().color(QPalette::Base), QColor(10, 20, 30));
    // This is no number, yet cancelling must neither check it nor show a message.
    d.ToleranceTextEdit->setText(QStringLiteral("x"));

    d.CancelBtn->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_DOUBLE_EQ(d.GoodThresholdEdit->value(), 8.1);
    EXPECT_DOUBLE_EQ(d.BadThresholdEdit->value(), 4.2);
    EXPECT_EQ(d.Rows[4]->TrackBar->value(), 10);
    EXPECT_FALSE(d.Rows[7]->isHidden());
    EXPECT_EQ(d.Rows[8]->y(), 4 + 34 * 8);
    EXPECT_FALSE(d.ShowFuelCanCheck->isChecked());
    EXPECT_FALSE(d.TimeInMinutesCheck->isChecked());
    EXPECT_EQ(d.NormalDescEdit->text(), QStringLiteral("Normalny"));
    EXPECT_EQ(d.NormalDescEdit->palette().color(QPalette::Base), QColor(0, 255, 255));
    // The picker holds its colour apart from the palette of the edit, so both must be restored.
    // The lowest byte is red: 16776960 is 0xFFFF00, which means red 0, green 255, blue 255, the
    // same colour as the edit above.
    EXPECT_EQ(d.PickerColour(TStyleCalculator::Normal, false), 16776960);
    EXPECT_EQ(d.ToleranceTextEdit->text(), QStringLiteral("0.25"));
    EXPECT_EQ(calc.GetRange(1).description, QStringLiteral("Normalny"));

    // Escape leaves the same way
    d.ShowFuelCheck->setChecked(true);
    // Escape calls reject directly and not the Cancel button, so the restoring has to happen there
    // too.
    d.reject();
    EXPECT_FALSE(d.ShowFuelCheck->isChecked());
}

TEST_F(EcoScoreOptions, OkStoresClassesSwitchesAndFuelValues)
{
    attach();
    d.GoodDescEdit->setText(QStringLiteral("Wzorowy"));
    picked = kolorRGB(1, 2, 3);
    d.GoodFGColorEdit->click();
    EXPECT_EQ(d.GoodDescEdit->palette().color(QPalette::Text), QColor(1, 2, 3));
    picked.reset(); // a cancelled colour dialog keeps the colour
    d.BadBGColorEdit->click();
    d.ShowTotalsCheck->setChecked(true);
    d.ShowFuelCheck->setChecked(true);
    d.GoodThresholdEdit->setValue(9);
    d.BadThresholdEdit->setValue(3.5);
    // Typed with a comma and left without Enter: OK itself has to read and correct the edits.
    d.GoodMarginTextEdit->setText(QStringLiteral("2,5"));
    d.BadMarginTextEdit->setText(QStringLiteral("-3"));
    d.NormPointsTextEdit->setText(QStringLiteral("7.5"));
    d.OkBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(calc.GetRange(2).description, QStringLiteral("Wzorowy"));
    EXPECT_EQ(calc.GetRange(2).text, kolorRGB(1, 2, 3));
    EXPECT_EQ(calc.GetRange(0).background, 255);
    EXPECT_TRUE(calc.ShowColumnTotals());
    EXPECT_TRUE(d.PokazPodsumowanieKolumn);
    EXPECT_TRUE(d.PokazPaliwo);
    EXPECT_FALSE(d.PokazPaliwoCAN);
    EXPECT_EQ(calc.GoodThreshold(), 9);
    EXPECT_EQ(calc.BadThreshold(), 3.5);
    EXPECT_EQ(calc.GoodMargin(), 2.5f);
    EXPECT_EQ(calc.BadMargin(), 0.0f) << "a negative margin is corrected before it is stored";
    EXPECT_EQ(calc.NormPoints(), 7.5f);

    // A second calculator that knows only the file shows that the values were written and not
    // merely kept in memory.
    TStyleCalculator back;
    back.LoadFromFile(d.SettingsFile());
    EXPECT_EQ(back.GetRange(2).description, QStringLiteral("Wzorowy"));
    EXPECT_EQ(back.GoodMargin(), 2.5f);
    EXPECT_TRUE(back.ShowColumnTotals());
}

TEST_F(EcoScoreOptions, FuelEditsCheckTheirTextOnEnter)
{
    attach();
    struct Case
    {
        QLineEdit *TOEV_EcoDriving_Opcje::*edit;
        const char *typed;
        const char *shown;
        const char *message; // nullptr: none
    };
    // Points are held within 0 to 10, so 12 becomes 10; the margins and the tolerance have only
    // the lower limit 0, so a margin of 12 stays. A comma becomes a point even in a text that is
    // then refused: "1,a" is shown and reported as "1.a". An empty edit is accepted as it is.
    const Case cases[] = {
            {&TOEV_EcoDriving_Opcje::NormPointsTextEdit, "12", "10", nullptr},
            {&TOEV_EcoDriving_Opcje::NormPointsTextEdit, "-1", "0", nullptr},
            {&TOEV_EcoDriving_Opcje::NormPointsTextEdit, "9,5", "9.5", nullptr},
            {&TOEV_EcoDriving_Opcje::ToleranceTextEdit, "-1", "0", nullptr},
            {&TOEV_EcoDriving_Opcje::ToleranceTextEdit, "1,5", "1.5", nullptr},
            {&TOEV_EcoDriving_Opcje::GoodMarginTextEdit, "-0,5", "0", nullptr},
            {&TOEV_EcoDriving_Opcje::BadMarginTextEdit, "12", "12", nullptr},
            {&TOEV_EcoDriving_Opcje::BadMarginTextEdit, "", "", nullptr},
            {&TOEV_EcoDriving_Opcje::ToleranceTextEdit, "1,a", "1.a", "1.a nie jest liczbą"},
            {&TOEV_EcoDriving_Opcje::NormPointsTextEdit, "abc", "abc", "abc nie jest liczbą"},
    };
    // The dialog has to be shown for the edits to take focus and the Enter key.
    d.show();
    for (const Case &c : cases) {
        ui->clear();
        QLineEdit *e = d.*c.edit;
        e->setFocus();
        e->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(e->text(), QString::fromUtf8(c.shown)) << c.typed;
        // The icons have a fixed order of their own: bad margin, tolerance, norm points, good
        // margin.
        const int which = e == d.BadMarginTextEdit    ? 0
                          : e == d.ToleranceTextEdit  ? 1
                          : e == d.NormPointsTextEdit ? 2
                                                      : 3;
        EXPECT_EQ(d.FuelErrorIcons[std::size_t(which)]->isVisibleTo(&d), c.message != nullptr)
                << c.typed;
        if (c.message) {
            ASSERT_EQ(ui->messages().size(), 1);
            EXPECT_EQ(ui->messages().front(), QString::fromUtf8(c.message));
            EXPECT_TRUE(ui->calls().front().caption.isEmpty());
        } else {
            EXPECT_TRUE(ui->messages().isEmpty()) << c.typed;
        }
        EXPECT_TRUE(d.isVisible()) << "Enter presses no button of the dialog";
    }
    EXPECT_EQ(calc.Tolerance(), 0.25f) << "nothing is stored before OK";
}

TEST_F(EcoScoreOptions, OkRefusesAFuelValueThatIsNoNumber)
{
    attach();
    const QByteArray before = fileBytes();
    d.NormPointsTextEdit->setText(QStringLiteral("12")); // left without Enter
    d.ToleranceTextEdit->setText(QStringLiteral("0.3x"));
    d.GoodThresholdEdit->setValue(9);
    // One bad value stops the whole OK. The good threshold of 9 is valid, yet neither the
    // calculator nor the file may take it.
    d.OkBtnClick();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("0.3x nie jest liczbą")});
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(calc.GoodThreshold(), 8.1);
    EXPECT_TRUE(d.FuelErrorIcons[1]->isVisibleTo(&d));

    d.ToleranceTextEdit->setText(QStringLiteral(""));
    d.OkBtnClick();
    EXPECT_EQ(calc.Tolerance(), 0.25f) << "an empty edit keeps the value";
    EXPECT_EQ(calc.NormPoints(), 10.0f) << "points above 10 are corrected before they are stored";
    // The edits of the refused attempt stayed in the dialog, so the second OK stores the 9 without
    // its being entered again.
    EXPECT_EQ(calc.GoodThreshold(), 9);
}
