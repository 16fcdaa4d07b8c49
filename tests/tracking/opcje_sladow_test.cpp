// The trail options (OpcjeOg.cfg) and the stop highlighting options (OpcjeWP.cfg): defaults
// without a file, the exact lines written, short and damaged files, the six kept integers, and
// the stop classes at their edges.
#include "support/TestSupport.h"
#include "tracking/OpcjeOgonow.h"
#include "tracking/OpcjeWyroznianiaPostoju.h"

#include <QDir>

#include <gtest/gtest.h>

using K = TOpcjeWyroznianiaPostoju;

TEST(OpcjeOgonow, DefaultsExactLinesAndShortOrDamagedFiles)
{
    velmo::test::TempProgramFolder dir;
    TOpcjeOgonow o;
    // With no file the starting values stay, and writing them back shows the line order used
    // below.
    o.Czytaj();
    EXPECT_EQ(o.Dlugosc, 240);
    EXPECT_TRUE(o.PostojeBrak);
    ASSERT_TRUE(o.Zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("OpcjeOg.cfg")),
              QByteArray("240\r\n33\r\n32768\r\n255\r\n10\r\n1\r\n0\r\n0\r\n"));

    // A number that is missing or unreadable keeps its default, while a flag whose line is not
    // exactly 1 turns false, even PostojeBrak, which starts true.
    struct Przypadek
    {
        const char *opis;
        QByteArray plik;
        std::int32_t dlugosc, grubosc;
        bool brak, wybranego, wszystkich;
    } const przypadki[] = {
            {"written back", "60\r\n50\r\n1\r\n2\r\n3\r\n0\r\n1\r\n0\r\n", 60, 3, false, true, false},
            {"short: numbers keep their value, radios clear", "60\r\n", 60, 10, false, false, false},
            {"damaged numbers keep theirs", "abc\r\n50\r\n1\r\n2\r\nx\r\n0\r\n0\r\n1\r\n", 240, 10,
             false, false, true},
            {"radio lines are exactly 1", "60\n50\n1\n2\n3\n 1\n2\n1\n", 60, 3, false, false, true},
    };
    for (const Przypadek &p : przypadki) {
        ASSERT_TRUE(dir.write(QStringLiteral("OpcjeOg.cfg"), p.plik));
        // A new object for each case, so a kept value is a default and not one left by the
        // previous file.
        TOpcjeOgonow w;
        w.Czytaj();
        EXPECT_EQ(w.Dlugosc, p.dlugosc) << p.opis;
        EXPECT_EQ(w.Grubosc, p.grubosc) << p.opis;
        EXPECT_EQ(w.PostojeBrak, p.brak) << p.opis;
        EXPECT_EQ(w.PostojeWybranego, p.wybranego) << p.opis;
        EXPECT_EQ(w.PostojeWszystkich, p.wszystkich) << p.opis;
    }

    // a write that fails leaves the file as it was and says so
    ASSERT_TRUE(QFile::remove(dir.file(QStringLiteral("OpcjeOg.cfg"))));
    // A folder under the file's name makes the write fail without depending on access rights.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("OpcjeOg.cfg")));
    EXPECT_FALSE(o.Zapisz());
    EXPECT_TRUE(dir.read(QStringLiteral("errors.txt")).contains("OpcjeOg.cfg"));
}

TEST(OpcjeWyroznianiaPostoju, TwentyTwoLinesWithTheSixKeptIntegers)
{
    velmo::test::TempProgramFolder dir;
    K d;
    d.Czytaj();
    ASSERT_TRUE(d.Zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("OpcjeWP.cfg")),
              QByteArray("-1\r\n4572677\r\n323023\r\n13021701\r\n12977454\r\n329158\r\n14275023\r\n"
                         "65535\r\n16777215\r\n16777215\r\n16777215\r\n16777215\r\n0\r\n"
                         "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n20\r\n270\r\n510\r\n"));

    QList<QByteArray> linie;
    for (int i = 1; i <= 22; ++i)
        linie << QByteArray::number(i * 11);
    linie[13] = "-7"; // a kept integer
    QByteArray plik = linie.join("\r\n") + "\r\n";
    ASSERT_TRUE(dir.write(QStringLiteral("OpcjeWP.cfg"), plik));
    K w;
    w.Czytaj();
    EXPECT_EQ(w.Symbol, 11);
    EXPECT_EQ(w.Cien[K::kBrakZgloszen], 77);
    EXPECT_EQ(w.KolorSymbolu[K::kBrakZgloszen], 143);
    EXPECT_EQ(w.Zachowane[0], -7);
    EXPECT_EQ(w.T3, 242);
    ASSERT_TRUE(w.Zapisz());
    EXPECT_EQ(dir.read(QStringLiteral("OpcjeWP.cfg")), plik) << "every line goes back as read";

    // a short file keeps the defaults of the missing lines; a damaged line its default
    ASSERT_TRUE(dir.write(QStringLiteral("OpcjeWP.cfg"), "3\r\nx\r\n"));
    K s;
    s.Czytaj();
    EXPECT_EQ(s.Symbol, 3);
    EXPECT_EQ(s.Cien[K::kBrakPostoju], velmo::kolorRGB(5, 198, 69));
    EXPECT_EQ(s.T2, 270);
}

TEST(OpcjeWyroznianiaPostoju, StopClassesAtTheirEdges)
{
    K o; // T1 20, T2 270, T3 510
    // A limit belongs to the class below it: a stop of 20 is still kP1 and 21 is kP2. A data age
    // above 120 takes precedence, so 121 gives kBrakZgloszen for a stop of 5 and of 0 alike.
    struct Przypadek
    {
        std::int32_t odDanych, postoj;
        K::Klasa klasa;
    } const przypadki[] = {
            {0, 0, K::kBrakPostoju}, {0, 1, K::kP1},   {0, 20, K::kP1},   {0, 21, K::kP2},
            {0, 270, K::kP2},        {0, 271, K::kP3}, {0, 510, K::kP3},  {0, 511, K::kP4},
            {120, 5, K::kP1},        {121, 5, K::kBrakZgloszen},          {121, 0, K::kBrakZgloszen},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(o.KlasaPojazdu(p.odDanych, p.postoj), p.klasa) << p.odDanych << " " << p.postoj;
}
