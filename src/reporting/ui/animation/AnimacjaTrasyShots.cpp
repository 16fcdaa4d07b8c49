#include "reporting/ui/animation/NW_AnimacjaTrasy.h"

#include "core/Oglowny.h"
#include "core/PozycjaRAW.h"
#include "core/RoboczeDaty.h"
#include "core/Zdarzenie.h"
#include "events/EV_Odczyt.h"
#include "maps/KontenerNagrywajacy.h"
#include "maps/NW_MapaGoogle.h"
#include "maps/SkryptStrony.h"
#include "maps/ui/KafleZdjec.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/animation/RAWDataSource.h"
#include "reporting/ui/animation/WykresyAnimacji.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>

#include <cmath>

namespace velmo {

namespace {

// A working morning of a van: out of Warsaw towards Radom, a halt at lights, a delivery stop with
// the engine off, on again; one position every 30 s while driving, every 5 minutes parked.
std::vector<TRekPozycjiRAW> poranek(TDateTime dzien)
{
    std::vector<TRekPozycjiRAW> out;
    double t = dzien + 7.0 / 24, szer = 52.2297, dl = 21.0122, paliwo = 64, metry = 183402000;
    const auto dodaj = [&](bool zaplon, int predkosc, int obroty, int wejscia) {
        TRekPozycjiRAW r;
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetIdPojazdu, 1);
        r.zapisz(TRekPozycjiRAW::kOffsetCzas, t);
        r.zapisz(TRekPozycjiRAW::kOffsetSzerokosc, szer);
        r.zapisz(TRekPozycjiRAW::kOffsetDlugosc, dl);
        r.setU8(TRekPozycjiRAW::kOffsetSatelity, std::uint8_t(zaplon ? 9 : 7));
        r.setU8(TRekPozycjiRAW::kOffsetStanUrz, std::uint8_t(zaplon ? 1 : 0));
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetWejscia, wejscia);
        r.setU8(TRekPozycjiRAW::kOffsetPredkosc, std::uint8_t(predkosc));
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetObroty, obroty);
        r.zapisz(TRekPozycjiRAW::kOffsetPaliwo, paliwo);
        // a refrigerated body: the chamber warms while the doors are open at the stop
        const int n = int(out.size());
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetTemperatura1,
                               n >= 60 && n < 68 ? 6 + (n - 60) / 3 : 4 + (n / 9) % 2);
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetTemperatura2, 2 + (n / 13) % 2);
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetLicznikM, std::int32_t(metry));
        r.zapisz(TRekPozycjiRAW::kOffsetLicznikPaliwa, 52100 + (64 - paliwo));
        metry += predkosc * 30.0 / 3.6;
        out.push_back(r);
    };
    for (int i = 0; i < 60; ++i) {
        const int v = i < 3 ? 20 + 10 * i : 55 + int(20 * std::sin(i / 5.0));
        dodaj(true, i == 25 || i == 26 ? 0 : v, i == 25 || i == 26 ? 750 : 1400 + 12 * v,
              1 | (i > 40 ? 4 : 0));
        t += 30.0 / 86400;
        szer -= 0.0021;
        dl += 0.0009 * std::cos(i / 7.0);
        paliwo -= 0.05;
    }
    for (int i = 0; i < 8; ++i) {
        dodaj(false, 0, 0, 2);
        t += 300.0 / 86400;
    }
    for (int i = 0; i < 40; ++i) {
        const int v = 40 + int(25 * std::cos(i / 6.0));
        dodaj(true, v, 1300 + 15 * v, 1);
        t += 30.0 / 86400;
        szer -= 0.0018;
        dl -= 0.0006;
        paliwo -= 0.05;
    }
    return out;
}

// The full events of the morning as the queued download brings them: the AdBlue level falling,
// one refill at the stop, a stretch on the magnet after it.
std::vector<TRekZdarzenie> zdarzeniaPoranka(const std::vector<TRekPozycjiRAW> &pozycje)
{
    std::vector<TRekZdarzenie> out;
    double adblue = 34;
    for (std::size_t i = 0; i < pozycje.size(); ++i) {
        TRekZdarzenie e;
        e.UstawCzas(pozycje[i].czytaj<double>(TRekPozycjiRAW::kOffsetCzas));
        adblue -= 0.04;
        if (i == 64) {
            e.UstawFlage3(TRekZdarzenie::F3_TankowanieAdBlue, true);
            e.UstawTankowanieAdBlue(20);
            adblue += 20;
        }
        if (i > 70 && i < 80) {
            e.UstawFlage1(TRekZdarzenie::F1_Magnes, true);
            e.UstawDystansNaMagnesie(410);
        }
        e.UstawPoziomAdBlue(std::int16_t(std::lround(adblue)));
        out.push_back(e);
    }
    return out;
}

// The window's source: the morning's positions at once, with no download queued.
void zrodloPoranka(TONW_AnimacjaTrasy &w, const std::vector<TRekPozycjiRAW> &pozycje)
{
    w.Zrodlo().KolejkujPobranie = nullptr;
    w.Zrodlo().PobierzPozycje
            = [pozycje](std::int32_t, TDateTime, TDateTime, std::vector<TRekPozycjiRAW> &lista) {
                  lista = pozycje;
                  return 0;
              };
}

// "Wyznacz" for the van over the whole day.
void wyznaczDzien(TONW_AnimacjaTrasy &w, TDateTime dzien)
{
    w.UstawPojazd(1);
    w.eOdD->UstawDate(dzien);
    w.eOdT->UstawCzas(0);
    w.eDoD->UstawDate(dzien);
    w.eDoT->UstawCzas(86399.0 / 86400);
    w.CalcBtnClick();
    w.ePojazdNazwa->setText(QStringLiteral("WX 4711 Sprinter"));
}

TONW_AnimacjaTrasy *oknoPoranka(const animacja::TPanele &panele)
{
    if (!oglowny)
        new Toglowny();
    const TDateTime dzien = std::floor(velmo::now()) - 1;
    animacja::ZapiszOpcje(animacja::FolderOpcji(), animacja::TOptions::PierwszyStart(), panele);
    auto *w = new TONW_AnimacjaTrasy(nullptr, std::make_unique<TKontenerNagrywajacy>());
    const std::vector<TRekPozycjiRAW> pozycje = poranek(dzien);
    zrodloPoranka(*w, pozycje);
    w->resize(1280, 800);
    w->show();
    w->Logika().DocumentComplete();
    w->Logika().StronaWartoscInt("mapInitialized", 1);
    wyznaczDzien(*w, dzien);
    // the download has ended
    w->Zrodlo().CzytnikZdarzen->Zdarzenia = zdarzeniaPoranka(pozycje);
    w->Logika().ZdarzeniaWczytane();
    // the chart pages lay out their charts in the event loop
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    return w;
}

} // namespace

void registerRouteAnimationShots()
{
    // the window over our page: the replayed morning and a polygon being drawn around the
    // delivery stop, its vertices so far joined
    registerShot(QStringLiteral("TONW_AnimacjaTrasy_Rysowanie"), [] {
        if (!oglowny)
            new Toglowny();
        oglowny->ConfigCfg.AdresStronMap
                = QUrl::fromLocalFile(executableFolder() + QStringLiteral("web")).toString();
        const TDateTime dzien = std::floor(velmo::now()) - 1;
        animacja::ZapiszOpcje(animacja::FolderOpcji(), animacja::TOptions::PierwszyStart(),
                              animacja::TPanele{360, 150, 330, 150});
        auto *w = new TONW_AnimacjaTrasy();
        const std::vector<TRekPozycjiRAW> pozycje = poranek(dzien);
        zrodloPoranka(*w, pozycje);
        w->resize(1280, 800);
        w->show();
        waitForShot(15000, [w] { return w->Logika().MapaZainicjowana; });
        wyznaczDzien(*w, dzien);
        // the stop lies at the end of the first drive
        const double szer = 52.2297 - 60 * 0.0021, dl = 21.0122 + 0.02;
        zapiszKafleZdjec(szer + 0.02, dl, 12, 3);
        w->Logika().MapCreatePolyBarBtnClick();
        QStringList t{web::FormatujSkrypt(u"mapa.setView([%.6f, %.6f], 12)", {szer + 0.02, dl})};
        const double wierzcholki[][2]
                = {{0.012, -0.03}, {0.018, 0.01}, {0.002, 0.03}, {-0.014, 0.012}};
        for (const auto &p : wierzcholki)
            t << web::FormatujSkrypt(u"areaDraw.klik(L.latLng(%.6f, %.6f))",
                                     {szer + p[0], dl + p[1]});
        w->Kontener().WykonajSkrypty(t);
        w->EventsGrid()->table()->setCurrentIndex(w->EventsGrid()->table()->model()->index(58, 1));
        waitForShot(2500);
        return w;
    });
    // the page's map menu as it opens, and its area submenu
    for (const bool podmenu : {false, true})
        registerShot(podmenu ? QStringLiteral("TONW_AnimacjaTrasy_MapCreateAreaSubItem")
                             : QStringLiteral("TONW_AnimacjaTrasy_MapPopupMenu"),
                     [podmenu] {
                         if (!oglowny)
                             new Toglowny();
                         auto *w = new TONW_AnimacjaTrasy(nullptr,
                                                          std::make_unique<TKontenerNagrywajacy>());
                         QMenu *m = w->MapPopupMenu;
                         if (podmenu)
                             m = m->findChild<QMenu *>(QStringLiteral("MapCreateAreaSubItem"));
                         m->setParent(nullptr, m->windowFlags());
                         QObject::connect(m, &QObject::destroyed, [w] { delete w; });
                         Q_EMIT m->aboutToShow();
                         m->adjustSize();
                         return static_cast<QWidget *>(m);
                     });
    // the summary grid whole, its AdBlue rows after the download
    registerShot(QStringLiteral("TONW_AnimacjaTrasy_Podsumowanie"), [] {
        TONW_AnimacjaTrasy *w = oknoPoranka(animacja::TPanele{430, 180, 660, 580});
        return w;
    });
    // the fuel chart with the route part's two markers, the current position and a zoom
    registerShot(QStringLiteral("TONW_AnimacjaTrasy_Paliwo"), [] {
        TONW_AnimacjaTrasy *w = oknoPoranka(animacja::TPanele{430, 330, 330, 150});
        w->Logika().PoczatekTrasy(52);
        w->Logika().KoniecTrasy(66);
        w->EventsGrid()->table()->setCurrentIndex(w->EventsGrid()->table()->model()->index(62, 1));
        if (TNW_ChartPage *s = w->Wykresy().Strona(WykresyTrasy::kIdPaliwa)) {
            w->Strony()->setCurrentIndex(s->IndeksArkusza());
            s->Panel->UstawPozycje(62);
            s->Panel->PowiekszClick();
        }
        return w;
    });
    // the temperature group with a check box per line, the second one unticked
    registerShot(QStringLiteral("TONW_AnimacjaTrasy_Temperatura"), [] {
        TONW_AnimacjaTrasy *w = oknoPoranka(animacja::TPanele{430, 330, 330, 150});
        w->EventsGrid()->table()->setCurrentIndex(w->EventsGrid()->table()->model()->index(64, 1));
        if (TNW_ChartPage *s = w->Wykresy().Strona(9)) {

            w->Strony()->setCurrentIndex(s->IndeksArkusza());
            s->Panel->PolaSerii[2]->setChecked(false);
        }
        return w;
    });
    // the input lines with two of them chosen: the ignition and the third input
    registerShot(QStringLiteral("TONW_AnimacjaTrasy_Wejscia"), [] {
        TONW_AnimacjaTrasy *w = oknoPoranka(animacja::TPanele{430, 330, 330, 150});
        w->EventsGrid()->table()->setCurrentIndex(w->EventsGrid()->table()->model()->index(50, 1));
        if (auto *s = dynamic_cast<TNW_LineInChartPage *>(
                    w->Wykresy().Menedzer().StronaOId(WykresyTrasy::kStronaWejsc))) {
            w->Strony()->setCurrentIndex(s->IndeksArkusza());
            s->PanelWejsc()->Linie[0].wejscie->setCurrentIndex(0);
            s->PanelWejsc()->Linie[1].wejscie->setCurrentIndex(2);
        }
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return w;
    });
    registerShot(QStringLiteral("TONW_AnimacjaTrasy"), [] {
        if (!oglowny)
            new Toglowny();
        const TDateTime dzien = std::floor(velmo::now()) - 1;
        // a left panel widened by the user, as the options keep it
        animacja::ZapiszOpcje(animacja::FolderOpcji(), animacja::TOptions::PierwszyStart(),
                              animacja::TPanele{430, 180, 330, 150});
        auto *w = new TONW_AnimacjaTrasy(nullptr, std::make_unique<TKontenerNagrywajacy>());
        const std::vector<TRekPozycjiRAW> pozycje = poranek(dzien);
        zrodloPoranka(*w, pozycje);
        w->resize(1280, 800);
        w->show();
        w->Logika().DocumentComplete();
        w->Logika().StronaWartoscInt("mapInitialized", 1);
        wyznaczDzien(*w, dzien);
        w->EventsGrid()->table()->setCurrentIndex(w->EventsGrid()->table()->model()->index(44, 1));
        return w;
    });
}

} // namespace velmo
