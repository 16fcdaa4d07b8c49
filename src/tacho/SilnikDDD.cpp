// The download console's engine: the one-second timer event, the upkeep of the jobs' counters,
// the start of tests and downloads, and the steps that walk a started job through the company
// card's authentication and the transmission on the server side.
//
// Server calls run in local event loops, so window messages (a command of the console, another
// timer event) may be handled while one is waiting. The busy flag turns a second timer event away;
// after a call the engine touches a job only once it has found it on the list again, and a call
// that ends a job comes after the job's fields are set.
#include "tacho/ZadaniaDDD.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "tacho/DDD_SMC.h"
#include "tacho/RamkiDDD.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {
namespace silnik_ddd {

using Z = TRekZadanieDDD;

const QString kKierowca1 = QStringLiteral("Kierowca1");

bool wFazie12(const Z &z)
{
    return z.Aktywne && (z.Faza == Z::FazaUwierzytelnianie || z.Faza == Z::FazaTransmisja);
}

bool okresowaKarty(const Z &z)
{
    return z.Rodzaj == Z::RodzajOkresowo && z.CzyKarty();
}

// Whole days between two dates, by their day numbers.
std::int64_t dniMiedzy(TDateTime a, TDateTime b)
{
    return std::llabs(velmo::dayNumber(a) - velmo::dayNumber(b));
}

// The driver condition and the kind's own condition of a job that is not a periodic card job
// (both without side effects).
bool warunekRodzaju(const Z &z, bool test, TDateTime teraz)
{
    if (z.TylkoZKierowca) {
        bool jest = true;
        if (!z.CzyKarty()) {
            jest = z.IdKier1 > 0 || z.IdKier2 > 0;
        } else {
            if (z.Maska & RamkiDDD::BitKartaSlot1)
                jest = z.IdKier1 > 0 && z.MaKierowce(z.IdKier1);
            if (z.Maska & RamkiDDD::BitKartaSlot2) // with both bits slot 2 decides
                jest = z.IdKier2 > 0 && z.MaKierowce(z.IdKier2);
        }
        if (!jest)
            return false;
    }
    switch (z.Rodzaj) {
    case Z::RodzajOkresowo:
        return z.OstatniePobranie == 0 || dniMiedzy(teraz, z.OstatniePobranie) >= z.Dni;
    case Z::RodzajJednokrotnie:
    case Z::RodzajOkres:
    case Z::RodzajOdOstatniego:
        return z.OstatniePobranie == 0;
    case Z::RodzajTest:
        return test;
    default:
        return false;
    }
}

// The scheduler's order: order key up; equal keys: later creation first; equal times: vehicle
// name in descending byte order (the code page's bytes, compared without building them).
int porownajNazwy(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const std::uint8_t x = velmo::cp1250::fromUnicode(a[i].unicode());
        const std::uint8_t y = velmo::cp1250::fromUnicode(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A creation time as the sort compares it: a value that is no number (a damaged record) counts as
// the earliest, so that the order stays a strict one.
double porzadekCzasu(TDateTime t)
{
    return std::isnan(t) ? -std::numeric_limits<double>::infinity() : t;
}

} // namespace silnik_ddd
} // namespace

// --- small pieces ------------------------------------------------------------------------------

void TKonsolaDDD::OdswiezSiatke()
{
    if (m_u.Odswiez)
        m_u.Odswiez();
}

bool TKonsolaDDD::NaLiscie(const TRekZadanieDDD *z) const
{
    for (const auto &r : m_zadania.lista())
        if (r.get() == z)
            return true;
    return false;
}

void TKonsolaDDD::ZbierzZajete()
{
    m_snZajete.clear();
    for (const auto &r : m_zadania.lista())
        if (silnik_ddd::wFazie12(*r))
            m_snZajete.push_back(r->SN);
}

bool TKonsolaDDD::SNZajety(const TRekZadanieDDD &z) const
{
    if (m_snZajeteGotowe) {
        // a start pass asks only about jobs that are not active themselves
        return !z.Aktywne
               && std::find(m_snZajete.begin(), m_snZajete.end(), z.SN) != m_snZajete.end();
    }
    for (const auto &r : m_zadania.lista())
        if (r.get() != &z && r->SN == z.SN && silnik_ddd::wFazie12(*r))
            return true;
    return false;
}

// Steps 1 to 4 of the start condition: fresh state, no pause, the ignition, the vehicle not
// busy. Nothing is changed, so a pass may leave out the jobs that fail here.
bool TKonsolaDDD::WarunkiWstepne(const TRekZadanieDDD &z, TDateTime teraz) const
{
    if (z.Przerwa > 0)
        return false;
    if (z.TylkoStacyjkaWl) {
        if (!z.Stacyjka)
            return false;
    } else if (z.TylkoStacyjkaWyl) {
        if (z.Stacyjka)
            return false;
    }
    if (Robocze::RoznicaMinut(teraz - z.CzasStanu) >= 3)
        return false;
    return !SNZajety(z);
}

bool TKonsolaDDD::PolaczKarte(const TRekZadanieDDD &z)
{
    if (!m_u.Karta)
        return false;
    return m_u.Karta->Polacz(z.Protokol, m_u.IndeksCzytnika ? m_u.IndeksCzytnika() : -1);
}

void TKonsolaDDD::RozlaczKarte()
{
    if (m_u.Karta)
        m_u.Karta->Rozlacz();
    if (m_u.UstawTytul)
        m_u.UstawTytul(kTytul);
}

void TKonsolaDDD::UstawTytulKarty()
{
    if (!m_u.UstawTytul)
        return;
    const int protokol = m_u.Karta ? m_u.Karta->Protokol() : TODDD_SMC::kProtokolBrak;
    m_u.UstawTytul(kTytul + QStringLiteral("   Karta połączona. Protokół:")
                   + QString::number(protokol));
}

void TKonsolaDDD::WyslijStop(std::int32_t sn)
{
    if (m_u.Kanal)
        m_u.Kanal->WyslijStop(sn);
}

QByteArray TKonsolaDDD::OkresOdOstatniego(const TRekZadanieDDD &z) const
{
    if (z.OstatniePobranie == 0)
        return RamkiDDD::OkresWszystko();
    return RamkiDDD::Okres(z.SN, z.OstatniePobranie - 1, Teraz() - 1);
}

// The common part of every start (with the card driver of a card job's start), then the start
// record with the job's data mask. The job is not touched afterwards.
void TKonsolaDDD::Startuj(TRekZadanieDDD &z, const QByteArray &okres, const QString &kierowca)
{
    z.Aktywne = true;
    z.KierowcaKarty = kierowca;
    z.Faza = TRekZadanieDDD::FazaUwierzytelnianie;
    z.Wynik = TRekZadanieDDD::WynikBrak;
    z.Bezczynnosc = 0;
    z.Licznik = 0;
    z.Kod = RamkiDDD::KodTestOK;
    if (m_u.Kanal)
        m_u.Kanal->WyslijStart(z.SN, z.Maska, okres);
}

// The card could not be connected for the protocol the tachograph asks for.
void TKonsolaDDD::BladPrzelaczenia(TRekZadanieDDD &z)
{
    z.Wynik = TRekZadanieDDD::WynikProtokol;
    z.Aktywne = false;
    z.Przerwa = kPrzerwa;
    WyslijStop(z.SN);
    m_przerwaGlobalna = kPrzerwaGlobalna;
    RozlaczKarte();
    OdswiezSiatke();
}

// --- the timer event ---------------------------------------------------------------------------

void TKonsolaDDD::Timer1Timer()
{
    if (m_zajety)
        return;
    m_zajety = true;
    struct Zwolnij
    {
        bool &flaga;
        ~Zwolnij() { flaga = false; }
    } zwolnij{m_zajety};

    ++m_tik;
    KrokSekundy();
    if (m_tik % 60 == 10) {
        OdswiezKierowcow();
        OdswiezSiatke();
    }

    TRekZadanieDDD *test = nullptr;
    TRekZadanieDDD *uwierzytelniany = nullptr;
    int transmitowane = 0;
    for (const auto &r : m_zadania.lista()) {
        if (!r->Aktywne)
            continue;
        if (!test && r->Rodzaj == TRekZadanieDDD::RodzajTest)
            test = r.get();
        if (r->Faza == TRekZadanieDDD::FazaUwierzytelnianie) {
            if (!uwierzytelniany)
                uwierzytelniany = r.get();
        } else if (r->Faza == TRekZadanieDDD::FazaTransmisja) {
            ++transmitowane;
        }
    }

    if (test) {
        if (m_tik % 5 == 0)
            KrokTestu(*test);
    } else if (uwierzytelniany) {
        if (m_tik % 2 == 0)
            KrokUwierzytelniania(*uwierzytelniany);
    } else {
        if (m_u.RozlaczPoUwierz && m_u.RozlaczPoUwierz())
            RozlaczKarte();
        if (transmitowane < kMaksTransmisji && !StartujTest())
            Harmonogram();
    }

    if (m_tik % 15 == 0) {
        const bool transmisja = std::any_of(
                m_zadania.lista().begin(), m_zadania.lista().end(), [](const auto &r) {
                    return r->Aktywne && r->Faza == TRekZadanieDDD::FazaTransmisja;
                });
        if (transmisja)
            SprawdzTransmisje();
    }
    OdswiezSiatke();
}

void TKonsolaDDD::KrokSekundy()
{
    if (m_przerwaGlobalna > 0)
        --m_przerwaGlobalna;
    for (const auto &r : m_zadania.lista()) {
        TRekZadanieDDD &z = *r;
        if (z.Przerwa > 0 && --z.Przerwa == 0) {
            z.Faza = TRekZadanieDDD::FazaBrak;
            z.Bezczynnosc = 0;
            z.Licznik = 0;
            if (z.Wynik != TRekZadanieDDD::WynikKoniec)
                z.Wynik = TRekZadanieDDD::WynikBrak;
        }
        ++z.Bezczynnosc;
    }
}

// --- may a job start ---------------------------------------------------------------------------

bool TKonsolaDDD::CzyMoznaStartowac(TRekZadanieDDD &z, bool test, int &slot)
{
    slot = 0;
    const TDateTime teraz = Teraz();
    if (!WarunkiWstepne(z, teraz))
        return false;
    if (!silnik_ddd::okresowaKarty(z))
        return silnik_ddd::warunekRodzaju(z, test, teraz);

    // The periodic card job follows the drivers in the slots: a new name looks up that driver's
    // last card download (cards are all kept under "Kierowca1").
    if (z.Kier1 != z.PamKier1) {
        TraceDbgTransDDD(QStringLiteral("ZlecOkrKier AktK1: ") + z.Kier1 + QStringLiteral(" PamK:")
                         + z.PamKier1);
        z.PamKier1 = z.Kier1;
        z.OstPobrKier1
                = z.Kier1.isEmpty() ? 0 : OstatniePobranie(0, silnik_ddd::kKierowca1, z.Kier1);
        TraceDbgTransDDD(QStringLiteral("   OstatniePobranie: ")
                         + QString::fromLatin1(Robocze::DataCzasTekst(z.OstPobrKier1)));
    }
    if (z.Kier2 != z.PamKier2) {
        TraceDbgTransDDD(QStringLiteral("ZlecOkrKier AktK2: ") + z.Kier2 + QStringLiteral(" PamK:")
                         + z.PamKier2);
        z.PamKier2 = z.Kier2;
        z.OstPobrKier2
                = z.Kier2.isEmpty() ? 0 : OstatniePobranie(0, silnik_ddd::kKierowca1, z.Kier2);
        TraceDbgTransDDD(QStringLiteral("   OstatniePobranie: ")
                         + QString::fromLatin1(Robocze::DataCzasTekst(z.OstPobrKier2)));
    }

    const auto due = [&](const QString &kier, std::int32_t id, TDateTime ostatnie, int n) {
        if (kier.isEmpty() || !z.MaKierowce(id))
            return false;
        if (ostatnie == 0) {
            TraceDbgTransDDD(QStringLiteral("   ZezwKier%1_a").arg(n));
            return true;
        }
        if (silnik_ddd::dniMiedzy(teraz, ostatnie) >= z.Dni) {
            TraceDbgTransDDD(QStringLiteral("   ZezwKier%1_b ").arg(n) + QString::number(z.Dni));
            return true;
        }
        return false;
    };
    if (due(z.Kier1, z.IdKier1, z.OstPobrKier1, 1)) {
        slot = 1;
        z.OstatniePobranie = z.OstPobrKier1;
        return true;
    }
    if (due(z.Kier2, z.IdKier2, z.OstPobrKier2, 2)) {
        slot = 2;
        z.OstatniePobranie = z.OstPobrKier2;
        return true;
    }
    return false;
}

bool TKonsolaDDD::NastepnaProba(TRekZadanieDDD &z)
{
    ++z.Proby;
    if (z.Rodzaj == TRekZadanieDDD::RodzajTest)
        return z.Proby <= 1;
    if (z.Proby > z.LimitProb) {
        z.Proby = 0;
        z.Przerwa = kPrzerwaProb;
        return false;
    }
    return true;
}

// --- starts ------------------------------------------------------------------------------------

bool TKonsolaDDD::StartujTest()
{
    ZbierzZajete();
    m_snZajeteGotowe = true;
    struct Koniec
    {
        bool &flaga;
        ~Koniec() { flaga = false; }
    } koniec{m_snZajeteGotowe};

    for (const auto &r : m_zadania.lista()) {
        TRekZadanieDDD &z = *r;
        if (z.Aktywne)
            continue;
        // The start condition is asked before the kind; for a job of another kind its answer
        // matters only through what it records of a periodic card job's drivers.
        if (z.Rodzaj != TRekZadanieDDD::RodzajTest && !silnik_ddd::okresowaKarty(z))
            continue;
        int slot = 0;
        if (!CzyMoznaStartowac(z, true, slot) || z.Rodzaj != TRekZadanieDDD::RodzajTest
            || !NastepnaProba(z))
            continue;
        Startuj(z, RamkiDDD::OkresWszystko());
        return true;
    }
    return false;
}

bool TKonsolaDDD::Harmonogram()
{
    if (m_przerwaGlobalna > 0)
        return false;
    ZbierzZajete();
    m_snZajeteGotowe = true;
    struct Koniec
    {
        bool &flaga;
        ~Koniec() { flaga = false; }
    } koniec{m_snZajeteGotowe};

    // The view holds only the jobs either pass may start: a job left out fails a condition that
    // records nothing, so the passes see what they would see over every job.
    const TDateTime teraz = Teraz();
    m_widok.clear();
    const auto &lista = m_zadania.lista();
    for (int i = 0; i < static_cast<int>(lista.size()); ++i) {
        TRekZadanieDDD &z = *lista[static_cast<std::size_t>(i)];
        if (z.Aktywne || z.Rodzaj == TRekZadanieDDD::RodzajTest)
            continue;
        if (z.Rodzaj != TRekZadanieDDD::RodzajJednokrotnie
            && z.Rodzaj != TRekZadanieDDD::RodzajOkresowo && z.Rodzaj != TRekZadanieDDD::RodzajOkres
            && z.Rodzaj != TRekZadanieDDD::RodzajOdOstatniego)
            continue;
        if (!WarunkiWstepne(z, teraz))
            continue;
        if (!silnik_ddd::okresowaKarty(z) && !silnik_ddd::warunekRodzaju(z, false, teraz))
            continue;
        m_widok.push_back({&z, i});
    }
    if (m_widok.empty())
        return false;
    std::sort(m_widok.begin(), m_widok.end(), [](const TPozycjaWidoku &a, const TPozycjaWidoku &b) {
        if (a.z->Kolejnosc != b.z->Kolejnosc)
            return a.z->Kolejnosc < b.z->Kolejnosc;
        const double ua = silnik_ddd::porzadekCzasu(a.z->Utworzone),
                     ub = silnik_ddd::porzadekCzasu(b.z->Utworzone);
        if (ua != ub)
            return ua > ub;
        if (const int c = silnik_ddd::porownajNazwy(a.z->NazwaPojazdu, b.z->NazwaPojazdu))
            return c > 0;
        return a.poz < b.poz;
    });

    // The card for the job, and its attempt counted; false when the job does not start now.
    const auto przygotuj = [this](TRekZadanieDDD &z) {
        if (!PolaczKarte(z)) {
            z.Przerwa = kPrzerwaKarty;
            z.Wynik = TRekZadanieDDD::WynikKarta;
            return false;
        }
        UstawTytulKarty();
        if (!NastepnaProba(z)) {
            RozlaczKarte();
            return false;
        }
        return true;
    };

    // Pass 1: the once-only jobs.
    for (const TPozycjaWidoku &w : m_widok) {
        TRekZadanieDDD &z = *w.z;
        if (z.Aktywne || z.Rodzaj == TRekZadanieDDD::RodzajOkresowo)
            continue;
        int slot = 0;
        if (!CzyMoznaStartowac(z, false, slot) || !przygotuj(z))
            continue;
        ++z.Kolejnosc;
        QByteArray okres;
        if (z.Rodzaj == TRekZadanieDDD::RodzajJednokrotnie)
            okres = RamkiDDD::OkresWszystko();
        else if (z.Rodzaj == TRekZadanieDDD::RodzajOdOstatniego)
            okres = OkresOdOstatniego(z);
        else
            okres = RamkiDDD::Okres(z.SN, z.OkresOd, z.OkresDo);
        Startuj(z, okres);
        return true;
    }

    // Pass 2: the periodic jobs.
    for (const TPozycjaWidoku &w : m_widok) {
        TRekZadanieDDD &z = *w.z;
        if (z.Aktywne || z.Rodzaj != TRekZadanieDDD::RodzajOkresowo)
            continue;
        int slot = 0;
        if (!CzyMoznaStartowac(z, false, slot) || !przygotuj(z))
            continue;
        const QByteArray okres = OkresOdOstatniego(z);
        QString kierowca;
        if (slot == 1 || slot == 2) {
            kierowca = slot == 1 ? z.Kier1 : z.Kier2;
            // the trace names slot 1 for either slot
            TraceDbgTransDDD(QStringLiteral("   StartTrans Kier1: ") + kierowca);
            z.Maska = RamkiDDD::BitZawsze
                      | (slot == 1 ? RamkiDDD::BitKartaSlot1 : RamkiDDD::BitKartaSlot2);
        }
        ++z.Kolejnosc;
        Startuj(z, okres, kierowca);
        return true;
    }
    return false;
}

// --- the steps ---------------------------------------------------------------------------------

void TKonsolaDDD::KrokTestu(TRekZadanieDDD &z)
{
    const std::int32_t sn = z.SN;
    if (z.Bezczynnosc > kTimeoutTestu) {
        z.Wynik = TRekZadanieDDD::WynikTimeout;
        z.Aktywne = false;
        WyslijStop(sn);
        OdswiezSiatke();
        return;
    }
    TRekSterowanieDDD r;
    if (!m_u.Kanal || !m_u.Kanal->PobierzRamke(sn, r) || !NaLiscie(&z))
        return;
    switch (r.TYP()) {
    case TRekSterowanieDDD::TypRamkaKarty:
        z.Wynik = TRekZadanieDDD::WynikKoniec;
        z.Aktywne = false;
        WyslijStop(sn);
        break;
    case TRekSterowanieDDD::TypStan:
        z.Bezczynnosc = 0;
        z.Faza = TRekZadanieDDD::FazaTransmisja;
        z.Wynik = TRekZadanieDDD::WynikKoniec;
        z.Aktywne = false;
        z.Kod = r.KOD();
        z.Transmisja = r.TRANS();
        if (r.TRANS() > 0)
            z.Licznik = r.TRANS();
        RozlaczKarte();
        WyslijStop(sn);
        break;
    default:
        break;
    }
}

void TKonsolaDDD::KrokUwierzytelniania(TRekZadanieDDD &z)
{
    const std::int32_t sn = z.SN;
    if (z.Bezczynnosc > kTimeoutUwierzytelniania) {
        z.Wynik = TRekZadanieDDD::WynikTimeout;
        z.Aktywne = false;
        z.Przerwa = kPrzerwa;
        WyslijStop(sn);
        m_przerwaGlobalna = kPrzerwaGlobalna;
        RozlaczKarte();
        OdswiezSiatke();
        return;
    }
    TRekSterowanieDDD r;
    if (!m_u.Kanal || !m_u.Kanal->PobierzRamke(sn, r) || !NaLiscie(&z))
        return;

    switch (RamkiDDD::RodzajOdebranego(r)) {
    case RamkiDDD::Odebrany::RamkaKarty: {
        z.Bezczynnosc = 0;
        const QByteArray ramka = r.Dane();
        const int powiedziany = RamkiDDD::ProtokolRamki(ramka);
        if (m_u.AutoProtokol && m_u.AutoProtokol() && powiedziany != 255
            && powiedziany != z.Protokol) {
            RozlaczKarte();
            z.Protokol = static_cast<std::uint8_t>(powiedziany);
            if (!PolaczKarte(z)) {
                BladPrzelaczenia(z);
                return;
            }
            UstawTytulKarty();
        }
        ++z.Licznik;
        if (m_u.Karta)
            m_u.Karta->PrzekazRamkeC5(RamkiDDD::RozkazRamkiKarty(ramka),
                                      RamkiDDD::FlagaT1(ramka) ? TODDD_SMC::kFlagaT1 : 0, sn);
        break;
    }
    case RamkiDDD::Odebrany::ZmianaProtokolu: {
        z.Bezczynnosc = 0;
        const QByteArray ramka = r.Dane();
        int protokol = 0;
        RamkiDDD::ProtokolZmiany(ramka, protokol);
        RozlaczKarte();
        z.Protokol = static_cast<std::uint8_t>(protokol);
        if (!PolaczKarte(z)) {
            BladPrzelaczenia(z);
            return;
        }
        UstawTytulKarty();
        // the kind-4 record the global state's pair sends, over the console's own channel
        m_u.Kanal->WyslijRamkeCTRL(RamkiDDD::Rekord(TRekSterowanieDDD::TypPotwierdzenie, sn,
                                                    RamkiDDD::Potwierdzenie(ramka)));
        break;
    }
    case RamkiDDD::Odebrany::RamkaZwykla:
        z.Bezczynnosc = 0;
        ++z.Licznik;
        if (m_u.Karta)
            m_u.Karta->PrzekazRamke(RamkiDDD::RozkazRamkiZwyklej(r.Dane()), sn);
        break;
    case RamkiDDD::Odebrany::Stan:
        z.Bezczynnosc = 0;
        z.Faza = TRekZadanieDDD::FazaTransmisja;
        z.Transmisja = r.TRANS();
        z.Kod = r.KOD();
        RozlaczKarte();
        if (r.TRANS() > 0) {
            z.Licznik = r.TRANS();
        } else { // the download ended without a transmission
            z.Przerwa = kPrzerwa;
            z.Aktywne = false;
            z.Wynik = TRekZadanieDDD::WynikKoniec;
            m_przerwaGlobalna = kPrzerwaGlobalna;
            WyslijStop(sn);
        }
        break;
    case RamkiDDD::Odebrany::Pomin:
        break;
    }
}

void TKonsolaDDD::SprawdzTransmisje()
{
    m_odebrane.clear();
    bool pobrano = false;
    if (m_u.Kanal && m_u.Kanal->CzytajWszystkie(m_odebrane) == WynikDDD::OK) {
        for (const TRekSterowanieDDD &r : m_odebrane) {
            if (r.TYP() != TRekSterowanieDDD::TypStan)
                continue;
            TRekZadanieDDD *z = nullptr;
            for (const auto &j : m_zadania.lista()) {
                if (j->Aktywne && j->SN == r.SN()) {
                    z = j.get();
                    break;
                }
            }
            if (!z || z->Faza != TRekZadanieDDD::FazaTransmisja)
                continue;
            const std::int32_t trans = r.TRANS();
            const std::int32_t kod = r.KOD();
            if (z->Transmisja != trans)
                z->Bezczynnosc = 0;
            z->Transmisja = trans;
            z->Kod = kod;
            if (trans >= 1) {
                z->Licznik = trans;
                continue;
            }
            z->Aktywne = false;
            z->Wynik = TRekZadanieDDD::WynikKoniec;
            QByteArray plik = r.Dane();
            if (const qsizetype zero = plik.indexOf('\0'); zero >= 0)
                plik.truncate(zero);
            z->PlikSerwera = velmo::fromCp1250(plik.left(TRekZadanieDDD::kDlugoscPliku));
            if (trans != 0 || kod != 0) {
                z->Przerwa = kPrzerwa;
                if (trans != 0)
                    WyslijStop(r.SN());
                continue;
            }
            pobrano = true;
            z->OstatniePobranie = Teraz();
            z->Proby = 0;
            z->Przerwa = 0;
            if (!z->KierowcaKarty.isEmpty()) {
                const QString kier = z->KierowcaKarty;
                TraceDbgTransDDD(QStringLiteral("Trans ok Kier: ") + kier);
                z->PamKier1.clear();
                z->PamKier2.clear();
                ZapiszPobranie(0, silnik_ddd::kKierowca1, kier);
                UstawPobranieKierowcy(kier);
            } else {
                ZapiszPobranie(z->SN, RodzajDanych(z->Maska), QString());
            }
        }
    }
    m_odebrane.clear();
    // A finished download is kept on disk at once: the jobs are otherwise written only when the
    // console closes, and after a crash a once-only job (or a periodic vehicle job) would forget
    // its last download and fetch the same data again.
    if (pobrano)
        ZapiszZadania();

    for (std::size_t i = 0; i < m_zadania.lista().size(); ++i) {
        TRekZadanieDDD &z = *m_zadania.lista()[i];
        if (z.Aktywne && z.Faza == TRekZadanieDDD::FazaTransmisja
            && z.Bezczynnosc > kTimeoutTransmisji) {
            z.Aktywne = false;
            z.Wynik = TRekZadanieDDD::WynikTimeout;
            z.Przerwa = kPrzerwa;
            WyslijStop(z.SN);
        }
    }
    OdswiezSiatke();
}
