// The realisation of a timed route plan over a van's day downloaded from the emulator: server
// areas placed around two of its stops, a plan of them with the simulation's times, and the
// computed arrivals, departures and the transit between them against the simulation's truth; the
// fleet runner with several workers gives the rows of one worker; the plan and three calendar days
// sent to the server and imported by an unattended build give the same day's entries.
#include "e2e/ReportE2eSupport.h"
#include "e2e/TablesE2eSupport.h"
#include "events/IndeksCacheE.h"
#include "planning/PlanyTras_Realizacja.h"
#include "tables/BXML_KalendTras.h"
#include "tables/BXML_PlanyTras.h"
#include "tables/ZnanePojazdy.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace PlanyTras_Realizacja;

namespace {

constexpr double kMin = 1.0 / 1440;

class PlanyTrasRealizacjaE2e : public velmo::test::RaportEmulatoraTest
{
};

std::vector<velmo::MicroPoint> box(double lat, double lon)
{
    auto m = [](double d) {
        return std::int32_t(std::lround(d * 1e6));
    };
    const double h = 0.0009, w = 0.0014; // about 100 m each way
    return {{m(lon - w), m(lat - h)},
            {m(lon + w), m(lat - h)},
            {m(lon + w), m(lat + h)},
            {m(lon - w), m(lat + h)}};
}

} // namespace

TEST_F(PlanyTrasRealizacjaE2e, ArrivalsDeparturesAndTheTransitFollowTheSimulatedStops)
{
    // the latest working day of a vehicle before today
    int day = kDzien - 1, vi = -1;
    for (; day > kDzien - 8 && vi < 0; --day)
        vi = workingOn(day, day);
    ++day;
    ASSERT_GE(vi, 0);
    const fleetsim::DayTruth &t = truth(vi, day);
    // two stops of over 15 minutes more than 2 km apart
    const fleetsim::StopTruth *a = nullptr, *b = nullptr;
    for (const fleetsim::StopTruth &s : t.stops) {
        if (s.end - s.start <= 15 * kMin)
            continue;
        if (!a) {
            a = &s;
        } else if (std::abs(s.lat - a->lat) > 0.02 || std::abs(s.lon - a->lon) > 0.03) {
            b = &s;
            break;
        }
    }
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const std::int32_t areaA
            = velmo::test::obszarSerwerowy(QStringLiteral("Plan A"), box(a->lat, a->lon));
    const std::int32_t areaB
            = velmo::test::obszarSerwerowy(QStringLiteral("Plan B"), box(b->lat, b->lon));
    ASSERT_GT(areaA, 0);
    ASSERT_GT(areaB, 0);

    const auto &vehicle = server->fleet().vehicles()[std::size_t(vi)];
    bool done = false;
    queue->DodajZadanie(
            QByteArray::number(vehicle.sn), day - 2, day + 2, 0, 0, 0, false, [&] { done = true; },
            QStringLiteral("Plany tras"), 1);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return done; }, 120000));

    // the plan's times are the simulation's, shifted by 10 minutes at the first departure
    const auto minute = [&](double tt) {
        return std::int32_t(std::lround((tt - day) * 1440));
    };
    const auto row = [&] {
        TRekEkran w;
        w.IdPojazdu = vehicle.id;
        w.SN = vehicle.sn;
        w.DzienPlanu = day;
        w.IloscDni = 1;
        for (auto [area, in, out] : {std::tuple{areaA, minute(a->start), minute(a->end) - 10},
                                     std::tuple{areaB, minute(b->start), minute(b->end)}}) {
            TRekPunktRealizacji p = InicjujPunkt();
            p.Rodzaj = 1;
            p.Checkpoint.I_O = area;
            p.Checkpoint.I_P = in;
            p.Checkpoint.I_K = out;
            p.Checkpoint.I_Z = 5;
            w.Punkty.push_back(p);
        }
        WstawPrzejazdy(w);
        ListaWierszy l;
        l.push_back(std::make_unique<TRekEkran>(std::move(w)));
        return l;
    };
    TOEV_Odczyt reader;
    const EV_Odczyt::TIndeksCacheE index = EV_Odczyt::TIndeksCacheE::Wczytaj(reader.folder());
    TObliczenia o;
    o.Od = day;
    o.Do = day + 1 - 1.0 / 86400;
    o.Indeks = &index;
    o.Watki = 1;
    o.Pojazd = [](std::int32_t, std::int32_t) {
        return TPojazd{};
    };
    TNazwy names;
    ListaWierszy rows = row();
    const TWynik r = Wyznacz(rows, o, names);

    const TRekEkran &w = *rows[0];
    ASSERT_EQ(w.Punkty.size(), 3u);
    EXPECT_EQ(w.IloscOdwiedzonych, 2);
    const TRekPunktRealizacji &pa = w.Punkty[0], &tr = w.Punkty[1], &pb = w.Punkty[2];
    // the area (about 100 m each way) is entered at the stop's first event and left at the first
    // event of the drive outside it
    for (const auto &[p, s] : {std::pair{&pa, a}, std::pair{&pb, b}}) {
        ASSERT_GE(p->IndeksPobytu, 0);
        EXPECT_NEAR(p->Przyjazd, s->start, 1.0 / 86400);
        EXPECT_GE(p->Wyjazd, s->end - 1e-6);
        EXPECT_LT(p->Wyjazd, s->end + 5 * kMin);
    }
    // the transit: the drives between the two stops, less the bits inside the areas
    std::int64_t metres = 0;
    for (const fleetsim::DriveTruth &d : t.drives)
        if (d.start >= a->end - 1e-6 && d.end <= b->start + 1e-6)
            metres += d.distanceM;
    EXPECT_NEAR(tr.Przyjazd, pa.Wyjazd, 1e-9);
    EXPECT_NEAR(tr.Wyjazd, pb.Przyjazd, 1e-9);
    EXPECT_GT(tr.Dystans, 0);
    EXPECT_NEAR(double(tr.Dystans), double(metres), 1500.0);
    EXPECT_LE(tr.CzasJazdy, tr.Wyjazd - tr.Przyjazd + 1e-9);
    // the departure planned 10 minutes early is late by about that
    ASSERT_GE(r.Obszary.size(), 2u);
    EXPECT_GE(r.Obszary[0].Opoznienie, 10 * kMin - 1e-6);
    EXPECT_TRUE(r.Obszary[0].OpoznienieZaDuze);

    o.Watki = 3;
    ListaWierszy again = row();
    Wyznacz(again, o, names);
    EXPECT_TRUE(*again[0] == w);

    // the same plan sent to the server and assigned for three days in the calendar; an
    // unattended build on an empty folder imports both and computes the same day alike
    {
        TOBXML_PlanyTras plans;
        auto p = plans.NowyRekord();
        p->NAZWA = QStringLiteral("Plan E2E");
        p->XID = plans.NoweLokalneXID();
        p->XMODDATA = day;
        std::vector<TRekBXML_Checkpoint> cps;
        for (const auto &e : rows[0]->Punkty)
            if (e.Rodzaj == 1)
                cps.push_back(e.Checkpoint);
        p->Checkpointy = cps;
        TRekBXML_PlanTras *plan = plans.Dodaj(std::move(p));
        ASSERT_EQ(plans.WyslijNaSerwer(nullptr), 200);
        ASSERT_GT(plan->XID, 0);
        TOBXML_KalendTras calendar;
        for (int d = day - 2; d <= day; ++d) {
            auto k = calendar.NowyRekord();
            k->SN = vehicle.sn;
            k->DATA = d;
            k->NAZWA = QStringLiteral("%1;%2").arg(vehicle.sn).arg(d);
            k->XID = calendar.NoweLokalneXID();
            k->I_P1 = plan->XID;
            k->XMODDATA = day;
            calendar.Dodaj(std::move(k));
        }
        ASSERT_EQ(calendar.WyslijNaSerwer(nullptr), 200);
    }
    // the base's vehicles, as the start-up installs them
    velmo::ustawCzyJestPojazdSN([sn = vehicle.sn](std::int32_t x) { return x == sn; });
    QTemporaryDir empty;
    ListaWierszy built;
    auto v = std::make_unique<TRekEkran>();
    v->IdPojazdu = vehicle.id;
    v->SN = vehicle.sn;
    built.push_back(std::move(v));
    TBudowa bud;
    bud.Folder = empty.path() + QStringLiteral("/");
    bud.Automatycznie = true;
    bud.Teraz = kDzien + 0.5;
    bud.Od = day - 2;
    bud.Do = day + 1 - 1.0 / 86400;
    ZbudujWiersze(built, bud);
    velmo::ustawCzyJestPojazdSN({});
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(built[2]->DzienPlanu, day);
    EXPECT_EQ(built[2]->NazwaPlanu, QStringLiteral("Plan E2E"));
    ASSERT_EQ(built[2]->Punkty.size(), 3u);
    o.Od = bud.Od;
    Wyznacz(built, o, names);
    EXPECT_EQ(built[2]->Punkty, w.Punkty);
}

namespace {

class PlanyTrasRealizacjaFlotaE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 40; }
};

} // namespace

TEST_F(PlanyTrasRealizacjaFlotaE2e, FortyVehiclesOverSevenDaysOnOneAndOnSeveralWorkers)
{
    const int first = kDzien - 7, last = kDzien - 1;
    const auto &vehicles = server->fleet().vehicles();
    // a plan through the first long stops of eight vehicles on the first working day
    std::vector<TRekBXML_Checkpoint> cps;
    for (int vi = 0; vi < int(vehicles.size()) && cps.size() < 8; ++vi)
        for (int d = first; d <= last; ++d) {
            const fleetsim::DayTruth &t = truth(vi, d);
            const auto s = std::find_if(t.stops.begin(), t.stops.end(),
                                        [](const auto &x) { return x.end - x.start > 15 * kMin; });
            if (s == t.stops.end())
                continue;
            TRekBXML_Checkpoint c;
            c.I_O = velmo::test::obszarSerwerowy(QStringLiteral("Flota %1").arg(vi),
                                                 box(s->lat, s->lon));
            ASSERT_GT(c.I_O, 0);
            c.I_P = std::int32_t(std::lround((s->start - d) * 1440));
            c.I_K = std::int32_t(std::lround((s->end - d) * 1440));
            c.I_S = c.I_Z = 5;
            c.I_D = 30;
            cps.push_back(c);
            break;
        }
    ASSERT_GE(cps.size(), 4u);

    QByteArray sns;
    for (const auto &v : vehicles)
        sns += (sns.isEmpty() ? "" : ",") + QByteArray::number(v.sn);
    bool done = false;
    queue->DodajZadanie(
            sns, first - 2, last + 2, 0, 0, 0, false, [&] { done = true; },
            QStringLiteral("Plany tras"), 1);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return done; }, 240000));

    const auto rows = [&] {
        ListaWierszy out;
        for (const auto &v : vehicles)
            for (int d = first; d <= last; ++d) {
                auto w = std::make_unique<TRekEkran>();
                w->IdPojazdu = v.id;
                w->SN = v.sn;
                w->DzienPlanu = d;
                w->IloscDni = 1;
                for (const auto &c : cps) {
                    TRekPunktRealizacji p = InicjujPunkt();
                    p.Rodzaj = 1;
                    p.Checkpoint = c;
                    w->Punkty.push_back(p);
                }
                WstawPrzejazdy(*w);
                out.push_back(std::move(w));
            }
        return out;
    };
    TOEV_Odczyt reader;
    const EV_Odczyt::TIndeksCacheE index = EV_Odczyt::TIndeksCacheE::Wczytaj(reader.folder());
    TObliczenia o;
    o.Od = first;
    o.Do = last + 1 - 1.0 / 86400;
    o.Indeks = &index;
    o.Pojazd = [](std::int32_t, std::int32_t) {
        return TPojazd{};
    };
    TNazwy names;
    o.Watki = 1;
    ListaWierszy serial = rows();
    const TWynik a = Wyznacz(serial, o, names);
    o.Watki = 4;
    ListaWierszy parallel = rows();
    const TWynik b = Wyznacz(parallel, o, names);
    ASSERT_EQ(serial.size(), 280u);
    ASSERT_EQ(parallel.size(), serial.size());
    int visited = 0;
    for (std::size_t i = 0; i < serial.size(); ++i) {
        EXPECT_TRUE(*serial[i] == *parallel[i]) << i;
        visited += serial[i]->IloscOdwiedzonych;
    }
    EXPECT_EQ(a.Obszary, b.Obszary);
    EXPECT_GE(visited, int(cps.size())) << "each area's own vehicle visits it at least once";
}
