// The event day caches of CacheE and the reader over them: which file a day uses, what a read
// fetches, merges and writes back, the incomplete-cache question, a failed fetch or write, the
// reading passes, the completeness warnings, the chunked fetch and the route metadata files.
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "events/ZapytanieNieaktCache.h"

#include "../support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

using namespace EV_Odczyt;
using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

constexpr std::int32_t kSN = 4711;
constexpr std::int64_t kToday = 46000; // 2025-12-09
constexpr TDateTime kNow = kToday + 0.5;

TRekZdarzenie ev(std::int32_t sn, TDateTime t, std::int32_t l2 = 0)
{
    TRekZdarzenie r;
    r.UstawSN(sn);
    r.UstawCzas(t);
    r.UstawCzasOd(t - 0.01);
    r.UstawCzasDo(t + 0.01);
    r.UstawDlugosc(19.5);
    r.UstawSzerokosc(51.2);
    r.UstawLicznik2(l2);
    r.UstawFlagi1(1u << TRekZdarzenie::F1_Kraj); // plain position records
    return r;
}

// events of a day at 06:00, 12:00 and 18:00, Licznik2 marking the day and the source
std::vector<TRekZdarzenie> dayEvents(std::int64_t day, std::int32_t mark, std::int32_t sn = kSN)
{
    return {ev(sn, day + 0.25, mark), ev(sn, day + 0.5, mark + 1), ev(sn, day + 0.75, mark + 2)};
}

void writeDay(std::int64_t day, std::int64_t stamp, const std::vector<TRekZdarzenie> &records,
              std::int32_t sn = kSN)
{
    ASSERT_TRUE(ZapiszPlikDnia(FolderCacheE() + NazwaPlikuDnia(sn, day, stamp), records.data(),
                               records.size()));
}

QStringList cacheFiles()
{
    QStringList names = QDir(FolderCacheE()).entryList(QDir::Files, QDir::Name);
    return names;
}

std::vector<std::int32_t> marks(const std::vector<TRekZdarzenie> &list)
{
    std::vector<std::int32_t> out;
    for (const TRekZdarzenie &r : list)
        out.push_back(r.Licznik2());
    return out;
}

struct Request
{
    QByteArray sns;
    std::int64_t from, to;
};

// A reader with a fixed clock and a scripted server: each request is recorded and answered with
// the events `serverDay` gives for each day asked (mark 1000 + day offset), or fails.
struct Fixture
{
    TempProgramFolder folder;
    ScopedScriptedUi ui;
    TOEV_Odczyt reader;
    std::vector<Request> requests;
    int failWith = 0;
    std::vector<int> answers; // of the incomplete-cache question, in order
    int questions = 0;

    Fixture()
    {
        QDir().mkpath(FolderCacheE());
        reader.ustawZegar([this] { return now; });
        reader.ustawPobieranie([this](const QByteArray &sns, std::uint8_t, TDateTime from,
                                      TDateTime to, TDateTime, TDateTime,
                                      const TOEV_Odczyt::Opcje &, std::vector<TRekZdarzenie> &out,
                                      TPasekTransmisji *) {
            requests.push_back({sns, std::int64_t(from), std::int64_t(to)});
            out.clear();
            if (failWith)
                return failWith;
            for (const QByteArray &s : sns.split(','))
                for (std::int64_t d = std::int64_t(from); d <= std::int64_t(to); ++d)
                    for (const TRekZdarzenie &r : dayEvents(d, std::int32_t(1000 + (d - kToday) * 10), s.toInt()))
                        out.push_back(r);
            return 0;
        });
        velmo::ustawPytanieNieaktCache([this](const QString &) {
            ++questions;
            if (answers.empty())
                return 0;
            const int a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
    }
    ~Fixture()
    {
        velmo::ustawPytanieNieaktCache(nullptr);
        ustawAwarieZapisu(nullptr);
    }

    void read(std::int64_t first, std::int64_t last)
    {
        reader.WczytajZCacheIScal(kSN, first, last, false, false, false, false, 0, 0);
    }

    TDateTime now = kNow;
};

} // namespace

TEST(DayFileNames, ParseOnlyDayFilesOfTheirForm)
{
    struct Case
    {
        const char *name;
        bool parses;
        std::int32_t sn;
        std::int64_t stamp; // 0 plain
    };
    const Case cases[] = {
        {"4711_251209.c02", true, 4711, 0},
        {"4711_251209_251211.c02", true, 4711, kToday + 2},
        {"-5_251209.c02", true, -5, 0},
        {"0_251209.c02", false, 0, 0},       // SN 0
        {"abc_251209.c02", false, 0, 0},     // no number
        {"4711_251309.c02", false, 0, 0},    // month 13
        {"4711_25120.c02", false, 0, 0},     // five digits
        {"4711_251209_2512.c02", false, 0, 0},
        {"4711_251209.c03", false, 0, 0},
        {"~4711_251209.c02.1a2b.tmp", false, 0, 0}, // a write in progress
    };
    for (const Case &c : cases) {
        const auto parsed = CzytajNazwePlikuDnia(QString::fromLatin1(c.name));
        EXPECT_EQ(parsed.has_value(), c.parses) << c.name;
        if (parsed && c.parses) {
            EXPECT_EQ(parsed->SN, c.sn) << c.name;
            EXPECT_EQ(parsed->Dzien, kToday) << c.name;
            EXPECT_EQ(parsed->Stempel, c.stamp) << c.name;
        }
    }
    EXPECT_EQ(NazwaPlikuDnia(4711, kToday), QStringLiteral("4711_251209.c02"));
    EXPECT_EQ(NazwaPlikuDnia(4711, kToday, kToday + 2), QStringLiteral("4711_251209_251211.c02"));
}

TEST(DayFiles, PlainWinsThenTheLatestUsableStamp)
{
    TempProgramFolder folder;
    writeDay(kToday - 3, kToday - 3, {});
    writeDay(kToday - 3, kToday - 2, {});
    writeDay(kToday - 2, kToday - 2, {});
    writeDay(kToday - 2, 0, {});
    writeDay(kToday - 1, kToday, {});
    const TIndeksCacheE idx = TIndeksCacheE::Wczytaj(FolderCacheE());
    auto found = [&](std::int64_t day, bool stale) {
        return QFileInfo(ZnajdzPlikDnia(idx, kSN, stale, day, kToday, 1).sciezka).fileName();
    };
    EXPECT_EQ(found(kToday - 2, false), QStringLiteral("4711_251207.c02"));
    EXPECT_EQ(found(kToday - 1, false), QStringLiteral("4711_251208_251209.c02"));
    EXPECT_EQ(found(kToday - 3, false), QString()); // both stamps stale
    EXPECT_EQ(found(kToday - 3, true), QStringLiteral("4711_251206_251207.c02"));
    EXPECT_TRUE(ZnajdzPlikDnia(idx, kSN, false, kToday - 3, kToday, 1).jakikolwiek);
    EXPECT_FALSE(ZnajdzPlikDnia(idx, kSN, true, kToday - 4, kToday, 1).jakikolwiek);
    // a longer validity keeps a two-day-old stamp fresh
    EXPECT_EQ(QFileInfo(ZnajdzPlikDnia(idx, kSN, false, kToday - 3, kToday, 3).sciezka).fileName(),
              QStringLiteral("4711_251206_251207.c02"));
}

TEST(DayCacheReader, AFullyCachedPeriodAsksNobodyAndWritesNothing)
{
    Fixture f;
    for (std::int64_t d = kToday - 5; d <= kToday - 1; ++d)
        writeDay(d, 0, dayEvents(d, std::int32_t(d - kToday) * 10));
    const QStringList before = cacheFiles();
    const auto listings = TIndeksCacheE::liczbaListowan();
    f.read(kToday - 5, kToday - 1);
    EXPECT_TRUE(f.requests.empty());
    EXPECT_EQ(f.questions, 0);
    EXPECT_EQ(cacheFiles(), before);
    EXPECT_EQ(TIndeksCacheE::liczbaListowan() - listings, 1u) << "one listing per operation";
    ASSERT_EQ(f.reader.Zdarzenia.size(), 15u);
    for (std::size_t i = 1; i < f.reader.Zdarzenia.size(); ++i)
        EXPECT_LT(f.reader.Zdarzenia[i - 1].Czas(), f.reader.Zdarzenia[i].Czas());
}

TEST(DayCacheReader, TodayIsFetchedAloneAndStampedUntilItGoesStale)
{
    Fixture f;
    for (std::int64_t d = kToday - 2; d <= kToday - 1; ++d)
        writeDay(d, 0, dayEvents(d, std::int32_t(d - kToday) * 10));
    f.read(kToday - 2, kToday);
    ASSERT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.requests[0].from, kToday);
    EXPECT_EQ(f.requests[0].to, kToday);
    EXPECT_TRUE(f.folder.exists(QStringLiteral("CacheE/4711_251209_251209.c02")));
    EXPECT_FALSE(f.folder.exists(QStringLiteral("CacheE/4711_251209.c02")));
    EXPECT_EQ(f.reader.Zdarzenia.size(), 9u);

    // the same day: the stamped file is fresh
    f.read(kToday - 2, kToday);
    EXPECT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.questions, 0);

    // the next day it is stale: every day has a file, so the question comes (answer 0: use it)
    f.now = kNow + 1;
    f.reader.OdpowiedzCache = 0;
    f.read(kToday - 2, kToday);
    EXPECT_EQ(f.questions, 1);
    EXPECT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.reader.Zdarzenia.size(), 9u);
}

TEST(DayCacheReader, TheThreeAnswersOfTheQuestion)
{
    struct Case
    {
        int answer;
        bool fetches;
        std::uint8_t remembered;
        const char *fileOfStaleDay; // afterwards
    };
    const Case cases[] = {
        {1, true, 1, "4711_251207.c02"},
        {0, false, 2, "4711_251207_251204.c02"},
        {2, false, 2, "4711_251207_251209.c02"},
    };
    for (const Case &c : cases) {
        Fixture f;
        writeDay(kToday - 3, 0, dayEvents(kToday - 3, -30));
        writeDay(kToday - 2, kToday - 5, dayEvents(kToday - 2, -20)); // stale
        writeDay(kToday - 1, 0, dayEvents(kToday - 1, -10));
        f.answers = {c.answer};
        f.read(kToday - 3, kToday - 1);
        EXPECT_EQ(f.questions, 1) << c.answer;
        EXPECT_EQ(!f.requests.empty(), c.fetches) << c.answer;
        if (c.fetches) {
            EXPECT_EQ(f.requests[0].from, kToday - 2);
            EXPECT_EQ(f.requests[0].to, kToday - 2);
            EXPECT_EQ(f.reader.Zdarzenia[3].Licznik2(), 1000 - 20) << "the server's day";
        } else {
            EXPECT_EQ(f.reader.Zdarzenia[3].Licznik2(), -20) << "the stored day";
        }
        EXPECT_EQ(f.reader.OdpowiedzCache, c.remembered);
        EXPECT_TRUE(f.folder.exists(QStringLiteral("CacheE/") + QString::fromLatin1(c.fileOfStaleDay)))
                << c.answer << " " << cacheFiles().join(u' ').toStdString();
        if (c.answer == 2) {
            EXPECT_EQ(f.reader.StanCache(kSN, kToday - 3, kToday - 1), Kompletny);
        }
        // asked once per reader until the answer is reset
        f.read(kToday - 3, kToday - 1);
        EXPECT_EQ(f.questions, 1) << c.answer;
    }
}

TEST(DayCacheReader, ADayWithoutAnyFileIsFetchedWithoutAsking)
{
    Fixture f;
    writeDay(kToday - 3, kToday - 5, dayEvents(kToday - 3, -30)); // stale
    writeDay(kToday - 1, 0, dayEvents(kToday - 1, -10));
    f.read(kToday - 3, kToday - 1);
    EXPECT_EQ(f.questions, 0);
    ASSERT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.requests[0].from, kToday - 3);
    EXPECT_EQ(f.requests[0].to, kToday - 2);
    EXPECT_TRUE(f.folder.exists(QStringLiteral("CacheE/4711_251206.c02")));
    EXPECT_FALSE(f.folder.exists(QStringLiteral("CacheE/4711_251206_251204.c02")));
}

TEST(DayCacheReader, AGapInTheMiddleIsRefetchedWholeAndMerged)
{
    Fixture f;
    writeDay(kToday - 5, 0, dayEvents(kToday - 5, -50));
    writeDay(kToday - 3, 0, dayEvents(kToday - 3, -30)); // cached, inside the gap
    writeDay(kToday - 1, 0, dayEvents(kToday - 1, -10));
    f.read(kToday - 5, kToday - 1);
    ASSERT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.requests[0].from, kToday - 4);
    EXPECT_EQ(f.requests[0].to, kToday - 2);
    const std::vector<std::int32_t> expected = {-50,      -49,      -48,      1000 - 40, 1000 - 39,
                                                1000 - 38, 1000 - 30, 1000 - 29, 1000 - 28, 1000 - 20,
                                                1000 - 19, 1000 - 18, -10,      -9,       -8};
    EXPECT_EQ(marks(f.reader.Zdarzenia), expected);
    // written back: the whole period plain, the gap's days with the server's records
    std::vector<TRekZdarzenie> day3;
    ASSERT_TRUE(CzytajPlikDnia(FolderCacheE() + NazwaPlikuDnia(kSN, kToday - 3), day3));
    EXPECT_EQ(marks(day3), (std::vector<std::int32_t>{970, 971, 972}));
    EXPECT_EQ(cacheFiles().size(), 5u);
}

TEST(DayCacheReader, AFailedFetchKeepsTheCachedDaysAndWritesNothing)
{
    Fixture f;
    f.failWith = 3;
    writeDay(kToday - 3, 0, dayEvents(kToday - 3, -30));
    writeDay(kToday - 1, 0, dayEvents(kToday - 1, -10));
    const QStringList before = cacheFiles();
    f.read(kToday - 3, kToday - 1);
    EXPECT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(marks(f.reader.Zdarzenia), (std::vector<std::int32_t>{-30, -29, -28, -10, -9, -8}));
    EXPECT_EQ(cacheFiles(), before);
    EXPECT_TRUE(f.ui->messages().isEmpty()) << "no completeness check after a failed fetch";
}

TEST(DayCacheReader, ACrashWhileWritingLeavesThePreviousFiles)
{
    Fixture f;
    writeDay(kToday - 2, kToday - 5, dayEvents(kToday - 2, -20)); // stale, to be replaced
    writeDay(kToday - 1, 0, dayEvents(kToday - 1, -10));
    const QByteArray old = f.folder.read(QStringLiteral("CacheE/4711_251207_251204.c02"));
    ustawAwarieZapisu([](const QString &path) { return path.endsWith(QStringLiteral("251207.c02")); });
    f.answers = {1};
    f.read(kToday - 2, kToday - 1);
    ASSERT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.folder.read(QStringLiteral("CacheE/4711_251207_251204.c02")), old);
    EXPECT_FALSE(f.folder.exists(QStringLiteral("CacheE/4711_251207.c02")));
    // the temporary file of the interrupted write is never taken for a day file
    ustawAwarieZapisu(nullptr);
    EXPECT_EQ(f.reader.StanCache(kSN, kToday - 2, kToday - 1), TylkoNieaktualne);
}

TEST(DayCacheReader, ATornOrForeignFileCountsAsMissing)
{
    Fixture f;
    writeDay(kToday - 2, 0, dayEvents(kToday - 2, -20));
    f.folder.write(QStringLiteral("CacheE/4711_251208.c02"), QByteArray(1000, 'x')); // not whole records
    f.read(kToday - 2, kToday - 1);
    ASSERT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.requests[0].from, kToday - 1);
    std::vector<TRekZdarzenie> day;
    ASSERT_TRUE(CzytajPlikDnia(FolderCacheE() + NazwaPlikuDnia(kSN, kToday - 1), day));
    EXPECT_EQ(day.size(), 3u);
}

TEST(DayCacheReader, ADayFetchedEmptyGetsAnEmptyStampedFile)
{
    Fixture f;
    f.reader.ustawPobieranie([](const QByteArray &, std::uint8_t, TDateTime, TDateTime, TDateTime,
                                TDateTime, const TOEV_Odczyt::Opcje &,
                                std::vector<TRekZdarzenie> &out, TPasekTransmisji *) {
        out.clear();
        return 0;
    });
    f.read(kToday - 1, kToday - 1);
    EXPECT_EQ(f.folder.read(QStringLiteral("CacheE/4711_251208_251209.c02")), QByteArray());
    EXPECT_TRUE(f.folder.exists(QStringLiteral("CacheE/4711_251208_251209.c02")));
}

TEST(ReadingPasses, GapStartsEmptyRecordsCountersAndMagnet)
{
    using R = TRekZdarzenie;
    std::vector<R> list;
    for (int i = 0; i < 6; ++i)
        list.push_back(ev(kSN, kToday + 0.1 * i, 100 * i));
    // an empty record first: it takes the values of the first record that has them
    list[0].UstawDlugosc(0);
    list[0].UstawSzerokosc(0);
    list[0].UstawLicznik2(0);
    // three gap starts in a row: only the third keeps its mark, the two plain ones go
    for (int i = 1; i <= 3; ++i)
        list[std::size_t(i)].UstawFlagi1(list[std::size_t(i)].Flagi1() | (1u << R::F1_BrakDanych));
    list[4].UstawFlagi1(list[4].Flagi1() | (1u << R::F1_KorektaLicznika) | (1u << R::F1_SkokLicznika));
    list[5].UstawFlagi1(list[5].Flagi1() | (1u << R::F1_Magnes));
    list[4].UstawLicznik3(1000);
    list[5].UstawLicznik3(1700);
    list[5].UstawObrotyMax(12);
    PrzebiegiOdczytu(list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].Licznik2(), 300) << "took the first non-empty record's values";
    EXPECT_EQ(list[0].Dlugosc(), 19.5);
    EXPECT_TRUE(list[1].Flaga1(R::F1_BrakDanych));
    EXPECT_EQ(list[1].Licznik2(), 300);
    EXPECT_EQ(list[2].PrzyrostLicznika(2), 100);
    EXPECT_EQ(list[2].SkokLicznika(), 100);
    EXPECT_EQ(list[3].DystansNaMagnesie(), 1700);
    EXPECT_EQ(list[3].CzasNaMagnesie(), 12);
    PrzebiegPoZapisie(list);
    EXPECT_EQ(list[3].Licznik3(), 1000);
    EXPECT_EQ(list[3].ObrotyMax(), 0);
    EXPECT_EQ(list[3].DystansNaMagnesie(), 1700);
}

TEST(DayCacheReader, TheDayFileKeepsTheMagnetEventsOwnValues)
{
    Fixture f;
    f.reader.ustawPobieranie([](const QByteArray &, std::uint8_t, TDateTime, TDateTime, TDateTime,
                                TDateTime, const TOEV_Odczyt::Opcje &,
                                std::vector<TRekZdarzenie> &out, TPasekTransmisji *) {
        out = dayEvents(kToday - 1, 0);
        out[1].UstawLicznik3(1000);
        out[2].UstawLicznik3(1800);
        out[2].UstawObrotyMax(25);
        out[2].UstawFlagi1(out[2].Flagi1() | (1u << TRekZdarzenie::F1_Magnes));
        return 0;
    });
    f.read(kToday - 1, kToday - 1);
    ASSERT_EQ(f.reader.Zdarzenia.size(), 3u);
    EXPECT_EQ(f.reader.Zdarzenia[2].Licznik3(), 1000);
    EXPECT_EQ(f.reader.Zdarzenia[2].ObrotyMax(), 0);
    std::vector<TRekZdarzenie> day;
    ASSERT_TRUE(CzytajPlikDnia(FolderCacheE() + NazwaPlikuDnia(kSN, kToday - 1), day));
    EXPECT_EQ(day[2].Licznik3(), 1800);
    EXPECT_EQ(day[2].ObrotyMax(), 25);
    EXPECT_EQ(day[2].DystansNaMagnesie(), 1800);
}

TEST(CompletenessCheck, TextsAndCaptions)
{
    // coverage up to the gap's start, then nothing up to the end of the span
    struct Case
    {
        const char *what;
        double gapStartBeforeNow; // days
        const char *caption;      // empty: nothing shown
    };
    const Case cases[] = {
        {"a gap that began ten minutes ago", 10.0 / 1440, ""},
        {"a gap two days old", 2.0, "Uwaga"},
        {"a gap an hour old", 1.0 / 24, "Uwaga 2025-12-06  2025-12-09 12:00:00"},
    };
    for (const Case &c : cases) {
        Fixture f;
        TRekZdarzenie r = ev(kSN, kToday - 3);
        r.UstawCzasOd(kToday - 3);
        r.UstawCzasDo(kNow - c.gapStartBeforeNow);
        f.reader.Zdarzenia = {r};
        f.reader.SprawdzPrzeliczenia(kToday - 3, kNow);
        const auto shown = f.ui->callsOf(QStringLiteral("message"));
        if (*c.caption == 0) {
            EXPECT_TRUE(shown.isEmpty()) << c.what;
            continue;
        }
        ASSERT_EQ(shown.size(), 1) << c.what;
        EXPECT_EQ(shown[0].caption, QString::fromUtf8(c.caption)) << c.what;
        EXPECT_EQ(shown[0].text,
                  QStringLiteral("Wykryto niekompletne przeliczenia metadanych.\rProszę pobrać dane "
                                 "z serwera w trybie automatycznego przeliczenia brakujących danych"));
    }
    // full coverage: silent
    Fixture f;
    TRekZdarzenie r = ev(kSN, kToday - 3);
    r.UstawCzasOd(kToday - 4);
    r.UstawCzasDo(kNow + 1);
    f.reader.Zdarzenia = {r};
    f.reader.SprawdzPrzeliczenia(kToday - 3, kNow);
    EXPECT_TRUE(f.ui->messages().isEmpty());
}

TEST(ChunkedFetch, TwentyVehiclesARequestAndAnyFailureFails)
{
    std::vector<std::int32_t> sns;
    for (int i = 1; i <= 45; ++i)
        sns.push_back(1000 + i);
    {
        Fixture f;
        EXPECT_TRUE(f.reader.PobierzPorcjami(sns, false, kToday - 2, kToday - 1, nullptr, nullptr));
        ASSERT_EQ(f.requests.size(), 3u);
        EXPECT_EQ(f.requests[0].sns.count(',') + 1, 20);
        EXPECT_EQ(f.requests[1].sns.count(',') + 1, 20);
        EXPECT_EQ(f.requests[2].sns.count(',') + 1, 5);
        EXPECT_TRUE(f.folder.exists(QStringLiteral("CacheE/1045_251208.c02")));
        // now complete: nothing more to fetch
        EXPECT_TRUE(f.reader.PobierzPorcjami(sns, false, kToday - 2, kToday - 1, nullptr, nullptr));
        EXPECT_EQ(f.requests.size(), 3u);
    }
    {
        Fixture f;
        int call = 0;
        f.reader.ustawPobieranie([&call](const QByteArray &, std::uint8_t, TDateTime, TDateTime,
                                         TDateTime, TDateTime, const TOEV_Odczyt::Opcje &,
                                         std::vector<TRekZdarzenie> &out, TPasekTransmisji *) {
            out.clear();
            return ++call == 1 ? 1 : 0;
        });
        EXPECT_FALSE(f.reader.PobierzPorcjami(sns, false, kToday - 2, kToday - 1, nullptr, nullptr));
        EXPECT_EQ(call, 3);
        EXPECT_FALSE(f.folder.exists(QStringLiteral("CacheE/1001_251208_251209.c02")));
        EXPECT_TRUE(f.folder.exists(QStringLiteral("CacheE/1021_251208_251209.c02")))
                << "a vehicle without records gets empty stamped days";
    }
    {
        Fixture f;
        std::vector<std::int32_t> many;
        for (int i = 1; i <= 200; ++i)
            many.push_back(2000 + i);
        f.failWith = 1;
        EXPECT_FALSE(f.reader.PobierzPorcjami(many, false, kToday - 2, kToday - 1, nullptr, nullptr));
        EXPECT_EQ(f.requests.size(), 6u) << "stops after the sixth failed chunk";
    }
}

TEST(RouteMetadataFiles, VersionedNameAndFirst480Bytes)
{
    Fixture f;
    TRekZdarzenie r = ev(kSN, kToday + 0.3, 77);
    r.UstawMotogodziny(123);
    r.UstawPoziomAdBlue(55); // beyond byte 480: not stored
    f.reader.Zdarzenia = {r, r};
    QDir().mkpath(f.folder.file(QStringLiteral("trasy.x")));
    ASSERT_TRUE(f.reader.ZapiszMetadane(f.folder.file(QStringLiteral("trasy.x/a.bie"))));
    EXPECT_EQ(QFile(f.folder.file(QStringLiteral("trasy.x/a_v01.bie"))).size(), 960);
    f.reader.Zdarzenia.clear();
    ASSERT_TRUE(f.reader.WczytajMetadane(f.folder.file(QStringLiteral("trasy.x/a_v01.bie"))));
    ASSERT_EQ(f.reader.Zdarzenia.size(), 2u);
    EXPECT_EQ(f.reader.Zdarzenia[1].Motogodziny(), 123);
    EXPECT_EQ(f.reader.Zdarzenia[1].PoziomAdBlue(), 0);
    f.folder.write(QStringLiteral("b_v02.bie"), QByteArray(480, '\1'));
    ASSERT_TRUE(f.reader.WczytajMetadane(f.folder.file(QStringLiteral("b_v02.bie"))));
    EXPECT_TRUE(f.reader.Zdarzenia.empty());
}
