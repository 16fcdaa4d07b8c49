#pragma once

#include "core/DateTime.h"

#include <QObject>

#include <functional>

class QHBoxLayout;
class QPushButton;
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

    // The time of a time field as a fraction of the day: a value set in code keeps its seconds
    // (the field shows hours and minutes) until the user changes the text; an empty field gives
    // `gdyPuste`. For windows that lay out their own period fields.
    static TDateTime CzasPola(TWprowadzCzas *pole, TDateTime gdyPuste);

private:
    void pilnujDaty(TWprowadzDate *data, TDateTime &ostatnia);
    TDateTime m_ostatniaOd = -1, m_ostatniaDo = -1;
};

// "Daty" of the queued reports: a button whose menu copies the window's period to the program's
// period clipboard ("Kopiuj przedział dat") or takes it from there ("Wstaw przedział dat"); the
// window gives both actions and, when it may be busy, `wolny`, without which the menu stays shut.
// Made on `rodzic`; the caller places it.
QPushButton *PrzyciskDatOkresu(QWidget *rodzic, std::function<void()> kopiuj,
                               std::function<void()> wstaw, std::function<bool()> wolny = {});
