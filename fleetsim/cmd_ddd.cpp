// The remote tachograph download: DDDWriteCTRL (the client's control records), DDDReadCTRL (the
// vehicle units' records, as 544-byte records) and DDDListaPlikow (the files finished downloads
// left).
//
// Each vehicle of an account has at most one exchange, the vehicle unit's side of it:
//   start (kind 2): the period's 8 bytes must be in the byte order of the serial number's range
//   and name a period the unit holds data for, else the state says so (102, TRANS 0, KOD 1; KOD 6
//   for a start without 8 bytes). A vehicle without a tachograph answers KOD 16, a truck that
//   confirms the link by a state KOD 255 (ddd::linkConfirmedByState, Ddd.h); a start whose
//   download would hold nothing (RemoteDownload.h: an empty slot, no held day) KOD 1.
//   -> for some vehicles a protocol switch request first (kind 101), waiting for the client's
//   acknowledgement (kind 4: the request's first 6 bytes with byte 4 set to 02)
//   -> the authentication script's commands as card frames (kind 101), the first one telling the
//   tachograph's protocol (C5 FC ..); each waits for the card's answer (kind 1), which must be the
//   expected company card's answer, else the state gives TRANS 0, KOD 13
//   -> after the script the transmission has begun: the state gives TRANS = ddd::kFirstBlock,
//   growing by a step on each state it gives (ddd::kTransferSteps of them), then the end:
//   TRANS 0, KOD 0 and the file's name in the data, the file (remoteDownload of the start's
//   vehicle, mask, period and moment) listed by DDDListaPlikow and served by BinTransPlikTemp
//   with LOC 2 from then on. The end state stays until a stop or a new start.
// A poll for the vehicle with FKAS 101 gives its next frame (each frame once) and, when no frame
// waits, its state; a poll for all vehicles, or for one without FKAS 101, gives the states of the
// exchanges that have one. Every state of a transmission a poll gives moves it on by a step. A
// stop (kind 3) ends the exchange at any point; a new start replaces it.
//
// The account's switches (Accounts.h), for every vehicle of the account and read at the start:
// DDDMILCZENIE: the device never answers (no frame, no state: the client times out); DDDKODBLEDU
// (a code, e.g. 1 or 15): the transmission ends with TRANS 0 and that code, no file;
// DDDTRANSUJEMNY: it ends with TRANS -1 (KOD 0), no file.
#include "fleetsim/Accounts.h"
#include "fleetsim/Backend.h"
#include "fleetsim/CardHistory.h"
#include "fleetsim/CompanyCard.h"
#include "fleetsim/Ddd.h"
#include "fleetsim/RemoteDownload.h"
#include "fleetsim/Simulation.h"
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

enum class Phase {
    Switch,   // the switch request waits to be fetched, then for its acknowledgement
    Card,     // the script's frame of `step` waits to be fetched, then for its answer
    Transfer, // the authentication passed; `transferStep` states given
    Done,     // the end state: `endTrans`, `kod`, the file's name
    Failed,   // ended with `kod`
    Silent,   // a device that never answers
};

struct Exchange
{
    std::int32_t sn = 0;
    int vehicleIndex = 0;
    std::int32_t request = 0; // TRANS of the start: what the job asks for
    std::string period;       // the start's 8 bytes
    double moment = 0;        // of the start
    Phase phase = Phase::Card;
    bool frameOut = false; // the current frame was fetched and waits for its answer
    std::size_t step = 0;  // the script's command in question
    int protocol = 0;
    std::string switchFrame;
    std::int32_t kod = 0;
    int transferStep = 0;
    std::int32_t endTrans = 0;
    std::string fileName;     // cp1250, of the end state
    std::string fileBytes;    // kept on the server at the end
    std::int32_t endCode = 0; // the account's switches at the start
    bool negativeTrans = false;
};

struct StoredFile
{
    std::int32_t sn = 0;
    std::string name; // cp1250
    std::string bytes;
};

// The finished downloads an account keeps (a vehicle unit's file of a year is some megabytes).
constexpr std::size_t kKeptFiles = 200;

struct AccountDdd
{
    std::map<std::int32_t, Exchange> running;
    std::vector<StoredFile> files;
};

// The vehicle units expect the demo account's company card.
const AuthenticationScript &script()
{
    static const AuthenticationScript s(CompanyCard::kDemoSeed);
    return s;
}

bool hasState(const Exchange &e)
{
    return e.phase == Phase::Transfer || e.phase == Phase::Done || e.phase == Phase::Failed;
}

// TRANS of a transmission's state `step` (0 the first): bytes so far, a step of at least a block.
std::int32_t transferred(const Exchange &e, int step)
{
    const std::size_t stepBytes
            = std::max<std::size_t>(ddd::kFirstBlock, e.fileBytes.size() / ddd::kTransferSteps);
    return static_cast<std::int32_t>(
            std::min<std::size_t>(ddd::kFirstBlock + std::size_t(step) * stepBytes, 0x7FFFFFFF));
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
    // The state the exchange gives now; a transmission moves on by a step (under m_mutex).
    ControlRecord nextState(AccountDdd &acc, Exchange &e);
    // The authentication passed: the file is made (under m_mutex).
    void beginTransfer(CommandContext &ctx, Exchange &e);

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

void DddStore::beginTransfer(CommandContext &ctx, Exchange &e)
{
    e.phase = Phase::Transfer;
    e.transferStep = 0;
    if (e.endCode != 0) {
        e.kod = e.endCode;
        return;
    }
    if (e.negativeTrans)
        return;
    RemoteDownload d
            = remoteDownload(ctx.backend.fleet(), e.vehicleIndex, e.request, e.period, e.moment);
    if (d.kod != 0) {
        // the start checked what the download holds: it cannot fail here
        e.endCode = e.kod = d.kod;
        return;
    }
    e.fileName = std::move(d.name);
    e.fileBytes = std::move(d.bytes);
}

ControlRecord DddStore::nextState(AccountDdd &acc, Exchange &e)
{
    ControlRecord r;
    r.sn = e.sn;
    r.typ = ddd::State;
    if (e.phase == Phase::Transfer) {
        if (e.transferStep < ddd::kTransferSteps) {
            r.trans = transferred(e, e.transferStep++);
            return r;
        }
        e.phase = Phase::Done;
        if (e.endCode != 0) {
            e.endTrans = 0;
        } else if (e.negativeTrans) {
            e.endTrans = -1;
            e.kod = 0;
        } else {
            e.endTrans = 0;
            e.kod = 0;
            // kept from the end on, listed and served; a later download of the same name (the
            // same vehicle or card in the same minute) replaces it
            auto it = std::find_if(acc.files.begin(), acc.files.end(),
                                   [&](const StoredFile &f) { return f.name == e.fileName; });
            StoredFile f{e.sn, e.fileName, std::move(e.fileBytes)};
            if (it != acc.files.end()) {
                *it = std::move(f);
            } else {
                acc.files.push_back(std::move(f));
                // a server that runs for weeks keeps the newest ones only
                if (acc.files.size() > kKeptFiles)
                    acc.files.erase(acc.files.begin());
            }
        }
    }
    if (e.phase == Phase::Done) {
        r.trans = e.endTrans;
        r.kod = e.kod;
        r.data = e.fileName;
        return r;
    }
    r.kod = e.kod;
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
        e.vehicleIndex = v->index;
        e.request = trans;
        e.period = data;
        e.moment = ctx.now;
        e.protocol = ddd::tachographProtocol(sn);
        e.endCode = ctx.account->dddEndCode;
        e.negativeTrans = ctx.account->dddNegativeTrans;
        const auto fail = [&e](std::int32_t kod) {
            e.phase = Phase::Failed;
            e.kod = kod;
        };
        const bool card = requestedCardSlot(trans) >= 0;
        if (ctx.account->dddSilent) {
            e.phase = Phase::Silent;
        } else if (data.size() != 8) {
            fail(ddd::CodeStartLength);
        } else if (v->kind != VehicleKind::Truck) {
            fail(ddd::CodeNoTachograph);
        } else if (!ddd::periodFits(sn, data, ctx.now)) {
            fail(ddd::CodeNoData);
        } else if (ddd::decodePeriod(sn, data)->everything && !card
                   && ddd::linkConfirmedByState(sn)) {
            fail(ddd::CodeLinkConfirmed);
        } else if (const std::int32_t kod
                   = remoteDownload(ctx.backend.fleet(), v->index, trans, data, ctx.now, false)
                             .kod) {
            fail(kod);
        } else if (ddd::asksProtocolSwitch(sn)) {
            e.phase = Phase::Switch;
            e.switchFrame = ddd::switchRequest(e.protocol);
        }
        acc.running[sn] = std::move(e);
        a.note = "start pobierania";
        return a;
    }
    case ddd::CardAnswer: {
        if (it == acc.running.end())
            throw BadRequest{"Brak pobierania dla pojazdu " + std::to_string(sn)};
        Exchange &e = it->second;
        if (e.phase != Phase::Card || !e.frameOut) {
            a.note = "odpowiedź karty bez pytania: pominięta";
            return a;
        }
        if (!script().expected(e.step, CardBytes(data.begin(), data.end()))) {
            e.phase = Phase::Failed;
            e.kod = ddd::CodeCardRefused;
            a.note = "odpowiedź karty niezgodna";
            return a;
        }
        e.frameOut = false;
        if (++e.step >= script().size())
            beginTransfer(ctx, e);
        a.note = "odpowiedź karty";
        return a;
    }
    case ddd::SwitchAck: {
        if (it == acc.running.end())
            throw BadRequest{"Brak pobierania dla pojazdu " + std::to_string(sn)};
        Exchange &e = it->second;
        if (e.phase == Phase::Switch && e.frameOut
            && data == ddd::switchAcknowledgement(e.switchFrame)) {
            e.phase = Phase::Card;
            e.frameOut = false;
            a.note = "przełączenie protokołu";
        } else {
            a.note = "potwierdzenie bez prośby: pominięte";
        }
        return a;
    }
    case ddd::Stop:
        if (it != acc.running.end())
            acc.running.erase(it);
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
            for (auto &[s, e] : acc.running)
                if (hasState(e))
                    out.push_back(nextState(acc, e));
        } else if (auto it = acc.running.find(*sn); it != acc.running.end() && vehicle) {
            Exchange &e = it->second;
            if (hasState(e)) {
                out.push_back(nextState(acc, e));
            } else if (fkas == ddd::CardFrame && !e.frameOut
                       && (e.phase == Phase::Switch || e.phase == Phase::Card)) {
                // the vehicle unit's next frame for the company card, once
                ControlRecord frame;
                frame.sn = e.sn;
                frame.typ = ddd::CardFrame;
                frame.data = e.phase == Phase::Switch ? e.switchFrame
                                                      : ddd::cardFrame(script().command(e.step),
                                                                       e.protocol, e.step == 0);
                e.frameOut = true;
                out.push_back(frame);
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
