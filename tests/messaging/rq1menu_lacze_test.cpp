// The terminal link: frames, the decoding of packed texts, and the simulated central unit driven
// tick by tick with frames laid out by hand.
#include "RQ1TestSupport.h"

#include "events/PomoceEVMenuTerminala.h"

#include <gtest/gtest.h>

using namespace rq1test;

namespace {

// Holds a central unit with its log and plays the terminal by hand: a test builds a frame, passes
// it in and looks at what the next tick sends.
struct Centralka
{
    TDziennikRQ1 d;
    // The unit is constructed from the log, so the log has to be declared first; members are
    // initialised in the order of declaration.
    TCentralkaRQ1 c{d};

    explicit Centralka(QByteArray img)
    {
        // A fixed clock makes the times in log lines and messages predictable, so they can be
        // compared with kTerazTekst.
        c.teraz = [] {
            return kTeraz;
        };
        c.UstawObraz(std::move(img));
        c.Resetuj();
    }
    // A "Status" frame from the terminal, laid out by hand.
    QByteArray status(std::uint16_t id0, std::uint16_t kursor, bool potw, std::uint8_t klawisz = 0)
    {
        return zCrc(bajty({0x74, 0xF1, id0 & 0xFF, id0 >> 8, kursor & 0xFF, kursor >> 8, 0,
                           potw ? 1 : 0, klawisz, 0}));
    }
    // Carries a value entered for a field. The text is filled with zero bytes to exactly 20 and
    // cut if longer, so the frame is 8 + 20 + 2 = 30 bytes long whatever the text. The two IDs in
    // the header are fixed at 100 and 101.
    QByteArray prosba(std::uint16_t pole, QByteArray tekst)
    {
        QByteArray b = bajty({0x74, 0xF4, 0x64, 0, 0x65, 0, pole & 0xFF, pole >> 8});
        b += tekst.leftJustified(20, '\0', true);
        return zCrc(b);
    }
    // The frame the tick after a frame sends.
    QByteArray po(const QByteArray &ramka)
    {
        c.Odbierz(ramka);
        return c.Takt();
    }
};

} // namespace

TEST(Rq1MenuLink, FramesAndTexts)
{
    using namespace RQ1Lacze;
    EXPECT_EQ(hex(RamkaPytStat()), "47 04 33 83 ");
    // The field number 21 goes as 15 00, low byte first, and the last two bytes are the CRC.
    EXPECT_EQ(hex(RamkaPotwOdbID(21)), "47 05 15 00 0A 01 ");
    EXPECT_EQ(hex(RamkaStatus(0, 0, 0, false, 0)), "74 F1 00 00 00 00 00 00 00 00 3A 6D ");
    EXPECT_EQ(RamkaStatus(0x1234, 0x0102, 7, true, 17),
              zCrc(bajty({0x74, 0xF1, 0x34, 0x12, 0x02, 0x01, 7, 1, 17, 0})));
    const QByteArray p = RamkaProsbaID(100, 101, 0x1234, "42");
    ASSERT_EQ(p.size(), 30);
    EXPECT_EQ(p, zCrc(bajty({0x74, 0xF4, 100, 0, 101, 0, 0x34, 0x12, '4', '2', 0, 0, 0, 0,
                             0,    0,    0,   0, 0,   0, 0,    0,    0,   0,   0, 0, 0, 0})));
    // Sixty bytes do not fit in one frame. The first part takes 44 of them: 4 header bytes + 44 +
    // 2 for the CRC = 50. The second takes the other 16: 3 + 16 + 2 = 21. Both totals also stand
    // in the frames as their length.
    const QByteArray ekran(60, '\x11');
    const QByteArray w1 = RamkaWiersze01(ekran), w2 = RamkaWiersze02(ekran);
    EXPECT_EQ(w1.size(), 50);
    EXPECT_EQ(w1.left(4), bajty({0x47, 1, 50, 0}));
    EXPECT_EQ(w2.size(), 21);
    EXPECT_EQ(w2.left(3), bajty({0x47, 2, 21}));
    // A screen that fits goes in one frame, here 4 + 10 + 2 = 16 bytes.
    EXPECT_EQ(RamkaWierszeALL(ekran.left(10)), zCrc(bajty({0x47, 3, 16, 0}) + ekran.left(10)));

    EXPECT_TRUE(CzyPoprawna(w1, kStartCentralki));
    EXPECT_FALSE(CzyPoprawna(w1, kStartTerminala)) << "the other side's start byte";
    QByteArray zla = w1;
    // One flipped bit in the data is enough for the CRC to fail.
    zla[10] = char(zla[10] ^ 1);
    EXPECT_FALSE(CzyPoprawna(zla, kStartCentralki));
    // A lone start byte is too short to hold a CRC and must be refused without reading past its
    // end.
    EXPECT_FALSE(CzyPoprawna("\x47", kStartCentralki));

    struct Case
    {
        const char *name;
        QByteArray packed, text;
    };
    // Texts are packed with six bits to a character, lowest bits first. "Ala" needs 18 bits and
    // takes three bytes; the 6 bits left over decode as a space. The bytes BD FF F7 hold the codes
    // 61, 62, 63 and 61, hence four spaces. Thirty bytes would give 40 characters, which are cut
    // to 20.
    const Case cases[] = {
            {"Ala: 6 fill bits give one trailing space", PomoceEV::SpakujTekstTerminala("Ala"),
             "ala "},
            {"four characters fill three bytes exactly", PomoceEV::SpakujTekstTerminala("menu"),
             "menu"},
            {"codes 61 to 63 are spaces", bajty({0xBD, 0xFF, 0xF7}), "    "},
            {"no bytes, no text", {}, ""},
            {"cut to 20", QByteArray(30, '\xFF'), QByteArray(20, ' ')},
            {"w before v, and the signs", PomoceEV::SpakujTekstTerminala("vw0!\\"), "vw0!\\"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RozpakujTekst(c.packed), c.text) << c.name;

    // an empty label goes as three spaces; entry rows carry their value on the link
    TWierszEkranu opis{{}, 100, 1, 0, 0};
    // Six bytes of length, ID, type and parent are followed by three bytes of text, which gives
    // the leading 09. A label has no place for an action in its record.
    EXPECT_EQ(hex(KodujWiersz(opis)), "09 64 00 01 00 00 00 00 00 ");
    TWierszEkranu liczba{"42", 201, 4, 21, 100};
    // The parent 100 comes before the action 21 in the record, the reverse of their order in
    // TWierszEkranu. Ten bytes precede the text and "42" packs into two, so the length byte is 12.
    EXPECT_EQ(KodujWiersz(liczba),
              bajty({12, 0xC9, 0, 4, 100, 0, 21, 0, 0, 0}) + PomoceEV::SpakujTekstTerminala("42"));
    // An unused display row adds nothing to the screen's bytes.
    EXPECT_TRUE(KodujWiersz(TWierszEkranu{}).isEmpty());
}

TEST(Rq1MenuLink, ALongScreenGoesInTwoPartsUntilConfirmed)
{
    // 10 + 25 + 25 = 60 bytes of records
    Centralka t(obraz({wiersz(100, 1, "abcde"), wiersz(101, 3, QByteArray(20, 'x'), 1, 100),
                       wiersz(102, 3, QByteArray(20, 'y'), 2, 100)}));
    EXPECT_TRUE(t.c.Takt().isEmpty()) << "the first tick stays silent";
    EXPECT_EQ(hex(t.c.Takt()), "47 04 33 83 ") << "the first PytStat on the second tick";
    // The unconfirmed status makes the unit build its first screen, and the tick inside po already
    // sends the first part.
    QByteArray r = t.po(t.status(0, 0, false));
    ASSERT_EQ(t.c.Oczekujacy.size(), 60);
    // While no confirmation comes, the two parts take turns, one per tick. Each pass checks one
    // pair, and r already holds the first part for the next pass.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r, zCrc(bajty({0x47, 1, 50, 0}) + t.c.Oczekujacy.left(44))) << i;
        r = t.c.Takt();
        EXPECT_EQ(r, zCrc(bajty({0x47, 2, 21}) + t.c.Oczekujacy.mid(44))) << i;
        r = t.c.Takt();
    }
    // The confirmation names 100, the first row of the waiting screen. That screen then moves from
    // Oczekujacy to Biezacy and is no longer sent.
    t.po(t.status(100, 101, true));
    EXPECT_TRUE(t.c.Oczekujacy.isEmpty());
    EXPECT_EQ(t.d.Protokol.filter("Cen: PotwOdbEkran").size(), 1);
    EXPECT_EQ(t.c.Biezacy[1].Tekst, QByteArray(20, 'x'));
    EXPECT_EQ(t.c.Biezacy[2].Akcja, 2);
    EXPECT_TRUE(t.c.Takt().isEmpty()) << "nothing more to send";
}

TEST(Rq1MenuLink, AWrongCrcChangesNothing)
{
    Centralka t(obraz({wiersz(100, 1, "menu"), wiersz(101, 3, "stan", 1, 100)}));
    t.c.Takt();
    t.c.Takt();
    QByteArray zla = t.status(0, 0, false);
    // Byte 11 is the last of the frame, so the damage lies in the CRC itself and the data is
    // intact.
    zla[11] = char(zla[11] ^ 0x40);
    const QByteArray r = t.po(zla);
    EXPECT_TRUE(t.c.Oczekujacy.isEmpty()) << "no screen built";
    // Two ticks ran before and one inside po. A frame that was accepted would have restarted this
    // count.
    EXPECT_EQ(t.c.TaktyCiszy, 3) << "no valid frame";
    EXPECT_EQ(hex(r), "") << "an odd count sends nothing";
    EXPECT_EQ(t.d.Protokol.last(), "Cen: K->C " + hex(zla)) << "logged as it came";
    QByteArray obca = t.status(0, 0, false);
    obca[0] = 0x47;
    t.po(obca);
    EXPECT_TRUE(t.c.Oczekujacy.isEmpty()) << "a frame with the other side's start byte";
}

// Lists the numbers of the ticks on which the unit asks for a status. With a tick of 150 ms, two
// ticks are 300 ms, twenty are 3 s, and the change of pace at tick 200 falls after 30 s.
TEST(Rq1MenuLink, PytStatAfterSilence)
{
    Centralka t(obraz({wiersz(100, 1, "menu")}));
    std::vector<int> wyslane;
    for (int i = 1; i <= 400; ++i)
        if (!t.c.Takt().isEmpty())
            wyslane.push_back(i);
    std::vector<int> oczekiwane;
    for (int i = 2; i < 200; i += 2)
        oczekiwane.push_back(i); // every 300 ms for 30 s
    for (int i = 200; i <= 400; i += 20)
        oczekiwane.push_back(i); // then every 3 s
    EXPECT_EQ(wyslane, oczekiwane);

    // an answering terminal is asked every third tick: its answer restarts the silence
    t.po(t.status(0, 0, false)); // builds the first screen
    t.c.Takt();
    // Confirming the screen empties the queue, so from here on any frame sent is a question for
    // the status.
    t.po(t.status(100, 100, true));
    std::vector<int> dalej;
    for (int i = 1; i <= 6; ++i) {
        const QByteArray r = t.c.Takt();
        if (!r.isEmpty()) {
            dalej.push_back(i);
            t.c.Odbierz(t.status(100, 100, false));
        }
    }
    // The tick inside po counts as the first after the confirmation, so the question falls on i =
    // 2. The answer given there restarts the count, and three ticks later is 5.
    EXPECT_EQ(dalej, (std::vector<int>{2, 5}));
}

TEST(Rq1MenuLink, ScreensFromTheImage)
{
    struct Case
    {
        const char *name;
        std::vector<TRekWierszMenuRQ1> rows;
        // A display row that gets no record decodes with the ID 0.
        std::vector<int> ids; // of the four display rows of the first screen
    };
    const Case cases[] = {
            {"four rows",
             {wiersz(100, 1, "a"), wiersz(101, 1, "b"), wiersz(102, 1, "c"), wiersz(103, 1, "d"),
              wiersz(104, 1, "e")},
             {100, 101, 102, 103}},
            {"a group to 199 ends its screen",
             {wiersz(100, 1, "a"), wiersz(101, 1, "b"), wiersz(199, 1, "c"), wiersz(200, 1, "d")},
             {100, 101, 199, 0}},
            {"the end of the image",
             {wiersz(100, 1, "a"), wiersz(101, 3, "b", 4, 100)},
             {100, 101, 0, 0}},
            {"type-0 rows are not in the image",
             {wiersz(100, 1, "a"), wiersz(0, 0), wiersz(101, 0, "x"), wiersz(102, 1, "b")},
             {100, 102, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Centralka t(obraz(c.rows));
        // Screens are built from a byte offset in the image. The first two bytes hold the length
        // word, so the first record starts at 2.
        t.c.ZbudujEkran(2);
        const RQ1Lacze::TEkran e = RQ1Lacze::DekodujEkran(t.c.Oczekujacy);
        std::vector<int> got;
        for (const auto &w : e)
            got.push_back(w.ID);
        EXPECT_EQ(got, c.ids);
    }

    // an empty label: an empty row text at the central unit, three spaces on the link
    Centralka t(obraz({wiersz(100, 1, ""), wiersz(101, 3, "stan", 4, 100)}));
    t.c.ZbudujEkran(2);
    EXPECT_EQ(t.c.Oczekujacy.left(9).toHex(' '), "09 64 00 01 00 00 00 00 00");

    // a damaged image: a zero length stops every walk, the length word bounds it
    QByteArray img = obraz({wiersz(100, 1, "a"), wiersz(101, 1, "b")});
    // The first record takes 7 bytes: six for length, ID, type and parent, and one for the packed
    // "a". The second one therefore starts at 2 + 7 = 9.
    img[2 + 7] = 0; // the second record's length byte
    Centralka d(img);
    d.c.ZbudujEkran(2);
    EXPECT_EQ(RQ1Lacze::DekodujEkran(d.c.Oczekujacy)[1].ID, 0);
    // Starting right on the record with length zero yields no screen at all.
    d.c.ZbudujEkran(9);
    EXPECT_TRUE(d.c.Oczekujacy.isEmpty());
    QByteArray krotki = obraz({wiersz(100, 1, "a"), wiersz(101, 1, "b")});
    // The length word counts its own two bytes: 2 + 7 = 9 is the end of the first record, so the
    // second is outside the image though its bytes are present.
    krotki[0] = 9; // the length word ends after the first record
    Centralka k(krotki);
    k.c.ZbudujEkran(2);
    EXPECT_EQ(RQ1Lacze::DekodujEkran(k.c.Oczekujacy)[1].ID, 0);
}

// Follows a value from the terminal into a slot, to the data log, and back out on a screen. The
// confirmation names the field number, not the row.
TEST(Rq1MenuLink, ValuesSlotsAndConfirmation)
{
    Centralka t(obraz({wiersz(100, 1, "a"), wiersz(101, 4, "", 7, 100)}));
    EXPECT_EQ(t.po(t.prosba(7, "42")), RQ1Lacze::RamkaPotwOdbID(7));
    EXPECT_EQ(t.d.Dane, QStringList{QStringLiteral("Do VL-> [%1] ID:7= 42").arg(kTerazTekst)});
    EXPECT_TRUE(
            t.d.Protokol.contains(QStringLiteral("Cen: Do VL-> [%1] ID:7= 42").arg(kTerazTekst)));
    EXPECT_EQ(t.d.Protokol.last(), "Cen: PotwOdbID");
    // the value shows in its number row
    t.c.ZbudujEkran(2);
    // The row has no text of its own in the image; it shows the slot whose field number equals the
    // row's action, here 7.
    EXPECT_EQ(RQ1Lacze::DekodujEkran(t.c.Oczekujacy)[1].Tekst, "42");
    // the same field again takes its own slot
    t.po(t.prosba(7, "43"));
    EXPECT_EQ(std::count_if(t.c.Sloty.begin(), t.c.Sloty.end(),
                            [](const auto &s) { return s.Pole == 7; }),
              1);

    // 20 slots: the 21st field is dropped, but confirmed
    for (std::uint16_t f = 100; f < 119; ++f)
        t.po(t.prosba(f, "v"));
    // Cleared so that the check below sees only what the field 500 adds.
    t.d.Dane.clear();
    EXPECT_EQ(t.po(t.prosba(500, "x")), RQ1Lacze::RamkaPotwOdbID(500));
    EXPECT_TRUE(t.d.Dane.isEmpty()) << "no Do VL line";
    EXPECT_EQ(t.d.Protokol.filter("ID:500").size(), 0);
}

// Runs both ends together and works only through key presses and elapsed time, from opening the
// message viewer to the last page of a message.
TEST(Rq1MenuLink, ViewerFromAJumpTo65502)
{
    Para p(obraz({wiersz(100, 17, "menu"), wiersz(101, 2, "komunikaty", 65502, 100),
                  wiersz(199, 2, "pisz", 65503, 100)}));
    // Time for the first question, the answer, the screen and its confirmation; 900 ms are six
    // ticks.
    p.ms(900);
    ASSERT_EQ(p.id(0), 100);
    // The OK key acts on the cursor row, so the test must be sure the cursor stands on the jump to
    // 65502.
    ASSERT_EQ(p.s.Terminal.Kursor, 1);
    p.klawisz(RQ1Klawisze::kOK);
    EXPECT_EQ(p.s.Centralka.Tryb, 2);
    EXPECT_EQ(p.tekst(0), " -brak komunikatu-");
    EXPECT_EQ(p.lcd(0), " -BRAK KOMUNIKATU-  ") << "type byte 17: upper case";
    EXPECT_EQ(p.tekst(1), ">najnowszy<");
    EXPECT_EQ(p.s.Terminal.Kursor, 1);

    p.klawisz(RQ1Klawisze::kOK, 600);
    EXPECT_EQ(p.tekst(0), "trwa oczekiwanie");
    EXPECT_EQ(p.tekst(2), "transmit...");
    // 3000 ms are twenty ticks, so exactly one of them has the counter value that brings the
    // message, wherever the counter stood.
    p.ms(3000); // the simulated arrival, on a tick whose counter leaves 5 after division by 20
    EXPECT_EQ(p.s.Centralka.Przegladarka.Indeks, 5);
    EXPECT_EQ(p.tekst(0), kTerazTekst) << "page 0: the message time";
    EXPECT_EQ(p.tekst(1), "") << "no next after the newest: three spaces";
    EXPECT_EQ(p.s.Terminal.Wiersze[1].Typ, 18);
    EXPECT_EQ(p.tekst(2), "poprzedni>>");
    EXPECT_EQ(p.tekst(3), ">najnowszy<");

    // its text pages
    QList<QByteArray> linie;
    // The same text is split here in the same way, with lines of at most 20 characters, to give
    // the lines expected on the pages.
    const int n = PomoceEV::PodzielNaLinieTerminala(TCentralkaRQ1::Demonstracyjny(5), linie, 20);
    // More than three lines are needed so that the text does not end on its first page.
    ASSERT_GT(n, 3);
    p.klawisz(RQ1Klawisze::kWstecz); // from a row whose parent is 60000: closes
    EXPECT_EQ(p.s.Centralka.Tryb, 0);
    EXPECT_EQ(p.id(0), 100) << "back in the menu where it was left";
    p.klawisz(RQ1Klawisze::kOK);
    ASSERT_EQ(p.s.Centralka.Tryb, 2);
    EXPECT_EQ(p.tekst(0), kTerazTekst) << "the message is kept";
    // With a message present the viewer opens with the cursor on the time row, not on row 1 as it
    // did when empty.
    ASSERT_EQ(p.s.Terminal.Kursor, 0);
    p.klawisz(RQ1Klawisze::kOK); // the time row goes to page 1
    // One page more than the lines need at three to a page: 7 lines need 3 pages and give (7 - 1)
    // / 3 + 2 = 4.
    const int P = (n - 1) / 3 + 2;
    EXPECT_EQ(p.tekst(0), "komunikat 1/" + QByteArray::number(P));
    EXPECT_EQ(p.tekst(1), linie[0]);
    EXPECT_EQ(p.tekst(3), linie[2]);
    // P - 1 steps to the right lead from page 1 to page P.
    for (int i = 1; i < P; ++i)
        p.klawisz(RQ1Klawisze::kPrawo);
    EXPECT_EQ(p.tekst(0), "komunikat " + QByteArray::number(P) + "/" + QByteArray::number(P));
    EXPECT_EQ(p.tekst(3), ">najnowszy<");
    EXPECT_EQ(p.id(3), 60299);
}

// Goes through the composer as a driver would: open the editor, enter one line, return to the
// first page and send. The cursor is asserted before the OK presses that depend on its row.
TEST(Rq1MenuLink, ComposerLinesToTheDataLog)
{
    Para p(obraz({wiersz(100, 17, "menu"), wiersz(199, 2, "pisz", 65503, 100)}));
    p.ms(900);
    p.klawisz(RQ1Klawisze::kOK);
    ASSERT_EQ(p.s.Centralka.Tryb, 3);
    EXPECT_EQ(p.tekst(0), "wiadomosc   [edycja]");
    EXPECT_EQ(p.s.Terminal.Kursor, 1);
    p.klawisz(RQ1Klawisze::kOK); // ">edytuj"
    EXPECT_EQ(p.tekst(0), "----tresc----  [1/3]");
    ASSERT_EQ(p.s.Terminal.Kursor, 1);
    // Repeated presses of key 5 step through its letters as on a phone keypad, the third being
    // "l".
    for (std::uint8_t k : {5, 5, 5}) // l
        p.klawisz(k, 60);
    // OK ends the entry, and the line then has to stand in the central unit's editor, not just on
    // the terminal.
    p.klawisz(RQ1Klawisze::kOK);
    EXPECT_EQ(p.s.Centralka.Edytor.Linie[0], "l");
    p.klawisz(RQ1Klawisze::kGora, 60);
    p.klawisz(RQ1Klawisze::kGora, 60);
    ASSERT_EQ(p.s.Terminal.Kursor, 0);
    p.klawisz(RQ1Klawisze::kOK); // the label with parent 60100: page 0
    ASSERT_EQ(p.tekst(3), ">wyslij");
    p.klawisz(RQ1Klawisze::kDol, 60);
    p.klawisz(RQ1Klawisze::kDol, 60);
    ASSERT_EQ(p.s.Terminal.Kursor, 3);
    p.klawisz(RQ1Klawisze::kOK);
    // Sending is not finished within the key press: the state leaves 0 first, and only after more
    // ticks does the title report the message as sent.
    EXPECT_NE(p.s.Centralka.Edytor.Stan, 0);
    p.ms(3000);
    EXPECT_EQ(p.s.Centralka.Edytor.Stan, 1);
    EXPECT_EQ(p.tekst(0), "wiadomosc    wyslano");
    // Nine entries reach the data log although only one line was typed, with the typed line first.
    ASSERT_EQ(p.s.Dziennik.Dane.size(), 9);
    EXPECT_EQ(p.s.Dziennik.Dane[0], "l");
}

TEST(Rq1MenuLink, MenuKeysWalkTheImage)
{
    // one group of ten labels and states, then a group of two ending in 299
    std::vector<TRekWierszMenuRQ1> rows;
    // Labels stand at the even IDs and states at the odd ones, from 100 to 109, all with the
    // parent 100, so the cases can pick a row of either type by its ID.
    for (int i = 0; i < 10; ++i)
        rows.push_back(
                wiersz(std::uint16_t(100 + i), i % 2 ? 3 : 1, "w" + QByteArray::number(i), i, 100));
    rows.push_back(wiersz(200, 1, "druga", 0, 100));
    // For a jump row the action is the ID of the target, so OK on 299 leads to 100.
    rows.push_back(wiersz(299, 2, "wroc", 100, 100));
    struct Case
    {
        const char *name;
        std::uint16_t start;  // the screen shown, beginning at this ID
        std::uint16_t kursor; // the cursor row's ID
        std::uint8_t key;
        int first; // the first ID of the screen built, 0 when none is built
    };
    // Keys 13 to 18 are up, down, left, right, OK and back. Up and down change the screen only
    // from its first and last row; left and right do so from any row. From 102 only two records
    // lie before the screen, so going four back stops at 100.
    const Case cases[] = {
            {"down on row 3: the next four", 100, 103, 14, 104},
            {"down above row 3: nothing", 100, 102, 14, 0},
            {"up on row 0: four back", 104, 104, 13, 100},
            {"up on row 0 near the start: the first record", 102, 102, 13, 100},
            {"right: the next four", 104, 105, 16, 108},
            {"right on a screen with a row ending in 99: nothing", 200, 299, 16, 0},
            {"left: four back", 104, 105, 15, 100},
            {"left on a screen with a group start: nothing", 100, 101, 15, 0},
            {"OK on a jump: its target", 200, 299, 17, 100},
            {"OK on a label: its parent", 104, 104, 17, 100},
            {"OK on a state row: nothing here", 104, 105, 17, 0},
            {"back: the parent", 108, 109, 18, 100},
            {"a cursor not on the screen: the first screen", 104, 500, 14, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Centralka t(obraz(rows));
        t.c.Odbierz(t.status(0, 0, false));
        t.c.Takt();
        // show the case's screen as the terminal confirmed it
        for (int off = 2; off < 200; ++off) {
            // The offset of the wanted record is not known here, so offsets are tried in turn
            // until the screen built begins with the wanted ID.
            t.c.ZbudujEkran(off);
            if (RQ1Lacze::DekodujEkran(t.c.Oczekujacy)[0].ID == c.start)
                break;
        }
        // Stops the case if the search ran out without finding the screen.
        ASSERT_EQ(RQ1Lacze::DekodujEkran(t.c.Oczekujacy)[0].ID, c.start);
        // Keys are judged against the confirmed screen, so the screen has to be confirmed before
        // the key is sent.
        t.po(t.status(c.start, c.start, true));
        ASSERT_TRUE(t.c.Oczekujacy.isEmpty());
        t.po(t.status(c.start, c.kursor, false, c.key));
        // An empty Oczekujacy after the key means that the key built no screen, which the table
        // writes as 0.
        const int first
                = t.c.Oczekujacy.isEmpty() ? 0 : RQ1Lacze::DekodujEkran(t.c.Oczekujacy)[0].ID;
        EXPECT_EQ(first, c.first);
    }

    // values entered on a screen with two text rows in a row are forgotten when the driver leaves
    // it (the flag is the screen's, so the number row's value goes too); on other screens kept
    struct Forget
    {
        const char *name;
        std::vector<TRekWierszMenuRQ1> rows;
        bool forgotten;
    };
    // The rows are the same in both cases except for their order: in the second the number row
    // stands between the two text rows, so no two text rows are neighbours.
    const Forget forget[] = {
            {"two text rows",
             {wiersz(100, 1, "menu", 0, 100), wiersz(101, 5, "", 31, 100),
              wiersz(102, 5, "", 32, 100), wiersz(103, 4, "", 33, 100)},
             true},
            {"text rows apart",
             {wiersz(100, 1, "menu", 0, 100), wiersz(101, 5, "", 31, 100),
              wiersz(102, 4, "", 33, 100), wiersz(103, 5, "", 32, 100)},
             false},
    };
    for (const Forget &f : forget) {
        SCOPED_TRACE(f.name);
        Centralka t(obraz(f.rows));
        t.c.Odbierz(t.status(0, 0, false));
        t.c.Takt();
        t.po(t.status(100, 101, true));
        t.po(t.prosba(31, "abc"));
        t.po(t.prosba(33, "7"));
        // Returns "(none)" when no slot has the field, which keeps a missing slot apart from one
        // whose value is empty.
        auto wartosc = [&](std::uint16_t p) {
            for (const auto &s : t.c.Sloty)
                if (s.Pole == p)
                    return s.Wartosc;
            return QByteArray("(none)");
        };
        ASSERT_EQ(wartosc(31), "abc");
        t.po(t.status(100, 101, false, 18)); // back: the same screen again from its parent 100
        const QByteArray w = RQ1Lacze::DekodujEkran(t.c.Oczekujacy)[1].Tekst;
        // Forgetting empties the value but leaves the slot in place, since the result is "" and
        // not "(none)".
        EXPECT_EQ(wartosc(31), f.forgotten ? "" : "abc") << "a new field shows empty";
        EXPECT_EQ(wartosc(33), f.forgotten ? "" : "7");
        // The text on the link has a trailing space: three characters take 18 of 24 bits, and the
        // 6 fill bits decode as a space. The slot itself holds "abc" without it.
        EXPECT_EQ(w, f.forgotten ? "" : "abc ");
    }
}
