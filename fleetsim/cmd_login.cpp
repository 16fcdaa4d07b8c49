// Logowanie: the only command without a session.
#include "fleetsim/Backend.h"
#include "fleetsim/SubAccountSessions.h"
#include "fleetsim/Text.h"

namespace fleetsim {

namespace {

// Checks the credentials against the accounts first and the sub-accounts second, then opens a
// session and answers with the settings, change notices and K3 lines of the account found. A
// sub-account goes on as a restricted view of its owner, so the code after the check treats both
// alike. No session is opened unless every check has passed.
Answer login(CommandContext &ctx)
{
    const auto loginTag = ctx.request.tag("LOGIN");
    const auto passwordTag = ctx.request.tag("HASLO");
    if (!loginTag || !passwordTag || loginTag->empty())
        return Answer::error(status::BadLogin, "Niepoprawny login lub hasło");
    // the event-change number the client has handled so far
    const int handled = ctx.optionalInt("LSTZNEV").value_or(0);
    const std::string login = fromCp1250(*loginTag);
    const std::string password = fromCp1250(*passwordTag);
    Backend &b = ctx.backend;
    std::optional<Account> acc = b.accounts().find(login);
    std::int32_t subAccount = 0;
    if (!acc) {
        // not an account's login: perhaps a sub-account's, which then sees its account through
        // the sub-account's settings
        if (const auto sub = findSubAccountLogin(b, *loginTag, *passwordTag)) {
            // A sub-account whose owner is not found leaves acc empty and ends in the same
            // BadLogin as an unknown login.
            if (const auto owner = b.accounts().find(sub->accountLogin)) {
                acc = subAccountView(b, *owner, sub->id);
                subAccount = sub->id;
            }
        }
        if (!acc)
            return Answer::error(status::BadLogin, "Niepoprawny login lub hasło");
    } else if (!b.accounts().checkPassword(login, password)) {
        return Answer::error(status::BadLogin, "Niepoprawny login lub hasło");
    }
    // Tested after the password, so a wrong password gets BadLogin even for an unavailable
    // account.
    if (acc->unavailable) {
        Answer a;
        a.status = status::Unavailable;
        a.note = "konto niedostępne";
        return a;
    }
    const Account &a = *acc;
    TagWriter w;
    // subAccount is still 0 for an account's own login; otherwise the session carries the
    // sub-account's id beside the login.
    w.field("IDSESJI", b.openSession(a.login, subAccount));
    w.field("OKRESODSW", a.pollSeconds);
    w.field("INFOTXT", toCp1250Field(a.infoText, 100));
    w.field("NAZWAKLIENTA", toCp1250Field(a.clientName));
    w.field("CZAS", protocolDate(ctx.now));
    w.field("ZEZW", a.zezw);
    for (int i = 0; i < 4; ++i)
        w.field("BFU" + std::to_string(i + 1), a.bfu[static_cast<std::size_t>(i)]);
    w.field("TL", a.tl);
    w.field("DCM", a.dcm);
    w.field("TOD", protocolDate(a.tod));
    w.field("TDO", protocolDate(a.tdo));
    w.field("MDW", a.mdw);
    w.field("PPI", a.pin);
    w.field("VerBinXML", a.verBinXml);
    w.field("DaneRAW", a.daneRaw);
    w.field("IDK", a.idk);
    for (const ChangeNotice &n : b.accounts().noticesAfter(handled)) {
        // Visibility is asked of the view, so a sub-account gets notices only for vehicles it sees
        // itself.
        if (!a.seesVehicle(n.sn))
            continue;
        w.open("Z");
        w.field("ID", n.id, 1);
        w.field("SNP", n.sn, 1);
        w.field("DOD", n.day, 1);
        w.close("Z");
    }
    for (const std::string &k : a.k3)
        w.field("K3", toCp1250Field(k));
    Answer ans;
    ans.body = w.take();
    return ans;
}

} // namespace

void registerLoginCommands(CommandTable &table)
{
    // The false exempts this command from needing a session, since its answer is what supplies
    // IDSESJI.
    table.add("Logowanie", login, false);
}

} // namespace fleetsim
