#pragma once
// The stage-type sets of the remote store (folder "ZleceniaZestawy"): XML documents whose element
// ZLECENIE_ZESTAW holds one child per stage type, the child's name the internal name and its
// attribute _TAG the name the dispatcher sees. The file names carry a version before the first
// "-" ("12-zestaw-podstawowy.xml"); the client takes the highest version.
#include <string>
#include <vector>

namespace fleetsim {

class Backend;

inline constexpr const char *kStageTypeSetFolder = "ZleceniaZestawy";
inline constexpr const char *kDemoStageTypeSetName = "12-zestaw-podstawowy.xml";

struct StageType
{
    std::string internalName; // the element's name (ASCII)
    std::string tag;          // UTF-8
};

// The demo account's set: loading and unloading first, then the other stops of a route.
std::vector<StageType> demoStageTypes();

// The document of a set, UTF-8 with its declaration (the client reads it with an XML reader that
// knows UTF-8); the tags are escaped, the names written as they are, so that a test can hand the
// client an element name that is not a valid XML name.
std::string stageTypeSetXml(const std::vector<StageType> &types);

// Seeds the demo account's store with its set, once: when its folder was never made (a new data
// folder, or none). False with a reason when the file cannot be written.
bool seedDemoStageTypeSet(Backend &backend, std::string *error = nullptr);

} // namespace fleetsim
