/*
 * Holds the records of the vehicles chosen for a view and keeps them up to date. UstawPojazdy
 * replaces the list and fills it from the last known states; after that NowyStanPojazdu stores
 * each delivered state. A delivery that meets a busy list is not waited for: its id is noted, and
 * PonowPominiete later fetches the current state for it. The lock and the flags Zajety,
 * WyborWToku, Tworzenie and Zamykanie decide between storing, noting and dropping.
 */
#include "tracking/SledzenieMapaWew.h"

#include "core/PoleLE.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEVDane.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "shell/GeneratorDzwiekow.h"

#include <QCoreApplication>

#include <algorithm>

namespace velmo::sledzenie {

namespace {

constexpr int kBitAlarmu = 1 << 3; // of a communicator item's flag word

bool maAlarm(const std::vector<TRekKomunikatDoWyswietlenia> &komunikaty)
{
    return std::any_of(komunikaty.begin(), komunikaty.end(),
                       [](const TRekKomunikatDoWyswietlenia &k) { return (k.AB & kBitAlarmu) != 0; });
}

// The block's kind is the 32-bit number in its first four bytes.
bool blokDanychPozycji(const TBlokDanych &blok)
{
    return velmo::le::czytaj<std::int32_t>(blok.data()) == 7;
}

} // namespace

// Only services left empty get a default, so a caller can replace any of them. The defaults look
// up the global objects at each call, so these may be created after this object; where one is
// missing the result is null or nothing happens.
TSledzenieMapaWewLogika::TSledzenieMapaWewLogika(TUslugi uslugi)
    : m_uslugi(std::move(uslugi))
{
    TUslugi &u = m_uslugi;
    if (!u.baza)
        u.baza = [] { return static_cast<const TOWarstwaBaz *>(OWarstwaBaz); };
    if (!u.nazwy)
        u.nazwy = [] { return OCacheDanychB; };
    if (!u.stanPojazdu)
        u.stanPojazdu = [](std::int32_t id) -> const TStanPojazdu * {
            return OTransmisjaDev ? OTransmisjaDev->StanPojazdu(id) : nullptr;
        };
    if (!u.wlaczOdpytywanie)
        u.wlaczOdpytywanie = [] {
            if (OTransmisjaDev)
                OTransmisjaDev->WlaczOdpytywanie();
        };
    if (!u.dzwiek)
        u.dzwiek = [](const QString &plik) {
            if (OGeneratorDzwiekow)
                OGeneratorDzwiekow->OdtworzDzwiek(plik);
        };
    if (!u.teraz)
        u.teraz = [] { return velmo::now(); };
    if (!u.czasWaznosciRQ)
        u.czasWaznosciRQ = [] { return 60; };
    if (!u.postep)
        u.postep = [](const QString &, int, int) {};
}

// Id 17 gives "xx:17".
QByteArray TSledzenieMapaWewLogika::NazwaSpozaBazy(std::int32_t id)
{
    return "xx:" + QByteArray::number(id);
}

// Both sources may be null: the record then has the substitute name and WBazie stays false. State
// blocks are set to empty ones so that they hold a value before the first state arrives. Nowy
// marks the record for the initial fill in UstawPojazdy.
std::unique_ptr<TRekPodgladuPojazdu> TSledzenieMapaWewLogika::NowyRekord(std::int32_t id,
                                                                       const TOWarstwaBaz *baza,
                                                                       TOCacheDanychB *nazwy,
                                                                       TDateTime teraz)
{
    auto p = std::make_unique<TRekPodgladuPojazdu>();
    p->Id = id;
    p->Stan.BlokStanow = TBlokStanow{};
    for (TRekZdarzenieStare &h : p->Historia)
        h.BlokStanow = TBlokStanow{};
    if (nazwy) {
        p->RejestracjaSerwera = nazwy->RejestracjaPojazdu(id);
        p->KST6Bit11 = nazwy->PojazdKST6Bit11(id);
        p->PolaInfo = nazwy->PolaInfoPojazdu(id);
        nazwy->PojazdIKHIIKLO(id, p->IKHI, p->IKLO);
        p->K3EX = nazwy->PojazdK3EX(id);
    }
    p->CzasStanu = p->CzasStanu2 = p->CzasNotatki = teraz;
    if (const TRekWBPojazd *v = baza ? baza->PojazdWgId(id) : nullptr) {
        p->SN = v->SN;
        p->WBazie = true;
        p->Nazwa = v->Nazwa.left(40);
        p->Rejestracja = v->Rejestracja.left(10);
        p->Marka = v->Marka.left(20);
    } else {
        p->Nazwa = NazwaSpozaBazy(id);
    }
    p->Nowy = true;
    return p;
}

// Only all four parts at zero mean no position; a point on the equator with a non-zero longitude
// still counts.
bool TSledzenieMapaWewLogika::MaPozycje(const TRekZdarzenieStare &s)
{
    return s.SzerokoscDDMM() != 0 || s.SzerokoscUlamek() != 0 || s.DlugoscDDMM() != 0
           || s.DlugoscUlamek() != 0;
}

TRekPodgladuPojazdu *TSledzenieMapaWewLogika::Pojazd(std::int32_t id) const
{
    return Robocze::IndeksSzukaj(m_pojazdy.indeks(), id);
}

void TSledzenieMapaWewLogika::UsunPojazdy(const std::set<std::int32_t> &ids)
{
    // Going from the end, a removal does not shift the entries still to be visited. The index that
    // Pojazd searches is rebuilt once, afterwards.
    for (int i = m_pojazdy.liczba() - 1; i >= 0; --i)
        if (ids.count(m_pojazdy[i]->Id))
            m_pojazdy.usun(i);
    m_pojazdy.buduj();
}

void TSledzenieMapaWewLogika::UsunWszystkie()
{
    WaitLockGuard lock(m_blokada, CzekanieMs);
    if (!lock)
        return;
    m_pojazdy.oproznij();
    m_pojazdy.buduj();
}

// Works in two phases: the list is built under the lock, then the records are filled without it,
// since reporting progress may handle events. WyborWToku covers both phases, Zajety only the
// first. Returns false when the lock is not obtained for building.
bool TSledzenieMapaWewLogika::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    Zajety = true;
    WyborWToku = true;
    UsunWszystkie();
    {
        WaitLockGuard lock(m_blokada, CzekanieMs);
        if (!lock) {
            Zajety = false;
            WyborWToku = false;
            return false;
        }
        const TOWarstwaBaz *baza = m_uslugi.baza();
        TOCacheDanychB *nazwy = m_uslugi.nazwy();
        const TDateTime now = m_uslugi.teraz();
        std::set<std::int32_t> nowe;
        for (std::int32_t id : ids) {
            // A repeated id is skipped: 5, 7, 5 gives two records.
            if (!nowe.insert(id).second)
                continue;
            m_pojazdy.dodaj(NowyRekord(id, baza, nazwy, now));
        }
        m_pojazdy.buduj();
    }
    Zajety = false;

    // the initial fill: the records are still out of the deliveries' reach (WyborWToku)
    const int krokow = m_pojazdy.liczba();
    for (int i = 0; i < krokow; ++i) {
        m_uslugi.postep(QStringLiteral("Inicjalizacja pojazdu..."), i, krokow);
        // the waiting window may pump events: look the record up again by its id
        TRekPodgladuPojazdu *p = i < m_pojazdy.liczba() ? m_pojazdy[i] : nullptr;
        if (!p || !p->Nowy)
            continue;
        // Cleared before the state is looked up, so a record is filled at most once; one with no
        // known state keeps its initial values.
        p->Nowy = false;
        const TStanPojazdu *wpis = m_uslugi.stanPojazdu(p->Id);
        if (wpis && wpis->IdPojazdu != 0) {
            WypelnijZWpisu(*p, *wpis);
            m_uslugi.wlaczOdpytywanie();
            // a state dropped while the choice ran is the one just taken
            m_pominiete.erase(p->Id);
        }
    }
    m_uslugi.postep(QString(), krokow, krokow);
    WyborWToku = false;
    DoPrzerysowania = true;
    return true;
}

// Must be called after p.Stan has been assigned, because that assignment would overwrite
// BlokDanych. The block itself is kept whatever its kind, but only kind 7 is passed on to the
// state and decoded for the two drivers; for another kind they keep their former values.
void TSledzenieMapaWewLogika::UstawBlok204(TRekPodgladuPojazdu &p, const TBlokDanych &blok)
{
    p.Blok204 = blok;
    if (blokDanychPozycji(p.Blok204)) {
        p.Stan.BlokDanych = p.Blok204;
        const auto obszar = PomoceEV::ObszarDanych(p.Blok204);
        p.Kierowca1 = static_cast<std::int32_t>(PomoceEV::ZnajdzIDekodujDana(obszar, 1));
        p.Kierowca2 = static_cast<std::int32_t>(PomoceEV::ZnajdzIDekodujDana(obszar, 2));
    } else {
        p.Stan.BlokDanych.reset();
    }
}

// The initial fill adds nothing to the history and sounds no alarm, unlike zapiszStan. CzasStanu
// takes the reception time, by which PonowPominiete recognises a state already held.
void TSledzenieMapaWewLogika::WypelnijZWpisu(TRekPodgladuPojazdu &p, const TStanPojazdu &wpis)
{
    const TBlokStanow wejscia = p.Wejscia;
    p.Stan = wpis.Stan;
    if (!p.Stan.BlokStanow)
        p.Stan.BlokStanow = TBlokStanow{};
    p.BezPozycji = !MaPozycje(wpis.Stan);
    p.CzasStanu = wpis.Stan.CzasOdbioru();
    // A state without a block of inputs leaves the known inputs standing, although its own block
    // was just replaced with an empty one.
    p.Wejscia = wpis.Stan.BlokStanow ? *wpis.Stan.BlokStanow : wejscia;
    UstawBlok204(p, wpis.BlokP7);
}

void TSledzenieMapaWewLogika::ZapiszStanPozycji(TRekPodgladuPojazdu &p, const TRekZdarzenieStare &s)
{
    p.Stan = s;
    if (!MaPozycje(s)) {
        // the history and the last shown position keep the previous position
        p.BezPozycji = true;
        return;
    }
    // Shifts the history by one place and drops the oldest entry, so the newest is at index 0. The
    // ranges overlap, so the move must run from the back; from the front it would spread the first
    // entry over all places.
    std::move_backward(p.Historia.begin(), p.Historia.end() - 1, p.Historia.end());
    p.Historia[0] = s;
    p.PozycjaSurowa = {s.DlugoscDDMM(), s.DlugoscUlamek(), s.SzerokoscDDMM(), s.SzerokoscUlamek()};
    p.BezPozycji = false;
}

void TSledzenieMapaWewLogika::zapiszStan(TRekPodgladuPojazdu &p, const TStanPojazdu &wpis)
{
    const TRekZdarzenieStare &s = wpis.Stan;
    ZapiszStanPozycji(p, s);
    UstawBlok204(p, wpis.BlokP7);

    // Taken before the messages are replaced, so the alarm sounds only when the vehicle passes
    // from no alarm to alarm, not at each state while it lasts.
    const bool byl = maAlarm(p.Komunikaty);
    TransmisjaDev::KopiujPozycjeStanu(wpis.Komunikaty, p.Komunikaty, m_uslugi.baza());
    p.KomunikatyZmienione = true;
    // The validity is in minutes and times are in days: 60 / 1440 is one hour. Expired messages
    // are removed before the second alarm test, so an old alarm makes no sound.
    const TDateTime granica = m_uslugi.teraz() - m_uslugi.czasWaznosciRQ() / 1440.0;
    std::erase_if(p.Komunikaty,
                  [granica](const TRekKomunikatDoWyswietlenia &k) { return k.Komunikat.CZ < granica; });
    if (!byl && maAlarm(p.Komunikaty))
        for (int i = 0; i < 3; ++i)
            m_uslugi.dzwiek(QStringLiteral("alarm.wav"));

    p.CzasStanu = p.CzasStanu2 = s.CzasOdbioru();
    if (s.BlokStanow)
        p.Wejscia = *s.BlokStanow;
}

void TSledzenieMapaWewLogika::NowyStanPojazdu(std::int32_t id, const TStanPojazdu &stan)
{
    if (Zamykanie)
        return;
    // The lock is tried last, so it is never taken when a flag already refuses the delivery. A set
    // keeps only the id, so several deliveries missed for one vehicle become a single retry with
    // its latest state.
    if (Zajety || WyborWToku || Tworzenie || !m_blokada.tryTake()) {
        m_pominiete.insert(id);
        return;
    }
    // Releases the lock on every way out, including the return for a vehicle that is not in the
    // list.
    struct Zwolnij
    {
        WaitLock &l;
        ~Zwolnij() { l.set(); }
    } zwolnij{m_blokada};
    TRekPodgladuPojazdu *p = Pojazd(id);
    if (!p)
        return;
    zapiszStan(*p, stan);
    Zmienione.push_back(id);
    DoPrzerysowania = true;
}

void TSledzenieMapaWewLogika::PonowPominiete()
{
    if (m_pominiete.empty() || Zajety || WyborWToku || Tworzenie || Zamykanie)
        return;
    // The ids are moved out first because NowyStanPojazdu may put an id back into the set when the
    // lock is taken; it then waits for the next call. The explicit clear is needed as a moved-from
    // set has no guaranteed content.
    const std::set<std::int32_t> ids = std::move(m_pominiete);
    m_pominiete.clear();
    for (std::int32_t id : ids) {
        const TRekPodgladuPojazdu *p = Pojazd(id);
        const TStanPojazdu *wpis = m_uslugi.stanPojazdu(id);
        // a state the record already holds (the initial fill took it) is not stored twice
        if (p && wpis && wpis->Stan.CzasOdbioru() != p->CzasStanu)
            NowyStanPojazdu(id, *wpis);
    }
}

} // namespace velmo::sledzenie
