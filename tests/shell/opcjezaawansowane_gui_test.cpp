// "Opcje zaawansowane" offscreen: values from the record and config2.cfg, the dependent controls,
// what "OK" stores and writes, the buttons, and the start-up marker.
#include "core/Oglowny.h"
#include "core/RoboczePliki.h"
#include "shell/OpcjeZaawansowane.h"
#include "shell/ui/OpcjeZaawansowane.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// Everything one test needs: a program folder, scripted message boxes, the global options record
// and the window, with the window's effects recorded in lists. Tests set the record, call FormShow
// to fill the controls, change them, and call Button1Click for "OK". The folder is declared first,
// so it exists before the other members and is removed after them.
struct Okno
{
    Okno()
    {
        g.ConfigCfg.UstawDomyslne(dir.path());
        g.KatalogBaz = dir.path() + QStringLiteral("Bazy/");
        g.OpcjeZaaw.UstawDomyslne();
        // the language file as the build installs it beside the program
        QFile lang(QStringLiteral(VELMO_BUILD_DIR "/lang/OpcjeZaawansowane.txt"));
        // If the file cannot be opened, the set-up goes on without it, and the caption checks are
        // what fails.
        if (lang.open(QIODevice::ReadOnly))
            dir.write(QStringLiteral("lang/OpcjeZaawansowane.txt"), lang.readAll());
        // The window takes its captions from the language file while it is constructed, so the
        // file has to be in place first.
        w = std::make_unique<TOOpcjeZaawansowane>();
        // The three callbacks stand for a change of map kind, a notification and the end of the
        // program. They only record, and they capture this, so an Okno must not be moved.
        w->Logika = TOpcjeZaawansowaneLogika(
                {[this](int t) { zmianyTrybu << t; }, [this] { ++powiadomienia; },
                 [this] {
                     // Looks for the file at the very moment of the call, which is how a test can
                     // prove that saving came before the end.
                     konce << dir.exists(QStringLiteral("OpcjeZaaw.bic"));
                 }});
    }
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<TOOpcjeZaawansowane> w;
    QList<int> zmianyTrybu;
    int powiadomienia = 0;
    QList<bool> konce; // each end of the program: whether the options had been written before
};

} // namespace

TEST(OpcjeZaawansowane, CaptionsComeFromTheLanguageFilesAndMissingKeysAreEmpty)
{
    Okno o;
    EXPECT_EQ(o.w->windowTitle(), QStringLiteral("Opcje zaawansowane"));
    EXPECT_EQ(o.w->rbAdrTP->text(), QStringLiteral("przez mapę zewnętrzną Transport+"));
    EXPECT_EQ(o.w->Button1->text(), QStringLiteral("OK"));
    EXPECT_EQ(o.w->Button2->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(o.w->ParamMapZLab2, QStringLiteral("Pełna ścieżka do pliku mapy:"));

    ASSERT_TRUE(
            o.dir.write(QStringLiteral("lang/OpcjeZaawansowane.txt"), "TytulOkna=\"Inne\"\r\n"));
    // A second window is needed, because o.w has already taken its captions. Keys missing from the
    // file give empty texts and not the earlier ones.
    TOOpcjeZaawansowane w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Inne"));
    EXPECT_EQ(w.rbAdrTP->text(), QString()) << "a key the file lacks gives an empty text";
}

TEST(OpcjeZaawansowane, MapKindZeroIsDerivedFromConfigAndTheBandwidthRoundTrips)
{
    Okno o;
    // Kind 0 means not chosen yet. FormShow then derives it from config: Mapa_Google gives 3,
    // otherwise VuzIvivor_HTTP gives 2, and with neither it is 1.
    o.g.OpcjeZaaw.setTrybMapyWektorowej(0);
    o.g.OpcjeZaaw.setAdresVuzIvivor(QStringLiteral("http://mapy.example:7000"));
    o.g.ConfigCfg.Mapa_Google = true;
    o.g.OpcjeZaaw.setMapa(55);
    o.w->FormShow();
    EXPECT_TRUE(o.w->rbMWGoogle->isChecked());
    EXPECT_EQ(o.g.OpcjeZaaw.TrybMapyWektorowej(), 3) << "stored at once, before OK";
    // Kinds 2 and 3 replace the stored address with the local one; kind 1 takes VuzIvivor_Adres,
    // as the loop below checks.
    EXPECT_EQ(o.g.OpcjeZaaw.AdresVuzIvivor(), QStringLiteral("http://127.0.0.1:6082"));
    EXPECT_TRUE(o.w->rbMGSat->isEnabled()) << "the web-map controls follow rbMWGoogle";
    // 55 lands on slider step 5, which is shown as 60%. "OK" stores the step's value, 60, so a
    // number between two steps does not come back as it was.
    EXPECT_EQ(o.w->tbMapa->value(), 5);
    EXPECT_EQ(o.w->Label11->text(), QStringLiteral("60%"));

    o.w->rbMWMCXML->setChecked(true);
    EXPECT_FALSE(o.w->rbMGSat->isEnabled());
    EXPECT_FALSE(o.w->eGGTOut->isEnabled());
    o.w->Button1Click();
    EXPECT_EQ(o.g.OpcjeZaaw.Mapa(), 60);
    // The kind goes from 3 to 2, and the callback gets the new kind once. Such a change notifies
    // but does not end the program.
    EXPECT_EQ(o.zmianyTrybu, QList<int>{2});
    EXPECT_EQ(o.powiadomienia, 1);
    EXPECT_TRUE(o.konce.isEmpty());

    for (const auto &[kind, http, google] :
         {std::tuple(2, true, false), std::tuple(1, false, false)}) {
        Okno p;
        p.g.OpcjeZaaw.setTrybMapyWektorowej(0);
        p.g.ConfigCfg.VuzIvivor_HTTP = http;
        p.g.ConfigCfg.Mapa_Google = google;
        p.g.ConfigCfg.VuzIvivor_Adres = QStringLiteral("http://serwer:81");
        p.w->FormShow();
        EXPECT_EQ(p.g.OpcjeZaaw.TrybMapyWektorowej(), kind);
        EXPECT_EQ(p.g.OpcjeZaaw.AdresVuzIvivor(),
                  kind == 1 ? QStringLiteral("http://serwer:81")
                            : QStringLiteral("http://127.0.0.1:6082"));
    }
}

TEST(OpcjeZaawansowane, OldOutsideMapForcesServerDecodingAndTheViewsExcludeEachOther)
{
    Okno o;
    o.g.OpcjeZaaw.setTPlusON(true);
    o.g.OpcjeZaaw.setAdrMC(false);
    o.w->FormShow();
    EXPECT_TRUE(o.w->rbAdrTP->isChecked());
    EXPECT_TRUE(o.w->rbAdrTP->isEnabled());
    // click() also emits clicked(), which setChecked() does not. Choosing the old map selects
    // server decoding and locks the Transport+ choice, which that map cannot serve.
    o.w->RadioButton1->click();
    EXPECT_TRUE(o.w->rbAdrMC->isChecked());
    EXPECT_FALSE(o.w->rbAdrTP->isEnabled());
    o.w->cbTPlusON->click();
    EXPECT_TRUE(o.w->rbAdrTP->isEnabled());
    // Turning Transport+ back on only unlocks the choice; the earlier selection is not restored,
    // and "OK" then stores AdrMC as true.
    EXPECT_TRUE(o.w->rbAdrMC->isChecked());

    o.w->cbAutouruchPodglWew->setChecked(true);
    // The two previews exclude each other, so ticking one clears the other.
    o.w->cbAutouruchPodglZew->click();
    EXPECT_FALSE(o.w->cbAutouruchPodglWew->isChecked());
    o.w->Button1Click();
    EXPECT_TRUE(o.g.OpcjeZaaw.AdrMC());
}

TEST(OpcjeZaawansowane, OkStoresWithFallbacksAndWritesBothFiles)
{
    Okno o;
    o.w->FormShow();
    EXPECT_EQ(o.w->eMaxKaf->text(), QString()) << "below 1 shows empty";
    // Text that is no number gives way to a default on "OK": 30 for eWielpozMin, 1 for the empty
    // margin and 5 for the timeout. The readable 45 is stored as it is.
    o.w->eWielpozMin->setText(QStringLiteral("x"));
    o.w->eMarginesPoz->setText(QStringLiteral(""));
    o.w->ePrzeglad->setText(QStringLiteral("45"));
    o.w->eGGTOut->setText(QStringLiteral("?"));
    o.w->cbKropkaPrzecinek->setCurrentIndex(0);
    o.w->cbJustR->setChecked(true);
    // Ticked on purpose, to show that the file gets NIE even so.
    o.w->cbAutoComplete->setChecked(true);
    o.w->cbAutoImp_Obszary->setChecked(false);
    o.w->Button1Click();
    EXPECT_EQ(o.g.OpcjeZaaw.WielpozMin(), 30);
    EXPECT_EQ(o.g.OpcjeZaaw.MarginesPoz(), 1);
    EXPECT_EQ(o.g.OpcjeZaaw.Just(), 3);
    EXPECT_EQ(o.g.Config2Cfg.Przeglad2, 45);
    EXPECT_EQ(o.g.Config2Cfg.MapaGGTimeOut, 5);
    EXPECT_TRUE(o.g.Config2Cfg.cbCSVKropka);
    // The file is exactly the record's bytes, so it can be compared whole.
    EXPECT_EQ(o.dir.read(QStringLiteral("OpcjeZaaw.bic")), o.g.OpcjeZaaw.bajty());
    const QByteArray c2 = o.dir.read(QStringLiteral("config2.cfg"));
    EXPECT_TRUE(c2.contains("Przeglad2 = \"45\"")) << c2.constData();
    EXPECT_TRUE(c2.contains("cbAutoImp_Obszary = \"NIE\""));
    EXPECT_TRUE(c2.contains("cbAutoComplete = \"NIE\"")) << "always saved off";
    EXPECT_FALSE(o.dir.exists(QStringLiteral("googleapikey.txt"))) << "the key did not change";
    // The map kind stayed the same, so its callback is not called, while the notification comes on
    // every "OK".
    EXPECT_TRUE(o.zmianyTrybu.isEmpty());
    EXPECT_EQ(o.powiadomienia, 1);
}

TEST(OpcjeZaawansowane, AChangedEuropeMapSavesFirstThenEnds)
{
    Okno o;
    o.w->FormShow();
    o.w->cbBrakMapyEuro->setChecked(true);
    o.w->Button1Click();
    // One entry means the program was ended once, and true means OpcjeZaaw.bic already existed
    // then. Ending first would lose the options.
    EXPECT_EQ(o.konce, QList<bool>{true}) << "saved before the end";
    EXPECT_TRUE(o.g.OpcjeZaaw.BrakMapyEuro());
    EXPECT_TRUE(o.ui->messages().contains(QStringLiteral(
            "Wprowadzone opcje wymagają restartu aplikacji.\nAplikacja zostanie zamknięta")));
}

TEST(OpcjeZaawansowane, RightsAndFeaturesHideOrDisableTheirControls)
{
    Okno o;
    // This is a global and outlives the fixture, so it is set back to 0 at the end; otherwise
    // later tests would start with the right granted.
    glowny::ZezwoleniaListy = 0;
    o.g.ZEZW = 0;
    o.g.BFU1 = o.g.BFU2 = o.g.BFU3 = o.g.BFU4 = 0; // no feature, 87 included
    o.g.OpcjeZaaw.setNieDekodujAdresow(false);
    o.w->show();
    EXPECT_FALSE(o.w->cbGoogleNW->isVisible());
    // The record asks for decoding, but without the feature the box is both disabled and unticked.
    EXPECT_FALSE(o.w->cbDekodujAdresy->isEnabled());
    EXPECT_FALSE(o.w->cbDekodujAdresy->isChecked());
    EXPECT_TRUE(o.w->cbNadpiszTrustedEvents->isHidden());
    // This depends on the machine running the test, so the expected value is asked for and not
    // fixed.
    EXPECT_EQ(o.w->Button17->isEnabled(), velmo::webCacheCleanerInstalled());
    o.w->hide();

    glowny::ZezwoleniaListy = 1 << 12;
    o.g.ZEZW = 1 << 6;
    // -1 sets every bit, so all features are on.
    o.g.BFU1 = o.g.BFU2 = o.g.BFU3 = o.g.BFU4 = -1;
    o.w->FormShow();
    // The window is hidden by now, so isVisible() would be false for every control; isHidden()
    // tells just whether the control itself was hidden.
    EXPECT_FALSE(o.w->cbNadpiszTrustedEvents->isHidden());
    EXPECT_FALSE(o.w->cbGoogleNW->isHidden());
    EXPECT_TRUE(o.w->cbDekodujAdresy->isEnabled());
    EXPECT_TRUE(o.w->cbDekodujAdresy->isChecked());
    glowny::ZezwoleniaListy = 0;
}

TEST(OpcjeZaawansowane, TheOutsideMapDialogTakesItsTextsBackOnlyOnOk)
{
    Okno o;
    o.w->FormShow();
    // The dialog is replaced by a function that fills both texts and returns true for "OK". The
    // lengths exceed the limits, so 250 characters are cut to 200 and 300 to 255.
    o.w->ParametryMapyZew = [](QString &okno, QString &plik) {
        okno = QString(250, u'o');
        plik = QString(300, u'p');
        return true;
    };
    o.w->Button3Click();
    // Changes its argument and still returns false, so the check below fails if the window hands
    // over its own text instead of a copy.
    o.w->ParametryMapyZew = [](QString &okno, QString &) {
        okno = QStringLiteral("anulowane");
        return false;
    };
    o.w->Button3Click();
    o.w->Button1Click();
    EXPECT_EQ(o.g.OpcjeZaaw.OknoMapyZew(), QString(200, u'o'));
    EXPECT_EQ(o.g.OpcjeZaaw.PlikMapyZew(), QString(255, u'p'));
}

TEST(OpcjeZaawansowane, TheMapButtonAsksFirstAndTheUpdateButtonForgetsTheLastOffer)
{
    Okno o;
    for (const char *f : {"Cache/a.png", "CacheT/b.png", "cacheT/c.png"})
        ASSERT_TRUE(o.dir.write(QString::fromLatin1(f), "x"));
    // No answer is queued, so the question counts as answered with No and nothing is deleted.
    o.w->Button6Click(); // No
    EXPECT_TRUE(o.dir.exists(QStringLiteral("Cache/a.png")));
    // The answer has to be queued before the click, because the question is asked during it.
    o.ui->queueYesNo(true);
    o.w->Button6Click();
    for (const char *f : {"Cache/a.png", "CacheT/b.png", "cacheT/c.png"})
        EXPECT_FALSE(o.dir.exists(QString::fromLatin1(f))) << f;
    EXPECT_EQ(o.ui->messages().last(), QStringLiteral("Zakończono usuwanie"));

    ASSERT_TRUE(o.dir.write(QStringLiteral("lastupd.cfg"), "velmo_2_45.exe\r\n"));
    o.w->Button14Click();
    EXPECT_FALSE(o.dir.exists(QStringLiteral("lastupd.cfg")));
}

TEST(OpcjeZaawansowane, OldLocalDataAreCopiedAndTheStartUpCheckOnlyLeavesItsMarker)
{
    Okno o;
    ASSERT_TRUE(o.dir.write(QStringLiteral("Kierowcy.xml"), "<k/>"));
    // Writing a file into Bazy creates the folder, which the marker and the copy need.
    ASSERT_TRUE(o.dir.write(QStringLiteral("Bazy/.keep"), ""));
    // Old data are present, yet the answer is false and nothing is copied; the call just leaves
    // pytanie.pyt, and from then on CzyPierwszyStart is false.
    EXPECT_FALSE(TOOpcjeZaawansowane::CzyPrzypisacStareDane());
    EXPECT_TRUE(o.dir.exists(QStringLiteral("Bazy/pytanie.pyt")));
    EXPECT_FALSE(o.dir.exists(QStringLiteral("Bazy/Kierowcy.xml"))) << "nothing copied from here";
    EXPECT_FALSE(TOpcjeZaawansowaneLogika::CzyPierwszyStart()) << "the marker counts";

    // Copying happens only on this explicit call. It ends the program once, since the user is told
    // to start it again.
    o.w->Logika.PrzypiszStareDane();
    EXPECT_EQ(o.dir.read(QStringLiteral("Bazy/Kierowcy.xml")), "<k/>");
    EXPECT_EQ(o.konce.size(), 1);
    EXPECT_EQ(o.ui->messages().last(),
              QStringLiteral("Dane zostały przypisane. Proszę ponownie uruchomić aplikację"));
}
