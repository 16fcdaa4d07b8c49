/*
 * Fills the two pick lists of an account with their starting names. Both go through one helper,
 * which leaves a list with records alone and otherwise draws ids from the account's shared
 * counter.
 */
#include "fleetsim/AppMobilLists.h"

#include "fleetsim/Text.h"

namespace fleetsim {

std::vector<std::string> demoAppActivities()
{
    return {"Załadunek", "Rozładunek", "Myjnia", "Tankowanie", "Przerwa"};
}

std::vector<std::string> demoAppActions()
{
    return {"Dostawa", "Odbiór zwrotów", "Reklamacja"};
}

namespace {

bool appListSeed(AccountTables &t, std::int32_t kind, const std::vector<std::string> &names,
                 double now)
{
    // Looking the kind up creates its empty list when the account has none.
    auto &records = t.kinds[kind];
    if (!records.empty())
        return false;
    // One stamp is taken for the whole list, so its records share the same `xdata`.
    const double stamp = TableStore::bump(t, kind, now);
    for (const std::string &name : names) {
        const std::string text = toCp1250Field(name, 40);
        StoredRecord r;
        r.sn = 10001;
        r.data = now;
        r.name = text;
        r.lines = {fieldLine("SN", "10001", 1),     fieldLine("DATA", tableDate(now), 1),
                   fieldLine("XDATA", "", 1),       fieldLine("XID", "0", 1),
                   fieldLine("XMODDATA", "", 1),    fieldLine("NAZWA", text, 1),
                   fieldLine("S_NZ", text, 1)};
        r.xid = t.nextId++;
        r.xdata = stamp;
        records[r.xid] = std::move(r);
    }
    return true;
}

} // namespace

bool seedAppMobileLists(AccountTables &t, double now)
{
    // Both calls finish before the results are combined; joined directly by ||, a filled first
    // list would skip the second.
    const bool activities = appListSeed(t, kAppActivitiesKind, demoAppActivities(), now);
    const bool actions = appListSeed(t, kAppActionsKind, demoAppActions(), now);
    return activities || actions;
}

} // namespace fleetsim
