// The statistics computation over days downloaded from the emulator on queue 1: every vehicle's
// distance and driving time and a truck's parking-heater time and litres against the simulation's
// truth, computed by several workers.
#include "e2e/ReportE2eSupport.h"
#include "events/IndeksCacheE.h"
#include "reporting/statistics/EV_RStat_Obliczenia.h"

#include <gtest/gtest.h>

using namespace EV_RStat_Obliczenia;

namespace {

// Downloads the days, gives each vehicle a row and a job, lets ObliczFlote fill the rows from the
// cached days and compares them with the daily truth added up. Position ties everything together:
// rows, jobs, vehicles and truth share the same index. The cache index is read only after the
// download has reported its end. Heater figures are checked for every vehicle that has one,
// distance and driving time only where no night tour touches the period.
class StatE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 12; }
};

} // namespace

TEST_F(StatE2e, DistanceDrivingAndHeaterTimeFromTheDownloadedDaysEqualTheTruth)
{
    const auto &vehicles = server->fleet().vehicles();
    const int first = kDzien - 3, last = kDzien - 1;
    QByteArray sns;
    for (const fleetsim::VehicleSpec &v : vehicles)
        sns += (sns.isEmpty() ? "" : ",") + QByteArray::number(v.sn);
    bool done = false;
    // The request reaches two days beyond the period on both sides but not past kDzien: here it
    // runs from kDzien - 5 to kDzien.
    queue->DodajZadanie(
            sns, first - 2, last + 2 > kDzien ? kDzien : last + 2, 0, 0, 0, false,
            [&] { done = true; }, QStringLiteral("Statystyka"), 1);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return done; }, 120000));

    // the rows as the vehicle base gives them: the heater's input under its name, 2.4 L/h
    ListaWierszy rows;
    std::vector<TZadaniePojazdu> jobs;
    for (const fleetsim::VehicleSpec &v : vehicles) {
        const ZrodloDanychPojazdu dane = [&v](std::int32_t) {
            TDanePojazdu d;
            d.Nazwa = QString::fromStdString(v.name);
            d.StawkaWebasto = 24;
            d.OpisyWejsc[0].Nazwa = QStringLiteral("Zapłon");
            // Slots count from 0 and input numbers from 1, so slot 2 is the input 3 expected
            // below. Without a heater the slot stays unnamed and column 56 must be empty.
            if (v.webasto)
                d.OpisyWejsc[2].Nazwa = QStringLiteral("WEBASTO on");
            return d;
        };
        DodajPojazd(rows, v.id, dane);
        TZadaniePojazdu z;
        z.SN = v.sn;
        jobs.push_back(z);
    }
    TUstawieniaObliczen u;
    EV_ROgol_Opcje::OpcjeDomyslne(u.OpcjeROgol);
    u.Od = first;
    // The period ends at 23:59:59 of the last day, so that day counts whole.
    u.Do = last + 86399.0 / 86400;
    TOEV_Odczyt reader;
    const EV_Odczyt::TIndeksCacheE index = EV_Odczyt::TIndeksCacheE::Wczytaj(reader.folder());
    TParametryFloty p;
    p.Watki = 3;
    ASSERT_EQ(ObliczFlote(rows, jobs, index, u, p), int(vehicles.size()));

    int heaterTrucks = 0, compared = 0;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        const fleetsim::VehicleSpec &v = vehicles[i];
        // whole days only: no night tour running into or out of the period
        bool plain = !truth(int(i), first - 1).night;
        std::int64_t metres = 0, driving = 0;
        double heaterDays = 0;
        for (int d = first; d <= last; ++d) {
            const fleetsim::DayTruth &t = truth(int(i), d);
            plain = plain && !t.night;
            metres += t.distanceM;
            driving += t.drivingSeconds;
            for (const fleetsim::InputOnTruth &r : t.webastoOn)
                heaterDays += r.end - r.start;
        }
        const TRekEkran &w = *rows[i];
        if (v.webasto) {
            ++heaterTrucks;
            ASSERT_EQ(w.NumerWebasto, 3);
            const double on = w.Podsumowanie.StatystykaWejscia(3).CzasWlaczenia;
            // Times are fractions of a day; 1440 turns them into minutes, so 0.0625 is 90 and the
            // tolerance is one minute.
            EXPECT_NEAR(on * 1440, heaterDays * 1440, 1.0) << v.index;
            EXPECT_GT(heaterDays, 0) << v.index;
            const TKomorka c = TekstKomorki(56, w, -1, TKontekstKomorek{});
            // The expected text uses the program's own litres, so this proves the cell's input,
            // rate and format; the running time was checked above.
            EXPECT_EQ(c.Tekst, QString::number(LitryWejscia(w.Podsumowanie, 3, 24), 'f', 1) + "L");
        } else {
            EXPECT_EQ(TekstKomorki(56, w, -1, TKontekstKomorek{}).Tekst, "");
        }
        if (!plain)
            continue;
        ++compared;
        EXPECT_NEAR(w.Podsumowanie.Dystans(), metres, 1000) << v.index;
        EXPECT_NEAR(w.Podsumowanie.CzasJazdy() * 86400, double(driving), 120) << v.index;
    }
    // Without these two counts the test would pass even if no vehicle had a heater or all were
    // skipped.
    EXPECT_GT(heaterTrucks, 0);
    EXPECT_GT(compared, 0);
}
