#include "platform/CardReader.h"

namespace velmo {

QString cardErrorText(std::uint32_t code)
{
    const char *what = nullptr;
    switch (code) {
    case cardError::Ok:
        what = "success";
        break;
    case cardError::InvalidParameter:
        what = "invalid parameter";
        break;
    case cardError::InsufficientBuffer:
        what = "answer too long";
        break;
    case cardError::NoSmartcard:
        what = "no card";
        break;
    case cardError::ProtoMismatch:
        what = "protocol mismatch";
        break;
    case cardError::NotReady:
        what = "reader not ready";
        break;
    case cardError::NoService:
        what = "service not available";
        break;
    case cardError::NoReadersAvailable:
        what = "no readers";
        break;
    case cardError::RemovedCard:
        what = "card removed";
        break;
    default:
        break;
    }
    const QString hex = QStringLiteral("0x%1")
                                .arg(code, 8, 16, QLatin1Char('0'))
                                .toUpper()
                                .replace(QStringLiteral("0X"), QStringLiteral("0x"));
    return what ? hex + QStringLiteral(" (") + QLatin1String(what) + QLatin1Char(')') : hex;
}

} // namespace velmo
