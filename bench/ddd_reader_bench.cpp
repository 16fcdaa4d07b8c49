// Loading tachograph downloads with the reader, each against reading the same file into memory
// and summing its bytes once: a full driver card (a wrapped buffer of 28 days, every record EF
// full) and a vehicle unit's 28 days with their detailed speed.
#include "CpuRatio.h"

#include "tacho/ddd_reader.h"

#include "fleetsim/Simulation.h"
#include "fleetsim/TachoFileSim.h"
#include "fleetsim/Text.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <string>

namespace {

// Two simulated download files are built once, and TDDDReader loads each side by side with a plain
// read of the same bytes. Files creates a fleet, picks its first truck and writes both files into
// a temporary directory. files() holds that object for the rest of the process, so the benchmarks
// share it and its paths stay valid. load() does the measuring for both benchmarks, which differ
// in path and time unit. A failed write, open or load aborts the process, so no figure comes from
// a broken run.
int firstTruck(const fleetsim::FleetModel &fleet)
{
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        if (v.kind == fleetsim::VehicleKind::Truck)
            return v.index;
    return -1;
}

// A simulated driver's card with every record slot of its EFs taken.
std::string fullCard(const fleetsim::FleetModel &fleet, int vi, int first, int last)
{
    fleetsim::TachoDriverCard c = *fleetsim::simulatedDriverCard(fleet, vi, 0, first, last);
    fleetsim::TachoRegistration reg;
    reg.number = "WX 12345";
    const std::uint32_t t = fleetsim::tachoTime(2026, 3, 2, 8);
    // The counts come from the card's own capacity fields, and assign replaces whatever the
    // simulation put in, so the list ends up with exactly that many identical entries.
    c.events.assign(std::size_t(c.eventTypes * c.eventsPerType), {0x05, t, t + 60, reg});
    c.faults.assign(std::size_t(c.faultTypes * c.faultsPerType), {0x35, t, t + 600, reg});
    c.vehicles.assign(std::size_t(c.vehicleRecords), {1000, 1200, t, t + 3600, reg, 1});
    c.places.assign(std::size_t(c.placeRecords), {t, 0, fleetsim::kNationPoland, 0, 1000});
    c.specificConditions.assign(std::size_t(c.specificConditionRecords), {t, 3});
    return fleetsim::tachoDriverCardFile(c);
}

struct Files
{
    QTemporaryDir dir;
    QString card, unit;
    Files()
    {
        fleetsim::FleetModel fleet(7, 30);
        const int vi = firstTruck(fleet);
        // Both ends belong to the range: 2 March plus 27 is 29 March, which makes 28 days.
        const int first = int(fleetsim::dateTimeFrom(2026, 3, 2)), last = first + 27;
        card = write("card.ddd", fullCard(fleet, vi, first, last));
        unit = write("unit.ddd", fleetsim::tachoVehicleUnitFile(
                                         *fleetsim::simulatedVehicleUnit(fleet, vi, first, last)));
    }
    QString write(const char *name, const std::string &bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        // write can return fewer bytes than asked, or -1, so its result is compared with the full
        // size.
        if (!f.open(QIODevice::WriteOnly)
            || f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            std::abort();
        return path;
    }
};

const Files &files()
{
    // Built on the first call, which happens while load's arguments are evaluated, so the
    // simulation stays out of the timing.
    static const Files f;
    return f;
}

void load(benchmark::State &state, const QString &path)
{
    TDDDReader reader;
    qint64 size = 0;
    velmo::bench::ratio(
            state,
            [&] {
                if (!reader.LoadFromFile(path))
                    std::abort();
                benchmark::DoNotOptimize(reader.Count());
            },
            [&] {
                QFile f(path);
                if (!f.open(QIODevice::ReadOnly))
                    std::abort();
                const QByteArray bytes = f.readAll();
                std::uint64_t sum = 0;
                // char may be signed; the cast makes a byte 0xFF add 255 rather than -1.
                for (const char b : bytes)
                    sum += std::uint8_t(b);
                benchmark::DoNotOptimize(sum);
                size = bytes.size();
            });
    state.counters["file_kb"] = double(size) / 1024;
    state.counters["blocks"] = reader.Count();
}

void BM_DddLoadFullDriverCard(benchmark::State &state)
{
    load(state, files().card);
}
BENCHMARK(BM_DddLoadFullDriverCard)->Unit(benchmark::kMicrosecond);

void BM_DddLoadVehicleUnit28Days(benchmark::State &state)
{
    load(state, files().unit);
}
BENCHMARK(BM_DddLoadVehicleUnit28Days)->Unit(benchmark::kMillisecond);

} // namespace
