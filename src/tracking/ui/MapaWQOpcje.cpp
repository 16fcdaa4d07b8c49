/*
 * Shows two tick boxes for the web-map options and moves their values to and from a TMapaWQOpcje
 * record, which does the reading and writing. Both the constructor and the cancel path load
 * through FormCreate, while the OK path copies the boxes into a fresh record and stores it before
 * closing.
 */
#include "tracking/ui/MapaWQOpcje.h"

#include "core/ui/DialogLayout.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

TOMapaWQOpcje *OMapaWQOpcje = nullptr;

TOMapaWQOpcje::TOMapaWQOpcje(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OMapaWQOpcje"));
    setWindowTitle(QStringLiteral("Parametry dodatkowe"));
    QVBoxLayout *lay = velmo::dialogBody(this, 14, 10);
    cbGrupujPojazdy = new QCheckBox(QStringLiteral("Grupuj pojazdy"), this);
    cbGrupujPojazdy->setObjectName(QStringLiteral("cbGrupujPojazdy"));
    cbNieWybierajWszystkichPojazdow
        = new QCheckBox(QStringLiteral("Nie wybieraj wszystkich pojazdów po otwarciu okna"), this);
    cbNieWybierajWszystkichPojazdow->setObjectName(
        QStringLiteral("cbNieWybierajWszystkichPojazdow"));
    lay->addWidget(cbGrupujPojazdy);
    lay->addWidget(cbNieWybierajWszystkichPojazdow);
    lay->addStretch(1);
    auto *ok = velmo::dialogButton(QStringLiteral("OK"), this, true);
    ok->setObjectName(QStringLiteral("Button1"));
    auto *anuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    anuluj->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({ok, anuluj}));
    connect(ok, &QPushButton::clicked, this, &TOMapaWQOpcje::Button1Click);
    connect(anuluj, &QPushButton::clicked, this, &TOMapaWQOpcje::Button2Click);
    setMinimumWidth(380);
    FormCreate();
    // The first instance made takes the global pointer and a later one leaves it alone, which is
    // why the destructor clears it only if it still points to the dying object.
    if (!OMapaWQOpcje)
        OMapaWQOpcje = this;
}

TOMapaWQOpcje::~TOMapaWQOpcje()
{
    if (OMapaWQOpcje == this)
        OMapaWQOpcje = nullptr;
}

void TOMapaWQOpcje::FormCreate()
{
    TMapaWQOpcje o;
    o.Czytaj();
    cbGrupujPojazdy->setChecked(o.GrupujPojazdy);
    cbNieWybierajWszystkichPojazdow->setChecked(o.NieWybierajWszystkichPojazdow);
}

void TOMapaWQOpcje::Button1Click()
{
    TMapaWQOpcje o;
    o.GrupujPojazdy = cbGrupujPojazdy->isChecked();
    o.NieWybierajWszystkichPojazdow = cbNieWybierajWszystkichPojazdow->isChecked();
    o.Zapisz(); // a failure is logged and beeps
    accept();
}

void TOMapaWQOpcje::Button2Click()
{
    // Closing does not destroy the dialog, so ticks the user has dropped must be undone here or
    // they would still stand at the next opening.
    FormCreate();
    reject();
}
