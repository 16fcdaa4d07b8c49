// The machine-operation report's summary page: the parameter list for the vehicle and options,
// the value texts with their units and rules, the event-kind rows of a chosen period, every row
// with all options and 32 kinds, the period list and the details rows.
#include "agriculture/Qarn_EV_RaportOgRolnictwoPodsumowanie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qarn_ROgRol_Podsumowanie;

namespace {

using S = TGRekEV_PodsumowanieOgolne;

// The base that the cases alter. It is zeroed first, so a value not set here counts as missing:
// the maximum speed, for one, reads "-".
S epSummary()
{
    S s;
    Qarn_EVObliczenia::ZerujPodsumowanie(s);
    s.UstawCzasOkresu(1.0 + 2.0 / 24);
    // 3.25 hours. Without motor-hours this is the divisor of a farm machine's cost: 12.3 L * 5.00
    // PLN / 3.25 h = 18.92 PLN/h.
    s.UstawCzasJazdy(3.0 / 24 + 15.0 / 1440);
    s.UstawDystans(123'400);
    // The fuel taken from the level and the fuel from the counter differ on purpose, so a row that
    // reads the wrong source shows a wrong number.
    s.UstawZuzyciePoziom(12.3);
    s.UstawZuzycieLicznik(20.0);
    s.UstawSrednieZuzyciePoziom(10.0);
    s.UstawSrednieZuzycieLicznik(8.0);
    s.UstawSredniaPredkosc(47);
    return s;
}

TRekOpcjeRolnictwo epOptions()
{
    // every switch off, so that each case says what it ticks
    TRekOpcjeRolnictwo o;
    // The price is in hundredths, so 500 is 5.00 PLN a litre; 12.3 L over 123.4 km then costs 0.50
    // PLN/km.
    o.ustawLiczbe(TRekOpcjeRolnictwo::KosztPaliwa, 500);
    return o;
}

bool epHas(const std::vector<std::int32_t> &l, std::int32_t code)
{
    return std::find(l.begin(), l.end(), code) != l.end();
}

} // namespace

TEST(EksploatacjaPodsumowanie, ValueTexts)
{
    const TRekOpcjeRolnictwo o = epOptions();
    struct Case
    {
        const char *what;
        std::int32_t code;
        // Adjusts the default context and base summary before the row's text is made, so a case
        // names just what differs from them.
        std::function<void(TKontekst &, S &)> change;
        const char *caption, *value;
    };
    const auto none = [](TKontekst &, S &) {
    };
    const auto t14 = [](TKontekst &k, S &) {
        k.TP1 = 14;
    };
    // Several inputs are integers in tenths, and their rows may drop the fraction: a counter jump
    // of -15 is -1.5 L and reads "-1 L".
    const Case cases[] = {
            {"other vehicle", 4, none, "Łączny czas jazdy", "3h:15m"},
            {"farm machine", 4, t14, "Czas pracy", "3h:15m"},
            {"distance with its unit", 5, none, "Przejechany dystans", "123.4 km"},
            {"L/100km", 9, none, "Średnie zużycie", "10.0 L/100km"},
            {"T14 without motor-hours: L/h", 9, t14, "Średnie zużycie", "10.0 L/h"},
            {"T14 with motor-hours: L/mth", 9,
             [](TKontekst &k, S &s) {
                 k.TP1 = 14;
                 // Any motor-hours turn the unit from L/h to L/mth. The stored average is printed
                 // as it is, so the number stays 10.0.
                 s.UstawPrzyrostMotogodzin(90);
             },
             "Średnie zużycie", "10.0 L/mth"},
            {"CAN average likewise", 22,
             [](TKontekst &k, S &s) {
                 k.TP1 = 14;
                 s.UstawPrzyrostMotogodzin(1);
             },
             "Średnie zużycie (can)", "8.0 L/mth"},
            {"no maximum speed", 14, none, "Prędkość maksymalna", "-"},
            {"cost over km", 43, none, "Średni koszt", "0.50 PLN/km"},
            {"1000 m: no cost", 43, [](TKontekst &, S &s) { s.UstawDystans(1000); }, "Średni koszt",
             "-"},
            {"1000 m: no CAN cost", 44, [](TKontekst &, S &s) { s.UstawDystans(1000); },
             "Średni koszt (can)", "-"},
            {"1001 m: cost per km", 44, [](TKontekst &, S &s) { s.UstawDystans(1001); },
             "Średni koszt (can)", "100.00 PLN/km"},
            {"T14 cost per hour", 43, t14, "Średni koszt", "18.92 PLN/h"},
            {"T14 cost per motor-hour", 44,
             [](TKontekst &k, S &s) {
                 k.TP1 = 14;
                 // 120 minutes are 2 motor-hours: 20 L from the counter at 5.00 PLN is 100 PLN, or
                 // 50.00 per motor-hour.
                 s.UstawPrzyrostMotogodzin(120);
             },
             "Średni koszt (can)", "50.00 PLN/mth"},
            {"CO2 120 km at 95 g/km", 51,
             [](TKontekst &k, S &s) {
                 k.EmisjaCO2 = 95;
                 // 120 km * 95 g is 11400 g, shown as whole kilograms. The next case gives 9500 g
                 // and stays in grams, so the unit changes between the two.
                 s.UstawDystans(120'000);
             },
             "Emisja CO2", "11 Kg"},
            {"CO2 100 km at 95 g/km", 51,
             [](TKontekst &k, S &s) {
                 k.EmisjaCO2 = 95;
                 s.UstawDystans(100'000);
             },
             "Emisja CO2", "9500 g"},
            // 10 L/100km over 123.4 km gives 12.34 L by the norm against 12.3 used
            {"saving below the norm", 49,
             [](TKontekst &k, S &) {
                 k.Dane.Paliwo = true;
                 // The norm is in tenths, so 100 means 10 L/100km. The 0.04 L saved rounds to 0.0
                 // but is above zero, so a number is shown and not a dash.
                 k.Norma = 100;
             },
             "Oszczędność", "0.0 L"},
            {"fuel equal to the norm: no saving", 49,
             [](TKontekst &k, S &s) {
                 k.Dane.Paliwo = true;
                 k.Norma = 100;
                 // 123 km at 10 L/100km allows exactly the 12.3 L used. A tie counts as overburn:
                 // the saving shows a dash here and the overburn row in the next case shows 0.0 L.
                 s.UstawDystans(123'000);
             },
             "Oszczędność", "-"},
            {"fuel equal to the norm: overburn 0.0", 50,
             [](TKontekst &k, S &s) {
                 k.Dane.Paliwo = true;
                 k.Norma = 100;
                 s.UstawDystans(123'000);
             },
             "Przepał", "0.0 L"},
            {"T14 norm per hour", 54,
             [](TKontekst &k, S &) {
                 k.TP1 = 14;
                 k.Norma = 155;
             },
             "Norma zużycia", "15.5 L/h"},
            {"webasto: 90 minutes at 0.8 L/h", 39,
             [](TKontekst &k, S &s) {
                 // The number picks the input whose statistics are read, so it must match the
                 // index the statistics are stored under below. The on-time is a fraction of a
                 // day: 1.5 h * 0.8 L/h = 1.2 L.
                 k.NumerWebasto = 3;
                 k.StawkaWebasto = 8;
                 TStatystykaWejscia st;
                 st.CzasWlaczenia = 90.0 / 1440;
                 s.UstawStatystykaWejscia(3, st);
             },
             "Zużycie paliwa (webasto)", "1.2 L"},
            {"total cost: CAN fuel and webasto", 45,
             [](TKontekst &k, S &s) {
                 // This flag makes the cost use the counter's 20 L instead of the 12.3 L from the
                 // level: (20 + 1.2 webasto) * 5.00 = 106.00 PLN.
                 k.Dane.PaliwoCAN = true;
                 k.NumerWebasto = 3;
                 k.StawkaWebasto = 8;
                 TStatystykaWejscia st;
                 st.CzasWlaczenia = 90.0 / 1440;
                 s.UstawStatystykaWejscia(3, st);
             },
             "Łączny koszt paliwa", "106.00 PLN"},
            {"fuel-counter jumps in whole litres", 24,
             [](TKontekst &, S &s) { s.UstawSumaSkokowLicznikaPaliwa(-15); },
             "Skoki licznika paliwa", "-1 L"},
            {"idle rate per motor-hour", 31,
             [](TKontekst &k, S &s) {
                 k.TP1 = 14;
                 // 30 minutes are half a motor-hour, so 2 L gives 4.0 L/mth. The idle time is set
                 // to a full hour so that dividing by it would show 2.0.
                 s.UstawPrzyrostMotogodzin(30);
                 s.UstawPaliwoJalowyLicznik(2);
                 s.UstawCzasJalowy(1.0 / 24);
             },
             "Średnie zuż. na jał. (can)", "4.0 L/mth"},
            {"idle rate per hour", 31,
             [](TKontekst &, S &s) {
                 s.UstawPaliwoJalowyLicznik(2);
                 // Without motor-hours the idle time itself divides: 2 L in half an hour is 4.0
                 // L/h.
                 s.UstawCzasJalowy(30.0 / 1440);
             },
             "Średnie zuż. na jał. (can)", "4.0 L/h"},
            {"motor-hours", 57, [](TKontekst &, S &s) { s.UstawPrzyrostMotogodzin(90); },
             "Motogodziny", "1.50"},
            {"front impacts, medium", 59,
             [](TKontekst &, S &s) { s.UstawPrzeciazeniaADodatnie(2, 3); },
             "Uderzenie: Przód średnie", "3"},
            {"bare numbers with the unit switch", 5,
             [](TKontekst &k, S &) { k.BezJednostek = true; }, "Przejechany dystans", "123.4"},
    };
    for (const Case &c : cases) {
        S s = epSummary();
        TKontekst k;
        k.Opcje = &o;
        k.Calosc = &s;
        // The context already points at s, so changes a case makes to the summary reach the row as
        // well.
        c.change(k, s);
        TPodsOgItem item;
        // A missing row ends the whole test here, while a wrong text below lets the remaining
        // cases run.
        ASSERT_TRUE(TekstParametru(c.code, k, item)) << c.what;
        EXPECT_EQ(item.Id, c.code) << c.what;
        EXPECT_EQ(item.Podpis, QString::fromUtf8(c.caption)) << c.what;
        EXPECT_EQ(item.Wartosc, QString::fromUtf8(c.value)) << c.what;
    }
}

// Checks which codes are listed and in what order, not their texts. Code 0 is a separator and may
// occur several times.
TEST(EksploatacjaPodsumowanie, RowList)
{
    const TRekOpcjeRolnictwo o = epOptions();
    S s = epSummary();
    TKontekst k;
    k.Opcje = &o;
    k.Calosc = &s;

    // nothing present: the times and distance, the speeds, the GPS rows, with their separators
    EXPECT_EQ(UstalListeParametrow(k),
              (std::vector<std::int32_t>{1, 2, 3, 4, 5, 0, 14, 15, 0, 19, 25, 20, 0}));

    // fuel level with invoices and the refuel switch; the norm makes the four norm rows
    TRekOpcjeRolnictwo o2 = o;
    o2.ustawPrzelacznik(TRekOpcjeRolnictwo::Tankowania, true);
    // The context keeps a pointer to the options, so they have to outlive each call that uses it.
    k.Opcje = &o2;
    k.Dane.Paliwo = true;
    k.Dane.Faktury = true;
    k.Norma = 100;
    EXPECT_EQ(UstalListeParametrow(k),
              (std::vector<std::int32_t>{1,  2,  3,  4,  5,  45, 0,  6, 7,  8,  9, 43, 10, 38, 11,
                                         12, 37, 47, 54, 48, 49, 50, 0, 14, 15, 0, 19, 25, 20, 0}));

    // the chooser hiding number 4: neither the distance nor the twelve impact rows
    k = {};
    // The reset above also cleared the options and summary pointers, so both are set again before
    // the next call.
    k.Opcje = &o;
    k.Calosc = &s;
    k.Dane.Uderzenia = true;
    // No chooser function is set yet, and then nothing is hidden.
    std::vector<std::int32_t> l = UstalListeParametrow(k);
    EXPECT_TRUE(epHas(l, 5));
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](int c) { return c >= 58 && c <= 69; }), 12);
    // The chooser's numbers are not row codes: its number 4 governs code 5 and also codes 58 to
    // 69.
    k.Widoczny = [](int n) {
        return n != 4;
    };
    l = UstalListeParametrow(k);
    EXPECT_FALSE(epHas(l, 5));
    EXPECT_FALSE(std::any_of(l.begin(), l.end(), [](int c) { return c >= 58 && c <= 69; }));

    // idle rows only while the chooser shows number 43
    TRekOpcjeRolnictwo o3 = o;
    // Code 27 needs the switch, the idle data and a visible number 43 together; the last check
    // takes away just the third.
    o3.ustawPrzelacznik(TRekOpcjeRolnictwo::ObrotyJalowe, true);
    k = {};
    k.Opcje = &o3;
    k.Calosc = &s;
    k.Dane.BiegJalowy = true;
    EXPECT_TRUE(epHas(UstalListeParametrow(k), 27));
    EXPECT_FALSE(epHas(UstalListeParametrow(k), 29)) << "no CAN idle data";
    k.Widoczny = [](int n) {
        return n != 43;
    };
    EXPECT_FALSE(epHas(UstalListeParametrow(k), 27));
}

TEST(EksploatacjaPodsumowanie, EventKindsOfTheChosenPeriod)
{
    S calosc = epSummary();
    // The first kind is stored without a name and the second with one, so that both ways of naming
    // a row are tried.
    calosc.UstawKodZdarzenia(1, 900);
    calosc.UstawLiczbaKodu(1, 4);
    calosc.UstawKodZdarzenia(2, 901);
    calosc.UstawNazwaKodu(2, "Drzwi");
    calosc.UstawLiczbaKodu(2, 2);
    // the period holds only the second kind, in its first entry
    auto okres = std::make_unique<S>(epSummary());
    okres->UstawKodZdarzenia(1, 901);
    okres->UstawLiczbaKodu(1, 2);
    okres->UstawNazwaGrupy("Zmiana: ranna");
    Qarn_EVObliczenia::ListaPodsumowan okresy;
    okresy.push_back(std::move(okres));

    TKontekst k;
    k.Calosc = &calosc;
    k.Okresy = &okresy;
    // Knows a name for kind 900 alone. Kind 901 gets an empty text and has to rely on its stored
    // name.
    k.NazwaZdarzenia = [](std::int32_t kind) {
        return kind == 900 ? QStringLiteral("Praca polowa") : QString();
    };
    // Besides listing the codes, this call looks up missing names and writes them into calosc, so
    // it has to run before the rows are read.
    const std::vector<std::int32_t> l = UstalListeParametrow(k);
    ASSERT_GE(l.size(), 3u);
    // Event kinds close the list after a separator, the kind in entry i having code 69 + i.
    EXPECT_EQ((std::vector<std::int32_t>(l.end() - 3, l.end())),
              (std::vector<std::int32_t>{0, 70, 71}));
    EXPECT_EQ(calosc.NazwaKodu(1), QByteArray("Praca polowa")) << "the name is stored";

    // Positions count from 1, so n is the last row. The context is captured by reference, which
    // lets the period be switched below without a new list.
    const auto row = [&](int pos) -> QString {
        TPodsOgItem item;
        EXPECT_TRUE(WierszParametru(l, pos, k, item));
        return item.Podpis + QLatin1Char('=') + item.Wartosc;
    };
    const int n = int(l.size());
    EXPECT_EQ(row(n - 1), QStringLiteral("Praca polowa=4 "));
    EXPECT_EQ(row(n), QStringLiteral("Drzwi=2 "));
    // 0 stands for the whole report, and 1 is the first entry of okresy.
    k.WybranyOkres = 1;
    EXPECT_EQ(row(n - 1), QStringLiteral("Praca polowa=0 ")) << "absent from the period";
    EXPECT_EQ(row(n), QStringLiteral("Drzwi=2 ")) << "found by kind, not by place";
    k.WybranyOkres = 2;
    TPodsOgItem item;
    // With one period in the list, choosing 2 makes the call return false instead of falling back
    // to the whole report.
    EXPECT_FALSE(WierszParametru(l, 1, k, item)) << "a period that does not exist";
    EXPECT_FALSE(WierszParametru(l, n + 1, k, item));
}

// With every option, every kind of data and all 32 event kinds the list runs past 103 codes;
// every row is listed and shown.
TEST(EksploatacjaPodsumowanie, EveryRowWithAllOptions)
{
    TRekOpcjeRolnictwo o = epOptions();
    for (int off : {TRekOpcjeRolnictwo::Tankowania, TRekOpcjeRolnictwo::Ubytki,
                    TRekOpcjeRolnictwo::Temp, TRekOpcjeRolnictwo::RPMMax, TRekOpcjeRolnictwo::MaxV,
                    TRekOpcjeRolnictwo::SkokLKM, TRekOpcjeRolnictwo::SkokLPAL,
                    TRekOpcjeRolnictwo::ObrotyJalowe, TRekOpcjeRolnictwo::ProgiJazd})
        o.ustawPrzelacznik(off, true);
    S s = epSummary();
    // The count equals the entry's index, so a row that took its value from another entry would
    // show. Stored names make a lookup function unnecessary.
    for (int i = 1; i <= 32; ++i) {
        s.UstawKodZdarzenia(i, 1000 + i);
        s.UstawNazwaKodu(i, QByteArray("Kod " + QByteArray::number(i)));
        s.UstawLiczbaKodu(i, i);
    }
    TKontekst k;
    k.Opcje = &o;
    k.Calosc = &s;
    TDostepneDane &d = k.Dane;
    d.Temperatura[0] = d.Paliwo = d.PaliwoCAN = d.Obroty = d.BiegJalowy = true;
    d.ZmiennyLicznikPaliwa = d.Tacho = d.AlarmLicznika = d.Motogodziny = d.Uderzenia = true;
    d.Faktury = true;
    k.KSY2 = 1 << 8;
    k.Norma = 100;
    k.EmisjaCO2 = 90;
    k.NumerWebasto = 5;
    k.NumerAgregat = 6;

    const std::vector<std::int32_t> l = UstalListeParametrow(k);
    // The 101 codes occur once each, so whatever the list holds beyond 101 is separators.
    EXPECT_GT(l.size(), 103u);
    for (int c = 1; c <= 101; ++c)
        EXPECT_EQ(std::count(l.begin(), l.end(), c), 1) << "code " << c;
    const std::vector<TPodsOgItem> rows = WierszeParametrow(l, k);
    // Separators give an item too, so rows and codes match index by index.
    ASSERT_EQ(rows.size(), l.size());
    // 101 is 69 + 32, the last event kind.
    EXPECT_EQ(rows.back().Id, 101);
    EXPECT_EQ(rows.back().Podpis, QStringLiteral("Kod 32"));
    EXPECT_EQ(rows.back().Wartosc, QStringLiteral("32 "));
}

TEST(EksploatacjaPodsumowanie, PeriodsAndDetails)
{
    Qarn_EVObliczenia::ListaPodsumowan okresy;
    for (const char *name : {"Zmiana:   ranna: pole", "Bez dwukropka"}) {
        auto p = std::make_unique<S>();
        p->UstawNazwaGrupy(name);
        okresy.push_back(std::move(p));
    }
    const std::vector<TPodsOgOkresItem> w = WypelnijOkresy(okresy);
    // Two periods give three rows, because the whole report comes first.
    ASSERT_EQ(w.size(), 3u);
    // The whole report and the first period both carry Id 1, so the Id alone does not tell these
    // two rows apart.
    EXPECT_EQ(w[0].Id, 1);
    EXPECT_EQ(w[0].Tekst, QStringLiteral("Całość"));
    EXPECT_EQ(w[1].Id, 1);
    // The first colon becomes a line break and the spaces after it go; the second colon stays as
    // text. A name without a colon is left unchanged.
    EXPECT_EQ(w[1].Tekst, QStringLiteral("Zmiana\nranna: pole"));
    EXPECT_EQ(w[2].Id, 2);
    EXPECT_EQ(w[2].Tekst, QStringLiteral("Bez dwukropka"));

}

// "Progi jazdy": the entries with a positive level, with a period chosen only those of its events.
TEST(EksploatacjaPodsumowanie, DrivingThresholdsOfThePeriod)
{
    std::vector<TRekZdarzenie> ev(3);
    ev[0].UstawNazwaOkresu("Zmiana: ranna");
    ev[1].UstawNazwaOkresu("Zmiana: nocna");
    ev[2].UstawNazwaOkresu("Zmiana: ranna");
    std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> progi(4);
    // The first number is the level and the second the index of the event in ev, which links the
    // entry to a period's name.
    progi[0] = {1, 0, 0, {}};
    progi[1] = {0, 0, 0, {}}; // a level-0 entry ends an alert
    progi[2] = {2, 1, 0, {}};
    progi[3] = {1, 7, 0, {}}; // its event is not in the list
    // An empty period name counts each positive level, even the one whose event index 7 lies
    // outside the list.
    EXPECT_EQ(LiczbaProgow(progi, ev, {}), 3);
    // Only entry 0 counts: entry 1 has level 0, entry 2 belongs to the night shift, and index 7
    // has no event to compare.
    EXPECT_EQ(LiczbaProgow(progi, ev, "Zmiana: ranna"), 1);
    EXPECT_EQ(LiczbaProgow(progi, ev, "Zmiana: nocna"), 1);

    S s = epSummary();
    TKontekst k;
    k.Calosc = &s;
    // The row prints the count given in the context and does not work it out, so the caller has to
    // set it first.
    k.LiczbaProgowJazdy = 2;
    TPodsOgItem item;
    ASSERT_TRUE(TekstParametru(55, k, item));
    EXPECT_EQ(item.Podpis + QLatin1Char('=') + item.Wartosc, QStringLiteral("Progi jazdy=2"));
}
