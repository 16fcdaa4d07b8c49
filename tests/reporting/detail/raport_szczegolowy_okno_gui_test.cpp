// The detailed telemetry report window over its logic: what a fresh window shows, the period and
// vehicle commands, the route command's choice, the placement rules, and the charts' clicks and
// tools on a small built list.
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeGeometria.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/detail/RaportSzczegolowy.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/ui/detail/RPSzczegMapkaMC.h"
#include "reporting/ui/detail/RaportSzczegolowy.h"
#include "reporting/ui/detail/RaportSzczegolowy_Opcje.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/WhenModal.h"
#include "shell/ui/WyborPojazdow2.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>

namespace {

constexpr double kSekunda = 1.0 / 86400;
const double kStart = 46000.5; // 2025-12-09 12:00

TRekZdarzenieStare rekord(double sekundy, double paliwo, int predkosc, int sp = 0)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kStart + sekundy * kSekunda);
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(52.0, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(19.0, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawStanJazdy(1); // a valid position
    r.UstawStan2(1);
    r.UstawWejscia(1);
    r.UstawPredkosc(std::uint8_t(predkosc));
    r.UstawPaliwoBDZ(paliwo);
    if (sp == 1)
        r.UstawSP1(1);
    return r;
}

// A window whose reader holds `n` active reports a minute apart, built as "Wyznacz" builds them.
void wypelnij(TORaportSzczegolowy &w, int n, int filtr = 0)
{
    TORaportSzczegolowyLogika &l = w.Logika();
    l.Czytnik().Zdarzenia.clear();
    for (int i = 0; i < n; ++i)
        l.Czytnik().Zdarzenia.push_back(rekord(60.0 * i, 100 - i, 40 + i % 7, i == n / 2 ? 1 : 0));
    l.Dane().Zdarzenia = &l.Czytnik().Zdarzenia;
    l.Dane().PrzygotujZdarzenia();
    w.XPSpeedButton5Click(filtr);
}

TEST(RaportSzczegolowyOkno, AFreshWindowWithoutFilesShowsTheEventsGridAndFilterOne)
{
    velmo::test::TempProgramFolder folder;
    auto w = std::make_unique<TORaportSzczegolowy>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Szczegóły - raport danych telemetrycznych"));
    EXPECT_TRUE(w->EkranZdarz->isVisibleTo(w.get()));
    EXPECT_FALSE(w->Ekran->isVisibleTo(w.get()));
    EXPECT_TRUE(w->Filtry[1]->isChecked());
    EXPECT_EQ(w->MinutyFiltra(), 1);
    EXPECT_TRUE(w->Opcje->cbPominBlednePoz->isChecked() && w->Opcje->cbDaneZCzuwania->isChecked()
                && w->Opcje->cbKazdeZdarzenie->isChecked() && w->Opcje->cbFiltrEkran->isChecked());
    EXPECT_FALSE(w->pNarzKonfKalibr->isVisibleTo(w.get()));
    EXPECT_EQ(w->ePojazd->text(), QStringLiteral("Wybierz pojazd"));
    // both popups carry the same items, the separator in fourth place
    for (QMenu *m : {w->PopupMenu1, w->ppmEZdarz}) {
        const auto a = m->actions();
        ASSERT_EQ(a.size(), 8);
        EXPECT_EQ(a[0]->text(), QStringLiteral("Ustaw jako początek okresu"));
        EXPECT_TRUE(a[3]->isSeparator());
        EXPECT_EQ(a[6]->text(), QStringLiteral("Mapa zewnętrzna"));
        EXPECT_EQ(a[7]->text(), QStringLiteral("Mapa wektorowa"));
    }
    // the switches are written when the window goes, and the filter down with them
    w->Opcje->cbKazdeZdarzenie->setChecked(false);
    w->Filtry[3]->setChecked(true);
    w.reset();
    ASSERT_TRUE(folder.exists(QStringLiteral("opcjeekrrpszczeg.bic")));
    EXPECT_EQ(folder.read(QStringLiteral("opcjeekrrpszczeg.bic")).size(), 12);
    w = std::make_unique<TORaportSzczegolowy>();
    EXPECT_FALSE(w->Opcje->cbKazdeZdarzenie->isChecked());
    EXPECT_TRUE(w->Ekran->isVisibleTo(w.get()));
    EXPECT_TRUE(w->Filtry[3]->isChecked());
    EXPECT_EQ(w->MinutyFiltra(), 20);
}

TEST(RaportSzczegolowyOkno, VehicleAndPeriodCommands)
{
    velmo::test::TempProgramFolder folder;
    TORaportSzczegolowyLogika l;
    l.pojazdy.nazwa = [](std::int32_t id) {
        return QStringLiteral("Auto %1").arg(id);
    };
    l.pojazdy.sn = [](std::int32_t id) {
        return id * 10;
    };
    l.pojazdy.polaInfo = [](std::int32_t id) {
        return id == 7 ? std::array<std::uint8_t, 4>{5, 4, 3, 2} : std::array<std::uint8_t, 4>{};
    };
    // a vehicle without information fields of its own gets speed, engine speed, voltage, satellites
    l.WybranoPojazd(3);
    EXPECT_EQ(l.NazwaPojazdu, QStringLiteral("Auto 3"));
    EXPECT_EQ(l.SNPojazdu, 30);
    EXPECT_EQ(l.PolaInfo, (std::array<std::uint8_t, 4>{2, 3, 6, 7}));
    l.WybranoPojazd(7);
    EXPECT_EQ(l.PolaInfo, (std::array<std::uint8_t, 4>{5, 4, 3, 2}));
    l.IdPojazdu = -1;
    l.UstawPojazd();
    EXPECT_EQ(l.NazwaPojazdu, QStringLiteral("Wybierz pojazd"));

    // the period clipboard: nothing before a copy; a copy without a vehicle moves the period only
    Toglowny g;
    l.WybranoPojazd(7);
    EXPECT_FALSE(l.ZeSchowka(g));
    g.KopiujOkres({kStart, kStart + 0.25, 0, QString()});
    ASSERT_TRUE(l.ZeSchowka(g));
    EXPECT_EQ(l.Okres.DataOd, QStringLiteral("25-12-09"));
    EXPECT_EQ(l.Okres.CzasOd, QStringLiteral("12:00"));
    EXPECT_EQ(l.Okres.CzasDo, QStringLiteral("18:00"));
    EXPECT_EQ(l.IdPojazdu, 7);
    EXPECT_EQ(l.NazwaPojazdu, QStringLiteral("Auto 7"));
    g.KopiujOkres({kStart, kStart + 1, 9, QStringLiteral("Inne")});
    ASSERT_TRUE(l.ZeSchowka(g));
    EXPECT_EQ(l.IdPojazdu, 9);
    EXPECT_EQ(l.SNPojazdu, 90);
    EXPECT_EQ(l.NazwaPojazdu, QStringLiteral("Inne"));
    EXPECT_EQ(l.PolaInfo, (std::array<std::uint8_t, 4>{5, 4, 3, 2})); // left as they were
    const Toglowny::TOkresSchowka s = l.DoSchowka();
    EXPECT_DOUBLE_EQ(s.Od, kStart);
    EXPECT_EQ(s.IdPojazdu, 9);

    // rows as the period's ends; nothing without rows
    EXPECT_FALSE(l.ZaznaczWszystko(true));
    EXPECT_FALSE(l.UstawPoczatek(true, 1));
    std::vector<TRekZdarzenieStare> lista;
    for (int i = 0; i < 5; ++i)
        lista.push_back(rekord(600.0 * i, 50, 30));
    l.Dane().Zdarzenia = &lista;
    l.Dane().Filtr = 0;
    l.Dane().PrzygotujZdarzenia();
    l.Dane().BudujPozycje();
    l.IdTrasy = 4;
    ASSERT_TRUE(l.UstawPoczatek(true, 2));
    EXPECT_EQ(l.Okres.CzasOd, QStringLiteral("12:10"));
    EXPECT_EQ(l.IdTrasy, -1);
    l.IdTrasy = 4;
    ASSERT_TRUE(l.UstawKoniec(false, 4));
    EXPECT_EQ(l.Okres.CzasDo, QStringLiteral("12:30"));
    EXPECT_EQ(l.IdTrasy, 4); // the events grid leaves the saved route
    EXPECT_FALSE(l.UstawKoniec(true, 6));
    ASSERT_TRUE(l.ZaznaczWszystko(false));
    EXPECT_EQ(l.Okres.CzasOd, QStringLiteral("12:00"));
    EXPECT_EQ(l.Okres.CzasDo, QStringLiteral("12:40"));
    const auto okres = l.OkresWpisany();
    ASSERT_TRUE(okres);
    EXPECT_NEAR(okres->second, kStart + 40.0 / 1440, kSekunda);
    l.Okres.DataDo = QStringLiteral("25-13-40");
    EXPECT_FALSE(l.OkresWpisany());
}

TEST(RaportSzczegolowyOkno, TheVehiclePickedInThePickerIsTheReportsVehicle)
{
    // the single-vehicle picker answers the id itself and leaves its list empty: the report took
    // only a non-empty list, so every picked vehicle was forgotten
    velmo::test::TempProgramFolder folder;
    TOWyborPojazdow2 picker;
    TOWyborPojazdow2 *const przed = OWyborPojazdow2;
    OWyborPojazdow2 = &picker;
    picker.Dane.pojazdy = [] {
        std::vector<velmo::TDanePojazdu> v;
        for (int id : {4, 8}) {
            velmo::TDanePojazdu d;
            d.Id = id;
            d.SN = 1000 + id;
            d.Nazwa = QStringLiteral("Auto %1").arg(id);
            v.push_back(d);
        }
        return v;
    };
    picker.Dane.nazwaKategorii = [](std::int32_t) { return QString(); };
    auto w = std::make_unique<TORaportSzczegolowy>();
    TORaportSzczegolowyLogika &l = w->Logika();
    l.pojazdy.nazwa = [](std::int32_t id) { return QStringLiteral("Auto %1").arg(id); };
    l.pojazdy.sn = [](std::int32_t id) { return 1000 + id; };

    velmo::test::whenModalOpens<TOWyborPojazdow2>([](TOWyborPojazdow2 *d) {
        const QPoint p = d->Ekran->visualRect(d->Model->index(1, 1)).center();
        QTest::mouseDClick(d->Ekran->viewport(), Qt::LeftButton, {}, p);
    });
    w->ePojazdClick();
    EXPECT_EQ(l.IdPojazdu, 8);
    EXPECT_EQ(l.SNPojazdu, 1008);
    EXPECT_EQ(w->ePojazd->text(), QStringLiteral("Auto 8"));

    // cancelled: no vehicle, as the window says
    velmo::test::whenModalOpens<TOWyborPojazdow2>(
            [](TOWyborPojazdow2 *d) { QTest::mouseClick(d->bAnuluj, Qt::LeftButton); });
    w->ePojazdClick();
    EXPECT_EQ(l.IdPojazdu, 0);
    OWyborPojazdow2 = przed;
}

TEST(RaportSzczegolowyOkno, RouteCommandAndPlacement)
{
    using T = TORaportSzczegolowyLogika::Trasa;
    struct Przypadek
    {
        bool mapy, opcja, trasyZew;
        T wynik;
    };
    const Przypadek przypadki[] = {
            {false, true, true, T::Nic},
            {true, false, false, T::Dyspozytor},
            {true, true, false, T::OknoTelemetrii},
            {true, false, true, T::OknoTelemetrii},
    };
    for (const Przypadek &p : przypadki) {
        TORaportSzczegolowyLogika l;
        l.TrasyZewnetrzne = p.trasyZew;
        EXPECT_EQ(l.PolecenieTrasy(p.mapy, p.opcja), p.wynik) << p.mapy << p.opcja << p.trasyZew;
    }

    const QRect glowne(10, 0, 1000, 120), obszar(0, 0, 1280, 1000);
    EXPECT_EQ(TORaportSzczegolowyLogika::Umieszczenie(glowne, obszar, false, 400),
              QRect(10, 120, 1000, 880));
    EXPECT_EQ(TORaportSzczegolowyLogika::Umieszczenie(glowne, obszar, true, 400),
              QRect(10, 120, 1000, 400));
    // never lower than 357, even on a low screen
    EXPECT_EQ(TORaportSzczegolowyLogika::Umieszczenie(glowne, QRect(0, 0, 1280, 300), false, 400)
                      .height(),
              357);
    EXPECT_EQ(TORaportSzczegolowyLogika::GoraOkna(50, 120), 120);
    EXPECT_EQ(TORaportSzczegolowyLogika::GoraOkna(300, 120), 300);

    struct Pasmo
    {
        int dol, wysokosc, okno, pasmo;
    };
    for (const Pasmo &p :
         {Pasmo{120, 1000, 510, 370}, Pasmo{120, 800, 357, 323}, Pasmo{120, 400, 357, 0}}) {
        const auto b = TORaportSzczegolowyLogika::PasmoPodgladu(p.dol, p.wysokosc);
        EXPECT_EQ(b.WysokoscOkna, p.okno) << p.wysokosc;
        EXPECT_EQ(b.Wysokosc, p.pasmo) << p.wysokosc;
        EXPECT_EQ(b.Gora, p.dol);
    }
}

TEST(RaportSzczegolowyOkno, ChartsAfterARunAndAClickAtTheRightEdge)
{
    velmo::test::TempProgramFolder folder;
    TORaportSzczegolowy w;
    w.resize(1200, 700);
    w.show();
    wypelnij(w, 30);
    const auto &poz = w.Logika().Dane().Pozycje;
    ASSERT_EQ(poz.size(), 30u);
    // every point visible, the fuel axis from 0
    const TZakres z = w.ZakresDolny();
    EXPECT_DOUBLE_EQ(z.Min, 0);
    EXPECT_DOUBLE_EQ(z.Max, 30);
    EXPECT_DOUBLE_EQ(w.Wykresy[2]->OsLewa()->min(), 0);
    for (TWykresSzczeg *c : w.Wykresy)
        EXPECT_DOUBLE_EQ(c->OsDolna()->max(), 30);
    // a release at the plot's right edge selects the last row, and the events grid follows
    const QRectF pole = w.Wykresy[2]->Pole();
    w.ZwolnienieWykresu(int(pole.right()));
    EXPECT_EQ(w.WierszPozycji(), 30);
    EXPECT_EQ(w.WierszZdarzenia(), 30);
    EXPECT_EQ(w.Ekran->table()->currentIndex().row(), 29);
    w.ZwolnienieWykresu(int(pole.left()));
    EXPECT_EQ(w.WierszPozycji(), 1);
    // the scale's label and the up-down held at -5
    w.UpDown(2, 1);
    w.UpDown(2, 1);
    EXPECT_TRUE(w.Kanaly[1].Etykieta->text().endsWith(QStringLiteral(" x100")));
    for (int i = 0; i < 7; ++i)
        w.UpDown(2, -1);
    EXPECT_EQ(w.Logika().Wykresy().Kanaly[1].Skala, -5);
    // the horizontal scroll keeps all three charts on one range
    w.UstawZakresDolny({5, 15});
    for (TWykresSzczeg *c : w.Wykresy) {
        EXPECT_DOUBLE_EQ(c->OsDolna()->min(), 5);
        EXPECT_DOUBLE_EQ(c->OsDolna()->max(), 15);
    }
    // a click on a row outside the range centres the charts on it
    w.WybierzPozycje(25);
    EXPECT_LT(w.ZakresDolny().Min, 24);
    EXPECT_GT(w.ZakresDolny().Max, 24);
}

TEST(RaportSzczegolowyOkno, ChartToolsThresholdsAndCalibration)
{
    velmo::test::TempProgramFolder folder;
    TORaportSzczegolowy w;
    w.resize(1200, 700);
    w.show();
    QStringList komunikaty;
    w.Komunikat = [&komunikaty](const QString &t, const QString &) {
        komunikaty << t;
    };
    wypelnij(w, 20, 1);
    // "C" toggles: at most one down; the fuel one's panel stays until it is clicked up itself
    w.Kanaly[2].Narzedzie->click();
    EXPECT_TRUE(w.pNarzKonfKalibr->isVisibleTo(&w));
    w.Kanaly[0].Narzedzie->click();
    EXPECT_FALSE(w.Kanaly[2].Narzedzie->isChecked());
    EXPECT_TRUE(w.pNarzKonfKalibr->isVisibleTo(&w));
    // an engine-speed press at 1234, then at 1450
    QValueAxis *o = w.Wykresy[0]->OsLewa();
    o->setRange(0, 2000);
    const QRectF pole = w.Wykresy[0]->Pole();
    const auto yWartosci = [&](double v) {
        return pole.bottom() - v * pole.height() / 2000;
    };
    w.NacisniecieWykresu(0, yWartosci(1234));
    const auto &wy = w.Logika().Wykresy();
    EXPECT_EQ(wy.ObrotyJalowe, 1200);
    EXPECT_EQ(wy.ObrotyDolne, 1300);
    EXPECT_EQ(wy.ObrotyGorne, 1400);
    w.NacisniecieWykresu(0, yWartosci(1450));
    EXPECT_EQ(wy.ObrotyJalowe, 1400);
    EXPECT_EQ(wy.ObrotyDolne, 1500);
    EXPECT_EQ(wy.ObrotyGorne, 1600);
    // a press on another chart without its tool sets nothing
    w.NacisniecieWykresu(1, yWartosci(80));
    EXPECT_EQ(wy.PredkoscMaks, 0);

    // readings: refused while smoothing is on and "Filtr 0" is up
    w.WybierzPozycje(2);
    w.sbRozClick(true);
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_EQ(w.eRozL1->text(), QString());
    w.Opcje->cbFiltrEkran->setChecked(false);
    w.XPSpeedButton5Click(1);
    w.WybierzPozycje(2);
    w.sbRozClick(true);
    EXPECT_EQ(w.eRozL->text(), QString()); // one reading: no difference yet
    const auto &poz = w.Logika().Dane().Pozycje;
    ASSERT_GT(poz.size(), 3u);
    w.WybierzPozycje(int(poz.size()));
    w.sbRozClick(false);
    EXPECT_EQ(w.eRozL1->text(), QString::number(std::lround(poz[1].Paliwo)));
    EXPECT_EQ(w.eRozL2->text(), QString::number(std::lround(poz.back().Paliwo)));
    EXPECT_EQ(w.eRozL->text(), QString::number(poz.back().Paliwo - poz[1].Paliwo, 'g', 4));
    // the readings outlive a rebuild
    w.XPSpeedButton5Click(0);
    EXPECT_NE(w.Logika().Wykresy().Przed.Srednia, -1);
    EXPECT_EQ(komunikaty.size(), 1);
}

TEST(RaportSzczegolowyOkno, ThePreparedViewRunsTheRouteCommandOnceWithTheCallersChoice)
{
    velmo::test::TempProgramFolder folder;
    TORaportSzczegolowy w;
    QStringList komunikaty;
    w.Komunikat = [&komunikaty](const QString &t, const QString &) {
        komunikaty << t;
    };
    int otwarte = 0;
    // a caller's wish for the telemetry-on-map window without that window: said at once
    w.Logika().TrasyZewnetrzne = true;
    w.PrzygotujWidok();
    EXPECT_EQ(komunikaty.size(), 1);
    EXPECT_FALSE(w.Logika().TrasyZewnetrzne);
    w.OknoTelemetrii = [&otwarte](TORaportSzczegolowy &) {
        ++otwarte;
    };
    w.Logika().TrasyZewnetrzne = true;
    w.PrzygotujWidok();
    EXPECT_EQ(otwarte, 1);
    EXPECT_FALSE(w.Logika().TrasyZewnetrzne);
    // the main window's "Trasy pojazdów" asks by name for the same route view
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "PokazTrasyPojazdow"));
    EXPECT_EQ(otwarte, 2);
    EXPECT_FALSE(w.Logika().TrasyZewnetrzne);
    // the next opening goes to the show-on-map request, not to that window again
    int wypelnione = 0;
    TORaportMapy::OknoMapy mapa;
    mapa.wypelnij = [&wypelnione](const TORaportMapy &m) {
        ++wypelnione;
        EXPECT_EQ(m.IdTrasy, -1);
    };
    TORaportMapy::ustawOkno(mapa);
    w.PrzygotujWidok();
    EXPECT_EQ(otwarte, 2);
    EXPECT_GT(wypelnione, 0);
    TORaportMapy::usunOkno();
    EXPECT_EQ(komunikaty.size(), 1);
}

TEST(RaportSzczegolowyOkno, ThePreviewDocksTheSmallMapAndFeedsItTheSelectedRow)
{
    velmo::test::TempProgramFolder folder;
    TORPSzczegMapkaMC mapka;
    ASSERT_EQ(ORPSzczegMapkaMC, &mapka);
    TORaportSzczegolowy w;
    w.resize(1200, 700);
    w.show();
    wypelnij(w, 12);
    w.SpeedButton2Click();
    ASSERT_TRUE(w.Logika().PodgladOtwarty);
    EXPECT_TRUE(mapka.isVisible());
    // the map reads the report's own rows
    const TZrodloMapkiSzczeg &z = mapka.Logika().Zrodlo;
    ASSERT_TRUE(z.liczbaWierszy);
    EXPECT_EQ(z.liczbaWierszy(), 12);
    EXPECT_DOUBLE_EQ(z.czasWiersza(3), w.Logika().Dane().Pozycje[3].Czas);
    const auto p = z.pozycjaWiersza(3);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->lat, 52.0, 1e-4);
    EXPECT_NEAR(p->lon, 19.0, 1e-4);
    EXPECT_FALSE(z.pozycjaWiersza(12));
    EXPECT_EQ(z.liczbaPozycji(), 12);
    // a row click starts the countdown of four ticks; only the fourth hands the map the row
    w.WybierzPozycje(7);
    EXPECT_EQ(w.Logika().OdliczaniePodgladu, 4);
    for (int i = 0; i < 3; ++i)
        w.TiObslMapkiPodglTimer();
    EXPECT_NE(mapka.Logika().BiezacyWiersz, 6);
    w.TiObslMapkiPodglTimer();
    EXPECT_EQ(mapka.Logika().BiezacyWiersz, 6);
    EXPECT_EQ(mapka.Logika().OdliczanieRysowania, 2);
    // closing the preview closes the map
    w.SpeedButton2Click();
    EXPECT_FALSE(w.Logika().PodgladOtwarty);
    EXPECT_FALSE(mapka.isVisible());
}

} // namespace
