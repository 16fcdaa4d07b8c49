// The minimum stay per area of the older trips report: the keys, the file's lines, areas sharing
// a key, unreadable minutes, areas not in the file, and the file written back.
#include "maps/Obsl_Obszary.h"
#include "reporting/trips/RPPrzejazdowMinCzasObsz.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace RPPrzejazdowMinCzasObsz;

std::unique_ptr<TRekObszar> obszar(int id, const char *nazwa, const char *t1 = "", const char *t2 = "")
{
    auto o = std::make_unique<TRekObszar>();
    o->Id = id;
    o->Nazwa = QString::fromUtf8(nazwa);
    o->Tekst1 = QString::fromUtf8(t1);
    o->Tekst2 = QString::fromUtf8(t2);
    return o;
}

TEST(AreaMinimumStay, TheFileSetsEveryAreaOfAKey)
{
    velmo::test::TempProgramFolder dir;
    Obszary o;
    o.push_back(obszar(1, "Baza", "", "ul. Polna 1"));
    // more than 15 areas of one key between others: every one of them takes the line's value
    for (int i = 0; i < 40; ++i)
        o.push_back(obszar(100 + i, "Klient"));
    o.push_back(obszar(2, "Łódź", "x"));
    o.push_back(obszar(3, "Zakład"));
    EXPECT_EQ(Klucz(*o[0]), QStringLiteral("Baza  ul. Polna 1"));
    ASSERT_TRUE(dir.write(QStringLiteral("ObszaryMinCzasPobytu.cfg"),
                          "Baza  ul. Polna 1;;30;;1;;\r\n"
                          "Klient  ;;45;;100;;\r\n"
                          "\xA3\xF3" "d\x9F x ;;abc;;2;;\r\n" // cp1250 "Łódź x ": unreadable minutes
                          "Nikt  ;;10;;9;;\r\n"               // no such area
                          "bez separatorow\r\n"
                          "Zak\xB3" "ad  ;;12\r\n"));         // a line without two ";;"
    Wczytaj(o);
    EXPECT_EQ(o[0]->Typ1, 30);
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(o[std::size_t(i)]->Typ1, 45) << i;
    EXPECT_EQ(o[41]->Typ1, -1);
    EXPECT_EQ(o[42]->Typ1, 5); // not in the file (its line is skipped)

    ASSERT_TRUE(Zapisz(o));
    const QList<QByteArray> linie = dir.read(QStringLiteral("ObszaryMinCzasPobytu.cfg")).split('\n');
    EXPECT_EQ(linie[0], QByteArray("Baza  ul. Polna 1;;30;;1;;\r"));
    EXPECT_EQ(linie[41], QByteArray("\xA3\xF3" "d\x9F x ;;-1;;2;;\r"));
    // a missing file leaves every area at 5 minutes
    Wczytaj(o, dir.path() + QStringLiteral("brak.cfg"));
    EXPECT_EQ(o[0]->Typ1, 5);
}

} // namespace
