/*
 * Keeps the advanced options as one fixed-size byte image and converts between its bytes and typed
 * values at given offsets. Integers are stored low byte first whatever the machine, and texts as a
 * length byte followed by CP1250 characters. The whole image goes out through bajty and comes back
 * through ustawBajty, so moving an offset changes the meaning of records already stored.
 */
#include "core/OpcjeZaaw.h"

#include "core/Cp1250.h"

#include <algorithm>

QByteArray TRekOpcjeZaaw::bajty() const
{
    return QByteArray(reinterpret_cast<const char *>(m_obraz.data()), kRozmiar);
}

bool TRekOpcjeZaaw::ustawBajty(const QByteArray &bytes)
{
    // Too short an input is refused before anything is copied, leaving the record as it was; bytes
    // beyond kRozmiar are ignored.
    if (bytes.size() < kRozmiar)
        return false;
    std::copy_n(reinterpret_cast<const std::uint8_t *>(bytes.constData()), kRozmiar,
                m_obraz.begin());
    return true;
}

void TRekOpcjeZaaw::UstawDomyslne()
{
    // The image is not cleared first, so an option without a line here keeps its present value
    // when defaults are restored.
    setWersja(kWersjaRekordu);
    setTPlusON(false);
    setNieDekodujAdresow(true);
    setAutouruchPodglWew(true);
    setAutouruchPodglZew(false);
    setAutouruchPodglStanu(false);
    setWielpozMin(30);
    setDystOnStac(false);
    setDystVMin(false);
    setDystVMinWartosc(0);
    setOknoMapyZew(QString());
    setPlikMapyZew(QString());
    setTrasyZew(false);
    setGuzikiMapyZew(false);
    setAdrMC(true);
    setTrybMapyWektorowej(2);
    setAdresVuzIvivor(QString::fromLatin1(kLokalnyAdresSerweraMap));
    setAkcjaKM(100);
    setObslWeAlarm(false);
    setEV_NiePrzeliczajOstatniejDoby(false);
    setEkspPDF1Poz(false);
    setEkspPDF1IloscInfo(100);
    setEkspPDF1DrukTyt(true);
    setEkspPDF1Monochrom(false);
    setMarginesPoz(4);
    setMarginesPion(10);
    setEkspPDF2Poz(true);
    setEkspPDF2IloscInfo(150);
    setEkspPDF2DrukTyt(true);
    setWaznoscZdarz(1);
    setWaznoscEV(1);
    setWaznoscAktDzienZdarz(30);
    setKasujStarszeENiz(360);
    setKasujStarszeZNiz(31);
    setBrakCacheEV(true);
    setMapa(100);
    setMGSat(0);
    setMC2(true);
    setAutoPobierajNotatki(true);
    setBrakMapyEuro(false);
    setMaxKaf(0);
    setEM(false);
    setFastAdr(true);
    setBrakDniSwiat(false);
    setJust(1);
}

int TRekOpcjeZaaw::PozycjaPasmaMapy(std::int32_t percent)
{
    // A percentage belongs to the first bound that is not below it: 45 passes 40, stops at 50 and
    // gives position 4. Values of 76 to 90 give 7, larger ones 8.
    static constexpr std::int32_t kUpTo[6] = {25, 30, 40, 50, 60, 75};
    for (int i = 0; i < 6; ++i)
        if (percent <= kUpTo[i])
            return i + 1;
    return percent > 90 ? 8 : 7;
}

std::int32_t TRekOpcjeZaaw::PasmoMapyPozycji(int position)
{
    static constexpr std::int32_t kPercent[8] = {25, 30, 40, 50, 60, 75, 90, 100};
    // Answers the upper bound of the band, so 45 taken to position 4 comes back as 50. Positions
    // outside 1..8 are clamped first.
    return kPercent[std::clamp(position, 1, 8) - 1];
}

std::int32_t TRekOpcjeZaaw::i32(int offset) const
{
    const auto b = [this, offset](int i) {
        // Widening to unsigned before the shift keeps a high byte of 0x80 or more out of the sign
        // bit of an int. Bytes 2C 01 00 00 read as 300.
        return std::uint32_t(m_obraz[offset + i]) << (8 * i);
    };
    return static_cast<std::int32_t>(b(0) | b(1) | b(2) | b(3));
}

void TRekOpcjeZaaw::setI32(int offset, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        m_obraz[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

QString TRekOpcjeZaaw::text(int offset, int capacity) const
{
    // a length byte beyond the capacity (a damaged record) reads only what the field holds
    const int length = std::min<int>(m_obraz[offset], capacity);
    return velmo::cp1250::toUnicode(reinterpret_cast<const char *>(&m_obraz[offset + 1]), length);
}

void TRekOpcjeZaaw::setText(int offset, int capacity, const QString &value)
{
    // The cut follows the conversion because capacity counts stored bytes. It must not exceed 255,
    // the most the length byte can hold.
    const QByteArray bytes = velmo::toCp1250(value).left(capacity);
    m_obraz[offset] = static_cast<std::uint8_t>(bytes.size());
    // Bytes after a shorter new text keep their old content; the length byte alone marks where the
    // text ends.
    std::copy_n(reinterpret_cast<const std::uint8_t *>(bytes.constData()), bytes.size(),
                m_obraz.begin() + offset + 1);
}
