#pragma once

namespace velmo {

class StartupSequence;

// Installs what the lower areas call of the higher ones: the global state's creation steps that
// touch the server templates, the icon lists and the shared tables; the event cache's deletion
// of stale days for the login; the server's table exchange and tachograph-card drivers for the
// tables; the gauges' vehicle descriptors. The program calls it before its start-up list; tests
// that run the program's wiring call it too.
void installServices();

// Fills the start-up list with the objects that exist; the other slots keep their placeholders.
void registerStartupObjects(StartupSequence &sequence);

// The program after the application object exists: the start-up list, the message loop, the
// reverse destruction. Returns the process exit code (0 for an orderly ending, 1 for a failure).
int runProgram();

} // namespace velmo
