/*
 * Computes a month calendar: the grid of days with the ends of the neighbouring months, the
 * selected cell, and the date as text in four forms. PokazMiesiac sets the month and rebuilds the
 * grid, and it has to run before a day is looked up, because zaznaczDzien searches the built
 * cells. The selection is a cell position, not a date, so the selected day is always read from the
 * grid as it currently stands. The text forms that UstawPoczatek accepts are the ones
 * TekstyWybranej produces.
 */
#include "shell/Kalendarz.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Numbers.h"
#include "core/RoboczeDaty.h"

#include <algorithm>

namespace velmo {

namespace {

// Nothing is returned both for a text that is too short and for characters that are no number, so
// the caller can put in a default for each part separately.
std::optional<int> part(const QString &text, int from, int length)
{
    if (text.size() < from + length)
        return std::nullopt;
    const std::optional<std::int32_t> n = parseInt32(QStringView(text).mid(from, length));
    return n ? std::optional<int>(*n) : std::nullopt;
}

QString two(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

int CalendarGrid::DzienTygodnia(int year, int month, int day)
{
    int dow = 0, week = 0;
    Robocze::DzienITydzienRoku(year, month, day, dow, week);
    return dow;
}

int CalendarGrid::DniMiesiaca(int year, int month)
{
    return Robocze::DniMiesiaca(year, month);
}

void CalendarGrid::UstawDzis(int year, int month, int day)
{
    m_today = {year, month, day};
}

void CalendarGrid::BudujSiatke()
{
    const int w = DzienTygodnia(m_year, m_month, 1);
    const int n = DniMiesiaca(m_year, m_month);
    const int prevYear = m_month == 1 ? m_year - 1 : m_year;
    const int prevMonth = m_month == 1 ? 12 : m_month - 1;
    const int nextYear = m_month == 12 ? m_year + 1 : m_year;
    const int nextMonth = m_month == 12 ? 1 : m_month + 1;
    // the day before the 1st by the ordinary calendar
    const int last = daysInMonth(prevYear, prevMonth);
    for (int k = 1; k <= kRows * kColumns; ++k) {
        // w is the column of the 1st, so cell k holds day k - w + 1. With w = 3 and a previous
        // month of 31 days, cells 1 and 2 give -1 and 0, that is the 30th and 31st, and cell 3 is
        // the 1st. In a month of 30 days cell 33 gives 31, the 1st of the next month.
        const int v = k - w + 1;
        CalendarDay &c = m_grid[static_cast<size_t>((k - 1) / kColumns)]
                               [static_cast<size_t>((k - 1) % kColumns)];
        if (v <= 0)
            c = {prevYear, prevMonth, last + v};
        else if (v > n)
            c = {nextYear, nextMonth, v - n};
        else
            c = {m_year, m_month, v};
    }
}

const CalendarDay &CalendarGrid::Komorka(int row, int column) const
{
    // Positions outside the grid give the nearest edge cell, so the lookup below stays in range.
    row = std::clamp(row, 1, kRows);
    column = std::clamp(column, 1, kColumns);
    return m_grid[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
}

bool CalendarGrid::zaznaczDzien(int month, int day)
{
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            const CalendarDay &d = Komorka(r, c);
            // The month is compared as well, because the same day number can also appear among the
            // neighbouring months' cells. A day the month does not have matches nothing, and the
            // selection falls back to the first cell.
            if (d.month == month && d.day == day) {
                m_selected = QPoint(c, r);
                return true;
            }
        }
    }
    m_selected = QPoint(1, 1);
    return false;
}

void CalendarGrid::UstawPoczatek(const QString &krotkaBezKresek, const QString &pelnaBezKresek,
                                 const QString &krotka, const QString &pelna)
{
    std::optional<int> y, m, d;
    bool twoDigitYear = false;
    // The first text that is not empty wins, even if its parts cannot be read. The offsets follow
    // the forms "240315", "20240315", "24-03-15" and "2024-03-15"; the separators are skipped, not
    // checked.
    if (!krotkaBezKresek.isEmpty()) {
        y = part(krotkaBezKresek, 0, 2), m = part(krotkaBezKresek, 2, 2),
        d = part(krotkaBezKresek, 4, 2);
        twoDigitYear = true;
    } else if (!pelnaBezKresek.isEmpty()) {
        y = part(pelnaBezKresek, 0, 4), m = part(pelnaBezKresek, 4, 2),
        d = part(pelnaBezKresek, 6, 2);
    } else if (!krotka.isEmpty()) {
        y = part(krotka, 0, 2), m = part(krotka, 3, 2), d = part(krotka, 6, 2);
        twoDigitYear = true;
    } else if (!pelna.isEmpty()) {
        y = part(pelna, 0, 4), m = part(pelna, 5, 2), d = part(pelna, 8, 2);
    } else {
        PokazMiesiac(m_today.year, m_today.month);
        zaznaczDzien(m_today.month, m_today.day);
        return;
    }
    // Two-digit years belong to 2000 and later. A missing year or month comes from today, but a
    // missing day becomes 1: "2403" opens March 2024 on the 1st. A month of 13 is cut to 12.
    int year = twoDigitYear ? 2000 + y.value_or(m_today.year % 100) : y.value_or(m_today.year);
    const int month = std::clamp(m.value_or(m_today.month), 1, 12);
    const int day = d.value_or(1);
    PokazMiesiac(year, month);
    zaznaczDzien(month, day);
}

// The selection is left alone: after paging, the same cell stays selected and stands for another
// date.
void CalendarGrid::PokazMiesiac(int year, int month)
{
    m_year = year;
    m_month = std::clamp(month, 1, 12);
    BudujSiatke();
}

void CalendarGrid::MiesiacMinus()
{
    if (m_month == 1)
        PokazMiesiac(m_year - 1, 12);
    else
        PokazMiesiac(m_year, m_month - 1);
}

void CalendarGrid::MiesiacPlus()
{
    if (m_month == 12)
        PokazMiesiac(m_year + 1, 1);
    else
        PokazMiesiac(m_year, m_month + 1);
}

void CalendarGrid::Wybierz(int row, int column)
{
    m_selected = QPoint(std::clamp(column, 1, kColumns), std::clamp(row, 1, kRows));
}

QPoint CalendarGrid::KomorkaPunktu(QPoint p)
{
    // C++ division rounds toward zero, as the grid's arithmetic wants
    const int column = std::clamp((p.x() - 7) / 31 + 1, 1, kColumns);
    const int row = std::clamp((p.y() - 25) / 20 + 1, 1, kRows);
    return {column, row};
}

void CalendarGrid::WybierzDzis()
{
    PokazMiesiac(m_today.year, m_today.month);
    zaznaczDzien(m_today.month, m_today.day);
}

CalendarDay CalendarGrid::WybranyDzien() const
{
    // A row below 1 counts as no selection and gives the first cell.
    if (m_selected.y() < 1)
        return Komorka(1, 1);
    return Komorka(m_selected.y(), m_selected.x());
}

CalendarGrid::Teksty CalendarGrid::TekstyWybranej() const
{
    const CalendarDay d = WybranyDzien();
    Teksty t;
    t.pelnaBezKresek
            = QStringLiteral("%1").arg(d.year, 4, 10, QLatin1Char('0')) + two(d.month) + two(d.day);
    t.pelna = QStringLiteral("%1").arg(d.year, 4, 10, QLatin1Char('0')) + u'-' + two(d.month) + u'-'
              + two(d.day);
    // The short forms drop the first two digits of the year: "20240315" becomes "240315" and
    // "2024-03-15" becomes "24-03-15". This relies on the year being padded to four digits.
    t.krotkaBezKresek = t.pelnaBezKresek.right(6);
    t.krotka = t.pelna.right(8);
    return t;
}

QString CalendarGrid::Tytul() const
{
    // The month name comes as CP1250 text and has to be converted before it is joined with the
    // year.
    return fromCp1250(Robocze::NazwaMiesiaca(m_month)) + u' ' + QString::number(m_year);
}

} // namespace velmo
