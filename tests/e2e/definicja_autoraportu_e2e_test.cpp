// The automatic-report definition written, packed and uploaded to the emulator over loopback by
// the configuration window's "Zastosuj": the stored pack read back and unpacked into the same
// files as the working folder (with opis.txt, which only the server keeps), and a pack that could
// reach outside its folder refused.
#include "core/Cp1250.h"
#include "core/RoboczePaczka.h"
#include "e2e/ServerE2eSupport.h"
#include "platform/ProgramFolder.h"
#include "reporting/autoreports/RaportyOkresowe2KonfZapis.h"
#include "server/XMLDataBin.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <utility>

namespace {

// Takes a report definition through writing, packing and upload, then compares the pack stored by
// the emulator with the working folder and loads it the way an unattended run does. A second test
// sends a pack built byte by byte and expects a refusal with nothing stored. The fixture empties
// the global signal table before SetUp and puts it back in its destructor, after TearDown, so
// tests that follow find it unchanged.
class DefinicjaAutoRaportuE2E : public velmo::test::LoggedInServerTest
{
protected:
    // The path in the emulator's own storage, so a test can open what was kept or see that nothing
    // was.
    QString storedPack(const QString &name) const
    {
        return QString::fromStdString(server->backend().filesRoot())
               + QStringLiteral("/demo/autoraporty/") + name;
    }
    // A file that cannot be opened gives a marker text and not an empty array, so a missing file
    // differs from an empty one.
    static QByteArray readAllDefE2E(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(brak)");
    }
    std::shared_ptr<TOBXML_SygnalyPoj> sygnaly = std::exchange(glowny::TabelaSygnalowPoj, nullptr);
    ~DefinicjaAutoRaportuE2E() override { glowny::TabelaSygnalowPoj = sygnaly; }
};

} // namespace

TEST_F(DefinicjaAutoRaportuE2E, TheStoredPackUnpacksIntoTheWrittenFolder)
{
    // Both files must be in the program folder before Zastosuj runs, since they are expected in
    // the definition's folder afterwards.
    ASSERT_TRUE(dir.write(QStringLiteral("config2.cfg"), "interfejs"));
    ASSERT_TRUE(dir.write(QStringLiteral("evrprzej.bic"), "opcje przejazdow"));
    const std::int32_t sn = vehicle(0).sn;

    TStanDefinicjiAR s;
    s.Typ = QStringLiteral("Przejazdy");
    s.Podmioty = {1, 77};
    s.Adresy = {QStringLiteral("biuro@firma.pl")};
    s.TrescNaKoncu = {QStringLiteral("Wiadomość wysłana automatycznie")};
    s.PDF = true;
    s.NazwaWiadomosci = QStringLiteral("Przejazdy floty");
    TUslugiDefinicjiAR u;
    // Of the subjects 1 and 77 only the first has a vehicle, so pojazdy.txt must hold its serial
    // number and then 0; the unknown one keeps its line.
    u.SNPojazdu = [sn](std::int32_t id) {
        return id == 1 ? sn : 0;
    };
    u.KodDanych = [] {
        return QByteArray("<LG>demo</LG><HS>demo</HS>");
    };
    // The file name is appended directly, so folder has to end with a slash. QFile::copy does not
    // overwrite and returns false if the target exists.
    u.ZapiszOpcje = [](const QString &, const QString &folder) {
        return QFile::copy(velmo::programPath(QStringLiteral("evrprzej.bic")),
                           folder + QStringLiteral("evrprzej.bic"));
    };
    QString blad;
    ASSERT_EQ(RaportyOkresowe2Konf::Zastosuj(s, QStringLiteral("Przejazdy1"), u, &blad), 200)
            << qPrintable(blad);
    EXPECT_EQ(seen("DefAutoRaport"), 1u);
    EXPECT_EQ(lastTag("DefAutoRaport", "NAZWA"), "Przejazdy1");

    QFile stored(storedPack(QStringLiteral("Przejazdy1")));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    QTemporaryDir out;
    QString why;
    ASSERT_TRUE(velmo::unpackReportArchive(stored, out.path(), &why)) << qPrintable(why);
    // The archive carries the definition's folder, so the files land one level below the temporary
    // directory.
    const QString unpacked = out.path() + QStringLiteral("/Przejazdy1/");
    const QString local = dir.file(QStringLiteral("TempAutoRP/Przejazdy1/"));

    const QStringList names{QStringLiteral("TrescNaKoncu.txt"), QStringLiteral("adresy.txt"),
                            QStringLiteral("config2.cfg"), QStringLiteral("evrprzej.bic"),
                            QStringLiteral("pojazdy.txt")};
    QStringList localNames = QDir(local).entryList(QDir::Files);
    // The default sort is case-sensitive and puts TrescNaKoncu.txt before adresy.txt, as in names.
    // The listing takes files only, so a subfolder does not disturb the comparison.
    localNames.sort();
    EXPECT_EQ(localNames, names) << "opis.txt is deleted after the upload";
    for (const QString &n : names)
        EXPECT_EQ(readAllDefE2E(unpacked + n), readAllDefE2E(local + n)) << qPrintable(n);
    EXPECT_EQ(readAllDefE2E(unpacked + QStringLiteral("pojazdy.txt")),
              QByteArray::number(sn) + "\r\n0\r\n");
    EXPECT_EQ(readAllDefE2E(unpacked + QStringLiteral("opis.txt")),
              "TypRaportu = \"Przejazdy\"\r\nOkres = \"Raz na miesiac\"\r\nDokumenty = \"PDF\"\r\n"
              "NazwaWiadomosci \"Przejazdy floty\"\r\nLogin = \"demo\"\r\nHaslo = \"demo\"\r\n");
    EXPECT_TRUE(QDir(unpacked + QStringLiteral("AR_BazyXML")).exists());
    EXPECT_FALSE(dir.exists(QStringLiteral("defautorp.xtr")));

    // the unpacked folder is one the unattended run's start reads as written
    g.ConfigCfg.KatalogAutoRaportow = out.path() + QLatin1Char('/');
    g.NazwaSzablonuAuto = QStringLiteral("Przejazdy1");
    // An empty result means the folder was read without an error. The folder and the template name
    // must be set before the call, and the fields checked below are filled by it.
    EXPECT_EQ(g.CzytajKatalogAutoRaportu(), std::nullopt);
    EXPECT_EQ(g.TypRaportu, QStringLiteral("Przejazdy"));
    EXPECT_EQ(g.Dokumenty, QStringLiteral("PDF"));
    EXPECT_EQ(g.NazwaWiadomosci, QStringLiteral("Przejazdy floty"));
    EXPECT_EQ(g.Adresy, QStringList{QStringLiteral("biuro@firma.pl")});
    EXPECT_EQ(g.TrescNaKoncu, QStringList{QStringLiteral("Wiadomość wysłana automatycznie")});
}

TEST_F(DefinicjaAutoRaportuE2E, APackReachingOutsideItsFolderIsRefused)
{
    // a folder "R" holding a file named "../x", written by hand
    QByteArray pack;
    // Appends a 72-byte header: the name's length in byte 0, the name from byte 1, and the size in
    // bytes 68 to 71, low byte first. Size 3 gives 03 00 00 00 and -1, used for the folder, gives
    // FF FF FF FF; the unsigned cast keeps the shifts free of the sign.
    const auto head = [&pack](const QByteArray &name, std::int32_t size) {
        QByteArray h(72, '\0');
        h[0] = static_cast<char>(name.size());
        h.replace(1, name.size(), name);
        for (int i = 0; i < 4; ++i)
            h[68 + i] = static_cast<char>((static_cast<std::uint32_t>(size) >> (8 * i)) & 0xFF);
        pack += h;
    };
    head("R", -1);
    head("../x", 3);
    // Exactly the three bytes announced by the header, so the closing entry starts where a reader
    // expects it and only the name is out of order.
    pack += "zly";
    head("!%Koniec!", 0);
    TOXMLDataBin bin;
    const int status = bin.WyslijDefAutoRaport(pack, "Zly");
    EXPECT_NE(status, 200);
    EXPECT_EQ(status, 207);
    // The status alone would not show whether the pack had been written before it was refused.
    EXPECT_FALSE(QFile::exists(storedPack(QStringLiteral("Zly"))));
}
