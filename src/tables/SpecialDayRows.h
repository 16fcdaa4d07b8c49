#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"

#include <QString>

#include <cstdint>
#include <vector>

// The special days of the local table on the day rows of a report: the global state's marking,
// which reads the special-days table and its template file.
namespace glowny {

// One day row of a report (the report owns it).
struct TWierszDnia
{
    TDateTime dzien = 0;
    std::int32_t kolorTekstu = 0;
    std::int32_t kolorTla = 16777215;
    QString nazwa; // up to 40 characters
    std::uint32_t flagi = 0;
};

// A special day as the special-days table keeps it: its owner (`SN`, 1 for everyone), its first
// day, the number of days, the two colours and the type and kind texts.
struct TDzienSpecjalny
{
    std::int32_t SN = 0;
    TDateTime DATA = 0;
    std::int32_t I_ILD = 1;
    std::int32_t I_KLN = 0;
    std::int32_t I_KLT = 16777215;
    QString S_TYP, S_RDJ;
};

// Marks the rows of one vehicle or driver with the special days of the special-days table and,
// unless the advanced option BrakDniSwiat is on, of the template file "DniSpec_Szablony.xml" in the
// program folder.
void OznaczDniSpecjalne(std::int32_t idWlasciciela, std::vector<TWierszDnia> &wiersze);
// The marking itself over given special days.
void OznaczDni(const std::vector<TDzienSpecjalny> &dni, std::int32_t idWlasciciela,
               std::vector<TWierszDnia> &wiersze);
// The records of a special-days table file ("DniSpec.xml" of the table folder, the template
// file): the table's .bin and .xml, as the table base stores them.
std::vector<TDzienSpecjalny> CzytajDniSpecjalne(const QString &plikXml);
// The special days the marking takes: the table's and, unless BrakDniSwiat is on, the templates'.
std::vector<TDzienSpecjalny> WczytajDniSpecjalne();

// The same marking on the events of one vehicle (owner = its SN): every event whose day is a
// special day gets the group name "type: description" and its two colours; once any event was
// marked, events without a name or named "Niezdefiniowany" become "Standard" in black on white;
// bit 13 of Flagi1 marks an event whose name differs from the event before. The group text is what
// the per-group summaries key on. Reads the two files.
void OznaczDniSpecjalne(std::int32_t sn, std::vector<TRekZdarzenie> &zdarzenia);
// Over special days read beforehand (a worker thread reads no files).
void OznaczDni(const std::vector<TDzienSpecjalny> &dni, std::int32_t sn,
               std::vector<TRekZdarzenie> &zdarzenia);

} // namespace glowny
