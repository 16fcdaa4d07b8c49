// The shared grid layer's models: roles, live updates, sorting by raw values, footer aggregates
// and the CSV, text and clipboard writers.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/PolishOrder.h"
#include "core/RoboczeDaty.h"
#include "reporting/output/GridExport.h"
#include "reporting/output/GridModel.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace velmo::grid;

namespace {

// Checks that the shared table model turns typed rows into texts, raw values and colours, and that
// sorting, aggregates and the export writers read them as expected. makeModel sets up the columns
// over Stop and sample supplies the rows. Sorting and sums work on the raw values, the clipboard
// takes the shown texts, and CSV has its own form for durations. Many expected numbers derive from
// the four sample rows, so a change to one of them shifts sums, averages, column widths and
// exported lines together.
struct Stop
{
    QString place;
    qlonglong seconds = 0;
    qlonglong metres = 0;
    double litres = 0;
    bool drive = false;
    friend bool operator==(const Stop &, const Stop &) = default;
};

enum { kPlace, kTime, kDistance, kFuel };

using Model = RowTableModel<Stop>;

// The ids equal the column positions here, so the tests use them for both. The bar in a caption
// marks a line break: the header shows it as one, and CSV writes a blank in its place.
std::unique_ptr<Model> makeModel()
{
    std::vector<Model::Column> c = {
            {ColumnSpec{kPlace, QStringLiteral("Miejsce"), Qt::AlignLeft | Qt::AlignVCenter, 200},
             [](const Stop &s) {
                 return s.place;
             }},
            {ColumnSpec{kTime, QStringLiteral("Czas|trwania"), Qt::AlignRight, 80, true,
                        ValueKind::DurationSeconds, 0, Aggregate::Sum},
             [](const Stop &s) {
                 return s.seconds;
             }},
            {ColumnSpec{kDistance, QStringLiteral("Dystans"), Qt::AlignRight, 80, true,
                        ValueKind::DistanceMetres, 0, Aggregate::Sum},
             [](const Stop &s) {
                 // A stop that is no drive has no distance at all rather than 0: the cell is
                 // blank, its raw value is an invalid QVariant, and the sum and the count pass
                 // over it.
                 return s.drive ? QVariant(s.metres) : QVariant();
             }},
            {ColumnSpec{kFuel, QStringLiteral("Paliwo"), Qt::AlignRight, 70, true, ValueKind::Real,
                        1, Aggregate::Average},
             [](const Stop &s) {
                 // Litres have a value in every row, so the zeros of the two standing stops count
                 // in the average: 7.5 / 4.
                 return s.litres;
             }},
    };
    auto m = std::make_unique<Model>(std::move(c));
    m->setRowColours([](const Stop &s) {
        return s.drive ? RowColours{velmo::kolorRGB(252, 251, 176), 0} : RowColours{};
    });
    return m;
}

// Łódź stands before Lublin, out of Polish order, and the last place holds quotes and the
// semicolon that separates CSV fields. The seconds add up to 3919 and the metres to 21500.
std::vector<Stop> sample()
{
    return {
            {QStringLiteral("Łódź"), 3725, 0, 0, false},
            {QStringLiteral("Lublin"), 125, 12500, 4.5, true},
            {QStringLiteral("Mława"), 59, 9000, 3.0, true},
            {QStringLiteral("Opole, \"Rynek\"; 1"), 10, 0, 0, false},
    };
}

} // namespace

TEST(GridModel, PassesTheModelTesterThroughResetsUpdatesInsertsAndRemovals)
{
    auto m = makeModel();
    // Attached while the model is still empty, so the first reset is watched too; Fatal mode stops
    // the run at the first inconsistency.
    QAbstractItemModelTester tester(m.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    m->setRows(sample());
    m->appendRow({QStringLiteral("Kielce"), 60, 100, 1, true});
    m->setRow(0, {QStringLiteral("Łódź Kaliska"), 10, 0, 0, false});
    std::vector<Stop> fewer = sample();
    fewer.resize(2);
    m->replaceRows(fewer);
    m->replaceRows(sample());
    m->clear();
    EXPECT_EQ(m->rowCount(), 0);
}

TEST(GridModel, ARefreshUpdatesOnlyTheChangedRowsWithoutAReset)
{
    auto m = makeModel();
    m->setRows(sample());
    // The spies start after the first setRows, whose reset would otherwise be counted.
    QSignalSpy changed(m.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(m.get(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(m.get(), &QAbstractItemModel::rowsInserted);
    std::vector<Stop> next = sample();
    next[1].seconds += 5;
    next[2].seconds += 5;
    next.push_back({QStringLiteral("Radom"), 1, 1, 1, true});
    m->replaceRows(next);
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(changed.count(), 1); // rows 1 and 2 form one range
    // dataChanged carries the top left and the bottom right cell: rows 1 to 2, ending at the last
    // column, 3.
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 2);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().column(), 3);
    EXPECT_EQ(inserted.count(), 1);
    m->replaceRows(next); // nothing differs: nothing is signalled
    EXPECT_EQ(changed.count(), 1);
}

TEST(GridModel, RolesGiveTextRawValueAlignmentAndColours)
{
    auto m = makeModel();
    m->setRows(sample());
    EXPECT_EQ(m->index(0, kTime).data().toString(), QStringLiteral("1h:2m"));
    EXPECT_EQ(m->index(0, kTime).data(RawValueRole).toLongLong(), 3725);
    EXPECT_EQ(m->index(1, kDistance).data().toString(), QStringLiteral("12.5"));
    EXPECT_FALSE(m->index(0, kDistance).data(RawValueRole).isValid());
    EXPECT_EQ(m->index(0, kDistance).data().toString(), QString());
    EXPECT_EQ(m->index(1, kFuel).data().toString(), QStringLiteral("4.5"));
    EXPECT_EQ(m->index(1, kFuel).data(ColumnIdRole).toInt(), kFuel);
    EXPECT_EQ(m->index(1, kTime).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight));
    EXPECT_EQ(m->index(1, kPlace).data(Qt::BackgroundRole).value<QColor>(), QColor(252, 251, 176));
    EXPECT_FALSE(m->index(0, kPlace).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(m->headerData(kTime, Qt::Horizontal).toString(), QStringLiteral("Czas\ntrwania"));
    EXPECT_EQ(m->columnOf(kFuel), 3);
    EXPECT_EQ(m->columnOf(99), -1);
}

TEST(GridModel, ValueKindsFormatTheProgramsWay)
{
    TDateTime d = 0;
    velmo::tryEncodeDate(2024, 5, 6, d);
    // The distance is cut, not rounded: 1234567 m is 1234.567 km and shows 1234. 1505 minutes are
    // 1440 + 60 + 5, thus 1d:1h:5m. A date is a count of days, so adding 0.5 means noon and 0.75
    // alone is 18:00.
    const struct
    {
        ValueKind kind;
        QVariant raw;
        const char *text;
    } cases[] = {
            {ValueKind::Integer, qlonglong(-12), "-12"},
            {ValueKind::Hundredths, 540, "5.40"},
            {ValueKind::Hundredths, 84, "0.84"},
            {ValueKind::DistanceMetres, qlonglong(1234567), "1234"},
            {ValueKind::DurationMinutes, qlonglong(1505), "1d:1h:5m"},
            {ValueKind::Date, d, "2024-05-06"},
            {ValueKind::DateTime, d + 0.5, "2024-05-06 12:00:00"},
            {ValueKind::Time, 0.75, "18:00:00"},
            {ValueKind::Flag, true, "TAK"},
            {ValueKind::Text, QVariant(), ""},
    };
    for (const auto &c : cases) {
        ColumnSpec s;
        s.kind = c.kind;
        EXPECT_EQ(formatValue(s, c.raw), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST(GridModel, SortsByRawValuesInPolishOrder)
{
    // Letters with marks follow their plain ones, l before ł and s before ś, and ź comes before ż.
    // Between words that are otherwise equal the small letter goes first. The result must be
    // exactly -1, 0 or 1, not just a sign.
    const struct
    {
        const char *a;
        const char *b;
        int order;
    } texts[] = {
            {"Lublin", "Łódź", -1},  {"Łódź", "Mława", -1},  {"ąb", "b", -1},
            {"zebra", "źrebię", -1}, {"źrebię", "żaba", -1}, {"Ala", "ala", 1},
            {"ala", "Ala", -1},      {"abc", "abc", 0},      {"ab", "abc", -1},
            {"Ślęża", "Sopot", 1},
    };
    for (const auto &t : texts) {
        EXPECT_EQ(velmo::comparePolish(QString::fromUtf8(t.a), QString::fromUtf8(t.b)), t.order)
                << t.a << " " << t.b;
    }
    // Numbers of different QVariant types compare by value; as texts, "9" would come after "10". A
    // missing value ranks below 0.
    EXPECT_EQ(compareRaw(QVariant(9), QVariant(qlonglong(10))), -1);
    EXPECT_EQ(compareRaw(QVariant(2.5), QVariant(2)), 1);
    EXPECT_EQ(compareRaw(QVariant(), QVariant(0)), -1);

    auto m = makeModel();
    m->setRows(sample());
    SortProxy proxy;
    proxy.setSourceModel(m.get());
    proxy.sort(kPlace);
    QStringList order;
    for (int r = 0; r < proxy.rowCount(); ++r)
        order << proxy.index(r, kPlace).data().toString();
    EXPECT_EQ(order, QStringList({"Lublin", "Łódź", "Mława", "Opole, \"Rynek\"; 1"}));
    proxy.sort(kTime, Qt::DescendingOrder);
    EXPECT_EQ(proxy.index(0, kTime).data(RawValueRole).toLongLong(), 3725);
    // The filter gets row numbers of the source model, hence m->row(row), whatever the sort has
    // done. It holds m by reference, so m has to outlive the proxy.
    proxy.setRowFilter([&](int row) { return m->row(row).drive; });
    EXPECT_EQ(proxy.rowCount(), 2);
}

TEST(GridModel, FooterAggregatesOverTheShownRows)
{
    auto m = makeModel();
    m->setRows(sample());
    EXPECT_EQ(aggregate(*m, kTime, Aggregate::Sum).toLongLong(), 3919);
    EXPECT_EQ(aggregate(*m, kDistance, Aggregate::Sum).toLongLong(), 21500);
    EXPECT_EQ(aggregate(*m, kDistance, Aggregate::Count).toInt(), 2);
    EXPECT_DOUBLE_EQ(aggregate(*m, kFuel, Aggregate::Average).toDouble(), 7.5 / 4);
    EXPECT_EQ(aggregate(*m, kPlace, Aggregate::Minimum).toString(), QStringLiteral("Lublin"));
    EXPECT_EQ(aggregate(*m, kTime, Aggregate::Maximum).toLongLong(), 3725);
    EXPECT_FALSE(aggregate(*m, kTime, Aggregate::None).isValid());
    // 3919 s is 1 h 5 min 19 s, and the text gives hours and minutes.
    EXPECT_EQ(aggregateText(*m->columnSpec(kTime), aggregate(*m, kTime, Aggregate::Sum)),
              QStringLiteral("1h:5m"));
    ColumnSpec avgWhole{0, {}, Qt::AlignRight, 10, true, ValueKind::Integer, 0, Aggregate::Average};
    EXPECT_EQ(aggregateText(avgWhole, 2.5), QStringLiteral("2")); // halves to even
    EXPECT_EQ(aggregateText(avgWhole, 3.5), QStringLiteral("4"));

    SortProxy proxy;
    proxy.setSourceModel(m.get());
    proxy.setRowFilter([&](int row) { return !m->row(row).drive; });
    // Only the rows the proxy lets through are added: 3725 + 10.
    EXPECT_EQ(aggregate(proxy, kTime, Aggregate::Sum).toLongLong(), 3735);
    m->clear();
    // With no rows the sum is invalid, not 0, so an empty grid can be told from one whose values
    // add up to nothing.
    EXPECT_FALSE(aggregate(*m, kTime, Aggregate::Sum).isValid());
}

TEST(GridExport, CsvQuotesFieldsUsesTheDecimalSettingAndClockDurations)
{
    auto m = makeModel();
    m->setRows(sample());
    const std::vector<ExportColumn> cols = exportColumns(*m, {kPlace, kTime, kFuel, 77});
    ASSERT_EQ(cols.size(), 3u); // the unknown id is skipped
    EXPECT_TRUE(cols[2].numeric);
    const QByteArray csv = csvText(*m, cols);
    // Splitting at the line feed leaves the carriage return on the line, so the expected texts
    // carry it and prove the CRLF endings.
    const QList<QByteArray> lines = csv.split('\n');
    EXPECT_EQ(lines.at(0), QByteArray("Miejsce;Czas trwania;Paliwo\r"));
    // Durations are days:hours:minutes:seconds. 3725 s gives 0:01:02:00, in whole minutes as on
    // screen, and 125 s below gives 0:00:02:05.
    EXPECT_EQ(lines.at(1), velmo::toCp1250(QStringLiteral("Łódź;0:01:02:00;0.0\r")));
    EXPECT_EQ(lines.at(2), QByteArray("Lublin;0:00:02:05;4.5\r"));
    EXPECT_EQ(lines.at(4), QByteArray("\"Opole, \"\"Rynek\"\"; 1\";0:00:00:10;0.0\r"));
    EXPECT_FALSE(Robocze::TrybEksportuTekstu.load()); // cleared after writing

    ExportOptions comma;
    comma.decimalPoint = false;
    comma.header = false;
    const QList<QByteArray> plain = csvText(*m, cols, comma).split('\n');
    EXPECT_EQ(plain.at(1), QByteArray("Lublin;0:00:02:05;4,5\r"));
    EXPECT_EQ(csvField(QStringLiteral(" x"), ';'), QByteArray("\" x\""));
    EXPECT_EQ(csvField(QStringLiteral("a\nb"), ';'), QByteArray("\"a\nb\""));
}

TEST(GridExport, PlainTextAlignsColumnsAndTheClipboardTakesDisplayTexts)
{
    auto m = makeModel();
    m->setRows(sample());
    const std::vector<ExportColumn> cols = exportColumns(*m, {kPlace, kDistance});
    const QList<QByteArray> lines = plainText(*m, cols).split('\n');
    // the place column is as wide as its widest text (17), two blanks, then "Dystans" (7)
    EXPECT_EQ(lines.at(0), QByteArray("Miejsce") + QByteArray(12, ' ') + "Dystans\r");
    EXPECT_EQ(lines.at(1), QByteArray(26, '-') + "\r");
    // Numbers are set flush right: 6 letters, 16 blanks and 4 characters make the same 26 as the
    // rule. The text is cp1250, one byte a character, so bytes and columns agree.
    EXPECT_EQ(lines.at(3), QByteArray("Lublin") + QByteArray(16, ' ') + "12.5\r");
    EXPECT_EQ(lines.at(2), velmo::toCp1250(QStringLiteral("Łódź")) + "\r"); // nothing trails
    // Rows come out in the order given, 2 before 1, with a tab between cells, a bare line feed at
    // the end and the distance as shown, 9 rather than 9000.
    EXPECT_EQ(clipboardText(*m, {2, 1}, cols),
              QStringLiteral("Miejsce\tDystans\nMława\t9\nLublin\t12.5\n"));
}

TEST(GridExport, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    velmo::test::TempProgramFolder dir;
    QString error;
    // The test makes no subfolder brak, so opening the file fails without any change of
    // permissions, and the reason has to arrive in error.
    EXPECT_FALSE(writeExportFile(dir.file(QStringLiteral("brak/raport.csv")), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(writeExportFile(dir.file(QStringLiteral("raport.csv")), "a;b\r\n", &error));
    // Compared byte for byte: a text-mode write on Windows would turn \r\n into \r\r\n.
    EXPECT_EQ(dir.read(QStringLiteral("raport.csv")), QByteArray("a;b\r\n"));
}
