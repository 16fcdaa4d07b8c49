/*
 * Builds the XML document that lists stage types and puts the demo account's set into its store
 * through the backend, unless the folder is already there.
 */
#include "fleetsim/StageTypeSets.h"

#include "fleetsim/Accounts.h"
#include "fleetsim/Backend.h"

#include <filesystem>
#include <system_error>

namespace fleetsim {

namespace {

// Works on the source characters one by one, so the ampersand of an inserted entity is not escaped
// again. Apostrophes can stay, since the attribute is written in double quotes, and the bytes of
// UTF-8 letters pass through unchanged.
std::string escaped(const std::string &s)
{
    std::string r;
    for (char c : s) {
        switch (c) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '"':
            r += "&quot;";
            break;
        default:
            r.push_back(c);
        }
    }
    return r;
}

} // namespace

std::vector<StageType> demoStageTypes()
{
    return {
            {"ZALADUNEK", "Załadunek"},           {"ROZLADUNEK", "Rozładunek"},
            {"ZALADUNEK_CZESCIOWY", "Doładunek"}, {"ODPRAWA_CELNA", "Odprawa celna"},
            {"TANKOWANIE", "Tankowanie"},         {"WYMIANA_NACZEPY", "Wymiana naczepy"},
            {"PAUZA", "Pauza kierowcy"},
    };
}

std::string stageTypeSetXml(const std::vector<StageType> &types)
{
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ZLECENIE_ZESTAW>\r\n";
    for (const StageType &t : types)
        x += "  <" + t.internalName + " _TAG=\"" + escaped(t.tag) + "\"/>\r\n";
    x += "</ZLECENIE_ZESTAW>\r\n";
    return x;
}

bool seedDemoStageTypeSet(Backend &backend, std::string *error)
{
    const std::string folder = backend.storeFolder(AccountStore::kDemoLogin, kStageTypeSetFolder);
    std::error_code ec;
    // An existing folder ends the seeding even when it is empty, so a set that was deleted does
    // not come back. An empty path also counts as success, with nothing written. The error_code
    // form of exists reports a failed check as false instead of throwing, and the write is then
    // tried.
    if (folder.empty() || std::filesystem::exists(folder, ec))
        return true;
    return backend.placeStoreFile(AccountStore::kDemoLogin, kStageTypeSetFolder,
                                  kDemoStageTypeSetName, stageTypeSetXml(demoStageTypes()), error);
}

} // namespace fleetsim
