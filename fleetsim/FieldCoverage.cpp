/*
 * Measures how far a farm machine drove inside a field and how much area its implement covered,
 * and answers such questions in the protocol's WYNIK blocks. coverageAnswer() cuts the request
 * body into lines, checks each one and passes it to fieldCoverage(), which walks the events of the
 * simulated days in the window pair by pair. The test switches live apart from this path, in one
 * map shared by all backends behind a mutex; coverageAnswer() does not look them up but takes them
 * as a parameter.
 */
#include "fleetsim/FieldCoverage.h"

#include "fleetsim/EventRecord.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

namespace fleetsim {

namespace {

constexpr double kCovPi = 3.14159265358979323846;
// the farms' local frame: metres per degree of latitude, and of longitude at the equator
constexpr double kCovMetresPerLat = 110540.0;
// Scaled by the cosine of the yard's latitude in fieldCoverage(); at 52 degrees a degree of
// longitude is about 68.5 km.
constexpr double kCovMetresPerLonEquator = 111320.0;
// event times are whole seconds; the window's ends are compared to half a second
constexpr double kCovHalfSecond = 0.5 / 86400.0;

std::mutex &covMutex()
{
    static std::mutex m;
    return m;
}
// Hands out a reference to the shared map, so a caller must hold covMutex() for as long as it uses
// it.
std::map<const Backend *, CoverageSwitches> &covSwitches()
{
    static std::map<const Backend *, CoverageSwitches> s;
    return s;
}

// Gives the position in machines(), which is also the machine number farmOf() takes, or -1 when
// the id is not a farm machine's.
int covMachine(const FarmModel &farm, std::int32_t vehicleId)
{
    const auto &m = farm.machines();
    for (std::size_t i = 0; i < m.size(); ++i)
        if (m[i].id == vehicleId)
            return static_cast<int>(i);
    return -1;
}

} // namespace

FieldCoverageFigures fieldCoverage(const FleetModel &fleet, std::int32_t vehicleId,
                                   std::int32_t fieldId, double from, double to)
{
    FieldCoverageFigures f;
    const FarmModel *farm = fleet.farm();
    if (!farm)
        return f;
    const int machine = covMachine(*farm, vehicleId);
    const FarmField *field = farm->fieldById(fieldId);
    // Written as !(to >= from) so that a NaN moment is refused as well as a reversed window; an
    // empty window with equal ends passes.
    if (machine < 0 || !field || !(to >= from))
        return f;
    // Set before any event is looked at: a known machine that never entered the field gives zero
    // figures, and so still a block.
    f.known = true;
    const VehicleSpec &v = farm->machines()[static_cast<std::size_t>(machine)];
    const FarmSite &site = farm->farms()[static_cast<std::size_t>(farm->farmOf(machine))];
    const double mPerLon = kCovMetresPerLonEquator * std::cos(site.lat * kCovPi / 180);
    const double lo = from - kCovHalfSecond, hi = to + kCovHalfSecond;
    const int firstDay = std::max(dayNumber(from), FleetModel::kStartDay);
    const int lastDay = dayNumber(to);
    // Each day is walked by itself, so no step joins the last event of one day to the first of the
    // next.
    for (int d = firstDay; d <= lastDay; ++d) {
        const std::shared_ptr<const VehicleDay> day = fleet.day(v.index, d);
        if (!day)
            continue;
        const std::vector<EventRecord> &ev = day->events;
        const auto &sessions = day->truth.workSessions;
        // the window's events only (a day's events are in time order), each tested once
        const auto begin = std::lower_bound(ev.begin(), ev.end(), lo,
                                            [](const EventRecord &e, double t) { return e.Czas < t; });
        std::size_t i = static_cast<std::size_t>(begin - ev.begin());
        if (i >= ev.size() || ev[i].Czas > hi)
            continue;
        // The first event of the window opens the first step and adds nothing itself. Its inside
        // test is carried along in aInside, which saves testing both ends of every step.
        bool aInside = insidePolygon(field->outline, ev[i].Szerokosc, ev[i].Dlugosc);
        for (++i; i < ev.size() && ev[i].Czas <= hi; ++i) {
            const EventRecord &a = ev[i - 1], &b = ev[i];
            const bool bInside = insidePolygon(field->outline, b.Szerokosc, b.Dlugosc);
            // A step that crosses the outline counts for nothing, not for its inner part. Cut-outs
            // are not looked at here.
            const bool both = aInside && bInside;
            aInside = bInside;
            if (!both)
                continue;
            const double step = std::hypot((b.Dlugosc - a.Dlugosc) * mPerLon,
                                           (b.Szerokosc - a.Szerokosc) * kCovMetresPerLat);
            // Added before the periodic test below, so headland turns inside the outline count as
            // distance but not as area.
            f.distanceM += step;
            // along a pass: the events of a pass after its first are periodic ones; the first
            // event of a pass closes the headland turn to it
            if (!(b.Flagi1 & flag1::Periodic))
                continue;
            // The step must lie wholly within the session, give or take half a second. A 50 m step
            // with a 6 m implement adds 300 m2; the break keeps it from being added twice where
            // sessions touch.
            for (const WorkSessionTruth &w : sessions)
                if (w.fieldId == fieldId && w.implement >= 0 && a.Czas >= w.start - kCovHalfSecond
                    && b.Czas <= w.end + kCovHalfSecond) {
                    f.coveredM2 += farm->implements()[static_cast<std::size_t>(w.implement)].widthM
                                   * step;
                    break;
                }
        }
    }
    return f;
}

void setCoverageSwitches(const Backend &backend, const CoverageSwitches &switches)
{
    std::lock_guard<std::mutex> lock(covMutex());
    covSwitches()[&backend] = switches;
}

// Returns a copy, so the answer can be built without the lock; a backend never given switches gets
// the defaults, all off.
CoverageSwitches coverageSwitches(const Backend &backend)
{
    std::lock_guard<std::mutex> lock(covMutex());
    const auto it = covSwitches().find(&backend);
    return it == covSwitches().end() ? CoverageSwitches{} : it->second;
}

namespace {

std::string covNumber(double v, int decimals, bool comma)
{
    std::string s = realText(v, decimals);
    if (comma)
        std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// The area goes out in square metres and the distance in kilometres, whose six decimals reach down
// to a millimetre.
void covBlock(std::string &out, long long nr, double coveredM2, double km, bool comma)
{
    out += "<WYNIK>\r\n<NR>" + std::to_string(nr) + "</NR>\r\n<GrObsPokr>"
           + covNumber(coveredM2, 3, comma) + "</GrObsPokr>\r\n<Dyst>" + covNumber(km, 6, comma)
           + "</Dyst>\r\n</WYNIK>\r\n";
}

// Empty pieces are kept, so "1;;2" gives three and a trailing separator adds an empty last one;
// the caller's field count depends on this. The pieces are views into s and must not outlive it.
std::vector<std::string_view> covSplit(std::string_view s, char c)
{
    std::vector<std::string_view> out;
    std::size_t p = 0;
    for (;;) {
        const std::size_t q = s.find(c, p);
        out.push_back(s.substr(p, q == std::string_view::npos ? std::string_view::npos : q - p));
        if (q == std::string_view::npos)
            return out;
        p = q + 1;
    }
}

} // namespace

std::string coverageAnswer(const FleetModel &fleet, std::string_view body,
                           const CoverageSwitches &switches,
                           bool (*sees)(const void *ctx, std::int32_t sn), const void *seesCtx)
{
    static constexpr std::string_view kOpen = "<WYLICZ>", kClose = "</WYLICZ>";
    std::string out;
    long long largest = 0;
    std::size_t p = 0;
    while ((p = body.find(kOpen, p)) != std::string_view::npos) {
        p += kOpen.size();
        const std::size_t q = body.find(kClose, p);
        // An unclosed last line ends the search, but the blocks made so far are still returned.
        if (q == std::string_view::npos)
            break;
        const std::vector<std::string_view> f = covSplit(body.substr(p, q - p), ';');
        p = q + kClose.size();
        if (f.size() != 7)
            continue;
        const auto n = parseInt32(f[0]);
        const auto vehicle = parseInt32(f[1]);
        const auto a = parseInt32(f[2]);
        const auto b = parseInt32(f[3]);
        const auto field = parseInt32(f[4]);
        const auto s = parseProtocolDate(f[5]);
        const auto e = parseProtocolDate(f[6]);
        // The third and fourth fields must be valid numbers although the figures do not depend on
        // them.
        if (!n || !vehicle || !a || !b || !field || !s || !e)
            continue;
        const VehicleSpec *v = fleet.byId(*vehicle);
        // A vehicle hidden from the account is treated just like an unknown one. Without a sees
        // callback every known vehicle passes.
        if (!v || (sees && !sees(seesCtx, v->sn)))
            continue;
        const FieldCoverageFigures c = fieldCoverage(fleet, *vehicle, *field, *s, *e);
        if (!c.known)
            continue;
        largest = std::max<long long>(largest, *n);
        // For 5000 m2 and 3 km the first block says 2501 and 2.5, and the right one follows under
        // the same NR.
        if (switches.repeatedNr)
            covBlock(out, *n, c.coveredM2 / 2 + 1, c.distanceM / 2000 + 1, switches.commaDecimals);
        covBlock(out, *n, c.coveredM2, c.distanceM / 1000, switches.commaDecimals);
    }
    if (switches.nrOutOfRange) {
        covBlock(out, 0, 1, 1, switches.commaDecimals);
        covBlock(out, largest + 1, 1, 1, switches.commaDecimals);
    }
    return out;
}

} // namespace fleetsim
