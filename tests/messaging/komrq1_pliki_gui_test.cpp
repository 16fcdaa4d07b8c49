// The document manager's window: the vehicle preselected on showing and the list loaded again on
// every choice, the grid's columns, heading and bold unread rows, "Zapisz jako" from the pop-up
// and the double click on a picture.
#include "messaging/ui/KomRQ1_Pliki.h"

#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// Runs the real window against scripted services. The lambdas in u capture the fixture and record
// what the window asks for, so a window must be gone before the fixture is; here each one is a
// local of its test.
class DocumentManagerWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmo::TDanePojazdu a, b;
        a.SN = 10234;
        a.Nazwa = QStringLiteral("WZ 4521K Scania");
        b.SN = 555;
        b.Nazwa = QStringLiteral("DW 1234A Sprinter");
        // The vehicle source is global: without the reset in TearDown the next test would still
        // find these two vehicles.
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector{a, b}));
        // The answer ignores sn and returns all three documents, so the rows stay the same
        // whatever is chosen, while the read marks do not.
        u.listaDokumentow = [this](QByteArrayView sn, QList<QByteArray> &linie) {
            zapytania.append(sn.toByteArray());
            linie = {"<DOK>10234;240305143000;foto_240305143000.jpg</DOK>",
                     "<DOK>10234;240305150000;skan_240305150000.pdf</DOK>",
                     "<DOK>555;240304080000;dowod_240304080000.jpg</DOK>"};
            return 200;
        };
        u.pobierzPlik = [](const QByteArray &, int, QByteArray &dane) {
            dane = "jpeg";
            return 200;
        };
        u.wybierzPlikZapisu = [this](const QString &nazwa) {
            preset = nazwa;
            return folder.file(QStringLiteral("zapis.pdf"));
        };
        u.folderTabel = u.folderProgramu = folder.path();
        // The one mark belongs to vehicle 555: it has no effect while 10234 is chosen and applies
        // once all vehicles are shown.
        ASSERT_TRUE(folder.write(QStringLiteral("QLDTDokumentyRead.txt"),
                                 "555;240304080000;dowod_240304080000.jpg\r\n"));
    }
    void TearDown() override { velmo::ustawZrodloPojazdow(nullptr); }

    QString tekst(const TOKomRQ1_Pliki &w, int r, int c) const
    {
        return w.Model->index(r, c).data().toString();
    }
    bool gruby(const TOKomRQ1_Pliki &w, int r) const
    {
        return w.Model->index(r, 0).data(Qt::FontRole).value<QFont>().bold();
    }

    TempProgramFolder folder;
    ScopedScriptedUi ui;
    TKomRQ1_Pliki::TUslugi u;
    QList<QByteArray> zapytania;
    QString preset;
};

} // namespace

TEST_F(DocumentManagerWindow, ShowingPreselectsTheVehicleAndLoadsTheGrid)
{
    TOKomRQ1_Pliki w(nullptr, u);
    w.SNWybrany = 10234;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Menedżer dokumentów"));
    EXPECT_EQ(w.cbPoj->count(), 3);
    EXPECT_EQ(w.cbPoj->itemText(0), QStringLiteral("Wszystkie"));
    EXPECT_EQ(w.cbPoj->currentText(), QStringLiteral("WZ 4521K Scania"));
    // A single entry: filling the box and preselecting the vehicle must not send a list request
    // apiece.
    EXPECT_EQ(zapytania, QList<QByteArray>{"10234"});
    // the server answered every vehicle's documents; the chosen one's marks only: all bold
    ASSERT_EQ(w.Model->rowCount(), 3);
    // With all rows unread the name decides, "DW" before "WZ"; within the Scania the scan of 15:00
    // comes before the photo of 14:30.
    EXPECT_EQ(tekst(w, 0, 0), QStringLiteral("DW 1234A Sprinter"));
    EXPECT_EQ(tekst(w, 0, 1), QStringLiteral("2024-03-04 08:00:00"));
    EXPECT_EQ(tekst(w, 0, 2), QStringLiteral("dowod"));
    EXPECT_EQ(tekst(w, 1, 2), QStringLiteral("skan"));
    EXPECT_TRUE(gruby(w, 0));

    w.cbPoj->setCurrentIndex(0);
    // The handler is called directly and just the last request is compared, so it does not matter
    // whether setting the index loads the list as well.
    w.cbPojChange();
    EXPECT_EQ(zapytania.last(), QByteArray());
    EXPECT_FALSE(gruby(w, 2)) << "with every vehicle, every mark applies";
    // Now that it is read, the Sprinter's document has dropped from row 0 to row 2, although its
    // vehicle name still sorts first.
    EXPECT_EQ(tekst(w, 2, 2), QStringLiteral("dowod"));

    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(w.Ekran->columnWidth(c), (std::array{135, 135, 218})[size_t(c)]);
    EXPECT_EQ(w.Ekran->verticalHeader()->defaultSectionSize(), 16);
    EXPECT_EQ(w.Model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Pojazd"));
    EXPECT_EQ(w.Model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Nazwa"));
}

TEST_F(DocumentManagerWindow, TheHeadingRunsFromTheColourAt70PercentToTheColour)
{
    TOKomRQ1_Pliki w(nullptr, u);
    w.show();
    QHeaderView *h = w.Ekran->horizontalHeader();
    const QImage img = h->grab().toImage();
    ASSERT_GT(img.height(), 4);
    const QColor gora = img.pixelColor(60, 0);
    const QColor dol = img.pixelColor(60, img.height() - 1);
    // The products are cut, not rounded: 71 * 0.7 = 49.7 gives 49.
    EXPECT_EQ(gora, QColor(169, 0, 49)) << "242, 0, 71 scaled to 70 %";
    // The last pixel row may stop one gradient step short of the full colour. Red spans 242 - 169
    // = 73 levels, so a heading 8 pixels high would step by about 9, within the 12 allowed.
    EXPECT_NEAR(dol.red(), 242, 12);
    EXPECT_NEAR(dol.blue(), 71, 4);
    EXPECT_EQ(dol.green(), 0);
}

TEST_F(DocumentManagerWindow, SaveAsAndADoubleClickOnAPictureMarkTheRowRead)
{
    TOKomRQ1_Pliki w(nullptr, u);
    w.SNWybrany = 10234;
    w.show();
    ASSERT_EQ(tekst(w, 1, 2), QStringLiteral("skan"));
    // The menu handler takes no row, so the selection has to be set first.
    w.Ekran->selectRow(1);
    w.Zapiszjako1Click();
    EXPECT_EQ(preset, QStringLiteral("skan_240305150000.pdf"));
    EXPECT_EQ(folder.read(QStringLiteral("zapis.pdf")), QByteArray("jpeg"));
    // Marking a row does not sort the grid again: otherwise the read scan would move to row 2 and
    // the unread photo to row 1, and both checks would fail.
    EXPECT_FALSE(gruby(w, 1));
    EXPECT_TRUE(gruby(w, 2));

    // a double click on the PDF opens nothing; on the picture it opens temp.jpg
    w.EkranDblClick(w.Model->index(1, 2));
    EXPECT_TRUE(ui->callsOf(QStringLiteral("open")).isEmpty());
    w.EkranDblClick(w.Model->index(2, 2));
    ASSERT_EQ(ui->callsOf(QStringLiteral("open")).size(), 1);
    EXPECT_EQ(ui->callsOf(QStringLiteral("open"))[0].text, folder.file(QStringLiteral("temp.jpg")));
    EXPECT_FALSE(gruby(w, 2));
}
