/*
 * Sets up the per-diem report's pivot and prepares what surrounds it: bold cells, the list of
 * vehicles to download and the heading and note texts. BuildPerDiemPivotFields creates the fields
 * from a constant table and sends every summary that is not a plain sum to TPerDiemRules, giving
 * it the rate rows behind the cell. ApplyPerDiemFieldVisibility then works on those fields, so it
 * has an effect only after they are built. The pivot's callbacks keep references to the rules and
 * the rates, which must outlive them. The remaining functions keep no state and build their
 * results from their arguments.
 */
#include "costs/RaportDietLogika.h"

#include "core/RoboczeDaty.h"
#include "costs/Diety.h"
#include "reporting/pivot/PivotEngine.h"

#include <QSet>

#include <algorithm>

namespace velmo {

namespace {

using pivot::Area;
using pivot::Kind;
using pivot::Summary;
using F = TRateDataSource;

// Sum is left to the engine's own adding; the other kinds are each computed by a TPerDiemRules
// method over the cell's rows.
enum class RdlSummary { Sum, Pension, Charges, Distance, Weekend, Total };

// One table entry per pivot field. Area and place are set for hidden fields too, so a field shown
// later already has a position; allowed is a bit mask of the areas the field may stand in.
struct RdlField
{
    int field;
    Kind kind;
    bool shown;
    RdlSummary summary;
    Area area;
    int place;
    unsigned allowed;
};

constexpr unsigned kRdlRow = pivot::AllowRow;
constexpr unsigned kRdlData = pivot::AllowData;
constexpr unsigned kRdlAny = pivot::AllowAny;

// The fields in their order of creation, with where they stand at the start.
constexpr RdlField kRdlFields[] = {
        {F::fKierowca, Kind::Text, true, RdlSummary::Sum, Area::Row, 0, kRdlRow},
        {F::fKraj, Kind::Text, true, RdlSummary::Sum, Area::Row, 2, kRdlRow},
        {F::fData, Kind::DateTime, false, RdlSummary::Sum, Area::Row, 3,
         pivot::AllowRow | pivot::AllowColumn},
        {F::fDietaCzas, Kind::Real, true, RdlSummary::Sum, Area::Data, 0, kRdlData},
        {F::fDietaDystans, Kind::Real, true, RdlSummary::Distance, Area::Data, 1, kRdlData},
        {F::fDietaDystZagranica, Kind::Real, false, RdlSummary::Sum, Area::Data, 7, kRdlAny},
        {F::fJazdaNocna, Kind::Real, true, RdlSummary::Sum, Area::Data, 4, kRdlData},
        {F::fPensja, Kind::Real, true, RdlSummary::Pension, Area::Data, 2, kRdlData},
        {F::fObciazenia, Kind::Real, true, RdlSummary::Charges, Area::Data, 3, kRdlData},
        {F::fDodatekWeekendowy, Kind::Real, false, RdlSummary::Weekend, Area::Data, 8, kRdlAny},
        {F::fLiczbaCzynnosci, Kind::Integer, false, RdlSummary::Sum, Area::Data, 9, kRdlAny},
        {F::fKwotaZaCzynnosci, Kind::Real, false, RdlSummary::Sum, Area::Data, 10, kRdlAny},
        {F::fDystans, Kind::Integer, false, RdlSummary::Sum, Area::Data, 11, kRdlData},
        {F::fCzas, Kind::Real, false, RdlSummary::Sum, Area::Data, 12, kRdlData},
        {F::fDietaPolska, Kind::Real, false, RdlSummary::Sum, Area::Data, 13, kRdlAny},
        {F::fTrasa, Kind::Text, true, RdlSummary::Sum, Area::Row, 1, kRdlRow},
        {F::fKosztyZagr, Kind::Real, true, RdlSummary::Sum, Area::Data, 5, kRdlData},
        {F::fSuma, Kind::Real, true, RdlSummary::Total, Area::Data, 6, kRdlData},
};

QString rdlPeriodText(TDateTime t)
{
    return QString::fromLatin1(Robocze::DataCzasTekstMin(t));
}

} // namespace

// Turns the pivot's record numbers into rate rows. Numbers outside the list are dropped, so the
// result can be shorter than the input. The pointers come from the rate source and are not owned
// here.
std::vector<const TRateRecord *> PerDiemRows(const TRateDataSource &rates,
                                             const std::vector<int> &records)
{
    std::vector<const TRateRecord *> rows;
    rows.reserve(records.size());
    for (int r : records)
        if (r >= 0 && r < rates.Count())
            rows.push_back(rates.Rate(r));
    return rows;
}

// Clears the engine's fields first, so it can be called again on the same engine without doubling
// them.
void BuildPerDiemPivotFields(pivot::PivotEngine &engine, const TPerDiemRules &rules,
                             const TRateDataSource &rates,
                             std::function<TPerDiemSummaryContext()> context)
{
    engine.clearFields();
    auto summary = [&rules, &rates, context](RdlSummary kind) -> pivot::CustomSummary {
        // Runs for each cell that needs the summary. The rules and rates are held by reference,
        // the context function by value. The level is the row depth less one, never below 0:
        // depths 0 and 1 give level 0, depth 2 gives 1 and depth 3 gives 2.
        return [&rules, &rates, context, kind](const pivot::CellContext &c) -> pivot::CellValue {
            const std::vector<const TRateRecord *> rows = PerDiemRows(rates, c.records());
            TPerDiemSummaryCell cell;
            cell.Rows = rows;
            // the driver line and the totals above it are level 0, a route or country line below
            cell.Level = std::max(0, c.rowDepth() - 1);
            // The context is fetched anew at each calculation, so a changed setting is picked up
            // without rebuilding the fields. An empty function gives the default context.
            const TPerDiemSummaryContext ctx = context ? context() : TPerDiemSummaryContext();
            switch (kind) {
            case RdlSummary::Pension:
                return rules.SumPension(cell);
            case RdlSummary::Charges:
                return rules.SumCharges(cell, ctx);
            case RdlSummary::Distance:
                return rules.SumDistanceBonus(cell);
            case RdlSummary::Weekend:
                return rules.SumWeekend(cell, ctx);
            case RdlSummary::Total:
                return rules.SumTotal(cell, ctx);
            // Not reached from the table below, since plain sums never get this callback; the case
            // keeps the switch complete.
            case RdlSummary::Sum:
                break;
            }
            return std::nullopt;
        };
    };
    for (const RdlField &d : kRdlFields) {
        pivot::PivotField f;
        f.index = d.field;
        f.caption = TRateDataSource::FieldCaption(d.field);
        f.kind = d.kind;
        f.area = d.area;
        f.areaIndex = d.place;
        f.allowedAreas = d.allowed;
        f.visible = d.shown;
        f.minWidth = 75;
        // the route's text holds its whole period
        f.width = d.field == F::fTrasa ? 300 : (d.area == Area::Row ? 130 : 95);
        if (d.kind == Kind::Real)
            f.displayFormat = QStringLiteral("0.00");
        // Only the non-plain kinds get a callback. Text and date fields carry Sum as well, though
        // they start in the row area.
        if (d.summary == RdlSummary::Sum) {
            f.summary = Summary::Sum;
        } else {
            f.summary = Summary::Custom;
            f.custom = summary(d.summary);
        }
        // Time, distance and activity amount get their own texts, and an absent value gives an
        // empty text rather than a zero. The activity amount asks the rules, so that callback also
        // needs them alive.
        if (d.field == F::fCzas)
            f.cellText = [](const pivot::CellValue &v, const QString &) {
                return v ? TPerDiemRules::TimeText(*v) : QString();
            };
        else if (d.field == F::fDystans)
            f.cellText = [](const pivot::CellValue &v, const QString &) {
                return v ? TPerDiemRules::DistanceText(*v) : QString();
            };
        else if (d.field == F::fKwotaZaCzynnosci)
            f.cellText = [&rules](const pivot::CellValue &v, const QString &) {
                return v ? rules.ActivityAmountText(*v) : QString();
            };
        engine.addField(f);
    }
}

// Brings the fields in line with the option check boxes and tells whether any field had to change.
bool ApplyPerDiemFieldVisibility(pivot::PivotEngine &engine, const TDietyOptions &options)
{
    auto on = [&options](const char *name) {
        return options.OptionChecked(QString::fromLatin1(name));
    };
    // The charges show when either of their two boxes is checked, and one box governs both
    // activity fields. The total is always wanted, so it comes back if it was hidden. Fields not
    // listed, such as the driver, the route and the time per diem, keep their present state.
    const std::pair<int, bool> wanted[] = {
            {F::fDietaDystans, on("DistChk")},
            {F::fDietaPolska, on("timeInPLChk")},
            {F::fPensja, on("PensionChk")},
            {F::fObciazenia, on("ConstChargeChk") || on("ImportChargesChk")},
            {F::fJazdaNocna, on("NightRideChk")},
            {F::fDietaDystZagranica, on("DistAbroadChk")},
            {F::fDodatekWeekendowy, on("WeekendChk")},
            {F::fLiczbaCzynnosci, on("ActivitiesChk")},
            {F::fKwotaZaCzynnosci, on("ActivitiesChk")},
            {F::fKosztyZagr, on("ExtCostsChk")},
            {F::fSuma, true},
    };
    bool changed = false;
    for (const auto &[field, visible] : wanted) {
        // Skips fields the engine does not have and those already in the wanted state, so a second
        // call with the same options finds nothing to do for them.
        if (field >= engine.fieldCount() || engine.field(field).visible == visible)
            continue;
        // Some fields may stand in any area, so a hidden one can have been left outside the data
        // area. It is sent to the end of the data area: with 7 fields there, it goes to position
        // 7, after 0 to 6.
        if (visible && engine.field(field).area != Area::Data)
            engine.moveField(field, Area::Data, int(engine.areaFields(Area::Data).size()));
        else
            engine.setFieldVisible(field, visible); // shown again: at the end of its area
        changed = true;
    }
    return changed;
}

// A cell is bold when all its rows are of one country and that country is the target of the route.
bool PerDiemCellBold(std::span<const TRateRecord *const> rows, const TRouteInfoList &routes)
{
    if (rows.empty() || !rows.front())
        return false;
    // The first row sets the country and one differing or null row is enough to refuse, so a total
    // over two countries is not bold.
    const std::int32_t country = rows.front()->CountryNo;
    for (const TRateRecord *r : rows)
        if (!r || r->CountryNo != country)
            return false;
    // The route is looked up by the first row's route and driver alone. A negative position means
    // no such route, and the cell stays plain.
    const int at = routes.Find(rows.front()->RouteNo, rows.front()->DriverId);
    return at >= 0 && routes.Item(at).TargetCountry == country;
}

// Gives the serial numbers as comma-separated text, in the order in which the vehicles first
// qualify: numbers 101 and 205 give "101,205".
QByteArray PerDiemVehiclesToDownload(const std::vector<TPerDiemBinding> &bindings,
                                     TDateTime startDate,
                                     const std::function<std::int32_t(std::int32_t)> &vehicleSN)
{
    const QString first = QString::fromLatin1(Robocze::DataTekst(startDate));
    QSet<std::int32_t> seen;
    QByteArray out;
    // Only the first ten characters, the date, are compared, so a binding on the start day itself
    // qualifies at any hour. An empty date sorts before the start and is skipped. A binding
    // skipped for its date is not marked as seen, so a later one can still bring the vehicle in.
    for (const TPerDiemBinding &b : bindings) {
        // "yyyy-mm-dd" texts compare as their days do
        if (b.Binding.Data.left(10) < first || seen.contains(b.Binding.IdPojazdu))
            continue;
        // Marked before the lookup, so a vehicle without a serial number is asked for only once
        // however many bindings it has.
        seen.insert(b.Binding.IdPojazdu);
        const std::int32_t sn = vehicleSN ? vehicleSN(b.Binding.IdPojazdu) : 0;
        if (sn == 0)
            continue;
        // The comma goes in only once something is written, so vehicles skipped for a zero number
        // leave no empty entries.
        if (!out.isEmpty())
            out += ',';
        out += QByteArray::number(sn);
    }
    return out;
}

QStringList PerDiemPrintTitles(const QString &title, TDateTime start, TDateTime end)
{
    // The period is written with its time to the minute, unlike the details sheet below, which
    // gives dates only.
    return {QStringLiteral("Wygenerowany przez: GPS VELMO"), title,
            QStringLiteral("Okres: od ") + rdlPeriodText(start) + QStringLiteral(" do ")
                    + rdlPeriodText(end)};
}

QStringList PerDiemMemoLines(const TPerDiemMemo &memo)
{
    // The order is that of the printed note: lodging allowance if switched on, exchange rates one
    // per line, where they come from, then the two places to sign.
    QStringList lines;
    if (memo.NightOn)
        lines << QStringLiteral("Dodatek noclegowy: ") + memo.NightPercent + QStringLiteral("%");
    lines << QStringLiteral("Kursy walut:");
    lines << memo.Currencies;
    if (memo.RatesFromBank) {
        // The date of the rates is used only when they come from the bank. It is padded to two
        // digits for day and month: day 5 of month 3 starts as "05.03.".
        const DateTimeParts d = decodeDateTime(memo.RatesDate);
        lines << QStringLiteral("Kursy walut wg. NBP z dnia ")
                         + QString::asprintf("%02d.%02d.%04d", d.day, d.month, d.year)
                         + QStringLiteral(".");
    } else {
        lines << QStringLiteral("Kursy walut ustawione ręcznie.");
    }
    // The first argument is the repeat count: 96 spaces push the text to the right and the dots
    // draw the line to sign on. The alignment therefore depends on the width of a space in the
    // font used.
    lines << QString(96, u' ') + QStringLiteral("Podpis ") + QString(104, u'.');
    lines << QString();
    lines << QString(96, u' ') + QStringLiteral("Kwituję odbiór różnicy kwoty ")
                     + QString(81, u'.');
    return lines;
}

std::vector<QStringList> PerDiemDetailsTitleRows(const QString &driverName, TDateTime startDate,
                                                 TDateTime endDate)
{
    // Each inner list is one row and each string one cell, so the two dates stand in separate
    // cells. The empty last row separates the heading from what follows.
    return {{QStringLiteral("Raport diet"), driverName},
            {QStringLiteral("Okres"), QString::fromLatin1(Robocze::DataTekst(startDate)),
             QString::fromLatin1(Robocze::DataTekst(endDate))},
            {}};
}

std::vector<QStringList> PerDiemDetailsNoteRows(const TPerDiemMemo &memo)
{
    // Starts with an empty row to stand apart from the data above. All currencies share one row, a
    // cell each, whereas the printed memo gives each its own line. The lodging allowance comes
    // last and only when it is switched on.
    std::vector<QStringList> rows{{}, memo.Currencies};
    if (memo.NightOn)
        rows.push_back({QStringLiteral("Dodatek noclegowy: ") + memo.NightPercent
                        + QStringLiteral("%")});
    return rows;
}

} // namespace velmo
