#pragma once

#include <QString>

namespace velmo {

// The program version: it travels in the login request and stands in captions and the tray tip.
inline const QString kWersja = QStringLiteral("v2.44");
// The name of the program in captions.
inline const QString kNazwaProgramu = QStringLiteral("VELMO");

} // namespace velmo
