/*
 * Writes the demo account's vehicle templates into its store as key=value text. Seeding asks the
 * backend for the folder's path, stops when that folder exists, and otherwise has each template's
 * text placed as a file. The first failed write ends the run.
 */
#include "fleetsim/VehicleTemplates.h"

#include "fleetsim/Accounts.h"
#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"

#include <filesystem>
#include <system_error>

namespace fleetsim {

std::vector<VehicleTemplate> demoVehicleTemplates()
{
    return {
            {"ptv-vt-1.txt", "Ciągnik z naczepą 40 t", "truck", "ptv", 40000, 255, 1650, 400},
            {"ptv-vt-2.txt", "Ciężarówka 12 t", "truck", "ptv", 12000, 250, 1000, 350},
            {"ptv-vt-3.txt", "Dostawczy 3,5 t", "delivery", "ptv", 3500, 210, 640, 280},
    };
}

std::string vehicleTemplateText(const VehicleTemplate &t)
{
    std::string s;
    const auto line = [&s](const char *key, const std::string &value) {
        s += key;
        s += '=';
        s += value;
        s += "\r\n";
    };
    // Only the name is converted to cp1250; the other strings go out as they are, so they must
    // stay plain ASCII.
    line("NAME", toCp1250(t.name));
    line("PROFILE", t.profile);
    line("NAV", t.nav);
    line("TOTAL_WEIGHT", std::to_string(t.totalWeightKg));
    line("WIDTH", std::to_string(t.widthCm));
    line("LENGTH", std::to_string(t.lengthCm));
    line("HEIGHT", std::to_string(t.heightCm));
    return s;
}

bool seedDemoVehicleTemplates(Backend &backend, std::string *error)
{
    const std::string folder
            = backend.storeFolder(AccountStore::kDemoLogin, kVehicleTemplateFolder);
    std::error_code ec;
    // An existing folder, even an empty one, is left alone, so templates deleted later do not come
    // back; an error during the check counts as absent.
    if (folder.empty() || std::filesystem::exists(folder, ec))
        return true;
    for (const VehicleTemplate &t : demoVehicleTemplates())
        if (!backend.placeStoreFile(AccountStore::kDemoLogin, kVehicleTemplateFolder, t.file,
                                    vehicleTemplateText(t), error))
            return false;
    return true;
}

} // namespace fleetsim
