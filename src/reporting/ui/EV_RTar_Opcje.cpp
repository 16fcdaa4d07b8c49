/*
 * Builds the options dialog of the working-time reports and keeps its controls in step with the
 * Opcje instance. OK saves the form; then done, through which OK, Anuluj and the close box all
 * pass, reads the files back into the instance and the controls. The box cbWe4SluzbPryw governs
 * whether the two radio buttons under it can be used, and that state is worked out again at each
 * showing and each click.
 */
#include "reporting/ui/EV_RTar_Opcje.h"

#include "core/RoboczeKomunikaty.h"
#include "shell/ui/DialogLayout.h"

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
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOEV_RTar_Opcje"));
    setWindowTitle(QStringLiteral("Opcje"));
    setModal(true);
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
    // A button group is exclusive by default, so checking one of the two states unchecks the
    // other.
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

    auto *jazdy = new QGridLayout();
    jazdy->setVerticalSpacing(4);
    dodajPole(panel, jazdy, 0, pola, "eMinT");
    jazdy->setColumnStretch(3, 1);
    lay->addLayout(jazdy);

    auto *limity = new QGroupBox(QStringLiteral("Limity: "), panel);
    auto *gl = new QGridLayout(limity);
    gl->setVerticalSpacing(3);
    gl->addWidget(new QLabel(QStringLiteral("Do pracy zaliczaj: "), limity), 0, 0, 1, 4);
    auto *praca = new QHBoxLayout();
    praca->setContentsMargins(18, 0, 0, 0);
    for (const char *n : {"cbPracaJazda", "cbPracaPraca", "cbPracaDostepnosc"})
        praca->addWidget(dodajPrzelacznik(limity, pola, n));
    praca->addStretch(1);
    gl->addLayout(praca, 1, 0, 1, 4);
    dodajPole(limity, gl, 2, pola, "eMinPrzerwa");
    auto *uwaga = new QLabel(QStringLiteral("(niezbędne do wyznaczania limitów)"), limity);
    uwaga->setEnabled(false);
    gl->addWidget(uwaga, 2, 3);
    // The note sits in column 3 of the eMinPrzerwa row, so the spare width goes to column 4 here
    // and the note stays next to its field.
    gl->setColumnStretch(4, 1);
    lay->addWidget(limity);

    auto *inne = new QGroupBox(QStringLiteral("Prezentacja"), panel);
    auto *gi = new QVBoxLayout(inne);
    gi->setSpacing(2);
    QCheckBox *aktywne = dodajPrzelacznik(inne, pola, "cbTylkoDniAktywne");
    aktywne->setToolTip(QStringLiteral("Pomija w podsumowaniu dni z brakiem ruchu"));
    gi->addWidget(aktywne);
    for (const char *n :
         {"cbCzasGodz", "cbScalajPOdp", "cbOkres2Tyg", "cbNaliczanieMinutowe", "cbPrzerwaJakOdp"})
        gi->addWidget(dodajPrzelacznik(inne, pola, n));
    lay->addWidget(inne);
    lay->addStretch(1);

    bOK = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));

    // The clicked signal comes from a click and not from setChecked, so after UstawFormularz it is
    // showEvent that brings the enabled state up to date.
    connect(Przelaczniki.value(QStringLiteral("cbWe4SluzbPryw")), &QCheckBox::clicked, this,
            &TOEV_RTar_Opcje::odswiezWe4);
    connect(bOK, &QPushButton::clicked, this, [this] {
        Opcje.Zaakceptowano = 1;
        if (!Zapisz())
            Robocze::Komunikat(QStringLiteral("Nie udało się zapisać opcji raportu czasu pracy "
                                              "(evrtar.bic, evrtar_pojmtd.bic)."),
                               QStringLiteral("Błąd"));
        accept();
    });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    UstawFormularz(Opcje.PokazOpcje());
}

void TOEV_RTar_Opcje::odswiezWe4()
{
    const bool on = Przelaczniki.value(QStringLiteral("cbWe4SluzbPryw"))->isChecked();
    lWe4->setEnabled(on);
    Radia.value(QStringLiteral("rbWe4SluzbStan"))->setEnabled(on);
    Radia.value(QStringLiteral("rbWe4SluzbStan2"))->setEnabled(on);
}

void TOEV_RTar_Opcje::Wczytaj()
{
    Opcje.Wczytaj();
    UstawFormularz(Opcje.PokazOpcje());
}

bool TOEV_RTar_Opcje::Zapisz()
{
    return Opcje.Zapisz(Formularz());
}

void TOEV_RTar_Opcje::showEvent(QShowEvent *event)
{
    // Clears the acceptance of the previous showing, so that a close without OK reads as 0.
    Opcje.Zaakceptowano = 0;
    odswiezWe4();
    QDialog::showEvent(event);
    bOK->setFocus(Qt::OtherFocusReason);
}

void TOEV_RTar_Opcje::done(int result)
{
    // QDialog::done hides the dialog, sets the result and emits finished before the files are
    // read. Slots on that signal therefore still find the user's entries in the controls; code
    // that runs after done finds the values loaded from the files.
    QDialog::done(result);
    Wczytaj();
}
