// The windows of the area editor offscreen: "Nowy obszar" (its values at showing, the icon picker
// and the colour dialog, its three results) and "Obszary" over the model (showing, the list's
// grid, the header press, the later controls, "Zamknij" against the close box), both installed
// into the model as the start-up installs them.
#include "maps/DefinicjaObszaru.h"
#include "maps/EdycjaObszarow.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/editors/EdycjaObszarowOkno.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/DOZParams.h"
#include "shell/ui/EdycjaObszarow_Nowy.h"
#include "tables/OtwarteEdytory.h"
#include "tables/TabeleWspolne.h"
#include "tables/TablesTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Each test starts from three areas already saved by the model and read back by the windows. The
// windows take the model by reference and are locals of the test bodies, so they are gone before
// TearDown destroys the model.
class AreaWindows : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui_);
        m = std::make_unique<TOEdycjaObszarow>();
        // The last value fills L1, and its lowest bit decides whether the area gets a server id:
        // "Baza" (0) has none, "Magazyn" (1) gets 2 and "Parking" (3) gets 3. Only "Magazyn" has a
        // first category, which the sorting test relies on. All three begin as polygons with the
        // same three vertices.
        for (auto [id, name, l1] :
             {std::tuple{1, "Baza", 0}, {2, "Magazyn", 1}, {3, "Parking", 3}}) {
            auto r = std::make_unique<TRekObszary>();
            r->ID = id;
            r->IDSRV = (l1 & 1) ? id : 0;
            r->NZ = QString::fromUtf8(name);
            r->K1 = id == 2 ? QStringLiteral("Klient") : QString();
            r->L1 = l1;
            r->WW = {{19000000, 52000000}, {19100000, 52100000}, {19200000, 52000000}};
            m->TabelaObszarow->Dodaj(std::move(r));
        }
        ASSERT_TRUE(m->Zapisz());
    }
    void TearDown() override
    {
        // The model goes first, while the scripted services are still installed. The shared table
        // is global and would outlive the test, so it is dropped too: the close box test expects
        // to find it empty.
        m.reset();
        setUi(nullptr);
        glowny::TabelaObszarow.reset();
    }
    // Reads the file into a new table instead of asking the model, so the answer is what was
    // really saved and not what is held in memory. An unknown id gives a null string, which
    // compares equal to an empty one.
    QString nameOnDisk(std::int32_t id) const
    {
        TOBXML_Obszary t;
        t.WczytajZProstokatami();
        const TRekObszary *r = t.ObszarWgId(id);
        return r ? r->NZ : QString();
    }

    ScriptedUiServices ui_;
    std::unique_ptr<TOEdycjaObszarow> m;
};

} // namespace

TEST_F(AreaWindows, NewAreaDialogStartsBlueOnSymbolZeroAndGivesItsThreeResults)
{
    // The two choosers are replaced by functions, so no nested window opens. The icon picker
    // answers with a symbol number, or -1 when cancelled; the colour dialog answers with a colour,
    // or an empty optional when cancelled.
    TOEdycjaObszarow_Nowy d;
    d.WybierzIkone = [] {
        return 7;
    };
    d.WybierzKolor = [](TColor start) -> std::optional<TColor> {
        EXPECT_EQ(start, kolorRGB(0, 0, 255));
        return kolorRGB(200, 0, 0);
    };
    d.show();
    // Delivers the events queued by the showing before the starting values and the focus are read.
    QApplication::processEvents();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Nowy obszar"));
    EXPECT_EQ(d.Wynik, 0);
    EXPECT_EQ(d.Symbol, 0);
    EXPECT_EQ(d.Kolor, kolorRGB(0, 0, 255));
    EXPECT_EQ(d.focusWidget(), d.Edit1);
    EXPECT_EQ(d.Edit1->maxLength(), 40);

    d.ImSymbolDblClick();
    d.Image1DblClick();
    d.Edit1->setText(QStringLiteral("Klient - Zgierz"));
    d.CheckBox1->setChecked(true);
    d.Button3->click();
    // The result tells how the dialog ended: 2 after Button3, 1 after Button1, 0 when it was
    // closed in another way. The other fields carry the values entered.
    const TWynikNowegoObszaru w = d.Odczytaj();
    EXPECT_EQ(w.Wynik, 2);
    EXPECT_EQ(w.Nazwa, QStringLiteral("Klient - Zgierz"));
    EXPECT_EQ(w.Symbol, 7);
    EXPECT_EQ(w.Kolor, kolorRGB(200, 0, 0));
    EXPECT_TRUE(w.Serwerowy);

    // a cancelled picker and colour dialog change nothing; a new showing starts over
    d.WybierzIkone = [] {
        return -1;
    };
    d.WybierzKolor = [](TColor) {
        return std::optional<TColor>();
    };
    // The same object is shown again while it still holds symbol 7 and the red colour. The 0 and
    // the blue expected below therefore prove two things: the showing reset them, and the
    // cancelled choosers left them alone.
    d.show();
    QApplication::processEvents();
    d.ImSymbolDblClick();
    d.Image1DblClick();
    EXPECT_EQ(d.Symbol, 0);
    EXPECT_EQ(d.Kolor, kolorRGB(0, 0, 255));
    d.Button1->click();
    EXPECT_EQ(d.Odczytaj().Wynik, 1);
    // The previous showing ended with 1. Without a reset at showing, closing the dialog here would
    // still report that old result.
    d.show();
    QApplication::processEvents();
    d.close();
    EXPECT_EQ(d.Odczytaj().Wynik, 0) << "closed otherwise";
}

TEST_F(AreaWindows, TheWindowListsTheAreasSortsByAHeaderPressAndKeepsLaterControlsDisabled)
{
    TOEdycjaObszarowOkno w(*m);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.objectName(), QStringLiteral("TOEdycjaObszarow")) << "F1 finds its page by it";
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Obszary"));
    EXPECT_TRUE(otwarteEdytory().OtwartaEdycjaObszarow);
    EXPECT_EQ(w.ModelEkranu->rowCount(), 3);
    EXPECT_EQ(w.ModelEkranu->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nazwa"));
    // The rows start in name order, Baza, Magazyn, Parking, so row 2 is "Parking", one of the two
    // areas with a server id.
    EXPECT_EQ(w.ModelEkranu->index(2, 5).data().toString(), QStringLiteral("Serwerowy"));
    EXPECT_EQ(w.edNazwa->text(), QStringLiteral("Baza"));
    EXPECT_TRUE(w.Ekran->header()->isBold(1)) << "sorted by the name";
    for (QPushButton *b : {w.bEksport, w.bImport, w.bImportCSV, w.bEksportCSV})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString() << ": the area files";
    EXPECT_TRUE(w.bEksportujNaSerwer->isEnabled()) << "the synchronisation window";

    // a press on "Kategoria1": areas with one first
    QHeaderView *header = w.Ekran->table()->horizontalHeader();
    // A header view takes its mouse events on its viewport, so the click is sent there, at the
    // middle of section 2. The section's position is asked for in viewport coordinates, which
    // keeps the point right whatever the column widths are.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + header->sectionSize(2) / 2,
                             header->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(w.Logika.KolumnaSortowania(), 2);
    EXPECT_EQ(w.ModelEkranu->index(0, 1).data().toString(), QStringLiteral("Magazyn"));
    EXPECT_TRUE(w.Ekran->header()->isBold(2));

    // choosing a row in the grid selects the area
    w.Ekran->table()->setCurrentIndex(w.Ekran->table()->model()->index(2, 1));
    // After the sort by category the rows are Magazyn, Baza, Parking, so row 2 leads to id 3. A
    // selection that still used the name order would give the same id here; the order itself is
    // checked above by row 0.
    EXPECT_EQ(w.Logika.BiezacyId(), 3);
    EXPECT_EQ(w.edNazwa->text(), QStringLiteral("Parking"));
    w.reject();
    EXPECT_FALSE(otwarteEdytory().OtwartaEdycjaObszarow);
}

TEST_F(AreaWindows, ZamknijStoresTheTypedNameAndTheCloseBoxDoesNot)
{
    TOEdycjaObszarowOkno w(*m);
    w.show();
    QApplication::processEvents();
    w.edNazwa->setText(QStringLiteral("Baza nowa"));
    w.close(); // the window's own close box
    // The typed name has reached neither the file nor the shared table, which is still not loaded.
    EXPECT_EQ(nameOnDisk(1), QStringLiteral("Baza"));
    EXPECT_FALSE(glowny::TabelaObszarow);

    // Showing the same window again must drop the text typed before. Otherwise the next "Zamknij"
    // would store a name the user had abandoned.
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.edNazwa->text(), QStringLiteral("Baza"));
    w.edNazwa->setText(QStringLiteral("Baza nowa"));
    w.bZamknij->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(nameOnDisk(1), QStringLiteral("Baza nowa"));
    // An assertion that stops the test, because the next line dereferences the table.
    ASSERT_TRUE(glowny::TabelaObszarow) << "the shared table read again";
    EXPECT_EQ(glowny::TabelaObszarow->ObszarWgId(1)->NZ, QStringLiteral("Baza nowa"));
}

TEST_F(AreaWindows, AReopenedEditorComesBackWhereTheUserLeftIt)
{
    TOEdycjaObszarowOkno w(*m);
    w.show();
    QApplication::processEvents();
    // moved and sized by the user through the window manager, not by the program
    ASSERT_TRUE(w.windowHandle());
    // The geometry is set on the native window and not on the widget, so Qt sees it as a change
    // coming from outside. The native window exists only after the first showing, hence the check
    // before it.
    w.windowHandle()->setGeometry(QRect(140, 90, 900, 600));
    QApplication::processEvents();
    const QRect tam = w.geometry();
    ASSERT_EQ(tam, QRect(140, 90, 900, 600));
    // Several rounds are needed to catch a drift: an error of a few pixels at each opening would
    // add up. The first showing above counts as opening 1, so the message for i = 0 says 2.
    for (int i = 0; i < 3; ++i) {
        w.reject();
        QApplication::processEvents();
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(w.geometry(), tam) << "opening " << i + 2;
    }
    w.reject();
}

TEST_F(AreaWindows, LookingAtTheDetailsOfAServerAreaChangesNothing)
{
    // a validity time of day and a description with CR LF, which the controls show otherwise
    TRekObszary *r = m->TabelaObszarow->ObszarWgId(2);
    // The half is the time of day, the part that a control showing only the date would lose if its
    // value were written back.
    r->DW = 46000.5;
    r->OP = QStringLiteral("brama B\r\nrampa 3");
    r->T1 = -1;
    // Saved before the window is made, so the file already holds the values that the end of the
    // test compares with.
    ASSERT_TRUE(m->Zapisz());
    TOEdycjaObszarowOkno w(*m);
    w.show();
    QApplication::processEvents();
    w.Ekran->table()->setCurrentIndex(w.Ekran->table()->model()->index(1, 1));
    ASSERT_EQ(w.Logika.BiezacyId(), 2);
    // Both detail pages are visited so that their controls are filled from the record. Only then
    // could "Zamknij" write back a shortened date or changed line ends.
    w.PageControl1->setCurrentIndex(1);
    w.PageControl1->setCurrentIndex(2);
    w.bZamknij->click();
    TOBXML_Obszary t;
    t.WczytajZProstokatami();
    EXPECT_EQ(t.ObszarWgId(2)->L1, 1) << "not marked as changed";
    EXPECT_EQ(t.ObszarWgId(2)->DW, 46000.5);
    EXPECT_EQ(t.ObszarWgId(2)->OP, QStringLiteral("brama B\r\nrampa 3"));
    EXPECT_EQ(t.ObszarWgId(2)->T1, -1);
}

TEST_F(AreaWindows, InstalledDialogAndEditorOpenTheNewAreaOnEdytuj)
{
    // Fills the model's two callbacks, Dialog and Pokaz, which NowyObszar needs below to open the
    // windows.
    zainstalujOknaEdycjiObszarow(*m);
    ASSERT_TRUE(m->Dialog);
    ASSERT_TRUE(m->Pokaz);
    std::int32_t shownId = 0;
    QString shownName;
    // the dialog answers "Edytuj", then the editor shows the new area and is closed: a timer
    // answers whichever of them is the modal window
    bool answered = false;
    // NowyObszar returns only after both modal windows are closed, so nothing after the call can
    // answer them. The repeating timer fires inside their event loops and handles whichever window
    // is active at that moment.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // The flag keeps a later tick from clicking the dialog a second time if it is still the
        // active modal window.
        if (auto *d = qobject_cast<TOEdycjaObszarow_Nowy *>(modal); d && !answered) {
            answered = true;
            d->Edit1->setText(QStringLiteral("Nowy klient"));
            d->Button3->click();
        } else if (auto *e = qobject_cast<TOEdycjaObszarowOkno *>(modal)) {
            shownId = e->Logika.BiezacyId();
            shownName = e->edNazwa->text();
            e->bZamknij->click();
        }
    });
    answer.start();
    m->NowyObszar(nullptr, 52.0, 19.0, 52.01, 19.02);
    // Ids 1 to 3 are taken by the fixture's areas, so the new one gets 4.
    EXPECT_EQ(shownId, 4);
    EXPECT_EQ(shownName, QStringLiteral("Nowy klient"));
    EXPECT_EQ(nameOnDisk(4), QStringLiteral("Nowy klient"));
    EXPECT_FALSE(otwarteEdytory().OtwartaEdycjaObszarow);
}

TEST_F(AreaWindows, TheLocationSymbolAndColourControlsFollowTheSelectedAreasShape)
{
    // a rectangle, a polygon and an address area
    TRekObszary *prostokat = m->TabelaObszarow->ObszarWgId(1);
    // The kind of shape follows from the data present: vertices in WW make a polygon, addresses in
    // WA an address area, and otherwise the corners X1 to Y2 make a rectangle. The fixture's
    // vertices must therefore be cleared first.
    prostokat->WW.clear();
    prostokat->X1 = 19.49;
    prostokat->X2 = 19.51;
    prostokat->Y1 = 52.19;
    prostokat->Y2 = 52.21;
    TRekObszary *adresowy = m->TabelaObszarow->ObszarWgId(3);
    adresowy->WW.clear();
    Robocze::FiveTextRecord a;
    a.texts[0] = "Polska";
    a.texts[1] = "mazowieckie";
    adresowy->WA = {a};
    ASSERT_TRUE(m->Zapisz());

    TOEdycjaObszarowOkno w(*m);
    w.WybierzIkone = [] { return 5; };
    w.WybierzKolor = [](TColor) { return std::optional<TColor>(kolorRGB(10, 20, 30)); };
    w.show();
    QApplication::processEvents();
    w.PageControl1->setCurrentIndex(1);
    ASSERT_EQ(w.Logika.BiezacyId(), 1);
    EXPECT_TRUE(w.wyglad->isEnabled());
    EXPECT_TRUE(w.cbWsp->isChecked());
    EXPECT_FALSE(w.cbAdr->isChecked());
    EXPECT_TRUE(w.edx->isEnabled());
    EXPECT_FALSE(w.Button12->isEnabled());
    // The corners 19.49 and 19.51 lie 0.01 degree either side of the centre. At latitude 52.2 that
    // is about 1112 m times the cosine, 0.613, so about 681 m.
    EXPECT_EQ(w.edx->text().toInt(), 681) << "the distance from the centre to the east edge";

    // a negative size typed and the edit left: 0, the corners at the centre in that direction
    w.edx->setText(QStringLiteral("-5"));
    QFocusEvent wyjscie(QEvent::FocusOut);
    // Sent straight to the edit, so its handling of leaving runs without a real change of focus.
    // sendEvent does not take ownership, so the event can live on the stack.
    QApplication::sendEvent(w.edx, &wyjscie);
    EXPECT_EQ(w.edx->text(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(w.Logika.Robocza.X1, w.Logika.Robocza.X2);
    EXPECT_TRUE(w.Logika.ZmianaProstokata);

    // "Zmień symbol" and the colour sample
    w.Button11->click();
    EXPECT_EQ(w.Logika.Robocza.IK, 5);
    EXPECT_EQ(w.Logika.Wiersz(1)->IK, 5) << "the selected row shows the new symbol at once";
    QTest::mouseClick(w.ImKolor, Qt::LeftButton);
    EXPECT_EQ(TColor(w.Logika.Robocza.KL), kolorRGB(10, 20, 30));
    EXPECT_TRUE(w.Logika.ZmianaSymbolu && w.Logika.ZmianaKoloru);

    // the two boxes exclude each other and change no data
    w.cbAdr->click();
    EXPECT_FALSE(w.cbWsp->isChecked());
    EXPECT_FALSE(w.edx->isEnabled());
    // The ticked box changes only what is shown: the area is still a rectangle in the logic.
    EXPECT_EQ(w.Logika.TrybLokalizacji(), int(TEdycjaObszarowLogika::LokProstokat));

    // the polygon: its centre and size only shown; the address area: the address box ticked
    const auto wybierz = [&w](int wiersz) {
        // Going back to page 0 first makes every call enter page 1 anew, with the newly chosen
        // area.
        w.PageControl1->setCurrentIndex(0);
        w.Ekran->table()->setCurrentIndex(w.Ekran->table()->model()->index(wiersz, 1));
        w.PageControl1->setCurrentIndex(1);
    };
    wybierz(1);
    ASSERT_EQ(w.Logika.BiezacyId(), 2);
    EXPECT_TRUE(w.cbWsp->isChecked());
    // The coordinates box is ticked for a polygon as well, but its fields stay locked.
    EXPECT_FALSE(w.ex0->isEnabled());
    wybierz(2);
    ASSERT_EQ(w.Logika.BiezacyId(), 3);
    EXPECT_TRUE(w.cbAdr->isChecked());
    EXPECT_FALSE(w.cbWsp->isChecked());
    EXPECT_FALSE(w.edx->isEnabled());

    w.bZamknij->click();
    TOBXML_Obszary t;
    t.WczytajZProstokatami();
    // Area 1 was edited before areas 2 and 3 were selected, so this also shows that its changes
    // survive moving to other rows.
    EXPECT_EQ(t.ObszarWgId(1)->IK, 5);
    EXPECT_EQ(TColor(t.ObszarWgId(1)->KL), kolorRGB(10, 20, 30));
    EXPECT_DOUBLE_EQ(t.ObszarWgId(1)->X1, t.ObszarWgId(1)->X2);
}

TEST_F(AreaWindows, TheDrawingWindowIsSeededWithTheShapeAndItsResultReplacesIt)
{
    TOEdycjaObszarowOkno w(*m);
    w.show();
    QApplication::processEvents();
    w.PageControl1->setCurrentIndex(1);
    ASSERT_EQ(w.Logika.BiezacyId(), 1);
    ASSERT_TRUE(w.Button1->isEnabled());
    // a polygon area: the window gets its vertices; a rectangle drawn there replaces them
    w.RysujObszar = [](TDefinicjaObszaruLogika &l) {
        // The function stands in for the drawing window and receives the logic already seeded from
        // the area's three vertices.
        EXPECT_TRUE(l.JestWielokat);
        EXPECT_EQ(l.Wierzcholki.size(), 3u);
        EXPECT_FALSE(l.JestProstokat);
        l.JestProstokat = true;
        // The first corner is deliberately the north-east one. The stored rectangle must come out
        // ordered, with X1 = 19.49 and X2 = 19.51.
        l.Szer1 = 52.21;
        l.Dlug1 = 19.51;
        l.Szer2 = 52.19;
        l.Dlug2 = 19.49;
        l.Zatwierdzono = true;
    };
    w.Button1->click();
    // A reference to the working copy, so the checks after the second click see its current state.
    // The earlier X1 is copied to a plain double for that reason: compared through the reference
    // it would only be compared with itself.
    const TKopiaRoboczaObszaru &k = w.Logika.Robocza;
    EXPECT_TRUE(k.WW.empty());
    EXPECT_LT(k.X1, k.X2);
    EXPECT_LT(k.Y1, k.Y2) << "stored from south-west to north-east";
    EXPECT_TRUE(w.Logika.ZmianaProstokata);
    EXPECT_TRUE(w.edx->isEnabled()) << "now a rectangle: its centre and size can be typed";

    // cancelled: nothing changes
    const double x1 = k.X1;
    w.RysujObszar = [](TDefinicjaObszaruLogika &l) {
        EXPECT_TRUE(l.JestProstokat) << "seeded with the rectangle";
        l.JestProstokat = false;
        // Without this confirmation the cleared rectangle flag must be ignored and the area must
        // keep its corners.
        l.Zatwierdzono = false;
    };
    w.Button1->click();
    EXPECT_DOUBLE_EQ(w.Logika.Robocza.X1, x1);
}
