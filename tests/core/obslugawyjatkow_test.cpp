#include "core/ObslugaWyjatkow.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/ZnacznikUr.h"
#include "platform/Exceptions.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <thread>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

const QString kWarning = QStringLiteral("Błąd połączenia. Aplikacja zostanie zamknięta");

QList<QByteArray> lines(const TempProgramFolder &dir, const char *name)
{
    QList<QByteArray> l = dir.read(name).split('\n');
    l.removeLast();
    return l;
}

// The handler with a clock, terminate and halt that the test controls.
struct Harness
{
    std::uint32_t now = 1'000'000;
    std::uint32_t step = 100; // ms between two exceptions
    std::vector<int> terminates;
    std::vector<int> halts;
    std::function<void()> onHalt;

    Harness()
    {
        glowny::ZatrzymanieTrwa = false;
        glowny::OstatniWyjatek = 0;
        glowny::LicznikWyjatkow = 0;
        velmo::setExceptionHandlerActions({
                [this] { return now += step; },
                [this](int code) { terminates.push_back(code); },
                [this](int code) {
                    halts.push_back(code);
                    if (onHalt)
                        onHalt();
                },
        });
    }
    ~Harness() { velmo::setExceptionHandlerActions({}); }
};

// A message service whose warning, like the modal box, lets further exceptions reach the handler
// while it is open.
class ReenteringUi : public velmo::ScriptedUiServices
{
public:
    int remaining = 0;
    int raised = 1;
    void showMessage(const QString &text, const QString &caption, velmo::MessageKind kind) override
    {
        ScriptedUiServices::showMessage(text, caption, kind);
        if (remaining-- > 0)
            velmo::ObslugaWyjatku(QStringLiteral("E%1").arg(++raised));
    }
};

} // namespace

TEST(ExceptionHandler, FirstExceptionWarnsLogsRemovesTheStampAndTerminates)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    Harness h;
    setStartParameters({});
    ASSERT_TRUE(velmo::ur::writeStamp(velmo::now()));

    velmo::ObslugaWyjatku(QStringLiteral("Access violation"));
    EXPECT_TRUE(glowny::ZatrzymanieTrwa);
    EXPECT_EQ(h.terminates, std::vector<int>{1}); // a failure ending
    EXPECT_TRUE(h.halts.empty());
    EXPECT_FALSE(dir.exists("ur.bin"));
    ASSERT_EQ(ui->messages(), QStringList{kWarning});
    EXPECT_EQ(ui->callsOf("message")[0].caption, QStringLiteral("Uwaga"));
    ASSERT_EQ(lines(dir, "errors.txt").size(), 1);
    EXPECT_TRUE(lines(dir, "errors.txt")[0].endsWith(": Access violation\r"));
    ASSERT_EQ(lines(dir, "excpt.log").size(), 1);
    const QByteArray e = lines(dir, "excpt.log")[0];
    EXPECT_EQ(e.size(), QByteArray("yyyy-mm-dd hh:mm:ss  Access violation\r").size());
    EXPECT_EQ(e.mid(19), QByteArray("  Access violation\r"));

    // later exceptions, until the program has closed, only reach excpt.log
    velmo::ObslugaWyjatku(QStringLiteral("second"));
    velmo::ObslugaWyjatku(QStringLiteral("third"));
    EXPECT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(lines(dir, "errors.txt").size(), 1);
    EXPECT_EQ(lines(dir, "excpt.log").size(), 3);
    EXPECT_EQ(h.terminates.size(), 1u);
    EXPECT_TRUE(h.halts.empty());
}

TEST(ExceptionHandler, QuickExceptionsWhileTheWarningIsOpenHaltAtTheSeventh)
{
    struct Case
    {
        std::uint32_t gap;
        int exceptions;
        bool halt;
    } cases[] = {
            {100, 7, true},
            {4999, 7, true},
            {100, 6, false},   // five quick re-entries are still tolerated
            {5000, 12, false}, // 5000 ms apart resets the count every time
    };
    for (const Case &c : cases) {
        TempProgramFolder dir;
        ReenteringUi ui;
        velmo::setUi(&ui);
        Harness h;
        h.step = c.gap;
        ui.remaining = c.exceptions - 1;
        qsizetype errorsAtHalt = -1;
        bool excptAtHalt = true;
        h.onHalt = [&] {
            errorsAtHalt = lines(dir, "errors.txt").size();
            excptAtHalt = dir.exists("excpt.log");
        };
        velmo::ObslugaWyjatku(QStringLiteral("E1"));
        velmo::setUi(nullptr);
        SCOPED_TRACE(testing::Message()
                     << "gap " << c.gap << ", " << c.exceptions << " exceptions");
        if (c.halt) {
            EXPECT_EQ(h.halts, std::vector<int>{1});
            // the seventh writes nothing; the six before it are in their warnings, so none of them
            // has reached excpt.log yet
            EXPECT_EQ(errorsAtHalt, 6);
            EXPECT_FALSE(excptAtHalt);
            EXPECT_EQ(ui.messages().size(), 6);
        } else {
            EXPECT_TRUE(h.halts.empty());
            EXPECT_EQ(ui.messages().size(), c.exceptions);
            EXPECT_EQ(lines(dir, "errors.txt").size(), c.exceptions);
            EXPECT_EQ(lines(dir, "excpt.log").size(), c.exceptions);
        }
    }
}

TEST(ExceptionHandler, UnattendedModeTracesTheHaltFirstAndShowsNothing)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    Harness h;
    Toglowny g;
    g.TrybAutoRaporty = true;
    bool errorsBeforeTerminate = true;
    velmo::setExceptionHandlerActions({[] { return 7000u; },
                                       [&](int code) {
                                           if (h.terminates.empty())
                                               errorsBeforeTerminate = dir.exists("errors.txt");
                                           h.terminates.push_back(code);
                                       },
                                       {}});
    velmo::ObslugaWyjatku(QStringLiteral("zły bajt"));
    EXPECT_TRUE(ui->calls().isEmpty());
    ASSERT_EQ(lines(dir, "TraceAutoRP.txt").size(), 1);
    EXPECT_EQ(velmo::fromCp1250(lines(dir, "TraceAutoRP.txt")[0].mid(19)),
              QStringLiteral(": Except. HALT! zły bajt\r"));
    EXPECT_FALSE(errorsBeforeTerminate); // the unattended trace and the ending come first
    EXPECT_EQ(lines(dir, "errors.txt").size(), 1);
    EXPECT_EQ(lines(dir, "excpt.log").size(), 1);
    EXPECT_EQ(h.terminates, (std::vector<int>{1, 1}));
}

TEST(ExceptionHandler, AnExceptionOfAWorkerThreadIsHandledOnTheGuiThread)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    Harness h;
    velmo::setUnhandledExceptionHandler(&velmo::handleUnhandledException);
    std::thread worker([] {
        velmo::runGuarded(QStringLiteral("worker"), [] { throw std::runtime_error("z wątku"); });
    });
    worker.join();
    EXPECT_FALSE(dir.exists("errors.txt")); // queued, not run on the worker
    QElapsedTimer t;
    t.start();
    while (!dir.exists("excpt.log") && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    velmo::setUnhandledExceptionHandler(nullptr);
    EXPECT_TRUE(velmo::fromCp1250(lines(dir, "errors.txt").value(0))
                        .endsWith(QStringLiteral(": z wątku\r")));
    EXPECT_EQ(ui->messages(), QStringList{kWarning});
    EXPECT_EQ(h.terminates, std::vector<int>{1});
}
