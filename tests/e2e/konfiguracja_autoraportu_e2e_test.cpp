// The configuration window driven directly against the emulator over loopback: a definition of
// "Przejazdy" taken from a report's vehicles, applied with "Zastosuj", is stored by the server as
// a pack that unpacks into the files the window wrote.
#include "core/RoboczePaczka.h"
#include "e2e/ServerE2eSupport.h"
#include "reporting/ui/autoreports/RaportyOkresowe2Konf.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <utility>

namespace {

// The fixture saves two process-wide objects, the signal table and the vehicle source, and puts
// both back when it is destroyed, so a test may install its own vehicle list without changing what
// the next test in the same process finds.
class KonfiguracjaAutoRaportuE2E : public velmo::test::LoggedInServerTest
{
protected:
    static QByteArray czytajKonfE2E(const QString &path)
    {
        // An unreadable file yields "(brak)" rather than an empty array, so a file absent from the
        // pack cannot compare equal to an empty local one.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(brak)");
    }
    // The exchange both saves the table and leaves the global null, and as a member initialiser it
    // does so before SetUp runs. The source below is only remembered, not cleared.
    std::shared_ptr<TOBXML_SygnalyPoj> sygnaly = std::exchange(glowny::TabelaSygnalowPoj, nullptr);
    std::shared_ptr<velmo::ZrodloPojazdow> zrodlo = velmo::zrodloPojazdow();
    velmo::test::ScopedScriptedUi ui;
    ~KonfiguracjaAutoRaportuE2E() override
    {
        // GoogleTest runs TearDown before this destructor, and the saved pointers are still alive
        // in its body.
        glowny::TabelaSygnalowPoj = sygnaly;
        velmo::ustawZrodloPojazdow(zrodlo);
    }
};

} // namespace

TEST_F(KonfiguracjaAutoRaportuE2E, AppliedDefinitionIsStoredAsAPackOfTheWrittenFiles)
{
    const std::int32_t sn = vehicle(0).sn;
    // The window's list holds one vehicle whose Id is 1 and whose SN is that of the emulator's
    // first vehicle, so the pack can be checked against a number the server knows.
    std::vector<velmo::TDanePojazdu> v(1);
    v[0].Id = 1;
    v[0].SN = sn;
    v[0].Nazwa = QStringLiteral("Ciągnik 1");
    velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(v));

    TORaportyOkresowe2Konf w;
    w.PokazDialogNowy = [](TORaportyOkresowe_Nowy &d) {
        d.Edit1->setText(QStringLiteral("Przejazdy tygodniowe"));
        d.bOkClick();
    };
    w.PokazOkno = [](TORaportyOkresowe2Konf &o) { o.FormShow(); };
    ASSERT_TRUE(w.NowyZRaportu(QStringLiteral("Przejazdy"), {QString::number(sn)}));
    // The space typed in the dialog is gone. This shortened name is then the stored file's name,
    // the folder inside the pack and the local working folder.
    ASSERT_EQ(w.eNazwaRP->text(), QStringLiteral("Przejazdytygodniowe"));
    w.Uslugi.SNPojazdu = [sn](std::int32_t id) { return id == 1 ? sn : 0; };
    w.Uslugi.KodDanych = [] { return QByteArray("<LG>demo</LG><HS>demo</HS>"); };
    // The file name is appended without a separator, so the folder must arrive with its trailing
    // slash. The text is 16 bytes long, and a short write makes the service return false.
    w.Uslugi.ZapiszOpcje = [](const QString &, const QString &folder) {
        QFile f(folder + QStringLiteral("evrprzej.bic"));
        return f.open(QIODevice::WriteOnly) && f.write("opcje przejazdow") == 16;
    };
    w.eAdresy->addItem(QStringLiteral("biuro@firma.pl"));
    w.TrescNaKoncu = {QStringLiteral("Wiadomość wysłana automatycznie")};
    w.eNazwa->setText(QStringLiteral("Przejazdy floty"));
    w.Button2Click();
    ASSERT_TRUE(ui->messages().isEmpty()) << qPrintable(ui->messages().join(QLatin1Char('\n')));
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(seen("DefAutoRaport"), 1u);
    EXPECT_EQ(lastTag("DefAutoRaport", "NAZWA"), "Przejazdytygodniowe");

    QFile stored(QString::fromStdString(server->backend().filesRoot())
                 + QStringLiteral("/demo/autoraporty/Przejazdytygodniowe"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    QTemporaryDir out;
    QString why;
    ASSERT_TRUE(velmo::unpackReportArchive(stored, out.path(), &why)) << qPrintable(why);
    const QString unpacked = out.path() + QStringLiteral("/Przejazdytygodniowe/");
    const QString local = dir.file(QStringLiteral("TempAutoRP/Przejazdytygodniowe/"));
    QStringList names = QDir(local).entryList(QDir::Files);
    names.sort();
    // The sort is by character code, which puts the capital T of TrescNaKoncu.txt before the
    // lower-case names.
    EXPECT_EQ(names, (QStringList{QStringLiteral("TrescNaKoncu.txt"), QStringLiteral("adresy.txt"),
                                  QStringLiteral("evrprzej.bic"), QStringLiteral("pojazdy.txt")}));
    for (const QString &n : names)
        EXPECT_EQ(czytajKonfE2E(unpacked + n), czytajKonfE2E(local + n)) << qPrintable(n);
    EXPECT_EQ(czytajKonfE2E(unpacked + QStringLiteral("pojazdy.txt")),
              QByteArray::number(sn) + "\r\n");
    // opis.txt is not among the four local files listed above, so the loop does not cover it and
    // its whole text is compared here.
    EXPECT_EQ(czytajKonfE2E(unpacked + QStringLiteral("opis.txt")),
              "TypRaportu = \"Przejazdy\"\r\nOkres = \"Raz na miesiac\"\r\nDokumenty = \"PDF\"\r\n"
              "NazwaWiadomosci \"Przejazdy floty\"\r\nLogin = \"demo\"\r\nHaslo = \"demo\"\r\n");
    EXPECT_FALSE(dir.exists(QStringLiteral("defautorp.xtr")));
}
