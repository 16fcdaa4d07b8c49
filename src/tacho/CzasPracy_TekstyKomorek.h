#pragma once
// The cell texts of the grids of the working-time report window "Czas pracy kierowców": one
// function per kind of cell, the same for the screen, the PDF and the spreadsheet export.
// Figures that were not computed hold -1 and values of 0 or less show nothing, except the
// durations, which show "0h0m0s".
#include "core/DateTime.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace CzasPracy_TekstyKomorek {

enum class TRodzajTekstu {
    Standard,    // the value as it is: a text or a number
    DataICzas,   // the standard text of a date-time column: "yyyy-mm-dd", with " hh:mm:ss" when
                 // the time of day is not midnight; nothing for 0 or less
    Czas,        // a date-time above 0 as its time of day "hh:mm:ss"
    Data,        // a date-time above 0 as its date "yyyy-mm-dd"
    CzasTrwania, // a span in days as "%dh%dm%ds"
    Sekundy,     // whole seconds as "%dh%dm%ds"
    Kilometry,   // metres as "%d km" (whole kilometres)
    Predkosc,    // "%d km/h"
    Litry,       // "%.1f L"
    Zuzycie,     // "%.1f L/100km"
    Kraj,        // "%d km/%dh%dm%ds" of a summary row's home distance and time
    Zagranica,   // the same of its abroad distance and time
};

// Whole seconds as "%dh%dm%ds", the hours not wrapped at a day; 0 or less gives "0h0m0s".
QString TekstSekund(std::int64_t sekundy);
// A span in days: its whole seconds (Robocze::RoznicaSekund without the cap) as TekstSekund.
QString TekstCzasuTrwania(TDateTime span);
QString TekstKilometrow(std::int64_t metry);
QString TekstPredkosci(double kmh);
QString TekstLitrow(double litry);
QString TekstZuzycia(double litryNa100km);
QString TekstCzasuDnia(TDateTime wartosc);
QString TekstDaty(TDateTime wartosc);
QString TekstDatyICzasu(TDateTime wartosc);
// The home and abroad cells: the distance in whole kilometres and the time as TekstCzasuTrwania.
QString TekstDystansuICzasu(std::int64_t metry, TDateTime czas);

// The text of a value by the cell's kind (not for Kraj and Zagranica, which need two values: use
// TekstDystansuICzasu). An invalid value (a number the source does not know) shows nothing.
QString TekstKomorki(TRodzajTekstu rodzaj, const QVariant &wartosc);

} // namespace CzasPracy_TekstyKomorek
