// The areas table: its record with vertices and addresses, unique names, bounding rectangles,
// the lookups and the adoption of the server's identifier.
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"
#include "tables/TablesTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::TempProgramFolder;

namespace {

class Areas : public velmo::test::TableFolderTest
{
protected:
    // The table takes ownership and the caller gets a plain pointer for filling in the rest. Tests
    // keep using it after more records are added, so a record must not move in memory when the
    // table grows.
    TRekObszary *add(TOBXML_Obszary &t, std::int32_t id, const QString &name)
    {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        r->NZ = name;
        return t.Dodaj(std::move(r));
    }
};

} // namespace

TEST_F(Areas, RoundTripWithVerticesAddressesAndAnEncodedDescription)
{
    {
        TOBXML_Obszary t;
        TRekObszary *a = add(t, 3, QStringLiteral("Baza Łódź"));
        a->IDSRV = 120;
        a->WW = {{19455000, 51759000}, {19470000, 51770000}, {19460000, 51745000}};
        // The address texts are bytes of the code page and go to the file as they are, unlike the
        // QString fields, which are converted. That is why the city is spelled in byte escapes.
        Robocze::FiveTextRecord addr;
        addr.texts[0] = "90-001";
        addr.texts[1] = "\xA3\xF3\x64\x9F"; // Łódź
        addr.texts[2] = "Piotrkowska";
        addr.texts[3] = "1";
        addr.texts[4] = "";
        a->WA = {addr};
        // The file is read line by line, so the line break inside the description has to be
        // encoded on writing and restored on reading.
        a->OP = QStringLiteral("pierwsza linia\r\ndruga linia");
        a->B1 = 1;
        a->L1 = 3;
        a->DW = 45000;
        a->KL = 0xFF00;
        a->R1 = QStringLiteral("predef");
        a->T1 = 15;
        a->IK = 4;
        // A wrong value on purpose: if loading trusted the stored rectangle, X1 would come back as
        // 1 and not as 19.455.
        a->X1 = 1; // the vertices decide at loading
        ASSERT_TRUE(t.Zapisz());
    }
    TOBXML_Obszary t;
    ASSERT_TRUE(t.WczytajZProstokatami());
    const TRekObszary &a = *t.Rekord(0);
    EXPECT_EQ(a.NZ, QStringLiteral("Baza Łódź"));
    EXPECT_EQ(a.IDSRV, 120);
    ASSERT_EQ(a.WW.size(), 3u);
    EXPECT_EQ(a.WW[2], (MicroPoint{19460000, 51745000}));
    ASSERT_EQ(a.WA.size(), 1u);
    EXPECT_EQ(a.WA[0].texts[1], QByteArray("\xA3\xF3\x64\x9F"));
    EXPECT_EQ(a.WA[0].texts[2], QByteArray("Piotrkowska"));
    EXPECT_EQ(a.OP, QStringLiteral("pierwsza linia\r\ndruga linia"));
    // X1 and Y1 are the smallest coordinates of all vertices and X2 and Y2 the largest, in
    // millionths: 19455000 gives 19.455. The lowest Y comes from the third vertex and the highest
    // from the second, so no single vertex gives the answer.
    EXPECT_DOUBLE_EQ(a.X1, 19.455);
    EXPECT_DOUBLE_EQ(a.Y1, 51.745);
    EXPECT_DOUBLE_EQ(a.X2, 19.47);
    EXPECT_DOUBLE_EQ(a.Y2, 51.77);
    EXPECT_EQ(a.B1, 1);
    EXPECT_EQ(a.L1, 3);
    EXPECT_EQ(a.IK, 4);
    EXPECT_EQ(a.T1, 15);
    EXPECT_EQ(a.DW, 45000);
    EXPECT_EQ(a.R1, QStringLiteral("predef"));
    // The colour is not taken from KL, which was set to 0xFF00 above.
    EXPECT_EQ(TOBXML_Obszary::KolorObszaru(a), kolorRGB(187, 255, 192));
}

TEST_F(Areas, VertexLinesAndDefaults)
{
    TOBXML_Obszary t;
    // Of the five WW lines two remain: a vertex with a zero in either coordinate is dropped, and
    // so is "1020", which has no comma. A negative coordinate is fine. The X1 line shows that a
    // decimal comma is read like a point.
    const auto r = t.TekstDoRekordu(QList<QByteArray>{
            "<OBSZAR>", "\t<ID>1</ID>", "\t<WW>10,20</WW>", "\t<WW>0,20</WW>", "\t<WW>10,0</WW>",
            "\t<WW>1020</WW>", "\t<WW>-5,7</WW>", "\t<X1>14,5</X1>", "\t<NZ>Nazwa o długości ponad czterdzieści znaków, ucięta</NZ>",
            "</OBSZAR>"});
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->WW, (std::vector<MicroPoint>{{10, 20}, {-5, 7}}));
    EXPECT_EQ(r->IK, -10); // no symbol
    EXPECT_DOUBLE_EQ(r->X1, 14.5);
    // The limit is 40 bytes of a code page with one byte per character, so the cut name has 40
    // characters whatever letters it holds.
    EXPECT_EQ(r->NZ.size(), 40);
    const auto empty = t.TekstDoRekordu(QList<QByteArray>{"<OBSZAR>", "</OBSZAR>"});
    ASSERT_NE(empty, nullptr); // no block is refused
    EXPECT_EQ(TOBXML_Obszary::KolorObszaru(*empty), kolorRGB(224, 252, 252));
}

TEST_F(Areas, OneVertexKeepsTheRectangleOfItsBlock)
{
    TOBXML_Obszary t;
    TRekObszary *a = add(t, 1, QStringLiteral("punkt"));
    // One vertex makes no rectangle. If it were used, X1 would become 1 and Y2 would become 2 in
    // place of the 5 and 6 set below.
    a->WW = {{1000000, 2000000}};
    a->X1 = 5;
    a->Y2 = 6;
    t.ProstokatyOtaczajace();
    EXPECT_EQ(a->X1, 5);
    EXPECT_EQ(a->Y2, 6);
}

TEST_F(Areas, RepeatedNamesGetANumberInFront)
{
    TOBXML_Obszary t;
    add(t, 1, QStringLiteral("N"));
    add(t, 2, QStringLiteral("Inny"));
    add(t, 3, QStringLiteral("N"));
    add(t, 4, QStringLiteral("N"));
    // This name already fills NZ to its limit of 40, so the number in front costs it the last
    // character: "1" and 39 letters.
    const QString forty = QString(40, u'x');
    add(t, 5, forty);
    add(t, 6, forty);
    // Equal names need not stand next to each other: "Inny" lies between the first two "N", and
    // the later ones still become "1N" and "2N".
    t.NazwyUnikalne();
    QStringList names;
    for (const auto &r : t.Rekordy)
        names.append(r->NZ);
    // the list order stays; the first of each run keeps its name
    EXPECT_EQ(names, (QStringList{QStringLiteral("N"), QStringLiteral("Inny"), QStringLiteral("1N"),
                                  QStringLiteral("2N"), forty, u'1' + QString(39, u'x')}));
}

TEST_F(Areas, LookupsByIdentifierServerIdentifierAndName)
{
    TOBXML_Obszary t;
    // By identifier and by name the order is the same: Alfa 10, Bravo 20, Charlie 30. A search in
    // the wrongly sorted index would therefore still succeed, so the null results below show that
    // the table remembers which order its index is in.
    add(t, 20, QStringLiteral("Bravo"))->IDSRV = 200;
    add(t, 10, QStringLiteral("Alfa"))->IDSRV = 100;
    add(t, 30, QStringLiteral("Charlie"));
    // ObszarWgId works on the index, so Sortuj has to run after the records are added and again
    // after SortujIndeksWgNazwy.
    t.Sortuj();
    EXPECT_EQ(t.ObszarWgId(20)->NZ, QStringLiteral("Bravo"));
    EXPECT_EQ(t.ObszarWgIdSerwera(100)->ID, 10);
    EXPECT_EQ(t.ObszarWgNazwy(QStringLiteral("Charlie"))->ID, 30);
    EXPECT_EQ(t.ObszarWgNazwyIndeks(QStringLiteral("Alfa")), nullptr); // index not by name yet
    t.SortujIndeksWgNazwy();
    EXPECT_EQ(t.ObszarWgNazwyIndeks(QStringLiteral("Charlie"))->ID, 30);
    EXPECT_EQ(t.ObszarWgNazwyIndeks(QStringLiteral("Delta")), nullptr);
    EXPECT_EQ(t.ObszarWgId(20), nullptr); // the index is by name now
    t.Sortuj();
    EXPECT_EQ(t.ObszarWgId(20)->NZ, QStringLiteral("Bravo"));
    EXPECT_EQ(t.NajwiekszeId(), 30);
}

TEST_F(Areas, AdoptingTheServerIdentifierMovesAClash)
{
    TOBXML_Obszary t;
    // The identifier wanted from the server, 12, is already held by the second record.
    TRekObszary *a = add(t, -3, QStringLiteral("nowy"));
    a->IDSRV = 12;
    TRekObszary *b = add(t, 12, QStringLiteral("stary"));
    add(t, 40, QStringLiteral("największy"));
    // The record in the way is not deleted but gets the highest identifier plus one, 40 + 1 = 41,
    // and the given record then takes 12. Both pointers stay usable throughout.
    t.PrzyjmijIdSerwera(*a);
    EXPECT_EQ(a->ID, 12);
    EXPECT_EQ(b->ID, 41);
}

TEST_F(Areas, RemovingAllKeepsPredefinedAreasAndK3Sorting)
{
    TOBXML_Obszary t;
    add(t, 1, QStringLiteral("a"))->K3 = QStringLiteral("z");
    add(t, 2, QStringLiteral("b"))->R2 = QStringLiteral("mark");
    add(t, 3, QStringLiteral("c"))->R1 = QStringLiteral("mark");
    // Position 2 is still the record with identifier 3 here, because the sorting comes afterwards.
    t.Rekord(2)->K3 = QStringLiteral("a");
    t.SortujWgK3();
    EXPECT_EQ(t.Rekord(0)->ID, 2); // "" before "a" before "z"
    EXPECT_EQ(t.Rekord(1)->ID, 3);
    // Either mark is enough to stay: record 2 has R2 and record 3 has R1. Record 1 has only K3 and
    // goes, and the survivors keep their sorted order.
    t.UsunBezOznaczen();
    ASSERT_EQ(t.LiczbaRekordow(), 2);
    EXPECT_EQ(t.Rekord(0)->ID, 2);
    EXPECT_EQ(t.Rekord(1)->ID, 3);
}

TEST_F(Areas, TheServerFormOfAnArea)
{
    TOBXML_Obszary t;
    TRekObszary *a = add(t, 4, QStringLiteral("x"));
    a->WW = {{1, 2}};
    const QByteArray text = t.RekordNaTekst(*a);
    EXPECT_TRUE(text.startsWith("<OBSZAR>\r\n\t<ID>4</ID>\r\n\t<IDSRV>0</IDSRV>\r\n\t<NZ>x</NZ>\r\n"));
    // A zero date is written as an empty pair of tags and not left out, and the vertices come
    // after all the single fields.
    EXPECT_TRUE(text.endsWith("\t<DW></DW>\r\n\t<WW>1,2</WW>\r\n</OBSZAR>\r\n"));
    // Splitting at "\n" leaves a "\r" at the end of each line and an empty piece after the last
    // one, so RekordZLinii has to cope with both.
    const auto back = t.RekordZLinii(QByteArray(text).split('\n'));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->WW.size(), 1u);
}

TEST_F(Areas, TheRecordTextOfEveryFieldKindByteForByte)
{
    TOBXML_Obszary t;
    TRekObszary a;
    a.ID = 2147483647;
    a.IDSRV = -5;
    // cut to 40 bytes of the code page first, the line break inside dropped afterwards
    a.NZ = QStringLiteral("Ab\r\ncd Zażółć gęślą jaźń — nazwa za długa na pole");
    // Coordinates are written with eight significant digits, the last one rounded: 52.2440219876
    // gives 52.244022. Very small and very large values switch to an exponent, as X2 and Y2 show.
    a.X1 = 52.2440219876;
    a.Y1 = 0;
    a.X2 = -0.000012345678;
    a.Y2 = 123456789.0;
    a.T2 = 1440;
    a.KL = 16777215;
    // The euro sign exists in the code page as the byte 0x80, while the character in K2 does not
    // and becomes "?".
    a.K1 = QStringLiteral("Opłata 5 €");
    a.K2 = QStringLiteral("Magazyn 中");                                // outside the code page
    a.K3 = QStringLiteral("Grupa ") + QString::fromUcs4(U"\U0001F600"); // a pair: one "?"
    // R1 is cut to 32 bytes and R2 to 16, which leaves "predefiniowaneg" and "znacznik z" at their
    // ends.
    a.R1 = QStringLiteral("Znacznik obszaru predefiniowanego bardzo długi");
    a.R2 = QStringLiteral("Drugi znacznik za długi");
    a.AD = QStringLiteral("ul. Długa 5\n");
    a.II = QStringLiteral("x");
    // cut to 255 bytes, then its line breaks escaped (the escapes may pass the capacity)
    a.OP = QStringLiteral("a\r\nb\n") + QString(300, QLatin1Char('c'));
    a.B1 = 1;
    a.L1 = 3;
    // The whole part counts days and the fraction is the time of day, so .5 is written as
    // 12:00:00.
    a.DW = 45351.5;
    a.WW = {{14123456, 52987654}, {-1, -2147483647}};
    Robocze::FiveTextRecord adres;
    adres.texts[0] = "90-001";
    adres.texts[1] = "\xA3\xF3\x64\x9F"; // Łódź
    adres.texts[2] = "Piotrkowska";
    adres.texts[3] = "12\r\n";
    // An address with five empty texts still gets its line, made of the four separators alone.
    a.WA = {adres, Robocze::FiveTextRecord{}};
    // The literals are split after some byte escapes because a hex escape takes in every hex digit
    // that follows: "\xB3" directly before "ata" would swallow the "a".
    const QByteArray oczekiwany
            = QByteArray("<OBSZAR>\r\n"
                         "\t<ID>2147483647</ID>\r\n"
                         "\t<IDSRV>-5</IDSRV>\r\n"
                         "\t<NZ>Abcd Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1 \x97 nazwa za "
                         "d\xB3ug</NZ>\r\n"
                         "\t<IK>-10</IK>\r\n"
                         "\t<X1>52.244022</X1>\r\n"
                         "\t<Y1>0</Y1>\r\n"
                         "\t<X2>-1.2345678e-05</X2>\r\n"
                         "\t<Y2>1.2345679e+08</Y2>\r\n"
                         "\t<T1>0</T1>\r\n"
                         "\t<T2>1440</T2>\r\n"
                         "\t<KL>16777215</KL>\r\n"
                         "\t<K1>Op\xB3"
                         "ata 5 \x80</K1>\r\n"
                         "\t<K2>Magazyn ?</K2>\r\n"
                         "\t<K3>Grupa ?</K3>\r\n"
                         "\t<R1>Znacznik obszaru predefiniowaneg</R1>\r\n"
                         "\t<R2>Drugi znacznik z</R2>\r\n"
                         "\t<KN></KN>\r\n"
                         "\t<AD>ul. D\xB3uga 5</AD>\r\n"
                         "\t<II>x</II>\r\n"
                         "\t<OP>a&@&!b&!")
              + QByteArray(250, 'c')
              + QByteArray("</OP>\r\n"
                           "\t<B1>1</B1>\r\n"
                           "\t<L1>3</L1>\r\n"
                           "\t<DW>2024-02-29 12:00:00</DW>\r\n"
                           "\t<WW>14123456,52987654</WW>\r\n"
                           "\t<WW>-1,-2147483647</WW>\r\n"
                           "\t<WA>90-001|\xA3\xF3\x64\x9F|Piotrkowska|12|</WA>\r\n"
                           "\t<WA>||||</WA>\r\n"
                           "</OBSZAR>\r\n");
    EXPECT_EQ(t.RekordNaTekst(a), oczekiwany);
    // a batch is the records' texts one after another, whatever room was made for it beforehand
    TRekObszary b;
    b.ID = 9;
    // The same record may stand in a batch twice; it is then written twice, in the order given.
    EXPECT_EQ(t.RekordyNaTekst({&a, &b, &a}), oczekiwany + t.RekordNaTekst(b) + oczekiwany);
    EXPECT_TRUE(t.RekordyNaTekst({}).isEmpty());
}
