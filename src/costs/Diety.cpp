/*
 * Holds the rows of a per-diem settlement in memory and answers grid and pivot reads from them
 * cell by cell. TRateDataSource owns the rate records; TTimeDataSource shows the same records
 * through borrowed pointers, so its rows must be cleared before or together with the owner's.
 * Records are added once, then changed in place through Rate or Detail, and DataChanged must
 * follow so that attached views read again. Raw values stay in metres, minutes and unrounded
 * money. Only the text functions of TDetailsDataSource turn them into kilometres, hours and
 * two-decimal amounts, for cells and footers alike.
 */
#include "costs/Diety.h"

#include "core/Cp1250.h"
#include "core/PolishOrder.h"
#include "core/RoboczeDaty.h"

#include <algorithm>

namespace velmo {

namespace {

using grid::Aggregate;
using grid::ColumnSpec;
using grid::ValueKind;

// Shared by the columns that are not text, so that figures and dates line up at the right edge.
constexpr Qt::Alignment kDietyRight = Qt::AlignRight | Qt::AlignVCenter;

// The id is what the grid later hands back to rawValue, so it must be an identifier that the
// source's Value understands. Text columns keep the default alignment of ColumnSpec.
ColumnSpec dietyColumn(int id, const QString &caption, ValueKind kind, int width, int decimals = 0)
{
    ColumnSpec c;
    c.id = id;
    c.caption = caption;
    c.kind = kind;
    c.decimals = decimals;
    c.widthHint = width;
    if (kind != ValueKind::Text)
        c.alignment = kDietyRight;
    return c;
}

// Names in the drivers' list are ordered and told apart without regard to letter case.
int dietyCompareNames(const QString &a, const QString &b)
{
    // Both sides are lowered first, so a result of 0 means "same name" for the duplicate test as
    // well as for the sort. Insertion and search must share this comparison, or the binary search
    // would miss names.
    return comparePolish(a.toLower(), b.toLower());
}

// One column per pivot field, with the field index as its id. That lets rawValue pass the column
// id straight to Value without a translation table.
std::vector<ColumnSpec> dietyRateColumns()
{
    std::vector<ColumnSpec> c;
    for (int f = 0; f < TRateDataSource::kFieldCount; ++f) {
        // Money is the common case, so a field not named in the switch becomes a Real column. A
        // new text, date or integer field needs its own case here.
        ValueKind kind = ValueKind::Real;
        switch (f) {
        case TRateDataSource::fKierowca:
        case TRateDataSource::fKraj:
        case TRateDataSource::fTrasa:
            kind = ValueKind::Text;
            break;
        case TRateDataSource::fData:
            kind = ValueKind::Date;
            break;
        case TRateDataSource::fDietaDystans:
        case TRateDataSource::fLiczbaCzynnosci:
        case TRateDataSource::fDystans:
            kind = ValueKind::Integer;
            break;
        default:
            break;
        }
        // Two decimals are passed for each kind; text columns are 120 wide, the others 80.
        c.push_back(dietyColumn(f, TRateDataSource::FieldCaption(f), kind,
                                kind == ValueKind::Text ? 120 : 80, 2));
    }
    return c;
}

// The ids are the Column values that TTimeDataSource::Value switches on; the order of this list is
// the order on screen.
std::vector<ColumnSpec> dietyTimeColumns()
{
    return {
            dietyColumn(TTimeDataSource::cKierowca, QStringLiteral("Kierowca"), ValueKind::Text,
                        150),
            dietyColumn(TTimeDataSource::cKraj, QStringLiteral("Kraj"), ValueKind::Text, 110),
            dietyColumn(TTimeDataSource::cWjazd, QStringLiteral("Wjazd"), ValueKind::DateTime, 130),
            dietyColumn(TTimeDataSource::cWyjazd, QStringLiteral("Wyjazd"), ValueKind::DateTime,
                        130),
            dietyColumn(TTimeDataSource::cSkladowa, QStringLiteral("Składowa diety"),
                        ValueKind::Real, 100, 2),
            dietyColumn(TTimeDataSource::cPojazdy, QStringLiteral("Pojazdy"), ValueKind::Text, 200),
    };
}

// The details page's columns in their order; every column from "Dystans" on is summed in the
// group footers and in the grid footer.
std::vector<ColumnSpec> dietyDetailColumns()
{
    using D = TDetailsDataSource;
    // Position and identifier differ here: "Dystans" stands at position 3 but has the identifier
    // 12. Code that starts from an identifier has to go through columnOf to reach the column.
    std::vector<ColumnSpec> c = {
            dietyColumn(D::iCountryName, QStringLiteral("Kraj"), ValueKind::Text, 100),
            dietyColumn(D::iEntryTime, QStringLiteral("Wjazd"), ValueKind::DateTime, 120),
            dietyColumn(D::iExitTime, QStringLiteral("Wyjazd"), ValueKind::DateTime, 120),
            dietyColumn(D::iDistance, QStringLiteral("Dystans"), ValueKind::Integer, 80),
            dietyColumn(D::iMinutes, QStringLiteral("Czas pracy"), ValueKind::Integer, 80),
            dietyColumn(D::iAllowances, QStringLiteral("Dieta (zagr.)"), ValueKind::Real, 90, 2),
            dietyColumn(D::iNight, QStringLiteral("Nocleg"), ValueKind::Real, 90, 2),
            dietyColumn(D::iExtCosts, QStringLiteral("Koszty zagr."), ValueKind::Real, 100, 2),
            dietyColumn(D::iCosts, QStringLiteral("Koszty"), ValueKind::Real, 80, 2),
            dietyColumn(D::iTotal, QStringLiteral("Suma"), ValueKind::Real, 80, 2),
    };
    // Starts at 3 because positions 0 to 2 are the country and the two times, which have no
    // meaningful sum. A column inserted before "Dystans" means this start index must move too.
    for (size_t i = 3; i < c.size(); ++i) {
        c[i].footer = Aggregate::Sum;
        c[i].groupFooter = Aggregate::Sum;
    }
    return c;
}

// The decimal separator is a point whatever the user's locale: 12.5 gives "12.50".
QString dietyMoney(double value)
{
    return QString::asprintf("%.2f", value);
}

// Whole kilometres, cut and not rounded: 1999 m gives "1km". A negative distance or an invalid
// value gives "0km".
QString dietyKilometres(const QVariant &metres)
{
    const qlonglong m = std::max<qlonglong>(0, metres.toLongLong());
    return QStringLiteral("%1km").arg(m / 1000);
}

// Zero and a missing value give the short "0m" instead of "0h00m"; 90 gives "1h30m".
QString dietyWorkTime(const QVariant &minutes)
{
    const int m = minutes.isValid() ? minutes.toInt() : 0;
    return m == 0 ? QStringLiteral("0m") : FormatMinutes(m);
}

} // namespace

QString FormatMinutes(int minutes)
{
    // The precision pads the minutes to two digits, so 60 gives "1h00m" and 5 gives "0h05m". Hours
    // are not limited to a day: 1500 gives "25h00m".
    return QString::asprintf("%dh%.2dm", minutes / 60, minutes % 60);
}

// --- the rate rows -------------------------------------------------------------------------------

QString TRateDataSource::FieldCaption(int field)
{
    // The order must follow the Field enum, since the field index picks the caption. The array
    // size rejects a surplus caption at compile time, but not a swapped or a forgotten one.
    static const char16_t *const kCaptions[kFieldCount] = {
            u"Kierowca",
            u"Kraj",
            u"Data",
            u"Dieta (czas)",
            u"Dieta (dystans)",
            u"Dieta (dyst. zagranica)",
            u"Jazda nocna",
            u"Pensja",
            u"Obciążenia",
            u"Dodatek weekendowy",
            u"Liczba czynności",
            u"Kwota za czynności",
            u"Dystans",
            u"Czas",
            u"Dieta - Polska",
            u"Trasa",
            u"Koszty zagr.",
            u"Suma (PLN)",
    };
    return field >= 0 && field < kFieldCount ? QString::fromUtf16(kCaptions[field]) : QString();
}

TRateDataSource::TRateDataSource(QObject *parent)
    : grid::ReportTableModel(dietyRateColumns(), parent)
{}

TRateDataSource::~TRateDataSource() = default;

// Takes ownership of the record. The name list is kept sorted as records arrive, so DriverIndex
// can search it at any moment without a separate sorting step.
void TRateDataSource::AddRate(std::unique_ptr<TRateRecord> rate)
{
    if (!rate)
        return;
    // Copied before the move below, after which `rate` no longer points to the record.
    const QString name = rate->DriverName;
    const int row = Count();
    beginInsertRows(QModelIndex(), row, row);
    // The vector holds pointers, so its growth does not move the records. Addresses given out
    // earlier by Rate stay valid while more rows are added.
    m_rates.push_back(std::move(rate));
    endInsertRows();
    // Finds the first name not smaller than the new one. It is either the same name, and nothing
    // is inserted, or the place where insertion keeps the order. The spelling that came first is
    // the one kept.
    const auto at = std::lower_bound(
            m_names.begin(), m_names.end(), name,
            [](const QString &a, const QString &b) { return dietyCompareNames(a, b) < 0; });
    if (at == m_names.end() || dietyCompareNames(*at, name) != 0)
        m_names.insert(at, name);
}

void TRateDataSource::AddWeekend(const TWeekendRec &weekend)
{
    // Weekend supplements are not rows of the table, so no model notification is needed.
    m_weekends.push_back(weekend);
}

// Destroys the records, so pointers obtained from Rate or RatesOfDriver, and the rows of a
// TTimeDataSource filled from here, must not be used afterwards.
void TRateDataSource::Clear()
{
    beginResetModel();
    m_rates.clear();
    m_names.clear();
    endResetModel();
    ClearWeekends();
}

void TRateDataSource::ClearWeekends()
{
    m_weekends.clear();
}

int TRateDataSource::DriverIndex(const QString &name) const
{
    // The lower bound alone is not a match: for an absent name it is the next greater one or the
    // end, hence the second comparison.
    const auto at = std::lower_bound(
            m_names.begin(), m_names.end(), name,
            [](const QString &a, const QString &b) { return dietyCompareNames(a, b) < 0; });
    if (at == m_names.end() || dietyCompareNames(*at, name) != 0)
        return -1;
    return static_cast<int>(at - m_names.begin());
}

// Adds up each entry of the driver, as AddWeekend accepts several for the same one.
double TRateDataSource::WeekendSum(std::int32_t driverId) const
{
    double sum = 0;
    for (const TWeekendRec &w : m_weekends) {
        if (w.DriverId == driverId)
            sum += w.Amount;
    }
    return sum;
}

void TRateDataSource::DataChanged()
{
    // A reset without any change to the rows: it only makes attached views discard what they have
    // read and ask again.
    beginResetModel();
    endResetModel();
}

QVariant TRateDataSource::Value(int row, int field) const
{
    if (row < 0 || row >= Count())
        return {};
    const TRateRecord &r = *m_rates[static_cast<size_t>(row)];
    switch (field) {
    case fKierowca:
        return r.DriverName;
    case fKraj:
        return r.CountryName;
    case fData:
        return r.Day;
    case fDietaCzas:
        return r.TimeTotal;
    // Both fields give the same distance in metres; the first exists so that the pivot can treat
    // it as an allowance of its own.
    case fDietaDystans:
    case fDystans:
        return r.Distance;
    case fDietaDystZagranica:
        return r.ForeignKmBonus;
    case fJazdaNocna:
        return r.NightRideBonus;
    case fPensja:
        return r.Pension;
    case fObciazenia:
        return r.Charges;
    case fDodatekWeekendowy:
        return r.WeekendShare;
    case fLiczbaCzynnosci:
        return r.ActivityCount;
    case fKwotaZaCzynnosci:
        return r.ActivityAmount;
    case fCzas:
        return r.Duration;
    case fDietaPolska:
        return r.PlTotal;
    case fTrasa:
        return r.RouteText;
    case fKosztyZagr:
        return r.ExtCosts;
    default:
        return {}; // "Suma (PLN)" and anything else
    }
}

int TRateDataSource::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : Count();
}

// Gives exactly one number per row, in row order. Rows whose value is missing or is a text keep
// the empty number set at the start, so fSuma yields a column of empty numbers only.
void TRateDataSource::fetchNumbers(int index, std::vector<double> &out) const
{
    out.assign(m_rates.size(), pivot::emptyNumber());
    for (size_t i = 0; i < m_rates.size(); ++i) {
        const QVariant v = Value(static_cast<int>(i), index);
        if (v.isValid() && v.typeId() != QMetaType::QString)
            out[i] = v.toDouble();
    }
}

// The counterpart of fetchNumbers for text fields. A value that is not a string takes the id -1,
// which keeps its row's place in the column.
void TRateDataSource::fetchTexts(int index, pivot::TextColumn &out) const
{
    out.clear();
    pivot::TextInterner texts(out);
    for (size_t i = 0; i < m_rates.size(); ++i) {
        const QVariant v = Value(static_cast<int>(i), index);
        if (v.typeId() == QMetaType::QString)
            texts.append(v.toString());
        else
            out.ids.push_back(-1);
    }
}

// The list is not emptied first, so calls for several drivers can gather into one list. The
// pointers stay owned by the source.
void RatesOfDriver(const TRateDataSource &source, std::int32_t driverId,
                   std::vector<TRateRecord *> &list)
{
    for (int i = 0; i < source.Count(); ++i) {
        if (source.Rate(i)->DriverId == driverId)
            list.push_back(source.Rate(i));
    }
}

// --- the chronology ------------------------------------------------------------------------------

TTimeDataSource::TTimeDataSource(QObject *parent)
    : grid::ReportTableModel(dietyTimeColumns(), parent)
{}

void TTimeDataSource::Add(const TRateRecord *rate)
{
    if (!rate)
        return;
    const int row = Count();
    beginInsertRows(QModelIndex(), row, row);
    // Only the address is stored: later changes to the record show here too, once DataChanged
    // makes the views read again.
    m_rates.push_back(rate);
    endInsertRows();
}

void TTimeDataSource::Clear()
{
    beginResetModel();
    // Drops the pointers and leaves the records to their owner.
    m_rates.clear();
    endResetModel();
}

void TTimeDataSource::DataChanged()
{
    beginResetModel();
    endResetModel();
}

QVariant TTimeDataSource::Value(int row, int column) const
{
    if (row < 0 || row >= Count())
        return {};
    const TRateRecord &r = *m_rates[static_cast<size_t>(row)];
    switch (column) {
    case cKierowca:
        return r.DriverName;
    case cKraj:
        return r.CountryName;
    case cWjazd:
        return r.StartTime;
    case cWyjazd:
        return r.EndTime;
    case cSkladowa:
        return r.Coeff;
    case cPojazdy:
        return r.Vehicles;
    default:
        return {};
    }
}

int TTimeDataSource::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count();
}

// --- the details of a driver ---------------------------------------------------------------------

TDetailsDataSource::TDetailsDataSource(QObject *parent)
    : grid::ReportTableModel(dietyDetailColumns(), parent)
{}

TDetailsDataSource::~TDetailsDataSource() = default;

// Rows already shown depend on the option, so their work-time cells are announced as changed. With
// no rows there is no valid range to announce and the call is skipped.
void TDetailsDataSource::SetDriveOnlyOption(std::function<bool()> driveOnly)
{
    m_driveOnly = std::move(driveOnly);
    if (Count() > 0 && columnOf(iMinutes) >= 0)
        notifyCellsChanged(0, Count() - 1, iMinutes, iMinutes);
}

void TDetailsDataSource::Add(const TDetailRec &detail)
{
    const int row = Count();
    beginInsertRows(QModelIndex(), row, row);
    // The stay is copied into a record of its own, whose address stays the same while further rows
    // are added.
    m_details.push_back(std::make_unique<TDetailRec>(detail));
    endInsertRows();
}

void TDetailsDataSource::Clear()
{
    beginResetModel();
    m_details.clear();
    endResetModel();
}

void TDetailsDataSource::DataChanged()
{
    beginResetModel();
    endResetModel();
}

// An identifier without a column on the page, such as iNote, is ignored. The header signal is
// needed because the caption is not cell data.
void TDetailsDataSource::SetCaption(int ident, const QString &caption)
{
    const int c = columnOf(ident);
    if (c < 0)
        return;
    setColumnCaption(c, caption);
    Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
}

// Answers more identifiers than the page has columns: the driver, the country number, the stay
// minutes and the note can be read by code though no column shows them.
QVariant TDetailsDataSource::Value(int row, int ident) const
{
    if (row < 0 || row >= Count())
        return {};
    const TDetailRec &d = *m_details[static_cast<size_t>(row)];
    switch (ident) {
    case iDriverId:
        return d.DriverId;
    case iDriverName:
        return d.DriverName;
    case iCountryNo:
        return d.CountryNo;
    case iCountryName:
        return d.CountryName;
    case iEntryTime:
        return d.EntryTime;
    case iExitTime:
        return d.ExitTime;
    case iMinutes:
        // The option is asked at each read, so both figures stay in the record and a switch needs
        // no new computation.
        return DriveOnly() ? d.DriveMinutes : d.WorkMinutes;
    case iStayMinutes:
        return d.StayMinutes;
    case iAllowances:
        return d.AllowanceTotal;
    case iExtCosts:
        return d.ExtCosts;
    case iDistance:
        return d.Distance;
    case iCosts:
        return 0.0;
    case iTotal:
        return d.RowTotal;
    case iNight:
        return d.NightRate;
    case iNote:
        return d.Note;
    default:
        return {};
    }
}

int TDetailsDataSource::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count();
}

// Formats for display only; rawValue keeps the plain figures. Two stays of 1600 m each read "1km",
// while their sum of 3200 m reads "3km" in the footer.
QString TDetailsDataSource::displayText(int row, int columnId) const
{
    const QVariant v = Value(row, columnId);
    switch (columnId) {
    case iEntryTime:
    case iExitTime:
        // A time of zero or below counts as not set and shows as an empty cell.
        return v.isValid() && v.toDouble() > 0 ? fromCp1250(Robocze::DataCzasTekst(v.toDouble()))
                                               : QString();
    case iDistance:
        return dietyKilometres(v);
    case iMinutes:
        return dietyWorkTime(v);
    case iAllowances:
    case iNight:
    case iExtCosts:
    case iCosts:
    case iTotal:
        return dietyMoney(v.isValid() ? v.toDouble() : 0.0);
    default:
        return grid::ReportTableModel::displayText(row, columnId);
    }
}

// One formatter for both footers, so that they differ only in the pension and charges. With row
// totals of 100 and 150 and PensionCharges of 30, the group footer of "Suma" shows 250.00 and the
// grid footer 280.00.
QString TDetailsDataSource::figureText(int columnId, const QVariant &value, bool pageFooter) const
{
    switch (columnId) {
    case iDistance:
        // a sum that cannot be read as a number (no rows) is shown as a question mark
        return value.isValid() ? dietyKilometres(value) : QStringLiteral("?");
    case iMinutes:
        return dietyWorkTime(value);
    case iCosts:
    case iTotal:
        if (!value.isValid())
            return QStringLiteral("0.00");
        // the pension and the charges are the same in every row of the driver: counted once
        return dietyMoney(value.toDouble()
                          + (pageFooter && Count() > 0 ? m_details.front()->PensionCharges : 0.0));
    default:
        return dietyMoney(value.isValid() ? value.toDouble() : 0.0);
    }
}

QString TDetailsDataSource::footerText(int columnId, const QVariant &value) const
{
    return figureText(columnId, value, true);
}

QString TDetailsDataSource::groupFooterText(int columnId, const QVariant &value) const
{
    return figureText(columnId, value, false);
}

// --- the routes' target countries ----------------------------------------------------------------

void TRouteInfoList::Add(std::int32_t routeNo, std::int32_t driverId, std::int32_t targetCountry)
{
    // No check for an existing pair: Find stops at the first match, so a second entry for the same
    // route and driver would not be reached by it.
    TRouteInfoEntry e;
    e.RouteNo = routeNo;
    e.DriverId = driverId;
    e.TargetCountry = targetCountry;
    m_entries.push_back(e);
}

int TRouteInfoList::Find(std::int32_t routeNo, std::int32_t driverId) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].RouteNo == routeNo && m_entries[i].DriverId == driverId)
            return static_cast<int>(i);
    }
    return -1;
}

// Changes the first matching entry only and never creates one; Add has to come first.
void TRouteInfoList::SetTarget(std::int32_t routeNo, std::int32_t driverId,
                               std::int32_t targetCountry)
{
    const int i = Find(routeNo, driverId);
    if (i >= 0)
        m_entries[static_cast<size_t>(i)].TargetCountry = targetCountry;
}

} // namespace velmo
