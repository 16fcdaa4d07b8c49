// The names of coded events after a real login: the vehicle list's display groups are the event
// definitions, so every coded event of the simulated week has the name the server gave its code
// (it was "???" for every one, since the program's vehicle source answered no definitions).
#include "core/Cp1250.h"
#include "e2e/FleetStateE2eSupport.h"

#include "fleetsim/Simulation.h"

#include <QStringList>

#include <map>

namespace {

class NazwyZdarzenE2e : public velmo::test::StanFlotyEmulatoraTest
{
};

TEST_F(NazwyZdarzenE2e, EveryCodedEventOfTheSimulatedWeekHasTheNameTheServerGaveIt)
{
    // the names the server sends for each code, read from the base the login built
    std::map<std::int32_t, QString> nazwySerwera;
    for (const TRekGrupaKart &g : baza.GrupyKartBazy())
        nazwySerwera[g.KEID] = velmo::fromCp1250(g.KEN);
    ASSERT_FALSE(nazwySerwera.empty());

    std::map<std::int32_t, int> kody;
    const int dzis = int(simNow);
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
        for (int d = dzis - 7; d < dzis; ++d)
            for (const fleetsim::EventRecord &e : server->fleet().day(v.index, d)->events)
                if (e.KodZdarzenia > 0)
                    ++kody[e.KodZdarzenia];
    ASSERT_TRUE(kody.count(fleetsim::kArrivalMessageCode)) << "no arrival message in the week";
    for (const auto &[kod, ile] : kody) {
        SCOPED_TRACE(kod);
        ASSERT_TRUE(nazwySerwera.count(kod));
        EXPECT_EQ(names.NazwaZdarzenia(kod), nazwySerwera[kod]);
        EXPECT_NE(names.NazwaZdarzenia(kod), QStringLiteral("???"));
    }
    EXPECT_EQ(names.NazwaZdarzenia(fleetsim::kArrivalMessageCode),
              QStringLiteral("Przyjazd do klienta"));
    // a code no group names stays unknown; the choice lists offer every group's name once
    EXPECT_EQ(names.NazwaZdarzenia(999999), QStringLiteral("???"));
    QStringList lista;
    names.ListaNazwZdarzen(lista);
    for (const auto &[kod, nazwa] : nazwySerwera)
        EXPECT_EQ(lista.count(nazwa), 1) << nazwa.toStdString();
}

} // namespace
