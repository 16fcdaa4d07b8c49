// The older transfer's archive of a vehicle's day (PrzeslijArchiwalneZdarzenia): every ZDARZENIE
// block carries the simulated engine speed (OBR) and the inputs with the ignition in bit 0, as
// the 304-byte archive record does at 228 and 52.
#include "FleetsimTestSupport.h"

#include "fleetsim/Backend.h"
#include "fleetsim/PreparedFiles.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <gtest/gtest.h>

using namespace fleetsim;
using namespace fstest;

TEST(ArchiveEngineSpeed, EveryArchiveEventCarriesTheEngineSpeedAndTheIgnition)
{
    Backend b(options());
    ASSERT_TRUE(b.init());
    const std::string session = login(b);
    ASSERT_FALSE(session.empty());
    const VehicleSpec &v = b.fleet().vehicles().front();
    const Answer a = b.process(request(session, "PrzeslijArchiwalneZdarzenia",
                                       {{"SNPOJAZD", std::to_string(v.sn)},
                                        {"OKRESOD", "260309000000"},
                                        {"OKRESDO", "260309235959"}}));
    ASSERT_EQ(a.status, 200) << a.body;
    const std::string nazwa = value(a.body, "PLIK");
    for (int k = 0; k < 20 && b.preparedFiles().poll("demo", nazwa) != PreparedFiles::State::Ready; ++k) {
    }
    const auto plik = b.preparedFiles().bytes("demo", nazwa);
    ASSERT_TRUE(plik.has_value());
    const auto tekst = inflateBytes(*plik);
    ASSERT_TRUE(tekst.has_value());

    std::vector<EventRecord> ev;
    b.fleet().events(v.index, dateTimeFrom(2026, 3, 9, 0, 0, 0),
                     dateTimeFrom(2026, 3, 9, 23, 59, 59), fixedNow(), ev);
    std::erase_if(ev, [&](const EventRecord &e) { return inParkedSilence(b, v, e); });
    std::size_t at = 0, n = 0, zObrotami = 0;
    for (;; ++n) {
        const std::size_t open = tekst->find("<ZDARZENIE>", at);
        if (open == std::string::npos)
            break;
        const std::size_t close = tekst->find("</ZDARZENIE>", open);
        ASSERT_NE(close, std::string::npos);
        const std::string blok = tekst->substr(open, close - open);
        at = close;
        ASSERT_LT(n, ev.size());
        EXPECT_EQ(value(blok, "OBR"), std::to_string(ev[n].Obroty)) << n;
        EXPECT_EQ(std::stoi(value(blok, "IN")) & 1, ev[n].Wejscia & 1) << n;
        zObrotami += ev[n].Obroty > 0;
    }
    EXPECT_EQ(n, ev.size());
    EXPECT_GT(zObrotami, 50u);

    // the archive record of the binary path: the engine speed at 228, the inputs at 52
    for (const EventRecord &e : ev) {
        const std::string r = archiveEventRecord(v, e);
        ASSERT_EQ(i32At(r, 228), e.Obroty);
        ASSERT_EQ(i32At(r, 52) & 1, e.Wejscia & 1);
    }
}
