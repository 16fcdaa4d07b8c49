#pragma once
// What the tests against the smart-card rig share: whether the rig can run here, and the virtual
// company card put into the first reader until the service reports it there.
#include "pcsc/PcscRigPaths.h"
#include "platform/PcscCardReader.h"
#include "support/TestSupport.h"
#include "support/VirtualCompanyCard.h"

#include <QFileInfo>
#include <QString>

namespace velmo::pcscrig {

// Why the rig cannot run here, or nothing.
inline QString whyNoRig()
{
    if (!QFileInfo::exists(QString::fromLatin1(kPcscd)))
        return QStringLiteral("pcscd is not installed (%1)").arg(kPcscd);
    if (!QFileInfo::exists(QString::fromLatin1(kVpcdDriver)))
        return QStringLiteral("the vpcd driver is not installed (%1)").arg(kVpcdDriver);
    velmo::PcscCardReader probe;
    if (probe.start({}, {}) != velmo::cardError::Ok)
        return QStringLiteral(
                "pcscd does not answer (the rig's fixture starts it when run as root)");
    if (!probe.readers().contains(QString::fromLatin1(kReader)))
        return QStringLiteral("pcscd does not list \"%1\"").arg(kReader);
    return {};
}

// Waits until the service reports the first reader in the state; false after `ms`.
inline bool waitForCardState(velmo::CardState wanted, int ms = 10000)
{
    velmo::PcscCardReader watch;
    velmo::CardState state = velmo::CardState::Unknown;
    const QString reader = QString::fromLatin1(kReader);
    if (watch.start({},
                    [&](const QString &r, velmo::CardState s) {
                        if (r == reader)
                            state = s;
                    })
        != velmo::cardError::Ok)
        return false;
    const bool ok = velmo::test::waitPumping([&] { return state == wanted; }, ms);
    watch.stop();
    return ok;
}

} // namespace velmo::pcscrig
