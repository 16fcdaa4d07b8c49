// The recommendations block painted: the heading and the lines at their places, the block made
// once at the page's lowest free top by every showing of a row, and its picture in the window.
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "ecodriving/eco/ZaleceniaEco.h"
#include "ecodriving/ui/eco/RaportEcoDriving3.h"
#include "support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include <array>

using velmo::test::DrawOp;
using velmo::test::RecordingPaintDevice;

namespace {

// A row with two parameters scored, no sections: the praise of 10 and the improvement of 4.
std::unique_ptr<TRekWybPojazd> wierszBloku(const char *nazwa, int dane)
{
    auto r = std::make_unique<TRekWybPojazd>();
    r->Nazwa = QString::fromUtf8(nazwa);
    r->ProcentDanych = dane;
    r->Parametr(4) = {20, 20, 100, 2};
    r->Parametr(10) = {60, 60, 100, 8};
    return r;
}

// The pixels of the picture (or of a part of it) that are not white.
int zamalowane(const QImage &obraz, QRect obszar = {})
{
    if (obszar.isNull())
        obszar = obraz.rect();
    int n = 0;
    for (int y = obszar.top(); y <= obszar.bottom(); ++y)
        for (int x = obszar.left(); x <= obszar.right(); ++x)
            n += obraz.pixelColor(x, y) != QColor(Qt::white);
    return n;
}

} // namespace

TEST(ZaleceniaEcoRysowanie, HeadingAndLinesAtTheirPlaces)
{
    const QStringList linie{QStringLiteral("- Pierwsza"), QStringLiteral("  druga"), QString(),
                            QStringLiteral("- Czwarta")};
    RecordingPaintDevice d({1200, 300});
    QPainter p(&d);
    ZaleceniaEco::RysujZalecenia(p, linie);
    p.end();

    const auto prostokaty = d.of(DrawOp::Rect);
    ASSERT_FALSE(prostokaty.empty());
    EXPECT_EQ(prostokaty[0].rect, QRectF(0, 0, 1200, 300));
    EXPECT_EQ(prostokaty[0].fill, QColor(Qt::white));

    const DrawOp *naglowek = d.findText(QStringLiteral("Zalecenia:"));
    ASSERT_NE(naglowek, nullptr) << d.texts().join(" | ").toStdString();
    EXPECT_EQ(naglowek->x(), 1);
    EXPECT_EQ(naglowek->top, 1);
    EXPECT_TRUE(naglowek->font.bold());
    EXPECT_EQ(naglowek->font.pointSize(), 16);
    EXPECT_EQ(naglowek->pen, QColor(Qt::black));
    EXPECT_EQ(d.texts().first(), QStringLiteral("Zalecenia:"));

    for (int i : {0, 1, 3}) {
        const DrawOp *t = d.findText(linie[i]);
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->x(), 1) << i;
        EXPECT_EQ(t->top, 40 + 25 * i) << i;
        EXPECT_FALSE(t->font.bold()) << i;
        EXPECT_EQ(t->font.pointSize(), 14) << i;
        EXPECT_EQ(t->pen, QColor(Qt::black)) << i;
    }
    // an empty line draws nothing, and nothing but the heading without lines
    EXPECT_EQ(d.texts().size(), 4);
    RecordingPaintDevice pusty({1200, 300});
    QPainter q(&pusty);
    ZaleceniaEco::RysujZalecenia(q, {});
    q.end();
    EXPECT_EQ(pusty.texts(), QStringList{QStringLiteral("Zalecenia:")});
}

TEST(ZaleceniaEcoRysowanie, BlockMadeOnceByEveryShowing)
{
    TRaportEcoDriving3Dane d;
    std::array<int, 2> ciag{1, 2};
    std::size_t i = 0;
    d.LosujWariant = [&] {
        return ciag[i++ % ciag.size()];
    };
    d.Wiersze.push_back(wierszBloku("Bus 1", 100));
    d.Wiersze.push_back(wierszBloku("Bus 2", 40));
    d.NastepnaPozycja = 1072;
    // the route block, drawn before the recommendations for a row with data, would take the 400
    // pixels above them: this block alone is placed here
    d.RysujStatystykiTrasy = nullptr;

    // the data's own step draws the block for a row with data ...
    d.PokazPojazd(d.Wiersze[0].get());
    const TBlokZalecenEco &b = d.BlokZalecen;
    ASSERT_TRUE(b.Utworzony);
    EXPECT_EQ(b.Gora, 1072);
    EXPECT_EQ(b.Polozenie(), QRect(100, 1072, 1200, 300));
    EXPECT_EQ(d.NastepnaPozycja, 1072 + 310);
    EXPECT_EQ(b.Obraz.size(), QSize(1200, 300));
    EXPECT_EQ(b.Linie, QStringList({QStringLiteral("- Dobra ekonomia poprzez częste wykorzystanie "
                                                   "tempomatu."),
                                    QStringLiteral("- Ogranicz mocne wciskanie pedału gazu.")}));
    const int tusz = zamalowane(b.Obraz);
    EXPECT_GT(tusz, 300);
    EXPECT_GT(zamalowane(b.Obraz, {0, 0, 120, 30}), 50) << "the heading at the top left";
    EXPECT_GT(zamalowane(b.Obraz, {0, 65, 600, 20}), 50) << "the second line";
    EXPECT_EQ(zamalowane(b.Obraz, {0, 95, 1200, 205}), 0) << "nothing below the two lines";

    // ... and for one without, in the same place
    d.PokazPojazd(d.Wiersze[1].get());
    EXPECT_EQ(b.Gora, 1072);
    EXPECT_EQ(d.NastepnaPozycja, 1072 + 310);
    EXPECT_EQ(b.Linie, QStringList{QStringLiteral(
                               "Niski procent danych (40), nie można wyznaczyć ecodrivingu")});
    EXPECT_LT(zamalowane(b.Obraz), tusz) << "the picture is painted anew, not over the last";
    EXPECT_EQ(i, 2u) << "no draw for a row with too little data";
}

TEST(ZaleceniaEcoRysowanie, DefaultDrawGivesEveryVariant)
{
    TRaportEcoDriving3Dane d;
    ASSERT_TRUE(d.LosujWariant);
    std::array<int, 3> ile{};
    for (int i = 0; i < 600; ++i) {
        const int v = d.LosujWariant();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 2);
        ++ile[std::size_t(v)];
    }
    for (int n : ile)
        EXPECT_GT(n, 100);
}

TEST(ZaleceniaEcoRysowanie, WindowShowsTheBlockBelowThePage)
{
    TOEV_RaportEcoDriving3 w;
    TRaportEcoDriving3Dane &d = w.Dane();
    d.LosujWariant = [] {
        return 0;
    };
    d.Wiersze.push_back(wierszBloku("Bus 1", 100));
    w.PokazPojazd(d.Wiersze[0].get());
    ASSERT_TRUE(d.BlokZalecen.Utworzony);
    QLabel *obraz = nullptr;
    for (QLabel *l : w.sb1->widget()->findChildren<QLabel *>())
        if (l->geometry() == d.BlokZalecen.Polozenie())
            obraz = l;
    ASSERT_NE(obraz, nullptr);
    EXPECT_EQ(obraz->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              d.BlokZalecen.Obraz.convertToFormat(QImage::Format_RGB32));
    EXPECT_GE(w.sb1->widget()->height(), d.NastepnaPozycja);
}
