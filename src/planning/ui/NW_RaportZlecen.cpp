/*
 * Builds the order report window: a bar with the period and buttons above a two-level tree of
 * orders and their stages. The logic object reads the data; the model asks it for the order count
 * and for single orders through two callbacks, and a sorting proxy stands between model and grid.
 * The Wyznacz button hands the period to the logic, whose change callback refreshes and expands
 * the grid. The PDF export is given the grid widget, the workbook a sheet built from the proxy's
 * rows. Because the model reaches into the logic, the grid must drop its model before the logic
 * goes.
 */
#include "planning/ui/NW_RaportZlecen.h"

#include "core/ui/RoboczeKontrolki.h"
#include "events/PasekPostepuNowy.h"
#include "events/PomoceEV.h"
#include "events/ui/PasekPostepuNowyOkno.h"
#include "planning/NW_RaportZlecen.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/GridModel.h"
#include "reporting/output/WydrukSiatek.h"
#include "reporting/ui/output/GridXlsx.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

using namespace NW_RaportZlecenOkno;

// The window made by the command factory at the end of the file. The destructor clears it only
// when it points at the dying window, so a second instance made elsewhere does not disturb it.
TONW_RaportZlecen *ONW_RaportZlecen = nullptr;

namespace {

// Shared by both exports, so a failed PDF and a failed workbook are reported in the same words.
const QString kBladZapisuRaportu = QStringLiteral(
        "Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie nie jest używany przez inną "
        "aplikację");
const QString kTytulBleduRaportu = QStringLiteral("Błąd zapisu pliku");

} // namespace

// The three helpers are built in the order the header declares them: the bar, the progress object
// that is given the bar's raw pointer, then the logic, which later receives the progress object.
// Destruction runs backwards, so the user of a pointer goes before its target; keep the
// declarations in this order.
TONW_RaportZlecen::TONW_RaportZlecen(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_pasekOkna(std::make_unique<TOProgressBar>())
    , m_postep(std::make_unique<TPostepRaportuZlecenPasek>(m_pasekOkna.get()))
    , m_logika(std::make_unique<TNW_RaportZlecenLogika>())
{
    setObjectName(QStringLiteral("ONW_RaportZlecen"));
    setWindowTitle(QStringLiteral("Raport zleceń"));
    resize(1200, 560);
    // the program draws the step bar; scripted runs keep its state only
    if (qEnvironmentVariableIntValue("VELMO_NONINTERACTIVE") == 0)
        zainstalujOknoPaskaPostepu(*m_pasekOkna);

    // the bar above the pages: the period, "Wyznacz" and the two exports
    auto *gora = new QWidget(this);
    gora->setObjectName(QStringLiteral("PanelGorny"));
    // Kept as a member because no layout manages the window's two panes; FormResize places them by
    // hand.
    m_gora = gora;
    auto *lg = new QHBoxLayout(gora);
    lg->setContentsMargins(5, 3, 5, 3);
    lg->setSpacing(4);
    eOd = new TWprowadzDate(gora);
    eOd->setObjectName(QStringLiteral("eOd"));
    eDo = new TWprowadzDate(gora);
    eDo->setObjectName(QStringLiteral("eDo"));
    lg->addWidget(new QLabel(QStringLiteral("Od:"), gora));
    lg->addWidget(eOd);
    lg->addWidget(new QLabel(QStringLiteral("Do:"), gora));
    lg->addWidget(eDo);
    lg->addSpacing(8);
    bWyznacz = new QPushButton(QStringLiteral("Wyznacz"), gora);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    bWyznacz->setDefault(true);
    bWyznacz->setMinimumWidth(90);
    lg->addWidget(bWyznacz);
    lg->addStretch(1);
    bPDF = Robocze::PrzyciskRaportu(gora, "bPDF", QStringLiteral("PDF"),
                                    QStringLiteral("Eksport do PDF"), "eksport_pdf");
    bXLS = Robocze::PrzyciskRaportu(gora, "bXLS", QStringLiteral("Excel"),
                                    QStringLiteral("Eksport do Excel"), "eksport_csv");
    lg->addWidget(bPDF);
    lg->addWidget(bXLS);

    Strony = new QTabWidget(this);
    Strony->setObjectName(QStringLiteral("Strony"));
    auto *strona = new QWidget(Strony);
    auto *ls = new QVBoxLayout(strona);
    ls->setContentsMargins(0, 0, 0, 0);
    Siatka = new QTreeView(strona);
    Siatka->setObjectName(QStringLiteral("Siatka"));
    // Installed before the header settings below: setHeader replaces the header object, and
    // settings made on the old one would be lost.
    auto *naglowek = new velmo::ReportHeaderView(Siatka);
    naglowek->setGradient(velmo::kolorRGB(199, 0, 66), velmo::kolorRGB(242, 0, 71));
    Siatka->setHeader(naglowek);
    Siatka->header()->setStretchLastSection(false);
    // Arkusz walks the columns by their logical number, so a fixed column order keeps the sheet
    // equal to the screen.
    Siatka->header()->setSectionsMovable(false);
    Siatka->setItemDelegate(new velmo::ReportCellDelegate(Siatka));
    Siatka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Siatka->setSelectionBehavior(QAbstractItemView::SelectRows);
    Siatka->setSelectionMode(QAbstractItemView::SingleSelection);
    Siatka->setAlternatingRowColors(false);
    // The view measures one row and uses its height for the rest, so order, caption and stage rows
    // must all be equally high.
    Siatka->setUniformRowHeights(true);
    Siatka->setAllColumnsShowFocus(true);
    m_model = new TModelRaportuZlecen(this);
    m_model->LiczbaZlecen = [this] {
        return int(m_logika->Zlecenia().size());
    };
    // The index is not checked, so it must be below the count given above. The pointer leads into
    // the logic's own list and holds only until that list changes.
    m_model->Zlecenie = [this](int i) -> const TCommisionRec * {
        return &m_logika->Zlecenia()[std::size_t(i)];
    };
    m_sortowanie = new TSortowanieRaportuZlecen(this);
    m_sortowanie->setSourceModel(m_model);
    Siatka->setModel(m_sortowanie);
    // the orders stand as read until a heading is clicked
    Siatka->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the indicator's column, so the indicator has to be at -1
    // before this call.
    Siatka->setSortingEnabled(true);
    // each column as wide as the wider of its two levels, and never narrower than the captions
    // in it: the order's heading and the stages' bold caption row
    QFont gruba = Siatka->font();
    gruba.setBold(true);
    const QFontMetrics mg(gruba);
    for (int c = 0; c < kKolumnModelu; ++c) {
        // The widest caption of this column over both levels, measured in bold plus 16 pixels. A
        // stage caption 70 wide and an order heading 90 wide give 106, which beats a preset width
        // of 80 but not one of 120. The levels differ in column count, hence the two bounds.
        int podpis = 0;
        if (c < kKolumnEtapu)
            podpis = mg.horizontalAdvance(KolumnyEtapow()[std::size_t(c)].naglowek) + 16;
        if (c < kKolumnZlecenia)
            podpis = std::max(podpis,
                              mg.horizontalAdvance(KolumnyZlecen()[std::size_t(c)].naglowek) + 16);
        Siatka->setColumnWidth(c, std::max(SzerokoscKolumny(c), podpis));
    }
    // a column is never narrower than its minimum
    connect(Siatka->header(), &QHeaderView::sectionResized, this, [this](int c, int, int nowa) {
        // Setting the width sends this signal again, now with exactly the minimum, so the second
        // pass does nothing. A width of 0 means a hidden column and is left alone.
        const int min = MinSzerokoscKolumny(c);
        if (nowa > 0 && nowa < min)
            Siatka->setColumnWidth(c, min);
    });
    ls->addWidget(Siatka);
    Strony->addTab(strona, QStringLiteral("Raport"));

    connect(bWyznacz, &QPushButton::clicked, this, &TONW_RaportZlecen::bWyznaczClick);
    connect(bPDF, &QToolButton::clicked, this, &TONW_RaportZlecen::bPDFClick);
    connect(bXLS, &QToolButton::clicked, this, &TONW_RaportZlecen::bXLSClick);

    // from the first day of the current month to today, the two dates one period
    const TDateTime dzis = std::floor(PomoceEV::Teraz());
    const velmo::DateTimeParts czesci = velmo::decodeDateTime(dzis);
    // Opened on 17 March, the window offers 1 to 17 March; on the first of a month both dates are
    // the same day.
    TDateTime pierwszy = dzis;
    velmo::tryEncodeDate(czesci.year, czesci.month, 1, pierwszy);
    eOd->UstawDate(pierwszy);
    eDo->UstawDate(dzis);
    TWprowadzDate::PowiazOkres(eOd, nullptr, eDo, nullptr);
    m_folderTemp = velmo::programFolder() + QStringLiteral("temp");
    m_logika->UstawPostep(m_postep.get());
    // the rows replaced or updated: the grid reads them again, every order expanded
    m_logika->NaZmianieDanych = [this] {
        OdswiezSiatke();
    };
    Robocze::UstawGradientyFormy(this);
    // A hidden widget gets its resize event only when it is shown, so the panes are placed once
    // here.
    FormResize();
}

TONW_RaportZlecen::~TONW_RaportZlecen()
{
    // the reading's callbacks end with the logic; the grid lets go of its rows first
    Siatka->setModel(nullptr);
    // The model is a child object and lives until the QWidget destructor, longer than the logic.
    // With the grid already detached, nothing in the view asks it for rows in between.
    m_logika.reset();
    if (ONW_RaportZlecen == this)
        ONW_RaportZlecen = nullptr;
}

void TONW_RaportZlecen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TONW_RaportZlecen::FormResize()
{
    // the page control lies under the bar and fills the rest
    m_gora->setGeometry(0, 0, width(), kGoraStron);
    // In a window 20 pixels high the difference would be -12, so it is held at 0.
    Strony->setGeometry(0, kGoraStron, width(), std::max(0, height() - kGoraStron));
}

void TONW_RaportZlecen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimised window;
    // the bar entry already exists then.
    if (event->spontaneous())
        return;
    velmo::registerOnWindowBar(this, QStringLiteral("Raport zleceń"), false, kRodzajOkna);
    velmo::placeUnderMainWindow(this);
}

void TONW_RaportZlecen::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising is spontaneous as well, so a minimised window keeps its entry on the bar.
    if (event->spontaneous())
        return;
    velmo::unregisterFromWindowBar(this);
}

void TONW_RaportZlecen::OdswiezSiatke()
{
    m_model->Odswiez();
    // Expanding touches only the rows present at the time, so it has to follow the model's
    // refresh.
    Siatka->expandAll();
}

bool TONW_RaportZlecen::Zajety() const
{
    return m_logika->Zajety();
}

velmo::GridSheet TONW_RaportZlecen::Arkusz() const
{
    // the rows as the grid shows them: its order, every order followed by its stages
    const QAbstractItemModel *m = Siatka->model();
    velmo::GridSheet s;
    for (int c = 0; c < kKolumnModelu; ++c) {
        s.captions << m->headerData(c, Qt::Horizontal).toString();
        s.widths.push_back(Siatka->columnWidth(c));
    }
    // The numbers below refer to these formats by position: 0 shows fuel as 38.4L, 1 shows a
    // distance as 212km. A changed order here needs the same change in the pairs.
    s.numberFormats = {QStringLiteral("0.0\"L\""), QStringLiteral("0\"km\"")};
    auto wiersz = [m](int r, const QModelIndex &rodzic) {
        QStringList t;
        for (int c = 0; c < kKolumnModelu; ++c)
            t << m->index(r, c, rodzic).data().toString();
        return t;
    };
    const int n = m->rowCount();
    // rows, numbers and boldRows run in parallel, so each row must add one entry to all three. An
    // order with a caption row and three stages adds five to each.
    for (int w = 0; w < n; ++w) {
        s.rows.push_back(wiersz(w, {}));
        std::vector<velmo::GridSheet::Number> liczby;
        // Three columns pass their raw value beside the formatted text; a cell without one counts
        // as 0.
        for (const auto &[c, format] :
             {std::pair{int(CID_COMM_FUEL_USAGE), 0}, std::pair{int(CID_COMM_ACT_DISTANCE), 1},
              std::pair{int(CID_COMM_PLANNED_DISTANCE), 1}})
            liczby.push_back(
                    {c, m->index(w, c).data(velmo::grid::RawValueRole).toDouble(), format});
        s.numbers.push_back(std::move(liczby));
        s.boldRows.push_back(false);
        // Child rows hang from column 0 of their order, so both the count and the stage cells are
        // asked for through this index.
        const QModelIndex zi = m->index(w, 0);
        const int dzieci = m->rowCount(zi);
        for (int e = 0; e < dzieci; ++e) {
            s.rows.push_back(wiersz(e, zi));
            // Stages go out as text only; the empty list keeps the numbers in step with the rows.
            s.numbers.emplace_back();
            // the captions of the stage columns stand bold above the stages
            s.boldRows.push_back(
                    m->index(e, 0, zi).data(velmo::wydruk::kRolaWierszaPodpisow).toBool());
        }
    }
    return s;
}

bool TONW_RaportZlecen::EksportujPDF(const QString &plik)
{
    TOQarn_WydrukExportPDF w;
    w.Poziomo = true;
    w.Kompozycja = {Siatka};
    w.Kontrolka = Siatka;
    w.NaglowkiDrzewa = true;
    w.DopasujSzerokosc = true;
    w.Tytuly = TytulyWydruku(eOd->PobierzDate(), eDo->PobierzDate());
    // The failure text is handed over in advance; this method shows no message itself.
    w.KomunikatBledu = std::make_pair(kBladZapisuRaportu, kTytulBleduRaportu);
    return w.EksportujPDF(plik);
}

bool TONW_RaportZlecen::EksportujXLS(const QString &plik)
{
    QString blad;
    // The reason returned in blad is not shown: the user gets the general message and the caller
    // gets false.
    if (!velmo::writeXlsx(Arkusz(), plik, &blad)) {
        velmo::ui().showMessage(kBladZapisuRaportu, kTytulBleduRaportu, velmo::MessageKind::Error);
        return false;
    }
    return true;
}

bool TONW_RaportZlecen::bPDFClick()
{
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Eksport do PDF"),
                                                    QStringLiteral("pliki pdf (*.pdf)"),
                                                    QStringLiteral("pdf"));
    // The empty name is tested first, so the export never runs without a path, and the document is
    // opened only after a successful write.
    if (plik.isEmpty() || !EksportujPDF(plik))
        return false;
    velmo::ui().openDocument(plik);
    return true;
}

bool TONW_RaportZlecen::bXLSClick()
{
    // an XLSX workbook: its content under an ".xls" name makes spreadsheet programs refuse it
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Eksport do Excel"),
                                                    QStringLiteral("pliki xlsx (*.xlsx)"),
                                                    QStringLiteral("xlsx"));
    if (plik.isEmpty() || !EksportujXLS(plik))
        return false;
    velmo::ui().openDocument(plik);
    return true;
}

void TONW_RaportZlecen::bWyznaczClick()
{
    // a period without one of its dates has no days to download
    const TDateTime od = eOd->PobierzDate(), do_ = eDo->PobierzDate();
    // A missing date reads as a negative value, so one test for each field is enough.
    if (od < 0 || do_ < 0)
        return;
    // busy: the chain refuses a second start until its end
    m_logika->Wyznacz(od, do_);
}

namespace velmo {

void registerOrdersReportWindow()
{
    // Later calls return the existing window and ignore their owner argument.
    registerCommandWindow(QStringLiteral("TONW_RaportZlecen"), [](QWidget *owner) -> QWidget * {
        if (!ONW_RaportZlecen)
            ONW_RaportZlecen = new TONW_RaportZlecen(owner);
        return ONW_RaportZlecen;
    });
}

} // namespace velmo
