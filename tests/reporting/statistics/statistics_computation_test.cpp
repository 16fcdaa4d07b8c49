// The statistics report's computation: rows, cell texts of the columns, invoices and CO2 of a
// computed vehicle, the totals of "Podsumowanie", sorting and the speed-range names.
#include "reporting/statistics/EV_RStat_Obliczenia.h"

#include "core/RoboczeDaty.h"
#include "events/ZdarzeniaTestowe.h"

#include <gtest/gtest.h>

using namespace EV_RStat_Obliczenia;
using velmo::kolorRGB;
using velmo::test::czasTestowy;
using velmo::test::Zd;

namespace {

// Times here count in days, so a second is 1/86400 of one; 600 * kSek is ten minutes.
constexpr double kSek = 1.0 / 86400;

// The row goes through ZerujWiersz before it gets its id and name, so a test starts from reset
// figures and sets just what it checks.
std::unique_ptr<TRekEkran> wiersz(const QString &name = QStringLiteral("WX 1"))
{
    auto w = std::make_unique<TRekEkran>();
    ZerujWiersz(*w);
    w->IdPojazdu = 1;
    w->NazwaPojazdu = name;
    return w;
}

// Input numbers count from 1 while the array counts from 0: {3, "WEBASTO on"} lands in o[2]. A
// number below 1 would index far outside the array. Inputs that are not listed keep their default
// description.
TOCacheDanychB::OpisyWejsc opisy(std::initializer_list<std::pair<int, const char *>> names)
{
    auto o = TOCacheDanychB::DomyslneOpisyWejsc();
    for (const auto &[n, text] : names)
        o[std::size_t(n - 1)].Nazwa = QString::fromUtf8(text);
    return o;
}

// The clock is fixed so that ages come out the same on every run. The price is in hundredths, 650
// being 6.50 per litre, and the tolerance is a percentage: 3 turns 50 L into 51.5 L.
TKontekstKomorek kontekst(bool csv = false)
{
    TKontekstKomorek k;
    k.Teraz = 46000.5;
    k.BezJednostek = csv;
    k.CenaPaliwa = 650;
    k.Tolerancja = 3;
    return k;
}

// Group index -1 asks for the vehicle's own row; 0 and up pick an entry of Grupy, which this
// shortcut does not cover.
QString tekst(int column, const TRekEkran &w, const TKontekstKomorek &k = kontekst())
{
    return TekstKomorki(column, w, -1, k).Tekst;
}

} // namespace

TEST(StatObliczenia, CellTextsWithTheirUnitsAndWithoutThemInCsv)
{
    auto w = wiersz();
    TRekEV_PodsumowanieOgolne &s = w->Podsumowanie;
    // Distances are in metres and are cut, not rounded: 123456 shows as 123.4km, where rounding
    // would give 123.5.
    s.UstawDystans(123456);
    s.UstawLicznikPoczatek(1000000);
    s.UstawPaliwoPoczatek(100);
    s.UstawPaliwoKoniec(60.5);
    s.UstawPaliwoPoczatek(100);
    s.UstawZuzycieLicznik(50);
    s.UstawSerwer96(40);
    s.UstawMaxPredkosc(91);
    s.UstawMaxObroty(2100);
    s.UstawProcentDanych(97);
    s.UstawSumaSkokowLicznika(5600);
    // Fuel jumps are summed in tenths of a litre and cut to whole ones, so 57 shows as 5L.
    s.UstawSumaSkokowLicznikaPaliwa(57);
    s.UstawLiczbaJazdNaMagnesie(2);
    s.UstawSumaDystansuNaMagnesie(3500);
    w->CO2 = 123;
    // The norm is held in tenths: 305 shows as 30.5.
    w->Norma = 305;
    struct Case
    {
        int column;
        const char *text, *csv;
    };
    // Several of these are derived from the figures above. Column 57 is 40 L over 123.456 km, or
    // 32.4 per 100 km; column 62 is 100 - 60.5; column 63 is 50 x 1.03; column 61 is 50 L at 6.50.
    // The trailing blanks of the km cells are part of the text and vanish with the unit.
    const Case cases[] = {
            {9, "123.4km   ", "123.4"},
            {7, "1000km   ", "1000"},
            {10, "100.0L", "100.0"},
            {17, "40.0L", "40.0"},
            {57, "32.4L/100km", "32.4"},
            {22, "91km/h", "91"},
            {25, "2100rpm", "2100"},
            {29, "97%", "97"},
            {30, "5km", "5"},
            {55, "2 / 3km", "2 / 3"},
            {31, "5L", "5"},
            {62, "39.5L", "39.5"},
            {63, "51.5L", "51.5"},
            {58, "123g", "123"},
            {60, "30.5L/100km", "30.5"},
            {13, "0.0L/100km", "0.0"},
            {61, "325.00 PLN", "325.00"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tekst(c.column, *w), QString::fromUtf8(c.text)) << c.column;
        EXPECT_EQ(tekst(c.column, *w, kontekst(true)), QString::fromUtf8(c.csv)) << c.column;
    }
    // invoice litres - CAN consumption + (fuel at start - fuel at end)
    EXPECT_EQ(tekst(64, *w), "29.5L");
    EXPECT_EQ(tekst(65, *w), "28.0L") << "40 - 1.03 x 50 + 39.5";
    EXPECT_EQ(TekstKomorki(9, *w, -1, kontekst()).Tlo, kolorRGB(240, 251, 255));
    EXPECT_EQ(TekstKomorki(10, *w, -1, kontekst()).Tlo, kolorRGB(255, 251, 240));

    // The row is shared with the cases above, so the zeroes come last. A zero distance has to give
    // a blank cell instead of a division by zero, and a zero norm counts as no norm.
    s.UstawDystans(0);
    EXPECT_EQ(tekst(57, *w), "") << "no average without distance";
    w->Norma = 0;
    EXPECT_EQ(tekst(60, *w), "");
}

TEST(StatObliczenia, CO2MachinesCostAndInputLitres)
{
    auto w = wiersz();
    struct Co2
    {
        std::int64_t g;
        const char *text;
    };
    // Grams are kept up to and including 10000; from 10001 on the cell shows whole kilograms, cut,
    // hence 10Kg.
    for (const Co2 &c : {Co2{10000, "10000g"}, Co2{10001, "10Kg"}, Co2{0, "0g"}}) {
        w->CO2 = c.g;
        EXPECT_EQ(tekst(58, *w), c.text) << c.g;
    }

    // With this TP1 the consumption columns are given per hour instead of per 100 km. The norm
    // stays in tenths, so 52 reads 5.2L/h.
    w->TP1 = 14;
    w->Norma = 52;
    w->Podsumowanie.UstawSrednieZuzycieLicznik(6.25);
    EXPECT_EQ(tekst(13, *w), "0.0L/h");
    EXPECT_EQ(tekst(15, *w), "6.2L/h");
    EXPECT_EQ(tekst(60, *w), "5.2L/h");

    // Webasto on input 3 for 90 minutes at 2.4 L/h, the generator on input 5 for 30 at 4.0 L/h
    w->TP1 = 11;
    w->OpisyWejsc = opisy({{3, "WEBASTO on"}, {5, "AGREGAT on"}});
    w->NumerWebasto = NumerWejsciaWgNazwy(w->OpisyWejsc, QStringLiteral("WEBASTO on"));
    w->NumerAgregat = NumerWejsciaWgNazwy(w->OpisyWejsc, QStringLiteral("AGREGAT on"));
    // The litres below are looked up by these input numbers, so a wrong number stops the test here
    // instead of failing every later check.
    ASSERT_EQ(w->NumerWebasto, 3);
    ASSERT_EQ(w->NumerAgregat, 5);
    // Rates are in tenths of a litre per hour: 24 is 2.4 L/h, which over 90 minutes makes 3.6 L.
    w->StawkaWebasto = 24;
    w->StawkaAgregatu = 40;
    TStatystykaWejscia on;
    // The extra 20 seconds would not show in the litres, as 3.61 still prints as 3.6. The cost
    // check catches them: 6.50 x 3.613 would add 23.48 instead of 23.40.
    on.CzasWlaczenia = 90 * 60 * kSek + 20 * kSek; // whole minutes count
    w->Podsumowanie.UstawStatystykaWejscia(3, on);
    on.CzasWlaczenia = 30 * 60 * kSek;
    w->Podsumowanie.UstawStatystykaWejscia(5, on);
    EXPECT_EQ(tekst(56, *w), "3.6L");
    EXPECT_EQ(tekst(59, *w), "2.0L");
    // cost: 6.50 x (base 10 L by level, no CAN) + 6.50 x 3.6 + 6.50 x 2.0
    w->Podsumowanie.UstawZuzyciePoziom(10);
    // In hundredths: 6500 for the base, 2340 for the first device and 1300 for the second make
    // 10140.
    EXPECT_EQ(KosztPaliwa(*w, w->Podsumowanie, 650), 10140);
    EXPECT_EQ(tekst(61, *w), "101.40 PLN");
    // Once there is a CAN figure it replaces the level figure as the base: 12 L cost 7800, and
    // with the same 2340 and 1300 the sum is 11440.
    w->Podsumowanie.UstawZuzycieLicznik(12);
    EXPECT_EQ(tekst(61, *w), "114.40 PLN") << "CAN consumption first";

    // inputs never described: the input numbers are -1, the cost a blank and 0 in the totals
    auto bare = wiersz();
    bare->OpisyWejsc = TOCacheDanychB::DomyslneOpisyWejsc();
    bare->NumerWebasto = NumerWejsciaWgNazwy(bare->OpisyWejsc, QStringLiteral("WEBASTO on"));
    bare->NumerAgregat = NumerWejsciaWgNazwy(bare->OpisyWejsc, QStringLiteral("AGREGAT on"));
    EXPECT_EQ(bare->NumerWebasto, -1);
    bare->Podsumowanie.UstawZuzyciePoziom(10);
    // Full data puts the vehicle above the threshold of 90 used below, so the zero total comes
    // from its missing cost and not from the vehicle being left out.
    bare->Podsumowanie.UstawProcentDanych(100);
    EXPECT_EQ(tekst(61, *bare), " ");
    EXPECT_EQ(tekst(56, *bare), "");
    EXPECT_EQ(tekst(59, *bare), "");
    ListaWierszy lista;
    // The row moves into the list and bare is null afterwards, so its cells have to be checked
    // before this line.
    lista.push_back(std::move(bare));
    EXPECT_EQ(ObliczPodsumowanie(lista, 90, 650).Koszt, 0);
    // described inputs without those names: 0, no litres, the cost computed
    w->OpisyWejsc = opisy({{1, "Stacyjka"}});
    // 0 means that the inputs are described but none has this name, as opposed to -1 for inputs
    // never described. The search respects letter case.
    EXPECT_EQ(NumerWejsciaWgNazwy(w->OpisyWejsc, QStringLiteral("WEBASTO on")), 0);
    EXPECT_EQ(NumerWejsciaWgNazwy(w->OpisyWejsc, QStringLiteral("webasto on")), 0) << "exact";
}

TEST(StatObliczenia, LastContactAndPositionWithTheirAge)
{
    const TKontekstKomorek k = kontekst();
    struct Age
    {
        double seconds;
        const char *text;
    };
    // The pairs sit on the switches of format. 5998 s is 99:58, but one second more already
    // changes to days and hours, 1.66 h being cut to 1h. From 31 days on the hours are dropped.
    for (const Age &a : {Age{5998, "99:58"}, Age{5999, "0d. 1h"}, Age{59, "0:59"},
                         Age{31 * 86400.0, "31dni"}, Age{30 * 86400.0 + 7200, "30d. 2h"}})
        EXPECT_EQ(WiekTekst(k.Teraz, k.Teraz - a.seconds * kSek), a.text) << a.seconds;

    auto w = wiersz();
    EXPECT_EQ(tekst(44, *w), "brak");
    EXPECT_EQ(tekst(45, *w), "brak");
    EXPECT_EQ(tekst(52, *w), "brak");
    w->OstatniKontakt = k.Teraz - 600 * kSek;
    w->KanalGPRS = 1;
    w->OstatniAdres = QStringLiteral("Łódź");
    w->OstatniObszar = QStringLiteral("Baza");
    // The expected date comes from the same formatter as the cell's, so the checks concern what is
    // put around it and which time is chosen.
    const QString contact = QString::fromLatin1(Robocze::DataCzasTekstKrotki(w->OstatniKontakt));
    EXPECT_EQ(tekst(44, *w), contact + " / 10:00 [GPRS]");
    // An address without a GPS time still shows, with question marks in place of the time.
    EXPECT_EQ(tekst(45, *w), QStringLiteral("??? [Łódź]"));
    EXPECT_EQ(tekst(52, *w), "Baza");
    w->KanalGPRS = 0;
    EXPECT_TRUE(tekst(44, *w).endsWith(" [SMS]"));
    // a GPS time later than the contact is shown as the contact
    w->OstatniGPS = k.Teraz - 60 * kSek;
    EXPECT_EQ(tekst(45, *w), contact + QStringLiteral(" / 10:00    [Łódź]"));
    w->OstatniGPS = k.Teraz - 1200 * kSek;
    EXPECT_TRUE(tekst(45, *w).endsWith(QStringLiteral(" / 20:00    [Łódź]")));
    w->PozycjaAktualna = 1;
    EXPECT_EQ(tekst(45, *w), contact + QStringLiteral(" / 10:00    [Łódź]"))
            << "a current position takes the contact time";
}

TEST(StatObliczenia, GroupRowsNotesInputsAndColours)
{
    auto w = wiersz();
    auto g = std::make_unique<TRekEV_PodsumowanieOgolne>();
    EVObliczenia::ZerujPodsumowanie(*g);
    g->UstawNazwaGrupy("Standard");
    g->UstawKolorGrupy(kolorRGB(1, 2, 3));
    g->UstawKolorNapisuGrupy(kolorRGB(4, 5, 6));
    g->UstawDystans(5000);
    w->Grupy.push_back(std::move(g));
    // CO2Grup runs parallel to Grupy, one figure per group at the same index, so the two must be
    // filled together.
    w->CO2Grup.push_back(7);
    w->Podsumowanie.UstawDystans(9000);
    const TKontekstKomorek k = kontekst();
    const TKomorka name = TekstKomorki(0, *w, 0, k);
    EXPECT_EQ(name.Tekst, "Standard");
    EXPECT_EQ(name.Tlo, kolorRGB(1, 2, 3));
    EXPECT_EQ(name.Czcionka, kolorRGB(4, 5, 6));
    EXPECT_EQ(TekstKomorki(9, *w, 0, k).Tekst, "5km   ");
    // Each channel of the vehicle row's colour (240, 251, 255) is multiplied by 0.95 and cut: 228,
    // 238.45 and 242.25 give 228, 238, 242.
    EXPECT_EQ(TekstKomorki(9, *w, 0, k).Tlo, kolorRGB(228, 238, 242)) << "darkened to 95 %";
    EXPECT_EQ(TekstKomorki(58, *w, 0, k).Tekst, "7g");
    EXPECT_EQ(TekstKomorki(9, *w, -1, k).Tekst, "9km   ");

    w->Uwaga = QStringLiteral("Serwis");
    // A colour of 0 stands for "not set" and so gives white, not black.
    EXPECT_EQ(TekstKomorki(53, *w, -1, k).Tlo, kolorRGB(255, 255, 255)) << "white for 0";
    w->KolorTlaUwagi = kolorRGB(255, 0, 0);
    w->KolorCzcionkiUwagi = kolorRGB(0, 0, 255);
    EXPECT_EQ(TekstKomorki(53, *w, -1, k).Tlo, kolorRGB(255, 0, 0));
    EXPECT_EQ(TekstKomorki(53, *w, -1, k).Czcionka, kolorRGB(0, 0, 255));

    w->OpisyWejsc = opisy({{2, "Drzwi"}});
    TStatystykaWejscia st;
    st.Wlaczenia = 4;
    st.Wylaczenia = 3;
    st.CzasWlaczenia = 125 * kSek;
    st.DystansWlaczenia = 2500;
    w->Podsumowanie.UstawStatystykaWejscia(2, st);
    const TKomorka in = TekstKomorki(33, *w, -1, k);
    // The order is time on, distance while on, switch-ons, switch-offs. 125 s becomes 2m:05s and
    // 2500 m becomes 2.5km; the CSV drops the km but keeps the marks of the time.
    EXPECT_EQ(in.Tekst, "Drzwi: 2m:05s / 2.5km / 4 / 3");
    EXPECT_EQ(in.Rozmiar, 8);
    EXPECT_EQ(TekstKomorki(33, *w, -1, kontekst(true)).Tekst, "Drzwi: 2m:05s / 2.5 / 4 / 3");

    // idle figures only when measured (negative: not measured)
    w->Podsumowanie.UstawCzasJalowy(-1);
    w->Podsumowanie.UstawPaliwoJalowyLicznik(3);
    EXPECT_EQ(tekst(46, *w), "");
    EXPECT_EQ(tekst(48, *w), "");
    w->Podsumowanie.UstawCzasJalowy(30 * 60 * kSek);
    EXPECT_EQ(tekst(48, *w), "3.0L");
    EXPECT_EQ(tekst(50, *w), "6.0L/h");

    // An id outside the catalogue must still return a drawable cell with defaults.
    const TKomorka bad = TekstKomorki(99, *w, -1, k);
    EXPECT_EQ(bad.Tlo, kolorRGB(240, 251, 255));
    EXPECT_EQ(bad.Czcionka, kolorRGB(255, 255, 255));
    EXPECT_EQ(bad.Rozmiar, 8);
}

TEST(StatObliczenia, CatalogueAndHeaders)
{
    EXPECT_EQ(Kolumny().size(), std::size_t(kLiczbaKolumn));
    // Together with the size check, a count of one for each id proves that the ids are exactly 0
    // to kLiczbaKolumn - 1, without gaps or repeats.
    std::vector<int> seen(kLiczbaKolumn, 0);
    for (const TKolumna &c : Kolumny())
        ++seen[std::size_t(c.Id)];
    for (int n : seen)
        EXPECT_EQ(n, 1);
    ASSERT_EQ(DomyslnaKolejnosc().size(), 64u);
    EXPECT_EQ(DomyslnaKolejnosc()[7], 54);
    EXPECT_EQ(DomyslnaKolejnosc().back(), 53);
    // The header is a text of its own, with a | inside, and is not built from the catalogue's
    // name; hence the two separate checks.
    EXPECT_EQ(NaglowekKolumny(61), QStringLiteral("Łaczny koszt |paliwa"));
    EXPECT_EQ(QString::fromUtf8(Kolumna(61)->Nazwa), QStringLiteral("Łączny koszt paliwa"));
    TNazwyPrzedzialow n;
    // The header of a speed-range column comes from the names passed in; names that were never
    // computed give the numbered default.
    EXPECT_EQ(NaglowekKolumny(66, &n), QStringLiteral("Przedział V1"));
}

TEST(StatObliczenia, SpeedRangeNames)
{
    struct Case
    {
        const char *what;
        // One triple of limits per vehicle. A single differing limit, 90 against 80 here, is
        // enough to replace the figures in all four names by symbols.
        std::vector<std::array<std::int32_t, 3>> limits;
        std::array<const char *, 4> names;
    };
    const Case cases[] = {
            {"equal limits",
             {{50, 90, 120}, {50, 90, 120}},
             {"V < 50km/h", "V: 50km/h - 90km/h", "V: 90km/h - 120km/h", "V > 120km/h"}},
            {"different limits", {{50, 90, 120}, {50, 80, 120}}, {"<V1", "V1-V2", "V2-V3", ">V3"}},
            {"no limits",
             {{0, 0, 0}, {0, 0, 0}},
             {"Przedział V1", "Przedział V2", "Przedział V3", "Przedział V4"}},
    };
    for (const Case &c : cases) {
        // Fresh names for each case, so nothing carries over from the one before.
        TNazwyPrzedzialow n;
        OpisyPrzedzialowV(n, c.limits);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(n.Nazwy[i], QString::fromUtf8(c.names[std::size_t(i)])) << c.what << i;
    }
}

TEST(StatObliczenia, TotalsCountVehiclesAboveTheThresholdAndTheAverageDividesByThem)
{
    ListaWierszy lista;
    const std::int32_t prc[] = {95, 90, 50};
    const std::int32_t dist[] = {300000, 100000, 50000};
    for (int i = 0; i < 3; ++i) {
        auto w = wiersz(QString::number(i));
        // Without described inputs the vehicle's cost would count as 0 in the totals, so each row
        // gets a description.
        w->OpisyWejsc = opisy({{1, "Stacyjka"}});
        w->Podsumowanie.UstawProcentDanych(prc[i]);
        w->Podsumowanie.UstawDystans(dist[i]);
        w->Podsumowanie.UstawZuzyciePoziom(30);
        w->Podsumowanie.UstawCzasJazdy(0.25);
        lista.push_back(std::move(w));
    }
    // Only the first row is above 90: 30 L over 300 km is 10.0 per 100 km, and 30 L at 5.00 cost
    // 15000 hundredths.
    TPodsumowanie p = ObliczPodsumowanie(lista, 90, 500);
    EXPECT_EQ(p.Liczba, 1) << "90 % equals the threshold: not counted";
    EXPECT_EQ(p.Dystans, 300000);
    EXPECT_EQ(p.SredniDystans, 300000) << "divided by the vehicles counted, not by all rows";
    EXPECT_DOUBLE_EQ(p.SrednieZuzycie, 10.0);
    EXPECT_EQ(p.Koszt, 15000);
    // The first argument is the table's column, 0 for captions and 1 for values; the second is the
    // row, row 0 being the header.
    EXPECT_EQ(TekstKomorkiPodsumowania(1, 6, p, false).Tekst, "300km");
    EXPECT_EQ(TekstKomorkiPodsumowania(1, 6, p, true).Tekst, "300");
    EXPECT_EQ(TekstKomorkiPodsumowania(1, 13, p, false).Tekst, "150.00 PLN");
    EXPECT_EQ(TekstKomorkiPodsumowania(1, 11, p, false).Tekst, "10.0L/100km");
    EXPECT_EQ(TekstKomorkiPodsumowania(0, 1, p, false).Tekst,
              QStringLiteral("Liczba uwzględnionych pojazdów:"));
    EXPECT_EQ(TekstKomorkiPodsumowania(1, 0, p, false).Tekst, QStringLiteral("Wartość"));

    // With all three counted, 450000 m divided by 3 is 150000.
    p = ObliczPodsumowanie(lista, 40, 500);
    EXPECT_EQ(p.Liczba, 3);
    EXPECT_EQ(p.SredniDystans, 150000);
    p = ObliczPodsumowanie(lista, 100, 500);
    EXPECT_EQ(p.Liczba, 0);
    EXPECT_EQ(p.SredniDystans, 0) << "none counted";
}

TEST(StatObliczenia, SortKeysBothWaysAndTiesByName)
{
    ListaWierszy lista;
    const std::pair<const char *, std::int32_t> rows[] = {{"B", 80}, {"A", 80}, {"C", 95}};
    for (const auto &[name, v] : rows) {
        auto w = wiersz(QString::fromUtf8(name));
        w->Podsumowanie.UstawMaxPredkosc(v);
        // The alarm maximum runs against the plain one, so sorting by it would put C first and the
        // checks would fail.
        w->Podsumowanie.UstawMaxPredkoscAlarmu(200 - v);
        lista.push_back(std::move(w));
    }
    const auto order = [&lista](int column, bool desc) {
        std::vector<const TRekEkran *> v;
        for (const auto &w : lista)
            v.push_back(w.get());
        // A stable sort leaves equal rows in list order, B before A, so getting A first proves
        // that the comparison itself breaks ties by name. The direction goes into the comparison
        // too, which is why ties turn round when descending.
        std::stable_sort(v.begin(), v.end(), [&](const TRekEkran *a, const TRekEkran *b) {
            return Mniejszy(*a, *b, column, desc);
        });
        QString s;
        for (const TRekEkran *w : v)
            s += w->NazwaPojazdu;
        return s;
    };
    EXPECT_EQ(order(22, false), "ABC") << "V max sorts by the maximum shown, ties by name";
    EXPECT_EQ(order(22, true), "CBA");
    EXPECT_EQ(order(0, false), "ABC");
    EXPECT_EQ(order(0, true), "CBA");
    EXPECT_EQ(order(61, false), "ABC") << "a constant key: names";
}

TEST(StatObliczenia, AComputedVehicleCountsInvoicesAtBothEndsAndItsGroups)
{
    using velmo::test::kJazda;
    using velmo::test::kKraj;
    using velmo::test::kStan;
    // an hour in group "A", then an hour in group "B", driving 60 km
    std::vector<TRekZdarzenie> list = velmo::test::lista({
            Zd(0, kKraj | kStan | kJazda, 0).okres("A").gps(80),
            Zd(1800, kKraj | kStan | kJazda, 30000).okres("A").gps(80),
            Zd(3600, kKraj | kStan | kJazda, 40000).okres("B").gps(80),
            Zd(5400, kKraj | kStan | kJazda, 50000).okres("B").gps(20),
            Zd(7200, kKraj | kStan, 60000).okres("B").gps(10),
    });
    TUstawieniaObliczen u;
    EV_ROgol_Opcje::OpcjeDomyslne(u.OpcjeROgol);
    u.Od = czasTestowy(0);
    u.Do = czasTestowy(7200);
    TZadaniePojazdu z;
    z.SN = 1001;
    z.WspolczynnikCO2 = 700;
    // The first three invoices fall within the period and make 35 L; the last one is a second too
    // late. The first belongs to group A, while those at 4000 s and at the end belong to B: 20 + 5
    // = 25.
    z.Faktury = {{u.Od, 10}, {u.Do, 20}, {czasTestowy(4000), 5}, {u.Do + kSek, 100}};
    auto w = wiersz();
    ObliczPojazd(*w, list, z, u);
    const TRekEV_PodsumowanieOgolne &s = w->Podsumowanie;
    EXPECT_EQ(s.Dystans(), 60000);
    EXPECT_EQ(s.Serwer148(), 3) << "both ends of the period count, after it not";
    EXPECT_DOUBLE_EQ(s.Serwer96(), 35);
    // Grams per kilometre times whole kilometres: 700 x 60 = 42000.
    EXPECT_EQ(w->CO2, 700 * 60);
    EXPECT_DOUBLE_EQ(w->OstatniGPS, czasTestowy(3600)) << "the last event with GPS above 30";
    ASSERT_EQ(w->Grupy.size(), 2u);
    EXPECT_EQ(w->Grupy[0]->NazwaGrupy(), "A");
    EXPECT_EQ(w->Grupy[1]->NazwaGrupy(), "B");
    EXPECT_EQ(w->Grupy[0]->Serwer148(), 1);
    EXPECT_DOUBLE_EQ(w->Grupy[0]->Serwer96(), 10);
    EXPECT_EQ(w->Grupy[1]->Serwer148(), 2);
    EXPECT_DOUBLE_EQ(w->Grupy[1]->Serwer96(), 25);
    ASSERT_EQ(w->CO2Grup.size(), 2u);
    // The group's metres are cut to whole kilometres before the multiplication.
    EXPECT_EQ(w->CO2Grup[0], 700 * (w->Grupy[0]->Dystans() / 1000));
}
