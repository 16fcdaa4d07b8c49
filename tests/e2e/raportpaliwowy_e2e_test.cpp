// The cost report window against the emulator over loopback with the demo account's seeded
// tables: "Wyznacz" pulls the service schedule and the invoices of the simulated refuels, and the
// cost pages show every done service of the schedule with what its cost text says; refused
// refreshes are shown and the report computes from the tables the workstation keeps; a vehicle's
// month of invoices gives the distances, litres and money the simulated refuels give.
#include "core/DateTime.h"
#include "costs/RaportPaliwowyLogika.h"
#include "costs/ui/RaportPaliwowy.h"
#include "e2e/TablesE2eSupport.h"
#include "fleetsim/DemoTables.h"
#include "fleetsim/Invoices.h"
#include "fleetsim/Simulation.h"
#include "tables/BXML_GrafikPoj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <map>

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
