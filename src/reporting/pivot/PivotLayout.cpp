/*
 * Writes the fields' places, widths, sorting and expansion into INI sections and applies them back
 * to an engine's fields. saveLayout and loadLayout add the file around writeLayout and readLayout,
 * which work on an INI in memory. Reading changes the fields one by one and then numbers the
 * places of each area again. It does not build, so the caller has to do that before the result
 * shows the layout. Value filters and display formats are not stored.
 */
#include "reporting/pivot/PivotLayout.h"

#include "core/Logi.h"
#include "core/PlikIni.h"
#include "reporting/pivot/PivotEngine.h"

#include <algorithm>

namespace velmo::pivot {

namespace {

const QString kHeader = QStringLiteral("PivotLayout");
const QString kVersionKey = QStringLiteral("Version");
// Reading compares this for equality, so raising it turns away the layouts saved before.
constexpr int kVersion = 1;
const QString kFieldPrefix = QStringLiteral("Field ");

QString areaName(Area area)
{
    switch (area) {
    case Area::Row:
        return QStringLiteral("Row");
    case Area::Column:
        return QStringLiteral("Column");
    case Area::Data:
        return QStringLiteral("Data");
    case Area::Filter:
        return QStringLiteral("Filter");
    }
    return {};
}

// Goes through areaName, so writing and reading share one set of names. The output is left alone
// when no name matches.
bool areaFromName(const QString &name, Area &area)
{
    for (const Area a : {Area::Row, Area::Column, Area::Data, Area::Filter}) {
        if (name.compare(areaName(a), Qt::CaseInsensitive) == 0) {
            area = a;
            return true;
        }
    }
    return false;
}

QString sortName(SortOrder order)
{
    switch (order) {
    case SortOrder::None:
        return QStringLiteral("None");
    case SortOrder::Ascending:
        return QStringLiteral("Ascending");
    case SortOrder::Descending:
        return QStringLiteral("Descending");
    }
    return {};
}

bool sortFromName(const QString &name, SortOrder &order)
{
    for (const SortOrder o : {SortOrder::None, SortOrder::Ascending, SortOrder::Descending}) {
        if (name.compare(sortName(o), Qt::CaseInsensitive) == 0) {
            order = o;
            return true;
        }
    }
    return false;
}

// A group path in one line: '|' between the value keys, '\' escaping '|' and itself.
QString escapePath(const QString &key)
{
    // The keys 'A|B' and 'C' give A\|B|C: the escaped bar belongs to the key, the bare one
    // separates.
    QString out;
    for (const QChar c : key) {
        if (c == u'\\' || c == u'|')
            out += u'\\';
        out += c == QChar(0x1f) ? QChar(u'|') : c;
    }
    return out;
}

QString unescapePath(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The character after a backslash is taken as it is, so only a bare bar becomes the
        // separator; a lone backslash at the end stays.
        if (c == u'\\' && i + 1 < text.size())
            out += text[++i];
        else
            out += c == u'|' ? QChar(0x1f) : c;
    }
    return out;
}

} // namespace

void writeLayout(const PivotEngine &engine, TPlikIni &ini)
{
    ini.PiszLiczbe(kHeader, kVersionKey, kVersion);
    for (const PivotField &f : engine.fields()) {
        const QString s = kFieldPrefix + f.name();
        ini.PiszTekst(s, QStringLiteral("Area"), areaName(f.area));
        ini.PiszLiczbe(s, QStringLiteral("Place"), f.areaIndex);
        ini.PiszLiczbe(s, QStringLiteral("Shown"), f.visible ? 1 : 0);
        ini.PiszLiczbe(s, QStringLiteral("Width"), f.width);
        ini.PiszTekst(s, QStringLiteral("Sort"), sortName(f.sortOrder));
        // Stored by name, since a position depends on the order the fields were added in; an empty
        // name means ordering by value.
        const bool bySummary = f.sortByField >= 0 && f.sortByField < engine.fieldCount();
        ini.PiszTekst(s, QStringLiteral("SortBy"),
                      bySummary ? engine.field(f.sortByField).name() : QString());
        ini.PiszLiczbe(s, QStringLiteral("Expanded"), f.expanded ? 1 : 0);
        QStringList toggled(f.toggledValues.begin(), f.toggledValues.end());
        // A QSet has no fixed order; sorting makes the same expansion give the same numbered
        // entries.
        toggled.sort();
        ini.PiszLiczbe(s, QStringLiteral("Toggled"), int(toggled.size()));
        for (qsizetype i = 0; i < toggled.size(); ++i)
            ini.PiszTekst(s, QStringLiteral("Toggled%1").arg(i + 1), escapePath(toggled[i]));
    }
}

bool saveLayout(const PivotEngine &engine, const QString &file)
{
    TPlikIni ini;
    writeLayout(engine, ini);
    return ini.Zapisz(file);
}

LayoutRead readLayout(PivotEngine &engine, const TPlikIni &ini)
{
    // Checked before any field is touched, so a refused layout changes nothing; a missing version
    // reads as -1 and is refused too.
    if (ini.CzytajLiczbe(kHeader, kVersionKey, -1) != kVersion)
        return LayoutRead::OtherForm;
    const QStringList sections = ini.Sekcje();
    for (const QString &section : sections) {
        if (!section.startsWith(kFieldPrefix, Qt::CaseInsensitive))
            continue;
        const int pos = engine.fieldByName(section.mid(kFieldPrefix.size()));
        if (pos < 0)
            continue;
        PivotField &f = engine.field(pos);
        Area area = f.area;
        // An unknown or disallowed area leaves the field where it stands, but its other settings
        // are still read.
        if (areaFromName(ini.CzytajTekst(section, QStringLiteral("Area"), QString()), area)
            && f.allows(area))
            f.area = area;
        f.areaIndex = ini.CzytajLiczbe(section, QStringLiteral("Place"), f.areaIndex);
        f.visible = ini.CzytajLiczbe(section, QStringLiteral("Shown"), f.visible ? 1 : 0) != 0;
        f.width = std::max(f.minWidth, ini.CzytajLiczbe(section, QStringLiteral("Width"), f.width));
        SortOrder order = f.sortOrder;
        if (sortFromName(ini.CzytajTekst(section, QStringLiteral("Sort"), QString()), order))
            f.sortOrder = order;
        // The default \x01 marks a missing key, which keeps the present sorting field; an empty
        // text clears it, and so does a name the engine does not know.
        const QString sortBy
                = ini.CzytajTekst(section, QStringLiteral("SortBy"), QStringLiteral("\x01"));
        if (sortBy != QStringLiteral("\x01"))
            f.sortByField = sortBy.isEmpty() ? -1 : engine.fieldByName(sortBy);
        f.expanded = ini.CzytajLiczbe(section, QStringLiteral("Expanded"), f.expanded ? 1 : 0) != 0;
        const int toggled = ini.CzytajLiczbe(section, QStringLiteral("Toggled"), -1);
        // A missing count keeps the present set, while a count of 0 empties it.
        if (toggled >= 0) {
            f.toggledValues.clear();
            for (int i = 1; i <= toggled; ++i) {
                const QString key
                        = ini.CzytajTekst(section, QStringLiteral("Toggled%1").arg(i), QString());
                f.toggledValues.insert(unescapePath(key));
            }
        }
    }
    // the places as the file gave them, numbered again without gaps or ties
    for (const Area a : {Area::Row, Area::Column, Area::Data, Area::Filter}) {
        // Only shown fields come back here, so hidden ones keep the place just read. Places 0, 2
        // and 5 become 0, 1 and 2; fields the file did not name are numbered along with the rest.
        const std::vector<int> shown = engine.areaFields(a);
        for (size_t i = 0; i < shown.size(); ++i)
            engine.field(shown[i]).areaIndex = int(i);
    }
    return LayoutRead::Read;
}

LayoutRead loadLayout(PivotEngine &engine, const QString &file)
{
    TPlikIni ini;
    if (!ini.Czytaj(file))
        return LayoutRead::Missing;
    const LayoutRead result = readLayout(engine, ini);
    // The log line is written here, where the file name is known; a direct caller of readLayout
    // gets only the result.
    if (result == LayoutRead::OtherForm)
        TraceBledow(QStringLiteral("Pominięto układ tabeli przestawnej innej postaci: ") + file);
    return result;
}

} // namespace velmo::pivot
