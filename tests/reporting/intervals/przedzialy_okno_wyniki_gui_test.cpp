// The interval report window over a hand-made day cache of three vehicles: the note of a fuel
// line entered by a double click and found again after the next computation, the other lines'
// double click and the right button's menu (operation report, route on the map or in the detail
// report, the message without a vector map), the addresses' "not available" told once, "Ładuj
// trasę", the date clipboard, "Ignoruj braki" and "Z serwera" by the shared state, the result
// buttons dead while a request is pending, the progress of the computation, and the grid after
// "Określ przedziały".
#include "core/Oglowny.h"
#include "core/WyborZBazyPojedynczy.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/ZdarzeniaTestowe.h"
#include "reporting/common/BazaTras.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/intervals/IntervalTestSupport.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/ui/common/WprowadzUwage.h"
#include "reporting/ui/intervals/EV_RaportPrzedzialow.h"
#include "reporting/ui/intervals/EV_RpPrzedDefPrzedz.h"
#include "reporting/ui/intervals/EV_RpPrzedzOpcje.h"
#include "reporting/ui/intervals/SiatkaPrzedzialow.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <cmath>

using namespace EV_RPrzedz;
using velmo::test::FakeNames;

namespace {

// A TDateTime counts days, so one second is 1/86400; it serves both as an offset and as the
// tolerance when times are compared.
constexpr TDateTime kSec = 1.0 / 86400;

const ListaPrzedzialow &wiersze(const TOEV_RaportPrzedzialow &w)
{
    return w.Obliczenia.Przedzialy;
}

// One call caught by a replaced callback. The detail report and the map pass no vehicle text, so
// their records leave tekst empty.
struct Wywolanie
{
    std::int32_t id = 0;
    QString tekst;
    TDateTime od = 0, doKonca = 0;
};

// Every test gets three vehicles with the same daily pattern and one interval definition, already
// stored before the body runs. A failed ASSERT in SetUp keeps the test body from running on
// half-made data.
class PrzedzOknoWyniki : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oglowny = &g;
        g.UstawOpcjeZaawDomyslne();
        g.OpcjeZaaw.setBrakCacheEV(false);
        // Midnight six days back. The last generated day is dzien + 3, so all events lie in the
        // past whatever the hour of the run.
        dzien = std::floor(velmo::today()) - 6;
        std::vector<TRekPojazdSerwera> opisy;
        std::vector<velmo::TDanePojazdu> pojazdy;
        TOEV_Odczyt czytnik;
        for (int v = 0; v < 3; ++v) {
            // IDs are 1 to 3 and serial numbers 7000 to 7002, so a mix-up of the two shows:
            // vehicle 3 has serial 7002.
            const std::int32_t sn = 7000 + v;
            TRekPojazdSerwera d;
            d.ID = v + 1;
            d.SN = sn;
            d.Nazwa = "Pojazd " + QByteArray::number(v + 1);
            opisy.push_back(d);
            velmo::TDanePojazdu p;
            p.Id = d.ID;
            p.SN = sn;
            p.Nazwa = QString::fromLatin1(d.Nazwa);
            pojazdy.push_back(p);
            std::vector<TRekZdarzenie> lista;
            std::int32_t licznik = 1000;
            // Five days are written, dzien - 1 to dzien + 3, while okno() asks for three. The
            // extra day at either end lies outside the reported period.
            for (int dz = -1; dz < 4; ++dz)
                for (int k = 0; k < 12; ++k) {
                    // Twelve events a day, seven minutes apart, starting at 8:00, 9:00 and 10:00
                    // for vehicles 1, 2 and 3. Vehicle 3 therefore has events from 10:00 to 11:17.
                    TRekZdarzenie r
                            = velmo::test::event(dzien + dz + (8.0 + v) / 24 + k * 7.0 / 1440);
                    r.UstawSN(sn);
                    // Events 1 to 9 drive; the first and the last two stand, so each day's drive
                    // has a stop before and after it.
                    const bool jazda = k > 0 && k < 10;
                    r.UstawFlagi1(velmo::test::kStan | (jazda ? velmo::test::kJazda : 0));
                    // The counter runs on over the days and grows while driving: 1000 at first,
                    // 46000 after the first day's nine driving events.
                    licznik += jazda ? 5000 : 0;
                    r.UstawLicznik2(licznik);
                    r.UstawPredkosc(jazda ? 50 : 0);
                    r.UstawPaliwo(300 - k);
                    r.UstawDlugosc(19.4 + 0.1 * v + 0.01 * k);
                    r.UstawSzerokosc(51.7);
                    lista.push_back(r);
                }
            // The stored range is wider than the days with events, by two days at either end.
            ASSERT_TRUE(czytnik.ZapiszDoCache(sn, lista, std::int64_t(dzien) - 3,
                                              std::int64_t(dzien) + 5));
        }
        // The base and the vehicle source are filled from the same IDs, serial numbers and names,
        // so both lookups agree on a vehicle.
        baza.ZbudujBaze(opisy, {}, false);
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(pojazdy));
        TOBXML_EVPrzedz t;
        // Start from an empty list, so that the single definition added below is the one that
        // makes the intervals.
        t.UsunWszystkie();
        auto jazda = t.NowyRekord();
        jazda->NZ = QStringLiteral("Jazda");
        // This kJazda is the condition kind from EV_RPrzedz; the one written velmo::test::kJazda
        // above is an event flag.
        jazda->Poczatek(1).TP = kJazda;
        jazda->Poczatek(1).ID = 30;
        jazda->Koniec(1).TP = kPostoj;
        t.Dodaj(std::move(jazda));
        ASSERT_TRUE(t.Zapisz());
    }
    void TearDown() override
    {
        // Both settings outlive a test. The related reports may hold a lambda that refers to a
        // test's local variables, so they are cleared before the next test can call it.
        EV_RaportOgolny::UstawRaportyPowiazane({});
        velmo::ustawZrodloPojazdow(nullptr);
    }

    // the options file: the four kinds of lines on, "Wiele pojazdów" as asked
    void opcje(bool wiele)
    {
        // The length is passed explicitly because the record contains zero bytes, at which a plain
        // C string would end.
        ASSERT_TRUE(dir.write(QStringLiteral("evrprzedz.bic"),
                              QByteArray(wiele ? "\1\1\1\1\0\1" : "\1\1\1\1\0\0", 6)));
    }

    // A window whose names, request sending and operation report are replaced. The callbacks
    // capture the fixture, which outlives the window each test holds in a local variable. The
    // period is three whole days, as its last day counts too.
    std::unique_ptr<TOEV_RaportPrzedzialow> okno()
    {
        auto w = std::make_unique<TOEV_RaportPrzedzialow>();
        w->Nazwy = std::make_unique<FakeNames>();
        w->WyslijZadanie
                = [this](const EV_RaportOgolny::TZadanie &, const std::function<void()> &f) {
                      ++wyslane;
                      // The answer comes from the event loop, not from inside the call, so the
                      // request is pending until the test pumps events. Returning true reports it
                      // as sent.
                      QTimer::singleShot(0, f);
                      return true;
                  };
        w->PokazRaportEksploatacji
                = [this](std::int32_t id, const QString &tekst, TDateTime od, TDateTime doKonca) {
                      raporty.push_back({id, tekst, od, doKonca});
                  };
        w->UstawOkres(dzien, dzien + 2);
        return w;
    }

    void wyznacz(TOEV_RaportPrzedzialow &w)
    {
        // Clear the flag first: left over from an earlier computation, it would end the wait below
        // at once.
        w.Zakonczono = false;
        w.bWyznaczClick();
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(velmo::test::waitPumping([&] { return w.Zakonczono; }, 30000));
    }

    // the first line of a kind of a vehicle's rows, -1 when none
    static int linia(const TOEV_RaportPrzedzialow &w, std::int32_t rodzaj, std::int32_t pojazd,
                     int ktora = 0)
    {
        for (int i = 0; i < int(w.Linie.size()); ++i) {
            const TLiniaPrzedzialu &l = w.Linie[std::size_t(i)];
            // The countdown sits last in the condition, so it moves only on a line of the right
            // kind and vehicle. With ktora = 1 the first match lowers it to 0 and the second is
            // returned. Lines without a row are passed over.
            if (l.Rodzaj == rodzaj && l.Wiersz && l.Wiersz->IdPojazdu == pojazd && ktora-- == 0)
                return i;
        }
        return -1;
    }

    // Members are built in this order and destroyed in reverse, so the temporary folder exists
    // before the caches and is removed after them.
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    TOCacheDanychB nazwy;
    TOWarstwaBaz baza;
    TOCacheUwag uwagi;
    TDateTime dzien = 0;
    int wyslane = 0;
    std::vector<Wywolanie> raporty;
};

} // namespace

// A note is looked up by kind, serial number, start time and the definition's XID, not by its line
// index, which is why it can be found again after the lines are rebuilt.
TEST_F(PrzedzOknoWyniki,
       ANoteOfTheThirdVehiclesFuelLineIsStoredAndFoundAgainAfterTheNextComputation)
{
    opcje(true);
    auto w = okno();
    w->UstawPojazdy({1, 2, 3});
    wyznacz(*w);
    ASSERT_FALSE(w->TrybJednegoPojazdu());
    // The second fuel line of the last vehicle: a note put on the first line or on the first
    // vehicle would be noticed.
    const int i = linia(*w, kPaliwo, 3, 1);
    ASSERT_GE(i, 0) << "every vehicle has fuel data: its rows have a fuel line";
    const TRekPrzedzial *r = w->Linie[std::size_t(i)].Wiersz;
    // The start and the XID are copied now, because the next computation replaces the rows that r
    // points into.
    const TDateTime start = r->ZdarzeniePoczatku->Czas();
    const std::int32_t xid = r->Definicja->XID;

    int pytan = 0;
    TUwagaWiersza podana;
    // Stands in for the note dialog: it keeps what it was offered and returns a text with two
    // colours, the second of which is checked later as KolorUwagi2.
    w->EdytujUwageDialog = [&](const TUwagaWiersza &u) -> std::optional<TUwagaWiersza> {
        ++pytan;
        podana = u;
        return TUwagaWiersza{QStringLiteral("Postój u klienta"), 0x0000FF, 0x00FF00};
    };
    w->EkranDblClick(i);
    ASSERT_EQ(pytan, 1);
    EXPECT_TRUE(podana.Tekst.isEmpty());
    EXPECT_EQ(w->Linie[std::size_t(i)].Uwaga, QStringLiteral("Postój u klienta"));
    // Vehicle 3 is the one with serial number 7002.
    EXPECT_EQ(uwagi.PobierzUwage(kRodzajUwag, 7002, start, xid).tekst,
              QStringLiteral("Postój u klienta"))
            << "stored under the line's vehicle's serial number";
    EXPECT_TRUE(uwagi.PobierzUwage(kRodzajUwag, 7000, start, xid).tekst.isEmpty());
    EXPECT_TRUE(raporty.empty()) << "a fuel line edits its note, nothing else";

    // the next computation finds it again on the same interval of that vehicle only
    w->ObliczPojazd();
    int znalezione = 0;
    for (const TLiniaPrzedzialu &l : w->Linie) {
        // Starts are matched within a second. The vehicle's drives are a day apart, so no
        // neighbouring interval can match as well.
        const bool ta = l.Rodzaj == kPaliwo && l.Wiersz->IdPojazdu == 3
                        && std::abs(l.Wiersz->ZdarzeniePoczatku->Czas() - start) < kSec;
        // This runs over every line, so a note leaking to another kind, interval or vehicle fails
        // here.
        EXPECT_EQ(l.Uwaga, ta ? QStringLiteral("Postój u klienta") : QString());
        znalezione += ta;
    }
    EXPECT_EQ(znalezione, 1);
    // The index is looked up afresh, since the lines were built again.
    const int j = linia(*w, kPaliwo, 3, 1);
    EXPECT_EQ(w->Linie[std::size_t(j)].KolorUwagi2, 0x00FF00);
    EXPECT_TRUE(
            TekstKomorki(w->Linie, 1, j, false).Tekst.endsWith(QStringLiteral("Postój u klienta")));
    // the dialog offers the stored note for editing
    w->EkranDblClick(j);
    EXPECT_EQ(podana.Tekst, QStringLiteral("Postój u klienta"));
}

TEST_F(PrzedzOknoWyniki, ADoubleClickOnAnyOtherLineShowsTheOperationReportOfItsVehicleAndInterval)
{
    struct Case
    {
        const char *what;
        bool many;
        std::int32_t vehicle; // whose line is clicked
    };
    // Both modes click a line of vehicle 2. With several vehicles its rows come from a list of
    // three, so the report must take the vehicle from the line.
    for (const Case &c : {Case{"one vehicle", false, 2}, Case{"several", true, 2}}) {
        SCOPED_TRACE(c.what);
        opcje(c.many);
        raporty.clear();
        auto w = okno();
        if (c.many)
            w->UstawPojazdy({1, 2, 3});
        else
            w->UstawPojazd(2);
        wyznacz(*w);
        // The fuel line is left out because its double click edits the note instead.
        for (std::int32_t rodzaj : {kNaglowek, kObszary, kCzasy, kDystans, kSeparator}) {
            const int i = linia(*w, rodzaj, 2);
            ASSERT_GE(i, 0) << rodzaj;
            // Emptied before each click, so the size check below counts that click alone.
            raporty.clear();
            w->EkranDblClick(i);
            ASSERT_EQ(raporty.size(), 1u) << rodzaj;
            const TRekPrzedzial *r = w->Linie[std::size_t(i)].Wiersz;
            EXPECT_EQ(raporty[0].id, 2);
            EXPECT_EQ(raporty[0].tekst, nazwy.NazwaPojazdu(2));
            // The operation report gets the interval's exact bounds, without the 30 seconds that
            // the route adds on either side.
            EXPECT_DOUBLE_EQ(raporty[0].od, r->ZdarzeniePoczatku->Czas());
            EXPECT_DOUBLE_EQ(raporty[0].doKonca, r->ZdarzenieKonca->Czas());
        }
    }
}

// The same menu action is run three times on one line, with the settings changed in between: to
// the detail report, to the message, then to the map.
TEST_F(PrzedzOknoWyniki, TheRouteOfTheRightButtonsLineGoesToTheDetailReportOrTheMap)
{
    opcje(true);
    auto w = okno();
    w->UstawPojazdy({1, 2, 3});
    wyznacz(*w);
    const int i = linia(*w, kCzasy, 3);
    ASSERT_GE(i, 0);
    const TRekPrzedzial *r = w->Linie[std::size_t(i)].Wiersz;
    const TDateTime od = r->ZdarzeniePoczatku->Czas() - 30 * kSec,
                    doKonca = r->ZdarzenieKonca->Czas() + 30 * kSec;

    // the right button below the last line keeps no line
    w->EkranMouseDown(int(w->Linie.size()));
    EXPECT_EQ(w->BiezacaLinia, -1);
    w->Pokatraspojazdu1Click();
    w->Pokaraporteksploatacji1Click();
    EXPECT_TRUE(raporty.empty());
    EXPECT_TRUE(ui->messages().isEmpty());
    w->EkranMouseDown(i);
    ASSERT_EQ(w->BiezacaLinia, i);

    // map buttons to the outside map: the detail report, 30 s either side
    std::vector<Wywolanie> szczegolowe;
    // The callback refers to the local list above; TearDown clears it.
    EV_RaportOgolny::UstawRaportyPowiazane({[&](std::int32_t id, TDateTime a, TDateTime b) {
                                                szczegolowe.push_back({id, {}, a, b});
                                            },
                                            {}});
    g.OpcjeZaaw.setGuzikiMapyZew(true);
    w->Pokatraspojazdu1Click();
    ASSERT_EQ(szczegolowe.size(), 1u);
    EXPECT_EQ(szczegolowe[0].id, 3);
    EXPECT_NEAR(szczegolowe[0].od, od, 0.01 * kSec);
    EXPECT_NEAR(szczegolowe[0].doKonca, doKonca, 0.01 * kSec);

    // no vector map: the message, nothing shown
    g.OpcjeZaaw.setGuzikiMapyZew(false);
    // The outside buttons are off and the address is empty, so neither route is left and the user
    // gets the message.
    g.ConfigCfg.VuzIvivor_Adres.clear();
    w->Pokatraspojazdu1Click();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Brak zdefiniowanej mapy wektorowej")});
    EXPECT_EQ(szczegolowe.size(), 1u);

    // a vector map: the map request with the vehicle and the period
    g.ConfigCfg.VuzIvivor_Adres = QStringLiteral("127.0.0.1:1");
    std::vector<Wywolanie> mapa;
    int pokazane = 0;
    // The first callback receives the map's state and the fourth counts how often the window is
    // shown. They refer to locals, so usunOkno follows right after the click.
    TORaportMapy::ustawOkno(
            {[&](const TORaportMapy &m) {
                 // The map request keeps date and time of day apart; their sum is compared with a
                 // tolerance of half a second.
                 mapa.push_back({m.IdPojazdu, {}, m.OdData + m.OdCzas, m.DoData + m.DoCzas});
                 EXPECT_FALSE(m.PominBledne);
             },
             [] {}, [](bool) {}, [&] { ++pokazane; },
             [](TDateTime) {
             }});
    w->Pokatraspojazdu1Click();
    TORaportMapy::usunOkno();
    // The number of state updates is left open and the last one is checked, but the window must be
    // shown exactly once.
    ASSERT_FALSE(mapa.empty());
    EXPECT_EQ(mapa.back().id, 3);
    EXPECT_NEAR(mapa.back().od, od, 0.5 * kSec);
    EXPECT_NEAR(mapa.back().doKonca, doKonca, 0.5 * kSec);
    EXPECT_EQ(pokazane, 1);
    // Still the one message from the step without a map: the map request added none.
    EXPECT_EQ(ui->messages().size(), 1);
}

TEST_F(PrzedzOknoWyniki, WithoutTheOutsideMapProgramTheUserIsToldOnceAndTheLocationsStay)
{
    opcje(false);
    auto w = okno();
    w->UstawPojazd(1);
    wyznacz(*w);
    ASSERT_FALSE(wiersze(*w).empty());
    const QString przed = wiersze(*w).front()->PolozeniePoczatku;
    w->WyborZrodlaAdresow = [] {
        return ZrodloAdresow::ProgramZewnetrzny;
    };
    // False means that the program could not be reached.
    w->UslugiAdresow.ProgramZewnetrzny = [](std::vector<TRekZadanieAdresu> &) {
        return false;
    };
    // Two clicks in a row, yet one message is expected below.
    w->Button3Click();
    w->Button3Click();
    EXPECT_EQ(ui->messages(),
              QStringList{QString::fromUtf8("Program mapy zewnętrznej nie jest dostępny.")});
    EXPECT_EQ(wiersze(*w).front()->PolozeniePoczatku, przed);

    // the map server's addresses replace them, "full line (region)" at home
    w->WyborZrodlaAdresow = [] {
        return ZrodloAdresow::SerwerMapy;
    };
    // The addresses are filled in place and 0 is returned. Each text carries its own longitude, so
    // an answer put on the wrong event shows: 19.41 gives "Łódź, Piotrkowska 19.41 (łódzkie)".
    w->UslugiAdresow.SerwerMapy = [](std::vector<TRekZapytanieAdresu> &l) {
        for (TRekZapytanieAdresu &z : l) {
            z.Adres.Kraj = QStringLiteral("Polska");
            z.Adres.Wojewodztwo = QStringLiteral("łódzkie");
            z.Adres.PelnyAdres = QStringLiteral("Łódź, Piotrkowska %1").arg(z.Dlugosc, 0, 'f', 2);
        }
        return 0;
    };
    w->Button3Click();
    const TRekPrzedzial &r = *wiersze(*w).front();
    EXPECT_EQ(r.PolozeniePoczatku, QStringLiteral("Łódź, Piotrkowska %1 (łódzkie)")
                                           .arg(r.ZdarzeniePoczatku->Dlugosc(), 0, 'f', 2));
    EXPECT_EQ(ui->messages().size(), 1);
}

// The state of bWyznacz is what locks the other actions. It is switched by hand here, so no
// request has to be kept waiting.
TEST_F(PrzedzOknoWyniki, TheResultButtonsWorkOnlyWhileWyznaczIsEnabled)
{
    opcje(false);
    auto w = okno();
    w->UstawPojazd(1);
    wyznacz(*w);
    const int i = linia(*w, kNaglowek, 1);
    ASSERT_GE(i, 0);
    int adresy = 0, trasy = 0, uwagiPytane = 0;
    w->WyborZrodlaAdresow = [&] {
        ++adresy;
        return ZrodloAdresow::SerwerMapy;
    };
    w->UslugiAdresow.SerwerMapy = [](std::vector<TRekZapytanieAdresu> &) {
        return 0;
    };
    // A result of -1 is a cancelled choice, as the empty result of the note dialog is below.
    // Nothing is recomputed, so index i stays valid for the second round.
    w->WybierzTrase = [&] {
        ++trasy;
        return std::int32_t(-1);
    };
    w->EdytujUwageDialog = [&](const TUwagaWiersza &) -> std::optional<TUwagaWiersza> {
        ++uwagiPytane;
        return std::nullopt;
    };
    // Addresses, saved route, operation report and note, one attempt each.
    const auto wszystkie = [&] {
        w->Button3Click();
        w->BitBtn6Click();
        w->EkranDblClick(i);
        w->EkranDblClick(linia(*w, kPaliwo, 1));
    };
    w->bWyznacz->setEnabled(false);
    wszystkie();
    EXPECT_EQ(adresy + trasy + uwagiPytane + int(raporty.size()), 0);
    w->bWyznacz->setEnabled(true);
    wszystkie();
    // Exactly one of each: the clicks made while the button was disabled were dropped, not kept
    // for later.
    EXPECT_EQ(adresy, 1);
    EXPECT_EQ(trasy, 1);
    EXPECT_EQ(uwagiPytane, 1);
    EXPECT_EQ(raporty.size(), 1u);
}

TEST_F(PrzedzOknoWyniki, ASavedRouteSetsTheVehicleAndItsDaysAndComputes)
{
    opcje(false);
    TOBazaTras trasy;
    trasy.UstawPlik(dir.path() + QStringLiteral("danetras.xml"));
    // the routes the picker reads are these, whatever an earlier test left behind
    TOBazaTras *poprzednia = OBazaTras;
    OBazaTras = &trasy;
    // Puts the global pointer back when the test ends, also when a failed ASSERT leaves early. It
    // is declared after trasy and so destroyed first, which keeps the pointer from outliving the
    // object.
    struct Przywroc
    {
        TOBazaTras *p;
        ~Przywroc() { OBazaTras = p; }
    } przywroc{poprzednia};
    TOWyborZBazyPojedynczy wybor;
    // Creating the picker is enough to register it in the global pointer.
    ASSERT_EQ(OWyborZBazyPojedynczy, &wybor);
    TRekZapisanaTrasa t;
    t.IdPojazdu = 2;
    t.Nazwa = QStringLiteral("Dostawa");
    // 0.3 is 07:12 on the first day and 1.6 is 14:24 on the second; the window is expected to drop
    // the times and show days dzien and dzien + 1.
    t.Od = dzien + 0.3;
    t.Do = dzien + 1.6;
    ASSERT_TRUE(trasy.Dodaj(t));
    const std::int32_t id = trasy.Trasy().back()->Id;
    auto w = okno();
    // a cancelled choice changes nothing
    w->WybierzTrase = [] {
        return std::int32_t(-1);
    };
    w->BitBtn6Click();
    // No request was sent, and -1 still stands for no vehicle.
    EXPECT_EQ(wyslane, 0);
    EXPECT_EQ(w->IdPojazdu, -1);
    w->WybierzTrase = [id] {
        return id;
    };
    // Choosing the route starts the computation by itself, so the flag is cleared here instead of
    // going through wyznacz(), which would press the button.
    w->Zakonczono = false;
    w->BitBtn6Click();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w->Zakonczono; }, 30000));
    EXPECT_EQ(wyslane, 1);
    EXPECT_EQ(w->IdPojazdu, 2);
    EXPECT_EQ(w->ePojazd->text(), nazwy.NazwaPojazdu(2));
    EXPECT_DOUBLE_EQ(w->Od(), dzien);
    EXPECT_DOUBLE_EQ(w->Do(), dzien + 1);
    EXPECT_GE(linia(*w, kNaglowek, 2), 0);
}

TEST_F(PrzedzOknoWyniki, TheDateClipboardCarriesThePeriodAndTheVehicle)
{
    auto a = okno();
    a->UstawPojazd(3);
    a->UstawOkres(dzien - 2, dzien);
    a->Kopiujprzedziadat1Click();
    const Toglowny::TOkresSchowka s = g.SchowekOkresu();
    EXPECT_DOUBLE_EQ(s.Od, dzien - 2);
    // The clipboard holds the end as the last second of the last day, 23:59:59, and pasting turns
    // it back into that day.
    EXPECT_NEAR(s.Do, dzien + 86399 * kSec, 0.01 * kSec);
    EXPECT_EQ(s.IdPojazdu, 3);
    EXPECT_EQ(s.NazwaPojazdu, nazwy.NazwaPojazdu(3));
    // A new window starts with dzien to dzien + 2 and no vehicle, so the values checked below must
    // have come from the clipboard.
    auto b = okno();
    b->Wstawprzedziadat1Click();
    EXPECT_DOUBLE_EQ(b->Od(), dzien - 2);
    EXPECT_DOUBLE_EQ(b->Do(), dzien);
    EXPECT_EQ(b->IdPojazdu, 3);
    EXPECT_EQ(b->ePojazd->text(), nazwy.NazwaPojazdu(3));
}

TEST_F(PrzedzOknoWyniki, IgnorujBrakiAndZSerweraFollowTheSharedState)
{
    opcje(false);
    ASSERT_TRUE(g.ZapiszIgnorujBraki(true));
    {
        auto w = okno();
        EXPECT_TRUE(w->cbIgnorujBraki->isChecked()) << "read from the shared file";
        // The window is never shown here, so isVisible() would be false for every box; isHidden()
        // tells whether a box itself was hidden.
        EXPECT_FALSE(w->cbPominCache->isHidden());
        EXPECT_FALSE(w->cbAutoPrzelicz->isHidden());
        w->UstawPojazd(1);
        w->cbIgnorujBraki->setChecked(false);
        wyznacz(*w);
        // The box was unchecked before the computation; the shared state follows once it has
        // finished.
        EXPECT_FALSE(g.CzytajIgnorujBraki()) << "written by the completion";
        // another report changed it: the next computation reads it again
        ASSERT_TRUE(g.ZapiszIgnorujBraki(true));
        w->ObliczPojazd();
        EXPECT_TRUE(w->cbIgnorujBraki->isChecked());
    }
    g.OpcjeZaaw.setBrakCacheEV(true);
    // With the event cache switched off, a newly made window hides both boxes and also leaves
    // cbPominCache disabled and unchecked.
    auto w = okno();
    EXPECT_TRUE(w->cbPominCache->isHidden());
    EXPECT_FALSE(w->cbPominCache->isEnabled());
    EXPECT_FALSE(w->cbPominCache->isChecked());
    EXPECT_TRUE(w->cbAutoPrzelicz->isHidden());
}

TEST_F(PrzedzOknoWyniki, SeveralVehiclesReportProgressWhileTheyAreComputed)
{
    opcje(true);
    auto w = okno();
    w->UstawPojazdy({1, 2, 3});
    wyznacz(*w);
    EXPECT_GE(w->Postepy, 1) << "the window is painted while the vehicles are computed";
    for (std::int32_t v : {1, 2, 3})
        EXPECT_GE(linia(*w, kNaglowek, v), 0) << v;
    // the summary's columns fit their texts
    ASSERT_GT(w->Podsumowanie.LiczbaWierszy(), 1);
    // Widths are measured in the table's own font, and each cell is checked, so the longest text
    // of a column decides.
    const QFontMetrics fm(w->EkranPods->font());
    for (int c = 0; c < w->Podsumowanie.LiczbaKolumn(); ++c)
        for (int r = 0; r < w->Podsumowanie.LiczbaWierszy(); ++r)
            EXPECT_GE(w->EkranPods->columnWidth(c),
                      fm.horizontalAdvance(w->Podsumowanie.TekstKomorkiPodsumowania(c, r).Tekst))
                    << c << " " << r;
}

TEST_F(PrzedzOknoWyniki, AfterOkreslPrzedzialyTheGridShowsTheDefinitionsAsSavedInTheEditor)
{
    opcje(false);
    auto w = okno();
    w->UstawPojazd(1);
    wyznacz(*w);
    const int przed = int(wiersze(*w).size());
    ASSERT_GT(przed, 0);
    bool edytowano = false;
    // Queued before the click because BitBtn9Click does not return until the modal editor closes;
    // the timer fires in the editor's event loop.
    QTimer::singleShot(0, [&] {
        auto *e = qobject_cast<TOEV_RpPrzedDefPrzedz *>(QApplication::activeModalWidget());
        ASSERT_NE(e, nullptr);
        e->UstawWiersz(0);
        e->eNazwa->setText(QStringLiteral("Jazda dłuższa"));
        e->ZapiszZmiany();
        // The change is applied before reject() closes the editor, so the new name has to survive
        // leaving it that way.
        e->bZastClick();
        edytowano = true;
        e->reject();
    });
    w->BitBtn9Click();
    // An ASSERT failing inside the lambda leaves only the lambda; this flag then stays false and
    // stops the test.
    ASSERT_TRUE(edytowano);
    // Only the name was changed, so the same number of intervals is expected.
    ASSERT_EQ(int(wiersze(*w).size()), przed);
    const int i = linia(*w, kNaglowek, 1);
    ASSERT_GE(i, 0);
    EXPECT_TRUE(
            TekstKomorki(w->Linie, 1, i, true).Tekst.startsWith(QStringLiteral("Jazda dłuższa")));
}

TEST_F(PrzedzOknoWyniki, OptionsRecomputeTheLinesAndAChangeOfModeDropsTheResults)
{
    opcje(false);
    auto w = okno();
    w->UstawPojazd(2);
    wyznacz(*w);
    ASSERT_GT(linia(*w, kDystans, 2), 0);
    // Flips one box in the options and clicks OK or cancel without a modal loop. Name and choice
    // are captured by value, because the window keeps the callback after this helper has returned.
    const auto przelacz = [&](const char *nazwa, bool ok) {
        w->PokazDialog = [nazwa, ok](QDialog &d) {
            auto *o = qobject_cast<TOEV_RpPrzedzOpcje *>(&d);
            ASSERT_NE(o, nullptr);
            auto *b = o->findChild<QCheckBox *>(QString::fromLatin1(nazwa));
            ASSERT_NE(b, nullptr);
            b->setChecked(!b->isChecked());
            (ok ? o->bOK : o->bAnuluj)->click();
        };
        w->BitBtn1Click();
    };
    // "Dystans" off: the rows again, without their distance lines
    przelacz("cbLKM", true);
    EXPECT_EQ(linia(*w, kDystans, 2), -1);
    EXPECT_GT(linia(*w, kCzasy, 2), 0);
    // A row has six lines, and without the distance line five: three intervals give 15 lines.
    EXPECT_EQ(w->Linie.size(), 5 * w->Obliczenia.Przedzialy.size()) << "0, 1, 2, 4 and 5 a row";
    // cancelled: nothing changes
    const std::size_t linie = w->Linie.size();
    przelacz("cbWielePoj", false);
    EXPECT_EQ(w->Linie.size(), linie);
    // "Wiele pojazdów" on: the results go, the text counts the chosen vehicles
    przelacz("cbWielePoj", true);
    EXPECT_TRUE(w->Linie.empty());
    EXPECT_TRUE(w->Obliczenia.Przedzialy.empty());
    // The single vehicle is not carried over into the choice of several, which is still empty.
    EXPECT_EQ(w->ePojazd->text(), QString::fromUtf8("Ilość wybranych: 0"));
    // and off again: the current vehicle stayed
    przelacz("cbWielePoj", true);
    EXPECT_EQ(w->IdPojazdu, 2);
    EXPECT_EQ(w->ePojazd->text(), nazwy.NazwaPojazdu(2));
    // Switching back restored the vehicle but not the results, so they are computed again.
    wyznacz(*w);
    EXPECT_GE(linia(*w, kNaglowek, 2), 0);
}

TEST_F(PrzedzOknoWyniki, TheGridsMenuOffersTheReportAndTheRouteAndHidesDodajDoAutoraportow)
{
    auto w = okno();
    w->show();
    QStringList widoczne;
    // Hidden actions are still in the list, so they are filtered out; the comparison then checks
    // the order as well as the texts.
    for (QAction *a : w->PopupMenu1->actions())
        if (a->isVisible())
            widoczne << a->text();
    EXPECT_EQ(widoczne, (QStringList{QString::fromUtf8("Pokaż raport eksploatacji"),
                                     QString::fromUtf8("Pokaż trasę pojazdu")}));
    // The hidden action is disabled too, so it cannot be triggered in another way.
    EXPECT_FALSE(w->Dodajdoautoraportw1->isEnabled());
}
