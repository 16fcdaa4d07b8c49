#pragma once

#include "core/ZdarzenieStare.h"
#include "events/DostepBDZ.h"
#include "reporting/mainmap/MXGlowneMapa.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The data side of the detailed telemetry report: the period's events of one vehicle cleaned
// (standby runs merged, gap records inserted), one entry per event for the events grid, and the
// events grouped into positions for the positions grid and the charts. Headless: the window
// feeds it the reader's list and its switches and shows what it built.

// One entry per event, in the order of the event list.
struct TRekWpisZdarzenia
{
    std::int32_t Zdarzenie = 0; // index in the event list
    std::int32_t Pozycja = -1;  // the position that holds the event; -1 before positions exist
    std::int32_t Znacznik = 0;  // 0 none, 1 refuel, 2 fuel loss
};

// One event of a position.
struct TRekProbka
{
    double Paliwo = 0;
    std::int32_t Surowe1 = 0, Surowe2 = 0; // 1023 minus the two analogue readings
    double Czas = 0;
    std::int32_t Predkosc = 0;
    std::int32_t Zdarzenie = 0; // index in the event list
};

struct TRekPozycjaSzcz
{
    double Czas = 0; // the time of the position's first event
    std::vector<TRekProbka> Probki;
    double Paliwo = 0;
    std::int32_t IdZdarzenia = 0; // the entry of the position's first event
    std::int32_t Znacznik = 0;    // 0 none, 1 refuel, 2 fuel loss
    std::uint8_t Rodzaj = 1;      // 1 position, 2 standby, 3 gap
    std::int32_t Obroty = 0;
    std::int32_t Predkosc = 0;
    std::int32_t Temperatura = 0;
    std::int32_t SygnalKol = 0;
    double Napiecie = 0;
    std::int32_t Satelity = 0;
    std::int32_t TemperaturaModulu = 0;
};

// The period as entered: dates "yy-mm-dd" and times "hh:mm".
struct TOkresSzczeg
{
    QString DataOd, CzasOd = QStringLiteral("00:00"), DataDo, CzasDo = QStringLiteral("23:59");
    // Monday of the week of `teraz` to its day, 00:00 to 23:59.
    static TOkresSzczeg Domyslny(TDateTime teraz);
    // The start and end as the run reads them ("20" + date, time + ":00"); nothing for an
    // impossible date or time.
    std::optional<TDateTime> Od() const;
    std::optional<TDateTime> Do() const;
    // Whether a time lies in the entered period, both ends included: the positions grid ends at
    // the entered minute's start, the events grid at its last second.
    bool WOkresiePozycji(TDateTime t) const;
    bool WOkresieZdarzenia(TDateTime t) const;
};

class TORaportSzczegolowyDane
{
public:
    // Switches the window sets before a run.
    bool ScalajCzuwanie = true; // not "Dane z okresu czuwania"
    std::int32_t MinutyPrzerwy = 25;
    int Filtr = 1;            // the filter button down: 0..3
    bool Wygladzanie = false; // "Wygładzanie"

    // The event list: the reader's own records, changed in place by PrzygotujZdarzenia (others
    // that read the reader see the cleaned list), with what this report adds kept beside them.
    std::vector<TRekZdarzenieStare> *Zdarzenia = nullptr;
    std::vector<TDodatekZdarzenia> Dodatki;
    std::vector<TRekWpisZdarzenia> Wpisy;
    std::vector<TRekPozycjaSzcz> Pozycje;

    // 0, 1, 5 or 20 minutes for the filter buttons 0..3.
    static int MinutyFiltra(int filtr);
    int MinutyFiltra() const { return MinutyFiltra(Filtr); }

    // Merges the standby runs (when ScalajCzuwanie), inserts the gap records (when MinutyPrzerwy
    // is above 0) and builds one entry per event. Each step makes one pass over the list, so a
    // vehicle-month stays linear.
    void PrzygotujZdarzenia();
    // Reads the vehicle's events of [od, do_] through the reader (invalid positions left out with
    // `pominBledne`), takes the reader's list as the event list, cleans it and builds the
    // positions. The reader's result: 1 without a vehicle, when the window warns with "dial5" and
    // goes on with what the reader holds.
    int Wyznacz(TODostepBDZ &czytnik, std::int32_t idPojazdu, TDateTime od, TDateTime do_,
                bool pominBledne);
    // Groups the entries into positions by the filter, with their fuel, smoothing and telemetry.
    void BudujPozycje();

    // A standby record that the merged view shows as a standby row.
    bool RekordCzuwania(std::size_t i) const;
    bool RekordPrzerwy(std::size_t i) const { return i < Dodatki.size() && Dodatki[i].Luka; }

    // The mean of the levels nearest their plain mean: (2n) div 3 of them, all when n <= 3.
    static double SredniaObcieta(std::vector<double> wartosci);
    // Each unmarked position becomes the weighted mean of itself and up to three before it
    // (weights 10, 8, 6, 4), never reaching back over a marked one; in order, over the values
    // already smoothed.
    static void WygladzPaliwo(std::vector<TRekPozycjaSzcz> &pozycje);
    // The fuel mark of a record: 1 refuel, 2 loss, 0 none.
    static int ZnacznikRekordu(const TRekZdarzenieStare &r);

private:
    void scalCzuwanie();
    void wstawPrzerwy();
    void budujPoJednym();
    void budujFiltrowane(int minuty);
    void wartosciTelemetrii(bool kazdeZdarzenie);
    TRekProbka probka(std::int32_t i) const;
};
