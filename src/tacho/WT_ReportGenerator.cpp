#include "tacho/WT_ReportGenerator.h"

#include "events/EV_Odczyt.h"
#include "tables/BXML_Kierowcy.h"

QString WT_ActivityName(std::int32_t kind, bool businessPrivate)
{
    if (kind == WT_Break)
        return kWT_BreakName;
    if (kind == WT_Drive && !businessPrivate)
        return kWT_DriveName;
    if (kind < 1 || kind > 6)
        return {};
    return kWT_ActivityNames[static_cast<std::size_t>(kind - 1)];
}

void TWT_Services::FillDefaults() {}

TWT_ReportGenerator::TWT_ReportGenerator(TWT_Services services)
    : m_services(std::move(services))
    , m_driverTable(std::make_unique<TOBXML_Kierowcy>())
{
    m_services.FillDefaults();
}

TWT_ReportGenerator::~TWT_ReportGenerator() = default;

void TWT_ReportGenerator::FillDetails(std::vector<TWT_DetailRecord> &out)
{
    for (const TWT_IntervalRecord &r : Intervals)
        out.push_back(MakeDetailRecord(r));
}

void TWT_ReportGenerator::FillLimitErrors(std::vector<TWT_LimitErrRecord> &out)
{
    for (const TViolationRecord &r : Violations)
        out.push_back(MakeLimitErrRecord(r));
}

void TWT_ReportGenerator::FillLimits(std::vector<TWT_LimitRecord> &out)
{
    for (const TLimitSummaryRecord &r : Limits)
        out.push_back(MakeLimitRecord(r));
}

void TWT_ReportGenerator::FillMultiSummary(std::vector<TWT_MultiSummaryRecord> &out)
{
    for (const TWT_MultiSummaryRecord &r : GroupRows)
        out.push_back(MakeMultiSummaryRecord(r));
}

void TWT_ReportGenerator::FillSummary(std::vector<TWT_SummaryRecord> &out)
{
    for (const TWT_SummaryRow &r : Summaries)
        out.push_back(MakeSummaryRecord(r));
}

QString TWT_ReportGenerator::DriverExtraText(std::int32_t driverId, int n) const
{
    if (n < 1 || n > 5)
        return {};
    const TRekKierowcy *k = m_driverTable->KierowcaWgId(driverId);
    return k ? k->S_OP[static_cast<std::size_t>(n - 1)] : QString();
}

TWT_ReportGeneratorEV::TWT_ReportGeneratorEV(TWT_Services services)
    : TWT_ReportGenerator(std::move(services))
    , m_reader(std::make_unique<TOEV_Odczyt>())
    , m_dayReader(std::make_unique<TOEV_Odczyt>())
    , m_alive(std::make_shared<TWT_ReportGeneratorEV *>(this))
{}

TWT_ReportGeneratorEV::~TWT_ReportGeneratorEV()
{
    *m_alive = nullptr;
}

void TWT_ReportGeneratorEV::BuildChartPoints() {}
int TWT_ReportGeneratorEV::DriverCount()
{
    return GroupMode ? static_cast<int>(m_drivers.size()) : 1;
}
TWT_DetailRecord TWT_ReportGeneratorEV::MakeDetailRecord(const TWT_IntervalRecord &)
{
    return {};
}
TWT_SummaryRecord TWT_ReportGeneratorEV::MakeSummaryRecord(const TWT_SummaryRow &)
{
    return {};
}
TWT_LimitRecord TWT_ReportGeneratorEV::MakeLimitRecord(const TLimitSummaryRecord &)
{
    return {};
}
TWT_LimitErrRecord TWT_ReportGeneratorEV::MakeLimitErrRecord(const TViolationRecord &)
{
    return {};
}
TWT_MultiSummaryRecord
TWT_ReportGeneratorEV::MakeMultiSummaryRecord(const TWT_MultiSummaryRecord &r)
{
    return r;
}
void TWT_ReportGeneratorEV::Generate() {}
void TWT_ReportGeneratorEV::RefreshVehicles() {}
void TWT_ReportGeneratorEV::SelectDrivers() {}
void TWT_ReportGeneratorEV::StartServerRecalc() {}
int TWT_ReportGeneratorEV::ServerRecalcState()
{
    return -1;
}
void TWT_ReportGeneratorEV::StopServerRecalc() {}
void TWT_ReportGeneratorEV::OnEventsReady() {}
void TWT_ReportGeneratorEV::ReadEvents() {}
void TWT_ReportGeneratorEV::BuildIntervals() {}
void TWT_ReportGeneratorEV::BuildSummaries() {}
void TWT_ReportGeneratorEV::ComputeLimits() {}
void TWT_ReportGeneratorEV::FindVehiclesOnServer() {}
std::vector<TRekZdarzenie> &TWT_ReportGeneratorEV::Events()
{
    return m_reader->Zdarzenia;
}
czas_pracy::TOpcjeCzasuPracy TWT_ReportGeneratorEV::IntervalOptions() const
{
    return {};
}
bool TWT_ReportGeneratorEV::RoundToWeeks() const
{
    return false;
}
void TWT_ReportGeneratorEV::collectDriver(std::int32_t, const TWT_VehicleList &,
                                          std::vector<TRekZdarzenie> &)
{}
void TWT_ReportGeneratorEV::runGroup() {}
