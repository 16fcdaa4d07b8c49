// The eco-driving report's data: the points rule, the weighted total and the minimum, the three
// orders, the ranking and the row-list lines, the request of "Wyznacz", the run over cached daily
// sums in both modes (parameter 6 against the speed limit, a row without enough data, the fuel
// from the invoices), the road share and the trip-class lists.
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "ecodriving/eco/OcenaEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "events/ObslEcoDriving3.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tables/BXML_FakturyTank.h"

#include <gtest/gtest.h>

#include <QDate>

#include <functional>

using namespace OcenaEco;

namespace {

// Builds a bare row for the tests that need no vehicle source. A total of -1 stands for "no
// total", so a row made with the defaults is one the ranking leaves out; 0 would be a real total.
std::unique_ptr<TRekWybPojazd> wiersz(const char *nazwa, int dane, double ocena = -1,
                                      std::int32_t klucz = 0)
{
    auto r = std::make_unique<TRekWybPojazd>();
    r->Nazwa = QString::fromUtf8(nazwa);
    r->ProcentDanych = dane;
    r->Ocena = ocena;
    r->KluczKierowcy = klucz;
    return r;
}

// Weight 1.0, 0 points at 0 and 10 points at 100 for each parameter, so a value of 50 is worth 5
// points and expected totals can be worked out in the head.
TTrojki trojkiProste()
{
    TTrojki t;
    for (TTrojka &x : t)
        x = {1.0, 0, 100};
    return t;
}

} // namespace

TEST(OcenaEco, PointsOfOneParameter)
{
    struct Case
    {
        // p is the value worth 0 points and q the value worth 10. They may stand either way round:
        // with p above q a lower value is better, as in 115 and 85.
        double p, q, x;
        int points;
    };
    // Points are 10 * (x - p) / (q - p), held within 0 to 10 and rounded half to even. For 115 and
    // 85, 98.5 gives 5.5, so 6, while 101.5 gives 4.5, so 4; rounding halves up would make the
    // latter 5. With equal thresholds 55 gives 10 * 54 / 99 = 5.45, so 5, where a lower threshold
    // of 0 would lead to 5.5 and so 6.
    const Case cases[] = {
            {115, 85, 100, 5},  {115, 85, 98.5, 6}, {115, 85, 101.5, 4}, {115, 85, 80, 10},
            {115, 85, 120, 0},  {80, 95, 87.5, 5},  {80, 95, 88.25, 6},  {80, 95, 86.75, 4},
            {80, 95, 70, 0},    {80, 95, 99, 10},
            // equal thresholds take the dialog's rule (1 and 100) instead of dividing by zero
            {50, 50, 55, 5},    {50, 50, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OcenaParametru({1.0, c.p, c.q}, c.x), c.points) << c.p << " " << c.q << " " << c.x;
}

TEST(OcenaEco, TotalsMinimumAndUnanalysedParameters)
{
    struct Case
    {
        const char *what;
        std::vector<std::pair<int, double>> values; // parameter, value
        std::array<double, 10> weights;
        int minimum;
        double total;
    };
    // Parameter 2 counts half: 80 and 20 are worth 8 and 2 points, and (8 * 1 + 2 * 0.5) / 1.5 =
    // 6. The divisor is the weight of the parameters that have a value, not of all ten.
    const std::array<double, 10> w1{1, 0.5, 1, 1, 1, 1, 1, 1, 1, 1};
    // The cases without a total have different causes: too few values for the minimum, no value
    // even though the minimum is 0, and weights that add up to 0, where the weighted mean would
    // divide by zero.
    const Case cases[] = {
            {"weights 1.0 and 0.5, points 8 and 2", {{1, 80}, {2, 20}}, w1, 2, 6.0},
            {"three values below a minimum of 4", {{1, 100}, {3, 100}, {4, 100}}, w1, 4, -1},
            {"no values", {}, w1, 0, -1},
            {"a total of exactly 0 is a total", {{1, 0}}, w1, 1, 0},
            {"all weights 0", {{1, 50}}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, -1},
    };
    for (const Case &c : cases) {
        ListaWierszyEco rows;
        rows.push_back(wiersz("A", 100));
        for (const auto &[k, v] : c.values)
            rows[0]->Parametr(k).Wartosc = v;
        TUstawieniaOceny u;
        u.Minimum = c.minimum;
        u.Trojki = [&](int, bool) {
            TTrojki t = trojkiProste();
            // Weights are indexed from 0 but Parametr() counts from 1, so t[i] belongs to
            // parameter i + 1.
            for (std::size_t i = 0; i < 10; ++i)
                t[i].W = c.weights[i];
            return t;
        };
        const auto ranked = OcenWiersze(rows, u);
        EXPECT_DOUBLE_EQ(rows[0]->Ocena, c.total) << c.what;
        // A total of exactly 0 still enters the ranking; the test for "has a total" must therefore
        // be against -1 and not against 0.
        EXPECT_EQ(ranked.size(), c.total > -1 ? 1u : 0u) << c.what;
        for (const auto &[k, v] : c.values)
            EXPECT_GE(rows[0]->Parametr(k).Punkty, 0) << c.what << ": points shown all the same";
    }

    // a parameter left out of the analysis loses its value and gets no points
    ListaWierszyEco rows;
    rows.push_back(wiersz("A", 100));
    // Filled with leftover figures, points included, so that the checks below can tell a cleared
    // parameter from one that was skipped and kept its old data.
    rows[0]->Parametr(1) = {50, 5, 10, 7};
    rows[0]->Parametr(2).Wartosc = 50;
    TUstawieniaOceny u;
    u.Minimum = 1;
    u.Trojki = [](int, bool) { return trojkiProste(); };
    // Index 0 is parameter 1; the selection counts from 0 like the weights.
    u.WybraneParametry[0] = false;
    // The two hooks are counted for a single row: the rating has to call both the one that saves
    // and the one that loads the previous rating, once per row.
    int zapisy = 0, odczyty = 0;
    u.ZapiszPamiecOceny = [&](TRekWybPojazd &) { ++zapisy; };
    u.WczytajPoprzedniaOcene = [&](TRekWybPojazd &) { ++odczyty; };
    OcenWiersze(rows, u);
    EXPECT_EQ(rows[0]->Parametr(1).Wartosc, TParametrEco::kBrak);
    EXPECT_EQ(rows[0]->Parametr(1).Licznik, 0);
    EXPECT_EQ(rows[0]->Parametr(1).Punkty, -1);
    EXPECT_EQ(rows[0]->Parametr(3).Punkty, -1);
    // Parameter 2 carries the total by itself: 50 on the scale from 0 to 100 is 5 points at weight
    // 1.0, and one value meets the minimum of 1.
    EXPECT_DOUBLE_EQ(rows[0]->Ocena, 5);
    EXPECT_EQ(zapisy, 1);
    EXPECT_EQ(odczyty, 1);
}

// The thresholds are asked for row by row, in row order and once per row, with the row's own road
// share and a flag that is false for TP1 11 and true for TP1 12. The request is made even for rows
// that have no parameter values.
TEST(OcenaEco, TemplatesChosenByRoadShareAndClass)
{
    ListaWierszyEco rows;
    rows.push_back(wiersz("car", 100));
    rows.push_back(wiersz("truck", 100));
    rows[0]->TP1 = 11;
    rows[0]->UdzialDrogowy = 30;
    rows[1]->TP1 = 12;
    rows[1]->UdzialDrogowy = 90;
    std::vector<std::pair<int, bool>> asked;
    TUstawieniaOceny u;
    u.Minimum = 0;
    u.Trojki = [&](int a, bool truck) {
        asked.emplace_back(a, truck);
        return trojkiProste();
    };
    OcenWiersze(rows, u);
    EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{{30, false}, {90, true}}));
}

TEST(OcenaEco, RankingOrderPlacesAndRowLists)
{
    struct Case
    {
        const char *what;
        bool drivers;
        std::vector<std::tuple<const char *, int, double, int>> rows; // name, data, total, key
        std::vector<const char *> ranked;
    };
    // The tie-break depends on the mode. In vehicle mode equal totals go on to the data share and
    // then to the name. In driver mode the driver key follows the total directly: by data share
    // the driver case would give B, A, C, but the keys 10, 20, 30 give B, C, A.
    const Case cases[] = {
            {"higher total first", false, {{"B", 90, 5, 0}, {"A", 90, 7.5, 0}}, {"A", "B"}},
            {"equal totals: the higher data share", false, {{"A", 80, 5, 0}, {"B", 90, 5, 0}},
             {"B", "A"}},
            {"then name bytes: Auto before auto, Z before a", false,
             {{"auto", 90, 5, 0}, {"a", 90, 5, 0}, {"Auto", 90, 5, 0}, {"Z", 90, 5, 0}},
             {"Auto", "Z", "a", "auto"}},
            {"driver mode: by driver key, not by name", true,
             {{"A", 90, 5, 30}, {"B", 95, 5, 10}, {"C", 70, 5, 20}}, {"B", "C", "A"}},
            {"a total of 0 ranks last; -1 not at all", false,
             {{"A", 90, 0, 0}, {"B", 90, -1, 0}, {"C", 90, 0.01, 0}}, {"C", "A"}},
            {"identical rows keep their order", false, {{"X", 90, 5, 0}, {"X", 90, 5, 1}},
             {"X", "X"}},
    };
    for (const Case &c : cases) {
        ListaWierszyEco rows;
        for (const auto &[n, d, o, k] : c.rows)
            rows.push_back(wiersz(n, d, o, k));
        const auto ranked = WypelnijRanking(rows, c.drivers);
        ASSERT_EQ(ranked.size(), c.ranked.size()) << c.what;
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            EXPECT_EQ(ranked[i]->Nazwa, QString::fromUtf8(c.ranked[i])) << c.what;
            // Places count from 1 and run on without gaps, also between rows with equal totals.
            EXPECT_EQ(ranked[i]->Miejsce, int(i + 1)) << c.what;
        }
        if (std::string(c.what).starts_with("identical")) {
            // The two rows differ in nothing the vehicle order compares, so the key shows which
            // was first in the input; an unstable sort could swap them.
            EXPECT_EQ(ranked[0]->KluczKierowcy, 0) << "stable";
        }
    }
}

TEST(OcenaEco, RowListLinesAndTexts)
{
    // The lines follow neither the order of insertion nor the place: Bus 12, placed second, comes
    // before Bus 3, placed first. A row without a total ends in ";0;0" instead of a total and a
    // three-digit place.
    ListaWierszyEco rows;
    rows.push_back(wiersz("Bus 7", 40));
    rows.push_back(wiersz("Bus 12", 95, 7.454));
    rows.push_back(wiersz("Bus 3", 95, 10.26));
    WypelnijRanking(rows, false);
    int steps = 0;
    EXPECT_EQ(LinieWierszy(rows, [&] { ++steps; }),
              (QStringList{"Bus 12;95%;7.45;002", "Bus 3;95%;10.3;001", "Bus 7;40%;0;0"}));
    // The step callback runs once per row, the unranked one included.
    EXPECT_EQ(steps, 3);
    // The name is the text before the first ';', or the whole line if there is none. A ';' inside
    // a name would cut it short, which is why the rows drop that character from vehicle names.
    EXPECT_EQ(NazwaZLinii("Bus 12;95%;7.45;002"), "Bus 12");
    EXPECT_EQ(NazwaZLinii("Bus 12"), "Bus 12");

    // Points are padded to two characters so that 7 and 10 line up; -1 means no points and shows
    // as a dash, unlike a real 0.
    EXPECT_EQ(TekstPunktow(7), " 7");
    EXPECT_EQ(TekstPunktow(0), " 0");
    EXPECT_EQ(TekstPunktow(10), "10");
    EXPECT_EQ(TekstPunktow(-1), "-");
    EXPECT_EQ(TekstOceny(10), "10.00");

    // half to even: 127.5 -> 128; the worst end red, the best green; one value: green
    EXPECT_EQ(KolorSkali(true, 0.5, 0, 1), QColor(128, 127, 0));
    // Red and green add up to 255 in both directions, so at the half way mark one gets 128 and the
    // other 127; the flag decides which end of the scale is red.
    EXPECT_EQ(KolorSkali(false, 0.5, 0, 1), QColor(127, 128, 0));
    EXPECT_EQ(KolorSkali(true, 1, 0, 1), QColor(255, 0, 0));
    EXPECT_EQ(KolorSkali(false, 1, 0, 1), QColor(0, 255, 0));
    // With equal ends the position on the scale would be 0 / 0, so this case needs an answer of
    // its own.
    EXPECT_EQ(KolorSkali(true, 3, 3, 3), QColor(0, 255, 0));

    // one parameter's order: the best value first, fixed directions
    TRekWybPojazd a, b;
    a.Nazwa = "a";
    b.Nazwa = "b";
    a.Parametr(1).Wartosc = 90;
    b.Parametr(1).Wartosc = 110;
    a.Parametr(3).Wartosc = 90;
    b.Parametr(3).Wartosc = 110;
    // For parameter 1 the lower value is better, so 90 goes before 110; for parameter 3 the higher
    // one is, so the same pair is the other way round.
    EXPECT_TRUE(PorownajParametr(a, b, 1, false));
    EXPECT_FALSE(PorownajParametr(a, b, 3, false));
    b.Parametr(1).Wartosc = 90;
    EXPECT_TRUE(PorownajParametr(a, b, 1, false));
    // With equal values driver mode compares keys, 5 against 4, although the names alone would
    // still put a first.
    a.KluczKierowcy = 5;
    b.KluczKierowcy = 4;
    EXPECT_FALSE(PorownajParametr(a, b, 1, true));
}

namespace {

// Times are counted in days, so one minute is 1/1440.
constexpr double kMinuta = 1.0 / 1440;

// Runs the report against a temporary program folder and three made-up vehicles. Tests write daily
// sums into the cache with zapiszDzien, choose vehicles, rebuild the rows, make the request and
// then start the run.
class RaportEco : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Vehicle id n gets serial number 100 + n. Selections use the id, while cache files,
        // invoices and the request use the serial number, so 1 and 101 are the same vehicle.
        auto v = [](std::int32_t id, const char *name, std::int32_t tp1) {
            velmo::TDanePojazdu d;
            d.Id = id;
            d.SN = 100 + id;
            d.Nazwa = QString::fromUtf8(name);
            d.Marka = "MAN";
            d.Model = "TGX";
            d.TP1 = tp1;
            d.KSY12 = 300;                   // 30 l/100 km
            d.KSY7 = 50;                     // the lowest band's top
            d.KSY32 = 72 | (90 << 8);        // 80 % of the limit, the limit 90 km/h
            d.KSY34 = 1;                     // data from the start of time
            return d;
        };
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(
                std::vector<velmo::TDanePojazdu>{v(1, "Bus;1", 12), v(2, "Bus 2", 12),
                                                 v(3, "Bus 3", 11)}));
        names = std::make_unique<TOCacheDanychB>();
        // The report gets a plain pointer; the fixture owns the cache and must keep it alive for
        // as long as the report may use it.
        dane.CacheDanych = names.get();
        dane.Krok = [] {};
    }
    void TearDown() override
    {
        // The rows go first, while the cache they were filled through still exists.
        dane.Wiersze.clear();
        names.reset();
        // The vehicle source is set for the whole program, not for this fixture, so it has to be
        // taken away or later tests would see these vehicles.
        velmo::ustawZrodloPojazdow(nullptr);
    }
    // one day's whole-vehicle sum: 100 km in 100 minutes, the maximum speed, the data share
    void zapiszDzien(int folderKind, std::int32_t sn, std::int64_t day, std::int32_t vmax,
                     std::int32_t dane_ = 100, std::int32_t grupa = 0,
                     const std::function<void(TRekEV_PodsumowanieOgolne &)> &zmien = {})
    {
        TRekSumaDzienna2 r;
        r.UstawSN(sn);
        r.UstawDzien(std::int32_t(day));
        // S is declared further down in the class; a member function's body may use it already,
        // but the parameter list may not and spells the type out.
        S &s = r.Podsumowanie;
        // Group 0 is the sum of the whole vehicle and is named "ALL"; another group has an empty
        // name and is known by its id.
        s.UstawNazwaGrupy(grupa == 0 ? QByteArrayView("ALL") : QByteArrayView(""));
        if (grupa != 0) {
            s.UstawIdGrupy1Nisko(std::uint16_t(grupa));
        }
        s.UstawDystans(100000);
        // The added 1e-9 of a day, under a tenth of a millisecond, keeps rounding from leaving the
        // time just short of 100 whole minutes.
        s.UstawCzasJazdy(100 * kMinuta + 1e-9);
        s.UstawProcentDanych(dane_);
        s.UstawMinutyOkresu(1440);
        s.UstawMaxPredkosc(vmax);
        s.UstawSumaLicznik492(300);
        s.UstawSumaLicznik494(300);
        s.UstawSredniaPredkosc(60);
        // Runs after the standard figures are set and before the record is turned into bytes, so a
        // caller's changes win and reach the file.
        if (zmien)
            zmien(s);
        const QString file = EventyToLocalCache::FolderRodzaju(folderKind)
                             + EV_Odczyt::NazwaPlikuDnia(sn, day);
        // A day's file can hold several records, so what is there already is read and the new
        // record appended; writing just r would lose the earlier ones.
        QByteArray bytes;
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        f.close();
        bytes += r.bajty();
        // The test folder takes a path relative to its root, so the root is cut off the full cache
        // path.
        ASSERT_TRUE(dir.write(file.mid(dir.path().size()), bytes));
    }
    using S = TRekEV_PodsumowanieOgolne;
    TUstawieniaOceny ocena()
    {
        TUstawieniaOceny u;
        u.Minimum = 1;
        u.Trojki = [](int, bool) {
            TTrojki t = trojkiProste();
            // Here a lower value is better: 120 % is 0 points, so 110 % is 5, and anything at or
            // below the limit is 10.
            t[5] = {1.0, 120, 100}; // parameter 6: 100 % of the limit = 10 points
            return t;
        };
        return u;
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<TOCacheDanychB> names;
    TRaportEcoDriving3Dane dane;
};

} // namespace

TEST_F(RaportEco, TheRequestOfWyznacz)
{
    // These are vehicle ids, and the rows and the serial numbers in the request keep the order of
    // the selection: Bus 2 first.
    dane.WyborPojazdow = {2, 1};
    dane.OdbudujWiersze();
    ASSERT_EQ(dane.Wiersze.size(), 2u);
    EXPECT_EQ(dane.Wiersze[1]->Nazwa, "Bus1") << "';' removed";
    EXPECT_EQ(dane.Wiersze[0]->TypSilnik.left(0), "");
    const TDateTime od = velmo::fromQDate(QDate(2024, 3, 1));
    const TDateTime do_ = velmo::fromQDate(QDate(2024, 3, 31));
    for (const bool drivers : {false, true}) {
        const TZadanieSumEco z = dane.ZadanieSum(od, do_, drivers, true);
        EXPECT_EQ(z.Pojazdy, "102,101");
        // The request reaches two days back from the start of the period. From 1 March 2024 that
        // is 28 February, as the leap day lies between; the end day is not extended.
        EXPECT_EQ(z.DzienOd, velmo::dayNumber(velmo::fromQDate(QDate(2024, 2, 28))));
        EXPECT_EQ(z.DzienDo, velmo::dayNumber(do_));
        EXPECT_TRUE(z.Calkowite);
        EXPECT_EQ(z.Grupowe, drivers);
        EXPECT_EQ(z.Kolejka, 1);
        EXPECT_EQ(z.Opis, "Ecodriving");
        EXPECT_EQ(dane.TrybKierowcow, drivers);
    }
}

TEST_F(RaportEco, VehicleRunOverCachedSums)
{
    const TDateTime od = velmo::fromQDate(QDate(2024, 3, 1));
    const TDateTime do_ = velmo::fromQDate(QDate(2024, 3, 3));
    const std::int64_t d0 = velmo::dayNumber(od);
    for (std::int64_t d = d0 - 2; d <= d0 + 2; ++d) {
        // the two days before the period (downloaded with it) would spoil the maximum
        const bool inside = d >= d0;
        zapiszDzien(2, 101, d, inside ? 99 : 130);
        zapiszDzien(2, 102, d, inside ? 81 : 130);
        // Bus 3 has full data on the two earlier days and 60 % within the period, so counting
        // those days would also raise its data share.
        zapiszDzien(2, 103, d, 90, inside ? 60 : 100);
    }
    dane.WyborPojazdow = {1, 2, 3};
    dane.OdbudujWiersze();
    // The return value is not needed, but the call is: it leaves the period and the mode in the
    // report, and PoPobraniuSum is given neither.
    dane.ZadanieSum(od, do_, false, false);
    dane.PoPobraniuSum({}, ocena());

    ASSERT_EQ(dane.Wiersze.size(), 3u);
    const TRekWybPojazd &v1 = *dane.Wiersze[0];
    // parameter 6 against byte 1 of KSY32 (90), never KSY7 (50) or byte 0 (72)
    EXPECT_DOUBLE_EQ(v1.Parametr(6).Wartosc, 110);
    // 99 / 90 is 110 %. The 130 km/h of the days before the period would make it about 144 %.
    EXPECT_DOUBLE_EQ(v1.Parametr(6).Licznik, 99);
    EXPECT_DOUBLE_EQ(v1.Parametr(6).Mianownik, 90);
    EXPECT_DOUBLE_EQ(dane.Wiersze[1]->Parametr(6).Wartosc, 90);
    EXPECT_EQ(v1.ProcentDanych, 100);
    EXPECT_EQ(v1.UdzialDrogowy, 100);
    // 60 % of data: no values, not ranked, ";0;0"
    EXPECT_EQ(dane.Wiersze[2]->ProcentDanych, 60);
    EXPECT_EQ(dane.Wiersze[2]->Ocena, -1);
    ASSERT_EQ(dane.ListaRankingu.size(), 2u);
    // Bus 2 at 90 % of the limit gets 10 points for parameter 6, Bus 1 at 110 % gets 5.
    EXPECT_EQ(dane.ListaRankingu[0]->Nazwa, "Bus 2");
    EXPECT_EQ(dane.WierszeRankingu, dane.ListaRankingu);
    EXPECT_EQ(dane.LinieListy.size(), 3);
    EXPECT_TRUE(dane.LinieListy[2].startsWith("Bus 3;60%;0;0"));
    EXPECT_EQ(dane.NazwaGrupy, "pojazdów");
    // The trip-class lists have an entry per row, including the row with too little data to be
    // ranked.
    EXPECT_EQ(dane.Klasy.Udzial[0].size(), 3u);

    // a second run with the mode requested for drivers reads the per-driver cache (empty here)
    dane.OdbudujWiersze();
    dane.ZadanieSum(od, do_, true, false);
    dane.PoPobraniuSum({}, ocena());
    EXPECT_TRUE(dane.Wiersze.empty());
    EXPECT_EQ(dane.NazwaGrupy, "kierowców");
}

TEST_F(RaportEco, FuelFromInvoicesGivesParameterOne)
{
    // 2024-03-01..03: 100 km a day with 30 l by the counter (the norm, KSY12 30 l/100 km), the
    // tank from 30 l at the start to 25 l at the end; the day after the period (cached for another
    // report) would add its kilometres and litres to both
    const TDateTime od = velmo::fromQDate(QDate(2024, 3, 1));
    const TDateTime do_ = velmo::fromQDate(QDate(2024, 3, 3));
    const std::int64_t d0 = velmo::dayNumber(od);
    // Six days: two before the period, three in it and one after. The outer days carry 300 km, 90
    // l and other tank levels, so a single one slipping in changes the result.
    for (std::int64_t d = d0 - 2; d <= d0 + 3; ++d)
        zapiszDzien(2, 101, d, 90, 100, 0, [&](S &s) {
            const bool inside = d >= d0 && d <= d0 + 2;
            s.UstawZuzycieLicznik(inside ? 30 : 90);
            s.UstawPaliwoPoczatek(inside ? 30 : 70);
            s.UstawPaliwoKoniec(inside ? 25 : 60);
            if (!inside)
                s.UstawDystans(300000);
        });
    {
        // two invoices of the period (its first morning, its last minute), one just before and
        // one just after it, one of another vehicle
        TOBXML_FakTank tabela;
        // do_ is midnight at the start of the last day, so the period runs up to do_ + 1. The
        // invoices stand 30 seconds to either side of that end and a minute before the start.
        const struct
        {
            std::int32_t sn;
            TDateTime when;
            double litres;
            std::int32_t km;
        } invoices[] = {{101, od + 10.0 / 24, 40.5, 120100},
                        {101, do_ + 1 - 30.0 / 86400, 20, 120390},
                        {101, od - 60.0 / 86400, 50, 120000},
                        {101, do_ + 1 + 30.0 / 86400, 50, 120400},
                        {102, od + 0.5, 70, 5000}};
        for (const auto &f : invoices) {
            auto rec = tabela.NowyRekord();
            rec->SN = f.sn;
            rec->DATA = rec->D_ZD = f.when;
            rec->NAZWA = TOBXML_FakTank::NazwaFaktury(f.sn, f.when);
            rec->I_LKM = f.km;
            TOBXML_FakTank::UstawLitry(*rec, f.litres);
            rec->XID = tabela.NowyIdLokalny();
            tabela.Dodaj(std::move(rec));
        }
        // Saved before the block ends, because this table object is gone by the time the run looks
        // for invoices.
        ASSERT_TRUE(tabela.Zapisz());
    }
    const struct
    {
        bool invoices;
        double litresPer100km;
        std::vector<std::int16_t> refuels;
    } cases[] = {
            // by the counter: 90 l over 300 km
            {false, 30, {}},
            // by the invoices: 40.5 + 20 l bought, 5 l less in the tank: 65.5 l over 300 km
            {true, 65.5 / 3, {405, 200}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.invoices ? "by invoices" : "by the counter");
        dane.WyborPojazdow = {1};
        // The rows are rebuilt for each case, so the fuel of one run cannot carry over into the
        // next.
        dane.OdbudujWiersze();
        dane.ZadanieSum(od, do_, false, false);
        TUstawieniaPrzebieguEco u;
        u.PaliwoZFaktur = c.invoices;
        dane.PoPobraniuSum(u, ocena());
        ASSERT_EQ(dane.Wiersze.size(), 1u);
        const TRekWybPojazd &w = *dane.Wiersze[0];
        EXPECT_EQ(w.Podsumowanie.Dystans(), 300000);
        EXPECT_NEAR(w.Parametr(1).Licznik, c.litresPer100km, 1e-9);
        EXPECT_DOUBLE_EQ(w.Parametr(1).Mianownik, 30);
        // The value is the consumption as a percentage of the norm: 30 l/100 km gives 100 %, and
        // 65.5 / 3 = 21.83 l/100 km gives about 72.8 %.
        EXPECT_NEAR(w.Parametr(1).Wartosc, c.litresPer100km * 100 / 30, 1e-9);
        std::vector<std::int16_t> refuels;
        for (const TWpisTankowania &t : w.Podsumowanie.TankowaniaDni)
            refuels.push_back(t.Litry10);
        if (c.invoices) {
            EXPECT_EQ(refuels, c.refuels);
            ASSERT_EQ(w.Podsumowanie.TankowaniaDni.size(), 2u);
            // The invoice holds the odometer in kilometres, the refuelling entry in metres: 120100
            // becomes 120100000. Litres are kept in tenths, so 40.5 is 405.
            EXPECT_EQ(w.Podsumowanie.TankowaniaDni[0].Licznik2, 120100000);
            EXPECT_DOUBLE_EQ(w.Podsumowanie.TankowaniaDni[1].Czas, do_ + 1 - 30.0 / 86400);
            // In invoice mode the computed litres take the place of the counter's 90 l in the
            // summary itself, not just in parameter 1.
            EXPECT_NEAR(w.Podsumowanie.ZuzycieLicznik(), 65.5, 1e-9);
        }
    }
}

TEST_F(RaportEco, DriverRowsHoldTheirVehicles)
{
    std::vector<TRekSumaDzienna2> sumy;
    auto suma = [&](std::int32_t sn, std::int32_t grupa, std::int32_t km, std::int32_t vmax) {
        TRekSumaDzienna2 r;
        r.UstawSN(sn);
        S &s = r.Podsumowanie;
        s.UstawIdGrupy(grupa);
        s.UstawDystans(km * 1000);
        // One minute per kilometre, so the average speed is 60 km/h whatever the distance.
        s.UstawCzasJazdy(km * kMinuta + 1e-9);
        s.UstawProcentDanych(100);
        s.UstawMaxPredkosc(vmax);
        TKlasaJazd k;
        k.Liczba = 3;
        s.UstawKlasaJazd(1, k);
        k.Liczba = 1;
        s.UstawKlasaJazd(5, k);
        sumy.push_back(r);
    };
    suma(101, 7, 300, 90);
    suma(102, 7, 100, 99);
    suma(103, 8, 100, 81);
    TOObslEcoDriving3 pass;
    pass.CacheDanych = names.get();
    // The sums are handed over in memory instead of through cache files. The pass holds a pointer
    // to the vector, which must be complete before ObliczDlaGrup and outlive it.
    pass.SumyWejsciowe = &sumy;
    pass.ObliczDlaGrup();
    dane.PrzejmijWynikiPrzebiegu(pass, true);
    ASSERT_EQ(dane.Wiersze.size(), 2u);
    const TRekWybPojazd &d = *dane.Wiersze[0];
    EXPECT_EQ(d.KluczKierowcy, 7);
    // A driver's row stands for several vehicles and so has no id or serial number of its own; TP1
    // is still filled, here with the 12 that both of driver 7's vehicles share.
    EXPECT_EQ(d.IdPojazdu, -1);
    EXPECT_EQ(d.SN, -1);
    EXPECT_EQ(d.TP1, 12);
    ASSERT_EQ(d.PojazdyKierowcy.size(), 2u);
    EXPECT_EQ(d.PojazdyKierowcy[1]->Nazwa, "Bus 2");
    // km-weighted: (300 x 100 + 100 x 110) / 400
    EXPECT_DOUBLE_EQ(d.Parametr(6).Wartosc, 102.5);
    // 60 km/h from the summed figures: road
    EXPECT_EQ(TRaportEcoDriving3Dane::PodsumowanieWiersza(d, true).SredniaPredkosc(), 60);
    // Trip counts are added over the driver's vehicles: 3 + 3.
    EXPECT_EQ(TRaportEcoDriving3Dane::PodsumowanieWiersza(d, true).KlasaJazd(1).Liczba, 6);
    EXPECT_EQ(d.UdzialDrogowy, 100);
}

TEST(RaportEcoUdzial, RoadShare)
{
    struct Case
    {
        int speed, short_, middle, long_, share;
    };
    // Above 50 km/h the share is 100 and below 25 it is 0, whatever the trips. From 25 to 50
    // inclusive the trips decide: long ones count fully, middle ones half, short ones not at all,
    // over the number of trips. So 3 short and 1 long give 1 / 4 = 25, and 5 middle ones give 50.
    const Case cases[] = {{51, 10, 0, 0, 100}, {24, 0, 0, 10, 0}, {30, 3, 0, 1, 25},
                          {30, 0, 5, 0, 50},   {50, 1, 0, 1, 50}, {25, 0, 0, 2, 100}};
    for (const Case &c : cases) {
        TRekWybPojazd r;
        r.Podsumowanie.UstawSredniaPredkosc(c.speed);
        TKlasaJazd k;
        k.Liczba = std::int16_t(c.short_);
        r.Podsumowanie.UstawKlasaJazd(2, k);
        k.Liczba = std::int16_t(c.middle);
        r.Podsumowanie.UstawKlasaJazd(3, k);
        k.Liczba = std::int16_t(c.long_);
        r.Podsumowanie.UstawKlasaJazd(4, k);
        EXPECT_EQ(TRaportEcoDriving3Dane::UdzialDrogowy(r, false), c.share) << c.speed;
    }
}

TEST(RaportEcoKlasy, TripClassLists)
{
    TRaportEcoDriving3Dane dane;
    for (int n : {3, 1}) {
        auto r = std::make_unique<TRekWybPojazd>();
        TKlasaJazd k;
        k.Liczba = std::int16_t(n);
        k.Dystans = 2500 * n; // 2.5 km a trip
        k.Czas = 300 * n;     // 5 minutes: 30 km/h
        r->Podsumowanie.UstawKlasaJazd(1, k);
        k.Liczba = 1;
        // This second class gives the shares a divisor: class 1 has 3 of 4 trips in the first row,
        // 75 %, and 1 of 2 in the second, 50 %.
        r->Podsumowanie.UstawKlasaJazd(2, k);
        dane.Wiersze.push_back(std::move(r));
    }
    dane.StatystykiKlas(false);
    // Index 0 is class 1. The first row's 75 stands second, so the list does not keep the row
    // order but rises.
    EXPECT_EQ(dane.Klasy.Udzial[0], (std::vector<std::int32_t>{50, 75}));
    EXPECT_EQ(dane.Klasy.Dlugosc[0], (std::vector<std::int32_t>{2500, 2500}));
    // Length and speed are per trip, hence equal for both rows: 2500 m in 300 s is 30 km/h.
    EXPECT_EQ(dane.Klasy.Predkosc[0], (std::vector<std::int32_t>{30, 30}));
    // No row has a trip of class 5; its mean length is given as 0 instead of dividing by no trips.
    EXPECT_EQ(dane.Klasy.Dlugosc[4], (std::vector<std::int32_t>{0, 0}));
}
