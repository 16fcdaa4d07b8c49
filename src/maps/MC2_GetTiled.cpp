/*
 * Fetches the map tiles a grid marks as missing and stores them as GIF files, on a worker thread
 * of its own. A grid is copied into an inbox under a mutex; the worker copies it out, gets the
 * tiles through the fleet server in one request or from the map server query by query, and emits
 * the grid with its new states. State 1 is what drives a pass: tiles in that state are asked for
 * and accepted, and a written one becomes 2, so it is neither fetched nor written twice. The fleet
 * session belongs to the worker, while the map server's session is kept in the program-wide map
 * state.
 */
#include "maps/MC2_GetTiled.h"

#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "events/PomoceEV.h"
#include "maps/MapaWektorowa.h"
#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

constexpr unsigned char kMarker[11] = {8, 4, 9, 2, 4, 6, 3, 7, 4, 6, 2};

// The caller guarantees four bytes from `at`. Each goes through unsigned char first, or a byte of
// 0x80 and above would be sign-extended and spoil the higher bits. The bytes 10 27 00 00 (hex)
// give 10000.
std::int32_t le32(const QByteArray &b, qsizetype at)
{
    return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]))
            | static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8
            | static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16
            | static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

// Needs i inside the stream. The 24 bytes asked for are the byte 1, the eleven marker bytes and
// three 4-byte numbers, so after a true result the caller can read offsets 12, 16 and 20 without a
// check of its own.
bool headerAt(const QByteArray &s, qsizetype i)
{
    if (static_cast<unsigned char>(s[i]) != 1 || s.size() - i < 24)
        return false;
    for (int k = 0; k < 11; ++k)
        if (static_cast<unsigned char>(s[i + 1 + k]) != kMarker[k])
            return false;
    return true;
}

// Finds only tiles still in state 1, so a tile that comes a second time after being written has no
// entry and is dropped. The pointer leads into the caller's grid, which is how the state gets
// changed.
TRekKafelekWidoku *entry(TSiatkaKafelkow &grid, std::int32_t x, std::int32_t y, std::int32_t zoom)
{
    for (TRekKafelekWidoku &t : grid)
        if (t.stan == 1 && t.x == x && t.y == y && t.zoom == zoom)
            return &t;
    return nullptr;
}

// One tile file, whole or not at all.
bool writeTile(const QString &folder, const TRekKafelekWidoku &t, const QByteArray &bytes)
{
    if (!QDir().mkpath(PomoceEV::NazwaPlikuPozycjiW(folder, t.zoom, t.x, t.y)))
        return false;
    const QString name = PlikKaflaW(folder, t.zoom, t.x, t.y);
    // a temporary name, then a rename over the tile: a reader sees the old file or the new one,
    // never half of one (no flush to the disk: a tile lost with the machine is fetched again)
    const QString tmp = name + QStringLiteral(".tmp");
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        f.close();
        QFile::remove(tmp);
        return false;
    }
    // Buffered bytes may reach the file only at the close, so a full disk can show up here for the
    // first time; hence the error check after it and before the rename.
    f.close();
    if (f.error() != QFileDevice::NoError
        || std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(name).constData())
                   != 0) {
        QFile::remove(tmp);
        return false;
    }
    return true;
}

// The last line gets its line end too, so the tunnel's closing tag can be appended directly.
QByteArray linie(std::initializer_list<QByteArray> l)
{
    QByteArray t;
    for (const QByteArray &x : l)
        t += x + "\r\n";
    return t;
}

} // namespace

TOMC2_GetTiled *OMC2_GetTiled = nullptr;

// Zero padding gives names of one length: zoom 5, column 123, row 4567 end in
// "05_0000123_0004567.gif". Padding never cuts a longer number.
QString PlikKaflaW(const QString &folder, std::int32_t zoom, std::int32_t x, std::int32_t y)
{
    return PomoceEV::NazwaPlikuPozycjiW(folder, zoom, x, y)
           + QStringLiteral("%1_%2_%3.gif")
                     .arg(zoom, 2, 10, QLatin1Char('0'))
                     .arg(x, 7, 10, QLatin1Char('0'))
                     .arg(y, 7, 10, QLatin1Char('0'));
}

int RozdzielStrumienKafelkow(const QByteArray &s, TSiatkaKafelkow &grid, const QString &folder,
                             qsizetype maxBytes)
{
    int written = 0;
    qsizetype start = -1; // the current tile's first picture byte
    std::int32_t x = 0, y = 0, z = 0;
    // Closes the picture that began at `start`; before the first header there is none. An empty or
    // too large picture, one outside the grid or a failed write leaves its tile in state 1 and
    // does not stop the rest.
    auto finish = [&](qsizetype end) {
        if (start < 0)
            return;
        TRekKafelekWidoku *t = entry(grid, x, y, z);
        const qsizetype n = end - start;
        if (t && n > 0 && n <= maxBytes && writeTile(folder, *t, s.mid(start, n))) {
            t->stan = 2;
            ++written;
        }
    };
    qsizetype i = 0;
    // The header carries no picture length, so the end is found by testing each byte for the next
    // header. With headers at 0 and 524 the first picture is bytes 24 to 523, 500 bytes.
    while (i < s.size()) {
        if (headerAt(s, i)) {
            finish(i);
            x = le32(s, i + 12);
            y = le32(s, i + 16);
            z = le32(s, i + 20);
            i += 24;
            start = i;
            continue;
        }
        ++i;
    }
    // the stream's last byte stays in the last tile (the fleet server pads its stream with one
    // byte of its own, which a GIF reader ignores after the trailer)
    finish(s.size());
    return written;
}

// The tile loader's worker thread: takes a grid from the inbox, fetches its missing tiles with a
// login of its own and writes them, under a 10-second watchdog.
class TWatekMC2_LadujT : public QThread
{
public:
    explicit TWatekMC2_LadujT(TOMC2_GetTiled &owner)
        : m_owner(owner)
    {}

protected:
    void run() override
    {
        // The destructor raises this flag, so that its wait for the thread need not sit out a
        // running request.
        velmo::HttpConnection::setThreadStopFlag(&m_owner.m_stopNow);
        velmo::HttpConnection http;
        m_http = &http;
        // Made inside run(), the timer belongs to the worker thread; the QThread object itself
        // belongs to the thread that created it.
        QTimer timer;
        timer.setInterval(m_owner.m_tickMs);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // Ticks count only during a request. The eleventh one aborts it, which at 1000 ms is
            // after 10 to 11 seconds. The mark -2 is set before abort(), so post() finds it when
            // the request returns.
            if (m_counter >= 0 && ++m_counter > 10) {
                m_counter = -2;
                m_http->abort();
            }
        });
        timer.start();
        for (;;) {
            TSiatkaKafelkow grid;
            {
                std::unique_lock lock(m_owner.m_mutex);
                // The predicate catches a hand-over made while the worker was busy, when nobody
                // was waiting for the notification. After five seconds without one the loop simply
                // waits again.
                m_owner.m_wake.wait_for(lock, std::chrono::seconds(5),
                                        [this] { return m_owner.m_stop || m_owner.m_request; });
                if (m_owner.m_stop)
                    return;
                if (!m_owner.m_request)
                    continue;
                // The pass works on a copy, so the lock is not held during the requests and
                // Przekaz() can fill the inbox meanwhile. Of several grids handed over during one
                // pass only the last is fetched.
                grid = m_owner.m_inbox;
                m_owner.m_request = false;
            }
            timer.setInterval(m_owner.m_tickMs);
            if (velmo::mapy::zrodlo().przezSerwer)
                pobierzWszystkie(grid);
            else
                pobierzKwadratami(grid);
            Q_EMIT m_owner.PrzebiegZakonczony(grid);
        }
    }

private:
    struct Odp
    {
        int status = 0;
        bool dropped = false;
        QByteArray body;
    };
    // Arms the watchdog for one request and disarms it afterwards. A dropped request keeps its
    // status but gives an empty body, so a partly received answer is never split into tiles.
    Odp post(const QString &url, const QByteArray &body)
    {
        ++m_owner.m_requests;
        m_counter = 0;
        const velmo::HttpResult r = m_http->post(url, body);
        Odp o;
        o.dropped = m_counter == -2 || r.aborted;
        m_counter = -1;
        o.status = r.status;
        if (!o.dropped)
            o.body = r.body;
        return o;
    }

    // The loader's own login (no block mark).
    void zaloguj()
    {
        const velmo::mapy::ZrodloMap z = velmo::mapy::zrodlo();
        m_session.clear();
        QByteArray login, haslo;
        if (!ObslXML::RozbierzLoginHaslo(z.poswiadczenia, login, haslo))
            return;
        QByteArray t;
        ObslXML::DodajLinie(t, "<ROZKAZ>Logowanie</ROZKAZ>");
        ObslXML::DodajLinie(t, QByteArray("\t<LOGIN>" + login + "</LOGIN>"));
        ObslXML::DodajLinie(t, QByteArray("\t<HASLO>" + haslo + "</HASLO>"));
        ObslXML::DodajLinie(t, QByteArray(" <UNIK>" + z.idInstalacji.left(16) + "</UNIK>"));
        m_counter = 0;
        const velmo::HttpResult r = m_http->post(z.adresSerwera, t);
        m_counter = -1;
        QByteArray id;
        if (r.status == 200 && !r.body.isEmpty()
            && ObslXML::WartoscZnacznika(r.body, "IDSESJI", id))
            m_session = id;
    }

    // The new session goes into the program-wide state, where the next query text reads it. When
    // the answer has no id, the session kept there stays as it was.
    void utworzSesjeMC2()
    {
        const velmo::mapy::ZrodloMap z = velmo::mapy::zrodlo();
        const Odp o = post(
                z.adresSerweraMapy + QStringLiteral("/xml?version=2.0"),
                linie({"<QUERY>", "<MC_QUERY_NAME>CreateSessionID</MC_QUERY_NAME>", "</QUERY>"}));
        QByteArray id;
        if (!o.body.isEmpty() && ObslXML::WartoscZnacznika(o.body, "SessionID", id))
            velmo::mapy::ustawSesjeMC2(id.left(64));
    }

    void pobierzWszystkie(TSiatkaKafelkow &grid)
    {
        QByteArray kf;
        for (int a = 0; a < 21; ++a)
            for (int b = 0; b < 21; ++b) {
                const TRekKafelekWidoku &t = grid[static_cast<std::size_t>(a * 21 + b)];
                if (t.stan == 1)
                    kf += "<KF>" + QByteArray::number(t.x) + ';' + QByteArray::number(t.y) + ';'
                          + QByteArray::number(t.zoom) + "</KF>\r\n";
            }
        if (kf.isEmpty())
            return;
        const QString url = velmo::mapy::zrodlo().adresSerwera;
        // A function, not a ready text: the second call must pick up the session that zaloguj()
        // has just set. The tile list is built once and serves both.
        auto body = [&]() -> QByteArray {
            return "<ROZKAZ>GetTiledMC2ALL</ROZKAZ>\r\n<IDSESJI>" + m_session + "</IDSESJI>\r\n"
                   + kf;
        };
        Odp o = post(url, body());
        // Status 201 leads to one login and one repeat; a second 201 ends the pass with the tiles
        // still in state 1.
        if (!o.dropped && o.status == 201) {
            zaloguj();
            if (!m_session.isEmpty())
                o = post(url, body());
        }
        if (o.dropped || o.status != 200 || o.body.isEmpty())
            return;
        RozdzielStrumienKafelkow(o.body, grid, m_owner.m_folder);
        ++velmo::mapy::stan().LicznikPaczekKafelkow;
    }

    void pobierzKwadratami(TSiatkaKafelkow &grid)
    {
        // Squares growing from the grid's first corner: k = 0 asks for tile (0,0), k = 1 looks at
        // (0,0), (0,1), (1,0) and (1,1). Tiles already written are skipped, while one still
        // missing is asked for again in each larger square.
        for (int k = 0; k < 21; ++k)
            for (int a = 0; a <= k; ++a)
                for (int b = 0; b <= k; ++b) {
                    if (m_owner.m_stop)
                        return;
                    if (grid[static_cast<std::size_t>(a * 21 + b)].stan == 1)
                        pobierzKafelek(grid, grid[static_cast<std::size_t>(a * 21 + b)]);
                }
    }

    void pobierzKafelek(TSiatkaKafelkow &grid, const TRekKafelekWidoku t)
    {
        auto lines = [&]() -> QByteArray {
            return linie({"<QUERY>", "<MC_QUERY_NAME>RenderTiledMap</MC_QUERY_NAME>",
                          "<SessionID>" + velmo::mapy::sesjaMC2() + "</SessionID>",
                          "<MimeType>image/gif</MimeType>",
                          "<PositionX>" + QByteArray::number(t.x) + "</PositionX>",
                          "<PositionY>" + QByteArray::number(t.y) + "</PositionY>",
                          "<Zoom>" + QByteArray::number(t.zoom) + "</Zoom>", "<RenderParam>",
                          "<Antialiasing>TRUE</Antialiasing>", "</RenderParam>", "<TiledMapLayers>",
                          "<ITEM>MapContentLayer</ITEM>", "</TiledMapLayers>", "</QUERY>"});
        };
        const velmo::mapy::ZrodloMap z = velmo::mapy::zrodlo();
        Odp o;
        if (z.przezSerwer) {
            // the source changed during the pass: the same query through the tunnel
            auto tunel = [&]() -> QByteArray {
                return "<ROZKAZ>TunelVuzIvivor</ROZKAZ>\r\n<IDSESJI>" + m_session
                       + "</IDSESJI>\r\n<VUZIVIVOR>\r\n" + lines() + "</VUZIVIVOR>\r\n";
            };
            o = post(z.adresSerwera, tunel());
            if (!o.dropped && o.status == 201) {
                zaloguj();
                if (!m_session.isEmpty())
                    o = post(z.adresSerwera, tunel());
            }
        } else {
            const QString url = z.adresSerweraMapy + QStringLiteral("/xml?version=2.0");
            o = post(url, lines());
            // This result leads to a new map session and one repeat; lines() is built anew and so
            // carries the new id. A dropped request has an empty body and does not get here.
            if (o.body.contains("<RESULT>-3</RESULT>")) {
                utworzSesjeMC2();
                o = post(url, lines());
            }
        }
        if (o.dropped || o.body.isEmpty())
            return;
        int k = 0, written = 0;
        qsizetype at = 0;
        while ((at = o.body.indexOf("![CDATA[", at)) >= 0) {
            at += 8;
            const qsizetype end = o.body.indexOf("]]>", at);
            if (end < 0)
                break;
            QByteArray text = o.body.mid(at, end - at);
            text.replace("\r", "").replace("\n", "");
            at = end;
            // One answer may hold several pictures, laid out in rows of eight from the asked tile:
            // the tenth (k = 9) is column t.x + 1, row t.y + 1. k is raised before any check, so a
            // rejected picture still keeps its place.
            const std::int32_t x = t.x + k % 8, y = t.y + k / 8;
            ++k;
            // Integer division: texts of up to 403 characters are passed over, and from 404 (about
            // 303 bytes decoded) they are taken as a picture.
            if (text.size() / 4 <= 100)
                continue;
            const auto bytes
                    = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
            TRekKafelekWidoku *e = entry(grid, x, y, t.zoom);
            if (bytes && e && bytes.decoded.size() <= (1 << 20)
                && writeTile(m_owner.m_folder, *e, *bytes)) {
                e->stan = 2;
                ++written;
            }
        }
        if (written > 0)
            ++velmo::mapy::stan().LicznikPaczekKafelkow;
    }

    TOMC2_GetTiled &m_owner;
    velmo::HttpConnection *m_http = nullptr;
    // -1 with no request running, 0 and up the ticks of the present one, -2 after the watchdog has
    // aborted it.
    std::atomic<int> m_counter{-1};
    QByteArray m_session;
};

TOMC2_GetTiled::TOMC2_GetTiled(QString folder, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(folder))
{
    // the configured tile folder, where the maps and the pages' scheme look for the tiles
    if (m_folder.isEmpty() && oglowny)
        m_folder = oglowny->ConfigCfg.SciezkaCacheT;
    if (m_folder.isEmpty())
        m_folder = velmo::programPath(QStringLiteral("cacheT/"));
    // Tile paths are made by plain joining, so the folder must end with a slash.
    if (!m_folder.endsWith(u'/'))
        m_folder += u'/';
    // The worker's signal reaches the owner's thread through a queue, which needs the grid's type
    // registered.
    qRegisterMetaType<TSiatkaKafelkow>("TSiatkaKafelkow");
    QDir().mkpath(m_folder);
    // Started last, since the worker reads the folder without a lock; it must not change from here
    // on.
    m_thread = std::make_unique<TWatekMC2_LadujT>(*this);
    m_thread->start();
}

TOMC2_GetTiled::~TOMC2_GetTiled()
{
    {
        // Set under the mutex, so the change cannot fall between the worker's check and its going
        // to sleep, where the wake-up would be lost.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_stopNow = true;
    m_wake.notify_all();
    // The worker uses this object's members through a reference, so it must have ended before they
    // are destroyed.
    m_thread->wait();
    if (OMC2_GetTiled == this)
        OMC2_GetTiled = nullptr;
}

void TOMC2_GetTiled::Przekaz(const TSiatkaKafelkow &grid)
{
    {
        std::lock_guard lock(m_mutex);
        m_inbox = grid;
        m_request = true;
    }
    m_wake.notify_all();
}
