// The older transfer's requests and its chunk progress, without a server.
#include "core/DateTime.h"
#include "server/TransmisjaDanychXML.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The whole part counts days and the fraction is the part of a day: .25 is 6 hours, .5 is 12
// hours.
constexpr TDateTime kOd = 46091.25; // 2026-03-10 06:00:00
constexpr TDateTime kDo = 46092.5;  // 2026-03-11 12:00:00

} // namespace

// One object is reused through all modes, so fields set for an earlier mode are still set later.
// The comparisons of whole requests therefore also prove that a mode leaves out the fields that
// are not its own.
TEST(OlderTransferRequests, EachModeSendsItsLinesAndLeavesOutTheOptionalOnes)
{
    velmo::test::TempProgramFolder dir;
    TOTransmisjaDanychXML t(nullptr, TCzasyTransmisji{5, 5, 5, 1000});
    t.OKRESOD = kOd;
    t.OKRESDO = kDo;
    const QByteArray head = "\r\n<IDSESJI>S1</IDSESJI>\r\n<ROZKAZ>";
    // Times are sent as two digits each of year, month, day, hour, minute and second, without
    // separators.
    const QByteArray period
            = "\r\n<OKRESOD>260310060000</OKRESOD>\r\n<OKRESDO>260311120000</OKRESDO>";
    const QByteArray kompr = "\r\n<TRANSPLIKKOMPR></TRANSPLIKKOMPR>";

    t.TrybTransmisji = 0;
    // Modes 0 and 2 take the single number from this field, while modes 1 and 3 take
    // ListaPojazdow.
    t.NumerPojazdu = 12345;
    EXPECT_EQ(t.TekstZamowienia("S1"), head
                                               + "PrzeslijArchiwalneZdarzenia</ROZKAZ>"
                                                 "\r\n<SNPOJAZD>12345</SNPOJAZD>"
                                               + period + kompr);
    t.InterpretacjaStanow = true;
    t.PominBledne = true;
    EXPECT_EQ(t.TekstZamowienia("S1"),
              head + "PrzeslijArchiwalneZdarzenia</ROZKAZ>\r\n<SNPOJAZD>12345</SNPOJAZD>" + period
                      + "\r\n<INTERPRETACJA_STANOW></INTERPRETACJA_STANOW>"
                        "\r\n<POMINBLEDNEPOZ></POMINBLEDNEPOZ>"
                      + kompr);

    t.TrybTransmisji = 1;
    t.ListaPojazdow = "11,12";
    // A zero time counts as not given, so only the INSTRG2 line appears in the request.
    t.INSTRG1 = 0;
    t.INSTRG2 = kDo;
    t.TrybZdarzen = 4;
    EXPECT_EQ(t.TekstZamowienia("S1"),
              head + "PrzeslijEventy</ROZKAZ>\r\n<SNPOJAZD>11,12</SNPOJAZD>" + period
                      + "\r\n<INSTRG2>260311120000</INSTRG2>"
                        "\r\n<TRYB>4</TRYB>"
                      + kompr);

    // The number now goes out as IDENT; the list, TRYB and INSTRG2 left from mode 1 are not sent.
    t.TrybTransmisji = 2;
    EXPECT_EQ(t.TekstZamowienia("S1"), head
                                               + "PrzeslijEventyIdentyfikatora</ROZKAZ>"
                                                 "\r\n<IDENT>12345</IDENT>"
                                               + period + kompr);

    // This mode sends no period, and its IDX line appears only when the list is not empty.
    t.TrybTransmisji = 3;
    t.ListaPojazdow.clear();
    EXPECT_EQ(t.TekstZamowienia("S1"), head + "PrzeslijObszary2</ROZKAZ>" + kompr);
    t.ListaPojazdow = "7";
    EXPECT_EQ(t.TekstZamowienia("S1"), head + "PrzeslijObszary2</ROZKAZ>\r\n<IDX>7</IDX>" + kompr);

    // a value that would change the request is refused, never sent
    t.ListaPojazdow = "7</IDX><IDX>8";
    // An empty request is the sign of refusal, so a caller has to check for it before sending.
    EXPECT_TRUE(t.TekstZamowienia("S1").isEmpty());
}

TEST(OlderTransferRequests, TheThreadsLoginCarriesOnlyLoginPasswordAndInstallation)
{
    // The white space is part of the comparison: a tab stands before LOGIN and HASLO, but a single
    // space before UNIK.
    EXPECT_EQ(TOTransmisjaDanychXML::TekstLogowania("jan", "tajne", "-42"),
              QByteArray("\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n\t<LOGIN>jan</LOGIN>"
                         "\r\n\t<HASLO>tajne</HASLO>\r\n <UNIK>-42</UNIK>"));
}

TEST(OlderTransferRequests, ChunkWeightsOnTheScaleOfTenThousand)
{
    struct Case
    {
        qint64 size;
        int weight;
    };
    // The weight is 10000 divided by the number of whole 30000-byte chunks. 95000 bytes hold
    // three, giving 3333, and 300000 hold ten, giving 1000. Below 30000 there is no whole chunk,
    // and the result is 0 instead of a division by zero.
    for (const Case c : {Case{95000, 3333}, Case{30000, 10000}, Case{29999, 0}, Case{0, 0},
                         Case{-1, 0}, Case{300000, 1000}}) {
        EXPECT_EQ(TOTransmisjaDanychXML::WagaPaczki(c.size), c.weight) << c.size;
        // 33, 66 and 99 after three chunks of a 95000-byte file
    }
    // 3 * 3333 = 9999, and the integer division by 100 leaves 99, so the progress of this file
    // stops short of 100.
    EXPECT_EQ(3 * TOTransmisjaDanychXML::WagaPaczki(95000) / 100, 99);
}

TEST(OlderTransferRequests, FailedOrdersShowTheTextOfTheirStatus)
{
    velmo::test::TempProgramFolder dir;
    // The two keys differ in form: status 202 is looked up as blad202, but 205 as bladA205.
    ASSERT_TRUE(dir.write(QStringLiteral("lang/TransmisjaXML.txt"),
                          "blad202=\"Odrzucone\"\r\nbladA205=\"Brak autoryzacji\"\r\n"));
    TOTransmisjaDanychXML t(nullptr, TCzasyTransmisji{5, 5, 5, 1000});
    EXPECT_EQ(t.TekstBledu(202), QStringLiteral("Odrzucone"));
    EXPECT_EQ(t.TekstBledu(205), QStringLiteral("Brak autoryzacji"));
    EXPECT_EQ(t.TekstBledu(203), QString()) << "a key the file lacks shows nothing";
    // This status yields a fixed text, unlike 203, whose missing key gives an empty string.
    EXPECT_EQ(t.TekstBledu(310), QStringLiteral("Nieznany błąd"));
    EXPECT_EQ(t.Tekst1(), QStringLiteral("Init..."));
}
