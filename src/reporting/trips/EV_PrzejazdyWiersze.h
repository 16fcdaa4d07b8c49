#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "reporting/trips/EV_Przej_Opcje.h"
#include "reporting/trips/EV_Przej_OpcjeKol.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One row of the trips report. Both events are whole copies, so that every column is drawn without
// going back to the event list; a row without an end has an all-zero end event (time 0).
struct TRekEkran
{
    std::int32_t Rodzaj = 0;
    std::int32_t Tlo = velmo::kKolorBialy;
    std::int32_t KolorTekstu = velmo::kKolorCzarny;
    TRekZdarzenie Start;
    TRekZdarzenie Koniec;
    QString Uwaga; // 100
    std::int32_t KolorUwagi = 0;
    std::int32_t TloUwagi = 0;
    QString Lokalizacja; // 180
    std::int32_t PierwszeZdarzenie = -1;
    std::int32_t OstatnieZdarzenie = -1;
    QString Nazwa; // 40
    std::int32_t PobytPonizejMin = 0;
    std::int32_t PobytPowyzejMax = 0;
    std::int32_t NumerWejscia = 0;
    QString Kierowcy; // 200
    std::int32_t Lp = 0;
    std::uint8_t Prywatny = 1;
    QString Aktywnosc;
    // the icon ids of the inputs shown in "Wejścia", in input order (EV_Przejazdy::IkonyWejsc)
    std::array<std::int32_t, 10> IkonyWejsc{};
    // the vehicle whose events made the row (its notes are kept under it)
    std::int32_t SNPojazdu = 0;

    bool MaKoniec() const { return Koniec.Czas() != 0; }
    double CzasStartu() const { return Start.Czas(); }
};

using ListaWierszy = std::vector<std::unique_ptr<TRekEkran>>;

namespace EV_PrzejazdyWiersze {

// The row kinds.
enum Rodzaj : std::int32_t {
    WejscieWl = 1,
    WejscieWyl = 2,
    WyjazdZKraju = 3,
    WjazdDoKraju = 4,
    Tankowanie = 5,
    Ubytek = 6,
    TempMax = 7,
    TempMin = 8,
    Predkosc = 9,
    Obroty = 10,
    PomiarOkresowy = 11,
    Pomiar = 12,
    Jazda = 13,
    Postoj = 14,
    Zatrzymanie = 15,
    Obszar = 16,
    ObszarLokalny = 17,
    BrakDanych = 18,
    PrzejazdUlica = 19,
    NowyDzien = 20,
    SumaDnia = 21,
    Uderzenie = 22,
    Komunikat = 23,
    NaglowekPojazdu = 24,
    AktywnoscKierowcy = 25,
    Komponent = 26,
    FakturaTankowania = 27,
};

// The colour pair of a row kind; -1 for a kind without one.
int ParaKolorow(std::int32_t rodzaj);

// The names the rows are given, answered by the name caches in the program.
struct TUslugi
{
    std::function<QString(std::int32_t)> NazwaObszaru;
    std::function<bool(std::int32_t, std::int32_t &, std::int32_t &)> ParametryObszaru;
    std::function<QString(std::int32_t)> NazwaKomponentu;
    std::function<QString(std::int32_t)> NazwaKierowcy;
    // (the event's vehicle reference, the message text, out colours): false when the message
    // names no virtual input with colours
    std::function<bool(std::int32_t, const QString &, std::int32_t &, std::int32_t &)>
            KoloryWejsciaWirtualnego;
    // the program's own name caches
    static TUslugi Programu();
};

// One fuel invoice of the vehicle as the report reads it.
struct TFaktura
{
    TDateTime Data = 0;
    double Litry = 0;
    QString Adres; // the station
};

struct TParametry
{
    TRekOpcjePrzej Opcje;
    TRekKoloryPrzej Kolory;
    TDateTime Start = 0; // from date + from time
    TDateTime Koniec = 0; // to date + to time
    // the vehicle's invoices (with "Faktury tankowań") and its KSY11 word of their tolerances
    std::vector<TFaktura> Faktury;
    std::int32_t KSY11 = 0;
};

// The position text of a row made from an event: latitude and longitude in the general format of
// 8 significant digits, two blanks between them.
QString TekstPolozenia(const TRekZdarzenie &e);

// The row in place by (start, kind): after every row that starts earlier, or at the same time with
// a kind not above its own, so rows of equal start and kind keep the order in which they came.
void WstawWiersz(ListaWierszy &rows, std::unique_ptr<TRekEkran> row);

// The drivers of a trip: the id held most often over the events first..last (once per slot), the
// first met winning a tie; 0 when none.
std::int32_t KierowcaPrzejazdu(const std::vector<TRekZdarzenie> &events, int first, int last);

struct TWynik
{
    ListaWierszy Wiersze;
    // every read event's counter of the chosen source was a whole number of kilometres
    bool CaleKm = true;
    // the times of communicator messages holding the business word
    std::vector<TDateTime> CzasySluzbowe;
};

// The rows of one vehicle's prepared events: every row kind the options ask for, the short drives
// and stops dropped, the merges, the period and weekday filters, the halts below 10 s dropped, and
// the "Lp" numbers of drives, stops and halts.
TWynik WyznaczWiersze(const std::vector<TRekZdarzenie> &events, const TParametry &p,
                      const TUslugi &uslugi);

} // namespace EV_PrzejazdyWiersze
