/*
 * Builds the index and table texts of a generated exchange-rate folder on request; no table is
 * stored. find reads the last published day and the broken mark under the mutex, then produces the
 * text after releasing it. The index and the table lookup walk the same working days of a year, so
 * the number in a listed name is the one under which that table is found. The shared state is the
 * last day and the set of broken names, which the two test switches change.
 */
#include "fleetsim/KursyNBP.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace fleetsim {

namespace {

// days since 1970-01-01 of a civil date (H. Hinnant's algorithm)
long daysFromCivil(int y, int m, int d)
{
    // Counts years from March, so that the leap day comes last and one formula gives the month
    // starts; January and February belong to the year before. For 2024-03-01 era is 5, yoe 24, doy
    // 0 and doe 8766, and the result is 5 * 146097 + 8766 - 719468 = 19783.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Dzien civilFromDays(long z)
{
    // The inverse of daysFromCivil, with the same years from March. The branch for negative z
    // rounds the era down, where plain division would round towards zero. 19783 gives doe 8766,
    // yoe 24, doy 0 and mp 0, which is March 1 of 2024 again.
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

bool before(Dzien a, Dzien b)
{
    return daysFromCivil(a.y, a.m, a.d) < daysFromCivil(b.y, b.m, b.d);
}

std::string yymmdd(Dzien d)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02d%02d%02d", d.y % 100, d.m, d.d);
    return b;
}

std::string name(char kind, int number, Dzien d)
{
    char b[8];
    // The modulo keeps the number to three digits, which fits the buffer and the fixed name length
    // that find checks. Number 7 on 2021-01-13 gives a007z210113 for kind a.
    std::snprintf(b, sizeof b, "%c%03d", kind, number % 1000);
    return b + std::string("z") + yymmdd(d);
}

struct Waluta
{
    const char *nazwa;
    const char *kod;
    // The units of the currency that kurs is the price of.
    int przelicznik;
    double kurs;
};

// approximate levels (names in ISO-8859-2, as the file declares); the day moves each rate by at
// most 3 %
const Waluta kWaluty[] = {
        {"bat (Tajlandia)", "THB", 1, 0.1187},
        {"dolar ameryka\xF1ski", "USD", 1, 3.9786},
        {"dolar australijski", "AUD", 1, 2.6412},
        {"dolar kanadyjski", "CAD", 1, 2.9153},
        {"euro", "EUR", 1, 4.3215},
        {"forint (W\xEAgry)", "HUF", 100, 1.1023},
        {"frank szwajcarski", "CHF", 1, 4.5122},
        {"funt szterling", "GBP", 1, 5.0174},
        {"jen (Japonia)", "JPY", 100, 2.6531},
        {"korona czeska", "CZK", 1, 0.1764},
        {"korona du\xF1ska", "DKK", 1, 0.5793},
        {"korona norweska", "NOK", 1, 0.3712},
        {"korona szwedzka", "SEK", 1, 0.3731},
};

std::string kwota(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.4f", v);
    std::string s = b;
    for (char &c : s)
        if (c == '.')
            c = ',';
    return s;
}

// the A tables of a year up to a day, with their numbers
template<typename F>
void eachWorkingDay(int year, Dzien last, F f)
{
    // Rises only on working days and starts anew each year, so a table's number depends on all the
    // working days before it. A last day before January 1 of the year gives no call of f.
    int number = 0;
    for (long z = daysFromCivil(year, 1, 1); z <= daysFromCivil(year, 12, 31); ++z) {
        const Dzien d = civilFromDays(z);
        if (before(last, d))
            break;
        if (KursyNBP::workingDay(d))
            f(d, ++number);
    }
}

} // namespace

Dzien today()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

bool KursyNBP::workingDay(Dzien d)
{
    const long z = daysFromCivil(d.y, d.m, d.d);
    // The remainder is negative for days before 1970; the + 7 lifts it. z = 0 gives 3, z = -1
    // gives 2.
    const long wd = ((z % 7) + 7 + 3) % 7; // 0 = Monday (1970-01-01 was a Thursday)
    if (wd >= 5)
        return false;
    static const int kSwieta[][2]
            = {{1, 1}, {1, 6}, {5, 1}, {5, 3}, {8, 15}, {11, 1}, {11, 11}, {12, 25}, {12, 26}};
    for (const auto &s : kSwieta)
        if (d.m == s[0] && d.d == s[1])
            return false;
    return true;
}

std::string KursyNBP::index(int year, Dzien last)
{
    std::string out;
    // The b tables have a count of their own: a Wednesday that is a public holiday takes no
    // number.
    int b = 0;
    eachWorkingDay(year, last, [&](Dzien d, int number) {
        out += name('c', number, d) + "\r\n";
        out += name('h', number, d) + "\r\n";
        out += name('a', number, d) + "\r\n";
        const long wd = ((daysFromCivil(d.y, d.m, d.d) % 7) + 7 + 3) % 7;
        if (wd == 2)
            out += name('b', ++b, d) + "\r\n";
    });
    return out;
}

std::string KursyNBP::tableA(Dzien d, int number, bool broken)
{
    const long z = daysFromCivil(d.y, d.m, d.d);
    char head[256];
    std::snprintf(head, sizeof head,
                  "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\r\n"
                  "<tabela_kursow typ=\"A\" uid=\"%02da%03d\">\r\n"
                  "   <numer_tabeli>%03d/A/NBP/%04d</numer_tabeli>\r\n"
                  "   <data_publikacji>%04d-%02d-%02d</data_publikacji>\r\n",
                  d.y % 100, number, number, d.y, d.y, d.m, d.d);
    std::string out = head;
    int i = 0;
    auto pozycja
            = [&](const char *nazwa, const char *kod, int przelicznik, double kurs, bool bezKursu) {
                  out += "   <pozycja>\r\n      <nazwa_waluty>";
                  out += nazwa;
                  out += "</nazwa_waluty>\r\n      <przelicznik>" + std::to_string(przelicznik)
                         + "</przelicznik>\r\n      <kod_waluty>" + kod + "</kod_waluty>\r\n";
                  if (!bezKursu)
                      out += "      <kurs_sredni>" + kwota(kurs) + "</kurs_sredni>\r\n";
                  out += "   </pozycja>\r\n";
              };
    for (const Waluta &w : kWaluty) {
        // A slow sine of the day number, shifted by the position so that the currencies do not
        // move in step. EUR stays between about 4.1919 and 4.4511.
        const double kurs = w.kurs * (1 + 0.03 * std::sin(0.05 * static_cast<double>(z) + i));
        pozycja(w.nazwa, w.kod, w.przelicznik, kurs, broken && i == 1);
        ++i;
    }
    if (number % 2 == 0)
        pozycja("SDR (MFW)", "XDR", 1, 5.4 + 0.001 * (z % 50), false);
    out += "</tabela_kursow>\r\n";
    return out;
}

void KursyNBP::setLastDay(Dzien d)
{
    std::lock_guard lock(m_mutex);
    m_last = d;
}

void KursyNBP::breakTable(std::string name)
{
    std::lock_guard lock(m_mutex);
    m_broken.insert(std::move(name));
}

std::optional<WebFile> KursyNBP::find(std::string_view path, Dzien today) const
{
    if (path.substr(0, kFolder.size()) != kFolder)
        return std::nullopt;
    const std::string_view file = path.substr(kFolder.size());
    Dzien last;
    bool broken = false;
    {
        std::lock_guard lock(m_mutex);
        // A set day later than today has no effect, so no table of the future is listed or served.
        last = (m_last.y == 0 || before(today, m_last)) ? today : m_last;
        broken = m_broken.count(std::string(file.substr(0, file.find('.')))) > 0;
    }
    if (file == "dir.txt")
        return WebFile{index(today.y, last), "text/plain"};
    int year = 0;
    // Eleven characters are dir, four for the year and .txt. The current year is refused here, as
    // it goes by dir.txt alone.
    if (file.size() == 11 && file.substr(0, 3) == "dir" && file.substr(7) == ".txt"
        && std::sscanf(std::string(file.substr(3, 4)).c_str(), "%4d", &year) == 1 && year >= 2002
        && year < today.y)
        return WebFile{index(year, last), "text/plain"};
    // "a<nnn>z<yymmdd>.xml": only a table that the index lists under that name
    int number = 0, yy = 0, mm = 0, dd = 0;
    char tail[8] = {};
    // The length and the letters are tested first because sscanf would also take shorter numbers.
    // The tail is limited to 7 characters for its buffer of 8.
    if (file.size() == 15 && file[0] == 'a' && file[4] == 'z'
        && std::sscanf(std::string(file).c_str(), "a%3dz%2d%2d%2d%7s", &number, &yy, &mm, &dd, tail)
                   == 5
        && std::string_view(tail) == ".xml") {
        const int y = 2000 + yy;
        std::optional<WebFile> found;
        // The number follows only from counting the year's working days, so the year is walked
        // again. A weekend, a holiday, a day after last or a number that does not fit the date
        // leaves found empty.
        eachWorkingDay(y, last, [&](Dzien d, int n) {
            if (d.m == mm && d.d == dd && n == number)
                found = WebFile{tableA(d, n, broken), "text/xml"};
        });
        return found;
    }
    return std::nullopt;
}

} // namespace fleetsim
