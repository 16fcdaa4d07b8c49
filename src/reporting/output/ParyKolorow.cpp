/*
 * Converts colour pairs to and from their packed byte form and fills them with defaults. Bajty and
 * Ustaw share one layout of 8 bytes a pair, so a change in one needs the same change in the other.
 */
#include "reporting/output/ParyKolorow.h"

#include <QtEndian>

namespace velmo::pary {

QByteArray Bajty(std::span<const TParaKolorow> pary)
{
    QByteArray out(static_cast<qsizetype>(pary.size()) * 8, '\0');
    for (std::size_t k = 0; k < pary.size(); ++k) {
        qToLittleEndian<std::int32_t>(pary[k].tlo, out.data() + 8 * k);
        qToLittleEndian<std::int32_t>(pary[k].napis, out.data() + 8 * k + 4);
    }
    return out;
}

bool Ustaw(std::span<TParaKolorow> pary, const QByteArray &bajty, int ile)
{
    // Everything is checked before the first write, so a refusal changes no pair. The negative
    // test comes first because the cast would turn -1 into a huge count.
    if (ile < 0 || std::size_t(ile) > pary.size() || bajty.size() < qsizetype(ile) * 8)
        return false;
    const char *d = bajty.constData();
    for (int k = 0; k < ile; ++k) {
        pary[std::size_t(k)].tlo = qFromLittleEndian<std::int32_t>(d + 8 * k);
        pary[std::size_t(k)].napis = qFromLittleEndian<std::int32_t>(d + 8 * k + 4);
    }
    return true;
}

void Domyslne(std::span<TParaKolorow> pary, std::span<const OpisParyKolorow> opisy)
{
    // Stops at the shorter of the two spans; pairs without a description keep their colours.
    for (std::size_t k = 0; k < pary.size() && k < opisy.size(); ++k) {
        pary[k].tlo = opisy[k].domyslneTlo;
        if (opisy[k].zmienNapis)
            pary[k].napis = opisy[k].domyslnyNapis;
    }
}

} // namespace velmo::pary
