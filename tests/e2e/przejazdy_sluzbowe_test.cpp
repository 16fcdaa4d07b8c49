// The trips report's business drives and fuel invoices end to end against the emulator: a week of
// a vehicle whose driver reports the purpose of every drive on the terminal; the activities come
// with GetAktywnoscKierowcow (those reported inside the account's area name it), the keyword file
// marks the customer drives as business, the terminal messages holding the business word mark the
// drives they follow, and the business drives and their groups are exactly the simulation's. The
// invoices downloaded into the fuel table pair with the refuellings; those the emulator bills
// above the tolerance are red.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "fleetsim/Activities.h"
#include "fleetsim/AreaMarks.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Invoices.h"
#include "maps/EdycjaObszarow.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/trips/EV_PrzejazdyDni.h"
#include "reporting/trips/EV_PrzejazdyWiersze.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Obszary.h"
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

    // An area of the account around the place of the vehicle's first activity of the period,
    // exported to the server, and the program's areas holding it: the activity (and any other
    // reported there) names it.
    void exportAreaAtFirstActivity(int vi, int first, int last, double now)
    {
        const std::vector<fleetsim::ActivityTruth> a
                = fleetsim::driverActivities(server->fleet(), vi, first, last + 1, now);
        ASSERT_FALSE(a.empty());
        g.AdresSerwera = dx.AdresXML();
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        TOEdycjaObszarow areas;
        areas.CzasyTransmisji = {2, 2, 2, 10};
        areas.Dialog = [] {
            TWynikNowegoObszaru d;
            d.Wynik = 1;
            d.Nazwa = QStringLiteral("Klient Wola");
            d.Serwerowy = true;
            return d;
        };
        const std::int32_t x = std::int32_t(std::lround(a.front().lon * 1e6));
        const std::int32_t y = std::int32_t(std::lround(a.front().lat * 1e6));
        const std::vector<velmo::MicroPoint> corners = {{x - 4500, y - 2700}, {x + 4500, y - 2700},
                                                        {x + 4500, y + 2700}, {x - 4500, y + 2700}};
        areas.NowyObszar(&corners, 0, 0, 0, 0);
        const TRekObszary *r = areas.TabelaObszarow->ObszarWgNazwy(QStringLiteral("Klient Wola"));
        ASSERT_TRUE(r && r->IDSRV > 0) << "the export gave the area its server id";
        // the program's areas, whose server ids name the activities' areas
        glowny::TabelaObszarow = std::make_shared<TOBXML_Obszary>();
        glowny::TabelaObszarow->Dodaj(std::make_unique<TRekObszary>(*r));
        glowny::TabelaObszarow->Sortuj();
        ui->clear(); // the export's own message
    }
    // The activities as the server answers this account: with the ids of its areas.
    std::vector<fleetsim::ActivityTruth> activities(int vi, int first, int last, double now)
    {
        const fleetsim::AreaMarker marker
                = fleetsim::AreaMarker::fromTables(server->tables().snapshot("demo"));
        return fleetsim::driverActivities(server->fleet(), vi, first, last + 1, now, &marker);
    }
    struct Business
    {
        std::size_t business = 0, byWord = 0, byActivity = 0, wordNotActivity = 0;
    };
    // The activity rows and every drive's marking against the simulation: a drive is business
    // when its activity says so or a business word came within a minute before its start to five
    // minutes after its end; the words' drives form the group of no activity text, the others
    // the group of the customer drives.
    void checkBusiness(TOEV_Przejazdy &w, int vi, int first, int last, double now, Business &b)
    {
        const fleetsim::FleetModel &fleet = server->fleet();
        const auto near = [](double x, double y) { return std::abs(x - y) < 1.5 * kSecond; };
        const auto &rows = w.Raport().Wiersze;
        const std::vector<fleetsim::ActivityTruth> truth = activities(vi, first, last, now);
        ASSERT_GT(truth.size(), 3u);
        ASSERT_GT(truth.front().area, 0);
        // the messages holding the business word
        std::vector<double> words;
        for (int d = first; d <= last; ++d)
            for (const fleetsim::MessageTruth &m : fleet.day(vi, d)->truth.messages)
                if (m.business)
                    words.push_back(m.time);
        std::size_t activityRows = 0, inArea = 0;
        for (const fleetsim::ActivityTruth &a : truth) {
            const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto &r) {
                return r->Rodzaj == W::Jazda && near(r->CzasStartu(), a.driveStart);
            });
            ASSERT_NE(it, rows.end()) << "drive at " << a.driveStart;
            // the activity row follows its business drive at the drive's start; a private one
            // stands at its own time. Reported in an area, its text names the area.
            const double t = a.business ? a.driveStart : a.time;
            const QString text = QString::fromUtf8(a.text.c_str())
                                 + (a.area > 0 ? QStringLiteral(" [Klient Wola]") : QString());
            inArea += a.area > 0;
            const bool row = std::any_of(rows.begin(), rows.end(), [&](const auto &r) {
                return r->Rodzaj == W::AktywnoscKierowcy && near(r->CzasStartu(), t)
                       && velmo::fromCp1250(r->Start.TekstZdarzenia()) == text
                       && r->Start.Obszar(1) == a.area
                       && std::abs(r->Start.Szerokosc() - a.lat) < 1e-5
                       && std::abs(r->Start.Dlugosc() - a.lon) < 1e-5;
            });
            EXPECT_TRUE(row) << "activity at " << a.time;
        }
        EXPECT_GT(inArea, 0u);
        EXPECT_LT(inArea, truth.size());
        std::size_t &business = b.business, &byWord = b.byWord, &byActivity = b.byActivity,
                    &wordNotActivity = b.wordNotActivity;
        for (const auto &r : rows) {
            if (r->Rodzaj != W::Jazda)
                continue;
            const double end = r->MaKoniec() ? r->Koniec.Czas() : r->CzasStartu();
            const bool word = std::any_of(words.begin(), words.end(), [&](double m) {
                return m >= r->CzasStartu() - 60 * kSecond && m <= end + 300 * kSecond;
            });
            // the simulation's drive the row is of (a drive past midnight is cut into two rows)
            const auto a = std::find_if(truth.begin(), truth.end(), [&](const auto &x) {
                return x.driveStart < r->CzasStartu() + 1.5 * kSecond
                       && r->CzasStartu() < x.driveEnd;
            });
            const bool activity = a != truth.end() && a->business;
            const bool expected = word || activity;
            EXPECT_EQ(r->Prywatny, expected ? 0 : 1) << r->CzasStartu();
            business += expected;
            byWord += word;
            byActivity += activity && !word;
            wordNotActivity += word && !activity;
        }
        ASSERT_GT(byActivity, 0u);
        // the summary's business figures and the groups in name order (the words' one first)
        EXPECT_EQ(std::size_t(w.Raport().Sumy.Sluzbowe), business);
        const auto &groups = w.Raport().Sumy.Grupy;
        ASSERT_EQ(groups.size(), byWord > 0 ? 2u : 1u);
        if (byWord > 0) {
            EXPECT_EQ(groups[0].Nazwa, QString());
            EXPECT_EQ(std::size_t(groups[0].Ilosc), byWord);
        }
        EXPECT_EQ(groups.back().Nazwa, QString::fromUtf8(fleetsim::kBusinessActivity));
        EXPECT_EQ(std::size_t(groups.back().Ilosc), byActivity);
        for (const auto &r : rows)
            activityRows += r->Rodzaj == W::AktywnoscKierowcy;
        EXPECT_EQ(activityRows, truth.size());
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
    const fleetsim::FleetModel &fleet = server->fleet();
    // a vehicle with a fuel counter (its refuels are invoiced), drivers and refuels in the week,
    // on an even day (billed above the tolerance) and on an odd one: the latest such week
    int vi = -1, first = 0, last = 0;
    for (int end = kDay - 2; end > kDay - 60 && vi < 0; --end)
        for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
            if (!v.fuelCounter || v.drivers.empty())
                continue;
            std::size_t even = 0, odd = 0;
            for (int d = end - 6; d <= end; ++d)
                for (const fleetsim::RefuelTruth &rf : fleet.day(v.index, d)->truth.refuels)
                    ++(static_cast<int>(std::floor(rf.time)) % 2 == 0 ? even : odd);
            if (even > 0 && odd > 0) {
                vi = v.index;
                first = end - 6;
                last = end;
                break;
            }
        }
    ASSERT_GE(vi, 0);
    const fleetsim::VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];

    const double now = kDay + 15.5 / 24;
    exportAreaAtFirstActivity(vi, first, last, now);
    if (HasFatalFailure())
        return;
    // the invoices of the period into the fuel table (in the folder of the account's tables), as
    // the background import leaves them
    velmo::ustawCzyJestPojazdSN([&fleet](std::int32_t sn) { return fleet.bySn(sn) != nullptr; });
    {
        TOBXML_FakTank t;
        ASSERT_EQ(t.PobierzOkno(first - 1, last + 1, false), 200);
        ASSERT_TRUE(t.Zapisz());
    }

    TOEV_Przejazdy w;
    TRekOpcjePrzej &o = w.Raport().Opcje.Rekord;
    o.ustawPrzelacznik(TRekOpcjePrzej::AktKier, true);
    o.ustawPrzelacznik(TRekOpcjePrzej::Rq1Sluzb, true);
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
    const std::vector<fleetsim::ActivityTruth> truth = activities(vi, first, last, now);
    Business b;
    checkBusiness(w, vi, first, last, now, b);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(b.byWord, 0u) << "no terminal, no business words";

    // every refuel has its invoice, at its time or a little before it by the card's clock; the
    // ones billed above the tolerance are red
    std::size_t refuels = 0, red = 0;
    for (const fleetsim::InvoiceTruth &inv :
         fleetsim::simulatedInvoices(fleet, {vi}, first, last + 86399 * kSecond, now)) {
        if (!inv.refuel)
            continue;
        const fleetsim::RefuelTruth &rf = *inv.refuel;
        ++refuels;
        const auto f = std::find_if(rows.begin(), rows.end(), [&](const auto &r) {
            return r->Rodzaj == W::FakturaTankowania && near(r->CzasStartu(), inv.time);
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
    EXPECT_EQ(csv.count(QString::fromUtf8(fleetsim::kBusinessActivity)), int(b.business));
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

// A vehicle with a terminal: its messages holding the business word make business drives of the
// drives they end, private ones among them, which the summary groups under no activity text.
TEST_F(PrzejazdySluzbowe, TheTerminalsBusinessWordsMarkTheirDrives)
{
    const int first = kDay - 8, last = kDay - 2;
    const fleetsim::FleetModel &fleet = server->fleet();
    int vi = -1;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        if (v.terminal && !v.drivers.empty()) {
            vi = v.index;
            break;
        }
    ASSERT_GE(vi, 0);
    const double now = kDay + 15.5 / 24;
    exportAreaAtFirstActivity(vi, first, last, now);
    if (HasFatalFailure())
        return;
    TOEV_Przejazdy w;
    TRekOpcjePrzej &o = w.Raport().Opcje.Rekord;
    o.ustawPrzelacznik(TRekOpcjePrzej::AktKier, true);
    o.ustawPrzelacznik(TRekOpcjePrzej::Rq1Sluzb, true);
    w.UstawPojazd(fleet.vehicles()[std::size_t(vi)].id);
    w.UstawOkres(first, last + 86399 * kSecond);
    ASSERT_TRUE(run(w));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    Business b;
    checkBusiness(w, vi, first, last, now, b);
    if (HasFatalFailure())
        return;
    EXPECT_GT(b.byWord, 0u);
    EXPECT_GT(b.wordNotActivity, 0u) << "a word makes a business drive of a private one";
}

} // namespace
