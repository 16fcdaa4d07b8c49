#pragma once
// Fakes for the working-time report generator: the name cache, the download queue, the day
// reader and the server's vehicles of an identifier, wired into TWT_Services.
#include "EvCzasPracyTestowe.h"
#include "core/Oglowny.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "support/TestSupport.h"
#include "tacho/WT_ReportGenerator.h"

#include <QDir>

#include <map>
#include <ostream>
#include <stdexcept>

namespace wtgentest {

using czptest::at;

// A list of texts as one text, for readable failures.
inline std::string j(const QStringList &l)
{
    return l.join(QStringLiteral(" | ")).toStdString();
}

// Vehicle ids are SN + 1000, as in czptest::FakeZrodlo.
class FakeNames : public czas_pracy::TNazwyZbierania
{
public:
    std::map<std::int32_t, TWT_VehicleList> assigned; // by driver id
    std::int32_t SNPojazdu(std::int32_t id) override { return id > 1000 ? id - 1000 : 0; }
    QString NazwaPojazdu(std::int32_t id) override { return QStringLiteral("P%1").arg(id - 1000); }
    std::int32_t PojazdTP1(std::int32_t) override { return 12; }
    QString NazwaKierowcy(std::int32_t id) override { return QStringLiteral("K%1").arg(id); }
    void PozycjeKTCH(std::int32_t id, TWT_VehicleList &lista) override
    {
        const auto it = assigned.find(id);
        if (it != assigned.end())
            lista.insert(lista.end(), it->second.begin(), it->second.end());
    }
};

class FakeQueue : public czas_pracy::TKolejkaZdarzen
{
public:
    struct Call
    {
        QByteArray vehicles;
        std::int32_t from = 0, to = 0;
        bool recompute = false;
        QString caption;
        int queue = 0;
    };
    std::vector<Call> calls;
    std::vector<std::function<void()>> pending;
    bool immediate = true; // an empty vehicle text always calls back at once
    void DodajZadanie(const QByteArray &pojazdy, std::int32_t dzienOd, std::int32_t dzienDo,
                      TDateTime, TDateTime, std::uint8_t, bool przelicz,
                      std::function<void()> poZakonczeniu, const QString &opis,
                      int kolejka) override
    {
        calls.push_back({pojazdy, dzienOd, dzienDo, przelicz, opis, kolejka});
        if (immediate || pojazdy.isEmpty())
            poZakonczeniu();
        else
            pending.push_back(std::move(poZakonczeniu));
    }
};

// The day cache: every vehicle's records by SN; a read gives those of the asked days.
struct FakeDays
{
    std::map<std::int32_t, std::vector<TRekZdarzenie>> bySn;
    std::vector<std::int32_t> readSns;
    bool fail = false;
    czas_pracy::TCzytnikDni reader()
    {
        return [this](std::int32_t sn, std::int64_t from, std::int64_t to) {
            if (fail)
                throw std::runtime_error("unreadable");
            readSns.push_back(sn);
            std::vector<TRekZdarzenie> out;
            for (TRekZdarzenie r : bySn[sn])
                if (velmo::dayNumber(r.Czas()) >= from && velmo::dayNumber(r.Czas()) <= to) {
                    // as the devices send it: the state word in the fourth identifier word (the
                    // reading moves it back)
                    if (r.Id(4) == 0) {
                        r.UstawId(4, r.IdSpecjalny());
                        r.UstawIdSpecjalny(0);
                    }
                    out.push_back(r);
                }
            return out;
        };
    }
};

// A generator over the fakes in a program folder of its own.
struct Rig
{
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::shared_ptr<FakeNames> names = std::make_shared<FakeNames>();
    std::shared_ptr<czptest::FakeZrodlo> descriptions = std::make_shared<czptest::FakeZrodlo>();
    std::shared_ptr<FakeQueue> queue = std::make_shared<FakeQueue>();
    FakeDays days;
    int serverStatus = 200;
    QList<QByteArray> serverLines;
    std::vector<std::tuple<QByteArray, TDateTime, TDateTime>> serverCalls;
    int cursorDepth = 0, cursorCalls = 0;
    int completed = 0;
    velmo::WorkingTimeReportOptions options;
    std::unique_ptr<TWT_ReportGeneratorEV> gen;

    Rig()
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
    TWT_ReportGeneratorEV &make()
    {
        TWT_Services s;
        s.Names = names;
        s.Descriptions = descriptions;
        s.Queue = queue;
        s.Reader = days.reader();
        s.VehiclesOfIdentifier
                = [this](QByteArrayView id, TDateTime od, TDateTime do_, QList<QByteArray> &lines) {
                      serverCalls.emplace_back(id.toByteArray(), od, do_);
                      lines = serverLines;
                      return serverStatus;
                  };
        s.WaitCursor = [this](bool on) {
            cursorDepth += on ? 1 : -1;
            ++cursorCalls;
        };
        s.Today = [] {
            return QDate(2025, 3, 20);
        };
        gen = std::make_unique<TWT_ReportGeneratorEV>(std::move(s));
        gen->WorkingTimeOptions = &options;
        gen->OnComplete = [this] {
            ++completed;
        };
        return *gen;
    }
    // The individual report of driver czptest::kKierowca from day `d1` 00:00 to day `d2` 23:59:59.
    TWT_ReportGeneratorEV &individual(int d1, int d2)
    {
        TWT_ReportGeneratorEV &x = gen ? *gen : make();
        x.DriverId = czptest::kKierowca;
        x.DriverName = QStringLiteral("Kowalski");
        x.DateFrom = std::floor(at(d1, 0, 0));
        x.DateTo = std::floor(at(d2, 0, 0));
        x.TimeFrom = 0;
        x.TimeTo = (86400.0 - 1) / 86400.0;
        return x;
    }
    void option(int offset, bool on) { options.Rekord.ustawPrzelacznik(offset, on); }
    void number(int offset, std::int32_t v) { options.Rekord.ustawLiczbe(offset, v); }
    // The vehicle `sn` assigned to driver `id` with the date text (by default after every period
    // of the tests, so that it is read).
    void assign(std::int32_t id, std::int32_t sn,
                const QString &date = QStringLiteral("2025-12-31"))
    {
        names->assigned[id].push_back({sn + 1000, date});
    }
};

} // namespace wtgentest
