#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The fields of the developer test form as its tests read and write them.
struct TPolaTestu
{
    QString Edit1;                                   // a folder (LogRamek)
    QString Edit2 = QStringLiteral("1000");          // a number, or a text to decode
    QString Edit3 = QStringLiteral("Testy");         // the store type of the remote file store
    QString Edit4 = QStringLiteral("Testowy_*.txt"); // a file name or a name mask
    QString Edit5 = QStringLiteral("0");             // NRGLOBAL of SendFile
    QString Edit6 = QStringLiteral("<ON>1</ON>");
    QString Memo2;     // in: a file's content, names, a new name; out: what a test read
    QStringList Memo1; // lines the test adds to the output memo
    QStringList Memo3; // the comparison of two debug files
    bool WyczyscMemo1 = false;
};

// One test of the developer form: the caption of its button and the test. Each test calls the
// real routine of its subsystem and writes what it got (or the status number) into the fields.
struct TTestDeweloperski
{
    QString przycisk;
    QString opis; // the button's tool tip
    std::function<void(TPolaTestu &)> wykonaj;
};

namespace velmo {

// The tests the form offers: only those whose subsystems exist in this build (a test whose
// subsystem is missing is not offered at all, so no button leads nowhere).
const std::vector<TTestDeweloperski> &testyDeweloperskie();
// Runs one by its caption; false when there is no such test. An exception in the test is reported
// in Memo1 instead of leaving the test.
bool wykonajTestDeweloperski(const QString &przycisk, TPolaTestu &pola);

// The frame statistics of LogRamek: every "<5-digit vehicle number>*.txt" in each subfolder of
// the folder, lines "index: count" (index 0..249) added up per vehicle; a header line "SN;" with
// the indices in use, then one line per vehicle.
QStringList statystykaRamek(const QString &folder);

} // namespace velmo
