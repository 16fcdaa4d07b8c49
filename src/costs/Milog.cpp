/*
 * Estimates what a driver's stay abroad costs under the host country's minimum wage. A manager
 * holds a list of named providers, picks one by the record's country name and passes the record to
 * it; a country with no provider of its own falls to the first in the list, which answers 0. Both
 * record kinds are first copied into one common input, so they share the same arithmetic. Wages
 * and allowances are read from the options by LoadSettings, which must run before a calculation
 * and again after the options change, while exchange rates and the choice of minutes are read at
 * each calculation.
 */
#include "costs/Milog.h"

#include "core/Logi.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace velmo {

namespace {

// Whole hours and the minutes left over of the counted minutes.
struct MilogHours
{
    std::int32_t Whole = 0;
    std::int32_t Rest = 0;
};

MilogHours milogSplitHours(std::int32_t minutes)
{
    // 151 minutes give 2 whole hours and 31 left over.
    return {minutes / 60, minutes % 60};
}

// The pay of the counted hours at an hourly pay: the whole hours, and one more full hour when more
// than 30 minutes are left over, otherwise half an hour (also for a whole number of hours and for
// no work at all).
float milogPay(const MilogHours &h, float hourly)
{
    const float whole = static_cast<float>(h.Whole) * hourly;
    // Exactly 30 minutes still count as half an hour. At 20 an hour, 2:30 pays 50, 2:31 pays 60
    // and 0:00 pays 10.
    return h.Rest > 30 ? whole + hourly : whole + hourly / 2;
}

QString milogAmount(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

TMilogInput TMilogInput::FromDetail(const TDetailRec &rec)
{
    TMilogInput in;
    in.CountryName = rec.CountryName;
    in.DriverName = rec.DriverName;
    // The stay runs from entry to exit here and from start to end in FromRate; from then on the
    // calculation cannot tell the two record kinds apart.
    in.First = rec.EntryTime;
    in.Last = rec.ExitTime;
    in.WorkMinutes = rec.WorkMinutes;
    in.DriveMinutes = rec.DriveMinutes;
    in.TimeRate = rec.TimeRate;
    in.NightRate = rec.NightRate;
    return in;
}

TMilogInput TMilogInput::FromRate(const TRateRecord &rec)
{
    TMilogInput in;
    in.CountryName = rec.CountryName;
    in.DriverName = rec.DriverName;
    in.First = rec.StartTime;
    in.Last = rec.EndTime;
    in.WorkMinutes = rec.WorkMinutes;
    in.DriveMinutes = rec.DriveMinutes;
    in.TimeRate = rec.TimeRate;
    in.NightRate = rec.NightRate;
    return in;
}

// --- TMilogProvider ------------------------------------------------------------------------------

double TMilogProvider::CalculateDetail(const TDetailRec &)
{
    // The base provider doubles as the fallback for countries without rules of their own, so 0
    // here means that no extra cost is added.
    return 0;
}

double TMilogProvider::CalculateRate(const TRateRecord &)
{
    return 0;
}

double TMilogProvider::ReadRate(const QString &controlName) const
{
    if (!FOptions)
        return 0;
    QString text = FOptions->OptionText(controlName).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 0;
}

float TMilogProvider::CurrencyRate(const QString &currency) const
{
    // Without options the factor is 1, which leaves amounts unconverted.
    return FOptions ? static_cast<float>(FOptions->ExchangeRate(currency)) : 1.0f;
}

std::int32_t TMilogProvider::CountedMinutes(const TMilogInput &in) const
{
    // With the option ticked only driving time is paid; otherwise, or without options, all working
    // time is.
    const bool onlyRides
            = FOptions && FOptions->OptionChecked(QStringLiteral("ExtCostOnlyRidesChk"));
    return onlyRides ? in.DriveMinutes : in.WorkMinutes;
}

// --- Germany -------------------------------------------------------------------------------------

void TGermanyMilogProvider::LoadSettings()
{
    PolMinHourWage = static_cast<float>(ReadRate(QStringLiteral("PolMinHourWageTextEdit")));
    GerMinHourWage = static_cast<float>(ReadRate(QStringLiteral("GerMinHourWageTextEdit")));
    GerMinFoodRate = static_cast<float>(ReadRate(QStringLiteral("GerMinFoodRateTextEdit")));
    GerMinLodgeRate = static_cast<float>(ReadRate(QStringLiteral("GerMinLodgeRateTextEdit")));
    // Each load sets the deduction back to 0, so a value assigned earlier does not survive a
    // reload.
    FurtherDeduction = 0;
}

double TGermanyMilogProvider::CalculateDetail(const TDetailRec &rec)
{
    return Calculate(TMilogInput::FromDetail(rec));
}

double TGermanyMilogProvider::CalculateRate(const TRateRecord &rec)
{
    return Calculate(TMilogInput::FromRate(rec));
}

double TGermanyMilogProvider::Calculate(const TMilogInput &in) const
{
    const float rate = CurrencyRate(QStringLiteral("EUR"));
    const std::int32_t minutes = CountedMinutes(in);
    const MilogHours hours = milogSplitHours(minutes);
    // The calendar days the stay touches: the food minimum counts each of them, the lodging
    // minimum each night between them.
    const std::int64_t days = dayNumber(in.Last) - dayNumber(in.First) + 1;

    // The German wage is converted at the EUR rate, while the Polish wage is used as entered. Both
    // pays are built from the same split hours, so the half or full extra hour is added to both
    // sides alike.
    const float gerHourly = GerMinHourWage * rate;
    const float gerPay = milogPay(hours, gerHourly);
    const float polPay = milogPay(hours, PolMinHourWage);

    // Only the part of the allowance above the minimum counts. With NightRate 300, 2 nights, a
    // rate of 4 and a lodging minimum of 20, the surplus is 300 - 160 = 140. An allowance below
    // the minimum gives 0, so a shortfall in lodging cannot raise the cost or use up a surplus in
    // food.
    float lodgingSurplus = static_cast<float>(
            in.NightRate - static_cast<double>(days - 1) * rate * GerMinLodgeRate);
    if (lodgingSurplus < 0)
        lodgingSurplus = 0;
    float foodSurplus
            = static_cast<float>(in.TimeRate - static_cast<double>(days) * rate * GerMinFoodRate);
    if (foodSurplus < 0)
        foodSurplus = 0;

    // For 10:00 hours at 48 converted and 28 Polish, the pays are 504 and 294. Surpluses of 50 and
    // 20 then leave 210 - 70 = 140. When the Polish pay and the surpluses already cover the German
    // pay, the cost is 0 and never negative.
    float cost = gerPay - polPay - foodSurplus - lodgingSurplus - FurtherDeduction;
    if (cost < 0)
        cost = 0;

    TraceDebug(QStringLiteral("Wyliczam Milog - Niemcy"));
    TraceDebug(QStringLiteral("Kraj: ") + in.CountryName);
    TraceDebug(QStringLiteral("Kierowca: ") + in.DriverName);
    TraceDebug(QStringLiteral("Dieta: ") + milogAmount(in.TimeRate));
    TraceDebug(QStringLiteral("Nocleg: ") + milogAmount(in.NightRate));
    // The trace rounds to two decimals while the calculation keeps the full value, so a cost
    // worked out again from the log can differ slightly.
    TraceDebug(QStringLiteral("Kurs: ") + milogAmount(rate));
    TraceDebug(QStringLiteral("Liczba dni: ") + QString::number(days));
    // The four rates are logged as entered, before conversion; the pays and surpluses below are
    // already converted.
    TraceDebug(QStringLiteral("Stawka godzinowa Niemcy: ") + milogAmount(GerMinHourWage));
    TraceDebug(QStringLiteral("Stawka godzinowa Polska: ") + milogAmount(PolMinHourWage));
    TraceDebug(QStringLiteral("Stawka wyzywienie: ") + milogAmount(GerMinFoodRate));
    TraceDebug(QStringLiteral("Stawka kwaterunek: ") + milogAmount(GerMinLodgeRate));
    // These are the counted hours, which are driving hours when only rides are paid. The minutes
    // are not padded: 8 hours 5 minutes appear as 8:5.
    TraceDebug(QStringLiteral("Czas pracy: ") + QString::number(hours.Whole) + QLatin1Char(':')
               + QString::number(hours.Rest));
    TraceDebug(QStringLiteral("Placa Niemcy: ") + milogAmount(gerPay));
    TraceDebug(QStringLiteral("Placa Polska: ") + milogAmount(polPay));
    TraceDebug(QStringLiteral("koszt noclegu: ") + milogAmount(lodgingSurplus));
    TraceDebug(QStringLiteral("koszt wyzywienia: ") + milogAmount(foodSurplus));
    TraceDebug(QStringLiteral("Milog: ") + milogAmount(cost));
    return cost;
}

// --- Norway and France ---------------------------------------------------------------------------

namespace {

double milogHourlyCost(double wage, float rate, std::int32_t minutes)
{
    // The whole converted wage is the cost, with no Polish pay or allowance taken off as for
    // Germany. A wage of 200 at a rate of 0.5 gives 100 an hour, so 95 minutes cost 200.
    const float hourly = static_cast<float>(wage * rate);
    return milogPay(milogSplitHours(minutes), hourly);
}

} // namespace

void TNorwayMilogProvider::LoadSettings()
{
    NorMinHourWage = ReadRate(QStringLiteral("NorMinHourWageTextEdit"));
}

double TNorwayMilogProvider::CalculateDetail(const TDetailRec &rec)
{
    const TMilogInput in = TMilogInput::FromDetail(rec);
    return milogHourlyCost(NorMinHourWage, CurrencyRate(QStringLiteral("NOK")), CountedMinutes(in));
}

double TNorwayMilogProvider::CalculateRate(const TRateRecord &rec)
{
    const TMilogInput in = TMilogInput::FromRate(rec);
    return milogHourlyCost(NorMinHourWage, CurrencyRate(QStringLiteral("NOK")), CountedMinutes(in));
}

void TFranceMilogProvider::LoadSettings()
{
    FraMinHourWage = ReadRate(QStringLiteral("FraMinHourWageTextEdit"));
}

double TFranceMilogProvider::CalculateDetail(const TDetailRec &rec)
{
    const TMilogInput in = TMilogInput::FromDetail(rec);
    return milogHourlyCost(FraMinHourWage, CurrencyRate(QStringLiteral("EUR")), CountedMinutes(in));
}

double TFranceMilogProvider::CalculateRate(const TRateRecord &rec)
{
    const TMilogInput in = TMilogInput::FromRate(rec);
    return milogHourlyCost(FraMinHourWage, CurrencyRate(QStringLiteral("EUR")), CountedMinutes(in));
}

// --- TMilogManager -------------------------------------------------------------------------------

TMilogManager::TMilogManager(const TMilogOptions *options)
    : FOptions(options)
{
    // Only the providers are created here; their rates are not read until LoadSettings is called.
    // Each provider receives the options pointer and reads through it later, so the options must
    // outlive the providers' use.
    RegisterDefaults();
}

TMilogManager::~TMilogManager()
{
    Clear();
}

void TMilogManager::Register(const QString &name, std::unique_ptr<TMilogProvider> provider)
{
    if (!provider)
        return;
    provider->SetName(name);
    provider->SetOptions(FOptions);
    // A name registered twice is stored twice, but IndexOf returns the first, so the later
    // provider can be reached only by position.
    FProviders.emplace_back(name, std::move(provider));
}

void TMilogManager::RegisterDefaults()
{
    // This one must stay first, because ProviderFor falls back to position 0. The other names are
    // compared with the country names of the records.
    Register<TMilogProvider>(QStringLiteral("Default"));
    Register<TGermanyMilogProvider>(QStringLiteral("Niemcy"));
    Register<TNorwayMilogProvider>(QStringLiteral("Norwegia"));
    Register<TFranceMilogProvider>(QStringLiteral("Francja"));
}

void TMilogManager::LoadSettings()
{
    for (auto &entry : FProviders)
        entry.second->LoadSettings();
}

void TMilogManager::Clear()
{
    // Providers are destroyed from the last registered to the first. Afterwards ProviderFor
    // returns null and both calculations give 0.
    while (!FProviders.empty())
        FProviders.pop_back();
}

TMilogProvider *TMilogManager::Provider(int position) const
{
    if (position < 0 || position >= Count())
        return nullptr;
    return FProviders[static_cast<std::size_t>(position)].second.get();
}

int TMilogManager::IndexOf(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        // Case is ignored but spaces are not, so "niemcy" matches and "Niemcy " does not.
        if (FProviders[static_cast<std::size_t>(i)].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TMilogProvider *TMilogManager::ProviderFor(const QString &countryName) const
{
    const int i = IndexOf(countryName);
    // "Austria" has no entry among the defaults, so it gets position 0 and a cost of 0. With an
    // empty list, Provider turns that position into null.
    return Provider(i >= 0 ? i : 0);
}

double TMilogManager::CalculateDetail(const TDetailRec &rec)
{
    TMilogProvider *p = ProviderFor(rec.CountryName);
    return p ? p->CalculateDetail(rec) : 0;
}

double TMilogManager::CalculateRate(const TRateRecord &rec)
{
    TMilogProvider *p = ProviderFor(rec.CountryName);
    return p ? p->CalculateRate(rec) : 0;
}

} // namespace velmo
