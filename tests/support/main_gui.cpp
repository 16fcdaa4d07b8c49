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
    // the web engine's switches and the program's scheme before the application, as in main: a
    // window test may open a window with a web page, as the program does for an account that
    // allows the newer windows
    velmo::web::PrzygotujSilnikStron();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // the widget and end-to-end tests run with the program's own wiring between its areas
    velmo::installServices();
    return RUN_ALL_TESTS();
}
