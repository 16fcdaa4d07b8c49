// The cells of the trips report: one table over the columns' rules (a start at midnight with
// " 00:00", distances in whole kilometres or with a tenth, "Paliwo (can)", "Do przeglądu" by engine
// hours or by kilometres, the stay limits of an area, the kinds that leave a cell empty) and the
// title row.
#include "reporting/trips/EV_PrzejazdyKomorki.h"

#include "core/RoboczeDaty.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace K = EV_PrzejazdyKomorki;
namespace W = EV_PrzejazdyWiersze;
constexpr double kDzien = 46092; // 2026-03-11
// Times here are day numbers with the time of day as the fraction, so one minute is 1/1440 and 8 *
// 60 * kMin is 08:00.
constexpr double kMin = 1.0 / 1440;

// Leaving out koniec keeps the end time as a new record has it. That is how the table gets its row
// without an end; passing 0 does the same.
TRekEkran wiersz(int rodzaj, double start, double koniec = 0)
{
    TRekEkran w;
    w.Rodzaj = rodzaj;
    w.Start.UstawCzas(start);
    if (koniec > 0)
        w.Koniec.UstawCzas(koniec);
    return w;
}

TEST(TripsCells, ColumnRulesTable)
{
    TRekEkran jazda = wiersz(W::Jazda, kDzien + 8 * 60 * kMin, kDzien + 9 * 60 * kMin);
    // The counter is in metres: 57400 - 12000 = 45400, which is 45.4 km. The fraction is what
    // separates the two distance cases below, "45" and "45.4".
    jazda.Start.UstawLicznik2(12000);
    jazda.Koniec.UstawLicznik2(57400);
    jazda.Start.UstawLicznikPaliwa(1000);
    // The fuel counter runs in tenths of a litre, so a difference of 150 is 15 L. 15 / 45.4 * 100
    // = 33.04, shown as "33L/100km".
    jazda.Koniec.UstawLicznikPaliwa(1150); // 15 L over 45.4 km
    jazda.Lp = 3;
    jazda.Lokalizacja = QStringLiteral("52  16");
    TRekEkran polnoc = wiersz(W::Postoj, kDzien);
    polnoc.Lokalizacja = QStringLiteral("52  16");
    TRekEkran obszar = wiersz(W::Obszar, kDzien + 0.5, kDzien + 0.5 + 20 * kMin);
    obszar.Nazwa = QStringLiteral("Baza");
    // The stay lasts 20 minutes against a minimum of 30, so this one row serves both the "Opis"
    // case in the table and the red "Czas" cell at the end.
    obszar.PobytPonizejMin = 30;
    TRekEkran tank = wiersz(W::Tankowanie, kDzien + 0.6);
    tank.Start.UstawZmianaPaliwa(62.44);
    // Input n sits in bit n - 1: bit 0 is the ignition ("ACC"), bit 2 is input 3 and bit 9 is
    // input 10.
    tank.Start.UstawWejscia(0b1000000101); // ignition, inputs 3 and 10
    // Written as a raw signed byte. Read back as unsigned, the same byte would show 244 instead of
    // -12.
    tank.Start.zapisz(TRekZdarzenie::kOffsetTemperatura3, std::int8_t(-12));
    TRekEkran moto = wiersz(W::Postoj, kDzien + 0.7);
    // Engine hours are stored in minutes: 60030 / 60 = 1000.5, shown as "1000.50".
    moto.Start.UstawMotogodziny(1000 * 60 + 30); // 1000.5 hours
    // This row has a kilometre counter as well, so its service case also shows that engine hours
    // win when both are present. The next row has the same kilometres and no engine hours, and
    // falls back to them.
    moto.Start.UstawLicznik2(123456000);
    TRekEkran kmPrzeglad = wiersz(W::Postoj, kDzien + 0.7);
    kmPrzeglad.Start.UstawLicznik2(123456000);
    TRekEkran ulica = wiersz(W::PrzejazdUlica, kDzien + 0.8, kDzien + 0.81);
    // A fuel value is set on purpose: the empty "Paliwo" cell must come from the kind of the row,
    // not from a missing value.
    ulica.Start.UstawPaliwo(40);
    TRekEkran wl = wiersz(W::WejscieWl, kDzien + 0.9);
    wl.NumerWejscia = 4;

    K::TKontekst caleKm, zDziesiata;
    zDziesiata.CaleKm = false;
    K::TKontekst przeglad;
    // With 300 and a correction of 20 the service cell counts down from 320. 1000 mod 300 = 100
    // leaves 220.00, so the half hour of 1000.5 does not count; 123456 mod 300 = 156 leaves 164.
    przeglad.InterwalPrzegladu = 300;
    przeglad.KorektaPrzegladu = 20;

    struct Przypadek
    {
        const char *nazwa;
        // The table holds bare pointers to the rows and contexts above, so those locals must stay
        // alive and unmoved until the loop is done.
        const TRekEkran *w;
        int kolumna;
        const K::TKontekst *k;
        QString tekst;
    };
    const std::vector<Przypadek> przypadki = {
            {"a start at midnight still shows a time", &polnoc, K::Poczatek, &caleKm,
             QStringLiteral("2026-03-11 00:00")},
            {"another start shows its seconds", &jazda, K::Poczatek, &caleKm,
             QStringLiteral("2026-03-11 08:00:00")},
            {"no end, no end text", &polnoc, K::Koniec, &caleKm, QString()},
            {"whole kilometres while every counter is one", &jazda, K::Dystans, &caleKm,
             QStringLiteral("45")},
            {"else a tenth", &jazda, K::Dystans, &zDziesiata, QStringLiteral("45.4")},
            {"a stop has no distance", &polnoc, K::Dystans, &caleKm, QString()},
            {"the counter in kilometres", &jazda, K::LicznikKm, &caleKm, QStringLiteral("12")},
            {"CAN fuel per 100 km, two digits", &jazda, K::PaliwoCan, &caleKm,
             QStringLiteral("33L/100km")},
            {"a drive shows no position", &jazda, K::Pozycja, &caleKm, QString()},
            {"a stop shows it", &polnoc, K::Pozycja, &caleKm, QStringLiteral("52  16")},
            {"the number of a drive", &jazda, K::Lp, &caleKm, QStringLiteral("3")},
            {"an area's name and its stay below the minimum", &obszar, K::Opis, &caleKm,
             QStringLiteral(" -> Baza")},
            {"a refuelling with its litres", &tank, K::Opis, &caleKm,
             QStringLiteral("Tankowanie 62.4L")},
            {"the inputs as text", &tank, K::Wejscia, &caleKm, QStringLiteral("ACC 3 10 ")},
            {"a signed byte temperature", &tank, K::Temp3, &caleKm, QStringLiteral("-12")},
            {"engine hours with hundredths", &moto, K::Motogodziny, &caleKm,
             QStringLiteral("1000.50")},
            {"service by engine hours", &moto, K::DoPrzegladu, &przeglad,
             QStringLiteral("220.00")}, // 300 + 20 - 1000 mod 300
            {"service by kilometres", &kmPrzeglad, K::DoPrzegladu, &przeglad,
             QStringLiteral("164")}, // 300 + 20 - 123456 mod 300
            {"no interval, no service cell", &moto, K::DoPrzegladu, &caleKm, QString()},
            {"a street row has no fuel value", &ulica, K::Paliwo, &caleKm, QString()},
            {"an input without a name", &wl, K::Opis, &caleKm, QStringLiteral("Linia ON: 4")},
    };
    for (const Przypadek &c : przypadki) {
        // Adds the case's name to a failure inside the loop, which would otherwise show just two
        // differing texts.
        SCOPED_TRACE(c.nazwa);
        EXPECT_EQ(K::TekstKomorki(c.kolumna, c.w, *c.k).Tekst, c.tekst);
    }
    // a vehicle's heading is made from no event: its name, and no zero values beside it
    TRekEkran naglowek = wiersz(W::NaglowekPojazdu, 0);
    // A heading row carries the vehicle's name in the note field; the "Opis" cell puts "Pojazd: "
    // before it.
    naglowek.Uwaga = QStringLiteral("Dostawczy 01");
    naglowek.Tlo = 0x5E1F00;
    EXPECT_EQ(K::TekstKomorki(K::Opis, &naglowek, caleKm).Tekst,
              QStringLiteral("Pojazd: Dostawczy 01"));
    // Starts at 1 because column 0 is "Opis", checked just above. "Uwagi" is left out too, as its
    // field holds the vehicle's name in this row.
    for (int k = 1; k < K::kLiczbaKolumn; ++k) {
        if (k == K::Uwagi)
            continue;
        // The context with a service interval is used so that an empty service cell is due to the
        // heading row and not to a missing interval.
        const K::TKomorka c = K::TekstKomorki(k, &naglowek, przeglad);
        EXPECT_TRUE(c.Tekst.isEmpty()) << k << " " << c.Tekst.toStdString();
        EXPECT_EQ(c.Tlo, 0x5E1F00);
    }

    // the stay below the minimum: its mark and the red cell
    const K::TKomorka czas = K::TekstKomorki(K::Czas, &obszar, caleKm);
    // The limit is kept in minutes while the text function takes seconds, hence 30 * 60.
    const QString znak = QStringLiteral(" [TMin:")
                         + QString::fromLatin1(Robocze::SekundyTekstKrotki(30 * 60)) + u']';
    EXPECT_TRUE(czas.Tekst.startsWith(QString::fromLatin1(Robocze::CzasTrwaniaTekst(20 * kMin))));
    EXPECT_TRUE(czas.Tekst.endsWith(znak)) << czas.Tekst.toStdString();
    // Colours are 0xBBGGRR, with red in the lowest byte: 0x0000FF is red and 0x00FFFF, the text
    // colour below, is yellow.
    EXPECT_EQ(czas.Tlo, 0x0000FF);
    EXPECT_EQ(czas.KolorTekstu, 0x00FFFF);
}

TEST(TripsCells, TitlesAndTheDefaultOrder)
{
    // A null row asks for the column's title cell instead of a value.
    const K::TKomorka t = K::TekstKomorki(K::Poczatek, nullptr, {});
    EXPECT_EQ(t.Tekst, QStringLiteral("Początek"));
    EXPECT_EQ(t.Tlo, 0x4700F2);
    EXPECT_EQ(t.KolorTekstu, 0xFFFFFF);
    EXPECT_EQ(K::TekstKomorki(99, nullptr, {}).Tekst, QStringLiteral("Opis")) << "outside: Opis";
    // every logical column once in the default order
    std::array<int, K::kLiczbaKolumn> k = K::KolejnoscDomyslna();
    // Once sorted, a complete set of ids equals its own indexes. A repeated id would push another
    // one out and break the match at some i.
    std::sort(k.begin(), k.end());
    for (int i = 0; i < K::kLiczbaKolumn; ++i)
        EXPECT_EQ(k[std::size_t(i)], i);
}

TEST(TripsCells, NoteColoursOverrideTheRowsExceptOnDayRows)
{
    TRekEkran w = wiersz(W::Postoj, kDzien + 0.5);
    // The row's colour and the note's two colours all differ, so a wrong result shows which source
    // it was taken from.
    w.Tlo = 0x111111;
    w.Uwaga = QStringLiteral("Klient");
    w.KolorUwagi = 0x0000AA;
    w.TloUwagi = 0x00AA00;
    K::TKomorka c = K::TekstKomorki(K::Uwagi, &w, {});
    EXPECT_EQ(c.Tekst, QStringLiteral("Klient"));
    EXPECT_EQ(c.Tlo, 0x00AA00);
    EXPECT_EQ(c.KolorTekstu, 0x0000AA);
    EXPECT_EQ(K::TekstKomorki(K::Opis, &w, {}).Tlo, 0x111111) << "only the note's cell";
    // Nothing but the kind changes. The note still has its background, yet a day row keeps the
    // row's colour.
    w.Rodzaj = W::NowyDzien;
    EXPECT_EQ(K::TekstKomorki(K::Uwagi, &w, {}).Tlo, 0x111111);
}

} // namespace
