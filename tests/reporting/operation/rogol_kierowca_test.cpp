// The operation report's driver page: the statement lines (odometer jumps, the private share and
// its charge, fuel by invoices and by the norm, the lists and the alarms), the daily distance
// table by advanced-period name, the title cells and the grid's columns.
#include "events/PodsumowanieOgolne.h"
#include "reporting/operation/EV_ROgol_Kierowca.h"
#include "reporting/operation/EV_ROgol_Ramka.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <gtest/gtest.h>

namespace {

namespace K = EV_ROgol_Kierowca;

} // namespace

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to sit in the
// namespace QString belongs to. The Qt macros open that namespace when Qt is built with one and
// expand to nothing otherwise. With it a failed comparison prints quoted text instead of the
// generic dump of the value.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *o)
{
    *o << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

namespace K = EV_ROgol_Kierowca;
using S = TRekEV_PodsumowanieOgolne;
using R = TRekZdarzenie;
// Dates are day counts with the time as the fraction, so kT0 + 0.25 is 06:00 on that day and kT0 +
// 1 is the next midnight.
constexpr double kT0 = 46083; // 2026-03-02
constexpr double kMin = 1.0 / 1440;

// Input for one statement. The constructor points ctx at the sibling members s, grupy, faktury,
// widoczne and wszystkie, so an object must stay where it was built: a copy's ctx would still
// point into the source object. Tests may change the members or ctx after construction, because
// the lines are made when linie() is called.
struct Dane
{
    S s;
    EV_ROgol_Przedzial::ListaPodsumowan grupy;
    std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> faktury;
    // Owns the rows; widoczne holds plain pointers to the same rows in the same order.
    TListaWierszySzczegolow wszystkie;
    std::vector<TRekWierszSzczegolow *> widoczne;
    K::TKontekstZestawienia ctx;

    Dane()
    {
        s.UstawLicznikPoczatek(100000);
        s.UstawLicznikKoniec(250000);
        s.UstawDystans(150000);
        ctx.NazwaPojazdu = QStringLiteral("WX 1234");
        ctx.Od = kT0;
        // The last second of the second day, 2026-03-03 23:59:59, so the default period covers two
        // whole calendar days.
        ctx.Do = kT0 + 1 + 86399.0 / 86400;
        ctx.Podsumowanie = &s;
        ctx.Grupy = &grupy;
        ctx.Faktury = &faktury;
        ctx.WierszeSzczegolow = &widoczne;
        ctx.WierszeZdarzen = &wszystkie;
        ctx.Adres = [](double dl, double sz) { return QStringLiteral("Adres %1 %2").arg(dl).arg(sz); };
    }
    void grupa(const char *nazwa, std::int32_t dystans)
    {
        auto g = std::make_unique<S>();
        g->UstawNazwaGrupy(QByteArray(nazwa));
        g->UstawDystans(dystans);
        grupy.push_back(std::move(g));
    }
    TRekWierszSzczegolow &wiersz(std::int32_t rodzaj, double czas)
    {
        // The row lives on the heap behind a unique_ptr, so the returned reference and the pointer
        // in widoczne stay valid when later calls make the vector grow. Tests rely on this when
        // they keep a reference while adding more rows.
        auto w = std::make_unique<TRekWierszSzczegolow>();
        w->Rodzaj = rodzaj;
        w->Czas = czas;
        wszystkie.push_back(std::move(w));
        widoczne.push_back(wszystkie.back().get());
        return *wszystkie.back();
    }
    QStringList linie(const QStringList &dzienne = {}) const
    {
        QStringList l;
        K::ZestawienieDlaKierowcy(ctx, dzienne, l);
        return l;
    }
};

// The lines from the one starting with `od` up to (without) the next empty line.
QStringList blok(const QStringList &l, const QString &od)
{
    QStringList w;
    qsizetype i = 0;
    // The match is by prefix and the first hit wins, so a caller passes enough text to tell
    // similar headings apart: "Lista tankowań;" with the semicolon skips "Lista tankowań
    // zarejestrowanych". If nothing matches, i reaches the end and the result is empty, which is
    // how a test shows that a block is absent.
    while (i < l.size() && !l[i].startsWith(od))
        ++i;
    for (; i < l.size() && !l[i].isEmpty(); ++i)
        w << l[i];
    return w;
}

// The private share is the whole distance less the business group's: 150000 - 120500 = 29500 m,
// shown as 29.5. The charge takes either side of that split: with the work flag 120.5 km x 0.84 =
// 101.22, without it the private part, as in 150 km x 0.84 = 126.00. From 1000 m of jumps in
// either direction two other lines replace these, and the sum is subtracted with its sign: 150000
// + 1000 gives 151.
TEST(RaportDlaKierowcy, DistanceLinesByJumpsPrivateShareAndCharge)
{
    struct Przypadek
    {
        const char *nazwa;
        std::int32_t skoki;
        // Period names with their metres, in list order. The order matters when several names
        // count as business: with 10000 m and then 100000 m the later one is taken, not their sum,
        // leaving 150 - 100 = 50 km private.
        std::vector<std::pair<const char *, std::int32_t>> grupy;
        // Hundredths of the currency per kilometre; 84 means 0.84.
        std::int32_t stawka;
        // True charges the business distance, false the private remainder.
        bool praca;
        QStringList oczekiwane;
    };
    const std::vector<Przypadek> przypadki = {
            {"a jump sum of 999 m keeps the distance lines", 999, {{"Praca", 120500}}, 84, true,
             {"Łączny przebieg;150", " w tym prywatnie;29.5", "Odpłatność;101.22"}},
            {"-999 m as well", -999, {{"Praca", 120500}}, 84, true,
             {"Łączny przebieg;150", " w tym prywatnie;29.5", "Odpłatność;101.22"}},
            {"1000 m switches to the jump lines", 1000, {{"Praca", 120500}}, 84, true,
             {"Wykryto skoki licznika kilometrów; 1", "Łączny przebieg z pominięciem skoków;  149"}},
            // the distance text shows any sum below 0 as "0.0"
            {"-1000 m as well", -1000, {}, 84, true,
             {"Wykryto skoki licznika kilometrów; 0.0", "Łączny przebieg z pominięciem skoków;  151"}},
            {"no business period: all of it private, nothing charged for work", 0,
             {{"Prywatne", 50000}}, 84, true,
             {"Łączny przebieg;150", " w tym prywatnie;150", "Odpłatność;0.00"}},
            {"no business period charged for the rest", 0, {}, 84, false,
             {"Łączny przebieg;150", " w tym prywatnie;150", "Odpłatność;126.00"}},
            {"the last business group counts", 0,
             {{"Służbowe rano", 10000}, {"Prywatne", 20000}, {"SLUZBOWE", 100000}}, 100, false,
             {"Łączny przebieg;150", " w tym prywatnie;50", "Odpłatność;50.00"}},
            {"no rate: no charge line", 0, {{"Praca", 120500}}, 0, true,
             {"Łączny przebieg;150", " w tym prywatnie;29.5"}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A fresh object for each case, since groups pile up in it and would leak into the next
        // case.
        Dane d;
        d.s.UstawSumaSkokowLicznika(p.skoki);
        for (const auto &[n, dyst] : p.grupy)
            d.grupa(n, dyst);
        d.ctx.Odplatnosc = p.stawka;
        d.ctx.OdplatnoscPraca = p.praca;
        const QStringList l = d.linie();
        ASSERT_GE(l.size(), 4);
        EXPECT_EQ(l[0], QStringLiteral("WX 1234;2026-03-02;2026-03-03"));
        EXPECT_EQ(l[1], QStringLiteral("Stan licznika na początek okresu;100"));
        EXPECT_EQ(l[2], QStringLiteral("Stan licznika na koniec okresu;250"));
        EXPECT_EQ(l.mid(3, p.oczekiwane.size()), p.oczekiwane);
        // An empty line directly after the expected ones closes the distance block. This proves
        // that no further line follows, for example that the jump cases print neither a private
        // share nor a charge although a group and a rate are set.
        EXPECT_EQ(l[3 + p.oczekiwane.size()], QString());
    }
}

// 30000000 x 84 = 2520000000, above the signed 32-bit limit of 2147483647, so the product must be
// formed in a wider type. With no business group the whole distance is private and is charged.
TEST(RaportDlaKierowcy, TheChargeIsWide)
{
    Dane d;
    d.s.UstawDystans(30000000); // 30,000 km: 84 x metres passes 32 bits
    d.ctx.Odplatnosc = 84;
    EXPECT_TRUE(d.linie().contains(QStringLiteral("Odpłatność;25200.00")));
    // Integer division of -5 by 100 gives 0 and loses the sign, so amounts between -0.99 and -0.01
    // need the minus written separately.
    EXPECT_EQ(K::SetneTekst(-5), QStringLiteral("-0.05"));
}

// Invoices give 50.4 + 12 = 62.4 L; a fall in the tank level from 100 to 40 adds 60 and makes
// 122.4. The norm gives 30.0 L/100km x 150 km = 45.0 L. Real use of 50.5 is then 5.5 over, while
// use equal to the norm lands on the saving side as 0.0L. The average by invoices stays at 62.4 /
// 150 x 100 = 41.6 even where the total is corrected by the level.
TEST(RaportDlaKierowcy, FuelByInvoicesRealAndNorm)
{
    struct Przypadek
    {
        const char *nazwa;
        double poczatek, koniec, can;
        // Tenths of a litre per 100 km, so 300 is 30.0; 0 means no norm and drops the three
        // comparison lines.
        std::int32_t norma;
        // Leaves out the real-use lines too, so the comparison falls back to the corrected
        // invoices: 122.4 - 45.0 = 77.4 over.
        bool pomin;
        QStringList oczekiwane;
    };
    const std::vector<Przypadek> przypadki = {
            {"real use equal to the norm", 0, 0, 45, 300, false,
             {"Stan paliwa na początek okresu;0.0L", "Stan paliwa na koniec okresu;0.0L",
              "Zużycie paliwa z faktur;62.4L", "Zużycie paliwa rzeczywiste;45.0L",
              "Zużycie paliwa wg normy;45.0L", "Oszczędność;0.0L", "Przepał;0L",
              "Średnie zużycie (z faktur);41.6L", "Średnie zużycie rzeczywiste;30.0L"}},
            {"above the norm, the level corrects the invoices", 100, 40, 50.5, 300, false,
             {"Stan paliwa na początek okresu;100.0L", "Stan paliwa na koniec okresu;40.0L",
              "Zużycie paliwa z faktur (+korekta stanu paliwa);122.4L",
              "Zużycie paliwa rzeczywiste;50.5L", "Zużycie paliwa wg normy;45.0L",
              "Oszczędność;0L", "Przepał;5.5L", "Średnie zużycie (z faktur);41.6L",
              "Średnie zużycie rzeczywiste;30.0L"}},
            {"without a norm no comparison", 0, 0, 40, 0, false,
             {"Stan paliwa na początek okresu;0.0L", "Stan paliwa na koniec okresu;0.0L",
              "Zużycie paliwa z faktur;62.4L", "Zużycie paliwa rzeczywiste;40.0L",
              "Średnie zużycie (z faktur);41.6L", "Średnie zużycie rzeczywiste;30.0L"}},
            {"registered refuels left out: the corrected invoices against the norm", 100, 40, 40,
             300, true,
             {"Stan paliwa na początek okresu;100.0L", "Stan paliwa na koniec okresu;40.0L",
              "Zużycie paliwa z faktur (+korekta stanu paliwa);122.4L",
              "Zużycie paliwa wg normy;45.0L", "Oszczędność;0L", "Przepał;77.4L",
              "Średnie zużycie (z faktur);41.6L"}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Dane d;
        d.s.UstawPaliwoPoczatek(p.poczatek);
        d.s.UstawPaliwoKoniec(p.koniec);
        d.s.UstawZuzycieLicznik(p.can);
        // The two averages differ on purpose: with DanePaliwaCAN set the statement must show 30.0,
        // and 99 would reveal that the level's figure was read. The average is taken from the
        // summary as given, since 50.5 L over 150 km would come to 33.7.
        d.s.UstawSrednieZuzycieLicznik(30);
        d.s.UstawSrednieZuzyciePoziom(99);
        d.ctx.DanePaliwaCAN = true;
        d.ctx.Norma = p.norma;
        d.ctx.PominTankowania = p.pomin;
        // Litres come as whole litres and hundredths, 50 and 40 for 50.40, and the cost as 31050
        // hundredths. The semicolon inside the second place name turns into a space, which
        // explains the two spaces in the expected cell; left in, it would shift the columns after
        // it.
        d.faktury = {{kT0 + 0.5, 50, 40, "Orlen", "ON", 31050, "PLN", "karta"},
                     {kT0 + 1.5, 12, 0, "BP; Katowice", "ON", 7000, "EUR", ""}};
        const QStringList l = d.linie();
        EXPECT_EQ(blok(l, QStringLiteral("Stan paliwa")), p.oczekiwane);
        // the invoices as a plain number of litres, the cost in hundredths, a ";" of a text
        // kept out of the cells
        EXPECT_EQ(blok(l, QStringLiteral("Lista tankowań;")),
                  QStringList({"Lista tankowań;Litry;Paliwo;Koszt;Waluta;Miejsce;Informacja",
                               "2026-03-02 12:00:00;50.4L;ON;310.50;PLN;Orlen;karta",
                               "2026-03-03 12:00:00;12L;ON;70.00;EUR;BP  Katowice;"}));
    }
}

TEST(RaportDlaKierowcy, FuelWithoutDataInvoicesOrDistance)
{
    // Both use figures are filled in, but neither fuel-data flag is set, so real use is expected
    // as 0.0. The zero distance must give averages of 0.0 and not a division by zero.
    Dane d;
    d.s.UstawDystans(0);
    d.s.UstawZuzycieLicznik(20);
    d.s.UstawZuzyciePoziom(30);
    d.ctx.EksportCSV = true; // no units
    const QStringList l = d.linie();
    EXPECT_EQ(blok(l, QStringLiteral("Stan paliwa")),
              QStringList({"Stan paliwa na początek okresu;0.0", "Stan paliwa na koniec okresu;0.0",
                           "Zużycie paliwa z faktur;0.0", "Zużycie paliwa rzeczywiste;0.0",
                           "Średnie zużycie (z faktur);0.0", "Średnie zużycie rzeczywiste;0.0"}));
    // Without invoices the heading line remains as the whole block.
    EXPECT_EQ(blok(l, QStringLiteral("Lista tankowań;")).size(), 1);
}

// Run time multiplied by the hourly rate is added to the level-based use: 2 h x 0.5 + 1 h x 2.0 +
// 10 = 13.0 L. Rates are in tenths of a litre per hour. Each input must keep its own time although
// w is reused: 60 minutes for both would give 12.5.
TEST(RaportDlaKierowcy, HeaterAndGeneratorAddToRealUse)
{
    Dane d;
    TStatystykaWejscia w;
    w.CzasWlaczenia = 120 * kMin;
    d.s.UstawStatystykaWejscia(3, w);
    w.CzasWlaczenia = 60 * kMin;
    d.s.UstawStatystykaWejscia(5, w);
    d.s.UstawZuzyciePoziom(10);
    d.ctx.DanePaliwa = true;
    d.ctx.NumerWebasto = 3;
    d.ctx.StawkaWebasto = 5;  // 0.5 L/h
    d.ctx.NumerAgregat = 5;
    d.ctx.StawkaAgregatu = 20; // 2 L/h
    EXPECT_TRUE(d.linie().contains(QStringLiteral("Zużycie paliwa rzeczywiste;13.0L")));
}

// Rows outside the period are left out of both the refuel list and the maximum speed, so neither
// the 5 L of the day before nor the later 150 km/h shows. The maximum moves only to a strictly
// greater speed: 97, then 112 at kT0 + 0.4, and the equal 112 afterwards does not replace its
// address.
TEST(RaportDlaKierowcy, RegisteredRefuelsAndAlarms)
{
    Dane d;
    d.s.UstawLiczbaAlarmowPredkosci(3);
    // A count of zero still gets its line in the alarms block.
    d.s.UstawLiczbaAlarmowObrotow(0);
    TRekWierszSzczegolow &t1 = d.wiersz(RodzajWiersza::Tankowanie, kT0 + 0.25);
    t1.ZmianaPaliwa = 61.26;
    t1.Licznik2 = 123456;
    t1.Dlugosc = 19.5;
    t1.Szerokosc = 50.25;
    d.wiersz(RodzajWiersza::Tankowanie, kT0 - 0.25).ZmianaPaliwa = 5; // the day before
    d.wiersz(RodzajWiersza::Predkosc, kT0 + 0.3).Predkosc = 97;
    TRekWierszSzczegolow &v = d.wiersz(RodzajWiersza::Predkosc, kT0 + 0.4);
    v.Predkosc = 112;
    v.Dlugosc = 18;
    v.Szerokosc = 51;
    d.wiersz(RodzajWiersza::Predkosc, kT0 + 0.5).Predkosc = 112; // reaches it later: not taken
    d.wiersz(RodzajWiersza::Predkosc, kT0 + 3).Predkosc = 150;   // after the period
    const QStringList l = d.linie(QStringList{"Dzień;Razem;", "Suma;0;"});
    EXPECT_EQ(blok(l, QStringLiteral("Lista tankowań zarejestrowanych")),
              QStringList({"Lista tankowań zarejestrowanych;;Licznik pojazdu;Adres",
                           "2026-03-02 06:00:00;61.3L;123km;Adres 19.5 50.25"}));
    EXPECT_EQ(blok(l, QStringLiteral("Alarmy")),
              QStringList({"Alarmy przekroczeń;;;Adres", "Ilość przekroczeń prędkości;3",
                           "Maksymalna prędkość;112km/h;;Adres 18 51",
                           "Ilość przekroczeń obrotów;0"}));
    // The daily lines are passed through unchanged under their own heading and close the
    // statement.
    EXPECT_EQ(l.mid(l.size() - 3), QStringList({"Dzienne przebiegi", "Dzień;Razem;", "Suma;0;"}));

    // The flag drops the block together with its heading, so blok() finds no start and returns an
    // empty list.
    d.ctx.PominTankowania = true;
    EXPECT_TRUE(blok(d.linie(), QStringLiteral("Lista tankowań zarejestrowanych")).isEmpty());
}

R zdarzenie(double czas, std::int32_t licznik, const char *okres)
{
    R e;
    e.UstawCzas(czas);
    e.UstawLicznik2(licznik);
    e.UstawNazwaOkresu(QByteArray(okres));
    return e;
}

// Each pair of neighbouring events gives its distance to the earlier event's day and name. Day 0
// gets 1000 + 500 + 700 = 2200 m, shown as 2; day 2 gets 1700 m without a name and 800 m under
// "Praca", 2500 m in all. Kilometres are cut, not rounded, so 700 m under "Dom" shows as 0.
TEST(RaportDlaKierowcy, DailyDistances)
{
    // the last event of day 0 is at 21:36, the next one on day 2: that pair's 700 m count for
    // day 0 (under the earlier event's "Dom"), day 1 is empty; "Suma" divides the metres once
    // ("Praca" 1500 + 800 m gives 2 against the days' 1 + 0)
    const std::vector<R> z = {zdarzenie(kT0 + 0.30, 0, "Praca"),
                              zdarzenie(kT0 + 0.40, 1000, "Praca"),
                              zdarzenie(kT0 + 0.90, 1500, "Dom"),
                              zdarzenie(kT0 + 2.30, 2200, ""),
                              zdarzenie(kT0 + 2.40, 3900, "Praca"),
                              zdarzenie(kT0 + 2.50, 4700, "Praca")};
    QStringList l;
    K::DziennePrzebiegi(z, kT0, kT0 + 2.99, 2, l);
    EXPECT_EQ(l, QStringList({"Dzień;Razem;Praca;Dom;;", "2026-03-02;2;1;0;0;",
                              "2026-03-03;0;0;0;0;", "2026-03-04;2;0;0;1;", "Suma;4;2;0;1;"}));
    // the period's days only, the distance counted over the whole list
    K::DziennePrzebiegi(z, kT0 + 1, kT0 + 2.99, 2, l);
    // The columns still come from the whole list, so "Praca" and "Dom" stay although they are zero
    // on these days, while "Suma" covers the shown days: 2500 m gives 2. The same l is passed
    // again, so the call has to replace the old lines.
    EXPECT_EQ(l, QStringList({"Dzień;Razem;Praca;Dom;;", "2026-03-03;0;0;0;0;",
                              "2026-03-04;2;0;0;1;", "Suma;2;0;0;1;"}));
    // One event forms no pair, and the lines left from the previous call must go as well.
    K::DziennePrzebiegi({z[0]}, kT0, kT0 + 2.99, 2, l);
    EXPECT_TRUE(l.isEmpty());
}

TEST(RaportDlaKierowcy, NamesPastThe98thHaveEmptyColumns)
{
    std::vector<R> z;
    for (int i = 0; i <= 99; ++i)
        z.push_back(zdarzenie(kT0 + 0.001 * i, 1000 * i, QByteArray::number(i).constData()));
    QStringList l;
    // Start and end are both midnight of kT0, yet events up to 0.099 of a day later are counted:
    // the limits act as calendar days, not as moments.
    K::DziennePrzebiegi(z, kT0, kT0, 2, l);
    ASSERT_EQ(l.size(), 3);
    // 98 counted names, the 99th's column stays empty; "Razem" holds all 99 km
    const QString dzien = l[1];
    // Date and "Razem" take pieces 0 and 1, the 99 names pieces 2 to 100, and the trailing
    // semicolon adds one empty piece, 102 in all. The 98th name is therefore piece 99 and the 99th
    // is piece 100.
    EXPECT_EQ(EV_ROgol_Ramka::LiczbaPolLinii(l[0]), 2 + 99 + 1);
    EXPECT_EQ(EV_ROgol_Ramka::PoleLinii(dzien, 1), QStringLiteral("99"));
    EXPECT_EQ(EV_ROgol_Ramka::PoleLinii(dzien, 99), QStringLiteral("1"));
    EXPECT_EQ(EV_ROgol_Ramka::PoleLinii(dzien, 100), QString());
    EXPECT_EQ(EV_ROgol_Ramka::PoleLinii(l[2], 100), QString());
}

// Title lines are found by their place in the statement, so the test first builds a full statement
// with a daily table and then asks about each line index.
TEST(RaportDlaKierowcy, TitleCellsAndTrailingEmptyColumns)
{
    Dane d;
    QStringList dzienne;
    K::DziennePrzebiegi({zdarzenie(kT0 + 0.3, 0, "Praca"), zdarzenie(kT0 + 0.4, 7000, "Praca")},
                        kT0, kT0, 2, dzienne);
    const QStringList l = d.linie(dzienne);
    std::vector<int> tytuly;
    for (int w = 0; w < l.size(); ++w)
        if (K::LiniaTytulowa(l, w))
            tytuly.push_back(w);
    ASSERT_EQ(tytuly.size(), 5u);
    for (int w : tytuly) {
        TKomorkaDruku k;
        K::KomorkaDlaKierowcy(0, w, l, k);
        EXPECT_EQ(k.Tlo, velmo::kolorRGB(242, 0, 71)) << w;
        EXPECT_EQ(k.Kolor, velmo::kKolorBialy);
    }
    TKomorkaDruku k;
    K::KomorkaDlaKierowcy(1, 1, l, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("100"));
    EXPECT_EQ(k.Tlo, velmo::kolorRGB(255, 251, 250));
    EXPECT_EQ(k.Rozmiar, 10);
    // the invoice header has seven pieces; the day table's trailing ";" makes a fourth, empty
    // piece that is dropped, never the seven real columns
    const auto szer = [](const QString &t) { return int(t.size()) * 7; };
    EXPECT_EQ(EV_ROgol_Ramka::SzerokosciDlaKierowcy(l, szer).size(), 7u);
    EXPECT_EQ(EV_ROgol_Ramka::SzerokosciDlaKierowcy(dzienne, szer).size(), 3u);
}

} // namespace
