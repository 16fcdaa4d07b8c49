/*
 * Produces the working-time report from device events and converts the results into the records
 * the report shows. Generate queues a read of the candidate vehicles' events; when the queue calls
 * back, OnEventsReady collects and sorts the driver's records and builds intervals, summaries,
 * chart points and limits from them, or in group mode the day and week rows for the listed
 * drivers. It then calls OnComplete, after which the Fill methods of the base class can turn the
 * stored results into output through the Make methods. RefreshVehicles has to supply the vehicle
 * list before Generate uses it.
 */
#include "tacho/WT_ReportGenerator.h"

#include "core/ListaIndeks.h"
#include "core/Logi.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "events/EVObliczeniaLista.h"
#include "events/EV_Odczyt.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "server/DostepXML.h"
#include "tables/BXML_Kierowcy.h"
#include "tacho/AnalizaCzasPracyKierowcy.h"
#include "tacho/EV_PodsumowaniaCzasuPracy.h"
#include "tacho/WT_GroupRows.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <type_traits>
#include <unordered_set>

namespace {

// Gives activityName something that outlives the call, so that it can return a reference for a
// kind without a name too.
const QString kNoName;
// "Kraj" / "Zagranica" of a detail record, copied from here without a temporary per record
const QString kHome = QStringLiteral("Kraj");
const QString kAbroad = QStringLiteral("Zagranica");

// The shown name of a kind as a reference to its table entry, for the records that copy it.
const QString &activityName(std::int32_t kind, bool businessPrivate)
{
    // The two special names are tested before the table is used. The remaining kinds count from 1
    // and the table from 0, so kind 4 reads entry 3; a kind outside 1 to 6 would read past the
    // table.
    if (kind == WT_Break)
        return kWT_BreakName;
    if (kind == WT_Drive && !businessPrivate)
        return kWT_DriveName;
    if (kind < 1 || kind > 6)
        return kNoName;
    return kWT_ActivityNames[static_cast<std::size_t>(kind - 1)];
}

} // namespace

QString WT_ActivityName(std::int32_t kind, bool businessPrivate)
{
    return activityName(kind, businessPrivate);
}

// Makes one bar per interval and date, in minutes of the day from 0 to 1439. The intervals must be
// in time order, because the closing bar starts at the end of the last one, and each may touch at
// most two dates, because only its first and last day get a bar.
TWT_ChartPointList WT_ChartPoints(const TWT_IntervalList &intervals)
{
    auto minute = [](TDateTime t) {
        return static_cast<std::int32_t>(Robocze::RoznicaMinut(t - std::floor(t)));
    };
    auto midnight = [](TDateTime t) {
        return static_cast<double>(velmo::dayNumber(t));
    };
    TWT_ChartPointList points;
    points.reserve(intervals.size() * 2 + 1);
    for (const TWT_IntervalRecord &r : intervals) {
        // The chart has no bar of its own for a break; it is drawn as rest.
        const std::int32_t kind = r.Rodzaj == WT_Break ? WT_Rest : r.Rodzaj;
        // An interval from 22:30 to 02:15 becomes 1350 to 1439 on the first date and 0 to 135 on
        // the next.
        if (velmo::dayNumber(r.Poczatek) != velmo::dayNumber(r.Koniec)) {
            points.push_back({midnight(r.Poczatek), kind, minute(r.Poczatek), 1439});
            points.push_back({midnight(r.Koniec), kind, 0, minute(r.Koniec)});
        } else {
            points.push_back({midnight(r.Poczatek), kind, minute(r.Poczatek), minute(r.Koniec)});
        }
    }
    // The rest of the last day is filled up with rest, so the chart does not stop at the last
    // interval.
    if (!intervals.empty()) {
        const TDateTime end = intervals.back().Koniec;
        points.push_back({midnight(end), WT_Rest, minute(end), 1439});
    }
    return points;
}

// --- the program's defaults -------------------------------------------------------------------

void TWT_Services::FillDefaults()
{
    // Each service is set only where the caller left it empty, so supplied ones win and a second
    // call changes nothing.
    if (!Names)
        Names = czas_pracy::NazwyCacheDanychB();
    if (!Descriptions)
        Descriptions = std::make_shared<czas_pracy::TZrodloOpisowGlobalne>();
    if (!Queue)
        Queue = czas_pracy::KolejkaGlobalna();
    // The server object is looked up at each call, not now, so it may appear or vanish later.
    // Without it the status is 0, which FindVehiclesOnServer treats like any other failed request.
    if (!VehiclesOfIdentifier)
        VehiclesOfIdentifier = [](QByteArrayView ident, TDateTime od, TDateTime do_,
                                  QList<QByteArray> &lines) {
            return ODostepXML ? ODostepXML->PojazdyIdentyfikatora(ident, od, do_, lines) : 0;
        };
    if (!WaitCursor)
        WaitCursor = [](bool on) {
            // The override cursor belongs to a GUI application; under a plain core application the
            // request is ignored.
            if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
                return;
            // Qt keeps override cursors on a stack, so each call with true needs its own call with
            // false.
            if (on)
                QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            else
                QGuiApplication::restoreOverrideCursor();
        };
    if (!Today)
        Today = [] {
            return QDate::currentDate();
        };
    // An empty job name tells StartServerRecalc that nothing was started.
    if (!StartRecalc)
        StartRecalc = [](const QByteArray &, TDateTime, TDateTime) {
            return QString();
        };
    if (!RecalcState)
        RecalcState = [](const QString &) {
            return -1;
        };
}

namespace {

// The record a call makes, built straight in a list's storage: the conversion's result
// initialises the new element, so no temporary record is moved in and destroyed.
template<class F>
struct MadeInPlace
{
    // The callables passed in capture by reference, so the object must be converted within the
    // same expression and never stored.
    F make;
    operator std::invoke_result_t<F>() const { return make(); }
};
// Lets the braces at the call sites deduce the type of a lambda, which cannot be written out.
template<class F>
MadeInPlace(F) -> MadeInPlace<F>;

} // namespace

// --- the base class ---------------------------------------------------------------------------

TWT_ReportGenerator::TWT_ReportGenerator(TWT_Services services)
    : m_services(std::move(services))
    , m_driverTable(std::make_unique<TOBXML_Kierowcy>())
{
    // The defaults come first, so that from here on the code can call services without testing
    // them; only PickDrivers is tested at its use, and Reader is added by the derived class.
    m_services.FillDefaults();
    m_driverTable->WczytajINapraw();
    m_driverTable->UzupelnijZSerwera();
}

// Defined here because the unique_ptr needs the complete TOBXML_Kierowcy to destroy it.
TWT_ReportGenerator::~TWT_ReportGenerator() = default;

void TWT_ReportGenerator::FillDetails(std::vector<TWT_DetailRecord> &out)
{
    out.reserve(out.size() + Intervals.size());
    BeginDetails();
    // The guard calls EndDetails even when a conversion throws, so the option value cached by
    // BeginDetails cannot outlive this fill. Records are appended to out, and entries already
    // there remain.
    struct End
    {
        TWT_ReportGenerator &g;
        ~End() { g.EndDetails(); }
    } end{*this};
    for (const TWT_IntervalRecord &r : Intervals)
        out.emplace_back(MadeInPlace{[&] {
            return MakeDetailRecord(r);
        }});
}

void TWT_ReportGenerator::FillLimitErrors(std::vector<TWT_LimitErrRecord> &out)
{
    for (const TViolationRecord &r : Violations)
        out.emplace_back(MadeInPlace{[&] {
            return MakeLimitErrRecord(r);
        }});
}

void TWT_ReportGenerator::FillLimits(std::vector<TWT_LimitRecord> &out)
{
    for (const TLimitSummaryRecord &r : Limits)
        out.emplace_back(MadeInPlace{[&] {
            return MakeLimitRecord(r);
        }});
}

void TWT_ReportGenerator::FillMultiSummary(std::vector<TWT_MultiSummaryRecord> &out)
{
    out.reserve(out.size() + GroupRows.size());
    for (const TWT_MultiSummaryRecord &r : GroupRows)
        out.push_back(MakeMultiSummaryRecord(r));
}

void TWT_ReportGenerator::FillSummary(std::vector<TWT_SummaryRecord> &out)
{
    for (const TWT_SummaryRow &r : Summaries)
        out.emplace_back(MadeInPlace{[&] {
            return MakeSummaryRecord(r);
        }});
}

// n counts from 1 to 5 and is shifted to the array's base: runGroup asks for 3 and gets S_OP[2].
// An unknown driver or another n yields an empty text.
QString TWT_ReportGenerator::DriverExtraText(std::int32_t driverId, int n) const
{
    if (n < 1 || n > 5)
        return {};
    const TRekKierowcy *k = m_driverTable->KierowcaWgId(driverId);
    return k ? k->S_OP[static_cast<std::size_t>(n - 1)] : QString();
}

// --- the generator from device events ------------------------------------------------------

TWT_ReportGeneratorEV::TWT_ReportGeneratorEV(TWT_Services services)
    : TWT_ReportGenerator(std::move(services))
    , m_reader(std::make_unique<TOEV_Odczyt>())
    , m_dayReader(std::make_unique<TOEV_Odczyt>())
    , m_alive(std::make_shared<TWT_ReportGeneratorEV *>(this))
{
    // Done in the body because the default reader refers to m_dayReader, which must exist by then.
    // It is an object apart from m_reader, whose list holds the records of the report.
    if (!m_services.Reader)
        m_services.Reader = czas_pracy::CzytnikCache(*m_dayReader);
}

// A queued job may call back after this object is gone. Its weak pointer then fails to lock, and
// the cleared pointer covers the case where something still holds the shared one.
TWT_ReportGeneratorEV::~TWT_ReportGeneratorEV()
{
    *m_alive = nullptr;
}

// The reference is to the live list: the next read replaces its contents, and after a group run it
// is empty.
std::vector<TRekZdarzenie> &TWT_ReportGeneratorEV::Events()
{
    return m_reader->Zdarzenia;
}

namespace {

// Returns a copy, with the default options where none are attached, so callers need no null test.
TRekOpcjeRTar optionRecord(const velmo::WorkingTimeReportOptions *o)
{
    if (o)
        return o->Rekord;
    TRekOpcjeRTar r;
    EV_RTar_Opcje::OpcjeDomyslne(r);
    return r;
}

// "yyyy-mm-dd" (Robocze::DataTekst), one allocation for the title: a displayable value's date is
// the first ten characters of its date-time text, any other goes the long way.
QString dateText(TDateTime t)
{
    // Holds the 19 characters of a full date and time without a terminator, which is why the
    // length is passed along below.
    char text[19];
    if (Robocze::DataCzasZnaki(t, text) == 19)
        return QString::fromLatin1(text, 10);
    return QString::fromLatin1(Robocze::DataTekst(t));
}

// "Tydzień %1" with the week number in C-locale digits (as QString::arg gives them), written
// straight into the title's one allocation.
QString weekTitle(std::int32_t week)
{
    // std::size counts the terminating zero too, hence the minus one.
    static constexpr char16_t prefix[] = u"Tydzień ";
    constexpr qsizetype prefixLength = std::size(prefix) - 1;
    // Ten digits and a sign are the longest case, so twelve places suffice.
    char16_t digits[12];
    qsizetype n = 0;
    // Negating in unsigned arithmetic stays defined for INT32_MIN as well, which has no positive
    // counterpart in 32 bits.
    std::uint32_t mag
            = week < 0 ? 0u - static_cast<std::uint32_t>(week) : static_cast<std::uint32_t>(week);
    // Digits come out lowest first, so 27 is stored as 7, 2 and reversed when copied. The loop
    // runs at least once, which gives week 0 its digit.
    do {
        digits[n++] = static_cast<char16_t>(u'0' + mag % 10);
        mag /= 10;
    } while (mag != 0);
    if (week < 0)
        digits[n++] = u'-';
    QString title(prefixLength + n, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(title.data());
    std::copy_n(prefix, prefixLength, out);
    for (qsizetype i = 0; i < n; ++i)
        out[prefixLength + i] = digits[n - 1 - i];
    return title;
}

} // namespace

// Built anew at each call, so a change to either option object takes effect at the next step that
// asks.
czas_pracy::TOpcjeCzasuPracy TWT_ReportGeneratorEV::IntervalOptions() const
{
    const int source = OperationOptions ? OperationOptions->ZrodloLicznika()
                                        : velmo::OperationReportOptions().ZrodloLicznika();
    return czas_pracy::TOpcjeCzasuPracy::Z(optionRecord(WorkingTimeOptions), source);
}

// Keeps one reading of the option for the whole fill instead of building the options for each
// interval. EndDetails drops it again, so later single conversions see the current setting.
void TWT_ReportGeneratorEV::BeginDetails()
{
    m_detailsBusinessPrivate = IntervalOptions().RozrozniajSluzbowe;
}

void TWT_ReportGeneratorEV::EndDetails()
{
    m_detailsBusinessPrivate.reset();
}

bool TWT_ReportGeneratorEV::RoundToWeeks() const
{
    return optionRecord(WorkingTimeOptions).przelacznik(TRekOpcjeRTar::Okres2Tyg);
}

// Single mode reports 1 even before a driver has been chosen.
int TWT_ReportGeneratorEV::DriverCount()
{
    return GroupMode ? static_cast<int>(m_drivers.size()) : 1;
}

// --- the conversions into report records ---------------------------------------------------

TWT_DetailRecord TWT_ReportGeneratorEV::MakeDetailRecord(const TWT_IntervalRecord &r)
{
    const bool businessPrivate = m_detailsBusinessPrivate ? *m_detailsBusinessPrivate
                                                          : IntervalOptions().RozrozniajSluzbowe;
    // A break has no vehicle and no figures. One record built in place for both: each field
    // written once, the break's zeros chosen per field (a zeroed break record overwritten in part
    // costs a block clear of the whole record on every break).
    const bool gap = r.Rodzaj == WT_Break;
    // The zero has the type of the value itself, so both branches agree and the braces below see
    // no narrowing conversion.
    const auto figure = [gap](auto v) {
        return gap ? decltype(v){} : v;
    };
    // Designated initialisers must follow the order in which the struct declares its fields. Kraj
    // equal to 1 means home; any other value is shown as abroad.
    return {.VehicleSerial = figure(r.SN),
            .VehicleName = gap ? QString() : r.NazwaPojazdu,
            .Activity = activityName(r.Rodzaj, businessPrivate),
            .Day = std::floor(r.Poczatek),
            .Start = r.Poczatek,
            .End = r.Koniec,
            .Duration = r.Koniec - r.Poczatek,
            .Distance = figure(r.Dystans[1]),
            .HomeAbroad = gap           ? QString()
                          : r.Kraj == 1 ? kHome
                                        : kAbroad,
            .MaxSpeed = figure(r.VMax),
            .AverageSpeed = figure(r.VSrednia),
            .SpeedEvents = figure(r.IlPrzekrV),
            .FuelStart = figure(r.PaliwoPocz),
            .FuelEnd = figure(r.PaliwoKon),
            .FuelUsed = figure(r.Zuzycie),
            .Refuelled = figure(r.Tankowanie),
            .FuelLost = figure(r.Ubytek),
            .AverageFuelUse = figure(r.SrednieZuzycie),
            .CanFuelStart = figure(r.LicznikCanPocz),
            .CanFuelEnd = figure(r.LicznikCanKon),
            .CanFuelUsed = figure(r.ZuzycieCan),
            .CanAverage = figure(r.SrednieZuzycieCan),
            .MaxEngineSpeed = figure(r.ObrotyMax),
            .EngineSpeedEvents = figure(r.IlPrzekrObr)};
}

TWT_SummaryRecord TWT_ReportGeneratorEV::MakeSummaryRecord(const TWT_SummaryRow &r)
{
    TWT_SummaryRecord s;
    s.Kind = r.Rodzaj;
    s.Date = r.Data;
    s.WeekNumber = r.NumerTygodnia;
    s.Drive = r.Jazda;
    s.Rest = r.Odpoczynek;
    s.Work = r.Praca;
    s.Availability = r.Dyspozycyjnosc;
    s.VehicleCount = r.IloscPojazdow;
    s.Distance = r.Dystans[1];
    s.HomeDistance = r.Kraj.Dystans[1];
    s.AbroadDistance = r.Zagranica.Dystans[1];
    s.HomeTime = r.Kraj.Czas;
    s.AbroadTime = r.Zagranica.Czas;
    s.MaxSpeed = r.VMax;
    s.AverageSpeed = r.VSrednia;
    s.SpeedEvents = r.IlPrzekrV;
    s.FuelUsed = r.Zuzycie;
    s.AverageFuelUse = r.SrednieZuzycie;
    s.CanFuelUsed = r.ZuzycieCan;
    s.CanAverage = r.SrednieZuzycieCan;
    s.MaxEngineSpeed = r.ObrotyMax;
    s.EngineSpeedEvents = r.IlPrzekrObr;
    // Only day, week and period rows have a title of their own; any other kind is shown under its
    // vehicle's name.
    switch (r.Rodzaj) {
    case TRekEkranPods::Dzien:
        s.Title = dateText(r.Data);
        break;
    case TRekEkranPods::Tydzien:
        s.Title = weekTitle(r.NumerTygodnia);
        break;
    case TRekEkranPods::Okres:
        s.Title = QStringLiteral("Podsumowanie");
        break;
    default:
        s.Title = r.NazwaPojazdu;
        break;
    }
    return s;
}

// The values are matched by position, so reordering the fields of TWT_LimitRecord would mix up the
// neighbouring times without a compile error.
TWT_LimitRecord TWT_ReportGeneratorEV::MakeLimitRecord(const TLimitSummaryRecord &r)
{
    return {r.Kind, r.Date, r.Start, r.End, r.DurationText, r.Name, r.Status};
}

TWT_LimitErrRecord TWT_ReportGeneratorEV::MakeLimitErrRecord(const TViolationRecord &r)
{
    TWT_LimitErrRecord e;
    e.DriverId = r.DriverId;
    e.DriverName = r.DriverName;
    e.Description = r.Description;
    e.Day = r.Time;
    e.Details = r.Difference;
    e.ViolationKind = r.Kind;
    e.Penalty = r.Fine;
    e.Paragraph = r.FineText;
    return e;
}

TWT_MultiSummaryRecord
TWT_ReportGeneratorEV::MakeMultiSummaryRecord(const TWT_MultiSummaryRecord &r)
{
    // The rows from WT_GroupRows carry no title; it is added to a copy, and GroupRows itself stays
    // as it was. Whatever is neither day nor week is the row of a driver without data.
    TWT_MultiSummaryRecord m = r;
    if (r.Kind == TWT_MultiSummaryRecord::Day)
        m.Title = dateText(r.DayDate);
    else if (r.Kind == TWT_MultiSummaryRecord::Week)
        m.Title = weekTitle(r.WeekNumber);
    else
        m.Title = QStringLiteral("Brak jazd w tym okresie");
    return m;
}

// --- the candidate vehicles ----------------------------------------------------------------

void TWT_ReportGeneratorEV::RefreshVehicles()
{
    // runGroup walks this order, so drivers appear by falling id. WT_AddWeekRows reverses the ones
    // without data, so for ids 7, 5 and 2 those end up as 2, 5, 7.
    std::stable_sort(m_drivers.begin(), m_drivers.end(),
                     [](const TWT_DriverEntry &a, const TWT_DriverEntry &b) {
                         return a.DriverId > b.DriverId;
                     });
    m_vehicles.clear();
    // The drivers' lists are gathered into one, so a vehicle can occur several times; Generate
    // reduces it to one request. The server is asked only in single mode.
    if (GroupMode) {
        for (const TWT_DriverEntry &d : m_drivers)
            m_services.Names->PozycjeKTCH(d.DriverId, m_vehicles);
        return;
    }
    m_services.Names->PozycjeKTCH(DriverId, m_vehicles);
    if (m_vehicles.empty())
        FindVehiclesOnServer();
}

void TWT_ReportGeneratorEV::FindVehiclesOnServer()
{
    m_services.WaitCursor(true);
    QList<QByteArray> lines;
    // The search reaches one day beyond the period on both sides.
    const int status = m_services.VehiclesOfIdentifier(QByteArray::number(DriverId), DateFrom - 1,
                                                       DateTo + 1, lines);
    // With any other status the list stays empty and no error is raised.
    if (status == 200) {
        const QString today = m_services.Today().toString(QStringLiteral("yyyy-MM-dd"));
        for (const QByteArray &line : lines) {
            QByteArray sn;
            if (!ObslXML::WartoscZnacznika(line, "SN", sn))
                continue;
            // The entry is dated today in the same year-first form as dateText, so it passes the
            // date filter in Generate unless the period starts in the future.
            m_vehicles.push_back({m_services.Descriptions->IdPojazduZSN(sn.toInt()), today});
        }
    }
    m_services.WaitCursor(false);
}

void TWT_ReportGeneratorEV::SelectDrivers()
{
    // Without a picker, or when it answers false, the vehicle list is left as it is.
    if (!m_services.PickDrivers || !m_services.PickDrivers(*this))
        return;
    if (!GroupMode)
        SelectedDriverId = DriverId;
    RefreshVehicles();
}

// --- the run ---------------------------------------------------------------------------------

void TWT_ReportGeneratorEV::Generate()
{
    const QString from = dateText(DateFrom);
    TWT_VehicleList requests;
    // Dates written year first compare as text in time order. Only the first entry of a vehicle
    // that is recent enough is kept.
    for (const TRekPojazdKierowcy &v : m_vehicles)
        if (v.Data >= from
            && std::none_of(requests.begin(), requests.end(), [&](const TRekPojazdKierowcy &x) {
                   return x.IdPojazdu == v.IdPojazdu;
               }))
            requests.push_back(v);
    // With no driver to report on, nothing is queued, and OnComplete is not called either.
    if (GroupMode ? m_drivers.empty() : DriverName.isEmpty())
        return;
    // The queue's list ends at the first entry that is not a serial number above 0, so a vehicle
    // the vehicle base does not know must not cut off the ones after it.
    QByteArray vehicles;
    for (const TRekPojazdKierowcy &v : requests) {
        const std::int32_t sn = m_services.Names->SNPojazdu(v.IdPojazdu);
        if (sn <= 0)
            continue;
        if (!vehicles.isEmpty())
            vehicles += ',';
        vehicles += QByteArray::number(sn);
    }
    // The callback holds only a weak reference, so a waiting job neither keeps the generator alive
    // nor reaches it after destruction.
    std::weak_ptr<TWT_ReportGeneratorEV *> alive = m_alive;
    // Two extra days are requested on each side: a period of days 100 to 106 asks for 98 to 108.
    m_services.Queue->DodajZadanie(
            vehicles, std::int32_t(velmo::dayNumber(PeriodStart()) - 2),
            std::int32_t(velmo::dayNumber(PeriodEnd()) + 2), 0, 0, 0, Recompute != 0,
            [alive] {
                if (const auto self = alive.lock(); self && *self)
                    (*self)->OnEventsReady();
            },
            QStringLiteral("Czas pracy"), 1);
}

void TWT_ReportGeneratorEV::OnEventsReady()
{
    m_services.WaitCursor(true);
    // An exception ends the steps but is logged here, so the cursor is still restored and the
    // caller still hears that the run is over. Results finished before it remain.
    try {
        ReadEvents();
        if (!GroupMode) {
            // Each step reads what the one before it stored: the summaries and the chart need the
            // intervals, and the intervals need the events read above.
            BuildIntervals();
            BuildSummaries();
            if (ChartsAndLimits) {
                BuildChartPoints();
                if (RoundToWeeks())
                    ComputeLimits();
            }
            // Short intervals and breaks are removed last, after the summaries and the chart were
            // built, so those still include them and only the detail list gets shorter.
            const czas_pracy::TOpcjeCzasuPracy o = IntervalOptions();
            if (o.MinT > 0)
                czas_pracy::UsunKrotkieOdcinki(Intervals, o.MinT);
            if (o.MinPrzerwa > 0)
                czas_pracy::UsunKrotkiePrzerwy(Intervals, o.MinPrzerwa);
        }
    } catch (const std::exception &e) {
        TraceBledow(QStringLiteral("Czas pracy: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        TraceBledow(QStringLiteral("Czas pracy: nieznany błąd"));
    }
    m_services.WaitCursor(false);
    // Called outside the try block, so an error in the handler is not logged as a failure of the
    // report.
    if (OnComplete)
        OnComplete();
}

void TWT_ReportGeneratorEV::collectDriver(std::int32_t driverId, const TWT_VehicleList &vehicles,
                                          std::vector<TRekZdarzenie> &out)
{
    TWT_VehicleList sorted = czas_pracy::PojazdyOdDnia(vehicles, DateFrom);
    // The vehicle order decides the order in which records are collected, and sortByTime keeps
    // that order for equal times, so a fixed order here gives repeatable results.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TRekPojazdKierowcy &a, const TRekPojazdKierowcy &b) {
                         return a.IdPojazdu < b.IdPojazdu;
                     });
    if (oglowny)
        oglowny->Przerwij = false;
    const std::int64_t dayFrom = velmo::dayNumber(DateFrom);
    const std::int64_t dayTo = velmo::dayNumber(DateTo);
    for (const TRekPojazdKierowcy &v : sorted) {
        const std::int32_t sn = m_services.Names->SNPojazdu(v.IdPojazdu);
        std::vector<TRekZdarzenie> records = m_services.Reader(sn, dayFrom, dayTo);
        // Runs over the complete list of the vehicle, before the next call selects this driver's
        // records from it into out.
        EVObliczenia::OznaczZmianyIdentyfikatorow(records);
        czas_pracy::WybierzZdarzeniaKierowcy(out, records, driverId, true);
    }
}

namespace {

// The whole list by event time, earliest first, through the index sort.
void sortByTime(std::vector<TRekZdarzenie> &events)
{
    if (events.size() < 2)
        return;
    TRekIndeksWsk<TRekZdarzenie> index;
    // The index counts from 1, as the loop below shows, so it gets room beyond the number of
    // records.
    Robocze::IndeksPrzydziel(index, static_cast<std::int32_t>(events.size()) + 2);
    // The index stores addresses within events, so the list must not grow or move until the sorted
    // copy is complete.
    for (TRekZdarzenie &r : events)
        Robocze::IndeksDodaj(index, &r);
    // Records of equal time keep their collected order (the index holds pointers into the list,
    // so their addresses are that order): a separator copies the record it stands before, and put
    // after it the separator would close the run at its first record.
    Robocze::IndeksSortujFunkcja(index, [](const TRekZdarzenie &a, const TRekZdarzenie &b) {
        return a.Czas() < b.Czas() || (a.Czas() == b.Czas() && &a < &b);
    });
    std::vector<TRekZdarzenie> sorted;
    sorted.reserve(events.size());
    for (int i = 1; i <= index.liczba; ++i)
        sorted.push_back(*index.elementy[static_cast<std::size_t>(i)]);
    events = std::move(sorted);
}

} // namespace

void TWT_ReportGeneratorEV::ReadEvents()
{
    // Group mode reads, evaluates and discards driver by driver, so there is no common list to
    // store.
    if (GroupMode) {
        runGroup();
        return;
    }
    std::vector<TRekZdarzenie> collected;
    collectDriver(DriverId, m_vehicles, collected);
    sortByTime(collected);
    m_reader->Zdarzenia = std::move(collected);
}

void TWT_ReportGeneratorEV::runGroup()
{
    // Rows and violations pile up over all drivers of the run, so they are emptied once here and
    // not inside the loop.
    ClearMultiSummary();
    ClearViolations();
    m_reader->Zdarzenia.clear();
    const bool perMinute = IntervalOptions().NaliczanieMinutowe;
    auto vehicleName = [this](std::int32_t sn) {
        return m_services.Descriptions->NazwaPojazduZSN(sn);
    };
    for (const TWT_DriverEntry &d : m_drivers) {
        const QString name = m_services.Names->NazwaKierowcy(d.DriverId);
        std::vector<TRekZdarzenie> collected;
        // WT_AddDriverRows skips index 0, so this header must still be first after sorting; its
        // time may not be later than that of the records.
        collected.push_back(czas_pracy::NaglowekKierowcy(d.DriverId, name));
        TWT_VehicleList vehicles;
        // Fetched per driver, because m_vehicles mixes the vehicles of all listed drivers.
        m_services.Names->PozycjeKTCH(d.DriverId, vehicles);
        collectDriver(d.DriverId, vehicles, collected);
        sortByTime(collected);
        m_reader->Zdarzenia = std::move(collected);
        // This writes the activity codes into the very list that the analysis receives next, so
        // the two calls are not interchangeable.
        WT_AddDriverRows(GroupRows, m_reader->Zdarzenia,
                         {d.DriverId, name, DriverExtraText(d.DriverId, 3)}, DateFrom, DateTo,
                         vehicleName);
        AnalizaCzasPracyKierowcy::AnalyseDrivers(m_reader->Zdarzenia, perMinute, Violations);
        m_reader->Zdarzenia.clear();
    }
    // Both closing steps work on the complete lists and therefore wait for the last driver.
    WT_AddWeekRows(GroupRows);
    AnalizaCzasPracyKierowcy::FinishDriverList(Violations);
}

void TWT_ReportGeneratorEV::BuildIntervals()
{
    czas_pracy::TUstawieniaOdcinkow u;
    u.Opcje = IntervalOptions();
    u.Wariant.KoniecNaZmianieDnia = true;
    u.Wariant.IdKierowcySlotu = DriverId;
    u.Wariant.KrotkaPracaJakoJazda = true;
    u.Wariant.OdpoczynekNaPoczatkuZawsze = true;
    u.Wariant.KolorOdpoczynkuNaPoczatku = RestColour;
    // Only borrowed: m_services keeps ownership and outlives the call below.
    u.Zrodlo = m_services.Descriptions.get();
    czas_pracy::WyznaczOdcinki(Intervals, m_reader->Zdarzenia, PeriodStart(), PeriodEnd(), u);
}

// Reads Intervals as BuildIntervals left it, so it must run before OnEventsReady removes the short
// ones.
void TWT_ReportGeneratorEV::BuildSummaries()
{
    QStringList modes;
    czas_pracy::TWariantPodsumowan w;
    w.PrzerwaIUdzial = false;
    czas_pracy::WyznaczPodsumowania(Summaries, modes, Intervals, PeriodStart(), PeriodEnd(),
                                    IntervalOptions(), *m_services.Descriptions, w);
}

void TWT_ReportGeneratorEV::BuildChartPoints()
{
    ChartPoints = WT_ChartPoints(Intervals);
}

void TWT_ReportGeneratorEV::ComputeLimits()
{
    // Cleared before the test for events, so a driver without records shows empty tables and not
    // those of the previous run.
    ClearLimits();
    ClearViolations();
    if (m_reader->Zdarzenia.empty())
        return;
    AnalizaCzasPracyKierowcy::AnalyseDriver(m_reader->Zdarzenia,
                                            IntervalOptions().NaliczanieMinutowe, DriverId,
                                            Violations, Limits);
}

// --- the server recalculation (never started by the window) ----------------------------------

void TWT_ReportGeneratorEV::StartServerRecalc()
{
    // The whole vehicle list is taken here, without the date filter of Generate, and
    // RecalcVehicleCount counts entries: the serials 7, 7, 9 give 3.
    QByteArray vehicles;
    RecalcVehicleCount = 0;
    for (const TRekPojazdKierowcy &v : m_vehicles) {
        const std::int32_t sn = m_services.Names->SNPojazdu(v.IdPojazdu);
        if (sn <= 0)
            continue;
        if (!vehicles.isEmpty())
            vehicles += ',';
        vehicles += QByteArray::number(sn);
        ++RecalcVehicleCount;
    }
    RecalcJob = m_services.StartRecalc(vehicles, PeriodStart(), PeriodEnd());
    RecalcRunning = RecalcJob.isEmpty() ? 0 : 1;
}

// Asks the service anew at each call and keeps the answer; -1 stands for no job running.
int TWT_ReportGeneratorEV::ServerRecalcState()
{
    RecalcLastState = RecalcRunning ? m_services.RecalcState(RecalcJob) : -1;
    return RecalcLastState;
}

// Forgets the job on this side only; nothing is sent to the service.
void TWT_ReportGeneratorEV::StopServerRecalc()
{
    RecalcJob.clear();
    RecalcRunning = 0;
}
