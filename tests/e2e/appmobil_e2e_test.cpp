// The mobile application's lists against the emulator over loopback: both lists exported from one
// workstation are imported equal into a fresh second one, a deletion reaches the server, "Usuń
// nieistniejące na serwerze" leaves exactly the server's records, the demo account's seeded
// lists, and the test page's GetAktywnoscKierowcow lists the simulated drivers' reports.
#include "e2e/TablesE2eSupport.h"
#include "fleet/AppMobilListaLogika.h"
#include "fleetsim/Activities.h"
#include "fleetsim/AppMobilLists.h"
#include "fleetsim/AreaMarks.h"
#include "fleetsim/Simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace {

using AmeStrona = TAppMobilListaLogika::TStrona;
constexpr AmeStrona kE2eAkt = TAppMobilListaLogika::Aktywnosci;
constexpr AmeStrona kE2eDz = TAppMobilListaLogika::Dzialania;

// Both workstations run in one test process against one emulator and share the connection dx, so a
// session change made through dx affects both. What keeps them apart is the folder given to
// stanowisko.
class AppMobilServer : public velmo::test::TwoWorkstationsTest
{
protected:
    // Builds a list object over one workstation's folder and reads the files found there. Calling
    // it again with the same folder gives a second object that knows only what was saved, which is
    // how the tests check the files rather than memory. The callbacks capture the fixture, so the
    // object must not outlive the test.
    std::unique_ptr<TAppMobilListaLogika> stanowisko(const QString &folder)
    {
        auto l = std::make_unique<TAppMobilListaLogika>(folder, dir.path() + QStringLiteral("log/"));
        l->Adres = [this] { return dx.AdresXML(); };
        l->IdSesji = [this] { return dx.IdSesji(); };
        // PobierzAktywnosci depends on this callback when the server no longer knows the session;
        // the last part of the reports test goes through it.
        l->ZalogujPonownie = [this] { return dx.ZalogujPonownie(); };
        l->Wczytaj();
        return l;
    }
    // name, XID and server stamp of every record of a list, in table order
    static std::vector<std::tuple<QString, std::int32_t, TDateTime>> zawartosc(
            TAppMobilListaLogika &l, AmeStrona s)
    {
        // Comparing these tuples is strict: the same names in another order, or with a different
        // id or stamp, count as unequal. The stamp is compared exactly, with no tolerance.
        std::vector<std::tuple<QString, std::int32_t, TDateTime>> v;
        for (const auto &w : l.Lista(s))
            v.emplace_back(w.Nazwa, w.XID, w.Rekord->XDATA);
        return v;
    }
    // Counts the records in the emulator's own tables, so a result does not rest on what the
    // client believes it sent.
    std::size_t naSerwerze(std::int32_t kind)
    {
        return server->tables().snapshot("demo").kinds[kind].size();
    }

    velmo::test::ScopedScriptedUi ui;
};

TEST_F(AppMobilServer, ListsGoToTheServerAndComeBackEqualOnAnotherWorkstation)
{
    auto a = stanowisko(workstationA);
    for (const char *n : {"Załadunek", "Rozładunek", "Myjnia"})
        ASSERT_TRUE(a->Dodaj(kE2eAkt, QString::fromUtf8(n)));
    for (const char *n : {"Dostawa", "Odbiór"})
        ASSERT_TRUE(a->Dodaj(kE2eDz, QString::fromUtf8(n)));
    for (AmeStrona s : {kE2eAkt, kE2eDz}) {
        // The answer has to be queued before the call that asks the question. Each export or
        // import here takes one yes.
        ui->queueYesNo(true);
        EXPECT_EQ(a->Eksportuj(s), 200);
    }
    // Kind 19 holds the activities and kind 24 the actions, so three and two records match the
    // names added above.
    EXPECT_EQ(naSerwerze(19), 3u);
    EXPECT_EQ(naSerwerze(24), 2u);
    // The export also changes the sender: its records in memory now carry positive ids, without
    // which the comparison with B below could not hold.
    for (const auto &w : a->Lista(kE2eAkt))
        EXPECT_GT(w.XID, 0) << w.Nazwa.toStdString();
    const fleetsim::AccountTables stored = server->tables().snapshot("demo");
    for (const auto &[id, r] : stored.kinds.at(19))
        EXPECT_EQ(r.sn, 10001);

    auto b = stanowisko(workstationB);
    for (AmeStrona s : {kE2eAkt, kE2eDz}) {
        // With false the import is the plain one; the variant that also removes what the server
        // lacks is used further down.
        ui->queueYesNo(true);
        EXPECT_EQ(b->Importuj(s, false), 200);
        EXPECT_EQ(zawartosc(*b, s), zawartosc(*a, s)) << s;
    }
    // read back from B's files
    auto b2 = stanowisko(workstationB);
    EXPECT_EQ(zawartosc(*b2, kE2eAkt), zawartosc(*a, kE2eAkt));
    EXPECT_EQ(zawartosc(*b2, kE2eDz), zawartosc(*a, kE2eDz));

    // a deletion on B reaches the server; A then removes what the server lacks, and a record
    // it never sent goes with it
    const std::int32_t pierwszy = b->Lista(kE2eAkt).front().XID;
    // Deleting takes two answers where an export takes one, so two are queued.
    ui->queueYesNo(true);
    ui->queueYesNo(true);
    ASSERT_TRUE(b->Usun(kE2eAkt, {pierwszy}));
    EXPECT_EQ(naSerwerze(19), 2u);
    EXPECT_EQ(b->LiczbaRekordow(kE2eAkt), 2);
    // A now has four activities: the three it exported, one of which B has deleted, and this one.
    // The import with true drops the deleted one and this one, leaving the two that B has.
    ASSERT_TRUE(a->Dodaj(kE2eAkt, QStringLiteral("Tylko tutaj")));
    ui->queueYesNo(true);
    EXPECT_EQ(a->Importuj(kE2eAkt, true), 200);
    EXPECT_EQ(zawartosc(*a, kE2eAkt), zawartosc(*b, kE2eAkt));
    auto a2 = stanowisko(workstationA);
    EXPECT_EQ(zawartosc(*a2, kE2eAkt), zawartosc(*b, kE2eAkt));
    // The removal was asked for on the activities only, so the two actions must still be in A's
    // files.
    EXPECT_EQ(a2->LiczbaRekordow(kE2eDz), 2);
}

TEST_F(AppMobilServer, TheTestPageListsTheSimulatedDriversReports)
{
    // The fraction .75 puts the time 18 hours into a day. The lambda copies the value, so the
    // clock stands still and the expected reports cannot drift while the test runs.
    const double now = fleetsim::FleetModel::kStartDay + 3.75;
    server->setClock([now] { return now; });
    auto l = stanowisko(workstationA);

    // the truth: every report of the account's vehicles up to the server's now, in time order
    const fleetsim::Account account = *server->backend().accounts().find("demo");
    // Built from the server's own tables, so the area ids in the expected reports come from the
    // same areas that the server holds.
    const fleetsim::AreaMarker marker
            = fleetsim::AreaMarker::fromTables(server->tables().snapshot("demo"));
    std::vector<fleetsim::ActivityTruth> truth;
    for (int vi : server->backend().vehiclesOf(account))
        for (auto &a : fleetsim::driverActivities(server->fleet(), vi,
                                                  TAppMobilListaLogika::PoczatekOkresu(), now + 1,
                                                  now, &marker))
            truth.push_back(std::move(a));
    // The reports were gathered vehicle by vehicle, so they need sorting by time. The stable sort
    // keeps the vehicle order where two times are equal.
    std::stable_sort(truth.begin(), truth.end(),
                     [](const auto &x, const auto &y) { return x.time < y.time; });
    // Without this check, an empty answer would match an empty expectation and the test would pass
    // without showing anything.
    ASSERT_FALSE(truth.empty());
    // Builds the expected text for one driver, or for the whole account when driver is 0, the
    // counterpart of the empty string in the request. Both sides go through TekstAktywnosci, so
    // they differ only if the data differ.
    const auto expected = [&](std::int32_t driver) {
        std::vector<TRekAtywnSerw> v;
        for (const auto &a : truth) {
            if (driver != 0 && a.driver != driver)
                continue;
            TRekAtywnSerw r;
            r.XID = a.driver;
            r.IDOBS = a.area;
            r.DATA = a.time;
            r.AKTYW = QString::fromStdString(a.text);
            // the protocol gives six decimals
            r.LATNS = QString::number(a.lat, 'f', 6).toDouble();
            // For example 19.4567891 becomes the text 19.456789 and then the number nearest to it,
            // as it does for a reader of the answer. The unrounded value could differ in the text.
            r.LONEW = QString::number(a.lon, 'f', 6).toDouble();
            v.push_back(r);
        }
        return TAppMobilListaLogika::TekstAktywnosci(v);
    };

    QByteArray answer;
    ASSERT_EQ(l->PobierzAktywnosci(QString(), answer), 200);
    EXPECT_EQ(TAppMobilListaLogika::TekstAktywnosci(TAppMobilListaLogika::RozbierzAktywnosci(answer)),
              expected(0));
    // Taking the driver from an existing report ensures that the filtered answer has at least one
    // entry to compare.
    const std::int32_t one = truth.front().driver;
    ASSERT_EQ(l->PobierzAktywnosci(QString::number(one), answer), 200);
    const QString only = TAppMobilListaLogika::TekstAktywnosci(
            TAppMobilListaLogika::RozbierzAktywnosci(answer));
    EXPECT_EQ(only, expected(one));
    EXPECT_FALSE(only.isEmpty());
    // a lost session: one re-login and the request repeated
    dx.UstawIdSesji("nieznana");
    // The IdSesji callback reads dx at the time of the request, so the unknown id really is sent.
    // The 200 is the status of the repeated request.
    ASSERT_EQ(l->PobierzAktywnosci(QString::number(one), answer), 200);
    EXPECT_EQ(TAppMobilListaLogika::TekstAktywnosci(TAppMobilListaLogika::RozbierzAktywnosci(answer)),
              expected(one));
}

// A separate fixture, because the list test above counts exact records on the server and needs it
// to start without any.
class AppMobilSeededServer : public AppMobilServer
{
protected:
    void opcjeEmulatora(fleetsim::Options &o) override { o.seededTables = true; }
};

TEST_F(AppMobilSeededServer, TheDemoAccountsListsComeWithAFreshImport)
{
    auto a = stanowisko(workstationA);
    // Sorted names leave the table order out of the comparison, but a missing, additional or
    // duplicated name still shows.
    const auto names = [](TAppMobilListaLogika &l, AmeStrona s) {
        std::vector<std::string> v;
        for (const auto &w : l.Lista(s))
            v.push_back(w.Nazwa.toStdString());
        std::sort(v.begin(), v.end());
        return v;
    };
    for (const auto &[s, truth] : {std::pair{kE2eAkt, fleetsim::demoAppActivities()},
                                   std::pair{kE2eDz, fleetsim::demoAppActions()}}) {
        ui->queueYesNo(true);
        ASSERT_EQ(a->Importuj(s, false), 200);
        // The loop binds truth as const, so the sorting needs a copy.
        std::vector<std::string> sorted = truth;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(names(*a, s), sorted);
    }
}

} // namespace
