#pragma once

// The drivers' mobile-application activities as a source of the per-diem settlement. Drivers who
// use the application report activities together with the country they are in; the per-diem
// report asks the server for those of its chosen drivers and period, lists them on its page
// "Aplikacja mobilna", and lets the journeys see each one as an extra event in the driver's event
// list, so that a border crossing reported from the application counts even where the vehicle's
// own events do not show it.
//
// The request is sent with NWPomocniczeSrv::WyslijRozkaz, whose post waits in a local event loop:
// the report window stays painted while the server answers. The window keeps "Wyznacz" disabled
// meanwhile, so no second download starts from it; the source changes its rows only once the
// answer is in.

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "reporting/output/GridModel.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TOBXML_Kierowcy;

namespace velmo {

// One activity reported from the mobile application.
struct TMobileAppInfo
{
    QString DriverName;   // display name of the driver found by the server id; empty when none
    std::int32_t Xid = 0; // the driver's server id
    TDateTime Time = 0;   // -1 for an empty DATA, 0 for one that does not read
    std::int32_t CountryNo = 0; // position of CountryText among the 72 country names, 0 when none
    QString CountryText;        // as the server sent it
    QString ActivityText;       // as the server sent it
    QString ExtraText;          // always empty
    friend bool operator==(const TMobileAppInfo &, const TMobileAppInfo &) = default;
};

// The first word of an extra event made from an activity (a vehicle's own events hold its serial
// number there, the journeys' separators -1).
inline constexpr std::int32_t kMobileActivityEventSN = -2;

// What the source asks of the server access and of the name cache; the program's services by
// default, fakes in tests.
struct TMobileAppServices
{
    // One command with its lines (the session line is added by the sender): 0 when answered,
    // the answer lines into the list.
    std::function<int(const QList<QByteArray> &lines, QList<QByteArray> &answer)> SendCommand;
    // The display name of the driver with that server id; empty when none.
    std::function<QString(std::int32_t xid)> DriverNameOfXid;

    // NWPomocniczeSrv::WyslijRozkaz and TOCacheDanychB::NazwaKierowcyWgXID (empty names while
    // the name cache does not exist).
    static TMobileAppServices Program();
};

// The activities of one download, with their grid "Aplikacja mobilna" and the extra events they
// give the drivers' event lists. Its own drivers table (Kierowcy.xml of the login's tables
// folder, or of `tablesFolder`) is loaded with WczytajINapraw when the source is created.
class TMobileAppDataSource : public grid::ReportTableModel
{
    Q_OBJECT
public:
    // The cells of the grid "Aplikacja mobilna".
    enum Column : int {
        ColDriver = 0,   // "Kierowca"
        ColTime = 1,     // "Data"
        ColActivity = 2, // "Informacja"
        ColCountry = 3,  // "Kraj"
    };

    explicit TMobileAppDataSource(TMobileAppServices services = TMobileAppServices::Program(),
                                  const QString &tablesFolder = QString(),
                                  QObject *parent = nullptr);
    ~TMobileAppDataSource() override;

    // Asks the server for the activities of the drivers (local driver ids) between the period's
    // first and last moment. On success (0) the previous activities are replaced by the answer's;
    // any other result keeps them. The request and the answer go to the debug trace. Returns the
    // sender's result.
    int Download(const std::vector<std::int32_t> &driverIds, TDateTime first, TDateTime last);

    // The server ids of the drivers in list order joined by ","; "0" for a driver the table lacks.
    QByteArray XidList(const std::vector<std::int32_t> &driverIds) const;
    // Every "AKTK" block of the answer appended as one activity, in answer order.
    void ParseAnswer(const QList<QByteArray> &lines);
    // One "AKTK" block read: XID (0 when unreadable), DATA ("yymmddhhnnss"; -1 empty, 0 when it
    // does not read), AKTYW, KR (and its country number, the first of the 72 names equal to it
    // exactly, 0 when none); other tags and lines that do not split are passed over. Last, the
    // driver's name by XID.
    TMobileAppInfo ParseActivity(const QList<QByteArray> &block) const;
    void Clear();

    // The server id of a local driver; 0 when the table lacks him.
    std::int32_t DriverXid(std::int32_t driverId) const;
    // The local id of the first driver of the table with that server id; -1 when none.
    std::int32_t DriverIdOfXid(std::int32_t xid) const;
    // Appends every activity with that server id, in list order.
    void ActivitiesOfXid(std::int32_t xid, std::vector<const TMobileAppInfo *> &out) const;

    // The extra event of an activity: every field 0 but SN -2, the time, the first driver
    // identifier word (the local driver) and the country byte; none for a server id no local
    // driver has.
    std::optional<TRekZdarzenie> MakeActivityEvent(const TMobileAppInfo &info) const;
    // Inserts the activity's event before the first event later than it (after the events of an
    // equal or earlier time, at the end when none is later); nothing for an unknown driver.
    void InsertEvent(const TMobileAppInfo &info, std::vector<TRekZdarzenie> &events) const;
    // Inserts every activity of the driver's server id into his time-ordered event list, in
    // activity order.
    void MergeIntoEvents(std::int32_t driverId, std::vector<TRekZdarzenie> &events) const;

    // "XID activity country number time" of one activity, and every activity's line joined by
    // CR LF: the diagnostic listing handed to the debug trace after a download.
    static QString ActivityText(const TMobileAppInfo &info);
    QString ListingText() const;

    int Count() const { return static_cast<int>(FActivities.size()); }
    const TMobileAppInfo &Activity(int i) const { return FActivities[static_cast<size_t>(i)]; }
    const std::vector<TMobileAppInfo> &Activities() const { return FActivities; }

    // The grid.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;

private:
    // The request lines of a download, in their order (the sender adds the session line).
    QList<QByteArray> RequestLines(const std::vector<std::int32_t> &driverIds, TDateTime first,
                                   TDateTime last) const;
    // The activities of the answer's "AKTK" blocks, in answer order.
    std::vector<TMobileAppInfo> ParseBlocks(const QList<QByteArray> &lines) const;

    TMobileAppServices FServices;
    std::unique_ptr<TOBXML_Kierowcy> FDrivers;
    std::vector<TMobileAppInfo> FActivities;
};

} // namespace velmo
