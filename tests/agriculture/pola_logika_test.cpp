// The fields' logic without widgets: the drawing states and its overlay colours, the settings
// file, the redraw rules of the cut-out counts when a field is saved, the stay times, the
// deletion order, the import of the server's fields and the field synchronisation's batches.
#include "agriculture/Qarn_DefinicjaObszaruLogika.h"
#include "agriculture/Qarn_ObszarySynchronizacjaLogika.h"
#include "agriculture/Qarn_RolnEdycjaObszarowLogika.h"
#include "agriculture/RolnictwoObliczenia.h"
#include "core/RoboczeKompresja.h"
#include "core/RoboczePliki.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"
#include "tables/TablesTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace velmo;
using D = TQarn_DefinicjaObszaruLogika;

namespace {

// A plain projection: 1e-5 degree per pixel from (20 E, 52 N) at the top left.
void polaLogProjekcja(D &d)
{
    // One pixel is 1e-5 degree, or 10 millionths, and y grows downwards, so the latitude falls as
    // y rises. The three functions must stay exact inverses, or clicks and drawn vertices would
    // drift apart.
    d.rzut.xNaDlugosc = [](int x) { return 20.0 + x * 1e-5; };
    d.rzut.yNaSzerokosc = [](int y) { return 52.0 - y * 1e-5; };
    // Rounding is needed because the divisions rarely give whole numbers: a result such as 99.9999
    // has to become pixel 100, while a plain cast would cut it to 99.
    d.rzut.naPiksel = [](double dl, double szer) {
        return QPoint(int(std::lround((dl - 20.0) / 1e-5)), int(std::lround((52.0 - szer) / 1e-5)));
    };
}

// This gives the point expected for a pixel without using the projection functions. Pixel (55, 55)
// is 20000550, 51999450.
velmo::MicroPoint polaLogMikro(int x, int y)
{
    return {20000000 + x * 10, 52000000 - y * 10};
}

// The screen outlines are rebuilt after the click, so the next step starts from a screen that
// agrees with the outlines stored so far.
void polaLogKlik(D &d, int x, int y)
{
    d.MouseDown(x, y);
    d.MouseUp(x, y);
    d.OdbudujEkran();
}

// A finished field polygon 100..300 square.
void polaLogPole(D &d)
{
    // Four clicks set the corners as vertices 0 to 3, and the fifth closes the shape. It lies 2
    // and 1 pixels from the first corner, so the squared distance is 4 + 1 = 5, below the limit of
    // 50.
    d.UstawNarzedzie(D::NarzWielokat, true);
    for (const QPoint p : {QPoint(100, 100), QPoint(300, 100), QPoint(300, 300), QPoint(100, 300)})
        polaLogKlik(d, p.x(), p.y());
    polaLogKlik(d, 102, 101);
}

} // namespace

TEST(FieldDrawing, PolygonClosingCutOutsRectanglesAndZoom)
{
    // Each case has its steps and its checks as separate functions and runs on a new object, so
    // the cases can be reordered or removed freely.
    struct Przypadek
    {
        const char *nazwa;
        std::function<void(D &)> kroki;
        std::function<void(const D &)> sprawdz;
    };
    const Przypadek przypadki[] = {
            {"a click near the first vertex closes a polygon of one vertex",
             [](D &d) {
                 d.UstawNarzedzie(D::NarzWielokat, true);
                 polaLogKlik(d, 50, 50);
                 polaLogKlik(d, 53, 54); // 9 + 16 = 25 < 50
             },
             [](const D &d) {
                 EXPECT_TRUE(d.Zamkniety);
                 EXPECT_TRUE(d.JestPole);
                 // Closing the shape also releases the tool, so the next click does not start
                 // another polygon.
                 EXPECT_FALSE(d.Narzedzia[D::NarzWielokat]);
                 EXPECT_EQ(d.Obrysy[0].size(), 1u);
                 // One vertex encloses nothing. The area must come out as 0 and still give a
                 // proper text.
                 EXPECT_EQ(d.Powierzchnia(), 0.0);
                 EXPECT_EQ(d.TekstPowierzchni(), QStringLiteral("Powierzchnia: 0.00 ha"));
             }},
            {"a click at exactly the squared distance 50 adds a vertex",
             [](D &d) {
                 d.UstawNarzedzie(D::NarzWielokat, true);
                 polaLogKlik(d, 50, 50);
                 // The squared distance is 25 + 25 = 50, and the test for closing is strictly less
                 // than 50, so this click adds a vertex.
                 polaLogKlik(d, 55, 55);
             },
             [](const D &d) {
                 EXPECT_FALSE(d.Zamkniety);
                 ASSERT_EQ(d.Obrysy[0].size(), 2u);
                 EXPECT_EQ(d.Obrysy[0][1], polaLogMikro(55, 55));
             }},
            {"a field and a cut-out rectangle; the cut-out tool needs the field",
             [](D &d) {
                 // A cut-out has to lie in something, so the tool refuses while there is no field.
                 EXPECT_FALSE(d.UstawNarzedzie(D::NarzGumkaProstokat, true));
                 polaLogPole(d);
                 ASSERT_TRUE(d.UstawNarzedzie(D::NarzGumkaProstokat, true));
                 d.MouseDown(150, 150);
                 // The last argument says that the button is held, which makes this a drag and not
                 // a mere move of the pointer.
                 d.MouseMove(200, 180, true);
                 d.MouseUp(200, 180);
             },
             [](const D &d) {
                 ASSERT_EQ(d.Obrysy.size(), 2u);
                 // The drag gives two opposite corners. The other two are filled in, starting from
                 // the pressed point and going round: right, down, left.
                 EXPECT_EQ(d.Obrysy[1], (std::vector<MicroPoint>{polaLogMikro(150, 150), polaLogMikro(200, 150),
                                                                 polaLogMikro(200, 180), polaLogMikro(150, 180)}));
                 EXPECT_FALSE(d.Narzedzia[D::NarzGumkaProstokat]);
                 EXPECT_FALSE(d.WycinekRozpoczety);
                 // The area shown is net: the outline of the field less the cut-out, each measured
                 // by the same routine as the one under test uses for comparison.
                 const double netto = Qarn_RolnictwoObliczenia::PowierzchniaWielokata(&d.Obrysy[0])
                                      - Qarn_RolnictwoObliczenia::PowierzchniaWielokata(&d.Obrysy[1]);
                 EXPECT_DOUBLE_EQ(d.Powierzchnia(), netto);
             }},
            {"a zero-size rectangle adds nothing and drops its empty cut-out",
             [](D &d) {
                 polaLogPole(d);
                 // Pressing the tool already adds an empty outline for the cut-out to come, so a
                 // drag without size has to remove it again and set the index back to the field.
                 d.UstawNarzedzie(D::NarzGumkaProstokat, true);
                 d.MouseDown(150, 150);
                 d.MouseUp(150, 150);
             },
             [](const D &d) {
                 EXPECT_EQ(d.Obrysy.size(), 1u);
                 EXPECT_EQ(d.Indeks, 0);
             }},
            {"a zero-size field rectangle leaves the field absent",
             [](D &d) {
                 d.UstawNarzedzie(D::NarzProstokat, true);
                 d.MouseDown(150, 150);
                 d.MouseUp(150, 150);
             },
             [](const D &d) {
                 EXPECT_FALSE(d.JestPole);
                 // Outline 0 is there even without a field, just empty, so code may index
                 // Obrysy[0] at any of these stages.
                 EXPECT_TRUE(d.Obrysy[0].empty());
             }},
            {"releasing a cut-out tool drops the half-drawn cut-out; pressing again reuses the index",
             [](D &d) {
                 polaLogPole(d);
                 d.UstawNarzedzie(D::NarzGumkaWielokat, true);
                 polaLogKlik(d, 150, 150);
                 polaLogKlik(d, 200, 150);
                 // Two vertices are drawn and not closed. Releasing the tool throws them away, so
                 // no half-made cut-out can be saved.
                 d.UstawNarzedzie(D::NarzGumkaWielokat, false);
                 EXPECT_EQ(d.Obrysy.size(), 1u);
                 d.UstawNarzedzie(D::NarzGumkaWielokat, true);
             },
             [](const D &d) {
                 EXPECT_EQ(d.Obrysy.size(), 2u);
                 // The dropped cut-out left no gap: the new one is again outline 1, not 2.
                 EXPECT_EQ(d.Indeks, 1);
                 EXPECT_TRUE(d.Obrysy[1].empty());
             }},
            {"a new polygon discards the field and its cut-outs",
             [](D &d) {
                 d.UstawObrysy({{polaLogMikro(0, 0), polaLogMikro(9, 0), polaLogMikro(9, 9)},
                                {polaLogMikro(1, 1), polaLogMikro(2, 1), polaLogMikro(2, 2)}});
                 EXPECT_TRUE(d.JestPole);
                 // Outlines set from outside make the field present and leave the index on the
                 // last of them, here the cut-out.
                 EXPECT_EQ(d.Indeks, 1);
                 d.UstawNarzedzie(D::NarzWielokat, true);
             },
             [](const D &d) {
                 // Starting the field over must also drop the old cut-outs, which would otherwise
                 // lie in a shape they were not drawn for.
                 EXPECT_EQ(d.Obrysy.size(), 1u);
                 EXPECT_TRUE(d.Obrysy[0].empty());
                 EXPECT_FALSE(d.JestPole);
                 EXPECT_EQ(d.Indeks, 0);
             }},
            {"zoom stops at 20 and 1",
             [](D &d) {
                 // At a limit the call returns false and leaves the zoom as it is. From 1 one step
                 // up is allowed and gives 2.
                 d.Zoom = 20;
                 EXPECT_FALSE(d.ZoomPlus());
                 d.Zoom = 1;
                 EXPECT_FALSE(d.ZoomMinus());
                 EXPECT_TRUE(d.ZoomPlus());
             },
             [](const D &d) { EXPECT_EQ(d.Zoom, 2); }},
            {"edit mode grabs a vertex of the outline under the point and moves it",
             [](D &d) {
                 polaLogPole(d);
                 ASSERT_TRUE(d.UstawEdycje(true));
                 d.OdbudujEkran();
                 // Editing takes two presses: one inside an outline selects it, and a later one
                 // near a vertex of the selected outline grabs that vertex.
                 d.MouseDown(200, 200); // selects the field
                 d.MouseUp(200, 200);
                 // The press is 1 and 2 pixels off the corner at (300, 300), which was the third
                 // one clicked and so has index 2.
                 d.MouseDown(301, 302); // grabs vertex 2
                 d.MouseMove(320, 330, true);
                 d.MouseUp(320, 330);
             },
             [](const D &d) {
                 EXPECT_EQ(d.Wybrany, 0);
                 // Letting go of the button ends the drag but keeps the vertex marked as the
                 // grabbed one.
                 EXPECT_EQ(d.Uchwycony, 2);
                 EXPECT_EQ(d.Obrysy[0][2], polaLogMikro(320, 330));
             }},
            {"OK right after opening for a field without outlines builds no screen outlines",
             [](D &d) { d.UstawObrysy({}); },
             [](const D &d) {
                 // The screen was never rebuilt in this case, so the flag stays false, and an
                 // empty list is still turned into one empty outline.
                 EXPECT_FALSE(d.ZbudowanoEkran);
                 EXPECT_EQ(d.Obrysy.size(), 1u);
                 EXPECT_FALSE(d.JestPole);
             }},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        D d;
        polaLogProjekcja(d);
        p.kroki(d);
        p.sprawdz(d);
    }
}

TEST(FieldDrawing, OverlayColoursReadBackFromPixels)
{
    // a 40 x 40 map picture of white, a field filling it and, where a case asks, a cut-out
    const struct
    {
        const char *nazwa;
        std::int32_t kl;
        QRgb wypelnienie;
        bool zamkniety, rysowanie, wycinek;
        int r, g, b; // the pixel at (10, 10)
    } przypadki[] = {
            {"KL 0x800000FF fills red at alpha 128", std::int32_t(0x800000FFu), D::kKolorWycinka, true, false, false, 255, 127, 127},
            {"KL 0x80FF0000 fills blue", std::int32_t(0x80FF0000u), D::kKolorWycinka, true, false, false, 127, 127, 255},
            {"one outline being drawn is not filled", std::int32_t(0x800000FFu), TKoloryDefinicjiPola::kDomyslneWypelnienie, false,
             true, false, 95, 255, 145},
            {"a finished cut-out darkens the field", std::int32_t(0x800000FFu), D::kKolorWycinka, true, false, true, 185, 97, 97},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        D d;
        polaLogProjekcja(d);
        // KL keeps red in its lowest byte and blue in the third, the reverse of Qt's order, so
        // 0x800000FF becomes 0x80FF0000. The alpha byte keeps its place.
        d.KolorPola = PolaObszarow::KLNaArgb(c.kl);
        d.Kolory.Wypelnienie = c.wypelnienie;
        // The field reaches 5 pixels past the picture on all sides, so its border lines stay off
        // the pixel that is read.
        TLonLatList o{{polaLogMikro(-5, -5), polaLogMikro(45, -5), polaLogMikro(45, 45), polaLogMikro(-5, 45)}};
        if (c.wycinek)
            o.push_back({polaLogMikro(0, 0), polaLogMikro(20, 0), polaLogMikro(20, 20), polaLogMikro(0, 20)});
        d.UstawObrysy(o);
        d.Zamkniety = c.zamkniety;
        if (c.rysowanie) {
            // the pointer makes the shape being drawn cover the pixel
            d.Rysowanie = true;
            d.RodzajKsztaltu = D::Wielokat;
            d.Kursor = QPoint(-5, 45);
            d.Obrysy[0].pop_back();
        }
        // The outline may have been altered directly above, so the screen outlines are built after
        // that and not before.
        d.OdbudujEkran();
        QImage mapa(40, 40, QImage::Format_RGB32);
        mapa.fill(Qt::white);
        QImage nakladka;
        d.Rysuj(nakladka, mapa);
        const QColor px = nakladka.pixelColor(10, 10);
        // Blending rounds to whole steps, so a difference of up to 2 is accepted.
        EXPECT_NEAR(px.red(), c.r, 2);
        EXPECT_NEAR(px.green(), c.g, 2);
        EXPECT_NEAR(px.blue(), c.b, 2);
    }
    // The four bytes all differ, so a byte lost or doubled on the way there and back would show.
    EXPECT_EQ(PolaObszarow::ArgbNaKL(PolaObszarow::KLNaArgb(0x12345678)), 0x12345678);
}

TEST(FieldDrawing, EditSquaresAndTheClosingMarker)
{
    D d;
    polaLogProjekcja(d);
    polaLogPole(d);
    ASSERT_TRUE(d.UstawEdycje(true));
    d.OdbudujEkran();
    // The first press selects the field and the second grabs its corner; the button need not be
    // let go between them.
    d.MouseDown(200, 200);
    d.MouseDown(100, 100); // grabs vertex 0
    QImage mapa(400, 400, QImage::Format_RGB32);
    mapa.fill(Qt::white);
    QImage n;
    d.Rysuj(n, mapa);
    EXPECT_EQ(n.pixelColor(100, 100), QColor(Qt::red)) << "the grabbed vertex's square";
    EXPECT_EQ(n.pixelColor(300, 300), QColor(Qt::black)) << "another vertex's square";
    // The border may fall on either of two neighbouring pixels, so the brighter one counts. Green
    // alone has little blue, and a high value means that white was drawn on top.
    EXPECT_GT(std::max(n.pixelColor(103, 102).blue(), n.pixelColor(104, 102).blue()), 100)
            << "the white border over the green of the outline under edit";

    // A second object is needed, as the closing marker belongs to an outline still being drawn and
    // the first one is finished.
    D r;
    polaLogProjekcja(r);
    r.UstawNarzedzie(D::NarzWielokat, true);
    for (const QPoint p : {QPoint(100, 100), QPoint(300, 100), QPoint(300, 300)})
        polaLogKlik(r, p.x(), p.y());
    // The pointer is 3 and 3 pixels from the first vertex, so 9 + 9 = 18 is under 50 and a click
    // here would close the shape. The marker announces that.
    r.MouseMove(103, 103, false);
    r.Rysuj(n, mapa);
    const QColor dysk = n.pixelColor(100, 95);
    EXPECT_GT(dysk.red(), 240);
    EXPECT_LT(dysk.green(), 100) << "the red closing disc";
    r.MouseMove(200, 250, false);
    r.Rysuj(n, mapa);
    EXPECT_GT(n.pixelColor(100, 86).green(), 240) << "no marker away from the first vertex";
}

// The fixture keeps one area table in memory and hands it to the logic directly. Tests build the
// few records they need, and warnings and questions go to the scripted services.
class FieldFiles : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui);
    }
    void TearDown() override { setUi(nullptr); }
    // The table takes over the record and the returned pointer only refers to it. Sorting moves
    // the owners and not the records, so the pointer holds until the record is removed.
    TRekObszary *dodaj(std::int32_t id, const QString &nz, const QString &r1, std::vector<MicroPoint> ww = {},
                       std::int32_t l1 = 0, std::int32_t idsrv = 0)
    {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        r->NZ = nz;
        r->R1 = r1;
        r->WW = std::move(ww);
        r->L1 = l1;
        r->IDSRV = idsrv;
        TRekObszary *a = tabela.Dodaj(std::move(r));
        tabela.Sortuj();
        return a;
    }
    // field 1 of key K with n cut-outs 2..n+1
    TRekObszary *pole(int n, std::int32_t l1 = 0)
    {
        TRekObszary *p = dodaj(1, QStringLiteral("Pole"), PolaObszarow::R1Pola(QStringLiteral("K"), n),
                               {{1, 1}, {2, 1}, {2, 2}}, l1);
        // The triangle is made from the number i, so the cut-outs can be told apart by their
        // vertices.
        for (int i = 1; i <= n; ++i)
            dodaj(1 + i, PolaObszarow::NazwaWycinka(QStringLiteral("K"), i),
                  QLatin1String(PolaObszarow::kZnacznikWycinka), {{i, i}, {i + 1, i}, {i + 1, i + 1}});
        return p;
    }

    // This finds a record by name whatever the order or ids are, since saving and importing change
    // the ids. It returns null if no record has the name.
    const TRekObszary *nazwany(const QString &nz) const
    {
        for (const auto &r : tabela.Rekordy)
            if (r->NZ == nz)
                return r.get();
        return nullptr;
    }

    ScriptedUiServices ui;
    // The folder is prepared in a member initialiser because members are built in the order
    // declared: it runs after the base class has made dir, and before the table below is
    // constructed and SetUp is called.
    bool m_folder = (g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/"), QDir().mkpath(g.KatalogBaz));
    TOBXML_Obszary tabela;
    TRekListaPol lista;
};

TEST_F(FieldFiles, SettingsFileDefaultsAndSwitches)
{
    const QString plik = dir.path() + QStringLiteral("Roln_DefObszaru_Kolory1");
    const QString log = dir.path() + QStringLiteral("log/");
    TKoloryDefinicjiPola k;
    k.Wczytaj(plik, log);
    EXPECT_TRUE(k.WypelnienieWl);
    EXPECT_FALSE(k.NeonWl) << "no file: neon off";
    EXPECT_EQ(k.Wypelnienie, 0xa000ff50u);

    // The file names one colour and nothing else, so the rest shows what is assumed for absent
    // entries. Both switches then read as on, which a file written by Zapisz() does not contain
    // here.
    ASSERT_TRUE(Robocze::ZapiszPlikCaly(plik, "[Kolor]\r\nKolorNeonu=80112233\r\n"));
    k.Wczytaj(plik, log);
    EXPECT_TRUE(k.WypelnienieWl);
    EXPECT_TRUE(k.NeonWl) << "a missing switch reads True";
    EXPECT_EQ(k.Neon, 0x80112233u);
    EXPECT_EQ(k.GruboscNeonu, 10);
    EXPECT_EQ(k.Wypelnienie, 0xa000ff50u);

    // Turning one switch on through the setter turns the other off. Setting the fields directly
    // would skip that rule.
    k.UstawNeon(true);
    EXPECT_FALSE(k.WypelnienieWl) << "the switches exclude each other";
    k.GruboscNeonu = 7;
    ASSERT_TRUE(k.Zapisz(plik, log));
    TKoloryDefinicjiPola w;
    w.Wczytaj(plik, log);
    EXPECT_FALSE(w.WypelnienieWl);
    EXPECT_TRUE(w.NeonWl);
    EXPECT_EQ(w.GruboscNeonu, 7);
    EXPECT_EQ(w.Neon, 0x80112233u);
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A colour is written as eight lower-case hex digits without a prefix, alpha first, the same
    // form the reader accepted above.
    EXPECT_TRUE(f.readAll().contains("KolorZapelnienia=a000ff50"));

    // A failed save is reported by the return value and a line in the log, and does not throw.
    EXPECT_FALSE(k.Zapisz(dir.path() + QStringLiteral("brak/a/b"), log)) << "no such folder";
    EXPECT_TRUE(QFile::exists(log + QStringLiteral("Excn.log")));
}

TEST_F(FieldFiles, RedrawRulesOfTheCutOutCounts)
{
    using namespace Qarn_RolnEdycjaObszarow;
    const std::vector<MicroPoint> a{{10, 10}, {20, 10}, {20, 20}}, b{{11, 11}, {12, 11}, {12, 12}};
    // A case gives the number of cut-outs before, the new outlines with the field's own first, and
    // what is expected after. A field that had cut-outs gets the new key, so the left-over records
    // with the old key no longer belong to it.
    const struct
    {
        const char *nazwa;
        int n;
        TLonLatList obrysy;
        bool adresy;
        const char *r1;
        // names of records 2..; the ids of the orphans
        QStringList nazwy;
        QStringList osierocone;
    } przypadki[] = {
            {"three cut-outs redrawn as one", 3, {a, b}, false, "_rol_lvl0|NOWY|1", {"NOWY|1", "K|2", "K|3"}, {"3", "4"}},
            {"two redrawn as none", 2, {a}, false, "_rol_lvl0|NOWY|0", {"K|1", "K|2"}, {"2", "3"}},
            {"none redrawn with two new", 0, {a, b, b}, false, "_rol_lvl0|K|2", {"K|1", "K|2"}, {}},
            {"a field with addresses keeps its vertices", 0, {a}, true, "_rol_lvl0|K|0", {}, {}},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // The table is emptied between cases but the list of orphans is not, so the comparison
        // below also shows that a save starts that list afresh.
        tabela.UsunWszystkie();
        TRekObszary *p = pole(c.n, 1);
        if (c.adresy)
            p->WA.push_back({});
        // A copy is needed because the save may overwrite the vertices in the record itself.
        const std::vector<MicroPoint> stare = p->WW;
        TObrysPola o;
        o.Obrysy = c.obrysy;
        o.Przerysowany = true;
        ZapiszObrys(tabela, lista, *p, o, QStringLiteral("NOWY"));
        EXPECT_EQ(p->R1, QString::fromLatin1(c.r1));
        QStringList nazwy;
        for (const auto &r : tabela.Rekordy)
            if (r.get() != p)
                nazwy << r->NZ;
        EXPECT_EQ(nazwy, c.nazwy);
        EXPECT_EQ(lista.Osierocone, c.osierocone);
        EXPECT_EQ(p->WW, c.adresy ? stare : a);
        EXPECT_EQ(p->L1, 3) << "a server field is marked changed";
        // Outline 0 is the field, so the cut-outs start at 1. The key is the middle part of R1:
        // "_rol_lvl0|NOWY|1" gives "NOWY", and the first name looked up is "NOWY|1".
        for (std::size_t i = 1; i < c.obrysy.size() && !c.adresy; ++i) {
            const TRekObszary *w = nazwany(PolaObszarow::NazwaWycinka(
                    QString::fromLatin1(c.r1).split(u'|')[1], int(i)));
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->WW, c.obrysy[i]);
        }
        // Reading the outlines back follows the key and count in R1, so the orphans do not return:
        // the first case gives 2 outlines although 4 records remain.
        EXPECT_EQ(ObrysyPola(tabela, *p).size(), c.adresy ? 1u : c.obrysy.size());
    }
}

TEST_F(FieldFiles, AChangedAddressListIsStoredAndDecidesWhetherARedrawIsTaken)
{
    using namespace Qarn_RolnEdycjaObszarow;
    const std::vector<MicroPoint> a{{10, 10}, {20, 10}, {20, 20}};
    Robocze::FiveTextRecord adres;
    adres.texts[3] = "Radom";
    // The new vertices are taken only when the field has no addresses after the save. What it had
    // before does not matter, as the second case shows.
    const struct
    {
        const char *nazwa;
        bool mialAdresy, zmienione;
        std::vector<Robocze::FiveTextRecord> nowe;
        std::size_t adresy; // stored afterwards
        bool wierzcholki;   // the redrawn vertices taken
    } przypadki[] = {
            {"addresses given to a field without any", false, true, {adres}, 1, false},
            {"a field's addresses all removed", true, true, {}, 0, true},
            {"addresses not touched", true, false, {}, 1, false},
            {"no addresses before or after", false, true, {}, 0, true},
    };
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        tabela.UsunWszystkie();
        TRekObszary *p = pole(0);
        if (c.mialAdresy)
            p->WA = {adres};
        const std::vector<MicroPoint> stare = p->WW;
        TObrysPola o;
        o.Obrysy = {a};
        o.Przerysowany = true;
        // With this flag false the list in Adresy is ignored. In the third case it is empty, yet
        // the stored address stays.
        o.AdresyZmienione = c.zmienione;
        o.Adresy = c.nowe;
        ZapiszObrys(tabela, lista, *p, o, QStringLiteral("NOWY"));
        EXPECT_EQ(p->WA.size(), c.adresy);
        EXPECT_EQ(p->WW, c.wierzcholki ? a : stare);
    }
}

TEST(FieldFilter, TheTypedTextMatchesTheValuesEndingWithIt)
{
    // The filter is a pattern tied to the end of the value. Just the asterisk and the question
    // mark are special: ".b" does not match "axb", and brackets and slashes stand for themselves.
    const struct
    {
        const char *wartosc, *filtr;
        bool pasuje;
    } przypadki[] = {{"Łąka", "", true},       {"Łąka", "ąka", true}, {"Łąka", "ŁĄKA", true},
                     {"Łąka", "Łą", false},    {"Łąka", "Łą*", true}, {"Pole 2", "?ole ?", true},
                     {"Pole/2", "e/2", true},  {"a.b", ".b", true},   {"axb", ".b", false},
                     {"Kat [1]", "[1]", true}, {"", "x", false}};
    for (const auto &c : przypadki)
        EXPECT_EQ(Qarn_RolnEdycjaObszarow::PasujeDoFiltra(QString::fromUtf8(c.wartosc),
                                                          QString::fromUtf8(c.filtr)),
                  c.pasuje)
                << c.wartosc << " / " << c.filtr;
}

TEST(FieldTimes, TimeBoxesReadAndShow)
{
    using namespace Qarn_RolnEdycjaObszarow;
    // Minutes are counted from midnight, so "10:30" is 10 * 60 + 30 = 630. No time is -1 and shows
    // as a blank mask, while 0 is a real time.
    const struct
    {
        const char *tekst;
        int minuty;
        const char *pokaz;
    } przypadki[] = {{"1:5", 65, "01:05"}, {"xx", -1, "  :  "}, {"0:00", 0, "00:00"}, {"10:30", 630, "10:30"}};
    for (const auto &c : przypadki) {
        SCOPED_TRACE(c.tekst);
        EXPECT_EQ(MinutyCzasu(QString::fromLatin1(c.tekst)), c.minuty);
        EXPECT_EQ(TekstCzasu(c.minuty), QString::fromLatin1(c.pokaz));
    }
}

TEST_F(FieldFiles, DeletionGoesLastIdFirstFieldLastAndFailsWhole)
{
    using namespace Qarn_RolnEdycjaObszarow;
    // The field and cut-out 2 are marked as being on the server, and cut-out 3 is local. That lets
    // the test see that an unsent record is not asked for there.
    pole(2, 1);
    tabela.ObszarWgId(1)->IDSRV = 101;
    tabela.ObszarWgId(2)->L1 = 1;
    tabela.ObszarWgId(2)->IDSRV = 102; // the second cut-out never exported
    dodaj(9, QStringLiteral("Inny"), QString());
    std::vector<std::int32_t> wyslane;
    int status = 500;
    auto usun = [&](std::int32_t id) {
        wyslane.push_back(id);
        return status;
    };
    EXPECT_FALSE(UsunPole(tabela, 1, true, usun));
    // The field, both cut-outs and the other area are all still present: local records go only
    // after the server has accepted.
    EXPECT_EQ(tabela.Rekordy.size(), 4u) << "a failure deletes nothing here";
    wyslane.clear();
    status = 200;
    EXPECT_TRUE(UsunPole(tabela, 1, true, usun));
    // The local ids run 3, 2, 1: record 3 is passed over, then 102 and last the field's 101. If a
    // call fails midway, the field is still there to try again.
    EXPECT_EQ(wyslane, (std::vector<std::int32_t>{102, 101}));
    // The local cut-out went as well, although nothing was sent for it.
    ASSERT_EQ(tabela.Rekordy.size(), 1u);
    EXPECT_EQ(tabela.Rekordy[0]->ID, 9);
}

TEST_F(FieldFiles, ImportTakesFieldsSkipsDamagedBlocksAndKeepsOrdinaryServerIds)
{
    using namespace Qarn_RolnEdycjaObszarow;
    dodaj(1, QStringLiteral("Zwykły"), QString(), {}, 1, 50);     // ordinary, on the server
    dodaj(2, QStringLiteral("Stare pole"), QStringLiteral("_rol_lvl0|S|0"), {}, 1, 60); // gone from the server
    dodaj(3, QStringLiteral("Lokalne"), QStringLiteral("_rol_lvl0|L|0"), {}, 1, 70);   // updated by it
    // The answer holds an ordinary area, a field, its cut-out, a block with the id "x7" and a
    // block cut off before its end tag. The first counts neither as taken nor as skipped.
    const QByteArray odpowiedz = "<OBSZAR>\r\n\t<ID>50</ID>\r\n\t<IDSRV>50</IDSRV>\r\n\t<NZ>Zwykły</NZ>\r\n</OBSZAR>\r\n"
                                 "<OBSZAR>\r\n\t<ID>3</ID>\r\n\t<IDSRV>70</IDSRV>\r\n\t<NZ>Z serwera</NZ>\r\n"
                                 "\t<R1>_rol_lvl0|L|1</R1>\r\n\t<IK>-3</IK>\r\n</OBSZAR>\r\n"
                                 "<OBSZAR>\r\n\t<ID>1</ID>\r\n\t<IDSRV>71</IDSRV>\r\n\t<NZ>L|1</NZ>\r\n"
                                 "\t<R1>_rol_lvl1</R1>\r\n\t<WW>10,10</WW>\r\n</OBSZAR>\r\n"
                                 "<OBSZAR>\r\n\t<ID>x7</ID>\r\n\t<IDSRV>72</IDSRV>\r\n\t<R1>_rol_lvl1</R1>\r\n</OBSZAR>\r\n"
                                 "<OBSZAR>\r\n\t<ID>8</ID>\r\n\t<IDSRV>73</IDSRV>\r\n\t<R1>_rol_lvl1</R1>\r\n";
    const TWynikImportu w = ImportujPola(tabela, odpowiedz, dir.path() + QStringLiteral("log/"));
    EXPECT_FALSE(w.Pusty);
    EXPECT_EQ(w.Przyjete, 2);
    EXPECT_EQ(w.Pominiete, 2) << "an id that is no number and an unclosed block";
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("log/Excn.log")));
    tabela.Sortuj();
    // Three records were there and one came in: the server's field updated the local one with
    // IDSRV 70, and the cut-out 71 was added.
    ASSERT_EQ(tabela.Rekordy.size(), 4u);
    const TRekObszary *zwykly = tabela.ObszarWgIdSerwera(50);
    ASSERT_NE(zwykly, nullptr);
    EXPECT_EQ(zwykly->NZ, QStringLiteral("Zwykły")) << "the ordinary area is not taken in";
    EXPECT_EQ(zwykly->L1, 1) << "and keeps its server id";
    const TRekObszary *stare = nazwany(QStringLiteral("Stare pole"));
    ASSERT_NE(stare, nullptr);
    // A field the server no longer lists is kept as a local one. Its server id and kind are
    // cleared, so it can be sent again as new.
    EXPECT_EQ(stare->IDSRV, 0);
    EXPECT_EQ(stare->L1, 0);
    // An imported record takes its server id as its own id. The block's ID of 3 is not used for
    // it.
    const TRekObszary *pole = tabela.ObszarWgId(70);
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->NZ, QStringLiteral("Z serwera"));
    // The negative icon number -3 in the block ends up as -10 in the record.
    EXPECT_EQ(pole->IK, -10);
    // Only the bit for being on the server is checked, leaving the bit for a change open.
    EXPECT_EQ(pole->L1 & 1, 1);
    const TRekObszary *wycinek = tabela.ObszarWgId(71);
    ASSERT_NE(wycinek, nullptr);
    EXPECT_EQ(wycinek->NZ, QStringLiteral("L|1"));
    ASSERT_NE(tabela.ObszarWgIdSerwera(50), nullptr);
    EXPECT_EQ(tabela.ObszarWgIdSerwera(50)->ID, 1) << "the block's id 1 took no local id";

    // An answer without a single block is reported as empty, so the caller can tell it from an
    // import that accepted nothing.
    EXPECT_TRUE(ImportujPola(tabela, "\r\n", QString()).Pusty);
}

TEST_F(FieldFiles, ExportInBatchesOf100WithTheShortfallWarning)
{
    for (int i = 1; i <= 250; ++i)
        dodaj(i, QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), PolaObszarow::R1Pola(QString::number(i), 0));
    std::vector<int> paczki;
    TObszarySynchronizacjaLogika::TUslugi u;
    u.wyslij = [&](QByteArrayView paczka, QByteArray &odp) {
        QByteArray t;
        // The batch arrives compressed, so it has to be unpacked before its areas can be counted.
        EXPECT_TRUE(Robocze::DekompresujStrumien(paczka, t));
        const int n = int(t.count("<OBSZAR>"));
        paczki.push_back(n);
        // The second batch fails with a code other than 0 and no answer, while the others confirm
        // their count in CNT.
        if (paczki.size() == 2)
            return 7;
        odp = "<CNT>" + QByteArray::number(n) + "</CNT>\r\n";
        return 0;
    };
    u.zapisz = [](TOBXML_Obszary &t) { return t.ZapiszZUnikalnymiNazwami(); };
    u.pominImport = [] {};
    TQarn_ObszarySynchronizacjaLogika l(tabela, lista, u);
    l.Wypelnij();
    l.ZaznaczWszystkie(true);
    // A failed batch does not stop the rest: 100 and 50 are confirmed, 150 in all. The return
    // value is the confirmed number, not the 250 sent.
    EXPECT_EQ(l.Eksportuj(), 150);
    EXPECT_EQ(paczki, (std::vector<int>{100, 100, 50}));
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Nie uaktualniono wszystkich obszarów: 150/250")});
    const auto pasek = ui.callsOf(QStringLiteral("progressShow"));
    ASSERT_EQ(pasek.size(), 1u);
    EXPECT_EQ(pasek[0].caption, QStringLiteral("2"));
}

TEST_F(FieldFiles, SyncRowsFieldWithCutOutsAndCollidingServerIds)
{
    pole(2, 0); // field 1, cut-outs 2 and 3
    dodaj(4, QStringLiteral("Inne"), QStringLiteral("_rol_lvl0|Z|0"), {}, 3, 40);
    TObszarySynchronizacjaLogika::TUslugi u;
    // Each pair is the old id and the server's id. They form a ring, 1 to 2, 2 to 3 and 3 to 1, so
    // changing one record at a time by looking up its id would meet two records with the same id
    // on the way.
    QByteArray odpowiedz = "<IDS>1;2</IDS>\r\n<IDS>2;3</IDS>\r\n<IDS>3;1</IDS>\r\n<CNT>3</CNT>\r\n";
    u.wyslij = [&](QByteArrayView, QByteArray &odp) {
        odp = odpowiedz;
        return 0;
    };
    u.zapisz = [](TOBXML_Obszary &t) { return t.ZapiszZUnikalnymiNazwami(); };
    u.pominImport = [] {};
    TQarn_ObszarySynchronizacjaLogika l(tabela, lista, u);
    l.Wypelnij();
    ASSERT_EQ(l.Wiersze().size(), 2u) << "cut-outs have no rows";
    // The rows are in order of name, so "Inne" with id 4 comes before "Pole" with id 1.
    EXPECT_EQ(l.TekstRodzaju(l.Wiersze()[0]->L1), QStringLiteral("Niezsynchronizowany"));
    EXPECT_EQ(l.KolorWiersza(0), kolorRGB(255, 251, 240));
    EXPECT_EQ(l.KolorWiersza(1), kolorRGB(240, 251, 255));
    l.ZaznaczNiezsynchronizowane();
    EXPECT_EQ(l.Wybrane, (std::vector<bool>{true, false}));
    l.ZaznaczLokalne();
    EXPECT_EQ(l.Wybrane, (std::vector<bool>{false, true}));
    // The pointers are fetched before the export, as the ids change in it and a later lookup would
    // find other records.
    TRekObszary *p = tabela.ObszarWgId(1), *w1 = tabela.ObszarWgId(2), *w2 = tabela.ObszarWgId(3);
    // One selected row stands for the field and its cut-outs. They are sent together, the field
    // first and then the cut-outs by number.
    EXPECT_EQ(l.RekordyDoWyslania(), (std::vector<TRekObszary *>{p, w1, w2}));
    EXPECT_EQ(l.Eksportuj(), 3);
    EXPECT_EQ(p->IDSRV, 2);
    EXPECT_EQ(p->ID, 2);
    EXPECT_EQ(w1->ID, 3);
    EXPECT_EQ(w1->IDSRV, 3);
    EXPECT_EQ(w2->ID, 1);
    EXPECT_EQ(w2->IDSRV, 1);
    EXPECT_EQ(l.TekstRodzaju(p->L1), QStringLiteral("Serwerowy"));
    // Three were sent and three confirmed, so the warning about a shortfall does not appear.
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(FieldFiles, SyncDeletionSendsCutOutsThenFieldAndLeavesTheUnsentOrphan)
{
    pole(2, 1);
    tabela.ObszarWgId(1)->IDSRV = 11;
    tabela.ObszarWgId(2)->IDSRV = 12;
    tabela.ObszarWgId(2)->L1 = 1;
    QList<std::int32_t> wyslane;
    int status = 404;
    TObszarySynchronizacjaLogika::TUslugi u;
    // Here the ids go out in one call as a list, unlike UsunPole, which asks for them one by one.
    u.usun = [&](const QList<std::int32_t> &ids) {
        wyslane = ids;
        return status;
    };
    u.zapisz = [](TOBXML_Obszary &t) { return t.ZapiszZUnikalnymiNazwami(); };
    TQarn_ObszarySynchronizacjaLogika l(tabela, lista, u);
    l.Wypelnij();
    l.ZaznaczWszystkie(true);
    ui.queueYesNo(true);
    EXPECT_EQ(l.Usun(), 404);
    EXPECT_TRUE(ui.messages().contains(QStringLiteral("Błąd: 404")));
    // A refusal leaves the table and the counter alone and shows the status to the user.
    EXPECT_EQ(tabela.Rekordy.size(), 3u);
    EXPECT_EQ(l.UsunietoNaSerwerze, 0);
    status = 200;
    l.ZaznaczWszystkie(true);
    ui.queueYesNo(true);
    EXPECT_EQ(l.Usun(), 200);
    // The order is again cut-out before field. Record 3 was never on the server, so it is not in
    // the list.
    EXPECT_EQ(wyslane, (QList<std::int32_t>{12, 11}));
    ASSERT_EQ(tabela.Rekordy.size(), 1u);
    EXPECT_EQ(tabela.Rekordy[0]->NZ, QStringLiteral("K|2")) << "the unsent cut-out stays, an orphan";
    // Two ids were sent, but the counter goes up by one.
    EXPECT_EQ(l.UsunietoNaSerwerze, 1);
    // The orphan is listed by its local id, 3, as it has no server id.
    EXPECT_EQ(lista.Osierocone, QStringList{QStringLiteral("3")});
}
