// The interpretation editor and its dialogs, answered as a dispatcher would: "Zapisz" against
// "Zastosuj", the time-out left empty, the pick list of free field numbers, "Ustal typ", the text
// prompts of the action columns, reading a file (and one that cannot be read), a file that cannot
// be written, the grids' painting, and the highlights dialog with its boxes, swatches and result.
#include "core/Cp1250.h"
#include "messaging/ui/RQ1EdInterp.h"
#include "messaging/ui/RQ1EdInterp_EdAlarms.h"
#include "shell/WhenModal.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborZListy.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;
using velmo::test::whenModalOpens;

namespace {

// Answers the next text prompt with a text; records its caption, its starting text and its limit.
struct Prompt
{
    // Filled while the prompt is open, because its widgets are not there to ask once it has
    // closed.
    QString caption, start;
    int maxLength = 0;
};
// Prepare the answer first, then trigger the command: the prompt blocks its caller until this
// function clicks OK. A Prompt passed in must still exist at that moment.
void answerPrompt(const QString &text, Prompt *seen = nullptr)
{
    whenModalOpens<TOWprowadzTekst>([text, seen](TOWprowadzTekst *d) {
        if (seen)
            *seen = {d->windowTitle(), d->Edit1->text(), d->Edit1->maxLength()};
        d->Edit1->setText(text);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
    });
}

// The window under test has the menu's field numbers already set, as if it had been opened from a
// menu with these four fields. A scripted interface answers the file dialogs and the yes/no
// questions.
class Rq1InterpWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w = std::make_unique<TORQ1EdInterp>();
        w->UstawPolaMenu({5, 12, 30, 301});
        w->show();
    }
    // Goes through the button and its prompt, as a user would, so the new information also becomes
    // the current one. Tests that add A and then B therefore continue with B selected.
    void addInformation(const QString &name)
    {
        answerPrompt(name);
        w->bDodajInfo->click();
    }
    QByteArray file(const QString &name) const { return folder.read(name); }
    // Reads one pixel at an offset from the cell's top left corner. Choose the offset so that it
    // misses the text, otherwise the colour of a letter is compared instead of the background.
    QColor pixel(QTableView *v, int row, int column, int dx = 30, int dy = 10) const
    {
        const QRect r = v->visualRect(v->model()->index(row, column));
        return v->viewport()->grab().toImage().pixelColor(r.topLeft() + QPoint(dx, dy));
    }

    TempProgramFolder folder;
    ScopedScriptedUi ui;
    std::unique_ptr<TORQ1EdInterp> w;
};

} // namespace

TEST_F(Rq1InterpWindow, ZapiszWritesTheOldNameAndZastosujTheNewOne)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Edycja interpretacji menu"));
    Prompt seen;
    answerPrompt(QStringLiteral("Postój"), &seen);
    w->bDodajInfo->click();
    EXPECT_EQ(seen.caption, QStringLiteral("Podaj nazwę"));
    EXPECT_EQ(seen.maxLength, 40);
    ASSERT_EQ(w->Dane.Informacje.size(), 1u);
    EXPECT_EQ(w->Wybrana, 0) << "the new information becomes the current row";
    EXPECT_EQ(w->eNazwa->text(), QStringLiteral("Postój"));
    EXPECT_TRUE(w->bZastosuj->isEnabled());

    // The new name is so far only in the form. The stored information still has the old one, and
    // the two buttons differ in whether they fetch the form first.
    w->eNazwa->setText(QStringLiteral("Tankowanie"));
    ui->queueSaveFile(folder.file(QStringLiteral("a.vli")));
    w->bZapisz->click();
    // "Zapisz" writes the stored data as they are, so the file has the old name although the form
    // already shows another.
    EXPECT_TRUE(file(QStringLiteral("a.vli")).contains(velmo::toCp1250(u"<NZ>Postój</NZ>")));
    EXPECT_TRUE(w->bZastosuj->isEnabled()) << "\"Zapisz\" leaves the button as it was";

    ui->queueSaveFile(folder.file(QStringLiteral("b.vli")));
    w->bZastosuj->click();
    // "Zastosuj" first takes the form into the information, then writes. After a successful write
    // the button is disabled.
    EXPECT_TRUE(file(QStringLiteral("b.vli")).contains("<NZ>Tankowanie</NZ>"));
    EXPECT_FALSE(w->bZastosuj->isEnabled());
    ASSERT_EQ(ui->callsOf(QStringLiteral("save")).size(), 2);
    EXPECT_EQ(ui->callsOf(QStringLiteral("save"))[0].caption,
              QStringLiteral("Interpretacja menu Velmo (*.vli)"));
}

TEST_F(Rq1InterpWindow, AnEmptyTimeOutIsStoredAsSixtyAndTheFormGoesBackWhenAnotherIsSelected)
{
    addInformation(QStringLiteral("A"));
    addInformation(QStringLiteral("B"));
    // Makes A the current information, so that the form edits below belong to index 0.
    w->WybierzInformacje(0);
    w->eCzas->setText(QString());
    w->cbKomplet->setChecked(true);
    // The position in the check list selects the bit: the third box alone must give exactly
    // kPodgladBiezacy.
    w->clWykorzystanie->item(2)->setCheckState(Qt::Checked);
    w->eNazwa->setText(QStringLiteral("Awaria"));
    w->eCzas->setText(QStringLiteral(""));
    // Selecting B must store the form into A before it loads B. In the opposite order A would
    // receive B's values or lose the edits.
    w->WybierzInformacje(1);
    const TRekInformacjaRQ1 &a = w->Dane.Informacje[0];
    EXPECT_EQ(a.CzasKompletacji, 60);
    EXPECT_EQ(a.Komplet, 1);
    EXPECT_EQ(a.Wykorzystanie, RQ1Interp::kPodgladBiezacy);
    EXPECT_EQ(a.Nazwa, QStringLiteral("Awaria"));
    // The list has to show the new name as well, not just the stored data.
    EXPECT_EQ(w->ModelInfo->index(0, 0).data().toString(), QStringLiteral("Awaria"));
    EXPECT_EQ(w->eNazwa->text(), QStringLiteral("B"));
    EXPECT_FALSE(w->cbKomplet->isChecked());

    w->eCzas->setText(QStringLiteral("czas"));
    // Stores into the current information, which is now B at index 1. Text that is no number gives
    // the same 60 as an empty field.
    w->FormaDoInformacji();
    EXPECT_EQ(w->Dane.Informacje[1].CzasKompletacji, 60) << "unreadable";
    w->eCzas->setText(QStringLiteral("90"));
    w->FormaDoInformacji();
    EXPECT_EQ(w->Dane.Informacje[1].CzasKompletacji, 90);
}

TEST_F(Rq1InterpWindow, DodajAkcjeOffersOnlyFreeFieldNumbersInAscendingOrder)
{
    // No answer is prepared for a dialog here. If one opened, the click would not return.
    w->bDodajAkcje->click(); // no information: nothing opens
    addInformation(QStringLiteral("A"));
    ASSERT_TRUE(w->Dane.DodajAkcje(0, 12));
    addInformation(QStringLiteral("B"));
    // Given out of order on purpose: the dialog below must still list the numbers ascending.
    w->UstawPolaMenu({301, 5, 12, 30});

    QStringList offered;
    whenModalOpens<TOWyborZListy>([&offered](TOWyborZListy *d) {
        offered.clear();
        for (int i = 0; i < d->ListBox1->count(); ++i)
            offered.append(d->ListBox1->item(i)->text());
        // The row is looked up by its text, because its position depends on which numbers are
        // still free.
        d->ListBox1->setCurrentRow(int(offered.indexOf(QStringLiteral("30"))));
        QTest::mouseClick(d->bOK, Qt::LeftButton);
    });
    w->bDodajAkcje->click();
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("5"), QStringLiteral("30"), QStringLiteral("301")}))
            << "12 belongs to the other information";
    // 30 now belongs to B itself, so it is no longer offered either. A field number can be used
    // once across all informations.
    whenModalOpens<TOWyborZListy>([&offered](TOWyborZListy *d) {
        offered.clear();
        for (int i = 0; i < d->ListBox1->count(); ++i)
            offered.append(d->ListBox1->item(i)->text());
        d->ListBox1->setCurrentRow(0);
        QTest::mouseClick(d->bOK, Qt::LeftButton);
    });
    w->bDodajAkcje->click();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("5"), QStringLiteral("301")}));
    // A reference into the stored list, so it follows the later deletions. It stays valid because
    // no information is added or removed after this point.
    const auto &akcje = w->Dane.Informacje[1].Akcje;
    ASSERT_EQ(akcje.size(), 2u);
    // 30 was added first and 5 second, so the order comes from sorting on insertion.
    EXPECT_EQ(akcje[0].ID, 5) << "kept in ascending order";
    EXPECT_EQ(akcje[1].ID, 30);
    EXPECT_EQ(w->ModelAkcji->rowCount(), 2);
    EXPECT_EQ(w->ModelAkcji->index(0, TModelAkcjiRQ1::kTyp).data().toString(),
              QStringLiteral("tekst"));

    // "Usuń akcję" asks first
    w->eAkcje->selectRow(0);
    ui->queueYesNo(false);
    w->bUsunAkcje->click();
    EXPECT_EQ(akcje.size(), 2u);
    ui->queueYesNo(true);
    w->bUsunAkcje->click();
    ASSERT_EQ(akcje.size(), 1u);
    EXPECT_EQ(akcje[0].ID, 30);
}

TEST_F(Rq1InterpWindow, TheActionColumnsOpenTheirDialogs)
{
    addInformation(QStringLiteral("Pomiar"));
    ASSERT_TRUE(w->Dane.DodajAkcje(0, 12));
    // The action was added to the data behind the window's back, so the model has to be told
    // before its indexes can be used.
    w->ModelAkcji->Przelicz();
    const QModelIndex typ = w->ModelAkcji->index(0, TModelAkcjiRQ1::kTyp);

    QString caption;
    whenModalOpens<TORQ1EdInterp_SetTyp>([&caption](TORQ1EdInterp_SetTyp *d) {
        caption = d->windowTitle();
        EXPECT_EQ(d->cbTyp->currentIndex(), 0);
        d->cbTyp->setCurrentIndex(1);
        QTest::mouseClick(d->bOK, Qt::LeftButton);
    });
    // The view's signal is emitted directly, which starts the same handling as a double click
    // without depending on mouse positions or timing.
    Q_EMIT w->eAkcje->doubleClicked(typ);
    EXPECT_EQ(caption, QStringLiteral("Ustal typ"));
    EXPECT_EQ(w->Dane.Informacje[0].Akcje[0].Typ, RQ1Interp::kInt);
    EXPECT_EQ(typ.data().toString(), QStringLiteral("int"));
    // Opened again with the type now int. The dialog changes its box back to text and is then
    // cancelled, which must not reach the action.
    whenModalOpens<TORQ1EdInterp_SetTyp>([](TORQ1EdInterp_SetTyp *d) {
        d->cbTyp->setCurrentIndex(0);
        QTest::mouseClick(d->bAnuluj, Qt::LeftButton);
    });
    Q_EMIT w->eAkcje->doubleClicked(typ);
    EXPECT_EQ(w->Dane.Informacje[0].Akcje[0].Typ, RQ1Interp::kInt) << "cancelled";

    Prompt seen;
    answerPrompt(QStringLiteral("Temp;eratura"), &seen);
    Q_EMIT w->eAkcje->doubleClicked(w->ModelAkcji->index(0, TModelAkcjiRQ1::kOpis));
    EXPECT_EQ(seen.caption, QStringLiteral("Opis"));
    EXPECT_EQ(seen.maxLength, 32);
    // The semicolon is taken out and the rest joined. In the file an action is one line such as
    // 12;1;Temperatura;TEMP, where another semicolon would shift the XML code into the wrong
    // place.
    EXPECT_EQ(w->Dane.Informacje[0].Akcje[0].Opis, QStringLiteral("Temperatura"))
            << "a description never holds the file's separator";

    answerPrompt(QStringLiteral("TEMP"), &seen);
    Q_EMIT w->eAkcje->doubleClicked(w->ModelAkcji->index(0, TModelAkcjiRQ1::kKodXML));
    EXPECT_EQ(seen.caption, QStringLiteral("Kod XML"));
    EXPECT_EQ(seen.maxLength, 16);
    // A second round on the same column: the first stored TEMP, so this prompt has something to
    // start with.
    answerPrompt(QStringLiteral("TEMP2"), &seen);
    Q_EMIT w->eAkcje->doubleClicked(w->ModelAkcji->index(0, TModelAkcjiRQ1::kKodXML));
    EXPECT_EQ(seen.start, QStringLiteral("TEMP")) << "filled with the current value";
    EXPECT_EQ(w->Dane.Informacje[0].Akcje[0].KodXML, QStringLiteral("TEMP2"));
}

TEST_F(Rq1InterpWindow, OdczytajReplacesTheListAndAFileErrorKeepsIt)
{
    addInformation(QStringLiteral("Stara"));
    // Nothing was written under this name, so opening it fails. The message must carry the full
    // path, and the list must keep its one entry.
    ui->queueOpenFile(folder.file(QStringLiteral("brak.vli")));
    w->bOdczytaj->click();
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages()[0],
              QStringLiteral("Nie mogę wczytać pliku %1. Plik może być uszkodzony.")
                      .arg(folder.file(QStringLiteral("brak.vli"))));
    ASSERT_EQ(w->Dane.Informacje.size(), 1u);

    // The first information fills each field the form shows. The second has just a name, so a
    // record without the other tags must be accepted too.
    ASSERT_TRUE(folder.write(
            QStringLiteral("menu.vli"),
            "\t<RQI>\r\n\t\t<NZ>Dostawa</NZ>\r\n\t\t<KPL>1</KPL>\r\n\t\t<TO>45</TO>\r\n"
            "\t\t<WK>9</WK>\r\n\t\t<AKC>12;1;Temperatura;TEMP</AKC>\r\n\t</RQI>\r\n"
            "\t<RQI>\r\n\t\t<NZ>Postój</NZ>\r\n\t</RQI>\r\n"));
    // Switched off by hand, because adding "Stara" had enabled it. The check after reading would
    // otherwise prove nothing.
    w->bZastosuj->setEnabled(false);
    ui->queueOpenFile(folder.file(QStringLiteral("menu.vli")));
    w->bOdczytaj->click();
    ASSERT_EQ(w->Dane.Informacje.size(), 2u);
    EXPECT_EQ(w->Wybrana, 0);
    EXPECT_EQ(w->eNazwa->text(), QStringLiteral("Dostawa"));
    EXPECT_TRUE(w->cbKomplet->isChecked());
    EXPECT_EQ(w->eCzas->text(), QStringLiteral("45"));
    // WK is 9, which is 8 + 1, so the bits 0 and 3 are set and the first and fourth boxes are
    // checked.
    EXPECT_EQ(w->clWykorzystanie->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(w->clWykorzystanie->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(w->ModelAkcji->index(0, TModelAkcjiRQ1::kOpis).data().toString(),
              QStringLiteral("Temperatura"));
    EXPECT_TRUE(w->bZastosuj->isEnabled());
    // The form still held "Stara" when the file was read. Had it been stored after the list was
    // replaced, the first record would now have that name.
    EXPECT_EQ(w->Dane.Informacje[0].Nazwa, QStringLiteral("Dostawa"))
            << "the old form did not reach the new list";
}

TEST_F(Rq1InterpWindow, AFileThatCannotBeWrittenIsSaidAndZastosujStays)
{
    addInformation(QStringLiteral("A"));
    // A directory with the chosen name makes opening the file for writing fail, without relying on
    // access rights.
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("katalog.vli"))));
    ui->queueSaveFile(folder.file(QStringLiteral("katalog.vli")));
    w->bZastosuj->click();
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages()[0], QStringLiteral("Błąd zapisu pliku. Upewnij się, że plik o podanej "
                                                "nazwie nie jest używany przez inną aplikację"));
    // The data are not saved yet, so the button must stay usable for another try.
    EXPECT_TRUE(w->bZastosuj->isEnabled());
    EXPECT_EQ(w->Dane.Informacje.size(), 1u);
}

TEST_F(Rq1InterpWindow, UsunInformacjeAsksAndShowingStartsEmpty)
{
    addInformation(QStringLiteral("A"));
    addInformation(QStringLiteral("B"));
    ui->queueYesNo(true);
    // B was added last and is the current row, so B is deleted. No neighbour is selected
    // afterwards: Wybrana goes to -1.
    w->bUsunInfo->click();
    ASSERT_EQ(w->Dane.Informacje.size(), 1u);
    EXPECT_EQ(w->Dane.Informacje[0].Nazwa, QStringLiteral("A"));
    EXPECT_EQ(w->Wybrana, -1);
    EXPECT_TRUE(w->eNazwa->text().isEmpty()) << "the form is cleared";
    w->bUsunInfo->click(); // nothing selected: no question
    // The count is still one from the deletion above. The click without a selection has not asked
    // again.
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), 1);

    // Showing the window starts a new edit, so data must be put in after show(), as SetUp and the
    // tests do.
    w->hide();
    w->show();
    EXPECT_TRUE(w->Dane.Informacje.empty());
}

TEST_F(Rq1InterpWindow, TheGridsArePaintedInTheirColours)
{
    addInformation(QStringLiteral("A"));
    addInformation(QStringLiteral("B"));
    ASSERT_TRUE(w->Dane.DodajAkcje(1, 5));
    ASSERT_TRUE(w->Dane.DodajAkcje(1, 12));
    // The two actions went straight into B's data, so the model is refreshed before one of them is
    // selected.
    w->ModelAkcji->Przelicz();
    w->eAkcje->selectRow(1);
    // Lets the pending selection and layout events run before any pixel is read.
    QApplication::processEvents();

    // The testers watch the models for broken indexes and row counts during the rest of the test.
    // In Warning mode they write to the log and do not stop the program.
    QAbstractItemModelTester t1(w->ModelInfo,
                                QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester t2(w->ModelAkcji,
                                QAbstractItemModelTester::FailureReportingMode::Warning);

    // the informations: a green gradient, darker on the selected row
    const QColor zwykly = pixel(w->eInfo, 0, 0, 150, 1);
    // B is the selected row. The point lies one pixel below the top edge, where the gradient
    // begins, and far to the right of the one-letter name.
    const QColor wybrany = pixel(w->eInfo, 1, 0, 150, 1);
    EXPECT_NEAR(zwykly.red(), 151, 6);
    EXPECT_NEAR(zwykly.green(), 206, 6);
    // A selected row is 30 darker in each channel: 151 becomes 121 and 206 becomes 176. The
    // tolerance of 6 allows for the gradient's step. The yellow rows below follow the same rule
    // without a gradient, 252 becoming 222.
    EXPECT_NEAR(wybrany.red(), 121, 6);
    EXPECT_NEAR(wybrany.green(), 176, 6);
    // the actions: yellow rows, darker when selected
    EXPECT_EQ(pixel(w->eAkcje, 0, TModelAkcjiRQ1::kOpis), QColor(252, 251, 206));
    EXPECT_EQ(pixel(w->eAkcje, 1, TModelAkcjiRQ1::kOpis), QColor(222, 221, 176));
    // the header: a red gradient
    const QImage naglowek = w->eAkcje->horizontalHeader()->grab().toImage();
    // Taken five pixels from the right edge, to keep clear of the column captions.
    const QColor n = naglowek.pixelColor(naglowek.width() - 5, naglowek.height() / 2);
    EXPECT_GT(n.red(), 190);
    EXPECT_LT(n.green(), 10);
}

TEST_F(Rq1InterpWindow, HighlightsAreReplacedOnlyWhenTheDialogClosesWithOk)
{
    addInformation(QStringLiteral("Awaria"));
    // Added directly to the data with no flags, so a later flag can only come from the dialog.
    w->Dane.Informacje[0].Wyroznienia.push_back({QStringLiteral("pilne"), 0xFFFFFF, 0, 0});
    w->bZastosuj->setEnabled(false);
    whenModalOpens<TORQ1EdInterp_EdAlarms>([](TORQ1EdInterp_EdAlarms *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Edycja wyróżnień dla informacji: Awaria"));
        // Inside the dialog the click is stored at once, but in the dialog's own list. Cancelling
        // throws that list away.
        d->cbPogrubiony->click();
        QTest::mouseClick(d->bAnuluj, Qt::LeftButton);
    });
    w->EdytujWyroznienia();
    EXPECT_EQ(w->Dane.Informacje[0].Wyroznienia[0].Flagi, 0u);
    EXPECT_FALSE(w->bZastosuj->isEnabled()) << "cancelled: nothing changed";

    whenModalOpens<TORQ1EdInterp_EdAlarms>([](TORQ1EdInterp_EdAlarms *d) {
        d->cbPogrubiony->click();
        QTest::mouseClick(d->bOK, Qt::LeftButton);
    });
    w->EdytujWyroznienia();
    // The same click followed by OK takes the dialog's list over and enables "Zastosuj", since
    // there is now something to save.
    EXPECT_EQ(w->Dane.Informacje[0].Wyroznienia[0].Flagi, RQ1Interp::kPogrubiony);
    EXPECT_TRUE(w->bZastosuj->isEnabled());
}

TEST(Rq1InterpHighlights, TheBoxesAndSwatchesFollowTheSelectedKeyword)
{
    TempProgramFolder folder;
    ScopedScriptedUi ui;
    std::vector<TRekWyroznienieRQ1> lista{
            {QStringLiteral("Awaria"), velmo::kolorRGB(255, 0, 0), velmo::kolorRGB(255, 255, 255),
             RQ1Interp::kPogrubiony | RQ1Interp::kDuzeLitery},
            {QStringLiteral("Postój"), velmo::kolorRGB(200, 220, 255), 0, RQ1Interp::kSygnal}};
    // Built directly and shown without blocking, so the test can look at its members between the
    // steps.
    TORQ1EdInterp_EdAlarms d(QStringLiteral("X"), lista);
    QAbstractItemModelTester t(d.Model, QAbstractItemModelTester::FailureReportingMode::Warning);
    d.show();
    EXPECT_EQ(d.Wybrane, 1) << "the last one is shown";
    EXPECT_TRUE(d.cbSygnal->isChecked());
    EXPECT_FALSE(d.cbPogrubiony->isChecked());
    EXPECT_EQ(d.pKolorTla->Kolor(), velmo::kolorRGB(200, 220, 255));

    // a box clicked stores all four at once
    d.cbMigajacy->click();
    // The signal flag was there from the start and is kept: the value is put together from the
    // state of the boxes, not just from the one clicked.
    EXPECT_EQ(d.Wyroznienia[1].Flagi, RQ1Interp::kSygnal | RQ1Interp::kMigajacy);
    // selecting another row stores the boxes first, then shows the new one
    d.cbSygnal->setChecked(false);
    // setChecked, unlike click(), emits no clicked signal. Row 1 must still lose kSygnal and keep
    // kMigajacy when the selection moves away from it.
    d.Ekran->selectRow(0);
    EXPECT_EQ(d.Wybrane, 0);
    EXPECT_EQ(d.Wyroznienia[1].Flagi, RQ1Interp::kMigajacy);
    EXPECT_TRUE(d.cbPogrubiony->isChecked());
    EXPECT_TRUE(d.cbDuze->isChecked());
    EXPECT_EQ(d.pKolorNapisu->Kolor(), velmo::kolorRGB(255, 255, 255));

    // the swatches ask for a colour starting at the current one
    velmo::TColor start = -1;
    // The colour choice is a replaceable function, so no system dialog opens. The starting value
    // -1 is no real colour and shows whether the function was called at all.
    d.WybierzKolor = [&start](QWidget *, velmo::TColor k) -> std::optional<velmo::TColor> {
        start = k;
        return velmo::kolorRGB(0, 0, 128);
    };
    QTest::mouseClick(d.pKolorTla, Qt::LeftButton);
    EXPECT_EQ(start, velmo::kolorRGB(255, 0, 0));
    // The chosen colour goes into the keyword as well as the swatch, so the two cannot differ.
    EXPECT_EQ(d.Wyroznienia[0].KolorTla, velmo::kolorRGB(0, 0, 128));
    EXPECT_EQ(d.pKolorTla->Kolor(), velmo::kolorRGB(0, 0, 128));
    d.WybierzKolor = [](QWidget *, velmo::TColor) -> std::optional<velmo::TColor> {
        // An empty optional stands for a cancelled choice, and the old colour must stay.
        return {};
    };
    QTest::mouseClick(d.pKolorNapisu, Qt::LeftButton);
    EXPECT_EQ(d.Wyroznienia[0].KolorNapisu, velmo::kolorRGB(255, 255, 255)) << "cancelled";

    // the keyword drawn as the live view shows it: its background, 90 % on the selected row
    QApplication::processEvents();
    // The point is near the right edge of the cell, away from the keyword's letters, so it shows
    // the background.
    auto tlo = [&d](int row) {
        const QRect r = d.Ekran->visualRect(d.Model->index(row, 0));
        return d.Ekran->viewport()->grab().toImage().pixelColor(r.topRight() + QPoint(-4, 4));
    };
    // Row 0 is selected, so its blue 128 is drawn at 90 %: 115.2, cut to 115. Row 1 is not
    // selected and keeps its colour unchanged.
    EXPECT_EQ(tlo(0), QColor(0, 0, 115));
    EXPECT_EQ(tlo(1), QColor(200, 220, 255));

    // "Dodaj" with the keyword prompt; an empty text adds nothing
    answerPrompt(QString());
    d.bDodaj->click();
    EXPECT_EQ(d.Wyroznienia.size(), 2u);
    Prompt seen;
    answerPrompt(QStringLiteral("Wypadek"), &seen);
    d.bDodaj->click();
    EXPECT_EQ(seen.caption, QStringLiteral("Podaj słowo kluczowe"));
    EXPECT_EQ(seen.maxLength, 20);
    ASSERT_EQ(d.Wyroznienia.size(), 3u);
    EXPECT_EQ(d.Wybrane, 2);
    // A new keyword starts with this pale yellow background, black letters and no flags, and it
    // becomes the current one.
    EXPECT_EQ(d.Wyroznienia[2].KolorTla, velmo::kolorRGB(241, 242, 195));
    EXPECT_EQ(d.Wyroznienia[2].KolorNapisu, 0);
    EXPECT_EQ(d.Wyroznienia[2].Flagi, 0u);
    EXPECT_FALSE(d.cbPogrubiony->isChecked());

    // "Usuń" after the question; then nothing is selected
    ui->queueYesNo(true);
    // Deletes "Wypadek", the keyword just added and still selected. The two original ones remain.
    d.bUsun->click();
    EXPECT_EQ(d.Wyroznienia.size(), 2u);
    EXPECT_EQ(d.Wybrane, -1);
    // Without a selection the swatch goes back to the same pale yellow that a new keyword gets.
    EXPECT_EQ(d.pKolorTla->Kolor(), velmo::kolorRGB(241, 242, 195));
    d.cbSygnal->click(); // no keyword selected: stored nowhere
    // With Wybrane at -1 the boxes have no keyword to go to, so the first row must keep bold and
    // capitals.
    EXPECT_EQ(d.Wyroznienia[0].Flagi, RQ1Interp::kPogrubiony | RQ1Interp::kDuzeLitery);

    QTest::mouseClick(d.bOK, Qt::LeftButton);
    // The result the caller can ask for after closing: 1 after OK.
    EXPECT_EQ(d.Wynik, 1);
}

TEST_F(Rq1InterpWindow, ThePopupsOfferTheirEntriesAndMovingInTheListSelects)
{
    QStringList info, akcje;
    for (const QAction *a : w->PopupInfo->actions())
        info.append(a->text());
    for (const QAction *a : w->PopupAkcje->actions())
        akcje.append(a->text());
    EXPECT_EQ(info, QStringList{QStringLiteral("Wprowadź opcje wyróżnień dla podglądu bieżącego")});
    EXPECT_EQ(akcje, (QStringList{QStringLiteral("Ustal typ"), QStringLiteral("Usuń akcję")}));

    addInformation(QStringLiteral("A"));
    addInformation(QStringLiteral("B"));
    w->eNazwa->setText(QStringLiteral("B2"));
    // the keyboard's way: the current row moves, the form is stored first
    w->eInfo->setCurrentIndex(w->ModelInfo->index(0, 0));
    // Moving the current index has the same effect as WybierzInformacje: B takes the form's "B2",
    // then A is shown.
    EXPECT_EQ(w->Wybrana, 0);
    EXPECT_EQ(w->eNazwa->text(), QStringLiteral("A"));
    EXPECT_EQ(w->Dane.Informacje[1].Nazwa, QStringLiteral("B2"));
    // commands that need a selected action do nothing without one
    w->UstalTyp();
    // No prompt is prepared here either, so a dialog opened by mistake would hold up the test.
    w->EdytujOpis();
    w->bUsunAkcje->click();
    // The delete button must find out that no action is selected before it asks its question.
    EXPECT_TRUE(ui->callsOf(QStringLiteral("yesno")).isEmpty());
    EXPECT_TRUE(w->Dane.Informacje[0].Akcje.empty());
}
