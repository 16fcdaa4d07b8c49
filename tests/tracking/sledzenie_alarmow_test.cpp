// The vehicle alarm list: lines only for alarm inputs that went on between two checks, the
// watch words kept in "alarmspoj.bin" across a restart, inputs above 12 ignored, two vehicles in
// one check, acknowledging, and the tick's timing of the check and the sound.
#include "tracking/SledzenieAlarmow.h"

#include "core/PoleLE.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace velmo::sledzenie;

namespace {

struct Alarmy : ::testing::Test
{
    velmo::test::TempProgramFolder dir;
    std::unique_ptr<TSledzenieAlarmowLogika> l;
    void SetUp() override { l = nowa(); }
    std::unique_ptr<TSledzenieAlarmowLogika> nowa()
    {
        TSledzenieAlarmowLogika::TUslugi u;
        u.teraz = [] { return 46000.5; };
        u.nazwaWejscia = [](std::int32_t id, int n) {
            return id == 1 && n == 1 ? QStringLiteral("Napad") : QString();
        };
        u.plik = [this]() -> QString { return dir.path() + QStringLiteral("alarmspoj.bin"); };
        auto a = std::make_unique<TSledzenieAlarmowLogika>(u);
        a->WczytajPojazdy({{1, QStringLiteral("Scania 01"), 0x1 | 0x4 | (1 << 12)},
                           {2, QStringLiteral("Volvo 07"), 0x2}});
        return a;
    }
};

} // namespace

TEST_F(Alarmy, OnlyInputsThatWentOnBetweenTwoChecks)
{
    // 0, 1, 1, 0, 1 with a check after each state: two alarms
    for (std::int32_t w : {0, 1, 1, 0, 1}) {
        l->NowyStanPojazdu(1, w);
        l->SprawdzAlarmy();
    }
    ASSERT_EQ(l->Alarmy().size(), 2u);
    EXPECT_EQ(l->Alarmy()[0].Tekst, QStringLiteral("Napad"));
    EXPECT_EQ(l->Alarmy()[0].Nazwa, QStringLiteral("Scania 01"));
    EXPECT_FALSE(l->Alarmy()[0].Potwierdzony);
    // on and off again before the check: nothing
    l->NowyStanPojazdu(1, 0);
    l->SprawdzAlarmy();
    l->NowyStanPojazdu(1, 0x4);
    l->NowyStanPojazdu(1, 0);
    EXPECT_EQ(l->SprawdzAlarmy(), 0);
    // not an alarm input (bit 1), and input 13 even with its mask bit
    l->NowyStanPojazdu(1, 0x2 | (1 << 12));
    EXPECT_EQ(l->SprawdzAlarmy(), 0);
    // a vehicle without a record
    l->NowyStanPojazdu(99, 0xFFF);
    EXPECT_EQ(l->SprawdzAlarmy(), 0);

    // two vehicles in one check: the later vehicle of the list on top; input 3 without its own
    // name is "We3"
    l->NowyStanPojazdu(1, 0x4);
    l->NowyStanPojazdu(2, 0x2);
    EXPECT_EQ(l->SprawdzAlarmy(), 2);
    EXPECT_EQ(l->Alarmy()[0].Nazwa, QStringLiteral("Volvo 07"));
    EXPECT_EQ(l->Alarmy()[0].Tekst, QStringLiteral("We2"));
    EXPECT_EQ(l->Alarmy()[1].Tekst, QStringLiteral("We3"));

    EXPECT_FALSE(l->Potwierdz(-1));
    EXPECT_FALSE(l->Potwierdz(4));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(l->Potwierdz(i));
    EXPECT_FALSE(l->MaNiepotwierdzone());
}

TEST_F(Alarmy, TheFileKeepsTheWordsAcrossARestart)
{
    l->NowyStanPojazdu(1, 0x1);
    ASSERT_EQ(l->SprawdzAlarmy(), 1);
    const QByteArray b = dir.read(QStringLiteral("alarmspoj.bin"));
    ASSERT_EQ(b.size(), 2 * 60);
    const auto *d = reinterpret_cast<const std::uint8_t *>(b.constData());
    EXPECT_EQ(velmo::le::czytaj<std::int32_t>(d), 1);
    EXPECT_EQ(velmo::le::czytaj<std::int32_t>(d + 4), 0x1 | 0x4 | (1 << 12));
    EXPECT_EQ(velmo::le::czytaj<std::int32_t>(d + 8), 1);
    EXPECT_EQ(velmo::le::czytaj<std::int32_t>(d + 12), 1);
    EXPECT_EQ(b.mid(16, 10), QByteArray("\x09" "Scania 01", 10));
    EXPECT_EQ(velmo::le::czytaj<std::int32_t>(d + 60), 2);

    // after a restart: input 1 still on raises nothing; input 3, off in the file, raises one at
    // the first check
    auto po = nowa();
    EXPECT_EQ(po->Rekordy()[0]->Ostatnie, 1);
    po->NowyStanPojazdu(1, 0x1 | 0x4);
    EXPECT_EQ(po->SprawdzAlarmy(), 1);
    EXPECT_EQ(po->Alarmy()[0].Tekst, QStringLiteral("We3"));
    // a missing file leaves every word at 0
    ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("alarmspoj.bin")));
    auto bez = nowa();
    EXPECT_EQ(bez->Rekordy()[0]->Ostatnie, 0);
}

TEST_F(Alarmy, TheTickChecksEveryTwoAndAHalfSecondsAndSoundsEveryThree)
{
    std::vector<int> sprawdzenia, dzwieki;
    l->NowyStanPojazdu(1, 0x1);
    for (int i = 1; i <= 14; ++i) {
        const TSledzenieAlarmowLogika::TTik t = l->Tik();
        if (t.sprawdzono)
            sprawdzenia.push_back(l->Licznik());
        if (t.dzwiek)
            dzwieki.push_back(l->Licznik());
        if (i == 9)
            l->Potwierdz(0);
    }
    EXPECT_EQ(sprawdzenia, (std::vector<int>{4, 9, 14}));
    // the line came at tick 4; the sound at ticks 7 (mod 6 == 1) until it was acknowledged
    EXPECT_EQ(dzwieki, (std::vector<int>{7}));
}
