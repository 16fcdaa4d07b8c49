// The route animation window's map tools over a recording page: the menus' page calls, copying
// coordinates, areas drawn on the page through the new-area dialog, routes drawn on the page and
// the whole route saved as corridors, the CSV export, the map picture, the PDF header lines and
// the period clipboard.
#include "core/Oglowny.h"
#include "core/PozycjaRAW.h"
#include "core/RoboczeDaty.h"
#include "maps/EdycjaObszarow.h"
#include "maps/KontenerNagrywajacy.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ZapisKorytarzaNW.h"
#include "maps/ZasobyStron.h"
#include "orders/GeometriaTrasy.h"
#include "reporting/animation/NW_AnimacjaTrasy.h"
#include "reporting/animation/RAWDataSource.h"
#include "shell/NW_Suwak.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace velmo::animacja;

namespace {

constexpr double kDzien = 46090; // 2026-03-09

struct Okno
{
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    TKontenerNagrywajacy strona;
    TRAWDataSource zrodlo;
    TNW_SkalaCzasu suwak;
    std::vector<TRekPozycjiRAW> surowe;
    QStringList zdarzenia; // messages and the other services called
    std::vector<std::unique_ptr<TRekObszar>> obszary;
    std::set<int> funkcje{13, 14, 64, 85};
    std::map<std::int32_t, std::int32_t> sn; // the vehicles' serial numbers (none: 0)
    bool noweOkna = false;
    std::optional<QString> nazwa; // what the text-entry dialog answers
    std::vector<TNowyKorytarz> korytarze;
    std::vector<std::pair<std::vector<velmo::MicroPoint>, QString>> trasy;
    std::unique_ptr<TNW_AnimacjaTrasyLogika> l;

    Okno()
    {
        oglowny = &g;
        g.ConfigCfg.AdresStronMap = QStringLiteral("http://127.0.0.1:9/");
        zrodlo.KolejkujPobranie = nullptr;
        zrodlo.PobierzPozycje
                = [this](std::int32_t, TDateTime, TDateTime, std::vector<TRekPozycjiRAW> &lista) {
                      lista = surowe;
                      return 0;
                  };
        auto o = std::make_unique<TRekObszar>();
        o->Id = 3;
        o->Nazwa = QStringLiteral("Baza");
        o->X1 = 21.0;
        o->Y1 = 52.0;
        o->X2 = 21.1;
        o->Y2 = 52.1;
        obszary.push_back(std::move(o));
        TNW_AnimacjaTrasyLogika::TUslugi u;
        u.limitStron = [] {
            return std::pair<std::int32_t, std::int32_t>{100, 30};
        };
        u.opcjeMapy = [] {
            return QStringList();
        };
        u.komunikat = [this](const QString &t, const QString &c) {
            zdarzenia << c + u": " + t;
        };
        u.obszary = [this] {
            return &obszary;
        };
        u.obszaryZmienione = [this] {
            zdarzenia << QStringLiteral("obszary wczytane");
        };
        u.funkcja = [this](int n) {
            return funkcje.count(n) > 0;
        };
        u.noweOkna = [this] {
            return noweOkna;
        };
        u.snPojazdu = [this](std::int32_t id) {
            const auto i = sn.find(id);
            return i == sn.end() ? 0 : i->second;
        };
        u.zapytajTekst = [this](const QString &t) {
            zdarzenia << u"pytanie: " + t;
            return nazwa;
        };
        u.korytarzNowy = [this](const TNowyKorytarz &k) {
            korytarze.push_back(k);
            return true;
        };
        u.korytarzZTrasy = [this](const std::vector<velmo::MicroPoint> &s, const QString &n) {
            trasy.emplace_back(s, n);
            return true;
        };
        l = std::make_unique<TNW_AnimacjaTrasyLogika>(strona, zrodlo, suwak, std::move(u));
        l->FormCreate(TPanele{});
        l->DocumentComplete();
        EXPECT_TRUE(strona.Wywolaj(QStringLiteral("SetIntValue"),
                                   {QStringLiteral("mapInitialized"), 1}));
        strona.WyczyscSkrypty();
    }
    ~Okno()
    {
        velmo::mapy::zapisKorytarzaNW() = {};
        oglowny = nullptr;
    }
    // positions every minute along a bent line, loaded by "Wyznacz"
    void wyznacz(int n)
    {
        for (int i = 0; i < n; ++i) {
            TRekPozycjiRAW r;
            r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetIdPojazdu, 7);
            r.zapisz(TRekPozycjiRAW::kOffsetCzas, kDzien + 0.3 + i / 1440.0);
            r.zapisz(TRekPozycjiRAW::kOffsetSzerokosc, 52.0 + i * 0.01);
            r.zapisz(TRekPozycjiRAW::kOffsetDlugosc, 21.0 + (i % 7) * 0.003);
            r.setU8(TRekPozycjiRAW::kOffsetSatelity, 9);
            surowe.push_back(r);
        }
        l->UstawPojazd(7);
        l->OkresOd = kDzien;
        l->OkresDo = kDzien + 0.999;
        l->CalcBtnClick();
        strona.WyczyscSkrypty();
        zdarzenia.clear();
    }
};

} // namespace

TEST(AnimacjaNarzedzia, MenuItemsRunTheirPageCallsAndMeasuringTwiceRestoresTheCaption)
{
    Okno o;
    struct Przypadek
    {
        void (TNW_AnimacjaTrasyLogika::*krok)();
        QStringList skrypty;
    };
    const Przypadek przypadki[] = {
            {&TNW_AnimacjaTrasyLogika::MapCopyCoordsBarBtnClick, {"getCoordinates()"}},
            {&TNW_AnimacjaTrasyLogika::dxMapAddPointToRouteBarBtnClick, {"addPointToRoute()"}},
            {&TNW_AnimacjaTrasyLogika::MapCreateRectBarBtnClick, {"startAreaDraw(1)"}},
            {&TNW_AnimacjaTrasyLogika::MapCreatePolyBarBtnClick, {"startAreaDraw(2)"}},
            {&TNW_AnimacjaTrasyLogika::MapCreateCircleBarBtnClick, {"startAreaDraw(3)"}},
            {&TNW_AnimacjaTrasyLogika::AreaCancelBarBtnClick, {"cancelAreaDraw()"}},
            {&TNW_AnimacjaTrasyLogika::dxmapDistMeasureBarBtnClick, {"distComp.init()"}},
            {&TNW_AnimacjaTrasyLogika::dxmapDistMeasureBarBtnClick,
             {"distComp.clear()", "routeComp.init()"}},
    };
    for (const Przypadek &p : przypadki) {
        o.strona.WyczyscSkrypty();
        ((*o.l).*p.krok)();
        EXPECT_EQ(o.strona.Skrypty(), p.skrypty);
    }
    EXPECT_FALSE(o.l->PomiarOdleglosci);
    EXPECT_EQ(o.l->NapisPomiaru(), QStringLiteral("Pomiar odległości"));
    o.l->dxmapDistMeasureBarBtnClick();
    EXPECT_EQ(o.l->NapisPomiaru(), QStringLiteral("Zakończ pomiar odległości"));
    // a new showing ends a measurement the page forgot with its reload
    o.l->FormShow();
    EXPECT_EQ(o.l->NapisPomiaru(), QStringLiteral("Pomiar odległości"));

    // the area menu saves under the id the page opened it with
    for (int id : {-1, 12}) {
        o.strona.WyczyscSkrypty();
        ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("ShowPopupMenu"), {3, 10, 20, id}));
        o.l->AreaSaveBarBtnClick();
        EXPECT_EQ(o.strona.Skrypty(), QStringList{QStringLiteral("saveAreaDraw(%1)").arg(id)});
    }
}

TEST(AnimacjaNarzedzia, CopiedCoordinatesAreKeptAndPutAsLatitudeCommaLongitude)
{
    Okno o;
    const struct
    {
        double lat, lng;
        const char *tekst;
    } przypadki[]
            = {{52.25, 21.0, "52.25,21"}, {-33.5, 151.25, "-33.5,151.25"}, {0, -0.5, "0,-0.5"}};
    for (const auto &p : przypadki) {
        o.zdarzenia.clear();
        ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("GetCoords"), {p.lat, p.lng}));
        EXPECT_EQ(o.g.TekstSchowka, QString::fromLatin1(p.tekst));
        EXPECT_EQ(o.g.SchowekSzerokosc, p.lat);
        EXPECT_EQ(o.g.SchowekDlugosc, p.lng);
        EXPECT_EQ(o.zdarzenia, QStringList{QStringLiteral("Wykonano: Współrzędne skopiowane")});
    }
}

TEST(AnimacjaNarzedzia, AreasDrawnOnThePageAreStoredOnlyForANewShapeAndTheSetIsAlwaysSentAgain)
{
    Okno o;
    TOEdycjaObszarow edytor(nullptr, o.dir.path());
    ASSERT_EQ(OEdycjaObszarow, &edytor);
    int dialogi = 0;
    int wynik = 0;
    edytor.Dialog = [&] {
        ++dialogi;
        TWynikNowegoObszaru d;
        d.Wynik = wynik;
        d.Nazwa = QStringLiteral("Narysowany %1").arg(dialogi);
        return d;
    };
    struct Przypadek
    {
        const char *opis;
        QString metoda;
        QVariantList argumenty;
        int wynikDialogu;
        int dialogow;                               // the dialog runs
        std::size_t przybylo;                       // areas stored
        std::vector<velmo::MicroPoint> wierzcholki; // of the stored polygon
    };
    const std::vector<Przypadek> przypadki = {
            {"a rectangle, the dialog cancelled",
             "AreaBounds",
             {-1, 52.5, 21.0, 52.25, 21.5},
             0,
             1,
             0,
             {}},
            {"a rectangle kept", "AreaBounds", {-1, 52.5, 21.0, 52.25, 21.5}, 1, 1, 1, {}},
            {"a rectangle off the globe", "AreaBounds", {-1, 95.0, 21.0, 52.25, 21.5}, 1, 0, 0, {}},
            {"an existing area's rectangle",
             "AreaBounds",
             {4, 52.5, 21.0, 52.25, 21.5},
             1,
             0,
             0,
             {}},
            {"a polygon kept, latitude first on the page",
             "AreaPoly",
             {-1, QStringLiteral("52.100000,21.000000;52.200000,21.100000;52.100000,21.200000")},
             1,
             1,
             1,
             {{21000000, 52100000}, {21100000, 52200000}, {21200000, 52100000}}},
            {"a polygon of two vertices",
             "AreaPoly",
             {-1, QStringLiteral("52.1,21;52.2,21.1")},
             1,
             0,
             0,
             {}},
            {"a polygon text that does not read",
             "AreaPoly",
             {-1, QStringLiteral("52.1,21;52.2,x;52.3,21")},
             1,
             0,
             0,
             {}},
            {"a polygon off the globe",
             "AreaPoly",
             {-1, QStringLiteral("52,21;95,21;52,22")},
             1,
             0,
             0,
             {}},
            {"a circle", "AreaCircle", {-1, 500, 52.0, 21.0}, 1, 0, 0, {}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        wynik = p.wynikDialogu;
        dialogi = 0;
        o.zdarzenia.clear();
        o.strona.WyczyscSkrypty();
        const std::size_t przed = edytor.TabelaObszarow->Rekordy.size();
        const TDateTime teraz = velmo::now();
        ASSERT_TRUE(o.strona.Wywolaj(p.metoda, p.argumenty));
        EXPECT_EQ(dialogi, p.dialogow);
        ASSERT_EQ(edytor.TabelaObszarow->Rekordy.size(), przed + p.przybylo);
        // stamped a second ahead, read again and the whole set on the page again
        EXPECT_GT(edytor.CzasZmianyObszarow, teraz);
        EXPECT_GT(velmo::mapy::czasZmianyObszarow(), teraz);
        EXPECT_EQ(o.zdarzenia, QStringList{QStringLiteral("obszary wczytane")});
        EXPECT_TRUE(o.strona.Skrypty().value(0).startsWith(QStringLiteral("areaComp.addPoly(3,")))
                << o.strona.Skrypty().join(u'\n').toStdString();
        if (p.przybylo == 0)
            continue;
        const TRekObszary &r = *edytor.TabelaObszarow->Rekordy.back();
        if (p.wierzcholki.empty()) {
            // the corners as drawn (single precision from the page), longitude as X
            EXPECT_NEAR(r.X1, 21.0, 1e-6);
            EXPECT_NEAR(r.Y1, 52.5, 1e-6);
            EXPECT_NEAR(r.X2, 21.5, 1e-6);
            EXPECT_NEAR(r.Y2, 52.25, 1e-6);
        } else {
            EXPECT_EQ(r.WW, p.wierzcholki);
        }
    }
}

TEST(AnimacjaNarzedzia, ARouteDrawnOnThePageBecomesACorridorOfItsMarkers)
{
    struct Przypadek
    {
        const char *opis;
        QString dane;
        std::set<int> funkcje;
        std::size_t zapisanych;
        std::size_t posrednich;
        QStringList komunikaty;
    };
    const QString trasa3 = QStringLiteral("52.000000,21.000000,0;52.050000,21.020000,0;"
                                          "52.100000,21.100000,1;52.200000,21.200000,1");
    const std::vector<Przypadek> przypadki = {
            {"three markers", trasa3 + u"@52.0,21.0;52.1,21.1;52.2,21.2", {64}, 1, 1, {}},
            {"two markers", trasa3 + u"@52.0,21.0;52.2,21.2", {64}, 1, 0, {}},
            {"one marker", QStringLiteral("52.0,21.0,0@52.0,21.0"), {64}, 1, 0, {}},
            {"feature 64 off", trasa3 + u"@52.0,21.0;52.2,21.2", {85}, 0, 0, {}},
            {"no marker",
             trasa3 + u"@",
             {64},
             0,
             0,
             {QStringLiteral("Zapisz trasę jako korytarz: Trasa nie ma punktów - korytarz nie "
                             "został zapisany.")}},
            {"a route text that does not read",
             QStringLiteral("52.0,21.0;52.1@52.0,21.0;52.1,21.1"),
             {64},
             0,
             0,
             {}},
            {"marker text that does not read", trasa3 + u"@52.0,x", {64}, 0, 0, {}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        Okno o;
        o.funkcje = p.funkcje;
        ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("GetRoute"),
                                     {p.dane, 1, QStringLiteral("Do \"bazy\"")}));
        ASSERT_EQ(o.korytarze.size(), p.zapisanych);
        EXPECT_EQ(o.zdarzenia, p.komunikaty);
        if (!p.zapisanych)
            continue;
        const TNowyKorytarz &k = o.korytarze[0];
        EXPECT_EQ(k.Tytul, QStringLiteral("Do \"bazy\""));
        EXPECT_EQ(k.Posrednie.size(), p.posrednich);
        const auto [przed, punkty] = TONW_MapaGoogle::PodzielDane(p.dane.toLatin1());
        std::vector<GeometriaTrasy::TPunktXY> znaczniki;
        ASSERT_TRUE(GeometriaTrasy::TekstNaPunkty(QString::fromLatin1(punkty), znaczniki));
        EXPECT_EQ(k.Start, (velmo::GeoPoint{znaczniki.front().Y, znaczniki.front().X}));
        EXPECT_EQ(k.Koniec, (velmo::GeoPoint{znaczniki.back().Y, znaczniki.back().X}));
        if (p.posrednich == 1) {
            EXPECT_EQ(k.Posrednie[0], (velmo::GeoPoint{52.1, 21.1}));
        }
        // the route's magnetic points and the stages' starts among them
        std::vector<GeometriaTrasy::TPunktTrasy> t;
        ASSERT_TRUE(GeometriaTrasy::TekstNaPunktyZNumerem(QString::fromLatin1(przed), t));
        std::vector<GeometriaTrasy::TPunktXY> srodki;
        std::vector<std::int32_t> etapy;
        GeometriaTrasy::WyznaczPunktyMagnetyczne(t, srodki, etapy);
        ASSERT_EQ(k.Trasa.size(), srodki.size());
        for (std::size_t i = 0; i < srodki.size(); ++i)
            EXPECT_EQ(k.Trasa[i], (velmo::GeoPoint{srodki[i].Y, srodki[i].X}));
        EXPECT_EQ(k.PoczatkiOdcinkow, etapy);
    }
}

TEST(AnimacjaNarzedzia, TheWebMapEditorTakesCorridorsOnlyWhenTheNewerWindowsArePermitted)
{
    for (bool nowe : {false, true}) {
        SCOPED_TRACE(nowe);
        Okno o;
        o.noweOkna = nowe;
        int doWeb = 0;
        velmo::mapy::zapisKorytarzaNW().zapiszNowy
                = [&](const velmo::GeoPoint &, const velmo::GeoPoint &,
                      const std::vector<velmo::GeoPoint> &p, const std::vector<velmo::GeoPoint> &,
                      const std::vector<std::int32_t> &, const QString &n) {
                      EXPECT_EQ(p.size(), 1u);
                      EXPECT_EQ(n, QStringLiteral("T"));
                      return ++doWeb > 0;
                  };
        velmo::mapy::zapisKorytarzaNW().zapiszZTrasy
                = [&](const std::vector<velmo::MicroPoint> &, const QString &) {
                      return ++doWeb > 0;
                  };
        ASSERT_TRUE(o.strona.Wywolaj(
                QStringLiteral("GetRoute"),
                {QStringLiteral("52,21,0;52.1,21.1,0;52.2,21.2,1@52,21;52.1,21.1;52.2,21.2"), 1,
                 QStringLiteral("T")}));
        o.wyznacz(30);
        o.nazwa = QStringLiteral("Cała");
        o.l->ZapiszTraseJakoKorytarz();
        EXPECT_EQ(doWeb, nowe ? 2 : 0);
        EXPECT_EQ(o.korytarze.size(), nowe ? 0u : 1u);
        EXPECT_EQ(o.trasy.size(), nowe ? 0u : 1u);
    }
}

TEST(AnimacjaNarzedzia, ARouteForTheTerminalNeedsAVehicleAndIsNotSentWithoutTheMessagePanel)
{
    for (std::int32_t id : {-1, 7}) {
        Okno o;
        o.l->IdPojazdu = id;
        ASSERT_TRUE(o.strona.Wywolaj(
                QStringLiteral("GetRoute"),
                {QStringLiteral("52,21,0;52.2,21.2,0@52,21;52.2,21.2"), 2, QStringLiteral("T")}));
        EXPECT_EQ(o.zdarzenia,
                  id == -1 ? QStringList{QStringLiteral("Informacja: Nie wybrano pojazdu")}
                           : QStringList());
        EXPECT_TRUE(o.korytarze.empty());
    }
}

// A route drawn for the terminal reaches the program's hand-over with the vehicle's serial number,
// its first and last points as start and end, the markers as waypoints and the title; only with
// the feature, a serial number and texts that read.
TEST(AnimacjaNarzedzia, ARouteForTheTerminalReachesTheMessagePanelsHandOver)
{
    using GeometriaTrasy::TPunktXY;
    struct Wyslana
    {
        std::int32_t sn;
        TPunktXY start, koniec;
        std::vector<TPunktXY> trasa, posrednie;
        QString tytul;
    };
    const QString trasa = QStringLiteral("52,21,0;52.1,21.1,0;52.2,21.2,1");
    struct Przypadek
    {
        const char *opis;
        QString dane;
        std::set<int> funkcje;
        std::int32_t sn;
        bool wyslana;
        std::size_t posrednich;
    };
    const Przypadek przypadki[] = {
            {"a route with two markers", trasa + u"@52,21;52.2,21.2", {85}, 4711, true, 2},
            {"a route without markers", trasa + u'@', {85}, 4711, true, 0},
            {"without the feature", trasa + u"@52,21", {64}, 4711, false, 0},
            {"a vehicle without a serial number", trasa + u"@52,21", {85}, 0, false, 0},
            {"no route points", QStringLiteral("@52,21;52.2,21.2"), {85}, 4711, false, 0},
            {"a route text that does not read",
             QStringLiteral("52,21,0;52.1@52,21"),
             {85},
             4711,
             false,
             0},
            {"a marker text that does not read", trasa + u"@52,x", {85}, 4711, false, 0},
    };
    std::vector<Wyslana> wyslane;
    TNW_AnimacjaTrasyLogika::TrasaDoTerminalaProgramu()
            = [&wyslane](std::int32_t sn, const TPunktXY &s, const TPunktXY &k,
                         const std::vector<TPunktXY> &t, const std::vector<TPunktXY> &p,
                         const QString &tytul) {
                  wyslane.push_back({sn, s, k, t, p, tytul});
              };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.opis);
        wyslane.clear();
        Okno o;
        o.funkcje = c.funkcje;
        o.l->IdPojazdu = 7;
        o.sn[7] = c.sn;
        ASSERT_TRUE(o.strona.Wywolaj(QStringLiteral("GetRoute"),
                                     {c.dane, 2, QStringLiteral("Do bazy")}));
        EXPECT_TRUE(o.zdarzenia.isEmpty());
        ASSERT_EQ(wyslane.size(), c.wyslana ? 1u : 0u);
        if (!c.wyslana)
            continue;
        const Wyslana &w = wyslane[0];
        EXPECT_EQ(w.sn, 4711);
        EXPECT_EQ(w.tytul, QStringLiteral("Do bazy"));
        ASSERT_EQ(w.trasa.size(), 3u);
        EXPECT_DOUBLE_EQ(w.start.Y, 52.0);
        EXPECT_DOUBLE_EQ(w.start.X, 21.0);
        EXPECT_DOUBLE_EQ(w.koniec.Y, 52.2);
        EXPECT_DOUBLE_EQ(w.koniec.X, 21.2);
        EXPECT_DOUBLE_EQ(w.trasa[1].Y, 52.1);
        ASSERT_EQ(w.posrednie.size(), c.posrednich);
        if (c.posrednich == 2) {
            EXPECT_DOUBLE_EQ(w.posrednie[1].Y, 52.2);
            EXPECT_DOUBLE_EQ(w.posrednie[1].X, 21.2);
        }
    }
    TNW_AnimacjaTrasyLogika::TrasaDoTerminalaProgramu() = {};
}

TEST(AnimacjaNarzedzia, TheWholeRouteSavedAsACorridorHoldsTheThinnedPositions)
{
    Okno o;
    o.wyznacz(40);
    // cancelled: nothing
    o.l->ZapiszTraseJakoKorytarz();
    EXPECT_EQ(o.zdarzenia, QStringList{QStringLiteral("pytanie: Podaj nazwę korytarza")});
    EXPECT_TRUE(o.trasy.empty());

    o.nazwa = QStringLiteral("Trasa WX 7");
    o.l->ZapiszTraseJakoKorytarz();
    ASSERT_EQ(o.trasy.size(), 1u);
    EXPECT_EQ(o.trasy[0].second, QStringLiteral("Trasa WX 7"));
    std::vector<GeometriaTrasy::TPunktXY> punkty, kept;
    for (int i = 0; i < o.zrodlo.Liczba(); ++i) {
        const TRekZdarzenieStare &p = o.zrodlo.Pozycja(i);
        punkty.push_back({Robocze::DDMMNaStopnie(p.DlugoscDDMM(), p.DlugoscUlamek()),
                          Robocze::DDMMNaStopnie(p.SzerokoscDDMM(), p.SzerokoscUlamek())});
    }
    GeometriaTrasy::UproscTrase(punkty, kept);
    ASSERT_GT(kept.size(), 2u);
    ASSERT_LT(kept.size(), punkty.size());
    std::vector<velmo::MicroPoint> oczekiwane;
    for (const auto &p : kept)
        oczekiwane.push_back(Robocze::PunktNaMikrostopnie({p.Y, p.X}));
    EXPECT_EQ(o.trasy[0].first, oczekiwane);

    // no route loaded: nothing to make a corridor of, and the user is told
    Okno pusty;
    pusty.nazwa = QStringLiteral("x");
    pusty.l->ZapiszTraseJakoKorytarz();
    EXPECT_TRUE(pusty.trasy.empty());
    EXPECT_EQ(pusty.zdarzenia.value(1),
              QStringLiteral("Zapisz trasę jako korytarz: Trasa ma zbyt "
                             "mało punktów, by zapisać ją jako korytarz."));
}

TEST(AnimacjaNarzedzia, TheCsvOfAnEmptyRouteIsAnEmptyFileAndAWriteErrorIsNeverSaved)
{
    Okno o;
    o.wyznacz(0);
    const QString plik = o.dir.file(QStringLiteral("trasa.csv"));
    ASSERT_TRUE(o.l->EksportujCSV(plik));
    EXPECT_TRUE(QFile::exists(plik));
    EXPECT_EQ(QFileInfo(plik).size(), 0);
    EXPECT_EQ(o.zdarzenia, QStringList{QStringLiteral("Eksport trasy: Plik zapisany")});

    // a path under a file cannot be written
    o.zdarzenia.clear();
    const QString zly = plik + QStringLiteral("/pod.csv");
    EXPECT_FALSE(o.l->EksportujCSV(zly));
    EXPECT_FALSE(QFile::exists(zly));
    EXPECT_EQ(o.zdarzenia,
              QStringList{QStringLiteral("Eksport trasy: Nie można zapisać pliku ") + zly});

    // a route's lines
    Okno p;
    p.wyznacz(3);
    ASSERT_TRUE(p.l->EksportujCSV(plik));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("\r\n"), 3);
}

TEST(AnimacjaNarzedzia, TheMapPictureIsABitmapOfTheViewAndAMissingPictureIsNoFile)
{
    Okno o;
    QImage obraz(64, 48, QImage::Format_RGB32);
    obraz.fill(QColor(10, 120, 200));
    const QString plik = o.dir.file(QStringLiteral("mapa.bmp"));
    ASSERT_TRUE(o.l->ZapiszObrazek(plik, obraz));
    QImage odczyt;
    ASSERT_TRUE(odczyt.load(plik, "BMP"));
    EXPECT_EQ(odczyt.size(), obraz.size());
    EXPECT_EQ(odczyt.pixelColor(5, 5), QColor(10, 120, 200));
    EXPECT_TRUE(o.zdarzenia.isEmpty());
    for (const QString &zly :
         QStringList{o.dir.file(QStringLiteral("brak.bmp")), plik + u"/x.bmp"}) {
        o.zdarzenia.clear();
        EXPECT_FALSE(o.l->ZapiszObrazek(zly, zly.endsWith(u"x.bmp") ? obraz : QImage()));
        EXPECT_FALSE(QFile::exists(zly));
        EXPECT_EQ(o.zdarzenia.size(), 1);
    }
}

TEST(AnimacjaNarzedzia, PdfHeaderLines)
{
    EXPECT_EQ(TytulyPDF(kDzien + 0.25, kDzien + 1 + 23.0 / 24 + 59.0 / 1440),
              QStringList({QStringLiteral("Wygenerowany przez: GPS VELMO"),
                           QStringLiteral("Raport trasy: zdarzenia"),
                           QStringLiteral("Okres: od 2026-03-09 06:00 do 2026-03-10 23:59")}));
}

TEST(AnimacjaNarzedzia, PastingAPeriodTakesTheVehicleOnlyWhenOneWasCopied)
{
    struct Przypadek
    {
        std::int32_t skopiowany;
        std::int32_t poWstawieniu;
        const char *nazwa;
    };
    for (const Przypadek &p :
         {Przypadek{0, 7, "WX 7"}, Przypadek{-1, 7, "WX 7"}, Przypadek{12, 12, "KR 12"}}) {
        SCOPED_TRACE(p.skopiowany);
        Okno o;
        QStringList okresy, pojazdy;
        // the window's controls, as the services tell them
        o.l->IdPojazdu = p.skopiowany;
        o.l->NazwaPojazdu = QStringLiteral("KR 12");
        o.l->OkresOd = kDzien - 10;
        o.l->OkresDo = kDzien - 9;
        o.l->CopyDatePeriodMitClick();
        o.l->IdPojazdu = 7;
        o.l->NazwaPojazdu = QStringLiteral("WX 7");
        o.l->OkresOd = kDzien;
        o.l->OkresDo = kDzien + 1;
        o.l->PasteDatePeriodBtnClick();
        EXPECT_EQ(o.l->OkresOd, kDzien - 10);
        EXPECT_EQ(o.l->OkresDo, kDzien - 9);
        EXPECT_EQ(o.l->IdPojazdu, p.poWstawieniu);
        EXPECT_EQ(o.l->NazwaPojazdu, QString::fromLatin1(p.nazwa));
    }
    // nothing copied yet: nothing changes
    Okno o;
    o.g.SchowekOkresuUstawiony = false;
    o.l->OkresOd = kDzien;
    o.l->PasteDatePeriodBtnClick();
    EXPECT_EQ(o.l->OkresOd, kDzien);
}

TEST(AnimacjaNarzedzia, TheVehiclePictureIsRegisteredBeforeThePageAsksForIt)
{
    Okno o;
    o.wyznacz(3);
    o.l->WyslijIkonePojazdu();
    const QString s = o.strona.Skrypty().value(0);
    ASSERT_TRUE(s.startsWith(QStringLiteral("vehicleRouteComp.setVehicleIcon(\"src=gfx/")))
            << s.toStdString();
    const QString nazwa
            = s.mid(QStringLiteral("vehicleRouteComp.setVehicleIcon(\"src=gfx/").size()).chopped(2);
    EXPECT_TRUE(velmo::web::ObrazZarejestrowany(nazwa)) << nazwa.toStdString();
}
