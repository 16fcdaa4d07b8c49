// The trips report's business drives and fuel invoices end to end against the emulator: a week of
// a vehicle whose driver reports the purpose of every drive on the terminal; the activities come
// with GetAktywnoscKierowcow, the keyword file marks the customer drives as business, and the
// business drives and their group are exactly the simulation's. The invoices downloaded into the
// fuel table pair with the refuellings; those the emulator bills above the tolerance are red.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "fleetsim/Activities.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Invoices.h"
#include "reporting/EV_PrzejazdyDni.h"
#include "reporting/DrukPDF.h"
#include "reporting/EV_PrzejazdyWiersze.h"
#include "reporting/ui/EV_Przejazdy.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/TabeleWspolne.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <algorithm>
#include <cmath>

using velmo::test::TempProgramFolder;

namespace {

constexpr int kDay = 46091;
constexpr double kSecond = 1.0 / 86400.0;
namespace W = EV_PrzejazdyWiersze;

QByteArray czytaj(const QString &plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PrzejazdySluzbowe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<fleetsim::FleetServer>(
                velmo::test::opcjeEmulatora(4, 5, kDay + 15.5 / 24));
        ASSERT_TRUE(server->start());
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        queue = std::make_unique<TOEventyToLocalCache>();
        queue->ustawDzis([] { return std::int64_t(kDay); });
        std::vector<velmo::TDanePojazdu> vehicles;
        glowny::TabelaKierowcow = std::make_shared<TOBXML_Kierowcy>();
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
            velmo::TDanePojazdu d;
            d.Id = v.id;
            d.SN = v.sn;
            d.Nazwa = QString::fromStdString(v.name);
            vehicles.push_back(d);
            // the drivers table as the account keeps it: the device's number is the server id
            for (const fleetsim::DriverSpec &k : v.drivers) {
                if (glowny::TabelaKierowcow->KierowcaWgId(k.id))
                    continue;
                auto r = glowny::TabelaKierowcow->NowyRekord();
                r->I_ID = k.id;
                r->XID = k.id;
                const QStringList n = QString::fromStdString(k.name).split(u' ');
                r->S_NZ = n.value(0);
                r->S_NW = n.value(1);
                glowny::TabelaKierowcow->Dodaj(std::move(r));
            }
        }
        glowny::TabelaKierowcow->Sortuj();
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(vehicles));
        cache = std::make_unique<TOCacheDanychB>();
        QFile f(dir.path() + "CzynKier_WyrJazd.cfg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fleetsim::kBusinessKeyword);
        f.write("\r\n");
    }
    void TearDown() override
    {
        cache.reset();
        velmo::ustawCzyJestPojazdSN(nullptr);
        velmo::ustawZrodloPojazdow(nullptr);
        glowny::TabelaKierowcow.reset();
        glowny::TabelaObszarow.reset();
        queue.reset();
        server->stop();
    }
    bool run(TOEV_Przejazdy &w)
    {
        w.KasujZakonczono();
        w.bWyznacz()->click();
        return velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000);
    }

    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    std::unique_ptr<TOEventyToLocalCache> queue;
    std::unique_ptr<TOCacheDanychB> cache;
};

TEST_F(PrzejazdySluzbowe, AWeekOfBusinessDrivesAndInvoicesAgreesWithTheSimulation)
{
    const int first = kDay - 8, last = kDay - 2;
    const fleetsim::FleetModel &fleet = server->fleet();
    // a vehicle with a fuel counter (its refuels are invoiced), drivers and refuels in the week
    int vi = -1;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        if (!v.fuelCounter || v.drivers.empty())
            continue;
        std::size_t n = 0;
        for (int d = first; d <= last; ++d)
            n += fleet.day(v.index, d)->truth.refuels.size();
        if (n > 0) {
            vi = v.index;
            break;
        }
    }
    ASSERT_GE(vi, 0);
    const fleetsim::VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];

    // the invoices of the period into the fuel table, as the background import leaves them
    velmo::ustawCzyJestPojazdSN([&fleet](std::int32_t sn) { return fleet.bySn(sn) != nullptr; });
    {
        TOBXML_FakTank t;
        ASSERT_EQ(t.PobierzOkno(first - 1, last + 1, false), 200);
        ASSERT_TRUE(t.Zapisz());

    }

    TOEV_Przejazdy w;
    TRekOpcjePrzej &o = w.Raport().Opcje.Rekord;
    o.ustawPrzelacznik(TRekOpcjePrzej::AktKier, true);
    o.ustawPrzelacznik(TRekOpcjePrzej::FakTank, true);
    o.ustawPrzelacznik(TRekOpcjePrzej::Tankowanie, true);
    o.ustawPrzelacznik(TRekOpcjePrzej::SumyDzienne, true);
    w.UstawPojazd(v.id);
    w.UstawOkres(first, last + 86399 * kSecond);
    ASSERT_TRUE(run(w));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    EXPECT_FALSE(server->log().entriesFor("GetAktywnoscKierowcow").empty());

    const auto near = [](double a, double b) { return std::abs(a - b) < 1.5 * kSecond; };
    const auto &rows = w.Raport().Wiersze;
    const std::vector<fleetsim::ActivityTruth> truth
            = fleetsim::driverActivities(fleet, vi, first, last + 1, kDay + 15.5 / 24);
    ASSERT_GT(truth.size(), 3u);
    std::size_t business = 0, activityRows = 0;
    for (const fleetsim::ActivityTruth &a : truth) {
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto &r) {
            return r->Rodzaj == W::Jazda && near(r->CzasStartu(), a.driveStart);
        });
        ASSERT_NE(it, rows.end()) << "drive at " << a.driveStart;
        EXPECT_EQ((*it)->Prywatny, a.business ? 0 : 1) << a.driveStart;
        business += a.business;
        // the activity row follows its business drive at the drive's start; a private one stands
        // at its own time
        const double t = a.business ? a.driveStart : a.time;
        const bool row = std::any_of(rows.begin(), rows.end(), [&](const auto &r) {
            return r->Rodzaj == W::AktywnoscKierowcy && near(r->CzasStartu(), t)
                   && velmo::fromCp1250(r->Start.TekstZdarzenia())
                              == QString::fromUtf8(a.text.c_str())
                   && std::abs(r->Start.Szerokosc() - a.lat) < 1e-5
                   && std::abs(r->Start.Dlugosc() - a.lon) < 1e-5;
        });
        EXPECT_TRUE(row) << "activity at " << a.time;
    }
    for (const auto &r : rows)
        activityRows += r->Rodzaj == W::AktywnoscKierowcy;
    EXPECT_EQ(activityRows, truth.size());
    ASSERT_GT(business, 0u);
    // the summary's business figures and the one group of the customer drives
    EXPECT_EQ(std::size_t(w.Raport().Sumy.Sluzbowe), business);
    ASSERT_EQ(w.Raport().Sumy.Grupy.size(), 1u);
    EXPECT_EQ(w.Raport().Sumy.Grupy[0].Nazwa, QString::fromUtf8(fleetsim::kBusinessActivity));
    EXPECT_EQ(std::size_t(w.Raport().Sumy.Grupy[0].Ilosc), business);

    // every refuel has its invoice at the same time; the ones billed above the tolerance are red
    std::size_t refuels = 0, red = 0;
    for (int d = first; d <= last; ++d)
        for (const fleetsim::RefuelTruth &rf : fleet.day(vi, d)->truth.refuels) {
            ++refuels;
            const auto f = std::find_if(rows.begin(), rows.end(), [&](const auto &r) {
                return r->Rodzaj == W::FakturaTankowania && near(r->CzasStartu(), rf.time);
            });
            const auto t = std::find_if(rows.begin(), rows.end(), [&](const auto &r) {
                return r->Rodzaj == W::Tankowanie && near(r->CzasStartu(), rf.time);
            });
            ASSERT_NE(f, rows.end()) << "invoice at " << rf.time;
            ASSERT_NE(t, rows.end()) << "refuel at " << rf.time;
            EXPECT_NEAR((*f)->Start.ZmianaPaliwa(), fleetsim::invoicedLitres(rf), 0.01);
            const bool differs = fleetsim::invoicedLitres(rf) - (*t)->Start.ZmianaPaliwa() > 10;
            red += differs;
            EXPECT_EQ((*f)->Tlo == EV_PrzejazdyDni::kCzerwony, differs) << rf.time;
            EXPECT_EQ((*t)->Tlo == EV_PrzejazdyDni::kCzerwony, differs) << rf.time;
            if (differs) {
                EXPECT_EQ((*f)->Nazwa, QStringLiteral(" (+14L)"));
            }
        }
    EXPECT_GT(refuels, red);
    EXPECT_GT(red, 0u);
    // the report's files: the CSV and the PDF hold its rows, the GPX one waypoint per row but
    // the day rows, at the simulation's drive starts in UTC
    ASSERT_EQ(w.AutoCSVRaport(dir.path() + "przejazdy.csv"), WynikEksportu::Zapisany);
    const QString csv = velmo::fromCp1250(czytaj(dir.path() + "przejazdy.csv"));
    EXPECT_EQ(csv.count(QString::fromUtf8(fleetsim::kBusinessActivity)), int(business));
    ASSERT_EQ(w.AutoPDFRaport(dir.path() + "przejazdy.pdf"), WynikEksportu::Zapisany);
    EXPECT_TRUE(czytaj(dir.path() + "przejazdy.pdf").startsWith("%PDF"));
    ui->queueSaveFile(dir.path() + "przejazdy.gpx");
    w.XPSpeedButton15Click();
    const QByteArray gpx = czytaj(dir.path() + "przejazdy.gpx");
    const auto dayRows = std::count_if(rows.begin(), rows.end(), [](const auto &r) {
        return r->Rodzaj == W::NowyDzien || r->Rodzaj == W::SumaDnia;
    });
    EXPECT_EQ(gpx.count("<wpt "), qsizetype(rows.size()) - dayRows);
    // the emulator's clock is local time: a drive start is written as its UTC moment
    {
        const double t = truth.front().driveStart;
        const QDateTime lokalny = velmo::toQDateTime(t);
        const QByteArray utc = lokalny.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + 'Z';
        EXPECT_TRUE(gpx.contains(QByteArray("<time>" + utc + "</time>\r\n   <name>Jazda</name>"))) << utc.toStdString();
    }
    // the day rows: a "Nowy dzień" and a "Podsumowanie dnia" for every day of the week
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const auto &r) { return r->Rodzaj == W::NowyDzien; }),
              last - first + 1);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const auto &r) { return r->Rodzaj == W::SumaDnia; }),
              last - first + 1);
}

} // namespace
