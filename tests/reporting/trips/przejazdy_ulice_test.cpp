// The trips report's street passages and local-area stays of a stretch: a second run over the
// same stretch replaces its rows, rows of the kind outside the stretch and rows of other kinds
// stay, the passages chain their ends, and the minimum stays drop short stays but never the last.
#include "reporting/trips/EV_PrzejazdyUlice.h"

#include <gtest/gtest.h>

namespace {

namespace W = EV_PrzejazdyWiersze;
// Times are day numbers with the time of day as the fraction, so kH is one hour and kMinUlice one
// minute of that scale. Hour 12 of the test day is kDay + 0.5.
constexpr double kH = 1.0 / 24;
constexpr double kMinUlice = kH / 60;
constexpr double kDay = 46091;

// A passage carries a start and no end, so the ends the tests see are worked out by WstawPrzejazdy
// from the passages that follow.
velmo::TPrzejazdUlica ulica(double hour, const char *street)
{
    // The expected row texts show the street first and the third value in brackets, as in "Prosta
    // (Wola)". "Polska" does not appear in them.
    return {kDay + hour * kH, QStringLiteral("Polska"), QStringLiteral("Wola"),
            QString::fromUtf8(street)};
}

// The fixture's three rows are neither passages nor area stays, so a run that removed too much
// would show as one of them missing.
class TripsStretchRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // a drive 8-9, a stop 9-12, a drive 12-13
        dodaj(W::Jazda, 8, 9);
        dodaj(W::Postoj, 9, 12);
        dodaj(W::Jazda, 12, 13);
    }
    // The row goes in through WstawWiersz, which keeps the list ordered by start and, for equal
    // starts, by kind. The expected lists below rely on that order.
    void dodaj(std::int32_t rodzaj, double od, double doH)
    {
        auto w = std::make_unique<TRekEkran>();
        w->Rodzaj = rodzaj;
        w->Start.UstawCzas(kDay + od * kH);
        w->Koniec.UstawCzas(kDay + doH * kH);
        W::WstawWiersz(rows, std::move(w));
    }
    // kind, start hour (0.1 h), end hour (-1 none) and location of each row
    std::vector<std::tuple<int, double, double, QString>> ksztalt() const
    {
        std::vector<std::tuple<int, double, double, QString>> out;
        // A day number plus a fraction does not give back 8.2 exactly. Rounding to tenths turns
        // 8.2000001 into 82 / 10, which equals the literal 8.2, so the tuples can be compared with
        // ==.
        const auto h = [](double t) { return std::round((t - kDay) / kH * 10) / 10; };
        for (const auto &w : rows)
            out.emplace_back(w->Rodzaj, h(w->CzasStartu()),
                             w->MaKoniec() ? h(w->Koniec.Czas()) : -1.0, w->Lokalizacja);
        return out;
    }

    ListaWierszy rows;
    TRekKoloryPrzej kolory;
};

TEST_F(TripsStretchRows, StreetPassagesComputedTwiceDoNotDuplicate)
{
    const int J = W::Jazda, P = W::Postoj, U = W::PrzejazdUlica;
    const std::vector<velmo::TPrzejazdUlica> pierwsze{ulica(8.2, "Górczewska"),
                                                      ulica(8.5, "Wolska"),
                                                      ulica(12.5, "Prosta")};
    // Two identical calls must leave six rows: the three of the fixture and three passages.
    // Without the removal of the earlier street rows the second call would bring the list to nine.
    EV_PrzejazdyUlice::WstawPrzejazdy(rows, pierwsze, kDay, kDay + 24 * kH, kolory, 77);
    EV_PrzejazdyUlice::WstawPrzejazdy(rows, pierwsze, kDay, kDay + 24 * kH, kolory, 77);
    using R = std::tuple<int, double, double, QString>;
    // A passage ends where the next one in the input begins, whatever rows lie between. The one
    // from 8.5 therefore runs to 12.5, straight across the stop at 9, and the last one has no
    // follower and stays open.
    EXPECT_EQ(ksztalt(), (std::vector<R>{
                                 {J, 8, 9, QString()},
                                 {U, 8.2, 8.5, QStringLiteral("Górczewska (Wola)")},
                                 {U, 8.5, 12.5, QStringLiteral("Wolska (Wola)")},
                                 {P, 9, 12, QString()},
                                 {J, 12, 13, QString()},
                                 {U, 12.5, -1, QStringLiteral("Prosta (Wola)")},
                         }));
    // Index 1 is the passage from 8.2, since only the drive from 8 starts earlier.
    const TRekEkran &u = *rows[1];
    EXPECT_EQ(u.SNPojazdu, 77);
    EXPECT_EQ(u.Tlo, kolory.pary[TRekKoloryPrzej::PrzejazdUlica].tlo);
    EXPECT_EQ(u.KolorTekstu, kolory.pary[TRekKoloryPrzej::PrzejazdUlica].napis);

    // a run over the first drive alone replaces only its passages
    EV_PrzejazdyUlice::WstawPrzejazdy(rows, {ulica(8.7, "Płocka")}, kDay + 8 * kH,
                                      kDay + 9 * kH, kolory, 77);
    // The passages from 8.2 and 8.5 start within 8 to 9 and go, while the one from 12.5 stays. The
    // new passage is not chained to that older row: ends come from the passages handed to the same
    // call, so 8.7 is left open.
    EXPECT_EQ(ksztalt(), (std::vector<R>{
                                 {J, 8, 9, QString()},
                                 {U, 8.7, -1, QStringLiteral("Płocka (Wola)")},
                                 {P, 9, 12, QString()},
                                 {J, 12, 13, QString()},
                                 {U, 12.5, -1, QStringLiteral("Prosta (Wola)")},
                         }));
    // no passages: the stretch's street rows go, nothing else
    EV_PrzejazdyUlice::WstawPrzejazdy(rows, {}, kDay, kDay + 24 * kH, kolory, 77);
    EXPECT_EQ(rows.size(), 3u);
}

TEST_F(TripsStretchRows, LocalAreaStaysHonourTheMinimumStays)
{
    using Z = EV_PrzejazdyUlice::TZmiana;
    // The minimum stay is in minutes and travels with the change that enters the area. The name is
    // built from the id, which lets the results be checked by name.
    const auto zmiana = [](double hour, std::int32_t id, std::int32_t min) {
        Z z;
        z.Czas = kDay + hour * kH;
        z.IdObszaru = id;
        z.Nazwa = QStringLiteral("Baza %1").arg(id);
        z.Tekst1 = QStringLiteral("t1");
        z.Tekst2 = QStringLiteral("t2");
        z.Szerokosc = 52.25;
        z.Dlugosc = 20.95;
        z.MinPobyt = min;
        return z;
    };
    // stays of 30 min (minimum 30: dropped), 31 min (kept), outside, and an open last stay whose
    // minimum cannot be judged
    const std::vector<Z> zmiany{zmiana(9, 1, 30), zmiana(9.5, 2, 30),
                                Z{kDay + 9.5 * kH + 31 * kMinUlice, 0, {}, {}, {}, 0, 0, 0},
                                zmiana(11, 3, 600)};
    // The change with area 0 comes at 10:01, 31 minutes after 9:30. It closes the stay in area 2
    // and opens none itself, so three stays come from four changes.
    struct Przypadek
    {
        bool minPobyty;
        std::vector<QString> nazwy;
    };
    // With the minimum on, 30 minutes against 30 is dropped and 31 is kept, so a stay has to be
    // longer than its minimum. Area 3 asks for 600 minutes but has no end to measure against.
    for (const Przypadek &c : {Przypadek{true, {"Baza 2", "Baza 3"}},
                               Przypadek{false, {"Baza 1", "Baza 2", "Baza 3"}}}) {
        // gtest runs SetUp once per test, not once per table entry, so the list is emptied and
        // filled again by hand.
        rows.clear();
        SetUp();
        // twice: the second run replaces the first
        for (int i = 0; i < 2; ++i)
            EV_PrzejazdyUlice::WstawObszaryLokalne(rows, zmiany, kDay, kDay + 24 * kH,
                                                   c.minPobyty, kolory, 5);
        std::vector<QString> nazwy;
        for (const auto &w : rows)
            if (w->Rodzaj == W::ObszarLokalny)
                nazwy.push_back(w->Nazwa);
        EXPECT_EQ(nazwy, c.nazwy) << c.minPobyty;
        // The total also shows that the second run added nothing twice and that the fixture's
        // three rows are still there.
        EXPECT_EQ(rows.size(), 3 + c.nazwy.size());
    }
    // The list still holds the result of the last table entry, the one without the minimum, in
    // which all three areas are present.
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [](const auto &w) { return w->Nazwa == "Baza 2"; });
    ASSERT_NE(it, rows.end());
    EXPECT_EQ((*it)->Lokalizacja, QStringLiteral("t1 t2"));
    EXPECT_DOUBLE_EQ((*it)->Start.Szerokosc(), 52.25);
    EXPECT_DOUBLE_EQ((*it)->Start.Dlugosc(), 20.95);
    // The tolerance of 1e-9 day is under a tenth of a millisecond. It covers the rounding of the
    // sums, not a real shift of the end.
    EXPECT_NEAR((*it)->Koniec.Czas(), kDay + 9.5 * kH + 31 * kMinUlice, 1e-9);
    const auto ostatni = std::find_if(rows.begin(), rows.end(),
                                      [](const auto &w) { return w->Nazwa == "Baza 3"; });
    ASSERT_NE(ostatni, rows.end());
    EXPECT_FALSE((*ostatni)->MaKoniec()) << "the last stay is open";
}

TEST_F(TripsStretchRows, RemovingKeepsRowsOutsideTheStretchAndOfOtherKinds)
{
    EV_PrzejazdyUlice::WstawPrzejazdy(rows, {ulica(7, "a"), ulica(10, "b"), ulica(14, "c")}, kDay,
                                      kDay + 24 * kH, kolory, 1);
    // The start of a row decides, not its overlap. The passage from 7 lasts until 10 and so
    // reaches into the stretch from 9 to 12, yet it stays; only the one from 10 starts inside.
    EV_PrzejazdyUlice::UsunWiersze(rows, W::PrzejazdUlica, kDay + 9 * kH, kDay + 12 * kH);
    std::vector<QString> ulice;
    for (const auto &w : rows)
        if (w->Rodzaj == W::PrzejazdUlica)
            ulice.push_back(w->Lokalizacja.left(1));
    EXPECT_EQ(ulice, (std::vector<QString>{"a", "c"}));
    // Three fixture rows and two passages are left. The stop from 9 starts within the stretch as
    // well and is spared because of its kind.
    EXPECT_EQ(rows.size(), 5u);
}

} // namespace
