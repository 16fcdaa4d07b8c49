#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>

class TOBXML_OpcjeExpImp;
class TRekOpcjeROgol;
class TRekOpcjePrzej;
class TRekOpcjeRTar;
class TRekOpcjeZaaw;
struct TRekBXML_OpcjeExpImp;

namespace velmo {
class AreaVisitReportOptions;
class ColumnChoice;
class ColumnOrder;
class StatisticsReportOptions;
struct OptionForm;
} // namespace velmo

// The copies of report options that the periodic reports read on the server: option sets of the
// exported option table, one per report setting, owned by the login's client number. A fixed
// record travels as hex texts (two upper-case digits per byte, 64 characters per text from S_001
// on, S_000 left empty), a column choice or a list of integers as integer slots with their count in
// I_000, single settings in single slots. Each report's export routine calls these for its own
// options; the periodic report configuration calls the routines and sends the table.
namespace OpcjeExpImp_Konwersja {

// The owner of the sets written: the client number of the login.
std::int32_t Wlasciciel();

std::int32_t LogicznaNaLiczbe(bool wartosc); // 1 or 0

// Empties all 101 texts, then writes the record's n bytes from S_001 on.
void ZapiszRekord(const std::uint8_t *rekord, int n, TRekBXML_OpcjeExpImp &opcje);
// Reads n bytes back, 32 from each text S_001 to S_100 in turn (a text is zero-filled first and a
// pair that is not two hex digits gives 0); true once n bytes are filled, false when the 100 texts
// give fewer.
bool OdczytajRekord(std::uint8_t *rekord, int n, const TRekBXML_OpcjeExpImp &opcje);

// "OpcjePDF1": the first PDF style and the margins (I_001..I_006). The second style has no slots
// in the set and is not exported.
void ZapiszOpcjePDF(const TRekOpcjeZaaw &opcje, TOBXML_OpcjeExpImp &tabela);
// The records of the operation report ("EVROgolOpcje"), the trips report ("EVRPrzejOpcje") and
// the working-time reports ("EVRCzasPracyOpcje").
void ZapiszOpcjeROgol(const TRekOpcjeROgol &rekord, TOBXML_OpcjeExpImp &tabela);
void ZapiszOpcjePrzej(const TRekOpcjePrzej &rekord, TOBXML_OpcjeExpImp &tabela);
void ZapiszOpcjeCzasPracy(const TRekOpcjeRTar &rekord, TOBXML_OpcjeExpImp &tabela);
// Single slots of "EVStatOpcje" (the minimum data percentage), "EVOdwObsOpcje" (the minimum stay,
// the ignition switch) and "EVRpPlanyTras" (the controls "Istotna kolejność odwiedzin",
// "Przejazd między obszarami", "Tylko niewykonane wizyty"); the other slots stay as they were.
void ZapiszOpcjeStat(const velmo::StatisticsReportOptions &opcje, TOBXML_OpcjeExpImp &tabela);
void ZapiszOpcjeOdwObs(const velmo::AreaVisitReportOptions &opcje, TOBXML_OpcjeExpImp &tabela);
void ZapiszOpcjePlanyTras(const velmo::OptionForm &kontrolki, TOBXML_OpcjeExpImp &tabela);
// The 0-based indexes of the ticked columns from I_001 on, their number in I_000 (every slot
// zeroed first; at most 100 fit).
void ZapiszKolumnyWyboru(const velmo::ColumnChoice &wybor, TOBXML_OpcjeExpImp &tabela,
                         const QString &nazwa);
// n in I_000 and the values from I_001 on (every slot zeroed first; at most 100 fit).
void ZapiszTabliceLiczb(std::span<const std::int32_t> tablica, int n, const QString &nazwa,
                        TOBXML_OpcjeExpImp &tabela);
// The operation report's own export: its record, its column choice ("OpcjeEVOgol_Kolumny") and
// the column orders of its detail grid and its summary grids "Okresowe", "Sumy", "Komunikator"
// and "Dzienne" ("OpcjeEVOgol_KolejKolXX", ..PO, ..PS, ..PK, ..PD: 21, 23, 20, 17 and 44 values).
struct KolejnosciROgol
{
    const velmo::ColumnOrder *szczegoly = nullptr;   // XX
    const velmo::ColumnOrder *okresowe = nullptr;    // PO
    const velmo::ColumnOrder *sumy = nullptr;        // PS
    const velmo::ColumnOrder *komunikator = nullptr; // PK
    const velmo::ColumnOrder *dzienne = nullptr;     // PD
};
// An order not given is read from its file as the report's window would prepare it.
void EksportujRaportOgolny(const TRekOpcjeROgol &rekord, const velmo::ColumnChoice &wybor,
                           const KolejnosciROgol &kolejnosci, TOBXML_OpcjeExpImp &tabela);
// The operation report options of the owner's "EVROgolOpcje" into the record; the record stays
// untouched when there is no such set. True when it was filled.
bool ImportujOpcjeROgol(TRekOpcjeROgol &rekord, const TOBXML_OpcjeExpImp &tabela,
                        std::int32_t wlasciciel);

} // namespace OpcjeExpImp_Konwersja
