#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/intervals/EV_RPrzedz_Opisy.h"
#include "tables/BXML_EVPrzedzialy.h"

#include <QString>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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

// What most conditions and the drive and stop durations read of an event, packed small: a month
// of records is far larger than the caches, and every condition reads these at every event.
struct TFaktZdarzenia
{
    TDateTime Czas = 0;
    std::uint32_t Flagi1 = 0;
    std::int32_t Korytarz = 0;
    std::array<std::int32_t, 4> Id{}, Obszar{};
};
inline TFaktZdarzenia FaktZdarzenia(const TRekZdarzenie &r)
{
    TFaktZdarzenia f;
    f.Czas = r.Czas();
    f.Flagi1 = r.Flagi1();
    f.Korytarz = r.IdKorytarza();
    if constexpr (std::endian::native == std::endian::little) {
        // the four ids and the four areas lie one after another in the record, little-endian
        std::memcpy(f.Id.data(), r.bajty.data() + TRekZdarzenie::kOffsetId, sizeof f.Id);
        std::memcpy(f.Obszar.data(), r.bajty.data() + TRekZdarzenie::kOffsetObszar,
                    sizeof f.Obszar);
    } else {
        for (int a = 0; a < 4; ++a) {
            f.Id[std::size_t(a)] = r.Id(a + 1);
            f.Obszar[std::size_t(a)] = r.Obszar(a + 1);
        }
    }
    return f;
}

// The items of a detection run. BudujElementy reads every record once and keeps each event's
// facts beside its item; the detection and the durations then read the facts, not the records.
// A list made otherwise (or whose length changed since) has no facts: they are read from the
// records.
class ListaElementow : public std::vector<TRekPomOdczytEV>
{
public:
    using std::vector<TRekPomOdczytEV>::vector;
    // The facts of every item in order, or nullptr when the list has none.
    const TFaktZdarzenia *Fakty() const
    {
        return !empty() && m_fakty.size() == size() ? m_fakty.data() : nullptr;
    }
    // The room for the facts, filled by the one who made the items (one per item).
    std::vector<TFaktZdarzenia> &FaktyDoWypelnienia() { return m_fakty; }
    // A text many items share (the input names of one input word, the name of one code), kept
    // by the list; the items take the returned text, which refers to the list's copy, so that
    // a month of items neither counts references to it nor frees it one by one. Such an item's
    // texts are valid while the list (or a copy of it) lives.
    QString TekstWspolny(const QString &t)
    {
        if (t.isNull())
            return QString();
        m_teksty.push_back(t);
        return QString::fromRawData(m_teksty.back().constData(), m_teksty.back().size());
    }

private:
    std::vector<TFaktZdarzenia> m_fakty;
    std::vector<QString> m_teksty; // each text's characters stay in place as the list grows
};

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

    // A row's memory comes from a block of rows the allocating thread fills in turn, asked for
    // as huge pages: a fleet's month holds a hundred thousand rows of 7 KB, and rows taken one
    // by one from the allocator would touch fresh memory a page at a time (each page a fault,
    // which the workers of the fleet runner take in turn). A block is freed with its last row.
    static void *operator new(std::size_t rozmiar);
    static void operator delete(void *p, std::size_t rozmiar) noexcept;
};
using ListaPrzedzialow = std::vector<std::unique_ptr<TRekPrzedzial>>;

// Each event's drive and stop durations (kinds 17 and 18) computed once for the list: the walk
// forward from the drive (stop) event at or before an event to the last event before the next
// stop (drive) event, as whole minutes. Built in two passes over the events' facts, so that a
// long drive does not cost its length squared; each run's minutes are counted once.
class TCzasyJazdPostojow
{
public:
    TCzasyJazdPostojow() = default;
    explicit TCzasyJazdPostojow(const ListaElementow &elementy);
    std::int64_t CzasJazdy(int i) const { return m_jazda[std::size_t(i)]; }
    std::int64_t CzasPostoju(int i) const { return m_postoj[std::size_t(i)]; }
    // The same of every event in order (whole minutes fit 32 bits: RoznicaMinut counts at most
    // 999999 days); a condition over all the events reads them side by side.
    const std::int32_t *MinutyJazdy() const { return m_jazda.data(); }
    const std::int32_t *MinutyPostoju() const { return m_postoj.data(); }

private:
    std::vector<std::int32_t> m_jazda, m_postoj;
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
