/*
 * Registers a picture of the order repetition dialog set to every 2 weeks, with pending events
 * processed before the window is handed over.
 */
#include "planning/ui/Zlec24_DefCyklShots.h"

#include "planning/ui/Zlec24_DefCykl.h"
#include "platform/ui/Shots.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

namespace velmo {

void registerDailyOrderCycleShots()
{
    registerShot(QStringLiteral("TOZlec24_DefCykl"), [] {
        auto *d = new TOZlec24_DefCykl();
        d->Edit1->setText(QStringLiteral("2"));
        d->RadioButton2->setChecked(true);
        d->show();
        QApplication::processEvents();
        return static_cast<QWidget *>(d);
    });
}

} // namespace velmo
