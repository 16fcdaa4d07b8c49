/*
 * Each setter writes its value straight into the record's bytes at the field's own offset and
 * returns the builder, so a test chains just the fields it needs and gets a copy of the record
 * through the conversion at the end. Calling a setter again overwrites its field, while dana
 * appends another item.
 */
#pragma once
// Raw route positions built by hand for the charts' tests.
#include "core/PozycjaRAW.h"
#include "events/PomoceEVDane.h"

#include <cstdint>

namespace lmw_test {

struct Rek
{
    TRekPozycjiRAW r{};
    Rek()
    {
        r.bajty[TRekPozycjiRAW::kOffsetDane] = 16; // an empty item area
    }
    Rek &czas(double t)
    {
        r.zapisz<double>(TRekPozycjiRAW::kOffsetCzas, t);
        return *this;
    }
    Rek &licznik(std::int32_t m)
    {
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetLicznikM, m);
        return *this;
    }
    Rek &paliwo(double l)
    {
        r.zapisz<double>(TRekPozycjiRAW::kOffsetPaliwo, l);
        return *this;
    }
    Rek &licznikPaliwa(double l)
    {
        r.zapisz<double>(TRekPozycjiRAW::kOffsetLicznikPaliwa, l);
        return *this;
    }
    Rek &jazda(bool on)
    {
        // Both fields change together, so a record cannot say driving in one and standing in the
        // other; the whole 32-bit word is replaced, not one bit.
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetWejscia, on ? 1 : 0);
        r.setU8(TRekPozycjiRAW::kOffsetStanUrz, on ? 1 : 0);
        return *this;
    }
    Rek &predkosc(int v)
    {
        r.setU8(TRekPozycjiRAW::kOffsetPredkosc, std::uint8_t(v));
        return *this;
    }
    Rek &tankowanie()
    {
        r.setU8(TRekPozycjiRAW::kOffsetTankowanie, 1);
        return *this;
    }
    Rek &ubytek()
    {
        r.setU8(TRekPozycjiRAW::kOffsetUbytek, 1);
        return *this;
    }
    Rek &kierowca(std::uint16_t id)
    {
        r.zapisz<std::uint16_t>(TRekPozycjiRAW::kOffsetKierowca1, id);
        return *this;
    }
    // an item of the catalogue's size, big-endian
    Rek &dana(int id, std::uint64_t v)
    {
        const int n = PomoceEV::WartoscZTablicyPozycji(id);
        // The length counts from its own byte: at 16, a two-byte item puts its id at +16 and its
        // value at +17 and +18, and the length becomes 19.
        std::uint8_t &used = r.bajty[TRekPozycjiRAW::kOffsetDane];
        std::size_t at = TRekPozycjiRAW::kOffsetDane + used;
        r.bajty[at] = std::uint8_t(id);
        for (int i = 0; i < n; ++i)
            r.bajty[at + 1 + std::size_t(i)] = std::uint8_t(v >> (8 * (n - 1 - i)));
        used = std::uint8_t(used + 1 + n);
        return *this;
    }
    operator TRekPozycjiRAW() const { return r; }
};

} // namespace lmw_test
