/*
 * Keeps the registry of open tracking windows, passes each new vehicle state to them and then to
 * four fixed receivers, and raises service reminders. A state that finds the registry locked is
 * remembered by vehicle id and sent again from the timer, and a window closed during a delivery is
 * unregistered there too. Closed windows are freed by the timer, never while a delivery is on the
 * stack. Reminders work in two steps: a delivery only marks the vehicle's entry, and the next tick
 * shows the window. The main window reaches all this through hooks that look up the global
 * manager.
 */
#include "tracking/ZarzadzanieSledzeniem.h"

#include "core/DateTime.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "server/StanyPojazdow.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "shell/InfoPrzeglad2.h"
#include "shell/MainWindowHooks.h"
#include "shell/ParametryFunkcjonalnosci.h"

#include <QHash>
#include <QVariant>

#include <algorithm>
#include <exception>

TOZarzadzanieSledzeniem *OZarzadzanieSledzeniem = nullptr;

namespace velmo::sledzenie {

// Unpacks the service settings of one vehicle: the low 16 bits of KSY27 hold the interval and the
// high 16 bits the correction, both in tens. For example 0x000005DC has a low word of 1500, so the
// interval is 15000 and the correction 0. Bit 13 of K3EX switches the unit from kilometres to
// engine hours. A zero interval means the vehicle has no reminder.
std::optional<TRekPrzypomnienie> WpisPrzegladu(const TPojazdPrzegladu &v)
{
    // Unsigned, so that the shift by 16 below brings in zeros even when the top bit of the field
    // is set.
    const std::uint32_t slowo = std::uint32_t(v.KSY27);
    TRekPrzypomnienie p;
    p.IdPojazdu = v.Id;
    p.Interwal = std::int32_t(slowo & 0xFFFFu) * 10;
    if (p.Interwal == 0)
        return std::nullopt;
    p.Korekta = std::int32_t(slowo >> 16) * 10;
    p.LiczyMotogodziny = (v.K3EX >> 13) & 1;
    return p;
}

// The counter's position within its current interval is subtracted from the interval, then the
// correction is added. With an interval of 15000, no correction and 44990 km, the remainder is
// 14990 and 10 km are left; at exactly 45000 km the full 15000 is returned again.
std::optional<std::int32_t> PozostaloDoPrzegladu(const TRekPrzypomnienie &p, std::int32_t licznikKm,
                                                 std::int32_t minutySilnika)
{
    if (p.Interwal < 1)
        return std::nullopt;
    // Engine time arrives in minutes and is cut to whole hours, so 125 minutes count as 2.
    const std::int64_t licznik = p.LiczyMotogodziny ? minutySilnika / 60 : licznikKm;
    // C++ division truncates toward zero, as the counters' own arithmetic does
    return std::int32_t(std::int64_t(p.Korekta) + p.Interwal - licznik % p.Interwal);
}

// Each hook tests the global pointer when it is called, so the hooks may be installed before the
// manager exists and stay usable after it is destroyed: the questions then answer false and the
// notifications do nothing.
void ZainstalujHakiOknaGlownego()
{
    MainWindowHooks &h = mainWindowHooks();
    h.trackingWindowAllowed = [](int kind) {
        return OZarzadzanieSledzeniem && OZarzadzanieSledzeniem->Dozwolony(kind);
    };
    h.openTrackingWindow = [](int kind) {
        return OZarzadzanieSledzeniem && OZarzadzanieSledzeniem->Otworz(kind) != nullptr;
    };
    h.selectAllInParameterViews = [] {
        if (OZarzadzanieSledzeniem)
            OZarzadzanieSledzeniem->WybierzWszystkieWPodgladachParametrow();
    };
    h.selectAllInPositionViews = [] {
        if (OZarzadzanieSledzeniem)
            OZarzadzanieSledzeniem->WybierzWszystkieWPodgladachPozycji();
    };
    h.trackingOptionsChanged = [] {
        if (OZarzadzanieSledzeniem)
            OZarzadzanieSledzeniem->OpcjeZmienione();
    };
    // the reminder table follows the vehicle base of each login and the vehicle editor's saves
    h.serviceSettingsChanged = [] {
        if (OZarzadzanieSledzeniem)
            OZarzadzanieSledzeniem->WczytajPrzeglady();
    };
    setAfterLoginStep(QStringLiteral("przeglady"), h.serviceSettingsChanged);
}

} // namespace velmo::sledzenie

using namespace velmo::sledzenie;

namespace {

// A function-local static is built on first use, so a factory can be registered during static
// initialisation of another unit. The table is shared by all managers and outlives each of them.
QHash<int, FabrykaOkna> &fabryki()
{
    static QHash<int, FabrykaOkna> f;
    return f;
}

// Gives the number of the program function that must be active for a window kind; -1 makes
// Dozwolony refuse an unknown kind.
int funkcjaRodzaju(int rodzaj)
{
    switch (rodzaj) {
    case kPodgladParametrow:
        return 1;
    case kPodgladPozycji:
    case kOknoSledzenia:
        return 2;
    case kPodgladPojazdu:
        return 3;
    }
    return -1;
}

// The offsets of the state record the reminder reads: the odometer (km) and the engine-time
// counter (minutes, not aligned).
constexpr std::size_t kOffsetLicznikKm = 104;
constexpr std::size_t kOffsetMinutySilnika = 166;

// Builds the value from single bytes, lowest address least significant, so neither the alignment
// of the offset nor the host's byte order matters. Bytes 10 27 00 00 (hex) give 0x2710, which is
// 10000.
std::int32_t czytajInt32(const TRekZdarzenieStare &r, std::size_t offset)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | r.u8(offset + std::size_t(i));
    return std::int32_t(v);
}

// The lookups of global objects happen at call time, with an empty list, a null state or a
// threshold of 20 when the object is absent. The main window rectangle and the reminder factory
// get no default, so their users test them before calling.
TOZarzadzanieSledzeniem::TUslugi domyslneUslugi()
{
    TOZarzadzanieSledzeniem::TUslugi u;
    u.funkcjaAktywna = [](int n) { return velmo::CzyFunkcjaAktywna(n); };
    u.zezwolenieOknaNW = [] { return glowny::ZezwolenieOknaNW(); };
    u.pojazdyBazy = [] {
        std::vector<TPojazdPrzegladu> v;
        if (OWarstwaBaz)
            for (const auto &p : OWarstwaBaz->Pojazdy())
                v.push_back({p->Id, p->KSY27, p->K3EX});
        return v;
    };
    u.stanPojazdu = [](std::int32_t id) -> const TStanPojazdu * {
        return OTransmisjaDev ? OTransmisjaDev->StanPojazdu(id) : nullptr;
    };
    u.progPrzegladu = [] { return oglowny ? oglowny->Config2Cfg.Przeglad2 : 20; };
    u.dzis = [] { return velmo::today(); };
    return u;
}

} // namespace

TOZarzadzanieSledzeniem::TOZarzadzanieSledzeniem(QObject *parent)
    : TOZarzadzanieSledzeniem(domyslneUslugi(), parent)
{
}

TOZarzadzanieSledzeniem::TOZarzadzanieSledzeniem(TUslugi uslugi, QObject *parent)
    : QObject(parent), m_uslugi(std::move(uslugi))
{
    // Fills only the services the caller left unset, so the rest of the class may call these six
    // without a test.
    const TUslugi d = domyslneUslugi();
    if (!m_uslugi.funkcjaAktywna)
        m_uslugi.funkcjaAktywna = d.funkcjaAktywna;
    if (!m_uslugi.zezwolenieOknaNW)
        m_uslugi.zezwolenieOknaNW = d.zezwolenieOknaNW;
    if (!m_uslugi.pojazdyBazy)
        m_uslugi.pojazdyBazy = d.pojazdyBazy;
    if (!m_uslugi.stanPojazdu)
        m_uslugi.stanPojazdu = d.stanPojazdu;
    if (!m_uslugi.progPrzegladu)
        m_uslugi.progPrzegladu = d.progPrzegladu;
    if (!m_uslugi.dzis)
        m_uslugi.dzis = d.dzis;
    setObjectName(QStringLiteral("OZarzadzanieSledzeniem"));
    m_tiFree.setInterval(kOkresTiFreeMs);
    connect(&m_tiFree, &QTimer::timeout, this, &TOZarzadzanieSledzeniem::TiFreeTimer);
    // Only the first manager becomes the global one; a further instance works on its own and, on
    // destruction, leaves the pointer alone.
    if (!OZarzadzanieSledzeniem)
        OZarzadzanieSledzeniem = this;
}

TOZarzadzanieSledzeniem::~TOZarzadzanieSledzeniem()
{
    // Runs before the global pointer is cleared, so code called while the windows are being
    // destroyed can still find the manager.
    DataModuleDestroy();
    if (OZarzadzanieSledzeniem == this)
        OZarzadzanieSledzeniem = nullptr;
}

void TOZarzadzanieSledzeniem::DataModuleCreate()
{
    m_zajety = false;
    m_przeglady.clear();
    przeglady2::PrzytnijDo31Dni(m_uslugi.dzis());
    m_tiFree.start();
}

void TOZarzadzanieSledzeniem::DataModuleDestroy()
{
    m_tiFree.stop();
    // The registry is emptied before any window is deleted. If a destructor calls Zamknieto, it
    // finds no entry, so the window is not queued for a second release and the loop's list does
    // not change.
    std::vector<TRekWpisOkna> rejestr;
    rejestr.swap(m_rejestr);
    for (TRekWpisOkna &w : rejestr) {
        TRekOknoDoZwolnienia z{w.Rodzaj, w.Okno, w.Obiekt, 0};
        zwolnij(z, true);
    }
    std::vector<TRekOknoDoZwolnienia> kolejka;
    kolejka.swap(m_doZwolnienia);
    for (TRekOknoDoZwolnienia &z : kolejka)
        zwolnij(z, true);
    m_doWyrejestrowania.clear();
    for (auto &[id, okno] : m_oknaPrzypomnien)
        delete okno.data();
    m_oknaPrzypomnien.clear();
}

// An empty factory removes the kind, after which Dozwolony refuses it.
void TOZarzadzanieSledzeniem::UstawFabryke(int rodzaj, FabrykaOkna fabryka)
{
    if (fabryka)
        fabryki().insert(rodzaj, std::move(fabryka));
    else
        fabryki().remove(rodzaj);
}

bool TOZarzadzanieSledzeniem::MaFabryke(int rodzaj)
{
    return fabryki().contains(rodzaj);
}

// A true result obliges the caller to release the lock with m_blokada.set() on every way out. On
// the GUI thread `ms` is not used.
bool TOZarzadzanieSledzeniem::wezBlokade(int ms)
{
    // On the GUI thread the only possible holder is this thread further up the stack: waiting
    // would stall the program for the whole time-out and still fail.
    return velmo::onGuiThread() ? m_blokada.tryTake() : m_blokada.wait(ms);
}

bool TOZarzadzanieSledzeniem::Dozwolony(int rodzaj) const
{
    if (!MaFabryke(rodzaj))
        return false;
    const int f = funkcjaRodzaju(rodzaj);
    if (f < 0 || !m_uslugi.funkcjaAktywna(f))
        return false;
    return rodzaj != kOknoSledzenia || m_uslugi.zezwolenieOknaNW();
}

// Counts the vehicle previews in the registry, leaving out its first entry whatever its kind. Two
// previews alone give 1, and so does one preview opened after a parameter view.
int TOZarzadzanieSledzeniem::LiczbaDoPrzesuniecia(const QList<int> &rodzajeRejestru)
{
    int n = 0;
    for (qsizetype i = 1; i < rodzajeRejestru.size(); ++i)
        if (rodzajeRejestru[i] == kPodgladPojazdu)
            ++n;
    return n;
}

TOZarzadzanieSledzeniem::OknoSledzenia *TOZarzadzanieSledzeniem::Otworz(int rodzaj)
{
    if (!Dozwolony(rodzaj))
        return nullptr;
    if (!wezBlokade(kCzekanieDostawyMs)) {
        TraceBledySledzenia(QStringLiteral("a1: rejestr okien zajęty, okno rodzaju %1 nie otwarte")
                                    .arg(rodzaj));
        return nullptr;
    }
    // Dozwolony has already checked that a factory exists, so the looked-up function is not empty.
    // The lock is held during the call, so a state delivered on this thread meanwhile is put aside
    // for the timer.
    OknoSledzenia *okno = fabryki().value(rodzaj)();
    if (!okno) {
        m_blokada.set();
        return nullptr;
    }
    m_rejestr.push_back({rodzaj, okno, okno->Obiekt()});
    QList<int> rodzaje;
    for (const TRekWpisOkna &w : m_rejestr)
        rodzaje << w.Rodzaj;
    // Released before the window is placed and shown, so that a delivery or a close caused by
    // showing it can take the lock.
    m_blokada.set();
    if (rodzaj == kPodgladPojazdu) {
        const int n = LiczbaDoPrzesuniecia(rodzaje);
        const QRect r = m_uslugi.prostokatOknaGlownego ? m_uslugi.prostokatOknaGlownego() : QRect();
        // Cascades the previews by 10 pixels each way, starting just under the main window, since
        // QRect::bottom() is the last row inside it. With a null rectangle bottom() is -1, so the
        // cascade starts at (0, 0).
        okno->UstawPolozenie(r.left() + 10 * n, r.bottom() + 1 + 10 * n);
    }
    okno->Pokaz();
    return okno;
}

void TOZarzadzanieSledzeniem::WybierzWszystkieWPodgladachParametrow()
{
    // Walks a copy, because a window may open or close others and change the registry. The guarded
    // pointer in each copied entry turns null if its window is destroyed during the walk.
    for (const TRekWpisOkna &w : std::vector<TRekWpisOkna>(m_rejestr))
        if (w.Rodzaj == kPodgladParametrow && w.Obiekt)
            w.Okno->WybierzWszystkie();
}

void TOZarzadzanieSledzeniem::WybierzWszystkieWPodgladachPozycji()
{
    for (const TRekWpisOkna &w : std::vector<TRekWpisOkna>(m_rejestr))
        if (w.Rodzaj == kPodgladPozycji && w.Obiekt)
            w.Okno->WybierzWszystkie();
}

void TOZarzadzanieSledzeniem::OpcjeZmienione()
{
    for (const TRekWpisOkna &w : std::vector<TRekWpisOkna>(m_rejestr))
        if (w.Rodzaj == kPodgladPozycji && w.Obiekt)
            w.Okno->OpcjeMapyZmienione();
}

// Moves the window from the registry to the release queue. A window that is not registered is
// ignored, so a repeated call does not queue it twice.
void TOZarzadzanieSledzeniem::Zamknieto(OknoSledzenia *okno)
{
    if (!okno)
        return;
    if (!wezBlokade(2500)) {
        // a delivery up the stack walks the list: the entry leaves it at the next tick, and no
        // delivery reaches the window meanwhile
        if (std::find(m_doWyrejestrowania.begin(), m_doWyrejestrowania.end(), okno)
            == m_doWyrejestrowania.end())
            m_doWyrejestrowania.push_back(okno);
        return;
    }
    const auto it = std::find_if(m_rejestr.begin(), m_rejestr.end(),
                                 [okno](const TRekWpisOkna &w) { return w.Okno == okno; });
    if (it == m_rejestr.end()) {
        m_blokada.set();
        return;
    }
    // Copied before the erase, which invalidates the iterator.
    const TRekWpisOkna w = *it;
    m_rejestr.erase(it);
    m_blokada.set();
    m_doZwolnienia.push_back({w.Rodzaj, w.Okno, w.Obiekt, 0});
}

void TOZarzadzanieSledzeniem::wyrejestrujOczekujace()
{
    if (m_doWyrejestrowania.empty())
        return;
    // The list is taken out first because Zamknieto adds a window to it again if the lock is still
    // busy; that window then waits for the next tick.
    const std::vector<OknoSledzenia *> okna = std::move(m_doWyrejestrowania);
    m_doWyrejestrowania.clear();
    for (OknoSledzenia *o : okna)
        Zamknieto(o);
}

void TOZarzadzanieSledzeniem::zwolnij(TRekOknoDoZwolnienia &w, bool odRazu)
{
    // A null guard means the object has been destroyed, and the raw pointer beside it must then
    // not be used.
    if (!w.Obiekt)
        return; // already gone with its owner
    if (odRazu)
        delete w.Okno;
    else
        w.Obiekt->deleteLater();
}

void TOZarzadzanieSledzeniem::dostarczZarejestrowanym(std::int32_t idPojazdu,
                                                      const TStanPojazdu &stan)
{
    if (!wezBlokade(kCzekanieDostawyMs)) {
        // Only the id is kept; the retry asks for the vehicle's current state, so several missed
        // states collapse into one delivery.
        m_doPonowienia.insert(idPojazdu);
        return;
    }
    ++m_dostawy;
    // the list cannot change while the lock is held, so the walk needs no copy
    for (const TRekWpisOkna &w : m_rejestr) {
        if (!w.Obiekt)
            continue;
        // Catches a window closed by a receiver earlier in this same walk: its entry is still in
        // the list because Zamknieto could not take the lock.
        if (std::find(m_doWyrejestrowania.begin(), m_doWyrejestrowania.end(), w.Okno)
            != m_doWyrejestrowania.end())
            continue;
        // Each window has its own try block, so one that throws does not keep the state from the
        // others, and the counter and the lock are still released below. The logged code is 100
        // plus the window kind.
        try {
            w.Okno->NowyStanPojazdu(idPojazdu, stan);
        } catch (const std::exception &e) {
            TraceBledySledzenia(QStringLiteral("a%1: %2").arg(100 + w.Rodzaj)
                                        .arg(QString::fromLocal8Bit(e.what())));
        } catch (...) {
            TraceBledySledzenia(QStringLiteral("a%1: nieznany błąd").arg(100 + w.Rodzaj));
        }
    }
    --m_dostawy;
    m_blokada.set();
}

void TOZarzadzanieSledzeniem::NowyStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &stan)
{
    // Must come before the delivery: this state replaces the one waiting, and a busy registry will
    // insert the id again.
    m_doPonowienia.erase(idPojazdu);
    dostarczZarejestrowanym(idPojazdu, stan);
    // Counted as a delivery although the lock is free by now: the receivers below may open and
    // close windows, but the timer frees none until they return.
    ++m_dostawy;
    const auto dalej = [&](const StanFn &f, int kod) {
        if (!f)
            return;
        try {
            f(idPojazdu, stan);
        } catch (const std::exception &e) {
            TraceBledySledzenia(QStringLiteral("a%1: %2").arg(kod).arg(QString::fromLocal8Bit(e.what())));
        } catch (...) {
            TraceBledySledzenia(QStringLiteral("a%1: nieznany błąd").arg(kod));
        }
    };
    dalej(TabelaFloty, 106);
    dalej(OknoStanuFloty, 107);
    dalej(ListaAlarmow, 108);
    dalej(PobieranieTacho, 109);
    --m_dostawy;
    SprawdzPrzeglad(idPojazdu, stan);
}

QList<std::int32_t> TOZarzadzanieSledzeniem::DoPonowienia() const
{
    return QList<std::int32_t>(m_doPonowienia.begin(), m_doPonowienia.end());
}

// Entries whose window has already been destroyed appear as null.
QList<QObject *> TOZarzadzanieSledzeniem::Zarejestrowane() const
{
    QList<QObject *> l;
    for (const TRekWpisOkna &w : m_rejestr)
        l << w.Obiekt.data();
    return l;
}

// --- service reminders -----------------------------------------------------------------------

void TOZarzadzanieSledzeniem::WczytajPrzeglady()
{
    std::vector<TRekPrzypomnienie> nowe;
    for (const TPojazdPrzegladu &v : m_uslugi.pojazdyBazy())
        if (const auto p = WpisPrzegladu(v))
            nowe.push_back(*p);
    // Przypomnienie searches by bisection and needs this order. Being stable, the sort keeps the
    // base's order for a repeated id, and the search finds the first of them.
    std::stable_sort(nowe.begin(), nowe.end(), [](const auto &a, const auto &b) {
        return a.IdPojazdu < b.IdPojazdu;
    });
    // one swap on the GUI thread, where the deliveries also run: no reader sees half a table
    m_przeglady.swap(nowe);
}

// The pointer is into the table itself and holds only until the table is next loaded or cleared.
const TRekPrzypomnienie *TOZarzadzanieSledzeniem::Przypomnienie(std::int32_t id) const
{
    const auto it = std::lower_bound(m_przeglady.begin(), m_przeglady.end(), id,
                                     [](const TRekPrzypomnienie &p, std::int32_t v) {
                                         return p.IdPojazdu < v;
                                     });
    return it != m_przeglady.end() && it->IdPojazdu == id ? &*it : nullptr;
}

void TOZarzadzanieSledzeniem::SprawdzPrzeglad(std::int32_t idPojazdu, const TStanPojazdu &stan)
{
    auto *p = const_cast<TRekPrzypomnienie *>(Przypomnienie(idPojazdu));
    if (!p)
        return;
    const auto pozostalo = PozostaloDoPrzegladu(*p, czytajInt32(stan.Stan, kOffsetLicznikKm),
                                                czytajInt32(stan.Stan, kOffsetMinutySilnika));
    // The comparison is strict: with a threshold of 20, 19 left marks the reminder and 20 does
    // not.
    if (!pozostalo || *pozostalo >= m_uslugi.progPrzegladu())
        return;
    // Further states before the next tick overwrite the value, so the reminder shows the latest
    // one.
    p->Pozostalo = *pozostalo;
    p->Termin = true;
}

QObject *TOZarzadzanieSledzeniem::OknoPrzypomnienia(std::int32_t id) const
{
    const auto it = m_oknaPrzypomnien.find(id);
    return it == m_oknaPrzypomnien.end() ? nullptr : it->second.data();
}

void TOZarzadzanieSledzeniem::PokazPrzypomnienia()
{
    for (TRekPrzypomnienie &p : m_przeglady) {
        if (!p.Termin)
            continue;
        // Cleared even if the reminder turns out to be suspended; the next state below the
        // threshold sets it again, and the suspension is then asked about anew.
        p.Termin = false;
        if (przeglady2::CzyWstrzymane(p.IdPojazdu, p.Pozostalo))
            continue;
        // one window per vehicle: a reminder still on the screen is raised, not repeated
        QPointer<QObject> &okno = m_oknaPrzypomnien[p.IdPojazdu];
        if (okno && okno->property("visible").toBool()) {
            QMetaObject::invokeMethod(okno, "raise");
            continue;
        }
        // A reminder that still exists but is hidden is replaced by a new one with current
        // figures.
        if (okno)
            okno->deleteLater();
        okno = m_uslugi.utworzPrzypomnienie
                       ? m_uslugi.utworzPrzypomnienie(p.IdPojazdu, p.Pozostalo, p.LiczyMotogodziny)
                       : nullptr;
        if (okno)
            QMetaObject::invokeMethod(okno, "show");
    }
}

void TOZarzadzanieSledzeniem::TiFreeTimer()
{
    // A tick can arrive while an earlier one is still running, for example if a window shown from
    // it runs its own event loop.
    if (m_zajety)
        return;
    m_zajety = true;
    struct Koniec
    {
        // Resets the busy flag on every way out, including the early return below and an
        // exception; otherwise later ticks would do nothing.
        bool &f;
        ~Koniec() { f = false; }
    } koniec{m_zajety};

    PokazPrzypomnienia();
    if (m_dostawy > 0)
        return; // a delivery further up the stack may still reach the queued windows
    wyrejestrujOczekujace();
    // states a busy registry could not hand on: the store will not announce them again
    const std::set<std::int32_t> ponow = std::move(m_doPonowienia);
    // A moved-from set has no guaranteed content, so it is cleared explicitly. This must precede
    // the retries, which insert the id again if the registry is still busy.
    m_doPonowienia.clear();
    for (std::int32_t id : ponow)
        if (const TStanPojazdu *e = m_uslugi.stanPojazdu(id))
            dostarczZarejestrowanym(id, *e);
    for (auto it = m_doZwolnienia.begin(); it != m_doZwolnienia.end();) {
        // The first tick only counts, the second releases. A window closed just before a tick thus
        // survives one more full timer period, giving calls still using it time to finish.
        if (++it->Tykniecia < 2) {
            ++it;
            continue;
        }
        zwolnij(*it, false);
        it = m_doZwolnienia.erase(it);
    }
}
