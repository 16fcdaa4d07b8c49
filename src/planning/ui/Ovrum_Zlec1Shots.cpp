/*
 * Builds the partner plans window over made-up data and registers it as a shot. A day's stops are
 * turned into vehicle events, and two hooks given to the window's constructor answer the area
 * lookup and the event reading from memory. The plans go straight into the logic's table and the
 * vehicle is set by hand, so nothing is picked or loaded from a folder. The window is then shown,
 * the period entered and the button's handler called, in that order, to fill the lists.
 */
#include "planning/ui/Ovrum_Zlec1Shots.h"

#include "planning/ui/Ovrum_Zlec1.h"
#include "platform/ui/Shots.h"
#include "shell/ui/WprowadzDate.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include <map>

namespace velmo {

namespace {

constexpr TDateTime kOvrumShotDzien = 46091; // 2026-03-10
// TDateTime counts in days, so one minute is 1/1440 and a multiple of this constant shifts a time
// by that many minutes.
constexpr TDateTime kOvrumShotMin = 1.0 / 1440;

TRekZdarzenie zdarzenieOvrumShot(TDateTime t, std::int32_t area, bool driving)
{
    TRekZdarzenie z;
    z.UstawSN(5);
    z.UstawCzas(t);
    z.UstawObszar(1, area);
    z.UstawFlage1(TRekZdarzenie::F1_Jazda, driving);
    return z;
}

// the day's drive: into each area at its hour, a stop of so many minutes, out again
void dzienOvrumShot(std::vector<TRekZdarzenie> &ev, TDateTime day,
                    const std::vector<std::tuple<std::int32_t, double, double>> &stops)
{
    // Each stop gives five events. For {101, 6.2, 35}: driving outside at 05:52, driving inside at
    // 06:12, standing from 06:13, driving again at 06:48 after the 35 minutes, and outside at
    // 06:50. The events stay in time order only while the stops are listed by rising hour.
    for (const auto &[area, hour, minutes] : stops) {
        const TDateTime in = day + hour / 24;
        ev.push_back(zdarzenieOvrumShot(in - 20 * kOvrumShotMin, 0, true));
        ev.push_back(zdarzenieOvrumShot(in, area, true));
        ev.push_back(zdarzenieOvrumShot(in + kOvrumShotMin, area, false));
        ev.push_back(zdarzenieOvrumShot(in + (1 + minutes) * kOvrumShotMin, area, true));
        ev.push_back(zdarzenieOvrumShot(in + (3 + minutes) * kOvrumShotMin, 0, true));
    }
}

std::unique_ptr<TRekOvrumPlan> planOvrumShot(std::int32_t xid, TDateTime day, const QString &name,
                                             const QStringList &areas)
{
    auto p = std::make_unique<TRekOvrumPlan>();
    p->SN = 5;
    p->DATA = day + 5.5 / 24;
    // 18.75 / 24 is 18:45, on the evening before the plan's day.
    p->XDATA = day - 1 + 18.75 / 24;
    p->XMODDATA = p->XDATA;
    p->XID = xid;
    p->NAZWA = name;
    for (int i = 0; i < areas.size(); ++i) {
        TRekOvrumPunkt pt;
        pt.S_PA = areas[i];
        pt.I_PB = i + 1;
        p->Punkty.push_back(pt);
    }
    return p;
}

QWidget *oknoOvrumShot()
{
    // The last area of plan 811, in Zgierz, is left out on purpose: its lookup gives 0. Area 104
    // is known, but no stop below enters it.
    const std::map<QString, std::int32_t> ids{
            {QStringLiteral("Magazyn centralny Stryków"), 101},
            {QStringLiteral("Hurtownia Kutno, ul. Łęczycka 12"), 102},
            {QStringLiteral("Łódź Retkinia - market"), 103},
            {QStringLiteral("Piotrków Tryb. - sklep nr 4"), 104},
            {QStringLiteral("Skierniewice - punkt odbioru"), 105}};
    std::vector<TRekZdarzenie> ev;
    const TDateTime d = kOvrumShotDzien;
    dzienOvrumShot(ev, d, {{101, 6.2, 35}, {102, 9.6, 48}, {103, 13.1, 22}, {101, 16.4, 25}});
    dzienOvrumShot(ev, d + 1, {{101, 6.5, 30}, {105, 10.2, 40}});
    TOvrum_Zlec1Logika::THaki h;
    // Both hooks capture by value, because the window keeps them after this function has returned.
    h.idObszaru = [ids](const QString &n) {
        const auto f = ids.find(n);
        return f == ids.end() ? 0 : f->second;
    };
    // The vehicle and the period are ignored: a call gets the events of both days.
    h.wczytajZdarzenia
            = [ev](std::int32_t, std::int64_t, std::int64_t, std::vector<TRekZdarzenie> &out) {
                  out = ev;
              };
    auto *w = new TOOvrum_Zlec1(nullptr, QString(), h);
    TOBXML_Ovrum_Zlec &t = w->Logika.Tabela;
    t.Dodaj(planOvrumShot(811, d, QStringLiteral("WA 4512K 2026-03-10"),
                          {QStringLiteral("Magazyn centralny Stryków"),
                           QStringLiteral("Hurtownia Kutno, ul. Łęczycka 12"),
                           QStringLiteral("Łódź Retkinia - market"),
                           QStringLiteral("Piotrków Tryb. - sklep nr 4"),
                           QStringLiteral("Zgierz, Centrum Dystrybucji - rampa 3")}));
    t.Dodaj(planOvrumShot(812, d + 1, QStringLiteral("WA 4512K 2026-03-11"),
                          {QStringLiteral("Magazyn centralny Stryków"),
                           QStringLiteral("Skierniewice - punkt odbioru"),
                           QStringLiteral("Hurtownia Kutno, ul. Łęczycka 12")}));
    t.Dodaj(planOvrumShot(813, d + 2, QStringLiteral("WA 4512K 2026-03-12"),
                          {QStringLiteral("Magazyn centralny Stryków")}));
    t.Sortuj();
    // The vehicle number must be the 5 that the events and plans carry.
    w->Logika.IdPojazdu = 3;
    w->Logika.SNPojazdu = 5;
    w->ePojazd->setText(QStringLiteral("WA 4512K  Iveco Daily"));
    w->resize(1040, 520);
    w->show();
    // Entered after show(), so the period stands over anything showEvent() puts in. It runs from a
    // day before the first plan to a day after the last.
    w->eOdD->UstawDate(d - 1);
    w->eDoD->UstawDate(d + 3);
    w->bWyznaczClick();
    // Lets queued layout and paint events run before the window is handed over.
    QApplication::processEvents();
    return w;
}

} // namespace

void registerPartnerPlansShots()
{
    registerShot(QStringLiteral("TOOvrum_Zlec1"), [] { return oknoOvrumShot(); });
}

} // namespace velmo
