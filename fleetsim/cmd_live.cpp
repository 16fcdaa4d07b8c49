// The SMS server of the devices (RozkazSMS, PrzeslijOdebraneSMS) and the terminal messages of the
// current events (the icon pictures are cmd_icons.cpp's).
#include "fleetsim/Live.h"

#include <algorithm>

namespace fleetsim {

namespace {

// Turns SMS commands into simulated device replies. A recognised command queues a reply in the
// fleet model, and a later poll collects the queued replies for vehicles its account sees, so a
// command must come before the poll that reports it. The two constants are the reply kinds, sent
// out as TYP. Terminal messages go a separate way, into a writer the caller owns.
constexpr int kPositionRequest = 28;
constexpr int kPositionsRequest = 37;

// "CODE#stan##" asks for a position report, "CODE#pozycje#N#" for N minutes of positions; the
// device answers only a command carrying its own code.
Answer smsCommand(CommandContext &ctx)
{
    const std::int32_t sn = ctx.requiredInt("SNPOJAZD");
    const std::string text = ctx.text("TRESC");
    if (text.empty())
        throw BadRequest{"Brak parametru TRESC"};
    const VehicleSpec *v = ctx.backend.fleet().bySn(sn);
    if (!v || !ctx.account->seesVehicle(sn))
        throw BadRequest{"Nieznany pojazd " + std::to_string(sn)};
    Answer a;
    // The whole code is compared with the first four characters, so a code of another length never
    // matches. A mismatch is no error: the answer is empty and nothing is queued.
    if (text.size() < 4 || text.compare(0, 4, v->code) != 0) {
        a.note = "kod urządzenia inny niż pojazdu: bez odpowiedzi";
        return a;
    }
    const std::string command = text.substr(4);
    DeviceReply r;
    r.sn = sn;
    r.time = ctx.now;
    if (command == "#stan##") {
        r.kind = kPositionRequest;
    } else if (command.rfind("#pozycje#", 0) == 0 && command.size() > 10 && command.back() == '#') {
        // The prefix takes 9 characters and the closing "#" one more: "#pozycje#15#" has 12, so 2
        // are read from position 9, giving 15. The size test above guarantees at least one.
        const auto minutes = parseInt32(std::string_view(command).substr(9, command.size() - 10));
        if (!minutes || *minutes <= 0)
            throw BadRequest{"Niepoprawna liczba minut w TRESC"};
        r.kind = kPositionsRequest;
        r.valueInt = *minutes;
    } else {
        a.note = "polecenie bez potwierdzenia";
        return a;
    }
    ctx.backend.fleet().queueDeviceReply(r);
    a.note = "potwierdzenie " + std::to_string(r.kind);
    return a;
}

Answer receivedSms(CommandContext &ctx)
{
    const Account &account = *ctx.account;
    const std::vector<DeviceReply> replies = ctx.backend.fleet().takeDeviceReplies(
            [&](std::int32_t sn) { return account.seesVehicle(sn); });
    TagWriter w;
    for (const DeviceReply &r : replies) {
        w.open("WIADOMOSC");
        w.field("SNPOJAZD", r.sn, 1);
        w.field("TYP", r.kind, 1);
        w.field("CZAS", protocolDate(r.time), 1);
        w.field("DANA_I1", r.valueInt, 1);
        w.field("DANA_S1", r.valueText, 1);
        w.close("WIADOMOSC");
    }
    Answer a;
    a.body = w.take();
    a.note = std::to_string(replies.size()) + " potwierdzeń";
    return a;
}

} // namespace

void appendTerminalMessages(TagWriter &w, const Backend &backend, const Account &account)
{
    for (const TerminalMessage &m : backend.fleet().terminalMessages()) {
        const VehicleSpec *v = backend.fleet().byId(m.vehicleId);
        // Messages name vehicles by id but visibility goes by serial number, hence the lookup
        // first.
        if (!v || !account.seesVehicle(v->sn))
            continue;
        w.open("RQP");
        w.field("IDP", m.vehicleId, 1);
        w.field("ID", m.id, 1);
        w.field("WK", m.wk, 1);
        w.field("CZ", protocolDate(m.time), 1);
        // Cutting before escaping keeps the cut from splitting an escape; the written field may
        // exceed 160 bytes.
        w.field("TR", escapeLineBreaks(m.text.substr(0, 160)), 1);
        w.close("RQP");
    }
}

void registerLiveCommands(CommandTable &table)
{
    table.add("RozkazSMS", smsCommand);
    table.add("PrzeslijOdebraneSMS", receivedSms);
}

} // namespace fleetsim
