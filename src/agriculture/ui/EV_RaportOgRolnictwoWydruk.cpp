/*
 * Prepares the current page of the report window for print and shows it in a preview, either for
 * paper or for a PDF file. ExportPDFBtnClick runs the chain: ZrodloOkna reads the tab, its lists
 * and the header fields, Przygotuj turns them into a TWydruk, and UtworzPodglad builds the dialog
 * on top of it. The summary page prints from temporary copies of its grids, the other pages from
 * the window's own grids. The dialog uses the TWydruk while it is open, so that object has to
 * outlive it.
 */
#include "agriculture/ui/EV_RaportOgRolnictwoWydruk.h"

#include "agriculture/ExcLog.h"
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/Oglowny.h"
#include "platform/UiServices.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/Skorki.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPrintPreviewDialog>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include <exception>

namespace Qarn_ROgRol_Wydruk {

namespace {

using RolnWydrukLista = TOQarn_EV_RaportOgRolnictwo::Lista;

// A print copy of a summary list: the same columns, widths and width on screen, the rows whose
// first text is empty left out.
std::unique_ptr<QWidget> rolnWydrukKopia(const velmo::ReportGridView &g)
{
    // The copy needs rows with Teksty, which only a TModelListy holds; for another model the
    // result is nullptr and Przygotuj leaves the list out.
    const auto *zrodlo = dynamic_cast<const TModelListy *>(g.model());
    if (!zrodlo)
        return nullptr;
    auto kopia = std::make_unique<velmo::ReportGridView>();
    std::vector<TModelListy::Column> kolumny;
    const auto &specyfikacje = zrodlo->columns();
    for (size_t k = 0; k < specyfikacje.size(); ++k) {
        TModelListy::Column c;
        c.spec = specyfikacje[k];
        // A row may have fewer texts than the list has columns: with two texts, column 2 fails the
        // test 2 < 2 and prints empty.
        c.raw = [k](const TRekWierszaListy &w) -> QVariant {
            return qsizetype(k) < w.Teksty.size() ? QVariant(w.Teksty[qsizetype(k)])
                                                  : QVariant(QString());
        };
        kolumny.push_back(std::move(c));
    }
    // The copy is the model's parent, so freeing the copy frees its model too.
    auto *model = new TModelListy(std::move(kolumny), kopia.get());
    std::vector<TRekWierszaListy> wiersze;
    for (const TRekWierszaListy &w : zrodlo->rows())
        if (!w.Teksty.isEmpty() && !w.Teksty[0].isEmpty())
            wiersze.push_back(w);
    model->setRows(std::move(wiersze));
    kopia->setModel(model);
    kopia->setFooterEnabled(false);
    // Visibility is matched by column id, while the widths below go by logical column index, which
    // is the same in both grids because the columns were built in the same order.
    const std::vector<int> widoczne = g.visibleColumnIds();
    for (const auto &s : specyfikacje)
        kopia->setColumnHidden(s.id, std::find(widoczne.begin(), widoczne.end(), s.id)
                                             == widoczne.end());
    for (int c = 0; c < int(specyfikacje.size()); ++c)
        kopia->table()->setColumnWidth(c, g.table()->columnWidth(c));
    // No layout sizes the copy, so it takes the size of the grid on screen explicitly.
    kopia->resize(g.width(), g.height());
    return kopia;
}

// Accepts a null grid or a grid without a model as 0 rows. Rows with an empty first text are
// counted too, so a list made up of such rows still gets a copy, without rows.
int rolnWydrukWiersze(const velmo::ReportGridView *g)
{
    return g && g->model() ? g->model()->rowCount() : 0;
}

} // namespace

// The empty title is also the signal by which Przygotuj refuses a page.
QString TytulStrony(Strona s)
{
    switch (s) {
    case Strona::Podsumowanie:
        return QStringLiteral("Raport eksploatacji - podsumowanie ogólne - tabela");
    case Strona::Obszary:
        return QStringLiteral("Podsumowanie pobytu w obszarach");
    case Strona::Dzienne:
        return QStringLiteral("Raport eksploatacji - podsumowanie dzienne");
    case Strona::Okresowe:
        return QStringLiteral("Raport eksploatacji - podsumowanie okresowe");
    case Strona::Sumy:
        return QStringLiteral("Raport eksploatacji - podsumowanie szczegółowe");
    case Strona::Komunikator:
        return QStringLiteral("Raport eksploatacji - komunikaty kierowcy");
    case Strona::DlaKierowcy:
        return QStringLiteral("Raport eksploatacji - przebiegi dzienne");
    default:
        return {};
    }
}

// With odD, odT, doD and doT given as D1, T1, D2 and T2, the last line reads "Okres: D1 , T1 - D2
// , T2".
QStringList LinieNaglowka(const QString &tytul, const QString &pojazd, const QString &odD,
                          const QString &odT, const QString &doD, const QString &doT)
{
    return {QStringLiteral("Wygenerowany przez: GPS VELMO"), tytul,
            QStringLiteral("Pojazd: ") + pojazd,
            QStringLiteral("Okres: ") + odD + QStringLiteral(" , ") + odT + QStringLiteral(" - ")
                    + doD + QStringLiteral(" , ") + doT};
}

std::unique_ptr<TWydruk> Przygotuj(const TZrodloWydruku &z)
{
    const QString tytul = TytulStrony(z.StronaRaportu);
    if (tytul.isEmpty() || z.Listy.empty())
        return nullptr;
    auto d = std::make_unique<TWydruk>();
    if (z.StronaRaportu == Strona::Podsumowanie) {
        for (velmo::ReportGridView *g : z.Listy)
            if (g && rolnWydrukWiersze(g) > 0)
                if (auto k = rolnWydrukKopia(*g))
                    d->Kopie.push_back(std::move(k));
        // the summary is previewed even without rows: its parameter list, empty
        if (d->Kopie.empty() && z.Listy.front())
            if (auto k = rolnWydrukKopia(*z.Listy.front()))
                d->Kopie.push_back(std::move(k));
        if (d->Kopie.empty())
            return nullptr;
        // Kompozycja holds plain pointers while Kopie owns the copies, so both have to stay
        // together in the TWydruk.
        for (const auto &k : d->Kopie)
            d->W.Kompozycja.push_back(k.get());
        d->W.Kontrolka = d->Kopie.front().get();
    } else {
        // These grids still belong to the window; the print only points at them, so the window
        // must live as long as the preview.
        for (velmo::ReportGridView *g : z.Listy)
            if (g && rolnWydrukWiersze(g) > 0)
                d->W.Kompozycja.push_back(g);
        if (d->W.Kompozycja.isEmpty())
            return nullptr; // a list page without rows is not printed
        d->W.Kontrolka = d->W.Kompozycja.front();
    }
    d->W.Poziomo = z.Poziomo;
    d->W.MarginesDolnyPion = kMarginesDolnyPion;
    d->W.MarginesDolnyPoz = kMarginesDolnyPoz;
    d->W.TrybPodgladu = 1; // printing, the margins and the page setup
    d->W.Tytuly = LinieNaglowka(tytul, z.Pojazd, z.OdD, z.OdT, z.DoD, z.DoT);
    return d;
}

TZrodloWydruku ZrodloOkna(const TOQarn_EV_RaportOgRolnictwo &okno)
{
    TZrodloWydruku z;
    QTabWidget *strony = okno.PageControl1();
    // The page is recognised by the caption of its tab and not by its index, so a changed caption
    // must be one StronaWgNazwy knows.
    z.StronaRaportu = Qarn_ROgRol_Eksport::StronaWgNazwy(strony->tabText(strony->currentIndex()));
    using L = TOQarn_EV_RaportOgRolnictwo;
    switch (z.StronaRaportu) {
    case Strona::Podsumowanie:
        z.Listy = {okno.Siatka(L::PodsOg), okno.Siatka(L::PodsOgWe), okno.Siatka(L::SzczegPods)};
        break;
    case Strona::Obszary:
        z.Listy = {okno.Siatka(L::ObszaryLista)};
        break;
    case Strona::Dzienne:
        z.Listy = {okno.Siatka(L::DzienneLista)};
        break;
    case Strona::Okresowe:
        z.Listy = {okno.Siatka(L::Okresowe)};
        break;
    case Strona::Sumy:
        z.Listy = {okno.Siatka(L::Sumy)};
        break;
    case Strona::DlaKierowcy:
        z.Listy = {okno.Siatka(L::DlaKierowcy)};
        break;
    case Strona::Komunikator:
        z.Listy = {okno.Siatka(L::Komunikator)};
        break;
    // Listy stays empty for a page without a print, and Przygotuj answers that with nullptr.
    default:
        break;
    }
    z.Pojazd = okno.ePojazd()->text();
    z.OdD = okno.eOdD()->Tekst();
    z.OdT = okno.eOdT()->Tekst();
    z.DoD = okno.eDoD()->Tekst();
    z.DoT = okno.eDoT()->Tekst();
    z.Poziomo = oglowny && oglowny->OpcjeZaaw.EkspPDF1Poz();
    return z;
}

QPrintPreviewDialog *UtworzPodglad(TWydruk &wydruk, bool trybPdf, QWidget *parent)
{
    QPrintPreviewDialog *dlg = wydruk.W.UtworzPodglad(parent);
    if (!dlg)
        return nullptr;
    // Without a toolbar there is nothing to adapt, and the dialog is returned as it was built.
    auto *pasek = dlg->findChild<QToolBar *>();
    if (!pasek)
        return dlg;
    // The print action is found by its visible text, so this literal has to match the one shown on
    // the toolbar.
    for (QAction *a : pasek->actions())
        if (a->text() == QStringLiteral("Drukuj"))
            a->setVisible(!trybPdf);
    if (trybPdf) {
        auto *pdf = new QAction(QStringLiteral("Eksport do PDF"), pasek);
        pdf->setObjectName(QStringLiteral("EksportPDF"));
        pdf->setToolTip(QStringLiteral("Eksport do PDF"));
        pasek->addSeparator();
        pasek->addAction(pdf);
        TOQarn_WydrukExportPDF *w = &wydruk.W;
        // w points into wydruk, which must therefore outlive the dialog; with dlg as context the
        // connection ends when the dialog goes.
        QObject::connect(pdf, &QAction::triggered, dlg, [w] {
            const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Eksport do PDF"),
                                                            QStringLiteral("Pliki pdf (*.pdf)"),
                                                            QStringLiteral("pdf"));
            // An empty path ends the export, and the file is opened only after EksportujPDF has
            // reported success.
            if (!plik.isEmpty() && w->EksportujPDF(plik))
                velmo::ui().openDocument(plik);
        });
    }
    return dlg;
}

bool ExportPDFBtnClick(TOQarn_EV_RaportOgRolnictwo &okno, bool trybPdf)
{
    // the header-bar style takes the content colour of the skin in use
    if (OQarn_cxDM && velmo::skorki::wlaczone())
        OQarn_cxDM->UstawTloStylu(QStringLiteral("cxBelkaSkin"),
                                  QApplication::palette().color(QPalette::Base));
    try {
        std::unique_ptr<TWydruk> d = Przygotuj(ZrodloOkna(okno));
        if (!d)
            return false;
        // Declared after d and so destroyed before it: the dialog is gone before the print it
        // draws from. The unique_ptr frees it at once instead of leaving that to its parent okno.
        std::unique_ptr<QPrintPreviewDialog> dlg(UtworzPodglad(*d, trybPdf, &okno));
        if (!dlg)
            return false;
        dlg->setWindowState(Qt::WindowMaximized);
        // Blocks until the preview is closed, which keeps d alive. The true below means that a
        // preview was shown, not that something was printed.
        dlg->exec();
        return true;
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(okno.FolderRaportu() + QStringLiteral("/log/"),
                                   QStringLiteral("Excn.log"), e);
        return false;
    }
}

} // namespace Qarn_ROgRol_Wydruk
