/*
 * Registers a builder that returns a trace window with sample lines in memos 1, 2 and 4. The lines
 * are appended to the memos directly instead of through Kanal, so the channel switches have no
 * effect on them and no trace file is written.
 */
#include "core/ui/Trace.h"

#include "platform/ui/Shots.h"

#include <QPlainTextEdit>

namespace velmo {

void registerTraceShots()
{
    // the window as support staff would see it with three channels switched on
    registerShot(QStringLiteral("TOTrace"), [] {
        auto *w = new TOTrace();
        const QStringList lines1{QStringLiteral("2026-03-10 08:14:02Logowanie: wysłano rozkaz"),
                                 QStringLiteral("2026-03-10 08:14:03Logowanie: status 200"),
                                 QStringLiteral("2026-03-10 08:14:05Lista pojazdów: 42 pozycje")};
        for (const QString &l : lines1)
            w->Memo(1)->appendPlainText(l);
        w->Memo(2)->appendPlainText(QStringLiteral("2026-03-10 08:15:11Zdarzenia bieżące: 7"));
        w->Memo(4)->appendPlainText(QStringLiteral("2026-03-10 08:15:40Przekaźnik SMS: kolejka 0"));
        return w;
    });
}

} // namespace velmo
