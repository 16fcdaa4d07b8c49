/*
 * Turns iButton codes and card numbers into 16-bit driver identifiers, packs identifiers into
 * command payloads and checks contact with a vehicle. For an identifier field, Wejscie arms the
 * first-digit rule that OproznijPrzedCyfra uses up, and Enter converts a complete card number. The
 * payload functions all go through Rozkaz, which fixes the byte order in one place.
 */
#include "fleet/IdentyfikatoryKierowcow.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/CacheDanychB.h"
#include "server/StanyPojazdow.h"
#include "server/TransmisjaDev.h"

namespace IdentyfikatoryKierowcow {

namespace {

int ikCyfraHex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

std::optional<std::uint16_t> IdZKoduPastylki(QStringView kod)
{
    if (kod.size() > 12)
        return std::nullopt;
    const QString pelny = QString(12 - kod.size(), QLatin1Char('0')) + kod;
    std::uint8_t b[6] = {};
    for (int i = 0; i < 6; ++i) {
        const int hi = ikCyfraHex(pelny.at(i * 2)), lo = ikCyfraHex(pelny.at(i * 2 + 1));
        if (hi < 0 || lo < 0)
            return std::nullopt;
        b[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    std::uint16_t crc = 0;
    // The words go in from the end of the code, last byte first: "1A2B" is padded to
    // "000000001A2B", so this first step gets 0x2B and 0x1A. Another order gives another
    // identifier.
    Robocze::CRC16Krok(b[5], b[4], crc);
    Robocze::CRC16Krok(b[3], b[2], crc);
    Robocze::CRC16Krok(b[1], b[0], crc);
    return crc;
}

std::uint16_t IdZNumeruKarty(QStringView numer, int liczbaBajtow)
{
    return Robocze::NumerKartyNaId(numer.toLatin1(), liczbaBajtow);
}

bool TRegulyPolaIdentyfikatora::OproznijPrzedCyfra(int dlugoscTekstu, bool klawiaturaNumeryczna)
{
    if (klawiaturaNumeryczna)
        return false;
    // Only a main-row digit uses the flag up. After focus, keypad 5 leaves it set and a following
    // main-row 7 still empties the field.
    const bool pierwsza = m_pierwszaCyfra;
    m_pierwszaCyfra = false;
    return pierwsza || dlugoscTekstu > 9;
}

std::optional<std::uint16_t> TRegulyPolaIdentyfikatora::Enter(QStringView tekst, int liczbaBajtow)
{
    if (tekst.size() != kDlugoscNumeruKarty)
        return std::nullopt;
    return IdZNumeruKarty(tekst, liczbaBajtow);
}

QByteArray Rozkaz(std::uint8_t kod, std::span<const std::uint16_t> identyfikatory)
{
    QByteArray b;
    b.reserve(1 + 2 * static_cast<qsizetype>(identyfikatory.size()));
    b.append(static_cast<char>(kod));
    for (const std::uint16_t id : identyfikatory) {
        b.append(static_cast<char>(id >> 8));
        b.append(static_cast<char>(id & 0xFF));
    }
    return b;
}

QList<QByteArray> RozkazyWPlastrach(std::uint8_t kod, std::span<const std::uint16_t> identyfikatory)
{
    QList<QByteArray> out;
    // 100 identifiers in slices of 45 give commands of 45, 45 and 10; an empty list gives no
    // command at all.
    for (std::size_t i = 0; i < identyfikatory.size(); i += kMaksWRozkazie)
        out << Rozkaz(kod,
                      identyfikatory.subspan(
                              i, std::min<std::size_t>(kMaksWRozkazie, identyfikatory.size() - i)));
    return out;
}

QByteArray RozkazVIP(std::uint16_t identyfikator)
{
    const std::uint16_t id[] = {identyfikator};
    return Rozkaz(kRozkazVIP, id);
}

bool JestKontakt(const TStanyPojazdow *stany, std::int32_t idPojazdu, TDateTime teraz)
{
    const TStanPojazdu *s = stany ? stany->StanPojazdu(idPojazdu) : nullptr;
    if (!s)
        return false;
    return Robocze::RoznicaSekund(false, teraz - s->Stan.Czas()) < kMaksWiekStanuSekund;
}

bool SprawdzKontakt(std::int32_t sn, TDateTime teraz)
{
    // Without the name cache the vehicle is looked up as 0; without the transmission object there
    // are no states, so the message is shown.
    const std::int32_t id = OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : 0;
    if (JestKontakt(OTransmisjaDev ? &OTransmisjaDev->Stany : nullptr, id, teraz))
        return true;
    Robocze::Komunikat(QString::fromUtf16(kBrakKontaktu), QString::fromUtf16(kBrakKontaktuTytul));
    return false;
}

} // namespace IdentyfikatoryKierowcow
