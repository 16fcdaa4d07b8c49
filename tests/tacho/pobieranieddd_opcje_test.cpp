// The download options' record at its offsets, its file's place, the defaults and the switches
// file.
#include "tacho/PobieranieDDDOpcje.h"

#include "core/Cp1250.h"
#include "platform/ScriptedCardReader.h"
#include "support/TestSupport.h"
#include "tacho/DDD_SMC.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

// mid() clamps to the array, so a range past the end gives fewer bytes and the comparison fails
// instead of reading outside the record.
QByteArray bytesAt(const QByteArray &b, int offset, int size)
{
    return b.mid(offset, size);
}

} // namespace

TEST(TRekOpcjeDDD, DefaultsAreTheBytesOfAnUntouchedRecord)
{
    const QByteArray b = TRekOpcjeDDD{}.Bajty();
    ASSERT_EQ(b.size(), 288);
    // Starting from zeros also pins what is not patched below: the empty reader name in bytes 0 to
    // 255, the three flags at 268 to 270 and the gaps at 257 to 259 and at 271. The numbers are
    // little-endian, so 30 is 1E 00 00 00.
    QByteArray expected(288, '\0');
    expected[256] = 1;                                         // release: on
    expected.replace(260, 4, QByteArray::fromHex("1E000000")); // 30 days
    expected.replace(264, 4, QByteArray::fromHex("1E000000")); // 30 days
    expected.replace(272, 4, QByteArray::fromHex("05000000")); // 5 days before
    expected.replace(276, 4, QByteArray::fromHex("FFFF0F00")); // RGB(255,255,15)
    expected.replace(280, 4, QByteArray::fromHex("FF3C0F00")); // RGB(255,60,15)
    expected.replace(284, 4, QByteArray::fromHex("CA000E00")); // RGB(202,0,14)
    EXPECT_EQ(b.toHex(), expected.toHex());
}

TEST(TRekOpcjeDDD, EveryFieldAtItsOffset)
{
    // Each case changes one field of a default record and names the offset and the exact bytes
    // this must give. The values differ from the defaults, and the multi-byte ones show the byte
    // order: 300 is 0x012C and is stored as 2C 01 00 00.
    struct Case
    {
        const char *field;
        std::function<void(TRekOpcjeDDD &)> set;
        int offset;
        QByteArray bytes;
    } cases[] = {
            {"reader", [](TRekOpcjeDDD &o) { o.Czytnik = QStringLiteral("Czytnik łódzki"); }, 0,
             QByteArray("\x0E", 1) + velmo::toCp1250(u"Czytnik łódzki")},
            {"release", [](TRekOpcjeDDD &o) { o.RozlaczPoUwierz = false; }, 256,
             QByteArray(1, '\0')},
            {"driver period", [](TRekOpcjeDDD &o) { o.OkresUstawKierowca = 0x01020304; }, 260,
             QByteArray::fromHex("04030201")},
            {"vehicle period", [](TRekOpcjeDDD &o) { o.OkresUstawPojazd = -2; }, 264,
             QByteArray::fromHex("FEFFFFFF")},
            {"near", [](TRekOpcjeDDD &o) { o.WyrKolPrzedUst = true; }, 268, QByteArray(1, '\1')},
            {"exceeded", [](TRekOpcjeDDD &o) { o.WyrKolPoUst = true; }, 269, QByteArray(1, '\1')},
            {"own period", [](TRekOpcjeDDD &o) { o.WyrKolPoOkr = true; }, 270, QByteArray(1, '\1')},
            {"days before", [](TRekOpcjeDDD &o) { o.DniPrzedUst = 300; }, 272,
             QByteArray::fromHex("2C010000")},
            {"near colour", [](TRekOpcjeDDD &o) { o.KolPrzedUst = velmo::kolorRGB(1, 2, 3); }, 276,
             QByteArray::fromHex("01020300")},
            {"exceeded colour", [](TRekOpcjeDDD &o) { o.KolPoUst = velmo::kolorRGB(4, 5, 6); }, 280,
             QByteArray::fromHex("04050600")},
            {"own colour", [](TRekOpcjeDDD &o) { o.KolPoOkr = velmo::kolorRGB(7, 8, 9); }, 284,
             QByteArray::fromHex("07080900")},
    };
    const QByteArray defaults = TRekOpcjeDDD{}.Bajty();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // A new record for each case keeps the changes of earlier cases out of the comparison.
        TRekOpcjeDDD o;
        c.set(o);
        const QByteArray b = o.Bajty();
        ASSERT_EQ(b.size(), 288);
        EXPECT_EQ(bytesAt(b, c.offset, c.bytes.size()).toHex(), c.bytes.toHex());
        // nothing else changed, the spare bytes stay zero
        QByteArray rest = b;
        // Putting the default bytes back over the field's own range must restore the whole default
        // record; any difference left is a byte written outside the field. For "days before", 2C
        // 01 00 00 at 272 becomes 05 00 00 00 again.
        rest.replace(c.offset, c.bytes.size(), defaults.mid(c.offset, c.bytes.size()));
        EXPECT_EQ(rest.toHex(), defaults.toHex());
        // and the bytes read back as the record
        TRekOpcjeDDD back;
        // 77 is neither the default nor a value from the cases, so the comparison fails if
        // UstawBajty leaves this field as it was.
        back.OkresUstawKierowca = 77;
        ASSERT_TRUE(back.UstawBajty(b));
        EXPECT_EQ(back, o);
    }
}

TEST(TRekOpcjeDDD, TheReaderNameKeeps255Characters)
{
    TRekOpcjeDDD o;
    // The length is held in the single byte 0 and the characters in bytes 1 to 255, so 300
    // characters are cut to 255. Without the cut the name would run into the release flag at 256.
    o.Czytnik = QString(300, QLatin1Char('x'));
    const QByteArray b = o.Bajty();
    ASSERT_EQ(b.size(), 288);
    EXPECT_EQ(static_cast<std::uint8_t>(b[0]), 255);
    EXPECT_EQ(b[256], 1); // the name ends before the flag
    TRekOpcjeDDD back;
    ASSERT_TRUE(back.UstawBajty(b));
    EXPECT_EQ(back.Czytnik, QString(255, QLatin1Char('x')));
    // One byte short of the 288 is refused, so a partial record is not taken over.
    EXPECT_FALSE(back.UstawBajty(b.left(287)));
}

TEST(OpcjeDDD, TheFileLiesInTheProgramFolderUnderTheExecutablesName)
{
    velmo::test::TempProgramFolder folder;
    // The suffix is appended to the complete file name of the executable, including an extension
    // if it has one, so programs with different names in one folder keep separate options.
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                         + QStringLiteral("dddtrans.bic");
    EXPECT_EQ(OpcjeDDD::PlikOpcji(), folder.file(name));
    TRekOpcjeDDD o;
    o.Czytnik = QStringLiteral("Virtual PCD 00 01");
    o.DniPrzedUst = 9;
    ASSERT_TRUE(OpcjeDDD::ZapiszOpcje(o));
    EXPECT_EQ(folder.read(name), o.Bajty());
    EXPECT_FALSE(folder.exists(QStringLiteral("dddtrans.bic")));
    EXPECT_EQ(OpcjeDDD::CzytajOpcje(), o);
}

TEST(OpcjeDDD, AnythingButAWholeRecordGivesTheDefaults)
{
    velmo::test::TempProgramFolder folder;
    const QString name = QFileInfo(OpcjeDDD::PlikOpcji()).fileName();
    EXPECT_EQ(OpcjeDDD::CzytajOpcje(), TRekOpcjeDDD{}); // no file
    TRekOpcjeDDD o;
    // 90 differs from the default of 30, so the two reads below can tell a file that was used from
    // one that was rejected.
    o.OkresUstawPojazd = 90;
    // 200 bytes end inside the name area: the file exists but holds no complete record, and none
    // of it may be used.
    ASSERT_TRUE(folder.write(name, o.Bajty().left(200)));
    EXPECT_EQ(OpcjeDDD::CzytajOpcje(), TRekOpcjeDDD{});
    // Extra bytes after the record do no harm; the first 288 are read and the tail is ignored.
    ASSERT_TRUE(folder.write(name, o.Bajty() + "tail"));
    EXPECT_EQ(OpcjeDDD::CzytajOpcje(), o);
}

TEST(OpcjeDDD, SwitchesFile)
{
    velmo::test::TempProgramFolder folder;
    EXPECT_EQ(OpcjeDDD::CzytajPrzelaczniki(), TPrzelacznikiDDD{});
    TPrzelacznikiDDD p;
    p.AutoProtokol = false;
    // The mixed values make a swapped index or an inverted flag visible in the text as well as
    // after reading back.
    p.DaneDDD = {true, false, true, false, false};
    ASSERT_TRUE(OpcjeDDD::ZapiszPrzelaczniki(p));
    // The file is checked as text too, because a read after a write would also succeed if both
    // sides used the same wrong key. Each switch is a line of key and quoted 0 or 1, with the
    // index of DaneDDD at the end of the key.
    const QString text = QString::fromLatin1(folder.read(QStringLiteral("dddtrans2.cfx")));
    for (const char *line : {"cbAutoProtokol = \"0\"", "cbDaneDDD0 = \"1\"", "cbDaneDDD1 = \"0\"",
                             "cbDaneDDD2 = \"1\"", "cbDaneDDD3 = \"0\"", "cbDaneDDD4 = \"0\""})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
    EXPECT_EQ(OpcjeDDD::CzytajPrzelaczniki(), p);

    // a line that is missing keeps its default
    ASSERT_TRUE(folder.write(QStringLiteral("dddtrans2.cfx"), "cbDaneDDD3 = \"0\"\r\n"));
    // The file now names one switch, so the expected value is a default object with just that
    // entry changed; nothing from the earlier save may remain.
    TPrzelacznikiDDD only;
    only.DaneDDD[3] = false;
    EXPECT_EQ(OpcjeDDD::CzytajPrzelaczniki(), only);
}

TEST(OpcjeDDD, DayEdits)
{
    // Spaces around the number are ignored, but the rest must be a number as a whole: "5x" gives
    // the default 30, not 5. Zero and negative numbers are passed on as they are.
    const struct
    {
        const char *text;
        int days;
    } cases[] = {{"14", 14}, {" 7 ", 7}, {"0", 0}, {"", 30}, {"abc", 30}, {"5x", 30}, {"-3", -3}};
    for (const auto &c : cases)
        EXPECT_EQ(OpcjeDDD::DniZTekstu(QString::fromLatin1(c.text)), c.days) << c.text;
}

TEST(OpcjeDDD, CheckingTheCard)
{
    velmo::test::TempProgramFolder folder;
    const QString a = QStringLiteral("Virtual PCD 00 00"), b = QStringLiteral("Virtual PCD 00 01");
    auto r = std::make_unique<velmo::ScriptedCardReader>();
    // The unique_ptr moves into smc below, so this plain pointer is the test's way to change the
    // cards afterwards. It must not be used once smc has given the reader up.
    auto *reader = r.get();
    reader->setReaders({a, b});
    velmo::ScriptedCardReader::Card t0only;
    // Without T=1 the card can only be reached with T=0, which gives "protokół: 0" for the second
    // reader.
    t0only.t1 = false;
    reader->insertCard(a);
    reader->insertCard(b, t0only);
    TODDD_SMC smc(std::move(r));
    EXPECT_EQ(OpcjeDDD::SprawdzKarte(smc, 0), QStringLiteral("OK  protokół: 1"));
    EXPECT_EQ(smc.Protokol(), 255); // disconnected at once
    EXPECT_EQ(OpcjeDDD::SprawdzKarte(smc, 1), QStringLiteral("OK  protokół: 0"));
    // The check offers both protocols, so the number in its text is the one settled with the card
    // and not one fixed beforehand.
    EXPECT_EQ(reader->callsOf(QStringLiteral("connect")).last().protocols,
              velmo::CardProtocolChoice::Either);
    reader->removeCard(a);
    EXPECT_EQ(OpcjeDDD::SprawdzKarte(smc, 0), QStringLiteral("Błąd"));
    // Index 2 lies past the two readers and gives the same text as a reader without a card.
    EXPECT_EQ(OpcjeDDD::SprawdzKarte(smc, 2), QStringLiteral("Błąd"));

    // a connection that a download holds stays
    ASSERT_TRUE(smc.Polacz(0, 1));
    EXPECT_EQ(OpcjeDDD::SprawdzKarte(smc, 1), QStringLiteral("OK  protokół: 0"));
    // Still 0 and not 255: the check closes only a connection it opened itself, otherwise it would
    // cut off a running download.
    EXPECT_EQ(smc.Protokol(), 0);
}
