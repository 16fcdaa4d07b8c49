#pragma once

#include <QString>

namespace velmo {

// The folder that holds everything the program keeps, with a trailing '/': the folder named by the
// environment variable VELMO_DIR when it is set and not empty (tests always set it), otherwise the
// folder of the executable. It is never taken from the command line: any parameter that merely
// contains "DDD" or "AutoRaporty" selects a start mode.
QString programFolder();

// A path inside the program folder. Backslashes of names written the Windows way ("CacheE\",
// "lang\glowne.txt") become '/'.
QString programPath(const QString &relative);

// The folder of the running executable, with a trailing '/'.
QString executableFolder();

} // namespace velmo
