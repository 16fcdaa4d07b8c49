// The SMS server of the devices (RozkazSMS, PrzeslijOdebraneSMS), the icon pictures (Bitmap) and
// the terminal messages of the current events.
#include "fleetsim/Live.h"

#include <algorithm>

namespace fleetsim {

namespace {

constexpr int kPositionRequest = 28;
constexpr int kPositionsRequest = 37;

void putLE(std::string &out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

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

Answer bitmap(CommandContext &ctx)
{
    const std::int32_t number = ctx.requiredInt("NUMER");
    if (number < 0 || number > 100000)
        throw BadRequest{"Niepoprawny numer ikony"};
    Answer a;
    a.body = iconBitmap(number);
    return a;
}

} // namespace

std::string iconBitmap(std::int32_t number)
{
    constexpr int kSide = 16;
    constexpr int kRow = kSide * 3; // 48 bytes: no padding needed
    const std::uint32_t pixels = kRow * kSide;
    std::string out;
    out.reserve(54 + pixels);
    out += "BM";
    putLE(out, 54 + pixels, 4);
    putLE(out, 0, 4);
    putLE(out, 54, 4);
    putLE(out, 40, 4);
    putLE(out, kSide, 4);
    putLE(out, kSide, 4);
    putLE(out, 1, 2);
    putLE(out, 24, 2);
    putLE(out, 0, 4);
    putLE(out, pixels, 4);
    putLE(out, 2835, 4);
    putLE(out, 2835, 4);
    putLE(out, 0, 4);
    putLE(out, 0, 4);
    const auto n = static_cast<std::uint32_t>(number);
    const char b = static_cast<char>((n * 37) & 0xFF), g = static_cast<char>((n * 91) & 0xFF),
               r = static_cast<char>((n * 53 + 100) & 0xFF);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const bool edge = x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1;
            out.push_back(edge ? 0 : b);
            out.push_back(edge ? 0 : g);
            out.push_back(edge ? 0 : r);
        }
    return out;
}

void appendTerminalMessages(TagWriter &w, const Backend &backend, const Account &account)
{
    for (const TerminalMessage &m : backend.fleet().terminalMessages()) {
        const VehicleSpec *v = backend.fleet().byId(m.vehicleId);
        if (!v || !account.seesVehicle(v->sn))
            continue;
        w.open("RQP");
        w.field("IDP", m.vehicleId, 1);
        w.field("ID", m.id, 1);
        w.field("WK", m.wk, 1);
        w.field("CZ", protocolDate(m.time), 1);
        w.field("TR", escapeLineBreaks(m.text.substr(0, 160)), 1);
        w.close("RQP");
    }
}

void registerLiveCommands(CommandTable &table)
{
    table.add("RozkazSMS", smsCommand);
    table.add("PrzeslijOdebraneSMS", receivedSms);
    table.add("Bitmap", bitmap);
}

} // namespace fleetsim
