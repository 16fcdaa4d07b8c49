#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class QThread;
class TWatekMC2_LadujT;

// One tile of a view's 21 x 21 grid: its number and state (255 none, 1 missing, 2 written by the
// loader, 0 on disk).
struct TRekKafelekWidoku
{
    std::int32_t x = 0, y = 0, zoom = 0;
    std::uint8_t stan = 255;
};
// Column offset a, row offset b at index a * 21 + b.
using TSiatkaKafelkow = std::array<TRekKafelekWidoku, 441>;
Q_DECLARE_METATYPE(TSiatkaKafelkow)

// The file of a tile under a tile folder (with its trailing '/'): the block folder of
// NazwaPlikuPozycjiW and the tile's own name.
QString PlikKaflaW(const QString &folder, std::int32_t zoom, std::int32_t x, std::int32_t y);

// Splits a GetTiledMC2ALL stream into loose tile files under `folder` (the tile folder, with its
// trailing '/'): a header is the byte 1, the eleven marker bytes, then column, row and zoom as
// 32-bit little-endian; a picture runs to the next header or to the end of the stream (its last
// byte included). Only tiles of the grid in state 1 are written (then set to 2), each at most
// `maxBytes`, through a temporary name and a rename; bytes before the first header belong to no
// tile. Returns how many files were written.
int RozdzielStrumienKafelkow(const QByteArray &stream, TSiatkaKafelkow &grid, const QString &folder,
                             qsizetype maxBytes = 1 << 20);

// The tile loader: one worker thread that fetches the missing tiles of the last grid handed over,
// through the fleet server in one GetTiledMC2ALL request (tunnelled) or tile by tile from the map
// server with RenderTiledMap (direct), and writes them as loose tile files. Each batch written
// raises the program-wide counter of tile batches.
//
// The program runs two of them, each with its own worker, session and inbox: the map windows'
// (OMC2_GetTiled), to which the views hand their grids, and the web pages' (the misses of the
// program's URL scheme, see KafleStron.h). Sharing one would starve a map window, since the
// newest hand-over wins and a map window hands its grid over only when its view changes.
class TOMC2_GetTiled : public QObject
{
    Q_OBJECT
public:
    // `folder`: the tile folder (when empty the configured one, SciezkaCacheT of config.cfg, or
    // "<program>cacheT/").
    explicit TOMC2_GetTiled(QString folder = {}, QObject *parent = nullptr); // DataModuleCreate
    ~TOMC2_GetTiled() override;                                              // DataModuleDestroy

    // The hand-over (GUI thread): the newest grid replaces the inbox.
    void Przekaz(const TSiatkaKafelkow &grid);
    QString Folder() const { return m_folder; }
    // The watchdog's tick (1000 ms; tests shorten it).
    void UstawInterwalStraznika(int ms) { m_tickMs = ms; }
    // Requests sent so far (GetTiledMC2ALL or RenderTiledMap posts).
    int Zapytania() const { return m_requests; }

Q_SIGNALS:
    // A pass over a grid taken from the inbox has ended (emitted by the worker; queued to the
    // owner's thread): the grid with the states the pass left, 2 for every tile it wrote, 1 for
    // every tile it could not get.
    void PrzebiegZakonczony(const TSiatkaKafelkow &siatka);

private:
    friend class TWatekMC2_LadujT;

    QString m_folder;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    TSiatkaKafelkow m_inbox{};
    bool m_request = false;
    bool m_stop = false;
    std::atomic<bool> m_stopNow{false}; // ends a running request at the program's end
    std::atomic<int> m_tickMs{1000};
    std::atomic<int> m_requests{0};
    std::unique_ptr<QThread> m_thread;
};

// The map windows' loader, set by the start-up (nullptr before and after).
extern TOMC2_GetTiled *OMC2_GetTiled;
