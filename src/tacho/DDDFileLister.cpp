/*
 * Turns the server's list of underscore-separated file names into records and picks drivers and
 * card files from them. Refresh and SetFileNames both fill m_files by way of ParseFileName;
 * GetDrivers and SelectFiles only read it, so the list has to be filled first. The two free
 * functions at the end narrow the driver names by typed text.
 */
#include "tacho/DDDFileLister.h"

#include "core/Cp1250.h"
#include "platform/UiServices.h"
#include "server/SterowanieDDD.h"

#include <QSet>

#include <algorithm>

namespace {

// True for an empty text as well, so ParseDate tests the length first.
bool digitsOnly(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

int TDDDFileLister::Refresh(TODostepXML &dostep)
{
    m_files.clear();
    QList<QByteArray> lines;
    const int status = SterowanieDDD::ListaPlikowDDD(dostep, nullptr, lines);
    if (status != 200) {
        velmo::ui().showMessage(QStringLiteral("Wystąpił błąd: ") + QString::number(status),
                                QStringLiteral("Uwaga"), velmo::MessageKind::Warning);
        return status;
    }
    SetFileNames(SterowanieDDD::PlikiZListy(lines));
    return status;
}

void TDDDFileLister::SetFileNames(const QList<QByteArray> &names)
{
    m_files.clear();
    m_files.reserve(std::size_t(names.size()));
    for (const QByteArray &name : names) {
        // a name that does not read is left out rather than listed half-filled
        TDDDFileRecord r;
        if (ParseFileName(name, r))
            m_files.push_back(std::move(r));
    }
}

bool TDDDFileLister::ParseDate(QByteArrayView text, TDateTime &date)
{
    if (text.size() != 8 || !digitsOnly(text))
        return false;
    const int year = QByteArrayView(text.sliced(0, 4)).toInt();
    // A zero month or day is raised to 1, so "20240300" reads as 1 March 2024; upper limits are
    // left to tryEncodeDate.
    const int month = std::max(1, QByteArrayView(text.sliced(4, 2)).toInt());
    const int day = std::max(1, QByteArrayView(text.sliced(6, 2)).toInt());
    return velmo::tryEncodeDate(year, month, day, date);
}

bool TDDDFileLister::ParseFileName(const QByteArray &name, TDDDFileRecord &record)
{
    // chopped(4) needs at least four characters.
    if (name.size() < 4)
        return false;
    // an empty part stands between two adjacent separators
    const QList<QByteArray> parts = name.chopped(4).split('_');
    if (parts.size() < 4)
        return false;
    // A reused record must not carry texts over from an earlier name.
    record = TDDDFileRecord{};
    record.FileName = name;
    bool ok = false;
    record.Number = parts[0].toInt(&ok);
    if (!ok || !ParseDate(parts[3], record.Date))
        return false;
    // "12_x_C_20240305_0830_AAA_BBB_a_b_77.ddd" gives number 12, 5 March 2024, driver "AAA BBB"
    // and card text "77". Any kind other than "C" is taken as a vehicle unit.
    if (parts[2] == "C") {
        if (parts.size() < 10)
            return false;
        record.Kind = TDDDFileRecord::KindCard;
        record.DriverName
                = velmo::fromCp1250(parts[5]) + QLatin1Char(' ') + velmo::fromCp1250(parts[6]);
        record.CardText = velmo::fromCp1250(parts[9]);
    } else {
        // nothing reads a vehicle-unit file's texts, so a name without them still lists the file
        record.Kind = TDDDFileRecord::KindVehicleUnit;
        if (parts.size() > 5)
            record.VehicleText1 = velmo::fromCp1250(parts[5]);
        if (parts.size() > 6)
            record.VehicleText2 = velmo::fromCp1250(parts[6]);
    }
    return true;
}

void TDDDFileLister::GetDrivers(QStringList &names) const
{
    names.clear();
    QSet<QString> seen;
    for (const TDDDFileRecord &r : m_files) {
        // Vehicle-unit records have no driver name and drop out here.
        if (r.DriverName.isEmpty())
            continue;
        const QString key = r.DriverName.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        names.append(r.DriverName);
    }
}

// With files of 1, 10, 20 and 31 March and 5 April, a period from 1 to 20 March gives those of 10,
// 20 and 31 March: the start is exclusive, and one file past the end is kept.
void TDDDFileLister::SelectFiles(const QString &driver, TDDDFiles &files, TDateTime from,
                                 TDateTime to) const
{
    files.clear();
    for (const TDDDFileRecord &r : m_files)
        if (r.Kind == TDDDFileRecord::KindCard && r.DriverName == driver && r.Date > from)
            files.push_back(r);
    std::stable_sort(
            files.begin(), files.end(),
            [](const TDDDFileRecord &a, const TDDDFileRecord &b) { return a.Date < b.Date; });
    // Finds the earliest later file only because the list is sorted by now.
    const auto after = std::find_if(files.begin(), files.end(),
                                    [to](const TDDDFileRecord &r) { return r.Date > to; });
    if (after != files.end())
        files.erase(after + 1, files.end());
}

QStringList DriverNamesMatching(const QStringList &names, const QString &text)
{
    if (text.isEmpty())
        return names;
    const QString needle = text.toLower();
    QStringList shown;
    for (const QString &n : names)
        if (n.toLower().contains(needle))
            shown.append(n);
    return shown;
}

// The empty result makes DriverNamesMatching return every name, so one or two typed characters do
// not narrow the list.
QString TypedDriverFilter(const QString &typed)
{
    return typed.size() < 3 ? QString() : typed;
}
