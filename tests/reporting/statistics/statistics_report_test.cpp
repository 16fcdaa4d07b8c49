// The statistics report around its computation: the column order file and the drag that rewrites
// it, the sort keys both ways and on ties, the grid rows with their group rows, the sheet
// "Statystyka 2" (blocks by group signature, subtotals equal to their vehicles' sums, the column
// map), the outputs' tables (no units and no subtotal rows in the CSV), and the option files.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "events/PodsumowanieOgolne.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/OpcjeExpImp_Konwersja.h"
#include "reporting/statistics/EV_RStat_Raport.h"
#include "reporting/statistics/EV_RStat_Statystyka2.h"
#include "reporting/statistics/EV_RStat_Wyjscie.h"
#include "support/TestSupport.h"
#include "tables/BXML_OpcjeExpImp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

using namespace EV_RStat_Raport;
namespace S2 = EV_RStat_Statystyka2;

namespace {

QStringList linie(const QString &plik)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (!l.trimmed().isEmpty())
            out << QString::fromLatin1(l.trimmed());
    return out;
}

void zapisz(const QString &plik, const QByteArray &tresc)
{
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tresc);
}

std::unique_ptr<TRekEV_PodsumowanieOgolne> grupa(const char *nazwa, std::int32_t dystans)
{
    auto g = std::make_unique<TRekEV_PodsumowanieOgolne>();
    EVObliczenia::ZerujPodsumowanie(*g);
    g->UstawNazwaGrupy(velmo::toCp1250(QString::fromUtf8(nazwa)));
    g->UstawDystans(dystans);
    return g;
}

// A report of vehicles with the given names, distances and group lists, with no vehicle base.
struct Raport
{
    velmo::test::TempProgramFolder dir;
    TRaport r;

    struct Pojazd
    {
        const char *nazwa;
        std::int32_t dystans;
        std::vector<std::pair<const char *, std::int32_t>> grupy;
        std::int32_t procent = 100;
    };
    explicit Raport(const std::vector<Pojazd> &pojazdy)
    {
        r.DanePojazdu = [&pojazdy](std::int32_t id) {
            TDanePojazdu d;
            d.Nazwa = QString::fromUtf8(pojazdy[std::size_t(id - 1)].nazwa);
            return d;
        };
        std::vector<std::int32_t> ids;
        for (std::size_t i = 0; i < pojazdy.size(); ++i)
            ids.push_back(std::int32_t(i) + 1);
        r.UstawPojazdy(ids);
        for (std::size_t i = 0; i < pojazdy.size(); ++i) {
            TRekEkran &w = *r.Wiersze[i];
            w.Podsumowanie.UstawDystans(pojazdy[i].dystans);
            w.Podsumowanie.UstawProcentDanych(pojazdy[i].procent);
            for (const auto &[n, d] : pojazdy[i].grupy) {
                w.Grupy.push_back(grupa(n, d));
                w.CO2Grup.push_back(d);
            }
            w.CO2 = pojazdy[i].dystans;
        }
        r.DanePojazdu = {};
    }
};

std::vector<S2::Rodzaj> rodzaje(const S2::TArkusz &a)
{
    std::vector<S2::Rodzaj> out;
    for (const auto &x : a)
        out.push_back(x->R);
    return out;
}

} // namespace

TEST(RStatColumns, TheOrderFileSkipsBadLinesKeepsTheFileOrderAndCompletesTheRest)
{
    velmo::test::TempProgramFolder dir;
    // 75 is out of range, "x" is no number, 9 repeats
    zapisz(velmo::programPath(QString::fromLatin1(kPlikKolejnosci)),
           "9\r\n75\r\nx\r\n3\r\n9\r\n0\r\n");
    TRaport r;
    const std::vector<int> &l = r.Kolejnosc.Lista();
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ((std::vector<int>(l.begin(), l.begin() + 3)), (std::vector<int>{9, 3, 0}));
    // every other id follows in increasing order, filtered by the chooser (all shown)
    EXPECT_EQ(l[3], 1);
    EXPECT_EQ(r.Kolejnosc.LiczbaKolumn(), kLiczbaKolumn);
    EXPECT_EQ(std::count(l.begin(), l.end(), 9), 1);
}

TEST(RStatColumns, WithoutTheFileTheDefaultOrderLeavesTheIdleColumnsOut)
{
    velmo::test::TempProgramFolder dir;
    TRaport r;
    EXPECT_EQ(r.Kolejnosc.LiczbaKolumn(), 64);
    for (int id = 46; id <= 51; ++id)
        EXPECT_FALSE(r.KolumnaWKolejnosci(id)) << id;
    EXPECT_TRUE(r.KolumnyKontaktu());
    EXPECT_EQ(r.Kolejnosc.KolumnaNaPozycji(7), 54);
}

TEST(RStatColumns, ADragMovesOneIdAndWritesSeventyLines)
{
    velmo::test::TempProgramFolder dir;
    TRaport r;
    const int a = r.Kolejnosc.KolumnaNaPozycji(2), b = r.Kolejnosc.KolumnaNaPozycji(5);
    ASSERT_TRUE(r.PrzesunKolumne(2, 5));
    EXPECT_EQ(r.Kolejnosc.KolumnaNaPozycji(5), a);
    EXPECT_EQ(r.Kolejnosc.KolumnaNaPozycji(4), b);
    const QStringList l = linie(velmo::programPath(QString::fromLatin1(kPlikKolejnosci)));
    ASSERT_EQ(l.size(), 70);
    EXPECT_EQ(l[5], QString::number(a));
    EXPECT_EQ(l[64], "-1"); // the 64 default columns, then empty places
    EXPECT_FALSE(r.PrzesunKolumne(2, 80));
}

TEST(RStatColumns, TheChooserHidesColumnsAndColumnZeroStays)
{
    velmo::test::TempProgramFolder dir;
    TRaport r;
    r.Wybor.Nic();
    r.Wybor.Ustaw(9 - 1, true);
    EXPECT_EQ(r.UlozKolumny(), 2);
    EXPECT_EQ(r.Kolejnosc.KolumnaNaPozycji(0), 0);
    EXPECT_EQ(r.Kolejnosc.KolumnaNaPozycji(1), 9);
    EXPECT_FALSE(r.KolumnyKontaktu());
    // the chooser's names are the catalogue's, one per column 1..69
    EXPECT_EQ(r.Wybor.Liczba(), 69);
    EXPECT_EQ(r.Wybor.Pozycja(8).name, "Dystans");
}

TEST(RStatSorting, KeysBothWaysAndTiesByName)
{
    Raport t({{"Beta", 5000, {}}, {"Alfa", 5000, {}}, {"Gamma", 1000, {}}, {"Delta", 9000, {}}});
    TRaport &r = t.r;
    const auto nazwy = [&r] {
        QStringList out;
        for (const TRekWierszStat &w : r.Siatka)
            out << r.Wiersze[std::size_t(w.Pojazd)]->NazwaPojazdu;
        return out;
    };
    EXPECT_EQ(nazwy(), (QStringList{"Alfa", "Beta", "Delta", "Gamma"}));
    struct Przypadek
    {
        int klikniecia;
        QStringList oczekiwane;
    };
    const Przypadek przypadki[] = {
            {1, {"Gamma", "Alfa", "Beta", "Delta"}}, // distance ascending, the tie by name
            {2, {"Delta", "Beta", "Alfa", "Gamma"}}, // descending: the tie by name descending too
            {3, {"Gamma", "Alfa", "Beta", "Delta"}}, // a third time ascending again
    };
    for (const Przypadek &p : przypadki) {
        r.KolumnaSortowania = 0;
        r.Malejaco = false;
        for (int i = 0; i < p.klikniecia; ++i)
            r.KliknietoNaglowek(9);
        EXPECT_EQ(nazwy(), p.oczekiwane) << p.klikniecia;
    }
    // another column sorts ascending again; by name both ways
    r.KliknietoNaglowek(0);
    EXPECT_FALSE(r.Malejaco);
    EXPECT_EQ(nazwy(), (QStringList{"Alfa", "Beta", "Delta", "Gamma"}));
    r.KliknietoNaglowek(0);
    EXPECT_EQ(nazwy(), (QStringList{"Gamma", "Delta", "Beta", "Alfa"}));
}

TEST(RStatRows, GroupRowsFollowTheirVehicleOnlyWithPeriodSummariesOn)
{
    Raport t({{"A", 1, {{"Święto: x", 1}, {"Standard", 2}}}, {"B", 2, {}}});
    TRaport &r = t.r;
    r.Opcje.Rekord.ustawPrzelacznik(TRekOpcjeRStat::WyswPodsOkr, false);
    r.BudujWiersze();
    EXPECT_EQ(r.Siatka, (std::vector<TRekWierszStat>{{0, -1}, {1, -1}}));
    r.Opcje.Rekord.ustawPrzelacznik(TRekOpcjeRStat::WyswPodsOkr, true);
    r.BudujWiersze();
    EXPECT_EQ(r.Siatka, (std::vector<TRekWierszStat>{{0, -1}, {0, 0}, {0, 1}, {1, -1}}));
    // the group row's name cell in its own colours, the vehicle's name on the vehicle row
    TKomorkaDruku c;
    r.Komorka(0, 2, c);
    EXPECT_EQ(c.Tekst, "Święto: x");
    r.Komorka(0, 1, c);
    EXPECT_EQ(c.Tekst, "A");
    // the vehicle's note on its row only, not on its group rows
    r.Wiersze[0]->Uwaga = QStringLiteral("opony");
    const int uwagi = r.Kolejnosc.PozycjaKolumny(53);
    TKomorkaDruku n1, n2;
    r.Komorka(uwagi, 1, n1);
    r.Komorka(uwagi, 2, n2);
    EXPECT_EQ(n1.Tekst, "opony");
    EXPECT_EQ(n2.Tekst, "");
    // an empty list keeps one empty data row
    r.UstawPojazdy({});
    EXPECT_EQ(r.LiczbaWierszySiatki(), 1);
}

TEST(RStatSheet, TwoSignaturesGiveTwoBlocksEachClosedByItsSubtotal)
{
    Raport t({{"A", 1000, {{"Święto: x", 400}, {"Standard", 600}}},
              {"B", 2000, {}},
              {"C", 3000, {{"Standard", 1000}, {"Święto: x", 2000}}},
              {"D", 4000, {}}});
    TRaport &r = t.r;
    r.BudujStatystyke2();
    const S2::TArkusz &a = r.Arkusz2;
    using enum S2::Rodzaj;
    // the empty signature sorts first: B and D, then A and C with their groups in name order
    EXPECT_EQ(rodzaje(a), (std::vector<S2::Rodzaj>{Tytul, Naglowek, Pojazd, Pojazd, Suma, Naglowek,
                                                   Pojazd, Pojazd, Suma}));
    EXPECT_EQ(a[2]->Wiersz->NazwaPojazdu, "B");
    EXPECT_EQ(a[3]->Wiersz->NazwaPojazdu, "D");
    EXPECT_EQ(a[6]->Wiersz->NazwaPojazdu, "A");
    EXPECT_EQ(a[7]->Wiersz->NazwaPojazdu, "C");
    // C's groups were sorted by name, its CO2 figures with them
    const TRekEkran &c = *a[7]->Wiersz;
    EXPECT_EQ(c.Grupy[0]->NazwaGrupy(), "Standard");
    EXPECT_EQ(c.Grupy[0]->Dystans(), 1000);
    EXPECT_EQ(c.CO2Grup, (std::vector<std::int64_t>{1000, 2000}));
    // each subtotal equals the sum of its block, per group and for the whole period
    EXPECT_EQ(a[4]->Sumy->Podsumowanie.Dystans(), 6000);
    EXPECT_EQ(a[8]->Sumy->Podsumowanie.Dystans(), 4000);
    ASSERT_EQ(a[8]->Sumy->Grupy.size(), 2u);
    EXPECT_EQ(a[8]->Sumy->Grupy[0]->Dystans(), 1600);
    EXPECT_EQ(a[8]->Sumy->Grupy[1]->Dystans(), 2400);
    EXPECT_EQ(a[8]->Sumy->CO2, 4000);

    // the cells: the statistic's caption over its "Całość" column, the group names on the headers
    const auto tekst = [&r](int k, int w) {
        TKomorkaDruku x;
        r.KomorkaStat2(k, w, x);
        return x.Tekst;
    };
    const std::vector<S2::TWpisKolumny> &m = a[0]->Mapa;
    const auto kol = [&m](int grupa, int id) {
        for (std::size_t i = 0; i < m.size(); ++i)
            if (m[i] == S2::TWpisKolumny{grupa, id})
                return int(i);
        return -1;
    };
    ASSERT_GE(kol(1, 9), 0);
    EXPECT_EQ(tekst(0, 0), "Pojazd");
    EXPECT_EQ(tekst(kol(-1, 9), 0), "Dystans");
    EXPECT_EQ(tekst(kol(0, 9), 0), "");
    EXPECT_EQ(tekst(kol(-1, 9), 5), "Całość");
    EXPECT_EQ(tekst(kol(0, 9), 5), "Standard");
    EXPECT_EQ(tekst(kol(1, 9), 5), "Święto: x");
    EXPECT_EQ(tekst(0, 8), "Podsumowanie");
    EXPECT_EQ(tekst(kol(1, 9), 8),
              EV_RStat_Obliczenia::TekstKomorki(9, *a[8]->Sumy, 1, r.Kontekst()).Tekst);
    EXPECT_NE(tekst(kol(1, 9), 8), tekst(kol(0, 9), 8));
    // a vehicle without groups shows nothing in the group columns; averages stay off subtotals
    EXPECT_EQ(tekst(kol(0, 9), 2), "");
    EXPECT_FALSE(tekst(kol(-1, 29), 2).isEmpty());
    EXPECT_EQ(tekst(kol(-1, 29), 4), "");
}

TEST(RStatSheet, VehiclesWithoutGroupsGiveOneBlockOfWholePeriodColumns)
{
    Raport t({{"A", 1000, {}}, {"B", 2000, {}}});
    t.r.BudujStatystyke2();
    const S2::TArkusz &a = t.r.Arkusz2;
    using enum S2::Rodzaj;
    EXPECT_EQ(rodzaje(a), (std::vector<S2::Rodzaj>{Tytul, Naglowek, Pojazd, Pojazd, Suma}));
    for (const S2::TWpisKolumny &k : a[0]->Mapa) {
        EXPECT_EQ(k.Grupa, -1);
        EXPECT_TRUE(k.Kolumna == 0 || S2::KolumnaArkusza(k.Kolumna, {})) << k.Kolumna;
    }
    // 69 ids less the ten excluded ones, and column 0
    EXPECT_EQ(int(a[0]->Mapa.size()), 1 + 69 - 10);
}

TEST(RStatSheet, TheColumnMapStopsAtFourHundredEntries)
{
    std::vector<std::pair<const char *, std::int32_t>> g;
    static const char *const nazwy[] = {"a", "b", "c", "d", "e", "f", "g"};
    for (const char *n : nazwy)
        g.push_back({n, 1});
    Raport t({{"A", 1, g}});
    t.r.BudujStatystyke2();
    EXPECT_EQ(t.r.Arkusz2[0]->Mapa.size(), std::size_t(S2::kMaksKolumn));
}

TEST(RStatOutputs, TheCsvCarriesBareNumbersAndNoSubtotalRowsWhileTheGridKeepsThem)
{
    Raport t({{"A", 12345, {}}, {"B", 2000, {{"Święto: x", 2000}}}});
    TRaport &r = t.r;
    r.Zakoncz();
    const auto wiersze = [](const EV_RStat_Wyjscie::TTabela &tab, int kolumna) {
        QStringList out;
        for (int w = 0; w < tab.Wiersze; ++w) {
            TKomorkaDruku c;
            tab.Komorka(kolumna, w, c);
            out << c.Tekst;
        }
        return out;
    };
    const EV_RStat_Wyjscie::TTabela grid = EV_RStat_Wyjscie::Tabela(r, Statystyka2, 0, false);
    const EV_RStat_Wyjscie::TTabela bez = EV_RStat_Wyjscie::Tabela(r, Statystyka2, 0, true);
    EXPECT_EQ(wiersze(grid, 0).count("Podsumowanie"), 2);
    EXPECT_EQ(wiersze(bez, 0).count("Podsumowanie"), 0);
    EXPECT_EQ(wiersze(bez, 0), (QStringList{"Pojazd", "", "A", "", "B"}));

    // the distance column of "Statystyka" with and without its unit
    const int poz = r.Kolejnosc.PozycjaKolumny(9);
    TKomorkaDruku c;
    r.Komorka(poz, 1, c);
    EXPECT_TRUE(c.Tekst.endsWith("km   ")) << c.Tekst.toStdString();
    r.BezJednostek = true;
    TKomorkaDruku bare;
    r.Komorka(poz, 1, bare);
    EXPECT_EQ(bare.Tekst + "km   ", c.Tekst);

    // the CSV file through the writer
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    QDir().mkpath(velmo::programPath(QStringLiteral("Temp")));
    g.PlikEksportuAuto = velmo::programPath(QStringLiteral("Temp/s2.csv"));
    TODrukPDF pdf;
    ASSERT_EQ(EV_RStat_Wyjscie::EksportCSV(bez, pdf), WynikEksportu::Zapisany);
    QFile f(g.PlikEksportuAuto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray csv = f.readAll();
    EXPECT_FALSE(csv.contains("Podsumowanie"));
    EXPECT_TRUE(csv.contains(velmo::toCp1250(QStringLiteral("Całość"))));
}

TEST(RStatOutputs, TheForcedSheetDecidesElseTheActivePage)
{
    struct Przypadek
    {
        int wymuszona, aktywna;
        Strona s;
    };
    const Przypadek p[] = {{0, 0, Statystyka}, {0, 1, Podsumowanie}, {0, 2, Statystyka2},
                           {1, 2, Statystyka}, {2, 0, Podsumowanie}, {7, 0, Statystyka2}};
    for (const Przypadek &x : p)
        EXPECT_EQ(EV_RStat_Wyjscie::StronaWyjscia(x.wymuszona, x.aktywna), x.s)
                << x.wymuszona << " " << x.aktywna;
    EXPECT_EQ(EV_RStat_Wyjscie::TytulyPDF(Podsumowanie, 46091, 46093.5),
              (QStringList{"Podsumowanie statystyki", "Okres: 2026-03-10 - 2026-03-12"}));
    EXPECT_EQ(EV_RStat_Wyjscie::Tytul(Statystyka2), "Raport statystyczny");
}

TEST(RStatOutputs, TheOptionFilesAreCopiedAndExported)
{
    velmo::test::TempProgramFolder dir;
    TRaport r;
    ASSERT_TRUE(r.PrzesunKolumne(0, 1)); // writes the order file
    zapisz(velmo::programPath(QStringLiteral("evrstat.bic")), QByteArray(12, '\0'));
    QDir().mkpath(velmo::programPath(QStringLiteral("Temp")));
    // three of the five files are missing: they are skipped, the others still copied
    EXPECT_FALSE(EV_RStat_Wyjscie::KopiujPlikiOpcji(velmo::programPath(QStringLiteral("Temp/x_"))));
    EXPECT_TRUE(QFile::exists(velmo::programPath(QStringLiteral("Temp/x_evrpstatkolejkol.cfg"))));
    EXPECT_TRUE(QFile::exists(velmo::programPath(QStringLiteral("Temp/x_evrstat.bic"))));

    TOBXML_OpcjeExpImp tabela;
    r.Opcje.Rekord.ustawLiczbe(TRekOpcjeRStat::PRC, 77);
    EV_RStat_Wyjscie::EksportujOpcje(r, tabela);
    const std::int32_t w = OpcjeExpImp_Konwersja::Wlasciciel();
    const TRekBXML_OpcjeExpImp *stat = tabela.ZnajdzOpcje(QStringLiteral("EVStatOpcje"), w);
    const TRekBXML_OpcjeExpImp *kol = tabela.ZnajdzOpcje(QStringLiteral("OpcjeEVStat_KolejKol"), w);
    const TRekBXML_OpcjeExpImp *wyb = tabela.ZnajdzOpcje(QStringLiteral("OpcjeEVStat_Kolumny"), w);
    ASSERT_TRUE(stat && kol && wyb);
    EXPECT_EQ(stat->I[1], 77);
    EXPECT_EQ(kol->I[0], 70);
    EXPECT_EQ(kol->I[1], r.Kolejnosc.Lista()[0]);
    EXPECT_EQ(kol->I[70], -1);
    EXPECT_EQ(wyb->I[0], 69);
}
