#pragma once

namespace velmo {
// The terminal document manager, the corridor check dialog and the attachments dialog for
// `./x shots`.
void registerKomRQ1Shots();
} // namespace velmo
