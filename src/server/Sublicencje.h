#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// Two tag-text records of the protocol: the sub-account block SUBLICENCJA (a sub-login of the
// customer's account with its own period, permissions and vehicles) and the state of one daily
// order as the server computes it. Plain routines without state; the caller owns the records.

// A sub-account.
struct TRekSublicencja
{
    static constexpr int kMaksPojazdow = 1000;

    std::int32_t ID = 0; // the server's id
    QString NAZWA;       // 40
    TDateTime TOD = 0;   // first day of data it may see (0 = no limit)
    TDateTime TDO = 0;   // last day (0 = no limit)
    // the vehicle ids it may see, from the front; the first 0 ends the list
    std::array<std::int32_t, kMaksPojazdow> IdPojazdow{};
    std::int32_t BFU1 = 0, BFU2 = 0, BFU3 = 0, BFU4 = 0; // its 128 feature bits
    QString OP;                                          // 40
    QStringList K3;
    std::int32_t MDW = 0; // days back it may see (0 = no limit)

    // The ids before the first 0.
    int LiczbaPojazdow() const;
};

// One point of a daily order; in use while OB is not empty.
struct TPunktZlecenia24
{
    QString OB; // 40
    TDateTime TI = 0, TO = 0;
    std::int32_t DP = 0;
    TDateTime PB = 0; // the actual arrival
    bool OM = false;  // skipped
    std::int32_t DS = 0, TS = 0;
    std::int32_t P1 = 0; // flags; bit 0 marks the current point
    // Written by the order's analysis (PomoceEV::AnalizujStanZlecenia24) for the points from the
    // next one to the target, -1 elsewhere: the share of the leg already driven in percent, and
    // the predicted arrival.
    std::int32_t ProcentWykonania = -1;
    TDateTime CzasPrzewidywany = -1;
};

// The state of one daily order (the fields the server's answer fills).
struct TRekXMLZlec24StanAkt
{
    static constexpr int kSloty = 101;
    static constexpr int kMaksPunktow = 100;

    std::int32_t XID = 0;
    TDateTime DT = 0;
    QString NZ; // 40
    std::int32_t SN = 0;
    QString POJ;  // 40
    QString KIER; // 40
    QString TEL;  // 20
    QString LAD;  // 200
    QString OPS;  // 200
    QString TR;   // 40
    bool ZAK = false;
    TDateTime MOD = 0;
    QString OL; // the target point's name
    std::array<TPunktZlecenia24, kSloty> Punkty{};
    // The first value of each entry of a further table the daily-order windows keep with the
    // state; the decoding only clears it.
    std::array<std::int32_t, 33> TabelaDodatkowa{};

    // The points in use: the slots before the first one without a name.
    int LiczbaPunktow() const;
};

namespace KodDekodXML {

// The SUBLICENCJA block text ending with CR LF, for the request that saves sub-accounts. False
// (and no text) when a text field holds a line break or a tag of the block, which would change
// what the server reads.
bool KodujSublicencje(const TRekSublicencja &rekord, QByteArray &tekst);
// Fills the record from the lines of one block; the four BFU values stay when the block lacks
// them.
void DekodujSublicencje(const QList<QByteArray> &linie, TRekSublicencja &rekord);
// Fills the order state from the lines of one order's block: true when the block held exactly one
// XID line and exactly one SN line, both above 0 (a repeated line refuses the block).
bool DekodujStanZlecenia24(const QList<QByteArray> &linie, TRekXMLZlec24StanAkt &stan);

} // namespace KodDekodXML
