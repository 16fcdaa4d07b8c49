// The area picker without its window: loading from the area file at every showing, the filters,
// the sort orders, the marks under a filter and of ids not listed, the single pick's results
// (the server id under RodzajObszarow 1), the special choices and the ways of choosing.
#include "maps/WyborObszarowLogika.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"
#include "tables/TablesTestSupport.h"

#include <gtest/gtest.h>

using namespace velmo;

namespace {

struct Area
{
    std::int32_t id;
    const char *name;
    const char *k1 = "";
    const char *k2 = "";
    const char *k3 = "";
    bool zone = false;
    std::int32_t serverId = 0; // above 0: a server area
};

class AreaPicker : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui_);
        p.ZamknijOkno = [this] { ++closed; };
    }
    void TearDown() override { setUi(nullptr); }

    void write(std::initializer_list<Area> areas)
    {
        TOBXML_Obszary t;
        for (const Area &a : areas) {
            auto r = std::make_unique<TRekObszary>();
            r->ID = a.id;
            r->IDSRV = a.serverId;
            r->L1 = a.serverId > 0 ? 1 : 0;
            r->NZ = QString::fromUtf8(a.name);
            r->K1 = QString::fromUtf8(a.k1);
            r->K2 = QString::fromUtf8(a.k2);
            r->K3 = QString::fromUtf8(a.k3);
            r->B1 = a.zone ? 1 : 0;
            r->WW = {{19000000 + a.id * 1000, 52000000},
                     {19100000 + a.id * 1000, 52100000},
                     {19200000 + a.id * 1000, 52000000}};
            t.Dodaj(std::move(r));
        }
        ASSERT_TRUE(t.Zapisz());
    }
    QStringList names() const
    {
        QStringList out;
        for (int i = 1; i <= p.LiczbaWidocznych(); ++i)
            out << p.Widoczny(i)->Nazwa;
        return out;
    }
    std::vector<std::int32_t> chosen() const
    {
        std::vector<std::int32_t> v = p.Wybrane;
        std::sort(v.begin(), v.end());
        return v;
    }

    ScriptedUiServices ui_;
    TWyborObszarowLogika p;
    int closed = 0;
};

TEST_F(AreaPicker, FiltersByCategoryKindAndNameWithTheAToZCaseRule)
{
    write({{1, "Magazyn", "Klienci", "Wschód", "", false},
           {2, "magazyn nocny", "KLIENCI stali", "", "", true},
           {3, "Łódź baza", "Ślązacy", "", "", false},
           {4, "Baza", "", "", "", false}});
    p.Tryb = 'P';
    p.Pokaz();
    ASSERT_EQ(p.LiczbaWidocznych(), 4);

    struct Case
    {
        const char *kat1, *filtr;
        bool obszar, strefa;
        QStringList expected;
    } cases[] = {
            {"lien", "", true, true, {"magazyn nocny", "Magazyn"}}, // a part, either case
            {"ślą", "", true, true, {}},          // a Polish letter matches only itself
            {"Ślą", "", true, true, {"Łódź baza"}},
            {"", "MAGAZYN", true, false, {"Magazyn"}}, // zones not ticked
            {"", "magazyn", false, true, {"magazyn nocny"}},
            {"", "łódź", true, true, {}},
            {"", "baza", true, true, {"Baza", "Łódź baza"}},
            {"", "", false, false, {}},
    };
    for (const Case &c : cases) {
        p.Kat1 = QString::fromUtf8(c.kat1);
        p.Filtr = QString::fromUtf8(c.filtr);
        p.Obszar = c.obszar;
        p.Strefa = c.strefa;
        p.Filtruj();
        QStringList got = names();
        QStringList want = c.expected;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << c.kat1 << "/" << c.filtr;
        EXPECT_GE(p.LiczbaWierszySiatki(), 1);
    }
}

TEST_F(AreaPicker, LoadsItsOwnTableAtEveryShowingWithEmptyCategoryBoxes)
{
    write({{1, "A", "b", "", ""}, {2, "B", "B", "", ""}, {3, "C", "a", "", ""}});
    p.Pokaz();
    EXPECT_EQ(p.ListaK1, (QStringList{"a", "b"})); // sorted ignoring case, first of a run kept
    p.Kat1 = QStringLiteral("a");
    p.Filtr = QStringLiteral("X");
    write({{1, "A"}, {2, "B"}, {5, "X1"}});
    p.Pokaz();
    EXPECT_TRUE(p.Kat1.isEmpty());
    EXPECT_EQ(p.Filtr, QStringLiteral("X")); // the name filter survives
    EXPECT_EQ(names(), (QStringList{"X1"}));
    EXPECT_EQ(p.Pozycje().size(), 3u);
}

TEST_F(AreaPicker, TheNameFilterAppliesOnTheSecondTickAfterTyping)
{
    write({{1, "Alfa"}, {2, "Beta"}});
    p.Pokaz();
    p.ZmianaFiltru(QStringLiteral("al"));
    EXPECT_EQ(p.LiczbaWidocznych(), 2);
    p.TykFiltru();
    EXPECT_EQ(p.LiczbaWidocznych(), 2);
    p.ZmianaFiltru(QStringLiteral("alf")); // typing again restarts the countdown
    p.TykFiltru();
    EXPECT_EQ(p.LiczbaWidocznych(), 2);
    p.TykFiltru();
    EXPECT_EQ(names(), (QStringList{"Alfa"}));
}

TEST_F(AreaPicker, SortsByNameKindAndCategoriesWithoutDescendingOrder)
{
    write({{1, "b", "Y"}, {2, "a", ""}, {3, "C", "X"}, {4, "e", "X", "", "", true}, {5, "D", ""}});
    p.Pokaz();
    // by name (column 0 too): cp1250 codes, case-sensitive
    EXPECT_EQ(names(), (QStringList{"C", "D", "a", "b", "e"}));
    p.KliknietoNaglowek(TWyborObszarowLogika::KolRodzaj);
    EXPECT_EQ(names(), (QStringList{"e", "C", "D", "a", "b"})); // zones before areas
    p.KliknietoNaglowek(TWyborObszarowLogika::KolK1);
    // empty categories last, equal categories by name
    EXPECT_EQ(names(), (QStringList{"C", "e", "b", "D", "a"}));
    p.KliknietoNaglowek(TWyborObszarowLogika::KolK1); // the current column: nothing changes
    EXPECT_EQ(p.KolumnaSortowania(), int(TWyborObszarowLogika::KolK1));
    EXPECT_EQ(names(), (QStringList{"C", "e", "b", "D", "a"}));
    EXPECT_EQ(p.TekstKomorki(TWyborObszarowLogika::KolRodzaj, 2), QStringLiteral("Strefa"));
    EXPECT_EQ(p.TekstKomorki(TWyborObszarowLogika::KolK1, 0), QStringLiteral("Kategoria1"));
}

TEST_F(AreaPicker, MarksUnderAFilterAndIdsNotListed)
{
    write({{1, "Alfa", "", "", "", false, 1}, {2, "Beta", "", "", "", false, 2},
           {3, "Gamma"}, {4, "Delta", "", "", "", false, 4}});
    struct Case
    {
        std::uint8_t rodzaj;
        bool accept;
        std::vector<std::int32_t> expected;
    } cases[] = {
            // 3 is local: not listed under server areas only, dropped on OK, kept on cancel
            {1, true, {1, 2}},
            {1, false, {1, 3, 99}},
            {0, true, {1, 2, 3}}, // 99 (deleted) dropped, 2 hidden by the filter kept
    };
    for (const Case &c : cases) {
        p.WyczyscWybrane();
        p.Wybrane = {1, 3, 99};
        p.Tryb = 'W';
        p.RodzajObszarow = c.rodzaj;
        p.Filtr.clear();
        p.Pokaz();
        EXPECT_TRUE(p.CzyZaznaczony(1));
        p.ZmianaFiltru(QStringLiteral("bet"));
        p.TykFiltru();
        p.TykFiltru();
        ASSERT_EQ(names(), (QStringList{"Beta"}));
        p.Klawisz(Qt::Key_Space, false); // chooses Beta
        p.ZaznaczWszystko(true);         // the shown ones only
        EXPECT_FALSE(p.CzyZaznaczony(4));
        if (c.accept) {
            p.Akceptuj();
            EXPECT_EQ(p.Wynik, 1);
        }
        EXPECT_EQ(chosen(), c.expected) << int(c.rodzaj) << c.accept;
        EXPECT_EQ(p.TloKomorki(1, 1), kolorRGB(150, 150, 200));
        EXPECT_EQ(p.KolorTekstu(1), kKolorBialy);
    }
}

TEST_F(AreaPicker, SinglePickResultsAndServerIds)
{
    write({{5, "Lokalny"}, {7, "Serwerowy", "", "", "", false, 70}});
    p.Tryb = 'P';
    p.RodzajObszarow = 0;
    p.Pokaz();
    p.UstawBiezacyWiersz(2);
    p.PodwojneKlikniecie(); // accepts in a single pick
    EXPECT_EQ(p.Wynik, 7);
    EXPECT_EQ(p.WynikIdSerwera, 70);
    EXPECT_EQ(p.WynikNazwa, QStringLiteral("Serwerowy"));
    EXPECT_NEAR(p.WynikX1, 19.007, 1e-9);
    EXPECT_NEAR(p.WynikY2, 52.1, 1e-9);
    EXPECT_EQ(closed, 1);

    // a later caller that does not set RodzajObszarow gets what the earlier one left
    p.RodzajObszarow = 1;
    p.Pokaz();
    EXPECT_EQ(p.Wynik, 0);
    EXPECT_EQ(names(), (QStringList{"Serwerowy"}));
    p.Pokaz();
    p.Klawisz(Qt::Key_Return, false);
    EXPECT_EQ(p.Wynik, 70);

    // an empty view: OK is a cancel, the last pick's fields stay
    p.Filtr = QStringLiteral("nic");
    p.Pokaz();
    EXPECT_EQ(p.LiczbaWierszySiatki(), 1);
    EXPECT_EQ(p.Widoczny(1), nullptr);
    p.Akceptuj();
    EXPECT_EQ(p.Wynik, 0);
    EXPECT_EQ(p.WynikNazwa, QStringLiteral("Serwerowy"));
    EXPECT_EQ(closed, 3);
}

TEST_F(AreaPicker, SpecialChoices)
{
    write({{1, "A", "Klienci"}});
    p.Tryb = 'W';
    p.PokazWyboryWyjatkowe = true;
    p.Wybrane = {1};
    const struct
    {
        std::int32_t id;
        const char *name;
    } cases[] = {{-100100, "Cały teren"},
                 {-100101, "Dowolny zdefiniowany"},
                 {-100102, "Poza jakimkolwiek obszarem"}};
    for (const auto &c : cases) {
        p.Pokaz();
        EXPECT_TRUE(p.WyborWyjatkowy(c.id));
        EXPECT_EQ(p.Wynik, c.id);
        EXPECT_EQ(p.WynikNazwa, QString::fromUtf8(c.name));
    }
    p.Pokaz();
    EXPECT_FALSE(p.WyborWyjatkowy(-100103)); // no category chosen: warned, kept open
    EXPECT_EQ(p.Wynik, 0);
    EXPECT_EQ(ui_.messages(), (QStringList{QStringLiteral("Proszę wybrać kategorie")}));
    EXPECT_EQ(ui_.callsOf(QStringLiteral("message")).front().caption, QStringLiteral("Uwaga"));
    p.Kat2 = QStringLiteral("x");
    EXPECT_TRUE(p.WyborWyjatkowy(-100103));
    EXPECT_EQ(p.WynikNazwa, QStringLiteral("Wg kategorii"));
    EXPECT_EQ(closed, 4);
    EXPECT_EQ(p.Wybrane, (std::vector<std::int32_t>{1}));
}

TEST_F(AreaPicker, DraggingTogglesTheRowsEnteredButNotTheStartRow)
{
    write({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}, {6, "F"}});
    p.Tryb = 'W';
    p.Pokaz();
    p.UstawBiezacyWiersz(3); // the grid selects the pressed row first
    p.MyszWcisnieta(3);
    p.UstawBiezacyWiersz(3);
    p.UstawBiezacyWiersz(4);
    p.UstawBiezacyWiersz(4);
    p.UstawBiezacyWiersz(5);
    p.MyszZwolniona();
    p.UstawBiezacyWiersz(6); // after the release nothing toggles
    std::vector<bool> marks;
    for (int r = 1; r <= 6; ++r)
        marks.push_back(p.CzyZaznaczony(p.Widoczny(r)->Id));
    EXPECT_EQ(marks, (std::vector<bool>{false, false, false, true, true, false}));

    // Shift with the arrows toggles the row being left; a plain click toggles nothing
    p.UstawBiezacyWiersz(1);
    p.Klawisz(Qt::Key_Shift, false);
    EXPECT_FALSE(p.Klawisz(Qt::Key_Down, true));
    p.ZwolnionoShift();
    p.Klawisz(Qt::Key_Down, false);
    p.MyszWcisnieta(2);
    p.MyszZwolniona();
    EXPECT_TRUE(p.CzyZaznaczony(1));
    EXPECT_FALSE(p.CzyZaznaczony(2));
    p.Tryb = 'P'; // no drag toggling in a single pick
    p.MyszWcisnieta(1);
    p.UstawBiezacyWiersz(2);
    EXPECT_FALSE(p.CzyZaznaczony(2));
}

} // namespace
