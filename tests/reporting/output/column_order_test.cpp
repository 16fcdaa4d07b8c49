// Column order lists and their files: defaults, reading, completing, filtering, moving and
// rewriting, and the operation report's seven grids.
#include "reporting/output/ColumnOrder.h"
#include "shell/SzablonyOpcji.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <numeric>

using velmo::ColumnOrder;
using velmo::ColumnOrderSpec;
namespace orders = velmo::OperationReportColumnOrders;
using velmo::test::TempProgramFolder;

namespace {

std::vector<int> shown(const ColumnOrder &o)
{
    return {o.Lista().begin(), o.Lista().begin() + o.LiczbaKolumn()};
}

QByteArray lines(std::initializer_list<int> ids)
{
    QByteArray t;
    for (int id : ids)
        t += QByteArray::number(id) + "\r\n";
    return t;
}

} // namespace

TEST(ColumnOrder, WithoutAFileTheDefaultIsFilteredAndNothingIsWritten)
{
    TempProgramFolder dir;
    ColumnOrder o(orders::PodsOkr());
    o.PrzygotujKolejnosc();
    EXPECT_EQ(shown(o), orders::PodsOkr().defaultOrder);
    EXPECT_EQ(o.Lista().size(), 24u);
    EXPECT_EQ(o.Lista().back(), -1);
    EXPECT_EQ(o.OdfiltrujKolumny([](int id) { return id % 2 == 0; }), 12);
    EXPECT_EQ(shown(o), std::vector<int>({0, 2, 4, 6, 8, 22, 10, 12, 14, 16, 18, 20}));
    EXPECT_FALSE(dir.exists(QStringLiteral("evrpogolkolejkolpo.cfg")));
}

TEST(ColumnOrder, AFileListingSomeIdsPutsThemFirstAndTheRestFollowAscending)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("evrpogolkolejkolkr.cfg"), lines({5, 2, -1, 40, 3}) + "abc\r\n7\r\n");
    ColumnOrder o(orders::Korytarze());
    o.PrzygotujKolejnosc();
    // -1, 40 and the text are skipped without taking a place; 7 is out of 0..6
    EXPECT_EQ(shown(o), std::vector<int>({5, 2, 3, 0, 1, 4, 6}));
}

TEST(ColumnOrder, ReadingStopsOnceTheFilesPlacesAreFilledAndRepeatsAreHeldOnce)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("evrpogolkolejkolkm.cfg"), lines({4, 4, 1, 0, 2, 3, 5, 1}));
    ColumnOrder o(orders::Komponenty());
    o.PrzygotujKolejnosc();
    EXPECT_EQ(shown(o), std::vector<int>({4, 1, 0, 2, 3, 5}));
    EXPECT_EQ(o.Lista().size(), 7u);
    EXPECT_EQ(o.Lista()[6], -1);
}

TEST(ColumnOrder, TheCommunicatorGridAlwaysShowsIdZeroFirst)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("evrpogolkolejkolpk.cfg"), lines({3, 0, 16, 2}));
    ColumnOrder o(orders::PodsRQ1());
    o.setLeadingIds([] { return std::vector<int>{0}; });
    o.PrzygotujKolejnosc();
    const std::vector<int> s = shown(o);
    ASSERT_EQ(s.size(), 17u);
    EXPECT_EQ(std::vector<int>(s.begin(), s.begin() + 5), std::vector<int>({0, 3, 16, 2, 1}));
}

TEST(ColumnOrder, TheSumsGridPutsItsCheckedGroupingColumnsFirst)
{
    TempProgramFolder dir;
    bool areas = true, ids = false, periods = true, country = false;
    auto leading = [&] {
        std::vector<int> v;
        for (auto [on, id] : {std::pair{areas, 0}, {ids, 1}, {periods, 2}, {country, 3}}) {
            if (on)
                v.push_back(id);
        }
        return v;
    };
    auto grouping = [&](int id) {
        const bool boxes[] = {areas, ids, periods, country};
        return id > 3 || boxes[id];
    };
    dir.write(QStringLiteral("evrpogolkolejkolps.cfg"), lines({1, 19, 4, 18}));
    ColumnOrder o(orders::PodsSzczeg());
    o.setLeadingIds(leading);
    o.PrzygotujKolejnosc();
    o.OdfiltrujKolumny(grouping);
    std::vector<int> s = shown(o);
    EXPECT_EQ(std::vector<int>(s.begin(), s.begin() + 5), std::vector<int>({0, 2, 19, 4, 18}));
    areas = periods = false;
    o.PrzygotujKolejnosc();
    o.OdfiltrujKolumny(grouping);
    s = shown(o);
    EXPECT_EQ(s.size(), 16u);
    EXPECT_TRUE(std::none_of(s.begin(), s.end(), [](int id) { return id < 4; }));
}

TEST(ColumnOrder, PositionsOutsideTheListGiveZero)
{
    ColumnOrder o(orders::PobytyObs());
    o.OdfiltrujKolumny([](int id) { return id != 0; });
    EXPECT_EQ(o.KolumnaNaPozycji(-1), 0);
    EXPECT_EQ(o.KolumnaNaPozycji(7), 0); // an empty place
    EXPECT_EQ(o.KolumnaNaPozycji(100), 0);
    EXPECT_EQ(o.KolumnaNaPozycji(0), 1);
    EXPECT_EQ(o.PozycjaKolumny(3), 2);
    EXPECT_EQ(o.PozycjaKolumny(0), -1);
}

TEST(ColumnOrder, AMovedColumnRewritesTheFileAndAHiddenOneComesBackLast)
{
    TempProgramFolder dir;
    ColumnOrder o(orders::Korytarze());
    o.PrzygotujKolejnosc();
    o.OdfiltrujKolumny([](int id) { return id != 2; });
    ASSERT_TRUE(o.PrzesunKolumne(4, 1));  // id 5 moves before 1
    EXPECT_FALSE(o.PrzesunKolumne(0, 6)); // past the shown ids
    ASSERT_TRUE(o.ZapiszKolejnosc());
    EXPECT_EQ(dir.read(QStringLiteral("evrpogolkolejkolkr.cfg")), lines({0, 5, 1, 3, 4, 6, -1}));

    ColumnOrder again(orders::Korytarze());
    again.PrzygotujKolejnosc();
    EXPECT_EQ(shown(again), std::vector<int>({0, 5, 1, 3, 4, 6, 2}));
}

// An order that cannot be written: false, and the failure goes to errors.txt with the file.
TEST(ColumnOrder, AFailedWriteIsToldAndLogged)
{
    TempProgramFolder dir;
    ColumnOrder o(orders::Korytarze());
    o.PrzygotujKolejnosc();
    // a folder where the file should be: no file can be written there
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("evrpogolkolejkolkr.cfg")));
    EXPECT_FALSE(o.ZapiszKolejnosc());
    EXPECT_TRUE(dir.read(QStringLiteral("errors.txt")).contains("evrpogolkolejkolkr.cfg"));
}

TEST(ColumnOrder, WidthsAreKeptByIdAndTemplatesCarryTheList)
{
    TempProgramFolder dir;
    ColumnOrder o(orders::Szczegoly());
    EXPECT_EQ(o.Szerokosc(12), 350);
    EXPECT_EQ(o.Szerokosc(19), 60);
    // the position column (last by default) moves to the front
    ASSERT_EQ(o.PozycjaKolumny(12), 20);
    o.PrzesunKolumne(o.PozycjaKolumny(12), 0);
    const std::vector<int> gridWidths = {400, 131, 171};
    o.ZapiszSzerokosciKolumn(gridWidths);
    EXPECT_EQ(o.Szerokosc(12), 400);
    EXPECT_EQ(o.Szerokosc(0), 131);

    velmo::OptionTemplates t;
    t.ZnajdzLubDodajSzablon(IdOpcji::RaportEksploatacji, QStringLiteral("a"));
    o.ZapiszDoSzablonu(t);
    EXPECT_EQ(t.PobierzTekst(QStringLiteral("KKA0")), QStringLiteral("12"));
    EXPECT_EQ(t.PobierzTekst(QStringLiteral("KKA20")), QStringLiteral("11"));
    ColumnOrder other(orders::Szczegoly());
    other.WczytajZSzablonu(t);
    EXPECT_EQ(other.Lista(), o.Lista());
}

TEST(ColumnOrder, TheOperationReportGridsListEveryIdOnce)
{
    for (const ColumnOrderSpec &s :
         {orders::PodsOkr(), orders::PodsD(), orders::PodsSzczeg(), orders::PodsRQ1(),
          orders::PobytyObs(), orders::Korytarze(), orders::Komponenty(), orders::Szczegoly()}) {
        std::vector<int> d = s.defaultOrder;
        std::sort(d.begin(), d.end());
        std::vector<int> all(static_cast<size_t>(s.idCount));
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(d, all) << s.file.toStdString();
        EXPECT_EQ(static_cast<int>(s.widths.size()), s.idCount);
    }
    const ColumnOrder d(orders::PodsD());
    EXPECT_EQ(d.Szerokosc(28), 110);
    EXPECT_EQ(d.Szerokosc(43), 80);
    EXPECT_EQ(d.Szerokosc(22), 85);
    EXPECT_EQ(d.spec().linesWritten, 44);
}

TEST(ColumnOrder, FurtherIdsAreReadAppendedAfterTheRangeAndDroppedWhenGone)
{
    TempProgramFolder dir;
    ColumnOrderSpec s;
    s.file = QStringLiteral("extra.cfg");
    s.idCount = 3;
    s.places = 4;
    s.linesWritten = 4;
    s.lastFilePlace = 3;
    s.extraWidth = 110;
    dir.write(s.file, lines({1001, 2, 1005, 1000, 0}));
    ColumnOrder o(s);
    o.setExtraIds({1001, 1000, 1002});
    o.PrzygotujKolejnosc();
    // 1005 is no id now; the list grew to hold every id and a final empty place
    EXPECT_EQ(shown(o), std::vector<int>({1001, 2, 1000, 0, 1, 1002}));
    EXPECT_EQ(o.Lista().size(), 7u);
    EXPECT_EQ(o.Szerokosc(1002), 110);
    // a later list without 1001 and 1002 drops their places
    o.setExtraIds({1000});
    EXPECT_EQ(shown(o), std::vector<int>({2, 1000, 0, 1}));
    ASSERT_TRUE(o.ZapiszKolejnosc());
    EXPECT_EQ(dir.read(s.file), lines({2, 1000, 0, 1}));
}
