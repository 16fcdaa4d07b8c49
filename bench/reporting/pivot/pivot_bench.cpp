// The pivot engine over a fleet-year of daily sums (500 vehicles x 365 days): built with two row
// fields, one column field and ten data fields with every total, against a plain pass that sums
// the same ten fields by the same keys with the same totals; then a field moved to another area
// and the pivot built again, against the plain pass by the new keys. Each pair side by side in
// one run (thread CPU time).
#include "CpuRatio.h"
#include "reporting/pivot/PivotEngine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

using namespace velmo::pivot;

constexpr int kVehicles = 500;
constexpr int kDays = 365;
constexpr int kCountries = 8;
constexpr int kData = 10;

// One daily sum as a data source keeps it: the vehicle and country by their indexes in the name
// tables, the month, and ten figures.
struct DayRow
{
    int vehicle;
    int country;
    int month;
    std::array<double, kData> figures;
};

enum Item { VehicleItem, CountryItem, MonthItem, FirstFigure };

class FleetYear : public PivotSource
{
public:
    FleetYear()
    {
        for (int v = 0; v < kVehicles; ++v)
            m_vehicles.push_back(QStringLiteral("Pojazd %1").arg(v, 3, 10, QChar(u'0')));
        const char *countries[kCountries] = {"Polska", "Niemcy",   "Czechy",  "Słowacja",
                                             "Litwa",  "Holandia", "Austria", "Węgry"};
        for (const char *c : countries)
            m_countries.push_back(QString::fromUtf8(c));
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        rows.reserve(size_t(kVehicles) * kDays);
        for (int v = 0; v < kVehicles; ++v) {
            for (int d = 0; d < kDays; ++d) {
                DayRow r{};
                r.vehicle = v;
                // mostly at home, now and then abroad
                r.country = next() % 4 == 0 ? int(next() % kCountries) : 0;
                r.month = 1 + d * 12 / kDays;
                for (int k = 0; k < kData; ++k)
                    r.figures[size_t(k)] = double(next() % 100000) / 10;
                rows.push_back(r);
            }
        }
    }

    int rowCount() const override { return int(rows.size()); }

    void fetchNumbers(int index, std::vector<double> &out) const override
    {
        out.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            out[i] = index == MonthItem ? double(rows[i].month)
                                        : rows[i].figures[size_t(index - FirstFigure)];
        }
    }

    void fetchTexts(int index, TextColumn &out) const override
    {
        out.texts = index == VehicleItem ? m_vehicles : m_countries;
        out.ids.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            out.ids[i] = index == VehicleItem ? rows[i].vehicle : rows[i].country;
    }

    std::vector<DayRow> rows;

private:
    std::vector<QString> m_vehicles, m_countries;
};

const FleetYear &fleet()
{
    static const FleetYear f;
    return f;
}

void addFields(PivotEngine &e)
{
    auto text = [&](int item, const char *caption, Area area, int place) {
        PivotField f;
        f.index = item;
        f.caption = QString::fromUtf8(caption);
        f.kind = Kind::Text;
        f.area = area;
        f.areaIndex = place;
        f.summary = Summary::Count;
        return e.addField(f);
    };
    text(VehicleItem, "Pojazd", Area::Row, 0);
    text(CountryItem, "Kraj", Area::Row, 1);
    PivotField month;
    month.index = MonthItem;
    month.caption = QStringLiteral("Miesiąc");
    month.kind = Kind::Integer;
    month.area = Area::Column;
    e.addField(month);
    for (int k = 0; k < kData; ++k) {
        PivotField f;
        f.index = FirstFigure + k;
        f.caption = QStringLiteral("Wartość %1").arg(k);
        f.kind = Kind::Real;
        f.area = Area::Data;
        f.areaIndex = k;
        f.summary = Summary::Sum;
        e.addField(f);
    }
}

// The plain pass: every record's ten figures added into its cell and into every total it
// belongs to, the cells found by their keys. `outer` and `inner` are the two keys of one axis,
// `other` the key of the other; -1 stands for "all".
struct Sums
{
    std::array<double, kData> v{};
};

template<class OuterKey, class InnerKey, class OtherKey>
std::size_t plainPass(const std::vector<DayRow> &rows, OuterKey outer, InnerKey inner,
                      OtherKey other)
{
    std::unordered_map<std::uint64_t, Sums> cells;
    auto key = [](int a, int b, int c) {
        return (std::uint64_t(std::uint32_t(a + 1)) << 42)
               | (std::uint64_t(std::uint32_t(b + 1)) << 21) | std::uint64_t(std::uint32_t(c + 1));
    };
    for (const DayRow &r : rows) {
        const int o = outer(r), i = inner(r), c = other(r);
        const std::uint64_t keys[6] = {key(o, i, c),   key(o, i, -1),  key(o, -1, c),
                                       key(o, -1, -1), key(-1, -1, c), key(-1, -1, -1)};
        for (const std::uint64_t k : keys) {
            Sums &s = cells[k];
            for (int f = 0; f < kData; ++f)
                s.v[size_t(f)] += r.figures[size_t(f)];
        }
    }
    return cells.size();
}

void PivotBuild_FleetYearTwoRowsOneColumnTenData(benchmark::State &state)
{
    const FleetYear &source = fleet();
    PivotEngine e;
    e.setSource(&source);
    addFields(e);
    velmo::bench::ratio(
            state,
            [&] {
                e.build();
                benchmark::DoNotOptimize(e.value(0, 0, 3));
            },
            [&] {
                benchmark::DoNotOptimize(plainPass(
                        source.rows, [](const DayRow &r) { return r.vehicle; },
                        [](const DayRow &r) { return r.country; },
                        [](const DayRow &r) { return r.month; }));
            });
    state.counters["row_lines"] = e.lineCount(Axis::Row);
}
BENCHMARK(PivotBuild_FleetYearTwoRowsOneColumnTenData)->Unit(benchmark::kMillisecond);

void PivotBuild_FieldMovedToTheColumnsAndRebuilt(benchmark::State &state)
{
    const FleetYear &source = fleet();
    PivotEngine e;
    e.setSource(&source);
    addFields(e);
    e.build();
    bool countryInColumns = false;
    velmo::bench::ratio(
            state,
            [&] {
                // the country between the rows and the columns, one way and back
                countryInColumns = !countryInColumns;
                if (countryInColumns)
                    e.moveField(1, Area::Column, 0);
                else
                    e.moveField(1, Area::Row, 1);
                e.build();
                benchmark::DoNotOptimize(e.value(0, 0, 3));
            },
            [&] {
                if (countryInColumns) {
                    // rows: vehicle; columns: country, month
                    benchmark::DoNotOptimize(plainPass(
                            source.rows, [](const DayRow &r) { return r.country; },
                            [](const DayRow &r) { return r.month; },
                            [](const DayRow &r) { return r.vehicle; }));
                } else {
                    benchmark::DoNotOptimize(plainPass(
                            source.rows, [](const DayRow &r) { return r.vehicle; },
                            [](const DayRow &r) { return r.country; },
                            [](const DayRow &r) { return r.month; }));
                }
            });
}
BENCHMARK(PivotBuild_FieldMovedToTheColumnsAndRebuilt)->Unit(benchmark::kMillisecond);

} // namespace
