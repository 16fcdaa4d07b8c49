#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>

#include "core/RoboczeGeometria.h"
#include "maps/MC2_GetTiled.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

class QTimer;
class TMapaGGProcedura;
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
void ustawZrodlo(std::optional<ZrodloMap> z); // tests; nullopt = from the program's state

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
    int pauzaDegeokodowania = 0;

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
    // The loader the missing tiles go to (not owned) and the tile folder ("<program>cacheT/" or
    // the loader's folder when empty).
    void UstawLadowarke(TOMC2_GetTiled *l) { m_ladowarka = l; }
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
