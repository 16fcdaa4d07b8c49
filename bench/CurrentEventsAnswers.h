#pragma once
// Two current-events answers of fleetsim for 10,000 vehicles, a minute apart, and the relay that
// decodes one and applies it to the vehicle states: the shared ground of the benchmarks of the
// windows that follow the fleet live.
#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/StanyPojazdow.h"
#include "server/ZrodloPojazdow.h"
#include "tables/BXML_WejsciaWirtualne.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velmo::bench {

inline constexpr int kVehicles = 10000;

struct Answers
{
    QByteArray body[2];
    double now[2] = {0, 0};
    std::vector<velmo::TDanePojazdu> vehicles;
    std::vector<std::pair<std::int32_t, std::int32_t>> ids;
};

// Built once for the whole run: the answers are read only.
inline const Answers &answers()
{
    static const Answers a = [] {
        Answers out;
        QTemporaryDir dir;
        static std::atomic<double> clock{fleetsim::dateTimeFrom(2025, 3, 11, 10, 0, 0)};
        fleetsim::Options o;
        o.vehicles = kVehicles;
        o.dataDir = dir.path().toStdString();
        o.clock = [] { return clock.load(); };
        fleetsim::Backend backend(o);
        backend.init();
        const fleetsim::Answer login = backend.process(
                "\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n\t<LOGIN>demo</LOGIN>\r\n\t<HASLO>demo</HASLO>");
        const std::string session(fleetsim::tagValue(login.body, "IDSESJI").value_or(""));
        for (int i = 0; i < 2; ++i) {
            out.now[i] = clock.load();
            const fleetsim::Answer events = backend.process(
                    "\r\n<IDSESJI>" + session
                    + "</IDSESJI>\r\n<ROZKAZ>PrzeslijAktualneZdarzenia</ROZKAZ>"
                    + "\r\n<INTERPRETACJA_DANYCH></INTERPRETACJA_DANYCH>"
                    + "\r\n<INTERPRETACJA_STANOW></INTERPRETACJA_STANOW>\r\n<POMIARY07></POMIARY07>");
            out.body[i] = QByteArray::fromStdString(events.body);
            clock = clock.load() + 1.0 / 1440;
        }
        for (const fleetsim::VehicleSpec &v : backend.fleet().vehicles()) {
            velmo::TDanePojazdu p;
            p.Id = v.id;
            p.SN = v.sn;
            p.Nazwa = QString::fromStdString(v.name);
            out.vehicles.push_back(p);
            out.ids.emplace_back(v.id, v.sn);
        }
        return out;
    }();
    return a;
}

// The two answers applied in turn, so that every application brings changes.
struct Relay
{
    TStanyPojazdow store;
    TOdpowiedzZdarzen decoded;
    int next = 0;
    explicit Relay(const Answers &a)
    {
        store.UstawWejsciaWirtualne(std::make_shared<TOBXML_WejsciaWirtualne>());
        store.ZbudujStany(a.ids);
    }
    QList<std::int32_t> apply(const Answers &a)
    {
        const int i = next;
        next = 1 - next;
        OdswiezanieBiezacych::CzytajOdpowiedz(a.body[i], a.now[i], a.now[i], decoded);
        OdswiezanieBiezacych::Przekaz(decoded, store);
        return store.ZbierzZmiany();
    }
};

} // namespace velmo::bench
