// The machine-operation report's input rows over loopback: a farm machine's week with implement
// sessions held on inputs 3 and 4, downloaded through the report's queue and read with the farm
// passes. With the input lines of inputs 3 and 4 ticked, every session shows as a switch-on row
// (109) of its input at the session's first event and a switch-off row (110) at the event after
// its last, the switch-on row closed there; its duration and distance are the session's as the
// simulation has them, up to the switch-off event. Nothing else makes rows of those inputs.
#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoWiersze.h"
#include "e2e/ReportE2eSupport.h"
#include "events/EV_Odczyt.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Simulation.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

namespace K = RodzajWiersza;
constexpr double kWeE2eSec = 1.0 / 86400;
constexpr int kWeE2eZrodlo = 2; // the odometer, counter 2

// One switch of an implement input as the simulation has it: the session's first event, the
// event that ends it (the first after its last) and the session's own truth.
struct WeE2ePrzelaczenie
{
    int wejscie = 0;
    fleetsim::WorkSessionTruth sesja;
    double wylaczenie = 0;
    std::int64_t licznikWl = 0, licznikWyl = 0, licznikOstatni = 0;
};

class EksploatacjaWejsciaE2e : public velmo::test::FarmEmulatorTest
{
protected:
    // The sessions of the machine's days done with an implement held on input 3 or 4, with
    // their switching events from the simulated days.
    std::vector<WeE2ePrzelaczenie> przelaczenia(const fleetsim::VehicleSpec &v, int first, int last)
    {
        const fleetsim::FarmModel &farm = *server->fleet().farm();
        std::vector<WeE2ePrzelaczenie> out;
        for (int d = first; d <= last; ++d) {
            const auto day = server->fleet().day(v.index, d);
            const std::vector<fleetsim::EventRecord> &ev = day->events;
            for (const fleetsim::WorkSessionTruth &w : day->truth.workSessions) {
                if (w.implement < 0)
                    continue;
                const fleetsim::FarmImplement &im = farm.implements()[size_t(w.implement)];
                if (im.rfid || (im.inputs != 0x04 && im.inputs != 0x08))
                    continue;
                WeE2ePrzelaczenie p;
                p.wejscie = im.inputs == 0x04 ? 3 : 4;
                p.sesja = w;
                for (std::size_t i = 0; i < ev.size(); ++i) {
                    if (ev[i].Czas == w.start)
                        p.licznikWl = ev[i].Licznik2;
                    if (ev[i].Czas == w.end && i + 1 < ev.size()) {
                        p.licznikOstatni = ev[i].Licznik2;
                        p.wylaczenie = ev[i + 1].Czas;
                        p.licznikWyl = ev[i + 1].Licznik2;
                    }
                }
                out.push_back(p);
            }
        }
        return out;
    }
};

bool weE2eBlisko(double a, double b)
{
    return std::fabs(a - b) < kWeE2eSec;
}

} // namespace

TEST_F(EksploatacjaWejsciaE2e, OneRowPairPerImplementInputSwitchWithTheSessionsFigures)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    ASSERT_NE(fleet.farm(), nullptr);

    // a farm machine's week with sessions on both inputs
    const fleetsim::VehicleSpec *machine = nullptr;
    int first = 0;
    std::vector<WeE2ePrzelaczenie> prawda;
    for (int start = kOkolo; start < kOkolo + 70 && !machine; start += kDni)
        for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
            if (v.kind != fleetsim::VehicleKind::Farm)
                continue;
            prawda = przelaczenia(v, start, start + kDni - 1);
            const auto na = [&](int in) {
                return std::any_of(prawda.begin(), prawda.end(),
                                   [in](const WeE2ePrzelaczenie &p) { return p.wejscie == in; });
            };
            if (na(3) && na(4)) {
                machine = &v;
                first = start;
                break;
            }
        }
    ASSERT_NE(machine, nullptr) << "a week in season with implements on inputs 3 and 4";
    const int last = first + kDni - 1;
    const double od = first, doKonca = last + 1 - kWeE2eSec;
    SCOPED_TRACE(testing::Message() << "machine " << machine->sn << " from day " << first);

    ASSERT_TRUE(pobierzDniMaszyny(machine->sn, od, doKonca));

    // the input lines of inputs 3 and 4 ticked, the passes that change the stays off
    velmo::FarmReportOptions opcje;
    Qarn_EV_ROgol_Opcje::OpcjeDomyslne(opcje.Rekord);
    using O = TRekOpcjeRolnictwo;
    for (int n = 1; n <= 12; ++n)
        opcje.Rekord.ustawPrzelacznik(O::LiniaIn1 + n - 1, n == 3 || n == 4);
    for (int off : {O::PominObsZACC, O::MinTObs1})
        opcje.Rekord.ustawPrzelacznik(off, false);
    opcje.Rekord.ustawLiczbe(O::JazdaMinV, 0);
    opcje.Rekord.ustawLiczbe(O::MinCzasOpuszczenia, 0);
    opcje.Rekord.ustawLiczbe(O::ZrodloLKM, kWeE2eZrodlo);
    TOEV_Odczyt reader;
    ASSERT_EQ(wczytajDniMaszyny(reader, opcje, machine->id, machine->sn, od, doKonca),
              machine->sn);
    const std::vector<TRekZdarzenie> &events = reader.Zdarzenia;
    ASSERT_FALSE(events.empty());

    TWierszeSzczegolow rows;
    NazwyWierszySzczegolow names;
    wierszeMaszyny(rows, events, opcje, machine->id, machine->sn, names, od, doKonca);

    // the input rows of the period, in row order
    std::vector<const TRekWierszSzczegolow *> wl, wyl;
    for (const TRekWierszSzczegolow *w : rows.Widoczne) {
        if (w->IdKomponentu != 0
            || (w->Rodzaj != K::WejscieAktywne && w->Rodzaj != K::WejscieNieaktywne))
            continue;
        EXPECT_TRUE(w->NumerWejscia == 3 || w->NumerWejscia == 4)
                << "input " << int(w->NumerWejscia) << " at " << w->Czas;
        (w->Rodzaj == K::WejscieAktywne ? wl : wyl).push_back(w);
    }
    // one switch-on and one switch-off row per session, in the sessions' order
    ASSERT_EQ(wl.size(), prawda.size());
    ASSERT_EQ(wyl.size(), prawda.size());
    for (std::size_t i = 0; i < prawda.size(); ++i) {
        const WeE2ePrzelaczenie &p = prawda[i];
        SCOPED_TRACE(testing::Message() << "input " << p.wejscie << " from " << p.sesja.start);
        const TRekWierszSzczegolow &on = *wl[i];
        EXPECT_EQ(on.NumerWejscia, p.wejscie);
        EXPECT_TRUE(weE2eBlisko(on.Czas, p.sesja.start)) << on.Czas;
        EXPECT_TRUE(on.Wejscia & (1u << (p.wejscie - 1)));
        // closed at the switch-off row's event
        const TRekWierszSzczegolow &off = *wyl[i];
        EXPECT_EQ(off.NumerWejscia, p.wejscie);
        EXPECT_TRUE(weE2eBlisko(off.Czas, p.wylaczenie)) << off.Czas;
        EXPECT_FALSE(off.Wejscia & (1u << (p.wejscie - 1)));
        ASSERT_GE(on.IndeksKonca, 0);
        EXPECT_EQ(on.IndeksKonca, off.IndeksPoczatku);
        EXPECT_TRUE(weE2eBlisko(on.CzasKonca, off.Czas));
        // the duration: the session's, to the event that ends it
        EXPECT_NEAR((on.CzasKonca - on.Czas) * 86400, (p.wylaczenie - p.sesja.start) * 86400, 1.0);
        EXPECT_GE(on.CzasKonca - on.Czas, p.sesja.end - p.sesja.start - kWeE2eSec);
        // the distance by the counter: the session's own GPS distance and the step out of it
        const std::int64_t dystans
                = EV_ROgol_Wiersze::LicznikZdarzenia(events[size_t(on.IndeksKonca)], kWeE2eZrodlo)
                  - EV_ROgol_Wiersze::LicznikWiersza(on, kWeE2eZrodlo);
        EXPECT_EQ(dystans, p.licznikWyl - p.licznikWl);
        EXPECT_NEAR(double(p.licznikOstatni - p.licznikWl), p.sesja.distanceM, 1.0);
    }
}
