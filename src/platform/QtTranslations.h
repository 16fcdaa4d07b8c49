#pragma once

class QCoreApplication;

namespace velmo {

// Installs Qt's own Polish translations (the standard file, print and message dialogs, context
// menus) into the application from Qt's translations folder. False, and nothing installed, when
// the files are not there; the program then shows Qt's English texts.
bool zainstalujPolskieTlumaczeniaQt(QCoreApplication &app);

} // namespace velmo
