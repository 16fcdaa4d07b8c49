// The trips report's option templates: the column order goes in as the 22 "KKol" entries beside
// the options and the column choice, comes back completed and written to its file, and a
// template without those entries leaves the order and its file alone.
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/trips/EV_Przej_Opcje.h"
#include "reporting/trips/EV_PrzejazdyKomorki.h"
#include "reporting/trips/EV_PrzejazdySzablony.h"
#include "shell/SzablonyOpcji.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

namespace K = EV_PrzejazdyKomorki;

std::vector<int> kolejnosc(const velmo::ColumnOrder &k)
{
    return {k.Lista().begin(), k.Lista().begin() + k.spec().idCount};
}

TEST(TripsReportTemplates, TheColumnOrderTravelsAsTwentyTwoKKolEntries)
{
    velmo::test::TempProgramFolder dir;
    velmo::OptionTemplates s;
    s.ZnajdzLubDodajSzablon(IdOpcji::RaportPrzejazdow, QStringLiteral("Księgowość"));
    velmo::TripsReportOptions opcje;
    opcje.Wczytaj();
    velmo::ColumnChoice wybor;
    K::PrzygotujWyborKolumn(wybor);
    velmo::ColumnOrder k(K::KolejnoscKolumn());
    k.PrzygotujKolejnosc();
    const std::vector<int> domyslna = kolejnosc(k);
    const std::vector<int> odwrocona(domyslna.rbegin(), domyslna.rend());
    velmo::ColumnOrder zmieniona(K::KolejnoscKolumn());
    zmieniona.PrzygotujKolejnosc();
    // a stale value stays out of the template: it is emptied first
    s.UstawTekst(QStringLiteral("KKol30"), QStringLiteral("7"));
    {
        velmo::OptionTemplates t;
        t.ZnajdzLubDodajSzablon(IdOpcji::RaportPrzejazdow, QStringLiteral("x"));
        std::vector<std::int32_t> v(odwrocona.begin(), odwrocona.end());
        t.UstawTablice(v, QStringLiteral("KKol"), int(v.size()));
        zmieniona.WczytajZSzablonu(t);
    }
    ASSERT_EQ(kolejnosc(zmieniona), odwrocona);
    EV_PrzejazdySzablony::ZapiszDoSzablonu(s, opcje, wybor, zmieniona);
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(s.PobierzTekst(QStringLiteral("KKol%1").arg(i)),
                  QString::number(odwrocona[std::size_t(i)]))
                << i;
    EXPECT_TRUE(s.PobierzTekst(QStringLiteral("KKol22")).isEmpty());
    EXPECT_TRUE(s.PobierzTekst(QStringLiteral("KKol30")).isEmpty());

    // read back into the default order: the template's order, completed and in its file
    ASSERT_TRUE(EV_PrzejazdySzablony::WczytajZSzablonu(s, opcje, wybor, k));
    EXPECT_EQ(kolejnosc(k), odwrocona);
    velmo::ColumnOrder zPliku(K::KolejnoscKolumn());
    zPliku.PrzygotujKolejnosc();
    EXPECT_EQ(kolejnosc(zPliku), odwrocona);

    // a template missing some entries: the rest keep their places, the order stays whole
    s.UstawTekst(QStringLiteral("KKol0"), QString());
    ASSERT_TRUE(EV_PrzejazdySzablony::WczytajZSzablonu(s, opcje, wybor, k));
    std::vector<int> posortowana = kolejnosc(k);
    std::sort(posortowana.begin(), posortowana.end());
    std::vector<int> wszystkie(domyslna);
    std::sort(wszystkie.begin(), wszystkie.end());
    EXPECT_EQ(posortowana, wszystkie);

    // no entry at all: the order and its file as they were
    const QString plik = dir.path() + k.spec().file;
    QFile::remove(plik);
    velmo::OptionTemplates pusty;
    pusty.ZnajdzLubDodajSzablon(IdOpcji::RaportPrzejazdow, QStringLiteral("pusty"));
    const std::vector<int> przed = kolejnosc(k);
    EV_PrzejazdySzablony::WczytajZSzablonu(pusty, opcje, wybor, k);
    EXPECT_EQ(kolejnosc(k), przed);
    EXPECT_FALSE(QFile::exists(plik));
}

} // namespace
