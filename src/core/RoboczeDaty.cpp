#include "core/RoboczeDaty.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace Robocze {

std::atomic<bool> TrybEksportuTekstu{false};

namespace {

using velmo::appendInt;
using velmo::DateTimeParts;
using velmo::decodeDateTime;
using velmo::strToIntDef;

// Below about one second after the epoch, or beyond year 4637, a value is no date for the
// display texts.
constexpr double kMinDisplay = 1.156e-5;
constexpr double kMaxDisplay = 999999.0;
// 9999-12-31, the last day a date-time can hold
constexpr double kLastDay = 2958465.0;
constexpr double kSecondsPerDay = 86400.0;

bool displayable(TDateTime v)
{
    return v >= kMinDisplay && v <= kMaxDisplay;
}

// A piece of a text by a 1-based position and a count, clipped to the text.
QByteArrayView mid1(QByteArrayView text, qsizetype pos, qsizetype count)
{
    if (pos < 1)
        pos = 1;
    if (pos > text.size() || count <= 0)
        return {};
    return text.sliced(pos - 1, std::min(count, text.size() - pos + 1));
}

QByteArrayView midRest(QByteArrayView text, qsizetype pos)
{
    return mid1(text, pos, text.size());
}

// a, sep, NN b, sep, NN c: "yyyy-mm-dd" and "hh:mm:ss"
void appendThree(QByteArray &out, int a, int aDigits, char sep, int b, int c)
{
    appendInt(out, a, aDigits);
    out.append(sep);
    appendInt(out, b, 2);
    out.append(sep);
    appendInt(out, c, 2);
}

void appendDate(QByteArray &out, const DateTimeParts &p)
{
    appendThree(out, p.year, 4, '-', p.month, p.day);
}

void appendTime(QByteArray &out, const DateTimeParts &p)
{
    appendThree(out, p.hour, 2, ':', p.minute, p.second);
}

std::optional<TDateTime> encode(int y, int mo, int d, int h, int mi, int s)
{
    TDateTime out = 0;
    if (!velmo::tryEncodeDateTime(DateTimeParts{y, mo, d, h, mi, s, 0}, out))
        return std::nullopt;
    return out;
}

// Hours, minutes and seconds of the time of day of a span (the rounding rule of the split).
void timeOfDay(TDateTime span, std::int64_t &days, int &h, int &m, int &s)
{
    days = velmo::dayNumber(span);
    const int ms = velmo::msOfDay(span);
    h = ms / 3'600'000;
    m = ms / 60'000 % 60;
    s = ms / 1000 % 60;
}

std::uint64_t magnitude(std::int64_t v)
{
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// The sign once, then the magnitude cut into parts by the units (largest first, the last 1):
// the first part as n (NN with padFirst), every other as sep + NN. {60, 1} gives "-1:30" for
// -90, never "-1:-30".
void appendSplit(QByteArray &out, std::int64_t value, std::initializer_list<std::uint64_t> units,
                 char sep, bool padFirst = false)
{
    std::uint64_t rest = magnitude(value);
    if (value < 0)
        out.append('-');
    bool first = true;
    for (const std::uint64_t unit : units) {
        if (!first)
            out.append(sep);
        appendInt(out, static_cast<std::int64_t>(rest / unit), first && !padFirst ? 1 : 2);
        rest %= unit;
        first = false;
    }
}


// ISO 8601 week and its year.
void isoWeek(TDateTime value, int &isoYear, int &week)
{
    const std::int64_t day = velmo::dayNumber(value);
    const std::int64_t thursday = day - (DzienTygodnia(value) - 1) + 3;
    isoYear = decodeDateTime(static_cast<double>(thursday)).year;
    const std::int64_t jan1 = velmo::daysFromCivil(isoYear, 1, 1);
    week = static_cast<int>((thursday - jan1) / 7 + 1);
}

template<size_t N>
std::array<QByteArray, N> encodeNames(const char16_t *const (&names)[N])
{
    std::array<QByteArray, N> r;
    for (size_t i = 0; i < N; ++i)
        r[i] = velmo::toCp1250(QStringView(names[i]));
    return r;
}

const std::array<QByteArray, 12> &monthNames()
{
    static const char16_t *const kNames[]
            = {u"Styczeń", u"Luty",     u"Marzec",   u"Kwiecień",    u"Maj",      u"Czerwiec",
               u"Lipiec",  u"Sierpień", u"Wrzesień", u"Październik", u"Listopad", u"Grudzień"};
    static const std::array<QByteArray, 12> names = encodeNames(kNames);
    return names;
}

const std::array<QByteArray, 7> &dayNames()
{
    static const char16_t *const kNames[] = {u"Poniedziałek", u"Wtorek", u"Środa",    u"Czwartek",
                                             u"Piątek",       u"Sobota", u"Niedziela"};
    static const std::array<QByteArray, 7> names = encodeNames(kNames);
    return names;
}

const std::array<QByteArray, 7> &shortDayNames()
{
    static const char16_t *const kNames[] = {u"Pn", u"Wt", u"Śr", u"Cw", u"Pt", u"So", u"Nd"};
    static const std::array<QByteArray, 7> names = encodeNames(kNames);
    return names;
}

const QByteArray kEmpty;

QByteArray minutesSeconds(std::int64_t seconds, const char *unit)
{
    QByteArray r;
    const std::uint64_t a = magnitude(seconds);
    if (seconds < 0)
        r.append('-');
    appendInt(r, static_cast<std::int64_t>(a / 60));
    r.append("m:");
    appendInt(r, static_cast<std::int64_t>(a % 60), 2);
    r.append(unit);
    return r;
}

// The six two-digit fields of twelve digits "yymmddhhnnss" at `p`; false when any byte is no
// digit. On a little-endian machine the bytes are read eight and four at a time: every byte of a
// word is a digit when its high half is 3 and stays 3 with 6 added (no byte carries into the
// next), and the pairs are joined in 16-bit lanes, the tens being the lower byte of a lane.
bool dwanascieCyfr(const char *p, int f[6])
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t a;
        std::uint32_t b;
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + 8, 4);
        constexpr std::uint64_t kGora = 0xF0F0F0F0F0F0F0F0ull, kTrzy = 0x3030303030303030ull;
        constexpr std::uint64_t kSzesc = 0x0606060606060606ull;
        if ((a & kGora) != kTrzy || ((a + kSzesc) & kGora) != kTrzy
            || (b & std::uint32_t(kGora)) != std::uint32_t(kTrzy)
            || ((b + std::uint32_t(kSzesc)) & std::uint32_t(kGora)) != std::uint32_t(kTrzy))
            return false;
        constexpr std::uint64_t kNizsze = 0x00FF00FF00FF00FFull;
        const std::uint64_t da = a & 0x0F0F0F0F0F0F0F0Full;
        const std::uint32_t db = b & 0x0F0F0F0Fu;
        const std::uint64_t pa = (da & kNizsze) * 10 + ((da >> 8) & kNizsze);
        const std::uint32_t pb
                = (db & std::uint32_t(kNizsze)) * 10 + ((db >> 8) & std::uint32_t(kNizsze));
        f[0] = int(pa & 0xFFFF);
        f[1] = int((pa >> 16) & 0xFFFF);
        f[2] = int((pa >> 32) & 0xFFFF);
        f[3] = int(pa >> 48);
        f[4] = int(pb & 0xFFFF);
        f[5] = int(pb >> 16);
        return true;
    }
    for (int i = 0; i < 12; ++i)
        if (p[i] < '0' || p[i] > '9')
            return false;
    for (int i = 0; i < 6; ++i)
        f[i] = (p[2 * i] - '0') * 10 + (p[2 * i + 1] - '0');
    return true;
}

} // namespace

int DzienTygodnia(TDateTime value)
{
    return (velmo::dayOfWeek(value) + 5) % 7 + 1;
}

const QByteArray &NazwaMiesiaca(int month)
{
    return month >= 1 && month <= 12 ? monthNames()[month - 1] : kEmpty;
}

const QByteArray &NazwaDnia(int day)
{
    return day >= 1 && day <= 7 ? dayNames()[day - 1] : kEmpty;
}

const std::array<QByteArray, 7> &KrotkieNazwyDni()
{
    return shortDayNames();
}

const QByteArray &NazwaDniaKrotka(int day)
{
    return day >= 1 && day <= 7 ? shortDayNames()[day - 1] : kEmpty;
}

// --- protocol and key texts --------------------------------------------------------------------

QByteArray DataCzasTekstXML(TDateTime value)
{
    if (!(value > 0) || value >= kLastDay + 1)
        return {};
    const DateTimeParts p = decodeDateTime(value);
    QByteArray r;
    r.reserve(12);
    appendInt(r, p.year % 100, 2);
    appendInt(r, p.month, 2);
    appendInt(r, p.day, 2);
    appendInt(r, p.hour, 2);
    appendInt(r, p.minute, 2);
    appendInt(r, p.second, 2);
    return r;
}

TDateTime TekstXMLNaDataCzas(QByteArrayView text)
{
    if (text.isEmpty())
        return -1;
    int f[6];
    if (text.size() >= 12 && dwanascieCyfr(text.data(), f)) {
        // twelve digits (what devices and the server write): a day of 2000..2099, where every
        // fourth year is a leap year, counted from the months' first days; the same day number
        // and the same time fraction as the general encoders give, without their calendar
        // arithmetic (a preview refresh reads some ten thousand of these)
        static constexpr int kPrzed[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
        static constexpr int kDni[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        TDateTime date = 0, time = 0;
        if (f[1] != 0 || f[2] != 0) {
            const int rok = f[0], miesiac = f[1], dzien = f[2];
            if (miesiac < 1 || miesiac > 12 || dzien < 1)
                return 0;
            const bool przestepny = rok % 4 == 0;
            if (dzien > kDni[miesiac - 1] + (miesiac == 2 && przestepny ? 1 : 0))
                return 0;
            // 2000-01-01 is day 36526; the leap days before the year's first are those of
            // 2000, 2004, ...
            date = double(36526 + 365 * rok + (rok + 3) / 4 + kPrzed[miesiac - 1]
                          + (miesiac > 2 && przestepny ? 1 : 0) + dzien - 1);
        }
        if (f[3] != 0 || f[4] != 0 || f[5] != 0) {
            if (f[3] > 23 || f[4] > 59 || f[5] > 59)
                return 0;
            time = static_cast<double>(((f[3] * 60 + f[4]) * 60 + f[5]) * 1000LL)
                   / static_cast<double>(velmo::kMsPerDay);
        }
        return date + time;
    }
    for (int i = 0; i < 6; ++i)
        f[i] = strToIntDef(mid1(text, 1 + 2 * i, 2), 1);
    TDateTime date = 0, time = 0;
    if (f[1] != 0 || f[2] != 0) {
        if (!velmo::tryEncodeDate(2000 + f[0], f[1], f[2], date))
            return 0;
    }
    if (f[3] != 0 || f[4] != 0 || f[5] != 0) {
        if (!velmo::tryEncodeTime(f[3], f[4], f[5], 0, time))
            return 0;
    }
    return date + time;
}

QByteArray DataTekstRRMMDD(TDateTime value)
{
    const DateTimeParts p = decodeDateTime(value);
    QByteArray r;
    appendInt(r, p.year - 2000, 2);
    appendInt(r, p.month, 2);
    appendInt(r, p.day, 2);
    return r;
}

TDateTime TekstRRMMDDNaDate(QByteArrayView text)
{
    if (text.isEmpty())
        return 0;
    const auto digit = [&](int i) {
        return text[i] >= '0' && text[i] <= '9';
    };
    if (text.size() >= 6 && digit(0) && digit(1) && digit(2) && digit(3) && digit(4) && digit(5)) {
        // six digits (what order numbers hold) into the same parts as the text below, without
        // making the text
        const auto pair = [&](int i) {
            return (text[i] - '0') * 10 + (text[i + 1] - '0');
        };
        TDateTime r = 0;
        return velmo::tryEncodeDateTime({2000 + pair(0), pair(2), pair(4), 12, 0, 0, 0}, r) ? r : 0;
    }
    QByteArray date = "20";
    date.append(mid1(text, 1, 2)).append('-').append(mid1(text, 3, 2)).append('-');
    date.append(mid1(text, 5, 2));
    return TekstyNaDataCzas(date, "12:00:00").value_or(0);
}

QByteArray GodzMinTekstHHMM(TDateTime value)
{
    const DateTimeParts p = decodeDateTime(value);
    QByteArray r;
    appendInt(r, p.hour, 2);
    appendInt(r, p.minute, 2);
    return r;
}

TDateTime TekstHHMMNaCzas(QByteArrayView text)
{
    int h = strToIntDef(mid1(text, 1, 2), 0);
    int m = strToIntDef(midRest(text, 3), 1);
    if (h < 0 || h > 23)
        h = 23;
    if (m < 0 || m > 59)
        m = 59;
    TDateTime t = 0;
    velmo::tryEncodeTime(h, m, 1, 0, t);
    return t;
}

QByteArray RokTydzienTekst(TDateTime value)
{
    const DateTimeParts p = decodeDateTime(value);
    const std::int64_t dayOfYear = velmo::dayNumber(value) - velmo::daysFromCivil(p.year, 1, 1) + 1;
    const std::int64_t week = (dayOfYear - 1) / 7 + 1;
    QByteArray r;
    appendInt(r, p.year);
    r.append('_');
    appendInt(r, week, 2);
    return r;
}

// --- display texts -----------------------------------------------------------------------------

void DataICzasTekst(TDateTime value, QByteArray &date, QByteArray &time)
{
    date.clear();
    time.clear();
    if (!displayable(value))
        return;
    const DateTimeParts p = decodeDateTime(value);
    appendDate(date, p);
    appendTime(time, p);
}

QByteArray DataTekst(TDateTime value)
{
    QByteArray r;
    r.reserve(10);
    appendDate(r, decodeDateTime(value));
    return r;
}

QByteArray DataTekst2(TDateTime value)
{
    return DataTekst(value);
}

QByteArray CzasTekst(TDateTime value)
{
    QByteArray r;
    r.reserve(8);
    appendTime(r, decodeDateTime(value));
    return r;
}

QByteArray GodzMinTekst(TDateTime value)
{
    return CzasTekst(value).left(5);
}

QByteArray DataCzasTekst(TDateTime value)
{
    char buf[19];
    return QByteArray(buf, DataCzasZnaki(value, buf));
}

int DataCzasZnaki(TDateTime value, char *out)
{
    if (!displayable(value))
        return 0;
    const DateTimeParts p = decodeDateTime(value);
    // the year of a displayable value has four digits (1899 to 4637)
    const auto two = [](char *at, int v) {
        at[0] = char('0' + v / 10);
        at[1] = char('0' + v % 10);
    };
    two(out, p.year / 100);
    two(out + 2, p.year % 100);
    out[4] = '-';
    two(out + 5, p.month);
    out[7] = '-';
    two(out + 8, p.day);
    out[10] = ' ';
    two(out + 11, p.hour);
    out[13] = ':';
    two(out + 14, p.minute);
    out[16] = ':';
    two(out + 17, p.second);
    return 19;
}

QByteArray DataCzasTekstMin(TDateTime value)
{
    return DataCzasTekst(value).left(16);
}

QByteArray DataCzasTekstMin2(TDateTime value)
{
    if (!(value > 0))
        return {};
    return DataTekst(value) + ' ' + CzasTekst(value).left(5);
}

QByteArray DataCzasTekstKrotki(TDateTime value)
{
    if (!(value > 0))
        return {};
    return DataTekst(value).mid(2, 8) + ' ' + CzasTekst(value).left(5);
}

QByteArray DataTekstRRMMDDKreski(TDateTime value)
{
    if (value == 0)
        return {};
    return DataTekst(value).mid(2, 8);
}

QByteArray GodzinyMinutyTekst(TDateTime span)
{
    std::int64_t days = 0;
    int h = 0, m = 0, s = 0;
    timeOfDay(span, days, h, m, s);
    QByteArray r;
    appendInt(r, days * 24 + h, 2);
    r.append("h ");
    appendInt(r, m, 2);
    r.append('m');
    return r;
}

std::optional<TDateTime> TekstNaData(QByteArrayView text)
{
    const auto y = velmo::parseInt32(mid1(text, 1, 4));
    const auto m = velmo::parseInt32(mid1(text, 6, 2));
    const auto d = velmo::parseInt32(mid1(text, 9, 2));
    if (!y || !m || !d)
        return 0.0;
    TDateTime out = 0;
    if (!velmo::tryEncodeDate(*y, *m, *d, out))
        return std::nullopt;
    return out;
}

std::optional<TDateTime> TekstyNaDataCzas(QByteArrayView date, QByteArrayView time)
{
    return encode(strToIntDef(mid1(date, 1, 4), 2000), strToIntDef(mid1(date, 6, 2), 1),
                  strToIntDef(mid1(date, 9, 2), 1), strToIntDef(mid1(time, 1, 2), 0),
                  strToIntDef(mid1(time, 4, 2), 0), strToIntDef(mid1(time, 7, 2), 0));
}

TDateTime TekstNaDataCzas(QByteArrayView text)
{
    if (text.isEmpty())
        return -1;
    return TekstyNaDataCzas(mid1(text, 1, 10), mid1(text, 12, 8)).value_or(0);
}

std::optional<TDateTime> TekstKrotkiNaDataCzas(QByteArrayView date, QByteArrayView time)
{
    const QByteArray fullDate = "20" + date.toByteArray();
    const QByteArray fullTime = time.toByteArray() + ":00";
    return TekstyNaDataCzas(fullDate, fullTime);
}

TDateTime ObetnijDoMinuty(TDateTime value)
{
    // Outside the range of the display texts there is no minute to cut to; the value stays
    // (reading back the empty texts would give 2000-01-01).
    if (!displayable(value))
        return value;
    DateTimeParts p = decodeDateTime(value);
    p.second = 0;
    p.msec = 0;
    TDateTime out = value;
    velmo::tryEncodeDateTime(p, out);
    return out;
}

QByteArray SkrotMiesiacaAng(int month)
{
    static const char *const kNames[]
            = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    if (month < 1 || month > 12)
        return {};
    return QByteArray(kNames[month - 1]);
}

QByteArray NazwaDniaTygodnia(TDateTime value)
{
    if (!std::isfinite(value))
        return {};
    return NazwaDnia(DzienTygodnia(value));
}

// --- durations ---------------------------------------------------------------------------------

QByteArray SekundyNaDHMS(std::int64_t seconds)
{
    if (seconds < 0)
        return {};
    QByteArray r;
    const std::int64_t d = seconds / 86400, h = seconds % 86400 / 3600, m = seconds % 3600 / 60;
    if (d > 0) {
        appendInt(r, d);
        r.append("d:");
    }
    if (h > 0) {
        appendInt(r, h);
        r.append("h:");
    }
    if (m > 0) {
        appendInt(r, m);
        r.append("m:");
    }
    appendInt(r, seconds % 60);
    r.append('s');
    return r;
}

QByteArray SekundyNaMinutyDziesietne(std::int64_t seconds)
{
    // minutes and hundredths of a minute: (seconds mod 60) * 10 div 6
    const std::uint64_t a = magnitude(seconds);
    const auto hundredths = static_cast<std::int64_t>(a / 60 * 100 + a % 60 * 10 / 6);
    QByteArray r;
    appendSplit(r, seconds < 0 ? -hundredths : hundredths, {100, 1}, '.');
    return r;
}

QByteArray MinutyNaDHM(std::int64_t minutes)
{
    if (minutes <= 0)
        return {};
    const std::int64_t d = minutes / 1440, h = minutes % 1440 / 60, m = minutes % 60;
    QByteArray r;
    if (TrybEksportuTekstu.load(std::memory_order_relaxed)) {
        appendSplit(r, minutes, {1440, 60, 1}, ':');
        r.append(":00");
        return r;
    }
    auto part = [&r](std::int64_t v, char unit) {
        if (v < 1)
            return;
        if (!r.isEmpty())
            r.append(':');
        appendInt(r, v);
        r.append(unit);
    };
    part(d, 'd');
    part(h, 'h');
    part(m, 'm');
    return r;
}

QByteArray CzasNaTekstHM(std::int64_t value)
{
    if (value == 0 || value == -1)
        return QByteArray("   :  ");
    QByteArray r;
    appendSplit(r, value, {60, 1}, ':');
    return r;
}

QByteArray CzasNaTekstHMZero(std::int64_t value)
{
    if (value == 0)
        return QByteArray("0:00");
    return CzasNaTekstHM(value);
}

QByteArray MinutyNaGGMM(std::int64_t minutes)
{
    if (minutes == -1)
        return QByteArray("  :  ");
    QByteArray r = CzasNaTekstHMZero(minutes);
    if (r.size() == 4)
        r.prepend('0');
    return r;
}

QByteArray SekundyNaGodzMinSek(std::int64_t seconds)
{
    if (seconds == 0 || seconds == -1)
        return QByteArray("00:00:00");
    QByteArray r;
    appendSplit(r, seconds, {3600, 60, 1}, ':');
    return r;
}

QByteArray SekundyNaZegar(std::int64_t seconds)
{
    const std::uint64_t a = magnitude(seconds);
    QByteArray r;
    if (seconds < 0)
        r.append('-');
    if (a >= 86400) {
        appendInt(r, static_cast<std::int64_t>(a / 86400));
        r.append("d.");
    }
    appendSplit(r, static_cast<std::int64_t>(a % 86400), {3600, 60, 1}, ':', true);
    return r;
}

QByteArray CzasTrwaniaZegar(TDateTime span)
{
    std::int64_t days = 0;
    int h = 0, m = 0, s = 0;
    timeOfDay(span, days, h, m, s);
    QByteArray r;
    appendInt(r, days);
    r.append(':');
    appendSplit(r, h * 3600 + m * 60 + s, {3600, 60, 1}, ':', true);
    return r;
}

QByteArray CzasTrwaniaTekst(TDateTime span)
{
    if (TrybEksportuTekstu.load(std::memory_order_relaxed))
        return CzasTrwaniaZegar(span);
    if (span > 100000)
        return QByteArray("???");
    const std::int64_t s = RoznicaSekund(true, span);
    if (s == 0)
        return {};
    if (s >= 3600)
        return MinutyNaDHM(RoznicaMinut(span));
    return minutesSeconds(s, "s");
}

QByteArray SekundyTekst(std::int64_t seconds)
{
    if (seconds == 0)
        return {};
    if (seconds >= 3600)
        return MinutyNaDHM(seconds / 60);
    if (TrybEksportuTekstu.load(std::memory_order_relaxed)) {
        QByteArray r;
        if (seconds < 0)
            r.append('-');
        r.append("0:00:");
        appendSplit(r, static_cast<std::int64_t>(magnitude(seconds)), {60, 1}, ':', true);
        return r;
    }
    return minutesSeconds(seconds, "s");
}

QByteArray SekundyTekstKrotki(std::int64_t seconds)
{
    if (seconds < 60) {
        QByteArray r;
        appendInt(r, seconds);
        r.append("sek");
        return r;
    }
    if (seconds >= 180)
        return MinutyNaDHM(seconds / 60);
    return minutesSeconds(seconds, "sek");
}

QByteArray CzasTrwaniaKrotki(TDateTime span)
{
    const std::int64_t s = RoznicaSekund(true, span);
    QByteArray r;
    if (s > 5998) {
        const std::int64_t days = velmo::dayNumber(span);
        appendInt(r, days);
        r.append('d');
        if (days > 30) {
            r.append("ni");
        } else {
            r.append(". ");
            appendInt(r, RoznicaMinut(span - static_cast<double>(days)) / 60);
            r.append('h');
        }
        return r;
    }
    appendSplit(r, s, {60, 1}, ':');
    return r;
}

std::int32_t TekstNaMinuty(QByteArrayView text)
{
    auto withoutBlanks = [](QByteArrayView t) {
        QByteArray r;
        r.reserve(t.size());
        for (const char c : t) {
            if (c != ' ')
                r.append(c);
        }
        return r;
    };
    qsizetype sep = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == ',' || text[i] == '.' || text[i] == ':') {
            sep = i;
            break;
        }
    }
    if (sep < 0)
        return strToIntDef(withoutBlanks(text), -1);
    const std::int32_t h = strToIntDef(withoutBlanks(text.first(sep)), -1);
    const std::int32_t m = strToIntDef(withoutBlanks(mid1(text, sep + 2, 2)), -1);
    if (h == -1 && m == -1)
        return -1;
    const std::int64_t total = static_cast<std::int64_t>(h == -1 ? 0 : h) * 60 + (m == -1 ? 0 : m);
    return total > INT32_MAX || total < INT32_MIN ? -1 : static_cast<std::int32_t>(total);
}

// --- calendar ----------------------------------------------------------------------------------

TDateTime PolaczDateICzas(TDateTime date, TDateTime time)
{
    if (date == -1)
        return -1;
    const double d = date < 0 ? 0 : date;
    const double t = time < 0 ? 0 : time;
    return std::floor(d) + (t - std::floor(t));
}

int IndeksGodzinyTygodnia(int day, int hour)
{
    return (day - 1) * 24 + hour;
}

int GodzinaTygodnia(TDateTime value)
{
    return IndeksGodzinyTygodnia(DzienTygodnia(value), decodeDateTime(value).hour);
}

int MinutaDnia(TDateTime value)
{
    const DateTimeParts p = decodeDateTime(value);
    return p.hour * 60 + p.minute;
}

TDateTime MinutyNaCzas(int minutes)
{
    return static_cast<double>(static_cast<std::int64_t>(minutes) * 60'000)
           / static_cast<double>(velmo::kMsPerDay);
}

std::int64_t DataCzasNaUnix(TDateTime value)
{
    return velmo::roundHalfEvenToInt64((value - 25569.0) * kSecondsPerDay);
}

TDateTime UnixNaDataCzas(std::int64_t seconds)
{
    return static_cast<double>(seconds) / kSecondsPerDay + 25569.0;
}

std::int64_t RoznicaMinut(TDateTime span)
{
    const double a = std::fabs(span);
    if (!(a >= kMinDisplay && a <= kMaxDisplay))
        return 0;
    // the span's whole milliseconds (halves to even, as the calendar split rounds them) in whole
    // minutes: a day holds whole minutes, so the days and the time of day need not be split out
    return velmo::roundHalfEvenToInt64(a * static_cast<double>(velmo::kMsPerDay)) / 60'000;
}

std::int64_t RoznicaSekund(bool cap, TDateTime span)
{
    if (!std::isfinite(span))
        return cap ? 86400 : 0;
    if (cap && span > 2)
        return 86400;
    std::int64_t days = 0;
    int h = 0, m = 0, s = 0;
    timeOfDay(span, days, h, m, s);
    const std::int64_t r = days * 86400 + h * 3600 + m * 60 + s;
    if (r < 0 || (cap && r > 86400))
        return 86400;
    return r;
}

bool CzyRokPrzestepny(int year)
{
    return year % 4 == 0;
}

int DniMiesiaca(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && CzyRokPrzestepny(year) ? 29 : kDays[month - 1];
}

int DniPrzedMiesiacem(int month, int year)
{
    int sum = 0;
    for (int m = 1; m < month && m <= 12; ++m)
        sum += DniMiesiaca(year, m);
    return sum;
}

int DzienRoku(int year, int month, int day)
{
    if (month < 1 || month > 12)
        return 1;
    return day + DniPrzedMiesiacem(month, year);
}

int DzienTygodniaNowegoRoku(int year)
{
    return ((year - 1977) / 4 + year - 1972) % 7 + 1;
}

void DzienITydzienRoku(int year, int month, int day, int &dayOfWeek, int &week)
{
    const int d = DzienRoku(year, month, day) + DzienTygodniaNowegoRoku(year) - 2;
    dayOfWeek = d % 7 + 1;
    week = d / 7 + 1;
}

int OstatniaNiedzielaMiesiaca(int year, int month)
{
    int day = DniMiesiaca(year, month);
    for (; day > 1; --day) {
        int dow = 0, week = 0;
        DzienITydzienRoku(year, month, day, dow, week);
        if (dow == 7)
            break;
    }
    return day;
}

QByteArray LiteraCzasuLetniego(TDateTime value)
{
    const DateTimeParts p = decodeDateTime(value == 0 ? velmo::now() : value);
    bool summer = false;
    if (p.month >= 4 && p.month <= 9)
        summer = true;
    else if (p.month == 3)
        summer = p.day >= OstatniaNiedzielaMiesiaca(p.year, 3);
    else if (p.month == 10)
        summer = p.day < OstatniaNiedzielaMiesiaca(p.year, 10);
    return QByteArray(summer ? "L" : "Z");
}

void PoszerzZakresCzasu(TDateTime &from, TDateTime &to)
{
    if (ObetnijDoMinuty(from) != ObetnijDoMinuty(to))
        return;
    from -= 60.0 / kSecondsPerDay;
    to += 60.0 / kSecondsPerDay;
}

int RokDaty(TDateTime value)
{
    return decodeDateTime(value).year;
}

int TydzienRoku(TDateTime value)
{
    int year = 0, week = 0;
    isoWeek(value, year, week);
    return week;
}

int NumerTygodniaOkresu(TDateTime date, TDateTime start)
{
    int year = 0, week = 0, startYear = 0, startWeek = 0;
    isoWeek(date, year, week);
    isoWeek(start, startYear, startWeek);
    return (year - startYear) * 100 + week;
}

TDateTime PoczatekMiesiaca(TDateTime value)
{
    const DateTimeParts p = decodeDateTime(value);
    TDateTime out = 0;
    velmo::tryEncodeDate(p.year, p.month, 1, out);
    return out;
}

} // namespace Robocze
