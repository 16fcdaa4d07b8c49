// The texts of terminal messages in both forms, the "<TCH>" block, coordinates under a locale
// with a decimal comma, and the attachment names with their size limits.
#include "messaging/KomRQ_Formy.h"
#include "support/PolishLocale.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

// The arguments run from year to second, with n for the minutes, since m is the month.
TDateTime Czas(int y, int m, int d, int h, int n, int s)
{
    return velmo::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, n, s)));
}

using velmo::test::PolishLocale;

} // namespace

TEST(TerminalMessageTexts, BothFormsOfATypedMessage)
{
    struct Case
    {
        const char *opis;
        // True gives the form with title, operator, | between lines and attachment blocks; false
        // gives the text alone in one line.
        bool sformatowany;
        QString tytul, operatorNazwa, tekst;
        QStringList zalaczniki;
        QString wynik;
    };
    // In the formatted form a | stands before each line of the text, so "a\nb\n\nc" becomes
    // "|a|b||c" and the empty line survives. A break at the very end adds no line: "a\n" with
    // y.pdf gives "|a|" and then the block. An empty text adds no line either when an attachment
    // follows.
    const std::vector<Case> cases{
            {"title without an operator has no #",
             true,
             QStringLiteral("Trasa"),
             {},
             QStringLiteral("abc"),
             {},
             QStringLiteral("Trasa|abc")},
            {"an empty title with an operator begins with #",
             true,
             {},
             QStringLiteral("Jan"),
             QStringLiteral("abc"),
             {},
             QStringLiteral("#Jan|abc")},
            {"no title, no operator",
             true,
             {},
             {},
             QStringLiteral("abc"),
             {},
             QStringLiteral("|abc")},
            {"every editor line opens with |",
             true,
             QStringLiteral("T"),
             QStringLiteral("Jan"),
             QStringLiteral("a\nb\n\nc"),
             {},
             QStringLiteral("T#Jan|a|b||c")},
            {"CR LF and a lone CR are one break each",
             true,
             QStringLiteral("T"),
             {},
             QStringLiteral("a\r\nb\rc"),
             {},
             QStringLiteral("T|a|b|c")},
            {"attachments are lines of their own",
             true,
             QStringLiteral("T"),
             {},
             QStringLiteral("a"),
             {QStringLiteral("1_x_00000000_00_240305143000.jpg"), QStringLiteral("y.pdf")},
             QStringLiteral("T|a|<ZALWYS>1_x_00000000_00_240305143000.jpg</ZALWYS>|"
                            "<ZALWYS>y.pdf</ZALWYS>")},
            {"a text ending in a break gets no empty line before the attachment",
             true,
             QStringLiteral("T"),
             {},
             QStringLiteral("a\n"),
             {QStringLiteral("y.pdf")},
             QStringLiteral("T|a|<ZALWYS>y.pdf</ZALWYS>")},
            {"an empty text with an attachment",
             true,
             QStringLiteral("T"),
             {},
             {},
             {QStringLiteral("y.pdf")},
             QStringLiteral("T|<ZALWYS>y.pdf</ZALWYS>")},
            {"the formatted form keeps Polish letters",
             true,
             QStringLiteral("Uwaga"),
             {},
             QStringLiteral("Zażółć"),
             {},
             QStringLiteral("Uwaga|Zażółć")},
            {"plain: base letters, one line",
             false,
             {},
             {},
             QStringLiteral("Zażółć\ngęślą"),
             {},
             QStringLiteral("Zazolc; gesla")},
            {"plain: all eighteen letters",
             false,
             {},
             {},
             QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"),
             {},
             QStringLiteral("acelnoszzACELNOSZZ")},
            {"plain: CR LF is one break",
             false,
             {},
             {},
             QStringLiteral("a\r\nb"),
             {},
             QStringLiteral("a; b")},
            {"plain: no title, operator or attachment",
             false,
             QStringLiteral("T"),
             QStringLiteral("Jan"),
             QStringLiteral("x"),
             {QStringLiteral("y.pdf")},
             QStringLiteral("x")},
    };
    for (const Case &c : cases) {
        // Names the case in a failure report, as the loop runs through all of them at one source
        // line.
        SCOPED_TRACE(c.opis);
        EXPECT_EQ(KomRQ::TekstWiadomosci(c.sformatowany, c.tytul, c.operatorNazwa, c.tekst,
                                         c.zalaczniki),
                  c.wynik);
    }
}

TEST(TerminalMessageTexts, WithoutTheVehicleCacheAVehicleGetsThePlainForm)
{
    // A null cache is a permitted argument and answers false, so the vehicle gets the text that
    // needs no formatting.
    EXPECT_FALSE(KomRQ::FormatSformatowany(10234, nullptr));
}

TEST(TerminalMessageTexts, TheDriversTchBlock)
{
    using B = KomRQ::TBlokTCH;
    struct Case
    {
        QString tekst;
        // No value means that there is no complete block, which differs from a block without
        // digits: that one gives {0, 0}.
        std::optional<B> wynik;
    };
    // Only digits count, and the first semicolon divides the two numbers: "x1;y25" gives 1 and 25,
    // while "1;2;3" gives 1 and 23 because the second semicolon is dropped like a letter. A
    // missing second number is 0, a number too large for an int stops at 2147483647, and of two
    // blocks the first is read.
    const std::vector<Case> cases{
            {QStringLiteral("<TCH>x1;y25</TCH>"), B{1, 25}},
            {QStringLiteral("Rozładunek|<TCH>1;30</TCH> koniec"), B{1, 30}},
            {QStringLiteral("<TCH>7</TCH>"), B{7, 0}},
            {QStringLiteral("<TCH>;</TCH>"), B{0, 0}},
            {QStringLiteral("<TCH>ab;cd</TCH>"), B{0, 0}},
            {QStringLiteral("<TCH>1;2;3</TCH>"), B{1, 23}},
            {QStringLiteral("<TCH>1;2</TCH><TCH>5;6</TCH>"), B{1, 2}},
            {QStringLiteral("<TCH>99999999999;1</TCH>"), B{2147483647, 1}},
            {QStringLiteral("<TCH>1;2"), std::nullopt},
            {QStringLiteral("bez bloku"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tekst.toStdString());
        EXPECT_EQ(KomRQ::CzytajTCH(c.tekst), c.wynik);
    }
}

TEST(TerminalMessageTexts, CoordinatesKeepThePointAndSevenDigitsUnderAPolishLocale)
{
    // Sets the locale for the length of this test; it has to stand before the first conversion.
    PolishLocale pl;
    // Without a decimal comma in force the checks below would pass even for code that follows the
    // locale, so the test stops here.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(KomRQ::TekstPunktu(52.23155, 21.01079), QStringLiteral("52.23155,21.01079"));
    // Seven significant digits, not seven decimals: 52.2315549 keeps five decimals and becomes
    // 52.23155. Trailing zeros go together with the point, so 21.0 is "21".
    EXPECT_EQ(KomRQ::TekstPunktu(52.2315549, 21.0), QStringLiteral("52.23155,21"));
    // Three digits before the point leave room for four after it: 151.2092955 rounds to 151.2093.
    // The minus sign is not counted as a digit.
    EXPECT_EQ(KomRQ::TekstPunktu(-33.8688197, 151.2092955), QStringLiteral("-33.86882,151.2093"));
    // The zero before the point is not a significant digit, so seven threes follow.
    EXPECT_EQ(KomRQ::TekstWspolrzednej(1.0 / 3.0), QStringLiteral("0.3333333"));
}

TEST(TerminalAttachments, NamesInTheTerminalFolder)
{
    // Gives the 240305143000 at the end of the expected names.
    const TDateTime czas = Czas(2024, 3, 5, 14, 30, 0);
    struct Case
    {
        QString plik;
        QString nazwa;
    };
    // The last four characters count as the extension, whatever they are: "photo.jpeg" splits into
    // "photo." and "jpeg", and "ab" leaves an empty name. The folder is dropped, underscores
    // become hyphens and the name is cut to 20 characters. The extension is compared with its
    // case: .trz gives 00000001 and .bcr 00000006, but .TRZ and .BCR give 00000000.
    const std::vector<Case> cases{
            {QStringLiteral("/home/jan/Rozkład_dnia.jpg"),
             QStringLiteral("10234_Rozkład-dnia_00000000_00_240305143000.jpg")},
            {QStringLiteral("photo.jpeg"),
             QStringLiteral("10234_photo._00000000_00_240305143000jpeg")},
            {QStringLiteral("/tmp/temp/trs240305143000.trz"),
             QStringLiteral("10234_trs240305143000_00000001_00_240305143000.trz")},
            {QStringLiteral("TRASA.TRZ"),
             QStringLiteral("10234_TRASA_00000000_00_240305143000.TRZ")},
            {QStringLiteral("trasa.bcr"),
             QStringLiteral("10234_trasa_00000006_00_240305143000.bcr")},
            {QStringLiteral("trasa.BCR"),
             QStringLiteral("10234_trasa_00000000_00_240305143000.BCR")},
            {QStringLiteral("abcdefghijklmnopqrstuvwxyz.pdf"),
             QStringLiteral("10234_abcdefghijklmnopqrst_00000000_00_240305143000.pdf")},
            {QStringLiteral("a_b_c.txt"),
             QStringLiteral("10234_a-b-c_00000000_00_240305143000.txt")},
            {QStringLiteral("ab"), QStringLiteral("10234__00000000_00_240305143000ab")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plik.toStdString());
        EXPECT_EQ(KomRQ::NazwaZalacznika(10234, c.plik, czas), c.nazwa);
    }
}

TEST(TerminalAttachments, SizeLimits)
{
    struct Case
    {
        QString plik;
        // The size is passed in as a number, so these cases need no files on disk.
        qint64 rozmiar;
        bool dozwolony;
    };
    // Each limit itself is still allowed: 2000000 passes and 2000001 does not. The larger limit of
    // 20000000 goes by the end of the name in either case, so PROGRAM.APK has it and
    // archiwum.apk.zip does not.
    const std::vector<Case> cases{
            {QStringLiteral("zdjecie.jpg"), 2000000, true},
            {QStringLiteral("zdjecie.jpg"), 2000001, false},
            {QStringLiteral("program.apk"), 20000000, true},
            {QStringLiteral("PROGRAM.APK"), 20000000, true},
            {QStringLiteral("program.Apk"), 20000001, false},
            {QStringLiteral("archiwum.apk.zip"), 2000001, false},
    };
    for (const Case &c : cases) {
        // Several cases share a file name or differ by one byte, so the trace carries the size as
        // well.
        SCOPED_TRACE(c.plik.toStdString() + " " + std::to_string(c.rozmiar));
        EXPECT_EQ(KomRQ::RozmiarDozwolony(c.plik, c.rozmiar), c.dozwolony);
    }
}
