// The "Podsumowanie" page of the trips report: the totals with private and business drives and
// their groups, the impact lines with the mean's G text, which lines are listed, the stop places
// within the radius with their areas and the stops left out, and the sorting by the titles.
#include "reporting/trips/EV_PrzejazdyPodsumowanie.h"

#include "core/RoboczeGeometria.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace P = EV_PrzejazdyPodsumowanie;
namespace W = EV_PrzejazdyWiersze;
// Times are in days: the whole part is the day and the fraction the time of day, so a minute is
// 1/1440 and an hour 1/24.
constexpr double kDzien = 46092;
constexpr double kMinuta = 1.0 / 1440;
constexpr int kZrodloGPS = 1;

// The division by 24.0 keeps the fraction, which an integer division would drop. Minutes above 59
// carry on into the hours: godz(0, 780) is 13:00, which the test with 40 drives relies on.
double godz(int h, int m)
{
    return kDzien + h / 24.0 + m * kMinuta;
}

// Appends a row and returns a reference to it. The row is held by a unique_ptr, so the reference
// stays valid when the list grows. All rows get the same position, so stops fall into one place
// unless a test moves them.
TRekEkran &dodaj(ListaWierszy &rows, std::int32_t rodzaj, double od, double do_ = 0)
{
    auto w = std::make_unique<TRekEkran>();
    w->Rodzaj = rodzaj;
    w->Start.UstawCzas(od);
    w->Start.UstawSzerokosc(52.4064);
    w->Start.UstawDlugosc(16.9252);
    // 0 stands for "no end": the end time is then left as the new row has it, which is how the
    // tests make unfinished drives and stops.
    if (do_ != 0)
        w->Koniec.UstawCzas(do_);
    rows.push_back(std::move(w));
    return *rows.back();
}

// The distance is the difference of the two counters, in metres: 50 km gives 100000 and 150000,
// and the totals then hold 50000.
TRekEkran &jazda(ListaWierszy &rows, double od, double do_, int km, bool prywatna,
                 const QString &aktywnosc = {})
{
    TRekEkran &w = dodaj(rows, W::Jazda, od, do_);
    w.Start.UstawLicznik1(100000);
    w.Koniec.UstawLicznik1(100000 + km * 1000);
    w.Prywatny = prywatna ? 1 : 0;
    w.Aktywnosc = aktywnosc;
    return w;
}

QStringList linie(const P::TSumy &s, const std::vector<int> &l)
{
    QStringList r;
    // One more than the size of the list, because row 0 holds the titles and the listed lines are
    // rows 1 to l.size().
    for (int i = 0; i <= int(l.size()); ++i)
        r << P::TekstPodsumowania(s, l, 0, i).Tekst + u'=' + P::TekstPodsumowania(s, l, 1, i).Tekst;
    return r;
}

TEST(PrzejazdyPodsumowanie, TotalsAndBusinessGroups)
{
    ListaWierszy rows;
    jazda(rows, godz(8, 0), godz(9, 0), 50, true);
    jazda(rows, godz(10, 0), godz(10, 30), 20, false, QStringLiteral("Klient"));
    jazda(rows, godz(11, 0), godz(11, 15), 10, false);
    jazda(rows, godz(12, 0), godz(12, 15), 5, false, QStringLiteral("Klient"));
    jazda(rows, godz(13, 0), godz(13, 10), 3, false, QStringLiteral("Bank"));
    dodaj(rows, W::Jazda, godz(14, 0)); // without an end: counted, no time
    dodaj(rows, W::Postoj, godz(9, 0), godz(10, 0));
    dodaj(rows, W::Postoj, godz(15, 0)); // without an end
    dodaj(rows, W::Zatrzymanie, godz(9, 30), godz(9, 35));
    dodaj(rows, W::Tankowanie, godz(9, 10)).Start.UstawZmianaPaliwa(45.5);
    dodaj(rows, W::Ubytek, godz(9, 20)).Start.UstawZmianaPaliwa(3);

    const P::TSumy s = P::LiczSumy(rows, true, kZrodloGPS);
    EXPECT_EQ(s.Jazdy, 6);
    // 60 + 30 + 15 + 15 + 10 minutes from the five drives that have an end.
    EXPECT_NEAR(s.CzasJazd, 130 * kMinuta, 1e-9);
    EXPECT_EQ(s.Postoje, 2);
    EXPECT_NEAR(s.CzasPostojow, 60 * kMinuta, 1e-9);
    EXPECT_EQ(s.Zatrzymania, 1);
    EXPECT_DOUBLE_EQ(s.Zatankowano, 45.5);
    EXPECT_EQ(s.Prywatne, 2); // the drive without an end is private as every drive starts
    EXPECT_EQ(s.DystansPrywatnych, 50000);
    EXPECT_EQ(s.Sluzbowe, 4);
    // 20 + 10 + 5 + 3 km; the private 50 km stay out.
    EXPECT_EQ(s.DystansSluzbowych, 38000);
    // the business drive without an activity text has its group with an empty name, first
    ASSERT_EQ(s.Grupy.size(), 3u);
    EXPECT_EQ(s.Grupy[0].Nazwa, QString());
    EXPECT_EQ(s.Grupy[0].Ilosc, 1);
    EXPECT_EQ(s.Grupy[1].Nazwa, QStringLiteral("Bank"));
    EXPECT_EQ(s.Grupy[2].Nazwa, QStringLiteral("Klient"));
    EXPECT_EQ(s.Grupy[2].Ilosc, 2);
    // The drives of 20 and 5 km share the text "Klient" and so add up in one group, although
    // another drive lies between them.
    EXPECT_EQ(s.Grupy[2].Dystans, 25000);

    const QStringList l = linie(s, P::WierszePodsumowania(s, true, true, true));
    EXPECT_EQ(l.first(), QStringLiteral("Parametr=Wartość"));
    EXPECT_TRUE(l.contains(QStringLiteral("Zatankowano=45.5L")));
    EXPECT_TRUE(l.contains(QStringLiteral("Ubyło=3.0L")));
    EXPECT_TRUE(l.contains(QStringLiteral("Prywatne: dystans=50km")));
    EXPECT_TRUE(l.contains(QStringLiteral("Służbowe: ilość=4")));
    // The groups close the list, so the last three lines are theirs. The time of "Klient" is 30 +
    // 15 minutes.
    EXPECT_EQ(l.mid(l.size() - 3),
              (QStringList{QStringLiteral("   =1 / 15m:00s"), QStringLiteral("   Bank=1 / 10m:00s"),
                           QStringLiteral("   Klient=2 / 45m:00s")}));
    // one separator only (before the private and business lines): no impacts
    EXPECT_EQ(l.count(QStringLiteral("=")), 1);
    EXPECT_FALSE(l.filter(QStringLiteral("Uderzenie")).size());

    // without telling them apart every drive is business
    const P::TSumy bez = P::LiczSumy(rows, false, kZrodloGPS);
    // The drive marked private and the one without an end count as business too, hence all 6.
    EXPECT_EQ(bez.Prywatne, 0);
    EXPECT_EQ(bez.Sluzbowe, 6);
    const QStringList lb = linie(bez, P::WierszePodsumowania(bez, true, true, false));
    // The last argument alone hides these lines, since the totals do hold 6 business drives.
    EXPECT_FALSE(lb.filter(QStringLiteral("Służbowe")).size());
}

TEST(PrzejazdyPodsumowanie, WhichLinesAreListed)
{
    struct Przypadek
    {
        bool tankowanie, ubytki, uderzenia, sluzbowa;
        std::vector<int> linie;
    };
    // The numbers are line codes: 0 is a separator, 9 to 20 are the 12 impact lines (4 directions
    // by 3 strengths). The impact block and the business block each bring their own 0, so a list
    // with both has two separators.
    std::vector<int> uderzenia = {0};
    for (int i = 9; i <= 20; ++i)
        uderzenia.push_back(i);
    // The first list is taken by value, so joining leaves baza unchanged for the next case.
    auto z = [](std::vector<int> a, const std::vector<int> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<int> baza = {1, 2, 3, 4, 5, 6};
    const std::vector<int> sluzb = {0, 21, 22, 23, 24, 25, 26, 27};
    const Przypadek przypadki[] = {
            {false, false, false, false, baza},
            {true, false, false, false, z(baza, {7})},
            {false, true, false, false, z(baza, {8})},
            {true, true, true, false, z(z(baza, {7, 8}), uderzenia)},
            {false, false, false, true, z(baza, sluzb)},
            {false, false, true, true, z(z(baza, uderzenia), sluzb)},
    };
    for (const Przypadek &c : przypadki) {
        ListaWierszy rows;
        // The list is always asked for with business lines allowed, so it is the kind of this one
        // drive that decides: with a private drive alone the block from 21 on is missing.
        jazda(rows, godz(8, 0), godz(9, 0), 5, !c.sluzbowa);
        if (c.uderzenia)
            dodaj(rows, W::Uderzenie, godz(8, 30)); // an impact row, even one of no strength
        const P::TSumy s = P::LiczSumy(rows, true, kZrodloGPS);
        EXPECT_EQ(P::WierszePodsumowania(s, c.tankowanie, c.ubytki, true), c.linie);
    }
}

TEST(PrzejazdyPodsumowanie, ImpactsByDirectionAndStrength)
{
    ListaWierszy rows;
    // The classes are packed in one number: the two low bits for the longitudinal value A, the
    // next two for the lateral value B, with 0 for no strength. The sign gives the direction: A
    // above 0 is front and below 0 back, B above 0 is right and below 0 left.
    auto uderzenie = [&](int klasy, int a, int b) {
        TRekEkran &w = dodaj(rows, W::Uderzenie, godz(8, 0));
        w.Start.UstawKlasyPrzeciazen(klasy);
        w.Start.UstawPrzeciazenieA(std::int16_t(a));
        w.Start.UstawPrzeciazenieB(std::int16_t(b));
    };
    uderzenie(1, 100, 0);          // front weak
    uderzenie(1, 200, 0);          // front weak: mean 150 -> 2.40G
    // 3 | (2 << 2) is 11: class 3 for A and 2 for B. The one row therefore counts in two
    // directions, at index 2 of the back and index 1 of the right, as the index is the class less
    // 1.
    uderzenie(3 | (2 << 2), -300, 50); // back strong, right medium
    uderzenie(2 << 2, 70, -125);   // lateral only: left medium (the longitudinal has no strength)
    const P::TSumy s = P::LiczSumy(rows, true, kZrodloGPS);
    // One unit is 0.016 G: the mean of 100 and 200 is 150, which gives 2.40. Negative values show
    // without their sign, so -300 gives 4.80.
    EXPECT_EQ(P::TekstUderzenia(s.Uderzenia[P::Przod][0]), QStringLiteral("2 (2.40G)"));
    EXPECT_EQ(P::TekstUderzenia(s.Uderzenia[P::Tyl][2]), QStringLiteral("1 (4.80G)"));
    EXPECT_EQ(P::TekstUderzenia(s.Uderzenia[P::Prawo][1]), QStringLiteral("1 (0.80G)"));
    EXPECT_EQ(P::TekstUderzenia(s.Uderzenia[P::Lewo][1]), QStringLiteral("1 (2.00G)"));
    // A count of 0 has no mean, so the text is the count alone.
    EXPECT_EQ(P::TekstUderzenia(s.Uderzenia[P::Przod][1]), QStringLiteral("0"));
    const QStringList l = linie(s, P::WierszePodsumowania(s, false, false, true));
    EXPECT_TRUE(l.contains(QStringLiteral("Uderzenie: Tył silne=1 (4.80G)")));
    EXPECT_TRUE(l.contains(QStringLiteral("Uderzenie: Lewo średnie=1 (2.00G)")));
}

TEST(PrzejazdyPodsumowanie, MoreGroupsThanTheOldTableHeldAreAllListed)
{
    ListaWierszy rows;
    // Drives of 10 minutes start every 20 minutes, the last at 13:00. The names are padded to two
    // digits so that their order as text is also their order as numbers, with G39 last.
    for (int i = 0; i < 40; ++i)
        jazda(rows, godz(0, i * 20), godz(0, i * 20 + 10), 1, false,
              QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')));
    const P::TSumy s = P::LiczSumy(rows, true, kZrodloGPS);
    const std::vector<int> l = P::WierszePodsumowania(s, false, false, true);
    // 6 basic lines, 7 for the separator with the private and business lines, and one for each
    // group.
    ASSERT_EQ(l.size(), 6u + 7u + 40u);
    EXPECT_EQ(P::TekstPodsumowania(s, l, 0, int(l.size())).Tekst, QStringLiteral("   G39"));
}

struct Adresy
{
    int pytania = 0;
    // The returned functions hold a pointer to this object, so it must outlive their use. With the
    // default 0 every position has an address.
    P::TUslugiMiejsc uslugi(double bezAdresuSzer = 0)
    {
        P::TUslugiMiejsc u;
        u.Adres = [this, bezAdresuSzer](double szer, double dl) {
            ++pytania;
            if (bezAdresuSzer != 0 && std::abs(szer - bezAdresuSzer) < 1e-9)
                return QString();
            return QStringLiteral("Adres %1 %2").arg(szer, 0, 'f', 4).arg(dl, 0, 'f', 4);
        };
        u.Obszary = [](double szer, double) {
            // The limit lies between the common latitude 52.4064 and the one moved by 0.45 km,
            // about 52.4104, so only the moved stops have an area.
            return szer > 52.41 ? QStringLiteral("Magazyn") : QString();
        };
        return u;
    }
};

TEST(PrzejazdyPodsumowanie, StopPlacesWithinTheRadius)
{
    const velmo::GeoPoint a{52.4064, 16.9252};
    struct Przypadek
    {
        double km;
        std::size_t miejsc;
    };
    // The two distances lie just inside and just outside the default radius: at 0.45 km the rows
    // join into one place, at 0.55 km they make two.
    for (const Przypadek &c : {Przypadek{0.45, 1}, Przypadek{0.55, 2}}) {
        ListaWierszy rows;
        dodaj(rows, W::Postoj, godz(8, 0), godz(9, 0));
        TRekEkran &b = dodaj(rows, W::Postoj, godz(10, 0)); // without an end: no time
        b.Start.UstawSzerokosc(Robocze::PrzesunSzerokosc(a, c.km));
        TRekEkran &z = dodaj(rows, W::Zatrzymanie, godz(11, 0), godz(11, 5));
        z.Start.UstawSzerokosc(Robocze::PrzesunSzerokosc(a, c.km));
        P::TMiejscaPostojow m;
        Adresy ad;
        m.Licz(rows, P::kPromienDomyslny, ad.uslugi());
        ASSERT_EQ(m.Miejsca.size(), c.miejsc) << c.km;
        if (c.miejsc == 1) {
            EXPECT_EQ(m.Miejsca[0].Postoje, 2);
            EXPECT_EQ(m.Miejsca[0].Zatrzymania, 1);
            EXPECT_NEAR(m.Miejsca[0].CzasPostojow, 1.0 / 24, 1e-9);
            EXPECT_EQ(m.Tekst(1, 1).Tekst, QStringLiteral("2 / 1"));
            EXPECT_EQ(m.Tekst(2, 1).Tekst, QStringLiteral("1h"));
            EXPECT_EQ(m.Tekst(3, 1).Tekst, QStringLiteral("5m:00s"));
            // the areas text taken at the later stop that joined the place
            EXPECT_EQ(m.Tekst(4, 1).Tekst, QStringLiteral("Magazyn"));
            // The label takes the index of the place, while Tekst takes a row with the titles at
            // 0, so index 0 here is row 1 above.
            EXPECT_EQ(m.Etykieta(0), QStringLiteral("2 / 1  1h / 5m:00s"));
        } else {
            // sorted by count, descending: the far place has the stop and the halt
            EXPECT_EQ(m.Miejsca[0].Postoje + m.Miejsca[0].Zatrzymania, 2);
            EXPECT_NEAR(m.Miejsca[0].Szerokosc, Robocze::PrzesunSzerokosc(a, c.km), 1e-9);
            EXPECT_EQ(m.Tekst(2, 1).Tekst, QString()); // the stop without an end has no time
        }
        EXPECT_EQ(m.LiczbaWierszy(), int(c.miejsc) + 1);
    }
}

TEST(PrzejazdyPodsumowanie, StopWithoutAnAddressIsLeftOut)
{
    ListaWierszy rows;
    TRekEkran &w = dodaj(rows, W::Postoj, godz(8, 0), godz(9, 0));
    w.Start.UstawSzerokosc(50.0);
    dodaj(rows, W::Postoj, godz(10, 0), godz(11, 0));
    TRekEkran &blisko = dodaj(rows, W::Postoj, godz(12, 0), godz(13, 0));
    blisko.Start.UstawSzerokosc(50.0); // no address either: still left out
    P::TMiejscaPostojow m;
    Adresy ad;
    // The middle stop is over 2 degrees of latitude away from the other two, so the radius of 500
    // can't join them.
    m.Licz(rows, 500, ad.uslugi(50.0));
    ASSERT_EQ(m.Miejsca.size(), 1u);
    EXPECT_EQ(m.Miejsca[0].Postoje, 1);
    EXPECT_EQ(m.LiczbaWierszy(), 2);
    // an empty list still has its data row
    P::TMiejscaPostojow puste;
    puste.Licz({}, 500, ad.uslugi());
    EXPECT_EQ(puste.LiczbaWierszy(), 2);
    EXPECT_EQ(puste.Tekst(0, 1).Tekst, QString());
}

TEST(PrzejazdyPodsumowanie, SortingByTheTitles)
{
    P::TMiejscaPostojow m;
    auto miejsce = [](const char *adres, int postoje, double czas) {
        P::TRekPostojMiejsce p;
        p.Adres = QString::fromUtf8(adres);
        p.Postoje = postoje;
        p.CzasPostojow = czas;
        return p;
    };
    // B and C have equal counts, to show how ties are ordered, and the times give another order
    // than the counts.
    m.Miejsca = {miejsce("B", 2, 0.1), miejsce("A", 3, 0.05), miejsce("C", 2, 0.2)};
    auto kolejnosc = [&m] {
        QString r;
        for (const auto &p : m.Miejsca)
            r += p.Adres;
        return r;
    };
    m.KliknijTytul(0); // "Lokalizacja": by address, descending
    EXPECT_EQ(kolejnosc(), QStringLiteral("CBA"));
    m.KliknijTytul(1); // "Ilość": by count, descending (equal counts by address, reversed)
    EXPECT_EQ(kolejnosc(), QStringLiteral("ACB"));
    m.KliknijTytul(1); // again: ascending
    // The second click turns the whole order round, the ties included: B now comes before C.
    EXPECT_EQ(kolejnosc(), QStringLiteral("BCA"));
    // Another title starts at descending again, although the last order was ascending.
    m.KliknijTytul(2); // "Czas postojów": by time, descending
    EXPECT_EQ(kolejnosc(), QStringLiteral("CBA"));
    EXPECT_EQ(m.Tekst(1, 0).Tekst, QStringLiteral("Ilość"));
}

} // namespace
