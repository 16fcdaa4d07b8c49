#pragma once

#include "core/DateTime.h"
#include "maps/ImportMapyZew.h"
#include "reporting/detail/RPTOpcje.h"
#include "reporting/detail/RaportSzczegolowyDane.h"
#include "reporting/detail/RaportSzczegolowySiatki.h"

#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class TORaportSzczegolowyLogika;
struct TRekZdarzenieStare;

// The outside map program reached through its automation ("Transport+"): a period's route on its
// "Jazda" layer, one vehicle symbol on its "Pojazdy" layer, the view centred. The program's own
// adapter stands behind the default one; tests put a fixture in its place.
class TMapaAnimacjiTelemetrii
{
public:
    virtual ~TMapaAnimacjiTelemetrii() = default;
    // Whether the program can be reached at all (asked before anything is sent).
    virtual bool Dostepna() = 0;
    // Events `pierwszy` .. `ostatni` (indexes of the event list) as the route, drawn beside `okno`.
    virtual void PokazTrase(const TORaportSzczegolowyLogika &raport, int pierwszy, int ostatni,
                            const TRekOpcjeRTM &opcje, const QRect &okno)
            = 0;
    // The vehicle symbol at event `indeks`.
    virtual void PokazPojazd(const TORaportSzczegolowyLogika &raport, int indeks, const QRect &okno)
            = 0;
    virtual void Centruj(double szer, double dl, int zoom) = 0;
    // The program's objects released (the window closes).
    virtual void Zwolnij() = 0;
};

// The adapter over the program's outside-map module (OObslugaMTPlusCOM); unavailable when the
// module is missing or cannot connect, which is always so on this system.
std::unique_ptr<TMapaAnimacjiTelemetrii> MapaAnimacjiTransportPlus();

// The telemetry-on-map window's state and commands, headless: the detailed report's positions and
// events shown in two grids, ranges of rows chosen by the period, by the menu and by dragging,
// the period of a choice sent to the outside map program (as a PCX5 track imported by keystrokes,
// or as a route through its automation with a vehicle symbol stepped along it), and areas made
// at an event. It reads the lists of the report it was opened by and never keeps their records:
// the report may read them again at any time. Grid rows count from 1 (under the header).
class TORaportTelemetrMapaLogika
{
public:
    static constexpr int kKrokMaks = 10000;
    static constexpr int kLimitTikowOkna = 60; // half-seconds of waiting for the program
    static constexpr int kDokowanie = 11;      // the import driver's docking step
    static constexpr int kZoomCentrowania = 11;

    // What the logic asks of the window and of the rest of the program.
    struct TUslugi
    {
        std::function<TKonfiguracjaMapyZew()> konfiguracja;
        std::function<bool()> transportPlus;      // the outside map is driven by its automation
        std::function<void(int ms)> czekaj;       // waits while events are handled (tests count it)
        std::function<QRect()> miejsceMapy;       // where the outside window stands docked
        std::function<QRect()> okno;              // this window's frame
        std::function<void()> naWierzch;          // this window to the foreground
        std::function<void(int ms)> zegarImportu; // the import driver's timer; 0 stops it
        std::function<void(const QString &tekst, const QString &tytul)> komunikat;
        std::function<std::optional<QString>(const QString &pytanie)> zapytajNazwe;
        std::function<void(const QString &nazwa, double szer, double dl)> nowyObszar;
        std::function<TDateTime()> teraz;
    };

    explicit TORaportTelemetrMapaLogika(TUslugi uslugi,
                                        std::unique_ptr<TMapaAnimacjiTelemetrii> mapa = {});
    ~TORaportTelemetrMapaLogika();

    // --- the report and its lists ---
    TORaportSzczegolowyLogika *Raport = nullptr;
    int LiczbaPozycji() const;
    int LiczbaZdarzen() const;
    std::optional<TDateTime> CzasPozycji(int wiersz) const;
    std::optional<TDateTime> CzasZdarzenia(int wiersz) const;
    // The record of event `indeks` (0-based) of the event list; null past it.
    const TRekZdarzenieStare *Zdarzenie(int indeks) const;

    // --- the window's state ---
    TOkresSzczeg Okres;             // the period fields of this window
    bool ZdarzeniaWidoczne = false; // "Każde zdarzenie": the events grid instead of the positions
    int WierszPozycji = 1, WierszZdarzenia = 1; // the grids' current rows
    std::array<int, 2> ZakresPozycji{-1, -1}, ZakresZdarzen{-1, -1};
    TRekOpcjeRTM Opcje;
    int AnimPierwszy = 0, AnimOstatni = 0, AnimBiezacy = 0;
    int AnimKrok = 1;
    int OdliczanieCentrum = 0;
    bool Animacja = false;         // the animation box checked
    bool AnimacjaDostepna = false; // the animation box enabled
    int KrokImportu = 0, TikImportu = 0;
    bool PierwszePokazanie = false;
    bool DwuklikTrwa = false;
    int Eksporty = 0; // tracks written, for the tests

    // Both ranges from the window's period: the start is the row after the leading rows not later
    // than the period's start, the end the row after the last row not later than its end, both
    // limited to the rows there are.
    void ZakresyZOkresu();
    static std::array<int, 2> Zakres(int liczba, const std::function<TDateTime(int)> &czas,
                                     TDateTime od, TDateTime do_);

    // --- dragging over a grid (false: positions, true: events) ---
    struct TMysz
    {
        char Stan = 'U'; // U up, D pressed on a row, X dragging
        int Wiersz = -1; // where it went down
    };
    TMysz MyszPozycji, MyszZdarzen;
    void MyszDol(bool zdarzenia, int wiersz);
    // A row reached while the button is held; true when the range changed (the grid repaints).
    bool MyszNadWierszem(bool zdarzenia, int wiersz);
    void MyszGora(bool zdarzenia);

    // --- the grids' menu, on the visible grid ---
    // "Początek" / "Koniec": the range's start or end at the current row, its time into the
    // period's start or end fields; false past the list.
    bool Poczatek();
    bool Koniec();
    void ZaznaczWszystko();

    // The period the choice on the visible grid stands for; nothing when there is none.
    std::optional<std::pair<TDateTime, TDateTime>> OkresZaznaczenia() const;

    // --- to the map ---
    // "Na mapę ->": false when no period was obtained.
    bool NaMape();
    // The track of the period written to `plik`: every event with a position whose time lies in
    // it, in list order, repeated points left out, then the end marker when that option is on.
    // False when the file cannot be written.
    bool ZapiszTrase(const QString &plik, TDateTime od, TDateTime do_) const;
    // One tick of the import driver (500 ms; 2000 ms in the docking step).
    void KrokImportuTimer();
    void ZatrzymajImport();
    // The window shown: the state the showing puts it in (the ranges from the period, the mouse
    // up, the animation off, the docking step in the keystroke mode).
    void PoPokazaniu();
    // The second's tick: the first after showing docks the outside window (and sends the period
    // in the "Transport+" mode); the centring countdown.
    void Timer1Timer();
    void Zamkniecie();

    // --- the animation ---
    // Whether the event's position can be shown: both latitude words non-zero and the longitude
    // words not the pair (0, 2).
    static bool PozycjaUzyteczna(const TRekZdarzenieStare &r);
    void Nastepny();
    void Poprzedni();
    void Polowa() { AnimKrok = std::max(1, AnimKrok / 2); }
    void Podwoj() { AnimKrok = std::min(kKrokMaks, AnimKrok * 2); }
    void DoPoczatku();
    void Centruj() { OdliczanieCentrum = 2; }
    void UstawBiezacy(int indeks); // the scroll bar released at an event
    void PokazBiezacy();
    // Double clicks on a grid row.
    void DwuklikPozycji(int wiersz);
    void DwuklikZdarzenia(int wiersz);
    void UstawAnimacje(bool wlaczona); // the box as the user or the options set it

    // --- areas ---
    // "Obsz": an area around the current event of the animation.
    bool ObszarBiezacy();
    // "Twórz obszar": an area around the middle event of the chosen period (only with "Filtr 0"
    // or "Filtr 1", or every event shown).
    bool TworzObszar();
    bool TworzObszarDozwolony() const;

    TUslugi &Uslugi() { return m_uslugi; }
    TMapaAnimacjiTelemetrii &Mapa() { return *m_mapa; }

private:
    bool transportPlus() const;
    bool obszarWokol(int indeks, const QString &pytanie);
    int pierwszeZdarzenieOd(TDateTime t) const;
    std::pair<int, int> zdarzeniaOkresu(TDateTime od, TDateTime do_) const;
    TORaportSzczegolowyDane *dane() const;

    TUslugi m_uslugi;
    std::unique_ptr<TMapaAnimacjiTelemetrii> m_mapa;
    bool m_niedostepnaZgloszona = false;
};

// How the window's two grids paint a row: headless, so that the colours are tested here.
namespace RaportTelemetrMapaSiatki {

inline constexpr TColor kTloZakresu = velmo::kolorRGB(180, 180, 255);
inline constexpr TColor kTloPrzerwy = velmo::kolorRGB(250, 250, 255);

struct TKomorka
{
    TColor Tlo = velmo::kolorRGB(240, 240, 255);
    TColor Czcionka = velmo::kKolorCzarny;
    bool TloZaznaczenia = false; // the grid's selection colour instead of Tlo
    QString Tekst;
};

// The background of a row by its colour kind: 1 refuel, 2 fuel loss, else plain.
TColor TloRodzaju(int znacznik);
bool WZakresie(const std::array<int, 2> &zakres, int wiersz);
// Column 0..3 of a positions row; `tytul` is the report's title text of standby rows.
TKomorka KomorkaPozycji(const TRekPozycjaSzcz &p, int kolumna, bool zaznaczony, bool wZakresie,
                        const QString &tytul);
// Column 0, 2 or 3 of an events row (column 1 holds the icons); `tytulowy` when the report shows
// the record as a standby title row, `przerwa` for its gap records.
TKomorka KomorkaZdarzenia(const TRekZdarzenieStare &r, bool tytulowy, bool przerwa, int znacznik,
                          int kolumna, bool zaznaczony, bool wZakresie, const TTekstySiatek &t);

} // namespace RaportTelemetrMapaSiatki
