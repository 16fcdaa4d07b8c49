// The main window's update check and address-package offer against the emulator: one offer per
// update name, the package offer armed by a No, and a stalled download.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "server/DostepXML.h"
#include "shell/OpcjeZaawansowane.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Q_INIT_RESOURCE declares a function by name, so it has to be expanded outside any namespace.
// Inside the anonymous namespace below, it would name a function that does not exist.
static void initResources()
{
    Q_INIT_RESOURCE(velmo);
}

namespace {

// Runs the main window's offers against an emulator whose data folder the fixture fills, with the
// UI's questions answered from a script. The tests observe the number of questions, the last
// download code, the messages and the files that arrive in the program folder.
class Aktualizacja : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initResources();
        ASSERT_TRUE(data.isValid());
        fleetsim::Options o;
        o.vehicles = 2;
        o.sessionSeed = 5;
        o.dataDir = data.path().toStdString();
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("pliki/wspolne"))));
        for (const char *f : {"aktualizacja.bin", "adrepak.bin"}) {
            QFile plik(data.filePath(QStringLiteral("pliki/wspolne/") + QString::fromLatin1(f)));
            ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
            // Each file contains its own name, so a test can tell which one the server sent. The
            // file is closed and flushed when plik goes out of scope at the end of the pass.
            plik.write(QByteArray("zawartosc ") + f);
        }
        w = std::make_unique<TOOGlowneVL>();
        w->creationHandler();
        w->BezLogowania();
        // These names decide what is offered and under which name the download is saved: the
        // server's aktualizacja.bin arrives as velmo_2_45.exe and adrepak.bin as adrepak_7.bin.
        glowny::WersjaNowa = QStringLiteral("velmo_2_45.exe");
        glowny::WersjaPakietuAdresow = QStringLiteral("adrepak_7.bin");
    }
    void TearDown() override
    {
        w.reset();
        server->stop();
        // Both names are global and would otherwise cause offers in later tests.
        glowny::WersjaNowa.clear();
        glowny::WersjaPakietuAdresow.clear();
    }
    // Counts all yes/no questions since the start of the test, so a second offer shows as 2.
    int pytania() const { return static_cast<int>(ui->callsOf(QStringLiteral("yesno")).size()); }

    velmo::test::TempProgramFolder dir;
    mutable velmo::test::ScopedScriptedUi ui;
    QTemporaryDir data;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    std::unique_ptr<TOOGlowneVL> w;
};

} // namespace

TEST_F(Aktualizacja, OfferedOnceAndAgainAfterTheLastOfferIsForgotten)
{
    ui->queueYesNo(true);
    w->SprawdzAktualizacje();
    EXPECT_EQ(pytania(), 1);
    EXPECT_EQ(w->OstatniKodPobrania, 0);
    EXPECT_EQ(dir.read(QStringLiteral("velmo_2_45.exe")), "zawartosc aktualizacja.bin");
    EXPECT_TRUE(
            ui->messages().last().startsWith(QStringLiteral("Pobrano instalator nowej wersji:")));

    // Set away from 0 so that the reset is visible when the repeated name is skipped.
    w->LicznikPakietuAdresow() = 255;
    w->SprawdzAktualizacje();
    EXPECT_EQ(pytania(), 1) << "the same name is not offered twice";
    EXPECT_EQ(w->LicznikPakietuAdresow(), 0) << "the package offer is armed instead";

    // "Sprawdź aktualizacje programu" of the advanced options
    TOpcjeZaawansowaneLogika::SprawdzAktualizacje();
    // The one queued Yes is used up, so this question is answered with No.
    w->SprawdzAktualizacje(); // No
    EXPECT_EQ(pytania(), 2);
    EXPECT_EQ(w->LicznikPakietuAdresow(), 0) << "a No arms the package offer";

    ui->queueYesNo(true);
    w->ZaproponujPakietAdresow();
    EXPECT_EQ(w->OstatniKodPobrania, 0);
    EXPECT_EQ(dir.read(QStringLiteral("adrepak_7.bin")), "zawartosc adrepak.bin");
}

TEST_F(Aktualizacja, AStalledDownloadGives254AndItsMessage)
{
    w->TykniecieTransferuMs = 5; // the 61 ticks of the watchdog in a third of a second
    velmo::test::ReleaseHeldAnswers release(*server);
    server->stallAnswer("PrzeslijUpdateXML");
    ui->queueYesNo(true);
    w->SprawdzAktualizacje();
    EXPECT_EQ(w->OstatniKodPobrania, 254);
    EXPECT_EQ(ui->messages().last(), QStringLiteral("Nie można pobrać aktualizacji"));
    // A download given up midway must not leave an installer under the final name, where it would
    // look complete.
    EXPECT_FALSE(dir.exists(QStringLiteral("velmo_2_45.exe")));
    server->releaseStalled();

    // The package takes the same timeout path, but its message also carries the code.
    server->stallAnswer("PrzeslijAdrePak");
    ui->queueYesNo(true);
    w->ZaproponujPakietAdresow();
    EXPECT_EQ(w->OstatniKodPobrania, 254);
    EXPECT_EQ(ui->messages().last(), QStringLiteral("Nie można pobrać pakietu. Błąd:254"));
    server->releaseStalled();
}

TEST_F(Aktualizacja, APackageInstallerPlacedByHandIsNotStarted)
{
    ASSERT_TRUE(dir.write(QStringLiteral("AdrePak.exe"), "MZ"));
    w->ZaproponujPakietAdresow();
    // The file found in the folder replaces the offer: no question is asked, the message gives its
    // full path, and its two bytes stay as they were.
    EXPECT_EQ(pytania(), 0);
    EXPECT_TRUE(ui->messages().last().contains(dir.file(QStringLiteral("AdrePak.exe"))));
    EXPECT_EQ(dir.read(QStringLiteral("AdrePak.exe")), "MZ");
}
