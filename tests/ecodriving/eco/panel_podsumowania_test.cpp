// The summary panel's figures: the group's points over the rows with a value, the texts and
// colours of a row against the group, an unclassified row and a parameter not analysed, and the
// row's markers in the score chart (its place, the best total, the fixed axes); nothing
// while the report is busy.
#include "ecodriving/eco/PanelPodsumowaniaEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"

#include <gtest/gtest.h>

using namespace PanelPodsumowaniaEco;

namespace {

// Rows named A, B, C, ... with their totals; parameter k of row i has the points given (-1: no
// value).
struct WierszePanelu
{
    // The rows are owned here, and the ranking below points into them. The pointers stay valid
    // while this vector grows, because only the unique_ptrs move and not the rows.
    ListaWierszyEco wiersze;
    PodsumowanieEco::TListaRankingu ranking; // the classified rows in the order given

    WierszePanelu(const std::vector<double> &oceny,
                  const std::vector<std::array<int, TRekWybPojazd::kParametry>> &punkty = {})
    {
        for (std::size_t i = 0; i < oceny.size(); ++i) {
            auto r = std::make_unique<TRekWybPojazd>();
            r->Nazwa = QString(QChar(u'A' + int(i)));
            r->Ocena = oceny[i];
            for (int k = 1; k <= TRekWybPojazd::kParametry; ++k) {
                // Rows for which no points are given get -1 for each parameter, so tests that need
                // only totals can leave the second argument out.
                const int p = i < punkty.size() ? punkty[i][std::size_t(k - 1)] : -1;
                r->Parametr(k).Punkty = p;
                r->Parametr(k).Wartosc = p < 0 ? TParametrEco::kBrak : 10.0 * p;
            }
            // A total of -1 keeps a row out of the ranking but not out of the rows. Nothing is
            // sorted, so the totals have to be passed best first.
            if (r->Ocena > -1)
                ranking.push_back(r.get());
            wiersze.push_back(std::move(r));
        }
    }
    TRekWybPojazd *operator[](std::size_t i) const { return wiersze[i].get(); }
};

} // namespace

TEST(PanelPodsumowaniaEco, GroupPointsOverTheRowsWithAValue)
{
    // parameter 1: 7, 4 and a row without a value; 2: none has one; 3: a row with 0 points counts
    WierszePanelu w({8, 6, -1}, {{7, -1, 0, 10, -1, -1, -1, -1, -1, -1},
                                 {4, -1, 6, 10, -1, -1, -1, -1, -1, -1},
                                 {-1, -1, 3, 10, -1, -1, -1, -1, -1, -1}});
    // Rows without a value drop out of both the sum and the divisor: parameter 1 gives (7 + 4) / 2
    // = 5.5 and not 11 / 3. Zero points are a value: parameter 3 gives (0 + 6 + 3) / 3 = 3. With
    // no value at all the result is 0, not a division by zero.
    const struct
    {
        int k;
        double grupy;
    } przypadki[] = {{1, 5.5}, {2, 0}, {3, 3}, {4, 10}};
    for (const auto &c : przypadki)
        EXPECT_DOUBLE_EQ(PunktyGrupy(w.wiersze, c.k), c.grupy) << c.k;
}

TEST(PanelPodsumowaniaEco, TextsAndColoursAgainstTheGroup)
{
    // The colour for above needs a strictly higher figure, so 5.5 against 5.5 is still below, and
    // a missing figure (-1) is below even a group at 0. The number of decimals is not fixed: 10
    // becomes 10.00 but 10.26 becomes 10.3.
    const struct
    {
        double wiersza, grupy;
        const char *tekst;
        QColor kolor;
    } przypadki[] = {
            {7, 5.5, "7.00", kPowyzej}, {5.5, 5.5, "5.50", kPonizej},  {3, 5.5, "3.00", kPonizej},
            {0, 0, "0.00", kPonizej},   {10, 9.99, "10.00", kPowyzej}, {10.26, 2, "10.3", kPowyzej},
            {-1, 0, "-", kPonizej},
    };
    for (const auto &c : przypadki) {
        EXPECT_EQ(TekstLiczby(c.wiersza), QString::fromLatin1(c.tekst)) << c.wiersza;
        EXPECT_EQ(KolorWzgledemGrupy(c.wiersza, c.grupy), c.kolor) << c.wiersza << " " << c.grupy;
    }
}

TEST(PanelPodsumowaniaEco, UnclassifiedRowAndParameterNotAnalysed)
{
    // parameter 2 was not analysed: no row has a value for it
    WierszePanelu w({7.5, -1},
                    {{8, -1, 6, 6, 6, 6, 6, 6, 6, 6}, {2, -1, 4, 4, -1, -1, -1, -1, -1, -1}});
    // The second row has no total but does have some points. Those are still shown and compared: 2
    // against (8 + 2) / 2 = 5.
    const TZawartoscPanelu z = Zawartosc(*w[1], w.wiersze, 7.5);
    EXPECT_EQ(z.Parametry[0].Nazwa, "Średnie zużycie względem normy");
    EXPECT_EQ(z.Parametry[9].Nazwa, "Procent jazdy z wykorzystaniem tempomatu");
    EXPECT_EQ(z.Parametry[0].TekstWiersza, "2.00");
    EXPECT_EQ(z.Parametry[0].TekstGrupy, "5.00");
    EXPECT_EQ(z.Parametry[0].KolorWiersza, kPonizej);
    EXPECT_EQ(z.Parametry[1].TekstWiersza, "-");
    EXPECT_EQ(z.Parametry[1].TekstGrupy, "0.00");
    EXPECT_EQ(z.Parametry[4].TekstWiersza, "-");
    EXPECT_EQ(z.Parametry[4].TekstGrupy, "6.00") << "the other row's points alone";
    EXPECT_EQ(z.Ocena.Nazwa, "Ocena");
    EXPECT_EQ(z.Ocena.TekstWiersza, "-");
    // The group's total is the figure passed in, so it appears even for a row without a total of
    // its own.
    EXPECT_EQ(z.Ocena.TekstGrupy, "7.50");

    const TZawartoscPanelu najlepszy = Zawartosc(*w[0], w.wiersze, 7.5);
    EXPECT_EQ(najlepszy.Parametry[0].KolorWiersza, kPowyzej);
    EXPECT_EQ(najlepszy.Ocena.KolorWiersza, kPonizej) << "equal to the average is not above it";
}

TEST(PanelPodsumowaniaEco, MarkersAtTheRowsPlace)
{
    struct Case
    {
        const char *opis;
        std::vector<double> oceny;
        std::size_t wiersz;
        // The row's place, the best total and the number of ranked rows. They are doubles because
        // they are compared with chart coordinates.
        double miejsce, najlepsza, n;
    };
    const Case przypadki[] = {
            {"the third of four", {9, 8, 6.5, 4}, 2, 3, 9, 4},
            {"the best", {9, 8, 6.5, 4}, 0, 1, 9, 4},
            {"one ranked row: the lines meet at the top of its bar", {6.25}, 0, 1, 6.25, 1},
            {"an unclassified row stands at place 0", {9, 8, -1}, 2, 0, 9, 2},
    };
    for (const Case &c : przypadki) {
        SCOPED_TRACE(c.opis);
        WierszePanelu w(c.oceny);
        TWykresEco ch = PodsumowanieEco::NowyWykresOcen();
        // The histogram is drawn first, since the markers are added to a chart that already has
        // its bars. The version is read after it, so the increase checked below comes from
        // UstawZnaczniki alone.
        PodsumowanieEco::RysujHistogramOcen(ch, w.ranking);
        const std::uint64_t wersja = ch.Wersja;
        const TRekWybPojazd &r = *w[c.wiersz];
        UstawZnaczniki(ch, w.ranking, r);
        EXPECT_GT(ch.Wersja, wersja);
        ASSERT_EQ(ch.Serie.size(), 4u);
        EXPECT_EQ(ch.Serie[0].size(), w.ranking.size()) << "the histogram stays";
        // Series 1 is a level line at the row's own total, running from 0 across the n ranked
        // rows.
        ASSERT_EQ(ch.Serie[1].size(), 2u);
        EXPECT_EQ(ch.Serie[1][0].X, 0);
        EXPECT_EQ(ch.Serie[1][1].X, c.n);
        EXPECT_EQ(ch.Serie[1][0].Y, r.Ocena);
        EXPECT_EQ(ch.Serie[1][1].Y, r.Ocena);
        EXPECT_EQ(ch.Serie[1][0].Kolor, kGrupa);
        // Series 2 is an upright line at the row's place, from 0 up to the best total, and series
        // 3 is a single point at its top. For the third of four rows that point is (3, 9).
        ASSERT_EQ(ch.Serie[2].size(), 2u);
        EXPECT_EQ(QPointF(ch.Serie[2][0].X, ch.Serie[2][0].Y), QPointF(c.miejsce, 0));
        EXPECT_EQ(QPointF(ch.Serie[2][1].X, ch.Serie[2][1].Y), QPointF(c.miejsce, c.najlepsza));
        EXPECT_EQ(ch.Serie[2][0].Kolor, kGrupa);
        EXPECT_EQ(ch.Serie[2][1].Kolor, QColor(Qt::black));
        ASSERT_EQ(ch.Serie[3].size(), 1u);
        EXPECT_EQ(QPointF(ch.Serie[3][0].X, ch.Serie[3][0].Y), QPointF(c.miejsce, c.najlepsza));
        EXPECT_EQ(ch.Serie[3][0].Kolor, QColor(0, 204, 255));
        EXPECT_TRUE(ch.StalaOsX);
        EXPECT_EQ(ch.OsXOd, 0);
        EXPECT_EQ(ch.OsXDo, c.n);
        EXPECT_TRUE(ch.StalyZakres);
        // The axis starts at 0 unless the row's total is lower. For the unclassified row it starts
        // at -1, otherwise its level line would lie outside the chart. The top is half a point
        // above the best total, such as 9.5 for 9.
        EXPECT_EQ(ch.OsOd, std::min(0.0, r.Ocena));
        EXPECT_EQ(ch.OsDo, c.najlepsza + 0.5);
        // The place counts from 1, and 0 means that the row is not in the ranking.
        EXPECT_EQ(MiejsceWRankingu(w.ranking, &r), int(c.miejsce));
    }
}

TEST(PanelPodsumowaniaEco, NoMarkersWithoutARankedRow)
{
    // Both rows are unclassified, so the ranking is empty and there is no best total to take. The
    // chart must stay untouched, down to its version number and its free x axis.
    WierszePanelu w({-1, -1});
    TWykresEco ch = PodsumowanieEco::NowyWykresOcen();
    const std::uint64_t wersja = ch.Wersja;
    UstawZnaczniki(ch, w.ranking, *w[0]);
    EXPECT_EQ(ch.Wersja, wersja);
    EXPECT_FALSE(ch.StalaOsX);
    for (const TSeriaEco &s : ch.Serie)
        EXPECT_TRUE(s.empty());
}

TEST(PanelPodsumowaniaEco, NothingWhileBusyOrWithoutARow)
{
    TRaportEcoDriving3Dane d;
    d.Wiersze.push_back(std::make_unique<TRekWybPojazd>());
    TRekWybPojazd *r = d.Wiersze[0].get();
    r->Ocena = 7;
    // The row is valid and ranked, so the busy flag is the sole reason for the first refusal, and
    // the null row for the second.
    d.ListaRankingu = {r};
    d.Zajety = true;
    EXPECT_FALSE(PokazNaPodsumowaniu(d, r));
    d.Zajety = false;
    EXPECT_FALSE(PokazNaPodsumowaniu(d, nullptr));
    // Checked after both calls: neither may have left a row, a picture or a marker behind.
    EXPECT_EQ(d.PojazdPodsumowania, nullptr);
    EXPECT_TRUE(d.ImPodsPoj.isNull());
    EXPECT_TRUE(d.chPods.Serie[1].empty());
}
