// The drivers' tachograph data service: the request text, the answer's records, the day cache
// (grouping, empty days, freshness), the batches of a job with their callbacks and the watchdog.
#include "core/DateTime.h"
#include "core/PoleLE.h"
#include "core/RoboczeKompresja.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"
#include "tracking/NW_TachoDataMgr.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <gtest/gtest.h>

using velmo::tacho::PlikDnia;

namespace {

// Monday 2 March 2026
const TDateTime kPoniedzialek = velmo::fromQDate(QDate(2026, 3, 2));

// Makes a record with a time and a serial number, the two values by which the cache groups
// records. The mark goes into byte 47, the last of the 48, so that a test can recognise the record
// later.
TTachoActivityRecord rekord(std::int32_t sn, TDateTime czas, std::uint8_t znak)
{
    TTachoActivityRecord r;
    r.UstawCzas(czas);
    r.UstawSN(sn);
    r.bajty[47] = znak;
    return r;
}

// The length that precedes each record in an answer: four bytes, lowest byte first, so 48 becomes
// 30 00 00 00 in hex.
QByteArray dlugosc(std::int32_t n)
{
    QByteArray b(4, 0);
    velmo::le::zapisz(reinterpret_cast<std::uint8_t *>(b.data()), n);
    return b;
}

// Builds an answer body: each record behind its length, then the whole compressed as one stream.
// An empty list gives a valid answer without records, which is not the same as an empty body.
QByteArray odpowiedz(const std::vector<TTachoActivityRecord> &r)
{
    QByteArray b;
    for (const auto &x : r)
        b += dlugosc(48) + QByteArray(reinterpret_cast<const char *>(x.bajty.data()), 48);
    return Robocze::KompresujStrumien(b);
}

// Runs the event loop until the condition holds, for at most 10 seconds. It returns without an
// error when time runs out, so the expectations after the call have to notice that.
void czekaj(const std::function<bool()> &warunek)
{
    QElapsedTimer t;
    t.start();
    while (!warunek() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The body and the status are captured by value, because the service is called after this function
// has returned. The request's address and text are ignored.
TONW_XMLDataTachoRAW::TUslugi uslugiZOdpowiedzia(QByteArray body, int status = 200)
{
    TONW_XMLDataTachoRAW::TUslugi u;
    u.post = [body, status](const QString &, const QByteArray &) {
        velmo::HttpResult r;
        r.sent = true;
        r.status = status;
        r.body = body;
        return r;
    };
    return u;
}

} // namespace

TEST(NW_TachoDataMgr, RequestTextAndVehicleLists)
{
    // The period is written as yyMMddHHmmss: Monday 2 March plus 0.5 is 12:00 that day, and plus
    // 2.625 is 4 March, 0.625 * 24 = 15:00.
    const QByteArray t = TONW_XMLDataTachoRAW::Zapytanie("S1", "7,8", kPoniedzialek + 0.5,
                                                         kPoniedzialek + 2.625);
    EXPECT_EQ(t, QByteArray("\r\n<ROZKAZ>GetTachoDaneKierowcow</ROZKAZ>\r\n<IDSESJI>S1</IDSESJI>"
                            "\r\n<SN>7,8</SN>\r\n<OKRESOD>260302120000</OKRESOD>"
                            "\r\n<OKRESDO>260304150000</OKRESDO>"));
    // A date of 0 leaves its element in the request, but with no text.
    EXPECT_TRUE(TONW_XMLDataTachoRAW::Zapytanie("S1", "7", 0, -1).contains("<OKRESOD></OKRESOD>"));

    // Parsing ends at the first entry that is not a positive number and keeps what came before:
    // "5,x,6" gives 5 and "0,4" gives nothing. A trailing comma does no harm, which matters
    // because CheckCache returns its list with one.
    const std::pair<const char *, QList<std::int32_t>> listy[] = {
            {"1,2,3", {1, 2, 3}}, {"1,2,", {1, 2}}, {"5,,6", {5}},
            {"5,x,6", {5}},       {"0,4", {}},      {"", {}},
            {"7,-1,8", {7}},
    };
    for (const auto &[tekst, sn] : listy)
        EXPECT_EQ(velmo::tacho::ParsujPojazdy(tekst), sn) << tekst;
    // Dzien drops the time of day, so 5 March plus 0.7 still names the file of 5 March.
    EXPECT_EQ(PlikDnia(QStringLiteral("/p/"), 4711, velmo::tacho::Dzien(velmo::fromQDate(
                                                            QDate(2026, 3, 5)) + 0.7)),
              QStringLiteral("/p/CacheDT/4711_20260305.c02"));
}

TEST(NW_TachoDataMgr, RecordLengths)
{
    TTachoActivityRecord a = rekord(7, kPoniedzialek, 1);
    // Each byte gets a value of its own, 1 to 48, so a record read from a shifted position cannot
    // pass as equal.
    for (int i = 0; i < 48; ++i)
        a.bajty[std::size_t(i)] = std::uint8_t(i + 1);
    const QByteArray pelny(reinterpret_cast<const char *>(a.bajty.data()), 48);

    struct Przypadek
    {
        const char *nazwa;
        QByteArray dane;
        std::size_t liczba;
    };
    // A shorter record is kept and reading goes on after its 10 bytes; of 60 bytes the first 48
    // are kept and 12 skipped. A record cut off at 20 of its 48 bytes is dropped. With length 60
    // and just 48 bytes left the record is whole, so it counts although the skip runs past the
    // end. A negative length ends the reading.
    const Przypadek przypadki[] = {
            {"length 10", dlugosc(10) + pelny.left(10) + dlugosc(48) + pelny, 2},
            {"length 60", dlugosc(60) + pelny + QByteArray(12, 'x') + dlugosc(48) + pelny, 2},
            {"short read", dlugosc(48) + pelny + dlugosc(48) + pelny.left(20), 1},
            {"short length", dlugosc(48) + pelny + QByteArray(3, 0), 1},
            {"a skip past the end", dlugosc(48) + pelny + dlugosc(60) + pelny, 2},
            {"negative", dlugosc(-5) + pelny, 0},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::vector<TTachoActivityRecord> r;
        // Damaged data is no error: the result is true in all these cases, and the number of
        // records alone shows where reading stopped.
        EXPECT_TRUE(TONW_XMLDataTachoRAW::ParseRecords(p.dane, r));
        ASSERT_EQ(r.size(), p.liczba);
        if (r.size() == 2) {
            EXPECT_EQ(r[1].bajty, a.bajty) << "the next record starts where it should";
        }
    }
    std::vector<TTachoActivityRecord> r;
    TONW_XMLDataTachoRAW::ParseRecords(QByteArray(dlugosc(10) + pelny.left(10)), r);
    ASSERT_EQ(r.size(), 1u);
    // The bytes that a short record does not supply are zero: 0 to 9 hold 1 to 10, the rest 0.
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(r[0].bajty[std::size_t(i)], i < 10 ? i + 1 : 0) << i;
}

TEST(NW_TachoDataMgr, TheCacheOfAnInterleavedAnswerKeepsEveryRecordAndMarksEmptyDays)
{
    velmo::test::TempProgramFolder dir;
    // vehicle 7 on two days and vehicle 8, the groups coming again later in the answer
    const std::vector<TTachoActivityRecord> r = {
            rekord(7, kPoniedzialek + 0.1, 1), rekord(7, kPoniedzialek + 0.2, 2),
            rekord(8, kPoniedzialek + 0.1, 3), rekord(7, kPoniedzialek + 1.1, 4),
            rekord(7, kPoniedzialek + 0.3, 5), rekord(8, kPoniedzialek + 0.4, 6),
    };
    TONW_XMLDataTachoRAW m(dir.path(), uslugiZOdpowiedzia(odpowiedz(r)));
    std::vector<TTachoActivityRecord> lista;
    // Monday 00:00 to Wednesday 15:00: three days
    EXPECT_EQ(m.GetTachoData("7,8,9", lista, kPoniedzialek + 2.625, kPoniedzialek),
              WynikTacho::OK);
    EXPECT_EQ(lista.size(), 6u);
    // Reads a day's file and returns its size with the marks of its records as digits, in stored
    // order: the mark is the last byte of each 48, hence the start at 47.
    const auto znaki = [&](std::int32_t sn, int d) {
        const QByteArray b = dir.read(QStringLiteral("CacheDT/")
                                      + QFileInfo(PlikDnia(dir.path(), sn, int(kPoniedzialek) + d))
                                                .fileName());
        QByteArray z;
        for (qsizetype p = 47; p < b.size(); p += 48)
            z += char('0' + b[p]);
        return std::make_pair(b.size(), z);
    };
    // Record 5 came after those of vehicle 8 and of Tuesday. It has to be added to Monday's file,
    // not replace it, so the marks read 1, 2, 5.
    EXPECT_EQ(znaki(7, 0), std::make_pair(qsizetype(3 * 48), QByteArray("125")));
    EXPECT_EQ(znaki(7, 1), std::make_pair(qsizetype(48), QByteArray("4")));
    EXPECT_EQ(znaki(8, 0), std::make_pair(qsizetype(2 * 48), QByteArray("36")));
    // Vehicle 9 was asked for but has no record in the answer, so its three days get empty files.
    // Without such marks its days would look missing and be requested again.
    for (const auto &[sn, d] : {std::pair{7, 2}, {8, 1}, {8, 2}, {9, 0}, {9, 1}, {9, 2}}) {
        SCOPED_TRACE(sn * 10 + d);
        EXPECT_TRUE(QFileInfo::exists(PlikDnia(dir.path(), sn, int(kPoniedzialek) + d)));
        EXPECT_EQ(znaki(sn, d).first, 0) << "an empty day is marked by an empty file";
    }
    // The period ends on Wednesday, so the fourth day must not be marked: nobody has asked for it
    // yet.
    EXPECT_FALSE(QFileInfo::exists(PlikDnia(dir.path(), 9, int(kPoniedzialek) + 3)));
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("CacheDT")).entryList({"*.tmp*"}).isEmpty());
}

TEST(NW_TachoDataMgr, ResultCodesWriteNoCache)
{
    velmo::test::TempProgramFolder dir;
    struct Przypadek
    {
        const char *nazwa;
        TONW_XMLDataTachoRAW::TUslugi u;
        int wynik;
    };
    TONW_XMLDataTachoRAW::TUslugi blad;
    // A default result stands for a request that did not go through, which is reported as Transfer
    // and not as a status error.
    blad.post = [](const QString &, const QByteArray &) { return velmo::HttpResult{}; };
    // The answer with status 500 has a valid body, so the status alone makes it fail; "abcdef"
    // comes with status 200, so there the decompression fails.
    const Przypadek przypadki[] = {
            {"status", uslugiZOdpowiedzia(odpowiedz({rekord(7, kPoniedzialek, 1)}), 500),
             WynikTacho::Status},
            {"not zlib", uslugiZOdpowiedzia("abcdef"), WynikTacho::Zlib},
            {"transfer", blad, WynikTacho::Transfer},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TONW_XMLDataTachoRAW m(dir.path(), p.u);
        std::vector<TTachoActivityRecord> lista;
        EXPECT_EQ(m.GetTachoData("7", lista, kPoniedzialek + 0.5, kPoniedzialek), p.wynik);
        // Not even the folder is created. An empty file would mark the day as known to have no
        // data, which a failed request cannot tell.
        EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("CacheDT")));
    }
}

TEST(NW_TachoDataMgr, WatchdogGivesUpAtThe78thIdleTick)
{
    velmo::test::TempProgramFolder dir;
    for (const bool bezobslugowy : {false, true}) {
        int ostrzezenia = 0;
        TONW_XMLDataTachoRAW::TUslugi u = uslugiZOdpowiedzia({});
        u.trybBezobslugowy = [bezobslugowy] { return bezobslugowy; };
        u.ostrzezenie = [&] { ++ostrzezenia; };
        TONW_XMLDataTachoRAW m(dir.path(), u);
        // TimerTimer is called directly, so no time passes. 77 idle ticks are still tolerated, and
        // the 78th returns true.
        for (int i = 1; i <= 77; ++i)
            ASSERT_FALSE(m.TimerTimer()) << i;
        m.HTTPwWork(); // data moved: the count starts again
        for (int i = 1; i <= 77; ++i)
            ASSERT_FALSE(m.TimerTimer()) << i;
        EXPECT_TRUE(m.TimerTimer());
        // -1 is the final state after giving up. HTTPwWork resets a running count but does not
        // bring the request back from -1.
        EXPECT_EQ(m.LicznikBezczynnosci.load(), -1);
        EXPECT_FALSE(m.TimerTimer()) << "once dropped, later ticks do nothing";
        m.HTTPwWork();
        EXPECT_EQ(m.LicznikBezczynnosci.load(), -1);
        // The unattended mode gives up at the same tick but warns nobody.
        EXPECT_EQ(ostrzezenia, bezobslugowy ? 0 : 1);
    }
}

TEST(NW_TachoDataMgr, TheTimeOutWarningIsShownOnTheGuiThread)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    std::atomic<bool> gotowe{false};
    std::unique_ptr<QThread> t(QThread::create([&] {
        // The ostrzezenie service is left unset here, unlike in the test above, so the class shows
        // its own warning.
        TONW_XMLDataTachoRAW::TUslugi u = uslugiZOdpowiedzia({});
        u.trybBezobslugowy = [] { return false; };
        TONW_XMLDataTachoRAW m(dir.path(), u);
        for (int i = 0; i < 78; ++i)
            m.TimerTimer();
        gotowe = true;
    }));
    t->start();
    // wait() blocks this thread without running its events, so a warning queued from the worker is
    // still pending afterwards. The TONW_XMLDataTachoRAW object is gone by then, so the queued
    // warning must not depend on it.
    t->wait();
    EXPECT_TRUE(gotowe);
    EXPECT_TRUE((*ui).messages().isEmpty()) << "nothing is shown from the worker";
    // Delivers the queued warning, now on the GUI thread.
    QCoreApplication::processEvents();
    EXPECT_EQ((*ui).messages(), QStringList{QStringLiteral("Wystąpił TimeOut. Spróbuj ponownie")});
}

TEST(NW_TachoDataMgr, FreshnessAndReadingTheCache)
{
    velmo::test::TempProgramFolder dir;
    TNW_TachoDataMgr mgr;
    // A clock the test can move. It starts at the real time, because the ages of the files are
    // measured against their real modification times.
    QDateTime teraz = QDateTime::currentDateTime();
    mgr.Teraz = [&] { return teraz; };
    const int d0 = int(kPoniedzialek);
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("CacheDT")));
    // Writes a day file as the cache keeps it: bare records of 48 bytes without lengths. An empty
    // list gives an empty file, the mark of a day without data.
    const auto zapisz = [&](std::int32_t sn, int d, const std::vector<TTachoActivityRecord> &r) {
        QFile f(PlikDnia(dir.path(), sn, d));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const auto &x : r)
            f.write(reinterpret_cast<const char *>(x.bajty.data()), 48);
    };
    // The later record is stored first, so the reading below can show that records are not sorted
    // by time.
    zapisz(7, d0, {rekord(7, d0 + 0.5, 1), rekord(7, d0 + 0.2, 2)});
    zapisz(7, d0 + 1, {});
    zapisz(8, d0, {rekord(8, d0 + 0.1, 3)});

    // The end of the period comes before its start in the arguments, as in the other calls that
    // take a period here. An empty file counts as cached, so vehicle 7 has both days.
    EXPECT_TRUE(mgr.IsVehicleCached(7, kPoniedzialek + 1.5, kPoniedzialek));
    EXPECT_FALSE(mgr.IsVehicleCached(7, kPoniedzialek + 2.5, kPoniedzialek)) << "day 3 missing";
    EXPECT_TRUE(mgr.IsVehicleCached(9, kPoniedzialek, kPoniedzialek + 1))
            << "an end day before the start day counts as cached";
    // Vehicle 7 has fresh files for both days and is left out, vehicle 8 lacks the second day, and
    // vehicle 9 has none. The result lists what still has to be requested.
    EXPECT_EQ(mgr.CheckCache("7,8,9", kPoniedzialek + 1.5, kPoniedzialek), QByteArray("8,9,"));
    // The limit is 8 * 60 = 480 seconds. The steps test 479 and 481, which leaves about a second
    // on each side for the time taken to write the files.
    teraz = teraz.addSecs(7 * 60 + 59);
    EXPECT_TRUE(mgr.IsFileFresh(PlikDnia(dir.path(), 8, d0)));
    teraz = teraz.addSecs(2);
    EXPECT_FALSE(mgr.IsFileFresh(PlikDnia(dir.path(), 8, d0))) << "8 whole minutes";
    EXPECT_FALSE(mgr.IsFileFresh(PlikDnia(dir.path(), 9, d0)));

    // A leftover record, which ReadCache has to throw away before it reads.
    mgr.Rekordy().push_back(rekord(1, 0, 9));
    // The clock already stands past the 8 minutes, and the files are read all the same: ReadCache
    // does not ask for freshness.
    mgr.ReadCache("8,7", kPoniedzialek + 2.5, kPoniedzialek);
    ASSERT_EQ(mgr.Rekordy().size(), 3u) << "emptied first; the missing day skipped";
    EXPECT_EQ(mgr.Rekordy()[0].bajty[47], 3) << "in the order of the list, then of the days";
    EXPECT_EQ(mgr.Rekordy()[1].bajty[47], 1) << "a file's records in their stored order";
    EXPECT_EQ(mgr.Rekordy()[2].bajty[47], 2);
    mgr.ClearData();
    EXPECT_TRUE(mgr.Rekordy().empty());
}

TEST(NW_TachoDataMgr, AllFreshFinishesBeforeRequestDataReturns)
{
    velmo::test::TempProgramFolder dir;
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("CacheDT")));
    // The temporary QFile creates an empty file and closes it at the end of the statement. Days 0
    // to 2 cover the whole period requested below.
    for (int d = 0; d < 3; ++d)
        QFile(PlikDnia(dir.path(), 7, int(kPoniedzialek) + d)).open(QIODevice::WriteOnly);
    TNW_TachoDataMgr mgr;
    int zapytania = 0, paczki = 0;
    bool koniec = false;
    mgr.Post = [&](const QString &, const QByteArray &) {
        ++zapytania;
        return velmo::HttpResult{};
    };
    // With nothing to fetch, the end callback runs inside this call, so the caller must be ready
    // for it before RequestData returns.
    mgr.RequestData("7", [&](int) { ++paczki; }, [&] { koniec = true; }, kPoniedzialek + 2.625,
                    kPoniedzialek);
    EXPECT_TRUE(koniec);
    EXPECT_FALSE(mgr.Trwa());
    // Gives a callback queued by mistake the chance to run before the counters are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(zapytania, 0);
    EXPECT_EQ(paczki, 0);
}

TEST(NW_TachoDataMgr, TwentySixStaleVehiclesMakeTwoBatches)
{
    velmo::test::TempProgramFolder dir;
    TNW_TachoDataMgr mgr;
    // Post runs on another thread than the test, so the lists it fills are guarded.
    QMutex m;
    QList<QByteArray> sn;
    QList<bool> naWatkuGUI;
    mgr.Post = [&](const QString &, const QByteArray &body) {
        QMutexLocker l(&m);
        const qsizetype a = body.indexOf("<SN>") + 4;
        sn << body.mid(a, body.indexOf("</SN>") - a);
        naWatkuGUI << (QThread::currentThread() == QCoreApplication::instance()->thread());
        velmo::HttpResult r;
        r.sent = true;
        r.status = 200;
        // A valid answer without records: each vehicle in the batch gets an empty day file, which
        // the second request below relies on.
        r.body = odpowiedz({});
        return r;
    };
    QByteArray lista;
    // Serial numbers 101 to 126, one more than fits into a batch, with a trailing comma as
    // CheckCache would give.
    for (int i = 1; i <= 26; ++i)
        lista += QByteArray::number(100 + i) + ',';
    QList<int> zdarzenia; // batch numbers, 0 for the end
    bool koniec = false;
    mgr.RequestData(lista, [&](int n) { zdarzenia << n; },
                    [&] {
                        zdarzenia << 0;
                        koniec = true;
                    },
                    kPoniedzialek + 0.5, kPoniedzialek);
    EXPECT_FALSE(koniec) << "RequestData returns at once";
    EXPECT_TRUE(mgr.Trwa());
    czekaj([&] { return koniec; });
    // The batch callback gets numbers counted from 1, and the end comes once, after the last
    // batch.
    EXPECT_EQ(zdarzenia, (QList<int>{1, 2, 0}));
    ASSERT_EQ(sn.size(), 2);
    // 25 numbers have 24 commas between them. The one left over, 126, forms the second batch.
    EXPECT_EQ(sn[0].count(',') + 1, 25);
    EXPECT_EQ(sn[1], QByteArray("126"));
    // Neither request may run on the GUI thread, which would freeze the window while waiting for
    // the answer.
    EXPECT_EQ(naWatkuGUI, (QList<bool>{false, false}));
    EXPECT_FALSE(mgr.Trwa());
    // every day file was written: a second request within 8 minutes sends nothing
    bool drugi = false;
    // The batch callback may be empty here, as no batch is started.
    mgr.RequestData(lista, {}, [&] { drugi = true; }, kPoniedzialek + 0.5, kPoniedzialek);
    EXPECT_TRUE(drugi);
    EXPECT_EQ(sn.size(), 2);
}
