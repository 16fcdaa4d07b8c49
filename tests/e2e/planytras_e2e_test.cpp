// Route plans and their calendar against the emulator over loopback: what one workstation
// exports a second one imports identical; a plan the second deletes on the server becomes a local
// plan at the first one's import, and its calendar days follow the new id; a kind the account is
// not allowed is told as such.
#include "e2e/TablesE2eSupport.h"
#include "planning/PlanyTras_DefLogika.h"
#include "platform/ScriptedUiServices.h"
#include "tables/BXML_KalendTras.h"
#include "tables/BXML_PlanyTras.h"
#include "tables/ZnanePojazdy.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

#include <set>

using namespace velmo;

namespace {

// Plays two workstations of one account as two table folders against one server. prepareA writes
// plans and calendar days with local, negative plan ids into the first folder, and exportA sends
// them, after which the plans and the days pointing at them carry server ids. The tests then
// import into the second folder, delete a plan from there or deny the service, and read the tables
// again from disk to see what was really saved. Dialogs are answered from a queue, so each answer
// is queued before the call that asks.
class PlanyTrasE2e : public test::TablesServerTest
{
protected:
    void SetUp() override
    {
        TablesServerTest::SetUp();
        // ui is a member of the fixture, so TearDown takes it out of the global hook before it is
        // destroyed.
        setUi(&ui);
        stacjaA = dir.path() + QStringLiteral("A/BazyXML/demo/");
        stacjaB = dir.path() + QStringLiteral("B/BazyXML/demo/");
        QDir().mkpath(stacjaA);
        QDir().mkpath(stacjaB);
        std::set<std::int32_t> sns;
        // A set drops duplicates and sorts, so sn1 and sn2 are two different numbers, the lowest
        // of the fleet.
        for (const auto &v : server->fleet().vehicles())
            sns.insert(v.sn);
        ASSERT_GE(sns.size(), 2u);
        sn1 = *sns.begin();
        sn2 = *std::next(sns.begin());
        // The hook keeps its own copy of the set, as the local one ends with SetUp.
        ustawCzyJestPojazdSN([sns](std::int32_t sn) { return sns.contains(sn); });
    }
    void TearDown() override
    {
        ustawCzyJestPojazdSN({});
        setUi(nullptr);
        TablesServerTest::TearDown();
    }

    std::unique_ptr<TPlanyTras_DefLogika> editor(const QString &folder, std::int32_t plan)
    {
        TPlanyTras_DefLogika::THaki h;
        // Area names are just the ids as text, so the editor needs no table of areas.
        h.nazwaObszaru = [](std::int32_t id) {
            return QString::number(id);
        };
        auto e = std::make_unique<TPlanyTras_DefLogika>(folder, h);
        // The plan is chosen before Pokaz, which loads the editor's state for it.
        e->IdPlanu = plan;
        e->Pokaz();
        return e;
    }
    template<class Table>
    static QList<QByteArray> text(const Table &t, const typename Table::TypRekordu &r)
    {
        // The record as the lines its table writes, so comparing two records covers each stored
        // field without naming it.
        QList<QByteArray> lines;
        t.RekordDoTekstu(r, lines);
        return lines;
    }
    // Plans -1 and -2 and four calendar days at workstation A.
    void prepareA()
    {
        TOBXML_PlanyTras plans(nullptr, stacjaA);
        auto p = plans.NowyRekord();
        p->NAZWA = QStringLiteral("Łódź – Kutno");
        p->XID = -1;
        p->DATA = TOOgolnaBazaXML::CzasZmiany();
        TRekBXML_Checkpoint a{11, -1, 360, 0, 15, QStringLiteral("Załadunek"), {}, {}, 0};
        // The end, 1500, lies past the 1440 minutes of a day: 01:00 on the next one. With the
        // Polish letters in the texts it checks that neither is cut or changed on the way.
        TRekBXML_Checkpoint b{12,
                              600,
                              1500,
                              30,
                              30,
                              QStringLiteral("Rozładunek"),
                              QStringLiteral("rampa 2"),
                              QStringLiteral("ćma"),
                              120};
        p->Checkpointy = std::vector<TRekBXML_Checkpoint>{a, b};
        plans.Dodaj(std::move(p));
        // A plan without checkpoints, but with other fields set, so that both shapes of a record
        // make the round trip.
        auto q = plans.NowyRekord();
        q->NAZWA = QStringLiteral("Objazd");
        q->XID = -2;
        q->I_KO = true;
        q->I_LD = 2;
        q->I_KT = kolorRGB(10, 20, 30);
        plans.Dodaj(std::move(q));
        plans.Sortuj();
        ASSERT_TRUE(plans.Zapisz());

        TOBXML_KalendTras calendar(nullptr, stacjaA);
        int n = 0;
        for (std::int32_t sn : {sn1, sn2})
            for (int day : {10, 11}) {
                auto r = calendar.NowyRekord();
                r->SN = sn;
                r->DATA = fromQDate(QDate(2026, 6, day));
                r->NAZWA = QStringLiteral("%1;2026-06-%2").arg(sn).arg(day);
                r->XID = calendar.NoweLokalneXID();
                // The days alternate between the plans: for each vehicle the 10th gets plan -1 and
                // the 11th plan -2. Each plan so has two days, the number that the deletion test
                // expects to follow.
                r->I_P1 = n++ % 2 == 0 ? -1 : -2;
                calendar.Dodaj(std::move(r));
            }
        calendar.Sortuj();
        ASSERT_TRUE(calendar.Zapisz());
    }
    // Each plan exported through the editor (the calendar follows), then the calendar.
    void exportA()
    {
        // The plans go first: a calendar sent before them would carry local ids, which mean
        // nothing to another workstation.
        for (std::int32_t id : {-1, -2}) {
            auto e = editor(stacjaA, id);
            ui.queueYesNo(true);
            e->EksportNaSerwer();
            // The editor has moved from the local id to the one given by the server.
            EXPECT_GT(e->IdPlanu, 0);
        }
        // Loaded only now, after the editors have rewritten the plan ids in the calendar file.
        TOBXML_KalendTras calendar(nullptr, stacjaA);
        ASSERT_TRUE(calendar.Wczytaj());
        ASSERT_EQ(calendar.WyslijNaSerwer(nullptr), 200);
    }

    ScriptedUiServices ui;
    QString stacjaA, stacjaB;
    std::int32_t sn1 = 0, sn2 = 0;
};

TEST_F(PlanyTrasE2e, PlansAndCalendarReachASecondWorkstationIdentical)
{
    prepareA();
    exportA();
    // One message per plan; sending the calendar through its table shows none.
    EXPECT_EQ(ui.messages(),
              QStringList({"Eksport wykonany pomyślnie", "Eksport wykonany pomyślnie"}));
    TOBXML_PlanyTras plansA(nullptr, stacjaA);
    TOBXML_KalendTras calendarA(nullptr, stacjaA);
    ASSERT_TRUE(plansA.Wczytaj());
    ASSERT_TRUE(calendarA.Wczytaj());
    std::set<std::int32_t> planIds;
    for (const auto &p : plansA.Rekordy) {
        EXPECT_GT(p->XID, 0);
        // Equal change and server times mean that the record has no local change left to send.
        EXPECT_EQ(p->XMODDATA, p->XDATA);
        planIds.insert(p->XID);
    }
    for (const auto &c : calendarA.Rekordy) {
        EXPECT_TRUE(planIds.contains(c->I_P1)) << "the calendar holds the server ids";
        EXPECT_GT(c->XID, 0);
        EXPECT_EQ(c->XMODDATA, c->XDATA);
    }

    TOBXML_PlanyTras plansB(nullptr, stacjaB);
    ASSERT_EQ(plansB.PobierzZmianyZSerwera(QStringLiteral("1"), 0, 0), 200);
    TOBXML_KalendTras calendarB(nullptr, stacjaB);
    // The whole of June 2026, which takes in both days used, the 10th and the 11th.
    ASSERT_EQ(calendarB.PobierzZmianyZSerwera(QString(), fromQDate(QDate(2026, 6, 1)),
                                              fromQDate(QDate(2026, 6, 30))),
              200);
    // Fatal, because the loops below read both tables by the same index.
    ASSERT_EQ(plansB.LiczbaRekordow(), plansA.LiczbaRekordow());
    ASSERT_EQ(calendarB.LiczbaRekordow(), calendarA.LiczbaRekordow());
    // Records are compared position by position, so the order of the two tables must agree as well
    // as their contents.
    for (int i = 0; i < plansA.LiczbaRekordow(); ++i)
        EXPECT_EQ(text(plansB, *plansB.Rekord(i)), text(plansA, *plansA.Rekord(i)));
    for (int i = 0; i < calendarA.LiczbaRekordow(); ++i)
        EXPECT_EQ(text(calendarB, *calendarB.Rekord(i)), text(calendarA, *calendarA.Rekord(i)));
    const TRekBXML_PlanTras *withPoints
            = plansB.Rekord(plansB.IndeksWgNazwy(QStringLiteral("Łódź – Kutno")));
    ASSERT_TRUE(withPoints->Checkpointy);
    EXPECT_EQ(withPoints->Checkpointy->at(1).I_K, 1500);
    EXPECT_EQ(withPoints->Checkpointy->at(1).S_C, QStringLiteral("ćma"));
}

TEST_F(PlanyTrasE2e, APlanDeletedOnTheServerByTheSecondBecomesLocalAtTheFirstsImport)
{
    prepareA();
    exportA();
    TOBXML_PlanyTras plansB(nullptr, stacjaB);
    ASSERT_EQ(plansB.PobierzZmianyZSerwera(QStringLiteral("1"), 0, 0), 200);
    TRekBXML_PlanTras *gone = plansB.Rekord(plansB.IndeksWgNazwy(QStringLiteral("Objazd")));
    // Copied before the deletion, so nothing below has to read the record again.
    const std::int32_t goneId = gone->XID;
    ASSERT_EQ(plansB.UsunNaSerwerze({gone}), 200);

    // The first workstation still holds the plan under its server id and learns of the deletion
    // only by the import.
    auto a = editor(stacjaA, goneId);
    ui.clear();
    ui.queueYesNo(true);
    a->ImportZSerwera();
    EXPECT_EQ(ui.messages(), QStringList({"Import zakończony"}));
    // The plan is kept and not removed: it gets a new local, negative id, and the open editor
    // moves to it.
    EXPECT_LT(a->IdPlanu, 0) << "the editor follows its plan";
    EXPECT_EQ(a->Nazwa, QStringLiteral("Objazd"));
    EXPECT_EQ(a->StanSynchronizacji, QStringLiteral("Lokalny"));
    TOBXML_KalendTras calendarA(nullptr, stacjaA);
    ASSERT_TRUE(calendarA.Wczytaj());
    int following = 0;
    for (const auto &c : calendarA.Rekordy) {
        // No day may keep pointing at an id that the server has dropped.
        EXPECT_NE(c->I_P1, goneId);
        if (c->I_P1 == a->IdPlanu) {
            ++following;
            // A change time later than the server time marks the day as changed here, since its
            // plan id is new.
            EXPECT_GT(c->XMODDATA, c->XDATA) << "to be sent again";
        }
    }
    // The two days that prepareA gave to the second plan.
    EXPECT_EQ(following, 2);
    // A fresh table read from disk, so the new id is checked in the file and not only in the
    // editor.
    TOBXML_PlanyTras plansA(nullptr, stacjaA);
    ASSERT_TRUE(plansA.Wczytaj());
    EXPECT_GE(plansA.IndeksWgXID(a->IdPlanu), 0) << "saved";
}

TEST_F(PlanyTrasE2e, ADeniedKindIsToldAsNotAllowed)
{
    prepareA();
    // Denied only after prepareA, which works on local files and needs no server.
    server->tables().setKindAllowed("demo", 3, false);
    auto a = editor(stacjaA, -1);
    ui.queueYesNo(true);
    a->EksportNaSerwer();
    ui.queueYesNo(true);
    a->ImportZSerwera();
    const auto messages = ui.callsOf("message");
    // Two refused actions, one message each; counting them first shows that neither adds a second
    // message such as a success.
    ASSERT_EQ(messages.size(), 2);
    for (const auto &m : messages) {
        EXPECT_EQ(m.text, QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"));
        EXPECT_EQ(m.caption, QStringLiteral("Usługa niedozwolona"));
    }
    // The id changes only when the server accepts the plan, so after a refusal it can still be
    // exported as a local one.
    EXPECT_EQ(a->IdPlanu, -1) << "nothing renumbered";
}

} // namespace
