// The per-diem of 50 drivers over 31 days from a warm day cache (25 vehicles, three bound to each
// driver, an event every five minutes, weekly tours through Germany and France with a day trip
// to the Czech Republic, tachograph words, night driving, loading stops, crews of two), against
// reading the same vehicles' day files alone with the same reader, in one run.
#include "CpuRatio.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "core/Zdarzenie.h"
#include "costs/Diety.h"
#include "costs/DietyReguly.h"
#include "costs/DietyTrasy.h"
#include "events/EV_Odczyt.h"
#include "tables/BXML_Kierowcy.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

namespace {

using namespace velmo;

// Writes an invented fleet's day files and drivers table into a temporary folder, then times the
// per-diem computation against a bare read of the same days. The binding of drivers to vehicles is
// worked out twice, per vehicle when the files are written and per driver when they are read, and
// the two must stay inverses or drivers are handed days without their own events. Both timed sides
// read through one callback over one reader, so the ratio shows what is built on top of the
// reading. Event and row counts are checked at the end, so a run that read too little ends as an
// error and not as a fast result.
constexpr int kDtbDrivers = 50;
// Half of kDtbDrivers: dtbCrewOf and vehiclesOf both reduce drivers modulo this number, so exactly
// two drivers, 25 apart, share each remainder.
constexpr int kDtbVehicles = 25;
constexpr int kDtbDays = 31;
constexpr int kDtbPerDay = 288; // one event every five minutes
constexpr std::int32_t kDtbFirstDriver = 1001;
constexpr std::int32_t kDtbFirstSN = 90001;
// Each code is cast to one byte when an event is written, so it has to stay below 256.
constexpr int kDtbPL = 36, kDtbDE = 13, kDtbFR = 5, kDtbCZ = 24;

class DtbOptions : public TDietyOptions
{
public:
    // No entry for the Czech Republic, though the tours go there, so CountryRate finds nothing for
    // it. CountryRate also returns pointers into this vector, which a change of its size would
    // leave dangling.
    std::vector<TRate> Countries{
            {QStringLiteral("DE"), QStringLiteral("Niemcy"), 49, 150, QStringLiteral("EUR")},
            {QStringLiteral("FR"), QStringLiteral("Francja"), 50, 180, QStringLiteral("EUR")},
    };

    QString OptionText(const QString &n) const override
    {
        if (n == u"AvgRateEdit")
            return QStringLiteral("41");
        if (n == u"AvgNightRateEdit")
            return QStringLiteral("140");
        if (n == u"PrcNightRateEdit")
            return QStringLiteral("25");
        if (n == u"WeekendValueEdit")
            return QStringLiteral("150");
        if (n == u"NightRideEdit")
            return QStringLiteral("45");
        if (n == u"DistAbroadEdit")
            return QStringLiteral("1");
        if (n == u"DrvLowDistEdit")
            return QStringLiteral("0,50");
        if (n == u"DrvDistEdit")
            return QStringLiteral("10000");
        if (n == u"DrvHighDistEdit")
            return QStringLiteral("0,60");
        // Reached only by names not matched above: a currency box gives EUR when its name starts
        // with Avg and PLN otherwise, while other unknown names get an empty string.
        if (n.endsWith(u"Cbx"))
            return n.startsWith(u"Avg") ? QStringLiteral("EUR") : QStringLiteral("PLN");
        return QString();
    }
    // Exactly these three boxes are ticked; every other name reads as unticked.
    bool OptionChecked(const QString &n) const override
    {
        return n == u"TimeBaseChk" || n == u"CountryListChk" || n == u"NightRideChk";
    }
    double ExchangeRate(const QString &c) const override { return c == u"EUR" ? 4.3 : 1.0; }
    const TRate *CountryRate(const QString &name) const override
    {
        for (const TRate &r : Countries)
            if (r.Name == name)
                return &r;
        return nullptr;
    }
};

// The drivers bound to a vehicle: its two own ones, the two of the vehicle before it and the two
// of the vehicle five before it (driver d takes vehicles d, d + 1 and d + 5, modulo 25).
std::vector<std::int32_t> dtbCrewOf(int v)
{
    std::vector<std::int32_t> crew;
    for (int shift : {0, 1, 5})
        for (int half : {0, 1}) {
            // Adding kDtbVehicles before the modulo keeps the result from going negative. For
            // vehicle 0 the shifts give 0, 24 and 20, and with the second half 25, 49 and 45, so
            // the crew is 1001, 1026, 1025, 1050, 1021, 1046.
            const int d = (v - shift + kDtbVehicles) % kDtbVehicles + half * kDtbVehicles;
            crew.push_back(kDtbFirstDriver + d);
        }
    return crew;
}

// A weekly tour, shifted by the vehicle: Monday out into Germany, Tuesday on into France, back
// through Germany on Wednesday and home in the evening; a day trip to the Czech Republic on
// Friday; Poland otherwise.
int dtbCountry(int v, int day, int minute)
{
    const int h = minute / 60;
    // The cases join up at midnight: case 1 ends in Germany where case 2 begins, and case 2 ends
    // in France where case 3 begins. Vehicle 0 on day 2 at 14:00 is in case 2 with h = 14, which
    // gives France.
    switch ((day + v) % 7) {
    case 1:
        return h >= 10 ? kDtbDE : kDtbPL;
    case 2:
        return h >= 14 ? kDtbFR : kDtbDE;
    case 3:
        return h < 9 ? kDtbFR : h < 18 ? kDtbDE : kDtbPL;
    case 5:
        return h >= 10 && h < 15 ? kDtbCZ : kDtbPL;
    default:
        return kDtbPL;
    }
}

// code1 starts at bit 16 and code2 at bit 19, so code1 has to stay below 8 or it would run into
// code2. Codes 3 and 1 give 0x010B0000.
std::int32_t dtbTacho(int code1, int code2)
{
    return static_cast<std::int32_t>((1u << 24) | (std::uint32_t(code1) << 16)
                                     | (std::uint32_t(code2) << 19));
}

// The 31 day files of one vehicle: the day's driver taken in turn from its crew, a co-driver on
// every fourth vehicle, driving 05:00-13:00 and 14:00-23:00 with a break and work in between.
bool dtbWriteVehicle(TOEV_Odczyt &writer, int v, std::int64_t firstDay)
{
    const std::vector<std::int32_t> crew = dtbCrewOf(v);
    const QByteArray loading = toCp1250(QStringLiteral("Załadunek"));
    const QByteArray unloading = toCp1250(QStringLiteral("Rozładunek"));
    std::vector<TRekZdarzenie> list;
    list.reserve(std::size_t(kDtbDays) * kDtbPerDay);
    std::int32_t odometer = 1'000'000 + v * 10'000;
    for (int d = 0; d < kDtbDays; ++d) {
        // The crew has six members, and a driver's places in his three vehicles' crews differ, so
        // the turns fall on different days and nobody is in two vehicles on one day.
        const std::int32_t driver = crew[std::size_t(d) % crew.size()];
        // Three places on in a crew of six is always someone other than the day's driver. Vehicles
        // without a co-driver store 0.
        const std::int32_t second = v % 4 == 0 ? crew[std::size_t(d + 3) % crew.size()] : 0;
        for (int i = 0; i < kDtbPerDay; ++i) {
            const int minute = i * 5;
            const int h = minute / 60;
            TRekZdarzenie r;
            r.UstawSN(kDtbFirstSN + v);
            // Times are days with a fraction, so 06:00 is the day number plus 360 / 1440 = 0.25.
            // The loops add events in rising time order.
            r.UstawCzas(double(firstDay + d) + minute / 1440.0);
            r.UstawId(1, driver);
            r.UstawId(2, second);
            r.UstawCKR(static_cast<std::uint8_t>(dtbCountry(v, d, minute)));
            const bool driving = (h >= 5 && h < 13) || (h >= 14 && h < 23);
            const bool working = h == 13 || h == 4;
            std::uint32_t flags = driving ? (1u << TRekZdarzenie::F1_Jazda) : 0u;
            if (driving)
                odometer += 6'500;
            if (h >= 22 || h < 6)
                r.UstawNazwaOkresu("NOC");
            // Slot 54 is 04:30 and slot 158 is 13:10, both inside the working hours; the test
            // against 100 tells the early loading from the later unloading.
            if (i == 13 * 12 + 2 || i == 4 * 12 + 6) {
                flags |= 1u << TRekZdarzenie::F1_Kodowane;
                r.UstawKodZdarzenia(i < 100 ? 11 : 12);
                r.UstawTekstZdarzenia(i < 100 ? loading : unloading);
            }
            r.UstawFlagi1(flags);
            r.UstawLicznik2(odometer);
            r.UstawIdSpecjalny(dtbTacho(driving ? 3 : working ? 2 : 0, second ? 1 : 0));
            list.push_back(r);
        }
    }
    // The last day is inclusive, hence the minus one: 31 days from firstDay.
    return writer.ZapiszDoCache(kDtbFirstSN + v, list, firstDay, firstDay + kDtbDays - 1);
}

void BM_DietyComputeDriversVsReadingTheirDays(benchmark::State &state)
{
    QTemporaryDir dir;
    // Set before the writer, the table and the reader are created, so that the program's folder is
    // the temporary one by then.
    qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
    QDir().mkpath(dir.path() + QStringLiteral("/CacheE/"));
    const QString tables = dir.path() + QStringLiteral("/BazyXML/");
    QDir().mkpath(tables);

    TDateTime start = 0, end = 0;
    tryEncodeDateTime({2025, 3, 1, 0, 0, 0, 0}, start);
    tryEncodeDateTime({2025, 3, 31, 23, 59, 0, 0}, end);
    const std::int64_t firstDay = dayNumber(start);
    {
        // The writer and the table live only in this block, so they are gone before the measured
        // objects are built from the files.
        TOEV_Odczyt writer;
        for (int v = 0; v < kDtbVehicles; ++v)
            if (!dtbWriteVehicle(writer, v, firstDay)) {
                // SkipWithError does not leave the function by itself, so the return is needed to
                // stop the set-up here.
                state.SkipWithError("the day files could not be written");
                return;
            }
        TOBXML_Kierowcy t(nullptr, tables);
        for (int d = 0; d < kDtbDrivers; ++d) {
            auto r = t.NowyRekord();
            r->I_ID = kDtbFirstDriver + d;
            r->XID = 5000 + d;
            r->S_NZ = QStringLiteral("Kierowca");
            r->S_NW = QStringLiteral("Nr%1").arg(d);
            r->I_TK = d % 3;
            t.Dodaj(std::move(r));
        }
        if (!t.Zapisz()) {
            state.SkipWithError("the drivers table could not be written");
            return;
        }
    }

    // Each driver bound to his three vehicles on the period's last day.
    const QString bound = QString::fromLatin1(Robocze::DataTekst(end));
    // The inverse of dtbCrewOf, with vehicle ids counted from 1. Driver 1026 gives d = 0 and ids
    // 1, 2 and 6, serial numbers 90001, 90002 and 90006. It appends to the list without clearing
    // it, and it holds bound by reference, so both must outlive its use.
    auto vehiclesOf = [&](std::int32_t driverId, std::vector<TOCacheDanychB::TPozycjaKTCH> &l) {
        const int d = (driverId - kDtbFirstDriver) % kDtbVehicles;
        for (int shift : {0, 1, 5})
            l.push_back({(d + shift) % kDtbVehicles + 1, bound});
    };
    std::vector<std::int32_t> drivers;
    for (int d = 0; d < kDtbDrivers; ++d)
        drivers.push_back(kDtbFirstDriver + d);

    TOEV_Odczyt reader;
    TDriverJourneyServices services = TDriverJourneyServices::Program(reader);
    services.DriverVehicles = vehiclesOf;
    services.VehicleSN = [](std::int32_t vehicleId) {
        return kDtbFirstSN + vehicleId - 1;
    };
    services.VehicleNameOfSN = [](std::int32_t sn) {
        return QStringLiteral("WX %1").arg(sn);
    };
    services.DriverName = [](std::int32_t id) {
        return QString::number(id);
    };
    // Taken from the same services the journeys get, so both sides read days through the same
    // code.
    const auto readDays = services.ReadDays;

    DtbOptions options;
    TPerDiemRules rules(&options);
    TRateDataSource rates;
    TTimeDataSource times;
    TRouteInfoList routes;
    TDriverJourneys journeys(&options, rules, rates, times, routes, services, tables);
    journeys.SetPeriod(start, end);
    // The comparison ignores case, so the "Załadunek" text in the events matches and gives 40; the
    // unloading gets -1.
    journeys.SetActivityAmount([](const QString &name) {
        return name.compare(QStringLiteral("załadunek"), Qt::CaseInsensitive) == 0 ? 40.0 : -1.0;
    });
    std::size_t handed = 0;
    journeys.SetDetailsHandler(
            [&](std::int32_t, std::span<TRekZdarzenie> events) { handed += events.size(); });

    std::size_t read = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // Reset in each run, so the total describes the last run and does not grow with
                // the number of iterations.
                handed = 0;
                journeys.ComputeDrivers(drivers);
                benchmark::DoNotOptimize(rates.Count());
            },
            [&] {
                read = 0;
                for (std::int32_t id : drivers) {
                    // A fresh list for each driver, since vehiclesOf only appends.
                    std::vector<TOCacheDanychB::TPozycjaKTCH> l;
                    vehiclesOf(id, l);
                    for (const TOCacheDanychB::TPozycjaKTCH &p : l) {
                        const std::vector<TRekZdarzenie> days = readDays(
                                services.VehicleSN(p.IdPojazdu), firstDay, dayNumber(end));
                        read += days.size();
                        benchmark::DoNotOptimize(days.data());
                    }
                }
            });
    // Each driver reads three vehicles, 50 * 3 * 31 * 288 = 1,339,200 events. The files hold
    // 223,200, and each is read six times, once for every crew member.
    if (read != std::size_t(kDtbDrivers) * 3 * kDtbDays * kDtbPerDay || rates.Count() == 0
        || handed == 0)
        state.SkipWithError("the day files were not read or no rows were built");
    state.counters["events_read"] = double(read);
    state.counters["events_listed"] = double(handed);
    state.counters["rows"] = double(rates.Count());
}
BENCHMARK(BM_DietyComputeDriversVsReadingTheirDays)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
