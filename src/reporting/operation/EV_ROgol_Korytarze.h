#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "core/Zdarzenie.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The operation report's page "Korytarze": every passage of the vehicle through a corridor (or a
// toll road), under a head row per corridor with the passages' total time and distance. A
// passage carries the user's note, kept in the notes store under the report kind 8.
namespace EV_ROgol_Korytarze {

inline constexpr std::int32_t kRodzajUwag = 8;
inline constexpr int kRodzaje = 7;
inline constexpr int kKolumnaUwag = 6;

enum RodzajWiersza : std::uint8_t { Glowa = 1, Przejazd = 2 };

struct TRekPrzejazdKorytarza
{
    static constexpr int kNazwa = 60, kUwaga = 120;

    std::uint8_t Rodzaj = Przejazd;
    std::int32_t Korytarz = 0;
    QString Nazwa;
    TDateTime Czas = 0;        // a head: the passages' total time; a passage: its entry
    std::int32_t Dystans = 0;  // metres; a head: the total
    TDateTime Wyjazd = 0;      // a passage: its exit
    QString Uwaga;
    velmo::TColor KolorUwagi = 0; // 0: the cell's own colours
    velmo::TColor TloUwagi = 0;
};
using ListaPrzejazdow = std::vector<std::unique_ptr<TRekPrzejazdKorytarza>>;

// The note of a row as the store gives it (an empty text and zero colours when there is none).
struct TUwaga
{
    QString Tekst;
    velmo::TColor KolorNapisu = 0;
    velmo::TColor KolorTla = 0;
};

struct TKontekstWyznaczania
{
    int ZrodloLicznika = 2; // the report's odometer source
    std::function<QString(std::int32_t id)> NazwaKorytarza;
    // The note of a row: its time and its row code (KodWiersza).
    std::function<TUwaga(TDateTime czas, std::int32_t kod)> Uwaga;
};

// The passages of the events in [poczatek, koniec]: an event with another corridor than the open
// passage's closes it and opens the next one, an event without a corridor closes it, and a
// passage still open after the range ends at the last event of the whole list. The heads come in
// the order the corridors were first met; then the rows are sorted by name (bytes), kind (the
// head first) and time, and take their notes. Empty for a vehicle without events.
void WyznaczKorytarze(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime koniec,
                      TDateTime poczatek, const TKontekstWyznaczania &ctx, ListaPrzejazdow &lista);

// The key of a row's note beside its time: kind x 10000000 + corridor id.
std::int32_t KodWiersza(const TRekPrzejazdKorytarza &w);

// The cell of a column kind and a grid row (row 0 the headings); rows past the list are empty.
// The "km" of the distances stays in every output.
void KomorkaKorytarze(int rodzaj, int wiersz, const ListaPrzejazdow &lista, TKomorkaDruku &k);

// The passage of a grid row, nullptr for a head or a row past the list.
TRekPrzejazdKorytarza *PrzejazdWiersza(const ListaPrzejazdow &lista, int wiersz);

// What the note dialog's OK leaves in the row: the text cut to 120 characters, the font colour
// when it is not 0, the background unless it is white.
void UstawUwage(TRekPrzejazdKorytarza &w, const QString &tekst, velmo::TColor napis,
                velmo::TColor tlo);

} // namespace EV_ROgol_Korytarze
