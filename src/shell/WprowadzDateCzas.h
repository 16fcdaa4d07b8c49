#pragma once

#include "core/DateTime.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the date and time entry controls (TWprowadzDate, TWprowadzCzas) compute: their texts and
// values, the normalising of typed texts and the period templates of the calendar. Values are
// date-time values; -1 means that no date or time is given.

namespace WprowadzDate {

// The text of an empty date field.
inline const QString kPustaData = QStringLiteral("  -  -  ");

QString DataNaTekst(TDateTime value);       // "yyyy-mm-dd"
QString DataNaTekstEdycji(TDateTime value); // -1 "  -  -  ", 0 "", otherwise "yy-mm-dd"
// "yyyy-mm-dd": a missing year 2000, a missing month 1 (below 1: 1, above 12: 12), a missing day
// 1; a day the month lacks gives the month's first day. A year the calendar lacks (0000) gives -1.
TDateTime TekstNaDate(const QString &text);
// "  -  -  " (and an empty text) -1; ten characters as they are; anything else with "20" before.
TDateTime TekstEdycjiNaDate(const QString &text);
// The text as leaving the field leaves it: read and written in normal form.
QString NormalizujTekst(const QString &text);

// The first day of the seven-day block, counted from 1 January, that holds the date.
TDateTime PoczatekBloku7Dni(TDateTime date);
TDateTime PierwszyDzienMiesiaca(TDateTime date);
TDateTime PierwszyDzienPoprzedniegoMiesiaca(TDateTime date);

// The calendar's period templates, by their place in its list.
const QStringList &SzablonyOkresow();
inline constexpr int kSzablonDzis = 12;
struct Okres
{
    std::optional<TDateTime> od; // none: the start date is not changed ("Dziś")
    TDateTime do_ = 0;
};
// The period of a template chosen on `today` (a date, midnight); nothing for an unknown place.
std::optional<Okres> OkresSzablonu(int miejsce, TDateTime today);

} // namespace WprowadzDate

namespace WprowadzCzas {

inline const QString kPustyCzas = QStringLiteral("  :  ");

// Minutes of a typed time: "10:75" 675; one part missing counts 0 when the other reads; -1 when
// nothing reads. Without a separator (",", ".", ":", ";") the whole text is minutes.
int TekstCzasuNaMinuty(const QString &text);
QString MinutyNaTekst(int minutes);   // -1 "  :  ", otherwise "hh:mm" (hours may pass 23)
QString CzasNaTekst(TDateTime value); // hh:mm of the time of day
// "hh:mm" by place (1-2 and 4-5), a part that is no number 0; hours above 23 or minutes above 59
// give hours x 60 + minutes, at most 23:59. The fraction of the day.
TDateTime TekstNaCzas(const QString &text);
// Leaving the field: the typed text read as minutes, at most 1439; below 0 the empty field.
QString NormalizujTekst(const QString &text);

} // namespace WprowadzCzas
