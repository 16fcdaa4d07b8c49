// The machine-operation report over loopback: a farm machine's week downloaded through the
// report's queue (from two days before the start), read with the farm passes, made into report
// rows and into the daily, sums and field-visit pages. Every expected figure is the simulation's
// truth of the farm fleet: the drives, the days' ignition, distance and driving time, and the
// work sessions on the fields.
#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoStrony.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoWiersze.h"
#include "e2e/ReportE2eSupport.h"
#include "events/EV_Odczyt.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Simulation.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

namespace K = RodzajWiersza;
constexpr double kEmE2eSec = 1.0 / 86400;

class EksploatacjaMaszynE2e : public velmo::test::FarmEmulatorTest
{
};

bool emE2eBlisko(double a, double b)
{
    return std::fabs(a - b) < kEmE2eSec;
}

} // namespace

TEST_F(EksploatacjaMaszynE2e, AFarmMachinesWeekThroughTheReportsPasses)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    const fleetsim::FarmModel *farm = fleet.farm();
    ASSERT_NE(farm, nullptr);

    // a farm machine with work sessions in the week
    const fleetsim::VehicleSpec *machine = nullptr;
    int first = 0;
    for (int start = kOkolo; start < kOkolo + 60 && !machine; start += kDni) {
        for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
            if (v.kind != fleetsim::VehicleKind::Farm)
                continue;
            int workDays = 0;
            for (int d = start; d < start + kDni; ++d)
                workDays += truth(v.index, d).workSessions.empty() ? 0 : 1;
            if (workDays >= 2 && workDays < kDni) {
                machine = &v;
                first = start;
                break;
            }
        }
    }
    ASSERT_NE(machine, nullptr) << "a week in season with days of work and days without";
    const int last = first + kDni - 1;
    const double od = first, doKonca = last + 1 - kEmE2eSec;
    SCOPED_TRACE(testing::Message() << "machine " << machine->sn << " from day " << first);

    // the report's download: queue 2, from two days before the start to the end date
    EXPECT_TRUE(Qarn_ROgRol_Odczyt::SprawdzWybor(machine->id, od, doKonca).isEmpty());
    const EV_RaportOgolny::TZadanie z
            = Qarn_ROgRol_Odczyt::ZbudujZadanie(machine->sn, od, doKonca, false, true);
    EXPECT_EQ(z.DzienOd, first - 2);
    EXPECT_EQ(z.DzienDo, last);
    EXPECT_EQ(z.Kolejka, 2);
    EXPECT_EQ(z.Tryb, 1);
    EXPECT_EQ(z.Opis, QStringLiteral("Eksploatacja maszyn"));
    bool done = false;
    queue->DodajZadanie(z.Pojazdy, z.DzienOd, z.DzienDo, z.PoczatekOkresu, z.KoniecOkresu, z.Tryb,
                        z.Przelicz, [&] { done = true; }, z.Opis, z.Kolejka);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return done; }, 120000));
    const std::size_t pobrania = downloads();
    EXPECT_GE(pobrania, 1u);
    // a second run within the cache's validity downloads nothing new
    done = false;
    queue->DodajZadanie(z.Pojazdy, z.DzienOd, z.DzienDo, z.PoczatekOkresu, z.KoniecOkresu, z.Tryb,
                        z.Przelicz, [&] { done = true; }, z.Opis, z.Kolejka);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return done; }, 120000));
    EXPECT_EQ(downloads(), pobrania);

    // the reading with the farm passes (those that change nothing of the simulated stays off)
    velmo::FarmReportOptions opcje;
    Qarn_EV_ROgol_Opcje::OpcjeDomyslne(opcje.Rekord);
    using O = TRekOpcjeRolnictwo;
    for (int off : {O::Jazda, O::Obszar})
        opcje.Rekord.ustawPrzelacznik(off, true);
    for (int off : {O::PominObsZACC, O::MinTObs1})
        opcje.Rekord.ustawPrzelacznik(off, false);
    opcje.Rekord.ustawLiczbe(O::JazdaMinV, 0);
    opcje.Rekord.ustawLiczbe(O::MinCzasOpuszczenia, 0);
    opcje.Rekord.ustawLiczbe(O::ZrodloLKM, 2);
    TOEV_Odczyt reader;
    ASSERT_EQ(wczytajDniMaszyny(reader, opcje, machine->id, machine->sn, od, doKonca),
              machine->sn);
    std::vector<TRekZdarzenie> &events = reader.Zdarzenia;
    ASSERT_FALSE(events.empty());

    // report rows
    TWierszeSzczegolow rows;
    NazwyWierszySzczegolow names;
    wierszeMaszyny(rows, events, opcje, machine->id, machine->sn, names, od, doKonca);

    // the drive and stop rows in order: a simulated drive begins at a drive row after a stop
    // row (the device states the drive again on the way, each statement a row of its own) and
    // ends at the next stop row; its distance is the sum of its drive rows'
    std::vector<const TRekWierszSzczegolow *> driveRows;
    for (const auto &w : rows.Wiersze) // from two days before the period
        if (w->Rodzaj == K::Jazda || w->Rodzaj == K::Postoj)
            driveRows.push_back(w.get());
    std::vector<const fleetsim::WorkSessionTruth *> sessions;
    std::map<std::int32_t, double> sessionTime; // per field
    int drives = 0;
    for (int d = first; d <= last; ++d) {
        const fleetsim::DayTruth &t = truth(machine->index, d);
        for (const fleetsim::DriveTruth &dr : t.drives) {
            ++drives;
            SCOPED_TRACE(testing::Message() << "drive from " << dr.start);
            auto it = std::find_if(driveRows.begin(), driveRows.end(),
                                   [&](const TRekWierszSzczegolow *w) {
                                       return w->Rodzaj == K::Jazda
                                              && emE2eBlisko(w->Czas, dr.start);
                                   });
            ASSERT_NE(it, driveRows.end());
            ASSERT_NE(it, driveRows.begin());
            EXPECT_EQ((*(it - 1))->Rodzaj, K::Postoj);
            std::int64_t metres = 0;
            for (; it != driveRows.end() && (*it)->Rodzaj == K::Jazda; ++it) {
                metres += (*it)->Dystans2();
                EXPECT_EQ((*it)->IndeksKonca, (*(it + 1 == driveRows.end() ? it : it + 1))->IndeksPoczatku);
            }
            ASSERT_NE(it, driveRows.end());
            EXPECT_TRUE(emE2eBlisko((*it)->Czas, dr.end)) << (*it)->Czas;
            EXPECT_EQ(metres, dr.distanceM);
        }
        for (const fleetsim::WorkSessionTruth &w : t.workSessions) {
            sessions.push_back(&w);
            sessionTime[w.fieldId] += w.end - w.start;
        }
    }
    int driveStarts = 0;
    for (std::size_t k = 1; k < driveRows.size(); ++k)
        driveStarts += driveRows[k]->Rodzaj == K::Jazda && driveRows[k - 1]->Rodzaj == K::Postoj
                       && driveRows[k]->Czas >= od && driveRows[k]->Czas <= doKonca;
    EXPECT_EQ(driveStarts, drives);
    ASSERT_FALSE(sessions.empty());

    // every session lies in a stay: an entry row of its field, closed by an exit row of it
    std::map<std::int32_t, int> entries; // per farm field
    for (const TRekWierszSzczegolow *w : rows.Widoczne)
        if (w->Rodzaj == K::WjazdDoObszaru && farm->fieldById(w->Obszar))
            ++entries[w->Obszar];
    for (const fleetsim::WorkSessionTruth *s : sessions) {
        SCOPED_TRACE(testing::Message() << "session on " << s->fieldId << " from " << s->start);
        const auto it = std::find_if(rows.Widoczne.begin(), rows.Widoczne.end(),
                                     [&](const TRekWierszSzczegolow *w) {
                                         return w->Rodzaj == K::WjazdDoObszaru
                                                && w->Obszar == s->fieldId
                                                && w->Czas <= s->start + kEmE2eSec
                                                && w->CzasKonca >= s->end - kEmE2eSec;
                                     });
        ASSERT_NE(it, rows.Widoczne.end());
        const TRekWierszSzczegolow &entry = **it;
        EXPECT_TRUE(std::any_of(rows.Wiersze.begin(), rows.Wiersze.end(), [&](const auto &w) {
            return w->Rodzaj == K::WyjazdZObszaru && w->Obszar == s->fieldId
                   && w->IndeksPoczatku == entry.IndeksKonca;
        }));
    }

    // the pages over the events bound once
    const EVObliczenia::TObliczeniaZdarzen bound(events, EVObliczenia::TUstawieniaPojazdu{});
    Qarn_ROgRol_Strony::TUstawieniaPodsumowan u;
    u.TP1 = 14;
    u.Zrodlo = 2;
    const auto oblicz = Qarn_ROgRol_Strony::Oblicznik(bound, u);

    // "Dzienne": each day's work start and stop, distance and driving time are the day's truth
    EV_ROgol_Dzienne::ListaDni dni;
    Qarn_ROgRol_Strony::WyznaczDzienne(events, doKonca, od, oblicz, dni);
    int dayRows = 0, weekRows = 0, totalRows = 0, idleDays = 0;
    std::int64_t distance = 0;
    for (const auto &r : dni) {
        if (r->Rodzaj == EV_ROgol_Dzienne::Tydzien) {
            ++weekRows;
            continue;
        }
        if (r->Rodzaj == EV_ROgol_Dzienne::Suma) {
            ++totalRows;
            EXPECT_EQ(r->Podsumowanie.Dystans(), distance);
            continue;
        }
        ++dayRows;
        const fleetsim::DayTruth &t = truth(machine->index, r->NumerDnia);
        SCOPED_TRACE(testing::Message() << "day " << r->NumerDnia);
        distance += t.distanceM;
        if (t.firstIgnition == 0) {
            ++idleDays;
            EXPECT_EQ(r->PracaStart, 0);
            EXPECT_EQ(r->PracaStop, 0);
            continue;
        }
        EXPECT_TRUE(emE2eBlisko(r->PracaStart, t.firstIgnition)) << r->PracaStart;
        EXPECT_TRUE(emE2eBlisko(r->PracaStop, t.lastIgnitionOff)) << r->PracaStop;
        EXPECT_EQ(r->Podsumowanie.Dystans(), t.distanceM);
        EXPECT_NEAR(r->JazdaDobowa * 86400, double(t.drivingSeconds), 1.0);
    }
    EXPECT_EQ(dayRows, kDni);
    EXPECT_GE(weekRows, 1);
    EXPECT_EQ(totalRows, 1);
    EXPECT_GT(idleDays, 0);

    // "Sumy" split by field: a group per field worked holding its sessions, one outside fields
    {
        EV_ROgol_Sumy::TGrupowanie g;
        g.Obszary = true;
        EV_ROgol_Sumy::ListaGrup groups;
        Qarn_ROgRol_Strony::WyznaczSumy(events, doKonca, od, g, oblicz, {}, groups);
        std::map<std::int32_t, const EV_ROgol_Sumy::TRekGrupaSum *> byField;
        for (const auto &gr : groups)
            byField[gr->Obszar] = gr.get();
        EXPECT_TRUE(byField.count(-1));
        for (const auto &[field, time] : sessionTime) {
            SCOPED_TRACE(testing::Message() << "field " << field);
            ASSERT_TRUE(byField.count(field));
            EXPECT_EQ(byField[field]->Ilosc, entries[field]);
            EXPECT_GE(byField[field]->Czas, time - kEmE2eSec);
        }
        // every split unticked: one group of the whole period, home flag 1
        EV_ROgol_Sumy::ListaGrup one;
        Qarn_ROgRol_Strony::WyznaczSumy(events, doKonca, od, {}, oblicz, {}, one);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(one[0]->Kraj, 1);
        EXPECT_EQ(one[0]->Ilosc, 1);
        EXPECT_EQ(one[0]->Dystans, distance);
    }

    // the visit list: a header per field worked, a visit per entry, each session inside a visit
    Qarn_ROgRol_Strony::TParametryPobytow p;
    p.Licznik = [](const TRekZdarzenie &r) { return r.Licznik2(); };
    p.JestPolem = [farm](std::int32_t id) { return farm->fieldById(id) != nullptr; };
    p.SN = machine->sn;
    Qarn_ROgRol_Strony::ListaPobytow visits;
    Qarn_ROgRol_Strony::WyznaczPobytyWObszarach(events, doKonca, od, p, visits);
    std::set<std::int32_t> headers;
    std::map<std::int32_t, int> visitCount;
    for (const auto &v : visits) {
        EXPECT_NE(farm->fieldById(v->IdPola), nullptr) << "a plain area gives no visit";
        if (v->Rodzaj == Qarn_ROgRol_Strony::PoleNaglowek)
            headers.insert(v->IdPola);
        else if (v->Rodzaj == Qarn_ROgRol_Strony::PolePobyt)
            ++visitCount[v->IdPola];
    }
    std::set<std::int32_t> worked;
    for (const auto &[field, time] : sessionTime)
        worked.insert(field);
    EXPECT_EQ(headers, worked);
    for (const auto &[field, n] : entries)
        EXPECT_EQ(visitCount[field], n) << field;
    for (const fleetsim::WorkSessionTruth *s : sessions)
        EXPECT_TRUE(std::any_of(visits.begin(), visits.end(), [&](const auto &v) {
            return v->Rodzaj == Qarn_ROgRol_Strony::PolePobyt && v->IdPola == s->fieldId
                   && v->Czas <= s->start + kEmE2eSec
                   && v->Czas + v->CzasTrwania >= s->end - kEmE2eSec;
        })) << "session on " << s->fieldId << " from " << s->start;
}
