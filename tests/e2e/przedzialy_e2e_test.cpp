// The interval report's engine over a week of a van and a truck downloaded from the emulator:
// drives longer than 10 minutes, stays in a server area placed around a simulated stop, refuels,
// tours abroad, tachograph driving and an advanced period uploaded to the server, each against
// the simulation's truth; the fleet computation equals the one-vehicle computation per vehicle,
// and the program-wide "Nie używaj cache metadanych" is left as it was.
#include "core/RoboczeDaty.h"
#include "e2e/ReportE2eSupport.h"
#include "e2e/TablesE2eSupport.h"
#include "events/IndeksCacheE.h"
#include "reporting/intervals/EV_RPrzedz_Obliczenia.h"
#include "reporting/intervals/IntervalTestSupport.h"
#include "server/DostepXML.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EV_RPrzedz;

namespace {

// One long test runs the whole chain: it picks two vehicles from the simulation's truth, puts an
// area and a period on the server, downloads events through the queue, and computes six
// definitions over the local cache. The helpers `cond` and `add` build those definitions, while
// `rowsOf` and `rowStartingAt` read the computed rows back by definition name and vehicle. The
// area comes before the definitions because they carry its id, and the download has to finish
// before the cache index is loaded. Times are day numbers with a fraction, so every tolerance is a
// multiple of `kSec` or `kMin`.
constexpr double kSec = 1.0 / 86400, kMin = 1.0 / 1440;

class PrzedzE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 8; }
};

// Corners run from the south-west one counter-clockwise, longitude first, in millionths of a
// degree.
std::vector<velmo::MicroPoint> box(double lat, double lon)
{
    auto m = [](double d) {
        // Rounding matters because a plain cast would lose a unit whenever the product lands just
        // below a whole number. Even 180 degrees gives 180000000, well inside 32 bits.
        return std::int32_t(std::lround(d * 1e6));
    };
    // A degree of longitude shrinks with latitude, hence the larger `w`: at 50 degrees north
    // 0.0042 x 111.3 km x 0.643 is about 300 m, the same as 0.0027 degrees of latitude.
    const double h = 0.0027, w = 0.0042; // about 300 m each way
    return {{m(lon - w), m(lat - h)},
            {m(lon + w), m(lat - h)},
            {m(lon + w), m(lat + h)},
            {m(lon - w), m(lat + h)}};
}

struct Span
{
    double start = 0, end = 0;
};

// The rows of one definition and vehicle.
std::vector<Span> rowsOf(const ListaPrzedzialow &rows, const char *text, std::int32_t vehicle)
{
    const QString name = QString::fromUtf8(text);
    std::vector<Span> out;
    // Rows are matched by the definition's name, so two definitions sharing a name would be mixed
    // here. The order of the list is kept.
    for (const auto &p : rows)
        if (p->Definicja->NZ == name && p->IdPojazdu == vehicle)
            out.push_back({p->ZdarzeniePoczatku->Czas(), p->ZdarzenieKonca->Czas()});
    return out;
}

// Gives the first row whose start lies within `tolerance` of `t`, either side and limit included,
// or null. The list still owns the row, so the pointer lasts no longer than the list.
const TRekPrzedzial *rowStartingAt(const ListaPrzedzialow &rows, const char *text,
                                   std::int32_t vehicle, double t, double tolerance)
{
    const QString name = QString::fromUtf8(text);
    for (const auto &p : rows)
        if (p->Definicja->NZ == name && p->IdPojazdu == vehicle
            && std::abs(p->ZdarzeniePoczatku->Czas() - t) <= tolerance)
            return p.get();
    return nullptr;
}

void add(TOBXML_EVPrzedz &t, const char *name, TRekWarunekMomentu start, TRekWarunekMomentu end)
{
    // Only condition 1 of the start and of the end is filled in. The record is moved into the
    // table at the end and must not be used through `r` afterwards.
    auto r = t.NowyRekord();
    r->NZ = QString::fromUtf8(name);
    r->Poczatek(1) = start;
    r->Koniec(1) = end;
    t.Dodaj(std::move(r));
}

// What the second and third arguments carry depends on the kind: an area id for the area
// conditions, a mask with a text for the tachograph, a period name for the advanced period.
TRekWarunekMomentu cond(std::int32_t tp, std::int32_t id = 0, const char *ss = "")
{
    TRekWarunekMomentu w;
    w.TP = tp;
    w.ID = id;
    w.SS = QString::fromUtf8(ss);
    return w;
}

} // namespace

TEST_F(PrzedzE2e, IntervalsOfAWeekStartAndEndWhereTheSimulationHasThem)
{
    const int first = kDzien - 7, last = kDzien - 1;
    const auto &vehicles = server->fleet().vehicles();
    int van = -1, lorry = -1;
    // the van, and a truck that goes abroad and comes back within the week when one does
    int abroadTours = -1;
    for (const fleetsim::VehicleSpec &v : vehicles) {
        if (v.kind != fleetsim::VehicleKind::Truck) {
            if (van < 0)
                van = v.index;
            continue;
        }
        int tours = 0;
        // Kept across the days of the week, so a tour that leaves on one day and returns on
        // another still counts once.
        bool out = false;
        for (int d = first; d <= last; ++d)
            for (const fleetsim::BorderTruth &b : truth(v.index, d).borders) {
                // The old value of `out` is read before it is replaced. For the crossings back,
                // out, back the count is 0, 0, 1: a return whose departure lies before the week is
                // no tour.
                tours += out && !b.leaving;
                out = b.leaving;
            }
        // Starting from -1 lets a truck without tours be chosen when no truck has one, and the
        // strict comparison keeps the first truck on a tie.
        if (tours > abroadTours) {
            abroadTours = tours;
            lorry = v.index;
        }
    }
    ASSERT_GE(van, 0);
    ASSERT_GE(lorry, 0);
    const std::vector<int> chosen{van, lorry};

    // a server area around the van's first customer stop of the week
    const fleetsim::StopTruth *stop = nullptr;
    // The `break` leaves just the inner loop; the `!stop` condition then ends the search over the
    // days.
    for (int d = first; d <= last && !stop; ++d)
        for (const fleetsim::StopTruth &s : truth(van, d).stops)
            if (s.end - s.start > 15 * kMin) {
                stop = &s;
                break;
            }
    ASSERT_NE(stop, nullptr);
    const std::int32_t area
            = velmo::test::obszarSerwerowy(QStringLiteral("Klient E2E"), box(stop->lat, stop->lon));
    ASSERT_GT(area, 0);

    // an advanced period on both vehicles: "Praca" on weekdays 6..17 h
    const QByteArray sns = QByteArray::number(vehicles[std::size_t(van)].sn) + ","
                           + QByteArray::number(vehicles[std::size_t(lorry)].sn);
    // The period goes up first under id 5, and the second upload ties both serial numbers to that
    // same id.
    ASSERT_EQ(dx.SynchronizujOkresyZ(
                      {"<OKRES>", "\t<ID>5</ID>", "\t<NZ>Zmiana</NZ>", "\t<POZ>",
                       "\t\t<PNZ>Praca</PNZ>", "\t\t<PKN>0</PKN>", "\t\t<PKT>65280</PKT>",
                       "\t\t<POG>06111E2936414E596671FF</POG>", "\t</POZ>", "</OKRES>"}),
              200);
    QList<QByteArray> assign{"<OKRES>", "\t<ID>5</ID>"};
    for (int vi : chosen)
        assign << "\t<SNP>" + QByteArray::number(vehicles[std::size_t(vi)].sn) + "</SNP>";
    assign << "</OKRES>";
    ASSERT_EQ(dx.SynchronizujPojazdyOkresowZ(assign), 200);

    g.OpcjeZaaw.setBrakCacheEV(false);
    bool done = false;
    // The download spans from two days before the reported period to one day after it. The
    // callback sets a local flag by reference, and the wait below pumps until that has happened.
    queue->DodajZadanie(
            sns, first - 2, kDzien, 0, 0, 0, false, [&] { done = true; },
            QStringLiteral("Przedziały"), 1);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return done; }, 120000));

    // The table is filled in memory and handed straight to the computation; it isn't saved first.
    TOBXML_EVPrzedz defs(nullptr, dir.path());
    add(defs, "Jazda", cond(kJazda, 10), cond(kPostoj));
    add(defs, "U klienta", cond(kWejscieWObszar, area), cond(kWyjscieZObszaru, area));
    add(defs, "Tankowanie", cond(kTankowanie), cond(kJazda));
    add(defs, "Za granicą", cond(kWyjazdZaGranice), cond(kPowrotDoKraju));
    // driver 1 driving by the tachograph: flags 0 and 2, mask bit 5
    add(defs, "Tachograf", cond(kTachograf, 1 << 5, "5"), cond(kZanikTachografu, 1 << 5, "5"));
    // The two names differ in case on purpose of the check: the rows demanded below end between
    // 18:00 and 19:00, which needs "praca" to match the period "Praca".
    add(defs, "Praca", cond(kOkresZaawansowany, 0, "Praca"), cond(kZanikOkresu, 0, "praca"));

    // The order of the jobs, van then truck, is the order in which the last comparison walks the
    // fleet's rows.
    std::vector<TZadaniePojazdu> jobs;
    for (int vi : chosen) {
        TZadaniePojazdu z;
        z.IdPojazdu = vehicles[std::size_t(vi)].id;
        z.SN = vehicles[std::size_t(vi)].sn;
        z.TP1 = 2;
        z.NazwaPojazdu = QString::fromStdString(vehicles[std::size_t(vi)].name);
        jobs.push_back(z);
    }
    TUstawieniaObliczen u;
    EV_ROgol_Opcje::OpcjeDomyslne(u.OpcjeROgol);
    u.PierwszyDzien = first;
    u.OstatniDzien = last;
    // An empty callback: it adds nothing to the event list it receives.
    u.WejsciaWirtualne = [](std::int32_t, ListaZdarzen &) {
    };
    velmo::test::FakeNames names;
    TOEV_Odczyt reader;
    // Loaded only once the queue has reported the download as done, since the computations below
    // find their events through it. The one-vehicle runs reuse the same index.
    const EV_Odczyt::TIndeksCacheE index = EV_Odczyt::TIndeksCacheE::Wczytaj(reader.folder());
    TObliczeniaPrzedzialow fleet;
    TObliczeniaPrzedzialow::TParametry p;
    // Three threads here against one in the runs at the end, so that comparison also covers the
    // threading.
    p.Watki = 3;
    ASSERT_EQ(fleet.Oblicz(jobs, index, defs, {}, u, names, p), 2);
    const ListaPrzedzialow &rows = fleet.Przedzialy;
    EXPECT_FALSE(g.OpcjeZaaw.BrakCacheEV()) << "the program-wide option is left alone";

    // The last second of the last day: the day number plus 1 would already be the next midnight.
    const double from = first, to = last + 1 - kSec;
    int drives = 0, refuels = 0, borders = 0;
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        const int vi = chosen[k];
        const std::int32_t id = vehicles[std::size_t(vi)].id;
        SCOPED_TRACE(vi);
        for (int d = first; d <= last; ++d) {
            const fleetsim::DayTruth &t = truth(vi, d);
            // every drive of more than 12 minutes: from its begin event to its stop event, with
            // its distance and driving time
            for (const fleetsim::DriveTruth &dr : t.drives) {
                // The definition's limit is 10, the check starts above 12 minutes: a drive of 11
                // minutes is not judged, one of 13 must have a row. Drives reaching over either
                // edge of the period are left out as well.
                if (dr.end - dr.start <= 12 * kMin || dr.start < from || dr.end > to)
                    continue;
                const TRekPrzedzial *r = rowStartingAt(rows, "Jazda", id, dr.start, 2 * kSec);
                ASSERT_NE(r, nullptr)
                        << velmo::fromCp1250(Robocze::DataCzasTekst(dr.start)).toStdString();
                EXPECT_NEAR(r->ZdarzenieKonca->Czas(), dr.end, 2 * kSec);
                EXPECT_NEAR(r->Podsumowanie.Dystans(), double(dr.distanceM), 300);
                EXPECT_NEAR(r->Podsumowanie.CzasJazdy(), dr.end - dr.start, 2 * kMin);
                ++drives;
            }
            for (const fleetsim::RefuelTruth &f : t.refuels) {
                EXPECT_NE(rowStartingAt(rows, "Tankowanie", id, f.time, 2 * kSec), nullptr)
                        << f.time;
                ++refuels;
            }
        }
        // tours abroad: from the crossing out to the crossing back
        std::vector<fleetsim::BorderTruth> crossings;
        // Gathered over the whole week before pairing, so that a departure and a return on
        // different days become neighbours.
        for (int d = first; d <= last; ++d)
            for (const fleetsim::BorderTruth &b : truth(vi, d).borders)
                crossings.push_back(b);
        const std::vector<Span> abroad = rowsOf(rows, "Za granicą", id);
        // Written as `c + 1 < size` because `size() - 1` would wrap round for an empty list. Of
        // back, out, back only the second and third form a pair to look for.
        for (std::size_t c = 0; c + 1 < crossings.size(); ++c)
            if (crossings[c].leaving && !crossings[c + 1].leaving) {
                bool found = false;
                for (const Span &s : abroad)
                    found = found
                            || (std::abs(s.start - crossings[c].time) <= 2 * kSec
                                && std::abs(s.end - crossings[c + 1].time) <= 2 * kSec);
                EXPECT_TRUE(found) << crossings[c].time;
                ++borders;
            }
        // the advanced period: weekdays from the first event after 6:00 to the first after 18:00
        for (const Span &s : rowsOf(rows, "Praca", id)) {
            const int dow = Robocze::DzienTygodnia(s.start);
            EXPECT_LE(dow, 5) << s.start;
            // Subtracting the whole day leaves the time of day: 6:30 is 0.2708, between 0.25 and
            // 0.2917.
            EXPECT_GE(s.start - std::floor(s.start), 6.0 / 24 - kSec);
            EXPECT_LT(s.start - std::floor(s.start), 7.0 / 24);
            // The end is measured from the start's midnight, not its own. An end at 18:20 gives
            // 0.7639 and passes, while one at 0:10 on the next day gives 1.0069 and fails the
            // upper limit.
            EXPECT_GE(s.end - std::floor(s.start), 18.0 / 24 - kSec);
            EXPECT_LT(s.end - std::floor(s.start), 19.0 / 24);
        }
        // Seven consecutive days hold five weekdays, so one of them may go without a row.
        EXPECT_GE(rowsOf(rows, "Praca", id).size(), 4u);
    }
    // These counts keep the loops above from passing without having compared anything.
    EXPECT_GT(drives, 5);
    EXPECT_GT(refuels, 0);
    EXPECT_GT(borders, 0);

    // the stay at the customer: entered shortly before the stop, left shortly after it
    const TRekPrzedzial *stay = nullptr;
    // The row has to cover the whole stop, give or take a second; if several do, the last one is
    // kept.
    for (const auto &r : rows)
        if (r->Definicja->NZ == QStringLiteral("U klienta")
            && r->ZdarzeniePoczatku->Czas() <= stop->start + kSec
            && r->ZdarzenieKonca->Czas() >= stop->end - kSec)
            stay = r.get();
    ASSERT_NE(stay, nullptr);
    EXPECT_GT(stay->ZdarzeniePoczatku->Czas(), stop->start - 10 * kMin);
    EXPECT_LT(stay->ZdarzenieKonca->Czas(), stop->end + 10 * kMin);

    // tachograph driving on the truck lies within its drives
    const std::vector<Span> tacho = rowsOf(rows, "Tachograf", vehicles[std::size_t(lorry)].id);
    EXPECT_FALSE(tacho.empty());
    for (const Span &s : tacho) {
        bool within = false;
        // Starts a day before the period to take in a drive that began then and ran past midnight.
        for (int d = first - 1; d <= last && !within; ++d)
            for (const fleetsim::DriveTruth &dr : truth(lorry, d).drives)
                within = within || (s.start >= dr.start - kSec && s.start <= dr.end + kSec);
        EXPECT_TRUE(within) << s.start;
    }

    // the fleet computation equals the one-vehicle computation of each vehicle
    std::size_t at = 0;
    // `at` runs on across the vehicles, so the one-vehicle results laid end to end must match the
    // fleet's list row by row.
    for (const TZadaniePojazdu &z : jobs) {
        TObliczeniaPrzedzialow one;
        TObliczeniaPrzedzialow::TParametry serial;
        serial.Watki = 1;
        ASSERT_EQ(one.Oblicz({z}, index, defs, {}, u, names, serial), 1);
        for (const auto &r : one.Przedzialy) {
            ASSERT_LT(at, rows.size());
            const TRekPrzedzial &f = *rows[at++];
            EXPECT_EQ(f.IdPojazdu, z.IdPojazdu);
            // Both runs were given the same `defs`, so the two rows must refer to the same
            // definition, not merely to equal ones.
            EXPECT_EQ(f.Definicja, r->Definicja);
            // Exact equality, without a tolerance: both computations read the same stored events.
            EXPECT_EQ(f.ZdarzeniePoczatku->Czas(), r->ZdarzeniePoczatku->Czas());
            EXPECT_EQ(f.ZdarzenieKonca->Czas(), r->ZdarzenieKonca->Czas());
            EXPECT_TRUE(f.Podsumowanie == r->Podsumowanie);
        }
    }
    // Catches surplus rows at the end of the fleet's list, which the loop would never reach.
    EXPECT_EQ(at, rows.size());
}
