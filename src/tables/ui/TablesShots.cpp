#include "tables/ui/TablesShots.h"

#include "platform/ui/Shots.h"
#include "tables/ui/ExpImpXML_Opcje.h"

namespace velmo {

void registerTablesShots()
{
    registerShot(QStringLiteral("TOExpImpXML_Opcje"), [] { return new TOExpImpXML_Opcje(); });
}

} // namespace velmo
