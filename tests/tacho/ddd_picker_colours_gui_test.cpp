// The report from card files' two small dialogs: "Lista Kierowców" (the filter while typing, the
// last position selected again, "Wybierz" only with a row) and "Opcje Kolorów" (the file written
// at creation, "Domyślne" without writing, only "OK" taking the edit boxes' colours).
#include "reporting/ui/output/OknoParKolorow.h"
#include "shell/WhenModal.h"
#include "support/TestSupport.h"
#include "tacho/ui/ListaKierowcow_ddd.h"
#include "tacho/ui/RaportCzP_DDD_Opcje.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;
using velmo::test::whenModalOpens;

namespace {

// The row texts are read top to bottom, so one comparison checks which names are listed and also
// their order.
QStringList shown(const TOListaKierowcow_ddd &d)
{
    QStringList out;
    for (int i = 0; i < d.driverLbx->count(); ++i)
        out << d.driverLbx->item(i)->text();
    return out;
}

// The mix of upper and lower case matters: "kow" is found at the start of "Kowalski" and inside
// "NOWAKOWSKI", but not in "Nowak Ewa".
const QStringList kNames{QStringLiteral("Kowalski Jan"), QStringLiteral("Nowak Ewa"),
                         QStringLiteral("NOWAKOWSKI PIOTR"), QStringLiteral("Zieliński Adam")};

TEST(DriverPicker, TypingFiltersFromTheThirdCharacter)
{
    TOListaKierowcow_ddd d;
    d.Names = kNames;
    d.show();
    EXPECT_EQ(shown(d), kNames);
    // Only the first and third names contain "ko", so a filter that started at two characters
    // would hide the other two here.
    QTest::keyClicks(d.SearchTbx, QStringLiteral("ko"));
    EXPECT_EQ(shown(d), kNames) << "two characters filter nothing";
    QTest::keyClicks(d.SearchTbx, QStringLiteral("w"));
    EXPECT_EQ(shown(d), (QStringList{kNames[0], kNames[2]}));
    // Going back to two characters brings the full list back, so the length is judged at each
    // change of the text and not once for all.
    QTest::keyClick(d.SearchTbx, Qt::Key_Backspace);
    EXPECT_EQ(shown(d), kNames);
    // The text is set in one step here, without key events, and the capitals still have to find
    // "Zieliński".
    d.SearchTbx->setText(QStringLiteral("ZIEL"));
    EXPECT_EQ(shown(d), QStringList{kNames[3]});
}

TEST(DriverPicker, ChoosesARowAndSelectsItsPositionAgain)
{
    TOListaKierowcow_ddd d;
    d.Names = kNames;
    // The callback has to be registered before exec(), which does not return until the dialog is
    // closed.
    whenModalOpens<TOListaKierowcow_ddd>([](TOListaKierowcow_ddd *w) {
        EXPECT_TRUE(w->driverLbx->selectedItems().isEmpty());
        EXPECT_FALSE(w->okBtn->isEnabled());
        w->okBtnClick(); // nothing selected: stays open
        EXPECT_TRUE(w->isVisible());
        w->driverLbx->setCurrentRow(2);
        EXPECT_TRUE(w->okBtn->isEnabled());
        QTest::mouseClick(w->okBtn, Qt::LeftButton);
        // If the click did not close the dialog, this ends exec(), so the test fails at the
        // assertion below instead of hanging.
        if (w->isVisible())
            w->reject();
    });
    ASSERT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(d.SelectedIndex, 2);
    EXPECT_EQ(d.SelectedName, kNames[2]);

    // the caller fills the names again; the position chosen last is selected on showing
    d.Names = kNames;
    // The added fifth name shows that the list is filled again on showing. It goes at the end, so
    // row 2 still holds the same name.
    d.Names.append(QStringLiteral("Adamski Piotr"));
    whenModalOpens<TOListaKierowcow_ddd>([](TOListaKierowcow_ddd *w) {
        EXPECT_EQ(w->driverLbx->count(), 5);
        EXPECT_EQ(w->driverLbx->currentRow(), 2);
        EXPECT_TRUE(w->driverLbx->item(2)->isSelected());
        QTest::mouseClick(w->cancelBtn, Qt::LeftButton);
        // The result 5 is neither Accepted nor Rejected, so a cancel button that did nothing fails
        // the check after exec() instead of passing as a cancel.
        if (w->isVisible())
            w->done(5);
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_EQ(d.SelectedName, kNames[2]) << "Anuluj keeps the last choice";

    // a double click chooses; the search text of the last typing filters the opening even below
    // three characters
    d.SearchTbx->setText(QStringLiteral("ow"));
    whenModalOpens<TOListaKierowcow_ddd>([](TOListaKierowcow_ddd *w) {
        // The text was set while the dialog was closed, so the rows come from the filling on
        // showing. "ow" keeps the first three names and drops the last two.
        EXPECT_EQ(shown(*w), (QStringList{kNames[0], kNames[1], kNames[2]}));
        QListWidgetItem *it = w->driverLbx->item(1);
        // The rectangle is in viewport coordinates, so the clicks below go to the viewport and not
        // to the list widget itself.
        const QRect r = w->driverLbx->visualItemRect(it);
        QTest::mouseClick(w->driverLbx->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(w->driverLbx->viewport(), Qt::LeftButton, {}, r.center());
        if (w->isVisible())
            w->reject(); // the double click did not choose
    });
    ASSERT_EQ(d.exec(), QDialog::Accepted);
    // The filter kept the first three names, so row 1 of the short list is also position 1 in
    // Names.
    EXPECT_EQ(d.SelectedIndex, 1);
    EXPECT_EQ(d.SelectedName, kNames[1]);

    // a remembered position past the list selects nothing
    d.SearchTbx->setText(QStringLiteral("ziel"));
    // The position is set before show(), because that is when it is applied. The filter leaves one
    // row, so only row 0 exists and 3 is out of range.
    d.SelectedIndex = 3;
    d.show();
    EXPECT_EQ(d.driverLbx->count(), 1);
    EXPECT_TRUE(d.driverLbx->selectedItems().isEmpty());
    EXPECT_FALSE(d.okBtn->isEnabled());
}

// The colours are read from the palette of the edit box, which is where a picked colour stays
// until it is confirmed. Base is the role a line edit paints its background with.
velmo::TColor fieldBackground(const TORaportCzP_DDD_Opcje &d, int i)
{
    return velmo::fromQColor(d.Pola[std::size_t(i)]->palette().color(QPalette::Base));
}
velmo::TColor fieldText(const TORaportCzP_DDD_Opcje &d, int i)
{
    return velmo::fromQColor(d.Pola[std::size_t(i)]->palette().color(QPalette::Text));
}

TEST(WorkingTimeColourOptions, EntriesSwatchesAndEditBoxes)
{
    // The folder must exist before the dialog is constructed, because the constructor already
    // reads or creates the colour file.
    TempProgramFolder dir;
    TORaportCzP_DDD_Opcje d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Opcje Kolorów"));
    ASSERT_EQ(dir.read(QStringLiteral("rapczaspracyddd.bic")),
              TKoloryCzP_DDD::Bajty(TKoloryCzP_DDD::Domyslne()))
            << "written at creation without a file";
    const char *texts[10] = {"Jazda",
                             "Praca",
                             "Odpoczynek",
                             "Dostępność",
                             "Nieznane",
                             "Jazda ciagła",
                             "Jazda dzienna",
                             "Jazda tygodniowa",
                             "Odpoczynek dzienny",
                             "Odpoczynek tygodniowy"};
    const char *boxes[10]
            = {"rideTbx",     "workTbx",      "restTbx",       "availTbx",     "unknownTbx",
               "ContRideTbx", "DailyRideTbx", "WeeklyRideTbx", "DailyRestTbx", "WeeklyRestTbx"};
    // The ten entries share one index across boxes, swatches, colours and file records. The first
    // five have a background swatch only; from index 5 on there is a text swatch too.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(d.Pola[std::size_t(i)]->text(), QString::fromUtf8(texts[i])) << i;
        EXPECT_EQ(d.Pola[std::size_t(i)]->objectName(), QLatin1String(boxes[i])) << i;
        EXPECT_EQ(fieldBackground(d, i), TKoloryCzP_DDD::Domyslne()[std::size_t(i)].Tlo) << i;
        EXPECT_EQ(fieldText(d, i), 0) << i;
        EXPECT_EQ(d.SwatchTekstu[std::size_t(i)] != nullptr, i >= 5) << i;
    }
    EXPECT_EQ(d.SwatchTla[0]->objectName(), QStringLiteral("rideImg"));
    // The differing capitals in "Weeklyrest" and "WeeklyRest" are part of the object names, and
    // the comparison is case sensitive.
    EXPECT_EQ(d.SwatchTekstu[9]->objectName(), QStringLiteral("WeeklyrestFgImg"));
    EXPECT_EQ(d.SwatchTla[9]->objectName(), QStringLiteral("WeeklyRestBgImg"));

    // a swatch click: the colour dialog for that entry's colour; a cancelled dialog changes nothing
    std::vector<velmo::TColor> asked;
    // An empty optional stands for a cancelled colour dialog. The callback below captures this
    // variable by reference, so the later reset() changes what the next click gets.
    std::optional<velmo::TColor> answer = 0x0000FF;
    d.WybierzKolor = [&](velmo::TColor now) {
        asked.push_back(now);
        return answer;
    };
    d.show();
    QTest::mouseClick(d.SwatchTla[6], Qt::LeftButton);
    QTest::mouseClick(d.SwatchTekstu[6], Qt::LeftButton);
    answer.reset();
    QTest::mouseClick(d.SwatchTla[1], Qt::LeftButton);
    // The cancelled click is in the list as well: the callback is asked with the current colour
    // each time, here background 6, text 6 and background 1.
    EXPECT_EQ(asked, (std::vector<velmo::TColor>{TKoloryCzP_DDD::Domyslne()[6].Tlo, 0,
                                                 TKoloryCzP_DDD::Domyslne()[1].Tlo}));
    EXPECT_EQ(fieldBackground(d, 6), 0x0000FF);
    EXPECT_EQ(fieldText(d, 6), 0x0000FF);
    EXPECT_EQ(fieldBackground(d, 1), TKoloryCzP_DDD::Domyslne()[1].Tlo);
    EXPECT_EQ(d.GetColours(6), TKoloryCzP_DDD::Domyslne()[6]) << "not taken before OK";

    QTest::mouseClick(d.OkBtn, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.GetColours(6), (TParaKolorowCzP_DDD{0x0000FF, 0x0000FF}));
    // Each record takes eight bytes, four for the background and four for the text, so entry 6
    // starts at 6 * 8 = 48. The low byte comes first: 0x0000FF is stored as FF 00 00 00.
    EXPECT_EQ(dir.read(QStringLiteral("rapczaspracyddd.bic")).mid(48, 8),
              QByteArray("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8));
}

TEST(WorkingTimeColourOptions, DefaultsThenCancelAndDroppedSwatches)
{
    TempProgramFolder dir;
    const QString file = QStringLiteral("rapczaspracyddd.bic");
    // a file of two records: the rest black on black
    const QByteArray two("\x00\x00\x00\x00\x10\x20\x30\x00"
                         "\x40\x50\x60\x00\x70\x80\x90\x00",
                         16);
    ASSERT_TRUE(dir.write(file, two));
    TORaportCzP_DDD_Opcje d;
    // Entry 1 is bytes 8 to 15 of the file. With the low byte first, 40 50 60 00 reads as 0x605040
    // and 70 80 90 00 as 0x908070.
    EXPECT_EQ(d.GetColours(1), (TParaKolorowCzP_DDD{0x605040, 0x908070}));
    EXPECT_EQ(d.GetColours(5), TParaKolorowCzP_DDD{});
    EXPECT_EQ(fieldBackground(d, 5), 0);
    // Unlike a missing file, a short one is left as it is when the dialog is created.
    EXPECT_EQ(dir.read(file), two);

    // "Domyślne" then "Anuluj": the entries keep the defaults, the file is not written
    whenModalOpens<TORaportCzP_DDD_Opcje>([](TORaportCzP_DDD_Opcje *w) {
        // The defaults go straight into the entries, while colours picked with a swatch wait in
        // the edit boxes. That is why cancelling undoes the picks but not the defaults.
        QTest::mouseClick(w->DefaultBtn, Qt::LeftButton);
        EXPECT_EQ(fieldBackground(*w, 5), TKoloryCzP_DDD::Domyslne()[5].Tlo);
        QTest::mouseClick(w->CancelBtn, Qt::LeftButton);
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(d.GetColours(i), TKoloryCzP_DDD::Domyslne()[std::size_t(i)]) << i;
    EXPECT_EQ(dir.read(file), two);

    // swatches chosen, then "Anuluj": nothing taken, and the next showing shows the entries
    d.WybierzKolor = [](velmo::TColor) {
        return std::optional<velmo::TColor>(0x00FF00);
    };
    whenModalOpens<TORaportCzP_DDD_Opcje>([](TORaportCzP_DDD_Opcje *w) {
        EXPECT_EQ(fieldBackground(*w, 5), TKoloryCzP_DDD::Domyslne()[5].Tlo) << "defaults shown";
        QTest::mouseClick(w->SwatchTla[0], Qt::LeftButton);
        QTest::mouseClick(w->SwatchTekstu[8], Qt::LeftButton);
        EXPECT_EQ(fieldBackground(*w, 0), 0x00FF00);
        QTest::mouseClick(w->CancelBtn, Qt::LeftButton);
    });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_EQ(d.GetColours(0), TKoloryCzP_DDD::Domyslne()[0]);
    EXPECT_EQ(d.GetColours(8), TKoloryCzP_DDD::Domyslne()[8]);
    EXPECT_EQ(dir.read(file), two);
    // On showing, the boxes are filled from the entries again; otherwise box 0 would still have
    // the dropped 0x00FF00 and "OK" would take it.
    whenModalOpens<TORaportCzP_DDD_Opcje>([](TORaportCzP_DDD_Opcje *w) {
        EXPECT_EQ(fieldBackground(*w, 0), TKoloryCzP_DDD::Domyslne()[0].Tlo);
        EXPECT_EQ(fieldText(*w, 8), 0);
        QTest::mouseClick(w->OkBtn, Qt::LeftButton);
    });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    // "OK" writes all ten entries although nothing was picked this time, so the two-record file is
    // replaced by a full one of 80 bytes.
    EXPECT_EQ(dir.read(file), TKoloryCzP_DDD::Bajty(TKoloryCzP_DDD::Domyslne()));
}

// A colour file that cannot be replaced: "OK" still takes the colours for the report, and the
// error log says the file was not written.
TEST(WorkingTimeColourOptions, AFileThatCannotBeWrittenKeepsTheColours)
{
    TempProgramFolder dir;
    // A directory under the file's name makes both reading and writing fail, without depending on
    // access rights.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("rapczaspracyddd.bic")));
    TORaportCzP_DDD_Opcje d;
    // A file that cannot be read gives the default colours, whereas records missing from a short
    // file come out black.
    EXPECT_EQ(d.GetColours(2), TKoloryCzP_DDD::Domyslne()[2]);
    d.WybierzKolor = [](velmo::TColor) {
        return std::optional<velmo::TColor>(0x123456);
    };
    whenModalOpens<TORaportCzP_DDD_Opcje>([](TORaportCzP_DDD_Opcje *w) {
        QTest::mouseClick(w->SwatchTla[2], Qt::LeftButton);
        QTest::mouseClick(w->OkBtn, Qt::LeftButton);
    });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(d.GetColours(2).Tlo, 0x123456);
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("rapczaspracyddd.bic"))).isDir());
    // The file name is counted, not the lines, so a message that named the file twice would change
    // this number.
    EXPECT_EQ(dir.read(QStringLiteral("errors.txt")).count("rapczaspracyddd.bic"), 2)
            << "the failed read at creation and the failed write";
}

} // namespace
