// The server's recalculation jobs (WyznaczEventyDlaWieluPojazdow, TRUSTEDRAW, WEDWP_Progress)
// with the trusted-data bookkeeping around them (SCANTRUSTEDRAW, ZapiszTrustedEvents,
// PobierzTrustedEvents, ObecnoscSumDziennych, RaportStyliJazdy), and the small record and text
// commands of the same client module (PrzeslijArchBinZdarz, PrzeslijOstatniePomiaryLogKier,
// GetAktywnoscKierowcow, TermometryPojazdy, SQMultiBase).
//
// A job advances by one vehicle at each progress question and then answers 9999, so a client
// that follows it sees every step without the emulator keeping a clock of its own; a finished
// recalculation records an event-change notice for each vehicle, as a real recalculation changes
// the stored history.
#include "fleetsim/Activities.h"
#include "fleetsim/AreaMarks.h"
#include "fleetsim/Backend.h"
#include "fleetsim/Bytes.h"
#include "fleetsim/Countries.h"
#include "fleetsim/CustomerBases.h"
#include "fleetsim/Text.h"
#include "fleetsim/Thermometers.h"
#include "fleetsim/Zlib.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>

namespace fleetsim {

namespace {

constexpr int kNoSuchJob = 230;
constexpr int kFinished = 9999;

struct Job
{
    std::string login;
    std::vector<std::int32_t> vehicles; // serial numbers (recalculation) or ids (trusted data)
    int firstDay = 0, lastDay = 0;
    int mode = -1; // TRUSTEDRAW's TRYB; -1 for a recalculation
    int done = 0;
    bool finished = false;
    bool stalls = false; // never reaches its end
    std::string styleRecords; // a driving-style job's records, written out when it finishes
    bool style = false;
};

class JobState
{
public:
    std::mutex mutex;
    std::map<std::string, Job> jobs;
    int counter = 0;
    // TRUSTEDRAW's results: login -> (vehicle id, day) -> mode
    std::map<std::string, std::map<std::pair<std::int32_t, int>, int>> trusted;
    // ZapiszTrustedEvents' locked months: login -> (SN, year, month)
    std::map<std::string, std::set<std::tuple<std::int32_t, int, int>>> locked;
};

// The driving-style jobs: started by the raw command's handler, asked for by the same progress
// command as the recalculations. Their ids are unique in the process, and each is its login's.
JobState &styleJobs()
{
    static JobState st;
    return st;
}

Answer text(std::string body)
{
    Answer a;
    a.body = std::move(body);
    return a;
}

Answer startJob(JobState &st, CommandContext &ctx, bool trusted)
{
    Job j;
    j.login = ctx.account->login;
    j.vehicles = numberList(ctx, trusted ? "ID" : "SN");
    std::tie(j.firstDay, j.lastDay) = dayRange(ctx);
    j.stalls = ctx.backend.recalculationStalls();
    if (trusted) {
        j.mode = ctx.requiredInt("TRYB");
        if (j.mode < 0 || j.mode > 3)
            throw BadRequest{"Niepoprawny TRYB"};
    } else {
        ctx.optionalDate("TRGA");
        ctx.optionalDate("TRGB");
    }
    std::string id;
    {
        std::lock_guard lock(st.mutex);
        id = (trusted ? "TR" : "WE") + std::to_string(++st.counter);
        st.jobs[id] = std::move(j);
    }
    TagWriter w;
    w.field("SUNIK", id);
    return text(w.take());
}

void writeStyleResult(CommandContext &ctx, const std::string &id, const Job &j)
{
    const std::string &login = ctx.account->login;
    if (login.empty() || login.find_first_of("/\\") != std::string::npos || login == "."
        || login == "..")
        return;
    const std::filesystem::path folder
            = std::filesystem::path(ctx.backend.filesRoot()) / login / "lokalizacja0";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string packed = deflateBytes(j.styleRecords, 1);
    const std::filesystem::path tmp = folder / (id + ".trs.tmp");
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(packed.data(), std::streamsize(packed.size()));
        if (!out)
            return;
    }
    std::filesystem::rename(tmp, folder / (id + ".trs"), ec);
}

Answer progress(JobState &recalculations, CommandContext &ctx)
{
    const std::string id = ctx.text("SUNIK");
    if (ctx.backend.progressFails())
        return Answer::error(500, "Serwer zadań nie odpowiada");
    JobState &st = id.rfind("STYL", 0) == 0 ? styleJobs() : recalculations;
    Job finishedJob;
    int value = 0;
    {
        std::lock_guard lock(st.mutex);
        auto it = st.jobs.find(id);
        if (it == st.jobs.end() || it->second.login != ctx.account->login)
            return Answer::error(kNoSuchJob, "Nieznane zadanie " + fromCp1250(id.substr(0, 40)));
        Job &j = it->second;
        if (j.stalls) {
            // a job that stopped on the server: it stays one vehicle short of its end
            j.done = std::min(j.done + 1, std::max(0, static_cast<int>(j.vehicles.size()) - 1));
        } else if (!j.finished && ++j.done >= static_cast<int>(j.vehicles.size())) {
            j.finished = true;
            finishedJob = j;
            if (j.mode >= 0)
                for (std::int32_t v : j.vehicles)
                    for (int d = j.firstDay; d <= j.lastDay; ++d)
                        st.trusted[j.login][{v, d}] = j.mode;
        }
        value = j.finished ? kFinished : j.done;
    }
    if (finishedJob.finished && finishedJob.style)
        writeStyleResult(ctx, id, finishedJob);
    else if (finishedJob.finished && finishedJob.mode < 0) {
        for (std::int32_t sn : finishedJob.vehicles)
            if (ctx.account->seesVehicle(sn))
                ctx.backend.accounts().addChangeNotice(sn, finishedJob.firstDay);
    }
    TagWriter w;
    w.field("PRGS", value);
    Answer a = text(w.take());
    if (finishedJob.finished)
        a.note = "zadanie zakończone";
    return a;
}

Answer scanTrusted(JobState &st, CommandContext &ctx)
{
    const auto [a, b] = dayRange(ctx);
    TagWriter w;
    std::lock_guard lock(st.mutex);
    // the day's state after its last job: archived ("A"), provisionally deleted ("U"); a
    // restored or deleted day has neither and is not listed
    for (const auto &[key, mode] : st.trusted[ctx.account->login])
        if (key.second >= a && key.second <= b && (mode == 0 || mode == 1))
            w.field("TR", std::to_string(key.first) + ";" + protocolDate(key.second).substr(0, 6)
                                  + (mode == 0 ? ";A" : ";U"));
    return text(w.take());
}

Answer saveTrusted(JobState &st, CommandContext &ctx)
{
    const auto sns = numberList(ctx, "SN");
    const auto [a, b] = dayRange(ctx);
    const int mode = ctx.requiredInt("TRYB");
    if (mode != 0 && mode != 1)
        throw BadRequest{"Niepoprawny TRYB"};
    std::lock_guard lock(st.mutex);
    auto &months = st.locked[ctx.account->login];
    for (std::int32_t sn : sns)
        for (int d = a; d <= b; ++d) {
            const CivilTime c = civilFrom(d);
            if (mode == 0)
                months.insert({sn, c.year, c.month});
            else
                months.erase({sn, c.year, c.month});
        }
    return text({});
}

Answer lockedMonths(JobState &st, CommandContext &ctx)
{
    const auto [a, b] = dayRange(ctx);
    const CivilTime ca = civilFrom(a), cb = civilFrom(b);
    TagWriter w;
    std::lock_guard lock(st.mutex);
    for (const auto &[sn, y, m] : st.locked[ctx.account->login]) {
        const int k = y * 12 + m;
        if (k >= ca.year * 12 + ca.month && k <= cb.year * 12 + cb.month)
            w.field("TE", std::to_string(sn) + ";" + std::to_string(y) + ";" + std::to_string(m));
    }
    return text(w.take());
}

// Every simulated day up to today has its sums; with BRAK the days without them are listed.
Answer dailySumsPresent(CommandContext &ctx)
{
    const auto [a, b] = dayRange(ctx);
    const auto sns = numberList(ctx, "SN");
    const bool missing = ctx.request.tag("BRAK").has_value();
    const int today = dayNumber(ctx.now);
    TagWriter w;
    for (std::int32_t sn : sns) {
        if (!ctx.account->seesVehicle(sn) || !ctx.backend.fleet().bySn(sn))
            continue;
        for (int d = a; d <= b; ++d) {
            const bool has = d >= FleetModel::kStartDay && d <= today;
            if (has != missing)
                w.line("<SN>" + std::to_string(sn) + "</SN><DT>" + std::to_string(d) + "</DT>");
        }
    }
    return text(w.take());
}

Answer drivingStyles(CommandContext &ctx)
{
    numberList(ctx, "SN");
    dayRange(ctx);
    return text({});
}

// The vehicle's events of the whole days of OKRESOD..OKRESDO as 304-byte archive records, one
// after another (no length prefix), in a zlib stream.
Answer archiveRecords(CommandContext &ctx)
{
    const std::int32_t sn = ctx.requiredInt("SNPOJAZD");
    const auto [a, b] = dayRange(ctx);
    const VehicleSpec *v = ctx.backend.fleet().bySn(sn);
    if (!v || !ctx.account->seesVehicle(sn))
        throw BadRequest{"Nieznany pojazd w SNPOJAZD"};
    double from = a, to = b + 1 - kSecond / 2;
    std::string data;
    std::size_t n = 0;
    if (ctx.backend.clipToAccount(*ctx.account, from, to)) {
        std::vector<EventRecord> ev;
        ctx.backend.fleet().events(v->index, from, to, ctx.now, ev);
        data.reserve(ev.size() * 304);
        for (const EventRecord &e : ev) {
            if (inParkedSilence(ctx.backend, *v, e))
                continue;
            data += archiveEventRecord(*v, e);
            ++n;
        }
    }
    Answer out = text(deflateBytes(data, 1));
    out.note = std::to_string(n) + " rekordów archiwum";
    return out;
}

Answer loggerReadings(CommandContext &ctx)
{
    std::string records;
    for (int vi : ctx.backend.vehiclesOf(*ctx.account)) {
        records += driverLoggerReading(ctx.backend.fleet(), vi, ctx.now);
    }
    return text(deflateBytes(records));
}

// The activities of the listed drivers (server ids joined by ","; a name that is no number
// matches nobody) reported on the terminals of the account's vehicles within the period.
Answer driverActivity(CommandContext &ctx)
{
    const double from = ctx.optionalDate("OKRESOD").value_or(0);
    const double to = ctx.optionalDate("OKRESDO").value_or(ctx.now);
    // The client leaves XID out when it names no driver: then every driver of the account's
    // vehicles is asked for. A list that names none (an unknown driver goes as 0) gets nothing.
    const std::string list = ctx.text("XID");
    const bool everyDriver = list.empty();
    std::set<std::int32_t> drivers;
    std::size_t p = 0;
    while (!everyDriver && p <= list.size()) {
        const std::size_t q = std::min(list.find(',', p), list.size());
        if (const auto id = parseInt32(std::string_view(list).substr(p, q - p)))
            drivers.insert(*id);
        p = q + 1;
    }
    TagWriter w;
    if (!everyDriver && drivers.empty())
        return text(w.take());
    std::vector<ActivityTruth> all;
    // IDOBS: the account's own area at the place of the report
    const AreaMarker marker
            = AreaMarker::fromTables(ctx.backend.tables().snapshot(ctx.account->login));
    for (int vi : ctx.backend.vehiclesOf(*ctx.account))
        for (ActivityTruth &a :
             driverActivities(ctx.backend.fleet(), vi, from, to, ctx.now, &marker))
            if (everyDriver || drivers.count(a.driver))
                all.push_back(std::move(a));
    std::stable_sort(all.begin(), all.end(), [](const ActivityTruth &a, const ActivityTruth &b) {
        return a.time < b.time;
    });
    for (const ActivityTruth &a : all) {
        w.open("AKTK");
        w.field("XID", a.driver, 1);
        w.field("DATA", protocolDate(a.time), 1);
        w.field("IDOBS", a.area, 1);
        w.field("AKTYW", toCp1250(a.text), 1);
        w.field("LATNS", realText(a.lat, 6), 1);
        w.field("LONEW", realText(a.lon, 6), 1);
        // the country by its name in the client's table of 72 (the number the events carry)
        if (a.country != 0)
            w.field("KR", toCp1250(countryName(a.country)), 1);
        w.close("AKTK");
    }
    return text(w.take());
}

// The vehicle's own fitted sensors as "name;min;max" from its thermometer model (the ranges saved
// for it, else the band its body keeps around each set point); none for a vehicle without a
// refrigerated body.
void thermometers(TagWriter &w, ServerState &state, const VehicleSpec &v, int indent)
{
    const ThermometerModel m = thermometerModel(state, v);
    for (std::size_t n = 0; n < 6; ++n)
        if (!m.names[n].empty())
            w.field("T" + std::to_string(n + 1),
                    toCp1250(m.names[n] + ";" + std::to_string(m.ranges[n * 2]) + ";"
                             + std::to_string(m.ranges[n * 2 + 1])),
                    indent);
}

Answer thermometerList(CommandContext &ctx)
{
    TagWriter w;
    if (const auto sn = ctx.optionalInt("SN")) {
        const VehicleSpec *v
                = ctx.account->seesVehicle(*sn) ? ctx.backend.fleet().bySn(*sn) : nullptr;
        if (v)
            thermometers(w, ctx.backend.state(), *v, 0);
        return text(w.take());
    }
    // The list names the sensors each vehicle has (items 9 and 10 of its data block). The first
    // vehicle with two sensors has no name for its first one, so a client sees a gap in T1..T6.
    bool gap = false;
    for (int vi : ctx.backend.vehiclesOf(*ctx.account)) {
        const VehicleSpec &v = ctx.backend.fleet().vehicles()[static_cast<std::size_t>(vi)];
        w.open("POJ");
        w.field("SN", v.sn, 1);
        const bool skipFirst = !gap && v.temperature1 && v.temperature2;
        gap = gap || skipFirst;
        if (v.temperature1 && !skipFirst)
            w.field("T1", toCp1250("Chłodnia;" + std::to_string(v.setpoint1)), 1);
        if (v.temperature2)
            w.field("T2", toCp1250("Kabina;" + std::to_string(v.setpoint2)), 1);
        w.close("POJ");
    }
    return text(w.take());
}

// The queries are never executed: two known shapes are answered from every customer database
// (customerBases), anything else gets nothing. A LIKE text is read as the quoted literal it is,
// doubled apostrophes undone, its leading and trailing "%" dropped.
Answer multiBase(CommandContext &ctx)
{
    TagWriter w;
    const std::vector<CustomerBaseVehicle> bases = customerBases(ctx.backend.fleet());
    auto row = [&](const CustomerBaseVehicle &v) {
        w.open("R");
        w.field("S", v.base, 1);
        w.field("C", v.sn, 1);
        w.field("C", toCp1250Field(v.name, 40), 1);
        w.field("C", toCp1250Field(v.code, 20), 1);
        w.field("C", toCp1250Field(v.phone, 20), 1);
        w.close("R");
    };
    for (std::string_view line : splitLines(ctx.request.body)) {
        std::string tag;
        std::string_view q;
        if (!fieldOf(line, tag, q) || tag != "SQL")
            continue;
        if (auto p = q.find("PO_NumerSeryjny = "); p != std::string_view::npos) {
            if (auto sn = parseInt32(q.substr(p + 18)))
                for (const CustomerBaseVehicle &v : bases)
                    if (v.sn == *sn)
                        row(v);
        } else if (auto l = q.find("PO_Nazwa LIKE '"); l != std::string_view::npos) {
            std::string literal;
            if (!readSqlLiteral(q.substr(l + 15), literal))
                continue;
            std::string_view part(literal);
            while (!part.empty() && part.front() == '%')
                part.remove_prefix(1);
            while (!part.empty() && part.back() == '%')
                part.remove_suffix(1);
            const std::string text = fromCp1250(part);
            for (const CustomerBaseVehicle &v : bases)
                if (!text.empty() && v.name.find(text) != std::string::npos)
                    row(v);
        }
    }
    return text(w.take());
}

} // namespace

std::vector<std::int32_t> numberList(const CommandContext &ctx, std::string_view tag)
{
    const auto v = ctx.request.tag(tag);
    if (!v)
        throw BadRequest{"Brak parametru " + std::string(tag)};
    std::vector<std::int32_t> out;
    std::string_view list = *v;
    while (!list.empty()) {
        const auto c = list.find(',');
        const std::string_view item = list.substr(0, c);
        if (!item.empty()) {
            const auto n = parseInt32(item);
            if (!n)
                throw BadRequest{"Niepoprawna liczba w " + std::string(tag)};
            out.push_back(*n);
        }
        if (c == std::string_view::npos)
            break;
        list.remove_prefix(c + 1);
    }
    if (out.size() > 10000)
        throw BadRequest{"Za dużo pojazdów w " + std::string(tag)};
    return out;
}

std::pair<int, int> dayRange(const CommandContext &ctx)
{
    const int a = dayNumber(ctx.requiredDate("OKRESOD"));
    const int b = dayNumber(ctx.requiredDate("OKRESDO"));
    if (b < a)
        throw BadRequest{"OKRESDO przed OKRESOD"};
    if (b - a >= kMaxRequestDays)
        throw BadRequest{"Za długi okres (najwyżej 400 dni)"};
    return {a, b};
}

std::string startStyleJob(CommandContext &ctx, std::size_t vehicles, std::string records)
{
    Job j;
    j.login = ctx.account->login;
    j.vehicles.assign(vehicles, 0);
    j.style = true;
    j.styleRecords = std::move(records);
    JobState &st = styleJobs();
    std::lock_guard lock(st.mutex);
    const std::string id = "STYL" + std::to_string(++st.counter);
    st.jobs[id] = std::move(j);
    return id;
}

void registerJobCommands(CommandTable &table)
{
    auto st = std::make_shared<JobState>();
    table.add("WyznaczEventyDlaWieluPojazdow",
              [st](CommandContext &ctx) { return startJob(*st, ctx, false); });
    table.add("TRUSTEDRAW", [st](CommandContext &ctx) { return startJob(*st, ctx, true); });
    table.add("WEDWP_Progress", [st](CommandContext &ctx) { return progress(*st, ctx); });
    table.add("SCANTRUSTEDRAW", [st](CommandContext &ctx) { return scanTrusted(*st, ctx); });
    table.add("ZapiszTrustedEvents", [st](CommandContext &ctx) { return saveTrusted(*st, ctx); });
    table.add("PobierzTrustedEvents", [st](CommandContext &ctx) { return lockedMonths(*st, ctx); });
    table.add("ObecnoscSumDziennych", dailySumsPresent);
    table.add("RaportStyliJazdy", drivingStyles);
    table.add("PrzeslijArchBinZdarz", archiveRecords);
    table.add("PrzeslijOstatniePomiaryLogKier", loggerReadings);
    table.add("GetAktywnoscKierowcow", driverActivity);
    table.add("TermometryPojazdy", thermometerList);
    table.add("SQMultiBase", multiBase);
}

} // namespace fleetsim
