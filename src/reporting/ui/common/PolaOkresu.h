#pragma once

#include "core/DateTime.h"

#include <QObject>

class QHBoxLayout;
class QWidget;
class TWprowadzCzas;
class TWprowadzDate;

// The queued reports' period: "Od:" and "Do:" with a date and a time each, tied into one period,
// wide enough for a whole date and time. A date left unreadable falls back to the last good one;
// an end without its time is the end of its day.
class TPolaOkresu : public QObject
{
    Q_OBJECT
public:
    static constexpr TDateTime kKoniecDnia = 86399.0 / 86400.0;

    // The four fields are made on `rodzic` and added to `lay` with their labels.
    TPolaOkresu(QWidget *rodzic, QHBoxLayout *lay);

    TWprowadzDate *OdD = nullptr, *DoD = nullptr;
    TWprowadzCzas *OdT = nullptr, *DoT = nullptr;

    void UstawOkres(TDateTime od, TDateTime doKonca);
    TDateTime Od() const;
    TDateTime Do() const;

private:
    void pilnujDaty(TWprowadzDate *data, TDateTime &ostatnia);
    TDateTime m_ostatniaOd = -1, m_ostatniaDo = -1;
};
