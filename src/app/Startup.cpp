#include "app/Startup.h"

#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/Robocze.h"
#include "core/StartupSequence.h"
#include "core/ui/OglownyShell.h"
#include "platform/Exceptions.h"
#include "platform/UiServices.h"
#include "platform/ui/QtUiServices.h"
#include "shell/ui/OGlowneVL.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace velmo {

void registerStartupObjects(StartupSequence &sequence)
{
    sequence.setFactory("TOObslXML", [] { return std::make_unique<TOObslXML>(); });
    sequence.setFactory("TOOGlowneVL", [] { return std::make_unique<TOOGlowneVL>(); });
    sequence.setFactory("TORobocze", [] { return std::make_unique<TORobocze>(); });
    sequence.setFactory("Toglowny", [] { return std::make_unique<Toglowny>(); });
}

int runProgram()
{
    // Tests and scripted runs (VELMO_NONINTERACTIVE=1) get messages on stderr instead of modal
    // boxes that nobody would close.
    const bool interactive = qEnvironmentVariableIntValue("VELMO_NONINTERACTIVE") == 0;
    std::unique_ptr<QtUiServices> qtUi;
    if (interactive) {
        qtUi = std::make_unique<QtUiServices>();
        setUi(qtUi.get());
    }
    QtGlobalStateShell shell;
    setGlobalStateShell(&shell);

    int code = 0;
    {
        StartupSequence sequence;
        registerStartupObjects(sequence);
        sequence.setCreationErrorHandler([](int position, const char *className, std::exception_ptr e) {
            const QString where = QStringLiteral("creation of %1 (%2)")
                                      .arg(QString::fromLatin1(className))
                                      .arg(position);
            if (position < StartupSequence::kGlobalState) {
                // the platform's plain report: nothing of the program's own handling exists yet
                uiDirect().showMessage(where + QStringLiteral(": ") + describeException(e),
                                       QStringLiteral("Błąd"), MessageKind::Error);
            } else {
                reportUnhandledException(where, e);
            }
        });
        sequence.createAll();
        if (sequence.terminateRequested()) {
            code = sequence.exitCode();
        } else {
            // the application shows its main form when the loop starts; the "DDD" mode keeps it
            // hidden and lives in the notification area
            if (OOGlowneVL && !(oglowny && oglowny->TrybDDD))
                OOGlowneVL->show();
            code = QApplication::exec();
            if (sequence.terminateRequested())
                code = sequence.exitCode();
        }
        sequence.destroyAll();
    }
    setGlobalStateShell(nullptr);
    setUi(nullptr);
    return code;
}

} // namespace velmo
