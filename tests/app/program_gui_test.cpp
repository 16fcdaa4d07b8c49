// The program itself, started as a process in a fresh folder, offscreen.
#include "fleetsim/FleetServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using velmo::test::programEnvironment;
using velmo::test::waitFor;

namespace {

// A program folder whose one template points at the server, chosen without the chooser (the
// credential lines in clear, which the program reads as clear).
void writeTemplate(const velmo::test::TempProgramFolder &dir, const QByteArray &url,
                   const QByteArray &password = "demo")
{
    const QByteArray cred = "<LG>demo</LG><HS>" + password + "</HS>";
    dir.write("SzablonyAS.cfg", "Demo\r\n<N>Demo</N><S>0;0</S>\r\n" + url + "\r\n" + cred + "\r\n" + url
                                        + "\r\n" + cred + "\r\n" + url + "\r\n" + cred + "\r\n");
    dir.write("AktSzablon.cfg", "Demo\r\n1\r\n");
}

// The emulator in this process.
struct Server
{
    Server()
    {
        fleetsim::Options o;
        o.vehicles = 6;
        sim = std::make_unique<fleetsim::FleetServer>(o);
        started = sim->start();
    }
    ~Server() { sim->stop(); }
    void writeTemplate(const velmo::test::TempProgramFolder &dir, const QByteArray &password = "demo")
    {
        ::writeTemplate(dir, "http://127.0.0.1:" + QByteArray::number(sim->port()), password);
    }
    std::unique_ptr<fleetsim::FleetServer> sim;
    bool started = false;
};

// Starts the program in the folder (interactive: with its message boxes, offscreen).
bool startProgram(QProcess &p, const QString &folder, bool interactive = false,
                  const QStringList &arguments = {})
{
    p.setProcessEnvironment(programEnvironment(folder, interactive));
    p.start(QStringLiteral(VELMO_BINARY), arguments);
    return p.waitForStarted(10000);
}

} // namespace

TEST(Program, OneCopyPerFolderAndTheStampGoesAtTheEnd)
{
    velmo::test::TempProgramFolder dir;
    Server server;
    ASSERT_TRUE(server.started);
    server.writeTemplate(dir);
    const QString folder = dir.path();

    QProcess first;
    ASSERT_TRUE(startProgram(first, folder));
    ASSERT_TRUE(waitFor([&] { return dir.exists("ur.bin"); }, 20000)) << "no ur.bin";
    // the global state creates the folders a moment after the main window wrote the stamp
    waitFor([&] { return dir.exists("CacheSDC"); }, 20000);
    for (const char *sub : {"Temp", "CacheE", "CacheI", "CacheSD", "CacheSDC"})
        EXPECT_TRUE(QFileInfo(dir.file(sub)).isDir()) << sub;
    EXPECT_EQ(dir.read("ur.bin").size(), 16);

    // a second start in the same folder is refused at once, with the message, and exit code 1
    QProcess second;
    second.setProcessEnvironment(programEnvironment(folder));
    second.start(QStringLiteral(VELMO_BINARY), {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
    const QString err = QString::fromUtf8(second.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("Tylko jedna aplikacja może być uruchomiona z danego folderu.")))
        << err.toStdString();
    EXPECT_TRUE(dir.exists("ur.bin")) << "the refused copy must not take the first one's stamp";
    EXPECT_EQ(first.state(), QProcess::Running);

    // the orderly end removes the stamp and exits 0
    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_FALSE(dir.exists("ur.bin"));

    // and a new start works
    QProcess third;
    ASSERT_TRUE(startProgram(third, folder));
    ASSERT_TRUE(waitFor([&] { return dir.exists("ur.bin"); }, 20000));
    EXPECT_EQ(third.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(third.processId()), SIGTERM);
    ASSERT_TRUE(third.waitForFinished(20000));
    EXPECT_EQ(third.exitCode(), 0) << third.readAllStandardError().toStdString();
}

TEST(Program, ARefusedCopyEndedAtItsMessageLeavesTheRunningCopysStamp)
{
    velmo::test::TempProgramFolder dir;
    Server server;
    ASSERT_TRUE(server.started);
    server.writeTemplate(dir);
    const QString folder = dir.path();

    QProcess first;
    ASSERT_TRUE(startProgram(first, folder));
    ASSERT_TRUE(waitFor([&] { return dir.exists("ur.bin"); }, 20000)) << "no ur.bin";

    // an interactive second copy shows its refusal in a message box and waits there; the session
    // ending (SIGTERM) runs its orderly ending while the box is open
    QProcess second;
    ASSERT_TRUE(startProgram(second, folder, true));
    QByteArray err;
    ASSERT_TRUE(waitFor(
            [&] {
                second.waitForReadyRead(20);
                err += second.readAllStandardError();
                return err.contains("Tylko jedna aplikacja");
            },
            20000))
            << err.toStdString();
    QThread::msleep(300); // the message box's loop runs
    EXPECT_EQ(second.state(), QProcess::Running) << "the refusal waits for its message box";
    ::kill(static_cast<pid_t>(second.processId()), SIGTERM);
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_TRUE(dir.exists("ur.bin")) << "the refused copy removed the running copy's stamp";

    // so a third copy is still refused while the first one runs
    QProcess third;
    third.setProcessEnvironment(programEnvironment(folder));
    third.start(QStringLiteral(VELMO_BINARY), {});
    ASSERT_TRUE(third.waitForFinished(20000));
    EXPECT_EQ(third.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(third.readAllStandardError())
                        .contains(QStringLiteral("Tylko jedna aplikacja")));
    EXPECT_EQ(first.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_FALSE(dir.exists("ur.bin")) << "the running copy removes its own stamp";
}

TEST(Program, TachographModeIsNeverRefusedAsASecondCopy)
{
    velmo::test::TempProgramFolder dir;
    Server server;
    ASSERT_TRUE(server.started);
    server.writeTemplate(dir);
    QProcess first;
    ASSERT_TRUE(startProgram(first, dir.path()));
    ASSERT_TRUE(waitFor([&] { return dir.exists("ur.bin"); }, 20000));

    QProcess ddd;
    ASSERT_TRUE(startProgram(ddd, dir.path(), false, {QStringLiteral("DDD")}));
    // long enough for its start under load: a stop before its signal handler is in would kill it
    EXPECT_FALSE(ddd.waitForFinished(4000)) << ddd.readAllStandardError().toStdString();
    for (QProcess *p : {&ddd, &first}) {
        ::kill(static_cast<pid_t>(p->processId()), SIGTERM);
        ASSERT_TRUE(p->waitForFinished(20000));
        EXPECT_EQ(p->exitCode(), 0);
    }
}

TEST(Program, LogsInToTheServerAndRuns)
{
    velmo::test::TempProgramFolder dir;
    Server server;
    ASSERT_TRUE(server.started);
    server.writeTemplate(dir);
    QProcess p;
    ASSERT_TRUE(startProgram(p, dir.path()));
    // the vehicle list of the login is kept in the template's table folder
    ASSERT_TRUE(waitFor([&] { return dir.exists("BazyXML/Demo/DozwPoj.bin"); }, 30000))
            << p.readAllStandardError().toStdString();
    EXPECT_FALSE(server.sim->log().entriesFor("PobierzDostepnePojazdy").empty());
    EXPECT_TRUE(waitFor([&] { return dir.exists("wersja.txt"); }, 5000));
    // the deferred start runs the background import to its end (with nothing changed on the
    // server there are no stamps to keep, so its trace is the sign)
    EXPECT_TRUE(waitFor(
            [&] {
                QFile f(dir.path() + QStringLiteral("/TraceAutoImp.txt"));
                return f.open(QIODevice::ReadOnly) && f.readAll().contains("Koniec importu");
            },
            30000));
    // the polling thread asks for the current events once the main timer allows it
    EXPECT_TRUE(waitFor([&] { return !server.sim->log().entriesFor("PrzeslijAktualneZdarzenia").empty(); },
                        20000));
    QThread::msleep(500);
    EXPECT_EQ(p.state(), QProcess::Running);
    EXPECT_TRUE(dir.exists("ur.bin"));
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_FALSE(dir.exists("ur.bin"));
}

TEST(Program, AWrongPasswordShowsTheReasonAndEndsWithFailure)
{
    velmo::test::TempProgramFolder dir;
    Server server;
    ASSERT_TRUE(server.started);
    server.writeTemplate(dir, "zle");
    QProcess p;
    p.setProcessEnvironment(programEnvironment(dir.path()));
    p.start(QStringLiteral(VELMO_BINARY), {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("Uwaga: Brak autoryzacji XML"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Proszę sprawdzić dostęp do sieci Internet, oraz "
                                            "parametry połączenia")))
            << err.toStdString();
    // the template choice comes back at the next start, and nothing blocks that start
    EXPECT_EQ(dir.read("AktSzablon.cfg"), QByteArray("Demo\r\n0\r\n"));
    EXPECT_FALSE(dir.exists("ur.bin"));
    EXPECT_FALSE(server.sim->log().entriesFor("Logowanie").empty());
}

TEST(Program, AnUnreachableServerEndsWithItsReason)
{
    velmo::test::TempProgramFolder dir;
    // a port bound here and never listened on: every connection is refused, and no other
    // process can take the port meanwhile
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(sock, reinterpret_cast<sockaddr *>(&addr), &len), 0);
    writeTemplate(dir, "http://127.0.0.1:" + QByteArray::number(ntohs(addr.sin_port)));
    QProcess p;
    p.setProcessEnvironment(programEnvironment(dir.path()));
    p.start(QStringLiteral(VELMO_BINARY), {});
    const bool finished = p.waitForFinished(60000);
    ::close(sock);
    if (!finished)
        p.kill();
    ASSERT_TRUE(finished);
    EXPECT_EQ(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("Uwaga: Nie można skontaktować się z serwerem")))
            << err.toStdString();
}
