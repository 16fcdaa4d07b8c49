#include "tracking/ui/StanFlotyShots.h"

#include "platform/ui/Shots.h"
#include "tracking/ui/SledzenieTabela_Opcje.h"

#include <QComboBox>
#include <QRadioButton>

namespace velmo {

void registerFleetStateShots()
{
    registerShot(QStringLiteral("TOSledzenieTabela_Opcje"), [] {
        auto *w = new TOSledzenieTabela_Opcje();
        w->rb24h->setChecked(true);
        w->eKatPodzialu->setCurrentIndex(1);
        return w;
    });
}

} // namespace velmo
