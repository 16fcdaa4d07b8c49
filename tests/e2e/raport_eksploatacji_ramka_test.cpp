// The operation report window's commands end to end against the emulator: a simulated week
// computed, a day chosen by a double click and summarised, the period kept as a saved route and
// loaded again, the events archived and read back without a download, and the rows' addresses
// from an address package of the emulated world.
#include "core/Oglowny.h"
#include "core/WyborZBazyPojedynczy.h"
#include "e2e/ReportE2eSupport.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "fleetsim/AddressPackage.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Towns.h"
#include "reporting/common/BazaTras.h"
#include "reporting/operation/EV_ROgol_Szczegoly.h"
#include "reporting/ui/common/DodanieTrasy.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/DostepXML.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <cmath>
#include <set>

using velmo::test::TempProgramFolder;
namespace S = EV_ROgol_Szczegoly;

namespace {

constexpr int kDay = 46091; // 2026-03-10, "today" of the emulator and of the queue
constexpr double kSecond = 1.0 / 86400.0;
// 23:59:59 as a fraction of a day. A period ending at last + kEndOfDay still ends on the day last,
// while last + 1 would already be the next day's midnight.
constexpr double kEndOfDay = 86399.0 / 86400.0;

int dayOf(TDateTime t)
{
    // Times are fractional days, so a midnight can be held a hair too low. 46085.9999999 would
    // floor to 46085, but with half a second added it gives 46086. A true 23:59:59 is a full
    // second short of midnight and stays on its own day.
    return int(std::floor(t + 0.5 * kSecond));
}

class RaportEksploatacjiRamka : public velmo::test::RaportEmulatoraTest
{
};

// The rows as they decide the report: kind, time, end.
struct RowKey
{
    std::int32_t kind;
    TDateTime at, end;
    // The times are compared as exact doubles, with no tolerance. Two runs have equal keys only if
    // they give identical row times in the same order; distances and addresses take no part.
    friend bool operator==(const RowKey &, const RowKey &) = default;
};
std::vector<RowKey> keys(const EV_RaportOgolny::TRaport &r)
{
    // The values are copied out of the rows, so a snapshot can still be compared after the same
    // window has computed another report.
    std::vector<RowKey> out;
    for (const TRekWierszSzczegolow *w : r.Wiersze.Widoczne)
        out.push_back({std::int32_t(w->Rodzaj), w->Czas, w->CzasKonca});
    return out;
}

} // namespace

TEST_F(RaportEksploatacjiRamka, AWeekIsComputedAndADoubleClickedDaySummarisesThatDay)
{
    // Seven days, 46083 to 46089 with both ends included. The chosen day 46086 and the day after
    // it both lie inside, so the selection has a following day to end on.
    const int first = kDay - 8, last = kDay - 2;
    const int day = kDay - 5;
    const int vi = workingOn(day, day + 1);
    ASSERT_GE(vi, 0) << "some vehicle works on two days in a row";
    TOEV_RaportOgolny w;
    compute(w, vi, first, last + kEndOfDay);
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    const auto &rows = w.raport().Wiersze.Widoczne;
    ASSERT_FALSE(rows.empty());
    // every simulated drive of the week is a row
    std::size_t truthDrives = 0;
    for (int d = first; d <= last; ++d)
        truthDrives += truth(vi, d).drives.size();
    const auto drives = std::count_if(rows.begin(), rows.end(),
                                      [](auto *r) { return r->Rodzaj == RodzajWiersza::Jazda; });
    EXPECT_EQ(std::size_t(drives), truthDrives);

    // a double click on the day column of a row of the day, not its first
    const velmo::grid::ReportTableModel &model = *w.Ekran()->model();
    // A row belongs to the day on which it starts. One that began the evening before and runs past
    // midnight is therefore not taken as the day's first row.
    int firstOfDay = -1;
    for (int r = 0; r < int(rows.size()) && firstOfDay < 0; ++r)
        if (dayOf(rows[std::size_t(r)]->Czas) == day)
            firstOfDay = r;
    ASSERT_GE(firstOfDay, 0);
    // The click lands on the day's third row, so the selection has to reach back to the first one
    // by itself. This needs a day of at least three rows.
    w.EkranDblClick(model.index(firstOfDay + 2, S::Czas));
    const auto [od, doKonca] = w.Zaznaczenie();
    EXPECT_EQ(od, firstOfDay);
    ASSERT_GT(doKonca, od);
    // from the day's first row to the next day's first row
    for (int r = od; r < doKonca; ++r)
        EXPECT_EQ(dayOf(rows[std::size_t(r)]->Czas), day) << r;
    EXPECT_EQ(dayOf(rows[std::size_t(doKonca)]->Czas), day + 1);
    // exactly the day's simulated drives lie in it
    const fleetsim::DayTruth &t = truth(vi, day);
    std::vector<TDateTime> selected;
    // The closing row at doKonca is included here although it starts on the next day. If it were a
    // drive, the count would be one too high and the comparison with the simulation would fail.
    for (int r = od; r <= doKonca; ++r)
        if (rows[std::size_t(r)]->Rodzaj == RodzajWiersza::Jazda)
            selected.push_back(rows[std::size_t(r)]->Czas);
    ASSERT_EQ(selected.size(), t.drives.size());
    for (std::size_t i = 0; i < selected.size(); ++i)
        EXPECT_NEAR(selected[i], t.drives[i].start, 1.5 * kSecond) << i;

    // "Podsumuj zaznaczenie": that day's distance and driving time, on the summary page
    const double weekDistance = w.raport().Podsumowanie.Dystans();
    // Starting from page 0 makes the last check of this test meaningful: index 1 can then only
    // come from the summary command switching the page.
    w.PageControl1()->setCurrentIndex(0);
    w.Podsumowaniezaznaczenia1Click();
    const TRekEV_PodsumowanieOgolne &s = w.raport().Podsumowanie;
    EXPECT_LT(s.Dystans(), weekDistance);
    EXPECT_NEAR(s.Dystans(), double(t.distanceM), 1000);
    // CzasJazdy is in days, so it is turned into seconds first. The tolerance grows by two seconds
    // a drive to absorb the rounding of each start and end: six drives allow 12 seconds.
    EXPECT_NEAR(s.CzasJazdy() * 86400.0, double(t.drivingSeconds), 2.0 * double(t.drives.size()));
    EXPECT_EQ(w.PageControl1()->currentIndex(), 1);
}

TEST_F(RaportEksploatacjiRamka, ASavedRouteComputesTheSamePeriodAgain)
{
    const int day = kDay - 4;
    const int vi = workingOn(day, day);
    ASSERT_GE(vi, 0);
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(vi)];
    const QString file = dir.path() + QStringLiteral("danetras.xml");
    TOWarstwaBaz pojazdy;
    {
        std::vector<TRekPojazdSerwera> listed;
        for (const fleetsim::VehicleSpec &s : server->fleet().vehicles()) {
            TRekPojazdSerwera d;
            d.ID = s.id;
            d.SN = s.sn;
            d.Nazwa = QByteArray::fromStdString(s.name);
            listed.push_back(d);
        }
        pojazdy.ZbudujBaze(listed, {}, false);
    }
    TOWyborZBazyPojedynczy wybor;
    TOWyborZBazyXMLPojedynczy lista;
    TOEV_RaportOgolny w;
    // From 05:00 to 20:00, so the route has to bring back the times of day as well as the dates.
    const TDateTime od = day + 5.0 / 24, doKonca = day + 20.0 / 24;
    std::vector<RowKey> before;
    {
        // This route base lives only in the inner block. It is gone before the second one reads
        // the file, so the loaded route has to come from disk.
        TOBazaTras baza;
        baza.UstawPlik(file);
        compute(w, vi, od, doKonca);
        before = keys(w.raport());
        ASSERT_FALSE(before.empty());
        w.PokazDialog = [](QDialog &d) {
            auto &dodanie = static_cast<TODodanieTrasy &>(d);
            dodanie.eNazwa->setText(QStringLiteral("Dzień w trasie"));
            EXPECT_TRUE(dodanie.Button1Click());
            return 1;
        };
        w.Zapiszraportjakotras1Click();
        ASSERT_EQ(baza.Trasy().size(), 1u);
    }
    // the file names the vehicle by its serial number
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(QByteArray::number(v.sn)));
    f.close();

    // another vehicle and period, then the route read from the file and loaded
    TOBazaTras baza;
    baza.UstawPlik(file);
    baza.Wczytaj();
    ASSERT_EQ(baza.Trasy().size(), 1u);
    // The next of the first four vehicles, wrapping round: 3 gives 0. It is never vi itself.
    const int other = (vi + 1) % 4;
    compute(w, other, kDay - 7, kDay - 6 + kEndOfDay);
    // Without this difference the final comparison could pass on rows left over from the first
    // run.
    ASSERT_NE(keys(w.raport()), before);
    // Set before the click because the timer fires only once an event loop runs. It then picks the
    // first route in the list and confirms.
    QTimer::singleShot(0, &lista, [&lista] {
        lista.Ekran->setCurrentIndex(lista.Ekran->model()->index(0, 0));
        lista.Button1Click();
    });
    // Clears the finished flag of the previous run; otherwise the wait below would return at once
    // and the old report would be checked.
    w.KasujZakonczono();
    w.BitBtn5Click();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
    EXPECT_EQ(w.IdPojazdu(), v.id);
    EXPECT_NEAR(w.Od(), od, kSecond);
    EXPECT_NEAR(w.Do(), doKonca, kSecond);
    EXPECT_EQ(keys(w.raport()), before);
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("Szybki raport eksploatacji   trasa: Dzień w trasie"));
}

TEST_F(RaportEksploatacjiRamka, ArchivedEventsRebuildTheSameRowsWithoutADownload)
{
    const int day = kDay - 4;
    const int vi = workingOn(day, day);
    ASSERT_GE(vi, 0);
    TOEV_RaportOgolny w;
    compute(w, vi, day, day + kEndOfDay);
    const std::vector<RowKey> before = keys(w.raport());
    ASSERT_FALSE(before.empty());
    const double distance = w.raport().Podsumowanie.Dystans();

    const QString name = dir.path() + QStringLiteral("tydzien.bie");
    TOEV_Odczyt::ustawWyborPliku([&](bool) { return name; });
    w.BitBtn10Click();
    // The chosen name is not used as it stands: saving puts _v01 before the extension, and loading
    // must be given that name.
    const QString archive = dir.path() + QStringLiteral("tydzien_v01.bie");
    ASSERT_TRUE(QFile::exists(archive));
    EXPECT_TRUE(ui->messages().isEmpty());

    // the day cache gone and the events of another day held: the rows can come from the archive
    // only
    QDir(dir.path() + QStringLiteral("CacheE")).removeRecursively();
    QDir(dir.path()).mkpath(QStringLiteral("CacheE"));
    w.raport().Odczyt.Zdarzenia.clear();
    // Counted after the first run, so only downloads caused by loading the archive can raise it.
    const std::size_t downloaded = downloads();
    TOEV_Odczyt::ustawWyborPliku([&](bool save) {
        EXPECT_FALSE(save);
        return archive;
    });
    w.KasujZakonczono();
    w.BitBtn11Click();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    EXPECT_EQ(downloads(), downloaded) << "no event download";
    EXPECT_EQ(keys(w.raport()), before);
    EXPECT_NEAR(w.raport().Podsumowanie.Dystans(), distance, 1);
    EXPECT_FALSE(w.ZArchiwum());
}

TEST_F(RaportEksploatacjiRamka, TheRowsAddressesAreTheTownsAndStreetsOfTheSimulatedStops)
{
    // a vehicle-day with customer stops in fleet towns
    int vi = -1, day = 0;
    std::vector<fleetsim::StopTruth> stops;
    for (int d = kDay - 6; d < kDay - 1 && vi < 0; ++d)
        for (int i = 0; i < 4 && vi < 0; ++i) {
            if (truth(i, d).night || truth(i, d - 1).night)
                continue;
            // Emptied for each candidate. Both loops stop as soon as vi is set, so the list ends
            // up holding the stops of the chosen vehicle and day only.
            stops.clear();
            for (const fleetsim::StopTruth &s : truth(i, d).stops)
                if (s.town >= 0 && s.kind == fleetsim::StopKind::Customer)
                    stops.push_back(s);
            if (stops.size() >= 2) {
                vi = i;
                day = d;
            }
        }
    ASSERT_GE(vi, 0);
    // the package of a box around the stops (the test stays short)
    fleetsim::AddressBox box{180, 90, -180, -90};
    for (const auto &s : stops) {
        box.minLon = std::min(box.minLon, s.lon - 0.02);
        box.maxLon = std::max(box.maxLon, s.lon + 0.02);
        box.minLat = std::min(box.minLat, s.lat - 0.02);
        box.maxLat = std::max(box.maxLat, s.lat + 0.02);
    }
    std::string error;
    ASSERT_TRUE(fleetsim::writeAddressPackage(
            QString(dir.path() + QStringLiteral("CacheGeo")).toStdString(), box, nullptr, &error))
            << error;

    TOEV_RaportOgolny w;
    compute(w, vi, day, day + kEndOfDay);
    w.Button3Click();
    // The addresses arrive after the click has returned, so the rows must not be read before this
    // wait ends.
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.LokalizacjeGotowe(); }, 30000));
    const auto &rows = w.raport().Wiersze.Widoczne;
    const fleetsim::RoadNetwork &net = fleetsim::RoadNetwork::instance();
    int exact = 0;
    for (const fleetsim::StopTruth &s : stops) {
        const auto it = std::find_if(rows.begin(), rows.end(), [&](auto *r) {
            return r->Rodzaj == RodzajWiersza::Postoj
                   && std::abs(r->Czas - s.start) < 1.5 * kSecond;
        });
        ASSERT_NE(it, rows.end()) << "stop at " << s.start;
        const QString address = (*it)->Lokalizacja;
        SCOPED_TRACE(address.toUtf8().constData());
        const QString town = QString::fromUtf8(fleetsim::towns()[std::size_t(s.town)].name);
        EXPECT_TRUE(address.startsWith(QStringLiteral("PL ") + town + QStringLiteral(", ")));
        // the stop's street; at a crossing the street across may own the fine cell of a site
        const fleetsim::NetworkPosition site = net.snap(s.lat, s.lon, s.town, true, 0.2);
        ASSERT_TRUE(site.valid());
        const QString street = QString::fromStdString(net.edges()[std::size_t(site.edge)].name);
        // The comma before and the space after the name make it match as a whole, not as a part of
        // a longer street name.
        if (address.contains(QStringLiteral(", ") + street + QLatin1Char(' ')))
            ++exact;
        else {
            bool near = false;
            for (const fleetsim::RoadEdge &e : net.edges()) {
                if (e.cls != fleetsim::RoadClass::Street || e.town != s.town)
                    continue;
                // Walks the street in steps of 2 m, looking for a point within 45 m of the stop,
                // and accepts it only if the address names that street. Once near is true this
                // loop no longer runs for later edges, so they cannot reset it.
                for (double m = 0; m <= e.length() && !near; m += 2)
                    near = fleetsim::metresBetween(e.at(m), {s.lat, s.lon}) <= 45
                           && address.contains(QStringLiteral(", ") + QString::fromStdString(e.name)
                                               + QLatin1Char(' '));
            }
            EXPECT_TRUE(near);
        }
    }
    // At least three quarters must match exactly, in whole numbers: of five stops four are needed
    // (16 >= 15), and of two stops both, since 4 < 6.
    EXPECT_GE(exact * 4, int(stops.size()) * 3);
}
