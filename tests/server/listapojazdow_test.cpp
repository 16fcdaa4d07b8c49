// Reading the vehicle list: the vehicle descriptors, the display groups, the provider's messages,
// the tachograph-card names and the account values, without a server.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "server/DostepXML.h"
#include "server/ListaPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace ListaPojazdow;

namespace {

// Wraps the given fields in the POJAZD markers, one list entry per line, so the tests hand
// CzytajPojazd lines that are already split. A field is passed with its own tags, because only the
// leading tab is added to it.
QList<QByteArray> block(std::initializer_list<QByteArray> fields)
{
    QList<QByteArray> b{"<POJAZD>"};
    for (const QByteArray &f : fields)
        b.append("\t" + f);
    b.append("</POJAZD>");
    return b;
}

} // namespace

// Each row sends one field beside SN and checks both results, so the value whose tag is absent
// shows its default: "0000" for the code and 11 for TP1.
TEST(VehicleDescriptor, CodeTypeAndDefaults)
{
    const struct
    {
        QByteArray field;
        // The code is brought to four characters: 7 is padded on the left to 0007, 12345 keeps its
        // first four as 1234, and an empty tag gives 0000 like a missing one.
        QByteArray code;
        // Text that is no number, such as abc, leaves 11 in place, while a readable 3 replaces it.
        int tp1;
    } cases[] = {
            {"<KOD>7</KOD>", "0007", 11}, {"<KOD>12345</KOD>", "1234", 11},
            {"<KOD></KOD>", "0000", 11},  {"<TP1>abc</TP1>", "0000", 11},
            {"<TP1>3</TP1>", "0000", 3},
    };
    for (const auto &c : cases) {
        std::vector<TWpisKTCH> ktch;
        const TRekPojazdSerwera p = CzytajPojazd(block({"<SN>5</SN>", c.field}), ktch);
        EXPECT_EQ(p.Kod, c.code) << c.field.toStdString();
        EXPECT_EQ(p.TP1, c.tp1) << c.field.toStdString();
    }
    std::vector<TWpisKTCH> ktch;
    // One descriptor covers several limits at once: the 45-letter name is cut to 40, SN is left
    // out and so reads -1, and KSY10 with text in it falls back to 0.
    const TRekPojazdSerwera p = CzytajPojazd(
            block({"<NAZWA>" + QByteArray(45, 'n') + "</NAZWA>", "<KSY10>abc</KSY10>",
                   "<KKM>12</KKM>", "<KAT3>Chłodnie</KAT3>", "<ID>x</ID>"}),
            ktch);
    EXPECT_EQ(p.Nazwa.size(), 40);
    EXPECT_EQ(p.SN, -1);
    EXPECT_EQ(p.ID, -1) << "unreadable: the default";
    EXPECT_EQ(p.KSY10, 0);
    EXPECT_EQ(p.KKM, 12);
    // The category tags count from 1 and the array from 0, so KAT3 lands at index 2.
    EXPECT_EQ(p.Kategorie[2], QByteArray("Chłodnie"));
}

// Three cases must stay apart: an absent tag keeps the built-in name, a filled one replaces it,
// and an empty one replaces it too, with an empty name. Number 13 has no built-in name to fall
// back on.
TEST(VehicleDescriptor, InputNamesKeepTheirDefaultUnlessGiven)
{
    std::vector<TWpisKTCH> ktch;
    const TRekPojazdSerwera p
            = CzytajPojazd(block({"<AL2>Drzwi ładowni</AL2>", "<AL5></AL5>"}), ktch);
    EXPECT_EQ(p.Konfiguracja.Nazwa(2), QByteArray("Drzwi ładowni"));
    // The defaults are in code page 1250, so the expected text is converted first. The AL2 name
    // above is compared as the very bytes that went in: the reader does not convert it.
    EXPECT_EQ(p.Konfiguracja.Nazwa(3), velmo::toCp1250(u"Wejście 3"));
    EXPECT_EQ(p.Konfiguracja.Nazwa(5), QByteArray()) << "a given empty name";
    EXPECT_EQ(p.Konfiguracja.Nazwa(12), velmo::toCp1250(u"Wejście 12"));
    EXPECT_EQ(p.Konfiguracja.Nazwa(13), QByteArray());
}

TEST(VehicleDescriptor, TachographCardLines)
{
    // The value holds the driver's id, a number, a time as yyMMddhhmmss and the name. The refused
    // rows break one part each: a zero id, an id that is no number, a negative number, month 99,
    // an empty time, and too few fields.
    const struct
    {
        QByteArray value;
        bool used;
    } cases[] = {
            {"4711;1;240305081500;Jan Kowalski", true},
            {"4711;2;240305081500;Nowak; Adam", true}, // the name is the rest of the line
            {"0;1;240305081500;Zero", false},
            {"x;1;240305081500;Litera", false},
            {"4711;-1;240305081500;Minus", false},
            {"4711;1;249999999999;Zła data", false},
            {"4711;1;;Bez daty", false},
            {"4711;1", false},
    };
    for (const auto &c : cases) {
        std::vector<TWpisKTCH> ktch;
        CzytajPojazd(block({"<ID>12</ID>", "<SN>3</SN>", "<KTCH>" + c.value + "</KTCH>"}), ktch);
        EXPECT_EQ(ktch.size(), c.used ? 1u : 0u) << c.value.toStdString();
    }
    std::vector<TWpisKTCH> ktch;
    // XKTCH ends in the same letters as KTCH and carries a valid value, so a reader that matched
    // only the end of the tag would add a second entry.
    CzytajPojazd(block({"<ID>12</ID>", "<KTCH>4711;2;240305081500;Nowak; Adam</KTCH>",
                        "<XKTCH>1;1;240305081500;Inny znacznik</XKTCH>"}),
                 ktch);
    ASSERT_EQ(ktch.size(), 1u);
    // The entry takes its vehicle id from the ID line of the same block, since the KTCH value has
    // none.
    EXPECT_EQ(ktch[0].IdPojazdu, 12);
    EXPECT_EQ(ktch[0].IdKierowcy, 4711);
    EXPECT_EQ(ktch[0].Numer, 2);
    EXPECT_EQ(ktch[0].Nazwa, QStringLiteral("Nowak; Adam"));
    EXPECT_EQ(Robocze::DataCzasTekstXML(ktch[0].Data), QByteArray("240305081500"));
}

TEST(DisplayGroups, KeptOnlyWithIdsLabelsSortedRulesInOrder)
{
    const QList<QByteArray> g = {"<KTM>",
                                 "<KEID>4</KEID>",
                                 "<KMID>2</KMID>",
                                 "<KEN>Zlecenia</KEN>",
                                 "<KEW>1</KEW>",
                                 "<AKC>",
                                 "<ID>3</ID>",
                                 "<OP>trzeci</OP>",
                                 "</AKC>",
                                 "<AKC>",
                                 "<ID>1</ID>",
                                 "<TP>2</TP>",
                                 "<OP>pierwszy</OP>",
                                 "<XM>A</XM>",
                                 "</AKC>",
                                 "<AKC>",
                                 "<ID>3</ID>",
                                 "<OP>trzeci bis</OP>",
                                 "</AKC>",
                                 "<ALI>",
                                 "<SK>PILNE</SK>",
                                 "<KN>255</KN>",
                                 "</ALI>",
                                 "<ALI>",
                                 "<SK>AWARIA</SK>",
                                 "<KT>33023</KT>",
                                 "<AB>1</AB>",
                                 "</ALI>",
                                 "</KTM>"};
    const auto group = CzytajGrupe(g);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->KEN, QByteArray("Zlecenia"));
    ASSERT_EQ(group->Etykiety.size(), 3u);
    EXPECT_EQ(group->Etykiety[0].OP, QByteArray("pierwszy"));
    EXPECT_EQ(group->Etykiety[0].TP, 2);
    // Two labels share id 3, so the sort has to be stable: one that swapped equal ids would put
    // "trzeci bis" first.
    EXPECT_EQ(group->Etykiety[1].OP, QByteArray("trzeci"));
    EXPECT_EQ(group->Etykiety[2].OP, QByteArray("trzeci bis")) << "equal ids in answer order";
    ASSERT_EQ(group->Reguly.size(), 2u);
    EXPECT_EQ(group->Reguly[0].SK, QByteArray("PILNE"));
    EXPECT_EQ(group->Reguly[0].KT, 16777215) << "white by default";
    EXPECT_EQ(group->Reguly[0].KN, 255);
    // The ALI block has no KEID of its own; the rule receives the 4 of its group.
    EXPECT_EQ(group->Reguly[0].KEID, 4);
    EXPECT_EQ(group->Reguly[1].KT, 33023);
    // The group is otherwise complete, so the refusal comes from the one line put in: a zero KEID
    // or KMID, or a KEW that is no number.
    for (const char *zero : {"<KEID>0</KEID>", "<KMID>0</KMID>", "<KEW>x</KEW>"}) {
        QList<QByteArray> g2
                = {"<KTM>", "<KEID>4</KEID>", "<KMID>2</KMID>", "<KEW>1</KEW>", "</KTM>"};
        g2.insert(1, zero); // found first: it counts
        EXPECT_FALSE(CzytajGrupe(g2)) << zero;
    }
}

TEST(ProviderMessages, SixFieldsTheTextWithItsLineBreaks)
{
    // The first two fields are flags and need not be plain numbers: x1 counts as set, ab0 as not
    // set. The semicolon after "awaria" stays in the text because the sixth field runs to the end;
    // &! becomes a line feed and &@ a carriage return.
    const auto m = CzytajKomunikat("x1;ab0;255;10;30;Uwaga&!awaria; serwera&@koniec");
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->Pogrubiony);
    EXPECT_FALSE(m->Jednorazowy);
    EXPECT_EQ(m->KolorTekstu, 255);
    EXPECT_EQ(m->RozmiarCzcionki, 10);
    EXPECT_EQ(m->OkresMinut, 30);
    EXPECT_EQ(m->Tekst, QStringLiteral("Uwaga\nawaria; serwera\rkoniec"));
    EXPECT_EQ(m->OstatniePokazanie, 0);
    // Unreadable numbers fall back field by field: the colour to 0 and the size to 8. The empty
    // period gives 0.
    const auto d = CzytajKomunikat("0;1;kolor;duzy;;Tekst");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->Jednorazowy);
    EXPECT_EQ(d->KolorTekstu, 0);
    EXPECT_EQ(d->RozmiarCzcionki, 8);
    EXPECT_EQ(d->OkresMinut, 0);
    // Five fields are refused, but a closing semicolon makes the sixth one present, if empty, and
    // that is enough.
    EXPECT_FALSE(CzytajKomunikat("1;1;0;8;Za mało pól"));
    EXPECT_TRUE(CzytajKomunikat("1;1;0;8;0;"));
}

TEST(FullList, OrderOfTheAnswerAndTheAccountValues)
{
    velmo::test::TempProgramFolder dir;
    TODostepXML dx;
    const QByteArray answer = velmo::joinLinesCrLf(
            {"<POJAZD>",
             "<ID>1</ID>",
             "<SN>101</SN>",
             "<NAZWA>Pierwszy</NAZWA>",
             "<KTCH>77;1;240305081500;Jan Kowalski</KTCH>",
             "</POJAZD>",
             "<POJAZD>",
             "<SN>102</SN>",
             "</POJAZD>", // no ID: left out
             "<POJAZD>",
             "<ID>3</ID>",
             "<SN>103</SN>",
             "</POJAZD>",
             "<MNT>1;0;255;10;30;przed grupami</MNT>", // stands above the KTM blocks: not read
             "<KTM>",
             "<KEID>1</KEID>",
             "<KMID>1</KMID>",
             "<KEW>1</KEW>",
             "</KTM>",
             "<KTM>",
             "<KEID>0</KEID>",
             "<KMID>1</KMID>",
             "<KEW>1</KEW>",
             "</KTM>",
             "<MNT>0;1;0;8;0;Pierwszy komunikat</MNT>",
             "<MNT>za mało</MNT>",
             "<MNT>0;0;0;8;0;Drugi</MNT>",
             "<UPD>2.50</UPD>", // above KLU: not found, stays empty
             "<KLU>321</KLU>",
             "<UP3>3.1</UP3>",
             "<GPK>7</GPK>",
             "<GRE>4</GRE>",
             "<NSR>9</NSR>",
             "<ZEZ>17</ZEZ>",
             "<RDRD>1</RDRD>"});
    // Filled beforehand so that the empty string expected below can only come from the read, which
    // clears the value even when it finds no UPD line.
    glowny::WersjaNowa = QStringLiteral("stara");
    dx.CzytajListePojazdow(answer);
    ASSERT_EQ(dx.OpisyPojazdow.size(), 2u);
    EXPECT_EQ(dx.OpisyPojazdow[0].Nazwa, QByteArray("Pierwszy"));
    EXPECT_EQ(dx.OpisyPojazdow[1].SN, 103);
    EXPECT_EQ(dx.GrupyKart.size(), 1u);
    // Of the four MNT lines two remain: one stands too early and one has too few fields.
    ASSERT_EQ(dx.Komunikaty.size(), 2u);
    EXPECT_EQ(dx.Komunikaty[0].Tekst, QStringLiteral("Pierwszy komunikat"));
    EXPECT_EQ(dx.Komunikaty[1].Tekst, QStringLiteral("Drugi"));
    ASSERT_EQ(dx.NazwyKTCH.size(), 1u);
    EXPECT_EQ(dx.NazwyKTCH[0].IdPojazdu, 1);
    EXPECT_EQ(glowny::NumerKlienta, 321);
    EXPECT_EQ(glowny::WersjaNowa, QString());
    EXPECT_EQ(glowny::WersjaNowa3, QStringLiteral("3.1"));
    EXPECT_EQ(glowny::WersjaPakietuAdresow, QStringLiteral("7"));
    EXPECT_EQ(glowny::GrupaKomponentow, 4);
    EXPECT_EQ(glowny::NumerLoginu, 9);
    EXPECT_EQ(glowny::ZezwoleniaListy, 17);
    EXPECT_TRUE(glowny::FlagaRDRD);
    // the next full read replaces everything
    dx.CzytajListePojazdow(velmo::joinLinesCrLf({"<RDRD>2</RDRD>"}));
    EXPECT_TRUE(dx.OpisyPojazdow.empty());
    EXPECT_TRUE(dx.Komunikaty.empty());
    EXPECT_TRUE(dx.NazwyKTCH.empty());
    // A 2 does not set the flag, so the test is not simply for a non-zero value.
    EXPECT_FALSE(glowny::FlagaRDRD);
    // The account values start afresh as well: 321 goes back to 0 when the answer has no KLU.
    EXPECT_EQ(glowny::NumerKlienta, 0);
}
