#pragma once

namespace velmo {

class StartupSequence;

// Fills the start-up list with the objects that exist; the other slots keep their placeholders.
void registerStartupObjects(StartupSequence &sequence);

// The program after the application object exists: the start-up list, the message loop, the
// reverse destruction. Returns the process exit code (0 for an orderly ending, 1 for a failure).
int runProgram();

} // namespace velmo
