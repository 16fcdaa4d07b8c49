// Reading a rate table: decimal commas, factors, and tables that do not read whole.
#include "shell/KursyWalut.h"

#include <gtest/gtest.h>

namespace {
// The header declares ISO-8859-2, which the entries rely on: they carry a letter as one byte of
// that encoding.
QByteArray tabela(const QByteArray &pozycje)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\r\n<tabela_kursow typ=\"A\">"
           "<numer_tabeli>1/A/NBP/2010</numer_tabeli>"
           + pozycje + "</tabela_kursow>";
}
// The byte \xEA followed by "g" is not valid UTF-8, so a reader that ignored the declared encoding
// would fail on every entry. The g also ends the escape, as it is no hexadecimal digit.
QByteArray pozycja(const QByteArray &kod, const QByteArray &kurs, const QByteArray &przelicznik)
{
    return "<pozycja><nazwa_waluty>forint (W\xEAgry)</nazwa_waluty><przelicznik>" + przelicznik
           + "</przelicznik><kod_waluty>" + kod + "</kod_waluty><kurs_sredni>" + kurs
           + "</kurs_sredni></pozycja>";
}
} // namespace

TEST(KursyWalutTabela, ADecimalCommaAndAFactor)
{
    TOKursyWalut k{QString()};
    ASSERT_TRUE(k.CzytajTabele(tabela(pozycja("HUF", "3,0512", "100"))));
    const TCurrencyRate *huf = k.Kurs(QStringLiteral("HUF"));
    // Kurs answers an unknown code with null, so the pointer is checked before use.
    ASSERT_TRUE(huf);
    // The rate is kept as printed, for 100 units; it is not divided by the factor, which is stored
    // beside it.
    EXPECT_DOUBLE_EQ(huf->kurs, 3.0512);
    EXPECT_EQ(huf->przelicznik, 100);
    EXPECT_EQ(k.Kurs(QStringLiteral("EUR")), nullptr);
}

TEST(KursyWalutTabela, TablesThatDoNotReadWholeChangeNoRate)
{
    TOKursyWalut k{QString()};
    // A good table first, so there is a known rate of 4.0 that the bad ones could spoil.
    ASSERT_TRUE(k.CzytajTabele(tabela(pozycja("EUR", "4,0000", "1"))));
    const QByteArray bezKursu = "<pozycja><przelicznik>1</przelicznik><kod_waluty>USD</kod_waluty>"
                                "</pozycja>";
    // Each bad table but the last opens with a valid EUR entry of 4,5. The faults come after it:
    // an entry without a rate, a rate that is no number, a closing tag cut short. A reader that
    // stored entries as it went would leave 4.5 behind; the last table has the wrong root element.
    for (const QByteArray &zla :
         {tabela(pozycja("EUR", "4,5", "1") + bezKursu),
          tabela(pozycja("EUR", "4,5", "1") + pozycja("USD", "x", "1")),
          tabela(pozycja("EUR", "4,5", "1")).chopped(5), QByteArray("<inna/>")}) {
        EXPECT_FALSE(k.CzytajTabele(zla)) << zla.constData();
        EXPECT_DOUBLE_EQ(k.Kurs(QStringLiteral("EUR"))->kurs, 4.0);
        // USD must not appear either, not even as a code without a rate.
        EXPECT_EQ(k.Kody(), QStringList{QStringLiteral("EUR")});
    }
}

TEST(KursyWalutTabela, TheIndexScanTakesTheLastLineWithAAndTheDate)
{
    const QByteArray idx = "c001z100104\r\nh001z100104\r\na001z100104\r\nb001z100106\r\n"
                           "a002z100105\r\nxa002z100105\r\n";
    // The date is matched as 100104, two digits each for year, month and day. Three lines carry
    // it, but those starting with c and h have no "a".
    EXPECT_EQ(TOKursyWalut::ZnajdzTabele(idx, 2010, 1, 4), QStringLiteral("a001z100104"));
    // Two lines fit and the later one wins; its "a" is not the first character, so the letter may
    // stand elsewhere in the name.
    EXPECT_EQ(TOKursyWalut::ZnajdzTabele(idx, 2010, 1, 5), QStringLiteral("xa002z100105"));
    EXPECT_EQ(TOKursyWalut::ZnajdzTabele(idx, 2010, 1, 6), QString()) << "b has no 'a'";
}
