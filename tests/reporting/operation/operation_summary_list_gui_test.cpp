// The summary page's event list: a parameter or an input click fills `eSzczegPods`, a period
// chosen in the period list filters it, the temperature group follows the data, the narrow
// window widens the list on a press, and a double click hands the item to the map.
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/ui/operation/EV_ROgol_StronaPodsumowania.h"
#include "reporting/ui/output/ReportGridView.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

constexpr double kMin = 1.0 / 1440;
constexpr TDateTime kRano = 46083 + 8.0 / 24;
namespace K = RodzajWiersza;

QString cell(velmo::ReportGridView *g, int row, int column)
{
    return g->table()->model()->index(row, column).data().toString();
}

// A report with two periods: "A" holds a refuelling and an ignition stretch, "B" another
// refuelling; one invoice 20 minutes after the first refuelling.
struct Raport
{
    velmo::test::TempProgramFolder folder;
    EV_RaportOgolny::TRaport raport;

    TRekWierszSzczegolow &dodaj(std::int32_t rodzaj, double minuty, TRekWierszSzczegolow *okres)
    {
        auto w = std::make_unique<TRekWierszSzczegolow>();
        w->Rodzaj = rodzaj;
        w->Czas = kRano + minuty * kMin;
        w->WierszOkresu = okres;
        w->Lokalizacja = QStringLiteral("19.1  52.2");
        raport.Wiersze.Widoczne.push_back(w.get());
        raport.Wiersze.Wiersze.push_back(std::move(w));
        return *raport.Wiersze.Wiersze.back();
    }

    Raport()
    {
        EVObliczenia::ZerujPodsumowanie(raport.Podsumowanie);
        for (const char *n : {"A", "B"}) {
            auto s = std::make_unique<TRekEV_PodsumowanieOgolne>();
            EVObliczenia::ZerujPodsumowanie(*s);
            s->UstawNazwaGrupy(n);
            raport.PodsumowaniaOkresow.push_back(std::move(s));
        }
        TRekWierszSzczegolow &a = dodaj(K::Okres, 0, nullptr);
        a.WierszOkresu = &a;
        a.UstawNazwaOkresu(QStringLiteral("A"));
        dodaj(K::Tankowanie, 10, &a).ZmianaPaliwa = 50.4;
        dodaj(K::WejscieAktywne, 20, &a).NumerWejscia = 1;
        dodaj(K::WejscieNieaktywne, 80, &a).NumerWejscia = 1;
        TRekWierszSzczegolow &b = dodaj(K::Okres, 100, nullptr);
        b.WierszOkresu = &b;
        b.UstawNazwaOkresu(QStringLiteral("B"));
        dodaj(K::Tankowanie, 120, &b).ZmianaPaliwa = 30;
        dodaj(K::WejscieAktywne, 130, &b).NumerWejscia = 1;
        raport.Faktury.push_back({kRano + 30 * kMin, 62, 0, QStringLiteral("Stacja 7")});
        raport.WierszePodsumowania.Rodzaje[0] = 12; // "Ilość tankowań"
        raport.WierszePodsumowania.Rodzaje[1] = 55; // "Progi jazdy"
        raport.WierszePodsumowania.Rodzaje[2] = 1;  // no list
        raport.WierszePodsumowania.Liczba = 3;
        raport.WierszeWejsc.Rodzaje[0] = 1;
        raport.WierszeWejsc.Rodzaje[1] = 101;
        raport.WierszeWejsc.Liczba = 2;
        raport.BrakWynikow = false;
        raport.Opcje.Rekord.ustawPrzelacznik(TRekOpcjeROgol::BrakOFFWe, false);
    }
};

} // namespace

TEST(OperationSummaryList, ClicksFillTheListAndThePeriodFiltersIt)
{
    Raport r;
    TStronaPodsumowania page(r.raport);
    page.OkresRaportu = [] { return std::pair<TDateTime, TDateTime>{kRano - 1, kRano + 1}; };
    page.Pokaz(false);
    velmo::ReportGridView *lista = page.eSzczegPods();
    EXPECT_EQ(lista->table()->model()->rowCount(), 1) << "an empty list shows one empty row";
    EXPECT_EQ(lista->table()->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Czas"));

    page.ePodsOgClick(1);
    ASSERT_EQ(lista->table()->model()->rowCount(), 3);
    EXPECT_EQ(cell(lista, 0, 1), QStringLiteral("Tankowanie +50.4L (-12L)"));
    EXPECT_EQ(cell(lista, 1, 1), QStringLiteral("Faktura: 62L"));
    EXPECT_EQ(cell(lista, 1, 2), QStringLiteral("Stacja 7"));
    EXPECT_EQ(cell(lista, 2, 1), QStringLiteral("Tankowanie +30.0L"));
    page.ePodsOgClick(3); // a parameter without a list: the list stays
    EXPECT_EQ(lista->table()->model()->rowCount(), 3);

    // the input click: the ignition list; the second row (its off state) gives the same list
    page.ePodsOgWeClick(2);
    ASSERT_EQ(lista->table()->model()->rowCount(), 3);
    // the label, a blank and the description, which begins with the duration's blank
    EXPECT_EQ(cell(lista, 0, 1), QStringLiteral("Stacyjka ON  (1h)"));
    EXPECT_TRUE(cell(lista, 1, 1).startsWith(QStringLiteral("Stacyjka OFF  (")));
    // "Pomiń wyłączenia na liście aktywacji wejść": the switch-offs left out (a new build)
    r.raport.Opcje.Rekord.ustawPrzelacznik(TRekOpcjeROgol::BrakOFFWe, true);
    page.PrzebudujListe();
    ASSERT_EQ(lista->table()->model()->rowCount(), 2);
    EXPECT_TRUE(cell(lista, 1, 1).startsWith(QStringLiteral("Stacyjka ON")));
    r.raport.Opcje.Rekord.ustawPrzelacznik(TRekOpcjeROgol::BrakOFFWe, false);

    // period "B": the input grid's current row's list over that period's rows only
    page.ePodsOgWe()->table()->setCurrentIndex(page.ePodsOgWe()->table()->model()->index(0, 0));
    page.eOkrZClick(3);
    ASSERT_EQ(lista->table()->model()->rowCount(), 1);
    EXPECT_EQ(cell(lista, 0, 1), QStringLiteral("Stacyjka ON "));
    // the refuellings of the period; the invoices are those of the report period, here 90
    // minutes before the refuelling: unmarked
    page.ePodsOgClick(1);
    ASSERT_EQ(lista->table()->model()->rowCount(), 2);
    EXPECT_EQ(cell(lista, 0, 1), QStringLiteral("Faktura: 62L"));
    EXPECT_EQ(cell(lista, 1, 1), QStringLiteral("Tankowanie +30.0L"));

    // the double click hands the item to the map
    TDateTime pokazana = 0;
    page.PokazNaMapie = [&](const EV_ROgol_ListaPodsumowania::TRekPozycjaPodsumowania &p) {
        pokazana = p.Czas;
    };
    page.eSzczegPodsDblClick(2);
    EXPECT_DOUBLE_EQ(pokazana, kRano + 120 * kMin);
    pokazana = 0;
    page.eSzczegPodsDblClick(3); // no item
    EXPECT_EQ(pokazana, 0);

    // a new run empties the list
    r.raport.Wyczysc();
    page.Pokaz(true);
    EXPECT_EQ(lista->table()->model()->rowCount(), 1);
    EXPECT_TRUE(cell(lista, 0, 1).isEmpty());
}

TEST(OperationSummaryList, InputClickWhileAddressesAreOnTheirWay)
{
    Raport r;
    TStronaPodsumowania page(r.raport);
    page.Pokaz(false);
    bool zajety = true;
    page.AdresyWToku = [&] { return zajety; };
    page.ePodsOgWeClick(1);
    ASSERT_EQ(r.raport.ListaPodsumowania.RodzajListy, 1);
    const int n = int(r.raport.ListaPodsumowania.Pozycje().size());
    // the addresses came in the meantime: the first click after it builds the remembered row's
    // list again, forced, so that the list shows them
    r.raport.Wiersze.Widoczne[2]->Lokalizacja = QStringLiteral("Warszawa, Prosta 1");
    zajety = false;
    page.ePodsOgWeClick(2);
    ASSERT_EQ(int(r.raport.ListaPodsumowania.Pozycje().size()), n);
    EXPECT_EQ(r.raport.ListaPodsumowania.Pozycje()[0].Lokalizacja(),
              QStringLiteral("Warszawa, Prosta 1"));
    EXPECT_EQ(page.ePodsOgWe()->table()->currentIndex().row(), 0);
}

TEST(OperationSummaryList, TemperatureGroupAndPreview)
{
    Raport r;
    TStronaPodsumowania page(r.raport);
    page.Pokaz(false);
    EXPECT_FALSE(page.GrupaTemperatur()->isVisibleTo(&page)) << "no temperature data";
    r.raport.DostepneDane.Temperatura[0] = true;
    page.Pokaz(false);
    EXPECT_TRUE(page.GrupaTemperatur()->isVisibleTo(&page));
    EXPECT_TRUE(page.GrupaTemperatur()->isEnabled());
    page.ePodgladTempMin()->setText(QStringLiteral("60"));
    page.Button7Click();
    EXPECT_EQ(r.raport.ListaPodsumowania.RodzajListy, 24);
    // rows at 0, 10, 20, 80, 100, 120, 130 minutes, at least an hour apart: 0, 80
    EXPECT_EQ(page.eSzczegPods()->table()->model()->rowCount(), 2);
}

TEST(OperationSummaryList, DriveTimeAlertsCountByPeriod)
{
    Raport r;
    using EV_ROgol_ProgiJazdy::TRekProgJazdy;
    r.raport.ProgiJazdy = {TRekProgJazdy{1, 0}, TRekProgJazdy{2, 1}, TRekProgJazdy{0, 2},
                           TRekProgJazdy{1, 3}};
    r.raport.OkresyProgowJazdy = {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"),
                                  QStringLiteral("B")};
    EXPECT_EQ(r.raport.LiczbaProgowJazdy(1), 3); // the whole: levels 1 and 2 only
    EXPECT_EQ(r.raport.LiczbaProgowJazdy(2), 2);
    EXPECT_EQ(r.raport.LiczbaProgowJazdy(3), 1);
    EXPECT_EQ(r.raport.KontekstKomorek(3).LiczbaProgowJazdy, 1);
}

TEST(OperationSummaryList, NarrowWindowWidensTheListOnAPress)
{
    for (int szerokosc : {1000, 1300}) {
        SCOPED_TRACE(szerokosc);
        Raport r;
        QWidget okno;
        auto *page = new TStronaPodsumowania(r.raport, &okno);
        page->Pokaz(false);
        okno.resize(szerokosc, 600);
        page->resize(szerokosc, 600);
        okno.show();
        QApplication::processEvents();
        const int przed = page->eSzczegPods()->width();
        QTest::mousePress(page->eSzczegPods()->table()->viewport(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(page->ListaAktywna(), 1);
        const bool waskie = szerokosc < 1200 && przed < 300;
        EXPECT_EQ(page->ListaRozszerzona(), waskie) << przed;
        if (waskie) {
            EXPECT_GT(page->eSzczegPods()->width(), przed);
        }
        QTest::mousePress(page->ePodsOgWe()->table()->viewport(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(page->ListaAktywna(), 0);
        EXPECT_FALSE(page->ListaRozszerzona());
    }
}
