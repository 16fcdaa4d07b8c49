#pragma once

class QString;
class QWidget;

namespace velmo {
// A page of a written PDF rendered as a picture on a grey desk, the way a viewer shows it.
QWidget *stronaPDF(const QString &plik, int strona, const QString &tytul);

// Registers the report outputs for `./x shots`: the first pages of the PDF writers' and the text
// printing's demonstration documents (rendered back from the written files) and the print preview
// of a grid.
void registerReportOutputShots();
} // namespace velmo
