#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/ObliczPodsumowanie.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/roadcards/EV_KartyDrogowe_Opcje.h"
#include "tables/SpecialDayRows.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace EV_Odczyt {
class TIndeksCacheE;
}
class TOCacheDanychB;
class TOWarstwaBaz;
class TOCacheGeo;

// The road cards: the trip sheets a driver opens and closes on the in-cab terminal, found in a
// vehicle's cached events by the communicator informations of the road-card options. A vehicle's
// cards are found and summed on a worker (nothing there shows a window, asks the server or reads
// a name cache); what needs the name caches and the address database (names, drivers, places,
// the communicator rows) and everything that depends on the cards before (ordinals, the
// continuity check, the totals, the labels) is done on the calling thread, vehicle by vehicle in
// the order of the choice, so the fleet runner gives exactly what one thread gives.
namespace EV_KartyDrogowe {

using ListaZdarzen = std::vector<TRekZdarzenie>;

// --- the rows
// ----------------------------------------------------------------------------------------

enum RodzajWiersza : std::int32_t { Karta = 1, WpisRQ = 2, NaglowekRQ = 3 };

// One other-cost slot: an amount in hundredths (-1 a free slot) and a currency of up to 6
// characters.
struct TKoszt
{
    std::int32_t Kwota = -1;
    QString Waluta;
    friend bool operator==(const TKoszt &, const TKoszt &) = default;
};
inline constexpr int kSlotowKosztow = 10;
using TKoszty = std::array<TKoszt, kSlotowKosztow>;

// Adds an amount under its currency: to the used slot of exactly that currency (case-sensitive),
// else into the first free slot with the currency cut to 6 characters; false when all ten slots
// hold other currencies (the amount is not counted).
bool DodajKoszt(TKoszty &koszty, std::int32_t kwota, const QString &waluta);
// The cost text of a schedule entry in hundredths: digits with one decimal separator ('.' or ',')
// read as written ("120,50" and "120.50" 12050, "79.5" 7950); a grouped amount ("1.234,56",
// "1 234,56", "1,234.56") reads its thousands separators (123456); a text without digits 0.
std::int32_t KwotaKosztu(const QString &tekst);

// A row of the card list. A card (kind 1) owns its events; a communicator entry (kind 2) uses
// Czas, Etykieta (the information's name), MiejsceKoniec (its content with the definition's
// labels), MiejsceStart (the address of its position) and Licznik; a heading (kind 3) only its
// kind. Entries and headings point at their card.
struct TRekEkran
{
    std::int32_t Rodzaj = Karta;
    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    std::int32_t Lp = 0;  // 1, 2, 3 ... across all vehicles of one computation
    char Zwiniecie = '+'; // '+' the communicator rows hidden, '-' shown
    QString Kierowcy;     // sorted byte-wise, without repeats, joined by "; "
    QString NazwaPojazdu;
    std::int32_t TP1 = 0; // 14: consumption per hour
    ListaZdarzen Zdarzenia;
    // over the card's events; the invoice count and litres are the card's own invoices
    TRekEV_PodsumowanieOgolne Podsumowanie;
    TKoszty InneKoszty;
    QString MiejsceStart, MiejsceKoniec;
    bool StartZgodny = true, KoniecZgodny = true;
    std::int32_t Pustobiegi = 0; // metres driven unloaded
    QString Etykieta;            // "Bus 7_20240304_02"
    // kind 2
    TDateTime Czas = 0;
    std::int32_t Licznik = 0; // metres, the counter of the odometer source
    const TRekEkran *KartaNad = nullptr; // kinds 2 and 3: the card above

    TDateTime Start() const { return Podsumowanie.Poczatek(); }
    TDateTime Koniec() const { return Podsumowanie.Koniec(); }
    bool Anomalia() const { return !StartZgodny || !KoniecZgodny; }
};
using ListaWierszy = std::vector<std::unique_ptr<TRekEkran>>;
using Wiersze = std::vector<TRekEkran *>;

// The totals of one computation (the page "Podsumowanie").
struct TSumy
{
    std::int32_t Pojazdy = 0; // vehicles with at least one card
    std::int32_t Karty = 0;
    std::int32_t Pustobiegi = 0, Dystans = 0, DystansWKraju = 0; // metres
    double Zatankowano = 0, Faktury = 0;                          // litres
    TKoszty InneKoszty;
};

// The rows of one computation: every row (owning), the cards, the rows shown and the snapshot of
// the rows shown at the end of the computation (referring).
struct TStan
{
    ListaWierszy Wszystkie;
    Wiersze KartyLista;
    Wiersze Widoczne;
    Wiersze Migawka;
    TSumy Sumy;
    void Wyczysc(); // every row freed, the totals reset
};

// --- what a computation reads
// -----------------------------------------------------------------------

// An invoice of the refuelling-invoice table: the vehicle, its date and litres.
struct TFaktura
{
    std::int32_t SN = 0;
    TDateTime Data = 0;
    double Litry = 0;
};
// A vehicle-schedule entry: the vehicle, its date, its cost text and currency (S_KU, S_KT).
struct TWpisGrafiku
{
    std::int32_t SN = 0;
    TDateTime Data = 0;
    QString Koszt, Waluta;
};

// The period, the options and the tables, prepared on the calling thread and read by every
// vehicle's work.
struct TUstawienia
{
    TDateTime Od = 0; // the first day F, 00:00
    TDateTime Do = 0; // the last day L, 00:00; cards are searched in F <= t <= L + 1 day
    TRekOpcjeROgol OpcjeROgol; // the odometer source and the four switches of the summary
    // from the saved record: the pairs and "Koniec doby"; from the controls: the rest
    std::vector<velmo::TParaInformacji> ParyStart, ParyKoniec, ParyZaladowany, ParyRozladowany;
    bool KoniecDoby = false;
    std::int32_t ProgKm = 0; // 0: no continuity check
    QStringList WyroznioneNazwy; // the checked entries of "Wyróżniane dane RQ"
    // the list's entries and their checks (UstawOpcje fills them): with entries, a row's name is
    // decided by the first entry equal to it, ignoring case, as UstalWidoczneWiersze does
    QStringList WpisyRQ;
    std::vector<bool> ZaznaczoneRQ;
    bool SortujWgCzynnosci = false;
    bool DomyslnieRozwin = false;
    std::vector<glowny::TDzienSpecjalny> DniSpecjalne;
    std::function<void(std::int32_t sn, ListaZdarzen &)> WejsciaWirtualne; // the engine's if empty
    std::vector<TFaktura> Faktury;     // the invoices dated within F .. L + 1 day
    std::vector<TWpisGrafiku> Grafik;  // the schedule entries
    // The name of an information's name code ("???" unknown). Called on the workers: it must read
    // only what was prepared (NazwyKodowZCache gives such a one).
    std::function<QString(std::int32_t kod)> NazwaKodu;

    // The options' part of the settings from the road-card options.
    void UstawOpcje(const velmo::RoadCardOptions &opcje);
};

// A snapshot of the names of every definition the vehicle base holds, for the workers.
std::function<QString(std::int32_t kod)> NazwyKodowZCache(TOCacheDanychB *names = nullptr);

// What the calling thread looks up. Empty functions give empty texts, 0 and no place (no
// address database).
struct TZrodla
{
    std::function<std::int32_t(std::int32_t sn)> IdPojazduZSN;
    std::function<QString(std::int32_t id)> NazwaPojazdu;
    std::function<std::int32_t(std::int32_t id)> PojazdTP1;
    std::function<QString(std::int32_t idPojazdu, std::int32_t idKierowcy)> NazwaKierowcy;
    // the content with the labels of its definition (RozwinWartosciZEtykietami)
    std::function<QString(std::int32_t kod, const QByteArray &tresc)> RozwinTresc;
    // the full address line of a position; empty function: no local address database
    std::function<QString(double dlugosc, double szerokosc)> Adres;
    // what a vehicle's work reads of the vehicle, taken before the workers start: its SN (when
    // the choice gives none) and the summary's vehicle settings
    std::function<std::int32_t(std::int32_t id)> SNPojazdu;
    std::function<EVObliczenia::TUstawieniaPojazdu(std::int32_t sn)> UstawieniaPojazdu;
};
// From the global name caches, the login's definitions and the address cache (nullptr: the
// global ones; no address function when the address database is not available).
TZrodla ZrodlaZCache(TOCacheDanychB *names = nullptr, const TOWarstwaBaz *bazy = nullptr,
                     const TOCacheGeo *geo = nullptr);

// One chosen vehicle: its id and device serial number (0 unknown).
struct TPojazd
{
    std::int32_t Id = 0;
    std::int32_t SN = 0;
    QString Nazwa;
    // the summary's vehicle type and settings (WyznaczKarty fills them from TZrodla)
    std::int32_t TP1 = 0;
    EVObliczenia::TUstawieniaPojazdu Ustawienia;
};

// --- one vehicle
// ------------------------------------------------------------------------------------

// The matching of an information against a list of pairs: some pair with both texts non-empty
// whose name and content equal the event's after Polish letters and case are taken away.
bool PasujeDoPar(const QString &nazwa, const QString &tresc,
                 const std::vector<velmo::TParaInformacji> &pary);

// The counter of an event by the odometer source (LicznikWgZrodla), metres.
std::int32_t Licznik(const TRekZdarzenie &z, const TRekOpcjeROgol &opcje);

// The loaded/unloaded changes of a vehicle, in the order of its events.
struct TZmianaStatusu
{
    TDateTime Czas = 0;
    bool Zaladowany = false;
};
std::vector<TZmianaStatusu> ListaStatusow(const ListaZdarzen &lista, const TUstawienia &u);
// The status at a time: walked backwards from the last entry; `nastepnaZmiana` the earliest
// change at or after t (0 none). Loaded when no entry lies before t.
bool ZaladowanyW(const std::vector<TZmianaStatusu> &statusy, TDateTime t, TDateTime &nastepnaZmiana);

// ZnajdzKarte: from index `od`, the next card's first and last index.
bool ZnajdzKarte(const ListaZdarzen &lista, int od, const TUstawienia &u, int &pierwszy,
                 int &ostatni);

// The vehicle's day files from F - 2 to L + 2 (missing days absent), identifier changes, special
// days, virtual inputs and the period's boundary events.
void WczytajZdarzenia(const EV_Odczyt::TIndeksCacheE &indeks, std::int32_t sn,
                      const TUstawienia &u, ListaZdarzen &lista);

// A vehicle's cards as its worker finds them: events, summary with the card's invoices, other
// costs and empty distance; the rest is filled by DodajKartyPojazdu.
struct TWynikPojazdu
{
    ListaWierszy Karty;
};
// Worker: the cards of one vehicle from its read events (steps that need no name cache).
void ZnajdzKartyPojazdu(ListaZdarzen &lista, const TUstawienia &u, TWynikPojazdu &wynik);
// The same for the vehicle `p` (its type and settings for the summaries, its name until the
// calling thread names the card).
void ZnajdzKartyPojazdu(ListaZdarzen &lista, const TPojazd &p, const TUstawienia &u,
                        TWynikPojazdu &wynik);
// Both, reading the vehicle first.
void PrzeliczPojazd(const EV_Odczyt::TIndeksCacheE &indeks, const TPojazd &p, const TUstawienia &u,
                    TWynikPojazdu &wynik);

// Calling thread: the vehicle's cards appended to the state in order: ordinal, fold mark, the
// vehicle's id, name and type from the card's SN, places, the continuity check against the last
// card so far, the totals, the drivers, the communicator rows with their heading.
void DodajKartyPojazdu(TWynikPojazdu &&wynik, TStan &stan, const TUstawienia &u,
                       const TZrodla &z);

// --- after all vehicles
// ------------------------------------------------------------------------------

// NadajNumeryKart: "name_20yymmdd_nn", the count restarting with each day and with each vehicle.
void NadajNumeryKart(TStan &stan);
// UstalWidoczneWiersze: from every row, by the fold marks and the checked names; with
// `tylkoAnomalie` only the cards whose start or end is not consistent.
void UstalWidoczneWiersze(TStan &stan, const QStringList &wyroznione, bool tylkoAnomalie = false);
// The same over the list's entries and their checks: a communicator row is shown when the first
// entry equal to its name (ignoring case) is checked.
void UstalWidoczneWiersze(TStan &stan, const QStringList &wpisy, const std::vector<bool> &zaznaczone,
                          bool tylkoAnomalie = false);
// Every card's fold mark from "Domyślnie rozwiń wiersze".
void UstawZwiniecie(TStan &stan, bool rozwin);

// --- the whole computation
// ---------------------------------------------------------------------------

struct TParametry
{
    int Watki = 0; // 0: the machine's, 1: serial on the calling thread
    std::function<bool()> Przerwij; // the cancel flag: ends after the vehicles under way
    std::function<void(int gotowe)> Postep;
};
// WyznaczKarty: the state cleared, the vehicles computed on the fleet runner and taken in, in the
// order of the choice, then the labels, the rows shown (without the anomaly filter) and the
// snapshot. Returns the vehicles taken in.
int WyznaczKarty(TStan &stan, const std::vector<TPojazd> &pojazdy,
                 const EV_Odczyt::TIndeksCacheE &indeks, const TUstawienia &u, const TZrodla &z,
                 const TParametry &p = {});

} // namespace EV_KartyDrogowe
