// The trips report's saved routes and hand-offs: "Zapisz trasę" hands the selected period of the
// vehicle to the add-route dialog (and refuses a report of no vehicle), "Ładuj trasę" takes the
// chosen route's vehicle and period and presses "Wyznacz" (a cancelled choice changes nothing, a
// route gone keeps the window as it was), both only while "Wyznacz" is enabled; the detail report
// takes the selected period.
#include "core/Oglowny.h"
#include "core/WyborZBazyPojedynczy.h"
#include "maps/CacheGeoThrd.h"
#include "reporting/common/BazaTras.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/trips/EV_PrzejazdyKomorki.h"
#include "reporting/ui/common/DodanieTrasy.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/trips/EV_Przej_OpcjeKol.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "support/TestSupport.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>

#include <tuple>

namespace {

using velmo::test::TempProgramFolder;
constexpr double kSekunda = 1.0 / 86400;

struct Flota
{
    Flota()
    {
        std::vector<velmo::TDanePojazdu> v(2);
        for (int i = 0; i < 2; ++i) {
            v[std::size_t(i)].Id = i + 1;
            v[std::size_t(i)].SN = 7101 + i;
            v[std::size_t(i)].Nazwa = QStringLiteral("WZ %1").arg(i + 1);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(v));
    }
    ~Flota() { velmo::ustawZrodloPojazdow(nullptr); }
};

TEST(TripsReportRoutes, SavedAndLoadedAgain)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Flota flota;
    TOBazaTras baza;
    baza.UstawPlik(dir.path() + QStringLiteral("danetras.xml"));
    TOWyborZBazyPojedynczy wybor;
    TOWyborZBazyXMLPojedynczy lista;
    TOEV_Przejazdy w;
    const double dzien = std::floor(velmo::today()) - 3;
    const TDateTime od = dzien + 7.0 / 24, doKonca = dzien + 15.5 / 24;
    w.UstawOkres(od, doKonca);

    int pokazane = 0;
    w.PokazDialog = [&](QDialog &d) {
        ++pokazane;
        auto *dodanie = qobject_cast<TODodanieTrasy *>(&d);
        EXPECT_NE(dodanie, nullptr);
        if (!dodanie)
            return 0;
        EXPECT_EQ(dodanie->dOd->date(), velmo::toQDateTime(od).date());
        EXPECT_EQ(dodanie->tOd->time().hour(), 7);
        EXPECT_EQ(dodanie->tDo->time(), QTime(15, 30));
        dodanie->eNazwa->setText(QStringLiteral("Objazd sklepów"));
        EXPECT_TRUE(dodanie->Button1Click());
        return 1;
    };
    // no vehicle: told, no dialog
    w.BitBtn6Click();
    EXPECT_EQ(pokazane, 0);
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Proszę wybrać pojazd")});
    w.UstawPojazd(2);
    w.BitBtn6Click();
    ASSERT_EQ(pokazane, 1);
    ASSERT_EQ(baza.Trasy().size(), 1u);
    const std::int32_t id = baza.Trasy()[0]->Id;

    const auto odpowiedz = [&](bool wybierz) {
        QTimer::singleShot(0, &lista, [&lista, wybierz] {
            if (wybierz) {
                lista.Ekran->setCurrentIndex(lista.Ekran->model()->index(0, 0));
                lista.Button1Click();
            } else {
                lista.Button2Click();
            }
        });
    };
    // cancelled: nothing changes
    w.UstawPojazd(1);
    w.UstawOkres(dzien - 5, dzien - 4);
    odpowiedz(false);
    w.BitBtn5Click();
    EXPECT_EQ(w.IdTrasy(), -1);
    EXPECT_EQ(w.IdPojazdu(), 1);
    EXPECT_EQ(w.LiczbaZadan(), 0);

    // chosen: the route's vehicle alone and its period, then "Wyznacz"
    odpowiedz(true);
    w.BitBtn5Click();
    EXPECT_EQ(w.IdTrasy(), id);
    EXPECT_EQ(w.IdPojazdu(), 2);
    EXPECT_EQ(w.Pojazdy(), std::vector<std::int32_t>{2});
    EXPECT_EQ(w.ePojazd()->text(), QStringLiteral("WZ 2"));
    EXPECT_NEAR(w.Od(), od, kSekunda);
    EXPECT_NEAR(w.Do(), doKonca, kSekunda);
    EXPECT_FALSE(w.bWyznacz()->isEnabled()) << "\"Wyznacz\" pressed";
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.bWyznacz()->isEnabled(); }, 10000));

    // while "Wyznacz" is disabled neither command does anything
    w.bWyznacz()->setEnabled(false);
    w.BitBtn6Click();
    EXPECT_EQ(pokazane, 1);
    w.bWyznacz()->setEnabled(true);

    // a route gone after it was listed: the id is kept, nothing else changes
    w.UstawPojazd(1);
    w.UstawOkres(dzien - 5, dzien - 4);
    QTimer::singleShot(0, &lista, [&] {
        baza.Usun(id);
        lista.Ekran->setCurrentIndex(lista.Ekran->model()->index(0, 0));
        lista.Button1Click();
    });
    w.BitBtn5Click();
    EXPECT_EQ(w.IdTrasy(), id);
    EXPECT_EQ(w.IdPojazdu(), 1);
    EXPECT_NEAR(w.Od(), dzien - 5, kSekunda);
    EXPECT_TRUE(w.bWyznacz()->isEnabled());
}

TEST(TripsReportRoutes, TheDetailReportTakesTheSelectedPeriod)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Flota flota;
    std::vector<std::tuple<std::int32_t, TDateTime, TDateTime>> wywolania;
    EV_RaportOgolny::TRaportyPowiazane r;
    r.Szczegolowy = [&](std::int32_t id, TDateTime od, TDateTime doKonca) {
        wywolania.emplace_back(id, od, doKonca);
    };
    EV_RaportOgolny::UstawRaportyPowiazane(r);
    TOEV_Przejazdy w;
    w.UstawPojazd(1);
    w.UstawOkres(46090.25, 46090.75);
    w.RaportSzczegolowyClick();
    using T = std::tuple<std::int32_t, TDateTime, TDateTime>;
    if (velmo::CzyFunkcjaAktywna(11))
        EXPECT_EQ(wywolania, (std::vector<T>{{1, w.Od(), w.Do()}}));
    else
        EXPECT_TRUE(wywolania.empty());
    EV_RaportOgolny::UstawRaportyPowiazane({});
}

// The colours accepted: the rows keep their places and ask for their addresses again, even with
// "Pozycja" hidden; cancelled, nothing is asked.
TEST(TripsReportRoutes, TheColoursRestartTheAddresses)
{
    namespace W = EV_PrzejazdyWiersze;
    namespace K = EV_PrzejazdyKomorki;
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOEV_Przejazdy w;
    for (double szer : {52.1, 52.2}) {
        auto r = std::make_unique<TRekEkran>();
        r->Rodzaj = W::Jazda;
        r->Start.UstawCzas(46090.3 + szer / 100);
        r->Start.UstawSzerokosc(szer);
        r->Start.UstawDlugosc(16.9);
        w.Raport().Wiersze.push_back(std::move(r));
    }
    w.PokazWiersze();
    TOCacheGeoThrd *watek = w.WatekAdresow();
    watek->UstawTrybWTymSamymWatku(true);
    int pytania = 0;
    watek->UstawWyszukiwanie([&pytania](double, double szer) {
        ++pytania;
        TRekAdresPozycji a;
        a.PelnyAdres = QStringLiteral("Adres %1").arg(szer, 0, 'f', 1);
        return a;
    });
    w.WyborKolumn().Ustaw(K::Kolumny()[std::size_t(K::Pozycja)].pozycjaWyboru, false);
    w.Ekran()->applyLayout();
    for (const int zgoda : {0, 1}) {
        w.PokazDialog = [zgoda](QDialog &d) {
            if (auto *k = qobject_cast<TOEV_Przej_OpcjeKol *>(&d))
                k->Zaakceptowano = std::uint8_t(zgoda);
            return zgoda;
        };
        w.bKoloryClick();
        velmo::test::waitPumping([&] { return !watek->Zajety(); }, 5000);
        EXPECT_EQ(pytania, zgoda ? 2 : 0);
    }
    EXPECT_EQ(w.Raport().Wiersze[1]->Lokalizacja, QStringLiteral("Adres 52.2"));
}

// While "Wyznacz" is disabled (a computation running) the toolbar's commands do nothing: no
// dialog is shown and no address is asked for; the outputs and help are not among them.
TEST(TripsReportRoutes, TheToolbarWaitsForWyznacz)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Flota flota;
    TOEV_Przejazdy w;
    w.UstawPojazd(1);
    auto r = std::make_unique<TRekEkran>();
    r->Rodzaj = EV_PrzejazdyWiersze::Jazda;
    r->Start.UstawCzas(46090.3);
    r->Start.UstawSzerokosc(52.1);
    w.Raport().Wiersze.push_back(std::move(r));
    w.PokazWiersze();
    TOCacheGeoThrd *watek = w.WatekAdresow();
    watek->UstawTrybWTymSamymWatku(true);
    int pytania = 0;
    watek->UstawWyszukiwanie([&pytania](double, double) {
        ++pytania;
        return TRekAdresPozycji{};
    });
    int dialogi = 0;
    w.PokazDialog = [&dialogi](QDialog &) {
        ++dialogi;
        return 0;
    };
    for (const bool wlaczony : {false, true}) {
        w.bWyznacz()->setEnabled(wlaczony);
        for (const char *nazwa : {"BitBtn6", "BitBtn7", "bOpcje", "bKolory", "Button3"}) {
            auto *b = w.findChild<QPushButton *>(QString::fromLatin1(nazwa));
            ASSERT_NE(b, nullptr) << nazwa;
            b->click();
        }
        velmo::test::waitPumping([&] { return !watek->Zajety(); }, 5000);
        // enabled: the route dialog, the preview, the options and the colours; the addresses
        EXPECT_EQ(dialogi, wlaczony ? 4 : 0);
        EXPECT_EQ(pytania, wlaczony ? 1 : 0);
    }
}

// The route commands of the grid's popup take the selected rows' period: without a vector map
// the quick route says so ("Warning") and nothing else happens; while the route buttons go to the
// outside map the quick route does nothing and the route report goes to the detail report; the
// operation report is made on first use and gets the vehicle, its text and the period.
TEST(TripsReportRoutes, TheRouteHandOffsTakeTheSelectedPeriod)
{
    if (!velmo::CzyFunkcjaAktywna(12) || !velmo::CzyFunkcjaAktywna(13))
        GTEST_SKIP() << "the route and operation report features are off";
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Flota flota;
    Toglowny g; // the program's own (its constructor makes it so)
    using T = std::tuple<std::int32_t, TDateTime, TDateTime>;
    std::vector<T> szczegolowy;
    EV_RaportOgolny::TRaportyPowiazane powiazane;
    powiazane.Szczegolowy = [&](std::int32_t id, TDateTime od, TDateTime doKonca) {
        szczegolowy.emplace_back(id, od, doKonca);
    };
    EV_RaportOgolny::UstawRaportyPowiazane(powiazane);

    TOEV_Przejazdy w;
    w.UstawPojazd(2);
    const double dzien = 46090;
    w.UstawOkres(dzien, dzien + 0.99);
    for (int i = 0; i < 4; ++i) {
        auto r = std::make_unique<TRekEkran>();
        r->Rodzaj = i % 2 ? EV_PrzejazdyWiersze::Postoj : EV_PrzejazdyWiersze::Jazda;
        r->Start.UstawCzas(dzien + 0.3 + i * 0.01);
        r->Koniec.UstawCzas(dzien + 0.305 + i * 0.01);
        w.Raport().Wiersze.push_back(std::move(r));
    }
    w.PokazWiersze();
    // rows 2 and 3 selected
    QTableView *t = w.Ekran()->table();
    for (int i : {1, 2})
        t->selectionModel()->select(w.Ekran()->proxy()->mapFromSource(w.Model()->index(i, 0)),
                                    QItemSelectionModel::Select);
    const TDateTime od = dzien + 0.31, doKonca = dzien + 0.325;

    // no vector map in the configuration
    w.SzybkoRaportTrasyClick();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Brak zdefiniowanej mapy wektorowej")});
    ui->clear();
    // the route buttons to the outside map
    g.OpcjeZaaw.setGuzikiMapyZew(true);
    w.SzybkoRaportTrasyClick();
    EXPECT_TRUE(ui->messages().isEmpty());
    w.RaportTrasyClick();
    ASSERT_EQ(szczegolowy.size(), 1u);
    EXPECT_EQ(std::get<0>(szczegolowy[0]), 2);
    EXPECT_NEAR(std::get<1>(szczegolowy[0]), od, 1e-9);
    EXPECT_NEAR(std::get<2>(szczegolowy[0]), doKonca, 1e-9);
    EV_RaportOgolny::UstawRaportyPowiazane({});

    // the operation report
    ASSERT_EQ(ORaportOgolny, nullptr);
    w.RaportEksploatacjiClick();
    ASSERT_NE(ORaportOgolny, nullptr);
    EXPECT_EQ(ORaportOgolny->IdPojazdu(), 2);
    EXPECT_EQ(ORaportOgolny->ePojazd()->text(), QStringLiteral("WZ 2"));
    EXPECT_NEAR(ORaportOgolny->Od(), od, kSekunda);
    EXPECT_NEAR(ORaportOgolny->Do(), doKonca, kSekunda);
    delete ORaportOgolny;
    ORaportOgolny = nullptr;
}

} // namespace
