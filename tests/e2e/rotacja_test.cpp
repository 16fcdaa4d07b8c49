// The login with port rotation against the emulator listening on a range with dead ports.
#include "core/Oglowny.h"
#include "fleetsim/FleetServer.h"
#include "server/AdresySerwerow.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>

using velmo::test::TempProgramFolder;

namespace {

// The trying-port window as the test sees it.
class RecordingWindow : public TODostepXML::OknoRotacji
{
public:
    explicit RecordingWindow(QList<int> &ports)
        : m_ports(ports)
    {}
    void PokazPort(int port) override { m_ports.append(port); }

private:
    QList<int> &m_ports;
};

class PortRotation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dx.DataModuleCreate();
        dx.UstawOknoRotacji([this] { return std::make_unique<RecordingWindow>(shown); });
        adresy.UstawLosowanie([this](int lo, int hi) { return first ? first : (lo + hi) / 2; });
    }
    // A template over first..last with its start port drawn as `start`.
    void activate(int from, int to, int start)
    {
        TRekSzablonAS t;
        t.Nazwa = "Rotacja";
        t.AdresDanych = "http://127.0.0.1:" + QByteArray::number(from);
        t.KodDanych = "<LG>demo</LG><HS>demo</HS>";
        t.PortOd = from;
        t.PortDo = to;
        t.AdresSMS = t.AdresDanych;
        ASSERT_TRUE(AdresySerwerow::ZapiszSzablony({{}, {t}}));
        ASSERT_TRUE(dir.write("AktSzablon.cfg", "Rotacja\r\n1\r\n"));
        first = start;
        ASSERT_TRUE(adresy.AktywujSzablon());
        first = 0;
        ASSERT_EQ(adresy.PortBiezacy, start);
        ASSERT_TRUE(adresy.RotacjaUstawiona());
    }
    static QString address(int port) { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
    // The emulator on `count` ports from a free one, the first `dead` of them dead.
    // A range found free may be taken by a test running beside this one before the emulator
    // binds it: another free range is tried then.
    std::unique_ptr<fleetsim::FleetServer> serve(int count, int dead, bool silent, int &base)
    {
        for (int proba = 0; proba < 5; ++proba) {
            const auto first = fleetsim::FleetServer::findFreePortRange(count);
            if (!first)
                continue;
            base = *first;
            fleetsim::Options o;
            o.vehicles = 2;
            o.port = *first;
            o.portLast = static_cast<std::uint16_t>(*first + count - 1);
            for (int i = 0; i < dead; ++i)
                o.deadPorts.push_back(static_cast<std::uint16_t>(*first + i));
            o.deadPortsSilent = silent;
            auto server = std::make_unique<fleetsim::FleetServer>(o);
            if (server->start())
                return server;
        }
        return nullptr;
    }

    TempProgramFolder dir;
    Toglowny g;
    TODostepXML dx;
    TOAdresySerwerow adresy;
    QList<int> shown;
    int first = 0;
};

} // namespace

TEST_F(PortRotation, FindsTheLivePortOfARangeWithDeadOnes)
{
    int base = 0;
    const auto server = serve(4, 2, false, base);
    ASSERT_TRUE(server);
    activate(base, base + 3, base);
    EXPECT_EQ(dx.AdresXML(), address(base));
    ASSERT_TRUE(dx.ZalogujZRotacjaPortow());
    EXPECT_EQ(shown, (QList<int>{base, base + 1, base + 2}));
    EXPECT_EQ(dx.AdresXML(), address(base + 2));
    EXPECT_EQ(adresy.PortBiezacy, base + 2);
    EXPECT_EQ(adresy.Aktywny.AdresSMS, QByteArray(address(base + 2).toLatin1()));
    EXPECT_FALSE(dx.IdSesji().isEmpty());
    EXPECT_EQ(dx.LicznikZadania(TPolaczenie::HTTP).load(), -1);
}

TEST_F(PortRotation, AnAttemptOnAPortThatNeverAnswersLastsAboutThirtyTicks)
{
    int base = 0;
    const auto server = serve(2, 1, true, base); // the dead port accepts and never answers
    ASSERT_TRUE(server);
    activate(base, base + 1, base);
    dx.UstawOkresWatchdoga(20); // 31 ticks: about 0.6 s, where a whole request would take 2.4 s
    QSignalSpy aborted(&dx, &TODostepXML::zadaniePrzerwane);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(dx.ZalogujZRotacjaPortow());
    // the dead port's attempt was cut by the watchdog, not by the request's own time-out
    ASSERT_EQ(aborted.count(), 1);
    EXPECT_EQ(aborted.at(0).at(0).toInt(), int(TPolaczenie::HTTP));
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_EQ(shown, (QList<int>{base, base + 1}));
    EXPECT_EQ(dx.AdresXML(), address(base + 1));
}

TEST_F(PortRotation, ThreeFailedAttemptsWalkTheRangeAndEndOnTheNextPort)
{
    activate(8090, 8092, 8092);
    QList<int> starts;
    QStringList tried;
    dx.setLogin([&](TPolaczenie c, int start) {
        EXPECT_EQ(c, TPolaczenie::HTTP);
        starts.append(start);
        tried.append(dx.AdresXML());
        return 250;
    });
    EXPECT_FALSE(dx.ZalogujZRotacjaPortow());
    EXPECT_EQ(tried, (QStringList{address(8092), address(8090), address(8091)}));
    EXPECT_EQ(starts, (QList<int>{90, 90, 90})) << "each attempt starts its counter at 90";
    EXPECT_EQ(shown, (QList<int>{8092, 8090, 8091}));
    EXPECT_EQ(adresy.PortBiezacy, 8092);
    EXPECT_EQ(dx.AdresXML(), address(8092));
}
