// Areas and fixed places on maps: loading from the area table, the fixed-places file, the point
// tests and their index, drawing onto a map engine's bitmap, the label hit test, the category and
// fixed-place choices and their windows.
#include "core/Cp1250.h"
#include "core/RoboczeGeometria.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ObszaryStaleOpcje.h"
#include "maps/WyborWyswKatObs.h"
#include "maps/ui/ObszaryStaleOpcje.h"
#include "maps/ui/WyborWyswKatObs.h"
#include "shell/Ikony.h"
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

#include <QThread>

#include <gtest/gtest.h>

#include <random>

namespace {

using velmo::MicroPoint;

// A view of 400 x 300 pixels at 0.001 degree a pixel: x 0 is 21.000 E, y 0 is 52.300 N.
struct Widok
{
    // The bitmap is declared before the map that is handed its address, so on destruction the map
    // goes first. The frame set below spans 0.4 degree over 400 pixels and 0.3 degree over 300,
    // which gives the same step on both axes.
    QImage bitmapa{400, 300, QImage::Format_RGB32};
    TOMapaWektorowa mapa;
    Widok()
    {
        // The map source is a setting shared by the whole process. The tile server is turned off
        // for the life of the view and the destructor takes the setting back, so two views must
        // not overlap: the first to go would reset the source for the other.
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = false;
        velmo::mapy::ustawZrodlo(z);
        bitmapa.fill(QColor(100, 150, 200));
        mapa.UstawBitmape(&bitmapa);
        mapa.ramka.lewy = 0;
        mapa.ramka.gorny = 0;
        mapa.ramka.prawy = 400;
        mapa.ramka.dolny = 300;
        mapa.ramka.dlLewa = 21.0;
        mapa.ramka.dlPrawa = 21.4;
        mapa.ramka.szerGorna = 52.3;
        mapa.ramka.szerDolna = 52.0;
    }
    ~Widok() { velmo::mapy::ustawZrodlo(std::nullopt); }
    // These two turn a pixel into degrees, so a test can place an area by pixels: dl(50) is 21.05
    // and szer(250) is 52.05. Latitude is subtracted because y grows downwards while latitude
    // grows upwards.
    double dl(int x) const { return 21.0 + x * 0.001; }
    double szer(int y) const { return 52.3 - y * 0.001; }
};

std::array<QStringList, 3> trzy(QStringList a = {}, QStringList b = {}, QStringList c = {})
{
    return {std::move(a), std::move(b), std::move(c)};
}

MicroPoint mikro(double dl, double szer)
{
    // Rounding matters here: a decimal such as 52.15 has no exact double, and a plain cast could
    // lose one millionth of a degree. The largest value, 180 degrees, is 180,000,000 and fits in
    // 32 bits.
    return {std::int32_t(std::lround(dl * 1e6)), std::int32_t(std::lround(szer * 1e6))};
}

std::unique_ptr<TRekObszary> obszar(int id, const QString &nazwa, double x1, double y1, double x2,
                                    double y2)
{
    // The corners are stored as they come, in whatever order, so a test can hand in swapped ones.
    // WW stays empty, which makes the area a plain box until the caller adds vertices.
    auto r = std::make_unique<TRekObszary>();
    r->ID = id;
    r->NZ = nazwa;
    r->X1 = x1;
    r->Y1 = y1;
    r->X2 = x2;
    r->Y2 = y2;
    r->KL = velmo::kolorRGB(255, 0, 0);
    return r;
}

// A module over its own table, with the change time moved past its last load.
struct Modul
{
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    std::shared_ptr<TOBXML_Obszary> tabela = std::make_shared<TOBXML_Obszary>();
    TOObsl_Obszary m;
    Modul()
    {
        // Marking the areas as changed right after the table is set makes the first point test or
        // drawing load by itself. The tests that never call WczytajObszary rely on this.
        m.UstawTabele(tabela);
        velmo::mapy::obszaryZmienione();
    }
    void dodaj(std::unique_ptr<TRekObszary> r) { tabela->Dodaj(std::move(r)); }
    void stale(const QByteArray &tekst)
    {
        // ASSERT_TRUE leaves the function it stands in, so a failed write ends this helper while
        // the calling test carries on. The bytes go out without a conversion to code page 1250,
        // and the callers here pass ASCII.
        ASSERT_TRUE(folder.write(QStringLiteral("ObszaryStale/ObszaryStale.txt"), tekst));
    }
    std::vector<int> ids() const
    {
        std::vector<int> v;
        // The ids come out in list order, which the tests compare as well, because the first area
        // in the list wins a point test.
        for (const auto &o : m.Obszary())
            v.push_back(o->Id);
        return v;
    }
};

// ---- loading ----------------------------------------------------------------------------------

TEST(ObszaryWczytanie, SkipZoneAndSingleAreaRulesAndBoxes)
{
    // A tylko of 0 means no restriction, as the first three cases show. The last case fixes the
    // precedence: area 3 is asked for by its id, yet it is a zone and zones are off, so nothing is
    // loaded.
    struct Przypadek
    {
        const char *opis;
        bool pomin, strefy;
        int tylko;
        std::vector<int> oczekiwane;
    } const przypadki[] = {
            {"all", false, true, 0, {1, 2, 3, 4}},
            {"skip marked", true, true, 0, {1, 3, 4}},
            {"no zones", false, false, 0, {1, 2, 4}},
            {"single area", false, true, 3, {3}},
            {"single area that is a hidden zone", false, false, 3, {}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        Modul t;
        t.dodaj(obszar(1, QStringLiteral("Jeden"), 21.2, 52.2, 21.1, 52.1)); // corners swapped
        auto dwa = obszar(2, QStringLiteral("Dwa"), 21, 52, 22, 53);
        // L1 is the mark that the pomin argument skips: area 2 is missing from the second case
        // only because of it.
        dwa->L1 = 1;
        t.dodaj(std::move(dwa));
        auto trzy = obszar(3, QStringLiteral("Trzy"), 0, 0, 0, 0);
        // B1 makes the record a zone, so it drops out when PokazStrefy is false. Its own box is
        // all zeros, so the box checked below can come only from the vertices: longitudes 21.1 to
        // 21.3, latitudes 52.1 to 52.25.
        trzy->B1 = 1;
        trzy->WW = {mikro(21.1, 52.1), mikro(21.3, 52.15), mikro(21.2, 52.25)};
        t.dodaj(std::move(trzy));
        t.dodaj(obszar(4, QStringLiteral("Cztery"), 21, 52, 22, 53));
        // In these tests the table is sorted after the last record is added and before the first
        // load.
        t.tabela->Sortuj();
        t.m.PokazStrefy = p.strefy;
        t.m.TylkoObszar = p.tylko;
        t.m.WczytajObszary(p.pomin);
        EXPECT_EQ(t.ids(), p.oczekiwane);
        for (const auto &o : t.m.Obszary()) {
            if (o->Id == 1) {
                EXPECT_DOUBLE_EQ(o->X1, 21.1);
                EXPECT_DOUBLE_EQ(o->Y1, 52.1);
                EXPECT_DOUBLE_EQ(o->X2, 21.2);
                EXPECT_DOUBLE_EQ(o->Y2, 52.2);
            }
            if (o->Id == 3) { // the polygon's bounding box replaces the record's
                EXPECT_EQ(o->Strefa, 1);
                EXPECT_DOUBLE_EQ(o->X1, 21.1);
                EXPECT_DOUBLE_EQ(o->Y1, 52.1);
                EXPECT_DOUBLE_EQ(o->X2, 21.3);
                EXPECT_DOUBLE_EQ(o->Y2, 52.25);
            }
        }
        // the step window around the load, closed again
        EXPECT_EQ(t.ui->callsOf(QStringLiteral("progressShow")).size(), 1);
        EXPECT_EQ(t.ui->callsOf(QStringLiteral("progressHide")).size(), 1);
    }
}

TEST(ObszaryWczytanie, RebuildsOnlyWhenTheChangeTimeMovedAndThenShowsEveryCategory)
{
    Modul t;
    auto a = obszar(1, QStringLiteral("Baza"), 21, 52, 21.1, 52.1);
    a->K1 = QStringLiteral("Bazy");
    t.dodaj(std::move(a));
    auto b = obszar(2, QStringLiteral("Klient"), 21.2, 52, 21.3, 52.1);
    b->K1 = QStringLiteral("Klienci");
    t.dodaj(std::move(b));
    t.tabela->Sortuj();
    TTrafienieObszaru w;
    // This point test does the first load itself, because the fixture has marked the areas as
    // changed.
    ASSERT_TRUE(t.m.ObszarPunktu(21.05, 52.05, w));
    EXPECT_EQ(w.Nazwa, QStringLiteral("Baza"));

    TWyborWyswKatObsDane wybor(t.m.ObszaryDoZmiany());
    // Only "Klienci" is chosen, so area 1 with "Bazy" is hidden and area 2 stays visible. The
    // flags sit on the loaded areas, which is why the later rebuild loses them.
    ASSERT_TRUE(wybor.Zatwierdz(trzy({QStringLiteral("Klienci")})));
    EXPECT_EQ(t.m.Obszary()[0]->Widoczny, 0);
    EXPECT_EQ(t.m.Obszary()[1]->Widoczny, 1);

    // the table changes without the change time moving: nothing is rebuilt
    t.tabela->Rekord(0)->NZ = QStringLiteral("Baza główna");
    ASSERT_TRUE(t.m.ObszarPunktu(21.05, 52.05, w));
    // The old name comes back although the record already has a new one: the loaded areas hold
    // their own copy of the text until the next rebuild.
    EXPECT_EQ(w.Nazwa, QStringLiteral("Baza"));
    EXPECT_EQ(t.m.Obszary()[0]->Widoczny, 0);
    // Each load opens the step window once, so the number of progressShow calls counts the loads.
    EXPECT_EQ(t.ui->callsOf(QStringLiteral("progressShow")).size(), 1);

    // the editor moves it: the next point test rebuilds, every area visible again. The change
    // time counts in milliseconds: a change in the same millisecond as the module's first one
    // would be no later than the load it made
    for (const TDateTime t0 = velmo::now(); velmo::now() <= t0;)
        QThread::usleep(200);
    velmo::mapy::obszaryZmienione();
    ASSERT_TRUE(t.m.ObszarPunktu(21.05, 52.05, w));
    EXPECT_EQ(w.Nazwa, QStringLiteral("Baza główna"));
    // The choice made above was also saved to the category files, but a rebuild does not apply it
    // again: every area starts visible.
    EXPECT_EQ(t.m.Obszary()[0]->Widoczny, 1);
    // and once: the tests right after it find the load newer than the change
    t.m.ObszarPunktu(21.05, 52.05, w);
    t.m.NazwyObszarowPunktu(21.05, 52.05);
    EXPECT_EQ(t.ui->callsOf(QStringLiteral("progressShow")).size(), 2);
}

// ---- fixed places -----------------------------------------------------------------------------

TEST(ObszaryStale, LinesOfTheFile)
{
    // A line needs its fourth field to be accepted, even if that field is empty. The number may
    // use a comma or a point. A number that cannot be read does not reject the line: "abcE" gives
    // longitude 0. The fourth field "x" shows up in neither text, and a lone fifth field without
    // its closing semicolon leaves both texts empty.
    struct Przypadek
    {
        QByteArray linia;
        bool przyjeta;
        double dl, szer;
        const char *nazwa, *tekst1, *tekst2;
    } const przypadki[] = {
            {R"("A";"21,0E";"52,0N";"x";)", true, 21.0, 52.0, "A", "", ""},
            {R"("A";"21,0E";"52,0N";)", false, 0, 0, "", "", ""},
            {R"("Magazyn";"19.9375E";"50,0625N";"";"ul. Długa 1";"tel. 12";)", true, 19.9375,
             50.0625, "Magazyn", "ul. Długa 1", "tel. 12"},
            {R"("B";"17,5E";"51,25N";"";"tylko jeden")", true, 17.5, 51.25, "B", "", ""},
            {R"("C";"abcE";"51,25N";"";)", true, 0, 51.25, "C", "", ""},
            {"bez srednika", false, 0, 0, "", "", ""},
            {"", false, 0, 0, "", "", ""},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.linia.constData());
        Obsl_Obszary::LiniaStalego l;
        // The parser takes the raw bytes of the file, which are in code page 1250, while the
        // literals above are UTF-8. Without this step "Długa" would not come back as the expected
        // text.
        const QByteArray linia = velmo::toCp1250(QString::fromUtf8(p.linia));
        ASSERT_EQ(Obsl_Obszary::CzytajLinieStalego(linia, l), p.przyjeta);
        if (!p.przyjeta)
            continue;
        EXPECT_EQ(l.Nazwa, QString::fromUtf8(p.nazwa));
        EXPECT_DOUBLE_EQ(l.Dlugosc, p.dl);
        EXPECT_DOUBLE_EQ(l.Szerokosc, p.szer);
        EXPECT_EQ(l.Tekst1, QString::fromUtf8(p.tekst1));
        EXPECT_EQ(l.Tekst2, QString::fromUtf8(p.tekst2));
    }
}

TEST(ObszaryStale, IdsBoxesPicturesAndTheChosenNames)
{
    Modul t;
    // The second line lacks the fourth field, so it gives no place and uses up no id.
    t.stale("\"A\";\"21,0E\";\"52,0N\";\"x\";\r\n"
            "\"Zly\";\"21,0E\";\"52,0N\";\r\n"
            "\"B\";\"21,2E\";\"52,1N\";\"\";\r\n"
            "\"C\";\"21,3E\";\"52,2N\";\"\";\r\n");
    QImage obraz(12, 10, QImage::Format_RGB32);
    obraz.fill(Qt::green);
    // The picture is found by the name of the place: B.bmp belongs to place B.
    ASSERT_TRUE(obraz.save(t.folder.file(QStringLiteral("ObszaryStale/B.bmp"))));
    t.dodaj(obszar(7, QStringLiteral("Zwykły"), 21, 52, 21.1, 52.1));
    t.tabela->Sortuj();
    t.m.WczytajObszary(false);

    // An empty optional takes every place of the file. A list, as further down, takes just the
    // names in it.
    t.m.DodajObszaryStale(std::nullopt);
    // appended after the ordinary areas; the second place taken is 500002 whatever its line
    EXPECT_EQ(t.ids(), (std::vector<int>{7, 500001, 500002, 500003}));
    const TRekObszar &a = *t.m.Obszary()[1];
    EXPECT_EQ(a.Nazwa, QStringLiteral("A"));
    // A GeoPoint here is latitude first, then longitude, the reverse of the order used for dl and
    // szer elsewhere in these tests.
    const velmo::GeoPoint srodek{52.0, 21.0};
    // Each side lies 0.1 km from the centre, so the box is 0.2 km across both ways. In degrees it
    // is not square: at latitude 52 that is about 0.0009 up and down but about 0.0015 sideways.
    EXPECT_NEAR(Robocze::OdlegloscKm(srodek, {52.0, a.X2}), 0.1, 1e-6);
    EXPECT_NEAR(Robocze::OdlegloscKm(srodek, {52.0, a.X1}), 0.1, 1e-6);
    EXPECT_NEAR(Robocze::OdlegloscKm(srodek, {a.Y2, 21.0}), 0.1, 1e-6);
    EXPECT_NEAR(Robocze::OdlegloscKm(srodek, {a.Y1, 21.0}), 0.1, 1e-6);
    // The distances above have no sign, so these two checks settle that X1 is the western side and
    // Y1 the southern one.
    EXPECT_LT(a.X1, 21.0);
    EXPECT_LT(a.Y1, 52.0);
    EXPECT_TRUE(a.Wielokat.empty());
    // B has its own picture, the others the standard one
    EXPECT_EQ(t.m.Obszary()[2]->Obraz.size(), QSize(12, 10));
    EXPECT_EQ(t.m.Obszary()[1]->Obraz, velmo::standardIconPicture());

    // a reload of the areas keeps the places, after them now
    velmo::mapy::obszaryZmienione();
    t.m.WczytajObszary(false);
    // The reload drops the ordinary areas and appends them again, so the order is now reversed.
    // Where a place and an area overlap, the list order decides which is the first hit.
    EXPECT_EQ(t.ids(), (std::vector<int>{500001, 500002, 500003, 7}));

    t.m.DodajObszaryStale(QStringList{QStringLiteral("C")});
    // The new choice replaces the places taken before instead of adding to them, and the numbering
    // starts again. C was 500003 and is now 500001, so the id of a place holds only until the next
    // call.
    EXPECT_EQ(t.ids(), (std::vector<int>{7, 500001}));
    EXPECT_EQ(t.m.Obszary()[1]->Nazwa, QStringLiteral("C"));

    QStringList nazwy;
    t.m.NazwyObszarowStalych(nazwy);
    // The list of names is less strict than the loading of places: "Zly" is listed although its
    // line gives no place.
    EXPECT_EQ(nazwy, (QStringList{QStringLiteral("A"), QStringLiteral("Zly"), QStringLiteral("B"),
                                  QStringLiteral("C")}));
    EXPECT_TRUE(t.ui->callsOf(QStringLiteral("beep")).isEmpty());
}

TEST(ObszaryStale, AMissingFileBeepsAndLeavesNoPlaces)
{
    Modul t;
    t.m.DodajObszaryStale(std::nullopt);
    // The list starts with an entry so the test can see that it is emptied even when there is no
    // file to read.
    QStringList nazwy{QStringLiteral("stare")};
    t.m.NazwyObszarowStalych(nazwy);
    EXPECT_TRUE(t.m.Obszary().empty());
    EXPECT_TRUE(nazwy.isEmpty());
    // One beep from each of the two calls above.
    EXPECT_EQ(t.ui->callsOf(QStringLiteral("beep")).size(), 2);
}

// ---- point tests ------------------------------------------------------------------------------

TEST(ObszaryPunkty, StrictlyInsideTheBoxAndThePolygonFirstHitInListOrder)
{
    Modul t;
    t.dodaj(obszar(1, QStringLiteral("Prostokąt"), 21.0, 52.0, 21.2, 52.2));
    auto tr = obszar(2, QStringLiteral("Trójkąt"), 0, 0, 0, 0);
    // A right-angled triangle whose hypotenuse joins the points where longitude and latitude add
    // up to 73.6. So 21.4, 52.4 (73.8) is outside and 21.3, 52.15 (73.45) is inside, though both
    // lie in its box.
    tr->WW = {mikro(21.1, 52.1), mikro(21.5, 52.1), mikro(21.1, 52.5)};
    t.dodaj(std::move(tr));
    t.tabela->Sortuj();
    struct Przypadek
    {
        double dl, szer;
        int id;
        const char *nazwy;
    } const przypadki[] = {
            {21.15, 52.15, 1, "Prostokąt; Trójkąt"},
            {21.05, 52.05, 1, "Prostokąt"},
            {21.0, 52.1, 0, ""},         // the west edge
            {21.2, 52.15, 2, "Trójkąt"}, // the east edge of the rectangle, inside the triangle
            {21.05, 52.2, 0, ""},        // the north edge
            {21.05, 52.0, 0, ""},        // the south edge
            {21.4, 52.4, 0, ""},         // in the triangle's box, beyond its hypotenuse
            {21.3, 52.15, 2, "Trójkąt"},
            {21.1, 52.3, 0, ""}, // on the triangle's box border
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.dl << " " << p.szer);
        TTrafienieObszaru w;
        // ObszarPunktu stops at the first area in the list, so 21.15, 52.15 gives area 1.
        // NazwyObszarowPunktu goes on and joins the names of all the areas hit. On a miss the id
        // is 0 and the text is empty.
        EXPECT_EQ(t.m.ObszarPunktu(p.dl, p.szer, w), p.id != 0);
        EXPECT_EQ(w.Id, p.id);
        EXPECT_EQ(t.m.NazwyObszarowPunktu(p.dl, p.szer), QString::fromUtf8(p.nazwy));
    }
    // a device position: 21 deg 3 min E, 52 deg 3 min N
    TTrafienieObszaru w;
    // Degrees and minutes are packed as degrees times 100 plus minutes: 2103 is 21 + 3/60 = 21.05
    // and 5203 is 52.05, the same point as in the second case above.
    ASSERT_TRUE(t.m.ObszarPozycji(2103, 0, 5203, 0, w));
    EXPECT_EQ(w.Id, 1);
}

TEST(ObszaryPunkty, TheIndexGivesTheFirstHitOfTheScan)
{
    // The fixed seed makes a failure repeat with the same build. The engine's numbers are set by
    // the C++ standard, but what the distributions make of them may differ between standard
    // libraries.
    std::mt19937 los(20260101);
    std::uniform_real_distribution<double> dl(20.0, 22.0), szer(51.0, 53.0), bok(0.001, 0.3);
    for (int runda = 0; runda < 4; ++runda) {
        Modul t;
        for (int i = 1; i <= 400; ++i) {
            const double x = dl(los), y = szer(los);
            // a few boxes over the whole region go everywhere in the index
            const double b = i % 97 == 0 ? 3.0 : bok(los);
            auto r = obszar(i, QString::number(i), x, y, x + b, y + b * 0.7);
            if (i % 3 == 0) {
                for (int k = 0; k < 8; ++k) {
                    // Eight vertices about 45 degrees apart, each shifted by at most 0.297 radian.
                    // That is less than the step of 0.785, so they keep their order around the
                    // centre. The distance from the centre varies between 0.5 and 0.99 of b / 2,
                    // which can make the outline concave.
                    const double kat = k * 0.785398 + (los() % 100) * 0.003;
                    const double pr = b / 2 * (0.5 + (los() % 50) / 100.0);
                    r->WW.push_back(
                            mikro(x + b / 2 + pr * std::cos(kat), y + b / 2 + pr * std::sin(kat)));
                }
            }
            if (i % 50 == 0) { // boxes whose edges meet at the grid
                // The corner is shared by areas 50, 100 and so on up to 400. Areas 150 and 300
                // also have a polygon, built before this move, and its bounding box takes the
                // place of these corners at loading.
                r->X1 = 21.0;
                r->Y1 = 52.0;
                r->X2 = 21.0 + b;
                r->Y2 = 52.0 + b;
            }
            t.dodaj(std::move(r));
        }
        t.tabela->Sortuj();
        // The load has to be explicit: the loop below picks an area from the list before its first
        // point test, and with an empty list the remainder would be a division by zero.
        t.m.WczytajObszary(false);
        for (int i = 0; i < 3000; ++i) {
            // random points, and points on box corners and edges
            double x = dl(los), y = szer(los);
            if (i % 4 == 0) {
                const TRekObszar &o = *t.m.Obszary()[size_t(los() % t.m.Obszary().size())];
                // Every eighth point is the middle of a western edge, and the other multiples of
                // four are the middle of a northern edge. Random points would hardly ever land
                // exactly on an edge, where the index and the scan could differ.
                x = i % 8 == 0 ? o.X1 : (o.X1 + o.X2) / 2;
                y = i % 8 == 0 ? (o.Y1 + o.Y2) / 2 : o.Y2;
            }
            // The plain scan is the reference. The index may only narrow down the candidates,
            // never change which area comes first.
            ASSERT_EQ(t.m.PierwszyZawierajacy(x, y), t.m.PierwszyZawierajacySkan(x, y))
                    << x << " " << y;
        }
    }
}

TEST(ObszaryPunkty, RowCrossingsAnswerAsTheEvenOddTest)
{
    std::mt19937 los(7);
    std::vector<std::int64_t> c;
    for (int runda = 0; runda < 60; ++runda) {
        std::vector<MicroPoint> w;
        // From 2 to 11 vertices, so degenerate outlines with two points are tried too.
        const int n = 2 + int(los() % 10);
        // The calls inside the braces are evaluated from left to right, so the column is drawn
        // before the row with any compiler. The vertices lie in 0 to 39 by 0 to 29, and the loops
        // below go past them on each side.
        for (int i = 0; i < n; ++i) // integer vertices with repeated rows and columns
            w.push_back({int(los() % 40), int(los() % 30)});
        for (int y = -1; y <= 31; ++y) {
            // The same vector is passed for every row, so the call must replace its contents:
            // crossings left from the row before would upset the count.
            Robocze::PrzecieciaWiersza(y, w, c);
            for (int x = -1; x <= 41; ++x) {
                // A column is inside when an odd number of crossings lie at it or to its right.
                // With crossings at 3 and 8, column 3 counts two and is outside, columns 4 to 8
                // count one and are inside, and column 9 counts none.
                const auto ile
                        = std::count_if(c.begin(), c.end(), [x](std::int64_t v) { return v >= x; });
                ASSERT_EQ(ile % 2 == 1, Robocze::PunktWWielokacie(x, y, w))
                        << "round " << runda << " at " << x << "," << y;
            }
        }
    }
}

// ---- drawing ----------------------------------------------------------------------------------

QRgb tlo()
{
    // This has to stay equal to the colour with which Widok fills its bitmap, since the tests
    // below take any other colour as a sign of drawing.
    return qRgb(100, 150, 200);
}

TEST(ObszaryRysowanie, ShadesInsideThePolygonWithTheRoundedMix)
{
    Widok v;
    Modul t;
    auto r = obszar(1, QString(), 0, 0, 0, 0);
    // a triangle of 200 x 150 pixels: (50, 250), (250, 250), (50, 100)
    r->WW = {mikro(v.dl(50), v.szer(250)), mikro(v.dl(250), v.szer(250)),
             mikro(v.dl(50), v.szer(100))};
    r->KL = velmo::kolorRGB(255, 0, 10);
    t.dodaj(std::move(r));
    t.tabela->Sortuj();
    // stripes of every value, so the rounding of every channel is seen
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            v.bitmapa.setPixel(x, y, qRgb(x % 256, (x + y) % 256, y % 256));
    const QImage przed = v.bitmapa;
    // The drawing loads the areas itself when they have changed, so the list can be read right
    // after it. The -1 matches no area id, so none is left out.
    t.m.RysujObszary(v.mapa, -1, true, true, false, false);
    std::vector<MicroPoint> px;
    for (const MicroPoint &p : t.m.Obszary()[0]->Wielokat) {
        // The vertices go through the map's own conversion, so the expected outline has the same
        // pixel rounding as the drawn one.
        const QPoint q = v.mapa.PunktMikrostopnieNaPiksel(p);
        px.push_back({q.x(), q.y()});
    }
    int cieniowane = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            // The right and bottom limits are excluded, so a pixel on the far edge of the
            // outline's frame must keep its old colour.
            const bool wRamce = x >= 50 && x < 250 && y >= 100 && y < 250;
            const bool w = wRamce && Robocze::PunktWWielokacie(x, y, px);
            const QRgb p = przed.pixel(x, y);
            // 70 % and 30 % on the exact value, halves to even
            const auto mix = [](int a, int b) {
                // With the default rounding mode nearbyint takes a half to the even neighbour. The
                // sum in the brackets is a whole number, so no error builds up before the
                // division.
                return int(std::nearbyint((7.0 * a + 3.0 * b) / 10.0));
            };
            const QRgb oczekiwany
                    = w ? qRgb(mix(qRed(p), 255), mix(qGreen(p), 0), mix(qBlue(p), 10)) : p;
            ASSERT_EQ(v.bitmapa.pixel(x, y), oczekiwany) << x << "," << y;
            cieniowane += w;
        }
    // The full triangle has 200 x 150 / 2 = 15,000 pixels. The lower limit leaves room for the
    // edges, and without it the loop would also pass if nothing were expected to be shaded.
    EXPECT_GT(cieniowane, 14000);
    // 5 gives 3.5, which goes up to 4, and 15 gives 10.5, which goes down to 10. Rounding halves
    // up would make the second 11, and cutting off would make the first 3.
    EXPECT_EQ(Obsl_Obszary::Cieniuj(qRgb(5, 5, 5), velmo::kolorRGB(0, 0, 0)), qRgb(4, 4, 4));
    EXPECT_EQ(Obsl_Obszary::Cieniuj(qRgb(15, 0, 0), velmo::kolorRGB(0, 0, 0)), qRgb(10, 0, 0));
}

TEST(ObszaryRysowanie, WhatIsShadedAndWhatIsOnlyMarked)
{
    struct Przypadek
    {
        const char *opis;
        std::vector<std::pair<int, int>> wierzcholki; // pixels; none: the box below
        QRect pudlo;                                  // pixels
        QPoint probka;
        bool cieniowane;
    } const przypadki[] = {
            // a diamond around the view: its middle inside, the view's corners outside it
            {"covers the view, no corner inside",
             {{200, -60}, {470, 150}, {200, 360}, {-70, 150}},
             {},
             {200, 150},
             false},
            {"covers the view, a corner inside",
             {{-100, -100}, {700, -100}, {700, 500}, {-100, 450}},
             {},
             {200, 150},
             true},
            {"a plain rectangle", {}, QRect(QPoint(10, 10), QPoint(60, 60)), {35, 35}, true},
            {"20 x 20 pixels", {}, QRect(QPoint(100, 100), QPoint(120, 120)), {105, 105}, false},
            {"partly out of the view",
             {},
             QRect(QPoint(-50, 250), QPoint(40, 340)),
             {20, 290},
             true},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        Widok v;
        Modul t;
        // left() and right() give back exactly the corner points passed to QRect, whereas width()
        // would count one more. For the cases with vertices the rectangle is empty, and the box of
        // the polygon replaces it.
        auto r = obszar(1, QString(), v.dl(p.pudlo.left()), v.szer(p.pudlo.bottom()),
                        v.dl(p.pudlo.right()), v.szer(p.pudlo.top()));
        for (const auto &[x, y] : p.wierzcholki)
            r->WW.push_back(mikro(v.dl(x), v.szer(y)));
        t.dodaj(std::move(r));
        t.tabela->Sortuj();
        t.m.RysujObszary(v.mapa, -1, true, true, false, false);
        EXPECT_EQ(v.bitmapa.pixel(p.probka) != tlo(), p.cieniowane);
        // A mark at (-1, -1) stands for an area that was not drawn, so even the areas without
        // shading must have moved away from it.
        EXPECT_NE(t.m.Obszary()[0]->Znak, QPoint(-1, -1)); // marked either way
    }
}

TEST(ObszaryRysowanie, ASmallAreaGetsItsPictureButNoShading)
{
    Widok v;
    Modul t;
    QImage ikona(8, 8, QImage::Format_RGB32);
    ikona.fill(Qt::white); // the bottom-left colour is transparent
    for (int y = 0; y < 7; ++y)
        for (int x = 1; x < 8; ++x)
            ikona.setPixel(x, y, qRgb(0, 0, 255));
    velmo::mapy::UslugiObszarow u = velmo::mapy::uslugiObszarow();
    const velmo::mapy::UslugiObszarow zapamietane = u;
    // The picture is captured by value, so the function stays valid however long the service table
    // keeps it. That table is shared by the process, hence the copy that is put back after the
    // drawing.
    u.ikonaObszaru = [ikona](std::int32_t) {
        return ikona;
    };
    velmo::mapy::ustawUslugiObszarow(u);
    t.dodaj(obszar(1, QStringLiteral("Mały"), v.dl(100), v.szer(120), v.dl(120), v.szer(100)));
    t.dodaj(obszar(2, QStringLiteral("Duży"), v.dl(200), v.szer(260), v.dl(300), v.szer(160)));
    t.tabela->Sortuj();
    t.m.RysujObszary(v.mapa, -1, true, true, false, false);
    velmo::mapy::ustawUslugiObszarow(zapamietane);
    // the small one: the picture centred on (110, 110), the rest of its rectangle untouched
    EXPECT_EQ(v.bitmapa.pixel(110, 110), qRgb(0, 0, 255));
    EXPECT_EQ(v.bitmapa.pixel(101, 118), tlo());
    EXPECT_EQ(v.bitmapa.pixel(106, 108), tlo()); // the transparent column
    EXPECT_NE(v.bitmapa.pixel(114, 114), tlo()); // the shadow below and right of it
    // the large one: shaded, and its picture at its centre
    EXPECT_EQ(v.bitmapa.pixel(250, 210), qRgb(0, 0, 255));
    EXPECT_NE(v.bitmapa.pixel(205, 165), tlo());
}

TEST(ObszaryRysowanie, LabelsAndTheLabelHitTest)
{
    Widok v;
    Modul t;
    // In view pixels this place is (150, 150): 0.15 degree east of the left side and 0.15 degree
    // south of the top.
    t.stale("\"Punkt\";\"21,15E\";\"52,15N\";\"\";\r\n");
    t.dodaj(obszar(1, QStringLiteral("Baza"), v.dl(20), v.szer(80), v.dl(80), v.szer(20)));
    t.dodaj(obszar(2, QStringLiteral("Pominięty"), v.dl(200), v.szer(80), v.dl(260), v.szer(20)));
    t.dodaj(obszar(3, QStringLiteral("Daleko"), 30.0, 50.0, 30.1, 50.1));
    t.tabela->Sortuj();
    t.m.WczytajObszary(false);
    t.m.DodajObszaryStale(std::nullopt);
    // The 2 is the id of the area to leave out, and the mark of area 2 is checked for that below.
    t.m.RysujObszary(v.mapa, 2, true, true, true, false);
    const auto &o = t.m.Obszary();
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[0]->Znak, QPoint(50, 50));
    // The label starts 10 pixels below the mark and to the left of it.
    EXPECT_EQ(o[0]->Etykieta.y(), 60);
    EXPECT_LT(o[0]->Etykieta.x(), 50);
    EXPECT_EQ(o[1]->Znak, QPoint(-1, -1)); // left out by its id
    EXPECT_EQ(o[2]->Znak, QPoint(-1, -1)); // off the view
    EXPECT_EQ(o[3]->Znak, QPoint(150, 150));
    // the label: black on light yellow under the mark
    EXPECT_EQ(v.bitmapa.pixel(o[0]->Etykieta), qRgb(255, 243, 139));

    struct Przypadek
    {
        QPoint p;
        // The hit zone is a square around the mark that reaches less than 10 pixels each way: (59,
        // 41) is 9 away on both axes and hits, while 10 away on one axis misses. A fixed place has
        // a mark but never answers here.
        int id;
    } const przypadki[] = {{{50, 50}, 1},
                           {{59, 41}, 1},
                           {{60, 50}, 0},
                           {{50, 40}, 0},
                           {{150, 150}, 0} /* the fixed place */,
                           {{230, 50}, 0} /* not drawn */};
    for (const Przypadek &p : przypadki) {
        TTrafienieObszaru w;
        EXPECT_EQ(t.m.ObszarPrzyEtykiecie(p.p.x(), p.p.y(), w), p.id != 0)
                << p.p.x() << "," << p.p.y();
        EXPECT_EQ(w.Id, p.id);
    }
    // only server areas: the others get no mark at all
    t.m.RysujObszary(v.mapa, -1, true, true, false, true);
    TTrafienieObszaru w;
    // Each drawing sets the marks anew. If the mark from the drawing before were kept, (50, 50)
    // would still find area 1.
    EXPECT_FALSE(t.m.ObszarPrzyEtykiecie(50, 50, w));
}

// ---- the choices ------------------------------------------------------------------------------

TEST(ObszaryWybor, CategoriesListsFilesAndVisibility)
{
    Modul t;
    // "Bazy" and "bazy" count as one category, listed in the spelling met first, and empty names
    // are not listed. The Polish letters must sort by the alphabet, with "Ąbc" ahead of "Łódź".
    const char *kat[][3] = {{"Bazy", "", ""},
                            {"Klienci", "Łódź", ""},
                            {"bazy", "Ąbc", "X"},
                            {"", "", ""},
                            {"Klienci", "", "X"}};
    for (int i = 0; i < 5; ++i) {
        auto r = obszar(i + 1, QString::number(i), 21, 52, 21.1, 52.1);
        r->K1 = QString::fromUtf8(kat[i][0]);
        r->K2 = QString::fromUtf8(kat[i][1]);
        r->K3 = QString::fromUtf8(kat[i][2]);
        t.dodaj(std::move(r));
    }
    t.tabela->Sortuj();
    t.stale("\"S\";\"21,0E\";\"52,0N\";\"\";\r\n");
    t.m.WczytajObszary(false);
    t.m.DodajObszaryStale(std::nullopt);
    // A choice saved earlier for the second category alone. CzytajWybor must tick "Łódź" and leave
    // the other two lists unticked, as they have no file.
    ASSERT_TRUE(t.folder.write(QStringLiteral("WyswObsKat2.txt"), velmo::toCp1250(u"Łódź\r\n")));
    TWyborWyswKatObsDane d(t.m.ObszaryDoZmiany());
    d.CzytajWybor();
    const auto listy = d.Listy();
    const auto nazwy = [&](int k) {
        QStringList l;
        for (const auto &p : listy[size_t(k)])
            l << p.Nazwa + (p.Zaznaczona ? QStringLiteral("*") : QString());
        return l;
    };
    EXPECT_EQ(nazwy(0), (QStringList{QStringLiteral("Bazy"), QStringLiteral("Klienci")}));
    EXPECT_EQ(nazwy(1), (QStringList{QStringLiteral("Ąbc"), QStringLiteral("Łódź*")}));
    EXPECT_EQ(nazwy(2), (QStringList{QStringLiteral("X")}));

    const auto widoczne = [&] {
        std::vector<int> v;
        for (const auto &o : t.m.Obszary())
            v.push_back(o->Widoczny);
        return v;
    };
    struct Przypadek
    {
        std::array<QStringList, 3> wybor;
        std::vector<int> widoczne; // the five areas, then the fixed place
    } const przypadki[] = {
            {trzy(), {1, 1, 1, 1, 1, 1}},
            {trzy({QStringLiteral("Bazy")}), {1, 0, 1, 0, 0, 1}},
            {trzy({}, {QStringLiteral("Łódź")}, {QStringLiteral("X")}), {0, 1, 1, 0, 1, 1}},
    };
    for (const Przypadek &p : przypadki) {
        ASSERT_TRUE(d.Zatwierdz(p.wybor));
        EXPECT_EQ(widoczne(), p.widoczne);
        for (int k = 0; k < 3; ++k) {
            QStringList zapisane;
            // The files are numbered from 1 and the lists from 0.
            ASSERT_TRUE(PlikiNazw::Czytaj(TWyborWyswKatObsDane::Plik(k + 1), zapisane));
            EXPECT_EQ(zapisane, p.wybor[size_t(k)]);
        }
    }
    // Showing everything also empties the saved files, so the old choice does not come back at the
    // next reading.
    ASSERT_TRUE(d.WyswietlWszystko());
    EXPECT_EQ(widoczne(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(t.folder.read(QStringLiteral("WyswObsKat1.txt")).isEmpty());
}

TEST(ObszaryWybor, FixedPlacesChoiceAndItsSettingsFile)
{
    Modul t;
    // Name A appears on two lines but must be offered once, so the list has two entries for three
    // places.
    t.stale("\"A\";\"21,0E\";\"52,0N\";\"\";\r\n\"B\";\"21,1E\";\"52,0N\";\"\";\r\n"
            "\"A\";\"21,2E\";\"52,0N\";\"\";\r\n");
    TObszaryStaleOpcjeDane d;
    d.Wczytaj();
    // No value means that nothing was ever chosen and all places are shown. That is a different
    // state from a saved list.
    EXPECT_FALSE(d.Wybrane().has_value()); // no file: every place
    auto lista = d.Pokaz();
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_TRUE(lista[0].Zaznaczona && lista[1].Zaznaczona);
    EXPECT_FALSE(d.Potwierdzony());

    ASSERT_TRUE(d.Zatwierdz({QStringLiteral("B")}));
    EXPECT_TRUE(d.Potwierdzony());
    EXPECT_EQ(t.folder.read(QStringLiteral("ObszaryStaleWysw.cfg")), QByteArray("B\r\n"));
    TObszaryStaleOpcjeDane druga;
    druga.Wczytaj();
    ASSERT_TRUE(druga.Wybrane().has_value());
    lista = druga.Pokaz();
    EXPECT_FALSE(lista[0].Zaznaczona);
    EXPECT_TRUE(lista[1].Zaznaczona);
    t.m.DodajObszaryStale(druga.Wybrane());
    // B is the second place in the file, but only the places taken are numbered, so it gets the
    // first id.
    EXPECT_EQ(t.ids(), (std::vector<int>{500001}));

    // a settings file that cannot be written: told, and the choice holds for the run
    QFile::remove(t.folder.file(QStringLiteral("ObszaryStaleWysw.cfg")));
    // A directory under the file's name makes the write fail without relying on access rights. The
    // file has to be removed first, because mkpath cannot create a directory where a file stands.
    ASSERT_TRUE(QDir().mkpath(t.folder.file(QStringLiteral("ObszaryStaleWysw.cfg"))));
    EXPECT_FALSE(druga.Zatwierdz({QStringLiteral("A")}));
    EXPECT_EQ(druga.Wybrane(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(t.ui->messages().size(), 1);
}

} // namespace

// ---- the windows ------------------------------------------------------------------------------

namespace {

void zaznacz(QListWidget *l, const QString &tekst, bool tak)
{
    // Every entry with this text is set. A text that is not in the list changes nothing, and the
    // checks that follow in the test would show it.
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == tekst)
            l->item(i)->setCheckState(tak ? Qt::Checked : Qt::Unchecked);
}

QStringList zaznaczone(QListWidget *l)
{
    QStringList w;
    // The result follows the order of the list, not the order in which the entries were ticked.
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked)
            w << l->item(i)->text();
    return w;
}

TEST(ObszaryOkna, TheFixedPlacesWindowShowsTheFileAndSavesWhatIsChecked)
{
    Modul t;
    t.stale("\"A\";\"21,0E\";\"52,0N\";\"\";\r\n\"B\";\"21,1E\";\"52,0N\";\"\";\r\n");
    ASSERT_TRUE(t.folder.write(QStringLiteral("ObszaryStaleWysw.cfg"), "B\r\n"));
    TOObszaryStaleOpcje w;
    // While the window exists, the global function gives the address of its data, so other code
    // sees the choice made here.
    EXPECT_EQ(obszaryStaleOpcje(), &w.Dane);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Parametry obszarów stałych"));
    EXPECT_EQ(w.Button2->text(), QStringLiteral("Anuluj"));
    w.show();
    EXPECT_EQ(zaznaczone(w.Ekran), QStringList{QStringLiteral("B")});
    zaznacz(w.Ekran, QStringLiteral("A"), true);
    // click() runs the connected code before it returns, so the file and the flag can be checked
    // at once.
    w.Button1->click();
    EXPECT_TRUE(w.Dane.Potwierdzony());
    EXPECT_EQ(w.Dane.Wybrane(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // B was ticked from the saved file and A was added, yet A is written first because the order
    // of the list decides.
    EXPECT_EQ(t.folder.read(QStringLiteral("ObszaryStaleWysw.cfg")), QByteArray("A\r\nB\r\n"));
    // shown again: the flag is cleared until the next "OK"
    w.show();
    EXPECT_FALSE(w.Dane.Potwierdzony());
    w.Button2->click();
    EXPECT_FALSE(w.Dane.Potwierdzony());
}

TEST(ObszaryOkna, TheCategoryWindowSetsTheVisibleFlags)
{
    Modul t;
    auto a = obszar(1, QStringLiteral("a"), 21, 52, 21.1, 52.1);
    a->K1 = QStringLiteral("Bazy");
    t.dodaj(std::move(a));
    auto b = obszar(2, QStringLiteral("b"), 21, 52, 21.1, 52.1);
    b->K3 = QStringLiteral("Nowi");
    t.dodaj(std::move(b));
    t.tabela->Sortuj();
    t.m.WczytajObszary(false);
    {
        TOWyborWyswKatObs w(t.m.ObszaryDoZmiany());
        w.show();
        EXPECT_EQ(w.cbKat1->count(), 1);
        // No area has a second category, so that list stays empty.
        EXPECT_EQ(w.cbKat2->count(), 0);
        EXPECT_EQ(w.cbKat3->count(), 1);
        zaznacz(w.cbKat3, QStringLiteral("Nowi"), true);
        // Area 1 has no third category, so choosing "Nowi" hides it even though nothing was ticked
        // in its own category.
        w.Button1->click();
    }
    EXPECT_EQ(t.m.Obszary()[0]->Widoczny, 0);
    EXPECT_EQ(t.m.Obszary()[1]->Widoczny, 1);
    {
        // A new window has nothing but the saved files to go by, so the tick seen here proves that
        // the first window wrote them.
        TOWyborWyswKatObs w(t.m.ObszaryDoZmiany());
        w.show();
        EXPECT_EQ(zaznaczone(w.cbKat3), QStringList{QStringLiteral("Nowi")}); // the saved choice
        // This button works at once, without Button1: it clears the ticks, makes every area
        // visible and empties the saved files.
        w.Button3->click();
        EXPECT_TRUE(zaznaczone(w.cbKat3).isEmpty());
    }
    EXPECT_EQ(t.m.Obszary()[0]->Widoczny, 1);
    EXPECT_EQ(t.m.Obszary()[1]->Widoczny, 1);
    EXPECT_TRUE(t.folder.read(QStringLiteral("WyswObsKat3.txt")).isEmpty());
}

} // namespace
