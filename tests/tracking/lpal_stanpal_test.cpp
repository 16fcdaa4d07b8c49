// The fuel estimate of vehicles with a fuel-use counter: derived from the latest invoice not
// after the asked time, advanced by the counter while it is current, never loading the invoices
// inside the caller.
#include "tracking/LPal_StanPal.h"

#include "core/Oglowny.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"
#include "tables/BXML_FakturyTank.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

constexpr TDateTime kTeraz = 46000.5; // the injected "now"
constexpr double kMinuta = 1.0 / 1440;

TRekPojazdSerwera pojazd(std::int32_t id, std::int32_t sn, std::int32_t ksy31)
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = sn;
    d.KSY31 = ksy31;
    d.Nazwa = "Pojazd " + QByteArray::number(id);
    return d;
}

struct Faktura
{
    std::int32_t sn;
    TDateTime data;
    std::int32_t lpl, ppl; // tenths of a litre
};

struct StanPaliwa : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    Toglowny g;
    TOWarstwaBaz pojazdy;
    TOLPal_StanPal stan;
    std::vector<Faktura> faktury;
    int ladowan = 0;
    TDateTime teraz = kTeraz;

    void SetUp() override
    {
        g.KatalogBaz = folder.path() + QStringLiteral("BazyXML/T/");
        ASSERT_TRUE(QDir().mkpath(g.KatalogBaz));
        oglowny = &g;
        // vehicle 3's counter kind sits above the low word: no counter
        pojazdy.ZbudujBaze({pojazd(1, 500, 1), pojazd(2, 600, 0), pojazd(3, 700, 0x10000)}, {},
                           false);
        stan.baza = [this] { return static_cast<const TOWarstwaBaz *>(&pojazdy); };
        stan.teraz = [this] { return teraz; };
        stan.folderTabeli = g.KatalogBaz;
        stan.ladowanie = [this](TOBXML_FakTank &t) {
            ++ladowan;
            for (const Faktura &f : faktury) {
                auto r = t.NowyRekord();
                r->SN = f.sn;
                r->DATA = f.data;
                r->NAZWA = TOBXML_FakTank::NazwaFaktury(f.sn, f.data);
                r->I_LPL = f.lpl;
                r->I_PPL = f.ppl;
                t.Dodaj(std::move(r));
            }
            t.Zapisz(); // as the load keeps the pulled invoices in the local file
        };
    }
    void TearDown() override { oglowny = nullptr; }

    // The first question queues the load and answers "unknown"; the load then runs.
    void wczytaj()
    {
        EXPECT_EQ(stan.StanPaliwa(500, 1, kTeraz), -1);
        EXPECT_TRUE(stan.Zajety());
        QCoreApplication::processEvents();
        EXPECT_FALSE(stan.Zajety());
    }
};

} // namespace

TEST_F(StanPaliwa, TheInvoicesLoadOnAQueuedCallOnceAndTheWindowsAreTold)
{
    faktury = {{500, kTeraz - 2, 12000, 500}};
    QSignalSpy wczytane(&stan, &TOLPal_StanPal::FakturyWczytane);
    EXPECT_EQ(stan.StanPaliwa(500, 1230.5, kTeraz), -1) << "never loaded inside the caller";
    EXPECT_EQ(ladowan, 0);
    EXPECT_EQ(stan.StanPaliwa(500, 1230.5, kTeraz), -1) << "busy while the load is queued";
    QCoreApplication::processEvents();
    EXPECT_EQ(ladowan, 1);
    EXPECT_EQ(wczytane.count(), 1);
    EXPECT_DOUBLE_EQ(stan.StanPaliwa(500, 1230.5, kTeraz), 19.5);
    stan.ZerujPojazd(500);
    EXPECT_DOUBLE_EQ(stan.StanPaliwa(500, 1230.5, kTeraz), 19.5);
    EXPECT_EQ(ladowan, 1) << "at most one load a run";
    // a load that throws still clears the busy flag
    TOLPal_StanPal drugi;
    drugi.baza = stan.baza;
    drugi.folderTabeli = g.KatalogBaz;
    drugi.ladowanie = [](TOBXML_FakTank &) { throw std::runtime_error("brak sieci"); };
    EXPECT_EQ(drugi.StanPaliwa(500, 1, kTeraz), -1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(drugi.Zajety());
    EXPECT_EQ(drugi.StanPaliwa(500, 1230.5, kTeraz), -1) << "no invoices: unknown";
}

TEST_F(StanPaliwa, TheEstimateComesFromTheLatestInvoiceNotAfterTheTime)
{
    faktury = {
            {500, kTeraz - 5, 10000, 300},
            {500, kTeraz - 2, 12000, 500},
            {500, kTeraz - 2, 12000, 400}, // the same time: the first in table order holds
            {500, kTeraz + 1, 15000, 900}, // after the asked time
            {600, kTeraz - 1, 100, 900},   // a vehicle without a counter
    };
    wczytaj();
    struct Case
    {
        std::int32_t sn;
        double licznik;
        TDateTime czas;
        double oczekiwane;
        const char *why;
    } cases[] = {
            {500, 1230.5, kTeraz, 19.5, "50 L after the refuel, 30.5 L used"},
            {500, 1290, kTeraz - 30 * kMinuta, 0, "more used than the tank held: 0, not negative"},
            {500, 1200, kTeraz - 30 * kMinuta, -1, "a counter not above the refuel's"},
            {500, 1010, kTeraz - 3, 20, "an earlier time takes the earlier invoice"},
            {500, 1010, kTeraz - 6, -1, "no invoice before the time"},
            {600, 50, kTeraz, -1, "a vehicle without a counter has no entry"},
            {700, 50, kTeraz, -1, "KSY31's low word is 0"},
            {800, 50, kTeraz, -1, "unknown vehicle"},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(stan.StanPaliwa(c.sn, c.licznik, c.czas), c.oczekiwane) << c.why;
    EXPECT_EQ(ladowan, 1);
}

TEST_F(StanPaliwa, AnEstimateNearNowIsKeptAndAdvancedByTheCounter)
{
    faktury = {{500, kTeraz - 2, 12000, 500}};
    wczytaj();
    const TRekStanPaliwa *s = Robocze::IndeksSzukaj(stan.Stany().indeks(), 500);
    ASSERT_NE(s, nullptr);

    // 11 minutes away: answered, not stored
    EXPECT_DOUBLE_EQ(stan.StanPaliwa(500, 1210, kTeraz - 11 * kMinuta), 40);
    EXPECT_EQ(s->Czas, 0);
    // within 10 minutes: stored
    EXPECT_DOUBLE_EQ(stan.StanPaliwa(500, 1210, kTeraz - 9 * kMinuta), 40);
    EXPECT_EQ(s->Czas, kTeraz - 9 * kMinuta);
    EXPECT_EQ(s->Licznik, 1210);

    // the change of the invoices does not reach a current estimate
    faktury.clear();
    EXPECT_DOUBLE_EQ(stan.StanPaliwa(500, 1212.5, kTeraz), 37.5) << "advanced by 2.5 L";
    EXPECT_EQ(s->Czas, kTeraz) << "advanced: stamped now";
    EXPECT_DOUBLE_EQ(stan.StanPaliwa(500, 1212.5, kTeraz + kMinuta), 37.5) << "counter unchanged";
    EXPECT_DOUBLE_EQ(stan.StanPaliwa(500, 1250, kTeraz + 2 * kMinuta), 0) << "never below 0";
    EXPECT_DOUBLE_EQ(stan.StanPaliwa(500, 1260, kTeraz + 3 * kMinuta), 0);

    // a time not after the estimate's derives again
    EXPECT_DOUBLE_EQ(stan.StanPaliwa(500, 1230.5, kTeraz - kMinuta), 19.5);
    // a day later the estimate is not current: derived again from the invoices
    teraz = kTeraz + 1.01;
    EXPECT_DOUBLE_EQ(stan.StanPaliwa(500, 1230.5, teraz), 19.5);
}

TEST_F(StanPaliwa, ResettingAVehicleRereadsTheLocalInvoices)
{
    faktury = {{500, kTeraz - 2, 12000, 500}};
    wczytaj();
    EXPECT_DOUBLE_EQ(stan.StanPaliwa(500, 1210, kTeraz), 40);
    // the invoice editor saved a new refuel of the vehicle into the local table
    {
        TOBXML_FakTank t(nullptr, g.KatalogBaz);
        auto r = t.NowyRekord();
        r->SN = 500;
        r->DATA = kTeraz - kMinuta * 30;
        r->NAZWA = TOBXML_FakTank::NazwaFaktury(500, r->DATA);
        r->I_LPL = 12150;
        r->I_PPL = 700;
        t.Dodaj(std::move(r));
        ASSERT_TRUE(t.Zapisz());
    }
    EXPECT_DOUBLE_EQ(stan.StanPaliwa(500, 1221, kTeraz + kMinuta), 29) << "still current";
    stan.ZerujPojazd(500);
    EXPECT_DOUBLE_EQ(stan.StanPaliwa(500, 1221, kTeraz + 2 * kMinuta), 64);
}

// A new or imported invoice carries no counter reading (I_LPL 0) until the server fills it: it
// must not read as an empty tank, and an earlier invoice with a reading still anchors.
TEST_F(StanPaliwa, OnlyInvoicesWithACounterReadingAnchorTheEstimate)
{
    faktury = {
            {500, kTeraz - 5, 10000, 300},
            {500, kTeraz - 2, 0, 500}, // a fresh invoice, not filled yet
            {500, kTeraz - 1, 0, 0},   // an imported one
            {600, kTeraz - 2, 0, 900}, // ...and not a vehicle's only invoice
    };
    pojazdy.ZbudujBaze({pojazd(1, 500, 1), pojazd(2, 600, 1)}, {}, false);
    wczytaj();
    struct Case
    {
        std::int32_t sn;
        double licznik;
        TDateTime czas;
        double oczekiwane;
        const char *why;
    } cases[] = {
            {500, 1010, kTeraz, 20, "the latest invoice with a reading holds: 30 L - 10 L"},
            {500, 1010, kTeraz - 1.5, 20, "between the unfilled ones: the same"},
            {500, 1010, kTeraz - 6, -1, "none with a reading before the time"},
            {600, 50, kTeraz, -1, "only unfilled invoices: unknown, not 0"},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(stan.StanPaliwa(c.sn, c.licznik, c.czas), c.oczekiwane) << c.why;
}
