/*
 * Runs the per diem window: the user picks drivers and a period, their events are downloaded, the
 * amounts computed, and the result shown as a pivot, two grids and closable pages of driver
 * details. The button handler freezes the period and starts the download, whose callback computes
 * into the rates, stays and routes that the views read. Changes of the options or of a target
 * country rework those same records without a new download. The views point into sources this
 * window owns, so the order of building and tearing down matters.
 */
#include "costs/ui/RaportDiet.h"

#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczePliki.h"
#include "costs/Diety.h"
#include "costs/DietyMobilne.h"
#include "costs/DietyReguly.h"
#include "costs/DietySzczegoly.h"
#include "costs/DietyTrasy.h"
#include "costs/ui/DietyOpcje.h"
#include "costs/ui/DietyStronaSzczegolow.h"
#include "costs/ui/DietySzczegolyStrony.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "events/PomoceEV.h"
#include "platform/UiServices.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotLayout.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/ui/output/GridXlsx.h"
#include "reporting/ui/output/NW_ReportPage.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/pivot/PivotExport.h"
#include "reporting/ui/pivot/PivotFieldChooser.h"
#include "reporting/ui/pivot/PivotView.h"
#include "server/GlobalStateRequests.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "tables/BXML_KierowcyKoszty.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace velmo;

// The window that registerPerDiemReportWindow hands out, or null. The destructor clears it, so the
// next command builds a new window and does not meet a dangling pointer.
TORaportDiet *ORaportDiet = nullptr;

namespace {

const QString kRdWybierz = QStringLiteral("Wybierz kierowców");
const QString kRdBladZapisu = QStringLiteral(
        "Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie nie jest używany przez inną "
        "aplikację");
const QString kRdTytulBledu = QStringLiteral("Błąd zapisu pliku");
constexpr int kRdWindowKind = 42;

// The program's own services of the window.
TORaportDiet::Uslugi rdProgramServices()
{
    TORaportDiet::Uslugi u;
    u.Download = [](const QByteArray &vehicles, std::int32_t firstDay, std::int32_t lastDay,
                    bool recalculate, std::function<void()> done) {
        // Without the queue the callback runs inside this call, so a caller must be ready for done
        // before it calls Download.
        if (!OEventyToLocalCache) {
            if (done)
                done(); // no download queue: the cache as it is
            return;
        }
        OEventyToLocalCache->DodajZadanie(vehicles, firstDay, lastDay, 0, 0, 0, recalculate,
                                          std::move(done), QStringLiteral("Raport diet"), 1);
    };
    // Reads the global when asked, not when the window is made, so a queue created later is still
    // found.
    u.DetailsQueue = [] { return OEventyToLocalCache; };
    u.ChooseDrivers = [](const std::vector<std::int32_t> &chosen) {
        glowny::OdswiezKierTacho();
        return WybierzKierowcowZPickera(chosen);
    };
    return u;
}

QToolButton *rdToolButton(QWidget *parent, const char *name, const QString &text,
                          const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(false);
    b->setMinimumHeight(26);
    return b;
}

// A grid of the window: read only, in the order of its rows, grouped by the driver, the
// country alone filtered.
void rdPrepareGrid(ReportGridView *g, grid::ReportTableModel *model, int driverColumn,
                   int countryColumn)
{
    g->setModel(model);
    QTableView *t = g->table();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The column's place in the model, looked up from its id. The filter lambda keeps this number,
    // so only the country offers a filter.
    const int country = model->columnOf(countryColumn);
    g->proxy()->setFilterableColumns([country](int column) { return column == country; });
    g->setFilterValueLists(true);
    g->groupByColumn(driverColumn);
    g->setAllGroupsExpanded(true);
    // the date columns are never narrower than their whole form ("yyyy-mm-dd hh:nn:ss")
    const int dateWidth
            = t->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 14;
    // Widens only: a date column already wider than the full date and time keeps its width, and
    // columns of other kinds are left alone.
    for (const grid::ColumnSpec &c : model->columns()) {
        const int column = model->columnOf(c.id);
        if (c.kind == grid::ValueKind::DateTime && t->columnWidth(column) < dateWidth)
            t->setColumnWidth(column, dateWidth);
    }
}

// A grouped grid prints and exports its rows without the group rows and without the column it
// is grouped by: while a file is written the grouping is taken off (every row with its driver or
// country, in the order of the rows) and put back afterwards.
class RdUngrouped
{
public:
    // Notes the group columns before clearing them, since afterwards the grid could no longer name
    // them. With a null or ungrouped grid the guard does nothing.
    explicit RdUngrouped(ReportGridView *g)
        : m_grid(g)
        , m_columns(g ? g->groupColumnIds() : std::vector<int>{})
    {
        if (m_grid && !m_columns.empty())
            m_grid->clearGrouping();
    }
    // Groups again in the order noted, so nested groups keep their levels. All groups come back
    // expanded, also those the user had collapsed.
    ~RdUngrouped()
    {
        if (!m_grid || m_columns.empty())
            return;
        for (int id : m_columns)
            m_grid->groupByColumn(id);
        m_grid->setAllGroupsExpanded(true);
    }
    RdUngrouped(const RdUngrouped &) = delete;
    RdUngrouped &operator=(const RdUngrouped &) = delete;

private:
    QPointer<ReportGridView> m_grid;
    std::vector<int> m_columns;
};

} // namespace

// The window as the program uses it. The empty journey services tell the constructor below to take
// the program's own, which need the event reader that is made there.
TORaportDiet::TORaportDiet(QWidget *parent)
    : TORaportDiet(parent, rdProgramServices(), TDriverJourneyServices(),
                   TMobileAppServices::Program())
{}

// Builds in a fixed order. The reader and the mobile source come first, because FormCreate gives
// the mobile grid its model; the journeys come last, because they are given the options, rules,
// rates, stays and routes that FormCreate makes.
TORaportDiet::TORaportDiet(QWidget *parent, Uslugi uslugi, TDriverJourneyServices journeys,
                           TMobileAppServices mobile, const QString &tablesFolder)
    : QWidget(parent, Qt::Window)
    , m_uslugi(std::move(uslugi))
    , m_alive(std::make_shared<int>(0))
{
    setObjectName(QStringLiteral("RaportDiet"));
    setWindowTitle(QStringLiteral("Diety"));
    resize(1100, 640);
    m_reader = std::make_unique<TOEV_Odczyt>();
    // ReadDays alone decides: when it is empty the whole set is replaced, and other services a
    // caller filled in are dropped with it.
    if (!journeys.ReadDays)
        journeys = TDriverJourneyServices::Program(*m_reader);
    // Copied before journeys is moved from further down; UstawKierowcow and the download use these
    // copies directly.
    m_vehicleSN = journeys.VehicleSN;
    m_driverVehicles = journeys.DriverVehicles;
    m_mobile = std::make_unique<TMobileAppDataSource>(std::move(mobile), tablesFolder);
    FormCreate(tablesFolder);
    m_journeys = std::make_unique<TDriverJourneys>(m_opcje, *m_rules, *m_rates, *m_times,
                                                   *m_routes, std::move(journeys), tablesFolder);
    m_journeys->SetMobileSource(m_mobile.get());
    m_journeys->SetActivityAmount(
            [o = m_opcje](const QString &name) { return o->FindActivityAmount(name); });
    m_journeys->SetDetailsHandler(
            [this](std::int32_t driverId, std::span<TRekZdarzenie> events) {
                m_pages->FillDriverDetails(driverId, events);
            },
            [this] { UsunStronySzczegolow(); });
}

void TORaportDiet::UsunStronySzczegolow()
{
    // the manager frees the pages; their tabs go with their sheets
    std::vector<QPointer<QWidget>> sheets;
    // The sheets are noted first, since the pages that name them are gone after UsunWszystkie. A
    // sheet that has already been deleted reads as null, and deleting null does nothing.
    for (int i = 0; i < m_pageManager->LiczbaStron(); ++i)
        sheets.emplace_back(m_pageManager->Strona(i)->Arkusz());
    m_pageManager->UsunWszystkie();
    for (const QPointer<QWidget> &sheet : sheets)
        delete sheet.data();
}

void TORaportDiet::FormCreate(const QString &tablesFolder)
{
    m_folder = Robocze::KatalogProgramu() + QStringLiteral("raporty/diety/");
    QDir().mkpath(m_folder);
    m_charges = std::make_unique<TOBXML_KierowcyKoszty>(nullptr, tablesFolder);
    m_charges->Wczytaj();
    // A child of the window, so it is freed only after the unique_ptr members, such as the rules
    // and the details, that were given its address.
    m_opcje = new TODietyOpcje(this);
    m_opcje->Open(m_folder);
    m_opcje->Prepare();
    m_rates = std::make_unique<TRateDataSource>();
    m_times = std::make_unique<TTimeDataSource>();
    m_routes = std::make_unique<TRouteInfoList>();
    // the rules take the supplement copies from the options as they are made
    m_rules = std::make_unique<TPerDiemRules>(m_opcje, &m_opcje->Milog());
    m_details = std::make_unique<TDriverDetails>(m_opcje, *m_rules, *m_rates, &m_opcje->Milog());
    m_details->SetCharges(m_charges.get());

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(5, 5, 5, 5);
    root->setSpacing(5);
    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    root->addLayout(top);

    ePojazd = new QLineEdit(kRdWybierz, this);
    ePojazd->setObjectName(QStringLiteral("ePojazd"));
    ePojazd->setReadOnly(true);
    ePojazd->setCursor(Qt::PointingHandCursor);
    ePojazd->setMinimumWidth(170);
    QFont bold = ePojazd->font();
    bold.setBold(true);
    ePojazd->setFont(bold);
    // A line edit has no clicked signal; eventFilter below turns a left click on it into a call of
    // the driver picker.
    ePojazd->installEventFilter(this);
    top->addWidget(ePojazd);

    eOdD = new TWprowadzDate(this);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eOdT = new TWprowadzCzas(this);
    eOdT->setObjectName(QStringLiteral("eOdT"));
    eDoD = new TWprowadzDate(this);
    eDoD->setObjectName(QStringLiteral("eDoD"));
    eDoT = new TWprowadzCzas(this);
    eDoT->setObjectName(QStringLiteral("eDoT"));
    TWprowadzDate::PowiazOkres(eOdD, eOdT, eDoD, eDoT);
    for (TWprowadzDate *d : {eOdD, eDoD})
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")) + 34);
    for (TWprowadzCzas *c : {eOdT, eDoT})
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 16);
    top->addWidget(new QLabel(QStringLiteral("Od:"), this));
    top->addWidget(eOdD);
    top->addWidget(eOdT);
    top->addWidget(new QLabel(QStringLiteral("Do:"), this));
    top->addWidget(eDoD);
    top->addWidget(eDoT);
    // the period of this week: Monday 00:00 to today 23:59:59
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia()), PomoceEV::CzasKoncaDnia());

    bbKopiujWstawDaty = rdToolButton(this, "bbKopiujWstawDaty", QStringLiteral("Okres"),
                                     QStringLiteral("Kopiuj / wstaw przedział dat"));
    auto *periodMenu = new QMenu(this);
    periodMenu->addAction(QStringLiteral("Kopiuj przedział dat"), this,
                          &TORaportDiet::Kopiujprzedziadat1Click)
            ->setObjectName(QStringLiteral("Kopiujprzedziadat1"));
    periodMenu->addAction(QStringLiteral("Wstaw przedział dat"), this,
                          &TORaportDiet::Wstawprzedziadat1Click)
            ->setObjectName(QStringLiteral("Wstawprzedziadat1"));
    connect(bbKopiujWstawDaty, &QToolButton::clicked, this,
            [periodMenu] { periodMenu->popup(QCursor::pos()); });
    top->addWidget(bbKopiujWstawDaty);

    OpcjeBtn = rdToolButton(this, "OpcjeBtn", QStringLiteral("Opcje"), QStringLiteral("Opcje"));
    ColumnsBtn = rdToolButton(this, "ColumnsBtn", QStringLiteral("Kolumny"),
                              QStringLiteral("Wybierz wyświetlane kolumny"));
    PdfBtn = rdToolButton(this, "PdfBtn", QStringLiteral("PDF"), QStringLiteral("Eksport do PDF"));
    xlsBtn = rdToolButton(this, "xlsBtn", QStringLiteral("Excel"),
                          QStringLiteral("Eksport do Excel (CSV)"));
    connect(OpcjeBtn, &QToolButton::clicked, this, &TORaportDiet::OpcjeBtnClick);
    connect(ColumnsBtn, &QToolButton::clicked, this, &TORaportDiet::ColumnsBtnClick);
    connect(PdfBtn, &QToolButton::clicked, this, [this] { PdfBtnClick(); });
    connect(xlsBtn, &QToolButton::clicked, this, [this] { xlsBtnClick(); });
    for (QToolButton *b : {OpcjeBtn, ColumnsBtn, PdfBtn, xlsBtn})
        top->addWidget(b);
    top->addStretch(1);
    cbPrzelicz = new QCheckBox(QStringLiteral("Przelicz"), this);
    cbPrzelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    top->addWidget(cbPrzelicz);
    bSumyDzienne = new QPushButton(QStringLiteral("Wyznacz"), this);
    bSumyDzienne->setObjectName(QStringLiteral("bSumyDzienne"));
    bSumyDzienne->setFont(bold);
    bSumyDzienne->setMinimumWidth(90);
    connect(bSumyDzienne, &QPushButton::clicked, this, &TORaportDiet::bSumyDzienneClick);
    top->addWidget(bSumyDzienne);

    ReportPageControl = new QTabWidget(this);
    ReportPageControl->setObjectName(QStringLiteral("ReportPageControl"));
    root->addWidget(ReportPageControl, 1);

    // "Raport": the pivot
    m_engine = std::make_unique<pivot::PivotEngine>();
    m_engine->setSource(m_rates.get());
    // The context is built at each call, so it carries the weekends, charges and start of the run
    // as they then are, not as they were when the fields were set up.
    BuildPerDiemPivotFields(*m_engine, *m_rules, *m_rates, [this] {
        TPerDiemSummaryContext c;
        // With no weekends there is no element 0 to take the address of, so an empty span is
        // passed. Otherwise the span runs from the first entry over the count, which needs the
        // entries to lie side by side in memory.
        c.Weekends = m_rates->WeekendCount() > 0
                             ? std::span<const TWeekendRec>(&m_rates->Weekend(0),
                                                            size_t(m_rates->WeekendCount()))
                             : std::span<const TWeekendRec>();
        c.Charges = m_charges.get();
        c.ReportStart = m_runStart;
        return c;
    });
    m_pivotModel = new pivot::PivotModel(*m_engine, this);
    RatesPivotGrid = new pivot::PivotView(ReportPageControl);
    RatesPivotGrid->setObjectName(QStringLiteral("RatesPivotGrid"));
    RatesPivotGrid->setModel(m_pivotModel);
    // Reads the rates, the engine and the routes each time a style is asked for, so all three must
    // outlive the model.
    m_pivotModel->setCellStyle([this](const pivot::PivotModel::CellRef &cell) {
        pivot::CellStyle s;
        const std::vector<const TRateRecord *> rows
                = PerDiemRows(*m_rates, m_engine->records(cell.rowNode, cell.columnNode));
        s.bold = PerDiemCellBold(rows, *m_routes);
        return s;
    });
    connect(RatesPivotGrid, &pivot::PivotView::dataFieldCaptionDoubleClicked, this,
            [this](int field) { m_pivotModel->sortRowFieldsBy(field); });
    connect(RatesPivotGrid, &pivot::PivotView::contextMenuRequested, this,
            &TORaportDiet::RatesPivotGridContextPopup);
    ReportPageControl->addTab(RatesPivotGrid, QStringLiteral("Raport"));

    PivotMenu = new QMenu(this);
    TargetCountryMit = PivotMenu->addAction(QStringLiteral("Ustaw jako kraj docelowy"), this,
                                            &TORaportDiet::TargetCountryMitClick);
    TargetCountryMit->setObjectName(QStringLiteral("TargetCountryMit"));
    NoTargetCountryMit = PivotMenu->addAction(QStringLiteral("Każdy kraj osobno"), this,
                                              &TORaportDiet::NoTargetCountryMitClick);
    NoTargetCountryMit->setObjectName(QStringLiteral("NoTargetCountryMit"));
    PivotMenu->addSeparator();
    DriverDetailsMit = PivotMenu->addAction(QStringLiteral("Szczegóły kierowcy"), this,
                                            &TORaportDiet::DriverDetailsMitClick);
    DriverDetailsMit->setObjectName(QStringLiteral("DriverDetailsMit"));

    // "Chronologia" and "Aplikacja mobilna"
    TimeGrid = new ReportGridView(ReportPageControl);
    TimeGrid->setObjectName(QStringLiteral("TimeGrid"));
    rdPrepareGrid(TimeGrid, m_times.get(), TTimeDataSource::cKierowca, TTimeDataSource::cKraj);
    ReportPageControl->addTab(TimeGrid, QStringLiteral("Chronologia"));
    MobileAppGrid = new ReportGridView(ReportPageControl);
    MobileAppGrid->setObjectName(QStringLiteral("MobileAppGrid"));
    rdPrepareGrid(MobileAppGrid, m_mobile.get(), TMobileAppDataSource::ColDriver,
                  TMobileAppDataSource::ColCountry);
    // the country before the information, as the page shows them
    {
        QHeaderView *h = MobileAppGrid->table()->horizontalHeader();
        // Moves the column on screen only. Logical indexes stay as they were, so columnOf still
        // names the right column for the filter and the grouping.
        h->moveSection(h->visualIndex(m_mobile->columnOf(TMobileAppDataSource::ColCountry)),
                       h->visualIndex(m_mobile->columnOf(TMobileAppDataSource::ColActivity)));
    }
    ReportPageControl->addTab(MobileAppGrid, QStringLiteral("Aplikacja mobilna"));

    // the details pages after the fixed tabs; the fixed ones cannot be closed
    m_fixedTabs = ReportPageControl->count();
    ReportPageControl->setTabsClosable(true);
    for (int i = 0; i < m_fixedTabs; ++i) {
        // Both sides are cleared because the style decides on which side the close button sits.
        ReportPageControl->tabBar()->setTabButton(i, QTabBar::RightSide, nullptr);
        ReportPageControl->tabBar()->setTabButton(i, QTabBar::LeftSide, nullptr);
    }
    connect(ReportPageControl, &QTabWidget::tabCloseRequested, this,
            &TORaportDiet::ReportPageControlCanCloseEx);
    m_pageManager = std::make_unique<TNW_ReportPageManager>(ReportPageControl);
    m_pages = std::make_unique<TDriverDetailsPages>(*m_pageManager, *m_details, m_opcje);
    if (m_uslugi.DriverName)
        m_pages->SetDriverNames(m_uslugi.DriverName);
    if (m_uslugi.DriverVehicleSNs)
        m_pages->SetDriverVehicles(m_uslugi.DriverVehicleSNs);

    // the memo printed under a details page; never shown
    DetailsMemo = new QPlainTextEdit(this);
    DetailsMemo->setObjectName(QStringLiteral("DetailsMemo"));
    DetailsMemo->setReadOnly(true);
    DetailsMemo->hide();

    // the pivot's customisation form, beside the window
    Customization = new pivot::PivotFieldChooser(this);
    Customization->setWindowFlag(Qt::Tool);
    Customization->setObjectName(QStringLiteral("RatesPivotGridCustomization"));
    Customization->setWindowTitle(QStringLiteral("Wybierz wyświetlane kolumny"));
    Customization->setModel(m_pivotModel);
    Customization->arrangeInThirds();
    Customization->hide();

    // Comes before the first rebuild, so that the pivot is laid out with the fields the options
    // allow.
    UstawWidocznoscPol();
    m_pivotModel->rebuild();
}

// The layout is saved while the engine is whole, late callbacks are cut off, then the pages and
// views let go of their sources. What is left goes with the members and the child widgets.
TORaportDiet::~TORaportDiet()
{
    // the pivot's layout, written (never read back) whenever the window goes
    if (QDir().mkpath(m_folder))
        pivot::saveLayout(*m_engine, m_folder + QStringLiteral("raport.ini"));
    // A download still under way holds only a weak pointer, so its callback finds it expired and
    // does not touch the freed window.
    m_alive.reset();
    // the views let go of the sources before those are freed
    UsunStronySzczegolow();
    Customization->setModel(nullptr);
    RatesPivotGrid->setModel(nullptr);
    TimeGrid->setModel(nullptr);
    MobileAppGrid->setModel(nullptr);
    // As a child it would be deleted by QWidget's destructor, after the engine it refers to has
    // gone with the members, so it is deleted by hand here.
    delete m_pivotModel;
    m_pivotModel = nullptr;
    // A window built apart from registerPerDiemReportWindow must not clear the pointer to the
    // registered one.
    if (ORaportDiet == this)
        ORaportDiet = nullptr;
}

// --- state -------------------------------------------------------------------------------------

TDateTime TORaportDiet::Poczatek() const
{
    return Robocze::PolaczDateICzas(eOdD->PobierzDate(), eOdT->PobierzCzas());
}

TDateTime TORaportDiet::Koniec() const
{
    return Robocze::PolaczDateICzas(eDoD->PobierzDate(), eDoT->PobierzCzas());
}

// Splits each date value into day and time for its two fields: 46328.75 becomes day 46328 and
// 0.75, which is 18:00.
void TORaportDiet::UstawOkres(TDateTime start, TDateTime end)
{
    eOdD->UstawDate(std::floor(start));
    eOdT->UstawCzas(start - std::floor(start));
    eDoD->UstawDate(std::floor(end));
    eDoT->UstawCzas(end - std::floor(end));
}

bool TORaportDiet::Zajety() const
{
    // The button's state doubles as the mark of a run in progress. Switching it elsewhere could
    // let a second run start or block the next one.
    return !bSumyDzienne->isEnabled();
}

void TORaportDiet::WlaczSterowanie(bool on)
{
    bSumyDzienne->setEnabled(on);
    cbPrzelicz->setEnabled(on);
}

std::vector<TRateRecord *> TORaportDiet::WszystkieWiersze() const
{
    std::vector<TRateRecord *> rows;
    rows.reserve(size_t(m_rates->Count()));
    for (int i = 0; i < m_rates->Count(); ++i)
        rows.push_back(m_rates->Rate(i));
    return rows;
}

std::vector<const TRateRecord *> TORaportDiet::WierszeBiezacejKomorki() const
{
    const QModelIndex i = RatesPivotGrid->currentIndex();
    if (!i.isValid() || !m_engine->isBuilt())
        return {};
    const pivot::PivotModel::CellRef c = m_pivotModel->cellAt(i);
    return PerDiemRows(*m_rates, m_engine->records(c.rowNode, c.columnNode));
}

TRateRecord *TORaportDiet::PierwszyWiersz() const
{
    const QModelIndex i = RatesPivotGrid->currentIndex();
    if (!i.isValid() || !m_engine->isBuilt())
        return nullptr;
    const pivot::PivotModel::CellRef c = m_pivotModel->cellAt(i);
    // A cell may sum several records, and the first one stands for it: records 7, 9 and 12 give
    // Rate(7), whose route and driver the menu commands then use.
    const std::vector<int> records = m_engine->records(c.rowNode, c.columnNode);
    // Record numbers index m_rates, so one outside 0 to Count() - 1 is refused and the caller does
    // nothing.
    if (records.empty() || records.front() < 0 || records.front() >= m_rates->Count())
        return nullptr;
    return m_rates->Rate(records.front());
}

void TORaportDiet::UstawKierowcow(const std::vector<std::int32_t> &drivers)
{
    // When the picker gives no answer, m_drivers itself is passed in here. Copying a vector onto
    // itself is harmless, but clearing m_drivers first would lose the drivers.
    m_drivers = drivers;
    m_bindings.clear();
    // One entry per pairing: a driver with two vehicles adds two, a driver with none adds none but
    // still stays in m_drivers and is computed.
    for (std::int32_t d : m_drivers) {
        std::vector<TOCacheDanychB::TPozycjaKTCH> list;
        if (m_driverVehicles)
            m_driverVehicles(d, list);
        for (const TOCacheDanychB::TPozycjaKTCH &p : list)
            m_bindings.push_back({d, p});
    }
    ePojazd->setText(m_drivers.empty()
                             ? kRdWybierz
                             : QStringLiteral("Wybrano: ") + QString::number(m_drivers.size()));
    ePojazd->setCursorPosition(0);
}

// --- showing -----------------------------------------------------------------------------------

void TORaportDiet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window system also sends show events, as when a minimised window is restored. Only a
    // show made by the program goes on, so the window is not registered again.
    if (event->spontaneous())
        return;
    registerOnWindowBar(this, windowTitle(), false, kRdWindowKind);
    placeUnderMainWindow(this);
    if (m_drivers.empty())
        ePojazd->setText(kRdWybierz);
    UstawWidocznoscPol();
    m_pivotModel->rebuild();
}

void TORaportDiet::closeEvent(QCloseEvent *event)
{
    unregisterFromWindowBar(this);
    Customization->hide();
    QWidget::closeEvent(event);
}

bool TORaportDiet::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release of the left button and returns true, so that the line edit does not
    // handle it as well.
    if (watched == ePojazd && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        ePojazdClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TORaportDiet::UstawWidocznoscPol()
{
    ApplyPerDiemFieldVisibility(*m_engine, *m_opcje);
}

void TORaportDiet::OdswiezPrzestawna()
{
    m_pivotModel->rebuild();
    RatesPivotGrid->viewport()->update();
}

// --- choosing and computing ----------------------------------------------------------------------

void TORaportDiet::ePojazdClick()
{
    // No value and an empty list differ: without a value the old drivers stay, while an empty list
    // clears them.
    std::optional<std::vector<std::int32_t>> chosen;
    if (m_uslugi.ChooseDrivers)
        chosen = m_uslugi.ChooseDrivers(m_drivers);
    // the bindings are read again whatever the picker answered
    UstawKierowcow(chosen ? *chosen : m_drivers);
}

// First half of a run. PoPobraniu is the second half and may run before this method returns, when
// Download calls back at once, so whatever it reads must be set before that call.
void TORaportDiet::bSumyDzienneClick()
{
    if (Zajety())
        return;
    // Frozen here: the date fields stay editable during the download, and PoPobraniu computes with
    // these values.
    m_runStart = Poczatek();
    m_runEnd = Koniec();
    // The mobile rows are cleared when the option is off or no driver is chosen, so that those of
    // an earlier run do not enter this one.
    if (m_opcje->Zaznaczone(QStringLiteral("mobileAppInfoChk")) && !m_drivers.empty())
        m_mobile->Download(m_drivers, m_runStart, m_runEnd);
    else
        m_mobile->Clear();
    MobileAppGrid->setAllGroupsExpanded(true);

    const QByteArray vehicles = PerDiemVehiclesToDownload(m_bindings, m_runStart, m_vehicleSN);
    // Must come before Download: if done runs at once it switches the controls back on, and
    // disabling them afterwards would leave them off.
    WlaczSterowanie(false);
    // The download reaches two days further back than the report: a start of 46328.25 asks for
    // 46326, and an end of 46332.99 for 46332.
    const std::int32_t firstDay = std::int32_t(std::floor(m_runStart)) - 2;
    const std::int32_t lastDay = std::int32_t(std::floor(m_runEnd));
    const bool recalculate = cbPrzelicz->isChecked();
    std::weak_ptr<int> alive = m_alive;
    auto done = [this, alive] {
        if (!alive.expired())
            PoPobraniu();
    };
    if (m_uslugi.Download)
        m_uslugi.Download(vehicles, firstDay, lastDay, recalculate, std::move(done));
    else
        done();
    // Recalculation is asked for one run at a time; its state was read into recalculate above.
    cbPrzelicz->setChecked(false);
}

void TORaportDiet::PoPobraniu()
{
    // the controls come back however the computation ends
    struct Przywroc
    {
        TORaportDiet *w;
        // Runs at the end of the scope, also on an exception. Without it the button would stay
        // disabled and Zajety would answer true from then on.
        ~Przywroc()
        {
            ui().progressHide();
            w->WlaczSterowanie(true);
        }
    } przywroc{this};
    m_journeys->SetPeriod(m_runStart, m_runEnd);
    // the details' period is shared with "Szczegóły kierowcy", which sets its own
    m_details->SetPeriod(m_runStart, m_runEnd);
    m_detailsDriver = -1;
    ui().progressShow(QStringLiteral("Raport diet"), int(m_drivers.size()));
    m_journeys->ComputeDrivers(m_drivers, [](int done, int) {
        ui().progressStep(done);
        // Keeps the window painted during the long loop. User input is held back, so a click
        // cannot change m_drivers while the loop is reading it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    OdswiezPrzestawna();
    TimeGrid->setAllGroupsExpanded(true);
}

// --- options -----------------------------------------------------------------------------------

void TORaportDiet::OpcjeBtnClick()
{
    // PokazOpcje, when set, stands in for the modal dialog; it must answer with QDialog::Accepted
    // for the changes to be applied.
    const int result = PokazOpcje ? PokazOpcje() : m_opcje->exec();
    if (result != QDialog::Accepted)
        return;
    PoZmianieOpcji();
}

// Applies changed options to the records already computed. The charges come first because the
// pivot's summaries read them, then the amounts, then the details pages; the pivot is rebuilt
// after the source has been told of the change.
void TORaportDiet::PoZmianieOpcji()
{
    if (m_opcje->ChargesImported())
        m_charges->Wczytaj();
    std::vector<TRateRecord *> rows = WszystkieWiersze();
    std::vector<TRouteInfoEntry> routes;
    for (int i = 0; i < m_routes->Count(); ++i)
        routes.push_back(m_routes->Item(i));
    ui().progressShow(QStringLiteral("Przeliczam raport"), int(rows.size()));
    m_rules->RecalculateReport(rows, routes, [](int done, int) {
        ui().progressStep(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    ui().progressHide();
    m_pages->CalculateAllPages();
    UstawWidocznoscPol();
    m_rates->DataChanged();
    OdswiezPrzestawna();
    for (int i = 0; i < m_pageManager->LiczbaStron(); ++i)
        if (auto *p = dynamic_cast<TDetailsReportPage *>(m_pageManager->Strona(i)))
            m_pages->ApplyOptions(*p);
}

// --- the pivot -----------------------------------------------------------------------------------

void TORaportDiet::ColumnsBtnClick()
{
    if (ReportPageControl->currentIndex() != 0)
        return;
    if (Customization->isVisible()) {
        Customization->hide();
        return;
    }
    // from 500 pixels left of the work area's right edge to that edge, from the window's top down
    const QScreen *s = screen();
    const QRect work = s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
    const int top = std::max(work.top(), frameGeometry().top());
    // With a work area of 1920 by 1040 and the window's top at 900, the form starts at x 1419 and
    // y 900. Only 139 pixels are left below, so the minimum height of 200 applies.
    Customization->setGeometry(work.right() - 500, top, 500, std::max(200, work.bottom() - top));
    Customization->show();
    Customization->raise();
}

void TORaportDiet::RatesPivotGridContextPopup(const QModelIndex &cell, const QPoint &globalPos)
{
    // never over the field headers, only with a focused cell
    if (!cell.isValid())
        return;
    PivotMenu->popup(globalPos);
}

// Sets the target for the route of the focused cell's first record. All rows are passed, as rows
// of that route may lie outside the cell. The target that comes back is kept in m_routes too, from
// where PoZmianieOpcji passes it on to the next recalculation.
void TORaportDiet::TargetCountryMitClick()
{
    TRateRecord *first = PierwszyWiersz();
    if (!first)
        return;
    const std::vector<TRateRecord *> rows = WszystkieWiersze();
    const std::int32_t target = m_rules->SetRouteTarget(rows, *first);
    m_routes->SetTarget(first->RouteNo, first->DriverId, target);
    m_rates->DataChanged();
    OdswiezPrzestawna();
}

void TORaportDiet::NoTargetCountryMitClick()
{
    TRateRecord *first = PierwszyWiersz();
    if (!first)
        return;
    const std::vector<TRateRecord *> rows = WszystkieWiersze();
    m_rules->ClearRouteTarget(rows, *first);
    // Here -1 stands for no target, so the route entry agrees with the cleared rows.
    m_routes->SetTarget(first->RouteNo, first->DriverId, -1);
    m_rates->DataChanged();
    OdswiezPrzestawna();
}

void TORaportDiet::DriverDetailsMitClick()
{
    const TRateRecord *first = PierwszyWiersz();
    if (!first)
        return;
    m_detailsDriver = first->DriverId;
    TOEventyToLocalCache *queue = m_uslugi.DetailsQueue ? m_uslugi.DetailsQueue() : nullptr;
    // Takes the period from the fields as they are now, in whole days, and not the one of the last
    // run: 46328.75 becomes 46328.
    m_pages->ShowDriverDetails(
            m_detailsDriver, std::floor(Poczatek()), std::floor(Koniec()),
            [this](std::int32_t driverId, std::vector<TRekZdarzenie> &events) {
                m_journeys->GatherDriverEvents(driverId, events, false);
            },
            queue);
}

// --- tabs --------------------------------------------------------------------------------------

void TORaportDiet::ReportPageControlCanCloseEx(int index)
{
    if (index < m_fixedTabs)
        return;
    // Fetched before the page is removed, since afterwards the index may mean another tab or none.
    const QPointer<QWidget> sheet = ReportPageControl->widget(index);
    m_pageManager->UsunStrone(index);
    delete sheet.data();
}

// --- period ------------------------------------------------------------------------------------

void TORaportDiet::Kopiujprzedziadat1Click()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka s;
    s.Od = Poczatek();
    s.Do = Koniec();
    s.IdPojazdu = -1; // drivers, not one vehicle
    oglowny->KopiujOkres(s);
}

void TORaportDiet::Wstawprzedziadat1Click()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka s;
    // The current period goes in as the starting value, and the fields change only if the answer
    // says that there is a period. Pasting does not start a run.
    s.Od = Poczatek();
    s.Do = Koniec();
    if (oglowny->WstawOkres(s).okres)
        UstawOkres(s.Od, s.Do);
}

// --- outputs -----------------------------------------------------------------------------------

TPerDiemMemo TORaportDiet::Notatka() const
{
    TPerDiemMemo m;
    m.NightOn = m_opcje->Zaznaczone(QStringLiteral("PrcNightRateChk"));
    m.NightPercent = m_opcje->Tekst(QStringLiteral("PrcNightRateEdit"));
    // The options number the currencies from 1, the list from 0: CurrencyText(1) ends up as
    // Currencies[0] and CurrencyText(7) as Currencies[6].
    for (int i = 1; i <= 7; ++i)
        m.Currencies << m_opcje->CurrencyText(i);
    m.RatesFromBank = m_opcje->Zaznaczone(QStringLiteral("UpdateCurrenciesChk"));
    m.RatesDate = m_opcje->DataKursow();
    return m;
}

// Picks the title, the grid and the orientation by tab, then asks for the file. Gives true only
// when the export succeeded; a tab with nothing to print, a cancelled file dialog and a failed
// export all give false.
bool TORaportDiet::PdfBtnClick()
{
    const int tab = ReportPageControl->currentIndex();
    auto *page = dynamic_cast<TDetailsReportPage *>(m_pageManager->AktywnaStrona());
    QString title;
    QList<QPointer<QWidget>> composition;
    QWidget *control = nullptr;
    bool landscape = false;
    if (tab == 0) {
        title = QStringLiteral("Raport diet");
        control = RatesPivotGrid;
        composition = {RatesPivotGrid};
        landscape = true;
    } else if (tab == 1) {
        title = QStringLiteral("Raport diet: pobyty w krajach");
        control = TimeGrid;
        composition = {TimeGrid};
    } else if (page && page->Siatka()) {
        title = QStringLiteral("Raport diet dla: ") + page->Tytul().toUpper();
        DetailsMemo->setPlainText(PerDiemMemoLines(Notatka()).join(QLatin1Char('\n')));
        control = page->Siatka();
        composition = {page->Siatka(), DetailsMemo};
        landscape = true;
    } else {
        return false;
    }
    const QString file = ui().chooseSaveFile(QStringLiteral("Eksport do PDF"),
                                             QStringLiteral("Pliki pdf (*.pdf)"),
                                             QStringLiteral("pdf"));
    if (file.isEmpty())
        return false;
    // Lives to the end of the method and so covers the whole export. For the pivot the cast gives
    // null, and no grouping is touched.
    const RdUngrouped ungrouped(qobject_cast<ReportGridView *>(control));
    TOQarn_WydrukExportPDF w;
    w.Poziomo = landscape;
    w.Kompozycja = composition;
    w.Kontrolka = control;
    w.KatalogProgramu = Robocze::KatalogProgramu();
    w.Tytuly = PerDiemPrintTitles(title, Poczatek(), Koniec());
    if (!w.EksportujPDF(file))
        return false;
    ui().openDocument(file);
    return true;
}

bool TORaportDiet::xlsBtnClick()
{
    const int tab = ReportPageControl->currentIndex();
    auto *page = dynamic_cast<TDetailsReportPage *>(m_pageManager->AktywnaStrona());
    // The same conditions as the branches below, checked before the user is asked for a file name.
    if (tab != 0 && tab != 1 && !(page && page->Siatka()))
        return false;
    // an XLSX workbook: the binary XLS form has no writer here
    const QString file = ui().chooseSaveFile(QStringLiteral("Eksport do Excel"),
                                             QStringLiteral("Pliki xlsx (*.xlsx)"),
                                             QStringLiteral("xlsx"));
    if (file.isEmpty())
        return false;
    QString error;
    bool ok = false;
    if (tab == 0) {
        ok = pivot::exportPivotXlsx(*m_engine, file, &error);
    } else if (tab == 1) {
        const RdUngrouped ungrouped(TimeGrid);
        ok = writeXlsx(gridSheet(*TimeGrid), file, &error);
    } else {
        // the details page's file in its final layout: the title rows, the stays with their
        // dates as text, the currency rows and the lodging line
        GridSheet sheet;
        {
            // The inner block ends the guard once the sheet has been taken, so the grid is grouped
            // again before the file is written.
            const RdUngrouped ungrouped(page->Siatka());
            sheet = gridSheet(*page->Siatka());
        }
        sheet.rowsBefore = PerDiemDetailsTitleRows(page->Tytul(), Poczatek(), Koniec());
        sheet.rowsAfter = PerDiemDetailsNoteRows(Notatka());
        ok = writeXlsx(sheet, file, &error);
    }
    if (!ok) {
        ui().showMessage(kRdBladZapisu, kRdTytulBledu, MessageKind::Error);
        return false;
    }
    ui().openDocument(file);
    return true;
}

namespace velmo {

// The command builds the window the first time and gives the same one afterwards, so the drivers,
// period and results last until it is destroyed. An owner passed while the window exists is not
// used.
void registerPerDiemReportWindow()
{
    registerCommandWindow(QStringLiteral("TORaportDiet"), [](QWidget *owner) -> QWidget * {
        if (!ORaportDiet)
            ORaportDiet = new TORaportDiet(owner);
        return ORaportDiet;
    });
}

} // namespace velmo
