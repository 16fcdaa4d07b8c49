// The grid of a cell function: the model over one function (texts, colours and font sizes from
// it, the program's alignment, the window's own sort) and the CSV of the same function.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/output/GridExport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <algorithm>
#include <memory>

namespace {

using velmo::kolorRGB;
using velmo::grid::TModelFunkcjiKomorek;

// A zone-alarm-like report: the window's rows and its cell function.
struct Okno
{
    struct Wiersz
    {
        QString pojazd;
        int minuty;
        bool alarm;
    };
    std::vector<Wiersz> wiersze = {
            {QStringLiteral("WE 1234A"), 45, false},
            {QStringLiteral("Łódź; dostawa"), 5, true},
            {QStringLiteral("KR 77"), 120, false},
    };
    // Rows are numbered as the function's users see them: 0 is the heading and data row n is
    // wiersze[n - 1]. Heading cells return early and keep the colours that k came with.
    void Komorka(int kolumna, int wiersz, TKomorkaDruku &k) const
    {
        k.Rozmiar = 10;
        if (wiersz == 0) {
            // The bar marks a line break in a heading: the model turns it into a newline, the CSV
            // into a space.
            k.Tekst = kolumna == 0 ? QStringLiteral("Pojazd") : QStringLiteral("Czas|[min]");
            return;
        }
        const Wiersz &w = wiersze[size_t(wiersz - 1)];
        k.Tekst = kolumna == 0 ? w.pojazd : QString::number(w.minuty);
        k.Tlo = w.alarm ? kolorRGB(255, 200, 200) : kolorRGB(255, 251, 240);
        k.Kolor = w.alarm ? kolorRGB(160, 0, 0) : velmo::kKolorCzarny;
    }
    TFunkcjaKomorki funkcja() const
    {
        // Holds a pointer to this window, not a copy of its rows. The Okno must therefore outlive
        // every use of the function, and a changed or sorted vector shows in the next call without
        // another Ustaw.
        return [this](int c, int r, TKomorkaDruku &k) {
            Komorka(c, r, k);
        };
    }
    void sortuj(int kolumna, Qt::SortOrder kolejnosc)
    {
        // Rows with equal keys keep their present order. Each direction has its own strict
        // comparison; the negation of mniej would be true for equal rows and break the sort's
        // precondition.
        std::stable_sort(wiersze.begin(), wiersze.end(), [&](const Wiersz &a, const Wiersz &b) {
            const bool mniej = kolumna == 0 ? a.pojazd < b.pojazd : a.minuty < b.minuty;
            const bool wiecej = kolumna == 0 ? b.pojazd < a.pojazd : b.minuty < a.minuty;
            return kolejnosc == Qt::AscendingOrder ? mniej : wiecej;
        });
    }
};

TEST(CellFunctionModel, PassesTheModelTesterThroughResetsRefreshesAndSorts)
{
    Okno okno;
    TModelFunkcjiKomorek model;
    // Attached before the first Ustaw, so that the model's signals are checked from the empty
    // state on. In Fatal mode a broken model rule aborts the test program.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Ustaw(2, int(okno.wiersze.size()), okno.funkcja());
    model.UstawSortowanie([&](int c, Qt::SortOrder o) { okno.sortuj(c, o); });
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    // The data grows before the model is told of it, so that no row is announced which the
    // function cannot yet fill.
    okno.wiersze.push_back({QStringLiteral("PO 5"), 7, false});
    model.UstawLiczbeWierszy(4);
    // The minutes become 120, 45, 7, 5, which puts KR 77 first.
    model.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(model.KolumnaSortowania(), 1);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("KR 77"));
    // Until UstawLiczbeWierszy(2) the model still reports four rows while the vector holds two, so
    // no cell may be read in between.
    okno.wiersze.pop_back();
    okno.wiersze.pop_back();
    model.UstawLiczbeWierszy(2);
    model.Odswiez();
    // An empty function goes with zero columns and rows, which leaves no cell to ask it for.
    model.Ustaw(0, 0, {});
    EXPECT_EQ(model.columnCount(), 0);
}

TEST(CellFunctionModel, CellsComeFromTheFunctionRowZeroIsTheHeader)
{
    Okno okno;
    TModelFunkcjiKomorek model;
    model.Ustaw(2, 3, okno.funkcja());
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Czas\n[min]"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, velmo::grid::FontSizeRole).toInt(), 10);
    // Model rows have no heading among them: model row 1 is the function's row 2, the alarm row.
    const QModelIndex alarm = model.index(1, 0);
    EXPECT_EQ(alarm.data().toString(), QStringLiteral("Łódź; dostawa"));
    EXPECT_EQ(alarm.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 200, 200));
    EXPECT_EQ(alarm.data(Qt::ForegroundRole).value<QColor>(), QColor(160, 0, 0));
    EXPECT_EQ(alarm.data(velmo::grid::FontSizeRole).toInt(), 10);
    // 10 * 96 / 72 = 13.3, cut to whole pixels.
    EXPECT_EQ(alarm.data(Qt::FontRole).value<QFont>().pixelSize(), 13) << "10 points at 96 dpi";
    EXPECT_EQ(model.index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 251, 240));
    // a function that sets nothing gives the writers' preset
    const TKomorkaDruku pusta = TModelFunkcjiKomorek().Komorka(0, 0);
    EXPECT_EQ(pusta.Rozmiar, 8);
    EXPECT_EQ(pusta.Tlo, velmo::kKolorBialy);
    EXPECT_EQ(pusta.Kolor, velmo::kKolorCzarny);

    // a press on a header without the window's sort changes nothing
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.sort(0);
    // No sort callback was given, so the call ends without a reset, and the sort column stays at
    // -1, meaning none.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(model.KolumnaSortowania(), -1);
}

TEST(CellFunctionModel, DataTextsFollowTheProgramsGridAlignment)
{
    velmo::test::TempProgramFolder dir;
    auto g = std::make_unique<Toglowny>();
    // The model finds the alignment setting through this global pointer, so it is set before any
    // model is asked.
    oglowny = g.get();
    struct Case
    {
        int just;
        // The setting 0 is not one of the three alignments and falls back to left.
        Qt::Alignment h;
    } const cases[]
            = {{1, Qt::AlignLeft}, {2, Qt::AlignHCenter}, {3, Qt::AlignRight}, {0, Qt::AlignLeft}};
    Okno okno;
    for (const Case &c : cases) {
        g->OpcjeZaaw.setJust(c.just);
        TModelFunkcjiKomorek model;
        model.Ustaw(2, 3, okno.funkcja());
        const auto a = Qt::Alignment(model.index(0, 1).data(Qt::TextAlignmentRole).toInt());
        // The role's value may also carry a vertical flag, so only the horizontal part is
        // compared.
        EXPECT_EQ(a & Qt::AlignHorizontal_Mask, c.h) << c.just;
        // Headings are centred whichever value the setting has.
        EXPECT_EQ(Qt::Alignment(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt()),
                  Qt::AlignCenter);
    }
    // Reset before g frees the object at the end of the scope, so that later tests do not follow a
    // dangling pointer.
    oglowny = nullptr;
}

TEST(CellFunctionModel, OneFunctionGivesTheGridAndItsCsvTheSameTexts)
{
    Okno okno;
    TModelFunkcjiKomorek model;
    model.Ustaw(2, 3, okno.funkcja());
    model.UstawSortowanie([&](int c, Qt::SortOrder o) { okno.sortuj(c, o); });
    // Sorts the window's rows to 5, 45, 120 minutes; the CSV below must come out in that order.
    model.sort(1, Qt::AscendingOrder);
    const QByteArray csv = velmo::grid::csvText(model, velmo::grid::exportColumns(model, {0, 1}));
    // the CSV reads the function in the window's order; the ";" inside a name is quoted
    const QString oczekiwany = QStringLiteral("Pojazd;Czas [min]\r\n"
                                              "\"Łódź; dostawa\";5\r\n"
                                              "WE 1234A;45\r\n"
                                              "KR 77;120\r\n");
    // The CSV is in code page 1250, so it is decoded before the comparison with the Polish
    // letters.
    EXPECT_EQ(velmo::fromCp1250(csv), oczekiwany);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c) {
            TKomorkaDruku k;
            // Model row r is the function's row r + 1. Both sides read the vector already sorted,
            // so the comparison also holds after the sort.
            okno.Komorka(c, r + 1, k);
            EXPECT_EQ(model.index(r, c).data().toString(), k.Tekst);
            EXPECT_EQ(model.index(r, c).data(Qt::BackgroundRole).value<QColor>(),
                      velmo::toQColor(k.Tlo));
            EXPECT_EQ(model.index(r, c).data(Qt::ForegroundRole).value<QColor>(),
                      velmo::toQColor(k.Kolor));
        }
    }
}

} // namespace
