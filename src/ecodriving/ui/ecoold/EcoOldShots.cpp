#include "ecodriving/ui/ecoold/EcoOldShots.h"

#include "ecodriving/ecoold/StyleJazdy.h"
#include "ecodriving/ui/ecoold/EV_EcoDriving_Opcje.h"
#include "ecodriving/ui/ecoold/StyleJazdyWyborPunktacji.h"
#include "platform/ui/Shots.h"

#include <QTemporaryDir>

namespace {

// A calculator as a user leaves it after a while: a few measures off, weights spread.
void ecoOldShotSettings(TStyleCalculator &c)
{
    const double weights[21] = {1.0, 1.0, 1.5, 1.2, 2.0, 0.8, 1.5, 1.5, 1.0, 0.5, 1.0,
                                0.7, 1.0, 1.0, 0.4, 0.4, 0.6, 0.6, 1.0, 1.0, 2.0};
    for (int i = 0; i < 21; ++i) {
        TScoreRecord m = c.GetScoreRecord(i);
        m.weight = weights[i];
        m.enabled = i != 11 && i != 13;
        c.SetScoreRecord(i, m);
    }
}

} // namespace

namespace velmo {

void registerEcoScoreOptionsShots()
{
    registerShot(QStringLiteral("TOEV_EcoDriving_Opcje"), [] {
        auto *dir = new QTemporaryDir;
        auto *calc = new TStyleCalculator;
        ecoOldShotSettings(*calc);
        auto *w = new TOEV_EcoDriving_Opcje;
        QObject::connect(w, &QObject::destroyed, [dir, calc] {
            delete calc;
            delete dir;
        });
        w->Folder = dir->path();
        w->FileName = QStringLiteral("opcje.ini");
        w->AttachCalculator(calc);
        w->show();
        return w;
    });
    registerShot(QStringLiteral("TOStyleJazdyWyborPunktacji"), [] {
        auto *w = new TOStyleJazdyWyborPunktacji;
        for (int i = 0; i < TStyleCalculator::ScoreCount(); ++i)
            w->AddItem(TStyleCalculator::DefaultScoreRecord(i).name, i != 11 && i != 13);
        w->show();
        return w;
    });
}

} // namespace velmo
