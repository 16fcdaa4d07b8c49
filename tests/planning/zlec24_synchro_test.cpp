// The synchronisation of daily orders, its logic without the window: export in batches of 101
// with its message, delete of marked orders here and on the server, the header's sort rule, the
// rows' colours, marking by buttons, double click and drag, and refused re-entry.
#include "planning/Zlec24_Synchro.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"
#include "tables/BXML_Zlec24_Zlec.h"
#include "tables/TablesTestSupport.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// The tests fill a table with orders, make the logic over it and call the commands that the
// window's buttons and mouse would call. Pokaz must run first, since it builds the list that
// sorting, marking and row numbers refer to. Marks are kept in the order records themselves, in
// Zaznaczony, and export and delete work on the marked ones. The server is replaced either by
// functions passed in TUslugi or by a FakeExchange beneath the table's own export and delete, and
// the scripted services record questions, messages and progress bars.
TDateTime day(int y, int m, int d)
{
    return fromQDate(QDate(y, m, d));
}

// Used as a base class, so that the temporary data directory is set before the fixture's table is
// constructed.
struct Folder
{
    Folder()
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
    test::TempProgramFolder dir;
    Toglowny g;
};

class Zlec24Synchro : public ::testing::Test, protected Folder
{
protected:
    void SetUp() override { setUi(&ui); }
    void TearDown() override { setUi(nullptr); }

    // Adds an order to t, which keeps ownership; the returned pointer is good only while the
    // record stays in the table. With inStep false, XDATA is 0 and differs from XMODDATA, which
    // makes the order one that was changed here and must be exported.
    TRekBXML_Zlec24_Zlec *order(const QString &name, std::int32_t xid, TDateTime date,
                                bool inStep = true)
    {
        auto r = std::make_unique<TRekBXML_Zlec24_Zlec>();
        r->NAZWA = name;
        r->XID = xid;
        r->SN = 100001;
        r->DATA = date;
        r->XDATA = inStep ? 45000 : 0;
        r->XMODDATA = 45000;
        return t.Dodaj(std::move(r));
    }
    // Fills in a vehicle name function only when the test gave none. The export and import
    // functions may stay empty; the table's own export is then used.
    TZlec24SynchroLogika logic(TZlec24SynchroLogika::TUslugi u = {})
    {
        if (!u.nazwaPojazdu)
            u.nazwaPojazdu = [](std::int32_t sn) {
                return QStringLiteral("WE %1").arg(sn);
            };
        return TZlec24SynchroLogika(t, std::move(u));
    }
    // Reads the names in the order of the displayed list, not in that of the table.
    std::vector<QString> names(const TZlec24SynchroLogika &s) const
    {
        std::vector<QString> v;
        for (const auto *r : s.Lista())
            v.push_back(r->NAZWA);
        return v;
    }

    ScriptedUiServices ui;
    TOBXML_Zlec24_Zlec t;
};

TEST_F(Zlec24Synchro, ExportGoesInBatchesOf101AndTellsWhatFailed)
{
    // The ids run from -1 to -150, so none of these orders is known to the server yet.
    for (int i = 0; i < 150; ++i)
        order(QStringLiteral("%1/2013").arg(i + 1, 5, 10, QLatin1Char('0')), -1 - i,
              day(2013, 5, 10));
    std::vector<int> batches;
    TZlec24SynchroLogika::TUslugi u;
    u.eksportuj = [&](const std::vector<TRekBXML_Zlec24_Zlec *> &b) {
        batches.push_back(int(b.size()));
        // The first batch is accepted and any later one refused, which makes the export a partial
        // success.
        return batches.size() == 1 ? 200 : 212;
    };
    TZlec24SynchroLogika s = logic(u);
    s.Pokaz();
    s.ZaznaczWszystkie(true);
    // The 150 orders go out as 101 and 49. Only the accepted batch counts, so the result and the
    // message both say 101.
    EXPECT_EQ(s.Eksportuj(), 101);
    EXPECT_EQ(batches, (std::vector<int>{101, 49}));
    const auto shows = ui.callsOf(QStringLiteral("progressShow"));
    ASSERT_EQ(shows.size(), 1);
    EXPECT_EQ(shows[0].text, QStringLiteral("Trwa synchronizacja..."));
    EXPECT_EQ(shows[0].caption, QStringLiteral("1"));
    // One bar covers the whole export, however many batches it takes.
    EXPECT_EQ(ui.callsOf(QStringLiteral("progressHide")).size(), 1);
    EXPECT_EQ(ui.messages(),
              QStringList{QStringLiteral("Nie wyeksportowano wszystkich zleceń: 101/150")});
    EXPECT_EQ(ui.callsOf(QStringLiteral("message"))[0].caption, QStringLiteral("Uwaga"));
    // The marks go from the 49 refused orders as well, so a second attempt needs them marked
    // again.
    EXPECT_EQ(s.LiczbaZaznaczonych(), 0) << "unmarked afterwards";

    // nothing marked: one empty batch, which the table answers without the server
    ui.clear();
    // Emptying the record also makes the next batch the first one again, which the function above
    // answers with 200.
    batches.clear();
    EXPECT_EQ(s.Eksportuj(), 0);
    EXPECT_EQ(batches, (std::vector<int>{0}));
    // Zero of zero counts as complete, so no message appears.
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(Zlec24Synchro, TheTablesExportIsTheDefault)
{
    test::FakeExchange fake;
    // The first order has never been sent; the second has an id and is in step, so the button must
    // pass it over.
    TRekBXML_Zlec24_Zlec *a = order(QStringLiteral("00001/2013"), -1, day(2013, 5, 10), false);
    order(QStringLiteral("00002/2013"), 7, day(2013, 5, 10));
    TZlec24SynchroLogika s = logic();
    s.Pokaz();
    s.ZaznaczNiezsynchronizowane();
    EXPECT_EQ(s.LiczbaZaznaczonych(), 1);
    // The answer pairs the old id -1 with the new id 31, and the export writes the new one into
    // the record.
    fake.exports.push_back(
            {200, "\r\n<XDATA>2013-05-09 10:00:00</XDATA>\r\n<R>00001/2013;31;-1</R>"});
    EXPECT_EQ(s.Eksportuj(), 1);
    ASSERT_EQ(fake.exported.size(), 1);
    EXPECT_EQ(fake.exported[0].count("<RK>"), 1) << "only the marked order";
    EXPECT_EQ(a->XID, 31);
    // The export also brings the order in step, so it would not be chosen again.
    EXPECT_FALSE(TZlec24SynchroLogika::DoEksportu(*a));
}

TEST_F(Zlec24Synchro, DeleteSendsTheServerOrdersAndRemovesAllMarked)
{
    test::FakeExchange fake;
    order(QStringLiteral("00001/2013"), 12, day(2013, 5, 10));
    order(QStringLiteral("00002/2013"), -1, day(2013, 5, 10));
    order(QStringLiteral("00003/2013"), 57, day(2013, 5, 10));
    order(QStringLiteral("00004/2013"), 60, day(2013, 5, 10));
    TZlec24SynchroLogika s = logic();
    s.Pokaz();
    // Rows 0 to 2 are marked; the order with id 60 is not and must survive.
    for (int i = 0; i < 3; ++i)
        s.Przelacz(i);
    ui.queueYesNo(false);
    EXPECT_FALSE(s.Usun());
    EXPECT_EQ(t.LiczbaRekordow(), 4) << "No ends";
    EXPECT_TRUE(fake.deleted.isEmpty());

    // The server refuses, yet the local delete goes on.
    fake.deletions.push_back({500, {}});
    ui.queueYesNo(true);
    EXPECT_TRUE(s.Usun());
    ASSERT_EQ(fake.deleted.size(), 1);
    // The order with id -1 is left out of the request, since the server has never had it. That is
    // also why the message counts 0 of 2 although three orders were marked.
    EXPECT_EQ(fake.deleted[0], "XID:12,57");
    EXPECT_EQ(ui.callsOf(QStringLiteral("yesno"))[1].text, QStringLiteral("Proszę potwierdzić"));
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Nie usunięto wszystkich zleceń: 0/2")});
    ASSERT_EQ(t.LiczbaRekordow(), 1) << "removed here whatever the server said";
    EXPECT_EQ(t.Rekord(0)->XID, 60);
    EXPECT_EQ(s.LiczbaWierszy(), 1);
    // A second table reads the file, which shows that the removal reached the disk and not only
    // the memory.
    TOBXML_Zlec24_Zlec file;
    ASSERT_TRUE(file.WczytajZlecenia());
    EXPECT_EQ(file.LiczbaRekordow(), 1) << "saved";
}

TEST_F(Zlec24Synchro, TheHeaderSortSequence)
{
    // The orders are added out of sequence, so the first comparison shows that Pokaz sorts them by
    // number.
    order(QStringLiteral("00003/2013"), 3, day(2013, 5, 11));
    order(QStringLiteral("00001/2013"), 1, day(2013, 5, 12));
    order(QStringLiteral("00004/2013"), 4, day(2013, 5, 10));
    order(QStringLiteral("00002/2013"), 2, day(2013, 5, 11));
    TZlec24SynchroLogika s = logic();
    s.Pokaz();
    EXPECT_EQ(names(s),
              (std::vector<QString>{"00001/2013", "00002/2013", "00003/2013", "00004/2013"}));
    // The list is already sorted by this column, so the click only reverses it.
    s.KliknijNaglowek(TZlec24SynchroLogika::KolZlecenie);
    EXPECT_TRUE(s.Malejaco());
    EXPECT_EQ(names(s),
              (std::vector<QString>{"00004/2013", "00003/2013", "00002/2013", "00001/2013"}));
    s.KliknijNaglowek(TZlec24SynchroLogika::KolDzien);
    EXPECT_TRUE(s.Malejaco()) << "another column keeps the direction";
    // Here the tie-break follows the direction: the two orders of 11 May stand as 3, 2 while
    // descending, and as 2, 3 after the next click.
    EXPECT_EQ(names(s),
              (std::vector<QString>{"00001/2013", "00003/2013", "00002/2013", "00004/2013"}));
    s.KliknijNaglowek(TZlec24SynchroLogika::KolDzien);
    EXPECT_FALSE(s.Malejaco());
    EXPECT_EQ(names(s),
              (std::vector<QString>{"00004/2013", "00002/2013", "00003/2013", "00001/2013"}))
            << "ties by number";
    // Showing the table again drops the chosen column and direction.
    s.Pokaz();
    EXPECT_EQ(s.KolumnaSortowania(), 0);
    EXPECT_FALSE(s.Malejaco());
}

TEST_F(Zlec24Synchro, TextsSortAsBytesAndCellsShowTheOrder)
{
    TRekBXML_Zlec24_Zlec *a = order(QStringLiteral("00001/2013"), 1, day(2013, 5, 11));
    TRekBXML_Zlec24_Zlec *b = order(QStringLiteral("00002/2013"), 2, day(2013, 5, 11));
    TRekBXML_Zlec24_Zlec *c = order(QStringLiteral("00003/2013"), 3, day(2013, 5, 11));
    // Compared as bytes, "Z" is 0x5A, "a" is 0x61 and "Ż" is 0xAF, so the drivers run Zenon, adam,
    // Żak. An alphabetical sort would put adam first.
    a->S_NKR = QStringLiteral("Żak"); // 0xAF in cp1250, after every ASCII letter
    b->S_NKR = QStringLiteral("adam");
    c->S_NKR = QStringLiteral("Zenon");
    a->S_NTR = QStringLiteral("Łódź – Kutno");
    a->S_OPS = QStringLiteral("pilne");
    TZlec24SynchroLogika s = logic();
    s.Pokaz();
    s.KliknijNaglowek(TZlec24SynchroLogika::KolKierowca);
    EXPECT_FALSE(s.Malejaco());
    EXPECT_EQ(names(s), (std::vector<QString>{"00003/2013", "00002/2013", "00001/2013"}));
    // After the sort the order of "Żak" is the last of three.
    const int row = 2;
    EXPECT_EQ(s.Tekst(TZlec24SynchroLogika::KolZlecenie, row), QStringLiteral("00001/2013"));
    EXPECT_EQ(s.Tekst(TZlec24SynchroLogika::KolDzien, row), QStringLiteral("2013-05-11"));
    EXPECT_EQ(s.Tekst(TZlec24SynchroLogika::KolPojazd, row), QStringLiteral("WE 100001"));
    EXPECT_EQ(s.Tekst(TZlec24SynchroLogika::KolTrasa, row), a->S_NTR);
    EXPECT_EQ(s.Tekst(TZlec24SynchroLogika::KolOpis, row), QStringLiteral("pilne"));
    EXPECT_EQ(TZlec24SynchroLogika::Naglowek(TZlec24SynchroLogika::KolDzien),
              QStringLiteral("Dzień"));
}

TEST_F(Zlec24Synchro, RowColours)
{
    order(QStringLiteral("1"), 5, day(2013, 5, 11));        // in step
    order(QStringLiteral("2"), 6, day(2013, 5, 11), false); // changed here
    order(QStringLiteral("3"), -2, day(2013, 5, 11));       // never sent
    TZlec24SynchroLogika s = logic();
    s.Pokaz();
    // Orders changed here and orders never sent share one colour; only those in step have the
    // other.
    EXPECT_EQ(s.Tlo(0), kolorRGB(255, 251, 240));
    EXPECT_EQ(s.Tlo(1), kolorRGB(224, 252, 252));
    EXPECT_EQ(s.Tlo(2), kolorRGB(224, 252, 252));
    s.Przelacz(0);
    s.Przelacz(1);
    // The results are cut, not rounded: 255 gives 216.75 and becomes 216, 251 gives 213.35 and
    // becomes 213, and 240 gives exactly 204.
    EXPECT_EQ(s.Tlo(0), kolorRGB(216, 213, 204)) << "85 % of each component";
    EXPECT_EQ(s.Tlo(1), kolorRGB(190, 214, 214));
    // This sets the marks anew rather than adding to them or toggling: row 0 loses its mark, row 1
    // keeps it and row 2 gains one.
    s.ZaznaczNiezsynchronizowane();
    EXPECT_EQ(s.Lista()[0]->Zaznaczony, 0);
    EXPECT_EQ(s.Lista()[1]->Zaznaczony, 1);
    EXPECT_EQ(s.Lista()[2]->Zaznaczony, 1);
}

TEST_F(Zlec24Synchro, DoubleClickAndDragMarking)
{
    // The names "0" to "5" sort in the order they are added, so a row number equals i.
    for (int i = 0; i < 6; ++i)
        order(QStringLiteral("%1").arg(i), i + 1, day(2013, 5, 11));
    TZlec24SynchroLogika s = logic();
    std::vector<int> selected;
    // Records each row that the logic asks the grid to select.
    s.wybierz = [&](int w) {
        selected.push_back(w);
    };
    s.Pokaz();
    s.DwuKlik(4);
    EXPECT_EQ(s.Lista()[4]->Zaznaczony, 1);
    s.DwuKlik(4);
    EXPECT_EQ(s.Lista()[4]->Zaznaczony, 0);

    // A press with the left button only remembers its row; nothing is marked until the pointer
    // reaches another one.
    s.MyszWcisnieta(false, 1);
    EXPECT_TRUE(selected.empty()) << "only the right button selects";
    // The grid may report the same row many times in one drag. Rows 2 and 3 are toggled when first
    // entered and then left alone; toggling at each entry would clear both again.
    for (int w : {1, 2, 3, 2, 1, 3})
        s.WyborWiersza(w);
    s.MyszZwolniona();
    EXPECT_EQ(s.Lista()[1]->Zaznaczony, 0) << "the row of the press";
    EXPECT_EQ(s.Lista()[2]->Zaznaczony, 1) << "once per drag";
    EXPECT_EQ(s.Lista()[3]->Zaznaczony, 1);
    s.WyborWiersza(5);
    EXPECT_EQ(s.Lista()[5]->Zaznaczony, 0) << "no drag after the release";

    // A new press forgets the rows of the drag before, so row 2 can be toggled back. Row 3 keeps
    // its mark because this time it is the row of the press.
    s.MyszWcisnieta(true, 3);
    EXPECT_EQ(selected, std::vector<int>{3});
    s.WyborWiersza(2);
    s.MyszZwolniona();
    EXPECT_EQ(s.Lista()[2]->Zaznaczony, 0) << "a second drag toggles again";
    EXPECT_EQ(s.Lista()[3]->Zaznaczony, 1);
}

TEST_F(Zlec24Synchro, ServerWorkRefusesReEntryAndImportShowsTheTableAgain)
{
    order(QStringLiteral("00001/2013"), -1, day(2013, 5, 10), false);
    int inner = 0, imports = 0;
    // The export function has to call the logic, which does not exist yet when the function is
    // written, so it goes through this pointer, set before the export starts.
    TZlec24SynchroLogika *self = nullptr;
    TZlec24SynchroLogika::TUslugi u;
    u.eksportuj = [&](const std::vector<TRekBXML_Zlec24_Zlec *> &) {
        // a click while the request waits in the HTTP layer's event loop
        inner = self->Eksportuj() + self->Importuj() + (self->Usun() ? 1 : 0);
        return 200;
    };
    u.importuj = [&] {
        ++imports;
        // Adds a record behind the logic's back, as an import does; the list shows it only if the
        // logic rebuilds it afterwards.
        order(QStringLiteral("00002/2013"), 9, day(2013, 5, 10));
        return 200;
    };
    TZlec24SynchroLogika s = logic(u);
    self = &s;
    s.Pokaz();
    s.ZaznaczWszystkie(true);
    EXPECT_TRUE(s.Zajety() == false);
    EXPECT_EQ(s.Eksportuj(), 1);
    EXPECT_EQ(inner, -2);
    // The refused import never reached its function, and the refused delete ended before its
    // question.
    EXPECT_EQ(imports, 0);
    EXPECT_FALSE(s.Zajety());
    EXPECT_TRUE(ui.callsOf(QStringLiteral("yesno")).isEmpty());

    // Marks a row so that the check below can show that the import clears marks.
    s.Przelacz(0);
    EXPECT_EQ(s.Importuj(), 200);
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(s.LiczbaWierszy(), 2);
    EXPECT_EQ(s.LiczbaZaznaczonych(), 0);
    EXPECT_EQ(s.Tekst(TZlec24SynchroLogika::KolPojazd, 1), QStringLiteral("WE 100001"));
}

} // namespace
