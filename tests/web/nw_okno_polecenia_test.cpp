// The web-map tracking window's commands as its controls give them: the menus with their items
// in order, the grid's menu only over a row, the grid's filter on the page, and the display
// options that its options form holds from creation to destruction.
#include "core/Oglowny.h"
#include "platform/ProgramFolder.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"
#include "tracking/NW_SiatkaPojazdow.h"
#include "tracking/ui/NW_OknoSledzenia.h"
#include "tracking/ui/SMW_Opcje.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTableView>

namespace {

// The captions of a menu in order; a section as "[caption]", a submenu as "caption>" followed by
// its items, an item that is not shown left out.
QStringList pozycje(const QMenu *m)
{
    // Hidden actions are dropped before anything else, sections included. A submenu is read by the
    // same function, so its hidden items are left out too, and its captions are joined with a bar,
    // as in "Twórz obszar>Prostokąt|Wielokąt".
    QStringList r;
    for (const QAction *a : m->actions()) {
        if (!a->isVisible())
            continue;
        // A section is a separator that carries a text. A plain separator would appear as "[]", so
        // an added dividing line also changes the list.
        if (a->isSeparator())
            r << u'[' + a->text() + u']';
        else if (a->menu())
            r << a->text() + u'>' + pozycje(a->menu()).join(u'|');
        else
            r << a->text();
    }
    return r;
}

} // namespace

TEST(NWOknoPolecenia, TheMenusHoldTheirItemsInOrder)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TONW_OknoSledzenia w;
    // Whole lists are compared, so an item that is added, missing, renamed or moved fails the
    // test.
    EXPECT_EQ(pozycje(w.GridPopupMenu),
              QStringList({"[Informacje]", "Edycja", "Szczegóły", "Wyslij pojazd do", "[Raporty]",
                           "Pokaż raport dla tego pojazdu", "Raport za ostatnie 24h", "Raport za dziś",
                           "[Komunikacja]", "Wyślij wiadomość SMS", "Komunikacja RQ",
                           "Żądanie pozycji wybranych w trybie SMS",
                           "Żądanie pozycji wszystkich w trybie SMS", "[Inne]", "Notatka pojazdu",
                           "Kopiuj do schowka pozycję pojazdu", "Usuń",
                           "Zaawansowane czasy kierowcy z tacho"}));
    // The space at the end of the default view's caption is part of the text compared.
    EXPECT_EQ(pozycje(w.MapPopupMenu),
              QStringList({"[Menu mapy]", "Twórz obszar>Prostokąt|Wielokąt",
                           "Ustaw ten widok jako domyślny ", "Pokaż najbliższe pojazdy",
                           "Dodaj punkt do trasy", "Kopiuj współrzędne", "Wyślij punkt do RQ",
                           "Pomiar odległości"}));
    EXPECT_EQ(pozycje(w.AreaPopupMenu), QStringList({"[Menu obszaru]", "Zapisz", "Anuluj"}));
    EXPECT_EQ(pozycje(w.MarkerPopupMenu), QStringList({"Wyślij do RQ"}));
    EXPECT_EQ(pozycje(w.VehiclePopupMenu),
              QStringList({"Pokaż raport dla tego pojazdu", "Raport za ostatnie 24h", "Raport za dziś",
                           "Notatka pojazdu", "Komunikacja RQ", "Wyślij wiadomość SMS"}));
    // none of their windows is installed here
    Q_EMIT w.VehiclePopupMenu->aboutToShow();
    // The menu is never opened: emitting aboutToShow is enough to bring the items up to date. With
    // a map window registered, the report items of this same menu are enabled, as the last test
    // shows.
    for (const QAction *a : w.VehiclePopupMenu->actions())
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();

    // the measuring item says how to end it while it is on
    w.MapDistMeasureBtn->trigger();
    EXPECT_EQ(w.MapDistMeasureBtn->text(), QStringLiteral("Zakończ pomiar odległości"));
    w.MapDistMeasureBtn->trigger();
    EXPECT_EQ(w.MapDistMeasureBtn->text(), QStringLiteral("Pomiar odległości"));

    // the editors, reports and panels of other parts of the program are not there: disabled
    Q_EMIT w.GridPopupMenu->aboutToShow();
    // Items are found by their caption. The literals hold Polish letters, so they must be read as
    // UTF-8 or the lookup would search for another text.
    for (const char *n : {"Edycja", "Pokaż raport dla tego pojazdu", "Wyślij wiadomość SMS",
                          "Komunikacja RQ", "Notatka pojazdu"})
        EXPECT_FALSE(w.PozycjaMenuSiatki(QString::fromUtf8(n))->isEnabled()) << n;
    for (const char *n : {"Wyslij pojazd do", "Żądanie pozycji wszystkich w trybie SMS", "Usuń",
                          "Zaawansowane czasy kierowcy z tacho"})
        EXPECT_TRUE(w.PozycjaMenuSiatki(QString::fromUtf8(n))->isEnabled()) << n;
}

TEST(NWOknoPolecenia, TheGridMenuOpensOverARowAndTheFilterLeavesItsRowsOnThePage)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TONW_OknoSledzenia w;
    auto &l = w.Logika();
    const char *nazwy[] = {"Alfa", "Beta", "Alfons", "Gamma"};
    // No page is loaded here, so the logic is told directly that it is ready before vehicles are
    // added.
    l.FPageReady = true;
    // Ids start at 1 and rows at 0, so vehicle 3, "Alfons", stands in row 2.
    for (std::int32_t id = 1; id <= 4; ++id) {
        l.DodajPojazd(id);
        l.FVehicles.Pojazd(id)->Nazwa = nazwy[id - 1];
    }
    QTableView *t = w.Siatka()->table();
    // Row 3 is the last one, so a point 10 pixels under its lower edge lies over no row. The call
    // must then return false and leave the menu's vehicle at -1.
    const QRect ostatni = t->visualRect(t->model()->index(3, 1));
    EXPECT_FALSE(w.VehiclesGridContextPopup(QPoint(ostatni.left() + 2, ostatni.bottom() + 10)))
        << "below the rows: no menu";
    EXPECT_EQ(l.FGridMenuVehicle, -1);
    const QRect wiersz = t->visualRect(t->model()->index(2, 1));
    // An index without a cell gives an empty rectangle, whose centre would be no real place to
    // click.
    ASSERT_TRUE(wiersz.isValid());
    EXPECT_TRUE(w.VehiclesGridContextPopup(wiersz.center()));
    EXPECT_EQ(l.FGridMenuVehicle, 3);
    w.GridPopupMenu->hide();

    // The match ignores case: "alf" fits "Alfa" and "Alfons" but neither "Beta" nor "Gamma".
    w.Siatka()->setColumnFilterText(velmo::sledzenie::TNWModelPojazdow::KOL_POJAZD,
                                    QStringLiteral("alf"));
    // Filtered vehicles stay in the list and only lose their visible mark, so the row numbers do
    // not shift and rows 0 and 2 remain shown.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(l.FVehicles.StanWiersza(i).Widoczny, i == 0 || i == 2) << i;
}

TEST(NWOknoPolecenia, TheOptionsFormHoldsTheDisplayOptionsFromCreationToDestruction)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TRekOpcjeMapySMW zapisane;
    zapisane.Korytarze = true;
    zapisane.OdSkali = QStringLiteral("12");
    zapisane.OpcjeWOknie[4] = true;
    // The options are saved before the window exists, because it takes them over while it is being
    // created.
    ASSERT_TRUE(zapisane.Zapisz());
    {
        // The inner block ends the window's life before the options are read back, since its
        // destruction is what writes them.
        TONW_OknoSledzenia w;
        ASSERT_TRUE(w.FOptions);
        // The form and the logic each hold a copy of the options, and both must match what was
        // saved.
        EXPECT_EQ(w.FOptions->MapaDoRekordu().Obraz(), zapisane.Obraz());
        EXPECT_EQ(w.Logika().Wyswietlanie.Mapa.Obraz(), zapisane.Obraz());
        // a switch on the page shows in the form's boxes
        w.Logika().SetOption(6, true); // areas
        EXPECT_TRUE(w.FOptions->MapaDoRekordu().Obszary);
        // what the form's boxes hold is written at destruction
        TRekOpcjeMapySMW r = w.FOptions->MapaDoRekordu();
        r.DrogiPlatne = true;
        w.FOptions->MapaZRekordu(r);
    }
    const TRekOpcjeMapySMW po = TRekOpcjeMapySMW::Wczytaj();
    // The first two values were changed while the window was open; the other two come from the
    // earlier save and must survive the rewriting.
    EXPECT_TRUE(po.Obszary);
    EXPECT_TRUE(po.DrogiPlatne);
    EXPECT_TRUE(po.Korytarze);
    EXPECT_EQ(po.OdSkali, QStringLiteral("12"));
}

TEST(NWOknoPolecenia, AReportForTheMenuVehicleGoesToTheMainMapWindowWithItsPeriod)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TORaportMapy raport;
    raport.mapyDozwolone = [] { return true; };
    QStringList zdarzenia;
    TORaportMapy::OknoMapy okno;
    // The three callbacks write into one list, so the test can check their order as well as the
    // report's contents.
    okno.wypelnij = [&](const TORaportMapy &r) {
        zdarzenia << QStringLiteral("pojazd %1 od %2 %3").arg(r.IdPojazdu).arg(r.OdDataTekst, r.OdCzasTekst);
    };
    okno.wyznacz = [&](bool) { zdarzenia << QStringLiteral("wyznacz"); };
    okno.pokaz = [&] { zdarzenia << QStringLiteral("pokaz"); };
    // The registration is static and its callbacks refer to this test's local list, so it has to
    // be removed before the test returns.
    TORaportMapy::ustawOkno(okno);
    {
        TONW_OknoSledzenia w;
        auto &l = w.Logika();
        l.FPageReady = true;
        l.DodajPojazd(5);
        // The vehicle is set directly, in place of a right-click on a marker. It has to be there
        // before the menu is brought up to date and the report is asked for.
        l.FMenuVehicle = 5;
        Q_EMIT w.VehiclePopupMenu->aboutToShow();
        QAction *dzis = nullptr;
        for (QAction *a : w.VehiclePopupMenu->actions()) {
            if (a->text() == QStringLiteral("Raport za dziś"))
                dzis = a;
            // These two beginnings cover the menu's three report items; the note, RQ and SMS items
            // are not checked here.
            if (a->text().startsWith(QStringLiteral("Raport")) || a->text().startsWith(QStringLiteral("Pokaż"))) {
                EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
            }
        }
        ASSERT_NE(dzis, nullptr);
        dzis->trigger();
    }
    TORaportMapy::usunOkno();
    // Both first() and last() need a list that is not empty, so this check must stop the test when
    // no callback ran.
    ASSERT_FALSE(zdarzenia.isEmpty());
    EXPECT_TRUE(zdarzenia.first().startsWith(QStringLiteral("pojazd 5 od "))) << zdarzenia.first().toStdString();
    EXPECT_TRUE(zdarzenia.first().endsWith(QStringLiteral(" 00:00:00"))) << "today from midnight";
    EXPECT_TRUE(zdarzenia.contains(QStringLiteral("pokaz")));
    // The report is filled in first and "wyznacz" comes last, which leaves "pokaz" somewhere
    // between them.
    EXPECT_EQ(zdarzenia.last(), QStringLiteral("wyznacz"));
}
