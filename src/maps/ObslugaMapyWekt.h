#pragma once

#include "core/DateTime.h"
#include "core/ZdarzenieStare.h"
#include "maps/CacheGeo.h"
#include "maps/CacheGeoThrd.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOMapaWektorowa;
class TOObslugaMTPlusCOM;

// One address along a route: the time of its point and the address.
struct TRekWynikTrasy
{
    TDateTime Czas = 0;
    TRekAdresPozycji Adres;
};

// The addresses along one vehicle's route for a period: one per stop and one per kept point of
// the drive, from the shared address store when it is on, else from the map server, without the
// same address twice in a row. Made for one decoding and freed after it.
class TOObslugaMapyWekt : public QObject
{
    Q_OBJECT
public:
    explicit TOObslugaMapyWekt(QObject *parent = nullptr);

    TOMapaWektorowa *Mapa = nullptr;        // the map-server client; its creator assigns it
    const TOCacheGeo *CacheGeo = nullptr;   // the store; the shared one when none is given
    static constexpr int kPaczka = 101;

    // Appends the route results of the positions (time order) to the list.
    void DekodujAdresyTrasy(const std::vector<TRekZdarzenieStare> &pozycje, std::vector<TRekWynikTrasy> &wyniki);
    static void ZwolnijListe(std::vector<TRekWynikTrasy> &lista) { lista.clear(); }

    // A point the thinning keeps: its time and position in degrees.
    struct TPunkt
    {
        TDateTime Czas = 0;
        double Szerokosc = 0, Dlugosc = 0;
    };
    // The points the thinning keeps of the positions, in order (their times also into `czasy`),
    // exposed for the benchmark and the tests.
    static std::vector<TPunkt> Przerzedz(const std::vector<TRekZdarzenieStare> &pozycje,
                                         std::vector<TDateTime> &czasy);
    // The sizes of the batches of the last decoding, in order (a batch of 0 is never resolved).
    const std::vector<int> &Paczki() const { return m_paczki; }

private:
    std::vector<int> m_paczki;
};

// The last known position of every vehicle, with its address and the names of the areas it lies
// in, taken from the vehicles' current states.
class TOOstatnieZgloszenia : public QObject
{
    Q_OBJECT
public:
    struct Wpis
    {
        TRekZdarzenieStare Stan;
        QString Adres;   // up to 200 characters
        QString Obszary; // up to 200 characters
    };

    explicit TOOstatnieZgloszenia(QObject *parent = nullptr);
    ~TOOstatnieZgloszenia() override;

    // Where the current states come from (the event access's copy of them by default).
    std::function<void(std::vector<TRekZdarzenieStare> &)> AktualneStany;
    // The map-server client for the map-server source; a caller-made one is used when set, else
    // one is made for the call.
    TOMapaWektorowa *Mapa = nullptr;
    const TOCacheGeo *CacheGeo = nullptr;
    // The outside program's module; created on first use when none is lent.
    TOObslugaMTPlusCOM *MapaZewnetrzna = nullptr;

    // A caller that wants particular vehicles adds entries holding only their ids first.
    void DodajPojazd(std::int32_t idPojazdu);
    void OdswiezPozycje();
    void UzupelnijAdresy();
    void UzupelnijObszary();
    const Wpis *Pozycja(std::int32_t idPojazdu) const;
    void Wyczysc() { m_wpisy.clear(); }
    const std::vector<Wpis> &Wpisy() const { return m_wpisy; }

    // The entry text of an address: "country: full line" abroad, "full line (region)" at home.
    static QString TekstAdresu(const TRekAdresPozycji &a);

private:
    std::vector<Wpis> m_wpisy;
    std::unique_ptr<TOObslugaMTPlusCOM> m_wlasnaMapaZew;
};

// The instance created at start-up.
inline TOOstatnieZgloszenia *OOstatnieZgloszenia = nullptr;

namespace velmo {
// Installs the street decoders of a route: the program's vector map (the store or the map
// server) and the outside map program.
void zainstalujDekoderyTras();
} // namespace velmo
