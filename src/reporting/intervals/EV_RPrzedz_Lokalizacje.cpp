/*
 * Fills the start and end locations of interval rows with address texts from one of three sources.
 * WyznaczLokalizacje flattens the rows into a list of ends, asks the chosen service and writes the
 * answers back through pointers into the rows. For the map server and the outside program,
 * requests and answers are matched by index, so both lists must keep the same order. The services
 * are passed in as functions, and an unset one leaves the locations alone.
 */
#include "reporting/intervals/EV_RPrzedz_Lokalizacje.h"

#include "core/Oglowny.h"
#include "maps/MapaWektorowa.h"
#include "platform/UiServices.h"

#include <bit>

namespace EV_RPrzedz {

namespace {

// Ties the waiting window to a scope, so it is hidden on an early exit or an exception too. It
// needs a named variable: a temporary would hide the window again at once.
struct Pasek
{
    Pasek() { velmo::ui().progressShow(QStringLiteral("Trwa komunikacja z serwerem mapy..."), 0); }
    ~Pasek() { velmo::ui().progressHide(); }
};

// The ends of every row in request order: the start event, then the end event.
struct Koniec
{
    const TRekZdarzenie *Zdarzenie = nullptr;
    // Points at the text inside the row, so the rows must stay alive until the answers are
    // written.
    QString *Polozenie = nullptr;
};

// Row n takes places 2n and 2n + 1. Ends without an event are kept, which holds this numbering
// steady.
std::vector<Koniec> konce(ListaPrzedzialow &rows)
{
    std::vector<Koniec> out;
    out.reserve(rows.size() * 2);
    for (auto &r : rows) {
        out.push_back({r->ZdarzeniePoczatku, &r->PolozeniePoczatku});
        out.push_back({r->ZdarzenieKonca, &r->PolozenieKonca});
    }
    return out;
}

void przyjmij(const Koniec &k, const TRekAdresPozycji &a)
{
    // A country alone is enough to replace the location; when both texts are empty the old one
    // stays.
    if (a.Kraj.isEmpty() && a.PelnyAdres.isEmpty())
        return;
    *k.Polozenie = CacheGeo::TekstZKrajem(a.Kraj, a.Wojewodztwo, a.PelnyAdres);
}

} // namespace

ZrodloAdresow ZrodloAdresowLokalizacji()
{
    // The local store wins when both options are on.
    if (oglowny && oglowny->OpcjeZaaw.FastAdr())
        return ZrodloAdresow::MagazynLokalny;
    if (!oglowny || oglowny->OpcjeZaaw.AdrMC())
        return ZrodloAdresow::SerwerMapy;
    return ZrodloAdresow::ProgramZewnetrzny;
}

TUslugiAdresow UslugiDomyslne()
{
    TUslugiAdresow u;
    u.Magazyn = [](double dl, double szer) {
        return cacheGeoGlowny().AdresZWspolrzednych(dl, szer);
    };
    u.SerwerMapy = [](std::vector<TRekZapytanieAdresu> &lista) {
        TOMapaWektorowa mapa;
        const int wynik = mapa.CzySerwerKafelkowy() ? mapa.DekodujAdresyPaczkami(lista)
                                                    : mapa.DekodujAdresy(lista);
        return wynik;
    };
    u.ProgramZewnetrzny = [](std::vector<TRekZadanieAdresu> &lista) {
        // Returning false before the list is touched lets the caller tell a missing program from
        // one that found no addresses.
        if (!OObslugaMTPlusCOM || !OObslugaMTPlusCOM->SprobujPolaczyc())
            return false;
        OObslugaMTPlusCOM->UzupelnijAdresy(lista);
        return true;
    };
    return u;
}

WynikLokalizacji WyznaczLokalizacje(ListaPrzedzialow &rows, ZrodloAdresow zrodlo,
                                    const TUslugiAdresow &uslugi)
{
    const std::vector<Koniec> k = konce(rows);
    if (k.empty())
        return WynikLokalizacji::Wyznaczono;
    switch (zrodlo) {
    case ZrodloAdresow::MagazynLokalny: {
        if (!uslugi.Magazyn)
            break;
        Pasek pasek;
        for (const Koniec &e : k) {
            if (!e.Zdarzenie)
                continue;
            // outside the store's grid the location stays
            const QString a
                    = uslugi.Magazyn(e.Zdarzenie->Dlugosc(), e.Zdarzenie->Szerokosc()).PelnyAdres;
            // The store's full address is used as it stands, without the country formatting of
            // przyjmij.
            if (!a.isEmpty())
                *e.Polozenie = a;
        }
        break;
    }
    case ZrodloAdresow::SerwerMapy: {
        if (!uslugi.SerwerMapy)
            break;
        std::vector<TRekZapytanieAdresu> lista;
        lista.reserve(k.size());
        for (const Koniec &e : k) {
            TRekZapytanieAdresu z;
            if (e.Zdarzenie) {
                // The key is the exact bit pattern of the event's time, with no rounding. Answers
                // are still taken back by place, so equal times do not mix up two ends.
                z.Klucz = std::bit_cast<std::uint64_t>(e.Zdarzenie->Czas());
                z.Szerokosc = e.Zdarzenie->Szerokosc();
                z.Dlugosc = e.Zdarzenie->Dlugosc();
            }
            // An end without an event still sends a default request; skipping it would shift the
            // later answers onto the wrong ends.
            lista.push_back(z);
        }
        {
            Pasek pasek;
            // The result code is not used: whether a location changes depends on the texts in its
            // own answer.
            uslugi.SerwerMapy(lista);
        }
        for (std::size_t i = 0; i < k.size() && i < lista.size(); ++i)
            przyjmij(k[i], lista[i].Adres);
        TOMapaWektorowa::ZwolnijListeAdresow(lista);
        break;
    }
    case ZrodloAdresow::ProgramZewnetrzny: {
        // the program matches its answers to requests of ascending keys: the key is the place
        std::vector<TRekZadanieAdresu> lista;
        lista.reserve(k.size());
        for (const Koniec &e : k) {
            TRekZadanieAdresu z;
            // Counts up from 0, so the end event of the second row has key 3.
            z.Klucz = double(lista.size());
            if (e.Zdarzenie) {
                z.Szerokosc = e.Zdarzenie->Szerokosc();
                z.Dlugosc = e.Zdarzenie->Dlugosc();
            }
            lista.push_back(z);
        }
        if (!uslugi.ProgramZewnetrzny || !uslugi.ProgramZewnetrzny(lista))
            return WynikLokalizacji::BrakProgramuZewnetrznego;
        for (std::size_t i = 0; i < k.size() && i < lista.size(); ++i) {
            TRekAdresPozycji a;
            // Copied into the map server's address type so that przyjmij formats both sources
            // alike.
            a.Kraj = lista[i].Czesc1;
            a.Wojewodztwo = lista[i].Czesc2;
            a.Powiat = lista[i].Czesc3;
            a.PelnyAdres = lista[i].PelnyAdres;
            przyjmij(k[i], a);
        }
        // Released after the loop, once the texts have been copied into the rows.
        TOObslugaMTPlusCOM::ZwolnijListeZadan(lista);
        break;
    }
    }
    return WynikLokalizacji::Wyznaczono;
}

} // namespace EV_RPrzedz
