/*
 * Lets the user pick how a report table is printed in colour and stores the pick. The constructor
 * builds the boxes and fills them from Opcje after Wczytaj(); bOKClick copies them back and calls
 * Zapisz(). Callers can read Opcje and Zaakceptowano once the dialog has closed, and cancelling
 * leaves Opcje as it was loaded.
 */
#include "reporting/ui/output/RPObszarowConfDruk.h"

#include "core/PomoceVL.h"
#include "core/ui/DialogLayout.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

TOParametryWydrukuRaportu::TOParametryWydrukuRaportu(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOParametryWydrukuRaportu"));
    PomoceVL::Slownik s;
    PomoceVL::SlownikWczytaj(s, QStringLiteral("OpcjeWydruku.txt"));
    setWindowTitle(PomoceVL::SlownikTekstLub(s, "TytulOkna", "Opcje wydruku"));
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);
    cbDrukKolorowy = new QCheckBox(PomoceVL::SlownikTekstLub(s, "cb1", "Druk w kolorze"), this);
    cbDrukKolorowy->setObjectName(QStringLiteral("cbDrukKolorowy"));
    cbDrukKolAnomalie = new QCheckBox(PomoceVL::SlownikTekstLub(s, "cb2", "Drukuj w kolorze jedynie anomalie"), this);
    cbDrukKolAnomalie->setObjectName(QStringLiteral("cbDrukKolAnomalie"));
    lay->addWidget(cbDrukKolorowy);
    lay->addWidget(cbDrukKolAnomalie);
    bOK = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butOK", "O&K"), this, true);
    bAnuluj = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butCancel", "&Anuluj"), this);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));
    // the two exclude each other
    connect(cbDrukKolorowy, &QCheckBox::clicked, this, [this](bool on) {
        // setChecked does not emit clicked, so clearing the other box does not run its handler in
        // turn.
        if (on)
            cbDrukKolAnomalie->setChecked(false);
    });
    connect(cbDrukKolAnomalie, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            cbDrukKolorowy->setChecked(false);
    });
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    Opcje.Wczytaj();
    cbDrukKolorowy->setChecked(Opcje.DrukKolorowy);
    cbDrukKolAnomalie->setChecked(Opcje.DrukKolAnomalie);
}

void TOParametryWydrukuRaportu::showEvent(QShowEvent *e)
{
    // Cleared at each show, so a dialog object shown twice does not still report the first OK
    // after the second run was cancelled.
    Zaakceptowano = 0;
    QDialog::showEvent(e);
}

void TOParametryWydrukuRaportu::bOKClick()
{
    Opcje.DrukKolorowy = cbDrukKolorowy->isChecked();
    Opcje.DrukKolAnomalie = cbDrukKolAnomalie->isChecked();
    Opcje.Zapisz();
    Zaakceptowano = 1;
    accept();
}
