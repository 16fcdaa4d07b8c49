#pragma once

namespace velmo {
// Registers the shared controls and dialogs of the main window's subsystem for `./x shots`: the
// date and time controls with the calendar, the pickers, the text entry, the feature switches and
// the icons.
void registerShellDialogShots();
} // namespace velmo
