#pragma once

#include "core/DateTime.h"
#include "core/ListaIndeks.h"
#include "platform/WaitLock.h"
#include "tracking/ListaSMW.h"
#include "tracking/PodgladPojazdu.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class TOWarstwaBaz;
struct TRekZapytanieAdresu;

namespace velmo::sledzenie {

// The parameter group view beside an outside map program: the group of vehicles a user chose with
// their live parameters, kept in name order. The window holds the controls; this holds the
// records, their lock, the flags that keep new states out while the group is rebuilt, the cells
// and the commands that need no screen.
//
// States arrive on the GUI thread, so a delivery takes the lock without waiting: its only possible
// holder is an operation further up the same stack. A state dropped then, or while the window is
// not shown, frozen or choosing, is not lost: the vehicle is remembered and its current entry is
// taken from the relay at the next refresh tick.
class TSledzenieMapaZewnetrznaLogika
{
public:
    static constexpr int kCzekanieMs = 10000;
    static constexpr int kCzekanieUsuwaniaMs = 2500;
    static constexpr int kCzekanieOdczytuMs = 1000;
    static constexpr int kOkresAdresow = 91; // ticks between address refreshes
    static constexpr int kLicznikAdresowStart = 50;
    static constexpr TColor kTlo = kolorRGB(255, 251, 240);

    enum class ZrodloAdresow { Lokalne, SerwerMap, ProgramZewnetrzny };

    struct TUslugi
    {
        std::function<const TOWarstwaBaz *()> baza;
        std::function<const TStanPojazdu *(std::int32_t id)> stanPojazdu; // the relay's entry
        std::function<void()> wlaczOdpytywanie;
        std::function<TDateTime()> teraz;
        std::function<QString(const QString &klucz)> tekst; // language texts; missing = empty
        // where the address refresh takes its texts from
        std::function<ZrodloAdresow()> zrodloAdresow;
        std::function<QString(double dl, double szer)> adresLokalny; // the local address store
        // the map server's reverse geocoding of a list; 0 done
        std::function<int(std::vector<TRekZapytanieAdresu> &lista)> adresySerwera;
        std::function<bool()> pokazLokalizacje; // the location flag of the animation parameters
        std::function<void(std::int32_t id)> wyslijSMSZgloszenia;
        // the bar window while vehicles are added: a text shows it, an empty one hides it
        std::function<void(const QString &tekst)> pasek;
    };

    explicit TSledzenieMapaZewnetrznaLogika(TUslugi uslugi = {});

    int CzekanieMs = kCzekanieMs;
    int CzekanieUsuwaniaMs = kCzekanieUsuwaniaMs;

    bool NiePokazane = true; // until the window's first showing ends
    bool Zamykanie = false;
    bool Zamrozone = false;
    bool Wybieranie = false;
    bool OdswiezanieTrwa = false;
    bool Zajety = false; // an address or following step runs
    bool FazaMigania = false;
    int LicznikAdresow = kLicznikAdresowStart;
    std::int32_t SledzonyId = -1;

    // --- the group ------------------------------------------------------------------------------
    // Adds the chosen vehicles that are not in the group yet (the others stay: removing is done
    // with "Usuń"), each filled at once from the relay's current entry. False (nothing changed)
    // when the lock was not obtained.
    bool DodajPojazdy(const std::vector<std::int32_t> &ids);
    std::vector<std::int32_t> IdyGrupy() const;
    // Removes the vehicles of these display rows (1-based); false without the lock.
    bool Usun(const std::vector<int> &wiersze);
    bool UsunWszystkie();
    TRekPodgladuPojazdu *Pojazd(std::int32_t id) const;
    int LiczbaPojazdow() const { return m_pojazdy.liczba(); }
    // The header row and one row per vehicle, at least 2.
    int LiczbaWierszy() const { return std::max(2, m_pojazdy.liczba() + 1); }
    // The vehicle of display row n (1 .. count) in name order; null past the group.
    TRekPodgladuPojazdu *PojazdWiersza(int n) const;
    WaitLock &Blokada() { return m_blokada; }

    // --- new states -----------------------------------------------------------------------------
    void NowyStanPojazdu(std::int32_t id, const TStanPojazdu &stan);
    const std::set<std::int32_t> &Pominiete() const { return m_pominiete; }

    // --- the refresh tick (500 ms) --------------------------------------------------------------
    // The dropped states taken again, the blink phase, the address refresh every 91 ticks. False
    // when the tick is skipped (frozen, or a refresh running).
    bool TikOdswiezania();
    void OdswiezAdresy();
    int OdswiezenAdresow = 0; // for tests

    // --- cells ----------------------------------------------------------------------------------
    // Display row n >= 1, column 0..2, a cell of w x h pixels.
    TKomorkaSMW Komorka(int n, int kolumna, int szerokosc, bool zaznaczony, bool ikonyWidoczne) const;
    // The age of the last state: "12:05" up to 5998 s, then "0d. 3h", above 30 days "45dni"; empty
    // when the state's day is not 0..365 days before today.
    static QString TekstWieku(TDateTime teraz, TDateTime czasStanu);
    // The status-bar hint of the icon at x pixels from the cell's left in display row n.
    QString OpisIkony(int n, int x) const;

    // --- commands -------------------------------------------------------------------------------
    // Position requests by SMS for the vehicles of these rows (or all): those silent for more than
    // 300 s or in the SMS state. The count of vehicles of the group the rows held.
    int ZadaniePozycjiSMS(const std::vector<int> &wiersze);
    int ZadaniePozycjiSMSWszystkich();
    // The vehicle's trail (the current state and the stored positions) as a PCX5 track file;
    // false when the vehicle has no state or the file was not written.
    bool EksportujSlad(std::int32_t id, const QString &plik) const;

private:
    void przebudujKolejnosc();
    void zapiszStan(TRekPodgladuPojazdu &p, const TStanPojazdu &wpis);
    void ponowPominiete();
    bool usunIdy(const std::set<std::int32_t> &ids);
    void zadanieSMS(const TRekPodgladuPojazdu &p);

    TUslugi m_uslugi;
    TRekListaIndeks<TRekPodgladuPojazdu> m_pojazdy;
    std::vector<TRekPodgladuPojazdu *> m_kolejnosc; // name order
    WaitLock m_blokada;
    std::set<std::int32_t> m_pominiete;
};

} // namespace velmo::sledzenie
