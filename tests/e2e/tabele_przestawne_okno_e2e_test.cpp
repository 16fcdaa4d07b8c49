// The pivot tables window against the emulator over loopback: "Wyznacz" from the daily sums of
// five vehicles over two past weeks gives per vehicle the distance, driving time, fuel and
// invoice litres of the simulation and of the statistics report over the same days, the drivers'
// rows carry the emulator's drivers with their own figures; "Przelicz" has the server
// recalculate first and then computes again; the hidden event path gives the daily-sum path's
// distance and driving time per vehicle-day within the sampling, alike on one and on several
// workers; the layout goes into a periodic report's folder.
#include "e2e/ReportE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/IndeksCacheE.h"
#include "fleetsim/Invoices.h"
#include "reporting/pivot/EV_DataSource.h"
#include "reporting/pivot/EV_RStatNowy_Pola.h"
#include "reporting/pivot/EV_RStatNowy_Zdarzenia.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotLayout.h"
#include "reporting/statistics/EV_RStat_Obliczenia.h"
#include "reporting/ui/pivot/EV_RaportStatystycznyNowy.h"
#include "shell/ui/PasekPrzeliczenia.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/TabeleWspolne.h"
#include "tables/ZnanePojazdy.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

class TabelePrzestawneOkno : public velmo::test::RaportEmulatoraTest
{
protected:
    static constexpr int kPierwszy = kDzien - 14, kOstatni = kDzien - 1;

    int liczbaPojazdow() const override { return 5; }

    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        if (HasFatalFailure())
            return;
        const fleetsim::FleetModel &fleet = server->fleet();
        glowny::TabelaKierowcow = std::make_shared<TOBXML_Kierowcy>();
        for (const fleetsim::VehicleSpec &v : fleet.vehicles())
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
        names = std::make_unique<TOCacheDanychB>();
        // the invoices of the period in the fuel table, as the background import leaves them
        velmo::ustawCzyJestPojazdSN(
                [&fleet](std::int32_t sn) { return fleet.bySn(sn) != nullptr; });
        {
            TOBXML_FakTank t;
            ASSERT_EQ(t.PobierzOkno(kPierwszy - 1, kOstatni + 1, false), 200);
            ASSERT_TRUE(t.Zapisz());
        }
        okno = std::make_unique<TOEV_RaportStatystycznyNowy>();
        std::vector<std::int32_t> ids;
        for (const fleetsim::VehicleSpec &v : fleet.vehicles())
            ids.push_back(v.id);
        okno->UstawPojazdy(ids);
        okno->UstawOkres(kPierwszy, kOstatni);
        okno->KolejkujSumy = [this](const TRekPobrEV &z) {
            queue->DodajZadanieSum(false, false, z.Pojazdy, z.DzienOd, z.DzienDo, 0, 0, 0,
                                   z.Przelicz, z.PoZakonczeniu, z.Opis, z.Kolejka);
        };
        okno->KolejkujZdarzenia
                = [this](const QByteArray &sns, std::int64_t od, std::int64_t doKonca,
                         bool przelicz, std::function<void()> gotowe) {
                      EV_RStatNowy_Zdarzenia::ZlecPobranie(*queue, sns, od, doKonca, przelicz,
                                                           std::move(gotowe));
                  };
        okno->PasekPrzeliczenia()->Logika().ustawOkres(5);
        // the event path counts the odometer the daily sums count
        okno->OpcjeROgol.Rekord.ustawLiczbe(TRekOpcjeROgol::ZrodloLKM, 2);
    }
    void TearDown() override
    {
        okno.reset();
        names.reset();
        glowny::TabelaKierowcow.reset();
        velmo::ustawCzyJestPojazdSN({});
        RaportEmulatoraTest::TearDown();
    }

    // A computation started by one of the window's buttons, followed to its end.
    void licz(QPushButton *przycisk)
    {
        przycisk->click();
        ASSERT_TRUE(velmo::test::waitPumping([&] { return okno->Zakonczono && okno->Wolny(); },
                                             180000));
    }

    struct Sumy
    {
        std::int64_t metry = 0, sekundy = 0;
        double litry = 0, faktury = 0;
        int wiersze = 0;
    };
    // The rows' figures per vehicle (day -1) or per vehicle-day.
    std::map<std::pair<std::int32_t, int>, Sumy> sumy(bool dniami) const
    {
        std::map<std::pair<std::int32_t, int>, Sumy> m;
        const TEVSummaryDataSource &z = okno->Zrodlo();
        for (int i = 0; i < z.LiczbaWierszy(); ++i) {
            const TDaySummaryExt &r = z.Wiersz(i);
            Sumy &s = m[{r.SN, dniami ? int(r.Dzien) : -1}];
            s.metry += r.Dystans;
            s.sekundy += r.CzasJazdy;
            s.litry += r.Zuzycie;
            s.faktury += r.ZatankowanoFV;
            ++s.wiersze;
        }
        return m;
    }
    QStringList wiersze() const
    {
        QStringList l;
        const TEVSummaryDataSource &z = okno->Zrodlo();
        for (int i = 0; i < z.LiczbaWierszy(); ++i) {
            const TDaySummaryExt &r = z.Wiersz(i);
            l << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                            .arg(r.SN)
                            .arg(double(r.Dzien))
                            .arg(r.Kierowca, r.Kraj, r.Okres)
                            .arg(r.Dystans)
                            .arg(r.CzasJazdy);
        }
        return l;
    }

    std::unique_ptr<TOCacheDanychB> names;
    std::unique_ptr<TOEV_RaportStatystycznyNowy> okno;
};

} // namespace

TEST_F(TabelePrzestawneOkno, DailySumsGiveEachVehiclesTotalsOfTheTruthAndOfTheStatistics)
{
    licz(okno->bSumyDzienne());
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    const auto naPojazd = sumy(false);
    const fleetsim::FleetModel &fleet = server->fleet();

    // the statistics report over the same days from their events, its invoices from the same
    // table
    {
        QByteArray sns;
        for (const fleetsim::VehicleSpec &v : fleet.vehicles())
            sns += (sns.isEmpty() ? "" : ",") + QByteArray::number(v.sn);
        bool done = false;
        queue->DodajZadanie(
                sns, kPierwszy - 2, kOstatni + 2, 0, 0, 0, false, [&] { done = true; },
                QStringLiteral("Statystyka"), 1);
        ASSERT_TRUE(velmo::test::waitPumping([&] { return done; }, 120000));
    }
    namespace S = EV_RStat_Obliczenia;
    S::ListaWierszy rows;
    std::vector<S::TZadaniePojazdu> jobs;
    S::TUstawieniaObliczen u;
    EV_ROgol_Opcje::OpcjeDomyslne(u.OpcjeROgol);
    u.Od = kPierwszy;
    u.Do = kOstatni + 86399.0 / 86400;
    TOBXML_FakTank tabela;
    tabela.Wczytaj();
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        S::TRekEkran &w = S::DodajPojazd(rows, v.id, [&v](std::int32_t) {
            S::TDanePojazdu d;
            d.Nazwa = QString::fromStdString(v.name);
            return d;
        });
        std::vector<TRekBXML_FakTank *> lista;
        tabela.FakturyPojazduWOkresie(v.sn, lista, u.Od, u.Do);
        std::vector<S::TFaktura> faktury;
        for (const TRekBXML_FakTank *f : lista)
            faktury.push_back({f->DATA, LitryFaktury(*f)});
        jobs.push_back(S::PrzygotujZadanie(w, u, names.get(), faktury));
    }
    TOEV_Odczyt reader;
    const EV_Odczyt::TIndeksCacheE index = EV_Odczyt::TIndeksCacheE::Wczytaj(reader.folder());
    S::TParametryFloty p;
    p.Watki = 2;
    ASSERT_EQ(S::ObliczFlote(rows, jobs, index, u, p), liczbaPojazdow());

    int porownane = 0, zFakturami = 0;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        std::int64_t metry = 0, sekundy = 0;
        double litry = 0, faktury = 0;
        // whole days only: no night tour running into or out of the period
        bool zwykly = !truth(v.index, kPierwszy - 1).night;
        for (int d = kPierwszy; d <= kOstatni; ++d) {
            const fleetsim::DayTruth &t = truth(v.index, d);
            zwykly = zwykly && !t.night;
            metry += t.distanceM;
            sekundy += t.drivingSeconds;
            litry += t.fuelUsedL;
        }
        // the invoices the emulator made of the vehicle's refuels, dated in the period
        for (const fleetsim::InvoiceTruth &f : fleetsim::simulatedInvoices(
                     fleet, {v.index}, kPierwszy, kOstatni + 86399.0 / 86400, kOstatni + 2))
            faktury += f.litres;
        const auto it = naPojazd.find({v.sn, -1});
        ASSERT_NE(it, naPojazd.end()) << v.index;
        const Sumy &s = it->second;
        const TRekEV_PodsumowanieOgolne &st = rows[std::size_t(v.index)]->Podsumowanie;
        // invoices are whole records of the table: equal to the litres billed, in both reports
        EXPECT_NEAR(s.faktury, faktury, 0.01) << v.index;
        EXPECT_NEAR(st.Serwer96(), faktury, 0.01) << v.index;
        zFakturami += faktury > 0;
        if (!zwykly)
            continue;
        ++porownane;
        EXPECT_NEAR(double(s.metry), double(metry), 1000) << v.index;
        EXPECT_NEAR(double(s.sekundy), double(sekundy), 120) << v.index;
        EXPECT_NEAR(s.litry, litry, 1.0 + 0.02 * litry) << v.index;
        EXPECT_NEAR(double(s.metry), st.Dystans(), 1000) << v.index;
        EXPECT_NEAR(double(s.sekundy), st.CzasJazdy() * 86400, 120) << v.index;
        EXPECT_NEAR(s.litry, st.ZuzyciePoziom(), 1.0 + 0.02 * litry) << v.index;
    }
    EXPECT_GT(porownane, 0);
    EXPECT_GT(zFakturami, 0);

    // the drivers' rows: the emulator's drivers, each day's rows adding up to the day's distance
    std::set<QString> kierowcy;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        for (const fleetsim::DriverSpec &k : v.drivers) {
            const QStringList n = QString::fromStdString(k.name).split(u' ');
            kierowcy.insert(n.value(0));
        }
    int wierszeKierowcow = 0;
    const TEVSummaryDataSource &z = okno->Zrodlo();
    for (int i = 0; i < z.LiczbaWierszy(); ++i) {
        const TDaySummaryExt &r = z.Wiersz(i);
        if (r.Okres == QStringLiteral("Całość"))
            continue;
        ++wierszeKierowcow;
        bool znany = false;
        for (const QString &nazwisko : kierowcy)
            znany = znany || r.Kierowca.contains(nazwisko);
        EXPECT_TRUE(znany) << r.Kierowca.toStdString();
    }
    EXPECT_GT(wierszeKierowcow, 0);
    for (const auto &[klucz, s] : sumy(true)) {
        const fleetsim::VehicleSpec &v = *fleet.bySn(klucz.first);
        const fleetsim::DayTruth &t = truth(v.index, klucz.second);
        if (t.night || truth(v.index, klucz.second - 1).night)
            continue;
        EXPECT_NEAR(double(s.metry), double(t.distanceM), 100) << v.index << " " << klucz.second;
    }

    // the layout goes into a periodic report's folder
    const QString raport = dir.file(QStringLiteral("autoraport/"));
    okno->ZapiszUstawieniaDo(raport);
    const QString kopia = raport + QStringLiteral("raporty/statystyki_nowe/ustawienia.ini");
    ASSERT_TRUE(QFileInfo::exists(kopia));
    velmo::pivot::PivotEngine e;
    EV_RStatNowy::UtworzPola(e);
    e.setFieldVisible(EV_DataSource::pKraj, false);
    velmo::pivot::loadLayout(e, kopia);
    EXPECT_EQ(e.areaFields(velmo::pivot::Area::Row),
              (std::vector<int>{EV_DataSource::pPojazd, EV_DataSource::pKraj}));
}

TEST_F(TabelePrzestawneOkno, PrzeliczHasTheServerRecalculateAndThenComputesAgain)
{
    licz(okno->bSumyDzienne());
    const QStringList przed = wiersze();
    ASSERT_FALSE(przed.isEmpty());
    const auto zlecenia = [this] {
        return server->log().entriesFor("WyznaczEventyDlaWieluPojazdow").size();
    };
    const std::size_t z0 = zlecenia(), sumy0 = server->log().entriesFor("GetEVSumyDzienne3").size();

    // checked before "Wyznacz": the download has the server recalculate and fetches the days anew
    queue->ustawOkresPrzeliczania(20);
    okno->cbPrzelicz()->setChecked(true);
    licz(okno->bSumyDzienne());
    EXPECT_EQ(zlecenia(), z0 + 1);
    EXPECT_GT(server->log().entriesFor("GetEVSumyDzienne3").size(), sumy0);
    EXPECT_FALSE(okno->cbPrzelicz()->isChecked());
    EXPECT_EQ(wiersze(), przed) << "the same figures after the recalculation";

    // checked when the download ends: the recalculation panel runs the job, then the rows are
    // computed again
    okno->cbPrzelicz()->setChecked(true);
    okno->Zakonczono = false;
    okno->PoPobraniuSum();
    EXPECT_EQ(zlecenia(), z0 + 2);
    ASSERT_TRUE(
            velmo::test::waitPumping([&] { return okno->Zakonczono && okno->Wolny(); }, 120000));
    EXPECT_FALSE(okno->cbPrzelicz()->isChecked());
    EXPECT_FALSE(okno->PasekPrzeliczenia()->isVisible());
    EXPECT_EQ(wiersze(), przed);
}

TEST_F(TabelePrzestawneOkno, TheEventPathGivesTheDailySumsDistanceAndDrivingTimeOnAnyWorkers)
{
    licz(okno->bSumyDzienne());
    const auto zSum = sumy(true);
    ASSERT_FALSE(zSum.empty());

    okno->Watki = 1;
    licz(okno->bSzybko());
    EXPECT_FALSE(server->log().entriesFor("PrzeslijEventy2").empty());
    const QStringList szeregowo = wiersze();
    const auto zeZdarzen = sumy(true);
    okno->Watki = 4;
    licz(okno->bWyznacz());
    EXPECT_EQ(wiersze(), szeregowo) << "the rows of one worker";

    int porownane = 0;
    for (const auto &[klucz, s] : zSum) {
        const fleetsim::VehicleSpec &v = *server->fleet().bySn(klucz.first);
        const auto &ev = server->fleet().day(v.index, klucz.second)->events;
        std::int64_t krokM = 0, krokS = 0;
        for (std::size_t i = 1; i < ev.size(); ++i) {
            krokM = std::max<std::int64_t>(krokM, std::abs(ev[i].Licznik2 - ev[i - 1].Licznik2));
            krokS = std::max<std::int64_t>(krokS,
                                           std::llround((ev[i].Czas - ev[i - 1].Czas) * 86400));
        }
        const auto it = zeZdarzen.find(klucz);
        ASSERT_NE(it, zeZdarzen.end()) << klucz.first << " " << klucz.second;
        EXPECT_NEAR(double(it->second.metry), double(s.metry), double(krokM))
                << klucz.first << " " << klucz.second;
        EXPECT_NEAR(double(it->second.sekundy), double(s.sekundy), double(krokS))
                << klucz.first << " " << klucz.second;
        ++porownane;
    }
    EXPECT_EQ(porownane, int(zeZdarzen.size())) << "no vehicle-day on one path only";
}
