#pragma once

#include <QByteArray>

namespace velmo {

// The installation id the login sends (in place of the system drive's volume serial number): a
// hash of the machine id folded to a signed 32-bit number, as decimal text of at most 16
// characters. The same between runs on one machine; the machine id itself never leaves it.
QByteArray installationId();

} // namespace velmo
