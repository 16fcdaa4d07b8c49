// "Pokaż na mapie" of the trips report: on "Raport" the street rows leave the report first and
// the preview gets every row, or the selected stretch with its row numbers; on "Podsumowanie" the
// stop places with their labels.
#include "core/Oglowny.h"
#include "maps/CacheGeoThrd.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/trips/EV_Przej_PokazNaMapie.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <cmath>

namespace {

using velmo::test::TempProgramFolder;
namespace W = EV_PrzejazdyWiersze;
constexpr double kDzien = 46092;

std::unique_ptr<TRekEkran> wiersz(std::int32_t rodzaj, double od, double szer)
{
    auto w = std::make_unique<TRekEkran>();
    w->Rodzaj = rodzaj;
    w->Start.UstawCzas(od);
    w->Start.UstawSzerokosc(szer);
    w->Start.UstawDlugosc(16.9);
    return w;
}

TEST(TripsReportPreview, RowsWithoutStreetsAndTheSelectedStretch)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOEV_Przejazdy w;
    auto &rows = w.Raport().Wiersze;
    const std::int32_t rodzaje[] = {W::Jazda, W::PrzejazdUlica, W::Postoj, W::Jazda,
                                    W::PrzejazdUlica, W::Postoj, W::Jazda};
    for (int i = 0; i < 7; ++i)
        rows.push_back(wiersz(rodzaje[i], kDzien + 0.3 + i * 0.01, 52.0 + i * 0.01));
    w.PokazWiersze();

    std::vector<std::vector<double>> pokazane;
    std::vector<QString> pierwsze;
    w.PokazDialog = [&](QDialog &d) {
        auto *p = dynamic_cast<TOEV_Przej_PokazNaMapie *>(&d);
        EXPECT_NE(p, nullptr);
        if (!p)
            return 0;
        std::vector<double> s;
        for (const TRekEkran *r : p->Rekordy())
            s.push_back(r->Start.Szerokosc());
        pokazane.push_back(s);
        pierwsze.push_back(p->ModelEkranu->Komorka(0, 1).Tekst);
        EXPECT_EQ(p->ModelEkranu->Komorka(0, 0).Tekst, QStringLiteral("Opis"));
        EXPECT_EQ(p->ModelEkranu->LiczbaKolumn(), 3);
        return 1;
    };
    // one row selected: every row, the street rows gone from the report too
    QTableView *t = w.Ekran()->table();
    t->selectionModel()->select(w.Ekran()->proxy()->mapFromSource(w.Model()->index(2, 0)),
                                QItemSelectionModel::ClearAndSelect);
    w.BitBtn7Click();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(pokazane.back(), (std::vector<double>{52.0, 52.02, 52.03, 52.05, 52.06}));
    EXPECT_EQ(pierwsze.back(), QStringLiteral("Jazda"));

    // rows 2 to 4 of the grid selected: that stretch, its first row the report's second
    t->selectionModel()->select(w.Ekran()->proxy()->mapFromSource(w.Model()->index(1, 0)),
                                QItemSelectionModel::ClearAndSelect);
    t->selectionModel()->select(w.Ekran()->proxy()->mapFromSource(w.Model()->index(3, 0)),
                                QItemSelectionModel::Select);
    w.BitBtn7Click();
    EXPECT_EQ(pokazane.back(), (std::vector<double>{52.02, 52.03, 52.05}));
    EXPECT_EQ(pierwsze.back(), QStringLiteral("Postój"));
}

TEST(TripsReportPreview, StopPlacesOfTheSummaryPage)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOEV_Przejazdy w;
    EV_PrzejazdyPodsumowanie::TRekPostojMiejsce m;
    m.Adres = QStringLiteral("Poznań, Głogowska 1");
    m.Szerokosc = 52.4;
    m.Dlugosc = 16.9;
    m.Postoje = 2;
    m.CzasPostojow = 1.0 / 24;
    w.Raport().MiejscaPostojow.Miejsca = {m, m};
    w.Raport().MiejscaPostojow.Miejsca[1].Zatrzymania = 1;
    w.PokazPodsumowanie();
    w.Strony()->setCurrentIndex(1);
    int liczba = -1;
    QString adres, etykieta;
    w.PokazDialog = [&](QDialog &d) {
        auto *p = dynamic_cast<TOPokazNaMapie *>(&d);
        EXPECT_NE(p, nullptr);
        if (!p)
            return 0;
        liczba = p->Zrodlo().Liczba;
        adres = p->ModelEkranu->Komorka(0, 2).Tekst;
        etykieta = p->Zrodlo().Etykieta(1).Tekst;
        double dl = 0, szer = 0;
        p->Zrodlo().Pozycja(0, dl, szer);
        EXPECT_DOUBLE_EQ(szer, 52.4);
        EXPECT_DOUBLE_EQ(dl, 16.9);
        EXPECT_EQ(p->Zrodlo().Etykieta(0).Tlo, velmo::kolorRGB(255, 251, 240));
        return 1;
    };
    w.BitBtn7Click();
    EXPECT_EQ(liczba, 2);
    EXPECT_EQ(adres, QStringLiteral("Poznań, Głogowska 1"));
    EXPECT_EQ(etykieta, QStringLiteral("2 / 1  1h"));
}

} // namespace

namespace {

// The period the commands take from the selection, and the period clipboard with and without a
// stored vehicle.
TEST(TripsReportCommands, SelectedPeriodAndThePeriodClipboard)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    oglowny = &g;
    TOEV_Przejazdy w;
    const double od = kDzien, doK = kDzien + 1 - 1.0 / 86400;
    w.UstawOkres(od, doK);
    auto &rows = w.Raport().Wiersze;
    for (int i = 0; i < 6; ++i) {
        auto r = wiersz(i % 2 ? W::Postoj : W::Jazda, kDzien + 0.3 + i * 0.01, 52.0);
        if (i != 4)
            r->Koniec.UstawCzas(kDzien + 0.305 + i * 0.01);
        rows.push_back(std::move(r));
    }
    w.PokazWiersze();
    QTableView *t = w.Ekran()->table();
    auto wybierz = [&](int a, int b) {
        t->selectionModel()->select(w.Ekran()->proxy()->mapFromSource(w.Model()->index(a, 0)),
                                    QItemSelectionModel::ClearAndSelect);
        for (int i = a + 1; i <= b; ++i)
            t->selectionModel()->select(w.Ekran()->proxy()->mapFromSource(w.Model()->index(i, 0)),
                                        QItemSelectionModel::Select);
    };
    // nothing, or only grid row 1: the report's period
    EXPECT_EQ(w.ZaznaczonyOkres(), std::make_pair(od, doK));
    wybierz(0, 0);
    EXPECT_EQ(w.ZaznaczonyOkres(), std::make_pair(od, doK));
    // rows 3 to 5: the start of row 3 and the end of row 5 (which has none: its start)
    const auto blisko = [](std::pair<double, double> a, double x, double y) {
        return std::abs(a.first - x) < 1e-9 && std::abs(a.second - y) < 1e-9;
    };
    wybierz(2, 4);
    EXPECT_TRUE(blisko(w.ZaznaczonyOkres(), kDzien + 0.32, kDzien + 0.34));
    wybierz(1, 3);
    EXPECT_TRUE(blisko(w.ZaznaczonyOkres(), kDzien + 0.31, kDzien + 0.335));

    // the clipboard: nothing copied inserts nothing
    w.Wstawprzedziadat1Click();
    EXPECT_DOUBLE_EQ(w.Od(), od);
    // a stored period without a vehicle keeps the window's vehicle
    g.KopiujOkres({kDzien - 3, kDzien - 2, -1, QStringLiteral("Ilość wybranych: 2")});
    w.UstawPojazd(5);
    const QString pojazd = w.ePojazd()->text();
    w.Wstawprzedziadat1Click();
    EXPECT_NEAR(w.Od(), kDzien - 3, 1e-6);
    EXPECT_NEAR(w.Do(), kDzien - 2, 1.0 / 1440);
    EXPECT_EQ(w.IdPojazdu(), 5);
    EXPECT_EQ(w.ePojazd()->text(), pojazd);
    // with a vehicle: its id and text too
    g.KopiujOkres({kDzien - 5, kDzien - 4, 9, QStringLiteral("PO 12345")});
    w.Wstawprzedziadat1Click();
    EXPECT_EQ(w.IdPojazdu(), 9);
    EXPECT_EQ(w.ePojazd()->text(), QStringLiteral("PO 12345"));
    EXPECT_NEAR(w.Od(), kDzien - 5, 1e-6);
    // and "Kopiuj" stores the window's period and vehicle
    w.Kopiujprzedziadat1Click();
    EXPECT_EQ(g.SchowekOkresu().IdPojazdu, 9);
    EXPECT_EQ(g.SchowekOkresu().NazwaPojazdu, QStringLiteral("PO 12345"));
    oglowny = nullptr;
}

} // namespace

namespace {

// "Wyznacz lokalizację pozycji": nothing without the "Pozycja" column; with it every row but the
// street rows asks for its address, and answers for another row count are dropped.
TEST(TripsReportCommands, AddressesOnlyWithThePositionColumn)
{
    namespace K = EV_PrzejazdyKomorki;
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOEV_Przejazdy w;
    auto &rows = w.Raport().Wiersze;
    rows.push_back(wiersz(W::Jazda, kDzien + 0.3, 52.1));
    rows.push_back(wiersz(W::PrzejazdUlica, kDzien + 0.31, 52.2));
    rows.push_back(wiersz(W::Postoj, kDzien + 0.32, 52.3));
    w.PokazWiersze();
    TOCacheGeoThrd *watek = w.WatekAdresow();
    ASSERT_NE(watek, nullptr);
    watek->UstawTrybWTymSamymWatku(true);
    int pytania = 0;
    watek->UstawWyszukiwanie([&pytania](double, double szer) {
        ++pytania;
        TRekAdresPozycji a;
        a.PelnyAdres = QStringLiteral("Adres %1").arg(szer, 0, 'f', 1);
        return a;
    });
    const int pozycja = K::Kolumny()[std::size_t(K::Pozycja)].pozycjaWyboru;
    w.WyborKolumn().Ustaw(pozycja, false);
    w.Ekran()->applyLayout();
    w.Button3Click();
    EXPECT_EQ(pytania, 0);
    EXPECT_TRUE(rows[0]->Lokalizacja.isEmpty() || !rows[0]->Lokalizacja.startsWith(QStringLiteral("Adres")));

    w.WyborKolumn().Ustaw(pozycja, true);
    w.Ekran()->applyLayout();
    w.Button3Click();
    velmo::test::waitPumping([&] { return !watek->Zajety(); }, 5000);
    EXPECT_EQ(pytania, 2);
    EXPECT_EQ(rows[0]->Lokalizacja, QStringLiteral("Adres 52.1"));
    EXPECT_FALSE(rows[1]->Lokalizacja.startsWith(QStringLiteral("Adres")));
    EXPECT_EQ(rows[2]->Lokalizacja, QStringLiteral("Adres 52.3"));

    // the rows changed in number before the answers were taken: nothing is taken
    rows.push_back(wiersz(W::Jazda, kDzien + 0.4, 52.4));
    rows[0]->Lokalizacja.clear();
    w.PoWyznaczeniuAdresow();
    EXPECT_TRUE(rows[0]->Lokalizacja.isEmpty());
}

} // namespace
