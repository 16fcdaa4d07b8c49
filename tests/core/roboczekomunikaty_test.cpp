#include "core/RoboczeKomunikaty.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/PomoceVL.h"
#include "platform/UiServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <set>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// The shared dictionary with the two texts of the questions.
struct GlobalTexts
{
    TempProgramFolder dir;
    TOPomoceVL module;
    GlobalTexts()
    {
        dir.write("lang/globalne.txt",
                  velmo::toCp1250(u"Uwaga=\"Uwaga\"\r\nPotwierdz=\"Czy na pewno?\"\r\n"));
        module.creationHandler();
    }
};

} // namespace

TEST(MessageBoxes, InteractiveMode)
{
    GlobalTexts texts;
    ScopedScriptedUi ui;
    Robocze::Komunikat(QStringLiteral("Niepoprawny zakres dat"), QStringLiteral("Uwaga"));
    Robocze::KomunikatOkna(5, 7, QStringLiteral("Brak zdefiniowanej mapy wektorowej"),
                           QStringLiteral("Warning"));
    ASSERT_EQ(ui->callsOf("message").size(), 2);
    EXPECT_EQ(ui->callsOf("message")[0].caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(ui->callsOf("message")[0].messageKind, velmo::MessageKind::Warning);
    EXPECT_EQ(ui->callsOf("message")[1].text, QStringLiteral("Brak zdefiniowanej mapy wektorowej"));

    ui->queueYesNo(true);
    ui->queueYesNo(false);
    EXPECT_TRUE(Robocze::Potwierdz(QStringLiteral("Usunąć kierowcę?")));
    EXPECT_FALSE(Robocze::Potwierdz());
    const auto q = ui->callsOf("yesno");
    ASSERT_EQ(q.size(), 2);
    EXPECT_EQ(q[0].text, QStringLiteral("Usunąć kierowcę?"));
    EXPECT_EQ(q[0].caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(q[1].text, QStringLiteral("Czy na pewno?")); // the default question

    EXPECT_EQ(Robocze::TekstUI(QStringLiteral("Raport")), QStringLiteral("Raport"));
}

TEST(MessageBoxes, UnattendedModeShowsNothingAndAnswersYes)
{
    GlobalTexts texts;
    ScopedScriptedUi ui;
    Toglowny g;
    g.TrybAutoRaporty = true;
    Robocze::Komunikat(QStringLiteral("nikt tego nie widzi"), QStringLiteral("Uwaga"));
    EXPECT_TRUE(Robocze::Potwierdz(QStringLiteral("?")));
    EXPECT_TRUE(Robocze::PotwierdzWielokrotnie(QStringLiteral("1"), QStringLiteral("2"),
                                               QStringLiteral("3")));
    // a pending deferred message is dropped at the next tick
    Robocze::KomunikatOdroczony(QStringLiteral("odroczony"), QStringLiteral("Uwaga"));
    Robocze::KomunikatOdroczonyTakt();
    EXPECT_FALSE(Robocze::KomunikatOdroczonyCzeka());
    EXPECT_TRUE(ui->calls().isEmpty());
    // nothing is written either
    EXPECT_TRUE(QDir(texts.dir.path()).entryList({"*.txt", "*.log"}, QDir::Files).isEmpty());
}

TEST(MessageBoxes, RepeatedConfirmation)
{
    GlobalTexts texts;
    {
        ScopedScriptedUi ui;
        ui->queueYesNo(false);
        EXPECT_FALSE(Robocze::PotwierdzWielokrotnie("q1", "q2", "q3"));
        EXPECT_EQ(ui->callsOf("yesno").size(), 1); // No at the first: nothing more is asked
    }
    const std::set<QString> allowed
            = {"q1",
               "q2",
               "q3",
               QStringLiteral("Czy jesteś absolutnie przekonany że chcesz to zrobić?"),
               QStringLiteral("Żeby potem nie było zwalania winy na system..."),
               QStringLiteral("Czy jesteś pewien?")};
    std::set<qsizetype> counts;
    for (int run = 0; run < 200; ++run) {
        ScopedScriptedUi ui;
        for (int i = 0; i < 6; ++i)
            ui->queueYesNo(true);
        ASSERT_TRUE(Robocze::PotwierdzWielokrotnie("q1", "q2", "q3"));
        const auto asked = ui->callsOf("yesno");
        ASSERT_GE(asked.size(), 2);
        ASSERT_LE(asked.size(), 6);
        counts.insert(asked.size());
        EXPECT_EQ(asked[0].text, QStringLiteral("q1"));
        for (qsizetype i = 1; i < asked.size(); ++i) {
            EXPECT_TRUE(allowed.count(asked[i].text)) << asked[i].text.toStdString();
            EXPECT_NE(asked[i].text, asked[i - 1].text);
        }
    }
    EXPECT_GE(counts.size(), 3u); // the number of extra questions varies

    // with a No in the middle the answer is false
    Robocze::setConfirmationRandom([](int) { return 0; }); // never stops early
    ScopedScriptedUi ui;
    ui->queueYesNo(true);
    ui->queueYesNo(true);
    ui->queueYesNo(false);
    EXPECT_FALSE(Robocze::PotwierdzWielokrotnie("q1", "q2", "q3"));
    EXPECT_EQ(ui->callsOf("yesno").size(), 3);
    // Yes to every extra question: five of them, then true
    ui->clear();
    for (int i = 0; i < 6; ++i)
        ui->queueYesNo(true);
    EXPECT_TRUE(Robocze::PotwierdzWielokrotnie("q1", "q2", "q3"));
    EXPECT_EQ(ui->callsOf("yesno").size(), 6);
    Robocze::setConfirmationRandom({});
}

TEST(MessageBoxes, DeferredMessageIsShownByTheTimer)
{
    ScopedScriptedUi ui;
    Robocze::KomunikatOdroczony(QStringLiteral("pierwszy"), QStringLiteral("A"));
    Robocze::KomunikatOdroczony(QStringLiteral("drugi"), QStringLiteral("B")); // replaces the first
    EXPECT_TRUE(Robocze::KomunikatOdroczonyCzeka());
    EXPECT_TRUE(ui->calls().isEmpty());
    QElapsedTimer t;
    t.start();
    while (ui->calls().isEmpty() && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(ui->callsOf("message").size(), 1);
    EXPECT_EQ(ui->callsOf("message")[0].text, QStringLiteral("drugi"));
    EXPECT_EQ(ui->callsOf("message")[0].caption, QStringLiteral("B"));
    EXPECT_EQ(ui->callsOf("message")[0].messageKind, velmo::MessageKind::Plain);
    EXPECT_FALSE(Robocze::KomunikatOdroczonyCzeka());
    Robocze::KomunikatOdroczonyTakt(); // nothing pending: nothing shown
    EXPECT_EQ(ui->calls().size(), 1);
}

TEST(MessageBoxes, BusyCursorAndFolderChoice)
{
    ScopedScriptedUi ui;
    EXPECT_FALSE(Robocze::CzyKursorCzekaj());
    Robocze::KursorCzekaj();
    EXPECT_TRUE(Robocze::CzyKursorCzekaj());
    Robocze::KursorDomyslny();
    EXPECT_FALSE(Robocze::CzyKursorCzekaj());
    ASSERT_EQ(ui->callsOf("cursor").size(), 2);

    ui->queueFolder(QStringLiteral("/home/u/raporty"));
    EXPECT_EQ(Robocze::WybierzKatalog(QStringLiteral("Folder"), QStringLiteral("/home/u"), true),
              QStringLiteral("/home/u/raporty"));
    EXPECT_TRUE(ui->callsOf("folder")[0].allowNewFolder);
    ui->queueFolder(QStringLiteral("/home/u/raporty"));
    EXPECT_EQ(Robocze::WybierzKatalogZUkosnikiem(QStringLiteral("Folder")),
              QStringLiteral("/home/u/raporty/"));
    EXPECT_FALSE(ui->callsOf("folder")[1].allowNewFolder);
    // cancelled: empty, never a lone "/" (the root folder)
    EXPECT_EQ(Robocze::WybierzKatalogZUkosnikiem(QStringLiteral("Folder")), QString());
    EXPECT_EQ(Robocze::WybierzKatalog(QStringLiteral("Folder")), QString());
}

TEST(ControlLayout, LastColumnAndRowFromTheRight)
{
    EXPECT_EQ(Robocze::SzerokoscOstatniejKolumny(500, {100, 120}), 245);
    EXPECT_EQ(Robocze::SzerokoscOstatniejKolumny(200, {150, 100}), 0);
    EXPECT_EQ(Robocze::SzerokoscOstatniejKolumny(30, {}), 0);

    using K = Robocze::KontrolkaWiersza;
    QList<K> row = {{true, 50, 0}, {true, 60, 0}, {true, 70, 0}};
    Robocze::UlozOdPrawej(row, 400);
    EXPECT_EQ(row[2].left, 400);
    EXPECT_EQ(row[1].left, 400 - 60 - 5);
    EXPECT_EQ(row[0].left, 335 - 50 - 5);
    // the rightmost invisible: the next visible one takes the given Left itself
    row = {{true, 50, 0}, {true, 60, 0}, {false, 70, 13}};
    Robocze::UlozOdPrawej(row, 400);
    EXPECT_EQ(row[2].left, 13);
    EXPECT_EQ(row[1].left, 400);
    EXPECT_EQ(row[0].left, 345);
}
