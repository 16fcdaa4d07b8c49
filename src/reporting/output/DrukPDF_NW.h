#pragma once

#include "reporting/output/DrukPDF.h"

// The PDF writer of the operation report and the road-card report: the writer of TODrukPDF in its
// second variant. Column widths measure whole texts (without '|'), the title page has no
// letterhead, the footers carry the page number only, a page setup shrinks the page to the table
// (twice, never below A4), and several tables may follow one another in one document.
class TODrukPDF_NW : public TDrukPDFRdzen
{
    Q_OBJECT
public:
    explicit TODrukPDF_NW(QObject *parent = nullptr);
    ~TODrukPDF_NW() override;

    using TDrukPDFRdzen::DopasujStroneDoTabeli;

    // Leaves d units below a table before the next one (the operation report leaves 40).
    static void DodajOdstep(int &y, int d) { y += d; }

    // The fixed file of the operation report's print commands: "wydruk.pdf" in the program folder.
    static QString PlikWydruku();
};
