#pragma once

// The shots of the stay-zone windows: the synchronisation list with every state and the
// check-list chooser.
void registerStayZoneShots();
