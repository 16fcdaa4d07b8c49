// The terminal message panel's data: reading a poll answer, the merge of its blocks into the
// message table, the tabs and the stamps, the signals of news; the tab strip's hit test and the
// tab operations; the timer's steps.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "messaging/KomRQ2_Panel.h"
#include "server/StanyPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using velmo::test::TempProgramFolder;

namespace {

// A TDateTime counts days, with the time of day as the fraction, so kNow - 2 is two days earlier
// and 10.0 / 24 is ten o'clock.
constexpr TDateTime kNow = 46384 + 10.0 / 24; // 2026-12-28 10:00
constexpr TDateTime kMin = 1.0 / 1440;

// The wire form is twelve digits from the year down to the second: 240305143000 is 2024-03-05
// 14:30:00.
QByteArray xml(TDateTime t)
{
    return Robocze::DataCzasTekstXML(t);
}

// One RQK block as the server writes it; an empty field is left out.
struct Rqk
{
    QByteArray sn, cz, cm, id, tr, ws;
};
QByteArray answer(const std::vector<Rqk> &blocks)
{
    QByteArray a;
    auto line = [&](const char *tag, const QByteArray &v) {
        // Just a null value drops its line; "" is written as an empty tag. So {} gives a block
        // without CM, while "" gives <CM></CM>, and the reader tells the two apart.
        if (!v.isNull())
            a += QByteArray("\t<") + tag + ">" + v + "</" + tag + ">\r\n";
    };
    for (const Rqk &b : blocks) {
        a += "<RQK>\r\n";
        line("SN", b.sn);
        line("CZ", b.cz);
        line("CM", b.cm);
        line("ID", b.id);
        line("TR", b.tr);
        line("WS", b.ws);
        a += "</RQK>\r\n";
    }
    return a;
}

// Builds the panel over services that count or record their calls in the members below. They read
// now, served, status and the rest when called, so a test steers a running panel by assigning to
// these members.
class PanelRQ2 : public ::testing::Test
{
protected:
    // The panel starts from the message file in folder, so store() has to run first if a test
    // wants messages at the start.
    std::unique_ptr<TKomRQ2_PanelDane> make()
    {
        TKomRQ2_PanelDane::TUslugi u;
        u.folder = folder;
        u.teraz = [this] {
            return now;
        };
        u.odbierz = [this](TDateTime cw, TDateTime co, QByteArray &text) {
            askedCW.push_back(cw);
            askedCO.push_back(co);
            text = served;
            return status;
        };
        u.nazwaPojazdu = [](std::int32_t sn) {
            return QStringLiteral("Pojazd %1").arg(sn);
        };
        u.idPojazdu = [](std::int32_t sn) {
            // The offset keeps the vehicle id and the serial number apart: 10 becomes 100010, and
            // a lookup with the wrong one finds nothing.
            return sn + 100000;
        };
        u.stanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * {
            return id == stan.IdPojazdu ? &stan : nullptr;
        };
        u.odtworzDzwiek = [this](const QString &f) {
            sounds.append(f);
        };
        u.uwagaPrzycisku = [this](bool on) {
            marks.push_back(on);
        };
        u.migajProgramem = [this] {
            ++flashes;
        };
        u.aplikacjaAktywna = [this] {
            return appActive;
        };
        u.listaDokumentow = [this](std::int32_t sn, TDateTime od, QList<QByteArray> &lista) {
            askedDocuments.push_back({sn, od});
            lista = documents;
            return documentStatus;
        };
        u.pobierzPlik = [this](const QByteArray &plik, int lok, QByteArray &dane) {
            fetched.push_back({plik, lok});
            dane = "bytes";
            return 200;
        };
        // zapisz needs the panel's table, but the panel is built from these services. The shared
        // holder bridges that: copies of the lambda share it, and it is filled right after
        // construction. Until then it is null, so a save during construction would crash.
        auto tabela = std::make_shared<TOBXML_KomRQ1 *>(nullptr);
        u.zapisz = [this, tabela] {
            ++saves;
            return (*tabela)->Zapisz();
        };
        auto d = std::make_unique<TKomRQ2_PanelDane>(u);
        *tabela = &d->Tabela;
        // These callbacks are set on the finished panel, so the counters do not include anything
        // done while it was being built.
        d->OdswiezRozmowe = [this] {
            ++conversationRefreshes;
        };
        d->WybierzPojazdy = [this] {
            ++pickers;
        };
        return d;
    }
    // Writes the records as KomRQ1.xml through the same table class the panel uses. The assertion
    // leaves just this helper, so after a failure the calling test runs on.
    void store(const std::vector<TRekBXML_KomRQ1> &records)
    {
        TOBXML_KomRQ1 t(nullptr, folder);
        t.UstawPlik(QStringLiteral("KomRQ1.xml"));
        for (const auto &r : records)
            t.Dodaj(std::make_unique<TRekBXML_KomRQ1>(r));
        ASSERT_TRUE(t.Zapisz());
    }
    // The sign of id gives the direction in these tests: zero or negative for a message to the
    // driver, positive for one from him. dt identifies the message of a vehicle and cm is the time
    // of its last change.
    static TRekBXML_KomRQ1 rec(std::int32_t sn, TDateTime dt, TDateTime cm, std::int32_t id,
                               const char *tr, std::int32_t ws = 0)
    {
        TRekBXML_KomRQ1 r;
        r.SN = sn;
        r.DT = dt;
        r.CM = cm;
        r.ID = id;
        r.TR = QString::fromUtf8(tr);
        r.WS = ws;
        return r;
    }

    // an empty table folder of its own for the next case
    void fresh() { folder = dir.path() + QStringLiteral("t%1/").arg(++folders); }

    TempProgramFolder dir;
    int folders = 0;
    // Initialised from dir, which therefore has to be declared before it.
    QString folder = dir.path();
    TDateTime now = kNow;
    QByteArray served;
    int status = 200;
    bool appActive = true;
    std::vector<TDateTime> askedCW, askedCO;
    QStringList sounds;
    std::vector<bool> marks;
    int flashes = 0, saves = 0, conversationRefreshes = 0, pickers = 0;
    TStanPojazdu stan;
    QList<QByteArray> documents;
    int documentStatus = 200;
    std::vector<std::pair<std::int32_t, TDateTime>> askedDocuments;
    std::vector<std::pair<QByteArray, int>> fetched;
};

} // namespace

// --- reading the answer ----------------------------------------------------------------------

TEST(RQ2Answer, BlocksAreReadFieldByFieldWithinTheirOwnLines)
{
    // The first block is complete, the second has unreadable values, and the third lacks its end
    // tag. The SN line ahead of the first block and the TR line after it must not leak into a
    // block.
    const QByteArray a = QByteArray("<SN>777</SN>\r\n"
                                    "<RQK>\r\n"
                                    "\t<SN>10234</SN>\r\n"
                                    "\t<XX>ignored</XX>\r\n"
                                    "\t<CZ>240305143000</CZ>\r\n"
                                    "\t<CM>240305143100</CM>\r\n"
                                    "\t<ID>7</ID>\r\n"
                                    "\t<WS>2</WS>\r\n")
                         + "\t<TR>"
                         + velmo::toCp1250(u"Stoję&@|pod rampą&!") // the wire's code page
                         + "</TR>\r\n"
                           "</RQK>\r\n"
                           "<TR>between blocks</TR>\r\n"
                           "<RQK>\r\n"
                           "\t<SN>abc</SN>\r\n"
                           "\t<ID>99999999999</ID>\r\n"
                           "\t<CZ></CZ>\r\n"
                           "</RQK>\r\n"
                           "<RQK>\r\n"
                           "\t<SN>5</SN>\r\n"; // unfinished: no block
    const auto b = KomRQ2::CzytajOdpowiedz(a);
    // Two blocks, because a block counts once its end tag has been seen.
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].SN, 10234);
    EXPECT_DOUBLE_EQ(b[0].CZ, Robocze::TekstXMLNaDataCzas("240305143000"));
    EXPECT_DOUBLE_EQ(b[0].CM, Robocze::TekstXMLNaDataCzas("240305143100"));
    EXPECT_EQ(b[0].ID, 7);
    EXPECT_EQ(b[0].WS, 2);
    // The text codes are undone on reading: "&@" becomes a carriage return and "&!" a line feed,
    // while the bar stays as it is.
    EXPECT_EQ(b[0].TR, QStringLiteral("Stoję\r|pod rampą\n"));
    EXPECT_EQ(b[1].SN, 0) << "unreadable";
    // 99999999999 is beyond the largest 32-bit value, 2147483647, and gives 0 instead of a cut-off
    // number.
    EXPECT_EQ(b[1].ID, 0) << "out of range";
    EXPECT_TRUE(b[1].TR.isEmpty()) << "a TR line between blocks belongs to none";
    // An empty time reads as a negative value and a missing one stays 0. The merge refuses both,
    // so a test for zero alone would let the empty one through.
    EXPECT_LT(b[1].CZ, 0) << "empty";
    EXPECT_EQ(b[1].CM, 0) << "missing";
}

// --- the merge -------------------------------------------------------------------------------

TEST_F(PanelRQ2, OnlyBlocksWithSerialTextAndBothTimesAreUsed)
{
    const QByteArray cz = xml(kNow - 60 * kMin), cm = xml(kNow - 59 * kMin);
    struct Case
    {
        const char *what;
        Rqk block;
        bool used;
    };
    // The fields are in the order SN, CZ, CM, ID, TR, WS. Each refused row spoils one field of the
    // complete one; the last row shows that ID and WS may be missing.
    const Case cases[] = {
            {"complete", {"10", cz, cm, "0", "Hej", "1"}, true},
            {"no CM line", {"10", cz, {}, "0", "Hej", "1"}, false},
            {"empty CM", {"10", cz, "", "0", "Hej", "1"}, false},
            {"CM that does not read", {"10", cz, "991399999999", "0", "Hej", "1"}, false},
            {"no CZ", {"10", {}, cm, "0", "Hej", "1"}, false},
            {"SN 0", {"0", cz, cm, "0", "Hej", "1"}, false},
            {"negative SN", {"-4", cz, cm, "0", "Hej", "1"}, false},
            {"empty TR", {"10", cz, cm, "0", "", "1"}, false},
            {"no ID nor WS", {"10", cz, cm, {}, "Hej", {}}, true},
    };
    for (const Case &c : cases) {
        // Without an empty table the message stored by the first case would be known in the last
        // one, and nowe would be false there.
        fresh();
        auto d = make();
        served = answer({c.block});
        const auto w = d->Odpytaj();
        EXPECT_EQ(w.uzyte, c.used ? 1 : 0) << c.what;
        EXPECT_EQ(d->Tabela.LiczbaRekordow(), c.used ? 1 : 0) << c.what;
        EXPECT_EQ(w.nowe, c.used) << c.what;
    }
}

TEST_F(PanelRQ2, StampsStartAtTheTablesLatestChangeOfEachDirection)
{
    // The ID picks the direction: 0 and -3 count for StempelCW, 5 and 6 for StempelCO. The stamp
    // is the largest CM of its group, not the largest DT and not the last record: of 1.5 and 0.9
    // days ago the later wins, and of 0.2 and 2.4 the first record does.
    store({rec(10, kNow - 2, kNow - 1.5, 0, "a"), rec(10, kNow - 1, kNow - 0.9, -3, "b"),
           rec(11, kNow - 3, kNow - 0.2, 5, "c"), rec(11, kNow - 2.5, kNow - 2.4, 6, "d")});
    auto d = make();
    EXPECT_DOUBLE_EQ(d->StempelCW, kNow - 0.9);
    EXPECT_DOUBLE_EQ(d->StempelCO, kNow - 0.2);
}

TEST_F(PanelRQ2, StampsAreSentWithinSevenDaysBackAndThreeAhead)
{
    struct Case
    {
        TDateTime stamp, sent;
    };
    // The value sent is held between now - 7 and now + 3 days. A stamp of 0, as with an empty
    // table, thus asks for the last week.
    const Case cases[] = {
            {kNow - 10, kNow - 7}, // ten days back goes as seven
            {0, kNow - 7},         {kNow - 2, kNow - 2}, {kNow + 3, kNow + 3}, {kNow + 5, kNow + 3},
    };
    auto d = make();
    // The polls fail, so nothing is merged and a case sees just the stamps it sets itself.
    status = 212;
    for (const Case &c : cases) {
        d->StempelCW = c.stamp;
        d->StempelCO = c.stamp;
        askedCW.clear();
        askedCO.clear();
        d->Odpytaj();
        ASSERT_EQ(askedCW.size(), 1u);
        EXPECT_DOUBLE_EQ(askedCW[0], c.sent) << c.stamp - kNow;
        EXPECT_DOUBLE_EQ(askedCO[0], c.sent) << c.stamp - kNow;
    }
}

TEST_F(PanelRQ2, UsedBlocksRaiseTheStampOfTheirDirectionOnly)
{
    auto d = make();
    d->StempelCW = d->StempelCO = kNow - 1;
    // Traced by CM: the first block lifts CW from one day ago to 0.4. The second, 0.9 days ago,
    // must not pull it back. The third has a positive ID and lifts CO to 0.1, and the last has no
    // CM and is not used.
    served = answer({{"10", xml(kNow - 0.5), xml(kNow - 0.4), "0", "do kierowcy", "0"},
                     {"10", xml(kNow - 0.3), xml(kNow - 0.9), "0", "starszy CM", "0"},
                     {"10", xml(kNow - 0.2), xml(kNow - 0.1), "8", "od kierowcy", "0"},
                     {"10", xml(kNow - 0.2), {}, "8", "bez CM", "0"}});
    d->Odpytaj();
    // The time has been through the text form and back, so it is compared with a tolerance, here
    // under a tenth of a second.
    EXPECT_NEAR(d->StempelCW, kNow - 0.4, 1e-6);
    EXPECT_NEAR(d->StempelCO, kNow - 0.1, 1e-6);
}

TEST_F(PanelRQ2, AFailedPollChangesNothing)
{
    store({rec(10, kNow - 1, kNow - 1, 0, "a")});
    auto d = make();
    const TDateTime cw = d->StempelCW;
    // The answer is a valid new message, so it is the status alone that keeps it from being
    // merged: read anyway, it would give a second record and a later CW.
    served = answer({{"10", xml(kNow - 0.5), xml(kNow - 0.4), "0", "x", "0"}});
    status = 212;
    const auto w = d->Odpytaj();
    EXPECT_FALSE(w.nowe);
    EXPECT_EQ(d->Tabela.LiczbaRekordow(), 1);
    EXPECT_DOUBLE_EQ(d->StempelCW, cw);
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(PanelRQ2, KnownMessagesAreUpdatedAndSavedNewOnesAppendedAndBothSurviveAReload)
{
    // Taken from the wire text, so the stored time is the very value the answer's CZ parses to,
    // and the pair of vehicle and time finds the message.
    const TDateTime dt = Robocze::TekstXMLNaDataCzas("261227090000");
    store({rec(10, dt, dt + kMin, 0, "Proszę o potwierdzenie", 0)});
    {
        auto d = make();
        // Same vehicle, CZ and text, but a later CM and state 2 instead of 0: an update of the
        // stored message, not a second one.
        served = answer(
                {{"10", "261227090000", "261227091500", "0", "Proszę o potwierdzenie", "2"}});
        const auto w = d->Odpytaj();
        EXPECT_TRUE(w.zmienione);
        EXPECT_FALSE(w.nowe);
        EXPECT_EQ(saves, 1) << "a change of a known message saves the table";
        EXPECT_EQ(d->Tabela.LiczbaRekordow(), 1);
        EXPECT_TRUE(sounds.isEmpty()) << "a change is no news";

        saves = 0;
        served = answer({{"10", "261228093000", "261228093000", "4", "Jestem na miejscu", "0"}});
        const auto w2 = d->Odpytaj();
        EXPECT_TRUE(w2.nowe);
        // The append itself puts the message into the file: without any save it is still found by
        // the panel built below.
        EXPECT_EQ(saves, 0) << "new messages are appended, the table is not rewritten";
    }
    // The first panel is gone by now, so what follows comes from the file and not from memory.
    auto again = make();
    ASSERT_EQ(again->Tabela.LiczbaRekordow(), 2);
    const TRekBXML_KomRQ1 *known = again->Tabela.ZnajdzKomunikat(10, dt);
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->WS, 2);
    EXPECT_DOUBLE_EQ(known->CM, Robocze::TekstXMLNaDataCzas("261227091500"));
    const TRekBXML_KomRQ1 *reply
            = again->Tabela.ZnajdzKomunikat(10, Robocze::TekstXMLNaDataCzas("261228093000"));
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->ID, 4);
    EXPECT_EQ(reply->TR, QStringLiteral("Jestem na miejscu"));
}

TEST_F(PanelRQ2, NewMessagesOpenOrMarkTabsByTheOption)
{
    const Rqk forTen = {"10", xml(kNow - 10 * kMin), xml(kNow - 9 * kMin), "3", "Tak", "0"};
    const Rqk forEleven = {"11", xml(kNow - 8 * kMin), xml(kNow - 8 * kMin), "3", "Nie", "0"};
    {
        // the option on: a tab for the vehicle, unread, the selection stays
        auto d = make();
        d->PokazPojazdZNowa = true;
        // The panel starts with one free tab, and that tab is the selection the news must leave
        // alone.
        TRekObslugaPojazdu *before = d->Wybrana;
        served = answer({forTen});
        d->Odpytaj();
        // News adds a tab beside the free one, unlike WybierzPojazd, which would reuse it.
        ASSERT_EQ(d->Zakladki.size(), 2u);
        EXPECT_EQ(d->Zakladki[1]->SN, 10);
        EXPECT_EQ(d->Zakladki[1]->Nazwa, QStringLiteral("Pojazd 10"));
        EXPECT_EQ(d->Zakladki[1]->Nieprzeczytane, 1);
        EXPECT_EQ(d->Wybrana, before);
    }
    {
        // the option off: stored, no tab; shown once the vehicle's tab is opened
        fresh();
        auto d = make();
        d->PokazPojazdZNowa = false;
        served = answer({forTen});
        d->Odpytaj();
        EXPECT_EQ(d->Zakladki.size(), 1u);
        EXPECT_EQ(d->Tabela.LiczbaRekordow(), 1);
        d->WybierzPojazd(10);
        // Choosing the vehicle makes the tab; this call fills its Pokazane from the table, where
        // the message has been waiting.
        d->UzupelnijRozmowe();
        ASSERT_EQ(d->Wybrana->Pokazane.size(), 1u);
        EXPECT_EQ(d->Wybrana->Pokazane[0]->TR, QStringLiteral("Tak"));
    }
    {
        // a tab that exists: unread when not selected, not when it is (its conversation follows)
        fresh();
        auto d = make();
        d->WybierzPojazd(10);
        d->WybierzPojazd(11);
        // Choosing tabs may refresh the conversation as well, so the count starts anew. Vehicle 11
        // was chosen last and is the selected one.
        conversationRefreshes = 0;
        served = answer({forTen});
        d->Odpytaj();
        EXPECT_EQ(d->ZakladkaSN(10)->Nieprzeczytane, 1);
        EXPECT_EQ(conversationRefreshes, 0);
        served = answer({forEleven});
        const auto w = d->Odpytaj();
        EXPECT_EQ(d->ZakladkaSN(11)->Nieprzeczytane, 0);
        EXPECT_TRUE(w.rozmowa);
        EXPECT_EQ(conversationRefreshes, 1);
    }
}

TEST_F(PanelRQ2, NewsRingsAndMarksTheButtonOnlyWhenInactive)
{
    struct Case
    {
        bool panelInactive, appActive;
        bool mark;
        int flashes;
    };
    // Two independent conditions: an inactive panel marks the button, and an inactive program
    // makes it flash. The sound plays in all four combinations.
    const Case cases[] = {
            {false, true, false, 0},
            {true, true, true, 0},
            {true, false, true, 1},
            {false, false, false, 1},
    };
    int n = 0;
    for (const Case &c : cases) {
        fresh();
        sounds.clear();
        marks.clear();
        flashes = 0;
        appActive = c.appActive;
        auto d = make();
        d->Nieaktywny = c.panelInactive;
        served = answer({{"10", xml(kNow - n * kMin), xml(kNow), "3", "Tak", "0"}});
        d->Odpytaj();
        EXPECT_EQ(sounds, QStringList{QStringLiteral("message.wav")});
        EXPECT_EQ(marks.size(), c.mark ? 1u : 0u);
        if (c.mark) {
            EXPECT_TRUE(marks[0]);
        }
        EXPECT_EQ(flashes, c.flashes);
        ++n;
    }
}

// --- the tabs --------------------------------------------------------------------------------

TEST_F(PanelRQ2, TheStripsHitTest)
{
    using C = TKomRQ2_PanelDane::TCel;
    // The strip from the left: the add button at 0 to 30, the arrows at 31 to 48 and 49 to 66,
    // then tabs of 153 pixels from 67 on. The last 20 pixels of a tab close it, so the first tab
    // spans 67 to 219 and closes from 200. Three tabs end at 67 + 3 * 153 = 526, and the rest of
    // the width adds again.
    auto d = make();
    d->WybierzPojazd(10); // reuses the free tab
    d->WybierzPojazd(11);
    d->WybierzPojazd(12);
    ASSERT_EQ(d->Zakladki.size(), 3u);
    struct Case
    {
        int first, x;
        C cel;
        int indeks;
    };
    const Case cases[] = {
            {0, -1, C::Brak, -1},    {0, 0, C::Dodaj, -1},     {0, 30, C::Dodaj, -1},
            {0, 31, C::Lewo, -1},    {0, 48, C::Lewo, -1},     {0, 49, C::Prawo, -1},
            {0, 66, C::Prawo, -1},   {0, 67, C::Zakladka, 0},  {0, 199, C::Zakladka, 0},
            {0, 200, C::Zamknij, 0}, {0, 219, C::Zamknij, 0},  {0, 220, C::Zakladka, 1},
            {0, 525, C::Zamknij, 2}, {0, 526, C::Dodaj, -1},   {0, 799, C::Dodaj, -1},
            {0, 800, C::Brak, -1},   {1, 67, C::Zakladka, 1},  {1, 372, C::Zamknij, 2},
            {1, 373, C::Dodaj, -1},  {2, 100, C::Zakladka, 2},
    };
    for (const Case &c : cases) {
        // The hit test depends on this field, but its result is an index into Zakladki, not a
        // place on the screen: with 1 as the first visible tab, x 67 gives tab 1.
        d->PierwszaWidoczna = c.first;
        const auto t = d->Trafienie(c.x, 800);
        EXPECT_EQ(t.cel, c.cel) << "first " << c.first << " x " << c.x;
        EXPECT_EQ(t.indeks, c.indeks) << "first " << c.first << " x " << c.x;
    }
}

TEST_F(PanelRQ2, ClicksOnTheStrip)
{
    auto d = make();
    // x 100 lies in the first tab, 210 in its closing part and 600 behind it, where a lone tab
    // ends at 219.
    d->KliknietoPasek(100, 800);
    EXPECT_EQ(pickers, 1) << "the free tab opens the picker";
    d->KliknietoPasek(600, 800);
    EXPECT_EQ(pickers, 2) << "past the last tab";
    d->KliknietoPasek(210, 800);
    EXPECT_EQ(d->Zakladki.size(), 1u) << "the only tab never closes";
    d->WybierzPojazd(10);
    d->WybierzPojazd(11);
    // The same x as in the first click, but the tab now has a vehicle, so it is selected and the
    // picker stays shut.
    d->KliknietoPasek(100, 800);
    EXPECT_EQ(d->Wybrana->SN, 10);
    EXPECT_EQ(pickers, 2);
}

TEST_F(PanelRQ2, RemovingATabSelectsTheOneNowAtItsPlace)
{
    struct Case
    {
        int selected, removed;
        std::vector<std::int32_t> left;
        std::int32_t selectedAfter;
    };
    // After a removal the selection goes to the tab now at the removed index, or to the first if
    // there is none, even when another tab was selected. In the third case 10 was selected and
    // stays open, yet 12 moves into place 1 and becomes the selection.
    const Case cases[] = {
            {0, 0, {11, 12}, 11}, // the selected one: its right neighbour moves in
            {2, 2, {10, 11}, 10}, // the last one: the first
            {0, 1, {10, 12}, 12}, // another one: the tab at that place
            {1, 2, {10, 11}, 10},
    };
    for (const Case &c : cases) {
        auto d = make();
        for (std::int32_t sn : {10, 11, 12})
            d->WybierzPojazd(sn);
        d->WybierzZakladke(d->Zakladki[size_t(c.selected)].get());
        // 2 is the last valid index of three tabs; after the removal it would point past the end,
        // so it has to be brought down to 1 or less.
        d->PierwszaWidoczna = 2;
        ASSERT_TRUE(d->UsunZakladke(c.removed));
        std::vector<std::int32_t> left;
        for (const auto &z : d->Zakladki)
            left.push_back(z->SN);
        EXPECT_EQ(left, c.left) << c.removed;
        // Wybrana is a plain pointer to a tab that Zakladki owns, so removing the selected tab
        // without a new selection would leave it dangling.
        ASSERT_NE(d->Wybrana, nullptr);
        EXPECT_EQ(d->Wybrana->SN, c.selectedAfter) << c.removed;
        EXPECT_LE(d->PierwszaWidoczna, int(d->Zakladki.size()) - 1);
    }
    auto d = make();
    // The last remaining tab is refused, and so is an index out of range; both leave the list as
    // it is.
    EXPECT_FALSE(d->UsunZakladke(0));
    EXPECT_EQ(d->Zakladki.size(), 1u);
    EXPECT_FALSE(d->UsunZakladke(5));
}

TEST_F(PanelRQ2, ChoosingAVehicleSelectsReusesOrAppends)
{
    auto d = make();
    d->WybierzPojazd(10);
    ASSERT_EQ(d->Zakladki.size(), 1u) << "the free tab is reused";
    EXPECT_EQ(d->Zakladki[0]->SN, 10);
    EXPECT_EQ(d->Zakladki[0]->IdPojazdu, 100010);
    d->WybierzPojazd(11);
    // 10 has a tab already, so it is selected again and no third one appears.
    d->WybierzPojazd(10);
    EXPECT_EQ(d->Zakladki.size(), 2u);
    EXPECT_EQ(d->Wybrana->SN, 10);
    d->Zakladki[1]->Nieprzeczytane = 1;
    d->WybierzPojazd(11);
    EXPECT_EQ(d->Wybrana->Nieprzeczytane, 0) << "selecting reads the tab";
}

TEST_F(PanelRQ2, ArrowsMoveTheSelectionAndTheFirstVisibleTab)
{
    auto d = make();
    for (std::int32_t sn : {10, 11, 12, 13})
        d->WybierzPojazd(sn);
    d->WybierzZakladke(d->Zakladki[0].get());
    // The first 67 pixels are the buttons, so 373 pixels hold (373 - 67) / 153 = 2 tabs.
    const int width = 67 + 2 * 153; // two tabs fit
    // The selection and the first visible tab move separately. The view moves while the tabs that
    // fit plus the first index are below the count less one: 2 + 0 < 3 moves it to 1, and there it
    // stays while the selection goes on.
    d->StrzalkaPrawo(width);
    EXPECT_EQ(d->PierwszaWidoczna, 1);
    EXPECT_EQ(d->Wybrana->SN, 11);
    d->StrzalkaPrawo(width);
    EXPECT_EQ(d->PierwszaWidoczna, 1) << "2 fit + 1 first is not below 4 - 1";
    EXPECT_EQ(d->Wybrana->SN, 12);
    d->StrzalkaPrawo(width);
    d->StrzalkaPrawo(width);
    EXPECT_EQ(d->Wybrana->SN, 13) << "the last stays selected";
    // The view is back at 0 after one step, while the selection still needs two more to reach 10;
    // the third click below changes nothing.
    d->StrzalkaLewo();
    EXPECT_EQ(d->PierwszaWidoczna, 0);
    EXPECT_EQ(d->Wybrana->SN, 12);
    d->StrzalkaLewo();
    d->StrzalkaLewo();
    d->StrzalkaLewo();
    EXPECT_EQ(d->PierwszaWidoczna, 0);
    EXPECT_EQ(d->Wybrana->SN, 10);
}

// --- the conversation ------------------------------------------------------------------------

TEST_F(PanelRQ2, AConversationTakesSevenDaysWhenOpenedAndKeepsWhatItShowed)
{
    store({rec(10, kNow - 8, kNow - 8, 0, "za stary"), rec(10, kNow - 6.9, kNow - 6, 0, "tydzień"),
           rec(11, kNow - 1, kNow - 1, 0, "inny pojazd"),
           rec(10, kNow - 1, kNow - 1, 3, "wczoraj")});
    auto d = make();
    d->WybierzPojazd(10);
    d->UzupelnijRozmowe();
    ASSERT_EQ(d->Wybrana->Pokazane.size(), 2u);
    EXPECT_EQ(d->Wybrana->Pokazane[0]->TR, QStringLiteral("tydzień"));
    EXPECT_EQ(d->Wybrana->Pokazane[1]->TR, QStringLiteral("wczoraj"));
    // A message enters the conversation by the seven-day limit but does not leave it by that
    // limit, so a conversation left open does not lose its beginning as time passes. The call
    // returns false because nothing was added.
    now += 1; // "tydzień" is now older than seven days but was shown
    EXPECT_FALSE(d->UzupelnijRozmowe());
    EXPECT_EQ(d->Wybrana->Pokazane.size(), 2u);
    d->WybierzPojazd(11);
    d->UzupelnijRozmowe();
    // The shown messages belong to the tab, so changing to 11 and back does not apply the limit
    // again.
    d->WybierzPojazd(10);
    EXPECT_EQ(d->Wybrana->Pokazane.size(), 2u);
}

// --- the timer -------------------------------------------------------------------------------

TEST_F(PanelRQ2, TheTimerCountsDownPollsAndReadsTheStateEntry)
{
    auto d = make();
    d->WybierzPojazd(10);
    // The entry is found by vehicle id, 10 + 100000 for the selected tab, not by serial number.
    stan.IdPojazdu = 100010;
    stan.Stan.UstawCzasOdbioru(kNow - 5 * kMin);
    stan.Stan.UstawStan3(0x02);
    // The poll fails, so it brings nothing that could disturb the counters; it still counts as
    // made.
    status = 212;
    std::vector<QString> buttonTexts;
    int polls = 0;
    bool sawPanel = false;
    // WybierzZakladke put the status counter at 8: the next tick reads the entry
    for (int tick = 1; tick <= 60; ++tick) {
        const auto k = d->KrokZegara();
        if (tick == 1) {
            EXPECT_TRUE(k.panel);
            EXPECT_TRUE(k.panelOK);
            EXPECT_DOUBLE_EQ(d->Wybrana->OstatniKontakt, kNow - 5 * kMin);
            sawPanel = true;
        } else if (tick % 20 == 1) {
            EXPECT_TRUE(k.panel) << tick;
        } else {
            EXPECT_FALSE(k.panel) << tick;
        }
        if (k.odliczanie)
            buttonTexts.push_back(k.odswiezTekst);
        if (k.odpytano)
            ++polls;
    }
    EXPECT_TRUE(sawPanel);
    // The countdown moves on every second tick, so 60 ticks give 30 texts. It starts from 15,
    // shows 0 as the fifteenth text and goes on from 60, which is why there is one poll in the
    // whole run.
    ASSERT_EQ(buttonTexts.size(), 30u);
    EXPECT_EQ(buttonTexts[0], QStringLiteral("Odśwież: 14"));
    EXPECT_EQ(buttonTexts[14], QStringLiteral("Odśwież: 0"));
    EXPECT_EQ(buttonTexts[15], QStringLiteral("Odśwież: 59"));
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(askedCW.size(), 1u);

    // 0xFD is the complement of the 0x02 set above. With all other bits on and this one off the
    // panel is not OK, so the test is on the single bit and not on a nonzero value.
    stan.Stan.UstawStan3(0xFD); // every bit but the terminal's
    d->LicznikStatusu = 8;
    const auto k = d->KrokZegara();
    EXPECT_TRUE(k.panel);
    EXPECT_FALSE(k.panelOK);
}

TEST_F(PanelRQ2, TheContactText)
{
    auto d = make();
    // Zero means no contact yet, and 1000000 is a date far in the future; neither gives a sensible
    // duration up to now, so both show a question mark.
    EXPECT_EQ(d->TekstKontaktu(0), QStringLiteral("?"));
    EXPECT_EQ(d->TekstKontaktu(1000000), QStringLiteral("?"));
    EXPECT_EQ(d->TekstKontaktu(kNow - 5 * kMin),
              QString::fromLatin1(Robocze::CzasTrwaniaKrotki(5 * kMin)));
    const auto k = d->KrokZegara();
    // The step still reports a contact text, an empty one, so that the text of a vehicle shown
    // before gets cleared.
    EXPECT_TRUE(k.kontakt);
    EXPECT_TRUE(k.kontaktTekst.isEmpty()) << "the free tab";
}

// --- documents -------------------------------------------------------------------------------

TEST_F(PanelRQ2, APollRefreshesTheSelectedVehiclesDocuments)
{
    const TDateTime sent = Robocze::TekstXMLNaDataCzas("261228092000");
    const TDateTime photo = Robocze::TekstXMLNaDataCzas("261228085900");
    // The sent message names its attachment inside the text; the driver's message has a positive
    // ID and no such tag.
    store({rec(10, sent, sent, 0,
               "Zlecenie|<ZALWYS>10_Zlecenie_00000000_00_261228092000.pdf</ZALWYS>"),
           rec(10, photo, photo, 6, "Zdjęcie CMR"), rec(11, kNow - 3, kNow - 3, 0, "inny")});
    auto d = make();
    d->WybierzPojazd(10);
    // The DOK document goes to the driver's message of the same time and the DOW document to the
    // sent one. The ZIP has the driver's time as well but is not attached.
    documents = {"<DOK>10;261228085900;foto_261228085900.jpg</DOK>",
                 "<DOW>10;261228092000;10_Zlecenie_00000000_00_261228092000.pdf</DOW>",
                 "<DOK>10;261228085900;foto_261228085900.ZIP</DOK>"};
    // An answer without blocks is still a successful poll, and that is enough for the documents to
    // be asked for.
    served = answer({});
    conversationRefreshes = 0;
    auto w = d->Odpytaj();
    EXPECT_TRUE(w.dokumenty);
    EXPECT_EQ(conversationRefreshes, 1);
    ASSERT_EQ(askedDocuments.size(), 1u);
    EXPECT_EQ(askedDocuments[0].first, 10);
    // The earliest message of vehicle 10 is the photo's, at 08:59, so the list is asked from 08:59
    // two days before. The older message of vehicle 11 does not count.
    EXPECT_DOUBLE_EQ(askedDocuments[0].second, photo - 2) << "two days before its earliest";
    // These pointers are used again after the later polls. That works because the polls here add
    // no message and the records stay where they are.
    const TRekBXML_KomRQ1 *kDriver = d->Tabela.ZnajdzKomunikat(10, photo);
    const TRekBXML_KomRQ1 *kSent = d->Tabela.ZnajdzKomunikat(10, sent);
    ASSERT_TRUE(kDriver && kSent);
    EXPECT_EQ(kDriver->Dokumenty, QStringList{QStringLiteral("foto_261228085900.jpg")});
    EXPECT_EQ(kSent->Dokumenty,
              QStringList{QStringLiteral("10_Zlecenie_00000000_00_261228092000.pdf")});

    // the same list again: nothing to redraw
    conversationRefreshes = 0;
    // Redrawing depends on a difference to what the messages hold, not on a list having arrived,
    // so an unchanged list does not redraw the conversation at each poll.
    w = d->Odpytaj();
    EXPECT_FALSE(w.dokumenty);
    EXPECT_EQ(conversationRefreshes, 0);

    // a list that fails keeps what the messages hold
    documentStatus = 212;
    // A failed request is no proof that the documents are gone, so it must not be treated as an
    // empty list.
    w = d->Odpytaj();
    EXPECT_FALSE(w.dokumenty);
    EXPECT_EQ(kDriver->Dokumenty.size(), 1);

    // a document gone from the list goes from its message
    documentStatus = 200;
    // Takes out the photo. The ZIP of the same time remains in the list and still does not count,
    // so the driver's message ends up with none.
    documents.removeFirst();
    w = d->Odpytaj();
    EXPECT_TRUE(w.dokumenty);
    EXPECT_TRUE(kDriver->Dokumenty.isEmpty());

    // what the conversation offers and where each is fetched from
    const auto offered = d->DokumentyKomunikatu(*kSent);
    ASSERT_EQ(offered.size(), 1u);
    // The shown name leaves out the leading serial number, the numeric parts and the time, and for
    // a sent document keeps the extension.
    EXPECT_EQ(offered[0].Nazwa, QStringLiteral("Zlecenie.pdf"));
    EXPECT_EQ(offered[0].Lokalizacja, 3);
    QByteArray bytes;
    EXPECT_EQ(d->PobierzDokument(10, offered[0], bytes), 200);
    ASSERT_EQ(fetched.size(), 1u);
    // The fetch uses the full server name behind the serial number and a backslash, not the shown
    // name. Location 3 goes with sent documents and 1 with the driver's.
    EXPECT_EQ(fetched[0].first, QByteArray("10\\10_Zlecenie_00000000_00_261228092000.pdf"));
    EXPECT_EQ(fetched[0].second, 3);
    // Worked on as a copy: the record is const here, and its own list was emptied by the poll
    // above.
    TRekBXML_KomRQ1 driver = *kDriver;
    driver.Dokumenty = {QStringLiteral("foto_261228085900.jpg")};
    const auto photos = d->DokumentyKomunikatu(driver);
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0].Nazwa, QStringLiteral("foto"));
    EXPECT_EQ(photos[0].Lokalizacja, 1);
}

TEST_F(PanelRQ2, DocumentsAreAskedOnlyForAVehicleTab)
{
    auto d = make();
    served = answer({});
    // The poll itself succeeds, so it is the missing vehicle that holds the document request back.
    d->Odpytaj();
    EXPECT_TRUE(askedDocuments.empty()) << "the free tab";
    d->WybierzPojazd(10);
    d->Odpytaj();
    // One request after a choice and a poll: choosing the vehicle does not ask by itself.
    ASSERT_EQ(askedDocuments.size(), 1u);
    EXPECT_DOUBLE_EQ(askedDocuments[0].second, kNow - 2) << "no messages: two days before now";
}
