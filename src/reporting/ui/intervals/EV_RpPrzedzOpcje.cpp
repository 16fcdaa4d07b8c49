/*
 * Lays out the interval report's options, with four check boxes in a group and two below it, made
 * from the field list in EV_RpPrzedzOpcje::Pola(), and lets the report ask for a box by its record
 * offset.
 */
#include "reporting/ui/intervals/EV_RpPrzedzOpcje.h"

#include "core/ui/DialogLayout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

TOEV_RpPrzedzOpcje::TOEV_RpPrzedzOpcje(QWidget *parent)
    : ReportOptionsDialog(
            parent,
            QStringLiteral("Nie udało się zapisać opcji raportu przedziałów (evrprzedz.bic)."))
{
    setObjectName(QStringLiteral("TOEV_RpPrzedzOpcje"));
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    const auto &pola = EV_RpPrzedzOpcje::Pola();
    auto *grupa = new QGroupBox(QStringLiteral("Pokazuj informacje: "), panel);
    auto *v = new QVBoxLayout(grupa);
    v->setSpacing(3);
    for (const char *name : {"cbLokalizacja", "cbCzas", "cbLKM", "cbPal"})
        v->addWidget(dodajPrzelacznik(grupa, pola, name));
    lay->addWidget(grupa);
    lay->addWidget(dodajPrzelacznik(panel, pola, "cbAutoAdres"));
    lay->addWidget(dodajPrzelacznik(panel, pola, "cbWielePoj"));
    lay->addStretch(1);
    dodajOKAnuluj(lay, panel);
    setMinimumWidth(320);
    // Comes last because the boxes must exist before the options are shown in them.
    PokazOpcje();
}

// Finds the field with this offset and reads the box named in it; an offset that no field has
// gives false.
bool TOEV_RpPrzedzOpcje::Zaznaczone(int offset) const
{
    for (const velmo::OptionField &p : EV_RpPrzedzOpcje::Pola())
        if (p.offset == offset)
            return Formularz().przelacznik(QString::fromLatin1(p.kontrolka));
    return false;
}
