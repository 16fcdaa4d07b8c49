// The eco-driving templates table: its file form, the reading rules of a block and the order of
// its records.
#include "support/TestSupport.h"
#include "tables/BXML_EcodrivOpcje.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

using namespace velmo;

namespace {

class EcodrivOpcjeTable : public velmo::test::TableFolderTest
{
protected:
    // The records of a table file of the given text, loaded by a new table object.
    std::unique_ptr<TOBXML_EcodrivOpcje> wczytaj(const QByteArray &text)
    {
        EXPECT_TRUE(dir.write(QStringLiteral("BazyXML/demo/EcodrivOpcje.xml"), text));
        auto t = std::make_unique<TOBXML_EcodrivOpcje>();
        EXPECT_TRUE(t->Wczytaj());
        return t;
    }
};

} // namespace

TEST_F(EcodrivOpcjeTable, ABlockWithOnlyTheNameGetsTheInitialValues)
{
    const auto t = wczytaj("<EcodrivOp>\r\n\t<NAZWA>Miasto</NAZWA>\r\n</EcodrivOp>\r\n");
    ASSERT_EQ(t->LiczbaRekordow(), 1);
    const TRekEcodrivOpcje &r = *t->Rekord(0);
    EXPECT_EQ(r.NAZWA, QStringLiteral("Miasto"));
    EXPECT_EQ(r.SN, 10001);
    EXPECT_EQ(r.XID, 0);
    EXPECT_EQ(r.I_TP, 1);
    EXPECT_EQ(r.I_MK, 4);
    const double punkty[10][2] = {{150, 50}, {100, 33}, {80, 100}, {10, 0}, {33, 0},
                                  {150, 90}, {25, 90},  {25, 0},   {25, 0}, {0, 100}};
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(r.Parametr(n), (TTrojkaEco{1, punkty[n - 1][0], punkty[n - 1][1]}));
    }
}

TEST_F(EcodrivOpcjeTable, TripleTagsTakeTheirNumberFromTheFourthAndFifthCharacter)
{
    const auto t = wczytaj("<EcodrivOp>\r\n"
                           "\t<F_W11>7</F_W11>\r\n"      // no parameter 11
                           "\t<F_P00>7</F_P00>\r\n"      // nor 0
                           "\t<F_K05>12,5</F_K05>\r\n"   // a decimal comma
                           "\t<F_W03>0.86</F_W03>\r\n"
                           "\t<XF_P02>44</XF_P02>\r\n"   // "F_P" anywhere, the number at 4-5: "_P"
                           "\t<I_TP>x</I_TP>\r\n"        // unreadable: 1
                           "\t<I_MK></I_MK>\r\n"         // unreadable: 4
                           "\t<F_P01>abc</F_P01>\r\n"    // unreadable: 0
                           "\t<OBCY>1</OBCY>\r\n"
                           "</EcodrivOp>\r\n");
    ASSERT_EQ(t->LiczbaRekordow(), 1);
    const TRekEcodrivOpcje &r = *t->Rekord(0);
    EXPECT_EQ(r.Parametr(5).K, 12.5);
    EXPECT_EQ(r.Parametr(3).W, 0.86);
    EXPECT_EQ(r.Parametr(2).P, 100);
    EXPECT_EQ(r.Parametr(1).P, 0);
    EXPECT_EQ(r.I_TP, 1);
    EXPECT_EQ(r.I_MK, 4);
    for (int n = 1; n <= 10; ++n) {
        if (n != 3) {
            EXPECT_EQ(r.Parametr(n).W, 1) << n;
        }
    }
}

TEST_F(EcodrivOpcjeTable, ABlockIsWrittenInItsFieldOrderAndReadBack)
{
    TOBXML_EcodrivOpcje t;
    auto r = std::make_unique<TRekEcodrivOpcje>();
    t.InicjujRekord(*r);
    r->DATA = 45000.5;
    r->XMODDATA = 45001.25;
    r->XDATA = 0;
    r->XID = -3;
    r->NAZWA = QStringLiteral("Ciężarówki");
    r->I_TP = 105;
    r->I_MK = 6;
    r->Parametr(1) = {0.86, 115, 85};
    r->Parametr(10) = {1.0 / 3, 3, 10};
    TRekEcodrivOpcje *kept = t.Dodaj(std::move(r));
    QList<QByteArray> lines;
    t.RekordDoTekstu(*kept, lines);
    ASSERT_EQ(lines.size(), 2 + 8 + 30);
    const QList<QByteArray> head = {"<EcodrivOp>",
                                    "\t<SN>10001</SN>",
                                    "\t<DATA>2023-03-15 12:00:00</DATA>",
                                    "\t<XDATA></XDATA>",
                                    "\t<XID>-3</XID>",
                                    "\t<XMODDATA>2023-03-16 06:00:00</XMODDATA>",
                                    "\t<NAZWA>Ci\xea\xbf\x61r\xf3wki</NAZWA>",
                                    "\t<I_TP>105</I_TP>",
                                    "\t<I_MK>6</I_MK>",
                                    "\t<F_W01>0.86</F_W01>",
                                    "\t<F_P01>115</F_P01>",
                                    "\t<F_K01>85</F_K01>"};
    EXPECT_EQ(lines.mid(0, head.size()), head);
    EXPECT_EQ(lines[lines.size() - 4], QByteArray("\t<F_W10>0.33333333</F_W10>"));
    EXPECT_EQ(lines.last(), QByteArray("</EcodrivOp>"));

    ASSERT_TRUE(t.Zapisz());
    TOBXML_EcodrivOpcje back;
    ASSERT_TRUE(back.Wczytaj());
    ASSERT_EQ(back.LiczbaRekordow(), 1);
    const TRekEcodrivOpcje &b = *back.Rekord(0);
    EXPECT_EQ(b.XDATA, -1) << "a date of 0 is written empty and an empty date reads as -1";
    EXPECT_EQ(b.XID, -3);
    EXPECT_EQ(b.NAZWA, QStringLiteral("Ciężarówki"));
    EXPECT_EQ(b.I_TP, 105);
    EXPECT_EQ(b.I_MK, 6);
    EXPECT_EQ(b.Parametr(1), (TTrojkaEco{0.86, 115, 85}));
    EXPECT_EQ(b.Parametr(10).W, 0.33333333);
}

TEST_F(EcodrivOpcjeTable, RecordsKeepTheOrderOfTheFileAndNewOnesGoLast)
{
    auto t = wczytaj("<EcodrivOp>\r\n\t<XID>9</XID>\r\n\t<NAZWA>B</NAZWA>\r\n</EcodrivOp>\r\n"
                     "<EcodrivOp>\r\n\t<XID>2</XID>\r\n\t<NAZWA>A</NAZWA>\r\n</EcodrivOp>\r\n");
    auto r = std::make_unique<TRekEcodrivOpcje>();
    t->InicjujRekord(*r);
    r->NAZWA = QStringLiteral("C");
    r->XID = t->NowyIdLokalny();
    EXPECT_EQ(r->XID, -1);
    t->Dodaj(std::move(r));
    t->Sortuj();
    ASSERT_TRUE(t->Zapisz());
    TOBXML_EcodrivOpcje back;
    ASSERT_TRUE(back.Wczytaj());
    ASSERT_EQ(back.LiczbaRekordow(), 3);
    EXPECT_EQ(back.Rekord(0)->NAZWA, QStringLiteral("B"));
    EXPECT_EQ(back.Rekord(1)->NAZWA, QStringLiteral("A"));
    EXPECT_EQ(back.Rekord(2)->NAZWA, QStringLiteral("C"));
    EXPECT_EQ(back.IndeksNazwy(QStringLiteral("A")), 1);
    EXPECT_EQ(back.IndeksNazwy(QStringLiteral("a")), -1);
    EXPECT_EQ(back.NowyIdLokalny(), -2);
}
