// The mobile-application mode of the monthly trips: the activities of a hand-written answer, the
// drivers asked for, the rides of a day, the ride nearest to a moment, and the day computation
// with its keyword files, the carrying over of short stops and the dates that lie on no day.
#include "reporting/monthlytrips/EV_RaportMiesieczny_Jazdy.h"

#include "core/Oglowny.h"
#include "core/TextLines.h"
#include "events/CacheDanychB.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <map>

namespace {

constexpr double kMjDzien = 46092; // Wednesday 2026-03-11
constexpr double kMjSekunda = 1.0 / 86400;

double mjGodz(int h, int m, int s = 0)
{
    return kMjDzien + (h * 3600 + m * 60 + s) * kMjSekunda;
}

QList<QByteArray> mjOdpowiedzFixture()
{
    QFile f(QStringLiteral(VELMO_TEST_DATA_DIR "/aktk_answer.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return velmo::splitLines(f.readAll());
}

// One record of a day: its time, drive or halt state, the three distance counters, the tank
// level and the fuel counter (tenths of a litre).
struct MjRek
{
    double czas;
    bool jazda = false, postoj = false;
    std::int32_t l1 = 0, l2 = 0, l3 = 0;
    double paliwo = 0;
    std::int32_t licznikPaliwa = 0;
    std::uint32_t flagi = 0; // further bits of the flag word (refuel, loss)
    double zmiana = 0;
};

std::vector<TRekZdarzenie> mjDzien(std::initializer_list<MjRek> l)
{
    std::vector<TRekZdarzenie> r;
    for (const MjRek &m : l) {
        TRekZdarzenie e;
        e.UstawSN(501);
        e.UstawCzas(m.czas);
        e.UstawFlagi1((m.jazda ? 1u << TRekZdarzenie::F1_Jazda : 0u) | m.flagi);
        e.UstawFlagi3(m.postoj ? 1u << TRekZdarzenie::F3_Zatrzymanie : 0u);
        e.UstawLicznik1(m.l1);
        e.UstawLicznik2(m.l2);
        e.UstawLicznik3(m.l3);
        e.UstawPaliwo(m.paliwo);
        e.UstawLicznikPaliwa(m.licznikPaliwa);
        e.UstawZmianaPaliwa(m.zmiana);
        r.push_back(e);
    }
    return r;
}

// Rides as [start, end] pairs of hh:mm, each driven record by record, with 1 km per ride.
std::vector<TRekZdarzenie> mjJazdy(std::initializer_list<std::pair<double, double>> jazdy)
{
    std::vector<TRekZdarzenie> r = mjDzien({{kMjDzien}});
    std::int32_t km = 0;
    for (const auto &[a, b] : jazdy) {
        for (const TRekZdarzenie &e :
             mjDzien({{a, true, false, 0, km}, {b, false, false, 0, km + 1000}}))
            r.push_back(e);
        km += 1000;
    }
    return r;
}

// The program's services without the server: drivers 17 "Jan Kowalski" and 18 "Anna Nowak",
// the names the identifier words give, the answer and what was asked.
struct MjUslugi
{
    QList<QByteArray> odpowiedz;
    int wynik = 0;
    QStringList szukane;
    int zapytania = 0;
    QByteArray ids;
    TDateTime od = 0, do_ = 0;
    std::map<std::int32_t, QString> nazwyId{{1, QStringLiteral("Jan Kowalski")},
                                            {2, QStringLiteral("Anna Nowak")}};
    bool wyr(const QString &t) const { return t.toUpper().contains(QStringLiteral("KLIENT")); }
    bool pryw(const QString &t) const { return t.toUpper().contains(QStringLiteral("OBIAD")); }

    TUslugiAktywnosci uslugi()
    {
        TUslugiAktywnosci u;
        u.IdPojazduZSN = [](std::int32_t sn) {
            return sn == 501 ? 7 : 0;
        };
        u.NazwaKierowcyPojazdu = [this](std::int32_t v, std::int32_t id) {
            const auto f = nazwyId.find(id);
            return v == 7 && f != nazwyId.end() ? f->second : QStringLiteral("Kierowca:%1").arg(id);
        };
        u.IdKierowcyWgNazwyWysw = [this](const QString &n) -> std::optional<std::int32_t> {
            szukane << n;
            if (n == QStringLiteral("Jan Kowalski"))
                return 17;
            if (n == QStringLiteral("Anna Nowak"))
                return 18;
            return std::nullopt;
        };
        u.PobierzAktywnosci
                = [this](const QByteArray &l, TDateTime a, TDateTime b, QList<QByteArray> &linie) {
                      ++zapytania;
                      ids = l;
                      od = a;
                      do_ = b;
                      linie = odpowiedz;
                      return wynik;
                  };
        u.CzynnoscWyrJazd = [this](const QString &t) {
            return wyr(t);
        };
        u.CzynnoscJazdaPrywatna = [this](const QString &t) {
            return pryw(t);
        };
        return u;
    }
};

std::vector<TRekZdarzenie> mjZKierowcami(std::initializer_list<std::array<std::int32_t, 4>> ids)
{
    std::vector<TRekZdarzenie> r;
    double t = mjGodz(6, 0);
    for (const auto &w : ids) {
        TRekZdarzenie e;
        e.UstawSN(501);
        e.UstawCzas(t += 60 * kMjSekunda);
        for (int i = 0; i < 4; ++i)
            e.UstawId(i + 1, w[std::size_t(i)]);
        r.push_back(e);
    }
    return r;
}

TEST(MjAktywnosci, TheHandWrittenAnswerGivesItsBlocksInOrder)
{
    const std::vector<TDriverActivity> a = AktywnosciOdpowiedzi(mjOdpowiedzFixture());
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].XID, 17);
    EXPECT_DOUBLE_EQ(a[0].DATA, mjGodz(8, 15));
    EXPECT_EQ(a[0].AKTYW, QStringLiteral("Wyjazd do klienta"));
    EXPECT_DOUBLE_EQ(a[0].LATNS, 52.229676);
    EXPECT_DOUBLE_EQ(a[0].LONEW, 21.012229);
    EXPECT_EQ(a[0].IDOBS, 5);
    // a cp1250 text, a field it does not know and a line of no tag skipped, an unreadable number
    EXPECT_EQ(a[1].AKTYW, QStringLiteral("Obiad u klienta, Łódź"));
    EXPECT_DOUBLE_EQ(a[1].DATA, mjGodz(12, 30));
    EXPECT_DOUBLE_EQ(a[1].LONEW, 0);
    EXPECT_EQ(a[1].IDOBS, 0);
    // the thirteenth month and an empty date lie on no day
    EXPECT_EQ(a[2].DATA, 0);
    EXPECT_EQ(a[3].DATA, 0);
    EXPECT_EQ(a[3].IDOBS, 0);
    EXPECT_EQ(a[4].XID, 19);
}

TEST(MjAktywnosci, DriversOfTheEventsAreAskedForByTheirServerIds)
{
    MjUslugi s;
    s.odpowiedz = mjOdpowiedzFixture();
    TDriverActivityMgr mgr(s.uslugi());
    // identifiers in any word, repeated, empty and a packed tachograph state (bit 31) ignored
    const auto ev
            = mjZKierowcami({{2, 0, 0, 0}, {0, 0, 1, 0}, {2, 1, -5, std::int32_t(0x80000003)}});
    EXPECT_EQ(mgr.LoadActivities(ev, kMjDzien + 31, kMjDzien), 0);
    EXPECT_EQ(mgr.NazwyKierowcow(),
              QStringList({QStringLiteral("Anna Nowak"), QStringLiteral("Jan Kowalski")}));
    EXPECT_EQ(s.ids, QByteArray("18,17")) << "in the names' order";
    EXPECT_DOUBLE_EQ(s.od, kMjDzien);
    EXPECT_DOUBLE_EQ(s.do_, kMjDzien + 31);
    ASSERT_EQ(mgr.Activities().size(), 5u);
    // the day's activities by their moment's whole day, in answer order
    const auto &dnia = mgr.ActivitiesOfDay(std::int64_t(kMjDzien));
    ASSERT_EQ(dnia.size(), 3u);
    EXPECT_EQ(dnia[1]->XID, 18);
    EXPECT_TRUE(mgr.ActivitiesOfDay(std::int64_t(kMjDzien) + 1).empty());
    EXPECT_EQ(mgr.ActivitiesOfDay(0).size(), 2u) << "the unreadable dates";

    // the next vehicle's load replaces them
    s.odpowiedz.clear();
    EXPECT_EQ(mgr.LoadActivities(ev, kMjDzien + 31, kMjDzien), 0);
    EXPECT_TRUE(mgr.Activities().empty());
}

TEST(MjAktywnosci, NamesEndingInABlankAndTAreLookedUpWithoutIt)
{
    struct Przypadek
    {
        QString nazwa, szukana;
        QByteArray ids;
    };
    const Przypadek tabela[] = {
            {QStringLiteral("Jan Kowalski T"), QStringLiteral("Jan Kowalski"), "17"},
            {QStringLiteral("Jan KowalskiT"), QStringLiteral("Jan KowalskiT"), ""},
            {QStringLiteral("Jan Kowalski t"), QStringLiteral("Jan Kowalski t"), ""},
            {QStringLiteral("Anna Nowak"), QStringLiteral("Anna Nowak"), "18"},
    };
    for (const Przypadek &p : tabela) {
        MjUslugi s;
        s.nazwyId = {{3, p.nazwa}};
        TDriverActivityMgr mgr(s.uslugi());
        EXPECT_EQ(mgr.LoadActivities(mjZKierowcami({{3, 0, 0, 0}}), kMjDzien + 1, kMjDzien), 0);
        EXPECT_EQ(s.szukane, QStringList(p.szukana)) << p.nazwa.toStdString();
        EXPECT_EQ(s.ids, p.ids) << p.nazwa.toStdString();
        EXPECT_EQ(s.zapytania, p.ids.isEmpty() ? 0 : 1) << "no drivers known, nothing asked";
    }
}

TEST(MjAktywnosci, AFailedRequestLeavesNoActivitiesAndSaysSo)
{
    MjUslugi s;
    s.odpowiedz = mjOdpowiedzFixture(); // whatever came with the failure is not taken
    s.wynik = 254;
    TDriverActivityMgr mgr(s.uslugi());
    EXPECT_EQ(mgr.LoadActivities(mjZKierowcami({{1, 0, 0, 0}}), kMjDzien + 1, kMjDzien), 254);
    EXPECT_TRUE(mgr.Activities().empty());
    // no events, no drivers: nothing asked and nothing failed
    EXPECT_EQ(mgr.LoadActivities({}, kMjDzien + 1, kMjDzien), 0);
    EXPECT_EQ(s.zapytania, 1);
}

TEST(MjJazdy, RidesAreRunsOfDriveOrHaltRecordsUpToTheFirstRecordOutOfThem)
{
    const auto dzien = mjDzien({
            {mjGodz(7, 0)},
            {mjGodz(7, 10), true, false, 100, 5000, 900, 80.0, 1000},
            {mjGodz(7, 20), false, true, 300, 6000, 950, 78.0, 1010}, // a halt inside the drive
            {mjGodz(7, 30), true, false, 400, 9000, 990, 76.5, 1030},
            {mjGodz(7, 40), false, false, 400, 9500, 999, 75.0, 1045},
            {mjGodz(9, 0), false, false, 400, 9500, 999, 75.0, 1045},
            // the second counter stands at 0 on the ride's first record: the first one counts
            {mjGodz(10, 0), true, false, 1000, 0, 5, 75.0, 1045},
            {mjGodz(10, 30), true, false, 4000, 12000, 10, 70.0, 1100,
             1u << TRekZdarzenie::F1_Tankowanie, 40.0},
            {mjGodz(10, 40), true, false, 6000, 13000, 20, 108.0, 1120,
             1u << TRekZdarzenie::F1_Ubytek, 3.0},
            // still driving at the day's last record: the ride ends there
            {mjGodz(23, 50), true, false, 7000, 0, 70, 100.0, 1190},
    });
    TRideFinder f;
    f.FindRides(dzien);
    ASSERT_EQ(f.RideCount(), 2);
    const TRideRec &a = f.Ride(0);
    EXPECT_DOUBLE_EQ(a.Start, mjGodz(7, 10));
    EXPECT_DOUBLE_EQ(a.End, mjGodz(7, 40)) << "the record out of the run belongs to the ride";
    EXPECT_EQ(a.Distance, 4500);
    EXPECT_DOUBLE_EQ(a.FuelLevel, 5.0);
    EXPECT_DOUBLE_EQ(a.FuelCounter, 4.5);
    EXPECT_EQ(a.Kind, TRideRec::Prywatna);
    const TRideRec &b = f.Ride(1);
    EXPECT_DOUBLE_EQ(b.Start, mjGodz(10, 0));
    EXPECT_DOUBLE_EQ(b.End, mjGodz(23, 50));
    EXPECT_EQ(b.Distance, 6000) << "counter 1, chosen on the first record";
    EXPECT_DOUBLE_EQ(b.FuelLevel, 75.0 - 100.0 + 40.0 - 3.0);
    EXPECT_DOUBLE_EQ(b.FuelCounter, 14.5);

    // the counter chosen on the first record: 224 when above 0, else 220, else 228
    struct Licznik
    {
        std::int32_t l1, l2, l3;
        std::int32_t dystans;
    };
    for (const Licznik &c : {Licznik{10, 20, 30, 200}, Licznik{10, 0, 30, 100},
                             Licznik{0, 0, 30, 300}, Licznik{-4, -1, 30, 300}}) {
        f.FindRides(mjDzien({{mjGodz(8, 0), true, false, c.l1, c.l2, c.l3},
                             {mjGodz(8, 5), false, false, c.l1 + 100, c.l2 + 200, c.l3 + 300}}));
        ASSERT_EQ(f.RideCount(), 1);
        EXPECT_EQ(f.Ride(0).Distance, c.dystans) << c.l1 << " " << c.l2 << " " << c.l3;
    }
    f.FindRides({});
    EXPECT_EQ(f.RideCount(), 0);
}

TEST(MjJazdy, TheNearestRide)
{
    TRideFinder f;
    EXPECT_EQ(f.NearestRide(mjGodz(8, 0)), nullptr);
    f.FindRides(mjJazdy({{mjGodz(8, 0), mjGodz(9, 0)},
                         {mjGodz(10, 0), mjGodz(11, 0)},
                         {mjGodz(12, 0), mjGodz(12, 30)}}));
    ASSERT_EQ(f.RideCount(), 3);
    struct Przypadek
    {
        double chwila;
        int jazda;
        const char *opis;
    };
    const Przypadek tabela[] = {
            {mjGodz(6, 0), 0, "before the first ride"},
            {mjGodz(8, 0), 0, "at a start"},
            {mjGodz(9, 0), 0, "at an end"},
            {mjGodz(9, 29, 59), 0, "nearer the earlier"},
            {mjGodz(9, 30), 1, "equally near: the later"},
            {mjGodz(9, 30, 1), 1, "nearer the later"},
            {mjGodz(10, 30), 1, "inside"},
            {mjGodz(11, 30), 2, "equally near the next: the later"},
            {mjGodz(23, 0), 2, "after the last ride"},
    };
    for (const Przypadek &p : tabela)
        EXPECT_EQ(f.NearestRide(p.chwila), &f.Ride(p.jazda)) << p.opis;
}

// The day computation with the program's keyword files, read by the name cache from the program
// folder.
class MjDzien : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>());
        glowny::TabelaKierowcow = std::make_shared<TOBXML_Kierowcy>();
    }
    void TearDown() override
    {
        cache.reset();
        glowny::TabelaKierowcow.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }
    // The keyword files (nullptr: no file) and a fresh cache to read them.
    void slowa(const char *wyrJazd, const char *prywatna)
    {
        cache.reset();
        QFile::remove(dir.file(QStringLiteral("CzynKier_WyrJazd.cfg")));
        QFile::remove(dir.file(QStringLiteral("CzynKier_JazdaPrywatna.cfg")));
        if (wyrJazd) {
            ASSERT_TRUE(dir.write(QStringLiteral("CzynKier_WyrJazd.cfg"), wyrJazd));
        }
        if (prywatna) {
            ASSERT_TRUE(dir.write(QStringLiteral("CzynKier_JazdaPrywatna.cfg"), prywatna));
        }
        cache = std::make_unique<TOCacheDanychB>();
    }
    // The manager loaded with activities (time, text) of driver 17 over March 2026.
    void aktywnosci(std::initializer_list<std::pair<QByteArray, QByteArray>> a)
    {
        s.odpowiedz.clear();
        for (const auto &[data, tekst] : a)
            s.odpowiedz << "<AKTK>"
                        << "<XID>17</XID>"
                        << "<DATA>" + data + "</DATA>"
                        << "<AKTYW>" + tekst + "</AKTYW>"
                        << "</AKTK>";
        mgr = std::make_unique<TDriverActivityMgr>(s.uslugi());
        ASSERT_EQ(mgr->LoadActivities(mjZKierowcami({{1, 0, 0, 0}}), 46113, 46082), 0);
    }
    // The kinds of the day's rides ('P' private, 'S' business) after the day computation.
    std::string rodzaje(const std::vector<TRekZdarzenie> &dzien, const QString &postoj = "2")
    {
        const std::optional<TSumyAktywnosci> r
                = DayByActivities(dzien, dzien.empty() ? kMjDzien : dzien.front().Czas(), *mgr,
                                  finder, postoj, TUslugiAktywnosci::Programu());
        EXPECT_TRUE(r.has_value());
        std::string k;
        for (int i = 0; i < finder.RideCount(); ++i)
            k += finder.Ride(i).Kind == TRideRec::Sluzbowa ? 'S' : 'P';
        return k;
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<TOCacheDanychB> cache;
    MjUslugi s;
    std::unique_ptr<TDriverActivityMgr> mgr;
    TRideFinder finder;
};

TEST_F(MjDzien, KeywordFilesDecideWhichActivitiesMarkARide)
{
    const auto dzien = mjJazdy({{mjGodz(8, 0), mjGodz(9, 0)}, {mjGodz(13, 0), mjGodz(14, 0)}});
    struct Przypadek
    {
        const char *wyrJazd, *prywatna;
        std::string oczekiwane;
        const char *opis;
    };
    const Przypadek tabela[] = {
            {"KLIENT\r\n", nullptr, "SS", "no private file: both are business"},
            {"klient\r\nSERWIS\r\n", "OBIAD\r\n", "SP", "keywords in any case"},
            {"KLIENT\r\n", "OBIAD\r\n", "SP", "the text in both files marks nothing"},
            {"", "OBIAD\r\n", "PP", "an empty business file"},
            {nullptr, nullptr, "PP", "no files"},
    };
    for (const Przypadek &p : tabela) {
        slowa(p.wyrJazd, p.prywatna);
        aktywnosci({{"260311081000", "Wyjazd do klienta"}, {"260311131000", "Obiad u KLIENTA"}});
        EXPECT_EQ(rodzaje(dzien), p.oczekiwane) << p.opis;
    }
}

TEST_F(MjDzien, ABusinessRideCarriesOverStopsUpToTheLimit)
{
    slowa("KLIENT\r\n", nullptr);
    aktywnosci({{"260311083000", "Wyjazd do klienta"}});
    const auto po = [](int sekundy) {
        return mjJazdy({{mjGodz(8, 0), mjGodz(9, 0)},
                        {mjGodz(9, 0) + sekundy * kMjSekunda, mjGodz(9, 30)},
                        {mjGodz(9, 30) + sekundy * kMjSekunda, mjGodz(10, 0)},
                        {mjGodz(11, 0), mjGodz(11, 30)}});
    };
    struct Przypadek
    {
        int sekundy;
        QString limit;
        std::string oczekiwane;
    };
    const Przypadek tabela[] = {
            {120, "2", "SSSP"}, // one carried over, and it carries the next one
            {121, "2", "SPPP"}, {120, "dwie", "SSSP"}, // not a whole number: 2
            {120, "", "SSSP"},  {121, "2,5", "SPPP"},  {121, "3", "SSSP"},
            {0, "0", "SSSP"},   {59, "0", "SPPP"},
    };
    for (const Przypadek &p : tabela)
        EXPECT_EQ(rodzaje(po(p.sekundy), p.limit), p.oczekiwane)
                << p.sekundy << " s, limit \"" << p.limit.toStdString() << "\"";

    // an activity marks a ride beyond the limit by itself
    aktywnosci({{"260311083000", "Wyjazd do klienta"}, {"260311093500", "Wyjazd do klienta"}});
    EXPECT_EQ(rodzaje(po(121), "2"), "SPSP");
}

TEST_F(MjDzien, TheDaySumsByKind)
{
    slowa("KLIENT\r\n", nullptr);
    aktywnosci({{"260311083000", "Wyjazd do klienta"}});
    const auto dzien = mjDzien({
            {kMjDzien},
            {mjGodz(8, 0), true, false, 0, 10000, 0, 60.0, 500},
            {mjGodz(9, 0), false, false, 0, 52000, 0, 56.5, 535},
            {mjGodz(12, 0), true, false, 0, 52000, 0, 56.5, 535},
            {mjGodz(12, 20), false, false, 0, 60000, 0, 55.5, 545},
            {mjGodz(20, 0), false, false, 0, 60000, 0, 55.5, 545},
    });
    const std::optional<TSumyAktywnosci> r
            = DayByActivities(dzien, kMjDzien, *mgr, finder, "2", TUslugiAktywnosci::Programu());
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)[0].Distance, 50000);
    EXPECT_FLOAT_EQ((*r)[0].FuelLevel, 4.5f);
    EXPECT_FLOAT_EQ((*r)[0].FuelCounter, 4.5f);
    EXPECT_EQ((*r)[1].Distance, 8000);
    EXPECT_FLOAT_EQ((*r)[1].FuelLevel, 1.0f);
    EXPECT_EQ((*r)[2].Distance, 42000);
    EXPECT_FLOAT_EQ((*r)[2].FuelCounter, 3.5f);
}

TEST_F(MjDzien, DaysWithoutRecordsAndOutsideThePeriod)
{
    slowa("KLIENT\r\n", nullptr);
    // unreadable and empty dates lie on no day, so they mark nothing
    aktywnosci({{"261399250000", "Wyjazd do klienta"}, {"", "Wyjazd do klienta"}});
    EXPECT_EQ(rodzaje(mjJazdy({{mjGodz(8, 0), mjGodz(9, 0)}})), "P");
    const TUslugiAktywnosci u = TUslugiAktywnosci::Programu();
    const std::optional<TSumyAktywnosci> pusty
            = DayByActivities({}, kMjDzien, *mgr, finder, "2", u);
    ASSERT_TRUE(pusty);
    EXPECT_EQ((*pusty)[0].Distance, 0);
    EXPECT_EQ(finder.RideCount(), 0);
    // the period is 1 to 31 March: its end, the day after its last day, is out
    EXPECT_TRUE(DayByActivities({}, 46082.5, *mgr, finder, "2", u));
    EXPECT_FALSE(DayByActivities({}, 46081.9, *mgr, finder, "2", u));
    EXPECT_TRUE(DayByActivities({}, 46112.9, *mgr, finder, "2", u));
    EXPECT_FALSE(DayByActivities({}, 46113, *mgr, finder, "2", u));
}

} // namespace
