// The attachments of an order: the request for a file of the cab, the temporary copy that is
// opened (its name confined to the program folder whatever the cab sent), saving under a chosen
// name, and the silence when a file cannot be fetched.
#include "planning/NW_ZleceniaZalaczniki.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace NW_ZleceniaZalaczniki;

class ZalacznikiZlecenia : public ::testing::Test
{
protected:
    // the fetch: what was asked, and the answer given
    TZalacznikiZlecenia::TPobieranie pobieranie()
    {
        return [this](const QByteArray &plik, int lokalizacja, QByteArray &dane) {
            pytania.push_back({plik, lokalizacja});
            dane = odpowiedz;
            return status;
        };
    }
    // every file of the program folder and below it, relative
    QStringList plikiFolderu() const
    {
        QStringList r;
        QDir d(folder.path());
        for (const QFileInfo &f :
             d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            r << f.fileName();
        r.sort();
        return r;
    }

    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    std::vector<std::pair<QByteArray, int>> pytania;
    QByteArray odpowiedz = QByteArray("%PDF-1.4\r\n\x00\x01 skan", 17);
    int status = 200;
};

TEST_F(ZalacznikiZlecenia, TheExtensionKeepsOnlyLettersAndDigitsAfterTheLastDot)
{
    const std::pair<const char *, const char *> cases[] = {
            {"skan.pdf", ".pdf"},
            {"skan", ""},
            {"list.przewozowy.JPG", ".JPG"},
            {"skan.", ""},
            {"skan.p d-f", ".pdf"},
            {"a.pdf/../../evil", ".evil"},
            {"x/..", ""},
            {"skan.tar\\..\\..\\x1", ".x1"},
            {"zdjęcie.jpę", ".jp"},
    };
    for (const auto &[name, ext] : cases)
        EXPECT_EQ(Rozszerzenie(QString::fromUtf8(name)), QString::fromUtf8(ext)) << name;
    EXPECT_EQ(FiltrZapisu(QStringLiteral(".pdf")), QStringLiteral("Pliki pdf (*.pdf)"));
}

// The double click: the file asked by "SN\name" from location 1, written as temp + extension in
// the program folder over an older copy, and opened there.
TEST_F(ZalacznikiZlecenia, OpeningWritesTheTemporaryCopyInsideTheProgramFolder)
{
    struct Case
    {
        const char *name;
        const char *temp;
    };
    const Case cases[] = {
            {"skan.pdf", "temp.pdf"},
            {"skan", "temp"},
            {"skan.pdf/../../../tmp/x", "temp.tmpx"},
            {"..\\..\\evil./..", "temp"},
    };
    TZalacznikiZlecenia z(pobieranie());
    z.VehicleSn = 120044;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ui->clear();
        pytania.clear();
        ASSERT_TRUE(z.Otworz(QString::fromUtf8(k.name)));
        ASSERT_EQ(pytania.size(), 1u);
        EXPECT_EQ(pytania[0].first, "120044\\" + QByteArray(k.name));
        EXPECT_EQ(pytania[0].second, 1);
        EXPECT_EQ(folder.read(QString::fromLatin1(k.temp)), odpowiedz);
        const auto open = ui->callsOf(QStringLiteral("open"));
        ASSERT_EQ(open.size(), 1);
        EXPECT_EQ(open[0].text, folder.file(QString::fromLatin1(k.temp)));
    }
    // nothing but the copies (and what the folder held before) was written
    const QStringList pliki = plikiFolderu();
    for (const QString &p : pliki)
        EXPECT_TRUE(p == u"temp" || p == u"temp.pdf" || p == u"temp.tmpx" || !p.startsWith(u"temp"))
                << p.toStdString();
    // a newer file of the same extension replaces the older copy
    odpowiedz = "druga wersja";
    ASSERT_TRUE(z.Otworz(QStringLiteral("inny.pdf")));
    EXPECT_EQ(folder.read(QStringLiteral("temp.pdf")), QByteArray("druga wersja"));
}

TEST_F(ZalacznikiZlecenia, AFileThatCannotBeFetchedDoesNothing)
{
    for (int refused : {2, 254, 255, 404}) {
        status = refused;
        ui->clear();
        TZalacznikiZlecenia z(pobieranie());
        z.VehicleSn = 5;
        EXPECT_FALSE(z.Otworz(QStringLiteral("skan.pdf")));
        EXPECT_FALSE(z.Zapisz(QStringLiteral("skan.pdf")));
        EXPECT_FALSE(folder.exists(QStringLiteral("temp.pdf")));
        // no message, no dialog, nothing opened; only the wait cursor came and went
        for (const auto &c : ui->calls())
            EXPECT_EQ(c.kind, QStringLiteral("cursor")) << c.kind.toStdString();
    }
}

TEST_F(ZalacznikiZlecenia, SavingAsksForANameWithTheEntrysExtension)
{
    TZalacznikiZlecenia z(pobieranie());
    z.VehicleSn = 5;
    const QString cel = folder.file(QStringLiteral("zapisany skan.pdf"));
    ui->queueSaveFile(cel);
    ASSERT_TRUE(z.Zapisz(QStringLiteral("skan.pdf")));
    EXPECT_EQ(folder.read(QStringLiteral("zapisany skan.pdf")), odpowiedz);
    const auto save = ui->callsOf(QStringLiteral("save"));
    ASSERT_EQ(save.size(), 1);
    EXPECT_EQ(save[0].caption, QStringLiteral("Pliki pdf (*.pdf)"));
    // cancelled: nothing written
    ui->clear();
    EXPECT_FALSE(z.Zapisz(QStringLiteral("inny.pdf")));
    EXPECT_FALSE(folder.exists(QStringLiteral("inny.pdf")));
}

TEST_F(ZalacznikiZlecenia, AWriteThatFailsIsToldNotHidden)
{
    TZalacznikiZlecenia z(pobieranie());
    z.VehicleSn = 5;
    ui->queueSaveFile(folder.file(QStringLiteral("brak/folderu/skan.pdf")));
    EXPECT_FALSE(z.Zapisz(QStringLiteral("skan.pdf")));
    EXPECT_EQ(ui->messages().size(), 1);
}

} // namespace
