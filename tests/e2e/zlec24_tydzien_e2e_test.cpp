// The week view of daily orders against the emulator over loopback: the automatic import at the
// first showing and not again within the interval; the realisation check colouring exactly the
// orders whose points the simulated van reached, saved without sorting or a change stamp; the
// popup's enabling rules and a past day refused.
#include "core/Oglowny.h"
#include "e2e/TablesE2eSupport.h"
#include "fleetsim/Simulation.h"
#include "planning/ui/Zlec24_KalTydz.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedUiServices.h"
#include "tables/TabeleWspolne.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

namespace {

constexpr double kMin = 1.0 / 1440;
constexpr int kPoniedzialek = 46090; // 2026-03-09, week 11 of the window's numbering
constexpr double kTeraz = kPoniedzialek + 1 + 15.5 / 24;

std::vector<velmo::MicroPoint> box(double lat, double lon)
{
    auto m = [](double d) {
        return std::int32_t(std::lround(d * 1e6));
    };
    const double h = 0.0027, w = 0.0042;
    return {{m(lon - w), m(lat - h)},
            {m(lon + w), m(lat - h)},
            {m(lon + w), m(lat + h)},
            {m(lon - w), m(lat + h)}};
}

void opcje(bool autoSyn, std::int32_t minuty)
{
    QFile f(velmo::programPath(QStringLiteral("zlec24edopcje.bic")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray b(8, '\0');
    b[0] = autoSyn ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        b[4 + i] = char((minuty >> (8 * i)) & 0xFF);
    f.write(b);
}

class Zlec24TydzienE2e : public velmo::test::TablesServerTest
{
protected:
    void opcjeEmulatora(fleetsim::Options &o) override
    {
        o.vehicles = 8;
        o.clock = [] {
            return kTeraz;
        };
    }
    void SetUp() override
    {
        TablesServerTest::SetUp();
        velmo::setUi(&ui);
    }
    void TearDown() override
    {
        glowny::TabelaObszarow.reset();
        velmo::setUi(nullptr);
        TablesServerTest::TearDown();
    }
    std::size_t importy()
    {
        std::size_t n = 0;
        for (const auto &e : server->log().entriesFor("PobierzZSerwera"))
            for (const auto &[tag, value] : e.tags)
                if (tag == "TYP" && value == "10")
                    ++n;
        return n;
    }
    velmo::ScriptedUiServices ui;
};

} // namespace

TEST_F(Zlec24TydzienE2e, TheAutomaticImportRunsAtTheFirstShowingAndNotAgainWithinTheInterval)
{
    opcje(true, 15);
    g.CzasImportuZlecen = 0;
    // an order another workstation exported lands in the table at the first showing
    {
        TOBXML_Zlec24_Zlec inna(nullptr, g.KatalogBaz + QStringLiteral("../inna/"));
        auto r = inna.NowyRekord();
        r->SN = server->fleet().vehicles().front().sn;
        r->DATA = velmo::now();
        inna.NadajNumer(*r);
        inna.Dodaj(std::move(r));
        ASSERT_EQ(inna.WyslijNaSerwer(nullptr), 200);
    }
    {
        TOZlec24_KalTydz w;
        EXPECT_EQ(w.Tabela().LiczbaRekordow(), 0);
        w.show();
        EXPECT_EQ(importy(), 1u);
        EXPECT_EQ(w.Tabela().LiczbaRekordow(), 1);
        EXPECT_GT(g.CzasImportuZlecen, 0);
        // under the endless bar
        const auto shown = ui.callsOf(QStringLiteral("progressShow"));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text, QStringLiteral("Trwa import zleceń..."));
        EXPECT_EQ(shown[0].caption, QStringLiteral("0")) << "an endless bar";
        EXPECT_EQ(ui.callsOf(QStringLiteral("progressHide")).size(), 1);
    }
    {
        TOZlec24_KalTydz w;
        w.show();
        EXPECT_EQ(importy(), 1u) << "within the interval";
        EXPECT_EQ(w.Tabela().LiczbaRekordow(), 1) << "the table file holds the import";
    }
    // the interval passed: the next showing imports again
    g.CzasImportuZlecen = velmo::now() - 16 * kMin;
    {
        TOZlec24_KalTydz w;
        w.show();
        EXPECT_EQ(importy(), 2u);
    }
    // switched off: never
    opcje(false, 15);
    g.CzasImportuZlecen = 0;
    {
        TOZlec24_KalTydz w;
        w.show();
        EXPECT_EQ(importy(), 2u);
    }
}

TEST_F(Zlec24TydzienE2e, TheRealisationCheckColoursWhereTheSimulationReachedThePoints)
{
    opcje(false, 15);
    const fleetsim::FleetModel &fleet = server->fleet();
    // a van's two customer stops on Monday, and a place it does not visit
    const fleetsim::VehicleSpec *van = nullptr;
    std::vector<fleetsim::StopTruth> stops;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        stops.clear();
        for (const fleetsim::StopTruth &s : fleet.day(v.index, kPoniedzialek)->truth.stops)
            if (s.kind == fleetsim::StopKind::Customer && s.end - s.start > 10 * kMin)
                stops.push_back(s);
        if (stops.size() >= 2) {
            van = &v;
            break;
        }
    }
    ASSERT_NE(van, nullptr);
    ASSERT_GT(velmo::test::obszarSerwerowy(QStringLiteral("Klient 1"),
                                           box(stops[0].lat, stops[0].lon)),
              0);
    ASSERT_GT(velmo::test::obszarSerwerowy(QStringLiteral("Klient 2"),
                                           box(stops[1].lat, stops[1].lon)),
              0);
    ASSERT_GT(velmo::test::obszarSerwerowy(QStringLiteral("Daleko"),
                                           box(stops[0].lat + 0.4, stops[0].lon)),
              0);
    auto zlecenie = [&](TOBXML_Zlec24_Zlec &t, std::vector<const char *> obszary) {
        auto r = t.NowyRekord();
        r->SN = van->sn;
        r->DATA = kPoniedzialek + 0.25;
        t.NadajNumer(*r);
        for (const char *o : obszary) {
            TRekPunktTrasyZlec24 p;
            TOBXML_Zlec24_Zlec::InicjujPunkt(p);
            p.S_PA = QString::fromUtf8(o);
            p.D_PB = p.D_PC = -1;
            r->Punkty.push_back(p);
        }
        return t.Dodaj(std::move(r));
    };
    {
        TOBXML_Zlec24_Zlec t;
        zlecenie(t, {"Klient 1", "Klient 2"});     // carried out
        zlecenie(t, {"Klient 1", "Daleko"});       // under way
        zlecenie(t, {"Klient 2"});                 // carried out
        auto *lokalne = zlecenie(t, {"Klient 1"}); // carried out, but never exported
        ASSERT_EQ(t.WyslijNaSerwer(nullptr), 200);
        lokalne->XID = t.NowyIdLokalny();
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }

    TOZlec24_KalTydz w;
    w.Logika().Tydzien = 11;
    w.Logika().Rok = 2026;
    w.PrzygotujRok();
    w.OdswiezTydzien();
    ASSERT_EQ(w.Logika().PoniedzialekTygodnia(), kPoniedzialek);
    std::vector<TDateTime> stamps;
    for (const auto &r : w.Tabela().Rekordy)
        stamps.push_back(r->XMODDATA);
    const std::size_t asked = seen("Zlec24StanAkt");
    w.Button11Click();
    EXPECT_EQ(seen("Zlec24StanAkt"), asked + 1);

    const velmo::TColor green = velmo::kolorRGB(0, 128, 0);
    const std::vector<velmo::TColor> expected{green, velmo::kolorRGB(46, 227, 114), green,
                                              velmo::kolorRGB(46, 227, 114)};
    // the file as saved, in the table's order, stamps untouched
    TOBXML_Zlec24_Zlec zapisana;
    zapisana.WczytajZlecenia();
    ASSERT_EQ(zapisana.LiczbaRekordow(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(zapisana.Rekord(i)->I_CLR, expected[std::size_t(i)]) << i;
        EXPECT_EQ(zapisana.Rekord(i)->XMODDATA, stamps[std::size_t(i)]) << i;
        EXPECT_EQ(w.Tabela().Rekord(i)->I_CLR, expected[std::size_t(i)]) << i;
    }
    // the Monday column's slots show the new colours
    const TZlec24Kolumna *pon = w.Kolumny[0];
    int greenSlots = 0;
    for (const TZlec24Slot *s : pon->Sloty)
        if (s->Slot().Zlecenie && s->Slot().Zlecenie->I_CLR == green)
            ++greenSlots;
    EXPECT_EQ(greenSlots, 2);
}

TEST_F(Zlec24TydzienE2e, ThePopupsRulesAndAPastDayRefused)
{
    opcje(false, 15);
    {
        TOBXML_Zlec24_Zlec t;
        auto r = t.NowyRekord();
        r->SN = server->fleet().vehicles().front().sn;
        r->DATA = kPoniedzialek + 0.25;
        t.NadajNumer(*r);
        t.Dodaj(std::move(r));
        ASSERT_TRUE(t.Zapisz());
    }
    TOZlec24_KalTydz w;
    w.Dzis = [] {
        return kTeraz;
    };
    w.Logika().Rok = 2026;
    w.Logika().Tydzien = 11;
    w.PrzygotujRok();
    w.OdswiezTydzien();

    // nothing selected: every item off
    w.UstawMenu();
    EXPECT_FALSE(w.mUsun->isEnabled());
    EXPECT_FALSE(w.mDodaj->isEnabled());
    // an order's slot: every item on
    w.WybierzSlot(1, 1);
    ASSERT_NE(w.ZlecenieSlotu(), nullptr);
    w.UstawMenu();
    for (QAction *a :
         {w.mUsun, w.mEdytuj, w.mDodaj, w.mKopiuj, w.mKopiujDzien, w.mWstaw, w.mCykliczne})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    // the prompt's slot: the commands on an order off, the day's commands on
    w.WybierzSlot(1, 2);
    EXPECT_EQ(w.ZlecenieSlotu(), nullptr);
    w.UstawMenu();
    for (QAction *a : {w.mUsun, w.mEdytuj, w.mKopiuj, w.mCykliczne})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    for (QAction *a : {w.mDodaj, w.mKopiujDzien, w.mWstaw})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    // the route commands
    EXPECT_TRUE(w.Button1->isEnabled());
    EXPECT_TRUE(w.Button14->isEnabled());

    // a double click on Monday's prompt: a past day (today is Tuesday)
    w.DwuklikSlotu(1, 2);
    EXPECT_TRUE(ui.messages().contains(
            QStringLiteral("Nie można utworzyć zlecenia na dzień wcześniejszy")));
    EXPECT_FALSE(w.DodajZlecenie(1));
    // today: allowed, the editor is asked (here none is installed: nothing added)
    int asked = 0;
    TOZlec24_KalTydz::EdytorZlecenia = [&](TOZlec24_KalTydz &, TRekBXML_Zlec24_Zlec &z, bool nowe) {
        ++asked;
        EXPECT_TRUE(nowe);
        EXPECT_DOUBLE_EQ(std::floor(z.DATA), kPoniedzialek + 1);
        return false; // cancelled
    };
    const QStringList before = ui.messages();
    EXPECT_FALSE(w.DodajZlecenie(2));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ui.messages(), before);
    EXPECT_EQ(w.Tabela().LiczbaRekordow(), 1) << "a cancelled new order leaves the table";
    TOZlec24_KalTydz::EdytorZlecenia = nullptr;

    // the vehicle filter: another vehicle's orders vanish from the columns, not from the table
    std::set<std::int32_t> marked;
    w.WybierzPojazdy
            = [&](const std::set<std::int32_t> &now) -> std::optional<std::set<std::int32_t>> {
        marked = now;
        return std::set<std::int32_t>{server->fleet().vehicles().back().sn};
    };
    w.ePojazdClick();
    EXPECT_TRUE(marked.empty());
    EXPECT_EQ(w.Kolumny[0]->ListaPN->count(), 0);
    EXPECT_EQ(w.ePojazd->text(), QStringLiteral("Wybierz pojazdy"));
    EXPECT_EQ(w.Tabela().LiczbaRekordow(), 1);
    w.WybierzPojazdy
            = [&](const std::set<std::int32_t> &now) -> std::optional<std::set<std::int32_t>> {
        marked = now;
        return std::set<std::int32_t>{};
    };
    w.ePojazdClick();
    EXPECT_EQ(marked, std::set<std::int32_t>{server->fleet().vehicles().back().sn});
    EXPECT_EQ(w.Kolumny[0]->ListaPN->count(), 1);
    // the year buttons keep the week number
    w.Button8Click();
    EXPECT_EQ(w.eRok->text(), QStringLiteral("2027"));
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("Tydzień 11"));
    EXPECT_EQ(w.Kolumny[0]->ListaPN->count(), 0);
    w.Button7Click();
    EXPECT_EQ(w.Kolumny[0]->ListaPN->count(), 1);

    // the wheel moves the selected column's list and its slots
    w.WybierzSlot(1, 1);
    w.Kolko(1);
    EXPECT_EQ(w.Kolumny[0]->ListaPN->currentRow(), 0) << "one line only";
    // deleting asks, then removes the order from the table and the file
    ui.queueYesNo(true);
    w.UsunZlecenie();
    EXPECT_EQ(w.Tabela().LiczbaRekordow(), 0);
    TOBXML_Zlec24_Zlec zapisana;
    zapisana.WczytajZlecenia();
    EXPECT_EQ(zapisana.LiczbaRekordow(), 0);
}

TEST_F(Zlec24TydzienE2e, TheAutomaticExportAfterOkTellsItsResult)
{
    opcje(true, 15);
    TOZlec24_KalTydz w;
    w.Dzis = [] {
        return kTeraz;
    };
    w.Logika().Rok = 2026;
    w.Logika().Tydzien = 11;
    w.PrzygotujRok();
    w.OdswiezTydzien();
    const std::int32_t sn = server->fleet().vehicles().front().sn;
    TOZlec24_KalTydz::EdytorZlecenia = [&](TOZlec24_KalTydz &, TRekBXML_Zlec24_Zlec &z, bool) {
        z.SN = sn;
        z.S_OPS = QStringLiteral("nowe");
        return true;
    };
    // a new order on Wednesday: saved, exported, announced, shown
    EXPECT_TRUE(w.DodajZlecenie(3));
    EXPECT_TRUE(ui.messages().contains(QStringLiteral("Wyeksportowano zlecenie na serwer")));
    ASSERT_EQ(w.Tabela().LiczbaRekordow(), 1);
    EXPECT_GT(w.Tabela().Rekord(0)->XID, 0) << "the server's id after the export";
    EXPECT_EQ(w.Tabela().Rekord(0)->NAZWA, QStringLiteral("00001/2026"));
    EXPECT_EQ(w.Kolumny[2]->ListaPN->count(), 1);

    // the server gone: the edit is saved, the export's status told
    server->stop();
    ui.clear();
    EXPECT_TRUE(w.EdytujZlecenie(*w.Tabela().Rekord(0)));
    const QStringList m = ui.messages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Błąd eksportu zlecenia na serwer nr: ")))
            << m[0].toStdString();
    TOZlec24_KalTydz::EdytorZlecenia = nullptr;
    TOBXML_Zlec24_Zlec zapisana;
    zapisana.WczytajZlecenia();
    ASSERT_EQ(zapisana.LiczbaRekordow(), 1);
    EXPECT_EQ(zapisana.Rekord(0)->S_OPS, QStringLiteral("nowe"));
}
