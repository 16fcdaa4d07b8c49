/*
 * Turns vehicle positions into street addresses, both along a whole route and for the last known
 * position of a list of vehicles. A route is first thinned, then resolved batch by batch from the
 * address store or the map server, and repeated neighbours are merged. The last positions are
 * filled in stages: ids are added, states are fetched, then addresses and area names are written
 * into the same entries, so a refresh has to come before the two filling steps. Two stateless
 * adapters at the end offer route decoding to the rest of the program through the map client and
 * the outside map program.
 */
#include "maps/ObslugaMapyWekt.h"

#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "events/DostepBDZ.h"
#include "maps/MapaWektorowa.h"
#include "maps/ObslugaMTPlusCOM.h"
#include "maps/Obsl_Obszary.h"
#include "platform/UiServices.h"

#include <QCoreApplication>

#include <bit>
#include <cstdlib>

namespace {

struct PunktTrasy
{
    TDateTime Czas = 0;
    bool Postoj = false;
    std::int16_t SzerDDMM = 0, SzerUl = 0, DlDDMM = 0, DlUl = 0;
    int Kurs = 0;
    // All four parts at zero mean that the event carries no position; such a point is never sent
    // for an address.
    bool bezPozycji() const { return SzerDDMM == 0 && SzerUl == 0 && DlDDMM == 0 && DlUl == 0; }
};

// The step window, hidden on every way out.
struct Pasek
{
    Pasek(const QString &tekst, int n) { velmo::ui().progressShow(tekst, n); }
    ~Pasek() { velmo::ui().progressHide(); }
};

bool tenSamAdres(const TRekAdresPozycji &a, const TRekAdresPozycji &b)
{
    return a.PelnyAdres == b.PelnyAdres && a.Kraj == b.Kraj && a.Wojewodztwo == b.Wojewodztwo;
}

const TOCacheGeo &magazyn(const TOCacheGeo *c) { return c ? *c : cacheGeoGlowny(); }

} // namespace

TOObslugaMapyWekt::TOObslugaMapyWekt(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("OObslugaMapyWekt"));
}

std::vector<TOObslugaMapyWekt::TPunkt> TOObslugaMapyWekt::Przerzedz(const std::vector<TRekZdarzenieStare> &pozycje,
                                                                   std::vector<TDateTime> &czasy)
{
    // stops, then every run of stop points stands for itself by its first point
    const std::vector<bool> postoje = velmo::wyznaczPostojeMapy(pozycje);
    std::vector<PunktTrasy> lista;
    lista.reserve(pozycje.size());
    for (std::size_t i = 0; i < pozycje.size(); ++i) {
        const TRekZdarzenieStare &z = pozycje[i];
        // The index check treats a position without a matching stop flag as driving.
        const bool postoj = i < postoje.size() && postoje[i];
        if (postoj && !lista.empty() && lista.back().Postoj)
            continue;
        PunktTrasy &p = lista.emplace_back();
        p.Czas = z.Czas();
        p.Postoj = postoj;
        p.SzerDDMM = z.SzerokoscDDMM();
        p.SzerUl = z.SzerokoscUlamek();
        p.DlDDMM = z.DlugoscDDMM();
        p.DlUl = z.DlugoscUlamek();
        p.Kurs = z.Kurs();
    }

    const int n = int(lista.size());
    // k is how many points in a row may be left out on a straight drive. With 3000 points k is 3,
    // so every fourth one is kept; below 1000 points k is 0 and nothing is thinned.
    const int k = n / 1000;
    int pominiete = 0;
    bool jest = false;
    int ostatniKurs = 0;
    std::vector<TPunkt> punkty;
    czasy.clear();
    for (int i = 0; i < n; ++i) {
        const PunktTrasy &p = lista[std::size_t(i)];
        // Skipped before the counters are touched, so a point without a position neither uses up
        // the allowance nor changes the course to compare with.
        if (p.bezPozycji())
            continue;
        // The first usable point, a course change of 25 or more since the last kept point, the
        // final point and stops are kept whatever the allowance says, so turns and both ends of
        // the route survive the thinning.
        if (!jest || std::abs(p.Kurs - ostatniKurs) >= 25 || i == n - 1 || n <= 500 || pominiete >= k || p.Postoj) {
            punkty.push_back({p.Czas, Robocze::DDMMNaStopnie(p.SzerDDMM, p.SzerUl),
                              Robocze::DDMMNaStopnie(p.DlDDMM, p.DlUl)});
            // Grows together with punkty, so the same index gives the same point in both lists.
            czasy.push_back(p.Czas);
            jest = true;
            ostatniKurs = p.Kurs;
            pominiete = 0;
        } else {
            ++pominiete;
        }
    }
    return punkty;
}

void TOObslugaMapyWekt::DekodujAdresyTrasy(const std::vector<TRekZdarzenieStare> &pozycje,
                                           std::vector<TRekWynikTrasy> &wyniki)
{
    m_paczki.clear();
    std::vector<TDateTime> czasy;
    const std::vector<TPunkt> punkty = Przerzedz(pozycje, czasy);
    const TOCacheGeo &cache = magazyn(CacheGeo);
    // Read once, so the whole route is resolved from one source even if the setting changes while
    // events are processed below.
    const bool zMagazynu = cache.Wlaczony();
    // one result per request, each dropped when it repeats the result before it
    auto dodaj = [&](TDateTime czas, TRekAdresPozycji &&adres) {
        // Compares with the end of the caller's list, which is not cleared here, so a route
        // appended to earlier results also merges with the last of them. Only neighbours are
        // merged: A, A, B, A gives A, B, A.
        if (!wyniki.empty() && tenSamAdres(wyniki.back().Adres, adres))
            return;
        wyniki.push_back({czas, std::move(adres)});
    };
    std::vector<TRekZapytanieAdresu> paczka;
    auto rozwiaz = [&](std::size_t od, std::size_t ile) {
        m_paczki.push_back(int(ile));
        if (zMagazynu) {
            for (std::size_t i = od; i < od + ile; ++i)
                dodaj(punkty[i].Czas, cache.AdresZWspolrzednych(punkty[i].Dlugosc, punkty[i].Szerokosc));
            return;
        }
        paczka.assign(ile, TRekZapytanieAdresu{});
        for (std::size_t i = 0; i < ile; ++i) {
            // The bits of the time serve as the key unchanged, so no precision is lost as it would
            // be by converting to an integer.
            paczka[i].Klucz = std::bit_cast<std::uint64_t>(punkty[od + i].Czas);
            paczka[i].Szerokosc = punkty[od + i].Szerokosc;
            paczka[i].Dlugosc = punkty[od + i].Dlugosc;
        }
        // the status is not looked at: what could not be resolved stays empty
        if (Mapa) {
            if (Mapa->CzySerwerKafelkowy())
                Mapa->DekodujAdresyPaczkami(paczka);
            else
                Mapa->DekodujAdresy(paczka);
        }
        // Results are taken by place, not by key, so the requests must still be in the order of
        // the points. The addresses are moved out before the list is released.
        for (std::size_t i = 0; i < ile; ++i)
            dodaj(punkty[od + i].Czas, std::move(paczka[i].Adres));
        TOMapaWektorowa::ZwolnijListeAdresow(paczka);
    };
    Pasek pasek(QStringLiteral("Processing adr..."), int(punkty.size()));
    std::size_t od = 0;
    // Only full batches run here and the rest follows after the loop. 250 points give 101, 101 and
    // 48; 202 points give two batches and no empty third one.
    for (; od + kPaczka <= punkty.size(); od += kPaczka) {
        rozwiaz(od, kPaczka);
        velmo::ui().progressStep(100);
        // Keeps the windows alive between batches. Handlers may run here in the middle of a
        // decoding; the points are local, but Mapa is read again for each batch.
        QCoreApplication::processEvents();
    }
    if (od < punkty.size())
        rozwiaz(od, punkty.size() - od);
}

// --- last positions ---

TOOstatnieZgloszenia::TOOstatnieZgloszenia(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("OOstatnieZgloszenia"));
    // Can be replaced by the caller. When there is no event access the list is left as it is, so
    // the entries keep their ids but get no state.
    AktualneStany = [](std::vector<TRekZdarzenieStare> &lista) {
        if (ODostepBDZ)
            ODostepBDZ->AktualizujStany(lista);
    };
}

TOOstatnieZgloszenia::~TOOstatnieZgloszenia() = default;

// The vehicle id is stored in the state's event id field, which is also where the refresh and the
// lookup read it. Duplicates are not checked: adding an id twice makes two entries.
void TOOstatnieZgloszenia::DodajPojazd(std::int32_t idPojazdu)
{
    Wpis w;
    w.Stan.UstawIdZdarzenia(idPojazdu);
    m_wpisy.push_back(std::move(w));
}

// Rebuilds the entries from the list the source leaves behind, so their number and order follow
// that list. Addresses and area names are lost and must be filled again, and pointers obtained
// from Pozycja() become invalid.
void TOOstatnieZgloszenia::OdswiezPozycje()
{
    std::vector<TRekZdarzenieStare> zadania;
    for (const Wpis &w : m_wpisy) {
        TRekZdarzenieStare z;
        z.UstawIdZdarzenia(w.Stan.IdZdarzenia());
        zadania.push_back(std::move(z));
    }
    m_wpisy.clear();
    if (AktualneStany)
        AktualneStany(zadania);
    for (TRekZdarzenieStare &z : zadania) {
        Wpis w;
        w.Stan = std::move(z);
        m_wpisy.push_back(std::move(w));
    }
}

QString TOOstatnieZgloszenia::TekstAdresu(const TRekAdresPozycji &a)
{
    return CacheGeo::TekstZKrajem(a.Kraj, a.Wojewodztwo, a.PelnyAdres).left(200);
}

// The fast option wins over the others. Otherwise the map server is used when its option is set or
// there are no options at all, and the outside program is what remains.
void TOOstatnieZgloszenia::UzupelnijAdresy()
{
    auto dl = [](const TRekZdarzenieStare &s) { return Robocze::DDMMNaStopnie(s.DlugoscDDMM(), s.DlugoscUlamek()); };
    auto sz = [](const TRekZdarzenieStare &s) { return Robocze::DDMMNaStopnie(s.SzerokoscDDMM(), s.SzerokoscUlamek()); };
    const bool szybkie = oglowny && oglowny->OpcjeZaaw.FastAdr();
    const bool serwerMap = !oglowny || oglowny->OpcjeZaaw.AdrMC();
    if (szybkie) {
        // This branch takes the full line alone, without the country or region that TekstAdresu()
        // adds in the other two.
        const TOCacheGeo &cache = magazyn(CacheGeo);
        for (Wpis &w : m_wpisy)
            w.Adres = cache.AdresZWspolrzednych(dl(w.Stan), sz(w.Stan)).PelnyAdres.left(200);
        return;
    }
    if (serwerMap) {
        std::vector<TRekZapytanieAdresu> zadania;
        for (const Wpis &w : m_wpisy) {
            TRekZapytanieAdresu z;
            z.Klucz = std::bit_cast<std::uint64_t>(w.Stan.Czas());
            z.Szerokosc = sz(w.Stan);
            z.Dlugosc = dl(w.Stan);
            zadania.push_back(z);
        }
        {
            // The inner block closes the window and frees a client made for this call before the
            // texts are written.
            Pasek pasek(QStringLiteral("Trwa komunikacja z serwerem mapy..."), 0);
            std::unique_ptr<TOMapaWektorowa> wlasna;
            TOMapaWektorowa *mapa = Mapa;
            if (!mapa) {
                wlasna = std::make_unique<TOMapaWektorowa>();
                mapa = wlasna.get();
            }
            if (mapa->CzySerwerKafelkowy())
                mapa->DekodujAdresyPaczkami(zadania);
            else
                mapa->DekodujAdresy(zadania);
        }
        // Requests were made one per entry in the same order, so the index joins them; the entries
        // must not change between the two loops.
        for (std::size_t i = 0; i < m_wpisy.size(); ++i)
            m_wpisy[i].Adres = TekstAdresu(zadania[i].Adres);
        return;
    }
    // the outside map program
    // The outside program matches its results to requests of ascending keys; the entries' times
    // are in no order and two vehicles may share one, so the key is the entry's place instead.
    std::vector<TRekZadanieAdresu> zadania;
    for (const Wpis &w : m_wpisy) {
        TRekZadanieAdresu z;
        // The size before the append is the entry's own index: 0, 1, 2 and so on, strictly
        // ascending.
        z.Klucz = double(zadania.size());
        z.Szerokosc = sz(w.Stan);
        z.Dlugosc = dl(w.Stan);
        zadania.push_back(z);
    }
    TOObslugaMTPlusCOM *zew = MapaZewnetrzna;
    if (!zew) {
        // Unlike the map client above, the module made here is kept in a member and reused by
        // later calls.
        if (!m_wlasnaMapaZew)
            m_wlasnaMapaZew = std::make_unique<TOObslugaMTPlusCOM>();
        zew = m_wlasnaMapaZew.get();
    }
    zew->UzupelnijAdresy(zadania);
    for (std::size_t i = 0; i < m_wpisy.size(); ++i) {
        TRekAdresPozycji a;
        a.Kraj = zadania[i].Czesc1;
        a.Wojewodztwo = zadania[i].Czesc2;
        a.Powiat = zadania[i].Czesc3;
        a.PelnyAdres = zadania[i].PelnyAdres;
        m_wpisy[i].Adres = TekstAdresu(a);
    }
    TOObslugaMTPlusCOM::ZwolnijListeZadan(zadania);
}

// Area definitions are loaded once per call, ahead of the loop, and shared by all entries. The
// point is passed longitude first.
void TOOstatnieZgloszenia::UzupelnijObszary()
{
    TOObsl_Obszary obszary;
    obszary.WczytajObszary(false);
    for (Wpis &w : m_wpisy)
        w.Obszary = obszary
                            .NazwyObszarowPunktu(Robocze::DDMMNaStopnie(w.Stan.DlugoscDDMM(), w.Stan.DlugoscUlamek()),
                                                 Robocze::DDMMNaStopnie(w.Stan.SzerokoscDDMM(), w.Stan.SzerokoscUlamek()))
                            .left(200);
}

// Returns the first match or nullptr. The pointer goes into the vector, so it holds only until
// entries are added, refreshed or cleared.
const TOOstatnieZgloszenia::Wpis *TOOstatnieZgloszenia::Pozycja(std::int32_t idPojazdu) const
{
    for (const Wpis &w : m_wpisy)
        if (w.Stan.IdZdarzenia() == idPojazdu)
            return &w;
    return nullptr;
}

// --- the street decoders of routes ---

#include "maps/DekoderyTras.h"

namespace {

class DekoderMapyWektorowej : public velmo::DekoderTrasy
{
public:
    // Client and decoder live for one call, so nothing carries over between routes. No store is
    // set, which selects the shared one.
    std::vector<velmo::TPrzejazdUlica> DekodujTrase(std::int32_t, const std::vector<TRekZdarzenieStare> &z) override
    {
        TOMapaWektorowa mapa;
        TOObslugaMapyWekt o;
        o.Mapa = &mapa;
        std::vector<TRekWynikTrasy> wyniki;
        o.DekodujAdresyTrasy(z, wyniki);
        std::vector<velmo::TPrzejazdUlica> w;
        for (const TRekWynikTrasy &r : wyniki)
            w.push_back({r.Czas, r.Adres.Kraj, r.Adres.Wojewodztwo, r.Adres.PelnyAdres});
        return w;
    }
};

class DekoderProgramuZewnetrznego : public velmo::DekoderTrasy
{
public:
    std::vector<velmo::TPrzejazdUlica> DekodujTrase(std::int32_t id, const std::vector<TRekZdarzenieStare> &z) override
    {
        TOObslugaMTPlusCOM modul;
        modul.PrzygotujPozycjeTrasy(id, z, 0, 0);
        std::vector<TRekAdresObiektu> wyniki;
        modul.DekodujAdresyObiektow(wyniki, true, 25);
        std::vector<velmo::TPrzejazdUlica> w;
        // The result's key is passed on as the time of the passage.
        for (const TRekAdresObiektu &r : wyniki)
            w.push_back({r.Klucz, r.Czesc1, r.Czesc2, r.PelnyAdres});
        return w;
    }
};

} // namespace

void velmo::zainstalujDekoderyTras()
{
    ustawDekoderTrasy(ZrodloAdresowTrasy::MapaWektorowa, std::make_shared<DekoderMapyWektorowej>());
    ustawDekoderTrasy(ZrodloAdresowTrasy::ProgramMapyZewnetrznej, std::make_shared<DekoderProgramuZewnetrznego>());
}
