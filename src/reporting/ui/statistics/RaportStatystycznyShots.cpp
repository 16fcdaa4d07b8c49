// The statistics window computed over a fixture cache: a week of eight vehicles written into the
// day cache the way the download leaves them, a public holiday for every vehicle and a service
// day for two of them, then the computation the queue's callback runs.
#include "reporting/ui/statistics/RaportStatystycznyShots.h"

#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/Zdarzenie.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "reporting/ui/statistics/EV_RStat_Opcje.h"
#include "reporting/ui/statistics/EV_RaportStatystyczny.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include <cmath>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace statystyki_shots {

namespace O = EV_RStat_Obliczenia;

constexpr double kPoczatek = 46083; // Monday 2026-03-02
constexpr int kDni = 7;

struct Pojazd
{
    const char *nazwa;
    std::int32_t sn;
    int km;          // a working day's kilometres
    double spalanie; // litres per 100 km
    bool webasto;
};

const Pojazd kFlota[] = {
        {"WGM 4512 Scania R450", 51001, 520, 29.5, true},
        {"WGM 7733 Volvo FH 500", 51002, 610, 31.2, true},
        {"WGM 1290 MAN TGX", 51003, 455, 28.7, false},
        {"WX 5521K Iveco Daily", 51004, 210, 11.4, false},
        {"WX 8834M Renault Master", 51005, 185, 10.6, false},
        {"WGM 2208 DAF XF", 51006, 570, 30.1, true},
        {"WX 6610P Ford Transit", 51007, 160, 9.8, false},
        {"WGM 3391 Mercedes Actros", 51008, 498, 28.9, false},
};

// The vehicle's week: a drive out in the morning and back in the afternoon on working days (a
// shorter Saturday, nothing on Sunday), one event every ten minutes with counters in metres, the
// fuel falling with the distance and a refuel on Wednesday, GPS quality falling at the day's end.
std::vector<TRekZdarzenie> tydzien(const Pojazd &p, int v)
{
    std::vector<TRekZdarzenie> out;
    std::int32_t licznik = 180'000'000 + v * 37'000'000;
    double paliwo = 420;
    for (int d = 0; d < kDni; ++d) {
        if (d == 6)
            continue;
        const double km = d == 5 ? p.km * 0.35 : p.km * (0.85 + 0.05 * ((v + d) % 4));
        for (int jazda = 0; jazda < 2; ++jazda) {
            const double start = kPoczatek + d + (jazda ? 13.5 : 6.25 + 0.02 * v) / 24;
            const int kroki = std::max(3, int(km / 2 / 12));
            const double krok = km * 1000 / 2 / kroki;
            for (int k = 0; k <= kroki; ++k) {
                TRekZdarzenie r;
                r.UstawSN(p.sn);
                r.UstawCzas(start + k * 10.0 / 1440);
                r.UstawFlagi1((1u << TRekZdarzenie::F1_Kraj) | (1u << TRekZdarzenie::F1_StanJazdy)
                              | (k < kroki ? (1u << TRekZdarzenie::F1_Jazda) : 0u));
                licznik += std::int32_t(krok);
                r.UstawLicznik1(licznik);
                r.UstawLicznik2(licznik);
                r.UstawLicznik3(licznik);
                paliwo -= krok / 100000 * p.spalanie;
                if (d == 2 && jazda == 1 && k == 0)
                    paliwo = 560;
                r.UstawPaliwo(paliwo);
                r.UstawGPS(k == kroki && jazda ? 20 : 85 + (k % 3) * 5);
                r.UstawPredkosc(k < kroki ? 62 + (v * 7 + k * 11) % 29 : 0);
                r.UstawSzerokosc(52.1 + 0.01 * k);
                r.UstawDlugosc(20.9 + 0.012 * k);
                std::uint32_t wejscia = k < kroki ? 1u : 0u;
                if (p.webasto && jazda == 0 && k == 0)
                    wejscia |= 4u; // the heater ran before the morning's drive
                r.UstawWejscia(wejscia);
                out.push_back(r);
            }
            if (p.webasto && jazda == 0) {
                TRekZdarzenie h = out[out.size() - std::size_t(kroki + 1)];
                h.UstawCzas(start - 35.0 / 1440);
                h.UstawFlagi1(1u << TRekZdarzenie::F1_Kraj);
                h.UstawPredkosc(0);
                h.UstawWejscia(4u);
                out.insert(out.end() - (kroki + 1), h);
            }
        }
    }
    return out;
}

TOEV_RaportStatystyczny *obliczonyRaport(int strona)
{
    QDir().mkpath(programPath(QStringLiteral("CacheE")));
    TOEV_Odczyt czytnik;
    for (int v = 0; v < int(std::size(kFlota)); ++v)
        czytnik.ZapiszDoCache(kFlota[v].sn, tydzien(kFlota[v], v), std::int64_t(kPoczatek) - 2,
                              std::int64_t(kPoczatek) + kDni + 1);
    auto *w = new TOEV_RaportStatystyczny();
    EV_RStat_Raport::TRaport &r = w->Raport();
    r.DanePojazdu = [](std::int32_t id) {
        O::TDanePojazdu d;
        const Pojazd &p = kFlota[std::size_t(id - 1)];
        d.Nazwa = QString::fromUtf8(p.nazwa);
        d.StawkaWebasto = 24;
        d.Norma = std::int32_t(p.spalanie * 10);
        d.WspolczynnikCO2 = p.spalanie > 20 ? 780 : 260;
        d.V1 = 50;
        d.V2 = 70;
        d.V3 = 90;
        d.OpisyWejsc[0].Nazwa = QStringLiteral("Zapłon");
        d.OpisyWejsc[1].Nazwa = QStringLiteral("Drzwi");
        if (p.webasto)
            d.OpisyWejsc[2].Nazwa = QStringLiteral("WEBASTO on");
        return d;
    };
    r.SNPojazdu = [](std::int32_t id) {
        return kFlota[std::size_t(id - 1)].sn;
    };
    r.Opcje.Rekord.ustawPrzelacznik(TRekOpcjeRStat::WyswPodsOkr, true);
    std::vector<std::int32_t> ids;
    for (int v = 0; v < int(std::size(kFlota)); ++v)
        ids.push_back(v + 1);
    w->UstawOkres(kPoczatek, kPoczatek + kDni - 1.0 / 86400);
    w->UstawPojazdy(ids);
    r.OpisyPrzedzialowV();

    O::TUstawieniaObliczen u = r.Ustawienia(kPoczatek, kPoczatek + kDni - 1.0 / 86400);
    u.DniSpecjalne = {{1, kPoczatek + 2, 1, 0, kolorRGB(255, 214, 153), QStringLiteral("Święto"),
                       QStringLiteral("Dzień wolny")},
                      {51002, kPoczatek + 4, 1, 0, kolorRGB(200, 230, 201),
                       QStringLiteral("Serwis"), QStringLiteral("Przegląd")},
                      {51006, kPoczatek + 4, 1, 0, kolorRGB(200, 230, 201),
                       QStringLiteral("Serwis"), QStringLiteral("Przegląd")}};
    std::vector<O::TZadaniePojazdu> zadania = r.Zadania(u, nullptr);
    for (std::size_t i = 0; i < zadania.size(); ++i) {
        zadania[i].WspolczynnikCO2 = kFlota[i].spalanie > 20 ? 780 : 260;
        zadania[i].Faktury = {{kPoczatek + 2 + 13.5 / 24, 380.0 + 10 * double(i)}};
    }
    const EV_Odczyt::TIndeksCacheE indeks = EV_Odczyt::TIndeksCacheE::Wczytaj(czytnik.folder());
    r.Oblicz(u, zadania, indeks, {});
    // live contacts and a note in its colours
    for (std::size_t i = 0; i < r.Wiersze.size(); ++i) {
        O::TRekEkran &x = *r.Wiersze[i];
        x.OstatniKontakt = kPoczatek + kDni + 0.3 - 0.013 * double(i);
        x.KanalGPRS = i == 4 ? 0 : 1;
        x.PozycjaAktualna = 1;
        x.OstatniAdres = QStringLiteral("Polska, Warszawa, ul. Grochowska %1").arg(12 + 7 * i);
        x.OstatniObszar = i % 3 == 0 ? QStringLiteral("Baza Warszawa") : QString();
    }
    r.Teraz = [] {
        return kPoczatek + kDni + 0.31;
    };
    r.ZapiszUwage(*r.Wiersze[1], QStringLiteral("Wymiana opon w piątek"), kolorRGB(153, 0, 0),
                  kolorRGB(255, 240, 200));
    r.Wiersze[1]->KolorTlaUwagi = kolorRGB(255, 240, 200);
    r.Wiersze[1]->KolorCzcionkiUwagi = kolorRGB(153, 0, 0);
    w->ePojazd()->setText(QStringLiteral("Ilość wybranych: 8"));
    w->Odswiez();
    w->Strony()->setCurrentIndex(strona);
    w->resize(1360, 640);
    return w;
}

} // namespace statystyki_shots

void registerStatisticsReportShots()
{
    using statystyki_shots::obliczonyRaport;
    // "Uwagi" dragged next to the vehicles: the note in its colours beside its vehicle
    registerShot(QStringLiteral("TOEV_RaportStatystyczny"), [] {
        TOEV_RaportStatystyczny *w = obliczonyRaport(0);
        w->PrzesunietoKolumne(w->Raport().Kolejnosc.PozycjaKolumny(53), 1);
        return w;
    });
    // the grid's right end: the inputs, the last contact and position, the areas
    registerShot(QStringLiteral("TOEV_RaportStatystyczny_Kontakt"), [] {
        TOEV_RaportStatystyczny *w = obliczonyRaport(0);
        w->show();
        waitForShot(100);
        QScrollBar *b = w->Ekran()->table()->horizontalScrollBar();
        b->setValue(b->maximum());
        return w;
    });
    registerShot(QStringLiteral("TOEV_RaportStatystyczny_Podsumowanie"),
                 [] { return obliczonyRaport(1); });
    registerShot(QStringLiteral("TOEV_RaportStatystyczny_Statystyka2"),
                 [] { return obliczonyRaport(2); });
    // the context menu over the grid, opened on the current vehicle's distance cell (drawn inside
    // the window: a shot grabs one window)
    registerShot(QStringLiteral("TOEV_RaportStatystyczny_Menu"), [] {
        TOEV_RaportStatystyczny *w = obliczonyRaport(0);
        w->UstawBiezacyWiersz(4);
        QTableView *t = w->Ekran()->table();
        t->setCurrentIndex(t->model()->index(3, w->Raport().Kolejnosc.PozycjaKolumny(6)));
        w->show();
        waitForShot(100);
        t->horizontalScrollBar()->setValue(0);
        const QRect r = t->visualRect(t->currentIndex());
        auto *m = new QMenu(t->viewport());
        m->setWindowFlags(Qt::Widget);
        m->addActions(w->MenuEkranu()->actions());
        m->setActiveAction(m->actions().front());
        m->adjustSize();
        m->move(r.center() + QPoint(4, 4));
        m->show();
        return w;
    });
    registerShot(QStringLiteral("TOEV_RaportStatystyczny_Kolumny"), [] {
        static ColumnChoice wybor;
        EV_RStat_Raport::PrzygotujWyborKolumn(wybor);
        return new TOWyborWyswKolumn(nullptr, &wybor);
    });
}

} // namespace velmo
