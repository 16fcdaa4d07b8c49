/*
 * Draws a composition of controls, with header block and footer, onto a preview or into a PDF
 * file. UtworzPodglad and EksportujPDF set up the page and both end in Rysuj, which gathers the
 * elements through PrzygotujElementy or hands pivot grids to rysujPrzestawne. The kind of
 * Kontrolka decides which members of Kompozycja are printed, so both must be set first. Poziomo
 * and MarginesGorny are shared state that drawing itself updates, and the logos are held only
 * while a run draws.
 */
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/DaneDostawcy.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/pivot/PivotPages.h"
#include "reporting/ui/pivot/PivotView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryFile>
#include <QToolBar>
#include <QTreeView>

#include <cmath>
#include <filesystem>

using namespace velmo;
using namespace velmo::wydruk;

namespace {

const QString kBladZapisu = QStringLiteral(
        "Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie nie jest używany przez inną "
        "aplikację");
const QString kTytulBledu = QStringLiteral("Błąd zapisu pliku");

// Converts thousandths of a millimetre to device pixels: 10000 (10 mm) at 600 dpi is 10 / 25.4 *
// 600 = 236.2, so 236.
int px(double tysiecznychMm, double dpi)
{
    return roundHalfEvenToInt(tysiecznychMm / 1000.0 / 25.4 * dpi);
}

QFont czcionkaWydruku(const QWidget *w)
{
    // A font sized in pixels reports a point size of -1, which falls back to 8. The clamp then
    // keeps print between 7 and 10 points, so a 12 point control prints at 10.
    double pt = w ? w->font().pointSizeF() : 8;
    if (pt <= 0)
        pt = 8;
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(std::clamp(pt, 7.0, 10.0));
    return f;
}

// The commands of the preview window by the mode: mode 0 moves through the pages, zooms and
// prints; mode 1 also offers the page setup and the page layouts. Qt's own texts name them.
void ustawPolecenia(QPrintPreviewDialog &dlg, int tryb)
{
    auto *pasek = dlg.findChild<QToolBar *>();
    if (!pasek)
        return;
    struct Polecenie
    {
        const char *qt;
        const char *nasz;
        bool wTrybie0;
    };
    static const Polecenie polecenia[] = {
            {"Fit width", "Dopasuj do szerokości", true},
            {"Fit page", "Cała strona", true},
            {"Zoom in", "Powiększ", true},
            {"Zoom out", "Pomniejsz", true},
            {"Portrait", "Pionowo", false},
            {"Landscape", "Poziomo", false},
            {"First page", "Pierwsza strona", true},
            {"Previous page", "Poprzednia strona", true},
            {"Next page", "Następna strona", true},
            {"Last page", "Ostatnia strona", true},
            {"Show single page", "Jedna strona", false},
            {"Show facing pages", "Dwie strony", false},
            {"Show overview of all pages", "Wszystkie strony", false},
            {"Print", "Drukuj", true},
            {"Page setup", "Ustawienia strony", false},
    };
    for (QAction *a : pasek->actions()) {
        // The text is copied because setText below changes the action while the loop still
        // compares. An action that matches no entry keeps its text and visibility.
        const QString t = a->text();
        for (const Polecenie &p : polecenia) {
            if (t != QLatin1String(p.qt))
                continue;
            a->setToolTip(QString::fromUtf8(p.nasz));
            a->setText(QString::fromUtf8(p.nasz));
            a->setVisible(tryb == 1 || p.wTrybie0);
        }
    }
}

} // namespace

// The first matching class wins and derived classes match too. A memo yields Inny: it is printed
// beside other controls but cannot be the leading one.
TOQarn_WydrukExportPDF::RodzajKontrolki TOQarn_WydrukExportPDF::Rodzaj(const QWidget *kontrolka)
{
    if (!kontrolka)
        return RodzajKontrolki::Inny;
    if (qobject_cast<const ReportGridView *>(kontrolka))
        return RodzajKontrolki::Siatka;
    if (qobject_cast<const pivot::PivotView *>(kontrolka))
        return RodzajKontrolki::SiatkaPrzestawna;
    if (qobject_cast<const QTreeView *>(kontrolka))
        return RodzajKontrolki::ListaDrzewiasta;
    if (qobject_cast<const QLabel *>(kontrolka))
        return RodzajKontrolki::Obraz;
    return RodzajKontrolki::Inny;
}

TOQarn_WydrukExportPDF::TOQarn_WydrukExportPDF(QObject *parent)
    : QObject(parent)
    , m_wlasnaDrukarka(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Drukarka is a plain pointer that starts at the printer owned here.
    Drukarka = m_wlasnaDrukarka.get();
    KatalogProgramu = programFolder();
    Stopka = CzytajDaneDostawcy().Stopka();
}

TOQarn_WydrukExportPDF::~TOQarn_WydrukExportPDF() = default;

void TOQarn_WydrukExportPDF::wczytajLoga()
{
    // The paths are joined without a separator, so KatalogProgramu has to end with one. An image
    // that cannot be loaded stays null.
    m_logoLewe = QImage(KatalogProgramu + QStringLiteral("gfx/logo/Marven.jpg"));
    m_logoPrawe = QImage(KatalogProgramu + QStringLiteral("gfx/logo/Velmo7.jpg"));
}

BlokNaglowka TOQarn_WydrukExportPDF::blok() const
{
    // Takes the logos as they are at this moment, so wczytajLoga has to run before it.
    BlokNaglowka b;
    b.logoLewe = m_logoLewe;
    b.logoPrawe = m_logoPrawe;
    b.tytuly = Tytuly;
    b.data = fromCp1250(Robocze::DataTekst(today()));
    return b;
}

// Turns the composition into printable elements, in its own order. Controls that are gone, or of
// another kind than Kontrolka, are skipped; memos are the exception. An empty result means there
// is nothing to print, and the callers rely on that.
std::vector<ElementWydruku> TOQarn_WydrukExportPDF::PrzygotujElementy(bool podglad,
                                                                      int szerokoscDrukuPx) const
{
    std::vector<ElementWydruku> out;
    const RodzajKontrolki rodzaj = Rodzaj(Kontrolka);
    if (rodzaj == RodzajKontrolki::Inny)
        return out;
    for (const QPointer<QWidget> &w : Kompozycja) {
        if (auto *memo = qobject_cast<const QPlainTextEdit *>(w.data())) {
            // a memo prints its lines where it stands among the grids (never beside a pivot,
            // which has pages of its own)
            if (rodzaj == RodzajKontrolki::SiatkaPrzestawna)
                continue;
            ElementWydruku e;
            e.tekst = true;
            e.linieTekstu = memo->toPlainText().split(QLatin1Char('\n'));
            e.czcionka = czcionkaWydruku(memo);
            e.naglowki = false;
            e.stopki = false;
            out.push_back(std::move(e));
            continue;
        }
        if (!w || Rodzaj(w) != rodzaj)
            continue;
        if (auto *l = qobject_cast<const QLabel *>(w.data())) {
            ElementWydruku e;
            // An image has no columns, so it is added here and never reaches the column check at
            // the end of the loop. A label without a pixmap is dropped.
            e.obraz = l->pixmap().toImage();
            e.rozmiarObrazu = RozmiarObrazu;
            e.naglowki = false;
            e.stopki = false;
            if (!e.obraz.isNull())
                out.push_back(std::move(e));
            continue;
        }
        // With 718 printable pixels, a control 900 wide is fitted to the page, while one 600 wide
        // is fitted only if DopasujSzerokosc is set.
        ElementWydruku e;
        // a control shrinks to the page only when it is wider on screen than the printable width
        e.automatycznaSzerokosc = DopasujSzerokosc || szerokoscDrukuPx < w->width();
        e.czcionkaZSzerokoscia = DopasujSzerokosc;
        if (auto *g = qobject_cast<ReportGridView *>(w.data())) {
            const grid::ReportTableModel *model = g->model();
            if (!model)
                continue;
            // The rows come from the proxy, but the column index below is looked up in the source
            // model and also used for the table's widths. This relies on both numbering their
            // columns alike.
            e.model = g->proxy();
            e.czcionka = czcionkaWydruku(g->table());
            // the export carries the column headings and the footer; the preview leaves the
            // footer out
            e.naglowki = true;
            // isVisibleTo asks whether the footer would show if the grid did, so a grid on a
            // window not yet shown still exports its footer.
            e.stopki = !podglad && g->footer()->isVisibleTo(g);
            for (int id : g->visibleColumnIds()) {
                const int c = model->columnOf(id);
                if (c < 0)
                    continue;
                const grid::ColumnSpec &spec = model->columns()[static_cast<size_t>(c)];
                KolumnaWydruku k;
                k.kolumna = c;
                k.naglowek = spec.caption;
                k.szerokosc = g->table()->columnWidth(c);
                k.wyrownanie = spec.alignment;
                k.stopka = e.stopki ? g->footer()->text(c) : QString();
                e.kolumny.push_back(k);
            }
        } else if (auto *t = qobject_cast<QTreeView *>(w.data())) {
            if (!t->model())
                continue;
            e.model = t->model();
            e.czcionka = czcionkaWydruku(t);
            e.drzewo = true;
            // a tree list prints without its headings and footers, unless the window asks for
            // its headings (a master-detail grid)
            e.naglowki = NaglowkiDrzewa;
            e.stopki = false;
            const QHeaderView *h = t->header();
            // Walks the visual positions and maps each to its logical column, so columns the user
            // has moved print in the order seen on screen.
            for (int v = 0; v < h->count(); ++v) {
                const int c = h->logicalIndex(v);
                if (h->isSectionHidden(c))
                    continue;
                KolumnaWydruku k;
                k.kolumna = c;
                k.naglowek = t->model()->headerData(c, Qt::Horizontal).toString();
                k.szerokosc = t->columnWidth(c);
                const QVariant wyr
                        = t->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
                k.wyrownanie = wyr.isValid() ? Qt::Alignment(wyr.toInt()) : Qt::AlignLeft;
                e.kolumny.push_back(k);
            }
        }
        // A grid or tree with every column hidden adds no element.
        if (!e.kolumny.empty())
            out.push_back(std::move(e));
    }
    return out;
}

// The page's margins and its header and footer places, the top margin measured from the header
// block (kept in MarginesGorny); the grids and the pivot grids are laid out alike.
UkladStrony TOQarn_WydrukExportPDF::ukladStrony(const BlokNaglowka &b, QPainter &p, QSize strona,
                                                double dpi)
{
    // The scale from 96 dpi screen pixels to the device: 6.25 at 600 dpi.
    const double k = dpi / 96.0;
    const int boczny = px(MarginesBoczny, dpi);
    const QRect szerokosc(boczny, 0, strona.width() - 2 * boczny, strona.height());
    // The member has to be measured before u.gorny is taken from it; otherwise the page would use
    // the margin of the previous run.
    MarginesGorny = zmierzonyMarginesGorny(b, p.device(), dpi, kPolozenieNaglowka, szerokosc, k);
    UkladStrony u;
    u.strona = strona;
    u.k = k;
    u.lewy = boczny;
    u.prawy = boczny;
    u.gorny = px(MarginesGorny, dpi);
    // The bottom margin follows the orientation, so Poziomo must already match the page being
    // drawn.
    u.dolny = px(Poziomo ? MarginesDolnyPoz : MarginesDolnyPion, dpi);
    // Integer division rounds the position up to a whole hundred: 1234 becomes 1300, 1200 stays.
    u.polozenieNaglowka = px(((kPolozenieNaglowka + 99) / 100) * 100, dpi);
    u.polozenieStopki = px(PolozenieStopki, dpi);
    return u;
}

// Returns the number of pages, 0 when nothing was drawn. The caller passes a painter already begun
// on the device, and nowaStrona to start each further page there.
int TOQarn_WydrukExportPDF::Rysuj(QPainter &p, const std::function<bool()> &nowaStrona,
                                  bool podglad, QSize strona, double dpi)
{
    if (Kompozycja.isEmpty() || dpi <= 0)
        return 0;
    if (Rodzaj(Kontrolka) == RodzajKontrolki::SiatkaPrzestawna)
        return rysujPrzestawne(p, nowaStrona, strona, dpi);
    const double k = dpi / 96.0;
    const int boczny = px(MarginesBoczny, dpi);
    // the printable width in screen pixels, to compare with the controls' widths
    const double szerokoscMm = (strona.width() - 2.0 * boczny) / dpi * 25.4;
    // A page 4960 pixels wide at 600 dpi with 236 pixel margins leaves 4488, which is 7.48 inches
    // or 718 screen pixels after rounding down.
    const int szerokoscDrukuPx = static_cast<int>(std::floor(szerokoscMm / 25.4 * 96.0));
    std::vector<ElementWydruku> elementy = PrzygotujElementy(podglad, szerokoscDrukuPx);
    if (elementy.empty())
        return 0;

    // The logos are read only once there is something to print, and before blok copies them.
    wczytajLoga();
    const BlokNaglowka b = blok();
    const UkladStrony u = ukladStrony(b, p, strona, dpi);
    const UkladWydruku uklad(std::move(elementy), u, p.device());
    const QString notka = Stopka;
    uklad.rysuj(
            p, nowaStrona,
            [&b, k](QPainter &pp, int s, const QRect &obszar) { b.rysuj(pp, obszar, k, s); },
            [&notka](QPainter &pp, int s, int n, const QRect &obszar) {
                rysujStopke(pp, obszar, s, n, notka);
            });
    // Releases the images held by the object, so that they do not stay in memory between runs.
    m_logoLewe = QImage();
    m_logoPrawe = QImage();
    return uklad.liczbaStron();
}

bool TOQarn_WydrukExportPDF::jestCoDrukowac() const
{
    if (Kompozycja.isEmpty())
        return false;
    // The huge width of 1048576 keeps any control from counting as too wide; only whether elements
    // exist matters here.
    if (Rodzaj(Kontrolka) != RodzajKontrolki::SiatkaPrzestawna)
        return !PrzygotujElementy(false, 1 << 20).empty();
    // The same conditions as in rysujPrzestawne, so a composition accepted here also has a pivot
    // to draw there.
    for (const QPointer<QWidget> &w : Kompozycja)
        if (auto *v = qobject_cast<pivot::PivotView *>(w.data()))
            if (v->model() && v->model()->engine().isBuilt())
                return true;
    return false;
}

// The pivot grids of the composition, every group expanded, on pages of their own layout with
// the same header block and footer as the grids.
int TOQarn_WydrukExportPDF::rysujPrzestawne(QPainter &p, const std::function<bool()> &nowaStrona,
                                            QSize strona, double dpi)
{
    std::vector<pivot::ExpandedPivot> przestawne;
    QFont czcionka;
    for (const QPointer<QWidget> &w : Kompozycja) {
        auto *v = qobject_cast<pivot::PivotView *>(w.data());
        if (!v || !v->model() || !v->model()->engine().isBuilt())
            continue;
        // The first printable pivot sets the font for all of them.
        if (przestawne.empty())
            czcionka = czcionkaWydruku(v);
        przestawne.push_back(pivot::expandedPivot(v->model()->engine()));
    }
    // Leaves before the logos are loaded; the 0 tells the caller that no page was drawn.
    if (przestawne.empty())
        return 0;
    const double k = dpi / 96.0;
    wczytajLoga();
    const BlokNaglowka b = blok();
    const UkladStrony u = ukladStrony(b, p, strona, dpi);
    const pivot::PivotPages strony(std::move(przestawne), u, czcionka, p.device());
    const QString notka = Stopka;
    strony.paint(
            p, nowaStrona,
            [&b, k](QPainter &pp, int s, const QRect &obszar) { b.rysuj(pp, obszar, k, s); },
            [&notka](QPainter &pp, int s, int n, const QRect &obszar) {
                rysujStopke(pp, obszar, s, n, notka);
            });
    m_logoLewe = QImage();
    m_logoPrawe = QImage();
    return strony.pageCount();
}

void TOQarn_WydrukExportPDF::ustawStroneDrukarki(QPrinter &printer) const
{
    // Full page puts the painter's origin at the paper's corner. The margins then come from
    // ukladStrony alone, and the callers size the page with fullRectPixels to match.
    printer.setFullPage(true);
    printer.setPageOrientation(Poziomo ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageOrder(QPrinter::FirstPageFirst);
}

QPrintPreviewDialog *TOQarn_WydrukExportPDF::UtworzPodglad(QWidget *parent)
{
    // Null means there is no printer or nothing to print, and callers must check for it. A dialog
    // that is returned belongs to its parent, or to the caller when there is none.
    if (!Drukarka || !jestCoDrukowac())
        return nullptr;
    // The page is set before the dialog is made, so the preview opens in the orientation of
    // Poziomo.
    ustawStroneDrukarki(*Drukarka);
    auto *dlg = new QPrintPreviewDialog(Drukarka, parent);
    dlg->setWindowTitle(QStringLiteral("Podgląd wydruku"));
    ustawPolecenia(*dlg, TrybPodgladu);
    // The signal comes again whenever the preview needs its pages anew, so each run gathers and
    // lays out the controls afresh. With this object as context, the connection ends when it is
    // destroyed. Poziomo keeps the turned orientation afterwards, and a later PDF export uses it
    // too.
    connect(dlg, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *pr) {
        // the user may have turned the page in the preview: the margins follow it
        Poziomo = pr->pageLayout().orientation() == QPageLayout::Landscape;
        pr->setFullPage(true);
        QPainter p;
        if (!p.begin(pr))
            return; // the preview's failures are not reported
        const QSize strona = pr->pageLayout().fullRectPixels(pr->resolution()).size();
        Rysuj(
                p, [pr] { return pr->newPage(); }, true, strona, pr->resolution());
        p.end();
    });
    return dlg;
}

void TOQarn_WydrukExportPDF::UstawSiatkePrzestawna(QWidget *siatka, const QStringList &tytuly)
{
    // Replaces the whole composition with this one grid, and mode 1 leaves all preview commands
    // visible.
    Poziomo = true;
    Kompozycja = {siatka};
    Kontrolka = siatka;
    KatalogProgramu = velmo::programFolder();
    Tytuly = tytuly;
    TrybPodgladu = 1;
}

QPrintPreviewDialog *TOQarn_WydrukExportPDF::PodgladSiatkiPrzestawnej(QWidget *siatka,
                                                                      const QStringList &tytuly,
                                                                      QWidget *parent)
{
    // Until a preview exists the pointer owns the object, so with nothing to print it is freed on
    // return.
    auto w = std::make_unique<TOQarn_WydrukExportPDF>();
    w->UstawSiatkePrzestawna(siatka, tytuly);
    QPrintPreviewDialog *d = w->UtworzPodglad(parent);
    if (d)
        w.release()->setParent(d); // the composition lives as long as its preview
    return d;
}

void TOQarn_WydrukExportPDF::Podglad()
{
    // The dialog has no parent, so the pointer deletes it once exec returns. With nothing to print
    // no window opens and no message appears.
    std::unique_ptr<QPrintPreviewDialog> dlg(UtworzPodglad());
    if (dlg)
        dlg->exec();
}

bool TOQarn_WydrukExportPDF::EksportujPDF(const QString &plik)
{
    // Having nothing to print returns false without a message; the failures further down show one.
    if (!jestCoDrukowac())
        return false;
    // Shows the caller's own message if one is set, otherwise the general one, and returns false
    // so that each failure can leave in a single statement.
    auto blad = [this] {
        if (KomunikatBledu)
            ui().showMessage(KomunikatBledu->first, KomunikatBledu->second, MessageKind::Warning);
        else
            ui().showMessage(kBladZapisu, kTytulBledu, MessageKind::Warning);
        return false;
    };
    // For raport.pdf the temporary name is .raport.pdf. with random characters at the end. It lies
    // in the same folder, so the final rename stays within one file system.
    const QFileInfo cel(plik);
    // the document is written under a temporary name beside the file and replaces it when whole
    QTemporaryFile tymczasowy(cel.absolutePath() + QStringLiteral("/.") + cel.fileName()
                              + QStringLiteral(".XXXXXX"));
    if (!tymczasowy.open())
        return blad();
    // Only the name is needed from here on, as the printer opens the file itself. The object still
    // removes the file on every failing return.
    tymczasowy.close();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tymczasowy.fileName());
    printer.setCreator(QStringLiteral("VELMO"));
    ustawStroneDrukarki(printer);
    QPainter p;
    if (!p.begin(&printer))
        return blad();
    const QSize strona = printer.pageLayout().fullRectPixels(printer.resolution()).size();
    const int stron = Rysuj(
            p, [&printer] { return printer.newPage(); }, false, strona, printer.resolution());
    // The painter is ended first because the document is completed only then; checking the size
    // earlier could see an unfinished file.
    if (!p.end() || stron == 0 || QFileInfo(tymczasowy.fileName()).size() == 0)
        return blad();
    std::error_code ec;
    // Up to this step an existing file under the target name is untouched; the rename replaces it
    // in one go.
    std::filesystem::rename(QFile::encodeName(tymczasowy.fileName()).constData(),
                            QFile::encodeName(plik).constData(), ec);
    if (ec)
        return blad();
    // The file now bears its final name, so the automatic removal under the temporary one is
    // switched off.
    tymczasowy.setAutoRemove(false);
    return true;
}
