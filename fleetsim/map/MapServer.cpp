// The map server stand-in: the queries of both sets answered from one renderer over the offline
// map data and the emulator's road network, tiles kept in a bounded cache.
#include "fleetsim/MapService.h"

#include "fleetsim/Gazetteer.h"
#include "fleetsim/GeocodingAnswers.h"
#include "fleetsim/MapDirectAnswers.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Text.h"
#include "fleetsim/map/GifWriter.h"
#include "fleetsim/map/MapData.h"
#include "fleetsim/map/Renderer.h"

#include <QByteArray>
#include <QGuiApplication>

#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <unistd.h>

#ifndef VELMO_MAPDATA_FILE
// The build may define this path; defaultMapDataFile tries it after the places beside the
// executable.
#define VELMO_MAPDATA_FILE ""
#endif

namespace fleetsim {

namespace {

// The data and the renderer: loaded once per process, shared by every service and request thread.
struct Core
{
    // Null when loading failed. The renderer accepts that and paints plain land instead of coasts,
    // rivers and borders.
    std::shared_ptr<const map::MapData> data;
    std::unique_ptr<map::Renderer> renderer;
    std::string error;
};

// Held through the whole load in coreFor, so two services that ask for one file at the same moment
// load it once.
std::mutex g_coreMutex;
// Keyed by the path as written, so two spellings of one path make two cores. Entries are not
// removed here, and a loaded core stays for the life of the process.
std::map<std::string, std::shared_ptr<Core>> g_cores;

// Gives the shared core of a data file, building it at the first request. A failed load is kept
// too: it is reported once, and later callers get the same core with null data.
std::shared_ptr<Core> coreFor(const std::string &file)
{
    std::lock_guard lock(g_coreMutex);
    auto &c = g_cores[file];
    // operator[] has just put in a null pointer for a new path, and that null is the sign that
    // nothing was built yet.
    if (!c) {
        c = std::make_shared<Core>();
        c->data = map::MapData::load(file, &c->error);
        if (!c->data)
            std::fprintf(stderr, "fleetsim: map data: %s (the map shows roads on plain land)\n",
                         c->error.c_str());
        c->renderer = std::make_unique<map::Renderer>(c->data, RoadNetwork::instance());
    }
    return c;
}

// Asks whether the process may read the file, so one that is present but unreadable counts as
// missing.
bool fileExists(const std::string &f)
{
    return !f.empty() && access(f.c_str(), R_OK) == 0;
}

// Finds an element by its exact opening tag, so an element written with attributes is not matched.
// The result is a view: the query text must outlive it.
std::string_view tag(std::string_view text, std::string_view name, std::size_t from = 0)
{
    const std::string open = "<" + std::string(name) + ">", close = "</" + std::string(name) + ">";
    return between(text, open, close, from);
}

// Matches only the form name="value", with double quotes and no space round the equals sign.
std::string_view attribute(std::string_view text, std::string_view name)
{
    return between(text, std::string(name) + "=\"", "\"");
}

// Parses a number that must fill the whole text apart from blanks at its ends: " 12.5 " gives
// 12.5, while "12px", "12,5" and an empty text give nothing. from_chars ignores the locale, so the
// decimal sign is a point on any machine.
std::optional<double> number(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end pointer catches trailing characters, the error code catches values out of range, and
    // isfinite catches "inf" and "nan", which from_chars accepts.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string fixed(double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// fromRawData borrows the bytes without copying; that holds because toBase64 builds its own buffer
// within the same expression.
std::string base64(const std::string &bytes)
{
    return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))
            .toBase64()
            .toStdString();
}

// The marker's length is given as 12, so the search does not depend on a terminating zero.
bool containsMarker(const std::string &gif)
{
    return std::string_view(gif).find(
                   std::string_view(reinterpret_cast<const char *>(kTileMarker), 12))
           != std::string_view::npos;
}

// One service object, used by several request threads at once. A query is named, perhaps delayed,
// sent to its handler and for some kinds logged. Three mutexes split the state: m_mutex for
// sessions, extra places and delays, m_logMutex for the log, m_cacheMutex for tiles. The test
// switches are atomic counters that a query uses up with take. Rendering runs under none of these
// locks.
class MapServer final : public MapService
{
public:
    // m_options is declared before m_random, so the seed is read from the options already moved
    // in. A seed of 0 means a random one; another value makes the session ids repeatable.
    explicit MapServer(MapOptions o)
        : m_options(std::move(o))
        , m_random(m_options.sessionSeed ? m_options.sessionSeed : std::random_device{}())
    {
        if (m_options.dataFile.empty())
            m_options.dataFile = defaultMapDataFile();
    }

    // Dispatches on the query's name. Pictures, bitmap points, granted sessions and unknown names
    // return without a log record; the other kinds pass through logged.
    MapAnswer query(std::string_view q, bool tunnelled, bool version2) override
    {
        MapAnswer a;
        // The second version, and a text holding an MC_QUERY_NAME element, carry the name in that
        // element; other texts carry it in the TYPE attribute. The name is a view into q, valid
        // for the whole call.
        const std::string_view name
                = version2 || q.find("<MC_QUERY_NAME>") != std::string_view::npos
                          ? tag(q, "MC_QUERY_NAME")
                          : attribute(q, "TYPE");
        a.query = std::string(name);
        // Waits here, before an answer is built. The note it leaves is replaced when a handler
        // sets its own.
        const std::string sw = takeDelay();
        if (!sw.empty())
            a.note = sw;
        if (name == "MapByPoint")
            return mapByPoint(q, std::move(a));
        if (name == "BitmapPointToLonLat")
            return bitmapPoints(q, std::move(a));
        // take stands last in the condition, so other queries and first-version sessions do not
        // use up a refusal.
        if (name == "CreateSessionID" && version2 && take(m_refuseSessions)) {
            a.body = directResultAnswer(0);
            a.note = "przełącznik: sesja odmówiona";
            return logged(q, tunnelled, version2, std::move(a), 0);
        }
        if (name == "GetDegeocodeLayers" || name == "KeepSession" || name == "DropSession"
            || name == "Geocode")
            return directQuery(q, name, tunnelled, version2, std::move(a));
        if (name == "CreateSessionID") {
            const std::string id = newSession();
            // the direct set answers under ANSWER with RESULT 1 (its geocoding client reads
            // both); the map engine reads only SessionID
            a.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
            if (version2) {
                a.body.append("<ANSWER><RESULT>1</RESULT><SessionID>").append(id);
                a.body.append("</SessionID></ANSWER>");
            } else {
                a.body.append("<RESPONSE><SessionID>").append(id);
                a.body.append("</SessionID><RESULT>0</RESULT></RESPONSE>");
            }
            return a;
        }
        if (name == "RenderTiledMap")
            return logged(q, tunnelled, version2, renderTiled(q, tunnelled, std::move(a)), 0);
        if (name == "TextGeocode" || name == "TextSearch" || name == "TextPointInfo"
            || name == "Degeocode")
            return geocode(q, name, tunnelled, version2, std::move(a));
        a.body = "<?xml version=\"1.0\" "
                 "encoding=\"UTF-8\"?>\r\n<RESPONSE><RESULT>-1</RESULT></RESPONSE>";
        a.note = "nieznane zapytanie mapy";
        return a;
    }

    // Each tile is written as the 12 marker bytes, then column, row and zoom as 32-bit
    // little-endian numbers, then the GIF. No length is written, so a picture must not hold the
    // marker itself.
    std::string tileStream(const std::vector<TileKey> &tiles) override
    {
        // Only the wait matters here; a stream has no note to carry the text.
        takeDelay();
        std::string out;
        for (const TileKey &k : tiles) {
            std::string gif = tile(k);
            // A picture that happens to contain the marker is encoded again with the next rotation
            // value until the marker is gone. The cached copy stays as it was.
            for (int rotation = 1; containsMarker(gif) && rotation < 256; ++rotation)
                gif = map::encodeGif(core().renderer->tile(k.zoom, k.column, k.row), rotation);
            out.append(reinterpret_cast<const char *>(kTileMarker), 12);
            // Lowest byte first: column 300 is 0x12C and goes out as 2C 01 00 00. The cast to
            // unsigned keeps the shift well defined.
            for (int v : {k.column, k.row, k.zoom})
                for (int b = 0; b < 4; ++b)
                    out.push_back(
                            static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * b)) & 0xFF));
            out += gif;
        }
        // one byte that belongs to no tile: a reader that keeps the stream's last byte back
        // still gets every tile whole
        out.push_back('\0');
        return out;
    }

    // Looks in the cache, renders without the lock on a miss, then stores the result. The GIF is
    // returned by value, so a later eviction cannot touch what the caller holds.
    std::string tile(const TileKey &k) override
    {
        const auto key = std::make_tuple(k.zoom, k.column, k.row);
        {
            // The inner scope frees the lock before rendering, so a slow tile does not hold up
            // cached ones.
            std::lock_guard lock(m_cacheMutex);
            auto it = m_cache.find(key);
            if (it != m_cache.end()) {
                // splice moves the list node to the front without invalidating iterators, so the
                // one stored in m_cache stays right.
                m_lru.splice(m_lru.begin(), m_lru, it->second.second);
                ++m_fromCache;
                return it->second.first;
            }
        }
        // A zoom has 2^zoom tiles a side: at zoom 3, n is 8 and columns run from 0 to 7. The clamp
        // keeps the shift inside an int even for a zoom that the next test refuses.
        const int n = 1 << std::clamp(k.zoom, 0, 30);
        std::string gif;
        if (k.zoom < 0 || k.zoom > 20 || k.column < 0 || k.row < 0 || k.column >= n || k.row >= n)
            gif = map::encodeGif(blank(256, 256));
        else
            gif = map::encodeGif(core().renderer->tile(k.zoom, k.column, k.row));
        // Counts sea pictures for tiles off the grid as well, and both renderings when two threads
        // miss the same tile.
        ++m_rendered;
        std::lock_guard lock(m_cacheMutex);
        // Another thread may have stored the tile during the rendering; pushing its key again
        // would leave a list node with no map entry of its own. A limit of 0 turns the cache off.
        if (m_cache.find(key) == m_cache.end() && m_options.cacheTiles > 0) {
            m_lru.push_front(key);
            m_cache.emplace(key, std::make_pair(gif, m_lru.begin()));
            // The map entry goes first, because its key is read from the list node that is dropped
            // next.
            while (m_cache.size() > m_options.cacheTiles) {
                m_cache.erase(m_lru.back());
                m_lru.pop_back();
            }
        }
        return gif;
    }

    // The edges are the centres of the outermost pixels, hence width - 1 steps: a picture 3 pixels
    // wide ends two steps right of leftLon. This is plain arithmetic and loads no map data.
    PictureFrame frame(double lon, double lat, int level, int width, int height) const override
    {
        const map::View v = map::View::picture(lon, lat, level, width, height);
        PictureFrame f;
        f.leftLon = v.lon0;
        f.topLat = v.lat0;
        f.rightLon = v.lon0 + (width - 1) * v.dLon;
        f.bottomLat = v.lat0 - (height - 1) * v.dLat;
        f.degLonPerPixel = v.dLon;
        f.degLatPerPixel = v.dLat;
        return f;
    }

    // Ids given out earlier become unknown, so queries that check the session answer -3 until a
    // new one is made.
    void forgetSessions() override
    {
        std::lock_guard lock(m_mutex);
        m_sessions.clear();
    }
    // Like the other counted switches, a call replaces the remaining count rather than adding to
    // it.
    void emptyAnswer(int times) override { m_empty = times; }
    void shortAnswer(int times) override { m_short = times; }
    void brokenPicture(int times) override { m_broken = times; }
    void delayAnswers(std::chrono::milliseconds delay, int times) override
    {
        // Length and count change under one lock, so takeDelay sees a matching pair.
        std::lock_guard lock(m_mutex);
        m_delay = delay;
        m_delays = times;
    }
    void emptyGeocodeAnswer(int times) override { m_emptyGeocode = times; }
    void refuseSessions(int times) override { m_refuseSessions = times; }
    void dropPositions(int times) override { m_dropPositions = times; }
    void severalPositions(int times) override { m_severalPositions = times; }
    // 1 fails the next Degeocode query, 3 the third from now, and 0 turns the switch off.
    void failDegeocodeQuery(int nth) override { m_failDegeocode = nth; }
    void addPlace(ExtraPlace place) override
    {
        std::lock_guard lock(m_mutex);
        m_extra.push_back(std::move(place));
    }
    std::shared_ptr<const Gazetteer> gazetteer() override
    {
        return standInGazetteer(core().data.get());
    }
    // Returns a copy taken under the lock, so the caller can walk it while other threads go on
    // logging.
    std::vector<MapQueryRecord> queryLog() const override
    {
        std::lock_guard lock(m_logMutex);
        return {m_queryLog.begin(), m_queryLog.end()};
    }
    void clearQueryLog() override
    {
        std::lock_guard lock(m_logMutex);
        m_queryLog.clear();
    }
    // Resets the counters only: sessions, extra places, the log and the cached tiles stay. The
    // delay's length may stay too, as it has no effect at a count of 0.
    void clearSwitches() override
    {
        m_empty = m_short = m_broken = m_emptyGeocode = m_failDegeocode = 0;
        m_refuseSessions = m_dropPositions = m_severalPositions = 0;
        std::lock_guard lock(m_mutex);
        m_delays = 0;
    }
    // Wakes the requests sleeping in takeDelay. The flag is not set back, so later delays end at
    // once.
    void stop() override
    {
        {
            // Set under the mutex, so a waiter that has just tested the flag cannot miss the
            // notification.
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_cv.notify_all();
    }
    std::uint64_t tilesRendered() const override { return m_rendered; }
    std::uint64_t tilesFromCache() const override { return m_fromCache; }

private:
    // Loads at first use, not in the constructor; threads that arrive meanwhile wait in call_once.
    // The file name must be settled by then, which the constructor does.
    Core &core()
    {
        std::call_once(m_coreOnce, [this] { m_core = coreFor(m_options.dataFile); });
        return *m_core;
    }

    static QImage blank(int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(map::style::kSea);
        return img;
    }

    // Takes one from a counter if it is above zero. When the exchange fails, n holds the fresh
    // value and the loop tests it again, so of two threads at a count of 1 only one succeeds.
    static bool take(std::atomic<int> &counter)
    {
        int n = counter.load();
        while (n > 0)
            if (counter.compare_exchange_weak(n, n - 1))
                return true;
        return false;
    }

    // Uses up one delay and sleeps for it, giving the note's text, or an empty text when none is
    // due. The count drops before the wait, so a second request does not take the same delay.
    std::string takeDelay()
    {
        std::unique_lock lock(m_mutex);
        if (m_delays <= 0)
            return {};
        --m_delays;
        const auto d = m_delay;
        // wait_for releases the mutex while asleep, so other queries can still reach the sessions.
        m_cv.wait_for(lock, d, [this] { return m_stopping; });
        return "przełącznik: opóźnienie";
    }

    // The lock covers the generator as well as the set, since mt19937_64 cannot be shared
    // unguarded. An id is 16 hex digits, padded with zeros on the left.
    std::string newSession()
    {
        std::lock_guard lock(m_mutex);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(m_random()));
        m_sessions.insert(buf);
        return buf;
    }

    bool knownSession(std::string_view id)
    {
        std::lock_guard lock(m_mutex);
        return m_sessions.count(std::string(id)) > 0;
    }

    // The switches have an order: empty and short answers come before the check of the values and
    // so hit invalid queries too, while a broken picture is used up only by a valid one.
    MapAnswer mapByPoint(std::string_view q, MapAnswer a)
    {
        // LON and LAT are looked up inside MID_POINT, so the same tags elsewhere in the query do
        // not count.
        const auto lon = number(tag(tag(q, "MID_POINT"), "LON")),
                   lat = number(tag(tag(q, "MID_POINT"), "LAT"));
        const auto level = number(tag(q, "ZOOM")), w = number(tag(q, "WIDTH")),
                   h = number(tag(q, "HEIGHT"));
        if (take(m_empty)) {
            a.note = "przełącznik: pusta odpowiedź";
            return a;
        }
        if (take(m_short)) {
            // 99 blanks whose first 22 are replaced by a text of 22 characters, so the length
            // stays 99.
            a.body = std::string(99, ' ');
            a.body.replace(0, 22, "<RESPONSE>krotka</RESP");
            a.note = "przełącznik: 99 znaków";
            return a;
        }
        // The upper limit bounds the memory of one picture: 4096 by 4096 pixels of 4 bytes are 64
        // MiB. Sizes are cut to whole pixels later, and the header states the same cut values.
        if (!lon || !lat || !level || !w || !h || *w < 1 || *h < 1 || *w > 4096 || *h > 4096) {
            a.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<RESPONSE><RESULT>-2</RESULT>"
                     "<MESSAGE>Niepoprawne zapytanie MapByPoint</MESSAGE></RESPONSE>";
            a.note = "niepoprawne zapytanie";
            return a;
        }
        std::string gif;
        if (take(m_broken)) {
            gif.assign(600, '\x5A'); // not a GIF: the client's decoder refuses it
            a.note = "przełącznik: uszkodzony obraz";
        } else {
            gif = map::encodeGif(core().renderer->picture(*lon, *lat, static_cast<int>(*level),
                                                          static_cast<int>(*w),
                                                          static_cast<int>(*h)));
        }
        a.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MAP TYPE=\"MapByPoint\" WIDTH=\""
                 + std::to_string(static_cast<int>(*w)) + "\" HEIGHT=\""
                 + std::to_string(static_cast<int>(*h)) + "\"><![CDATA[" + base64(gif)
                 + "]]></MAP>";
        return a;
    }

    // Turns pixels of a MapByPoint picture back into positions. It uses the same frame as the
    // picture, so centre, zoom and size must be those the picture was asked with.
    MapAnswer bitmapPoints(std::string_view q, MapAnswer a)
    {
        const std::string_view mid = tag(q, "MID_POINT");
        const auto lon = number(tag(mid, "LON")), lat = number(tag(mid, "LAT"));
        const auto level = number(tag(q, "ZOOM")), w = number(tag(q, "WIDTH")),
                   h = number(tag(q, "HEIGHT"));
        if (!lon || !lat || !level || !w || !h) {
            a.body = "<?xml version=\"1.0\" "
                     "encoding=\"UTF-8\"?>\r\n<RESPONSE><RESULT>-2</RESULT></RESPONSE>";
            a.note = "niepoprawne zapytanie";
            return a;
        }
        const PictureFrame f = frame(*lon, *lat, static_cast<int>(*level), static_cast<int>(*w),
                                     static_cast<int>(*h));
        std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<RESPONSE>";
        std::size_t at = 0;
        // Each block runs from its opening tag to its closing one, where the next search goes on.
        // A block without an end takes the rest of the text and is the last.
        while ((at = q.find("<BITMAP_POINT", at)) != std::string_view::npos) {
            const std::size_t end = q.find("</BITMAP_POINT>", at);
            const std::string_view block
                    = q.substr(at, end == std::string_view::npos ? q.npos : end - at);
            at = end == std::string_view::npos ? q.size() : end;
            const std::string_view id = attribute(block, "ID");
            const auto x = number(tag(block, "X")), y = number(tag(block, "Y"));
            // A point without an id or a readable pixel is left out; the others are still
            // answered.
            if (id.empty() || !x || !y)
                continue;
            // Pixel rows grow downwards and latitude upwards, hence the minus for y. With leftLon
            // 20 and 0.001 degrees a pixel, x = 10 gives 20.01000000.
            body += "<MAP_POINT ID=\"" + std::string(id) + "\"><LON>"
                    + fixed(f.leftLon + *x * f.degLonPerPixel, 8) + "</LON><LAT>"
                    + fixed(f.topLat - *y * f.degLatPerPixel, 8) + "</LAT></MAP_POINT>";
        }
        a.body = body + "</RESPONSE>";
        return a;
    }

    // Records the query and hands the answer back, so a handler can end with one return. The log
    // keeps the newest 2000 records.
    MapAnswer logged(std::string_view q, bool tunnelled, bool version2, MapAnswer a, int points)
    {
        MapQueryRecord r;
        r.name = a.query;
        r.tunnelled = tunnelled;
        r.version2 = version2;
        r.points = points;
        r.empty = a.body.empty();
        r.text = std::string(q);
        std::lock_guard lock(m_logMutex);
        m_queryLog.push_back(std::move(r));
        while (m_queryLog.size() > 2000)
            m_queryLog.pop_front();
        return a;
    }

    // The geocoding queries, from the gazetteer of the address package's world.
    MapAnswer geocode(std::string_view q, std::string_view name, bool tunnelled, bool version2,
                      MapAnswer a)
    {
        const bool degeocode = name == "Degeocode";
        int failNow = 0;
        if (degeocode) {
            // counted down once per Degeocode query: the n-th one fails
            int n = m_failDegeocode.load();
            // A failed exchange reloads n and tries again; on success n keeps the value from
            // before the decrement. After failDegeocodeQuery(3) three queries see 3, 2 and 1, and
            // the one that saw 1 fails.
            while (n > 0 && !m_failDegeocode.compare_exchange_weak(n, n - 1)) {
            }
            failNow = n == 1;
        }
        // Counted before the switches, so that a failed query is still logged with the number of
        // points it asked for.
        const int asked = degeocode ? degeocodePoints(q) : 0;
        // Both cases leave the body empty. take runs first, so an empty-answer count is used up
        // even when this query was due to fail anyway.
        if (take(m_emptyGeocode) || failNow) {
            a.note = failNow ? "przełącznik: nieudana paczka" : "przełącznik: pusta odpowiedź";
            return logged(q, tunnelled, version2, std::move(a), asked);
        }
        // Only Degeocode needs a session here, and only outside the tunnel.
        if (degeocode && !tunnelled && !knownSession(tag(q, "SessionID"))) {
            a.body = "<?xml version=\"1.0\" "
                     "encoding=\"UTF-8\"?>\r\n<RESPONSE><RESULT>-3</RESULT></RESPONSE>";
            a.note = "nieznana sesja mapy";
            return logged(q, tunnelled, version2, std::move(a), asked);
        }
        const std::shared_ptr<const Gazetteer> g = standInGazetteer(core().data.get());
        std::vector<ExtraPlace> extra;
        {
            std::lock_guard lock(m_mutex);
            // Copied so that the search runs without holding m_mutex.
            extra = m_extra;
        }
        GeocodeAnswer ga;
        if (name == "TextGeocode")
            ga = answerTextGeocode(q, *g, extra);
        else if (name == "TextSearch")
            ga = answerTextSearch(q, *g, extra);
        else if (name == "TextPointInfo")
            ga = answerTextPointInfo(q, *g);
        else
            ga = answerDegeocode(q, *g);
        a.body = std::move(ga.body);
        a.note = std::to_string(ga.points)
                 + (degeocode || name == "TextPointInfo" ? " punktów" : " wyników");
        return logged(q, tunnelled, version2, std::move(a), ga.points);
    }

    // The direct set's session keeping, layers and geocoding of postal addresses.
    MapAnswer directQuery(std::string_view q, std::string_view name, bool tunnelled,
                          bool version2, MapAnswer a)
    {
        // KeepSession answers 1 for a known id and 0 otherwise, DropSession answers 1 even for an
        // unknown one, and the layers need no session. Geocode needs a known session, through the
        // tunnel as well.
        const std::string session(tag(q, "SessionID"));
        if (name == "KeepSession") {
            a.body = directResultAnswer(knownSession(session) ? 1 : 0);
        } else if (name == "DropSession") {
            {
                std::lock_guard lock(m_mutex);
                m_sessions.erase(session);
            }
            a.body = directResultAnswer(1);
        } else if (name == "GetDegeocodeLayers") {
            a.body = directLayersAnswer();
        } else if (!knownSession(session)) {
            a.body = directResultAnswer(-3);
            a.note = "nieznana sesja mapy";
        } else {
            std::vector<ExtraPlace> extra;
            {
                std::lock_guard lock(m_mutex);
                extra = m_extra;
            }
            DirectGeocodeSwitches sw;
            // Taken after the session check, so a query refused with -3 does not use up a switch.
            sw.dropPositions = take(m_dropPositions);
            sw.several = take(m_severalPositions);
            bool found = false;
            a.body = directGeocodeAnswer(q, *standInGazetteer(core().data.get()), extra, sw,
                                         found);
            a.note = sw.dropPositions ? "przełącznik: bez Positions"
                                      : (found ? "1 wynik" : "0 wyników");
            return logged(q, tunnelled, version2, std::move(a), found ? 1 : 0);
        }
        return logged(q, tunnelled, version2, std::move(a), 0);
    }

    MapAnswer renderTiled(std::string_view q, bool tunnelled, MapAnswer a)
    {
        // through the tunnel the fleet server holds the map session itself
        if (!tunnelled && !knownSession(tag(q, "SessionID"))) {
            a.body = "<?xml version=\"1.0\" "
                     "encoding=\"UTF-8\"?>\r\n<RESPONSE><RESULT>-3</RESULT></RESPONSE>";
            a.note = "nieznana sesja mapy";
            return a;
        }
        // The zoom is checked against the range that tile accepts; columns and rows beyond the
        // grid are left to tile, which answers them with plain sea.
        const auto x = number(tag(q, "PositionX")), y = number(tag(q, "PositionY")),
                   z = number(tag(q, "Zoom"));
        if (!x || !y || !z || *z < 0 || *z > 20) {
            a.body = "<?xml version=\"1.0\" "
                     "encoding=\"UTF-8\"?>\r\n<RESPONSE><RESULT>-2</RESULT></RESPONSE>";
            a.note = "niepoprawne zapytanie";
            return a;
        }
        // the asked tile and the next seven of its row
        std::string body
                = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<RESPONSE><RESULT>0</RESULT>";
        for (int k = 0; k < 8; ++k) {
            // At zoom 2 a row has four tiles, so a query for column 2 gets columns 2 and 3 and
            // then six sea pictures.
            const TileKey key{static_cast<int>(*x) + k, static_cast<int>(*y), static_cast<int>(*z)};
            body += "<TILE X=\"" + std::to_string(key.column) + "\" Y=\"" + std::to_string(key.row)
                    + "\"><![CDATA[" + base64(tile(key)) + "]]></TILE>";
        }
        a.body = body + "</RESPONSE>";
        return a;
    }

    MapOptions m_options;
    std::once_flag m_coreOnce;
    std::shared_ptr<Core> m_core;
    // Guards m_stopping, m_random, m_sessions, m_extra, m_delays and m_delay; takeDelay also waits
    // on it through m_cv.
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_stopping = false;
    std::mt19937_64 m_random;
    std::set<std::string> m_sessions;
    std::atomic<int> m_empty{0}, m_short{0}, m_broken{0}, m_emptyGeocode{0}, m_failDegeocode{0};
    std::atomic<int> m_refuseSessions{0}, m_dropPositions{0}, m_severalPositions{0};
    std::vector<ExtraPlace> m_extra;
    mutable std::mutex m_logMutex;
    std::deque<MapQueryRecord> m_queryLog;
    int m_delays = 0;
    std::chrono::milliseconds m_delay{0};
    std::mutex m_cacheMutex;
    // Tile keys, the most recently used in front; it holds the same keys as m_cache.
    std::list<std::tuple<int, int, int>> m_lru;
    // The GIF together with its key's place in m_lru, so a hit can move the key to the front
    // without searching the list.
    std::map<std::tuple<int, int, int>,
             std::pair<std::string, std::list<std::tuple<int, int, int>>::iterator>>
            m_cache;
    std::atomic<std::uint64_t> m_rendered{0}, m_fromCache{0};
};

} // namespace

// Looks beside the executable, then one directory up, then at the path from the build. An empty
// result means that none of them is readable.
std::string defaultMapDataFile()
{
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        std::string exe(buf, static_cast<std::size_t>(n));
        const auto slash = exe.rfind('/');
        if (slash != std::string::npos) {
            const std::string dir = exe.substr(0, slash);
            for (const std::string &f : {dir + "/mapdata.bin", dir + "/../mapdata.bin"})
                if (fileExists(f))
                    return f;
        }
    }
    return fileExists(VELMO_MAPDATA_FILE) ? std::string(VELMO_MAPDATA_FILE) : std::string();
}

// Qt needs a QGuiApplication before fonts can be used. An application that the program already
// made is kept. Qt holds on to argc and argv, so both must live as long as the application.
void prepareMapRendering(int &argc, char **argv)
{
    if (QCoreApplication::instance())
        return;
    // the emulator draws without a screen
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Held by pointer and not deleted, so no Qt teardown runs among the static destructors at
    // exit.
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    (void)app;
}

std::unique_ptr<MapService> makeMapService(MapOptions options)
{
    if (!QCoreApplication::instance()) {
        // Static because Qt keeps a reference to argc and the argv pointer after this call
        // returns.
        static int argc = 1;
        static char name[] = "fleetsim";
        static char *argv[] = {name, nullptr};
        prepareMapRendering(argc, argv);
    }
    return std::make_unique<MapServer>(std::move(options));
}

} // namespace fleetsim
