#pragma once

// Foreign minimum-wage costs of the per-diem settlement: when a driver works in Germany, Norway
// or France, the company owes him at least that country's minimum hourly wage for the hours
// worked there. One provider per country, found by the country's Polish name; the manager keeps
// them and answers for one rate row or one country stay. The result goes into the row's
// ExtCosts ("Koszty zagr.").
//
// The rates and the "Tylko jazda" switch live in the per-diem options window, which owns the
// manager; the providers reach them through TMilogOptions, so this unit needs no window.

#include "costs/DietyRekordy.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace velmo {

// What the minimum-wage rules read of the per-diem options. The options window implements it on
// its controls; the rules ask at the moment they run.
class TMilogOptions
{
public:
    virtual ~TMilogOptions() = default;
    // The text of the option field named by its control name ("GerMinHourWageTextEdit").
    virtual QString OptionText(const QString &controlName) const = 0;
    // The check state of the check box named by its control name ("ExtCostOnlyRidesChk").
    virtual bool OptionChecked(const QString &controlName) const = 0;
    // PLN per unit of the currency ("EUR"); 1 when the options have no row for it.
    virtual double ExchangeRate(const QString &currency) const = 0;
};

// The inputs a country rule takes from a row, whichever kind of row it is.
struct TMilogInput
{
    QString CountryName;
    QString DriverName;  // for the trace only
    TDateTime First = 0; // entry into the country / start of the row
    TDateTime Last = 0;  // exit from the country / end of the row
    std::int32_t WorkMinutes = 0;
    std::int32_t DriveMinutes = 0;
    double TimeRate = 0;  // per diem for the time, PLN
    double NightRate = 0; // lodging allowance, PLN

    static TMilogInput FromDetail(const TDetailRec &rec);
    static TMilogInput FromRate(const TRateRecord &rec);
};

// A country's rule. The base class is the rule of every country without a minimum wage: cost 0.
class TMilogProvider
{
public:
    virtual ~TMilogProvider() = default;

    const QString &Name() const { return FName; }
    void SetName(const QString &name) { FName = name; }
    // Where the rates, the exchange rates and "Tylko jazda" are read; none reads rates as 0,
    // every exchange rate as 1 and counts the work minutes.
    void SetOptions(const TMilogOptions *options) { FOptions = options; }

    // Reads the provider's rates from the options.
    virtual void LoadSettings() {}
    virtual double CalculateDetail(const TDetailRec &rec);
    virtual double CalculateRate(const TRateRecord &rec);

    // The number in an option field, "," read as "."; a text that does not read gives 0.
    double ReadRate(const QString &controlName) const;

protected:
    // The options' rate of the currency as the rules hold it: single precision.
    float CurrencyRate(const QString &currency) const;
    // The minutes a rule pays: the driving minutes when "Tylko jazda" is checked, else the work.
    std::int32_t CountedMinutes(const TMilogInput &in) const;

private:
    QString FName;
    const TMilogOptions *FOptions = nullptr;
};

// Germany: the German minimum wage against the Polish one, less the parts of the per diem and of
// the lodging allowance above the German daily minimums; never below 0. Single precision, as the
// settlement has always computed it.
class TGermanyMilogProvider : public TMilogProvider
{
public:
    void LoadSettings() override;
    double CalculateDetail(const TDetailRec &rec) override;
    double CalculateRate(const TRateRecord &rec) override;

    float GerMinHourWage = 0;   // EUR
    float PolMinHourWage = 0;   // PLN
    float FurtherDeduction = 0; // always 0 once the settings are read
    float GerMinFoodRate = 0;   // EUR a day
    float GerMinLodgeRate = 0;  // EUR a night

private:
    double Calculate(const TMilogInput &in) const;
};

// Norway: the Norwegian minimum hourly wage (NOK) for the hours counted.
class TNorwayMilogProvider : public TMilogProvider
{
public:
    void LoadSettings() override;
    double CalculateDetail(const TDetailRec &rec) override;
    double CalculateRate(const TRateRecord &rec) override;

    double NorMinHourWage = 0; // NOK
};

// France: the French minimum hourly wage (EUR) for the hours counted.
class TFranceMilogProvider : public TMilogProvider
{
public:
    void LoadSettings() override;
    double CalculateDetail(const TDetailRec &rec) override;
    double CalculateRate(const TRateRecord &rec) override;

    double FraMinHourWage = 0; // EUR
};

// The providers by name, in registration order: "Default", "Niemcy", "Norwegia", "Francja".
// Names are looked up without regard to letter case; a country without a provider takes
// "Default" (cost 0).
class TMilogManager
{
public:
    explicit TMilogManager(const TMilogOptions *options = nullptr);
    ~TMilogManager();
    TMilogManager(const TMilogManager &) = delete;
    TMilogManager &operator=(const TMilogManager &) = delete;

    // Registers a provider of class T under the name.
    template<class T>
    void Register(const QString &name)
    {
        Register(name, std::make_unique<T>());
    }
    void Register(const QString &name, std::unique_ptr<TMilogProvider> provider);
    // The four providers above, in their order.
    void RegisterDefaults();
    // Every provider reads its rates again, first to last.
    void LoadSettings();
    // Frees every provider, last first.
    void Clear();

    // The provider at a position; none outside the list.
    TMilogProvider *Provider(int position) const;
    int Count() const { return static_cast<int>(FProviders.size()); }
    // The position of the provider with that name (case ignored); -1 when none.
    int IndexOf(const QString &name) const;

    double CalculateDetail(const TDetailRec &rec);
    double CalculateRate(const TRateRecord &rec);

private:
    // The provider of the country, else the one at position 0; none when the list is empty.
    TMilogProvider *ProviderFor(const QString &countryName) const;

    const TMilogOptions *FOptions = nullptr;
    std::vector<std::pair<QString, std::unique_ptr<TMilogProvider>>> FProviders;
};

} // namespace velmo
