// The farm period summariser against the simulated farm over loopback: the farm machines' fortnight
// in season is downloaded into the event cache through the download queue, the account's virtual
// inputs (kind 17) and components (kind 20) are fetched into the client's tables, the implements
// rebuilt from them, and the cached days bound once. Each working day's implement periods are
// then the simulated work sessions (implement, start and end, engine minutes, CAN litres), and the
// day's input-line and component-line counters their sums. Every expectation comes from the
// simulation's truth; the tolerance is one event's worth, taken from the cached events around
// each session's ends.
#include "agriculture/BXML_KompRolnicze.h"
#include "agriculture/Funkcje.h"
#include "agriculture/Qarn_EVObliczenia.h"
#include "e2e/ReportE2eSupport.h"
#include "events/IndeksCacheE.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tables/ObslWeWirtual.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

using QarnOkresySkrot = EVObliczenia::TSkrotZdarzenia;

class FarmPeriodsE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    // a fortnight in season from the end of April
    static constexpr int kPierwszyDzien = fleetsim::FleetModel::kStartDay + 120;
    static constexpr int kDni = 14;

    void dostosujEmulator(fleetsim::Options &o) override
    {
        o.farm = true;
        o.demoTables = true;
    }
    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        if (HasFatalFailure())
            return;
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        // the client knows every vehicle of the account, the farm machines among them
        velmo::ustawCzyJestPojazdSN(
                [this](std::int32_t sn) { return server->fleet().bySn(sn) != nullptr; });
    }
    void TearDown() override
    {
        velmo::ustawCzyJestPojazdSN({});
        RaportEmulatoraTest::TearDown();
    }
};

// The neighbourhood of a moment in the bound events: the times of the events before and after
// the one at (or first after) it, and the engine minutes and CAN tenths those two events span.
struct QarnOkresySasiedztwo
{
    double od = 0, doKonca = 0;
    std::int64_t minuty = 0, paliwo = 0;
};

QarnOkresySasiedztwo qarnOkresySasiedztwo(const std::vector<QarnOkresySkrot> &k, double t)
{
    // the last event before the moment and the first after it; same-time copies (the
    // virtual-input marks) are no interval
    const auto before
            = std::lower_bound(k.begin(), k.end(), t - 1e-9,
                               [](const QarnOkresySkrot &e, double v) { return e.Czas < v; });
    const auto after
            = std::upper_bound(k.begin(), k.end(), t + 1e-9,
                               [](double v, const QarnOkresySkrot &e) { return v < e.Czas; });
    const QarnOkresySkrot &ea = before == k.begin() ? k.front() : *(before - 1);
    const QarnOkresySkrot &eb = after == k.end() ? k.back() : *after;
    return {ea.Czas, eb.Czas, std::llabs(std::int64_t(eb.Motogodziny) - ea.Motogodziny),
            std::llabs(std::int64_t(eb.LicznikPaliwa) - ea.LicznikPaliwa)};
}

} // namespace

TEST_F(FarmPeriodsE2e, ImplementPeriodsAndInputLinesOfTheWorkingDaysEqualTheSimulatedSessions)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    const fleetsim::FarmModel *farm = fleet.farm();
    ASSERT_NE(farm, nullptr);

    // the farm machines with work days in the fortnight
    struct QarnMaszyna
    {
        const fleetsim::VehicleSpec *spec;
        int numer; // among the farm machines
    };
    std::vector<QarnMaszyna> machines;
    QByteArray sns;
    int machineCount = 0;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        if (v.kind != fleetsim::VehicleKind::Farm)
            continue;
        const int numer = machineCount++;
        std::size_t sessions = 0;
        for (int d = kPierwszyDzien; d < kPierwszyDzien + kDni; ++d)
            sessions += truth(v.index, d).workSessions.size();
        if (sessions == 0)
            continue;
        machines.push_back({&v, numer});
        sns += (sns.isEmpty() ? "" : ",") + QByteArray::number(v.sn);
    }
    ASSERT_FALSE(machines.empty()) << "the fortnight lies in the season";

    // the fortnight downloaded on queue 1, with a day on each side
    bool done = false;
    queue->DodajZadanie(
            sns, kPierwszyDzien - 1, kPierwszyDzien + kDni, 0, 0, 0, false, [&] { done = true; },
            QStringLiteral("Rolnictwo"), 1);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return done; }, 120000));
    EXPECT_GE(downloads(), 1u);

    // the account's virtual inputs and components into the client's tables, the implements
    // rebuilt from them over the vehicle base
    TOBXML_WejsciaWirtualne wejscia;
    ASSERT_EQ(wejscia.PobierzZmianyZSerwera({}, 0, 0), 200);
    ASSERT_TRUE(wejscia.Zapisz());
    TOBXML_Komponenty komponenty;
    ASSERT_EQ(komponenty.PobierzZmianyZSerwera({}, 0, 0), 200);
    TOWarstwaBaz baza;
    {
        std::vector<TRekPojazdSerwera> p;
        for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
            TRekPojazdSerwera r;
            r.ID = v.id;
            r.SN = v.sn;
            r.Nazwa = QByteArray::fromStdString(v.name);
            p.push_back(r);
        }
        baza.ZbudujBaze(p, {}, false);
    }
    TOQarn_BXML_KompRolnicze przyrzady;
    Qarn_Funkcje::OdbudujKomponentyRolnicze(wejscia, przyrzady, &komponenty, dir.path(), &baza);

    int workDays = 0, virtualSessions = 0, componentSessions = 0, undefinedSessions = 0;
    for (const QarnMaszyna &m : machines) {
        const fleetsim::VehicleSpec *machine = m.spec;
        const int machineNo = m.numer;
        SCOPED_TRACE(testing::Message() << "machine " << machine->sn);
        // the machine's definitions and component rows
        Qarn_EVObliczenia::ListaWejsc defs;
        for (const auto &r : wejscia.Rekordy)
            if (r->SN == machine->sn)
                defs.push_back(*r);
        Qarn_EVObliczenia::ListaPrzyrzadow rows;
        for (const auto &r : przyrzady.Rekordy)
            if (r->SN == machine->sn && r->idKomponentu != 0)
                rows.push_back(*r);
        // every implement of the machine is known to the client: a virtual input by its pattern, an
        // RFID implement by its component identifier
        std::map<int, std::int32_t> implementId; // implement index -> the id its periods carry
        std::map<int, std::int32_t> lineId;      // implement index -> the id of its input line
        for (const fleetsim::FarmImplement &im : farm->implements()) {
            if (im.machine != machineNo)
                continue;
            SCOPED_TRACE(im.name);
            if (im.rfid) {
                const auto row
                        = std::find_if(rows.begin(), rows.end(), [&](const TRekKompRolniczy &r) {
                              return r.idKomponentu == im.rfidId;
                          });
                ASSERT_NE(row, rows.end());
                EXPECT_EQ(row->NAZWA, QString::fromStdString(im.name));
                implementId[im.index] = im.componentCode(); // the slot's whole code
                lineId[im.index] = im.rfidId;               // the component's identifier
            } else {
                const auto def = std::find_if(defs.begin(), defs.end(),
                                              [&](const TRekBXML_WejscieWirtualne &d) {
                                                  return TOBXML_WejsciaWirtualne::CzyAktywne(
                                                          std::uint32_t(im.inputs | 1), d);
                                              });
                ASSERT_NE(def, defs.end());
                EXPECT_EQ(def->NAZWA, QString::fromStdString(im.name));
                implementId[im.index] = def->XID;
                lineId[im.index] = def->XID;
            }
        }

        // the cached fortnight, marked for the virtual inputs as a report marks it, bound once
        TOEV_Odczyt reader;
        const EV_Odczyt::TIndeksCacheE index = EV_Odczyt::TIndeksCacheE::Wczytaj(reader.folder());
        std::vector<TRekZdarzenie> events;
        EV_Odczyt::CzytajDniKoncowe(index, machine->sn, kPierwszyDzien, kPierwszyDzien + kDni - 1,
                                    events);
        ASSERT_FALSE(events.empty());
        TOObslWeWirtual marks;
        marks.OznaczZdarzeniaWirtualne(machine->sn, events);
        const EVObliczenia::TObliczeniaZdarzen bound(events, EVObliczenia::TUstawieniaPojazdu{});
        const std::vector<QarnOkresySkrot> &k = bound.skroty();

        for (int d = kPierwszyDzien; d < kPierwszyDzien + kDni; ++d) {
            const fleetsim::DayTruth &t = truth(machine->index, d);
            if (t.workSessions.empty())
                continue;
            ++workDays;
            SCOPED_TRACE(testing::Message() << "day " << d);
            const double from = d, to = d + 1 - fleetsim::kSecond / 2;

            Qarn_EVObliczenia::ListaOkresow periods;
            const auto [first, last] = Qarn_EVObliczenia::OkresyPrzyrzadow(
                    true, true, defs, nullptr, false, 14, from, to, bound, periods);
            ASSERT_GE(first, 0);
            ASSERT_GE(last, first);

            // one period per session, the periods taken each by one session
            ASSERT_EQ(periods.size(), t.workSessions.size());
            std::vector<bool> taken(periods.size(), false);
            // the sums of the sessions per input line: activations, days, engine minutes, tenths
            struct Suma
            {
                int aktywacje = 0;
                double dni = 0, dniTol = 0;
                std::int64_t minuty = 0, minutyTol = 0, paliwo = 0, paliwoTol = 0;
            };
            std::map<std::int32_t, Suma> virtualLines, componentLines;
            for (std::size_t s = 0; s < t.workSessions.size(); ++s) {
                const fleetsim::WorkSessionTruth &w = t.workSessions[s];
                SCOPED_TRACE(testing::Message() << "session " << s);
                const bool undefined = w.implement < 0;
                const bool rfid = !undefined && farm->implements()[std::size_t(w.implement)].rfid;
                // an input pattern no virtual input defines: a made-up definition, id -1, no name
                const std::int32_t id = undefined ? -1 : implementId.at(w.implement);
                const std::uint8_t kind = rfid ? 1 : 0;
                const QarnOkresySasiedztwo a = qarnOkresySasiedztwo(k, w.start);
                const QarnOkresySasiedztwo b = qarnOkresySasiedztwo(k, w.end);
                std::size_t found = periods.size();
                for (std::size_t p = 0; p < periods.size(); ++p)
                    if (!taken[p] && periods[p].Id == id && periods[p].Rodzaj == kind
                        && periods[p].Poczatek >= a.od - 1e-9
                        && periods[p].Poczatek <= a.doKonca + 1e-9) {
                        found = p;
                        break;
                    }
                ASSERT_LT(found, periods.size()) << "no period of implement " << w.implement;
                taken[found] = true;
                const TGRekKomponentRoln &p = periods[found];
                // the end within one event interval of the session's last event: a virtual-input
                // period ends at the next event whose inputs changed, which, when a second
                // implement follows in the same stay, is that implement's first event after the
                // stop between them (the session itself ends at its last working event)
                EXPECT_GE(p.Koniec, b.od - 1e-9);
                EXPECT_LE(p.Koniec, b.doKonca + 1e-9);
                if (undefined) {
                    ++undefinedSessions;
                    EXPECT_EQ(p.ZnacznikWejscia, 2);
                    EXPECT_TRUE(p.Nazwa.isEmpty());
                } else if (rfid) {
                    ++componentSessions;
                } else {
                    ++virtualSessions;
                    EXPECT_EQ(p.ZnacznikWejscia, 1);
                }
                // engine minutes and CAN litres within what one event at each end adds
                const std::int64_t minutyTol = a.minuty + b.minuty;
                const double litryTol = double(a.paliwo + b.paliwo) / 10.0 + 1e-9;
                ASSERT_NE(p.Podsumowanie, nullptr);
                EXPECT_NEAR(double(p.Podsumowanie->PrzyrostMotogodzin()), double(w.engineMinutes),
                            double(minutyTol));
                EXPECT_NEAR(p.Podsumowanie->ZuzycieLicznik(), w.canLitres, litryTol);
                if (p.OstatniIndeks < last) { // a period that runs to the range's end carries 0
                    EXPECT_NEAR(double(p.Motogodziny), double(w.engineMinutes), double(minutyTol));
                }
                if (!undefined) {
                    Suma &l = (rfid ? componentLines : virtualLines)[lineId.at(w.implement)];
                    ++l.aktywacje;
                    l.dni += w.end - w.start;
                    l.dniTol += (a.doKonca - a.od) + (b.doKonca - b.od);
                    l.minuty += w.engineMinutes;
                    l.minutyTol += minutyTol;
                    l.paliwo += std::llround(w.canLitres * 10);
                    l.paliwoTol += a.paliwo + b.paliwo;
                }
            }

            // the day's input-line and component-line counters: the sessions' sums
            TGRekEV_PodsumowanieOgolne sum;
            Qarn_EVObliczenia::PodsumowanieOkresu(&defs, &rows, bound, nullptr, {}, 14, 2, sum,
                                                  from, to);
            for (const TGRekLinieWirtZlicz &line : sum.LinieWirt) {
                SCOPED_TRACE(line.Nazwa.toStdString());
                const auto &lines = line.Rodzaj == 1 ? componentLines : virtualLines;
                const auto f = lines.find(line.Id);
                const Suma none;
                const Suma &e = f != lines.end() ? f->second : none;
                EXPECT_EQ(line.Aktywacje, e.aktywacje);
                EXPECT_NEAR(line.CzasPracy, e.dni, e.dniTol + 1e-9);
                EXPECT_NEAR(double(line.Motogodziny), double(e.minuty), double(e.minutyTol));
                EXPECT_NEAR(double(line.Paliwo), double(e.paliwo), double(e.paliwoTol));
            }
            // every implement worked that day has its line
            for (const auto &[id, s] : virtualLines)
                EXPECT_TRUE(std::any_of(
                        sum.LinieWirt.begin(), sum.LinieWirt.end(),
                        [&](const TGRekLinieWirtZlicz &l) { return l.Rodzaj == 0 && l.Id == id; }))
                        << id;
            for (const auto &[id, s] : componentLines)
                EXPECT_TRUE(std::any_of(
                        sum.LinieWirt.begin(), sum.LinieWirt.end(),
                        [&](const TGRekLinieWirtZlicz &l) { return l.Rodzaj == 1 && l.Id == id; }))
                        << id;
        }
    }
    EXPECT_GT(workDays, 0);
    // the fortnight worked with both kinds of implement and once with a pattern none defines
    EXPECT_GT(virtualSessions, 0);
    EXPECT_GT(componentSessions, 0);
    EXPECT_GT(undefinedSessions, 0);
}
