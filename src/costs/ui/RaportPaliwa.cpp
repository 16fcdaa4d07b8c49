/*
 * Runs the fuel report window, from choosing vehicles and dates to the finished grid and its
 * exports. CalcBtnClick checks the input and starts the report object, which works on the data
 * source shown by the grid and calls PoWyznaceniu when done. From a grid row the user can open the
 * operation report for that vehicle and its invoice period. One instance is shared through
 * ONW_RaportPaliwa: closing only hides it, and the column layout is saved when it is destroyed.
 * The vehicle picker, the lookup by SN and today's date are replaceable functions that get their
 * defaults in the constructor.
 */
#include "costs/ui/RaportPaliwa.h"

#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEV.h"
#include "events/Progress2.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/GridXlsx.h"
#include "reporting/ui/output/PasmaNaglowka.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

// Filled by the factory in registerFuelReportWindow and set back to null by the destructor, so a
// later request builds a new window.
TONW_RaportPaliwa *ONW_RaportPaliwa = nullptr;

namespace {

// Reading and saving the layout must use the same section name, or a saved layout would not be
// found again.
const QString kRplSekcjaUkladu = QStringLiteral("ReportGridBandedTableView");
const QString kRplBladZapisu = QStringLiteral(
        "Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie nie jest używany przez inną "
        "aplikację");
const QString kRplTytulBledu = QStringLiteral("Błąd zapisu pliku");

// "yyyy-mm-dd hh:nn" of a date-time.
QString rplDataMinuty(TDateTime t)
{
    // The first 16 characters are 10 for the date, a space and 5 for hours and minutes; the rest
    // is cut off.
    return QString::fromLatin1(Robocze::DataCzasTekst(t)).left(16);
}

} // namespace

TONW_RaportPaliwa::TONW_RaportPaliwa(QWidget *parent)
    : QWidget(parent)
{
    // FormCreate
    setObjectName(QStringLiteral("NW_RaportPaliwa"));
    setWindowTitle(QStringLiteral("Raport Paliwa (beta)"));
    setWindowFlag(Qt::Window);
    // The report keeps working on this source, which is a child of the window. Members are
    // destroyed before Qt deletes the children, so the source outlives m_raport.
    m_zrodlo = new RaportPaliwa::TReportDataSource(this);
    m_raport = std::make_unique<RaportPaliwa::TFuelReport>(m_zrodlo);
    m_raport->PoWyznaczeniu = [this] {
        PoWyznaczeniu();
    };
    // Called with vehicle i of n, counted from 1. The first call sets the range and shows the
    // progress window, the last one closes it; with a single vehicle one call does both. User
    // input stays excluded while events are processed, so no click can interfere with the running
    // computation.
    m_raport->Postep = [](int i, int n) {
        if (!OProgress2)
            return;
        if (i == 1) {
            OProgress2->UstawZakres(0, n);
            OProgress2->Show();
        }
        OProgress2->UstawPozycje(i);
        if (i >= n)
            OProgress2->Close();
        // the window keeps painting while the vehicles are computed
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };

    auto *gora = new QHBoxLayout;
    gora->setContentsMargins(6, 3, 6, 3);
    gora->setSpacing(6);
    m_pojazd = new QLineEdit(this);
    m_pojazd->setObjectName(QStringLiteral("ePojazd"));
    m_pojazd->setReadOnly(true);
    m_pojazd->setPlaceholderText(QStringLiteral("Wybierz pojazdy"));
    m_pojazd->setMinimumWidth(180);
    // The read-only field works as a button: eventFilter turns a mouse release on it into
    // ePojazdClick.
    m_pojazd->installEventFilter(this);
    m_pojazd->setCursor(Qt::PointingHandCursor);
    gora->addWidget(m_pojazd);
    gora->addWidget(new QLabel(QStringLiteral("Od:"), this));
    m_od = new TWprowadzDate(this);
    m_od->setObjectName(QStringLiteral("eOd"));
    gora->addWidget(m_od);
    gora->addWidget(new QLabel(QStringLiteral("Do:"), this));
    m_do = new TWprowadzDate(this);
    m_do->setObjectName(QStringLiteral("eDo"));
    gora->addWidget(m_do);
    m_wyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    m_wyznacz->setObjectName(QStringLiteral("CalcBtn"));
    connect(m_wyznacz, &QPushButton::clicked, this, &TONW_RaportPaliwa::CalcBtnClick);
    gora->addWidget(m_wyznacz);
    m_przelicz = new QCheckBox(QStringLiteral("Przelicz"), this);
    m_przelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    gora->addWidget(m_przelicz);
    gora->addStretch(1);
    m_pdf = new QPushButton(QStringLiteral("PDF"), this);
    m_pdf->setObjectName(QStringLiteral("pdfExportBtn"));
    connect(m_pdf, &QPushButton::clicked, this, &TONW_RaportPaliwa::pdfExportBtnClick);
    gora->addWidget(m_pdf);
    m_xls = new QPushButton(QStringLiteral("XLS"), this);
    m_xls->setObjectName(QStringLiteral("xlsExportBtn"));
    connect(m_xls, &QPushButton::clicked, this, &TONW_RaportPaliwa::xlsExportBtnClick);
    gora->addWidget(m_xls);

    m_strony = new QTabWidget(this);
    m_strony->setObjectName(QStringLiteral("PageControl"));
    auto *strona = new QWidget(m_strony);
    auto *ls = new QVBoxLayout(strona);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->setSpacing(0);
    m_siatka = new velmo::ReportGridView(strona);
    m_siatka->setObjectName(QStringLiteral("ReportGrid"));
    // Needs m_siatka and creates m_pasma, so it stands between the grid's creation and the layout
    // lines that add both.
    UtworzKolumny();
    ls->addWidget(m_pasma);
    ls->addWidget(m_siatka);
    m_strony->addTab(strona, QStringLiteral("Raport"));

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addLayout(gora);
    l->addWidget(m_strony, 1);

    m_menu = new QMenu(this);
    m_menu->addAction(QStringLiteral("Raport eksploatacji"), this,
                      &TONW_RaportPaliwa::dxGridGoToExplBtnClick)
            ->setObjectName(QStringLiteral("dxGridGoToExplBtn"));
    QTableView *t = m_siatka->table();
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(t, &QWidget::customContextMenuRequested, this,
            &TONW_RaportPaliwa::ReportGridContextPopup);

    // An empty list means "cancelled" to ePojazdClick, so without the selection window a click
    // changes nothing.
    WybierzPojazdy = [](const std::vector<std::int32_t> &lista) {
        if (!OWyborPojazdow2)
            return std::vector<std::int32_t>{};
        return velmo::wybierzWielePojazdow(OWyborPojazdow2->Dane, lista,
                                           [] { OWyborPojazdow2->exec(); });
    };
    // Returns -1 when there is no cache to ask.
    IdPojazduZSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : -1;
    };
    Dzis = [] {
        return velmo::today();
    };
    // Goes through the window's own Dzis at each call instead of copying it, so replacing that
    // function later changes the date for the report as well.
    m_raport->Dzis = [this] {
        return Dzis();
    };

    // The period starts as the current week up to today; floor drops the time of day.
    m_od->UstawDate(std::floor(PomoceEV::PoczatekTygodnia()));
    m_do->UstawDate(std::floor(PomoceEV::Teraz()));
    QDir().mkpath(QFileInfo(PlikUkladu()).absolutePath());
    // Must follow UtworzKolumny, so that a saved layout is applied over the default column widths
    // and not the other way round.
    CzytajUklad();
    resize(1200, 520);
}

// The layout is saved first, while the grid still has its model and columns. Detaching the model
// afterwards means the grid doesn't depend on the order in which Qt deletes the window's children.
TONW_RaportPaliwa::~TONW_RaportPaliwa()
{
    // FormDestroy
    ZapiszUklad();
    m_siatka->setModel(nullptr);
    // The test keeps a second instance from clearing the pointer to the shared one.
    if (ONW_RaportPaliwa == this)
        ONW_RaportPaliwa = nullptr;
}

QString TONW_RaportPaliwa::PlikUkladu()
{
    return velmo::programPath(QStringLiteral("raporty/RaportPaliwa/grid.ini"));
}

// Sets up the grid's columns and the band row above them. The model has to be set first, because
// the header has no sections to resize without it.
void TONW_RaportPaliwa::UtworzKolumny()
{
    m_siatka->setModel(m_zrodlo);
    m_siatka->setHeaderColumnMenu(true);
    m_siatka->setGroupingEnabled(false);
    m_siatka->applyLayout();
    QHeaderView *h = m_siatka->table()->horizontalHeader();
    h->setSectionsMovable(true);
    h->setMinimumSectionSize(80);
    const auto &k = RaportPaliwa::Kolumny();
    for (int id = 0; id < int(k.size()); ++id) {
        // A negative result means the source has no such column at present; its width is skipped.
        const int c = m_zrodlo->columnOf(id);
        if (c >= 0)
            h->resizeSection(c, k[std::size_t(id)].Szerokosc);
    }
    std::vector<TPasmoNaglowka> pasma;
    // Collects each band's first and last column id and the sum of their widths: columns 3, 4 and
    // 5 with widths 80, 90 and 100 give 3, 5 and 270. Only the two ends are kept, so the columns
    // of a band must have consecutive ids. A band without columns keeps -1 as its first.
    for (int b = 0; b < int(RaportPaliwa::NazwyPasm().size()); ++b) {
        TPasmoNaglowka p;
        p.Nazwa = RaportPaliwa::NazwyPasm()[b];
        p.Pierwsza = -1;
        for (int id = 0; id < int(k.size()); ++id)
            if (k[std::size_t(id)].Pasmo == b) {
                if (p.Pierwsza < 0)
                    p.Pierwsza = id;
                p.Ostatnia = id;
                p.Szerokosc += k[std::size_t(id)].Szerokosc;
            }
        pasma.push_back(p);
    }
    m_pasma = new TPasmaNaglowka(m_siatka, pasma, m_siatka->parentWidget());
    m_pasma->setObjectName(QStringLiteral("PasmaRaportu"));
}

void TONW_RaportPaliwa::CzytajUklad()
{
    // Without a saved file the widths from UtworzKolumny stay in force.
    if (QFileInfo::exists(PlikUkladu()))
        m_siatka->restoreLayoutIni(PlikUkladu(), kRplSekcjaUkladu);
}

void TONW_RaportPaliwa::ZapiszUklad()
{
    // Makes sure the folder exists at the moment of saving, which may be long after the
    // constructor created it; mkpath succeeds when it is already there.
    QDir().mkpath(QFileInfo(PlikUkladu()).absolutePath());
    m_siatka->saveLayoutIni(PlikUkladu(), kRplSekcjaUkladu);
}

// --- showing
// --------------------------------------------------------------------------------------

void TONW_RaportPaliwa::showEvent(QShowEvent *e)
{
    FormShow();
    QWidget::showEvent(e);
}

void TONW_RaportPaliwa::closeEvent(QCloseEvent *e)
{
    // Only takes the window off the bar. The object stays alive, so the chosen vehicles, dates and
    // rows are still there when it is shown again.
    FormClose();
    // kept for the rest of the program: closing hides it
    e->accept();
}

void TONW_RaportPaliwa::FormShow()
{
    velmo::registerOnWindowBar(this, QStringLiteral("Raport Paliwa"), false, kRodzajOkna);
    velmo::placeUnderMainWindow(this);
    // The window can be shown again while a computation is running; the button must then stay
    // disabled until PoWyznaceniu enables it.
    if (!m_raport->Zajety())
        m_wyznacz->setEnabled(true);
}

void TONW_RaportPaliwa::FormClose()
{
    velmo::unregisterFromWindowBar(this);
}

// --- the vehicles and the period
// --------------------------------------------------------------------

void TONW_RaportPaliwa::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    // The report holds the list itself, and the field shows just its size. Moving the cursor to 0
    // keeps the start of the text visible when the field is narrow.
    m_raport->UstawPojazdy(ids);
    m_pojazd->setText(QStringLiteral("Wybranych pojazdów: %1").arg(ids.size()));
    m_pojazd->setCursorPosition(0);
}

void TONW_RaportPaliwa::UstawOkres(TDateTime od, TDateTime doKonca)
{
    // Both ends are cut to whole days; CalcBtnClick later extends the end to cover its whole day.
    m_od->UstawDate(std::floor(od));
    m_do->UstawDate(std::floor(doKonca));
}

void TONW_RaportPaliwa::ePojazdClick()
{
    // The list must not change under a running computation, so the click is ignored until it ends.
    if (m_raport->Zajety() || !WybierzPojazdy)
        return;
    const std::vector<std::int32_t> ids = WybierzPojazdy(m_raport->Pojazdy());
    if (ids.empty())
        return; // cancelled
    UstawPojazdy(ids);
}

bool TONW_RaportPaliwa::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_pojazd && e->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        // The release is used up here and doesn't reach the line edit.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// --- the computation
// ------------------------------------------------------------------------------

void TONW_RaportPaliwa::CalcBtnClick()
{
    if (m_raport->Zajety())
        return;
    const TDateTime od = std::floor(m_od->PobierzDate());
    const TDateTime doKonca = std::floor(m_do->PobierzDate());
    // Rejects negative dates, an end after today and an end before the start. The same day at both
    // ends passes and gives a report for one day.
    if (od < 0 || doKonca < 0 || doKonca > std::floor(Dzis()) || doKonca < od) {
        velmo::ui().showMessage(QStringLiteral("Zły zakres dat"), QString(),
                                velmo::MessageKind::Warning);
        return;
    }
    if (m_raport->Pojazdy().empty()) {
        velmo::ui().showMessage(QStringLiteral("Nie wybrano pojazdów"), QString(),
                                velmo::MessageKind::Warning);
        return;
    }
    m_raport->S = od;
    // Makes the end day inclusive: midnight plus 86399 of 86400 seconds is 23:59:59 of that day.
    m_raport->E = doKonca + 86399.0 / 86400.0;
    // Disabled before the computation starts, because PoWyznaceniu enables it again; if that
    // happened within the call, disabling afterwards would leave the button off.
    m_wyznacz->setEnabled(false);
    m_raport->Wyznacz(m_przelicz->isChecked());
}

void TONW_RaportPaliwa::PoWyznaczeniu()
{
    m_siatka->table()->viewport()->update();
    m_pasma->update();
    m_wyznacz->setEnabled(true);
    // Recomputing is asked for one run at a time, so the box is cleared after each.
    m_przelicz->setChecked(false);
}

// --- the operation report
// ---------------------------------------------------------------------------

void TONW_RaportPaliwa::ReportGridContextPopup(const QPoint &p)
{
    // The position is relative to the table's viewport, which is what indexAt expects and what
    // mapToGlobal below starts from.
    const QModelIndex i = m_siatka->table()->indexAt(p);
    // The view may order its rows through a proxy, so the clicked index is translated to the
    // source before its row is kept.
    const QModelIndex z = i.isValid() && m_siatka->proxy() ? m_siatka->proxy()->mapToSource(i) : i;
    // The menu action receives no row, so it is remembered here. A click outside the rows stores
    // -1, which OtworzRaportEksploatacji ignores.
    m_wierszMenu = z.isValid() && m_zrodlo->rowCount() > 0 ? z.row() : -1;
    m_menu->popup(m_siatka->table()->viewport()->mapToGlobal(p));
}

void TONW_RaportPaliwa::dxGridGoToExplBtnClick()
{
    OtworzRaportEksploatacji(m_wierszMenu);
}

void TONW_RaportPaliwa::OtworzRaportEksploatacji(int wiersz)
{
    // Takes a row of the source, not of the view. The upper bound matters too, since the rows may
    // have changed after the menu was opened.
    if (wiersz < 0 || wiersz >= int(m_zrodlo->Wiersze().size()))
        return;
    const RaportPaliwa::TReportRec &r = m_zrodlo->Wiersze()[std::size_t(wiersz)];
    const std::int32_t id = IdPojazduZSN ? IdPojazduZSN(r.SN) : -1;
    // Created on first use without a parent and kept in the global pointer, so later calls reuse
    // the same window.
    if (!ORaportOgolny)
        ORaportOgolny = new TOEV_RaportOgolny();
    // Two minutes as a part of a day. Both ends move by it, so the length stays the same: 08:00 to
    // 10:30 becomes 08:02 to 10:32.
    const TDateTime dwieMinuty = 2.0 / 1440.0;
    ORaportOgolny->UstawPojazd(id);
    ORaportOgolny->UstawOkres(r.PoczatekFaktur + dwieMinuty, r.KoniecFaktur + dwieMinuty);
    // Set after UstawPojazd, so the name from the report row is the one left in the field; an
    // empty name leaves the field alone.
    if (!r.Nazwa.isEmpty()) {
        ORaportOgolny->ePojazd()->setText(r.Nazwa);
        ORaportOgolny->ePojazd()->setCursorPosition(0);
    }
    // With the function inactive the operation report is already prepared, but it is neither shown
    // nor computed.
    if (!velmo::CzyFunkcjaAktywna(kFunkcjaRaportuEksploatacji))
        return;
    ORaportOgolny->show();
    ORaportOgolny->bWyznaczClick();
    ORaportOgolny->OdswiezWidoki();
}

// --- exports
// ------------------------------------------------------------------------------------------

QStringList TONW_RaportPaliwa::TytulyWydruku() const
{
    return {QStringLiteral("Wygenerowany przez: GPS VELMO"), QStringLiteral("Raport paliwa"),
            QStringLiteral("Okres: od ") + rplDataMinuty(m_od->PobierzDate())
                    + QStringLiteral(" do ") + rplDataMinuty(m_do->PobierzDate())};
}

bool TONW_RaportPaliwa::EksportujPDF(const QString &plik)
{
    TOQarn_WydrukExportPDF w;
    w.Poziomo = true;
    w.Kompozycja = {m_siatka};
    w.Kontrolka = m_siatka;
    w.DopasujSzerokosc = true;
    w.Tytuly = TytulyWydruku();
    // The error text is handed to the exporter, so this method shows no message of its own and
    // only passes on the result.
    w.KomunikatBledu = std::make_pair(kRplBladZapisu, kRplTytulBledu);
    return w.EksportujPDF(plik);
}

bool TONW_RaportPaliwa::EksportujXLS(const QString &plik)
{
    QString blad;
    // The bands go into the sheet along with the grid, so the workbook keeps the same grouping of
    // columns as the window.
    if (!velmo::writeXlsx(velmo::gridSheet(*m_siatka, m_pasma->PasmaArkusza()), plik, &blad)) {
        velmo::ui().showMessage(kRplBladZapisu, kRplTytulBledu, velmo::MessageKind::Error);
        return false;
    }
    return true;
}

void TONW_RaportPaliwa::pdfExportBtnClick()
{
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Eksport do PDF"),
                                                    QStringLiteral("Pliki pdf (*.pdf)"),
                                                    QStringLiteral("pdf"));
    // An empty name means the file choice was cancelled, and the export isn't tried. The document
    // is opened only after a successful write.
    if (plik.isEmpty() || !EksportujPDF(plik))
        return;
    velmo::ui().openDocument(plik);
}

void TONW_RaportPaliwa::xlsExportBtnClick()
{
    // an XLSX workbook: its content under an ".xls" name makes spreadsheet programs refuse it
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Eksport do Excel"),
                                                    QStringLiteral("Pliki xlsx (*.xlsx)"),
                                                    QStringLiteral("xlsx"));
    if (plik.isEmpty() || !EksportujXLS(plik))
        return;
    velmo::ui().openDocument(plik);
}

namespace velmo {

void registerFuelReportWindow()
{
    // The owner counts only when the window is first built; later calls return the existing one,
    // whatever owner they pass.
    registerCommandWindow(QStringLiteral("TONW_RaportPaliwa"), [](QWidget *owner) -> QWidget * {
        if (!ONW_RaportPaliwa)
            ONW_RaportPaliwa = new TONW_RaportPaliwa(owner);
        return ONW_RaportPaliwa;
    });
}

} // namespace velmo
