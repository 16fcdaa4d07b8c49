#pragma once

#include "core/DateTime.h"

#include <cstdint>
#include <optional>
#include <vector>

// The service series of the vehicle scheduler: occurrences of one service event repeated by time
// (days, weeks, calendar months), by odometer or by engine hours. The rules work on an abstract
// series (TCelSerii), so the scheduler applies them to its calendar events and the tests to a plain
// list of dates and readings.
namespace velmo::serie {

// Units of the time step (the low 16 bits of Interval_time).
enum JednostkaKroku : std::int32_t { kDni = 0, kTygodnie = 1, kMiesiace = 2 };

// Bits of IntervalType.
enum TypSerii : std::int32_t { kWgCzasu = 1, kWgLicznika = 2, kWgMotogodzin = 4 };

// Bits of ModificationFlag, as the event editor sets them on an event of a saved series.
enum FlagaModyfikacji : std::int32_t {
    kKoniecWczesniej = 1,
    kKoniecPozniej = 2,
    kKrokSerii = 4,
    kPolaWspolne = 8,
    kFinishMhMniej = 16,
    kFinishLkmMniej = 32,
    kFinishMhWiecej = 64,
    kFinishLkmWiecej = 128,
};

// The order in which a modified event's bits are acted on.
inline constexpr std::int32_t kKolejnoscBitow[] = {kKoniecWczesniej, kKoniecPozniej,
                                                   kFinishLkmWiecej, kFinishMhWiecej,
                                                   kFinishLkmMniej,  kFinishMhMniej,
                                                   kPolaWspolne,     kKrokSerii};

// Interval_time: count x 65536 + unit.
constexpr std::int32_t PakujKrok(std::int32_t ile, std::int32_t jednostka)
{
    return ile * 65536 + jednostka;
}
constexpr std::int32_t IloscKroku(std::int32_t krok)
{
    return std::int32_t(std::uint32_t(krok) >> 16);
}
constexpr std::int32_t JednostkaZKroku(std::int32_t krok)
{
    return krok & 0xFFFF;
}

// The date after `data` by the packed step: count days, count weeks of 7 days, or count calendar
// months keeping the day of the month (clamped to the target month's last day); the time of day
// is kept. Any other unit gives the same date.
TDateTime NastepnaData(TDateTime data, std::int32_t krok);
// The date part (midnight) of a date-time.
TDateTime CzescDaty(TDateTime data);

// The series data that is not stored in the records but follows from the occurrences.
struct TDaneSerii
{
    std::int32_t IntervalType = kWgCzasu;
    std::int32_t Interval_time = 0;
    std::int32_t Interval_lkm = 0;
    std::int32_t Interval_mh = 0;
    std::int32_t FinishLkm = 0;
    std::int32_t FinishMh = 0;
    TDateTime GroupStartTime = 0;
    TDateTime GroupEndTime = 0;
    friend bool operator==(const TDaneSerii &, const TDaneSerii &) = default;
};

// One occurrence as the rules see it: its start and the readings at which it is due.
struct TWystapienie
{
    TDateTime Start = 0;
    std::int32_t Licznik = 0;     // LicznikWykonania
    std::int32_t Motogodziny = 0; // Motogodziny
};

// The series data rebuilt at load from the occurrences of one series (sorted by start): the group
// dates from the first and the last start, the steps from the first two, the finish values from
// the last when its step is above 0; Interval_time is the stored step of the records.
TDaneSerii OdbudujSerie(const std::vector<TWystapienie> &posortowane, std::int32_t krok);

// Which event a new occurrence copies: the event the user edited, or the earliest occurrence of
// the series (when the series is generated from its first event).
enum class ZrodloKopii { Edytowane, Najwczesniejsze };

// What the rules act on: the occurrences of one series and the operations on them.
class TCelSerii
{
public:
    virtual ~TCelSerii() = default;
    // The occurrences sorted by start, ascending.
    virtual std::vector<TWystapienie> Wystapienia() const = 0;
    // A copy of the source on the day `dzien` (midnight) at the source's time of day, with the
    // given readings where given (the source's otherwise).
    virtual void DodajKopie(ZrodloKopii zrodlo, TDateTime dzien,
                            std::optional<std::int32_t> licznik,
                            std::optional<std::int32_t> motogodziny) = 0;
    // Deletes the occurrence at the index of Wystapienia().
    virtual void UsunWystapienie(int indeks) = 0;
    // Sets a series value on every occurrence.
    virtual void UstawKoniec(TDateTime koniec) = 0;
    virtual void UstawFinishLkm(std::int32_t wartosc) = 0;
    virtual void UstawFinishMh(std::int32_t wartosc) = 0;
    // Sets FinishLkm / FinishMh on the occurrence at the index only.
    virtual void UstawFinishLkmWystapienia(int indeks, std::int32_t wartosc) = 0;
    virtual void UstawFinishMhWystapienia(int indeks, std::int32_t wartosc) = 0;
    // Bit 8: the edited event's caption, duration, label, message and common fields copied to
    // every occurrence.
    virtual void KopiujPolaWspolne() = 0;
    // Bit 4: the edited event's fields copied into the earliest occurrence, which keeps its XID.
    virtual void KopiujDoNajwczesniejszego() = 0;
    // The ModificationFlag of the edited event, cleared bit by bit before each bit acts.
    virtual void UstawFlage(std::int32_t flaga) = 0;
    // The group deleting state around deletions of occurrences.
    virtual void UsuwanieGrupowe(bool trwa) = 0;
};

// Generates the occurrences after the first one of a series: by time only, by odometer (bit 2)
// or by engine hours (bit 4 without bit 2), copies of the earliest occurrence. A loop stops when
// its date or its reading would not advance (a step count of 0, an unknown unit, a step of 0 or
// less), so such a series keeps its first event. The number of copies added.
int GenerujSerie(const TDaneSerii &dane, std::int32_t licznik, std::int32_t motogodziny,
                 TCelSerii &cel);

// Acts on the bits of ModificationFlag of an edited occurrence whose series data is `dane`, in
// the order 1, 2, 128, 64, 32, 16, 8, 4, each bit cleared before it acts.
void ZastosujZmiane(std::int32_t flaga, const TDaneSerii &dane, TCelSerii &cel);

// Deletes every occurrence, or every one but the earliest.
void UsunSerie(TCelSerii &cel, bool zostawNajwczesniejsze);

} // namespace velmo::serie
