// Files of the account: the prepared files (PrzeslijObszary2 and the older transfer's
// PrzeslijArchiwalneZdarzenia, PrzeslijEventy, PrzeslijEventyIdentyfikatora; TransPlikCzyJest,
// TransPlikBin, and the chunked TransPlikRozpocznij/Transfer/TransferPowtorz/Anuluj), uploads
// (SendFile, DefAutoRaport, SynchronizacjaObszarow3), downloads (BinTransPlikTemp,
// PrzeslijUpdateXML, PrzeslijAdrePak, TransReklamaRAW) and the remote file store (SynchroPLK_*).
// Everything lives under one folder of the data folder (a private temporary one without it); every
// name the client sends is confined there: a folder kind is a path of plain names separated by "\",
// a file name is one plain name.
#include "fleetsim/Backend.h"
#include "fleetsim/Bytes.h"
#include "fleetsim/CardHistory.h"
#include "fleetsim/Ddd.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/Handovers.h"
#include "fleetsim/OrderTerminal.h"
#include "fleetsim/Terminals.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <system_error>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace fleetsim {

namespace {

namespace fs = std::filesystem;

constexpr int kNoSuchFile = 230;            // the file the request names is not there
constexpr int kNotReady = 210;              // the prepared file is not ready yet
constexpr std::size_t kMaxFile = 64u << 20; // what the emulator keeps of one file
constexpr std::size_t kPackNameBytes = 64;
constexpr std::size_t kChunk = 30000; // what one TransPlikTransfer carries
constexpr int kEndOfFile = 201;       // TransPlikTransfer past the last chunk
constexpr int kMaxPreparedDays = 62;  // the period an older-transfer order may span

// A chunked download of a prepared file, one per session: the file the session last found ready.
struct Download
{
    std::string name;
    std::string content;
    std::size_t next = 0;                    // where the next chunk starts
    std::size_t lastStart = 0, lastSize = 0; // the chunk sent last (for TransferPowtorz)
    bool started = false;
};

// What the commands of this file share: created with the command table, so every backend has its
// own. The folder is resolved at the first request (the data folder comes with it).
class FileState
{
public:
    fs::path root(const Backend &b) { return b.filesRoot(); }

    // The session's download is the file it last found ready.
    void select(const std::string &session, const std::string &name, std::string content)
    {
        std::lock_guard lock(m_mutex);
        m_downloads[session] = Download{name, std::move(content)};
    }
    // The size of the selected file, the download starting over; nullopt without one.
    std::optional<std::size_t> start(const std::string &session)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_downloads.find(session);
        if (it == m_downloads.end())
            return std::nullopt;
        it->second.next = it->second.lastStart = it->second.lastSize = 0;
        it->second.started = true;
        return it->second.content.size();
    }
    // The next chunk (again: the one sent last); nullopt past the end or without a download.
    std::optional<std::string> chunk(const std::string &session, bool again)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_downloads.find(session);
        if (it == m_downloads.end() || !it->second.started)
            return std::nullopt;
        Download &d = it->second;
        if (!again) {
            if (d.next >= d.content.size())
                return std::nullopt;
            d.lastStart = d.next;
            d.lastSize = std::min(kChunk, d.content.size() - d.next);
            d.next += d.lastSize;
        } else if (d.lastSize == 0) {
            return std::nullopt;
        }
        return d.content.substr(d.lastStart, d.lastSize);
    }
    // The name of the file the session was downloading (dropped with its download).
    std::optional<std::string> cancel(const std::string &session)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_downloads.find(session);
        if (it == m_downloads.end())
            return std::nullopt;
        std::string name = std::move(it->second.name);
        m_downloads.erase(it);
        return name;
    }

    std::mutex &storeMutex() { return m_storeMutex; }

private:
    std::mutex m_mutex;
    std::mutex m_storeMutex;                     // one writer of the stored files at a time
    std::map<std::string, Download> m_downloads; // by session
};

bool plainName(std::string_view n)
{
    if (n.empty() || n.size() > 200 || n == "." || n.find("..") != std::string_view::npos)
        return false;
    return std::none_of(n.begin(), n.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 32 || u == 127 || c == '/' || c == '\\' || c == ':';
    });
}

std::string requiredName(const CommandContext &ctx, std::string_view tag)
{
    const auto v = ctx.request.tag(tag);
    if (!v || v->empty())
        throw BadRequest{"Brak parametru " + std::string(tag)};
    if (!plainName(*v))
        throw BadRequest{"Niedozwolona nazwa pliku w " + std::string(tag)};
    return std::string(*v);
}

// "Zlecenia\260310", "\QLDT\Wyslane\": plain names separated by "\" (empty parts skipped).
fs::path confinedFolder(std::string_view kind, std::string_view tag, bool mayBeEmpty = false)
{
    fs::path p;
    std::size_t parts = 0;
    while (true) {
        const auto s = kind.find('\\');
        const std::string_view part = kind.substr(0, s);
        if (!part.empty()) {
            if (!plainName(part))
                throw BadRequest{"Niedozwolona nazwa katalogu w " + std::string(tag)};
            p /= std::string(part);
            ++parts;
        }
        if (s == std::string_view::npos)
            break;
        kind.remove_prefix(s + 1);
    }
    if (!parts && !mayBeEmpty)
        throw BadRequest{"Brak katalogu w " + std::string(tag)};
    return p;
}

fs::path accountFolder(FileState &st, const CommandContext &ctx, std::string_view area)
{
    const std::string &login = ctx.account->login;
    if (!plainName(login))
        throw BadRequest{"Konto bez folderu plików"};
    return st.root(ctx.backend) / login / std::string(area);
}

// The bytes of a byte tag: from its opening tag to its last closing tag (the bytes may hold
// anything but 0), with 1,1 -> 0 and 1,2 -> 1. Any other byte after a 1 is refused.
std::string byteValue(const CommandContext &ctx, std::string_view tag)
{
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    const std::string_view body = ctx.request.body;
    const auto a = body.find(open);
    const auto b = body.rfind(close);
    if (a == std::string_view::npos || b == std::string_view::npos || b < a + open.size())
        throw BadRequest{"Brak parametru " + std::string(tag)};
    const std::string_view text = body.substr(a + open.size(), b - a - open.size());
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0')
            throw BadRequest{"Bajt 0 w " + std::string(tag)};
        if (c != '\x01') {
            out.push_back(c);
            continue;
        }
        if (i + 1 >= text.size() || (text[i + 1] != '\x01' && text[i + 1] != '\x02'))
            throw BadRequest{"Niepoprawny zapis bajtów w " + std::string(tag)};
        out.push_back(text[++i] == '\x01' ? '\0' : '\x01');
    }
    if (out.size() > kMaxFile)
        throw BadRequest{"Za duży plik w " + std::string(tag)};
    return out;
}

std::string inflated(const std::string &packed, std::string_view tag)
{
    auto v = inflateBytes(packed, kMaxFile);
    if (!v)
        throw BadRequest{"Niepoprawny strumień zlib w " + std::string(tag)};
    return std::move(*v);
}

void writeFile(const fs::path &path, const std::string &data)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::string error;
    if (ec || !writeFileAtomically(path.string(), data, &error))
        throw std::runtime_error(ec ? ec.message() : error);
}

std::optional<std::string> readFile(const fs::path &path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        return std::nullopt;
    return s;
}

Answer noFile(const std::string &name)
{
    return Answer::error(kNoSuchFile, "Brak pliku " + fromCp1250(name));
}

Answer bytes(std::string data, std::string note = {})
{
    Answer a;
    a.body = std::move(data);
    a.note = std::move(note);
    return a;
}

Answer fileAnswer(const fs::path &path)
{
    auto data = readFile(path);
    if (!data)
        return noFile(path.filename().string());
    return bytes(std::move(*data));
}

// --- prepared files -----------------------------------------------------------------------

Answer prepareAreas(FileState &, CommandContext &ctx)
{
    const auto index = ctx.optionalInt("IDX");
    const AccountTables t = ctx.backend.tables().snapshot(ctx.account->login);
    TagWriter w;
    for (const auto &[id, lines] : t.areas) {
        if (index && *index != id)
            continue;
        w.open("OBSZAR");
        for (const std::string &l : lines)
            w.line(l);
        w.close("OBSZAR");
    }
    TagWriter a;
    a.field("PLIK", ctx.backend.preparedFiles().add(ctx.account->login, deflateBytes(w.text()),
                                                    ctx.backend.preparedFileNotReady()));
    return bytes(a.take());
}

Answer fileReady(FileState &st, CommandContext &ctx)
{
    const std::string name = requiredName(ctx, "PLIK");
    switch (ctx.backend.preparedFiles().poll(ctx.account->login, name)) {
    case PreparedFiles::State::Unknown:
        return noFile(name);
    case PreparedFiles::State::NotReady: {
        Answer a;
        a.status = kNotReady;
        return a;
    }
    case PreparedFiles::State::Ready:
        break;
    }
    // the session's chunked download is the file it last found ready
    if (auto p = ctx.backend.preparedFiles().bytes(ctx.account->login, name))
        st.select(ctx.session, name, std::move(*p));
    return Answer{};
}

Answer preparedFile(FileState &, CommandContext &ctx)
{
    const std::string name = requiredName(ctx, "PLIK");
    PreparedFiles &files = ctx.backend.preparedFiles();
    if (auto p = files.bytes(ctx.account->login, name))
        return bytes(std::move(*p));
    // known but not ready yet, or not the account's at all
    if (files.state(ctx.account->login, name) == PreparedFiles::State::Unknown)
        return noFile(name);
    Answer a;
    a.status = kNotReady;
    return a;
}

// --- the older transfer: events prepared as compressed tag text, fetched in chunks ------------

// The period of an order: whole days from OKRESOD's day to OKRESDO's, clipped to the account.
bool orderPeriod(CommandContext &ctx, double &from, double &to)
{
    const double od = ctx.requiredDate("OKRESOD");
    const double dd = ctx.requiredDate("OKRESDO");
    from = std::floor(od);
    to = std::floor(dd) + 1 - kSecond / 2;
    if (to < from)
        throw BadRequest{"OKRESDO przed OKRESOD"};
    if (std::floor(dd) - std::floor(od) >= kMaxPreparedDays)
        throw BadRequest{"Za długi okres (najwyżej 62 dni)"};
    return ctx.backend.clipToAccount(*ctx.account, from, to);
}

std::vector<EventRecord> eventsOf(CommandContext &ctx, const VehicleSpec &v, double from, double to)
{
    std::vector<EventRecord> out;
    ctx.backend.fleet().events(v.index, from, to, ctx.now, out);
    return out;
}

Answer preparedAnswer(FileState &, CommandContext &ctx, const std::string &text, const char *prefix,
                      std::size_t count)
{
    TagWriter a;
    a.field("PLIK", ctx.backend.preparedFiles().add(ctx.account->login, deflateBytes(text),
                                                    ctx.backend.preparedFileNotReady(), prefix));
    Answer r = bytes(a.take(), std::to_string(count) + " zdarzeń");
    return r;
}

// One archive event as the older blocks carry it (PO with the report kind and the position fix,
// LL in whole kilometres, the three distance counters in metres), with the states of the ignition
// and the door.
void archiveEvent(TagWriter &w, const VehicleSpec &v, const EventRecord &e)
{
    w.open("ZDARZENIE");
    const std::pair<const char *, std::string> fields[] = {
            {"CZ", protocolDate(e.Czas)},
            {"ID", std::to_string(v.id)},
            {"SN", std::to_string(v.sn)},
            {"LA", realText(e.Szerokosc, 6)},
            {"LO", realText(e.Dlugosc, 6)},
            {"KR", std::to_string(e.Kurs)},
            {"VV", std::to_string(std::clamp(e.Predkosc, 0, 255))},
            {"PO", std::to_string(stateWord(e))},
            {"IN", std::to_string(olderInputs(e))},
            {"OU", std::to_string(e.Wyjscia)},
            {"VZ", "30"},
            {"VMV", std::to_string(std::lround(e.NapiecieVM * 10))},
            {"VRV", std::to_string(std::lround(e.NapiecieVR * 10))},
            {"LST", std::to_string(satellites(e))},
            {"KIER", std::to_string(e.Id[0])},
            {"LL", std::to_string(odometerKm(e))},
            {"DS1", std::to_string(e.Licznik1)},
            {"DS2", std::to_string(e.Licznik2)},
            {"DS3", std::to_string(e.Licznik3)},
            {"OBR", std::to_string(e.Obroty)}, // the engine speed, rpm (0 without a reading)
    };
    for (const auto &[tag, value] : fields)
        w.field(tag, value, 1);
    // the fuel level in tenths of a litre and the server's fuel marks (SP "1" a refuelling seen
    // at this event, "2" a drain), which the older reports cut their rows at
    w.field("PAL", std::lround(e.Paliwo * 10), 1);
    if (e.Flagi1 & flag1::Refuel)
        w.field("SP", 1, 1);
    else if (e.Flagi1 & flag1::Drain)
        w.field("SP", 2, 1);
    // states: name 1/2 ignition on/off (input 1), 3/4 door open/closed (input 2)
    std::vector<std::array<int, 4>> states{{(e.Wejscia & 1) ? 1 : 2, 1, (e.Wejscia & 1), 11}};
    if (v.doorInput)
        states.push_back({(e.Wejscia & 2) ? 3 : 4, 2, (e.Wejscia & 2) ? 1 : 0, 13});
    for (const auto &[name, input, active, icon] : states) {
        w.open("STAN", 1);
        w.field("N", name, 2).field("B", icon + (active ? 0 : 1), 2).field("I", input, 2);
        w.field("S", active, 2).field("M", 0, 2).field("P", 0, 2);
        w.close("STAN", 1);
    }
    w.close("ZDARZENIE");
}

Answer orderArchive(FileState &st, CommandContext &ctx)
{
    const std::int32_t sn = ctx.requiredInt("SNPOJAZD");
    double from = 0, to = 0;
    const bool any = orderPeriod(ctx, from, to);
    const VehicleSpec *v = ctx.backend.fleet().bySn(sn);
    if (!v || !ctx.account->seesVehicle(sn))
        throw BadRequest{"Nieznany pojazd w SNPOJAZD"};
    TagWriter w;
    w.open("NAZWY");
    const char *names[]
            = {"Zapłon włączony", "Zapłon wyłączony", "Drzwi otwarte", "Drzwi zamknięte"};
    for (int i = 0; i < 4; ++i) {
        w.open("NAZWA", 1).field("NR", i + 1, 2).field("SS", toCp1250Field(names[i], 20), 2);
        w.close("NAZWA", 1);
    }
    w.close("NAZWY");
    std::size_t count = 0;
    if (any)
        for (const EventRecord &e : eventsOf(ctx, *v, from, to)) {
            if (inParkedSilence(ctx.backend, *v, e))
                continue;
            archiveEvent(w, *v, e);
            ++count;
        }
    return preparedAnswer(st, ctx, w.text(), "ARCHIWUM_", count);
}

Answer orderEvents(FileState &st, CommandContext &ctx)
{
    std::vector<std::int32_t> sns;
    std::string_view list = ctx.request.tag("SNPOJAZD").value_or("");
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        if (comma > at) {
            const auto n = parseInt32(list.substr(at, comma - at));
            if (!n)
                throw BadRequest{"Niepoprawny numer pojazdu w SNPOJAZD"};
            sns.push_back(*n);
        }
        at = comma + 1;
    }
    if (sns.empty())
        throw BadRequest{"Brak parametru SNPOJAZD"};
    ctx.optionalDate("INSTRG1");
    ctx.optionalDate("INSTRG2");
    ctx.optionalInt("TRYB");
    double from = 0, to = 0;
    const bool any = orderPeriod(ctx, from, to);
    std::string text;
    std::size_t count = 0;
    for (std::int32_t sn : sns) {
        const VehicleSpec *v = ctx.backend.fleet().bySn(sn);
        if (!any || !v || !ctx.account->seesVehicle(sn))
            continue;
        for (const EventRecord &e : eventsOf(ctx, *v, from, to)) {
            text += evBlock(e);
            ++count;
        }
    }
    Answer a = preparedAnswer(st, ctx, text, "EVENTY_", count);
    // the newest change notice, so that the client knows which it has seen
    const auto notices = ctx.backend.accounts().noticesAfter(0);
    if (!notices.empty())
        a.body += TagWriter().field("IDZNEV", notices.back().id).text();
    return a;
}

Answer orderIdentifierEvents(FileState &st, CommandContext &ctx)
{
    const std::int32_t ident = ctx.requiredInt("IDENT");
    double from = 0, to = 0;
    const bool any = orderPeriod(ctx, from, to);
    std::string text;
    std::size_t count = 0;
    if (any && ident != 0)
        for (int vi : ctx.backend.vehiclesOf(*ctx.account))
            for (const EventRecord &e : eventsOf(ctx, ctx.backend.fleet().vehicles()[vi], from, to))
                if (std::find(e.Id.begin(), e.Id.end(), ident) != e.Id.end()) {
                    text += evBlock(e);
                    ++count;
                }
    return preparedAnswer(st, ctx, text, "IDENT_", count);
}

Answer downloadStart(FileState &st, CommandContext &ctx)
{
    const auto size = st.start(ctx.session);
    if (!size)
        return Answer::error(kNoSuchFile, "Brak gotowego pliku do pobrania");
    TagWriter w;
    w.field("ROZMIAR", static_cast<long long>(*size));
    return bytes(w.take());
}

Answer downloadChunk(FileState &st, CommandContext &ctx, bool again)
{
    auto c = st.chunk(ctx.session, again);
    if (!c) {
        Answer a;
        a.status = kEndOfFile;
        a.note = "koniec pliku";
        return a;
    }
    const std::string note = std::to_string(c->size()) + " B";
    return bytes(std::move(*c), note);
}

Answer downloadCancel(FileState &st, CommandContext &ctx)
{
    if (auto name = st.cancel(ctx.session))
        ctx.backend.preparedFiles().remove(*name);
    return bytes({});
}

// --- uploads and downloads ----------------------------------------------------------------

// The terminals' folder of the files sent to them (documents listed as DOW).
const fs::path kTerminalUploads = fs::path("QLDT") / "Wyslane";

Answer sendFile(FileState &st, CommandContext &ctx)
{
    const fs::path folder = confinedFolder(ctx.text("PATH"), "PATH", true);
    const std::string name = requiredName(ctx, "FILE");
    const std::string data = inflated(byteValue(ctx, "PACK"), "PACK");
    {
        std::lock_guard lock(st.storeMutex());
        writeFile(accountFolder(st, ctx, "terminal") / folder / name, data);
    }
    if (folder == kTerminalUploads)
        ctx.backend.state().account(ctx.account->login, [&](AccountState &acc) {
            auto it = std::find_if(acc.terminalUploads.begin(), acc.terminalUploads.end(),
                                   [&](const TerminalUpload &u) { return u.name == name; });
            if (it == acc.terminalUploads.end())
                acc.terminalUploads.push_back({attachmentSerial(name), name, ctx.now});
            else
                it->time = ctx.now;
            return 0;
        });
    return bytes({}, std::to_string(data.size()) + " B");
}

// --- the orders the terminals took -------------------------------------------------------

inline constexpr double kFollowedDays = 8;

// An order a vehicle's terminal took, followed to the clock.
struct TakenOrder
{
    std::int32_t sn = 0;
    TerminalOrderKey key;
    std::vector<StagePoint> stages;
    OrderProgress progress;
    std::string preview; // the stored preview document as it was read
};

// The orders of the account's terminals (of the vehicles it sees, `sn` only when above 0), each
// from the last stages document sent for it, with the preview document and order ini the client
// stored for it. An order whose documents do not read is left out.
std::vector<TakenOrder> takenOrders(FileState &st, CommandContext &ctx, std::int32_t sn = 0)
{
    const std::vector<TerminalUpload> uploads = ctx.backend.state().account(
            ctx.account->login, [](AccountState &acc) { return acc.terminalUploads; });
    const FleetModel &fleet = ctx.backend.fleet();
    std::map<std::string, std::pair<std::int32_t, ReceivedFile>> last; // by order key
    std::vector<std::int32_t> serials;
    for (const TerminalUpload &u : uploads)
        if (u.sn > 0 && (sn <= 0 || u.sn == sn)
            && std::find(serials.begin(), serials.end(), u.sn) == serials.end())
            serials.push_back(u.sn);
    for (std::int32_t s : serials) {
        if (!ctx.account->seesVehicle(s))
            continue;
        for (ReceivedFile &f : receivedFiles(fleet, uploads, s)) {
            // the preview reads a week back at most: older orders keep what was last written
            if (f.kind != kStagesDocumentKind || f.extension != ".xml"
                || ctx.now - f.time > kFollowedDays)
                continue;
            const auto key = orderKeyOfBase(f.base);
            const VehicleSpec *v = fleet.bySn(s);
            if (!key || !v || v->id != key->vehicleId)
                continue;
            const std::string id = f.base;
            last[id] = {s, std::move(f)};
        }
    }
    std::vector<TakenOrder> out;
    const fs::path store = accountFolder(st, ctx, "magazyn");
    const fs::path received = accountFolder(st, ctx, "terminal") / kTerminalUploads;
    for (const auto &[id, entry] : last) {
        const auto &[s, f] = entry;
        const auto key = orderKeyOfBase(f.base);
        const std::string name = std::to_string(key->vehicleId) + "-" + std::to_string(key->uid);
        std::optional<std::string> document, preview, ini;
        {
            std::lock_guard lock(st.storeMutex());
            document = readFile(received / f.name);
            preview = readFile(store / "ZleceniaPodglad" / key->day / (name + ".xml"));
            ini = readFile(store / "Zlecenia" / key->day / (name + ".ini"));
        }
        const auto stages = document ? parseStagesDocument(*document) : std::nullopt;
        if (!stages || !preview)
            continue;
        TakenOrder o;
        o.sn = s;
        o.key = *key;
        o.stages = stagePoints(*preview, ini.value_or(std::string()), *stages);
        if (o.stages.empty())
            continue;
        o.progress = orderProgress(fleet, *fleet.bySn(s), key->uid, o.stages, f.time, ctx.now);
        o.preview = std::move(*preview);
        out.push_back(std::move(o));
    }
    return out;
}

// Before the client reads the preview documents or the result files: both brought up to the
// clock for every order a terminal took.
void refreshTakenOrders(FileState &st, CommandContext &ctx)
{
    const std::string kind = ctx.text("TYP");
    if (!kind.starts_with("ZleceniaPodglad") && !kind.starts_with("ZleceniaRaporty"))
        return;
    const fs::path store = accountFolder(st, ctx, "magazyn");
    for (const TakenOrder &o : takenOrders(st, ctx)) {
        const std::string name = std::to_string(o.key.vehicleId) + "-" + std::to_string(o.key.uid);
        const auto preview = updatedPreview(o.preview, o.progress, o.stages);
        std::lock_guard lock(st.storeMutex());
        if (preview)
            writeFile(store / "ZleceniaPodglad" / o.key.day / (name + ".xml"), *preview);
        writeFile(store / "ZleceniaRaporty" / o.key.day / (name + ".ini"),
                  resultFile(o.key, o.stages, o.progress));
    }
}

// A definition pack must unpack into one folder: a folder head (size -1) first, then files and
// subfolders, each folder closed by its end marker ("!%Koniec!", size 0), nothing after the last
// one. Every name is one plain name of at most 64 bytes (never a path, "." or ".."), and every
// file's size lies within the bytes that are left. The reason in `why` otherwise.
bool packUnpacks(std::string_view data, std::string &why)
{
    constexpr std::size_t kHead = 72;
    constexpr std::string_view kEnd = "!%Koniec!";
    std::size_t pos = 0;
    int depth = 0;
    bool opened = false;
    while (pos < data.size()) {
        if (data.size() - pos < kHead) {
            why = "niepełny nagłówek wpisu";
            return false;
        }
        const std::size_t n = static_cast<unsigned char>(data[pos]);
        if (n > kPackNameBytes) {
            why = "za długa nazwa wpisu";
            return false;
        }
        const std::string_view name = data.substr(pos + 1, n);
        std::uint32_t raw = 0;
        for (int i = 3; i >= 0; --i)
            raw = (raw << 8) | static_cast<unsigned char>(data[pos + 68 + i]);
        const auto size = static_cast<std::int32_t>(raw);
        pos += kHead;
        if (size == 0 && name == kEnd) {
            if (depth == 0) {
                why = "znacznik końca poza katalogiem";
                return false;
            }
            if (--depth == 0 && pos != data.size()) {
                why = "dane za końcem paczki";
                return false;
            }
            continue;
        }
        if (!plainName(name)) {
            why = "niedozwolona nazwa wpisu";
            return false;
        }
        if (size == -1) {
            if (opened && depth == 0) {
                why = "dane za końcem paczki";
                return false;
            }
            opened = true;
            ++depth;
            continue;
        }
        if (depth == 0) {
            why = "plik poza katalogiem";
            return false;
        }
        if (size < -1 || static_cast<std::size_t>(size) > data.size() - pos) {
            why = "rozmiar wpisu poza danymi";
            return false;
        }
        pos += static_cast<std::size_t>(size);
    }
    if (!opened || depth != 0) {
        why = "niezakończona paczka";
        return false;
    }
    return true;
}

Answer reportDefinition(FileState &st, CommandContext &ctx)
{
    const std::string name = requiredName(ctx, "NAZWA");
    const std::string data = inflated(byteValue(ctx, "PACK"), "PACK");
    std::string why;
    if (!packUnpacks(data, why))
        throw BadRequest{"Niepoprawna paczka w PACK: " + why};
    std::lock_guard lock(st.storeMutex());
    writeFile(accountFolder(st, ctx, "autoraporty") / name, data);
    return bytes({}, std::to_string(data.size()) + " B");
}

// Areas sent as one pack: each OBSZAR block is kept as SynchronizacjaObszaru2 keeps one; the
// answer pairs the client's local identifiers with the server's.
Answer syncAreaPack(FileState &, CommandContext &ctx)
{
    const std::string text = inflated(byteValue(ctx, "PACK"), "PACK");
    const auto blocks = blocksOf(text, "OBSZAR");
    TagWriter w;
    int accepted = 0;
    std::string error;
    // the account keeps at most its limit of areas: a new one past it is refused, a known one is
    // replaced; only the accepted areas are answered
    const int limit = ctx.backend.tables().areaLimit(ctx.account->login);
    const bool saved = ctx.backend.tables().change(
            ctx.account->login,
            [&](AccountTables &t) {
                for (const auto &block : blocks) {
                    std::int32_t local = 0, given = 0;
                    for (std::string_view l : block) {
                        std::string tag;
                        std::string_view value;
                        if (fieldOf(l, tag, value) && tag == "ID")
                            local = parseInt32(value).value_or(0);
                        else if (fieldOf(l, tag, value) && tag == "IDSRV")
                            given = parseInt32(value).value_or(0);
                    }
                    const bool known = given > 0 && t.areas.count(given);
                    if (!known && limit > 0 && static_cast<int>(t.areas.size()) >= limit)
                        continue;
                    const std::int32_t id = known ? given : t.nextAreaId++;
                    std::vector<std::string> lines;
                    for (std::string_view l : block) {
                        std::string tag;
                        std::string_view value;
                        if (fieldOf(l, tag, value) && (tag == "ID" || tag == "IDSRV"))
                            lines.push_back("\t<" + tag + ">" + std::to_string(id) + "</" + tag
                                            + ">");
                        else
                            lines.emplace_back(l);
                    }
                    t.areas[id] = std::move(lines);
                    w.field("IDS", std::to_string(local) + ";" + std::to_string(id));
                    ++accepted;
                }
                if (accepted)
                    TableStore::bump(t, 3, ctx.now);
                return accepted > 0;
            },
            &error);
    if (!saved && accepted)
        return Answer::error(status::Internal, "Nie zapisano obszarów: " + error);
    w.field("CNT", accepted);
    return bytes(w.take());
}

// A document of a vehicle's conversation, "SN\name": a photo its terminal took (LOC 1) or a file
// uploaded for it (LOC 3, the name beginning with its SN). None for another name.
std::optional<Answer> terminalDocument(FileState &st, CommandContext &ctx, std::string_view file,
                                       int loc)
{
    const auto cut = file.find('\\');
    if (cut == std::string_view::npos)
        return std::nullopt;
    const auto sn = parseInt32(file.substr(0, cut));
    const std::string_view name = file.substr(cut + 1);
    const VehicleSpec *v = sn ? ctx.backend.fleet().bySn(*sn) : nullptr;
    if (!v || !ctx.account->seesVehicle(v->sn))
        return std::nullopt;
    if (loc == 1) {
        if (ctx.backend.options().handovers)
            if (auto package = handoverPackage(ctx.backend.fleet(), *v, name, ctx.now))
                return bytes(std::move(*package), "protokół przekazania");
        if (auto photo = photoBytes(ctx.backend.fleet(), *v, name, ctx.now))
            return bytes(std::move(*photo), "zdjęcie z terminala");
        // the delivery notes scanned at the orders' unloading stages
        if (name.starts_with("skan_"))
            for (const TakenOrder &o : takenOrders(st, ctx, v->sn))
                for (const std::string &scan : o.progress.scans)
                    if (scan == name)
                        return bytes(photoJpeg((std::uint64_t(std::uint32_t(v->sn)) << 32)
                                               ^ std::hash<std::string>{}(scan)),
                                     "skan z terminala");
        return std::nullopt;
    }
    const bool uploaded = ctx.backend.state().account(ctx.account->login, [&](AccountState &acc) {
        return std::any_of(
                acc.terminalUploads.begin(), acc.terminalUploads.end(),
                [&](const TerminalUpload &u) { return u.sn == v->sn && u.name == name; });
    });
    if (!uploaded)
        return std::nullopt;
    std::lock_guard lock(st.storeMutex());
    return fileAnswer(accountFolder(st, ctx, "terminal") / kTerminalUploads / std::string(name));
}

Answer tempFile(FileState &st, CommandContext &ctx)
{
    const auto loc = ctx.optionalInt("LOC").value_or(0);
    if (loc < 0 || loc > 3)
        throw BadRequest{"Niepoprawna lokalizacja LOC"};
    // "SN\name" for the documents of a terminal: a short path of plain names
    const std::string file = ctx.text("FILE");
    const fs::path rel = confinedFolder(file, "FILE");
    if (loc == 1 || loc == 3)
        if (auto doc = terminalDocument(st, ctx, file, loc))
            return std::move(*doc);
    if (loc == 2) {
        // the tachograph files: of finished remote downloads, and the weekly card downloads
        if (auto ddd = dddFile(ctx.backend.commands(), ctx.account->login, file))
            return bytes(std::move(*ddd), "plik tachografu");
        if (auto card = cardHistoryAnswer(ctx, file))
            return std::move(*card);
    }
    return fileAnswer(accountFolder(st, ctx, "lokalizacja" + std::to_string(loc)) / rel);
}

Answer sharedFile(FileState &st, CommandContext &ctx, const char *name)
{
    return fileAnswer(st.root(ctx.backend) / "wspolne" / name);
}

// --- the remote file store ----------------------------------------------------------------

// Store types that name another type's folder: the client fetches the vehicle templates it lists
// under "SzablonyPojazdow_Trasy" by a second name.
std::string storeKind(std::string kind)
{
    if (kind == "PTV_SzablonyPojazdow")
        return "SzablonyPojazdow_Trasy";
    return kind;
}

fs::path storeFolder(FileState &st, CommandContext &ctx)
{
    return accountFolder(st, ctx, "magazyn") / confinedFolder(storeKind(ctx.text("TYP")), "TYP");
}

// A "*" in the name stands for the first number under which the folder has no file yet. A "*"
// after a "-" (an order's "<vehicle>-*.ini") numbers within the whole folder: the number is one
// that no file carries after a "-" before the same ending, whatever stands before it, so that an
// order moved to another vehicle never takes the name of another order of the day.
std::string storedName(const fs::path &folder, const std::string &name)
{
    const auto star = name.find('*');
    if (star == std::string::npos)
        return name;
    std::vector<std::string> present;
    const bool folderWide = star > 0 && name[star - 1] == '-';
    if (folderWide) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            present.push_back(it->path().filename().string());
    }
    const std::string ending = name.substr(star + 1);
    for (int n = 1;; ++n) {
        std::string candidate = name;
        candidate.replace(star, 1, std::to_string(n));
        std::error_code ec;
        if (fs::exists(folder / candidate, ec))
            continue;
        const std::string mark = "-" + std::to_string(n) + ending;
        const bool taken = std::any_of(present.begin(), present.end(), [&](const std::string &f) {
            return f.size() >= mark.size()
                   && f.compare(f.size() - mark.size(), mark.size(), mark) == 0;
        });
        if (!taken)
            return candidate;
    }
}

Answer storeWrite(FileState &st, CommandContext &ctx, bool append)
{
    const fs::path folder = storeFolder(st, ctx);
    const std::string name = requiredName(ctx, "NAZWA");
    if (!append)
        ctx.optionalInt("NRGLOBAL");
    std::string data = byteValue(ctx, "BIN");
    std::lock_guard lock(st.storeMutex());
    const std::string stored = append ? name : storedName(folder, name);
    if (append) {
        if (auto old = readFile(folder / stored)) {
            if (old->size() + data.size() > kMaxFile)
                throw BadRequest{"Za duży plik"};
            data = *old + data;
        }
    }
    writeFile(folder / stored, data);
    TagWriter w;
    w.field("NAZWA", stored);
    return bytes(w.take(), std::to_string(data.size()) + " B");
}

bool matches(std::string_view mask, std::string_view name)
{
    if (mask.empty())
        return name.empty();
    if (mask[0] == '*') {
        // "*.*" also takes names without a dot, as a file-system listing does
        if (mask == "*.*" || mask == "*")
            return true;
        for (std::size_t i = 0; i <= name.size(); ++i)
            if (matches(mask.substr(1), name.substr(i)))
                return true;
        return false;
    }
    if (name.empty())
        return false;
    if (mask[0] != '?'
        && std::toupper(static_cast<unsigned char>(mask[0]))
                   != std::toupper(static_cast<unsigned char>(name[0])))
        return false;
    return matches(mask.substr(1), name.substr(1));
}

Answer storeList(FileState &st, CommandContext &ctx)
{
    refreshTakenOrders(st, ctx);
    const std::string kind = ctx.text("TYP");
    const fs::path folder = storeFolder(st, ctx);
    std::string mask = ctx.text("MASKA");
    if (mask.empty())
        mask = "*";
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(folder, ec)) {
        const std::string n = e.path().filename().string();
        if (e.is_regular_file() && !n.ends_with(".tmp") && matches(mask, n))
            names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    TagWriter w;
    w.field("NZ", kind);
    for (const std::string &n : names)
        w.field("FILE", n);
    return bytes(w.take());
}

Answer storeRead(FileState &st, CommandContext &ctx)
{
    refreshTakenOrders(st, ctx);
    return fileAnswer(storeFolder(st, ctx) / requiredName(ctx, "NAZWA"));
}

// The files in the archive form: a 72-byte head (name length, 64 name bytes, 3 unused, the
// 32-bit little-endian size at 68) before each file's bytes. Names not in the folder are left out.
Answer storeReadMany(FileState &st, CommandContext &ctx)
{
    refreshTakenOrders(st, ctx);
    const fs::path folder = storeFolder(st, ctx);
    std::string pack;
    for (std::string_view line : splitLines(ctx.request.body)) {
        std::string tag;
        std::string_view value;
        if (!fieldOf(line, tag, value) || tag != "NAZWA")
            continue;
        if (!plainName(value) || value.size() > kPackNameBytes)
            throw BadRequest{"Niedozwolona nazwa pliku w NAZWA"};
        const auto data = readFile(folder / std::string(value));
        if (!data)
            continue;
        if (pack.size() + 72 + data->size() > kMaxFile)
            throw BadRequest{"Za duża paczka plików"};
        pack += RecordWriter(72)
                        .shortString(0, value, kPackNameBytes)
                        .le32(68, std::int64_t(data->size()))
                        .bytes();
        pack += *data;
    }
    return bytes(std::move(pack));
}

Answer storeDelete(FileState &st, CommandContext &ctx)
{
    const fs::path path = storeFolder(st, ctx) / requiredName(ctx, "NAZWA");
    std::lock_guard lock(st.storeMutex());
    std::error_code ec;
    if (!fs::remove(path, ec))
        return noFile(path.filename().string());
    return bytes({});
}

Answer storeRename(FileState &st, CommandContext &ctx)
{
    const fs::path folder = storeFolder(st, ctx);
    const std::string from = requiredName(ctx, "NAZWA1");
    const std::string to = requiredName(ctx, "NAZWA2");
    std::lock_guard lock(st.storeMutex());
    std::error_code ec;
    if (!fs::is_regular_file(folder / from, ec))
        return noFile(from);
    // the store renames as the server's file system does: never over a file that is there
    if (fs::exists(folder / to, ec))
        throw BadRequest{"Plik " + to + " już istnieje"};
    fs::rename(folder / from, folder / to, ec);
    if (ec)
        throw std::runtime_error(ec.message());
    return bytes({});
}

} // namespace

std::string Backend::storeFolder(const std::string &login, const std::string &kind) const
{
    if (!plainName(login))
        return {};
    try {
        return (fs::path(filesRoot()) / login / "magazyn" / confinedFolder(storeKind(kind), "TYP"))
                .string();
    } catch (const BadRequest &) {
        return {};
    }
}

bool Backend::placeStoreFile(const std::string &login, const std::string &kind,
                             const std::string &name, const std::string &data, std::string *error)
{
    const std::string folder = storeFolder(login, kind);
    if (folder.empty() || !plainName(name)) {
        if (error)
            *error = "not a plain name: " + login + ", " + kind + ", " + name;
        return false;
    }
    try {
        writeFile(fs::path(folder) / name, data);
    } catch (const std::exception &e) {
        if (error)
            *error = e.what();
        return false;
    }
    return true;
}

bool Backend::clearStoreFolder(const std::string &login, const std::string &kind)
{
    const std::string folder = storeFolder(login, kind);
    if (folder.empty())
        return false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return false;
    for (const auto &e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file())
            fs::remove(e.path(), ec);
    return !ec;
}

void registerFileCommands(CommandTable &table)
{
    auto st = std::make_shared<FileState>();
    auto bind = [st](Answer (*f)(FileState &, CommandContext &)) {
        return [st, f](CommandContext &ctx) {
            return f(*st, ctx);
        };
    };
    table.add("PrzeslijObszary2", bind(prepareAreas));
    table.add("TransPlikCzyJest", bind(fileReady));
    table.add("TransPlikBin", bind(preparedFile));
    table.add("PrzeslijArchiwalneZdarzenia", bind(orderArchive));
    table.add("PrzeslijEventy", bind(orderEvents));
    table.add("PrzeslijEventyIdentyfikatora", bind(orderIdentifierEvents));
    table.add("TransPlikRozpocznij", bind(downloadStart));
    table.add("TransPlikTransfer",
              [st](CommandContext &ctx) { return downloadChunk(*st, ctx, false); });
    table.add("TransPlikTransferPowtorz",
              [st](CommandContext &ctx) { return downloadChunk(*st, ctx, true); });
    table.add("TransPlikAnuluj", bind(downloadCancel));
    table.add("SendFile", bind(sendFile));
    table.add("DefAutoRaport", bind(reportDefinition));
    table.add("SynchronizacjaObszarow3", bind(syncAreaPack));
    table.add("BinTransPlikTemp", bind(tempFile));
    table.add("PrzeslijUpdateXML",
              [st](CommandContext &ctx) { return sharedFile(*st, ctx, "aktualizacja.bin"); });
    table.add("PrzeslijAdrePak",
              [st](CommandContext &ctx) { return sharedFile(*st, ctx, "adrepak.bin"); });
    table.add("TransReklamaRAW",
              [st](CommandContext &ctx) { return sharedFile(*st, ctx, "reklama.jpg"); });
    table.add("SynchroPLK_SendFile",
              [st](CommandContext &ctx) { return storeWrite(*st, ctx, false); });
    table.add("SynchroPLK_AddFile",
              [st](CommandContext &ctx) { return storeWrite(*st, ctx, true); });
    table.add("SynchroPLK_ListFile", bind(storeList));
    table.add("SynchroPLK_RecvFile", bind(storeRead));
    table.add("SynchroPLK_RecvMultiFile", bind(storeReadMany));
    table.add("SynchroPLK_DelFile", bind(storeDelete));
    table.add("SynchroPLK_RenameFile", bind(storeRename));
}

} // namespace fleetsim
