// The detailed vehicle picker's logic: rows offered, the filters, the sort, the marks with their
// drag display, and the results of both modes.
#include "shell/WyborPojazdow2.h"

#include <gtest/gtest.h>

using velmo::TDanePojazdu;
using velmo::VehiclePicker;

namespace {

// The defaults stand for a plain vehicle: no registration, TP1 11 and -1 in every category place,
// which the test's category names turn into empty text.
TDanePojazdu vehicle(int id, const char *name, int sn, const char *make, const char *reg = "",
                     int tp1 = 11, std::array<std::int32_t, 4> cats = {-1, -1, -1, -1})
{
    TDanePojazdu v;
    v.Id = id;
    v.Nazwa = QString::fromUtf8(name);
    v.SN = sn;
    v.Marka = QString::fromUtf8(make);
    v.Rejestracja = QString::fromUtf8(reg);
    v.TP1 = tp1;
    v.Kategorie = cats;
    return v;
}

// A picker with its two data sources replaced by fixed ones, so the logic runs without a window or
// a database.
struct Picker : VehiclePicker
{
    explicit Picker(std::vector<TDanePojazdu> fleet = {})
    {
        // By name the ids run 2, 1, 3, 4, so a result in name order can be told from one in the
        // base's order. Bravo and Delta share a registration and a category, Charlie has no
        // registration, and its category 7 has no name. An empty argument means this fleet.
        if (fleet.empty())
            fleet = {vehicle(1, "Bravo", 20, "Kabina", "WX 1", 11, {1, -1, -1, -1}),
                     vehicle(2, "Alfa", 100, "ABC", "WX 2", 15, {2, -1, -1, -1}),
                     vehicle(3, "Charlie", 3, "Łada", "", 15, {7, -1, -1, -1}),
                     vehicle(4, "Delta", 44, "Zubr", "WX 1", 11, {1, -1, -1, -1})};
        // The fleet is captured by copy, because the constructor's argument is gone when the
        // picker asks for it.
        pojazdy = [fleet] {
            return fleet;
        };
        nazwaKategorii = [](std::int32_t id) {
            if (id < 0)
                return QString();
            return id == 1   ? QStringLiteral("Ciężarowe")
                   : id == 2 ? QStringLiteral("Osobowe")
                             : QStringLiteral("Brak w bazie");
        };
    }
    // The names in the order shown, after filtering and sorting.
    std::vector<QString> names() const
    {
        std::vector<QString> v;
        for (int i = 0; i < LiczbaWidocznych(); ++i)
            v.push_back(Tekst(i, 1));
        return v;
    }
    // The ids in the order the picker left them in Wybrane; the order matters in the checks.
    std::vector<std::int32_t> chosen() const
    {
        std::vector<std::int32_t> v;
        for (const auto &w : Wybrane)
            v.push_back(w.IdPojazdu);
        return v;
    }
};

using Names = std::vector<QString>;

} // namespace

TEST(VehiclePicker, RowsOffered)
{
    struct Case
    {
        const char *what;
        std::int32_t skip, tp1;
        std::unordered_set<std::int32_t> allowed;
        Names expected;
    };
    // PomijanyPojazd is compared with the vehicle's id, but DozwoloneSN with serial numbers: 3 and
    // 44 are Charlie and Delta. An empty set allows every vehicle.
    const Case cases[] = {
            {"all", 0, 0, {}, {"Alfa", "Bravo", "Charlie", "Delta"}},
            {"-1 skips none", -1, 0, {}, {"Alfa", "Bravo", "Charlie", "Delta"}},
            {"an editor's own vehicle", 2, 0, {}, {"Bravo", "Charlie", "Delta"}},
            {"TP1 15", 0, 15, {}, {"Alfa", "Charlie"}},
            {"allowed serial numbers", 0, 0, {3, 44}, {"Charlie", "Delta"}},
    };
    for (const Case &c : cases) {
        Picker p;
        // All three limits are set before Pokaz, which offers the rows by them.
        p.PomijanyPojazd = c.skip;
        p.FiltrTP1 = c.tp1;
        p.DozwoloneSN = c.allowed;
        p.Pokaz();
        EXPECT_EQ(p.names(), c.expected) << c.what;
    }
    Picker p;
    p.FiltrTP1 = 15;
    p.Pokaz();
    p.Zamknij();
    EXPECT_EQ(p.FiltrTP1, 0) << "only for that one showing";
    p.Pokaz();
    EXPECT_EQ(p.LiczbaWidocznych(), 4);
    // Sorted by name, row 0 is Alfa with category 2 and row 2 is Charlie with the unknown 7.
    EXPECT_EQ(p.Tekst(0, 4), QStringLiteral("Osobowe"));
    EXPECT_EQ(p.Tekst(2, 4), QStringLiteral("Brak w bazie"));
    // Column 0 is the row's number, not the id: Alfa is first here but has id 2.
    EXPECT_EQ(p.Tekst(0, 0), QStringLiteral("1"));
}

TEST(VehiclePicker, FiltersMatchPartsWithAsciiUpperCase)
{
    struct Case
    {
        int box;
        const char *text;
        Names expected;
    };
    // Only a to z are raised to upper case, on both sides: "ciężar" and "Ciężarowe" become
    // "CIężAR" and "CIężAROWE", which match. Serial numbers are searched as text, so "0" finds 20
    // and 100 but not 3 or 44.
    const Case cases[] = {
            {VehiclePicker::Marka, "ab", {"Alfa", "Bravo"}}, // Kabina and ABC
            {VehiclePicker::Marka, "ł", {}},                 // lower-case ł does not find Ł
            {VehiclePicker::Marka, "Ł", {"Charlie"}},
            {VehiclePicker::NumerSeryjny, "0", {"Alfa", "Bravo"}},
            {VehiclePicker::Rejestracja, "wx 1", {"Bravo", "Delta"}},
            {VehiclePicker::Kat1, "ciężar", {"Bravo", "Delta"}}, // ę, ż stay lower case
            {VehiclePicker::Haslo, "x", {}},                     // an empty value never matches
            {VehiclePicker::Kierowca, "a", {}},
            {VehiclePicker::Kod, "", {"Alfa", "Bravo", "Charlie", "Delta"}},
    };
    for (const Case &c : cases) {
        // A new picker for each case, so that one filter does not narrow the next.
        Picker p;
        p.Pokaz();
        p.UstawFiltr(c.box, QString::fromUtf8(c.text));
        EXPECT_EQ(p.names(), c.expected) << c.box << " " << c.text;
    }
    // two boxes at once
    Picker p;
    p.Pokaz();
    // The boxes are combined: "WX" leaves Alfa, Bravo and Delta, and "elt" then leaves Delta
    // alone.
    p.UstawFiltr(VehiclePicker::Rejestracja, QStringLiteral("WX"));
    p.UstawFiltr(VehiclePicker::Kod, QStringLiteral("elt"));
    EXPECT_EQ(p.names(), (Names{"Delta"}));
}

TEST(VehiclePicker, FilterLists)
{
    Picker p;
    p.Pokaz();
    // Charlie's empty registration is left out, so four vehicles give three entries.
    EXPECT_EQ(p.ListaFiltru(VehiclePicker::Rejestracja), (QStringList{"WX 1", "WX 1", "WX 2"}))
            << "registrations keep repeats";
    EXPECT_EQ(p.ListaFiltru(VehiclePicker::Kat1),
              (QStringList{"Brak w bazie", "Ciężarowe", "Osobowe"}))
            << "categories once each";
    // The order follows the Polish alphabet: by character code "Łada" would come after "Zubr".
    EXPECT_EQ(p.ListaFiltru(VehiclePicker::Marka), (QStringList{"ABC", "Kabina", "Łada", "Zubr"}))
            << "alphabetical, case ignored";
    EXPECT_EQ(p.ListaFiltru(VehiclePicker::NumerSeryjny).size(), 4);
    EXPECT_TRUE(p.ListaFiltru(VehiclePicker::Telefon).isEmpty());
}

TEST(VehiclePicker, SortByHeaderClicks)
{
    Picker p;
    p.Pokaz();
    EXPECT_EQ(p.names(), (Names{"Alfa", "Bravo", "Charlie", "Delta"}));
    p.KliknijNaglowek(2); // serial numbers as text: 100 before 20
    // As text the serial numbers run 100, 20, 3, 44, which happens to be the name order too, so
    // column 2 is checked as well.
    EXPECT_EQ(p.names(), (Names{"Alfa", "Bravo", "Charlie", "Delta"}));
    EXPECT_EQ(p.Tekst(0, 2), QStringLiteral("100"));
    EXPECT_EQ(p.Tekst(1, 2), QStringLiteral("20"));
    p.KliknijNaglowek(2); // reversed
    EXPECT_EQ(p.Tekst(0, 2), QStringLiteral("44"));
    EXPECT_FALSE(p.Rosnaco());
    p.KliknijNaglowek(3); // registration, direction kept (descending), equal ones by name
    // Descending applies to the names of equal registrations too: Alfa with WX 2, then Delta
    // before Bravo with WX 1, and Charlie with none at the end.
    EXPECT_EQ(p.names(), (Names{"Alfa", "Delta", "Bravo", "Charlie"}));
    p.KliknijNaglowek(3);
    EXPECT_EQ(p.names(), (Names{"Charlie", "Bravo", "Delta", "Alfa"}));
}

TEST(VehiclePicker, PreselectedFilteredAndNothingVisible)
{
    Picker p;
    p.WyczyscWybor();
    // Each entry is a vehicle id and a filler value. Pokaz turns the entries into marks, and
    // Potwierdz builds the list anew from the marks in name order, so 3, 2 comes back as 2, 3.
    p.Wybrane = {{3, 88}, {2, 88}};
    p.Pokaz();
    EXPECT_TRUE(p.Znacznik(3));
    EXPECT_FALSE(p.Znacznik(1));
    p.Potwierdz(0);
    EXPECT_EQ(p.Wynik, 1);
    EXPECT_EQ(p.chosen(), (std::vector<std::int32_t>{2, 3})) << "name order, no click";
    EXPECT_EQ(p.WybraneKolejno.size(), 2u);

    // marked, then filtered out of view: still chosen
    Picker q;
    q.Pokaz();
    q.OdwrocZnacznik(0); // Alfa
    q.UstawFiltr(VehiclePicker::Kod, QStringLiteral("Bravo"));
    // OdwrocZnacznik takes a visible row, not an id: after the filter, row 0 is Bravo, while Alfa
    // keeps its mark out of sight.
    q.OdwrocZnacznik(0); // Bravo
    q.Potwierdz(0);
    EXPECT_EQ(q.chosen(), (std::vector<std::int32_t>{2, 1}));

    // every row filtered out: nothing
    Picker r;
    r.Wybrane = {{1, 88}};
    r.Pokaz();
    r.UstawFiltr(VehiclePicker::Kod, QStringLiteral("nikt"));
    // With no visible row there is no current one, hence -1. The mark on vehicle 1 does not count
    // then, unlike in the case above where some row was visible.
    r.Potwierdz(-1);
    EXPECT_EQ(r.Wynik, 0);
}

TEST(VehiclePicker, ConfirmedChoiceSortsAscendingAgain)
{
    Picker p;
    p.Pokaz();
    // A click on the row number column reverses the order at once, without becoming the sort
    // column first.
    p.KliknijNaglowek(0);
    EXPECT_FALSE(p.Rosnaco());
    p.Potwierdz(0);
    // The descending order does not outlast the confirmed choice: the next showing starts from
    // Alfa.
    p.Pokaz();
    EXPECT_TRUE(p.Rosnaco());
    EXPECT_EQ(p.names().front(), QStringLiteral("Alfa"));
}

TEST(VehiclePicker, OneVehicleMode)
{
    Picker p;
    // In mode 'P' Potwierdz takes the visible row it is given, and Wynik is the vehicle's id. In
    // mode 'W' Wynik is just 1 for a confirmed choice.
    p.TrybWyboru = 'P';
    p.Pokaz();
    p.Potwierdz(2); // no mark needed
    EXPECT_EQ(p.Wynik, 3);
    EXPECT_EQ(p.WybranaNazwa, QStringLiteral("Charlie"));
    EXPECT_EQ(p.WybranySN, 3);
}

TEST(VehiclePicker, DragShowsThenCommitsMarks)
{
    Picker p;
    p.Pokaz();
    p.OdwrocZnacznik(2); // Charlie marked beforehand
    // A drag works on the shown marks only; the kept ones change when ZatwierdzZnaczniki runs at
    // the release.
    p.PoczatekPrzeciagania();
    p.PrzeciagnijDo(1);
    EXPECT_TRUE(p.PokazanyZnacznikWiersza(1));
    EXPECT_FALSE(p.ZnacznikWiersza(1)) << "only shown while the button is held";
    // The pointer jumps from row 1 to row 3. Row 2 in between must flip as well, and as Charlie
    // was marked, its shown mark goes off.
    p.PrzeciagnijDo(3); // rows 2 and 3 flip their shown marks
    EXPECT_FALSE(p.PokazanyZnacznikWiersza(2));
    EXPECT_TRUE(p.PokazanyZnacznikWiersza(3));
    EXPECT_FALSE(p.PokazanyZnacznikWiersza(0)) << "the row under the press is not changed";
    // From here the shown marks are the kept ones: Bravo and Delta are on, Charlie is off.
    p.ZatwierdzZnaczniki();
    EXPECT_TRUE(p.ZnacznikWiersza(1));
    EXPECT_FALSE(p.ZnacznikWiersza(2));
    EXPECT_TRUE(p.ZnacznikWiersza(3));

    // marking or unmarking all visible rows leaves the hidden ones alone
    p.UstawFiltr(VehiclePicker::Kod, QStringLiteral("ar")); // Charlie only
    p.ZaznaczWidoczne(true);
    p.UstawFiltr(VehiclePicker::Kod, QStringLiteral("elt")); // Delta only
    p.ZaznaczWidoczne(false);
    // The filter is cleared first, so that rows 0 to 3 are the whole fleet again. Bravo was hidden
    // during both calls and keeps its mark from the drag.
    p.UstawFiltr(VehiclePicker::Kod, QString());
    EXPECT_FALSE(p.ZnacznikWiersza(0));
    EXPECT_TRUE(p.ZnacznikWiersza(1));
    EXPECT_TRUE(p.ZnacznikWiersza(2));
    EXPECT_FALSE(p.ZnacznikWiersza(3));
    p.UstawFiltr(VehiclePicker::Kod, QStringLiteral("ar"));
    // An empty field keeps its place between the semicolons.
    EXPECT_EQ(p.ListaWidocznych(), (QStringList{"Charlie;;3"}));
}

TEST(VehiclePicker, AllVehiclesWithoutShowing)
{
    Picker p;
    // An old entry for a vehicle outside the fleet; it must not survive the new choice.
    p.Wybrane = {{9, 88}};
    // Needs no Pokaz before it, so no sorting has taken place: the name order would be 2, 1, 3, 4.
    p.WybierzWszystkie();
    EXPECT_EQ(p.Wynik, 1);
    EXPECT_EQ(p.chosen(), (std::vector<std::int32_t>{1, 2, 3, 4})) << "in the base's order";
    EXPECT_TRUE(p.WybraneKolejno.empty());
}

// The report windows' calls: the mode is set whatever the picker held, the list comes back
// marked, and a cancelled or empty choice gives nothing (a stale answer is not reused).
TEST(VehiclePicker, ReportWindowChoices)
{
    Picker p;
    // All four values are leftovers that would spoil the choice: the wrong mode, a skipped
    // vehicle, a limit to one serial number and a result that looks confirmed.
    p.TrybWyboru = 'W';
    p.PomijanyPojazd = 4;
    p.DozwoloneSN = {20};
    p.Wynik = 1; // left from an earlier showing
    EXPECT_EQ(velmo::wybierzJedenPojazd(p, [&] { p.Pokaz(); }), -1) << "closed without OK";
    // The callback takes the place of the modal showing, so its checks see the picker as the
    // helper has prepared it. Four visible rows prove that the skipped vehicle and the serial
    // limit are gone.
    EXPECT_EQ(velmo::wybierzJedenPojazd(p, [&] {
                  EXPECT_EQ(p.TrybWyboru, 'P');
                  EXPECT_TRUE(p.DozwoloneSN.empty());
                  p.Pokaz();
                  EXPECT_EQ(p.LiczbaWidocznych(), 4);
                  p.Potwierdz(2);
              }),
              3);

    struct Case
    {
        std::vector<std::int32_t> preset;
        std::vector<std::int32_t> toggle; // visible rows flipped before OK; -1: cancel
        std::vector<std::int32_t> want;
    };
    // Rows are counted in name order: 0 is Alfa (2), 1 Bravo (1), 2 Charlie (3) and 3 Delta (4).
    // So rows 1 and 3 with no preset give 1 and 4.
    const std::vector<Case> cases = {
            {{1, 3}, {}, {1, 3}},             // preset kept, sorted by name: Bravo, Charlie
            {{1, 3}, {0}, {2, 1, 3}},         // row 0 (Alfa) added
            {{4}, {3}, {}},                   // the one vehicle unmarked: empty choice
            {{2, 4}, {-1}, {}},               // cancelled
            {{}, {1, 3}, {1, 4}},             // nothing preset
    };
    for (const Case &c : cases) {
        // Set again in every round, so each call has to reset it; otherwise Alfa would be missing
        // from the rows and the row numbers would shift.
        p.PomijanyPojazd = 2;
        const std::vector<std::int32_t> got = velmo::wybierzWielePojazdow(p, c.preset, [&] {
            EXPECT_EQ(p.TrybWyboru, 'W');
            EXPECT_EQ(p.PomijanyPojazd, 0);
            for (const auto &w : p.Wybrane)
                EXPECT_EQ(w.Zapas, 88);
            p.Pokaz();
            for (std::int32_t id : c.preset)
                EXPECT_TRUE(p.Znacznik(id)) << id;
            // Returning without Potwierdz is the cancelled window. The preset 2 and 4 must then
            // not come back as if they had been chosen.
            if (!c.toggle.empty() && c.toggle.front() < 0)
                return;
            for (std::int32_t row : c.toggle)
                p.OdwrocZnacznik(row);
            p.Potwierdz(0);
        });
        EXPECT_EQ(got, c.want) << "preset " << c.preset.size();
    }
}
