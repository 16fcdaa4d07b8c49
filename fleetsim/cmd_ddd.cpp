// The remote tachograph download: DDDWriteCTRL (the client's control records), DDDReadCTRL (the
// device's, as 544-byte records) and DDDListaPlikow (the files finished downloads left).
//
// Each vehicle of an account has at most one exchange, which runs through its states:
//   start (kind 2) -> the device needs company-card answers: a poll for the vehicle (FKAS 101)
//   gives its state (kind 102, KOD 1) and a card frame (kind 101); each answer is a kind 1
//   -> after two answers the device asks to switch its protocol (KOD 2) and waits for a kind 4
//   -> it reads the tachograph: every poll moves TRANS on by 40000 bytes (KOD 3)
//   -> read completely: TRANS 0, KOD 0 and the file's name as the data text
//   -> the next poll gives a first record of kind 101: the exchange is over and the file is kept.
// A kind 3 closes the exchange at any state (a completed download keeps its file).
#include "fleetsim/Backend.h"
#include "fleetsim/CardHistory.h"
#include "fleetsim/Ddd.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace fleetsim {

namespace {

void putInt32(std::string &out, std::size_t offset, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (std::size_t i = 0; i < 4; ++i)
        out[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

std::int32_t getInt32(std::string_view in, std::size_t offset)
{
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[offset + i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The 512 bytes of the block from its 1024 hex digits; nullopt for anything else.
std::optional<std::string> blockFromHex(std::string_view hex)
{
    if (hex.size() != 2 * ControlRecord::kDataSize)
        return std::nullopt;
    std::string out(ControlRecord::kDataSize, '\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = hexValue(hex[2 * i]), lo = hexValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out[i] = static_cast<char>(hi * 16 + lo);
    }
    return out;
}

enum class Phase { Card, Switch, Transfer, Done };

struct Exchange
{
    std::int32_t sn = 0;
    std::int32_t request = 0; // TRANS of the start: what the job asks for
    std::string requestText;
    Phase phase = Phase::Card;
    int cardAnswers = 0;
    std::int32_t bytes = 0;
    std::string fileName;
    double started = 0;
};

struct StoredFile
{
    std::int32_t sn = 0;
    std::string name; // cp1250
    std::string bytes;
};

struct AccountDdd
{
    std::map<std::int32_t, Exchange> running;
    std::vector<StoredFile> files;
};

// A vehicle unit's file: a recognisable head and a pattern that depends on the vehicle and the
// moment, so two downloads never give the same bytes.
std::string fileBytes(std::int32_t sn, double when)
{
    std::string b = "VELMO-DDD-M " + std::to_string(sn) + " " + protocolDate(when) + "\r\n";
    std::uint32_t x = static_cast<std::uint32_t>(sn) * 2654435761u
                      ^ static_cast<std::uint32_t>(toWholeSeconds(when));
    while (b.size() < static_cast<std::size_t>(ddd::kFileSize)) {
        x = x * 1664525u + 1013904223u;
        b.push_back(static_cast<char>(x >> 24));
    }
    return b;
}

std::string fileNameOf(const VehicleSpec &v, double when)
{
    const CivilTime t = civilFrom(when);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    std::string plate;
    for (char c : v.plate)
        if (c != ' ')
            plate.push_back(c);
    // fields by "_": SN, vehicle id, "M" (vehicle unit), date, time, the registration
    return std::to_string(v.sn) + "_" + std::to_string(v.id) + "_M_" + stamp + "_"
           + toCp1250Field(plate, 40) + ".ddd";
}

std::string stateText(Phase p)
{
    switch (p) {
    case Phase::Card:
        return toCp1250("Autoryzacja kartą przedsiębiorstwa");
    case Phase::Switch:
        return toCp1250("Przełączenie protokołu");
    case Phase::Transfer:
        return toCp1250("Odczyt danych tachografu");
    case Phase::Done:
        break;
    }
    return {};
}

class DddStore
{
public:
    Answer write(CommandContext &ctx);
    Answer read(CommandContext &ctx);
    Answer list(CommandContext &ctx);
    std::optional<std::string> file(const std::string &login, const std::string &name);

private:
    const VehicleSpec *vehicleOf(CommandContext &ctx, std::int32_t sn) const;
    static ControlRecord stateRecord(const Exchange &e);

    std::mutex m_mutex;
    std::map<std::string, AccountDdd> m_accounts;
};

const VehicleSpec *DddStore::vehicleOf(CommandContext &ctx, std::int32_t sn) const
{
    for (int vi : ctx.backend.vehiclesOf(*ctx.account)) {
        const VehicleSpec &v = ctx.backend.fleet().vehicles()[static_cast<std::size_t>(vi)];
        if (v.sn == sn)
            return &v;
    }
    return nullptr;
}

ControlRecord DddStore::stateRecord(const Exchange &e)
{
    ControlRecord r;
    r.sn = e.sn;
    r.typ = ddd::State;
    switch (e.phase) {
    case Phase::Card:
        r.kod = ddd::StateCard;
        break;
    case Phase::Switch:
        r.kod = ddd::StateSwitch;
        break;
    case Phase::Transfer:
        r.kod = ddd::StateTransfer;
        r.trans = e.bytes;
        break;
    case Phase::Done:
        r.kod = ddd::StateDone;
        r.trans = 0;
        r.data = e.fileName;
        return r;
    }
    r.data = stateText(e.phase);
    return r;
}

Answer DddStore::write(CommandContext &ctx)
{
    const std::int32_t sn = ctx.requiredInt("SN");
    const std::int32_t typ = ctx.requiredInt("TYP");
    const std::int32_t trans = ctx.optionalInt("TRANS").value_or(0);
    ctx.optionalInt("KOD"); // read only to refuse a value that is no number
    const std::int32_t il = ctx.requiredInt("IL");
    if (il < 0 || il > static_cast<std::int32_t>(ControlRecord::kDataSize))
        throw BadRequest{"IL poza zakresem 0..512"};
    const auto block = blockFromHex(ctx.text("HEX"));
    if (!block)
        throw BadRequest{"HEX musi mieć 1024 cyfry szesnastkowe"};
    const std::string data = block->substr(0, static_cast<std::size_t>(il));
    const VehicleSpec *v = vehicleOf(ctx, sn);
    if (!v)
        throw BadRequest{"Nieznany pojazd " + std::to_string(sn)};

    std::lock_guard lock(m_mutex);
    AccountDdd &acc = m_accounts[ctx.account->login];
    auto it = acc.running.find(sn);
    Answer a;
    switch (typ) {
    case ddd::Start: {
        Exchange e;
        e.sn = sn;
        e.request = trans;
        e.requestText = data;
        e.started = ctx.now;
        acc.running[sn] = std::move(e);
        a.note = "start pobierania";
        return a;
    }
    case ddd::CardAnswer:
        if (it == acc.running.end())
            throw BadRequest{"Brak pobierania dla pojazdu " + std::to_string(sn)};
        if (it->second.phase == Phase::Card && ++it->second.cardAnswers >= ddd::kCardFrames)
            it->second.phase = Phase::Switch;
        a.note = "odpowiedź karty";
        return a;
    case ddd::SwitchAck:
        if (it == acc.running.end())
            throw BadRequest{"Brak pobierania dla pojazdu " + std::to_string(sn)};
        if (it->second.phase == Phase::Switch)
            it->second.phase = Phase::Transfer;
        a.note = "przełączenie protokołu";
        return a;
    case ddd::Close:
        if (it != acc.running.end()) {
            if (it->second.phase == Phase::Done)
                acc.files.push_back({sn, it->second.fileName, fileBytes(sn, it->second.started)});
            acc.running.erase(it);
        }
        a.note = "koniec wymiany";
        return a;
    default:
        throw BadRequest{"Nieznany rodzaj rekordu sterującego " + std::to_string(typ)};
    }
}

Answer DddStore::read(CommandContext &ctx)
{
    if (!ctx.request.tag("SN"))
        throw BadRequest{"Brak parametru SN"};
    const std::string snText = ctx.text("SN");
    const std::int32_t fkas = ctx.optionalInt("FKAS").value_or(0);
    std::optional<std::int32_t> sn;
    if (!snText.empty()) {
        sn = parseInt32(snText);
        if (!sn)
            throw BadRequest{"Niepoprawna liczba w SN"};
    }
    const VehicleSpec *vehicle = sn ? vehicleOf(ctx, *sn) : nullptr;

    std::vector<ControlRecord> out;
    {
        std::lock_guard lock(m_mutex);
        AccountDdd &acc = m_accounts[ctx.account->login];
        if (!sn) {
            for (const auto &[s, e] : acc.running)
                out.push_back(stateRecord(e));
        } else if (auto it = acc.running.find(*sn); it != acc.running.end() && vehicle) {
            Exchange &e = it->second;
            if (fkas != ddd::Finished) {
                out.push_back(stateRecord(e));
            } else if (e.phase == Phase::Done) {
                // the first record of kind 101 ends the exchange; the file stays on the server
                ControlRecord r;
                r.sn = e.sn;
                r.typ = ddd::Finished;
                r.kod = ddd::StateDone;
                r.data = e.fileName;
                out.push_back(r);
                acc.files.push_back({e.sn, e.fileName, fileBytes(e.sn, e.started)});
                acc.running.erase(it);
            } else {
                if (e.phase == Phase::Transfer) {
                    e.bytes = std::min(e.bytes + ddd::kBytesPerRead, ddd::kFileSize);
                    if (e.bytes >= ddd::kFileSize) {
                        e.phase = Phase::Done;
                        e.fileName = fileNameOf(*vehicle, e.started);
                    }
                }
                out.push_back(stateRecord(e));
                if (e.phase == Phase::Card) {
                    // the device's next question for the company card
                    ControlRecord frame;
                    frame.sn = e.sn;
                    frame.typ = ddd::CardFrame;
                    frame.trans = e.cardAnswers + 1;
                    frame.data = std::string("\x00\xA4\x02\x0C\x02\x05", 6)
                                 + static_cast<char>(e.cardAnswers + 1);
                    out.push_back(frame);
                }
            }
        }
    }
    Answer a;
    for (const ControlRecord &r : out)
        a.body += encodeControlRecord(r);
    a.note = std::to_string(out.size()) + " rekordów";
    return a;
}

Answer DddStore::list(CommandContext &ctx)
{
    std::optional<std::int32_t> sn;
    if (ctx.request.tag("SN"))
        sn = ctx.requiredInt("SN");
    TagWriter w;
    {
        std::lock_guard lock(m_mutex);
        for (const StoredFile &f : m_accounts[ctx.account->login].files)
            if (!sn || f.sn == *sn)
                w.field("DOK", f.name);
    }
    // and the weekly card downloads, worked out from the clock
    listCardHistory(ctx, sn, w);
    Answer a;
    a.body = w.take();
    return a;
}

std::optional<std::string> DddStore::file(const std::string &login, const std::string &name)
{
    std::lock_guard lock(m_mutex);
    auto acc = m_accounts.find(login);
    if (acc == m_accounts.end())
        return std::nullopt;
    for (const StoredFile &f : acc->second.files)
        if (f.name == name)
            return f.bytes;
    return std::nullopt;
}

// The handlers share one store per command table, so each emulator keeps its own downloads.
struct DddCommand
{
    std::shared_ptr<DddStore> store;
    Answer (DddStore::*run)(CommandContext &);
    Answer operator()(CommandContext &ctx) const { return ((*store).*run)(ctx); }
};

} // namespace

std::string encodeControlRecord(const ControlRecord &r)
{
    std::string out(ControlRecord::kSize, '\0');
    putInt32(out, 0, r.sn);
    std::copy(r.reserved.begin(), r.reserved.end(), out.begin() + 4);
    putInt32(out, 16, r.typ);
    putInt32(out, 20, r.trans);
    putInt32(out, 24, r.kod);
    const std::size_t n = std::min(r.data.size(), ControlRecord::kDataSize);
    std::copy_n(r.data.begin(), n, out.begin() + 28);
    putInt32(out, 540, static_cast<std::int32_t>(n));
    return out;
}

std::optional<ControlRecord> decodeControlRecord(std::string_view b)
{
    if (b.size() != ControlRecord::kSize)
        return std::nullopt;
    ControlRecord r;
    r.sn = getInt32(b, 0);
    for (std::size_t i = 0; i < r.reserved.size(); ++i)
        r.reserved[i] = static_cast<std::uint8_t>(b[4 + i]);
    r.typ = getInt32(b, 16);
    r.trans = getInt32(b, 20);
    r.kod = getInt32(b, 24);
    const std::int32_t il = std::clamp<std::int32_t>(getInt32(b, 540), 0, ControlRecord::kDataSize);
    r.data = std::string(b.substr(28, static_cast<std::size_t>(il)));
    return r;
}

std::optional<std::string> dddFile(const CommandTable &commands, const std::string &login,
                                   const std::string &name)
{
    const CommandTable::Entry *e = commands.find("DDDListaPlikow");
    const DddCommand *c = e ? e->handler.target<DddCommand>() : nullptr;
    return c ? c->store->file(login, name) : std::nullopt;
}

void registerDddCommands(CommandTable &table)
{
    auto store = std::make_shared<DddStore>();
    table.add("DDDWriteCTRL", DddCommand{store, &DddStore::write});
    table.add("DDDReadCTRL", DddCommand{store, &DddStore::read});
    table.add("DDDListaPlikow", DddCommand{store, &DddStore::list});
}

} // namespace fleetsim
