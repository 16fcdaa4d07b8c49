/*
 * Shows the orders of the last days in a banded grid, with a time axis of the current order below
 * it. While the window is open, a one-second timer asks the logic whether a refresh is due; the
 * getter then fetches the data, and LoadComplete fills the list, refreshes the model and restores
 * the current order. The logic's Zajety flag covers the whole span and bars a second refresh. The
 * table is sorted through a proxy, so its indexes must be mapped to the source before they may
 * address the list. Layout and day count are saved when the window hides.
 */
#include "planning/ui/NW_ZleceniaPodglad.h"

#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "orders/NW_SynchroFiles.h"
#include "planning/ui/LM_TimeAxis.h"
#include "planning/ui/NW_ZleceniaZalaczniki.h"
#include "reporting/ui/output/PasmaNaglowka.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/OGlowneVL.h"
#include "tracking/ui/NW_StanFloty.h"
#include "tracking/ui/PokazaniePojazdu.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using NW_ZleceniaPodglad::TModelZlecenPodgladu;

// Set by the command factory and cleared by the destructor, so the next command after the window's
// end makes a new one.
TONW_ZleceniaPodglad *ONW_ZleceniaPodglad = nullptr;

namespace {

const QString kSekcjaSiatkiPodgladu = QStringLiteral("Zlecenia");

// The bands over the columns, by their places in the creation order; "Dane" holds no column and
// is neither shown nor offered.
std::vector<TPasmoNaglowka> pasmaPodgladu()
{
    std::vector<TPasmoNaglowka> p;
    const auto &kolumny = NW_ZleceniaPodglad::Kolumny();
    const auto &pasma = NW_ZleceniaPodglad::Pasma();
    for (int b = 0; b < int(pasma.size()); ++b) {
        if (pasma[std::size_t(b)].ukryte)
            continue;
        // A band reaches from its first to its last column and is as wide as their preset widths
        // together: columns 2, 3 and 4 of 60, 80 and 100 give 240. This relies on a band's columns
        // standing side by side, since a foreign column between them would fall inside the reach
        // but not the width.
        int pierwsza = -1, ostatnia = -1, szerokosc = 0;
        for (int i = 0; i < int(kolumny.size()); ++i)
            if (kolumny[std::size_t(i)].pasmo == b) {
                if (pierwsza < 0)
                    pierwsza = i;
                ostatnia = i;
                szerokosc += kolumny[std::size_t(i)].szerokosc;
            }
        // pierwsza is still -1 when no column names this band; such a band is dropped even if it
        // is not marked hidden.
        if (pierwsza >= 0)
            p.push_back({pasma[std::size_t(b)].nazwa, szerokosc, pierwsza, ostatnia});
    }
    return p;
}

} // namespace

TONW_ZleceniaPodglad::TONW_ZleceniaPodglad(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ONW_ZleceniaPodglad"));
    setWindowTitle(QStringLiteral("Podgląd zleceń"));
    resize(1200, 560);

    // creation: the settings folder first, then the columns and their saved layout
    m_folder = NW_ZleceniaPodglad::FolderUstawien();
    QDir().mkpath(m_folder);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 5, 4);
    auto *gora = new QHBoxLayout;
    auto *lDni = new QLabel(QStringLiteral("Ściągaj dane za"), this);
    seDniWstecz = new QSpinBox(this);
    seDniWstecz->setObjectName(QStringLiteral("seDniWstecz"));
    seDniWstecz->setRange(0, NW_ZleceniaPodglad::kDniWsteczMaks);
    seDniWstecz->setFixedWidth(50);
    auto *lDni2 = new QLabel(QStringLiteral("dni wstecz"), this);
    lOdswiez = new QLabel(this);
    lOdswiez->setObjectName(QStringLiteral("lOdswiez"));
    lOdswiez->setVisible(false);
    bOdswiez = new QPushButton(QStringLiteral("Odśwież"), this);
    bOdswiez->setObjectName(QStringLiteral("bOdswiez"));
    bOdswiez->setFixedWidth(100);
    gora->addWidget(lDni);
    gora->addWidget(seDniWstecz);
    gora->addWidget(lDni2);
    gora->addSpacing(16);
    gora->addWidget(lOdswiez);
    gora->addStretch(1);
    gora->addWidget(bOdswiez);
    root->addLayout(gora);

    Strony = new QTabWidget(this);
    Strony->setObjectName(QStringLiteral("Strony"));
    auto *strona = new QWidget(Strony);
    auto *ls = new QVBoxLayout(strona);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->setSpacing(0);
    Podzial = new QSplitter(Qt::Vertical, strona);
    auto *gornaCzesc = new QWidget(Podzial);
    auto *lg = new QVBoxLayout(gornaCzesc);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->setSpacing(0);
    Siatka = new velmo::ReportGridView(gornaCzesc);
    Siatka->setObjectName(QStringLiteral("cxGrid"));
    m_model = new TModelZlecenPodgladu(m_logika, this);
    Siatka->setModel(m_model);
    Siatka->setFooterEnabled(false);
    Siatka->setHeaderColumnMenu(true);
    Siatka->table()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Siatka->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    Siatka->table()->setSelectionMode(QAbstractItemView::SingleSelection);
    Siatka->applyLayout();
    const auto &kolumny = NW_ZleceniaPodglad::Kolumny();
    // These widths and the sorting by the first column are defaults; a saved layout is restored
    // further down, after them.
    for (int i = 0; i < int(kolumny.size()); ++i)
        Siatka->table()->setColumnWidth(m_model->columnOf(i), kolumny[std::size_t(i)].szerokosc);
    Siatka->table()->sortByColumn(m_model->columnOf(0), Qt::DescendingOrder);
    PasmaSiatki = new TPasmaNaglowka(Siatka, pasmaPodgladu(), gornaCzesc);
    lg->addWidget(PasmaSiatki);
    lg->addWidget(Siatka, 1);
    PanelOsi = new QWidget(Podzial);
    PanelOsi->setObjectName(QStringLiteral("PanelOsi"));
    PanelOsi->setMinimumHeight(kWysokoscOsi);
    Os = new velmo::TLM_TimeAxis(PanelOsi);
    Podzial->addWidget(gornaCzesc);
    Podzial->addWidget(PanelOsi);
    // Extra height goes to the grid, while the axis keeps its own.
    Podzial->setStretchFactor(0, 1);
    Podzial->setStretchFactor(1, 0);
    Podzial->setSizes({400, kWysokoscOsi});
    ls->addWidget(Podzial);
    Strony->addTab(strona, QStringLiteral("Zlecenia"));
    root->addWidget(Strony, 1);

    // a column is never narrower than its minimum
    connect(Siatka->table()->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int kolumna, int, int nowa) {
                // The header reports a table column, and columnId turns it into a place in
                // Kolumny(); a column outside that range is ignored. Setting the minimum sends the
                // signal once more with a width that passes the test, which ends the chain. This
                // is connected before the layout is restored, so saved widths are checked too.
                const int id = m_model->columnId(kolumna);
                const auto &k = NW_ZleceniaPodglad::Kolumny();
                if (id >= 0 && id < int(k.size()) && nowa < k[std::size_t(id)].minSzerokosc
                    && nowa > 0)
                    Siatka->table()->setColumnWidth(kolumna, k[std::size_t(id)].minSzerokosc);
            });
    // The file name is appended without a separator, so the folder path has to end with one.
    // Without a saved file, the defaults above stay.
    const QString grid = m_folder + QStringLiteral("grid.ini");
    if (QFile::exists(grid))
        Siatka->restoreLayoutIni(grid, kSekcjaSiatkiPodgladu);

    m_logika.WczytajDniWstecz(NW_ZleceniaPodglad::CzytajDniWstecz(m_folder));
    // Set before the connection below, so the stored value does not come back through
    // UstawDniWstecz like an entry made by the user.
    seDniWstecz->setValue(m_logika.DniWstecz());
    connect(seDniWstecz, &QSpinBox::valueChanged, this,
            [this](int v) { m_logika.UstawDniWstecz(v); });

    Popup = new QMenu(this);
    aPokazNaMapie = Popup->addAction(QStringLiteral("Pokaż na mapie"));
    // in the same menu's actions but not placed in the popup
    aOknoKomunikacji = new QAction(QStringLiteral("Okno komunikacji"), this);
    connect(aPokazNaMapie, &QAction::triggered, this, &TONW_ZleceniaPodglad::PokazNaMapieClick);
    connect(aOknoKomunikacji, &QAction::triggered, this,
            &TONW_ZleceniaPodglad::OknoKomunikacjiClick);
    Siatka->table()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Siatka->table(), &QWidget::customContextMenuRequested, this, [this](QPoint p) {
        const QModelIndex i = Siatka->proxy()->mapToSource(Siatka->table()->indexAt(p));
        // A click below the last row clears the remembered vehicle and opens no menu.
        if (!i.isValid()) {
            m_pojazdMenu = -1;
            return;
        }
        // The vehicle is remembered, not the row: a refresh may reorder the list while the menu is
        // open, and the action must still reach the vehicle that was clicked.
        m_pojazdMenu = m_logika.Lista()[std::size_t(i.row())].VehicleId;
        // The signal gives the position relative to the viewport, not to the table with its
        // headers, so it is the viewport that maps it to the screen.
        Popup->popup(Siatka->table()->viewport()->mapToGlobal(p));
    });
    connect(Siatka->table(), &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        const QModelIndex s = Siatka->proxy()->mapToSource(i);
        if (s.isValid())
            SiatkaDblClick(s.row(), m_model->columnId(s.column()));
    });
    // Connected only after the grid has its model, because a view gets a new selection model along
    // with a new model.
    connect(Siatka->table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { PokazOs(BiezacyWiersz()); });

    // The ways out of this window are replaceable functions; their callers test them for being
    // empty before use.
    PokazNaMapie = [](std::int32_t id) {
        velmo::sledzenie::PokazPojazdWOknieSledzenia(id);
    };
    SNPojazdu = [](std::int32_t id) {
        // Without the cache the answer is 0, which OknoKomunikacjiClick treats as nothing to open.
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    // The member is read at the time of the call, so a SNPojazdu assigned later is the one passed
    // on.
    OknoKomunikacji = [this](std::int32_t id) {
        KomunikacjaRQPojazdu(id, SNPojazdu);
    };
    PokazZalaczniki = [this](std::int32_t sn, const QString &pliki) {
        // The window is modal but runs its own event loop, so the timer goes on and the list may
        // be refreshed behind it.
        TONW_ZleceniaZalaczniki okno(this);
        okno.UstawSN(sn);
        okno.UstawListe(pliki);
        okno.exec();
    };

    m_getter = new TNW_SynchroFileGetter(this);
    // Only set up here: showing the window starts the timer and hiding it stops it.
    Timer.setInterval(1000);
    connect(&Timer, &QTimer::timeout, this, &TONW_ZleceniaPodglad::TimerTimer);
    connect(bOdswiez, &QPushButton::clicked, this, &TONW_ZleceniaPodglad::bOdswiezClick);
    Robocze::UstawGradientyFormy(this);
}

TONW_ZleceniaPodglad::~TONW_ZleceniaPodglad()
{
    // Stopped first, so no new refresh begins during the teardown. A window that is already hidden
    // saved its settings in hideEvent, hence the test for visibility below.
    Timer.stop();
    // the program ends with the window open: its layout and options are kept as on closing
    if (isVisible())
        zapiszUstawienia();
    // the worker's callbacks stop with the getter; it goes before the list they would fill
    delete m_getter;
    m_getter = nullptr;
    // The model was built on m_logika, a member that is destroyed before the child widgets are, so
    // the grid has to let go of it here.
    Siatka->setModel(nullptr);
    if (ONW_ZleceniaPodglad == this)
        ONW_ZleceniaPodglad = nullptr;
}

void TONW_ZleceniaPodglad::TimerTimer()
{
    if (m_logika.Tyk())
        Odswiez();
}

void TONW_ZleceniaPodglad::bOdswiezClick()
{
    // The restart begins a full interval after the click. If a refresh is already running, Odswiez
    // returns at once and the click changes nothing but the timer.
    Timer.stop();
    Odswiez();
    Timer.start();
}

void TONW_ZleceniaPodglad::Odswiez()
{
    if (m_logika.Zajety)
        return;
    // Raised before Start: raised afterwards, it could overwrite the release by a LoadComplete
    // that had already run, and the window would stay busy.
    m_logika.Zajety = true;
    lOdswiez->setText(QStringLiteral("Odświeżam dane "));
    lOdswiez->setVisible(true);
    const bool ruszyl = m_getter->Start(
            NW_ZleceniaPodglad::kFolderZdalny, m_logika.Od(), m_logika.Do(),
            [this](int) { lOdswiez->setText(lOdswiez->text() + u'.'); },
            [this] { LoadComplete(); });
    // A refused start has to undo the flag and the label here, or every later refresh would be
    // turned away.
    if (!ruszyl) {
        m_logika.Zajety = false;
        lOdswiez->setVisible(false);
    }
}

void TONW_ZleceniaPodglad::LoadComplete()
{
    // The current order is remembered by its number, as its row may differ in the new list. This
    // must happen before Wczytaj replaces that list.
    const int w = BiezacyWiersz();
    const QString biezace = w >= 0 ? m_logika.Lista()[std::size_t(w)].CommisionNo : QString();
    m_logika.Wczytaj(m_getter->Stream);
    m_model->Odswiez();
    // each row as high as its cells' lines (one attachment a line)
    Siatka->table()->resizeRowsToContents();
    // the reset loses the current record: the same order again when it is still listed
    const int znow = biezace.isEmpty() ? -1 : m_logika.Znajdz(biezace);
    if (znow >= 0) {
        // znow is a place in the list; sorting may put the order in another table row, so it is
        // mapped before use.
        const QModelIndex i = Siatka->proxy()->mapFromSource(m_model->index(znow, 0));
        Siatka->table()->setCurrentIndex(i);
    }
    // Drawn again even if the same order stays current, because its stages may have changed. An
    // order that is no longer listed gives -1, which empties the axis.
    PokazOs(BiezacyWiersz());
    m_logika.Zajety = false;
    lOdswiez->setVisible(false);
}

int TONW_ZleceniaPodglad::BiezacyWiersz() const
{
    const QModelIndex i = Siatka->proxy()->mapToSource(Siatka->table()->currentIndex());
    // -1 stands for no current order. The upper bound covers a list that has shrunk before the
    // model is refreshed: row 7 of a list now 4 long gives -1.
    return i.isValid() && i.row() < int(m_logika.Lista().size()) ? i.row() : -1;
}

void TONW_ZleceniaPodglad::PokazOs(int wiersz)
{
    // Cleared first, so a row of -1, an order without a time span or a span of no length leaves an
    // empty axis and not the previous order's.
    Os->ClearItems();
    if (wiersz >= 0 && wiersz < int(m_logika.Lista().size())) {
        TDateTime od = 0, do_ = 0;
        std::vector<NW_ZleceniaPodglad::TElementOsi> elementy;
        if (NW_ZleceniaPodglad::OsCzasu(m_logika.Lista()[std::size_t(wiersz)], m_logika.Dzis(), od,
                                        do_, elementy)
            && do_ > od) {
            Os->SetRange(od, do_);
            for (const auto &e : elementy)
                Os->AddItem(e.tekst, e.od, e.do_);
        }
    }
    Os->Paint();
}

void TONW_ZleceniaPodglad::PokazNaMapieClick()
{
    // -1 is left by a click outside the rows; 0 is refused as well.
    if (m_pojazdMenu > 0 && PokazNaMapie)
        PokazNaMapie(m_pojazdMenu);
}

void TONW_ZleceniaPodglad::OknoKomunikacjiClick()
{
    // The action needs a vehicle, function 85 switched on and a positive number from SNPojazdu. If
    // one is missing, it ends without a message.
    if (m_pojazdMenu <= 0 || !velmo::CzyFunkcjaAktywna(85) || !OknoKomunikacji)
        return;
    if (!SNPojazdu || SNPojazdu(m_pojazdMenu) <= 0)
        return;
    OknoKomunikacji(m_pojazdMenu);
}

void TONW_ZleceniaPodglad::SiatkaDblClick(int wiersz, int kolumna)
{
    // wiersz is already a row of the list, not of the sorted table. Only a double click in the
    // attachments column goes further.
    if (wiersz < 0 || wiersz >= int(m_logika.Lista().size())
        || TModelZlecenPodgladu::IdWartosci(kolumna) != NW_ZleceniaPodglad::CID_COMM_STAGE_FILES)
        return;
    // a copy: the next refresh may change the list while the modal window is open
    const TCommisionInfo c = m_logika.Lista()[std::size_t(wiersz)];
    if (c.Files.isEmpty() || !PokazZalaczniki)
        return;
    // Without a SNPojazdu function the attachments window still opens, with 0 in place of the
    // number.
    PokazZalaczniki(SNPojazdu ? SNPojazdu(c.VehicleId) : 0, c.Files);
}

void TONW_ZleceniaPodglad::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Restoring a minimised window comes as a spontaneous event and must not register it a second
    // time.
    if (event->spontaneous())
        return;
    velmo::registerOnWindowBar(this, QStringLiteral("Podgląd zleceń"), false, kRodzajOkna);
    velmo::placeUnderMainWindow(this);
    m_logika.Pokazanie();
    Timer.start();
}

void TONW_ZleceniaPodglad::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising ends here too, so the timer keeps running and nothing is saved until the window
    // is really hidden.
    if (event->spontaneous())
        return;
    velmo::unregisterFromWindowBar(this);
    Timer.stop();
    zapiszUstawienia();
}

void TONW_ZleceniaPodglad::zapiszUstawienia()
{
    // The constructor reads the same file and section; a change on one side alone would lose the
    // saved layout.
    Siatka->saveLayoutIni(m_folder + QStringLiteral("grid.ini"), kSekcjaSiatkiPodgladu);
    NW_ZleceniaPodglad::ZapiszDniWstecz(m_folder, m_logika.DniWstecz());
}

void TONW_ZleceniaPodglad::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMaximized))
        return;
    // maximised on the main window's monitor: the area under the main window
    if (!OOGlowneVL || !OOGlowneVL->isVisible() || OOGlowneVL->screen() != screen() || !screen())
        return;
    const QRect g = OOGlowneVL->frameGeometry();
    const QRect obszar = screen()->availableGeometry();
    // This sends another state change, which returns at the first test because the maximised flag
    // is gone by then.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    // With the available area starting at 0 and 1040 high, and the main window's bottom at 119,
    // the window gets top 118 and height 921, overlapping the main window's edge slightly.
    setGeometry(obszar.left(), g.bottom() - 1, g.width(), obszar.height() - g.bottom());
}

namespace velmo {

void registerOrdersPreviewWindow()
{
    // The owner counts only on the first call; afterwards the same window is returned, with its
    // list and settings as they were.
    registerCommandWindow(QStringLiteral("TONW_ZleceniaPodglad"), [](QWidget *owner) -> QWidget * {
        if (!ONW_ZleceniaPodglad)
            ONW_ZleceniaPodglad = new TONW_ZleceniaPodglad(owner);
        return ONW_ZleceniaPodglad;
    });
}

} // namespace velmo
