// The order editor's alarm controls offscreen: the vehicle's thermometers in the six rows, the
// enabling of the door box and the temperature controls, a stage's alarms shown, saved and
// cleared, and the vehicle change that clears every stage's alarms.
#include "planning/ui/NW_EdycjaZlecenia.h"
#include "planning/ui/NW_EdycjaZleceniaAlarmyOkno.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <map>

namespace {

// Stands in for the remote store behind the editor. Nothing is kept: a write reports success and
// drops the data, and a read fails, so these tests look at the order in memory and not at stored
// files.
class AlarmyMagazyn : public TMagazynZlecen
{
public:
    int Wyslij(const QByteArray &, const QByteArray &name, const QByteArray &,
               QByteArray &stored) override
    {
        // The stored name must come back with the order number in place of the asterisk. It is
        // fixed at 1 here, so two new orders would get the same name.
        stored = name;
        stored.replace('*', "1");
        return 0;
    }
    int Pobierz(const QByteArray &, const QByteArray &, QByteArray &) override { return 1; }
};

// Builds the real editor window over scripted services. A test fills answer, status and inputs,
// opens a window, and then reads the alarm controls and the stage's alarm lists side by side.
class EdycjaZleceniaAlarmyOkno : public ::testing::Test
{
protected:
    void SetUp() override { velmo::setUi(&ui); }
    // Runs while the fixture's members still exist, so the program's pointer to ui is withdrawn
    // before ui is destroyed.
    void TearDown() override { velmo::setUi(nullptr); }

    // The returned window holds the address of store, and its alarm services capture the fixture,
    // so it has to be destroyed before the fixture is. The tests keep it in a local variable for
    // that.
    std::unique_ptr<TONW_EdycjaZlecenia> window()
    {
        TNW_EdycjaZleceniaLogika::Uslugi u;
        u.listaPlikow = [](const QByteArray &, const QByteArray &, QList<QByteArray> &l) {
            l.clear();
            return 0;
        };
        u.funkcjaAktywna = [](int) {
            return true;
        };
        u.nazwaPojazdu = [](std::int32_t) {
            return QStringLiteral("Pojazd");
        };
        u.nazwaKierowcy = [](std::int32_t) {
            return QString();
        };
        u.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t) {
            return QString();
        };
        u.informacjeOPojezdzie = [](std::int32_t) {
            return TVehicleInfo{};
        };
        auto w = std::make_unique<TONW_EdycjaZlecenia>(nullptr, nullptr, nullptr, u, &store);
        TNW_EdycjaZleceniaAlarmy::Uslugi a;
        // Gives a serial number distinct from the vehicle's id: vehicle 7 becomes 100007. A
        // request made with the bare id would therefore show up in asked.
        a.snPojazdu = [](std::int32_t id) {
            return 100000 + id;
        };
        // Reads answer and status when it is called, not when the window is built. They have to be
        // set before the vehicle change that triggers the request.
        a.termometry = [this](std::int32_t sn, QList<QByteArray> &lines) {
            asked.push_back(sn);
            lines = answer;
            return status;
        };
        a.numerWejscia = [this](std::int32_t, const QString &name) {
            // An input name missing from the map gives 255, which stands for no such input. An
            // empty map therefore describes a vehicle without door inputs.
            const auto it = inputs.find(name);
            return it == inputs.end() ? 255 : it->second;
        };
        // The alarm services are installed after the window is constructed but before a vehicle is
        // set, because setting the vehicle is what queries them.
        w->Alarmy().UstawUslugi(a);
        return w;
    }
    // The order's vehicle set with a stage current.
    static TNW_CommisionStage *stage(TONW_EdycjaZlecenia &w, std::int32_t vehicle)
    {
        TNW_EdycjaZleceniaLogika &l = w.Logika();
        // The vehicle and the current stage are both in place before PojazdZmieniony runs. It
        // loads the thermometers and enables the controls, and without a stage they would stay
        // disabled.
        l.Zlecenie.VehicleId = vehicle;
        l.BiezacyEtap = l.Zlecenie.AddStage(QStringLiteral("Załadunek"));
        w.Alarmy().PojazdZmieniony();
        return l.BiezacyEtap;
    }

    velmo::test::TempProgramFolder folder;
    velmo::ScriptedUiServices ui;
    AlarmyMagazyn store;
    QList<QByteArray> answer;
    int status = 0;
    // Serial numbers in the order of the requests. The list grows across the windows of one test,
    // so the checks look at its last entry.
    std::vector<std::int32_t> asked;
    std::map<QString, int> inputs;
};

} // namespace

TEST_F(EdycjaZleceniaAlarmyOkno, TheThermometersOfTheAnswerFillTheRowsAndTheRestAreHidden)
{
    struct Case
    {
        const char *what;
        QList<QByteArray> answer;
        int status;
        int shown;
    };
    const Case cases[] = {
            {"two thermometers",
             {"<T1>Ch\xb3odnia;2;8</T1>", "<T2>Kabina;-5;30</T2>"}, // cp1250
             0,
             2},
            {"an unclosed T1", {"<T1>Ch\xb3odnia;2;8"}, 0, 0},
            {"the request failing", {"<T1>x;1;2</T1>"}, 2, 0},
    };
    for (const Case &c : cases) {
        answer = c.answer;
        status = c.status;
        auto w = window();
        stage(*w, 7);
        const TNW_EdycjaZleceniaAlarmy &a = w->Alarmy();
        EXPECT_EQ(asked.back(), 100007) << "asked by the vehicle's serial number";
        EXPECT_EQ(a.LiczbaTermometrow, c.shown) << c.what;
        // Rows are numbered from 1 to 6. With two thermometers, rows 1 and 2 stay and rows 3 to 6
        // are hidden. The window is not shown in the test, so isVisible would be false for every
        // row; isHidden tells which widgets were hidden explicitly.
        for (int k = 1; k <= 6; ++k) {
            const auto &r = a.WierszTemperatury(k);
            for (QWidget *x : std::initializer_list<QWidget *>{r.NameLbl, r.Chk, r.MinLbl, r.MinSE,
                                                               r.MaxLbl, r.MaxSE})
                EXPECT_EQ(x->isHidden(), k > c.shown) << c.what << " row " << k;
        }
        for (QWidget *x : std::initializer_list<QWidget *>{
                     w->GlobalTempAlarmsChk, w->SaveTempAlarmsBtn, w->ClearTempAlarmsBtn})
            EXPECT_EQ(x->isEnabled(), c.shown > 0) << c.what;
        if (c.shown == 2) {
            EXPECT_EQ(a.WierszTemperatury(1).NameLbl->text(), QStringLiteral("Chłodnia"));
            EXPECT_EQ(a.WierszTemperatury(1).MinSE->value(), 2);
            EXPECT_EQ(a.WierszTemperatury(1).MaxSE->value(), 8);
            EXPECT_EQ(a.WierszTemperatury(2).NameLbl->text(), QStringLiteral("Kabina"));
            EXPECT_EQ(a.WierszTemperatury(2).MinSE->value(), -5);
            EXPECT_EQ(a.WierszTemperatury(2).MaxSE->value(), 30);
            // common limits first: the rows wait for "Rozdzielaj temperatury"
            EXPECT_TRUE(w->GlobalMinTempSE->isEnabled());
            EXPECT_FALSE(a.WierszTemperatury(1).MinSE->isEnabled());
            w->GlobalTempAlarmsChk->setChecked(true);
            EXPECT_FALSE(w->GlobalMinTempSE->isEnabled());
            EXPECT_TRUE(a.WierszTemperatury(1).MinSE->isEnabled());
            // In the per-thermometer mode a row's limits also need the row's own box checked.
            a.WierszTemperatury(2).Chk->setChecked(false);
            EXPECT_FALSE(a.WierszTemperatury(2).MaxSE->isEnabled()) << "the row's box";
        } else {
            EXPECT_FALSE(w->GlobalMinTempSE->isEnabled()) << c.what;
        }
    }
}

TEST_F(EdycjaZleceniaAlarmyOkno, WithoutStagesNothingOfTheAlarmsIsOffered)
{
    answer = {"<T1>Ch\xb3odnia;2;8</T1>"};
    inputs = {{QStringLiteral("Drzwi otwarte"), 1}};
    auto w = window();
    // The vehicle is set directly instead of through stage(), so the order has no stage. The
    // thermometer is still counted and the door input exists, which leaves the missing stage as
    // the reason the controls are disabled.
    w->Logika().Zlecenie.VehicleId = 3;
    w->Alarmy().PojazdZmieniony();
    EXPECT_EQ(w->Alarmy().LiczbaTermometrow, 1);
    for (QWidget *x : std::initializer_list<QWidget *>{
                 w->OpenDoorAlarmChk, w->GlobalTempAlarmsChk, w->GlobalMinTempSE,
                 w->GlobalMaxTempSE, w->SaveTempAlarmsBtn, w->Alarmy().WierszTemperatury(1).Chk,
                 w->Alarmy().WierszTemperatury(1).MinSE})
        EXPECT_FALSE(x->isEnabled()) << x->objectName().toStdString();
}

TEST_F(EdycjaZleceniaAlarmyOkno, TheDoorBoxKeepsOneInputLineAlarmWhateverTheShowings)
{
    struct Case
    {
        const char *what;
        std::map<QString, int> inputs;
        bool offered;
        std::int32_t lines;
    };
    const Case cases[] = {
            {"left and right doors",
             {{QStringLiteral("Lewe drzwi otwarte"), 3},
              {QStringLiteral("Prawe drzwi otwarte"), 4}},
             true,
             24},
            {"no door inputs", {}, false, 0},
    };
    for (const Case &c : cases) {
        inputs = c.inputs;
        auto w = window();
        TNW_CommisionStage *s = stage(*w, 5);
        EXPECT_EQ(w->OpenDoorAlarmChk->isEnabled(), c.offered) << c.what;
        if (!c.offered)
            continue;
        w->OpenDoorAlarmChk->setChecked(true);
        ASSERT_EQ(s->LineInAlarms.size(), 1u);
        // Both doors share one alarm whose Lines is a bit mask of the input numbers: inputs 3 and
        // 4 give 8 + 16 = 24.
        EXPECT_EQ(s->LineInAlarms[0].Lines, c.lines);
        for (int i = 0; i < 3; ++i) {
            w->Alarmy().WyczyscAlarmDrzwi();
            w->Alarmy().PokazAlarmDrzwi();
        }
        EXPECT_TRUE(w->OpenDoorAlarmChk->isChecked());
        EXPECT_EQ(s->LineInAlarms.size(), 1u) << "showing adds none, clearing removes none";
        // while the editor fills its controls from a stage, a change is no user's
        bool filling = true;
        w->Alarmy().Wczytywanie = [&filling] {
            return filling;
        };
        // The box is now unchecked while the stage still has its alarm, because the change came
        // during filling.
        w->OpenDoorAlarmChk->setChecked(false);
        EXPECT_EQ(s->LineInAlarms.size(), 1u);
        filling = false;
        // The box has to be checked again first: unchecking an unchecked box sends no change, so
        // the removal would not run.
        w->OpenDoorAlarmChk->setChecked(true);
        w->OpenDoorAlarmChk->setChecked(false);
        EXPECT_TRUE(s->LineInAlarms.empty());
    }
}

TEST_F(EdycjaZleceniaAlarmyOkno, SavingShowingAndClearingAStagesTemperatureAlarms)
{
    // Both thermometers come in a single line here, and they still have to be read as two.
    answer = {"<T1>Ch\xb3odnia;2;8</T1><T2>Kabina;-5;30</T2>"};
    auto w = window();
    TNW_CommisionStage *s = stage(*w, 9);
    TNW_EdycjaZleceniaAlarmy &a = w->Alarmy();
    w->GlobalTempAlarmsChk->setChecked(true);
    a.WierszTemperatury(1).MinSE->setValue(3);
    a.WierszTemperatury(2).Chk->setChecked(false);
    w->SaveTempAlarmsBtn->click();
    ASSERT_EQ(s->TempAlarms.size(), 2u);
    // Name keeps the thermometer's whole description with its default limits, so it still says 2
    // although the saved minimum is 3.
    EXPECT_EQ(s->TempAlarms[0].Name, QStringLiteral("Chłodnia;2;8"));
    EXPECT_EQ(s->TempAlarms[0].MinTemp, 3);
    EXPECT_EQ(s->TempAlarms[0].MaxTemp, 8);
    EXPECT_TRUE(s->TempAlarms[0].Enabled);
    // An unchecked row is saved as a disabled alarm, not left out, which is why the list has two
    // entries.
    EXPECT_FALSE(s->TempAlarms[1].Enabled);

    // cleared, then shown again: the per-thermometer mode with the stage's values
    a.WyczyscAlarmyTemperatur();
    EXPECT_FALSE(w->GlobalTempAlarmsChk->isChecked());
    // Values that differ from the stage's are put in first, so the checks below pass only if
    // showing really overwrites the controls.
    a.WierszTemperatury(1).MinSE->setValue(-9);
    a.WierszTemperatury(2).Chk->setChecked(true);
    a.PokazAlarmyTemperatur();
    EXPECT_TRUE(w->GlobalTempAlarmsChk->isChecked());
    EXPECT_EQ(a.WierszTemperatury(1).MinSE->value(), 3);
    EXPECT_FALSE(a.WierszTemperatury(2).Chk->isChecked());

    // common limits for every thermometer
    w->GlobalTempAlarmsChk->setChecked(false);
    w->GlobalMinTempSE->setValue(-1);
    w->GlobalMaxTempSE->setValue(6);
    w->SaveTempAlarmsBtn->click();
    // Saving replaces the earlier alarms, so there are still two and not four. Both are enabled
    // although the second row's box is unchecked: with common limits the row boxes don't count.
    ASSERT_EQ(s->TempAlarms.size(), 2u);
    for (const TTempAlarm &t : s->TempAlarms) {
        EXPECT_TRUE(t.Enabled);
        EXPECT_EQ(t.MinTemp, -1);
        EXPECT_EQ(t.MaxTemp, 6);
    }
    w->ClearTempAlarmsBtn->click();
    EXPECT_TRUE(s->TempAlarms.empty());
    EXPECT_FALSE(w->GlobalTempAlarmsChk->isChecked()) << "the controls stay as they are";
}

TEST_F(EdycjaZleceniaAlarmyOkno, ChangingTheVehicleClearsEveryStagesAlarms)
{
    inputs = {{QStringLiteral("Drzwi otwarte"), 1}};
    auto w = window();
    stage(*w, 4);
    TNW_EdycjaZleceniaLogika &l = w->Logika();
    // The second stage becomes the current one, so the first shows whether clearing reaches beyond
    // the current stage.
    l.BiezacyEtap = l.Zlecenie.AddStage(QStringLiteral("Rozładunek"));
    for (auto &s : l.Zlecenie.Stages) {
        s->AddLineInAlarm(0, 2, false, QStringLiteral("d"));
        s->AddTempAlarm(1, 2, false, true, QStringLiteral("t"), 8);
    }
    // The yes has to be queued before the vehicle is chosen, since the scripted interface answers
    // from what is already waiting.
    ui.queueYesNo(true);
    l.WybranoPojazd(6);
    EXPECT_EQ(l.Zlecenie.VehicleId, 6);
    for (auto &s : l.Zlecenie.Stages) {
        EXPECT_TRUE(s->LineInAlarms.empty());
        EXPECT_TRUE(s->TempAlarms.empty());
    }
    EXPECT_EQ(asked.back(), 100006) << "the new vehicle's thermometers";
}
