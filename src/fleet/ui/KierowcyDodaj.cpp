/*
 * Builds the modal dialog that gathers a driver's identifier in eID from typing, a decoded
 * pastille code or a card reader. The sources sit in replaceable function members: the constructor
 * fills in the prompt and the decoder, while CzytajKarte stays empty until the caller assigns it.
 * bDekodujClick and bCzytnikClick only put a number into eID and leave the dialog open. The
 * outcome travels in Wynik, which showEvent clears and bOkClick sets, and the text of eID is
 * handed over as it stands.
 */
#include "fleet/ui/KierowcyDodaj.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "fleet/IdentyfikatoryKierowcow.h"
#include "fleet/ui/PoleIdentyfikatora.h"
#include "shell/ui/WprowadzTekst.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TODodajKierowce::TODodajKierowce(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TODodajKierowce"));
    setWindowTitle(QStringLiteral("Wprowadź kierowcę"));
    setModal(true);
    // A member rather than a direct call, so the owner can swap the prompt after construction. The
    // capture makes this dialog the prompt's parent.
    PodajKodPastylki = [this] {
        return TOWprowadzTekst::Zapytaj(
                this, QStringLiteral("Wprowadź kod pastylki (bez początkowych zer)"), QString(),
                20);
    };
    DekodujPastylke = [](const QString &kod) { return IdentyfikatoryKierowcow::IdZKoduPastylki(kod); };

    QVBoxLayout *lay = velmo::dialogBody(this, 12, 10);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Identyfikator:"), this));
    // the card reader types into it: the shared identifier field with the reader's key rules
    eID = new TOPoleIdentyfikatora(this);
    eID->setObjectName(QStringLiteral("eID"));
    eID->setMinimumWidth(160);
    row->addWidget(eID, 1);
    lay->addLayout(row);

    bDekoduj = velmo::dialogButton(QStringLiteral("Dekoduj numer pastylki"), this);
    bDekoduj->setObjectName(QStringLiteral("bDekoduj"));
    bCzytnik = velmo::dialogButton(QStringLiteral("Wczytaj kartę z czytnika USB"), this);
    bCzytnik->setObjectName(QStringLiteral("bCzytnik"));
    auto *zrodla = new QHBoxLayout;
    zrodla->setSpacing(6);
    zrodla->addWidget(bDekoduj);
    zrodla->addWidget(bCzytnik);
    zrodla->addStretch(1);
    lay->addLayout(zrodla);
    lay->addSpacing(6);

    bOk = velmo::dialogButton(QStringLiteral("OK"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
    // the card reader ends its number with Enter: the field takes it, not a default button
    for (QPushButton *b : {bDekoduj, bCzytnik, bOk, bAnuluj}) {
        // Qt makes push buttons inside a QDialog auto-default, so clearing only the default flag
        // would still let Enter press one of them.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    lay->addLayout(velmo::buttonRow({bOk, bAnuluj}));

    connect(bDekoduj, &QPushButton::clicked, this, &TODodajKierowce::bDekodujClick);
    connect(bCzytnik, &QPushButton::clicked, this, &TODodajKierowce::bCzytnikClick);
    connect(bOk, &QPushButton::clicked, this, &TODodajKierowce::bOkClick);
    // Escape reaches reject() without passing here; Wynik is 0 then too, because showEvent cleared
    // it.
    connect(bAnuluj, &QPushButton::clicked, this, [this] {
        Wynik = 0;
        reject();
    });
}

void TODodajKierowce::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Checked at each show because CzytajKarte is assigned after the constructor has run.
    bCzytnik->setEnabled(bool(CzytajKarte));
    // The same dialog can be shown again: without this, the 1 of an earlier OK would survive a
    // later cancel.
    Wynik = 0;
    eID->setFocus();
}

void TODodajKierowce::bDekodujClick()
{
    const std::optional<QString> kod = PodajKodPastylki ? PodajKodPastylki() : std::nullopt;
    // A cancelled prompt, or no prompt function, leaves eID as it was and shows no message; only a
    // code that fails to decode is reported.
    if (!kod)
        return;
    const std::optional<std::uint16_t> id = DekodujPastylke ? DekodujPastylke(*kod) : std::nullopt;
    if (!id) {
        Robocze::Komunikat(QStringLiteral("Niepoprawny kod"), QStringLiteral("Warning"));
        return;
    }
    eID->setText(QString::number(*id));
}

void TODodajKierowce::bCzytnikClick()
{
    if (!CzytajKarte)
        return;
    // 0 means no card was read, so an identifier typed earlier is kept.
    if (const std::uint16_t id = CzytajKarte(); id != 0)
        eID->setText(QString::number(id));
}

void TODodajKierowce::bOkClick()
{
    // Set before accept(), so that slots run by the closing dialog already see 1.
    Wynik = 1;
    accept();
}
