// "Lista załączników" as the dispatcher uses it: the list of the order's files, "Zapisz" with no
// entry chosen, and the desktop save dialog asking before it replaces a file.
#include "core/ui/QtUiServices.h"
#include "planning/ui/NW_ZleceniaZalaczniki.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class OknoZalacznikow : public ::testing::Test
{
protected:
    velmo::test::TempProgramFolder folder;
    std::vector<QByteArray> pytania;
    TONW_ZleceniaZalaczniki okno{nullptr, [this](const QByteArray &plik, int, QByteArray &dane) {
                                     pytania.push_back(plik);
                                     dane = "bajty " + plik;
                                     return 200;
                                 }};
};

TEST_F(OknoZalacznikow, TheListAndSavingWithNothingChosen)
{
    velmo::test::ScopedScriptedUi ui;
    okno.UstawSN(77);
    okno.UstawListe(QStringLiteral("skan1.jpg\r\nlist.pdf"));
    ASSERT_EQ(okno.FileListBox->count(), 2);
    EXPECT_EQ(okno.FileListBox->item(1)->text(), QStringLiteral("list.pdf"));
    okno.bZapiszClick();
    const auto m = ui->callsOf(QStringLiteral("message"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].text, QStringLiteral("Niew wybrano pliku"));
    EXPECT_EQ(m[0].caption, QString());
    EXPECT_TRUE(pytania.empty());
    // a new list replaces the old one
    okno.UstawListe(QStringLiteral("inny.png"));
    EXPECT_EQ(okno.FileListBox->count(), 1);
    // the double click on an entry fetches it for the vehicle and opens the copy
    okno.FileListBox->setCurrentRow(0);
    okno.FileListBoxDblClick();
    ASSERT_EQ(pytania.size(), 1u);
    EXPECT_EQ(pytania[0], QByteArray("77\\inny.png"));
    EXPECT_EQ(folder.read(QStringLiteral("temp.png")), QByteArray("bajty 77\\inny.png"));
}

// Saving twice to one name: the second time the desktop's dialog asks first; "No" keeps the file.
TEST_F(OknoZalacznikow, TheSaveDialogAsksBeforeReplacingAFile)
{
    velmo::QtUiServices qt;
    velmo::setUi(&qt);
    okno.UstawSN(77);
    okno.UstawListe(QStringLiteral("list.pdf"));
    okno.FileListBox->setCurrentRow(0);
    const QString cel = folder.file(QStringLiteral("kopia.pdf"));

    // Drives the modal dialogs: the save dialog gets the name and is accepted; a question that
    // comes is answered with `answer`; a dialog still open after its acceptance ran is cancelled.
    // The cancel waits for the acceptance itself, not for a later tick: under load a tick can
    // come between the posted acceptance and its running, and must not cancel the dialog then.
    const auto save = [&](QMessageBox::StandardButton answer) {
        QString question;
        bool named = false;
        bool accepted = false;
        QTimer t;
        t.setInterval(20);
        QObject::connect(&t, &QTimer::timeout, [&] {
            // the question first: it is open over the dialog that asked it
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    question = box->text();
                    box->button(answer)->click();
                    return;
                }
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible()) {
                    if (!named) {
                        named = true;
                        // accepted from an event of its own: the question it may ask waits in a
                        // nested loop in which this timer must still tick. The name goes into the
                        // name field itself: selectFile() leaves a field that has the focus alone,
                        // and the dialog's activation gives it the focus at a moment of its own.
                        QTimer::singleShot(0, d, [d, &accepted, &cel] {
                            auto *e = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                            if (!e) {
                                ADD_FAILURE() << "the save dialog has no name field";
                                d->reject();
                                return;
                            }
                            e->setText(cel);
                            static_cast<QDialog *>(d)->accept();
                            accepted = true;
                        });
                    } else if (accepted) {
                        d->reject();
                    }
                    return;
                }
        });
        t.start();
        okno.bZapiszClick();
        return question;
    };
    EXPECT_EQ(save(QMessageBox::No), QString()) << "a new name is not asked about";
    EXPECT_EQ(folder.read(QStringLiteral("kopia.pdf")), QByteArray("bajty 77\\list.pdf"));
    ASSERT_TRUE(folder.write(QStringLiteral("kopia.pdf"), "starsza"));
    EXPECT_TRUE(save(QMessageBox::No).contains(QStringLiteral("kopia.pdf")));
    EXPECT_EQ(folder.read(QStringLiteral("kopia.pdf")), QByteArray("starsza"));
    EXPECT_FALSE(save(QMessageBox::Yes).isEmpty());
    EXPECT_EQ(folder.read(QStringLiteral("kopia.pdf")), QByteArray("bajty 77\\list.pdf"));
    velmo::setUi(nullptr);
}

} // namespace
