#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>

#include "core/RoboczeGeometria.h"
#include "maps/CacheGeoThrd.h"
#include "maps/MC2_GetTiled.h"

#include <QPointer>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
class TMapaGGProcedura;
class TOCacheGeokodowania;
namespace velmo::mapy {
class TCzytnikKafli;
}

namespace velmo {
class HttpConnection;
struct HttpResult;
} // namespace velmo

// The program-wide map state the engines and the tile loader share (the map session of the newer
// query set, the picture-request flag, the count of tile batches written). The settings of the
// map source (direct address, tunnel and browser switches) are those of config.cfg in the global
// state.
namespace velmo::mapy {
struct StanMap
{
    QByteArray SesjaMC2;                       // up to 64 characters
    bool ZapytanieMapyTrwa = false;            // a picture request of any engine runs
    std::atomic<int> LicznikPaczekKafelkow{0}; // tile batches written so far
    // when the area table last changed (a TDateTime): the area editor moves it, every area module
    // compares its last load with it
    double CzasZmianyObszarow = 0;
};
StanMap &stan();
// The map session under a lock: the engines on the GUI thread and every tile loader's worker read
// and renew it.
QByteArray sesjaMC2();
void ustawSesjeMC2(const QByteArray &sesja);

// The map source as the engines read it: the direct address, the tunnel and browser switches, the
// fleet server's address and stored credentials. From the global state and the active server
// set; tests replace it.
struct ZrodloMap
{
    QString adresSerweraMapy;  // direct address ("http://127.0.0.1:6082")
    bool przezSerwer = true;   // tunnelled through the fleet server
    bool przegladarka = false; // pictures from the browser map
    bool serwerKafelkowy = true; // the tiled view (advanced option "VuzIvivor v2")
    int jakoscMapy = 100;        // percent of the picture's width fetched ("Wykorzystanie pasma mapy:")
    QString adresSerwera;      // the fleet server's address
    QByteArray poswiadczenia;  // "<LG>login</LG><HS>password</HS>", never logged
    QByteArray idInstalacji;   // at most 16 characters
};
ZrodloMap zrodlo();
// The program-wide map source chosen by a map window's source buttons: the advanced options'
// kind (1, 2 or 3) and, when given, the web map type (0 standard, 1 satellite) with the web
// page's copy of it; applied and saved at once. False when the options file was not written.
bool UstawZrodloMapy(int tryb, std::optional<int> satelita = std::nullopt);
// A measured length as the maps' distance labels show it: above 1 km the kilometres in general
// format with 4 significant digits and "km" ("1.235km", "12.5km"), else whole metres and "m"
// ("850m", "1000m"); from 10,000 km whole kilometres, never an exponent.
QString TekstOdleglosci(double km);
void ustawZrodlo(std::optional<ZrodloMap> z); // tests; nullopt = from the program's state

// The browser map's picture of a view (the engines' third source): the hidden browser window
// made at start draws it; the start-up installs the call, every engine without a browser map of
// its own asks it. The corners come back north-east (lat1, lon1) and south-west (lat2, lon2); the
// result is the browser procedure's code (10 when no browser map exists).
using ObrazMapyPrzegladarki = std::function<int(QImage &obraz, int zoom, double szer, double dl,
                                                double &lat1, double &lon1, double &lat2,
                                                double &lon2)>;
void ustawObrazMapyPrzegladarki(ObrazMapyPrzegladarki f);
const ObrazMapyPrzegladarki &obrazMapyPrzegladarki();

// Where a new map window opens: the remembered centre of "CenterLocalization.cfg" and its level,
// negative when the file names none (the window keeps its own level then).
struct SrodekStartowy
{
    double szer = 52.244022;
    double dl = 21.046768;
    int poziom = -1;
};
SrodekStartowy srodekStartowy();

// The small lamp drawn once per missing tile along the top edge of a tiled view; made once and
// shared by every map.
const QImage &ImGuziczekLampkowy();
} // namespace velmo::mapy

// The map engine each map window owns: a client of the map server, directly or tunnelled through
// the fleet server, that draws the vector map picture of a view into the owner's bitmap and sets
// the view's frame.
class QPainter;

class TOMapaWektorowa : public QObject
{
    Q_OBJECT
public:
    // Result codes of PobierzMape.
    enum Wynik : int {
        Ok = 0,
        PustaOdpowiedz = 3,
        Zajety = 5,
        Poziom0 = 6,
        BrakAdresuSerwera = 71,
        KrotkaOdpowiedz = 72,
        ZlyObraz = 73,
        // transport errors as codes (nothing throws across the event loop): the server did not
        // answer, or the watchdog ended the request
        Nieosiagalny = 253,
        PrzerwanyPrzezStraznika = 300,
    };

    struct Ramka
    {
        int lewy = 0, gorny = 0, prawy = 0, dolny = 0;
        double szerGorna = 0, dlLewa = 0, szerDolna = 0, dlPrawa = 0;
    };

    explicit TOMapaWektorowa(QObject *parent = nullptr); // DataModuleCreate
    ~TOMapaWektorowa() override;                         // DataModuleDestroy

    // The owner's bitmap (not owned); its size is the size of every picture.
    void UstawBitmape(QImage *bitmapa) { m_bitmapa = bitmapa; }
    QImage *Bitmapa() const { return m_bitmapa; }
    void UstawMapeGG(TMapaGGProcedura *gg) { m_gg = gg; } // the browser map of the browser mode

    // The result code (0: the bitmap holds the view's picture and the frame is set). In the
    // tunnelled mode the centre and the level are snapped and written back.
    int PobierzMape(double &szer, double &dl, int &poziom);
    // The engine's own login to the fleet server: the HTTP-like status.
    int Zaloguj();
    // The map session of the newer query set into the shared state.
    void UtworzSesjeMC2();
    // The centre grid of the tunnelled picture cache.
    static void ZaokraglijSrodek(int poziom, int &poziomWy, double szer, double dl, double &szerWy,
                                 double &dlWy, std::int64_t &szerTys, std::int64_t &dlTys);
    void Timer1Timer();

    // The picture cache's file name of a view, and its frame read back from a name.
    static QString NazwaWidoku(std::int64_t szerTys, std::int64_t dlTys, int poziom,
                               const Ramka &r);
    static bool RamkaZNazwy(const QString &nazwa, Ramka &r);
    QString FolderCache() const { return m_folderCache; }

    Ramka ramka;
    QByteArray IdSesji;        // the fleet-server session of the engine
    bool zajety = false;       // busy flag
    int licznikStraznika = -1; // -1 idle, 0.. during a post, -2 dropped by the watchdog
    int znacznikBlokady = 0;   // while positive the login refuses at once (251)

    // The watchdog's tick (1000 ms; tests shorten it).
    void UstawInterwalStraznika(int ms);

    // --- the view: conversions between the bitmap's pixels and the picture's coordinates ---
    // Linear between the frame's edges; 0 while no view has been set. Pixels saturate at the
    // int range instead of overflowing.
    double XNaDlugosc(int x) const;
    double YNaSzerokosc(int y) const;
    int DlugoscNaX(double dl) const;
    int SzerokoscNaY(double szer) const;
    // Where a point is drawn: by the tile projection at tile zooms 1..8 of the tiled view,
    // linearly otherwise; (0, 0) in the tiled mode before the first tiled view.
    QPoint PunktNaPiksel(double dl, double szer) const;
    QPoint PunktGeoNaPiksel(const velmo::GeoPoint &p) const;
    QPoint PunktMikrostopnieNaPiksel(const velmo::MicroPoint &p) const;
    velmo::GeoPoint PikselNaPunktGeo(const QPoint &p) const;
    // The tile (column, row) and the pixel inside it of a bitmap pixel of the last tiled view,
    // and back.
    void PikselNaKafelek(int x, int y, int &kol, int &wiersz, int &px, int &py) const;
    QPoint KafelekNaPiksel(int kol, int wiersz, int px, int py) const;

    // The tile projection (spherical Mercator, 256-pixel tiles) at a tile zoom; latitudes are
    // held within +-85.0511 degrees, where the world row is still finite.
    static void GeoNaKafelek(double dl, double szer, int zoom, int &kol, int &wiersz, int &px,
                             int &py);
    static void KafelekNaGeo(int kol, int wiersz, int px, int py, int zoom, double &dl,
                             double &szer);

    // --- the tiled view ---
    bool CzySerwerKafelkowy() const;
    // 1 when missing tiles were handed to the loader, else 0.
    int UstawWidok(double szer, double dl, int poziom);
    // 0 nothing missing, 1 missing and none drawn, 2 missing and some drawn in this pass.
    int RysujPobraneKafelki();
    // Over the missing tiles' loose files: 0 all there (or none missing), 1 none there, 2 some.
    int StanKafelkow() const;
    // The tile's picture into a 256 x 256 target; false when it is on disk in no usable form.
    bool RysujKafelek(const TRekKafelekWidoku &kafel, QImage &cel);
    // Grid entry of column offset a and row offset b (a * 21 + b); state 0 ends a column.
    const TSiatkaKafelkow &Siatka() const { return m_siatka; }
    int ZoomKafli() const { return m_zoomKafli; }
    // The loader the missing tiles go to (not owned; the program's loader made at start when none
    // is set, so every tiled view fetches what it lacks) and the tile folder ("<program>cacheT/"
    // or the loader's folder when empty).
    void UstawLadowarke(TOMC2_GetTiled *l) { m_ladowarka = l; }
    TOMC2_GetTiled *Ladowarka() const;
    void UstawFolderKafli(const QString &folder);
    QString FolderKafli() const;

    bool Podglad = false;  // a zoom preview is shown: missing tiles get no placeholder
    bool Odswiez = false;  // the next tiled view deletes the loose files of its grid first

    // --- zoom and picture helpers ---
    void ZoomDoProstokata(int x1, int y1, int x2, int y2, double &dl, double &szer, int &krok) const;
    void ZoomDoObszaru(double &dl, double &szer, double dl1, double szer1, double dl2, double szer2,
                       int &krok) const;
    void PodgladSkali(int procent, int dx, int dy, const QImage *zrodlo = nullptr);
    void ZmniejszObraz(int procent);
    void ZmniejszObrazDoSzerokosci(int szerokosc);
    void PrzywrocRozmiarObrazu();
    int ZapamietanaSzerokosc() const { return m_zapSzer; }

    // --- addresses through the map server ---
    // Where a search delivers its point: longitude, latitude.
    using WywolanieAdresu = std::function<void(double dl, double szer)>;
    static constexpr int kPaczkaDegeokodowania = 201;
    static constexpr int kPauzaPoBledzieS = 90;

    // Without a callback: a search window shown modally; 0 and the point when one was given,
    // else 1 or the geocoding code. With one: the main window's non-modal search window, whose
    // every pick reaches the callback while `odbiorca` (the calling window; the engine when none)
    // lives; result 1. SzukajAdresu1 does the same with the older window.
    int SzukajAdresu(double &szer, double &dl, WywolanieAdresu wywolanie = {},
                     QObject *odbiorca = nullptr);
    int SzukajAdresu1(double &szer, double &dl, WywolanieAdresu wywolanie = {},
                      QObject *odbiorca = nullptr);
    // The pick routine of the non-modal window.
    void PunktZWyszukiwania(const TRekAdresPozycji &adres);
    bool MaWywolanieAdresu() const { return static_cast<bool>(m_wywolanie); }
    // A saved address chosen from its table and geocoded: 0, else 1 or the geocoding code.
    int GeokodujZapisanyAdres(double &szer, double &dl);
    // 0 point found, 1 none in the answer, 3 empty answer, 5 busy, 11 browser map; a transport
    // error of the post as its code (253, 300).
    int GeokodujAdres(const TRekAdresPozycji &adres, double &szer, double &dl);
    // The towns of the record's country and town (the list emptied first): 0, 3, 5, 11.
    int SzukajMiejscowosci(const TRekAdresPozycji &adres, std::vector<TRekAdresPozycji> &lista);
    // The streets of the record's town (the list emptied first): 0, 3, 5, 11.
    int SzukajUlic(const TRekAdresPozycji &adres, QStringList &lista);
    // Reverse geocoding of the list's positions, the cache first; only the addresses change.
    // 0 done (or cached, or skipped), 3 empty answer, 5 busy, 6 pause or no map-server address.
    int DekodujAdresy(std::vector<TRekZapytanieAdresu> &lista);
    // The same with the version 2.0 queries in packs of 201: 0, 1 a pack failed (nothing of the
    // run cached), 6 pause, 7 no map-server address, 8 busy.
    int DekodujAdresyPaczkami(std::vector<TRekZapytanieAdresu> &lista);
    static void ZwolnijListeAdresow(std::vector<TRekZapytanieAdresu> &lista);
    // Seconds left of the pause that a post error of reverse geocoding starts.
    int PauzaDegeokodowania() const;
    // Tests: the monotonic milliseconds the pause is measured by, and the geocoding cache used
    // (OCacheGeokodowania when none is set).
    void UstawZegarPauzy(std::function<std::int64_t()> ms) { m_zegarPauzy = std::move(ms); }
    void UstawCacheGeokodowania(TOCacheGeokodowania *c) { m_cacheGeokod = c; }

private:
    int szukajAdresu(bool starsze, double &szer, double &dl, WywolanieAdresu wywolanie,
                     QObject *odbiorca);
    // the records the cache does not hold, each cached one filled
    std::vector<TRekZapytanieAdresu *> nieznane(std::vector<TRekZapytanieAdresu> &lista);
    void zapamietaj(const std::vector<TRekZapytanieAdresu *> &rekordy);
    TOCacheGeokodowania *cacheGeokod() const;
    std::int64_t terazMs() const;
    void zacznijPauze();
    int zapytajOMiejsca(const QByteArray &zapytanie, QByteArray &odp);

    WywolanieAdresu m_wywolanie;
    QPointer<QObject> m_odbiorca;
    bool m_maOdbiorce = false;
    std::function<std::int64_t()> m_zegarPauzy;
    std::int64_t m_koniecPauzyMs = 0;
    TOCacheGeokodowania *m_cacheGeokod = nullptr;

private:
    void rysujZastepczy(const TRekKafelekWidoku &k, QImage &scratch, QPainter &p);
    velmo::mapy::TCzytnikKafli &czytnik();

    struct Odpowiedz
    {
        int status = 0; // HTTP status, or 253 / 300 for a transport error
        QByteArray body;
    };
    Odpowiedz wyslij(const QString &url, const QByteArray &body);
    Odpowiedz zapytaj(const QByteArray &zapytanie, bool wersja2, bool degeokodowanie = false);
    QByteArray tunel(const QByteArray &zapytanie, bool degeokodowanie) const;
    int pobierzMapeSerwera(double szer, double dl, int poziom, bool tunel, std::int64_t szerTys,
                           std::int64_t dlTys);
    bool szukajWCache(std::int64_t szerTys, std::int64_t dlTys, int poziom);

    QImage *m_bitmapa = nullptr;
    TMapaGGProcedura *m_gg = nullptr;
    QTimer *m_timer = nullptr;
    std::unique_ptr<velmo::HttpConnection> m_http;
    QString m_folderCache;
    QByteArray m_ostatniGif; // the GIF of the last picture decoded by this fetch

    // the last tiled view
    int m_zoomKafli = 0;
    double m_srSzer = 0, m_srDl = 0;
    int m_kolSr = 0, m_wierSr = 0, m_pxSr = 0, m_pySr = 0;
    int m_szerWidoku = 0, m_wysWidoku = 0;
    TSiatkaKafelkow m_siatka{};
    TOMC2_GetTiled *m_ladowarka = nullptr;
    QString m_folderKafli;
    std::unique_ptr<velmo::mapy::TCzytnikKafli> m_czytnik;
    int m_zapSzer = 0, m_zapWys = 0; // the size before a reduced-size fetch
};
