/*
 * Builds a small tool dialog of three check boxes and a button; the caller reads the boxes after
 * it closes. The "Strefy" box follows "Obszary" through cbObszaryClick, and the button hands over
 * to the area object the caller has set.
 */
#include "maps/ui/MWMOpcjeObs.h"

#include "core/ui/RoboczeKontrolki.h"
#include "maps/Obsl_Obszary.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

TOMWMOpcjeObs::TOMWMOpcjeObs(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("OMWMOpcjeObs"));
    setWindowTitle(QStringLiteral("Wyświetlanie obszarów"));
    cbObszary = new QCheckBox(QStringLiteral("Obszary"), this);
    cbObszary->setObjectName(QStringLiteral("cbObszary"));
    cbStrefy = new QCheckBox(QStringLiteral("Strefy"), this);
    cbStrefy->setObjectName(QStringLiteral("cbStrefy"));
    cbObszaryS = new QCheckBox(QStringLiteral("Stałe"), this);
    cbObszaryS->setObjectName(QStringLiteral("cbObszaryS"));
    Button1 = new QPushButton(QStringLiteral("Klasy obszarów"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(10, 8, 10, 10);
    l->setSpacing(6);
    l->addWidget(cbObszary);
    auto *wciecie = new QHBoxLayout;
    wciecie->addSpacing(18);
    wciecie->addWidget(cbStrefy);
    l->addLayout(wciecie);
    l->addWidget(cbObszaryS);
    l->addSpacing(4);
    l->addWidget(Button1);
    // toggled also fires when the caller sets the box from code, so "Strefy" follows there too.
    connect(cbObszary, &QCheckBox::toggled, this, [this] { cbObszaryClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // The box starts unchecked and setting it to the same state sends no signal, so this call
    // gives "Strefy" its disabled start.
    cbObszaryClick();
    Robocze::UstawGradientyFormy(this);
}

void TOMWMOpcjeObs::cbObszaryClick()
{
    cbStrefy->setEnabled(cbObszary->isChecked());
}

void TOMWMOpcjeObs::Button1Click()
{
    // Stays null until the caller sets it; the button then does nothing.
    if (Obszary)
        Obszary->WybierzWyswietlane();
}
