// The area editor's model against the emulator: the export of a new area and the id it takes,
// the account's limit, an answer without the server id, the delete, and the download by a second
// workstation (a second table folder on the same account) with the demotion of a lost area.
#include "core/ObslXML.h"
#include "e2e/TablesE2eSupport.h"
#include "maps/DefinicjaObszaru.h"
#include "maps/MapaWektorowa.h"
#include "maps/EdycjaObszarow.h"
#include "maps/ObszarySynchronizacja.h"
#include "platform/ScriptedUiServices.h"
#include "server/PolecenieTabel.h"
#include "tables/TabeleWspolne.h"

#include <QDir>

#include <cmath>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Runs the area editor's model, TOEdycjaObszarow, through exports, downloads and deletes and
// checks both ends of each. A test makes an area with newArea, which scripts the dialog's answer,
// or with local, which writes a record straight into the table. It then compares m->TabelaObszarow
// with the server's snapshot of the "demo" account and with the messages gathered in ui_.
// Questions the model will ask need their answers queued before the call that asks them. The batch
// tests put TObszarySynchronizacjaLogika over the same table, and the drawing test feeds the model
// shapes from TDefinicjaObszaruLogika.
class AreaExchange : public velmo::test::TablesServerTest
{
protected:
    void SetUp() override
    {
        TablesServerTest::SetUp();
        setUi(&ui_);
        m = std::make_unique<TOEdycjaObszarow>();
        m->CzasyTransmisji = {2, 2, 2, 10};
    }
    void TearDown() override
    {
        // Both models go while the scripted UI is still installed and the base fixture has not yet
        // been torn down. The shared area table is global, so without its reset the next test
        // would start with this test's areas.
        second.reset();
        m.reset();
        setUi(nullptr);
        glowny::TabelaObszarow.reset();
        TablesServerTest::TearDown();
    }
    // Installs a dialog that answers at once and then creates the area from a fixed triangle. The
    // four zeros are the rectangle's corners, unused when a polygon is given. The dialog stays
    // installed after the call, so a later NowyObszar would get the same answer.
    void newArea(const QString &name, bool serverArea, int result = 1)
    {
        // Captured by value, because the model keeps the function after newArea's arguments are
        // gone.
        m->Dialog = [=] {
            TWynikNowegoObszaru d;
            d.Wynik = result;
            d.Nazwa = name;
            d.Serwerowy = serverArea;
            return d;
        };
        // Vertices are in millionths of a degree, x the longitude and y the latitude: 19455000 is
        // 19.455 E and 51759000 is 51.759 N.
        const std::vector<MicroPoint> poly = {{19455000, 51759000}, {19470000, 51770000}, {19460000, 51745000}};
        m->NowyObszar(&poly, 0, 0, 0, 0);
    }
    // Adds a record with neither a server id nor the server bit and saves the table. The table
    // owns the record; the returned pointer is for reading and changing it while it stays there.
    TRekObszary *local(std::int32_t id, const QString &name)
    {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        r->NZ = name;
        TRekObszary *a = m->TabelaObszarow->Dodaj(std::move(r));
        m->Zapisz();
        return a;
    }
    // Same account, different table folder: nothing the first model saved locally is visible here,
    // so an area can reach this model only through the server. Tests keep the result in second,
    // which TearDown releases in time.
    std::unique_ptr<TOEdycjaObszarow> workstation2()
    {
        const QString folder = dir.path() + QStringLiteral("BazyXML/druga/");
        QDir().mkpath(folder);
        auto e = std::make_unique<TOEdycjaObszarow>(nullptr, folder);
        e->CzasyTransmisji = {2, 2, 2, 10};
        return e;
    }

    ScriptedUiServices ui_;
    std::unique_ptr<TOEdycjaObszarow> m, second;
};

} // namespace

TEST_F(AreaExchange, ANewServerAreaTakesItsServerIdAndOpensTheEditorOnIt)
{
    // a local area already holds the id the server is about to give
    local(1, QStringLiteral("Lokalny jeden"));
    // Zero is no area's id here, so the later comparison also proves that Pokaz was called.
    std::int32_t shown = 0;
    m->Pokaz = [&](TOEdycjaObszarow &e) { shown = e.ObszarDoPokazania; };
    // The answer 2, unlike the default 1, is the one after which the editor is expected to open on
    // the new area.
    newArea(QStringLiteral("Magazyn Łódź"), true, 2);
    ASSERT_EQ(ui_.messages(), QStringList{QStringLiteral("Obszar został przesłany do serwera")});
    const auto kept = server->tables().snapshot("demo").areas;
    ASSERT_EQ(kept.size(), 1u);
    // The server's areas are keyed by server id, and the size check above makes begin() valid to
    // read.
    const std::int32_t idsrv = kept.begin()->first;
    const TRekObszary *a = m->TabelaObszarow->ObszarWgIdSerwera(idsrv);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ID, idsrv);
    // Bit 0 of L1 marks a server area.
    EXPECT_EQ(a->L1 & 1, 1);
    EXPECT_EQ(shown, idsrv);
    EXPECT_EQ(m->TrybEksportuNowego, 0);
    // the local one moved aside, and the shared table reads what was saved
    const TRekObszary *moved = m->TabelaObszarow->ObszarWgNazwy(QStringLiteral("Lokalny jeden"));
    ASSERT_NE(moved, nullptr);
    // ID 1 was taken by the local area. It must get another id, or two records would answer to the
    // same one.
    EXPECT_NE(moved->ID, idsrv);
    ASSERT_TRUE(glowny::TabelaObszarow);
    EXPECT_NE(glowny::TabelaObszarow->ObszarWgId(idsrv), nullptr);
}

TEST_F(AreaExchange, FailedExportsLeaveTheAreaLocal)
{
    // Each case spoils the export in its own way through arm and names the single message the user
    // should then see.
    struct Case
    {
        const char *why;
        std::function<void()> arm;
        QString message;
    } cases[] = {
            {"the account's limit", [&] { server->tables().setAreaLimit("demo", 1); },
             QStringLiteral("Brak zezwolenia na dodanie większej liczby obszarów.\nSkontaktuj się z "
                            "usługodawcą")},
            {"200 without IDSRV", [&] { server->dropTag("SynchronizacjaObszaru2", "IDSRV"); },
             QStringLiteral("Wystąpił problem: 200")},
            {"another status", [&] { server->answerStatus("SynchronizacjaObszaru2", 207); },
             QStringLiteral("Wystąpił problem: 207")},
    };
    // With this area on the server, a limit of 1 is already used up when the first case exports
    // "Obszar 1".
    newArea(QStringLiteral("Pierwszy"), true); // the one the limit then allows
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ui_.clear();
        // Lifts the limit the first case set; otherwise the later cases would fail on the limit
        // and never reach their own fault.
        server->tables().setAreaLimit("demo", 1000);
        c.arm();
        newArea(QStringLiteral("Obszar %1").arg(++n), true);
        EXPECT_EQ(ui_.messages(), QStringList{c.message});
        const TRekObszary *a = m->TabelaObszarow->ObszarWgNazwy(QStringLiteral("Obszar %1").arg(n));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->L1, 0);
        EXPECT_EQ(a->IDSRV, 0);
    }
    // saved as local areas
    TOBXML_Obszary file;
    ASSERT_TRUE(file.Wczytaj());
    // "Pierwszy" and the three areas whose export failed: 1 + 3 = 4.
    EXPECT_EQ(file.Rekordy.size(), 4u);
    // An area counted as old in the older-version test has the server bit but no server id. The
    // failed ones here have both at zero, so none of them qualifies.
    EXPECT_FALSE(m->SaStareObszary());
}

TEST_F(AreaExchange, ARefusedServerDeleteKeepsTheArea)
{
    newArea(QStringLiteral("Do usunięcia"), true);
    // A copy, so that its IDSRV can still be looked up on the server whatever happens to the
    // table's record.
    TRekObszary a = *m->TabelaObszarow->ObszarWgNazwy(QStringLiteral("Do usunięcia"));
    ASSERT_EQ(a.L1 & 1, 1);
    ui_.clear();
    // The status spoils one delete only: the first call fails and leaves the server's area alone,
    // the second one succeeds.
    server->answerStatus("UsunObszar2", 500);
    EXPECT_FALSE(m->UsunNaSerwerze(a));
    EXPECT_EQ(ui_.messages(), QStringList{QStringLiteral("Wystąpił problem z usunięciem obszaru z serwera.\n"
                                                        "Nie można kontynuować operacji")});
    EXPECT_EQ(server->tables().snapshot("demo").areas.count(a.IDSRV), 1u);
    EXPECT_TRUE(m->UsunNaSerwerze(a));
    EXPECT_TRUE(server->tables().snapshot("demo").areas.empty());
}

TEST_F(AreaExchange, ASecondWorkstationDownloadsTheAreaAndLaterDemotesItsLostCopy)
{
    newArea(QStringLiteral("Wspólny"), true);
    TRekObszary *mine = m->TabelaObszarow->ObszarWgNazwy(QStringLiteral("Wspólny"));
    ASSERT_NE(mine, nullptr);
    mine->OP = QStringLiteral("opis\r\nw dwóch liniach");
    mine->AD = QStringLiteral("Piotrkowska 1");
    // Bit 1 is set along with the edit; the synchronisation test expects an export to leave it
    // clear.
    mine->L1 |= 2;
    ASSERT_TRUE(m->WyeksportujObszar(*mine));
    // After an export ID equals the server id, so the second workstation can look the area up by
    // the same number.
    const std::int32_t idsrv = mine->ID;

    second = workstation2();
    ui_.clear();
    ui_.queueYesNo(true); // the default confirmation
    ASSERT_TRUE(second->PobierzObszaryZSerwera(false));
    const TRekObszary *got = second->TabelaObszarow->ObszarWgId(idsrv);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->IDSRV, idsrv);
    EXPECT_EQ(got->L1 & 1, 1);
    EXPECT_EQ(got->NZ, QStringLiteral("Wspólny"));
    EXPECT_EQ(got->OP, QStringLiteral("opis\r\nw dwóch liniach"));
    EXPECT_EQ(got->AD, QStringLiteral("Piotrkowska 1"));
    EXPECT_EQ(got->WW, mine->WW);

    // the server loses it: the next download keeps it as a local area with its id and shape
    ASSERT_EQ(PolecenieTabel::UsunObszarZSerwera(idsrv), 200);
    ui_.queueYesNo(true);
    ui_.queueYesNo(true); // the empty answer: go on
    ASSERT_TRUE(second->PobierzObszaryZSerwera(false));
    // Looked up again, since the download may have replaced the record the old pointer led to.
    got = second->TabelaObszarow->ObszarWgId(idsrv);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->IDSRV, 0);
    EXPECT_EQ(got->L1 & 1, 0);
    // The three vertices of newArea's triangle.
    EXPECT_EQ(got->WW.size(), 3u);
}

TEST_F(AreaExchange, TheOlderVersionCheckWithACancelledDownloadKeepsTheOldAreas)
{
    TRekObszary *old = local(5, QStringLiteral("Ze starej wersji"));
    // The server bit without a server id is what makes this an old area. local() saved the record
    // before the bit was set, hence the second save.
    old->L1 = 1;
    m->Zapisz();
    ui_.queueYesNo(true); // replace them
    ui_.queueYesNo(false); // the download's confirmation: No
    EXPECT_FALSE(m->SprawdzStareObszary());
    ASSERT_NE(m->TabelaObszarow->ObszarWgId(5), nullptr);
    // the transfer fails on the server: still kept
    server->answerStatus("PrzeslijObszary2", 500, -1);
    // Both questions get Yes this time, so only the server's 500 can stop the replacement.
    ui_.queueYesNo(true);
    ui_.queueYesNo(true);
    EXPECT_FALSE(m->SprawdzStareObszary());
    EXPECT_NE(m->TabelaObszarow->ObszarWgId(5), nullptr);
    // Read from disk into a fresh table: the old area must survive in the file as well as in
    // memory.
    TOBXML_Obszary file;
    ASSERT_TRUE(file.Wczytaj());
    EXPECT_EQ(file.Rekordy.size(), 1u);
}

TEST_F(AreaExchange, TheSynchronisationWindowExportsInBatchesUpToTheAccountsLimit)
{
    server->tables().setAreaLimit("demo", 2);
    TRekObszary *a = local(1, QStringLiteral("Magazyn"));
    TRekObszary *b = local(2, QStringLiteral("Rampa"));
    TRekObszary *c = local(3, QStringLiteral("Parking"));
    TObszarySynchronizacjaLogika l(*m->TabelaObszarow);
    l.Pokaz();
    l.ZaznaczWszystkie(true);
    // Three areas are chosen and the account allows two, so the result counts the areas sent, not
    // those chosen.
    EXPECT_EQ(l.Eksportuj(), 2);
    EXPECT_EQ(ui_.messages(), QStringList{QStringLiteral("Nie uaktualniono wszystkich obszarów: 2/3")});
    int naSerwerze = 0;
    for (const TRekObszary *r : {a, b, c})
        if (r->IDSRV > 0) {
            ++naSerwerze;
            // Of the two lowest bits only bit 0 remains: a server area with no change left to
            // send.
            EXPECT_EQ(r->L1 & 3, 1);
            EXPECT_EQ(r->ID, r->IDSRV) << "the area is kept under its server id";
        }
    EXPECT_EQ(naSerwerze, 2);
    EXPECT_EQ(c->IDSRV, 0) << "the one past the limit stays local";
    EXPECT_EQ(server->tables().snapshot("demo").areas.size(), 2u);

    // deleting a chosen server area removes it there and here
    ui_.clear();
    // Clears the choice left by the export, so that the delete takes one area: 2 - 1 on the server
    // and 3 - 1 in the table.
    l.ZaznaczWszystkie(false);
    a->Wybrany = 1;
    ui_.queueYesNo(true);
    l.Usun();
    EXPECT_EQ(server->tables().snapshot("demo").areas.size(), 1u);
    EXPECT_EQ(m->TabelaObszarow->Rekordy.size(), 2u);
}

TEST_F(AreaExchange, TwoHundredFiftyAreasGoInThreeRequestsAndKeepTheirServerIdsAsIds)
{
    for (int i = 1; i <= 250; ++i) {
        auto r = std::make_unique<TRekObszary>();
        // Local ids run from 1001 to 1250; each must give way to the id the server assigns.
        r->ID = 1000 + i;
        r->NZ = QStringLiteral("Obszar %1").arg(i);
        r->Wybrany = 1;
        m->TabelaObszarow->Dodaj(std::move(r));
    }
    ASSERT_TRUE(m->Zapisz());
    for (const auto &r : m->TabelaObszarow->Rekordy)
        r->Wybrany = 1;
    TObszarySynchronizacjaLogika l(*m->TabelaObszarow);
    // The counter is read before the export and subtracted afterwards, so only the calls of this
    // export count.
    const std::size_t przed = seen("SynchronizacjaObszarow3");
    // chosen after the showing, which chooses nothing
    l.Pokaz();
    l.ZaznaczWszystkie(true);
    EXPECT_EQ(l.Eksportuj(), 250);
    // Three calls for 250 areas fit a full batch of 84 to 124; with 125 per batch two calls would
    // do.
    EXPECT_EQ(seen("SynchronizacjaObszarow3") - przed, 3u);
    EXPECT_TRUE(ui_.messages().isEmpty());
    for (const auto &r : m->TabelaObszarow->Rekordy) {
        EXPECT_EQ(r->ID, r->IDSRV) << r->NZ.toStdString();
        EXPECT_EQ(r->L1, 1);
    }
    EXPECT_EQ(server->tables().snapshot("demo").areas.size(), 250u);
}

TEST_F(AreaExchange, ServerIdsCollidingWithLocalIdsOfTheBatchAndADeleteOfAMixture)
{
    // the server gives 7 and 8 to the local areas 5 and 7
    server->tables().change("demo", [](fleetsim::AccountTables &t) {
        // The next two areas get 7 and 8. Area 5 becomes 7 while another record of the same batch
        // still has 7 as its local id, and that one becomes 8.
        t.nextAreaId = 7;
        return true;
    });
    TRekObszary *piec = local(5, QStringLiteral("Pięć"));
    TRekObszary *siedem = local(7, QStringLiteral("Siedem"));
    TObszarySynchronizacjaLogika l(*m->TabelaObszarow);
    l.Pokaz();
    l.ZaznaczWszystkie(true);
    EXPECT_EQ(l.Eksportuj(), 2);
    // Checked through the pointers, because id 7 meant "Siedem" before the export and means "Pięć"
    // after it.
    EXPECT_EQ(piec->IDSRV, 7);
    EXPECT_EQ(piec->ID, 7);
    EXPECT_EQ(siedem->IDSRV, 8);
    EXPECT_EQ(siedem->ID, 8);
    const auto na = server->tables().snapshot("demo").areas;
    ASSERT_EQ(na.size(), 2u);

    // a mixture: one server area, one local one chosen; only the server one goes, on both sides
    TRekObszary *lokalny = local(3, QStringLiteral("Lokalny"));
    // "Siedem" was chosen for the export; it must no longer be chosen when Usun runs, or it would
    // go too.
    l.Pokaz();
    piec->Wybrany = 1;
    lokalny->Wybrany = 1;
    ui_.queueYesNo(true);
    l.Usun();
    EXPECT_EQ(server->tables().snapshot("demo").areas.size(), 1u);
    EXPECT_EQ(server->tables().snapshot("demo").areas.count(8), 1u);
    // Three records less "Pięć": the chosen local area stays although it was part of the same
    // delete.
    ASSERT_EQ(m->TabelaObszarow->Rekordy.size(), 2u);
    EXPECT_NE(m->TabelaObszarow->ObszarWgNazwy(QStringLiteral("Lokalny")), nullptr);
    EXPECT_NE(m->TabelaObszarow->ObszarWgNazwy(QStringLiteral("Siedem")), nullptr);
}

namespace {

// The map stand-in's projection: web-mercator tiles of 256 pixels, the view's centre on the
// pixel the centre falls in, at half the view's size (the tiled view is two levels finer than the
// map's level).
struct Rzut
{
    double szer, dl;
    int poziom, w, h;
    // The world's width in pixels: at level 13 it is 256 * 2^15 = 8388608, so one pixel spans
    // about 43 millionths of a degree of longitude.
    double swiat() const { return 256.0 * std::pow(2.0, poziom + 2); }
    // For longitude 19.46 this is 199.46 / 360 * 8388608 = 4647754.87, cut down to pixel 4647754.
    double cx() const { return std::floor((dl + 180.0) / 360.0 * swiat()); }
    double cy() const
    {
        const double s = szer * M_PI / 180.0;
        // Rows count from the north edge downwards, so a greater latitude gives a smaller value.
        return std::floor((1.0 - std::log(std::tan(s) + 1.0 / std::cos(s)) / M_PI) / 2.0 * swiat());
    }
    // The inverse way: a view pixel becomes a world pixel relative to the centre, then degrees,
    // then millionths. In a 480 x 320 view the pixel (240, 160) is the centre itself.
    MicroPoint mikro(int x, int y) const
    {
        const double wx = cx() + x - w / 2, wy = cy() + y - h / 2;
        const double lon = wx / swiat() * 360.0 - 180.0;
        const double lat = std::atan(std::sinh(M_PI * (1.0 - 2.0 * wy / swiat()))) * 180.0 / M_PI;
        return {std::int32_t(std::lround(lon * 1e6)), std::int32_t(std::lround(lat * 1e6))};
    }
};

} // namespace

TEST_F(AreaExchange, ShapesDrawnOnTheMapReachTheServerWithTheProjectionsCoordinates)
{
    const Rzut rzut{51.76, 19.46, 13, 480, 320};
    // the tiled view of the stand-in's tiles
    velmo::mapy::ZrodloMap zrodlo;
    zrodlo.serwerKafelkowy = true;
    velmo::mapy::ustawZrodlo(zrodlo);
    // The map source is global. The destructor puts it back even when a failed ASSERT leaves the
    // test early.
    struct Przywroc
    {
        ~Przywroc() { velmo::mapy::ustawZrodlo(std::nullopt); }
    } przywroc;
    TDefinicjaObszaruLogika l;
    l.okno.rozmiarPola = [&] { return QSize(rzut.w, rzut.h); };
    l.Utworz();
    l.UstawSrodek(rzut.szer, rzut.dl);
    l.Zoom = rzut.poziom;
    l.Rysuj();
    // Press and release on the same pixel: a click, with no drag in between.
    const auto klik = [&](QPoint p) {
        l.MouseDown(Qt::LeftButton, p.x(), p.y());
        l.MouseUp(Qt::LeftButton, p.x(), p.y());
    };
    // a polygon of four vertices, closed on its first one
    const QPoint piksele[] = {{100, 80}, {300, 60}, {360, 240}, {140, 270}};
    l.UstawNarzedzieWielokata(true);
    for (const QPoint &p : piksele)
        klik(p);
    // Three pixels right and two down from the first vertex still closes the polygon, and adds no
    // fifth vertex.
    klik(piksele[0] + QPoint(3, 2));
    ASSERT_TRUE(l.JestWielokat);
    m->Dialog = [] {
        TWynikNowegoObszaru d;
        d.Wynik = 1;
        d.Nazwa = QStringLiteral("Narysowany");
        d.Serwerowy = true;
        return d;
    };
    m->NowyObszar(&l.Wierzcholki, 0, 0, 0, 0);
    const TRekObszary *wiel = m->TabelaObszarow->ObszarWgNazwy(QStringLiteral("Narysowany"));
    ASSERT_NE(wiel, nullptr);
    ASSERT_EQ(wiel->L1 & 1, 1) << "a server area";
    ASSERT_EQ(wiel->WW.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const MicroPoint oczekiwany = rzut.mikro(piksele[i].x(), piksele[i].y());
        // a tenth of the view's pixel: the view interpolates between its corners
        EXPECT_NEAR(wiel->WW[i].x, oczekiwany.x, 5) << i;
        EXPECT_NEAR(wiel->WW[i].y, oczekiwany.y, 5) << i;
    }

    // a rectangle dragged from its north-west to its south-east corner
    l.UstawNarzedzieProstokata(true);
    l.MouseDown(Qt::LeftButton, 60, 50);
    l.MouseMove(200, 180);
    l.MouseUp(Qt::LeftButton, 200, 180);
    ASSERT_TRUE(l.JestProstokat);
    m->Dialog = [] {
        TWynikNowegoObszaru d;
        d.Wynik = 1;
        d.Nazwa = QStringLiteral("Prostokąt");
        d.Serwerowy = true;
        return d;
    };
    // A null polygon makes the model take the corners instead, each given as latitude and then
    // longitude.
    m->NowyObszar(nullptr, l.Szer1, l.Dlug1, l.Szer2, l.Dlug2);
    const TRekObszary *prost = m->TabelaObszarow->ObszarWgNazwy(QStringLiteral("Prostokąt"));
    ASSERT_NE(prost, nullptr);
    ASSERT_EQ(prost->L1 & 1, 1);
    const MicroPoint nw = rzut.mikro(60, 50), se = rzut.mikro(200, 180);
    // X1 to Y2 are in degrees, unlike the vertices, so 5e-6 is the same tolerance as 5 above. Min
    // and max keep the check free of which corner is stored first.
    EXPECT_NEAR(std::min(prost->X1, prost->X2), nw.x / 1e6, 5e-6);
    EXPECT_NEAR(std::max(prost->X1, prost->X2), se.x / 1e6, 5e-6);
    EXPECT_NEAR(std::max(prost->Y1, prost->Y2), nw.y / 1e6, 5e-6);
    EXPECT_NEAR(std::min(prost->Y1, prost->Y2), se.y / 1e6, 5e-6);

    // a second workstation downloads both as the server holds them
    second = workstation2();
    ui_.clear();
    ui_.queueYesNo(true);
    ASSERT_TRUE(second->PobierzObszaryZSerwera(false));
    const TRekObszary *w2 = second->TabelaObszarow->ObszarWgNazwy(QStringLiteral("Narysowany"));
    ASSERT_NE(w2, nullptr);
    // Vertices are whole numbers and must come back exactly equal; the rectangle's corners are
    // fractions and get a tolerance.
    EXPECT_EQ(w2->WW, wiel->WW);
    const TRekObszary *p2 = second->TabelaObszarow->ObszarWgNazwy(QStringLiteral("Prostokąt"));
    ASSERT_NE(p2, nullptr);
    // the exchange keeps six decimals
    EXPECT_NEAR(p2->X1, prost->X1, 1e-6);
    EXPECT_NEAR(p2->Y2, prost->Y2, 1e-6);
}
