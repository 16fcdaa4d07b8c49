// The RQ1 terminal menu apart from its editor: the menu file, the blank rows, the checks, the
// paging, the field numbers for the interpretation and the rows handed to the image builder.
#include "events/PomoceEVMenuTerminala.h"
#include "messaging/RQ1Menu.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TRekWierszMenuRQ1 wiersz(std::uint16_t id, std::uint8_t typ, QByteArray tekst = {},
                         std::int32_t akcja = 0, std::uint16_t rodzic = 0)
{
    TRekWierszMenuRQ1 w;
    w.ID = id;
    w.Typ = typ;
    w.Tekst = tekst;
    w.Akcja = akcja;
    w.Rodzic = rodzic;
    return w;
}

std::vector<int> ids(const TMenuRQ1 &m)
{
    std::vector<int> out;
    for (const auto &w : m.Wiersze)
        out.push_back(w.ID);
    return out;
}

} // namespace

TEST(Rq1MenuModel, FileLinesReadAndWritten)
{
    struct Case
    {
        const char *name;
        QByteArray line;
        bool read;
        int id, typ, akcja, rezerwa, rodzic;
        QByteArray tekst;
    };
    const Case cases[] = {
            {"the example line", "100^17^menu glowne^0^0^0^", true, 100, 17, 0, 0, 0,
             "menu glowne"},
            {"three separators are skipped", "100^17^menu^", false, 0, 0, 0, 0, 0, {}},
            {"five separators are skipped", "1^2^x^4^5^", false, 0, 0, 0, 0, 0, {}},
            {"after the sixth anything is ignored", "101^3^w trasie^-7^9^100^tail^more", true, 101,
             3, -7, 9, 100, "w trasie"},
            {"low 16 and 8 bits", "65637^275^a^5^257^65636^", true, 101, 19, 5, 1, 100, "a"},
            {"unreadable numbers are 0", "x^^t^1e3^ ^?^", true, 0, 0, 0, 0, 0, "t"},
            {"a zero character ends the text", QByteArray("1^1^ab\0cd^0^0^0^", 17), true, 1, 1, 0,
             0, 0, "ab"},
            {"the text cut to 20", "1^1^abcdefghijklmnopqrstuvwxyz^0^0^0^", true, 1, 1, 0, 0, 0,
             "abcdefghijklmnopqrst"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TRekWierszMenuRQ1 w;
        ASSERT_EQ(RQ1Menu::CzytajLinie(c.line, w), c.read);
        if (!c.read)
            continue;
        EXPECT_EQ(w.ID, c.id);
        EXPECT_EQ(w.Typ, c.typ);
        EXPECT_EQ(w.Akcja, c.akcja);
        EXPECT_EQ(w.Rezerwa, c.rezerwa);
        EXPECT_EQ(w.Rodzic, c.rodzic);
        EXPECT_EQ(w.Tekst, c.tekst);
    }

    // a short line is skipped and the next one still read
    TMenuRQ1 m;
    m.CzytajTresc("100^1^a^0^0^0^\r\n101^2^b^\r\n102^3^c^7^0^100^\r\n");
    EXPECT_EQ(ids(m), (std::vector<int>{100, 102}));

    // capitals are written in lower case (only A-Z), the attribute bits decide the terminal's case
    TMenuRQ1 z;
    z.Wiersze = {wiersz(100, 17, "MENU G\xA3\xD3WNE"), wiersz(101, 3, "W Trasie", 12, 100)};
    EXPECT_EQ(z.TrescPliku(), QByteArray("100^17^menu g\xA3\xD3wne^0^0^0^\r\n"
                                         "101^3^w trasie^12^0^100^\r\n"));

    // a type byte of 19 is a state row shown all upper case
    TMenuRQ1 s;
    s.CzytajTresc("101^19^w trasie^12^0^100^");
    ASSERT_EQ(s.Wiersze.size(), 1u);
    EXPECT_EQ(RQ1Menu::NazwaTypu(s.Wiersze[0].Typ), "Stan");
    EXPECT_EQ(RQ1Menu::TekstWgAtrybutow(s.Wiersze[0].Tekst, s.Wiersze[0].Typ), "W TRASIE");
}

TEST(Rq1MenuModel, BlankRowsBeforeGroups)
{
    struct Case
    {
        const char *name;
        QByteArray file;
        std::vector<int> ids;
    };
    const Case cases[] = {
            {"one blank row before 200",
             "100^1^a^0^0^0^\r\n101^3^b^1^0^100^\r\n200^1^c^0^0^0^\r\n"
             "201^3^d^2^0^200^\r\n",
             {100, 101, 0, 200, 201}},
            {"a blank row already there is not doubled",
             "100^1^a^0^0^0^\r\n101^3^b^1^0^100^\r\n0^0^^0^0^0^\r\n200^1^c^0^0^0^\r\n"
             "201^3^d^2^0^200^\r\n",
             {100, 101, 0, 200, 201}},
            {"never before the first row", "200^1^c^0^0^0^\r\n300^1^d^0^0^0^\r\n", {200, 0, 300}},
            {"LF alone ends a line too", "100^1^a^0^0^0^\n200^1^c^0^0^0^", {100, 0, 200}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMenuRQ1 m;
        m.CzytajTresc(c.file);
        m.WstawOdstepy();
        EXPECT_EQ(ids(m), c.ids);
    }
}

TEST(Rq1MenuModel, ChecksAndPaging)
{
    // order: rows 100, 150, 120: only 120 is flagged; blank rows never raise the largest ID
    TMenuRQ1 m;
    m.Wiersze = {wiersz(100, 1), wiersz(150, 1), wiersz(120, 1), wiersz(0, 0), wiersz(200, 1)};
    m.SprawdzKolejnosc();
    std::vector<int> flags;
    for (const auto &w : m.Wiersze)
        flags.push_back(w.BladKolejnosci);
    EXPECT_EQ(flags, (std::vector<int>{0, 0, 1, 0, 0}));

    // a parent 0 is found only when the menu has a blank row
    TMenuRQ1 bez;
    bez.Wiersze = {wiersz(100, 1, "a", 0, 0), wiersz(101, 3, "b", 5, 100)};
    bez.SprawdzPowiazania();
    EXPECT_EQ(bez.Wiersze[0].BrakRodzica, 1);
    EXPECT_EQ(bez.Wiersze[1].BrakRodzica, 0);
    TMenuRQ1 z = bez;
    z.Wiersze.push_back(wiersz(0, 0));
    z.SprawdzPowiazania();
    EXPECT_EQ(z.Wiersze[0].BrakRodzica, 0);

    // jump targets, by the low 16 bits; rows with ID 0 are cleared whatever they hold
    TMenuRQ1 j;
    j.Wiersze = {wiersz(100, 1),
                 wiersz(101, 2, "do 200", 200, 100),
                 wiersz(102, 2, "do 400", 400, 100),
                 wiersz(103, 2, "kom", 65502, 100),
                 wiersz(104, 2, "gora", 0x10000 + 100, 100),
                 wiersz(105, 3, "stan", 999, 100),
                 wiersz(0, 2, "", 400, 7)};
    j.Wiersze.back().BrakCelu = j.Wiersze.back().BrakRodzica = 1;
    j.Wiersze.push_back(wiersz(200, 1));
    j.SprawdzPowiazania();
    std::vector<int> cel;
    for (const auto &w : j.Wiersze)
        cel.push_back(w.BrakCelu);
    EXPECT_EQ(cel, (std::vector<int>{0, 0, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(j.Wiersze[6].BrakRodzica, 0);

    // pages: the counter divided by 4, reset at every group start, blank rows keep theirs
    TMenuRQ1 p;
    for (int id : {100, 101, 102, 103, 104, 105, 0, 106, 107, 108, 200, 201})
        p.Wiersze.push_back(wiersz(std::uint16_t(id), 1));
    p.Wiersze[6].Strona = 9;
    p.NumerujStrony();
    std::vector<int> strony;
    for (const auto &w : p.Wiersze)
        strony.push_back(w.Strona);
    EXPECT_EQ(strony, (std::vector<int>{0, 0, 0, 0, 1, 1, 9, 1, 1, 2, 0, 0}));

    // the editor's two-pass run gives what the checks and the paging give one after the other
    TMenuRQ1 a;
    for (int i = 0; i < 600; ++i) {
        const auto id = std::uint16_t(i % 97 == 5 ? 0 : 100 + (i * 37) % 700);
        a.Wiersze.push_back(wiersz(id, std::uint8_t(i % 7), QByteArray(i % 23, 'a'), (i * 53) % 900,
                                   std::uint16_t((i * 11) % 800)));
    }
    TMenuRQ1 b = a;
    const int n = a.Sprawdz();
    a.NumerujStrony();
    EXPECT_EQ(b.SprawdzINumeruj(), n);
    EXPECT_EQ(n, int(a.Obraz().size()) - 2);
    for (std::size_t i = 0; i < a.Wiersze.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.Wiersze[i].BladKolejnosci, b.Wiersze[i].BladKolejnosci);
        EXPECT_EQ(a.Wiersze[i].BrakRodzica, b.Wiersze[i].BrakRodzica);
        EXPECT_EQ(a.Wiersze[i].BrakCelu, b.Wiersze[i].BrakCelu);
        EXPECT_EQ(a.Wiersze[i].Strona, b.Wiersze[i].Strona);
    }
}

TEST(Rq1MenuModel, TextsTypesAndFieldNumbers)
{
    struct Case
    {
        const char *name;
        std::uint8_t typ;
        QByteArray tekst, shown;
    };
    const Case cases[] = {
            {"first letter raised", 1, "12 mENU G\xF3wne", "12 Menu g\xF3wne"},
            {"upper case", 0x11, "Menu g\xF3wne", "MENU G\xF3WNE"},
            {"lower case", 0x21, "MENU", "menu"},
            {"both bits: as stored", 0x31, "MeNu", "MeNu"},
            {"blinking does not change the case", 0x41, "mENU", "Menu"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RQ1Menu::TekstWgAtrybutow(c.tekst, c.typ), c.shown) << c.name;

    struct Typ
    {
        std::uint8_t typ;
        const char *name;
    };
    for (const Typ &t : {Typ{1, "Opis"}, Typ{0x12, "SubMen"}, Typ{0x23, "Stan"}, Typ{4, "Liczba"},
                         Typ{0x15, "Text"}, Typ{0, ""}, Typ{6, ""}, Typ{0x1F, ""}})
        EXPECT_EQ(RQ1Menu::NazwaTypu(t.typ), QString::fromLatin1(t.name)) << int(t.typ);
    EXPECT_EQ(RQ1Menu::OpisTypu(1), "Wiersz opisowy  (etykieta)");
    EXPECT_EQ(RQ1Menu::OpisTypu(4), "Wprowadzenie liczby");

    // "^" is the file's separator: refused when typed
    TMenuRQ1 m;
    m.Wiersze = {wiersz(100, 1, "stary")};
    EXPECT_FALSE(m.UstawTekst(0, "a^b"));
    EXPECT_EQ(m.Wiersze[0].Tekst, "stary");
    EXPECT_FALSE(RQ1Menu::CzyZnakDozwolony('^'));
    EXPECT_FALSE(m.UstawTekst(0, QByteArray("a\0b", 3))) << "it would end the text in the image";
    EXPECT_TRUE(m.UstawTekst(0, "abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(m.Wiersze[0].Tekst, "abcdefghijklmnopqrst");
    EXPECT_FALSE(m.UstawTekst(1, "x")) << "no such row";

    // field numbers: types 3 to 5 with an ID, low 16 bits, once each, ascending
    TMenuRQ1 f;
    f.Wiersze = {wiersz(100, 1, "", 77), wiersz(101, 0x13, "", 12), wiersz(102, 4, "", 0x10000 + 5),
                 wiersz(103, 5, "", 12), wiersz(0, 3, "", 99),      wiersz(104, 2, "", 3),
                 wiersz(105, 3, "", 7)};
    EXPECT_EQ(f.ListaPolDoInterpretacji(), (std::vector<std::uint16_t>{5, 7, 12}));
}

TEST(Rq1MenuModel, RowsGoToTheOneImageBuilder)
{
    // only type-0 rows: an image of length 2, no menu
    TMenuRQ1 zero;
    zero.Wiersze = {wiersz(100, 0, "a"), wiersz(0, 0), wiersz(101, 0x10, "b")};
    const QByteArray pusty = zero.Obraz();
    EXPECT_EQ(std::uint8_t(pusty[0]) | std::uint8_t(pusty[1]) << 8, 2);
    EXPECT_TRUE(PomoceEV::CzyBrakMenu(pusty));
    EXPECT_EQ(zero.Sprawdz(), 2);

    TMenuRQ1 m;
    m.Wiersze = {wiersz(100, 0x11, "Menu", 0, 0), wiersz(101, 2, "Dalej", 200, 100),
                 wiersz(102, 0x14, "", 21, 100),  wiersz(0, 0),
                 wiersz(200, 1, "", 0, 100),      wiersz(201, 3, "W trasie", 0x12345, 200)};
    const QByteArray obraz = m.Obraz();
    // the rows reach the builder as they are: the first record is the label in its layout
    EXPECT_EQ(obraz.mid(2, 9), PomoceEV::KodujPozycjeMenu(RQ1Menu::PozycjaObrazu(m.Wiersze[0])));
    EXPECT_EQ(obraz.mid(2, 9).toHex(' '), "09 64 00 11 00 00 96 73 79");
    EXPECT_EQ(m.DlugoscObrazu(), obraz.size() - 2) << "the gauge's figure is the builder's";
    EXPECT_EQ(m.Sprawdz(), obraz.size() - 2);
    EXPECT_FALSE(PomoceEV::CzyBrakMenu(obraz));

    // a menu larger than the terminal's memory runs as far as whole records fit
    TMenuRQ1 duze;
    for (int g = 1; g <= 40; ++g)
        for (int i = 0; i < 20; ++i)
            duze.Wiersze.push_back(wiersz(std::uint16_t(g * 100 + i), 3,
                                          "stan numer " + QByteArray::number(i), i,
                                          std::uint16_t(g * 100)));
    ASSERT_GT(duze.DlugoscObrazu(), PomoceEV::kPamiecMenuTerminala);
    const QByteArray wPamieci = duze.ObrazWPamieci();
    EXPECT_LE(wPamieci.size(), PomoceEV::kPamiecMenuTerminala);
    EXPECT_GT(wPamieci.size(), PomoceEV::kPamiecMenuTerminala - 30);
    const int dl = std::uint8_t(wPamieci[0]) | std::uint8_t(wPamieci[1]) << 8;
    EXPECT_EQ(dl, wPamieci.size() - 2) << "its length word tells what is there";
    EXPECT_EQ(wPamieci.left(dl), duze.Obraz().left(dl).replace(0, 2, wPamieci.left(2)));
}

TEST(Rq1MenuModel, FileErrorsAreResults)
{
    velmo::test::TempProgramFolder folder;
    TMenuRQ1 m;
    m.Wiersze = {wiersz(100, 17, "Menu"), wiersz(101, 3, "W trasie", 12, 100)};

    // a round trip through the file
    const QString plik = folder.file("menu.vlm");
    ASSERT_TRUE(m.ZapiszMenu(plik).Ok);
    TMenuRQ1 r;
    ASSERT_TRUE(r.CzytajMenu(plik).Ok);
    EXPECT_EQ(r.TrescPliku(), m.TrescPliku());

    // a file that cannot be written leaves the menu and the old file, and says so
    ASSERT_TRUE(QDir(folder.path()).mkdir("katalog.vlm"));
    ASSERT_TRUE(folder.write("plik", "x"));
    for (const QString &zly : {folder.file("katalog.vlm"), folder.file("plik/menu.vlm")}) {
        const TWynikPlikuRQ1 w = m.ZapiszMenu(zly);
        EXPECT_FALSE(w.Ok) << zly.toStdString();
        EXPECT_EQ(w.Komunikat, "Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie nie "
                               "jest używany przez inną aplikację");
    }
    EXPECT_EQ(m.Wiersze.size(), 2u);
    EXPECT_TRUE(folder.exists("errors.txt")) << "the failure leaves a line in the error log";

    // a file that cannot be read keeps the menu as it was
    const QString brak = folder.file("brak.vlm");
    const TWynikPlikuRQ1 w = m.CzytajMenu(brak);
    EXPECT_FALSE(w.Ok);
    EXPECT_EQ(w.Komunikat, "Nie mogę wczytać pliku " + brak + ". Plik może być uszkodzony.");
    EXPECT_EQ(m.Wiersze.size(), 2u);
    EXPECT_FALSE(m.CzytajMenu(folder.file("katalog.vlm")).Ok) << "a folder is no menu file";
    EXPECT_EQ(m.Wiersze.size(), 2u);
}

// The checks keep the set of IDs from one run to the next and clear it only now and then: over
// more runs than the set has marks, with IDs that change every time, an ID that was in the first
// run's menu only is missing from every later one, and the IDs of the menu checked are found.
TEST(RQ1BenchIdSet, ChecksRunAfterRunFindOnlyTheIdsOfTheMenuChecked)
{
    for (int run = 0; run < 700; ++run) {
        SCOPED_TRACE(run);
        const auto a = std::uint16_t(100 + run % 300), b = std::uint16_t(1000 + run);
        TMenuRQ1 m;
        m.Wiersze = {wiersz(a, 1, "a", 0, a), wiersz(std::uint16_t(a + 1), 2, "do b", b, a),
                     wiersz(std::uint16_t(a + 2), 2, "do 50", 50, 50),
                     wiersz(b, 1, "b", 0, std::uint16_t(b + 1))};
        if (run == 0)
            m.Wiersze.push_back(wiersz(50, 1, "tylko raz", 0, 50));
        TMenuRQ1 kolejno = m;
        EXPECT_EQ(m.SprawdzINumeruj(), kolejno.Sprawdz());
        std::vector<int> rodzice, cele;
        for (std::size_t i = 0; i < 4; ++i) {
            rodzice.push_back(m.Wiersze[i].BrakRodzica);
            cele.push_back(m.Wiersze[i].BrakCelu);
            EXPECT_EQ(kolejno.Wiersze[i].BrakRodzica, m.Wiersze[i].BrakRodzica);
            EXPECT_EQ(kolejno.Wiersze[i].BrakCelu, m.Wiersze[i].BrakCelu);
        }
        const int brak50 = run == 0 ? 0 : 1;
        EXPECT_EQ(rodzice, (std::vector<int>{0, 0, brak50, 1}));
        EXPECT_EQ(cele, (std::vector<int>{0, 0, brak50, 0}));
    }
}
