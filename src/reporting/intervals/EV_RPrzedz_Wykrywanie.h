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
// cleared at the start of every run (they are never part of the stored record).
struct TStanWarunkow
{
    std::array<bool, 6> Wynik{};
    std::array<bool, 6> Zatrzask{};
    // the category texts of the areas met, by area id and slot (the cache is asked once)
    std::vector<std::pair<std::int32_t, std::array<QString, 3>>> Kategorie;
    std::vector<std::int32_t> NieznaneObszary;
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
// Appends the definition's closed intervals to `wynik`.
void WykryjPrzedzialy(const TRekDefPrzedzialu &d, const TKontekstWykrywania &k,
                      ListaPrzedzialow &wynik);

} // namespace EV_RPrzedz
