// The driver's event collection of the working-time report against the emulator: a truck
// driver's week downloaded on queue 1 and his events collected from the day caches, compared with
// the simulation's own events of his truck.
#include "core/RoboczeDaty.h"
#include "e2e/ReportE2eSupport.h"
#include "events/CacheDanychB.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "tacho/EV_ZbieranieCzasuPracy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace evczpzbiore2e {

using namespace czas_pracy;

class Okno : public TOknoZbierania
{
public:
    std::vector<TWynikZbierania> wyniki;
    QStringList komunikaty;
    void Komunikat(const QString &t, const QString &) override { komunikaty << t; }
    void Zebrano(TWynikZbierania w) override { wyniki.push_back(w); }
};

// One run of the collected list: the times of its events and of the separator closing it.
struct Bieg
{
    std::vector<double> czasy;
    double separator = 0;
    bool operator==(const Bieg &) const = default;
};

void PrintTo(const Bieg &b, std::ostream *os)
{
    *os << b.czasy.size() << " events " << std::fixed << (b.czasy.empty() ? 0 : b.czasy.front())
        << ".." << (b.czasy.empty() ? 0 : b.czasy.back()) << " closed " << b.separator;
}

class EvCzpZbiorE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 6; }

    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        nazwy = std::make_unique<TOCacheDanychB>();
        ASSERT_EQ(OEventyToLocalCache, queue.get()) << "the run queues on the program's queue";
        const auto &vs = server->fleet().vehicles();
        for (const fleetsim::VehicleSpec &v : vs)
            if (v.kind == fleetsim::VehicleKind::Truck && !v.drivers.empty() && ciezarowka < 0)
                ciezarowka = v.index;
        ASSERT_GE(ciezarowka, 0) << "the fleet has a truck with a driver";
        kierowca = vs[std::size_t(ciezarowka)].drivers[0].id;
    }
    void TearDown() override
    {
        nazwy.reset();
        RaportEmulatoraTest::TearDown();
    }

    // The week from Monday eight days before the emulator's today to the Sunday after it.
    static constexpr int kPoniedzialek = kDzien - 8;
    static constexpr int kNiedziela = kDzien - 2;

    // "Wyznacz" for the driver over the week, waited for until its step after the download is over.
    void wyznacz(TZbieranieCzasuPracy &z, Okno &okno)
    {
        z.UstawOkno(&okno);
        z.UstawZegar([] { return kDzien + 15.5 / 24; });
        opcje.Rekord.ustawPrzelacznik(TRekOpcjeRTar::Okres2Tyg, true);
        z.UstawOpcje(&opcje.Rekord);
        z.IdKierowcy = kierowca;
        z.Okres = {kPoniedzialek, 0, kNiedziela, (23 * 60 + 59) / 1440.0};
        ASSERT_EQ(z.Wyznacz(), TZbieranieCzasuPracy::TStart::Pobieranie);
        EXPECT_TRUE(z.Zajety());
        ASSERT_TRUE(velmo::test::waitPumping([&] { return !okno.wyniki.empty(); }, 120000));
        EXPECT_EQ(okno.wyniki, std::vector<TWynikZbierania>{TWynikZbierania::Zebrano});
        EXPECT_TRUE(okno.komunikaty.isEmpty()) << okno.komunikaty.join('|').toStdString();
    }

    // The driver's runs as the simulation made the events of his truck, over the days the
    // collection reads that the download brought: from two days before the week to its end.
    std::vector<Bieg> biegiSymulacji()
    {
        std::vector<fleetsim::EventRecord> zdarzenia;
        for (int d = kPoniedzialek - 2; d <= kNiedziela; ++d) {
            auto dzien = server->backend().markedEvents(
                    "demo", ciezarowka, d, d + 1 - fleetsim::kSecond / 2, kDzien + 15.5 / 24);
            zdarzenia.insert(zdarzenia.end(), dzien.begin(), dzien.end());
        }
        std::vector<Bieg> biegi;
        bool otwarty = false;
        for (const fleetsim::EventRecord &e : zdarzenia) {
            // the tachograph state word has bit 31: it never equals a driver id
            const bool jego = std::find(e.Id.begin(), e.Id.end(), kierowca) != e.Id.end();
            if (jego) {
                if (!otwarty)
                    biegi.emplace_back();
                otwarty = true;
                biegi.back().czasy.push_back(e.Czas);
            } else if (otwarty) {
                otwarty = false;
                biegi.back().separator = e.Czas;
            }
        }
        if (otwarty)
            biegi.back().separator = zdarzenia.back().Czas;
        return biegi;
    }

    // The collected list checked against the contract, as runs.
    std::vector<Bieg> biegiZebrane(const ListaZdarzen &l)
    {
        std::vector<Bieg> biegi;
        EXPECT_FALSE(l.empty());
        if (l.empty())
            return biegi;
        EXPECT_TRUE(CzySeparator(l.front()));
        EXPECT_TRUE(CzySeparator(l.back()));
        for (std::size_t i = 1; i < l.size(); ++i) {
            EXPECT_FALSE(CzySeparator(l[i]) && CzySeparator(l[i - 1])) << i;
            if (CzySeparator(l[i])) {
                if (!CzySeparator(l[i - 1]))
                    biegi.back().separator = l[i].Czas();
                continue;
            }
            EXPECT_TRUE(NosiKierowce(l[i], kierowca)) << "record " << i;
            EXPECT_EQ(l[i].SN(), server->fleet().vehicles()[std::size_t(ciezarowka)].sn);
            if (CzySeparator(l[i - 1]) || biegi.empty())
                biegi.emplace_back();
            biegi.back().czasy.push_back(l[i].Czas());
        }
        return biegi;
    }

    std::unique_ptr<TOCacheDanychB> nazwy;
    velmo::WorkingTimeReportOptions opcje;
    int ciezarowka = -1;
    std::int32_t kierowca = 0;
};

TEST_F(EvCzpZbiorE2e, WeekOfATruckDriverFoundByTheWidenedSearchMatchesTheSimulation)
{
    TZbieranieCzasuPracy z;
    Okno okno;
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
        z.WybranePojazdy.push_back(v.id);
    wyznacz(z, okno);

    // every vehicle downloaded on queue 1, from two days before the week to its end
    EXPECT_GT(downloads(), 0u);
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
        for (int d = kPoniedzialek - 2; d <= kNiedziela; ++d)
            EXPECT_TRUE(QFile::exists(dir.path() + "CacheE/" + EV_Odczyt::NazwaPlikuDnia(v.sn, d)))
                    << v.index << " " << d;

    // the driver is bound to his truck: the search finds it alone, dated the day after the week
    ASSERT_EQ(z.PojazdyKierowcy.size(), 1u);
    EXPECT_EQ(z.PojazdyKierowcy[0].IdPojazdu,
              server->fleet().vehicles()[std::size_t(ciezarowka)].id);
    EXPECT_EQ(z.PojazdyKierowcy[0].Data, QString::fromLatin1(Robocze::DataTekst(kNiedziela + 1)));

    const std::vector<Bieg> oczekiwane = biegiSymulacji();
    ASSERT_FALSE(oczekiwane.empty()) << "the driver worked in the week";
    EXPECT_EQ(biegiZebrane(z.Zdarzenia()), oczekiwane);

    // each of his working days of the week is one run, from the day's first switching on (his
    // card goes in) to its last switching off
    for (int d = kPoniedzialek; d <= kNiedziela; ++d) {
        const fleetsim::DayTruth &t = truth(ciezarowka, d);
        if (!t.working)
            continue;
        const auto bieg = std::find_if(oczekiwane.begin(), oczekiwane.end(), [&](const Bieg &b) {
            return std::abs(b.czasy.front() - t.firstIgnition) < fleetsim::kSecond / 2;
        });
        EXPECT_NE(bieg, oczekiwane.end()) << "day " << d;
    }
}

TEST_F(EvCzpZbiorE2e, DriversVehicleListFromTheCardSightingsReadsHisTruck)
{
    ASSERT_EQ(dx.PobierzPelnaListe(), 200);
    nazwy->PrzejmijKTCHSerwera();
    TZbieranieCzasuPracy z;
    Okno okno;
    z.IdKierowcy = kierowca;
    z.OdswiezPojazdyKierowcy();
    ASSERT_EQ(z.PojazdyKierowcy.size(), 1u);
    EXPECT_EQ(z.PojazdyKierowcy[0].IdPojazdu,
              server->fleet().vehicles()[std::size_t(ciezarowka)].id);
    EXPECT_EQ(z.LiniePojazdow().size(), 1);
    // only his truck chosen for the download
    z.WybranePojazdy = {z.PojazdyKierowcy[0].IdPojazdu};
    EXPECT_EQ(z.ListaSN(),
              QByteArray::number(server->fleet().vehicles()[std::size_t(ciezarowka)].sn));
    wyznacz(z, okno);
    EXPECT_EQ(biegiZebrane(z.Zdarzenia()), biegiSymulacji());
}

} // namespace evczpzbiore2e
