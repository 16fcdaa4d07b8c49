#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

class QTimer;
class TMapaGGProcedura;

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
    QString adresSerwera;      // the fleet server's address
    QByteArray poswiadczenia;  // "<LG>login</LG><HS>password</HS>", never logged
    QByteArray idInstalacji;   // at most 16 characters
};
ZrodloMap zrodlo();
void ustawZrodlo(std::optional<ZrodloMap> z); // tests; nullopt = from the program's state
} // namespace velmo::mapy

// The map engine each map window owns: a client of the map server, directly or tunnelled through
// the fleet server, that draws the vector map picture of a view into the owner's bitmap and sets
// the view's frame.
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

private:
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
};
