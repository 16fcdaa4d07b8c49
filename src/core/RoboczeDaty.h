#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

// Dates and times as texts: the protocol form, day keys, the display forms, durations and the
// small calendar arithmetic. Texts are cp1250 bytes. A value of 0 or below means "no date"; -1 is
// the readers' answer for an absent text. Readers whose impossible values the callers must see
// answer std::nullopt for them (an impossible date or time).
namespace Robocze {

// Set by the report writers while a report is written as a text file: the duration texts then
// use their clock forms.
extern std::atomic<bool> TrybEksportuTekstu;

// Name tables, 1-based (cp1250); an index outside the table gives an empty text.
const QByteArray &NazwaMiesiaca(int month); // 1..12, "Styczeń".."Grudzień"
const QByteArray &NazwaDnia(int day);       // 1..7, Monday first, "Poniedziałek"..
const QByteArray &NazwaDniaKrotka(int day); // 1..7, "Pn".."Nd"
// The seven short week-day names, Monday first ("Pn", "Wt", "Śr", "Cw", "Pt", "So", "Nd"): the
// table NazwaDniaKrotka reads.
const std::array<QByteArray, 7> &KrotkieNazwyDni();

// Protocol and key texts --------------------------------------------------------------------------

QByteArray DataCzasTekstXML(TDateTime value);      // yymmddhhnnss, "" for 0 or below
TDateTime TekstXMLNaDataCzas(QByteArrayView text); // -1 for "", 0 for an impossible value
QByteArray DataTekstRRMMDD(TDateTime value);       // yymmdd (years 2000..2099)
TDateTime TekstRRMMDDNaDate(QByteArrayView text);  // that day 12:00:00; 0 for "" or an error
QByteArray GodzMinTekstHHMM(TDateTime value);      // hhmm
TDateTime TekstHHMMNaCzas(QByteArrayView text);    // hh from 1-2, mm from the rest, seconds 1
QByteArray RokTydzienTekst(TDateTime value);       // "2024_09", "2024_10"

// Display texts and their readers -----------------------------------------------------------------

// "yyyy-mm-dd" and "hh:mm:ss"; both empty below 1.156e-5 or above 999999.
void DataICzasTekst(TDateTime value, QByteArray &date, QByteArray &time);
QByteArray DataTekst(TDateTime value);    // "yyyy-mm-dd"
QByteArray DataTekst2(TDateTime value);   // the same
QByteArray CzasTekst(TDateTime value);    // "hh:mm:ss"
QByteArray GodzMinTekst(TDateTime value); // "hh:mm"
// "yyyy-mm-dd hh:mm:ss", the form of the tables' date fields; empty for "no date" (below
// 1.156e-5, which covers 0 and below) and above 999999.
QByteArray DataCzasTekst(TDateTime value);
// The same written into a buffer of at least 19 bytes; the number of bytes written (0 or 19).
int DataCzasZnaki(TDateTime value, char *out);
QByteArray DataCzasTekstMin(TDateTime value);      // "yyyy-mm-dd hh:mm"
QByteArray DataCzasTekstMin2(TDateTime value);     // the same, empty for 0 or below
QByteArray DataCzasTekstKrotki(TDateTime value);   // "yy-mm-dd hh:mm", empty for 0 or below
QByteArray DataTekstRRMMDDKreski(TDateTime value); // "yy-mm-dd", empty for exactly 0
QByteArray GodzinyMinutyTekst(TDateTime span);     // "27h 05m"
// "yyyy-mm-dd": 0 when a part is unreadable, nullopt for an impossible date.
std::optional<TDateTime> TekstNaData(QByteArrayView text);
// "yyyy-mm-dd" + "hh:mm:ss"; unreadable parts take 2000-01-01 00:00:00; nullopt when impossible.
std::optional<TDateTime> TekstyNaDataCzas(QByteArrayView date, QByteArrayView time);
// "yyyy-mm-dd hh:mm:ss": -1 for "", 0 on any error. The reader of the tables' date fields.
TDateTime TekstNaDataCzas(QByteArrayView text);
// "yy-mm-dd" + "hh:mm"; nullopt when impossible.
std::optional<TDateTime> TekstKrotkiNaDataCzas(QByteArrayView date, QByteArrayView time);
TDateTime ObetnijDoMinuty(TDateTime value);    // seconds (and milliseconds) set to 0
QByteArray SkrotMiesiacaAng(int month);        // "JAN".."DEC", empty for any other number
QByteArray NazwaDniaTygodnia(TDateTime value); // the day name of the date

// Duration texts
// ------------------------------------------------------------------------------------

QByteArray SekundyNaDHMS(std::int64_t seconds);             // "1d:1h:1m:1s", "1h:0s"
QByteArray SekundyNaMinutyDziesietne(std::int64_t seconds); // minutes with hundredths, "1.50"
QByteArray MinutyNaDHM(std::int64_t minutes);               // "1d:1h:1m"; export "1:01:01:00"
QByteArray CzasNaTekstHM(std::int64_t value);               // "1:05"; "   :  " for 0 and -1
QByteArray CzasNaTekstHMZero(std::int64_t value);           // the same with "0:00" for 0
QByteArray MinutyNaGGMM(std::int64_t minutes);              // "01:05"; "  :  " for -1
QByteArray SekundyNaGodzMinSek(std::int64_t seconds);       // "1:02:03"; "00:00:00" for 0 and -1
QByteArray SekundyNaZegar(std::int64_t seconds);            // "01:02:03", "2d.01:02:03"
QByteArray CzasTrwaniaZegar(TDateTime span);                // "1:02:03:04"
QByteArray CzasTrwaniaTekst(TDateTime span);                // "3m:05s", "1d:1h:1m", "???"
QByteArray SekundyTekst(std::int64_t seconds);              // "3m:05s", "1h:1m"
QByteArray SekundyTekstKrotki(std::int64_t seconds);        // "45sek", "2m:05sek", "1h"
QByteArray CzasTrwaniaKrotki(TDateTime span);               // "3:05", "0d. 3h", "45dni"
// Typed clock durations to minutes: "1:30", "1.30", "1,30" and "90" give 90; -1 when unreadable.
std::int32_t TekstNaMinuty(QByteArrayView text);

// Calendar arithmetic ---------------------------------------------------------------------------

TDateTime PolaczDateICzas(TDateTime date, TDateTime time);
int IndeksGodzinyTygodnia(int day, int hour); // (day - 1) * 24 + hour
int GodzinaTygodnia(TDateTime value);         // 0..167, Monday 00 h = 0
int MinutaDnia(TDateTime value);
TDateTime MinutyNaCzas(int minutes);
std::int64_t DataCzasNaUnix(TDateTime value);
TDateTime UnixNaDataCzas(std::int64_t seconds);
std::int64_t RoznicaMinut(TDateTime span);
std::int64_t RoznicaSekund(bool cap, TDateTime span);
int DniMiesiaca(int year, int month);
bool CzyRokPrzestepny(int year); // every fourth year (no century rule)
int DniPrzedMiesiacem(int month, int year);
int DzienRoku(int year, int month, int day);
int DzienTygodniaNowegoRoku(int year); // 1 = Monday .. 7 = Sunday (years from 1977)
int DzienTygodnia(TDateTime value);     // 1 = Monday .. 7 = Sunday
void DzienITydzienRoku(int year, int month, int day, int &dayOfWeek, int &week);
int OstatniaNiedzielaMiesiaca(int year, int month);
// "L" in Central European summer time, "Z" otherwise (0 = now); the whole day of the change
// counts as the new period.
QByteArray LiteraCzasuLetniego(TDateTime value);
void PoszerzZakresCzasu(TDateTime &from, TDateTime &to);
int RokDaty(TDateTime value);
int TydzienRoku(TDateTime value); // ISO 8601 week
int NumerTygodniaOkresu(TDateTime date, TDateTime start);
TDateTime PoczatekMiesiaca(TDateTime value);
inline TDateTime BrakJakoZero(TDateTime value)
{
    return value == -1 ? 0 : value;
}

} // namespace Robocze
