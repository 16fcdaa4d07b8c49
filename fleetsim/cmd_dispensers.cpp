// The fuel dispensers' commands (Dispensers.h), all from the one simulated tank and the fleet's
// own odometers:
// - DystrybGetTank (SN, OKRESOD, OKRESDO): the tank's history over the period. Two head lines
//   (the dispenser and the period), one line "yymmddhhnnss;change;level" per fueling (at its
//   start, the change negative) and per delivery (at its invoice's time), litres with one
//   decimal, and a closing line with their number;
// - GetKilometry2 (one SND "SN;yymmddhhnnss" line per question): one LKM "SN;yymmddhhnnss;km"
//   line per question, in their order, km -1 for a vehicle not seen or a moment not yet come;
// - PobierzAktPaliwoDystrybutora (SN): PAL, the tank's content now in whole litres (halves to
//   the even litre).
#include "fleetsim/Backend.h"
#include "fleetsim/Dispensers.h"
#include "fleetsim/Tables.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <cmath>

namespace fleetsim {

namespace {

// The dispenser of the SN tag the login sees; 207 otherwise.
int dispenserOfRequest(CommandContext &ctx, const VehicleSpec *&spec)
{
    const std::int32_t sn = ctx.requiredInt("SN");
    const FleetModel &fleet = ctx.backend.fleet();
    const VehicleSpec *v = fleet.bySn(sn);
    if (!v || !ctx.account->seesVehicle(sn) || fleet.dispenserNumber(v->index) < 0)
        throw BadRequest{"Nieznany dystrybutor w SN"};
    spec = v;
    return fleet.dispenserNumber(v->index);
}

// Litres of tenths with one decimal, signed ("-123.4", "52.0").
std::string dispLitres(std::int64_t tenths)
{
    const std::int64_t a = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

Answer dispenserTank(CommandContext &ctx)
{
    const VehicleSpec *d = nullptr;
    const int k = dispenserOfRequest(ctx, d);
    const double from = ctx.requiredDate("OKRESOD");
    const double to = std::min(ctx.requiredDate("OKRESDO"), ctx.now);
    const FleetModel &fleet = ctx.backend.fleet();
    struct Entry
    {
        double time;
        std::int64_t change, level;
    };
    std::vector<Entry> entries;
    if (to > from) {
        const DispenserTruth t = fleet.dispensers()->truth(fleet, k, dayNumber(from), dayNumber(to));
        for (const DispenserFuelingTruth &f : t.fuelings)
            entries.push_back({f.start, -static_cast<std::int64_t>(f.tenths), f.levelAfter});
        for (const DispenserDeliveryTruth &x : t.deliveries)
            entries.push_back({x.time, x.tenths, x.levelAfter});
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry &a, const Entry &b) { return a.time < b.time; });
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const Entry &e) {
                                         return e.time < from || e.time >= to || e.time > ctx.now;
                                     }),
                      entries.end());
    }
    // plain lines, the first of them with no line end before it: the client counts them
    std::string body = "<SN>" + std::to_string(d->sn) + "</SN>\r\n<OKRES>" + protocolDate(from)
                       + ";" + protocolDate(to) + "</OKRES>\r\n";
    for (const Entry &e : entries)
        body += protocolDate(e.time) + ";" + dispLitres(e.change) + ";" + dispLitres(e.level)
                + "\r\n";
    body += "<KONIEC>" + std::to_string(entries.size()) + "</KONIEC>";
    Answer a;
    a.body = std::move(body);
    a.note = std::to_string(entries.size()) + " stan";
    return a;
}

Answer odometersAtMoments(CommandContext &ctx)
{
    const FleetModel &fleet = ctx.backend.fleet();
    TagWriter w;
    std::size_t count = 0;
    std::string_view body = ctx.request.body;
    while (!body.empty()) {
        const std::size_t eol = body.find('\n');
        std::string_view line = body.substr(0, eol);
        body = eol == std::string_view::npos ? std::string_view() : body.substr(eol + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string tag;
        std::string_view value;
        if (!fieldOf(line, tag, value) || tag != "SND")
            continue;
        const std::size_t semi = value.find(';');
        if (semi == std::string_view::npos)
            throw BadRequest{"SND: SN;yymmddhhnnss"};
        const std::string_view snText = value.substr(0, semi), timeText = value.substr(semi + 1);
        const std::optional<std::int32_t> sn = parseInt32(snText);
        const std::optional<double> when = parseProtocolDate(timeText);
        if (!sn || !when)
            throw BadRequest{"SND: SN;yymmddhhnnss"};
        const VehicleSpec *v = fleet.bySn(*sn);
        std::int64_t km = -1;
        if (v && ctx.account->seesVehicle(*sn) && fleet.dispenserNumber(v->index) < 0
            && *when <= ctx.now && dayNumber(*when) >= FleetModel::kStartDay)
            km = vehicleOdometerKmAt(fleet, v->index, *when);
        w.field("LKM", std::string(snText) + ";" + std::string(timeText) + ";" + std::to_string(km));
        ++count;
    }
    Answer a;
    a.body = w.take();
    a.note = std::to_string(count) + " lkm";
    return a;
}

Answer dispenserContent(CommandContext &ctx)
{
    const VehicleSpec *d = nullptr;
    const int k = dispenserOfRequest(ctx, d);
    const std::int32_t tenths = ctx.backend.fleet().dispensers()->levelAt(k, ctx.now);
    // whole litres, a half to the even litre
    std::int32_t litres = tenths / 10;
    const std::int32_t rest = tenths % 10;
    if (rest > 5 || (rest == 5 && litres % 2 != 0))
        ++litres;
    TagWriter w;
    w.field("PAL", litres);
    Answer a;
    a.body = w.take();
    return a;
}

} // namespace

void registerDispenserCommands(CommandTable &table)
{
    table.add("DystrybGetTank", dispenserTank);
    table.add("GetKilometry2", odometersAtMoments);
    table.add("PobierzAktPaliwoDystrybutora", dispenserContent);
}

} // namespace fleetsim
