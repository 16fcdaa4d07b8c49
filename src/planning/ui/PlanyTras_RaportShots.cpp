/*
 * Registers two pictures of the route plan report, one for each tab page, drawn from fixed sample
 * data. Both go through rapZdjOkno, which creates the window, writes plan rows and area lines
 * straight into its logic object and then has the grids rebuilt from them. The figures of the two
 * pages belong together: the lateness and delay on the area page repeat differences found in the
 * plan rows, so changing a visit may call for changing the matching area line and the totals.
 */
#include "planning/ui/PlanyTras_RaportShots.h"

#include "core/DateTime.h"
#include "planning/ui/PlanyTras_Raport.h"
#include "platform/ui/Shots.h"
#include "shell/ui/WprowadzDate.h"

#include <QDate>
#include <QTabWidget>

namespace velmo {

namespace {

using namespace PlanyTras_Realizacja;

// Vehicle 9 has no case of its own and takes the default name, as any unknown id would.
QString rapZdjPojazd(std::int32_t id)
{
    switch (id) {
    case 7:
        return QStringLiteral("WX 4821K - Iveco Daily");
    case 8:
        return QStringLiteral("EL 77312 - Sprinter");
    default:
        return QStringLiteral("WX 1180P - Master");
    }
}

QString rapZdjObszar(std::int32_t id)
{
    switch (id) {
    case 501:
        return QStringLiteral("Baza Łódź - Widzew");
    case 502:
        return QStringLiteral("Hurtownia Kutno");
    case 503:
        return QStringLiteral("Magazyn Płock");
    case 504:
        return QStringLiteral("Sklep Zgierz");
    default:
        return QStringLiteral("Sklep Ozorków");
    }
}

// Times are minutes from midnight of day, divided by 1440 to become fractions of a day: 300 and
// 365 give 05:00 and 06:05, a stay of 65 minutes. A negative inMin means the stop was not visited,
// and the arrival, departure and stay fields then keep what InicjujPunkt put there.
TRekPunktRealizacji rapZdjPunkt(std::int32_t area, std::int32_t in, std::int32_t out, TDateTime day,
                                double inMin, double outMin)
{
    TRekPunktRealizacji p = InicjujPunkt();
    p.Rodzaj = 1;
    p.Checkpoint.I_O = area;
    p.Checkpoint.I_P = in;
    p.Checkpoint.I_K = out;
    p.Checkpoint.I_S = 30;
    p.Checkpoint.I_Z = 30;
    if (inMin >= 0) {
        p.Przyjazd = day + inMin / 1440.0;
        p.Wyjazd = day + outMin / 1440.0;
        p.IloscPobytow = 1;
        p.CzasPobytow = p.Wyjazd - p.Przyjazd;
    }
    return p;
}

// A leg between two stops. The driving and other minutes are stored as parts of a day, while
// allowed goes in unconverted. The first leg built below has 55 + 6 = 61 minutes against 60
// allowed.
TRekPunktRealizacji rapZdjPrzejazd(std::int32_t metres, double driving, double other,
                                   std::int32_t allowed)
{
    TRekPunktRealizacji p = InicjujPunkt();
    p.Dystans = metres;
    p.CzasJazdy = driving / 1440.0;
    p.CzasPozaJazda = other / 1440.0;
    p.Checkpoint.I_D = allowed;
    return p;
}

TOPlanyTras_Raport *rapZdjOkno(int page)
{
    auto *w = new TOPlanyTras_Raport();
    TPlanyTras_RaportLogika &l = w->Logika;
    l.Haki.nazwaPojazdu = &rapZdjPojazd;
    l.Haki.nazwaObszaru = &rapZdjObszar;
    const TDateTime day = fromQDate(QDate(2026, 3, 17));
    l.Od = day;
    l.Do = day + 1;
    // The returned raw pointer stays valid while more rows are added, because the vector moves
    // only the owning pointers and not the records. It is taken from back() since r is empty after
    // the move.
    const auto row = [&](std::int32_t vehicle, const QString &plan, TColor back, TColor text) {
        auto r = std::make_unique<TRekEkran>();
        r->IdPojazdu = vehicle;
        r->DzienPlanu = day;
        r->NazwaPlanu = plan;
        r->KolorTla = back;
        r->KolorNapisu = text;
        r->DataPlanu = fromQDate(QDate(2026, 2, 20));
        r->IloscDni = 1;
        r->IdPlanu = 41;
        l.Wiersze.push_back(std::move(r));
        return l.Wiersze.back().get();
    };
    TRekEkran *a = row(7, QStringLiteral("Łódź - Kutno - Płock"), kolorRGB(255, 255, 128), 0);
    // Stops and legs alternate, so stops sit at even indexes. Area 502 is planned from 480 and
    // reached at 521, hence the 41 minutes of lateness on the area page.
    a->Punkty = {rapZdjPunkt(501, -1, 360, day, 300, 365), rapZdjPrzejazd(58300, 55, 6, 60),
                 rapZdjPunkt(502, 480, 630, day, 521, 612), rapZdjPrzejazd(132400, 98, 12, 120),
                 rapZdjPunkt(503, 720, -1, day, 735, 790)};
    a->IloscPunktow = a->IloscOdwiedzonych = 3;
    // A day without a plan: IdPlanu drops from the 41 set by row() to 0, and Punkty stays empty.
    TRekEkran *b = row(8, QStringLiteral("BRAK"), kolorRGB(255, 255, 255), 0);
    b->IdPlanu = 0;
    b->DataPlanu = day + 0.5;
    TRekEkran *c = row(9, QStringLiteral("Trasa nocna Łódź - Kutno"), kolorRGB(255, 214, 170),
                       kolorRGB(128, 0, 0));
    // The plan crosses midnight, its last stop ending at 1440 + 60, which is 01:00 on the next
    // day. Leaving area 501 at 1236 instead of 1230 gives the 6 minutes of delay below, and the
    // unvisited area 502 gets the line marked as missing.
    c->Punkty = {rapZdjPunkt(501, 1200, 1230, day, 1195, 1236), rapZdjPrzejazd(0, 0, 0, 0),
                 rapZdjPunkt(502, 1380, 1440 + 60, day, -1, -1)};
    c->Punkty[2].NumerDnia = 1;
    c->IloscPunktow = 2;
    c->IloscOdwiedzonych = 1;
    TRekEkran *d = row(9, QStringLiteral("Objazd sklepów (bez czasów)"), kolorRGB(200, 230, 255),
                       kolorRGB(0, 0, 128));
    d->BezCzasow = true;
    d->IloscDni = 2;
    d->Punkty = {rapZdjPunkt(504, 0, 0, day + 1, 420, 455), rapZdjPrzejazd(9800, 14, 2, 0),
                 rapZdjPunkt(505, 0, 0, day + 1, 470, 492)};
    d->Punkty[0].WSzeregu = true;
    d->Punkty[2].IloscPobytow = 2;
    d->IloscPunktow = d->IloscOdwiedzonych = 2;

    using R = TRekWierszObszaru;
    const auto area = [&](std::int32_t kind, std::int32_t vehicle, std::int32_t id, double late,
                          double delay, bool lateFlag, bool delayFlag, bool missing = false) {
        R r;
        r.Rodzaj = kind;
        r.IdPojazdu = vehicle;
        r.IdObszaru = id;
        // Totals and separators pass id 0 and must get an empty name here, or the default branch
        // would label them with a real vehicle or area.
        r.NazwaPojazdu = vehicle ? rapZdjPojazd(vehicle) : QString();
        r.NazwaObszaru = id ? rapZdjObszar(id) : QString();
        r.Spoznienie = late / 1440.0;
        r.Opoznienie = delay / 1440.0;
        r.SpoznienieZaDuze = lateFlag;
        r.OpoznienieZaDuze = delayFlag;
        r.BrakPobytu = missing;
        l.Obszary.push_back(r);
    };
    area(R::Szczegoly, 7, 502, 41, 0, true, false);
    area(R::Szczegoly, 9, 502, 0, 0, false, false, true);
    area(R::SumaObszaru, 0, 502, 41, 0, false, false);
    area(R::SeparatorObszarow, 0, 0, 0, 0, false, false);
    area(R::Szczegoly, 9, 501, 0, 6, false, false);
    area(R::SumaObszaru, 0, 501, 0, 6, false, false);
    area(R::SeparatorSumy, 0, 0, 0, 0, false, false);
    area(R::SumaCalkowita, 0, 0, 41, 6, false, false);
    w->Edit1->setText(l.OpisWyboru());
    w->eOdD->UstawDate(day);
    w->eDoD->UstawDate(day + 1);
    w->resize(1240, 420);
    w->show();
    w->PageControl1->setCurrentIndex(page);
    // Has to follow the filling of Wiersze and Obszary, which were written directly, without any
    // operation of the logic.
    w->UstawSiatke();
    return w;
}

} // namespace

void registerRoutePlanReportShots()
{
    registerShot(QStringLiteral("TOPlanyTras_Raport"), [] { return rapZdjOkno(0); });
    registerShot(QStringLiteral("TOPlanyTras_Raport_Obszary"), [] { return rapZdjOkno(1); });
}

} // namespace velmo
