/*
 * Builds a modal dialog that edits the thresholds, switches and distance settings held in a
 * TRekOpcjeRPPrzejazdow. Edytuj drives it: Wypelnij copies the record into the widgets, the dialog
 * is shown, Przejmij copies the widgets back into the same record and Zapisz is called on it.
 * While the dialog is open the widgets hold the only copy of the edited values, so a new option
 * needs a widget, a line in Wypelnij and a matching line in Przejmij.
 */
#include "reporting/ui/trips/RPPostojowOpcje.h"

#include "core/Numbers.h"
#include "core/PomoceVL.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TORPPostojowOpcje::TORPPostojowOpcje(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TORPPostojowOpcje"));
    // Most captions are looked up in this dictionary by key, with a Polish text passed along; the
    // units and "Identyfikacja" are fixed literals.
    PomoceVL::Slownik s;
    PomoceVL::SlownikWczytaj(s, QStringLiteral("RaportPrzejazdowOpcje.txt"));
    setWindowTitle(PomoceVL::SlownikTekstLub(s, "TytulOkna", "Parametry"));
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);
    auto *liczby = new QGridLayout;
    // Each field is a child of the dialog, which deletes it, and its object name repeats the
    // member's name.
    const auto edit = [this](const char *nazwa) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nazwa));
        e->setFixedWidth(50);
        return e;
    };
    Edit1 = edit("Edit1");
    Edit2 = edit("Edit2");
    // The field is in no layout, so without hide() it would appear over the dialog's corner. It
    // still exists because Wypelnij and Przejmij carry MinCzasGrupy through its text.
    Edit2->hide(); // the stop group's minimum is not shown
    Edit3 = edit("Edit3");
    Edit4 = edit("Edit4");
    liczby->addWidget(new QLabel(PomoceVL::SlownikTekstLub(s, "lprogpredkosci", "Próg prędkosci:"), this), 0, 0);
    liczby->addWidget(Edit1, 0, 1);
    liczby->addWidget(new QLabel(QStringLiteral("km/h"), this), 0, 2);
    liczby->addWidget(new QLabel(PomoceVL::SlownikTekstLub(s, "lczasminpost", "Minimalny czas postoju:"), this), 1, 0);
    liczby->addWidget(Edit3, 1, 1);
    liczby->addWidget(new QLabel(QStringLiteral("min"), this), 1, 2);
    liczby->addWidget(new QLabel(PomoceVL::SlownikTekstLub(s, "lczasminzatrz", "Minimalny czas zatrzymania:"), this), 2, 0);
    liczby->addWidget(Edit4, 2, 1);
    liczby->addWidget(new QLabel(QStringLiteral("min"), this), 2, 2);
    // The empty fourth column takes the spare width, which keeps the fields and units next to
    // their labels.
    liczby->setColumnStretch(3, 1);
    lay->addLayout(liczby);
    const auto pole = [this](const char *nazwa, const QString &t) {
        auto *c = new QCheckBox(t, this);
        c->setObjectName(QString::fromLatin1(nazwa));
        return c;
    };
    cbBrakStacToPostoj = pole("cbBrakStacToPostoj", PomoceVL::SlownikTekstLub(s, "lniewykrywajzatrz", "Nie wykrywaj zatrzymań"));
    CheckBox1 = pole("CheckBox1", PomoceVL::SlownikTekstLub(s, "linfopozyc", "Informacja o pozycji"));
    cbUlice = pole("cbUlice", PomoceVL::SlownikTekstLub(s, "linfoprzejazdy", "Szczegółowa informacja o przejazdach ulic"));
    cbIdentyfikacja = pole("cbIdentyfikacja", QStringLiteral("Identyfikacja"));
    for (QCheckBox *c : {cbBrakStacToPostoj, CheckBox1, cbUlice, cbIdentyfikacja})
        lay->addWidget(c);
    auto *dystans = new QGroupBox(PomoceVL::SlownikTekstLub(s, "ldystans", "Dystans"), this);
    auto *dl = new QVBoxLayout(dystans);
    rbDystans1 = new QRadioButton(PomoceVL::SlownikTekstLub(s, "ljednolity", "Jednolity"), dystans);
    rbDystans1->setObjectName(QStringLiteral("rbDystans1"));
    rbDystans2 = new QRadioButton(PomoceVL::SlownikTekstLub(s, "lwielezrodel", "Z różnych źródeł "), dystans);
    rbDystans2->setObjectName(QStringLiteral("rbDystans2"));
    // All five radio buttons share one parent, and Qt would treat them as a single exclusive set.
    // The two groups keep the choice of mode (g1) independent of the choice of source (g2).
    auto *g1 = new QButtonGroup(dystans);
    g1->addButton(rbDystans1);
    g1->addButton(rbDystans2);
    RadioButton1 = new QRadioButton(PomoceVL::SlownikTekstLub(s, "ldane", "Dane"), dystans);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(PomoceVL::SlownikTekstLub(s, "llicznik", "Licznik urządzenia"), dystans);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(PomoceVL::SlownikTekstLub(s, "ltacho", "Tacho"), dystans);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    auto *g2 = new QButtonGroup(dystans);
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3})
        g2->addButton(r);
    dl->addWidget(rbDystans1);
    // The sources are indented under "Jednolity", to which they belong visually, but they stay
    // enabled in the other mode too and their choice is still stored.
    auto *zrodla = new QHBoxLayout;
    zrodla->addSpacing(18);
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3})
        zrodla->addWidget(r);
    zrodla->addStretch(1);
    dl->addLayout(zrodla);
    dl->addWidget(rbDystans2);
    auto *uwaga = new QLabel(PomoceVL::SlownikTekstLub(s, "lwielezrodel1", "Raport pokaże dystanse ze wszystkich źródeł"), dystans);
    uwaga->setStyleSheet(QStringLiteral("color: #505050;"));
    dl->addWidget(uwaga);
    lay->addWidget(dystans);
    bOK = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butOK", "OK"), this, true);
    bAnuluj = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butCancel", "Anuluj"), this);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));
    // OK goes through bOKClick, not straight to accept, because the hidden field is rewritten
    // first.
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    Robocze::UstawGradientyFormy(this);
}

void TORPPostojowOpcje::Wypelnij(const TRekOpcjeRPPrzejazdow &r)
{
    CheckBox1->setChecked(r.InformacjaOPozycji);
    cbUlice->setChecked(r.Ulice);
    cbBrakStacToPostoj->setChecked(r.NieWykrywajZatrzyman);
    cbIdentyfikacja->setChecked(r.Identyfikacja);
    // Both buttons are set because an exclusive group ignores unchecking its checked button: going
    // from true to false, only the second line moves the mark.
    rbDystans1->setChecked(r.Jednolity);
    rbDystans2->setChecked(!r.Jednolity);
    Edit1->setText(QString::number(r.ProgPredkosci));
    Edit2->setText(QString::number(r.MinCzasGrupy));
    Edit3->setText(QString::number(r.MinCzasPostoju));
    Edit4->setText(QString::number(r.MinCzasZatrzymania));
    (r.ZrodloDystansu == 1 ? RadioButton1 : r.ZrodloDystansu == 2 ? RadioButton2 : RadioButton3)
            ->setChecked(true);
}

// Writes only the fields named here and leaves anything else in the record as it was.
void TORPPostojowOpcje::Przejmij(TRekOpcjeRPPrzejazdow &r) const
{
    r.InformacjaOPozycji = CheckBox1->isChecked();
    r.Ulice = cbUlice->isChecked();
    r.NieWykrywajZatrzyman = cbBrakStacToPostoj->isChecked();
    r.Identyfikacja = cbIdentyfikacja->isChecked();
    // Text that is not a number, such as an emptied field, gives 5; the same fallback serves all
    // four numbers.
    r.ProgPredkosci = velmo::strToIntDef(Edit1->text(), 5);
    r.MinCzasGrupy = velmo::strToIntDef(Edit2->text(), 5);
    r.MinCzasPostoju = velmo::strToIntDef(Edit3->text(), 5);
    r.MinCzasZatrzymania = velmo::strToIntDef(Edit4->text(), 5);
    r.Jednolity = rbDystans1->isChecked();
    // Mirrors the choice in Wypelnij, where any source other than 1 or 2 selects RadioButton3. A
    // record that came in with 0 therefore leaves with 3.
    r.ZrodloDystansu = RadioButton1->isChecked() ? 1 : RadioButton2->isChecked() ? 2 : 3;
}

// Changes the field's text and not the record, since Przejmij reads that text later: a loaded 12
// becomes 5 here.
void TORPPostojowOpcje::bOKClick()
{
    // "OK" always stores the stop group's minimum as 5
    Edit2->setText(QStringLiteral("5"));
    accept();
}

// When given, pokaz replaces exec() and receives the filled dialog, so a caller can set widgets
// without a modal loop. The dialog lives on the stack, so its widgets are still readable by
// Przejmij after it closes, and pokaz must not keep the reference.
void TORPPostojowOpcje::Edytuj(TRekOpcjeRPPrzejazdow &r, QWidget *rodzic,
                               const std::function<void(TORPPostojowOpcje &)> &pokaz)
{
    TORPPostojowOpcje d(rodzic);
    d.Wypelnij(r);
    if (pokaz)
        pokaz(d);
    else
        d.exec();
    d.Przejmij(r);
    r.Zapisz();
}
