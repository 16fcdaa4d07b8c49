// The two grids of the working-time report from device events offscreen: a dragged column
// rewrites the order file, the chooser hides a column, the fitted widths, and the drawing of the
// headings and of the Sunday's "Typ" cell.
#include "core/TextLines.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"
#include "tacho/ui/EV_SiatkiCzasuPracy.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTableView>

namespace {

using namespace czas_pracy;
using S = TKolumnyCzasuPracy::Siatka;

TDateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    return velmo::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi)));
}

QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

int distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
           + std::abs(a.blue() - b.blue());
}

class EvCzpKolumnyGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TRekEkranSzczeg jazda;
        jazda.Rodzaj = OdcinekJazda;
        jazda.Poczatek = at(2026, 3, 15, 6, 30);
        jazda.Koniec = at(2026, 3, 15, 8, 15);
        jazda.NazwaPojazdu = QStringLiteral("WX 1234");
        jazda.VMax = 80;
        jazda.ObrotyMax = 1500;
        jazda.IlPrzekrObr = 0;
        jazda.Dystans = {100000, 100000, 0};
        odcinki.push_back(jazda);
        odcinki.push_back(TRekEkranSzczeg::Przerwa(jazda.Koniec, at(2026, 3, 15, 9, 0), 3));

        TRekEkranPods niedziela;
        niedziela.Rodzaj = TRekEkranPods::Dzien;
        niedziela.Data = at(2026, 3, 15);
        niedziela.Jazda = 1.75 / 24;
        niedziela.Tryby.resize(1);
        pods.push_back(niedziela);
        TRekEkranPods okres = niedziela;
        okres.Rodzaj = TRekEkranPods::Okres;
        pods.push_back(okres);

        k.Inicjuj();
        k.UstawDane(&odcinki, &pods, {QStringLiteral("Służbowy")});
        k.PoWyznaczeniu();
        szczegoly = std::make_unique<TSiatkaCzasuPracy>(k, S::Szczegoly);
        podsumowanie = std::make_unique<TSiatkaCzasuPracy>(k, S::Podsumowanie);
        for (TSiatkaCzasuPracy *s : {szczegoly.get(), podsumowanie.get()}) {
            s->resize(1200, 300);
            s->show();
            s->Pokaz();
        }
    }

    QString heading(TSiatkaCzasuPracy &s, int column) const
    {
        return s.Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }

    velmo::test::TempProgramFolder folder;
    TListaOdcinkow odcinki;
    TListaPodsumowan pods;
    TKolumnyCzasuPracy k;
    std::unique_ptr<TSiatkaCzasuPracy> szczegoly, podsumowanie;
};

TEST_F(EvCzpKolumnyGui, ADraggedColumnMovesItsKindAndRewritesTheOrderFile)
{
    EXPECT_EQ(szczegoly->Model()->columnCount(), 19);
    EXPECT_EQ(podsumowanie->Model()->columnCount(), 23);
    EXPECT_EQ(heading(*podsumowanie, 22), QStringLiteral("Służbowy"));
    QHeaderView *h = szczegoly->Widok()->table()->horizontalHeader();
    // "Czas" (position 6) dragged to the front
    h->moveSection(6, 0);
    EXPECT_EQ(heading(*szczegoly, 0), QStringLiteral("Czas"));
    EXPECT_EQ(heading(*szczegoly, 1), QStringLiteral("Typ"));
    // the view keeps its sections in model order: position n is model column n
    for (int v = 0; v < h->count(); ++v)
        EXPECT_EQ(h->logicalIndex(v), v);
    const QList<QByteArray> file
            = velmo::splitLines(folder.read(QString::fromLatin1(kPlikKolejnosci)));
    ASSERT_EQ(file.size(), 19);
    EXPECT_EQ(file[0], "6");
    EXPECT_EQ(file[1], "0");
    // the moved kind keeps its width
    EXPECT_EQ(h->sectionSize(0), 110);
}

TEST_F(EvCzpKolumnyGui, TheChooserHidesAColumnAndFittingSetsTheFixedWidths)
{
    szczegoly->PokazWybor = [](velmo::ColumnChoice &wybor) {
        wybor.Ustaw(0, false); // "Pojazd"
        return true;
    };
    ASSERT_TRUE(szczegoly->WybierzKolumny());
    EXPECT_EQ(szczegoly->Model()->columnCount(), 18);
    EXPECT_EQ(heading(*szczegoly, 1), QStringLiteral("Tryb pracy"));
    szczegoly->PokazWybor = [](velmo::ColumnChoice &) {
        return false;
    };
    EXPECT_FALSE(szczegoly->WybierzKolumny());
    EXPECT_EQ(szczegoly->Model()->columnCount(), 18);

    szczegoly->DopasujSzerokosciKolumn();
    podsumowanie->DopasujSzerokosciKolumn();
    QHeaderView *h = szczegoly->Widok()->table()->horizontalHeader();
    const int poczatek = k.Szczegoly.Kolejnosc().PozycjaKolumny(KSPoczatek);
    const int koniec = k.Szczegoly.Kolejnosc().PozycjaKolumny(KSKoniec);
    // 125 pixels, or what the date-time drawn 20 pixels in needs at the grid's font
    const int dataCzas
            = std::max(125, 20
                                    + QFontMetrics(szczegoly->Widok()->table()->font())
                                              .horizontalAdvance(QStringLiteral("0000-00-00 00:00"))
                                    + 6);
    EXPECT_EQ(h->sectionSize(poczatek), dataCzas);
    EXPECT_EQ(h->sectionSize(koniec), dataCzas);
    EXPECT_EQ(k.Szczegoly.Szerokosc(KSPoczatek), dataCzas);
    // the other columns fit their widest text plus 10: "Typ" holds "Przerwa" and "Jazda"
    const int typ = h->sectionSize(k.Szczegoly.Kolejnosc().PozycjaKolumny(KSTyp));
    EXPECT_LT(typ, 150);
    EXPECT_EQ(k.Szczegoly.Szerokosc(KSTyp), typ);
    EXPECT_EQ(podsumowanie->Widok()->table()->horizontalHeader()->sectionSize(0), 140);
    EXPECT_EQ(k.Podsumowanie.Szerokosc(KPTyp), 140);

    // the grid menu's fitting is the report's
    h->resizeSection(poczatek, 300);
    bool triggered = false;
    for (QAction *a : szczegoly->Widok()->contextMenu()->actions()) {
        if (a->text() == QStringLiteral("Dopasuj szerokości kolumn")) {
            a->trigger();
            triggered = true;
        }
    }
    EXPECT_TRUE(triggered);
    EXPECT_EQ(h->sectionSize(poczatek), dataCzas);
}

TEST_F(EvCzpKolumnyGui, HeadingsAndTheSundaysTypCellAreDrawnOnTheirGradients)
{
    QTableView *t = podsumowanie->Widok()->table();
    t->selectionModel()->clear();
    const QImage img = podsumowanie->grab().toImage();
    // the heading: RGB(199,0,66) at the top, RGB(242,0,71) at the bottom
    QHeaderView *h = t->horizontalHeader();
    const QPoint hOrigin = h->mapTo(podsumowanie.get(), QPoint(0, 0));
    const int hx = hOrigin.x() + h->sectionViewportPosition(1) + 3;
    EXPECT_LT(distance(img.pixelColor(hx, hOrigin.y() + 1), rgb(199, 0, 66)), 12);
    EXPECT_LT(distance(img.pixelColor(hx, hOrigin.y() + h->height() - 2), rgb(242, 0, 71)), 12);

    // the Sunday's "Typ": RGB(255,234,232) at the top to RGB(255,239,238) at the bottom; its
    // right end holds no text
    const QRect typ = t->visualRect(t->model()->index(0, 0));
    const QPoint o = t->viewport()->mapTo(podsumowanie.get(), QPoint(0, 0));
    const int x = o.x() + typ.right() - 3;
    EXPECT_LT(distance(img.pixelColor(x, o.y() + typ.top()), rgb(255, 234, 232)), 4);
    EXPECT_LT(distance(img.pixelColor(x, o.y() + typ.bottom()), rgb(255, 239, 238)), 4);
    // "Jazda" of the day: the day colour, filled
    const QRect jazda = t->visualRect(t->model()->index(0, 1));
    EXPECT_EQ(img.pixelColor(o.x() + jazda.right() - 3, o.y() + jazda.top() + 1),
              rgb(255, 251, 240));
}

TEST_F(EvCzpKolumnyGui, TheDayTextIsSplitAtItsSeparator)
{
    // the split parts stand at 1 and 45 pixels: nothing of the date lies between the day name's
    // end and 45 pixels
    QImage img(140, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TKomorkaDruku c;
    k.TekstKomorkiP(0, 1, c);
    ASSERT_EQ(c.Tekst, QStringLiteral("Nd \\ 2026-03-15"));
    czas_pracy_ui::RysujKomorke(p, img.rect(), c, k.Rysowanie(S::Podsumowanie, 0, 1), false);
    p.end();
    const auto dark = [&img](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixelColor(x, y).lightness() < 120)
                    return true;
        return false;
    };
    EXPECT_TRUE(dark(1, 20));   // "Nd"
    EXPECT_FALSE(dark(30, 45)); // no " \ " drawn
    EXPECT_TRUE(dark(45, 120)); // the date
}

} // namespace
