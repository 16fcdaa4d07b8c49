// The drivers editor's rules without its window: the name split of the conversion, the repeated
// confirmation before a server delete with scripted draws, the CSV match's name form, the cost
// texts, and the identifier sources of "Wprowadź kierowcę" (iButton code, card reader keys).
#include "core/Cp1250.h"
#include "fleet/EdycjaKierowcowLogika.h"
#include "fleet/IdentyfikatoryKierowcow.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"

#include <QDir>

#include <gtest/gtest.h>

#include <deque>

namespace {

// The first blank ends A and the second ends B; what follows, further blanks included, stays whole
// in Reszta, so "Kowalski Jan Tacho x" gives "Tacho x". A blank at the very start of the text or
// of the remainder does not cut it, which is why two blanks in a row leave " Jan" in B and an
// empty Reszta.
TEST(KierowcyKonwersjaNazw, SplitRules)
{
    const struct
    {
        const char *name, *a, *b, *rest;
    } cases[] = {
            {"Kowalski", "Kowalski", "", ""},
            {" Kowalski Jan", " Kowalski Jan", "", ""}, // a leading blank: the whole text
            {"Kowalski Jan", "Kowalski", "Jan", ""},
            {"Kowalski  Jan", "Kowalski", " Jan", ""}, // the remainder begins with a blank
            {"Kowalski Jan T", "Kowalski", "Jan", "T"},
            {"Kowalski Jan Tacho x", "Kowalski", "Jan", "Tacho x"},
            {"", "", "", ""},
    };
    for (const auto &c : cases) {
        const auto p = TEdycjaKierowcowLogika::PodzielNazwe(QString::fromUtf8(c.name));
        EXPECT_EQ(p.A, QString::fromUtf8(c.a)) << c.name;
        EXPECT_EQ(p.B, QString::fromUtf8(c.b)) << c.name;
        EXPECT_EQ(p.Reszta, QString::fromUtf8(c.rest)) << c.name;
    }
}

// With true the first word goes to S_NW and the second to S_NZ; false does the reverse. A record
// is converted only if its S_NW is empty. A remainder of "T" sets I_TI to 1 and an empty one sets
// it to 0, whatever it held before.
TEST(KierowcyKonwersjaNazw, BothOrdersAndTheTachoMark)
{
    velmo::test::TempProgramFolder dir;
    TOBXML_Kierowcy t(nullptr, dir.path());
    // Dodaj takes the record over, so its fields are filled in before the move.
    auto add = [&](std::int32_t id, const char *nz, const char *nw, int ti) {
        auto r = t.NowyRekord();
        r->I_ID = id;
        r->S_NZ = QString::fromUtf8(nz);
        r->S_NW = QString::fromUtf8(nw);
        r->I_TI = ti;
        t.Dodaj(std::move(r));
    };
    add(1, "Wiśniewski Piotr T", "", 0);
    add(2, "Nowak Anna", "", 1);  // no "T": the type becomes 0
    add(3, "Jan", "Kowalski", 1); // has a surname: untouched
    t.Sortuj();
    TEdycjaKierowcowLogika::Konwertuj(t, true);
    EXPECT_EQ(t.KierowcaWgId(1)->S_NZ, QStringLiteral("Piotr"));
    EXPECT_EQ(t.KierowcaWgId(1)->S_NW, QStringLiteral("Wiśniewski"));
    EXPECT_EQ(t.KierowcaWgId(1)->I_TI, 1);
    EXPECT_EQ(t.KierowcaWgId(2)->S_NZ, QStringLiteral("Anna"));
    EXPECT_EQ(t.KierowcaWgId(2)->I_TI, 0);
    EXPECT_EQ(t.KierowcaWgId(3)->S_NZ, QStringLiteral("Jan"));
    EXPECT_EQ(t.KierowcaWgId(3)->I_TI, 1);

    // Records 1 to 3 have surnames by now, so this second run has only record 4 to convert.
    add(4, "Marek Lis", "", 0);
    t.Sortuj();
    TEdycjaKierowcowLogika::Konwertuj(t, false);
    EXPECT_EQ(t.KierowcaWgId(4)->S_NZ, QStringLiteral("Marek"));
    EXPECT_EQ(t.KierowcaWgId(4)->S_NW, QStringLiteral("Lis"));
}

// Losuj is replaced by a script: each call notes its bound and hands out the next number from
// draws, so a test decides which question comes and whether a Yes is enough. The answers to the
// questions come from the queue in ui.
class KierowcyPotwierdzenie : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = dir.path() + QStringLiteral("BazyXML/");
        QDir().mkpath(folder);
        logika = std::make_unique<TEdycjaKierowcowLogika>(folder);
        logika->Losuj = [this](int bound) {
            bounds.push_back(bound);
            // A used-up script keeps answering 0, a number that does not pass, so the confirmation
            // goes on until a No or the fifth Yes.
            if (draws.empty())
                return 0;
            const int v = draws.front();
            draws.pop_front();
            return v;
        };
    }
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    QString folder;
    std::unique_ptr<TEdycjaKierowcowLogika> logika;
    std::deque<int> draws;
    std::vector<int> bounds;
};

// A round draws a question below 5 and asks it. A No refuses at once; after a Yes a second number
// is drawn, and 7 or more passes while 6 or less leads to another question. The fifth Yes passes
// without that number, so its row holds nine draws, not ten. In the second row 0 asks, 6 fails, 4
// asks and 9 passes: two questions.
TEST_F(KierowcyPotwierdzenie, ScriptedDraws)
{
    const struct
    {
        const char *name;
        std::vector<int> draws; // question, pass draw, question, pass draw ...
        std::vector<bool> yes;  // the answers
        bool passed;
        int questions;
    } cases[] = {
            {"first Yes with 7 passes", {2, 7}, {true}, true, 1},
            {"6 does not pass", {0, 6, 4, 9}, {true, true}, true, 2},
            {"a No refuses", {1, 0, 3}, {true, false}, false, 2},
            {"the fifth Yes passes",
             {0, 0, 1, 0, 2, 0, 3, 0, 4},
             {true, true, true, true, true},
             true,
             5},
            {"No at once", {4}, {false}, false, 1},
    };
    const QString first = QStringLiteral(
            "Uważaj! Usuwając z serwera, usuwasz bezpowrotnie kierowcę!. Na pewno?");
    for (const auto &c : cases) {
        // The fixture lives through all the rows, so the calls, draws and bounds of the previous
        // row are dropped first.
        ui->clear();
        draws.assign(c.draws.begin(), c.draws.end());
        bounds.clear();
        for (bool y : c.yes)
            ui->queueYesNo(y);
        EXPECT_EQ(logika->PotwierdzUsuniecieZSerwera(), c.passed) << c.name;
        const auto asked = ui->callsOf(QStringLiteral("yesno"));
        EXPECT_EQ(asked.size(), c.questions) << c.name;
        EXPECT_EQ(bounds.front(), 5) << c.name;
        // Only a draw of 0 selects the text held in first, so the other rows skip this check.
        if (c.draws.front() == 0) {
            EXPECT_EQ(asked.front().text, first) << c.name;
        }
        // Nothing left in the script means that each scripted number was really drawn.
        EXPECT_TRUE(draws.empty()) << c.name;
    }
    // the same question may come again
    draws = {2, 0, 2, 8};
    ui->clear();
    ui->queueYesNo(true);
    ui->queueYesNo(true);
    EXPECT_TRUE(logika->PotwierdzUsuniecieZSerwera());
    const auto asked = ui->callsOf(QStringLiteral("yesno"));
    // Stops the test here if a question is missing, before asked[1] is read.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].text, asked[1].text);
}

// These two objects keep their own Losuj instead of the fixture's script. The bound is exclusive,
// so Losuj(10) gives 0 to 9.
TEST_F(KierowcyPotwierdzenie, SeededGeneratorRepeats)
{
    TEdycjaKierowcowLogika a(folder), b(folder);
    a.UstawZiarno(17);
    b.UstawZiarno(17);
    for (int i = 0; i < 20; ++i) {
        const int x = a.Losuj(10);
        EXPECT_EQ(x, b.Losuj(10));
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 9);
    }
}

// Polish letters lose their marks, also the Ł, while the blank and the hyphen stay where they are.
TEST(KierowcyNazwyCSV, UpperCaseWithPlainLetters)
{
    EXPECT_EQ(TEdycjaKierowcowLogika::NormalizujNazwe(QStringLiteral("Łukasz Żółw-Ąć")),
              QByteArray("LUKASZ ZOLW-AC"));
    EXPECT_EQ(TEdycjaKierowcowLogika::NormalizujNazwe(QStringLiteral("wiśniewski")),
              QByteArray("WISNIEWSKI"));
}

// Costs are whole hundredths, so a single decimal counts as tenths: "12,5" is 12 * 100 + 50 =
// 1250. Blanks around the number are ignored and an empty text is 0. The way back writes a dot and
// two decimals, whichever separator was typed.
TEST(KierowcyKoszty, HundredthsEitherSeparator)
{
    const struct
    {
        const char *text;
        std::int32_t hundredths;
        const char *shown;
    } cases[] = {{"12,5", 1250, "12.50"},
                 {"12.05", 1205, "12.05"},
                 {"0", 0, "0.00"},
                 {"", 0, "0.00"},
                 {" 7 ", 700, "7.00"}};
    for (const auto &c : cases) {
        const std::int32_t h = TEdycjaKierowcowLogika::KosztNaSetne(QString::fromUtf8(c.text));
        EXPECT_EQ(h, c.hundredths) << c.text;
        EXPECT_EQ(TEdycjaKierowcowLogika::SetneNaKoszt(h), QString::fromUtf8(c.shown)) << c.text;
    }
}

// A code shorter than 12 digits is filled up with zeros on the left, so "1" and its eleven-digit
// form agree. More than 12 digits, or a character that is no hex digit, gives a result that tests
// false.
TEST(KierowcyIdentyfikatory, IButtonCodes)
{
    // "Dekoduj numer pastylki" goes through the shared decoding: values worked out by hand from
    // the key's three words and the 0x9914 polynomial
    const auto kod = [](const char *t) {
        return IdentyfikatoryKierowcow::IdZKoduPastylki(QString::fromLatin1(t));
    };
    EXPECT_EQ(kod("1"), 56545);
    EXPECT_EQ(kod("00000000001"), 56545); // padded the same
    EXPECT_EQ(kod("1A2B3C4D5E6F"), 3942); // 12 digits
    EXPECT_EQ(kod("abcdef"), 1972);       // either case
    EXPECT_EQ(kod("ABCDEF"), 1972);
    EXPECT_FALSE(kod("1A2B3C4D5E6F0")); // 13 digits
    EXPECT_FALSE(kod("12G4"));
    EXPECT_EQ(kod(""), 0); // nothing typed: twelve zeros
}

// Enter accepts exactly 10 digits, leading zeros included. OproznijPrzedCyfra gets the length of
// the text in the field and whether the digit comes from the keypad.
TEST(KierowcyIdentyfikatory, CardReaderKeys)
{
    using IdentyfikatoryKierowcow::TRegulyPolaIdentyfikatora;
    EXPECT_FALSE(TRegulyPolaIdentyfikatora::Enter(u"123456789"));
    EXPECT_FALSE(TRegulyPolaIdentyfikatora::Enter(u"12345678901"));
    EXPECT_TRUE(TRegulyPolaIdentyfikatora::Enter(u"0001234567"));
    // a digit empties a full field and the first digit of a visit; keypad digits never do
    TRegulyPolaIdentyfikatora r;
    EXPECT_TRUE(r.OproznijPrzedCyfra(10, false));
    r.Wejscie();
    // This call uses up the mark set by Wejscie: a length of 2 is far from full, yet the first
    // digit empties the field and the same call right after it does not.
    EXPECT_TRUE(r.OproznijPrzedCyfra(2, false));
    EXPECT_FALSE(r.OproznijPrzedCyfra(2, false));
    r.Wejscie();
    // Both reasons to empty the field hold here, the length of 10 and the new visit, and the
    // keypad overrides them.
    EXPECT_FALSE(r.OproznijPrzedCyfra(10, true));
}

} // namespace
