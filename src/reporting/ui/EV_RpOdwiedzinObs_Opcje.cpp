/*
 * Shows a modal form for the report's options and moves their values between the controls and the
 * option record. The constructor builds the controls from the Pola() table and fills them from the
 * record. Showing the dialog clears the accepted flag and OK sets it, so a caller can read it
 * after the dialog has closed. OK and cancel both end in done(), which closes the dialog and then
 * reloads the record and the form.
 */
#include "reporting/ui/EV_RpOdwiedzinObs_Opcje.h"

#include "core/RoboczeKomunikaty.h"
#include "shell/ui/DialogLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOEV_RpOdwiedzinObs_Opcje::TOEV_RpOdwiedzinObs_Opcje(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOEV_RpOdwiedzinObs_Opcje"));
    setWindowTitle(QStringLiteral("Opcje"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    const auto &pola = EV_RpOdwiedzinObs_Opcje::Pola();
    auto *grid = new QGridLayout();
    grid->setVerticalSpacing(6);
    dodajPole(panel, grid, 0, pola, "eMinObsT");
    grid->addWidget(dodajPrzelacznik(panel, pola, "cbPominObsZACC"), 1, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    lay->addLayout(grid);
    lay->addStretch(1);
    bOK = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));

    connect(bOK, &QPushButton::clicked, this, [this] {
        Opcje.Zaakceptowano = 1;
        // A failed save only brings up the message; the dialog still closes as accepted.
        if (!Zapisz())
            Robocze::Komunikat(QStringLiteral("Nie udało się zapisać opcji raportu odwiedzin "
                                              "obszarów (evrpodwobs.bic)."),
                               QStringLiteral("Błąd"));
        accept();
    });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    UstawFormularz(Opcje.PokazOpcje());
}

void TOEV_RpOdwiedzinObs_Opcje::Wczytaj()
{
    Opcje.Wczytaj();
    UstawFormularz(Opcje.PokazOpcje());
}

bool TOEV_RpOdwiedzinObs_Opcje::Zapisz()
{
    return Opcje.Zapisz(Formularz());
}

void TOEV_RpOdwiedzinObs_Opcje::showEvent(QShowEvent *event)
{
    Opcje.Zaakceptowano = 0;
    QDialog::showEvent(event);
    Pola.value(QStringLiteral("eMinObsT"))->setFocus(Qt::OtherFocusReason);
}

void TOEV_RpOdwiedzinObs_Opcje::done(int result)
{
    QDialog::done(result);
    // Comes after the base call, so the dialog is already hidden when the controls are refilled.
    Wczytaj();
}
