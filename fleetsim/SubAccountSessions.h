#pragma once
// The logins of sub-accounts. A sub-account whose login and password were set with
// ZmienHasloSublicencji logs in with them like an account; its session belongs to its customer's
// account (the same tables, areas and stores) but every command of it sees the account through
// the sub-account's settings: only its vehicles (IDP), its rights words (BFU1..BFU4), its period
// (TOD..TDO), its days back (MDW) and its area categories (K3).

#include "fleetsim/Accounts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fleetsim {

class Backend;

struct SubAccountLogin
{
    std::string accountLogin; // the customer's account the sub-account belongs to
    std::int32_t id = 0;      // the sub-account's id within it
};

// The sub-account that logs in with this login and password (both as sent, cp1250); nullopt when
// none does. Logins of accounts are never looked up here: an account's own login comes first.
std::optional<SubAccountLogin> findSubAccountLogin(Backend &backend, std::string_view login,
                                                   std::string_view password);

// The account as a session of sub-account `id` of `account` sees it: the account's values with
// the sub-account's vehicles (those of the account's vehicles its IDP lines name; none when it
// names none), its rights words within the account's, its period and days back within the
// account's, and its area categories when it has any. nullopt when the sub-account is gone.
std::optional<Account> subAccountView(Backend &backend, const Account &account, std::int32_t id);

} // namespace fleetsim
