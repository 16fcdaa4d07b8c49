// A week of hand-made per-driver daily sums: five vehicles, six drivers, a crew that takes turns
// in one truck, a tour through the night carried over to the next day.
#include "costs/ui/RaportCzasuPracyIdShots.h"

#include "core/DateTime.h"
#include "costs/ui/RaportCzasuPracyId.h"
#include "events/PodsumowanieOgolne.h"
#include "events/PomoceEV.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/pivot/PivotView.h"

#include <QApplication>

#include <vector>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace work_time_id_shots {

constexpr std::int32_t kPoniedzialek = 46328; // 2026-11-02
// One hour as a fraction of a day, the unit of the date values here: day + 5.5 * kGodz is 05:30 of
// that day.
constexpr double kGodz = 1.0 / 24;

struct Pojazd
{
    std::int32_t id;
    const char16_t *nazwa;
};

const Pojazd kPojazdy[] = {
        {1, u"Scania R450 EL 4K217"},    {2, u"MAN TGX 18.470 EPI 77C1"},
        {3, u"Volvo FH 500 ETM 20511"},  {4, u"Iveco Daily EL 6N903"},
        {5, u"Renault Master ESI 4410"},
};

const char16_t *kierowca(std::int32_t id)
{
    switch (id) {
    case 4101:
        return u"Kowalski Jan";
    case 4102:
        return u"Nowak Piotr";
    case 4103:
        return u"Wiśniewski Tomasz";
    case 4104:
        return u"Adamczyk Andrzej";
    case 4105:
        return u"Kamińska Anna";
    case 4106:
        return u"Lewandowski Marek";
    }
    return u"";
}

// One driver's sum for one vehicle and day. The hours count from midnight of day and may reach 24,
// which sets the end at 00:00 of the next day while the sum stays filed under day. Driving time is
// 62 percent of the span: 5.5 to 17.25 is 11.75 hours, so 7.285 hours driven.
TRekSumaDzienna2 suma(std::int32_t vehicle, std::int32_t day, std::int32_t driver, double odGodz,
                      double doGodz, std::int32_t metry)
{
    TRekSumaDzienna2 s;
    s.UstawSN(20000 + vehicle);
    s.UstawDzien(day);
    s.Podsumowanie.UstawPoczatek(day + odGodz * kGodz);
    s.Podsumowanie.UstawKoniec(day + doGodz * kGodz);
    s.Podsumowanie.UstawCzasJazdy((doGodz - odGodz) * 0.62 * kGodz);
    s.Podsumowanie.UstawDystans(metry);
    PomoceEV::ZapiszWartosc32(s.Podsumowanie, 1, driver);
    return s;
}

std::vector<TRekSumaDzienna2> sumy()
{
    std::vector<TRekSumaDzienna2> out;
    for (int d = 0; d < 5; ++d) {
        const std::int32_t day = kPoniedzialek + d;
        // Shifts the hours so that the days differ: d from 0 to 4 gives 0, 0.5, 1, 0.25 and 0.75
        // hours.
        const double o = (d * 7 % 5) * 0.25;
        out.push_back(suma(1, day, 4101, 5.5 + o, 17.25 + o, 612300 + 9100 * d));
        // the crew of truck 2 takes turns at the wheel
        out.push_back(suma(2, day, 4102, 6 + o, 11.5, 388700 - 4300 * d));
        // Begins at 11.5, where the first driver ends, so the two do not overlap; the shift moves
        // only the outer ends.
        out.push_back(suma(2, day, 4103, 11.5, 19.75 - o, 455200 + 7700 * d));
        // On Wednesday the tour ends at 24. Thursday is left out here because its sum, the rest of
        // that tour, is appended after the loop.
        if (d == 2)
            out.push_back(suma(3, day, 4104, 14, 24, 701500)); // on past midnight
        else if (d != 3)
            out.push_back(suma(3, day, 4104, 4.75 + o, 16 + o, 598400 + 3100 * d));
        out.push_back(suma(4, day, 4105, 7.25, 15.5 - o, 143500 + 2500 * d));
        if (d % 2 == 0)
            out.push_back(suma(5, day, 4106, 8 + o, 14.75, 96200 + 1800 * d));
    }
    out.push_back(suma(3, kPoniedzialek + 3, 4104, 6.5, 12.25, 402100));
    return out;
}

QWidget *raport()
{
    TOEV_RaportDallas2::Uslugi u;
    // Calls done at once, inside the call itself: there is nothing to fetch.
    u.Download
            = [](const QByteArray &, std::int32_t, std::int32_t, bool, std::function<void()> done) {
                  done();
              };
    // Ignores the vehicles and the period asked for, so the period set below has to match the
    // fixed week.
    u.ReadSums = [](const QByteArray &, std::int32_t, std::int32_t,
                    std::vector<TRekSumaDzienna2> &out) {
        out = sumy();
    };
    u.VehicleSN = [](std::int32_t id) {
        return 20000 + id;
    };
    // Undoes the offset of 20000 that suma and VehicleSN add; the three must stay in step or the
    // sums lose their vehicles.
    u.Names.VehicleIdOfSN = [](std::int32_t sn) {
        return sn - 20000;
    };
    u.Names.VehicleName = [](std::int32_t id) {
        for (const Pojazd &p : kPojazdy)
            if (p.id == id)
                return QString::fromUtf16(p.nazwa);
        return QString();
    };
    u.Names.DriverName = [](std::int32_t, std::int32_t d) {
        return QString::fromUtf16(kierowca(d));
    };
    auto *w = new TOEV_RaportDallas2(nullptr, std::move(u));
    w->UstawPojazdy({1, 2, 3, 4, 5});
    w->UstawOkres(kPoniedzialek, kPoniedzialek + 4);
    w->resize(1100, 640);
    w->show();
    w->bWyznaczClick();
    w->PivotGrid->setFocus();
    // Lets pending layout and paint events run before the widget is handed over.
    QApplication::processEvents();
    return w;
}

} // namespace work_time_id_shots

void registerWorkTimeIdReportShots()
{
    registerShot(QStringLiteral("Raport czasu pracy (identyfikacja)"),
                 [] { return work_time_id_shots::raport(); });
}

} // namespace velmo
