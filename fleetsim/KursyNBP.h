#pragma once
// The national bank's public folder of exchange-rate tables as far as the client reads it, served
// to GET requests under "/Kursy/xml/": the yearly indexes "dir.txt" (the current year) and
// "dir<yyyy>.txt", listing tables a (average rates), b (Wednesdays), c and h, named the bank's way
// ("a<nnn>z<yymmdd>", the table's number in its year), and the table files "<name>.xml". Tables
// are published on working days (Monday to Friday without the fixed-date public holidays) up to
// today or a last day a test sets. The rates are deterministic functions of the day, written with
// a decimal comma; HUF and JPY are quoted for 100 units. Even-numbered A tables also list XDR, so
// that a later table can add a code.

#include "fleetsim/WebPages.h"

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace fleetsim {

struct Dzien
{
    int y = 0, m = 0, d = 0;
};

class KursyNBP
{
public:
    static constexpr std::string_view kFolder = "/Kursy/xml/";

    // The file at a request path, when it is one of the folder's; `today` is the server's day.
    std::optional<WebFile> find(std::string_view path, Dzien today) const;

    // --- switches for tests ---
    // No table is published after this day (0 = up to today).
    void setLastDay(Dzien d);
    // The named table ("a123z210630") is served broken: its second position lacks its rate.
    void breakTable(std::string name);

    static bool workingDay(Dzien d);
    // The index text of a year up to a day (CR LF lines).
    static std::string index(int year, Dzien last);
    // Table A's XML of a day with its number in the year.
    static std::string tableA(Dzien d, int number, bool broken);

private:
    mutable std::mutex m_mutex;
    Dzien m_last{};
    std::set<std::string> m_broken;
};

Dzien today();

} // namespace fleetsim
