#include "core/ZdarzenieStare.h"

#include <algorithm>
#include <cstring>

void TRekZdarzenieStare::WczytajObraz(std::span<const std::uint8_t> bytes)
{
    bajty.fill(0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), kRozmiar), bajty.begin());
    // the sender's pointers mean nothing here
    std::fill_n(bajty.begin() + kOffsetBlokStanow, 4, std::uint8_t(0));
    std::fill_n(bajty.begin() + kOffsetBlokDanych, 4, std::uint8_t(0));
    BlokStanow.reset();
    BlokDanych.reset();
}

QByteArray TRekZdarzenieStare::NazwaZBloku() const
{
    const int n = std::min<int>(bajty[kOffsetNazwaZBloku], 20);
    return QByteArray(reinterpret_cast<const char *>(bajty.data() + kOffsetNazwaZBloku + 1), n);
}

void TRekZdarzenieStare::UstawNazweZBloku(QByteArrayView name)
{
    const auto n = static_cast<std::size_t>(std::min<qsizetype>(name.size(), 20));
    std::fill_n(bajty.begin() + kOffsetNazwaZBloku, 21, std::uint8_t(0));
    bajty[kOffsetNazwaZBloku] = static_cast<std::uint8_t>(n);
    if (n > 0) // an empty view may carry no pointer at all
        std::memcpy(bajty.data() + kOffsetNazwaZBloku + 1, name.data(), n);
}

namespace PomoceEV {

void KonwertujRekordLite(const TRekZdarzenieLite &lite, TRekZdarzenieStare &r)
{
    r.Resetuj();
    r.UstawIdZdarzenia(lite.Id());
    r.UstawCzas(lite.Czas());
    r.UstawCzas2(lite.Czas());
    r.UstawSzerokoscDDMM(lite.Pozycja(0));
    r.UstawSzerokoscUlamek(lite.Pozycja(1));
    r.UstawDlugoscDDMM(lite.Pozycja(2));
    r.UstawDlugoscUlamek(lite.Pozycja(3));
    r.UstawPredkosc(lite.Predkosc());
    r.UstawWejscia(lite.Wejscia());
    r.UstawLL(lite.LL());
    const std::uint8_t flags = lite.Flagi();
    r.UstawStanJazdy(flags & 1u);
    // the light record carries only the low three bits of Stan2
    r.UstawStan2(static_cast<std::uint8_t>((flags >> 1) & 7u));
}

void NaLite(const TRekZdarzenieStare &r, TRekZdarzenieLite &lite)
{
    lite = TRekZdarzenieLite{};
    lite.UstawId(r.IdZdarzenia());
    lite.UstawCzas(r.Czas());
    lite.UstawPozycje(0, r.SzerokoscDDMM());
    lite.UstawPozycje(1, r.SzerokoscUlamek());
    lite.UstawPozycje(2, r.DlugoscDDMM());
    lite.UstawPozycje(3, r.DlugoscUlamek());
    lite.UstawPredkosc(r.Predkosc());
    // the light record has room for inputs 1..16 only
    lite.UstawWejscia(static_cast<std::uint16_t>(r.Wejscia()));
    lite.UstawFlagi(static_cast<std::uint8_t>((r.StanJazdy() & 1u) | ((r.Stan2() & 7u) << 1)));
    lite.UstawLL(r.LL());
}

double CzasPierwszegoRekordu(std::span<const TRekZdarzenieLite> tail)
{
    return tail.empty() ? 0 : tail.front().Czas();
}

std::array<std::uint16_t, 4> Rozbij10Bitowe(std::span<const std::uint8_t, 5> bytes)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 5; ++i)
        bits |= std::uint64_t(bytes[i]) << (8 * i);
    std::array<std::uint16_t, 4> out{};
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint16_t>((bits >> (10 * i)) & 0x3FFu);
    return out;
}

bool BitNaglowkaAnalogow(int n, std::span<const std::uint8_t, 14> packed)
{
    if (n >= 0 && n <= 7)
        return (packed[7] >> n) & 1u;
    if (n >= 8 && n <= 15)
        return (packed[8] >> (n - 8)) & 1u;
    if (n == 16)
        return (packed[8] & 0x7Fu) != 0;
    return false;
}

void DekodujAnalogi(std::span<const std::uint8_t, 14> b, TRekZdarzenieStare &r)
{
    using R = TRekZdarzenieStare;
    std::fill_n(r.bajty.begin() + R::kOffsetAnalogi, R::kRozmiarAnalogi, std::uint8_t(0));
    r.setU8(R::kOffsetFlagiAnalogow, b[7]);
    r.setU8(R::kOffsetFlagiAnalogow + 1, b[8]);
    std::size_t pos = 0;
    auto be = [&](std::size_t n) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < n; ++i)
            v = (v << 8) | b[pos + i];
        pos += n;
        return v;
    };
    auto flag = [&](int n) { return BitNaglowkaAnalogow(n, b); };
    if (flag(0))
        r.zapisz(R::kOffsetA1, static_cast<std::uint16_t>(be(2)));
    if (flag(1) && pos < 6)
        r.zapisz(R::kOffsetA2, static_cast<std::uint16_t>(be(2)));
    if (flag(2) && pos < 5)
        r.zapisz(R::kOffsetC1, static_cast<std::int32_t>(be(3)));
    if (flag(3) && pos < 5)
        r.zapisz(R::kOffsetC2, static_cast<std::int32_t>(be(3)));
    if (flag(4) && pos < 6)
        r.zapisz(R::kOffsetA3, static_cast<std::int32_t>(be(2)));
    if (flag(5) && pos < 6)
        r.zapisz(R::kOffsetA4, static_cast<std::int32_t>(be(2)));
    if (flag(6) && pos < 6)
        r.zapisz(R::kOffsetS, static_cast<std::int16_t>(be(2)));
    if (flag(7) && pos < 7) {
        const int t = static_cast<int>(be(1));
        r.zapisz(R::kOffsetT1, static_cast<std::int32_t>(t > 85 ? t - 128 : t));
    }
    if (flag(15) && pos < 7)
        r.setU8(R::kOffsetMala153, static_cast<std::uint8_t>(be(1)));
    if (flag(16) && pos < 7)
        r.setU8(R::kOffsetMala152, static_cast<std::uint8_t>(be(1)));
    const int t2 = b[9];
    r.zapisz(R::kOffsetT2, static_cast<std::int32_t>(t2 > 130 ? t2 - 255 : t2));
    r.setU8(R::kOffsetLST, b[10]);
    r.setU8(R::kOffsetSS2, b[11]);
    std::int64_t value = (std::int64_t(b[12]) << 8) | b[13];
    if (b[11] & 0x08u) {
        // a resistance reading: the divider formula, which has no value once h reaches 5000
        const std::int64_t h = value * 323 / 100;
        value = h < 5000 ? h * 1000 / (5000 - h) : 1023;
        value = std::min<std::int64_t>(value, 1023);
    }
    r.zapisz(R::kOffsetR, static_cast<std::uint16_t>(value));
}

void DekodujDaneRozszerzone(TRekZdarzenieStare &record)
{
    std::array<std::uint8_t, 14> packed;
    const auto src = record.AnalogiSpakowane();
    std::copy(src.begin(), src.end(), packed.begin());
    DekodujAnalogi(packed, record);
}

} // namespace PomoceEV
