// The terminal menu editor as a dispatcher uses it: the type and action columns typed into, the
// edit countdown before the checks, the ID changed and shifted with every reference following,
// the red and blue action texts, the buttons that need rows, the simulator's image, the dialogs
// of the popup, and the help button and the main window's command.
#include "core/Cp1250.h"
#include "messaging/ui/RQ1EdInterp.h"
#include "messaging/ui/RQ1EdMenu.h"
#include "shell/WhenModal.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzTekst.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;
using velmo::test::whenModalOpens;

namespace {

// Builds a row from the values the tests care about. The marks set by the checks, such as
// BladKolejnosci and BrakCelu, are not touched here, so a test sees them change only when the
// checks run.
TRekWierszMenuRQ1 row(std::uint16_t id, std::uint8_t typ, const char *text, std::int32_t akcja = 0,
                      std::uint16_t rodzic = 0)
{
    TRekWierszMenuRQ1 w;
    w.ID = id;
    w.Typ = typ;
    w.Tekst = text;
    w.Akcja = akcja;
    w.Rodzic = rodzic;
    return w;
}

// Has to be called before the command that opens the prompt, because that command does not return
// until the prompt is closed. The two optional pointers are kept until then, so what they point to
// must live as long.
void answerPrompt(const QString &text, QString *caption = nullptr, QString *start = nullptr)
{
    whenModalOpens<TOWprowadzTekst>([text, caption, start](TOWprowadzTekst *d) {
        if (caption)
            *caption = d->windowTitle();
        if (start)
            *start = d->Edit1->text();
        d->Edit1->setText(text);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
    });
}

// Each test gets its own editor window, a scripted user interface that answers file dialogs and
// records messages, and a temporary program folder for the menu files.
class Rq1EdytorWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w = std::make_unique<TORQ1EDMenu>();
        w->show(); // showing empties the list
    }
    // Writes the rows straight into the menu, bypassing the cell editing, so the grid has to be
    // told the new row count. Call it after SetUp has shown the window, since showing would empty
    // the list again.
    void load(std::vector<TRekWierszMenuRQ1> rows)
    {
        w->Menu.Wiersze = std::move(rows);
        w->UstawLiczbeWierszy();
    }
    void select(int r) { w->Ekran->setCurrentIndex(w->Model->index(r, 0)); }
    // Pixels of a cell's text in a colour: strongly red or strongly blue ones.
    int inkPixels(int r, int column, bool blue) const
    {
        // The viewport is grabbed, not the whole table, because visualRect gives viewport
        // coordinates. With the headers in the picture the cell would be read at the wrong place.
        const QImage img = w->Ekran->viewport()->grab().toImage();
        const QRect rect = w->Ekran->visualRect(w->Model->index(r, column));
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                const int strong = blue ? c.blue() : c.red();
                const int other1 = blue ? c.red() : c.green();
                const int other2 = blue ? c.green() : c.blue();
                // One channel must be strong and the two others weak, which leaves out black text
                // (nothing above 150) and a white background (everything at 255).
                if (strong > 150 && other1 < 100 && other2 < 100)
                    ++n;
            }
        return n;
    }

    TempProgramFolder folder;
    ScopedScriptedUi ui;
    // Declared last and therefore destroyed first, so the window is gone before the scripted
    // interface and the folder it may still use.
    std::unique_ptr<TORQ1EDMenu> w;
};

} // namespace

TEST(Rq1EdytorCells, TheTypeColumnReadsANumberAsTheWholeByteAndAWordWithoutAttributes)
{
    struct Case
    {
        const char *typed;
        int type;
    } cases[] = {{"st", 3}, {"ST", 3},     {"Stan", 3}, {"35", 35},    {"300", 300 & 0xFF},
                 {"o", 1},  {"Opis", 1},   {"su", 2},   {"SubMen", 2}, {"s", 0},
                 {"l", 4},  {"Liczba", 4}, {"t", 5},    {"Text", 5},   {"0", 0},
                 {"x", 0},  {"", 0}};
    // A number is cut to one byte: 300 is 0x12C, so 0x2C or 44 remains. 35 is 0x23, which is type
    // 3 together with the attribute bit 0x20. A lone "s" fits both "st" and "su" and gives 0.
    for (const Case &c : cases)
        EXPECT_EQ(TORQ1EDMenu::TypZTekstu(QString::fromLatin1(c.typed)), c.type) << c.typed;
}

TEST(Rq1EdytorCells, TheActionOfAFieldRowIsTheDigitsOfItsFirstTwentyCharacters)
{
    // The digits are joined over whatever stands between them, so "ID:12=3" reads as 12 and 3,
    // giving 123. In the last case nineteen letters come first: the 1 is the twentieth character
    // and counts, the 2 is the twenty-first and does not.
    struct Case
    {
        const char *typed;
        int number;
    } cases[] = {{"ID:12=3", 123}, {"ID:7= liczba", 7}, {"abc", 0},
                 {"", 0},          {"1a2b3c", 123},     {"xxxxxxxxxxxxxxxxxxx12", 1}};
    for (const Case &c : cases)
        EXPECT_EQ(TORQ1EDMenu::LiczbaZCyfr(QString::fromLatin1(c.typed)), c.number) << c.typed;
}

TEST_F(Rq1EdytorWindow, TheGridHasOneRowMoreThanTheListAndAtLeastTwo)
{
    EXPECT_EQ(w->Model->rowCount(), 1); // with the header: two
    load({row(100, 1, "menu"), row(101, 3, "start", 5), row(102, 2, "dalej", 200)});
    EXPECT_EQ(w->Model->rowCount(), 3);
    EXPECT_EQ(w->TekstKomorki(0, TORQ1EDMenu::kID), QStringLiteral("00100"));
    // A state row's action is put together from its field number and its own stored text, here
    // still in lower case. The text column of the same row shows "Start", because without a case
    // bit the first letter is raised for display.
    EXPECT_EQ(w->TekstKomorki(1, TORQ1EDMenu::kAkcja), QStringLiteral("ID:5=start"));
    EXPECT_EQ(w->TekstKomorki(2, TORQ1EDMenu::kAkcja), QStringLiteral("00200"));
    EXPECT_EQ(w->TekstKomorki(1, TORQ1EDMenu::kTekst), QStringLiteral("Start"));
}

TEST_F(Rq1EdytorWindow, TypingStOrThirtyFiveMakesAStateRowWithOrWithoutLowerCase)
{
    load({row(100, 0x13, "Przerwa", 5)}); // upper case until retyped
    // The word replaces the whole byte: 0x13 becomes 3 and loses the bit 0x10 that made the text
    // upper case.
    w->ZmianaKomorki(0, TORQ1EDMenu::kTyp, QStringLiteral("st"));
    EXPECT_EQ(w->Menu.Wiersze[0].Typ, 3);
    EXPECT_EQ(w->TekstKomorki(0, TORQ1EDMenu::kTekst), QStringLiteral("Przerwa"));
    // 35 is 0x23: the low part is still a state row, and the bit 0x20 shows the text in lower
    // case. The stored text itself is not rewritten by either change.
    w->ZmianaKomorki(0, TORQ1EDMenu::kTyp, QStringLiteral("35"));
    EXPECT_EQ(w->Menu.Wiersze[0].Typ, 35);
    EXPECT_EQ(w->TekstKomorki(0, TORQ1EDMenu::kTyp), QStringLiteral("Stan"));
    EXPECT_EQ(w->TekstKomorki(0, TORQ1EDMenu::kTekst), QStringLiteral("przerwa"));
}

TEST_F(Rq1EdytorWindow, TheCellEditorStoresAtEveryKeyAndZastosujFollowsTheOpeningText)
{
    load({row(100, 3, "Start", 5), row(101, 1, "opis")});
    const QModelIndex akcja = w->Model->index(0, TORQ1EDMenu::kAkcja);
    w->Ekran->setCurrentIndex(akcja);
    w->Ekran->edit(akcja);
    // Qt makes an open cell editor a child of the view's viewport, which is where it can be found.
    auto *e = w->Ekran->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), QStringLiteral("ID:5=Start"));
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("ID:12=3"));
    EXPECT_EQ(w->Menu.Wiersze[0].Akcja, 123); // the digits before and after the equals sign
    EXPECT_TRUE(w->bZastosuj->isEnabled());
    // Two ticks remain until the checks, the same two that the countdown test below goes through
    // by hand.
    EXPECT_EQ(w->Odliczanie, 2);
    e->setText(QString());
    QTest::keyClicks(e, QStringLiteral("ID:5=Start"));
    EXPECT_EQ(w->Menu.Wiersze[0].Akcja, 5);
    EXPECT_FALSE(w->bZastosuj->isEnabled()); // the opening text again
    // a label row's action stores nothing
    w->ZmianaKomorki(1, TORQ1EDMenu::kAkcja, QStringLiteral("77"));
    EXPECT_EQ(w->Menu.Wiersze[1].Akcja, 0);
}

TEST_F(Rq1EdytorWindow, TheChecksRunOnTheSecondTickAfterTheLastChange)
{
    // The IDs go 100, 150, 120, so the third row is out of order and the checks have something to
    // mark.
    load({row(100, 1, "menu"), row(150, 1, "a"), row(120, 1, "b")});
    // The parent was 0 already. Typing the same value still starts the countdown.
    w->ZmianaKomorki(2, TORQ1EDMenu::kRodzic, QStringLiteral("0"));
    // The tick is called directly, so the test need not wait for a timer. The first one only
    // counts down and leaves the mark at 0.
    w->Takt();
    EXPECT_EQ(w->Menu.Wiersze[2].BladKolejnosci, 0);
    w->Takt();
    EXPECT_NE(w->Menu.Wiersze[2].BladKolejnosci, 0);
    EXPECT_GT(w->pb->Wartosc(), 0);
    EXPECT_EQ(w->pb->Maksimum(), 6400);
}

TEST_F(Rq1EdytorWindow, ChangingAnIdMovesEveryParentAndJumpToIt)
{
    // Four kinds of reference to 200: a jump with an extra upper bit, the row itself, a parent,
    // and a row whose parent and jump are both 200. The target of a jump sits in the low 16 bits,
    // so 0x10000 | 200 has to become 0x10000 | 300.
    load({row(100, 2, "zlecenia", 0x10000 | 200), row(200, 1, "zlecenia", 0, 100),
          row(201, 3, "start", 5, 200), row(202, 2, "znowu", 200, 200)});
    select(1);
    QString caption, start;
    answerPrompt(QStringLiteral("300"), &caption, &start);
    w->ZmienID();
    EXPECT_EQ(caption, QStringLiteral("Podaj nowe ID"));
    EXPECT_EQ(start, QStringLiteral("00200"));
    EXPECT_EQ(w->Menu.Wiersze[1].ID, 300);
    EXPECT_EQ(w->Menu.Wiersze[2].Rodzic, 300);
    EXPECT_EQ(w->Menu.Wiersze[3].Rodzic, 300);
    EXPECT_EQ(w->Menu.Wiersze[0].Akcja, 0x10000 | 300); // the upper bits stay
    EXPECT_EQ(w->Menu.Wiersze[3].Akcja, 300);
    EXPECT_EQ(w->Menu.Wiersze[2].Akcja, 5); // a state row's field is no reference
    EXPECT_TRUE(w->bZastosuj->isEnabled());
}

TEST_F(Rq1EdytorWindow, AnIdThatExistsIsTooLargeOrUnreadableChangesNothing)
{
    // 65636 is 65536 + 100. Cut to 16 bits it would be 100, an ID that exists, and the message
    // would appear. None is expected, so the range must be judged before the number is narrowed.
    struct Case
    {
        const char *typed;
        bool message;
    } cases[] = {{"100", true}, {"70000", false}, {"65636", false}, {"abc", false}, {"0", false}};
    for (const Case &c : cases) {
        // The rows are loaded afresh and the old messages dropped for each case, so an earlier
        // case cannot make a later one pass.
        load({row(100, 1, "menu"), row(200, 1, "a", 0, 100)});
        ui->clear();
        select(1);
        answerPrompt(QString::fromLatin1(c.typed));
        w->ZmienID();
        EXPECT_EQ(w->Menu.Wiersze[1].ID, 200) << c.typed;
        EXPECT_EQ(ui->messages().contains(QStringLiteral("Istnieje już takie ID")), c.message)
                << c.typed;
    }
}

TEST_F(Rq1EdytorWindow, ShiftingByAHundredMovesEachReferenceOnce)
{
    // The shift equals the distance between the two blocks, so new IDs coincide with old ones: 100
    // becomes 200 while 200 becomes 300. Replacing the references one ID after another could move
    // the jump to 100 twice, first to 200 and then on to 300.
    load({row(100, 1, "menu"), row(101, 2, "do 200", 200, 0), row(200, 1, "dwa", 0, 100),
          row(201, 2, "do 100", 100, 200), row(0, 0, "")});
    select(0);
    QString caption, start = QStringLiteral("x");
    answerPrompt(QStringLiteral("100"), &caption, &start);
    w->PrzesunID();
    EXPECT_EQ(caption, QStringLiteral("Podaj wartość przesunięcia"));
    // start was preset to "x", so an empty value here shows that the prompt really opened with an
    // empty field.
    EXPECT_TRUE(start.isEmpty());
    const auto &r = w->Menu.Wiersze;
    EXPECT_EQ(r[0].ID, 200);
    EXPECT_EQ(r[1].ID, 201);
    EXPECT_EQ(r[2].ID, 300);
    EXPECT_EQ(r[3].ID, 301);
    EXPECT_EQ(r[1].Akcja, 300); // pointed to 200
    EXPECT_EQ(r[3].Akcja, 200); // pointed to 100
    EXPECT_EQ(r[2].Rodzic, 200);
    EXPECT_EQ(r[3].Rodzic, 300);
    EXPECT_EQ(r[4].ID, 0); // a type-0 row keeps its ID
    // A parent of 0 means no parent and is not shifted, otherwise top rows would point to a row
    // 100 that is no longer there.
    EXPECT_EQ(r[0].Rodzic, 0);
}

TEST_F(Rq1EdytorWindow, AMissingSpecialJumpIsBlueAndAMissingRowJumpRed)
{
    // Neither 65502 nor 400 is the ID of a loaded row. The two jumps differ in the kind of target,
    // and that alone decides the colour.
    load({row(100, 1, "menu"), row(101, 2, "komunikaty", 65502, 0), row(102, 2, "serwis", 400, 0)});
    // load runs no checks, so they are called here before the picture is taken. Otherwise the
    // jumps would not yet be marked as missing their targets.
    w->Sprawdz();
    w->NumerujStrony();
    w->Ekran->viewport()->repaint();
    // More than five pixels are asked for, so that a stray edge pixel does not count as coloured
    // text. The opposite colour must not occur at all.
    EXPECT_GT(inkPixels(1, TORQ1EDMenu::kAkcja, true), 5);
    EXPECT_EQ(inkPixels(1, TORQ1EDMenu::kAkcja, false), 0);
    EXPECT_GT(inkPixels(2, TORQ1EDMenu::kAkcja, false), 5);
    EXPECT_EQ(inkPixels(2, TORQ1EDMenu::kAkcja, true), 0);
}

TEST_F(Rq1EdytorWindow, ZapiszNeedsMoreThanOneRow)
{
    load({row(100, 1, "menu")});
    // This answer is queued once for both clicks. The first click must not use it up, and the
    // second then saves under the same name.
    ui->queueSaveFile(folder.file(QStringLiteral("m.vlm")));
    w->bZapisz->click();
    EXPECT_TRUE(ui->callsOf(QStringLiteral("save")).isEmpty());
    EXPECT_FALSE(folder.exists(QStringLiteral("m.vlm")));
    load({row(100, 1, "Menu"), row(101, 3, "Start", 5)});
    w->bZapisz->click();
    EXPECT_EQ(ui->callsOf(QStringLiteral("save")).size(), 1);
    // The texts are written in lower case, "Menu" as "menu". How the letters are shown belongs to
    // the type byte, not to the text.
    EXPECT_EQ(folder.read(QStringLiteral("m.vlm")),
              QByteArray("100^1^menu^0^0^0^\r\n101^3^start^5^0^0^\r\n"));
}

TEST_F(Rq1EdytorWindow, OdczytajInsertsBlankRowsAndChecks)
{
    // The last number in a line is the parent. Row 200 belongs to 100 while the two before it have
    // no parent, and the blank row is put between these groups, so three lines become four rows
    // with the blank at index 2.
    folder.write(QStringLiteral("m.vlm"),
                 "100^1^menu^0^0^0^\r\n101^2^dalej^400^0^0^\r\n200^1^dwa^0^0^100^\r\n");
    ui->queueOpenFile(folder.file(QStringLiteral("m.vlm")));
    w->bOdczytaj->click();
    ASSERT_EQ(w->Menu.Wiersze.size(), 4u);
    EXPECT_EQ(w->Menu.Wiersze[2].ID, 0);
    // Row 101 jumps to 400, which is not in the file. The mark is there without a tick, so reading
    // checks at once and does not wait for the countdown.
    EXPECT_NE(w->Menu.Wiersze[1].BrakCelu, 0);
    EXPECT_EQ(w->Model->rowCount(), 4);
    EXPECT_TRUE(w->bZastosuj->isEnabled());
}

TEST_F(Rq1EdytorWindow, TheSimulatorGetsTheImageOrBrakMenu)
{
    QByteArray seen;
    // OtworzSymulator returns a reference to a function shared by all editor windows. The lambda
    // refers to the local variable seen, which is why the function is set back to null before the
    // test ends.
    TORQ1EDMenu::OtworzSymulator() = [&seen](QWidget *, const QByteArray &obraz) {
        seen = obraz;
    };
    // Rows of type 0 put nothing into the image, so two rows are still no menu.
    load({row(100, 0, "nic"), row(101, 0, "nic")});
    w->bSymulator->click();
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(ui->messages().contains(QStringLiteral("Brak menu")));
    load({row(100, 1, "Menu"), row(101, 3, "Start", 5)});
    w->bSymulator->click();
    EXPECT_FALSE(seen.isEmpty());
    // The image must fit the same 6400 bytes that the progress bar takes as its maximum.
    EXPECT_LE(seen.size(), 6400);
    TORQ1EDMenu::OtworzSymulator() = nullptr;
}

TEST_F(Rq1EdytorWindow, TypWierszaKeepsTheAttributesAndParametersFollowTheType)
{
    // The low bits hold the type and the high ones the attributes: 0x41 is type 1 with 0x40, 0x04
    // is type 4 with none, and 0x31 is type 1 with both case bits, 0x10 and 0x20.
    load({row(100, 0x41, "Menu"), row(101, 0x04, "Palety", 7), row(102, 0x31, "as is")});
    select(0);
    whenModalOpens<TOEDMenuTypWiersza>([](TOEDMenuTypWiersza *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Typ wiersza"));
        EXPECT_TRUE(d->rbTyp[0]->isChecked());
        // The buttons are numbered from zero and the types from one, so button 2 is type 3. The
        // attribute 0x40 stays, and 0x41 becomes 0x43.
        d->rbTyp[2]->setChecked(true); // state
        d->bOK->click();
    });
    w->TypWiersza();
    EXPECT_EQ(w->Menu.Wiersze[0].Typ, 0x43);

    select(1);
    // A row of type 4 gets a different dialog from a label row. Its box uses the bit 0x10, which
    // on a text row means upper case, so 0x04 becomes 0x14.
    whenModalOpens<TOEDMenuParamWierszaED>([](TOEDMenuParamWierszaED *d) {
        EXPECT_FALSE(d->cbGwiazdki->isChecked());
        d->cbGwiazdki->setChecked(true);
        d->bOK->click();
    });
    w->ParametryWiersza();
    EXPECT_EQ(w->Menu.Wiersze[1].Typ, 0x14);

    select(2);
    whenModalOpens<TOEDMenuParamWiersz>([](TOEDMenuParamWiersz *d) {
        // both case bits set: none of the three selected
        EXPECT_FALSE(d->rbPierwszaDuza->isChecked() || d->rbDuze->isChecked()
                     || d->rbMale->isChecked());
        EXPECT_TRUE(d->rbStandardowy->isChecked());
        // Choosing lower case clears 0x10 and keeps 0x20, and the blinking button adds 0x40. With
        // type 1 this makes 0x61.
        d->rbMale->setChecked(true);
        d->rbMigajacy->setChecked(true);
        d->bOK->click();
    });
    w->ParametryWiersza();
    EXPECT_EQ(w->Menu.Wiersze[2].Typ, 0x61);

    select(2);
    whenModalOpens<TOEDMenuParamWiersz>([](TOEDMenuParamWiersz *d) {
        d->rbDuze->setChecked(true);
        // A choice was made before cancelling, so an unchanged byte shows that the dialog writes
        // back only on OK.
        d->bAnuluj->click();
    });
    w->ParametryWiersza();
    EXPECT_EQ(w->Menu.Wiersze[2].Typ, 0x61);
}

TEST(Rq1EdytorMain, TheCommandOpensTheEditorAndPomocTheTerminalTutorial)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    // The help button opens the document from the program folder, so it has to be there before the
    // button is clicked.
    dir.write(QStringLiteral("doc/Tutorial17.pdf"), "%PDF-1.4\n");
    registerRQ1MenuEditorWindow();
    auto m = std::make_unique<TOOGlowneVL>();
    m->creationHandler();
    m->BezLogowania();
    m->PokazJakPoStarcie();
    m->show();
    ASSERT_TRUE(m->PolecenieDostepne(QStringLiteral("Edycja.KomunikatorMenu")));
    bool opened = false;
    // Set up before the command runs, because Uruchom returns only after the editor has been
    // closed from inside this function.
    whenModalOpens<TORQ1EDMenu>([&opened](TORQ1EDMenu *e) {
        opened = true;
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Komunikator: Edycja menu"));
        e->bPomoc->click();
        e->bZamknij->click();
    });
    ASSERT_TRUE(m->Uruchom(QStringLiteral("Edycja.KomunikatorMenu")));
    EXPECT_TRUE(opened);
    const auto open = ui->callsOf(QStringLiteral("open"));
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open[0].text.endsWith(QStringLiteral("doc/Tutorial17.pdf")))
            << open[0].text.toStdString();
}

// Without the exception for the last row there would be no way to add one at the end, since
// inserting always goes above.
TEST_F(Rq1EdytorWindow, WstawInsertsAboveTheSelectedRowAndAppendsAtTheLast)
{
    load({row(100, 1, "a"), row(101, 1, "b")});
    select(0);
    w->bWstaw->click();
    ASSERT_EQ(w->Menu.Wiersze.size(), 3u);
    EXPECT_EQ(w->Menu.Wiersze[0].ID, 0);
    EXPECT_EQ(w->Menu.Wiersze[1].ID, 100);
    select(2); // the last row
    w->bWstaw->click();
    ASSERT_EQ(w->Menu.Wiersze.size(), 4u);
    // Row 101 keeps its index 2 and the blank one comes after it.
    EXPECT_EQ(w->Menu.Wiersze[2].ID, 101);
    EXPECT_EQ(w->Menu.Wiersze[3].ID, 0);
    select(1);
    w->bUsun->click();
    EXPECT_EQ(w->Menu.Wiersze.size(), 3u);
    EXPECT_EQ(w->Model->rowCount(), 3);
    w->bCzysc->click();
    EXPECT_TRUE(w->Menu.Wiersze.empty());
    EXPECT_EQ(w->Model->rowCount(), 1);
}

TEST_F(Rq1EdytorWindow, InterpretacjaOpensFromThreeRowsWithTheMenusFields)
{
    bool opened = false;
    std::vector<std::uint16_t> fields;
    // Called only when the window is due to open. Before the first click nothing is prepared, so
    // opened stays false unless this function has run.
    const auto expect = [&] {
        whenModalOpens<TORQ1EdInterp>([&](TORQ1EdInterp *d) {
            opened = true;
            fields = d->PolaMenu;
            d->bZamknij->click();
        });
    };
    load({row(100, 1, "menu"), row(101, 3, "start", 12)});
    w->bInterpretacja->click();
    EXPECT_FALSE(opened);
    load({row(100, 1, "menu"), row(101, 3, "start", 12), row(102, 4, "palety", 7)});
    expect();
    w->bInterpretacja->click();
    EXPECT_TRUE(opened);
    // The fields come from the state row (12) and the row of type 4 (7), sorted ascending and not
    // in menu order. The label row adds none.
    EXPECT_EQ(fields, (std::vector<std::uint16_t>{7, 12}));
}
