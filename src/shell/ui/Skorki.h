#pragma once

#include <QString>

// The skin controller: one look for every window of the program. A skin is a Qt style with a
// palette of its own; "no skin" is the platform's native style and palette.
namespace velmo::skorki {

// Applies the settings: with skins on the named skin (an unknown name keeps the default colours
// of the skinned style), with skins off the native look.
void ustaw(bool skinsOn, const QString &name);
bool wlaczone();
QString nazwa(); // the current skin name ("Caramel" at the start)
// True when the name is one the controller knows.
bool znana(const QString &name);

} // namespace velmo::skorki
