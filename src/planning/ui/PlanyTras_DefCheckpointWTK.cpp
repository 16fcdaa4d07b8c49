/*
 * Edits the area, the distance limit and the descriptions of one checkpoint, using the same logic
 * class as the editor with times but leaving its times, allowances and kind alone. Values go from
 * the logic to the controls in PokazLogike and back in CzytajKontrolki when OK is pressed; a
 * chosen area is written to the logic at once. The logic is held by reference and has to outlive
 * the dialog.
 */
#include "planning/ui/PlanyTras_DefCheckpointWTK.h"

#include "core/ui/DialogLayout.h"
#include "reporting/ui/common/WyborObszarow.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmo;

TOPlanyTras_DefCheckpointWTK::TOPlanyTras_DefCheckpointWTK(TPlanyTras_DefCheckpointLogika &logika,
                                                           QWidget *parent)
    : QDialog(parent)
    , Logika(logika)
{
    setObjectName(QStringLiteral("TOPlanyTras_DefCheckpointWTK"));
    setWindowTitle(TPlanyTras_DefCheckpointLogika::kTytul);
    setModal(true);
    QVBoxLayout *lay = dialogBody(this);
    QWidget *panel = lay->parentWidget();

    auto *area = new QHBoxLayout();
    Label1 = new QLabel(QStringLiteral("Obszar:"), panel);
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setCursor(Qt::PointingHandCursor);
    // The read-only field opens the picker when clicked; the click arrives through eventFilter.
    Edit1->installEventFilter(this);
    SpeedButton1 = new QToolButton(panel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Wybierz obszar"));
    area->addWidget(Label1);
    area->addWidget(Edit1, 1);
    area->addWidget(SpeedButton1);
    lay->addLayout(area);

    auto *dist = new QHBoxLayout();
    Label8 = new QLabel(QStringLiteral("Maksymalny dystans od poprzedniego puntku:"), panel);
    eMaxDyst = new QLineEdit(QStringLiteral("0"), panel);
    eMaxDyst->setObjectName(QStringLiteral("eMaxDyst"));
    eMaxDyst->setFixedWidth(48);
    eMaxDyst->setAlignment(Qt::AlignRight);
    Label9 = new QLabel(QStringLiteral("km"), panel);
    dist->addWidget(Label8);
    dist->addWidget(eMaxDyst);
    dist->addWidget(Label9);
    dist->addStretch(1);
    lay->addLayout(dist);

    auto *box = new QGroupBox(QStringLiteral("Opis"), panel);
    auto *boxLay = new QVBoxLayout(box);
    cbOpis1 = new QComboBox(box);
    cbOpis2 = new QComboBox(box);
    cbOpis3 = new QComboBox(box);
    int n = 1;
    for (QComboBox *c : {cbOpis1, cbOpis2, cbOpis3}) {
        // The counter gives the names cbOpis1, cbOpis2 and cbOpis3 in the order of the braces
        // above.
        c->setObjectName(QStringLiteral("cbOpis%1").arg(n++));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(300);
        // The line edit exists only after setEditable(true), so this call cannot move above it.
        c->lineEdit()->setMaxLength(TPlanyTras_DefCheckpointLogika::kOpis);
        boxLay->addWidget(c);
    }
    lay->addWidget(box);
    lay->addStretch(1);

    Button1 = dialogButton(QStringLiteral("OK"), panel, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = dialogButton(QStringLiteral("Anuluj"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(buttonRow({Button1, Button2}));

    connect(SpeedButton1, &QToolButton::clicked, this,
            &TOPlanyTras_DefCheckpointWTK::WybierzObszar);
    connect(Button1, &QPushButton::clicked, this, &TOPlanyTras_DefCheckpointWTK::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Needs every control built above, so it stays at the end of the constructor.
    PokazLogike();
}

// Box i shows list i and description i of the logic, for i from 0 to 2. The description is set
// after the entries, because filling an empty box selects its first entry and would replace the
// text.
void TOPlanyTras_DefCheckpointWTK::PokazLogike()
{
    Edit1->setText(Logika.NazwaObszaru);
    eMaxDyst->setText(Logika.MaxDyst);
    QComboBox *boxes[3] = {cbOpis1, cbOpis2, cbOpis3};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->clear();
        boxes[i]->addItems(Logika.Listy[size_t(i)]);
        boxes[i]->setEditText(Logika.Opisy[size_t(i)]);
    }
}

// The order of the braces has to match the indexes used in PokazLogike, or the descriptions would
// change places on OK.
void TOPlanyTras_DefCheckpointWTK::CzytajKontrolki()
{
    Logika.MaxDyst = eMaxDyst->text();
    Logika.Opisy = {cbOpis1->currentText(), cbOpis2->currentText(), cbOpis3->currentText()};
}

// The dialog stays open with its input when Ok() returns false.
void TOPlanyTras_DefCheckpointWTK::Button1Click()
{
    CzytajKontrolki();
    if (Logika.Ok())
        accept();
}

// Every option is set before each use of the picker. Only a result above zero changes the area;
// otherwise the logic and the field keep the old one.
void TOPlanyTras_DefCheckpointWTK::WybierzObszar()
{
    TOWyborObszarow *w = OWyborObszarow();
    w->Logika.Tryb = 'P';
    w->Logika.RodzajObszarow = 1;
    w->Logika.PokazWyboryWyjatkowe = false;
    w->Logika.Obszar = true;
    w->Logika.Strefa = true;
    w->Pokaz();
    if (w->Logika.Wynik > 0) {
        Logika.WybranoObszar(w->Logika.Wynik);
        Edit1->setText(Logika.NazwaObszaru);
    }
}

// The logic is told before the base class handles the event. The distance is the first field that
// can be typed in, as the area is read-only.
void TOPlanyTras_DefCheckpointWTK::showEvent(QShowEvent *event)
{
    Logika.Pokazano();
    QDialog::showEvent(event);
    eMaxDyst->setFocus();
}

// Only a release over the area field is consumed; other events go to the base class.
bool TOPlanyTras_DefCheckpointWTK::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::MouseButtonRelease) {
        WybierzObszar();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
