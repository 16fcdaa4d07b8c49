// The summary grid's cells painted: the plain fill of a definition's cell and "error" for a cell
// whose text fails.
#include "reporting/intervals/IntervalTestSupport.h"

#include "reporting/intervals/EV_RPrzedz_Podsumowanie.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace EV_RPrzedz;
using velmo::test::at;
using velmo::test::event;

// Column 99 does not exist, so asking for its text throws; the painter has to turn that into a
// drawn cell rather than let the exception out.
TEST(PrzedzPodsumowanieRysowanie, ACellWhoseTextFailsIsDrawnAsError)
{
    TRekDefPrzedzialu d;
    d.NZ = QStringLiteral("Jazda");
    d.KT = std::int32_t(velmo::kolorRGB(10, 20, 30));
    std::vector<TRekZdarzenie> list{event(at("2026-05-06 10:00:00"))};
    ListaPrzedzialow rows;
    auto p0 = std::make_unique<TRekPrzedzial>();
    // An unusual colour, so that the pixel check below cannot be met by a default fill.
    p0->Definicja = &d;
    // The row holds plain pointers to d and to list[0], so both must stay in place for as long as
    // the rows are used.
    p0->ZdarzeniePoczatku = p0->ZdarzenieKonca = &list[0];
    EVObliczenia::ZerujPodsumowanie(p0->Podsumowanie);
    rows.push_back(std::move(p0));
    TPodsumowanieOkresow s;
    s.ObliczPodsumowanieOkresow(rows, at("2026-05-06 00:00:00"), at("2026-05-06 00:00:00"));
    TRekOpcjePrzedz o;
    EV_RpPrzedzOpcje::OpcjeDomyslne(o);
    s.BudujWierszePodsumowania(o);
    QImage img(200, 20, QImage::Format_RGB32);
    QPainter p(&img);
    // Row 0 is the column headings, row 1 the whole period, row 2 the definition's sums under it.
    s.RysujKomorke(p, QRect(0, 0, 100, 20), 3, 2);
    s.RysujKomorke(p, QRect(100, 0, 100, 20), 99, 2);
    p.end();
    EXPECT_EQ(img.pixelColor(90, 2), QColor(10, 20, 30))
            << "a plain fill in the definition's colour";
    EXPECT_EQ(img.pixelColor(195, 18), QColor(255, 255, 255)) << "the failing cell drawn white";
    // The white fill adds nothing to the count of dark pixels, so more than ten of them means that
    // text was painted.
    int dark = 0;
    for (int x = 100; x < 200; ++x)
        for (int y = 0; y < 20; ++y)
            dark += img.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 10) << "with a text in it";
}
