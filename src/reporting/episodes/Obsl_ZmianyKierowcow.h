#pragma once

#include "core/ZdarzenieStare.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class TOCacheDanychB;

// One change of the drivers in the vehicle: where the new state begins, how long it lasts in whole
// minutes (100 for the last one) and the driver triples before and from it on. A value with bit 31
// set is a packed tachograph state, not a driver id.
struct TRekZmianaKierowcy
{
    using Trojka = std::array<std::int32_t, 3>;

    const TRekZdarzenieStare *Pozycja = nullptr;
    std::int32_t Indeks = 0;
    std::int32_t Minuty = 0;
    Trojka Poprzedni{};
    Trojka Biezacy{};
    QString Nazwy; // at most 130 characters
};

// The driver changes of one vehicle's positions in time order. Short states between two positions
// with the ignition on and repeats of the same drivers are merged (not for the devices whose
// tachograph reports carry the states themselves), and a change close to the ignition switch is
// moved onto it. The vehicle's modes and the driver names come from the name caches.
class TOObsl_ZmianyKierowcow : public QObject
{
    Q_OBJECT
public:
    // the drivers of channels 1 and 2 and the tachograph state word of the newer devices
    static constexpr std::size_t kOffsetKierowca1 = TRekZdarzenieStare::kOffsetS;
    static constexpr std::size_t kOffsetKierowca2 = TRekZdarzenieStare::kOffset166;
    static constexpr std::size_t kOffsetStanTacho = TRekZdarzenieStare::kOffset168;
    // bit 2 of Stan3 (PO bit 12): the report carries no tachograph state
    static constexpr std::uint8_t kBitBrakStanuTacho = 0x04;
    // a state of at most this many minutes between two positions with the ignition on is noise
    static constexpr int kKrotkiStanMinut = 3;
    // a change this close after the ignition switch belongs to the switch
    static constexpr int kOknoZaplonuSekund = 180;

    explicit TOObsl_ZmianyKierowcow(QObject *parent = nullptr);

    const std::vector<TRekZdarzenieStare> *Pozycje = nullptr;
    std::int32_t IdPojazdu = 0;
    // the name caches asked for the modes and the names; null means the program's own
    TOCacheDanychB *Cache = nullptr;
    std::vector<TRekZmianaKierowcy> Zmiany;

    void WyczyscZmiany() { Zmiany.clear(); }
    void WyznaczZmiany(bool tylkoKierowca1 = false);

    // The packed state of the two slots: card present and the activity of each driver.
    static std::int32_t KodStanuTacho(std::int32_t d1, std::int32_t d2, std::uint16_t stanTacho);
    // Equal as multisets of their non-zero values.
    static bool TeSame(const TRekZmianaKierowcy::Trojka &a, const TRekZmianaKierowcy::Trojka &b);
};
