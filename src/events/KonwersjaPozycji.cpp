/*
 * Converts a raw position record into the older event record. KonwertujPozycjeRAW clears the
 * output, copies the fields across, squeezes the two voltages into bytes and finally attaches a
 * data block and an input state block. The state block depends on the input word and the input
 * descriptions, so a caller converting many positions can pass a TPamiecBlokuWejsc that keeps the
 * last block built.
 */
#include "events/KonwersjaPozycji.h"

#include "core/RoboczeGeometria.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/CacheBDZ.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace PomoceEV {

namespace {

// Rounds down and clamps to 0..255; converting a negative, NaN or too large double straight to a
// byte would be undefined.
std::uint8_t bajtZakresu(double value)
{
    if (!(value > 0)) // also NaN
        return 0;
    return static_cast<std::uint8_t>(std::min(std::floor(value), 255.0));
}

} // namespace

std::uint8_t BajtNapieciaGlownego(double volts, int version)
{
    // For these versions 24.4 V gives c = 24, then 169.01, then 129.01 * 2 / 3 = 86.01, so byte
    // 86. Anything up to about 6.08 V ends at 0.
    if (Robocze::CzyWersjaUrz40_160(version)) {
        const double c = volts - 0.4;
        double value = 0;
        if (c == 0)
            value = 39;
        else if (c == 33)
            value = 233;
        else
            value = c / 0.142;
        return bajtZakresu((value - 40) * 2 / 3);
    }
    // Here 24 V gives 168.42, so byte 168.
    return bajtZakresu(volts / 0.1425);
}

std::uint8_t BajtNapieciaDrugiego(double volts, double mainVolts, int version)
{
    // The negated comparison also lowers the voltage when mainVolts is NaN. With 12 V here and 10
    // V main, 10.7 / 0.1425 gives byte 75 instead of 84.
    if (!Robocze::CzyWersjaUrz40_160(version) && !(mainVolts > 11))
        volts -= 1.3;
    return BajtNapieciaGlownego(volts, version);
}

void WypelnijBlokWejsc(std::uint32_t wejscia, const TOCacheDanychB::OpisyWejsc &opisy,
                       TBlokStanow &blok)
{
    blok.fill(0);
    int filled = 0;
    // Positions in the block start at 1 and advance only when an input yields an entry, so entries
    // are packed: if only inputs 2 and 5 yield one, they take positions 1 and 2.
    for (int i = 1; i <= 12 && filled < 16; ++i) {
        if (const auto w = WpisWejscia(opisy[std::size_t(i - 1)], wejscia, i))
            ZapiszWpisStanu(blok, ++filled, *w);
    }
}

void KonwertujPozycjeRAW(const TRekPozycjiRAW &raw, std::int32_t sn,
                         const TOCacheDanychB::OpisyWejsc &opisy, TRekZdarzenieStare &out,
                         TPamiecBlokuWejsc *pamiec)
{
    using R = TRekZdarzenieStare;
    using P = TRekPozycjiRAW;
    // Must come first, since it would wipe fields set earlier; it lets a caller reuse one output
    // record.
    out.Zeruj();
    out.UstawIdZdarzenia(raw.IdPojazdu());
    out.UstawSN(sn);
    out.UstawCzas(raw.Czas());
    int ddmm = 0, fraction = 0;
    // ddmm and fraction are reused for the latitude, so the longitude must be stored before the
    // second call.
    Robocze::StopnieNaDDMM(raw.Dlugosc(), ddmm, fraction);
    out.UstawDlugoscDDMM(static_cast<std::int16_t>(ddmm));
    out.UstawDlugoscUlamek(static_cast<std::int16_t>(fraction));
    Robocze::StopnieNaDDMM(raw.Szerokosc(), ddmm, fraction);
    out.UstawSzerokoscDDMM(static_cast<std::int16_t>(ddmm));
    out.UstawSzerokoscUlamek(static_cast<std::int16_t>(fraction));

    const std::uint8_t satellites = raw.u8(P::kOffsetSatelity);
    out.setU8(R::kOffsetLST, satellites);
    out.UstawStanJazdy(satellites >= 3 ? 1 : 0);
    const std::uint8_t state = raw.u8(P::kOffsetStanUrz);
    // State 0 becomes 2, 1 stays 1 and any other value becomes 0.
    out.UstawStan2(state == 0 ? 2 : state == 1 ? 1 : 0);
    const auto inputs = raw.czytaj<std::int32_t>(P::kOffsetWejscia);
    out.UstawWejscia(inputs);
    out.UstawStan(raw.u8(P::kOffsetStatus));
    out.UstawPredkosc(raw.u8(P::kOffsetPredkosc));
    const auto metres = raw.czytaj<std::int32_t>(P::kOffsetLicznikM);
    out.UstawWartosc180(metres);
    // Integer division drops the remainder: 123999 gives 123, while the field above keeps the full
    // value.
    out.UstawLL(metres / 1000);
    out.UstawDS1(raw.czytaj<std::int32_t>(P::kOffsetLicznik48));

    const int version = raw.u8(P::kOffsetWersjaUrz);
    const double vm = raw.czytaj<double>(P::kOffsetNapiecieVM);
    out.UstawNapiecieVM(BajtNapieciaGlownego(vm, version));
    // Takes the main voltage in volts, not the byte just stored, because the threshold of 11 is in
    // volts.
    out.UstawNapiecieVR(
            BajtNapieciaDrugiego(raw.czytaj<double>(P::kOffsetNapiecieVR), vm, version));
    out.UstawOBR(raw.czytaj<std::int32_t>(P::kOffsetObroty));
    out.UstawDS2(raw.czytaj<std::int32_t>(P::kOffsetLicznik76));
    out.UstawDS3(raw.czytaj<std::int32_t>(P::kOffsetLicznik80));
    out.UstawPaliwo1(raw.czytaj<double>(P::kOffsetWartosc88));
    out.UstawPaliwo2(raw.czytaj<double>(P::kOffsetWartosc96));
    out.UstawPaliwoBDZ(raw.czytaj<double>(P::kOffsetPaliwo));
    out.zapisz(R::kOffsetWartosc224, raw.czytaj<double>(P::kOffsetWartosc112));
    out.UstawSP1(raw.u8(P::kOffsetTankowanie));
    out.UstawSP2(raw.u8(P::kOffsetUbytek));
    out.UstawLPI(raw.czytaj<std::int32_t>(P::kOffsetWartosc124));
    out.UstawLPL(raw.czytaj<double>(P::kOffsetLicznikPaliwa));
    out.UstawZZS(raw.u8(P::kOffsetZerowanieLicznika));
    out.UstawStan4(raw.u8(P::kOffsetFlaga137));
    out.UstawWartosc188(raw.czytaj<std::int32_t>(P::kOffsetWartosc140));
    out.UstawWartosc192(raw.czytaj<std::int32_t>(P::kOffsetWartosc144));
    // Read as unsigned, so numbers above 32767 do not turn negative.
    const auto driver1 = raw.czytaj<std::uint16_t>(P::kOffsetKierowca1);
    out.zapisz(R::kOffsetS, driver1);
    out.UstawIDD(driver1);
    out.zapisz(R::kOffset166, raw.czytaj<std::int16_t>(P::kOffsetKierowca2));
    out.zapisz(R::kOffsetT1, raw.czytaj<std::int32_t>(P::kOffsetTemperatura1));
    out.zapisz(R::kOffsetT2, raw.czytaj<std::int32_t>(P::kOffsetTemperatura2));
    out.UstawWersjaUrz(static_cast<std::uint8_t>(version));
    out.setU8(R::kOffsetWersjaUrzAnalogi, static_cast<std::uint8_t>(version));

    // the blocks are filled where they stay: a week of positions copies no block twice
    TBlokDanych &dane = out.BlokDanych.emplace();
    // A zero first byte means no data is copied and the leading 7 is not written either.
    if (raw.u8(P::kOffsetDane) != 0) {
        velmo::le::zapisz(dane.data(), std::int32_t(7));
        std::memcpy(dane.data() + 16, raw.bajty.data() + P::kOffsetDane, P::kRozmiarDanych);
    }
    const auto slowo = static_cast<std::uint32_t>(inputs);
    if (!pamiec) {
        WypelnijBlokWejsc(slowo, opisy, out.BlokStanow.emplace());
        return;
    }
    // Only the input word is compared, not the descriptions, so one memory must serve a single set
    // of descriptions. The jest flag forces the first build even if the word happens to match the
    // initial one.
    if (!pamiec->jest || pamiec->wejscia != slowo) {
        WypelnijBlokWejsc(slowo, opisy, pamiec->blok);
        pamiec->jest = true;
        pamiec->wejscia = slowo;
    }
    // Each record gets its own copy, so a later rebuild of the remembered block leaves earlier
    // records unchanged.
    out.BlokStanow.emplace(pamiec->blok);
}

} // namespace PomoceEV
