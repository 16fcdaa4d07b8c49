/*
 * Writes a small address package into a temporary folder and checks what TOCacheGeo and the
 * CacheGeo helpers read from it. A position leads to a grid cell, the cell's record holds numbers,
 * and the numbers lead to names by their place in the lists, so reordering a list changes what the
 * cells mean. The fixture writes a shared base package; tests that need more files add them before
 * they create the TOCacheGeo that reads them. The last test needs no package and checks the
 * joining of address texts alone.
 */
#include "maps/CacheGeo.h"

#include "core/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace {

// A small address package written by hand, record by record, so each case shows the bytes it
// relies on.
class Pakiet
{
public:
    // File names are appended to dir as plain text, here and in TOCacheGeo's argument, so it has
    // to end in a slash.
    Pakiet() { dir = t.path() + QStringLiteral("/"); }

    // Returns void because the ASSERT macros need that. A failed one leaves this helper, not the
    // test that called it. Opening with WriteOnly empties an existing file, so a test can replace
    // a file that SetUp wrote.
    void plik(const QString &nazwa, const QByteArray &dane)
    {
        // Lets a name carry a folder, as in "GK3/pp.bin"; opening a file for writing does not
        // create its folder.
        QDir().mkpath(QFileInfo(dir + nazwa).path());
        QFile f(dir + nazwa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(dane), dane.size());
    }
    // Low byte first, whatever the machine: 50000 is 0xC350 and becomes 50 C3 00 00. The cast to
    // unsigned keeps the shifts well defined for negative numbers.
    static void le32(QByteArray &b, std::int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.append(char((std::uint32_t(v) >> (8 * i)) & 0xFF));
    }
    static void le16(QByteArray &b, std::uint16_t v)
    {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    }
    // A text field of exactly rozmiar bytes: a length byte, the Cp1250 text, then filler. "Łódź"
    // in 68 bytes is the byte 4, four text bytes and 63 times 'x'. The filler is visible, so a
    // reader that ignores the length shows it. The text may take at most rozmiar - 1 bytes, or the
    // record loses its size. A dlugosc of 0 or more replaces the length byte and leaves the text
    // as it is.
    static QByteArray pole(const QString &tekst, int rozmiar, int dlugosc = -1)
    {
        const QByteArray t = velmo::toCp1250(tekst);
        QByteArray b;
        b.append(char(dlugosc >= 0 ? dlugosc : t.size()));
        b.append(t);
        b.append(QByteArray(rozmiar - b.size(), 'x'));
        return b;
    }
    // Records of 72 bytes, a zero number and a 68-byte name. No number is stored for the name: its
    // place in the list is what other files refer to.
    static QByteArray nazwy(const QStringList &l)
    {
        QByteArray b;
        for (const QString &n : l) {
            le32(b, 0);
            b.append(pole(n, 68));
        }
        return b;
    }
    // Text lines with the number written out from 1, such as "1;Polska;" and a CR LF.
    static QByteArray nrp(const QStringList &l)
    {
        QByteArray b;
        for (int i = 0; i < l.size(); ++i)
            b.append(QByteArray::number(i + 1) + ';' + velmo::toCp1250(l[i]) + ";\r\n");
        return b;
    }
    // Eight bytes per pair, parent number first, written in the order given and not sorted.
    static QByteArray pary(const std::vector<std::pair<int, int>> &p)
    {
        QByteArray b;
        for (auto [a, c] : p) {
            le32(b, a);
            le32(b, c);
        }
        return b;
    }
    // Cells to write, by coarse column and row.
    struct Komorka
    {
        // The low 13 bits of kraj hold the country; SetUp puts the distance mark into the three
        // bits above them. A number left at 0 stands for no name in the lists that count from 1.
        std::uint16_t kraj = 0, woj = 0, pow = 0;
        std::int32_t miasto = 0, ulica = 0;
    };
    // Stays filled after a write, so a test can add cells and call zapiszKomorki again without
    // losing those of SetUp.
    std::map<std::pair<int, int>, Komorka> komorki;
    // Spreads the cells over files of 1000 by 1000 records of 16 bytes, with file numbers from 1.
    // Cell (5123, 6789) goes to bingeo_6_7.bin as record 123 + 1000 * 789 = 789123, at byte
    // 12625968. Columns and rows must not be negative, because / and % would then give no usable
    // file or offset.
    void zapiszKomorki()
    {
        std::map<std::pair<int, int>, QByteArray> pliki;
        for (const auto &[xy, k] : komorki) {
            const auto [x, y] = xy;
            QByteArray &b = pliki[{x / 1000 + 1, y / 1000 + 1}];
            // The first cell of a file creates it at its full 16,000,000 bytes. The zeros make
            // every cell that is not listed a record without names.
            if (b.isEmpty())
                b = QByteArray(1000 * 1000 * 16, '\0');
            // Four 16-bit numbers and two 32-bit ones make exactly 16 bytes; replace() below then
            // overwrites in place and shifts no later record.
            QByteArray r;
            le16(r, k.kraj);
            le16(r, k.woj);
            le16(r, k.pow);
            le16(r, 0);
            le32(r, k.miasto);
            le32(r, k.ulica);
            b.replace((x % 1000 + 1000 * (y % 1000)) * 16, 16, r);
        }
        for (const auto &[ab, b] : pliki)
            plik(QStringLiteral("bingeo_%1_%2.bin").arg(ab.first).arg(ab.second), b);
    }

    // Deletes the folder when the fixture goes, so a TOCacheGeo must not be used after its Pakiet.
    QTemporaryDir t;
    QString dir;
};

// Longitude and latitude inside coarse cell (x, y).
void srodek(int x, int y, double &lon, double &lat)
{
    // Starts at the cell's corner and adds half its size, 0.006 by 0.003 degrees, which keeps
    // rounding at the edges out of the tests that use it.
    CacheGeo::RogKomorki(x, y, lon, lat);
    lon += 0.003;
    lat += 0.0015;
}

// GoogleTest creates a new fixture for each test, so files changed, cut or removed by one test do
// not reach the next.
class CacheGeoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The country numbers follow from the order: Polska 1, Niemcy 2, Czechy 3. The last one
        // also gives the folder GK3 its number.
        p.plik("Kraje.nrp", Pakiet::nrp({"Polska", "Niemcy", "Czechy"}));
        p.plik("Wojew.nrp", Pakiet::nrp({"mazowieckie", "łódzkie", "małopolskie"}));
        p.plik("Powiat.nrp", Pakiet::nrp({"Warszawa", "Łódź", "Kraków"}));
        // Town 3 is stored misspelled on purpose of the spelling checks, and towns 4 and 5 share
        // one name, so a name can stand for two numbers.
        p.plik("miasta.nrb", Pakiet::nazwy({"Warszawa", "Łódź", "Krąków", "Nowa Wieś", "Nowa Wieś"}));
        p.plik("ulice.nrb", Pakiet::nazwy({"Marszałkowska#00-950", "Piotrkowska#90-001", "Floriańska",
                                           "Polna", "Lipowa", "Polna", "Aleje Jerozolimskie"}));
        // country -> regions, country -> towns, region -> districts, region -> towns, district -> towns
        p.plik("kw.pow", Pakiet::pary({{1, 1}, {1, 2}, {1, 3}}));
        // The towns are listed as 3, 1, 2, so a sorted result cannot come from the file's order.
        p.plik("km.pow", Pakiet::pary({{1, 3}, {1, 1}, {1, 2}}));
        p.plik("wp.pow", Pakiet::pary({{1, 1}}));
        p.plik("wm.pow", Pakiet::pary({{3, 3}, {1, 1}}));
        p.plik("pm.pow", Pakiet::pary({{3, 3}}));
        // Town 4 has streets 4 and 5, Polna and Lipowa; town 5 has 6 and 4, both Polna. Merged by
        // name this leaves two streets. Town 1 is absent here and present in mup.pow, which tells
        // the two relation files apart.
        p.plik("mu.pow", Pakiet::pary({{4, 4}, {4, 5}, {5, 6}, {5, 4}}));
        p.plik("mup.pow", Pakiet::pary({{1, 1}}));
        QByteArray kody;
        // A record of 20 bytes: country, an 8-byte code field, a zero, then column and row. The
        // code is stored without blank or dash.
        const auto kod = [&](int kraj, const char *t, int x, int y) {
            Pakiet::le16(kody, std::uint16_t(kraj));
            kody.append(Pakiet::pole(QString::fromLatin1(t), 8));
            Pakiet::le16(kody, 0);
            Pakiet::le32(kody, x);
            Pakiet::le32(kody, y);
        };
        // The Polish columns and rows count fine cells, those of the other country coarse ones.
        // The larger Polish code comes first, so the listing test can see the sorting.
        kod(1, "90001", 40000, 50000);
        kod(1, "00950", 34000, 54000);
        kod(2, "10115", 4200, 1500);
        p.plik("Kody.bin", kody);

        // Warszawa, Marszałkowska (Polska) and the same names under Niemcy; a Krąków cell; a
        // cell whose street is fixed by the fine grid; a cell far from towns
        CacheGeo::KomorkaZgrubna(21.01, 52.23, wx, wy);
        // Country, region, district, town and street numbers, in that order; this cell uses the
        // first entry of each list.
        p.komorki[{wx, wy}] = {1, 1, 1, 1, 1};
        p.komorki[{wx + 1, wy}] = {2, 0, 0, 1, 1};
        p.komorki[{wx + 2, wy}] = {1, 3, 3, 3, 3};
        // The country field is 1 + 5 * 8192 = 40961, country 1 with the mark 5. Street 4, Polna,
        // has no "#" part, so its address carries no postal code.
        p.komorki[{wx + 3, wy}] = {std::uint16_t(1 | (5 << 13)), 1, 1, 1, 4};
        p.zapiszKomorki();
    }
    Pakiet p;
    int wx = 0, wy = 0;
};

TEST_F(CacheGeoTest, CellsGiveThePolishLineAndTheForeignLineWithThePostalCodeSplitOff)
{
    TOCacheGeo g(p.dir);
    ASSERT_TRUE(g.Wlaczony());
    double lon = 0, lat = 0;
    srodek(wx, wy, lon, lat);
    TRekAdresPozycji a = g.AdresZWspolrzednych(lon, lat);
    EXPECT_EQ(a.Kraj, "Polska");
    EXPECT_EQ(a.Wojewodztwo, "mazowieckie");
    EXPECT_EQ(a.Powiat, "Warszawa");
    EXPECT_EQ(a.Miasto, "Warszawa");
    EXPECT_EQ(a.Ulica, "Marszałkowska");
    // The code comes from the street's stored name, "Marszałkowska#00-950": the part after "#" is
    // cut off and its dash becomes a blank.
    EXPECT_EQ(a.KodPocztowy, "00 950");
    EXPECT_EQ(a.PelnyAdres, "PL Warszawa, Marszałkowska, 00 950");
    EXPECT_TRUE(a.NumerDomu.isEmpty());
    EXPECT_TRUE(TOCacheGeo::CzyPolska("polska"));
    // The whole name has to match, without regard to case; a name that merely begins with it does
    // not count.
    EXPECT_FALSE(TOCacheGeo::CzyPolska("Polska Wschodnia"));

    srodek(wx + 1, wy, lon, lat);
    EXPECT_EQ(g.AdresZWspolrzednych(lon, lat).PelnyAdres,
              "Niemcy: Warszawa, Marszałkowska, 00 950");

    // the stored "Krąków" is shown as "Kraków"; the distance mark never reaches the address
    srodek(wx + 2, wy, lon, lat);
    // The cell points to town 3, whose stored name differs from the one shown.
    EXPECT_EQ(g.AdresZWspolrzednych(lon, lat).Miasto, "Kraków");
    srodek(wx + 3, wy, lon, lat);
    a = g.AdresZWspolrzednych(lon, lat);
    EXPECT_EQ(a.PelnyAdres, "PL Warszawa, Polna");
    // the plain cell address shows it, and so a town filter no longer matches
    EXPECT_EQ(g.AdresKomorki(lon, lat).Miasto, ">>Warszawa[5]");
    // The filter sees the town as AdresKomorki gives it, with ">>" and "[5]" around the name, so
    // the bare name is not equal to it.
    EXPECT_FALSE(g.AdresPasujeDoFiltrow({{"", "", "", "Warszawa", ""}}, lon, lat));
}

TEST_F(CacheGeoTest, RangeLimitsMissingCellFilesAndCellsWestOfTheGrid)
{
    TOCacheGeo g(p.dir);
    int x = -7, y = -7;
    struct Przypadek
    {
        double lon, lat;
        // The limits apply to the size of each coordinate without its sign and include both ends:
        // 0.1 and 300 pass, 0.0999 and 300.0001 do not, and -21 with -300 passes.
        bool komorka;
    } przypadki[] = {{0.1, 52, true},      {300, 52, true},   {0.0999, 52, false},
                     {300.0001, 52, false}, {21, 0.1, true},  {21, 0.05, false},
                     {-21, -300, true},     {21, -300.5, false}};
    for (const auto &c : przypadki) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.lon).arg(c.lat).toStdString());
        // Set again for each case, since an accepted position overwrites both; -7 then proves that
        // a refused one wrote nothing.
        x = y = -7;
        EXPECT_EQ(g.KomorkaPozycji(c.lon, c.lat, x, y), c.komorka);
        if (!c.komorka) {
            EXPECT_EQ(x, -7); // untouched
            EXPECT_TRUE(g.AdresZWspolrzednych(c.lon, c.lat).pusty());
        }
    }
    // a cell without its file: empty names and no line made of separators alone
    const TRekAdresPozycji brak = g.AdresZWspolrzednych(5.0, 48.0);
    // Position 5.0, 48.0 is column 2605 and row 5370, which belongs to bingeo_3_6.bin, a file the
    // package does not have.
    EXPECT_TRUE(brak.Kraj.isEmpty() && brak.Miasto.isEmpty() && brak.Ulica.isEmpty());
    EXPECT_EQ(brak.PelnyAdres, "");
    // west and south of column and row 0: the same as a missing file
    EXPECT_EQ(g.AdresZWspolrzednych(-12, 52).PelnyAdres, "");
    // Latitude 30 passes the range limits but lies below the grid's start at 31.8893, so it gives
    // a negative row.
    EXPECT_EQ(g.AdresZWspolrzednych(21, 30).PelnyAdres, "");
    // a cell file cut short cannot be read: the address stays empty
    QFile::resize(p.dir + QStringLiteral("bingeo_%1_%2.bin").arg(wx / 1000 + 1).arg(wy / 1000 + 1), 16);
    // The 16 bytes left hold one record, the file's first, and the wanted cell lies far behind it.
    double lon = 0, lat = 0;
    srodek(wx, wy, lon, lat);
    EXPECT_TRUE(g.AdresZWspolrzednych(lon, lat).pusty());
}

TEST_F(CacheGeoTest, RoundingOfTheGridHalvesToEvenAndCornersRoundTrip)
{
    int x = 0, y = 0;
    // -10.6347 + 60 * 0.0001 * k: column boundaries
    ASSERT_TRUE(CacheGeo::KomorkaZgrubna(-10.6347 + 0.006 * 5000, 31.8893 + 0.003 * 7000, x, y));
    // The position sits exactly on a cell's edge, where a quotient a hair below 5000 would give
    // column 4999 if it were simply cut off.
    EXPECT_EQ(x, 5000);
    EXPECT_EQ(y, 7000);
    // 999 and 1000 lie on the two sides of a file boundary, 0 at the edge of the grid.
    for (int cx : {0, 1, 999, 1000, 5123})
        for (int cy : {0, 1, 999, 1000, 6789}) {
            double lon = 0, lat = 0;
            srodek(cx, cy, lon, lat);
            ASSERT_TRUE(CacheGeo::KomorkaZgrubna(lon, lat, x, y));
            EXPECT_EQ(x, cx);
            EXPECT_EQ(y, cy);
        }
    // A fine cell is 0.0006 by 0.0003 degrees, a tenth of a coarse one each way. Its corner must
    // lie at or below the position and less than one cell away.
    int x6 = 0, y3 = 0;
    CacheGeo::KomorkaDokladna(21.0, 52.0, x6, y3);
    double lon = 0, lat = 0;
    CacheGeo::RogKomorkiDokladnej(x6, y3, lon, lat);
    EXPECT_LE(lon, 21.0);
    EXPECT_GT(lon + 0.0006, 21.0);
    EXPECT_LE(lat, 52.0);
    EXPECT_GT(lat + 0.0003, 52.0);
}

TEST_F(CacheGeoTest, AFineCellReplacesTheStreetOfItsCoarseCell)
{
    double lon = 0, lat = 0;
    srodek(wx, wy, lon, lat);
    int x6 = 0, y3 = 0;
    CacheGeo::KomorkaDokladna(lon, lat, x6, y3);
    QByteArray plmu;
    // sorted by column; the position's column holds rows around its own, its row the street 7
    const auto rek = [&](int a, int b, int u) {
        Pakiet::le32(plmu, a);
        Pakiet::le32(plmu, b);
        Pakiet::le32(plmu, u);
    };
    // The records around the wanted one carry street 3, so a search that stops one row or column
    // off shows Floriańska. Keep them ordered by column and then row when adding more.
    rek(x6 - 3, y3, 3);
    rek(x6, y3 - 2, 3);
    rek(x6, y3 - 1, 3);
    rek(x6, y3, 7);
    rek(x6, y3 + 1, 3);
    rek(x6 + 1, y3, 3);
    p.plik("plmu2.bin", plmu);
    TOCacheGeo g(p.dir);
    EXPECT_EQ(g.AdresZWspolrzednych(lon, lat).PelnyAdres, "PL Warszawa, Aleje Jerozolimskie");
    // a fine cell not listed keeps the coarse cell's street
    CacheGeo::RogKomorkiDokladnej(x6 + 2, y3, lon, lat);
    // The point is at most 0.0015 degrees east of the coarse cell's middle, and its edge is 0.003
    // away, so the same coarse cell still answers.
    EXPECT_EQ(g.AdresZWspolrzednych(lon + 0.0003, lat + 0.00015).Ulica, "Marszałkowska");
}

TEST_F(CacheGeoTest, PointDataOfACountryFindsTheNearestPointWithinFiveColumnsAndSixRows)
{
    // the country Czechy (code 3) through its point data
    const int cx = wx + 100, cy = wy + 100;
    // The three cells hold a country and nothing else, so further names must come from the point
    // data. They stand 20 columns apart, which keeps each point out of reach of the other cells.
    p.komorki[{cx, cy}] = {3, 0, 0, 0, 0};
    p.komorki[{cx + 20, cy}] = {3, 0, 0, 0, 0};
    p.komorki[{cx + 40, cy}] = {3, 0, 0, 0, 0};
    p.zapiszKomorki();
    QByteArray pp;
    // A record of 24 bytes: column, row, country, region, district, a zero, town and street.
    const auto punkt = [&](int x, int y, int w, int pw, int m, int u) {
        Pakiet::le32(pp, x);
        Pakiet::le32(pp, y);
        Pakiet::le16(pp, 3);
        Pakiet::le16(pp, std::uint16_t(w));
        Pakiet::le16(pp, std::uint16_t(pw));
        Pakiet::le16(pp, 0);
        Pakiet::le32(pp, m);
        Pakiet::le32(pp, u);
    };
    // The numbers count from 0 here, unlike those in the grid cells: 0 is the first name of each
    // GK3 list.
    punkt(cx + 3, cy + 2, 0, 0, 0, 0);
    punkt(cx + 20, cy, 5, 5, 1, 1); // region and district past their lists
    punkt(cx + 40, cy + 6, 0, 0, 0, 0); // 6 rows away: not found
    p.plik("GK3/pp.bin", pp);
    p.plik("GK3/w.txt", Pakiet::nazwy({"Jihomoravský kraj"}));
    p.plik("GK3/p.txt", Pakiet::nazwy({"Brno-město"}));
    p.plik("GK3/m.txt", Pakiet::nazwy({"Brno", "Znojmo"}));
    p.plik("GK3/u.txt", Pakiet::nazwy({"Masarykova#60200", "Horní"}));
    TOCacheGeo g(p.dir);
    double lon = 0, lat = 0;
    srodek(cx, cy, lon, lat);
    // The point three columns and two rows away adds "@2" to the line; the point in the cell
    // itself, checked next, adds nothing.
    EXPECT_EQ(g.AdresZWspolrzednych(lon, lat).PelnyAdres,
              "Czechy: Jihomoravský kraj, Brno-město, Brno, Masarykova, 60 200 @2");
    srodek(cx + 20, cy, lon, lat);
    const TRekAdresPozycji a = g.AdresZWspolrzednych(lon, lat);
    // Region and district 5 lie past lists of one name and come out empty, while town and street 1
    // are the second names of theirs.
    EXPECT_EQ(a.PelnyAdres, "Czechy: Znojmo, Horní")
            << "no separators for the empty region and district";
    EXPECT_EQ(a.Wojewodztwo, "");
    EXPECT_EQ(a.Miasto, "Znojmo");
    srodek(cx + 40, cy, lon, lat);
    // nothing within reach: the cell's own names (country only)
    EXPECT_EQ(g.AdresZWspolrzednych(lon, lat).PelnyAdres, "Czechy");
}

TEST_F(CacheGeoTest, NameLevelsUnderAParent)
{
    TOCacheGeo g(p.dir);
    // The old entry shows that this call replaces the list, whereas ListaUlicMiasta appends to it.
    QStringList l{"stare"};
    g.ListaNazwPodrzednych("", 0, l);
    EXPECT_EQ(l, QStringList({"Czechy", "Niemcy", "Polska"}));
    g.ListaNazwPodrzednych("Polska", 1, l);
    // The order is not that of the character codes, which would put "łódzkie" last, because ł has
    // a higher code than m.
    EXPECT_EQ(l, QStringList({"łódzkie", "małopolskie", "mazowieckie"}));
    // level 3 lists the stored spelling, level 5 and 6 the fixed one
    g.ListaNazwPodrzednych("Polska", 3, l);
    EXPECT_EQ(l, QStringList({"Krąków", "Łódź", "Warszawa"}));
    g.ListaNazwPodrzednych("małopolskie", 5, l);
    // The region has number 3 and wm.pow pairs it with town 3, so the name goes through number,
    // pair and number back to a name.
    EXPECT_EQ(l, QStringList({"Kraków"}));
    g.ListaNazwPodrzednych("Kraków", 6, l);
    EXPECT_EQ(l, QStringList({"Kraków"}));
    g.ListaNazwPodrzednych("mazowieckie", 4, l);
    EXPECT_EQ(l, QStringList({"Warszawa"}));
    // An unknown level, an unknown parent, a level with nothing to list and a parent in the wrong
    // case all clear the list. Parent names are compared with their case, unlike in CzyPolska.
    for (auto [rodzic, poziom] : {std::pair("Polska", 7), std::pair("Atlantyda", 1),
                                  std::pair("Polska", 2), std::pair("polska", 1)}) {
        l = QStringList{"stare"};
        g.ListaNazwPodrzednych(QString::fromUtf8(rodzic), poziom, l);
        EXPECT_TRUE(l.isEmpty()) << rodzic << " " << poziom;
    }
}

TEST_F(CacheGeoTest, StreetsOfTwoTownsOfOneNameAreMergedSortedAndAppended)
{
    TOCacheGeo g(p.dir);
    QStringList l{"Zielona"};
    g.ListaUlicMiasta("Nowa Wieś", false, l);
    // "Zielona" stays in front although it sorts last: the sorting covers the added streets and
    // not what the list held before.
    EXPECT_EQ(l, QStringList({"Zielona", "Lipowa", "Polna"}));
    EXPECT_EQ(g.NumeryMiast("Nowa Wieś"), std::vector<int>({4, 5}));
    // The corrected spelling finds the town stored under the other one.
    EXPECT_EQ(g.NumeryMiast("Kraków"), std::vector<int>({3}));
    l.clear();
    g.ListaUlicMiasta("Warszawa", true, l); // the other relation variant; the code is cut off
    EXPECT_EQ(l, QStringList({"Marszałkowska"}));
    l.clear();
    g.ListaUlicMiasta("Warszawa", false, l);
    // With false the pairs of mu.pow are used, which have none for town 1; with true it is
    // mup.pow.
    EXPECT_TRUE(l.isEmpty());
}

TEST_F(CacheGeoTest, PostalCodesInEverySpellingAndTheirFormatting)
{
    TOCacheGeo g(p.dir);
    double lon0 = 0, lat0 = 0;
    CacheGeo::RogKomorkiDokladnej(34000, 54000, lon0, lat0);
    for (const char *kod : {"00 950", "00-950", "00950", " 0-0 9-5-0"}) {
        // Starting from 1 makes the zeros of a failed search visible; 0, 0 is the answer for an
        // unknown code or country.
        double lon = 1, lat = 1;
        g.PozycjaKoduPocztowego("Polska", QString::fromLatin1(kod), lon, lat);
        EXPECT_DOUBLE_EQ(lon, lon0) << kod;
        EXPECT_DOUBLE_EQ(lat, lat0) << kod;
    }
    double lon = 1, lat = 1;
    g.PozycjaKoduPocztowego("Polska", "00-951", lon, lat);
    EXPECT_EQ(lon, 0);
    EXPECT_EQ(lat, 0);
    lon = lat = 1;
    g.PozycjaKoduPocztowego("Atlantyda", "00-950", lon, lat);
    EXPECT_EQ(lon, 0);
    // another country: the coarse grid
    g.PozycjaKoduPocztowego("Niemcy", "10115", lon, lat);
    // The stored pair 4200, 1500 is a coarse cell here. Read on the fine grid it would give a
    // place far from this corner.
    double clon = 0, clat = 0;
    CacheGeo::RogKomorki(4200, 1500, clon, clat);
    EXPECT_DOUBLE_EQ(lon, clon);
    EXPECT_DOUBLE_EQ(lat, clat);

    QStringList l{"stare"};
    g.ListaKodowPocztowych("Polska", l);
    EXPECT_EQ(l, QStringList({"00 950", "90 001"}));

    // Blanks and dashes in the input do not survive as such: "SW1A 1AA" loses its blank and gets
    // one after the second character, and separators alone give an empty text. Three characters
    // stay together, while one or two digits get a blank at the end.
    struct
    {
        const char *wej, *wyj;
    } formaty[] = {{"00-950", "00 950"}, {"SW1A 1AA", "SW 1A1AA"}, {"", ""},   {" - ", ""},
                   {"ABC", "ABC"},       {"AB1", "AB1"},           {"1", "1 "}, {"12", "12 "},
                   {"D-10115", "D 10115"}};
    for (const auto &f : formaty)
        EXPECT_EQ(CacheGeo::FormatujKodPocztowy(QString::fromLatin1(f.wej)), QString::fromLatin1(f.wyj))
                << f.wej;
}

TEST_F(CacheGeoTest, FiltersCompareUpperCasedInAsciiOnly)
{
    p.komorki[{wx + 5, wy}] = {1, 2, 2, 2, 2};
    p.zapiszKomorki();
    TOCacheGeo g(p.dir);
    double lon = 0, lat = 0, llon = 0, llat = 0;
    srodek(wx, wy, lon, lat);
    srodek(wx + 5, wy, llon, llat);
    // The fields are country, region, district, town and street; an empty one accepts anything.
    const TRekFiltrAdresu warszawa{"", "", "", "warszawa", ""};
    const TRekFiltrAdresu lodz{"", "", "", "łódź", ""};
    const TRekFiltrAdresu wszystko{};
    EXPECT_TRUE(g.AdresPasujeDoFiltrow({warszawa}, lon, lat));
    // The stored name begins with a capital Ł, which upper-casing of a to z does not produce from
    // ł, so the two texts stay different.
    EXPECT_FALSE(g.AdresPasujeDoFiltrow({lodz}, llon, llat));
    EXPECT_TRUE(g.AdresPasujeDoFiltrow({TRekFiltrAdresu{"", "", "", "Łódź", ""}}, llon, llat));
    // One matching filter is enough, so a list without filters matches nothing, while a filter
    // with five empty fields matches even a place without a cell file.
    EXPECT_TRUE(g.AdresPasujeDoFiltrow({lodz, wszystko}, llon, llat));
    EXPECT_TRUE(g.AdresPasujeDoFiltrow({wszystko}, 5.0, 48.0));
    EXPECT_FALSE(g.AdresPasujeDoFiltrow({}, lon, lat));
    // The street is compared in its stored form, so the filter has to include "#" and the code.
    EXPECT_TRUE(g.AdresPasujeDoFiltrow({{"POLSKA", "MAZOWIECKIE", "", "", "marszałkowska#00-950"}}, lon, lat));
    EXPECT_FALSE(g.AdresPasujeDoFiltrow({{"Niemcy", "", "", "Warszawa", ""}}, lon, lat));
}

TEST_F(CacheGeoTest, SwitchedOffAtRunTimeOrWithoutItsNameFiles)
{
    TOCacheGeo g(p.dir);
    // Switches the lookups off for this object; the files stay in the folder.
    g.KasujZaladowany();
    EXPECT_FALSE(g.Wlaczony());
    double lon = 0, lat = 0;
    srodek(wx, wy, lon, lat);
    EXPECT_TRUE(g.AdresZWspolrzednych(lon, lat).pusty());
    g.PozycjaKoduPocztowego("Polska", "00-950", lon, lat);
    EXPECT_EQ(lon, 0);
    QStringList l;
    g.ListaKodowPocztowych("Polska", l);
    EXPECT_TRUE(l.isEmpty());
    for (int poziom = 1; poziom <= 7; ++poziom) {
        g.ListaNazwPodrzednych("Polska", poziom, l);
        EXPECT_TRUE(l.isEmpty()) << poziom;
    }
    g.ListaNazwPodrzednych("", 0, l);
    // Level 0, the countries, still answers when levels 1 to 7 give nothing.
    EXPECT_EQ(l.size(), 3);
    // the town and street files are read whatever the flag
    g.ListaUlicMiasta("Nowa Wieś", false, l);
    // The three countries are still in the list, and the two streets of Nowa Wieś are added to
    // them.
    EXPECT_EQ(l.size(), 5);

    // One missing name file is enough to keep a new object from loading.
    QFile::remove(p.dir + "Powiat.nrp");
    TOCacheGeo bez(p.dir);
    EXPECT_FALSE(bez.Wlaczony());
    EXPECT_FALSE(bez.Zaladowany());
}

TEST_F(CacheGeoTest, ALengthBytePastItsFieldIsCutToTheField)
{
    QByteArray m;
    Pakiet::le32(m, 0);
    // The length byte says 255 in a field with room for 67 text bytes. The name read is therefore
    // "Warszawa" and the 59 filler characters, and nothing of the next record.
    m.append(Pakiet::pole("Warszawa", 68, 255));
    Pakiet::le32(m, 0);
    m.append(Pakiet::pole("Łódź", 68));
    p.plik("miasta.nrb", m);
    TOCacheGeo g(p.dir);
    const QString n = g.NazwaMiasta(1);
    EXPECT_EQ(n.size(), 67);
    EXPECT_TRUE(n.startsWith("Warszawa"));
    // The wrong length does not move the next name, because records are found by their fixed size.
    EXPECT_EQ(g.NazwaMiasta(2), "Łódź");
    // Numbers run from 1 to the count of names, here 2; others give an empty name and no error.
    EXPECT_EQ(g.NazwaMiasta(3), "");
    EXPECT_EQ(g.NazwaMiasta(0), "");
    EXPECT_EQ(g.NazwaMiasta(-1), "");
}

} // namespace

// The address texts made of parts: a part nobody knows leaves no separator behind, at home and
// abroad, in the full line and in the reports' text with the country or the region.
TEST(CacheGeoTeksty, APartThatIsNotKnownLeavesNoSeparator)
{
    // czesci holds two, three or five parts, the sizes the switch below can pass on.
    struct Linia
    {
        bool polska;
        const char *kraj;
        std::vector<const char *> czesci;
        const char *oczekiwana;
    };
    // With no part known, the line is the bare country name, without "PL" or a colon; with no
    // country, the parts stand alone.
    const Linia linie[] = {
            {true,
             "Polska",
             {"Zakopane", "Stolarska 12", "34 500"},
             "PL Zakopane, Stolarska 12, 34 500"},
            {true, "Polska", {"Zakopane", "", "34 500"}, "PL Zakopane, 34 500"},
            {true, "Polska", {"", "", ""}, "Polska"},
            {false, "Niemcy", {"", "", "Görlitz", "A4", ""}, "Niemcy: Görlitz, A4"},
            {false, "Niemcy", {"", ""}, "Niemcy"},
            {false, "", {"", "", ""}, ""},
            {false, "", {"Görlitz", ""}, "Görlitz"},
    };
    for (const Linia &l : linie) {
        SCOPED_TRACE(l.oczekiwana);
        QStringList c;
        for (const char *t : l.czesci)
            c << QString::fromUtf8(t);
        QString wynik;
        // The braced list in each call has a length fixed in the source, so each size needs its
        // own case. The default reads c[4] and requires five parts; a row of four needs a case of
        // its own.
        switch (c.size()) {
        case 2:
            wynik = CacheGeo::PelnaLinia(l.polska, QString::fromUtf8(l.kraj), {c[0], c[1]});
            break;
        case 3:
            wynik = CacheGeo::PelnaLinia(l.polska, QString::fromUtf8(l.kraj), {c[0], c[1], c[2]});
            break;
        default:
            wynik = CacheGeo::PelnaLinia(l.polska, QString::fromUtf8(l.kraj),
                                         {c[0], c[1], c[2], c[3], c[4]});
        }
        EXPECT_EQ(wynik, QString::fromUtf8(l.oczekiwana));
    }

    struct Raport
    {
        const char *kraj, *region, *pelny, *oczekiwany;
    };
    // At home the region follows in brackets, or stands alone when there is no line. Abroad the
    // region is left out and the country goes in front, unless the line already begins with it.
    const Raport raporty[] = {
            {"Polska", "małopolskie", "PL Zakopane, Stolarska 12",
             "PL Zakopane, Stolarska 12 (małopolskie)"},
            {"Polska", "", "PL Zakopane", "PL Zakopane"},
            {"Polska", "małopolskie", "", "małopolskie"},
            {"Niemcy", "Saksonia", "Niemcy: Görlitz, A4", "Niemcy: Görlitz, A4"},
            {"Niemcy", "", "Görlitz, A4", "Niemcy: Görlitz, A4"},
            {"Niemcy", "", "", "Niemcy"},
            {"", "", "", ""},
            {"", "", "Görlitz", "Görlitz"},
    };
    for (const Raport &r : raporty) {
        SCOPED_TRACE(r.oczekiwany);
        EXPECT_EQ(CacheGeo::TekstZKrajem(QString::fromUtf8(r.kraj), QString::fromUtf8(r.region),
                                         QString::fromUtf8(r.pelny)),
                  QString::fromUtf8(r.oczekiwany));
    }
}
