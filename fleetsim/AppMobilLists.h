#pragma once
// The lists the drivers' mobile application offers to pick from, as the demo account holds them
// on its first day: the activities (kind 19, "AKTYWNOSC") and the actions (kind 24,
// "DZIALANIE"), stored in the generic tables store as the client's list tables export them (SN
// 10001, the name in NAZWA and S_NZ).

#include "fleetsim/Tables.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fleetsim {

inline constexpr std::int32_t kAppActivitiesKind = 19;
inline constexpr std::int32_t kAppActionsKind = 24;

// The names seeded into each list, in the order their ids are given (UTF-8).
std::vector<std::string> demoAppActivities();
std::vector<std::string> demoAppActions();

// Puts both lists into an account whose list of that kind is empty; a list that holds records is
// left as it is. True when it added any.
bool seedAppMobileLists(AccountTables &t, double now);

} // namespace fleetsim
