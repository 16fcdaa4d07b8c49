// The driving-style report's data and run without windows: the options record, the cutting of
// downloaded records, several vehicles in runs of one vehicle (heading rows, "Brak" rows, the
// tally), the consumption and its economy class, the thresholds, and failures that build no rows.
#include "ecodriving/style/RaportStyliJazdyDane.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>
#include <map>

namespace {

// TDateTime counts in days, so a minute is 1/1440 and a whole number such as kDzien is midnight.
constexpr TDateTime kMinuta = 1.0 / 1440.0;
constexpr TDateTime kDzien = 45370.0;

// Server double with a separate status for each step, so a test can break exactly one of them.
// Progress is finished at once, as waiting is not exercised here, and both the direct fetch and
// the job order record the vehicle list they were sent.
class FakeStyleServer : public TSerwerStyliJazdy
{
public:
    // Success is 0 for the fetch, the order and the sums, but 200 for the download.
    int fetchStatus = 0, orderStatus = 0, downloadStatus = 200, sumsStatus = 0;
    QByteArray jobId = "STYL1";
    std::vector<TRekJazdaSJ> rides;
    QByteArray download;
    std::vector<TZuzycie> sums;
    QByteArray lastVehicles;

    int PobierzJazdy(const QByteArray &p, TDateTime, TDateTime, std::vector<TRekJazdaSJ> &j) override
    {
        lastVehicles = p;
        j = rides;
        return fetchStatus;
    }
    int ZlecWTle(const QByteArray &p, TDateTime, TDateTime, QByteArray &id) override
    {
        lastVehicles = p;
        id = jobId;
        return orderStatus;
    }
    int PostepZadania(const QByteArray &, int &postep) override
    {
        postep = 9999;
        return 0;
    }
    int PobierzWynikZadania(const QByteArray &, QByteArray &dane) override
    {
        dane = download;
        return downloadStatus;
    }
    int PobierzZuzycie(const QByteArray &, TDateTime, TDateTime, std::vector<TZuzycie> &w) override
    {
        w = sums;
        return sumsStatus;
    }
};

// Serial numbers are the id plus 1000, so code that mixes up the two finds the wrong vehicle or
// none. A serial of 1000 or less maps to 0, meaning no known vehicle.
class FakeStyleVehicles : public TPojazdyStyliJazdy
{
public:
    std::map<std::int32_t, std::int32_t> norms; // id -> tenths of a litre
    QString Nazwa(std::int32_t id) override { return QStringLiteral("P%1").arg(id); }
    std::int32_t SN(std::int32_t id) override { return 1000 + id; }
    std::int32_t IdZSN(std::int32_t sn) override { return sn > 1000 ? sn - 1000 : 0; }
    std::int32_t Norma(std::int32_t id) override { return norms.count(id) ? norms[id] : 0; }
};

// Ride n starts n hours after 8:00 and lasts 30 minutes: n = 1 runs from 9:00 to 9:30. The 1800 s
// of engine time equal that length and are all optimal, and 30 minutes and 25 km lie well above
// the default minimums of 5.
TRekJazdaSJ ride(std::int32_t vehicle, int n)
{
    TRekJazdaSJ j;
    j.Pojazd = vehicle;
    j.Rodzaj = 1;
    j.Start = kDzien + (480 + 60 * n) * kMinuta;
    j.Koniec = j.Start + 30 * kMinuta;
    j.Dystans = 25;
    j.CzasObrotow = 1800;
    j.CzasOptymalne = 1800;
    return j;
}

// A parameters record has the layout of a ride, with its counters holding the vehicle's thresholds
// instead. Each value here is different, so a threshold read from the wrong field shows up in the
// row checks.
TRekJazdaSJ parameters(std::int32_t vehicle, std::int32_t limit)
{
    TRekJazdaSJ j;
    j.Pojazd = vehicle;
    j.Rodzaj = TRekJazdaSJ::kParametryPojazdu;
    j.Przekroczenia = limit;  // speed limit
    j.UzyciaHamulca = 2500;   // alarm
    j.HamowaniaAgresywne = 600; // idle
    j.HamowaniaNormalne = 1100; // lower
    j.PrzyspieszeniaAgresywne = 1800; // upper
    return j;
}

// Runs the report's data class over the doubles without a window. The data keeps the addresses of
// server and vehicles, so it is declared after them and destroyed before them. Templates are added
// in memory only and never saved.
class StyleReportRun : public ::testing::Test
{
protected:
    StyleReportRun() : data(&server, &vehicles) {}

    // a template whose four classes all carry the name, assigned as the vehicle's city template
    void templateFor(std::int32_t vehicle, const QString &style)
    {
        auto r = std::make_unique<TRekSzablonSJ>();
        data.Szablony().NowyRekord(*r);
        // The negated vehicle number gives each vehicle a template of its own: vehicle 3 gets
        // template -3.
        r->XID = -vehicle;
        for (TKlasaSJ &k : r->Parametry.Style)
            k.Nazwa = style;
        data.Szablony().Dodaj(std::move(r));
        data.Szablony().Sortuj();
        data.Szablony().PrzypiszSzablon(vehicle, -vehicle, true);
    }
    // the downloaded records: each vehicle's parameters record and `n` rides, grouped
    void downloaded(const std::vector<std::pair<std::int32_t, int>> &vehicleRides)
    {
        auto &j = data.DaneSerwera().Jazdy;
        j.clear();
        data.Wybrane.clear();
        // Wybrane is filled in the order of the records. The limit depends on the vehicle, 81 for
        // vehicle 1 and 83 for vehicle 3, so a row that took another vehicle's parameters is
        // noticed.
        for (const auto &[v, n] : vehicleRides) {
            data.Wybrane.push_back(v);
            j.push_back(parameters(v, 80 + v));
            for (int i = 0; i < n; ++i)
                j.push_back(ride(v, i));
        }
    }
    // Turns the row kinds into one digit each, so a whole report compares as a string: 0 is a
    // heading, 1 a ride, 2 a summary. "0112" is a heading, two rides and their summary.
    std::string kinds() const
    {
        std::string s;
        for (const auto &w : data.Wiersze)
            s += char('0' + w->Rodzaj);
        return s;
    }

    velmo::test::TempProgramFolder dir;
    FakeStyleServer server;
    FakeStyleVehicles vehicles;
    TRaportStyliJazdyDane data;
};

} // namespace

TEST(StyleReportOptions, TheTwelveByteRecordAndItsFile)
{
    velmo::test::TempProgramFolder dir;
    const QString path = TOpcjeStyliJazdy::Sciezka();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/evrstyle.bic")));
    EXPECT_EQ(TOpcjeStyliJazdy::Wczytaj(), TOpcjeStyliJazdy{}) << "missing file: the defaults";
    EXPECT_EQ(TOpcjeStyliJazdy{}.MinCzasJazdy, 5);
    EXPECT_EQ(TOpcjeStyliJazdy{}.MinDystans, 5);

    TOpcjeStyliJazdy o;
    // Four different bytes, so the file shows their order: low byte first, 04 03 02 01.
    o.MinCzasJazdy = 0x01020304;
    o.MinDystans = 7;
    o.SredZuz = true;
    ASSERT_TRUE(o.Zapisz());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Two 4-byte numbers come first, then single-byte flags, with SredZuz at byte 9. The explicit
    // length of 12 is needed because the literal contains zero bytes, at which a plain C string
    // would end.
    EXPECT_EQ(f.readAll(), QByteArray("\x04\x03\x02\x01\x07\x00\x00\x00\x00\x01\x00\x00", 12));
    f.close();
    EXPECT_EQ(TOpcjeStyliJazdy::Wczytaj(), o);

    // One byte too few and one too many. The bytes are all 1, so reading any part of such a file
    // would give values other than the defaults.
    for (const QByteArray &bad : {QByteArray(11, '\1'), QByteArray(13, '\1')}) {
        SCOPED_TRACE(bad.size());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bad);
        f.close();
        EXPECT_EQ(TOpcjeStyliJazdy::Wczytaj(), TOpcjeStyliJazdy{}) << "not one whole record";
    }
}

TEST(StyleReportRecords, DownloadedBytesAreCutInto160ByteRecordsAndTheTailDropped)
{
    // two records written by hand and a 100-byte tail
    QByteArray b(2 * 160 + 100, '\0');
    // Writes a number low byte first at a byte offset, independently of the record type, so the
    // offsets below pin down the layout itself.
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    put32(0, 11);
    put32(4, 1);
    put32(56, 42);             // km
    put32(120, 3);             // speed exceedances
    put32(160 + 0, 11);
    put32(160 + 4, 200);       // the parameters record
    // The same offset 120 held the exceedances in the first record; in a parameters record it is
    // the speed limit.
    put32(160 + 120, 90);      // speed limit
    put32(160 + 136, 1800);    // upper threshold
    std::vector<TRekJazdaSJ> out;
    // The buffer has 420 bytes: two whole records take 320, and the remaining 100 cannot fill a
    // third.
    TOEVStyleJazdy_PobierzDane::PotnijRekordy(b, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].Pojazd, 11);
    EXPECT_EQ(out[0].Dystans, 42);
    EXPECT_EQ(out[0].Przekroczenia, 3);
    EXPECT_TRUE(out[1].ParametryPojazdu());
    EXPECT_EQ(out[1].LimitPredkosci(), 90);
    EXPECT_EQ(out[1].ProgGorny(), 1800);
}

// Vehicle 2 has a template but no rides, so it gets a "Brak" row in both modes. The second run
// works on the same downloaded records with only the detail option changed, and its rows replace
// those of the first.
TEST_F(StyleReportRun, SeveralVehiclesWithAndWithoutRideDetails)
{
    templateFor(1, QStringLiteral("A"));
    templateFor(2, QStringLiteral("B"));
    templateFor(3, QStringLiteral("C"));
    // vehicle 2 has only its parameters record
    downloaded({{1, 2}, {2, 0}, {3, 1}});

    data.Opcje.SzczegWielePoj = false;
    data.PrzeliczWielePojazdow();
    EXPECT_EQ(kinds(), "222") << "one summary row per vehicle";
    const TRekRpEVStylJazdy &brak = *data.Wiersze[1];
    EXPECT_EQ(brak.Styl, QStringLiteral("Brak"));
    EXPECT_EQ(brak.KolorStylu, velmo::kolorRGB(255, 255, 255));
    // A "Brak" row has vehicle number 0, so later steps that look rows up by vehicle pass it by;
    // the reader still sees which vehicle it is from the name.
    EXPECT_EQ(brak.Pojazd, 0) << "passed by the consumption and threshold steps";
    EXPECT_EQ(brak.NazwaPojazdu, QStringLiteral("P2"));
    EXPECT_EQ(brak.LimitPredkosci, 0);
    EXPECT_EQ(brak.Parametry->Ekonomia[0].Prog, 0) << "a zeroed template copy";
    EXPECT_EQ(data.Wiersze[0]->NazwaPojazdu, QStringLiteral("P1"));
    EXPECT_EQ(data.Wiersze[0]->LimitPredkosci, 81) << "the vehicle's parameters record";
    EXPECT_EQ(data.Wiersze[0]->ProgAlarmowy, 2500);
    EXPECT_EQ(data.Wiersze[0]->ProgJalowy, 600);
    EXPECT_EQ(data.Wiersze[0]->ProgDolny, 1100);
    EXPECT_EQ(data.Wiersze[0]->ProgGorny, 1800);
    EXPECT_EQ(data.Wiersze[2]->LimitPredkosci, 83);
    ASSERT_EQ(data.Zestawienie.size(), 2u) << "\"Brak\" is not counted";
    EXPECT_EQ(data.Zestawienie[0].Nazwa, QStringLiteral("A"));

    data.Opcje.SzczegWielePoj = true;
    data.PrzeliczWielePojazdow();
    // The adjacent literals join into "01122012": vehicle 1 with two rides, the lone "Brak" row of
    // vehicle 2 without a heading, then vehicle 3 with one ride.
    EXPECT_EQ(kinds(), "0112" "2" "012") << "heading, rides and summary per vehicle";
    EXPECT_EQ(data.Wiersze[0]->Pojazd, 1);
    EXPECT_EQ(data.Wiersze[1]->NazwaPojazdu, QStringLiteral("P1"));
    EXPECT_EQ(data.Wiersze[1]->LimitPredkosci, 81);
    EXPECT_EQ(data.Zestawienie.size(), 2u);
}

// A run is a stretch of neighbouring records of one vehicle, and each run gets its own heading and
// summary. Thresholds, however, are looked up over all records, so vehicle 1's first run finds
// them in its second.
TEST_F(StyleReportRun, AVehicleInTwoRunsTakesItsFirstParametersRecordInBoth)
{
    templateFor(1, QStringLiteral("A"));
    templateFor(2, QStringLiteral("B"));
    // vehicle 1's records come in two runs, its parameters only in the second (twice: the
    // first counts); vehicle 2 has none at all
    auto &j = data.DaneSerwera().Jazdy;
    j = {ride(1, 0), ride(1, 1), ride(2, 0), ride(2, 1), parameters(1, 70), parameters(1, 90),
         ride(1, 2)};
    data.Wybrane = {1, 2};
    data.Opcje.SzczegWielePoj = true;
    data.PrzeliczWielePojazdow();
    ASSERT_EQ(kinds(), "0112" "0112" "012");
    for (std::size_t i = 0; i < data.Wiersze.size(); ++i) {
        SCOPED_TRACE(i);
        const TRekRpEVStylJazdy &w = *data.Wiersze[i];
        // The limit is 70 from the first of the two parameters records, not 90 from the later one.
        // Vehicle 2 has no such record and stays at 0 rather than inheriting from its neighbour.
        EXPECT_EQ(w.LimitPredkosci, w.Pojazd == 1 ? 70 : 0);
        EXPECT_EQ(w.ProgGorny, w.Pojazd == 1 ? 1800 : 0);
    }
}

TEST_F(StyleReportRun, RowsKeepTheirTextsAndTemplatesOverRunsReloadsAndCopies)
{
    // the rows refer to their template block's style name and to the report's vehicle names:
    // what they show has to outlive the table reloaded, a second run and the rows themselves
    templateFor(1, QStringLiteral("Alfa"));
    templateFor(2, QStringLiteral("Beta"));
    downloaded({{1, 3}, {2, 2}});
    data.Opcje.SzczegWielePoj = true;
    data.PrzeliczWielePojazdow();
    const std::string kolejnosc = kinds();
    // Three rides give rows 0 to 4 and two rides give rows 5 to 8. The loop below therefore splits
    // the vehicles at index 5, and row 8 is the summary of vehicle 2.
    ASSERT_EQ(kolejnosc, "01112" "0112");
    data.PrzeliczWielePojazdow(); // the first run's rows freed while the second's are made
    ASSERT_EQ(kinds(), kolejnosc);
    TRekRpEVStylJazdy kopia = *data.Wiersze[1];
    const TRekRpEVStylJazdy kopiaPodsumowania = *data.Wiersze[8];

    data.WczytajSzablony(); // a fresh table: nothing was saved, so no templates at all
    ASSERT_EQ(data.Szablony().SzablonWgXID(-1), nullptr);
    for (std::size_t i = 0; i < data.Wiersze.size(); ++i) {
        SCOPED_TRACE(i);
        const TRekRpEVStylJazdy &w = *data.Wiersze[i];
        const bool pierwszy = i < 5;
        EXPECT_EQ(w.NazwaPojazdu, pierwszy ? QStringLiteral("P1") : QStringLiteral("P2"));
        // Headings are checked for the vehicle name only, as they stand for no style.
        if (w.Rodzaj == TRekRpEVStylJazdy::kNaglowek)
            continue;
        EXPECT_EQ(w.Styl, pierwszy ? QStringLiteral("Alfa") : QStringLiteral("Beta"));
        // Any of the four classes would do, since templateFor gives them all the same name.
        EXPECT_EQ(w.Parametry->Style[3].Nazwa, w.Styl) << "the row's own template copy";
    }
    ASSERT_EQ(data.Zestawienie.size(), 2u);

    // Frees the rows the copies were made from, so from here on the copies must hold their texts
    // and template blocks themselves.
    data.WyczyscWiersze();
    EXPECT_EQ(data.Zestawienie.size(), 0u);
    EXPECT_EQ(kopia.Styl, QStringLiteral("Alfa")) << "a copied row stands on its own";
    EXPECT_EQ(kopia.NazwaPojazdu, QStringLiteral("P1"));
    EXPECT_EQ(kopiaPodsumowania.Styl, QStringLiteral("Beta"));
    EXPECT_EQ(kopiaPodsumowania.NazwaPojazdu, QStringLiteral("P2"));
    EXPECT_EQ(kopiaPodsumowania.Szablon(), QStringLiteral("0")) << "no road rides";
    // a change of a copied row's block leaves the block it shared alone
    TRekRpEVStylJazdy druga = kopia;
    // Copies share one template block until Zmien is called for writing, which first gives this
    // row a block of its own. The original therefore still reads 100 while druga reads 7.
    druga.Parametry.Zmien().PunktyAlarm = 7;
    EXPECT_EQ(druga.Parametry->PunktyAlarm, 7);
    EXPECT_EQ(kopia.Parametry->PunktyAlarm, 100);
    // Assignment takes over the changed block and drops the old one. The style name refers into a
    // block, so it has to stay readable after the switch.
    kopia = druga;
    EXPECT_EQ(kopia.Parametry->PunktyAlarm, 7);
    EXPECT_EQ(kopia.Styl, QStringLiteral("Alfa"));
}

// The ten places go to the first ten styles met. S11 and S12 find none free, while vehicle 13
// comes later still but is counted, because S5 already has a place.
TEST_F(StyleReportRun, TheTallyHoldsTheFirstTenStylesMostVehiclesFirst)
{
    std::vector<std::pair<std::int32_t, int>> v;
    for (int i = 1; i <= 12; ++i) {
        templateFor(i, QStringLiteral("S%1").arg(i));
        v.push_back({i, 1});
    }
    // vehicle 13 shares the style of vehicle 5
    templateFor(13, QStringLiteral("S5"));
    v.push_back({13, 1});
    downloaded(v);
    data.PrzeliczWielePojazdow();
    ASSERT_EQ(data.Zestawienie.size(), 10u);
    EXPECT_EQ(data.Zestawienie[0].Nazwa, QStringLiteral("S5"));
    // Vehicles 5 and 13 make 2, which lifts S5 from fifth to first; the others keep their order at
    // 1 each.
    EXPECT_EQ(data.Zestawienie[0].Liczba, 2);
    QStringList rest;
    for (std::size_t i = 1; i < data.Zestawienie.size(); ++i)
        rest << data.Zestawienie[i].Nazwa;
    EXPECT_EQ(rest, (QStringList{"S1", "S2", "S3", "S4", "S6", "S7", "S8", "S9", "S10"}))
            << "equal counts keep their order; S11 and S12 are not counted";
    // One row for each of the 13 vehicles, as ride details are off unless a test turns them on.
    EXPECT_EQ(data.Wiersze.size(), 13u) << "every vehicle keeps its summary row";
}

// The class follows from d, consumption minus norm, against 5, 3 and 1 litres; reaching a
// threshold is enough. 30.0 against 25.0 gives exactly 5 and class 1, 2.5 falls between 3 and 1
// for class 3, and anything under 1 is class 4.
TEST(StyleReportEconomy, ClassesAgainstTheNormWithTheTemplatesThresholds)
{
    const TParametrySJ p; // thresholds 500, 300, 100 hundredths of a litre
    struct Case
    {
        double avg, can, norm;
        std::int32_t cls;
    } cases[] = {
            {27.5, 0, 25.0, 3}, // d = 2.5
            {30.0, 0, 25.0, 1}, // d = 5.0
            {0, 28.0, 25.0, 2}, // the bus consumption first
            {40.0, 25.5, 25.0, 4},
            {30.0, 30.0, 0, -1}, // no norm
            {0, 0, 25.0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.avg << " " << c.can << " " << c.norm);
        EXPECT_EQ(TRaportStyliJazdyDane::KlasaEkonomii(c.avg, c.can, c.norm, p), c.cls);
    }
}

TEST_F(StyleReportRun, TheConsumptionGoesIntoEachVehiclesFirstSummary)
{
    templateFor(1, QStringLiteral("A"));
    templateFor(2, QStringLiteral("B"));
    templateFor(3, QStringLiteral("C"));
    downloaded({{1, 2}, {2, 1}, {3, 1}});
    // Norms are in tenths of a litre, so 250 becomes 25.0 in the row. The 0 of vehicle 3 means no
    // norm: its consumption is still shown, but its class is -1.
    vehicles.norms = {{1, 250}, {2, 250}, {3, 0}};
    // The sums are keyed by serial number, so 1001 belongs to vehicle 1. Serial 99 belongs to no
    // vehicle, and its 50.0 must not turn up in any row.
    server.sums = {{1001, 27.5, 0}, {1002, 30.0, 0}, {1003, 30.0, 0}, {99, 50.0, 0}};
    data.Opcje.SredZuz = true;
    data.PrzeliczWielePojazdow();
    ASSERT_EQ(kinds(), "222");
    struct Expect
    {
        double avg, norm;
        std::int32_t cls;
    } expect[] = {{27.5, 25.0, 3}, {30.0, 25.0, 1}, {30.0, 0, -1}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(data.Wiersze[i]->SrednieZuzycie, expect[i].avg);
        EXPECT_DOUBLE_EQ(data.Wiersze[i]->NormaZuzycia, expect[i].norm);
        EXPECT_EQ(data.Wiersze[i]->KlasaEkonomii, expect[i].cls);
    }

    // The rows are built anew in this run, so a failed request leaves the starting values and
    // nothing from the successful run before it.
    server.sumsStatus = 3;
    data.PrzeliczWielePojazdow();
    EXPECT_EQ(data.Wiersze[0]->SrednieZuzycie, 0.0) << "a failed request leaves the values at 0";
    EXPECT_EQ(data.Wiersze[0]->KlasaEkonomii, -1);
}

TEST_F(StyleReportRun, FailedFetchesAndDownloadsBuildNoRows)
{
    templateFor(1, QStringLiteral("A"));
    data.Wybrane = {1};
    data.Pojazd = 1;
    server.rides = {parameters(1, 80), ride(1, 0), ride(1, 1)};
    auto r = data.PrzeliczJedenPojazd();
    EXPECT_EQ(r.rodzaj, TRaportStyliJazdyDane::TWynikKroku::Gotowe);
    EXPECT_EQ(server.lastVehicles, "1");
    // A single vehicle lists its two rides and the summary without a heading.
    EXPECT_EQ(kinds(), "112");
    ASSERT_NE(data.Podsumowanie, nullptr);
    EXPECT_EQ(data.Podsumowanie->Rodzaj, TRekRpEVStylJazdy::kPodsumowanie);
    EXPECT_EQ(data.Wiersze[0]->LimitPredkosci, 80);

    // The previous run left rows behind. A failed fetch has to remove them and also reset
    // Podsumowanie, which would otherwise point to a freed summary row.
    server.fetchStatus = 3;
    r = data.PrzeliczJedenPojazd();
    EXPECT_EQ(r.rodzaj, TRaportStyliJazdyDane::TWynikKroku::BladSerwera);
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(data.Wiersze.empty());
    EXPECT_EQ(data.Podsumowanie, nullptr);

    // several vehicles: the job, then a download that fails
    data.Wybrane = {1, 2};
    // fetchStatus is still 3, but ordering a job does not go through that request and so succeeds.
    // Czeka is set here and LiczbaWyslanych holds the number of vehicles sent.
    r = data.ZlecWielePojazdow();
    EXPECT_EQ(r.rodzaj, TRaportStyliJazdyDane::TWynikKroku::Zlecone);
    EXPECT_EQ(server.lastVehicles, "1,2");
    EXPECT_TRUE(data.Czeka);
    EXPECT_EQ(data.LiczbaWyslanych, 2);
    server.downloadStatus = 404;
    // Finishing the job ends the waiting state even when the download fails; otherwise the report
    // would look busy from then on.
    r = data.ZakonczZadanie();
    EXPECT_EQ(r.rodzaj, TRaportStyliJazdyDane::TWynikKroku::BladSerwera);
    EXPECT_EQ(r.status, 404);
    EXPECT_TRUE(data.Wiersze.empty()) << "not a \"Brak\" row per vehicle";
    EXPECT_FALSE(data.Czeka);

    // The order itself still returns 0, but without a job id there is nothing to poll, so this
    // counts as its own outcome and the waiting state is not entered.
    server.jobId.clear();
    r = data.ZlecWielePojazdow();
    EXPECT_EQ(r.rodzaj, TRaportStyliJazdyDane::TWynikKroku::BrakZadania);
    EXPECT_FALSE(data.Czeka) << "nothing to wait for";
}

// The fetch succeeds but vehicle 4 has no template, so the outcome is a scoring status and not a
// server error, and no rows are built. The "Brak" row belongs to runs over several vehicles only.
TEST_F(StyleReportRun, ScoringStatusesOfOneVehicle)
{
    data.Wybrane = {4};
    data.Pojazd = 4;
    server.rides = {parameters(4, 80), ride(4, 0)};
    auto r = data.PrzeliczJedenPojazd();
    EXPECT_EQ(r.rodzaj, TRaportStyliJazdyDane::TWynikKroku::StatusOceny);
    EXPECT_EQ(r.status, TOObslRaportEVStyliJazdy::kBrakSzablonu);
    EXPECT_TRUE(data.Wiersze.empty());
}
