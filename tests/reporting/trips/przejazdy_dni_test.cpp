// Day rows and fuel invoices of the trips report: the tolerance and window of the KSY11 word, the
// pairing of refuellings with the nearer invoice and its colours and difference, the invoices
// outside the period, and the day rows of several days with their drive totals in the grid.
#include "reporting/trips/EV_PrzejazdyDni.h"

#include "reporting/trips/EV_PrzejazdyKomorki.h"

#include <gtest/gtest.h>

namespace {

namespace D = EV_PrzejazdyDni;
namespace W = EV_PrzejazdyWiersze;
namespace K = EV_PrzejazdyKomorki;
constexpr double kDzien = 46092; // Wednesday 2026-03-11
constexpr double kMinuta = 1.0 / 1440;
constexpr int kZrodloGPS = 1;

double godz(int h, int m, int dzien = 0)
{
    return kDzien + dzien + h / 24.0 + m * kMinuta;
}

TRekKoloryPrzej kolory()
{
    TRekKoloryPrzej k;
    EV_Przej_OpcjeKol::Domyslne(k);
    return k;
}

TRekEkran &dodaj(ListaWierszy &rows, std::int32_t rodzaj, double od, double do_ = 0)
{
    auto w = std::make_unique<TRekEkran>();
    w->Rodzaj = rodzaj;
    w->Start.UstawCzas(od);
    if (do_ != 0)
        w->Koniec.UstawCzas(do_);
    rows.push_back(std::move(w));
    return *rows.back();
}

TEST(PrzejazdyDni, ToleranceOfTheVehicleWord)
{
    struct Przypadek
    {
        std::int32_t ksy11;
        int litry, minuty;
    };
    const Przypadek przypadki[] = {{0, 10, 60},          {0x0305, 5, 15},     {0x0007, 7, 0},
                                   {0x0C00, 0, 60},      {0x7F0305, 5, 15}};
    for (const Przypadek &c : przypadki) {
        const D::TTolerancja t = D::Tolerancja(c.ksy11);
        EXPECT_EQ(t.Litry, c.litry) << c.ksy11;
        EXPECT_EQ(t.Minuty, c.minuty) << c.ksy11;
    }
}

TEST(PrzejazdyDni, InvoicesAgainstRefuellings)
{
    struct Przypadek
    {
        std::int32_t ksy11;
        int poMinutach; // the invoice after the refuelling of 50 L at 10:00
        double litry;
        velmo::TColor tlo; // both rows'; white: unchanged
        const char *nazwa;
    };
    const velmo::TColor bez = velmo::kKolorBialy;
    // The rule with the default tolerance of 10 L: 58 L against 50 L is within it and changes
    // nothing (the 50/58 "both red" example contradicts the rule; the rule is built).
    const Przypadek przypadki[] = {
            {0, 30, 62, D::kCzerwony, " (+12L)"},
            {0, 30, 58, bez, ""},
            {0, 30, 60, bez, ""},     // exactly the tolerance
            {0, 30, 60.6, D::kCzerwony, " (+11L)"},
            {0, 30, 38, D::kNiebieski, " (-12L)"},
            {0, -45, 38, D::kNiebieski, " (-12L)"}, // an invoice before the refuelling
            {0, 59, 62, D::kCzerwony, " (+12L)"},
            {0, 60, 62, bez, ""},     // 60 whole minutes are not within the window
            {0x0305, 10, 58, D::kCzerwony, " (+8L)"},
            {0x0305, 15, 58, bez, ""},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.ksy11 << " " << c.poMinutach << " " << c.litry);
        ListaWierszy rows;
        dodaj(rows, W::Jazda, godz(8, 0), godz(9, 50));
        TRekEkran &t = dodaj(rows, W::Tankowanie, godz(10, 0));
        t.Start.UstawZmianaPaliwa(50);
        const velmo::TColor tloTankowania = t.Tlo;
        dodaj(rows, W::Jazda, godz(12, 0), godz(13, 0));
        D::FakturyTankowan(rows,
                           {{godz(10, 0) + c.poMinutach * kMinuta, c.litry,
                             QStringLiteral("Orlen, Poznań")}},
                           kDzien, kDzien + 1, c.ksy11, kolory());
        ASSERT_EQ(rows.size(), 4u);
        const int fi = c.poMinutach < 0 ? 1 : 2, ti = c.poMinutach < 0 ? 2 : 1;
        const TRekEkran &f = *rows[std::size_t(fi)];
        ASSERT_EQ(f.Rodzaj, W::FakturaTankowania);
        EXPECT_EQ(f.Lokalizacja, QStringLiteral("Orlen, Poznań"));
        EXPECT_DOUBLE_EQ(f.Start.ZmianaPaliwa(), c.litry);
        EXPECT_EQ(f.Nazwa, QString::fromUtf8(c.nazwa));
        if (c.tlo == bez) {
            EXPECT_EQ(rows[std::size_t(ti)]->Tlo, tloTankowania);
            EXPECT_NE(f.Tlo, D::kCzerwony);
        } else {
            EXPECT_EQ(rows[std::size_t(ti)]->Tlo, c.tlo);
            EXPECT_EQ(f.Tlo, c.tlo);
            EXPECT_EQ(f.KolorTekstu, velmo::kKolorBialy);
        }
    }
}

TEST(PrzejazdyDni, EqualDistancesTakeTheEarlierInvoice)
{
    ListaWierszy rows;
    dodaj(rows, W::Tankowanie, godz(10, 0)).Start.UstawZmianaPaliwa(50);
    D::FakturyTankowan(rows,
                       {{godz(10, 20), 50, {}}, {godz(9, 40), 75, {}}, {kDzien + 2, 10, {}},
                        {kDzien - 0.5, 10, {}}},
                       kDzien, kDzien + 1, 0, kolory());
    // the invoices outside the period give no row
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->Rodzaj, W::FakturaTankowania);
    EXPECT_EQ(rows[0]->Nazwa, QStringLiteral(" (+25L)"));
    EXPECT_EQ(rows[1]->Tlo, D::kCzerwony);
    EXPECT_TRUE(rows[2]->Nazwa.isEmpty());
}

TEST(PrzejazdyDni, DayRowsOfThreeDays)
{
    ListaWierszy rows;
    auto jazda = [&rows](double od, double do_, int km) {
        TRekEkran &w = dodaj(rows, W::Jazda, od, do_);
        w.Start.UstawLicznik1(500000);
        w.Koniec.UstawLicznik1(500000 + km * 1000);
    };
    jazda(godz(8, 0), godz(9, 0), 40);
    dodaj(rows, W::Postoj, godz(9, 0), godz(10, 0));
    jazda(godz(10, 0), godz(10, 30), 12);
    dodaj(rows, W::Postoj, godz(10, 30)); // to the next day's morning, no end here
    // nothing on the second day; the third day has a drive without an end and one with it
    jazda(godz(7, 0, 2), godz(7, 45, 2), 30);
    dodaj(rows, W::Jazda, godz(18, 0, 2));
    D::SumyDzienne(rows, godz(0, 0), godz(23, 59, 2), kolory(), kZrodloGPS);

    std::vector<std::pair<std::int32_t, double>> r;
    for (const auto &w : rows)
        r.push_back({w->Rodzaj, w->CzasStartu()});
    const std::vector<std::pair<std::int32_t, double>> oczekiwane = {
            {W::NowyDzien, kDzien},         {W::Jazda, godz(8, 0)},
            {W::Postoj, godz(9, 0)},        {W::Jazda, godz(10, 0)},
            {W::Postoj, godz(10, 30)},      {W::SumaDnia, kDzien},
            {W::NowyDzien, kDzien + 1},     {W::SumaDnia, kDzien + 1},
            {W::NowyDzien, kDzien + 2},     {W::Jazda, godz(7, 0, 2)},
            {W::Jazda, godz(18, 0, 2)},     {W::SumaDnia, kDzien + 2}};
    EXPECT_EQ(r, oczekiwane);

    K::TKontekst k;
    k.ZrodloLicznika = kZrodloGPS;
    auto tekst = [&](int kolumna, std::size_t i) {
        return K::TekstKomorki(kolumna, rows[i].get(), k).Tekst;
    };
    EXPECT_EQ(D::DystansDnia(*rows[5]), 52000);
    EXPECT_EQ(tekst(K::Dystans, 5), QStringLiteral("52"));
    EXPECT_EQ(tekst(K::Czas, 5), QStringLiteral("1h:30m"));
    EXPECT_EQ(tekst(K::Opis, 5), QStringLiteral("Podsumowanie dnia"));
    // the day's name in Polish letters (2026-03-13 is a Friday)
    EXPECT_TRUE(tekst(K::Poczatek, 8).startsWith(QStringLiteral("Piątek"))) << tekst(K::Poczatek, 8).toStdString();
    // the day without drives: empty time and distance
    EXPECT_EQ(tekst(K::Dystans, 7), QString());
    EXPECT_EQ(tekst(K::Czas, 7), QString());
    EXPECT_EQ(tekst(K::Dystans, 11), QStringLiteral("30"));
    EXPECT_EQ(tekst(K::Czas, 11), QStringLiteral("45m:00s"));
    // the colour pairs of the two kinds
    const TRekKoloryPrzej kol = kolory();
    EXPECT_EQ(rows[0]->Tlo, kol.pary[std::size_t(W::ParaKolorow(W::NowyDzien))].tlo);
    EXPECT_EQ(rows[5]->Tlo, kol.pary[std::size_t(W::ParaKolorow(W::SumaDnia))].tlo);

    // one day without any row: its two rows alone
    ListaWierszy puste;
    D::SumyDzienne(puste, kDzien, kDzien + 0.5, kolory(), kZrodloGPS);
    ASSERT_EQ(puste.size(), 2u);
    EXPECT_EQ(puste[0]->Rodzaj, W::NowyDzien);
    EXPECT_EQ(puste[1]->Rodzaj, W::SumaDnia);
}

} // namespace
