// The working-time report from card files without its window: the summary and the details of
// card days, the days gathered from several files, the four tables and their CSV files.
#include "CardDays.h"
#include "core/Cp1250.h"
#include "support/TestSupport.h"
#include "tacho/RaportCzasuPracy_ddd.h"
#include "tacho/ddd_card.h"

#include <gtest/gtest.h>

namespace {

using cardtest::CardDay;
using cardtest::Days;
using S = TRaportCzasuPracyDDDLogika::Strona;
using rulestest::at;

// The literals with Polish letters are UTF-8 bytes, so they are decoded to QString before they are
// compared with report texts or recoded to CP1250.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// rest, driving, a short break, driving, work, undetermined, availability, rest
const CardDay kMixedDay{
        1, 2, {{0, 0}, {360, 3}, {600, 5}, {615, 3}, {700, 2}, {800, 4}, {900, 1}, {1000, 0}}};

TEST(RaportCzpDdd, SummaryCountsTheShortBreakAsRestAndUndeterminedNowhere)
{
    Days days({kMixedDay, {1, 3, {{0, 0}}}});
    // CardDay is given no distance, so it goes straight into the record. The list hands out const
    // pointers, hence the cast, and the write must come before BuildSummary reads the day.
    const_cast<TCardActivityDailyRecord *>(days.list()[0])->DayDistance = 412;
    const TSummaryArray s = ddd_report::BuildSummary(days.list());
    ASSERT_EQ(s.size(), 2u);
    // A change lasts until the next one: rest is 0 to 360, the break 600 to 615 and 1000 to 1440,
    // driving 360 to 600 and 615 to 700. The sums reach 1340 of the day's 1440 minutes; the
    // missing 100 are the undetermined time from 800 to 900.
    EXPECT_EQ(s[0], (TSummaryRecord{QStringLiteral("2024-01-02"), 100, 360 + 15 + 440, 240 + 85,
                                    100, 412}));
    // A single change at minute 0 has no successor, so it runs to the day's end and fills 1440
    // minutes.
    EXPECT_EQ(s[1], (TSummaryRecord{QStringLiteral("2024-01-03"), 0, 1440, 0, 0, 0}));
}

TEST(RaportCzpDdd, DetailsAreTheChangesWithTheirNamesAndTimes)
{
    Days days({kMixedDay});
    const TDetailsArray d = ddd_report::BuildDetails(days.list());
    // One row per change, with no merging. The check is fatal because the loop below indexes two
    // lists of eight entries.
    ASSERT_EQ(d.size(), 8u);
    const char *names[] = {"Odpoczynek", "Jazda",    "Odpoczynek",     "Jazda",
                           "Praca",      "Nieznane", "Dyspozycyjnosc", "Odpoczynek"};
    for (std::size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(d[i].Name, u8(names[i])) << i;
        // The row keeps the code from the card: the short break reads "Odpoczynek" like a rest but
        // still carries 5, not 0.
        EXPECT_EQ(d[i].Activity, kMixedDay.changes[i].type) << i;
        // Day is the midnight of the card day in every row, while Start and End hold the times of
        // the change.
        EXPECT_DOUBLE_EQ(d[i].Day, at(1, 2, 0)) << i;
    }
    EXPECT_EQ(ddd_report::DateTimeText(d[2].Start), u8("2024-01-02 10:00:00"));
    EXPECT_EQ(ddd_report::DateTimeText(d[2].End), u8("2024-01-02 10:15:00"));
    EXPECT_EQ(d[2].Duration, 15);
    // The last change ends at 00:00 of the following day, not at 23:59:59.
    EXPECT_EQ(ddd_report::DateTimeText(d[7].End), u8("2024-01-03 00:00:00"));
    // A code without a name gives an empty text.
    EXPECT_EQ(ddd_report::ActivityName(9), QString());
}

// A block of the days a card file lists.
std::unique_ptr<TCardDriverActivityBlock> blockOf(const std::vector<std::pair<int, int>> &days)
{
    auto b = std::make_unique<TCardDriverActivityBlock>();
    for (const auto &[day, km] : days) {
        // The collection returns its new item as a more general type. The cast relies on this
        // block's collection creating daily records.
        auto &r = static_cast<TCardActivityDailyRecord &>(*b->DailyRecords.Add());
        r.RecordDate = at(1, day, 0);
        r.DayDistance = quint16(km);
    }
    return b;
}

TEST(RaportCzpDdd, ADayHeldByTwoFilesComesFromTheEarlierOne)
{
    // Against the period, 1 January falls before its start and 5 January after its end. 4 January
    // stays in, since its record is dated 00:00 and the period runs to 12:00.
    const auto earlier = blockOf({{1, 10}, {2, 20}, {3, 30}});
    const auto later = blockOf({{3, 31}, {4, 41}, {5, 51}});
    TRaportCzasuPracyDDDLogika r;
    // the period from 2 January 00:00 to 4 January 12:00
    r.AddDays(*earlier, at(1, 2, 0), at(1, 4, 12));
    // 3 January is in the list already, so this call adds 4 January alone. The order of the
    // AddDays calls therefore matters.
    r.AddDays(*later, at(1, 2, 0), at(1, 4, 12));
    ASSERT_EQ(r.Dni().size(), 3u);
    // Addresses are compared: the list points into the blocks and copies nothing, so a block must
    // outlive the report using it. Day counts from 0, so Day(1) is the second record, 2 January.
    EXPECT_EQ(r.Dni()[0], &earlier->Day(1));
    EXPECT_EQ(r.Dni()[1], &earlier->Day(2)) << "3 January from the earlier file";
    EXPECT_EQ(r.Dni()[2], &later->Day(1));
}

// A calculation of hand-made days with a fines table whose text holds the separator.
class RaportCzpDddTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fines have to be on disk before Compute, which gives the breach of kind 3 its 150.
        // The last field runs to the end of the line, so the semicolon inside it belongs to the
        // text.
        ASSERT_TRUE(folder.write(QStringLiteral("kary.cfg"),
                                 "3;s;0;0;150;" + velmo::toCp1250(u8("Art. 92; ust. 1")) + "\r\n"));
        r.UstawKomunikaty([this](const TKomunikatCzP_DDD &k) { messages.push_back(k); });
        r.UstawDni(days.list());
        ASSERT_TRUE(r.Compute());
    }

    // Members are destroyed in reverse order, so the report goes before the days its list points
    // to. Keep the days declared ahead of it.
    velmo::test::TempProgramFolder folder;
    // five hours of driving without a break: one continuous-driving breach
    Days days{{{1, 2, {{0, 0}, {360, 3}, {660, 2}, {720, 0}}}, {1, 3, {{0, 0}}}}};
    TRaportCzasuPracyDDDLogika r;
    std::vector<TKomunikatCzP_DDD> messages;
};

TEST_F(RaportCzpDddTables, CellsCarryTheHeadingAndDataColours)
{
    // Arguments here are page, column, row, while the cell function takes column before row. Row 0
    // is the heading and data starts at row 1; columns count from 0.
    const auto cell = [this](S s, int c, int w) {
        TKomorkaDruku k;
        r.FunkcjaKomorki(s)(c, w, k);
        return k;
    };
    const TKomorkaDruku h = cell(S::Szczegoly, 1, 0);
    EXPECT_EQ(h.Tekst, u8("Aktywność"));
    EXPECT_EQ(h.Rozmiar, 8);
    EXPECT_EQ(h.Tlo, velmo::kolorRGB(242, 0, 71));
    EXPECT_EQ(h.Kolor, velmo::kKolorBialy);
    const TKomorkaDruku d = cell(S::Podsumowanie, 5, 1);
    EXPECT_EQ(d.Tekst, u8("0km"));
    EXPECT_EQ(d.Rozmiar, 10);
    EXPECT_EQ(d.Tlo, velmo::kolorRGB(255, 251, 240));
    EXPECT_EQ(d.Kolor, velmo::kKolorCzarny);

    // limit summary rows by kind: entries 5..9 of the colour options
    TKoloryCzP_DDD::Pary kolory{};
    // Every entry gets its own pair of numbers, so a cell's colour tells which entry it came from.
    // The first of a pair is the text colour, the second the background: kind 3 must show 108 on
    // 208.
    for (int i = 0; i < TKoloryCzP_DDD::kLiczba; ++i)
        kolory[std::size_t(i)] = {velmo::TColor(100 + i), velmo::TColor(200 + i)};
    // Set after Compute has run: cells look the colours up when they are asked for, so no new
    // calculation is needed.
    r.UstawKolory(kolory);
    // Without a row the loop below would pass having checked nothing.
    ASSERT_FALSE(r.PodsumowaniaLimitow().empty());
    // The row count leaves the heading out, so the last data row equals the count and row w shows
    // record w - 1.
    for (int w = 1; w <= r.LiczbaWierszy(S::PodsumowanieLimitow); ++w) {
        const int kind = r.PodsumowaniaLimitow()[std::size_t(w - 1)].Kind;
        const TKomorkaDruku k = cell(S::PodsumowanieLimitow, 0, w);
        EXPECT_EQ(k.Tlo, velmo::TColor(205 + kind)) << w;
        EXPECT_EQ(k.Kolor, velmo::TColor(105 + kind)) << w;
    }
    EXPECT_EQ(r.LiczbaKolumn(S::Graficzne), 0);

    // the grid reads the same cells
    velmo::grid::TModelFunkcjiKomorek model;
    r.UstawModel(S::Szczegoly, model);
    // Four changes on 2 January and one on 3 January. The heading is not a model row, so model row
    // 1 is row 2 of the cell function.
    ASSERT_EQ(model.rowCount(), 5);
    ASSERT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u8("Aktywność"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), u8("Jazda"));
    EXPECT_EQ(model.data(model.index(1, 4)).toString(), u8("05:00"));
}

TEST_F(RaportCzpDddTables, TheTotalRowIsToldByItsEmptyDescriptionNotByKindFive)
{
    // a weekly-rest breach carries kind 5 like the total row, and shows its date
    DDD_CzasPracy::TDDDViolationList &v
            = const_cast<DDD_CzasPracy::TDDDViolationList &>(r.Wykroczenia());
    // One breach and, after it, the total row, which is part of the same list.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].Kind, 3);
    EXPECT_EQ(v[0].Fine, 150);
    EXPECT_TRUE(v[1].Description.isEmpty());
    EXPECT_EQ(v[1].Difference, u8("Razem"));
    EXPECT_EQ(v[1].Fine, 150);
    // Now both rows have kind 5. The cells read the list as it stands, so the edit shows without
    // another Compute: row 1 keeps its date and row 2 leaves it blank.
    v[0].Kind = 5;
    TKomorkaDruku k;
    r.FunkcjaKomorki(S::Wykroczenia)(0, 1, k);
    EXPECT_EQ(k.Tekst, u8("2024-01-02"));
    r.FunkcjaKomorki(S::Wykroczenia)(0, 2, k);
    EXPECT_EQ(k.Tekst, QString());
    r.FunkcjaKomorki(S::Wykroczenia)(3, 2, k);
    EXPECT_EQ(k.Tekst, u8("150PLN"));
}

TEST_F(RaportCzpDddTables, EveryPageWritesItsCsvByteForByte)
{
    const auto cp = [](const char *s) {
        return velmo::toCp1250(u8(s));
    };
    // The file's headings are not those of the grid: "Aktywnosc" here, "Aktywność" on screen. A
    // rest to midnight ends on the next date, and a whole day is written as 24:00, not 00:00.
    EXPECT_EQ(r.CSV(S::Szczegoly),
              cp("Dzień;Aktywnosc;Od;Do;Czas\r\n"
                 "2024-01-02;Odpoczynek;2024-01-02 00:00:00;2024-01-02 06:00:00;06:00\r\n"
                 "2024-01-02;Jazda;2024-01-02 06:00:00;2024-01-02 11:00:00;05:00\r\n"
                 "2024-01-02;Praca;2024-01-02 11:00:00;2024-01-02 12:00:00;01:00\r\n"
                 "2024-01-02;Odpoczynek;2024-01-02 12:00:00;2024-01-03 00:00:00;12:00\r\n"
                 "2024-01-03;Odpoczynek;2024-01-03 00:00:00;2024-01-04 00:00:00;24:00\r\n"));
    // Rest is 6 h before the driving plus 12 h after the work, 18:00. The columns put driving and
    // work ahead of rest, unlike the order of the summary record.
    EXPECT_EQ(r.CSV(S::Podsumowanie), cp("Dzień;Jazda;Praca;Odpoczynek;Dostepnosc;Dystans\r\n"
                                         "2024-01-02;05:00;01:00;18:00;00:00;0km\r\n"
                                         "2024-01-03;00:00;00:00;24:00;00:00;0km\r\n"));
    // A page without columns gives no bytes, not even a heading line.
    EXPECT_EQ(r.CSV(S::Graficzne), QByteArray());

    // the fine text holding ";" stays one field
    const TDDDViolationRecord &b = r.Wykroczenia()[0];
    // Quotes go round the field that holds the separator and not round its neighbours. The total
    // row keeps five fields, with date, name and basis empty.
    const QByteArray wykr = cp("Data;Nazwa;Szczegóły;Kara;Podstawa\r\n2024-01-02;")
                            + velmo::toCp1250(b.Description) + ";" + velmo::toCp1250(b.Difference)
                            + ";150PLN;" + cp("\"Art. 92; ust. 1\"\r\n;;Razem;150PLN;\r\n");
    EXPECT_EQ(r.CSV(S::Wykroczenia), wykr);
    // 300 minutes of driving against the 270 allowed without a break leave 30 too many.
    EXPECT_EQ(b.Difference, u8("Za długo o 0h30m0s"));

    // The expected text is built from the computed records, so this checks the columns, formats
    // and order, not the limits themselves.
    QByteArray limity = cp("Dzień;Nazwa;Czas;Początek;Koniec;Opis\r\n");
    for (const TLimitSummaryRecord &l : r.PodsumowaniaLimitow())
        limity += velmo::toCp1250(QString(ddd_report::ShortDate(l.Date) + ";" + l.Name + ";"
                                          + l.DurationText + ";" + ddd_report::DateTimeText(l.Start)
                                          + ";" + ddd_report::DateTimeText(l.End) + ";" + l.Status))
                  + "\r\n";
    EXPECT_EQ(r.CSV(S::PodsumowanieLimitow), limity);

    // written whole; "Graficzne" creates an empty file
    QString err;
    ASSERT_TRUE(r.WriteCSV(S::Podsumowanie, folder.file(QStringLiteral("p.csv")), &err))
            << err.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("p.csv")), r.CSV(S::Podsumowanie));
    // Having nothing to write still counts as success.
    ASSERT_TRUE(r.WriteCSV(S::Graficzne, folder.file(QStringLiteral("g.csv")), &err));
    EXPECT_TRUE(folder.exists(QStringLiteral("g.csv")));
    EXPECT_EQ(folder.read(QStringLiteral("g.csv")), QByteArray());
}

TEST(RaportCzpDdd, NoDaysGiveBrakDanychAndKeepTheTables)
{
    velmo::test::TempProgramFolder folder;
    std::vector<TKomunikatCzP_DDD> messages;
    TRaportCzasuPracyDDDLogika r;
    r.UstawKomunikaty([&](const TKomunikatCzP_DDD &k) { messages.push_back(k); });
    Days days({kMixedDay});
    r.UstawDni(days.list());
    ASSERT_TRUE(r.Compute());
    // Replacing the days does not touch the tables computed before. The Compute that follows fails
    // before it would clear them, so the eight rows of the first run remain.
    r.UstawDni({});
    EXPECT_FALSE(r.Compute());
    // A single message in total: the successful first run sent none.
    EXPECT_EQ(messages, (std::vector<TKomunikatCzP_DDD>{{u8("Brak danych"), false}}));
    EXPECT_EQ(r.Szczegoly().size(), 8u) << "the grids keep what they showed";
}

// Wyznacz before any file: no driver, no file of the period, and a second run while the first one
// fetches (its fetch runs an event loop in which the window may be pressed again).
TEST(RaportCzpDdd, WyznaczRefusesWithoutDriverFilesOrWhileRunning)
{
    velmo::test::TempProgramFolder folder;
    TDDDFileLister lista;
    // The driver is matched on the name inside the file name, where an underscore stands for the
    // space of "Nowak Jan".
    lista.SetFileNames({"1_2_C_20240105_1200_Nowak_Jan_1_1_X1.DDD",
                        "1_2_C_20240112_1200_Nowak_Jan_1_1_X1.DDD"});
    std::vector<TKomunikatCzP_DDD> messages;
    TRaportCzasuPracyDDDLogika r;
    r.UstawKomunikaty([&](const TKomunikatCzP_DDD &k) { messages.push_back(k); });
    using W = TRaportCzasuPracyDDDLogika::Wynik;
    // The prompt text of the driver list counts as no choice, which is told apart from a driver
    // without files.
    EXPECT_EQ(r.Wyznacz(lista, u8("Wybierz kierowcę"), at(1, 1, 0), at(1, 14, 0)), W::BrakKierowcy);
    EXPECT_EQ(r.Wyznacz(lista, u8("Kowalski Jan"), at(1, 1, 0), at(1, 14, 0)), W::BrakPlikow);

    std::vector<W> inner;
    std::vector<std::tuple<int, int, QByteArray>> progress;
    r.UstawPostep([&](int n, int of, const QByteArray &f) { progress.emplace_back(n, of, f); });
    // Calls back into the running report. Were the inner call not refused, it would fetch again
    // and recurse without end.
    r.UstawPobieranie([&](const QByteArray &, QByteArray &) {
        inner.push_back(r.Wyznacz(lista, u8("Nowak Jan"), at(1, 1, 0), at(1, 14, 0)));
        // A result other than 0 here is a failed transfer, and its number appears in the message.
        return 2;
    });
    // A failed file does not stop the run: the second is tried too, and the lack of data is
    // reported after both.
    EXPECT_EQ(r.Wyznacz(lista, u8("Nowak Jan"), at(1, 1, 0), at(1, 14, 0)), W::BrakDanych);
    EXPECT_EQ(inner, (std::vector<W>{W::Zajety, W::Zajety}));
    // The running state is cleared after a failed run as well; otherwise later calls would be
    // refused.
    EXPECT_FALSE(r.Trwa());
    // Two entries for two files, counted from 1, so the refused inner calls reported no progress.
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[1],
              std::make_tuple(2, 2, QByteArray("1_2_C_20240112_1200_Nowak_Jan_1_1_X1.DDD")));
    // Each failed file gives two messages flagged true, the transfer code and then the file name.
    // The refused inner calls add nothing to the list.
    const std::vector<TKomunikatCzP_DDD> want{
            {u8("Nie wybrano kierowcy"), false},
            {u8("Dla kierowcy Kowalski Jan nie ma pobranych danych za wybrany okres"), false},
            {u8("Błąd transmisji pliku: 2"), true},
            {u8("Nie mogę ściągnąć pliku 1_2_C_20240105_1200_Nowak_Jan_1_1_X1.DDD."), true},
            {u8("Błąd transmisji pliku: 2"), true},
            {u8("Nie mogę ściągnąć pliku 1_2_C_20240112_1200_Nowak_Jan_1_1_X1.DDD."), true},
            {u8("Brak danych"), false}};
    EXPECT_EQ(messages, want);
}

} // namespace
