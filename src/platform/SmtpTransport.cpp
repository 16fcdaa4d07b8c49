#include "platform/SmtpTransport.h"

namespace velmo {

QString SmtpTransport::send(const SmtpSendRequest &)
{
    return QStringLiteral("SMTP: not available yet");
}

SmtpTimeouts SmtpTransport::timeouts()
{
    return {};
}

void SmtpTransport::setTimeoutsForTests(const SmtpTimeouts &) {}

void SmtpTransport::setExtraTrustedCaFileForTests(const QString &) {}

void SmtpTransport::resetForTests() {}

} // namespace velmo
