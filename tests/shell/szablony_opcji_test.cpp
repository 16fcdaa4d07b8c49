// Option templates: the table's record text and file, and the typed values and choices.
#include "core/Cp1250.h"
#include "core/RoboczeKompresja.h"
#include "core/TextLines.h"
#include "shell/SzablonyOpcji.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using velmo::OptionTemplates;
using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// Turns literals into lines of raw bytes with no conversion, so "\xF1" stays the single byte it is
// in the file.
QList<QByteArray> block(std::initializer_list<const char *> lines)
{
    QList<QByteArray> b;
    for (const char *l : lines)
        b.append(QByteArray(l));
    return b;
}

// Answers every choice with a name (nothing: cancelled).
struct ScriptedChoice
{
    explicit ScriptedChoice(std::optional<QString> name)
    {
        // The chooser is static, shared by every OptionTemplates object, so it answers for objects
        // created after this one too.
        OptionTemplates::setChooser([name](OptionTemplates &, std::int32_t, int) { return name; });
    }
    // Clears the shared chooser; otherwise the scripted name would still answer in later tests.
    ~ScriptedChoice() { OptionTemplates::setChooser({}); }
};

} // namespace

TEST(OptionTemplateTable, RecordTextIsTheTablesLineForm)
{
    TRekSzablonOpcji r;
    r.IdOpcji = 2;
    r.Nazwa = QStringLiteral("Tydzień");
    // Klucze and Wartosci are parallel lists: the key and the value at the same index make one OP
    // line, so both must be changed together.
    r.Klucze = {QStringLiteral("cbJazda"), QStringLiteral("eKosztPaliwa")};
    r.Wartosci = {QStringLiteral("bTAK"), QStringLiteral("5;40")};
    TempProgramFolder dir;
    TOBXML_SzablonyOpcji table;
    QList<QByteArray> lines;
    table.RekordDoTekstu(r, lines);
    // The name is written in Windows-1250, where "ń" is the single byte F1. Each key and its value
    // are joined by ";".
    EXPECT_EQ(lines,
              block({"<SZABLON>", "\t<IDOPCJI>2</IDOPCJI>", "\t<NAZWA>Tydzie\xF1</NAZWA>",
                     "\t<OP>cbJazda;bTAK</OP>", "\t<OP>eKosztPaliwa;5;40</OP>", "</SZABLON>"}));
    // Reading splits at the first ";" only: "eKosztPaliwa;5;40" gives the key "eKosztPaliwa" and
    // the value "5;40". The result is null when the record is dropped.
    const auto back = table.TekstDoRekordu(lines);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Nazwa, r.Nazwa);
    EXPECT_EQ(back->Wartosci, r.Wartosci); // a value may hold ";" after the first one
}

TEST(OptionTemplateTable, ReadingRulesDropIncompleteRecords)
{
    TempProgramFolder dir;
    TOBXML_SzablonyOpcji table;
    // A record needs a numeric id other than 0 and a name that is not empty. The last two cases
    // repeat the id or the name, and the record is dropped instead of one of the values being
    // picked.
    const struct
    {
        QList<QByteArray> lines;
        bool kept;
    } cases[] = {
            {block({"<SZABLON>", "<IDOPCJI>3</IDOPCJI>", "<NAZWA>a</NAZWA>", "</SZABLON>"}), true},
            {block({"<SZABLON>", "<IDOPCJI>0</IDOPCJI>", "<NAZWA>a</NAZWA>", "</SZABLON>"}), false},
            {block({"<SZABLON>", "<IDOPCJI>x</IDOPCJI>", "<NAZWA>a</NAZWA>", "</SZABLON>"}), false},
            {block({"<SZABLON>", "<IDOPCJI>3</IDOPCJI>", "<NAZWA></NAZWA>", "</SZABLON>"}), false},
            {block({"<SZABLON>", "<IDOPCJI>3</IDOPCJI>", "<IDOPCJI>4</IDOPCJI>",
                    "<NAZWA>a</NAZWA>"}),
             false},
            {block({"<SZABLON>", "<NAZWA>a</NAZWA>", "<NAZWA>b</NAZWA>", "<IDOPCJI>1</IDOPCJI>"}),
             false},
    };
    // The joined lines go into the message, so a failing case can be told from the others.
    for (const auto &c : cases)
        EXPECT_EQ(table.TekstDoRekordu(c.lines) != nullptr, c.kept)
                << c.lines.join('|').toStdString();
    // Read without the surrounding SZABLON lines. "k;" is kept as a key with an empty value, while
    // the line with no ";" adds to neither list, which keeps the two the same length.
    const auto r = table.TekstDoRekordu(block(
            {"<IDOPCJI>1</IDOPCJI>", "<NAZWA>n</NAZWA>", "<OP>bezSrednika</OP>", "<OP>k;</OP>"}));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Klucze, QStringList({"k"})); // a value without ";" is ignored
    EXPECT_EQ(r->Wartosci, QStringList({""}));
}

TEST(OptionTemplateTable, SavesCompressedAndLoadsSortedWithNamesCutTo40Bytes)
{
    TempProgramFolder dir;
    TOBXML_SzablonyOpcji t;
    ASSERT_TRUE(t.Wczytaj()); // no file: an empty table
    // Added out of order, with ids 2, 1, 2, 2, so that the order after loading can only come from
    // sorting.
    t.Dodaj(2, QStringLiteral("b"));
    t.Dodaj(1, QStringLiteral("z"));
    t.Dodaj(2, QStringLiteral("B"));
    // Dodaj returns the record held by the table: what is set through the pointer is what Zapisz
    // writes. "ż" takes one byte in Windows-1250, so the 45 letters are cut to 40 letters, not 20.
    TRekSzablonOpcji *longName = t.Dodaj(2, QString(45, u'ż'));
    longName->Klucze = {QStringLiteral("opis")};
    longName->Wartosci = {QStringLiteral("dwie\nlinie")};
    ASSERT_TRUE(t.Zapisz());
    EXPECT_TRUE(dir.exists(QStringLiteral("SzablonyOpcji.bin")));
    EXPECT_FALSE(dir.exists(QStringLiteral("SzablonyOpcji.xml")));
    QByteArray text;
    // The file is unpacked here without the table's own reading, to pin down what is stored: lines
    // end with CR LF, and a line end inside a value is written as "&!".
    ASSERT_TRUE(Robocze::DekompresujStrumien(dir.read(QStringLiteral("SzablonyOpcji.bin")), text));
    EXPECT_TRUE(text.contains("<OP>opis;dwie&!linie</OP>\r\n")); // the line end stays in its line

    // A second table sees only the file, so nothing below can pass thanks to what the first one
    // holds in memory.
    TOBXML_SzablonyOpcji u;
    ASSERT_TRUE(u.Wczytaj());
    ASSERT_EQ(u.Liczba(), 4);
    // by id, then by name in byte order: "B" (0x42) before "b" before the Polish letters
    EXPECT_EQ(u.Rekord(0)->Nazwa, QStringLiteral("z"));
    EXPECT_EQ(u.Rekord(1)->Nazwa, QStringLiteral("B"));
    EXPECT_EQ(u.Rekord(2)->Nazwa, QStringLiteral("b"));
    EXPECT_EQ(u.Rekord(3)->Nazwa, QString(40, u'ż'));
    // Reading turns "&!" back into the line end.
    EXPECT_EQ(u.Rekord(3)->Wartosci.at(0), QStringLiteral("dwie\nlinie"));
    EXPECT_TRUE(u.Znajdz(2, QStringLiteral("B")));
    // Names are compared with case: id 1 has "z", not "Z".
    EXPECT_FALSE(u.Znajdz(1, QStringLiteral("Z")));
}

TEST(OptionTemplateTable, ADamagedFileIsKeptAsideAndATextFileIsConverted)
{
    TempProgramFolder dir;
    const QByteArray good = Robocze::KompresujStrumien(
            "<SZABLON>\r\n<IDOPCJI>1</IDOPCJI>\r\n<NAZWA>a</NAZWA>\r\n</SZABLON>\r\n");
    // Three bytes short, the stream cannot be unpacked. Loading still succeeds, with an empty
    // table, so the program can go on.
    const QByteArray damaged = good.left(good.size() - 3);
    dir.write(QStringLiteral("SzablonyOpcji.bin"), damaged);
    TOBXML_SzablonyOpcji t;
    EXPECT_TRUE(t.Wczytaj());
    EXPECT_EQ(t.Liczba(), 0);
    // the damaged bytes are never written over: they stay beside the new file
    EXPECT_EQ(dir.read(QStringLiteral("SzablonyOpcji.bin.uszkodzony")), damaged);
    t.Dodaj(1, QStringLiteral("nowy"));
    // Saving creates a new SzablonyOpcji.bin; the copy set aside must keep its bytes.
    ASSERT_TRUE(t.Zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("SzablonyOpcji.bin.uszkodzony")), damaged);

    // With the compressed file gone, loading turns to the plain text one.
    QFile::remove(dir.file(QStringLiteral("SzablonyOpcji.bin")));
    dir.write(QStringLiteral("SzablonyOpcji.xml"),
              "<SZABLON>\r\n<IDOPCJI>5</IDOPCJI>\r\n<NAZWA>stary</NAZWA>\r\n</SZABLON>\r\n"
              "<SZABLON>\r\n<IDOPCJI>5</IDOPCJI>\r\n");
    // The same table is loaded again while it still holds "nowy". A count of 1 shows that loading
    // replaces the records and does not add to them.
    ASSERT_TRUE(t.Wczytaj());
    ASSERT_EQ(t.Liczba(), 1); // the unfinished block is dropped
    // The conversion ends with the save: the .bin is written and the .xml removed, so the next
    // load has one source.
    ASSERT_TRUE(t.Zapisz());
    EXPECT_FALSE(dir.exists(QStringLiteral("SzablonyOpcji.xml")));
    TOBXML_SzablonyOpcji u;
    ASSERT_TRUE(u.Wczytaj());
    EXPECT_TRUE(u.Znajdz(5, QStringLiteral("stary")));
}

TEST(OptionTemplates, TypedValuesOfTheCurrentTemplate)
{
    TempProgramFolder dir;
    OptionTemplates t;
    // Biezacy is null until a template is found or added. Until then writing is ignored and
    // reading gives an empty string.
    t.UstawTekst(QStringLiteral("a"), QStringLiteral("x")); // no current template: nothing
    EXPECT_EQ(t.PobierzTekst(QStringLiteral("a")), QString());
    // The folder is empty, so this adds the template and makes it the current one, which the
    // setters and getters below work on.
    t.ZnajdzLubDodajSzablon(2, QStringLiteral("Dzienny"));
    ASSERT_TRUE(t.Biezacy);
    t.UstawTekst(QStringLiteral("eJazdaProg1"), QStringLiteral("120"));
    t.UstawTekst(QStringLiteral("EJAZDAPROG1"), QStringLiteral("90")); // keys without case
    EXPECT_EQ(t.Biezacy->Klucze.size(), 1);
    EXPECT_EQ(t.PobierzTekst(QStringLiteral("ejazdaprog1")), QStringLiteral("90"));
    t.UstawLogiczna(QStringLiteral("cbJazda"), true);
    t.UstawLogiczna(QStringLiteral("cbObszar"), false);
    // The plain text "TAK" is not a true logical value: it reads as false, just like a missing
    // key. The stored logical form differs, as in "bTAK" above.
    t.UstawTekst(QStringLiteral("cbInny"), QStringLiteral("TAK"));
    EXPECT_TRUE(t.PobierzLogiczna(QStringLiteral("cbJazda")));
    EXPECT_FALSE(t.PobierzLogiczna(QStringLiteral("cbObszar")));
    EXPECT_FALSE(t.PobierzLogiczna(QStringLiteral("cbInny")));
    EXPECT_FALSE(t.PobierzLogiczna(QStringLiteral("brak")));

    const std::vector<std::int32_t> order = {4, 7, 9, 1};
    // Each element gets its own key, the prefix followed by its index, so KKA3 holds the fourth
    // one and the next line overwrites it.
    t.UstawTablice(order, QStringLiteral("KKA"), 4);
    t.UstawTekst(QStringLiteral("KKA3"), QStringLiteral("x"));
    // Five places are read but only four were stored. The -5 shows which places are left alone:
    // the fifth has no key and keeps it, while the fourth has unreadable text and becomes 3.
    std::vector<std::int32_t> back = {-5, -5, -5, -5, -5};
    t.PobierzTablice(back, QStringLiteral("KKA"), 5);
    EXPECT_EQ(back, std::vector<std::int32_t>({4, 7, 9, 3, -5})); // "x" gives its index
    // Only the values go; the template itself stays current.
    t.WyczyscWartosci();
    EXPECT_TRUE(t.Biezacy->Klucze.isEmpty());
}

TEST(OptionTemplates, FindOrAddKeepsANewTemplateInMemoryOnly)
{
    TempProgramFolder dir;
    {
        // This object is gone before the second one looks, so a template saved by
        // ZnajdzLubDodajSzablon would show up in the list below.
        OptionTemplates t;
        t.ZnajdzLubDodajSzablon(6, QStringLiteral("Nowy"));
        ASSERT_TRUE(t.Biezacy);
        EXPECT_TRUE(t.Biezacy->Klucze.isEmpty());
    }
    OptionTemplates t;
    QStringList names;
    t.ListaNazwSzablonow(6, names);
    EXPECT_TRUE(names.isEmpty());
    ASSERT_TRUE(t.NowySzablon(6, QStringLiteral("Nowy")));
    ASSERT_TRUE(t.NowySzablon(6, QStringLiteral("nowy"))); // another name
    ASSERT_TRUE(t.NowySzablon(6, QStringLiteral("Nowy"))); // exists already: nothing added
    ASSERT_TRUE(t.NowySzablon(2, QStringLiteral("Inny")));
    // Only names under the given id are listed, so "Inny" of id 2 is absent. The list is replaced
    // at each call, not extended: the last call here leaves one name.
    t.ListaNazwSzablonow(6, names);
    EXPECT_EQ(names, QStringList({"Nowy", "nowy"}));
    EXPECT_TRUE(t.UsunSzablon(6, QStringLiteral("nowy")));
    // The template is already gone, and removing one that is not found gives false.
    EXPECT_FALSE(t.UsunSzablon(6, QStringLiteral("nowy")));
    t.ListaNazwSzablonow(6, names);
    EXPECT_EQ(names, QStringList({"Nowy"}));
}

TEST(OptionTemplates, SavingIntoATemplateWithValuesAsksFirst)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    {
        // Prepares two saved templates, one without values and one with a single value; the blocks
        // below load them afresh from the file.
        OptionTemplates setup;
        setup.NowySzablon(2, QStringLiteral("pusty"));
        setup.NowySzablon(2, QStringLiteral("pelny"));
        // UstawTekst writes to Biezacy, so the record to fill is made current first.
        setup.Biezacy = setup.Tabela.Znajdz(2, QStringLiteral("pelny"));
        setup.UstawTekst(QStringLiteral("k"), QStringLiteral("v"));
        ASSERT_TRUE(setup.ZapiszSzablon());
    }
    {
        ScriptedChoice choice(QStringLiteral("pusty"));
        OptionTemplates t;
        t.WczytajTabele();
        // There are no values to lose in "pusty", so no question is asked.
        EXPECT_TRUE(t.WybierzSzablonDoZapisu(2));
        EXPECT_EQ(t.Tryb, 1);
        EXPECT_TRUE(ui->callsOf(QStringLiteral("yesno")).isEmpty());
    }
    {
        ScriptedChoice choice(QStringLiteral("pelny"));
        OptionTemplates t;
        t.WczytajTabele();
        // The answer has to be queued before the call that asks. "No" makes the choice fail as if
        // it were cancelled.
        ui->queueYesNo(false);
        EXPECT_FALSE(t.WybierzSzablonDoZapisu(2));
        ASSERT_EQ(ui->callsOf(QStringLiteral("yesno")).size(), 1);
        EXPECT_EQ(ui->callsOf(QStringLiteral("yesno")).at(0).text,
                  QStringLiteral("Czy napewno chcesz uaktualnić istniejący szablon?"));
        ui->queueYesNo(true);
        EXPECT_TRUE(t.WybierzSzablonDoZapisu(2));
        // Choosing for saving only selects the template: the old value is still there to be read.
        // Tryb is 1 after a choice for saving and 0 after one for reading.
        EXPECT_TRUE(t.WybierzSzablonDoOdczytu(2));
        EXPECT_EQ(t.Tryb, 0);
        EXPECT_EQ(t.PobierzTekst(QStringLiteral("k")), QStringLiteral("v"));
    }
    {
        ScriptedChoice cancelled(std::nullopt);
        OptionTemplates t;
        EXPECT_FALSE(t.WybierzSzablonDoOdczytu(2));
        // Replaces the scripted answer set above. A name that is not in the table is refused, like
        // a cancelled choice.
        ScriptedChoice unknown(QStringLiteral("nieznany"));
        EXPECT_FALSE(t.WybierzSzablonDoZapisu(2));
    }
}
