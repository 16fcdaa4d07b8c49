// The CSV layer of the charges import: the line splitter with its separator and text mark, the
// file reader in code page 1250 or UTF-8 behind a byte-order mark, the two passes of the driver
// matching, and a row parsed into a charge.
#include "core/Cp1250.h"
#include "core/TextLines.h"
#include "costs/ImportObciazenKierowcowLogika.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_KierowcyKoszty.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(ChargesCsvSplit, FieldsOfALine)
{
    const struct
    {
        const char *line;
        char sep, mark;
        QStringList fields;
    } cases[] = {
            {"", ';', '"', {}},
            {"a;b;c", ';', '"', {"a", "b", "c"}},
            {"a;b;", ';', '"', {"a", "b", ""}},
            {";", ';', '"', {"", ""}},
            {"a;;c", ';', '"', {"a", "", "c"}},
            // a doubled mark is one mark; a separator inside the marks is text
            {"\"Mandat \"\"A\"\";x\";100", ';', '"', {"Mandat \"A\";x", "100"}},
            // the character after the closing mark is skipped whatever it is
            {"\"ab\"x;c", ';', '"', {"ab", "", "c"}},
            {"\"ab\"xc", ';', '"', {"ab", "c"}},
            {"\"ab\";", ';', '"', {"ab", ""}},
            {"\"ab\"", ';', '"', {"ab"}},
            // an open mark runs to the end of the line
            {"a;\"bc;d", ';', '"', {"a", "bc;d"}},
            // a mark inside a field that does not begin with it is text
            {"a\"b;c", ';', '"', {"a\"b", "c"}},
            {"'x,y',z", ',', '\'', {"x,y", "z"}},
            {"1 234,50;x", ';', '"', {"1 234,50", "x"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(velmo::podzielLinieCsv(QString::fromUtf8(c.line), QChar(c.sep), QChar(c.mark)),
                  c.fields)
                << c.line;
}

TEST(ChargesCsvRead, CodePage1250OrUtf8BehindItsMark)
{
    velmo::test::TempProgramFolder dir;
    const QString text = QStringLiteral("Łukasz;Żółw;Mandat\r\n\r\nAnna;Zielińska;Kara");
    ASSERT_TRUE(dir.write(QStringLiteral("cp.csv"), velmo::toCp1250(text)));
    ASSERT_TRUE(dir.write(QStringLiteral("utf.csv"), "\xEF\xBB\xBF" + text.toUtf8()));
    const QStringList expected{QStringLiteral("Łukasz;Żółw;Mandat"), QString(),
                               QStringLiteral("Anna;Zielińska;Kara")};
    for (const char *name : {"cp.csv", "utf.csv"}) {
        QStringList lines;
        QString error;
        EXPECT_TRUE(velmo::czytajLinieCsv(dir.file(QString::fromLatin1(name)), lines, &error))
                << name;
        EXPECT_EQ(lines, expected) << name;
    }
    QStringList lines{QStringLiteral("kept")};
    QString error;
    EXPECT_FALSE(velmo::czytajLinieCsv(dir.file(QStringLiteral("none.csv")), lines, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none.csv"))) << error.toStdString();
}

class ChargesMatching : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = dir.path() + QStringLiteral("BazyXML/");
        QDir().mkpath(folder);
        TOBXML_Kierowcy k(nullptr, folder);
        const struct
        {
            std::int32_t id;
            const char *first, *last;
        } drivers[] = {
                {301, "Janusz", "Nowak"},     {302, "Jan", "Nowak"},   {303, " Anna ", "Zielinska"},
                {304, "Piotr", "Wiśniewski"}, {305, "ŁUKASZ", "ŻÓŁW"},
        };
        for (const auto &d : drivers) {
            auto r = k.NowyRekord();
            r->I_ID = d.id;
            r->XID = d.id;
            r->S_NZ = QString::fromUtf8(d.first);
            r->S_NW = QString::fromUtf8(d.last);
            k.Dodaj(std::move(r));
        }
        k.Sortuj();
        ASSERT_TRUE(k.Zapisz());
    }
    velmo::test::TempProgramFolder dir;
    QString folder;
};

TEST_F(ChargesMatching, TwoPassesInTableOrder)
{
    TImportObciazenKierowcow imp(folder);
    const struct
    {
        const char *first, *last;
        std::int32_t id;
    } cases[] = {
            // the first driver in table order whose first name contains the file's
            {"Jan", "Nowak", 301},
            {"jan ", " NOWAK", 301},
            {"Janusz", "Nowak", 301},
            {"", "Nowak", 301},
            {"Ann", "zielinska", 303},
            // the file's Polish letters go in the second pass: a plain surname in the table
            {"Anna", "Zielińska", 303},
            // the drivers' names keep theirs: a plain surname in the file finds none
            {"Piotr", "Wisniewski", -1},
            {"Piotr", "Wiśniewski", 304},
            // lower-casing takes the Polish capitals too
            {"łukasz", "żółw", 305},
            {"Lukasz", "Żółw", -1},
            {"Jan", "Kowalski", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(imp.ZnajdzKierowce(QString::fromUtf8(c.first), QString::fromUtf8(c.last)), c.id)
                << c.first << " " << c.last;
}

TEST_F(ChargesMatching, ARowParsedWithItsErrors)
{
    TImportObciazenKierowcow imp(folder);
    TOBXML_KierowcyKoszty table(nullptr, folder);
    TImportObciazenKierowcow::TUstawienia u;
    u.Miesiac = 3;
    u.Rok = 2024;
    const auto fields = [](const char *line) {
        return velmo::podzielLinieCsv(QString::fromUtf8(line), u';', u'"');
    };
    auto r = imp.ParsujWiersz(fields("Jan;Nowak;Mandat;-12,5;Dział floty;A2"), u, table);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->I_KID, 301);
    EXPECT_EQ(r->I_KW, -1250);
    EXPECT_EQ(r->S_TM, QStringLiteral("Mandat"));
    EXPECT_EQ(r->S_OB, QStringLiteral("Dział floty"));
    EXPECT_EQ(r->S_UW, QStringLiteral("A2"));
    EXPECT_EQ(r->I_MI, 3);
    EXPECT_EQ(r->I_RK, 2024);
    EXPECT_EQ(r->XID, -1);
    EXPECT_EQ(r->SN, 10001);

    const struct
    {
        const char *line;
        int amountColumn;
        std::int32_t grosze; // -1: fails with `error`
        const char *error;
    } cases[] = {
            {"Jan;Nowak;T;1234,50", 4, 123450, ""},
            {"Jan;Nowak;T;1234.50", 4, 123450, ""},
            {"Jan;Nowak;T; 7 ", 4, 700, ""},
            // halves to the even hundredth
            {"Jan;Nowak;T;0,125", 4, 12, ""},
            {"Jan;Nowak;T;0,375", 4, 38, ""},
            {"Jan;Nowak;T;1 234,50", 4, -1, "1 234,50 nie jest liczbą."},
            {"Jan;Nowak;T;Kwota", 4, -1, "Kwota nie jest liczbą."},
            {"Jan;Nowak;T", 4, -1, "Kolumna 4 nie zawiera kwoty"},
            {"Jan;Nowak;T;5", 0, -1, "Kolumna 0 nie zawiera kwoty"},
            {"Jan", 4, -1, "Kolumna 2 nie zawiera nazwiska kierowcy"},
            {"", 4, -1, "Kolumna 1 nie zawiera imienia kierowcy"},
    };
    for (const auto &c : cases) {
        TImportObciazenKierowcow::TUstawienia v = u;
        v.Kolumny.Kwota = c.amountColumn;
        auto p = imp.ParsujWiersz(fields(c.line), v, table);
        if (c.grosze >= 0) {
            ASSERT_TRUE(p) << c.line << ": " << imp.BladWiersza().toStdString();
            EXPECT_EQ(p->I_KW, c.grosze) << c.line;
        } else {
            EXPECT_FALSE(p) << c.line;
            EXPECT_EQ(imp.BladWiersza(), QString::fromUtf8(c.error)) << c.line;
        }
    }
    // a column number that is not a whole number counts as 0
    EXPECT_EQ(TImportObciazenKierowcow::NumerKolumny(QStringLiteral("4a")), 0);
    EXPECT_EQ(TImportObciazenKierowcow::NumerKolumny(QStringLiteral("2,5")), 0);
    EXPECT_EQ(TImportObciazenKierowcow::NumerKolumny(QStringLiteral(" 3 ")), 3);
}

} // namespace
