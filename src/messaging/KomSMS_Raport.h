#pragma once

#include "core/DateTime.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TOBXML_SMS;

// One line of the SMS communication report.
struct TRekWierszSMS
{
    static constexpr int kTresc = 160;
    std::uint8_t Rodzaj = 0; // 1 sent, 2 received
    TDateTime Czas = 0;
    QString Tresc; // cut to 160 characters
};

namespace KomSMSRaport {

// The messages of one number from the two tables: stored under the normalised form of
// `numer`, from the start of the day of `od` to the start of the day after `do_`, both
// included; in time order, a received one before a sent one of the same time. Empty for an
// empty number.
std::vector<TRekWierszSMS> Wyznacz(const TOBXML_SMS &odebrane, const TOBXML_SMS &wyslane,
                                   const QString &numer, TDateTime od, TDateTime do_);

// The one cell function of the grid and of both exports (no heading row: row 0 is the first
// message).
void KomorkaRaportu(const std::vector<TRekWierszSMS> &wiersze, int kolumna, int wiersz,
                    TKomorkaDruku &komorka);

// The title lines of the PDF.
QStringList TytulyPDF(const QString &numer, TDateTime od, TDateTime do_);

} // namespace KomSMSRaport
