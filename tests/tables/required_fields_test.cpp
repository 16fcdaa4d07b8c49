// The tables whose blocks make a record only with all of their counted fields: each of them
// exactly once and the key positive. A field given twice never makes up for a missing key or a
// missing field.
#include "support/TestSupport.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_KomunikatyRQ1.h"
#include "tables/BXML_NotkiPoj.h"
#include "tables/BXML_OkresyZ.h"
#include "tables/BXML_OpcjeExpImp.h"
#include "tables/BXML_Pojazdy.h"
#include "tables/BXML_SMSy.h"
#include "tables/BXML_Strefy.h"
#include "tables/BXML_SygnalyPoj.h"
#include "tables/BXML_WejsciaWirtualne.h"

#include <gtest/gtest.h>

#include <functional>

using velmo::test::TempProgramFolder;

namespace {

using Lines = QList<QByteArray>;

// Makes one field line in the form the readers expect; the value goes in as it is, with no
// escaping.
QByteArray line(const QByteArray &tag, const QByteArray &value)
{
    return "\t<" + tag + ">" + value + "</" + tag + ">";
}

struct Field
{
    QByteArray tag, value;
};

// Ties a table's field list to a function that reads a block, so that tables of ten different
// types can go through the same loop.
struct TableRule
{
    const char *table;
    // the counted fields, the key first
    std::vector<Field> counted;
    // lines that are read but not counted
    Lines others;
    std::function<bool(const Lines &block)> accepts;
};

// Hides the table type behind a plain function. Every call makes its own table, so nothing read
// from one block can affect the next, and the record is dropped once it is known whether there was
// one.
template<class Table>
std::function<bool(const Lines &)> reader()
{
    return [](const Lines &block) {
        Table t;
        return t.TekstDoRekordu(block) != nullptr;
    };
}

// Writes the fields in the order of the vector, duplicates included, so a faulty block is made
// just by editing the vector. The outer tag is REK for every table: the whole blocks are accepted
// with it, so the readers do not depend on that name.
Lines block(const std::vector<Field> &fields, const Lines &others)
{
    Lines b{"<REK>"};
    for (const Field &f : fields)
        b.append(line(f.tag, f.value));
    b.append(others);
    b.append("</REK>");
    return b;
}

// The order inside a list matters: the test takes the first entry as the key and the second and
// last as the fields to repeat or drop. For SMS messages the key is the time DT, so there the
// values 0 and -4 stand where a date is expected.
std::vector<TableRule> rules()
{
    return {
            {"vehicle settings",
             {{"SN", "120"},
              {"NAZWA", "Ciężarówka"},
              {"K1", "a"},
              {"K2", "b"},
              {"K3", "c"},
              {"K4", "d"}},
             {line("TK1", "600100200"), line("ALW", "3")},
             reader<TOBXML_Pojazdy>()},
            {"drivers",
             {{"I_ID", "7"},
              {"S_NZ", "Jan"},
              {"S_OP1", "1"},
              {"S_OP2", "2"},
              {"S_OP3", "3"},
              {"S_OP4", "4"},
              {"S_OP5", "5"}},
             {line("S_NW", "Nowak")},
             reader<TOBXML_Kierowcy>()},
            {"signal names",
             {{"SN", "120"},
              {"RJ", "1"},
              {"IDN", "2"},
              {"O0", "0"},
              {"O1", "1"},
              {"OS", "2"},
              {"N0", "wył"},
              {"N1", "wł"},
              {"NS", "Drzwi"},
              {"I0", "1"},
              {"I1", "2"},
              {"IS", "3"},
              {"A0", "0"},
              {"A1", "0"},
              {"AS", "0"}},
             {},
             reader<TOBXML_SygnalyPoj>()},
            {"stay zones",
             {{"SN", "120"}, {"NAZWA", "Baza"}, {"I_IDO", "5"}},
             {line("I_TP", "1")},
             reader<TOBXML_StrefyPobytu>()},
            {"virtual inputs",
             {{"SN", "120"}, {"DATA", "2026-03-10 00:00:00"}},
             {line("I_LI", "2")},
             reader<TOBXML_WejsciaWirtualne>()},
            {"export options",
             {{"SN", "120"}, {"NAZWA", "Opcje"}},
             {line("S_PS", "x")},
             reader<TOBXML_OpcjeExpImp>()},
            {"vehicle notes",
             {{"SN", "120"}, {"DATA", "2026-03-10 00:00:00"}},
             {line("S_TR1", "notatka")},
             reader<TOBXML_NotkiPoj>()},
            {"fuel invoices",
             {{"SN", "120"}, {"DATA", "2026-03-10 00:00:00"}},
             {line("I_L", "4000")},
             reader<TOBXML_FakTank>()},
            {"SMS messages",
             {{"DT", "2026-03-10 08:15:00"}, {"NR", "48601234567"}, {"TR", "Jestem"}},
             {line("XX", "1")},
             reader<TOBXML_SMS>()},
            {"terminal messages",
             {{"SN", "120"},
              {"DT", "2026-03-10 08:15:00"},
              {"CM", "2026-03-10 08:16:00"},
              {"TR", "Jestem"}},
             {line("ID", "4"), line("WS", "1")},
             reader<TOBXML_KomRQ1>()},
    };
}

} // namespace

// Each table must first accept its correct block and then refuse six or seven faulty ones. Several
// of these have exactly as many counted lines as the correct block, so a reader that only added up
// lines would let them through.
TEST(RequiredFields, EachCountedFieldExactlyOnceAndThePositiveKey)
{
    TempProgramFolder dir;
    for (const TableRule &rule : rules()) {
        // The messages below name only the variant; the trace adds which table failed.
        SCOPED_TRACE(rule.table);
        const std::vector<Field> &all = rule.counted;
        // The variants read all[1] and cut off the last element, which needs at least a key and
        // one more field.
        ASSERT_GE(all.size(), 2u);
        // Without this check the refusals below would prove little, as a block could be refused
        // for some other reason.
        EXPECT_TRUE(rule.accepts(block(all, rule.others))) << "the whole block";

        struct Variant
        {
            const char *what;
            std::vector<Field> fields;
        };
        std::vector<Variant> refused;
        {
            // the key missing, another counted field given twice
            std::vector<Field> f(all.begin() + 1, all.end());
            // For the fuel invoices this leaves DATA, DATA: two lines, as many as the rule counts,
            // but no SN.
            f.push_back(all[1]);
            refused.push_back({"no key, a field twice", f});
        }
        {
            std::vector<Field> f = all;
            f[0].value = "0";
            // The repeated field would fill the gap if the reader merely left a key of 0 out of
            // its count.
            f.push_back(all[1]);
            refused.push_back({"key 0, a field twice", f});
        }
        {
            std::vector<Field> f = all;
            // Every field is there exactly once, so only the sign of the key can refuse this
            // block.
            f[0].value = "-4";
            refused.push_back({"a negative key", f});
        }
        {
            // the last counted field missing, the key given twice with the same value
            std::vector<Field> f(all.begin(), all.end() - 1);
            // The vehicle settings become SN, NAZWA, K1, K2, K3, SN: six lines again, with K4
            // missing.
            f.push_back(all[0]);
            refused.push_back({"a field missing, the key twice", f});
        }
        // With two counted fields all[1] is also the last one. Dropping it and adding it back
        // would give the correct block, which has to be accepted, so such tables skip this
        // variant.
        if (all.size() > 2) {
            std::vector<Field> f(all.begin(), all.end() - 1);
            f.push_back(all[1]);
            refused.push_back({"a field missing, another twice", f});
        }
        {
            std::vector<Field> f = all;
            // The first key line is valid here, so a reader that stopped looking at the key after
            // finding a good one would miss the fault.
            f.push_back({all[0].tag, "0"});
            refused.push_back({"a second key line of 0", f});
        }
        {
            std::vector<Field> f = all;
            f.push_back(all.back());
            refused.push_back({"the last field twice", f});
        }
        // The uncounted lines go along in the refused blocks too, which shows that they cannot
        // make up for a counted field either.
        for (const Variant &v : refused)
            EXPECT_FALSE(rule.accepts(block(v.fields, rule.others))) << v.what;
    }
}

TEST(RequiredFields, OldAndNewTagsOfADriverFieldAreOneField)
{
    TempProgramFolder dir;
    TOBXML_Kierowcy t;
    // Mixes old and new tags on purpose. The inserts and removals below go by position: 0 is the
    // opening line, 1 is I_ID and 2 is NZ.
    const Lines whole{"<KIEROWCA>",         line("I_ID", "7"),    line("NZ", "Jan"),
                      line("OP1", "1"),     line("OP2", "2"),     line("OP3", "3"),
                      line("OP4", "4"),     line("S_OP5", "5"),   "</KIEROWCA>"};
    EXPECT_NE(t.TekstDoRekordu(whole), nullptr) << "old tags count as their fields";
    Lines twice = whole;
    // The second key line has the same value 7, so the block is refused for the repetition and not
    // for a conflict.
    twice.insert(2, line("ID", "7"));
    EXPECT_EQ(t.TekstDoRekordu(twice), nullptr) << "ID and I_ID are one field";
    Lines withoutFirstName = whole;
    withoutFirstName.removeAt(2);
    // Puts S_OP1 where NZ was, which keeps seven field lines while OP1 is now given under both of
    // its tags.
    withoutFirstName.insert(2, line("S_OP1", "1"));
    EXPECT_EQ(t.TekstDoRekordu(withoutFirstName), nullptr) << "OP1 and S_OP1 do not stand for NZ";
}

// Unlike a fault in the counted fields of the tables above, a faulty item costs only itself: the
// definition around it is still read.
TEST(RequiredFields, PeriodItemsNeedEachOfTheirFourFieldsOnce)
{
    TempProgramFolder dir;
    TOBXML_OkresyZ t;
    auto item = [](const Lines &fields) {
        Lines l{"\t<POZ>"};
        l.append(fields);
        l.append("\t</POZ>");
        return l;
    };
    const Lines whole{line("PNZ", "Rano"), line("PKN", "1"), line("PKT", "2"), line("POG", "X")};
    // Four lines, as in a correct item, but PKT fills the place of POG.
    Lines twiceNoPog{line("PNZ", "Rano"), line("PKN", "1"), line("PKT", "2"), line("PKT", "3")};
    Lines def{"<OKRESZ>", line("ID", "3"), line("NZ", "Zmiany")};
    def.append(item(whole));
    def.append(item(twiceNoPog));
    // A correct item after the faulty one shows that reading goes on behind it: three items go in
    // and two come out.
    def.append(item(whole));
    def.append("</OKRESZ>");
    const auto r = t.TekstDoRekordu(def);
    ASSERT_NE(r, nullptr) << "no definition is refused";
    EXPECT_EQ(r->Pozycje.size(), 2u) << "the item with PKT twice and no POG is left out";
}
