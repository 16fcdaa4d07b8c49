#pragma once

#include "core/DateTime.h"
#include "core/ZdarzenieStare.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <vector>

// One episode of a vehicle's positions: a stop (WyznaczPostoje) or a segment of one of three kinds
// (WyznaczOdcinki). The positions are indices into the caller's list; the pointers are there for
// the callers that read the records directly.
struct TRekOdcinek
{
    const TRekZdarzenieStare *PierwszaPozycja = nullptr;
    const TRekZdarzenieStare *OstatniaPozycja = nullptr;
    std::int32_t PierwszyIndeks = 0;
    std::int32_t OstatniIndeks = 0;
    std::uint8_t Otwarty = 0; // the stop still went on at the end of the data
    std::int32_t Rodzaj = 0;  // 0 ignition off ("Postój"), 1 standing with ignition on, 2 driving
};

// Cuts one vehicle's time-ordered positions into stop episodes or into drive/stop segments. It
// owns no data: the caller sets Pozycje, runs one computation and reads Epizody. The list must
// not change during a call, and a computation empties the episodes first, so one module can be
// run again on other positions.
class TOObslJazdaPostoj : public QObject
{
    Q_OBJECT
public:
    explicit TOObslJazdaPostoj(QObject *parent = nullptr);

    const std::vector<TRekZdarzenieStare> *Pozycje = nullptr;
    std::vector<TRekOdcinek> Epizody;

    void WyczyscEpizody() { Epizody.clear(); }
    // Stop episodes: a position stands with the ignition off or, with the ignition on, at a speed
    // of at most `progPredkosci` and less than 150 m from the position before it; a group of
    // standing positions is kept when any of them has the ignition off or it lasts at least
    // `minCzas` whole minutes. With `tylkoZaplon` only the ignition decides.
    void WyznaczPostoje(int progPredkosci, int minCzas, bool tylkoZaplon);
    // Segments of the kinds 0, 1 and 2, short ones (< 60 s) taken into the segment before them.
    void WyznaczOdcinki();

    // Whether the position index lies inside an episode.
    bool CzyPostoj(int indeks) const;
    // The same search; on a hit the episode's duration (up to now for an episode still open).
    bool CzasPostoju(int indeks, TDateTime &czas) const;
    bool PostojWPozycji(int indeks, TDateTime &czas) const { return CzasPostoju(indeks, czas); }

    // The clock an open stop counts up to; tests fix it.
    static void ustawZegar(std::function<TDateTime()> zegar);

private:
    const TRekOdcinek *epizodIndeksu(int indeks) const;
};
