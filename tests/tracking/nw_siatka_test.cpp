// The web-map window's vehicle grid by column id: state letters and colours, fuel, temperatures
// with and without a data block and with a gap in the sensor names, distances, AdBlue, the empty
// axle loads, a hidden record coming back, and the model under live updates.
#include "core/DateTime.h"
#include "core/PoleLE.h"
#include "events/PomoceEVDane.h"
#include "maps/KontenerNagrywajacy.h"
#include "support/TestSupport.h"
#include "tracking/NW_SiatkaPojazdow.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace velmo::sledzenie;
using K = TNWModelPojazdow;

namespace {

// Builds a record whose temperature fields hold the absent marker, so a test sees readings only
// for what it sets itself. The serial number is 1000 + id: vehicle 1 gets 1001, which the note
// test later finds in "N1001/1".
std::unique_ptr<TRekPodgladuPojazdu> rekord(std::int32_t id, std::uint8_t rodzaj)
{
    auto r = std::make_unique<TRekPodgladuPojazdu>();
    r->Id = id;
    r->SN = 1000 + id;
    r->Nazwa = "Auto " + QByteArray::number(id);
    r->Stan.UstawStan2(rodzaj);
    r->Stan.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetT1, 255);
    r->Stan.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetT2, 255);
    return r;
}

// A data block with the items given (identifier, one value byte each).
TBlokDanych blok(std::initializer_list<std::pair<int, int>> dane)
{
    TBlokDanych b{};
    // The first four bytes hold the layout number, little-endian. The trailer and component
    // columns depend on it: the relay test overwrites this 7 with 6 and both the text and the
    // service call disappear.
    velmo::le::zapisz<std::int32_t>(b.data(), 7);
    // Items begin 16 bytes into the data area; the first byte of that area is filled in last, once
    // the length is known.
    std::size_t at = PomoceEV::kOffsetObszaruDanych + 16;
    for (const auto &[id, v] : dane) {
        b[at++] = std::uint8_t(id);
        // The width of a value comes from the identifier's table entry, so items are packed
        // without gaps and a wrong width would shift every item after it.
        const int n = PomoceEV::WartoscZTablicyPozycji(id);
        for (int i = 0; i < n; ++i)
            b[at++] = std::uint8_t(i == n - 1 ? v : 0);
    }
    // The length counts from the start of the data area, this byte and the rest of the 16
    // included: one item with a one-byte value gives 16 + 2 = 18. It is stored in a single byte,
    // so the list must stay short enough for the total to fit in 255.
    b[PomoceEV::kOffsetObszaruDanych] = std::uint8_t(at - PomoceEV::kOffsetObszaruDanych);
    return b;
}

} // namespace

TEST(NWSiatka, ColumnsAndValuesById)
{
    const auto kol = K::Kolumny();
    // Stops the test here on a mismatch, because the next lines index into the list.
    ASSERT_EQ(kol.size(), 24u);
    EXPECT_EQ(kol[2].id, K::KOL_PARAMETRY);
    EXPECT_EQ(kol[3].caption, QStringLiteral("Dane"));
    EXPECT_FALSE(K::Filtrowana(K::KOL_DANE));
    EXPECT_TRUE(K::Filtrowana(K::KOL_NOTATKI));

    struct P
    {
        std::uint8_t rodzaj;
        const char *litera;
        const char *opis;
    };
    // Kinds 1 and 4 share a letter and a description, and kind 0 gives empty strings.
    for (const P p : {P{1, "A", "Aktywność"}, P{4, "A", "Aktywność"}, P{2, "C", "Czuwanie"},
                      P{3, "S", "SMS"}, P{0, "", ""}}) {
        EXPECT_EQ(K::LiteraStanu(p.rodzaj), QString::fromUtf8(p.litera));
        EXPECT_EQ(K::OpisStanu(p.rodzaj), QString::fromUtf8(p.opis));
    }
    EXPECT_EQ(K::KolorStanu(4), velmo::kolorRGB(195, 228, 156));
    EXPECT_EQ(K::KolorStanu(7), -1);

    TVehicleDataSource z;
    z.Dodaj(rekord(1, 4));
    z.Dodaj(rekord(2, 2));
    z.Sortuj();
    TNWModelPojazdow::TUslugi u;
    u.teraz = [] { return 46000.5; };
    // A negative result means there is no estimate, so vehicle 2 ends up with an empty cell;
    // 123.45 is shown rounded to one decimal.
    u.paliwo = [](const TRekPodgladuPojazdu &p) { return p.Id == 1 ? 123.45 : -1.0; };
    // Zero stands for an unknown tank size. The AdBlue column then prints the item's number as it
    // is (30 gives "30.0 L") instead of taking a percentage of the tank.
    u.zbiornik = [](std::int32_t id) { return id == 1 ? 200.0 : 0.0; };
    TNWModelPojazdow m(z, u);
    EXPECT_EQ(m.displayText(0, K::KOL_STAN), QStringLiteral("A"));
    EXPECT_EQ(m.displayText(0, K::KOL_PALIWO), QStringLiteral("123.5L"));
    EXPECT_EQ(m.displayText(1, K::KOL_PALIWO), QString()) << "no estimate and no own value";
    EXPECT_EQ(m.displayText(0, K::KOL_TEMPERATURA), QString()) << "both bytes 255: absent";
    EXPECT_EQ(m.displayText(0, K::KOL_NACISK_NA_OSIE), QString());

    // A reference into the data source: the edits below show up in the next displayText without
    // any notification to the model.
    TRekPodgladuPojazdu &a = z.Rekord(0);
    // T2 keeps its 255, so just one reading is printed, with no sensor name in front.
    a.Stan.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetT1, 20);
    EXPECT_EQ(m.displayText(0, K::KOL_TEMPERATURA), QStringLiteral("20stC"));

    // with a block: sensors 1, 2 and 3, the first without a name (a gap)
    a.Stan.BlokDanych = blok({{9, 5}, {10, 6}, {11, 7}, {42, 50}});
    // Names are matched by position. The empty first one falls back to "Temp 1" and must not shift
    // the other two. The readings now come from the block, so the 20 written to T1 no longer
    // appears.
    z.StanWiersza(0).Termometry = {QString(), QStringLiteral("Kabina"), QStringLiteral("Tył")};
    EXPECT_EQ(m.displayText(0, K::KOL_TEMPERATURA),
              QStringLiteral("Temp 1: 5stC\nKabina: 6stC\nTył: 7stC"));
    EXPECT_EQ(m.displayText(0, K::KOL_ADBLUE), QStringLiteral("100.0 L")) << "50 % of 200 l";
    z.Rekord(1).Stan.BlokDanych = blok({{42, 30}});
    EXPECT_EQ(m.displayText(1, K::KOL_ADBLUE), QStringLiteral("30.0 L")) << "no tank size";

    a.Stan.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetLL, 15000);
    // The month is 15000 - 14000 = 1000 km. The other two parts are left out: one base is 0, and
    // the other, 15500, lies above the counter and would give -500.
    a.BazyDystansu = {14000, 0, 15500};
    EXPECT_EQ(m.displayText(0, K::KOL_DUSTANSE_MIESIECZNE), QStringLiteral("M: 1000km"));
    EXPECT_TRUE(m.displayText(0, K::KOL_NAPIECIE).endsWith(u'V'));
}

TEST(NWSiatka, AHiddenRecordComesBackAndTheModelStaysConsistentUnderLiveUpdates)
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TKontenerNagrywajacy strona;
    TNW_OknoSledzeniaLogika l(strona);
    l.FormCreate(true, false);
    TNWModelPojazdow m(l.FVehicles, {});
    // Checks the model's consistency on every signal it emits and aborts on a violation. Declared
    // after the model, it is destroyed before it.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(l.UstawPojazdy({1, 2, 3}));
    // The model is told after each change of the vehicle set; the row counts are checked only
    // after this call.
    m.ZmienionyZbior();
    EXPECT_EQ(m.rowCount(), 3);
    l.FVehicles.Pojazd(2)->Notatka = QStringLiteral("notatka");
    l.FVehicles.Pojazd(2)->CzasNotatki = velmo::now(); // read just now: not read again
    l.FVehicles.Pojazd(2)->BazyDystansu = {1, 2, 3};
    ASSERT_TRUE(l.UstawPojazdy({1, 3}));
    m.ZmienionyZbior();
    EXPECT_EQ(m.rowCount(), 2);
    ASSERT_TRUE(l.UstawPojazdy({1, 2, 3}));
    m.ZmienionyZbior();
    ASSERT_EQ(m.rowCount(), 3);
    // Vehicle 2 is back in row 1, between 1 and 3, with the note and distance bases it had before
    // it was hidden.
    EXPECT_EQ(m.displayText(1, K::KOL_NOTATKI), QStringLiteral("notatka"));
    EXPECT_EQ(l.FVehicles.Rekord(1).BazyDystansu[2], 3);
    // Both bounds are inclusive: all three rows, then row 1 alone. There is no expectation here
    // because the tester watches the signals.
    m.ZmienioneWiersze(0, 2);
    m.ZmienioneWiersze(1, 1);
}

TEST(NWSiatka, TheFilterRowsWildcardsOverTheModel)
{
    using velmo::grid::SortProxy;
    struct P
    {
        const char *tekst, *wzor;
        bool wynik;
    };
    // The pattern must cover the whole text: "a?" fails on "abc" because the c is left over. A
    // question mark takes exactly one character, so "*1?0*" finds the 100 and "*1?1*" does not.
    for (const P p : {P{"Warszawa 100", "*wars*", true}, P{"Warszawa 100", "*1?0*", true},
                      P{"Warszawa 100", "*1?1*", false}, P{"ŁÓDŹ", "*łódź*", true},
                      P{"abc", "a*c", true}, P{"abc", "a?", false}, P{"", "**", true}})
        EXPECT_EQ(SortProxy::wildcardMatch(QString::fromUtf8(p.tekst), QString::fromUtf8(p.wzor)), p.wynik)
            << p.tekst << " " << p.wzor;

    TVehicleDataSource z;
    // Odd ids become Krakow and even ones Gdansk, two of each, and the number in the name lets
    // "*3" single out one row.
    for (int i = 1; i <= 4; ++i) {
        auto r = rekord(i, std::uint8_t(i));
        r->Nazwa = i % 2 ? "Krakow " + QByteArray::number(i) : "Gdansk " + QByteArray::number(i);
        z.Dodaj(std::move(r));
    }
    z.Sortuj();
    TNWModelPojazdow m(z, {});
    SortProxy proxy;
    proxy.setSourceModel(&m);
    // The proxy passes a column position while Filtrowana expects a column id, hence the
    // conversion. The lambda holds the model by reference, so the model has to outlive the proxy.
    proxy.setFilterableColumns([&m](int col) { return K::Filtrowana(m.columnId(col)); });
    const int pojazd = m.columnOf(K::KOL_POJAZD);
    proxy.setColumnFilter(pojazd, QStringLiteral("kraK"));
    EXPECT_EQ(proxy.rowCount(), 2) << "case-insensitive, anywhere in the name";
    // Found inside "Gdansk", so a column filter matches anywhere in the text, unlike a bare
    // wildcardMatch call.
    proxy.setColumnFilter(pojazd, QStringLiteral("a?sk"));
    EXPECT_EQ(proxy.rowCount(), 2);
    proxy.setColumnFilter(pojazd, QStringLiteral("*3"));
    EXPECT_EQ(proxy.rowCount(), 1);
    // The "*3" filter on the vehicle column is still active, which is why the count stays at 1 and
    // does not return to 4.
    proxy.setColumnFilter(m.columnOf(K::KOL_DANE), QStringLiteral("zzz"));
    EXPECT_EQ(proxy.rowCount(), 1) << "filtering is off for Dane";
    // An empty string removes this column's filter. All four rows return although the text set for
    // Dane is still there.
    proxy.setColumnFilter(pojazd, QString());
    EXPECT_EQ(proxy.rowCount(), 4);
}

TEST(NWSiatka, DriversByTheFieldAndTheSecondDriverAndTheSatellites)
{
    TVehicleDataSource z;
    z.Dodaj(rekord(1, 1));
    TNWModelPojazdow::TUslugi u;
    u.teraz = [] { return 46000.5; };
    // The answer repeats both arguments, so the cell shows which vehicle and driver number were
    // asked for. It gives text for any number, so the blanks expected below come from the column's
    // own check.
    u.nazwaKierowcy = [](std::int32_t pojazd, std::int32_t k) {
        return QStringLiteral("%1/%2").arg(pojazd).arg(k);
    };
    TNWModelPojazdow m(z, u);
    TRekPodgladuPojazdu &a = z.Rekord(0);
    EXPECT_EQ(m.displayText(0, K::KOL_KIEROWCA), QString()) << "no driver in the field";
    EXPECT_EQ(m.displayText(0, K::KOL_KIEROWCA2), QString());
    a.Stan.zapisz<std::int16_t>(TRekZdarzenieStare::kOffsetS, 77);
    a.Kierowca2 = 55;
    EXPECT_EQ(m.displayText(0, K::KOL_KIEROWCA), QStringLiteral("1/77"));
    EXPECT_EQ(m.displayText(0, K::KOL_KIEROWCA2), QStringLiteral("1/55"));
    a.Stan.zapisz<std::uint8_t>(TRekZdarzenieStare::kOffsetLST, 9);
    EXPECT_EQ(m.displayText(0, K::KOL_GPS), QStringLiteral("9"));
}

TEST(NWSiatka, RelayTimesTheParameterTimesAndTheAttachedComponents)
{
    constexpr double kTeraz = 46000.5;
    // Times are in days, so one minute is 1/1440.
    constexpr double kMin = 1.0 / 1440.0;
    TVehicleDataSource z;
    for (std::int32_t id : {1, 2, 3}) {
        auto r = rekord(id, 1);
        r->CzasStanu = kTeraz - 10 * kMin;
        z.Dodaj(std::move(r));
    }
    z.Sortuj();
    std::vector<std::pair<std::int32_t, bool>> zapytania;
    bool ostatnie24h = false, bracket = false;
    std::map<std::int32_t, std::optional<TDateTime>> fix;
    std::vector<std::int32_t> rodzaje;
    TNWModelPojazdow::TUslugi u;
    u.teraz = [] { return kTeraz; };
    u.licznik = [] { return false; };
    u.czasyRuchu = [&](std::int32_t id, bool h24) -> std::optional<TCzasyRuchu> {
        zapytania.emplace_back(id, h24);
        // The minutes show up as 125 = 2:05 of driving, 61 = 1:01 of standing and 7 = 0:07 for the
        // current stop.
        if (id == 1)
            return TCzasyRuchu{125, 5, 61, 7};
        // Known but zero times differ from missing ones: driving shows "0" and standing "-", while
        // vehicle 2 gets "?" in both.
        if (id == 3)
            return TCzasyRuchu{};
        return std::nullopt; // the relay keeps no recent positions of vehicle 2
    };
    u.ostatnie24h = [&] { return ostatnie24h; };
    u.czasPoprPoz = [&] { return bracket; };
    // Looking up an id that is not in the map inserts an empty optional, so no vehicle has a fix
    // until one is assigned below.
    u.poprawnaPozycja = [&](std::int32_t id) { return fix[id]; };
    u.komponenty = [&](const std::function<std::int64_t(int)> &dana, std::int32_t rodzaj) {
        rodzaje.push_back(rodzaj);
        return rodzaj == 1 ? QStringList{QStringLiteral("N%1").arg(dana(59))}
                           : QStringList{QStringLiteral("K1"), QStringLiteral("K2")};
    };
    TNWModelPojazdow m(z, u);

    struct C
    {
        int wiersz, kolumna;
        const char *tekst;
    };
    for (const C c : {C{0, K::KOL_CZAS_JAZDY, "2:05"}, C{0, K::KOL_CZAS_POSTOJU, "1:01"},
                      C{1, K::KOL_CZAS_JAZDY, "?"}, C{1, K::KOL_CZAS_POSTOJU, "?"},
                      C{2, K::KOL_CZAS_JAZDY, "0"}, C{2, K::KOL_CZAS_POSTOJU, "-"}})
        EXPECT_EQ(m.displayText(c.wiersz, c.kolumna), QString::fromUtf8(c.tekst))
                << c.wiersz << " " << c.kolumna;
    ASSERT_FALSE(zapytania.empty());
    EXPECT_FALSE(zapytania.back().second) << "from midnight unless rbTPrac_24";
    ostatnie24h = true;
    // Called for its side effect: the query it records must now carry the 24-hour flag.
    m.displayText(0, K::KOL_CZAS_JAZDY);
    EXPECT_TRUE(zapytania.back().second);

    // kinds 9 and 10 of the information fields: the current stop and the day's driving, always
    // counted from midnight; without relay data only the prefix
    z.Rekord(0).PolaInfo = {9, 10, 0, 0};
    z.Rekord(1).PolaInfo = {10, 0, 0, 0};
    zapytania.clear();
    EXPECT_EQ(m.displayText(0, K::KOL_PARAMETRY).section(u'\n', 0, 0), QStringLiteral("P:0:07 J:2:05"));
    // Two fields are drawn from one query, and it asks from midnight although ostatnie24h is still
    // true.
    ASSERT_EQ(zapytania.size(), 1u);
    EXPECT_FALSE(zapytania[0].second);
    EXPECT_EQ(m.displayText(1, K::KOL_PARAMETRY).section(u'\n', 0, 0), QStringLiteral("J:"));

    // the bracketed age of the last valid fix, only with cbCzasPoprPoz and while the relay has it
    fix[1] = kTeraz - 30 * kMin;          // 20 minutes before the state: its own age
    fix[2] = std::nullopt;                 // no entry: no bracket
    fix[3] = kTeraz - 12 * kMin;          // within 3 minutes of the state: the state's age
    EXPECT_EQ(m.displayText(0, K::KOL_PARAMETRY).section(u'\n', 1, 1), QString()) << "option off";
    bracket = true;
    // Minutes and seconds. The fix is 20 minutes older than the state, beyond the 3-minute limit,
    // so its own age of 30 minutes is shown; vehicle 3 is only 2 minutes apart and shows the
    // state's 10.
    EXPECT_EQ(m.displayText(0, K::KOL_PARAMETRY).section(u'\n', 1, 1), QStringLiteral("[30:00]"));
    EXPECT_EQ(m.displayText(1, K::KOL_PARAMETRY).section(u'\n', 1, 1), QString());
    EXPECT_EQ(m.displayText(2, K::KOL_PARAMETRY).section(u'\n', 1, 1), QStringLiteral("[10:00]"));
    // A zero time lies thousands of days back, so the age is replaced by the fixed "24h+" text.
    fix[1] = TDateTime(0);
    EXPECT_EQ(m.displayText(0, K::KOL_PARAMETRY).section(u'\n', 1, 1), QStringLiteral("[24h+]"));

    // trailer and components: only from a data-item block of the seventh layout
    EXPECT_EQ(m.displayText(0, K::KOL_NACZEPA), QString());
    EXPECT_TRUE(rodzaje.empty());
    z.Rekord(0).Stan.BlokDanych = blok({{59, 5}});
    EXPECT_EQ(m.displayText(0, K::KOL_NACZEPA), QStringLiteral("N5"));
    EXPECT_EQ(m.displayText(0, K::KOL_KOMPONENT), QStringLiteral("K1\nK2"));
    // The trailer column asks for kind 1 and the component column for kind 2, once each.
    EXPECT_EQ(rodzaje, (std::vector<std::int32_t>{1, 2}));
    velmo::le::zapisz<std::int32_t>(z.Rekord(0).Stan.BlokDanych->data(), 6);
    EXPECT_EQ(m.displayText(0, K::KOL_KOMPONENT), QString());
    // With layout 6 the service is not called at all, so the count stays at 2.
    EXPECT_EQ(rodzaje.size(), 2u);
}

TEST(NWSiatka, TheNoteAfterAMinuteAndTheDistanceBasesOnceIn65Minutes)
{
    constexpr double kMin = 1.0 / 1440.0;
    double teraz = 46000.5;
    TVehicleDataSource z;
    z.Dodaj(rekord(1, 1));
    z.Rekord(0).Stan.zapisz<std::int32_t>(TRekZdarzenieStare::kOffsetLL, 15000);
    int notatki = 0, odczyty = 0;
    bool gotowe = false;
    TNWModelPojazdow::TUslugi u;
    u.teraz = [&] { return teraz; };
    // The running number in the text reveals whether a cell was read again or served from the
    // stored note.
    u.notatka = [&](std::int32_t sn) {
        ++notatki;
        return QStringLiteral("N%1/%2").arg(sn).arg(notatki);
    };
    u.dystanseGotowe = [&] { return gotowe; };
    u.trzyWartosci = [&](std::int32_t, std::int32_t &m, std::int32_t &t, std::int32_t &d) {
        ++odczyty;
        // The month's base grows by one with each read, so the distance tells the reads apart:
        // 15000 - 14001 = 999, then 15000 - 14002 = 998.
        m = 14000 + odczyty;
        t = 0;
        d = 15500;
        return true;
    };
    TNWModelPojazdow m(z, u);
    EXPECT_EQ(m.displayText(0, K::KOL_NOTATKI), QStringLiteral("N1001/1"));
    teraz += 1.5 * kMin;
    // Elapsed time counts in whole minutes and must exceed one: 1.5 is cut to 1 and keeps the
    // note, 2.5 is cut to 2 and reads it again.
    EXPECT_EQ(m.displayText(0, K::KOL_NOTATKI), QStringLiteral("N1001/1")) << "one whole minute";
    teraz += 1.0 * kMin;
    EXPECT_EQ(m.displayText(0, K::KOL_NOTATKI), QStringLiteral("N1001/2"));

    EXPECT_EQ(m.displayText(0, K::KOL_DUSTANSE_MIESIECZNE), QString()) << "not readable yet";
    // While the bases are not ready no read is attempted, and the blank result does not start the
    // 65-minute wait: the next call reads at once.
    EXPECT_EQ(odczyty, 0);
    gotowe = true;
    EXPECT_EQ(m.displayText(0, K::KOL_DUSTANSE_MIESIECZNE), QStringLiteral("M: 999km"));
    // 60 minutes after the read the stored bases still serve. Displaying them does not restart the
    // wait, so 6 minutes more makes 66 and triggers the second read.
    teraz += 60 * kMin;
    EXPECT_EQ(m.displayText(0, K::KOL_DUSTANSE_MIESIECZNE), QStringLiteral("M: 999km"));
    teraz += 6 * kMin;
    EXPECT_EQ(m.displayText(0, K::KOL_DUSTANSE_MIESIECZNE), QStringLiteral("M: 998km"));
    EXPECT_EQ(odczyty, 2);
}
