#include "core/Numbers.h"
#include "core/RoboczeLiczby.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

using namespace Robocze;

TEST(RoboczeLiczby, ReadingAcceptsBothSeparators)
{
    const struct
    {
        const char *text;
        double def, value;
    } cases[] = {
            {"12,5", -1, 12.5}, {"12.5", -1, 12.5}, {"-0,25", -1, -0.25}, {"12abc", -1, 12},
            {"abc", 3, 3},      {"", 7, 7},         {" 4.5 ", -1, 4.5},   {"1e3", -1, 1000},
            {".5", -1, 0.5},    {"5.", -1, 5},      {"1,2,3", -1, 1},     {"+2", -1, 2},
            {"1.5e", -1, 1},    {"-", 9, 9},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TekstNaLiczbeDef(c.text, c.def), c.value) << c.text;

    EXPECT_DOUBLE_EQ(TekstNaLiczbe("3,75"), 3.75);
    EXPECT_DOUBLE_EQ(TekstNaLiczbe("3.75"), 3.75);
    EXPECT_DOUBLE_EQ(TekstNaLiczbe("42 km"), 42);
    EXPECT_DOUBLE_EQ(TekstNaLiczbe("km"), 0);
    EXPECT_DOUBLE_EQ(TekstNaLiczbe(""), 0);

    EXPECT_EQ(TekstNaDziesiate("12,34"), 123);
    EXPECT_EQ(TekstNaDziesiate("0.25"), 2); // halves to even
    EXPECT_EQ(TekstNaDziesiate("0.75"), 8);
    EXPECT_EQ(TekstNaSetne("1.15"), 115);
    EXPECT_EQ(TekstNaSetne("-3,5"), -350);
    EXPECT_EQ(TekstNaSetne("x"), 0);
}

TEST(RoboczeLiczby, NoLocaleChangesWhatIsReadOrWritten)
{
    // a comma locale for Qt and for the C library, as a Polish desktop has
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    std::setlocale(LC_ALL, "pl_PL.UTF-8");
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_DOUBLE_EQ(TekstNaLiczbeDef("1.5", 0), 1.5);
    EXPECT_DOUBLE_EQ(TekstNaLiczbeDef("1,5", 0), 1.5);
    EXPECT_EQ(LiczbaTekst1(1.25), "1.2");
    EXPECT_EQ(LiczbaTekstPrecyzja(0, 3.14159), "3.14");
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(",")); // untouched by the readers
    std::setlocale(LC_ALL, "C");
}

TEST(RoboczeLiczby, Writing)
{
    const struct
    {
        QByteArray (*fn)(double);
        double in;
        const char *out;
    } floats[] = {
            {LiczbaTekst1, 0.25, "0.2"},
            {LiczbaTekst1, 0.75, "0.8"},
            {LiczbaTekst1, 12.34, "12.3"},
            {LiczbaTekst1, -3, "0.0"},
            {LiczbaTekst1, 0, "0.0"},
            {LiczbaTekst1ZeZnakiem, -1.25, "-1.2"},
            {LiczbaTekst1ZeZnakiem, 2.06, "2.1"},
            {LiczbaTekst1ZeZnakiem, -0.04, "-0.0"},
    };
    for (const auto &c : floats)
        EXPECT_EQ(c.fn(c.in), QByteArray(c.out)) << c.in;

    const struct
    {
        QByteArray (*fn)(std::int32_t);
        std::int32_t in;
        const char *out;
    } scaled[] = {
            {DziesiateNaTekst, 15, "1.5"},
            {DziesiateNaTekst, 0, "0.0"},
            {DziesiateNaTekst, -15, "-1.5"},
            {DziesiateNaTekst, -5, "-0.5"}, // the sign once
            {SetneNaTekst, 1205, "12.05"},
            {SetneNaTekst, 5, "0.05"},
            {SetneNaTekst, -1205, "-12.05"},
            {SetneNaTekst, -7, "-0.07"},
            {DziesiateNaTekst, INT32_MIN, "-214748364.8"},
    };
    for (const auto &c : scaled)
        EXPECT_EQ(c.fn(c.in), QByteArray(c.out)) << c.in;

    const struct
    {
        int flag;
        double x;
        const char *out;
    } precision[] = {
            {0, 9.876, "9.88"}, {0, 10.04, "10.0"},   {0, 0.05, "0.05"},
            {1, 9.876, "9.9"},  {0, -1.234, "-1.23"}, {0, 10, "10.00"},
    };
    for (const auto &c : precision)
        EXPECT_EQ(LiczbaTekstPrecyzja(c.flag, c.x), QByteArray(c.out)) << c.x;
    // the appending form leaves what the buffer held
    QByteArray komorki("a;");
    DopiszLiczbaTekstPrecyzja(komorki, 0, 10.04);
    EXPECT_EQ(komorki, "a;10.0");

    const struct
    {
        std::int64_t metres;
        const char *out;
    } distance[] = {
            {1049, "1"}, {1150, "1.1"},     {99, "0.1"},       {1, "0.1"},   {0, "0.0"},
            {-5, "0.0"}, {1234567, "1234"}, {999999, "999.9"}, {450, "0.4"}, {1000000, "1000"},
    };
    for (const auto &c : distance)
        EXPECT_EQ(DystansTekst(c.metres), QByteArray(c.out)) << c.metres;
    EXPECT_EQ(DystansTekstKm(1150), "1.1km");

    EXPECT_EQ(WysokoscCzcionki(0), -13);
    EXPECT_EQ(WysokoscCzcionki(9), -12);
    EXPECT_EQ(WysokoscCzcionki(51), -13);
    EXPECT_EQ(WysokoscCzcionki(12), -16);
}

TEST(RoboczeLiczby, FlagsAndBits)
{
    EXPECT_EQ(FlagaNaLiczbe(true), 1);
    EXPECT_FALSE(LiczbaNaFlage(2));
    EXPECT_TRUE(LiczbaNaFlage(1));
    EXPECT_EQ(FlagaNaTekst01(false), "0");
    EXPECT_TRUE(Tekst01NaFlage("1"));
    EXPECT_FALSE(Tekst01NaFlage(" 1"));

    EXPECT_EQ(CzyBit(5, 0), 1);
    EXPECT_EQ(CzyBit(5, 1), 0);
    EXPECT_EQ(CzyBit(INT32_MIN, 31), 1);
    EXPECT_EQ(CzyBit(-1, 32), 0);
    EXPECT_EQ(CzyBit(-1, -1), 0);
    std::uint8_t b = 9;
    CzyBitDoBajtu(4, 2, b);
    EXPECT_EQ(b, 1);
    std::int32_t w = 0;
    UstawBit(w, 31, true);
    EXPECT_EQ(w, INT32_MIN);
    UstawBit(w, 31, false);
    UstawBit(w, 40, true);
    EXPECT_EQ(w, 0);
    std::uint8_t byte = 0x10;
    UstawBitBajtu(byte, 0, true);
    UstawBitBajtu(byte, 9, true); // outside the byte: unchanged
    UstawBitBajtu(byte, 4, false);
    EXPECT_EQ(byte, 0x01);
    EXPECT_EQ(ZBitem(1, 3), 9);
    EXPECT_EQ(BityTekst(5, 4), "0101");
    EXPECT_EQ(BityTekst(-1, 3), "111");
    EXPECT_EQ(BityTekst(5, 0), "");
    EXPECT_EQ(MlodszeSlowo(0x12345678), 0x5678);
    EXPECT_EQ(MlodszeSlowo(-1), 0xFFFF);
}

TEST(Numbers, FloatsReadWithOneSeparatorOnly)
{
    EXPECT_EQ(velmo::parseDouble("1.5", '.'), 1.5);
    EXPECT_EQ(velmo::parseDouble("1,5", '.'), std::nullopt);
    EXPECT_EQ(velmo::parseDouble("1,5", ','), 1.5);
    EXPECT_EQ(velmo::parseDouble("1.5", ','), std::nullopt);
    EXPECT_EQ(velmo::parseDouble("1e999", '.'), std::nullopt);
    EXPECT_EQ(velmo::parseDouble("nan", '.'), std::nullopt);
    EXPECT_EQ(velmo::parseDouble("0x10", '.'), std::nullopt);
    EXPECT_EQ(velmo::parseDouble("-.5E-1", '.'), -0.05);
    EXPECT_EQ(velmo::parseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(velmo::parseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(velmo::intText(-7, 3), "-007");
    EXPECT_EQ(velmo::intText(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(velmo::intText(0, 3), "000");
}
