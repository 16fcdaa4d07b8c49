#pragma once
// Tachograph files of every kind the writer makes, into a folder: the seeds of the client
// reader's fuzz run and files to open by hand. Made from the demo fleet's first trucks, so the
// same build writes the same files.
#include <string>

namespace fleetsim {

// Writes the files (named by their kind, ".ddd"); false with a reason when the folder cannot be
// made or a file cannot be written.
bool writeTachoSamples(const std::string &folder, std::string *error);

} // namespace fleetsim
