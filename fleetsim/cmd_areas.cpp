// Areas and advanced periods, each exchanged with commands of its own: SynchronizacjaObszaru2,
// UsunObszar2, UsunObszary3; PrzeslijOkresyZ, SynchronizacjaOkresyZ, SynchronizacjaPojOkresyZ,
// UsunOkresZ.
#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"

namespace fleetsim {

namespace {

// Areas share change stamp 3 with the route plans.
constexpr std::int32_t kAreaStamp = 3;

// Takes the first line of the block that carries the tag; later lines with the same tag are not
// looked at. A value that is no integer gives the same empty result as a missing tag, so callers
// cannot tell the two apart.
std::optional<std::int32_t> intField(const std::vector<std::string_view> &block, std::string_view name)
{
    for (std::string_view l : block) {
        std::string tag;
        std::string_view value;
        if (fieldOf(l, tag, value) && tag == name)
            return parseInt32(value);
    }
    return std::nullopt;
}

// Collects the ID values in body order, duplicates included. One bad number throws, and since the
// list is complete before deleteAreas starts, no area is removed in that case. A body without ID
// lines gives an empty list.
std::vector<std::int32_t> allIds(std::string_view body)
{
    std::vector<std::int32_t> ids;
    for (std::string_view l : splitLines(body)) {
        std::string tag;
        std::string_view value;
        if (fieldOf(l, tag, value) && tag == "ID") {
            const auto n = parseInt32(value);
            if (!n)
                throw BadRequest{"Niepoprawna liczba w ID"};
            ids.push_back(*n);
        }
    }
    return ids;
}

Answer saveFailed(const std::string &error)
{
    return Answer::error(status::Internal, "Nie zapisano tabel: " + error);
}

// Stores the first OBSZAR block, under its own identifier if the account already holds that area
// and under a new one otherwise. The answer's IDSRV is the identifier a later request must give to
// replace the area. Further blocks are ignored.
Answer syncArea(CommandContext &ctx)
{
    const auto blocks = blocksOf(ctx.request.body, "OBSZAR");
    if (blocks.empty())
        throw BadRequest{"Brak bloku OBSZAR"};
    const auto &block = blocks.front();
    // A missing or unreadable IDSRV becomes 0, which can't count as known below, so the area is
    // treated as new.
    const std::int32_t given = intField(block, "IDSRV").value_or(0);
    const int limit = ctx.backend.tables().areaLimit(ctx.account->login);
    std::int32_t id = 0;
    bool overLimit = false;
    std::string error;
    const bool saved = ctx.backend.tables().change(ctx.account->login, [&](AccountTables &t) {
        const bool known = given > 0 && t.areas.count(given);
        // The limit holds back new areas only: with a limit of 5 and 5 areas stored, a new one is
        // refused while a known one can still be replaced. A limit of 0 or less means no limit.
        // The refusal comes before nextAreaId moves, so it uses up no identifier.
        if (!known && limit > 0 && static_cast<int>(t.areas.size()) >= limit) {
            overLimit = true;
            return false;
        }
        // An identifier the account does not hold is not taken over: given 12 with no area 12
        // stored, the area gets nextAreaId instead.
        id = known ? given : t.nextAreaId++;
        std::vector<std::string> lines;
        for (std::string_view l : block) {
            std::string tag;
            std::string_view value;
            // the area is kept under the server's identifier
            if (fieldOf(l, tag, value) && (tag == "ID" || tag == "IDSRV"))
                lines.push_back("\t<" + tag + ">" + std::to_string(id) + "</" + tag + ">");
            else
                lines.emplace_back(l);
        }
        t.areas[id] = std::move(lines);
        TableStore::bump(t, kAreaStamp, ctx.now);
        return true;
    }, &error);
    // The callback returns false for a full account too, so this test has to stand before the one
    // on saved; otherwise the limit could be reported as a failed save.
    if (overLimit) {
        Answer a;
        a.status = status::AreaLimit;
        a.note = "limit obszarów " + std::to_string(limit);
        return a;
    }
    if (!saved)
        return saveFailed(error);
    TagWriter w;
    w.field("IDSRV", id);
    Answer a;
    a.body = w.take();
    return a;
}

// Shared by the single and the list deletion. Unknown identifiers add nothing to the count because
// erase returns 0 for them: 4, 4, 9 with only area 4 stored gives 1.
Answer deleteAreas(CommandContext &ctx, const std::vector<std::int32_t> &ids)
{
    int removed = 0;
    std::string error;
    const bool saved = ctx.backend.tables().change(ctx.account->login, [&](AccountTables &t) {
        for (std::int32_t id : ids)
            removed += static_cast<int>(t.areas.erase(id));
        // One bump covers the whole list; without a removal the stamp stays, since the areas have
        // not changed.
        if (removed)
            TableStore::bump(t, kAreaStamp, ctx.now);
        return removed > 0;
    }, &error);
    if (!saved)
        return saveFailed(error);
    Answer a;
    a.note = "usunięto " + std::to_string(removed);
    return a;
}

Answer deleteArea(CommandContext &ctx)
{
    // The braces make a list holding this one ID, not a vector of that length.
    return deleteAreas(ctx, {ctx.requiredInt("ID")});
}

Answer deleteAreaList(CommandContext &ctx)
{
    return deleteAreas(ctx, allIds(ctx.request.body));
}

// Works on a snapshot, so the body and the count in the note come from the same state of the
// table.
Answer sendPeriods(CommandContext &ctx)
{
    const AccountTables t = ctx.backend.tables().snapshot(ctx.account->login);
    TagWriter w;
    for (const auto &[id, lines] : t.periods) {
        w.open("OKRES");
        for (const std::string &l : lines)
            w.line(l);
        w.close("OKRES");
    }
    Answer a;
    a.body = w.take();
    a.note = std::to_string(t.periods.size()) + " okresów";
    return a;
}

// Adds or replaces the periods the request names and leaves the others alone. A block whose ID is
// missing or unreadable is passed over.
Answer syncPeriods(CommandContext &ctx)
{
    const auto blocks = blocksOf(ctx.request.body, "OKRES");
    std::string error;
    const bool saved = ctx.backend.tables().change(ctx.account->login, [&](AccountTables &t) {
        for (const auto &block : blocks) {
            const auto id = intField(block, "ID");
            if (!id)
                continue;
            // The whole definition is replaced, its SNP lines too, so vehicles set by
            // assignPeriods stay only if the new block repeats them. Of two blocks with the same
            // ID the later wins. The views are copied into strings the table owns.
            t.periods[*id] = std::vector<std::string>(block.begin(), block.end());
        }
        return !blocks.empty();
    }, &error);
    if (!saved)
        return saveFailed(error);
    Answer a;
    a.note = std::to_string(blocks.size()) + " okresów";
    return a;
}

// Changes the vehicles of periods already stored. An unknown ID creates no definition, and a block
// without SNP lines leaves its period with no vehicles.
Answer assignPeriods(CommandContext &ctx)
{
    const auto blocks = blocksOf(ctx.request.body, "OKRES");
    std::string error;
    const bool saved = ctx.backend.tables().change(ctx.account->login, [&](AccountTables &t) {
        bool any = false;
        for (const auto &block : blocks) {
            const auto id = intField(block, "ID");
            auto it = id ? t.periods.find(*id) : t.periods.end();
            if (it == t.periods.end())
                continue;
            // the definition's vehicle lines are replaced by the block's, which stand after
            // the definition's own lines and before its items
            std::vector<std::string> kept;
            for (const std::string &l : it->second) {
                std::string tag;
                std::string_view value;
                if (!(fieldOf(l, tag, value) && tag == "SNP"))
                    kept.push_back(l);
            }
            // With ID, SNP 5, POZ stored and SNP 7, SNP 8 sent, kept is ID, POZ and at becomes 1,
            // which gives ID, SNP 7, SNP 8, POZ. Without a POZ line at reaches the end and the
            // vehicles are appended.
            std::size_t at = 0;
            while (at < kept.size() && kept[at].find("<POZ>") == std::string::npos)
                ++at;
            std::vector<std::string> vehicles;
            for (std::string_view l : block) {
                std::string tag;
                std::string_view value;
                if (fieldOf(l, tag, value) && tag == "SNP")
                    vehicles.emplace_back(l);
            }
            kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(at), vehicles.begin(),
                        vehicles.end());
            it->second = std::move(kept);
            any = true;
        }
        return any;
    }, &error);
    if (!saved)
        return saveFailed(error);
    return Answer{};
}

Answer deletePeriod(CommandContext &ctx)
{
    const std::int32_t id = ctx.requiredInt("ID");
    std::string error;
    const bool saved = ctx.backend.tables().change(
            ctx.account->login, [&](AccountTables &t) { return t.periods.erase(id) > 0; }, &error);
    if (!saved)
        return saveFailed(error);
    return Answer{};
}

} // namespace

// The handlers are local to this source file, so the table entries made here are how the rest of
// the program reaches them.
void registerAreaCommands(CommandTable &table)
{
    table.add("SynchronizacjaObszaru2", syncArea);
    table.add("UsunObszar2", deleteArea);
    table.add("UsunObszary3", deleteAreaList);
    table.add("PrzeslijOkresyZ", sendPeriods);
    table.add("SynchronizacjaOkresyZ", syncPeriods);
    table.add("SynchronizacjaPojOkresyZ", assignPeriods);
    table.add("UsunOkresZ", deletePeriod);
}

} // namespace fleetsim
