// The unattended report mode of the running program, started from outside in a fresh folder.
#include "core/Cp1250.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QProcess>

using velmo::test::programEnvironment;
using velmo::test::TempProgramFolder;

TEST(ProgramUnattended, WithoutItsParametersTheRunEndsAtOnceWithFailureAndShowsNothing)
{
    TempProgramFolder dir;
    dir.write("AutoRP_OFF.txt", "mozna wylaczyc\r\n");
    QProcess p;
    // interactive: a message box or any other modal window would wait for a user who is not there
    p.setProcessEnvironment(programEnvironment(dir.path(), true));
    p.start(QStringLiteral(VELMO_BINARY), {QStringLiteral("AutoRaporty")});
    const bool finished = p.waitForFinished(30000);
    if (!finished)
        p.kill();
    ASSERT_TRUE(finished) << "the unattended run waited for something";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1) << p.readAllStandardError().toStdString();

    QStringList trace
            = velmo::fromCp1250(dir.read("TraceAutoRP.txt")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(trace.size(), 4) << trace.join(u'|').toStdString();
    EXPECT_TRUE(trace.takeLast().isEmpty());
    const QStringList expected
            = {QStringLiteral("CREATE"), QStringLiteral("Brak AutoRP.cfg - exit"),
               QStringLiteral("DESTROY")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(trace[i].mid(19), QStringLiteral(": ") + expected[i]);
        EXPECT_EQ(trace[i][4], u'-'); // "yyyy-mm-dd hh:mm:ss" first
    }
    // the stamp of the running copy goes with it: the next run may start at once
    EXPECT_FALSE(dir.exists("ur.bin"));
    // the marker was removed at the start and is back with the one line of this run
    EXPECT_EQ(dir.read("AutoRP_OFF.txt"), QByteArray("mozna wylaczyc\r\n"));

    // the settings were read (and their defaults written) before the run's parameters
    EXPECT_EQ(dir.read("OpcjeZaaw.bic").size(), 836);
    EXPECT_EQ(dir.read("AktSzablon.cfg"), QByteArray("Podstawowy\r\n0\r\n"));
    EXPECT_TRUE(dir.read("SzablonyAS.cfg")
                        .startsWith("Podstawowy\r\n<N>Podstawowy</N><S>8090;8095</S>\r\n"));
}
