#pragma once
// The server's list of tachograph files (driver-card and vehicle-unit downloads) as the report
// from card files uses it: the drivers whose card files exist, and for a driver and a period the
// card files to fetch. A file's kind, date, driver and card come from its name only.
#include "core/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TODostepXML;

// One file of the server's list.
struct TDDDFileRecord
{
    static constexpr std::uint8_t KindCard = 0;
    static constexpr std::uint8_t KindVehicleUnit = 1;

    TDateTime Date = 0;      // from the name, at 00:00
    QString DriverName;      // card file: 6th and 7th part joined by one space
    QString CardText;        // card file: 10th part
    QString VehicleText1;    // vehicle-unit file: 6th part
    QString VehicleText2;    // vehicle-unit file: 7th part
    std::int32_t Number = 0; // 1st part
    std::uint8_t Kind = KindVehicleUnit;
    QByteArray FileName; // exactly as the server gave it (the name to fetch it by)

    friend bool operator==(const TDDDFileRecord &, const TDDDFileRecord &) = default;
};

using TDDDFiles = std::vector<TDDDFileRecord>;

class TDDDFileLister
{
public:
    // Empties the list and asks the server for it again. On 200 every readable name of the answer
    // becomes a record, in answer order; another status shows "Wystąpił błąd: <status>" ("Uwaga")
    // and leaves the list empty. Returns the status.
    int Refresh(TODostepXML &dostep);

    // A server file name: its parts split at "_" after the 4-character extension is dropped. False
    // for a name that cannot be read (fewer than 4 parts, a card file of fewer than 10, a number or
    // a date that does not convert); `record` is then unspecified and the caller skips the name.
    // A vehicle-unit file's texts are empty where its name has no 6th or 7th part.
    static bool ParseFileName(const QByteArray &name, TDDDFileRecord &record);
    // "yyyymmdd" (exactly eight digits); a month or a day of 0 is read as 1.
    static bool ParseDate(QByteArrayView text, TDateTime &date);

    // Replaces `names` with every non-empty driver name of the list, in list order, each once
    // whatever its letter case (the case of its first file is kept).
    void GetDrivers(QStringList &names) const;
    // The driver's card files for a period: those of exactly that name dated after `from`, sorted
    // by date (files of one date keep their list order), up to and including the first dated after
    // `to`, since that one holds the period's last days.
    void SelectFiles(const QString &driver, TDDDFiles &files, TDateTime from, TDateTime to) const;

    const TDDDFiles &Files() const { return m_files; }
    // The list as a server answer would fill it: the names in order, unreadable ones skipped.
    void SetFileNames(const QList<QByteArray> &names);

private:
    TDDDFiles m_files;
};

// The driver picker's filter: the names that contain `text` compared in lower case; every name
// for an empty text.
QStringList DriverNamesMatching(const QStringList &names, const QString &text);
// The filter text while the user types: none below 3 characters.
QString TypedDriverFilter(const QString &typed);
