#include "messaging/ui/MessagingShots.h"

#include "messaging/ui/KomSMSPanel_Opcje.h"
#include "platform/ui/Shots.h"

#include <QCheckBox>

namespace velmo {

void registerMessagingShots()
{
    registerShot(QStringLiteral("TOKomSMSPanel_Opcje"), [] {
        auto *w = new TOKomSMSPanel_Opcje();
        // a dispatcher's usual choice beside the defaults
        w->cbEnterWysyla->setChecked(true);
        return w;
    });
}

} // namespace velmo
