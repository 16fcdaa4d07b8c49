// The exception handler of the running program: a test-only trigger makes the program throw from
// event handlers right after its start.
#include "core/Cp1250.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

using velmo::test::programEnvironment;
using velmo::test::TempProgramFolder;

namespace {

QStringList logLines(const TempProgramFolder &dir, const char *name)
{
    QStringList lines = velmo::fromCp1250(dir.read(name)).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

} // namespace

TEST(ProgramExceptions, FirstExceptionLogsWarnsRemovesTheStampAndEndsWithFailure)
{
    TempProgramFolder dir;
    QProcessEnvironment env = programEnvironment(dir.path());
    env.insert(QStringLiteral("VELMO_TEST_EXCEPTIONS"), QStringLiteral("3"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELMO_BINARY), {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // the warning went through the user-interface service (stderr when not interactive)
    EXPECT_EQ(err.count(QStringLiteral("Uwaga: Błąd połączenia. Aplikacja zostanie zamknięta")), 1)
            << err.toStdString();
    EXPECT_FALSE(dir.exists("ur.bin"));

    const QStringList errors = logLines(dir, "errors.txt");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].mid(19), QStringLiteral(": Wyjątek testowy nr 1"));
    // the first and the two that came before the program had closed
    const QStringList excpt = logLines(dir, "excpt.log");
    ASSERT_EQ(excpt.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(excpt[i].mid(19), QStringLiteral("  Wyjątek testowy nr %1").arg(i + 1));
}

TEST(ProgramExceptions, SevenQuickExceptionsWhileTheWarningIsOpenEndTheProgramAtOnce)
{
    // interactive: each warning is a modal box nobody closes, so the next exception comes while it
    // is open; without the halt the program would wait for the boxes forever
    TempProgramFolder dir;
    QProcessEnvironment env = programEnvironment(dir.path(), true);
    env.insert(QStringLiteral("VELMO_TEST_EXCEPTIONS"), QStringLiteral("7"));
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(VELMO_BINARY), {});
    const bool finished = p.waitForFinished(30000);
    if (!finished)
        p.kill();
    ASSERT_TRUE(finished) << "the seventh quick exception did not end the program";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    // six warnings were open: six lines in errors.txt, the seventh wrote nothing, and none of the
    // six got as far as excpt.log or removing the stamp
    const QStringList errors = logLines(dir, "errors.txt");
    ASSERT_EQ(errors.size(), 6);
    EXPECT_EQ(errors[5].mid(19), QStringLiteral(": Wyjątek testowy nr 6"));
    EXPECT_FALSE(dir.exists("excpt.log"));
    EXPECT_TRUE(dir.exists("ur.bin"));
}
