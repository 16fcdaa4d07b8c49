// The cost report's computation over small fixtures: a vehicle's invoices, the refuellings its
// device detected (entries of the odometer cache), the done services of the schedule, and the
// cell texts and colours of the three pages.
#include "costs/RaportPaliwowyLogika.h"

#include "costs/CacheLicznikiPoj.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_GrafikPoj.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using velmo::test::TempProgramFolder;

constexpr double kRppDzien = 45818; // 2025-06-10, a Tuesday
// Times in these tests are day numbers held as doubles, with the time of day as the fraction. A
// minute is therefore 1/1440 and an hour 1/24, and kRppDzien + 2 + 10 * kRppGodz is 10:00 on
// 2025-06-12.
constexpr double kRppMin = 1.0 / 1440;
constexpr double kRppGodz = 1.0 / 24;

// One vehicle chosen (id 7, SN 700) for the period 2025-06-10 .. 2025-06-20; every vehicle's SN is
// its id × 100 and its name "Pojazd <id>".
struct RppFix
{
    // The declaration order matters. The folder must exist before the two tables take its path,
    // and the tables and the cache before the logic that is built on them. Destruction runs in
    // reverse, so the folder goes last.
    TempProgramFolder dir;
    TOBXML_FakTank faktury{nullptr, dir.path()};
    TOBXML_GrafikPoj grafik{nullptr, dir.path()};
    TOCacheLicznikiPoj cache;
    TRaportPaliwowyLogika r{faktury, grafik, cache};
    int wypelnienia = 0;

    RppFix()
    {
        // The records are put into the tables in memory by the helpers below, so a computation has
        // to work on what is already there.
        r.WczytujTabele = false;
        r.Pierwszy = kRppDzien;
        r.Ostatni = kRppDzien + 10;
        r.IdPojazdu = 7;
        r.SNPojazdu = 700;
        // The chosen vehicles are given twice, as a text of ids and as a set of SNs. The text is
        // what reaches Uzupelnij, while invoices and services carry an SN. A test with more
        // vehicles must extend both.
        r.ListaPojazdow = QStringLiteral("7");
        r.ZbiorSN = {700};
        // The names rest on the rule that an SN is the id times 100: 700 / 100 gives "Pojazd 7".
        // An SN that is no multiple of 100 would share the name of the vehicle below it.
        r.NazwaPojazduZSN = [](std::int32_t sn) {
            return QStringLiteral("Pojazd %1").arg(sn / 100);
        };
        r.IdPojazduZSN = [](std::int32_t sn) {
            return sn / 100;
        };
        r.NazwaPojazdu = [](std::int32_t id) {
            return QStringLiteral("Pojazd %1").arg(id);
        };
        // a fill finds nothing: the entries the test did not fill stay waiting
        r.Uzupelnij = [this](const QString &, std::int64_t, std::int64_t) {
            // The counter lets a test tell whether, and how often, a computation asked for missing
            // odometer entries. A test that installs its own callback has to raise it itself.
            ++wypelnienia;
        };
    }

    // Adds an invoice in the units the report expects: whole litres, and the cost in hundredths,
    // so 30000 is 300.00. By default it is a full tank, which matters because invoice rows start
    // at the first full one.
    TRekBXML_FakTank *faktura(double czas, std::int32_t litry, std::uint8_t pelny = 1,
                              std::int32_t koszt = 0, const char *waluta = "PLN",
                              std::int32_t sn = 700)
    {
        auto f = faktury.NowyRekord();
        f->SN = sn;
        f->DATA = czas;
        f->I_L = litry;
        f->I_TKP = pelny;
        f->I_KST = koszt;
        f->S_WAL = QString::fromLatin1(waluta);
        return faktury.Dodaj(std::move(f));
    }
    // the cache entry of an invoice or a service, filled
    void licznik(double czas, std::int32_t metry, std::int32_t can = 0, std::int32_t id = 7)
    {
        // The entry is found by vehicle id and time, so the time given here must be the very value
        // used for the invoice or service the reading belongs to.
        TRekLicznikPoj *e = cache.ZnajdzLubDodaj(id, czas);
        e->Licznik = metry;
        // The odometer is in metres and the CAN fuel counter in tenths of a litre: readings of
        // 5000 and 5300 show as "30 L".
        e->LicznikCAN = can;
        // An entry still marked as waiting leaves the distances empty and makes the computation
        // ask for a fill, so a test that wants neither has to clear the mark.
        e->Oczekuje = 0;
    }
    // It is the litres in the entry that make a detected refuel. Entries written by licznik leave
    // them untouched and give no row of kind 2.
    void tankowanie(double czas, std::int32_t litry, std::int32_t id = 7)
    {
        TRekLicznikPoj *e = cache.ZnajdzLubDodaj(id, czas);
        e->Zatankowano = litry;
        e->Oczekuje = 0;
    }
    // The cost is text, as the schedule keeps it, and is parsed by KosztWSetnych: "80" counts as
    // 8000 hundredths. With wykonano 0 the service does not enter the costs.
    void usluga(double czas, const char *koszt, const char *waluta = "PLN", int wykonano = 1,
                std::int32_t sn = 700, const char *opis = "Wymiana oleju")
    {
        auto g = grafik.NowyRekord();
        g->SN = sn;
        g->DATA = czas;
        g->S_KU = QString::fromUtf8(koszt);
        g->S_KT = QString::fromLatin1(waluta);
        g->I_SW = wykonano;
        g->S_AK = QString::fromUtf8(opis);
        grafik.Dodaj(std::move(g));
    }

    // Row 0 is the header, so the cell of WierszeZP()[i] is in row i + 1. The text and colours are
    // worked out at the moment of the call, from the options and norm then set.
    TKomorkaDruku zp(int kol, int wiersz) const
    {
        TKomorkaDruku k;
        r.TekstKomorkiZP(kol, wiersz, k);
        return k;
    }
    // Uses the same numbering as zp: row 0 is left to the header and Podsumowania()[i] is read
    // with row i + 1.
    TKomorkaDruku pods(int kol, int wiersz) const
    {
        TKomorkaDruku k;
        r.TekstKomorkiKPPods(kol, wiersz, k);
        return k;
    }
    // The kinds give the shape of the page at a glance: 1 is an invoice, 2 a detected refuel and 3
    // the closing summary, which is there after Oblicz but not after the single steps.
    std::vector<int> rodzajeZP() const
    {
        std::vector<int> v;
        for (const auto &w : r.WierszeZP())
            v.push_back(w->Rodzaj);
        return v;
    }
};

} // namespace

TEST(RaportPaliwowy, InvoiceRowsStartAtTheFirstFullTankWithinExclusiveDayBounds)
{
    const struct
    {
        const char *opis;
        std::vector<std::pair<double, int>> faktury; // time, I_TKP
        std::vector<double> wiersze;
    } przypadki[] = {
            {"the day before the first day is taken, its midnight is not",
             {{kRppDzien - 1, 1}, {kRppDzien - 0.5, 1}},
             {kRppDzien - 0.5}},
            {"the last day is taken, the day after it is not",
             {{kRppDzien + 10.9, 1}, {kRppDzien + 11, 1}, {kRppDzien + 11.4, 1}},
             {kRppDzien + 10.9}},
            {"invoices before the first full tank are skipped",
             {{kRppDzien + 1, 0}, {kRppDzien + 2, 1}, {kRppDzien + 3, 0}},
             {kRppDzien + 2, kRppDzien + 3}},
            {"without a full tank no invoice rows", {{kRppDzien + 1, 0}, {kRppDzien + 2, 0}}, {}},
    };
    for (const auto &p : przypadki) {
        RppFix f;
        for (const auto &[czas, pelny] : p.faktury)
            f.faktura(czas, 40, std::uint8_t(pelny));
        // This full tank must neither appear nor count as the first one. The last case shows it
        // best: it is the sole full tank in the table, yet the chosen vehicle still gets no rows.
        f.faktura(kRppDzien + 1, 40, 1, 0, "PLN", 800); // another vehicle's
        // A time is taken when it lies strictly between Pierwszy - 1 and Ostatni + 1. With this
        // period that is 45817 to 45829, both ends excluded, so noon on the day before still
        // counts.
        f.r.WierszeFaktur();
        std::vector<double> czasy;
        for (const auto &w : f.r.WierszeZP())
            czasy.push_back(w->Czas);
        EXPECT_EQ(czasy, p.wiersze) << p.opis;
    }
}

TEST(RaportPaliwowy, DetectedRefuelsAreShownWithoutInvoicesAndInsertedInTimeOrder)
{
    RppFix f;
    f.faktura(kRppDzien + 1, 40);
    f.faktura(kRppDzien + 3, 40);
    f.tankowanie(kRppDzien + 3, 40); // the same time: after the invoice
    f.tankowanie(kRppDzien + 2, 55);
    f.tankowanie(kRppDzien - 1, 30); // outside: the midnight before the first day
    f.r.WierszeFaktur();
    // The detected refuels are inserted into the rows the invoices already made, so this step has
    // to follow WierszeFaktur.
    f.r.WierszeTankowan();
    EXPECT_EQ(f.rodzajeZP(), (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(f.r.WierszeZP()[1]->LitrySystem, 55);

    // The invoice here is no full tank, so it gets no row. The detected refuel does not depend on
    // a full tank and stands alone above the summary.
    RppFix bez;
    bez.tankowanie(kRppDzien + 2, 55);
    bez.faktura(kRppDzien + 1, 40, 0);
    bez.r.Oblicz();
    EXPECT_EQ(bez.rodzajeZP(), (std::vector<int>{2, 3})); // the summary counts the detected litres
    EXPECT_EQ(bez.zp(2, 2).Tekst, QStringLiteral("55 L"));
}

TEST(RaportPaliwowy, TwoInvoicesAroundOneRefuelBothPairWithItAndTheFarOneIsMarked)
{
    RppFix f;
    const double t = kRppDzien + 2 + 10 * kRppGodz;
    f.faktura(t - 10 * kRppMin, 59);
    f.tankowanie(t, 60);
    // Both invoices lie ten minutes from the refuel. The first pairs at 60 - 59 = 1 litre and
    // takes colour 0. The second then pairs with the same refuel, which passes to colour 1 with a
    // difference of 60 - 30 = 30 litres. The first invoice keeps its own colour and no divergence.
    f.faktura(t + 10 * kRppMin, 30, 0);
    f.r.Oblicz();
    ASSERT_EQ(f.rodzajeZP(), (std::vector<int>{1, 2, 1, 3}));
    const auto &w = f.r.WierszeZP();
    EXPECT_EQ(w[0]->KolorPary, TRaportPaliwowyLogika::kKoloryPar[0]);
    EXPECT_EQ(w[0]->Rozbieznosc, 0);
    EXPECT_EQ(w[1]->KolorPary, TRaportPaliwowyLogika::kKoloryPar[1]);
    EXPECT_EQ(w[2]->KolorPary, TRaportPaliwowyLogika::kKoloryPar[1]);
    EXPECT_EQ(w[1]->RoznicaLitrow, 30);

    const TKomorkaDruku inv59 = f.zp(1, 1), det = f.zp(2, 2), inv30 = f.zp(1, 3);
    EXPECT_EQ(inv59.Tekst, QStringLiteral("59.0 L"));
    EXPECT_EQ(inv59.Tlo, TRaportPaliwowyLogika::kKoloryPar[0]);
    EXPECT_EQ(inv59.Kolor, velmo::kKolorCzarny);
    EXPECT_EQ(det.Tekst, QStringLiteral("60 L  (+30L)"));
    EXPECT_EQ(inv30.Tekst, QStringLiteral("30.0 L (niepełne)"));
    // Thirty litres exceed the tolerance of 10, so red with white text replaces the pair colour on
    // both rows of the later pair.
    for (const TKomorkaDruku &k : {det, inv30}) {
        EXPECT_EQ(k.Tlo, TRaportPaliwowyLogika::kCzerwony);
        EXPECT_EQ(k.Kolor, velmo::kKolorBialy);
    }
    // The pair colour goes to the column that holds the row's own litres, 1 for an invoice and 2
    // for a detected refuel. The other one keeps the page background.
    EXPECT_EQ(f.zp(2, 1).Tlo, TRaportPaliwowyLogika::kTloZP); // the invoice's detected column
}

TEST(RaportPaliwowy, PairCandidatesLieWithinTheTimeLimitAndTwoRowsAway)
{
    const struct
    {
        const char *opis;
        double minutyPo; // the detected refuel after the invoice
        std::int32_t limit;
        std::int32_t litry;
        bool para;
    } przypadki[] = {
            {"180 minutes is not below the limit", 180, 180, 50, false},
            {"179 minutes is", 179, 180, 50, true},
            {"a smaller limit", 61, 60, 50, false},
            {"10000 litres apart is too far", 5, 180, 10050, false},
            {"9999 litres apart pairs", 5, 180, 10049, true},
    };
    // Both limits are exclusive. From an invoice of 50 litres, a refuel of 10050 is exactly 10000
    // away and is refused, while 10049 is 9999 away and pairs, because ZnajdzPare looks for
    // candidates and leaves the tolerance to a later step.
    for (const auto &p : przypadki) {
        RppFix f;
        f.r.Opcje.MinCzasPowTank = p.limit;
        const double t = kRppDzien + 2;
        f.faktura(t, 50);
        f.tankowanie(t + p.minutyPo * kRppMin, p.litry);
        f.r.WierszeFaktur();
        f.r.WierszeTankowan();
        // ZnajdzPare takes and returns indexes into WierszeZP, with -1 for no partner. The invoice
        // is row 0 and the refuel row 1.
        EXPECT_EQ(f.r.ZnajdzPare(0) == 1, p.para) << p.opis;
    }

    // three rows away is never a candidate, however close in time
    RppFix f;
    const double t = kRppDzien + 2;
    f.faktura(t, 50);
    f.faktura(t + 1 * kRppMin, 5, 0);
    f.faktura(t + 2 * kRppMin, 5, 0);
    f.tankowanie(t + 3 * kRppMin, 50);
    f.r.WierszeFaktur();
    f.r.WierszeTankowan();
    // Row 0 matches the refuel in row 3 to the litre and is three minutes away, but the distance
    // in rows rules it out. Row 1 is two rows away and pairs despite 45 litres of difference.
    EXPECT_EQ(f.r.ZnajdzPare(0), -1);
    EXPECT_EQ(f.r.ZnajdzPare(1), 3);

    // a limit typed as no number counts 180 minutes, a tolerance 10 litres
    EXPECT_EQ(TRekRpPalOpcje::LiczbaOpcji(QStringLiteral("trzy"), 180), 180);
    // Spaces around a number do not make it invalid, so the default is not used here.
    EXPECT_EQ(TRekRpPalOpcje::LiczbaOpcji(QStringLiteral(" 45 "), 180), 45);
    EXPECT_EQ(TRekRpPalOpcje::LiczbaOpcji(QString(), 10), 10);
}

TEST(RaportPaliwowy, LitreDifferencesAndTheSystemRefuelsSwitch)
{
    const struct
    {
        std::int32_t faktura, wykryte;
        bool tankowaniaSystemu;
        const char *tekst; // the detected row's litres, "" when no detected row
        bool rozbieznosc;
    } przypadki[] = {
            {50, 47, true, "47 L  (-3L)", false},
            {50, 50, true, "50 L", false},
            {50, 61, true, "61 L  (+11L)", true},
            {50, 60, true, "60 L  (+10L)", false}, // the tolerance itself is no divergence
            {50, 47, false, "", false},
    };
    for (const auto &p : przypadki) {
        RppFix f;
        f.r.Opcje.KolTankSys = p.tankowaniaSystemu;
        f.faktura(kRppDzien + 2, p.faktura);
        f.tankowanie(kRppDzien + 2 + 5 * kRppMin, p.wykryte);
        f.r.Oblicz();
        // With the switch off there is no detected row, so row 2 would be the summary and the
        // checks below would read the wrong cell. The invoice then has no partner, which is colour
        // 0.
        if (!p.tankowaniaSystemu) {
            EXPECT_EQ(f.rodzajeZP(), (std::vector<int>{1, 3}));
            EXPECT_EQ(f.r.WierszeZP()[0]->KolorPary, 0);
            EXPECT_EQ(f.zp(1, 1).Tlo, TRaportPaliwowyLogika::kTloZP);
            continue;
        }
        EXPECT_EQ(f.zp(2, 2).Tekst, QString::fromLatin1(p.tekst)) << p.tekst;
        EXPECT_EQ(f.zp(2, 2).Tlo == TRaportPaliwowyLogika::kCzerwony, p.rozbieznosc) << p.tekst;
    }
}

TEST(RaportPaliwowy, MixedCurrenciesBetweenFullTanksLeaveTheClosingCostEmpty)
{
    RppFix f;
    f.faktura(kRppDzien + 1, 50, 1, 30000, "PLN");
    f.faktura(kRppDzien + 2, 20, 0, 12000, "PLN");
    f.faktura(kRppDzien + 3, 20, 0, 4000, "EUR");
    f.faktura(kRppDzien + 4, 10, 0, 6000, "PLN");
    f.faktura(kRppDzien + 5, 30, 1, 18000, "PLN");
    f.faktura(kRppDzien + 6, 40, 1, 24000, "PLN");
    f.r.WierszeFaktur();
    // Litres and cost gather from one full tank to the next and land on the closing one. The fifth
    // row gets 20 + 20 + 10 + 30 = 80 litres, but the EUR invoice in between leaves it without
    // cost or currency. The sixth starts afresh with its own 40 litres and 240.00 PLN.
    f.r.SumujMiedzyPelnymi();
    const auto &w = f.r.WierszeZP();
    const std::vector<QString> waluty = {"PLN", "PLN", "???", "???", "", "PLN"};
    const std::vector<std::int32_t> koszty = {30000, 0, 0, 0, 0, 24000};
    const std::vector<double> litry = {0, 0, 0, 0, 80, 40};
    for (std::size_t i = 0; i < w.size(); ++i) {
        EXPECT_EQ(w[i]->Waluta, waluty[i]) << i;
        EXPECT_EQ(w[i]->Koszt, koszty[i]) << i;
        EXPECT_DOUBLE_EQ(w[i]->Litry, litry[i]) << i;
    }
    EXPECT_EQ(f.zp(7, 5).Tekst, QString());                    // no cost on the closing full tank
    EXPECT_EQ(f.zp(11, 3).Tekst, QStringLiteral("40.00 ???")); // the invoice's value stays
    EXPECT_EQ(f.zp(3, 5).Tekst, QStringLiteral("80.0 L"));
}

TEST(RaportPaliwowy, DistancesAndConsumptionOnlyAboveOneKilometre)
{
    const struct
    {
        std::int32_t metry;
        const char *dystans, *zuzycie, *kosztKm, *can;
    } przypadki[] = {
            {1000, "1 km", "", "", ""},
            {1001, "1 km", "4000.0 L/100km", "200.00 PLN/km", "3000 L/100km"},
            {250999, "250 km", "16.0 L/100km", "0.79 PLN/km", "12 L/100km"},
            {400000, "400 km", "10.0 L/100km", "0.50 PLN/km", "8 L/100km"}, // 7.5 to even
    };
    // The averages need more than 1000 m. Consumption divides by whole kilometres: 40 L over 1001
    // m gives 4000.0, not 3996.0. The cost per kilometre uses a finer distance and drops the rest:
    // 200.00 over 250.999 km is 0.796 and shows as 0.79, where 250 km would give 0.80.
    for (const auto &p : przypadki) {
        RppFix f;
        f.faktura(kRppDzien + 1, 50, 1, 10000);
        f.faktura(kRppDzien + 2, 40, 1, 20000);
        f.licznik(kRppDzien + 1, 100000, 5000);
        f.licznik(kRppDzien + 2, 100000 + p.metry, 5300);
        f.r.Oblicz();
        ASSERT_EQ(f.rodzajeZP(), (std::vector<int>{1, 1, 3})) << p.metry;
        EXPECT_EQ(f.zp(4, 2).Tekst, QString::fromLatin1(p.dystans)) << p.metry;
        EXPECT_EQ(f.zp(6, 2).Tekst, QString::fromLatin1(p.zuzycie)) << p.metry;
        EXPECT_EQ(f.zp(8, 2).Tekst, QString::fromLatin1(p.kosztKm)) << p.metry;
        EXPECT_EQ(f.zp(10, 2).Tekst, QString::fromLatin1(p.can)) << p.metry;
        EXPECT_EQ(f.zp(9, 2).Tekst, QStringLiteral("30 L")) << p.metry;
        // the summary row sums the stretches after the first full tank
        EXPECT_EQ(f.zp(6, 3).Tekst, QString::fromLatin1(p.zuzycie)) << p.metry;
        // The litres and the value of the summary include the first full tank, 50 + 40 and 100.00
        // + 200.00, whereas its consumption above leaves those 50 litres out.
        EXPECT_EQ(f.zp(1, 3).Tekst, QStringLiteral("90.0 L")) << p.metry;
        EXPECT_EQ(f.zp(11, 3).Tekst, QStringLiteral("300.00PLN")) << p.metry;
    }
}

TEST(RaportPaliwowy, WaitingEntriesAreFilledOnceAndLeaveTheDistancesEmptyWhileTheyWait)
{
    for (const bool wypelnia : {true, false}) {
        RppFix f;
        f.faktura(kRppDzien + 1, 50, 1, 10000);
        f.faktura(kRppDzien + 2, 40, 1, 20000);
        // No reading is set beforehand, so the computation itself has to find both invoices
        // without one and ask. It asks for a range one day wider than the period at each end, and
        // must read the entries after the callback has written them.
        f.r.Uzupelnij = [&](const QString &pojazdy, std::int64_t od, std::int64_t do_) {
            ++f.wypelnienia;
            EXPECT_EQ(pojazdy, QStringLiteral("7"));
            EXPECT_EQ(od, std::int64_t(kRppDzien) - 1);
            EXPECT_EQ(do_, std::int64_t(kRppDzien) + 11);
            if (wypelnia) {
                f.licznik(kRppDzien + 1, 100000);
                f.licznik(kRppDzien + 2, 200000);
            }
        };
        f.r.Oblicz();
        EXPECT_EQ(f.wypelnienia, 1);
        // Column 4 is the distance since the previous row and column 5 the odometer itself: 200000
        // - 100000 gives 100 km, at a reading of 200 km.
        EXPECT_EQ(f.zp(4, 2).Tekst, wypelnia ? QStringLiteral("100 km") : QString());
        EXPECT_EQ(f.zp(5, 2).Tekst, wypelnia ? QStringLiteral("200 km") : QString());
    }
}

TEST(RaportPaliwowy, ThePreviousRowsAreFilledAnewBeforeTheNextComputation)
{
    RppFix f;
    f.faktura(kRppDzien + 1, 50, 1, 10000);
    f.faktura(kRppDzien + 2, 40, 1, 20000);
    f.usluga(kRppDzien + 3, "80");
    f.licznik(kRppDzien + 1, 100000);
    f.licznik(kRppDzien + 2, 200000);
    f.licznik(kRppDzien + 3, 250000);
    f.r.Oblicz();
    // The three rows already have filled entries, so a plain computation asks for nothing. This is
    // the baseline for the counts below.
    ASSERT_EQ(f.wypelnienia, 0);
    EXPECT_EQ(f.zp(4, 2).Tekst, QStringLiteral("100 km"));

    // the server's odometers moved: the rows shown are filled again, the others are not
    f.licznik(kRppDzien + 5, 400000);
    f.r.Uzupelnij = [&](const QString &, std::int64_t, std::int64_t) {
        ++f.wypelnienia;
        for (int i = 0; i < f.cache.Liczba(); ++i) {
            TRekLicznikPoj *e = f.cache.Wpis(i);
            // The entries of the two invoices and the service must be waiting when the fill is
            // called. The one on day 5 lies within the period but belongs to no row, so it must
            // have kept its reading.
            EXPECT_EQ(e->Oczekuje, e->Czas == kRppDzien + 5 ? 0 : 1) << i;
            e->Licznik += 1000;
            e->Oczekuje = 0;
        }
    };
    f.r.OznaczIUzupelnij();
    EXPECT_EQ(f.wypelnienia, 1);
    f.r.OznaczIUzupelnij(); // every computation sets them waiting again
    EXPECT_EQ(f.wypelnienia, 2);

    RppFix pusty; // no rows shown before: nothing to fill
    pusty.r.OznaczIUzupelnij();
    EXPECT_EQ(pusty.wypelnienia, 0);
}

TEST(RaportPaliwowy, WeekdayHighlightAndNormColours)
{
    RppFix f;
    // The weekday flags count from Monday at 0. The period begins on a Tuesday, so kRppDzien + 7
    // is one as well.
    f.r.Opcje.WyrDni[1] = true; // Tuesday
    f.r.Opcje.KolorWyr = velmo::kolorRGB(200, 10, 40);
    f.r.Norma = 300;                               // 30.0 L/100km
    f.faktura(kRppDzien + 7 + 8 * kRppGodz, 50);   // Tuesday 2025-06-17 08:00
    f.faktura(kRppDzien + 8 + 9.5 * kRppGodz, 40); // Wednesday
    f.licznik(kRppDzien + 7 + 8 * kRppGodz, 100000);
    f.licznik(kRppDzien + 8 + 9.5 * kRppGodz, 200000);
    f.r.Oblicz();
    const TKomorkaDruku wt = f.zp(0, 1), sr = f.zp(0, 2);
    EXPECT_EQ(wt.Tekst, QStringLiteral("25-06-17 08:00 Wt"));
    EXPECT_EQ(wt.Tlo, velmo::kolorRGB(200, 10, 40));
    // The text on a highlighted day is the complement of the highlight, which keeps it readable on
    // a chosen colour: 255 - 200, 255 - 10 and 255 - 40 give 55, 245 and 215.
    EXPECT_EQ(wt.Kolor, velmo::kolorRGB(55, 245, 215));
    EXPECT_EQ(sr.Tekst, QStringLiteral("25-06-18 09:30 Śr"));
    EXPECT_EQ(sr.Tlo, TRaportPaliwowyLogika::kTloZP);

    const TKomorkaDruku norma = f.zp(6, 2); // 40 L over 100 km: above the norm
    EXPECT_EQ(norma.Tekst, QStringLiteral("40.0 L/100km"));
    EXPECT_EQ(norma.Tlo, TRaportPaliwowyLogika::kCzerwony);
    EXPECT_EQ(norma.Kolor, TRaportPaliwowyLogika::kZolty);
    // The norm is compared when the cell is asked for, so changing it takes effect without another
    // Oblicz.
    f.r.Norma = 400; // exactly the norm is not above it
    EXPECT_EQ(f.zp(6, 2).Tlo, TRaportPaliwowyLogika::kTloZP);

    const TKomorkaDruku naglowek = f.zp(6, 0);
    EXPECT_EQ(naglowek.Tekst, QStringLiteral("Śr. zużycie |wg faktury"));
    EXPECT_EQ(naglowek.Tlo, TRaportPaliwowyLogika::kTloNaglowka);
    EXPECT_EQ(naglowek.Kolor, velmo::kKolorBialy);
    EXPECT_EQ(naglowek.Rozmiar, 10);
    EXPECT_EQ(f.zp(0, 3).Tlo, TRaportPaliwowyLogika::kTloPodsumowaniaZP);
    EXPECT_EQ(f.zp(0, 3).Tekst, QStringLiteral("Podsumowanie"));
}

TEST(RaportPaliwowy, ServiceCostTextKeepsTheDigitsAndTheFirstSeparator)
{
    // The first separator is taken as the decimal one, and later separators, spaces and letters
    // are dropped. "1.234,50" is therefore read as 1.23450 and gives 123 hundredths, while
    // "1234,50" gives 123450. A text without digits gives 0.
    const struct
    {
        const char *tekst;
        std::int32_t setne;
    } przypadki[] = {
            {"1.234,50", 123},        {"1234,50", 123450}, {"12.5 zł", 1250},
            {"1 200,00 PLN", 120000}, {"brak", 0},         {"", 0},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(TOBXML_GrafikPoj::KosztWSetnych(QString::fromUtf8(p.tekst)), p.setne) << p.tekst;

    RppFix f;
    f.usluga(kRppDzien + 1, "1.234,50");
    f.usluga(kRppDzien + 2, "300", "PLN", 0); // not done: no cost
    f.r.Oblicz();
    ASSERT_EQ(f.r.WierszeKP().size(), 1u);
    TKomorkaDruku k;
    f.r.TekstKomorkiKP(3, 1, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("1.23"));
    f.r.TekstKomorkiKP(2, 1, k);
    EXPECT_EQ(k.Tekst, QStringLiteral("Wymiana oleju"));
    EXPECT_EQ(k.Tlo, TRaportPaliwowyLogika::kTloKPUsluga);
}

TEST(RaportPaliwowy, AVehicleWithRefuelsInTwoCurrenciesCountsItsDistanceOnce)
{
    RppFix f;
    f.faktura(kRppDzien + 1, 50, 1, 30000, "PLN");
    f.faktura(kRppDzien + 2, 40, 1, 6000, "EUR");
    f.faktura(kRppDzien + 3, 50, 1, 30000, "PLN");
    f.faktura(kRppDzien + 4, 40, 0, 6000, "EUR");
    // The two currencies alternate so that their distances overlap. PLN runs from the reading of
    // 100 km to 300 km, which is 200 km, and EUR from 150 km to 400 km, which is 250 km. Added
    // together they would exceed the 300 km really driven.
    f.licznik(kRppDzien + 1, 100000);
    f.licznik(kRppDzien + 2, 150000);
    f.licznik(kRppDzien + 3, 300000);
    f.licznik(kRppDzien + 4, 400000);
    f.r.Oblicz();
    // kinds 2 (PLN, EUR), 3 (PLN, EUR), 4 (PLN, EUR), 5 (PLN, EUR)
    const auto &p = f.r.Podsumowania();
    ASSERT_EQ(p.size(), 8u);
    // Kind 5 is where the distance counts once per vehicle: the PLN row takes the 200 km, and the
    // EUR row is left with 0 km and so without an average. Kinds 2 to 4 keep each currency's own
    // distance, for example 120.00 EUR over 250 km = 0.48.
    const struct
    {
        int rodzaj;
        const char *waluta, *dystans, *usluga, *koszt, *sredni;
    } oczekiwane[] = {
            {2, "EUR", "250km", "Tankowania 80.0L", "120.00", "0.48 EUR/km"},
            {2, "PLN", "200km", "Tankowania 100.0L", "600.00", "3.00 PLN/km"},
            {3, "PLN", "200km", "Koszty razem", "600.00", "3.00 PLN/km"},
            {3, "EUR", "250km", "Koszty razem", "120.00", "0.48 EUR/km"},
            {4, "EUR", "250km", "Tankowania 80.0L", "120.00", "0.48 EUR/km"},
            {4, "PLN", "200km", "Tankowania 100.0L", "600.00", "3.00 PLN/km"},
            {5, "PLN", "200km", "Koszty razem", "600.00", "3.00 PLN/km"},
            {5, "EUR", "0km", "Koszty razem", "120.00", ""},
    };
    // sorted by the vehicle key ("żżżżżżwszystkie" after the vehicles), then by the sort text
    // ("Tankowania 00080" before "Tankowania 00100" before "ZZZSumarycznie"); equal keys keep
    // their order of creation
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto &o = oczekiwane[i];
        EXPECT_EQ(p[i]->Rodzaj, o.rodzaj) << i;
        EXPECT_EQ(p[i]->Waluta, QString::fromLatin1(o.waluta)) << i;
        EXPECT_EQ(f.pods(4, int(i) + 1).Tekst, QString::fromLatin1(o.dystans)) << i;
        EXPECT_EQ(f.pods(1, int(i) + 1).Tekst, QString::fromLatin1(o.usluga)) << i;
        EXPECT_EQ(f.pods(2, int(i) + 1).Tekst, QString::fromLatin1(o.koszt)) << i;
        EXPECT_EQ(f.pods(5, int(i) + 1).Tekst, QString::fromLatin1(o.sredni)) << i;
    }
    EXPECT_EQ(f.pods(0, 5).Tekst, QStringLiteral("(wszystkie)"));
    EXPECT_EQ(f.pods(0, 1).Tekst, QStringLiteral("Pojazd 7"));
    // 100 L over 200 km, 80 L over 250 km
    EXPECT_EQ(f.pods(6, 2).Tekst, QStringLiteral("50.00 L/100km"));
    // Unlike the summary of the first page, these litres include the first refuelling: 40 + 40
    // over the 250 km between the two EUR invoices.
    EXPECT_EQ(f.pods(6, 1).Tekst, QStringLiteral("32.00 L/100km"));
    EXPECT_EQ(f.pods(6, 3).Tekst, QString()); // no litres in a kind-3 row
}

TEST(RaportPaliwowy, AVehicleWithOnlyServicesShowsNoDistanceButItsOwnAverage)
{
    RppFix f;
    f.usluga(kRppDzien + 1, "100,00");
    f.usluga(kRppDzien + 3, "50");
    f.licznik(kRppDzien + 1, 100000);
    f.licznik(kRppDzien + 3, 150000);
    // With these two switches off the rows for all vehicles, kinds 4 and 5, are not made, which
    // leaves the vehicle's kinds 2 and 3.
    f.r.Opcje.PodsAllKosztUsl = f.r.Opcje.PodsAllKoszt = false;
    f.r.Oblicz();
    const auto &p = f.r.Podsumowania();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]->Rodzaj, 2);
    EXPECT_EQ(f.pods(1, 1).Tekst, QStringLiteral("Pozostałe koszty"));
    EXPECT_EQ(f.pods(4, 1).Tekst, QStringLiteral("0km"));
    EXPECT_EQ(f.pods(5, 1).Tekst, QStringLiteral("3.00 PLN/km")); // 150.00 over its own 50 km
    EXPECT_EQ(f.pods(6, 1).Tekst, QString());
    EXPECT_EQ(p[1]->Rodzaj, 3);
    EXPECT_EQ(f.pods(5, 2).Tekst, QString()); // kind 3 has no distance

    // 10 m or less gives no average
    RppFix g;
    g.usluga(kRppDzien + 1, "100");
    g.usluga(kRppDzien + 3, "50");
    g.licznik(kRppDzien + 1, 100000);
    g.licznik(kRppDzien + 3, 100010);
    g.r.Oblicz();
    EXPECT_EQ(g.r.Podsumowania()[0]->SredniKoszt, 0);
}

TEST(RaportPaliwowy, SortingByCostTwiceGoesDescendingAndDropsOpenedRows)
{
    RppFix f;
    f.r.ListaPojazdow = QStringLiteral("7,8");
    f.r.ZbiorSN = {700, 800};
    // Turning off the vehicle totals as well leaves just the kind-2 rows, one for refuellings and
    // one for services per vehicle.
    f.r.Opcje.PodsPojKoszt = f.r.Opcje.PodsAllKosztUsl = f.r.Opcje.PodsAllKoszt = false;
    f.faktura(kRppDzien + 1, 50, 1, 30000, "PLN", 700);
    f.faktura(kRppDzien + 2, 40, 1, 20000, "PLN", 700);
    f.faktura(kRppDzien + 1, 50, 1, 50000, "PLN", 800);
    // The cost equals vehicle 8's invoice of 500.00 on purpose, so that the sort below meets a tie
    // within one vehicle.
    f.usluga(kRppDzien + 2, "500", "PLN", 1, 800);
    f.usluga(kRppDzien + 2, "250", "PLN", 1, 700);
    f.r.Oblicz();
    const auto kolejnosc = [&] {
        std::vector<std::pair<std::int32_t, std::int32_t>> v; // vehicle, cost
        for (const auto &p : f.r.Podsumowania())
            v.push_back({p->IdPojazdu, p->Koszt});
        return v;
    };
    using V = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(kolejnosc(), (V{{7, 50000}, {7, 25000}, {8, 50000}, {8, 50000}}));

    // opening vehicle 7's refuellings shows its two invoices below the row, closing removes them
    ASSERT_TRUE(f.r.OtworzWiersz(0));
    EXPECT_EQ(kolejnosc(),
              (V{{7, 50000}, {7, 30000}, {7, 20000}, {7, 25000}, {8, 50000}, {8, 50000}}));
    EXPECT_EQ(f.pods(0, 2).Tekst, QStringLiteral("   25-06-11 00:00 Śr"));
    EXPECT_EQ(f.pods(1, 2).Tekst, QStringLiteral("Tankowanie: 50.0L ON"));
    EXPECT_EQ(f.pods(0, 2).Tlo, TRaportPaliwowyLogika::kTloKPUsluga);
    EXPECT_FALSE(f.r.OtworzWiersz(1)); // a kind-6 row opens nothing
    ASSERT_TRUE(f.r.OtworzWiersz(0));
    EXPECT_EQ(f.r.Podsumowania().size(), 4u);

    // The row is opened again so that the sort starts from six rows. The four left afterwards show
    // that sorting drops the opened ones.
    ASSERT_TRUE(f.r.OtworzWiersz(0));
    // The first click on a column sorts ascending and the second on the same column turns the
    // order round. Column 2 is the cost.
    f.r.KliknijNaglowek(2);
    EXPECT_EQ(kolejnosc(), (V{{7, 25000}, {7, 50000}, {8, 50000}, {8, 50000}}));
    f.r.KliknijNaglowek(2);
    EXPECT_TRUE(f.r.Malejaco);
    // equal costs: the vehicle key decides ascending, then the order of creation
    EXPECT_EQ(kolejnosc(), (V{{7, 50000}, {8, 50000}, {8, 50000}, {7, 25000}}));
    // Vehicle 8's two rows look the same in the vehicle and cost pairs, so the order between them
    // has to be checked through another field.
    EXPECT_EQ(f.r.Podsumowania()[1]->Usluga, 1);
}
