// The drawing of the main map window's picture: the track's breaks, arrows and colours, the stop
// and refuelling symbols, the highlight votes, the replay surroundings, the place at a time, the
// hit test and the map errors.
#include "core/RoboczeGeometria.h"
#include "events/CacheBDZ.h"
#include "reporting/mainmap/MXGlowneMapaRysowanie.h"
#include "support/TestSupport.h"
#include "tables/BXML_Korytarze.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace {

// Times are counted in days, so a minute is 1/1440 and the .25 in kStart is 06:00. The stop symbol
// test relies on that for its "06:00" label.
constexpr double kMinuta = 1.0 / 1440;
const double kStart = 46000.25;

// 1 px = 1/10000 degree: pixel (0, 0) at 19 E 52 N, y growing southwards
QPoint naPiksel(double dl, double sz)
{
    // Rounds to the nearest pixel, which absorbs the small loss from storing positions in
    // whole-number parts; plain truncation could land one pixel off. For example 19.01 E 51.97 N
    // gives (100, 300).
    return QPoint(int(std::lround((dl - 19) * 10000)), int(std::lround((52 - sz) * 10000)));
}

// The inverse of naPiksel: the pixel is turned back into degrees and each coordinate is stored as
// two 16-bit parts. State, fix and input stay at 1, so records differ in place, time and speed.
// The speed is kept in 8 bits and would wrap above 255.
TRekZdarzenieStare rekWPikselu(QPoint p, double minuty, int predkosc = 40)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kStart + minuty * kMinuta);
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(52 - p.y() / 10000.0, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(19 + p.x() / 10000.0, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawPredkosc(std::uint8_t(predkosc));
    r.UstawStan2(1);
    r.UstawStanJazdy(1);
    r.UstawWejscia(1);
    return r;
}

// One track point per event, set by hand: the drawing reads only the points and their events.
struct Scena
{
    TOMXGlowneMapaDane d;
    // Must stay declared after d: members are built in declaration order and rys is constructed on
    // d. It works on d itself, so options changed through s.d after construction take effect at
    // the next drawing.
    TOMXGlowneMapaRysowanie rys{d};
    QImage obraz{600, 400, QImage::Format_RGB32};

    Scena()
    {
        rys.naPiksel = naPiksel;
        obraz.fill(Qt::white);
        d.Do = kStart + 1;
    }
    // Appends one event, one position and one track point that refer to each other by index, so
    // the three lists must grow in step. The returned reference points into ListaPunktowTrasy and
    // may dangle after the next call; set its fields before adding another point.
    TRekPunktTrasy &punkt(QPoint p, double minuty, int predkosc = 40)
    {
        d.Czytnik.Zdarzenia.push_back(rekWPikselu(p, minuty, predkosc));
        const std::int32_t i = std::int32_t(d.Czytnik.Zdarzenia.size() - 1);
        // The third value is the index of the track point about to be added, read before the
        // push_back below; for the first call it is 0.
        d.ListaPozycji.push_back({i, -1, std::int32_t(d.ListaPunktowTrasy.size()), 0});
        TRekPunktTrasy t;
        t.PierwszaPozycja = t.OstatniaPozycja = i;
        t.PierwszeZdarzenie = t.OstatnieZdarzenie = i;
        t.PierwszyCzas = t.OstatniCzas = kStart + minuty * kMinuta;
        t.SredniaPredkosc = predkosc;
        d.ListaPunktowTrasy.push_back(t);
        return d.ListaPunktowTrasy.back();
    }
    // Picks the recorded operations of one kind, in drawing order, as copies that outlast a later
    // drawing. RysujTrase starts its record afresh, so the result describes the latest drawing
    // alone.
    std::vector<TOperacjaRysowania> ops(TOperacjaRysowania::Rodzaj r)
    {
        std::vector<TOperacjaRysowania> w;
        for (const TOperacjaRysowania &o : rys.Operacje())
            if (o.rodzaj == r)
                w.push_back(o);
        return w;
    }
};

// Packs the names into consecutive slots counted from 1, with Numer equal to the slot: the first
// name gets 1, the second 2. An empty list gives a zeroed block, which stands for an event without
// states.
TBlokStanow blok(const std::vector<QByteArray> &nazwy)
{
    TBlokStanow b{};
    int n = 0;
    for (const QByteArray &nazwa : nazwy) {
        TWpisStanuBDZ w;
        w.Rodzaj = 1;
        w.Numer = std::uint8_t(n + 1);
        w.Nazwa = nazwa;
        PomoceEV::ZapiszWpisStanu(b, ++n, w);
    }
    return b;
}

} // namespace

TEST(MapaGlownaRysowanie, PointsFarApartGiveADirectionPictureAndNoLine)
{
    Scena s;
    s.punkt({100, 300}, 0);
    s.punkt({100, -240}, 10); // 540 px = 6 km north
    s.rys.RysujTrase(s.obraz);
    // A jump this long must not look like a driven road, so the joining line gives way to a
    // direction picture placed at the point where the gap begins.
    EXPECT_TRUE(s.ops(TOperacjaRysowania::Linia).empty());
    EXPECT_EQ(s.ops(TOperacjaRysowania::Okrag).size(), 1u); // none at the second point
    const auto k = s.ops(TOperacjaRysowania::KierunekLuki);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].a, QPoint(100, 300));
    EXPECT_EQ(k[0].wartosc, 0); // the last point's own course: 0, northwards
    // points near each other are joined in their speed colour
    Scena b;
    b.punkt({100, 100}, 0, 30);
    // 60 px east is about 400 m at this latitude, near enough to be joined. Speed 30 falls in the
    // class from 25 to 49, hence KoloryTrasy[1] below.
    b.punkt({160, 100}, 1, 30);
    b.rys.RysujTrase(b.obraz);
    const auto linie = b.ops(TOperacjaRysowania::Linia);
    ASSERT_EQ(linie.size(), 1u);
    EXPECT_EQ(linie[0].kolor, b.d.KoloryTrasy[1]);
    EXPECT_EQ(b.obraz.pixelColor(130, 100), QColor(0, 155, 206));
}

TEST(MapaGlownaRysowanie, ArrowsEverySecondPointAt30Pixels)
{
    Scena s;
    // Mode 0 draws arrows in place of the joining line, which is why no Linia operation is
    // expected at the end.
    s.d.Konfiguracja.TrybTrasy = 0;
    s.d.MAXV = 50;
    for (int i = 0; i < 5; ++i)
        s.punkt({100 + 30 * i, 200}, i, i == 1 ? 60 : 40);
    s.rys.RysujTrase(s.obraz);
    const auto a = s.ops(TOperacjaRysowania::Strzalka);
    ASSERT_EQ(a.size(), 2u);
    // The points lie at x = 100, 130, 160, 190 and 220. 30 px is too close for another arrow and
    // 60 px is enough, leaving 160 and 220. The recorded place is the picture's top left corner,
    // 10 px up and left of the point.
    EXPECT_EQ(a[0].a, QPoint(160 - 10, 190));
    EXPECT_EQ(a[1].a, QPoint(220 - 10, 190));
    // the speed over MAXV at the skipped point stays marked until the next arrow
    EXPECT_EQ(a[0].wartosc, 3);
    EXPECT_EQ(a[1].wartosc, 1);
    EXPECT_TRUE(s.ops(TOperacjaRysowania::Linia).empty());
}

TEST(MapaGlownaRysowanie, SpeedClassesAreBelowTheirLimits)
{
    Scena s;
    const auto &k = s.d.KoloryTrasy;
    struct
    {
        // Each limit belongs to the class above it: 24 is still the first colour and 25 already
        // the second. The last class starts at 95 and has no upper limit here.
        int v;
        TColor kolor;
    } const przypadki[] = {{0, k[0]}, {24, k[0]}, {25, k[1]}, {49, k[1]}, {50, k[2]},
                           {75, k[3]}, {94, k[3]}, {95, k[4]}, {200, k[4]}};
    for (const auto &p : przypadki) {
        TRekPunktTrasy t;
        t.SredniaPredkosc = p.v;
        EXPECT_EQ(s.rys.KolorPunktu(t), p.kolor) << p.v;
    }
}

TEST(MapaGlownaRysowanie, StopSymbolKeepsItsDistanceFromTheLastSymbol)
{
    Scena s;
    s.punkt({100, 100}, 0).Tankowanie = 1;
    TRekPunktTrasy &a = s.punkt({130, 100}, 5, 0); // 30 px from the refuelling symbol
    a.Postoj = 1;
    a.CzasPostoju = 75 * kMinuta;
    // The distance counts from the last symbol drawn, not from the last candidate. This point is
    // 20 px from the skipped stop but 50 px from the refuelling symbol, so it gets its symbol.
    TRekPunktTrasy &b = s.punkt({150, 100}, 6, 0); // 50 px
    b.Postoj = 1;
    b.CzasPostoju = 74 * kMinuta;
    s.rys.RysujTrase(s.obraz);
    const auto t = s.ops(TOperacjaRysowania::SymbolTankowania);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].a, QPoint(100, 100));
    const auto p = s.ops(TOperacjaRysowania::SymbolPostoju);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].a, QPoint(150, 100));
    QStringList teksty;
    for (const auto &o : s.ops(TOperacjaRysowania::Tekst))
        teksty << o.tekst;
    // The two stops last 75 and 74 minutes so that the label tells them apart: 1:14 can come from
    // the second one, while the skipped stop would read 1:15.
    EXPECT_TRUE(teksty.contains(QStringLiteral("1:14"))) << teksty.join(u'|').toStdString();
    EXPECT_TRUE(teksty.contains(QStringLiteral("06:00"))) << teksty.join(u'|').toStdString();
    // without "Symbole" nothing of it
    s.d.Opcje.Symbole = false;
    s.rys.RysujTrase(s.obraz);
    EXPECT_TRUE(s.ops(TOperacjaRysowania::SymbolPostoju).empty());
    EXPECT_TRUE(s.ops(TOperacjaRysowania::SymbolTankowania).empty());
}

TEST(MapaGlownaRysowanie, ARefuelDuringAStopIsShownBesideTheStopSymbol)
{
    Scena s;
    TRekPunktTrasy &a = s.punkt({100, 100}, 0, 0);
    a.Postoj = 1;
    a.CzasPostoju = 12 * kMinuta;
    // The three points form one stop on one pixel, so a single stop symbol is expected. The
    // refuelling in its middle is exempt from the spacing rule and is moved 36 px to the right,
    // where both stay readable.
    TRekPunktTrasy &b = s.punkt({100, 100}, 3, 0);
    b.Postoj = 1;
    b.Tankowanie = 1;
    s.punkt({100, 100}, 4, 0).Postoj = 1;
    s.rys.RysujTrase(s.obraz);
    const auto p = s.ops(TOperacjaRysowania::SymbolPostoju);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].a, QPoint(100, 100));
    const auto t = s.ops(TOperacjaRysowania::SymbolTankowania);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].a, QPoint(136, 100));
}

TEST(MapaGlownaRysowanie, HighlightVotes)
{
    Scena s;
    s.d.Opcje.WyrWeKol = true;
    s.d.RegulyWyroznienia = {{QStringLiteral("Pompa"), 0x0000FF},
                             {QStringLiteral("Pompa + Webasto"), 0x00FF00}};
    TRekPunktTrasy &t = s.punkt({100, 100}, 0);
    s.d.Czytnik.Zdarzenia.push_back(rekWPikselu({100, 100}, 1));
    s.d.ListaPozycji.push_back({1, -1, 0, 0});
    // Stretches the track point over both positions so that two events can vote on its colour. The
    // reference t is still valid, because the pushes above went to other lists.
    t.OstatniaPozycja = 1;
    struct
    {
        const char *nazwa;
        std::vector<QByteArray> e0, e1;
        TColor kolor;
    } const przypadki[] = {
            {"no rule matches: grey", {"Drzwi"}, {}, velmo::kolorRGB(127, 127, 127)},
            {"both names: the two-name rule wins", {"Pompa", "Webasto"}, {"Webasto", "Pompa"}, 0x00FF00},
            {"one name each: the one-name rule", {"Pompa"}, {"Pompa"}, 0x0000FF},
            {"votes decide", {"Pompa"}, {"Pompa", "Webasto"}, 0x0000FF}, // a tie: the first rule
    };
    // The order of names within an event does not matter. In the last case event 0 votes for the
    // first rule and event 1, which has both names, for the second; at one vote each, the rule
    // listed first wins.
    for (const auto &p : przypadki) {
        s.d.Czytnik.Zdarzenia[0].BlokStanow = blok(p.e0);
        s.d.Czytnik.Zdarzenia[1].BlokStanow = blok(p.e1);
        EXPECT_EQ(s.rys.KolorPunktu(s.d.ListaPunktowTrasy[0]), p.kolor) << p.nazwa;
    }
}

TEST(MapaGlownaRysowanie, ReplaySurroundings)
{
    Scena s;
    s.rys.AnimacjaTrwa = true;
    s.rys.CzasAnimacji = kStart + 60 * kMinuta;
    s.d.Konfiguracja.Otoczenie = 15;
    struct
    {
        // With the replay at minute 60 and surroundings of 15, both ends are excluded: 45.5 and 74
        // are inside, 45 and 75 are outside.
        double minuty;
        bool w;
    } const przypadki[] = {{60, true}, {46, true}, {45.5, true}, {45, false}, {74, true},
                           {75, false}, {0, false}};
    for (const auto &p : przypadki)
        EXPECT_EQ(s.rys.WOtoczeniu(kStart + p.minuty * kMinuta), p.w) << p.minuty;
    // A negative value lifts the limit, so even a time 60 minutes away counts as inside. The same
    // holds below when no replay is running.
    s.d.Konfiguracja.Otoczenie = -15;
    EXPECT_TRUE(s.rys.WOtoczeniu(kStart));
    s.d.Konfiguracja.Otoczenie = 15;
    s.rys.AnimacjaTrwa = false;
    EXPECT_TRUE(s.rys.WOtoczeniu(kStart));
    // only the track points of the surroundings are drawn
    s.rys.AnimacjaTrwa = true;
    s.punkt({100, 100}, 0);
    s.punkt({110, 100}, 50);
    s.punkt({120, 100}, 58);
    s.rys.RysujTrase(s.obraz);
    // The point at minute 0 is outside, so the one line joins minutes 50 and 58, and
    // NajwczesniejszyCzas is the time of the first point drawn, not of the first in the list.
    EXPECT_EQ(s.ops(TOperacjaRysowania::Linia).size(), 1u);
    EXPECT_DOUBLE_EQ(s.rys.NajwczesniejszyCzas, kStart + 50 * kMinuta);
}

TEST(MapaGlownaRysowanie, MapErrorsAreToldExceptBusy)
{
    velmo::test::ScopedScriptedUi ui;
    Scena s;
    // Code 5 is the busy case of the test's name and stays silent; code 3 is reported with its
    // number.
    s.rys.BladMapy(5);
    EXPECT_TRUE(ui->messages().isEmpty());
    s.rys.BladMapy(3);
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages()[0], QStringLiteral("Map error:3"));
}

TEST(MapaGlownaRysowanie, PlaceAtATimeAndHitTest)
{
    Scena s;
    s.punkt({100, 100}, 0, 40);
    s.punkt({200, 100}, 10, 40);
    s.punkt({200, 200}, 20, 0);
    s.punkt({200, 200}, 30, 0);
    // Halfway in time between two points gives halfway in place: minute 5 of 10 puts x = 100..200
    // at 150. The course is in degrees clockwise from north, so east is 90 and, with y growing
    // southwards, the next leg is 180.
    const TPozycjaWCzasie p = s.rys.PozycjaWCzasie(0, kStart + 5 * kMinuta);
    ASSERT_TRUE(p.znaleziono);
    EXPECT_EQ(naPiksel(p.dlugosc, p.szerokosc), QPoint(150, 100));
    EXPECT_EQ(p.kierunek, 90);
    EXPECT_EQ(p.indeksSzukania, 0);
    const TPozycjaWCzasie q = s.rys.PozycjaWCzasie(0, kStart + 15 * kMinuta);
    ASSERT_TRUE(q.znaleziono);
    EXPECT_EQ(naPiksel(q.dlugosc, q.szerokosc), QPoint(200, 150));
    EXPECT_EQ(q.kierunek, 180);
    EXPECT_EQ(q.indeksSzukania, 0);
    // A starting index past the four points yields "not found".
    EXPECT_FALSE(s.rys.PozycjaWCzasie(5, kStart).znaleziono);
    struct
    {
        QPoint mysz;
        // An offset of 5 px in both directions still hits and 10 px misses, giving -1. Points 2
        // and 3 share a pixel, and the earlier one is returned.
        int punkt;
    } const trafienia[] = {{{105, 105}, 0}, {{110, 110}, -1}, {{195, 100}, 1}, {{200, 201}, 2}};
    for (const auto &t : trafienia)
        EXPECT_EQ(s.rys.PunktPrzyPikselu(t.mysz.x(), t.mysz.y(), 600, 400), t.punkt);
    struct
    {
        QPoint p;
        // The lower limit is checked to the pixel: at a height of 400, y = 281 leaves the map in
        // place and 282 asks for centring.
        bool centruj;
    } const srodki[] = {{{300, 200}, false}, {{10, 200}, true}, {{300, 281}, false},
                        {{300, 282}, true},  {{590, 200}, true}, {{300, 10}, true}};
    for (const auto &c : srodki)
        EXPECT_EQ(TOMXGlowneMapaRysowanie::WymagaWycentrowania(c.p, 600, 400), c.centruj) << c.p.y();
}

TEST(MapaGlownaRysowanie, DirectionPictureSectors)
{
    struct
    {
        // Eight pictures share the circle, picture 0 lying around north on both sides of zero: 0
        // to 22 and again from 339. An angle beyond the full circle, such as 361, has no picture
        // and gives -1.
        int k, indeks;
    } const przypadki[] = {{0, 0},   {22, 0},  {23, 1},  {67, 1},  {68, 2},  {158, 4},
                           {202, 4}, {203, 5}, {293, 7}, {338, 7}, {339, 0}, {361, -1}};
    for (const auto &p : przypadki)
        EXPECT_EQ(TOMXGlowneMapaRysowanie::IndeksKierunku(p.k), p.indeks) << p.k;
}

TEST(MapaGlownaRysowanie, CorridorsAndTollRoadsAreBlendedIn)
{
    velmo::test::TempProgramFolder dir;
    Scena s;
    // These two undo naPiksel and must keep the same scale and origin, or the strips would not
    // fall on the rows tested below.
    s.rys.xNaDlugosc = [](int x) { return 19 + x / 10000.0; };
    s.rys.yNaSzerokosc = [](int y) { return 52 - y / 10000.0; };
    TOBXML_Korytarze korytarze, drogi;
    const auto dodaj = [](TOBXML_Korytarze &t, std::int32_t xid, TColor kolor, int y) {
        auto r = t.NowyRekord();
        r->XID = xid;
        r->I_KK = kolor;
        r->I_ML = 50; // 50 m: about 9 px at this scale
        // Coordinates are in millionths of a degree, so one pixel is 100 units. The strip runs
        // from x = 100 to 500 at the given row.
        r->Trasa = {{19000000 + 100 * 100, 52000000 - y * 100}, {19000000 + 500 * 100, 52000000 - y * 100}};
        t.Rekordy.push_back(std::move(r));
    };
    dodaj(korytarze, 7, velmo::kolorRGB(255, 0, 0), 100);
    dodaj(korytarze, 8, velmo::kolorRGB(0, 0, 255), 200);
    dodaj(drogi, -100001, velmo::kolorRGB(0, 200, 0), 300);
    // rys is given plain addresses, so both tables must stay alive for as long as it draws.
    s.rys.Korytarze = &korytarze;
    s.rys.DrogiPlatne = &drogi;
    s.d.Opcje.Korytarze = true;
    s.d.Opcje.DrogiPlatne = true;
    s.rys.RysujTrase(s.obraz);
    // 60 percent map (white) and 40 percent corridor; toll roads 40 and 60
    EXPECT_EQ(s.obraz.pixelColor(300, 100), QColor(255, 153, 153));
    // A pixel is about 11 m from north to south, so 50 m to each side reach about 4.5 px and row
    // 104 is still covered.
    EXPECT_EQ(s.obraz.pixelColor(300, 104), QColor(255, 153, 153)) << "as wide as its metres";
    EXPECT_EQ(s.obraz.pixelColor(300, 200), QColor(153, 153, 255));
    EXPECT_EQ(s.obraz.pixelColor(300, 300), QColor(102, 222, 102));
    EXPECT_EQ(s.obraz.pixelColor(300, 150), QColor(Qt::white));
    // only the chosen corridors when a choice is made; nothing with the boxes unchecked
    s.obraz.fill(Qt::white);
    // The choice goes by XID. Left empty, as in the first drawing, it lets both corridors through.
    s.rys.WybraneKorytarze = {8};
    s.d.Opcje.DrogiPlatne = false;
    s.rys.RysujTrase(s.obraz);
    EXPECT_EQ(s.obraz.pixelColor(300, 100), QColor(Qt::white));
    EXPECT_EQ(s.obraz.pixelColor(300, 200), QColor(153, 153, 255));
    EXPECT_EQ(s.obraz.pixelColor(300, 300), QColor(Qt::white));
}

TEST(MapaGlownaRysowanie, AreaLabelOncePerPauseOfTheMouse)
{
    Scena s;
    int licznik = 0;
    // areas shown, in scale ("8": from zoom 8), names not drawn on the map
    EXPECT_FALSE(s.rys.NazwaObszaruPodMysza(licznik, {10, 10}, nullptr, 9).has_value());
    EXPECT_EQ(licznik, 1);
    s.rys.NazwaObszaruPodMysza(licznik, {10, 10}, nullptr, 9);
    EXPECT_EQ(licznik, 100) << "looked up at the second step, then not again";
    s.rys.NazwaObszaruPodMysza(licznik, {10, 10}, nullptr, 9);
    EXPECT_EQ(licznik, 101);
    struct
    {
        bool obszary, nazwy;
        int skala;
    } const bez[] = {{false, false, 9}, {true, true, 9}, {true, false, 7}};
    for (const auto &b : bez) {
        s.d.Opcje.Obszary = b.obszary;
        s.d.Opcje.NazwyObs = b.nazwy;
        // Reset for each case, so that a value of 0 afterwards proves the call returned before
        // counting.
        licznik = 0;
        s.rys.NazwaObszaruPodMysza(licznik, {10, 10}, nullptr, b.skala);
        EXPECT_EQ(licznik, 0);
    }
    // The label is centred on the mouse, 100 - 40 / 2 = 80, with its top 20 px higher; being 14 px
    // tall, it ends 6 px above the pointer.
    EXPECT_EQ(TOMXGlowneMapaRysowanie::ProstokatEtykiety({100, 50}, {40, 14}), QRect(80, 30, 40, 14));
    // "0" or an unreadable scale: always in scale
    s.d.Opcje.SkalaObs = "x";
    EXPECT_TRUE(s.rys.CzyObszaryWSkali(2));
    s.d.Opcje.SkalaObs = "8";
    EXPECT_FALSE(s.rys.CzyObszaryWSkali(7));
    EXPECT_TRUE(s.rys.CzyObszaryWSkali(8));
}

TEST(MapaGlownaRysowanie, PlannedRouteAndItsPoints)
{
    Scena s;
    // Pairs of longitude and latitude in degrees, written so that the pixel can be read off: 100 /
    // 10000 is x = 100. No track points are added, so the planned route is drawn without a track.
    s.rys.LiniaTrasy = {{19 + 100 / 10000.0, 52 - 300 / 10000.0}, {19 + 300 / 10000.0, 52 - 300 / 10000.0}};
    s.rys.PunktyPosrednie = {{19 + 400 / 10000.0, 52 - 100 / 10000.0}};
    s.rys.PoczatekTrasy = {19 + 500 / 10000.0, 52 - 100 / 10000.0};
    s.rys.RysujTrase(s.obraz);
    EXPECT_EQ(s.obraz.pixelColor(200, 300), QColor(Qt::red));
    // 8 px left of the centre at x = 400: inside the disc, where a mere outline of radius 10 would
    // leave white.
    EXPECT_EQ(s.obraz.pixelColor(392, 100), QColor(Qt::red)) << "a filled circle of radius 10";
    EXPECT_EQ(s.obraz.pixelColor(492, 100), QColor(Qt::red));
    EXPECT_EQ(s.obraz.pixelColor(200, 200), QColor(Qt::white));
}
