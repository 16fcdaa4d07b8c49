// The stay-zone synchronisation list without a server: its order and direction, its texts and
// colours, the pop-up's state item, the stamps moved by "Eksportuj wszystko" and what is kept
// when the answer is No.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "maps/StrefyListaSynchro.h"
#include "platform/ScriptedUiServices.h"
#include "shell/WyborCLBox.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

using namespace velmo;

namespace {

// The half is noon. States are made by moving a zone's own stamp one whole day before or after
// this one, far more than any tolerance used in the checks.
constexpr TDateTime kStamp = 46143.5;

// The zones are built directly in the table with the stamps of the wanted state, so the list can
// be tested without an export or a fetch. The interface is scripted as well: questions get queued
// answers and calls are recorded.
class SyncList : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui);
        // made after the table folder is set
        table = std::make_unique<TOBXML_StrefyPobytu>();
    }
    void TearDown() override { setUi(nullptr); }
    // state 0 local, 1 synchronised, 2 changed here, 3 changed on the server
    TRekBXML_StrefaPobytu &zone(std::int32_t sn, const QString &text, int state,
                                const QString &description = {})
    {
        TRekBXML_StrefaPobytu &r
                = table->NowaStrefa(sn, TOBXML_StrefyPobytu::NazwaStrefy(sn, text), 5, 0);
        r.S_OP = description;
        r.XDATA = kStamp;
        // An id of 0 means the server does not know the zone, and the stamps then play no part.
        // Otherwise the id grows with the table, so it is neither 0 nor repeated.
        r.XID = state == 0 ? 0 : 100 + table->LiczbaRekordow();
        // XMODDATA is compared with XDATA: equal means synchronised, later means changed here,
        // earlier means changed on the server.
        r.XMODDATA = state == 2 ? kStamp + 1 : state == 3 ? kStamp - 1 : kStamp;
        return r;
    }
    // Reads the texts as the list displays them, top to bottom, so a comparison checks both the
    // order and the wording.
    QStringList column(const TStrefyListaSynchroLogika &l, int c)
    {
        QStringList out;
        for (int i = 0; i < l.LiczbaWierszy(); ++i)
            out.push_back(l.Tekst(c, i));
        return out;
    }

    ScriptedUiServices ui;
    std::unique_ptr<TOBXML_StrefyPobytu> table;
};

} // namespace

TEST_F(SyncList, SortsByEachColumnAndFlipsOnTheSameColumn)
{
    zone(100002, QStringLiteral("Baza"), 1, QStringLiteral("b"));
    zone(100001, QStringLiteral("Łódź"), 3, QStringLiteral("a"));
    zone(100001, QStringLiteral("Brama"), 0, QStringLiteral("a"));
    zone(100003, QStringLiteral("Alfa"), 2, QStringLiteral("c"));
    TStrefyListaSynchroLogika l(*table);
    l.NazwaPojazdu = [](std::int32_t sn) {
        return QStringLiteral("P%1").arg(sn);
    };
    // Counts redraw requests: a showing must ask for exactly one, although it both fills and sorts
    // the list.
    int redraws = 0;
    l.Odswiez = [&] {
        ++redraws;
    };
    l.Pokaz();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(l.KolumnaSortowania(), 0);
    EXPECT_FALSE(l.Malejaco());

    struct Step
    {
        int column;
        bool descending;
        QStringList names;
    };
    // names compare by their cp1250 codes: "Ł" (0xA3) comes after the ASCII letters
    const Step steps[] = {
            {-1, false, {"100001;Brama", "100001;Łódź", "100002;Baza", "100003;Alfa"}},
            {TStrefyListaSynchroLogika::KolStrefa,
             false,
             {"100001;Brama", "100001;Łódź", "100002;Baza", "100003;Alfa"}},
            {TStrefyListaSynchroLogika::KolStan,
             false,
             {"100003;Alfa", "100001;Brama", "100001;Łódź", "100002;Baza"}},
            {TStrefyListaSynchroLogika::KolStan,
             true,
             {"100002;Baza", "100001;Łódź", "100001;Brama", "100003;Alfa"}},
            {TStrefyListaSynchroLogika::KolOpis,
             true,
             {"100003;Alfa", "100002;Baza", "100001;Łódź", "100001;Brama"}},
            {TStrefyListaSynchroLogika::KolPojazd,
             true,
             {"100003;Alfa", "100002;Baza", "100001;Łódź", "100001;Brama"}},
            {TStrefyListaSynchroLogika::KolPojazd,
             false,
             {"100001;Brama", "100001;Łódź", "100002;Baza", "100003;Alfa"}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.column);
        // The first step makes no click, so it checks the order that the showing itself produces.
        if (s.column >= 0)
            l.Sortuj(s.column);
        EXPECT_EQ(l.Malejaco(), s.descending);
        EXPECT_EQ(column(l, TStrefyListaSynchroLogika::KolStrefa), s.names);
    }
    // the texts and colours of the rows
    EXPECT_EQ(column(l, TStrefyListaSynchroLogika::KolStan),
              (QStringList{"Lokalny", "Nieaktualny", "Zsynchronizowany", "Lokalnie uaktualniony"}));
    EXPECT_EQ(column(l, TStrefyListaSynchroLogika::KolPojazd),
              (QStringList{"P100001", "P100001", "P100002", "P100003"}));
    // The last step left the list ascending by vehicle, so rows 0 to 3 are local, outdated,
    // synchronised and changed here, and the four colours follow that order.
    EXPECT_EQ(l.Tlo(0), kolorRGB(224, 252, 252));
    EXPECT_EQ(l.Tlo(1), kolorRGB(255, 189, 73));
    EXPECT_EQ(l.Tlo(2), kolorRGB(255, 251, 240));
    EXPECT_EQ(l.Tlo(3), kolorRGB(187, 255, 192));

    // a new showing starts ascending by vehicle again
    l.Sortuj(TStrefyListaSynchroLogika::KolPojazd);
    // Makes sure the list really is descending; without this the reset checked below could pass by
    // accident.
    ASSERT_TRUE(l.Malejaco());
    l.Pokaz();
    EXPECT_FALSE(l.Malejaco());
    EXPECT_EQ(l.Tekst(TStrefyListaSynchroLogika::KolStrefa, 0), QStringLiteral("100001;Brama"));
}

// The list sorts by keys made once per filling; on a random table with repeated serials, names
// and descriptions (Polish letters among them) and states that change between clicks, every
// click must give the order of a stable sort of the previous order by the texts themselves.
TEST_F(SyncList, SortsAsTheTextsThemselvesOnARandomTable)
{
    // The fixed seed makes a failure repeatable, and the generator's sequence is laid down by the
    // C++ standard. Taking a remainder avoids the library's distributions, whose results may
    // differ between implementations.
    std::mt19937 rng(4242);
    const auto pick = [&](int n) {
        return int(rng() % unsigned(n));
    };
    const QStringList words{QStringLiteral("Baza"),  QStringLiteral("baza"), QStringLiteral("Łódź"),
                            QStringLiteral("Brama"), QStringLiteral("Ąb"),   QStringLiteral("")};
    // Seven serials, six words and four digits allow 168 different names, so 300 zones are certain
    // to repeat some. Ties are what this test is after.
    for (int i = 0; i < 300; ++i) {
        const std::int32_t sn = 100001 + pick(7);
        const QString text = words[pick(int(words.size()))] + QString::number(pick(4));
        // names may repeat here: the list must not rely on the table's unique names
        TRekBXML_StrefaPobytu &r
                = table->NowaStrefa(sn, TOBXML_StrefyPobytu::NazwaStrefy(sn, text), 5, 0, false);
        r.S_OP = pick(3) ? words[pick(int(words.size()))] + words[pick(int(words.size()))]
                         : QString();
        r.XDATA = kStamp;
        r.XID = pick(4) ? i + 1 : 0;
        // The stamp lies a day before, on or a day after kStamp, which gives the three states of a
        // zone with an id. Where the id is 0 the zone stays local whatever the stamp.
        r.XMODDATA = kStamp + (pick(3) - 1);
    }
    TStrefyListaSynchroLogika l(*table);
    l.Pokaz();

    // Comparing cp1250 bytes and not QString matters for Polish letters: the two encodings order
    // them differently.
    const auto bytes = [](const QString &t) {
        return toCp1250(t);
    };
    const auto stateText = [&](const TRekBXML_StrefaPobytu *r) {
        return bytes(TOBXML_StrefyPobytu::TekstStanu(TOOgolnaBazaXML::StanSynchronizacji(*r)));
    };
    const auto snName = [&](const TRekBXML_StrefaPobytu *a, const TRekBXML_StrefaPobytu *b) {
        if (a->SN != b->SN)
            return a->SN < b->SN;
        return bytes(a->NAZWA) < bytes(b->NAZWA);
    };
    // The position in this array is the column number passed to Sortuj, so the order here must
    // follow the Kol constants. The zone column breaks ties by state, the description and state
    // columns by serial and then name.
    const std::function<bool(const TRekBXML_StrefaPobytu *, const TRekBXML_StrefaPobytu *)> less[]
            = {snName,
               [&](const TRekBXML_StrefaPobytu *a, const TRekBXML_StrefaPobytu *b) {
                   if (bytes(a->NAZWA) != bytes(b->NAZWA))
                       return bytes(a->NAZWA) < bytes(b->NAZWA);
                   return stateText(a) < stateText(b);
               },
               [&](const TRekBXML_StrefaPobytu *a, const TRekBXML_StrefaPobytu *b) {
                   if (bytes(a->S_OP) != bytes(b->S_OP))
                       return bytes(a->S_OP) < bytes(b->S_OP);
                   return snName(a, b);
               },
               [&](const TRekBXML_StrefaPobytu *a, const TRekBXML_StrefaPobytu *b) {
                   if (stateText(a) != stateText(b))
                       return stateText(a) < stateText(b);
                   return snName(a, b);
               }};

    // the straightforward list: the table's order, sorted by vehicle at the showing
    std::vector<const TRekBXML_StrefaPobytu *> ascending;
    for (int i = 0; i < table->LiczbaRekordow(); ++i)
        ascending.push_back(table->Rekord(i));
    std::stable_sort(ascending.begin(), ascending.end(), less[0]);
    const auto check = [&](int step) {
        // A copy is reversed so that ascending itself stays untouched: the next click sorts on
        // from it, and reversing it in place would change the order of ties from then on.
        std::vector<const TRekBXML_StrefaPobytu *> expected = ascending;
        if (l.Malejaco())
            std::reverse(expected.begin(), expected.end());
        ASSERT_EQ(l.LiczbaWierszy(), int(expected.size()));
        // Records are compared by address, since zones with equal names could otherwise be swapped
        // without notice.
        for (int i = 0; i < l.LiczbaWierszy(); ++i)
            ASSERT_EQ(l.Wiersz(i), expected[size_t(i)]) << "step " << step << ", row " << i;
    };
    check(-1);
    for (int step = 0; step < 40; ++step) {
        // a few states change between the clicks (an export or a fetch in between)
        for (int k = 0; k < 5; ++k) {
            // The same record may be drawn more than once. The list is not told about the changes;
            // the click that follows has to take them into account, which state keys kept from the
            // filling would miss.
            TRekBXML_StrefaPobytu *r = table->Rekord(pick(table->LiczbaRekordow()));
            r->XMODDATA = kStamp + (pick(3) - 1);
        }
        const int column = pick(TStrefyListaSynchroLogika::LiczbaKolumn);
        l.Sortuj(column);
        // Sorting starts from the previous order, so zones equal in this column keep the order
        // left by earlier clicks. A fresh sort from the table's order would differ on such ties.
        std::stable_sort(ascending.begin(), ascending.end(), less[column]);
        check(step);
    }
}

TEST_F(SyncList, AnUnknownVehicleShowsBrakAndTheSerial)
{
    zone(123456, QStringLiteral("X"), 0);
    TStrefyListaSynchroLogika l(*table);
    l.Pokaz();
    // No NazwaPojazdu function is set in this test, so the list has no name to show and falls back
    // on the serial.
    EXPECT_EQ(l.Tekst(TStrefyListaSynchroLogika::KolPojazd, 0), QStringLiteral("Brak:123456"));
}

TEST_F(SyncList, ThePopUpStateItemNamesTheStateOfOneSelectedRow)
{
    // With one serial and the names "0" to "3", the sorted row number equals the state, which the
    // loop over the captions relies on.
    for (int s = 0; s < 4; ++s)
        zone(100001, QString::number(s), s);
    TStrefyListaSynchroLogika l(*table);
    l.Pokaz();
    const char *captions[] = {"Rekord lokalny. Wyeksportuj na serwer", "Rekord zsynchronizowany",
                              "Rekord został zaktualizowany lokalnie. Wyeksportuj",
                              "Rekord został zaktualizowany na serwerze. Zaimportuj"};
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(l.PozycjaStanu({s}), QString::fromUtf8(captions[s])) << s;
    EXPECT_TRUE(l.PozycjaStanu({0, 1}).isEmpty()) << "two rows: disabled";
    EXPECT_TRUE(l.PozycjaStanu({}).isEmpty());
    // Four zones fill rows 0 to 3, so index 4 is the first one past the data and must be ignored,
    // not read.
    EXPECT_TRUE(l.PozycjaStanu({4}).isEmpty()) << "the empty row under the data";
    // the synchronised item does nothing, not even a message
    l.WybranoStan({1}, QStringLiteral("Rekord &zsynchronizowany"));
    EXPECT_TRUE(ui.calls().isEmpty());
}

TEST_F(SyncList, ExportAllMarksSynchronisedZonesAndSavesThemBeforeTheQuestion)
{
    zone(100001, QStringLiteral("A"), 1);
    zone(100001, QStringLiteral("B"), 3);
    zone(100001, QStringLiteral("C"), 0);
    // The file first gets the original stamps, so the changed ones found later can only have been
    // written by the export.
    ASSERT_TRUE(table->Zapisz());
    TStrefyListaSynchroLogika l(*table);
    l.Pokaz();
    ui.queueYesNo(false);
    // The question is answered No, which gives -1 and sends no package. The stamps have been moved
    // and saved by then, and the answer does not take that back.
    EXPECT_EQ(l.EksportujWszystko(), -1);
    EXPECT_TRUE(l.StatusyPaczek().empty()) << "nothing sent after No";
    TOBXML_StrefyPobytu saved;
    ASSERT_TRUE(saved.Wczytaj());
    const int a = saved.IndeksSNNazwy(100001, QStringLiteral("100001;A"));
    const int b = saved.IndeksSNNazwy(100001, QStringLiteral("100001;B"));
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    // Zone A gets a stamp 30 seconds later than the server's, which turns it from synchronised
    // into changed here, state 2. Zone B already differs from the server's stamp and is left a day
    // behind it.
    EXPECT_NEAR(saved.Rekord(a)->XMODDATA, kStamp + 30 * kSekunda, 1e-7);
    EXPECT_EQ(TOOgolnaBazaXML::StanSynchronizacji(*saved.Rekord(a)), 2);
    EXPECT_NEAR(saved.Rekord(b)->XMODDATA, kStamp - 1, 1e-7) << "a differing stamp stays";
}

TEST(CheckListChooser, OnlyAnOkOfThisShowingGivesTheTickedTexts)
{
    TWyborCLBoxLogika w;
    w.Ustaw({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    w.FormShow();
    // Ticked from the end on purpose: the result must follow the order of the list, a and then c,
    // not the order of ticking.
    w.Zaznacz(2, true);
    w.Zaznacz(0, true);
    EXPECT_TRUE(w.Wybrane().isEmpty()) << "not confirmed";
    w.OK();
    EXPECT_EQ(w.Wybrane(), (QStringList{"a", "c"}));
    // the next showing resets the flag: closing it any other way is a cancel
    w.FormShow();
    EXPECT_TRUE(w.Wybrane().isEmpty());
    w.ZaznaczWszystko();
    w.OK();
    EXPECT_EQ(w.Wybrane(), (QStringList{"a", "b", "c"}));
    // The ticks are read when Wybrane is called, so unticking after OK empties the answer. Wynik
    // stays 1, which tells a confirmed empty choice from a cancelled one.
    w.OdznaczWszystko();
    EXPECT_TRUE(w.Wybrane().isEmpty()) << "OK with nothing ticked: an empty choice";
    EXPECT_EQ(w.Wynik, 1);
    // No texts were set, so there is no entry 0 to tick; the call must do nothing, and OK still
    // gives an empty answer.
    TWyborCLBoxLogika empty;
    empty.ZaznaczWszystko();
    empty.Zaznacz(0, true);
    empty.OK();
    EXPECT_TRUE(empty.Wybrane().isEmpty());
}
