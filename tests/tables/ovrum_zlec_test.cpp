// The partner plans' table: the items of a block by the positions in their tags, sorted by their
// order numbers; a file that never keeps records; the import that keeps a plan the server no
// longer returns, with XID -1, and leaves plans outside its scope alone.
#include "tables/BXML_Ovrum_Zlec.h"

#include "core/RoboczeDaty.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Supplies the server's side of an import as text: plan() makes a block, item() the lines nested
// in it, and server hands the queued replies out in the order they were pushed.
class OvrumZlecTable : public velmo::test::TableFolderTest
{
protected:
    // XMODDATA repeats xdata, so a block describes a plan with no change after its server stamp.
    // The items go in just before the closing tag.
    static QByteArray plan(std::int32_t sn, std::int32_t xid, const char *data, const char *name,
                           const char *xdata, const QByteArray &items = {})
    {
        return "<RK>\r\n\t<SN>" + QByteArray::number(sn) + "</SN>\r\n\t<DATA>" + data
               + "</DATA>\r\n\t<NAZWA>" + name + "</NAZWA>\r\n\t<XID>" + QByteArray::number(xid)
               + "</XID>\r\n\t<XDATA>" + xdata + "</XDATA>\r\n\t<XMODDATA>" + xdata
               + "</XMODDATA>\r\n" + items + "</RK>\r\n";
    }
    static QByteArray item(int pos, const char *area, int order)
    {
        // The position is padded to two digits, since the reader drops a one-character position: 7
        // becomes S_PA07 and I_PB07.
        const QByteArray p = QByteArray::number(pos).rightJustified(2, '0');
        return "\t<S_PA" + p + ">" + area + "</S_PA" + p + ">\r\n\t<I_PB" + p + ">"
               + QByteArray::number(order) + "</I_PB" + p + ">\r\n";
    }
    // Looks a plan up by name because an import sorts the records and an index may then point to
    // another plan. The table keeps ownership; null means that no plan has the name.
    TRekOvrumPlan *byName(TOBXML_Ovrum_Zlec &t, const QString &name)
    {
        for (const auto &r : t.Rekordy)
            if (r->NAZWA == name)
                return r.get();
        return nullptr;
    }

    velmo::test::FakeExchange server;
};

TEST_F(OvrumZlecTable, ItemsComeFromTheTagPositionsAndAreSortedByTheirOrderNumbers)
{
    TOBXML_Ovrum_Zlec t;
    const QList<QByteArray> block{
            "<OVRZLC1>",
            "\t<SN>77</SN>",
            "\t<DATA>2026-03-10 06:00:00</DATA>",
            "\t<NAZWA>Plan</NAZWA>",
            "\t<S_PA02>Magazyn Łódź</S_PA02>",
            "\t<I_PB02>1</I_PB02>",
            "\t<D_PC02>2026-03-10 08:00:00</D_PC02>",
            "\t<D_PD02>2026-03-10 09:30:00</D_PD02>",
            "\t<S_PA00>" + QByteArray(45, 'A') + "</S_PA00>",
            "\t<I_PB00>3</I_PB00>",
            "\t<D_PC00></D_PC00>",
            "\t<S_PA01>Kutno</S_PA01>",
            "\t<I_PB01>2</I_PB01>",
            "\t<S_PAx1>ignored: no position</S_PAx1>",
            "\t<S_PA7>ignored: one character</S_PA7>",
            "</OVRZLC1>",
    };
    // The source is UTF-8 while the reader expects Windows-1250, so the one line with Polish
    // letters is replaced by its bytes. The literal is split before "d" because d is a hexadecimal
    // digit and would otherwise be taken into the \xF3 escape.
    QList<QByteArray> cp1250 = block;
    cp1250[4] = QByteArray("\t<S_PA02>Magazyn \xA3\xF3"
                           "d\x9F</S_PA02>");
    const auto r = t.TekstDoRekordu(cp1250);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->SN, 77);
    // Positions 00, 01 and 02 make three items. The two malformed tags add none, neither at
    // position 1 nor at position 7.
    ASSERT_EQ(r->Punkty.size(), 3u);
    // Order numbers decide, not positions: 02 has order 1, 01 has 2 and 00 has 3, so the items
    // come out as 02, 01, 00.
    EXPECT_EQ(r->Punkty[0].S_PA, QStringLiteral("Magazyn Łódź"));
    EXPECT_EQ(r->Punkty[0].I_PB, 1);
    EXPECT_EQ(Robocze::DataCzasTekst(r->Punkty[0].D_PC), "2026-03-10 08:00:00");
    EXPECT_EQ(Robocze::DataCzasTekst(r->Punkty[0].D_PD), "2026-03-10 09:30:00");
    EXPECT_EQ(r->Punkty[1].S_PA, QStringLiteral("Kutno"));
    EXPECT_EQ(r->Punkty[1].D_PC, -1) << "no window";
    // 45 letters were given and 40 are kept.
    EXPECT_EQ(r->Punkty[2].S_PA, QString(40, QLatin1Char('A')));
    EXPECT_EQ(r->Punkty[2].D_PC, -1) << "an empty window time is none";
    EXPECT_EQ(r->Punkty[2].D_PD, -1);
}

TEST_F(OvrumZlecTable, TheFileNeverKeepsPlansAndNothingIsSent)
{
    {
        TOBXML_Ovrum_Zlec t;
        server.fetches.push_back({200, plan(5, 11, "2026-03-10 06:00:00", "P",
                                            "2026-03-10 05:00:00", item(0, "A", 1))});
        ASSERT_EQ(t.PobierzZmianyZSerwera(QStringLiteral("5"), 0, 0), 200);
        ASSERT_EQ(t.LiczbaRekordow(), 1);
        // Saving reports success although nothing is kept, so a caller that saves after an import
        // sees no error.
        EXPECT_TRUE(t.Zapisz());
        std::vector<TRekOvrumPlan *> all{t.Rekord(0)};
        EXPECT_EQ(t.WyslijNaSerwer(&all), 0);
        EXPECT_EQ(t.WyslijNaSerwer(nullptr), 0);
    }
    EXPECT_TRUE(server.exported.isEmpty());
    // A second table stands for the next window; it can know the plan only if the first one left
    // it in the file.
    TOBXML_Ovrum_Zlec again;
    ASSERT_TRUE(again.Wczytaj());
    EXPECT_EQ(again.LiczbaRekordow(), 0) << "every window starts empty";
    // The single request is the import above: neither saving, sending nor reading the file again
    // made another.
    ASSERT_EQ(server.fetched.size(), 1);
    EXPECT_EQ(server.fetched[0].typ, 9001);
    EXPECT_EQ(server.fetched[0].sn, "5");
}

TEST_F(OvrumZlecTable, APlanTheServerNoLongerReturnsStaysWithXidMinusOne)
{
    TOBXML_Ovrum_Zlec t;
    // Day numbers counted from 1899-12-30. The trailing underscore is there because do is a
    // keyword.
    const TDateTime od = 46091, do_ = 46093; // 2026-03-10 .. 03-12
    server.fetches.push_back(
            {200,
             plan(5, 11, "2026-03-10 06:00:00", "A", "2026-03-10 05:00:00", item(0, "X", 1))
                     + plan(5, 12, "2026-03-11 06:00:00", "B", "2026-03-10 05:00:00")
                     + plan(6, 13, "2026-03-11 06:00:00", "C other vehicle", "2026-03-10 05:00:00")
                     + plan(5, 14, "2026-03-20 06:00:00", "D later", "2026-03-10 05:00:00")});
    // An empty vehicle and zero dates set no scope, so plans of both vehicles and of all the days
    // are taken.
    ASSERT_EQ(t.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    ASSERT_EQ(t.LiczbaRekordow(), 4);
    for (const auto &r : t.Rekordy)
        EXPECT_EQ(r->XMODDATA, r->XDATA) << "a new plan is as the server has it";

    // the server changed A (a later stamp, another item) and deleted B; C and D lie outside the
    // import's vehicle and days
    server.fetches.push_back({200, plan(5, 11, "2026-03-10 06:00:00", "A", "2026-03-10 07:00:00",
                                        item(0, "Y", 2) + item(1, "Z", 1))});
    // B has vehicle 5 and the day 03-11, inside the scope, so its absence counts as a deletion. C
    // fails on the vehicle (6) and D on the day (03-20), so their absence says nothing about them.
    ASSERT_EQ(t.PobierzZmianyZSerwera(QStringLiteral("5"), od, do_), 200);
    // Still four: B is marked and not removed from the table.
    ASSERT_EQ(t.LiczbaRekordow(), 4);
    const TRekOvrumPlan *a = byName(t, QStringLiteral("A"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->XID, 11);
    ASSERT_EQ(a->Punkty.size(), 2u);
    // Z came at position 01 but has order 1, ahead of Y with order 2. The former item X is gone,
    // as the list is replaced and not merged.
    EXPECT_EQ(a->Punkty[0].S_PA, QStringLiteral("Z"));
    EXPECT_GT(a->XMODDATA, a->XDATA) << "taken from the server and stamped now";
    EXPECT_EQ(byName(t, QStringLiteral("B"))->XID, -1);
    EXPECT_EQ(byName(t, QStringLiteral("C other vehicle"))->XID, 13);
    EXPECT_EQ(byName(t, QStringLiteral("D later"))->XID, 14);
    EXPECT_EQ(t.Rekord(0)->NAZWA, QStringLiteral("A")) << "sorted by name";
}

TEST_F(OvrumZlecTable, ALocalStampLaterThanTheServersTakesOnlyTheIdAndTheStamp)
{
    TOBXML_Ovrum_Zlec t;
    server.fetches.push_back(
            {200, plan(5, 11, "2026-03-10 06:00:00", "A", "2026-03-10 05:00:00", item(0, "X", 1))});
    ASSERT_EQ(t.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    TRekOvrumPlan &a = *t.Rekord(0);
    // 46095 is 2026-03-14, later than the server's 2026-03-10 07:00:00 in the next reply, so the
    // local plan wins.
    a.XMODDATA = 46095;
    server.fetches.push_back(
            {200, plan(5, 11, "2026-03-10 06:00:00", "A", "2026-03-10 07:00:00", item(0, "Y", 1))});
    ASSERT_EQ(t.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    // The reference taken before the import is still used here: the plan is updated in place, not
    // replaced by a new record.
    EXPECT_EQ(a.Punkty.at(0).S_PA, QStringLiteral("X"));
    EXPECT_EQ(Robocze::DataCzasTekst(a.XDATA), "2026-03-10 07:00:00");
    EXPECT_EQ(a.XMODDATA, 46095);
}

TEST_F(OvrumZlecTable, AFailedImportChangesNothing)
{
    TOBXML_Ovrum_Zlec t;
    server.fetches.push_back({200, plan(5, 11, "2026-03-10 06:00:00", "A", "2026-03-10 05:00:00")});
    ASSERT_EQ(t.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    server.fetches.push_back({503, {}});
    EXPECT_EQ(t.PobierzZmianyZSerwera(QString(), 0, 0), 503);
    ASSERT_EQ(t.LiczbaRekordow(), 1);
    // Were the 503 handled as an empty reply, an import without scope would turn this XID into -1.
    EXPECT_EQ(t.Rekord(0)->XID, 11) << "a failure is no answer without the plan";
    EXPECT_FALSE(t.Rekord(0)->DoUsuniecia);
}

} // namespace
