// The per-diem report window against the emulator: three drivers with tours abroad over a
// fortnight, their vehicles downloaded through the report queue over loopback, and "Wyznacz"'s
// rows, routes, "Chronologia" and details pages set against the simulation's own country stays;
// the part-day amounts computed here from those stays with the bands of the rules; a target
// country and "Każdy kraj osobno" changing exactly that route; a changed option valuing the rows
// again; the mobile page listing what the simulation's drivers reported.
#include "costs/ui/RaportDiet.h"

#include "core/RoboczeDaty.h"
#include "costs/Diety.h"
#include "costs/DietyMobilne.h"
#include "costs/DietyTrasy.h"
#include "costs/ui/DietyOpcje.h"
#include "costs/ui/DietyStronaSzczegolow.h"
#include "costs/ui/DietySzczegolyStrony.h"
#include "e2e/KursyNBPE2eSupport.h"
#include "e2e/ReportE2eSupport.h"
#include "fleetsim/Activities.h"
#include "maps/NazwyKrajow.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/pivot/PivotView.h"
#include "tables/BXML_Kierowcy.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

using namespace velmo;

constexpr double kDreSecond = 1.0 / 86400.0;
constexpr int kDrePL = 36;

class DietyRaportE2e : public test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 10; }

    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        if (HasFatalFailure())
            return;
        firstDay = kDzien - 14;
        // the national bank's tables are the emulator's
        g.ConfigCfg.KursyWalut_Adres
                = QStringLiteral("http://127.0.0.1:%1/Kursy/xml/").arg(server->port());
        lastDay = kDzien - 1;
        // the account's drivers table (the device's driver number is the server id) and the
        // three drivers whose fortnight holds a stay abroad
        TOBXML_Kierowcy t;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(t.PlikXML).path()));
        const fleetsim::FleetModel &fleet = server->fleet();
        for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
            for (const fleetsim::DriverSpec &k : v.drivers) {
                if (t.KierowcaWgId(k.id))
                    continue;
                auto r = t.NowyRekord();
                r->I_ID = k.id;
                r->XID = k.id;
                const QString name = QString::fromStdString(k.name);
                r->S_NZ = name.section(u' ', 0, 0);
                r->S_NW = name.section(u' ', 1);
                t.Dodaj(std::move(r));
                t.Sortuj();
                bool abroad = false;
                for (const fleetsim::CountryStay &s : fleet.countryStays(k.id, firstDay, lastDay))
                    abroad = abroad || s.country != kDrePL;
                if (abroad && chosen.size() < 3)
                    chosen.push_back(k.id);
            }
        }
        ASSERT_EQ(chosen.size(), 3u) << "the fleet has fewer than three drivers abroad";
        ASSERT_TRUE(t.Zapisz());
    }

    // The window on the program's reader and server access, the drivers' vehicles as the
    // simulation bound them (each dated the driver's last day in it).
    std::unique_ptr<TORaportDiet> window()
    {
        TORaportDiet::Uslugi u;
        u.Download = [this](const QByteArray &vehicles, std::int32_t a, std::int32_t b, bool r,
                            std::function<void()> done) {
            queue->DodajZadanie(vehicles, a, b, 0, 0, 0, r, std::move(done),
                                QStringLiteral("Raport diet"), 1);
        };
        u.DetailsQueue = [this] { return queue.get(); };
        u.DriverName = [this](std::int32_t id) { return driverName(id); };
        u.DriverVehicleSNs = [this](std::int32_t id) {
            std::vector<std::int32_t> sns;
            for (const auto &b : bindings(id))
                sns.push_back(server->fleet().vehicles()[std::size_t(b.first)].sn);
            return sns;
        };
        TDriverJourneyServices s = TDriverJourneyServices::Program(reader);
        s.DriverVehicles = [this](std::int32_t id, std::vector<TOCacheDanychB::TPozycjaKTCH> &l) {
            for (const auto &b : bindings(id))
                l.push_back({server->fleet().vehicles()[std::size_t(b.first)].id,
                             QString::fromLatin1(Robocze::DataTekst(b.second))});
        };
        s.VehicleSN = [this](std::int32_t id) {
            for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
                if (v.id == id)
                    return v.sn;
            return 0;
        };
        s.VehicleNameOfSN = [this](std::int32_t sn) -> QString {
            for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
                if (v.sn == sn)
                    return QString::fromStdString(v.name);
            return QStringLiteral("Brak:") + QString::number(sn);
        };
        s.DriverName = [this](std::int32_t id) { return driverName(id); };
        TMobileAppServices m = TMobileAppServices::Program();
        m.DriverNameOfXid = [this](std::int32_t xid) { return driverName(xid); };
        auto w = std::make_unique<TORaportDiet>(nullptr, std::move(u), std::move(s), std::move(m));
        w->UstawOkres(firstDay, lastDay + 86399 * kDreSecond);
        w->Opcje().Przelaczniki.value(QStringLiteral("CountryListChk"))->setChecked(false);
        w->Opcje().Przelaczniki.value(QStringLiteral("TimeBaseChk"))->setChecked(true);
        w->UstawKierowcow(chosen);
        // the rates of the emulator's national bank for the period's last day ("Aktualizuj")
        const QDate ostatni = velmo::toQDateTime(lastDay).date();
        w->Opcje().CurrencyDateEdit->setDate(ostatni);
        w->Opcje().UpdateCurrenciesBtnClick();
        EXPECT_TRUE(ui->messages().contains(QStringLiteral("Gotowe"))) << ui->messages().join(u'|').toStdString();
        return w;
    }

    void compute(TORaportDiet &w)
    {
        w.bSumyDzienneClick();
        ASSERT_TRUE(test::waitPumping([&] { return !w.Zajety(); }, 120000));
    }

    QString driverName(std::int32_t id) const
    {
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            for (const fleetsim::DriverSpec &k : v.drivers)
                if (k.id == id)
                    return QString::fromStdString(k.name);
        return QString::number(id);
    }

    // The vehicles (indexes) the driver drove in the fortnight with his last day in each.
    std::vector<std::pair<int, TDateTime>> bindings(std::int32_t id) const
    {
        std::map<int, TDateTime> last;
        for (const fleetsim::DriverStint &s :
             server->fleet().driverStints(id, firstDay, lastDay))
            last[s.vehicleIndex] = std::max(last[s.vehicleIndex], TDateTime(s.day));
        return {last.begin(), last.end()};
    }

    // The driver's rows in their order.
    std::vector<const TRateRecord *> rowsOf(const TORaportDiet &w, std::int32_t id) const
    {
        std::vector<const TRateRecord *> out;
        for (int i = 0; i < w.Stawki().Count(); ++i)
            if (w.Stawki().Rate(i)->DriverId == id)
                out.push_back(w.Stawki().Rate(i));
        return out;
    }

    // The time part of a stay abroad, cut into the route's travel days and valued by the bands
    // (a third up to 480 minutes, a half up to 720, a full day above), at the average rate.
    static double expectedTimeRate(double routeStart, double entry, double exit, double daily)
    {
        auto band = [daily](double from, double to) {
            const long long minutes = static_cast<long long>(std::floor((to - from) * 1440 + 1e-6));
            if (minutes <= 0)
                return 0.0;
            return minutes <= 480 ? daily / 3 : (minutes <= 720 ? daily / 2 : daily);
        };
        const double tod = routeStart - std::floor(routeStart);
        double boundary = std::floor(entry) + tod;
        if (boundary > entry)
            boundary -= 1;
        double value = 0;
        for (double from = entry; from < exit;) {
            const double to = std::min(exit, boundary + 1);
            value += band(from, to);
            from = to;
            boundary += 1;
        }
        return value;
    }

    TOEV_Odczyt reader;
    int firstDay = 0, lastDay = 0;
    std::vector<std::int32_t> chosen;
};

TEST_F(DietyRaportE2e, RowsRoutesChronologyAndDetailsFollowTheSimulatedStays)
{
    std::unique_ptr<TORaportDiet> w = window();
    compute(*w);
    ASSERT_GT(downloads(), 0u);
    // the average daily rate in PLN at the options' exchange rate of its currency
    const QString currency = w->Opcje().Tekst(QStringLiteral("AvgRateCbx"));
    const double exchange = w->Opcje().ExchangeRate(currency);
    // the bank's rate of the table the options took (the last one on or before the period's end)
    {
        const velmo::DateTimeParts t = velmo::decodeDateTime(w->Opcje().DataKursow());
        const auto tabela = velmo::test::tabelaKursowNBP(fleetsim::Dzien{t.year, t.month, t.day});
        if (currency != QLatin1String("PLN")) {
            ASSERT_TRUE(tabela.count(currency)) << currency.toStdString();
            EXPECT_DOUBLE_EQ(exchange, tabela.at(currency).second / tabela.at(currency).first);
        }
    }
    const double daily = w->Opcje().Liczba(QStringLiteral("AvgRateEdit")) * exchange;
    ASSERT_GT(daily, 0);
    int abroadRows = 0;
    for (std::int32_t id : chosen) {
        SCOPED_TRACE("driver " + std::to_string(id));
        const std::vector<fleetsim::CountryStay> stays
                = server->fleet().countryStays(id, firstDay, lastDay);
        const std::vector<const TRateRecord *> rows = rowsOf(*w, id);
        ASSERT_EQ(rows.size(), stays.size());
        std::set<int> routes;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("stay " + std::to_string(i));
            const TRateRecord &r = *rows[i];
            const fleetsim::CountryStay &s = stays[i];
            EXPECT_EQ(r.CountryNo, s.country);
            EXPECT_EQ(r.CountryName, NazwyKrajow::Nazwa(s.country));
            EXPECT_NEAR(r.StartTime, s.entry, kDreSecond);
            EXPECT_NEAR(r.EndTime, s.exit, kDreSecond);
            for (int vi : s.vehicles)
                EXPECT_TRUE(r.Vehicles.contains(
                        QString::fromStdString(server->fleet().vehicles()[std::size_t(vi)].name)));
            // a route leaves Poland and comes back: a stay in Poland after one abroad opens the next
            if (i > 0 && s.country == kDrePL && stays[i - 1].country != kDrePL) {
                EXPECT_EQ(r.RouteNo, rows[i - 1]->RouteNo + 1);
            } else if (i > 0) {
                EXPECT_EQ(r.RouteNo, rows[i - 1]->RouteNo);
            }
            routes.insert(r.RouteNo);
            if (s.country != kDrePL) {
                ++abroadRows;
                EXPECT_NEAR(r.TimeRate, expectedTimeRate(r.RouteStart, s.entry, s.exit, daily),
                            1e-6);
            } else {
                EXPECT_EQ(r.TimeRate, 0);
            }
        }
        EXPECT_EQ(w->Trasy().Count() > 0, true);
        // every details page holds the driver's stays of the period
        TDetailsReportPage *p = w->StronySzczegolow().Page(id);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->DataSource()->Count(), int(stays.size()));
        for (int i = 0; i < p->DataSource()->Count(); ++i) {
            EXPECT_EQ(p->DataSource()->Detail(i)->CountryNo, stays[std::size_t(i)].country);
            EXPECT_NEAR(p->DataSource()->Detail(i)->EntryTime, stays[std::size_t(i)].entry,
                        kDreSecond);
        }
    }
    EXPECT_GT(abroadRows, 0);
    EXPECT_EQ(w->Chronologia().Count(), w->Stawki().Count());
}

TEST_F(DietyRaportE2e, TargetCountryAndOptionsChangeExactlyWhatTheyShould)
{
    std::unique_ptr<TORaportDiet> w = window();
    compute(*w);
    // a route with two countries abroad
    const TRateRecord *pick = nullptr;
    for (int i = 0; i < w->Stawki().Count() && !pick; ++i) {
        const TRateRecord *r = w->Stawki().Rate(i);
        if (r->CountryNo == kDrePL)
            continue;
        for (int j = 0; j < w->Stawki().Count(); ++j) {
            const TRateRecord *o = w->Stawki().Rate(j);
            if (o->DriverId == r->DriverId && o->RouteNo == r->RouteNo && o->CountryNo != kDrePL
                && o->CountryNo != r->CountryNo)
                pick = r;
        }
    }
    if (!pick) {
        for (int i = 0; i < w->Stawki().Count() && !pick; ++i)
            if (w->Stawki().Rate(i)->CountryNo != kDrePL)
                pick = w->Stawki().Rate(i);
    }
    ASSERT_NE(pick, nullptr);
    std::vector<double> before;
    for (int i = 0; i < w->Stawki().Count(); ++i)
        before.push_back(w->Stawki().Rate(i)->TimeTotal);
    // the pivot cell of that stay alone
    pivot::PivotModel *m = w->ModelPrzestawny();
    bool focused = false;
    for (int r = 0; r < m->rowCount() && !focused; ++r) {
        const QModelIndex i = m->index(r, 0);
        const auto c = m->cellAt(i);
        const std::vector<int> recs = w->Silnik().records(c.rowNode, c.columnNode);
        if (!recs.empty() && w->Stawki().Rate(recs.front()) == pick
            && w->Stawki().Rate(recs.back())->CountryNo == pick->CountryNo) {
            w->RatesPivotGrid->setCurrentIndex(i);
            focused = true;
        }
    }
    ASSERT_TRUE(focused);
    w->TargetCountryMitClick();
    EXPECT_EQ(w->Trasy().Item(w->Trasy().Find(pick->RouteNo, pick->DriverId)).TargetCountry,
              pick->CountryNo);
    for (int i = 0; i < w->Stawki().Count(); ++i) {
        const TRateRecord *r = w->Stawki().Rate(i);
        if (r->DriverId != pick->DriverId || r->RouteNo != pick->RouteNo) {
            EXPECT_DOUBLE_EQ(r->TimeTotal, before[std::size_t(i)]) << i;
        }
    }
    w->NoTargetCountryMitClick();
    for (int i = 0; i < w->Stawki().Count(); ++i)
        EXPECT_NEAR(w->Stawki().Rate(i)->TimeTotal, before[std::size_t(i)], 1e-9) << i;

    // a doubled average rate doubles the time part of every stay abroad
    std::vector<double> rates;
    for (int i = 0; i < w->Stawki().Count(); ++i)
        rates.push_back(w->Stawki().Rate(i)->TimeRate);
    const double rate = w->Opcje().Liczba(QStringLiteral("AvgRateEdit"));
    w->Opcje().Pola.value(QStringLiteral("AvgRateEdit"))
            ->setText(QString::number(2 * rate, 'f', 2));
    w->PoZmianieOpcji();
    for (int i = 0; i < w->Stawki().Count(); ++i)
        EXPECT_NEAR(w->Stawki().Rate(i)->TimeRate, 2 * rates[std::size_t(i)], 1e-6) << i;
}

TEST_F(DietyRaportE2e, TheMobilePageListsTheSimulatedReports)
{
    std::unique_ptr<TORaportDiet> w = window();
    w->Opcje().Przelaczniki.value(QStringLiteral("mobileAppInfoChk"))->setChecked(true);
    compute(*w);
    const std::set<std::int32_t> asked(chosen.begin(), chosen.end());
    std::size_t expected = 0;
    const double from = w->Poczatek(), to = w->Koniec();
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
        for (const fleetsim::ActivityTruth &a :
             fleetsim::driverActivities(server->fleet(), v.index, from, to, kDzien + 15.5 / 24))
            expected += asked.count(a.driver);
    ASSERT_GT(expected, 0u);
    EXPECT_EQ(std::size_t(w->Mobilne().Count()), expected);
    for (int i = 0; i < w->Mobilne().Count(); ++i)
        EXPECT_TRUE(asked.count(w->Mobilne().Activity(i).Xid)) << i;
}

} // namespace
