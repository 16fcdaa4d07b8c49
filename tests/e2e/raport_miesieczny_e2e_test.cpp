// The monthly trips' computation against the emulator over a simulated month of three vehicles
// that tell each drive's purpose: by the driver's status from the cab, by the business-drive input
// and by the drivers' activities in the mobile application. Every day's private and business
// kilometres equal those of the simulation's private and business drives, the all-vehicles rows
// and the summary the sums of the vehicles; with the activity requests failing, the vehicles are
// named.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "fleetsim/Activities.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "reporting/monthlytrips/EV_RaportMiesieczny_Obliczenia.h"
#include "server/DostepXML.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "server/ZrodloPojazdowWB.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

using namespace EV_RaportMiesieczny;

constexpr int kRmeOd = 46054; // 2026-02-01
constexpr int kRmeDni = 28;
constexpr double kRmeSek = 1.0 / 86400.0;

class RaportMiesiecznyE2e : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const double teraz = fleetsim::dateTimeFrom(2026, 3, 12, 11, 0, 0);
        fleetsim::Options o;
        o.vehicles = 14;
        o.clock = [teraz] { return teraz; };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        g.UstawOpcjeZaawDomyslne();
        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        // the vehicle list with its event definitions, as after the login
        QString reason;
        ASSERT_TRUE(baza.Zaloguj(reason, nullptr, &dx)) << reason.toStdString();
        auto zrodlo = std::make_shared<velmo::ZrodloPojazdowWB>(&baza);
        zrodlo->Odswiez();
        velmo::ustawZrodloPojazdow(zrodlo);
        names.OdswiezPojazdy();
        // the signal table as the polling thread fills it: the inputs' names
        std::vector<std::pair<std::int32_t, QByteArray>> answers;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
            QByteArray text;
            ASSERT_TRUE(dx.PobierzDefinicjeSygnalow(v.sn, text)) << v.name;
            answers.emplace_back(v.sn, text);
        }
        auto signals = std::make_shared<TOBXML_SygnalyPoj>();
        signals->ZastapZOdpowiedzi(answers, true);
        glowny::TabelaSygnalowPoj = signals;
        // the account's drivers table: the device's number is the server id
        glowny::TabelaKierowcow = std::make_shared<TOBXML_Kierowcy>();
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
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
        glowny::TabelaKierowcow->Sortuj();
        ASSERT_TRUE(dir.write(QStringLiteral("CzynKier_WyrJazd.cfg"),
                              QByteArray(fleetsim::kBusinessKeyword) + "\r\n"));

        // the three vehicles that tell each drive's purpose from the cab, two of them with the
        // business-drive input too
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            if (v.driveStatus && pojazdy.size() < 3) {
                pojazdy.push_back({v.id, v.sn, QString::fromStdString(v.name), 11});
                indeksy.push_back(v.index);
                wejscie.push_back(v.businessDriveInput);
            }
        ASSERT_EQ(pojazdy.size(), 3u);
        ASSERT_NE(std::count(wejscie.begin(), wejscie.end(), true), 0);
        // the month's events brought into the cache as the report's download does
        for (const TVehicleRec &p : pojazdy) {
            TOEV_Odczyt reader;
            reader.ustawZegar([teraz] { return teraz; });
            reader.WczytajZCacheIScal(p.SN, kRmeOd, kRmeOd + kRmeDni - 1, false, false, false,
                                      false, 0, 0);
            ASSERT_GT(reader.Zdarzenia.size(), 500u) << p.Name.toStdString();
        }
        indeks = EV_Odczyt::TIndeksCacheE::Wczytaj(EV_Odczyt::FolderCacheE());
    }
    void TearDown() override
    {
        glowny::TabelaSygnalowPoj.reset();
        glowny::TabelaKierowcow.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        server->stop();
    }

    TUstawienia ustawienia(int tryb) const
    {
        return UstawieniaRaportu(kRmeOd, kRmeOd + kRmeDni - 1, tryb, QStringLiteral("2"));
    }

    // A day of a vehicle whose drives lie within it: no tour through the night into it or out
    // of it.
    bool dzienCaly(int vi, int d) const
    {
        const fleetsim::FleetModel &fleet = server->fleet();
        return !fleet.day(vi, d)->truth.night && !fleet.day(vi, d - 1)->truth.night;
    }

    // The business and private metres of a day's drives, by the purpose of each drive or, with
    // `aktywnosci`, as the mobile application tells it: a drive with a business activity, or
    // one that follows a business drive after at most two minutes of stop.
    std::pair<std::int64_t, std::int64_t> prawda(int vi, int d,
                                                 const std::vector<fleetsim::ActivityTruth> *akt) const
    {
        const std::vector<fleetsim::DriveTruth> &drives = server->fleet().day(vi, d)->truth.drives;
        std::int64_t sluzbowe = 0, prywatne = 0;
        std::vector<bool> biz(drives.size(), false);
        for (std::size_t k = 0; k < drives.size(); ++k) {
            const fleetsim::DriveTruth &dr = drives[k];
            if (akt) {
                const bool zgloszona = std::any_of(akt->begin(), akt->end(), [&](const auto &a) {
                    return a.driveStart == dr.start && a.business;
                });
                const bool dalej = k > 0 && biz[k - 1]
                                   && std::llround((dr.start - drives[k - 1].end) / kRmeSek) <= 120;
                biz[k] = zgloszona || dalej;
            } else {
                biz[k] = dr.business;
            }
            (biz[k] ? sluzbowe : prywatne) += dr.distanceM;
        }
        return {sluzbowe, prywatne};
    }

    // Every day row of a vehicle: its business and private metres those of the truth (days
    // touched by a night's tour aside); the all-vehicles rows and the summary the sums.
    void sprawdz(const TObliczenie &o, bool aktywnosci, const std::vector<bool> &zKategoria)
    {
        ASSERT_EQ(o.Dni.size(), std::size_t(4 * kRmeDni));
        ASSERT_EQ(o.Podsumowanie.size(), 4u);
        const int kP = o.Rejestr.FindPeriod(QString::fromUtf8(kPrywatna));
        const int kS = o.Rejestr.FindPeriod(QString::fromUtf8(kSluzbowa));
        ASSERT_EQ(kP, 1);
        ASSERT_EQ(kS, 2);
        int porownane = 0;
        std::int64_t sluzboweRazem = 0, prywatneRazem = 0;
        for (std::size_t v = 0; v < 3; ++v) {
            const int vi = indeksy[v];
            std::vector<fleetsim::ActivityTruth> akt;
            if (aktywnosci)
                akt = fleetsim::driverActivities(server->fleet(), vi, kRmeOd, kRmeOd + kRmeDni,
                                                 fleetsim::dateTimeFrom(2026, 3, 12, 11, 0, 0));
            for (int d = 0; d < kRmeDni; ++d) {
                const TReportRecExt &w = o.Dni[v * kRmeDni + std::size_t(d)];
                EXPECT_EQ(w.VehicleId, pojazdy[v].Id);
                EXPECT_EQ(w.Day, kRmeOd + d);
                if (!zKategoria[v]) {
                    EXPECT_EQ(w.Sums[0].Distance, 0) << "without the input every row is zero";
                    continue;
                }
                if (!dzienCaly(vi, kRmeOd + d))
                    continue;
                SCOPED_TRACE(pojazdy[v].Name.toStdString() + " day " + std::to_string(d));
                const auto [sluzbowe, prywatne] = prawda(vi, kRmeOd + d, aktywnosci ? &akt : nullptr);
                EXPECT_EQ(w.Sums[std::size_t(kS)].Distance, sluzbowe);
                EXPECT_EQ(w.Sums[std::size_t(kP)].Distance, prywatne);
                EXPECT_EQ(w.Sums[0].Distance, sluzbowe + prywatne);
                sluzboweRazem += sluzbowe;
                prywatneRazem += prywatne;
                ++porownane;
            }
        }
        EXPECT_GT(porownane, kRmeDni);
        EXPECT_GT(sluzboweRazem, 0);
        EXPECT_GT(prywatneRazem, 0);
        for (int d = 0; d < kRmeDni; ++d) {
            const TReportRecExt &razem = o.Dni[3 * kRmeDni + std::size_t(d)];
            EXPECT_EQ(razem.VehicleId, -1);
            for (std::size_t k = 0; k < 3; ++k) {
                std::int32_t suma = 0;
                for (std::size_t v = 0; v < 3; ++v)
                    suma += o.Dni[v * kRmeDni + std::size_t(d)].Sums[k].Distance;
                EXPECT_EQ(razem.Sums[k].Distance, suma);
            }
        }
        for (std::size_t k = 0; k < 3; ++k) {
            std::int32_t suma = 0;
            for (std::size_t v = 0; v < 3; ++v) {
                std::int32_t pojazdu = 0;
                for (int d = 0; d < kRmeDni; ++d)
                    pojazdu += o.Dni[v * kRmeDni + std::size_t(d)].Sums[k].Distance;
                EXPECT_EQ(o.Podsumowanie[v].Sums[k].Distance, pojazdu);
                suma += pojazdu;
            }
            EXPECT_EQ(o.Podsumowanie[3].Sums[k].Distance, suma);
        }
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TOWarstwaBaz baza;
    TOCacheDanychB names;
    std::vector<TVehicleRec> pojazdy;
    std::vector<int> indeksy;
    std::vector<bool> wejscie;
    EV_Odczyt::TIndeksCacheE indeks;
};

TEST_F(RaportMiesiecznyE2e, TheDriversStatusSplitsEveryDayAsTheSimulationDrove)
{
    const TUstawienia u = ustawienia(StatusJazdy);
    ASSERT_FALSE(u.KodyStatusu.empty()) << "the status event named through the definitions";
    TObliczenie o;
    o.ObliczFlote(indeks, PrzygotujZadania(pojazdy, indeks, u, &names), u, 3);
    sprawdz(o, false, {true, true, true});
    TObliczenie s;
    s.Oblicz(indeks, PrzygotujZadania(pojazdy, indeks, u, &names), u);
    EXPECT_EQ(s.Dni, o.Dni);
    EXPECT_EQ(s.Podsumowanie, o.Podsumowanie);
}

TEST_F(RaportMiesiecznyE2e, TheBusinessInputSplitsTheVehiclesFittedWithIt)
{
    const TUstawienia u = ustawienia(WejscieSluzbowe);
    const std::vector<TZadanie> z = PrzygotujZadania(pojazdy, indeks, u, &names);
    for (std::size_t v = 0; v < 3; ++v)
        EXPECT_EQ(z[v].IndeksWejscia, wejscie[v] ? fleetsim::kBusinessDriveInput - 1 : -1);
    TObliczenie o;
    o.ObliczFlote(indeks, z, u, 3);
    sprawdz(o, false, wejscie);
}

TEST_F(RaportMiesiecznyE2e, TheActivitiesMakeTheirRidesAndTheFollowingOnesBusiness)
{
    const TUstawienia u = ustawienia(Aplikacja);
    const std::vector<TZadanie> z = PrzygotujZadania(pojazdy, indeks, u, &names);
    EXPECT_EQ(server->log().entriesFor("GetAktywnoscKierowcow").size(), 3u);
    TObliczenie o;
    o.ObliczFlote(indeks, z, u, 3);
    EXPECT_TRUE(o.BezAktywnosci.isEmpty());
    sprawdz(o, true, {true, true, true});
}

TEST_F(RaportMiesiecznyE2e, FailedActivityRequestsNameTheVehicles)
{
    server->answerStatus("GetAktywnoscKierowcow", 500, 3);
    const TUstawienia u = ustawienia(Aplikacja);
    TObliczenie o;
    o.ObliczFlote(indeks, PrzygotujZadania(pojazdy, indeks, u, &names), u, 3);
    QStringList nazwy;
    for (const TVehicleRec &p : pojazdy)
        nazwy << p.Name;
    EXPECT_EQ(o.BezAktywnosci, nazwy);
    // every ride private, none lost
    EXPECT_EQ(o.Podsumowanie[3].Sums[2].Distance, 0);
    EXPECT_EQ(o.Podsumowanie[3].Sums[1].Distance, o.Podsumowanie[3].Sums[0].Distance);
    EXPECT_GT(o.Podsumowanie[3].Sums[0].Distance, 0);
}

} // namespace
