#pragma once

#include "core/StartupSequence.h"
#include "platform/WaitLock.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

struct TStanPojazdu;

namespace velmo::sledzenie {

// The kinds of live window that may be open several times at once.
enum RodzajOkna : std::int32_t {
    kPodgladParametrow = 2, // TOSledzenieMapaZewnetrzna
    kPodgladPozycji = 3,    // TOSledzenieMapaWew
    kPodgladPojazdu = 4,    // TOPojazdVL
    kOknoSledzenia = 5,     // TONW_OknoSledzenia
};

// What the registry needs of a live window. A window class implements it beside its widget base;
// `Obiekt` is that widget, which the registry shows, raises and frees.
class OknoSledzenia
{
public:
    virtual ~OknoSledzenia() = default;
    virtual QObject *Obiekt() = 0;
    // Stores the state into the window's own records and marks it for redrawing; a window that
    // does not track the vehicle ignores it.
    virtual void NowyStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &stan) = 0;
    virtual void Pokaz() = 0;
    // Kind 4: the top-left corner on the screen.
    virtual void UstawPolozenie(int /*lewo*/, int /*gora*/) {}
    // Kinds 2 and 3: track every vehicle of the base without showing the picker.
    virtual void WybierzWszystkie() {}
    // Kind 3: the advanced options were saved.
    virtual void OpcjeMapyZmienione() {}
    // A one-vehicle window: the vehicle it shows (opened from a tracking window).
    virtual void UstawPojazd(std::int32_t /*idPojazdu*/) {}
};

// Creates a window of a kind; the registry owns what it returns.
using FabrykaOkna = std::function<OknoSledzenia *()>;

// One service reminder per vehicle with an interval.
struct TRekPrzypomnienie
{
    std::int32_t IdPojazdu = 0;
    bool LiczyMotogodziny = false;
    std::int32_t Interwal = 0;
    std::int32_t Korekta = 0;
    bool Termin = false; // due: set by a state, cleared when shown
    std::int32_t Pozostalo = 0;
};

// A vehicle as the reminder table is built from it: its service word and its flags word.
struct TPojazdPrzegladu
{
    std::int32_t Id = 0;
    std::int32_t KSY27 = 0;
    std::int32_t K3EX = 0;
};

// remaining = correction + interval - (counter mod interval); the counter is the engine-time
// counter in whole hours for engine-hours vehicles, else the odometer. Nothing when the vehicle
// has no interval.
std::optional<std::int32_t> PozostaloDoPrzegladu(const TRekPrzypomnienie &p, std::int32_t licznikKm,
                                                 std::int32_t minutySilnika);
// The entry of a vehicle: interval and correction are the low and high halves of KSY27 times 10,
// the engine-hours flag bit 13 of K3EX; nothing when the interval is 0.
std::optional<TRekPrzypomnienie> WpisPrzegladu(const TPojazdPrzegladu &v);

// Points the main window's live-window hooks (opening, select all, options saved, the reminder
// table after the login and after the service settings changed) at `OZarzadzanieSledzeniem`.
void ZainstalujHakiOknaGlownego();

} // namespace velmo::sledzenie

// The live window registry: opens the live windows of the kinds 2 to 5, hands every new vehicle
// state to them and to the single fleet windows, frees closed windows a little later, and keeps
// the service reminders. One instance, `OZarzadzanieSledzeniem`, made in its start-up slot.
class TOZarzadzanieSledzeniem : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    using OknoSledzenia = velmo::sledzenie::OknoSledzenia;
    using StanFn = std::function<void(std::int32_t, const TStanPojazdu &)>;

    static constexpr int kCzekanieDostawyMs = 10000;
    static constexpr int kOkresTiFreeMs = 1000;

    struct TUslugi
    {
        // the feature switches and the web-map window permission (bit 12 of ZEZW)
        std::function<bool(int)> funkcjaAktywna;
        std::function<bool()> zezwolenieOknaNW;
        // the main window's screen rectangle (the vehicle views are placed under it)
        std::function<QRect()> prostokatOknaGlownego;
        // the vehicles of the base for the reminder table
        std::function<std::vector<velmo::sledzenie::TPojazdPrzegladu>()> pojazdyBazy;
        // the relay's current entry of a vehicle (re-delivery of a state that was dropped)
        std::function<const TStanPojazdu *(std::int32_t)> stanPojazdu;
        // the reminder threshold (Przeglad2 of config2.cfg)
        std::function<std::int32_t()> progPrzegladu;
        // the reminder window: made hidden; the registry shows or raises it
        std::function<QObject *(std::int32_t id, std::int32_t pozostalo, bool mth)>
                utworzPrzypomnienie;
        std::function<double()> dzis;
    };

    explicit TOZarzadzanieSledzeniem(QObject *parent = nullptr);
    TOZarzadzanieSledzeniem(TUslugi uslugi, QObject *parent);
    ~TOZarzadzanieSledzeniem() override;

    void creationHandler() override { DataModuleCreate(); }
    void DataModuleCreate();
    void DataModuleDestroy();

    // The window of each kind; without one the kind cannot be opened (its command stays disabled).
    static void UstawFabryke(int rodzaj, velmo::sledzenie::FabrykaOkna fabryka);
    static bool MaFabryke(int rodzaj);

    // --- opening (GUI thread); null when the kind is refused or has no window ---
    OknoSledzenia *Otworz(int rodzaj);
    OknoSledzenia *NowyPodgladParametrow() { return Otworz(velmo::sledzenie::kPodgladParametrow); }
    OknoSledzenia *NowyPodgladPozycji() { return Otworz(velmo::sledzenie::kPodgladPozycji); }
    OknoSledzenia *NoweOknoSledzenia() { return Otworz(velmo::sledzenie::kOknoSledzenia); }
    OknoSledzenia *NowyPodgladPojazdu() { return Otworz(velmo::sledzenie::kPodgladPojazdu); }
    // Whether a kind can be opened now (its window exists and the features allow it).
    bool Dozwolony(int rodzaj) const;

    void WybierzWszystkieWPodgladachParametrow();
    void WybierzWszystkieWPodgladachPozycji();
    void OpcjeZmienione();

    // --- unregistering (a window's close handler) ---
    void Zamknieto(OknoSledzenia *okno);
    void ZamknietoPodgladParametrow(OknoSledzenia *o) { Zamknieto(o); }
    void ZamknietoPodgladPozycji(OknoSledzenia *o) { Zamknieto(o); }
    void ZamknietoOknoSledzenia(OknoSledzenia *o) { Zamknieto(o); }
    void ZamknietoPodgladPojazdu(OknoSledzenia *o) { Zamknieto(o); }

    // --- delivery ---
    void NowyStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &stan);
    // The single windows, reached outside the registry lock in this order; each filled by the
    // window's own owner once it exists.
    StanFn TabelaFloty;      // the fleet state table
    StanFn OknoStanuFloty;   // the fleet state window
    StanFn ListaAlarmow;     // the vehicle alarm list
    StanFn PobieranieTacho;  // the remote tachograph download window

    // --- service reminders ---
    void WczytajPrzeglady();
    void SprawdzPrzeglad(std::int32_t idPojazdu, const TStanPojazdu &stan);
    void PokazPrzypomnienia();
    const velmo::sledzenie::TRekPrzypomnienie *Przypomnienie(std::int32_t id) const;
    // The open reminder window of a vehicle, if any.
    QObject *OknoPrzypomnienia(std::int32_t id) const;

    // The 1000 ms tick: reminders, re-delivery of dropped states, the deferred frees.
    void TiFreeTimer();

    // For tests and diagnostics.
    QList<QObject *> Zarejestrowane() const;
    int DoZwolnienia() const { return int(m_doZwolnienia.size()); }
    QList<std::int32_t> DoPonowienia() const;
    velmo::WaitLock &Blokada() { return m_blokada; }

    // Places a vehicle view (kind 4): n = the kind-4 entries among registry positions 1..count-1
    // (the first entry not counted, the new last one counted); the view goes 10*n pixels right of
    // and below the main window's bottom-left corner.
    static int LiczbaDoPrzesuniecia(const QList<int> &rodzajeRejestru);

private:
    struct TRekWpisOkna
    {
        std::int32_t Rodzaj = 0;
        OknoSledzenia *Okno = nullptr;
        QPointer<QObject> Obiekt;
    };
    struct TRekOknoDoZwolnienia
    {
        std::int32_t Rodzaj = 0;
        OknoSledzenia *Okno = nullptr;
        QPointer<QObject> Obiekt;
        std::int32_t Tykniecia = 0;
    };

    bool wezBlokade(int ms);
    void zwolnij(TRekOknoDoZwolnienia &w, bool odRazu);
    void dostarczZarejestrowanym(std::int32_t idPojazdu, const TStanPojazdu &stan);
    void wyrejestrujOczekujace();

    TUslugi m_uslugi;
    velmo::WaitLock m_blokada;
    std::vector<TRekWpisOkna> m_rejestr;
    std::vector<TRekOknoDoZwolnienia> m_doZwolnienia;
    // closed while the list was held further up the stack: taken out at the next tick
    std::vector<OknoSledzenia *> m_doWyrejestrowania;
    // vehicles whose state a busy registry could not hand on
    std::set<std::int32_t> m_doPonowienia;
    QTimer m_tiFree;
    bool m_zajety = false;
    int m_dostawy = 0; // deliveries running (a nested loop may tick inside one)
    std::vector<velmo::sledzenie::TRekPrzypomnienie> m_przeglady; // sorted by vehicle id
    std::map<std::int32_t, QPointer<QObject>> m_oknaPrzypomnien;
};

extern TOZarzadzanieSledzeniem *OZarzadzanieSledzeniem;
