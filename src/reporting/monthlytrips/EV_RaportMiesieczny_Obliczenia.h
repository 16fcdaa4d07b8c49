#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/CacheDanychB.h"
#include "reporting/monthlytrips/EV_RaportMiesieczny_Jazdy.h"
#include "tables/SpecialDayRows.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace EV_Odczyt {
class TIndeksCacheE;
}

// The monthly trip report's computation: the distance and fuel of the chosen vehicles, day by
// day over the period, split into categories (the whole, private and business rides, or the
// named periods and special days the events carry), as a day table and a summary table. Nothing
// here shows a window or asks the server: what needs the server (the drivers' activities) or the
// name caches is prepared beforehand, so that vehicles can be computed on worker threads.

// A category: its name, text and background colours (RGB) and, for a dated one, its day.
struct TPeriodInfo
{
    QString Name;
    std::int32_t TextColour = 0xFFFFFF;
    std::int32_t Background = 0;
    TDateTime Day = 0;
};

// The category registry. Plain categories are told apart by their exact name; dated ones (a
// special day met on a given date) by name and day. Plain category 0 is always "Całość".
class TPeriodData
{
public:
    // RGB(199,0,66), red in the low byte
    static constexpr std::int32_t kTloCalosci = 199 | (0 << 8) | (66 << 16);
    static constexpr std::int32_t kBialy = 0xFFFFFF;

    TPeriodData() { Reset(); }

    // One plain category "Całość"; the dated ones are left as they are.
    void Reset();
    void ClearDated() { m_dated.clear(); }
    // -1 for a colour gives the default (white text, background RGB(199,0,66)).
    void AddPeriod(const QString &name, std::int32_t textColour, std::int32_t background);
    int FindPeriod(const QString &name) const;
    // A dated category of the whole day of `day`, unless the name is a plain category or the
    // name and day are registered already.
    void AddDatedPeriod(const QString &name, std::int32_t textColour, TDateTime day,
                        std::int32_t background);
    int FindDatedPeriod(const QString &name, TDateTime time) const;
    // Outside the registry: an empty name, white text on RGB(199,0,66).
    TPeriodInfo GetPeriod(int index) const;
    TPeriodInfo GetDatedPeriod(int index) const;
    int PeriodCount() const { return int(m_plain.size()); }
    int DatedCount() const { return int(m_dated.size()); }

    // The name at offset 96 with the colours at 140 (text) and 144 (background) of every record.
    void AddPeriodsFromEvents(const std::vector<TRekZdarzenie> &events);
    // The same as dated categories on each record's day.
    void AddDatedPeriodsFromEvents(const std::vector<TRekZdarzenie> &events);

private:
    std::vector<TPeriodInfo> m_plain;
    std::vector<TPeriodInfo> m_dated;
};

// The sums of a dated category in a row: its index in the registry and its sums.
struct TDatedPeriodSum
{
    std::int32_t Index = 0;
    std::int32_t Distance = 0; // metres
    float FuelLevel = 0;
    float FuelCounter = 0;
};

// A row of the day table (a vehicle's or all vehicles' day) or of the summary table.
struct TReportRecExt
{
    std::int32_t VehicleId = 0; // -1 in the all-vehicles rows
    QString Text;               // never filled
    TDateTime Day = 0;          // 00:00 of the day; 0 in summary rows
    std::vector<TPeriodSum> Sums;           // one per plain category, registry order
    std::vector<TDatedPeriodSum> DatedSums; // in row order (registry order in summary rows)

    bool operator==(const TReportRecExt &o) const;
};
using TReportData = std::vector<TReportRecExt>;

bool operator==(const TPeriodSum &a, const TPeriodSum &b);
bool operator==(const TDatedPeriodSum &a, const TDatedPeriodSum &b);

// A chosen vehicle: its id, device serial number, name and TP1 (kept, not used here).
struct TVehicleRec
{
    std::int32_t Id = 0;
    std::int32_t SN = 0;
    QString Name;
    std::int32_t TP1 = 11;
};

namespace EV_RaportMiesieczny {

// The modes: the account's periods, special days and calendar, the driver's status from the
// in-cab terminal, the business-ride input, the mobile application's activities.
enum TTryb : int { OkresyZaawansowane = 0, DniSpecjalne = 1, StatusJazdy = 2, WejscieSluzbowe = 3,
                   Aplikacja = 4 };

inline constexpr char kNazwaStatusu[] = "Status jazdy";
inline constexpr char kNazwaWejscia[] = "Jazda służbowa";
inline constexpr char kCalosc[] = "Całość";
inline constexpr char kPrywatna[] = "J. Prywatna";
inline constexpr char kSluzbowa[] = "J. Służbowa";

// What the computation of every vehicle shares, prepared on the GUI thread.
struct TUstawienia
{
    TDateTime Od = 0; // the first day at 00:00:00
    TDateTime Do = 0; // the last day at 23:59:59
    int Tryb = StatusJazdy;
    // mode 2: the event codes whose name is the status event's ("Status jazdy")
    std::vector<std::int32_t> KodyStatusu;
    // mode 1: the special days of the table and the templates (read beforehand)
    std::vector<glowny::TDzienSpecjalny> DniSpecjalne;
    // mode 4: the options dialog's current text of the maximum stop time, and the keyword files
    QString MaksCzasPostoju = QStringLiteral("2");
    TUslugiAktywnosci Uslugi;
};

// What one vehicle's computation needs beyond the shared settings.
struct TZadanie
{
    TVehicleRec Pojazd;
    // mode 3: the bit of the input named "Jazda służbowa" (0 for input 1), -1 when none
    int IndeksWejscia = -1;
    // mode 4: the activities asked for over the period (LoadActivities done on the GUI thread);
    // null gives the vehicle no activities
    std::shared_ptr<TDriverActivityMgr> Aktywnosci;
    int StatusAktywnosci = 0; // the request's status: not 0 when they could not be read
};

// The shared settings of a run over the dates of the two date controls: the period, the status
// event's codes, the special days, the keyword files (name caches and files of the program).
TUstawienia UstawieniaRaportu(TDateTime dataOd, TDateTime dataDo, int tryb,
                              const QString &maksCzasPostoju);
// The vehicles' jobs (GUI thread): mode 3's input from the vehicle's input descriptions, mode 4's
// activities asked for from the server over the vehicle's events of the period. `uslugi` asks the
// server (the program's by default).
std::vector<TZadanie> PrzygotujZadania(const std::vector<TVehicleRec> &pojazdy,
                                       const EV_Odczyt::TIndeksCacheE &indeks,
                                       const TUstawienia &u, TOCacheDanychB *names,
                                       const TUslugiAktywnosci *uslugi = nullptr);

// The number of days from the first day to the last, both included.
int LiczbaDni(TDateTime od, TDateTime do_);
// The period's end boundary: the last day at 23:59:59 in mode 1, at 00:00:00 in the others.
TDateTime KoniecGranicy(TDateTime od, TDateTime do_, int tryb);
// The bit of the first description, in input order, whose first or second name is exactly
// "Jazda służbowa"; -1 when none.
int IndeksWejsciaSluzbowego(const TOCacheDanychB::OpisyWejsc &opisy);
// The event codes whose name (by `nazwa`, the name cache's by default) is exactly the text,
// among the codes the names cache defines.
std::vector<std::int32_t> KodyZdarzenWgNazwy(const QString &tekst,
                                             const std::function<QString(std::int32_t)> &nazwa = {});

// The vehicle's cached events of the period (plain day files, first day to last), the driver
// identifier changes marked and the period's boundaries inserted.
void WczytajZdarzenia(const EV_Odczyt::TIndeksCacheE &indeks, std::int32_t sn,
                      const TUstawienia &u, std::vector<TRekZdarzenie> &lista);

// The three quantities of the span from record p to record r of one day (p == r gives zeros).
TPeriodSum Przedzial(const TRekZdarzenie &p, const TRekZdarzenie &r, bool tenSam);
// The counter of the span quantities: the first when the second is 0, the second when both
// run, the third when only the second runs.
std::int32_t LicznikPrzedzialu(const TRekZdarzenie &e);

// Display values: whole kilometres (the remainder dropped); a summary cell's fuel (by the
// counter when above 0, else by the tank level).
std::int32_t Kilometry(std::int32_t metry);
float PaliwoPodsumowania(const TPeriodSum &s);

// The computation's state and its two tables. Vehicles are computed in list order into the day
// table, then the post-processing widens and aligns the rows and adds the all-vehicles and the
// summary rows.
class TObliczenie
{
public:
    TPeriodData Rejestr;
    TReportData Dni;
    TReportData Podsumowanie;
    // the vehicles whose drivers' activities could not be read (mode 4), in list order
    QStringList BezAktywnosci;
    int LiczbaDniOkresu = 0;
    int LiczbaPojazdow = 0;
    // the error that stopped the vehicles' computation (the tables still complete), else empty
    QString Blad;

    // The whole computation, every vehicle on the calling thread in list order.
    void Oblicz(const EV_Odczyt::TIndeksCacheE &indeks, const std::vector<TZadanie> &zadania,
                const TUstawienia &u);
    // The same with the vehicles computed on the fleet runner (0: the machine's thread count,
    // 1: serial). The tables equal those of Oblicz.
    void ObliczFlote(const EV_Odczyt::TIndeksCacheE &indeks, const std::vector<TZadanie> &zadania,
                     const TUstawienia &u, int watki = 0,
                     const std::function<void(int gotowe)> &postep = {});

    // Steps of the computation, also used on their own by tests.
    void Zacznij(const TUstawienia &u, int liczbaPojazdow);
    // One vehicle's day rows from its prepared events, against this registry.
    void ObliczPojazd(const TZadanie &z, std::vector<TRekZdarzenie> &lista, const TUstawienia &u);
    void Zakoncz();

    // Appends a day row or a summary row (one sum per plain category registered now).
    void AddDayRow(const std::vector<TPeriodSum> &sums, const std::vector<TDatedPeriodSum> &dated,
                   TDateTime day, std::int32_t vehicleId);
    void AddSummaryRow(const std::vector<TPeriodSum> &sums,
                       const std::vector<TDatedPeriodSum> &dated, TDateTime day,
                       std::int32_t vehicleId);

private:
    TReportRecExt wiersz(const std::vector<TPeriodSum> &sums,
                         const std::vector<TDatedPeriodSum> &dated, TDateTime day,
                         std::int32_t vehicleId) const;
    void dopelnijPojazd(int v);
    void wstawWynik(const TObliczenie &wynik);

    TDateTime m_od = 0;
};

} // namespace EV_RaportMiesieczny
