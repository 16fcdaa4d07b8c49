// The road-card options dialog offscreen: what a first start shows, what "OK" writes, what every
// way of closing without "OK" restores, a save that fails, a template shown in the controls.
#include "reporting/ui/roadcards/EV_KartyDrogowe_Opcje.h"
#include "shell/SzablonyOpcji.h"
#include "shell/WhenModal.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

using velmo::RoadCardOptions;
using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;
using velmo::test::whenModalOpens;
using KdOpcjeDlg = TOEV_KartyDrogowe_Opcje;
using KdGrupa = TRekOpcjeKartDrogowych::Grupa;

namespace {

// The options object and the dialog built on it share one temporary folder, so a test can edit
// controls, close the dialog and then compare the controls, the options and the files. The fixture
// sorts nothing itself: the four names below go in unsorted, and the tests use rows 0 to 3 as
// "Awaria", "Stan karty", "Status pojazdu" and "Tankowanie".
class RoadCardOptionsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list is set before loading because a saved name only checks an entry the list
        // already has.
        opcje.UstawWpisyRQ({QStringLiteral("Stan karty"), QStringLiteral("Tankowanie"),
                            QStringLiteral("Awaria"), QStringLiteral("Status pojazdu")});
        opcje.WczytajOpcje();
    }

    QString pole(const KdOpcjeDlg &d, const char *nazwa) const
    {
        // A lookup of an unknown name gives a null pointer, so a marker text is returned instead;
        // a renamed field then fails a text comparison rather than crashing, and is not mistaken
        // for an empty field.
        const QLineEdit *e = d.Pola.value(QString::fromLatin1(nazwa));
        return e ? e->text() : QStringLiteral("<brak pola>");
    }
    bool przelacznik(const KdOpcjeDlg &d, const char *nazwa) const
    {
        // An unknown name reads as unchecked, so only an expected true also proves that the box
        // exists.
        const QCheckBox *c = d.Przelaczniki.value(QString::fromLatin1(nazwa));
        return c && c->isChecked();
    }
    static std::vector<bool> zaznaczone(const KdOpcjeDlg &d)
    {
        std::vector<bool> out;
        for (int r = 0; r < d.ListaRQ()->count(); ++r)
            out.push_back(d.ListaRQ()->item(r)->checkState() == Qt::Checked);
        return out;
    }
    // The row must exist, since item() gives a null pointer outside the list and it is used
    // directly.
    static void zaznacz(KdOpcjeDlg *d, int wiersz, bool tak)
    {
        d->ListaRQ()->item(wiersz)->setCheckState(tak ? Qt::Checked : Qt::Unchecked);
    }
    // Pokaz with `f` run on the open dialog; a dialog that `f` left open is cancelled, so that a
    // failing check never hangs the test.
    bool pokaz(KdOpcjeDlg &d, std::function<void(KdOpcjeDlg *)> f)
    {
        // The callback has to be registered before Pokaz, which returns only once the dialog is
        // closed. That also lets the tests capture their locals by reference, as these outlive the
        // call.
        whenModalOpens<KdOpcjeDlg>([f](KdOpcjeDlg *w) {
            f(w);
            // When the callback has already closed the dialog, rejecting it again is left out, so
            // the result of "OK" stands.
            if (w->isVisible())
                w->reject();
        });
        return d.Pokaz();
    }

    TempProgramFolder dir;
    ScopedScriptedUi ui;
    RoadCardOptions opcje;
};

} // namespace

TEST_F(RoadCardOptionsDialogTest, AFirstStartShowsTheDefaultsOnThePageBasic)
{
    KdOpcjeDlg d(opcje);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Opcje"));
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::Tool));
    ASSERT_EQ(d.Strony()->count(), 2);
    EXPECT_EQ(d.Strony()->tabText(0), QStringLiteral("Podstawowe"));
    EXPECT_EQ(d.Strony()->tabText(1), QString::fromUtf8("Wyróżniane dane RQ"));
    EXPECT_EQ(d.Pola.size(), 41); // the 40 pair fields and the threshold

    const struct
    {
        const char *pole;
        const char *tekst;
    } pierwsze[] = {
            {"eJazdaP_I1", "Stan karty"},  {"eJazdaP_T1", "Start"},
            {"eJazdaK_I1", "Stan karty"},  {"eJazdaK_T1", "Koniec"},
            {"eZal_I1", "Status pojazdu"}, {"eZal_T1", "Załadowany"},
            {"eRoz_I1", "Status pojazdu"}, {"eRoz_T1", "Rozładowany"},
            {"eAnomalieMinDyst", "3"},
    };
    // The last row is the threshold, the others are the first pair of each group; the field name
    // is printed on a mismatch because the loop shares one line.
    for (const auto &p : pierwsze)
        EXPECT_EQ(pole(d, p.pole), QString::fromUtf8(p.tekst)) << p.pole;
    // Index 0 holds the defaults checked above, so the loop starts at 1. The index counts from
    // zero while the field names count from one: index 1 with tresc false in the first group is
    // "eJazdaP_I2".
    for (int g = 0; g < TRekOpcjeKartDrogowych::kGrup; ++g)
        for (int i = 1; i < TRekOpcjeKartDrogowych::kPar; ++i)
            for (const bool tresc : {false, true}) {
                const QString n = EV_KartyDrogowe_Opcje::NazwaPola(KdGrupa(g), tresc, i);
                ASSERT_TRUE(d.Pola.contains(n)) << n.toStdString();
                EXPECT_TRUE(d.Pola.value(n)->text().isEmpty()) << n.toStdString();
            }
    EXPECT_FALSE(przelacznik(d, "cbJazdaKKoniecD"));
    EXPECT_TRUE(przelacznik(d, "cbWyrDaneRQSortCzynnosci"));
    EXPECT_FALSE(przelacznik(d, "cbWyrDaneRQRozwin"));
    ASSERT_EQ(d.ListaRQ()->count(), 4);
    // "Awaria" was handed over third and comes first here, so the dialog shows the sorted list and
    // not the order of SetUp.
    EXPECT_EQ(d.ListaRQ()->item(0)->text(), QStringLiteral("Awaria"));
    EXPECT_EQ(d.ListaRQ()->item(3)->text(), QStringLiteral("Tankowanie"));
    EXPECT_EQ(zaznaczone(d), std::vector<bool>(4, false));

    // shown on "Podstawowe" whichever page it was left on
    d.Strony()->setCurrentIndex(1);
    // -1 is no page index, so the check below also fails if the callback never ran.
    int strona = -1;
    pokaz(d, [&strona](KdOpcjeDlg *w) { strona = w->Strony()->currentIndex(); });
    EXPECT_EQ(strona, 0);
}

TEST_F(RoadCardOptionsDialogTest, OkSavesTheControlsAndALongNameAsItsFirstForty)
{
    KdOpcjeDlg d(opcje);
    const QString dluga = QStringLiteral("Karta drogowa otwarta przez kierowcę 12345");
    const QString dluga45 = dluga + QStringLiteral("abc");
    // The text has 42 characters and "abc" makes 45; the 40 kept end in "123", which drops
    // "45abc". The guard keeps the cut meaningful if the text is edited.
    ASSERT_EQ(dluga45.size(), 45);
    const bool ok = pokaz(d, [&](KdOpcjeDlg *w) {
        // The suffix counts from one, so "eJazdaK_I3" and "eJazdaK_T3" are read back below as
        // Pary(Koniec)[2].
        w->Pola.value(QStringLiteral("eJazdaK_I3"))->setText(dluga45);
        w->Pola.value(QStringLiteral("eJazdaK_T3"))->setText(QStringLiteral("Zamknięta"));
        w->Pola.value(QStringLiteral("eAnomalieMinDyst"))->setText(QStringLiteral("12"));
        w->Przelaczniki.value(QStringLiteral("cbJazdaKKoniecD"))->setChecked(true);
        w->Przelaczniki.value(QStringLiteral("cbWyrDaneRQRozwin"))->setChecked(true);
        zaznacz(w, 2, true); // "Status pojazdu"
        QTest::mouseClick(w->PrzyciskOK(), Qt::LeftButton);
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(u'\n').toStdString();

    // the saved layer the computation reads, and the files read back by another instance
    RoadCardOptions z;
    // The second instance starts empty and needs the same entries before it loads, or the saved
    // "Status pojazdu" would have nothing to check.
    z.UstawWpisyRQ(opcje.WpisyRQ);
    z.WczytajOpcje();
    // The same checks run on both: the first shows that saving updated the options in memory, the
    // second that the files alone carry them.
    for (const RoadCardOptions *o : {&opcje, &z}) {
        EXPECT_EQ(o->Pary(KdGrupa::Koniec)[2].Nazwa, dluga45.left(40));
        EXPECT_EQ(o->Pary(KdGrupa::Koniec)[2].Tresc, QString::fromUtf8("Zamknięta"));
        EXPECT_TRUE(o->KoniecDoby());
        EXPECT_EQ(o->ProgKm(), 12);
        EXPECT_TRUE(o->DomyslnieRozwin());
        EXPECT_EQ(o->WyroznioneNazwy(), QStringList{QStringLiteral("Status pojazdu")});
    }
    // 40 strings of 41 bytes take 1640, the end-of-day flag follows at 1640 and the four-byte
    // threshold at 1644, which ends the record at 1648.
    EXPECT_EQ(dir.read(QStringLiteral("evkdop.bic")).size(), 1648);
    // the dialog shows what was saved
    EXPECT_EQ(pole(d, "eJazdaK_I3"), dluga45.left(40));
    EXPECT_EQ(zaznaczone(d), (std::vector<bool>{false, false, true, false}));
}

TEST_F(RoadCardOptionsDialogTest, EveryCloseWithoutOkRestoresTheSavedState)
{
    opcje.ZaznaczoneRQ[1] = true; // "Stan karty"
    ASSERT_TRUE(opcje.ZapiszOpcje());
    // Both files are captured after the save, as the bytes that no way of closing may change.
    const QByteArray rekord = dir.read(QStringLiteral("evkdop.bic"));
    const QByteArray wyroznione = dir.read(QStringLiteral("evrpkartydrg_wyrrq.cfg"));

    const struct
    {
        const char *jak;
        // Each entry closes the dialog by a different route into the same restore: the button, the
        // window's close event and the key that QDialog turns into a reject.
        std::function<void(KdOpcjeDlg *)> zamknij;
    } sposoby[] = {
            {"Anuluj",
             [](KdOpcjeDlg *w) {
                 QTest::mouseClick(w->PrzyciskAnuluj(), Qt::LeftButton);
             }},
            {"close box",
             [](KdOpcjeDlg *w) {
                 w->close();
             }},
            {"Escape",
             [](KdOpcjeDlg *w) {
                 QTest::keyClick(w, Qt::Key_Escape);
             }},
    };
    for (const auto &s : sposoby) {
        SCOPED_TRACE(s.jak);
        // the edited layer off the saved state already (a template read since the last save)
        opcje.Formularz.teksty.insert(QStringLiteral("eRoz_T3"), QStringLiteral("Z szablonu"));
        // Set again in each round, as the previous round's close has put the saved state back. It
        // is done before the dialog is built, so the restore cannot rely on what the controls held
        // at opening.
        opcje.ZaznaczoneRQ[0] = true;
        KdOpcjeDlg d(opcje);
        bool zmienione = false;
        const bool ok = pokaz(d, [&](KdOpcjeDlg *w) {
            w->Pola.value(QStringLiteral("eJazdaP_T1"))->setText(QStringLiteral("Otwarcie"));
            w->Pola.value(QStringLiteral("eZal_I4"))->setText(QStringLiteral("Ładunek"));
            w->Przelaczniki.value(QStringLiteral("cbWyrDaneRQSortCzynnosci"))->setChecked(false);
            zaznacz(w, 3, true);  // "Tankowanie" checked during the editing
            zaznacz(w, 1, false); // "Stan karty" cleared
            w->Strony()->setCurrentIndex(1);
            // Row 0 comes from the edit made before opening, row 3 was checked and row 1 cleared
            // just now. Recording this inside the callback proves there was something to undo.
            zmienione = zaznaczone(*w) == std::vector<bool>{true, false, false, true}
                        && pole(*w, "eRoz_T3") == QStringLiteral("Z szablonu");
            s.zamknij(w);
        });
        EXPECT_TRUE(zmienione);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(d.isVisible());
        // the controls and the edited layer are as saved, the files untouched
        EXPECT_EQ(pole(d, "eJazdaP_T1"), QStringLiteral("Start"));
        EXPECT_EQ(pole(d, "eZal_I4"), QString());
        EXPECT_EQ(pole(d, "eRoz_T3"), QString());
        EXPECT_TRUE(przelacznik(d, "cbWyrDaneRQSortCzynnosci"));
        // Only the saved row 1 is left. Row 0 is dropped too, although it was checked before the
        // dialog opened, so the restore goes back to the last save and not to the state at
        // opening.
        EXPECT_EQ(zaznaczone(d), (std::vector<bool>{false, true, false, false}));
        EXPECT_EQ(opcje.WyroznioneNazwy(), QStringList{QStringLiteral("Stan karty")});
        EXPECT_TRUE(opcje.SortujWgCzynnosci());
        EXPECT_EQ(opcje.Formularz.tekst(QStringLiteral("eJazdaP_T1")), QStringLiteral("Start"));
        EXPECT_EQ(dir.read(QStringLiteral("evkdop.bic")), rekord);
        EXPECT_EQ(dir.read(QStringLiteral("evrpkartydrg_wyrrq.cfg")), wyroznione);
    }
}

TEST_F(RoadCardOptionsDialogTest, AFailedSaveIsToldKeepsThePreviousFileAndTheDialogOpen)
{
    // The save comes first so that there is a complete earlier file which the failing one could
    // damage.
    ASSERT_TRUE(opcje.ZapiszOpcje());
    const QByteArray przed = dir.read(QStringLiteral("evkdop.bic"));
    ASSERT_EQ(przed.size(), 1648);

    // after the failure: "Anuluj" leaves the saved options; "OK" once files can be written saves
    const struct
    {
        const char *potem;
        bool zapisane;
    } konce[] = {{"Anuluj", false}, {"OK", true}};
    // "Anuluj" has to go first: it leaves the file equal to the bytes in przed, which the second
    // round compares with again. "OK" changes the file for good.
    for (const auto &k : konce) {
        SCOPED_TRACE(k.potem);
        // Messages pile up across rounds, and each round expects exactly one.
        ui->clear();
        KdOpcjeDlg d(opcje);
        bool otwarty = false, limit = false;
        QByteArray poBledzie;
        const bool ok = pokaz(d, [&](KdOpcjeDlg *w) {
            // A changed pair makes a successful save differ from the earlier file, which the
            // comparison after closing depends on.
            w->Pola.value(QStringLiteral("eJazdaP_I2"))->setText(QStringLiteral("Karta"));
            {
                // no file may grow: every write fails as in a folder that takes none (root too)
                const QFile::Permissions prawa = QFile::permissions(dir.path());
                QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
                velmo::test::ScopedFileSizeLimit brakMiejsca(0);
                // Kept for the assertion after the dialog closes; without an active limit a root
                // user could write despite the folder's permissions and the failure would not
                // happen.
                limit = brakMiejsca.active();
                QTest::mouseClick(w->PrzyciskOK(), Qt::LeftButton);
                // The permissions return here and the size limit ends with the block, both before
                // the second click, so that "OK" can now succeed.
                QFile::setPermissions(dir.path(), prawa);
            }
            // Read before the second click, which closes the dialog in either round.
            otwarty = w->isVisible();
            poBledzie = dir.read(QStringLiteral("evkdop.bic"));
            QTest::mouseClick(k.zapisane ? w->PrzyciskOK() : w->PrzyciskAnuluj(), Qt::LeftButton);
        });
        ASSERT_TRUE(limit);
        EXPECT_TRUE(otwarty);
        EXPECT_EQ(poBledzie, przed);
        // The failed save gives the one message; the second click, whether it saves or cancels,
        // adds none.
        ASSERT_EQ(ui->messages().size(), 1);
        EXPECT_TRUE(ui->messages().first().contains(QStringLiteral("evkdop.bic")))
                << ui->messages().first().toStdString();
        EXPECT_EQ(ok, k.zapisane);
        // The file differs from the earlier one exactly when the round ended in a save.
        EXPECT_EQ(dir.read(QStringLiteral("evkdop.bic")) != przed, k.zapisane);
        // the pairs the computation takes are the saved ones either way
        EXPECT_EQ(opcje.Pary(KdGrupa::Start)[1].Nazwa,
                  k.zapisane ? QStringLiteral("Karta") : QString());
        EXPECT_EQ(pole(d, "eJazdaP_I2"), k.zapisane ? QStringLiteral("Karta") : QString());
    }
}

TEST_F(RoadCardOptionsDialogTest, ATemplateReadIntoTheOptionsIsShownByTheControls)
{
    KdOpcjeDlg d(opcje);
    // a template made on another workstation's options
    RoadCardOptions inne;
    inne.UstawWpisyRQ(opcje.WpisyRQ);
    inne.WczytajOpcje();
    // These edits are never saved by this instance; the template is filled from the edited layer.
    inne.Formularz.teksty.insert(QStringLiteral("eJazdaK_I2"), QStringLiteral("Karta"));
    inne.Formularz.teksty.insert(QStringLiteral("eAnomalieMinDyst"), QStringLiteral("7"));
    inne.Formularz.przelaczniki.insert(QStringLiteral("cbWyrDaneRQSortCzynnosci"), false);
    inne.Formularz.przelaczniki.insert(QStringLiteral("cbWyrDaneRQRozwin"), true);
    inne.ZaznaczoneRQ[0] = inne.ZaznaczoneRQ[3] = true;
    velmo::OptionTemplates t;
    // The template must exist before the options are written to it.
    t.ZnajdzLubDodajSzablon(IdOpcji::KartyDrogowe, QStringLiteral("Trasy"));
    inne.ZapiszDoSzablonu(t);

    d.Przelaczniki.value(QStringLiteral("cbJazdaKKoniecD"))->setChecked(true);
    // The control and the edited layer are both switched on, because the refresh below refills the
    // control from the layer; with the box alone checked, the refresh would clear it again.
    opcje.Formularz.przelaczniki.insert(QStringLiteral("cbJazdaKKoniecD"), true);
    opcje.WczytajZSzablonu(t);
    // Reading the template changes the options, and this call then carries them into the controls
    // of a dialog that is already built.
    d.OdswiezKontrolki();
    EXPECT_EQ(pole(d, "eJazdaK_I2"), QStringLiteral("Karta"));
    EXPECT_EQ(pole(d, "eAnomalieMinDyst"), QStringLiteral("7"));
    EXPECT_EQ(pole(d, "eJazdaP_T1"), QStringLiteral("Start"));
    EXPECT_FALSE(przelacznik(d, "cbWyrDaneRQSortCzynnosci"));
    EXPECT_TRUE(przelacznik(d, "cbWyrDaneRQRozwin"));
    EXPECT_TRUE(przelacznik(d, "cbJazdaKKoniecD")); // not in templates: kept
    EXPECT_EQ(zaznaczone(d), (std::vector<bool>{true, false, false, true}));

    // opened after the template, the dialog shows it; "Anuluj" brings the saved options back
    bool pokazany = false;
    pokaz(d, [&](KdOpcjeDlg *w) {
        pokazany = pole(*w, "eJazdaK_I2") == QStringLiteral("Karta");
        QTest::mouseClick(w->PrzyciskAnuluj(), Qt::LeftButton);
    });
    EXPECT_TRUE(pokazany);
    // Nothing was saved in this test, so what "Anuluj" brings back is the first-start state: an
    // empty second pair and no checked row.
    EXPECT_EQ(pole(d, "eJazdaK_I2"), QString());
    EXPECT_EQ(zaznaczone(d), std::vector<bool>(4, false));
}
