/*
 * Works out how far a vehicle's terminal has come with a transport order and writes that into the
 * documents the client reads. stagePoints joins the preview, the ini text and the parsed stages
 * into the list of points, orderProgress follows the simulated drive past them, and updatedPreview
 * and resultFile put its result into text. Progress is not stored: it is computed anew from the
 * time of receipt and now, with seeded delays, so equal input gives equal answers. The name
 * parsers tell which vehicle and order a file belongs to. A small XML tree with its own reader and
 * writer serves the documents.
 */
#include "fleetsim/OrderTerminal.h"

#include "fleetsim/DataItems.h"
#include "fleetsim/GeocodingAnswers.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "fleetsim/Towns.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace fleetsim {

namespace {

// --- a small XML tree: the documents the client writes (no DTD, no namespaces) ---------------

struct OtXmlNode
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes; // decoded
    // Text that stood between or after child elements is gathered here too, and otWrite puts all
    // of it before the children.
    std::string text;   // decoded character data and CDATA, in order
    bool cdata = false; // the text came as a CDATA section (written back as one)
    // Each child is a heap object of its own, so the references that add returns stay valid when
    // more siblings are added and the vector moves its pointers.
    std::vector<std::unique_ptr<OtXmlNode>> children;

    const OtXmlNode *child(std::string_view n) const
    {
        for (const auto &c : children)
            if (c->name == n)
                return c.get();
        return nullptr;
    }
    OtXmlNode *child(std::string_view n)
    {
        for (auto &c : children)
            if (c->name == n)
                return c.get();
        return nullptr;
    }
    std::string attribute(std::string_view n) const
    {
        // A missing attribute and an empty one both give an empty string.
        for (const auto &[k, v] : attributes)
            if (k == n)
                return v;
        return {};
    }
    OtXmlNode &add(std::string n, std::string t = {})
    {
        auto c = std::make_unique<OtXmlNode>();
        c->name = std::move(n);
        c->text = std::move(t);
        children.push_back(std::move(c));
        // Returns the new child, not this node, so a chained attr call sets attributes of the
        // child.
        return *children.back();
    }
    OtXmlNode &attr(std::string k, std::string v)
    {
        attributes.emplace_back(std::move(k), std::move(v));
        return *this;
    }
};

std::string otEncode(std::string_view s, bool attribute)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        case '\r':
            // An XML reader turns a bare carriage return into a line feed, and a line feed inside
            // an attribute into a space; the character references keep both.
            out += "&#13;";
            break;
        case '\n':
            out += attribute ? "&#10;" : "\n";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

// A recursive descent over one string: m_i is the read position, and once m_ok turns false the
// loops end and document returns null. A document is thus read whole or not at all, though what
// follows the root element is not looked at.
class OtXmlReader
{
public:
    explicit OtXmlReader(std::string_view s)
        : m_s(s)
    {}

    std::unique_ptr<OtXmlNode> document()
    {
        skipProlog();
        auto root = element();
        return m_ok ? std::move(root) : nullptr;
    }

private:
    // m_i may equal the length, where substr gives an empty view and the test fails; a position
    // beyond the length would throw.
    bool starts(std::string_view p) const { return m_s.substr(m_i, p.size()) == p; }
    void skipSpace()
    {
        while (m_i < m_s.size() && std::isspace(static_cast<unsigned char>(m_s[m_i])))
            ++m_i;
    }
    void skipProlog()
    {
        while (true) {
            skipSpace();
            if (starts("<?")) {
                const auto e = m_s.find("?>", m_i);
                m_i = e == std::string_view::npos ? m_s.size() : e + 2;
            } else if (starts("<!--")) {
                const auto e = m_s.find("-->", m_i);
                m_i = e == std::string_view::npos ? m_s.size() : e + 3;
            } else {
                return;
            }
        }
    }
    std::string name()
    {
        const std::size_t a = m_i;
        while (m_i < m_s.size()) {
            const char c = m_s[m_i];
            if (std::isspace(static_cast<unsigned char>(c)) || c == '>' || c == '/' || c == '='
                || c == '<')
                break;
            ++m_i;
        }
        // An empty name is an error. This also stops the attribute loop at a character that can
        // start no attribute, where the position would not move on.
        if (m_i == a)
            m_ok = false;
        return std::string(m_s.substr(a, m_i - a));
    }
    std::unique_ptr<OtXmlNode> element()
    {
        // Bounds the recursion: 32 nested elements are read, the 33rd makes the whole document
        // fail. The successful returns lower the depth again, so siblings do not add up.
        if (++m_depth > 32 || !starts("<")) {
            m_ok = false;
            return nullptr;
        }
        ++m_i;
        auto n = std::make_unique<OtXmlNode>();
        n->name = name();
        while (m_ok) {
            skipSpace();
            if (starts("/>")) {
                m_i += 2;
                --m_depth;
                return n;
            }
            if (starts(">")) {
                ++m_i;
                break;
            }
            std::string k = name();
            skipSpace();
            if (!starts("=")) {
                m_ok = false;
                break;
            }
            ++m_i;
            skipSpace();
            if (m_i >= m_s.size() || (m_s[m_i] != '"' && m_s[m_i] != '\'')) {
                m_ok = false;
                break;
            }
            const char q = m_s[m_i++];
            const auto e = m_s.find(q, m_i);
            if (e == std::string_view::npos) {
                m_ok = false;
                break;
            }
            // Only the quote that opened the value ends it, so the other kind may stand inside.
            n->attributes.emplace_back(std::move(k), xmlUnescape(m_s.substr(m_i, e - m_i)));
            m_i = e + 1;
        }
        while (m_ok && m_i < m_s.size()) {
            // The order of these tests matters: a closing tag, a CDATA section and a comment also
            // begin with the bracket that starts a child element, so the plain bracket is tested
            // last.
            if (starts("</")) {
                m_i += 2;
                if (name() != n->name)
                    m_ok = false;
                skipSpace();
                if (!starts(">"))
                    m_ok = false;
                // Steps on even when the bracket was missing; m_ok is false then and the callers
                // read no further.
                ++m_i;
                --m_depth;
                return n;
            }
            if (starts("<![CDATA[")) {
                const auto e = m_s.find("]]>", m_i);
                if (e == std::string_view::npos) {
                    m_ok = false;
                    break;
                }
                // The 9 is the length of the CDATA opening. The content is taken as it stands,
                // without decoding entities: for a section holding abc at position 0, e is 12 and
                // the length 12 - 0 - 9 = 3.
                n->text.append(m_s.substr(m_i + 9, e - m_i - 9));
                n->cdata = true;
                m_i = e + 3;
            } else if (starts("<!--")) {
                const auto e = m_s.find("-->", m_i);
                m_i = e == std::string_view::npos ? m_s.size() : e + 3;
            } else if (starts("<")) {
                auto c = element();
                if (c)
                    n->children.push_back(std::move(c));
            } else {
                const auto e = m_s.find('<', m_i);
                const std::size_t end = e == std::string_view::npos ? m_s.size() : e;
                n->text += xmlUnescape(m_s.substr(m_i, end - m_i));
                m_i = end;
            }
        }
        // Reached after an error in the tag or when the input ends before the closing tag, so a
        // truncated document gives null.
        m_ok = false;
        return nullptr;
    }

    std::string_view m_s;
    std::size_t m_i = 0;
    int m_depth = 0;
    bool m_ok = true;
};

void otWrite(const OtXmlNode &n, std::string &out)
{
    out += '<' + n.name;
    for (const auto &[k, v] : n.attributes)
        out += ' ' + k + "=\"" + otEncode(v, true) + '"';
    // The short form needs cdata to be false as well: an empty text marked as CDATA is written as
    // an empty section between two tags.
    if (n.children.empty() && n.text.empty() && !n.cdata) {
        out += "/>";
        return;
    }
    out += '>';
    if (n.cdata)
        out += "<![CDATA[" + n.text + "]]>";
    else
        out += otEncode(n.text, false);
    for (const auto &c : n.children)
        otWrite(*c, out);
    out += "</" + n.name + '>';
}

std::string otNumber(double v, int decimals)
{
    return realText(v, decimals);
}

// A seeded value of the vehicle, the order and a purpose in 0..n-1.
std::uint64_t otMix(std::uint64_t x)
{
    // Spreads every bit of the key over the whole result, so that neighbouring serial numbers or
    // orders do not get neighbouring remainders.
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}
int otSeeded(const VehicleSpec &v, std::int32_t uid, int purpose, int n)
{
    // The serial number fills the upper 32 bits, the order the lower 32, and the purpose is mixed
    // into the top 8, so only its low 8 bits count. Each purpose gives a draw of its own for the
    // same order: 1 and 2 serve the delays, 10 plus the stage number the arrival messages. n must
    // be above 0.
    const std::uint64_t k = (std::uint64_t(std::uint32_t(v.sn)) << 32) ^ std::uint32_t(uid)
                            ^ (std::uint64_t(purpose) << 56);
    return static_cast<int>(otMix(k) % std::uint64_t(n));
}

StatusValue otStatusOf(const EventRecord &e, double when)
{
    StatusValue s;
    // The moment reported and the moment of the position are kept apart: for a vehicle standing
    // still, when can be later than the event that supplies the position.
    s.time = when;
    s.gpsTime = e.Czas;
    s.lat = e.Szerokosc;
    s.lon = e.Dlugosc;
    s.speed = e.Predkosc;
    s.fuelCounter = e.LicznikPaliwa;
    s.odometerM = e.Licznik2;
    return s;
}

double otMetres(const EventRecord &e, const StagePoint &p)
{
    return greatCircleKm(e.Szerokosc, e.Dlugosc, p.lat, p.lon) * 1000.0;
}

} // namespace

std::optional<TerminalFileName> parseTerminalFileName(std::string_view name)
{
    // SN _ base _ kind _ 00 _ time+extension; the base holds no "_" (the client makes them "-")
    std::vector<std::string_view> parts;
    std::size_t a = 0;
    while (true) {
        const auto b = name.find('_', a);
        parts.push_back(
                name.substr(a, b == std::string_view::npos ? std::string_view::npos : b - a));
        if (b == std::string_view::npos)
            break;
        a = b + 1;
    }
    // An underscore in the base would make a sixth part and is refused. Eight digits are the most
    // that fit the 32-bit kind, and the last part may end right after its 12 characters of time,
    // which gives an empty extension.
    if (parts.size() != 5 || parts[3] != "00" || parts[2].size() != 8 || parts[4].size() < 12)
        return std::nullopt;
    const auto sn = parseInt32(parts[0]);
    if (!sn || *sn <= 0)
        return std::nullopt;
    std::uint32_t kind = 0;
    for (char c : parts[2]) {
        const int h = hexValue(c);
        // Lower-case hex digits are refused. 0000001A gives 1 * 16 + 10 = 26.
        if (h < 0 || (c >= 'a' && c <= 'f'))
            return std::nullopt;
        kind = kind * 16 + std::uint32_t(h);
    }
    const auto time = parseProtocolDate(parts[4].substr(0, 12));
    if (!time)
        return std::nullopt;
    TerminalFileName f;
    f.sn = *sn;
    f.base = std::string(parts[1]);
    f.kind = kind;
    f.time = *time;
    f.extension = std::string(parts[4].substr(12));
    return f;
}

std::vector<ReceivedFile> receivedFiles(const FleetModel &fleet,
                                        const std::vector<TerminalUpload> &uploads, std::int32_t sn)
{
    std::vector<ReceivedFile> out;
    const VehicleSpec *v = fleet.bySn(sn);
    if (!v || !v->terminal)
        return out;
    for (const TerminalUpload &u : uploads) {
        // An upload whose name does not parse is left out without an error, as is one of another
        // vehicle.
        const auto f = parseTerminalFileName(u.name);
        if (!f || f->sn != sn)
            continue;
        out.push_back({f->kind, u.name, f->base, f->extension, u.time});
    }
    // The sort is stable, so uploads with the same time keep the order they had in uploads.
    std::stable_sort(out.begin(), out.end(),
                     [](const ReceivedFile &x, const ReceivedFile &y) { return x.time < y.time; });
    return out;
}

std::optional<std::vector<TerminalStage>> parseStagesDocument(std::string_view xml)
{
    const auto root = OtXmlReader(xml).document();
    if (!root || root->name != "ZLECENIE")
        return std::nullopt;
    std::vector<TerminalStage> out;
    for (const auto &e : root->children) {
        TerminalStage s;
        // Kept because stagePoints tells an unloading stage by this element name.
        s.element = e->name;
        const OtXmlNode *nr = e->child("NRETAPU");
        const auto number = nr ? parseInt32(nr->text) : std::nullopt;
        // A child without a readable NRETAPU is not a stage and is passed over; only a document
        // with no stage left is refused.
        if (!number)
            continue;
        s.number = *number;
        s.title = e->attribute("TYTUL");
        if (const OtXmlNode *id = e->child("IDZLECENIA"))
            s.stageId = id->text;
        if (const OtXmlNode *no = e->child("NRZLECENIA"))
            s.orderNumber = no->text;
        // 0 stands for a planned time that is missing or unreadable.
        s.planned = parseTableDate(e->attribute("DATACZAS")).value_or(0);
        out.push_back(std::move(s));
    }
    if (out.empty())
        return std::nullopt;
    return out;
}

std::optional<TerminalOrderKey> orderKeyOfBase(std::string_view base)
{
    if (base.size() < 6 || base[0] != 'z')
        return std::nullopt;
    base.remove_prefix(1);
    const auto a = base.find('-');
    // Without a first dash the search must not go on, since npos + 1 wraps to 0 and would start
    // from the front.
    const auto b = a == std::string_view::npos ? a : base.find('-', a + 1);
    // Exactly two dashes are accepted. z12-210630-7 gives vehicle 12, day 210630 and order 7; the
    // day is checked for six digits, not for being a real date.
    if (b == std::string_view::npos || base.find('-', b + 1) != std::string_view::npos)
        return std::nullopt;
    const auto v = parseInt32(base.substr(0, a));
    const auto u = parseInt32(base.substr(b + 1));
    const std::string_view day = base.substr(a + 1, b - a - 1);
    if (!v || !u || *v <= 0 || *u <= 0 || day.size() != 6
        || !std::all_of(day.begin(), day.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return TerminalOrderKey{*v, std::string(day), *u};
}

std::string statusValueText(const StatusValue &v)
{
    DataItemArea items;
    // A negative counter is written as 0, since the conversion to unsigned would make a huge
    // number of it.
    items.add(19, std::uint64_t(std::max<std::int64_t>(0, v.fuelCounter)));
    items.add(21, std::uint64_t(std::max<std::int64_t>(0, v.odometerM)));
    return protocolDate(v.time) + ';' + protocolDate(v.gpsTime) + ';' + otNumber(v.lat, 6) + ';'
           + otNumber(v.lon, 6) + ';' + std::to_string(v.speed) + ';' + items.hex();
}

double orderDelivered(const VehicleSpec &v, std::int32_t uid, double received)
{
    // 60 to 90 seconds after the receipt, the same for each call with this vehicle and order.
    return received + (60 + otSeeded(v, uid, 1, 31)) * kSecond;
}

double orderRead(const VehicleSpec &v, std::int32_t uid, double received)
{
    // 120 to 480 seconds after the delivery, so 180 to 570 after the receipt and never before the
    // delivery.
    return orderDelivered(v, uid, received) + (120 + otSeeded(v, uid, 2, 361)) * kSecond;
}

std::optional<std::string> arrivalMessage(const VehicleSpec &v, std::int32_t uid,
                                          std::int32_t stageNumber)
{
    // the driver writes at two arrivals of three
    if (otSeeded(v, uid, 10 + stageNumber, 3) == 0)
        return std::nullopt;
    return "Jestem na miejscu, etap " + std::to_string(stageNumber);
}

std::string scanName(double when)
{
    return "skan_" + protocolDate(when) + ".jpg";
}

OrderProgress orderProgress(const FleetModel &fleet, const VehicleSpec &v, std::int32_t uid,
                            const std::vector<StagePoint> &stages, double received, double now)
{
    OrderProgress p;
    // One entry for each stage from the start, so that the entries match stages by index even
    // before the order is read.
    p.stages.resize(stages.size());
    p.lastChange = received;
    const double delivered = orderDelivered(v, uid, received);
    const double read = orderRead(v, uid, received);
    if (now >= delivered) {
        p.orderStatus = 4;
        p.lastChange = delivered;
    }
    // Times are in days. The events are taken a day beyond now, because the estimated arrival
    // below is read from the drive still to come.
    const double horizon = now + 1.0;
    std::vector<EventRecord> events;
    fleet.events(v.index, received, horizon, horizon, events);
    if (auto c = fleet.currentEvent(v.index, now))
        p.gps = otStatusOf(*c, c->Czas);
    // Until the order is read, stageStatus stays unset, and updatedPreview takes that to mean that
    // no stage has begun.
    if (now < read || stages.empty())
        return p;
    p.orderStatus = 5;
    p.lastChange = read;
    p.stageStatus = '0';

    // the whole drive to the horizon, stage after stage
    struct OtMoment
    {
        // Points into events, so that vector must not change while arrivals and departures are in
        // use.
        const EventRecord *event = nullptr;
    };
    std::vector<OtMoment> arrivals(stages.size()), departures(stages.size());
    // The stage the vehicle is heading for or standing at; there tells which. Stages are visited
    // strictly in list order, so coming near a later point early counts for nothing.
    std::size_t cur = 0;
    bool there = false;
    for (const EventRecord &e : events) {
        if (e.Czas < read || cur >= stages.size())
            continue;
        const double d = otMetres(e, stages[cur]);
        // Only the events' positions are compared, so a point passed between two events is not
        // noticed. The event that leaves a stage is not tested against the next one; the next
        // event is the first that can arrive there.
        if (!there && d <= kReachMetres) {
            arrivals[cur].event = &e;
            there = true;
        } else if (there && d > kReachMetres) {
            departures[cur].event = &e;
            there = false;
            ++cur;
        }
    }
    const auto upTo = [&](const OtMoment &m) {
        // Arrivals and departures after now are already known here but must not show in the
        // progress yet.
        return m.event && m.event->Czas <= now;
    };
    // the vehicle may report nothing while it stands: its state is its last event
    const std::optional<EventRecord> readEvent = fleet.currentEvent(v.index, read);
    // Later stages overwrite the status, the current stage and the last change, so the values left
    // at the end are those of the latest moment up to now. This works because each arrival follows
    // the departure from the stage before.
    for (std::size_t i = 0; i < stages.size(); ++i) {
        StageProgress &s = p.stages[i];
        // a stage begins when the order is read (the first) or the one before it is left
        if (i == 0) {
            // The start carries the time of reading, while its gpsTime and position come from the
            // last event before it.
            if (readEvent)
                s.start = otStatusOf(*readEvent, read);
        } else if (upTo(departures[i - 1])) {
            s.start = otStatusOf(*departures[i - 1].event, departures[i - 1].event->Czas);
        }
        if (upTo(arrivals[i])) {
            s.arrival = otStatusOf(*arrivals[i].event, arrivals[i].event->Czas);
            p.current = int(i);
            p.stageStatus = '1';
            p.lastChange = arrivals[i].event->Czas;
            p.orderStatus = 2;
            if (auto m = arrivalMessage(v, uid, stages[i].number))
                p.lastMessage = DriverNote{arrivals[i].event->Czas, *m};
        }
        if (upTo(departures[i])) {
            const double t = departures[i].event->Czas;
            s.end = otStatusOf(*departures[i].event, t);
            p.stageStatus = '2';
            p.lastChange = t;
            // The scan is dated at the departure, so it is not listed while the vehicle still
            // stands at an unloading stage.
            if (stages[i].unloading)
                p.scans.push_back(scanName(t));
            // Leaving a stage makes the next one current, with status 0 for under way. After the
            // last one the current stage stays, its status stays 2, and the order becomes 3.
            if (i + 1 < stages.size()) {
                p.current = int(i) + 1;
                p.stageStatus = '0';
            } else {
                p.orderStatus = 3;
            }
        }
    }
    if (p.orderStatus == 3)
        return p;

    // the arrival at the current stage as the drive will bring it
    const std::size_t c = std::size_t(p.current);
    const EventRecord *arrival = arrivals[c].event;
    // No estimate is given when the drive does not reach the current stage by the horizon.
    if (!arrival)
        return p;
    Eta eta;
    // For a vehicle already at the stage, minutes and km keep their initial values and only the
    // punctuality below is set.
    if (arrival->Czas > now) {
        // 1440 turns days into minutes: an arrival 0.0625 days ahead gives 90.
        eta.minutes = int(std::lround((arrival->Czas - now) * 1440));
        const std::int64_t odoNow = p.gps ? p.gps->odometerM : arrival->Licznik2;
        // Metres from the odometer, cut to whole kilometres: 12900 m gives 12.
        eta.km = int(std::max<std::int64_t>(0, arrival->Licznik2 - odoNow) / 1000);
    }
    const double late = arrival->Czas - stages[c].planned;
    const double tolerance = stages[c].tolerance;
    // With a tolerance of 0.02 days, an arrival 0.01 late gives 0, 0.03 late gives 1 and 0.05 late
    // gives 2. An early arrival is negative and gives 0; with a tolerance of 0 any lateness gives
    // 2.
    eta.status = late <= tolerance ? 0 : late <= 2 * tolerance ? 1 : 2;
    p.eta = eta;
    return p;
}

std::vector<StagePoint> stagePoints(std::string_view preview, std::string_view orderIni,
                                    const std::vector<TerminalStage> &stages)
{
    std::vector<StagePoint> out;
    const auto root = OtXmlReader(preview).document();
    const OtXmlNode *info = root ? root->child("INFO") : nullptr;
    const OtXmlNode *list = info ? info->child("ETAPY") : nullptr;
    if (!list)
        return out;
    for (const auto &e : list->children) {
        if (e->name != "ETAP")
            continue;
        StagePoint s;
        const auto id = parseInt32(e->attribute("ID"));
        const OtXmlNode *pos = e->child("POZYCJA");
        // A stage without a number or a position cannot be matched or reached and is left out; the
        // others keep the preview's order, which orderProgress follows.
        if (!id || !pos)
            continue;
        s.number = *id;
        s.lat = parseReal(pos->attribute("LAT")).value_or(0);
        s.lon = parseReal(pos->attribute("LON")).value_or(0);
        if (const OtXmlNode *d = e->child("DATA"))
            s.planned = parseProtocolDate(d->text).value_or(0);
        // the tolerance of the stage's section of the ini, "[ETAP<n>]" ... "Tolerance=<days>"
        const std::string section = "[ETAP" + std::to_string(s.number) + "]";
        const auto at = orderIni.find(section);
        if (at != std::string_view::npos) {
            const auto next = orderIni.find("\n[", at + section.size());
            // Ends before the next section, so that a stage without a tolerance does not take the
            // one of a later stage.
            const std::string_view body = orderIni.substr(
                    at, next == std::string_view::npos ? std::string_view::npos : next - at);
            const auto t = body.find("\nTolerance=");
            if (t != std::string_view::npos) {
                // 11 is the length of the searched text with its line feed. That line feed makes
                // the key match only at the start of a line.
                std::string_view v = body.substr(t + 11);
                v = v.substr(0, v.find_first_of("\r\n"));
                s.tolerance = parseReal(v).value_or(0);
            }
        }
        for (const TerminalStage &t : stages)
            if (t.number == s.number)
                s.unloading = t.element.starts_with("ROZLADUNEK");
        out.push_back(s);
    }
    return out;
}

std::optional<std::string> updatedPreview(std::string_view preview, const OrderProgress &p,
                                          const std::vector<StagePoint> &stages)
{
    auto root = OtXmlReader(preview).document();
    if (!root || root->name != "ZLECENIE")
        return std::nullopt;
    // POSTEP and ETA are the server's: made anew, after INFO
    std::erase_if(root->children, [](const std::unique_ptr<OtXmlNode> &c) {
        return c->name == "POSTEP" || c->name == "ETA";
    });
    OtXmlNode &postep = root->add("POSTEP");
    // The comparison is with the zero character, not the digit: status '0' means that a stage is
    // under way. p.current is an index, so stages must be the list that orderProgress was given.
    const bool begun = p.stageStatus != 0 && !stages.empty();
    const std::int32_t number = begun ? stages[std::size_t(p.current)].number : 0;
    postep.add("STATUS")
            .attr("ZLECENIE", std::to_string(p.orderStatus))
            .attr("ETAP", begun ? std::string(1, p.stageStatus) : std::string());
    postep.add("DATA", protocolDate(p.lastChange));
    static const char *const kActions[] = {"0;W drodze", "1;Na miejscu", "2;Zakończony"};
    postep.add("AKT_ETAP")
            .attr("ID", std::to_string(number))
            .attr("XID", std::to_string(number))
            .attr("AKCJA", begun ? kActions[p.stageStatus - '0'] : "");
    OtXmlNode &msg = postep.add("WIADOMOSC");
    msg.add("DATA", p.lastMessage ? protocolDate(p.lastMessage->time) : std::string());
    OtXmlNode &tresc = msg.add("TRESC", p.lastMessage ? p.lastMessage->text : std::string());
    // Forces a CDATA section even for an empty message, where the element would otherwise be
    // written in its short form.
    tresc.cdata = true;
    OtXmlNode &gps = postep.add("DANE_GPS");
    gps.add("POMIAR", p.gps ? std::to_string(p.gps->speed) + " km/h" : std::string());
    gps.add("DATA_GPS", p.gps ? protocolDate(p.gps->gpsTime) : std::string());
    // Without a known position the coordinates are written as 0, while the other values are left
    // empty.
    gps.add("POZYCJA")
            .attr("LAT", otNumber(p.gps ? p.gps->lat : 0, 6))
            .attr("LON", otNumber(p.gps ? p.gps->lon : 0, 6));
    gps.add("LKM", p.gps ? std::to_string(p.gps->odometerM / 1000) : std::string());
    if (!p.scans.empty()) {
        OtXmlNode &files = postep.add("ZALACZNIKI");
        for (const std::string &s : p.scans)
            files.add("PLIK", s);
    }
    OtXmlNode &eta = root->add("ETA");
    // Without an estimate ETA holds only the empty ZLECENIE element.
    if (p.eta) {
        OtXmlNode &a = eta.add("AKT_ETAP");
        a.add("CZAS", std::to_string(p.eta->minutes));
        a.add("DYSTANS", std::to_string(p.eta->km));
        a.add("STATUS", std::to_string(p.eta->status));
    }
    eta.add("ZLECENIE");
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    otWrite(*root, out);
    return out;
}

std::string resultFile(const TerminalOrderKey &key, const std::vector<StagePoint> &stages,
                       const OrderProgress &p)
{
    // The key is written the way orderKeyOfBase reads it, but without the leading z: 12-210630-7.
    std::string out = "[MAIN]\r\nCommId=" + std::to_string(key.vehicleId) + "-" + key.day + "-"
                      + std::to_string(key.uid) + "\r\n";
    // Bounded by both lists. Moments not reached yet give an empty value after the equals sign, so
    // each section holds the same four keys.
    for (std::size_t i = 0; i < stages.size() && i < p.stages.size(); ++i) {
        const StageProgress &s = p.stages[i];
        const auto value = [](const std::optional<StatusValue> &v) {
            return v ? statusValueText(*v) : std::string();
        };
        out += "[ETAP" + std::to_string(stages[i].number) + "]\r\n";
        out += "Start=" + value(s.start) + "\r\n";
        out += "Arrival=" + value(s.arrival) + "\r\n";
        out += "End=" + value(s.end) + "\r\n";
        out += "ActArrival=" + value(s.arrival) + "\r\n";
    }
    return out;
}

} // namespace fleetsim
