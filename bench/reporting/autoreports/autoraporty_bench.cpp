// The unattended periodic-report run against the same report windows driven directly: every
// registered report family run by the runner (TOObslAutoRaporty) from its start on, the import of
// shared tables left out (its service does nothing), for a fleet of simulated vehicles over a
// Monday-to-Sunday week, against the same windows given the same vehicles and period through
// their entries (the registered adapters, which only forward) and writing the same files in Temp/
// (BM_AutoraportyWszystkieRodziny, "ratio"; the target is at most 1.3 for 50 vehicles over 7 days).
//
// Both sides run in one process, on one offscreen application, against the emulator in-process on
// loopback: its days are downloaded by an untimed pass of each side first, so that every timed pass
// reads warm caches. The runner is stepped with no period between its steps, one pass of the
// event loop after each step, as a timer of 0 ms would step it; its mail goes to a recording
// transport (composed, not sent). While a report works on its threads, both sides wait alike: the
// GUI thread blocks until the next event, at the latest the next tick of a 10 ms timer, so that
// waiting costs neither side CPU time (the runner is stepped once a tick then). Times are the GUI
// thread's CPU time (CpuRatio.h): the windows' worker threads and the emulator are outside both
// figures alike.
#include "Application.h"
#include "CpuRatio.h"

#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "fleetsim/FleetServer.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/autoreports/ObslAutoRaporty.h"
#include "reporting/autoreports/RodzinyAutoRaportow.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/intervals/EV_RPrzedz_Opisy.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/ui/autoreports/RodzinyOkienRaportow.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "tables/BXML_EVPrzedzialy.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kArDzisEmulatora = 46091; // 2026-03-10, a Tuesday: the emulator's and the queue's day
constexpr int kArPoniedzialek = kArDzisEmulatora - 8; // 2026-03-02
constexpr qint64 kArLimitMs = 30 * 60 * 1000;         // a report that never ends fails the run

// One registered type with the files the run makes of it in Temp/, in the run's order.
struct TypAutoraportuBench
{
    QString typ;
    std::string skrot; // the counter's name: the type without its blanks
    TOObslAutoRaporty::TPlikiTypu pliki;
    bool poPojezdzie = false;  // the operation report: one vehicle at a time, a message each
    bool przeliczenie = false; // recalculation only: no file, no mail
};

// The types of velmo::registerReportWindowFamilies().
std::vector<TypAutoraportuBench> typyAutoraportowBench()
{
    const QStringList eksploatacja = velmo::typyAutoraportuEksploatacji();
    QStringList wszystkie = eksploatacja;
    wszystkie << QStringLiteral("Przejazdy") << QStringLiteral("Wizyty")
              << QStringLiteral("Statystyka1") << QStringLiteral("Przeliczenie")
              << QStringLiteral("Przedzialy");
    std::vector<TypAutoraportuBench> t;
    for (const QString &typ : wszystkie)
        t.push_back({typ, QString(typ).remove(QLatin1Char(' ')).toStdString(),
                     TOObslAutoRaporty::PlikiTypu(typ), eksploatacja.contains(typ),
                     typ == QLatin1String("Przeliczenie")});
    return t;
}

// While a report works on its threads (or waits for the emulator) the GUI thread blocks until the
// next event comes, at the latest after the heartbeat timer's 10 ms: a wait costs neither side CPU
// time of its own, and what the workers post is handled at once.
void czekajNaRaportBench()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The program folder, the global state, the emulator with the client logged in, the download queue,
// the name caches and the PDF writer: what the program has made by the time a run starts.
class SwiatAutoraportowBench
{
public:
    SwiatAutoraportowBench(int pojazdy, int dni)
    {
        qputenv("VELMO_DIR", m_dir.path().toLocal8Bit() + "/");
        qputenv("VELMO_KEY_DIR", m_dir.path().toLocal8Bit() + "/keys");
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC", "AR/Bench"})
            QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
        m_g = std::make_unique<Toglowny>();
        m_g->UstawOpcjeZaawDomyslne();
        m_g->TrybAutoRaporty = true;
        velmo::setUiSilent(true);
        // the interval report's stored definitions: drives over 10 minutes, stops over 15
        {
            TOBXML_EVPrzedz t;
            t.UsunWszystkie();
            const auto dodaj = [&t](const char *nazwa, std::int32_t poczatek, std::int32_t minuty,
                                    std::int32_t koniec) {
                auto r = t.NowyRekord();
                r->NZ = QString::fromUtf8(nazwa);
                r->Poczatek(1).TP = poczatek;
                r->Poczatek(1).ID = minuty;
                r->Koniec(1).TP = koniec;
                t.Dodaj(std::move(r));
            };
            dodaj("Jazda > 10 min", EV_RPrzedz::kJazda, 10, EV_RPrzedz::kPostoj);
            dodaj("Postój > 15 min", EV_RPrzedz::kPostoj, 15, EV_RPrzedz::kJazda);
            if (!t.Zapisz()) {
                m_blad = "the interval definitions were not saved";
                return;
            }
        }

        fleetsim::Options o;
        o.vehicles = pojazdy;
        o.sessionSeed = 5;
        o.clock = [] {
            return kArDzisEmulatora + 15.5 / 24;
        };
        m_server = std::make_unique<fleetsim::FleetServer>(o);
        if (!m_server->start()) {
            m_blad = "the emulator did not start";
            return;
        }
        m_dx = std::make_unique<TODostepXML>();
        m_dx->DataModuleCreate();
        m_dx->UstawAdresXML(QStringLiteral("http://127.0.0.1:%1").arg(m_server->port()));
        m_dx->UstawKodDostepu("<LG>demo</LG><HS>demo</HS>");
        if (m_dx->Zaloguj() != 200) {
            m_blad = "the login to the emulator failed";
            return;
        }
        m_kolejka = std::make_unique<TOEventyToLocalCache>();
        m_kolejka->ustawDzis([] { return std::int64_t(kArDzisEmulatora); });
        std::vector<velmo::TDanePojazdu> v;
        for (const fleetsim::VehicleSpec &s : m_server->fleet().vehicles()) {
            velmo::TDanePojazdu d;
            d.Id = s.id;
            d.SN = s.sn;
            d.Nazwa = QString::fromStdString(s.name);
            d.Rejestracja = QString::fromStdString(s.plate);
            v.push_back(d);
            m_ids.push_back(s.id);
            m_g->ListaAuto << QString::number(s.sn);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(v));
        m_nazwy = std::make_unique<TOCacheDanychB>();
        m_uwagi = std::make_unique<TOCacheUwag>();
        m_pdf = std::make_unique<TODrukPDF>();
        ODrukPDF = m_pdf.get();
        velmo::registerReportWindowFamilies();

        // the run's inputs as the start reads them from AutoRP.cfg and the definition folder
        m_g->NazwaSzablonuAuto = QStringLiteral("Bench");
        m_g->NazwaWiadomosci = QStringLiteral("Raport tygodniowy");
        m_g->Adresy = {QStringLiteral("flota@firma.pl")};
        m_g->Dokumenty = QStringLiteral("PDF,CSV");
        m_g->ConfigCfg.KatalogAutoRaportow = m_dir.path() + QStringLiteral("/AR/");
        m_g->ConfigCfg.SMTP_Serwer = QStringLiteral("smtp.firma.pl");
        m_g->ConfigCfg.SMTP_AdresSwoj = QStringLiteral("raporty@firma.pl");
        m_g->OdAuto = kArPoniedzialek;
        m_g->DoAuto = kArPoniedzialek + dni - 1.0 / 86400;
    }
    ~SwiatAutoraportowBench()
    {
        if (ODrukPDF == m_pdf.get())
            ODrukPDF = nullptr;
        m_pdf.reset();
        m_uwagi.reset();
        m_nazwy.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        m_kolejka.reset();
        m_dx.reset();
        if (m_server)
            m_server->stop();
        velmo::setUiSilent(false);
    }
    SwiatAutoraportowBench(const SwiatAutoraportowBench &) = delete;
    SwiatAutoraportowBench &operator=(const SwiatAutoraportowBench &) = delete;

    const char *blad() const { return m_blad; }

    // The run of one type by the runner, stepped until it ends; false (with the reason) when it
    // did not end with 0.
    bool przebieg(const TypAutoraportuBench &t, std::string &blad)
    {
        m_g->TypRaportu = t.typ;
        int kod = -1;
        TOObslAutoRaporty::TUslugi u;
        u.Zakoncz = [&kod](int k) {
            kod = k;
        };
        u.Importuj = [] {
        };
        u.Transport = [this](const velmo::SmtpSendRequest &r) {
            ++m_wiadomosci;
            m_bajtyWiadomosci += double(r.message.size());
            return QString();
        };
        QElapsedTimer zegar;
        zegar.start();
        {
            TOObslAutoRaporty r(nullptr, std::move(u));
            while (!r.Zakonczony()) {
                r.Krok();
                if (r.Zakonczony())
                    break;
                if (r.Faza() == 100 && r.Czekaj() == 0)
                    czekajNaRaportBench();
                else
                    QCoreApplication::processEvents();
                if (zegar.elapsed() > kArLimitMs) {
                    blad = t.typ.toStdString() + ": the run did not end";
                    return false;
                }
            }
        }
        if (kod != 0) {
            blad = t.typ.toStdString() + ": the run ended with " + std::to_string(kod);
            return false;
        }
        return true;
    }

    // The same windows driven directly through their entries to the same files.
    bool wprost(const TypAutoraportuBench &t, std::string &blad)
    {
        const TFabrykaRodzinyAutoRaportu *f = RodzinyAutoRaportow::Znajdz(t.typ);
        if (!f) {
            blad = t.typ.toStdString() + ": no family";
            return false;
        }
        std::unique_ptr<TRodzinaAutoRaportu> r = (*f)();
        r->Pokaz();
        const QDateTime od = velmo::toQDateTime(
                t.przeliczenie ? TOObslAutoRaporty::PoczatekTygodnia(m_g->OdAuto) : m_g->OdAuto);
        const QDateTime doKonca = velmo::toQDateTime(m_g->DoAuto);
        const auto wyznacz = [&] {
            r->KasujZakonczono();
            if (t.przeliczenie)
                r->UstawTylkoPrzeliczenie(true);
            r->Wyznacz();
            QElapsedTimer zegar;
            zegar.start();
            while (!r->Zakonczono()) {
                czekajNaRaportBench();
                if (zegar.elapsed() > kArLimitMs)
                    return false;
            }
            return true;
        };
        const auto pliki = [&] {
            const QString katalog = velmo::programPath(QStringLiteral("Temp/"));
            for (int i = 0; i < t.pliki.Pdf.size(); ++i) {
                if (r->ZapiszPDF(i, katalog + t.pliki.Pdf[i]) == WynikEksportu::Blad)
                    return false;
                oglowny->PlikEksportuAuto.clear();
            }
            for (int i = 0; i < t.pliki.Csv.size(); ++i) {
                if (r->ZapiszCSV(i, katalog + t.pliki.Csv[i]) == WynikEksportu::Blad)
                    return false;
                oglowny->PlikEksportuAuto.clear();
            }
            return true;
        };
        if (t.poPojezdzie) {
            for (std::int32_t id : m_ids) {
                r->UstawOkres(od, doKonca);
                r->UstawPrzelicz(false);
                r->UstawPojazd(id);
                if (!wyznacz() || !pliki()) {
                    blad = t.typ.toStdString() + ": the direct run failed";
                    return false;
                }
            }
            return true;
        }
        r->UstawPojazdy(m_ids);
        r->UstawOkres(od, doKonca);
        r->PoUstawieniuOkresu();
        r->UstawPrzelicz(t.przeliczenie);
        if (!wyznacz() || !pliki()) {
            blad = t.typ.toStdString() + ": the direct run failed";
            return false;
        }
        return true;
    }

    // Today's done files of the operation report: each timed run makes every vehicle again.
    static void usunObsluzone()
    {
        QDir(velmo::programPath(QStringLiteral("EksploatacjaDone"))).removeRecursively();
    }

    int wiadomosci() const { return m_wiadomosci; }
    double bajtyWiadomosci() const { return m_bajtyWiadomosci; }
    // The report files in Temp/ with their sizes.
    static std::map<QString, qint64> plikiTemp()
    {
        std::map<QString, qint64> out;
        for (const QFileInfo &fi :
             QDir(velmo::programPath(QStringLiteral("Temp"))).entryInfoList(QDir::Files))
            out[fi.fileName()] = fi.size();
        return out;
    }

private:
    QTemporaryDir m_dir;
    const char *m_blad = nullptr;
    std::unique_ptr<Toglowny> m_g;
    std::unique_ptr<fleetsim::FleetServer> m_server;
    std::unique_ptr<TODostepXML> m_dx;
    std::unique_ptr<TOEventyToLocalCache> m_kolejka;
    std::unique_ptr<TOCacheDanychB> m_nazwy;
    std::unique_ptr<TOCacheUwag> m_uwagi;
    std::unique_ptr<TODrukPDF> m_pdf;
    std::vector<std::int32_t> m_ids;
    int m_wiadomosci = 0;
    double m_bajtyWiadomosci = 0;
};

// The CSV files of a type in Temp/ (the PDF files carry their time of making).
QByteArray plikiCsvBench(const TypAutoraportuBench &t)
{
    QByteArray out;
    for (const QString &nazwa : t.pliki.Csv) {
        QFile f(velmo::programPath(QStringLiteral("Temp/")) + nazwa);
        out += f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("-");
    }
    return out;
}

// Arguments: the vehicles and the days of the period. Counters: the ratio of the whole with both
// sides' milliseconds of CPU time an iteration, the ratio of each type (r_<type>), the messages
// an iteration and their size, and the types whose CSV files the two sides wrote differently.
void BM_AutoraportyWszystkieRodziny(benchmark::State &state)
{
    if (!velmo::bench::application(state, true))
        return;
    SwiatAutoraportowBench swiat(int(state.range(0)), int(state.range(1)));
    if (swiat.blad()) {
        state.SkipWithError(swiat.blad());
        return;
    }
    const std::vector<TypAutoraportuBench> typy = typyAutoraportowBench();
    std::string blad;
    // wakes the waits of both sides (czekajNaRaportBench)
    QTimer budzik;
    budzik.start(10);
    // the untimed pass of each side: the days downloaded, the caches and the windows' first
    // allocations made
    for (const TypAutoraportuBench &t : typy) {
        SwiatAutoraportowBench::usunObsluzone();
        if (!swiat.przebieg(t, blad) || !swiat.wprost(t, blad)) {
            state.SkipWithError(blad.c_str());
            return;
        }
    }
    using velmo::bench::cpuSeconds;
    std::map<std::string, std::pair<double, double>> naTyp; // run, direct: CPU seconds
    double a = 0, b = 0;
    int rozne = 0;
    const int wiadomosciPrzed = swiat.wiadomosci();
    const double bajtyPrzed = swiat.bajtyWiadomosci();
    for (auto _ : state) {
        for (const TypAutoraportuBench &t : typy) {
            SwiatAutoraportowBench::usunObsluzone();
            const double t0 = cpuSeconds();
            bool ok = swiat.przebieg(t, blad);
            const double t1 = cpuSeconds();
            const QByteArray csvPrzebiegu = plikiCsvBench(t);
            const double t2 = cpuSeconds();
            ok = ok && swiat.wprost(t, blad);
            const double t3 = cpuSeconds();
            if (!ok) {
                state.SkipWithError(blad.c_str());
                return;
            }
            if (plikiCsvBench(t) != csvPrzebiegu)
                ++rozne;
            a += t1 - t0;
            b += t3 - t2;
            naTyp[t.skrot].first += t1 - t0;
            naTyp[t.skrot].second += t3 - t2;
        }
    }
    const double it = double(state.iterations());
    state.counters["ratio"] = b > 0 ? a / b : 0;
    state.counters["measured_ms"] = 1000 * a / it;
    state.counters["baseline_ms"] = 1000 * b / it;
    for (const auto &[skrot, ab] : naTyp)
        state.counters["r_" + skrot] = ab.second > 0 ? ab.first / ab.second : 0;
    state.counters["messages"] = double(swiat.wiadomosci() - wiadomosciPrzed) / it;
    state.counters["message_kB"] = (swiat.bajtyWiadomosci() - bajtyPrzed) / it / 1024;
    state.counters["csv_differ"] = rozne;
    state.counters["temp_files"] = double(SwiatAutoraportowBench::plikiTemp().size());
}
// Two iterations: each one spends most of its ten minutes of wall time waiting for the emulator's
// recalculation of the "Przeliczenie" type (once a side).
BENCHMARK(BM_AutoraportyWszystkieRodziny)
        ->Args({50, 7})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->UseRealTime();

} // namespace
