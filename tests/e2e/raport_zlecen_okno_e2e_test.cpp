// "Raport zleceń" against fleetsim over loopback: orders of three simulated days sent to the
// simulated terminal, "Wyznacz" pressed in the window over their period, the grid holding each
// order with its stages as the chain reads them, and the PDF and the workbook holding them too.
#include "e2e/RaportZlecenE2eSupport.h"
#include "events/PasekPostepuNowy.h"
#include "planning/NW_RaportZlecenOkno.h"
#include "planning/ui/NW_RaportZlecen.h"
#include "reporting/pivot/PivotXlsxReadBack.h"
#include "shell/ui/WprowadzDate.h"
#include "support/RecordingPaintDevice.h"

#include <QTreeView>

class OknoRaportuZlecenE2e : public RaportZlecenE2e
{
protected:
    // The grid's row of an order by its number; -1 when none.
    static int wierszOkna(TONW_RaportZlecen &w, const QString &numer)
    {
        for (int r = 0; r < w.Model().rowCount(); ++r)
            if (w.Model().index(r, NW_RaportZlecenOkno::CID_COMM_ID).data().toString() == numer)
                return r;
        return -1;
    }
};

TEST_F(OknoRaportuZlecenE2e, TheWindowShowsTheOrdersOfThreeDaysAndBothExportsHoldThem)
{
    for (const auto &d : dni)
        ASSERT_NO_FATAL_FAILURE(wyslij(d));
    // at the third day's second stop: two orders done, the third under way
    const velmo::test::DzienTerminala &ostatni = dni.back();
    teraz = (ostatni.postoje[1].start + ostatni.postoje[1].end) / 2;
    const TDateTime od = std::floor(dni.front().przedJazda);
    const TDateTime do_ = std::floor(ostatni.przedJazda);

    TONW_RaportZlecen w;
    w.Logika().Dane().Zrodla = raport.Dane().Zrodla;
    w.eOd->UstawDate(od);
    w.eDo->UstawDate(do_);
    w.bWyznaczClick();
    ASSERT_TRUE(w.Zajety());
    EXPECT_TRUE(w.Pasek().Pokazany);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return !w.Zajety(); }, 60000));
    EXPECT_FALSE(w.Pasek().Pokazany);
    ASSERT_EQ(w.Model().rowCount(), 3);

    // the same period read by the chain alone gives the rows the grid shows, cell by cell
    ASSERT_TRUE(wyznacz(od, do_));
    ASSERT_EQ(raport.Zlecenia().size(), 3u);
    for (std::size_t k = 0; k < wyslane.size(); ++k) {
        SCOPED_TRACE(k);
        const TCommisionRec *c = wiersz(wyslane[k]);
        ASSERT_TRUE(c);
        const int r = wierszOkna(w, c->CommisionNo);
        ASSERT_GE(r, 0);
        for (int kol = 0; kol < NW_RaportZlecenOkno::kKolumnZlecenia; ++kol)
            EXPECT_EQ(w.Model().index(r, kol).data().toString(),
                      NW_RaportZlecenOkno::TekstZlecenia(*c, kol))
                    << kol;
        const bool zakonczone = k + 1 < wyslane.size();
        EXPECT_EQ(w.Model().index(r, NW_RaportZlecenOkno::CID_COMM_STATUS).data().toString(),
                  zakonczone ? QStringLiteral("Zakończone") : QStringLiteral("Rozpoczęte"));
        EXPECT_EQ(w.Model().index(r, NW_RaportZlecenOkno::CID_COMM_PROGRESS).data().toString(),
                  zakonczone ? QStringLiteral("3/3") : QStringLiteral("1/3"));
        const QModelIndex z = w.Model().index(r, 0);
        ASSERT_EQ(w.Model().rowCount(z), 4);
        EXPECT_TRUE(w.Siatka->isExpanded(w.Siatka->model()->index(r, 0)));
        for (int e = 0; e < 3; ++e)
            EXPECT_EQ(w.Model().index(e + 1, 0, z).data().toString(),
                      QStringLiteral("Etap %1").arg(e + 1));
    }

    const QString pdf = folder.file(QStringLiteral("raport.pdf"));
    ASSERT_TRUE(w.EksportujPDF(pdf)) << ui.messages().join(u'|').toStdString();
    const velmo::test::PdfContents p = velmo::test::readPdf(pdf);
    ASSERT_TRUE(p.loaded);
    QString wszystko;
    for (const QString &g : p.pageGlyphs)
        wszystko += g;
    EXPECT_TRUE(p.pageHas(0, QStringLiteral("Raport zleceń")));
    for (const Wyslane &s : wyslane)
        EXPECT_TRUE(wszystko.contains(s.commisionNo)) << s.commisionNo.toStdString();
    for (int s = 0; s < p.pageCount; ++s)
        EXPECT_TRUE(p.pageGlyphs[s].contains(QStringLiteral("NrZlecenia"))) << s;

    const QString xlsx = folder.file(QStringLiteral("raport.xlsx"));
    ASSERT_TRUE(w.EksportujXLS(xlsx));
    const velmo::test::XlsxWorkbook x = velmo::test::readXlsxBack(xlsx);
    ASSERT_TRUE(x.error.isEmpty()) << x.error.toStdString();
    // under the captions each order's row, its stages' captions and its three stages
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const int wiersz0 = 2 + r * 5;
        const QString numer = x.value(QStringLiteral("A%1").arg(wiersz0)).toString();
        EXPECT_GE(wierszOkna(w, numer), 0) << numer.toStdString();
        EXPECT_EQ(x.value(QStringLiteral("A%1").arg(wiersz0 + 1)).toString(),
                  QStringLiteral("Etap"));
        for (int e = 0; e < 3; ++e)
            EXPECT_EQ(x.value(QStringLiteral("A%1").arg(wiersz0 + 2 + e)).toString(),
                      QStringLiteral("Etap %1").arg(e + 1));
    }
}
