// The main window in this process, without a login: its commands and their gates, the window
// bar, the housekeeping, the skins, the feature template menu and the small shared windows.
#include "core/Oglowny.h"
#include "maps/EdycjaObszarow.h"
#include "platform/Tick.h"
#include "reporting/ui/editors/EdycjaObszarowOkno.h"
#include "reporting/ui/editors/PojazdyStrefyEDx.h"
#include "server/DostepXML.h"
#include "shell/MainWindowHooks.h"
#include "shell/SzablonyOpcji.h"
#include "shell/UkladPaskow.h"
#include "shell/ui/MalaOkna.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/OknoPoczatkuLogowanie.h"
#include "shell/ui/Skorki.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

// the toolbar pictures live in the resources of the user-interface library
static void initResources()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, so this function stands at file scope,
    // ahead of the anonymous one. It registers resources that a static library would not reliably
    // register by itself.
    Q_INIT_RESOURCE(velmo);
}

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// Builds the window in a fresh program folder with a scripted UI. Both are declared before the
// window, so they exist before the constructor body creates it.
struct MainWindow
{
    MainWindow()
    {
        initResources();
        w = std::make_unique<TOOGlowneVL>();
        w->creationHandler();
        // Takes the place of the login step: the window is created first, then set up without a
        // login, and only then shown in its state after the start.
        w->BezLogowania();
        w->PokazJakPoStarcie();
    }
    // The window is destroyed while the scripted UI and the program folder are still there.
    ~MainWindow() { w.reset(); }
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    std::unique_ptr<TOOGlowneVL> w;
};

} // namespace

TEST(MainWindowCommands, AWindowThatDoesNotExistYetIsShownDisabledAndOpensOnceItIs)
{
    MainWindow m;
    QAction *report = m.w->AkcjaPolecenia(QStringLiteral("Raporty.Eksploatacja"));
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_FALSE(report->isEnabled());
    EXPECT_FALSE(m.w->Uruchom(QStringLiteral("Raporty.Eksploatacja")));
    QToolButton *button = m.w->GuzikKlasyczny(QStringLiteral("Raporty.Eksploatacja"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    // "never" items stay hidden, "always" ones are usable
    EXPECT_FALSE(m.w->AkcjaPolecenia(QStringLiteral("Raporty.JazdyPrywatne"))->isVisible());
    EXPECT_TRUE(m.w->AkcjaPolecenia(QStringLiteral("Plik.Wyjscie"))->isEnabled());
    EXPECT_TRUE(m.w->AkcjaPolecenia(QStringLiteral("Pomoc.OProgramie"))->isVisible());

    int created = 0;
    // A QPointer turns null when its widget is deleted, so it shows whether the created window is
    // still alive.
    QPointer<QWidget> made;
    // The factory captures locals by reference and the registry outlives this test, so the empty
    // registration at the end has to remove it.
    velmo::registerCommandWindow(QStringLiteral("TOEV_RaportOgolny"), [&](QWidget *owner) {
        ++created;
        auto *w = new QWidget(owner, Qt::Window);
        made = w;
        return w;
    });
    // The gates are worked out again here; with a factory now registered under the name, both the
    // menu entry and the classic button become usable.
    m.w->UstawWidocznoscFunkcji();
    EXPECT_TRUE(report->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    report->trigger();
    button->click();
    // The menu entry and the button lead to the same window: two activations, one call of the
    // factory.
    EXPECT_EQ(created, 1); // created on first use, shown again afterwards
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isVisible());
    // a window that freed itself is created anew
    delete made;
    EXPECT_TRUE(m.w->Uruchom(QStringLiteral("Raporty.Eksploatacja")));
    EXPECT_EQ(created, 2);
    velmo::registerCommandWindow(QStringLiteral("TOEV_RaportOgolny"), {});
}

TEST(MainWindowCommands, ObszaryAndItsToolButtonShowTheAreaEditorThroughItsModel)
{
    MainWindow m;
    // Constructing the model also sets the global OEdycjaObszarow, which the next line confirms.
    // No window is attached to it yet.
    TOEdycjaObszarow model(nullptr, m.dir.path());
    ASSERT_EQ(OEdycjaObszarow, &model);
    QAction *entry = m.w->AkcjaPolecenia(QStringLiteral("Edycja.Obszary"));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isEnabled()) << "no editor window installed";
    int shown = 0;
    // Setting Pokaz is what opens the gate: the entry was disabled while the model had no such
    // callback, and is enabled after the next refresh.
    model.Pokaz = [&](TOEdycjaObszarow &e) {
        EXPECT_EQ(&e, &model);
        ++shown;
    };
    m.w->UstawWidocznoscFunkcji();
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    QToolButton *button = m.w->GuzikKlasyczny(QStringLiteral("Edycja.Obszary"));
    ASSERT_NE(button, nullptr);
    button->click();
    // One call came from the menu entry and one from the tool button; neither shows the editor by
    // another way.
    EXPECT_EQ(shown, 2);
}

TEST(MainWindowCommands, F1OverTheAreaEditorOpensItsHelpPage)
{
    MainWindow m;
    const QString page = m.dir.path() + QStringLiteral("doc/Htm1/Newtopic11.html");
    // The folders have to be created first, because QFile::open does not make missing directories.
    // An empty file will do, as only its path is compared.
    QDir().mkpath(QFileInfo(page).path());
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The editor window works on a reference to this model, so the model is declared first and
    // destroyed last.
    TOEdycjaObszarow model(nullptr, m.dir.path());
    TOEdycjaObszarowOkno editor(model);
    editor.show();
    QApplication::setActiveWindow(&editor);
    QApplication::processEvents();
    // The key is sent only once the editor really is the active window; otherwise the test stops
    // here and not at a missing help call.
    ASSERT_EQ(QApplication::activeWindow(), &editor);
    QTest::keyClick(&editor, Qt::Key_F1);
    const auto opened = m.ui->callsOf(QStringLiteral("open"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].text, page);
    editor.reject();
}

// "Automatyczna kontrola stref" of the help menu and the zone editor's help button open the zone
// alarms' tutorial; without the file the user is told.
TEST(MainWindowCommands, TheZoneAlarmsTutorialFromTheHelpMenuAndTheZoneEditor)
{
    MainWindow m;
    ASSERT_EQ(OOGlowneVL, m.w.get());
    QAction *command = nullptr;
    // The action is looked up by its caption, so a changed menu text makes the assertion below
    // fail.
    for (QAction *a : m.w->findChildren<QAction *>())
        if (a->text() == QStringLiteral("Automatyczna kontrola stref"))
            command = a;
    ASSERT_NE(command, nullptr);
    command->trigger();
    // Without the file nothing is opened, and the message is the only result.
    EXPECT_EQ(m.ui->callsOf(QStringLiteral("open")).size(), 0u);
    EXPECT_EQ(m.ui->messages(), QStringList{QStringLiteral("Nie ma wymaganego pliku dokumentacji")});

    const QString doc = m.dir.path() + QStringLiteral("doc/Tutorial08xml.pdf");
    QDir().mkpath(QFileInfo(doc).path());
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    command->trigger();
    TOPojazdyStrefyEDx editor(nullptr, m.dir.path());
    QPushButton *help = nullptr;
    // The button is found by its tooltip, so a changed tooltip breaks the lookup.
    for (QPushButton *b : editor.findChildren<QPushButton *>())
        if (b->toolTip() == QStringLiteral("Pomoc"))
            help = b;
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isEnabled());
    help->click();
    const auto opened = m.ui->callsOf(QStringLiteral("open"));
    // The recorded calls add up over the test: none from the first trigger, one from the second
    // and one from the editor's button.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].text, doc);
    EXPECT_EQ(opened[1].text, doc);
}

TEST(MainWindowCommands, AfterLoginStepsRunInOrderAndAStepInstalledAgainReplacesItself)
{
    auto &steps = velmo::mainWindowHooks().afterLogin;
    // The list of steps is shared by the whole process. It is copied and emptied so that only the
    // steps installed here run, and put back at the end, which also drops the lambdas that refer
    // to the local list.
    const auto saved = steps;
    steps.clear();
    QStringList ran;
    velmo::setAfterLoginStep(QStringLiteral("przeglady"), [&] { ran << QStringLiteral("a"); });
    velmo::setAfterLoginStep(QStringLiteral("obszary"), [&] { ran << QStringLiteral("b"); });
    velmo::setAfterLoginStep(QStringLiteral("przeglady"), [&] { ran << QStringLiteral("c"); });
    velmo::runAfterLoginSteps();
    // The second "przeglady" takes over the place of the first: "c" runs before "b", although it
    // was installed after it, and "a" does not run at all.
    EXPECT_EQ(ran, (QStringList{QStringLiteral("c"), QStringLiteral("b")}));
    steps = saved;
}

TEST(MainWindowCommands, TrackingWithoutAMapServerWarns)
{
    MainWindow m;
    // The command reports success although it ends in a warning: true means here that it was
    // carried out, not that tracking began.
    EXPECT_TRUE(m.w->Uruchom(QStringLiteral("Podglad.Sledzenie")));
    const auto shown = m.ui->callsOf(QStringLiteral("message"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Warning"));
}

TEST(MainWindowBar, RegisteredWindowsGetButtonsAndGoWithTheirWindow)
{
    MainWindow m;
    // Neither window has a parent, so the test deletes both itself, each in a different way with
    // regard to the bar.
    auto *a = new QWidget(nullptr, Qt::Window);
    auto *b = new QWidget(nullptr, Qt::Window);
    velmo::registerOnWindowBar(a, QStringLiteral("x"), false, 14);
    velmo::registerOnWindowBar(a, QStringLiteral("x"), false, 14);
    velmo::registerOnWindowBar(b, QStringLiteral("Pojazd"), false, 1);
    // Three registrations give two entries, because registering the same window again adds
    // nothing.
    ASSERT_EQ(m.w->PasekOkien().Wpisy().size(), 2u);
    // For kind 14 the button does not show the caption "x" that was passed in, but a text of its
    // own.
    EXPECT_EQ(m.w->PrzyciskOkna(a)->text(), QStringLiteral("Eksploatacja"));
    m.w->UstawOpisPrzyciskuOkna(b, QStringLiteral("WX 12345"));
    EXPECT_EQ(m.w->PrzyciskOkna(b)->text(), QStringLiteral("WX 12345"));

    // a click on the slot shows the window; y outside 1..19 does nothing
    const int x = m.w->PrzyciskiX() + 5;
    m.w->KlikniecieNaPasku(x, 0, Qt::LeftButton);
    EXPECT_FALSE(a->isVisible());
    m.w->KlikniecieNaPasku(x, 10, Qt::LeftButton);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(m.w->PrzyciskOkna(a)->isChecked());
    // the middle button closes it
    m.w->KlikniecieNaPasku(x, 10, Qt::MiddleButton);
    EXPECT_FALSE(a->isVisible());

    // The report window is already hidden at this point; the check is about the second call, made
    // while the window of kind 1 is visible.
    m.w->UkryjOknaRaportow();
    b->show();
    m.w->UkryjOknaRaportow(); // kind 1 is no report
    EXPECT_TRUE(b->isVisible());

    // Deleting a window that is still registered must take its entry along, or the bar would keep
    // a dangling pointer. The other window is unregistered first and deleted afterwards.
    delete a;
    ASSERT_EQ(m.w->PasekOkien().Wpisy().size(), 1u);
    EXPECT_EQ(m.w->PrzyciskOkna(a), nullptr);
    velmo::unregisterFromWindowBar(b);
    EXPECT_TRUE(m.w->PasekOkien().Wpisy().empty());
    delete b;
}

TEST(MainWindowBar, ClosingTheMainWindowClosesEveryRegisteredWindowButTheTachographDownload)
{
    MainWindow m;
    // Both windows are declared after the main window and so destroyed before it, while the bar
    // still exists to drop their entries.
    QWidget report(nullptr, Qt::Window), ddd(nullptr, Qt::Window);
    m.w->DodajPrzyciskOkna(&report, QString(), false, 14);
    // This window differs from the report in two arguments, the flag and the kind 34, and it is
    // the one that stays open.
    m.w->DodajPrzyciskOkna(&ddd, QString(), true, 34);
    report.show();
    ddd.show();
    // True means that the main window may close; the registered windows are closed within this
    // same call.
    EXPECT_TRUE(m.w->FormCloseQuery());
    EXPECT_FALSE(report.isVisible());
    EXPECT_TRUE(ddd.isVisible());
    EXPECT_FALSE(m.dir.exists("ur.bin"));
    // The closing flag is global and would still be set for the tests that follow.
    glowny::Zamykanie = false;
}

TEST(MainWindowTimer, StampOnTheFifthRoundAndTheForcedImport)
{
    MainWindow m;
    int imports = 0;
    // The hook is process-wide and refers to a local counter, so it is emptied before the test
    // ends.
    velmo::mainWindowHooks().startBackgroundImport = [&] {
        ++imports;
    };
    // Any stamp already present is removed, so that finding the file later proves that a round
    // wrote it.
    QFile::remove(m.dir.file("ur.bin"));
    for (int i = 0; i < 4; ++i)
        m.w->Porzadki();
    EXPECT_FALSE(m.dir.exists("ur.bin"));
    m.w->Porzadki();
    EXPECT_TRUE(m.dir.exists("ur.bin"));
    EXPECT_EQ(m.w->EtapPaska(), 100);

    // hidden ("DDD"): no import
    m.w->WymusAutoImport();
    m.w->Porzadki();
    // The round while hidden does not use up the request: it stays pending, and the first round
    // after show() starts the import.
    EXPECT_EQ(imports, 0);
    m.w->show();
    m.w->Porzadki();
    EXPECT_EQ(imports, 1);
    m.w->Porzadki();
    // The request counts for one import only; a further round does not start another.
    EXPECT_EQ(imports, 1);
    EXPECT_GT(m.w->CzasAutoImportu(), 0);
    // the update check runs at the tenth round after arming
    m.w->LicznikAktualizacji() = 7;
    for (int i = 0; i < 3; ++i)
        m.w->Porzadki();
    EXPECT_EQ(m.w->LicznikAktualizacji(), 255);
    // no update name: the package offer is armed, and its count starts in the same round
    EXPECT_EQ(m.w->LicznikPakietuAdresow(), 1);
    velmo::mainWindowHooks().startBackgroundImport = {};
    m.w->hide();
}

// A provider message is shown from the event loop, after the housekeeping's tick has returned:
// its window waits for the reader, and shown inside the tick it held the main window's timer, so
// the polling permission, the stamp and the imports waited for the click (at a start past 30 s
// the polling was never switched on while the welcome stood open)
TEST(MainWindowTimer, AProviderMessageWaitsForTheEventLoopNotInsideTheHousekeeping)
{
    // Declared before the main window so that it outlives it; its start time is what the test
    // moves back below.
    Toglowny g;
    MainWindow m;
    TODostepXML dx;
    // The earlier value is kept for the end. A null array means that the variable was not set,
    // which differs from set but empty, so the two cases are restored differently.
    const QByteArray before = qgetenv("VELMO_NONINTERACTIVE");
    qputenv("VELMO_NONINTERACTIVE", "1"); // shown without a window here
    TRekMonitXML msg;
    msg.Jednorazowy = true;
    msg.Tekst = QStringLiteral("Witamy");
    dx.Komunikaty.push_back(msg);
    // Puts the start 40 seconds back, beyond the 30 seconds from the note above, without waiting
    // for them.
    g.ChwilaStartu = velmo::tickMs() - 40000;
    m.w->Porzadki();
    // Zero stands for not yet shown: the round has only queued the message, and processEvents
    // below delivers it.
    EXPECT_EQ(dx.Komunikaty[0].OstatniePokazanie, 0);
    QCoreApplication::processEvents();
    EXPECT_GT(dx.Komunikaty[0].OstatniePokazanie, 0);
    // once shown it is not shown again
    const TDateTime shown = dx.Komunikaty[0].OstatniePokazanie;
    // With a one-time message a second round and another pass of the event loop must leave the
    // time of showing as it was.
    m.w->Porzadki();
    QCoreApplication::processEvents();
    EXPECT_EQ(dx.Komunikaty[0].OstatniePokazanie, shown);
    if (before.isNull())
        qunsetenv("VELMO_NONINTERACTIVE");
    else
        qputenv("VELMO_NONINTERACTIVE", before);
}

TEST(MainWindowServices, SkinsFollowTheFile)
{
    MainWindow m;
    m.w->UstawSkorki(true);
    // The test has not written skr.txt yet, so this load shows the default: skins on, with
    // "Caramel".
    m.w->WczytajSkorke();
    EXPECT_TRUE(velmo::skorki::wlaczone());
    EXPECT_EQ(velmo::skorki::nazwa(), QStringLiteral("Caramel"));
    m.dir.write("skr.txt", "Brak\r\n");
    m.w->WczytajSkorke();
    EXPECT_FALSE(velmo::skorki::wlaczone());
    // The comparison is case-sensitive: "Brak" turns the skins off, while "brak" is taken as the
    // name of a skin and leaves them on.
    m.dir.write("skr.txt", "brak\r\n");
    m.w->WczytajSkorke();
    EXPECT_TRUE(velmo::skorki::wlaczone());
    EXPECT_EQ(velmo::skorki::nazwa(), QStringLiteral("brak"));

    // the choice: a double click on "Brak" previews, "Anuluj" reloads the file
    m.dir.write("skr.txt", "Silver\r\n");
    TOWyborSkorki choice;
    // The dialog does not read the file itself here but calls back into the main window, which the
    // test uses to play "Anuluj".
    choice.wczytajZapisana = [&] {
        m.w->WczytajSkorke();
    };
    choice.show();
    ASSERT_GT(choice.Ekran()->count(), 2);
    EXPECT_EQ(choice.Ekran()->item(0)->text(), QStringLiteral("Brak"));
    // A preview changes only the running skin. The file still says "Silver", which is why
    // reloading it brings that skin back.
    choice.Zastosuj(0);
    EXPECT_FALSE(velmo::skorki::wlaczone());
    choice.wczytajZapisana();
    EXPECT_TRUE(velmo::skorki::wlaczone());
    EXPECT_EQ(velmo::skorki::nazwa(), QStringLiteral("Silver"));
    choice.Zastosuj(0);
    // Only this call writes the previewed choice to the file, with a Windows line end.
    EXPECT_TRUE(choice.ZapiszWybor());
    EXPECT_EQ(m.dir.read("skr.txt"), QByteArray("Brak\r\n"));
    // The skin state belongs to the process, not to the window, so it is set back for later tests.
    velmo::skorki::ustaw(false, QStringLiteral("Caramel"));
}

TEST(MainWindowServices, FeatureTemplateMenuListsTheTemplatesOfSetSix)
{
    MainWindow m;
    {
        // The object goes out of scope before the menu is refreshed, so the menu has to find the
        // templates in storage and not in this instance.
        velmo::OptionTemplates t;
        t.WczytajTabele();
        ASSERT_TRUE(t.NowySzablon(6, QStringLiteral("Podstawowe")));
        ASSERT_TRUE(t.NowySzablon(6, QStringLiteral("Pełne")));
        // A template of another set, there to show that the menu filters by set number.
        ASSERT_TRUE(t.NowySzablon(5, QStringLiteral("Inny zestaw")));
    }
    m.w->OdswiezMenuFunkcjonalnosci();
    QStringList captions;
    for (QAction *a : m.w->MenuFunkcjonalnosci()->actions())
        captions << a->text();
    EXPECT_EQ(captions.size(), 2);
    EXPECT_TRUE(captions.contains(QStringLiteral("Pełne")));
    EXPECT_FALSE(captions.contains(QStringLiteral("Inny zestaw")));
    m.w->OdswiezMenuFunkcjonalnosci();
    // A refresh rebuilds the menu; if it only appended, there would be four entries now.
    EXPECT_EQ(m.w->MenuFunkcjonalnosci()->actions().size(), 2);
}

TEST(SmallWindows, ProviderMessageClosesOnlyAfterItsWait)
{
    // Both kinds of message are tried, as the wait depends on the flag: 5 ticks for a one-time
    // message, 15 for a repeated one.
    for (const bool once : {true, false}) {
        TOMonitXML w;
        TRekMonitXML m;
        m.Jednorazowy = once;
        m.Pogrubiony = true;
        m.KolorTekstu = 255; // red in the Windows order
        m.RozmiarCzcionki = 12;
        m.Tekst = QStringLiteral("A\nB");
        w.UstawKomunikat(m);
        EXPECT_EQ(w.Etykieta()->text(), QStringLiteral("A\nB"));
        EXPECT_TRUE(w.Etykieta()->font().bold());
        EXPECT_EQ(w.Etykieta()->font().pointSize(), 12);
        const int wait = once ? 5 : 15;
        // Runs one tick fewer than the wait, 4 or 14, so the button must still be disabled; the
        // single tick after the loop enables it.
        for (int i = 1; i < wait; ++i)
            w.Timer1Timer();
        EXPECT_FALSE(w.Zamknij()->isEnabled());
        w.Timer1Timer();
        EXPECT_TRUE(w.Zamknij()->isEnabled());
    }
}

TEST(SmallWindows, StartWindowWaitsOnlyWhenItShowsAnAdvertisement)
{
    TempProgramFolder dir;
    std::vector<int> waits;
    // Replaces the real wait by a record of its length, so the test does not block. The function
    // is static and refers to a local vector, hence the reset at the end.
    TOOknoPoczatkuLogowanie::setWaitForAdvertisement([&](int ms) { waits.push_back(ms); });
    {
        // No advertisement is loaded into this window, so closing it must not call the wait.
        TOOknoPoczatkuLogowanie plain;
        plain.show();
        plain.ZamknijPoReklamie();
        EXPECT_FALSE(plain.isVisible());
        EXPECT_TRUE(waits.empty());
    }
    QImage ad(120, 80, QImage::Format_RGB32);
    ad.fill(Qt::darkBlue);
    QDir().mkpath(dir.file("gfx"));
    ASSERT_TRUE(ad.save(dir.file("gfx/ReklamaStala.jpg"), "JPG"));
    TOOknoPoczatkuLogowanie withAd;
    withAd.WczytajReklame();
    EXPECT_TRUE(withAd.reklamaPokazana());
    // The window takes its size from the picture plus 10 pixels each way: 120 x 80 gives 130 x 90.
    EXPECT_EQ(withAd.size(), QSize(130, 90));
    withAd.show();
    withAd.ZamknijPoReklamie();
    ASSERT_EQ(waits.size(), 1u);
    // Only the bounds are checked, from 1000 to 4999 ms, since the exact length is not fixed for
    // the caller.
    EXPECT_GE(waits[0], 1000);
    EXPECT_LE(waits[0], 4999);
    TOOknoPoczatkuLogowanie::setWaitForAdvertisement({});
}

TEST(SmallWindows, AboutBoxAndTimedMessage)
{
    TempProgramFolder dir;
    TOOProg about;
    about.creationHandler();
    // No licence picture exists yet. It is looked for in creationHandler, so a second box is
    // created once the file has been saved.
    EXPECT_FALSE(about.licencjaPokazana());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("O programie"));
    QImage licence(60, 30, QImage::Format_RGB32);
    licence.fill(Qt::white);
    QDir().mkpath(dir.file("gfx/vl"));
    ASSERT_TRUE(licence.save(dir.file("gfx/vl/licencja.bmp"), "BMP"));
    TOOProg licensed;
    licensed.creationHandler();
    EXPECT_TRUE(licensed.licencjaPokazana());

    TOOknoCzasowe timed;
    // The window closes on the tick after the limit: with 2, the first two ticks leave it open and
    // the third hides it.
    timed.Limit = 2;
    timed.show();
    timed.Timer1Timer();
    timed.Timer1Timer();
    EXPECT_TRUE(timed.isVisible());
    timed.Timer1Timer();
    EXPECT_FALSE(timed.isVisible());

    TORodoWizzard rodo;
    EXPECT_EQ(rodo.Strona(), 1);
    rodo.Dalej();
    EXPECT_EQ(rodo.Strona(), 2);
    rodo.Wstecz();
    EXPECT_EQ(rodo.Strona(), 1);
}

TEST(MainWindowToolbars, GraphicToolbarsFromTheInstallationPicturesAndTheirLayout)
{
    // The shared MainWindow helper does not fit here: the pictures and the layout file must be in
    // place before creationHandler runs.
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    QImage picture(40, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QDir().mkpath(dir.file("gfx/menu"));
    // "EksploatacjaO" is the hint picture of "Eksploatacja"; "Trasy" gets none, so both cases can
    // be compared below.
    for (const char *name : {"pojazdy", "Trasy", "Eksploatacja", "EksploatacjaO"})
        ASSERT_TRUE(picture.save(
                dir.file(QStringLiteral("gfx/menu/%1.bmp").arg(QLatin1String(name))), "BMP"));
    // the report toolbar: "Eksploatacja" before "Trasy"; the other lines are missing
    dir.write("guzikipoz.cfg", "87\r\n0\r\n");
    // The layout file holds one position per button in the order of their numbers: 87 for button 0
    // (Trasy) and 0 for button 1 (Eksploatacja), so sorting by position puts the second button
    // first.
    initResources();
    TOOGlowneVL w;
    w.creationHandler();
    w.BezLogowania();
    w.PokazJakPoStarcie();
    ASSERT_TRUE(w.PaskiGraficzne());
    EXPECT_FALSE(w.StronyKlasyczne()->isVisible());
    QToolBar *reports = w.PasekGraficzny(1);
    ASSERT_NE(reports, nullptr);
    const QList<QAction *> actions = reports->actions();
    // The count is asserted before the first two actions are indexed.
    ASSERT_GE(actions.size(), 2);
    EXPECT_EQ(reports->widgetForAction(actions[0])->objectName(), QStringLiteral("tbEksploatacja"));
    EXPECT_EQ(reports->widgetForAction(actions[1])->objectName(), QStringLiteral("tbTrasy"));
    // a picture with its hint picture is marked; one without keeps its caption
    EXPECT_FALSE(w.GuzikGraficzny(1)->property("hintPicture").toString().isEmpty());
    EXPECT_TRUE(w.GuzikGraficzny(0)->property("hintPicture").toString().isEmpty());
    EXPECT_EQ(w.GuzikGraficzny(2)->text(), QStringLiteral("Przejazdy"));
    // "never" buttons are off their toolbar
    EXPECT_TRUE(w.GuzikGraficzny(15)->isHidden());

    // the gauges: a negative maximum keeps the stored one
    w.UstawPostepOkna(16, 200, 10);
    w.UstawPostepOkna(16, -1, 50);
    // The maximum of 200 survives the -1, while the position still moves from 10 to 50.
    EXPECT_EQ(w.PostepOkna(16), std::make_pair(200, 50));
    w.UstawPostepOkna(99, 1, 1); // no such kind: nothing
    EXPECT_EQ(w.PostepOkna(99), std::make_pair(0, 0));

    // the layout is written back: each button's left, -10 for those off their toolbar
    w.show();
    // The buttons' positions are what gets saved, so the layout has to be carried out first by
    // showing the window and letting its events run.
    QApplication::processEvents();
    w.ZapiszUkladPaskow();
    const auto saved = velmo::CzytajPozycjeGuzikow(dir.read("guzikipoz.cfg"));
    // The written positions may differ from 0 and 87, so only the order is compared: button 1
    // still lies left of button 0.
    EXPECT_LT(saved[1], saved[0]);
    EXPECT_EQ(saved[15], 9999); // -10: not on the toolbar
}
