#pragma once

#include "core/ZdarzenieStare.h"

#include <QObject>

#include <cstdint>
#include <vector>

// One change of watched lines between an event and the one before it. The ignition (bit 0 of the
// input word) is never in the line fields: it is reported by its two flags.
struct TRekZmianaLinii
{
    const TRekZdarzenieStare *Zdarzenie = nullptr;
    std::int32_t Indeks = 0;
    std::uint32_t WejsciaWl = 0;  // watched inputs set now and clear before
    std::uint32_t WejsciaWyl = 0; // watched inputs clear now and set before
    std::uint32_t WyjsciaWl = 0;
    std::uint32_t WyjsciaWyl = 0;
    std::uint8_t ZaplonWl = 0;
    std::uint8_t ZaplonWyl = 0;

    bool MaLinie() const { return (WejsciaWl | WejsciaWyl | WyjsciaWl | WyjsciaWyl) != 0; }
};

// The events of one vehicle's list at which watched input or output lines change state. At the
// second and at the last event an ignition state is always reported (a forced switch-on or
// switch-off when the ignition did not change there), so that the operation report built on it
// has an ignition row near both ends of its period. The caller sets the list and the masks before
// every run; the results point into the caller's list and die with it.
class TOObsl_ZmianyLiniWejsciowych : public QObject
{
    Q_OBJECT
public:
    explicit TOObsl_ZmianyLiniWejsciowych(QObject *parent = nullptr);

    std::int32_t IdPojazdu = 0;
    const std::vector<TRekZdarzenieStare> *Zdarzenia = nullptr;
    std::uint32_t MaskaWejsc = 0; // bit n = input line n+1 watched
    std::uint32_t MaskaWyjsc = 0; // bit n = output line n+1 watched (bits 0..7 matter)
    std::vector<TRekZmianaLinii> Zmiany;

    // Clears the results and rebuilds them from the list and the masks.
    void Wyznacz();
    void Wyczysc() { Zmiany.clear(); }
};
