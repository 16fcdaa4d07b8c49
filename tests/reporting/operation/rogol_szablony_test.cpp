// The operation report's settings as a set: the copy of its settings files into a periodic
// report's folder, and its option templates (the options, the column choice and arrays A..I of
// the grids' orders and the summary's rows).
#include "reporting/operation/EV_ROgol_Szablony.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/output/ColumnOrder.h"
#include "shell/SzablonyOpcji.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include <vector>

namespace {

using velmo::test::TempProgramFolder;
namespace Orders = velmo::OperationReportColumnOrders;

std::vector<std::int32_t> tablica(velmo::OptionTemplates &s, char litera, int n)
{
    std::vector<std::int32_t> v(size_t(n), -100);
    s.PobierzTablice(v, QStringLiteral("KK") + QLatin1Char(litera), n);
    return v;
}

std::vector<int> kolejnosc(const velmo::ColumnOrder &k)
{
    return {k.Lista().begin(), k.Lista().begin() + k.spec().idCount};
}

} // namespace

TEST(OperationReportSettings, TheCopyReplacesOlderCopiesAndKeepsOneWithoutSource)
{
    TempProgramFolder dir;
    const QString cel = dir.path() + QStringLiteral("okresowy/");
    ASSERT_TRUE(QDir().mkpath(cel));
    const auto &pliki = EV_ROgol_Szablony::PlikiUstawien();
    ASSERT_EQ(pliki.size(), 11u);
    // older, longer copies of every file in the folder; the sources shorter, one missing
    for (const char *p : pliki) {
        const QString n = QString::fromLatin1(p);
        ASSERT_TRUE(dir.write(QStringLiteral("okresowy/") + n, "an older and longer copy of " + QByteArray(p)));
        if (n != QStringLiteral("evrogolkol.bic")) {
            ASSERT_TRUE(dir.write(n, QByteArray("new ") + p));
        }
    }
    // not part of the set
    ASSERT_TRUE(dir.write(QStringLiteral("evrpogolkolejkolkm.cfg"), "3\r\n"));
    ASSERT_TRUE(dir.write(QStringLiteral("igbrk.cfg"), "1"));
    // a target that cannot be written (a folder under its name): passed over, the rest copied
    ASSERT_TRUE(QDir(cel).remove(QStringLiteral("evrpogolkolejkolpd.cfg")));
    ASSERT_TRUE(QDir(cel).mkdir(QStringLiteral("evrpogolkolejkolpd.cfg")));

    EXPECT_EQ(EV_ROgol_Szablony::ZapiszUstawieniaDoFolderu(cel), 9);
    for (const char *p : pliki) {
        const QString n = QString::fromLatin1(p);
        SCOPED_TRACE(p);
        if (n == QStringLiteral("evrogolkol.bic"))
            EXPECT_EQ(dir.read(QStringLiteral("okresowy/") + n), "an older and longer copy of " + QByteArray(p));
        else if (n == QStringLiteral("evrpogolkolejkolpd.cfg"))
            EXPECT_TRUE(QFileInfo(cel + n).isDir());
        else
            EXPECT_EQ(dir.read(QStringLiteral("okresowy/") + n), QByteArray("new ") + p);
    }
    EXPECT_FALSE(QFile::exists(cel + QStringLiteral("evrpogolkolejkolkm.cfg")));
    EXPECT_FALSE(QFile::exists(cel + QStringLiteral("igbrk.cfg")));
    // a folder written the program's other way round, without its last separator
    EXPECT_EQ(EV_ROgol_Szablony::ZapiszUstawieniaDoFolderu(dir.path() + QStringLiteral("okresowy")), 9);
}

TEST(OperationReportSettings, ATemplateKeepsTheArraysAndRestoresTheOrders)
{
    TempProgramFolder dir;
    velmo::OptionTemplates s;
    s.ZnajdzLubDodajSzablon(IdOpcji::RaportEksploatacji, QStringLiteral("Mój"));
    EV_RaportOgolny::TRaport raport;
    velmo::ColumnOrder szczegoly(Orders::Szczegoly());
    szczegoly.PrzygotujKolejnosc();
    // the details grid with column 12 moved to the front and some columns hidden: the visible
    // ones first, -1 after them
    ASSERT_TRUE(szczegoly.PrzesunKolumne(szczegoly.PozycjaKolumny(12), 0));
    const std::vector<int> widoczne{12, 0, 3, 5};
    szczegoly.OdfiltrujKolumny([&](int id) {
        return std::find(widoczne.begin(), widoczne.end(), id) != widoczne.end();
    });
    ASSERT_EQ(szczegoly.LiczbaKolumn(), 4);
    raport.KolejnoscDzienne.PrzygotujKolejnosc();
    raport.KolejnoscOkresowe.PrzygotujKolejnosc();
    raport.WierszePodsumowania.Rodzaje[0] = 4;
    raport.WierszePodsumowania.Rodzaje[1] = 0;
    raport.WierszePodsumowania.Rodzaje[2] = 12;
    raport.WierszePodsumowania.Liczba = 3;
    raport.Opcje.Rekord.ustawPrzelacznik(TRekOpcjeROgol::Tankowania, true);

    EV_ROgol_Szablony::ZapiszDoSzablonu(s, raport, szczegoly);
    const std::vector<std::int32_t> a = tablica(s, 'A', 21);
    EXPECT_EQ(std::vector<std::int32_t>(a.begin(), a.begin() + 5),
              (std::vector<std::int32_t>{12, 0, 3, 5, -1}));
    EXPECT_EQ(a[20], -1);
    const std::vector<std::int32_t> c = tablica(s, 'C', 125);
    EXPECT_EQ(std::vector<std::int32_t>(c.begin(), c.begin() + 4),
              (std::vector<std::int32_t>{4, 0, 12, -1}));
    // every array under its letter and its size, each element present
    const std::pair<char, int> rozmiary[] = {{'A', 21}, {'B', 23}, {'C', 125}, {'D', 20}, {'E', 17},
                                             {'F', 8},  {'G', 7},  {'H', 6},   {'I', 44}};
    for (const auto &[litera, n] : rozmiary) {
        SCOPED_TRACE(litera);
        const QString p = QStringLiteral("KK") + QLatin1Char(litera);
        EXPECT_FALSE(s.PobierzTekst(p + QString::number(n - 1)).isEmpty());
        EXPECT_TRUE(s.PobierzTekst(p + QString::number(n)).isEmpty());
    }

    // read back into a fresh window: the visible order, then the hidden kinds in increasing order
    raport.Opcje.Rekord.ustawPrzelacznik(TRekOpcjeROgol::Tankowania, false);
    velmo::ColumnOrder nowa(Orders::Szczegoly());
    nowa.PrzygotujKolejnosc();
    const std::vector<int> dzienne = kolejnosc(raport.KolejnoscDzienne);
    ASSERT_TRUE(EV_ROgol_Szablony::WczytajZSzablonu(s, raport, nowa));
    std::vector<int> oczekiwana = widoczne;
    for (int id = 0; id < 21; ++id)
        if (std::find(widoczne.begin(), widoczne.end(), id) == widoczne.end())
            oczekiwana.push_back(id);
    EXPECT_EQ(kolejnosc(nowa), oczekiwana);
    EXPECT_TRUE(raport.Opcje.Rekord.przelacznik(TRekOpcjeROgol::Tankowania));
    EXPECT_EQ(kolejnosc(raport.KolejnoscDzienne), dzienne);
    EXPECT_EQ(raport.WierszePodsumowania.Liczba, 3);
    EXPECT_EQ(raport.WierszePodsumowania.Rodzaje[2], 12);
}

TEST(OperationReportSettings, TemplateValuesThatAreMissingOrNoNumbers)
{
    TempProgramFolder dir;
    velmo::OptionTemplates s;
    s.ZnajdzLubDodajSzablon(IdOpcji::RaportEksploatacji, QStringLiteral("Ręczny"));
    // array A reversed with element 5 no number; array D for "Sumy" given; nothing of B, F..I
    for (int i = 0; i < 21; ++i)
        s.UstawTekst(QStringLiteral("KKA%1").arg(i), i == 5 ? QStringLiteral("x")
                                                           : QString::number(20 - i));
    for (int i = 0; i < 20; ++i)
        s.UstawTekst(QStringLiteral("KKD%1").arg(i), QString::number(19 - i));
    EV_RaportOgolny::TRaport raport;
    raport.KolejnoscDzienne.PrzygotujKolejnosc();
    ASSERT_TRUE(raport.KolejnoscDzienne.PrzesunKolumne(3, 1));
    const std::vector<int> dzienne = kolejnosc(raport.KolejnoscDzienne);
    velmo::ColumnOrder szczegoly(Orders::Szczegoly());
    szczegoly.PrzygotujKolejnosc();

    ASSERT_TRUE(EV_ROgol_Szablony::WczytajZSzablonu(s, raport, szczegoly));
    EXPECT_EQ(szczegoly.KolumnaNaPozycji(5), 5) << "no number: the element's own index";
    EXPECT_EQ(szczegoly.KolumnaNaPozycji(0), 20);
    EXPECT_EQ(szczegoly.KolumnaNaPozycji(6), 14);
    EXPECT_EQ(kolejnosc(raport.KolejnoscDzienne), dzienne) << "no keys of I: the order stays";
    // "Sumy" is not held by the report: its file takes the order for its page's next build; the
    // orders the template left as they were are not written
    velmo::ColumnOrder sumy(Orders::PodsSzczeg());
    sumy.PrzygotujKolejnosc();
    // (its four grouping columns never come from the file: they follow the others)
    EXPECT_EQ(sumy.KolumnaNaPozycji(0), 19);
    EXPECT_EQ(sumy.KolumnaNaPozycji(15), 4);
    EXPECT_EQ(sumy.KolumnaNaPozycji(16), 0);
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("evrpogolkolejkolps.cfg")));
    for (const char *plik : {"evrpogolkolejkolpd.cfg", "evrpogolkolejkolpo.cfg",
                             "evrpogolkolejkolbo.cfg", "evrpogolkolejkolkr.cfg",
                             "evrpogolkolejkolkm.cfg", "evrpogolkolejkolpk.cfg"})
        EXPECT_FALSE(QFile::exists(dir.path() + QString::fromLatin1(plik))) << plik;
}
