#pragma once
// The navigation vehicle templates of the remote store (folder "SzablonyPojazdow_Trasy"): one
// text file per template, each line a key, "=" and a value (cp1250), the keys the route planner
// reads: NAME, PROFILE, NAV, TOTAL_WEIGHT (kg), WIDTH, LENGTH and HEIGHT (cm).
#include <string>
#include <vector>

namespace fleetsim {

class Backend;

inline constexpr const char *kVehicleTemplateFolder = "SzablonyPojazdow_Trasy";

struct VehicleTemplate
{
    std::string file; // the store's file name
    std::string name; // UTF-8
    std::string profile, nav;
    int totalWeightKg = 0, widthCm = 0, lengthCm = 0, heightCm = 0;
};

// The demo account's templates: an articulated lorry, a rigid lorry and a delivery van.
std::vector<VehicleTemplate> demoVehicleTemplates();

// A template's file content, its lines in the key order above, CR LF after each.
std::string vehicleTemplateText(const VehicleTemplate &t);

// Seeds the demo account's store with its templates, once: when their folder was never made. False
// with a reason when a file cannot be written.
bool seedDemoVehicleTemplates(Backend &backend, std::string *error = nullptr);

} // namespace fleetsim
