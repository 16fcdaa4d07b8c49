// The generic exchange of the client's local tables: EksportujNaSerwer, PobierzZSerwera,
// UsunZSerwera, UsunZSerweraSN, and the change stamps of the kinds (GetExpImpXMLLastSynchro).
#include "fleetsim/Backend.h"
#include "fleetsim/Invoices.h"
#include "fleetsim/PartnerPlans.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>

namespace fleetsim {

namespace {

std::set<std::int32_t> numberList(std::string_view text, std::string_view tag)
{
    std::set<std::int32_t> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const std::string_view item = text.substr(start, comma == std::string_view::npos
                                                                 ? std::string_view::npos
                                                                 : comma - start);
        if (!item.empty()) {
            const auto n = parseInt32(item);
            if (!n)
                throw BadRequest{"Niepoprawna lista w " + std::string(tag)};
            out.insert(*n);
        }
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return out;
}

// the driving-style templates and their vehicle assignments
constexpr std::int32_t kDrivingStyleTemplatesKind = 15;

std::int32_t kindOf(CommandContext &ctx)
{
    return ctx.requiredInt("TYP");
}

bool denied(CommandContext &ctx, std::int32_t kind)
{
    return !ctx.backend.tables().kindAllowed(ctx.account->login, kind);
}

Answer notAllowed()
{
    Answer a;
    a.status = status::NotAllowed;
    a.note = "usługa niedozwolona";
    return a;
}

// The stored lines with the identifier and the stamps the server gave the record.
void writeRecord(TagWriter &w, const StoredRecord &r)
{
    const std::string stamp = tableDate(r.xdata);
    bool xid = false, xdata = false, xmod = false;
    w.line("<RK>");
    for (const std::string &l : r.lines) {
        std::string tag;
        std::string_view value;
        const std::string indent = l.substr(0, l.find('<') == std::string::npos ? 0 : l.find('<'));
        if (fieldOf(l, tag, value) && (tag == "XID" || tag == "XDATA" || tag == "XMODDATA")) {
            const std::string v = tag == "XID" ? std::to_string(r.xid) : stamp;
            w.line(indent + "<" + tag + ">" + v + "</" + tag + ">");
            (tag == "XID" ? xid : tag == "XDATA" ? xdata : xmod) = true;
        } else {
            w.line(l);
        }
    }
    if (!xid)
        w.field("XID", r.xid, 1);
    if (!xdata)
        w.field("XDATA", stamp, 1);
    if (!xmod)
        w.field("XMODDATA", stamp, 1);
    w.line("</RK>");
}

Answer exportRecords(CommandContext &ctx)
{
    const std::int32_t kind = kindOf(ctx);
    if (denied(ctx, kind))
        return notAllowed();
    // the partner's plans come from outside the client: no workstation writes them
    if (kind == kPartnerPlanKind) {
        Answer a = notAllowed();
        a.note = "typ " + std::to_string(kind) + ": tylko do odczytu";
        return a;
    }
    const auto blocks = blocksOf(ctx.request.body, "RK");
    TagWriter w;
    int stored = 0;
    std::string error;
    std::set<std::int32_t> storedIds;
    const std::vector<int> vehicles
            = kind == kInvoiceKind ? ctx.backend.vehiclesOf(*ctx.account) : std::vector<int>{};
    const bool saved = ctx.backend.tables().change(ctx.account->login, [&](AccountTables &t) {
        if (blocks.empty()) {
            w.field("XDATA", tableDate(fromWholeSeconds(toWholeSeconds(ctx.now))));
            return false;
        }
        // every record of one request gets one stamp
        const double stamp = TableStore::bump(t, kind, ctx.now);
        w.field("XDATA", tableDate(stamp));
        auto &records = t.kinds[kind];
        for (const auto &block : blocks) {
            StoredRecord r;
            std::int32_t sent = 0;
            for (std::string_view l : block) {
                std::string tag;
                std::string_view value;
                if (fieldOf(l, tag, value)) {
                    if (tag == "XID")
                        sent = parseInt32(value).value_or(0);
                    else if (tag == "SN")
                        r.sn = parseInt32(value).value_or(0);
                    else if (tag == "DATA")
                        r.data = parseTableDate(value).value_or(0);
                    else if (tag == "NAZWA")
                        r.name = std::string(value);
                }
                r.lines.emplace_back(l);
            }
            // a known identifier is updated; a local one (0 or less) or an unknown one is new
            r.xid = sent > 0 && records.count(sent) ? sent : t.nextId++;
            r.xdata = stamp;
            w.field("R", r.name + ";" + std::to_string(r.xid) + ";" + std::to_string(sent));
            storedIds.insert(r.xid);
            records[r.xid] = std::move(r);
            ++stored;
        }
        // the server computes the counter and the level at the invoice's refuel
        if (kind == kInvoiceKind)
            fillExportedInvoices(t, ctx.backend.fleet(), vehicles, storedIds, ctx.now);
        return true;
    }, &error);
    if (!saved)
        return Answer::error(status::Internal, "Nie zapisano tabel: " + error);
    Answer a;
    a.body = w.take();
    a.note = "typ " + std::to_string(kind) + ", " + std::to_string(stored) + " rekordów";
    return a;
}

// The simulated refuels of the window become the account's fuel invoices before they are
// answered, as a fleet's office would have entered them. A failed write of the account's file
// only leaves them to be made again at the next request.
void addInvoicesOfRefuels(CommandContext &ctx, double from, double to)
{
    Backend &b = ctx.backend;
    const std::string &login = ctx.account->login;
    const double last = std::min(to, ctx.now);
    if (last < from)
        return;
    double lo = 0, hi = 0;
    b.tables().change(login, [&](AccountTables &t) {
        lo = t.invoicesFrom;
        hi = t.invoicesTo;
        return false;
    });
    // only the days outside the window made before are simulated again (every background import
    // asks for the invoices); the window stays one piece, a gap before it or after it included
    std::vector<StoredRecord> invoices;
    const auto make = [&](double a, double z) {
        std::vector<StoredRecord> more = refuelInvoices(b.fleet(), b.vehiclesOf(*ctx.account), a, z, ctx.now);
        std::move(more.begin(), more.end(), std::back_inserter(invoices));
    };
    if (hi <= lo) {
        make(from, last);
    } else {
        if (from < lo)
            make(from, lo);
        if (last > hi)
            make(hi, last);
    }
    b.tables().change(login, [&](AccountTables &t) {
        const bool added = !invoices.empty() && addRefuelInvoices(t, std::move(invoices), ctx.now);
        if (t.invoicesTo <= t.invoicesFrom) {
            t.invoicesFrom = from;
            t.invoicesTo = last;
        } else {
            t.invoicesFrom = std::min(t.invoicesFrom, from);
            t.invoicesTo = std::max(t.invoicesTo, last);
        }
        return added;
    });
}

// The partner plans of the window's days for the account's vehicles the request names (all of
// them for none) are made before they are answered.
void addPartnerPlansOfDays(CommandContext &ctx, const std::set<std::int32_t> &sns, double from,
                           double to)
{
    Backend &b = ctx.backend;
    std::vector<int> vehicles;
    for (int vi : b.vehiclesOf(*ctx.account))
        if (sns.empty() || sns.count(b.fleet().vehicles()[static_cast<std::size_t>(vi)].sn))
            vehicles.push_back(vi);
    b.tables().change(ctx.account->login, [&](AccountTables &t) {
        return addPartnerPlans(t, b.fleet(), vehicles, dayNumber(from), dayNumber(to), ctx.now);
    });
}

Answer fetchRecords(CommandContext &ctx)
{
    const std::int32_t kind = kindOf(ctx);
    if (denied(ctx, kind))
        return notAllowed();
    const bool packed = ctx.optionalInt("FPACK").value_or(0) == 1;
    const std::string snText = ctx.text("SN");
    const std::set<std::int32_t> sns = numberList(snText, "SN");
    const std::optional<std::int32_t> xid = ctx.optionalInt("XID");
    // DOD and DDO bound the record's own date; XDOD asks for changes since a moment
    const std::optional<double> from = ctx.optionalDate("DOD");
    const std::optional<double> to = ctx.optionalDate("DDO");
    const std::optional<double> since = ctx.optionalDate("XDOD");
    if (kind == kInvoiceKind)
        addInvoicesOfRefuels(ctx, from.value_or(ctx.now - 90), to.value_or(ctx.now));
    if (kind == kPartnerPlanKind)
        addPartnerPlansOfDays(ctx, sns, from.value_or(ctx.now - 7), to.value_or(ctx.now));
    const AccountTables t = ctx.backend.tables().snapshot(ctx.account->login);
    TagWriter w;
    int count = 0;
    if (auto k = t.kinds.find(kind); k != t.kinds.end()) {
        for (const auto &[id, r] : k->second) {
            if (!snText.empty() && !sns.count(r.sn))
                continue;
            if (xid && r.xid != *xid)
                continue;
            if ((from && r.data < *from) || (to && r.data > *to) || (since && r.xdata < *since))
                continue;
            writeRecord(w, r);
            ++count;
        }
    }
    Answer a;
    a.body = packed ? deflateBytes(w.text()) : w.take();
    a.note = "typ " + std::to_string(kind) + ", " + std::to_string(count) + " rekordów"
             + (packed ? ", spakowane" : "");
    return a;
}

Answer deleteWhere(CommandContext &ctx, std::int32_t kind,
                   const std::function<bool(const StoredRecord &)> &match)
{
    int removed = 0;
    std::string error;
    const bool saved = ctx.backend.tables().change(ctx.account->login, [&](AccountTables &t) {
        auto k = t.kinds.find(kind);
        if (k == t.kinds.end())
            return false;
        removed = static_cast<int>(std::erase_if(k->second, [&](const auto &kv) { return match(kv.second); }));
        if (removed)
            TableStore::bump(t, kind, ctx.now);
        return removed > 0;
    }, &error);
    if (!saved)
        return Answer::error(status::Internal, "Nie zapisano tabel: " + error);
    Answer a;
    a.note = "typ " + std::to_string(kind) + ", usunięto " + std::to_string(removed);
    return a;
}

Answer deleteByIds(CommandContext &ctx)
{
    const std::int32_t kind = kindOf(ctx);
    if (denied(ctx, kind))
        return notAllowed();
    const std::string text = ctx.text("XID");
    // The driving-style templates are replaced as a whole ("Aktualizuj całość"): their client
    // sends an empty list to clear the account's copy. Every other kind keeps its records then.
    if (kind == kDrivingStyleTemplatesKind && text.empty())
        return deleteWhere(ctx, kind, [](const StoredRecord &) { return true; });
    const std::set<std::int32_t> ids = numberList(text, "XID");
    return deleteWhere(ctx, kind, [&ids](const StoredRecord &r) { return ids.count(r.xid) > 0; });
}

Answer deleteByKey(CommandContext &ctx)
{
    const std::int32_t kind = kindOf(ctx);
    if (denied(ctx, kind))
        return notAllowed();
    const std::string key = ctx.text("SSN");
    if (key.empty())
        throw BadRequest{"Brak parametru SSN"};
    const std::set<std::int32_t> sns = numberList(key, "SSN");
    return deleteWhere(ctx, kind, [&sns](const StoredRecord &r) { return sns.count(r.sn) > 0; });
}

Answer lastChanges(CommandContext &ctx)
{
    const AccountTables t = ctx.backend.tables().snapshot(ctx.account->login);
    Answer a;
    a.body.resize(256);
    for (int k = 1; k <= 32; ++k) {
        const double v = TableStore::stampOf(t, k);
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            a.body[static_cast<std::size_t>((k - 1) * 8 + i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    return a;
}

} // namespace

void registerTableCommands(CommandTable &table)
{
    table.add("EksportujNaSerwer", exportRecords);
    table.add("PobierzZSerwera", fetchRecords);
    table.add("UsunZSerwera", deleteByIds);
    table.add("UsunZSerweraSN", deleteByKey);
    table.add("GetExpImpXMLLastSynchro", lastChanges);
}

} // namespace fleetsim
