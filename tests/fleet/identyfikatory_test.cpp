// Driver identifiers: the iButton and card CRCs, the card reader's key rules, the control unit's
// payloads, the contact check, and the programming window's lists, commands and confirmation
// watch against a scripted unit.
#include "fleet/IdentyfikatoryKierowcow.h"
#include "fleet/ProgramowaniePastylekLogika.h"

#include "core/TextLines.h"
#include "server/StanyPojazdow.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace IdentyfikatoryKierowcow;
using velmo::test::TempProgramFolder;

TEST(IdentyfikatoryKierowcow, IButtonCodesPaddedToTwelveDigitsThroughTheCrc)
{
    struct Case
    {
        const char *kod;
        int id; // -1: "Niepoprawny kod"
    };
    // Short codes are padded with zeros on the left and case is ignored, so the first three agree
    // on 34208. An empty code gives the value 0, not a refusal. Thirteen characters, a "G", a
    // space or a plus sign are refused, which shows that a lenient number parser would not do.
    for (const Case &c :
         {Case{"0000012AB3F1", 34208}, Case{"12AB3F1", 34208}, Case{"12ab3f1", 34208},
          Case{"FFFFFFFFFFFF", 40641}, Case{"A1", 46708}, Case{"", 0}, Case{"0000012AB3F10", -1},
          Case{"12AB3G1", -1}, Case{"12 B3F1", -1}, Case{"+12B3F1", -1}}) {
        const auto id = IdZKoduPastylki(QString::fromLatin1(c.kod));
        if (c.id < 0)
            EXPECT_FALSE(id.has_value()) << c.kod;
        else
            EXPECT_EQ(id, std::optional<std::uint16_t>(std::uint16_t(c.id))) << c.kod;
    }
}

TEST(IdentyfikatoryKierowcow, CardNumbersWithThreeOrFourBytesAndTheEnterRule)
{
    struct Case
    {
        const char *numer;
        int id3, id4;
    };
    // 2147483647 is the largest signed 32-bit number and still gives an identifier, while one more
    // gives 0 for both byte counts. Leading zeros are accepted, as in "0004660123".
    for (const Case &c :
         {Case{"1234567890", 28551, 20110}, Case{"0004660123", 23884, 20853},
          Case{"2147483647", 40641, 14502}, Case{"2147483648", 0, 0}, Case{"9999999999", 0, 0}}) {
        EXPECT_EQ(IdZNumeruKarty(QString::fromLatin1(c.numer), 3), c.id3) << c.numer;
        EXPECT_EQ(IdZNumeruKarty(QString::fromLatin1(c.numer), 4), c.id4) << c.numer;
    }
    // Three bytes are the default. The rule wants exactly ten characters, so nine and eleven both
    // return no value.
    EXPECT_EQ(TRegulyPolaIdentyfikatora::Enter(u"1234567890"), std::optional<std::uint16_t>(28551));
    EXPECT_EQ(TRegulyPolaIdentyfikatora::Enter(u"1234567890", 4),
              std::optional<std::uint16_t>(20110));
    EXPECT_FALSE(TRegulyPolaIdentyfikatora::Enter(u"123456789")) << "9 characters stay as typed";
    EXPECT_FALSE(TRegulyPolaIdentyfikatora::Enter(u"12345678901"));
}

TEST(IdentyfikatoryKierowcow, MainRowDigitsEmptyTheFieldFirstOrPastNineCharacters)
{
    TRegulyPolaIdentyfikatora r;
    // The first argument is the number of characters already in the field, the second says whether
    // the digit comes from the keypad.
    EXPECT_FALSE(r.OproznijPrzedCyfra(3, false)) << "not entered yet";
    r.Wejscie();
    // The keypad digit does not use up the entry either: the main-row digit on the next line still
    // empties the field.
    EXPECT_FALSE(r.OproznijPrzedCyfra(3, true)) << "a keypad digit never empties";
    EXPECT_TRUE(r.OproznijPrzedCyfra(3, false)) << "the first main-row digit since entering";
    // The entry was spent by the digit before, so from here on the length alone decides.
    EXPECT_FALSE(r.OproznijPrzedCyfra(1, false));
    // With nine characters the tenth digit still completes a card number, so it must not clear.
    EXPECT_FALSE(r.OproznijPrzedCyfra(9, false));
    EXPECT_TRUE(r.OproznijPrzedCyfra(10, false)) << "an 11th digit";
    EXPECT_FALSE(r.OproznijPrzedCyfra(10, true));
}

TEST(IdentyfikatoryKierowcow, PayloadsHighByteFirstInSlicesOfFortyFive)
{
    // 4660 is 0x1234, which makes the byte order visible: the command code comes first, then 12
    // and 34.
    const std::uint16_t one[] = {4660};
    EXPECT_EQ(Rozkaz(kRozkazZapisz, one).toHex().toUpper(), "011234");
    EXPECT_EQ(Rozkaz(kRozkazUsun, one).toHex().toUpper(), "021234");
    // Erasing the whole memory carries no identifiers, just the code.
    EXPECT_EQ(Rozkaz(kRozkazKasuj).toHex(), "03");
    EXPECT_EQ(RozkazVIP(0xABCD).toHex().toUpper(), "04ABCD");
    std::vector<std::uint16_t> sixty;
    // The largest value is 60000, which still fits in 16 bits.
    for (int i = 1; i <= 60; ++i)
        sixty.push_back(std::uint16_t(i * 1000));
    const QList<QByteArray> slices = RozkazyWPlastrach(kRozkazZapisz, sixty);
    ASSERT_EQ(slices.size(), 2);
    // One code byte and 45 identifiers of two bytes give 91. The remaining 15 give 1 + 30 = 31.
    EXPECT_EQ(slices[0].size(), 91);
    EXPECT_EQ(slices[1].size(), 31);
    // The 46th identifier is 46000, or 0xB3B0, and the second slice repeats the command code in
    // front of it.
    EXPECT_EQ(slices[1].left(3).toHex().toUpper(), "01B3B0") << "46000 opens the second";
    // No identifiers give no command at all, not a bare code byte.
    EXPECT_TRUE(RozkazyWPlastrach(kRozkazZapisz, {}).isEmpty());
    // 90 is exactly two full slices, so no empty third one may follow.
    std::vector<std::uint16_t> ninety(90, 7);
    EXPECT_EQ(RozkazyWPlastrach(kRozkazUsun, ninety).size(), 2);
}

TEST(IdentyfikatoryKierowcow, ContactCheckNeedsAStateYoungerThanThreeMinutes)
{
    TStanyPojazdow stany;
    stany.ZbudujStany({{7, 70007}});
    // Times are counted in days, so .5 is noon and a second is 1/86400.
    const TDateTime t = 46091.5;
    stany.StanPojazdu(7)->Stan.UstawCzas(t);
    // The limit is strict: 179 seconds still count as contact, 180 do not.
    EXPECT_TRUE(JestKontakt(&stany, 7, t + 179.0 / 86400));
    EXPECT_FALSE(JestKontakt(&stany, 7, t + 180.0 / 86400));
    EXPECT_FALSE(JestKontakt(&stany, 8, t)) << "no current state";
    // A null list of states is a valid argument and means no contact.
    EXPECT_FALSE(JestKontakt(nullptr, 7, t));
    EXPECT_EQ(QString::fromUtf16(kBrakKontaktu),
              QStringLiteral("Obecnie nie ma kontaktu z pojazdem.\rNie można edytować w nim "
                             "kierowców."));
}

// A scripted control unit: commands numbered from 1, their answers by number (200 by default),
// and the sends that fail.
struct PpUnit
{
    std::vector<QByteArray> sent;
    std::map<int, int> answers; // number -> CheckPLK status
    std::vector<int> checked;
    // The default lies far above what these tests send, so nothing fails unless a test lowers it.
    int failFrom = 1000; // the n-th send (from 0) and later fail
    QStringList messages;

    // The lambdas hold a pointer to this object, so it must stay in place as long as the logic may
    // call them.
    void install(TProgramowaniePastylekLogika &l)
    {
        l.WyslijRozkaz = [this](std::int32_t, QByteArrayView b, std::uint16_t &id) {
            // A failed send is neither recorded nor numbered, so the next successful one takes the
            // following free number.
            if (int(sent.size()) >= failFrom)
                return 207;
            sent.push_back(b.toByteArray());
            // Taken after the push, so the first command is number 1 and 0 stays free to mean "no
            // command".
            id = std::uint16_t(sent.size());
            return 200;
        };
        l.SprawdzRozkaz = [this](std::int32_t, std::uint16_t id, QByteArray &) {
            // The questions are kept in order, so a test can see when and about which commands the
            // watch asked.
            checked.push_back(id);
            auto it = answers.find(id);
            return it == answers.end() ? 200 : it->second;
        };
        l.Komunikat = [this](const QString &t, const QString &c) {
            // Stored as caption, colon, text.
            messages << c + ": " + t;
        };
    }
};

// Ties the logic to the scripted unit and a fresh folder. Time passes just by calling Takt, so the
// tests count ticks exactly without a real timer.
struct ProgramowaniePastylek : ::testing::Test
{
    TempProgramFolder dir;
    TProgramowaniePastylekLogika l;
    PpUnit unit;
    static constexpr std::int32_t kSn = 120345;

    void SetUp() override { unit.install(l); }
    // Reads the file again on each call, so tests can compare its content before and after the
    // watch ends. The result of the read is ignored and a missing file shows as no lines.
    QStringList file()
    {
        QStringList lines;
        velmo::czytajLinieCp1250(TProgramowaniePastylekLogika::PlikKierowcow(dir.path(), kSn),
                                 lines);
        return lines;
    }
    // The bound turns a watch that never ends into a failure instead of a hang. FAIL leaves this
    // helper and not the test.
    void ticksUntilDone(int max = 20)
    {
        for (int i = 0; i < max; ++i)
            if (l.Takt())
                return;
        FAIL() << "the watch did not end";
    }
    // Flattens rows to "name;identifier;status;command" so that whole lists compare at once and a
    // mismatch prints readably.
    static QStringList lines(const std::vector<TProgramowaniePastylekLogika::TWiersz> &rows)
    {
        QStringList out;
        for (const auto &r : rows)
            out << r.Linia();
        return out;
    }
};

TEST_F(ProgramowaniePastylek, ListsFromTheDriversAndTheUnitsFileWithUnknownIdentifiers)
{
    // The blank line must be skipped, and 999 belongs to no driver in the list passed below.
    ASSERT_TRUE(dir.write("KierowcyCentralka120345.txt", "300\r\n\r\n999\r\n100\r\n"));
    ASSERT_TRUE(dir.write("KartaVIPCentralka120345.txt", "4660\r\n"));
    l.Wczytaj(kSn, dir.path(),
              {{100, "Nowak Jan"}, {200, "Adamski Piotr"}, {300, "Zieliński Ewa"}});
    // Sorted by name and not in file order. The unknown 999 is shown as "Nieznany" instead of
    // being dropped, so it can still be removed from the unit.
    EXPECT_EQ(lines(l.Prawa), (QStringList{"Nieznany;999;wpisany;0", "Nowak Jan;100;wpisany;0",
                                           QStringLiteral("Zieliński Ewa;300;wpisany;0")}));
    EXPECT_EQ(lines(l.Lewa), QStringList{"Adamski Piotr;200;nie wpisany;0"});
    EXPECT_EQ(l.VIP, "4660");

    TProgramowaniePastylekLogika empty;
    // The folder does not exist, so neither file can be read, and the known driver simply lands on
    // the left.
    empty.Wczytaj(kSn, dir.path() + "brak/", {{100, "Nowak Jan"}});
    EXPECT_TRUE(empty.Prawa.empty()) << "no file: nothing in the unit";
    EXPECT_EQ(empty.Lewa.size(), 1u);
    EXPECT_TRUE(empty.VIP.isEmpty());
}

TEST_F(ProgramowaniePastylek, AddStopsAtOneHundredRows)
{
    std::vector<TProgramowaniePastylekLogika::TKierowca> drivers;
    for (int i = 1; i <= 105; ++i)
        drivers.emplace_back(std::uint16_t(i), QStringLiteral("K%1").arg(i, 3, 10, QChar('0')));
    l.Wczytaj(kSn, dir.path(), drivers);
    std::vector<int> all;
    for (int i = 0; i < 105; ++i)
        all.push_back(i);
    // Adding part of the selection still returns true: of 105 rows, 100 move and 5 stay.
    EXPECT_TRUE(l.Dodaj(all));
    EXPECT_EQ(l.Prawa.size(), 100u);
    EXPECT_EQ(l.Lewa.size(), 5u);
    EXPECT_TRUE(l.Pelna());
    // On a full list nothing moves and the result is false.
    EXPECT_FALSE(l.Dodaj({0}));
    EXPECT_EQ(l.Lewa.size(), 5u);
    // The two removed rows join the five on the left and are sorted in, so K001 comes before K101.
    l.Usun({0, 1});
    EXPECT_EQ(l.Prawa.size(), 98u);
    EXPECT_EQ(l.Lewa.front().Nazwa, "K001") << "sorted by name";
}

TEST_F(ProgramowaniePastylek, UpdateSendsRemovalsThenWritesAndTheWatchSavesWhenAllAreDone)
{
    ASSERT_TRUE(dir.write("KierowcyCentralka120345.txt", "7\r\n"));
    std::vector<TProgramowaniePastylekLogika::TKierowca> drivers{{7, "A kierowca"}};
    for (int i = 1; i <= 60; ++i)
        drivers.emplace_back(std::uint16_t(1000 + i),
                             QStringLiteral("K%1").arg(i, 2, 10, QChar('0')));
    l.Wczytaj(kSn, dir.path(), drivers);
    // Right after loading, the lists match the unit's file, so there is no command to send and no
    // watch to start.
    EXPECT_FALSE(l.Aktualizuj()) << "nothing to do";
    // "A kierowca" sorts before "K01", so the removed driver takes index 0 on the left and the
    // others fill indexes 1 to 60. The loop below therefore starts at 1.
    l.Usun({0}); // 7 to be removed, first of the left list by name
    std::vector<int> all;
    for (int i = 1; i <= 60; ++i)
        all.push_back(i);
    l.Dodaj(all);
    ASSERT_EQ(l.Prawa.size(), 60u);
    ASSERT_TRUE(l.Aktualizuj());
    // One removal and two writes, as 60 identifiers split into 45 and 15. The removal has to be
    // the first sent.
    ASSERT_EQ(unit.sent.size(), 3u);
    EXPECT_EQ(unit.sent[0].toHex(), "020007");
    EXPECT_EQ(unit.sent[1].size(), 91);
    EXPECT_EQ(unit.sent[2].size(), 31);
    // A row remembers the number of the command that carried it, which is how an answer finds its
    // rows: the removed one has 1, the right list starts with 2 and ends with 3.
    EXPECT_EQ(l.Lewa.front().Rozkaz, 1);
    EXPECT_EQ(l.Prawa.front().Rozkaz, 2);
    EXPECT_EQ(l.Prawa.back().Rozkaz, 3);

    unit.answers[3] = 220; // no HEX yet: counts as done for the lists
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(l.Takt());
    EXPECT_TRUE(unit.checked.empty()) << "the first five ticks ask nothing";
    // The sixth tick asks about command 1 and the seventh about command 2. The file must not
    // change while command 3 is open.
    EXPECT_FALSE(l.Takt());
    EXPECT_FALSE(l.Takt());
    EXPECT_EQ(file(), QStringList{"7"}) << "not yet: the file is older";
    // The eighth tick settles the last command. Just then is the file written, with the 60 new
    // identifiers and without 7.
    EXPECT_TRUE(l.Takt());
    EXPECT_EQ(unit.checked, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(l.ZapisanoPlik());
    EXPECT_EQ(file().size(), 60);
    // QStringList compares whole entries, so 1007 is not taken for 7.
    EXPECT_FALSE(file().contains("7"));
    for (const auto &r : l.Prawa)
        EXPECT_TRUE(r.Wpisany);
    EXPECT_FALSE(l.Lewa.front().Wpisany);
}

TEST_F(ProgramowaniePastylek, AFailedSendKeepsItsRowsForTheNextUpdate)
{
    l.Wczytaj(kSn, dir.path(), {{1, "A"}, {2, "B"}});
    l.Dodaj({0, 1});
    // Even the first send fails now. Aktualizuj still returns true, reports the problem once for
    // the one command and leaves a watch that can end.
    unit.failFrom = 0;
    ASSERT_TRUE(l.Aktualizuj());
    EXPECT_EQ(unit.messages, QStringList{"Uwaga: Problem z wysłaniem rozkazu"});
    ticksUntilDone();
    for (const auto &r : l.Prawa) {
        EXPECT_FALSE(r.Wpisany) << "never sent, so not in the unit";
        // Number 0 marks the rows as having no command, so ending the watch must not mark them as
        // stored.
        EXPECT_EQ(r.Rozkaz, 0);
    }
    EXPECT_TRUE(file().isEmpty());
    unit.failFrom = 1000;
    // Nothing was added or removed in between: the rows are still marked as not stored, and that
    // alone makes them go out again.
    ASSERT_TRUE(l.Aktualizuj()) << "sent again";
    ticksUntilDone();
    EXPECT_EQ(file(), (QStringList{"1", "2"}));
}

TEST_F(ProgramowaniePastylek, TheVipCardCountsDoneOnlyWithTheDevicesAnswer)
{
    l.Wczytaj(kSn, dir.path(), {{1, "A"}});
    // 0 is refused as a card identifier.
    EXPECT_FALSE(l.UstawVIP(0));
    ASSERT_TRUE(l.UstawVIP(0xABCD));
    // The card is written to its file at once, in decimal, before the command goes out. 0xABCD is
    // 43981.
    EXPECT_EQ(dir.read("KartaVIPCentralka120345.txt"), "43981\r\n");
    ASSERT_TRUE(l.AktualizujVIP());
    EXPECT_EQ(unit.sent.back().toHex().toUpper(), "04ABCD");
    unit.answers[1] = 220;
    // Ten ticks reach well past the five silent ones, so the watch has met the 220 answer and
    // stayed open. For the driver lists the same answer counts as done.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(l.Takt());
    EXPECT_EQ(l.RozkazVIP(), 1);
    // One tick with 200 is enough to finish, and the command number falls back to 0.
    unit.answers[1] = 200;
    EXPECT_TRUE(l.Takt());
    EXPECT_EQ(l.RozkazVIP(), 0);
    EXPECT_EQ(lines(l.Lewa), QStringList{"A;1;nie wpisany;0"}) << "an unsent row stays as it was";
}

TEST_F(ProgramowaniePastylek, RefreshingTheWholeMemoryErasesAndWritesEveryRightRow)
{
    ASSERT_TRUE(dir.write("KierowcyCentralka120345.txt", "1\r\n2\r\n"));
    l.Wczytaj(kSn, dir.path(), {{1, "A"}, {2, "B"}, {3, "C"}});
    // Both rows are already marked as stored, so Aktualizuj would have nothing to send. A refresh
    // sends them regardless.
    ASSERT_TRUE(l.OdswiezPamiec());
    ASSERT_EQ(unit.sent.size(), 2u);
    // The erase must go first, or it would wipe the identifiers just written.
    EXPECT_EQ(unit.sent[0].toHex(), "03");
    // Code 01 followed by 0001 and 0002. Driver 3 is on the left and is not sent.
    EXPECT_EQ(unit.sent[1].toHex(), "0100010002");
    ticksUntilDone();
    EXPECT_EQ(file(), (QStringList{"1", "2"}));
    EXPECT_EQ(lines(l.Lewa), QStringList{"C;3;nie wpisany;0"});
}

} // namespace
