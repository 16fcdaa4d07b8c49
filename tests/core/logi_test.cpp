#include "core/Logi.h"
#include "core/Oglowny.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#include <vector>

using velmo::test::TempProgramFolder;

namespace {

const QRegularExpression kTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}"));

// The lines of a log file, without their CR LF; every line must end in CR LF.
QList<QByteArray> logLines(const TempProgramFolder &dir, const char *name)
{
    const QByteArray all = dir.read(name);
    EXPECT_TRUE(all.isEmpty() || all.endsWith("\r\n")) << name;
    QList<QByteArray> lines = all.split('\n');
    lines.removeLast();
    for (QByteArray &l : lines) {
        EXPECT_TRUE(l.endsWith('\r')) << name;
        l.chop(1);
    }
    return lines;
}

// "yyyy-mm-dd hh:mm:ss" followed by the rest
QByteArray afterTime(const QByteArray &line)
{
    EXPECT_TRUE(kTime.match(QString::fromLatin1(line)).hasMatch()) << line.toStdString();
    return line.mid(19);
}

} // namespace

TEST(Logs, EveryWriterHasItsFileAndLineForm)
{
    TempProgramFolder dir;
    glowny::TraceNWOkno = true;
    glowny::TraceNWAnimacja = false;
    TraceBledow(QStringLiteral("błąd"));
    TraceAutoRP(QStringLiteral("CREATE"));
    TraceAutoImp(QStringLiteral("import"));
    TraceMail(QStringLiteral("poczta"));
    TraceDDD(QStringLiteral("SMC Connect fail!"), true);
    TraceDDD(QStringLiteral("SMC Reconnect"), false);
    TraceBledySledzenia(QStringLiteral("śledzenie"));
    TraceOknaNW(QStringLiteral("okno"));
    TraceDbgTransDDD(QStringLiteral("ramka 01 02"));
    TraceDbgTransEV(QStringLiteral("    Req..."));
    // the silent hooks take anything and write nothing
    TraceDebug(QStringLiteral("x"));
    TraceKarty(QStringLiteral("CARD<-"), QByteArray("\x01\x02"));
    TraceWyjatku(QStringLiteral("x"));
    TraceImportu(QStringLiteral("    BrakTank.true"));
    TraceDbg2(QStringLiteral("x"));
    TraceListyPojazdow(1, QStringLiteral("x"));

    struct Case
    {
        const char *file;
        QList<QByteArray> rests; // what follows the time, as bytes in code page 1250
    } cases[] = {
            {"errors.txt",
             {": b\xB3\xB9"
              "d"}},
            {"TraceAutoRP.txt", {": CREATE"}},
            {"TraceAutoImp.txt", {": import"}},
            {"TraceMail.txt", {": poczta"}},
            {"TraceDDD.txt", {" ERROR: SMC Connect fail!", ": SMC Reconnect"}},
            {"sledzenie_errors.txt", {": \x9Cledzenie"}},
            {"Trace_NW_OknoSledzenia.txt", {": okno"}},
            {"dbgTransEV.txt", {"     Req..."}},
    };
    for (const Case &c : cases) {
        const QList<QByteArray> lines = logLines(dir, c.file);
        ASSERT_EQ(lines.size(), c.rests.size()) << c.file;
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_EQ(afterTime(lines[i]), c.rests[i]) << c.file;
    }
    // no time in front
    EXPECT_EQ(dir.read("dbgTransDDD.txt"), QByteArray("ramka 01 02\r\n"));
    // a switch that is off writes no file
    EXPECT_FALSE(dir.exists("Trace_NW_AnimacjaTrasy.txt"));
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(files.size(), qsizetype(std::size(cases)) + 1) << files.join(' ').toStdString();
    glowny::TraceNWOkno = false;
}

TEST(Logs, AFileThatCannotBeWrittenIsSkippedSilently)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    TempProgramFolder dir;
    ASSERT_TRUE(dir.write("TraceMail.txt", "old\r\n"));
    ::chmod(QFile::encodeName(dir.file("TraceMail.txt")).constData(), 0444);
    TraceMail(QStringLiteral("nowy"));
    EXPECT_EQ(dir.read("TraceMail.txt"), QByteArray("old\r\n"));
}

TEST(Logs, AFolderInTheWayMakesTheWriterDoNothing)
{
    // works for root too: a folder of the log's name cannot be appended to
    TempProgramFolder dir;
    ASSERT_TRUE(QDir().mkpath(dir.file("TraceMail.txt")));
    TraceMail(QStringLiteral("nowy"));
    EXPECT_TRUE(QFileInfo(dir.file("TraceMail.txt")).isDir());
}

TEST(Logs, LinesFromManyThreadsNeverInterleave)
{
    TempProgramFolder dir;
    constexpr int kThreads = 8;
    constexpr int kLines = 300;
    const QString payload(200, u'x');
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &payload] {
            for (int i = 0; i < kLines; ++i)
                TraceAutoImp(QStringLiteral("%1:%2:").arg(t).arg(i) + payload);
        });
    for (auto &th : threads)
        th.join();
    const QList<QByteArray> lines = logLines(dir, "TraceAutoImp.txt");
    ASSERT_EQ(lines.size(), kThreads * kLines);
    const QRegularExpression whole(
            QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}: \\d+:\\d+:x{200}$"));
    for (const QByteArray &l : lines)
        ASSERT_TRUE(whole.match(QString::fromLatin1(l)).hasMatch()) << l.toStdString();
}
