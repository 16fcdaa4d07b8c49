// The attachments dialog: the names of the list it is given, "Dodaj" through the open dialog with
// its file types, "Usuń" only after a Yes, and both changes made in the caller's list.
#include "messaging/ui/KomRQ2_Zalaczniki.h"

#include "support/TestSupport.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

QStringList nazwy(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r.append(l->item(i)->text());
    return r;
}

} // namespace

TEST(AttachmentsDialog, AddsAndRemovesInTheCallersListShowingFileNames)
{
    TempProgramFolder folder;
    ScopedScriptedUi ui;
    ASSERT_TRUE(folder.write(QStringLiteral("zdjecie"), "x"));
    QStringList lista{QStringLiteral("/dane/trasy/trs241201101500.trz"),
                      QStringLiteral("/dane/Rozkład_dnia.pdf")};
    TOKomRQ2_Zalaczniki d(lista);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Załączniki"));
    EXPECT_EQ(nazwy(d.ListBox1), (QStringList{QStringLiteral("trs241201101500.trz"),
                                              QStringLiteral("Rozkład_dnia.pdf")}));

    // "Dodaj": cancelled, a chosen file, a typed name without extension, one that exists as typed
    ui->queueOpenFile(QString());
    ui->queueOpenFile(QStringLiteral("/dane/skan.png"));
    ui->queueOpenFile(QStringLiteral("/dane/foto"));
    ui->queueOpenFile(folder.file(QStringLiteral("zdjecie")));
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(d.bDodaj, Qt::LeftButton);
    EXPECT_EQ(lista,
              (QStringList{QStringLiteral("/dane/trasy/trs241201101500.trz"),
                           QStringLiteral("/dane/Rozkład_dnia.pdf"),
                           QStringLiteral("/dane/skan.png"), QStringLiteral("/dane/foto.jpg"),
                           folder.file(QStringLiteral("zdjecie"))}));
    EXPECT_EQ(nazwy(d.ListBox1).mid(2),
              (QStringList{QStringLiteral("skan.png"), QStringLiteral("foto.jpg"),
                           QStringLiteral("zdjecie")}));
    const auto wybory = ui->callsOf(QStringLiteral("openFile"));
    ASSERT_EQ(wybory.size(), 4);
    EXPECT_EQ(wybory[0].caption,
              QStringLiteral("JPG (*.jpg);;PNG (*.png);;PDF (*.pdf);;XLS (*.xls);;"
                             "APK (*.apk);;Trasa Map&Guide (*.bcr)"));

    // "Usuń": nothing selected asks nothing; No keeps the entry; Yes removes it from both
    d.ListBox1->setCurrentRow(-1);
    QTest::mouseClick(d.bUsun, Qt::LeftButton);
    EXPECT_TRUE(ui->callsOf(QStringLiteral("yesno")).isEmpty());
    d.ListBox1->setCurrentRow(1);
    ui->queueYesNo(false);
    QTest::mouseClick(d.bUsun, Qt::LeftButton);
    EXPECT_EQ(lista.size(), 5);
    ui->queueYesNo(true);
    QTest::mouseClick(d.bUsun, Qt::LeftButton);
    EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), 2);
    EXPECT_EQ(lista.size(), 4);
    EXPECT_FALSE(lista.contains(QStringLiteral("/dane/Rozkład_dnia.pdf")));
    EXPECT_EQ(nazwy(d.ListBox1),
              (QStringList{QStringLiteral("trs241201101500.trz"), QStringLiteral("skan.png"),
                           QStringLiteral("foto.jpg"), QStringLiteral("zdjecie")}));

    QTest::mouseClick(d.bZamknij, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
}
