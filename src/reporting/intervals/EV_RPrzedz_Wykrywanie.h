#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/intervals/EV_RPrzedz_Opisy.h"
#include "tables/BXML_EVPrzedzialy.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The interval detection: for one vehicle's events and one definition, the intervals that open
// where the start conditions hold and close at a later event where the end conditions hold.
namespace EV_RPrzedz {

// One event of the vehicle's list with what the conditions read of it beside the record.
struct TRekPomOdczytEV
{
    const TRekZdarzenie *Zdarzenie = nullptr;
    QString NazwyWejsc;      // the names of inputs 1..16 that are on, joined by ", "
    QString NazwaInformacji; // the name of the event's code; empty for a code of 0 or less
};
using ListaElementow = std::vector<TRekPomOdczytEV>;

// A fuel invoice as the conditions read it.
struct TFakturaPrzedzialu
{
    TDateTime Data = 0;
    std::int32_t I_L = 0; // whole litres
};
using ListaFaktur = std::vector<TFakturaPrzedzialu>;

// One interval row.
struct TRekPrzedzial
{
    const TRekZdarzenie *ZdarzeniePoczatku = nullptr;
    const TRekZdarzenie *ZdarzenieKonca = nullptr;
    std::int32_t IndeksPoczatku = 0, IndeksKonca = 0;
    const TRekDefPrzedzialu *Definicja = nullptr;
    std::int32_t Numer = 0;
    QString ObszaryPoczatku, ObszaryKonca;
    QString PolozeniePoczatku, PolozenieKonca;
    TRekEV_PodsumowanieOgolne Podsumowanie;
    QString Kierowcy;
    QString Uwaga; // the texts of the conditions at the closing event (invoices)
    std::int32_t RodzajPojazdu = 0;
    // the vehicle the row belongs to (several vehicles are computed into one list)
    std::int32_t IdPojazdu = 0;
    QString NazwaPojazdu;
};
using ListaPrzedzialow = std::vector<std::unique_ptr<TRekPrzedzial>>;

// Each event's drive and stop durations (kinds 17 and 18) computed once for the list: the walk
// forward from the drive (stop) event at or before an event to the last event before the next
// stop (drive) event, as whole minutes. Built in two passes, so that a long drive does not cost
// its length squared.
class TCzasyJazdPostojow
{
public:
    TCzasyJazdPostojow() = default;
    explicit TCzasyJazdPostojow(const ListaElementow &elementy);
    std::int64_t CzasJazdy(int i) const;
    std::int64_t CzasPostoju(int i) const;

private:
    std::vector<TDateTime> m_czas;
    // the last drive (stop) event at or before i, -1 when none
    std::vector<int> m_ostatniaJazda, m_ostatniPostoj;
    // the first stop (drive) event after i, the list's size when none
    std::vector<int> m_nastepnyPostoj, m_nastepnaJazda;
    // the minutes of the run from j, once asked (-1 before); the object is for one thread
    mutable std::vector<std::int64_t> m_minutyJazdy, m_minutyPostoju;
};

// The drive and stop durations by the walk itself (the reference of the precomputed ones).
std::int64_t CzasJazdyWprost(const ListaElementow &elementy, int i);
std::int64_t CzasPostojuWprost(const ListaElementow &elementy, int i);

// The tachograph state test: bits 31 and 24 of the word, then the parts the flags name.
bool TestTachografu(std::uint32_t slowo, std::int32_t maska, std::int32_t flagi);

// What a detection run reads beside the definition.
struct TKontekstWykrywania
{
    const ListaElementow *Elementy = nullptr;
    const ListaFaktur *Faktury = nullptr;
    const TCzasyJazdPostojow *Czasy = nullptr;
    // from = the first day 00:00:00, to = the last day 23:59:59
    TDateTime Od = 0, Do = 0;
    std::int32_t IdPojazdu = 0;
    std::int32_t RodzajPojazdu = 0;
    TNazwy *Nazwy = nullptr;
};
// The report's period from its first and last day.
TDateTime PoczatekOkresu(TDateTime pierwszyDzien);
TDateTime KoniecOkresu(TDateTime ostatniDzien);

// The state of one run: the conditions' result and latch flags, kept beside the definition and
// cleared at the start of every run (they are never part of the stored record), and what the run
// prepares once instead of at every event: the numbers of the text parameters, and the last
// answer of the tests on texts (the input names and the period name change at few events).
struct TStanWarunkow
{
    std::array<bool, 6> Wynik{};
    std::array<bool, 6> Zatrzask{};
    // the category texts of the areas met, by area id and slot (the cache is asked once)
    std::vector<std::pair<std::int32_t, std::array<QString, 3>>> Kategorie;
    std::vector<std::int32_t> NieznaneObszary;

    const TRekDefPrzedzialu *Definicja = nullptr; // the definition prepared for
    std::vector<int> Aktywne; // the conditions of a kind that is tested, in testing order
    std::array<std::int32_t, 6> Liczba{}; // SS read as a decimal number
    std::array<const QChar *, 6> OstatnieWejscia{};
    std::array<bool, 6> WynikWejscia{};
    std::array<std::array<std::uint8_t, 41>, 6> OstatniOkres{};
    std::array<bool, 6> OkresZnany{}, WynikOkresu{};
};

struct TOcenaWarunkow
{
    bool Poczatek = false;
    bool Koniec = false;
    QString Tekst;
};

// The six conditions at item i (`poprzedni` the previous item or nullptr).
TOcenaWarunkow OcenWarunki(const TRekDefPrzedzialu &d, TStanWarunkow &stan, int i,
                           const TRekPomOdczytEV *poprzedni, const TKontekstWykrywania &k);
// One closed interval: the items where it starts and ends, the texts of its closing event.
struct TWykrytyPrzedzial
{
    std::int32_t Poczatek = 0, Koniec = 0;
    QString Uwaga;
};
// The definition's closed intervals in the order they closed (their ordinals are their
// positions from 1: only the last one opened can be left open).
void WykryjPrzedzialy(const TRekDefPrzedzialu &d, const TKontekstWykrywania &k,
                      std::vector<TWykrytyPrzedzial> &wynik);
// Several definitions in one walk over the events (each with its own run state, so each gets what
// a walk of its own gives): `wynik[n]` the intervals of `definicje[n]`. A month of events is far
// larger than the caches; one walk reads each event once for all the definitions.
void WykryjPrzedzialy(const std::vector<const TRekDefPrzedzialu *> &definicje,
                      const TKontekstWykrywania &k,
                      std::vector<std::vector<TWykrytyPrzedzial>> &wynik);
// The same by evaluating every definition's conditions at every event in turn (`OcenWarunki`):
// the reference of the walk above, which computes each condition over all the events at once.
void WykryjPrzedzialyWprost(const std::vector<const TRekDefPrzedzialu *> &definicje,
                            const TKontekstWykrywania &k,
                            std::vector<std::vector<TWykrytyPrzedzial>> &wynik);
// The same appended to `wynik` as rows.
void WykryjPrzedzialy(const TRekDefPrzedzialu &d, const TKontekstWykrywania &k,
                      ListaPrzedzialow &wynik);
// The rows of intervals detected for a definition, appended to `wynik`.
void DodajWiersze(const TRekDefPrzedzialu &d, const TKontekstWykrywania &k,
                  std::vector<TWykrytyPrzedzial> &wykryte, ListaPrzedzialow &wynik);

} // namespace EV_RPrzedz
