#pragma once

#include "core/TColor.h"

#include <QDialog>
#include <QFrame>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class TOStyleJazdyWyborPunktacji;
class TStyleCalculator;

// One measure's row of the options dialog: its name, its weight as text and a slider of 0..20
// that holds the weight times ten.
class TScoreDisplay : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kHeight = 30;

    explicit TScoreDisplay(QWidget *parent);

    void SetWeight(double w); // the slider goes to round(w x 10)
    double Weight() const;    // the slider's position / 10
    void SetMeasureName(const QString &text);

    QLabel *NameLabel = nullptr;
    QLineEdit *WeightEdit = nullptr;
    QSlider *TrackBar = nullptr;
};

// "Opcje raportu stylów jazdy": which measures of the older eco-driving score count and with what
// weight, the two thresholds with each class's description and colours, the fuel-norm values and
// four display switches. It edits the report's calculator and writes its settings file on OK.
class TOEV_EcoDriving_Opcje : public QDialog
{
    Q_OBJECT
public:
    explicit TOEV_EcoDriving_Opcje(QWidget *parent = nullptr);
    ~TOEV_EcoDriving_Opcje() override;

    // the settings file is Folder + "/" + FileName
    QString Folder;
    QString FileName;
    QString SettingsFile() const;

    // mirrors of the calculator's switches, read by the report when it applies the options
    bool PokazPaliwo = false;
    bool PokazPaliwoCAN = false;
    bool CzasWMinutach = false;
    bool PokazPodsumowanieKolumn = false;

    void AttachCalculator(TStyleCalculator *calculator);
    void LoadSettings();
    bool SaveSettings();
    void FillControls();
    void StoreControls();
    void ChooseMeasures();
    void ArrangeRows();

    // handlers
    void OkBtnClick();
    void CancelBtnClick();
    void ScoresBtnClick();
    void GoodThresholdEditPropertiesChange();
    void BadThresholdEditPropertiesChange();
    void GoodBGColorEditPropertiesCloseUp();
    void GoodFGColorEditPropertiesCloseUp();
    void NormalBGColorEditPropertiesCloseUp();
    void NormalFGColorEditPropertiesCloseUp();
    void BadBGColorEditPropertiesCloseUp();
    void BadFGColorEditPropertiesCloseUp();
    void NormPointsTextEditPropertiesEditValueChanged();

    // The colour dialog; the program's asks QColorDialog, tests answer it themselves.
    std::function<std::optional<velmo::TColor>(velmo::TColor start)> WybierzKolor;

    // the controls, for the tests
    QPushButton *ScoresBtn = nullptr; // "Wybierz"
    QScrollArea *ScrollBox = nullptr;
    std::array<TScoreDisplay *, 21> Rows{};
    QDoubleSpinBox *GoodThresholdEdit = nullptr;
    QDoubleSpinBox *BadThresholdEdit = nullptr;
    QLineEdit *GoodDescEdit = nullptr, *NormalDescEdit = nullptr, *BadDescEdit = nullptr;
    QPushButton *GoodBGColorEdit = nullptr, *GoodFGColorEdit = nullptr;
    QPushButton *NormalBGColorEdit = nullptr, *NormalFGColorEdit = nullptr;
    QPushButton *BadBGColorEdit = nullptr, *BadFGColorEdit = nullptr;
    QLineEdit *BadMarginTextEdit = nullptr;   // "Ilość litrów powyżej normy zużycia"
    QLineEdit *ToleranceTextEdit = nullptr;   // "Tolerancja normy"
    QLineEdit *NormPointsTextEdit = nullptr;  // "Punkty za normę"
    QLineEdit *GoodMarginTextEdit = nullptr;  // "Ilość litrów poniżej normy spalania"
    std::array<QLabel *, 4> FuelErrorIcons{}; // in the order of the four edits above
    QCheckBox *ShowFuelCheck = nullptr, *ShowFuelCanCheck = nullptr;
    QCheckBox *ShowTotalsCheck = nullptr, *TimeInMinutesCheck = nullptr;
    QPushButton *OkBtn = nullptr, *CancelBtn = nullptr;
    TOStyleJazdyWyborPunktacji *Choice = nullptr;

    // The colour a picker holds (class 0 bad, 1 normal, 2 good; text = the text colour).
    velmo::TColor PickerColour(int classIndex, bool text) const;
    void SetPickerColour(int classIndex, bool text, velmo::TColor colour);

public Q_SLOTS:
    void reject() override;

private:
    void FormCreate();
    void createControls();
    QLineEdit *descEdit(int classIndex) const;
    QPushButton *picker(int classIndex, bool text) const;
    void pickColour(int classIndex, bool text);
    void showClassColours(int classIndex);
    // The check of a fuel edit on Enter: "," read as "."; a text that is no number is told and
    // marked; an empty text passes. Returns false for a text that is no number.
    bool validateFuelEdit(int index);
    void clampFuelEdit(int index);
    QLineEdit *fuelEdit(int index) const;

    TStyleCalculator *m_calculator = nullptr;
    std::array<std::array<velmo::TColor, 2>, 3> m_colours{};
    bool m_filling = false; // the controls are being set from the calculator
};

namespace velmo {
void registerEcoScoreOptionsShots();
}
