// The cost report window against the emulator over loopback with the demo account's seeded
// tables: "Wyznacz" pulls the service schedule and the invoices of the simulated refuels, and the
// cost pages show every done service of the schedule with what its cost text says; refused
// refreshes are shown and the report computes from the tables the workstation keeps; a vehicle's
// month of invoices gives the distances, litres and money the simulated refuels give; with the
// odometer cache filled from the events downloaded over loopback, the refuellings the device
// detected are the simulated ones, each paired with its invoice.
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "costs/CacheLicznikiPoj.h"
#include "costs/RaportPaliwowyLogika.h"
#include "costs/ui/RaportPaliwowy.h"
#include "e2e/ReportE2eSupport.h"
#include "e2e/TablesE2eSupport.h"
#include "fleetsim/DemoTables.h"
#include "fleetsim/Invoices.h"
#include "fleetsim/Simulation.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_GrafikPoj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <map>
#include <string>

namespace {

constexpr std::int32_t kRpeInvoicesKind = 1;

class CostReportServer : public velmo::test::TwoWorkstationsTest
{
protected:
    void opcjeEmulatora(fleetsim::Options &o) override { o.seededTables = true; }
    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        std::vector<std::int32_t> sns;
        for (const auto &v : server->fleet().vehicles())
            sns.push_back(v.sn);
        knowVehicles(sns);
        m_sns = sns;
    }
    // The window over workstation A's tables: vehicle id i + 1 is the fleet's vehicle i; the
    // download finds the days cached at once and the odometer fill has no events to read.
    std::unique_ptr<TORaportPaliwowy> okno()
    {
        auto w = std::make_unique<TORaportPaliwowy>(nullptr, workstationA);
        TRaportPaliwowyLogika &l = w->Logika();
        l.NazwaPojazduZSN = [](std::int32_t sn) {
            return QString::number(sn);
        };
        l.IdPojazduZSN = [this](std::int32_t sn) {
            const auto i = std::find(m_sns.begin(), m_sns.end(), sn);
            return i == m_sns.end() ? 0 : std::int32_t(i - m_sns.begin()) + 1;
        };
        l.NazwaPojazdu = [this](std::int32_t id) {
            return QString::number(m_sns[std::size_t(id - 1)]);
        };
        l.Uzupelnij = [](const QString &, std::int64_t, std::int64_t) {
        };
        w->SNPojazdu = [this](std::int32_t id) {
            return m_sns[std::size_t(id - 1)];
        };
        w->NormaPojazdu = [](std::int32_t) {
            return 0;
        };
        w->Pobierz = [](const QByteArray &, std::int32_t, std::int32_t, bool,
                        std::function<void()> done) {
            done();
        };
        const TDateTime dzis = std::floor(velmo::now());
        w->UstawOkres(dzis - 60, dzis);
        std::vector<std::int32_t> ids;
        for (std::size_t i = 0; i < m_sns.size(); ++i)
            ids.push_back(std::int32_t(i) + 1);
        w->UstawPojazdy(ids);
        return w;
    }
    // The done services of the schedule inside the report's period, by SN and time, with the
    // amount the report takes from the typed text.
    std::map<std::pair<std::int32_t, std::int64_t>, std::int32_t> uslugi(TORaportPaliwowy &w)
    {
        const fleetsim::AccountTables snap = server->tables().snapshot("demo");
        const auto truth = fleetsim::demoServiceSchedule(
                server->fleet(),
                fleetsim::TableStore::stampOf(snap, fleetsim::kServiceScheduleKind));
        std::map<std::pair<std::int32_t, std::int64_t>, std::int32_t> out;
        const TRaportPaliwowyLogika &l = w.Logika();
        for (const fleetsim::ServiceEntry &e : truth) {
            if (!e.done || e.date <= l.Pierwszy - 1 || e.date >= l.Ostatni + 1)
                continue;
            const QString tekst = QString::fromStdString(e.costText);
            // a text with a thousands point keeps only the digits before the first separator
            // and two after it; any other text means exactly the simulated amount
            const bool tysiace
                    = tekst.contains(QLatin1Char('.')) && tekst.contains(QLatin1Char(','));
            out[{e.sn, std::llround(e.date * 86400)}]
                    = tysiace ? TOBXML_GrafikPoj::KosztWSetnych(tekst) : std::int32_t(e.costGrosze);
        }
        return out;
    }
    static std::map<std::pair<std::int32_t, std::int64_t>, std::int32_t>
    pokazaneUslugi(TORaportPaliwowy &w, const std::vector<std::int32_t> &sns)
    {
        std::map<std::pair<std::int32_t, std::int64_t>, std::int32_t> out;
        for (const auto &r : w.Logika().WierszeKP())
            if (r->Usluga == 2)
                out[{sns[std::size_t(r->IdPojazdu - 1)], std::llround(r->Czas * 86400)}] = r->Koszt;
        return out;
    }

    velmo::test::ScopedScriptedUi ui;
    std::vector<std::int32_t> m_sns;
};

} // namespace

TEST_F(CostReportServer, DoneServicesOfTheScheduleAppearWithTheirCosts)
{
    auto w = okno();
    w->bWyznaczClick();
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->Zajety());
    const auto oczekiwane = uslugi(*w);
    ASSERT_FALSE(oczekiwane.empty());
    EXPECT_EQ(pokazaneUslugi(*w, m_sns), oczekiwane);
    // the invoices of the simulated refuels came with the refresh and lead the details
    ASSERT_FALSE(w->Logika().WierszeKP().empty());
    EXPECT_EQ(w->Logika().WierszeKP().front()->Usluga, 1);
    // every vehicle's services are summed on the summary page
    bool utrzymanie = false;
    for (const auto &p : w->Logika().Podsumowania())
        utrzymanie |= p->Rodzaj == 2 && p->Usluga == 2;
    EXPECT_TRUE(utrzymanie);
}

TEST_F(CostReportServer, ARefusedRefreshIsShownAndTheReportComputesFromTheLocalTables)
{
    auto w = okno();
    w->bWyznaczClick();
    const auto przed = pokazaneUslugi(*w, m_sns);
    const std::size_t wierszy = w->Logika().WierszeKP().size();
    ASSERT_FALSE(przed.empty());
    ui->clear();

    server->tables().setKindAllowed("demo", kRpeInvoicesKind, false);
    server->tables().setKindAllowed("demo", fleetsim::kServiceScheduleKind, false);
    auto drugie = okno();
    drugie->bWyznaczClick();
    const QString odmowa = QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi");
    // the invoices' pull is packed, and the packed pull answers any status but 200 as 2: an
    // import error; the schedule's refusal is told as such
    EXPECT_EQ(ui->messages(), (QStringList{QStringLiteral("Błąd importu: 2"), odmowa}));
    EXPECT_EQ(pokazaneUslugi(*drugie, m_sns), przed);
    EXPECT_EQ(drugie->Logika().WierszeKP().size(), wierszy);
}

TEST_F(CostReportServer, AVehiclesMonthBetweenFullTanksMatchesTheSimulatedRefuels)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    int vi = -1;
    for (std::size_t i = 0; i < fleet.vehicles().size() && vi < 0; ++i)
        if (fleet.vehicles()[i].fuelCounter)
            vi = int(i);
    ASSERT_GE(vi, 0) << "no vehicle with a fuel-use counter";
    auto w = okno();
    const std::int32_t id = vi + 1;
    w->UstawPojazd(id, QString::number(m_sns[std::size_t(vi)]));
    TRaportPaliwowyLogika &l = w->Logika();
    const TDateTime dzis = std::floor(velmo::now());
    w->UstawOkres(dzis - 30, dzis);

    // the vehicle's invoices as the simulation billed them: full tanks and top-ups, some dated
    // apart from their refuel, some without one (a canister), in PLN or EUR abroad
    const std::vector<fleetsim::InvoiceTruth> faktTruth
            = fleetsim::simulatedInvoices(fleet, {vi}, dzis - 62, dzis + 11, velmo::now());
    const auto prawda = [&](TDateTime t) -> const fleetsim::InvoiceTruth * {
        for (const fleetsim::InvoiceTruth &r : faktTruth)
            if (std::abs(r.time - t) < 1.5 / 86400)
                return &r;
        return nullptr;
    };
    // what the device reported at an invoice's moment: the odometer and counter of its refuel,
    // else the odometer the invoice names
    const auto licznik = [](const fleetsim::InvoiceTruth &t) {
        return t.refuel ? std::int32_t(t.refuel->odometerM) : std::int32_t(t.odometerKm * 1000);
    };
    const auto licznikCAN = [](const fleetsim::InvoiceTruth &t) {
        return t.refuel ? std::int32_t(std::llround(t.refuel->counterL * 10))
                        : std::int32_t(t.counterTenths);
    };
    l.Uzupelnij = [&](const QString &, std::int64_t, std::int64_t) {
        for (int i = 0; i < w->Cache().Liczba(); ++i) {
            TRekLicznikPoj *e = w->Cache().Wpis(i);
            if (!e->Oczekuje)
                continue;
            if (const fleetsim::InvoiceTruth *t = prawda(e->Czas)) {
                e->Licznik = licznik(*t);
                e->LicznikCAN = licznikCAN(*t);
            }
            e->Oczekuje = 0;
        }
    };
    w->bWyznaczClick();

    std::vector<const TRekWierszZP *> faktury;
    for (const auto &r : l.WierszeZP())
        if (r->Rodzaj == 1)
            faktury.push_back(r.get());
    ASSERT_GE(faktury.size(), 2u) << "the month holds fewer than two invoices";
    // the stretch between two full tanks: the top-ups' litres and money go to the full tank that
    // closes it, the distance and the counter's litres run from the full tank before
    const fleetsim::InvoiceTruth *poprzedniPelny = nullptr;
    double litry = 0;
    std::int64_t koszt = 0;
    std::set<std::string> waluty;
    int pelnych = 0;
    for (const TRekWierszZP *f : faktury) {
        const fleetsim::InvoiceTruth *t = prawda(f->Czas);
        ASSERT_NE(t, nullptr) << "an invoice the simulation did not bill";
        SCOPED_TRACE(testing::Message() << "invoice at " << t->time << (t->full ? " full" : " top-up"));
        EXPECT_EQ(f->Licznik, licznik(*t));
        litry += std::llround(t->litres * 100) / 100.0;
        koszt += t->costHundredths;
        waluty.insert(t->currency);
        if (!t->full)
            continue;
        ++pelnych;
        if (waluty.size() == 1) {
            EXPECT_EQ(f->Koszt, std::int32_t(koszt));
        }
        if (poprzedniPelny) {
            EXPECT_EQ(f->Dystans, licznik(*t) - licznik(*poprzedniPelny));
            EXPECT_NEAR(f->Litry, litry, 0.005);
            EXPECT_EQ(f->ZuzycieCAN, licznikCAN(*t) - licznikCAN(*poprzedniPelny));
            if (f->Dystans > 1000) {
                EXPECT_NEAR(f->Zuzycie, f->Litry * 100000.0 / f->Dystans, 0.1);
            }
        }
        poprzedniPelny = t;
        litry = 0;
        koszt = 0;
        waluty.clear();
    }
    EXPECT_GE(pelnych, 2) << "the month holds fewer than two full tanks";
}

namespace {

// The first page of one vehicle over a month whose days the download queue fetched from the
// emulator: the invoices are the simulated ones, the odometer cache is filled by its own fill
// from the downloaded events.
class CostReportDownloadedEvents : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 6; }
    static constexpr int kOstatni = kDzien - 2, kPierwszy = kOstatni - 30;
    static constexpr double kTeraz = kDzien + 15.5 / 24;
};

} // namespace

TEST_F(CostReportDownloadedEvents, DetectedRefuelsAndTheirPairsMatchTheSimulatedOnes)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    const TDateTime od = kPierwszy - 1, do_ = kOstatni + 1; // the page's bounds, both excluded
    // a vehicle with at least two simulated refuels and a full-tank invoice in the month
    int vi = -1;
    std::vector<fleetsim::InvoiceTruth> faktury;
    std::vector<fleetsim::RefuelTruth> tankowania;
    for (int i = 0; i < liczbaPojazdow() && vi < 0; ++i) {
        faktury = fleetsim::simulatedInvoices(fleet, {i}, od, do_, kTeraz);
        tankowania.clear();
        for (int d = kPierwszy - 1; d <= kOstatni; ++d)
            for (const fleetsim::RefuelTruth &r : truth(i, d).refuels)
                if (r.time > od && r.time < do_)
                    tankowania.push_back(r);
        const bool pelna = std::any_of(faktury.begin(), faktury.end(),
                                       [&](const auto &f) { return f.full && f.time > od; });
        if (tankowania.size() >= 2 && pelna)
            vi = i;
    }
    ASSERT_GE(vi, 0) << "no vehicle refuels twice in the month";
    const fleetsim::VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];

    // the days the report's download asks for: the first day - 2 to the last
    bool pobrane = false;
    queue->DodajZadanie(
            QByteArray::number(v.sn), kPierwszy - 2, kOstatni, 0, 0, 1, false,
            [&] { pobrane = true; }, QStringLiteral("Raport paliwowy"), 1);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return pobrane; }, 300000));
    ASSERT_GT(downloads(), 0u);

    TOBXML_FakTank tabela;
    for (const fleetsim::InvoiceTruth &f : faktury) {
        auto r = tabela.NowyRekord();
        r->SN = f.sn;
        r->DATA = f.time;
        r->NAZWA = TOBXML_FakTank::NazwaFaktury(f.sn, f.time);
        TOBXML_FakTank::UstawLitry(*r, f.litres);
        r->I_TKP = f.full ? 1 : 0;
        r->I_KST = std::int32_t(f.costHundredths);
        r->S_WAL = QString::fromStdString(f.currency);
        r->I_LKM = std::int32_t(f.odometerKm);
        tabela.Rekordy.push_back(std::move(r));
    }
    tabela.Sortuj();
    TOBXML_GrafikPoj grafik;
    TOCacheLicznikiPoj cache;
    cache.SNPojazdu = [&](std::int32_t id) {
        return id == v.id ? v.sn : 0;
    };
    TRaportPaliwowyLogika l(tabela, grafik, cache);
    l.WczytujTabele = false;
    l.NazwaPojazduZSN = [](std::int32_t sn) {
        return QString::number(sn);
    };
    l.IdPojazduZSN = [&](std::int32_t sn) {
        return sn == v.sn ? v.id : 0;
    };
    l.NazwaPojazdu = [](std::int32_t id) {
        return QString::number(id);
    };
    l.Pierwszy = kPierwszy;
    l.Ostatni = kOstatni;
    l.IdPojazdu = v.id;
    l.SNPojazdu = v.sn;
    l.ListaPojazdow = QString::number(v.id);
    l.ZbiorSN = {v.sn};
    l.Oblicz();
    EXPECT_FALSE(cache.CzyOczekujace(l.ListaPojazdow, kPierwszy - 1, kOstatni + 1));

    // the detected rows are the simulated refuels of the page's days, in time order, with their
    // litres rounded to whole ones
    const auto &w = l.WierszeZP();
    std::vector<int> wykryte;
    for (int i = 0; i < int(w.size()); ++i)
        if (w[std::size_t(i)]->Rodzaj == 2)
            wykryte.push_back(i);
    ASSERT_EQ(wykryte.size(), tankowania.size());
    const auto wierszTankowania = [&](const fleetsim::RefuelTruth &r) {
        for (std::size_t k = 0; k < tankowania.size(); ++k)
            if (std::abs(tankowania[k].time - r.time) < 1.5 / 86400)
                return wykryte[k];
        return -1;
    };
    for (std::size_t k = 0; k < tankowania.size(); ++k) {
        const TRekWierszZP &t = *w[std::size_t(wykryte[k])];
        SCOPED_TRACE(std::to_string(tankowania[k].time));
        EXPECT_NEAR(t.Czas, tankowania[k].time, 1.5 / 86400);
        EXPECT_EQ(t.LitrySystem, std::int32_t(std::lrint(tankowania[k].litres)));
    }

    // every invoice of a simulated refuel is paired with that refuel's row, in the same colour,
    // with the difference of whole litres; an invoice with no refuel within the time limit has
    // no pair
    int pary = 0;
    for (int i = 0; i < int(w.size()); ++i) {
        const TRekWierszZP &f = *w[std::size_t(i)];
        if (f.Rodzaj != 1)
            continue;
        const auto prawda = std::find_if(faktury.begin(), faktury.end(), [&](const auto &x) {
            return std::abs(x.time - f.Czas) < 1.5 / 86400;
        });
        ASSERT_NE(prawda, faktury.end()) << "an invoice row the simulation did not bill";
        SCOPED_TRACE(std::to_string(f.Czas));
        if (prawda->refuel) {
            const int j = wierszTankowania(*prawda->refuel);
            if (j < 0)
                continue; // billed before the page's end, refuelled after it
            EXPECT_EQ(l.ZnajdzPare(i), j);
            EXPECT_NE(f.KolorPary, 0);
            EXPECT_EQ(w[std::size_t(j)]->KolorPary, f.KolorPary);
            EXPECT_EQ(w[std::size_t(j)]->RoznicaLitrow,
                      std::int32_t(std::lrint(prawda->refuel->litres)) - f.Faktura->I_L);
            EXPECT_EQ(f.Rozbieznosc != 0,
                      std::abs(w[std::size_t(j)]->RoznicaLitrow) > l.Opcje.MaxLPowTank);
            ++pary;
        } else {
            const bool blisko
                    = std::any_of(tankowania.begin(), tankowania.end(), [&](const auto &r) {
                          return Robocze::RoznicaMinut(std::fabs(r.time - f.Czas))
                                 < l.Opcje.MinCzasPowTank;
                      });
            if (!blisko) {
                EXPECT_EQ(l.ZnajdzPare(i), -1);
                EXPECT_EQ(f.KolorPary, 0);
            }
        }
    }
    EXPECT_GE(pary, 1);
}
