// The parameter tables of the eco-driving analysis page, painted on the recording device: the
// colour rules of every table on a group of three vehicles, the first speed band that would be
// negative, the engine group of the consumption table, the sums of a driver row, the tables a row
// without the needed figures leaves out, the cells of one table at their exact places and the
// slices of the five pies; the settings as the report's names cache gives them.
#include "core/Oglowny.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "ecodriving/eco/TabeleParametrowEco.h"
#include "events/CacheDanychB.h"
#include "server/ZrodloPojazdow.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <map>
#include <set>

using namespace TabeleEco;
using velmo::test::DrawOp;
using velmo::test::RecordingPaintDevice;

namespace {

constexpr double kTabMinuta = 1.0 / 1440;
// a span of whole minutes that stays whole after the conversion to days
double tabMinuty(int m)
{
    return m * kTabMinuta + 1e-9;
}

const QColor kTabR(255, 0, 0), kTabG(0, 128, 0), kTabW(255, 255, 255), kTabH(240, 240, 240),
        kTabB(0, 0, 255), kTabY(255, 255, 0), kTabK(0, 0, 0);

// The figures of one vehicle of the fixtures; everything else of its summary is 0.
struct TabPojazd
{
    const char *nazwa;
    std::int32_t id;
    double zuzycie = 0;                    // counter consumption, L/100km
    int hamulecMin = 0;                    // active minutes of "Hamulec nożny"
    std::int32_t przysp = 0, ham = 0;      // acceleration and braking seconds
    std::int32_t gazK = 0, gazD = 0;       // throttle seconds under 5 s, at least 5 s
    std::int32_t liczbaK = 0, liczbaD = 0; // their presses
    std::array<std::int32_t, 3> pasma{};   // seconds of speed bands 1..3
    std::array<std::int32_t, 5> obroty{};  // the engine-speed classes
    double paliwo = 0, paliwoJalowe = 0;   // counter litres
    int jalowyMin = 0;
    std::int32_t tempomat = 0; // metres
    std::int32_t dystans = 100000;
    int jazdaMin = 100;
};

std::unique_ptr<TRekWybPojazd> tabWiersz(const TabPojazd &v)
{
    auto r = std::make_unique<TRekWybPojazd>();
    r->Nazwa = QString::fromUtf8(v.nazwa);
    r->IdPojazdu = v.id;
    r->Marka = "MAN";
    r->Model = "TGX";
    r->TypSilnik = "ciągnik D26";
    r->ProcentDanych = 100;
    r->Parametr(1).Wartosc = v.zuzycie * 100 / 30;
    TRekEV_PodsumowanieOgolne &s = r->Podsumowanie;
    s.UstawDystans(v.dystans);
    s.UstawCzasJazdy(tabMinuty(v.jazdaMin));
    s.UstawSrednieZuzycieLicznik(v.zuzycie);
    TStatystykaWejscia we;
    we.CzasWlaczenia = tabMinuty(v.hamulecMin);
    s.UstawStatystykaWejscia(3, we);
    s.UstawSumaLicznik492(v.przysp);
    s.UstawSumaLicznik494(v.ham);
    s.UstawPedalKrotkoCzas(v.gazK);
    s.UstawPedalDlugoCzas(v.gazD);
    s.UstawPedalKrotkoLiczba(v.liczbaK);
    s.UstawPedalDlugoLiczba(v.liczbaD);
    for (int b = 1; b <= 3; ++b)
        s.UstawCzasWPrzedziale(b, v.pasma[std::size_t(b - 1)]);
    for (int c = 1; c <= 5; ++c)
        s.UstawCzasWKategorii(c, v.obroty[std::size_t(c - 1)]);
    s.UstawZuzycieLicznik(v.paliwo);
    s.UstawPaliwoJalowyLicznik(v.paliwoJalowe);
    s.UstawCzasJalowy(tabMinuty(v.jalowyMin));
    s.UstawDystansTempomat(v.tempomat);
    return r;
}

// Input 3 is "Hamulec nożny", 5 "Tempomat" and 7 "ABS" of every vehicle, unless a test says
// otherwise; the norm is 30 L/100km; the limits 50, 72 and 90 km/h.
struct TabKontekst
{
    std::map<std::int32_t, std::map<QString, int>> wejscia;
    std::map<std::int32_t, std::uint16_t> normy;
    std::map<std::int32_t, TLimityPredkosciEco> limity;
    ListaWierszyEco *wiersze = nullptr;

    TKontekstTabelEco operator()() const
    {
        TKontekstTabelEco k;
        k.Wiersze = wiersze;
        k.Norma = [this](std::int32_t id) -> std::uint16_t {
            const auto it = normy.find(id);
            return it == normy.end() ? 300 : it->second;
        };
        k.Limity = [this](std::int32_t id) {
            const auto it = limity.find(id);
            return it == limity.end() ? TLimityPredkosciEco{50, 72, 90} : it->second;
        };
        k.NumerWejscia = [this](const QString &nazwa, std::int32_t id) {
            const auto it = wejscia.find(id);
            if (it == wejscia.end()) {
                static const std::map<QString, int> domyslne{{QStringLiteral("Hamulec nożny"), 3},
                                                             {QStringLiteral("Tempomat"), 5},
                                                             {QStringLiteral("ABS"), 7}};
                const auto w = domyslne.find(nazwa);
                return w == domyslne.end() ? 0 : w->second;
            }
            const auto w = it->second.find(nazwa);
            return w == it->second.end() ? 0 : w->second;
        };
        return k;
    }
};

struct TabObraz
{
    RecordingPaintDevice dev{QSize(450, 260)};

    // The rectangle drawn at (x, y), or nullptr.
    const DrawOp *komorka(int x, int y) const
    {
        for (const DrawOp &op : dev.ops)
            if (op.kind == DrawOp::Rect && int(op.rect.x()) == x && int(op.rect.y()) == y)
                return &op;
        return nullptr;
    }
    // The text drawn inside the cell at (x, y); empty when none.
    QString tekst(int x, int y) const
    {
        if (!komorka(x, y))
            return QStringLiteral("<no cell>");
        const DrawOp *t = tekstOp(x, y);
        return t ? t->text : QString();
    }
    const DrawOp *tekstOp(int x, int y) const
    {
        const DrawOp *c = komorka(x, y);
        if (!c)
            return nullptr;
        const QRectF r = c->rect.adjusted(0, 0, 1, 1);
        for (const DrawOp &op : dev.ops)
            if (op.kind == DrawOp::Text && r.contains(op.baseline))
                return &op;
        return nullptr;
    }
    // The fills of the column at x from the table's top down, one letter each: R red, G green,
    // W white, H the header colour, B blue, Y yellow, ? anything else.
    std::string kolumna(int x) const
    {
        std::map<int, QColor> wg;
        for (const DrawOp &op : dev.ops)
            if (op.kind == DrawOp::Rect && int(op.rect.x()) == x)
                wg[int(op.rect.y())] = op.fill;
        std::string s;
        for (const auto &[y, c] : wg) {
            s += c == kTabR   ? 'R'
                 : c == kTabG ? 'G'
                 : c == kTabW ? 'W'
                 : c == kTabH ? 'H'
                 : c == kTabB ? 'B'
                 : c == kTabY ? 'Y'
                              : '?';
        }
        return s;
    }
};

void tabRysuj(TabObraz &o, TSekcjaParametru &s, TRekWybPojazd &r, const TKontekstTabelEco &k)
{
    QPainter p(&o.dev);
    RysujTabeleParametru(p, s, r, k);
}

// A good, a bad and a middling vehicle, the same make, model and engine.
ListaWierszyEco tabTrzy()
{
    ListaWierszyEco w;
    const TabPojazd a{.nazwa = "A",
                      .id = 1,
                      .zuzycie = 25,
                      .hamulecMin = 2,
                      .przysp = 300,
                      .ham = 600,
                      .gazK = 60,
                      .liczbaK = 2,
                      .pasma = {600, 300, 60},
                      .obroty = {100, 200, 600, 80, 20},
                      .paliwo = 20,
                      .paliwoJalowe = 1,
                      .jalowyMin = 10,
                      .tempomat = 50000};
    const TabPojazd b{.nazwa = "B",
                      .id = 2,
                      .zuzycie = 35,
                      .hamulecMin = 8,
                      .przysp = 1200,
                      .ham = 600,
                      .gazK = 600,
                      .gazD = 300,
                      .liczbaK = 20,
                      .liczbaD = 5,
                      .pasma = {1200, 1200, 1200},
                      .obroty = {200, 300, 300, 100, 100},
                      .paliwo = 40,
                      .paliwoJalowe = 5,
                      .jalowyMin = 60,
                      .tempomat = 10000};
    // the norm itself: not above it; idle, low and optimal equal to the group's shares; the group's
    // share exactly
    const TabPojazd c{.nazwa = "C",
                      .id = 3,
                      .zuzycie = 30,
                      .hamulecMin = 5,
                      .przysp = 600,
                      .ham = 600,
                      .gazK = 300,
                      .gazD = 120,
                      .liczbaK = 10,
                      .liczbaD = 2,
                      .pasma = {800, 600, 300},
                      .obroty = {150, 250, 450, 100, 50},
                      .paliwo = 30,
                      .paliwoJalowe = 4,
                      .jalowyMin = 20,
                      .tempomat = 30000};
    for (const TabPojazd *v : {&a, &b, &c})
        w.push_back(tabWiersz(*v));
    return w;
}

TSekcjaParametru tabSekcja(int k, const ListaWierszyEco &wiersze)
{
    TSekcjaParametru s;
    s.IdParametru = k;
    for (const auto &r : wiersze)
        s.Pojazdy.push_back(r.get());
    return s;
}

} // namespace

TEST(TabeleParametrowEco, ColourRulesOfEveryTable)
{
    struct Case
    {
        int k;
        int wiersz; // 0 A (good), 1 B (bad), 2 C (middling, with the ties)
        int x;      // the value column
        const char *kolory;
    };
    const Case cases[] = {
            // the norm, then consumption, the engine group's and the place: red above the norm
            {1, 0, 120, "WGGG"},
            {1, 1, 120, "WRRR"},
            {1, 2, 120, "WGGG"},
            // main brake 20 %, 80 %, 50 % against the group's 50 %
            {2, 0, 280, "WWGGGG"},
            {2, 1, 280, "WWRRRR"},
            {2, 2, 280, "WWGGGG"},
            // smooth driving 85 %, 70 %, 80 % against the group's 78.3 %
            {3, 0, 200, "WWWG"},
            {3, 1, 200, "WWWR"},
            {3, 2, 200, "WWWG"},
            {4, 0, 220, "HWGGGGG"},
            {4, 1, 220, "HWRRRRR"},
            {4, 2, 220, "HWGGGGG"},
            // the lowest band 84 %, 40 %, 71.7 % against 65.2 %; the others below the group but B
            {5, 0, 170, "HWRGGG"},
            {5, 1, 170, "HWGRRR"},
            {5, 2, 170, "HWRGGG"},
            {6, 0, 200, "WWWWW"},
            {6, 1, 200, "WWWWW"},
            // C: idle, low and optimal equal the group (green), high above it
            {7, 0, 200, "HGGGGGW"},
            {7, 1, 200, "HRRRRRW"},
            {7, 2, 200, "HGGGRGW"},
            {8, 2, 200, "HGGGRGW"},
            // C burns more idle fuel than the group's average, idles shorter
            {9, 0, 200, "HWGGG"},
            {9, 1, 200, "HWRRR"},
            {9, 2, 200, "HWRGG"},
            // cruise 50 %, 10 %, 30 % against the group's 30 %
            {10, 0, 280, "WWGW"},
            {10, 1, 280, "WWRW"},
            {10, 2, 280, "WWGW"},
    };
    for (const Case &c : cases) {
        ListaWierszyEco w = tabTrzy();
        TabKontekst kk;
        kk.wiersze = &w;
        TSekcjaParametru s = tabSekcja(c.k, w);
        TabObraz o;
        tabRysuj(o, s, *w[std::size_t(c.wiersz)], kk());
        EXPECT_EQ(o.kolumna(c.x), c.kolory) << "parameter " << c.k << " row " << c.wiersz;
        // every coloured value cell writes white, every white one black
        for (const DrawOp &op : o.dev.ops) {
            if (op.kind != DrawOp::Rect || int(op.rect.x()) != c.x)
                continue;
            const DrawOp *t = o.tekstOp(c.x, int(op.rect.y()));
            if (!t)
                continue;
            const bool kolorowa = op.fill == kTabR || op.fill == kTabG;
            EXPECT_EQ(t->pen, kolorowa ? kTabW : kTabK)
                    << "parameter " << c.k << " " << t->text.toStdString();
        }
    }
}

TEST(TabeleParametrowEco, FiguresOfTheGroupOfThree)
{
    struct Case
    {
        int k, wiersz, x, y;
        const char *tekst;
    };
    const Case cases[] = {
            {2, 1, 280, 110, "100 km"},
            {2, 1, 280, 129, "10.00 km"}, // braking 600 of 6000 s
            {2, 1, 280, 148, "8.00 km"},  // 8 minutes of the main brake
            {2, 1, 280, 167, "80.0%"},
            {2, 1, 280, 186, "2.00 km"},
            {2, 1, 280, 205, "20.0%"},
            {3, 0, 200, 110, "100.0 km"}, // no integer km here
            {3, 0, 200, 129, "5.00 km  (5.00%)"},
            {3, 0, 200, 148, "10.00 km  (10.00%)"},
            {3, 0, 200, 167, "85.0 km  (85.0%)"},
            {4, 1, 220, 110, "Dla pojazdu"},
            {4, 1, 319, 110, "Średnia grupowa"},
            {4, 1, 220, 148, "15.0 km  (15.0%)"}, // 900 s of 6000
            {4, 1, 319, 148, "7.67%"},            // 1380 s of 18000
            {4, 1, 220, 205, "20.0 /100km"},
            {4, 1, 319, 205, "10.7 /100km"}, // 32 presses in 300 km
            {5, 0, 1, 148, "Dystans V<50km/h"},
            {5, 0, 1, 205, "Dystans V>90km/h"},
            {5, 0, 170, 148, "84.0 km  (84.0%)"}, // 6000 - 960 s
            {6, 1, 200, 129, "90 km/h"},
            {7, 0, 200, 167, "60.0%"},
            {7, 0, 299, 167, "45.0%"},
            {9, 1, 200, 129, "40.0L"},
            {9, 1, 299, 129, "30.0L"},
            {9, 1, 200, 167, "01h 00m"},
            {9, 1, 299, 167, "00h 30m"},
            {9, 1, 299, 186, "01h 40m"},
            {10, 2, 280, 129, "30.0 km"},
            {10, 2, 280, 167, "30.0%"},
    };
    for (const Case &c : cases) {
        ListaWierszyEco w = tabTrzy();
        TabKontekst kk;
        kk.wiersze = &w;
        TSekcjaParametru s = tabSekcja(c.k, w);
        TabObraz o;
        tabRysuj(o, s, *w[std::size_t(c.wiersz)], kk());
        EXPECT_EQ(o.tekst(c.x, c.y), QString::fromUtf8(c.tekst))
                << "parameter " << c.k << " at " << c.x << "," << c.y;
    }
}

TEST(TabeleParametrowEco, ABandThatWouldBeNegativeShowsNothing)
{
    ListaWierszyEco w;
    TabPojazd v{"A", 1};
    v.pasma = {3000, 2000, 2000}; // 7000 s in the three upper bands of 6000 s of driving
    w.push_back(tabWiersz(v));
    TabPojazd n{"B", 2};
    n.pasma = {600, 300, 60};
    w.push_back(tabWiersz(n));
    w[0]->Podsumowanie.UstawCzasWPrzedziale(0, 999);
    TabKontekst kk;
    TSekcjaParametru s = tabSekcja(5, w);
    TabObraz o;
    tabRysuj(o, s, *w[0], kk());
    EXPECT_EQ(o.tekst(170, 148), "0.00 km  (0.00%)");
    EXPECT_EQ(o.tekst(170, 167), "50.0 km  (50.0%)");
    // the first band's seconds are written back, at least 0, for every row of the group
    EXPECT_EQ(w[0]->Podsumowanie.CzasWPrzedziale(0), 0);
    EXPECT_EQ(w[1]->Podsumowanie.CzasWPrzedziale(0), 6000 - 960);
    EXPECT_EQ(o.tekst(289, 148), "42.0%"); // 5040 s of the group's 12000
}

TEST(TabeleParametrowEco, EngineGroupAverageAndPlace)
{
    struct Case
    {
        const char *what;
        int pokazany;
        const char *srednia, *miejsce;
    };
    // X 25, Y 35, Z 30 form the group; W another model, V too little data, U without a value
    const Case cases[] = {
            {"the lowest consumption", 0, "30.0 L/100km", "1/3"},
            {"the highest", 1, "30.0 L/100km", "3/3"},
            {"between", 2, "30.0 L/100km", "2/3"},
            {"another model is a group of its own", 3, "10.00 L/100km", "1/1"},
    };
    for (const Case &c : cases) {
        ListaWierszyEco w;
        for (const auto &[nazwa, id, l] :
             std::vector<std::tuple<const char *, int, double>>{{"X", 1, 25},
                                                                {"Y", 2, 35},
                                                                {"Z", 3, 30},
                                                                {"W", 4, 10},
                                                                {"V", 5, 5},
                                                                {"U", 6, 1}}) {
            TabPojazd v{nazwa, id};
            v.zuzycie = l;
            w.push_back(tabWiersz(v));
        }
        w[3]->Model = "TGS";
        w[4]->ProcentDanych = 70;
        w[5]->Parametr(1).Wartosc = TParametrEco::kBrak;
        TabKontekst kk;
        kk.wiersze = &w;
        // the section holds only the shown row: the engine group is taken from all rows
        TSekcjaParametru s;
        s.IdParametru = 1;
        s.Pojazdy = {w[std::size_t(c.pokazany)].get()};
        TabObraz o;
        tabRysuj(o, s, *w[std::size_t(c.pokazany)], kk());
        EXPECT_EQ(o.tekst(120, 148), c.srednia) << c.what;
        EXPECT_EQ(o.tekst(120, 167), c.miejsce) << c.what;
        if (c.pokazany != 3) {
            EXPECT_DOUBLE_EQ(w[1]->ZuzycieGrupowe, 35) << c.what;
            EXPECT_DOUBLE_EQ(w[4]->ZuzycieGrupowe, 0) << c.what << ": not in the group";
        }
    }

    // without a norm: 0.00 L/100km and red unless nothing was burnt
    for (const double l : {25.0, 0.0}) {
        ListaWierszyEco w;
        TabPojazd v{"X", 1};
        v.zuzycie = l;
        w.push_back(tabWiersz(v));
        TabKontekst kk;
        kk.wiersze = &w;
        kk.normy[1] = 0;
        TSekcjaParametru s = tabSekcja(1, w);
        TabObraz o;
        tabRysuj(o, s, *w[0], kk());
        EXPECT_EQ(o.tekst(120, 110), "0.00 L/100km");
        EXPECT_EQ(o.kolumna(120), l > 0 ? "WRRR" : "WGGG") << l;
    }
}

namespace {

// A driver who drove vehicle 1 (all inputs, limits 50/72/90, norm 30) and vehicle 2 (no inputs
// at all, limits 40/60/80, no norm).
std::unique_ptr<TRekWybPojazd> tabKierowca()
{
    auto d = std::make_unique<TRekWybPojazd>();
    d->Kierowca = true;
    d->Nazwa = "Kowalski Jan";
    d->IdPojazdu = -1;
    d->SN = -1;
    const TabPojazd v1{.nazwa = "Bus 1",
                       .id = 1,
                       .zuzycie = 33,
                       .hamulecMin = 5,
                       .ham = 600,
                       .pasma = {600, 0, 0},
                       .obroty = {100, 100, 600, 100, 100},
                       .paliwo = 30,
                       .tempomat = 20000};
    const TabPojazd v2{.nazwa = "Bus 2",
                       .id = 2,
                       .zuzycie = 20,
                       .hamulecMin = 10,
                       .ham = 600,
                       .pasma = {0, 0, 600},
                       .obroty = {0, 0, 1000, 0, 0},
                       .paliwo = 12.5,
                       .tempomat = 50000,
                       .dystans = 50000,
                       .jazdaMin = 50};
    for (const TabPojazd *v : {&v1, &v2})
        d->PojazdyKierowcy.push_back(tabWiersz(*v));
    d->PojazdyKierowcy[0]->Podsumowanie.UstawMaxPredkosc(95);
    d->PojazdyKierowcy[1]->Podsumowanie.UstawMaxPredkosc(112);
    d->PojazdyKierowcy[0]->Podsumowanie.UstawLiczbaAlarmowPredkosci(3);
    d->PojazdyKierowcy[1]->Podsumowanie.UstawLiczbaAlarmowPredkosci(4);
    d->PojazdyKierowcy[0]->Podsumowanie.UstawMaxObroty(2100);
    d->PojazdyKierowcy[1]->Podsumowanie.UstawMaxObroty(2600);
    for (const auto &v : d->PojazdyKierowcy) {
        TStatystykaWejscia abs;
        abs.Wlaczenia = 4;
        v->Podsumowanie.UstawStatystykaWejscia(7, abs);
    }
    return d;
}

} // namespace

TEST(TabeleParametrowEco, DriverRowsSumTheirVehicles)
{
    struct Case
    {
        int k, x, y;
        const char *tekst;
    };
    const Case cases[] = {
            // one line per vehicle in the driver's order; no norm gives 0.00 %
            {1, 1, 110, "Pojazd"},
            {1, 120, 110, "% normy"},
            {1, 1, 129, "Bus 1"},
            {1, 120, 129, "110.0%"},
            {1, 1, 148, "Bus 2"},
            {1, 120, 148, "0.00%"},
            // the vehicle without "Hamulec nożny" adds nothing
            {2, 280, 110, "100 km"},
            {2, 280, 148, "5.00 km"},
            // summed distances; the bands at the limits of the first vehicle
            {5, 170, 110, "Dla kierowcy"},
            {5, 170, 129, "150 km"},
            {5, 1, 148, "Dystans V<50km/h"},
            {5, 170, 148, "130.0 km  (86.7%)"},
            {5, 170, 205, "10.00 km  (6.67%)"},
            // overspeeds summed, the largest maximum, the first vehicle's limit, ABS of vehicle 1
            {6, 200, 110, "7"},
            {6, 200, 129, "90 km/h"},
            {6, 200, 148, "112 km/h"},
            {6, 200, 167, "112 km/h"},
            {6, 200, 186, "4"},
            {7, 200, 167, "80.0%"}, // 1600 of 2000
            {7, 200, 224, "2600rpm"},
            {9, 200, 129, "42.5L"},
            {9, 200, 186, "02h 30m"},
            {10, 280, 110, "100 km"},
            {10, 280, 129, "20.0 km"},
    };
    for (const Case &c : cases) {
        ListaWierszyEco w;
        w.push_back(tabKierowca());
        TabKontekst kk;
        kk.wiersze = &w;
        kk.normy[2] = 0;
        kk.limity[2] = {40, 60, 80};
        kk.wejscia[2] = {};
        TSekcjaParametru s = tabSekcja(c.k, w);
        TabObraz o;
        tabRysuj(o, s, *w[0], kk());
        EXPECT_EQ(o.tekst(c.x, c.y), QString::fromUtf8(c.tekst))
                << "parameter " << c.k << " at " << c.x << "," << c.y;
    }

    // the driver row's own maximum engine speed when it has one
    ListaWierszyEco w;
    w.push_back(tabKierowca());
    w[0]->Podsumowanie.UstawMaxObroty(2400);
    TabKontekst kk;
    TSekcjaParametru s = tabSekcja(8, w);
    TabObraz o;
    tabRysuj(o, s, *w[0], kk());
    EXPECT_EQ(o.tekst(200, 224), "2400rpm");
}

TEST(TabeleParametrowEco, TablesLeftOutWithoutTheirFigures)
{
    struct Case
    {
        const char *what;
        int k;
        std::function<void(TabKontekst &, TRekWybPojazd &)> przygotuj;
        bool tabela;
    };
    const Case cases[] = {
            {"no \"Hamulec nożny\" among defined inputs", 2,
             [](TabKontekst &kk, TRekWybPojazd &) {
                 kk.wejscia[1] = {{"ABS", 7}};
             },
             false},
            {"no input definitions at all", 2,
             [](TabKontekst &kk, TRekWybPojazd &) {
                 kk.wejscia[1] = {{"Hamulec nożny", -1}};
             },
             false},
            {"the brake input but no drive seconds", 2,
             [](TabKontekst &, TRekWybPojazd &r) { r.Podsumowanie.UstawCzasJazdy(0); }, false},
            {"the brake input", 2, [](TabKontekst &, TRekWybPojazd &) {}, true},
            {"no drive seconds for smoothness", 3,
             [](TabKontekst &, TRekWybPojazd &r) { r.Podsumowanie.UstawCzasJazdy(0); }, false},
            {"no drive seconds for the throttle", 4,
             [](TabKontekst &, TRekWybPojazd &r) { r.Podsumowanie.UstawCzasJazdy(0); }, false},
            {"no distance for the speed bands", 5,
             [](TabKontekst &, TRekWybPojazd &r) { r.Podsumowanie.UstawDystans(0); }, false},
            {"no \"Tempomat\"", 10, [](TabKontekst &kk, TRekWybPojazd &) { kk.wejscia[1] = {}; },
             false},
            {"\"Tempomat\" without any drive seconds", 10,
             [](TabKontekst &, TRekWybPojazd &r) { r.Podsumowanie.UstawCzasJazdy(0); }, true},
            {"an unknown parameter", 11, [](TabKontekst &, TRekWybPojazd &) {}, false},
    };
    for (const Case &c : cases) {
        ListaWierszyEco w;
        TabPojazd v{"A", 1};
        v.ham = 600;
        v.hamulecMin = 5;
        v.tempomat = 1000;
        w.push_back(tabWiersz(v));
        TabKontekst kk;
        c.przygotuj(kk, *w[0]);
        TSekcjaParametru s = tabSekcja(c.k, w);
        // the slices of the row shown before are gone whether a table is painted or not
        s.WykresKolowy.Serie.resize(1);
        s.WykresKolowy.Serie[0].push_back({0, 5, "old", QColor(1, 2, 3)});
        TabObraz o;
        tabRysuj(o, s, *w[0], kk());
        EXPECT_EQ(!o.dev.ops.empty(), c.tabela) << c.what;
        if (!c.tabela && TSekcjaParametru::MaKolowy(c.k)) {
            EXPECT_TRUE(s.WykresKolowy.Serie[0].empty()) << c.what;
        }
    }
}

TEST(TabeleParametrowEco, CellsOfTheThrottleTableAtTheirPlaces)
{
    ListaWierszyEco w = tabTrzy();
    TabKontekst kk;
    TSekcjaParametru s = tabSekcja(4, w);
    TabObraz o;
    tabRysuj(o, s, *w[0], kk());
    // header cells over the two value columns, then six rows 19 pixels apart; each rectangle is
    // one pixel short, so that neighbours share their edges
    std::vector<QRect> oczekiwane{QRect(220, 110, 99, 19), QRect(319, 110, 99, 19)};
    for (int r = 1; r <= 6; ++r) {
        const int y = 110 + 19 * r;
        oczekiwane.push_back(QRect(1, y, 219, 19));
        oczekiwane.push_back(QRect(220, y, 99, 19));
        oczekiwane.push_back(QRect(319, y, 99, 19));
    }
    std::vector<QRect> narysowane;
    for (const DrawOp &op : o.dev.of(DrawOp::Rect)) {
        narysowane.push_back(op.rect.toRect());
        EXPECT_EQ(op.pen, kTabK);
    }
    EXPECT_EQ(narysowane, oczekiwane);
    EXPECT_EQ(o.dev.texts(),
              (QStringList{"Dla pojazdu", "Średnia grupowa", "Całkowity przebieg", "100 km",
                           "Dystans z wciśniętym gazem", "1.00 km  (1.00%)", "7.67%",
                           "Dystans z wciśniętym gazem <5sek", "1.00 km  (1.00%)", "5.33%",
                           "Dystans z wciśniętym gazem >=5sek", "0.00 km  (0.00%)", "2.33%",
                           "Ilość wciśnięć <5sek", "2.00 /100km", "10.7 /100km",
                           "Ilość wciśnięć >=5sek", "0.00 /100km", "2.33 /100km"}));
    // texts centred in their cells
    for (const QRect &r : oczekiwane) {
        const DrawOp *t = o.tekstOp(r.x(), r.y());
        if (!t)
            continue;
        const QFontMetrics fm(t->font, &o.dev);
        const double srodek = t->baseline.x() + fm.horizontalAdvance(t->text) / 2.0;
        EXPECT_NEAR(srodek, r.x() + (r.width() + 1) / 2.0, 1.0) << t->text.toStdString();
        EXPECT_NEAR(t->top + fm.height() / 2.0, r.y() + 10, 1.0) << t->text.toStdString();
    }

    // painted into the section's picture: the table's corner is the black edge at (1, 129)
    s.Obraz = QImage(450, 260, QImage::Format_RGB32);
    s.Obraz.fill(Qt::white);
    RysujTabeleParametru(s, *w[0], kk());
    EXPECT_EQ(s.Obraz.pixelColor(1, 129), kTabK);
    EXPECT_EQ(s.Obraz.pixelColor(0, 129), kTabW);
    EXPECT_EQ(s.Obraz.pixelColor(220, 110), kTabK);
    EXPECT_EQ(s.Obraz.pixelColor(221, 111), kTabH);
}

TEST(TabeleParametrowEco, PieSlices)
{
    struct Slice
    {
        const char *etykieta;
        QColor kolor;
        double y;
    };
    struct Case
    {
        int k;
        std::vector<Slice> slices;
    };
    const QColor przysp(255, 135, 111), ham(131, 160, 253);
    const Case cases[] = {
            {2, {{"Hamulec główny", kTabR, 2}, {"Hamulec alternatywny", kTabG, 8}}},
            {3,
             {{"Przyspieszanie", przysp, 5}, {"Hamowanie", ham, 10}, {"Jazda płynna", kTabG, 85}}},
            {5,
             {{"V<50km/h", kTabB, 84},
              {"V<72km/h", kTabG, 10},
              {"V<90km/h", kTabY, 5},
              {"V>90km/h", kTabR, 1}}},
            {7,
             {{"Jałowe", kTabW, 10},
              {"Niskie", kTabB, 20},
              {"Optymalne", kTabG, 60},
              {"Wysokie", kTabY, 8},
              {"Alarmowe", kTabR, 2}}},
            {8,
             {{"Jałowe", kTabW, 10},
              {"Niskie", kTabB, 20},
              {"Optymalne", kTabG, 60},
              {"Wysokie", kTabY, 8},
              {"Alarmowe", kTabR, 2}}},
    };
    for (const Case &c : cases) {
        ListaWierszyEco w = tabTrzy();
        TabKontekst kk;
        TSekcjaParametru s = tabSekcja(c.k, w);
        TabObraz o;
        const std::uint64_t wersja = s.WykresKolowy.Wersja;
        tabRysuj(o, s, *w[0], kk());
        ASSERT_EQ(s.WykresKolowy.Serie.size(), 1u) << c.k;
        ASSERT_EQ(s.WykresKolowy.Rodzaje, std::vector<TRodzajSeriiEco>{TRodzajSeriiEco::Kolowy});
        EXPECT_GT(s.WykresKolowy.Wersja, wersja);
        const TSeriaEco &seria = s.WykresKolowy.Serie[0];
        ASSERT_EQ(seria.size(), c.slices.size()) << c.k;
        for (std::size_t i = 0; i < seria.size(); ++i) {
            EXPECT_EQ(seria[i].Etykieta, QString::fromUtf8(c.slices[i].etykieta)) << c.k;
            EXPECT_EQ(seria[i].Kolor, c.slices[i].kolor) << c.k << " " << i;
            EXPECT_NEAR(seria[i].Y, c.slices[i].y, 1e-9) << c.k << " " << i;
        }
        // a label cell in the slice's colour is its legend
        std::set<QRgb> etykiety;
        for (const DrawOp &op : o.dev.of(DrawOp::Rect))
            if (int(op.rect.x()) == 1)
                etykiety.insert(op.fill.rgb());
        for (const Slice &sl : c.slices)
            EXPECT_TRUE(etykiety.count(sl.kolor.rgb())) << c.k << " " << sl.etykieta;
    }
    // the brake pedal held longer than the braking counted: the table tells it, the pie has no
    // negative slice
    {
        ListaWierszyEco w;
        w.push_back(tabWiersz({.nazwa = "A", .id = 1, .hamulecMin = 12, .ham = 600}));
        TabKontekst kk;
        TSekcjaParametru s = tabSekcja(2, w);
        TabObraz o;
        tabRysuj(o, s, *w[0], kk());
        EXPECT_EQ(o.tekst(280, 186), "-2.00 km");
        ASSERT_EQ(s.WykresKolowy.Serie[0].size(), 2u);
        EXPECT_DOUBLE_EQ(s.WykresKolowy.Serie[0][0].Y, 12);
        EXPECT_DOUBLE_EQ(s.WykresKolowy.Serie[0][1].Y, 0);
    }
    // the tables without a pie leave the section's pie alone
    ListaWierszyEco w = tabTrzy();
    TabKontekst kk;
    TSekcjaParametru s = tabSekcja(4, w);
    TabObraz o;
    tabRysuj(o, s, *w[0], kk());
    EXPECT_TRUE(s.WykresKolowy.Serie.empty());
}

TEST(TabeleParametrowEco, SettingsFromTheNamesCache)
{
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    velmo::TDanePojazdu d;
    d.Id = 1;
    d.SN = 101;
    d.Nazwa = "Bus 1";
    d.KSY12 = 0x10000 | 285;  // the norm in the low 16 bits: 28.5 L/100km
    d.KSY7 = 50;              // the top of the lowest band
    d.KSY32 = 72 | (90 << 8); // the second band's top, then the vehicle's limit
    velmo::ustawZrodloPojazdow(
            std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector<velmo::TDanePojazdu>{d}));
    {
        TOCacheDanychB names;
        TRaportEcoDriving3Dane dane;
        dane.CacheDanych = &names;
        dane.Wiersze.push_back(tabWiersz({.nazwa = "Bus 1", .id = 1, .zuzycie = 25, .ham = 600}));
        const TKontekstTabelEco k = KontekstTabelEco(dane);
        struct Case
        {
            int k, x, y;
            const char *tekst;
        };
        const Case cases[] = {
                {1, 120, 110, "28.5 L/100km"},   {1, 120, 167, "1/1"},
                {5, 1, 148, "Dystans V<50km/h"}, {5, 1, 167, "Dystans V<72km/h"},
                {5, 1, 186, "Dystans V<90km/h"}, {5, 1, 205, "Dystans V>90km/h"},
                {6, 200, 129, "90 km/h"},
        };
        for (const Case &c : cases) {
            TSekcjaParametru s = tabSekcja(c.k, dane.Wiersze);
            TabObraz o;
            tabRysuj(o, s, *dane.Wiersze[0], k);
            EXPECT_EQ(o.tekst(c.x, c.y), QString::fromUtf8(c.tekst)) << "parameter " << c.k;
        }
        // no input definitions in the signals table: no main brake
        TSekcjaParametru s = tabSekcja(2, dane.Wiersze);
        TabObraz o;
        tabRysuj(o, s, *dane.Wiersze[0], k);
        EXPECT_TRUE(o.dev.ops.empty());
    }
    velmo::ustawZrodloPojazdow(nullptr);
}
