// The eco-driving report's PDF outputs: the page shown goes out as a document. The summary and
// analysis documents are composed from the pictures the pages drew and from grabs of their
// charts; the ranking is the grid printed by the grids' PDF composer.

#include "ecodriving/ui/eco/RaportEcoDriving3.h"

#include "core/Oglowny.h"
#include "core/RoboczePliki.h"
#include "ecodriving/eco/DrukEco.h"
#include "ecodriving/eco/PodsumowanieEco.h"
#include "ecodriving/ui/eco/WykresEco.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/ui/output/DrukPDFKontrolka.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QChart>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The path used when the user is not asked for one. The summary, the details and the ranking share
// it, so all three go to the same file.
QString plikWydruku()
{
    return velmo::programPath(QStringLiteral("wydruk.pdf"));
}

// The page by the program's print settings, before the document's own width replaces its size;
// the documents are the page's pictures in their colours, whatever the tables' monochrome switch.
void stronaWgUstawienDruku(TODrukPDF &pdf)
{
    // The settings are applied first and the switch cleared after them, so whatever they put into
    // Monochromatycznie does not last.
    pdf.UstawStroneWgUstawien();
    pdf.Monochromatycznie = false;
}

// A section histogram grabbed without its title (the document prints the title above it).
void rysujBezTytulu(TODrukPDF &pdf, WykresEco *wykres, int x, double skala, int y)
{
    // The chart is the live one from the page, so its title is taken off only for the grab and put
    // back straight after.
    QChart *c = wykres->chart();
    const QString tytul = c ? c->title() : QString();
    if (c) {
        c->setTitle(QString());
        // Activating the layout rearranges the chart at once. Without it the change of title would
        // wait for the event loop and the grab could still show the old arrangement.
        if (c->layout())
            c->layout()->activate();
    }
    RysujKontrolke(pdf, wykres, x, skala, y);
    if (c) {
        c->setTitle(tytul);
        if (c->layout())
            c->layout()->activate();
    }
}

// The page shown as its document: 0 the summary, 1 the analysis, 2 the ranking.
void drukujStroneEco(TOEV_RaportEcoDriving3 &okno, int strona, bool pytaj)
{
    // The number is the tab index of pg1. Any other value, such as the -1 of a tab widget without
    // pages, prints nothing.
    switch (strona) {
    case 0:
        okno.DrukujPodsumowanie(pytaj);
        break;
    case 1:
        okno.DrukujSzczegoly(pytaj);
        break;
    case 2:
        okno.DrukujRanking(pytaj);
        break;
    default:
        break;
    }
}

// A document composed from the pages' pictures: the details page at its top and every picture
// painted first, the file chosen (or wydruk.pdf), composed, written and opened. A cancelled
// choice or a file that cannot be made ends it without a word, as a failed write does.
bool zapiszDokumentEco(TOEV_RaportEcoDriving3 &okno, bool pytaj,
                       const std::function<void(TODrukPDF &)> &zloz)
{
    // The event loop is run once so that the scroll and the paints it causes are done before zloz
    // grabs the charts.
    okno.sb1->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    TODrukPDF pdf;
    // An empty name means the choice was cancelled. It is tested before OtworzPlik, so no file is
    // opened for it.
    const QString plik = pytaj ? pdf.NazwaPlikuPDF() : plikWydruku();
    if (plik.isEmpty() || !pdf.OtworzPlik(plik))
        return false;
    // Drawing is possible only between OtworzPlik and ZapiszIZamknij. The result is opened last,
    // once the file is complete and closed.
    zloz(pdf);
    if (!pdf.ZapiszIZamknij())
        return false;
    pdf.OtworzWynik(plik);
    return true;
}

} // namespace

void TOEV_RaportEcoDriving3::BitBtn2Click()
{
    drukujStroneEco(*this, pg1->currentIndex(), true);
}

void TOEV_RaportEcoDriving3::BitBtn4Click()
{
    drukujStroneEco(*this, pg1->currentIndex(), false);
}

// The ranking does not go through zapiszDokumentEco, because its composer prints the grid itself.
// True is returned only after the file was written and handed over for opening; a busy report, a
// cancelled choice and a failed export all give false.
bool TOEV_RaportEcoDriving3::DrukujRanking(bool pytaj)
{
    if (m_dane.Zajety)
        return false;
    const QString plik = pytaj ? velmo::ui().chooseSaveFile(QStringLiteral("Eksport do PDF"),
                                                            QStringLiteral("PDF (*.pdf)"),
                                                            QStringLiteral("pdf"))
                               : plikWydruku();
    if (plik.isEmpty())
        return false;
    TOQarn_WydrukExportPDF w;
    w.Poziomo = false;
    w.Kompozycja = {eRanking};
    w.Kontrolka = eRanking;
    w.KatalogProgramu = Robocze::KatalogProgramu();
    w.Tytuly = {QStringLiteral("Ecodriving - ranking ") + m_dane.NazwaGrupy};
    // its failure is told by the composer
    if (!w.EksportujPDF(plik))
        return false;
    velmo::ui().openDocument(plik);
    return true;
}

bool TOEV_RaportEcoDriving3::DrukujPodsumowanie(bool pytaj)
{
    // While a run is on, the && ends the call before any file is chosen. The lambda is called
    // inside zapiszDokumentEco and not kept, so holding this is enough.
    return !m_dane.Zajety && zapiszDokumentEco(*this, pytaj, [this](TODrukPDF &pdf) {
        ZlozPodsumowanie(pdf);
    });
}

void TOEV_RaportEcoDriving3::ZlozPodsumowanie(TODrukPDF &pdf)
{
    stronaWgUstawienDruku(pdf);
    pdf.UstawStronePionowaSzer(1400);
    pdf.RysujObraz(pdf.LogoLewe(), 5, 0.5, 10);
    pdf.RysujObraz(DrukEco::ObrazUtworzono(velmo::today(), m_dane.Od, m_dane.Do), 1, 1, 30);
    pdf.RysujObraz(DrukEco::ObrazTytulu(), 400, 1, 0);
    constexpr int kPrzesuniecie = 150; // below the header
    // The place of each picture comes from its label, the picture itself from m_dane. A label at y
    // 20 is drawn at the same x and at y 170, so the document repeats the page's arrangement under
    // the header.
    const struct
    {
        const QLabel *miejsce;
        const QImage &obraz;
    } obrazy[] = {{ImPods1, m_dane.ImPods1},
                  {ImPodsWykr, m_dane.ImPodsWykr},
                  {ImPods2, m_dane.ImPods2},
                  {ImPodsPoj, m_dane.ImPodsPoj}};
    for (const auto &o : obrazy)
        pdf.RysujObraz(o.obraz, o.miejsce->x(), 1, o.miejsce->y() + kPrzesuniecie);
    for (WykresEco *w : {chPods, chIlPkt})
        RysujKontrolke(pdf, w, w->x(), 1, w->y() + kPrzesuniecie);
    // the document's one page carries the number 2, as it always has
    pdf.StopkaStrony(2, pdf.MarginesLewy(), pdf.MarginesGorny());
}

QImage TOEV_RaportEcoDriving3::NaglowekSzczegolow()
{
    // The name is that of the first selected line of the list and stays empty with no selection,
    // while the bars come from the row on show, PokazanyPojazd.
    QString nazwa;
    if (const QList<QTreeWidgetItem *> z = lbPoj->selectedItems(); !z.isEmpty())
        nazwa = z.constFirst()->text(0);
    return DrukEco::NaglowekSzczegolow(DrukEco::DaneNaglowka(m_dane, nazwa),
                                       DrukEco::DaneSlupkow(m_dane, m_dane.PokazanyPojazd));
}

bool TOEV_RaportEcoDriving3::DrukujSzczegoly(bool pytaj)
{
    return !m_dane.Zajety && zapiszDokumentEco(*this, pytaj, [this](TODrukPDF &pdf) {
        ZlozSzczegoly(pdf);
    });
}

// Works in two passes: the heights of all sections are gathered first, UlozSzczegoly turns them
// into pages and Y positions, and only then is anything below the header drawn. sekcje,
// uklad.Sekcje and KontrolkiSekcji are read with the same index, so their order must stay the
// same.
void TOEV_RaportEcoDriving3::ZlozSzczegoly(TODrukPDF &pdf)
{
    const TPanelPaliwaEco &paliwo = m_dane.PanelPaliwa;
    const TBlokTrasEco &trasy = m_dane.BlokTras;
    const TKontrolkiBlokow &bloki = KontrolkiBlokow;

    std::vector<DrukEco::TSekcjaDoDruku> sekcje;
    for (const TKontrolkiSekcji &k : KontrolkiSekcji) {
        DrukEco::TSekcjaDoDruku s;
        s.WysokoscObrazu = k.Sekcja->Obraz.height();
        s.Paliwo = k.IdParametru == 1;
        // The factor is the 0.6 at which the panel is drawn further down, and the two must change
        // together. A panel 201 high counts as 120.6, rounded to 121.
        if (s.Paliwo && paliwo.Utworzony)
            s.WysokoscPaliwa = velmo::roundHalfEvenToInt(paliwo.Obraz.height() * 0.6);
        sekcje.push_back(s);
    }
    // The first chart stands for all three in the measurements. Before the route block has been
    // shown there is none, and both sizes are 0.
    const int wykresTras = bloki.WykresyTras[0] ? bloki.WykresyTras[0]->height() : 0;
    const int szerokoscWykresuTras = bloki.WykresyTras[0] ? bloki.WykresyTras[0]->width() : 0;
    const int wysokoscBlokuTras = wykresTras + trasy.Obrazy[0].height()
                                  + trasy.Informacje[0].height();

    stronaWgUstawienDruku(pdf);
    pdf.UstawStronePionowaSzer(700);
    int licznik = 1;
    pdf.RysujObraz(NaglowekSzczegolow(), 50, 1, 1);
    pdf.RysujObraz(pdf.LogoLewe(), 5, 0.5, 10);
    // The page height is read only after the width of 700 has been set, since the layout depends
    // on the final page size.
    const DrukEco::TUkladSzczegolow uklad = DrukEco::UlozSzczegoly(pdf.RozmiarStrony().height(),
                                                                   sekcje, wysokoscBlokuTras);
    // Closes every page with its footer before opening the next. From page 1 to page 3 it prints
    // footers 1 and 2 and opens two pages. A target at or before the current page does nothing, so
    // places must be visited in rising page order.
    auto naStrone = [&](int strona) {
        while (licznik < strona) {
            pdf.StopkaStrony(licznik, pdf.MarginesLewy(), pdf.MarginesGorny());
            pdf.NowaStrona();
            ++licznik;
        }
    };

    for (std::size_t i = 0; i < KontrolkiSekcji.size(); ++i) {
        const TKontrolkiSekcji &k = KontrolkiSekcji[i];
        const TSekcjaParametru &s = *k.Sekcja;
        const DrukEco::TMiejsceDruku &m = uklad.Sekcje[i];
        naStrone(m.Strona);
        const int y = m.Y;
        pdf.RysujObraz(DrukEco::TytulSekcji(s.Histogram.Tytul), 30, 1, y - 20);
        const int wh = k.Histogram ? k.Histogram->width() : 0;
        const int hh = k.Histogram ? k.Histogram->height() : 0;
        if (k.Histogram)
            rysujBezTytulu(pdf, k.Histogram, 40, 0.5, y + 30);
        // The pie goes under the histogram, near its right edge. With a histogram 600 wide and a
        // pie 200 wide, x is 300 - 100 + 30 = 230; at half scale the pie ends at 330, and the
        // histogram at 340.
        if (s.MaWykresKolowy && k.WykresKolowy)
            RysujKontrolke(pdf, k.WykresKolowy, wh / 2 - k.WykresKolowy->width() / 2 + 30, 0.5,
                           y + hh / 2 + 35);
        pdf.RysujObraz(s.Obraz, wh / 2 + 35, 1, y + 30);
        if (sekcje[i].Paliwo) {
            if (paliwo.Utworzony)
                pdf.RysujObraz(paliwo.Obraz, 30, 0.6, m.YPaliwa);
            // The fuel chart is printed only when the page shows it too, and not in the drivers'
            // mode.
            if (!m_dane.TrybKierowcow && paliwo.MaWykres && paliwo.WykresWidoczny
                && bloki.WykresPaliwa)
                RysujKontrolke(pdf, bloki.WykresPaliwa, paliwo.Obraz.width() - 210, 0.5,
                               m.YPaliwa + 80);
        } else {
            pdf.RysujObraz(s.Separator, 0, 1, y + s.Obraz.height() + 35);
        }
    }

    naStrone(uklad.BlokTras.Strona);
    int y = uklad.BlokTras.Y;
    // With charts 300 wide the columns start at 40, 340 and 650. The pictures under the charts use
    // the same positions.
    const int xTras[3] = {40, szerokoscWykresuTras + 40, 2 * szerokoscWykresuTras + 50};
    for (int i = 0; i < 3; ++i)
        RysujKontrolke(pdf, bloki.WykresyTras[std::size_t(i)], xTras[i], 1, y);
    y += wykresTras + 10;
    if (trasy.Utworzony)
        for (int i = 0; i < 3; ++i)
            pdf.RysujObraz(trasy.Obrazy[std::size_t(i)], xTras[i], 1, y);
    y += trasy.Obrazy[0].height() + 10;
    // The recommendations and the route information share one row: the former on the left at half
    // scale, the latter from x 400 on.
    if (m_dane.BlokZalecen.Utworzony)
        pdf.RysujObraz(m_dane.BlokZalecen.Obraz, 30, 0.5, y);
    if (trasy.Utworzony) {
        pdf.RysujObraz(trasy.Informacje[0], 400, 1, y);
        pdf.RysujObraz(trasy.Informacje[1], trasy.Informacje[0].width() + 405, 1, y);
    }
    // naStrone prints a footer only when it leaves a page, so the last page gets its own here.
    pdf.StopkaStrony(licznik, pdf.MarginesLewy(), pdf.MarginesGorny());
}
