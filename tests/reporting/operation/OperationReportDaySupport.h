#pragma once

// The cached day of the operation report's window tests.
#include "core/Zdarzenie.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace velmo::test {

// A day: a drive through corridor 77 with the terminal's status changing, a trailer coupled at
// the start and left at the end.
inline std::vector<TRekZdarzenie> dzienZKorytarzem(std::int32_t sn, int day)
{
    using R = TRekZdarzenie;
    constexpr double kMin = 1.0 / 1440;
    std::vector<R> z;
    std::int32_t odo = 2'000'000;
    for (int m = 0; m <= 120; ++m) {
        R r;
        r.UstawSN(sn);
        r.UstawCzas(day + (8 * 60 + m) * kMin);
        odo += m > 10 && m < 110 ? 700 : 0;
        r.UstawLicznik1(odo);
        r.UstawLicznik2(odo);
        r.UstawDlugosc(19.4 + m * 0.001);
        r.UstawSzerokosc(51.7);
        r.UstawFlage1(R::F1_Kraj, true);
        if (m == 0 || m == 10 || m == 110) {
            r.UstawFlage1(R::F1_StanJazdy, true);
            r.UstawFlage1(R::F1_Jazda, m == 10);
        }
        if (m >= 30 && m < 60)
            r.UstawIdKorytarza(77);
        r.UstawFlage1(R::F1_Korytarz, m == 30 || m == 60);
        if (m == 0 || m == 10 || m == 110) {
            r.UstawFlage1(R::F1_Kodowane, true);
            r.UstawKodZdarzenia(900);
            r.UstawTekstZdarzenia(m == 10 ? QByteArray("Jazda") : QByteArray("Postoj"));
        }
        if (m == 5 || m == 115) {
            r.UstawFlagi3(1u << R::F3_Komponenty);
            if (m == 5)
                r.UstawKomponent(1, (1 << 24) | 31);
        }
        z.push_back(r);
    }
    return z;
}

} // namespace velmo::test
