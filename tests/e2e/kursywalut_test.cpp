// Exchange rates read from the emulator's copy of the national bank's rate folder over loopback.
#include "core/DateTime.h"
#include "fleetsim/FleetServer.h"
#include "shell/KursyWalut.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace {

// Asks for exchange rates by day and for the newest ones from an emulator that serves the rate
// tables over loopback. The fixture starts a small fleet server on a temporary data folder and
// builds the rate address from its port. The tests then follow the search back to an earlier day,
// the merging of a second table into the rates already held, and failures, which must leave
// earlier rates as they were.
class KursyWalut : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fleetsim::Options o;
        o.vehicles = 2;
        o.dataDir = data.path().toStdString();
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
    }
    void TearDown() override { server->stop(); }
    QString adres() const
    {
        return QStringLiteral("http://127.0.0.1:%1/Kursy/xml/").arg(server->port());
    }
    static TDateTime dzien(int y, int m, int d)
    {
        TDateTime t = 0;
        // EXPECT is used because an ASSERT can't stand in a function that returns a value.
        EXPECT_TRUE(velmo::tryEncodeDate(y, m, d, t));
        return t;
    }

    velmo::test::TempProgramFolder dir;
    // Declared before server, so the data folder is removed after the server object is destroyed.
    QTemporaryDir data;
    std::unique_ptr<fleetsim::FleetServer> server;
};

} // namespace

TEST_F(KursyWalut, AWeekendFindsFridaysTableAndAGapOfSevenDaysFindsNone)
{
    struct Przypadek
    {
        int y, m, d;
        const char *numer; // of the table found, empty when none
    } const przypadki[] = {
            {2021, 7, 3, "128/A/NBP/2021"}, // Saturday: Friday's table
            {2021, 7, 4, "128/A/NBP/2021"}, // Sunday: the same one
            {2021, 7, 5, "129/A/NBP/2021"}, // Monday: its own
            {2022, 1, 2, "256/A/NBP/2021"}, // early January: December's table, previous index
            {2022, 1, 1, "256/A/NBP/2021"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.y << "-" << p.m << "-" << p.d);
        // A new object for each case, so a table found for the previous day can't satisfy the
        // check.
        TOKursyWalut k(adres());
        EXPECT_TRUE(k.PobierzKursyNaDzien(dzien(p.y, p.m, p.d)));
        EXPECT_EQ(k.Status(), QStringLiteral("ok"));
        EXPECT_TRUE(k.OstatniaTabela().contains(QString::fromLatin1(p.numer)));
        EXPECT_TRUE(k.Kurs(QStringLiteral("EUR")));
    }

    // With 30 June as the last table, 7 July is seven days away and fails, while 6 July is six
    // days away and still finds it. The failed search comes first and must not spoil the next one
    // on the same object.
    server->kursy().setLastDay(fleetsim::Dzien{2021, 6, 30});
    TOKursyWalut k(adres());
    EXPECT_FALSE(k.PobierzKursyNaDzien(dzien(2021, 7, 7)));
    EXPECT_EQ(k.Status(), QStringLiteral("Brak kursów walut za wybrany dzień"));
    EXPECT_TRUE(k.PobierzKursyNaDzien(dzien(2021, 7, 6))) << "six days back is still searched";
    EXPECT_TRUE(k.OstatniaTabela().contains(QLatin1String("<data_publikacji>2021-06-30")));
}

TEST_F(KursyWalut, ASecondTableUpdatesAndAppendsAndABrokenOneChangesNothing)
{
    TOKursyWalut k(adres());
    ASSERT_TRUE(k.PobierzKursyNaDzien(dzien(2021, 7, 5))); // table 129: no XDR
    const QStringList pierwsze = k.Kody();
    ASSERT_FALSE(pierwsze.contains(QStringLiteral("XDR")));
    // The rate is quoted for this number of units, so HUF and JPY carry 100 where EUR carries 1.
    EXPECT_EQ(k.Kurs(QStringLiteral("HUF"))->przelicznik, 100);
    EXPECT_EQ(k.Kurs(QStringLiteral("JPY"))->przelicznik, 100);
    EXPECT_EQ(k.Kurs(QStringLiteral("EUR"))->przelicznik, 1);
    const double eur = k.Kurs(QStringLiteral("EUR"))->kurs;
    EXPECT_GT(eur, 4);
    EXPECT_LT(eur, 4.7);

    ASSERT_TRUE(k.PobierzKursyNaDzien(dzien(2021, 7, 2))); // table 128 lists XDR
    // Codes already known keep their places and new ones go to the end, even though this second
    // table is the older of the two.
    EXPECT_EQ(k.Kody().mid(0, pierwsze.size()), pierwsze);
    EXPECT_EQ(k.Kody().last(), QStringLiteral("XDR"));
    EXPECT_NE(k.Kurs(QStringLiteral("EUR"))->kurs, eur) << "updated";
    const double eur2 = k.Kurs(QStringLiteral("EUR"))->kurs;
    const double usd2 = k.Kurs(QStringLiteral("USD"))->kurs;

    // This table was read successfully at the start of the test, so the failure below also shows
    // that it is requested again and not taken from memory.
    server->kursy().breakTable("a129z210705");
    EXPECT_FALSE(k.PobierzKursyNaDzien(dzien(2021, 7, 5)));
    EXPECT_EQ(k.Status(), QStringLiteral("Błąd pobierania kursów walut"));
    EXPECT_EQ(k.Kurs(QStringLiteral("EUR"))->kurs, eur2) << "the first position read is dropped";
    EXPECT_EQ(k.Kurs(QStringLiteral("USD"))->kurs, usd2);
    // The last table remains the one that was read whole, in step with the rates that were kept.
    EXPECT_TRUE(k.OstatniaTabela().contains(QLatin1String("128/A/NBP/2021")));
}

TEST_F(KursyWalut, TheNewestTableAndFailuresThatAnswerZero)
{
    const fleetsim::Dzien d = fleetsim::today();
    // The result depends on the day the test runs: early in January the year's index may not list
    // a table yet. Names of these tables begin with 'a', as in a129z210705, so finding that letter
    // means there is one.
    const bool jest = fleetsim::KursyNBP::index(d.y, d).find('a') != std::string::npos;
    TOKursyWalut k(adres());
    EXPECT_EQ(k.PobierzAktualneKursy(), jest ? 1 : 0);
    if (jest) {
        EXPECT_TRUE(k.Kurs(QStringLiteral("USD")));
    }

    EXPECT_EQ(TOKursyWalut(QString()).PobierzAktualneKursy(), 0);
    // The server does answer here, but the address leads to another folder; the newest rates then
    // give 0, and a chosen day gives false with a status text.
    TOKursyWalut zlyAdres(adres() + QStringLiteral("brak/"));
    EXPECT_EQ(zlyAdres.PobierzAktualneKursy(), 0);
    EXPECT_FALSE(zlyAdres.PobierzKursyNaDzien(dzien(2021, 7, 5)));
    EXPECT_EQ(zlyAdres.Status(), QStringLiteral("Błąd pobierania kursów walut"));
}
