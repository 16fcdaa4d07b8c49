// The route animation window's headless part over a recording page: the page start-up in its two
// steps, "Wyznacz", one position followed by the grid, the time bar and the page, the playback
// buttons, the route part, the options file and the page's callbacks.
#include "core/Oglowny.h"
#include "core/PlikIni.h"
#include "core/PozycjaRAW.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "core/Zdarzenie.h"
#include "events/EV_Odczyt.h"
#include "maps/KontenerNagrywajacy.h"
#include "maps/Obsl_Obszary.h"
#include "reporting/animation/NW_AnimacjaTrasy.h"
#include "reporting/animation/RAWDataSource.h"
#include "shell/NW_Suwak.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

using namespace velmo::animacja;

namespace {

// Days are the unit here: the whole part of a time is the date and the fraction the time of day,
// so kDzien + 8 * kGodzina + 3 * kMinuta is 08:03.
constexpr double kDzien = 46090; // 2026-03-09
constexpr double kMinuta = 1.0 / 1440;
constexpr double kGodzina = 1.0 / 24;

// Builds one raw position of vehicle 7. The latitude grows with the time, one degree a day, so
// positions at different times lie at different places; at 08:00 it is 52.4333. The ignition sets
// both the device state and the lowest input bit, so the two agree. The speed is cut to one byte
// and has to stay below 256.
TRekPozycjiRAW surowa(double czas, bool zaplon, int predkosc)
{
    TRekPozycjiRAW r;
    // The explicit type fixes the width written at the offset; for the doubles below it follows
    // from the argument.
    r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetIdPojazdu, 7);
    r.zapisz(TRekPozycjiRAW::kOffsetCzas, czas);
    r.zapisz(TRekPozycjiRAW::kOffsetSzerokosc, 52.1 + czas - kDzien);
    r.zapisz(TRekPozycjiRAW::kOffsetDlugosc, 21.0);
    r.setU8(TRekPozycjiRAW::kOffsetSatelity, 9);
    r.setU8(TRekPozycjiRAW::kOffsetStanUrz, zaplon ? 1 : 0);
    r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetWejscia, zaplon ? 1 : 0);
    r.setU8(TRekPozycjiRAW::kOffsetPredkosc, std::uint8_t(predkosc));
    return r;
}

// Holds the window's logic with no widgets. The page, the data source and the time bar model are
// real objects, and the services the window would provide are lambdas that write down what they
// were asked, so a test reads the outcome from the lists. The logic holds on to the page, the
// source and the bar, so l is declared last and is destroyed before them.
struct Okno
{
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    TKontenerNagrywajacy strona;
    TRAWDataSource zrodlo;
    TNW_SkalaCzasu suwak;
    std::vector<TRekPozycjiRAW> surowe; // what the server answers
    // Counting the downloads is how the tests tell a computation that ran from one that was
    // refused or only moved the bar.
    int pobrania = 0;
    QStringList zdarzenia;                  // the window's services called
    int fokus = -1;                         // the focused grid row
    std::function<void()> wTrakciePobrania; // runs inside the download (the local loop)
    std::vector<std::unique_ptr<TRekObszar>> obszary;
    std::vector<TRouteInfo> podsumowania; // the summaries shown
    QStringList znaczniki;                // "marker index colour" of the chart pages
    std::unique_ptr<TNW_AnimacjaTrasyLogika> l;

    Okno()
    {
        oglowny = &g;
        g.ConfigCfg.AdresStronMap = QStringLiteral("http://127.0.0.1:9/");
        zrodlo.KolejkujPobranie = nullptr;
        // Stands for the server. The count goes up first, then the test's hook runs, and the list
        // is filled last, so whatever the hook calls meets a computation that has begun but has no
        // positions yet. The vehicle and the period are ignored: surowe is returned as it stands.
        zrodlo.PobierzPozycje
                = [this](std::int32_t, TDateTime, TDateTime, std::vector<TRekPozycjiRAW> &lista) {
                      ++pobrania;
                      if (wTrakciePobrania)
                          wTrakciePobrania();
                      lista = surowe;
                      return 0;
                  };
        TNW_AnimacjaTrasyLogika::TUslugi u;
        // The start-up test expects googleDisplayLimit(70) from this pair, the difference between
        // 100 and 30.
        u.limitStron = [] {
            return std::pair<std::int32_t, std::int32_t>{100, 30};
        };
        // Reads the file afresh on each call, so a setting the page has saved in the meantime is
        // seen by the next start-up. The local l hides the member of the same name.
        u.opcjeMapy = [this] {
            QStringList l;
            glowny::CzytajOpcjeCfg(QStringLiteral("mapsWQAnimOption_"), l);
            return l;
        };
        u.otworzStrone = [this](const QString &a) {
            zdarzenia << u"otworz " + a;
        };
        u.stylStrony = [this] {
            zdarzenia << QStringLiteral("styl");
        };
        // The caption comes first in the record, so a test looks for "Animacja trasy: Nie wybrano
        // pojazdu" or filters by the caption alone.
        u.komunikat = [this](const QString &t, const QString &c) {
            zdarzenia << c + u": " + t;
        };
        // The coordinates are dropped; the record keeps the number of the menu.
        u.otworzMenu = [this](int t, int, int) {
            zdarzenia << u"menu " + QString::number(t);
        };
        u.nazwaPojazdu = [](std::int32_t id) {
            return id == 7 ? QStringLiteral("WX 7") : QString();
        };
        // Vehicle 7 alone has an icon; for other numbers the empty result makes the logic fall
        // back on its default. The colours are given with blue in the high byte, so 0x0000FF is
        // red and reaches the page as 16711680, which is 0xFF0000.
        u.ikonyPojazdu
                = [](std::int32_t id) -> std::optional<std::pair<std::int32_t, std::int32_t>> {
            if (id != 7)
                return std::nullopt;
            std::int32_t a = 0, b = 0;
            Robocze::IkonaPojazduKoduj(0x0000FF, 0xFFFFFF, 3, a, b); // red shade (BGR), icon 3
            return std::pair{a, b};
        };
        u.nazwaIkony = [](int n) {
            return n == 3 ? QStringLiteral("0003bus") : QStringLiteral("0001truck");
        };
        // Behaves like the grid: a row that already has the focus gives false and no notice, a new
        // one is stored and then announced to the logic. The row has to be stored before the
        // notice, so that a request for the same row made during it ends at the first check
        // instead of going round again.
        u.fokusWiersza = [this](int w) {
            if (w == fokus)
                return false;
            fokus = w;
            l->FokusZmieniony(w);
            return true;
        };
        // A null position means that the detail grid is emptied. Six decimals are enough to tell
        // the positions apart, as one minute is about 0.000694 of a day.
        u.pokazPozycje = [this](const TRekZdarzenieStare *p) {
            zdarzenia << (p ? u"pozycja " + QString::number(p->Czas(), 'f', 6)
                            : QStringLiteral("pusto"));
        };
        // The pointer leads to the fixture's own list, so areas added later in a test are seen
        // without setting the service again.
        u.obszary = [this] {
            return &obszary;
        };
        u.pokazPodsumowanie = [this](const TRouteInfo &r) {
            podsumowania.push_back(r);
        };
        // The colour is written as six hexadecimal digits with leading zeros, so blue reads
        // 0000ff; an index of -1 is a marker taken away.
        u.znacznik = [this](int z, int i, std::uint32_t k) {
            znaczniki << QStringLiteral("%1 %2 %3").arg(z).arg(i).arg(k, 6, 16, QChar(u'0'));
        };
        // The services refer to l through the fixture, and l is empty until this line has
        // finished, so none that uses it may be called from the constructor.
        l = std::make_unique<TNW_AnimacjaTrasyLogika>(strona, zrodlo, suwak, std::move(u));
    }
    // This body runs before the members are destroyed, so l is destroyed with oglowny already null
    // and its destructor must not need it.
    ~Okno() { oglowny = nullptr; }

    // The four numbers stand for the form's panel widths and heights in the order the options file
    // test shows: the first is LeftPanel, the third InfoPanel and the fourth RoutePanel.
    void utworz() { l->FormCreate(TPanele{310, 190, 360, 170}); }
    // created, the page loaded and initialized, the scripts so far forgotten
    void gotowa()
    {
        utworz();
        l->DocumentComplete();
        // An ASSERT in a helper ends the helper alone; the test would go on with a page that is
        // not ready.
        ASSERT_TRUE(strona.Wywolaj(QStringLiteral("SetIntValue"),
                                   {QStringLiteral("mapInitialized"), 1}));
        strona.WyczyscSkrypty();
        // The markers and the summaries are not cleared here, so a test that looks at them counts
        // from the start.
        zdarzenia.clear();
    }
    // positions every minute from 08:00, driving
    void pozycje(int n)
    {
        // A further call replaces the earlier positions instead of adding to them.
        surowe.clear();
        // The speed 40 + i is different for each row and fits its byte up to i = 215; the longest
        // list used here, 90 positions, ends at 129.
        for (int i = 0; i < n; ++i)
            surowe.push_back(surowa(kDzien + 8 * kGodzina + i * kMinuta, true, 40 + i));
    }
    // Sets the vehicle before the period and then presses the button. The period goes straight
    // into the logic's fields, without the checks an edit control might make, so a test can also
    // pass a reversed one.
    void wyznacz(std::int32_t id, double od, double do_)
    {
        l->UstawPojazd(id);
        l->OkresOd = od;
        l->OkresDo = do_;
        l->CalcBtnClick();
    }
    // Counts the scripts by how they begin, for calls whose arguments do not matter to the test.
    int ile(const QString &poczatek) const
    {
        int n = 0;
        for (const QString &s : strona.Skrypty())
            n += s.startsWith(poczatek) ? 1 : 0;
        return n;
    }
};

// The option calls of a first start, in the order they are sent: the list is compared as a whole,
// so a new option has to be added at its own place. The values are those written on a first start,
// which are not the ones taken for keys missing from a file.
const QStringList k22 = {
        QStringLiteral("setOptionValue(\"routeWeight\", 4)"),
        QStringLiteral("setOptionValue(\"routeColor\", \"blue\")"),
        QStringLiteral("setOptionValue(\"routeOpacity\", 10)"),
        QStringLiteral("setOptionValue(\"color-0\",\"1DE26F\")"),
        QStringLiteral("setOptionValue(\"color-1\",\"2EE8C2\")"),
        QStringLiteral("setOptionValue(\"color-2\",\"0B74ED\")"),
        QStringLiteral("setOptionValue(\"color-3\",\"B80BED\")"),
        QStringLiteral("setOptionValue(\"color-4\",\"F70431\")"),
        QStringLiteral("setOptionValue(\"speed-0\",25)"),
        QStringLiteral("setOptionValue(\"speed-1\",50)"),
        QStringLiteral("setOptionValue(\"speed-2\",75)"),
        QStringLiteral("setOptionValue(\"speed-3\",95)"),
        QStringLiteral("setOptionValue(\"routeMode\",1)"),
        QStringLiteral("setOptionValue(\"stops\",0)"),
        QStringLiteral("setOptionValue(\"halts\",0)"),
        QStringLiteral("setOptionValue(\"fuel\",0)"),
        QStringLiteral("setOptionValue(\"routeStart\",0)"),
        QStringLiteral("setOptionValue(\"routeEnd\",0)"),
        QStringLiteral("setOptionValue(\"areas\",0)"),
        QStringLiteral("setOptionValue(\"loss\",0)"),
        QStringLiteral("setOptionValue(\"minStopTime\",0)"),
        QStringLiteral("setOptionValue(\"minHaltTime\",0)"),
};

} // namespace

TEST(AnimacjaTrasyStrona, StartUpInTwoStepsWithTheMapTypeKeysOnlyWithApiV2)
{
    struct Przypadek
    {
        bool v2;
        QStringList dokument;
    };
    // With API v2 the map type keys go out before fullInitialize, so the map is created with them.
    // The older page gets neither these nor the display limit.
    const Przypadek przypadki[] = {
            {true,
             {QStringLiteral("useAutocomplete = false"), QStringLiteral("googleDisplayLimit(70)"),
              QStringLiteral("setmapsWQAnimOption(\"hybrid\",1)"),
              QStringLiteral("setmapsWQAnimOption(\"osm\",0)"),
              QStringLiteral("fullInitialize(52.500000,19.250000,7);")}},
            {false,
             {QStringLiteral("useAutocomplete = false"),
              QStringLiteral("fullInitialize(52.500000,19.250000,7);")}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.v2 ? "API v2" : "older page");
        Okno o;
        // The four entries cover the four treatments: hybrid and osm are sent with the document,
        // traffic is held back until the map is ready, and zly must never be sent, as its value is
        // not a plain number and would end up as code inside the script.
        ASSERT_TRUE(o.dir.write(QStringLiteral("mapsWQAnimOption_.cfg"),
                                "hybrid;1;\r\ntraffic;0;\r\nosm;0;\r\nzly;1);alert(1;\r\n"));
        o.g.Config2Cfg.cbGoogleWQ = p.v2;
        o.g.SrodekMapySzer = 52.5;
        o.g.SrodekMapyDl = 19.25;
        o.g.SrodekMapyZoom = 7;
        o.utworz();
        // False means that no automatic request was found at this showing, as no request file has
        // been written.
        EXPECT_TRUE(o.l->FormShow() == false);
        ASSERT_EQ(o.zdarzenia.size(), 1);
        EXPECT_TRUE(o.zdarzenia[0].endsWith(
                p.v2 ? QStringLiteral("/stary_velmo_mapy/animacja_trasy_bostravo.html")
                     : QStringLiteral("/google/gm_animacja_trasy3_mod3.html")))
                << o.zdarzenia[0].toStdString();
        // The first step: the page is loaded but its map does not exist yet, so just the settings
        // it needs for creating the map are sent. MapaZainicjowana has to stay false until the
        // page itself reports back.
        o.l->DocumentComplete();
        EXPECT_EQ(o.zdarzenia.last(), QStringLiteral("styl"));
        EXPECT_EQ(o.strona.Skrypty(), p.dokument);
        EXPECT_FALSE(o.l->MapaZainicjowana);
        // Clearing between the two steps makes the next comparison cover the second step alone.
        o.strona.WyczyscSkrypty();

        ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("SetIntValue"),
                                     {QStringLiteral("mapInitialized"), 1}));
        EXPECT_TRUE(o.l->MapaZainicjowana);
        // first start: halts, losses and areas buttons off
        QStringList oczekiwane = {QStringLiteral("setToolbarOption(\"stops\")"),
                                  QStringLiteral("setToolbarOption(\"fuel\")"),
                                  QStringLiteral("setToolbarOption(\"route-start\")"),
                                  QStringLiteral("setToolbarOption(\"route-end\")")};
        // The traffic layer closes the sequence for both kinds of page, as it needs an initialized
        // map.
        oczekiwane << k22 << QStringLiteral("setmapsWQAnimOption(\"traffic\",0)");
        EXPECT_EQ(o.strona.Skrypty(), oczekiwane);

        // Both calls come again on a page that is already running. Repeating the set-up would send
        // the options a second time, so the script list must stay empty.
        o.strona.WyczyscSkrypty();
        o.l->DocumentComplete();
        o.l->FormShow();
        EXPECT_TRUE(o.strona.Skrypty().isEmpty()) << "an initialized page is set up once";
        EXPECT_EQ(o.zdarzenia.filter(QStringLiteral("otworz")).size(), 1) << "nor loaded again";
    }
}

TEST(AnimacjaTrasyStrona, ToolbarSwitchesAndOptionsFromThePageReachTheNextStartUpAndTheFile)
{
    Okno o;
    o.utworz();
    // The names take different ways: "tb-" names are toolbar buttons, the plain ones route
    // options, and those beginning with mapsWQAnimOption_ belong to the map settings file. The
    // bridge also accepts the unknown name, so the call succeeds and nothing is expected of it.
    for (const auto &[nazwa, v] :
         std::vector<std::pair<QString, int>>{{QStringLiteral("tb-fuel"), 0},
                                              {QStringLiteral("tb-halts"), 1},
                                              {QStringLiteral("routeWeight"), 7},
                                              {QStringLiteral("speed-2"), 80},
                                              {QStringLiteral("min-stop-time"), 300},
                                              {QStringLiteral("stopAnim"), 5},
                                              {QStringLiteral("nieznana"), 9},
                                              {QStringLiteral("mapsWQAnimOption_roadmap"), 1},
                                              {QStringLiteral("mapsWQAnimOption_traffic"), 1}})
        ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("SetIntValue"), {nazwa, v}));
    // "ff0000" is six hexadecimal digits and is taken. The text for color-3 would close the string
    // in the script, so the former value B80BED has to remain.
    for (const auto &[nazwa, v] : std::vector<std::pair<QString, QString>>{
                 {QStringLiteral("routeColor"), QStringLiteral("ff0000")},
                 {QStringLiteral("color-3"), QStringLiteral("\");alert(1);//")},
                 {QStringLiteral("inny"), QStringLiteral("00ff00")}})
        ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("SetStringValue"), {nazwa, v}));
    // the page's own settings went through the bridge into mapsWQAnimOption_.cfg
    o.l->DocumentComplete();
    EXPECT_TRUE(o.strona.Skrypty().contains(QStringLiteral("setmapsWQAnimOption(\"roadmap\",1)")));
    o.strona.WyczyscSkrypty();
    // Runs the second step directly, without the page's mapInitialized, to see what the changed
    // options produce. Fuel was switched off and must be missing, halts were switched on and
    // appear although a first start leaves them out, and stops were not touched.
    o.l->MapaGotowa();
    const QStringList &s = o.strona.Skrypty();
    EXPECT_TRUE(s.contains(QStringLiteral("setmapsWQAnimOption(\"traffic\",1)")));
    EXPECT_FALSE(s.contains(QStringLiteral("setToolbarOption(\"fuel\")")));
    EXPECT_TRUE(s.contains(QStringLiteral("setToolbarOption(\"stops\")")));
    EXPECT_TRUE(s.contains(QStringLiteral("setToolbarOption(\"halts\")")));
    EXPECT_TRUE(s.contains(QStringLiteral("setOptionValue(\"routeWeight\", 7)")));
    EXPECT_TRUE(s.contains(QStringLiteral("setOptionValue(\"routeColor\", \"ff0000\")")));
    EXPECT_TRUE(s.contains(QStringLiteral("setOptionValue(\"color-3\",\"B80BED\")")))
            << "a colour text that is no colour is not taken";
    EXPECT_TRUE(s.contains(QStringLiteral("setOptionValue(\"speed-2\",80)")));
    EXPECT_TRUE(s.contains(QStringLiteral("setOptionValue(\"minStopTime\",300)")));

    // in memory only until the window goes
    velmo::TPlikIni ini;
    ASSERT_TRUE(ini.Czytaj(o.dir.file(QStringLiteral("raporty/animacja_trasy/opcje.ini"))));
    // The first start has written the width 4; the 7 set by the page is not in the file until
    // FormDestroy saves it.
    EXPECT_EQ(ini.CzytajLiczbe(QStringLiteral("TRASA"), QStringLiteral("Grubosc"), -1), 4);
    // The panel sizes are passed in at the end, since the logic has no form to ask. They replace
    // the 310 and 170 given at creation.
    ASSERT_TRUE(o.l->FormDestroy(TPanele{320, 200, 340, 160}));
    ASSERT_TRUE(ini.Czytaj(o.dir.file(QStringLiteral("raporty/animacja_trasy/opcje.ini"))));
    EXPECT_EQ(ini.CzytajLiczbe(QStringLiteral("TRASA"), QStringLiteral("Grubosc"), -1), 7);
    EXPECT_EQ(ini.CzytajTekst(QStringLiteral("TRASA"), QStringLiteral("Kolor"), {}),
              QStringLiteral("ff0000"));
    EXPECT_EQ(ini.CzytajLiczbe(QStringLiteral("PASEK"), QStringLiteral("tankowania"), -1), 0);
    EXPECT_EQ(ini.CzytajLiczbe(QStringLiteral("PANELE"), QStringLiteral("LeftPanel"), -1), 320);
    EXPECT_EQ(ini.CzytajLiczbe(QStringLiteral("PANELE"), QStringLiteral("RoutePanel"), -1), 160);
}

TEST(AnimacjaTrasyOpcje, FirstStartWritesItsValuesAndMissingKeysTakeTheReadDefaults)
{
    Okno o;
    // Creation alone writes the file when there is none, and it does so with the values of a first
    // start.
    o.utworz();
    velmo::TPlikIni ini;
    ASSERT_TRUE(ini.Czytaj(o.dir.file(QStringLiteral("raporty/animacja_trasy/opcje.ini"))));
    EXPECT_EQ(ini.CzytajTekst(QStringLiteral("TRASA"), QStringLiteral("Kolor"), {}),
              QStringLiteral("blue"));
    EXPECT_EQ(ini.CzytajLiczbe(QStringLiteral("POSTOJE"), QStringLiteral("MinCzasPostoj"), -1), 0);
    EXPECT_EQ(ini.CzytajLiczbe(QStringLiteral("PASEK"), QStringLiteral("ubytki"), -1), 0);
    EXPECT_EQ(ini.CzytajLiczbe(QStringLiteral("PANELE"), QStringLiteral("InfoPanel"), -1), 360)
            << "the form's sizes";

    // a file without [POSTOJE], [PASEK] and [PANELE]
    ASSERT_TRUE(o.dir.write(QStringLiteral("raporty/animacja_trasy/opcje.ini"),
                            "[TRASA]\r\nTryb=2\r\nGrubosc=6\r\n"));
    const auto w = CzytajOpcje(FolderOpcji());
    // The result is optional and is read through the arrow below, so an empty one has to stop the
    // test here.
    ASSERT_TRUE(w);
    EXPECT_EQ(w->first.Tryb, 2);
    EXPECT_EQ(w->first.Grubosc, 6);
    EXPECT_EQ(w->first.Kolor, QStringLiteral("0000ff"));
    EXPECT_EQ(w->first.MinCzasPostoj, 120);
    EXPECT_EQ(w->first.MinCzasZatrzymanie, 60);
    EXPECT_EQ(w->first.PasekUbytki, 1);
    EXPECT_EQ(w->first.Kolory[4], QStringLiteral("F70431"));
    EXPECT_EQ(w->second.LeftPanel, 300);
    EXPECT_EQ(w->second.InfoPanel, 350);
    // A folder without the options file gives an empty result, not a set of defaults.
    EXPECT_FALSE(CzytajOpcje(o.dir.file(QStringLiteral("brak"))));
}

TEST(AnimacjaTrasyWyznacz, NothingBeforeTheMapIsReadyThenOnceItIsAndTheTwoMessages)
{
    Okno o;
    o.pozycje(3);
    o.utworz();
    // The click is dropped silently, with no download and no message, as the route could not be
    // drawn yet. The vehicle and the period stay set, which the pending computation below relies
    // on.
    o.wyznacz(7, kDzien, kDzien + 1);
    EXPECT_EQ(o.pobrania, 0) << "before mapInitialized";
    EXPECT_TRUE(o.zdarzenia.filter(QStringLiteral("Animacja trasy")).isEmpty());
    // The flag asks for one computation as soon as the map is ready. It is cleared when it is
    // used, so a later report from the page would not start another.
    o.l->WyznaczPoStarcieMapy = true;
    o.l->DocumentComplete();
    ASSERT_TRUE(
            o.strona.Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("mapInitialized"), 1}));
    EXPECT_EQ(o.pobrania, 1) << "the pending computation runs after the set-up";
    EXPECT_FALSE(o.l->WyznaczPoStarcieMapy);
    EXPECT_TRUE(o.l->DaneWczytane);

    struct P
    {
        std::int32_t id;
        double od, do_;
        QString komunikat; // empty: computed
    };
    // Both -1 and 0 count as no vehicle. A period ending one minute before its start is refused,
    // while one whose two ends are equal is computed, so the comparison must not reject equality.
    const P przypadki[] = {
            {-1, kDzien, kDzien + 1, QStringLiteral("Animacja trasy: Nie wybrano pojazdu")},
            {0, kDzien, kDzien + 1, QStringLiteral("Animacja trasy: Nie wybrano pojazdu")},
            {7, kDzien + 0.5, kDzien + 0.5 - kMinuta,
             QStringLiteral("Animacja trasy: Zły zakres dat")},
            {7, kDzien + 0.5, kDzien + 0.5, QString()},
    };
    for (const P &p : przypadki) {
        o.zdarzenia.clear();
        // The count is compared with its value before the case, since the computation above and
        // the earlier cases have already raised it.
        const int przed = o.pobrania;
        o.wyznacz(p.id, p.od, p.do_);
        if (p.komunikat.isEmpty()) {
            EXPECT_EQ(o.pobrania, przed + 1);
            EXPECT_TRUE(o.zdarzenia.filter(QStringLiteral("Animacja trasy")).isEmpty());
        } else {
            EXPECT_EQ(o.pobrania, przed) << p.komunikat.toStdString();
            EXPECT_EQ(o.zdarzenia.filter(QStringLiteral("Animacja trasy")),
                      QStringList{p.komunikat});
        }
    }
}

TEST(AnimacjaTrasyWyznacz, TheSequenceToThePageAndASecondOneWhileOneRunsIsRefused)
{
    Okno o;
    o.pozycje(4);
    o.gotowa();
    // the window stays live during the download: a second click and the page's calls arrive
    o.wTrakciePobrania = [&o] {
        o.l->CalcBtnClick();
        o.l->StronaWartoscInt("currentIndex", 2);
        o.l->StronaWartoscInt("selectedPointIndex", 1);
    };
    o.wyznacz(7, kDzien, kDzien + 1);
    EXPECT_EQ(o.pobrania, 1);
    const QStringList &s = o.strona.Skrypty();
    // Ten is the full sequence for four positions: stop, icon and clear, four points, createRoute,
    // the range and the first index. The size is asserted because the list is indexed next.
    ASSERT_GE(s.size(), 10);
    EXPECT_EQ(s[0], QStringLiteral("vehicleRouteComp.stopAnimation()"));
    EXPECT_EQ(s[1], QStringLiteral("vehicleRouteComp.setVehicleIcon(\"src=gfx/pojazdy/"
                                   "0003bus.png&fcolor=16777215&bcolor=16711680\")"));
    EXPECT_EQ(s[2], QStringLiteral("vehicleRouteComp.clear()"));
    EXPECT_EQ(o.ile(QStringLiteral("vehicleRouteComp.addRoutePoint(")), 4);
    const int c = int(s.indexOf(QStringLiteral("vehicleRouteComp.createRoute()")));
    // Three calls and four points come before it, so createRoute stands at index 7 or later.
    ASSERT_GT(c, 6);
    // Both ends of the range are indexes that belong to the route: four positions give 0 to 3.
    EXPECT_EQ(s[c + 1], QStringLiteral("vehicleRouteComp.setRouteRange(0, 3)"));
    // then the first row: the time bar on it, the page told once
    EXPECT_EQ(s.mid(c + 2), QStringList{QStringLiteral("vehicleRouteComp.setAnimIndex(0)")});
    EXPECT_EQ(o.fokus, 0);
    EXPECT_TRUE(o.zdarzenia.contains(u"pozycja " + QString::number(kDzien + 8 * kGodzina, 'f', 6)));
    // The bar starts at the beginning of the period, 00:00, and not at the first position. Its end
    // is the last position, 08:03, although the period runs to midnight.
    EXPECT_DOUBLE_EQ(o.suwak.MinCzas, kDzien);
    EXPECT_NEAR(o.suwak.MaksCzas, kDzien + 8 * kGodzina + 3 * kMinuta, 1e-9)
            << "the last position before the period end";

    // an unknown vehicle's icon is the default one; an empty period still closes the route
    o.surowe.clear();
    o.wTrakciePobrania = nullptr;
    o.strona.WyczyscSkrypty();
    o.zdarzenia.clear();
    // Vehicle 8 has neither a name nor an icon of its own. Without positions there are no
    // addRoutePoint calls, but the route is still created, so the old one disappears from the
    // page; the last index is then 0 - 1 = -1. No setAnimIndex follows, as there is no row to
    // stand on.
    o.wyznacz(8, kDzien + 2, kDzien + 3);
    EXPECT_EQ(o.strona.Skrypty(),
              (QStringList{QStringLiteral("vehicleRouteComp.stopAnimation()"),
                           QStringLiteral("vehicleRouteComp.setVehicleIcon(\"src=gfx/pojazdy/"
                                          "0001truck.png&fcolor=16777215&bcolor=16711680\")"),
                           QStringLiteral("vehicleRouteComp.clear()"),
                           QStringLiteral("vehicleRouteComp.createRoute()"),
                           QStringLiteral("vehicleRouteComp.setRouteRange(0, -1)")}));
    EXPECT_EQ(o.zdarzenia, QStringList{QStringLiteral("pusto")}) << "the detail grid emptied";
    EXPECT_DOUBLE_EQ(o.suwak.MaksCzas, kDzien + 3) << "the whole period without positions";
}

TEST(AnimacjaTrasySuwak, WindowLengthsBySpan)
{
    struct P
    {
        double godziny;
        int okno;
    };
    // The number of hours in the period decides how many the bar shows at once: 120 gives 72, 72
    // gives 24, 48 gives 12, 20 gives 4 and 10 gives 2. With 6 hours the window stays as it was.
    // There are no positions, so the whole period is the span.
    for (const P p : {P{72, 24}, P{120, 72}, P{48, 12}, P{20, 4}, P{10, 2}, P{6, 5}}) {
        Okno o;
        o.gotowa();
        // Five is none of the lengths chosen by span, so finding it afterwards proves that the
        // window was left alone.
        o.suwak.UstawOkno(5);
        o.wyznacz(7, kDzien, kDzien + p.godziny * kGodzina);
        EXPECT_EQ(o.suwak.OknoGodzin, p.okno) << p.godziny << " h";
    }
}

TEST(AnimacjaTrasySuwak, OnePositionFollowedWithoutBounce)
{
    Okno o;
    o.pozycje(10);
    o.gotowa();
    o.wyznacz(7, kDzien, kDzien + 1);
    o.strona.WyczyscSkrypty();

    // the user moves the bar between positions 4 and 5: the search's last probe (5) goes to the
    // page once, the grid follows, the bar settles on the position's time
    o.suwak.UstawPozycjeCzasu(kDzien + 8 * kGodzina + 4.5 * kMinuta);
    // UstawPozycjeCzasu changes the model alone; the notice that the user has moved the bar has to
    // be given separately. During it the logic focuses the grid row, which calls back and sets the
    // bar, and the lock keeps that from being taken for another move. It must be open again at the
    // end.
    o.l->SuwakZmiana();
    EXPECT_EQ(o.strona.Skrypty(), QStringList{QStringLiteral("vehicleRouteComp.setAnimIndex(5)")});
    EXPECT_EQ(o.fokus, 5);
    EXPECT_NEAR(o.suwak.PozycjaCzasu, kDzien + 8 * kGodzina + 5 * kMinuta, 1e-9);
    EXPECT_FALSE(o.l->BlokadaSuwaka);

    // a bar move onto the focused row's own time: nothing left behind for the next move
    o.strona.WyczyscSkrypty();
    // Row 5 has the focus already, so the grid gives no notice. A flag set in expectation of that
    // notice would remain and swallow the move to 08:06; both calls in the list show that it does
    // not.
    o.suwak.UstawPozycjeCzasu(kDzien + 8 * kGodzina + 5 * kMinuta);
    o.l->SuwakZmiana();
    o.suwak.UstawPozycjeCzasu(kDzien + 8 * kGodzina + 6 * kMinuta);
    o.l->SuwakZmiana();
    EXPECT_EQ(o.strona.Skrypty(),
              (QStringList{QStringLiteral("vehicleRouteComp.setAnimIndex(5)"),
                           QStringLiteral("vehicleRouteComp.setAnimIndex(6)")}));
    EXPECT_EQ(o.fokus, 6);

    // the grid's own focus change: the page is told once
    o.strona.WyczyscSkrypty();
    // The row is stored before the call because the grid has already moved when it reports a
    // change.
    o.fokus = 2;
    o.l->FokusZmieniony(2);
    EXPECT_EQ(o.strona.Skrypty(), QStringList{QStringLiteral("vehicleRouteComp.setAnimIndex(2)")});

    // the page's current position moves the grid and the bar, nothing goes back to the page
    o.strona.WyczyscSkrypty();
    // Unlike selectedPointIndex below, currentIndex reports where the page's own animation stands,
    // so the answer must not go back to it.
    ASSERT_TRUE(
            o.strona.Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("currentIndex"), 7}));
    EXPECT_EQ(o.fokus, 7);
    EXPECT_NEAR(o.suwak.PozycjaCzasu, kDzien + 8 * kGodzina + 7 * kMinuta, 1e-9);
    EXPECT_TRUE(o.strona.Skrypty().isEmpty());

    // a point clicked in the page moves the bar, which tells the page and the grid
    ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("SetIntValue"),
                                 {QStringLiteral("selectedPointIndex"), 3}));
    EXPECT_EQ(o.strona.Skrypty(), QStringList{QStringLiteral("vehicleRouteComp.setAnimIndex(3)")});
    EXPECT_EQ(o.fokus, 3);
    ASSERT_TRUE(
            o.strona.Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("displayRange"), 8}));
    EXPECT_EQ(o.suwak.OknoGodzin, 8);
    // indexes outside the list change nothing
    o.strona.WyczyscSkrypty();
    // Ten positions have the indexes 0 to 9, so 10 is the first one beyond the end and -1 the
    // first one before the start.
    ASSERT_TRUE(
            o.strona.Wywolaj(QStringLiteral("SetIntValue"), {QStringLiteral("currentIndex"), 10}));
    ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("SetIntValue"),
                                 {QStringLiteral("selectedPointIndex"), -1}));
    EXPECT_EQ(o.fokus, 3);
    EXPECT_TRUE(o.strona.Skrypty().isEmpty());
}

TEST(AnimacjaTrasyZakres, EndChosenFirstOnlyMarksThenTheOrderedPart)
{
    Okno o;
    o.pozycje(10);
    o.gotowa();
    o.wyznacz(7, kDzien, kDzien + 1);
    o.strona.WyczyscSkrypty();
    // The last argument is the position the menu was opened on. The menu item that follows takes
    // it from there, so StronaMenu has to come before the click.
    o.l->StronaMenu(2, 10, 10, 5);
    o.l->RouteEndBarBtnClick();
    EXPECT_EQ(o.l->KoniecZakresu, 5);
    // One end alone is remembered and nothing is sent, as a part needs both.
    EXPECT_EQ(o.ile(QStringLiteral("vehicleRouteComp.setRouteRange")), 0);
    o.l->StronaMenu(2, 10, 10, 8);
    o.l->RouteStartBarBtnClick();
    // The start, 8, lies after the end, 5, so the two are put in order and the page gets 5, 8.
    // value(0) gives an empty text if nothing was sent, which fails the comparison instead of
    // reading outside the list.
    EXPECT_EQ(o.strona.Skrypty().value(0), QStringLiteral("vehicleRouteComp.setRouteRange(5, 8)"));
    // The bar is narrowed to the part, 08:05 to 08:08, and moved to its beginning, as its former
    // position, 08:00, would lie outside.
    EXPECT_NEAR(o.suwak.MinCzas, kDzien + 8 * kGodzina + 5 * kMinuta, 1e-9);
    EXPECT_NEAR(o.suwak.MaksCzas, kDzien + 8 * kGodzina + 8 * kMinuta, 1e-9);
    EXPECT_NEAR(o.suwak.PozycjaCzasu, o.suwak.MinCzas, 1e-9);
    o.strona.WyczyscSkrypty();
    o.l->RouteClearBarBtnClick();
    // Clearing gives the page the whole route back, indexes 0 to 9, and sets both ends to -1, the
    // mark for an end not chosen.
    EXPECT_EQ(o.strona.Skrypty().value(0), QStringLiteral("vehicleRouteComp.setRouteRange(0, 9)"));
    EXPECT_EQ(o.l->PoczatekZakresu, -1);
    EXPECT_EQ(o.l->KoniecZakresu, -1);
}

TEST(AnimacjaTrasyPrzyciski, EachButtonOneCallAndStopOnlyFromTheUser)
{
    Okno o;
    o.gotowa();
    // Pairs a button with the single script it may send. The functions take the logic as an
    // argument because each case needs the one from the test's fixture, which is created outside
    // the table.
    struct P
    {
        std::function<void(TNW_AnimacjaTrasyLogika &)> przycisk;
        QString tekst; // empty: nothing
    };
    const P przypadki[] = {
            {[](auto &l) { l.Odtwarzaj(); }, QStringLiteral("vehicleRouteComp.startAnimation()")},
            {[](auto &l) { l.Pauza(); }, QStringLiteral("vehicleRouteComp.pauseAnimation()")},
            {[](auto &l) { l.Zatrzymaj(true); },
             QStringLiteral("vehicleRouteComp.stopAnimation()")},
            {[](auto &l) { l.Zatrzymaj(false); }, QString()},
            {[](auto &l) { l.DoPrzodu(); },
             QStringLiteral("vehicleRouteComp.setAnimSpeedMulti(1)")},
            {[](auto &l) { l.DoTylu(); }, QStringLiteral("vehicleRouteComp.setAnimSpeedMulti(-1)")},
            {[](auto &l) { l.TrybAnimacji(0); }, QStringLiteral("vehicleRouteComp.setAnimMode(0)")},
            {[](auto &l) { l.TrybAnimacji(1); }, QStringLiteral("vehicleRouteComp.setAnimMode(1)")},
            {[](auto &l) { l.TrybAnimacji(2); }, QStringLiteral("vehicleRouteComp.setAnimMode(2)")},
    };
    for (const P &p : przypadki) {
        o.strona.WyczyscSkrypty();
        p.przycisk(*o.l);
        // The whole list is compared, so a second call from one button would fail as well as a
        // missing one.
        EXPECT_EQ(o.strona.Skrypty(), p.tekst.isEmpty() ? QStringList{} : QStringList{p.tekst});
    }
}

TEST(AnimacjaTrasyStrona, MenusMapPositionAndAreas)
{
    Okno o;
    o.gotowa();
    // Targets 1 to 3 have a menu; 4 and 0 lie on either side of them and open none. The data value
    // 100 + target differs from case to case, so one left over from the previous target would be
    // noticed.
    for (int target : {1, 2, 3, 4, 0}) {
        o.zdarzenia.clear();
        ASSERT_TRUE(
                o.strona.Wywolaj(QStringLiteral("ShowPopupMenu"), {target, 5, 6, 100 + target}));
        EXPECT_EQ(o.l->DaneMenuMapy, 100 + target) << "the data kept for every target";
        EXPECT_EQ(o.zdarzenia, target >= 1 && target <= 3
                                       ? QStringList{u"menu " + QString::number(target)}
                                       : QStringList{});
    }

    // The page's answer holds latitude, longitude and zoom, and they are saved in that order, one
    // to a line. Trimming removes the carriage return that splitting on the line feed may leave.
    ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("GetMapSettings"), {50.5, 18.25, 9}));
    EXPECT_EQ(o.zdarzenia.last(), QStringLiteral("Wykonano: Ustawiono nową pozycję mapy"));
    const QList<QByteArray> linie
            = o.dir.read(QStringLiteral("CenterLocalization.cfg")).split('\n');
    ASSERT_GE(linie.size(), 3);
    EXPECT_EQ(linie[0].trimmed(), "50.5");
    EXPECT_EQ(linie[1].trimmed(), "18.25");
    EXPECT_EQ(linie[2].trimmed(), "9");

    // areas: a quote and a backslash in a name stay inside the string; "_rol_lvl1" and address
    // areas are not sent
    auto obszar = [](std::int32_t id, const QString &nazwa, const QString &k1) {
        auto a = std::make_unique<TRekObszar>();
        a->Id = id;
        a->Nazwa = nazwa;
        a->Kategoria1 = k1;
        // The high byte is blue: FF is blue, 80 green and 40 red, which the page gets in the usual
        // web order as #4080FF.
        a->Kolor = 0x00FF8040; // BGR
        // X is the longitude and Y the latitude. The page receives the corners as latitude,
        // longitude, going round the rectangle from Y1, X1 over Y1, X2 and Y2, X2 to Y2, X1.
        a->X1 = 21.0;
        a->Y1 = 52.0;
        a->X2 = 21.5;
        a->Y2 = 52.5;
        return a;
    };
    // The name has to arrive as one string: its quotes and its backslash each get a backslash in
    // front, otherwise the first quote would end the argument early.
    o.obszary.push_back(obszar(1, QStringLiteral("A \"x\" \\"), QStringLiteral("K")));
    o.obszary.push_back(obszar(2, QStringLiteral("B"), QStringLiteral("_rol_lvl1")));
    o.obszary.push_back(obszar(3, QStringLiteral("C"), QString()));
    // A single entry in Adresy makes this an address area, which is enough for it to be left out
    // although it has corners like the first one.
    o.obszary.back()->Adresy.resize(1);
    o.strona.WyczyscSkrypty();
    o.l->WyslijObszary();
    EXPECT_EQ(o.strona.Skrypty(),
              (QStringList{QStringLiteral("areaComp.addPoly(1,\"A \\\"x\\\" \\\\\",\"#4080FF\", "
                                          "[\"K\", \"\", \"\"])"),
                           QStringLiteral("areaComp.addPointToPoly(52.000000,21.000000)"),
                           QStringLiteral("areaComp.addPointToPoly(52.000000,21.500000)"),
                           QStringLiteral("areaComp.addPointToPoly(52.500000,21.500000)"),
                           QStringLiteral("areaComp.addPointToPoly(52.500000,21.000000)")}));
}

TEST(AnimacjaTrasyAuto, RequestsMoveThePeriodOrOnlyTheBarAndAnUnknownSerialIsIgnored)
{
    Okno o;
    o.pozycje(90); // 08:00 .. 09:29
    o.gotowa();
    // The clock is fixed at noon, so the age of a request does not depend on when the test runs,
    // and a single serial number, 100007, is known; others give vehicle 0.
    o.l->Auto.Teraz = [] {
        return kDzien + 0.5;
    };
    o.l->Auto.IdPojazduZSN = [](std::int32_t sn) {
        return sn == 100007 ? 7 : 0;
    };
    // Writes the request file as its sender would: the moment it was made on the first line, then
    // the serial number and the moment wanted, separated by a semicolon.
    auto zadanie = [&o](double stamp, const QByteArray &z) {
        ASSERT_TRUE(o.dir.write(QStringLiteral("autoLadujAnimacje.cfg"),
                                Robocze::DataCzasTekstXML(stamp) + "\r\n" + z + "\r\n"));
    };
    // Calls the timer's handler n times in a row, so the test needs no waiting.
    auto tiki = [&o](int n) {
        for (int i = 0; i < n; ++i)
            o.l->TiAutoLadujAnimacjeTimer();
    };
    const double t1 = kDzien + 8 * kGodzina + 40 * kMinuta;
    // The file is there before the first showing, for which FormShow returns true; the request for
    // 08:40 that follows is the one the timer has to notice.
    zadanie(kDzien + 0.5, "100007;" + Robocze::DataCzasTekstXML(kDzien + 8 * kGodzina));
    EXPECT_TRUE(o.l->FormShow()) << "the request at the first showing counts as handled";
    zadanie(kDzien + 0.5, "100007;" + Robocze::DataCzasTekstXML(t1));
    tiki(1);
    EXPECT_EQ(o.pobrania, 1);
    EXPECT_EQ(o.l->IdPojazdu, 7);
    // The period is set half an hour to each side of the moment: 08:40 gives 08:10 to 09:10.
    EXPECT_NEAR(o.l->OkresOd, t1 - 30 * kMinuta, 1e-9);
    EXPECT_NEAR(o.l->OkresDo, t1 + 30 * kMinuta, 1e-9);
    // The bar is checked after further ticks, not right after the computation. A position exists
    // for each minute from 08:00, so the one at 08:40 is hit exactly.
    tiki(4);
    EXPECT_NEAR(o.suwak.PozycjaCzasu, t1, 1e-9) << "on the first position not before the moment";

    // 10 minutes later: the period kept, only the bar moved
    zadanie(kDzien + 0.5, "100007;" + Robocze::DataCzasTekstXML(t1 + 10 * kMinuta));
    tiki(2);
    EXPECT_EQ(o.pobrania, 1);
    EXPECT_NEAR(o.suwak.PozycjaCzasu, t1 + 10 * kMinuta, 1e-9);

    // an unknown serial and a stale stamp: no computation, no message
    o.zdarzenia.clear();
    // The serial number gives vehicle 0. Several ticks are run, so a delayed reaction would show
    // as well; neither a download nor a message may follow, as nobody clicked anything.
    zadanie(kDzien + 0.5, "999;" + Robocze::DataCzasTekstXML(t1));
    tiki(6);
    // The request was made 25 hours before the fixed noon and is too old to be followed, although
    // its moment, 08:45, lies in the loaded period.
    zadanie(kDzien + 0.5 - 25 * kGodzina, "100007;" + Robocze::DataCzasTekstXML(t1 + 5 * kMinuta));
    tiki(6);
    EXPECT_EQ(o.pobrania, 1);
    EXPECT_TRUE(o.zdarzenia.isEmpty());
    EXPECT_TRUE(o.l->Auto.OstatnieZadanieAuto.isEmpty())
            << "the stale stamp clears the remembered one";
}

TEST(AnimacjaTrasyPrzyciski, ClosingStopsThePlaybackOnlyWhileDataAreShown)
{
    Okno o;
    o.gotowa();
    // A ready page without data gets no script, since no route is being played.
    o.l->FormClose();
    EXPECT_TRUE(o.strona.Skrypty().isEmpty());
    o.pozycje(2);
    o.wyznacz(7, kDzien, kDzien + 1);
    // The computation itself begins with stopAnimation, so the list is cleared to be certain that
    // the call found below comes from closing.
    o.strona.WyczyscSkrypty();
    o.l->FormClose();
    EXPECT_EQ(o.strona.Skrypty(), QStringList{QStringLiteral("vehicleRouteComp.stopAnimation()")});
}

TEST(AnimacjaTrasyPodsumowanie, WholeRouteAtWyznaczThePartChosenAndAgainWhenTheEventsArrive)
{
    Okno o;
    o.pozycje(10);
    o.gotowa();
    o.wyznacz(7, kDzien, kDzien + 1);
    ASSERT_EQ(o.podsumowania.size(), 1u);
    // Ten positions from 08:00 to 08:09 with the ignition on make nine minutes of driving.
    EXPECT_NEAR(o.podsumowania[0].CzasJazdy, 9 * kMinuta, 1e-9);
    EXPECT_EQ(o.podsumowania[0].ZuzycieAdBlue, 0) << "no full events yet";
    // the route part's ends are cleared by the computation; the first row is the current one
    EXPECT_EQ(o.znaczniki.mid(0, 3),
              QStringList({"1 -1 ff0000", "2 -1 ff0000", "3 0 0000ff"}));

    o.znaczniki.clear();
    o.l->StronaMenu(2, 10, 10, 2);
    o.l->RouteStartBarBtnClick();
    o.l->StronaMenu(2, 10, 10, 6);
    o.l->RouteEndBarBtnClick();
    EXPECT_TRUE(o.znaczniki.contains("1 2 ff0000"));
    EXPECT_TRUE(o.znaczniki.contains("2 6 ff0000"));
    // Two clicks, one new summary: choosing the start alone only sets its marker, and the figures
    // follow when the end is known. Positions 2 to 6 are four minutes.
    ASSERT_EQ(o.podsumowania.size(), 2u);
    EXPECT_NEAR(o.podsumowania[1].CzasTrwania, 4 * kMinuta, 1e-9);

    // the events arrive: the part's summary again, now with the AdBlue figures
    auto zdarzenie = [](double minuta, std::int16_t poziom) {
        TRekZdarzenie e;
        e.UstawCzas(kDzien + 8 * kGodzina + minuta * kMinuta);
        e.UstawPoziomAdBlue(poziom);
        return e;
    };
    // The events are put into the reader and then announced, as if their reading had just ended.
    // The part's two levels are 48 at minute 2 and 41 at minute 7: the part ends at minute 6,
    // where there is no event, and the expected 7 is 48 - 41.
    o.zrodlo.CzytnikZdarzen->Zdarzenia = {zdarzenie(0, 50), zdarzenie(2, 48), zdarzenie(7, 41),
                                          zdarzenie(9, 40)};
    o.l->ZdarzeniaWczytane();
    ASSERT_EQ(o.podsumowania.size(), 3u);
    // The length is still four minutes, so the arriving events recompute the chosen part and do
    // not fall back to the whole route.
    EXPECT_NEAR(o.podsumowania[2].CzasTrwania, 4 * kMinuta, 1e-9);
    EXPECT_EQ(o.podsumowania[2].ZuzycieAdBlue, 7);

    o.l->RouteClearBarBtnClick();
    // Without a part the first and the last event count: 50 - 40 = 10.
    EXPECT_EQ(o.podsumowania.back().ZuzycieAdBlue, 10) << "the whole route again";
}
