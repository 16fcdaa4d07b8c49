// The tracked vehicles of the web-map window: the choice with its hidden records, the feed, the
// refresh tick's update pass as one run without repeated texts, areas only for moved vehicles,
// the trail reset, dropped states and the grid double click.
#include "core/Oglowny.h"
#include "core/PoleLE.h"
#include "maps/KontenerNagrywajacy.h"
#include "support/TestSupport.h"
#include "tracking/NW_OknoSledzenia.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace velmo::sledzenie;

namespace {

// A day count with the time as its fraction, so .5 is noon. The clock service returns this
// constant, which keeps each age in the tests exact and independent of the machine's time.
constexpr double kTeraz = 46000.5;
constexpr double kMinuta = 1.0 / 1440.0;

// Builds the state a vehicle would report. Latitude is degrees times 100 plus whole minutes: 5201
// is 52° 01', which the page gets as 52 + 1/60 = 52.016667. Longitude is fixed at 21°, and both
// times lie `minut` minutes before kTeraz.
TStanPojazdu wpis(std::int32_t id, int szerDDMM, double minut = 1, std::uint8_t rodzaj = 1)
{
    TStanPojazdu w;
    w.IdPojazdu = id;
    w.Stan.UstawCzas(kTeraz - minut * kMinuta);
    w.Stan.UstawCzasOdbioru(kTeraz - minut * kMinuta);
    w.Stan.UstawSzerokoscDDMM(std::int16_t(szerDDMM));
    w.Stan.UstawDlugoscDDMM(2100);
    w.Stan.UstawStan2(rodzaj);
    return w;
}

// The logic under test with a recording page and stub services. The services capture `this`, so an
// Okno must stay where it was built. `l` is declared last and therefore destroyed first, while the
// page and the maps its services use still exist.
struct Okno
{
    velmo::test::TempProgramFolder dir;
    TKontenerNagrywajacy strona;
    // The service hands out pointers into this map. Adding another id leaves them valid, and
    // assigning to an existing id changes the state behind them.
    std::map<std::int32_t, TStanPojazdu> relay;
    int obszaryLiczone = 0;
    // First and last changed row, both inclusive: {0, 2} is three rows, {1, 1} is one.
    std::vector<std::pair<int, int>> zmiany;
    std::unique_ptr<TNW_OknoSledzeniaLogika> l;

    explicit Okno(const std::function<void(TNW_OknoSledzeniaLogika::TUslugi &)> &dodatki = {})
    {
        TNW_OknoSledzeniaLogika::TUslugi u;
        u.teraz = [] { return kTeraz; };
        u.stanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * {
            const auto it = relay.find(id);
            return it == relay.end() ? nullptr : &it->second;
        };
        u.obszary = [this](const TRekPodgladuPojazdu &p) {
            ++obszaryLiczone;
            return std::pair<QString, QString>(QStringLiteral("Baza %1").arg(p.Id), QString());
        };
        u.wierszeZmienione = [this](int a, int b) { zmiany.emplace_back(a, b); };
        // Runs after the default services are set, so a test can replace one of them as well as
        // add its own.
        if (dodatki)
            dodatki(u);
        l = std::make_unique<TNW_OknoSledzeniaLogika>(strona, std::move(u));
        // Start-up in the order form, document, page ready. The flag is set by hand because
        // MapInitialized is not called here. The scripts sent so far are then dropped, so a test
        // sees just what it caused itself.
        l->FormCreate(true, false);
        l->DocumentComplete();
        l->FPageReady = true;
        strona.WyczyscSkrypty();
    }
    // The recorded scripts with the given prefix, in the order they were sent. A prefix such as
    // "vehicleComp.add(1," needs its comma, or ids 10 and up would match too.
    QStringList zacznijOd(const QString &poczatek) const
    {
        QStringList r;
        for (const QString &s : strona.Skrypty())
            if (s.startsWith(poczatek))
                r << s;
        return r;
    }
};

} // namespace

TEST(NWPojazdy, TheChoiceAddsRemovesAndBringsHiddenRecordsBack)
{
    Okno o;
    for (int id : {1, 2, 3, 4})
        o.relay[id] = wpis(id, 5200 + id);
    const int runs = o.strona.LiczbaUruchomien();
    // The ids are given out of order on purpose: the page and the list both get them ascending, so
    // row 0 is vehicle 1.
    ASSERT_TRUE(o.l->UstawPojazdy({3, 1, 2}));
    EXPECT_EQ(o.strona.LiczbaUruchomien(), runs + 1) << "the adds go as one run";
    const QStringList dodane = o.zacznijOd(QStringLiteral("vehicleComp.add("));
    ASSERT_EQ(dodane.size(), 3);
    EXPECT_TRUE(dodane[0].startsWith(QStringLiteral("vehicleComp.add(1, \"xx:1\", 52.016667, 21.000000, \"\", \"\", 0, 1)")))
        << dodane[0].toStdString();
    EXPECT_EQ(o.l->FVehicles.Liczba(), 3);
    EXPECT_EQ(o.l->FVehicles.Rekord(0).Id, 1);

    o.strona.WyczyscSkrypty();
    ASSERT_TRUE(o.l->UstawPojazdy({1, 2, 3}));
    EXPECT_TRUE(o.zacznijOd(QStringLiteral("vehicleComp.add")).isEmpty()) << "the same set again";
    EXPECT_TRUE(o.zacznijOd(QStringLiteral("vehicleComp.remove")).isEmpty());

    // Written straight into the record, as a mark that would be lost if the vehicle were dropped
    // and built anew.
    o.l->FVehicles.Pojazd(1)->Notatka = QStringLiteral("klucz u portiera");
    o.strona.WyczyscSkrypty();
    // Compared with {1, 2, 3}, vehicles 1 and 3 leave for the hidden list, 2 stays without a
    // script and 4 is added.
    ASSERT_TRUE(o.l->UstawPojazdy({2, 4}));
    EXPECT_EQ(o.zacznijOd(QStringLiteral("vehicleComp.remove")),
              (QStringList{QStringLiteral("vehicleComp.remove(1)"), QStringLiteral("vehicleComp.remove(3)")}));
    EXPECT_EQ(o.zacznijOd(QStringLiteral("vehicleComp.add")).size(), 1);
    EXPECT_EQ(o.l->FVehicles.LiczbaUkrytych(), 2);

    o.strona.WyczyscSkrypty();
    ASSERT_TRUE(o.l->UstawPojazdy({1, 2, 4}));
    ASSERT_NE(o.l->FVehicles.Pojazd(1), nullptr);
    EXPECT_EQ(o.l->FVehicles.Pojazd(1)->Notatka, QStringLiteral("klucz u portiera"))
        << "the hidden record comes back with its data";
    EXPECT_EQ(o.zacznijOd(QStringLiteral("vehicleComp.add(1,")).size(), 1);
    // Vehicle 1 has left the hidden list, so just vehicle 3 remains there.
    EXPECT_EQ(o.l->FVehicles.LiczbaUkrytych(), 1);

    // the lock held elsewhere: the choice gives up and changes nothing
    velmo::test::ScopedScriptedUi ui;
    ASSERT_TRUE(o.l->Blokada().tryTake());
    EXPECT_FALSE(o.l->UstawPojazdy({3}));
    // Gives the lock back. The count of 3 below is still the set {1, 2, 4}.
    o.l->Blokada().set();
    EXPECT_EQ(o.l->FVehicles.Liczba(), 3);
}

TEST(NWPojazdy, TheUpdatePassIsOneRunAndSkipsWhatThePageHolds)
{
    Okno o;
    for (int id : {1, 2, 3})
        o.relay[id] = wpis(id, 5200 + id);
    ASSERT_TRUE(o.l->UstawPojazdy({1, 2, 3}));
    o.strona.WyczyscSkrypty();
    // The run counter is compared with a value read beforehand, since the start-up has its own
    // runs.
    const int przed = o.strona.LiczbaUruchomien();
    o.l->RefreshTimerTimer();
    EXPECT_EQ(o.strona.LiczbaUruchomien(), przed + 1);
    EXPECT_EQ(o.zacznijOd(QStringLiteral("vehicleComp.update(")).size(), 3);
    EXPECT_EQ(o.strona.Skrypty().last(), QStringLiteral("vehicleComp.refresh()"));
    // The first pass counts each of the three vehicles as moved, so the area service is asked once
    // for each.
    EXPECT_EQ(o.obszaryLiczone, 3);
    EXPECT_EQ(o.l->FVehicles.Rekord(1).Obszary, QStringLiteral("Baza 2"));
    EXPECT_EQ(o.zmiany, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_FALSE(o.l->FDirty);

    // nothing new: the tick sends nothing
    o.strona.WyczyscSkrypty();
    o.l->RefreshTimerTimer();
    EXPECT_TRUE(o.strona.Skrypty().isEmpty());

    // vehicle 2 moves, vehicle 3 gets a state without a position
    o.strona.WyczyscSkrypty();
    // The row ranges start afresh here, but obszaryLiczone does not: the 4 expected below is 3
    // from the first pass plus 1.
    o.zmiany.clear();
    // 5250 is 52° 50', that is 52 + 50/60 = 52.833333 in the update text.
    o.l->NowyStanPojazdu(2, wpis(2, 5250));
    // wpis always sets a longitude, so latitude 0 alone would not make a state without a position;
    // the longitude is zeroed separately.
    TStanPojazdu bez = wpis(3, 0);
    bez.Stan.UstawDlugoscDDMM(0);
    // Copied by value before the new state arrives. A reference would compare the history entry
    // with itself.
    const auto historia = o.l->FVehicles.Pojazd(3)->Historia[0];
    o.l->NowyStanPojazdu(3, bez);
    EXPECT_TRUE(o.l->FDirty);
    o.l->RefreshTimerTimer();
    const QStringList u = o.zacznijOd(QStringLiteral("vehicleComp.update("));
    ASSERT_EQ(u.size(), 1) << "vehicle 3 keeps its marker where it was: the same text";
    EXPECT_TRUE(u[0].contains(QStringLiteral("52.833333"))) << u[0].toStdString();
    EXPECT_EQ(o.obszaryLiczone, 4) << "areas only for the vehicle that moved";
    EXPECT_TRUE(o.l->FVehicles.Pojazd(3)->BezPozycji);
    EXPECT_EQ(o.l->FVehicles.Pojazd(3)->Historia[0].bajty, historia.bajty);
    // Row 1 is vehicle 2. Vehicle 3 in row 2 also got a state, but its row is not reported because
    // its text did not change.
    EXPECT_EQ(o.zmiany, (std::vector<std::pair<int, int>>{{1, 1}}));
}

// A state that arrives while the lock is taken is not waited for. Its vehicle id is remembered and
// the next tick catches up.
TEST(NWPojazdy, ADroppedStateArrivesAtTheNextTick)
{
    Okno o;
    o.relay[5] = wpis(5, 5205, 10);
    ASSERT_TRUE(o.l->UstawPojazdy({5}));
    o.l->RefreshTimerTimer();
    ASSERT_TRUE(o.l->Blokada().tryTake());
    // The relay gets the new state as well, because the set of dropped vehicles holds ids and not
    // the states themselves.
    o.relay[5] = wpis(5, 5300, 0);
    o.l->NowyStanPojazdu(5, o.relay[5]);
    // Released before the tick, which could not do its pass with the lock still held.
    o.l->Blokada().set();
    EXPECT_EQ(o.l->Pominiete(), std::set<std::int32_t>{5});
    o.strona.WyczyscSkrypty();
    o.l->RefreshTimerTimer();
    EXPECT_TRUE(o.l->Pominiete().empty());
    const QStringList u = o.zacznijOd(QStringLiteral("vehicleComp.update("));
    ASSERT_EQ(u.size(), 1);
    EXPECT_TRUE(u[0].contains(QStringLiteral("53.000000")));
}

TEST(NWPojazdy, TrailResetEverySixtyTicksDoubleClickAndPendingSelect)
{
    Okno o;
    o.relay[7] = wpis(7, 5207);
    ASSERT_TRUE(o.l->UstawPojazdy({7}));
    o.l->Wyswietlanie.Ogony = true;
    o.strona.WyczyscSkrypty();
    // The counter reaches 60 once in this loop: one clearTrails goes out and the count is back at
    // 0.
    for (int i = 0; i < 60; ++i)
        o.l->RefreshTimerTimer();
    EXPECT_EQ(o.zacznijOd(QStringLiteral("vehicleComp.clearTrails()")).size(), 1);
    EXPECT_EQ(o.l->FTickCount, 0);

    o.strona.WyczyscSkrypty();
    // The argument is a row, not a vehicle id; row 0 holds vehicle 7. The check covers the first
    // three scripts and their order, and leaves open what may follow.
    o.l->SiatkaDblClick(0);
    EXPECT_EQ(o.strona.Skrypty().mid(0, 3),
              (QStringList{QStringLiteral("vehicleComp.onSelect(7)"),
                           QStringLiteral("vehicleComp.getVehicleLocation(7)"),
                           QStringLiteral("vehicleComp.setCurrent(7)")}));
    EXPECT_EQ(o.l->FSelectedVehicle, 7);
    EXPECT_EQ(o.l->FLastClickedVehicle, 7);

    o.l->FPageReady = false;
    // With the page not ready the choice is parked in FPendingSelect. The value -1 means nothing
    // is waiting.
    o.l->ZaznaczPojazd(7);
    EXPECT_EQ(o.l->FPendingSelect, 7);
    o.l->FPageReady = true;
    // Set by hand to give the tick an update pass to run, as no new state has come in.
    o.l->FDirty = true;
    o.strona.WyczyscSkrypty();
    o.l->RefreshTimerTimer();
    EXPECT_TRUE(o.strona.Skrypty().contains(QStringLiteral("vehicleComp.onSelect(7)")));
    EXPECT_EQ(o.l->FPendingSelect, -1);
}

TEST(NWPojazdy, TheFeedCopiesTheMessagesAndTheParametersText)
{
    Okno o;
    std::vector<QString> dzwieki;
    // Built with few services on purpose: without stanPojazdu a vehicle can still be chosen, just
    // with no state to start from. This logic shares the page of `o` but is a separate object from
    // o.l.
    TNW_OknoSledzeniaLogika::TUslugi u;
    u.teraz = [] { return kTeraz; };
    u.dzwiek = [&dzwieki](const QString &f) { dzwieki.push_back(f); };
    TNW_OknoSledzeniaLogika l(o.strona, std::move(u));
    l.FormCreate(true, false);
    ASSERT_TRUE(l.UstawPojazdy({9}));
    TStanPojazdu w = wpis(9, 5209);
    TRekKomunikatTerminala k;
    k.IDP = 9;
    k.CZ = kTeraz;
    k.TR = "Awaria";
    w.Komunikaty.push_back(k);
    l.NowyStanPojazdu(9, w);
    // the display groups of the base decide the alarm flag: without a base no message is one
    EXPECT_TRUE(dzwieki.empty());
    EXPECT_TRUE(l.FVehicles.Pojazd(9)->KomunikatyZmienione);
    EXPECT_EQ(l.FVehicles.Pojazd(9)->Komunikaty.size(), 1u);

    TRekPodgladuPojazdu p;
    p.PolaInfo = {0, 0, 0, 0};
    p.Adres = QStringLiteral("Radom, ul. Długa 1");
    p.Stan.UstawLL(123456);
    // The text has fixed lines. The first is empty here, the second is the counter, the third the
    // address. With false the counter's line stays as an empty one, so the address does not move
    // up.
    EXPECT_EQ(nw::TekstParametrow(p, true), QStringLiteral("\n123456km\nRadom, ul. Długa 1"));
    EXPECT_EQ(nw::TekstParametrow(p, false), QStringLiteral("\n\nRadom, ul. Długa 1"));
}

TEST(NWPojazdy, DriversArePairedWhenTheirStampMovesAndFillThePopupsTachographBlock)
{
    // Captured by reference and declared before the window, so the test can change the stamp and
    // the list between ticks and both outlive the services.
    std::uint32_t stempel = 0;
    std::vector<std::int32_t> wPojezdzie;
    Okno o([&](TNW_OknoSledzeniaLogika::TUslugi &u) {
        u.stempelKierowcow = [&] { return stempel; };
        u.kierowcyWPojezdzie = [&](std::int32_t) { return wPojezdzie; };
        u.kierowca = [](std::int32_t, std::int32_t k) -> std::optional<nw::TDanePopupu::Kierowca> {
            if (k == 66)
                return std::nullopt; // no working-time state on the server
            nw::TDanePopupu::Kierowca d;
            d.Nazwa = k == 77 ? QStringLiteral("Jan <K>") : QStringLiteral("Ewa");
            d.Czasy = {QStringLiteral("1h:5m"), QStringLiteral("2m"), QStringLiteral("9h:0m"),
                       QStringLiteral("0m")};
            d.Start = QStringLiteral("2025-03-11 06:00:00");
            return d;
        };
    });
    o.relay[7] = wpis(7, 5207);
    // Puts driver 77 into the state's own driver field, the one the pairing compares the list
    // with.
    o.relay[7].Stan.zapisz<std::int16_t>(TRekZdarzenieStare::kOffsetS, 77);
    ASSERT_TRUE(o.l->UstawPojazdy({7}));
    TRekPodgladuPojazdu &p = o.l->FVehicles.Rekord(0);

    // the field's driver first, the other second; one driver only when he is the field's; else none
    struct Przypadek
    {
        std::vector<std::int32_t> kierowcy;
        std::int32_t k1, k2;
    };
    // For {55, 66} neither is the field's driver 77, so both places become 0 although two drivers
    // are listed. The order of the list does not matter: {55, 77} and {77, 55} give the same pair.
    const Przypadek tabela[] = {{{55, 77}, 77, 55}, {{77, 55}, 77, 55}, {{55, 66}, 0, 0},
                                {{77}, 77, 0},      {{55}, 0, 0},       {{}, 0, 0}};
    for (const Przypadek &t : tabela) {
        wPojezdzie = t.kierowcy;
        // Without a new stamp the tick would skip the pairing and the row would check the result
        // of the one before.
        ++stempel;
        o.l->RefreshTimerTimer();
        EXPECT_EQ(p.Kierowca1, t.k1) << t.kierowcy.size();
        EXPECT_EQ(p.Kierowca2, t.k2) << t.kierowcy.size();
    }
    // an unchanged stamp pairs nothing again
    p.Kierowca1 = 5;
    // The value 5 occurs nowhere in the table, so finding it afterwards proves that no pairing
    // ran.
    o.l->RefreshTimerTimer();
    EXPECT_EQ(p.Kierowca1, 5);
    // a state that names its drivers in its own data-item block is left as it is
    velmo::le::zapisz<std::int32_t>(p.Blok204.data(), 7);
    // An empty list under a new stamp would set both drivers to 0, as in the table's last row.
    // That 5 survives is due to the non-zero number in the block.
    wPojezdzie = {};
    ++stempel;
    o.l->RefreshTimerTimer();
    EXPECT_EQ(p.Kierowca1, 5);
    velmo::le::zapisz<std::int32_t>(p.Blok204.data(), 0);

    // the popup: the field's driver and the second one, each only with a state on the server
    o.l->Wyswietlanie.Mapa.DaneTacho = true;
    // Kierowca1 is still 5 here, and the service would answer "Ewa" for it. That "Jan" heads the
    // popup shows that the first driver is taken from the state's field and not from Kierowca1.
    p.Kierowca2 = 55;
    // the popup stands in the update text as a script string: its quotes escaped
    const auto popup = [&] {
        return o.l->TekstAktualizacji(p).replace(QStringLiteral("\\'"), QStringLiteral("'"));
    };
    QString html = popup();
    const QString tacho = QStringLiteral(
        "<div class='vehicle-tacho-info-2'><div>Jan &lt;K&gt;</div><div>"
        "<img src='velmo://gfx/tachojazda16_red.png'></img>"
        "<span style='position:relative;top:-4px;'>1h:5m</span>");
    EXPECT_TRUE(html.contains(tacho)) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<div>Ewa</div>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<div>Start: 2025-03-11 06:00:00</div>")));
    // The service has no state for 66, so the second driver's part disappears while the first
    // stays.
    p.Kierowca2 = 66;
    html = popup();
    EXPECT_FALSE(html.contains(QStringLiteral("<div>Ewa</div>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Jan &lt;K&gt;")));
    o.l->Wyswietlanie.Mapa.DaneTacho = false;
    EXPECT_FALSE(o.l->TekstAktualizacji(p).contains(QStringLiteral("vehicle-tacho-info")));
}

TEST(NWPojazdy, TheDataColumnIsFittedEveryTickAndTheDistancesAfterAnUpdatePass)
{
    std::vector<int> dopasowane;
    Okno o([&](TNW_OknoSledzeniaLogika::TUslugi &u) {
        // Column 3 is "Dane" and 19 the distances; the list records which were fitted and in what
        // order.
        u.dopasujKolumne = [&](int id) { dopasowane.push_back(id); };
    });
    o.relay[7] = wpis(7, 5207);
    ASSERT_TRUE(o.l->UstawPojazdy({7}));
    // Choosing a vehicle may leave work for a pass, so the flag is cleared to get a tick without
    // one.
    o.l->FDirty = false;
    o.l->RefreshTimerTimer();
    EXPECT_EQ(dopasowane, std::vector<int>{3}) << "\"Dane\" only: nothing new arrived";
    dopasowane.clear();
    o.l->FDirty = true;
    o.l->RefreshTimerTimer();
    EXPECT_EQ(dopasowane, (std::vector<int>{3, 19}));
    dopasowane.clear();
    // While this is set the tick leaves out even column 3, although that one is otherwise fitted
    // without new data.
    o.l->FSelecting = true;
    o.l->RefreshTimerTimer();
    EXPECT_TRUE(dopasowane.empty()) << "nothing while a choice runs";
}
