/*
 * Fetches the activities that drivers reported from their phones, shows them as grid rows and
 * turns them into extra events for a driver's event list. Download translates local driver ids
 * into server ids, sends the request, parses the answer block by block and swaps the result into
 * FActivities. The grid cells, the trace listing and the merge into events all read that one list,
 * so they show nothing until a download or ParseAnswer has filled it. The drivers table loaded by
 * the constructor serves both directions: local id to server id for requests and merging, server
 * id to local id when an event is made.
 */
#include "costs/DietyMobilne.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "maps/NazwyKrajow.h"
#include "server/NWPomocniczeSrv.h"
#include "tables/BXML_Kierowcy.h"

#include <QByteArrayList>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace velmo {

namespace {

// The 72 country names as texts once, for the exact comparison of the reported country.
const std::array<QString, NazwyKrajow::kLiczba> &dmCountryNames()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later lookups construct no new strings.
    static const std::array<QString, NazwyKrajow::kLiczba> names = [] {
        std::array<QString, NazwyKrajow::kLiczba> out;
        for (int i = 0; i < NazwyKrajow::kLiczba; ++i)
            out[std::size_t(i)] = NazwyKrajow::Nazwa(i);
        return out;
    }();
    return names;
}

// The position of the first of the names equal to the text (letter case and blanks count); 0
// when none. Position 0 is the empty name, so an empty text also gives 0.
std::int32_t dmCountryNumber(const QString &text)
{
    const auto &names = dmCountryNames();
    for (int i = 1; i < NazwyKrajow::kLiczba; ++i)
        if (names[std::size_t(i)] == text)
            return i;
    return 0;
}

// The id in each entry is the one rawValue switches on; a column added here without a case there
// would show empty cells.
std::vector<grid::ColumnSpec> dmColumns()
{
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
            {TMobileAppDataSource::ColDriver, QStringLiteral("Kierowca"), left, 170, true,
             grid::ValueKind::Text},
            {TMobileAppDataSource::ColTime, QStringLiteral("Data"), left, 140, true,
             grid::ValueKind::DateTime},
            {TMobileAppDataSource::ColActivity, QStringLiteral("Informacja"), left, 240, true,
             grid::ValueKind::Text},
            {TMobileAppDataSource::ColCountry, QStringLiteral("Kraj"), left, 120, true,
             grid::ValueKind::Text},
    };
}

// For example, "TYP" and "10" give <TYP>10</TYP>. The value goes in as it stands, without
// escaping.
QByteArray dmTagLine(const char *tag, const QByteArray &value)
{
    return QByteArray("<") + tag + '>' + value + "</" + tag + '>';
}

} // namespace

TMobileAppServices TMobileAppServices::Program()
{
    TMobileAppServices s;
    s.SendCommand = [](const QList<QByteArray> &lines, QList<QByteArray> &answer) {
        return NWPomocniczeSrv::WyslijRozkaz(lines, answer);
    };
    // The cache pointer is tested at each call, not when the services are built, so a source
    // created before the cache exists finds names once it does.
    s.DriverNameOfXid = [](std::int32_t xid) {
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcyWgXID(xid) : QString();
    };
    return s;
}

TMobileAppDataSource::TMobileAppDataSource(TMobileAppServices services, const QString &tablesFolder,
                                           QObject *parent)
    : ReportTableModel(dmColumns(), parent)
    , FServices(std::move(services))
    , FDrivers(std::make_unique<TOBXML_Kierowcy>(nullptr, tablesFolder))
{
    // The only load in this class: ids are resolved against the table as it was at construction.
    FDrivers->WczytajINapraw();
}

// Defined here because the header only forward-declares TOBXML_Kierowcy, and the unique_ptr needs
// the complete type to delete it.
TMobileAppDataSource::~TMobileAppDataSource() = default;

QList<QByteArray> TMobileAppDataSource::RequestLines(const std::vector<std::int32_t> &driverIds,
                                                     TDateTime first, TDateTime last) const
{
    return {
            dmTagLine("ROZKAZ", "GetAktywnoscKierowcow"),
            dmTagLine("XID", XidList(driverIds)),
            dmTagLine("OKRESOD", Robocze::DataCzasTekstXML(first)),
            dmTagLine("OKRESDO", Robocze::DataCzasTekstXML(last)),
            dmTagLine("TYP", "10"),
    };
}

int TMobileAppDataSource::Download(const std::vector<std::int32_t> &driverIds, TDateTime first,
                                   TDateTime last)
{
    const QList<QByteArray> request = RequestLines(driverIds, first, last);
    QList<QByteArray> answer;
    // An empty SendCommand counts as a failed send, so the check below returns before the rows are
    // touched.
    const int result = FServices.SendCommand ? FServices.SendCommand(request, answer)
                                             : WynikPomocniczy::WyjatekWyslania;
    // Traced before the result is checked, so a failed exchange is logged too.
    TraceDebug(fromCp1250(request.join("\r\n")));
    TraceDebug(fromCp1250(answer.join("\r\n")));
    if (result != WynikPomocniczy::OK)
        return result; // the previous activities stay
    // Parsed before the reset begins, so views are in the reset state only for the move. A
    // successful answer without any AKTK block leaves the list empty.
    std::vector<TMobileAppInfo> parsed = ParseBlocks(answer);
    beginResetModel();
    FActivities = std::move(parsed);
    endResetModel();
    TraceDebug(ListingText());
    return result;
}

// An unknown driver keeps his place in the list: if driver 3 has server id 120 and driver 9 is not
// in the table, {3, 9} gives "120,0".
QByteArray TMobileAppDataSource::XidList(const std::vector<std::int32_t> &driverIds) const
{
    QByteArrayList parts;
    parts.reserve(qsizetype(driverIds.size()));
    for (std::int32_t id : driverIds)
        parts << QByteArray::number(DriverXid(id));
    return parts.join(',');
}

std::vector<TMobileAppInfo> TMobileAppDataSource::ParseBlocks(const QList<QByteArray> &lines) const
{
    std::vector<TMobileAppInfo> parsed;
    int start = 0, closing = 0;
    QList<QByteArray> block;
    while (ObslXML::NastepnyBlok(lines, "AKTK", block, start, closing)) {
        parsed.push_back(ParseActivity(block));
        // Resuming one line past the closing one keeps the same block from being found again; with
        // closing at 6 the next search starts at 7.
        start = closing + 1;
    }
    return parsed;
}

void TMobileAppDataSource::ParseAnswer(const QList<QByteArray> &lines)
{
    std::vector<TMobileAppInfo> parsed = ParseBlocks(lines);
    // With no new rows the range announced below would end before it starts, so nothing is
    // signalled.
    if (parsed.empty())
        return;
    const int from = Count();
    // The last row is inclusive: 5 rows present and 3 new ones announce 5 to 7.
    beginInsertRows(QModelIndex(), from, from + int(parsed.size()) - 1);
    FActivities.insert(FActivities.end(), std::make_move_iterator(parsed.begin()),
                       std::make_move_iterator(parsed.end()));
    endInsertRows();
}

// Tags may come in any order, and a repeated one overwrites the earlier value. A tag that is
// absent leaves the field's default.
TMobileAppInfo TMobileAppDataSource::ParseActivity(const QList<QByteArray> &block) const
{
    TMobileAppInfo info;
    for (const QByteArray &line : block) {
        QByteArray tag, value;
        if (!ObslXML::RozbierzLinie(line, tag, value))
            continue;
        if (tag == "XID") {
            info.Xid = strToIntDef(value, 0);
        } else if (tag == "DATA") {
            info.Time = Robocze::TekstXMLNaDataCzas(value);
        } else if (tag == "AKTYW") {
            info.ActivityText = fromCp1250(value);
        } else if (tag == "KR") {
            info.CountryText = fromCp1250(value);
            info.CountryNo = dmCountryNumber(info.CountryText);
        }
    }
    // Looked up after the loop, since the XID line may stand anywhere in the block.
    if (FServices.DriverNameOfXid)
        info.DriverName = FServices.DriverNameOfXid(info.Xid);
    return info;
}

void TMobileAppDataSource::Clear()
{
    if (FActivities.empty())
        return;
    beginResetModel();
    FActivities.clear();
    endResetModel();
}

std::int32_t TMobileAppDataSource::DriverXid(std::int32_t driverId) const
{
    const TRekKierowcy *r = FDrivers->KierowcaWgId(driverId);
    return r ? r->XID : 0;
}

std::int32_t TMobileAppDataSource::DriverIdOfXid(std::int32_t xid) const
{
    for (int i = 0; i < FDrivers->LiczbaRekordow(); ++i)
        if (FDrivers->Rekord(i)->XID == xid)
            return FDrivers->Rekord(i)->I_ID;
    return -1;
}

// The pointers refer to elements of FActivities, so Download, ParseAnswer or Clear makes them
// invalid. The output list is not emptied first.
void TMobileAppDataSource::ActivitiesOfXid(std::int32_t xid,
                                           std::vector<const TMobileAppInfo *> &out) const
{
    for (const TMobileAppInfo &a : FActivities)
        if (a.Xid == xid)
            out.push_back(&a);
}

std::optional<TRekZdarzenie>
TMobileAppDataSource::MakeActivityEvent(const TMobileAppInfo &info) const
{
    const std::int32_t driverId = DriverIdOfXid(info.Xid);
    if (driverId == -1)
        return std::nullopt;
    TRekZdarzenie e;
    e.UstawSN(kMobileActivityEventSN);
    e.UstawCzas(info.Time);
    e.UstawId(1, driverId);
    // The country number is a position among the 72 names, so it fits the byte.
    e.UstawCKR(static_cast<std::uint8_t>(info.CountryNo));
    return e;
}

void TMobileAppDataSource::InsertEvent(const TMobileAppInfo &info,
                                       std::vector<TRekZdarzenie> &events) const
{
    const std::optional<TRekZdarzenie> e = MakeActivityEvent(info);
    if (!e)
        return;
    // Relies on the events being in time order. With events at 10:00, 12:00 and 14:00, an activity
    // of 12:00 goes in just before 14:00.
    const auto later = std::find_if(events.begin(), events.end(),
                                    [&](const TRekZdarzenie &x) { return x.Czas() > info.Time; });
    events.insert(later, *e);
}

// Each activity searches for its own place, so the activities themselves need not be sorted; those
// with equal times keep their list order.
void TMobileAppDataSource::MergeIntoEvents(std::int32_t driverId,
                                           std::vector<TRekZdarzenie> &events) const
{
    std::vector<const TMobileAppInfo *> own;
    ActivitiesOfXid(DriverXid(driverId), own);
    for (const TMobileAppInfo *a : own)
        InsertEvent(*a, events);
}

QString TMobileAppDataSource::ActivityText(const TMobileAppInfo &info)
{
    // joined piece by piece: a reported text may itself hold "%1"
    return QString::number(info.Xid) + u' ' + info.ActivityText + u' ' + info.CountryText + u' '
           + QString::number(info.CountryNo) + u' ' + fromCp1250(Robocze::DataCzasTekst(info.Time));
}

QString TMobileAppDataSource::ListingText() const
{
    QStringList lines;
    lines.reserve(qsizetype(FActivities.size()));
    for (const TMobileAppInfo &a : FActivities)
        lines << ActivityText(a);
    return lines.join(QStringLiteral("\r\n"));
}

int TMobileAppDataSource::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent is a cell, and cells have no child rows.
    return parent.isValid() ? 0 : Count();
}

QVariant TMobileAppDataSource::rawValue(int row, int columnId) const
{
    // Activity indexes the vector unchecked, so the row must be tested first.
    if (row < 0 || row >= Count())
        return {};
    const TMobileAppInfo &a = Activity(row);
    switch (columnId) {
    case ColDriver:
        return a.DriverName;
    case ColTime:
        // Handed over unformatted; the column is declared with the DateTime kind.
        return a.Time;
    case ColActivity:
        return a.ActivityText;
    case ColCountry:
        return a.CountryText;
    default:
        return {};
    }
}

} // namespace velmo
