/*
 * Edits one checkpoint held in a logic object that the caller owns and must keep alive as long as
 * the dialog, because it is kept by reference. PokazLogike copies the logic to the controls, and
 * CzytajKontrolki copies the typed fields back when OK is pressed, before Logika.Ok() decides
 * whether the dialog may close. The point kind and the area take a shorter path: they are written
 * to the logic as soon as they are chosen. Which time fields are usable depends on the logic, so
 * ustawWlaczone has to run after each change of kind.
 */
#include "planning/ui/PlanyTras_DefCheckpoint.h"

#include "core/RoboczeDaty.h"
#include "core/ui/DialogLayout.h"
#include "reporting/ui/common/WyborObszarow.h"
#include "shell/ui/WprowadzCzas.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmo;

namespace {

// NoInsert keeps Enter from adding the typed text to the drop-down list; the text reaches the
// logic only through currentText().
QComboBox *opis(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(300);
    return c;
}

// The content travels to and from the logic as text, so numbers are neither parsed nor checked
// here.
QLineEdit *liczba(const QString &text, QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(QLatin1String(name));
    e->setFixedWidth(48);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// The text has to be set last: clear() empties the edit field, and adding entries to an empty
// combo box selects the first one and shows it. With the entries "A" and "B" and an empty
// description, the other order would leave "A" in the field.
void ustawListe(QComboBox *c, const QStringList &entries, const QString &text)
{
    c->clear();
    c->addItems(entries);
    c->setEditText(text);
}

} // namespace

TOPlanyTras_DefCheckpoint::TOPlanyTras_DefCheckpoint(TPlanyTras_DefCheckpointLogika &logika,
                                                     QWidget *parent)
    : QDialog(parent)
    , Logika(logika)
{
    setObjectName(QStringLiteral("TOPlanyTras_DefCheckpoint"));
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
    // A line edit has no clicked signal, so the filter turns a mouse release on this field into a
    // call of the picker.
    Edit1->installEventFilter(this);
    SpeedButton1 = new QToolButton(panel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Wybierz obszar"));
    area->addWidget(Label1);
    area->addWidget(Edit1, 1);
    area->addWidget(SpeedButton1);
    lay->addLayout(area);

    auto *kinds = new QHBoxLayout();
    rbStart = new QRadioButton(QStringLiteral("Punkt startowy"), panel);
    rbPrzel = new QRadioButton(QStringLiteral("Punkt przelotowy"), panel);
    rbKon = new QRadioButton(QStringLiteral("Punkt końcowy"), panel);
    rbStart->setObjectName(QStringLiteral("rbStart"));
    rbPrzel->setObjectName(QStringLiteral("rbPrzel"));
    rbKon->setObjectName(QStringLiteral("rbKon"));
    auto *group = new QButtonGroup(this);
    for (QRadioButton *b : {rbStart, rbPrzel, rbKon}) {
        group->addButton(b);
        kinds->addWidget(b);
    }
    kinds->addStretch(1);
    lay->addLayout(kinds);

    auto *grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    Label2 = new QLabel(QStringLiteral("Czas przyjazdu:"), panel);
    eCzasP = new TWprowadzCzas(panel);
    eCzasP->setObjectName(QStringLiteral("eCzasP"));
    Label3 = new QLabel(QStringLiteral("Dopuszczalne spóźnienie:"), panel);
    eSpozP = liczba(QStringLiteral("30"), panel, "eSpozP");
    Label4 = new QLabel(QStringLiteral("min."), panel);
    Label5 = new QLabel(QStringLiteral("Czas wyjazdu:"), panel);
    eCzasK = new TWprowadzCzas(panel);
    eCzasK->setObjectName(QStringLiteral("eCzasK"));
    Label6 = new QLabel(QStringLiteral("Dopuszczalne opóźnienie:"), panel);
    eSpozK = liczba(QStringLiteral("30"), panel, "eSpozK");
    Label7 = new QLabel(QStringLiteral("min."), panel);
    Label8 = new QLabel(QStringLiteral("Maksymalny dystans od poprzedniego puntku:"), panel);
    eMaxDyst = liczba(QStringLiteral("0"), panel, "eMaxDyst");
    Label9 = new QLabel(QStringLiteral("km"), panel);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(eCzasP, 0, 1);
    grid->addWidget(Label3, 0, 3, Qt::AlignRight);
    grid->addWidget(eSpozP, 0, 4);
    grid->addWidget(Label4, 0, 5);
    grid->addWidget(Label5, 1, 0);
    grid->addWidget(eCzasK, 1, 1);
    grid->addWidget(Label6, 1, 3, Qt::AlignRight);
    grid->addWidget(eSpozK, 1, 4);
    grid->addWidget(Label7, 1, 5);
    grid->addWidget(Label8, 2, 0, 1, 4, Qt::AlignRight);
    grid->addWidget(eMaxDyst, 2, 4);
    grid->addWidget(Label9, 2, 5);
    grid->setColumnStretch(2, 1);
    lay->addLayout(grid);

    auto *box = new QGroupBox(QStringLiteral("Opis"), panel);
    auto *boxLay = new QVBoxLayout(box);
    cbOpis1 = opis(box, "cbOpis1");
    cbOpis2 = opis(box, "cbOpis2");
    cbOpis3 = opis(box, "cbOpis3");
    for (QComboBox *c : {cbOpis1, cbOpis2, cbOpis3}) {
        // lineEdit() is null for a combo box that is not editable, so this relies on opis() having
        // called setEditable(true). The limit cuts texts set by the program as well as typed ones.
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

    // The logic gets the kind first, because ustawWlaczone asks it which times the new kind uses.
    auto kind = [this](int k) {
        Logika.UstawRodzajPunktu(k);
        ustawWlaczone();
    };
    // clicked comes only from the user. toggled would also fire for setChecked() in PokazLogike
    // and for the button that loses its mark, and would then write a kind nobody chose.
    connect(rbStart, &QRadioButton::clicked, this, [kind] { kind(0); });
    connect(rbPrzel, &QRadioButton::clicked, this, [kind] { kind(1); });
    connect(rbKon, &QRadioButton::clicked, this, [kind] { kind(2); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TOPlanyTras_DefCheckpoint::WybierzObszar);
    connect(Button1, &QPushButton::clicked, this, &TOPlanyTras_DefCheckpoint::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Fills the controls from the logic, so it has to follow the creation of the last of them.
    PokazLogike();
}

// A time the logic does not have is shown by passing -1, the same convention that CzytajKontrolki
// reads back as a negative value. The setChecked() calls do not emit clicked, so the logic is not
// written to from here and the enabled state has to be refreshed explicitly at the end.
void TOPlanyTras_DefCheckpoint::PokazLogike()
{
    Edit1->setText(Logika.NazwaObszaru);
    eCzasP->UstawCzas(Logika.Przyjazd ? Robocze::MinutyNaCzas(*Logika.Przyjazd) : -1);
    eCzasK->UstawCzas(Logika.Wyjazd ? Robocze::MinutyNaCzas(*Logika.Wyjazd) : -1);
    eSpozP->setText(Logika.SpozP);
    eSpozK->setText(Logika.SpozK);
    eMaxDyst->setText(Logika.MaxDyst);
    ustawListe(cbOpis1, Logika.Listy[0], Logika.Opisy[0]);
    ustawListe(cbOpis2, Logika.Listy[1], Logika.Opisy[1]);
    ustawListe(cbOpis3, Logika.Listy[2], Logika.Opisy[2]);
    rbStart->setChecked(Logika.RodzajPunktu == TPlanyTras_DefCheckpointLogika::Startowy);
    rbPrzel->setChecked(Logika.RodzajPunktu == TPlanyTras_DefCheckpointLogika::Przelotowy);
    rbKon->setChecked(Logika.RodzajPunktu == TPlanyTras_DefCheckpointLogika::Koncowy);
    ustawWlaczone();
}

// A negative time means an empty field and becomes nullopt; zero is not negative, so it counts as
// a time that was entered. Disabled fields are read too. The kind and the area are left out
// because the logic already has them.
void TOPlanyTras_DefCheckpoint::CzytajKontrolki()
{
    const TDateTime p = eCzasP->PobierzCzas(), k = eCzasK->PobierzCzas();
    Logika.Przyjazd = p < 0 ? std::nullopt : std::optional<int>(Robocze::MinutaDnia(p));
    Logika.Wyjazd = k < 0 ? std::nullopt : std::optional<int>(Robocze::MinutaDnia(k));
    Logika.SpozP = eSpozP->text();
    Logika.SpozK = eSpozK->text();
    Logika.MaxDyst = eMaxDyst->text();
    Logika.Opisy = {cbOpis1->currentText(), cbOpis2->currentText(), cbOpis3->currentText()};
}

// Each time is switched together with its labels and its allowance. Only the enabled state
// changes: a value in a disabled field stays there and comes back into use when another kind is
// chosen.
void TOPlanyTras_DefCheckpoint::ustawWlaczone()
{
    const bool in = Logika.PrzyjazdWlaczony(), out = Logika.WyjazdWlaczony();
    // The element type is spelled out because the braces mix labels, time fields and line edits,
    // from which no common type can be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{Label2, eCzasP, Label3, eSpozP, Label4})
        w->setEnabled(in);
    for (QWidget *w : std::initializer_list<QWidget *>{Label5, eCzasK, Label6, eSpozK, Label7})
        w->setEnabled(out);
}

// Ok() sees only the logic, so the controls have to be read before it is called.
void TOPlanyTras_DefCheckpoint::Button1Click()
{
    CzytajKontrolki();
    // The result is kept until eCzasK is refreshed, because Ok() may have set the departure and
    // the user should see it also when the dialog stays open.
    const bool ok = Logika.Ok();
    // the departure a pass-through point got from its arrival is shown
    eCzasK->UstawCzas(Logika.Wyjazd ? Robocze::MinutyNaCzas(*Logika.Wyjazd) : -1);
    if (ok)
        accept();
}

// All the picker's options are set before Pokaz(), so the choice does not depend on what it was
// last used for. A result of zero or less means nothing was chosen and leaves the area as it was;
// otherwise the name shown is the one the logic holds after WybranoObszar.
void TOPlanyTras_DefCheckpoint::WybierzObszar()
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

// Pokazano() runs before the enabled state is worked out, so that anything it changes in the logic
// is taken into account. The focus goes to the arrival only when that field is enabled, since a
// disabled widget cannot take it.
void TOPlanyTras_DefCheckpoint::showEvent(QShowEvent *event)
{
    Logika.Pokazano();
    ustawWlaczone();
    QDialog::showEvent(event);
    if (eCzasP->isEnabled())
        eCzasP->setFocus();
}

// Returning true keeps the release from the line edit, which would otherwise go on handling the
// click after the picker has closed.
bool TOPlanyTras_DefCheckpoint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::MouseButtonRelease) {
        WybierzObszar();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
