/*
 * Builds a ready pivot in one step: the constructor spreads records over column arrays, adds six
 * fields to the engine, connects the source and rebuilds the model, so a test can query or
 * rearrange it at once. Data reaches the engine through fetchNumbers and fetchTexts, which look
 * columns up by the item number stored in each field. The static record makers are separate from
 * the constructor, so a test picks its data and passes it in.
 */
#pragma once
// A small pivot for the window half's tests: vehicles and countries in the rows, months in the
// columns, distance and fuel as data.
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/pivot/PivotSource.h"

#include <QString>

#include <memory>
#include <vector>

namespace velmo::test {

// Records held as columns: texts by field index, numbers by field index.
class TablePivotSource : public pivot::PivotSource
{
public:
    // The outer index is the item number and the inner one the record. A column may be shorter
    // than `rows`; the fetch methods fill the gap.
    std::vector<std::vector<QString>> texts;
    std::vector<std::vector<double>> numbers;
    int rows = 0;

    int rowCount() const override { return rows; }
    void fetchNumbers(int index, std::vector<double> &out) const override
    {
        // A column number past the end reads as zeros, but an existing short column is padded with
        // emptyNumber() by the resize below. The text columns have no numbers here, so fetching
        // them as numbers gives empties, not zeros.
        out = std::size_t(index) < numbers.size() ? numbers[std::size_t(index)]
                                                  : std::vector<double>(std::size_t(rows), 0.0);
        out.resize(std::size_t(rows), pivot::emptyNumber());
    }
    void fetchTexts(int index, pivot::TextColumn &out) const override
    {
        out.clear();
        // The interner writes into `out`, so the column is cleared before it is made. A missing
        // cell is appended as an empty QString, which keeps one entry per record.
        pivot::TextInterner in(out);
        for (int r = 0; r < rows; ++r)
            in.append(std::size_t(index) < texts.size()
                                      && std::size_t(r) < texts[std::size_t(index)].size()
                              ? texts[std::size_t(index)][std::size_t(r)]
                              : QString());
    }
};

// These values serve both as item numbers in the source and as field numbers in the engine, as in
// engine.field(kFDriver). That holds because the constructor calls addField in this same order;
// keep the two in step.
enum PivotTestField { kFVehicle, kFCountry, kFMonth, kFDistance, kFFuel, kFDriver };

struct PivotTestRecord
{
    QString vehicle, country, month;
    double km = 0, litres = 0;
    QString driver;
};

// The fields: "Pojazd" and "Kraj" in the rows, "Miesiąc" in the columns, "Dystans" ("0 km")
// and "Paliwo" ("0.# L") as data, "Kierowca" hidden.
class PivotTestPivot
{
public:
    // The engine is given the address of this member and the model is built on the engine, so this
    // order destroys the model first and the source last.
    TablePivotSource source;
    pivot::PivotEngine engine;
    std::unique_ptr<pivot::PivotModel> model;

    explicit PivotTestPivot(const std::vector<PivotTestRecord> &records)
    {
        // One slot per PivotTestField value. A new value needs a larger size here, or the
        // push_back calls below would index past the end.
        source.texts.resize(6);
        source.numbers.resize(6);
        for (const PivotTestRecord &r : records) {
            source.texts[kFVehicle].push_back(r.vehicle);
            source.texts[kFCountry].push_back(r.country);
            source.texts[kFMonth].push_back(r.month);
            source.texts[kFDriver].push_back(r.driver);
            source.numbers[kFDistance].push_back(r.km);
            source.numbers[kFFuel].push_back(r.litres);
        }
        source.rows = int(records.size());
        auto field = [](int index, const char *caption, pivot::Kind kind, pivot::Area area,
                        int place) {
            pivot::PivotField f;
            f.index = index;
            f.caption = QString::fromUtf8(caption);
            f.kind = kind;
            f.area = area;
            f.areaIndex = place;
            f.width = 90;
            f.minWidth = 60;
            return f;
        };
        engine.addField(field(kFVehicle, "Pojazd", pivot::Kind::Text, pivot::Area::Row, 0));
        engine.addField(field(kFCountry, "Kraj", pivot::Kind::Text, pivot::Area::Row, 1));
        engine.addField(field(kFMonth, "Miesiąc", pivot::Kind::Text, pivot::Area::Column, 0));
        pivot::PivotField d = field(kFDistance, "Dystans", pivot::Kind::Real, pivot::Area::Data, 0);
        d.displayFormat = QStringLiteral("0\" km\"");
        engine.addField(d);
        pivot::PivotField p = field(kFFuel, "Paliwo", pivot::Kind::Real, pivot::Area::Data, 1);
        p.displayFormat = QStringLiteral("0.#\" L\"");
        engine.addField(p);
        pivot::PivotField k = field(kFDriver, "Kierowca", pivot::Kind::Text, pivot::Area::Row, 2);
        // The field keeps its row area and place 2 while hidden, so it forms no row level until a
        // test moves it.
        k.visible = false;
        engine.addField(k);
        engine.setSource(&source);
        model = std::make_unique<pivot::PivotModel>(engine);
        model->rebuild();
    }

    // Two vehicles, two countries, two months.
    static std::vector<PivotTestRecord> small()
    {
        // Distances add up to 380 and fuel to 38.25. WA 1001 with Polska occurs in both months
        // (100 and 30), so that row has 130 in total.
        return {{QStringLiteral("WA 1001"), QStringLiteral("Polska"), QStringLiteral("Styczeń"),
                 100, 10.25, QStringLiteral("Nowak")},
                {QStringLiteral("WA 1001"), QStringLiteral("Niemcy"), QStringLiteral("Styczeń"), 50,
                 5, QStringLiteral("Nowak")},
                {QStringLiteral("WA 1001"), QStringLiteral("Polska"), QStringLiteral("Luty"), 30, 3,
                 QStringLiteral("Żak")},
                {QStringLiteral("KR 2002"), QStringLiteral("Polska"), QStringLiteral("Luty"), 200,
                 20, QStringLiteral("Żak")}};
    }

    // Many vehicles over the months of a year: a pivot longer and wider than a window.
    static std::vector<PivotTestRecord> large(int vehicles, int months = 12)
    {
        // Month names repeat after twelve because of m % 12. The country is Niemcy when v + m
        // divides by 3, so vehicle 0 has it in months 0, 3, 6 and 9.
        static const char *const names[]
                = {"Styczeń", "Luty",     "Marzec",   "Kwiecień",    "Maj",      "Czerwiec",
                   "Lipiec",  "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};
        std::vector<PivotTestRecord> out;
        for (int v = 0; v < vehicles; ++v)
            for (int m = 0; m < months; ++m)
                out.push_back({QStringLiteral("WA %1").arg(1000 + v, 4, 10, QLatin1Char('0')),
                               (v + m) % 3 ? QStringLiteral("Polska") : QStringLiteral("Niemcy"),
                               QString::fromUtf8(names[m % 12]), 100.0 + v + m, 10.0 + m * 0.5,
                               QStringLiteral("Kierowca %1").arg(v % 5)});
        return out;
    }
};

} // namespace velmo::test
