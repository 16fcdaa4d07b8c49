/*
 * Edits the settings of a TStyleCalculator through a fixed-size dialog: measure weights, point
 * thresholds, class names and colours, fuel norms and display switches. AttachCalculator loads the
 * settings file into the calculator and FillControls copies the calculator into the widgets. Until
 * OK the user's changes live only in the widgets, and leaving any other way refills them from the
 * calculator. OK checks the fuel edits, then StoreControls writes the widgets to the calculator
 * and SaveSettings writes the calculator to the file, in that order. Row visibility doubles as
 * each measure's enabled flag, and class, measure and fuel-row indexes tie the widgets to the
 * calculator's records.
 */
#include "ecodriving/ui/ecoold/EV_EcoDriving_Opcje.h"

#include "core/DateTime.h"
#include "ecodriving/ecoold/StyleJazdy.h"
#include "ecodriving/ui/ecoold/StyleJazdyWyborPunktacji.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>

#include <cmath>

namespace {

// Distance between the tops of two neighbouring rows: a row's height and a gap of 4 pixels.
// ArrangeRows uses the same step, so visible rows stay evenly spaced after some are hidden.
constexpr int kEcoOldRowStep = TScoreDisplay::kHeight + 4;

// The thresholds' edits show "#0.#" (8.1, 4, 10) and read "." or ",".
class EcoOldThresholdSpin : public QDoubleSpinBox
{
public:
    explicit EcoOldThresholdSpin(QWidget *parent)
        : QDoubleSpinBox(parent)
    {
        setDecimals(1);
        setRange(0, 10);
        setSingleStep(0.1); // Page Up and Page Down step ten times as far: 1.0
        // valueChanged comes only when the entry is finished, not at each key. Otherwise typing
        // "10" would pass through 1 and the handlers that keep the two thresholds in order would
        // push the value away in the middle of typing.
        setKeyboardTracking(false);
    }
    // One decimal, with a trailing ".0" cut: 8.1 gives "8.1", 4 gives "4.0" and then "4". The
    // decimal point is "." whatever the locale.
    QString textFromValue(double value) const override
    {
        QString t = QString::number(value, 'f', 1);
        if (t.endsWith(QLatin1String(".0")))
            t.chop(2);
        return t;
    }
    double valueFromText(const QString &text) const override
    {
        return QString(text).replace(u',', u'.').toDouble();
    }
    // Refuses a key at once only when the text can't become a threshold, as with "8.15" or "123".
    // An empty text or a lone "." fits the pattern but is no number yet, so it is Intermediate and
    // typing may go on; so is "12", which parses but lies above the maximum of 10.
    QValidator::State validate(QString &text, int &) const override
    {
        const QString t = QString(text).replace(u',', u'.');
        static const QRegularExpression shape(QStringLiteral("^\\d{0,2}(\\.\\d?)?$"));
        if (!shape.match(t).hasMatch())
            return QValidator::Invalid;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok)
            return QValidator::Intermediate;
        return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }
};

// A fuel edit's text read as a number, "," taken for ".".
std::optional<double> ecoOldFuelNumber(const QString &text)
{
    bool ok = false;
    const double v = QString(text).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Draws a picker's icon: a block filled with the colour for a background, or a bold "Aa" in the
// colour on white for a text colour. The 28 by 14 pixels match the icon size set on the buttons in
// createControls, so the icon isn't scaled.
QPixmap ecoOldSwatch(velmo::TColor colour, bool text)
{
    QPixmap pm(28, 14);
    pm.fill(text ? Qt::white : velmo::toQColor(colour));
    QPainter p(&pm);
    p.setPen(QColor(120, 120, 120));
    // drawRect with a one-pixel pen covers one pixel more than the given width and height, hence
    // the -1 to keep the right and bottom edges inside the pixmap.
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    if (text) {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(12);
        p.setFont(f);
        p.setPen(velmo::toQColor(colour));
        p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("Aa"));
    }
    return pm;
}

} // namespace

// --- TScoreDisplay ---

TScoreDisplay::TScoreDisplay(QWidget *parent)
    : QFrame(parent)
{
    setFixedHeight(kHeight);
    NameLabel = new QLabel(this);
    // the names are wider in the fonts of this desktop than the designed 150 pixels: the name gets
    // the room and the slider gives it up, so that no name is cut
    NameLabel->setGeometry(8, 4, 206, 21);
    WeightEdit = new QLineEdit(this);
    WeightEdit->setReadOnly(true);
    WeightEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    WeightEdit->setGeometry(216, 4, 41, 21);
    WeightEdit->setFocusPolicy(Qt::NoFocus);
    auto *zero = new QLabel(QStringLiteral("0"), this);
    zero->setGeometry(262, 6, 8, 17);
    TrackBar = new QSlider(Qt::Horizontal, this);
    TrackBar->setGeometry(272, 4, 140, 26);
    // The slider counts in tenths, since QSlider holds only integers: positions 0 to 20 stand for
    // weights 0.0 to 2.0.
    TrackBar->setRange(0, 20);
    TrackBar->setSingleStep(1);
    TrackBar->setPageStep(1);
    TrackBar->setTickInterval(1);
    TrackBar->setTickPosition(QSlider::TicksBelow);
    auto *two = new QLabel(QStringLiteral("2"), this);
    two->setGeometry(416, 6, 8, 17);
    connect(TrackBar, &QSlider::valueChanged, this,
            [this](int pos) { WeightEdit->setText(QString::asprintf("%.1f", pos / 10.0)); });
    // The slider starts at 0 and sends no valueChanged for it, so the first text is written by
    // hand.
    WeightEdit->setText(QString::asprintf("%.1f", 0.0));
}

// Puts the weight on the slider's grid of tenths: 0.74 becomes position 7 and reads back as 0.7.
// The slider also holds it within its range, so 2.7 becomes position 27, is cut to 20 and reads
// 2.0.
void TScoreDisplay::SetWeight(double w)
{
    TrackBar->setValue(velmo::roundHalfEvenToInt(w * 10));
    // Written from the slider's position, not from w, so the text shows the value that Weight will
    // return. It is needed even with the connection above, as the slider is silent when its
    // position doesn't change.
    WeightEdit->setText(QString::asprintf("%.1f", TrackBar->value() / 10.0));
}

// Read from the slider, so a weight loaded with more decimals goes back to the calculator rounded
// to tenths when OK is pressed.
double TScoreDisplay::Weight() const
{
    return TrackBar->value() / 10.0;
}

void TScoreDisplay::SetMeasureName(const QString &text)
{
    NameLabel->setText(text);
    // The label has a fixed width; the tooltip gives the whole name when it doesn't fit.
    NameLabel->setToolTip(text);
}

// --- TOEV_EcoDriving_Opcje ---

TOEV_EcoDriving_Opcje::TOEV_EcoDriving_Opcje(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("TOEV_EcoDriving_Opcje"));
    setWindowTitle(QStringLiteral("Opcje raportu stylów jazdy"));
    setModal(true);
    setFixedSize(475, 709);
    // The colour choice goes through this callable, which pickColour tests for being empty before
    // each use. A cancelled colour dialog returns an invalid QColor, passed on as nullopt so that
    // black isn't mistaken for "nothing chosen".
    WybierzKolor = [this](velmo::TColor start) -> std::optional<velmo::TColor> {
        const QColor c = QColorDialog::getColor(velmo::toQColor(start), this);
        if (!c.isValid())
            return std::nullopt;
        return velmo::fromQColor(c);
    };
    FormCreate();
}

TOEV_EcoDriving_Opcje::~TOEV_EcoDriving_Opcje() = default;

// Joins folder and name with exactly one slash added when the folder lacks it. An empty folder
// gives the bare name, which is then resolved against the current directory.
QString TOEV_EcoDriving_Opcje::SettingsFile() const
{
    if (Folder.isEmpty() || Folder.endsWith(u'/'))
        return Folder + FileName;
    return Folder + u'/' + FileName;
}

void TOEV_EcoDriving_Opcje::FormCreate()
{
    Choice = new TOStyleJazdyWyborPunktacji(this);
    createControls();
}

// Builds the widgets at fixed pixel positions that fit the fixed window size, so moving or growing
// one group means shifting those below it and the window height. No values are loaded here;
// FillControls does that once a calculator is attached.
void TOEV_EcoDriving_Opcje::createControls()
{
    auto *lWybierz = new QLabel(QStringLiteral("Wybierz składowe punktacji:"), this);
    lWybierz->setGeometry(10, 12, 250, 17);
    ScoresBtn = new QPushButton(QStringLiteral("Wybierz"), this);
    ScoresBtn->setGeometry(382, 8, 85, 25);
    connect(ScoresBtn, &QPushButton::clicked, this, &TOEV_EcoDriving_Opcje::ScoresBtnClick);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setGeometry(8, 40, 459, 262);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The scroll area leaves the inner widget's size alone; ArrangeRows resizes it to the rows
    // that are shown.
    ScrollBox->setWidgetResizable(false);
    auto *inner = new QWidget;
    inner->setAutoFillBackground(false);
    // The scroll area takes ownership of the inner widget, which was created without a parent, and
    // the rows are freed with it.
    ScrollBox->setWidget(inner);
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        Rows[i] = new TScoreDisplay(inner);
        Rows[i]->move(0, 4 + int(i) * kEcoOldRowStep);
    }

    // thresholds and classes, laid out as a scale from 10 points at the top to 0 at the bottom
    auto *gbProgi = new QGroupBox(QStringLiteral("Progi punktacji"), this);
    gbProgi->setGeometry(8, 308, 459, 182);
    auto *l10 = new QLabel(QStringLiteral("10 pkt"), gbProgi);
    l10->setGeometry(14, 22, 60, 17);
    auto *l0 = new QLabel(QStringLiteral("0 pkt"), gbProgi);
    l0->setGeometry(14, 158, 60, 17);
    GoodThresholdEdit = new EcoOldThresholdSpin(gbProgi);
    GoodThresholdEdit->setGeometry(14, 66, 64, 22);
    BadThresholdEdit = new EcoOldThresholdSpin(gbProgi);
    BadThresholdEdit->setGeometry(14, 114, 64, 22);
    connect(GoodThresholdEdit, &QDoubleSpinBox::valueChanged, this,
            &TOEV_EcoDriving_Opcje::GoodThresholdEditPropertiesChange);
    connect(BadThresholdEdit, &QDoubleSpinBox::valueChanged, this,
            &TOEV_EcoDriving_Opcje::BadThresholdEditPropertiesChange);
    // Makes one class's description edit and its two colour buttons and stores them in the members
    // passed by reference. The click handlers copy classIndex because they outlive this call.
    auto classRow
            = [&](int y, QLineEdit *&desc, QPushButton *&bg, QPushButton *&fg, int classIndex) {
                  desc = new QLineEdit(gbProgi);
                  desc->setGeometry(96, y, 236, 22);
                  bg = new QPushButton(gbProgi);
                  bg->setGeometry(340, y - 1, 50, 24);
                  fg = new QPushButton(gbProgi);
                  fg->setGeometry(396, y - 1, 50, 24);
                  for (QPushButton *b : {bg, fg})
                      b->setIconSize(QSize(28, 14));
                  connect(bg, &QPushButton::clicked, this,
                          [this, classIndex] { pickColour(classIndex, false); });
                  connect(fg, &QPushButton::clicked, this,
                          [this, classIndex] { pickColour(classIndex, true); });
              };
    // The class rows start at 42, 90 and 138 and the threshold edits at 66 and 114, each halfway
    // between two classes, so a threshold sits on the border it defines.
    classRow(42, GoodDescEdit, GoodBGColorEdit, GoodFGColorEdit, TStyleCalculator::Good);
    classRow(90, NormalDescEdit, NormalBGColorEdit, NormalFGColorEdit, TStyleCalculator::Normal);
    classRow(138, BadDescEdit, BadBGColorEdit, BadFGColorEdit, TStyleCalculator::Bad);
    // a thin scale beside the threshold edits: the class bands above, between and below them
    auto *line = new QFrame(gbProgi);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(84, 26, 4, 146);

    auto *gbPaliwo = new QGroupBox(QStringLiteral("Ustawienia oceny paliwa"), this);
    gbPaliwo->setGeometry(8, 498, 459, 130);
    struct FuelRow
    {
        const char16_t *label;
        int maxLength;
        bool litres;
        const char16_t *side;
    };
    // The order is the fuel index used throughout: the edits array below, FuelErrorIcons and
    // fuelEdit must follow it, or an error would be shown and corrected at the wrong edit.
    const FuelRow fuelRows[4] = {
            {u"Ilość litrów powyżej normy zużycia", 4, true, u"0 punktów"},
            {u"Tolerancja normy", 4, true, nullptr},
            {u"Punkty za normę", 3, false, nullptr},
            {u"Ilość litrów poniżej normy spalania", 4, true, u"10 punktów"},
    };
    QLineEdit **edits[4]
            = {&BadMarginTextEdit, &ToleranceTextEdit, &NormPointsTextEdit, &GoodMarginTextEdit};
    const QPixmap errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(16, 16);
    for (int i = 0; i < 4; ++i) {
        const int y = 24 + 26 * i;
        const FuelRow &r = fuelRows[i];
        auto *l = new QLabel(QString::fromUtf16(r.label), gbPaliwo);
        l->setGeometry(14, y + 2, 226, 17);
        auto *e = new QLineEdit(gbPaliwo);
        e->setGeometry(244, y, 52, 22);
        e->setMaxLength(r.maxLength);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *edits[i] = e;
        if (r.litres) {
            auto *u = new QLabel(QStringLiteral("L"), gbPaliwo);
            u->setGeometry(300, y + 2, 12, 17);
        }
        auto *icon = new QLabel(gbPaliwo);
        icon->setPixmap(errorIcon);
        icon->setGeometry(316, y + 3, 16, 16);
        icon->hide();
        // Kept under the row's index so that validateFuelEdit can show or hide it; it stays hidden
        // until a check fails.
        FuelErrorIcons[std::size_t(i)] = icon;
        if (r.side) {
            auto *s = new QLabel(QString::fromUtf16(r.side), gbPaliwo);
            s->setGeometry(350, y + 2, 100, 17);
        }
        // Enter checks one edit and then limits its value. i is copied, since the handler runs
        // long after the loop has ended.
        connect(e, &QLineEdit::returnPressed, this, [this, i] {
            if (validateFuelEdit(i))
                clampFuelEdit(i);
        });
    }

    ShowFuelCheck = new QCheckBox(QStringLiteral("Pokaż zużycie paliwa w punktacji"), this);
    ShowFuelCheck->setGeometry(10, 634, 258, 20);
    ShowFuelCanCheck = new QCheckBox(QStringLiteral("Pokaż zużycie paliwa CAN w punktacji"), this);
    ShowFuelCanCheck->setGeometry(10, 656, 258, 20);
    ShowTotalsCheck = new QCheckBox(QStringLiteral("Pokaż podsumowania kolumn"), this);
    ShowTotalsCheck->setGeometry(270, 634, 200, 20);
    TimeInMinutesCheck = new QCheckBox(QStringLiteral("Pokaż czas w minutach"), this);
    TimeInMinutesCheck->setGeometry(270, 656, 200, 20);

    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setGeometry(294, 678, 84, 25);
    CancelBtn = new QPushButton(QStringLiteral("Anuluj"), this);
    CancelBtn->setGeometry(383, 678, 84, 25);
    connect(OkBtn, &QPushButton::clicked, this, &TOEV_EcoDriving_Opcje::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TOEV_EcoDriving_Opcje::CancelBtnClick);
    // Enter confirms a fuel edit; it must not press a button of the dialog as well
    for (QPushButton *b : findChildren<QPushButton *>()) {
        // This loop has to come after the last button is made, because findChildren sees only
        // existing ones. It searches the group boxes too, so the colour buttons are covered.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Gives m_colours a defined value and each picker an icon before a calculator is attached.
    for (int c = 0; c < 3; ++c)
        for (bool text : {false, true})
            SetPickerColour(c, text, 0);
    // Last, because it reads the rows and switches the fuel edits on or off, so both must exist.
    ArrangeRows();
}

// Keeps the pointer and loads the settings through it, so the calculator must stay alive while the
// dialog uses it. Passing null detaches: the list of measures is emptied and loading, filling and
// storing do nothing.
void TOEV_EcoDriving_Opcje::AttachCalculator(TStyleCalculator *calculator)
{
    m_calculator = calculator;
    LoadSettings();
    // Cleared first so that attaching again doesn't list the names twice. Items are then added in
    // measure order, so an item's index is also its row's index, which ChooseMeasures depends on.
    Choice->CheckListBox->clear();
    if (!m_calculator)
        return;
    for (int i = 0; i < TStyleCalculator::ScoreCount(); ++i)
        Choice->AddItem(m_calculator->GetScoreRecord(i).name, false);
}

// Reads the file into the calculator if there is one; otherwise the calculator's present values
// become the first file. The widgets are refilled in both cases.
void TOEV_EcoDriving_Opcje::LoadSettings()
{
    if (!m_calculator)
        return;
    if (QFileInfo::exists(SettingsFile()))
        m_calculator->LoadFromFile(SettingsFile());
    else
        SaveSettings();
    FillControls();
}

// Writes what the calculator holds, not what the widgets show, so StoreControls has to run first
// for edits to reach the file. A failed write is reported to the user here, and callers need not
// report it again.
bool TOEV_EcoDriving_Opcje::SaveSettings()
{
    if (!m_calculator)
        return false;
    if (m_calculator->SaveToFile(SettingsFile()))
        return true;
    velmo::ui().showMessage(
            QStringLiteral("Nie udało się zapisać ustawień do pliku %1").arg(SettingsFile()),
            QString(), velmo::MessageKind::Error);
    return false;
}

void TOEV_EcoDriving_Opcje::FillControls()
{
    if (!m_calculator)
        return;
    // the thresholds are set as they are held: pushing one by the other's old value would change
    // what the calculator says
    m_filling = true;
    const TStyleCalculator &c = *m_calculator;
    // Rows is indexed by measure without a check, so it must have at least ScoreCount entries.
    for (int i = 0; i < TStyleCalculator::ScoreCount(); ++i) {
        const TScoreRecord m = c.GetScoreRecord(i);
        TScoreDisplay *row = Rows[std::size_t(i)];
        row->SetWeight(m.weight);
        row->setVisible(m.enabled);
        row->SetMeasureName(m.name);
    }
    // An example of what m_filling prevents: with 8 still in the good edit, loading bad 9 and good
    // 9.5 would first put 9 above 8, and the handler would walk the bad threshold down to 8 before
    // the good one arrived.
    BadThresholdEdit->setValue(c.BadThreshold());
    GoodThresholdEdit->setValue(c.GoodThreshold());
    // The members PokazPaliwo and its neighbours are set in the same step as the check boxes, here
    // and in StoreControls, so they hold the calculator's settings and not a tick that is still
    // unconfirmed.
    ShowFuelCheck->setChecked(PokazPaliwo = c.ShowFuel());
    ShowFuelCanCheck->setChecked(PokazPaliwoCAN = c.ShowFuelCan());
    ShowTotalsCheck->setChecked(PokazPodsumowanieKolumn = c.ShowColumnTotals());
    TimeInMinutesCheck->setChecked(CzasWMinutach = c.TimeInMinutes());
    for (int k = 0; k < 3; ++k) {
        const TRangeRecord r = c.GetRange(k);
        descEdit(k)->setText(r.description);
        SetPickerColour(k, false, r.background);
        SetPickerColour(k, true, r.text);
    }
    ToleranceTextEdit->setText(QString::number(double(c.Tolerance()), 'f', 2));
    NormPointsTextEdit->setText(QString::number(double(c.NormPoints()), 'f', 1));
    GoodMarginTextEdit->setText(QString::number(double(c.GoodMargin()), 'f', 2));
    BadMarginTextEdit->setText(QString::number(double(c.BadMargin()), 'f', 2));
    // The edits now hold numbers from the calculator, so error marks from an earlier entry no
    // longer apply.
    for (QLabel *icon : FuelErrorIcons)
        icon->hide();
    m_filling = false;
    // Needed after the visibility changes above, to close gaps between rows and to match the fuel
    // edits to the fuel measure.
    ArrangeRows();
}

// Copies the widgets into the calculator without touching the file. It doesn't limit the fuel
// values itself and relies on OkBtnClick having done so.
void TOEV_EcoDriving_Opcje::StoreControls()
{
    if (!m_calculator)
        return;
    TStyleCalculator &c = *m_calculator;
    c.SetBadThreshold(BadThresholdEdit->value());
    c.SetGoodThreshold(GoodThresholdEdit->value());
    for (int i = 0; i < TStyleCalculator::ScoreCount(); ++i) {
        // The record is read, changed and written back so that fields this dialog doesn't edit,
        // such as the name, are kept.
        TScoreRecord m = c.GetScoreRecord(i);
        // isHidden tells whether the row itself was hidden. isVisible would also be false for
        // every row while the dialog is closed, and all measures would then count as disabled.
        m.enabled = !Rows[std::size_t(i)]->isHidden();
        m.weight = Rows[std::size_t(i)]->Weight();
        c.SetScoreRecord(i, m);
    }
    c.SetShowFuel(PokazPaliwo = ShowFuelCheck->isChecked());
    c.SetShowFuelCan(PokazPaliwoCAN = ShowFuelCanCheck->isChecked());
    c.SetShowColumnTotals(PokazPodsumowanieKolumn = ShowTotalsCheck->isChecked());
    c.SetTimeInMinutes(CzasWMinutach = TimeInMinutesCheck->isChecked());
    for (int k = 0; k < 3; ++k)
        c.SetRange(k, {descEdit(k)->text(), PickerColour(k, false), PickerColour(k, true)});
    // an empty edit keeps the value it had; one that is no number never gets here (OK refuses)
    if (const auto v = ecoOldFuelNumber(ToleranceTextEdit->text()))
        c.SetTolerance(float(*v));
    if (const auto v = ecoOldFuelNumber(NormPointsTextEdit->text()))
        c.SetNormPoints(float(*v));
    if (const auto v = ecoOldFuelNumber(GoodMarginTextEdit->text()))
        c.SetGoodMargin(float(*v));
    if (const auto v = ecoOldFuelNumber(BadMarginTextEdit->text()))
        c.SetBadMargin(float(*v));
}

// Stacks the shown rows without gaps and sizes the scrolled area to them. It must run after any
// change of row visibility.
void TOEV_EcoDriving_Opcje::ArrangeRows()
{
    // The room inside the frame and beside the scroll bar, worked out from size hints so that it
    // is right before the dialog has been shown and laid out.
    const int width = ScrollBox->width() - 2 * ScrollBox->frameWidth()
                      - ScrollBox->verticalScrollBar()->sizeHint().width();
    int top = 4;
    for (TScoreDisplay *row : Rows) {
        // Set on hidden rows as well, so that they have the right width when they are shown later.
        row->setFixedWidth(width);
        if (row->isHidden())
            continue;
        row->move(0, top);
        top += kEcoOldRowStep;
    }
    // After n shown rows top is 4 + n * kEcoOldRowStep, so scrolling ends at the last shown row;
    // with no rows only the 4-pixel margin remains.
    ScrollBox->widget()->resize(width, top);
    // The fuel settings can be edited only while the fuel measure's row is shown.
    const bool fuel = !Rows[TStyleCalculator::kFuelMeasure]->isHidden();
    for (int i = 0; i < 4; ++i)
        fuelEdit(i)->setEnabled(fuel);
}

// Ticks the list from the rows now shown, and on acceptance shows or hides rows by the ticks. Only
// the widgets change: the enabled flags reach the calculator with OK, and cancelling the options
// dialog brings the old rows back through FillControls.
void TOEV_EcoDriving_Opcje::ChooseMeasures()
{
    // Bounded by both counts, since the list is empty until a calculator is attached.
    for (int i = 0; i < Choice->Count() && i < int(Rows.size()); ++i)
        Choice->SetChecked(i, !Rows[std::size_t(i)]->isHidden());
    if (Choice->exec() != QDialog::Accepted)
        return;
    for (int i = 0; i < Choice->Count() && i < int(Rows.size()); ++i)
        Rows[std::size_t(i)]->setVisible(Choice->IsChecked(i));
    ArrangeRows();
}

void TOEV_EcoDriving_Opcje::ScoresBtnClick()
{
    ChooseMeasures();
}

void TOEV_EcoDriving_Opcje::OkBtnClick()
{
    // a fuel value left without Enter is checked here: one that is no number keeps the dialog
    // open, so that nothing half-read is stored
    for (int i = 0; i < 4; ++i) {
        if (!validateFuelEdit(i)) {
            // The first edit that fails, in fuel index order, gets the focus and ends the attempt.
            // Edits before it may already have been limited on screen, but the calculator is still
            // unchanged.
            fuelEdit(i)->setFocus();
            return;
        }
        clampFuelEdit(i);
    }
    StoreControls();
    // The result isn't used: if the file can't be written the user sees the message, the dialog
    // still closes as accepted and the calculator keeps the new values.
    SaveSettings();
    accept();
}

void TOEV_EcoDriving_Opcje::CancelBtnClick()
{
    reject();
}

void TOEV_EcoDriving_Opcje::reject()
{
    // however the dialog is left without OK (the button, Escape, the title bar), the controls go
    // back to what the calculator holds
    FillControls();
    QDialog::reject();
}

void TOEV_EcoDriving_Opcje::GoodThresholdEditPropertiesChange()
{
    if (m_filling)
        return;
    if (GoodThresholdEdit->value() < BadThresholdEdit->value()) {
        const double before = GoodThresholdEdit->value();
        GoodThresholdEdit->setValue(before + 0.1); // itself a change, checked again
    }
}

void TOEV_EcoDriving_Opcje::BadThresholdEditPropertiesChange()
{
    if (m_filling)
        return;
    if (BadThresholdEdit->value() > GoodThresholdEdit->value()) {
        const double before = BadThresholdEdit->value();
        BadThresholdEdit->setValue(before - 0.1);
    }
}

// Any index other than Bad or Normal gives the good class's edit, so callers must pass a real
// class index.
QLineEdit *TOEV_EcoDriving_Opcje::descEdit(int classIndex) const
{
    switch (classIndex) {
    case TStyleCalculator::Bad:
        return BadDescEdit;
    case TStyleCalculator::Normal:
        return NormalDescEdit;
    default:
        return GoodDescEdit;
    }
}

QPushButton *TOEV_EcoDriving_Opcje::picker(int classIndex, bool text) const
{
    switch (classIndex) {
    case TStyleCalculator::Bad:
        return text ? BadFGColorEdit : BadBGColorEdit;
    case TStyleCalculator::Normal:
        return text ? NormalFGColorEdit : NormalBGColorEdit;
    default:
        return text ? GoodFGColorEdit : GoodBGColorEdit;
    }
}

// The colours live in m_colours, background at [0] and text at [1]; the button icons are only
// drawn from them. An index outside 0 to 2 gives 0.
velmo::TColor TOEV_EcoDriving_Opcje::PickerColour(int classIndex, bool text) const
{
    if (classIndex < 0 || classIndex > 2)
        return 0;
    return m_colours[std::size_t(classIndex)][text ? 1 : 0];
}

void TOEV_EcoDriving_Opcje::SetPickerColour(int classIndex, bool text, velmo::TColor colour)
{
    if (classIndex < 0 || classIndex > 2)
        return;
    // Stored before the refresh below, because showClassColours reads the colours back from
    // m_colours.
    m_colours[std::size_t(classIndex)][text ? 1 : 0] = colour;
    picker(classIndex, text)->setIcon(ecoOldSwatch(colour, text));
    showClassColours(classIndex);
}

// Shows the class's description in its own colours as a preview. The palette is copied from the
// edit, so its other roles are kept.
void TOEV_EcoDriving_Opcje::showClassColours(int classIndex)
{
    QLineEdit *e = descEdit(classIndex);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, velmo::toQColor(PickerColour(classIndex, false)));
    p.setColor(QPalette::Text, velmo::toQColor(PickerColour(classIndex, true)));
    e->setPalette(p);
}

// Offers the current colour as the start and changes nothing when no colour is chosen. classIndex
// indexes m_colours unchecked; the buttons pass only the three class constants.
void TOEV_EcoDriving_Opcje::pickColour(int classIndex, bool text)
{
    if (!WybierzKolor)
        return;
    const std::optional<velmo::TColor> c = WybierzKolor(PickerColour(classIndex, text));
    if (!c)
        return;
    m_colours[std::size_t(classIndex)][text ? 1 : 0] = *c;
    picker(classIndex, text)->setIcon(ecoOldSwatch(*c, text));
    // The colour is already stored at this point, so the handlers only have to repaint the
    // preview.
    switch (classIndex) {
    case TStyleCalculator::Good:
        text ? GoodFGColorEditPropertiesCloseUp() : GoodBGColorEditPropertiesCloseUp();
        break;
    case TStyleCalculator::Normal:
        text ? NormalFGColorEditPropertiesCloseUp() : NormalBGColorEditPropertiesCloseUp();
        break;
    default:
        text ? BadFGColorEditPropertiesCloseUp() : BadBGColorEditPropertiesCloseUp();
        break;
    }
}

// This handler and the five after it repaint both colours of their class, whichever was picked,
// since the preview is built from the pair.
void TOEV_EcoDriving_Opcje::GoodBGColorEditPropertiesCloseUp()
{
    showClassColours(TStyleCalculator::Good);
}

void TOEV_EcoDriving_Opcje::GoodFGColorEditPropertiesCloseUp()
{
    showClassColours(TStyleCalculator::Good);
}

void TOEV_EcoDriving_Opcje::NormalBGColorEditPropertiesCloseUp()
{
    showClassColours(TStyleCalculator::Normal);
}

void TOEV_EcoDriving_Opcje::NormalFGColorEditPropertiesCloseUp()
{
    showClassColours(TStyleCalculator::Normal);
}

void TOEV_EcoDriving_Opcje::BadBGColorEditPropertiesCloseUp()
{
    showClassColours(TStyleCalculator::Bad);
}

void TOEV_EcoDriving_Opcje::BadFGColorEditPropertiesCloseUp()
{
    showClassColours(TStyleCalculator::Bad);
}

// Maps a fuel index to its edit, in the order of the fuel rows in createControls.
QLineEdit *TOEV_EcoDriving_Opcje::fuelEdit(int index) const
{
    switch (index) {
    case 0:
        return BadMarginTextEdit;
    case 1:
        return ToleranceTextEdit;
    case 2:
        return NormPointsTextEdit;
    default:
        return GoodMarginTextEdit;
    }
}

// Accepts a blank edit, for which StoreControls keeps the calculator's value, and any finite
// number. "1,5" is rewritten as "1.5" and passes; "abc" shows the icon and a message and returns
// false.
bool TOEV_EcoDriving_Opcje::validateFuelEdit(int index)
{
    QLineEdit *e = fuelEdit(index);
    QLabel *icon = FuelErrorIcons[std::size_t(index)];
    const QString replaced = QString(e->text()).replace(u',', u'.');
    // Written back only when a comma was replaced, because setText moves the cursor to the end.
    if (replaced != e->text())
        e->setText(replaced);
    if (replaced.trimmed().isEmpty() || ecoOldFuelNumber(replaced)) {
        icon->hide();
        return true;
    }
    icon->show();
    velmo::ui().showMessage(replaced + QStringLiteral(" nie jest liczbą"), QString(),
                            velmo::MessageKind::Plain);
    return false;
}

// Brings a valid number into its range after validateFuelEdit has passed it; a blank edit is left
// blank. The points for the norm have limits on both sides, the litre values only a lower one, so
// "-1.5" becomes "0" while a large value stays.
void TOEV_EcoDriving_Opcje::clampFuelEdit(int index)
{
    const std::optional<double> v = ecoOldFuelNumber(fuelEdit(index)->text());
    if (!v)
        return;
    if (fuelEdit(index) == NormPointsTextEdit) {
        NormPointsTextEditPropertiesEditValueChanged();
        return;
    }
    // tolerance and the two margins cannot be negative
    if (*v < 0)
        fuelEdit(index)->setText(QStringLiteral("0"));
}

// Limits the points for the norm to 0 to 10, the span of the point scale: "12" becomes "10" and
// "-1" becomes "0". A value already in range keeps the text as it was typed.
void TOEV_EcoDriving_Opcje::NormPointsTextEditPropertiesEditValueChanged()
{
    const std::optional<double> v = ecoOldFuelNumber(NormPointsTextEdit->text());
    if (!v)
        return;
    if (*v > 10)
        NormPointsTextEdit->setText(QStringLiteral("10"));
    else if (*v < 0)
        NormPointsTextEdit->setText(QStringLiteral("0"));
}
