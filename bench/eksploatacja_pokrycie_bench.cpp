// The worked-area computation of a machine-season, each against a baseline in the same run:
// - fleetsim's QarnLiczPokrycie2 answer for every work session of the season against one pass
//   over the season's simulated positions that takes each step's length and tests it against
//   the day's field (BM_CoverageAnswersSeasonRatio, target within 3x);
// - the client's split of the season's field stays by implement, the request groups and the
//   reading of the answer, the server's answer prepared outside the timing
//   (BM_ImplementWorkSeasonRatio), against one pass over the season's events reading each
//   event's time, flags, inputs and counter (target within 2x).
// The season is the first farm machine's half-year from mid-March, its days made before timing.
#include "CpuRatio.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoPrzyrzady.h"
#include "agriculture/Qarn_EVObliczenia.h"
#include "core/Zdarzenie.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/Farm.h"
#include "fleetsim/FieldCoverage.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Z = TRekZdarzenie;
constexpr int kPkSeasonDays = 183;

struct PkSeason
{
    fleetsim::FleetModel fleet{1, 4, true};
    const fleetsim::VehicleSpec *v = nullptr;
    int machine = 0, first = 0;
    std::vector<fleetsim::WorkSessionTruth> sessions;
    std::vector<double> sessionEnds; // the event after each session's last
    std::string body;                // the request of every session
    std::vector<Z> events;
    Qarn_EVObliczenia::ListaWejsc defs;
    std::map<std::int32_t, QString> rfid;

    PkSeason()
    {
        for (const fleetsim::VehicleSpec &s : fleet.vehicles())
            if (s.kind == fleetsim::VehicleKind::Farm) {
                v = &s;
                break;
            }
        first = fleetsim::FleetModel::kStartDay + 74;
        int n = 0;
        for (int d = first; d < first + kPkSeasonDays; ++d) {
            const auto day = fleet.day(v->index, d);
            for (const fleetsim::WorkSessionTruth &w : day->truth.workSessions) {
                double end = w.end;
                for (const fleetsim::EventRecord &e : day->events)
                    if (e.Czas > w.end + fleetsim::kSecond / 2) {
                        end = e.Czas;
                        break;
                    }
                sessions.push_back(w);
                sessionEnds.push_back(end);
                body += "<WYLICZ>" + std::to_string(++n) + ";" + std::to_string(v->id) + ";0;0;"
                        + std::to_string(w.fieldId) + ";" + fleetsim::protocolDate(w.start) + ";"
                        + fleetsim::protocolDate(end) + "</WYLICZ>\r\n";
            }
        }
        std::vector<fleetsim::EventRecord> ev;
        fleet.events(v->index, first, first + kPkSeasonDays - fleetsim::kSecond / 2,
                     first + kPkSeasonDays + 5, ev);
        events.resize(ev.size());
        for (std::size_t i = 0; i < ev.size(); ++i) {
            const auto b = fleetsim::encodeEventRecord(ev[i]);
            std::memcpy(events[i].bajty.data(), b.data(), b.size());
        }
        for (const fleetsim::FarmImplement &im : fleet.farm()->implements()) {
            if (im.machine != machine)
                continue;
            if (im.rfid) {
                rfid[im.componentCode()] = QString::fromStdString(im.name);
                rfid[im.rfidId] = QString::fromStdString(im.name);
                continue;
            }
            TRekBXML_WejscieWirtualne d;
            d.SN = v->sn;
            d.NAZWA = QString::fromStdString(im.name);
            d.I_LI = im.inputs;
            d.I_MA = fleetsim::kFarmInputMask;
            defs.push_back(d);
        }
    }
};

PkSeason &pkSeason()
{
    static PkSeason s;
    return s;
}

void BM_CoverageAnswersSeasonRatio(benchmark::State &state)
{
    PkSeason &s = pkSeason();
    const fleetsim::FarmModel &farm = *s.fleet.farm();
    const double mPerLat = 110540.0;
    const double mPerLon = 111320.0 * std::cos(farm.farms()[std::size_t(farm.farmOf(s.machine))].lat
                                               * 3.14159265358979323846 / 180);
    velmo::bench::ratio(
            state,
            [&] {
                benchmark::DoNotOptimize(
                        fleetsim::coverageAnswer(s.fleet, s.body, fleetsim::CoverageSwitches{}));
            },
            [&] {
                // each position's step and whether it lies in the field the day worked first
                double metres = 0;
                for (int d = s.first; d < s.first + kPkSeasonDays; ++d) {
                    const auto day = s.fleet.day(s.v->index, d);
                    if (day->truth.workSessions.empty())
                        continue;
                    const fleetsim::FarmField *f
                            = farm.fieldById(day->truth.workSessions.front().fieldId);
                    const auto &ev = day->events;
                    for (std::size_t i = 1; i < ev.size(); ++i)
                        if (fleetsim::insidePolygon(f->outline, ev[i].Szerokosc, ev[i].Dlugosc))
                            metres += std::hypot((ev[i].Dlugosc - ev[i - 1].Dlugosc) * mPerLon,
                                                 (ev[i].Szerokosc - ev[i - 1].Szerokosc) * mPerLat);
                }
                benchmark::DoNotOptimize(metres);
            });
    state.counters["sessions"] = double(s.sessions.size());
}
BENCHMARK(BM_CoverageAnswersSeasonRatio)->Unit(benchmark::kMillisecond);

void BM_ImplementWorkSeasonRatio(benchmark::State &state)
{
    PkSeason &s = pkSeason();
    const EVObliczenia::TObliczeniaZdarzen bound(s.events, EVObliczenia::TUstawieniaPojazdu{});
    // the season's field stays under their field headers, as the area-visit pass leaves them
    const auto stays = [&s] {
        Qarn_ROgRol_Strony::ListaPobytow l;
        std::int32_t field = -1;
        for (std::size_t i = 0; i < s.sessions.size(); ++i) {
            const fleetsim::WorkSessionTruth &w = s.sessions[i];
            if (w.fieldId != field) {
                auto h = std::make_unique<Qarn_ROgRol_Strony::TRekRolPodsObszar>();
                h->Rodzaj = Qarn_ROgRol_Strony::PoleNaglowek;
                h->IdPola = field = w.fieldId;
                l.push_back(std::move(h));
            }
            auto r = std::make_unique<Qarn_ROgRol_Strony::TRekRolPodsObszar>();
            r->IdPola = w.fieldId;
            r->Czas = w.start;
            r->CzasTrwania = s.sessionEnds[i] - w.start;
            l.push_back(std::move(r));
        }
        return l;
    };
    std::map<QByteArray, QByteArray> answers; // by request text
    Qarn_ROgRol_Przyrzady::TKontekstPrzyrzadow k;
    k.ZnajdzPole = [](std::int32_t) {
        return std::optional<Qarn_ROgRol_Przyrzady::TPolePrzyrzadow>({200000, 180000});
    };
    k.Okresy = [&](TDateTime od, TDateTime doKonca, Qarn_EVObliczenia::ListaOkresow &w) {
        return Qarn_EVObliczenia::OkresyPrzyrzadow(true, true, s.defs, nullptr, false, 14, od,
                                                   doKonca, bound, w);
    };
    k.NazwaKomponentu = [&s](std::int32_t id) {
        const auto it = s.rfid.find(id);
        return it == s.rfid.end() ? QString() : it->second;
    };
    k.Szerokosc = [](const QString &) { return 600; };
    k.IdPojazdu = s.v->id;
    k.Kanal.IdSesji = [] { return QByteArray("S"); };
    k.Kanal.Wyslij = [&](const QByteArray &t) {
        const auto it = answers.find(t);
        return Qarn_LiczPokrycie::TOdpowiedzPOST{true, 200,
                                                 it == answers.end() ? QByteArray() : it->second};
    };
    {
        // the server's answer to the season's request, made once outside the timing
        auto prep = k;
        prep.Kanal.Wyslij = [&](const QByteArray &t) {
            answers[t] = QByteArray::fromStdString(
                    fleetsim::coverageAnswer(s.fleet, t.toStdString(), {}));
            return Qarn_LiczPokrycie::TOdpowiedzPOST{true, 200, {}};
        };
        auto l = stays();
        Qarn_ROgRol_Przyrzady::ObliczPracePrzyrzadow(l, prep);
    }
    // the ratio as velmo::bench::ratio gives it, with each iteration's fresh stay list made
    // outside both timings
    double a = 0, b = 0, c = 0;
    for (auto _ : state) {
        auto l = stays();
        const double t0 = velmo::bench::cpuSeconds();
        benchmark::DoNotOptimize(Qarn_ROgRol_Przyrzady::ObliczPracePrzyrzadow(l, k));
        const double t1 = velmo::bench::cpuSeconds();
        std::int64_t sum = 0;
        for (const Z &e : s.events)
            sum += std::int64_t(e.Czas()) + e.Flagi1() + e.Wejscia() + e.Licznik2();
        benchmark::DoNotOptimize(sum);
        const double t2 = velmo::bench::cpuSeconds();
        // for the reading of the figures: the implement periods of the stays alone
        for (std::size_t i = 0; i < s.sessions.size(); ++i) {
            Qarn_EVObliczenia::ListaOkresow w;
            k.Okresy(s.sessions[i].start, s.sessionEnds[i], w);
        }
        c += velmo::bench::cpuSeconds() - t2;
        a += t1 - t0;
        b += t2 - t1;
    }
    state.counters["periods_ms"] = 1000 * c / double(state.iterations());
    state.counters["ratio"] = b > 0 ? a / b : 0;
    state.counters["measured_ms"] = 1000 * a / double(state.iterations());
    state.counters["baseline_ms"] = 1000 * b / double(state.iterations());
    state.counters["stays"] = double(s.sessions.size());
    state.counters["requests"] = double(answers.size());
}
BENCHMARK(BM_ImplementWorkSeasonRatio)->Unit(benchmark::kMillisecond);

} // namespace
