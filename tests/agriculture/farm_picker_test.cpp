// The farm vehicle picker's rows and results, apart from its window: every vehicle but the
// excluded one in Polish name order, category and engine type names, the rows to select at a
// showing, and "OK" in both modes.
#include "agriculture/Qarn_WyborPojazdow2.h"
#include "core/PomoceVL.h"

#include <gtest/gtest.h>

using velmo::FarmVehiclePicker;
using velmo::TPojazdDoWyboru;

namespace {

std::vector<TPojazdDoWyboru> fpFleet()
{
    std::vector<TPojazdDoWyboru> v(5);
    const char *names[] = {"zetor 5211", "Ursus C-360", "Łada Niva", "bizon Z056", "Lamborghini"};
    for (int i = 0; i < 5; ++i) {
        v[static_cast<size_t>(i)].Id = 100 + i;
        v[static_cast<size_t>(i)].SN = 5000 + i;
        v[static_cast<size_t>(i)].Nazwa = QString::fromUtf8(names[i]);
        v[static_cast<size_t>(i)].TypSilnika = i; // 0 .. 4
        v[static_cast<size_t>(i)].Kategorie = {1, 7, -1, 1};
    }
    return v;
}

FarmVehiclePicker fpPicker()
{
    FarmVehiclePicker p;
    p.pojazdy = fpFleet;
    p.nazwaKategorii = [](std::int32_t id) {
        if (id < 0)
            return QString();
        return id == 1 ? QStringLiteral("Rolnicze") : QStringLiteral("Brak w bazie");
    };
    return p;
}

} // namespace

TEST(FarmPickerRows, PolishNameOrderExcludedVehicleAndTexts)
{
    PomoceVL::TypySilnika
            = {QStringLiteral("Benzyna"), QStringLiteral("Diesel"), QStringLiteral("Gaz")};
    FarmVehiclePicker p = fpPicker();
    p.PomijanyPojazd = 101; // Ursus
    p.WypelnijPojazdy();
    const auto &rows = p.Wiersze().Wiersze();
    ASSERT_EQ(rows.size(), 4u);
    QStringList names;
    for (const auto &r : rows)
        names << r.Nazwa;
    // case does not matter; "Ł" after "L"
    EXPECT_EQ(names, (QStringList{QStringLiteral("bizon Z056"), QStringLiteral("Lamborghini"),
                                  QStringLiteral("Łada Niva"), QStringLiteral("zetor 5211")}));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Numer, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].Indeks, static_cast<int>(i));
    }
    struct Case
    {
        size_t row;
        int id;
        const char *engine;
    };
    const Case cases[] = {{0, 103, "Gaz"}, {1, 104, ""}, {2, 102, "Diesel"}, {3, 100, ""}};
    for (const Case &c : cases) {
        EXPECT_EQ(rows[c.row].IdPojazdu, c.id);
        EXPECT_EQ(rows[c.row].TypSilnika, QString::fromUtf8(c.engine)) << c.row;
        EXPECT_EQ(rows[c.row].SN, QString::number(c.id - 100 + 5000));
    }
    EXPECT_EQ(rows[0].Kategorie[0], QStringLiteral("Rolnicze"));
    EXPECT_EQ(rows[0].Kategorie[1], QStringLiteral("Brak w bazie"));
    EXPECT_EQ(rows[0].Kategorie[2], QString());
    EXPECT_TRUE(rows[0].Dodatkowy1.isEmpty() && rows[0].Dodatkowy2.isEmpty());
    velmo::TRekWierszPojazdu copy;
    EXPECT_TRUE(p.Wiersze().Pobierz(3, copy));
    EXPECT_EQ(copy, rows[3]);
    EXPECT_FALSE(p.Wiersze().Pobierz(4, copy));
    // without an excluded vehicle every vehicle is listed
    p.PomijanyPojazd = 0;
    p.Pokaz();
    EXPECT_EQ(p.Wiersze().Liczba(), 5);
    PomoceVL::TypySilnika = {};
}

TEST(FarmPickerResults, ConfirmingInBothModes)
{
    FarmVehiclePicker p = fpPicker();
    p.Wybrane = {{102, 88}, {999, 88}, {100, 88}, {102, 88}}; // an unknown id, a repeated one
    p.Pokaz(); // bizon, Lamborghini, Łada, Ursus, zetor
    EXPECT_EQ(p.WierszeWybranych(), (std::vector<int>{2, 4}));

    struct Case
    {
        char mode;
        std::vector<int> rows;
        int result;
        std::vector<int> chosen; // 'W': the list afterwards
        const char *name;        // 'P'
    };
    const Case cases[] = {
            {'W', {0, 2, 4}, 1, {103, 102, 100}, ""},
            {'W', {}, 0, {102, 999, 100, 102}, ""}, // nothing selected: the list stays
            {'P', {1}, 104, {102, 999, 100, 102}, "Lamborghini"},
            {'P', {3, 0}, 101, {102, 999, 100, 102}, "Ursus C-360"}, // the first row counts
            {'P', {}, 0, {102, 999, 100, 102}, ""},
    };
    for (const Case &c : cases) {
        FarmVehiclePicker q = fpPicker();
        q.TrybWyboru = c.mode;
        q.Wybrane = {{102, 88}, {999, 88}, {100, 88}, {102, 88}};
        q.Pokaz();
        q.Potwierdz(c.rows);
        EXPECT_EQ(q.Wynik, c.result) << c.mode << c.rows.size();
        std::vector<int> ids;
        for (const auto &w : q.Wybrane) {
            ids.push_back(w.IdPojazdu);
            if (c.result == 1) {
                EXPECT_EQ(w.Zapas, 0); // the picker sets no mark
            }
        }
        EXPECT_EQ(ids, c.chosen);
        EXPECT_EQ(q.WybranaNazwa, QString::fromUtf8(c.name));
    }
    // a new showing forgets the former result
    p.TrybWyboru = 'P';
    p.Potwierdz({0});
    EXPECT_EQ(p.Wynik, 103);
    p.Pokaz();
    EXPECT_EQ(p.Wynik, 0);
}
