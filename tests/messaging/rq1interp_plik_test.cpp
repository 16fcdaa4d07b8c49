// The interpretation of a terminal menu: the AKC and ALI values read back, the block reading of
// the ".vli" file, its exact lines, the file errors as results, and the field numbers an
// information may still take.
#include "messaging/RQ1EdInterp.h"

#include "core/Cp1250.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

// Compares two records field by field, so a failure names the field that differs. The list sizes
// are asserted before the loops because the loops index b by the size of a. A failed ASSERT leaves
// only this helper: the calling test runs on to its next line.
void expectSame(const TRekInformacjaRQ1 &a, const TRekInformacjaRQ1 &b)
{
    EXPECT_EQ(a.Nazwa, b.Nazwa);
    EXPECT_EQ(a.Komplet, b.Komplet);
    EXPECT_EQ(a.CzasKompletacji, b.CzasKompletacji);
    EXPECT_EQ(a.Wykorzystanie, b.Wykorzystanie);
    ASSERT_EQ(a.Akcje.size(), b.Akcje.size());
    for (std::size_t i = 0; i < a.Akcje.size(); ++i) {
        EXPECT_EQ(a.Akcje[i].ID, b.Akcje[i].ID);
        EXPECT_EQ(a.Akcje[i].Typ, b.Akcje[i].Typ);
        EXPECT_EQ(a.Akcje[i].Opis, b.Akcje[i].Opis);
        EXPECT_EQ(a.Akcje[i].KodXML, b.Akcje[i].KodXML);
    }
    ASSERT_EQ(a.Wyroznienia.size(), b.Wyroznienia.size());
    for (std::size_t i = 0; i < a.Wyroznienia.size(); ++i) {
        EXPECT_EQ(a.Wyroznienia[i].Slowo, b.Wyroznienia[i].Slowo);
        EXPECT_EQ(a.Wyroznienia[i].KolorTla, b.Wyroznienia[i].KolorTla);
        EXPECT_EQ(a.Wyroznienia[i].KolorNapisu, b.Wyroznienia[i].KolorNapisu);
        EXPECT_EQ(a.Wyroznienia[i].Flagi, b.Wyroznienia[i].Flagi);
    }
}

// A delivery report: two fields and a highlighted keyword, with Polish letters and the ";" that
// the last field of a line may hold.
TRekInformacjaRQ1 dostawa()
{
    // Starts from the defaults of NowaInformacja and then replaces each plain value with one that
    // differs from them, so a value lost on the way to the file or back shows up in the
    // comparison.
    TRekInformacjaRQ1 i = RQ1Interp::NowaInformacja(QStringLiteral("Dostawa u klienta – łódź"));
    i.Komplet = 1;
    i.CzasKompletacji = 120;
    // The two flags together give 6, the number the write test expects in WK.
    i.Wykorzystanie = RQ1Interp::kKomunikator | RQ1Interp::kPodgladBiezacy;
    i.Akcje.push_back(
            {301, RQ1Interp::kInt, QStringLiteral("Liczba palet"), QStringLiteral("PAL")});
    // An empty description next to a code with its own ";" is the hardest case for an AKC line: it
    // is written as "302;0;;UW;AGI", and only because reading stops splitting after the third ";"
    // does the code come back whole.
    i.Akcje.push_back({302, RQ1Interp::kTekst, QString(), QStringLiteral("UW;AGI")});
    // The colours are stored as one number with red in the lowest byte: 255 + 200 * 256 + 200 *
    // 65536 = 13158655 for the background, and 160 for the text.
    i.Wyroznienia.push_back({QStringLiteral("uszkodzenie;"), velmo::kolorRGB(255, 200, 200),
                             velmo::kolorRGB(160, 0, 0),
                             RQ1Interp::kPogrubiony | RQ1Interp::kSygnal});
    return i;
}

} // namespace

// Checks how RozbierzAkcje shares out a line that has too few or too many separators. No input is
// refused: numbers that cannot be read become 0 and missing texts stay empty.
TEST(Rq1InterpValues, AkcLinesSplitByTheirSemicolons)
{
    struct Case
    {
        const char *value;
        std::int32_t id;
        int type;
        const char *opis;
        const char *kod;
    };
    const Case cases[] = {
            {"12;1;Temperatura;TEMP", 12, 1, "Temperatura", "TEMP"},
            // without the XML code the last text is the XML code, the description empty
            {"12;1;Temperatura", 12, 1, "", "Temperatura"},
            {"12;1", 12, 1, "", ""},
            {"12;0;;", 12, 0, "", ""},
            // only the first three ";" split: the XML code keeps the others
            {"7;0;Opis;A;B", 7, 0, "Opis", "A;B"},
            {"x;y;Opis;KOD", 0, 0, "Opis", "KOD"},
            // no ";" at all: the field number cannot be cut out, the rest is the type
            {"12", 0, 12, "", ""},
            {"", 0, 0, "", ""},
            // cut to 32 and 16 characters
            {"1;0;abcdefghijklmnopqrstuvwxyz0123456789;ABCDEFGHIJKLMNOPQRST", 1, 0,
             "abcdefghijklmnopqrstuvwxyz012345", "ABCDEFGHIJKLMNOP"},
    };
    for (const Case &c : cases) {
        // The input line is added to any failure message, since all the cases share the same
        // checks.
        SCOPED_TRACE(c.value);
        const TRekAkcjaRQ1 a = RQ1Interp::RozbierzAkcje(c.value);
        EXPECT_EQ(a.ID, c.id);
        EXPECT_EQ(a.Typ, c.type);
        EXPECT_EQ(a.Opis, QString::fromUtf8(c.opis));
        EXPECT_EQ(a.KodXML, QString::fromUtf8(c.kod));
    }
}

// RozbierzWyroznienie cuts three numbers off the front and takes what is left as the keyword. With
// "100;200" only the first ";" is found, so 100 is the background, the next two fields are 0 and
// "200" becomes the keyword. This differs from RozbierzAkcje, where a lone "12" ends up as the
// type. The keyword is cut to 20 characters.
TEST(Rq1InterpValues, AliLinesGiveColoursFlagsAndTheRestAsKeyword)
{
    struct Case
    {
        const char *value;
        velmo::TColor tlo, napis;
        std::uint32_t flagi;
        const char *slowo;
    };
    const Case cases[] = {
            {"12710641;0;5;awaria", 12710641, 0, 5, "awaria"},
            {"1;2;3;a;b", 1, 2, 3, "a;b"},
            {"x;255;y;pilne", 0, 255, 0, "pilne"},
            // a missing ";" gives 0 for the field it would have closed; the rest is the keyword
            {"100;200", 100, 0, 0, "200"},
            {"", 0, 0, 0, ""},
            {"1;2;3;abcdefghijklmnopqrstuvwxyz", 1, 2, 3, "abcdefghijklmnopqrst"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const TRekWyroznienieRQ1 w = RQ1Interp::RozbierzWyroznienie(c.value);
        EXPECT_EQ(w.KolorTla, c.tlo);
        EXPECT_EQ(w.KolorNapisu, c.napis);
        EXPECT_EQ(w.Flagi, c.flagi);
        EXPECT_EQ(w.Slowo, QString::fromUtf8(c.slowo));
    }
}

// Each of the three values has its own fallback: KPL counts only as the exact text "1", TO falls
// back to 60 when it is empty or not a number, and WK falls back to 0. A readable negative
// time-out such as -5 is kept as it stands, with no lower limit.
TEST(Rq1InterpFile, BlockValuesReadByTheirOwnRules)
{
    struct Case
    {
        const char *kpl;
        const char *to;
        const char *wk;
        int komplet;
        std::int32_t czas;
        std::uint32_t wykorzystanie;
    };
    const Case cases[] = {
            {"1", "30", "3", 1, 30, 3},
            {"01", "60", "0", 0, 60, 0}, // complete only when exactly "1"
            {" 1", "", "", 0, 60, 0},    // an empty time-out reads as 60
            {"2", "abc", "x", 0, 60, 0},
            {"0", "-5", "15", 0, -5, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kpl) + "/" + c.to + "/" + c.wk);
        // Builds one complete block around the three values. The name is there only to make the
        // block look real; it is not compared, so its encoding has no effect on the result.
        const QByteArray tresc = QByteArray("\t<RQI>\r\n\t\t<NZ>Postój</NZ>\r\n\t\t<KPL>") + c.kpl
                                 + "</KPL>\r\n\t\t<TO>" + c.to + "</TO>\r\n\t\t<WK>" + c.wk
                                 + "</WK>\r\n\t</RQI>\r\n";
        TInterpretacjaRQ1 t;
        t.CzytajTresc(tresc);
        // Without this check the lines below would index an empty list when the block is not
        // recognised.
        ASSERT_EQ(t.Informacje.size(), 1u);
        EXPECT_EQ(t.Informacje[0].Komplet, c.komplet);
        EXPECT_EQ(t.Informacje[0].CzasKompletacji, c.czas);
        EXPECT_EQ(t.Informacje[0].Wykorzystanie, c.wykorzystanie);
    }
}

// The rules of reading in one input: unknown tags and untagged text inside a block are passed
// over, tags outside a block are ignored, and a block counts only once its closing tag is met.
TEST(Rq1InterpFile, ReadingTakesEveryClosedBlockInOrderAndSkipsTheRest)
{
    // The first block has bare line feeds and no indent, the others have tabs and CR LF as the
    // program writes them; both forms must be read.
    const QByteArray tresc
            = "<RQI>\n<NZ>Pierwsza</NZ>\n<AKC>5;1;a;b</AKC>\n<XX>1</XX>\n"
              "śmieci bez znaczników\n<AKC>3;0;c;d</AKC>\n</RQI>\n"
              "poza blokiem <NZ>nic</NZ>\n"
              "\t<RQI>\r\n\t\t<NZ>Druga o nazwie dłuższej niż czterdzieści znaków</NZ>\r\n"
              "\t</RQI>\r\n"
              "\t<RQI>\r\n\t\t<NZ>Niedomknięta</NZ>\r\n";
    TInterpretacjaRQ1 t;
    // An entry already in the list shows that CzytajTresc replaces the contents and does not
    // append to them.
    t.Informacje.push_back(RQ1Interp::NowaInformacja(QStringLiteral("stara")));
    // The reader expects Cp1250 bytes, while the literal is UTF-8, so it is converted first.
    // Without this the Polish letters would arrive as two bytes each and the name checks below
    // would fail.
    t.CzytajTresc(velmo::toCp1250(QString::fromUtf8(tresc)));
    ASSERT_EQ(t.Informacje.size(), 2u) << "the list is emptied; the block left open is not taken";
    const TRekInformacjaRQ1 &a = t.Informacje[0];
    EXPECT_EQ(a.Nazwa, QStringLiteral("Pierwsza"));
    // A block with no TO line at all gets the same 60 as one with an empty TO.
    EXPECT_EQ(a.CzasKompletacji, 60);
    ASSERT_EQ(a.Akcje.size(), 2u);
    EXPECT_EQ(a.Akcje[0].ID, 5) << "a read file keeps its own order";
    EXPECT_EQ(a.Akcje[1].ID, 3);
    EXPECT_EQ(t.Informacje[1].Nazwa, QStringLiteral("Druga o nazwie dłuższej niż czterdzieści"));
    // The limit counts characters after decoding: the name is cut right after "czterdzieści", at
    // the 40th.
    EXPECT_EQ(t.Informacje[1].Nazwa.size(), 40);
}

TEST(Rq1InterpFile, WritesTheTagLinesWithValuesUnchanged)
{
    TInterpretacjaRQ1 t;
    t.Informacje.push_back(dostawa());
    // The expected bytes fix the whole format: tabs, CR LF after every line, the order of the
    // tags, and Cp1250 for the letters and the dash. Values go out without any escaping, so the
    // ";" inside the last field of AKC and ALI stays as it is.
    const QByteArray oczekiwana
            = velmo::toCp1250(QString::fromUtf8("\t<RQI>\r\n"
                                                "\t\t<NZ>Dostawa u klienta – łódź</NZ>\r\n"
                                                "\t\t<KPL>1</KPL>\r\n"
                                                "\t\t<TO>120</TO>\r\n"
                                                "\t\t<WK>6</WK>\r\n"
                                                "\t\t<AKC>301;1;Liczba palet;PAL</AKC>\r\n"
                                                "\t\t<AKC>302;0;;UW;AGI</AKC>\r\n"
                                                "\t\t<ALI>13158655;160;9;uszkodzenie;</ALI>\r\n"
                                                "\t</RQI>\r\n"));
    EXPECT_EQ(t.TrescPliku(), oczekiwana);
}

TEST(Rq1InterpFile, RoundTripThroughAFile)
{
    TempProgramFolder folder;
    TInterpretacjaRQ1 t;
    t.Informacje.push_back(dostawa());
    // A record with no actions and no highlights, so that a block without AKC and ALI lines also
    // makes the trip.
    TRekInformacjaRQ1 pusta = RQ1Interp::NowaInformacja(QStringLiteral("Tankowanie"));
    t.Informacje.push_back(pusta);
    const QString plik = folder.file(QStringLiteral("dostawy.vli"));
    ASSERT_TRUE(t.Zapisz(plik).Ok);

    TInterpretacjaRQ1 u;
    ASSERT_TRUE(u.Czytaj(plik).Ok);
    ASSERT_EQ(u.Informacje.size(), 2u);
    expectSame(u.Informacje[0], t.Informacje[0]);
    expectSame(u.Informacje[1], t.Informacje[1]);
    // Writing the reread list must give the same bytes again, so loading and saving a file does
    // not alter it.
    EXPECT_EQ(u.TrescPliku(), t.TrescPliku());
}

TEST(Rq1InterpFile, FileErrorsAreResultsAndKeepTheList)
{
    TempProgramFolder folder;
    TInterpretacjaRQ1 t;
    t.Informacje.push_back(dostawa());

    const QString brak = folder.file(QStringLiteral("brak.vli"));
    // CzytajTresc empties the list before it fills it, so Czytaj may hand over to it only when the
    // bytes have been read. Here the file does not exist and the one record must still be there
    // afterwards.
    const TWynikPlikuInterpretacji odczyt = t.Czytaj(brak);
    EXPECT_FALSE(odczyt.Ok);
    EXPECT_EQ(odczyt.Komunikat,
              QStringLiteral("Nie mogę wczytać pliku %1. Plik może być uszkodzony.").arg(brak));
    ASSERT_EQ(t.Informacje.size(), 1u);

    // a folder stands where the file should go
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("zajety.vli"))));
    const TWynikPlikuInterpretacji zapis = t.Zapisz(folder.file(QStringLiteral("zajety.vli")));
    EXPECT_FALSE(zapis.Ok);
    EXPECT_EQ(zapis.Komunikat, QStringLiteral("Błąd zapisu pliku. Upewnij się, że plik o podanej "
                                              "nazwie nie jest używany przez inną aplikację"));
    EXPECT_EQ(t.Informacje.size(), 1u);

    // a failed write keeps the file that was there
    const QString stary = folder.file(QStringLiteral("stary.vli"));
    ASSERT_TRUE(t.Zapisz(stary).Ok);
    const QByteArray przed = folder.read(QStringLiteral("stary.vli"));
    // Both locks are needed: the read-only file stops writing over it in place, and the read-only
    // folder stops creating a new file beside it and renaming that over the old one.
    QFile(stary).setPermissions(QFileDevice::ReadOwner);
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The list now differs from what is on the disk, so a write that touched the file would change
    // its bytes.
    t.Informacje.push_back(RQ1Interp::NowaInformacja(QStringLiteral("nowa")));
    const bool zapisane = t.Zapisz(stary).Ok;
    // The rights come back before anything is checked, so the temporary folder can be cleaned up
    // whatever the outcome.
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!zapisane) { // root writes anywhere; the check holds for everyone else
        EXPECT_EQ(folder.read(QStringLiteral("stary.vli")), przed);
    }
}

// WolnePola takes the field numbers of a menu and leaves out those that any information in the
// list already uses, not just the one being edited.
TEST(Rq1InterpActions, OnlyFieldsNoInformationHoldsAreOfferedInAscendingOrder)
{
    TInterpretacjaRQ1 t;
    t.Informacje.push_back(RQ1Interp::NowaInformacja(QStringLiteral("A")));
    t.Informacje.push_back(RQ1Interp::NowaInformacja(QStringLiteral("B")));
    const std::vector<std::uint16_t> menu{5, 12, 30, 301, 302};
    EXPECT_EQ(t.WolnePola(menu), menu);
    // The two fields go to different informations, 12 to the first and 301 to the second, and both
    // must vanish from the offer.
    ASSERT_TRUE(t.DodajAkcje(0, 12));
    ASSERT_TRUE(t.DodajAkcje(1, 301));
    EXPECT_EQ(t.WolnePola(menu), (std::vector<std::uint16_t>{5, 30, 302}))
            << "a field held by any information is not offered again";
    // The input may be unsorted and hold a number twice; the result is sorted and has each number
    // once.
    EXPECT_EQ(t.WolnePola({30, 5, 5}), (std::vector<std::uint16_t>{5, 30}));
}

// DodajAkcje inserts a field at its sorted place and reports a refusal as false. It refuses a
// field already held, the field number 0, and an index below 0 or past the end of the list.
TEST(Rq1InterpActions, AddedActionsKeepAscendingOrderAndNoFieldTwice)
{
    TInterpretacjaRQ1 t;
    t.Informacje.push_back(RQ1Interp::NowaInformacja(QStringLiteral("A")));
    // Added out of order on purpose, so the ascending result cannot come from plain appending.
    for (const int pole : {30, 5, 12, 40})
        EXPECT_TRUE(t.DodajAkcje(0, pole));
    EXPECT_FALSE(t.DodajAkcje(0, 12)) << "held already";
    EXPECT_FALSE(t.DodajAkcje(0, 0));
    EXPECT_FALSE(t.DodajAkcje(1, 7)) << "no such information";
    EXPECT_FALSE(t.DodajAkcje(-1, 7));
    std::vector<std::int32_t> ids;
    for (const TRekAkcjaRQ1 &a : t.Informacje[0].Akcje) {
        ids.push_back(a.ID);
        EXPECT_EQ(a.Typ, RQ1Interp::kTekst);
        EXPECT_TRUE(a.Opis.isEmpty());
        EXPECT_TRUE(a.KodXML.isEmpty());
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{5, 12, 30, 40}));
}

// In an AKC line the description stands between two separators, so a ";" inside it would move text
// into the next field: "Temp;eratura" with the code TEMP would be read back as "Temp" and
// "eratura;TEMP". PoprawnyOpis therefore drops the ";".
TEST(Rq1InterpActions, ADescriptionNeverHoldsTheSeparator)
{
    EXPECT_EQ(RQ1Interp::PoprawnyOpis(QStringLiteral("Temp;eratura")),
              QStringLiteral("Temperatura"));
    // The limit is the 32 characters that RozbierzAkcje also cuts to, so an accepted description
    // survives being read back.
    EXPECT_EQ(RQ1Interp::PoprawnyOpis(QString(40, QLatin1Char('x'))).size(), 32);
}
