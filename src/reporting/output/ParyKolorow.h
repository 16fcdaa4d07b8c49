#pragma once

#include "core/TColor.h"

#include <QByteArray>

#include <span>

// The colour pairs with which the reports paint their rows: a background and a text colour each,
// stored side by side as little-endian 32-bit Windows colour values (pair k at byte 8 k, its
// background first).
struct TParaKolorow
{
    velmo::TColor tlo = velmo::kKolorBialy;
    velmo::TColor napis = velmo::kKolorCzarny;
    friend bool operator==(const TParaKolorow &, const TParaKolorow &) = default;
};

// A pair as the colour dialogs show it: its sample field, text and two clickable swatches, and
// its defaults. A pair without a field (`pole` null) has no editor; `zmienNapis` false leaves the
// text colour as it is when the defaults are set.
struct OpisParyKolorow
{
    const char *pole;      // the sample field
    const char *tekst;     // its text (UTF-8)
    const char *swatchTlo; // the two clickable swatches
    const char *swatchNapis;
    velmo::TColor domyslneTlo;
    velmo::TColor domyslnyNapis = velmo::kKolorCzarny;
    bool zmienNapis = true;
};

namespace velmo::pary {
QByteArray Bajty(std::span<const TParaKolorow> pary);
// The first `ile` pairs from the bytes; false (pairs unchanged) when the bytes are fewer.
bool Ustaw(std::span<TParaKolorow> pary, const QByteArray &bajty, int ile);
void Domyslne(std::span<TParaKolorow> pary, std::span<const OpisParyKolorow> opisy);
} // namespace velmo::pary
