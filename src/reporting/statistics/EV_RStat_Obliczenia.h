#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "core/Zdarzenie.h"
#include "events/CacheDanychB.h"
#include "events/ObliczPodsumowanie.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "tables/SpecialDayRows.h"

#include <QString>

#include <array>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace EV_Odczyt {
class TIndeksCacheE;
}
class TOCacheDanychB;

// The statistics report's computation: one row per vehicle with its period summary and its
// special-day group summaries, the cell texts of every column, the sort keys and the totals of the
// sheet "Podsumowanie". Nothing here shows a window or asks the server; a vehicle is computed from
// values prepared beforehand, so that several vehicles can be computed at once on worker threads.
namespace EV_RStat_Obliczenia {

using ListaZdarzen = std::vector<TRekZdarzenie>;
using EVObliczenia::ListaPodsumowan;

// One fuel invoice of a vehicle: its time and litres.
struct TFaktura
{
    TDateTime Data = 0;
    double Litry = 0;
};

// The statistics row of one vehicle.
struct TRekEkran
{
    std::int32_t IdPojazdu = 0;
    QString NazwaPojazdu;            // up to 40 characters
    std::int32_t TP1 = 11;           // kind 14: a machine, consumption per hour
    std::int32_t StawkaWebasto = 0;  // tenths of a litre per hour
    std::int32_t StawkaAgregatu = 0; // tenths of a litre per hour
    std::int32_t Norma = 0;          // tenths of a litre per 100 km (per hour for kind 14)
    // the inputs named "WEBASTO on" and "AGREGAT on": 1..32, 0 none, -1 all descriptions defaults
    std::int32_t NumerWebasto = 0;
    std::int32_t NumerAgregat = 0;
    TRekEV_PodsumowanieOgolne Podsumowanie;
    ListaPodsumowan Grupy;  // per special-day group, in the engine's order
    ListaPodsumowan Grupy2; // kept empty
    // CO2 in grams of the whole summary and of each group (the summary record has no field for it)
    std::int64_t CO2 = 0;
    std::vector<std::int64_t> CO2Grup;
    TOCacheDanychB::OpisyWejsc OpisyWejsc = TOCacheDanychB::DomyslneOpisyWejsc();
    TDateTime OstatniKontakt = 0;
    double OstatniaX = 0, OstatniaY = 0;
    QString OstatniAdres, OstatniObszar;
    std::uint8_t KanalGPRS = 0;
    std::uint8_t PozycjaAktualna = 0;
    TDateTime OstatniGPS = 0;
    QString Uwaga; // up to 100 characters
    std::int32_t KolorCzcionkiUwagi = 0;
    std::int32_t KolorTlaUwagi = 0;
    std::uint8_t DoUsuniecia = 0;
};
using ListaWierszy = std::vector<std::unique_ptr<TRekEkran>>;

void ZerujWiersz(TRekEkran &w);

// What a row takes of the vehicle base (the name caches by default).
struct TDanePojazdu
{
    QString Nazwa;
    std::int32_t TP1 = 11;
    std::int32_t StawkaWebasto = 0, StawkaAgregatu = 0, Norma = 0;
    std::int32_t WspolczynnikCO2 = 0;    // grams per km
    std::int32_t V1 = 0, V2 = 0, V3 = 0; // speed limits, km/h
    TOCacheDanychB::OpisyWejsc OpisyWejsc = TOCacheDanychB::DomyslneOpisyWejsc();
};
using ZrodloDanychPojazdu = std::function<TDanePojazdu(std::int32_t id)>;
// The vehicle's values from the name caches (the global one for nullptr; defaults without one).
TDanePojazdu DanePojazduZCache(TOCacheDanychB *names, std::int32_t id);

// The input number 1..32 whose name equals the text exactly (the first); otherwise -1 when all 32
// descriptions are defaults, else 0.
std::int32_t NumerWejsciaWgNazwy(const TOCacheDanychB::OpisyWejsc &opisy, const QString &name);

// Adds the vehicle's row unless it has one (then the row only loses its to-remove mark); a new row
// is reset, filled and appended. Returns the row.
TRekEkran &DodajPojazd(ListaWierszy &lista, std::int32_t id, const ZrodloDanychPojazdu &dane);
// Every row's input descriptions and the two input numbers again.
void OdswiezWejscia(ListaWierszy &lista, const ZrodloDanychPojazdu &dane);

// What the computation of every vehicle shares: the period, the options and the special days,
// all prepared on the GUI thread.
struct TUstawieniaObliczen
{
    TDateTime Od = 0, Do = 0;
    TRekOpcjeROgol OpcjeROgol; // the operation report's options (evrogol.bic)
    std::vector<glowny::TDzienSpecjalny> DniSpecjalne;
    // the virtual-input pass (the engine's by default)
    std::function<void(std::int32_t sn, ListaZdarzen &)> WejsciaWirtualne;
};

// What one vehicle's computation needs beyond its row.
struct TZadaniePojazdu
{
    std::int32_t SN = 0;
    EVObliczenia::TUstawieniaPojazdu Ustawienia;
    std::int32_t WspolczynnikCO2 = 0;
    std::vector<TFaktura> Faktury; // the vehicle's invoices dated within the period
};
// The vehicle's job from the name caches and the invoice table (GUI thread).
TZadaniePojazdu PrzygotujZadanie(const TRekEkran &w, const TUstawieniaObliczen &u,
                                 TOCacheDanychB *names, const std::vector<TFaktura> &faktury);

// The vehicle's cached days from start - 2 to end + 2 (plain files only, through the listing),
// then identifier changes, special days, virtual inputs and, with a start above 0, the period's
// boundaries.
void WczytajZdarzenia(const EV_Odczyt::TIndeksCacheE &indeks, const TZadaniePojazdu &z,
                      const TUstawieniaObliczen &u, ListaZdarzen &lista);
// The row's summary and groups from the events read, then invoices, CO2 and the last GPS time.
void ObliczPojazd(TRekEkran &w, ListaZdarzen &lista, const TZadaniePojazdu &z,
                  const TUstawieniaObliczen &u);
// Both, for one vehicle.
void WyznaczPojazd(TRekEkran &w, const EV_Odczyt::TIndeksCacheE &indeks, const TZadaniePojazdu &z,
                   const TUstawieniaObliczen &u);
// The row's computed values (summary, groups, CO2, last GPS time) reset.
void ZerujWyniki(TRekEkran &w);

// The rows of a run computed by the fleet runner: every row's results reset, then each vehicle
// computed on a worker with its own event list and put into its row by position on the calling
// thread. `zadania` holds one job per row. Returns the vehicles computed (a cancel leaves the
// others reset).
struct TParametryFloty
{
    int Watki = 0; // 0: the machine's, 1: serial on the calling thread
    std::function<bool()> Przerwij;
    std::function<void(int gotowe)> Postep;
};
int ObliczFlote(ListaWierszy &lista, const std::vector<TZadaniePojazdu> &zadania,
                const EV_Odczyt::TIndeksCacheE &indeks, const TUstawieniaObliczen &u,
                const TParametryFloty &p);

// --- columns
// --------------------------------------------------------------------------------------

inline constexpr int kLiczbaKolumn = 70;

struct TKolumna
{
    int Id;
    const char *Nazwa;    // in the column chooser
    const char *Naglowek; // "|" breaks the line
    velmo::TColor Tlo;
};
// The catalogue in its listing order (every id 0..69 once).
const std::vector<TKolumna> &Kolumny();
const TKolumna *Kolumna(int id);
// The default order: the catalogue without 46..51 (64 columns).
const std::vector<int> &DomyslnaKolejnosc();

// The names of the four speed-range columns 66..69.
struct TNazwyPrzedzialow
{
    QString Nazwy[4] = {QStringLiteral("Przedział V1"), QStringLiteral("Przedział V2"),
                        QStringLiteral("Przedział V3"), QStringLiteral("Przedział V4")};
};
// The names after the vehicles' limits (V1, V2, V3 per vehicle in row order): "<V1" .. ">V3" when
// any vehicle differs from the first, else the km/h texts of the first vehicle with V1 and V2
// above 0; otherwise unchanged.
void OpisyPrzedzialowV(TNazwyPrzedzialow &nazwy, const std::vector<std::array<std::int32_t, 3>> &v);

struct TKontekstKomorek
{
    TDateTime Teraz = 0;
    bool BezJednostek = false;   // a CSV file being written
    std::int32_t CenaPaliwa = 0; // hundredths of PLN per litre
    std::int32_t Tolerancja = 3; // percent
    const TNazwyPrzedzialow *Przedzialy = nullptr;
};

struct TKomorka
{
    QString Tekst;
    int Rozmiar = 10;
    velmo::TColor Tlo = 0;
    velmo::TColor Czcionka = 0;
};

// The cell of a vehicle row (grupa -1) or of one of its group rows.
TKomorka TekstKomorki(int kolumna, const TRekEkran &w, int grupa, const TKontekstKomorek &k);
// The header text of a column (speed ranges by their current names).
QString NaglowekKolumny(int kolumna, const TNazwyPrzedzialow *przedzialy = nullptr);
// The sort key of a vehicle row.
double KluczSortowania(int kolumna, const TRekEkran &w);
// Row order: the keys of the sort column (names when 0 or equal keys), in the direction given.
bool Mniejszy(const TRekEkran &a, const TRekEkran &b, int kolumna, bool malejaco);

// Litres of the input's on-time at a rate of tenths of a litre per hour; 0 outside 1..32.
double LitryWejscia(const TRekEV_PodsumowanieOgolne &s, int numer, std::int32_t stawka);
// The fuel cost in hundredths; 0 when an input number is negative.
std::int64_t KosztPaliwa(const TRekEkran &w, const TRekEV_PodsumowanieOgolne &s, std::int32_t cena);
// The age text of a time ("3:05", "0d. 3h", "45dni").
QString WiekTekst(TDateTime teraz, TDateTime t);

// --- the totals of "Podsumowanie"
// -----------------------------------------------------------------

struct TPodsumowanie
{
    std::int32_t Liczba = 0;
    double CzasJazdy = 0, CzasWKraju = 0, CzasZaGranica = 0;
    std::int64_t Dystans = 0, SredniDystans = 0;
    std::int64_t DystansZuzycia = 0, DystansCAN = 0;
    double Zuzycie = 0, ZuzycieCAN = 0, Tankowania = 0, Ubytki = 0;
    double SrednieZuzycie = 0, SrednieZuzycieCAN = 0;
    std::int64_t Koszt = 0; // hundredths
};
// A vehicle counts when its data percentage is strictly above the threshold; the average distance
// divides by the counted vehicles (0 when none).
TPodsumowanie ObliczPodsumowanie(const ListaWierszy &lista, std::int32_t prog, std::int32_t cena);
inline constexpr int kWierszePodsumowania = 14; // with the header
// Row 0 is the header; column 0 the name, 1 the value.
TKomorka TekstKomorkiPodsumowania(int kolumna, int wiersz, const TPodsumowanie &p,
                                  bool bezJednostek);

} // namespace EV_RStat_Obliczenia
