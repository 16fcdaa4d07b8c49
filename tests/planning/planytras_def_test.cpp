// The route plan editor's logic and the checkpoint dialogs' logic: new plans, the day and minute
// arithmetic of adding, inserting and editing checkpoints, the overlap marks and the grid's
// texts, the kind switch, deleting a plan the calendar uses, export and import with the calendar
// following the plan's ids, the read-only mode; the dialogs' building rules, "OK" and the
// description lists.
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "planning/ObszaryPomoce.h"
#include "planning/PlanyTras_DefLogika.h"
#include "platform/ScriptedUiServices.h"
#include "tables/BXML_KalendTras.h"
#include "tables/BXML_Obszary.h"
#include "tables/TablesTestSupport.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>

using namespace velmo;
using velmo::test::FakeExchange;

namespace {

using Dialog = TPlanyTras_DefCheckpointLogika;

// Builds a timed checkpoint. Times are minutes counted from the midnight of the plan's first day,
// so 01:00 on the second day is 1440 + 60 = 1500. An arrival of -1 marks a start point and a
// departure of -1 an end point.
TRekBXML_Checkpoint cp(std::int32_t area, std::int32_t in, std::int32_t out)
{
    TRekBXML_Checkpoint c;
    c.I_O = area;
    c.I_P = in;
    c.I_K = out;
    return c;
}

// Fixture for the editor's logic. Plans and calendar entries are written to the table files first,
// and editor() then opens a plan from them, so everything has to be saved before the editor is
// made. Questions and messages go through `ui`, name prompts through `names` and checkpoint
// dialogs through `dialogs`.
class PlanyTrasEdytor : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui);
    }
    // The services object is a member of the fixture, so the global pointer must not outlive the
    // test.
    void TearDown() override { setUi(nullptr); }

    // a plan in the table file, with its checkpoints
    std::int32_t savedPlan(const QString &name, std::int32_t xid,
                           std::vector<TRekBXML_Checkpoint> points = {}, bool untimed = false)
    {
        TOBXML_PlanyTras t;
        // The table is read first, so several calls add plans beside each other instead of
        // overwriting the file.
        EXPECT_TRUE(t.Wczytaj());
        auto r = t.NowyRekord();
        r->NAZWA = name;
        r->XID = xid;
        r->I_KO = untimed;
        r->I_LD = untimed ? 1 : 0;
        // Only a plan with a server id gets dates, and equal ones, which the editor reports as
        // synchronised. A later XMODDATA would mean a change made here.
        if (xid > 0)
            r->XDATA = r->XMODDATA = Robocze::TekstNaDataCzas("2024-03-01 10:00:00");
        // Without points the plan's optional list stays unset rather than empty.
        if (!points.empty())
            r->Checkpointy = std::move(points);
        t.Dodaj(std::move(r));
        t.Sortuj();
        EXPECT_TRUE(t.Zapisz());
        return xid;
    }
    // Writes one calendar entry with up to two plans. Its two dates are equal, so a test can tell
    // by XMODDATA whether the entry was changed afterwards.
    void savedEntry(std::int32_t sn, int day, std::int32_t p1, std::int32_t p2 = 0)
    {
        TOBXML_KalendTras t;
        EXPECT_TRUE(t.Wczytaj());
        auto r = t.NowyRekord();
        r->SN = sn;
        r->DATA = fromQDate(QDate(2024, 3, day));
        r->NAZWA = QStringLiteral("%1;%2").arg(sn).arg(day);
        r->XID = 100 + day;
        r->XDATA = r->XMODDATA = Robocze::TekstNaDataCzas("2024-03-01 10:00:00");
        r->I_P1 = p1;
        r->I_P2 = p2;
        t.Dodaj(std::move(r));
        t.Sortuj();
        EXPECT_TRUE(t.Zapisz());
    }
    // The editor on a plan, its dialogs answered from the queue: each entry fills the dialog
    // and confirms it, or (nullptr) cancels it.
    std::unique_ptr<TPlanyTras_DefLogika> editor(std::int32_t plan)
    {
        TPlanyTras_DefLogika::THaki h;
        h.nazwaObszaru = [](std::int32_t id) {
            return QStringLiteral("Obszar %1").arg(id);
        };
        h.nazwaPojazdu = [](std::int32_t sn) {
            return QStringLiteral("Pojazd %1").arg(sn);
        };
        h.zapytajTekst = [this](const QString &caption, int max) {
            prompts << caption + QLatin1Char('/') + QString::number(max);
            // An empty queue answers like a cancelled prompt. The answer is copied before the
            // queue drops it.
            std::optional<QString> a = names.empty() ? std::nullopt : names.front();
            if (!names.empty())
                names.pop_front();
            return a;
        };
        h.dialogCheckpointu = [this](Dialog &d) {
            // Recorded before the entry fills the dialog, so `shown` holds what the editor preset
            // and not what the test typed in.
            shown.push_back({d.BezCzasow, d.RodzajPunktu, d.Przyjazd, d.Wyjazd, d.IdObszaru});
            if (dialogs.empty())
                return false;
            // Taken off the queue before it runs. A dialog opened with nothing queued counts as
            // cancelled, so a forgotten entry shows up as a missing checkpoint.
            auto fill = std::move(dialogs.front());
            dialogs.pop_front();
            if (!fill)
                return false;
            fill(d);
            // The dialog's own check decides: an entry that leaves a required field empty is
            // refused and ends like a cancel.
            return d.Ok();
        };
        auto e = std::make_unique<TPlanyTras_DefLogika>(QString(), h);
        // Pokaz() loads the plan named by IdPlanu, so the id goes in first.
        e->IdPlanu = plan;
        e->Pokaz();
        return e;
    }
    // a timed point of the dialog: area, arrival and departure as minutes of the day
    static std::function<void(Dialog &)> point(int kind, std::optional<int> in,
                                               std::optional<int> out, std::int32_t area = 7)
    {
        // Captures by copy, because the returned function runs from the queue long after this
        // call's arguments are gone.
        return [=](Dialog &d) {
            d.UstawRodzajPunktu(kind);
            d.Przyjazd = in;
            d.Wyjazd = out;
            d.WybranoObszar(area);
        };
    }

    // What a dialog held when the editor opened it; times are minutes of the day, without a value
    // when the field is empty.
    struct Shown
    {
        bool untimed;
        int kind;
        std::optional<int> in, out;
        std::int32_t area;
    };
    ScriptedUiServices ui;
    std::deque<std::optional<QString>> names;
    QStringList prompts;
    std::deque<std::function<void(Dialog &)>> dialogs;
    std::vector<Shown> shown;
};

TEST_F(PlanyTrasEdytor, NewPlanCancelledOrOfAnExistingNameInOtherLetterCaseMakesNone)
{
    savedPlan(QStringLiteral("Trasa Łódź"), -1);
    auto e = editor(-1);
    // The first answer cancels the prompt, the second repeats the saved name in capitals. The
    // match has to cover Ł, Ó and Ź, not only the plain Latin letters.
    names = {std::nullopt, QStringLiteral("TRASA ŁÓDŹ")};
    e->PrzyciskNowyPlan();
    EXPECT_EQ(prompts, QStringList({"Podaj nazwę planu/40"}));
    // 0 stands for no plan made, since ids are positive for server plans and negative for local
    // ones.
    EXPECT_EQ(e->NowyPlan(), 0);
    EXPECT_EQ(ui.messages(), QStringList({"Plan o takiej nazwie już istnieje"}));
    EXPECT_EQ(ui.callsOf("message").front().caption, QStringLiteral("Nie można dodać"));
    EXPECT_EQ(e->IdPlanu, -1) << "the current plan stays shown";
    EXPECT_EQ(e->Tabela.LiczbaRekordow(), 1);

    names = {QStringLiteral("Nowa")};
    e->PrzyciskNowyPlan();
    // Local ids count downwards and -1 is taken by the saved plan, so the new one gets -2.
    EXPECT_EQ(e->IdPlanu, -2);
    EXPECT_EQ(e->Nazwa, QStringLiteral("Nowa"));
    EXPECT_EQ(e->KolorTla, TOBXML_PlanyTras::kKolorNowego);
    TOBXML_PlanyTras file;
    ASSERT_TRUE(file.Wczytaj());
    EXPECT_GE(file.IndeksWgXID(-2), 0) << "saved";
    EXPECT_EQ(e->PierwszyPlan(), file.Rekord(0)->XID);
}

TEST_F(PlanyTrasEdytor, LoadingOrdersByArrivalAndCollectsTheHistories)
{
    // Stored out of order: the start point, whose arrival is -1, comes second, and two points
    // share the arrival 600.
    TRekBXML_Checkpoint a = cp(1, 600, 620), b = cp(2, -1, 300), c = cp(3, 600, 700);
    a.S_A = QStringLiteral("rampa");
    b.S_A = QStringLiteral("RAMPA");
    c.S_B = QStringLiteral("brama");
    savedPlan(QStringLiteral("p"), 5, {a, b, c});
    auto e = editor(5);
    ASSERT_EQ(e->Checkpointy.size(), 3u);
    EXPECT_EQ(e->Checkpointy[0].Checkpoint.I_O, 2) << "the start point first";
    EXPECT_EQ(e->Checkpointy[1].Checkpoint.I_O, 1) << "equal arrivals keep their order";
    EXPECT_EQ(e->Checkpointy[2].Checkpoint.I_O, 3);
    EXPECT_EQ(e->Checkpointy[0].NazwaObszaru, QStringLiteral("Obszar 2"));
    // "rampa" and not "RAMPA" is kept, which shows that the histories are collected in the stored
    // order, before the points are sorted. The empty text comes from the third point.
    EXPECT_EQ(e->HistoriaOpisow[0], QStringList({"rampa", ""})) << "distinct ignoring case";
    EXPECT_EQ(e->HistoriaOpisow[1], QStringList({"", "brama"}));
    EXPECT_TRUE(e->PrzyciskiPlanuWlaczone);
    EXPECT_FALSE(e->ZastosujWlaczony);
    EXPECT_EQ(e->StanSynchronizacji, QStringLiteral("Zsynchronizowany"));
    // Row 0 holds the headers, so three points make four rows. Without points the grid still has
    // two rows, as the missing plan below shows.
    EXPECT_EQ(e->LiczbaWierszy(), 4);

    auto none = editor(77);
    EXPECT_FALSE(none->PrzyciskiPlanuWlaczone);
    EXPECT_TRUE(none->Nazwa.isEmpty());
    EXPECT_EQ(none->KolorTla, 16777215);
    EXPECT_EQ(none->LiczbaWierszy(), 2);
}

TEST_F(PlanyTrasEdytor, TheDayAndMinuteArithmeticOfAddingInsertingAndEditing)
{
    // The only point leaves at 23:00, minute 1380 of day 0.
    savedPlan(QStringLiteral("p"), -1, {cp(1, -1, 23 * 60)});
    auto e = editor(-1);
    // after a 23:00 departure on day 0 a 01:00 arrival is on the next day
    dialogs.push_back([](Dialog &d) {
        point(Dialog::Przelotowy, 60, 90)(d);
        d.Opisy[0] = QStringLiteral("Rozładunek");
    });
    e->DodajCheckpoint(-1);
    ASSERT_EQ(e->Checkpointy.size(), 2u);
    EXPECT_TRUE(e->HistoriaOpisow[0].contains(QStringLiteral("Rozładunek")))
            << "a confirmed dialog adds its texts to the histories";
    // 01:00 is earlier than the 23:00 departure, so a day is added: 1440 + 60 = 1500. The
    // departure follows on the same day, 1440 + 90 = 1530.
    EXPECT_EQ(e->Checkpointy[1].Checkpoint.I_P, 1500);
    EXPECT_EQ(e->Checkpointy[1].Checkpoint.I_K, 1530);
    EXPECT_EQ(shown.back().kind, Dialog::Przelotowy)
            << "a list with items adds pass-through points";
    EXPECT_TRUE(e->ZastosujWlaczony);

    // a start point keeps -1 whatever day the plan has reached
    dialogs.push_back(point(Dialog::Startowy, std::nullopt, 8 * 60));
    e->DodajCheckpoint(-1);
    // Adding the day to -1 as well would give 1439, which reads as a real arrival at 23:59, and
    // the point would no longer be a start.
    EXPECT_EQ(e->Checkpointy.back().Checkpoint.I_P, -1);
    EXPECT_EQ(e->Checkpointy.back().Checkpoint.I_K, 1440 + 8 * 60);
    dialogs.push_back(point(Dialog::Startowy, std::nullopt, 5 * 60));
    // The arguments are the previous departure, the next arrival and the area preset, with -1 for
    // none. The previous departure 1530 lies on day 1, so 05:00 becomes 1440 + 300 = 1740.
    e->WstawCheckpoint(1530, -1, -1);
    ASSERT_EQ(e->Checkpointy.size(), 4u);
    // The new arrival is -1. Row 0 also has -1 and is not later; the next row with 1500 is, so the
    // point goes in between.
    EXPECT_EQ(e->Checkpointy[1].Checkpoint.I_P, -1) << "inserted before the first later arrival";
    EXPECT_EQ(e->Checkpointy[1].Checkpoint.I_K, 1440 + 5 * 60) << "on the previous departure's day";

    // inserting between two rows: the presets are the times of the day, the day is the previous
    // departure's
    dialogs.push_back([](Dialog &d) { d.WybranoObszar(9); });
    e->WstawCheckpoint(1530, -1, 4);
    // 1530 minutes is 01:30 on day 1, and the dialog gets only the time of day, 90.
    EXPECT_EQ(shown.back().in, 90);
    EXPECT_FALSE(shown.back().out.has_value());
    EXPECT_EQ(shown.back().area, 4) << "the area preset";
    // No arrival in the list is later than 1530, so this point ends up last. The reference is good
    // only until the list changes again.
    const TRekBXML_Checkpoint &inserted = e->Checkpointy.back().Checkpoint;
    EXPECT_EQ(inserted.I_O, 9) << "the area picked in the dialog";
    EXPECT_EQ(inserted.I_P, 1530);
    EXPECT_EQ(inserted.I_K, 1530) << "a pass-through point without departure gets the arrival";

    // editing shows one day's times and puts the day back; a cancelled edit changes nothing
    auto e2 = editor(-1);
    e2->Checkpointy.clear();
    // Arrival at 22:00 on day 1 (2760) and departure at 02:00 on day 2 (3000). The dialog sees
    // 1320 and 120, without the days.
    e2->Checkpointy.push_back({cp(5, 1440 + 22 * 60, 2880 + 2 * 60), QStringLiteral("x")});
    dialogs.push_back(nullptr);
    e2->EdytujCheckpoint(0);
    EXPECT_EQ(shown.back().in, 22 * 60);
    EXPECT_EQ(shown.back().out, 2 * 60);
    EXPECT_EQ(e2->Checkpointy[0].Checkpoint.I_P, 1440 + 22 * 60);
    EXPECT_EQ(e2->Checkpointy[0].Checkpoint.I_K, 2880 + 2 * 60);
    // Only the arrival changes, to 21:00. The day 1440 is put back on it, and the departure 02:00,
    // earlier in the day than the arrival, lands on the following day again: 2880 + 120.
    dialogs.push_back([](Dialog &d) { d.Przyjazd = 21 * 60; });
    e2->EdytujCheckpoint(0);
    EXPECT_EQ(e2->Checkpointy[0].Checkpoint.I_P, 1440 + 21 * 60);
    EXPECT_EQ(e2->Checkpointy[0].Checkpoint.I_K, 2880 + 2 * 60);
}

TEST_F(PlanyTrasEdytor, OverlapsAreRedAndTheGridTellsEachKindOfTime)
{
    // The first point leaves at 10:30 but the second is reached at 10:00, so both of these times
    // are marked. The second leaves at 10:00 on day 0 and the third is reached on day 1, so they
    // do not clash.
    TRekBXML_Checkpoint a = cp(1, -1, 10 * 60 + 30), b = cp(2, 10 * 60, 10 * 60),
                        c = cp(3, 1440 + 60, -1);
    a.I_D = 12;
    b.I_S = 15;
    c.I_Z = 5;
    savedPlan(QStringLiteral("p"), 5, {a, b, c});
    auto e = editor(5);
    ASSERT_EQ(e->Checkpointy.size(), 3u);
    EXPECT_TRUE(e->Checkpointy[0].WyjazdKoliduje);
    EXPECT_TRUE(e->Checkpointy[1].PrzyjazdKoliduje);
    EXPECT_FALSE(e->Checkpointy[1].WyjazdKoliduje);
    EXPECT_EQ(e->Naglowek(1), QStringLiteral("Przyjazd"));

    struct Case
    {
        int column, row;
        QStringList lines;
        bool red;
    } cases[] = {
            {0, 1, {"Obszar 1"}, false},
            {1, 1, {"START"}, false},
            {2, 1, {"Czas: 10:30", "Dopuszczalne opóźnienie: 0"}, true},
            {1, 2, {"Czas: 10:00", "Dopuszczalne spóźnienie: 15"}, true},
            {2, 2, {"Brak ograniczenia"}, false},
            {1, 3, {"Czas: 01:00", "Dopuszczalne spóźnienie: 0"}, false},
            {2, 3, {"STOP"}, false},
    };
    for (const Case &k : cases) {
        const auto cell = e->Komorka(k.column, k.row);
        EXPECT_EQ(cell.linie, k.lines) << k.column << "," << k.row;
        EXPECT_EQ(cell.czerwona, k.red) << k.column << "," << k.row;
    }
    // The background tells the days apart: the first point lies on day 0, the third on day 1.
    EXPECT_EQ(e->Komorka(0, 1).tlo, TPlanyTras_DefLogika::kTloDniaParzystego);
    EXPECT_EQ(e->Komorka(0, 3).tlo, TPlanyTras_DefLogika::kTloDniaNieparzystego);
    // With an arrival the first point is no longer a start, so its cell shows the time and the
    // distance limit of 12 km that START had hidden.
    e->Checkpointy[0].Checkpoint.I_P = 8 * 60;
    EXPECT_EQ(e->Komorka(1, 1).linie.front(), QStringLiteral("Czas: 08:00    Max:12km"));
}

TEST_F(PlanyTrasEdytor, TheKindSwitchAnsweredNoAsksOnceAndKeepsBoth)
{
    savedPlan(QStringLiteral("p"), 5, {cp(1, -1, 60), cp(2, 120, 130)});
    auto e = editor(5);
    // No answer is queued, and the scripted services take that as "No".
    EXPECT_FALSE(e->ZmienRodzaj(true));
    EXPECT_EQ(ui.callsOf("yesno").size(), 1);
    EXPECT_EQ(ui.callsOf("yesno").front().text, TPlanyTras_DefLogika::kPytanieRodzaj);
    EXPECT_FALSE(e->BezCzasow);
    EXPECT_EQ(e->Checkpointy.size(), 2u);
    EXPECT_EQ(e->SzerokoscKol1, 160);

    ui.queueYesNo(true);
    EXPECT_TRUE(e->ZmienRodzaj(true));
    // Agreeing to the switch empties the working list, and the columns change to the widths of the
    // kind without times.
    EXPECT_TRUE(e->Checkpointy.empty());
    EXPECT_EQ(std::make_pair(e->SzerokoscKol1, e->SzerokoscKol2), std::make_pair(60, 260));
    EXPECT_TRUE(e->DodajCheckpointyWlaczony());
    EXPECT_FALSE(e->ZastosujWlaczony) << "the kind box alone does not enable Zastosuj";
}

TEST_F(PlanyTrasEdytor, ApplyingWritesTheWorkingListAndAtLeastOneDay)
{
    savedPlan(QStringLiteral("p"), 5, {}, true);
    auto e = editor(5);
    // A reference to the editor's own hooks, so the second picker assigned below replaces the
    // first one for the next call.
    TPlanyTras_DefLogika::THaki &h = e->Haki;
    // The picker receives the areas already in the list and gives back the complete choice;
    // returning true confirms it.
    h.wybierzObszary = [](std::vector<std::int32_t> &ids) {
        EXPECT_TRUE(ids.empty());
        ids = {31, 32};
        return true;
    };
    e->DodajCheckpointy();
    ASSERT_EQ(e->Checkpointy.size(), 2u);
    EXPECT_EQ(e->Komorka(2, 1).linie, QStringList({"", ""}));
    // Unreadable text for the number of days, which is saved as 1.
    e->ZmienionoIloscDni(QStringLiteral("x"));
    e->ZmienionoNazwe(QStringLiteral("Nowa nazwa"));
    e->ZapiszPlan();
    TOBXML_PlanyTras file;
    ASSERT_TRUE(file.Wczytaj());
    const TRekBXML_PlanTras *p = file.PlanWgXID(5);
    ASSERT_TRUE(p && p->Checkpointy);
    EXPECT_EQ(p->NAZWA, QStringLiteral("Nowa nazwa"));
    EXPECT_EQ(p->I_LD, 1);
    EXPECT_EQ(p->Checkpointy->size(), 2u);
    // The later modification date is what turns the plan's state into "Zmodyfikowany lokalnie".
    EXPECT_GT(p->XMODDATA, p->XDATA);
    EXPECT_EQ(e->StanSynchronizacji, QStringLiteral("Zmodyfikowany lokalnie"));

    h.wybierzObszary = [](std::vector<std::int32_t> &ids) {
        EXPECT_EQ(ids, std::vector<std::int32_t>({31, 32}));
        ids = {32, 33};
        return true;
    };
    e->DodajCheckpointy();
    // The new choice replaces the list instead of being added to it: 31 is gone, 32 stays once and
    // 33 is new.
    ASSERT_EQ(e->Checkpointy.size(), 2u);
    EXPECT_EQ(e->Checkpointy[0].Checkpoint.I_O, 32);
    EXPECT_EQ(e->Checkpointy[1].Checkpoint.I_O, 33);
}

TEST_F(PlanyTrasEdytor, DeletingAPlanTheCalendarUsesListsEveryUseAndDeletesNothing)
{
    savedPlan(QStringLiteral("p"), 5);
    savedPlan(QStringLiteral("q"), 6);
    savedEntry(100001, 4, 5);
    // Uses plan 5 in its second slot, so both slots of an entry have to be searched.
    savedEntry(100002, 9, 6, 5);
    auto e = editor(5);
    ui.queueYesNo(true);
    ui.queueYesNo(true); // would have deleted it on the server too
    e->UsunPlan();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0],
              QStringLiteral("Nie można usunąć planu, gdyż wykorzystywany jest w kalendarzu"
                             "\n\rPojazd 100001 2024-03-04\n\rPojazd 100002 2024-03-09"));
    // Only the first question was asked: the calendar is checked after the confirmation and before
    // the question about the server.
    EXPECT_EQ(ui.callsOf("yesno").size(), 1);
    TOBXML_PlanyTras file;
    ASSERT_TRUE(file.Wczytaj());
    EXPECT_EQ(file.LiczbaRekordow(), 2);
}

TEST_F(PlanyTrasEdytor, DeletingAnUnusedPlanAndARefusedServerDelete)
{
    FakeExchange fake;
    savedPlan(QStringLiteral("a"), 5);
    savedPlan(QStringLiteral("b"), -1);
    auto e = editor(5);
    ui.queueYesNo(true);
    ui.queueYesNo(true);
    // The server refuses the deletion. The plan must then stay here as well, or it would exist
    // only on the server.
    fake.deletions.push_back({212, {}});
    e->UsunPlan();
    EXPECT_EQ(fake.deleted, QList<QByteArray>({"XID:5"}));
    EXPECT_EQ(e->Tabela.LiczbaRekordow(), 2) << "a refused delete keeps the plan";
    EXPECT_TRUE(ui.messages().isEmpty());

    ui.queueYesNo(true);
    // "No" to the second question leaves the server alone and deletes the plan only from the local
    // table.
    ui.queueYesNo(false); // only here
    e->UsunPlan();
    EXPECT_EQ(e->Tabela.LiczbaRekordow(), 1);
    EXPECT_EQ(e->IdPlanu, -1) << "the first plan is shown";
}

TEST_F(PlanyTrasEdytor, AnExportGivingAServerIdRenumbersTheCalendar)
{
    FakeExchange fake;
    savedPlan(QStringLiteral("Plan A"), -1);
    savedEntry(100001, 4, -1);
    // Refers to another plan, so the renumbering must leave this entry and its dates alone.
    savedEntry(100001, 5, 3);
    auto e = editor(-1);
    ui.queueYesNo(true);
    // The answer line holds the name, the new id and the old one: local plan -1 becomes 61.
    fake.exports.push_back({200, "\r\n<XDATA>2024-03-05 10:00:00</XDATA>\r\n<R>Plan A;61;-1</R>"});
    e->EksportNaSerwer();
    EXPECT_EQ(e->IdPlanu, 61);
    EXPECT_EQ(ui.messages(), QStringList({"Eksport wykonany pomyślnie"}));
    EXPECT_EQ(e->StanSynchronizacji, QStringLiteral("Zsynchronizowany"));
    TOBXML_KalendTras calendar;
    ASSERT_TRUE(calendar.Wczytaj());
    ASSERT_EQ(calendar.LiczbaRekordow(), 2);
    EXPECT_EQ(calendar.Rekord(0)->I_P1, 61);
    EXPECT_GT(calendar.Rekord(0)->XMODDATA, calendar.Rekord(0)->XDATA) << "changed here";
    EXPECT_EQ(calendar.Rekord(1)->XMODDATA, calendar.Rekord(1)->XDATA);

    // Messages add up in the scripted services, so each further export starts from a cleared
    // record.
    ui.clear();
    ui.queueYesNo(true);
    fake.exports.push_back({220, {}});
    e->EksportNaSerwer();
    EXPECT_EQ(ui.messages(),
              QStringList({"Usługa niedozwolona - skontaktuj się z dostawcą usługi"}));
    ui.clear();
    ui.queueYesNo(true);
    // No answer is queued for this export; the fake exchange then reports 212, which ends up in
    // the message.
    e->EksportNaSerwer();
    EXPECT_EQ(ui.messages(), QStringList({"Błąd eksportu: 212"}));
}

TEST_F(PlanyTrasEdytor, AnImportAfterThePlanWasDeletedOnTheServerMakesItLocal)
{
    FakeExchange fake;
    savedPlan(QStringLiteral("usunięty"), 5);
    // Occupies -1, so the plan that loses its server id has to take -2.
    savedPlan(QStringLiteral("lokalny"), -1);
    savedPlan(QStringLiteral("zostaje"), 6);
    savedEntry(100001, 4, 5);
    auto e = editor(5);
    ui.queueYesNo(true);
    // The server returns only plan 6. Plan 5 had a server id and is missing from the answer, so it
    // counts as deleted there. The text is encoded in code page 1250, as the import reads it.
    fake.fetches.push_back(
            {200, toCp1250(QStringLiteral(
                          "<RK>\r\n\t<SN>1</SN>\r\n\t<XDATA>2024-03-01 10:00:00"
                          "</XDATA>\r\n\t<XID>6</XID>\r\n\t<XMODDATA>2024-03-01 "
                          "10:00:00</XMODDATA>\r\n\t<NAZWA>zostaje</NAZWA>\r\n</RK>\r\n"))});
    e->ImportZSerwera();
    EXPECT_EQ(e->IdPlanu, -2) << "a new local id, and the editor follows it";
    EXPECT_EQ(e->StanSynchronizacji, QStringLiteral("Lokalny"));
    EXPECT_EQ(ui.messages(), QStringList({"Import zakończony"}));
    TOBXML_PlanyTras plans;
    ASSERT_TRUE(plans.Wczytaj());
    EXPECT_GE(plans.IndeksWgXID(6), 0);
    EXPECT_EQ(plans.IndeksWgXID(5), -1);
    ASSERT_GE(plans.IndeksWgXID(-2), 0);
    EXPECT_EQ(plans.PlanWgXID(-2)->NAZWA, QStringLiteral("usunięty"));
    // The server date is cleared too, which goes with the state "Lokalny".
    EXPECT_LE(plans.PlanWgXID(-2)->XDATA, 0);
    TOBXML_KalendTras calendar;
    ASSERT_TRUE(calendar.Wczytaj());
    // The entry pointed at plan 5 and must follow it to the new id, or it would refer to a plan
    // that no longer exists.
    EXPECT_EQ(calendar.Rekord(0)->I_P1, -2);

    ui.clear();
    ui.queueYesNo(true);
    fake.fetches.push_back({220, {}});
    e->ImportZSerwera();
    EXPECT_EQ(ui.messages(),
              QStringList({"Usługa niedozwolona - skontaktuj się z dostawcą usługi"}));
}

TEST_F(PlanyTrasEdytor, ReadOnlyChangesNothingOnDisk)
{
    savedPlan(QStringLiteral("p"), 5, {cp(1, -1, 60)});
    QFile f(g.KatalogBaz + QStringLiteral("PlanyTras.bin"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw bytes are kept for comparison, so even saving the same plan with a new date would be
    // noticed.
    const QByteArray before = f.readAll();
    f.close();
    auto e = editor(5);
    e->TylkoPodglad = true;
    e->ZmienionoNazwe(QStringLiteral("inna"));
    dialogs.push_back(point(Dialog::Przelotowy, 60, 90));
    e->DodajCheckpoint(-1);
    EXPECT_TRUE(shown.empty()) << "no dialog";
    EXPECT_FALSE(e->ZmienRodzaj(true)) << "the kind box is locked";
    EXPECT_FALSE(e->BezCzasow);
    // Closing and saving are both tried, as either could write the file.
    e->Zamknij();
    e->ZapiszPlan();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(PlanyTrasEdytor, TheEditorFollowsARenumberingOfTheSynchronisationList)
{
    savedPlan(QStringLiteral("p"), -3);
    auto e = editor(-3);
    // Does by hand what the synchronisation list leaves behind: the record has its new id and
    // keeps the old one in PoprzedniXID. The editor still holds -3 and finds the plan through that
    // field.
    TRekBXML_PlanTras *p = e->Tabela.PlanWgXID(-3);
    p->PoprzedniXID = -3;
    p->XID = 70;
    e->PoLiscieSynchronizacji();
    EXPECT_EQ(e->IdPlanu, 70);
}

TEST_F(PlanyTrasEdytor, AreaCentresFromTheBoxesOfTheAreasServerIds)
{
    // Checkpoints refer to areas by server id, so 31 must be found through IDSRV and not through
    // the local ID 1. No area has the server id 99.
    savedPlan(QStringLiteral("p"), 5, {cp(31, -1, 60), cp(32, 120, 130), cp(99, 200, 210)});
    auto areas = std::make_shared<TOBXML_Obszary>();
    auto a = std::make_unique<TRekObszary>();
    a->ID = 1;
    a->IDSRV = 31;
    // This area has no outline points, only its box, and its centre is the middle of the box: (19
    // + 20) / 2 = 19.5 and (51 + 52.5) / 2 = 51.75.
    a->X1 = 19.0;
    a->X2 = 20.0;
    a->Y1 = 51.0;
    a->Y2 = 52.5;
    areas->Rekordy.push_back(std::move(a));
    auto b = std::make_unique<TRekObszary>();
    b->ID = 2;
    b->IDSRV = 32;
    // Outline points are in millionths of a degree. Their average latitude would be about 50.17;
    // the expected 50.2 is the middle of the box.
    b->WW = {{21000000, 50000000}, {21200000, 50400000}, {21100000, 50100000}};
    b->X1 = 21.0;
    b->X2 = 21.2;
    b->Y1 = 50.0;
    b->Y2 = 50.4;
    areas->Rekordy.push_back(std::move(b));
    auto e = editor(5);
    e->Haki.obszaryPomoce = [areas] {
        // Each call makes a new helper, and all of them share the one area table, which the
        // captured pointer keeps alive.
        return std::make_unique<TOObszaryPomoce>(nullptr, areas);
    };
    e->WyznaczSrodkiObszarow(-1);
    ASSERT_EQ(e->Checkpointy.size(), 3u);
    EXPECT_DOUBLE_EQ(e->Checkpointy[0].SrodekDl, 19.5);
    EXPECT_DOUBLE_EQ(e->Checkpointy[0].SrodekSz, 51.75);
    EXPECT_NEAR(e->Checkpointy[1].SrodekDl, 21.1, 1e-9);
    EXPECT_NEAR(e->Checkpointy[1].SrodekSz, 50.2, 1e-9);
    EXPECT_EQ(e->Checkpointy[2].SrodekDl, 0) << "no area of that server id";
    EXPECT_EQ(e->Checkpointy[2].SrodekSz, 0);
}

// --- the checkpoint dialogs ---

class PlanyTrasPunkt : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui);
        // The dialog's logic asks this hook for the name of a picked area.
        d.nazwaObszaru = [](std::int32_t id) {
            return QStringLiteral("Obszar %1").arg(id);
        };
    }
    void TearDown() override { setUi(nullptr); }
    ScriptedUiServices ui;
    Dialog d;
};

TEST_F(PlanyTrasPunkt, BuildingTheCheckpointOfEachKind)
{
    EXPECT_EQ(d.IdObszaru, -1);
    EXPECT_EQ(QStringList({d.SpozP, d.SpozK, d.MaxDyst}), QStringList({"30", "30", "0"}));
    d.WybranoObszar(12);
    d.UstawRodzajPunktu(1);
    // Arrival 22:00 and departure 02:00. A departure earlier in the day than the arrival is taken
    // as the next day: 120 + 1440 = 1560.
    d.Przyjazd = 22 * 60;
    d.Wyjazd = 2 * 60;
    d.SpozP = QStringLiteral("abc");
    ASSERT_TRUE(d.Ok());
    TRekBXML_Checkpoint c = d.PobierzCheckpoint();
    EXPECT_EQ(c.I_P, 1320);
    EXPECT_EQ(c.I_K, 1560) << "the departure is on the next day";
    EXPECT_EQ(c.I_S, 0) << "unreadable";
    EXPECT_EQ(c.I_Z, 30);
    EXPECT_EQ(c.I_O, 12);

    d.Wyjazd.reset();
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(d.PobierzCheckpoint().I_K, 1320) << "only an arrival: the departure equals it";

    // The rules for "OK": a start point needs a departure, the other two kinds need an arrival,
    // and none is accepted without an area. A pass-through point with only a departure is refused,
    // while one with only an arrival passed above.
    struct Case
    {
        int kind;
        std::optional<int> in, out;
        bool area, accepted;
    } cases[] = {
            {Dialog::Startowy, std::nullopt, 300, true, true},
            {Dialog::Startowy, std::nullopt, std::nullopt, true, false},
            {Dialog::Koncowy, 300, std::nullopt, true, true},
            {Dialog::Koncowy, std::nullopt, 300, true, false},
            {Dialog::Startowy, std::nullopt, 300, false, false},
            {Dialog::Koncowy, 300, std::nullopt, false, false},
            {Dialog::Przelotowy, std::nullopt, 300, true, false},
    };
    for (const Case &k : cases) {
        // A new dialog for each case, so no time or area is left over from the case before.
        Dialog x;
        x.nazwaObszaru = d.nazwaObszaru;
        x.UstawRodzajPunktu(k.kind);
        x.Przyjazd = k.in;
        x.Wyjazd = k.out;
        if (k.area)
            x.WybranoObszar(4);
        ui.clear();
        EXPECT_EQ(x.Ok(), k.accepted) << k.kind << " " << k.area;
        EXPECT_EQ(x.Zatwierdzono, k.accepted);
        if (!k.accepted) {
            EXPECT_EQ(ui.messages(), QStringList({"Proszę wprowadzić wszystkie parametry"}));
        } else if (k.kind == Dialog::Startowy) {
            EXPECT_EQ(x.PobierzCheckpoint().I_P, -1);
        } else if (k.kind == Dialog::Koncowy) {
            EXPECT_EQ(x.PobierzCheckpoint().I_K, -1);
        }
    }
}

TEST_F(PlanyTrasPunkt, OkIsRefusedUntilAnAreaIsPickedInBothDialogs)
{
    Dialog untimed(true);
    untimed.nazwaObszaru = d.nazwaObszaru;
    EXPECT_FALSE(untimed.Ok());
    // Id 0 stands for nothing chosen. The area stays unset, so "OK" is refused as before.
    untimed.WybranoObszar(0);
    EXPECT_FALSE(untimed.Ok()) << "a picker without a choice changes nothing";
    untimed.WybranoObszar(8);
    EXPECT_EQ(untimed.NazwaObszaru, QStringLiteral("Obszar 8"));
    untimed.MaxDyst = QStringLiteral("25");
    // 65 characters, one more than a checkpoint keeps of a description.
    untimed.Opisy = {QStringLiteral("a"), QString(65, QLatin1Char('x')), QString()};
    ASSERT_TRUE(untimed.Ok());
    const TRekBXML_Checkpoint c = untimed.PobierzCheckpoint();
    // Without times all the time fields are 0 and not -1, since -1 would mark a start or an end
    // point.
    EXPECT_EQ(std::tie(c.I_O, c.I_D, c.I_P, c.I_K, c.I_S, c.I_Z),
              std::make_tuple(8, 25, 0, 0, 0, 0));
    EXPECT_EQ(c.S_B.size(), 64);
    EXPECT_FALSE(untimed.PrzyjazdWlaczony());

    // The kind is not stored but derived from the times: an arrival of -1 makes a start point, a
    // departure of -1 an end point.
    d.WczytajCheckpoint(cp(3, -1, 300));
    EXPECT_EQ(d.RodzajPunktu, Dialog::Startowy);
    EXPECT_FALSE(d.PrzyjazdWlaczony());
    EXPECT_TRUE(d.WyjazdWlaczony());
    d.WczytajCheckpoint(cp(3, 200, -1));
    EXPECT_EQ(d.RodzajPunktu, Dialog::Koncowy);
    EXPECT_FALSE(d.WyjazdWlaczony());
}

TEST_F(PlanyTrasPunkt, DescriptionListsTakeTheSuggestionsOnceIgnoringCase)
{
    QFile f(dir.path() + QStringLiteral("PlanowanieTras.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written in code page 1250, as the suggestions are read. The blank line must not become an
    // entry.
    f.write(toCp1250(QStringLiteral("RAMPA\r\nbrama\r\n\r\nŻuraw\r\nAaa\r\n")));
    f.close();
    d.UstawListyOpisow({QStringLiteral("Brama"), QStringLiteral("rampa")}, {}, {});
    // The history's spelling wins over the file's "brama" and "RAMPA". The second list has no
    // history and takes the file's spelling. Both are sorted ignoring case, with Ż after the Latin
    // letters.
    EXPECT_EQ(d.Listy[0], QStringList({"Aaa", "Brama", "rampa", "Żuraw"}));
    EXPECT_EQ(d.Listy[1], QStringList({"Aaa", "brama", "RAMPA", "Żuraw"}));

    QStringList h1{QStringLiteral("Alfa"), QStringLiteral("beta")}, h2, h3;
    d.Opisy = {QStringLiteral("BETA"), QStringLiteral("x"), QString()};
    // Adds each of the three descriptions to its own list. "BETA" is already there as "beta", so
    // the first list does not change.
    d.DopiszDoHistorii(h1, h2, h3);
    EXPECT_EQ(h1, QStringList({"Alfa", "beta"}));
    EXPECT_EQ(h2, QStringList({"x"}));
    EXPECT_EQ(h3, QStringList({""})) << "an empty text like any other";
    Dialog::DodajDoHistorii(h1, QStringLiteral("Beta2"));
    // A capital B comes before every small letter, so "Beta2" stands before "beta". The histories
    // are ordered this way, unlike the lists shown above, which ignore case.
    EXPECT_EQ(h1, QStringList({"Alfa", "Beta2", "beta"})) << "case-sensitive order";
}

} // namespace
