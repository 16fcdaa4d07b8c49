#include "fleetsim/SubAccountSessions.h"

#include "fleetsim/Backend.h"
#include "fleetsim/Tables.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace fleetsim {

namespace {

// An empty vehicle list of an account means the whole fleet; a sub-account without vehicles
// holds this serial number instead, which no vehicle has, so that it sees none.
constexpr std::int32_t kSubNoVehicle = std::numeric_limits<std::int32_t>::min();

struct SubSettings
{
    std::array<std::int32_t, 4> bfu{-1, -1, -1, -1}; // a word not given restricts nothing
    double tod = 0, tdo = 0;
    int mdw = 0;
    std::vector<std::int32_t> vehicleIds;
    std::vector<std::string> k3; // UTF-8
};

SubSettings subSettingsOf(const SubAccount &sub)
{
    SubSettings s;
    for (const std::string &line : sub.lines) {
        std::string tag;
        std::string_view value;
        if (!fieldOf(line, tag, value))
            continue;
        if (tag.size() == 4 && tag.starts_with("BFU") && tag[3] >= '1' && tag[3] <= '4') {
            if (const auto v = parseInt32(value))
                s.bfu[static_cast<std::size_t>(tag[3] - '1')] = *v;
        } else if (tag == "TOD") {
            s.tod = parseProtocolDate(value).value_or(0);
        } else if (tag == "TDO") {
            s.tdo = parseProtocolDate(value).value_or(0);
        } else if (tag == "MDW") {
            s.mdw = std::max(0, parseInt32(value).value_or(0));
        } else if (tag == "IDP") {
            if (const auto v = parseInt32(value); v && *v > 0)
                s.vehicleIds.push_back(*v);
        } else if (tag == "K3") {
            if (!value.empty())
                s.k3.push_back(unescapeLineBreaks(fromCp1250(value)));
        }
    }
    return s;
}

// The narrower of two limits where 0 means none.
double subNarrowerEnd(double a, double b)
{
    if (a <= 0)
        return b;
    if (b <= 0)
        return a;
    return std::min(a, b);
}

} // namespace

std::optional<SubAccountLogin> findSubAccountLogin(Backend &backend, std::string_view login,
                                                   std::string_view password)
{
    if (login.empty())
        return std::nullopt;
    for (const Account &a : backend.accounts().all()) {
        const std::int32_t id = backend.state().account(a.login, [&](AccountState &st) {
            for (const auto &[subId, sub] : st.subAccounts)
                if (sub.login == login && sub.password == password)
                    return subId;
            return std::int32_t{0};
        });
        if (id > 0)
            return SubAccountLogin{a.login, id};
    }
    return std::nullopt;
}

std::optional<Account> subAccountView(Backend &backend, const Account &account, std::int32_t id)
{
    const std::optional<SubSettings> found
            = backend.state().account(account.login, [&](AccountState &st) {
                  auto it = st.subAccounts.find(id);
                  return it == st.subAccounts.end() ? std::nullopt
                                                    : std::make_optional(subSettingsOf(it->second));
              });
    if (!found)
        return std::nullopt;
    const SubSettings &s = *found;
    Account view = account;
    view.vehicles.clear();
    for (std::int32_t vid : s.vehicleIds) {
        const VehicleSpec *v = backend.fleet().byId(vid);
        if (v && account.seesVehicle(v->sn)
            && std::find(view.vehicles.begin(), view.vehicles.end(), v->sn) == view.vehicles.end())
            view.vehicles.push_back(v->sn);
    }
    if (view.vehicles.empty())
        view.vehicles.push_back(kSubNoVehicle);
    for (std::size_t i = 0; i < 4; ++i)
        view.bfu[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(account.bfu[i])
                                                & static_cast<std::uint32_t>(s.bfu[i]));
    view.tod = std::max(account.tod, s.tod);
    view.tdo = subNarrowerEnd(account.tdo, s.tdo);
    view.mdw = static_cast<int>(subNarrowerEnd(account.mdw, s.mdw));
    if (!s.k3.empty())
        view.k3 = s.k3;
    return view;
}

} // namespace fleetsim
