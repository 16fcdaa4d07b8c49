// The report window's pages "Sumy" and "Obszary" offscreen, over a day read from the event cache:
// a grouping box computes the report again and leads the columns with its kind; the areas page
// names the depot's stays and a note edited by a double click comes back after the next run.
#include "core/DateTime.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/common/WprowadzUwage.h"
#include "reporting/ui/operation/EV_ROgol_StronaObszarow.h"
#include "reporting/ui/operation/EV_ROgol_StronaPodsumowania.h"
#include "reporting/ui/operation/EV_ROgol_StronaSum.h"
#include "reporting/ui/operation/EV_ROgol_StronaWynikow.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTableView>

using velmo::test::TempProgramFolder;

namespace {

constexpr TDateTime kEndOfDay = 86399.0 / 86400.0;

std::vector<QString> kolumna(TStronaWynikowROgol &s, int rodzaj)
{
    std::vector<QString> out;
    const velmo::grid::TModelFunkcjiKomorek &m = *s.Model();
    for (int c = 0; c < m.LiczbaKolumn(); ++c)
        if (s.Rodzaj(c) == rodzaj)
            for (int r = 1; r <= m.rowCount(); ++r)
                out.push_back(m.Komorka(c, r).Tekst);
    return out;
}

} // namespace

TEST(OperationReportPages, SumsGroupByTheBoxesAndAreasKeepTheirNotes)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOCacheDanychB names;
    TOCacheUwag notes;
    auto areas = std::make_shared<TOBXML_Obszary>();
    auto depot = std::make_unique<TRekObszary>();
    depot->ID = 5;
    depot->NZ = QStringLiteral("Baza Łódź");
    areas->Dodaj(std::move(depot));
    areas->Sortuj();
    glowny::TabelaObszarow = areas;
    velmo::TDanePojazdu v;
    v.Id = 3;
    v.SN = 5003;
    v.Nazwa = QStringLiteral("Ciężarowy 1");
    velmo::ustawZrodloPojazdow(
            std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector<velmo::TDanePojazdu>{v}));

    // at the depot from 6:00, out from 7:00 to 9:00, back from 9:00 to 10:00, out again
    using R = TRekZdarzenie;
    const int day = int(velmo::dayNumber(velmo::today())) - 3;
    std::vector<R> events;
    std::int32_t odo = 1'000'000;
    for (int k = 0; k <= 5 * 6; ++k) {
        const double h = 6 + k / 6.0;
        R r;
        r.UstawSN(v.SN);
        r.UstawCzas(day + h / 24);
        r.UstawLicznik1(odo);
        r.UstawLicznik2(odo);
        r.UstawFlage1(R::F1_Kraj, true);
        r.UstawCKR(36);
        const bool wBazie = h < 7 - 1e-9 || (h >= 9 - 1e-9 && h < 10 - 1e-9);
        if (wBazie)
            r.UstawObszar(1, 5);
        else
            odo += 5000;
        // the reading keeps the events that mark something: the area changes and the drives
        const bool zmiana = events.empty() || (events.back().Obszar(1) == 5) != wBazie;
        r.UstawFlage1(R::F1_ZmianaObszaru, zmiana);
        r.UstawFlage1(R::F1_StanJazdy, zmiana);
        r.UstawFlage1(R::F1_Jazda, !wBazie);
        events.push_back(r);
    }
    {
        TOEV_Odczyt cache;
        ASSERT_TRUE(cache.ZapiszDoCache(v.SN, events, day - 2, day));
    }

    TOEV_RaportOgolny w;
    w.UstawPojazd(v.Id);
    w.UstawOkres(day, day + kEndOfDay);
    w.PoPobraniuZdarzen();
    ASSERT_TRUE(w.ZakonczonoObliczenia());

    // "Sumy" without a box: one group, one run, no grouping column
    TStronaSumROgol &sumy = *w.StronaSumy();
    TStronaWynikowROgol &siatka = *sumy.ePodsSzczeg();
    EXPECT_EQ(kolumna(siatka, 4), (std::vector<QString>{QStringLiteral("1")}));
    EXPECT_NE(siatka.Rodzaj(0), 0);

    // "Obszary" ticked: the report is computed again; the area column leads, the depot's two
    // stays make one group of two runs, the rest the unnamed group sorted last
    w.KasujZakonczono();
    sumy.cbPSObszary()->click();
    EXPECT_EQ(siatka.Rodzaj(0), 0) << "the columns follow the box at once";
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 10000));
    EXPECT_EQ(kolumna(siatka, 0), (std::vector<QString>{QStringLiteral("Baza Łódź"), QString()}));
    // (the unnamed group's runs include the reading's boundary events of the period)
    EXPECT_EQ(kolumna(siatka, 4).front(), QStringLiteral("2"));
    EXPECT_EQ(siatka.Model()->Komorka(0, 0).Tekst, QStringLiteral("Obszar"));
    // the column chooser's "Prędkość średnia" hides "V śred." here too
    EXPECT_FALSE(kolumna(siatka, 13).empty());
    w.raport().WyborKolumn.Ustaw(int(EV_RaportOgolny::KatalogKolumnPodsumowania().indexOf(
                                         QStringLiteral("Prędkość średnia"))),
                                 false);
    Q_EMIT w.StronaPodsumowania()->wierszePodsumowaniaZmienione();
    EXPECT_TRUE(kolumna(siatka, 13).empty());
    EXPECT_FALSE(kolumna(siatka, 12).empty());

    // "Obszary": the depot's head, its two stays, the country heading and the one country stay
    TStronaObszarowROgol &obs = *w.StronaObszary();
    TStronaWynikowROgol &grid = *obs.ePobytyObs();
    const std::vector<QString> nazwy = kolumna(grid, 1);
    ASSERT_EQ(nazwy.size(), 5u);
    EXPECT_EQ(nazwy[0], QStringLiteral("Baza Łódź"));
    EXPECT_EQ(nazwy[3], QStringLiteral("Pobyty w krajach"));
    EXPECT_EQ(kolumna(grid, 0)[2], QStringLiteral(" 2"));

    // a double click on the second stay edits its note; the next run shows it again
    int wywolania = 0;
    obs.PokazDialog = [&](QDialog &d) {
        ++wywolania;
        auto &u = static_cast<TOWprowadzUwage &>(d);
        EXPECT_TRUE(u.Tekst().isEmpty());
        u.UstawTekst(QStringLiteral("Rozładunek"));
        u.KolorTla = velmo::kolorRGB(200, 255, 200);
        u.Wynik = 1;
        return 1;
    };
    QTableView *t = grid.Siatka()->table();
    const QModelIndex zrodlo = grid.Model()->index(2, 0);
    const QModelIndex widok
            = grid.Siatka()->proxy() ? grid.Siatka()->proxy()->mapFromSource(zrodlo) : zrodlo;
    t->setCurrentIndex(widok);
    EXPECT_EQ(obs.BiezacyWiersz(), 3);
    Q_EMIT t->doubleClicked(widok);
    EXPECT_EQ(wywolania, 1);
    EXPECT_EQ(kolumna(grid, 7)[2], QStringLiteral("Rozładunek"));

    w.KasujZakonczono();
    w.bWyznaczClick();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 10000));
    const std::vector<QString> uwagi = kolumna(grid, 7);
    ASSERT_EQ(uwagi.size(), 5u);
    EXPECT_EQ(uwagi[2], QStringLiteral("Rozładunek"));
    EXPECT_TRUE(uwagi[1].isEmpty());
    int uwagiKol = -1;
    for (int c = 0; c < grid.Model()->LiczbaKolumn(); ++c)
        if (grid.Rodzaj(c) == 7)
            uwagiKol = c;
    EXPECT_EQ(grid.Model()->Komorka(uwagiKol, 3).Tlo, velmo::kolorRGB(200, 255, 200));

    // a new vehicle empties the pages
    w.WyczyscStrony();
    EXPECT_TRUE(kolumna(grid, 1).front().isEmpty());
    EXPECT_TRUE(kolumna(siatka, 4).front().isEmpty());
    glowny::TabelaObszarow.reset();
    velmo::ustawZrodloPojazdow(nullptr);
}
