// The trace window: which switch sends a line where, "Active", the 500-line limit of a memo,
// "Clear", and records of the trace thread reaching the window.
#include "core/Trace.h"
#include "core/ui/Trace.h"

#include "core/Cp1250.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

// Every switch off again when a test ends, whatever it turned on.
struct Switches
{
    Switches() { velmo::przelacznikiTrace().Wyczysc(); }
    ~Switches() { velmo::przelacznikiTrace().Wyczysc(); }
    velmo::PrzelacznikiTrace *operator->() { return &velmo::przelacznikiTrace(); }
};

const QRegularExpression kLine(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d(.*)$"));

QString textOf(const QString &line)
{
    const auto m = kLine.match(line);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<no time: %1>").arg(line);
}

} // namespace

TEST(TraceWindow, FormAndItsControls)
{
    TempProgramFolder dir;
    TOTrace w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TRACE"));
    EXPECT_EQ(w.size(), QSize(738, 565));
    EXPECT_TRUE(w.windowFlags() & Qt::Tool);
    EXPECT_EQ(w.bAkt->text(), QStringLiteral("Active"));
    EXPECT_TRUE(w.bAkt->isCheckable());
    EXPECT_TRUE(w.bAkt->isChecked());
    EXPECT_EQ(w.SpeedButton2->text(), QStringLiteral("Clear"));
    EXPECT_EQ(w.KatalogProgramu, dir.path());
    for (int k = 1; k <= 6; ++k) {
        ASSERT_TRUE(w.Memo(k)) << k;
        EXPECT_EQ(w.Memo(k)->objectName(), QStringLiteral("Memo%1").arg(k));
        EXPECT_EQ(w.LiczbaLinii(k), 0);
    }
    EXPECT_EQ(OTrace, &w);
    EXPECT_EQ(velmo::oknoTrace(), &w);
    EXPECT_FALSE(w.isVisible()) << "created hidden";
}

TEST(TraceWindow, SwitchesAndActiveDecideWhereALineGoes)
{
    TempProgramFolder dir;
    Switches s;
    TOTrace w;

    // every switch off: nothing anywhere
    for (int k = 1; k <= 6; ++k)
        w.Kanal(k, QStringLiteral("x"));
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(w.LiczbaLinii(k), 0);
        EXPECT_FALSE(dir.exists(QStringLiteral("LogTrace%1.log").arg(k)));
    }

    // channel 2 with both switches on and Active released: the file only
    s->ustawEkran(2, true);
    s->ustawPlik(2, true);
    w.bAkt->setChecked(false);
    w.Kanal2(QStringLiteral("Łódź 1"));
    EXPECT_EQ(w.LiczbaLinii(2), 0);
    const QList<QByteArray> fileLines = dir.read(QStringLiteral("LogTrace2.log")).split('\n');
    ASSERT_EQ(fileLines.size(), 2);
    EXPECT_EQ(textOf(velmo::fromCp1250(fileLines[0]).chopped(1)), QStringLiteral("Łódź 1"));

    // Active pressed again: the memo too, the time directly before the text
    w.bAkt->setChecked(true);
    w.Kanal2(QStringLiteral("drugi"));
    ASSERT_EQ(w.LiczbaLinii(2), 1);
    EXPECT_EQ(textOf(w.Memo(2)->toPlainText()), QStringLiteral("drugi"));
    EXPECT_EQ(dir.read(QStringLiteral("LogTrace2.log")).count('\n'), 2);

    // the screen switch alone: no file
    s->ustawEkran(6, true);
    w.Kanal6(QStringLiteral("ekran"));
    EXPECT_EQ(w.LiczbaLinii(6), 1);
    EXPECT_FALSE(dir.exists(QStringLiteral("LogTrace6.log")));
    EXPECT_FALSE(w.BladZapisu);

    // a file that cannot be written sets the error flag; the line is lost
    s->ustawPlik(3, true);
    QDir().mkpath(dir.file(QStringLiteral("LogTrace3.log"))); // a folder in the file's place
    w.Kanal3(QStringLiteral("lost"));
    EXPECT_TRUE(w.BladZapisu);

    // Clear empties all six
    w.SpeedButton2->click();
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(w.LiczbaLinii(k), 0);
}

TEST(TraceWindow, AMemoOverFiveHundredLinesStartsAgain)
{
    TempProgramFolder dir;
    Switches s;
    TOTrace w;
    s->ustawEkran(1, true);
    for (int i = 1; i <= 501; ++i)
        w.Kanal1(QString::number(i));
    EXPECT_EQ(w.LiczbaLinii(1), 501) << "500 lines are not over the limit, so the 501st is added";
    w.Kanal1(QStringLiteral("next"));
    ASSERT_EQ(w.LiczbaLinii(1), 1);
    EXPECT_EQ(textOf(w.Memo(1)->toPlainText()), QStringLiteral("next"));
}

TEST(TraceWindow, RecordsOfTheThreadReachTheWindow)
{
    TempProgramFolder dir;
    Switches s;
    TOTrace w;
    s->ustawEkran(4, true);
    s->ustawEkran(1, true);
    TOTraceServer server({0, 10});
    server.DataModuleCreate();
    server.Dodaj(TRekTracowania{2, 1, QStringLiteral("kanał 4")});
    server.Dodaj(TRekTracowania{1, 1, QStringLiteral("kanał 1")});
    QElapsedTimer t;
    t.start();
    while ((w.LiczbaLinii(4) == 0 || w.LiczbaLinii(1) == 0) && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(textOf(w.Memo(4)->toPlainText()), QStringLiteral("kanał 4"));
    EXPECT_EQ(textOf(w.Memo(1)->toPlainText()), QStringLiteral("kanał 1"));
}
