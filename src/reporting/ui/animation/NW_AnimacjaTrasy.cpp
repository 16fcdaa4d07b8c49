/*
 * Builds and drives the route-animation window: vehicle and period on top, position grid with
 * playback buttons, details and summary at left, map, time bar and charts at right. Clicks go to
 * the logic object m_logika, which answers through a table of callbacks that the constructor fills
 * with lambdas over widgets, models and dialogs. Grid, details, charts and logic share one
 * position source, so a row number means the same position to them. The period is edited in the
 * fields and copied into the logic before it computes. Closing hides the window; grid layouts are
 * stored when it is destroyed.
 */
#include "reporting/ui/animation/NW_AnimacjaTrasy.h"

#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "maps/KorytarzeED.h"
#include "maps/NW_MapaGoogle.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ui/NW_MapaGoogleWeb.h"
#include "maps/ui/SilnikStron.h"
#include "platform/UiServices.h"
#include "reporting/animation/PodsumowanieTrasy.h"
#include "reporting/animation/RAWDataSource.h"
#include "reporting/animation/SiatkaPozycjiTrasy.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/ui/animation/WykresyAnimacji.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/editors/KorytarzeED.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "server/ZrodloPojazdow.h"
#include "shell/Ikony.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/NW_Suwak.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/ZarzadzanieIkonami.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cmath>

using velmo::animacja::TNW_AnimacjaTrasyLogika;
using velmo::animacja::TPanele;

// The one window reached through the command registry. The factory at the end sets it on first use
// and the destructor clears it, so a request after destruction builds a new window.
TONW_AnimacjaTrasy *ONW_AnimacjaTrasy = nullptr;

namespace {

// Layout files, one for each grid, joined to the options folder with '/'. The constructor restores
// from these names and the destructor saves to them, so both sides have to keep using the same
// constants.
const QString kGrid = QStringLiteral("grid.ini");
const QString kEventGrid = QStringLiteral("event_grid.ini");
const QString kRouteGrid = QStringLiteral("route_grid.ini");

// Makes a button of fixed height 28; the default width gives a 28 by 28 square, while the mode
// buttons pass 50. It starts as not checkable, and callers that need a latched state switch that
// on afterwards.
QToolButton *przycisk(QWidget *rodzic, const char *nazwa, const QString &tekst,
                      const QString &podpowiedz, int szerokosc = 28)
{
    auto *b = new QToolButton(rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setText(tekst);
    b->setToolTip(podpowiedz);
    b->setFixedSize(szerokosc, 28);
    b->setCheckable(false);
    return b;
}

} // namespace

// The order of the steps matters: widgets, source, models, areas, callbacks, logic, charts, bars
// and menus, FormCreate, and the signals last. Many lambdas name members that are created further
// down; this works because they read them when called, so nothing may trigger them before those
// members exist. A container passed in takes the place of the web page; no web view is created
// then, and the code that needs m_web tests it first.
TONW_AnimacjaTrasy::TONW_AnimacjaTrasy(QWidget *owner, std::unique_ptr<TExternalContainer> kontener)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("NW_AnimacjaTrasy"));
    setWindowTitle(QStringLiteral("Animacja trasy"));
    // Closing must not delete the window: the global pointer, the callbacks given to the map
    // report and the loaded positions are all used again at the next opening.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1280, 800);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *gora = new QWidget(this);
    gora->setObjectName(QStringLiteral("TopPanel"));
    gora->setFixedHeight(32);
    lay->addWidget(gora);

    // MainPanel: left (grid, playback, details, summary) | right (map with its bar, charts)
    m_glowny = new QSplitter(Qt::Horizontal, this);
    m_glowny->setObjectName(QStringLiteral("MainPanel"));
    m_glowny->setChildrenCollapsible(false);
    lay->addWidget(m_glowny, 1);
    m_lewy = new QSplitter(Qt::Vertical, m_glowny);
    m_lewy->setObjectName(QStringLiteral("LeftPanel"));
    m_lewy->setChildrenCollapsible(false);
    auto *siatkaPanel = new QWidget(m_lewy);
    auto *sl = new QVBoxLayout(siatkaPanel);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(0);
    m_siatka = new velmo::ReportGridView(siatkaPanel);
    m_siatka->setObjectName(QStringLiteral("EventsGrid"));
    sl->addWidget(m_siatka, 1);
    auto *anim = new QWidget(siatkaPanel);
    anim->setObjectName(QStringLiteral("AnimCtrlPanel"));
    anim->setFixedHeight(28);
    sl->addWidget(anim);
    m_info = new QSplitter(Qt::Vertical, m_lewy);
    m_info->setObjectName(QStringLiteral("InfoPanel"));
    m_info->setChildrenCollapsible(false);
    m_szczegoly = new velmo::ReportGridView(m_info);
    m_szczegoly->setObjectName(QStringLiteral("EventVVGrid"));
    m_routePanel = new QWidget(m_info);
    m_routePanel->setObjectName(QStringLiteral("RoutePanel"));
    m_routePanel->setMinimumHeight(40);
    auto *rl = new QVBoxLayout(m_routePanel);
    rl->setContentsMargins(0, 0, 0, 0);
    m_podsumowanie = new velmo::ReportGridView(m_routePanel);
    m_podsumowanie->setObjectName(QStringLiteral("RouteInfoVVGrid"));
    rl->addWidget(m_podsumowanie);

    m_prawy = new QSplitter(Qt::Vertical, m_glowny);
    m_prawy->setObjectName(QStringLiteral("RightPanel"));
    m_prawy->setChildrenCollapsible(false);
    auto *mapPanel = new QWidget(m_prawy);
    mapPanel->setObjectName(QStringLiteral("MapPanel"));
    auto *ml = new QVBoxLayout(mapPanel);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->setSpacing(0);
    // With a container from the caller, a plain coloured widget fills the map's place under the
    // same object name. Otherwise the container is built on a reference to the web view, so the
    // view has to be created first.
    if (kontener) {
        m_kontener = std::move(kontener);
        auto *puste = new QWidget(mapPanel);
        puste->setObjectName(QStringLiteral("WebBrowser"));
        puste->setAutoFillBackground(true);
        QPalette p = puste->palette();
        p.setColor(QPalette::Window, QColor(229, 227, 223));
        puste->setPalette(p);
        ml->addWidget(puste, 1);
    } else {
        m_web = new QWebEngineView(mapPanel);
        m_web->setObjectName(QStringLiteral("WebBrowser"));
        m_kontener = std::make_unique<TExternalContainerWeb>(*m_web);
        ml->addWidget(m_web, 1);
    }
    m_suwak = new TONW_TimeScrollBar(mapPanel);
    m_suwak->setObjectName(QStringLiteral("TimeScrollBar"));
    m_suwak->Inicjuj();
    m_suwak->setFixedHeight(40);
    ml->addWidget(m_suwak);
    m_chartPanel = new QWidget(m_prawy);
    m_chartPanel->setObjectName(QStringLiteral("ChartPanel"));
    auto *cl = new QVBoxLayout(m_chartPanel);
    cl->setContentsMargins(0, 0, 0, 0);
    ChartsPageControl = new QTabWidget(m_chartPanel);
    ChartsPageControl->setObjectName(QStringLiteral("ChartsPageControl"));
    cl->addWidget(ChartsPageControl);
    // Extra space on resizing goes to the children with factor 1: the right side, the map above
    // the charts and the grid above the details. The others keep the size the user gave them.
    m_glowny->setStretchFactor(1, 1);
    m_prawy->setStretchFactor(0, 1);
    m_lewy->setStretchFactor(0, 1);

    // 1 .. 2: the sources
    m_zrodlo = std::make_unique<TRAWDataSource>();
    // The logic does not exist yet. The lambda looks it up when the source reports loaded
    // positions, so no load may be started before m_logika is created below.
    m_zrodlo->OnWczytane = [this] {
        m_logika->ZdarzeniaWczytane();
    };
    // 3: the grids
    m_model = new TModelPozycjiTrasy(*m_zrodlo, this);
    m_siatka->setModel(m_model);
    m_siatka->setFilterRowVisible(false);
    // No sorting by header click, so the rows stay in the order in which the source holds the
    // positions. Code that turns a row into a position still maps through proxy().
    m_siatka->table()->setSortingEnabled(false);
    m_siatka->table()->verticalHeader()->setDefaultSectionSize(
            TModelPozycjiTrasy::kWysokoscWiersza);
    m_siatka->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_siatka->table()->setSelectionMode(QAbstractItemView::SingleSelection);
    m_siatka->table()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // the state box is 21 pixels wide, narrower than the style's smallest section
    m_siatka->table()->horizontalHeader()->setMinimumSectionSize(20);
    // Default widths for the columns the model really has; columnOf gives a negative number for
    // the rest. This runs before the stored layout is restored, so that the user's own widths are
    // not overwritten by the defaults.
    for (const TModelPozycjiTrasy::Kolumna &k : TModelPozycjiTrasy::Kolumny()) {
        const int kol = m_model->columnOf(k.dana);
        if (kol >= 0)
            m_siatka->table()->horizontalHeader()->resizeSection(
                    kol, m_model->columns()[std::size_t(kol)].widthHint);
    }
    // Tooltip events of a table arrive at its viewport, not at the view itself, so the filter is
    // installed there and eventFilter() compares against the same object.
    m_siatka->table()->viewport()->installEventFilter(this);
    // Draws the state box one pixel inside the cell on each side, so a 21 pixel wide cell gets a
    // 19 pixel box. The colour has red in its low byte: 0x0000FF becomes QColor(255, 0, 0). A
    // negative colour means no state colour, and the cell gets the normal background.
    m_siatka->setCellPainter(
            TModelPozycjiTrasy::kKolumnaStanu,
            [this](QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) {
                const int w = i.row();
                if (w < 0 || w >= m_zrodlo->Liczba())
                    return;
                const velmo::TColor k
                        = RysowanieSiatkiPozycji::KolorStanu(m_zrodlo->Pozycja(w).Stan2());
                p->fillRect(opt.rect.adjusted(1, 1, -1, -1),
                            k < 0 ? opt.palette.base().color()
                                  : QColor(k & 0xFF, (k >> 8) & 0xFF, (k >> 16) & 0xFF));
            });
    // The background is filled before the row is tested, so a cell without a position is still
    // cleared. The places of the pictures are computed from the cell's rectangle;
    // PodpowiedzSiatki() hands the same kind of rectangle to the tooltip code, which is how
    // picture and hint stay matched.
    m_siatka->setCellPainter(
            TModelPozycjiTrasy::kKolumnaWejsc,
            [this](QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &i) {
                p->fillRect(opt.rect, opt.palette.base());
                const int w = i.row();
                if (w < 0 || w >= m_zrodlo->Liczba())
                    return;
                for (const auto &ik :
                     RysowanieSiatkiPozycji::IkonyWejsc(m_zrodlo->Pozycja(w), opt.rect)) {
                    // The icon manager may be absent, and it may have no picture for the number;
                    // both cases end in a null image and fall through to the lamp.
                    const QImage obraz
                            = OZarzadzanieIkonami ? OZarzadzanieIkonami->Ikona(ik.numer) : QImage();
                    if (!obraz.isNull()) {
                        p->drawImage(ik.miejsce.topLeft(), obraz);
                        continue;
                    }
                    // no picture of the entry: a plain lamp in its square
                    p->save();
                    p->setRenderHint(QPainter::Antialiasing);
                    p->setPen(QColor(0, 90, 0));
                    p->setBrush(QColor(60, 180, 75));
                    // The margins are 5 at left and top and 6 at right and bottom: a 20 pixel
                    // square leaves a circle 9 pixels wide. The surrounding save and restore keep
                    // this pen, brush and smoothing from leaking into the next picture or cell.
                    p->drawEllipse(ik.miejsce.adjusted(5, 5, -6, -6));
                    p->restore();
                }
            });
    // A second view on the same source, showing a single position as rows. Heights follow the
    // contents because long values wrap, and the hidden header's last column takes the free width.
    m_modelSzczegolow = new TSingleRawDataSource(*m_zrodlo, this);
    m_szczegoly->setModel(m_modelSzczegolow);
    m_szczegoly->setFilterRowVisible(false);
    m_szczegoly->table()->horizontalHeader()->setVisible(false);
    m_szczegoly->table()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_szczegoly->table()->horizontalHeader()->setStretchLastSection(true);
    m_szczegoly->table()->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_szczegoly->table()->setWordWrap(true);
    m_modelPodsumowania = new TRouteInfoDataSource(this);
    m_podsumowanie->setModel(m_modelPodsumowania);
    m_podsumowanie->setFilterRowVisible(false);
    m_podsumowanie->table()->horizontalHeader()->setVisible(false);
    m_podsumowanie->table()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_podsumowanie->table()->horizontalHeader()->setStretchLastSection(true);
    m_podsumowanie->table()->setSortingEnabled(false);

    // 4: the page host, the area set (zones left out, server areas in, read as changed)
    m_obszary = std::make_unique<TOObsl_Obszary>();
    // Set before WczytajObszary() below, because the flag has to be in place when the areas are
    // read.
    m_obszary->PokazStrefy = false;
    velmo::mapy::obszaryZmienione();
    m_obszary->WczytajObszary(false);

    // Functions the logic calls when it needs names, dialogs, menus, the cursor or the grids. The
    // table is moved into the logic below, so a change to u after that point has no effect.
    TNW_AnimacjaTrasyLogika::TUslugi u;
    // Without the cache the name is empty, and the logic has to cope with a vehicle that has no
    // name.
    u.nazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    };
    // Gives nothing when there is no vehicle source or the id is unknown; otherwise the pair is
    // IKHI first, IKLO second. The two have the same type, so swapping them would compile without
    // a word.
    u.ikonyPojazdu = [](std::int32_t id) -> std::optional<std::pair<std::int32_t, std::int32_t>> {
        const auto zr = velmo::zrodloPojazdow();
        if (!zr)
            return std::nullopt;
        const auto p = zr->PojazdWgId(id);
        if (!p)
            return std::nullopt;
        return std::pair{p->IKHI, p->IKLO};
    };
    u.nazwaIkony = [](int n) {
        return ListaIkonPojazdow ? ListaIkonPojazdow->NazwaIkony(n) : QStringLiteral("0001truck");
    };
    // With a container supplied by the caller there is no view to load, and the request simply
    // does nothing.
    u.otworzStrone = [this](const QString &adres) {
        if (m_web)
            m_web->load(QUrl(adres));
    };
    u.stylStrony = [this] {
        if (m_web)
            m_web->page()->runJavaScript(velmo::web::SkryptStylu());
    };
    u.komunikat = [](const QString &t, const QString &c) {
        velmo::ui().showMessage(t, c);
    };
    // x and y are relative to the widget from mapa() and are turned into screen coordinates here.
    // Target 1 opens the map menu, 2 the route menu and any other value the area menu. The
    // measuring caption is refreshed just before the map menu shows, since the measuring state may
    // have changed elsewhere. popup() returns at once, so the chosen action runs later.
    u.otworzMenu = [this](int target, int x, int y) {
        QWidget *w = mapa();
        const QPoint punkt = w->mapToGlobal(QPoint(x, y));
        QMenu *m = target == 1 ? MapPopupMenu : target == 2 ? RoutePopupMenu : AreaPopupMenu;
        if (m == MapPopupMenu)
            dxmapDistMeasureBarBtn->setText(m_logika->NapisPomiaru());
        m->popup(punkt);
    };
    u.klepsydra = [this](bool w) {
        klepsydra(w);
    };
    u.daneZmienione = [this] {
        m_model->Odswiez();
    };
    // Moves the grid to position w and tells whether it moved: false when the row is not in the
    // view or is current already. setCurrentIndex() fires currentRowChanged, which calls
    // FokusZmieniony() before this function returns; the test for the current row keeps logic and
    // grid from calling each other without end.
    u.fokusWiersza = [this](int w) {
        const QModelIndex i = m_siatka->proxy()->mapFromSource(m_model->index(w, 1));
        if (!i.isValid() || m_siatka->table()->currentIndex().row() == i.row())
            return false;
        m_siatka->table()->setCurrentIndex(i);
        m_siatka->table()->scrollTo(i);
        return true;
    };
    // Values wrap, so a new position can need other row heights; they are recomputed after the
    // model has changed.
    u.pokazPozycje = [this](const TRekZdarzenieStare *p) {
        m_modelSzczegolow->UstawPozycje(p);
        m_szczegoly->table()->resizeRowsToContents();
    };
    u.przesunSuwak = [this](TDateTime t) {
        m_suwak->UstawPozycje(t);
    };
    u.odswiezSuwak = [this] {
        m_suwak->update();
    };
    // Writes only to the fields. The logic's own OkresOd and OkresDo are not touched here, and the
    // fields do not report back by themselves in this window's code.
    u.okresZmieniony = [this](TDateTime od, TDateTime do_) {
        m_okres->UstawOkres(od, do_);
    };
    u.pojazdZmieniony = [this](const QString &t) {
        odswiezPojazd(t);
    };
    // Hands out the address of the set held by m_obszary, which the window keeps owning; the
    // pointer must not be used beyond the window's life.
    u.obszary = [this] {
        return &m_obszary->Obszary();
    };
    // Both charts are filled from the logic's period, not from the fields, so they match the
    // computed data even while the user is typing a new period.
    u.wykresy = [this] {
        m_wykresy->Wypelnij(m_logika->OkresOd, m_logika->OkresDo);
        m_wykresy->WykresWejsc(m_logika->IdPojazdu, m_logika->OkresOd, m_logika->OkresDo);
    };
    u.znacznik = [this](int z, int i, std::uint32_t k) {
        m_wykresy->UstawZnacznik(z, i, k);
    };
    u.pokazPodsumowanie = [this](const TRouteInfo &info) {
        m_modelPodsumowania->Ustaw(info);
    };
    // the areas drawn on the page: the window's set read again for the page
    u.obszaryZmienione = [this] {
        m_obszary->WczytajObszary(false);
    };
    u.zapytajTekst = [this](const QString &tytul) {
        return TOWprowadzTekst::Zapytaj(this, tytul);
    };
    u.korytarzNowy = [this](const velmo::animacja::TNowyKorytarz &k) {
        return zapiszNowyKorytarz(k);
    };
    u.korytarzZTrasy = [this](const std::vector<velmo::MicroPoint> &slad, const QString &nazwa) {
        return zapiszKorytarzZTrasy(slad, nazwa);
    };
    // Container, source and time bar go in dereferenced, so all three have to exist by now. The
    // charts can be created after the logic because the callbacks reach them through m_wykresy at
    // call time.
    m_logika = std::make_unique<TNW_AnimacjaTrasyLogika>(*m_kontener, *m_zrodlo, *m_suwak,
                                                         std::move(u));
    m_wykresy = std::make_unique<TWykresyAnimacji>(ChartsPageControl, *m_zrodlo);
    // The click is kept in scene coordinates because the menu's handlers run later and look for
    // the nearest point through punktMenu(). The menu itself needs the global position of the same
    // click.
    m_wykresy->OnMenu = [this](TNW_ChartPage &s, const QPoint &p) {
        PunktMenuWykresu = s.Wykres()->mapToScene(p);
        ChartPopupMenu->popup(s.Wykres()->mapToGlobal(p));
    };
    // A double click that hits a chart point acts like a click on the grid row with that index. 0
    // is a valid hit, the first position; a negative number means no point under the mouse.
    m_wykresy->OnDblClick = [this](TNW_ChartPage &s, const QPointF &p) {
        const int i = m_wykresy->PunktPodMysza(s, p);
        if (i >= 0)
            m_logika->KlikKomorki(i);
    };

    // These come before FormCreate() and the lines after it: zbudujGore() creates m_okres, and
    // zbudujMenu() creates the menus and actions that the callbacks use.
    zbudujGore(gora);
    zbudujPrzyciski(anim);
    zbudujMenu();

    // 5 .. 10: the default period, the flags, the options and layouts, the callbacks
    m_logika->FormCreate(panele());
    // Shows the logic's starting period in the fields. From here on the direction is reversed: the
    // fields are copied into the logic before computing, copying or pasting a period.
    m_okres->UstawOkres(m_logika->OkresOd, m_logika->OkresDo);
    if (!m_siatka->restoreLayoutIni(velmo::animacja::FolderOpcji() + u'/' + kGrid,
                                    QStringLiteral("EventsGrid"))) {
        // the design's 120 pixels hold a date and time in its small font; ours is larger, so
        // without a stored layout the time column is as wide as its text needs
        const int kol = m_model->columnOf(0);
        const int w = m_siatka->table()->fontMetrics().horizontalAdvance(
                              QStringLiteral("2026-12-27 07:22:00"))
                      + 14;
        // Only ever widens: a sample text 130 pixels wide gives 144 and is applied, while one of
        // 90 gives 104 and the width from the column's hint stays.
        if (kol >= 0 && w > 120)
            m_siatka->table()->horizontalHeader()->resizeSection(kol, w);
    }
    m_szczegoly->restoreLayoutIni(velmo::animacja::FolderOpcji() + u'/' + kEventGrid,
                                  QStringLiteral("EventVVGrid"));
    m_podsumowanie->restoreLayoutIni(velmo::animacja::FolderOpcji() + u'/' + kRouteGrid,
                                     QStringLiteral("RouteInfoVVGrid"));
    // 11: the time bar follows the logic
    m_suwak->OnZmiana = [this](TONW_TimeScrollBar *) {
        // Connected after FormCreate() and the period setup, so changes of the bar during
        // construction do not come back to the logic through this handler.
        m_logika->SuwakZmiana();
    };

    // Has to follow setModel(), because that call gives the table a new selection model and a
    // connection to the earlier one would stay silent. The view's row is mapped to the source row,
    // which is the position's index.
    connect(m_siatka->table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                if (i.isValid())
                    m_logika->FokusZmieniony(m_siatka->proxy()->mapToSource(i).row());
            });
    // Separate from the focus change: clicking another row sends both FokusZmieniony() and
    // KlikKomorki(), while clicking the current row again sends just the second.
    connect(m_siatka->table(), &QTableView::clicked, this, [this](const QModelIndex &i) {
        m_logika->KlikKomorki(m_siatka->proxy()->mapToSource(i).row());
    });
    // The first press of a double click already sends a plain click, so KlikKomorki() runs more
    // than once for the same row and has to accept the repetition.
    connect(m_siatka->table(), &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        m_logika->KlikKomorki(m_siatka->proxy()->mapToSource(i).row());
    });
    // The success flag of the load is ignored, so DocumentComplete() is also called when the page
    // could not be loaded.
    if (m_web)
        connect(m_web, &QWebEngineView::loadFinished, this,
                [this](bool) { m_logika->DocumentComplete(); });

    // Created stopped. showEvent() starts it when FormShow() asks for that and closeEvent() stops
    // it; while it runs, the logic gets two ticks a second.
    TiAutoLadujAnimacje = new QTimer(this);
    TiAutoLadujAnimacje->setObjectName(QStringLiteral("TiAutoLadujAnimacje"));
    TiAutoLadujAnimacje->setInterval(500);
    connect(TiAutoLadujAnimacje, &QTimer::timeout, this,
            [this] { m_logika->TiAutoLadujAnimacjeTimer(); });
    // Translates a serial key into a vehicle id through the cache. Without the cache the answer is
    // 0, the same value the vehicle chooser passes for no vehicle.
    m_logika->Auto.IdPojazduZSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->IdPojazduZSN(sn) : 0;
    };
}

// Cuts the ways in before anything is taken apart: first the map report's callbacks, which hold
// this, then the time bar's. Splitter sizes and grid layouts are read next, while the child
// widgets still exist; Qt deletes them after this body has run.
TONW_AnimacjaTrasy::~TONW_AnimacjaTrasy()
{
    // Checked because a window can be built directly, without the registry. Destroying such a
    // window must leave the registered one and its link to the map report alone.
    if (ONW_AnimacjaTrasy == this) {
        ONW_AnimacjaTrasy = nullptr;
        TORaportMapy::usunOknoAnimacji();
    }
    m_suwak->OnZmiana = nullptr;
    m_logika->FormDestroy(panele());
    m_siatka->saveLayoutIni(velmo::animacja::FolderOpcji() + u'/' + kGrid,
                            QStringLiteral("EventsGrid"));
    m_szczegoly->saveLayoutIni(velmo::animacja::FolderOpcji() + u'/' + kEventGrid,
                               QStringLiteral("EventVVGrid"));
    m_podsumowanie->saveLayoutIni(velmo::animacja::FolderOpcji() + u'/' + kRouteGrid,
                                  QStringLiteral("RouteInfoVVGrid"));
    // The handler reaches m_logika, so it is detached before the members are destroyed.
    m_zrodlo->OnWczytane = nullptr;
    // The wait cursor belongs to the whole application and would outlast the window if it were
    // still on. When it is off already, the call does nothing.
    klepsydra(false);
}

// Index of the position nearest to the x of the last right click on a chart, or -1 when no chart
// page is active. It is computed when an item is chosen, on the page active at that moment. The
// menu handlers pass the result on as it is, so the logic receives the -1 too.
int TONW_AnimacjaTrasy::punktMenu() const
{
    const TNW_ChartPage *s = m_wykresy->AktywnaStrona();
    return s ? m_wykresy->NajblizszyPunkt(*s, PunktMenuWykresu.x()) : -1;
}

void TONW_AnimacjaTrasy::RouteStartMitClick()
{
    m_logika->PoczatekTrasy(punktMenu());
}

void TONW_AnimacjaTrasy::RouteEndMitClick()
{
    m_logika->KoniecTrasy(punktMenu());
}

void TONW_AnimacjaTrasy::ClearRouteSelectionMitClick()
{
    m_logika->UsunZaznaczenie();
}

void TONW_AnimacjaTrasy::ShowOnMapMitClick()
{
    m_logika->PokazNaMapie(punktMenu());
}

// Puts both zoom levels of the active page's chart back to 0. With no active page, or a page
// without a chart, nothing happens.
void TONW_AnimacjaTrasy::ClearZoomMitClick()
{
    if (TNW_ChartPage *s = m_wykresy->AktywnaStrona(); s && s->Wykres())
        s->Wykres()->UstawPoziomZoomu(0, 0);
}

// The widget whose coordinates the map menus use. Without a web view the time bar stands in, so
// otworzMenu has a widget to map the point from in either case.
QWidget *TONW_AnimacjaTrasy::mapa() const
{
    return m_web ? static_cast<QWidget *>(m_web) : m_suwak;
}

// Saves first and opens the editor afterwards. The save fills noweId, which must be in
// IdDoOtwarcia before exec() so that the editor opens on the new corridor. When the save fails,
// the result is false and the editor is never shown. True means the corridor was saved; what the
// user then does in the editor does not change the answer.
bool TONW_AnimacjaTrasy::zapiszNowyKorytarz(const velmo::animacja::TNowyKorytarz &k)
{
    // a vector-map editor of its own, freed afterwards
    TOKorytarzeED ed(this);
    std::int32_t noweId = 0;
    if (!ed.Logika.ZapiszNowyKorytarz(k.Start, k.Koniec, k.Posrednie, k.Trasa, &k.PoczatkiOdcinkow,
                                      noweId, k.Tytul))
        return false;
    ed.Logika.IdDoOtwarcia = noweId;
    ed.exec();
    return true;
}

// The same save-then-edit sequence for a corridor made from a recorded track and a ready name. No
// id is handed to the editor in this case.
bool TONW_AnimacjaTrasy::zapiszKorytarzZTrasy(const std::vector<velmo::MicroPoint> &slad,
                                              const QString &nazwa)
{
    TOKorytarzeED ed(this);
    if (!ed.Logika.ZapiszKorytarzZTrasy(slad, nazwa))
        return false;
    ed.exec();
    return true;
}

// Takes a picture of the web view as it is on the screen now, at its current size. Without a web
// view the image is null, and the caller passes that on to the logic.
QImage TONW_AnimacjaTrasy::ObrazMapy() const
{
    return m_web ? m_web->grab(QRect(0, 0, m_web->width(), m_web->height())).toImage() : QImage();
}

// The picture is taken after the file has been chosen, so a cancelled dialog, which gives an empty
// name, costs nothing.
void TONW_AnimacjaTrasy::MapSaveAsImgBarBtnClick()
{
    const QString plik = velmo::ui().chooseSaveFile(QString(), QStringLiteral("pliki bmp (*.bmp)"),
                                                    QStringLiteral("bmp"));
    if (plik.isEmpty())
        return;
    m_logika->ZapiszObrazek(plik, ObrazMapy());
}

void TONW_AnimacjaTrasy::ExportRouteBtnClick()
{
    const QString plik = velmo::ui().chooseSaveFile(QString(), QStringLiteral("pliki CSV (*.csv)"),
                                                    QStringLiteral("csv"));
    if (!plik.isEmpty())
        m_logika->EksportujCSV(plik);
}

// Prints the position grid alone to a PDF and opens the result. The composition is tried out
// first, because an empty one would end without a file and without a message; the same error text
// is then shown from here.
void TONW_AnimacjaTrasy::ExportRouteToPdfBtnClick()
{
    const QString plik = velmo::ui().chooseSaveFile(QString(), QStringLiteral("pliki PDF (*.pdf)"),
                                                    QStringLiteral("pdf"));
    if (plik.isEmpty())
        return;
    const QString blad = QStringLiteral(
            "Nie można zapisa pliku. Sprawdź czy nie jest używany przez inny program.");
    // the position grid in a composition of its own
    TOQarn_WydrukExportPDF w;
    w.Kompozycja = {m_siatka};
    w.Kontrolka = m_siatka;
    w.Tytuly = velmo::animacja::TytulyPDF(m_okres->Od(), m_okres->Do());
    // Title and text of the message, in the order showMessage() takes them; the second part stays
    // empty as in the call below.
    w.KomunikatBledu = std::pair{blad, QString()};
    // a composition with nothing to print writes nothing and says nothing itself
    if (w.PrzygotujElementy(false, 1 << 20).empty()) {
        velmo::ui().showMessage(blad, QString());
        return;
    }
    // The document is opened only when the export reports success; otherwise there may be no file
    // to open.
    if (w.EksportujPDF(plik))
        velmo::ui().openDocument(plik);
}

// The fields are copied into the logic first, so the period that gets copied is the one visible on
// the screen and not the one last computed.
void TONW_AnimacjaTrasy::CopyDatePeriodMitClick()
{
    m_logika->OkresOd = m_okres->Od();
    m_logika->OkresDo = m_okres->Do();
    m_logika->CopyDatePeriodMitClick();
}

// The logic starts from the visible period here as well. A pasted period can come back to the
// fields through the okresZmieniony callback.
void TONW_AnimacjaTrasy::PasteDatePeriodBtnClick()
{
    m_logika->OkresOd = m_okres->Od();
    m_logika->OkresDo = m_okres->Do();
    m_logika->PasteDatePeriodBtnClick();
}

// Opens the operation report for this window's vehicle and period. The report is created on first
// use with the main window as its owner, so it does not go away with this window, and later calls
// reuse it. Period and vehicle are set before the feature test: with feature 13 off the report is
// filled in but neither shown nor computed.
void TONW_AnimacjaTrasy::PokazRaportEksploatacji()
{
    if (!ORaportOgolny)
        ORaportOgolny = new TOEV_RaportOgolny(OOGlowneVL);
    ORaportOgolny->UstawOkres(m_okres->Od(), m_okres->Do());
    ORaportOgolny->UstawPojazd(m_logika->IdPojazdu);
    ORaportOgolny->ePojazd()->setText(m_logika->NazwaPojazdu);
    if (!velmo::CzyFunkcjaAktywna(13))
        return;
    ORaportOgolny->show();
    ORaportOgolny->raise();
    ORaportOgolny->bWyznaczClick();
    ORaportOgolny->OdswiezWidoki();
}

// The counterpart for the trips report, tied to feature 14. It is switched to a single vehicle,
// since the animation has just one. The vehicle kind comes from the cache and keeps its earlier
// value when there is no cache.
void TONW_AnimacjaTrasy::PokazRaportPrzejazdow()
{
    if (!OEV_Przejazdy)
        OEV_Przejazdy = new TOEV_Przejazdy(OOGlowneVL);
    OEV_Przejazdy->UstawPojazd(m_logika->IdPojazdu);
    if (OCacheDanychB)
        OEV_Przejazdy->UstawRodzajPojazdu(OCacheDanychB->PojazdTP1(m_logika->IdPojazdu));
    OEV_Przejazdy->UstawWielePojazdow(false);
    OEV_Przejazdy->UstawOkres(m_okres->Od(), m_okres->Do());
    if (!velmo::CzyFunkcjaAktywna(14))
        return;
    OEV_Przejazdy->show();
    OEV_Przejazdy->raise();
    OEV_Przejazdy->bWyznaczClick();
}

// Fills the top bar from left to right; the order of the calls is the order on the screen. It also
// creates m_okres, so it has to run before anything reads or sets the period.
void TONW_AnimacjaTrasy::zbudujGore(QWidget *gora)
{
    auto *l = new QHBoxLayout(gora);
    l->setContentsMargins(6, 3, 5, 3);
    l->setSpacing(4);
    ePojazdNazwa = new QPushButton(QStringLiteral("Wybierz pojazd"), gora);
    ePojazdNazwa->setObjectName(QStringLiteral("ePojazdNazwa"));
    QFont f = ePojazdNazwa->font();
    f.setBold(true);
    ePojazdNazwa->setFont(f);
    ePojazdNazwa->setMinimumWidth(200);
    ePojazdNazwa->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 6px;"));
    connect(ePojazdNazwa, &QPushButton::clicked, this, &TONW_AnimacjaTrasy::ePojazdNazwaClick);
    l->addWidget(ePojazdNazwa);
    l->addSpacing(6);
    // TPolaOkresu receives the layout as well as the parent, so its fields land at this point of
    // the row. The four pointers below are shortcuts to its widgets, not further fields.
    m_okres = new TPolaOkresu(gora, l);
    eOdD = m_okres->OdD;
    eOdT = m_okres->OdT;
    eDoD = m_okres->DoD;
    eDoT = m_okres->DoT;
    auto *kw = new QPushButton(QStringLiteral("…"), gora);
    kw->setObjectName(QStringLiteral("bbKopiujWstawDaty"));
    kw->setToolTip(QStringLiteral("Kopiuj / wstaw przedział dat"));
    kw->setFixedSize(14, 25);
    auto *menu = new QMenu(kw);
    menu->setObjectName(QStringLiteral("DatePeriodPopupMenu"));
    CopyDatePeriodMit = menu->addAction(QStringLiteral("Kopiuj przedział dat"), this,
                                        &TONW_AnimacjaTrasy::CopyDatePeriodMitClick);
    PasteDatePeriodMit = menu->addAction(QStringLiteral("Wstaw przedział dat"), this,
                                         &TONW_AnimacjaTrasy::PasteDatePeriodBtnClick);
    // the period is the computation's: it is copied and replaced only while "Wyznacz" may run
    connect(kw, &QPushButton::clicked, this, [this, menu] {
        // CalcBtn is created further down in this method; the lambda reads it at the click, when
        // it exists.
        if (CalcBtn->isEnabled())
            menu->popup(QCursor::pos());
    });
    l->addWidget(kw);
    l->addSpacing(8);
    ExportRouteToPdfBtn = new QPushButton(QStringLiteral("PDF"), gora);
    ExportRouteToPdfBtn->setObjectName(QStringLiteral("bbPDF"));
    ExportRouteToPdfBtn->setToolTip(QStringLiteral("Eksportuj trasę do pliku PDF"));
    ExportRouteToPdfBtn->setFixedWidth(48);
    connect(ExportRouteToPdfBtn, &QPushButton::clicked, this,
            &TONW_AnimacjaTrasy::ExportRouteToPdfBtnClick);
    l->addWidget(ExportRouteToPdfBtn);
    ExportRouteBtn = new QPushButton(QStringLiteral("CSV"), gora);
    ExportRouteBtn->setObjectName(QStringLiteral("bbCSV"));
    ExportRouteBtn->setToolTip(QStringLiteral("Eksportuj trasę do pliku CSV"));
    ExportRouteBtn->setFixedWidth(48);
    connect(ExportRouteBtn, &QPushButton::clicked, this, &TONW_AnimacjaTrasy::ExportRouteBtnClick);
    l->addWidget(ExportRouteBtn);
    // The stretch takes the free width and so pushes the compute button to the right edge.
    l->addStretch(1);
    CalcBtn = new QPushButton(QStringLiteral("Wyznacz"), gora);
    CalcBtn->setObjectName(QStringLiteral("CalcBtn"));
    CalcBtn->setMinimumWidth(90);
    connect(CalcBtn, &QPushButton::clicked, this, &TONW_AnimacjaTrasy::CalcBtnClick);
    l->addWidget(CalcBtn);
}

// Builds the playback bar from two exclusive groups, the animation mode and the stop, pause and
// play state. The two speed buttons belong to neither, as each press is a step and not a state.
void TONW_AnimacjaTrasy::zbudujPrzyciski(QWidget *panel)
{
    auto *l = new QHBoxLayout(panel);
    l->setContentsMargins(2, 0, 2, 0);
    l->setSpacing(1);
    auto *tryby = new QButtonGroup(panel);
    int n = 0;
    // n is both the button's id and the mode number sent to the logic: 0 vehicle, 1 route, 2 time.
    // The order of this list is therefore part of the contract with TrybAnimacji().
    for (const auto &[nazwa, tekst, hint] :
         {std::tuple{"VehicleAnimModeBtn", "Pojazd", "Animacja pojazdu"},
          std::tuple{"RouteAnimModeBtn", "Trasa", "Animacja trasy"},
          std::tuple{"TimeAnimModeBtn", "Czas", "Animacja w czasie"}}) {
        QToolButton *b
                = przycisk(panel, nazwa, QString::fromUtf8(tekst), QString::fromUtf8(hint), 50);
        b->setCheckable(true);
        // Route mode starts pressed. setChecked() does not emit clicked, so the logic hears
        // nothing of it and its own starting mode has to agree.
        b->setChecked(n == 1);
        tryby->addButton(b, n);
        // A copy for each button, captured by value. Capturing n itself by reference would leave
        // the handlers with a variable that is gone once this method returns.
        const int tryb = n++;
        connect(b, &QToolButton::clicked, this, [this, tryb] { m_logika->TrybAnimacji(tryb); });
        l->addWidget(b);
    }
    l->addStretch(1);
    QToolButton *rev = przycisk(panel, "AnimRevBtn", QStringLiteral("◀◀"),
                                QStringLiteral("Wolniej / wstecz"));
    QToolButton *stop
            = przycisk(panel, "StopAnimBtn", QStringLiteral("■"), QStringLiteral("Zatrzymaj"));
    QToolButton *pauza
            = przycisk(panel, "PauseAnimBtn", QStringLiteral("❚❚"), QStringLiteral("Pauza"));
    QToolButton *play
            = przycisk(panel, "PlayAnimBtn", QStringLiteral("▶"), QStringLiteral("Odtwórz"));
    QToolButton *fwd
            = przycisk(panel, "AnimForBtn", QStringLiteral("▶▶"), QStringLiteral("Szybciej"));
    auto *grupa = new QButtonGroup(panel);
    // Only these three latch, and the group lets one be down at a time. Stop is pressed at the
    // start, again without a call to the logic.
    for (QToolButton *b : {stop, pauza, play}) {
        b->setCheckable(true);
        grupa->addButton(b);
    }
    stop->setChecked(true);
    connect(rev, &QToolButton::clicked, this, [this] { m_logika->DoTylu(); });
    connect(stop, &QToolButton::clicked, this, [this] { m_logika->Zatrzymaj(true); });
    connect(pauza, &QToolButton::clicked, this, [this] { m_logika->Pauza(); });
    connect(play, &QToolButton::clicked, this, [this] { m_logika->Odtwarzaj(); });
    connect(fwd, &QToolButton::clicked, this, [this] { m_logika->DoPrzodu(); });
    for (QToolButton *b : {rev, stop, pauza, play, fwd})
        l->addWidget(b);
}

// Builds the map, route, area and chart menus and extends the grids' own menus. The three grids
// must exist already, because their context menus are changed here.
void TONW_AnimacjaTrasy::zbudujMenu()
{
    MapPopupMenu = new QMenu(this);
    MapPopupMenu->setObjectName(QStringLiteral("MapPopupMenu"));
    RoutePopupMenu = new QMenu(this);
    RoutePopupMenu->setObjectName(QStringLiteral("RoutePopupMenu"));
    AreaPopupMenu = new QMenu(this);
    AreaPopupMenu->setObjectName(QStringLiteral("AreaPopupMenu"));
    // Adds an item that runs krok and names its action; the action is returned for callers that
    // change its text or visibility later.
    const auto pozycja = [this](QMenu *m, const char *nazwa, const QString &tekst, auto krok) {
        QAction *a = m->addAction(tekst, this, krok);
        a->setObjectName(QString::fromLatin1(nazwa));
        return a;
    };
    pozycja(MapPopupMenu, "MapCopyCoordsBarBtn", QStringLiteral("Kopiuj współrzędne"),
            [this] { m_logika->MapCopyCoordsBarBtnClick(); });
    pozycja(MapPopupMenu, "dxMapAddPointToRouteBarBtn", QStringLiteral("Dodaj punkt do trasy"),
            [this] { m_logika->dxMapAddPointToRouteBarBtnClick(); });
    pozycja(MapPopupMenu, "MapSaveRouteBarBtn", QStringLiteral("Zapisz trasę jako korytarz"),
            [this] { m_logika->ZapiszTraseJakoKorytarz(); });
    QMenu *obszar = MapPopupMenu->addMenu(QStringLiteral("Twórz obszar"));
    obszar->setObjectName(QStringLiteral("MapCreateAreaSubItem"));
    pozycja(obszar, "MapCreateRectBarBtn", QStringLiteral("Prostokąt"),
            [this] { m_logika->MapCreateRectBarBtnClick(); });
    pozycja(obszar, "MapCreatePolyBarBtn", QStringLiteral("Wielokąt"),
            [this] { m_logika->MapCreatePolyBarBtnClick(); });
    // the area table has no circle form: the item stays, hidden and disabled
    QAction *okrag = pozycja(obszar, "MapCreateCircleBarBtn", QStringLiteral("Okrąg"),
                             [this] { m_logika->MapCreateCircleBarBtnClick(); });
    okrag->setVisible(false);
    okrag->setEnabled(false);
    // The click switches measuring in the logic, so the caption is asked for again right after it.
    // otworzMenu and showEvent() refresh it too, in case the state changed by another way.
    dxmapDistMeasureBarBtn = pozycja(MapPopupMenu, "dxmapDistMeasureBarBtn",
                                     QStringLiteral("Pomiar odległości"), [this] {
                                         m_logika->dxmapDistMeasureBarBtnClick();
                                         dxmapDistMeasureBarBtn->setText(m_logika->NapisPomiaru());
                                     });
    pozycja(MapPopupMenu, "MapSaveAsImgBarBtn", QStringLiteral("Zapisz jako obrazek"),
            [this] { MapSaveAsImgBarBtnClick(); });
    pozycja(AreaPopupMenu, "AreaSaveBarBtn", QStringLiteral("Zapisz"),
            [this] { m_logika->AreaSaveBarBtnClick(); });
    pozycja(AreaPopupMenu, "AreaCancelBarBtn", QStringLiteral("Anuluj"),
            [this] { m_logika->AreaCancelBarBtnClick(); });
    // the grid menu's two items, one of each, linked into the menus of the three grids
    GridGoToExplReportBarBtn = new QAction(QStringLiteral("Raport eksploatacji"), this);
    GridGoToExplReportBarBtn->setObjectName(QStringLiteral("GridGoToExplReportBarBtn"));
    connect(GridGoToExplReportBarBtn, &QAction::triggered, this,
            &TONW_AnimacjaTrasy::PokazRaportEksploatacji);
    GridGoToRideReportBarBtn = new QAction(QStringLiteral("Raport przejazdów"), this);
    GridGoToRideReportBarBtn->setObjectName(QStringLiteral("GridGoToRideReportBarBtn"));
    connect(GridGoToRideReportBarBtn, &QAction::triggered, this,
            &TONW_AnimacjaTrasy::PokazRaportPrzejazdow);
    // The same two actions are shared by the three menus, so enabling or renaming one shows in all
    // of them. Everything is inserted before the item that was first, which gives: operation
    // report, trips report, separator, the old items. For an empty menu value(0) is null, and Qt
    // then appends instead.
    for (velmo::ReportGridView *g : {m_siatka, m_szczegoly, m_podsumowanie}) {
        QMenu *m = g->contextMenu();
        QAction *pierwsza = m->actions().value(0);
        m->insertAction(pierwsza, GridGoToExplReportBarBtn);
        m->insertAction(pierwsza, GridGoToRideReportBarBtn);
        m->insertSeparator(pierwsza);
    }
    ChartPopupMenu = new QMenu(this);
    ChartPopupMenu->setObjectName(QStringLiteral("ChartPopupMenu"));
    ChartPopupMenu->addAction(QStringLiteral("Początek trasy"), this,
                              &TONW_AnimacjaTrasy::RouteStartMitClick);
    ChartPopupMenu->addAction(QStringLiteral("Koniec trasy"), this,
                              &TONW_AnimacjaTrasy::RouteEndMitClick);
    ChartPopupMenu->addAction(QStringLiteral("Usuń zaznaczenie"), this,
                              &TONW_AnimacjaTrasy::ClearRouteSelectionMitClick);
    ChartPopupMenu->addAction(QStringLiteral("Pokaż na mapie"), this,
                              &TONW_AnimacjaTrasy::ShowOnMapMitClick);
    ChartPopupMenu->addAction(QStringLiteral("Usuń zoom"), this,
                              &TONW_AnimacjaTrasy::ClearZoomMitClick);
    // These have the same captions as the first chart items but go to other methods of the logic
    // and carry no index, whereas the chart menu passes the result of punktMenu().
    RoutePopupMenu->addAction(QStringLiteral("Początek trasy"), this,
                              [this] { m_logika->RouteStartBarBtnClick(); });
    RoutePopupMenu->addAction(QStringLiteral("Koniec trasy"), this,
                              [this] { m_logika->RouteEndBarBtnClick(); });
    RoutePopupMenu->addAction(QStringLiteral("Usuń zaznaczenie"), this,
                              [this] { m_logika->RouteClearBarBtnClick(); });
}

// Reads the current splitter sizes for storing. Left panel is the first child's width; the other
// three are the second child's height. A splitter that has not been laid out yet can report 0, and
// then the default from TPanele stays instead of a useless zero: sizes of 320 and 955 give
// LeftPanel 320, while 0 and 0 leave it unchanged.
TPanele TONW_AnimacjaTrasy::panele() const
{
    TPanele p;
    const QList<int> g = m_glowny->sizes(), l = m_lewy->sizes(), i = m_info->sizes(),
                     r = m_prawy->sizes();
    if (g.size() == 2 && g[0] > 0)
        p.LeftPanel = g[0];
    if (l.size() == 2 && l[1] > 0)
        p.InfoPanel = l[1];
    if (i.size() == 2 && i[1] > 0)
        p.RoutePanel = i[1];
    if (r.size() == 2 && r[1] > 0)
        p.ChartPanel = r[1];
    return p;
}

// Gives one child of each splitter its stored size and the other the rest. With a width of 1280, a
// left panel of 400 and a handle of 5, the right side gets 875. The rest never falls below 40: a
// height of 200 with a stored 300 asks for 40 and 300, and QSplitter scales both to fit.
void TONW_AnimacjaTrasy::ustawPanele(const TPanele &p)
{
    const auto podziel = [](QSplitter *s, int stala, bool pierwsza, bool poziomo) {
        const int cala = poziomo ? s->width() : s->height();
        const int reszta = std::max(cala - stala - s->handleWidth(), 40);
        s->setSizes(pierwsza ? QList<int>{stala, reszta} : QList<int>{reszta, stala});
    };
    // From the outside in: m_info lies inside m_lewy, so its height is known only after m_lewy has
    // been divided.
    podziel(m_glowny, p.LeftPanel, true, true);
    podziel(m_lewy, p.InfoPanel, false, false);
    podziel(m_info, p.RoutePanel, false, false);
    podziel(m_prawy, p.ChartPanel, false, false);
}

void TONW_AnimacjaTrasy::odswiezPojazd(const QString &tekst)
{
    ePojazdNazwa->setText(tekst);
}

// Qt keeps override cursors on a stack, so each set needs exactly one restore. The flag makes
// repeated calls harmless: on, on, off pushes once and pops once, where without it the wait cursor
// would stay.
void TONW_AnimacjaTrasy::klepsydra(bool wlaczona)
{
    if (wlaczona == m_klepsydra)
        return;
    m_klepsydra = wlaczona;
    if (wlaczona)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// The callbacks hold this window, and the destructor removes them again. Period, vehicle and the
// flag only prepare the window; pokazIWyznacz starts the computation from them, so it has to come
// last.
void TONW_AnimacjaTrasy::PodlaczDoRaportuMapy()
{
    // the show-on-map request drives the program's one window in its route-animation mode
    TORaportMapy::OknoAnimacji a;
    a.ustawOkres = [this](TDateTime odData, TDateTime odCzas, TDateTime doData, TDateTime doCzas) {
        // TDateTime counts days, with the time as the fraction. The day is taken from the first
        // value and the time from the second: 46000.75 with 12.25 gives 46000.25, so a stray time
        // in the date or a stray day in the time does no harm.
        m_okres->UstawOkres(std::floor(odData) + (odCzas - std::floor(odCzas)),
                            std::floor(doData) + (doCzas - std::floor(doCzas)));
    };
    a.ustawPojazd = [this](std::int32_t id) {
        UstawPojazd(id);
    };
    a.wyznaczPoStarcieMapy = [this] {
        setWyznaczPoStarcieMapy(true);
    };
    a.pokazIWyznacz = [this] {
        // Shown before computing, because showEvent() sets the panels and runs FormShow() within
        // this call.
        show();
        raise();
        activateWindow();
        CalcBtnClick();
    };
    TORaportMapy::ustawOknoAnimacji(std::move(a));
}

void TONW_AnimacjaTrasy::UstawPojazd(std::int32_t id)
{
    m_logika->UstawPojazd(id);
}

void TONW_AnimacjaTrasy::setWyznaczPoStarcieMapy(bool v)
{
    m_logika->WyznaczPoStarcieMapy = v;
}

// The logic does not follow edits in the period fields, so they are copied over just before the
// computation. The vehicle is there already, put in by UstawPojazd().
void TONW_AnimacjaTrasy::CalcBtnClick()
{
    m_logika->OkresOd = m_okres->Od();
    m_logika->OkresDo = m_okres->Do();
    m_logika->CalcBtnClick();
}

// Lets the user pick a single vehicle; the lambda runs the dialog from inside the helper. A result
// of 0 or less is passed on as 0, so 17 stays 17 and -1 becomes 0. Without the chooser the current
// vehicle is left as it was.
void TONW_AnimacjaTrasy::ePojazdNazwaClick()
{
    if (!OWyborPojazdow2)
        return;
    const std::int32_t id
            = velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    m_logika->UstawPojazd(id > 0 ? id : 0);
}

// Text for the cell under a point given in viewport coordinates. The view's index is mapped to the
// source for the position and the column id, but visualRect() needs the unmapped one, as it works
// in the view. Empty outside the rows and for columns other than state and inputs.
QString TONW_AnimacjaTrasy::PodpowiedzSiatki(const QPoint &punkt) const
{
    const QModelIndex i = m_siatka->table()->indexAt(punkt);
    if (!i.isValid())
        return {};
    const int w = m_siatka->proxy()->mapToSource(i).row();
    if (w < 0 || w >= m_zrodlo->Liczba())
        return {};
    const int id = m_model->columnId(m_siatka->proxy()->mapToSource(i).column());
    const TRekZdarzenieStare &p = m_zrodlo->Pozycja(w);
    if (id == TModelPozycjiTrasy::kKolumnaStanu)
        return RysowanieSiatkiPozycji::PodpowiedzStanu(p.Stan2());
    if (id == TModelPozycjiTrasy::kKolumnaWejsc)
        return RysowanieSiatkiPozycji::PodpowiedzWejscia(p, m_siatka->table()->visualRect(i),
                                                         punkt);
    return {};
}

// Replaces the table's own tooltips with those of PodpowiedzSiatki(). The event counts as handled
// even when the text is empty, so the view cannot show a hint of its own and an old one is hidden.
bool TONW_AnimacjaTrasy::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_siatka->table()->viewport() && e->type() == QEvent::ToolTip) {
        auto *h = static_cast<QHelpEvent *>(e);
        const QString t = PodpowiedzSiatki(h->pos());
        if (t.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(h->globalPos(), t, m_siatka->table()->viewport());
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// Reached by double clicks that no child widget has taken. They do the same as the map menu's item
// for copying coordinates.
void TONW_AnimacjaTrasy::mouseDoubleClickEvent(QMouseEvent *e)
{
    QWidget::mouseDoubleClickEvent(e);
    m_logika->MapCopyCoordsBarBtnClick();
}

// Runs the opening steps each time the program shows the window. Spontaneous events come from the
// window system, for example when a minimised window is restored, and must not repeat them.
void TONW_AnimacjaTrasy::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (e->spontaneous())
        return;
    velmo::placeUnderMainWindow(this);
    // Splitters can be divided properly only once the window has a real size, which is why this is
    // not done in the constructor. It happens once, so reopening keeps what the user has dragged
    // since.
    if (!m_paneleUstawione) {
        m_paneleUstawione = true;
        ustawPanele(m_logika->Panele);
    }
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
    // FormShow() decides whether the automatic loading is wanted; only then does the timer run.
    if (m_logika->FormShow())
        TiAutoLadujAnimacje->start();
    dxmapDistMeasureBarBtn->setText(m_logika->NapisPomiaru());
}

// Undoes what showEvent() started: the logic is told, the timer stops and the entry on the window
// bar goes. The next show sets all of this up again.
void TONW_AnimacjaTrasy::closeEvent(QCloseEvent *e)
{
    m_logika->FormClose();
    TiAutoLadujAnimacje->stop();
    velmo::unregisterFromWindowBar(this);
    e->accept(); // hidden, kept for the next opening
}

namespace velmo {

// Registers a factory under the command's name; the window itself is built at the first request.
// Later requests get the same instance whatever owner they pass, and the link to the map report is
// made once for each instance.
void registerRouteAnimationWindow()
{
    registerCommandWindow(QStringLiteral("TONW_AnimacjaTrasy"), [](QWidget *owner) -> QWidget * {
        if (!ONW_AnimacjaTrasy) {
            ONW_AnimacjaTrasy = new TONW_AnimacjaTrasy(owner);
            ONW_AnimacjaTrasy->PodlaczDoRaportuMapy();
        }
        return ONW_AnimacjaTrasy;
    });
}

} // namespace velmo
