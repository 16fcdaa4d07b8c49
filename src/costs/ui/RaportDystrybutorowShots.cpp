#include "costs/ui/RaportDystrybutorowShots.h"

#include "costs/ui/RaportDystrybutorowOpcje.h"
#include "platform/ui/Shots.h"

#include <QCheckBox>
#include <QLineEdit>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace raport_dystrybutorow_shots {

QWidget *opcje()
{
    auto *d = new TOEVRaportDystrybutorow_Opcje;
    d->eKosztPal->setText(QStringLiteral("6.15"));
    d->cb[5]->setChecked(true);
    d->cb[6]->setChecked(true);
    return d;
}

} // namespace raport_dystrybutorow_shots

void registerDispenserReportShots()
{
    registerShot(QStringLiteral("TOEVRaportDystrybutorow_Opcje"),
                 [] { return raport_dystrybutorow_shots::opcje(); });
}

} // namespace velmo
