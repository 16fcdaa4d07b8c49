// A corridor from two areas and a saved address against the emulator over loopback: the address
// geocoded by the map server, the road route between the three points from the fleet server, and
// the corridor stored through the web-map editor's save.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "e2e/TablesE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "maps/KontenerNagrywajacy.h"
#include "maps/KorytarzTworzenieObszAdr.h"
#include "maps/MapaWektorowa.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/editors/NW_EdycjaKorytarzy.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"
#include "tables/BXML_Adresy.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Obszary.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velmo;

namespace {

// Drives the corridor window's logic and then the editor's save against one emulator that also
// serves the maps. The fixture points the global map source at that emulator and installs a
// scripted user interface, and takes both away again before the base fixture ends. The test saves
// two areas and an address to their tables, lets the logic turn them into start, intermediate
// point and end, and hands the resulting route to the editor, whose work is read back through a
// separate table object.
class CorridorFromAreasE2e : public velmo::test::TablesServerTest
{
protected:
    void opcjeEmulatora(fleetsim::Options &o) override { o.mapPort = 0; }
    void SetUp() override
    {
        // The base setup has to come first, because the map source is built from *server.
        TablesServerTest::SetUp();
        mapy::ustawZrodlo(velmo::test::zrodloMapEmulatora(*server));
        setUi(&ui);
    }
    void TearDown() override
    {
        // The global interface pointer refers to the member ui, so it is cleared while that object
        // still exists.
        setUi(nullptr);
        mapy::ustawZrodlo(std::nullopt);
        TablesServerTest::TearDown();
    }

    ScriptedUiServices ui;
};

TEST_F(CorridorFromAreasE2e, TwoAreasAndASavedAddressGetTheirRouteFromTheServer)
{
    {
        // The inner block ends the life of both writing tables before the logic fills its list, so
        // the list comes from what was saved.
        TOBXML_Obszary o;
        const auto obszar = [&](std::int32_t id, const QString &nazwa, double szer, double dl) {
            auto r = std::make_unique<TRekObszary>();
            r->ID = id;
            r->NZ = nazwa;
            // Corners are whole millionths of a degree, longitude first: 19.4560 becomes 19456000,
            // and the square runs from 19454000 to 19458000, which keeps its centre on the given
            // point.
            const auto x = std::int32_t(std::lround(dl * 1e6)), y = std::int32_t(std::lround(szer * 1e6));
            r->WW = {{x - 2000, y - 2000}, {x + 2000, y - 2000}, {x + 2000, y + 2000}, {x - 2000, y + 2000}};
            o.Dodaj(std::move(r));
        };
        obszar(1, QStringLiteral("Baza Łódź"), 51.7592, 19.4560);
        obszar(2, QStringLiteral("Magazyn Warszawa"), 52.2297, 21.0122);
        ASSERT_TRUE(o.Zapisz());
        TOBXML_Adresy a;
        auto r = std::make_unique<TRekAdres>();
        a.NowyRekord(*r);
        r->NAZWA = QStringLiteral("Odbiorca w Radomiu");
        r->S_KR = QStringLiteral("Polska");
        r->S_MS = QStringLiteral("Radom");
        a.Dodaj(std::move(r));
        ASSERT_TRUE(a.Zapisz());
    }
    TKorytarzTworzenieObszAdrLogika l;
    l.WypelnijListe();
    // The order of adding decides the roles: the first entry becomes Start, the last Koniec and
    // the address between them the one intermediate point.
    for (const char *t : {"Obszar: Baza Łódź", "Adres: Odbiorca w Radomiu", "Obszar: Magazyn Warszawa"})
        ASSERT_GE(l.Dodaj(int(l.Dostepne.indexOf(QString::fromUtf8(t)))), 0) << t;
    ASSERT_TRUE(l.Zatwierdz()) << ui.messages().join(u'\n').toStdString();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    EXPECT_EQ(l.OK, 1);
    ASSERT_EQ(l.Posrednie.size(), 1u);
    EXPECT_NEAR(l.Posrednie[0].lat, 51.4027, 1e-4); // the town's centre from the map server
    EXPECT_NEAR(l.Posrednie[0].lon, 21.1471, 1e-4);
    EXPECT_NEAR(l.Start.lat, 51.7592, 1e-6);
    EXPECT_NEAR(l.Koniec.lon, 21.0122, 1e-6);
    EXPECT_GE(server->log().entriesFor("ROUTE").size(), 1u);
    // the road route, not the three points: it passes near Radom on its way
    ASSERT_GT(l.Trasa.size(), 10u);
    // The distance is taken in plain degrees, which is enough for a rough check: 0.05 is about 5.5
    // km along a meridian and less along a parallel.
    double najblizej = 1e9;
    for (const GeoPoint &p : l.Trasa)
        najblizej = std::min(najblizej, std::hypot(p.lat - 51.4027, p.lon - 21.1471));
    EXPECT_LT(najblizej, 0.05);

    // stored through the web-map editor, without a proposed name and without stage starts
    TKontenerNagrywajacy k;
    TNW_EdycjaKorytarzyLogika e(k);
    QStringList pytania;
    e.uslugi.zapytajNazwe = [&](const QString &c, const QString &t) {
        pytania << c + u'|' + t;
        return std::optional<QString>(QStringLiteral("Łódź - Radom - Warszawa"));
    };
    std::int32_t id = 0;
    ASSERT_TRUE(e.ZapiszNowyKorytarz(l.Start, l.Koniec, l.Posrednie, l.Trasa, nullptr, id));
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Podaj nazwę korytarza|")});
    // Checked through a table loaded after the save, so the id handed out by the editor is
    // compared with the stored one.
    TOBXML_Korytarze b;
    ASSERT_TRUE(b.Wczytaj());
    ASSERT_EQ(b.LiczbaRekordow(), 1);
    const TRekBXML_Korytarz &r = *b.Rekord(0);
    EXPECT_EQ(r.XID, id);
    EXPECT_EQ(r.PunktyPosrednie.size(), 1u);
    EXPECT_TRUE(r.Odcinki.empty());
    EXPECT_GT(r.Trasa.size(), 10u);
    EXPECT_EQ(r.I_ML, 1000);
}

} // namespace
