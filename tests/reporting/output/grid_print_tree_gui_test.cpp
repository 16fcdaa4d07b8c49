// The print of a master-detail tree list: the column headings on every page and the detail rows'
// own captions on top of every page that goes on with them; drawn on a recording device (device
// pixels of a 300 dpi A4 sheet across).
#include "reporting/output/GridModel.h"
#include "reporting/output/WydrukSiatek.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Orders with their stages: under each order with stages a row of the stage captions, then the
// stages "Etap <order>.<n>".
struct DrzewoZlecen
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    QStandardItemModel items;
    QTreeView tree;
    TOQarn_WydrukExportPDF w;

    explicit DrzewoZlecen(const std::vector<int> &etapy)
    {
        velmo::test::installLogos(dir.path());
        items.setHorizontalHeaderLabels({QStringLiteral("Nr Zlecenia"), QStringLiteral("Pojazd"),
                                         QStringLiteral("Status")});
        for (int z = 0; z < int(etapy.size()); ++z) {
            auto *zlecenie = new QStandardItem(QStringLiteral("Zl %1").arg(z + 1));
            if (etapy[size_t(z)] > 0) {
                QList<QStandardItem *> naglowek = {new QStandardItem(QStringLiteral("Etap")),
                                                   new QStandardItem(QStringLiteral("Adres")),
                                                   new QStandardItem(QStringLiteral("Stan"))};
                for (QStandardItem *i : naglowek)
                    i->setData(true, velmo::wydruk::kRolaWierszaPodpisow);
                zlecenie->appendRow(naglowek);
            }
            for (int e = 0; e < etapy[size_t(z)]; ++e)
                zlecenie->appendRow(
                        {new QStandardItem(QStringLiteral("Etap %1.%2").arg(z + 1).arg(e + 1)),
                         new QStandardItem(QStringLiteral("Adres %1").arg(e + 1)),
                         new QStandardItem(QStringLiteral("Nowy"))});
            items.appendRow({zlecenie, new QStandardItem(QStringLiteral("WA 1234%1").arg(z)),
                             new QStandardItem(QStringLiteral("Nowe"))});
        }
        tree.setModel(&items);
        tree.resize(600, 300);
        w.KatalogProgramu = dir.path();
        w.Poziomo = true;
        w.Kompozycja = {&tree};
        w.Kontrolka = &tree;
        w.NaglowkiDrzewa = true;
        w.Tytuly
                = {QStringLiteral("Wygenerowany przez: GPS VELMO"), QStringLiteral("Raport zleceń"),
                   QStringLiteral("Okres: od 2026-12-01 do 2026-12-29")};
    }

    int narysuj(velmo::test::RecordingPaintDevice &rec)
    {
        QPainter p(&rec);
        const int n = w.Rysuj(
                p,
                [&rec] {
                    ++rec.page;
                    return true;
                },
                false, QSize(3508, 2480), 300);
        p.end();
        return n;
    }

    // The tops of every text on a page, by text.
    static std::vector<double> gory(const velmo::test::RecordingPaintDevice &rec, int page,
                                    const QString &text)
    {
        std::vector<double> out;
        for (const velmo::test::DrawOp &op : rec.of(velmo::test::DrawOp::Text, page))
            if (op.text == text)
                out.push_back(op.top);
        return out;
    }
    static double pierwszyZPrzedrostkiem(const velmo::test::RecordingPaintDevice &rec, int page,
                                         const QString &prefix)
    {
        double best = 1e9;
        for (const velmo::test::DrawOp &op : rec.of(velmo::test::DrawOp::Text, page))
            if (op.text.startsWith(prefix))
                best = std::min(best, op.top);
        return best;
    }
};

} // namespace

TEST(GridPrintTree, EveryPageCarriesTheHeadingsAndAPageGoingOnWithStagesStartsWithTheirCaptions)
{
    // one order with stages enough for three pages, then two short ones
    DrzewoZlecen t({150, 2, 0});
    velmo::test::RecordingPaintDevice rec(QSize(3508, 2480), 300);
    const int stron = t.narysuj(rec);
    ASSERT_GE(stron, 3);
    for (int s = 0; s < stron; ++s) {
        SCOPED_TRACE(s);
        const std::vector<double> naglowki
                = DrzewoZlecen::gory(rec, s, QStringLiteral("Nr Zlecenia"));
        ASSERT_EQ(naglowki.size(), 1u) << "the order headings once on every page";
        // they stand above every row of the page
        EXPECT_LT(naglowki[0],
                  DrzewoZlecen::pierwszyZPrzedrostkiem(rec, s, QStringLiteral("Etap ")));
        EXPECT_LT(naglowki[0], DrzewoZlecen::pierwszyZPrzedrostkiem(rec, s, QStringLiteral("Zl ")));
    }
    // the long order's stages go on over the pages, each page starting with their captions
    for (int s = 1; s + 1 < stron; ++s) {
        SCOPED_TRACE(s);
        const std::vector<double> etap = DrzewoZlecen::gory(rec, s, QStringLiteral("Etap"));
        ASSERT_GE(etap.size(), 1u);
        EXPECT_LT(etap[0], DrzewoZlecen::pierwszyZPrzedrostkiem(rec, s, QStringLiteral("Etap 1.")));
        EXPECT_GT(etap[0], DrzewoZlecen::gory(rec, s, QStringLiteral("Nr Zlecenia"))[0]);
    }
    // every row printed once, in order, the captions bold
    QStringList etapy;
    for (const QString &tekst : rec.texts())
        if (tekst.startsWith(QStringLiteral("Etap 1.")))
            etapy << tekst;
    ASSERT_EQ(etapy.size(), 150);
    for (int e = 0; e < 150; ++e)
        EXPECT_EQ(etapy[e], QStringLiteral("Etap 1.%1").arg(e + 1));
    const velmo::test::DrawOp *podpis = rec.findText(QStringLiteral("Adres"));
    ASSERT_TRUE(podpis);
    EXPECT_TRUE(podpis->font.bold());
    const velmo::test::DrawOp *adres = rec.findText(QStringLiteral("Adres 1"));
    ASSERT_TRUE(adres);
    EXPECT_FALSE(adres->font.bold());
    EXPECT_TRUE(rec.findText(QStringLiteral("Zl 2")) && rec.findText(QStringLiteral("Zl 3")));
}

TEST(GridPrintTree, TheCaptionsOfAStageBlockAreNeverTheLastRowOfAPage)
{
    // orders of a few stages each: wherever the pages break, a caption row has a stage under it
    // on its page
    DrzewoZlecen t(std::vector<int>(40, 3));
    velmo::test::RecordingPaintDevice rec(QSize(3508, 2480), 300);
    const int stron = t.narysuj(rec);
    ASSERT_GE(stron, 2);
    for (int s = 0; s < stron; ++s) {
        SCOPED_TRACE(s);
        const std::vector<velmo::test::DrawOp> teksty = rec.of(velmo::test::DrawOp::Text, s);
        double ostatniEtap = -1, ostatniPodpis = -1;
        for (const velmo::test::DrawOp &op : teksty) {
            if (op.text == QStringLiteral("Etap"))
                ostatniPodpis = std::max(ostatniPodpis, op.top);
            else if (op.text.startsWith(QStringLiteral("Etap ")))
                ostatniEtap = std::max(ostatniEtap, op.top);
        }
        ASSERT_GE(ostatniPodpis, 0);
        EXPECT_GT(ostatniEtap, ostatniPodpis);
    }
}
