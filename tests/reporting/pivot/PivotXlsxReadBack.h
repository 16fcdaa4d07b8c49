#pragma once

// The XLSX exports read back by an independent reader (python3-openpyxl), for the tests.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace velmo::test {

// What openpyxl reads from the first sheet: every non-empty cell as "A1" -> [value, number
// format, bold] and the merged ranges as "A1:B2".
struct XlsxWorkbook
{
    QJsonObject cells;
    QStringList merged;
    QString error;

    QJsonValue value(const QString &ref) const { return cells.value(ref).toArray().at(0); }
    QString format(const QString &ref) const { return cells.value(ref).toArray().at(1).toString(); }
    bool bold(const QString &ref) const { return cells.value(ref).toArray().at(2).toBool(); }
};

inline XlsxWorkbook readXlsxBack(const QString &path)
{
    static const char script[] = R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            cells[c.coordinate] = [c.value, c.number_format, bool(c.font and c.font.b)]
print(json.dumps({"cells": cells, "merged": sorted(str(r) for r in ws.merged_cells.ranges)}))
)PY";
    XlsxWorkbook w;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromUtf8(script), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        w.error = QString::fromUtf8(p.readAllStandardError());
        return w;
    }
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    w.cells = o.value(QStringLiteral("cells")).toObject();
    for (const QJsonValue &m : o.value(QStringLiteral("merged")).toArray())
        w.merged << m.toString();
    return w;
}

} // namespace velmo::test
