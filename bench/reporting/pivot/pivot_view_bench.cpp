// The pivot's window half against plain baselines in the same run:
// - painting a 1920 x 1080 pivot view (headers, cells, totals) against producing the texts of the
//   cells in sight once, at the same scroll positions;
// - the XLSX export of an expanded pivot of 5,000 lines (merged header, row headers, numbers
//   with their formats) against writing the same cells with libxlsxwriter directly.
#include "Application.h"
#include "CpuRatio.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/pivot/PivotSource.h"
#include "reporting/ui/pivot/PivotExport.h"
#include "reporting/ui/pivot/PivotView.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <memory>

namespace {

using namespace velmo::pivot;

enum { kVehicle, kCountry, kMonth, kDistance, kFuel, kDriving, kRefuels };

// A year of a fleet by vehicle, country and month: every vehicle in three countries each month.
class FleetYear : public PivotSource
{
public:
    explicit FleetYear(int vehicles)
        : m_vehicles(vehicles)
    {}
    // Rows are ordered by vehicle, then country, then month: r = v * 36 + country * 12 + month.
    // Row 100 is vehicle 2, country 2 (Czechy) and month 4, as 72 + 24 + 4 = 100. Both fetch
    // methods decode the row number this way, so a change here has to be made in each of them.
    int rowCount() const override { return m_vehicles * 3 * 12; }
    void fetchNumbers(int index, std::vector<double> &out) const override
    {
        out.resize(std::size_t(rowCount()));
        for (int r = 0; r < rowCount(); ++r) {
            const int month = r % 12, v = r / 36;
            double x = 0;
            switch (index) {
            case kMonth:
                // The value depends on the month alone, so all vehicles and countries share the
                // same twelve values, from 46023 to 46357.4.
                x = 46023 + month * 30.4;
                break;
            case kDistance:
                // The figures are computed from the row number instead of drawn at random, so each
                // run sees the same data. Row 100 gives 1000 + (74 + 1100) % 4000 + 0 = 2174.
                x = 1000 + (v * 37 + r * 11) % 4000 + 0.1 * (r % 10);
                break;
            case kFuel:
                x = 300 + (v * 13 + r * 7) % 1200 + 0.01 * (r % 100);
                break;
            case kDriving:
                x = 3600.0 * (10 + r % 90);
                break;
            case kRefuels:
                x = r % 9;
                break;
            }
            out[std::size_t(r)] = x;
        }
    }
    void fetchTexts(int index, TextColumn &out) const override
    {
        static const char *const countries[] = {"Polska", "Niemcy", "Czechy"};
        out.clear();
        TextInterner in(out);
        // One text is appended for each row, in row order, and an index without texts gets empty
        // strings, so the column is as long as rowCount().
        for (int r = 0; r < rowCount(); ++r) {
            const int v = r / 36;
            if (index == kVehicle)
                in.append(QStringLiteral("WA %1").arg(10000 + v));
            else if (index == kCountry)
                in.append(QString::fromUtf8(countries[(r / 12) % 3]));
            else
                in.append(QString());
        }
    }

private:
    int m_vehicles;
};

struct FleetPivot
{
    // The order of these members matters: the engine holds the address of the source and the model
    // is built on the engine, so destruction in reverse order takes the model first and the source
    // last. For the same reason an object must stay where it was constructed.
    FleetYear source;
    PivotEngine engine;
    std::unique_ptr<PivotModel> model;

    explicit FleetPivot(int vehicles)
        : source(vehicles)
    {
        auto field = [](int index, const char *caption, Kind kind, Area area, int place) {
            PivotField f;
            f.index = index;
            f.caption = QString::fromUtf8(caption);
            f.kind = kind;
            f.area = area;
            f.areaIndex = place;
            f.width = 84;
            f.minWidth = 50;
            return f;
        };
        engine.addField(field(kVehicle, "Pojazd", Kind::Text, Area::Row, 0));
        engine.addField(field(kCountry, "Kraj", Kind::Text, Area::Row, 1));
        PivotField month = field(kMonth, "Miesiąc", Kind::DateTime, Area::Column, 0);
        month.displayFormat = QStringLiteral("0");
        engine.addField(month);
        PivotField km = field(kDistance, "Dystans", Kind::Real, Area::Data, 0);
        km.displayFormat = QStringLiteral("0.#\" km\"");
        engine.addField(km);
        PivotField fuel = field(kFuel, "Paliwo", Kind::Real, Area::Data, 1);
        fuel.displayFormat = QStringLiteral("0.00\" L\"");
        engine.addField(fuel);
        engine.setSource(&source);
        model = std::make_unique<PivotModel>(engine);
        // The rebuild comes last, when the fields and the source are both in place.
        model->rebuild();
    }
};

void BM_PivotViewPaintAgainstCellTexts(benchmark::State &state)
{
    if (!velmo::bench::application(state, true))
        return;
    FleetPivot pv(400);
    PivotView view;
    view.setModel(pv.model.get());
    view.resize(1920, 1080);
    view.show();
    // Lets the pending show and layout events run before the image takes the view's size and
    // before the first scroll.
    QCoreApplication::processEvents();
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    // four places in the pivot, the same for both sides
    const int positions[][2] = {{0, 0}, {300, 700}, {900, 1500}, {1500, 2200}};
    int step = 0, cells = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // The paint sets the scroll position that the baseline then reads back through the
                // visible range, so the paint has to come first in each pair. Moving the scroll
                // bars is part of the measured time.
                const auto &at = positions[step % 4];
                view.verticalScrollBar()->setValue(at[0]);
                view.horizontalScrollBar()->setValue(at[1]);
                QPainter p(&target);
                view.render(&p);
            },
            [&] {
                // Both ends of the visible range are inclusive, hence the <= in the loops.
                const int l0 = view.firstVisibleLine(), l1 = view.lastVisibleLine();
                const int c0 = view.firstVisibleColumn(), c1 = view.lastVisibleColumn();
                // Reset on each call, so the counter reports the cells in sight at the last
                // position visited, not a sum over all iterations.
                cells = 0;
                for (int r = l0; r <= l1; ++r)
                    for (int c = c0; c <= c1; ++c) {
                        const QString t = pv.model->data(pv.model->index(r, c)).toString();
                        benchmark::DoNotOptimize(t.constData());
                        ++cells;
                    }
                // Only the baseline advances the step, after it has used the position, so both
                // sides of a pair work at the same place.
                ++step;
            });
    state.counters["cells"] = cells;
    // The scroll bars painted alone at the same places, outside the ratio: the style's part of
    // the measured paint, which the view does not draw itself.
    double bars = 0;
    // Sixteen rounds visit each of the four positions four times. The scrolling and the opening of
    // the painter stay before t0, and the division by 16 below gives the mean for one pair of
    // bars.
    for (int i = 0; i < 16; ++i) {
        const auto &at = positions[i % 4];
        view.verticalScrollBar()->setValue(at[0]);
        view.horizontalScrollBar()->setValue(at[1]);
        QPainter p(&target);
        const double t0 = velmo::bench::cpuSeconds();
        for (QScrollBar *bar : {view.verticalScrollBar(), view.horizontalScrollBar()})
            bar->render(&p, bar->mapTo(&view, QPoint()));
        bars += velmo::bench::cpuSeconds() - t0;
    }
    state.counters["scroll_bars_ms"] = 1000 * bars / 16;
}
BENCHMARK(BM_PivotViewPaintAgainstCellTexts)->Unit(benchmark::kMillisecond);

// Diagnostic, for the floor of the paint above: only the texts of the same cells in sight drawn
// at the places the view draws them (right-aligned, bold in the totals, cut where the view cuts
// them), prepared outside the timing, once with drawText at a point and once as prepared
// QStaticText, each against producing the cells' texts once in the same iteration. The view's
// own paint adds the fills, the grid, the headers and the scroll bars to this.
void BM_PivotViewTextFloorAgainstCellTexts(benchmark::State &state)
{
    if (!velmo::bench::application(state, true))
        return;
    FleetPivot pv(400);
    PivotView view;
    view.setModel(pv.model.get());
    view.resize(1920, 1080);
    view.show();
    QCoreApplication::processEvents();
    QImage target(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const int positions[][2] = {{0, 0}, {300, 700}, {900, 1500}, {1500, 2200}};
    // One visible cell's text in both forms: baseline and text serve drawText, prepared serves
    // drawStaticText, and bold selects the font for either.
    struct Placed
    {
        QPointF baseline;
        QString text;
        bool bold;
        QStaticText prepared;
    };
    QFont plain = view.font(), bold = plain;
    bold.setBold(true);
    const QFontMetrics plainMetrics(plain), boldMetrics(bold);
    std::vector<Placed> places[4];
    const int perLine = pv.model->dataFieldsPerLine();
    for (int i = 0; i < 4; ++i) {
        // The scroll bars are set before the visible range and the cell rectangles are read,
        // because both depend on the scroll position.
        view.verticalScrollBar()->setValue(positions[i][0]);
        view.horizontalScrollBar()->setValue(positions[i][1]);
        for (int r = view.firstVisibleLine(); r <= view.lastVisibleLine(); ++r)
            for (int c = view.firstVisibleColumn(); c <= view.lastVisibleColumn(); ++c) {
                const QString t = pv.model->data(pv.model->index(r, c)).toString();
                const QRect cell = view.cellRect(r, c);
                // Cells without text or without a visible rectangle are left out of the drawing,
                // while the baseline in the timed loop still asks the model for every cell in
                // range.
                if (t.isEmpty() || cell.isEmpty())
                    continue;
                const bool strong
                        = pv.engine.line(Axis::Row, r).kind != LineKind::Group
                          || pv.engine.line(Axis::Column, c / perLine).kind != LineKind::Group;
                const QFontMetrics &fm = strong ? boldMetrics : plainMetrics;
                // Four pixels are kept free on each side, so an 84 pixel cell has room for 76.
                // Wider texts are cut with an ellipsis.
                const int room = cell.width() - 8;
                const QString shown = fm.horizontalAdvance(t) > room
                                              ? fm.elidedText(t, Qt::ElideRight, room)
                                              : t;
                // QRect::right() is left + width - 1, so the 1 is added back to reach the true
                // edge. A cell at 100 with width 84 has right() 183; a text 60 wide then starts at
                // 183 + 1 - 4 - 60 = 120 and ends at 180.
                const int x = cell.right() + 1 - 4 - fm.horizontalAdvance(shown);
                // Centres the text in the line and goes down to its baseline: with a line of 20, a
                // font height of 14 and an ascent of 11, the baseline lies 3 + 11 = 14 below the
                // top.
                const int baseline
                        = cell.top() + (view.lineHeight() - fm.height()) / 2 + fm.ascent();
                Placed p{QPointF(x, baseline), shown, strong, QStaticText(shown)};
                p.prepared.setTextFormat(Qt::PlainText);
                p.prepared.setPerformanceHint(QStaticText::AggressiveCaching);
                // The layout is prepared with the font and the untransformed state the painter
                // will have later. With another font or transform Qt would lay the text out again
                // inside the timed part.
                p.prepared.prepare(QTransform(), strong ? bold : plain);
                places[i].push_back(std::move(p));
            }
    }
    double drawn = 0, statics = 0, texts = 0;
    int step = 0;
    for (auto _ : state) {
        const auto &at = positions[step % 4];
        const std::vector<Placed> &here = places[step % 4];
        view.verticalScrollBar()->setValue(at[0]);
        view.horizontalScrollBar()->setValue(at[1]);
        // Timing starts after the scrolling, unlike in the paint benchmark above.
        const double t0 = velmo::bench::cpuSeconds();
        {
            // The inner block ends the painter before t1 is taken, so opening and closing it count
            // as part of the drawing. The static text below is treated the same way.
            QPainter p(&target);
            bool strong = false;
            p.setFont(plain);
            for (const Placed &c : here) {
                // The font is set only where the weight changes from one text to the next; strong
                // starts as false to match the plain font set before the loop.
                if (c.bold != strong) {
                    strong = c.bold;
                    p.setFont(strong ? bold : plain);
                }
                p.drawText(c.baseline, c.text);
            }
        }
        const double t1 = velmo::bench::cpuSeconds();
        {
            QPainter p(&target);
            bool strong = false;
            p.setFont(plain);
            for (const Placed &c : here) {
                if (c.bold != strong) {
                    strong = c.bold;
                    p.setFont(strong ? bold : plain);
                }
                const QFontMetrics &fm = strong ? boldMetrics : plainMetrics;
                // drawStaticText takes the top left corner where drawText takes the baseline, so
                // the ascent added during preparation is subtracted again and both forms land on
                // the same pixels' row.
                p.drawStaticText(QPointF(c.baseline.x(), c.baseline.y() - fm.ascent()),
                                 c.prepared);
            }
        }
        const double t2 = velmo::bench::cpuSeconds();
        for (int r = view.firstVisibleLine(); r <= view.lastVisibleLine(); ++r)
            for (int c = view.firstVisibleColumn(); c <= view.lastVisibleColumn(); ++c) {
                const QString t = pv.model->data(pv.model->index(r, c)).toString();
                benchmark::DoNotOptimize(t.constData());
            }
        const double t3 = velmo::bench::cpuSeconds();
        drawn += t1 - t0;
        statics += t2 - t1;
        texts += t3 - t2;
        ++step;
    }
    const double it = double(state.iterations());
    state.counters["ratio_drawtext"] = texts > 0 ? drawn / texts : 0;
    state.counters["ratio_statictext"] = texts > 0 ? statics / texts : 0;
    state.counters["drawtext_ms"] = 1000 * drawn / it;
    state.counters["statictext_ms"] = 1000 * statics / it;
    state.counters["baseline_ms"] = 1000 * texts / it;
    // Counts the texts drawn at the first position only; the other three may hold a different
    // number.
    state.counters["cells"] = double(places[0].size());
}
BENCHMARK(BM_PivotViewTextFloorAgainstCellTexts)->Unit(benchmark::kMillisecond);

// The cells of the expanded pivot as the workbook takes them, prepared outside the timing.
struct DirectCells
{
    struct Merge
    {
        // First and last row and column, both inclusive; a header of a single cell has r0 == r1
        // and c0 == c1.
        int r0, c0, r1, c1;
        QByteArray text;
    };
    std::vector<Merge> header;
    struct Cell
    {
        int row, column;
        // Decides which members count: a number uses value and format, a text uses text. The
        // format is an index into formats, and a negative one means no number format.
        bool number;
        double value;
        int format;
        QByteArray text;
        bool bold;
    };
    std::vector<Cell> cells;
    std::vector<QByteArray> formats;
};

DirectCells directCells(const velmo::GridSheet &s)
{
    DirectCells d;
    for (const auto &h : s.header)
        d.header.push_back({h.row, h.column, h.lastRow, h.lastColumn, h.text.toUtf8()});
    for (const QString &f : s.numberFormats)
        d.formats.push_back(f.toUtf8());
    for (std::size_t r = 0; r < s.rows.size(); ++r) {
        const bool bold = s.boldRows[r];
        // Marks the columns already taken as numbers, so that their display texts are not added a
        // second time as strings. Each number's column must lie within the row's texts, as it
        // indexes this vector.
        std::vector<char> numeric(std::size_t(s.rows[r].size()), 0);
        for (const auto &n : s.numbers[r]) {
            // Rows are counted below the header: with two header rows, data row 0 goes to sheet
            // row 2.
            d.cells.push_back({int(r) + s.headerRows, n.column, true, n.value, n.format, {}, bold});
            numeric[std::size_t(n.column)] = 1;
        }
        for (int c = 0; c < s.rows[r].size(); ++c)
            if (!numeric[std::size_t(c)] && !s.rows[r][c].isEmpty())
                d.cells.push_back(
                        {int(r) + s.headerRows, c, false, 0, -1, s.rows[r][c].toUtf8(), bold});
    }
    return d;
}

void writeDirect(const DirectCells &d, const QByteArray &path)
{
    // The workbook owns the worksheet and all formats created from it; they stay valid until
    // workbook_close.
    lxw_workbook *wb = workbook_new(path.constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *head = workbook_add_format(wb);
    format_set_bold(head);
    format_set_align(head, LXW_ALIGN_CENTER);
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    // A cell takes a single format, so bold cannot be laid over a number format. Each number
    // format is therefore made twice, plain and bold, under the same index in both vectors.
    std::vector<lxw_format *> plain, strong;
    for (const QByteArray &f : d.formats) {
        plain.push_back(workbook_add_format(wb));
        format_set_num_format(plain.back(), f.constData());
        strong.push_back(workbook_add_format(wb));
        format_set_num_format(strong.back(), f.constData());
        format_set_bold(strong.back());
    }
    // libxlsxwriter refuses to merge a range of one cell, so such a header is written as an
    // ordinary string.
    for (const auto &h : d.header)
        if (h.r0 == h.r1 && h.c0 == h.c1)
            worksheet_write_string(ws, lxw_row_t(h.r0), lxw_col_t(h.c0), h.text.constData(), head);
        else
            worksheet_merge_range(ws, lxw_row_t(h.r0), lxw_col_t(h.c0), lxw_row_t(h.r1),
                                  lxw_col_t(h.c1), h.text.constData(), head);
    for (const auto &c : d.cells) {
        // A number without a format gets the bold format or none; otherwise its index picks from
        // strong or plain. A bold cell with format 1 uses strong[1].
        if (c.number)
            worksheet_write_number(ws, lxw_row_t(c.row), lxw_col_t(c.column), c.value,
                                   c.format < 0 ? (c.bold ? bold : nullptr)
                                                : (c.bold ? strong : plain)[std::size_t(c.format)]);
        else
            worksheet_write_string(ws, lxw_row_t(c.row), lxw_col_t(c.column), c.text.constData(),
                                   c.bold ? bold : nullptr);
    }
    // Closing writes the file and frees the workbook with its formats, so this call is a large
    // part of what the baseline measures.
    workbook_close(wb);
}

void BM_PivotXlsxAgainstDirectWriter(benchmark::State &state)
{
    // 1,250 vehicles in three countries with their totals and the grand total: 5,001 lines
    FleetPivot pv(1250);
    QTemporaryDir dir;
    const QString measured = dir.filePath(QStringLiteral("pivot.xlsx"));
    const QByteArray direct = QFile::encodeName(dir.filePath(QStringLiteral("direct.xlsx")));
    // The direct side starts from cells prepared here, outside the timing, while the measured
    // export is handed only the engine and a path.
    const ExpandedPivot x = expandedPivot(pv.engine, false);
    const DirectCells cells = directCells(pivotSheet(x, pv.engine));
    bool ok = true;
    // The export stands before && ok, so it runs in every iteration even after a failure; the
    // other order would skip it and time nothing. Once false, ok stays false until the check after
    // the loop.
    velmo::bench::ratio(
            state, [&] { ok = exportPivotXlsx(pv.engine, measured) && ok; },
            [&] { writeDirect(cells, direct); });
    if (!ok)
        state.SkipWithError("the export failed");
    // 1,250 * 3 country lines, 1,250 vehicle totals and one grand total give 5,001.
    state.counters["lines"] = double(x.lines.size());
    state.counters["cells"] = double(cells.cells.size());
}
BENCHMARK(BM_PivotXlsxAgainstDirectWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
