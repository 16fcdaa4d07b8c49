#pragma once

#include <QPoint>
#include <QString>

#include <array>
#include <optional>

// The month calendar's arithmetic and state (the window TOKalendarz draws it): one month as six
// weeks from Monday, the shown month and year, the selected cell, the initial date read from the
// four date texts and the chosen date written back to them.
namespace velmo {

struct CalendarDay
{
    int year = 0, month = 0, day = 0;
    friend bool operator==(const CalendarDay &, const CalendarDay &) = default;
};

class CalendarGrid
{
public:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 7;

    // 1 = Monday .. 7 = Sunday of a date, by the calendar's own rule (every fourth year a leap
    // year, the weekday of 1 January from the year alone).
    static int DzienTygodnia(int year, int month, int day);
    static int DniMiesiaca(int year, int month); // February 29 when the year divides by 4

    void UstawDzis(int year, int month, int day);
    const CalendarDay &Dzis() const { return m_today; }

    // FormShow's choice of month and cell: the first non-empty text of yymmdd, yyyymmdd,
    // yy-mm-dd, yyyy-mm-dd read at its fixed places (a part that is no number: this year, this
    // month, day 1); the cell of that month and day, the first cell when there is none. No text
    // at all: today's month and cell.
    void UstawPoczatek(const QString &krotkaBezKresek, const QString &pelnaBezKresek,
                       const QString &krotka, const QString &pelna);

    void BudujSiatke();
    const CalendarDay &Komorka(int row, int column) const; // 1-based
    int Miesiac() const { return m_month; }
    int Rok() const { return m_year; }
    void PokazMiesiac(int year, int month); // rebuilds the grid; the selection keeps its place
    void RokMinus() { PokazMiesiac(m_year - 1, m_month); }
    void RokPlus() { PokazMiesiac(m_year + 1, m_month); }
    void MiesiacMinus();
    void MiesiacPlus();

    // The selected cell (row 1..6, column 1..7); row 0 when none.
    QPoint Wybrana() const { return m_selected; }
    void Wybierz(int row, int column);
    // The cell under a point of the day image: column (x - 7) div 31 + 1, row (y - 25) div 20 + 1,
    // both rounded toward zero and clamped.
    static QPoint KomorkaPunktu(QPoint p);
    // "Dziś": today's month shown and today's cell selected.
    void WybierzDzis();
    CalendarDay WybranyDzien() const;

    // The four texts of the selected date: yymmdd, yyyymmdd, yy-mm-dd, yyyy-mm-dd.
    struct Teksty
    {
        QString krotkaBezKresek, pelnaBezKresek, krotka, pelna;
    };
    Teksty TekstyWybranej() const;
    // "Maj 2024"
    QString Tytul() const;

private:
    bool zaznaczDzien(int month, int day);

    CalendarDay m_today{2000, 1, 1};
    int m_year = 2000, m_month = 1;
    std::array<std::array<CalendarDay, kColumns>, kRows> m_grid{};
    QPoint m_selected{0, 0}; // x = column, y = row
};

} // namespace velmo
