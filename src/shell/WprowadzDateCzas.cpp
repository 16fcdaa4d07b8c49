/*
 * Turns date-time values into the texts of entry fields and back, and works out the start and end
 * of calendar periods. Whole days sit in the integer part of a value and the time of day in its
 * fraction, so dates are floored and times divided by 1440. Typed text goes through a tolerant
 * reader and then a formatter, which is how the two normalising functions repair it. On the date
 * side a failed reading travels as -1, and the formatter turns that back into the empty field.
 */
#include "shell/WprowadzDateCzas.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

std::optional<int> number(QStringView part)
{
    const std::optional<std::int32_t> n = velmo::parseInt32(part);
    return n ? std::optional<int>(*n) : std::nullopt;
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// The -1 on failure is what TekstNaDate tests before it makes its second attempt.
TDateTime encode(int y, int m, int d)
{
    TDateTime v = -1;
    if (velmo::tryEncodeDate(y, m, d, v))
        return v;
    return -1;
}

QString withoutBlanks(QString s)
{
    s.remove(u' ');
    return s;
}

} // namespace

namespace WprowadzDate {

QString DataNaTekst(TDateTime value)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(value);
    return QString::number(p.year) + u'-' + twoDigits(p.month) + u'-' + twoDigits(p.day);
}

QString DataNaTekstEdycji(TDateTime value)
{
    // The -1 must be caught before decoding, or it would be shown as a real day.
    if (value == -1)
        return kPustaData;
    if (value == 0)
        return QString();
    // Drops the century: "2024-03-07" becomes "24-03-07".
    return DataNaTekst(value).mid(2, 8);
}

TDateTime TekstNaDate(const QString &text)
{
    // The parts are taken by position, and the characters between them are not looked at.
    const std::optional<int> y = number(QStringView(text).mid(0, 4));
    const std::optional<int> m
            = text.size() > 5 ? number(QStringView(text).mid(5, 2)) : std::nullopt;
    const std::optional<int> d
            = text.size() > 8 ? number(QStringView(text).mid(8, 2)) : std::nullopt;
    const int year = y.value_or(2000);
    const int month = std::clamp(m.value_or(1), 1, 12);
    const int day = d.value_or(1);
    const TDateTime v = encode(year, month, day);
    if (v != -1)
        return v;
    // "2023-02-30" fails above and comes back as 2023-02-01; only a year that cannot be encoded
    // fails here too and gives -1.
    return encode(year, month, 1);
}

TDateTime TekstEdycjiNaDate(const QString &text)
{
    // An empty text passes this test as well, since all_of is true for an empty range.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' ' || c == u'-'; }))
        return -1;
    if (text.size() == 10)
        return TekstNaDate(text);
    return TekstNaDate(QStringLiteral("20") + text);
}

QString NormalizujTekst(const QString &text)
{
    return DataNaTekstEdycji(TekstEdycjiNaDate(text));
}

TDateTime PoczatekBloku7Dni(TDateTime date)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(date);
    const TDateTime jan1 = encode(p.year, 1, 1);
    // For 10 January the day of the year is 10, and (10 - 1) / 7 * 7 = 7 leads to 8 January. The
    // integer division is what snaps to the block.
    const int dayOfYear = static_cast<int>(std::floor(date) - jan1) + 1;
    return jan1 + (dayOfYear - 1) / 7 * 7;
}

TDateTime PierwszyDzienMiesiaca(TDateTime date)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(date);
    return encode(p.year, p.month, 1);
}

TDateTime PierwszyDzienPoprzedniegoMiesiaca(TDateTime date)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(date);
    return p.month == 1 ? encode(p.year - 1, 12, 1) : encode(p.year, p.month - 1, 1);
}

// The order is tied to the case numbers in OkresSzablonu and to kSzablonDzis, so an entry inserted
// or moved here must be matched there.
const QStringList &SzablonyOkresow()
{
    static const QStringList s = {
            QStringLiteral("Bieżący dzień"),
            QStringLiteral("Bieżący tydzień"),
            QStringLiteral("Bieżący Miesiąc"),
            QStringLiteral("2 Dni"),
            QStringLiteral("3 Dni"),
            QStringLiteral("4 Dni"),
            QStringLiteral("5 Dni"),
            QStringLiteral("6 Dni"),
            QStringLiteral("7 Dni"),
            QStringLiteral("Ostatnie 2 Tygodnie"),
            QStringLiteral("Ostatnie 3 Tygodnie"),
            QStringLiteral("Ostatnie 2 Miesiące"),
            QStringLiteral("Dziś"),
            QStringLiteral("Zakończony miesiąc"),
    };
    return s;
}

std::optional<Okres> OkresSzablonu(int miejsce, TDateTime today)
{
    const TDateTime t = std::floor(today);
    switch (miejsce) {
    case 0:
        return Okres{t, t};
    case 1:
        return Okres{PoczatekBloku7Dni(t) + 1, t};
    case 2:
        return Okres{PierwszyDzienMiesiaca(t), t};
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        // Both ends count: place 3 ("2 Dni") starts at t - 1 and place 8 ("7 Dni") at t - 6.
        return Okres{t - (miejsce - 2), t};
    case 9:
        return Okres{PoczatekBloku7Dni(t) - 6, t};
    case 10:
        return Okres{PoczatekBloku7Dni(t) - 13, t};
    case 11:
        return Okres{PierwszyDzienPoprzedniegoMiesiaca(t), t};
    case kSzablonDzis:
        return Okres{std::nullopt, t};
    case 13:
        // On 15 March this gives 1 February up to the last day of February, whatever its length.
        return Okres{PierwszyDzienPoprzedniegoMiesiaca(t), PierwszyDzienMiesiaca(t) - 1};
    default:
        return std::nullopt;
    }
}

} // namespace WprowadzDate

namespace WprowadzCzas {

int TekstCzasuNaMinuty(const QString &text)
{
    qsizetype sep = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u',' || c == u'.' || c == u':' || c == u';') {
            sep = i;
            break;
        }
    }
    if (sep < 0)
        return number(withoutBlanks(text)).value_or(-1);
    const std::optional<int> h = number(withoutBlanks(text.left(sep)));
    // At most two characters after the separator count; blanks go afterwards, so "  :30" reads as
    // 30 minutes.
    const std::optional<int> m = number(withoutBlanks(text.mid(sep + 1, 2)));
    if (!h && !m)
        return -1;
    // typed digits may be many: the sum stays within the integer range
    const long long total = static_cast<long long>(h.value_or(0)) * 60 + m.value_or(0);
    return static_cast<int>(std::clamp<long long>(total, -1, 0x7FFFFFFF));
}

QString MinutyNaTekst(int minutes)
{
    if (minutes == -1)
        return kPustyCzas;
    // 675 gives "11:15" and 1500 gives "25:00".
    return twoDigits(minutes / 60) + u':' + twoDigits(minutes % 60);
}

QString CzasNaTekst(TDateTime value)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(value);
    return twoDigits(p.hour) + u':' + twoDigits(p.minute);
}

TDateTime TekstNaCzas(const QString &text)
{
    const int h = number(QStringView(text).mid(0, 2)).value_or(0);
    const int m = text.size() > 3 ? number(QStringView(text).mid(3, 2)).value_or(0) : 0;
    int minutes = h * 60 + m; // two digits each: no overflow
    // "12:75" becomes 795 minutes, that is 13:15, while "24:10" becomes 1450 and is cut to 23:59.
    if (h > 23 || m > 59)
        minutes = std::min(minutes, 1439);
    // no reading may leave the day: a typed sign gives 00:00
    minutes = std::clamp(minutes, 0, 1439);
    return minutes / 1440.0;
}

QString NormalizujTekst(const QString &text)
{
    int m = TekstCzasuNaMinuty(text);
    if (m > 1439)
        m = 1439;
    return m < 0 ? kPustyCzas : MinutyNaTekst(m);
}

} // namespace WprowadzCzas
