/*
 * Builds the options dialog of the statistics report and moves values between its four controls
 * and the Opcje instance. Loading and saving both end by filling the controls from
 * Opcje.PokazOpcje(), so the user sees what the instance holds. A template goes between the form
 * and the template store without touching the instance, which takes such values at the next
 * Zapisz. Zaakceptowano is cleared at each showing and set by OK, so it tells how the last showing
 * ended.
 */
#include "reporting/ui/EV_RStat_Opcje.h"

#include "core/RoboczeKomunikaty.h"
#include "shell/SzablonyOpcji.h"
#include "shell/ui/DialogLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

TOEV_RStat_Opcje::TOEV_RStat_Opcje(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOEV_RStat_Opcje"));
    setWindowTitle(QStringLiteral("Opcje"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    const auto &pola = EV_RStat_Opcje::Pola();
    auto *grid = new QGridLayout();
    grid->setVerticalSpacing(6);
    dodajPole(panel, grid, 0, pola, "ePRC");
    grid->addWidget(dodajPrzelacznik(panel, pola, "cbSumyKier"), 1, 0, 1, 4);
    grid->addWidget(dodajPrzelacznik(panel, pola, "cbWyswPodsOkr"), 2, 0, 1, 4);
    dodajPole(panel, grid, 3, pola, "ePrcErrorSpal");
    grid->setColumnStretch(3, 1);
    lay->addLayout(grid);
    lay->addStretch(1);
    bOK = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));

    connect(bOK, &QPushButton::clicked, this, [this] {
        // A failed save is reported but does not keep the dialog open: the acceptance is recorded
        // and the dialog closes either way.
        if (!Zapisz())
            Robocze::Komunikat(
                    QStringLiteral(
                            "Nie udało się zapisać opcji raportu statystycznego (evrstat.bic)."),
                    QStringLiteral("Błąd"));
        Opcje.Zaakceptowano = 1;
        accept();
    });
    connect(bAnuluj, &QPushButton::clicked, this, [this] {
        Wczytaj();
        reject();
    });
    UstawFormularz(Opcje.PokazOpcje());
}

void TOEV_RStat_Opcje::Wczytaj()
{
    Opcje.Wczytaj();
    UstawFormularz(Opcje.PokazOpcje());
}

bool TOEV_RStat_Opcje::Zapisz()
{
    const bool ok = Opcje.Zapisz(Formularz());
    UstawFormularz(Opcje.PokazOpcje()); // the clamped and fallen-back values shown
    return ok;
}

void TOEV_RStat_Opcje::ZapiszDoSzablonu(velmo::OptionTemplates &szablony) const
{
    Opcje.ZapiszDoSzablonu(Formularz(), szablony);
}

void TOEV_RStat_Opcje::WczytajZSzablonu(velmo::OptionTemplates &szablony)
{
    // The form is filled in a local copy and put back into the controls; the call is static, so
    // Opcje and its file stay as they are.
    velmo::OptionForm f = Formularz();
    velmo::StatisticsReportOptions::WczytajZSzablonu(f, szablony);
    UstawFormularz(f);
}

void TOEV_RStat_Opcje::showEvent(QShowEvent *event)
{
    Opcje.Zaakceptowano = 0;
    QDialog::showEvent(event);
    bOK->setFocus(Qt::OtherFocusReason);
}
