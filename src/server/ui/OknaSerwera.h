#pragma once

class TOAdresySerwerow;
class TODostepXML;

namespace velmo {

// Installs the windows of the server access: the template chooser and the dialog "Adresy
// serwerów" for the template handling, the trying-port window for the login with rotation.
void installServerWindows(TOAdresySerwerow &adresy);
void installServerWindows(TODostepXML &dostep);

} // namespace velmo
