#pragma once

#include <QString>

namespace velmo {

// The provider's contact data that printed reports carry: the letterhead of the PDF title page,
// the web address of the PDF page footers and the two-line notice under the pages of the report
// grids. One record for all of them. The values come from "DaneDostawcy.cfg" in the program
// folder (lines `Firma = "..."`, code page 1250, the keys below); a key that the file lacks, or a
// missing file, keeps its neutral default.
struct TDaneDostawcy
{
    QString Firma = QStringLiteral("Dostawca systemu");
    QString Ulica = QStringLiteral("ul. Przykładowa 1");
    QString KodMiasto = QStringLiteral("00-000 Miasto");
    QString Telefon = QStringLiteral("tel. +48 00 000 00 00");
    QString Faks = QStringLiteral("faks +48 00 000 00 01");
    QString Email = QStringLiteral("biuro@dostawca.example");
    QString Www = QStringLiteral("www.dostawca.example");
    // the notice under every page of a printed grid
    QString Stopka1 = QStringLiteral("Dokument wygenerowany elektronicznie w programie VELMO "
                                     "dostawcy systemu.");
    QString Stopka2 = QStringLiteral("Siedziba: 00-000 Miasto, KRS 0000000000. Treść dokumentu "
                                     "nie może być edytowana.");

    // The two lines of the notice joined by a line break.
    QString Stopka() const { return Stopka1 + u'\n' + Stopka2; }
};

// The record read from the program folder now.
TDaneDostawcy CzytajDaneDostawcy();

} // namespace velmo
