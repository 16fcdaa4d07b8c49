/*
 * Shows a drivers' working-time report for one driver or a group, taking period, drivers and
 * options from the window and leaving the calculation to a generator. Pressing "Wyznacz" copies
 * those inputs into the generator and locks the buttons; its completion callback refills the data
 * sources behind the grids, redraws the day charts and unlocks them. The visible tab decides the
 * mode, and a single view number ties together tabs, grids, layout files, captions and exports.
 * Layouts and the last page are restored when the window is built and stored when it is destroyed.
 * The functions at the end share one window instance.
 */
#include "tacho/ui/EV_RaportCzasuPracyNowy.h"

#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/PlikIni.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "core/TColor.h"
#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEV.h"
#include "platform/UiServices.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/operation/EV_ROgol_Opcje.h"
#include "reporting/ui/output/GridXlsx.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/workingtime/EV_RTar_Opcje.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "server/GlobalStateRequests.h"
#include "shell/ui/ChartPanel.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"
#include "tacho/CzasPracy_WykresyDni.h"
#include "tacho/ui/WykresyCzP_DDD.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <cmath>

// The shared instance: filled by oknoRaportuCzasuPracyNowego and reset by the destructor, so it
// does not dangle once the window is gone.
TOEV_RaportCzasuPracyNowy *OEV_RaportCzasuPracyNowy = nullptr;

namespace {

// FormResize places the page control directly below this height and centres "Wyznacz" within it.
constexpr int kWysokoscPaska = 30;

// Indexed by view number, so the order must match the one ViewGrid and CurrentView use. The null
// entry at 2 stands for the charts, which have no grid and so no layout to store.
const char *const kPlikiUkladow[7]
        = {"szczegoly.ini",          "podsumowanie.ini", nullptr,
           "wykroczenia.ini",        "limity.ini",       "podsumowanie_grupowe.ini",
           "wykroczenia_grupowe.ini"};

const QString kPlikUstawien = QStringLiteral("ustawienia.ini");
const QString kSekcja = QStringLiteral("OGOLNE");

// QColor::rgb() carries alpha in the top byte, which the mask removes: an opaque 255, 128, 0 is
// 0xFFFF8000 and comes out as 0xFF8000. Left in, the alpha would make the signed result negative.
std::int32_t kolor0xRRGGBB(velmo::TColor c)
{
    return std::int32_t(velmo::toQColor(c).rgb() & 0xFFFFFF);
}

} // namespace

// A generator may be handed in; when it is null, FormCreate makes the standard one. Either way the
// window owns it.
TOEV_RaportCzasuPracyNowy::TOEV_RaportCzasuPracyNowy(QWidget *parent,
                                                     std::unique_ptr<TWT_ReportGenerator> generator)
    : QWidget(parent, Qt::Window)
    , m_generator(std::move(generator))
{
    setObjectName(QStringLiteral("EV_RaportCzasuPracyNowy"));
    setWindowTitle(QStringLiteral("Czas pracy kierowców"));
    // The window is still hidden here, so Qt holds the resize event back until it is shown.
    // FormResize therefore does not run from this call, before the controls exist.
    resize(1100, 700);
    FormCreate();
}

TOEV_RaportCzasuPracyNowy::~TOEV_RaportCzasuPracyNowy()
{
    // FormDestroy: what the user arranged is kept for the next start
    StoreLayouts();
    // The tab controls and grids are still alive in this body, since QWidget deletes its children
    // only afterwards. Both stores read them.
    WriteSettings();
    // Compared first, because a window made directly rather than through the accessor must not
    // clear the pointer to another one.
    if (OEV_RaportCzasuPracyNowy == this)
        OEV_RaportCzasuPracyNowy = nullptr;
}

// The result ends in a slash and callers append bare file names to it. The program directory is
// joined without a separator, so it has to bring its own.
QString TOEV_RaportCzasuPracyNowy::KatalogUstawien()
{
    return Robocze::KatalogProgramu() + QStringLiteral("raporty/czas_pracy/");
}

// Gives an empty string for the charts view and for numbers outside 0 to 6. ExportSettings relies
// on that to skip views without a layout.
QString TOEV_RaportCzasuPracyNowy::plikUkladu(int widok) const
{
    if (widok < 0 || widok > 6 || !kPlikiUkladow[widok])
        return {};
    return KatalogUstawien() + QString::fromLatin1(kPlikiUkladow[widok]);
}

// The order matters: options before the generator that points at them, data sources before the
// grids that show them, controls before the dates, colours and settings that write into them.
void TOEV_RaportCzasuPracyNowy::FormCreate()
{
    m_opcjeRTar = new TOEV_RTar_Opcje(this);
    m_opcjeRTar->Wczytaj();
    m_opcjeROgol = new TOEV_ROgol_Opcje(this);
    m_opcjeROgol->Wczytaj();
    if (!m_generator)
        m_generator = std::make_unique<TWT_ReportGeneratorEV>();
    // The generator gets pointers, not copies, so a later change made in the options dialog
    // reaches the next run. The option objects are children of the window and are deleted after
    // the generator, which is a member.
    m_generator->WorkingTimeOptions = &m_opcjeRTar->Opcje;
    m_generator->OperationOptions = &m_opcjeROgol->Opcje;

    // utworzKontrolki passes these to the grids as their models, so they must exist before it is
    // called.
    m_szczegoly = new TWTDetails_DataSource(this);
    m_podsumowanie = new TWTSummary_DataSource(this);
    m_limity = new TWTLimit_DataSource(this);
    m_wykroczenia = new TWTLimitErr_DataSource(false, this);
    m_wykroczeniaGrupowe = new TWTLimitErr_DataSource(true, this);
    m_podsumowanieGrupowe = new TWTMultiSummary_DataSource(this);

    QDir().mkpath(KatalogUstawien());
    utworzKontrolki();
    InitDates();

    // a missing or unreadable file leaves the default colours
    EV_WykresyCzasuPracy::WczytajKolory(m_kolory);
    // The same colour set feeds the generator and the chart legend below, which keeps drawn blocks
    // and legend in agreement.
    m_generator->DriveColour = kolor0xRRGGBB(m_kolory.clJazda);
    m_generator->WorkColour = kolor0xRRGGBB(m_kolory.clPraca);
    m_generator->AvailabilityColour = kolor0xRRGGBB(m_kolory.clDostepnosc);
    m_generator->RestColour = kolor0xRRGGBB(m_kolory.clOdpoczynek);
    m_wykresy->UstawLegende(CzasPracy_WykresyDni::TabelaAktywnosci(m_kolory));

    RestoreLayouts();
    // Ends in MainPageControlChange, which writes to the generator and reads its drivers, so the
    // generator has to be in place by now.
    ReadSettings();
    // The only way a run finishes on the window's side: OnReportReady fills the grids and unlocks
    // the buttons that bWyznaczClick disabled.
    m_generator->OnComplete = [this] {
        OnReportReady();
    };

    // These hooks are replaceable functions. eIdentClick, Button1Click, nazwaKierowcy and
    // AutoReportMitClick test theirs before the call, so an unset hook turns the action into a
    // no-op or an empty name.
    WybierzKierowce = WybierzKierowceZPickera;
    WybierzGrupe = WybierzKierowcowZPickera;
    PokazDialog = [](QWidget &d) {
        auto *dialog = qobject_cast<QDialog *>(&d);
        return dialog ? dialog->exec() : 0;
    };
    // Without the cache the name is empty. GoToDriver then stays where it is, and bWyznaczClick
    // does not start a single-driver run.
    NazwaKierowcy = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcy(id) : QString();
    };
    NowyAutoraport = [](const QString &rodzaj, const QList<std::int32_t> &kierowcy) {
        glowny::NowyAutoraportZRaportu(rodzaj, kierowcy);
    };
}

// Builds one grid over a data source: design widths first, then widening to the headings, and only
// then the minimum-width rule, so that rule reacts to later resizing and not to this setup.
velmo::ReportGridView *
TOEV_RaportCzasuPracyNowy::utworzSiatke(const char *nazwa,
                                        CzasPracy_ZrodlaDanych::TWT_DataSourceBase *zrodlo)
{
    auto *g = new velmo::ReportGridView();
    g->setObjectName(QString::fromLatin1(nazwa));
    g->setModel(zrodlo);
    g->setHeaderGradient(velmo::kolorRGB(242, 0, 71), velmo::kolorRGB(199, 0, 66));
    g->applyLayout();
    QHeaderView *h = g->table()->horizontalHeader();
    // Column descriptions carry their own numbers, which columnOf turns into model positions; the
    // header wants the position.
    for (const CzasPracy_ZrodlaDanych::TKolumnaWidoku &k : zrodlo->Kolumny())
        h->resizeSection(zrodlo->columnOf(k.Numer), k.Szerokosc);
    // a design width narrower than its heading would cut the heading
    g->widenToHeadings();
    // a column keeps its minimum width
    connect(h, &QHeaderView::sectionResized, g, [zrodlo, h](int kol, int, int nowa) {
        // The correction fires the same signal again, but then the new width equals the minimum
        // and the test fails, so it stops. With a minimum of 60, a drag to 40 goes back to 60 and
        // ends there. Width 0 is left alone because that is what hiding a column reports.
        const auto *k = zrodlo->Kolumna(zrodlo->columnId(kol));
        if (k && nowa > 0 && nowa < k->MinSzerokosc)
            h->resizeSection(kol, k->MinSzerokosc);
    });
    g->table()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The menu is requested on the viewport, not the grid, so the point arrives in viewport
    // coordinates. PokazMenuRaportu maps it to the screen and GoToDriver passes it to indexAt, and
    // both count on that.
    g->table()->viewport()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g->table()->viewport(), &QWidget::customContextMenuRequested, this,
            [this, g](const QPoint &p) { PokazMenuRaportu(g, p); });
    return g;
}

// Creates the controls and wires them. The order in which tabs are added is a contract with
// CurrentView and ShowView, which work with the plain indexes.
void TOEV_RaportCzasuPracyNowy::utworzKontrolki()
{
    m_pasek = new QWidget(this);
    m_pasek->setObjectName(QStringLiteral("pasek"));
    auto *pasek = new QHBoxLayout(m_pasek);
    pasek->setContentsMargins(4, 2, 4, 2);
    pasek->setSpacing(4);
    eIdent = new QLineEdit(QStringLiteral("Wybierz kierowcę"), m_pasek);
    eIdent->setObjectName(QStringLiteral("eIdent"));
    // The box is a button in disguise: it cannot be typed into, and a click on it reaches
    // eIdentClick through the event filter.
    eIdent->setReadOnly(true);
    eIdent->setCursor(Qt::PointingHandCursor);
    eIdent->setMinimumWidth(200);
    {
        QFont f = eIdent->font();
        f.setBold(true);
        eIdent->setFont(f);
    }
    eIdent->installEventFilter(this);
    pasek->addWidget(eIdent);
    pasek->addSpacing(6);
    // The period fields belong to this helper, which receives the bar's layout. The four members
    // below are just shortcuts to them.
    m_okres = new TPolaOkresu(m_pasek, pasek);
    eOdD = m_okres->OdD;
    eOdT = m_okres->OdT;
    eDoD = m_okres->DoD;
    eDoT = m_okres->DoT;
    pasek->addSpacing(6);
    Button1 = Robocze::PrzyciskRaportu(m_pasek, "Button1", QStringLiteral("Opcje"),
                                       QStringLiteral("Opcje"));
    ExportPdfBtn = Robocze::PrzyciskRaportu(m_pasek, "ExportPdfBtn", QStringLiteral("PDF"),
                                            QStringLiteral("Eksport do PDF"), "eksport_pdf");
    ExportCsvBtn
            = Robocze::PrzyciskRaportu(m_pasek, "ExportCsvBtn", QStringLiteral("Excel"),
                                       QStringLiteral("Eksport do Excel (CSV)"), "eksport_csv");
    for (QToolButton *b : {Button1, ExportPdfBtn, ExportCsvBtn})
        pasek->addWidget(b);
    pasek->addStretch(1);
    connect(Button1, &QToolButton::clicked, this, &TOEV_RaportCzasuPracyNowy::Button1Click);
    connect(ExportPdfBtn, &QToolButton::clicked, this, [this] { ExportPdfBtnClick(); });
    connect(ExportCsvBtn, &QToolButton::clicked, this, [this] { ExportCsvBtnClick(); });

    // This button and the check box have the window as parent and sit in no layout, so FormResize
    // has to place both by hand.
    bWyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    bWyznacz->setDefault(true);
    connect(bWyznacz, &QPushButton::clicked, this, &TOEV_RaportCzasuPracyNowy::bWyznaczClick);
    cbPrzelicz = new QCheckBox(QStringLiteral("Przelicz"), this);
    cbPrzelicz->setObjectName(QStringLiteral("cbPrzelicz"));

    MainPageControl = new QTabWidget(this);
    MainPageControl->setObjectName(QStringLiteral("MainPageControl"));
    singleReportTabSheet = new QWidget();
    singleReportTabSheet->setObjectName(QStringLiteral("singleReportTabSheet"));
    MultiReportTabSheet = new QWidget();
    MultiReportTabSheet->setObjectName(QStringLiteral("MultiReportTabSheet"));
    MainPageControl->addTab(singleReportTabSheet, QStringLiteral("Raport indywidualny"));
    MainPageControl->addTab(MultiReportTabSheet, QStringLiteral("Raport grupowy"));

    SingleReportPageControl = new QTabWidget(singleReportTabSheet);
    SingleReportPageControl->setObjectName(QStringLiteral("SingleReportPageControl"));
    (new QVBoxLayout(singleReportTabSheet))->addWidget(SingleReportPageControl);
    singleReportTabSheet->layout()->setContentsMargins(2, 2, 2, 2);
    DetailsGrid = utworzSiatke("DetailsGrid", m_szczegoly);
    SummaryGrid = utworzSiatke("SummaryGrid", m_podsumowanie);
    ChartsPanel = new QScrollArea();
    ChartsPanel->setObjectName(QStringLiteral("ChartsPanel"));
    // The scroll area does not stretch its content; dopasujWykresy sets the chart widths instead.
    ChartsPanel->setWidgetResizable(false);
    ChartsPanel->setBackgroundRole(QPalette::Base);
    // a month's run makes a chart a day: its blocks as one item each, not a series a block
    m_wykresy = new TWykresyCzP_DDD(ChartsPanel, TWykresyCzP_DDD::TRysowanie::Wielokaty);
    // A resize of the viewport leads to dopasujWykresy, which uses m_wykresy, so the filter is
    // installed only after that object is made.
    ChartsPanel->viewport()->installEventFilter(this);
    LimitsPageControl = new QTabWidget();
    LimitsPageControl->setObjectName(QStringLiteral("LimitsPageControl"));
    LimitErrGrid = utworzSiatke("LimitErrGrid", m_wykroczenia);
    LimitGrid = utworzSiatke("LimitGrid", m_limity);
    // Index 0 must stay the violations and index 1 the limits, as CurrentView and ShowView test
    // for 1.
    LimitsPageControl->addTab(LimitErrGrid, QStringLiteral("Wykroczenia"));
    LimitsPageControl->addTab(LimitGrid, QStringLiteral("Podsumowanie"));
    // The first three indexes are used directly as view numbers, and index 3 is where ShowView
    // looks for the limits pages.
    SingleReportPageControl->addTab(DetailsGrid, QStringLiteral("Szczegóły"));
    SingleReportPageControl->addTab(SummaryGrid, QStringLiteral("Podsumowanie"));
    SingleReportPageControl->addTab(ChartsPanel, QStringLiteral("Wykresy"));
    SingleReportPageControl->addTab(LimitsPageControl, QStringLiteral("Limity"));

    MultiReportPageControl = new QTabWidget(MultiReportTabSheet);
    MultiReportPageControl->setObjectName(QStringLiteral("MultiReportPageControl"));
    (new QVBoxLayout(MultiReportTabSheet))->addWidget(MultiReportPageControl);
    MultiReportTabSheet->layout()->setContentsMargins(2, 2, 2, 2);
    MultiSummaryGrid = utworzSiatke("MultiSummaryGrid", m_podsumowanieGrupowe);
    MultiLimitErrGrid = utworzSiatke("MultiLimitErrGrid", m_wykroczeniaGrupowe);
    MultiReportPageControl->addTab(MultiSummaryGrid, QStringLiteral("Podsumowanie"));
    MultiReportPageControl->addTab(MultiLimitErrGrid, QStringLiteral("Wykroczenia"));

    // Connected after the tabs were added, so building them does not trigger the handler.
    // ReadSettings calls it explicitly once the start page is chosen.
    connect(MainPageControl, &QTabWidget::currentChanged, this,
            &TOEV_RaportCzasuPracyNowy::MainPageControlChange);

    RaportMenu = new QMenu(this);
    RaportMenu->setObjectName(QStringLiteral("RaportMenu"));
    SingleDriverMit
            = RaportMenu->addAction(QStringLiteral("Przejdź do raportu pojedynczego kierowcy"));
    SingleDriverMit->setObjectName(QStringLiteral("SingleDriverMit"));
    RaportMenu->addSeparator();
    AutoReportMit = RaportMenu->addAction(QStringLiteral("Dodaj do autoraportów"));
    AutoReportMit->setObjectName(QStringLiteral("AutoReportMit"));
    connect(SingleDriverMit, &QAction::triggered, this,
            &TOEV_RaportCzasuPracyNowy::SingleDriverMitClick);
    connect(AutoReportMit, &QAction::triggered, this,
            &TOEV_RaportCzasuPracyNowy::AutoReportMitClick);
    // A menu opened beside the grids has no row under it. Clearing the remembered grid and
    // disabling the driver action keeps GoToDriver from acting on a point left from an earlier
    // menu.
    for (QTabWidget *t : {SingleReportPageControl, LimitsPageControl, MultiReportPageControl}) {
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(t, &QWidget::customContextMenuRequested, this, [this, t](const QPoint &p) {
            m_siatkaMenu = nullptr;
            SingleDriverMit->setEnabled(false);
            RaportMenu->popup(t->mapToGlobal(p));
        });
    }
    FormResize();
}

// --- views ------------------------------------------------------------------------------------

bool TOEV_RaportCzasuPracyNowy::TrybGrupowy() const
{
    // The visible outer page is the source of the mode. The generator's GroupMode is a copy,
    // refreshed on a page change and again when a run starts.
    return MainPageControl->currentIndex() != 0;
}

// Folds three nested tab controls into one number. With the individual report on its fourth page
// and the second inner tab open, the result is WidokLimity.
int TOEV_RaportCzasuPracyNowy::CurrentView() const
{
    if (TrybGrupowy())
        return MultiReportPageControl->currentIndex() == 1 ? WidokWykroczeniaGrupowe
                                                           : WidokPodsumowanieGrupowe;
    const int s = SingleReportPageControl->currentIndex();
    // Indexes 0 to 2 equal the view numbers; the max turns Qt's -1 for "no page" into the details
    // view.
    if (s <= 2)
        return std::max(s, 0);
    return LimitsPageControl->currentIndex() == 1 ? WidokLimity : WidokWykroczenia;
}

// Returns null for the charts view and for unknown numbers. Loops over 0 to 6 depend on this to
// pass over the charts.
velmo::ReportGridView *TOEV_RaportCzasuPracyNowy::ViewGrid(int widok) const
{
    switch (widok) {
    case WidokSzczegoly:
        return DetailsGrid;
    case WidokPodsumowanie:
        return SummaryGrid;
    case WidokWykroczenia:
        return LimitErrGrid;
    case WidokLimity:
        return LimitGrid;
    case WidokPodsumowanieGrupowe:
        return MultiSummaryGrid;
    case WidokWykroczeniaGrupowe:
        return MultiLimitErrGrid;
    default:
        return nullptr;
    }
}

// The inverse of CurrentView. Changing the outer page also runs MainPageControlChange through the
// signal, which rewrites the driver box, so a caller with its own text for the box sets it
// afterwards.
void TOEV_RaportCzasuPracyNowy::ShowView(int widok)
{
    if (widok > 4) {
        MainPageControl->setCurrentIndex(1);
        MultiReportPageControl->setCurrentIndex(widok == WidokWykroczeniaGrupowe ? 1 : 0);
        return;
    }
    MainPageControl->setCurrentIndex(0);
    if (widok <= 2) {
        SingleReportPageControl->setCurrentIndex(std::max(widok, 0));
    } else {
        SingleReportPageControl->setCurrentIndex(3);
        LimitsPageControl->setCurrentIndex(widok == WidokLimity ? 1 : 0);
    }
}

// The single driver and the group list are held separately in the generator, so switching modes
// loses neither; only the caption changes.
void TOEV_RaportCzasuPracyNowy::MainPageControlChange()
{
    m_generator->GroupMode = TrybGrupowy() ? 1 : 0;
    // the driver box tells what the shown mode would run for
    if (TrybGrupowy()) {
        const int n = m_generator->DriverCount() > 0 && !m_generator->Drivers().empty()
                              ? int(m_generator->Drivers().size())
                              : 0;
        eIdent->setText(n > 0 ? QStringLiteral("Wybrano: %1").arg(n)
                              : QStringLiteral("Wybierz kierowców"));
    } else {
        eIdent->setText(m_generator->DriverName.isEmpty() ? QStringLiteral("Wybierz kierowcę")
                                                          : m_generator->DriverName);
    }
    // setText leaves the cursor at the end, which would scroll a long name so that its beginning
    // is cut off.
    eIdent->setCursorPosition(0);
}

// --- period -----------------------------------------------------------------------------------

void TOEV_RaportCzasuPracyNowy::InitDates()
{
    TWprowadzDate::PowiazOkres(eOdD, eOdT, eDoD, eDoT);
    // The default period runs from the start of the current week to the end of today. Flooring
    // drops the time of day, so the end-of-day fraction is added to a whole day.
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia()),
               std::floor(velmo::now()) + TPolaOkresu::kKoniecDnia);
}

void TOEV_RaportCzasuPracyNowy::UstawOkres(TDateTime od, TDateTime doKonca)
{
    m_okres->UstawOkres(od, doKonca);
}

// A TDateTime counts days, with the time as the fraction. For a start of 45000.25, DataOd gives
// 45000 and CzasOd 0.25, which is 06:00.
TDateTime TOEV_RaportCzasuPracyNowy::DataOd() const
{
    return std::floor(m_okres->Od());
}
TDateTime TOEV_RaportCzasuPracyNowy::DataDo() const
{
    return std::floor(m_okres->Do());
}
TDateTime TOEV_RaportCzasuPracyNowy::CzasOd() const
{
    return m_okres->Od() - DataOd();
}
TDateTime TOEV_RaportCzasuPracyNowy::CzasDo() const
{
    return m_okres->Do() - DataDo();
}

// --- drivers ----------------------------------------------------------------------------------

QString TOEV_RaportCzasuPracyNowy::nazwaKierowcy(std::int32_t id) const
{
    return NazwaKierowcy ? NazwaKierowcy(id) : QString();
}

// Picks drivers for the mode on screen. In both branches the vehicles are refreshed after the
// choice is stored, since they depend on it.
void TOEV_RaportCzasuPracyNowy::eIdentClick()
{
    glowny::OdswiezKierTacho();
    if (TrybGrupowy()) {
        if (!WybierzGrupe)
            return;
        std::vector<std::int32_t> obecni;
        for (const TWT_DriverEntry &k : m_generator->Drivers())
            obecni.push_back(k.DriverId);
        // No value means the old list stays, while an empty selection does replace it and leaves
        // no drivers. The present ids go in so the picker can start from them.
        if (const auto wybrani = WybierzGrupe(obecni)) {
            TWT_DriverList &lista = m_generator->Drivers();
            lista.clear();
            for (std::int32_t id : *wybrani)
                lista.push_back({id, 0});
        }
        m_generator->RefreshVehicles();
        const int n = int(m_generator->Drivers().size());
        eIdent->setText(n > 0 ? QStringLiteral("Wybrano: %1").arg(n)
                              : QStringLiteral("Wybierz kierowców"));
    } else {
        if (!WybierzKierowce)
            return;
        const auto [id, nazwa] = WybierzKierowce();
        // An id of 0 or less means nobody was picked; the previous driver and caption stay.
        if (id <= 0)
            return;
        m_generator->DriverId = id;
        m_generator->DriverName = nazwa;
        m_generator->RefreshVehicles();
        eIdent->setText(nazwa);
    }
    eIdent->setCursorPosition(0);
}

// The visible page decides where the entries go, so ShowView has to come first. In single mode
// only the first entry counts and an empty list changes nothing. The driver box is not updated
// here; the caller does that.
void TOEV_RaportCzasuPracyNowy::SetDrivers(const std::vector<TWT_DriverEntry> &kierowcy)
{
    if (TrybGrupowy()) {
        m_generator->Drivers() = kierowcy;
    } else if (!kierowcy.empty()) {
        m_generator->DriverId = kierowcy.front().DriverId;
        m_generator->DriverName = nazwaKierowcy(kierowcy.front().DriverId);
    }
    m_generator->RefreshVehicles();
}

// --- the run ----------------------------------------------------------------------------------

void TOEV_RaportCzasuPracyNowy::ustawPrzyciski(bool wolne)
{
    // The enabled state of "Wyznacz" doubles as the busy flag: starting a run, opening the options
    // and both exports check it and give up while it is off.
    for (QWidget *w :
         std::initializer_list<QWidget *>{bWyznacz, Button1, ExportPdfBtn, ExportCsvBtn})
        w->setEnabled(wolne);
}

void TOEV_RaportCzasuPracyNowy::bWyznaczClick()
{
    // A disabled button sends no clicks, but GoToDriver and raportCzasuPracyKierowcy call this
    // method directly, so the test is needed.
    if (!bWyznacz->isEnabled())
        return; // a run is pending
    TDateTime od = m_okres->Od();
    const TDateTime doKonca = m_okres->Do();
    // With this option the start moves back to the beginning of its week. The new start is written
    // to the fields too, because the charts and the export captions read the period from there.
    if (m_opcjeRTar->Opcje.Rekord.przelacznik(TRekOpcjeRTar::Okres2Tyg)) {
        od = std::floor(PomoceEV::PoczatekTygodnia(od));
        m_okres->UstawOkres(od, doKonca);
    }
    // Only whole days are compared, so a period within a single day is accepted.
    if (std::floor(doKonca) < std::floor(od)) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Niepoprawny zakres dat"),
                               QStringLiteral("Uwaga"));
        return;
    }
    TWT_ReportGenerator &g = *m_generator;
    g.GroupMode = TrybGrupowy() ? 1 : 0;
    // The generator takes day and time apart: 45000.25 becomes date 45000 and time 0.25.
    g.DateFrom = std::floor(od);
    g.TimeFrom = od - g.DateFrom;
    g.DateTo = std::floor(doKonca);
    g.TimeTo = doKonca - g.DateTo;
    g.Recompute = cbPrzelicz->isChecked() ? 1 : 0;
    g.ChartsAndLimits = 1;
    // without a driver the generator does nothing and never calls back: "Wyznacz" stays usable
    if (g.GroupMode ? g.Drivers().empty() : g.DriverName.isEmpty())
        return;
    // Must come before Generate. If the callback arrived during that call, disabling afterwards
    // would leave the buttons locked with no run to release them.
    ustawPrzyciski(false);
    g.Generate();
}

// Replaces the records of one source. DataChanged comes last, when the new records are in place.
void TOEV_RaportCzasuPracyNowy::odswiez(CzasPracy_ZrodlaDanych::TWT_DataSourceBase &zrodlo,
                                        const std::function<void()> &wypelnij)
{
    zrodlo.ClearRecords();
    wypelnij();
    zrodlo.DataChanged();
}

void TOEV_RaportCzasuPracyNowy::OnReportReady()
{
    TWT_ReportGenerator &g = *m_generator;
    if (g.GroupMode) {
        odswiez(*m_wykroczeniaGrupowe, [&] { g.FillLimitErrors(m_wykroczeniaGrupowe->Records()); });
        odswiez(*m_podsumowanieGrupowe,
                [&] { g.FillMultiSummary(m_podsumowanieGrupowe->Records()); });
    } else {
        odswiez(*m_wykroczenia, [&] { g.FillLimitErrors(m_wykroczenia->Records()); });
        // The summary has to be filled before przebudujWykresy, which takes each day's totals from
        // these records.
        odswiez(*m_podsumowanie, [&] { g.FillSummary(m_podsumowanie->Records()); });
        odswiez(*m_szczegoly, [&] { g.FillDetails(m_szczegoly->Records()); });
        odswiez(*m_limity, [&] { g.FillLimits(m_limity->Records()); });
        przebudujWykresy();
    }
    // a column whose cells do not fit its width grows to them (never below its width)
    for (int v = 0; v <= 6; ++v)
        if (velmo::ReportGridView *siatka = ViewGrid(v);
            siatka && siatka->model()->rowCount() > 0) {
            // The view's own model is measured, so row and column numbers are those on screen, and
            // the text is the one displayed.
            QTableView *t = siatka->table();
            const QFontMetrics fm(t->font());
            const QAbstractItemModel *m = t->model();
            for (int k = 0; k < m->columnCount(); ++k) {
                if (t->isColumnHidden(k))
                    continue;
                int potrzeba = 0;
                for (int r = 0; r < m->rowCount(); ++r)
                    potrzeba = std::max(potrzeba,
                                        fm.horizontalAdvance(m->index(r, k).data().toString()));
                // 12 pixels of margin are added and the result is capped at 400: a text of 90 asks
                // for 102, one of 500 for 400. A column that is already wider keeps its width.
                potrzeba = std::min(potrzeba + 12, 400);
                if (potrzeba > t->horizontalHeader()->sectionSize(k))
                    t->horizontalHeader()->resizeSection(k, potrzeba);
            }
        }
    // Recalculation applies to one run only; the user has to tick it again for the next.
    cbPrzelicz->setChecked(false);
    // The one place where the buttons are enabled again, so every path through this method has to
    // reach it.
    ustawPrzyciski(true);
}

// Draws one chart for each day of the period, both ends included: days 45000 to 45002 give charts
// 0, 1 and 2.
void TOEV_RaportCzasuPracyNowy::przebudujWykresy()
{
    m_wykresy->Wyczysc();
    CzasPracy_WykresyDni::TPrzegladPunktow przeglad(m_generator->ChartPoints);
    const TDateTime od = DataOd(), doKonca = DataDo();
    int n = 0;
    for (TDateTime d = od; d <= doKonca; d += 1, ++n) {
        const auto sumy = CzasPracy_WykresyDni::SumyDnia(m_podsumowanie->Records(), d);
        // The totals go in as driving, work, rest, availability, which is not the order in which
        // the colours are set in FormCreate.
        m_wykresy->FillDayChart(n, d, przeglad.Dzien(d),
                                {sumy.Jazda, sumy.Praca, sumy.Odpoczynek, sumy.Dostepnosc}, false);
        // A day without summary data has its chart caption emptied, so no totals are shown for it.
        if (!sumy.Jest)
            if (TVelmoChart *w = m_wykresy->Wykres(n); w && w->Napis)
                w->Napis->setHtml(QString());
    }
    dopasujWykresy();
}

// Charts are 100 pixels narrower than the visible area but at least 100 wide: an area of 900 gives
// 800, one of 150 gives 100. Panels that already fit are skipped. The caption is centred from the
// chart's width, so it is moved after the panel is resized.
void TOEV_RaportCzasuPracyNowy::dopasujWykresy()
{
    // the charts are made while their page may be hidden: they follow the scroll box's width
    const int szerokosc = std::max(ChartsPanel->viewport()->width() - 100, 100);
    for (int i = 0; i < m_wykresy->LiczbaDni(); ++i)
        if (TOChartPanel *p = m_wykresy->Panel(i); p && p->width() != szerokosc) {
            p->resize(szerokosc, p->height());
            if (TVelmoChart *w = p->Wykres; w && w->Napis)
                w->Napis->setPos((w->width() - TNapis::kSzerokosc) / 2, 20);
        }
}

void TOEV_RaportCzasuPracyNowy::Button1Click()
{
    // The generator reads these options through a pointer, so the dialog stays closed while a run
    // is pending.
    if (!bWyznacz->isEnabled() || !PokazDialog)
        return;
    PokazDialog(*m_opcjeRTar);
}

// --- outputs ----------------------------------------------------------------------------------

QStringList TOEV_RaportCzasuPracyNowy::ReportCaption() const
{
    QStringList t;
    t << QStringLiteral("Wygenerowany przez: XML") << QStringLiteral("Raport czasu pracy kierowców")
      << QStringLiteral("Okres: ") + QString::fromLatin1(Robocze::DataTekst(DataOd()))
                    + QStringLiteral("-") + QString::fromLatin1(Robocze::DataTekst(DataDo()));
    const QString &n = m_generator->DriverName;
    // The last line names the view on screen. Individual views put the driver's name in front; the
    // group views have no single driver and carry only a title.
    switch (CurrentView()) {
    case WidokSzczegoly:
        t << n + QStringLiteral(" - szczegóły");
        break;
    case WidokPodsumowanie:
        t << n + QStringLiteral(" - podsumowanie");
        break;
    case WidokWykresy:
        t << n + QStringLiteral(" - wykresy");
        break;
    case WidokWykroczenia:
        t << n + QStringLiteral(" - wykroczenia");
        break;
    case WidokLimity:
        t << n + QStringLiteral(" - limity");
        break;
    case WidokPodsumowanieGrupowe:
        t << QStringLiteral("podsumowanie grupowe");
        break;
    case WidokWykroczeniaGrupowe:
        t << QStringLiteral("wykroczenia grupowe");
        break;
    }
    return t;
}

// Returns true only once the file is written. A pending run, a cancelled file dialog, a view with
// nothing to print and a failed export all give false.
bool TOEV_RaportCzasuPracyNowy::ExportPdfBtnClick()
{
    if (!bWyznacz->isEnabled())
        return false;
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Eksport do PDF"),
                                                    QStringLiteral("pliki pdf (*.pdf)"),
                                                    QStringLiteral("pdf"));
    if (plik.isEmpty())
        return false;
    velmo::ReportGridView *g = ViewGrid(CurrentView());
    if (!g || g->model()->rowCount() == 0)
        return false; // "Wykresy" has no grid; an empty grid has nothing to print
    TOQarn_WydrukExportPDF w;
    w.Poziomo = true;
    w.Kompozycja = {g};
    w.Kontrolka = g;
    w.KatalogProgramu = Robocze::KatalogProgramu();
    w.Tytuly = ReportCaption();
    if (!w.EksportujPDF(plik))
        return false;
    velmo::ui().openDocument(plik);
    return true;
}

// Writes the visible grid as a workbook. Unlike the PDF output it does not test for rows; only the
// charts view, which has no grid, is turned away.
bool TOEV_RaportCzasuPracyNowy::ExportCsvBtnClick()
{
    if (!bWyznacz->isEnabled())
        return false;
    // an XLSX workbook: its content under an ".xls" name makes spreadsheet programs refuse it
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Eksport do Excel"),
                                                    QStringLiteral("Skoroszyt Excel (*.xlsx)"),
                                                    QStringLiteral("xlsx"));
    if (plik.isEmpty())
        return false;
    velmo::ReportGridView *g = ViewGrid(CurrentView());
    if (!g)
        return false;
    QString blad;
    if (!velmo::writeXlsx(velmo::gridSheet(*g), plik, &blad)) {
        velmo::ui().showMessage(QStringLiteral("Błąd zapisu pliku. Upewnij się, że plik o podanej "
                                               "nazwie nie jest używany przez inną aplikację"),
                                QStringLiteral("Błąd zapisu pliku"), velmo::MessageKind::Error);
        return false;
    }
    velmo::ui().openDocument(plik);
    return true;
}

// --- the report menu --------------------------------------------------------------------------

void TOEV_RaportCzasuPracyNowy::PokazMenuRaportu(velmo::ReportGridView *siatka, QPoint gdzie,
                                                 bool pokaz)
{
    // Only rows of the two group grids lead to a driver, so the jump is offered there alone.
    const bool grupowa = siatka == MultiSummaryGrid || siatka == MultiLimitErrGrid;
    SingleDriverMit->setEnabled(grupowa);
    // Grid and point are remembered because the mouse has moved on to the menu by the time the
    // action fires; GoToDriver looks the row up from them.
    m_siatkaMenu = grupowa ? siatka : nullptr;
    if (grupowa)
        m_punktMenu = gdzie;
    // With pokaz false the menu state is prepared without opening it.
    if (pokaz && siatka)
        RaportMenu->popup(siatka->table()->viewport()->mapToGlobal(gdzie));
}

void TOEV_RaportCzasuPracyNowy::SingleDriverMitClick()
{
    GoToDriver();
}

void TOEV_RaportCzasuPracyNowy::GoToDriver()
{
    velmo::ReportGridView *g = ViewGrid(CurrentView());
    // The grid the menu was opened on must still be the visible one. A null remembered grid fails
    // this test as well.
    if (!g || g != m_siatkaMenu)
        return;
    const QModelIndex i = g->table()->indexAt(m_punktMenu);
    if (!i.isValid())
        return;
    // Sorting or filtering makes the shown row differ from the record's: the top row on screen may
    // be record 7. The records are indexed by the source row.
    const int wiersz = g->proxy()->mapToSource(i).row();
    std::int32_t id = 0;
    if (g == MultiSummaryGrid && wiersz < m_podsumowanieGrupowe->rowCount())
        id = m_podsumowanieGrupowe->Record(wiersz).DriverId;
    else if (g == MultiLimitErrGrid && wiersz < m_wykroczeniaGrupowe->rowCount())
        id = m_wykroczeniaGrupowe->Record(wiersz).DriverId;
    const QString nazwa = id > 0 ? nazwaKierowcy(id) : QString();
    if (id <= 0 || nazwa.isEmpty())
        return;
    // Switching first puts the window in single mode, which bWyznaczClick reads. The switch also
    // rewrites the driver box with the old name, hence setting the text after it.
    ShowView(WidokSzczegoly);
    m_generator->DriverId = id;
    m_generator->DriverName = nazwa;
    eIdent->setText(nazwa);
    eIdent->setCursorPosition(0);
    m_generator->RefreshVehicles();
    bWyznaczClick();
}

// Hands over the drivers of the visible mode: the whole group, or the single driver if there is
// one. The list may be empty.
void TOEV_RaportCzasuPracyNowy::AutoReportMitClick()
{
    QList<std::int32_t> ids;
    if (TrybGrupowy()) {
        for (const TWT_DriverEntry &k : m_generator->Drivers())
            ids << k.DriverId;
    } else if (m_generator->DriverId > 0) {
        ids << m_generator->DriverId;
    }
    if (NowyAutoraport)
        NowyAutoraport(QStringLiteral("Raport czasu pracy"), ids);
}

// --- settings ---------------------------------------------------------------------------------

void TOEV_RaportCzasuPracyNowy::StoreLayouts()
{
    // The charts view gives no grid, so its empty file name is never used. The object name goes
    // along both here and in RestoreLayouts, so the two calls must keep using the same one.
    for (int v = 0; v <= 6; ++v)
        if (velmo::ReportGridView *g = ViewGrid(v))
            g->saveLayoutIni(plikUkladu(v), g->objectName());
}

void TOEV_RaportCzasuPracyNowy::RestoreLayouts()
{
    // A grid without a stored file keeps the widths utworzSiatke gave it.
    for (int v = 0; v <= 6; ++v)
        if (velmo::ReportGridView *g = ViewGrid(v); g && QFileInfo::exists(plikUkladu(v)))
            g->restoreLayoutIni(plikUkladu(v), g->objectName());
}

// Brings back the mode and the page. Missing entries mean the individual report with the details
// view.
void TOEV_RaportCzasuPracyNowy::ReadSettings()
{
    velmo::TPlikIni ini;
    ini.Czytaj(KatalogUstawien() + kPlikUstawien);
    const QString multi = ini.CzytajTekst(kSekcja, QStringLiteral("multi"), QStringLiteral("0"));
    const bool grupowy = multi == u"1" || multi.compare(u"true", Qt::CaseInsensitive) == 0;
    MainPageControl->setCurrentIndex(grupowy ? 1 : 0);
    // A number outside 0 to 6 falls back to 0, then the page is matched to the mode: group mode
    // with tab 1 opens the group summary, individual mode with tab 5 opens the details.
    int tab = ini.CzytajLiczbe(kSekcja, QStringLiteral("tab"), 0);
    if (tab < 0 || tab > 6)
        tab = 0;
    // the page of the other mode would switch the mode the file names
    if (grupowy != (tab > 4))
        tab = grupowy ? WidokPodsumowanieGrupowe : WidokSzczegoly;
    ShowView(tab);
    // Called directly because the tab control signals only a change. If the wanted page is already
    // the current one, the box and GroupMode would otherwise not be set.
    MainPageControlChange();
}

bool TOEV_RaportCzasuPracyNowy::WriteSettings()
{
    velmo::TPlikIni ini;
    const QString plik = KatalogUstawien() + kPlikUstawien;
    // The existing file is read first, so entries other than the two written here survive the
    // save.
    ini.Czytaj(plik);
    ini.PiszTekst(kSekcja, QStringLiteral("multi"),
                  TrybGrupowy() ? QStringLiteral("1") : QStringLiteral("0"));
    ini.PiszLiczbe(kSekcja, QStringLiteral("tab"), CurrentView());
    return ini.Zapisz(plik);
}

bool TOEV_RaportCzasuPracyNowy::ExportSettings(const QString &katalog)
{
    // The current state is stored first, so the copies carry what is on screen now and not what
    // the last start left behind.
    StoreLayouts();
    bool ok = WriteSettings();
    QString f = katalog;
    if (!f.endsWith(u'/') && !f.endsWith(u'\\'))
        f += u'/';
    const QString cel = f + QStringLiteral("raporty/czas_pracy/");
    if (!QDir().mkpath(cel))
        return false;
    // The copy stands on the left of the &&, so one failure does not stop the remaining files from
    // being copied, yet the result still reports it.
    for (int v = 0; v <= 6; ++v)
        if (!plikUkladu(v).isEmpty())
            ok = Robocze::KopiujPlik(plikUkladu(v), cel + QFileInfo(plikUkladu(v)).fileName())
                 && ok;
    ok = Robocze::KopiujPlik(KatalogUstawien() + kPlikUstawien, cel + kPlikUstawien) && ok;
    const QString prog = Robocze::KatalogProgramu();
    // These go to the root of the target directory, not the report's subfolder, and a missing one
    // does not count as a failure.
    for (const char *n : {"evrtar.bic", "evrtar_pojmtd.bic", "rcp.cfx"}) {
        const QString nazwa = QString::fromLatin1(n);
        // the option files exist once the options were stored; the colours only once changed
        if (QFileInfo::exists(prog + nazwa))
            ok = Robocze::KopiujPlik(prog + nazwa, f + nazwa) && ok;
    }
    return ok;
}

// --- the window ---------------------------------------------------------------------------------

void TOEV_RaportCzasuPracyNowy::FormResize()
{
    const QRect r = rect();
    // The bar ends short of "Wyznacz". With a window 1100 wide and a button of 80, the bar is 1010
    // wide and the button starts at 1015.
    m_pasek->setGeometry(0, 0, std::max(0, r.width() - bWyznacz->sizeHint().width() - 10),
                         kWysokoscPaska);
    MainPageControl->setGeometry(0, kWysokoscPaska, r.width(), r.height() - kWysokoscPaska);
    const QSize b = bWyznacz->sizeHint();
    bWyznacz->setGeometry(r.width() - 5 - b.width(), (kWysokoscPaska - b.height()) / 2, b.width(),
                          b.height());
    // "Przelicz" under "Wyznacz", beside the page tabs
    const QSize c = cbPrzelicz->sizeHint();
    cbPrzelicz->setGeometry(bWyznacz->x(), kWysokoscPaska + 2, c.width(), c.height());
    // The check box overlaps the page control, a sibling widget, and has to be lifted above it to
    // stay visible.
    cbPrzelicz->raise();
}

void TOEV_RaportCzasuPracyNowy::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TOEV_RaportCzasuPracyNowy::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Placing and registering again is left to shows made by the program.
    if (event->spontaneous())
        return;
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
    FormResize();
}

void TOEV_RaportCzasuPracyNowy::closeEvent(QCloseEvent *event)
{
    // The counterpart of the registration in showEvent, which runs again the next time the window
    // is shown.
    velmo::unregisterFromWindowBar(this);
    QWidget::closeEvent(event);
}

bool TOEV_RaportCzasuPracyNowy::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == ChartsPanel->viewport() && zdarzenie->type() == QEvent::Resize)
        dopasujWykresy();
    // Returning true ends the handling of the release in the box; the viewport's resize above is
    // passed on as usual.
    if (obiekt == eIdent && zdarzenie->type() == QEvent::MouseButtonRelease) {
        eIdentClick();
        return true;
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}

namespace velmo {

// The owner matters only when the window is created; later calls return the existing window and
// ignore it.
TOEV_RaportCzasuPracyNowy *oknoRaportuCzasuPracyNowego(QWidget *owner)
{
    if (!OEV_RaportCzasuPracyNowy)
        OEV_RaportCzasuPracyNowy = new TOEV_RaportCzasuPracyNowy(owner);
    return OEV_RaportCzasuPracyNowy;
}

// Opens the report for one driver and one day and starts it at once. ShowView must precede
// SetDrivers, which stores the driver according to the visible mode. If the driver's name cannot
// be found, the window still opens but no run starts.
void raportCzasuPracyKierowcy(std::int32_t idKierowcy, QWidget *owner, TDateTime dzien)
{
    TOEV_RaportCzasuPracyNowy *w = oknoRaportuCzasuPracyNowego(owner);
    w->ShowView(TOEV_RaportCzasuPracyNowy::WidokSzczegoly);
    w->SetDrivers({{idKierowcy, 0}});
    w->eIdent->setText(w->Generator().DriverName);
    // A day of 0 or less means today; otherwise the time is cut off, so 45000.6 becomes 45000 and
    // the period covers that whole day.
    const TDateTime dzis = dzien > 0 ? std::floor(dzien) : velmo::today();
    w->UstawOkres(dzis, dzis + TPolaOkresu::kKoniecDnia);
    w->show();
    w->raise();
    w->activateWindow();
    w->bWyznaczClick();
}

} // namespace velmo
