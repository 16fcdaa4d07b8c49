// What the working-time report reads from the emulator over loopback: the driver-card list
// (GetKierTacho into Toglowny::ListaKierTacho, the vehicle list's sightings into
// TOCacheDanychB::PozycjeKTCH) names both trucks of the relief driver with the dates of his last
// card insertions, and the van's business/private switch on input 4 has its state texts.
#include "e2e/FleetStateE2eSupport.h"

#include "core/DateTime.h"
#include "server/GlobalStateRequests.h"
#include "shell/WizualizacjaStanowWeWy.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class EvCzpFleetsimLoopback : public velmo::test::StanFlotyEmulatoraTest
{
protected:
    // The date of a card insertion as the name cache writes it.
    static QString dzien(double when)
    {
        return velmo::toQDateTime(when).toString(QStringLiteral("yyyy-MM-dd"));
    }
};

} // namespace

TEST_F(EvCzpFleetsimLoopback, TheDriverCardListNamesBothTrucksOfTheReliefDriver)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    const int own = fleet.reliefDriverTruck(), other = fleet.relievedTruck();
    ASSERT_GE(own, 0);
    ASSERT_GE(other, 0);
    const auto &ownTruck = fleet.vehicles()[std::size_t(own)];
    const auto &otherTruck = fleet.vehicles()[std::size_t(other)];
    const std::int32_t relief = ownTruck.drivers[0].id;
    // the truth: his last card insertion into each truck, the Friday's into the one he relieves
    std::map<std::int32_t, double> truth; // vehicle id -> time
    for (const fleetsim::VehicleSpec *v : {&ownTruck, &otherTruck})
        for (const fleetsim::CardInsertion &c : fleet.lastCardInsertions(v->index, simNow))
            if (c.driver == relief)
                truth[v->id] = c.time;
    ASSERT_EQ(truth.size(), 2u);
    EXPECT_TRUE(fleet.isReliefDay(fleetsim::dayNumber(truth[otherTruck.id])));

    g.CzasKierTacho = 0;
    glowny::OdswiezKierTacho();
    std::map<std::int32_t, double> listed;
    for (const TRekKierTacho &k : g.ListaKierTacho)
        if (k.idKierowcy == relief)
            listed[k.idPojazdu] = k.data;
    ASSERT_EQ(listed.size(), 2u);
    for (const auto &[vehicle, when] : truth)
        EXPECT_NEAR(listed[vehicle], when, 1.5 / 86400) << vehicle;

    // the report's vehicle list of the driver: both trucks, each with its date
    std::vector<TOCacheDanychB::TPozycjaKTCH> pozycje;
    names.PozycjeKTCH(relief, pozycje);
    std::map<std::int32_t, QString> dates;
    for (const auto &p : pozycje)
        dates[p.IdPojazdu] = p.Data;
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(pozycje.size(), 2u) << "no vehicle twice";
    for (const auto &[vehicle, when] : truth)
        EXPECT_EQ(dates[vehicle], dzien(when)) << vehicle;
    // the relieved truck's own driver: that truck only
    pozycje.clear();
    names.PozycjeKTCH(otherTruck.drivers[0].id, pozycje);
    ASSERT_EQ(pozycje.size(), 1u);
    EXPECT_EQ(pozycje[0].IdPojazdu, otherTruck.id);
}

TEST_F(EvCzpFleetsimLoopback, TheVansInputFourHasItsBusinessAndPrivateTexts)
{
    const fleetsim::VehicleSpec *van = nullptr;
    for (const auto &v : server->fleet().vehicles())
        if (v.businessInput)
            van = &v;
    ASSERT_NE(van, nullptr);
    ASSERT_TRUE(van->doorInput);
    auto table = std::make_shared<TOBXML_SygnalyPoj>();
    glowny::TabelaSygnalowPoj = table;
    TOWizualizacjaStanowWeWy vis; // asks the polling thread's object
    EXPECT_EQ(vis.OpisStanuWejsc(van->sn, 8), QString());
    const std::uint64_t generation = TOBXML_SygnalyPoj::Generacja();
    kontakt.Krok();
    ASSERT_TRUE(velmo::test::waitPumping(
            [&] { return TOBXML_SygnalyPoj::Generacja() != generation; }, 5000));
    const QString business = QString::fromUtf8(fleetsim::kBusinessDrivingName);
    const QString personal = QString::fromUtf8(fleetsim::kPrivateDrivingName);
    struct Case
    {
        std::uint16_t word;
        QString text;
    };
    for (const Case &c : {Case{8, QStringLiteral("Drzwi zamknięte/ ") + business},
                          Case{0, QStringLiteral("Drzwi zamknięte/ ") + personal},
                          Case{1 | 2 | 8, QStringLiteral("Drzwi otwarte/ ") + business}})
        EXPECT_EQ(vis.OpisStanuWejsc(van->sn, c.word), c.text) << c.word;
    // the van's own events: the text of the run the truth has at their moments
    const fleetsim::FleetModel &fleet = server->fleet();
    const int day = fleetsim::dayNumber(simNow) - 1;
    std::vector<fleetsim::EventRecord> ev;
    fleet.events(van->index, day, day + 0.99999, simNow, ev);
    ASSERT_FALSE(ev.empty());
    int shown[2] = {0, 0};
    for (const fleetsim::EventRecord &e : ev) {
        const auto runs = fleet.drivingUse(van->index, e.Czas, e.Czas + 1e-6);
        ASSERT_EQ(runs.size(), 1u);
        const QString text = vis.OpisStanuWejsc(van->sn, std::uint16_t(e.Wejscia));
        EXPECT_TRUE(text.endsWith(runs[0].business ? business : personal)) << e.Czas;
        ++shown[runs[0].business ? 1 : 0];
    }
    EXPECT_GT(shown[0], 0);
    EXPECT_GT(shown[1], 0) << "a working Wednesday";
    glowny::TabelaSygnalowPoj.reset();
}
