// Route plan days assigned in the calendar and exported to the emulator, then computed by an
// unattended run that imports the calendar and the plans first: server areas around two of a
// simulated van's stops, a local plan of them with the simulation's times (the first departure
// planned 10 minutes early), three days assigned by the calendar's own double-click path, and the
// day's arrivals, departures and delay against the simulation's truth.
#include "core/DateTime.h"
#include "e2e/ReportE2eSupport.h"
#include "e2e/TablesE2eSupport.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "planning/PlanyTras_KalendarzLogika.h"
#include "planning/PlanyTras_Realizacja.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"
#include "tables/ZnanePojazdy.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Takes a plan from the calendar to computed visits: two stops of a simulated day become server
// areas, a plan through them is saved locally, assigned to three days and exported. ZbudujWiersze
// then works on an empty folder, so plan and days have to come back from the server, and Wyznacz
// computes the visits from the downloaded events. The order matters: the areas need ids before the
// plan can name them, and the events must be in the cache before the index is read.
class PlanyTrasKalendarzE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    static constexpr double kMinuta = 1.0 / 1440;

    static std::vector<velmo::MicroPoint> kalE2eProstokat(double lat, double lon)
    {
        // Degrees become whole millionths of a degree, and each point takes the longitude first.
        const auto m = [](double d) {
            return std::int32_t(std::lround(d * 1e6));
        };
        // Half sides: the rectangle measures 0.0018 by 0.0028 degrees, with the stop at its
        // centre.
        const double h = 0.0009, w = 0.0014; // about 100 m each way
        return {{m(lon - w), m(lat - h)},
                {m(lon + w), m(lat - h)},
                {m(lon + w), m(lat + h)},
                {m(lon - w), m(lat + h)}};
    }
    // Finds the calendar cell showing day d of the month, counting rows and columns from 1. {0, 0}
    // means that no cell shows it, which the caller checks by the row.
    static std::pair<int, int> komorkaDnia(const TPlanyTras_KalendarzLogika &l, int d)
    {
        for (int w = 1; w <= 6; ++w)
            for (int c = 1; c <= 7; ++c)
                if (l.Komorka(w, c)->Dzien == d)
                    return {w, c};
        return {0, 0};
    }
};

} // namespace

TEST_F(PlanyTrasKalendarzE2e, DaysAssignedAndExportedAreComputedByAnUnattendedRun)
{
    using namespace PlanyTras_Realizacja;
    velmo::test::ScopedScriptedUi ui;
    int day = kDzien - 1, vi = -1;
    // Looks back from kDzien - 1 to kDzien - 7 for a day on which a vehicle works. The step back
    // also runs after the day that succeeds, so day ends one too low and is raised again below.
    for (; day > kDzien - 8 && vi < 0; --day)
        vi = workingOn(day, day);
    ++day;
    ASSERT_GE(vi, 0);
    const fleetsim::DayTruth &t = truth(vi, day);
    const fleetsim::StopTruth *a = nullptr, *b = nullptr;
    for (const fleetsim::StopTruth &s : t.stops) {
        // The plan will leave the first stop 10 minutes early, so a stay over 15 minutes keeps the
        // planned departure after the arrival.
        if (s.end - s.start <= 15 * kMinuta)
            continue;
        if (!a)
            a = &s;
        else if (std::abs(s.lat - a->lat) > 0.02 || std::abs(s.lon - a->lon) > 0.03) {
            // The second stop lies more than 0.02 degrees of latitude or 0.03 of longitude away,
            // far beyond the size of a rectangle, so the two areas cannot overlap.
            b = &s;
            break;
        }
    }
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const std::int32_t areaA = velmo::test::obszarSerwerowy(QStringLiteral("Kalendarz A"),
                                                            kalE2eProstokat(a->lat, a->lon));
    const std::int32_t areaB = velmo::test::obszarSerwerowy(QStringLiteral("Kalendarz B"),
                                                            kalE2eProstokat(b->lat, b->lon));
    ASSERT_GT(areaA, 0);
    ASSERT_GT(areaB, 0);
    const auto &vehicle = server->fleet().vehicles()[std::size_t(vi)];
    // Plan times are minutes from the day's midnight, so 06:30 is 390 and a time past the next
    // midnight exceeds 1440.
    const auto minute = [&](double tt) {
        return std::int32_t(std::lround((tt - day) * 1440));
    };

    const QString name = QStringLiteral("Plan z kalendarza");
    {
        TOBXML_PlanyTras plans;
        plans.Wczytaj();
        auto p = plans.NowyRekord();
        p->NAZWA = name;
        p->XID = plans.NoweLokalneXID();
        std::vector<TRekBXML_Checkpoint> cps(2);
        cps[0].I_O = areaA;
        cps[0].I_P = minute(a->start);
        // The only planned time that differs from the simulation: a stay ending at minute 600 is
        // planned to end at 590.
        cps[0].I_K = minute(a->end) - 10;
        cps[1].I_O = areaB;
        cps[1].I_P = minute(b->start);
        cps[1].I_K = minute(b->end);
        for (auto &c : cps)
            c.I_S = c.I_Z = 5;
        p->Checkpointy = cps;
        plans.Dodaj(std::move(p));
        plans.Sortuj();
        // Written to disk before the calendar is created, which has to offer this plan by name.
        ASSERT_TRUE(plans.Zapisz());
    }

    TPlanyTras_KalendarzLogika::THaki h;
    h.teraz = [] {
        return kDzien + 0.5;
    };
    // Stands in for the user's choice: the position of the plan's name among the offered lines, or
    // -1 when it is not there.
    h.wybierzZListy = [&](const QStringList &lines) {
        return int(lines.indexOf(name));
    };
    TPlanyTras_KalendarzLogika cal(QString(), h);
    cal.Pokaz();
    cal.WybranoPojazd(vehicle.id, vehicle.sn, QString::fromStdString(vehicle.name));
    for (int d = day - 2; d <= day; ++d) {
        const QDate date = velmo::toQDateTime(d).date();
        // Set for each day, as the three days may fall in two months.
        cal.UstawMiesiac(date.year(), date.month());
        cal.OdswiezMiesiac();
        const auto [w, c] = komorkaDnia(cal, date.day());
        ASSERT_GT(w, 0);
        // The mouse handler takes columns from 0 while komorkaDnia counts them from 1; the row is
        // passed on unchanged.
        cal.MyszWcisnieta(w, c - 1, QPoint(1, 1));
        cal.MyszPuszczona();
        ASSERT_TRUE(cal.PrzydzielPlan()) << d;
        ASSERT_TRUE(cal.ZapiszZmiany());
    }
    ui->clear(); // the areas' own messages
    // The answer must be queued before the export, which asks for a confirmation.
    ui->queueYesNo(true);
    cal.EksportNaSerwer();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Eksport wykonany pomyślnie")});
    {
        // the plan took its server id and the exported days follow it
        TOBXML_PlanyTras plans;
        ASSERT_TRUE(plans.Wczytaj());
        const int i = plans.IndeksWgNazwy(name);
        ASSERT_GE(i, 0);
        const std::int32_t xid = plans.Rekord(i)->XID;
        EXPECT_GT(xid, 0);
        TOBXML_KalendTras entries;
        ASSERT_TRUE(entries.Wczytaj());
        int ours = 0;
        for (const auto &e : entries.Rekordy)
            if (e->SN == vehicle.sn) {
                ++ours;
                EXPECT_GT(e->XID, 0);
                EXPECT_EQ(e->I_P1, xid);
            }
        EXPECT_EQ(ours, 3);
    }

    bool done = false;
    // Two days more on each side than the days computed, day - 2 to day.
    queue->DodajZadanie(
            QByteArray::number(vehicle.sn), day - 4, day + 2, 0, 0, 0, false, [&] { done = true; },
            QStringLiteral("Plany tras"), 1);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return done; }, 120000));

    // A global hook: only this vehicle counts as known while the rows are built, and it is put
    // back to empty right after, before an assertion can leave the test.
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
    // The last second of day, so that the next day does not enter the range.
    bud.Do = day + 1 - 1.0 / 86400;
    ZbudujWiersze(built, bud);
    velmo::ustawCzyJestPojazdSN({});
    // The single row put in, with only a vehicle, has become one row for each assigned day.
    ASSERT_EQ(built.size(), 3u);
    for (const auto &r : built)
        EXPECT_EQ(r->NazwaPlanu, name);
    ASSERT_EQ(built[2]->DzienPlanu, day);
    // Two areas and the drive between them: indexes 0 and 2 are the stops, index 1 the leg.
    ASSERT_EQ(built[2]->Punkty.size(), 3u);

    TOEV_Odczyt reader;
    const EV_Odczyt::TIndeksCacheE index = EV_Odczyt::TIndeksCacheE::Wczytaj(reader.folder());
    TObliczenia o;
    o.Od = bud.Od;
    o.Do = bud.Do;
    o.Indeks = &index;
    o.Pojazd = [](std::int32_t, std::int32_t) {
        return TPojazd{};
    };
    TNazwy names;
    const TWynik r = Wyznacz(built, o, names);
    const TRekEkran &w = *built[2];
    for (const auto &[p, s] : {std::pair{&w.Punkty[0], a}, std::pair{&w.Punkty[2], b}}) {
        ASSERT_GE(p->IndeksPobytu, 0);
        // The arrival must match within one second. The departure may come up to 5 minutes after
        // the true end of the stop, but not before it.
        EXPECT_NEAR(p->Przyjazd, s->start, 1.0 / 86400);
        EXPECT_GE(p->Wyjazd, s->end - 1e-6);
        EXPECT_LT(p->Wyjazd, s->end + 5 * kMinuta);
    }
    // The leg has no times of its own: it runs from the departure at the first area to the arrival
    // at the second.
    EXPECT_NEAR(w.Punkty[1].Przyjazd, w.Punkty[0].Wyjazd, 1e-9);
    EXPECT_NEAR(w.Punkty[1].Wyjazd, w.Punkty[2].Przyjazd, 1e-9);
    EXPECT_GT(w.Punkty[1].Dystans, 0);
    EXPECT_EQ(w.IloscOdwiedzonych, 2);
    // the departure planned 10 minutes early is late by at least that, over the allowed 5
    bool delayed = false;
    // Only a detail row of the first area counts, and it must carry both the delay and the mark
    // that it is too large; 1e-6 of a day is about 0.09 seconds for rounding.
    for (const TRekWierszObszaru &x : r.Obszary)
        if (x.Rodzaj == TRekWierszObszaru::Szczegoly && x.IdObszaru == areaA
            && x.Opoznienie >= 10 * kMinuta - 1e-6 && x.OpoznienieZaDuze)
            delayed = true;
    EXPECT_TRUE(delayed);
}
