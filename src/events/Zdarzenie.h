#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// One device event as the server and the event day files hold it: 528 bytes, little-endian, kept
// byte for byte so that a record read from the stream is written to the cache unchanged. The
// accessors read and write the fields at their offsets; the other fields are added as their
// users need them.
struct TRekZdarzenie
{
    static constexpr std::size_t kRozmiar = 528;

    static constexpr std::size_t kOffsetSN = 0;
    static constexpr std::size_t kOffsetCzas = 8;
    static constexpr std::size_t kOffsetWejscia = 72; // IN: bit n = input n + 1
    static constexpr std::size_t kOffsetKEID = 260;

    std::array<std::uint8_t, kRozmiar> bajty{};

    std::int32_t int32(std::size_t offset) const
    {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | bajty[offset + static_cast<std::size_t>(i)];
        return static_cast<std::int32_t>(v);
    }
    void setInt32(std::size_t offset, std::int32_t value)
    {
        const auto v = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < 4; ++i)
            bajty[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    double float64(std::size_t offset) const
    {
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i)
            v = (v << 8) | bajty[offset + static_cast<std::size_t>(i)];
        return std::bit_cast<double>(v);
    }
    void setFloat64(std::size_t offset, double value)
    {
        const auto v = std::bit_cast<std::uint64_t>(value);
        for (std::size_t i = 0; i < 8; ++i)
            bajty[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }

    std::int32_t SN() const { return int32(kOffsetSN); }
    // The event time (a date-time); its whole part is the record's day.
    double Czas() const { return float64(kOffsetCzas); }
    void UstawCzas(double t) { setFloat64(kOffsetCzas, t); }
    std::int32_t Wejscia() const { return int32(kOffsetWejscia); }
    std::int32_t KEID() const { return int32(kOffsetKEID); }

    void Wyczysc() { bajty.fill(0); }
    bool operator==(const TRekZdarzenie &) const = default;
};
static_assert(sizeof(TRekZdarzenie) == TRekZdarzenie::kRozmiar);
