/*
 * Builds a window that turns cached per-driver daily sums into a pivot of working times, which can
 * be written to PDF or XLSX or printed. A run starts in bWyznaczClick, which clears the rows and
 * asks for the download, and ends in PoPobraniu, which reads the sums, computes the rows and
 * redraws. The engine reads the rows, and one model over it feeds both the grid and the field
 * chooser, so a change to the rows must be followed by OdswiezPrzestawna. Data and the vehicle
 * picker are reached through replaceable functions, and the disabled "Wyznacz" button doubles as
 * the busy flag.
 */
#include "costs/ui/RaportCzasuPracyId.h"

#include "core/RoboczePliki.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "events/PodsumowanieOgolne.h"
#include "events/PomoceEV.h"
#include "platform/UiServices.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/pivot/PivotExport.h"
#include "reporting/ui/pivot/PivotFieldChooser.h"
#include "reporting/ui/pivot/PivotView.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace velmo;

// Set by the command's factory and cleared by the destructor, so a non-null value means that the
// window still exists, even if it is closed.
TOEV_RaportDallas2 *OEV_RaportDallas2 = nullptr;

namespace {

const QString kRcpiWybierz = QStringLiteral("Wybierz pojazdy");
const QString kRcpiBladZapisu = QStringLiteral(
        "Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie nie jest używany przez inną "
        "aplikację");
const QString kRcpiTytulBledu = QStringLiteral("Błąd zapisu pliku");
constexpr int kRcpiWindowKind = 56;

// The program's own services of the window.
TOEV_RaportDallas2::Uslugi rcpiProgramServices()
{
    TOEV_RaportDallas2::Uslugi u;
    u.Download = [](const QByteArray &vehicles, std::int32_t firstDay, std::int32_t lastDay,
                    bool recalculate, std::function<void()> done) {
        // The callback has to run here too: it is what computes the report and enables "Wyznacz"
        // again.
        if (!OEventyToLocalCache) {
            if (done)
                done(); // no download queue: the cache as it is
            return;
        }
        // the per-driver sums (kind 3): the whole vehicle's carries identifier 0
        OEventyToLocalCache->DodajZadanieSum(false, true, vehicles, firstDay, lastDay, 0, 0, 0,
                                             recalculate, std::move(done),
                                             QStringLiteral("Raport czasu pracy"), 1);
    };
    u.ReadSums = [](const QByteArray &vehicles, std::int32_t firstDay, std::int32_t lastDay,
                    std::vector<TRekSumaDzienna2> &sums) {
        TOEventyToLocalCache::WczytajSumyDzienne(vehicles, sums, firstDay, lastDay, false, true,
                                                 false);
    };
    u.ChooseVehicles = [](const std::vector<std::int32_t> &chosen) {
        return wybierzPojazdyWspolne(chosen);
    };
    u.VehicleSN = [](std::int32_t id) {
        // Without the cache the answer is 0, which bWyznaczClick treats as a vehicle to leave out.
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    u.Names = TWorkTimeIdNames::Program();
    return u;
}

QToolButton *rcpiToolButton(QWidget *parent, const char *name, const QString &text,
                            const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(26);
    return b;
}

} // namespace

TOEV_RaportDallas2::TOEV_RaportDallas2(QWidget *parent)
    : TOEV_RaportDallas2(parent, rcpiProgramServices())
{}

// The number in m_alive is never read; only the lifetime of the shared pointer counts.
TOEV_RaportDallas2::TOEV_RaportDallas2(QWidget *parent, Uslugi uslugi)
    : QWidget(parent, Qt::Window)
    , m_uslugi(std::move(uslugi))
    , m_alive(std::make_shared<int>(0))
{
    setObjectName(QStringLiteral("EV_RaportDallas2"));
    setWindowTitle(QStringLiteral("Raport czasu pracy (identyfikacja)"));
    resize(1000, 600);
    FormCreate();
}

// Called once from the constructor. The order follows the dependencies: rows, engine, controls,
// then the model over the engine and the two views on that model.
void TOEV_RaportDallas2::FormCreate()
{
    m_rows = std::make_unique<TDXGridDataSource_RekEkran>();
    m_engine = std::make_unique<pivot::PivotEngine>();
    // The engine gets a plain pointer while the window owns the rows. m_rows is declared before
    // m_engine, so the engine is destroyed first.
    m_engine->setSource(m_rows.get());
    BuildWorkTimeIdPivotFields(*m_engine);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(5, 5, 5, 5);
    root->setSpacing(5);
    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    root->addLayout(top);

    ePojazdy = new QLineEdit(kRcpiWybierz, this);
    ePojazdy->setObjectName(QStringLiteral("ePojazdy"));
    ePojazdy->setReadOnly(true);
    ePojazdy->setCursor(Qt::PointingHandCursor);
    ePojazdy->setMinimumWidth(170);
    QFont bold = ePojazdy->font();
    bold.setBold(true);
    ePojazdy->setFont(bold);
    // A line edit has no clicked signal, so eventFilter catches the mouse release and opens the
    // vehicle picker.
    ePojazdy->installEventFilter(this);
    top->addWidget(ePojazdy);

    eOdD = new TWprowadzDate(this);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eDoD = new TWprowadzDate(this);
    eDoD->setObjectName(QStringLiteral("eDoD"));
    TWprowadzDate::PowiazOkres(eOdD, nullptr, eDoD, nullptr);
    // Wide enough for a full date in the current font, plus 34 pixels for the rest of the control.
    for (TWprowadzDate *d : {eOdD, eDoD})
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")) + 34);
    top->addWidget(new QLabel(QStringLiteral("Od:"), this));
    top->addWidget(eOdD);
    top->addWidget(new QLabel(QStringLiteral("Do:"), this));
    top->addWidget(eDoD);
    // the previous calendar month, from its first day 00:00 to its last day 23:59
    UstawOkres(PomoceEV::PoczatekPoprzedniegoMiesiaca(), PomoceEV::KoniecPoprzedniegoMiesiaca());

    ColumnsBtn = rcpiToolButton(this, "ColumnsBtn", QStringLiteral("Kolumny"),
                                QStringLiteral("Wybierz wyświetlane kolumny"));
    PdfBtn = rcpiToolButton(this, "PdfBtn", QStringLiteral("PDF"),
                            QStringLiteral("Eksport do PDF"));
    xlsBtn = rcpiToolButton(this, "xlsBtn", QStringLiteral("Excel"),
                            QStringLiteral("Eksport do Excel"));
    PrintBtn = rcpiToolButton(this, "PrintBtn", QStringLiteral("Drukuj"),
                              QStringLiteral("Wydruk bezpośredni"));
    connect(ColumnsBtn, &QToolButton::clicked, this, &TOEV_RaportDallas2::ColumnsBtnClick);
    // The lambdas drop the bool that these two handlers return to direct callers.
    connect(PdfBtn, &QToolButton::clicked, this, [this] { PdfBtnClick(); });
    connect(xlsBtn, &QToolButton::clicked, this, [this] { xlsBtnClick(); });
    connect(PrintBtn, &QToolButton::clicked, this, &TOEV_RaportDallas2::PrintBtnClick);
    for (QToolButton *b : {ColumnsBtn, PdfBtn, xlsBtn, PrintBtn})
        top->addWidget(b);
    top->addStretch(1);
    cbPrzelicz = new QCheckBox(QStringLiteral("Przelicz"), this);
    cbPrzelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    top->addWidget(cbPrzelicz);
    bWyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    bWyznacz->setFont(bold);
    bWyznacz->setMinimumWidth(90);
    connect(bWyznacz, &QPushButton::clicked, this, &TOEV_RaportDallas2::bWyznaczClick);
    top->addWidget(bWyznacz);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    root->addWidget(PageControl, 1);
    // Parented to the window, yet the destructor deletes it by hand, because it refers to the
    // engine.
    m_pivotModel = new pivot::PivotModel(*m_engine, this);
    PivotGrid = new pivot::PivotView(PageControl);
    PivotGrid->setObjectName(QStringLiteral("PivotGrid"));
    PivotGrid->setModel(m_pivotModel);
    PageControl->addTab(PivotGrid, QStringLiteral("Szczegóły"));

    // the pivot's customisation form, beside the window
    Customization = new pivot::PivotFieldChooser(this);
    Customization->setWindowFlag(Qt::Tool);
    Customization->setObjectName(QStringLiteral("PivotGridCustomization"));
    Customization->setWindowTitle(QStringLiteral("Wybierz wyświetlane kolumny"));
    Customization->setModel(m_pivotModel);
    Customization->arrangeInThirds();
    Customization->hide();

    // The first build runs on an empty row set, so the views start with the fields laid out and no
    // data.
    m_pivotModel->rebuild();
}

TOEV_RaportDallas2::~TOEV_RaportDallas2()
{
    // From here on a download callback that is still waiting finds its weak pointer expired and
    // does nothing.
    m_alive.reset();
    // the views let go of the rows before they are freed
    Customization->setModel(nullptr);
    PivotGrid->setModel(nullptr);
    // Left to the parent, the model would be deleted only in the base class destructor, after
    // m_engine and m_rows are already gone.
    delete m_pivotModel;
    m_pivotModel = nullptr;
    // Checked because a window created directly, not by the factory, must not clear the pointer to
    // another one.
    if (OEV_RaportDallas2 == this)
        OEV_RaportDallas2 = nullptr;
}

// --- state -------------------------------------------------------------------------------------

TDateTime TOEV_RaportDallas2::PierwszaData() const
{
    return eOdD->PobierzDate();
}

TDateTime TOEV_RaportDallas2::OstatniaData() const
{
    return eDoD->PobierzDate();
}

// Cuts the time of day off both ends: a last date of 45961.999 is set as 45961, which still means
// the whole of that day because the period is counted in full days.
void TOEV_RaportDallas2::UstawOkres(TDateTime first, TDateTime last)
{
    eOdD->UstawDate(std::floor(first));
    eDoD->UstawDate(std::floor(last));
}

// The button's enabled state is the only record of a running download. Disabling it for another
// reason would make the window look busy.
bool TOEV_RaportDallas2::Zajety() const
{
    return !bWyznacz->isEnabled();
}

// Only stores the choice and shows its size; rows computed for earlier vehicles stay until the
// caller clears them.
void TOEV_RaportDallas2::UstawPojazdy(const std::vector<std::int32_t> &vehicles)
{
    m_vehicles = vehicles;
    ePojazdy->setText(QStringLiteral("Ilość wybranych: ") + QString::number(m_vehicles.size()));
    ePojazdy->setCursorPosition(0);
}

// --- showing -----------------------------------------------------------------------------------

void TOEV_RaportDallas2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. Registering and placing are done only when the program shows the window, so a
    // restore does not move it.
    if (event->spontaneous())
        return;
    registerOnWindowBar(this, windowTitle(), false, kRcpiWindowKind);
    placeUnderMainWindow(this);
}

void TOEV_RaportDallas2::closeEvent(QCloseEvent *event)
{
    unregisterFromWindowBar(this);
    // The field chooser is a separate tool window, so it is hidden along with this one.
    Customization->hide();
    QWidget::closeEvent(event);
}

// Handles only a left button release on the vehicle field, and consumes it. Everything else goes
// on to the base class.
bool TOEV_RaportDallas2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ePojazdy && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        ePojazdyClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Needed after every change to m_rows, since the model keeps its built layout until it is rebuilt.
void TOEV_RaportDallas2::OdswiezPrzestawna()
{
    m_pivotModel->rebuild();
    PivotGrid->viewport()->update();
}

// --- choosing and computing ----------------------------------------------------------------------

void TOEV_RaportDallas2::ePojazdyClick()
{
    if (!m_uslugi.ChooseVehicles)
        return;
    // Cancelling gives no value and leaves both the choice and the rows alone. An empty list is a
    // valid answer and replaces the choice.
    const std::optional<std::vector<std::int32_t>> chosen = m_uslugi.ChooseVehicles(m_vehicles);
    if (!chosen)
        return;
    // The rows belong to the previous vehicles, so they go before the new choice is shown.
    m_rows->Clear();
    OdswiezPrzestawna();
    UstawPojazdy(*chosen);
}

// Starts a run: takes the vehicles, days and the recalculation flag from the controls, then hands
// over to PoPobraniu through the callback. Without vehicles, or while a run is under way, it does
// nothing.
void TOEV_RaportDallas2::bWyznaczClick()
{
    if (m_vehicles.empty() || Zajety())
        return;
    m_rows->Clear();
    OdswiezPrzestawna();
    QByteArray vehicles;
    // Builds the comma-separated list of serial numbers, leaving out vehicles without a positive
    // one: 12, 0 and 30 give "12,30". If none is left the list is empty, and PoPobraniu then skips
    // the reading.
    for (std::int32_t id : m_vehicles) {
        const std::int32_t sn = m_uslugi.VehicleSN ? m_uslugi.VehicleSN(id) : 0;
        if (sn <= 0)
            continue;
        if (!vehicles.isEmpty())
            vehicles += ',';
        vehicles += QByteArray::number(sn);
    }
    const std::int32_t firstDay = std::int32_t(std::floor(PierwszaData()));
    const std::int32_t lastDay = std::int32_t(std::floor(OstatniaData()));
    const bool recalculate = cbPrzelicz->isChecked();
    // a second "Wyznacz" waits for this download to end
    bWyznacz->setEnabled(false);
    // A weak copy, so that the waiting callback does not itself keep the marker alive after the
    // window is gone.
    std::weak_ptr<int> alive = m_alive;
    // The list and the days are captured by value. The sums read later are therefore those that
    // were requested, even if the controls change during the download.
    auto done = [this, alive, vehicles, firstDay, lastDay] {
        if (!alive.expired())
            PoPobraniu(vehicles, firstDay, lastDay);
    };
    // The callback may run before this call returns, as it does when there is no queue, so the
    // button has to be disabled beforehand.
    if (m_uslugi.Download)
        m_uslugi.Download(vehicles, firstDay, lastDay, recalculate, std::move(done));
    else
        done();
    // Recalculation applies to one run only and must be ticked again for the next. The value for
    // this run was read above.
    cbPrzelicz->setChecked(false);
}

// Second half of a run, reached through the callback or directly when no download function is set.
void TOEV_RaportDallas2::PoPobraniu(const QByteArray &vehicles, std::int32_t firstDay,
                                    std::int32_t lastDay)
{
    // Enables the button in its destructor, so it happens on every way out, exceptions included.
    // Otherwise Zajety would stay true and no further run could start.
    struct Przywroc
    {
        QPushButton *b;
        ~Przywroc() { b->setEnabled(true); }
    } przywroc{bWyznacz};
    std::vector<TRekSumaDzienna2> sums;
    // the cache reader takes both days in: the last date's day is the period's last
    if (m_uslugi.ReadSums && !vehicles.isEmpty())
        m_uslugi.ReadSums(vehicles, firstDay, lastDay, sums);
    // Runs even when nothing was read; the calculation then gets an empty list.
    ObliczRaportCzasuPracyId(sums, *m_rows, m_uslugi.Names);
    OdswiezPrzestawna();
}

// --- the pivot -----------------------------------------------------------------------------------

void TOEV_RaportDallas2::ColumnsBtnClick()
{
    // The button works as a switch: a second press hides the chooser.
    if (Customization->isVisible()) {
        Customization->hide();
        return;
    }
    // from 500 pixels left of the work area's right edge to that edge, from the window's top down
    const QScreen *s = screen();
    // The fixed rectangle stands in when no screen is reported.
    const QRect work = s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
    const int top = std::max(work.top(), frameGeometry().top());
    // With a work area of 1920 by 1040 at 0,0 the left edge is 1919 - 500 = 1419. A window top of
    // 100 gives a height of 1039 - 100 = 939; a top of 900 would leave 139, so the minimum of 200
    // applies.
    Customization->setGeometry(work.right() - 500, top, 500, std::max(200, work.bottom() - top));
    Customization->show();
    Customization->raise();
}

// --- outputs -----------------------------------------------------------------------------------

void TOEV_RaportDallas2::PrzygotujWydruk(TOQarn_WydrukExportPDF &w) const
{
    // Fills the job for both the PDF and the print, so the two share layout and titles. The titles
    // take the dates that stand in the controls at the time of the call.
    w.Poziomo = false;
    w.Kompozycja = {PivotGrid};
    w.Kontrolka = PivotGrid;
    w.KatalogProgramu = Robocze::KatalogProgramu();
    w.Tytuly = WorkTimeIdPrintTitles(PierwszaData(), OstatniaData());
}

bool TOEV_RaportDallas2::PdfBtnClick()
{
    const QString file
            = ui().chooseSaveFile(QStringLiteral("Eksport do PDF"),
                                  QStringLiteral("Pliki pdf (*.pdf)"), QStringLiteral("pdf"));
    // An empty name means that the user cancelled the file dialog.
    if (file.isEmpty())
        return false;
    TOQarn_WydrukExportPDF w;
    PrzygotujWydruk(w);
    // The document is opened only after a successful export, and true is returned only then.
    if (!w.EksportujPDF(file))
        return false;
    ui().openDocument(file);
    return true;
}

bool TOEV_RaportDallas2::xlsBtnClick()
{
    // an XLSX workbook: the binary XLS form has no writer here
    const QString file
            = ui().chooseSaveFile(QStringLiteral("Eksport do Excel"),
                                  QStringLiteral("Pliki xlsx (*.xlsx)"), QStringLiteral("xlsx"));
    if (file.isEmpty())
        return false;
    QString error;
    // Exports from the engine rather than from the grid widget, so the file follows the pivot's
    // data and not what is scrolled into view.
    if (!pivot::exportPivotXlsx(*m_engine, file, &error)) {
        ui().showMessage(kRcpiBladZapisu, kRcpiTytulBledu, MessageKind::Error);
        return false;
    }
    ui().openDocument(file);
    return true;
}

void TOEV_RaportDallas2::PrintBtnClick()
{
    TOQarn_WydrukExportPDF w;
    PrzygotujWydruk(w);
    // A replacement preview receives a reference to a local object, so it must be finished with it
    // when it returns.
    if (PokazPodglad)
        PokazPodglad(w);
    else
        w.Podglad();
}

namespace velmo {

void registerWorkTimeIdReportWindow()
{
    registerCommandWindow(QStringLiteral("TOEV_RaportDallas2"), [](QWidget *owner) -> QWidget * {
        // The owner matters only when the window is created; later calls return the same one.
        // After the window is destroyed the pointer is null again and the next call builds a new
        // one.
        if (!OEV_RaportDallas2)
            OEV_RaportDallas2 = new TOEV_RaportDallas2(owner);
        return OEV_RaportDallas2;
    });
}

} // namespace velmo
