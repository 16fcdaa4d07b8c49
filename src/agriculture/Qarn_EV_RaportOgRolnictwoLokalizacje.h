#pragma once

#include "core/DateTime.h"
#include "maps/CacheGeo.h"
#include "maps/CacheGeoThrd.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThread;

// The location texts of the machine-operation report's rows, completed by reverse geocoding. The
// completion never touches the report's rows: it works on a copy of their times, positions and
// kinds and hands its texts back with the number of the run they were made for; the window
// applies them only while that run is still the current one, so a new run (which rebuilds the
// rows) neither races with the worker nor receives its late texts.
namespace Qarn_ROgRol_Lokalizacje {

inline constexpr int kRodzajNietykalny = 201; // rows of this kind are never touched
inline constexpr int kDlugosc = 180;

// What the completion reads of a row.
struct TPozycja
{
    TDateTime Czas = 0;
    double Szerokosc = 0;
    double Dlugosc = 0;
    int Rodzaj = 0;
};

// Where the addresses come from, as the program's settings choose.
struct TZrodla
{
    enum Tryb { MagazynLokalny, SerwerMap, MapaZewnetrzna };
    Tryb TrybAdresow = MagazynLokalny;
    // the local address store's lookup (longitude, latitude)
    std::function<TRekAdresPozycji(double dlugosc, double szerokosc)> Lokalny;
    // the map server's decoding of the requests (in packets or in one request)
    std::function<int(std::vector<TRekZapytanieAdresu> &)> Dekoduj;
    // what the two look-ups need kept for the run (a store, a map-server client)
    std::shared_ptr<void> Wlasciciel;
};

// The local store's text: the full line, "#" as ", ", cut to 180 characters.
QString TekstZMagazynu(const TRekAdresPozycji &a);
// The map server's text: "country: line" abroad, "line (region)" in Poland, cut to 180.
QString TekstZSerwera(const TRekAdresPozycji &a);

// The texts of the rows in their order; no value for a row left as it is (kind 201, the outside
// map program, rows after a stop). Nothing without the option "Pozycję". The stop flag is read
// between rows.
std::vector<std::optional<QString>> UzupelnijLokalizacje(const std::vector<TPozycja> &wiersze,
                                                          const TZrodla &zrodla, bool pozycja,
                                                          const std::atomic<bool> &stop);

// The worker of the completion: one run at a time on a thread of its own; a new run, Zatrzymaj
// and the destructor stop the one before and wait for it. The texts arrive on the owner's
// thread with the run's number, and only for a run that was not stopped.
class TUzupelnianieLokalizacji : public QObject
{
    Q_OBJECT
public:
    using TTeksty = std::vector<std::optional<QString>>;
    using TPraca = std::function<TTeksty(const std::atomic<bool> &stop)>;

    explicit TUzupelnianieLokalizacji(QObject *parent = nullptr);
    ~TUzupelnianieLokalizacji() override;

    void Uruchom(std::int64_t numerRunu, TPraca praca,
                 std::function<void(std::int64_t numerRunu, const TTeksty &)> poZakonczeniu);
    void Zatrzymaj();
    bool Pracuje() const;

private:
    std::shared_ptr<std::atomic<bool>> m_stop;
    QThread *m_watek = nullptr;
};

} // namespace Qarn_ROgRol_Lokalizacje
