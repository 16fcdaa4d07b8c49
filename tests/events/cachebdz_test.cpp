// The event-block cache in a temporary folder with a fake fetch: the day-file names, their
// validity under both settings, the reuse of the last reading, the counters made continuous, the
// merge of cached and fetched days, the gap rules, the names written back, a write that crashes
// and the deletion of one day.
#include "core/Oglowny.h"
#include "events/CacheBDZ.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;
using B = TRekBlokZdarzeniaBDZ;
using R = TRekZdarzenieStare;

namespace {

constexpr int kDay = 46091; // 2026-03-10 ("260310")
constexpr std::int32_t kSN = 45123;
constexpr double kMin = 1.0 / 1440;

B blok(double t, bool moving, std::int32_t ll = 0, std::int32_t ds1 = 0)
{
    R r;
    r.UstawCzas(t);
    r.UstawCzas2(t);
    r.UstawSN(kSN);
    r.UstawStan2(moving ? 1 : 2);
    r.UstawWejscia(moving ? 1 : 0);
    r.UstawLL(ll);
    r.UstawDS1(ds1);
    B b;
    b.UstawZdarzenie(r);
    return b;
}

// A day of reports every `step` minutes from 00:05 to 23:55 (moving or parked); LL counts the
// reports from `ll0`.
std::vector<B> dzien(int day, int step, bool moving, std::int32_t ll0 = 0)
{
    std::vector<B> out;
    std::int32_t ll = ll0;
    for (int m = 5; m <= 23 * 60 + 55; m += step, ++ll)
        out.push_back(blok(day + m * kMin, moving, ll, ll * 100));
    return out;
}

std::vector<double> czasy(const std::vector<B> &bloki)
{
    std::vector<double> t;
    for (const B &b : bloki)
        t.push_back(b.Czas());
    return t;
}

std::vector<std::int32_t> LL(const std::vector<B> &bloki)
{
    std::vector<std::int32_t> v;
    for (const B &b : bloki)
        v.push_back(b.Zdarzenie().LL());
    return v;
}

class CacheBDZTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = dir.path() + QStringLiteral("CacheZ/");
        cache.ustawFolder(folder);
        cache.DataModuleCreate();
        cache.ustawZegar([this] { return now; });
        cache.ustawPobieranie([this](std::int32_t sn, int wariant, TDateTime od, TDateTime do_,
                                     std::vector<B> &out) {
            pobrania.push_back({od, do_});
            EXPECT_EQ(sn, kSN);
            EXPECT_EQ(wariant, 1);
            for (const B &b : serwer)
                if (b.Czas() >= od && b.Czas() <= do_ && b.Czas() <= now)
                    out.push_back(b);
            return true;
        });
    }
    void TearDown() override { CacheBDZ::ustawAwarieZapisu({}); }

    void naSerwerze(const std::vector<B> &bloki)
    {
        serwer.insert(serwer.end(), bloki.begin(), bloki.end());
        std::stable_sort(serwer.begin(), serwer.end(),
                         [](const B &a, const B &b) { return a.Czas() < b.Czas(); });
    }
    bool plik(const QString &name, const std::vector<B> &bloki = {})
    {
        return CacheBDZ::ZapiszPlik(folder + name, bloki.data(), bloki.size());
    }
    QStringList pliki() const
    {
        QStringList l = QDir(folder).entryList({QStringLiteral("*.ch7")}, QDir::Files);
        l.sort();
        return l;
    }
    static QString nazwa(int day, int fetchDay = 0, int minute = CacheBDZ::kBrakMinuty,
                         std::int32_t sn = kSN, int wariant = 1)
    {
        return CacheBDZ::Nazwa({sn, wariant, day, fetchDay, minute});
    }
    std::uint64_t listowania() const { return CacheBDZ::TIndeks::liczbaListowan(); }

    TempProgramFolder dir;
    ScopedScriptedUi ui;
    TOCacheBDZ cache;
    QString folder;
    double now = kDay + (14 * 60 + 20.5) * kMin; // 14:20:30
    std::vector<B> serwer;
    std::vector<std::pair<double, double>> pobrania;
};

TEST(CacheBDZNames, TheStrictParseKnowsTheThreeFormsAndNothingElse)
{
    using N = CacheBDZ::TNazwaPliku;
    struct Case
    {
        const char *name;
        std::optional<N> expected;
    };
    const Case cases[] = {
            {"45123T_260310.ch7", N{45123, 1, kDay, 0, -1}},
            {"45123N_260310_260311.ch7", N{45123, 0, kDay, kDay + 1, -1}},
            {"123456T_260310_260310_1405.ch7", N{123456, 1, kDay, kDay, 14 * 60 + 5}},
            {"45123X_260310.ch7", std::nullopt},             // a variant letter of no cache
            {"45123T_261310.ch7", std::nullopt},             // month 13
            {"45123T_260310_2603.ch7", std::nullopt},        // a short fetch day
            {"45123T_260310_260311_2460.ch7", std::nullopt}, // no such time of day
            {"45123T_260310_260311_14050.ch7", std::nullopt},
            {"T_260310.ch7", std::nullopt}, // no SN
            {"4a123T_260310.ch7", std::nullopt},
            {"45123T_260310.ch8", std::nullopt},
            {"45123T_260310.ch7.1a2b.tmp", std::nullopt},
            {"~45123T_260310.ch7.1a2b.tmp", std::nullopt}, // the temporary file of a write
            {"45123T-260310.ch7", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = CacheBDZ::CzytajNazwe(QString::fromLatin1(c.name));
        EXPECT_EQ(parsed, c.expected);
        if (parsed) {
            EXPECT_EQ(CacheBDZ::Nazwa(*parsed), QString::fromLatin1(c.name)) << "built back";
        }
    }
}

TEST_F(CacheBDZTest, ValidityFollowsBothSettingsAndPrefersDayAndTimeFiles)
{
    ASSERT_TRUE(plik(nazwa(kDay - 5)));            // final
    ASSERT_TRUE(plik(nazwa(kDay - 4, kDay)));      // gaps, fetched today
    ASSERT_TRUE(plik(nazwa(kDay - 3, kDay - 1)));  // gaps, fetched yesterday
    ASSERT_TRUE(plik(nazwa(kDay, kDay, 14 * 60))); // today at 14:00
    auto pelnosc = [&](int d) {
        return cache.PelnoscOkresu(kSN, 1, d, d + 0.5);
    };

    // the defaults without the global state: one day, 30 minutes
    EXPECT_EQ(pelnosc(kDay - 5), TOCacheBDZ::Kompletny);
    EXPECT_EQ(pelnosc(kDay - 4), TOCacheBDZ::Kompletny);
    EXPECT_EQ(pelnosc(kDay - 3), TOCacheBDZ::Nieaktualne);
    EXPECT_EQ(pelnosc(kDay - 2), TOCacheBDZ::BrakDnia);
    EXPECT_EQ(pelnosc(kDay), TOCacheBDZ::Kompletny) << "20 minutes after the fetch";
    EXPECT_EQ(cache.PelnoscOkresu(kSN, 1, kDay - 5, kDay - 4), TOCacheBDZ::Kompletny);
    EXPECT_EQ(cache.PelnoscOkresu(kSN, 1, kDay - 5, kDay - 3), TOCacheBDZ::Nieaktualne);
    EXPECT_EQ(cache.PelnoscOkresu(kSN, 1, kDay - 5, kDay - 2), TOCacheBDZ::BrakDnia);
    EXPECT_EQ(cache.PelnoscOkresu(kSN, 0, kDay - 5, kDay - 5), TOCacheBDZ::BrakDnia)
            << "the other variant has its own files";

    {
        // the advanced options: two days, 15 minutes
        Toglowny g;
        g.OpcjeZaaw.setWaznoscZdarz(2);
        g.OpcjeZaaw.setWaznoscAktDzienZdarz(15);
        EXPECT_EQ(pelnosc(kDay - 3), TOCacheBDZ::Kompletny);
        EXPECT_EQ(pelnosc(kDay), TOCacheBDZ::Nieaktualne);
        g.OpcjeZaaw.setWaznoscAktDzienZdarz(21);
        EXPECT_EQ(pelnosc(kDay), TOCacheBDZ::Kompletny);
    }

    // of a day stamp and a day and time stamp, both fresh, the day and time file is read
    ASSERT_TRUE(plik(nazwa(kDay - 1, kDay), {blok(kDay - 1 + 0.1, false, 1)}));
    ASSERT_TRUE(plik(nazwa(kDay - 1, kDay, 13 * 60 + 59), {blok(kDay - 1 + 0.1, false, 2)}));
    const CacheBDZ::TIndeks idx = CacheBDZ::TIndeks::Wczytaj(folder, kSN);
    const CacheBDZ::TWybor w = CacheBDZ::WybierzPlik(idx, kSN, 1, kDay - 1, now, false, 1, 30);
    EXPECT_EQ(w.sciezka, folder + nazwa(kDay - 1, kDay, 13 * 60 + 59));
    // stale, it is taken only when stale files are accepted
    EXPECT_TRUE(CacheBDZ::WybierzPlik(idx, kSN, 1, kDay - 3, now, false, 1, 30).sciezka.isEmpty());
    EXPECT_TRUE(CacheBDZ::WybierzPlik(idx, kSN, 1, kDay - 3, now, false, 1, 30).jakikolwiek);
    EXPECT_EQ(CacheBDZ::WybierzPlik(idx, kSN, 1, kDay - 3, now, true, 1, 30).sciezka,
              folder + nazwa(kDay - 3, kDay - 1));
}

TEST_F(CacheBDZTest, ASecondReadingIsServedFromTheLastOneWithinTheTolerances)
{
    for (int d = kDay - 3; d <= kDay; ++d)
        naSerwerze(dzien(d, 10, true));
    ASSERT_TRUE(cache.Pobierz(kSN, 1, false, kDay - 3, kDay - 1 + 0.99));
    ASSERT_EQ(pobrania.size(), 1u);
    EXPECT_DOUBLE_EQ(pobrania[0].first, kDay - 3);
    EXPECT_NEAR(pobrania[0].second, kDay - 1 + 86399.0 / 86400, 1e-9);
    const std::size_t n = cache.Bloki.size();
    EXPECT_EQ(n, 3 * dzien(kDay, 10, true).size());

    // past days again, a covered part of them, a start 30 minutes earlier: no file, no request
    const std::uint64_t l0 = listowania();
    EXPECT_TRUE(cache.Pobierz(kSN, 1, false, kDay - 3, kDay - 1 + 0.99));
    EXPECT_TRUE(cache.Pobierz(kSN, 1, false, kDay - 2 + 0.5, kDay - 1 + 0.5));
    EXPECT_TRUE(cache.Pobierz(kSN, 1, false, kDay - 3 - 30 * kMin, kDay - 1 + 0.99));
    EXPECT_EQ(listowania(), l0);
    EXPECT_EQ(pobrania.size(), 1u);
    EXPECT_EQ(cache.Bloki.size(), n);

    // the written days are final: a fresh cache reads them from the disk and asks nothing
    TOCacheBDZ fresh;
    fresh.ustawFolder(folder);
    fresh.ustawZegar([this] { return now; });
    fresh.ustawPobieranie([](auto...) {
        ADD_FAILURE() << "final days fetched again";
        return false;
    });
    ASSERT_TRUE(fresh.Pobierz(kSN, 1, false, kDay - 3, kDay - 1 + 0.99));
    EXPECT_EQ(czasy(fresh.Bloki), czasy(cache.Bloki));

    // a period that runs to now: reused while the new end is within 10 minutes of the first
    ASSERT_TRUE(cache.Pobierz(kSN, 1, false, kDay - 1, now));
    EXPECT_EQ(pobrania.size(), 2u) << "today was fetched";
    const std::uint64_t l1 = listowania();
    now += 9 * kMin;
    EXPECT_TRUE(cache.Pobierz(kSN, 1, false, kDay - 1, now));
    EXPECT_EQ(listowania(), l1);
    now += 2 * kMin;
    EXPECT_TRUE(cache.Pobierz(kSN, 1, false, kDay - 1, now));
    EXPECT_EQ(listowania(), l1 + 1) << "11 minutes later the files are read again";
    EXPECT_EQ(pobrania.size(), 2u) << "today's file is still fresh (30 minutes)";
    now += 30 * kMin;
    EXPECT_TRUE(cache.Pobierz(kSN, 1, false, kDay - 1, now));
    EXPECT_EQ(pobrania.size(), 3u) << "41 minutes after its fetch today's file is stale";
    ASSERT_EQ(pobrania.back().first, kDay);

    // the progress windows of the reading and the writing
    QStringList shown;
    for (const auto &c : ui->callsOf(QStringLiteral("progressShow")))
        shown << c.text;
    EXPECT_TRUE(shown.contains(QStringLiteral("Odczyt cache")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Zapis cache")));
}

TEST_F(CacheBDZTest, CountersContinueFromTheDayBeforeAndFetchedDaysAreMergedInOrder)
{
    // day 1 ends at LL 5000, day 2 starts again at 0, day 4 at 20: each continues the one before
    ASSERT_TRUE(plik(nazwa(kDay - 5),
                     {blok(kDay - 5 + 0.5, true, 4990, 7), blok(kDay - 5 + 0.6, true, 5000, 9)}));
    ASSERT_TRUE(plik(nazwa(kDay - 4),
                     {blok(kDay - 4 + 0.5, true, 0, 0), blok(kDay - 4 + 0.6, true, 10, 3)}));
    ASSERT_TRUE(plik(nazwa(kDay - 2),
                     {blok(kDay - 2 + 0.5, true, 20, 0), blok(kDay - 2 + 0.6, true, 25, 1)}));
    // day 3 is missing: the server has it with counters of its own
    naSerwerze({blok(kDay - 3 + 0.4, true, 700, 50), blok(kDay - 3 + 0.5, true, 703, 55)});
    ASSERT_TRUE(cache.Pobierz(kSN, 1, false, kDay - 5, kDay - 2 + 0.9));

    ASSERT_EQ(pobrania.size(), 1u);
    EXPECT_DOUBLE_EQ(pobrania[0].first, kDay - 3) << "only the missing day is asked for";
    EXPECT_NEAR(pobrania[0].second, kDay - 3 + 86399.0 / 86400, 1e-9);
    const std::vector<double> t = czasy(cache.Bloki);
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    EXPECT_EQ(LL(cache.Bloki),
              (std::vector<std::int32_t>{4990, 5000, 5000, 5010, 5010, 5013, 5013, 5018}));
    std::vector<std::int32_t> ds1;
    for (const B &b : cache.Bloki)
        ds1.push_back(b.Licznik(0));
    EXPECT_EQ(ds1, (std::vector<std::int32_t>{7, 9, 9, 12, 12, 17, 17, 18}));

    // the write-back keeps the continuous counters: read again, the days give the same
    cache.Zapomnij();
    pobrania.clear();
    ASSERT_TRUE(cache.Pobierz(kSN, 1, true, kDay - 5, kDay - 2 + 0.9));
    EXPECT_TRUE(pobrania.empty());
    EXPECT_EQ(LL(cache.Bloki),
              (std::vector<std::int32_t>{4990, 5000, 5000, 5010, 5010, 5013, 5013, 5018}));
}

TEST(CacheBDZGaps, TheSilenceRulesJoinedGapsAndIsolatedRecords)
{
    const double d = kDay - 2;
    auto seria = [&](int from, int to, int step, bool moving) {
        std::vector<B> v;
        for (int m = from; m <= to; m += step)
            v.push_back(blok(d + m * kMin, moving));
        return v;
    };
    auto join = [](std::vector<B> a, const std::vector<B> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const double end = d + 86399.0 / 86400;
    struct Case
    {
        const char *what;
        std::vector<B> blocks;
        std::size_t gaps;
    };
    const std::vector<Case> cases = {
            {"moving, 15 minutes apart", seria(0, 1435, 15, true), 0},
            {"moving, 16 minutes apart", seria(0, 1435, 16, true), 1},
            {"parked, 35 minutes apart", seria(0, 1435, 35, false), 0},
            {"parked, 36 minutes apart", seria(0, 1435, 36, false), 1},
            {"moving into parked, 30 minutes",
             join(seria(0, 600, 10, true), seria(630, 1435, 30, false)), 0},
            {"a 40-minute parked silence",
             join(seria(0, 60, 30, false), seria(100, 1435, 30, false)), 1},
            {"two silences 60 minutes apart: one gap",
             join(join(seria(0, 60, 30, false), seria(100, 160, 30, false)),
                  seria(200, 1435, 30, false)),
             1},
            {"two silences 100 minutes apart: two gaps",
             join(join(seria(0, 60, 30, false), seria(100, 200, 20, false)),
                  seria(240, 1435, 30, false)),
             2},
            {"no records: the whole period", {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CacheBDZ::Luki(c.blocks, d, end).size(), c.gaps);
        EXPECT_EQ(CacheBDZ::DniZLukami(c.blocks, d, end),
                  c.gaps ? std::vector<std::int64_t>{std::int64_t(d)}
                         : std::vector<std::int64_t>{});
    }

    // a lone report of a newer device inside a 60-minute silence does not split it ...
    B lone = blok(d + 90 * kMin, false);
    lone.bajty[R::kOffsetWersjaUrzAnalogi] = 50;
    const std::vector<B> parked = join(seria(0, 60, 30, false), seria(120, 1435, 30, false));
    std::vector<B> withLone = parked;
    withLone.insert(withLone.begin() + 3, lone);
    EXPECT_EQ(CacheBDZ::Luki(parked, d, end).size(), 1u);
    EXPECT_EQ(CacheBDZ::Luki(withLone, d, end).size(), 1u) << "isolated, left out";
    // ... unless it is of kind 4, carries bit 1 of Stan3 or is of an older device
    for (int variant = 0; variant < 3; ++variant) {
        B b = lone;
        if (variant == 0)
            b.bajty[R::kOffsetRodzajZdarzenia] = 4;
        else if (variant == 1)
            b.bajty[R::kOffsetStan3] = 2;
        else
            b.bajty[R::kOffsetWersjaUrzAnalogi] = 30;
        std::vector<B> v = parked;
        v.insert(v.begin() + 3, b);
        EXPECT_EQ(CacheBDZ::Luki(v, d, end).size(), 0u) << "variant " << variant;
    }

    // a gap across midnight marks both days
    const std::vector<B> night = {blok(d + 23 * 60 * kMin, false), blok(d + 1 + 50 * kMin, false)};
    EXPECT_EQ(CacheBDZ::DniZLukami(night, d + 23 * 60 * kMin, d + 1 + 50 * kMin),
              (std::vector<std::int64_t>{std::int64_t(d), std::int64_t(d) + 1}));
}

TEST_F(CacheBDZTest, TheWrittenNamesTellHowFinalEachDayIs)
{
    naSerwerze(dzien(kDay - 3, 10, true));
    // a 40-minute silence while parked
    std::vector<B> parked;
    for (int m = 0; m <= 1435; m += 30)
        if (m != 90)
            parked.push_back(blok(kDay - 2 + m * kMin + 1.0 / 86400, false));
    naSerwerze(parked);
    // day -1: no events at all; today: up to now
    naSerwerze(dzien(kDay, 10, true));
    ASSERT_TRUE(cache.Pobierz(kSN, 1, false, kDay - 3, now));
    EXPECT_EQ(pliki(), (QStringList{nazwa(kDay - 3), nazwa(kDay - 2, kDay), nazwa(kDay - 1, kDay),
                                    nazwa(kDay, kDay, 14 * 60 + 20)}));
    EXPECT_EQ(QFile(folder + nazwa(kDay - 1, kDay)).size(), 0) << "a day without events";
    EXPECT_EQ(QFile(folder + nazwa(kDay - 3)).size(), qint64(dzien(kDay, 10, true).size() * 960));

    // the next day the stamped days are stale, the final one is not
    now += 1;
    EXPECT_EQ(cache.PelnoscOkresu(kSN, 1, kDay - 3, kDay - 3), TOCacheBDZ::Kompletny);
    EXPECT_EQ(cache.PelnoscOkresu(kSN, 1, kDay - 3, kDay - 2), TOCacheBDZ::Nieaktualne);
    // taken as current, they are fresh again: renamed to today's fetch day, the time file not
    cache.UznajAktualne(kSN, 1, kDay - 3, kDay);
    EXPECT_EQ(pliki(), (QStringList{nazwa(kDay - 3), nazwa(kDay - 2, kDay + 1),
                                    nazwa(kDay - 1, kDay + 1), nazwa(kDay, kDay, 14 * 60 + 20)}));
    EXPECT_EQ(cache.PelnoscOkresu(kSN, 1, kDay - 3, kDay - 1), TOCacheBDZ::Kompletny);

    // a new fetch of stale days replaces their files: one file per day stays
    cache.Zapomnij();
    ASSERT_TRUE(cache.Pobierz(kSN, 1, false, kDay, kDay + 0.99));
    EXPECT_EQ(pliki(), (QStringList{nazwa(kDay - 3), nazwa(kDay - 2, kDay + 1),
                                    nazwa(kDay - 1, kDay + 1), nazwa(kDay)}))
            << "yesterday, complete, is final now";
}

TEST_F(CacheBDZTest, AWriteThatCrashesKeepsThePreviousDayFile)
{
    const std::vector<B> old = {blok(kDay - 2 + 0.25, false, 77)};
    ASSERT_TRUE(plik(nazwa(kDay - 2, kDay - 1), old)); // stale
    naSerwerze(dzien(kDay - 2, 10, true));
    const QString target = folder + nazwa(kDay - 2);
    CacheBDZ::ustawAwarieZapisu([&](const QString &path) { return path == target; });
    ASSERT_TRUE(cache.Pobierz(kSN, 1, false, kDay - 2, kDay - 2 + 0.99));
    ASSERT_EQ(pobrania.size(), 1u);
    EXPECT_FALSE(QFile::exists(target));
    QFile f(folder + nazwa(kDay - 2, kDay - 1));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(reinterpret_cast<const char *>(old[0].bajty.data()), 960));
    f.close();
    // the left temporary file is no cache file: the day still reads as stale
    EXPECT_EQ(cache.PelnoscOkresu(kSN, 1, kDay - 2, kDay - 2), TOCacheBDZ::Nieaktualne);

    CacheBDZ::ustawAwarieZapisu({});
    cache.Zapomnij(kSN);
    ASSERT_TRUE(cache.Pobierz(kSN, 1, false, kDay - 2, kDay - 2 + 0.99));
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(folder + nazwa(kDay - 2, kDay - 1))) << "deleted after the new one";
    EXPECT_EQ(cache.PelnoscOkresu(kSN, 1, kDay - 2, kDay - 2), TOCacheBDZ::Kompletny);
}

TEST_F(CacheBDZTest, ATornFileCountsAsNotCachedAndIsFetchedAgain)
{
    ASSERT_TRUE(plik(nazwa(kDay - 2), dzien(kDay - 2, 60, false)));
    {
        QFile f(folder + nazwa(kDay - 2));
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_EQ(f.write("x", 1), 1);
    }
    naSerwerze(dzien(kDay - 2, 10, true));
    ASSERT_TRUE(cache.Pobierz(kSN, 1, false, kDay - 2, kDay - 2 + 0.99));
    EXPECT_EQ(pobrania.size(), 1u);
    EXPECT_EQ(cache.Bloki.size(), dzien(kDay - 2, 10, true).size());
    EXPECT_EQ(QFile(folder + nazwa(kDay - 2)).size() % 960, 0);
}

TEST_F(CacheBDZTest, DeletingOneDayOfASixDigitSnLeavesTheOtherFiles)
{
    const std::int32_t sn = 123456;
    const QStringList keep = {nazwa(kDay - 3, 0, -1, sn), nazwa(kDay - 2, 0, -1, sn, 0),
                              nazwa(kDay - 2, 0, -1, 1234567), nazwa(kDay - 2, 0, -1, 23456),
                              nazwa(kDay - 1, kDay, -1, sn)};
    const QStringList gone = {nazwa(kDay - 2, 0, -1, sn), nazwa(kDay - 2, kDay - 1, -1, sn),
                              nazwa(kDay - 2, kDay, 600, sn)};
    for (const QString &n : keep + gone)
        ASSERT_TRUE(plik(n));
    cache.OstatnieSN = sn;
    EXPECT_TRUE(cache.UsunPlikiDnia(sn, 1, kDay - 2));
    QStringList expected = keep;
    expected.sort();
    EXPECT_EQ(pliki(), expected);
    EXPECT_EQ(cache.OstatnieSN, 0) << "the next reading goes to the disk";
}

} // namespace
