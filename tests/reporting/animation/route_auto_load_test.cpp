// Requests of another program to show a vehicle at a moment in the route animation.
#include "core/PozycjaRAW.h"
#include "core/RoboczeDaty.h"
#include "reporting/animation/AutoLadowanieAnimacji.h"
#include "reporting/animation/RAWDataSource.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using K = TOAutoLadowanieAnimacji::Krok;
constexpr double kTeraz = 46090.5; // 2026-03-09 12:00
// Times here are doubles counted in days, so this is one minute, 0.5 is twelve hours and 0.1 is 2
// h 24 min.
constexpr double kMin = 1.0 / 1440;

struct Auto : ::testing::Test
{
    // Members are built in this order: plik needs dir, and a needs plik, so the declarations must
    // not be reordered.
    QTemporaryDir dir;
    QString plik = dir.filePath(QStringLiteral("autoLadujAnimacje.cfg"));
    TOAutoLadowanieAnimacji a{plik};
    QStringList trace;

    void SetUp() override
    {
        a.Teraz = [] { return kTeraz; };
        // Only serial 100007 maps to a vehicle, number 7. Any other serial gives 0, which stands
        // for unknown.
        a.IdPojazduZSN = [](std::int32_t sn) { return sn == 100007 ? 7 : 0; };
        a.Sledz = [this](const QString &t) { trace << t; };
    }
    // Replaces the whole file. f closes on return, so the bytes are written out before the next
    // Tik reads them.
    void pisz(const QByteArray &bytes)
    {
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray xml(double t) { return Robocze::DataCzasTekstXML(t); }
    // Builds the two-line file: the time stamp, then the request as serial, semicolon and moment.
    QByteArray zadanie(double stamp, const QByteArray &request)
    {
        return xml(stamp) + "\r\n" + request + "\r\n";
    }
};

TEST_F(Auto, TheFirstRequestCountsAsHandledAndANewOneIsLoaded)
{
    pisz(zadanie(kTeraz - 0.5, "100007;" + xml(kTeraz - 0.25)));
    EXPECT_TRUE(a.PokazanieOkna()) << "the timer runs";
    EXPECT_EQ(a.Tik(0, 0).rodzaj, K::Nic) << "handled at the first showing";

    // The moment is 09:36, a whole minute, so it survives the trip through text and the 1e-9 day
    // tolerance holds. The expected period is 09:06 to 10:06.
    pisz(zadanie(kTeraz, "100007;" + xml(kTeraz - 0.1)));
    // The moment already lies inside the period passed in, yet Wylicz is expected, so being inside
    // it is not by itself enough to keep a period.
    const K k = a.Tik(kTeraz - 1, kTeraz);
    EXPECT_EQ(k.rodzaj, K::Wylicz);
    EXPECT_EQ(k.idPojazdu, 7);
    EXPECT_NEAR(k.od, kTeraz - 0.1 - 30 * kMin, 1e-9);
    EXPECT_NEAR(k.do_, kTeraz - 0.1 + 30 * kMin, 1e-9);
    // the steps: 2 -> 3, 3 -> 4 the bar to its start, 4 -> 5, then the positioning
    EXPECT_EQ(a.Tik(k.od, k.do_).rodzaj, K::Nic);
    EXPECT_EQ(a.Tik(k.od, k.do_).rodzaj, K::DoPoczatku);
    EXPECT_EQ(a.Tik(k.od, k.do_).rodzaj, K::Nic);
    const K p = a.Tik(k.od, k.do_);
    EXPECT_EQ(p.rodzaj, K::Pozycjonuj);
    EXPECT_NEAR(p.chwila, kTeraz - 0.1, 1e-9);
    EXPECT_EQ(a.StanAuto, 0);
    EXPECT_EQ(a.Tik(k.od, k.do_).rodzaj, K::Nic) << "the same request again is nothing new";

    // ten minutes later: the period is kept and only the bar moves
    pisz(zadanie(kTeraz, "100007;" + xml(kTeraz - 0.1 + 10 * kMin)));
    // The new moment, 09:46, lies within 09:06 to 10:06 for the same vehicle, so nothing is
    // calculated again and the move to the start is skipped.
    EXPECT_EQ(a.Tik(k.od, k.do_).rodzaj, K::ZostawOkres);
    EXPECT_EQ(a.Tik(k.od, k.do_).rodzaj, K::Pozycjonuj) << "at once";
    EXPECT_TRUE(trace.isEmpty());
}

TEST_F(Auto, AStaleStampClearsTheRememberedRequest)
{
    pisz(zadanie(kTeraz, "100007;" + xml(kTeraz - 0.1)));
    ASSERT_TRUE(a.PokazanieOkna());
    // The stamp is 25 hours old. The first test accepts one of 12 hours.
    pisz(zadanie(kTeraz - 25.0 / 24, "100007;" + xml(kTeraz - 0.2)));
    EXPECT_EQ(a.Tik(0, 0).rodzaj, K::Nic);
    EXPECT_TRUE(a.ZadanieAuto.isEmpty());
    EXPECT_TRUE(a.OstatnieZadanieAuto.isEmpty());
    EXPECT_FALSE(a.PokazanieOkna()) << "no timer for a stale file";
    // The request itself is well formed here, so only the stamp can make PokazanieOkna return
    // false.
    pisz("26xx09120000\r\n100007;" + xml(kTeraz) + "\r\n");
    EXPECT_FALSE(a.PokazanieOkna()) << "an unreadable stamp";
}

TEST_F(Auto, UnreadableOrUnknownRequestsAreIgnoredAndTraced)
{
    const QByteArray cases[] = {
            "999999;" + xml(kTeraz),    // a serial the vehicle base does not know
            "100007;26031",              // a moment cut short
            "100007;" + QByteArray("26xx09120000"),
            ";" + xml(kTeraz),
            "abc;" + xml(kTeraz),
            "100007",
    };
    // A valid request is marked as handled first, so each case below differs from the remembered
    // one and reaches the parsing.
    pisz(zadanie(kTeraz, "100007;" + xml(kTeraz - 0.3)));
    a.PokazanieOkna();
    for (const QByteArray &c : cases) {
        trace.clear();
        pisz(zadanie(kTeraz, c));
        const K k = a.Tik(0, 0);
        EXPECT_EQ(k.rodzaj, K::Nic) << c.constData();
        EXPECT_EQ(k.idPojazdu, 0) << "never vehicle 0";
        EXPECT_EQ(trace.size(), 1) << c.constData();
        EXPECT_EQ(a.Tik(0, 0).rodzaj, K::Nic) << "not retried";
    }
    // a huge file: only its first bytes are read, its request still found
    pisz(zadanie(kTeraz, "100007;" + xml(kTeraz - 0.05)) + QByteArray(1 << 20, 'x'));
    EXPECT_EQ(a.Tik(0, 0).rodzaj, K::Wylicz);
    // a missing file clears
    QFile::remove(plik);
    // Read directly, not through Tik, because the Wylicz above has left the step sequence under
    // way.
    a.CzytajPlikAuto();
    EXPECT_TRUE(a.ZadanieAuto.isEmpty());
}

TEST(RouteAutoPosition, TheFirstPositionNotBeforeTheMoment)
{
    TRAWDataSource z;
    z.PobierzPozycje = nullptr;
    z.KolejkujPobranie = nullptr;
    // Only the time field is filled in: 12:00, 12:01 and 12:02 at indexes 0, 1 and 2.
    std::vector<TRekPozycjiRAW> raw(3);
    for (int i = 0; i < 3; ++i)
        raw[std::size_t(i)].zapisz(TRekPozycjiRAW::kOffsetCzas, kTeraz + i * kMin);
    EXPECT_EQ(z.PierwszaNieWczesniej(kTeraz), -1) << "empty";
    z.DodajPozycje(raw, 0);
    EXPECT_EQ(z.PierwszaNieWczesniej(kTeraz - 1), 0);
    // An exact match counts as not before, giving index 1. The next check asks for 12:01:30, which
    // falls between two records and gives the later one.
    EXPECT_EQ(z.PierwszaNieWczesniej(kTeraz + kMin), 1);
    EXPECT_EQ(z.PierwszaNieWczesniej(kTeraz + 1.5 * kMin), 2);
    EXPECT_EQ(z.PierwszaNieWczesniej(kTeraz + 3 * kMin), -1) << "none that late";
}

} // namespace
