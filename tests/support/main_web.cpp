#include "app/Startup.h"
#include "maps/ui/SilnikStron.h"

#include <QApplication>

#include <gtest/gtest.h>

VELMO_OPCJE_ASAN_SILNIKA_STRON()

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // the engine's switches and the program's scheme go in before the application, as in main
    velmo::web::PrzygotujSilnikStron();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // the program's own wiring between its areas, as in the widget and end-to-end tests
    velmo::installServices();
    return RUN_ALL_TESTS();
}
