// The route plan on the map, offscreen on a tiled view without a map server (missing tiles are
// placeholders, the frame is exact), over the editor's logic with its checkpoint dialog answered
// by the test: moving checkpoints keeps the times with the positions, dropping an area on the
// list (the previous departure, the local-only area), the new area's rectangle, the measure's
// text, the hover panel, the overlay's labels and the window's sizes.
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "planning/ObszaryPomoce.h"
#include "planning/PlanyTras_DefLogika.h"
#include "planning/PlanyTras_DefTrasaMapaLogika.h"
#include "planning/ui/PlanyTras_Def.h"
#include "planning/ui/PlanyTras_DefTrasaMapa.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"
#include "tables/TablesTestSupport.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace {

class PlanNaMapieTest : public velmo::test::TableFolderTest
{
protected:
    using Dialog = TPlanyTras_DefCheckpointLogika;

    void SetUp() override
    {
        TableFolderTest::SetUp();
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        z.przegladarka = false;
        velmo::mapy::ustawZrodlo(z);
        obszary = std::make_shared<TOBXML_Obszary>(nullptr, dir.path());
        // own id, server id (0: never sent), name, centre
        for (auto [id, srv, nazwa, dl, sz] :
             {std::tuple{1, 11, "Baza", 16.96, 52.40}, std::tuple{2, 12, "Sklep 1", 17.02, 52.42},
              std::tuple{3, 0, "Nowy", 17.04, 52.40}}) {
            auto o = std::make_unique<TRekObszary>();
            o->ID = id;
            o->IDSRV = srv;
            o->NZ = QString::fromUtf8(nazwa);
            o->X1 = dl - 0.01;
            o->X2 = dl + 0.01;
            o->Y1 = sz - 0.005;
            o->Y2 = sz + 0.005;
            o->L1 = srv > 0 ? 1 : 0;
            obszary->Dodaj(std::move(o));
        }
        obszary->Sortuj();

        {
            TOBXML_PlanyTras plany;
            ASSERT_TRUE(plany.Wczytaj());
            auto plan = plany.NowyRekord();
            plan->NAZWA = QStringLiteral("Plan");
            plan->XID = 5;
            plany.Dodaj(std::move(plan));
            ASSERT_TRUE(plany.Zapisz());
        }

        TPlanyTras_DefLogika::THaki h;
        h.nazwaObszaru = [](std::int32_t id) {
            return QStringLiteral("Obszar %1").arg(id);
        };
        h.dialogCheckpointu = [this](Dialog &d) {
            shown.push_back({d.Przyjazd, d.Wyjazd, d.IdObszaru});
            if (dialogs.empty())
                return false;
            auto fill = std::move(dialogs.front());
            dialogs.pop_front();
            fill(d);
            return d.Ok();
        };
        h.obszaryPomoce = [this] {
            return std::make_unique<TOObszaryPomoce>(nullptr, obszary);
        };
        edytor = std::make_unique<TPlanyTras_DefLogika>(QString(), h);
        edytor->IdPlanu = 5;
        edytor->Pokaz();
        mapa = std::make_unique<TPlanyTras_DefTrasaMapaLogika>(*edytor);
        mapa->UstawTabeleObszarow(obszary);
        mapa->okno.pokazPanel
                = [this](const QString &n, const QStringList &l, QPoint p, int, int wys) {
                      panel = Panel{n, l, p, wys};
                  };
        mapa->okno.ukryjPanel = [this] {
            panel.reset();
        };
        mapa->okno.tekstOdleglosci = [this](const QString &t) {
            odleglosc = t;
        };
        // the area editor's check over the test's table: a server area as it is, none else
        mapa->okno.zapewnijSerwerowy = [this](std::int32_t id, TRekObszary &r) {
            const TRekObszary *a = obszary->ObszarWgId(id);
            if (!a)
                return 0;
            r = *a;
            return (a->L1 & 1) ? 1 : 0;
        };
        mapa->UstawRozmiar(800, 600);
        mapa->SrodekSzer = 52.41;
        mapa->SrodekDl = 17.0;
        mapa->PoziomSkali = 11;
        mapa->OdswiezMape();
        ASSERT_EQ(mapa->LiczbaPobran, 1);
    }
    void TearDown() override
    {
        TOPlanyTras_DefTrasaMapa::ustawPokazanie({});
        velmo::mapy::ustawZrodlo(std::nullopt);
    }

    // a checkpoint of the working list as the editor loads it
    void checkpoint(std::int32_t area, std::int32_t in, std::int32_t out,
                    const QString &opis = QString())
    {
        TRekCheckpointEdycji e;
        e.Checkpoint.I_O = area;
        e.Checkpoint.I_P = in;
        e.Checkpoint.I_K = out;
        e.Checkpoint.S_A = opis;
        e.NazwaObszaru = QStringLiteral("Obszar %1").arg(area);
        edytor->Checkpointy.push_back(e);
    }
    // the hovered area as the timer's hit test leaves it
    void najedz(std::int32_t id, std::int32_t srv, QPoint p)
    {
        mapa->ObszarMyszId = id;
        mapa->ObszarMyszIdSerwera = srv;
        mapa->PunktObszaru = p;
        mapa->PanelWidoczny = true;
        panel = Panel{};
    }

    struct Shown
    {
        std::optional<int> in, out;
        std::int32_t area;
    };
    struct Panel
    {
        QString nazwa;
        QStringList linie;
        QPoint punkt;
        int wysokosc = 0;
    };
    velmo::test::ScopedScriptedUi ui;
    std::shared_ptr<TOBXML_Obszary> obszary;
    std::unique_ptr<TPlanyTras_DefLogika> edytor;
    std::unique_ptr<TPlanyTras_DefTrasaMapaLogika> mapa;
    std::deque<std::function<void(Dialog &)>> dialogs;
    std::vector<Shown> shown;
    std::optional<Panel> panel;
    QString odleglosc;
};

TEST_F(PlanNaMapieTest, MovingACheckpointKeepsTheTimesWithThePositions)
{
    checkpoint(11, -1, 480, QStringLiteral("rampa"));
    checkpoint(12, 540, 560);
    checkpoint(11, 600, -1);

    // the second up: it takes the first position's times, the first one takes its
    EXPECT_EQ(mapa->Przesun(1, -1), 0);
    const auto &c = edytor->Checkpointy;
    EXPECT_EQ(c[0].Checkpoint.I_O, 12);
    EXPECT_EQ(c[0].Checkpoint.I_P, -1);
    EXPECT_EQ(c[0].Checkpoint.I_K, 480);
    EXPECT_EQ(c[0].NazwaObszaru, QStringLiteral("Obszar 12"));
    EXPECT_EQ(c[1].Checkpoint.I_O, 11);
    EXPECT_EQ(c[1].Checkpoint.S_A, QStringLiteral("rampa"));
    EXPECT_EQ(c[1].Checkpoint.I_P, 540);
    EXPECT_EQ(c[1].Checkpoint.I_K, 560);
    EXPECT_EQ(mapa->Wybrany, 0);
    EXPECT_TRUE(edytor->ZastosujWlaczony);
    EXPECT_EQ(mapa->OdliczanieNakladki, 2);

    // neither past the ends, nor at all in the read-only mode
    EXPECT_EQ(mapa->Przesun(0, -1), 0);
    EXPECT_EQ(mapa->Przesun(2, 1), 2);
    mapa->TylkoPodglad = true;
    EXPECT_EQ(mapa->Przesun(1, 1), 1);
    EXPECT_EQ(c[1].Checkpoint.I_O, 11);
}

TEST_F(PlanNaMapieTest, TheListAndThePanelTellEachKindOfTime)
{
    checkpoint(11, -1, 480, QStringLiteral("rampa"));
    checkpoint(12, 1440 + 540, 1440 + 560);
    checkpoint(11, 1440 + 600, -1);
    edytor->Checkpointy[1].Checkpoint.I_D = 12;
    struct Row
    {
        int i;
        QString km, czasy;
        velmo::TColor tlo;
    } rows[] = {
            {0, {}, QStringLiteral("08:00 (START)"), velmo::kolorRGB(255, 251, 240)},
            {1, QStringLiteral("12km"), QStringLiteral("09:00 - 09:20"),
             velmo::kolorRGB(235, 231, 220)},
            {2, {}, QStringLiteral("10:00 (STOP)"), velmo::kolorRGB(235, 231, 220)},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.i);
        const auto w = mapa->PozycjaListy(r.i);
        EXPECT_EQ(w.Km, r.km);
        EXPECT_EQ(w.Czasy, r.czasy);
        EXPECT_EQ(w.Tlo, r.tlo);
    }
    edytor->BezCzasow = true;
    EXPECT_TRUE(mapa->PozycjaListy(2).Czasy.isEmpty());
    EXPECT_EQ(mapa->PozycjaListy(2).Tlo, velmo::kolorRGB(255, 251, 240));
    edytor->BezCzasow = false;

    // the panel of area 11: its two checkpoints by position, the description under its own
    najedz(1, 11, {100, 100});
    EXPECT_EQ(mapa->ListaObszaruPodKursorem(),
              (QStringList{QStringLiteral("1. 08:00 (START)"), QStringLiteral("   -rampa"),
                           QStringLiteral("3. 10:00 (STOP)")}));
    // a local-only area holds no checkpoint
    najedz(3, -1, {100, 100});
    EXPECT_TRUE(mapa->ListaObszaruPodKursorem().isEmpty());

    // a numbered line edits its checkpoint, the description's line nothing
    najedz(1, 11, {100, 100});
    dialogs.push_back([](Dialog &d) { d.Wyjazd = 470; });
    mapa->EdytujZPanelu(QStringLiteral("   -rampa"));
    EXPECT_TRUE(shown.empty());
    mapa->EdytujZPanelu(QStringLiteral("1. 08:00 (START)"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].out, 480);
    EXPECT_EQ(edytor->Checkpointy[0].Checkpoint.I_K, 470);
    EXPECT_FALSE(mapa->PanelWidoczny);
}

TEST_F(PlanNaMapieTest, AnAreaDroppedOnTheListGoesThroughTheEditorsOperations)
{
    checkpoint(11, 480, 500);
    checkpoint(12, 540, 560);
    najedz(2, 12, {100, 100});
    auto nowy = [](int in, int out) {
        return [=](Dialog &d) {
            d.Przyjazd = in;
            d.Wyjazd = out;
        };
    };

    // on the first entry of a timed plan: no previous departure, that entry's arrival
    dialogs.push_back(nowy(400, 420));
    EXPECT_TRUE(mapa->Upusc(0));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].in, std::nullopt);
    EXPECT_EQ(shown[0].out, 480);
    EXPECT_EQ(shown[0].area, 12); // the dialog opens with the area chosen
    ASSERT_EQ(edytor->Checkpointy.size(), 3u);
    EXPECT_EQ(edytor->Checkpointy[0].Checkpoint.I_O, 12);
    EXPECT_EQ(edytor->Checkpointy[0].Checkpoint.I_P, 400);
    EXPECT_NE(edytor->Checkpointy[0].SrodekDl, 0.0); // its centre is known at once
    EXPECT_EQ(mapa->OdliczanieMapy, 2);

    // on a later entry: the previous entry's departure
    dialogs.push_back(nowy(510, 520));
    EXPECT_TRUE(mapa->Upusc(2));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].in, 500);
    EXPECT_EQ(shown[1].out, 540);

    // on no entry: added at the end
    dialogs.push_back(nowy(600, 610));
    EXPECT_TRUE(mapa->Upusc(-1));
    EXPECT_EQ(edytor->Checkpointy.back().Checkpoint.I_P, 600);

    // a plan without times inserts at the entry
    edytor->BezCzasow = true;
    dialogs.push_back([](Dialog &) {});
    EXPECT_TRUE(mapa->Upusc(1));
    EXPECT_EQ(edytor->Checkpointy[1].Checkpoint.I_O, 12);
    EXPECT_EQ(edytor->Checkpointy.size(), 6u);

    // nothing in the read-only mode
    mapa->TylkoPodglad = true;
    EXPECT_FALSE(mapa->Upusc(0));
    EXPECT_EQ(shown.size(), 4u);
}

TEST_F(PlanNaMapieTest, ADroppedLocalOnlyAreaIsExportedFirstOrRefused)
{
    checkpoint(11, -1, 480);
    struct Case
    {
        const char *name;
        int wynik;                   // of the server-area check
        std::int32_t idPoEksporcie;  // the record's own id afterwards
        std::int32_t srvPoEksporcie; // and its server id
        bool wstawiono;
    } cases[] = {
            {"refused", 0, 3, 0, false},
            {"exported", 2, 77, 77, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int32_t> zapytane;
        mapa->okno.zapewnijSerwerowy = [&](std::int32_t id, TRekObszary &r) {
            zapytane.push_back(id);
            r.ID = c.idPoEksporcie;
            r.IDSRV = c.srvPoEksporcie;
            return c.wynik;
        };
        najedz(3, -1, {100, 100});
        const std::size_t przed = edytor->Checkpointy.size(), okna = shown.size();
        dialogs.push_back([](Dialog &d) { d.Przyjazd = 600; });
        EXPECT_EQ(mapa->Upusc(-1), c.wstawiono);
        EXPECT_EQ(zapytane, std::vector<std::int32_t>{3}); // asked by the area's own id
        EXPECT_EQ(edytor->Checkpointy.size(), przed + (c.wstawiono ? 1 : 0));
        // a refused area opens no dialog; an exported one goes in by its server id
        EXPECT_EQ(shown.size(), okna + (c.wstawiono ? 1 : 0));
        if (c.wstawiono) {
            EXPECT_EQ(edytor->Checkpointy.back().Checkpoint.I_O, 77);
            EXPECT_EQ(mapa->ObszarMyszIdSerwera, 77);
        }
        dialogs.clear();
    }
}

TEST_F(PlanNaMapieTest, TheNewAreaIsSymmetricAboutTheChosenPoint)
{
    struct Wynik
    {
        double szer1, dl1, szer2, dl2;
    };
    std::vector<Wynik> obszaryNowe;
    mapa->okno.nowyObszar = [&](double s1, double d1, double s2, double d2) {
        obszaryNowe.push_back({s1, d1, s2, d2});
    };
    const QPoint srodek(400, 300);
    mapa->MouseDown(Qt::RightButton, srodek); // the popup's press
    ASSERT_TRUE(mapa->TworzObszarWlaczony());
    mapa->TworzObszar();
    EXPECT_EQ(mapa->ProstokatObszaru(), QRect(srodek, srodek));
    // whichever side the pointer goes to, the rectangle reaches as far the other way
    for (QPoint p : {QPoint(460, 330), QPoint(340, 270), QPoint(430, 250)}) {
        mapa->MouseMove(p);
        const QRect r = mapa->ProstokatObszaru();
        EXPECT_EQ(r.center(), srodek);
        EXPECT_EQ(r.left() + r.right(), 2 * srodek.x());
        EXPECT_EQ(r.top() + r.bottom(), 2 * srodek.y());
        EXPECT_EQ(r.right() - srodek.x(), std::abs(p.x() - srodek.x()));
    }
    EXPECT_NE(mapa->Obraz(), mapa->Rysunek); // drawn inverted over the map
    mapa->MouseDown(Qt::LeftButton, {430, 250});
    ASSERT_EQ(obszaryNowe.size(), 1u);
    const Wynik &w = obszaryNowe[0];
    const velmo::GeoPoint c = mapa->Silnik().PikselNaPunktGeo(srodek);
    EXPECT_NEAR((w.dl1 + w.dl2) / 2, c.lon, 1e-9);
    EXPECT_NEAR((w.szer1 + w.szer2) / 2, c.lat, 2e-3 * std::abs(w.szer1 - w.szer2));
    EXPECT_LT(w.dl1, w.dl2);
    EXPECT_GT(w.szer1, w.szer2); // the top-left corner first
    EXPECT_FALSE(mapa->TrybObszaru);
    EXPECT_EQ(mapa->Obraz(), mapa->Rysunek);

    // another button ends the drawing without an area; the tools and the read-only mode
    // disable it
    mapa->TworzObszar();
    mapa->MouseDown(Qt::RightButton, {10, 10});
    EXPECT_FALSE(mapa->TrybObszaru);
    EXPECT_EQ(obszaryNowe.size(), 1u);
    mapa->UstawPomiar(true);
    EXPECT_FALSE(mapa->TworzObszarWlaczony());
    mapa->UstawPomiar(false);
    mapa->TylkoPodglad = true;
    EXPECT_FALSE(mapa->TworzObszarWlaczony());
    EXPECT_FALSE(mapa->EdytujObszarWlaczony());
}

TEST_F(PlanNaMapieTest, TheMeasuredLengthReadsInMetresUpToAKilometre)
{
    const std::pair<double, QString> teksty[] = {
            {0.5, QStringLiteral("500m")},
            {2.5, QStringLiteral("2.5km")},
            {1.0, QStringLiteral("1000m")},
            {12.3456, QStringLiteral("12.35km")},
    };
    for (const auto &[km, tekst] : teksty)
        EXPECT_EQ(TPlanyTras_DefTrasaMapaLogika::TekstPomiaru(km), tekst) << km;

    // the tool shows the polyline and the rubber line, the right button ends it
    mapa->UstawPomiar(true);
    mapa->MouseDown(Qt::LeftButton, {100, 100});
    mapa->MouseMove({300, 100});
    const double pierwszy = mapa->DlugoscPomiaruKm();
    EXPECT_GT(pierwszy, 0.0);
    EXPECT_EQ(odleglosc, TPlanyTras_DefTrasaMapaLogika::TekstPomiaru(pierwszy));
    mapa->MouseDown(Qt::LeftButton, {300, 100});
    mapa->MouseMove({300, 300});
    EXPECT_EQ(mapa->LiczbaPomiarow, 2);
    EXPECT_GT(mapa->DlugoscPomiaruKm(), pierwszy);
    mapa->MouseDown(Qt::RightButton, {300, 300});
    EXPECT_FALSE(mapa->PomiarTrwa);
    EXPECT_FALSE(mapa->Pomiar);
    EXPECT_EQ(odleglosc, QStringLiteral("Odległość"));
}

TEST_F(PlanNaMapieTest, TheHoverPanelStaysWhileThePointerMovesAlongOneAxis)
{
    checkpoint(11, -1, 480);
    checkpoint(12, 540, -1);
    edytor->WyznaczSrodkiObszarow(-1);
    mapa->PokazObszary = true;
    mapa->RysujNakladke(); // the areas' marks are placed by the drawing
    const TRekObszar *baza = nullptr;
    for (const auto &o : mapa->Obszary().Obszary())
        if (o->Id == 1)
            baza = o.get();
    ASSERT_NE(baza, nullptr);
    const QPoint nad = baza->Znak + QPoint(4, 4); // the hit test looks near the area's mark

    mapa->MouseMove(nad);
    mapa->Timer1Tick();
    EXPECT_FALSE(panel); // one tick is not enough
    mapa->Timer1Tick();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->nazwa, QStringLiteral("Baza"));
    EXPECT_EQ(panel->linie, QStringList{QStringLiteral("1. 08:00 (START)")});
    EXPECT_EQ(panel->punkt, nad);
    EXPECT_EQ(panel->wysokosc, TPlanyTras_DefTrasaMapaLogika::kWysokoscPanelu);
    EXPECT_EQ(mapa->ObszarMyszId, 1);

    // however far along one axis, or within 3 pixels of the other, the panel stays
    for (QPoint d : {QPoint(300, 0), QPoint(-200, 3), QPoint(0, 250), QPoint(-3, -180)}) {
        mapa->MouseMove(nad + d);
        EXPECT_TRUE(panel) << d.x() << "," << d.y();
    }
    EXPECT_TRUE(mapa->MoznaPrzeciagac());
    // more than 3 pixels away both ways hides it and starts a new hit test
    mapa->MouseMove(nad + QPoint(4, 4));
    EXPECT_FALSE(panel);
    EXPECT_EQ(mapa->LicznikSpoczynku, 0);
    EXPECT_EQ(mapa->Spoczynek, nad + QPoint(4, 4));
}

TEST_F(PlanNaMapieTest, TheOverlayLabelsEveryAreaOnceWithItsPositions)
{
    checkpoint(11, -1, 480);
    checkpoint(12, 540, 560);
    checkpoint(11, 600, -1);
    edytor->WyznaczSrodkiObszarow(-1);
    mapa->Wybrany = 1;
    mapa->RysujNakladke();
    const auto &c = edytor->Checkpointy;
    auto kolor = [&](int i, QPoint d) {
        return QColor(mapa->Rysunek.pixel(
                mapa->Silnik().PunktNaPiksel(c[std::size_t(i)].SrodekDl, c[std::size_t(i)].SrodekSz)
                + d));
    };
    EXPECT_EQ(kolor(0, {}), QColor(255, 0, 0)); // the red circle
    EXPECT_EQ(kolor(1, {}), QColor(255, 0, 0));
    // the selected checkpoint's area yellow, the other cream, just inside the box's left edge
    // (2 pixels from the frame, beside the text)
    const int l0 = QFontMetrics([] {
                       QFont f(QStringLiteral("DejaVu Sans"));
                       f.setPixelSize(11);
                       return f;
                   }())
                           .horizontalAdvance(QStringLiteral("1, 3. Obszar 11"));
    EXPECT_EQ(kolor(0, {-l0 / 2 - 3, 12}), QColor(249, 243, 217));
    const int l1 = QFontMetrics([] {
                       QFont f(QStringLiteral("DejaVu Sans"));
                       f.setPixelSize(11);
                       return f;
                   }())
                           .horizontalAdvance(QStringLiteral("2. Obszar 12"));
    EXPECT_EQ(kolor(1, {-l1 / 2 - 3, 12}), QColor(255, 255, 128));

    // the selected area outside the picture: the map follows it at the next tick; an area
    // without a known centre does not send the map to (0, 0)
    edytor->Checkpointy[1].SrodekDl = 19.5;
    edytor->Checkpointy[1].SrodekSz = 50.1;
    mapa->RysujNakladke();
    EXPECT_EQ(mapa->SrodekDl, 19.5);
    EXPECT_EQ(mapa->OdliczanieMapy, 1);
    mapa->OdliczanieMapy = 0;
    edytor->Checkpointy[1].SrodekDl = edytor->Checkpointy[1].SrodekSz = 0;
    mapa->RysujNakladke();
    EXPECT_EQ(mapa->SrodekDl, 19.5);
    EXPECT_EQ(mapa->OdliczanieMapy, 0);
}

TEST_F(PlanNaMapieTest, TheFitWaitsForTheFirstPictureAndSkipsUnknownCentres)
{
    checkpoint(11, -1, 480);
    checkpoint(99, 500, 510); // no such area: no centre
    checkpoint(12, 540, -1);
    edytor->WyznaczSrodkiObszarow(-1);
    ASSERT_EQ(edytor->Checkpointy[1].SrodekDl, 0.0);
    mapa->PierwszyRysunek = true;
    mapa->Zajety = false;
    mapa->OdliczanieMapy = 0;
    mapa->OczekiwanieKafli = 0;
    mapa->OdliczanieCalosci = 1;
    mapa->Timer1Tick();
    EXPECT_EQ(mapa->OdliczanieCalosci, 2); // no picture yet: again in 2 ticks
    mapa->PierwszyRysunek = false;
    mapa->Timer1Tick();
    mapa->Timer1Tick();
    // the two known centres are in the picture, and so is neither (0, 0) nor far from them
    for (int i : {0, 2}) {
        const QPoint q = mapa->Silnik().PunktNaPiksel(edytor->Checkpointy[std::size_t(i)].SrodekDl,
                                                      edytor->Checkpointy[std::size_t(i)].SrodekSz);
        EXPECT_TRUE(QRect(0, 0, 800, 600).contains(q)) << i;
    }
    EXPECT_FALSE(QRect(0, 0, 800, 600).contains(mapa->Silnik().PunktNaPiksel(0, 0)));
}

TEST_F(PlanNaMapieTest, TheWindowGivesTheMapItsSizeAndReportsAChangeOnlyWhenEditing)
{
    checkpoint(11, -1, 480);
    checkpoint(12, 540, -1);
    struct Case
    {
        bool tylkoPodglad;
        bool zamknij; // "Zamknij", else the close box
        bool zmiana;
    } cases[] = {{false, true, true}, {false, false, false}, {true, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tylkoPodglad * 2 + c.zamknij);
        edytor->TylkoPodglad = c.tylkoPodglad;
        edytor->ZastosujWlaczony = false;
        TOPlanyTras_DefTrasaMapa::ustawPokazanie([&](TOPlanyTras_DefTrasaMapa &w) {
            w.Logika.UstawTabeleObszarow(obszary);
            w.resize(1000, 640);
            w.show();
            QApplication::processEvents();
            EXPECT_EQ(w.Im1->size(), QSize(1000 - 212, 640 - 83));
            EXPECT_EQ(w.Logika.Rysunek.size(), w.Im1->size());
            EXPECT_EQ(w.ListBox1->count(), 2);
            EXPECT_EQ(w.SpeedButton1->isEnabled(), !c.tylkoPodglad);
            w.PrzygotujMenuListy();
            w.ListBox1->setCurrentRow(0);
            w.PrzygotujMenuListy();
            EXPECT_EQ(w.Usunpunkt1->isEnabled(), !c.tylkoPodglad);
            EXPECT_TRUE(w.Timer1.isActive());
            if (c.zamknij)
                w.Button1->click();
            else
                w.close();
            EXPECT_FALSE(w.Timer1.isActive());
        });
        EXPECT_EQ(TOPlanyTras_DefTrasaMapa::Otworz(*edytor, nullptr), c.zmiana);
        EXPECT_EQ(edytor->ZastosujWlaczony, c.zmiana);
    }
}

} // namespace

namespace {

TEST_F(PlanNaMapieTest, MapErrorsAreToldOnceAndABusyEngineSilently)
{
    velmo::mapy::ZrodloMap z;
    z.serwerKafelkowy = false;
    z.przegladarka = true; // no browser map here: the picture cannot be had
    velmo::mapy::ustawZrodlo(z);
    checkpoint(11, -1, 480);
    const QImage przed = mapa->Rysunek;
    mapa->OdswiezMape();
    ASSERT_EQ(ui->messages(), QStringList{QStringLiteral("Map error:10")});
    EXPECT_EQ(ui->callsOf(QStringLiteral("message")).front().caption, QStringLiteral("Warning"));
    EXPECT_FALSE(mapa->Zajety);
    EXPECT_EQ(mapa->Rysunek, przed); // the overlay stays as it was
    EXPECT_EQ(mapa->LiczbaPobran, 1);
    mapa->Silnik().zajety = true;
    mapa->OdswiezMape();
    EXPECT_EQ(ui->messages().size(), 1);
    mapa->Silnik().zajety = false;
}

TEST_F(PlanNaMapieTest, DeletingAsksFirstAndTheReadOnlyModeDeletesNothing)
{
    checkpoint(11, -1, 480);
    checkpoint(12, 540, -1);
    mapa->OdliczanieMapy = 0;
    ui->queueYesNo(false);
    mapa->UsunPunkt(1);
    EXPECT_EQ(edytor->Checkpointy.size(), 2u);
    EXPECT_EQ(mapa->OdliczanieMapy, 0);
    ui->queueYesNo(true);
    mapa->UsunPunkt(1);
    ASSERT_EQ(edytor->Checkpointy.size(), 1u);
    EXPECT_EQ(mapa->OdliczanieMapy, 2);
    mapa->TylkoPodglad = true;
    ui->queueYesNo(true);
    mapa->UsunPunkt(0);
    EXPECT_EQ(edytor->Checkpointy.size(), 1u);
    // "Wskaż na mapie" still moves the map, at the next tick
    edytor->WyznaczSrodkiObszarow(-1);
    mapa->WskazNaMapie(0);
    EXPECT_DOUBLE_EQ(mapa->SrodekDl, 16.96);
    EXPECT_EQ(mapa->OdliczanieMapy, 1);
}

TEST_F(PlanNaMapieTest, SatelliteOnlyWithMapSourceThreeAndItsSwitchIsSaved)
{
    for (auto [tryb, widoczny] : {std::pair{1, false}, {2, false}, {3, true}}) {
        g.OpcjeZaaw.setTrybMapyWektorowej(std::uint8_t(tryb));
        EXPECT_EQ(TPlanyTras_DefTrasaMapaLogika::SatelitaWidoczny(), widoczny) << tryb;
    }
    g.OpcjeZaaw.setMGSat(0);
    EXPECT_FALSE(TPlanyTras_DefTrasaMapaLogika::SatelitaWcisniety());
    const int przed = mapa->LiczbaPobran;
    EXPECT_TRUE(mapa->Satelita(true));
    EXPECT_TRUE(TPlanyTras_DefTrasaMapaLogika::SatelitaWcisniety());
    EXPECT_EQ(g.OpcjeZaaw.TrybMapyWektorowej(), 3); // the source kept
    EXPECT_EQ(mapa->LiczbaPobran, przed + 1);       // and the map refreshed
    // the record on disk holds the switch (byte 812)
    const QByteArray zapis = dir.read(QStringLiteral("OpcjeZaaw.bic"));
    ASSERT_GT(zapis.size(), 812);
    EXPECT_EQ(zapis[812], 1);
}

} // namespace

namespace {

TEST_F(PlanNaMapieTest, TheEditorsMapButtonOpensTheMapOnItsWorkingListAndEnablesApplying)
{
    {
        TOBXML_PlanyTras plany;
        ASSERT_TRUE(plany.Wczytaj());
        TRekBXML_PlanTras *plan = plany.PlanWgXID(5);
        ASSERT_NE(plan, nullptr);
        TRekBXML_Checkpoint a;
        a.I_O = 11;
        a.I_P = -1;
        a.I_K = 480;
        plan->Checkpointy = std::vector<TRekBXML_Checkpoint>{a};
        ASSERT_TRUE(plany.Zapisz());
    }
    TOPlanyTras_Def okno;
    okno.Logika.Haki.obszaryPomoce = [this] {
        return std::make_unique<TOObszaryPomoce>(nullptr, obszary);
    };
    okno.IdPlanu = 5;
    okno.Przygotuj();
    ASSERT_TRUE(okno.Button5->isEnabled());
    ASSERT_FALSE(okno.bZast->isEnabled());
    int pokazano = 0;
    TOPlanyTras_DefTrasaMapa::ustawPokazanie([&](TOPlanyTras_DefTrasaMapa &w) {
        ++pokazano;
        // the area centres were computed before the window opened, on the editor's own list
        ASSERT_EQ(&w.Logika.Edytor, &okno.Logika);
        ASSERT_EQ(okno.Logika.Checkpointy.size(), 1u);
        EXPECT_NE(okno.Logika.Checkpointy[0].SrodekDl, 0.0);
        w.Button1->click();
    });
    okno.Button5->click();
    EXPECT_EQ(pokazano, 1);
    EXPECT_TRUE(okno.bZast->isEnabled());
}

} // namespace

namespace {

TEST_F(PlanNaMapieTest, PanningZoomingAndTheScaleBarRefreshTheMapWhenTheyShould)
{
    // panning: the centre moves by the geographic travel, the map follows after two ticks
    const velmo::GeoPoint a = mapa->Silnik().PikselNaPunktGeo({400, 300});
    const velmo::GeoPoint b = mapa->Silnik().PikselNaPunktGeo({300, 250});
    const double dl0 = mapa->SrodekDl, sz0 = mapa->SrodekSzer;
    mapa->OdliczanieMapy = 0;
    mapa->MouseDown(Qt::LeftButton, {400, 300});
    EXPECT_TRUE(mapa->Zajety);
    mapa->MouseMove({300, 250});
    EXPECT_NE(mapa->Obraz(), mapa->Rysunek); // the base image shifted on white
    mapa->Timer1Tick();                      // nothing while the map is busy
    EXPECT_EQ(mapa->LiczbaPobran, 1);
    mapa->MouseUp(Qt::LeftButton, {300, 250});
    EXPECT_FALSE(mapa->Zajety);
    EXPECT_NEAR(mapa->SrodekDl, dl0 + a.lon - b.lon, 1e-9);
    EXPECT_NEAR(mapa->SrodekSzer, sz0 + a.lat - b.lat, 1e-9);
    EXPECT_EQ(mapa->OczekiwanieKafli, 0);
    mapa->Timer1Tick();
    EXPECT_EQ(mapa->LiczbaPobran, 1);
    mapa->Timer1Tick();
    EXPECT_EQ(mapa->LiczbaPobran, 2);

    // the zoom buttons stop at the limits, refresh at once and cancel a pending bar change
    struct Krok
    {
        int od;
        bool plus;
        int poziom;
        int pobrania;
    } kroki[] = {{14, true, 14, 0}, {1, false, 1, 0}, {11, true, 12, 1}, {11, false, 10, 1}};
    for (const Krok &k : kroki) {
        mapa->PoziomSkali = k.od;
        mapa->OdliczaniePaska = 2;
        const int przed = mapa->LiczbaPobran;
        k.plus ? mapa->SkalaPlus() : mapa->SkalaMinus();
        EXPECT_EQ(mapa->PoziomSkali, k.poziom) << k.od;
        EXPECT_EQ(mapa->LiczbaPobran - przed, k.pobrania) << k.od;
        EXPECT_EQ(mapa->OdliczaniePaska, k.pobrania ? 0 : 2) << k.od;
    }
    // the bar acts two of its ticks later, its position cut to 14
    mapa->OdliczaniePaska = 0;
    mapa->ZmianaPaska();
    mapa->TiSkalaTick(20);
    EXPECT_EQ(mapa->PoziomSkali, 10);
    mapa->TiSkalaTick(20);
    EXPECT_EQ(mapa->PoziomSkali, 14);
}

} // namespace
