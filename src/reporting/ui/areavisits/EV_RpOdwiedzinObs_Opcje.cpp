/*
 * Builds the options window of the area-visit report from one shared table of fields. The
 * constructor takes two of them by name, the minimum stay and a check box, and fills them at the
 * end.
 */
#include "reporting/ui/areavisits/EV_RpOdwiedzinObs_Opcje.h"

#include "core/ui/DialogLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOEV_RpOdwiedzinObs_Opcje::TOEV_RpOdwiedzinObs_Opcje(QWidget *parent)
    : ReportOptionsDialog(parent, QStringLiteral("Nie udało się zapisać opcji raportu odwiedzin "
                                                 "obszarów (evrpodwobs.bic)."))
{
    setObjectName(QStringLiteral("TOEV_RpOdwiedzinObs_Opcje"));
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    const auto &pola = EV_RpOdwiedzinObs_Opcje::Pola();
    QGridLayout *grid = velmo::fieldGrid(lay, 6);
    dodajPole(panel, grid, 0, pola, "eMinObsT");
    grid->addWidget(dodajPrzelacznik(panel, pola, "cbPominObsZACC"), 1, 0, 1, 4);
    lay->addStretch(1);
    dodajOKAnuluj(lay, panel);
    // Comes last, once both controls have been made.
    PokazOpcje();
}

QWidget *TOEV_RpOdwiedzinObs_Opcje::pierwszyFokus() const
{
    // A name missing from Pola yields a null pointer here.
    return Pola.value(QStringLiteral("eMinObsT"));
}
