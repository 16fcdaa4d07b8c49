// The operation report's summary page without its window: the engine reached through the report's
// adapter gives what the engine gives when called itself; a run over a day cache builds the
// summary and input rows the vehicle's data can fill; the value texts of the row kinds; the column
// chooser's file decides the rows of the next report.
#include "core/RoboczeDaty.h"
#include "events/EV_Odczyt.h"
#include "events/PodsumowaniaGrupowe.h"
#include "platform/ProgramFolder.h"
#include "reporting/operation/EV_ROgol_KomorkiPodsumowania.h"
#include "reporting/operation/EV_ROgol_Silnik.h"
#include "reporting/operation/EV_RaportOgolny.h"

#include "support/TestSupport.h"
#include "tables/BXML_FakturyTank.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>

using R = TRekZdarzenie;
using S = TRekEV_PodsumowanieOgolne;
namespace K = EV_ROgol_KomorkiPodsumowania;

namespace {

constexpr int kDay = 46000;
constexpr std::int32_t kSN = 5150;
constexpr double kMin = 1.0 / 1440;

// The tests fill this by position, so the order of the fields matters: {false, false, false,
// false, true} means invoices alone.
struct Fixture
{
    bool fuel = true;
    bool impacts = false;
    bool coded = false;
    bool periods = true;
    bool invoices = true;
};

// A working day sampled each minute: two drives with a stop between them, fuel falling while
// driving with one refuel, a fuel counter, a border crossing back home, optionally impacts, a
// coded event and two advanced periods ("Zmiana: Ranna" and "Zmiana: Popołudniowa").
std::vector<R> day(int d, const Fixture &f)
{
    std::vector<R> out;
    // Metres. Each day starts 100'000 above the day before and drives 80'000, so the reading keeps
    // rising over the days: kDay - 2 ends at 100'880'000 and kDay - 1 starts at 100'900'000.
    std::int32_t odo = 100'000'000 + (d - kDay + 10) * 100'000;
    // The level and the counter below start afresh each day, unlike the odometer. The level goes
    // from 180 to 168 in the first drive, to 228 with the refuel and to 216 in the second drive.
    double fuel = 180;
    std::int32_t counter = 5000;
    // Reads the odometer, level and counter as they stand at the call, so they must be changed
    // before it. It returns an index because a reference into the vector would not survive a later
    // push_back.
    const auto add = [&](double t, bool driving, bool marks) {
        R r;
        r.UstawSN(kSN);
        r.UstawCzas(t);
        r.UstawLicznik1(odo);
        r.UstawLicznik2(odo);
        r.UstawLicznik3(odo);
        r.UstawGPS(90);
        // 60 km/h agrees with the 1000 metres the odometer gains each minute.
        r.UstawPredkosc(driving ? 60 : 0);
        r.UstawVMax(driving ? 72 : 0);
        r.UstawFlage1(R::F1_Kraj, true);
        if (f.fuel) {
            r.UstawPaliwo(fuel);
            r.UstawLicznikPaliwa(counter);
        }
        if (f.periods) {
            // The periods change at noon: the first drive and the refuel fall into the morning
            // one, the second drive and the event at 18:00 into the afternoon one.
            const bool afternoon = t - d >= 12.0 / 24;
            r.UstawNazwaOkresu(afternoon ? QByteArray("Zmiana: Popołudniowa")
                                         : QByteArray("Zmiana: Ranna"));
            r.UstawKolorOkresu(afternoon ? 0xE0F0FF : 0xFFE0E0);
        }
        // The drive state is marked just where it begins or ends; the samples between carry no
        // state of their own.
        if (marks) {
            r.UstawFlage1(R::F1_StanJazdy, true);
            r.UstawFlage1(R::F1_Jazda, driving);
        }
        out.push_back(r);
        return out.size() - 1;
    };
    // A standing event at 6:00, before the 7:00 at which run() starts its period.
    add(d + 6.0 / 24, false, true);
    for (int leg = 0; leg < 2; ++leg) {
        const double start = d + (leg ? 13.0 : 8.0) / 24;
        // 41 samples but 40 steps: minute 0 is taken before anything moves, so a drive is exactly
        // 40'000 metres and 12 litres.
        for (int m = 0; m <= 40; ++m) {
            if (m > 0) {
                odo += 1000;
                fuel -= 0.3;
                counter += 3;
            }
            // The sample of minute 40 is already standing and marked, which closes the drive after
            // 40 minutes.
            const std::size_t i = add(start + m * kMin, m < 40, m == 0 || m == 40);
            if (leg == 1 && m == 20 && f.impacts) {
                // A single impact at 13:20. With these values the row of kind 62 counts 1 and that
                // of kind 59 stays at 0.
                out[i].UstawFlage1(R::F1_Uderzenie, true);
                out[i].UstawPrzeciazenieA(-35);
                out[i].UstawKlasyPrzeciazen(2);
            }
            if (leg == 0 && m == 10 && f.coded) {
                // One coded event a day, at 8:10; its text comes back in the value of row kind 92.
                out[i].UstawFlage1(R::F1_Kodowane, true);
                out[i].UstawKodZdarzenia(77);
                out[i].UstawTekstZdarzenia("Drzwi [3]");
            }
        }
        if (leg == 0 && f.fuel) {
            // The level is raised before the event is added, so the event at 8:50 carries the
            // level after the refuel, and its marked change of 60 matches the step. The tank is
            // filled ten minutes after the drive has ended.
            fuel += 60;
            const std::size_t i = add(start + 50 * kMin, false, false);
            out[i].UstawFlage1(R::F1_Tankowanie, true);
            out[i].UstawZmianaPaliwa(60);
        }
    }
    add(d + 18.0 / 24, false, true);
    return out;
}


bool contains(const std::vector<std::int32_t> &v, std::int32_t k)
{
    return std::find(v.begin(), v.end(), k) != v.end();
}

} // namespace

TEST(OperationSummaryEngine, AdapterGivesTheEngineRecord)
{
    const std::vector<R> events = day(kDay, Fixture{});
    struct Case
    {
        EV_ROgol_Przedzial::TOpcjeSilnika o;
        double from, to;
    };
    // The whole day, then 7:00 to 14:00 around both drives, then 8:30 to 20:00, which cuts into
    // the first drive ten minutes before its end. The first number selects a different odometer
    // source in each case.
    const Case cases[] = {
            {{2, false, false, false, false, 0}, kDay, kDay + 1},
            {{1, true, true, false, false, 0}, kDay + 7.0 / 24, kDay + 14.0 / 24},
            {{3, false, false, true, true, 14}, kDay + 8.5 / 24, kDay + 20.0 / 24},
    };
    for (const Case &c : cases) {
        // Each side works on its own copy because the engine writes into the events. New copies
        // for each case keep the writes of one stretch out of the next.
        TOEV_Odczyt viaAdapter, direct;
        viaAdapter.Zdarzenia = direct.Zdarzenia = events;
        TSilnikPodsumowanRaportu silnik(viaAdapter, nullptr);
        S a, b;
        silnik.PodsumowanieOkresu(viaAdapter, c.from, c.to, c.o, a);
        // The engine takes the options one by one, several of them neighbouring flags, so a
        // swapped pair in the adapter would still compile. Comparing whole records with different
        // flags set is what shows it.
        EVObliczenia::PodsumowanieOkresu(direct, c.from, c.to, c.o.UwzgledniajBrakiLKM,
                                         c.o.NieUwzgledniajSkokowLKM, c.o.NieUwzgledniajSkokowLPal,
                                         c.o.NieUwzgledniajKorLKM, c.o.TP1, c.o.ZrodloLicznika,
                                         nullptr, b);
        EXPECT_TRUE(a == b) << c.o.ZrodloLicznika;
        // Two empty records would be equal as well, so the comparison counts only with a distance
        // in it.
        EXPECT_GT(a.Dystans(), 0);

        EV_ROgol_Przedzial::ListaPodsumowan la, lb;
        silnik.PodsumowaniaWgGrup(viaAdapter, la, c.o, c.from, c.to);
        // Here the odometer source comes third, before the flags, while PodsumowanieOkresu takes
        // it after TP1. Keep the two argument orders apart when changing either call.
        EVObliczenia::PodsumowaniaWgGrup(direct, lb, c.o.ZrodloLicznika, nullptr,
                                         c.o.UwzgledniajBrakiLKM, c.o.NieUwzgledniajSkokowLKM,
                                         c.o.NieUwzgledniajSkokowLPal, c.o.NieUwzgledniajKorLKM,
                                         c.o.TP1, c.from, c.to);
        // Stops the test on different sizes, since the loop below indexes both lists by the size
        // of the first.
        ASSERT_EQ(la.size(), lb.size());
        for (std::size_t i = 0; i < la.size(); ++i)
            EXPECT_TRUE(*la[i] == *lb[i]) << i;
        // the events the engine wrote its drive state into are the same too
        for (std::size_t i = 0; i < events.size(); ++i)
            ASSERT_EQ(viaAdapter.Zdarzenia[i].Flagi1(), direct.Zdarzenia[i].Flagi1()) << i;
    }

    // one list bound once serves several stretches; a reader it was not bound to gets nothing
    TOEV_Odczyt bound, other;
    // Both readers hold the same events, so a difference in the results can come only from which
    // reader the adapter was created with.
    bound.Zdarzenia = other.Zdarzenia = events;
    TSilnikPodsumowanRaportu silnik(bound, nullptr);
    S s;
    silnik.PodsumowanieOkresu(bound, kDay, kDay + 1, {}, s);
    ASSERT_GT(s.Dystans(), 0);
    silnik.PodsumowanieOkresu(other, kDay, kDay + 1, {}, s);
    // The record still held the distance of the call before; a foreign reader has to clear it, not
    // leave it standing.
    EXPECT_EQ(s.Dystans(), 0);
    EV_ROgol_Przedzial::ListaPodsumowan lista;
    silnik.PodsumowaniaWgGrup(bound, lista, {}, kDay, kDay + 1);
    // One summary for the morning period and one for the afternoon period.
    EXPECT_EQ(lista.size(), 2u);
    silnik.PodsumowaniaWgGrup(other, lista, {}, kDay, kDay + 1);
    // The two entries from the bound reader must be gone, so the list is emptied even when there
    // is nothing to put into it.
    EXPECT_TRUE(lista.empty());
}

// A run of the report over a day cache: the summary is the exact period's, the per-period list
// and the invoices come from the rows that bound it, and the rows follow the vehicle's data.
class OperationSummaryRun : public ::testing::Test
{
protected:
    // One folder for all runs of a test. The cache and the invoice table are saved anew by each
    // run, but the column file is written only when keys are hidden and then stays for the runs
    // after it.
    velmo::test::TempProgramFolder folder;

    // Prepares the files the report reads, in this order: the day cache, the column file if keys
    // are hidden, the invoice table; then computes the report. It checks with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<EV_RaportOgolny::TRaport> run(const Fixture &f,
                                                  const std::vector<int> &hiddenKeys = {})
    {
        {
            std::vector<R> events;
            // Two days before the reported one are cached as well, so a run that reached outside
            // its period would show a larger distance than one day's 80'000.
            for (int d = kDay - 2; d <= kDay; ++d) {
                const std::vector<R> one = day(d, f);
                events.insert(events.end(), one.begin(), one.end());
            }
            TOEV_Odczyt cache;
            EXPECT_TRUE(cache.ZapiszDoCache(kSN, events, kDay - 2, kDay + 2));
        }
        if (!hiddenKeys.empty()) {
            QFile file(velmo::programPath(QStringLiteral("WyswKolEVRpOgol.cfg")));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // The file names the visible keys, one to a line, so a key is hidden by leaving it
            // out: {4} writes 0 to 3 and 5 to 42.
            for (int k = 0; k < 43; ++k)
                if (std::find(hiddenKeys.begin(), hiddenKeys.end(), k) == hiddenKeys.end())
                    file.write(QByteArray::number(k) + "\r\n");
        }
        // Created after the column file is written, because the report reads that file at its
        // creation.
        auto r = std::make_unique<EV_RaportOgolny::TRaport>();
        r->WczytajOpcje();
        EV_RaportOgolny::TParametryRun p;
        p.IdPojazdu = 12;
        p.SN = kSN;
        // From 7:00 to 19:00: both drives, the refuel and the event at 18:00 are inside, the event
        // at 6:00 is not.
        p.Od = kDay + 7.0 / 24;
        p.Do = kDay + 19.0 / 24;
        {
            // the run takes the vehicle's invoices of the period from the invoice table (an
            // empty table for a fixture without invoices: the runs share the program folder)
            TOBXML_FakTank tabela;
            // 8.9 hours is 8:54, shortly after the refuel. The second invoice, at 22:00, is past
            // both the period's end and the last event.
            for (const auto &[when, litres] : {std::pair{kDay + 8.9 / 24, 55.5},
                                               std::pair{kDay + 22.0 / 24, 10.0}}) {
                // Leaves the loop before the first record but not the block: the empty table is
                // still saved below and replaces the invoices of an earlier run.
                if (!f.invoices)
                    break;
                auto rec = tabela.NowyRekord();
                rec->SN = kSN;
                rec->DATA = when;
                rec->D_ZD = when;
                rec->NAZWA = TOBXML_FakTank::NazwaFaktury(kSN, when);
                TOBXML_FakTank::UstawLitry(*rec, litres);
                rec->XID = tabela.NowyIdLokalny();
                // The record is handed over here, so all its fields have to be set before this
                // line.
                tabela.Dodaj(std::move(rec));
            }
            EXPECT_TRUE(tabela.Zapisz());
        }
        EXPECT_TRUE(r->Oblicz(p));
        return r;
    }
};

TEST_F(OperationSummaryRun, SummaryPeriodsAndInvoices)
{
    const auto r = run(Fixture{});
    const S &s = r->Podsumowanie;
    // Two drives of 40 steps of 1000 metres; the time below is their 40 minutes each.
    EXPECT_EQ(s.Dystans(), 80'000);
    EXPECT_NEAR(s.CzasJazdy(), 80 * kMin, 1e-9);
    ASSERT_TRUE(EV_ROgol_Przedzial::ZakresPoprawny(r->Zaznaczenie, r->Wiersze.Widoczne.size()));
    // the invoice of the period counts, the one after the last row does not
    EXPECT_EQ(s.Serwer148(), 1);
    // 55.5 litres alone; with the invoice of 22:00 it would be 65.5.
    EXPECT_DOUBLE_EQ(s.Serwer96(), 55.5);
    ASSERT_EQ(r->PodsumowaniaOkresow.size(), 2u);
    EXPECT_EQ(r->PodsumowaniaOkresow[0]->NazwaGrupy(), QByteArray("Zmiana: Ranna"));
    // Exact equality is meant: the report's limits are those of the summary, not worked out a
    // second time.
    EXPECT_EQ(r->PoczatekPodsumowania, s.Poczatek());
    EXPECT_EQ(r->KoniecPodsumowania, s.Koniec());
    // the page's period list: 1 the whole period, 2 and 3 the periods, others nothing
    EXPECT_EQ(r->PodsumowanieOkresu(1), &s);
    // Row numbers run two ahead of the list, so row 3 is entry 1. The pointers are compared
    // because the page has to get the report's own summaries, not copies.
    EXPECT_EQ(r->PodsumowanieOkresu(3), r->PodsumowaniaOkresow[1].get());
    // With two periods the last valid row is 3, so 4 is the first number past the end.
    EXPECT_EQ(r->PodsumowanieOkresu(4), nullptr);
    EXPECT_EQ(r->PodsumowanieOkresu(0), nullptr);
    EXPECT_TRUE(r->DostepneDane.Paliwo);
    EXPECT_TRUE(r->DostepneDane.Faktury);
}

TEST_F(OperationSummaryRun, RowsFollowTheVehiclesData)
{
    // with fuel: the fuel block follows the separator after the distance
    {
        const auto r = run(Fixture{});
        const std::vector<std::int32_t> rows = r->WierszePodsumowania.lista();
        EXPECT_TRUE(contains(rows, 6) && contains(rows, 45) && contains(rows, 38));
        const auto at5 = std::find(rows.begin(), rows.end(), 45);
        // Has to stop the test here, as the next line steps back from the position found.
        ASSERT_NE(at5, rows.end());
        // Row kind 45 stands directly behind 5, the distance.
        EXPECT_EQ(*(at5 - 1), 5);
    }
    // a fuel-less vehicle without invoices: no fuel block and no separator for it
    {
        const auto r = run(Fixture{false, false, false, false, false});
        const std::vector<std::int32_t> rows = r->WierszePodsumowania.lista();
        for (std::int32_t k : {6, 7, 8, 9, 10, 11, 21, 22, 37, 38, 45, 47})
            EXPECT_FALSE(contains(rows, k)) << k;
        // The rows up to the first separator, 0, which here comes right after the distance.
        const std::vector<std::int32_t> head(rows.begin(), rows.begin() + 6);
        EXPECT_EQ(head, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 0}));
        // The next block begins at once behind that separator; which of the two kinds opens it is
        // left open.
        EXPECT_TRUE(rows[6] == 14 || rows[6] == 23) << rows[6];
        // Two zeros in a row would be two separators with nothing between them, the trace of a
        // block dropped without its own separator.
        EXPECT_EQ(std::adjacent_find(rows.begin(), rows.end(),
                                     [](int a, int b) { return a == 0 && b == 0; }),
                  rows.end());
        EXPECT_TRUE(r->PodsumowaniaOkresow.empty());
    }
    // with invoices but no fuel data: only the invoice rows of the fuel block
    {
        const auto r = run(Fixture{false, false, false, false, true});
        const std::vector<std::int32_t> rows = r->WierszePodsumowania.lista();
        const std::vector<std::int32_t> head(rows.begin(), rows.begin() + 8);
        // The first six rows equal those of the vehicle without invoices; the block behind the
        // separator then holds 38 before 37.
        EXPECT_EQ(head, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 0, 38, 37}));
    }
    // impacts and a coded event: twelve impact rows; the defined events after one separator
    {
        // Keep this report before the next run: that run saves other events into the same cache,
        // while this one already holds its results.
        const auto r = run(Fixture{true, true, true, true, true});
        const std::vector<std::int32_t> rows = r->WierszePodsumowania.lista();
        for (std::int32_t k = 58; k <= 69; ++k)
            EXPECT_TRUE(contains(rows, k)) << k;
        // the same rows as without the coded event, then one separator and the event's row
        std::vector<std::int32_t> expected
                = run(Fixture{true, true, false, true, true})->WierszePodsumowania.lista();
        // Adding to the end also fixes the place: the coded event may not move any of the rows
        // before it.
        expected.push_back(0);
        expected.push_back(92);
        EXPECT_EQ(rows, expected);
        // The first code met takes place 1 in the summary, whatever its own number is.
        EXPECT_EQ(r->Podsumowanie.KodZdarzenia(1), 77);
        const K::TKontekstKomorek ctx = r->KontekstKomorek(1);
        // The count, then the event's text. The cache holds one such event on each of three days,
        // and the 1 shows that just the reported day was counted.
        EXPECT_EQ(K::WartoscRodzaju(92, ctx), QStringLiteral("1 Drzwi [3]"));
        EXPECT_EQ(K::WartoscRodzaju(59, ctx), QStringLiteral("0"));
        EXPECT_EQ(K::WartoscRodzaju(62, ctx), QStringLiteral("1")) << "rear, medium";
    }
    // key 4 ("Dystans") switched off: no distance and no impact rows
    {
        // This run comes last because its column file stays in the folder and would hide the
        // distance from any run after it.
        const auto r = run(Fixture{true, true, false, true, true}, {4});
        const std::vector<std::int32_t> rows = r->WierszePodsumowania.lista();
        EXPECT_FALSE(contains(rows, 5));
        // The data holds an impact, so these rows are missing because of the switched-off distance
        // key, not for want of data.
        for (std::int32_t k = 58; k <= 69; ++k)
            EXPECT_FALSE(contains(rows, k)) << k;
        EXPECT_TRUE(contains(rows, 1));
    }
}

TEST_F(OperationSummaryRun, ColumnChooserFileChangesTheRows)
{
    // Nothing has written a column file into the new folder yet, so this report starts with the
    // default choice.
    EV_RaportOgolny::TRaport first;
    // The same number that run() uses as its limit when it writes the file by hand; a key added to
    // the chooser has to be added there too.
    ASSERT_EQ(first.WyborKolumn.Liczba(), 43);
    EXPECT_EQ(first.WyborKolumn.NazwaPliku, QStringLiteral("WyswKolEVRpOgol.cfg"));
    EXPECT_EQ(first.WyborKolumn.Pozycja(4).name, QStringLiteral("Dystans"));
    EXPECT_EQ(first.WyborKolumn.Pozycja(42).name, QStringLiteral("Motogodziny"));
    first.BudujWierszePodsumowania();
    // Keys and row kinds are numbered separately: key 0 governs kind 1, and key 4 governs kind 5.
    // This line shows that kind 1 is there before its key is unchecked.
    EXPECT_EQ(first.WierszePodsumowania.lista().front(), 1);

    // "Czas" and "Jakość GPS" unchecked and stored: the next report reads the file at creation
    first.WyborKolumn.Ustaw(0, false);
    first.WyborKolumn.Ustaw(19, false);
    ASSERT_TRUE(first.WyborKolumn.Zapisz());
    QFile file(velmo::programPath(QStringLiteral("WyswKolEVRpOgol.cfg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Key 0 is missing at the front, and the lines end in CR LF, the form that run() writes as
    // well.
    EXPECT_TRUE(file.readAll().startsWith("1\r\n2\r\n3\r\n4\r\n"));

    EV_RaportOgolny::TRaport second;
    EXPECT_FALSE(second.WyborKolumn.CzyWidoczna(0));
    second.BudujWierszePodsumowania();
    const std::vector<std::int32_t> rows = second.WierszePodsumowania.lista();
    EXPECT_FALSE(contains(rows, 1));
    EXPECT_FALSE(contains(rows, 19));
    // Rows whose keys were left alone stay, so the file removes single rows and not the whole
    // list.
    EXPECT_TRUE(contains(rows, 2) && contains(rows, 25));
}

TEST(OperationSummaryTexts, ValuesOfTheKinds)
{
    S s;
    EVObliczenia::ZerujPodsumowanie(s);
    // One day, two hours and five minutes, shown as "1d:2h:5m".
    s.UstawCzasOkresu(1.0 + 2.0 / 24 + 5 * kMin);
    s.UstawCzasJazdy(3.0 / 24 + 15 * kMin);
    // The distance text cuts and does not round: 123.456 km gives "123.4km". Consumption is
    // rounded: 9.96 gives "10.0".
    s.UstawDystans(123'456);
    s.UstawZuzyciePoziom(12.34);
    s.UstawSrednieZuzyciePoziom(9.96);
    // A zero maximum speed counts as no value and gives an empty text, and so does the idle time
    // of -1 below.
    s.UstawMaxPredkosc(0);
    s.UstawSredniaPredkosc(47);
    // Tenths of a litre: -15 is shown as "-1.5L".
    s.UstawSumaSkokowLicznikaPaliwa(-15);
    // Minutes, shown as hours with decimals: 90 gives "1.50".
    s.UstawPrzyrostMotogodzin(90);
    // 185 seconds in the second speed range, 50 to 90 km/h, shown as "3m:05s". The other ranges
    // stay at zero and give empty texts.
    s.UstawCzasWPrzedziale(1, 185);
    s.UstawCzasJalowy(-1);
    s.UstawPaliwoJalowyPoziom(3.0);
    // With the 6 litres below this gives both working averages: 6 L in 2 minutes is 180.0 L/h, and
    // 6 L over 123.456 km is 4.9 L/100km.
    s.UstawCzasJazdyBezJalowego(2 * kMin);
    s.UstawPaliwoBezJalowegoPoziom(6.0);

    K::TKontekstKomorek base;
    base.Podsumowanie = &s;
    base.Dane.Paliwo = true;
    // By this norm 123.456 km may take 12.35 L. The 12.34 L used leave a saving of "0.0L"; with 20
    // L the overuse is "7.7L". Whichever of the two rows does not apply shows a dash.
    base.Pojazd.Norma = 100; // 10 L/100km
    // Grams for each kilometre. 125 km give 10000 g, still shown in grams; 10001 g is already
    // shown as "10Kg". The 1230 kg in the case with 10000 g/km is what 123 whole kilometres give.
    base.Pojazd.EmisjaCO2 = 80;
    base.Pojazd.ProgiPredkosci = {50, 90, 120};
    // Hundredths of the currency for a litre: 12.34 L at 5.00 cost 61.70. The cost per kilometre
    // is empty up to 1000 m; at 1001 m it is the full 61.70, as for one whole kilometre.
    base.CenaPaliwa = 500;

    struct Case
    {
        std::int32_t kind;
        // Changes the case's own context and summary before the texts are asked for, so a case
        // states just what differs from the base values.
        std::function<void(K::TKontekstKomorek &, S &)> change;
        const char *name;
        const char *value;
    };
    const auto none = [](K::TKontekstKomorek &, S &) {
    };
    const Case cases[] = {
            {1, none, "Łączny czas", "1d:2h:5m"},
            {4, none, "Łączny czas jazdy", "3h:15m"},
            {4, [](auto &c, auto &) { c.Pojazd.TP1 = 14; }, "Czas pracy", "3h:15m"},
            {5, none, "Przejechany dystans", "123.4km   "},
            {8, none, "Zużycie paliwa", "12.3L"},
            {9, none, "Średnie zużycie", "10.0L/100km"},
            {9, [](auto &c, auto &) { c.Pojazd.TP1 = 14; }, "Średnie zużycie", "10.0L/h"},
            {14, none, "Prędkość maksymalna", ""},
            {15, none, "Prędkość średnia", "47km/h"},
            {24, none, "Skoki licznika paliwa", "-1.5L"},
            {27, none, "Czas biegu jałowego", ""},
            {36, none, "Średnie zuż. na rob.", "180.0L/h"},
            {43, none, "Średni koszt", "0.50 PLN/km"},
            {43, [](auto &, auto &x) { x.UstawDystans(1000); }, "Średni koszt", ""},
            {43, [](auto &, auto &x) { x.UstawDystans(1001); }, "Średni koszt", "61.70 PLN/km"},
            {45, none, "Łączny koszt paliwa", "61.70 PLN"},
            {45, [](auto &c, auto &) { c.EksportCSV = true; }, "Łączny koszt paliwa", "61.70"},
            {48, none, "Zużycie wg normy", "12.3L"},
            {49, none, "Oszczędność", "0.0L"},
            {50, [](auto &, auto &x) { x.UstawZuzyciePoziom(20); }, "Przepał", "7.7L"},
            {50, none, "Przepał", "-"},
            {49, [](auto &, auto &x) { x.UstawZuzyciePoziom(20); }, "Oszczędność", "-"},
            {51, [](auto &c, auto &) { c.Pojazd.EmisjaCO2 = 10000; }, "Emisja CO2", "1230Kg"},
            {51, [](auto &, auto &x) { x.UstawDystans(125'000); }, "Emisja CO2", "10000g"},
            {51,
             [](auto &c, auto &x) {
                 x.UstawDystans(1000);
                 c.Pojazd.EmisjaCO2 = 10001;
             },
             "Emisja CO2", "10Kg"},
            {54, none, "Norma zużycia", "10.0L/100km"},
            {57, none, "Motogodziny", "1.50"},
            {70, [](auto &c, auto &) { c.MaxV = 90; }, "Prędkość alarmowa", "90km/h"},
            {70, none, "Prędkość alarmowa", ""},
            {79, none, "V < 50km/h", ""},
            {80, none, "V: 50km/h - 90km/h", "3m:05s"},
            {82, none, "V > 120km/h", ""},
            {83, none, "Średnie zużycie\\h", ""},
            {85, none, "Średnie zuż. na rob.", "4.9L/100km"},
            {87,
             [](auto &c, auto &x) {
                 // A level in percent of the tank: 50 of 80 litres is "40.0L".
                 x.UstawAdBluePoczatek(50);
                 c.Pojazd.ZbiornikAdBlue = 80;
             },
             "AdBlue początek", "40.0L"},
            {0, none, "", ""},
    };
    for (const Case &c : cases) {
        K::TKontekstKomorek ctx = base;
        S copy = s;
        // The copied context still points at the shared summary. Without this line the changes
        // made to the copy would not reach the texts.
        ctx.Podsumowanie = &copy;
        c.change(ctx, copy);
        // The caption is checked with the same context because it can depend on it too: with TP1
        // at 14, kind 4 is "Czas pracy" instead of "Łączny czas jazdy".
        EXPECT_EQ(K::NazwaRodzaju(c.kind, ctx), QString::fromUtf8(c.name)) << c.kind;
        EXPECT_EQ(K::WartoscRodzaju(c.kind, ctx), QString::fromUtf8(c.value))
                << c.kind << " " << c.name;
    }
    K::TKontekstKomorek empty = base;
    // A context without a summary is a valid input and gives an empty text.
    empty.Podsumowanie = nullptr;
    EXPECT_EQ(K::WartoscRodzaju(5, empty), QString());
}

TEST(OperationSummaryTexts, InputCells)
{
    S s;
    EVObliczenia::ZerujPodsumowanie(s);
    // The off state has no time or distance of its own; it is the rest of the period: 10 h less 2
    // h on gives "8h", and 50 km less 12 km gives "38km".
    s.UstawCzasOkresu(10.0 / 24);
    s.UstawDystans(50'000);
    TStatystykaWejscia st;
    // Different counts for on and off, so that a cell reading the wrong one shows.
    st.Wlaczenia = 4;
    st.Wylaczenia = 3;
    st.CzasWlaczenia = 2.0 / 24;
    st.DystansWlaczenia = 12'000;
    // Tenths of a litre by the counter: 57 is 5.7 L and appears as a whole "5" in the cell of
    // input 1.
    st.PaliwoWlaczenia = 57;
    s.UstawStatystykaWejscia(1, st);
    s.UstawStatystykaWejscia(5, st);
    s.UstawStatystykaWejscia(6, st);

    TOCacheDanychB::OpisyWejsc opisy = TOCacheDanychB::DomyslneOpisyWejsc();
    // Descriptions are numbered from 0 and inputs from 1, so this is input 5 and the two lines
    // below describe input 6. Inputs 5 and 6 have equal statistics, so their different time cells
    // come from the descriptions.
    opisy[4].Nazwa = QStringLiteral("Norm przyspieszanie");
    opisy[5].Nazwa = QStringLiteral("WEBASTO on");
    opisy[5].Nazwa2 = QStringLiteral("WEBASTO off");
    K::TKontekstKomorek ctx;
    ctx.Podsumowanie = &s;
    ctx.Opisy = &opisy;
    ctx.Pojazd.StawkaWebasto = 15; // 1.5 L/h

    EXPECT_EQ(K::NaglowekWejsc(2, ctx), QStringLiteral("Ilość"));
    EXPECT_EQ(K::KomorkaWejsc(1, 5, ctx), QString()) << "no time for a braking style input";
    EXPECT_EQ(K::KomorkaWejsc(1, 6, ctx), QStringLiteral("2h"));
    // A row above 100 is the off state of an input: 106 belongs to input 6, and its caption below
    // is the second name.
    EXPECT_EQ(K::KomorkaWejsc(1, 106, ctx), QStringLiteral("8h"));
    EXPECT_EQ(K::KomorkaWejsc(0, 106, ctx), QStringLiteral("WEBASTO off"));
    EXPECT_EQ(K::KomorkaWejsc(2, 6, ctx), QStringLiteral("4"));
    EXPECT_EQ(K::KomorkaWejsc(2, 106, ctx), QStringLiteral("3"));
    EXPECT_EQ(K::KomorkaWejsc(3, 1, ctx), QStringLiteral("50km"))
            << "line 1 on: the whole distance";
    EXPECT_EQ(K::KomorkaWejsc(3, 6, ctx), QStringLiteral("12km"));
    EXPECT_EQ(K::KomorkaWejsc(3, 106, ctx), QStringLiteral("38km"));
    // Switched on after the plain counts were checked: fuel data changes the heading and adds
    // litres to the count cells.
    ctx.Dane.PaliwoCAN = true;
    EXPECT_EQ(K::NaglowekWejsc(2, ctx), QStringLiteral("Ilość/Litry"));
    EXPECT_EQ(K::KomorkaWejsc(2, 6, ctx), QStringLiteral("4/3.0")) << "120 min x 1.5 L/h";
    EXPECT_EQ(K::KomorkaWejsc(2, 1, ctx), QStringLiteral("4/5")) << "counter litres, whole";
    // the heater's litres in the summary grid too
    ctx.NumerWebasto = 6;
    // The same 3.0 L as in the input cell, 2 h at 1.5 L/h; this row finds the heater by
    // NumerWebasto.
    EXPECT_EQ(K::WartoscRodzaju(39, ctx), QStringLiteral("3.0L"));
}

TEST(OperationSummaryTexts, PrintCellsOfTheOutputs)
{
    S s;
    EVObliczenia::ZerujPodsumowanie(s);
    s.UstawDystans(123'456);
    K::TKontekstKomorek ctx;
    ctx.Podsumowanie = &s;
    const std::int32_t dystans = 5; // "Przejechany dystans"
    const velmo::TColor czerwony = velmo::kolorRGB(242, 0, 71);
    struct Przypadek
    {
        int kolumna, wiersz;
        std::int32_t rodzaj;
        // brak stands for a report not computed, zagranica for data partly from abroad.
        bool brak, zagranica;
        velmo::TColor tlo, kolor;
        bool tekst; // a text is there
    };
    const Przypadek przypadki[] = {
            {0, 0, 0, false, false, czerwony, velmo::kKolorBialy, true},
            {1, 0, 0, false, false, czerwony, velmo::kKolorBialy, true},
            {0, 2, dystans, false, false, velmo::kolorRGB(240, 245, 252), velmo::kKolorCzarny, true},
            // a counter kind (its caption comes from the whole period's counters: none here)
            {0, 2, 100, false, false, velmo::kolorRGB(136, 207, 211), velmo::kKolorCzarny, false},
            {1, 2, dystans, false, false, velmo::kolorRGB(255, 251, 240), velmo::kKolorCzarny, true},
            // no computed report: the value is empty, the caption stays
            {1, 2, dystans, true, false, velmo::kolorRGB(255, 251, 240), velmo::kKolorCzarny, false},
            {0, 2, dystans, true, false, velmo::kolorRGB(240, 245, 252), velmo::kKolorCzarny, true},
            // data partly from abroad marks grid rows 3, 5, 15 and 16 by position only
            {1, 3, dystans, false, true, velmo::kolorRGB(245, 241, 230), velmo::kolorRGB(128, 0, 0), true},
            {1, 4, dystans, false, true, velmo::kolorRGB(255, 251, 240), velmo::kKolorCzarny, true},
            {0, 3, dystans, false, true, velmo::kolorRGB(240, 245, 252), velmo::kKolorCzarny, true},
    };
    // Row 0 is the heading in both columns. Rows 3 and 4 have the same kind and flags, so their
    // different colours can come only from the position.
    for (const Przypadek &p : przypadki) {
        TKomorkaDruku k;
        K::KomorkaDrukuPodsumowania(p.kolumna, p.wiersz, p.rodzaj, ctx, p.brak, p.zagranica, k);
        EXPECT_EQ(k.Rozmiar, 10);
        EXPECT_EQ(k.Tlo, p.tlo) << p.kolumna << "," << p.wiersz;
        EXPECT_EQ(k.Kolor, p.kolor) << p.kolumna << "," << p.wiersz;
        // Just the presence of a text is compared; the wording is covered by the cases for names
        // and values.
        EXPECT_EQ(!k.Tekst.isEmpty(), p.tekst) << p.kolumna << "," << p.wiersz;
    }
    TKomorkaDruku h;
    K::KomorkaDrukuWejsc(0, 0, 0, ctx, false, h);
    EXPECT_EQ(h.Tekst, QStringLiteral("Wejście"));
    EXPECT_EQ(h.Tlo, czerwony);
    TKomorkaDruku pusta;
    // Without a computed report the input cell is empty; the call below differs in that flag
    // alone.
    K::KomorkaDrukuWejsc(3, 1, 1, ctx, true, pusta);
    EXPECT_TRUE(pusta.Tekst.isEmpty());
    TKomorkaDruku pelna;
    K::KomorkaDrukuWejsc(3, 1, 1, ctx, false, pelna);
    // Compared with the grid's own cell function, so the print and the page cannot drift apart.
    EXPECT_EQ(pelna.Tekst, K::KomorkaWejsc(3, 1, ctx));
}
