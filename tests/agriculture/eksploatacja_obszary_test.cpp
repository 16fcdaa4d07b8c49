// The fields page of the machine-operation report: a branch per field with its stays, the
// thirteen figures of a stay with results, the field summary text of the sums, and the implement
// values gathered from the input-line counters.
#include "agriculture/Qarn_EV_RaportOgRolnictwoObszary.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qarn_ROgRol_Obszary;
using Qarn_ROgRol_Strony::PoleKod;
using Qarn_ROgRol_Strony::PoleNaglowek;
using Qarn_ROgRol_Strony::PolePobyt;

namespace {

// Times are counted in days, so adding 1 moves a stay to the next day and 1.0 / 24 lasts one hour.
constexpr double kEoDay = 46006;

// Makes one record of the page's flat input list. The kind decides its part in the tree: header,
// stay or code. Without wynik a stay keeps its row, but its figures are neither listed nor summed.
std::unique_ptr<TRekRolPodsObszar> eoRek(std::uint8_t rodzaj, double czas, bool wynik = false)
{
    auto r = std::make_unique<TRekRolPodsObszar>();
    r->Rodzaj = rodzaj;
    r->IdPola = 3;
    r->Czas = czas;
    r->CzasTrwania = 1.0 / 24;
    // Metres, while the stay's row shows whole kilometres: 12345 reads "12 km".
    r->Licznik = 12345;
    r->Rol.JestWynik = wynik ? 1 : 0;
    return r;
}

} // namespace

TEST(EksploatacjaObszary, TreeRowsParametersAndTheFieldSummary)
{
    // The list is flat and the builder nests it: the header opens the field's branch and the stays
    // after it become its children. Indices 1 and 3 are the stays with results, 2 is the code
    // record and 4 the stay without results.
    ListaPobytow l;
    l.push_back(eoRek(PoleNaglowek, kEoDay));
    l[0]->NazwaPola = QStringLiteral("Pole pod lasem");
    l[0]->Numer = 3;
    l.push_back(eoRek(PolePobyt, kEoDay, true));
    l.push_back(eoRek(PoleKod, kEoDay)); // not shown
    l.push_back(eoRek(PolePobyt, kEoDay + 1, true));
    l.push_back(eoRek(PolePobyt, kEoDay + 2)); // without results
    // The values multiplied by i are three times larger in the second stay, so their sums are four
    // times the first stay's figure: 2.5 + 7.5 = 10.00 km.
    for (int i : {1, 3}) {
        TRekRolPodsumowanie &r = l[std::size_t(i)]->Rol;
        r.NazwaPrzyrzadu = QStringLiteral("Opryskiwacz");
        r.Dystans = 2.5 * i;
        // Gross and net areas are in square metres, so 100000 reads 10.00 ha, while PowPrzyrzadu
        // is already in hectares.
        r.PowBrutto = 100000;
        r.PowNetto = 80000;
        r.PowPrzyrzadu = 1.25 * i;
        // Both stays carry ProcentBez 12.5, but only the first is marked as calculated, so the
        // second must show "0 %" despite the stored figure.
        r.Wyliczone = i == 1;
        r.ProcentBez = 12.5;
        r.Efektywnosc = i == 1 ? 87.654 : 0;
        r.Podsumowanie.UstawZuzycieLicznik(10.5 * i);
        r.Podsumowanie.UstawZuzyciePoziom(11);
        // Minutes: 45 reads as 0.75 motor-hours, and 45 + 135 = 180 gives the 3.00 of the sums.
        r.Podsumowanie.UstawPrzyrostMotogodzin(45 * i);
    }
    DrzewoObszarow d;
    WierszePrzyrzadow w;
    ASSERT_TRUE(BudujDrzewoObszarow(l, d, w, {}));
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].Poziom, PoziomPole);
    EXPECT_EQ(d[0].Pole, QStringLiteral("Pole pod lasem"));
    EXPECT_TRUE(d[0].Wjazd.startsWith(QStringLiteral("Pobyty: 3 [")));
    EXPECT_EQ(d[0].StylTresci, QStringLiteral("cxObszarGlownaBelka"));
    ASSERT_EQ(d[0].Dzieci.size(), 3u);
    const TObszaryItem &s1 = d[0].Dzieci[0];
    EXPECT_EQ(s1.Numer, 1);
    EXPECT_EQ(s1.Wejscie, QStringLiteral("Opryskiwacz"));
    EXPECT_EQ(s1.Licznik, QStringLiteral("12 km"));
    ASSERT_EQ(s1.Dzieci.size(), 13u);
    struct Case
    {
        int i;
        const char *podpis, *wartosc;
    } cases[] = {{0, "Przejechany dystans", "2.50 km"},
                 {2, "Zużycie paliwa (CAN)", "10.50 L"},
                 {6, "Motogodziny", "0.75"},
                 {7, "Powierzchnia obszaru (bez wykluczeń)", "10.00 ha"},
                 {8, "Powierzchnia obszaru (z wykluczeniami)", "8.00 ha"},
                 {9, "Powierzchnia (szer. przyrządu)", "1.25 ha"},
                 {10, "% wykonania (bez wykluczeń)", "12.50 %"},
                 {12, "Efektywność", "87.65 %"}};
    for (const Case &c : cases) {
        EXPECT_EQ(s1.Dzieci[std::size_t(c.i)].Podsumowanie, QString::fromUtf8(c.podpis));
        EXPECT_EQ(s1.Dzieci[std::size_t(c.i)].Wejscie, QString::fromUtf8(c.wartosc));
    }
    // the second: area not known and no efficiency
    const TObszaryItem &s2 = d[0].Dzieci[1];
    // Numbers run over the stays of the field, so the record at list index 3 is number 2: the code
    // record before it takes none.
    EXPECT_EQ(s2.Numer, 2);
    EXPECT_EQ(s2.Dzieci[10].Wejscie, QStringLiteral("0 %"));
    EXPECT_EQ(s2.Dzieci[11].Wejscie, QStringLiteral("0 %"));
    EXPECT_EQ(s2.Dzieci[12].Wejscie, QStringLiteral("0 %"));
    // no results: a row without parameter rows, not in the sums
    EXPECT_TRUE(d[0].Dzieci[2].Dzieci.empty());
    EXPECT_EQ(d[1].Poziom, PoziomSuma);
    EXPECT_EQ(d[1].Podsumowanie,
              QString::fromUtf8("Motogodziny: 3.00 / Zuż. paliwa (CAN): 42.00 L / Zuż. paliwa: "
                                "22.00 L / Pow. obszaru (z wykl): 16.00 ha / Pow. (szer. "
                                "przyrządu): 5.00 ha / Dystans: 10.00 km"));
    // The sums are stored in the header record, so building the tree also changes the input list.
    EXPECT_EQ(l[0]->Rol.Sumy.LiczbaWynikow, 2);
}

namespace {
// The implement rows of the input lines named `nazwy`, laid out as the summary page lays them.
WierszePrzyrzadow eoPrzyrzady(bool t14, const QStringList &nazwy)
{
    Qarn_ROgRol_Wejscia::TLinieWejsc l;
    // Input lines are numbered from 1, so slot 0 of the table stays unused.
    l.Tablica.resize(std::size_t(nazwy.size()) + 1);
    for (int i = 0; i < nazwy.size(); ++i) {
        l.Tablica[std::size_t(i) + 1].NazwaWl = nazwy[i];
        l.Linie.push_back(i + 1);
    }
    Qarn_ROgRol_Wejscia::UstawPrzyrzady(l, t14 ? 14 : 1);
    return l.Przyrzady;
}
} // namespace

TEST(EksploatacjaObszary, ImplementValuesFromTheInputLineCounters)
{
    TGRekEV_PodsumowanieOgolne calosc;
    // counter 0 a virtual input of its line; counter 1 a component found by the line's name
    calosc.LinieWirt = {{QStringLiteral("Opryskiwacz"), 1, 2, 90, 0, 4000, 300, 0},
                        {QStringLiteral("Siewnik"), 7, 1, 30, 0, 0, 50, 1},
                        {QStringLiteral("Brona"), 8, 1, 60, 0, 1500, 80, 1}};
    // Brona is the second line here but the third counter, so its row gets the right values only
    // when counters are matched by name and not by place.
    WierszePrzyrzadow w = eoPrzyrzady(true, {QStringLiteral("Opryskiwacz"), QStringLiteral("Brona"),
                                             QStringLiteral("Inne")});
    ASSERT_EQ(w.size(), 3u);
    ASSERT_EQ(w[0].size(), 5u);
    EXPECT_EQ(w[0][2].Podpis, QString::fromUtf8("Zużycie paliwa (CAN) na 1 mth"));
    TParametryDrzewa p;
    p.Calosc = &calosc;
    // Widths are in centimetres: 1800 is 18 m, and 18 m over 4 km covers 1800 * 4 / 1000 = 7.2 ha.
    p.Szerokosc = [](const QString &n) { return n == QStringLiteral("Opryskiwacz") ? 1800 : 600; };
    ListaPobytow l;
    // A header without stays is enough here, because the implement values come from the counters
    // in p.Calosc.
    l.push_back(eoRek(PoleNaglowek, kEoDay));
    DrzewoObszarow d;
    ASSERT_TRUE(BudujDrzewoObszarow(l, d, w, p));
    // In row order: minutes, litres, litres per hour, kilometres, hectares. The counter holds
    // tenths of a litre, so 300 is 30 L, and over 90 minutes (1.5 h) that makes 20 L per
    // motor-hour.
    const double want0[5] = {90, 30, 30 / 1.5, 4, 1800 * 4 / 1000.0};
    const double want1[5] = {60, 8, 8, 1.5, 600 * 1.5 / 1000};
    for (int k = 0; k < 5; ++k) {
        EXPECT_DOUBLE_EQ(w[0][std::size_t(k)].Wartosc, want0[k]) << k;
        EXPECT_DOUBLE_EQ(w[1][std::size_t(k)].Wartosc, want1[k]) << k;
        EXPECT_EQ(w[2][std::size_t(k)].Wartosc, 0) << k; // counter 2 is Brona, not "Inne"
    }
    // a counter with 0 m adds 0 ha; a line of another vehicle shows the first value
    calosc.LinieWirt[0].Dystans = 0;
    WierszePrzyrzadow jeden = eoPrzyrzady(false, {QStringLiteral("Opryskiwacz")});
    ASSERT_EQ(jeden[0].size(), 1u);
    EXPECT_TRUE(jeden[0][0].Podpis.isEmpty());
    WierszePrzyrzadow t14 = eoPrzyrzady(true, {QStringLiteral("Opryskiwacz")});
    // p points at calosc, so the distance zeroed above is seen without setting p again. The
    // implement rows are filled in place, which is why each layout needs its own build.
    ASSERT_TRUE(BudujDrzewoObszarow(l, d, jeden, p));
    ASSERT_TRUE(BudujDrzewoObszarow(l, d, t14, p));
    EXPECT_EQ(jeden[0][0].Wartosc, 90);
    EXPECT_EQ(t14[0][4].Wartosc, 0);
}
