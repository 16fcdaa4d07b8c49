// The interval grid: one grid row per display line, the heights of headings and other lines,
// the three columns' widths as the window is resized, a line that lost its row, and the middle
// column's segments widened where their texts need it.
#include "reporting/ui/intervals/SiatkaPrzedzialow.h"

#include "core/RoboczeLiczby.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>

using namespace EV_RPrzedz;

TEST(PrzedzOknoSiatka, RowsHeightsAndColumns)
{
    TRekDefPrzedzialu def;
    def.NZ = QStringLiteral("Jazda");
    def.KT = velmo::kolorRGB(207, 0, 67);
    ListaPrzedzialow rows;
    for (int i = 0; i < 2; ++i) {
        rows.push_back(std::make_unique<TRekPrzedzial>());
        rows.back()->Definicja = &def;
    }
    TRekOpcjePrzedz o;
    o.ustawBajty(QByteArray("\1\0\0\0\0\0", 6));
    ListaLinii linie;
    BudujLinie(rows, o, {}, linie);
    ASSERT_EQ(linie.size(), 6u); // heading, areas, separator per row

    TSiatkaPrzedzialow grid;
    grid.resize(900, 300);
    grid.show();
    grid.UstawLinie(&linie, true);
    ASSERT_EQ(grid.model()->rowCount(), 6);
    ASSERT_EQ(grid.model()->columnCount(), 3);
    const std::vector<int> heights = {24, 16, 16, 24, 16, 16};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(grid.rowHeight(i), heights[std::size_t(i)]) << i;
    EXPECT_EQ(grid.columnWidth(0), 150);
    EXPECT_EQ(grid.columnWidth(2), 150);
    EXPECT_EQ(grid.columnWidth(1), grid.width() - 340);
    grid.resize(1200, 300);
    EXPECT_EQ(grid.columnWidth(1), 1200 - 340);
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 2)).toString(), QStringLiteral(">>> STOP"));

    // the lines are drawn (a heading in its definition's colour), also once a line lost its row
    linie[4].Wiersz = nullptr;
    QImage img(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&img);
    const QColor near = img.pixel(450, 22); // near the bottom of the first heading's gradient
    EXPECT_NEAR(near.red(), 207, 12);
    EXPECT_LT(near.green(), 10);

    grid.UstawLinie(nullptr, true);
    EXPECT_EQ(grid.model()->rowCount(), 0);
}

TEST(PrzedzOknoSiatka, ASegmentWiderThanItsPlaceWidensItForTheHeadingsAndTheValuesAlike)
{
    TRekDefPrzedzialu def;
    def.NZ = QStringLiteral("Jazda");
    std::array<TRekZdarzenie, 2> e;
    e[0].UstawCzas(45719.25);
    e[1].UstawCzas(45719.5);
    ListaPrzedzialow rows;
    rows.push_back(std::make_unique<TRekPrzedzial>());
    TRekPrzedzial &r = *rows.back();
    r.Definicja = &def;
    r.ZdarzeniePoczatku = &e[0];
    r.ZdarzenieKonca = &e[1];
    r.Podsumowanie.UstawCzasOkresu(0.25);
    r.Podsumowanie.UstawZuzyciePoziom(163.8);
    r.Podsumowanie.UstawZuzycieLicznik(161.9);
    r.Podsumowanie.UstawSrednieZuzyciePoziom(30.1);
    r.Podsumowanie.UstawSrednieZuzycieLicznik(29.2);
    TRekOpcjePrzedz o;
    o.ustawBajty(QByteArray("\0\1\1\0\0\0", 6));
    ListaLinii linie;
    BudujLinie(
            rows, o,
            [](const TRekPrzedzial &) {
                return TDanePaliwa{true, true};
            },
            linie);
    ASSERT_EQ(linie.size(), 4u); // heading, times, values, separator

    TSiatkaPrzedzialow grid;
    grid.resize(1800, 200);
    grid.show();
    grid.UstawLinie(&linie, true);
    QFont f = grid.font();
    f.setPixelSize(std::abs(Robocze::WysokoscCzcionki(8)));
    const QFontMetrics fm(f);
    const QStringList naglowki = TekstKomorki(linie, 1, 1, true).Tekst.split(u'|');
    const QStringList wartosci = TekstKomorki(linie, 1, 2, true).Tekst.split(u'|');
    ASSERT_EQ(naglowki.size(), wartosci.size());
    for (int i = 0; i + 1 < wartosci.size(); ++i) {
        SCOPED_TRACE(i);
        const int p = grid.Przesuniecie(i);
        EXPECT_GE(p, PrzesuniecieKawalka(i)) << "never narrower than the given place";
        for (const QString &k : {naglowki[i], wartosci[i]})
            EXPECT_GT(p - 2, fm.horizontalAdvance(QStringLiteral("| ") + k)) << k.toStdString();
    }
    // a segment whose texts fit keeps its given place
    EXPECT_EQ(grid.Przesuniecie(0), PrzesuniecieKawalka(0));
    // a narrow column: the segments share what room there is beyond their given places
    grid.resize(1300, 200);
    int dane = 0, razem = 0;
    for (int i = 0; i + 1 < wartosci.size(); ++i) {
        EXPECT_GE(grid.Przesuniecie(i), PrzesuniecieKawalka(i));
        dane += PrzesuniecieKawalka(i);
        razem += grid.Przesuniecie(i);
    }
    EXPECT_LE(razem, std::max(dane, grid.columnWidth(1)));
    EXPECT_GT(razem, dane);
    grid.resize(400, 200);
    EXPECT_EQ(grid.Przesuniecie(5), PrzesuniecieKawalka(5)) << "no room: the given places";
    grid.UstawLinie(nullptr, true);
    EXPECT_EQ(grid.Przesuniecie(5), PrzesuniecieKawalka(5));
}
