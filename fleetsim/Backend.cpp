#include "fleetsim/Backend.h"

#include "fleetsim/AreaMarks.h"
#include "fleetsim/DemoTables.h"
#include "fleetsim/Farm.h"
#include "fleetsim/FieldCoverage.h"
#include "fleetsim/Integrations.h"
#include "fleetsim/PeriodMarks.h"

#include "fleetsim/Live.h"
#include "fleetsim/StageTypeSets.h"
#include "fleetsim/SubAccountSessions.h"
#include "fleetsim/Text.h"
#include "fleetsim/VehicleTemplates.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace fleetsim {

Answer Answer::error(int code, const std::string &reason)
{
    Answer a;
    a.status = code;
    TagWriter w;
    w.field("BLAD", toCp1250(reason));
    a.body = w.take();
    a.note = reason;
    return a;
}

std::optional<std::string_view> ParsedRequest::tag(std::string_view name) const
{
    return tagValue(body, name);
}

std::optional<std::int32_t> CommandContext::optionalInt(std::string_view t) const
{
    auto v = request.tag(t);
    if (!v || v->empty())
        return std::nullopt;
    auto n = parseInt32(*v);
    if (!n)
        throw BadRequest{"Niepoprawna liczba w " + std::string(t)};
    return n;
}

std::int32_t CommandContext::requiredInt(std::string_view t) const
{
    auto n = optionalInt(t);
    if (!n)
        throw BadRequest{"Brak parametru " + std::string(t)};
    return *n;
}

std::optional<double> CommandContext::optionalDate(std::string_view t) const
{
    auto v = request.tag(t);
    if (!v || v->empty())
        return std::nullopt;
    auto d = parseProtocolDate(*v);
    if (!d)
        throw BadRequest{"Niepoprawna data w " + std::string(t)};
    return d;
}

double CommandContext::requiredDate(std::string_view t) const
{
    auto d = optionalDate(t);
    if (!d)
        throw BadRequest{"Brak daty " + std::string(t)};
    return *d;
}

std::string CommandContext::text(std::string_view t) const
{
    auto v = request.tag(t);
    return v ? std::string(*v) : std::string{};
}

void CommandTable::add(std::string name, CommandHandler handler, bool needsSession)
{
    if (m_entries.count(name))
        m_repeated.push_back(name);
    m_entries[std::move(name)] = Entry{std::move(handler), needsSession};
}

const CommandTable::Entry *CommandTable::find(std::string_view name) const
{
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandTable::names() const
{
    std::vector<std::string> v;
    for (const auto &[k, e] : m_entries)
        v.push_back(k);
    return v;
}

CommandTable CommandTable::standard()
{
    CommandTable t;
    registerLoginCommands(t);
    registerVehicleCommands(t);
    registerEventCommands(t);
    registerTableCommands(t);
    registerAreaCommands(t);
    registerSignalCommands(t);
    registerIconCommands(t);
    registerDddCommands(t);
    registerFileCommands(t);
    registerJobCommands(t);
    registerStateCommands(t);
    registerCatalogueCommands(t);
    registerRawCommands(t);
    registerBuilderCommands(t);
    registerLiveCommands(t);
    registerDailySumCommands(t);
    registerMapCommands(t);
    registerThermometerCommands(t);
    registerDriverTachoCommands(t);
    registerIntegrationCommands(t);
    registerCoverageCommands(t);
    return t;
}

Backend::Backend(Options options)
    : m_options(std::move(options))
    , m_fleet(std::make_unique<FleetModel>(m_options.seed, m_options.vehicles, m_options.farm,
                                         m_options.dispensers))
    , m_accounts(m_options.dataDir)
    , m_tables(m_options.dataDir)
    , m_preparedNotReady(m_options.preparedFileNotReady)
    , m_commands(CommandTable::standard())
    , m_clock(m_options.clock)
{
    MapOptions mo;
    mo.dataFile = m_options.mapDataFile;
    mo.cacheTiles = m_options.mapCacheTiles;
    mo.sessionSeed = m_options.sessionSeed;
    m_map = makeMapService(std::move(mo));
    if (m_options.sessionSeed)
        m_random.seed(m_options.sessionSeed);
    else
        m_random.seed(std::random_device{}()
                      ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32));
    if (m_options.requestLogFile && !m_options.dataDir.empty()) {
        std::string dir = m_options.dataDir;
        if (dir.back() != '/')
            dir += '/';
        m_log.setFile(dir + "requests.log");
    }
}

Backend::~Backend()
{
    if (!m_filesTempRoot.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_filesTempRoot, ec);
    }
}

std::string Backend::filesRoot() const
{
    std::lock_guard lock(m_filesMutex);
    if (m_filesRoot.empty()) {
        if (!m_options.dataDir.empty()) {
            m_filesRoot = (std::filesystem::path(m_options.dataDir) / "pliki").string();
        } else {
            std::string tmpl
                    = (std::filesystem::temp_directory_path() / "fleetsim-files-XXXXXX").string();
            if (!mkdtemp(tmpl.data()))
                throw std::runtime_error("no temporary folder for files");
            m_filesTempRoot = tmpl;
            m_filesRoot = m_filesTempRoot;
        }
    }
    return m_filesRoot;
}

bool Backend::init(std::string *error)
{
    if (!m_accounts.load(error))
        return false;
    // a new demo account finds the provider's stage-type set in its store
    if (m_accounts.createdDemo() && !seedDemoStageTypeSet(*this, error))
        return false;
    // and one set of navigation vehicle templates
    if (m_options.demoVehicleTemplates && m_accounts.createdDemo()
        && !seedDemoVehicleTemplates(*this, error))
        return false;
    // a new demo account starts with the fleet's own areas and a few zone rules over them
    if (m_options.demoTables && m_accounts.createdDemo()) {
        const double t = now();
        std::string reason;
        if (!m_tables.change(
                    AccountStore::kDemoLogin,
                    [&](AccountTables &tables) {
                        seedDemoTables(tables, *m_fleet, t);
                        return true;
                    },
                    &reason)) {
            if (error)
                *error = "cannot write the demo account's tables: " + reason;
            return false;
        }
    }
    // and the seeded tables of the cost windows
    if (m_options.seededTables && m_accounts.createdDemo()) {
        const double t = now();
        std::string reason;
        if (!m_tables.change(
                    AccountStore::kDemoLogin,
                    [&](AccountTables &tables) { return seedAccountTables(tables, *m_fleet, t); },
                    &reason)) {
            if (error)
                *error = "cannot write the demo account's seeded tables: " + reason;
            return false;
        }
    }
    // and, with the farms, their fields, yards and implements
    if (m_options.farm && m_accounts.createdDemo() && m_fleet->farm()) {
        const double t = now();
        std::string reason;
        if (!m_tables.change(
                    AccountStore::kDemoLogin,
                    [&](AccountTables &tables) { return m_fleet->farm()->seedTables(tables, t); },
                    &reason)) {
            if (error)
                *error = "cannot write the demo account's farm tables: " + reason;
            return false;
        }
    }
    return true;
}

double Backend::now() const
{
    std::function<double()> c;
    {
        std::lock_guard lock(m_mutex);
        c = m_clock;
    }
    return c ? c() : localNow();
}

void Backend::setClock(std::function<double()> clock)
{
    std::lock_guard lock(m_mutex);
    m_clock = std::move(clock);
}

std::string Backend::openSession(const std::string &login, std::int32_t subAccount)
{
    const double t = now();
    std::lock_guard lock(m_mutex);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(m_random()),
                  static_cast<unsigned long long>(m_random()));
    // expired sessions go when a new one comes
    const double idle = m_options.sessionIdleSeconds / 86400.0;
    std::erase_if(m_sessions, [&](const auto &kv) { return t - kv.second.lastUse > idle; });
    m_sessions[buf] = Session{login, t, subAccount};
    return buf;
}

std::optional<Session> Backend::session(std::string_view id)
{
    if (id.empty())
        return std::nullopt;
    const double t = now();
    std::lock_guard lock(m_mutex);
    auto it = m_sessions.find(id);
    if (it == m_sessions.end())
        return std::nullopt;
    if (t - it->second.lastUse > m_options.sessionIdleSeconds / 86400.0) {
        m_sessions.erase(it);
        return std::nullopt;
    }
    it->second.lastUse = std::max(it->second.lastUse, t);
    return it->second;
}

void Backend::forgetSession(std::string_view id)
{
    std::lock_guard lock(m_mutex);
    auto it = m_sessions.find(id);
    if (it != m_sessions.end())
        m_sessions.erase(it);
}

void Backend::forgetAllSessions()
{
    std::lock_guard lock(m_mutex);
    m_sessions.clear();
}

std::vector<std::pair<std::string, std::string>> Backend::tagsOf(std::string_view body)
{
    std::vector<std::pair<std::string, std::string>> tags;
    for (std::string_view line : splitLines(body)) {
        const auto a = line.find('<');
        const auto b = line.find('>', a == std::string_view::npos ? 0 : a);
        if (a == std::string_view::npos || b == std::string_view::npos)
            continue;
        const std::string_view tag = line.substr(a + 1, b - a - 1);
        if (tag.empty() || tag[0] == '/' || tag == "IDSESJI" || tag == "ROZKAZ")
            continue;
        const std::string close = "</" + std::string(tag) + ">";
        const auto c = line.find(close, b + 1);
        if (c == std::string_view::npos)
            continue;
        std::string value = fromCp1250(line.substr(b + 1, std::min<std::size_t>(c - b - 1, 200)));
        if (tag == "HASLO" || tag == "HS" || tag == "S_HS")
            value = "***";
        tags.emplace_back(fromCp1250(tag.substr(0, 40)), std::move(value));
        if (tags.size() >= 40)
            break;
    }
    return tags;
}

Answer Backend::handle(std::string_view body, Exchange *ex)
{
    ParsedRequest req;
    req.body = body;
    req.session = tagValue(body, "IDSESJI");
    req.command = tagValue(body, "ROZKAZ");
    if (ex) {
        ex->command = req.command ? fromCp1250(req.command->substr(0, 80)) : std::string{};
        ex->session = req.session ? fromCp1250(req.session->substr(0, 80)) : std::string{};
        ex->tags = tagsOf(body.substr(0, 64 * 1024));
    }
    if (!req.command || req.command->empty())
        return Answer::error(status::Malformed, "Brak rozkazu w zapytaniu");
    const CommandTable::Entry *entry = m_commands.find(*req.command);
    if (!entry)
        return Answer::error(status::UnknownCommand,
                             "Nieobsługiwany rozkaz: " + fromCp1250(req.command->substr(0, 80)));
    CommandContext ctx{*this, req, now(), {}, std::nullopt};
    if (entry->needsSession) {
        auto s = req.session ? session(*req.session) : std::nullopt;
        std::optional<Account> acc = s ? m_accounts.find(s->login) : std::nullopt;
        // a sub-account's session sees the account through the sub-account's settings
        if (acc && s->subAccount > 0)
            acc = subAccountView(*this, *acc, s->subAccount);
        if (!s || !acc || acc->unavailable) {
            Answer a;
            a.status = status::SessionUnknown;
            a.note = req.session && !req.session->empty() ? "nieznana sesja" : "brak sesji";
            return a;
        }
        ctx.session = std::string(*req.session);
        ctx.account = std::move(acc);
    }
    try {
        return entry->handler(ctx);
    } catch (const BadRequest &e) {
        return Answer::error(status::BadParameter, e.reason);
    } catch (const std::exception &e) {
        return Answer::error(status::Internal, std::string("Błąd emulatora: ") + e.what());
    } catch (...) {
        return Answer::error(status::Internal, "Błąd emulatora");
    }
}

Answer Backend::process(std::string_view body)
{
    Exchange ex;
    Answer a = handle(body, &ex);
    logExchange(ex, a, a.status, a.note);
    return a;
}

void Backend::logExchange(const Exchange &ex, const Answer &a, int sentStatus, std::string note)
{
    RequestLogEntry e;
    e.time = now();
    e.command = ex.command;
    e.session = ex.session;
    e.tags = ex.tags;
    e.status = sentStatus;
    e.bodyBytes = a.body.size();
    e.note = std::move(note);
    m_log.add(std::move(e));
}

std::vector<int> Backend::vehiclesOf(const Account &account) const
{
    std::vector<int> v;
    const auto &all = m_fleet->vehicles();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (account.seesVehicle(all[i].sn))
            v.push_back(static_cast<int>(i));
    return v;
}

bool Backend::clipToAccount(const Account &account, double &from, double &to) const
{
    if (account.tod > 0)
        from = std::max(from, std::floor(account.tod));
    if (account.tdo > 0)
        to = std::min(to, std::floor(account.tdo) + 1 - kSecond);
    if (account.mdw > 0)
        from = std::max(from, std::floor(now()) - account.mdw);
    return from <= to;
}

std::vector<EventRecord> Backend::markedEvents(const std::string &login, int vehicleIndex,
                                               double from, double to, double now)
{
    std::vector<EventRecord> ev;
    m_fleet->events(vehicleIndex, from, to, now, ev);
    if (ev.empty())
        return ev;
    const AccountTables tables = m_tables.snapshot(login);
    const AreaMarker marker = AreaMarker::fromTables(tables);
    PositionMarks previous = marker.marksBefore(*m_fleet, vehicleIndex, ev.front().Czas);
    marker.mark(ev, previous);
    const PeriodMarker periods = PeriodMarker::fromTables(tables);
    periods.mark(ev);
    const auto before = m_fleet->currentEvent(vehicleIndex, ev.front().Czas - kSecond / 2);
    periods.markChanges(ev, before && before->Czas < ev.front().Czas ? before->Czas : -1.0);
    return ev;
}

} // namespace fleetsim
