/*
 * Lays out the options of the working time report on top of ReportOptionsDialog, whose helpers
 * create switches and fields from the table EV_RTar_Opcje::Pola by name. The same names are keys
 * in Przelaczniki and Radia, through which odswiez finds the controls again. The constructor
 * builds the groups from top to bottom and calls PokazOpcje last, when the controls exist.
 */
#include "reporting/ui/workingtime/EV_RTar_Opcje.h"

#include "core/ui/DialogLayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TOEV_RTar_Opcje::TOEV_RTar_Opcje(QWidget *parent)
    : ReportOptionsDialog(parent, QStringLiteral("Nie udało się zapisać opcji raportu czasu pracy "
                                                 "(evrtar.bic, evrtar_pojmtd.bic)."))
{
    setObjectName(QStringLiteral("TOEV_RTar_Opcje"));
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    const auto &pola = EV_RTar_Opcje::Pola();

    auto *we4 = new QGroupBox(QStringLiteral("Wejście 4"), panel);
    auto *gw = new QVBoxLayout(we4);
    gw->setSpacing(3);
    gw->addWidget(dodajPrzelacznik(we4, pola, "cbWe4SluzbPryw"));
    auto *stan = new QHBoxLayout();
    stan->setContentsMargins(18, 0, 0, 0);
    lWe4 = new QLabel(QStringLiteral("Jazda służbowa gdy we4:"), we4);
    stan->addWidget(lWe4);
    // Makes the two input states exclude each other; the group does not own the buttons, which
    // belong to we4.
    auto *grupa = new QButtonGroup(this);
    for (auto [name, caption] :
         {std::pair{"rbWe4SluzbStan", "Aktywne"}, std::pair{"rbWe4SluzbStan2", "Nieaktywne"}}) {
        QRadioButton *r = dodajRadio(we4, QString::fromLatin1(name), QString::fromUtf8(caption));
        grupa->addButton(r);
        stan->addWidget(r);
    }
    stan->addStretch(1);
    gw->addLayout(stan);
    lay->addWidget(we4);

    // Sits in a grid of its own between the two groups.
    dodajPole(panel, velmo::fieldGrid(lay, 4), 0, pola, "eMinT");

    auto [limity, gl] = velmo::fieldGroup(lay, QStringLiteral("Limity: "), panel, 3, 4);
    gl->addWidget(new QLabel(QStringLiteral("Do pracy zaliczaj: "), limity), 0, 0, 1, 4);
    auto *praca = new QHBoxLayout();
    praca->setContentsMargins(18, 0, 0, 0);
    for (const char *n : {"cbPracaJazda", "cbPracaPraca", "cbPracaDostepnosc"})
        praca->addWidget(dodajPrzelacznik(limity, pola, n));
    praca->addStretch(1);
    gl->addLayout(praca, 1, 0, 1, 4);
    // Rows 0 and 1 span all four columns; row 2 holds this field, with the grey note beside it in
    // column 3.
    dodajPole(limity, gl, 2, pola, "eMinPrzerwa");
    auto *uwaga = new QLabel(QStringLiteral("(niezbędne do wyznaczania limitów)"), limity);
    uwaga->setEnabled(false);
    gl->addWidget(uwaga, 2, 3);

    auto *inne = new QGroupBox(QStringLiteral("Prezentacja"), panel);
    auto *gi = new QVBoxLayout(inne);
    gi->setSpacing(2);
    QCheckBox *aktywne = dodajPrzelacznik(inne, pola, "cbTylkoDniAktywne");
    aktywne->setToolTip(QStringLiteral("Pomija w podsumowaniu dni z brakiem ruchu"));
    gi->addWidget(aktywne);
    // The order of names here is the order on screen.
    for (const char *n :
         {"cbCzasGodz", "cbScalajPOdp", "cbOkres2Tyg", "cbNaliczanieMinutowe", "cbPrzerwaJakOdp"})
        gi->addWidget(dodajPrzelacznik(inne, pola, n));
    lay->addWidget(inne);
    lay->addStretch(1);

    dodajOKAnuluj(lay, panel);

    // Reacts to the user's clicks; setChecked does not emit this signal.
    connect(Przelaczniki.value(QStringLiteral("cbWe4SluzbPryw")), &QCheckBox::clicked, this,
            &TOEV_RTar_Opcje::odswiez);
    PokazOpcje();
}

// The two states matter only while cbWe4SluzbPryw is ticked, so they are greyed otherwise, keeping
// their selection. A name missing from either map would yield a null pointer here, so renaming a
// control means changing these keys too.
void TOEV_RTar_Opcje::odswiez()
{
    const bool on = Przelaczniki.value(QStringLiteral("cbWe4SluzbPryw"))->isChecked();
    lWe4->setEnabled(on);
    Radia.value(QStringLiteral("rbWe4SluzbStan"))->setEnabled(on);
    Radia.value(QStringLiteral("rbWe4SluzbStan2"))->setEnabled(on);
}
