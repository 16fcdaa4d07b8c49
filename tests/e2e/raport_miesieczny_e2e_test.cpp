// The monthly trips' computation against the emulator over a simulated month of three vehicles
// that tell each drive's purpose: by the driver's status from the cab, by the business-drive input
// and by the drivers' activities in the mobile application. Every day's private and business
// kilometres equal those of the simulation's private and business drives, the all-vehicles rows
// and the summary the sums of the vehicles; with the activity requests failing, the vehicles are
// named. Split by the account's advanced periods, each day's kilometres go to the item in force
// over the drives; split by two special days of the account's table, to those days and
// "Standard".
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "fleetsim/Activities.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/PeriodMarks.h"
#include "fleetsim/Tables.h"
#include "fleetsim/Text.h"
#include "reporting/monthlytrips/EV_RaportMiesieczny_Obliczenia.h"
#include "server/DostepXML.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "server/ZrodloPojazdowWB.h"
#include "support/TestSupport.h"
#include "tables/BXML_DniSpecjalne.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

using namespace EV_RaportMiesieczny;

constexpr int kRmeOd = 46054; // 2026-02-01
constexpr int kRmeDni = 28;
constexpr double kRmeSek = 1.0 / 86400.0;
// the special days: a holiday of every vehicle on the 11th, two days of the second vehicle's
// driver's leave at the end of the month
constexpr int kRmeSwieto = 10;
constexpr int kRmeUrlop = kRmeDni - 2;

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
        // what the account keeps on the server before the events are answered
        kontoPrzedPobraniem();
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
    virtual void kontoPrzedPobraniem() {}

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

    // The all-vehicles day rows and the summary rows the sums of the vehicles' rows, in every
    // plain category and every dated entry; every row of a day holding the same dated entries in
    // the same order.
    void sprawdzSumy(const TObliczenie &o) const
    {
        const std::size_t D = kRmeDni, n = std::size_t(o.Rejestr.PeriodCount());
        const int nd = o.Rejestr.DatedCount();
        ASSERT_EQ(o.Dni.size(), 4 * D);
        ASSERT_EQ(o.Podsumowanie.size(), 4u);
        for (std::size_t d = 0; d < D; ++d) {
            const TReportRecExt &razem = o.Dni[3 * D + d];
            EXPECT_EQ(razem.VehicleId, -1);
            ASSERT_EQ(razem.Sums.size(), n);
            for (std::size_t k = 0; k < n; ++k) {
                std::int32_t suma = 0;
                for (std::size_t v = 0; v < 3; ++v)
                    suma += o.Dni[v * D + d].Sums[k].Distance;
                EXPECT_EQ(razem.Sums[k].Distance, suma) << "day " << d << " category " << k;
            }
            for (std::size_t e = 0; e < razem.DatedSums.size(); ++e) {
                std::int32_t suma = 0;
                for (std::size_t v = 0; v < 3; ++v) {
                    const TReportRecExt &w = o.Dni[v * D + d];
                    ASSERT_EQ(w.DatedSums.size(), razem.DatedSums.size()) << "day " << d;
                    EXPECT_EQ(w.DatedSums[e].Index, razem.DatedSums[e].Index) << "day " << d;
                    suma += w.DatedSums[e].Distance;
                }
                EXPECT_EQ(razem.DatedSums[e].Distance, suma) << "day " << d;
            }
        }
        std::vector<std::int32_t> wszystkie(n, 0), wszystkieDated(std::size_t(nd), 0);
        for (std::size_t v = 0; v < 3; ++v) {
            std::vector<std::int32_t> plain(n, 0), dated(std::size_t(nd), 0);
            for (std::size_t d = 0; d < D; ++d) {
                const TReportRecExt &w = o.Dni[v * D + d];
                for (std::size_t k = 0; k < n; ++k)
                    plain[k] += w.Sums[k].Distance;
                for (const TDatedPeriodSum &e : w.DatedSums) {
                    ASSERT_TRUE(e.Index >= 0 && e.Index < nd) << e.Index;
                    dated[std::size_t(e.Index)] += e.Distance;
                }
            }
            const TReportRecExt &p = o.Podsumowanie[v];
            EXPECT_EQ(p.VehicleId, pojazdy[v].Id);
            ASSERT_EQ(p.Sums.size(), n);
            ASSERT_EQ(p.DatedSums.size(), std::size_t(nd));
            for (std::size_t k = 0; k < n; ++k) {
                EXPECT_EQ(p.Sums[k].Distance, plain[k]);
                wszystkie[k] += plain[k];
            }
            for (int k = 0; k < nd; ++k) {
                EXPECT_EQ(p.DatedSums[std::size_t(k)].Index, k);
                EXPECT_EQ(p.DatedSums[std::size_t(k)].Distance, dated[std::size_t(k)]);
                wszystkieDated[std::size_t(k)] += dated[std::size_t(k)];
            }
        }
        const TReportRecExt &razem = o.Podsumowanie[3];
        EXPECT_EQ(razem.VehicleId, -1);
        ASSERT_EQ(razem.DatedSums.size(), std::size_t(nd));
        for (std::size_t k = 0; k < n; ++k)
            EXPECT_EQ(razem.Sums[k].Distance, wszystkie[k]);
        for (int k = 0; k < nd; ++k)
            EXPECT_EQ(razem.DatedSums[std::size_t(k)].Distance, wszystkieDated[std::size_t(k)]);
    }

    // The metres of all the drives of a day.
    std::int64_t dzienMetry(int vi, int d) const
    {
        std::int64_t m = 0;
        for (const fleetsim::DriveTruth &dr : server->fleet().day(vi, d)->truth.drives)
            m += dr.distanceM;
        return m;
    }

    // The two special days, entered on another workstation of the account and fetched into this
    // one's table as its table exchange does.
    void dniSpecjalne()
    {
        {
            QDir(dir.path()).mkpath(QStringLiteral("StanowiskoB"));
            TOBXML_DzienSpec b(nullptr, dir.path() + QStringLiteral("StanowiskoB/"));
            auto swieto = b.NowyRekord();
            swieto->SN = 1;
            swieto->DATA = kRmeOd + kRmeSwieto;
            swieto->S_TYP = QStringLiteral("Święto");
            swieto->S_RDJ = QStringLiteral("Środa Popielcowa");
            swieto->I_KLN = 255;
            swieto->I_KLT = 65535;
            b.Dodaj(std::move(swieto));
            auto urlop = b.NowyRekord();
            urlop->SN = pojazdy[1].SN;
            urlop->DATA = kRmeOd + kRmeUrlop;
            urlop->I_ILD = 2;
            urlop->S_TYP = QStringLiteral("Urlop");
            urlop->S_RDJ = QStringLiteral("kierowcy");
            b.Dodaj(std::move(urlop));
            ASSERT_EQ(b.WyslijNaSerwer(nullptr), 200);
        }
        TOBXML_DzienSpec t;
        ASSERT_EQ(t.PobierzZmianyZSerwera({}, 0, 0), 200);
        ASSERT_EQ(t.LiczbaRekordow(), 2);
        ASSERT_TRUE(t.Zapisz());
    }
    // The name of a vehicle's day in mode 1 when it is a special day, else empty.
    static QString nazwaDniaSpecjalnego(std::size_t v, int d)
    {
        if (d == kRmeSwieto)
            return QStringLiteral("Święto: Środa Popielcowa");
        if (v == 1 && d >= kRmeUrlop)
            return QStringLiteral("Urlop: kierowcy");
        return {};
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

// --- the account's advanced periods -------------------------------------------------------------

// An item of a period: its name, colours and hour slots of the week (Monday 0 h is slot 0).
struct RmePozycja
{
    std::string nazwa; // UTF-8
    std::int32_t tekst = 0, tlo = 16777215;
    std::vector<std::pair<int, int>> godziny;
};

// The hour slots as the period table keeps them: (first, last) as hexadecimal bytes, 255 ends.
std::string rmeZakresy(const std::vector<std::pair<int, int>> &godziny)
{
    static const char cyfry[] = "0123456789ABCDEF";
    std::string out;
    for (const auto &[a, b] : godziny)
        for (int x : {a, b}) {
            out += cyfry[x / 16];
            out += cyfry[x % 16];
        }
    return out + "FF";
}

// The OKRES lines of a period assigned to one vehicle.
std::vector<std::string> rmeOkres(std::int32_t id, std::int32_t sn,
                                  const std::vector<RmePozycja> &pozycje)
{
    std::vector<std::string> l = {"\t<ID>" + std::to_string(id) + "</ID>",
                                  "\t<NZ>Okres " + std::to_string(id) + "</NZ>",
                                  "\t<SNP>" + std::to_string(sn) + "</SNP>"};
    for (const RmePozycja &p : pozycje) {
        l.push_back("\t<POZ>");
        l.push_back("\t\t<PNZ>" + fleetsim::toCp1250(p.nazwa) + "</PNZ>");
        l.push_back("\t\t<PKN>" + std::to_string(p.tekst) + "</PKN>");
        l.push_back("\t\t<PKT>" + std::to_string(p.tlo) + "</PKT>");
        l.push_back("\t\t<POG>" + rmeZakresy(p.godziny) + "</POG>");
        l.push_back("\t</POZ>");
    }
    return l;
}

// The same hours on each day of the week, or on Monday to Friday only.
std::vector<std::pair<int, int>> rmeCodziennie(int od, int do_, int dni = 7)
{
    std::vector<std::pair<int, int>> g;
    for (int d = 0; d < dni; ++d)
        g.emplace_back(d * 24 + od, d * 24 + do_);
    return g;
}

// The three vehicles with periods of their own item names: the working week and the weekend,
// two shifts of every day, and working hours with the rest of the week in no item.
class RaportMiesiecznyOkresyE2e : public RaportMiesiecznyE2e
{
protected:
    void kontoPrzedPobraniem() override
    {
        const std::vector<std::vector<RmePozycja>> okresy = {
                {{"Dzień roboczy", 0, 65280, {{0, 119}}}, {"Weekend", 255, 16777215, {{120, 167}}}},
                {{"Zmiana ranna", 0, 16776960, rmeCodziennie(0, 13)},
                 {"Zmiana popołudniowa", 16777215, 8421504, rmeCodziennie(14, 23)}},
                {{"Godziny pracy", 0, 12632256, rmeCodziennie(6, 17, 5)}}};
        ASSERT_TRUE(server->tables().change("demo", [&](fleetsim::AccountTables &t) {
            for (std::size_t v = 0; v < okresy.size(); ++v)
                t.periods[std::int32_t(v + 1)]
                        = rmeOkres(std::int32_t(v + 1), pojazdy[v].SN, okresy[v]);
            return true;
        }));
        for (const auto &o : okresy)
            for (const RmePozycja &p : o)
                nazwyOkresow.push_back(QString::fromStdString(p.nazwa));
        nazwyOkresow.push_back(QString());
    }

    // The metres of each period name on a day of a vehicle, from the simulated drives and the
    // item the server's marker puts in force hour by hour; false when a drive runs from one item
    // into another (where its distance divides depends on its records).
    bool prawdaOkresow(const fleetsim::PeriodMarker &m, std::size_t v, int d,
                       std::map<QString, std::int64_t> &metry) const
    {
        const std::int32_t sn = pojazdy[v].SN;
        const auto nazwa = [&](double t) {
            const fleetsim::PeriodMarker::Item *i = m.itemAt(sn, t);
            return i ? QString::fromStdString(fleetsim::fromCp1250(i->name)) : QString();
        };
        metry.clear();
        for (const fleetsim::DriveTruth &dr : server->fleet().day(indeksy[v], d)->truth.drives) {
            const QString n = nazwa(dr.start);
            for (double t = std::floor(dr.start * 24 + 1e-9) + 1; t / 24 < dr.end; t += 1)
                if (nazwa(t / 24) != n)
                    return false;
            if (nazwa(dr.end) != n)
                return false;
            metry[n] += dr.distanceM;
        }
        return true;
    }

    QStringList nazwyOkresow; // the items' names, and the empty name of the hours in none
};

TEST_F(RaportMiesiecznyOkresyE2e, TheAccountsPeriodsSplitEveryDayByTheItemInForce)
{
    const TUstawienia u = ustawienia(OkresyZaawansowane);
    const std::vector<TZadanie> z = PrzygotujZadania(pojazdy, indeks, u, &names);
    TObliczenie o;
    o.ObliczFlote(indeks, z, u, 3);
    ASSERT_TRUE(o.Blad.isEmpty()) << o.Blad.toStdString();
    EXPECT_EQ(o.Rejestr.DatedCount(), 0);
    // every category a name of the items (or none), each once
    for (int k = 1; k < o.Rejestr.PeriodCount(); ++k)
        EXPECT_TRUE(nazwyOkresow.contains(o.Rejestr.GetPeriod(k).Name))
                << o.Rejestr.GetPeriod(k).Name.toStdString();
    const int kBrak = o.Rejestr.FindPeriod(QString());
    EXPECT_GE(kBrak, 0) << "the third vehicle's hours outside its item";
    const TPeriodInfo weekend
            = o.Rejestr.GetPeriod(o.Rejestr.FindPeriod(QStringLiteral("Weekend")));
    EXPECT_EQ(weekend.TextColour, 255);
    EXPECT_EQ(weekend.Background, 16777215);

    const fleetsim::PeriodMarker marker
            = fleetsim::PeriodMarker::fromTables(server->tables().snapshot("demo"));
    std::map<QString, std::int64_t> razem;
    int porownane = 0, przejscia = 0;
    std::vector<int> porownanePojazdu(3, 0);
    for (std::size_t v = 0; v < 3; ++v)
        for (int d = 0; d < kRmeDni; ++d) {
            const TReportRecExt &w = o.Dni[v * kRmeDni + std::size_t(d)];
            const int vi = indeksy[v];
            if (!dzienCaly(vi, kRmeOd + d))
                continue;
            std::map<QString, std::int64_t> metry;
            if (!prawdaOkresow(marker, v, kRmeOd + d, metry)) {
                // a drive from one item into another: the day's metres divided among the names
                std::int64_t podzielone = 0;
                for (int k = 1; k < o.Rejestr.PeriodCount(); ++k)
                    podzielone += w.Sums[std::size_t(k)].Distance;
                EXPECT_EQ(podzielone, w.Sums[0].Distance);
                EXPECT_EQ(w.Sums[0].Distance, dzienMetry(vi, kRmeOd + d));
                ++przejscia;
                continue;
            }
            SCOPED_TRACE(pojazdy[v].Name.toStdString() + " day " + std::to_string(d));
            std::int64_t dnia = 0;
            for (const auto &[n, m] : metry) {
                EXPECT_GE(o.Rejestr.FindPeriod(n), 1) << n.toStdString();
                dnia += m;
                razem[n] += m;
            }
            for (int k = 1; k < o.Rejestr.PeriodCount(); ++k) {
                const auto it = metry.find(o.Rejestr.GetPeriod(k).Name);
                EXPECT_EQ(w.Sums[std::size_t(k)].Distance, it == metry.end() ? 0 : it->second)
                        << o.Rejestr.GetPeriod(k).Name.toStdString();
            }
            EXPECT_EQ(w.Sums[0].Distance, dnia);
            EXPECT_EQ(dnia, dzienMetry(vi, kRmeOd + d));
            ++porownane;
            ++porownanePojazdu[v];
        }
    EXPECT_GT(porownane, kRmeDni);
    EXPECT_GT(przejscia, 0) << "drives from one item into another";
    for (std::size_t v = 0; v < 3; ++v)
        EXPECT_GE(porownanePojazdu[v], kRmeDni / 4) << pojazdy[v].Name.toStdString();
    // the items that split the week and the day both met by drives
    for (const char *n : {"Dzień roboczy", "Zmiana ranna", "Zmiana popołudniowa", "Godziny pracy"})
        EXPECT_GT(razem[QString::fromUtf8(n)], 0) << n;
    EXPECT_GT(razem[QString()], 0) << "the third vehicle drives outside its item's hours";
    sprawdzSumy(o);

    TObliczenie s;
    s.Oblicz(indeks, z, u);
    EXPECT_EQ(s.Dni, o.Dni);
    EXPECT_EQ(s.Podsumowanie, o.Podsumowanie);
}

// --- special days --------------------------------------------------------------------------------

TEST_F(RaportMiesiecznyE2e, TwoSpecialDaysGetTheirRowsAndTheOtherDaysStandard)
{
    const int kSwieto = kRmeSwieto, kUrlop = kRmeUrlop;
    ASSERT_NO_FATAL_FAILURE(dniSpecjalne());
    const TUstawienia u = ustawienia(DniSpecjalne);
    ASSERT_EQ(u.DniSpecjalne.size(), 2u);
    const QString swieto = QStringLiteral("Święto: Środa Popielcowa");
    const QString urlop = QStringLiteral("Urlop: kierowcy");
    const QString standard = QStringLiteral("Standard");

    // the end boundary at 23:59:59 of the last day: the last day is read whole
    const TDateTime koniec = kRmeOd + kRmeDni - 1 + 86399 * kRmeSek;
    for (const TVehicleRec &p : pojazdy) {
        std::vector<TRekZdarzenie> lista;
        WczytajZdarzenia(indeks, p.SN, u, lista);
        ASSERT_GE(lista.size(), 2u);
        if (!lista[lista.size() - 2].Flaga1(TRekZdarzenie::F1_Jazda)) {
            EXPECT_NEAR(lista.back().Czas(), koniec, kRmeSek / 2) << p.Name.toStdString();
            EXPECT_TRUE(lista.back().Flaga1(TRekZdarzenie::F1_KoniecOkresu));
        }
    }

    const std::vector<TZadanie> z = PrzygotujZadania(pojazdy, indeks, u, &names);
    TObliczenie o;
    o.ObliczFlote(indeks, z, u, 3);
    ASSERT_TRUE(o.Blad.isEmpty()) << o.Blad.toStdString();
    // the events carry no period: the plain categories are the whole and the empty name
    ASSERT_EQ(o.Rejestr.PeriodCount(), 2);
    EXPECT_EQ(o.Rejestr.FindPeriod(QString()), 1);
    const TPeriodInfo s
            = o.Rejestr.GetDatedPeriod(o.Rejestr.FindDatedPeriod(swieto, kRmeOd + kSwieto));
    EXPECT_EQ(s.TextColour, 255);
    EXPECT_EQ(s.Background, 65535);

    int porownane = 0;
    std::int64_t naSwieto = 0, naUrlop = 0;
    for (int d = 0; d < kRmeDni; ++d) {
        const TDateTime dzien = kRmeOd + d;
        SCOPED_TRACE("day " + std::to_string(d));
        // the entries of the day, vehicles in list order: the holiday alone, else the first
        // vehicle's "Standard" before the second vehicle's leave
        std::vector<int> wpisy;
        if (d == kSwieto)
            wpisy = {o.Rejestr.FindDatedPeriod(swieto, dzien)};
        else if (d >= kUrlop)
            wpisy = {o.Rejestr.FindDatedPeriod(standard, dzien),
                     o.Rejestr.FindDatedPeriod(urlop, dzien)};
        else
            wpisy = {o.Rejestr.FindDatedPeriod(standard, dzien)};
        for (int k : wpisy)
            ASSERT_GE(k, 0);
        for (std::size_t v = 0; v < 4; ++v) {
            const TReportRecExt &w = o.Dni[v * kRmeDni + std::size_t(d)];
            std::vector<int> indeksyWpisow;
            for (const TDatedPeriodSum &e : w.DatedSums)
                indeksyWpisow.push_back(e.Index);
            EXPECT_EQ(indeksyWpisow, wpisy) << v;
            if (v == 3)
                continue;
            EXPECT_EQ(w.Sums[1].Distance, 0) << "nothing left unnamed";
            const int vi = indeksy[v];
            if (!dzienCaly(vi, kRmeOd + d))
                continue;
            const QString specjalny = nazwaDniaSpecjalnego(v, d);
            const QString nazwa = specjalny.isEmpty() ? standard : specjalny;
            const int k = o.Rejestr.FindDatedPeriod(nazwa, dzien);
            const std::int64_t metry = dzienMetry(vi, kRmeOd + d);
            EXPECT_EQ(w.Sums[0].Distance, metry) << v;
            for (const TDatedPeriodSum &e : w.DatedSums)
                EXPECT_EQ(e.Distance, e.Index == k ? metry : 0)
                        << v << " " << o.Rejestr.GetDatedPeriod(e.Index).Name.toStdString();
            if (nazwa == swieto)
                naSwieto += metry;
            else if (nazwa == urlop)
                naUrlop += metry;
            ++porownane;
        }
    }
    EXPECT_GT(porownane, 2 * kRmeDni);
    EXPECT_GT(naSwieto + naUrlop, 0) << "drives on the special days";
    sprawdzSumy(o);

    TObliczenie serial;
    serial.Oblicz(indeks, z, u);
    EXPECT_EQ(serial.Dni, o.Dni);
    EXPECT_EQ(serial.Podsumowanie, o.Podsumowanie);
}

TEST_F(RaportMiesiecznyOkresyE2e, OnTheSpecialDaysTheirNamesTakeThePlaceOfThePeriods)
{
    ASSERT_NO_FATAL_FAILURE(dniSpecjalne());
    const TUstawienia u = ustawienia(DniSpecjalne);
    const std::vector<TZadanie> z = PrzygotujZadania(pojazdy, indeks, u, &names);
    TObliczenie o;
    o.ObliczFlote(indeks, z, u, 3);
    ASSERT_TRUE(o.Blad.isEmpty()) << o.Blad.toStdString();
    // the items stay plain categories; the special days, and the third vehicle's hours in no
    // item ("Standard"), are dated ones
    for (const QString &n : nazwyOkresow)
        EXPECT_GE(o.Rejestr.FindPeriod(n), 1) << n.toStdString();
    const QString standard = QStringLiteral("Standard");

    const fleetsim::PeriodMarker marker
            = fleetsim::PeriodMarker::fromTables(server->tables().snapshot("demo"));
    int porownane = 0, specjalne = 0;
    std::int64_t naStandard = 0;
    for (std::size_t v = 0; v < 3; ++v)
        for (int d = 0; d < kRmeDni; ++d) {
            const TReportRecExt &w = o.Dni[v * kRmeDni + std::size_t(d)];
            const int vi = indeksy[v];
            if (!dzienCaly(vi, kRmeOd + d))
                continue;
            SCOPED_TRACE(pojazdy[v].Name.toStdString() + " day " + std::to_string(d));
            const TDateTime dzien = kRmeOd + d;
            const std::int64_t dnia = dzienMetry(vi, kRmeOd + d);
            EXPECT_EQ(w.Sums[0].Distance, dnia);
            const auto dated = [&](const QString &nazwa) -> std::int64_t {
                const int k = o.Rejestr.FindDatedPeriod(nazwa, dzien);
                for (const TDatedPeriodSum &e : w.DatedSums)
                    if (k >= 0 && e.Index == k)
                        return e.Distance;
                return 0;
            };
            std::int64_t plain = 0, wszystkieDated = 0;
            for (int k = 1; k < o.Rejestr.PeriodCount(); ++k)
                plain += w.Sums[std::size_t(k)].Distance;
            for (const TDatedPeriodSum &e : w.DatedSums)
                wszystkieDated += e.Distance;
            EXPECT_EQ(plain + wszystkieDated, dnia) << "every metre in one category";
            const QString specjalny = nazwaDniaSpecjalnego(v, d);
            if (!specjalny.isEmpty()) {
                EXPECT_EQ(dated(specjalny), dnia);
                EXPECT_EQ(plain, 0);
                ++specjalne;
                continue;
            }
            std::map<QString, std::int64_t> metry;
            if (!prawdaOkresow(marker, v, kRmeOd + d, metry))
                continue;
            for (int k = 1; k < o.Rejestr.PeriodCount(); ++k) {
                const QString n = o.Rejestr.GetPeriod(k).Name;
                const auto it = metry.find(n);
                EXPECT_EQ(w.Sums[std::size_t(k)].Distance,
                          n.isEmpty() || it == metry.end() ? 0 : it->second)
                        << n.toStdString();
            }
            EXPECT_EQ(dated(standard), metry[QString()]);
            naStandard += metry[QString()];
            ++porownane;
        }
    EXPECT_GT(porownane, kRmeDni);
    EXPECT_GE(specjalne, 3);
    EXPECT_GT(naStandard, 0);
    sprawdzSumy(o);

    TObliczenie s;
    s.Oblicz(indeks, z, u);
    EXPECT_EQ(s.Dni, o.Dni);
    EXPECT_EQ(s.Podsumowanie, o.Podsumowanie);
}

} // namespace
