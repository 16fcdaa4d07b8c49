// The fuel dispenser report's computation over fixture event lists and scripted command answers:
// the fuelings, the keypad texts and odometers, the system odometers, the odometer-lower flags,
// deliveries and tank levels with their history file, the current level, the dispenser's own
// tank data, the period cut, the summaries, and the start checks and failures of a run.
#include "costs/RaportDystrybutorowLogika.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "tables/BXML_FakturyTank.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <map>

#include <gtest/gtest.h>

using namespace RaportDystrybutorow;

namespace {

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

constexpr double kRdDzien = 46143; // 2026-05-01, 00:00
constexpr double kRdMin = 1.0 / (24 * 60);
constexpr double kRdSek = 1.0 / 86400;
constexpr std::int32_t kRdSN = 900;      // the dispenser
// Vehicle keys and driver keys arrive in the same id words; the index built from the vehicle base
// is what tells 77 from a driver.
constexpr std::int32_t kRdKluczAuta = 77; // the vehicle key of "WX 1234"

// Short form of one dispenser event: time, key words, pump counter in tenths of a litre, then the
// code and text of a keypad entry. The defaults describe an event with nothing keyed in.
struct RdEv
{
    double czas;
    std::vector<std::int32_t> id;
    std::int32_t lp = 0;
    std::int32_t keid = 0;
    const char *ket = "";
};

// Turns the short form into event records of the one dispenser.
std::vector<TRekZdarzenie> rdZdarzenia(const std::vector<RdEv> &ev)
{
    std::vector<TRekZdarzenie> w;
    for (const RdEv &e : ev) {
        TRekZdarzenie r;
        r.UstawSN(kRdSN);
        r.UstawCzas(e.czas);
        // Key words are numbered from 1 to 4. Further ids are ignored, and words without an id
        // stay unset, which counts as no key.
        for (std::size_t i = 0; i < e.id.size() && i < 4; ++i)
            r.UstawId(int(i) + 1, e.id[i]);
        r.UstawLicznikPaliwa(e.lp);
        r.UstawKodZdarzenia(e.keid);
        // Event texts are held in code page 1250, so the UTF-8 literals are converted first.
        r.UstawTekstZdarzenia(velmo::toCp1250(QString::fromUtf8(e.ket)));
        w.push_back(r);
    }
    return w;
}

// Vehicle 1 has a key and vehicle 2 has none. The dispenser stands at index 2, and a later test
// changes its capacity by that index.
std::vector<TPojazdBazy> rdBaza()
{
    return {{1, 101, QStringLiteral("WX 1234"), kRdKluczAuta, 0, 0},
            {2, 102, QStringLiteral("WPI 5555"), 0, 0, 0},
            {9, kRdSN, QStringLiteral("Zbiornik baza"), 0, kTP1Dystrybutora, 10000}};
}

// The computation recognises keypad items by these names and not by their codes: the first two
// name a vehicle, the third an odometer.
TNazwy rdNazwy()
{
    TNazwy n;
    n.Kierowca = [](std::int32_t id) { return QStringLiteral("Kierowca %1").arg(id); };
    n.Zdarzenie = [](std::int32_t kod) {
        switch (kod) {
        case 1:
            return QStringLiteral("Pojazd");
        case 2:
            return QStringLiteral("nr_rejestracyjny");
        case 3:
            return QStringLiteral("STAN LICZNIKA");
        default:
            return QStringLiteral("Inne");
        }
    };
    return n;
}

// The expected driver and amount, with the positions of the first and last event in the case's own
// list.
struct RdTank
{
    std::int32_t kierowca, ilosc, pierwsze, ostatnie;
};

// A bare row with a level of 0, which means no level known.
TRekEkran rdWiersz(std::int32_t rodzaj, double czas, std::int32_t ilosc)
{
    TRekEkran r;
    r.Rodzaj = rodzaj;
    r.Czas = czas;
    r.Ilosc = ilosc;
    return r;
}

// The scripted server: each command's answer lines by its name, the requests kept.
struct RdSerwer
{
    // A command without an entry here is answered with status 200 and no lines.
    std::map<QByteArray, QList<QByteArray>> odpowiedzi;
    std::map<QByteArray, int> wyniki; // a status other than 200 for a failed command
    std::vector<QList<QByteArray>> zadania;
    // The request is recorded before the status is looked at, so failed commands are counted too.
    int operator()(const QList<QByteArray> &linie, QList<QByteArray> &odp)
    {
        zadania.push_back(linie);
        // The name lies between the 8 characters of "<ROZKAZ>" and the closing tag. For
        // GetKilometry2 that tag starts at 21, so 21 - 8 = 13 characters are taken.
        const QByteArray rozkaz = linie.value(0).mid(8, linie.value(0).indexOf("</") - 8);
        // A failing command leaves the answer list untouched.
        if (wyniki.count(rozkaz) && wyniki[rozkaz] != 200)
            return wyniki[rozkaz];
        odp = odpowiedzi[rozkaz];
        return 200;
    }
    // Counts requests whose first line contains the name, so a name that is part of another would
    // count both.
    int ile(const QByteArray &rozkaz) const
    {
        int n = 0;
        for (const auto &z : zadania)
            n += z.value(0).contains(rozkaz);
        return n;
    }
};

} // namespace

// A fueling runs from the first event with a driver's key to the first one without it, and its
// amount is the difference of the pump counter. Each case gives the events and the rows expected
// from them.
TEST(RaportDystrybutorow, FuelingsFromTheDriversKey)
{
    // Lists the keys that belong to vehicles. Without it key 77 would be taken for a driver and
    // open a fueling.
    const std::vector<TRekKluczPojazdu> indeks = IndeksKluczy(rdBaza());
    const double t = kRdDzien + 0.5;
    const struct
    {
        const char *opis;
        std::vector<RdEv> ev;
        // In the reset case the counter falls from 99000 to 120, so the end value itself is the
        // amount. In the case of another word, driver 8 appears at the last event, and the fueling
        // this opens amounts to 0 and is dropped.
        std::vector<RdTank> oczekiwane;
    } przypadki[] = {
            {"a key held over several events, then an event without it",
             {{t, {5}, 1000}, {t + kRdMin, {5}, 1100}, {t + 2 * kRdMin, {5}, 1250},
              {t + 3 * kRdMin, {}, 1260}},
             {{5, 260, 0, 3}}},
            {"the closing event opens the next driver's fueling",
             {{t, {5}, 1000}, {t + kRdMin, {6}, 1200}, {t + 2 * kRdMin, {}, 1500}},
             {{5, 200, 0, 1}, {6, 300, 1, 2}}},
            {"a fueling open at the last event ends there",
             {{t, {}, 900}, {t + kRdMin, {5}, 1000}, {t + 2 * kRdMin, {5}, 1400}},
             {{5, 400, 1, 2}}},
            {"a counter reset takes the end value",
             {{t, {5}, 99000}, {t + kRdMin, {}, 120}},
             {{5, 120, 0, 1}}},
            {"a vehicle's key never opens a fueling",
             {{t, {kRdKluczAuta}, 1000}, {t + kRdMin, {kRdKluczAuta, 5}, 1000},
              {t + 2 * kRdMin, {kRdKluczAuta, 5}, 1300}, {t + 3 * kRdMin, {kRdKluczAuta}, 1300}},
             {{5, 300, 1, 3}}},
            {"the driver's key in another word keeps the fueling open",
             {{t, {5}, 1000}, {t + kRdMin, {0, 0, 0, 5}, 1100}, {t + 2 * kRdMin, {8}, 1100}},
             {{5, 100, 0, 2}}},
            {"an amount of 0 is dropped",
             {{t, {5}, 1000}, {t + kRdMin, {}, 1000}, {t + 2 * kRdMin, {6}, 1000},
              {t + 3 * kRdMin, {}, 1010}},
             {{6, 10, 2, 3}}},
            {"no events", {}, {}},
    };
    for (const auto &p : przypadki) {
        const std::vector<TRekEkran> w = Tankowania(rdZdarzenia(p.ev), indeks, rdNazwy());
        ASSERT_EQ(w.size(), p.oczekiwane.size()) << p.opis;
        // An event may close one fueling and open the next: with counters 1000, 1200 and 1500
        // event 1 belongs to both rows, and their amounts of 200 and 300 add up to the whole
        // difference.
        for (std::size_t i = 0; i < w.size(); ++i) {
            const RdTank &o = p.oczekiwane[i];
            EXPECT_EQ(w[i].Rodzaj, kTankowanie) << p.opis;
            EXPECT_EQ(w[i].IdKierowcy, o.kierowca) << p.opis;
            EXPECT_EQ(w[i].Kierowca, QStringLiteral("Kierowca %1").arg(o.kierowca)) << p.opis;
            EXPECT_EQ(w[i].Ilosc, o.ilosc) << p.opis;
            EXPECT_EQ(w[i].PierwszeZd, o.pierwsze) << p.opis;
            EXPECT_EQ(w[i].OstatnieZd, o.ostatnie) << p.opis;
            // A row carries the time of its first event; the time of its end comes from the last
            // one.
            EXPECT_EQ(w[i].Czas, p.ev[std::size_t(o.pierwsze)].czas) << p.opis;
            EXPECT_EQ(w[i].ZdKoniec.Czas(), p.ev[std::size_t(o.ostatnie)].czas) << p.opis;
            // Levels are worked out in later steps, so they are still 0 here.
            EXPECT_EQ(w[i].Stan, 0) << p.opis;
        }
    }
}

// Keyed-in items are joined into one text in the order of the events, and the vehicle and odometer
// come from that. For both the later entry wins.
TEST(RaportDystrybutorow, KeypadItemsNameTheVehicleAndTheOdometer)
{
    const std::vector<TRekKluczPojazdu> indeks = IndeksKluczy(rdBaza());
    const double t = kRdDzien + 0.5;
    const struct
    {
        const char *opis;
        std::vector<RdEv> ev;
        // The vehicle found through its key is added at the end as "POJAZD: ". In this text the
        // letters a to z are raised and Polish ones stay, so "łódź" becomes "łóDź", while the
        // vehicle's own field is raised in full.
        const char *klawiatura;
        const char *pojazd;
        std::int32_t licznik;
    } przypadki[] = {
            {"Pojazd then nr_rejestracyjny: the later one",
             {{t, {5}, 0, 1, "wx 1234"}, {t + kRdMin, {5}, 10, 2, "wpi 5555"},
              {t + 2 * kRdMin, {}, 20}},
             "Pojazd:WX 1234; nr_rejestracyjny:WPI 5555; ", "WPI 5555", 0},
            {"STAN LICZNIKA twice: the second value",
             {{t, {5}, 0, 3, "[1200]"}, {t + kRdMin, {5}, 10, 3, "[1250]"},
              {t + 2 * kRdMin, {}, 20}},
             "STAN LICZNIKA:[1200]; STAN LICZNIKA:[1250]; ", "", 1250},
            {"STAN LICZNIKA without brackets gives 0",
             {{t, {5}, 0, 3, "1250"}, {t + kRdMin, {}, 20}}, "STAN LICZNIKA:1250; ", "", 0},
            {"a vehicle key names the vehicle when nothing was keyed in",
             {{t, {5, kRdKluczAuta}, 0}, {t + kRdMin, {}, 20}}, "POJAZD: WX 1234", "WX 1234", 0},
            {"a keyed-in vehicle wins over the key; Polish letters upper-cased only in the text",
             {{t, {5, kRdKluczAuta}, 0, 1, "łódź 1"}, {t + kRdMin, {}, 20}},
             "Pojazd:łóDź 1; POJAZD: WX 1234", "ŁÓDŹ 1", 0},
    };
    for (const auto &p : przypadki) {
        const std::vector<TRekEkran> w = Tankowania(rdZdarzenia(p.ev), indeks, rdNazwy());
        ASSERT_EQ(w.size(), 1u) << p.opis;
        EXPECT_EQ(w[0].Klawiatura, QString::fromUtf8(p.klawiatura)) << p.opis;
        EXPECT_EQ(w[0].Pojazd, QString::fromUtf8(p.pojazd)) << p.opis;
        EXPECT_EQ(w[0].Licznik, p.licznik) << p.opis;
    }
    // The number is read after the last "STAN LICZNIKA:" and needs an opening bracket. Case does
    // not matter, a blank before the bracket is allowed and the closing bracket may be missing;
    // letters give 0.
    const struct
    {
        const char *tekst;
        std::int32_t km;
    } liczniki[] = {{"", 0},
                    {"stan licznika: [345]", 345},
                    {"STAN LICZNIKA:[1]; STAN LICZNIKA:[2]", 2},
                    {"STAN LICZNIKA:[12", 12},
                    {"STAN LICZNIKA:[abc]", 0},
                    {"STAN LICZNIKA:77", 0}};
    for (const auto &l : liczniki)
        EXPECT_EQ(LicznikZKlawiatury(QString::fromUtf8(l.tekst)), l.km) << l.tekst;
}

// Four rows show who is asked about: a reading of 99, one of 100, one 400 days old and one of a
// vehicle not in the base. The first alone goes into the request.
TEST(RaportDystrybutorow, SystemOdometersAreAskedOnlyForLowRecentReadings)
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    TRaportDystrybutorow raport;
    const double teraz = kRdDzien + 20;
    raport.Teraz = [=] { return teraz; };
    raport.Baza = rdBaza;
    RdSerwer serwer;
    // Passed by reference, so the requests are recorded in this object; a copy held by the
    // computation would keep them to itself.
    raport.Wyslij = std::ref(serwer);
    raport.PoPobraniu(); // the vehicle base taken in
    auto tank = [](double czas, const char *pojazd, std::int32_t km) {
        TRekEkran r = rdWiersz(kTankowanie, czas, 100);
        r.Pojazd = QString::fromUtf8(pojazd);
        r.Licznik = km;
        return r;
    };
    const double t99 = kRdDzien + 10.5, t400 = teraz - 400, tObcy = kRdDzien + 11.25;
    // "wx1234" finds the base's "WX 1234", because names are compared without blanks and case.
    std::vector<TRekEkran> w{tank(t99, "wx1234", 99), tank(kRdDzien + 11, "WX 1234", 100),
                             tank(t400, "WX 1234", 5), tank(tObcy, "nieznany", 0)};
    // Besides the one useful line the answer holds lines that must do nothing: for a row that was
    // not asked about, for vehicle number 0 and with a time that cannot be read.
    serwer.odpowiedzi["GetKilometry2"]
            = {"<LKM>101;" + CzasD12(t99) + ";45678</LKM>", "<LKM>101;" + CzasD12(t400) + ";1</LKM>",
               "<LKM>0;" + CzasD12(t99) + ";3</LKM>", "<LKM>101;xx;3</LKM>"};
    raport.PobierzLicznikiZSystemu(w);
    ASSERT_EQ(serwer.zadania.size(), 1u);
    EXPECT_EQ(serwer.zadania[0], (QList<QByteArray>{"<ROZKAZ>GetKilometry2</ROZKAZ>",
                                                    "<SND>101;" + CzasD12(t99) + "</SND>"}));
    EXPECT_EQ(w[0].Licznik, 45678);
    EXPECT_TRUE(w[0].LicznikZSystemu);
    // 100 is no longer a low reading, so it is neither asked about nor replaced.
    EXPECT_EQ(w[1].Licznik, 100);
    EXPECT_EQ(w[2].Licznik, 5); // 400 days old: the answer is not applied either
    EXPECT_FALSE(w[2].LicznikZSystemu);
    EXPECT_EQ(w[3].Licznik, 0);

    // nothing to ask still sends the request; a failed command leaves the odometers
    std::vector<TRekEkran> zadne{tank(t99, "WX 1234", 99)};
    // A status other than 200 counts as failure.
    serwer.wyniki["GetKilometry2"] = 3;
    raport.PobierzLicznikiZSystemu(zadne);
    EXPECT_EQ(zadne[0].Licznik, 99);
    EXPECT_FALSE(zadne[0].LicznikZSystemu);
    std::vector<TRekEkran> pusta;
    raport.PobierzLicznikiZSystemu(pusta);
    // The successful request, the failed one and the one for an empty list.
    EXPECT_EQ(serwer.ile("GetKilometry2"), 3);
}

// A reading is compared with the previous one of the same vehicle, and an equal one is flagged
// too: A goes 500, 500, 600 and B goes 900, 800. Rows without a vehicle are not compared, while C,
// which has a name, is flagged at its second 0.
TEST(RaportDystrybutorow, OdometersThatDoNotRiseAreFlagged)
{
    auto tank = [](double czas, const char *pojazd, std::int32_t km) {
        TRekEkran r = rdWiersz(kTankowanie, kRdDzien + czas, 10);
        r.Pojazd = QString::fromUtf8(pojazd);
        r.Licznik = km;
        return r;
    };
    std::vector<TRekEkran> w{tank(1, "A", 500), tank(2, "B", 900), tank(3, "A", 500),
                             tank(4, "A", 600), tank(5, "B", 800), tank(6, "", 0),
                             tank(7, "", 0),    tank(8, "C", 0),   tank(9, "C", 0)};
    OznaczNizszeLiczniki(w);
    const bool oczekiwane[] = {false, false, true, false, true, false, false, false, true};
    for (std::size_t i = 0; i < w.size(); ++i)
        EXPECT_EQ(w[i].LicznikNizszy, oczekiwane[i]) << i;
    EXPECT_EQ(w[1].Czas, kRdDzien + 2); // the list keeps its time order
}

// A delivery that fills the tank fixes the level at the capacity, and from there the levels are
// worked out backwards and forwards.
TEST(RaportDystrybutorow, AFullTankDeliveryAnchorsTheLevelsBothWays)
{
    TempProgramFolder dir;
    {
        // The invoices are saved by one object and read by another below, so the test goes through
        // the real file.
        TOBXML_FakTank t;
        t.Wczytaj();
        auto dodaj = [&](std::int32_t sn, double data, double litry, std::uint8_t tkp) {
            auto r = t.NowyRekord();
            r->SN = sn;
            r->DATA = data;
            r->NAZWA = TOBXML_FakTank::NazwaFaktury(sn, data);
            r->I_TKP = tkp;
            TOBXML_FakTank::UstawLitry(*r, litry);
            t.Dodaj(std::move(r));
        };
        // The last argument marks a delivery to a full tank. Of the four invoices two belong to
        // this dispenser and fall within the report.
        dodaj(kRdSN, kRdDzien + 2, 5000.25, 1);
        dodaj(kRdSN, kRdDzien + 4, 300, 0);
        dodaj(kRdSN, kRdDzien + 40, 300, 0); // after the report end
        dodaj(101, kRdDzien + 3, 50, 1);     // another vehicle's
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }
    std::vector<TRekEkran> w{rdWiersz(kTankowanie, kRdDzien + 1, 400),
                             rdWiersz(kTankowanie, kRdDzien + 3, 250),
                             rdWiersz(kTankowanie, kRdDzien + 5, 100)};
    TOBXML_FakTank faktury;
    faktury.Wczytaj();
    // The capacity is given in litres and the rows in tenths, so 10000 becomes a level of 100000
    // at the full delivery.
    DodajDostawy(w, faktury, kRdSN, 10000, kRdDzien, kRdDzien + 30);
    ASSERT_EQ(w.size(), 5u);
    EXPECT_EQ(w[1].Rodzaj, kDostawa);
    EXPECT_EQ(w[1].Ilosc, 50002); // 5000.25 L in tenths, half to even
    EXPECT_EQ(w[1].Stan, 100000);
    EXPECT_TRUE(w[1].StanZnany);
    EXPECT_EQ(w[1].Kolor, kKolorDostawy);
    EXPECT_EQ(w[3].Rodzaj, kDostawa);
    // An ordinary delivery has an amount but fixes no level.
    EXPECT_FALSE(w[3].StanZnany);

    // One entry lies before the delivery, one at its very time and one after it.
    std::vector<TRekStanZbiornika> historia{{kRdDzien - 1, 7}, {kRdDzien + 2, 8}, {kRdDzien + 9, 9}};
    ASSERT_TRUE(WyznaczPoziomy(w, historia));
    // before the delivery: 100000 - 50002 after the first fueling
    EXPECT_EQ(w[0].Stan, 100000 - 50002);
    // A row's level is the one after it. Forwards from 100000 this gives 99750 after 25 l, 102750
    // after the delivery of 300 l and 102650 after the last 10 l.
    EXPECT_EQ(w[1].Stan, 100000);
    EXPECT_EQ(w[2].Stan, 100000 - 250);
    EXPECT_EQ(w[3].Stan, 100000 - 250 + 3000);
    EXPECT_EQ(w[4].Stan, 100000 - 250 + 3000 - 100);
    // the entries from the delivery on are computed again
    EXPECT_EQ(historia, (std::vector<TRekStanZbiornika>{{kRdDzien - 1, 7}}));
}

// Rows lie on days 10, 11 and 12 with amounts of 100, 200 and 300. A row takes the chosen entry's
// level as it stands; later rows subtract their amounts and earlier ones add back what followed
// them.
TEST(RaportDystrybutorow, WithoutADeliveryTheNearestHistoryEntryAnchorsWithinTwoDays)
{
    // Builds the rows anew for each case, since the levels are written into them.
    auto wiersze = [] {
        return std::vector<TRekEkran>{rdWiersz(kTankowanie, kRdDzien + 10, 100),
                                      rdWiersz(kTankowanie, kRdDzien + 11, 200),
                                      rdWiersz(kTankowanie, kRdDzien + 12, 300)};
    };
    const struct
    {
        const char *opis;
        // In the case of the oldest entry, day 11.2 is nearest to row 1, which takes 5000. Row 0
        // then gets 5000 + 200 = 5200 and row 2 gets 5000 - 300 = 4700.
        std::vector<TRekStanZbiornika> historia;
        bool liczone;
        std::vector<std::int32_t> stany;
    } przypadki[] = {
            {"no history", {}, false, {0, 0, 0}},
            {"the newest entry 3 days before the first row", {{kRdDzien + 5, 1}, {kRdDzien + 7, 5000}},
             false, {0, 0, 0}},
            {"a single entry 1 day before", {{kRdDzien + 9, 5000}}, true, {5000, 4800, 4500}},
            {"the oldest entry nearest: the row nearest to it takes its level",
             {{kRdDzien + 11.2, 5000}, {kRdDzien + 30, 1}}, true, {5200, 5000, 4700}},
            {"the oldest entry 3 days after the rows", {{kRdDzien + 15, 5000}, {kRdDzien + 30, 1}},
             false, {0, 0, 0}},
            {"a middle entry: row 0 takes its level, however far",
             {{kRdDzien - 30, 1}, {kRdDzien + 3, 5000}, {kRdDzien + 30, 1}}, true,
             {5000, 4800, 4500}},
            {"equal distances: the later entry wins",
             {{kRdDzien + 9, 1000}, {kRdDzien + 11, 2000}, {kRdDzien + 30, 1}}, true,
             {2000, 1800, 1500}},
    };
    for (const auto &p : przypadki) {
        std::vector<TRekEkran> w = wiersze();
        std::vector<TRekStanZbiornika> h = p.historia;
        EXPECT_EQ(WyznaczPoziomy(w, h), p.liczone) << p.opis;
        for (std::size_t i = 0; i < w.size(); ++i)
            EXPECT_EQ(w[i].Stan, p.stany[i]) << p.opis << " row " << i;
        // Without a delivery as anchor the history is read but not changed.
        EXPECT_EQ(h, p.historia) << p.opis;
    }
}

// The current level belongs to the last row, and each step back undoes the row just passed: a
// fueling is added, a delivery taken off.
TEST(RaportDystrybutorow, TheCurrentLevelWalksBackToAKnownDelivery)
{
    std::vector<TRekEkran> w{rdWiersz(kTankowanie, kRdDzien + 1, 100),
                             rdWiersz(kDostawa, kRdDzien + 2, 5000),
                             rdWiersz(kTankowanie, kRdDzien + 3, 200),
                             rdWiersz(kDostawa, kRdDzien + 4, 1000),
                             rdWiersz(kTankowanie, kRdDzien + 5, 300)};
    // The known level of this delivery stops the walk, so 77 stays and the row before it is not
    // reached.
    w[1].StanZnany = true;
    w[1].Stan = 77;
    std::vector<TRekEkran> zero = w;
    ZastosujBiezacyStan(zero, 0); // a current level of 0 changes nothing
    for (std::size_t i = 0; i < w.size(); ++i)
        EXPECT_EQ(zero[i].Stan, w[i].Stan) << i;
    // The level comes in litres, so 400 becomes 4000. Backwards follow 4000 + 300 = 4300 and 4300
    // - 1000 = 3300.
    ZastosujBiezacyStan(w, 400);
    EXPECT_EQ(w[4].Stan, 4000);
    EXPECT_EQ(w[3].Stan, 4300);
    EXPECT_EQ(w[2].Stan, 3300);
    EXPECT_EQ(w[1].Stan, 77);
    EXPECT_EQ(w[0].Stan, 0);
}

// An entry holds a time, the change and the level, both in litres with a point or a comma. A
// fueling looks for a negative change, so -12.3 gives the amount 123.
TEST(RaportDystrybutorow, TankDataMatchTheSameSecondElseTheLastWithinTwoMinutes)
{
    const double t = kRdDzien + 0.5;
    // Wraps the entries in the two heading lines and the closing line that a real answer has and
    // the reader leaves out.
    auto odp = [](std::vector<QByteArray> dane) {
        QList<QByteArray> l{"naglowek", "kolumny"};
        for (auto &d : dane)
            l << d;
        l << "koniec";
        return l;
    };
    auto d12 = [](double czas) { return CzasD12(czas); };
    const struct
    {
        const char *opis;
        QList<QByteArray> odpowiedz;
        // The second case shows that nearness does not decide within the two minutes: the entry 90
        // s away comes later in the answer and wins over the one 30 s away.
        std::int32_t ilosc, stan;
    } przypadki[] = {
            {"the exact second wins over one 30 s away",
             odp({d12(t + 30 * kRdSek) + ";-9;100", d12(t) + ";-12.3;456,7"}), 123, 4567},
            {"30 s and 90 s away: the later in answer order",
             odp({d12(t + 30 * kRdSek) + ";-1;100", d12(t - 90 * kRdSek) + ";-2;200"}), 20, 2000},
            {"a delivery's entry (change above 0) is not a fueling's",
             odp({d12(t) + ";5;100"}), 50, 0},
            {"120 s away is too far", odp({d12(t + 120 * kRdSek) + ";-1;100"}), 50, 0},
            {"an entry with an empty field is no entry", odp({d12(t) + ";;100"}), 50, 1},
            {"fewer than 4 lines", {"a", "b", d12(t) + ";-1;100"}, 50, 1},
            {"the first two lines and the last are not data",
             {d12(t) + ";-1;100", d12(t) + ";-2;100", "x", d12(t) + ";-3;100"}, 50, 1},
    };
    for (const auto &p : przypadki) {
        std::vector<TRekEkran> w{rdWiersz(kTankowanie, t, 50)};
        // A level of 1 beforehand tells two outcomes apart. With entries that do not fit the row
        // the level is cleared to 0; with no usable entry at all the row stays as it was.
        w[0].Stan = 1;
        ZastosujDaneZbiornika(w, CzytajDaneZbiornika(p.odpowiedz));
        EXPECT_EQ(w[0].Ilosc, p.ilosc) << p.opis;
        EXPECT_EQ(w[0].Stan, p.stan) << p.opis;
    }
    // For a delivery the sign is the other way round: a positive change is its amount, here 4000.5
    // l.
    std::vector<TRekEkran> dostawa{rdWiersz(kDostawa, t, 50)};
    ZastosujDaneZbiornika(dostawa, CzytajDaneZbiornika(odp({d12(t) + ";4000.5;9000"})));
    EXPECT_EQ(dostawa[0].Ilosc, 40005);
    EXPECT_EQ(dostawa[0].Stan, 90000);
}

// Entries are 16 bytes: the time as a double, the level as a 4-byte number and 4 reserved bytes.
TEST(RaportDystrybutorow, TheTankHistoryFileHoldsSixteenByteEntries)
{
    TempProgramFolder dir;
    const QString plik = PlikHistorii(1234);
    EXPECT_TRUE(plik.endsWith(QStringLiteral("/dyst1234.dst")));
    // Filled beforehand, so the check shows that a missing file empties the list.
    std::vector<TRekStanZbiornika> h{{3, 9}};
    EXPECT_TRUE(CzytajHistorie(plik, h)); // missing: an empty history
    EXPECT_TRUE(h.empty());

    // The rows are out of time order on purpose, as the history must come out sorted.
    std::vector<TRekEkran> w{rdWiersz(kTankowanie, kRdDzien + 2, 10),
                             rdWiersz(kTankowanie, kRdDzien + 1, 10),
                             rdWiersz(kTankowanie, kRdDzien + 3, 10)};
    w[0].Stan = 500;
    w[1].Stan = 600;
    w[2].Stan = 0; // no level: not kept
    h = {{kRdDzien + 2, 1}, {kRdDzien + 5, 2}};
    // The row on day 2 replaces the entry of the same time, the one on day 1 is put in before it
    // and the entry on day 5 stays.
    DopiszDoHistorii(w, h);
    EXPECT_EQ(h, (std::vector<TRekStanZbiornika>{
                         {kRdDzien + 1, 600}, {kRdDzien + 2, 500}, {kRdDzien + 5, 2}}));
    ASSERT_TRUE(ZapiszHistorie(plik, h));
    QByteArray b = dir.read(QStringLiteral("dyst1234.dst"));
    // Three entries of 16 bytes.
    ASSERT_EQ(b.size(), 48);
    // 600 is 0x0258, stored with its lowest byte first, and the reserved bytes are 0.
    EXPECT_EQ(b.mid(8, 8), QByteArray::fromHex("5802000000000000")); // 600, reserved 0
    b += "abc"; // a partial last entry is ignored
    ASSERT_TRUE(dir.write(QStringLiteral("dyst1234.dst"), b));
    std::vector<TRekStanZbiornika> wczytane;
    // The file now has 51 bytes; three whole entries are read and the last 3 bytes dropped.
    EXPECT_TRUE(CzytajHistorie(plik, wczytane));
    EXPECT_EQ(wczytane, h);
}

namespace {

// One dispenser's run driven end to end through the computation's seams.
struct RdRun
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    TRaportDystrybutorow raport;
    RdSerwer serwer;
    std::vector<TRaportDystrybutorow::TZlecenie> zlecenia;
    // Events by dispenser number. Tests fill or extend the list between runs, and the next run
    // reads the new state.
    std::map<std::int32_t, std::vector<RdEv>> zdarzenia;
    // The first and last day of every reading of events, in order.
    std::vector<std::pair<std::int64_t, std::int64_t>> odczyty;
    int zakonczenia = 0;
    bool ok = false;
    // Changed by tests after construction, which works because the clock function reads it through
    // `this`.
    double teraz = kRdDzien + 20;

    // The functions hold `this`, so an RdRun has to stay where it was built; a copy would still
    // write into the first one.
    RdRun()
    {
        raport.Teraz = [this] { return teraz; };
        raport.Baza = rdBaza;
        raport.Nazwy = rdNazwy();
        raport.Wyslij = std::ref(serwer);
        // Left unset on purpose: the runs below have to finish without this function.
        raport.WejsciaWirtualne = nullptr;
        raport.NiePrzeliczajOstatniejDoby = [] { return false; };
        // One fueling gets a note of 150 characters, to show that a run shortens notes as well.
        raport.Uwaga = [](std::int32_t, TDateTime czas, std::int32_t rodzaj) {
            TRaportDystrybutorow::TUwaga u;
            if (rodzaj == kTankowanie && czas == kRdDzien + 3.5)
                u.Tekst = QString(150, u'u');
            return u;
        };
        // Returns the dispenser's whole list whatever days are asked for, so leaving out the
        // margins is up to the run itself.
        raport.CzytajZdarzenia = [this](std::int32_t sn, std::int64_t od, std::int64_t do_) {
            odczyty.emplace_back(od, do_);
            return rdZdarzenia(zdarzenia[sn]);
        };
        raport.Pobierz = [this](const TRaportDystrybutorow::TZlecenie &z,
                                std::function<void()> gotowe) {
            zlecenia.push_back(z);
            // Completes the download within the call, so the whole run is over when bWyznaczClick
            // returns.
            gotowe();
        };
        raport.PoWyznaczeniu = [this](bool wynik, const QString &) {
            ++zakonczenia;
            ok = wynik;
        };
        raport.Dystrybutory = {{9, kRdSN, QStringLiteral("Zbiornik baza"), 10000}};
        raport.Poczatek = kRdDzien + 3;
        raport.Koniec = kRdDzien + 5 + 23.0 / 24;
    }
};

} // namespace

// Events are read two days beyond the period on both sides, so that a fueling crossing its edge is
// seen whole; fuelings lying in the margins are then cut. Five fuelings are found here and three
// remain.
TEST(RaportDystrybutorow, ARunCutsTheMarginsAndSumsTheFuelings)
{
    RdRun r;
    // fuelings in the margin before the start, in the period and in the margin after the end
    r.zdarzenia[kRdSN] = {{kRdDzien + 1.5, {5}, 1000},          {kRdDzien + 1.5 + kRdMin, {}, 1500},
                          {kRdDzien + 3.5, {5}, 1500},          {kRdDzien + 3.5 + kRdMin, {6}, 1800},
                          {kRdDzien + 3.5 + 2 * kRdMin, {}, 2000}, {kRdDzien + 4.5, {5, kRdKluczAuta}, 2000},
                          {kRdDzien + 4.5 + kRdMin, {}, 2400},  {kRdDzien + 6.5, {6}, 2400},
                          {kRdDzien + 6.5 + kRdMin, {}, 3000}};
    ASSERT_TRUE(r.raport.bWyznaczClick());
    ASSERT_EQ(r.zlecenia.size(), 1u);
    EXPECT_EQ(r.zlecenia[0].Pojazdy, QByteArray("900"));
    // The download goes back two days before the start on day 3, but ends with the period's last
    // day.
    EXPECT_EQ(r.zlecenia[0].DzienOd, std::int32_t(kRdDzien) + 1);
    EXPECT_EQ(r.zlecenia[0].DzienDo, std::int32_t(kRdDzien) + 5);
    EXPECT_EQ(r.zlecenia[0].Tryb, 3);
    // The reading covers day 1 to day 7, two days on either side of the period from day 3 to day
    // 5.
    EXPECT_EQ(r.odczyty, (std::vector<std::pair<std::int64_t, std::int64_t>>{
                                 {std::int64_t(kRdDzien) + 1, std::int64_t(kRdDzien) + 7}}));
    EXPECT_TRUE(r.raport.Wyliczono);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.zakonczenia, 1);

    const auto &w = r.raport.Wiersze();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].Ilosc, 300);
    // The note of 150 characters is shortened to 100.
    EXPECT_EQ(w[0].Uwaga.size(), 100);
    EXPECT_EQ(w[1].Ilosc, 200);
    EXPECT_EQ(w[2].Ilosc, 400);
    EXPECT_EQ(w[2].Pojazd, QStringLiteral("WX 1234"));
    for (const TRekEkran &e : w) {
        EXPECT_EQ(e.SNDystrybutora, kRdSN);
        EXPECT_EQ(e.IdDystrybutora, 9);
        EXPECT_EQ(e.NazwaDystrybutora, QStringLiteral("Zbiornik baza"));
    }
    const auto &k = r.raport.Kierowcy();
    // Two drivers and the total. Driver 5 has 300 + 400 = 700 in two fuelings and driver 6 has 200
    // in one, so the last row shows 900 in three.
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(k[0].Kierowca, QStringLiteral("Kierowca 5"));
    EXPECT_EQ(k[0].Liczba, 2);
    EXPECT_EQ(k[0].Ilosc, 700);
    EXPECT_EQ(k[1].Ilosc, 200);
    EXPECT_EQ(k[2].Kierowca, QStringLiteral("Ogółem"));
    EXPECT_EQ(k[2].IdKierowcy, 0);
    EXPECT_EQ(k[2].Liczba, 3);
    EXPECT_EQ(k[2].Ilosc, 900);
    // Two of the fuelings name no vehicle and are left out of this summary, which has no total
    // row.
    ASSERT_EQ(r.raport.Pojazdy().size(), 1u);
    EXPECT_EQ(r.raport.Pojazdy()[0].Ilosc, 400);
    // the history file was written (no levels: no entries), then the dispenser's data asked
    EXPECT_TRUE(r.dir.exists(QStringLiteral("dyst900.dst")));
    EXPECT_EQ(r.serwer.ile("DystrybGetTank"), 1);
    const auto &z = r.serwer.zadania.back();
    EXPECT_EQ(z.size(), 4);
    EXPECT_EQ(z.value(1), QByteArray("<SN>900</SN>"));
    EXPECT_EQ(z.value(2), "<OKRESOD>" + CzasD12(kRdDzien + 3) + "</OKRESOD>");
    // The end is widened to the midnight after the last day, so the whole of day 5 is asked for.
    EXPECT_EQ(z.value(3), "<OKRESDO>" + CzasD12(kRdDzien + 6) + "</OKRESDO>");
    // The period ends well before now, so today's level says nothing about its last row and is not
    // asked for.
    EXPECT_EQ(r.serwer.ile("PobierzAktPaliwoDystrybutora"), 0);
}

// One object goes through several runs, and the history file stays between them. The later levels
// depend on what the earlier runs wrote, so the order of these steps matters.
TEST(RaportDystrybutorow, TheStartChecksAndTheEndCappedAtNow)
{
    RdRun r;
    r.raport.Dystrybutory.clear();
    EXPECT_FALSE(r.raport.bWyznaczClick());
    r.raport.Dystrybutory = {{9, kRdSN, QStringLiteral("Zbiornik"), 0}};
    // The start is later than the end by the clock, but both fall on day 5 and the run is allowed.
    r.raport.Poczatek = kRdDzien + 5.9;
    r.raport.Koniec = kRdDzien + 5.1; // same day: times are not compared
    r.teraz = kRdDzien + 30;
    EXPECT_TRUE(r.raport.bWyznaczClick());
    // Now the end falls on day 4, before the start's day, and the run is refused.
    r.raport.Koniec = kRdDzien + 4.99;
    EXPECT_FALSE(r.raport.bWyznaczClick());
    EXPECT_EQ(r.ui->messages(), (QStringList{QStringLiteral("Proszę wybrać dystrybutor"),
                                             QStringLiteral("Niepoprawny zakres dat")}));
    // The two refused starts stopped before the download, so the single order comes from the run
    // between them.
    EXPECT_EQ(r.zlecenia.size(), 1u);

    // an end after now becomes now; then the current level is asked, 0 changes nothing
    r.raport.Poczatek = kRdDzien;
    r.raport.Koniec = kRdDzien + 60;
    r.teraz = kRdDzien + 5.5;
    // With this answer the order carries mode 1 instead of the 3 seen in the run before.
    r.raport.NiePrzeliczajOstatniejDoby = [] { return true; };
    r.zdarzenia[kRdSN] = {{kRdDzien + 5.4, {5}, 0}, {kRdDzien + 5.4 + kRdMin, {}, 40}};
    r.serwer.odpowiedzi["PobierzAktPaliwoDystrybutora"] = {"<PAL>0</PAL>"};
    ASSERT_TRUE(r.raport.bWyznaczClick());
    EXPECT_EQ(r.raport.Koniec, kRdDzien + 5.5);
    EXPECT_EQ(r.zlecenia.back().Tryb, 1);
    EXPECT_EQ(r.zlecenia.back().Koniec, kRdDzien + 5.5);
    EXPECT_EQ(r.serwer.ile("PobierzAktPaliwoDystrybutora"), 1);
    for (const auto &z : r.serwer.zadania) {
        if (z.value(0).contains("PobierzAktPaliwoDystrybutora")) {
            EXPECT_EQ(z, (QList<QByteArray>{"<ROZKAZ>PobierzAktPaliwoDystrybutora</ROZKAZ>",
                                            "<SN>900</SN>"}));
        }
    }
    ASSERT_EQ(r.raport.Wiersze().size(), 1u);
    EXPECT_EQ(r.raport.Wiersze()[0].Stan, 0);

    r.serwer.odpowiedzi["PobierzAktPaliwoDystrybutora"] = {"<PAL>1500</PAL>"};
    // the dispenser's own data would replace the level, but the command fails: it stays
    r.serwer.odpowiedzi["DystrybGetTank"] = {"a", "b", CzasD12(kRdDzien + 5.4) + ";-4;1200",
                                             "c"};
    r.serwer.wyniki["DystrybGetTank"] = 3;
    ASSERT_TRUE(r.raport.bWyznaczClick());
    // 1500 l from the server become 15000 tenths at the last row. The amount of 40 is still that
    // of the events, because the dispenser's own data could not be fetched.
    EXPECT_EQ(r.raport.Wiersze()[0].Stan, 15000);
    EXPECT_EQ(r.raport.Wiersze()[0].Ilosc, 40);
    r.serwer.wyniki["DystrybGetTank"] = 200;
    ASSERT_TRUE(r.raport.bWyznaczClick());
    // The dispenser's entry now replaces the current level: 1200 l give 12000.
    EXPECT_EQ(r.raport.Wiersze()[0].Stan, 12000);
    EXPECT_EQ(r.raport.Wiersze()[0].Ilosc, 40);
    // a current level the server cannot give changes nothing either
    r.serwer.wyniki["PobierzAktPaliwoDystrybutora"] = 1;
    r.serwer.odpowiedzi["DystrybGetTank"].clear();
    ASSERT_TRUE(r.raport.bWyznaczClick());
    // It is 15000 and not 12000 because the history is written before the dispenser's own data are
    // applied, so their level did not get into the file.
    EXPECT_EQ(r.raport.Wiersze()[0].Stan, 15000) << "the history's entry at that time";
}

TEST(RaportDystrybutorow, AnEmptySnListAndAnUnwritableHistoryEndTheRun)
{
    RdRun r;
    // Numbers of 0 and -1 name no device. They are left out of the order and of the reading, and
    // the run still ends well with no rows.
    r.raport.Dystrybutory = {{9, 0, QStringLiteral("Bez SN"), 0}, {10, -1, QString(), 0}};
    ASSERT_TRUE(r.raport.bWyznaczClick());
    EXPECT_TRUE(r.zlecenia.back().Pojazdy.isEmpty());
    EXPECT_TRUE(r.odczyty.empty());
    EXPECT_TRUE(r.raport.Wiersze().empty());
    EXPECT_TRUE(r.raport.Wyliczono);
    EXPECT_TRUE(r.ok);

    // a run with rows, then one whose history cannot be written: the rows of the last good run
    // stay, the flag is set and the error told
    r.raport.Dystrybutory = {{9, kRdSN, QStringLiteral("Zbiornik"), 0}};
    r.zdarzenia[kRdSN] = {{kRdDzien + 4, {5}, 0}, {kRdDzien + 4 + kRdMin, {}, 40}};
    ASSERT_TRUE(r.raport.bWyznaczClick());
    ASSERT_EQ(r.raport.Wiersze().size(), 1u);
    ASSERT_TRUE(QFile::remove(r.dir.file(QStringLiteral("dyst900.dst"))));
    // A folder with something in it now stands where the history file should be, so the file can
    // be neither opened nor replaced.
    ASSERT_TRUE(QDir().mkpath(r.dir.file(QStringLiteral("dyst900.dst")) + QStringLiteral("/x")));
    // Cleared by hand, as the first run had already set it.
    r.raport.Wyliczono = false;
    // A second fueling is added so that a successful run would show two rows; the single row found
    // below must then come from the run before.
    r.zdarzenia[kRdSN].push_back({kRdDzien + 5, {6}, 40});
    r.zdarzenia[kRdSN].push_back({kRdDzien + 5 + kRdMin, {}, 90});
    ASSERT_TRUE(r.raport.bWyznaczClick());
    // Says that the run is over and not that it succeeded; the result is told by the callback's
    // first argument.
    EXPECT_TRUE(r.raport.Wyliczono);
    EXPECT_FALSE(r.ok);
    // A failed run must also give up its busy state, or no further run could start.
    EXPECT_FALSE(r.raport.Zajety());
    EXPECT_EQ(r.raport.Wiersze().size(), 1u);
    EXPECT_EQ(r.ui->messages().size(), 1);
}

// Columns are given by their own numbers. Under "Paliwo" the two rows with 100 come first, the one
// of day 2 before the one of day 3, and the 300 of day 1 comes last.
TEST(RaportDystrybutorow, SortingAscendingWithTiesByTime)
{
    std::vector<TRekEkran> w{rdWiersz(kTankowanie, kRdDzien + 3, 100),
                             rdWiersz(kTankowanie, kRdDzien + 1, 300),
                             rdWiersz(kDostawa, kRdDzien + 2, 100)};
    w[0].Kierowca = QStringLiteral("Zenon");
    w[1].Kierowca = QStringLiteral("Adam");
    Sortuj(w, 3); // "Paliwo": by amount, equal amounts by time
    EXPECT_EQ(w[0].Czas, kRdDzien + 2);
    EXPECT_EQ(w[1].Czas, kRdDzien + 3);
    EXPECT_EQ(w[2].Czas, kRdDzien + 1);
    Sortuj(w, 1); // "Czas tankowania": by time
    EXPECT_EQ(w[0].Czas, kRdDzien + 1);
    EXPECT_EQ(w[2].Czas, kRdDzien + 3);
    Sortuj(w, 2);
    EXPECT_EQ(w[0].Kierowca, QString()); // the delivery's empty name first
    EXPECT_EQ(w[1].Kierowca, QStringLiteral("Adam"));
}

// Rows alternate between drivers 5 and 6 and share one vehicle, whose odometer drops once from
// 1000 to 900 before it reaches 1300.
TEST(RaportDystrybutorow, TheDetailsOfADriverAndOfAVehicle)
{
    std::vector<TRekEkran> w;
    const std::int32_t liczniki[] = {1000, 900, 1300}, ilosci[] = {400, 300, 500};
    for (int i = 0; i < 3; ++i) {
        TRekEkran r = rdWiersz(kTankowanie, kRdDzien + i, ilosci[i]);
        r.Pojazd = QStringLiteral("WX 1234");
        r.Licznik = liczniki[i];
        r.IdKierowcy = 5 + i % 2;
        w.push_back(r);
    }
    w.push_back(rdWiersz(kTankowanie, kRdDzien + 4, 10)); // no vehicle text
    const std::vector<TRekEkran> p = SzczegolyPojazdu(w, QStringLiteral("WX 1234"));
    ASSERT_EQ(p.size(), 3u);
    EXPECT_FALSE(p[0].LicznikNizszy);
    EXPECT_TRUE(p[1].LicznikNizszy);
    // The lower reading gives no distance. Its fuel is carried to the next valid one, and the
    // first fueling's 400 is left out, since it was burnt before the measured stretch.
    EXPECT_EQ(p[1].Dystans, 0);
    EXPECT_EQ(p[2].Dystans, 300);
    EXPECT_NEAR(p[2].SrZuzycie, 26.67, 0.01); // (300 + 500) / 300 * 10
    // An empty name selects nothing, although the last row has an empty vehicle text.
    EXPECT_TRUE(SzczegolyPojazdu(w, QString()).empty());
    // Rows 0 and 2 belong to driver 5.
    EXPECT_EQ(SzczegolyKierowcy(w, 5).size(), 2u);
    EXPECT_TRUE(SzczegolyKierowcy(w, 0).empty());
}

// The first two names become equal once blanks and case are ignored, and then the earlier entry
// wins, so both spellings give 11. Polish letters keep their case: "ŻUK 7" matches "Żuk 7", but
// "żuk7" does not.
TEST(RaportDystrybutorow, VehicleNamesCompareWithoutBlanksAndTheCaseOfAToZ)
{
    const std::vector<TPojazdBazy> baza{{1, 11, QStringLiteral("WX 1234"), 0, 0, 0},
                                        {2, 12, QStringLiteral("wx1234"), 0, 0, 0},
                                        {3, 13, QStringLiteral("Żuk 7"), 0, 0, 0}};
    const TNazwyPojazdow nazwy(baza);
    const struct
    {
        const char *tekst;
        std::int32_t sn;
    } przypadki[] = {{"wx1234", 11}, {" W X\t12 34 ", 11}, {"WX 12345", -1},
                     {"żuk7", -1},   {"ŻUK 7", 13},        {"", -1}};
    for (const auto &p : przypadki) {
        // The prepared index and the plain search through the base must agree on each text; -1
        // means not found.
        EXPECT_EQ(nazwy.SN(QString::fromUtf8(p.tekst)), p.sn) << p.tekst;
        EXPECT_EQ(SNPojazduWgNazwy(baza, QString::fromUtf8(p.tekst)), p.sn) << p.tekst;
    }
}

TEST(RaportDystrybutorow, DispensersChosenByVehicleId)
{
    TRaportDystrybutorow raport;
    raport.Baza = [] {
        std::vector<TPojazdBazy> b = rdBaza();
        // Just the lower 16 bits hold the capacity: 0x1388 is 5000, and the 7 above them has to be
        // ignored.
        b[2].KSY31 = 0x00071388; // 5000 L in the low half
        return b;
    };
    raport.NazwaPojazdu = [](std::int32_t id) { return QStringLiteral("Pojazd %1").arg(id); };
    // Id 44 is not in the base. It stays in the list with device number 0 and capacity 0, and such
    // an entry is passed over when a run reads events.
    raport.UstawDystrybutory({9, 44});
    ASSERT_EQ(raport.Dystrybutory.size(), 2u);
    EXPECT_EQ(raport.Dystrybutory[0].SN, kRdSN);
    EXPECT_EQ(raport.Dystrybutory[0].Pojemnosc, 5000);
    EXPECT_EQ(raport.Dystrybutory[0].Nazwa, QStringLiteral("Pojazd 9"));
    EXPECT_EQ(raport.Dystrybutory[1].IdPojazdu, 44);
    EXPECT_EQ(raport.Dystrybutory[1].SN, 0);
    EXPECT_EQ(raport.Dystrybutory[1].Pojemnosc, 0);
    // An empty choice is ignored and the two dispensers stay chosen.
    raport.UstawDystrybutory({});
    EXPECT_EQ(raport.Dystrybutory.size(), 2u);
}
