// The integrations of the administration tools:
// - GetPrzekroczeniaGranic (SN: serials joined by ",", OKRESOD, OKRESDO): a CSV text between
//   "<CSV>" and "</CSV>", the header "SN;NrRej;Data;Kraj;Kierunek" and one line per border
//   crossing of the vehicles' simulated tours abroad ("Wyjazd" out of Poland, "Wjazd" back), the
//   vehicles in the order asked, each in time order;
// - GetJazdyKierowcyPanstwa (SN, OKRESOD, OKRESDO, ROZTRYBY): one K line
//   "driverId;country;SN;start;end" per day of each stay abroad (stayAbroadRows);
// - DaniaGetSN / DaniaSetSN: the account's list of serials for the Danish service, one SN line
//   each (a save replaces the list; a serial the account does not see is refused with 207);
// - SENT_PobierzDane / SENT_ZapiszDane: the account's SENT data, one P block per vehicle with
//   data (ID, IDBIZ, MAIL, POWIAD, DOD, DDO); a save of a vehicle the account does not see, a
//   text over its length or a date that does not read is refused with 207.
#include "fleetsim/Integrations.h"

#include "fleetsim/Backend.h"
#include "fleetsim/Countries.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace fleetsim {

namespace {

constexpr std::size_t kIntBusinessLength = 15;
constexpr std::size_t kIntMailLength = 64;
constexpr std::size_t kIntNoticesLength = 255;

struct IntegrationLists
{
    std::vector<std::int32_t> danish;
    std::map<std::int32_t, SentVehicleData> sent; // by vehicle id
};

// Per backend (its files folder names it) and login.
std::mutex &intMutex()
{
    static std::mutex m;
    return m;
}
std::map<std::string, IntegrationLists> &intStore()
{
    static std::map<std::string, IntegrationLists> s;
    return s;
}
std::string intKey(Backend &b, const std::string &login)
{
    return b.filesRoot() + '\n' + login;
}

// Days whose events may hold a crossing: a day of a tour abroad, and the day after one (the way
// home). Only those days are generated.
bool intAbroadDay(const FleetModel &fleet, int vi, int d)
{
    if (d < FleetModel::kStartDay)
        return false;
    return !fleet.truth(vi, d).abroadTown.empty()
           || (d > FleetModel::kStartDay && !fleet.truth(vi, d - 1).abroadTown.empty());
}

const VehicleSpec &intVisible(CommandContext &ctx, std::int32_t sn)
{
    const VehicleSpec *v = ctx.backend.fleet().bySn(sn);
    if (!v || !ctx.account->seesVehicle(sn))
        throw BadRequest{"Nieznany pojazd w SN: " + std::to_string(sn)};
    return *v;
}

std::string intCountry(std::uint8_t ckr)
{
    return toCp1250(countryName(ckr));
}

Answer borderCrossingsCsv(CommandContext &ctx)
{
    const std::vector<std::int32_t> sns = serialList(ctx.text("SN"), "SN");
    const double from = ctx.requiredDate("OKRESOD");
    const double to = std::min(ctx.requiredDate("OKRESDO"), ctx.now);
    if (ctx.requiredDate("OKRESDO") < from)
        throw BadRequest{"OKRESDO przed OKRESOD"};
    if (std::floor(to) - std::floor(from) >= kMaxRequestDays)
        throw BadRequest{"Za długi okres"};
    std::vector<const VehicleSpec *> vehicles;
    for (const std::int32_t sn : sns)
        vehicles.push_back(&intVisible(ctx, sn));
    std::string body = "<CSV>\r\nSN;NrRej;Data;Kraj;Kierunek\r\n";
    std::size_t rows = 0;
    for (const VehicleSpec *v : vehicles)
        for (const BorderCrossingRow &r :
             borderCrossings(ctx.backend.fleet(), v->index, from, to)) {
            body += std::to_string(v->sn) + ";" + toCp1250(v->plate) + ";" + tableDate(r.time) + ";"
                    + intCountry(r.ckr) + ";" + (r.leaving ? "Wyjazd" : "Wjazd") + "\r\n";
            ++rows;
        }
    body += "</CSV>\r\n";
    Answer a;
    a.body = std::move(body);
    a.note = std::to_string(rows) + " przekroczeń";
    return a;
}

Answer driversStaysAbroad(CommandContext &ctx)
{
    const VehicleSpec &v = intVisible(ctx, ctx.requiredInt("SN"));
    const double from = ctx.requiredDate("OKRESOD");
    const double to = std::min(ctx.requiredDate("OKRESDO"), ctx.now);
    if (ctx.requiredDate("OKRESDO") < from)
        throw BadRequest{"OKRESDO przed OKRESOD"};
    if (std::floor(to) - std::floor(from) >= kMaxRequestDays)
        throw BadRequest{"Za długi okres"};
    TagWriter w;
    std::size_t rows = 0;
    for (const CountryStayRow &r : stayAbroadRows(ctx.backend.fleet(), v.index, from, to)) {
        w.field("K", std::to_string(r.driver) + ";" + intCountry(r.ckr) + ";" + std::to_string(v.sn)
                             + ";" + protocolDate(r.from) + ";" + protocolDate(r.to));
        ++rows;
    }
    Answer a;
    a.body = w.take();
    a.note = std::to_string(rows) + " pobytów";
    return a;
}

Answer danishGet(CommandContext &ctx)
{
    TagWriter w;
    for (const std::int32_t sn : danishSerials(ctx.backend, ctx.account->login))
        w.field("SN", sn);
    Answer a;
    a.body = w.take();
    return a;
}

Answer danishSet(CommandContext &ctx)
{
    std::vector<std::int32_t> sns;
    for (const std::string_view line : splitLines(ctx.request.body)) {
        const auto v = tagValue(line, "SN");
        if (!v)
            continue;
        const auto n = parseInt32(*v);
        if (!n)
            throw BadRequest{"Niepoprawna liczba w SN"};
        intVisible(ctx, *n);
        if (std::find(sns.begin(), sns.end(), *n) == sns.end())
            sns.push_back(*n);
    }
    setDanishSerials(ctx.backend, ctx.account->login, std::move(sns));
    Answer a;
    a.note = "zapisano";
    return a;
}

Answer sentGet(CommandContext &ctx)
{
    TagWriter w;
    for (const SentVehicleData &d : sentData(ctx.backend, ctx.account->login)) {
        w.open("P");
        w.field("ID", d.vehicleId, 1);
        w.field("IDBIZ", d.business, 1);
        w.field("MAIL", d.mail, 1);
        w.field("POWIAD", d.notices, 1);
        w.field("DOD", protocolDate(d.from), 1);
        w.field("DDO", protocolDate(d.to), 1);
        w.close("P");
    }
    Answer a;
    a.body = w.take();
    return a;
}

double intOptionalDate(CommandContext &ctx, std::string_view tag)
{
    const auto v = ctx.request.tag(tag);
    if (!v || v->empty())
        return 0;
    const auto d = parseProtocolDate(*v);
    if (!d)
        throw BadRequest{"Niepoprawna data w " + std::string(tag)};
    return *d;
}

Answer sentSave(CommandContext &ctx)
{
    SentVehicleData d;
    d.vehicleId = ctx.requiredInt("ID");
    const VehicleSpec *v = ctx.backend.fleet().byId(d.vehicleId);
    if (!v || !ctx.account->seesVehicle(v->sn))
        throw BadRequest{"Nieznany pojazd w ID"};
    d.business = ctx.text("IDBIZ");
    d.mail = ctx.text("MAIL");
    d.notices = ctx.text("POWIAD");
    if (d.business.size() > kIntBusinessLength || d.mail.size() > kIntMailLength
        || d.notices.size() > kIntNoticesLength)
        throw BadRequest{"Za długi tekst"};
    d.from = intOptionalDate(ctx, "DOD");
    d.to = intOptionalDate(ctx, "DDO");
    setSentData(ctx.backend, ctx.account->login, d);
    Answer a;
    a.note = "zapisano";
    return a;
}

} // namespace

std::vector<BorderCrossingRow> borderCrossings(const FleetModel &fleet, int vi, double from,
                                               double to)
{
    std::vector<BorderCrossingRow> rows;
    for (int d = std::max(FleetModel::kStartDay, dayNumber(from)); d <= dayNumber(to); ++d) {
        if (!intAbroadDay(fleet, vi, d))
            continue;
        for (const BorderTruth &b : fleet.day(vi, d)->truth.borders)
            if (b.time >= from && b.time < to)
                rows.push_back({b.time, b.leaving, b.ckr});
    }
    return rows;
}

std::vector<CountryStayRow> stayAbroadRows(const FleetModel &fleet, int vi, double from, double to)
{
    // the changes of country of the days around the period (a stay begun up to a few days before
    // it reaches into it), each with the driver of its day
    constexpr int kLookBackDays = 5;
    struct Change
    {
        double time;
        std::uint8_t ckr;
        std::int32_t driver;
    };
    std::vector<Change> changes;
    for (int d = std::max(FleetModel::kStartDay, dayNumber(from) - kLookBackDays);
         d <= dayNumber(to); ++d) {
        if (!intAbroadDay(fleet, vi, d))
            continue;
        const std::shared_ptr<const VehicleDay> day = fleet.day(vi, d);
        for (const CountryChangeTruth &c : day->truth.countryChanges)
            changes.push_back({c.time, c.ckr, day->truth.driver});
    }
    std::vector<CountryStayRow> rows;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Change &c = changes[i];
        if (c.ckr == kPolandCountry || c.ckr == 0)
            continue;
        const double end = i + 1 < changes.size() ? changes[i + 1].time : to;
        double a = std::max(from, c.time);
        const double b = std::min(to, end);
        while (a < b) {
            const double midnight = std::floor(a) + 1;
            const double piece = std::min(b, midnight);
            rows.push_back({c.driver, c.ckr, a, piece});
            a = piece;
        }
    }
    return rows;
}

std::vector<std::int32_t> danishSerials(Backend &backend, const std::string &login)
{
    const std::string key = intKey(backend, login);
    std::lock_guard lock(intMutex());
    return intStore()[key].danish;
}

void setDanishSerials(Backend &backend, const std::string &login, std::vector<std::int32_t> sns)
{
    const std::string key = intKey(backend, login);
    std::lock_guard lock(intMutex());
    intStore()[key].danish = std::move(sns);
}

std::vector<SentVehicleData> sentData(Backend &backend, const std::string &login)
{
    const std::string key = intKey(backend, login);
    std::lock_guard lock(intMutex());
    std::vector<SentVehicleData> out;
    for (const auto &[id, d] : intStore()[key].sent)
        out.push_back(d);
    return out;
}

void setSentData(Backend &backend, const std::string &login, const SentVehicleData &d)
{
    const std::string key = intKey(backend, login);
    std::lock_guard lock(intMutex());
    intStore()[key].sent[d.vehicleId] = d;
}

void registerIntegrationCommands(CommandTable &table)
{
    table.add("GetPrzekroczeniaGranic", borderCrossingsCsv);
    table.add("GetJazdyKierowcyPanstwa", driversStaysAbroad);
    table.add("DaniaGetSN", danishGet);
    table.add("DaniaSetSN", danishSet);
    table.add("SENT_PobierzDane", sentGet);
    table.add("SENT_ZapiszDane", sentSave);
}

} // namespace fleetsim
