// The map dialogs as windows: the print choice keeps and reads its quality, the parallel vehicles'
// picker and colour dialog, the highlight rule's "Dodaj" and colour sample, and the report map
// preview: its marks, its re-centring on an item near the edge and the summary page's button
// that opens it without the invoices.
#include "core/Oglowny.h"
#include "core/OpcjeZaaw.h"
#include "maps/MapaWektorowa.h"
#include "maps/ui/MapaWektorowa_Mapa.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/mainmap/MXGlowneMapa_DodajWyrAktWe.h"
#include "reporting/ui/mainmap/MXGlowneMapa_Wydruk.h"
#include "reporting/ui/mainmap/MXMapaWielePoj.h"
#include "reporting/ui/mainmap/MXMapa_KrotkiePodsumowanie.h"
#include "reporting/ui/operation/EV_PokazNaMapieSzczegPods.h"
#include "reporting/ui/operation/EV_ROgol_StronaPodsumowania.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"
#include "tables/TablesTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using velmo::kolorRGB;

// Setting and reading go through the four radio buttons, and each closing button leaves its own
// code in Wynik: Button2 gives 2, Button1 gives 1, Button3 leaves 0.
TEST(MapaWydrukGui, TheStoredQualityIsCheckedAndReadBack)
{
    velmo::test::TempProgramFolder folder;
    TOMXGlowneMapa_Wydruk d;
    for (int q : {1, 2, 3, 4}) {
        d.UstawJakosc(q);
        EXPECT_EQ(d.Jakosc(), q);
    }
    // another stored value checks nothing; nothing checked prints as the screen
    d.UstawJakosc(3);
    // The 3 set just before matters: Qt refuses to uncheck the checked button of an exclusive
    // group with a plain setChecked(false), so an unknown value has to clear the old choice in
    // another way, or quality 3 would still be read back.
    d.UstawJakosc(9);
    for (QRadioButton *rb : {d.rbDrukJak1, d.rbDrukJak2, d.rbDrukJak3, d.rbDrukJak4})
        EXPECT_FALSE(rb->isChecked());
    EXPECT_EQ(d.Jakosc(), 4);
    d.FormShow();
    EXPECT_EQ(d.Wynik, 0);
    d.Button2Click();
    EXPECT_EQ(d.Wynik, 2);
    d.FormShow();
    d.Button1Click();
    EXPECT_EQ(d.Wynik, 1);
    // Wynik is still 1 from the last click, so the 0 expected after Button3Click holds only if
    // reopening or that click clears the old result.
    d.FormShow();
    d.Button3Click();
    EXPECT_EQ(d.Wynik, 0);
}

// The dialog edits the caller's vector in place, so the test reads the results from lista. The
// vector is declared before the dialog and therefore outlives it.
TEST(MapaWielePojGui, PickerColourAndSwap)
{
    velmo::test::TempProgramFolder folder;
    std::vector<TRekPojazdWielu> lista;
    TOMXMapaWielePoj d(lista);
    d.Logika.nazwaPojazdu = [](std::int32_t id) {
        return QStringLiteral("Auto %1").arg(id);
    };
    std::vector<std::int32_t> podane;
    // Both hooks capture their answers by reference, so changing this variable later changes what
    // the same picker returns; nullopt stands for a cancelled picker.
    std::optional<std::vector<std::int32_t>> odpowiedz = std::vector<std::int32_t>{4, 9};
    d.WybierzPojazdy = [&](const std::vector<std::int32_t> &ids) {
        podane = ids;
        return odpowiedz;
    };
    d.Button2Click();
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(d.ModelEkranu->LiczbaWierszy(), 2);
    // Cells are addressed as column, row, with the heading in row 0 and the entries from row 1.
    // Row 2 is therefore lista[1], vehicle 9, although LiczbaWierszy leaves the heading out and
    // gives 2.
    EXPECT_EQ(d.ModelEkranu->Komorka(0, 2).Tekst, QStringLiteral("Auto 9"));
    EXPECT_EQ(d.ModelEkranu->Komorka(1, 0).Tekst, QStringLiteral("Kolor"));

    // the picker opens with the present ids; cancelling it leaves them
    odpowiedz.reset();
    d.Button2Click();
    EXPECT_EQ(podane, (std::vector<std::int32_t>{4, 9}));
    EXPECT_EQ(lista.size(), 2u);

    // column 1: the colour dialog with the entry's colour; a cancelled one changes nothing
    std::optional<TColor> kolor = kolorRGB(1, 2, 3);
    TColor poczatkowy = 0;
    d.WybierzKolor = [&](TColor k) {
        poczatkowy = k;
        return kolor;
    };
    // Row 2 is lista[1], the second new entry, so the dialog must open with the second palette
    // colour, green (0, 128, 0), and write the answer back to that entry.
    d.EkranDblClick(1, 2);
    EXPECT_EQ(poczatkowy, kolorRGB(0, 128, 0));
    EXPECT_EQ(lista[1].Kolor, kolorRGB(1, 2, 3));
    kolor.reset();
    // Row 1 is lista[0], which got the first palette colour, yellow. With the answer now empty
    // that yellow has to survive the click.
    d.EkranDblClick(1, 1);
    EXPECT_EQ(lista[0].Kolor, kolorRGB(255, 255, 0));
    // column 0: the window swaps its vehicle with the entry
    std::size_t zamiana = 99;
    d.PrzelaczPojazd = [&](std::size_t i) {
        zamiana = i;
    };
    d.EkranDblClick(0, 2);
    EXPECT_EQ(zamiana, 1u);
    // With two entries, row 3 is one past the end. The hook must not be called, so zamiana keeps
    // the 1 from the click before; it started at 99, an index no entry here has.
    d.EkranDblClick(0, 3); // no entry there
    EXPECT_EQ(zamiana, 1u);

    // Clearing empties the caller's vector, yet the grid still reports one row: it keeps a blank
    // line under the heading instead of shrinking to nothing.
    d.Button3Click();
    EXPECT_TRUE(lista.empty());
    EXPECT_EQ(d.ModelEkranu->LiczbaWierszy(), 1);
}

TEST(MapaWyroznienieGui, DodajTwiceJoinsTheNamesAndTheSampleTakesTheColour)
{
    velmo::test::TempProgramFolder folder;
    TOMXGlowneMapa_DodajWyrAktWe d;
    d.NazwyWejsc = {QStringLiteral("A"), QStringLiteral("B")};
    QStringList odpowiedzi{QStringLiteral("A"), QStringLiteral("B")};
    // Each call hands out the next queued answer, and an exhausted queue acts as a cancelled
    // picker. The check inside also proves that the dialog offers exactly the names it was given.
    d.WybierzWejscie = [&](const QStringList &nazwy) -> std::optional<QString> {
        EXPECT_EQ(nazwy, d.NazwyWejsc);
        if (odpowiedzi.isEmpty())
            return std::nullopt;
        return odpowiedzi.takeFirst();
    };
    d.FormShow();
    d.Button1Click();
    d.Button1Click();
    d.Button1Click(); // cancelled: the text stays
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("A + B"));
    EXPECT_EQ(d.Kolor, kolorRGB(255, 0, 0));
    TColor start = 0;
    d.WybierzKolor = [&](TColor k) -> std::optional<TColor> {
        start = k;
        return kolorRGB(0, 0, 255);
    };
    // The colour dialog must start from the rule's present red, and its answer has to reach both
    // Kolor and the painted sample. Reading a pixel at (5, 5) catches a sample that was not
    // repainted.
    d.Image1Click();
    EXPECT_EQ(start, kolorRGB(255, 0, 0));
    EXPECT_EQ(d.Kolor, kolorRGB(0, 0, 255));
    EXPECT_EQ(d.Image1->pixmap().toImage().pixelColor(5, 5), QColor(0, 0, 255));
    d.Button2Click();
    EXPECT_EQ(d.Wynik, 1);
}

TEST(MapaKrotkiePodsumowanieGui, FilledRowsAndPlacement)
{
    velmo::test::TempProgramFolder folder;
    TOMXMapa_KrotkiePodsumowanie w;
    MXGlowneMapaDialogi::TWierszePodsumowania r;
    for (int i = 0; i < 11; ++i)
        r[std::size_t(i)] = {QStringLiteral("N%1").arg(i), QStringLiteral("W%1").arg(i)};
    w.Wypelnij(r);
    EXPECT_EQ(w.Ekran->table()->model()->rowCount(), 11);
    EXPECT_EQ(w.Ekran->table()->model()->index(10, 1).data().toString(), QStringLiteral("W10"));
    // The cursor lies far below the 1024-pixel screen, so the window has to be moved up until it
    // ends 50 pixels above the bottom, at 974. QRect::bottom() is the last row inside the
    // rectangle, hence the + 1.
    w.Pokaz(QPoint(500, 2000), QRect(0, 0, 1280, 1024));
    EXPECT_EQ(w.frameGeometry().bottom() + 1, 1024 - 50);
    EXPECT_TRUE(w.isVisible());
}

// --- the report map preview over a tiled map without a server -------------------------------

class PodgladGui : public velmo::test::TableFolderTest
{
protected:
    // The map source is process-wide state: it is set to tiles here, with no server address given,
    // and withdrawn again in TearDown so that later tests do not inherit it.
    void SetUp() override
    {
        TableFolderTest::SetUp();
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        velmo::mapy::ustawZrodlo(z);
        g.OpcjeZaaw.setTrybMapyWektorowej(2);
    }
    void TearDown() override { velmo::mapy::ustawZrodlo(std::nullopt); }
    velmo::test::ScopedScriptedUi ui;
};

// Longitude comes first, then latitude. The time is noon of 2026-03-02, and the default kind is
// one the preview keeps; the invoice below passes 22 instead.
EV_ROgol_ListaPodsumowania::TRekPozycjaPodsumowania pozycja(double dl, double szer,
                                                            const char *opis, int rodzaj = 14)
{
    EV_ROgol_ListaPodsumowania::TRekPozycjaPodsumowania p;
    p.Czas = 46083.5;
    p.Dlugosc = dl;
    p.Szerokosc = szer;
    p.UstawOpis(QString::fromUtf8(opis));
    p.Rodzaj = rodzaj;
    return p;
}

TEST_F(PodgladGui, ARowNearTheLeftEdgeRecentresTheMapOthersRedrawOnlyTheMarks)
{
    TOEV_PokazNaMapieSzczegPods d;
    d.resize(900, 600);
    TMapaWektorowa_MapaLogika &m = d.Mapa->Logika();
    m.SrodekSzer = 52.2;
    m.SrodekDl = 21.0;
    // Drawing first gives the bitmap its size and the projection its centre and scale; the
    // pixel-to-coordinate conversions below depend on both.
    m.Rysuj(true);
    const QSize b = m.Bitmapa.size();
    ASSERT_GT(b.width(), 200);
    // one item in the middle, one 12 pixels from the left edge
    const double dlSrodek = m.Mapa().XNaDlugosc(b.width() / 2);
    const double szSrodek = m.Mapa().YNaSzerokosc(b.height() / 2);
    // The left margin of the preview is 30 pixels, so an item at pixel 12 is visible but counts as
    // too close to the edge.
    const double dlLewy = m.Mapa().XNaDlugosc(12);
    d.UstawPozycje({pozycja(dlSrodek, szSrodek, "Tankowanie"), pozycja(dlLewy, szSrodek, "Postój")},
                   [](int c, int r, TKomorkaDruku &k) {
                       k.Tekst = QStringLiteral("%1/%2").arg(c).arg(r);
                   });
    EXPECT_EQ(d.eSzczegPods->table()->model()->rowCount(), 2);

    // Grid rows are one-based because row 0 is the heading. The first item sits mid-map, so the
    // centre stays and OdliczaniePaska remains 0; a re-centring sets it to 2, which tells the two
    // paths apart.
    d.eSzczegPodsClick(1);
    EXPECT_EQ(m.OdliczaniePaska, 0);
    EXPECT_DOUBLE_EQ(m.SrodekDl, 21.0);
    EXPECT_EQ(d.WybranyWiersz(), 1);

    d.eSzczegPodsClick(2);
    EXPECT_DOUBLE_EQ(m.SrodekDl, dlLewy);
    EXPECT_DOUBLE_EQ(m.SrodekSzer, szSrodek);
    EXPECT_EQ(m.OdliczaniePaska, 2);

    // the heading row and a row beyond the list do nothing
    m.OdliczaniePaska = 0;
    // The counter was zeroed because the re-centring had left 2 in it. Rows 0 and 3 must neither
    // start another one nor move the selection from row 2.
    d.eSzczegPodsClick(0);
    d.eSzczegPodsClick(3);
    EXPECT_EQ(m.OdliczaniePaska, 0);
    EXPECT_EQ(d.WybranyWiersz(), 2);
}

TEST_F(PodgladGui, TheSelectedItemsMarkIsHighlightedOnTop)
{
    TOEV_PokazNaMapieSzczegPods d;
    d.resize(900, 600);
    TMapaWektorowa_MapaLogika &m = d.Mapa->Logika();
    m.SrodekSzer = 52.2;
    m.SrodekDl = 21.0;
    m.Rysuj(true);
    const QSize b = m.Bitmapa.size();
    const double dl = m.Mapa().XNaDlugosc(b.width() / 2);
    const double sz = m.Mapa().YNaSzerokosc(b.height() / 2);
    // two items on the same place: the selected one's label box is drawn last
    d.UstawPozycje({pozycja(dl, sz, "A"), pozycja(dl, sz, "B")}, {});
    d.eSzczegPodsClick(2);
    const QPoint p = m.Mapa().PunktNaPiksel(dl, sz);
    // Both label boxes cover this spot, so its colour tells which was painted last. The offset, 3
    // pixels left and 27 down from the item's point, has to land on the box's background and not
    // on its text.
    const QColor tlo = m.Bitmapa.pixelColor(p.x() - 3, p.y() + 27);
    EXPECT_EQ(tlo, velmo::toQColor(MXGlowneMapaDialogi::kTloZnacznikaWybranego));
    // an empty list: no extent, no marks
    d.UstawPozycje({}, {});
    double a = 0, bb = 0, c = 0, e = 0;
    EXPECT_EQ(m.Granice(a, bb, c, e), 0);
}

TEST_F(PodgladGui, TheSummaryPagesButtonOpensThePreviewWithoutInvoices)
{
    EV_RaportOgolny::TRaport raport;
    raport.BrakWynikow = false;
    auto &l = raport.ListaPodsumowania;
    l.UstawPozycje({pozycja(19.0, 50.0, "tankowanie"), pozycja(19.1, 50.1, "faktura", 22),
                 pozycja(19.2, 50.2, "drugie tankowanie")});
    TStronaPodsumowania strona(raport);
    strona.PokazListe();
    EXPECT_EQ(strona.Button5()->text(), QStringLiteral("Lokalizacja - zobacz"));
    std::vector<QString> widziane;
    int wierszeSiatki = 0;
    // The hook stands in for showing the window. What the checks need is copied out during the
    // call, as the dialog is only lent by reference.
    strona.PokazPodglad = [&](TOEV_PokazNaMapieSzczegPods &d) {
        for (const auto &p : d.Pozycje())
            widziane.push_back(p.Opis);
        wierszeSiatki = d.eSzczegPods->table()->model()->rowCount();
    };
    strona.Button5Click();
    EXPECT_EQ(widziane, (std::vector<QString>{QStringLiteral("tankowanie"),
                                              QStringLiteral("drugie tankowanie")}));
    EXPECT_EQ(wierszeSiatki, 2);
    // the invoice is back in its place afterwards
    ASSERT_EQ(l.Pozycje().size(), 3u);
    // The preview was given two of the three items, so the page's own list must come out with its
    // length and order intact: the invoice, kind 22, is again at index 1.
    EXPECT_EQ(l.Pozycje()[1].Rodzaj, 22);
    l.UstawPozycje({});
    // The caption is worked out when the list is shown, so the page is shown again after emptying
    // the list; with nothing to place on a map the "zobacz" part goes.
    strona.PokazListe();
    EXPECT_EQ(strona.Button5()->text(), QStringLiteral("Lokalizacja"));
}

} // namespace
