// The periodic-report sets: the period word, the numbering of new sets, the vehicle texts and their
// 57-character rule, the addresses and the footer with what they cannot keep, the row colours, the
// suggestions of all sets, the local delete and the option exports' failures.
#include "reporting/periodicsets/RaportyOkresoweZestawy.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace velmo::raportyokresowe {
namespace {

// Tests how a periodic-report set is packed into the numbered text and integer fields of a
// TRekBXML_OpcjeExpImp record and read back. Texts 0 to 3 hold addresses, 5 to 100 vehicle
// numbers; a footer takes texts 0 to 7 of a record of its own. The writing functions report what
// did not fit, and the reading ones reverse the packing. The last two tests work with TZestawy,
// which loads the table from a file, picks the sets of one account and numbers, deletes and
// exports them.
TRekBXML_OpcjeExpImp roPusty()
{
    TRekBXML_OpcjeExpImp r;
    r.NAZWA = QStringLiteral("RaportyOkresowe_001");
    r.SN = 7;
    return r;
}

TEST(RaportyOkresoweOkres, BitsReadAndWritten)
{
    struct Przypadek
    {
        std::int32_t v;
        bool miesieczny;
        int dni; // bit d: day d (Monday 0)
        bool tydzien;
        Czestotliwosc c;
    };
    // Bit 0 is the monthly flag, bits 1 to 7 are Monday to Sunday, bit 8 is the week flag, and 512
    // and 1024 give the frequency. 2 | 256 therefore reads as Monday with the week flag, and 0xFE
    // as seven days, 0x7F after the shift by one. With both frequency bits, 1537 is read as once a
    // month and written back as 1.
    const Przypadek przypadki[] = {
            {0, false, 0, false, Czestotliwosc::RazNaMiesiac},
            {1, true, 0, false, Czestotliwosc::RazNaMiesiac},
            {2 | 256, false, 1, true, Czestotliwosc::RazNaMiesiac},
            {1 | 512, true, 0, false, Czestotliwosc::RazNaDwaTygodnie},
            {1 | 1024, true, 0, false, Czestotliwosc::RazNaTydzien},
            {0xFE, false, 0x7F, false, Czestotliwosc::RazNaMiesiac},
            // both frequency bits: once a month
            {1 | 512 | 1024, true, 0, false, Czestotliwosc::RazNaMiesiac},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.v);
        const TOkres o = OkresZLiczby(p.v);
        EXPECT_EQ(o.miesieczny, p.miesieczny);
        for (int d = 0; d < 7; ++d)
            EXPECT_EQ(o.dni[size_t(d)], bool(p.dni & (1 << d))) << d;
        EXPECT_EQ(o.ostatniTydzien, p.tydzien);
        EXPECT_EQ(o.czestotliwosc, p.c);
        // written back as read, except that both bits become none
        EXPECT_EQ(LiczbaZOkresu(o), p.v & ~((p.v & 1536) == 1536 ? 1536 : 0));
    }
}

TEST(RaportyOkresoweNumeracja, NextNumberAfterTheHighest)
{
    struct Przypadek
    {
        QStringList nazwy;
        QString nastepny;
    };
    // The prefix "RaportyOkresowe_" has 16 characters, so the number starts at character 17. The
    // highest number counts, not the last in the list: 009 before 002 gives 010. A two-digit "05"
    // is still read as 5.
    const Przypadek przypadki[] = {
            {{}, QStringLiteral("RaportyOkresowe_001")},
            {{QStringLiteral("RaportyOkresowe_001"), QStringLiteral("RaportyOkresowe_004")},
             QStringLiteral("RaportyOkresowe_005")},
            {{QStringLiteral("RaportyOkresowe_009"), QStringLiteral("RaportyOkresowe_002")},
             QStringLiteral("RaportyOkresowe_010")},
            // characters 17 to 19 that are no number count 0
            {{QStringLiteral("RaportyOkresowe_abc")}, QStringLiteral("RaportyOkresowe_001")},
            {{QStringLiteral("RaportyOkresowe_05")}, QStringLiteral("RaportyOkresowe_006")},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(NazwaZestawu(NajwiekszyNumer(p.nazwy) + 1), p.nastepny)
                << p.nazwy.join(u' ').toStdString();
}

TEST(RaportyOkresowePojazdy, TextsOfSerialNumbers)
{
    // six-digit numbers: eight of them fill 55 characters, the ninth makes 62 (> 57: full)
    std::vector<std::int32_t> numery;
    for (int i = 0; i < 20; ++i)
        numery.push_back(100000 + i);
    TRekBXML_OpcjeExpImp z = roPusty();
    // A leftover in a later text must be cleared by the write; otherwise old vehicles would be
    // read back with the new ones.
    z.S[50] = QStringLiteral("stare");
    ASSERT_TRUE(ZapiszPojazdy(numery, z));
    // Nine numbers take 9 x 6 digits + 8 commas = 62 characters. The limit of 57 is tested after a
    // number is added: at 55 the text still accepts one more, at 62 it is full. The tenth number,
    // 100009, opens the next text.
    EXPECT_EQ(z.S[5].size(), 62);
    EXPECT_TRUE(z.S[5].startsWith(QStringLiteral("100000,100001,")));
    EXPECT_TRUE(z.S[6].startsWith(QStringLiteral("100009,")));
    EXPECT_TRUE(z.S[50].isEmpty());
    EXPECT_EQ(NumeryPojazdow(z), numery);

    // numbers of nine digits never overflow a text: one that does not fit whole goes on
    std::vector<std::int32_t> dlugie(14, 0);
    for (size_t i = 0; i < dlugie.size(); ++i)
        dlugie[i] = 123456780 + int(i);
    ASSERT_TRUE(ZapiszPojazdy(dlugie, z));
    for (int i = 5; i <= 100; ++i)
        EXPECT_LE(z.S[size_t(i)].size(), 64) << i;
    // Five nine-digit numbers make 49 characters, still open; the sixth makes 59 and closes the
    // text. The fourteen numbers thus spread over three texts, none above 64 characters.
    EXPECT_EQ(z.S[5].size(), 59); // six numbers: 6 x 9 + 5
    EXPECT_EQ(NumeryPojazdow(z), dlugie);

    // skipped: 0 and below
    ASSERT_TRUE(ZapiszPojazdy({0, 5, -3, 6}, z));
    // Skipped numbers leave no empty place between the commas, which matters because reading a
    // text stops at a value that is not above zero.
    EXPECT_EQ(z.S[5], QStringLiteral("5,6"));
    EXPECT_TRUE(z.S[6].isEmpty());
}

TEST(RaportyOkresowePojazdy, MoreThanFitKeepsWhatFitted)
{
    // 96 texts of nine six-digit numbers each
    std::vector<std::int32_t> numery;
    // Texts 5 to 100 are 96 texts, and nine numbers in each make 864. This list has 865, so one
    // number cannot be stored.
    for (int i = 0; i < 96 * 9 + 1; ++i)
        numery.push_back(200000 + i);
    TRekBXML_OpcjeExpImp z = roPusty();
    EXPECT_FALSE(ZapiszPojazdy(numery, z));
    const std::vector<std::int32_t> zapisane = NumeryPojazdow(z);
    // False does not mean that nothing was written: the first 864 numbers are in the record, in
    // order.
    ASSERT_EQ(zapisane.size(), numery.size() - 1);
    EXPECT_TRUE(std::equal(zapisane.begin(), zapisane.end(), numery.begin()));
    numery.pop_back();
    EXPECT_TRUE(ZapiszPojazdy(numery, z));
}

TEST(RaportyOkresowePojazdy, ReadingStopsAtTheFirstNumberNotAboveZero)
{
    TRekBXML_OpcjeExpImp z = roPusty();
    // "x" reads as 0 and ends this text, so 13 is lost, but reading goes on with the next text.
    // Text 6 starts with 0 and gives nothing, the trailing comma after 15 is harmless, and text
    // 100 is reached although those before it are empty.
    z.S[5] = QStringLiteral("11,12,x,13");
    z.S[6] = QStringLiteral("0,14");
    z.S[7] = QStringLiteral("15,");
    z.S[100] = QStringLiteral("16");
    EXPECT_EQ(NumeryPojazdow(z), (std::vector<std::int32_t>{11, 12, 15, 16}));
    QString t = QStringLiteral("42,rest");
    // The number is cut off the passed string together with its comma. Without another comma the
    // whole rest is consumed, and "rest" yields 0 and an empty string.
    EXPECT_EQ(PobierzLiczbe(t), 42);
    EXPECT_EQ(t, QStringLiteral("rest"));
    EXPECT_EQ(PobierzLiczbe(t), 0);
    EXPECT_TRUE(t.isEmpty());
}

TEST(RaportyOkresoweAdresy, WholeAddressesWithin256)
{
    TRekBXML_OpcjeExpImp z = roPusty();
    // ten addresses of 28 characters: eight make 231 with their separators, the ninth 260
    QStringList adresy;
    // Eight addresses take 8 x 28 + 7 separators = 231 characters. A ninth would make 231 + 1 + 28
    // = 260, above the 256 that four texts of 64 hold.
    for (int i = 0; i < 10; ++i)
        adresy.push_back(QStringLiteral("odbiorca%1@przyklad-firmy.pl").arg(i, 2, 10, QChar(u'0')));
    adresy.push_back(QStringLiteral("a@b.pl")); // still fits behind the eighth
    const QStringList pominiete = ZapiszAdresy(adresy, z);
    // The skipped addresses are returned for the caller to report. One that is too long does not
    // end the loop: the short address behind them brings the total to 231 + 1 + 6 = 238 and is
    // stored.
    EXPECT_EQ(pominiete, adresy.mid(8, 2));
    EXPECT_EQ(RozbierzAdresy(z), adresy.mid(0, 8) + QStringList{QStringLiteral("a@b.pl")});
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(z.S[size_t(i)].size(), 64);
    // The joined list is cut every 64 characters, also in the middle of an address, so it has to
    // be put together again before it is split at the separators.
    EXPECT_EQ(z.S[0].size(), 64);
    EXPECT_EQ((z.S[0] + z.S[1] + z.S[2] + z.S[3]).size(), 8 * 29 + 6);

    EXPECT_TRUE(ZapiszAdresy({}, z).isEmpty());
    EXPECT_TRUE(RozbierzAdresy(z).isEmpty());
    EXPECT_TRUE(z.S[0].isEmpty());
}

TEST(RaportyOkresoweStopka, At512EncodedCharacters)
{
    TRekBXML_OpcjeExpImp p = roPusty();
    const QString dlugi = QString(600, u'x');
    EXPECT_FALSE(ZapiszTrescStopki(dlugi, p));
    // Eight texts of 64 characters give 512; the rest of the 600 is dropped, and the false result
    // says so.
    EXPECT_EQ(TrescStopki(p), dlugi.left(512));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(p.S[size_t(i)].size(), 64);

    // a line break that would be cut in half is left out whole
    EXPECT_FALSE(ZapiszTrescStopki(QString(511, u'a') + QStringLiteral("\nb"), p));
    // A line feed is stored as two characters, so 511 + 2 is one too many. Writing stops there:
    // the "b" behind it would have fitted as character 512 but is not taken.
    EXPECT_EQ(TrescStopki(p), QString(511, u'a'));
    EXPECT_EQ(p.S[7].size(), 63);
    // each line break takes two
    const QString linie = QString(509, u'a') + QStringLiteral("\nb\nc");
    // 509 letters, the two characters of the first line feed and "b" fill exactly 512, so the
    // second line feed and "c" are dropped.
    EXPECT_FALSE(ZapiszTrescStopki(linie, p));
    EXPECT_EQ(TrescStopki(p), QString(509, u'a') + QStringLiteral("\nb"));
    EXPECT_EQ(p.S[7].right(3), QStringLiteral("&!b"));

    const QString krotki = QStringLiteral("Pozdrawiamy,\r\nDział floty – ŁÓDŹ\n");
    EXPECT_TRUE(ZapiszTrescStopki(krotki, p));
    // A carriage return is stored as "&@" and a line feed as "&!". The second text was full from
    // the previous write and must now be empty.
    EXPECT_EQ(p.S[0], QStringLiteral("Pozdrawiamy,&@&!Dział floty – ŁÓDŹ&!").left(64));
    EXPECT_TRUE(p.S[1].isEmpty());
}

TEST(RaportyOkresoweKolory, BySynchronisationState)
{
    struct Przypadek
    {
        std::int32_t xid;
        double xdata, xmod;
        velmo::TColor kolor;
    };
    // An XID of zero or below decides the colour alone, whatever the times are. Above zero XDATA
    // is compared with XMODDATA: later, earlier and equal each have a colour.
    const Przypadek przypadki[] = {
            {0, 0, 5, velmo::kolorRGB(224, 252, 252)},  {-3, 9, 5, velmo::kolorRGB(224, 252, 252)},
            {12, 9, 5, velmo::kolorRGB(255, 189, 73)},  {12, 5, 9, velmo::kolorRGB(187, 255, 192)},
            {12, 5, 5, velmo::kolorRGB(255, 251, 240)},
    };
    for (const Przypadek &p : przypadki) {
        TRekBXML_OpcjeExpImp z = roPusty();
        z.XID = p.xid;
        z.XDATA = p.xdata;
        z.XMODDATA = p.xmod;
        EXPECT_EQ(KolorSynchronizacji(z), p.kolor) << p.xid << " " << p.xdata << " " << p.xmod;
    }
}

TEST(RaportyOkresoweEdycja, StoredAndShownAgain)
{
    TRekBXML_OpcjeExpImp z = roPusty();
    // The vehicles are set before the set is saved, to show that ZapiszZestaw does not overwrite
    // them.
    z.S[5] = QStringLiteral("300,301");
    TEdycjaZestawu e = EdycjaDomyslna();
    EXPECT_TRUE(e.okres.dni[0] && !e.okres.dni[1] && e.okres.ostatniTydzien && !e.okres.miesieczny);
    EXPECT_TRUE(e.pdf && !e.csv);
    e.nazwa = QStringLiteral("Raport dzienny dla zarządu");
    e.raporty = (1u << 0) | (1u << 11) | (1u << 20); // bit 20 has no box
    e.okres.miesieczny = true;
    e.okres.czestotliwosc = Czestotliwosc::RazNaTydzien;
    e.csv = true;
    // A delay that is no number is stored as 0, and the set is later shown with "0".
    e.opoznienie = QStringLiteral("dwa");
    e.adresy = {QStringLiteral("a@x.pl"), QStringLiteral("b@x.pl")};
    e.nazwaWiadomosci = QString(70, u'm');
    const TWynikZapisu w = ZapiszZestaw(e, z);
    // The flag compares the stored name with the entered one. It must be false when the set is
    // saved again below, since the name shown by then is already the shortened one.
    EXPECT_TRUE(w.zmienionaNazwa);
    EXPECT_TRUE(w.pominieteAdresy.isEmpty());
    EXPECT_EQ(z.S_PS, e.nazwa.left(20));
    // Bit 20 is masked out on saving, so bits 0 and 11 remain: 1 + 2048 = 2049.
    EXPECT_EQ(z.I[0], 1 | (1 << 11));
    // 1 is monthly, 2 and 256 come from the default Monday and week flag, and 1024 is weekly.
    EXPECT_EQ(z.I[2], 1 | 2 | 256 | 1024);
    EXPECT_EQ(z.I[3], 3);
    EXPECT_EQ(z.I[4], 0);
    EXPECT_EQ(z.S[0], QStringLiteral("a@x.pl;b@x.pl"));
    EXPECT_EQ(z.S[4].size(), 64);
    EXPECT_EQ(z.S[5], QStringLiteral("300,301")); // vehicles untouched

    const TEdycjaZestawu p = PokazZestaw(z);
    EXPECT_EQ(p.pojazdySN, (std::vector<std::int32_t>{300, 301}));
    EXPECT_EQ(p.adresy, e.adresy);
    EXPECT_EQ(p.opoznienie, QStringLiteral("0"));
    EXPECT_EQ(p.raporty, 1u | (1u << 11));
    EXPECT_FALSE(ZapiszZestaw(p, z).zmienionaNazwa);
}

class RaportyOkresoweTabelaTest : public ::testing::Test
{
protected:
    // A fixture object is built for each test, so the table files of one test are not seen by the
    // other.
    TempProgramFolder dir;
    ScopedScriptedUi ui;
};

TEST_F(RaportyOkresoweTabelaTest, SetsOfTheAccountNumberedAndDeletedLocally)
{
    {
        // This table fills and saves the file in its own block; TZestawy below reads it from
        // there.
        TOBXML_OpcjeExpImp t;
        t.ZnajdzLubDodaj(QStringLiteral("RaportyOkresowe_004"), 7);
        t.ZnajdzLubDodaj(QStringLiteral("RaportyOkresowe_009"), 8); // another account's
        t.ZnajdzLubDodaj(QStringLiteral("EVROgolOpcje"), 7);
        TRekBXML_OpcjeExpImp *a = t.ZnajdzLubDodaj(QStringLiteral("RaportyOkresowe_001"), 7);
        a->S[0] = QStringLiteral("z@x.pl;a@x.pl");
        // The record was added above, so the name and account find it again and no duplicate
        // arises.
        t.ZnajdzLubDodaj(QStringLiteral("RaportyOkresowe_009"), 8)->S[0] = QStringLiteral("m@x.pl");
        ASSERT_TRUE(t.Zapisz());
    }
    TZestawy s(7);
    s.WczytajZestawy();
    ASSERT_EQ(s.Lista().size(), 2u);
    EXPECT_EQ(s.Lista()[0]->NAZWA, QStringLiteral("RaportyOkresowe_001"));
    // Suggestions come from the whole table, account 8 included, while Lista() is limited to
    // account 7. The addresses keep their order and are not sorted.
    EXPECT_EQ(ZbierzAdresyZestawow(s.Tabela()),
              (QStringList{QStringLiteral("z@x.pl"), QStringLiteral("a@x.pl"),
                           QStringLiteral("m@x.pl")}));
    TRekBXML_OpcjeExpImp *nowy = s.NowyZestaw();
    ASSERT_TRUE(nowy);
    // The number follows the highest of the same account, 004. The 009 of account 8 does not
    // count.
    EXPECT_EQ(nowy->NAZWA, QStringLiteral("RaportyOkresowe_005"));
    EXPECT_EQ(nowy->SN, 7);
    EXPECT_EQ(s.Lista().back(), nowy);

    // the chosen set with its parameters record, neither on the server: gone from the file
    s.Wybrany = s.Lista()[0];
    ASSERT_TRUE(s.Parametry(*s.Wybrany, true));
    ASSERT_TRUE(s.UsunZestaw(0));
    // The chosen set has been deleted, so the pointer to its record must not stay behind.
    EXPECT_EQ(s.Wybrany, nullptr);
    EXPECT_TRUE(ui->messages().isEmpty());
    // A second object loads the file again, which shows that the deletion was saved and not just
    // made in memory.
    TZestawy p(7);
    p.WczytajZestawy();
    QStringList nazwy;
    // The account number is appended to the name: "RaportyOkresowe_0047" is set 004 of account 7.
    // The list is sorted so that the order of records does not matter.
    for (const auto &r : p.Tabela().Rekordy)
        nazwy.push_back(r->NAZWA + QString::number(r->SN));
    nazwy.sort();
    EXPECT_EQ(nazwy,
              (QStringList{QStringLiteral("EVROgolOpcje7"), QStringLiteral("RaportyOkresowe_0047"),
                           QStringLiteral("RaportyOkresowe_0057"),
                           QStringLiteral("RaportyOkresowe_0098")}));
}

TEST_F(RaportyOkresoweTabelaTest, AFailedExportStopsBeforeAnythingIsSent)
{
    // Each round lets a different export fail. The exports run in order and stop at the failure,
    // so zly + 1 of them are called.
    for (int zly = 0; zly < kLiczbaEksportow; ++zly) {
        SCOPED_TRACE(zly);
        ui->clear();
        TZestawy s(7);
        s.WczytajZestawy();
        std::vector<int> wywolane;
        std::vector<EksportOpcji> eksporty;
        // The index is captured by value because the loop variable changes and is gone by the time
        // the export runs; the other variables are still alive then.
        for (int i = 0; i < kLiczbaEksportow; ++i)
            eksporty.push_back([&, i](TOBXML_OpcjeExpImp &t) {
                wywolane.push_back(i);
                t.ZnajdzLubDodaj(QStringLiteral("Opcje%1").arg(i), 7);
                return i != zly;
            });
        EXPECT_FALSE(s.WyslijUstawienia(eksporty));
        EXPECT_EQ(int(wywolane.size()), zly + 1);
        ASSERT_EQ(ui->messages().size(), 1);
        // The message is chosen by the index of the export that failed, so the message list and
        // the export list must keep the same order.
        EXPECT_EQ(ui->messages()[0],
                  KomunikatyEksportow()[size_t(zly)]
                          + QStringLiteral("\r\nSpróbuj ponownie, lub zrestartuj program!"));
        EXPECT_EQ(ui->callsOf(QStringLiteral("message"))[0].caption, QStringLiteral("Uwaga"));
    }
    // a list shorter than the seven fails at the first missing one
    TZestawy s(7);
    ui->clear();
    EXPECT_FALSE(s.WyslijUstawienia({[](TOBXML_OpcjeExpImp &) {
        return true;
    }}));
    ASSERT_EQ(ui->messages().size(), 1);
    // Export 0 succeeds and export 1 does not exist, so the missing one is reported with message 1
    // as if it had failed.
    EXPECT_TRUE(ui->messages()[0].startsWith(KomunikatyEksportow()[1]));
}

} // namespace
} // namespace velmo::raportyokresowe
