// The terminal message table: which blocks make a message, its order, texts with line breaks,
// and the lookup by serial number and exact time against a plain search of the list.
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "tables/BXML_KomunikatyRQ1.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace velmo;
using velmo::test::TableFolderTest;

namespace {

using Lines = QList<QByteArray>;
using velmo::test::blockLines;
using velmo::test::fieldLine;

// Makes expected times with the program's own text parser. A message is found by serial number and
// exact time, so the tests need the very value that a stored text gives when read. The lookup
// tests compare record addresses, not contents, because several messages may share a key and only
// the first in the list is the right answer.
TDateTime at(const char *text)
{
    return Robocze::TekstNaDataCzas(text);
}

// What the table must answer: the first record in list order of that key.
const TRekBXML_KomRQ1 *firstInList(const TOBXML_KomRQ1 &t, std::int32_t sn, TDateTime dt)
{
    // A plain walk through the list that uses no index, so it can serve as the measure for
    // ZnajdzKomunikat.
    for (const auto &r : t.Rekordy)
        if (r->SN == sn && r->DT == dt)
            return r.get();
    return nullptr;
}

// Builds a record outside the table, with CM equal to DT and the other fields at their defaults.
// It belongs to the caller until Dodaj takes it.
std::unique_ptr<TRekBXML_KomRQ1> message(std::int32_t sn, TDateTime dt, const QString &text)
{
    auto r = std::make_unique<TRekBXML_KomRQ1>();
    r->SN = sn;
    r->DT = dt;
    r->CM = dt;
    r->TR = text;
    return r;
}

} // namespace

using TerminalMessages = TableFolderTest;

TEST_F(TerminalMessages, BlocksNeedATimeAStampASerialNumberAndATextLine)
{
    const QByteArray dt = fieldLine("DT", "2026-03-10 08:15:00");
    const QByteArray cm = fieldLine("CM", "2026-03-10 08:16:00");
    const QByteArray sn = fieldLine("SN", "120045");
    const QByteArray tr = fieldLine("TR", "Jadę na rozładunek");
    const QByteArray id = fieldLine("ID", "77");
    const QByteArray ws = fieldLine("WS", "2");
    struct Case
    {
        const char *what;
        Lines fields;
        bool accepted;
        // Defaults matching the usual ID and WS lines, so only the cases that lose those values
        // have to state 0.
        std::int32_t id = 77, ws = 2;
    };
    // DT, CM, SN and TR are required, ID and WS are not. An empty TR still counts as a text line,
    // whereas an empty time or a serial number of 0 rejects the block. A repeated line cannot
    // replace a missing one, and a second DT rejects even a block that has all four.
    const Case cases[] = {
            {"the whole block", {dt, cm, sn, id, ws, tr}, true},
            {"no ID and no WS", {dt, cm, sn, tr}, true, 0, 0},
            {"ID and WS that do not read",
             {dt, cm, sn, fieldLine("ID", "x"), fieldLine("WS", ""), tr},
             true,
             0,
             0},
            {"an empty text", {dt, cm, sn, id, ws, fieldLine("TR", "")}, true},
            {"an empty CM", {dt, fieldLine("CM", ""), sn, id, ws, tr}, false},
            {"no CM", {dt, sn, id, ws, tr}, false},
            {"an empty DT", {fieldLine("DT", ""), cm, sn, id, ws, tr}, false},
            {"SN 0", {dt, cm, fieldLine("SN", "0"), id, ws, tr}, false},
            {"SN that does not read", {dt, cm, fieldLine("SN", "12a"), id, ws, tr}, false},
            {"no text line", {dt, cm, sn, id, ws}, false},
            {"the text twice for a missing SN", {dt, cm, tr, tr}, false},
            {"DT twice", {dt, dt, cm, sn, tr}, false},
            {"ID and WS twice count for nothing", {dt, cm, sn, id, id, ws, ws}, false},
    };
    TOBXML_KomRQ1 t;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = t.TekstDoRekordu(blockLines("RQK", c.fields));
        // Compares both ways, so a wrongly accepted block fails as well as a wrongly rejected one,
        // and the fields below are read only when there is a record.
        ASSERT_EQ(r != nullptr, c.accepted);
        if (!r)
            continue;
        EXPECT_EQ(r->SN, 120045);
        EXPECT_EQ(r->DT, at("2026-03-10 08:15:00"));
        EXPECT_EQ(r->CM, at("2026-03-10 08:16:00"));
        EXPECT_EQ(r->ID, c.id);
        EXPECT_EQ(r->WS, c.ws);
        EXPECT_TRUE(r->Dokumenty.isEmpty());
    }
}

TEST_F(TerminalMessages, AnOldFileLoadsAndIsStoredByteForByte)
{
    // equal times in SN order; single-line texts, "&" included, as they stand
    const QByteArray old = toCp1250(QStringLiteral(
            "<RQK>\r\n\t<DT>2026-03-10 08:15:00</DT>\r\n\t<CM>2026-03-10 08:15:30</CM>\r\n"
            "\t<SN>120045</SN>\r\n\t<ID>0</ID>\r\n\t<WS>1</WS>\r\n"
            "\t<TR>Tytuł#Operator|Proszę potwierdzić & odpisać</TR>\r\n</RQK>\r\n"
            "<RQK>\r\n\t<DT>2026-03-10 08:15:00</DT>\r\n\t<CM>2026-03-10 08:20:00</CM>\r\n"
            "\t<SN>120046</SN>\r\n\t<ID>15</ID>\r\n\t<WS>0</WS>\r\n"
            "\t<TR>Dojechałem</TR>\r\n</RQK>\r\n"));
    const QByteArray later
            = "<RQK>\r\n\t<DT>2026-03-10 08:14:00</DT>\r\n\t<CM>2026-03-10 08:14:00</CM>\r\n"
              "\t<SN>120050</SN>\r\n\t<ID>0</ID>\r\n\t<WS>0</WS>\r\n\t<TR></TR>\r\n</RQK>\r\n";
    // The 08:14 message is put last in the file although it is the earliest, so the load has to
    // move it to the front. The two messages of 08:15 then follow by serial number.
    ASSERT_TRUE(dir.write(QStringLiteral("BazyXML/demo/KomRQ1.xml"), old + later));
    TOBXML_KomRQ1 t;
    t.UstawPlik(QStringLiteral("KomRQ1.xml"));
    ASSERT_TRUE(t.Wczytaj());
    ASSERT_EQ(t.LiczbaRekordow(), 3);
    EXPECT_EQ(t.Rekord(0)->SN, 120050);
    EXPECT_EQ(t.Rekord(1)->SN, 120045);
    EXPECT_EQ(t.Rekord(2)->SN, 120046);
    EXPECT_EQ(t.Rekord(1)->TR, QStringLiteral("Tytuł#Operator|Proszę potwierdzić & odpisać"));
    QByteArray text;
    QString error;
    ASSERT_TRUE(t.TekstPliku(text, error));
    // The same bytes in the new order: sorting moves whole blocks, and neither the code page nor
    // the "&" in the text changes them.
    EXPECT_EQ(text, later + old);
}

TEST_F(TerminalMessages, ATextWithLineBreaksSurvivesAReload)
{
    const QString text = QStringLiteral("Dostawa opóźniona.\r\nNowa godzina: 14:30\nOK?");
    {
        TOBXML_KomRQ1 t;
        t.Dodaj(message(120045, at("2026-03-10 08:15:00"), text));
        // DopiszRekord is the only call here that writes to the file, so both the bytes and the
        // reload below show its work.
        ASSERT_TRUE(t.DopiszRekord(*t.Rekord(0)));
    }
    const QByteArray file = dir.read(QStringLiteral("BazyXML/demo/KomRQ1.xml"));
    // Checks the stored bytes as well as the reload. A raw line break would split the TR line, and
    // the block is read line by line.
    EXPECT_TRUE(file.contains(toCp1250(
            QStringLiteral("\t<TR>Dostawa opóźniona.&@&!Nowa godzina: 14:30&!OK?</TR>\r\n"))));
    TOBXML_KomRQ1 t;
    ASSERT_TRUE(t.Wczytaj());
    ASSERT_EQ(t.LiczbaRekordow(), 1);
    EXPECT_EQ(t.Rekord(0)->TR, text);
}

TEST_F(TerminalMessages, FindingAMessageTakesTheExactTime)
{
    TOBXML_KomRQ1 t;
    const TDateTime dt = at("2026-03-10 08:15:00");
    t.Dodaj(message(120045, dt, QStringLiteral("a")));
    EXPECT_EQ(t.ZnajdzKomunikat(120045, dt), t.Rekord(0));
    // Neither 0.4 of a second nor 1e-9 of a day, about 86 microseconds, is rounded away: the time
    // has to be equal as a number.
    EXPECT_EQ(t.ZnajdzKomunikat(120045, dt + 0.4 * kSekunda), nullptr);
    EXPECT_EQ(t.ZnajdzKomunikat(120045, dt - 1e-9), nullptr);
    EXPECT_EQ(t.ZnajdzKomunikat(120046, dt), nullptr);
    // NaN is equal to nothing, itself included, so the answer is no record.
    EXPECT_EQ(t.ZnajdzKomunikat(120045, std::nan("")), nullptr);
}

TEST_F(TerminalMessages, TheLookupAnswersAsThePlainSearchThroughEveryChangeOfTheList)
{
    // few keys, so that one key is held by several records; the index must give the first of
    // them in list order after every operation of the table
    std::mt19937 rng(76);
    // times as the file gives them back, so that reloaded records keep their keys
    const TDateTime times[]
            = {at("2026-03-10 08:00:00"), at("2026-03-10 08:00:01"), at("2026-03-10 08:00:02"),
               at("2026-03-10 08:00:03"), at("2026-03-10 08:00:04")};
    // Four serial numbers and five times make 20 possible keys. The questions below draw from the
    // same set, so they also ask for keys that no record holds.
    const auto key = [&] {
        return std::make_pair(std::int32_t(120040 + rng() % 4), times[rng() % 5]);
    };
    TOBXML_KomRQ1 t;
    int made = 0;
    for (int step = 0; step < 600; ++step) {
        // Of 20 values, 11 add a record, which keeps the list growing between removals. When the
        // list is empty, a value from 11 to 13 fails the second condition and falls through to the
        // sort, so no removal is tried. 19 changes nothing, and 18 does so too unless the step is
        // a multiple of 7.
        const unsigned op = rng() % 20;
        if (op < 11) {
            const auto [sn, dt] = key();
            t.Dodaj(message(sn, dt, QString::number(++made)));
        } else if (op < 14 && t.LiczbaRekordow() > 0) {
            t.Usun(int(rng() % unsigned(t.LiczbaRekordow())));
        } else if (op < 16) {
            t.Sortuj();
        } else if (op < 17) {
            // Removes all records of one serial number at once, so several positions in the list
            // shift in a single operation.
            t.UsunJesli([](const TRekBXML_KomRQ1 &r) { return r.SN == 120041; });
        } else if (op < 18) {
            // Saves and reloads into the same table, after which the lookup must answer with
            // records of the reloaded list.
            ASSERT_TRUE(t.Zapisz());
            ASSERT_TRUE(t.Wczytaj());
        } else if (op < 19 && step % 7 == 0) {
            t.UsunWszystkie();
        }
        for (int q = 0; q < 4; ++q) {
            const auto [sn, dt] = key();
            // Compares addresses, so another record with the same key does not pass. When the key
            // is absent, both sides must give null.
            ASSERT_EQ(t.ZnajdzKomunikat(sn, dt), firstInList(t, sn, dt)) << "step " << step;
        }
    }
}
