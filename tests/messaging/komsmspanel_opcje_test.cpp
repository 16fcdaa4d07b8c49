// The settings of the messaging panels in "KomSMSPanel.cfg": defaults, reading every line against
// every key, writing the eight lines, and the dialog's two number fields.
#include "messaging/KomSMSPanel_Opcje.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using velmo::test::TempProgramFolder;

namespace {

// Stores the given bytes as "KomSMSPanel.cfg" in the temporary program folder, which must still
// exist, and reads them into a new object. Czytaj goes back to the defaults first and then tries
// every key on every line, so the order of lines and the text around a key do not matter. Zapisz
// writes the eight lines in a fixed order and returns false when it cannot. The dialog's texts go
// through two separate functions with rules of their own.
TKomSMSPanelOpcje read(const TempProgramFolder &dir, const QByteArray &file)
{
    EXPECT_TRUE(dir.write(QStringLiteral("KomSMSPanel.cfg"), file));
    TKomSMSPanelOpcje o;
    o.Czytaj();
    return o;
}

} // namespace

TEST(MessagingOptions, DefaultsWithoutAFile)
{
    TempProgramFolder dir;
    TKomSMSPanelOpcje o;
    // Both are off by default; turning them on first shows that Czytaj restores the defaults and
    // does not leave what the object held.
    o.NaWierzchu = o.EnterWysyla = true;
    o.Czytaj();
    EXPECT_FALSE(o.NaWierzchu);
    EXPECT_TRUE(o.PowiadONowych);
    EXPECT_EQ(o.MaxPktKorytarz, 0);
    EXPECT_FALSE(o.EnterWysyla);
    EXPECT_TRUE(o.AutoPoj);
    EXPECT_FALSE(o.TrasaBin);
    EXPECT_FALSE(o.TrasaPTV);
    EXPECT_EQ(o.HistoriaKonwersacji, 3);
}

TEST(MessagingOptions, EveryLineIsOfferedToEveryKey)
{
    TempProgramFolder dir;
    struct Case
    {
        const char *what;
        QByteArray file;
        // A check of its own for each case, since each looks at a different field.
        std::function<bool(const TKomSMSPanelOpcje &)> holds;
    };
    const Case cases[] = {
            {"a key in capitals, the value in small letters", "CBTRASAPTV = \"tak\"\r\n",
             [](const auto &o) {
                 return o.TrasaPTV;
             }},
            {"a key inside a longer line", "ustawienie: cbEnterWysyla = \"Tak\" (stare)\r\n",
             [](const auto &o) {
                 return o.EnterWysyla;
             }},
            {"anything but TAK is off", "cbPowiadONowych = \"T\"\r\n",
             [](const auto &o) {
                 // This setting is on by default, so finding it off shows that the line was
                 // recognised and its value refused, not that the line was skipped.
                 return !o.PowiadONowych;
             }},
            {"no quotes: off", "cbAutoPoj = TAK\r\n",
             [](const auto &o) {
                 // The value is looked for between quotes, so a bare TAK turns off a setting that
                 // is on by default.
                 return !o.AutoPoj;
             }},
            {"months that do not read", "eHistoriaKonwersacji = \"x\"\r\n",
             [](const auto &o) {
                 // A months line that does not read gives 0, while a missing line keeps the
                 // default 3.
                 return o.HistoriaKonwersacji == 0;
             }},
            {"a number from between the first two quotes", "eMaxPktKorytarz = \"250\" \"900\"\r\n",
             [](const auto &o) {
                 return o.MaxPktKorytarz == 250;
             }},
            {"the file's number is not held within the range", "eMaxPktKorytarz = \"2400\"\r\n",
             [](const auto &o) {
                 // The limit of 1500 belongs to the dialog's text function; a number in the file
                 // passes as it stands.
                 return o.MaxPktKorytarz == 2400;
             }},
            {"lines in any order, the later line wins",
             "cbTrasaBin = \"TAK\"\ncbNaWierzchu = \"TAK\"\rcbTrasaBin = \"NIE\"\r\n",
             [](const auto &o) {
                 // The line ends are LF, CR and CRLF in turn. Were CR not taken as an end, the
                 // last two settings would form one line whose first quotes hold "TAK", and
                 // TrasaBin would stay on.
                 return o.NaWierzchu && !o.TrasaBin;
             }},
            {"missing lines keep the defaults", "cbTrasaBin = \"TAK\"\r\n",
             [](const auto &o) {
                 return o.TrasaBin && o.PowiadONowych && o.AutoPoj && o.HistoriaKonwersacji == 3;
             }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one folder; each read writes the file anew, so nothing is left over from
        // the case before.
        EXPECT_TRUE(c.holds(read(dir, c.file)));
    }
}

TEST(MessagingOptions, TheEightLinesAreWrittenInOrderAndReadBack)
{
    TempProgramFolder dir;
    TKomSMSPanelOpcje o;
    o.NaWierzchu = true;
    o.PowiadONowych = false;
    o.MaxPktKorytarz = 1200;
    o.TrasaPTV = true;
    o.HistoriaKonwersacji = 6;
    // Five settings differ from their defaults; the three left alone are written all the same.
    ASSERT_TRUE(o.Zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("KomSMSPanel.cfg")),
              QByteArray("cbNaWierzchu = \"TAK\"\r\n"
                         "cbPowiadONowych = \"NIE\"\r\n"
                         "eMaxPktKorytarz = \"1200\"\r\n"
                         "cbEnterWysyla = \"NIE\"\r\n"
                         "cbAutoPoj = \"TAK\"\r\n"
                         "cbTrasaBin = \"NIE\"\r\n"
                         "cbTrasaPTV = \"TAK\"\r\n"
                         "eHistoriaKonwersacji = \"6\"\r\n"));
    // A new object holds only defaults, so the five changed values found in it below must have
    // come from the file.
    TKomSMSPanelOpcje back;
    back.Czytaj();
    EXPECT_TRUE(back.NaWierzchu);
    EXPECT_FALSE(back.PowiadONowych);
    EXPECT_EQ(back.MaxPktKorytarz, 1200);
    EXPECT_TRUE(back.TrasaPTV);
    EXPECT_EQ(back.HistoriaKonwersacji, 6);
}

TEST(MessagingOptions, AFailedWriteIsReported)
{
    TempProgramFolder dir;
    // a folder under the file's name: nothing can be written there, not even by root
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("KomSMSPanel.cfg"))));
    // The path is now a folder, which cannot be opened as a file for writing, and the failure
    // comes back as false.
    EXPECT_FALSE(TKomSMSPanelOpcje().Zapisz());
}

TEST(MessagingOptions, TheDialogsNumberFields)
{
    struct Case
    {
        const char *text;
        std::int32_t points, months;
    };
    // Points are held within 0 to 1500, so "2000" gives 1500 and "-5" gives 0; months have no
    // limits and keep 2000 and -5. A text that does not read gives 0 points but 3 months. A
    // leading blank is accepted, while "12 pkt" is refused as a whole and its 12 is not used.
    const Case cases[] = {
            {"2000", 1500, 2000}, {"-5", 0, -5}, {"1500", 1500, 1500}, {"750", 750, 750},
            {"x", 0, 3},          {"", 0, 3},    {" 12", 12, 12},      {"12 pkt", 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TKomSMSPanelOpcje::PunktyZTekstu(QString::fromLatin1(c.text)), c.points);
        EXPECT_EQ(TKomSMSPanelOpcje::MiesiaceZTekstu(QString::fromLatin1(c.text)), c.months);
    }
}
