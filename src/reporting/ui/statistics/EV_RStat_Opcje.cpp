/*
 * Lays out the four settings of the statistics report and passes them between the controls, the
 * options record Opcje and templates. Saving goes through Opcje and shows its values again,
 * whereas a template is read into the controls alone.
 */
#include "reporting/ui/statistics/EV_RStat_Opcje.h"

#include "core/ui/DialogLayout.h"
#include "shell/SzablonyOpcji.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

TOEV_RStat_Opcje::TOEV_RStat_Opcje(QWidget *parent)
    : ReportOptionsDialog(
            parent,
            QStringLiteral("Nie udało się zapisać opcji raportu statystycznego (evrstat.bic)."))
{
    setObjectName(QStringLiteral("TOEV_RStat_Opcje"));
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    const auto &pola = EV_RStat_Opcje::Pola();
    QGridLayout *grid = velmo::fieldGrid(lay, 6);
    // The names refer to entries of Pola(), so a renamed entry has to be changed here too.
    dodajPole(panel, grid, 0, pola, "ePRC");
    grid->addWidget(dodajPrzelacznik(panel, pola, "cbSumyKier"), 1, 0, 1, 4);
    grid->addWidget(dodajPrzelacznik(panel, pola, "cbWyswPodsOkr"), 2, 0, 1, 4);
    dodajPole(panel, grid, 3, pola, "ePrcErrorSpal");
    lay->addStretch(1);
    dodajOKAnuluj(lay, panel);
    PokazOpcje();
}

void TOEV_RStat_Opcje::anuluj()
{
    // Loading comes before reject(), so the report finds the stored values in the boxes.
    Wczytaj();
    reject();
}

void TOEV_RStat_Opcje::done(int result)
{
    // only "Anuluj" takes the stored values again: the report reads the boxes as they were left
    QDialog::done(result);
}

bool TOEV_RStat_Opcje::Zapisz()
{
    // The result is kept first, as the form is refilled whether or not the write succeeded.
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
    // Starts from the current controls and changes a copy; neither Opcje nor the file is written
    // here.
    velmo::OptionForm f = Formularz();
    velmo::StatisticsReportOptions::WczytajZSzablonu(f, szablony);
    UstawFormularz(f);
}
