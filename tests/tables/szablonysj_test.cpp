// The driving-style templates table: its file form, the assignment slots, and the exchange with
// the server (ids taken on export, the stamp cases of the import, the delete).
#include "tables/BXML_SzablonySJ.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::FakeExchange;

namespace {

// Fixture for the template table. A test either builds records in the shared table through
// szablon(), or loads text into a table of its own through wczytaj(); linie() turns one record
// back into its file lines for comparison.
class SzablonySJTabela : public velmo::test::TableFolderTest
{
protected:
    // The table is built at the first call and then kept, so all calls within one test see the
    // same records, and pointers returned by szablon() stay usable as long as the fixture lives.
    TOBXML_SzablonySJ &tab()
    {
        if (!m_tab)
            m_tab = std::make_unique<TOBXML_SzablonySJ>();
        return *m_tab;
    }
    // a template of the given id, added and sorted in
    TRekSzablonSJ *szablon(std::int32_t xid, const char *nazwa)
    {
        auto r = std::make_unique<TRekSzablonSJ>();
        // NowyRekord fills in the defaults first; the id and the name set afterwards replace what
        // it chose, so this order matters.
        tab().NowyRekord(*r);
        r->XID = xid;
        r->NAZWA = QString::fromUtf8(nazwa);
        // The table takes ownership here, and the plain pointer is kept for the test. Tests go on
        // using it after later sorts, which works because Rekordy holds pointers to the records
        // and not the records themselves.
        TRekSzablonSJ *p = tab().Dodaj(std::move(r));
        tab().Sortuj();
        return p;
    }
    std::unique_ptr<TOBXML_SzablonySJ> wczytaj(const QByteArray &text)
    {
        // EXPECT is used because the ASSERT macros of gtest return without a value and so cannot
        // stand in a function that returns something.
        EXPECT_TRUE(dir.write(QStringLiteral("BazyXML/demo/SzablonySJ.xml"), text));
        auto t = std::make_unique<TOBXML_SzablonySJ>();
        EXPECT_TRUE(t->Wczytaj());
        return t;
    }
    static QList<QByteArray> linie(const TOBXML_SzablonySJ &t, const TRekSzablonSJ &r)
    {
        QList<QByteArray> l;
        t.RekordDoTekstu(r, l);
        return l;
    }
    std::unique_ptr<TOBXML_SzablonySJ> m_tab;
};

// Counts the occupied slots over all assignment records. A slot is occupied when its vehicle is
// not 0; templates are passed over, since their slots carry no assignments.
int liczbaSlotow(const TOBXML_SzablonySJ &t)
{
    int n = 0;
    for (const auto &r : t.Rekordy)
        if (r->I_TP == TOBXML_SzablonySJ::kPrzypisania)
            for (const TSlotSJ &s : r->Sloty)
                n += s.Pojazd != 0;
    return n;
}

} // namespace

TEST_F(SzablonySJTabela, ATemplateIsWrittenHeaderFirstThenItsParametersInTagOrder)
{
    TRekSzablonSJ *r = szablon(-1, "Miasto");
    r->Parametry.Style[0].Nazwa = QStringLiteral("Bardzo dluga nazwa klasy stylu");
    const QList<QByteArray> l = linie(tab(), *r);
    // One opening tag, 7 header lines, 31 numbers, 8 style names and the closing tag make 48
    // lines. The number I_nn therefore stands at index 7 + nn, for example I_19 at 26, and the
    // name S_nn at 38 + nn, so S_08 is at 46.
    ASSERT_EQ(l.size(), 1 + 7 + 31 + 8 + 1);
    const char *heads[] = {"SN", "DATA", "XDATA", "XID", "XMODDATA", "NAZWA", "I_TP"};
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(l[1 + i].startsWith(QByteArray("\t<" + QByteArray(heads[i]) + ">")))
                << l[1 + i].constData();
    EXPECT_EQ(l[0], "<SZBSJ>");
    // A record that has never been exchanged has no server stamp; its line is still written, with
    // nothing between the tags, so the header keeps its seven lines.
    EXPECT_EQ(l[3], "\t<XDATA></XDATA>");
    EXPECT_EQ(l[8], "\t<I_01>100</I_01>");
    EXPECT_EQ(l[10], "\t<I_03>0</I_03>");  // points low before the event rows
    EXPECT_EQ(l[26], "\t<I_19>-1</I_19>"); // points optimal keeps its tag number
    EXPECT_EQ(l[21], "\t<I_14>0</I_14>");
    EXPECT_EQ(l[22], "\t<I_15>" + QByteArray::number(kolorRGB(248, 218, 152)) + "</I_15>");
    EXPECT_EQ(l[39], "\t<S_01>Bardzo dluga nazwa k</S_01>"); // cut to 20
    EXPECT_EQ(l[46], "\t<S_08>" + bajtyPola(QStringLiteral(u"Oszczędny"), 20) + "</S_08>");
    EXPECT_EQ(l.back(), "</SZBSJ>");
}

TEST_F(SzablonySJTabela, SlotTagsOutsideOneToThirtyTwoAreIgnoredAndSlotsWithoutATemplateNotWritten)
{
    // The first record mixes usable slots with tags that only look like slots. I_TP2 must not be
    // taken for I_TP: read that way it would turn the record into a template, and the slot count
    // below would be 0 instead of 3.
    const auto t
            = wczytaj("<SZBSJ>\r\n\t<XID>4</XID>\r\n\t<NAZWA>pow4</NAZWA>\r\n\t<I_TP>2</I_TP>\r\n"
                      "\t<I_P0>11</I_P0>\r\n\t<I_S0>1</I_S0>\r\n"     // no slot 0
                      "\t<I_P33>12</I_P33>\r\n\t<I_D33>1</I_D33>\r\n" // nor 33
                      "\t<I_P1>13</I_P1>\r\n\t<I_D1>3</I_D1>\r\n\t<I_V1>60</I_V1>\r\n"
                      "\t<I_P2>14</I_P2>\r\n\t<I_V2>70</I_V2>\r\n" // only a speed
                      "\t<I_P32>15</I_P32>\r\n\t<I_S32>-2</I_S32>\r\n"
                      "\t<I_Px5>16</I_Px5>\r\n\t<I_TP2>1</I_TP2>\r\n\t<OBCY>1</OBCY>\r\n"
                      "</SZBSJ>\r\n"
                      "<SZBSJ>\r\n\t<XID>3</XID>\r\n\t<I_TP>x</I_TP>\r\n\t<I_05>abc</I_05>\r\n"
                      "\t<S_02>Szybki</S_02>\r\n</SZBSJ>\r\n");
    ASSERT_EQ(t->LiczbaRekordow(), 2);
    // The record with id 3 comes second in the text but first in the table, so loading sorts by id
    // and not by the order in the file.
    const TRekSzablonSJ &tmpl = *t->Rekord(0); // sorted by id
    EXPECT_EQ(tmpl.XID, 3);
    EXPECT_EQ(tmpl.I_TP, 1);               // unreadable: 1
    EXPECT_EQ(tmpl.Parametry.Interwal, 0); // unreadable: 0
    EXPECT_EQ(tmpl.Parametry.Style[1].Nazwa, QStringLiteral("Szybki"));
    EXPECT_EQ(tmpl.Parametry.PunktyAlarm, 100); // missing: the default
    const TRekSzablonSJ &pow = *t->Rekord(1);
    // The fields are vehicle, city template, road template and speed limit, read from the tags P,
    // S, D and V. A tag that is missing leaves 0 in its field.
    EXPECT_EQ(pow.Slot(1), (TSlotSJ{13, 0, 3, 60}));
    EXPECT_EQ(pow.Slot(2), (TSlotSJ{14, 0, 0, 70}));
    EXPECT_EQ(pow.Slot(32), (TSlotSJ{15, -2, 0, 0}));
    // Slot 2 counts here because it has a vehicle, although it has no template and is dropped when
    // the record is written.
    EXPECT_EQ(liczbaSlotow(*t), 3);

    const QList<QByteArray> l = linie(*t, pow);
    // Skips the opening tag with the seven header lines and leaves out the closing tag: 8 lines in
    // front and 1 behind. What remains is four lines for each written slot, zeros included, and
    // none for slot 2.
    const QList<QByteArray> sloty = l.mid(8, l.size() - 9);
    EXPECT_EQ(sloty,
              (QList<QByteArray>{"\t<I_P1>13</I_P1>", "\t<I_S1>0</I_S1>", "\t<I_D1>3</I_D1>",
                                 "\t<I_V1>60</I_V1>", "\t<I_P32>15</I_P32>", "\t<I_S32>-2</I_S32>",
                                 "\t<I_D32>0</I_D32>", "\t<I_V32>0</I_V32>"}));
}

TEST_F(SzablonySJTabela, AssignmentsFillFreeSlotsThenANewRecordAndFreedSlotsAreReused)
{
    szablon(-1, "Miasto");
    szablon(-2, "Droga");
    // An assignment record has 32 slots, so these vehicles fill exactly one: vehicle 1 goes to
    // slot 1, vehicle 32 to slot 32. With the two templates that makes three records, the new one
    // taking the next free local id, -3.
    for (std::int32_t v = 1; v <= 32; ++v)
        tab().PrzypiszSzablon(v, -1, true);
    ASSERT_EQ(tab().LiczbaRekordow(), 3);
    const TRekSzablonSJ *pierwszy = tab().Rekord(0); // the lowest id sorts first
    EXPECT_EQ(pierwszy->I_TP, TOBXML_SzablonySJ::kPrzypisania);
    EXPECT_EQ(pierwszy->NAZWA, QStringLiteral("pow-3"));

    // vehicle 7 has only a city template: clearing it frees slot 7, which vehicle 40 then takes
    const TDateTime before = pierwszy->XMODDATA;
    tab().UsunPrzypisanie(7, true);
    // Vehicle 7 had nothing but the city template, so losing it empties the slot: 32 - 1 = 31.
    EXPECT_EQ(liczbaSlotow(tab()), 31);
    tab().PrzypiszSzablon(40, -2, true);
    EXPECT_EQ(pierwszy->Slot(7), (TSlotSJ{40, -2, 0, 0}));
    // Only "not earlier" is required, because both stamps may fall on the same tick of the clock.
    EXPECT_GE(pierwszy->XMODDATA, before);
    EXPECT_EQ(tab().LiczbaRekordow(), 3);

    // every slot used: a new record with a negative id in its name
    tab().PrzypiszSzablon(33, -2, false);
    ASSERT_EQ(tab().LiczbaRekordow(), 4);
    // The id -4 is lower than -3, so the new record moves to the front. The pointer pierwszy still
    // means the older record, which is now at index 1.
    const TRekSzablonSJ *drugi = tab().Rekord(0);
    EXPECT_EQ(drugi->XID, -4);
    EXPECT_EQ(drugi->NAZWA, QStringLiteral("pow-4"));
    EXPECT_EQ(drugi->Slot(1), (TSlotSJ{33, 0, -2, 0}));

    struct Krok
    {
        const char *what;
        std::function<void(TOBXML_SzablonySJ &)> op;
        std::int32_t vehicle, city, road, speed;
    };
    // The steps run in this order on the same table and each builds on the one before. Vehicle 5
    // starts with the city template -1 from the loop above; vehicle 99 has no slot at all.
    const Krok kroki[] = {
            {"a road template beside the city one",
             [](auto &t) { t.PrzypiszSzablon(5, -2, false); }, 5, -1, -2, 0},
            {"the speed", [](auto &t) { t.UstawPredkoscGraniczna(5, 55); }, 5, -1, -2, 55},
            {"the city template cleared keeps the slot",
             [](auto &t) { t.UsunPrzypisanie(5, true); }, 5, 0, -2, 55},
            {"no slot: no speed", [](auto &t) { t.UstawPredkoscGraniczna(99, 40); }, 99, 0, 0, 0},
    };
    for (const Krok &k : kroki) {
        SCOPED_TRACE(k.what);
        k.op(tab());
        // The 7s are values no step expects, so a call that left its output arguments untouched,
        // for instance for a vehicle without a slot, would be noticed.
        std::int32_t road = 7, speed = 7;
        EXPECT_EQ(tab().SzablonyPojazdu(k.vehicle, road, speed), k.city);
        EXPECT_EQ(road, k.road);
        EXPECT_EQ(speed, k.speed);
    }
    // After all steps vehicle 5 is still in the slot it was first given; changing its templates or
    // speed does not move it.
    EXPECT_EQ(pierwszy->Slot(5), (TSlotSJ{5, 0, -2, 55}));
}

TEST_F(SzablonySJTabela, UnusedTemplatesGoAndIdsMoveInEverySlot)
{
    szablon(-1, "A");
    szablon(-2, "B");
    szablon(-3, "C");
    tab().PrzypiszSzablon(1, -1, true);
    tab().PrzypiszSzablon(2, -2, false);
    tab().PrzypiszSzablon(3, -1, false);
    // Template -1 is in use twice, as the city template of vehicle 1 and as the road template of
    // vehicle 3. Template -3 is in no slot.
    EXPECT_FALSE(tab().SzablonNieuzywany(-1));
    EXPECT_TRUE(tab().SzablonNieuzywany(-3));
    tab().UsunNieuzywaneSzablony();
    // A, B and the assignment record are left. The clean-up must spare the assignment record,
    // although no slot refers to its id either.
    EXPECT_EQ(tab().LiczbaRekordow(), 3);
    EXPECT_EQ(tab().SzablonWgXID(-3), nullptr);
    ASSERT_NE(tab().SzablonWgXID(-2), nullptr);
    EXPECT_EQ(tab().SzablonWgXID(-2)->NAZWA, QStringLiteral("B"));
    // In a slot 0 means "no template", so looking it up must find nothing.
    EXPECT_EQ(tab().SzablonWgXID(0), nullptr);

    // The id has to change in both fields of a slot: vehicle 1 holds it as the city template,
    // vehicle 3 as the road template.
    tab().ZamienIdSzablonu(-1, 17);
    std::int32_t road = 0, speed = 0;
    EXPECT_EQ(tab().SzablonyPojazdu(1, road, speed), 17);
    EXPECT_EQ(tab().SzablonyPojazdu(3, road, speed), 0);
    EXPECT_EQ(road, 17);
    tab().UsunSzablon(-2);
    EXPECT_EQ(tab().SzablonWgXID(-2), nullptr);
}

TEST_F(SzablonySJTabela, LocalCopiesGetNewIdsBelowTheOthersWithTheirReferences)
{
    TRekSzablonSJ *a = szablon(10, "A");
    TRekSzablonSJ *b = szablon(-1, "B");
    tab().PrzypiszSzablon(1, 10, true);
    tab().PrzypiszSzablon(1, -1, false);
    // The lowest id so far was -1, so the assignment record created by the first PrzypiszSzablon
    // got -2.
    TRekSzablonSJ *pow = tab().SzablonWgXID(-2);
    ASSERT_NE(pow, nullptr);
    // From here the records are made to look as if the server had numbered them: ids 10, 20 and 30
    // with equal stamps. Changing b->XID by hand does not touch the slots, hence the separate
    // ZamienIdSzablonu.
    b->XID = 30;
    tab().ZamienIdSzablonu(-1, 30);
    pow->XID = 20;
    for (TRekSzablonSJ *r : {a, b, pow})
        r->XDATA = r->XMODDATA = 46000;
    // The ids were changed behind the table's back, so it has to be sorted again before anything
    // relies on the order.
    tab().Sortuj();
    EXPECT_FALSE(tab().SaNiewyslane());
    tab().UstawJakoLokalne();
    EXPECT_TRUE(tab().SaNiewyslane());
    std::vector<std::int32_t> ids;
    for (const auto &r : tab().Rekordy)
        ids.push_back(r->XID);
    // In id order 10 became -1, 20 became -2 and 30 became -3. Sorted by the new ids the records
    // now stand the other way round.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{-3, -2, -1}));
    EXPECT_EQ(a->XID, -1);
    EXPECT_EQ(pow->NAZWA, QStringLiteral("pow-2"));
    std::int32_t road = 0, speed = 0;
    // The slot of vehicle 1 follows both templates: its city template went from 10 to -1, its road
    // template from 30 to -3.
    EXPECT_EQ(tab().SzablonyPojazdu(1, road, speed), -1);
    EXPECT_EQ(road, -3);
}

TEST_F(SzablonySJTabela, AnExportGivesTheServersIdsToTheSlotsAndTheAssignmentRecordsNames)
{
    FakeExchange fake;
    szablon(-1, "Miasto");
    tab().PrzypiszSzablon(8, -1, true); // the assignment record -2 "pow-2"
    // Each R row of the answer holds the record's name, the id given by the server and the id it
    // was sent with, so -1 becomes 41 and -2 becomes 42.
    fake.exports.push_back({200, "\r\n<XDATA>2024-03-15 12:00:00</XDATA>"
                                 "\r\n<R>Miasto;41;-1</R>"
                                 "\r\n<R>pow-2;42;-2</R>"});
    EXPECT_EQ(tab().WyslijNaSerwer(nullptr), 200);
    ASSERT_EQ(fake.exported.size(), 1);
    TRekSzablonSJ *t = tab().SzablonWgXID(41);
    TRekSzablonSJ *p = tab().SzablonWgXID(42);
    ASSERT_TRUE(t && p);
    // The name of an assignment record is "pow" followed by its id, so it has to change with the
    // id: pow-2 becomes pow42.
    EXPECT_EQ(p->NAZWA, QStringLiteral("pow42"));
    std::int32_t road = 0, speed = 0;
    EXPECT_EQ(tab().SzablonyPojazdu(8, road, speed), 41);
    EXPECT_EQ(t->XDATA, dataPola("2024-03-15 12:00:00"));
    EXPECT_EQ(t->XMODDATA, t->XDATA);
    // the server holds the slots with the old id: the record is offered again
    EXPECT_GT(p->XMODDATA, p->XDATA);
    EXPECT_TRUE(tab().SaNiewyslane());

    // the file has the new state
    TOBXML_SzablonySJ again;
    // A second table reads the file without an explicit Zapisz in this test, so the export itself
    // must have saved the new ids.
    ASSERT_TRUE(again.Wczytaj());
    EXPECT_EQ(again.SzablonyPojazdu(8, road, speed), 41);

    fake.exports.push_back({200, "\r\n<XDATA>2024-03-15 12:01:00</XDATA>\r\n<R>pow42;42;42</R>"});
    // Only the assignment record is sent this time. The answer repeats its id as both old and new,
    // because it already has a server id.
    std::vector<TRekSzablonSJ *> tylko{p};
    EXPECT_EQ(tab().WyslijNaSerwer(&tylko), 200);
    EXPECT_FALSE(tab().SaNiewyslane());
    // The second request carries the template's server id in the slot, which brings the server's
    // copy into step and leaves nothing unsent.
    EXPECT_TRUE(fake.exported[1].join('\n').contains("<I_S1>41</I_S1>"));
}

TEST_F(SzablonySJTabela, AnImportTakesNewerRecordsAddsNewOnesAndMakesVanishedOnesLocal)
{
    FakeExchange fake;
    TRekSzablonSJ *starszy = szablon(5, "stary");
    starszy->XDATA = starszy->XMODDATA = dataPola("2024-03-01 10:00:00");
    TRekSzablonSJ *mlodszy = szablon(6, "mój");
    mlodszy->XDATA = dataPola("2024-03-01 10:00:00");
    // Changed here on the 9th, later than the server's stamp of the 5th, so the import must not
    // overwrite it.
    mlodszy->XMODDATA = dataPola("2024-03-09 10:00:00");
    TRekSzablonSJ *usuniety = szablon(9, "usunięty");
    usuniety->XDATA = usuniety->XMODDATA = dataPola("2024-03-01 10:00:00");
    tab().PrzypiszSzablon(3, 9, true);
    tab().Sortuj();
    ASSERT_TRUE(tab().Zapisz());

    // The answer holds the ids 5, 6 and 7. Id 9 is left out on purpose: a record with a server id
    // that the answer does not mention counts as deleted there.
    fake.fetches.push_back(
            {200, velmo::test::rk(1, "nowa nazwa", 5, "2024-03-05 10:00:00", "2024-03-05 10:00:00",
                                  "\r\n\t<I_TP>1</I_TP>\r\n\t<I_01>7</I_01>")
                          + velmo::test::rk(1, "serwera", 6, "2024-03-05 10:00:00",
                                            "2024-03-05 10:00:00")
                          + velmo::test::rk(1, "z serwera", 7, "2024-03-05 10:00:00",
                                            "2024-03-05 10:00:00")});
    EXPECT_EQ(tab().PobierzZmianyZSerwera(QString(), 0, 0), 200);
    ASSERT_EQ(fake.fetched.size(), 1);
    EXPECT_EQ(fake.fetched[0].typ, 15);

    const TDateTime serwer = dataPola("2024-03-05 10:00:00");
    // overwritten from the server: changed locally afterwards
    EXPECT_EQ(starszy->NAZWA, QStringLiteral("nowa nazwa"));
    EXPECT_EQ(starszy->Parametry.PunktyAlarm, 7);
    EXPECT_EQ(starszy->XDATA, serwer);
    EXPECT_GT(starszy->XMODDATA, serwer);
    // changed here later: keeps its content, takes the stamp
    EXPECT_EQ(mlodszy->NAZWA, QStringLiteral("mój"));
    EXPECT_EQ(mlodszy->XDATA, serwer);
    // added from the server: in step
    const TRekSzablonSJ *dodany = tab().SzablonWgXID(7);
    ASSERT_NE(dodany, nullptr);
    EXPECT_EQ(dodany->XMODDATA, dodany->XDATA);
    // deleted on the server: local again, its slots follow
    EXPECT_LT(usuniety->XID, 0);
    std::int32_t road = 0, speed = 0;
    EXPECT_EQ(tab().SzablonyPojazdu(3, road, speed), usuniety->XID);
    // One record has changed its id during the import, so this checks that the order and the
    // search by id still agree.
    EXPECT_EQ(tab().Rekord(0), tab().SzablonWgXID(tab().Rekord(0)->XID));
}

TEST_F(SzablonySJTabela, AFailedImportLeavesTheTableAsItWas)
{
    FakeExchange fake;
    TRekSzablonSJ *a = szablon(5, "A");
    a->XDATA = a->XMODDATA = 45000;
    tab().PrzypiszSzablon(3, 5, false);
    tab().Sortuj();
    // The records are kept as text, so the comparison covers every written field and, going index
    // by index, their order as well.
    std::vector<QList<QByteArray>> przed;
    for (const auto &r : tab().Rekordy)
        przed.push_back(linie(tab(), *r));
    fake.fetches.push_back({212, {}});
    EXPECT_EQ(tab().PobierzZmianyZSerwera(QString(), 0, 0), 212);
    ASSERT_EQ(tab().LiczbaRekordow(), int(przed.size()));
    for (int i = 0; i < tab().LiczbaRekordow(); ++i) {
        EXPECT_EQ(linie(tab(), *tab().Rekord(i)), przed[size_t(i)]);
        // The mark must not stay set after a failed import, or it would show up as a difference
        // the record's text does not reveal.
        EXPECT_FALSE(tab().Rekord(i)->NieSpotkany);
    }
    ASSERT_NE(tab().SzablonWgXID(5), nullptr);
}

TEST_F(SzablonySJTabela, DeletionSendsTheServerIdsAndAnEmptyTextOnlyWithoutAList)
{
    FakeExchange fake;
    TRekSzablonSJ *a = szablon(5, "A");
    TRekSzablonSJ *b = szablon(8, "B");
    TRekSzablonSJ *lokalny = szablon(-1, "C");
    // Two answers for three calls: the call with only a local record must succeed without asking
    // the server.
    fake.deletions = {{200, {}}, {200, {}}};
    // The local record stands between the two others to show that it is skipped without disturbing
    // the list of ids.
    const std::vector<TRekSzablonSJ *> obie{a, lokalny, b};
    const std::vector<TRekSzablonSJ *> tylkoLokalny{lokalny};
    EXPECT_EQ(tab().UsunNaSerwerze(obie), 200);
    EXPECT_EQ(tab().UsunNaSerwerze(tylkoLokalny), 200);
    EXPECT_EQ(tab().UsunNaSerwerze(nullptr), 200);
    // Two texts for three calls. A null list sends "XID:" with no ids, whereas a list holding only
    // local records sends nothing, so the two cases cannot be confused.
    EXPECT_EQ(fake.deleted, (QList<QByteArray>{"XID:5,8", "XID:"}));
}
