#include "app/Startup.h"
#include "app/VelmoApplication.h"
#include "core/Oglowny.h"
#include "core/Version.h"
#include "maps/ui/SilnikStron.h"

#include <QIcon>
#include <QStringList>

VELMO_OPCJE_ASAN_SILNIKA_STRON()

int main(int argc, char **argv)
{
    QStringList parameters;
    for (int i = 1; i < argc; ++i)
        parameters.append(QString::fromLocal8Bit(argv[i]));
    setStartParameters(parameters);

    // the web engine takes its switches and the program's URL scheme before the application
    velmo::web::PrzygotujSilnikStron();
    velmo::VelmoApplication app(argc, argv);
    Q_INIT_RESOURCE(velmo);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/velmo.svg")));
    QApplication::setApplicationName(QStringLiteral("velmo"));
    QApplication::setApplicationVersion(velmo::kWersja);
    QApplication::setOrganizationName(QStringLiteral("ZD"));
    // closing a window other than the main one never ends the program
    QApplication::setQuitOnLastWindowClosed(false);
    return velmo::runProgram();
}
