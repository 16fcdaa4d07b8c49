#include "core/Cp1250.h"
#include "core/RoboczeTeksty.h"

#include <gtest/gtest.h>

using namespace Robocze;

namespace {
QByteArray cp(const char16_t *text)
{
    return velmo::toCp1250(QStringView(text));
}

struct FakeCheckBox
{
    int calls = 0;
    bool checked = false;
    void setChecked(bool c)
    {
        ++calls;
        checked = c;
    }
};
} // namespace

TEST(RoboczeTeksty, PolishLettersAndCodePages)
{
    EXPECT_EQ(BezPolskichLiter(cp(u"Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ")), "Zazolc gesla jazn ACELNOSZZ");
    const QByteArray other = cp(u"Ä€–„x"); // other letters and signs stay
    EXPECT_EQ(BezPolskichLiter(other), other);
    const QByteArray iso = Cp1250NaIso8859_2(cp(u"ŚŹśźĄąŁżó"));
    EXPECT_EQ(iso, QByteArray("\xA6\xAC\xB6\xBC\xA1\xB1\xA3\xBF\xF3"));
}

TEST(RoboczeTeksty, CharactersAndLineEnds)
{
    EXPECT_EQ(UsunZnak("a-b-c", '-'), "abc");
    EXPECT_EQ(ZamienZnak("a-b-c-d", '-', '+', 2), "a+b+c-d");
    EXPECT_EQ(ZamienZnak("a-b-c-d", '-', '+', 0), "a+b+c+d");
    EXPECT_EQ(ZamienZnak("a-b", '-', '+', -1), "a+b");
    EXPECT_EQ(LiczbaZnakow("a;b;;", ';'), 3);
    EXPECT_EQ(LinieNaSrednik("a\r\nb\nc\r"), "a; bc; ");
    EXPECT_EQ(KoniecLiniiNaZnak("a\r\nb\n", '|'), "a|b");
    EXPECT_EQ(ZnakNaKoniecLinii("a|b", '|'), "a\r\nb");
    EXPECT_EQ(DekodujKonceLinii(KodujKonceLinii("x\r\ny & z\n")), "x\r\ny & z\n");

    QByteArray t = "1,5,2";
    PrzecinekNaKropke(t);
    EXPECT_EQ(t, "1.5,2");

    const struct
    {
        const char *in;
        bool toDot;
        const char *out;
    } sep[] = {
            {"12,5", true, "12.5"},      {"a,b", true, "a,b"},         {"12,", true, "12,"},
            {",5", true, ",5"},          {"1,2;3,4", true, "1.2;3.4"}, {"12.5", false, "12,5"},
            {"v1.2.3", false, "v1,2,3"}, {"x.5", false, "x.5"},
    };
    for (const auto &c : sep) {
        QByteArray s = c.in;
        ZamienSeparatorDziesietny(s, c.toDot);
        EXPECT_EQ(s, QByteArray(c.out)) << c.in;
    }
}

TEST(RoboczeTeksty, TrimmingPaddingDigits)
{
    EXPECT_EQ(ObetnijSpacjeLewe("  \ta "), "\ta ");
    EXPECT_EQ(ObetnijSpacjePrawe(" a\t  "), " a\t");
    EXPECT_EQ(DopelnijLewo("7", 3, '0'), "007");
    EXPECT_EQ(DopelnijLewo("1234", 3, '0'), "1234");
    EXPECT_EQ(DopelnijPrawo("ab", 4, '.'), "ab..");
    EXPECT_EQ(DopelnijPrawoKopia("ab", 1, '.'), "ab");
    QByteArray v = "x";
    DopelnijLewoZm(v, 3, '-');
    EXPECT_EQ(v, "--x");
    DopelnijPrawoZm(v, 5, '+');
    EXPECT_EQ(v, "--x++");
    DopelnijSpacjamiLewo(v, 6);
    EXPECT_EQ(v, " --x++");
    DopelnijSpacjamiPrawo(v, 7);
    EXPECT_EQ(v, " --x++ ");

    EXPECT_TRUE(CzyCyfra('0') && CzyCyfra2('9') && !CzyCyfra('a'));
    EXPECT_TRUE(CzySameCyfry(""));
    EXPECT_TRUE(CzySameCyfry("0123"));
    EXPECT_FALSE(CzySameCyfry("12 3"));
    EXPECT_EQ(TylkoCyfry("+48 (12) 345-67"), "481234567");

    const struct
    {
        const char *in, *out;
    } phone[] = {
            {"123456789", "48123456789"},
            {"48123456789", "48123456789"},
            {"481234567", "481234567"},
            {"12345678", "12345678"},
            {"", ""},
    };
    for (const auto &c : phone)
        EXPECT_EQ(Prefiks48(c.in), QByteArray(c.out)) << c.in;
    EXPECT_EQ(NumerTelefonu("600-100-200"), "48600100200");
}

TEST(RoboczeTeksty, SettingsLines)
{
    EXPECT_EQ(ParametrTakNieTekst("cbPokaz", true), "cbPokaz = \"TAK\"");
    EXPECT_EQ(ParametrTakNieTekst("cbPokaz", false), "cbPokaz = \"NIE\"");
    EXPECT_EQ(ParametrLiczbaTekst("Liczba", -12), "Liczba = \"-12\"");

    const struct
    {
        const char *line;
        bool before, after, found;
    } flags[] = {
            {"cbPokaz = \"tak\"", false, true, true},
            {"CBPOKAZ = \"TAK\"", false, true, true},
            {"cbPokaz = \"T\"", true, false, true},
            {"cbPokaz = \"TAK", true, false, true}, // one quote: an empty value
            {"cbInny = \"TAK\"", false, false, false},
            {"cbInny = \"TAK\"", true, true, false},
    };
    for (const auto &c : flags) {
        bool flag = c.before;
        EXPECT_EQ(ParametrTakNieCzytaj(c.line, "cbPokaz", flag), c.found) << c.line;
        EXPECT_EQ(flag, c.after) << c.line;
    }
    FakeCheckBox box;
    ParametrTakNieDoPola("cbPokaz = \"TAK\"", "cbpokaz", box);
    EXPECT_TRUE(box.checked);
    ParametrTakNieDoPola("other = \"NIE\"", "cbpokaz", box);
    EXPECT_EQ(box.calls, 1);

    std::int32_t n = 5;
    EXPECT_TRUE(ParametrLiczbaCzytaj("Liczba = \"17\"", "LICZBA", n));
    EXPECT_EQ(n, 17);
    EXPECT_TRUE(ParametrLiczbaCzytaj("Liczba = \"x\"", "Liczba", n));
    EXPECT_EQ(n, 0);
    n = 5;
    EXPECT_FALSE(ParametrLiczbaCzytaj("Inna = \"17\"", "Liczba", n));
    EXPECT_EQ(n, 5);
}

TEST(RoboczeTeksty, SplittingAndJoining)
{
    EXPECT_EQ(PoleTekstu("a;b;;d", 0, ';'), "a");
    EXPECT_EQ(PoleTekstu("a;b;;d", 2, ';'), "");
    EXPECT_EQ(PoleTekstu("a;b;;d", 3, ';'), "d");
    EXPECT_EQ(PoleTekstu("a;b;;d", 4, ';'), "");
    EXPECT_EQ(PoleTekstu("a;b", -1, ';'), "");

    const struct
    {
        const char *text;
        char delimiter;
        const char *lines;
    } split[] = {
            {"a b,c", ',', "a\r\nb\r\nc\r\n"},
            {"  a,,b ,  ", ',', "a\r\nb\r\n"},  // empty items dropped
            {"\"x y\",z", ',', "x y\r\nz\r\n"}, // a quoted item keeps its blanks
            {"\"say \"\"hi\"\"\";b", ';', "say \"hi\"\r\nb\r\n"},
            {"\"open,b", ',', "open,b\r\n"}, // an unclosed quote runs to the end
            {"a\tb\x01"
             "c",
             ',', "a\r\nb\r\nc\r\n"}, // control characters split too
            {"", ',', ""},
    };
    for (const auto &c : split)
        EXPECT_EQ(RozdzielNaLinie(c.text, c.delimiter), QByteArray(c.lines)) << c.text;

    std::int32_t n = 9;
    EXPECT_TRUE(LiczbaPoNazwie("ID=", "xID=42", n));
    EXPECT_EQ(n, 42);
    EXPECT_FALSE(LiczbaPoNazwie("ID=", "xID=42a", n));
    EXPECT_EQ(n, -1);
    n = 9;
    EXPECT_FALSE(LiczbaPoNazwie("NR=", "xID=42", n));
    EXPECT_EQ(n, 9);

    FiveTextRecord r;
    TekstNaRekordPiecPol(r, "Warszawa|Marszałkowska|1|00-001|opis|z kreską");
    EXPECT_EQ(r.texts[0], "Warszawa");
    EXPECT_EQ(r.texts[3], "00-001");
    EXPECT_EQ(r.texts[4], "opis|z kreską"); // the rest goes to the fifth
    EXPECT_EQ(RekordPiecPolNaTekst(r), "Warszawa|Marszałkowska|1|00-001|opis|z kreską");
    FiveTextRecord cut;
    TekstNaRekordPiecPol(cut, QByteArray(QByteArray(30, 'a') + "|b"));
    EXPECT_EQ(cut.texts[0], QByteArray(20, 'a'));
    EXPECT_EQ(cut.texts[1], "");
    EXPECT_EQ(cut.texts[4], "b");
    FiveTextRecord keep;
    keep.texts[1] = "old";
    TekstNaRekordPiecPol(keep, "x"); // no separator: fields 1-4 keep their values
    EXPECT_EQ(keep.texts[1], "old");
    EXPECT_EQ(keep.texts[4], "x");

    int counter = 0;
    const QByteArray text = cp(u"Zakład w Łodzi");
    EXPECT_FALSE(ZawieraPoRazach("brak", text, counter, 1));
    EXPECT_EQ(counter, 0);
    EXPECT_FALSE(
            ZawieraPoRazach(cp(u"łódź"), text, counter, 1)); // "LODZ" in "LODZI": first hit skipped
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(ZawieraPoRazach("lodz", text, counter, 1));

    EXPECT_EQ(DlugoscNapisu20("abc"), 3);
    EXPECT_EQ(DlugoscNapisu20(QByteArray("abc\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20)), 3);
    EXPECT_EQ(DlugoscNapisu20(QByteArray(25, 'x')), 20);
}

TEST(RoboczeTeksty, PickListLines)
{
    TRekWierszListy w;
    w.SzerokoscNazwy = 3;
    WierszListyInit(w);
    EXPECT_EQ(w.SzerokoscNazwy, 40);
    EXPECT_EQ(w.SzerokoscLiczby, 10);
    w.Nazwa = "Bus";
    w.Id = 15;
    w.Liczba2 = -3;
    const QByteArray line = WierszListyTekst(w);
    EXPECT_EQ(line, "Bus" + QByteArray(37, ' ') + "        15" + "        -3");
    TRekWierszListy back;
    WierszListyInit(back);
    ASSERT_TRUE(WierszListyCzytaj(line, back));
    EXPECT_EQ(back.Nazwa, "Bus" + QByteArray(37, ' '));
    EXPECT_EQ(back.Id, 15);
    EXPECT_EQ(back.Liczba2, -3);
    std::int32_t id = 0;
    EXPECT_TRUE(WierszListyCzytajId(line, back, id));
    EXPECT_EQ(id, 15);
    EXPECT_FALSE(WierszListyCzytaj(QByteArray(QByteArray(40, ' ') + "       abc"), back));

    w.Nazwa = QByteArray(41, 'n');
    EXPECT_EQ(WierszListyTekst(w), "");
    w.Nazwa = "x";
    w.SzerokoscLiczby = 2;
    w.Id = 123;
    EXPECT_EQ(WierszListyTekst(w), "");
}

TEST(RoboczeTeksty, AddressPorts)
{
    const struct
    {
        const char *address;
        int position;
        const char *changed;
    } cases[] = {
            {"http://serwer.pl:8090", 17, "http://serwer.pl:8095"},
            {"serwer.pl:", 10, "serwer.pl:8095"},
            {"http://serwer.pl", 0, "http://serwer.pl"},
            {"http://serwer.pl:80/x", 0, "http://serwer.pl:80/x"},
            {"", 0, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PozycjaPortu(c.address), c.position) << c.address;
        EXPECT_EQ(ZmienPortAdresu(c.address, 8095), QByteArray(c.changed)) << c.address;
    }
}
