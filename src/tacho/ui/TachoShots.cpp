/*
 * Registers the tachograph windows' shots in one call: it builds the download options shot itself,
 * over a scripted card reader, and leaves the rest to the other register functions.
 */
#include "tacho/ui/TachoShots.h"

#include "platform/ScriptedCardReader.h"
#include "platform/ui/Shots.h"
#include "tacho/DDD_SMC.h"
#include "tacho/ui/DDDPlikiShots.h"
#include "tacho/ui/PobieranieDDDOpcje.h"
#include "tacho/ui/PobieranieDDDShots.h"
#include "tacho/ui/RaportCzasuPracy_dddShots.h"
#include "tacho/ui/WykresyCzP_DDDShots.h"

#include <QComboBox>

namespace velmo {

void registerTachoShots()
{
    registerDDDFilesShots();
    registerShot(QStringLiteral("TOPobieranieDDDOpcje"), [] {
        // two readers of a dispatcher's desk, the company card in the first, checked
        auto reader = std::make_unique<ScriptedCardReader>();
        const QStringList readers
                = {QStringLiteral("Virtual PCD 00 00"), QStringLiteral("Virtual PCD 00 01")};
        reader->setReaders(readers);
        ScriptedCardReader::Card card;
        card.t0 = true;
        card.t1 = true;
        reader->insertCard(readers[0], card);
        // The readers and the card are set before this line because the move gives the reader
        // away. Making the window the parent of smc then has it deleted together with the window.
        auto *smc = new TODDD_SMC(std::move(reader));
        auto *w = new TOPobieranieDDDOpcje(smc);
        smc->setParent(w);
        w->cbCzytnik->setCurrentIndex(0);
        w->bSprawdzClick();
        return w;
    });
    registerPobieranieDDDShots();
    registerWykresyCzPDDDShots();
    registerWorkingTimeReportShots();
}

} // namespace velmo
