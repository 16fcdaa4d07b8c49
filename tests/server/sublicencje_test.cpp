// The sub-account block (its exact text, the read back, the limits and what a read leaves) and the
// daily-order state (fields, capacities, the point blocks and the current point, the result).
#include "server/Sublicencje.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"

#include <gtest/gtest.h>

namespace {

QList<QByteArray> lines(const QByteArray &text)
{
    return velmo::splitLines(text);
}

QByteArray cp(const char *utf8)
{
    return velmo::toCp1250(QString::fromUtf8(utf8));
}

TRekSublicencja sample()
{
    TRekSublicencja r;
    r.ID = 17;
    r.NAZWA = QStringLiteral("Oddział Łódź");
    r.TOD = 45292;   // 2024-01-01
    r.TDO = 45657.5; // 2024-12-31 12:00
    r.IdPojazdow[0] = 101;
    r.IdPojazdow[1] = 205;
    r.IdPojazdow[3] = 999; // behind the first 0: not a vehicle of the list
    r.BFU1 = -1;
    r.BFU2 = 5;
    r.BFU3 = 0;
    r.BFU4 = 1 << 30;
    r.OP = QStringLiteral("kierownik");
    r.K3 = {QStringLiteral("Magazyny"), QStringLiteral("Klienci")};
    r.MDW = 30;
    return r;
}

} // namespace

TEST(SubAccount, BlockTextIsExact)
{
    QByteArray t;
    ASSERT_TRUE(KodDekodXML::KodujSublicencje(sample(), t));
    EXPECT_EQ(t, cp("<SUBLICENCJA>\r\n <ID>17</ID>\r\n <NAZWA>Oddział Łódź</NAZWA>\r\n"
                    " <TOD>240101000000</TOD>\r\n <TDO>241231120000</TDO>\r\n"
                    " <BFU1>-1</BFU1>\r\n <BFU2>5</BFU2>\r\n <BFU3>0</BFU3>\r\n"
                    " <BFU4>1073741824</BFU4>\r\n <OP>kierownik</OP>\r\n <MDW>30</MDW>\r\n"
                    " <IDP>101</IDP>\r\n <IDP>205</IDP>\r\n <K3>Magazyny</K3>\r\n"
                    " <K3>Klienci</K3>\r\n</SUBLICENCJA>\r\n"));
}

TEST(SubAccount, ReadsBackWhatWasWritten)
{
    TRekSublicencja in = sample();
    in.IdPojazdow[3] = 0;
    QByteArray t;
    ASSERT_TRUE(KodDekodXML::KodujSublicencje(in, t));
    TRekSublicencja out;
    out.IdPojazdow.fill(7); // every slot is cleared first
    KodDekodXML::DekodujSublicencje(lines(t), out);
    EXPECT_EQ(out.ID, 17);
    EXPECT_EQ(out.NAZWA, in.NAZWA);
    EXPECT_DOUBLE_EQ(out.TOD, in.TOD);
    EXPECT_DOUBLE_EQ(out.TDO, in.TDO);
    EXPECT_EQ(out.IdPojazdow, in.IdPojazdow);
    EXPECT_EQ(out.LiczbaPojazdow(), 2);
    EXPECT_EQ(out.BFU1, -1);
    EXPECT_EQ(out.BFU2, 5);
    EXPECT_EQ(out.BFU4, 1 << 30);
    EXPECT_EQ(out.OP, in.OP);
    EXPECT_EQ(out.K3, in.K3);
    EXPECT_EQ(out.MDW, 30);
}

TEST(SubAccount, NoLimitDatesAreLeftOutAndReadAsZero)
{
    TRekSublicencja in = sample();
    in.TOD = 0;
    in.TDO = 0;
    QByteArray t;
    ASSERT_TRUE(KodDekodXML::KodujSublicencje(in, t));
    EXPECT_FALSE(t.contains("TOD"));
    EXPECT_FALSE(t.contains("TDO"));
    TRekSublicencja out;
    out.TOD = 45000;
    out.TDO = 45001;
    KodDekodXML::DekodujSublicencje(lines(t), out);
    EXPECT_EQ(out.TOD, 0);
    EXPECT_EQ(out.TDO, 0);
}

TEST(SubAccount, ReadingClearsAllButTheFeatureWordsAndKeepsToTheLimits)
{
    TRekSublicencja out = sample();
    QByteArray block = "<SUBLICENCJA>\r\n <NAZWA>" + QByteArray(50, 'N') + "</NAZWA>\r\n <OP>"
                       + QByteArray(41, 'o') + "</OP>\r\n <ID>x</ID>\r\n <BFU2>abc</BFU2>\r\n"
                       + " <IDP>0</IDP>\r\n <IDP>-4</IDP>\r\n <IDP>zz</IDP>\r\n <XYZ>1</XYZ>\r\n";
    for (int i = 1; i <= 1001; ++i)
        block += " <IDP>" + QByteArray::number(i) + "</IDP>\r\n";
    block += "</SUBLICENCJA>";
    KodDekodXML::DekodujSublicencje(lines(block), out);
    EXPECT_EQ(out.NAZWA, QString(40, QLatin1Char('N')));
    EXPECT_EQ(out.OP, QString(40, QLatin1Char('o')));
    EXPECT_EQ(out.ID, 0) << "unreadable";
    EXPECT_EQ(out.BFU2, 0) << "unreadable";
    EXPECT_EQ(out.BFU1, -1) << "not in the block: kept";
    EXPECT_EQ(out.BFU4, 1 << 30);
    EXPECT_EQ(out.MDW, 0);
    EXPECT_EQ(out.TOD, 0);
    EXPECT_TRUE(out.K3.isEmpty());
    EXPECT_EQ(out.LiczbaPojazdow(), 1000) << "ids of 0 and below are skipped, the 1001st ignored";
    EXPECT_EQ(out.IdPojazdow[0], 1);
    EXPECT_EQ(out.IdPojazdow[999], 1000);
}

TEST(SubAccount, TextsThatWouldChangeTheBlockAreRefused)
{
    const char *bad[] = {"Dwa\r\nwiersze", "a</NAZWA>b", "x<IDP>5</IDP>", "</SUBLICENCJA>", "y\nz"};
    for (const char *b : bad) {
        for (int field = 0; field < 3; ++field) {
            TRekSublicencja r = sample();
            (field == 0 ? r.NAZWA : field == 1 ? r.OP : r.K3[1]) = QString::fromLatin1(b);
            QByteArray t = "unchanged";
            EXPECT_FALSE(KodDekodXML::KodujSublicencje(r, t)) << b << " in field " << field;
            EXPECT_EQ(t, "unchanged");
        }
    }
    // a plain "<" or ">" is no tag
    TRekSublicencja r = sample();
    r.NAZWA = QStringLiteral("A <> B");
    QByteArray t;
    EXPECT_TRUE(KodDekodXML::KodujSublicencje(r, t));
}

TEST(SubAccount, LongNamesAreCutToTheirCapacityInBytes)
{
    TRekSublicencja r = sample();
    r.NAZWA = QString(45, QChar(u'ś')); // one byte each in the code page
    QByteArray t;
    ASSERT_TRUE(KodDekodXML::KodujSublicencje(r, t));
    EXPECT_TRUE(t.contains(
            QByteArray("<NAZWA>" + velmo::toCp1250(QString(40, QChar(u'ś'))) + "</NAZWA>")));
}

// ---------------------------------------------------------------------------------------------

namespace {

QByteArray point(const char *ob, int p1 = 0, const char *extra = "")
{
    return QByteArray("<PKT>\r\n<OB>") + ob + "</OB>\r\n<P1>" + QByteArray::number(p1) + "</P1>\r\n"
           + extra + "</PKT>\r\n";
}

QByteArray order(const QByteArray &head, const QByteArray &points)
{
    return QByteArray("<Z24>\r\n") + head + points + "</Z24>";
}

} // namespace

TEST(DailyOrderState, FieldsTheirCapacitiesAndThePoints)
{
    TRekXMLZlec24StanAkt s;
    const QByteArray text = order(
            "<XID>12</XID>\r\n<DT>260310083000</DT>\r\n<NZ>Trasa Łódź-Kraków</NZ>\r\n"
            "<TR>Kurs poranny</TR>\r\n<SN>5</SN>\r\n<POJ>WX 12345</POJ>\r\n<KIER>Jan "
            "Nowak</KIER>\r\n"
            "<TEL>+48 600 100 200 300 400</TEL>\r\n<LAD>paleta</LAD>\r\n<OPS>"
                    + QByteArray(210, 'o')
                    + "</OPS>\r\n<ZAK>1</ZAK>\r\n<MOD>260310090000</MOD>\r\n<OL>Kraków</OL>\r\n",
            point("Łódź", 0,
                  "<TI>260310080000</TI>\r\n<TO>260310083000</TO>\r\n<PB>260310081500</PB>\r\n"
                  "<DP>12</DP>\r\n<DS>7</DS>\r\n<TS>-3</TS>\r\n<OM>1</OM>\r\n")
                    + point("Piotrków", 1) + point("Kraków"));
    EXPECT_TRUE(KodDekodXML::DekodujStanZlecenia24(lines(cp(text.constData())), s));
    EXPECT_EQ(s.XID, 12);
    EXPECT_EQ(s.SN, 5);
    EXPECT_EQ(s.DT, Robocze::TekstXMLNaDataCzas("260310083000"));
    EXPECT_EQ(s.NZ, QStringLiteral("Trasa Łódź-Kraków"));
    EXPECT_EQ(s.TR, QStringLiteral("Kurs poranny"));
    EXPECT_EQ(s.POJ, QStringLiteral("WX 12345"));
    EXPECT_EQ(s.KIER, QStringLiteral("Jan Nowak"));
    EXPECT_EQ(s.TEL, QStringLiteral("+48 600 100 200 300 ")) << "20 bytes";
    EXPECT_EQ(s.OPS.size(), 200);
    EXPECT_TRUE(s.ZAK);
    EXPECT_EQ(s.MOD, Robocze::TekstXMLNaDataCzas("260310090000"));
    EXPECT_EQ(s.OL, QStringLiteral("Kraków"));
    ASSERT_EQ(s.LiczbaPunktow(), 3);
    const TPunktZlecenia24 &p0 = s.Punkty[0];
    EXPECT_EQ(p0.OB, QStringLiteral("Łódź"));
    EXPECT_EQ(p0.TI, Robocze::TekstXMLNaDataCzas("260310080000"));
    EXPECT_EQ(p0.TO, Robocze::TekstXMLNaDataCzas("260310083000"));
    EXPECT_EQ(p0.PB, Robocze::TekstXMLNaDataCzas("260310081500"));
    EXPECT_EQ(p0.DP, 12);
    EXPECT_EQ(p0.DS, 7);
    EXPECT_EQ(p0.TS, -3);
    EXPECT_TRUE(p0.OM);
    // the point named by OL is the current one, whatever the server marked
    EXPECT_EQ(s.Punkty[1].P1 & 1, 0);
    EXPECT_EQ(s.Punkty[2].P1 & 1, 1);
}

TEST(DailyOrderState, TheResultCountsTheIdAndSerialAboveZero)
{
    struct Case
    {
        const char *head;
        bool result;
    };
    const Case cases[] = {
            {"<XID>12</XID>\r\n<SN>0</SN>\r\n", false},
            {"<XID>12</XID>\r\n<SN>5</SN>\r\n", true},
            {"<XID>12</XID>\r\n", false},
            {"<XID>-1</XID>\r\n<SN>5</SN>\r\n", false},
            // each of the two exactly once: a second line never stands in for the missing one
            {"<XID>12</XID>\r\n<XID>13</XID>\r\n", false},
            {"<SN>5</SN>\r\n<SN>6</SN>\r\n", false},
            {"<XID>12</XID>\r\n<XID>12</XID>\r\n<SN>5</SN>\r\n", false},
            {"<XID>12</XID>\r\n<SN>5</SN>\r\n<SN>6</SN>\r\n", false},
            {"<XID>12</XID>\r\n<SN>5</SN>\r\n<SN>0</SN>\r\n", false},
            {"<SN>5</SN>\r\n<XID>12</XID>\r\n", true},
            {"<XID>x</XID>\r\n<SN>5</SN>\r\n", false},
    };
    for (const Case &c : cases) {
        TRekXMLZlec24StanAkt s;
        EXPECT_EQ(KodDekodXML::DekodujStanZlecenia24(lines(order(c.head, point("A"))), s), c.result)
                << c.head;
    }
}

TEST(DailyOrderState, CurrentPoint)
{
    struct Case
    {
        const char *ol;
        QByteArray points;
        int current; // the one slot with bit 0 of P1
    };
    const Case cases[] = {
            // an OL naming no point: the server's mark stands
            {"Nigdzie", point("A") + point("B", 3) + point("C"), 1},
            // neither OL nor a mark: the last point
            {"Nigdzie", point("A") + point("B") + point("C"), 2},
            {"", point("A") + point("B") + point("C"), 2},
            // OL matches twice: the last such point
            {"B", point("A", 1) + point("B") + point("B") + point("C"), 2},
            // exact match only
            {"b", point("A") + point("B", 1), 1},
    };
    for (const Case &c : cases) {
        TRekXMLZlec24StanAkt s;
        const QByteArray head
                = QByteArray("<XID>1</XID>\r\n<SN>2</SN>\r\n<OL>") + c.ol + "</OL>\r\n";
        KodDekodXML::DekodujStanZlecenia24(lines(order(head.constData(), c.points)), s);
        for (int i = 0; i < s.LiczbaPunktow(); ++i)
            EXPECT_EQ(s.Punkty[static_cast<std::size_t>(i)].P1 & 1, i == c.current ? 1 : 0)
                    << c.ol << " slot " << i;
    }
    // no point at all: slot 0 gets the mark
    TRekXMLZlec24StanAkt s;
    KodDekodXML::DekodujStanZlecenia24(lines(order("<XID>1</XID>\r\n<OL>A</OL>\r\n", {})), s);
    EXPECT_EQ(s.LiczbaPunktow(), 0);
    EXPECT_EQ(s.Punkty[0].P1 & 1, 1);
}

TEST(DailyOrderState, AtMostAHundredPointsAndNothingLeftOfAnEarlierOrder)
{
    TRekXMLZlec24StanAkt s;
    QByteArray many;
    for (int i = 0; i < 105; ++i)
        many += point(QByteArray::number(i).constData());
    KodDekodXML::DekodujStanZlecenia24(
            lines(order("<XID>1</XID>\r\n<SN>2</SN>\r\n<OL>x</OL>\r\n", many)), s);
    EXPECT_EQ(s.LiczbaPunktow(), 100);
    EXPECT_EQ(s.Punkty[99].OB, QStringLiteral("99"));
    EXPECT_EQ(s.Punkty[99].P1 & 1, 1);

    // the same record decoded again with a shorter order: the rest is unused, the flags are new
    s.TabelaDodatkowa[5] = 9;
    s.ZAK = true;
    s.OPS = QStringLiteral("stare");
    KodDekodXML::DekodujStanZlecenia24(
            lines(order("<XID>3</XID>\r\n<SN>4</SN>\r\n<OL>B</OL>\r\n", point("A") + point("B"))),
            s);
    EXPECT_EQ(s.LiczbaPunktow(), 2);
    EXPECT_TRUE(s.Punkty[2].OB.isEmpty());
    EXPECT_EQ(s.Punkty[0].P1 & 1, 0);
    EXPECT_EQ(s.Punkty[1].P1 & 1, 1);
    EXPECT_EQ(s.TabelaDodatkowa[5], 0);
    EXPECT_FALSE(s.ZAK);
    EXPECT_TRUE(s.OPS.isEmpty());
    EXPECT_EQ(s.XID, 3);
}

TEST(DailyOrderState, FieldsAfterThePointsAreStillRead)
{
    TRekXMLZlec24StanAkt s;
    const QByteArray text = order("<XID>1</XID>\r\n<OL>A</OL>\r\n",
                                  point("A") + "<SN>8</SN>\r\n<TR>po punktach</TR>\r\n");
    EXPECT_TRUE(KodDekodXML::DekodujStanZlecenia24(lines(text), s));
    EXPECT_EQ(s.SN, 8);
    EXPECT_EQ(s.TR, QStringLiteral("po punktach"));
    EXPECT_EQ(s.LiczbaPunktow(), 1);
}
