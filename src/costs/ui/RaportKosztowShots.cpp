// The cost report's options as a fleet office would keep them: weekends highlighted in its own
// colour, a tighter pairing window for the fuel cards of its stations.
#include "costs/ui/RaportKosztowShots.h"

#include "core/TColor.h"
#include "costs/ui/RpPal_Opcje.h"
#include "platform/ui/Shots.h"

#include <QCheckBox>
#include <QLineEdit>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace raport_kosztow_shots {

QWidget *opcje()
{
    auto *d = new TORpPal_Opcje;
    d->FormShow();
    d->cbWyrDni[5]->setChecked(true);
    d->cbWyrDni[6]->setChecked(true);
    d->eMinCzasPowTank->setText(QStringLiteral("120"));
    d->cbPodsAllKosztUsl->setChecked(false);
    return d;
}

} // namespace raport_kosztow_shots

void registerCostReportShots()
{
    registerShot(QStringLiteral("TORpPal_Opcje"), [] { return raport_kosztow_shots::opcje(); });
}

} // namespace velmo
