#pragma once

#include <QStringList>

#include <functional>

class QWidget;
class TOTestMemo;
class TOObszaryImportCSV;

// The windows behind the area editor's file commands: the developer memo with the listing of the
// areas (the Z key) and "Import obszarów z pliku CSV" ("Import CSV"), both modal.
namespace velmo {
// Fills the memo with the lines and shows it modally.
void pokazListingObszarow(QWidget *rodzic, const QStringList &linie);
// Shows the CSV import modally over the area table of the folder (its table folder).
void pokazImportObszarowCSV(QWidget *rodzic, const QString &folder);

// Tests and shots answer the two modal showings instead (none set: shown and waited for).
void ustawPokazMemo(std::function<void(TOTestMemo &)> pokaz);
void ustawPokazImportuCSV(std::function<void(TOObszaryImportCSV &)> pokaz);
} // namespace velmo
