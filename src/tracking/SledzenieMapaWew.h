#pragma once

#include "core/ListaIndeks.h"
#include "platform/WaitLock.h"
#include "tracking/PodgladPojazdu.h"

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class TOCacheDanychB;
class TOWarstwaBaz;

namespace velmo::sledzenie {

// The tracked vehicles of a vector-map tracking window and the storing of their new states. The
// window holds the controls; this holds the records, their lock and the flags that keep new
// states out while the set is rebuilt.
//
// States arrive on the GUI thread, so the lock is taken without waiting by a delivery: its only
// possible holder is an operation further up the same stack (a choice pumping events in its
// waiting window). A state dropped so is not lost: the store announces a vehicle only when it
// changes, so the vehicle is remembered and its current entry taken at the next refresh tick.
class TSledzenieMapaWewLogika
{
public:
    static constexpr int kCzekanieMs = 10000;
    // How long the choice waits for the lock.
    int CzekanieMs = kCzekanieMs;

    struct TUslugi
    {
        std::function<const TOWarstwaBaz *()> baza;         // the vehicle base
        std::function<TOCacheDanychB *()> nazwy;             // the vehicle-name cache
        std::function<const TStanPojazdu *(std::int32_t id)> stanPojazdu; // the relay's entry
        std::function<void()> wlaczOdpytywanie;             // the live polling's switch
        std::function<void(const QString &plik)> dzwiek;    // queue a sound
        std::function<TDateTime()> teraz;
        std::function<int()> czasWaznosciRQ; // communicator items live this many minutes
        // The waiting window of the choice: called with a text to show it, with an empty one
        // to hide it; the initial fill reports its steps.
        std::function<void(const QString &tekst, int krok, int krokow)> postep;
    };

    // Empty members of `uslugi` take the program's modules.
    explicit TSledzenieMapaWewLogika(TUslugi uslugi = {});

    // --- the vehicle choice (the picker's result, one preset vehicle or every vehicle) --------
    // Makes `ids` the tracked set: every vehicle removed, a record made for each id from the
    // vehicle base and the name cache, then filled from the relay's current entry. False (and
    // nothing changed) when the lock was not obtained: the window then shows its warning.
    bool UstawPojazdy(const std::vector<std::int32_t> &ids);
    void UsunWszystkie();

    // --- new states -----------------------------------------------------------------------------
    void NowyStanPojazdu(std::int32_t id, const TStanPojazdu &stan);
    // The refresh tick: the states dropped since the last tick, from the relay's entries.
    void PonowPominiete();

    // --- the records ----------------------------------------------------------------------------
    const TRekListaIndeks<TRekPodgladuPojazdu> &Pojazdy() const { return m_pojazdy; }
    TRekPodgladuPojazdu *Pojazd(std::int32_t id) const;
    // Removes the records of these vehicles and rebuilds the index; the caller holds the lock.
    void UsunPojazdy(const std::set<std::int32_t> &ids);
    const std::set<std::int32_t> &Pominiete() const { return m_pominiete; }
    WaitLock &Blokada() { return m_blokada; }

    bool Tworzenie = true; // set until the window's creation is done
    bool Zamykanie = false;
    bool Zajety = false;
    bool WyborWToku = false;
    bool DoPrzerysowania = false;
    // the vehicles whose state was stored since the list last showed them (ranged repaints)
    std::vector<std::int32_t> Zmienione;

    // The name of a vehicle the base does not hold.
    static QByteArray NazwaSpozaBazy(std::int32_t id);
    // A new record of a chosen vehicle, as every tracking window makes it: its name, plate, make
    // and serial number from the vehicle base (the placeholder name outside it), the plate, the
    // information fields, icons and words from the name caches, empty state tables, the contact
    // times now.
    static std::unique_ptr<TRekPodgladuPojazdu> NowyRekord(std::int32_t id, const TOWarstwaBaz *baza,
                                                           TOCacheDanychB *nazwy, TDateTime teraz);
    // True when any of the four position words of a state is not 0.
    static bool MaPozycje(const TRekZdarzenieStare &stan);
    // A record from the relay's entry of its vehicle (the tracking windows' initial fill): the
    // state with a state table, the no-position flag, the contact time, the input table (kept
    // when the entry has none), the data block and the drivers decoded from it.
    static void WypelnijZWpisu(TRekPodgladuPojazdu &p, const TStanPojazdu &wpis);
    // The data block, referred to by the state only when its first int32 is 7, and the two
    // drivers then decoded from it.
    static void UstawBlok204(TRekPodgladuPojazdu &p, const TBlokDanych &blok);
    // The state becomes the record's current one; one with a position also goes to the head of
    // the ten-slot history and becomes the last shown position, one without sets the no-position
    // flag. Every tracking window stores its states so.
    static void ZapiszStanPozycji(TRekPodgladuPojazdu &p, const TRekZdarzenieStare &s);

private:
    void zapiszStan(TRekPodgladuPojazdu &p, const TStanPojazdu &wpis);

    TUslugi m_uslugi;
    TRekListaIndeks<TRekPodgladuPojazdu> m_pojazdy;
    WaitLock m_blokada;
    std::set<std::int32_t> m_pominiete;
};

} // namespace velmo::sledzenie
