#pragma once
// The records of the working-time report from device events ("Czas pracy kierowców"): the
// activity intervals of the page "Szczegóły" and the summary rows of the page "Podsumowanie".
// The collection (EV_ZdarzeniaKierowcy), the intervals (EV_OdcinkiCzasuPracy), the summaries
// (EV_PodsumowaniaCzasuPracy), the grids' cell texts (EV_KolumnyCzasuPracy) and the day charts
// (EV_WykresyCzasuPracy) all speak these records; the window owns the lists.
#include "core/DateTime.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace czas_pracy {

// Markers in the SN of a collected event record (the list the collection hands over).
inline constexpr std::int32_t kSeparator = -1;        // a copy of a real event fencing a run
inline constexpr std::int32_t kNaglowekKierowcy = -2; // group lists: driver id at 52, name at 96

// Interval kinds.
enum RodzajOdcinka : std::int32_t {
    OdcinekPrzerwa = 1,        // a gap: nothing of the driver was recorded
    OdcinekJazda = 2,          // driving (business driving with the business/private distinction)
    OdcinekJazdaPrywatna = 3,  // private driving (only with the distinction)
    OdcinekOdpoczynek = 4,     // rest
    OdcinekDyspozycyjnosc = 5, // availability
    OdcinekPraca = 6,          // work
};

// The length of the texts the records hold.
inline constexpr int kDlugoscTrybu = 160;
inline constexpr int kDlugoscNazwyPojazdu = 40;

// Distance by the three counters, in metres: 1 GPS-computed, 2 the vehicle's odometer, 3 the
// analogue tachograph. Index 0 is counter 1.
using Dystanse = std::array<std::int32_t, 3>;

} // namespace czas_pracy

// One activity interval, a row of "Szczegóły". A new interval holds the creation values below;
// a gap carries only its kind, start, end and the device type of the interval before it (every
// other field zero or empty, see Przerwa).
struct TRekEkranSzczeg
{
    std::int32_t Rodzaj = 0;
    TDateTime Poczatek = 0;
    TDateTime Koniec = 0;
    QString TrybPracy;     // the active inputs' names at the start (up to 160 characters)
    std::uint8_t Kraj = 1; // 1 home country, 0 abroad
    std::int32_t SN = -1;
    std::int32_t IdPojazdu = -1;
    std::int32_t TP1 = 0; // the vehicle's device type (14: consumption per hour)
    QString NazwaPojazdu; // up to 40 characters
    std::int32_t VMax = -1, VSrednia = -1, IlPrzekrV = -1;
    double PaliwoPocz = -1, PaliwoKon = -1, Zuzycie = -1, Tankowanie = -1, Ubytek = -1,
           SrednieZuzycie = -1;
    double LicznikCanPocz = -1, LicznikCanKon = -1, ZuzycieCan = -1, SrednieZuzycieCan = -1;
    std::int32_t ObrotyMax = -1, IlPrzekrObr = -1;
    czas_pracy::Dystanse Dystans{-1, -1, -1};
    std::int32_t IndeksPocz = -1, IndeksKon = -1; // records of the event list
    // The row colour as 0xRRGGBB: white, but the newer report's leading rest takes its rest colour.
    std::int32_t Kolor = 0xFFFFFF;

    // A gap from `poczatek` to `koniec` after an interval of device type `tp1`.
    static TRekEkranSzczeg Przerwa(TDateTime poczatek, TDateTime koniec, std::int32_t tp1)
    {
        TRekEkranSzczeg r;
        r.Rodzaj = czas_pracy::OdcinekPrzerwa;
        r.Poczatek = poczatek;
        r.Koniec = koniec;
        r.Kraj = 0;
        r.SN = r.IdPojazdu = 0;
        r.TP1 = tp1;
        r.VMax = r.VSrednia = r.IlPrzekrV = 0;
        r.PaliwoPocz = r.PaliwoKon = r.Zuzycie = r.Tankowanie = r.Ubytek = r.SrednieZuzycie = 0;
        r.LicznikCanPocz = r.LicznikCanKon = r.ZuzycieCan = r.SrednieZuzycieCan = 0;
        r.ObrotyMax = r.IlPrzekrObr = 0;
        r.Dystans = {0, 0, 0};
        r.IndeksPocz = r.IndeksKon = 0;
        return r;
    }

    friend bool operator==(const TRekEkranSzczeg &, const TRekEkranSzczeg &) = default;
};
using TListaOdcinkow = std::vector<TRekEkranSzczeg>;

// The time and distance of one operating mode (or of the home / abroad block of a row).
struct TRekSumaTrybu
{
    double Czas = 0;
    czas_pracy::Dystanse Dystans{0, 0, 0};
    friend bool operator==(const TRekSumaTrybu &, const TRekSumaTrybu &) = default;
};

// One row of "Podsumowanie". Durations are date-time spans (1.0 = one day). A new row has every
// number 0, an empty name and one zeroed accumulator per mode.
struct TRekEkranPods
{
    enum : std::int32_t { Dzien = 1, Tydzien = 2, Okres = 3, Pojazd = 4 };
    std::int32_t Rodzaj = 0;
    TDateTime Data = 0;             // day and week rows (see the summaries)
    std::int32_t NumerTygodnia = 0; // week rows: the key while building, the ISO week after
    std::int32_t TP1 = 0;           // 14: consumption per hour, otherwise per 100 km
    double Jazda = 0, JazdaPoDobie = 0, Przerwa = 0, Praca = 0, Odpoczynek = 0, Dyspozycyjnosc = 0;
    std::int32_t StosunekJP = 0; // driving share, percent
    double JazdaDobowa = 0;
    std::int32_t IloscPojazdow = 0;
    czas_pracy::Dystanse Dystans{0, 0, 0};
    TRekSumaTrybu Kraj, Zagranica;
    std::int32_t VMax = 0, VSrednia = 0, IlPrzekrV = 0;
    double Zuzycie = 0, SrednieZuzycie = 0, ZuzycieCan = 0, SrednieZuzycieCan = 0;
    std::int32_t ObrotyMax = 0, IlPrzekrObr = 0;
    std::vector<TRekSumaTrybu> Tryby; // one per entry of the mode list, in its order
    std::int32_t SN = 0;              // vehicle rows
    QString NazwaPojazdu;             // vehicle rows

    friend bool operator==(const TRekEkranPods &, const TRekEkranPods &) = default;
};
using TListaPodsumowan = std::vector<TRekEkranPods>;
