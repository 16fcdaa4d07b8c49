// The route plan synchronisation list against the emulator over loopback: plans edited on the
// map and in the editor's logic and exported from the list, marked together or one by its popup
// action, reach a second workstation, whose calendar, imported after the first one's, names the
// plans by their new server ids; a plan the second workstation changed on the server is refreshed
// by the list.
#include "e2e/TablesE2eSupport.h"
#include "planning/PlanyTrasDef_ListaSynchroLogika.h"
#include "planning/PlanyTras_DefLogika.h"
#include "planning/PlanyTras_DefTrasaMapaLogika.h"
#include "platform/ScriptedUiServices.h"
#include "tables/BXML_KalendTras.h"
#include "tables/BXML_PlanyTras.h"
#include "tables/ZnanePojazdy.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace velmo;

namespace {

class ListaSynchroE2e : public test::TablesServerTest
{
protected:
    void SetUp() override
    {
        TablesServerTest::SetUp();
        setUi(&ui);
        stacjaA = dir.path() + QStringLiteral("A/BazyXML/demo/");
        stacjaB = dir.path() + QStringLiteral("B/BazyXML/demo/");
        QDir().mkpath(stacjaA);
        QDir().mkpath(stacjaB);
        std::set<std::int32_t> sns;
        for (const auto &v : server->fleet().vehicles())
            sns.insert(v.sn);
        ASSERT_FALSE(sns.empty());
        sn = *sns.begin();
        ustawCzyJestPojazdSN([sns](std::int32_t s) { return sns.contains(s); });
    }
    void TearDown() override
    {
        ustawCzyJestPojazdSN({});
        setUi(nullptr);
        TablesServerTest::TearDown();
    }

    // The editor at a workstation on a plan; its checkpoint dialog is confirmed as it is given.
    std::unique_ptr<TPlanyTras_DefLogika> editor(const QString &folder, std::int32_t plan)
    {
        TPlanyTras_DefLogika::THaki h;
        h.nazwaObszaru = [](std::int32_t id) {
            return QString::number(id);
        };
        h.dialogCheckpointu = [](TPlanyTras_DefCheckpointLogika &d) {
            return d.Ok();
        };
        auto e = std::make_unique<TPlanyTras_DefLogika>(folder, h);
        e->IdPlanu = plan;
        e->Pokaz();
        return e;
    }
    // Two local plans at A, a timed one (-1) and one without times (-2), and three calendar
    // days of one vehicle using them.
    void prepareA()
    {
        TOBXML_PlanyTras plans(nullptr, stacjaA);
        auto p = plans.NowyRekord();
        p->NAZWA = QStringLiteral("Łódź – Kutno");
        p->XID = -1;
        p->DATA = TOOgolnaBazaXML::CzasZmiany();
        p->Checkpointy = std::vector<TRekBXML_Checkpoint>{
                {11, -1, 360, 0, 15, QStringLiteral("Załadunek"), {}, {}, 0},
                {12, 600, 660, 30, 30, QStringLiteral("Rozładunek"), {}, {}, 120},
                {13, 900, -1, 30, 30, QStringLiteral("Powrót"), {}, {}, 0}};
        plans.Dodaj(std::move(p));
        auto q = plans.NowyRekord();
        q->NAZWA = QStringLiteral("Objazd");
        q->XID = -2;
        q->DATA = TOOgolnaBazaXML::CzasZmiany();
        q->I_KO = true;
        q->I_LD = 1;
        plans.Dodaj(std::move(q));
        plans.Sortuj();
        ASSERT_TRUE(plans.Zapisz());

        TOBXML_KalendTras calendar(nullptr, stacjaA);
        const std::pair<int, std::int32_t> days[] = {{10, -1}, {11, -2}, {12, -1}};
        for (const auto &[day, planId] : days) {
            auto r = calendar.NowyRekord();
            r->SN = sn;
            r->DATA = fromQDate(QDate(2026, 6, day));
            r->NAZWA = QStringLiteral("%1;2026-06-%2").arg(sn).arg(day);
            r->XID = calendar.NoweLokalneXID();
            r->I_P1 = planId;
            calendar.Dodaj(std::move(r));
        }
        calendar.Sortuj();
        ASSERT_TRUE(calendar.Zapisz());
    }
    static int rowOf(const TPlanyTrasDef_ListaSynchroLogika &l, const QString &name)
    {
        for (int i = 0; i < l.LiczbaPlanow(); ++i)
            if (l.Wiersz(i)->NAZWA == name)
                return i;
        return -1;
    }
    // Workstation B's plans and calendar, imported from the server.
    void importB(TOBXML_PlanyTras &plans, TOBXML_KalendTras &calendar)
    {
        ASSERT_EQ(plans.PobierzZmianyZSerwera(QStringLiteral("1"), 0, 0), 200);
        ASSERT_EQ(calendar.PobierzZmianyZSerwera(QString(), fromQDate(QDate(2026, 6, 1)),
                                                 fromQDate(QDate(2026, 6, 30))),
                  200);
    }

    ScriptedUiServices ui;
    QString stacjaA, stacjaB;
    std::int32_t sn = 0;
};

TEST_F(ListaSynchroE2e, PlansEditedAndExportedFromTheListReachASecondWorkstation)
{
    prepareA();
    // A edits both plans: on the map the timed one loses its middle checkpoint and its last
    // area moves up (the times stay with the places), then the editor renames it; the other gets
    // an area in the editor
    auto e = editor(stacjaA, -1);
    {
        TPlanyTras_DefTrasaMapaLogika map(*e);
        ui.queueYesNo(true);
        map.UsunPunkt(1);
        EXPECT_EQ(map.Przesun(1, -1), 0);
        map.ZamknijPrzyciskiem();
        EXPECT_TRUE(map.Zatwierdzono);
    }
    e->ZmienionoNazwe(QStringLiteral("Łódź – Płock"));
    e->ZastosujOczekujace();
    e->IdPlanu = -2;
    e->WczytajPlan();
    e->WstawCheckpointWTK(0, 21);
    e->ZastosujOczekujace();
    e->IdPlanu = -1;
    e->WczytajPlan();

    // the list exports both marked plans at once
    TPlanyTrasDef_ListaSynchroLogika list(e->Tabela);
    list.Pokaz();
    ASSERT_EQ(list.LiczbaPlanow(), 2);
    EXPECT_EQ(list.Tekst(1, 0), QStringLiteral("Lokalny"));
    ui.queueYesNo(true);
    ASSERT_EQ(list.EksportujWybrane({0, 1}), 200);
    EXPECT_EQ(ui.messages(), QStringList({"Eksport wykonany pomyślnie"}));
    e->PoLiscieSynchronizacji();
    ASSERT_GT(e->IdPlanu, 0) << "the editor follows its plan";
    EXPECT_EQ(e->Nazwa, QStringLiteral("Łódź – Płock"));
    const TRekBXML_PlanTras *timedA = e->Tabela.PlanWgXID(e->IdPlanu);
    ASSERT_NE(timedA, nullptr);
    const TRekBXML_PlanTras *untimedA
            = e->Tabela.Rekord(e->Tabela.IndeksWgNazwy(QStringLiteral("Objazd")));
    ASSERT_GT(untimedA->XID, 0);
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(list.Tekst(1, r), QStringLiteral("Zsynchronizowany"));

    // A's calendar follows the new ids and goes to the server as the calendar sends it
    TOBXML_KalendTras calendarA(nullptr, stacjaA);
    ASSERT_TRUE(calendarA.Wczytaj());
    std::map<QString, std::int32_t> dayPlansA;
    for (const auto &c : calendarA.Rekordy)
        dayPlansA[c->NAZWA] = c->I_P1;
    const std::map<QString, std::int32_t> expected{
            {QStringLiteral("%1;2026-06-10").arg(sn), timedA->XID},
            {QStringLiteral("%1;2026-06-11").arg(sn), untimedA->XID},
            {QStringLiteral("%1;2026-06-12").arg(sn), timedA->XID}};
    EXPECT_EQ(dayPlansA, expected);
    ASSERT_EQ(calendarA.WyslijNaSerwer(nullptr), 200);

    // B sees the edited plans and a calendar naming them by their server ids
    TOBXML_PlanyTras plansB(nullptr, stacjaB);
    TOBXML_KalendTras calendarB(nullptr, stacjaB);
    importB(plansB, calendarB);
    ASSERT_EQ(plansB.LiczbaRekordow(), 2);
    const TRekBXML_PlanTras *timedB = plansB.PlanWgXID(timedA->XID);
    ASSERT_NE(timedB, nullptr);
    EXPECT_EQ(timedB->NAZWA, QStringLiteral("Łódź – Płock"));
    ASSERT_TRUE(timedB->Checkpointy);
    ASSERT_EQ(timedB->Checkpointy->size(), 2u);
    EXPECT_EQ(timedB->Checkpointy->at(0).I_O, 13);
    EXPECT_EQ(timedB->Checkpointy->at(0).I_P, -1);
    EXPECT_EQ(timedB->Checkpointy->at(0).I_K, 360);
    EXPECT_EQ(timedB->Checkpointy->at(1).I_O, 11);
    EXPECT_EQ(timedB->Checkpointy->at(1).I_P, 900);
    EXPECT_EQ(timedB->Checkpointy->at(1).I_K, -1);
    const TRekBXML_PlanTras *untimedB = plansB.PlanWgXID(untimedA->XID);
    ASSERT_NE(untimedB, nullptr);
    ASSERT_TRUE(untimedB->Checkpointy);
    ASSERT_EQ(untimedB->Checkpointy->size(), 1u);
    EXPECT_EQ(untimedB->Checkpointy->at(0).I_O, 21);
    std::map<QString, std::int32_t> dayPlansB;
    for (const auto &c : calendarB.Rekordy)
        dayPlansB[c->NAZWA] = c->I_P1;
    EXPECT_EQ(dayPlansB, expected);

    // B changes the plan without times and exports it from its own list by the popup's action
    auto eb = editor(stacjaB, untimedB->XID);
    eb->ZmienionoNazwe(QStringLiteral("Objazd sklepów"));
    eb->ZastosujOczekujace();
    TPlanyTrasDef_ListaSynchroLogika listB(eb->Tabela);
    listB.Pokaz();
    const int rowB = rowOf(listB, QStringLiteral("Objazd sklepów"));
    ASSERT_GE(rowB, 0);
    EXPECT_EQ(listB.Tekst(1, rowB), QStringLiteral("Lokalnie uaktualniony"));
    ui.clear();
    ASSERT_EQ(listB.WykonajAkcje(listB.AkcjaZaznaczenia({rowB}), {rowB}), 200);
    EXPECT_EQ(listB.Wiersz(rowB)->XID, untimedA->XID) << "a server plan keeps its id";
    EXPECT_EQ(ui.messages(), QStringList({"Eksport wykonany pomyślnie"}));

    // A's copy, marked out of date, is refreshed by its popup's import
    TPlanyTrasDef_ListaSynchroLogika listA(e->Tabela);
    listA.Pokaz();
    const int rowA = rowOf(listA, QStringLiteral("Objazd"));
    ASSERT_GE(rowA, 0);
    TRekBXML_PlanTras *stale = listA.Wiersz(rowA);
    stale->XDATA = stale->XMODDATA + 1;
    EXPECT_EQ(listA.AkcjaZaznaczenia({rowA}), TPlanyTrasDef_ListaSynchroLogika::kImportuj);
    ui.clear();
    ASSERT_EQ(listA.WykonajAkcje(TPlanyTrasDef_ListaSynchroLogika::kImportuj, {rowA}), 200);
    EXPECT_EQ(ui.messages(), QStringList({"Import zakończony"}));
    EXPECT_EQ(stale->NAZWA, QStringLiteral("Objazd sklepów"));
    EXPECT_EQ(listA.Tekst(1, rowA), QStringLiteral("Zsynchronizowany"));
}

} // namespace
