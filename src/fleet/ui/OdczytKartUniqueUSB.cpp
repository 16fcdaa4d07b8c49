/*
 * Reads a card number typed into a field by a keyboard-like reader and turns it into a 16-bit
 * identifier. Odczytaj runs the dialog modally; Enter leads to enter(), which converts the text,
 * stores Wynik and accepts. The global pointer names the instance that Odczytaj reuses, and the
 * constructor and destructor maintain it.
 */
#include "fleet/ui/OdczytKartUniqueUSB.h"

#include "core/RoboczeUrzadzenia.h"
#include "core/ui/DialogLayout.h"
#include "fleet/ui/PoleIdentyfikatora.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TOOdczytKartUniqueUSB *OOdczytKartUniqueUSB = nullptr;

TOOdczytKartUniqueUSB::TOOdczytKartUniqueUSB(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOOdczytKartUniqueUSB"));
    setWindowTitle(QStringLiteral("Odczyt kart Unique"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 10);

    auto *grupa = new QGroupBox(QStringLiteral("Ilość bajtów kodu: "), this);
    auto *gl = new QHBoxLayout(grupa);
    rb3Bajty = new QRadioButton(QStringLiteral("3 bajty"), grupa);
    rb4Bajty = new QRadioButton(QStringLiteral("4 bajty"), grupa);
    rb3Bajty->setObjectName(QStringLiteral("rb3Bajty"));
    rb4Bajty->setObjectName(QStringLiteral("rb4Bajty"));
    rb3Bajty->setChecked(true);
    gl->addWidget(rb3Bajty);
    gl->addWidget(rb4Bajty);
    gl->addStretch(1);
    lay->addWidget(grupa);

    auto *wiersz = new QHBoxLayout;
    auto *l = new QLabel(QStringLiteral("Odczystany kod: "), this);
    eKod = new TOPoleIdentyfikatora(this);
    eKod->setObjectName(QStringLiteral("eKod"));
    eKod->ZamienNaId = false;
    eKod->setMinimumWidth(180);
    l->setBuddy(eKod);
    wiersz->addWidget(l);
    wiersz->addWidget(eKod, 1);
    lay->addLayout(wiersz);

    QPushButton *bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    lay->addLayout(velmo::buttonRow({bAnuluj}));
    // Push buttons in a dialog are auto-default, so the Enter sent by the reader could press
    // Anuluj; switching that off leaves Enter to the field.
    bAnuluj->setAutoDefault(false);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(eKod, &QLineEdit::returnPressed, this, &TOOdczytKartUniqueUSB::enter);
    for (QRadioButton *rb : {rb3Bajty, rb4Bajty})
        connect(rb, &QRadioButton::clicked, this, [this] { eKod->setFocus(); });
    OOdczytKartUniqueUSB = this;
}

TOOdczytKartUniqueUSB::~TOOdczytKartUniqueUSB()
{
    // Cleared only when it still names this object, so destroying one dialog does not drop the
    // registration of a newer one.
    if (OOdczytKartUniqueUSB == this)
        OOdczytKartUniqueUSB = nullptr;
}

void TOOdczytKartUniqueUSB::showEvent(QShowEvent *event)
{
    // The start-up instance is reused, so without this reset a cancelled reading would return the
    // previous card's identifier.
    Wynik = 0;
    QDialog::showEvent(event);
    eKod->setFocus();
}

void TOOdczytKartUniqueUSB::enter()
{
    Wynik = Robocze::NumerKartyNaId(eKod->text().trimmed().toLatin1(),
                                    rb4Bajty->isChecked() ? 4 : 3);
    accept();
}

std::uint16_t TOOdczytKartUniqueUSB::Odczytaj(QWidget *parent)
{
    if (OOdczytKartUniqueUSB) {
        OOdczytKartUniqueUSB->exec();
        return OOdczytKartUniqueUSB->Wynik;
    }
    // The temporary dialog registers itself in the global while it lives and clears it on
    // destruction, so the next call finds no dangling pointer. The parent matters only on this
    // path.
    TOOdczytKartUniqueUSB d(parent);
    d.exec();
    return d.Wynik;
}
