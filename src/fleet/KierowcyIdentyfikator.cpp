/*
 * Decodes an iButton code, converts a ten-character card number on Enter and decides when a typed
 * digit clears the field; it keeps no state, so the caller tracks whether a digit is the first.
 */
#include "fleet/KierowcyIdentyfikator.h"

#include "core/RoboczeUrzadzenia.h"

namespace KierowcyIdentyfikator {

std::optional<std::uint16_t> DekodujKodPastylki(const QString &kod)
{
    const QString k = kod.trimmed();
    if (k.isEmpty() || k.size() > 12)
        return std::nullopt;
    for (QChar c : k)
        if (!((c >= u'0' && c <= u'9') || (c.toUpper() >= u'A' && c.toUpper() <= u'F')))
            return std::nullopt;
    const QString hex = k.rightJustified(12, u'0');
    // Counted from 1 with b[1] the leftmost pair: "1A2B" becomes "000000001A2B", so b[5] is 0x1A,
    // b[6] is 0x2B and they enter the CRC first.
    std::uint16_t b[7] = {};
    for (int i = 0; i < 6; ++i)
        b[i + 1] = std::uint16_t(hex.mid(i * 2, 2).toUInt(nullptr, 16));
    // the three words b6b5, b4b3, b2b1, each from its bit 0 up
    std::uint16_t crc = 0;
    Robocze::CRC16Krok(std::uint8_t(b[6]), std::uint8_t(b[5]), crc);
    Robocze::CRC16Krok(std::uint8_t(b[4]), std::uint8_t(b[3]), crc);
    Robocze::CRC16Krok(std::uint8_t(b[2]), std::uint8_t(b[1]), crc);
    return crc;
}

std::optional<QString> TekstPoEnter(const QString &tekst)
{
    if (tekst.size() != 10)
        return std::nullopt;
    return QString::number(Robocze::NumerKartyNaId(tekst.toLatin1(), 3));
}

bool CyfraCzysciPole(const QString &tekst, bool pierwszaCyfra, bool klawiaturaNumeryczna)
{
    if (klawiaturaNumeryczna)
        return false;
    return tekst.size() > 9 || pierwszaCyfra;
}

} // namespace KierowcyIdentyfikator
