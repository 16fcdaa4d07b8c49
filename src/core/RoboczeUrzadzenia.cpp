#include "core/RoboczeUrzadzenia.h"

#include "core/Numbers.h"

namespace Robocze {

double NapiecieZBajtu(std::uint8_t b, int version, bool battery, bool forceOld)
{
    if (CzyWersjaUrz80_160(version) && !forceOld) {
        if (battery)
            return b > 0 && b < 16 ? b / 10.0 + 3 : 0;
        return b > 15 ? (b + 84) / 10.0 : 0;
    }
    if ((version >= 40 && version <= 79) || (forceOld && CzyWersjaUrz40_160(version)))
        return ((((b & 127) * 3) >> 1) + 40) * 0.142 + 0.4;
    return (b & 127) * 0.1425;
}

double NapiecieRezerwowe(std::uint8_t a, std::uint8_t b, int version)
{
    if (CzyWersjaUrz40_160(version))
        return NapiecieZBajtu(b, version, true, false);
    const double d = NapiecieZBajtu(a, version, false, false);
    const double e = NapiecieZBajtu(b, version, false, false) + 1.3;
    return d > 11 && d < e ? d : e;
}

bool CzySNUrzGrupaZakresow(std::int32_t sn)
{
    return (sn >= 20000 && sn <= 29999) || (sn >= 31000 && sn <= 31999)
           || (sn >= 40000 && sn <= 49999) || (sn >= 60000 && sn <= 79999)
           || (sn >= 90001 && sn <= 99999) || (sn >= 110001 && sn <= 199998);
}

bool CzySNUrzGrupaB(std::int32_t sn)
{
    return sn == 20003 || (sn >= 40000 && sn <= 49999) || (sn >= 60000 && sn <= 79999)
           || (sn >= 90001 && sn <= 99999);
}

int TemperaturaZeZnakiem(int raw, std::int32_t sn)
{
    if (sn == 0) {
        if (raw >= 73 && raw <= 127)
            return raw - 128;
        return raw >= 128 ? raw - 256 : raw;
    }
    if (CzySNUrzGrupaB(sn) || CzySN110001_199998(sn))
        return raw >= 129 && raw <= 255 ? raw - 256 : raw;
    return raw >= 73 && raw <= 127 ? raw - 128 : raw;
}

void IkonaPojazduKoduj(std::uint32_t shade, std::uint32_t iconColour, std::int32_t iconNumber,
                       std::int32_t &word1, std::int32_t &word2)
{
    const std::uint32_t w1 = (shade & 0xFFFFFFu) | ((iconColour & 0xFFu) << 24);
    const std::uint32_t w2 = ((iconColour >> 8) & 0xFFFFu)
                             | ((static_cast<std::uint32_t>(iconNumber) & 0xFFFFu) << 16);
    word1 = static_cast<std::int32_t>(w1);
    word2 = static_cast<std::int32_t>(w2);
}

void IkonaPojazduDekoduj(std::int32_t word1, std::int32_t word2, std::uint32_t &shade,
                         std::uint32_t &iconColour, std::int32_t &iconNumber)
{
    if (word1 == 0 && word2 == 0) {
        shade = 255;
        iconNumber = -1;
        iconColour = 16777215;
        return;
    }
    const auto w1 = static_cast<std::uint32_t>(word1);
    const auto w2 = static_cast<std::uint32_t>(word2);
    shade = w1 & 0xFFFFFFu;
    iconColour = (w1 >> 24) | ((w2 & 0xFFFFu) << 8);
    iconNumber = static_cast<std::int16_t>(w2 >> 16);
}

void InterpWyczysc(TRekRQInfo_Interp &elements)
{
    for (TRekRQ_Interp_Elt &e : elements) {
        e.Tekst.clear();
        e.Rodzaj = -1;
    }
}

void InterpParsuj(QByteArrayView text, TRekRQInfo_Interp &elements)
{
    InterpWyczysc(elements);
    // The cutting step applies while the first "[" and the first "]" of the rest both exist and
    // only digits stand between them.
    auto applies = [](QByteArrayView rest, qsizetype &open, qsizetype &close) {
        open = rest.indexOf('[');
        close = rest.indexOf(']');
        if (open < 0 || close < 0)
            return false;
        for (qsizetype i = open + 1; i < close; ++i) {
            if (rest[i] < '0' || rest[i] > '9')
                return false;
        }
        return true;
    };
    QByteArrayView rest = text;
    size_t used = 0;
    qsizetype open = -1, close = -1;
    while (used < elements.size() && applies(rest, open, close)) {
        TRekRQ_Interp_Elt &e = elements[used++];
        if (open == 0) {
            e.Tekst = rest.sliced(1, close - 1).toByteArray();
            e.Rodzaj = 1;
            rest = rest.sliced(close + 1);
        } else {
            e.Tekst = rest.first(open).toByteArray();
            e.Rodzaj = 0;
            rest = rest.sliced(open);
        }
    }
    if (!rest.isEmpty() && used < elements.size()) {
        elements[used].Tekst = rest.toByteArray();
        elements[used].Rodzaj = 0;
    }
}

void InterpDodaj(TRekRQInfo_Interp &sum, const TRekRQInfo_Interp &elements)
{
    for (size_t i = 0; i < elements.size() && elements[i].Rodzaj != -1; ++i) {
        const TRekRQ_Interp_Elt &add = elements[i];
        TRekRQ_Interp_Elt &s = sum[i];
        if (s.Rodzaj == -1) {
            s.Rodzaj = add.Rodzaj;
            s.Tekst = add.Rodzaj == 1 ? QByteArray("0") : add.Tekst;
        }
        if (s.Rodzaj == 1 && add.Rodzaj == 1) {
            const std::int64_t total = velmo::parseInt64(s.Tekst).value_or(0)
                                       + velmo::parseInt64(add.Tekst).value_or(0);
            s.Tekst = velmo::intText(total);
        }
    }
}

QByteArray InterpTekst(const TRekRQInfo_Interp &elements)
{
    QByteArray r;
    for (const TRekRQ_Interp_Elt &e : elements) {
        if (e.Rodzaj == -1)
            break;
        if (e.Rodzaj == 1)
            r.append('[').append(e.Tekst).append(']');
        else
            r.append(e.Tekst);
    }
    return r;
}

bool InterpMaLiczby(const TRekRQInfo_Interp &elements)
{
    for (const TRekRQ_Interp_Elt &e : elements) {
        if (e.Rodzaj == -1)
            return false;
        if (e.Rodzaj == 1)
            return true;
    }
    return false;
}

void CRC16Krok(std::uint8_t a, std::uint8_t b, std::uint16_t &accumulator)
{
    const unsigned v = (unsigned(a) << 8) | b;
    unsigned acc = accumulator;
    for (int i = 0; i < 16; ++i) {
        const unsigned bit = (v >> i) & 1u;
        acc = bit != (acc & 1u) ? (acc >> 1) ^ 0x9914u : acc >> 1;
    }
    accumulator = static_cast<std::uint16_t>(acc);
}

std::uint16_t NumerKartyNaId(QByteArrayView cardNumber, int byteCount)
{
    const auto n = static_cast<std::uint32_t>(velmo::strToIntDef(cardNumber, 0));
    const auto b0 = static_cast<std::uint8_t>(n), b1 = static_cast<std::uint8_t>(n >> 8);
    const auto b2 = static_cast<std::uint8_t>(n >> 16), b3 = static_cast<std::uint8_t>(n >> 24);
    std::uint16_t acc = 0;
    CRC16Krok(b0, b1, acc);
    if (byteCount == 4)
        CRC16Krok(b2, b3, acc);
    else
        CRC16Krok(b2, b1, acc);
    CRC16Krok(b0, b2, acc);
    return acc;
}

} // namespace Robocze
