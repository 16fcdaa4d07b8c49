/*
 * Shows the state of the fleet in two grids, vehicles and drivers, over one logic object that both
 * models read. The registry passes new vehicle states to that logic, and a one-second timer,
 * running from show to close or hide, lets it refresh with the knowledge of which columns are
 * visible. Context menus turn the clicked row into ids and call a shared set of command hooks,
 * which the start-up fills; an empty hook leaves its item disabled. Grid layouts are read at
 * construction and written when the window closes or is hidden, and the active page can be
 * exported to a workbook.
 */
#include "tracking/ui/NW_StanFloty.h"

#include "core/Oglowny.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/ui/output/GridXlsx.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/DostepXML.h"
#include "server/GlobalStateRequests.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "shell/Ikony.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/ZarzadzanieIkonami.h"
#include "tracking/ZarzadzanieSledzeniem.h"
#include "tracking/ui/NW_OknoSledzenia.h"
#include "tracking/ui/SledzenieMapaWew.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

using velmo::sledzenie::TModelKierowcowStanu;
using velmo::sledzenie::TModelPojazdowStanu;
using velmo::sledzenie::TStanFlotyLogika;

// The first window constructed while this is empty takes it; a further one leaves it alone, and
// the destructor clears it just for the window that holds it.
TONW_StanFloty *ONW_StanFloty = nullptr;

// --- the window ---------------------------------------------------------------------------------

TONW_StanFloty::TPolecenia &TONW_StanFloty::Polecenia()
{
    // One set for all windows, living until the program ends, which is why the menu handlers may
    // keep a reference to it.
    static TPolecenia p;
    return p;
}

QString TONW_StanFloty::PlikKierowcow()
{
    return velmo::programPath(QStringLiteral("StanFLoty_Kierowcy.ini"));
}

QString TONW_StanFloty::PlikPojazdow()
{
    return velmo::programPath(QStringLiteral("StanFloty_Pojazdy.ini"));
}

TONW_StanFloty::TONW_StanFloty(QWidget *parent, std::unique_ptr<TStanFlotyLogika> logika)
    : QWidget(parent, Qt::Window), m_logika(std::move(logika))
{
    setObjectName(QStringLiteral("ONW_StanFloty"));
    setWindowTitle(QStringLiteral("Stan floty"));
    // Logic passed in is used as it stands, without FormCreate. Without it the window builds its
    // own from default services and the vehicle source's list, or an empty list when there is no
    // source.
    if (!m_logika) {
        m_logika = std::make_unique<TStanFlotyLogika>(TStanFlotyLogika::TUslugi{});
        const auto zrodlo = velmo::zrodloPojazdow();
        m_logika->FormCreate(zrodlo ? zrodlo->Pojazdy() : std::vector<velmo::TDanePojazdu>{});
    }
    if (!ONW_StanFloty)
        ONW_StanFloty = this;
    // the registry hands the new states to the one window once it exists
    if (OZarzadzanieSledzeniem && ONW_StanFloty == this)
        OZarzadzanieSledzeniem->OknoStanuFloty = [](std::int32_t id, const TStanPojazdu &stan) {
            // The registry keeps this callback after the window is gone, so the pointer is read at
            // each call and a state arriving then is dropped.
            if (ONW_StanFloty)
                ONW_StanFloty->Logika().NowyStanPojazdu(id, stan);
        };

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    auto *pasek = new QHBoxLayout;
    m_cbSlady = new QCheckBox(QStringLiteral("Automatycznie pobierz ślady"), this);
    m_cbSlady->setObjectName(QStringLiteral("cbSlady"));
    // RefreshTimerTimer enables the box once the logic reports the trails available.
    m_cbSlady->setEnabled(false);
    connect(m_cbSlady, &QCheckBox::toggled, this, [this](bool on) { m_logika->SladyWlaczone = on; });
    m_xls = new QToolButton(this);
    m_xls->setObjectName(QStringLiteral("xlsBtn"));
    m_xls->setText(QStringLiteral("Eksport"));
    m_xls->setToolTip(QStringLiteral("Eksport do Excel (CSV)"));
    connect(m_xls, &QToolButton::clicked, this, &TONW_StanFloty::xlsBtnClick);
    m_etykieta = new QLabel(this);
    m_etykieta->setObjectName(QStringLiteral("lPobieranie"));
    m_etykieta->hide();
    // The logic drives the label through this callback; an empty text hides it.
    m_logika->UstawEtykiete([this](const QString &t) {
        m_etykieta->setText(t);
        m_etykieta->setVisible(!t.isEmpty());
    });
    pasek->addWidget(m_xls);
    pasek->addWidget(m_cbSlady);
    pasek->addStretch(1);
    pasek->addWidget(m_etykieta);
    lay->addLayout(pasek);

    m_strony = new QTabWidget(this);
    m_strony->setObjectName(QStringLiteral("PageControl"));
    lay->addWidget(m_strony, 1);

    // FormCreate: the data sources and their columns
    m_pojazdy = new TModelPojazdowStanu(*m_logika, this);
    m_kierowcy = new TModelKierowcowStanu(*m_logika, this);

    auto *stronaP = new QWidget(m_strony);
    auto *lp = new QVBoxLayout(stronaP);
    lp->setContentsMargins(0, 0, 0, 0);
    m_siatkaPojazdow = new velmo::ReportGridView(stronaP);
    m_siatkaPojazdow->setObjectName(QStringLiteral("cxVehiclesGrid"));
    m_siatkaPojazdow->setModel(m_pojazdy);
    m_siatkaPojazdow->setHeaderColumnMenu(true);
    m_siatkaPojazdow->applyLayout();
    m_siatkaPojazdow->table()->verticalHeader()->setDefaultSectionSize(22);
    // the input icons: unscaled, 17 pixels apart, from the icon manager or the program's own list
    m_siatkaPojazdow->setCellPainter(
            TModelPojazdowStanu::CIV_LINEIN,
            [this](QPainter *g, const QStyleOptionViewItem &o, const QModelIndex &i) {
                // The painter draws the whole cell, so the background comes first: the item's own
                // brush if it has one, otherwise the palette's base colour.
                g->fillRect(o.rect, o.backgroundBrush.style() != Qt::NoBrush
                                            ? o.backgroundBrush
                                            : o.palette.base());
                // The view's index belongs to the sorted or filtered proxy, while the logic's rows
                // follow the source model. The row is also checked against the logic's present
                // count before it is read.
                const QModelIndex z = m_siatkaPojazdow->proxy()->mapToSource(i);
                if (!z.isValid() || z.row() >= m_logika->Pojazdy.Liczba())
                    return;
                int x = o.rect.left();
                for (const auto &ik : velmo::sledzenie::TWierszePojazdowStanu::Ikony(
                             m_logika->Pojazdy.Wiersz(z.row()))) {
                    QImage obraz;
                    // Kind 10 is taken from the input icon list when that exists; other kinds, and
                    // kind 10 without the list, go to the icon manager.
                    if (ik.Rodzaj == 10 && ListaIkonWejsc)
                        obraz = ListaIkonWejsc->Ikona(ik.Numer);
                    else if (OZarzadzanieIkonami)
                        obraz = OZarzadzanieIkonami->Ikona(ik.Numer);
                    if (!obraz.isNull())
                        g->drawImage(QPoint(x, o.rect.top()), obraz);
                    // Advances for a missing picture too, so an icon that can't be found leaves a
                    // gap and the later ones keep their places.
                    x += 17;
                }
            });
    // Tooltip events reach the viewport and not the table itself, so the filter sits there.
    m_siatkaPojazdow->table()->viewport()->installEventFilter(this);
    lp->addWidget(m_siatkaPojazdow);
    m_strony->addTab(stronaP, QStringLiteral("Pojazdy"));

    auto *stronaK = new QWidget(m_strony);
    auto *lk = new QVBoxLayout(stronaK);
    lk->setContentsMargins(0, 0, 0, 0);
    lk->setSpacing(0);
    m_siatkaKierowcow = new velmo::ReportGridView(stronaK);
    m_siatkaKierowcow->setObjectName(QStringLiteral("cxDriversGrid"));
    m_siatkaKierowcow->setModel(m_kierowcy);
    m_siatkaKierowcow->setHeaderColumnMenu(true);
    m_siatkaKierowcow->applyLayout();
    // the design widths are narrower than several headings ("Dyspozycyjność", "Poprzedni
    // tydzień"); a saved layout read below keeps the user's own
    m_siatkaKierowcow->widenToHeadings();
    m_pasmaWidok = new TPasmaNaglowka(m_siatkaKierowcow, TModelKierowcowStanu::Pasma(), stronaK);
    lk->addWidget(m_pasmaWidok);
    lk->addWidget(m_siatkaKierowcow);
    m_strony->addTab(stronaK, QStringLiteral("Kierowcy"));
    // Page numbers follow the order of addTab: 0 is vehicles, 1 is drivers. ArkuszAktywnejStrony
    // depends on this order.
    m_strony->setCurrentIndex(1); // the drivers' page first

    for (velmo::ReportGridView *g : {m_siatkaPojazdow, m_siatkaKierowcow}) {
        g->table()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g->table(), &QWidget::customContextMenuRequested, this, [this, g](QPoint p) {
            // The point is in viewport coordinates, as both indexAt and the mapping to the screen
            // below expect. Beside the rows the index is invalid, and the menu is still built,
            // with -1 for its ids.
            const QModelIndex i = g->proxy()->mapToSource(g->table()->indexAt(p));
            QMenu *m = nullptr;
            if (g == m_siatkaPojazdow) {
                m = MenuPojazdu(i.isValid() ? m_logika->Pojazdy.Wiersz(i.row()).IdPojazdu : -1);
            } else {
                const TDriverInfo *d =
                        i.isValid() ? m_logika->Kierowcy[std::size_t(i.row())].get() : nullptr;
                m = MenuKierowcy(d ? d->IdKierowcy : -1, d ? d->IdPojazdu : -1);
            }
            m->popup(g->table()->viewport()->mapToGlobal(p));
        });
    }

    // Read after the default layout and the widening, so that saved settings win over both. The
    // section names must match those in FormClose, or a saved layout won't be found again.
    m_siatkaPojazdow->restoreLayoutIni(PlikPojazdow(), QStringLiteral("cxVehiclesGridTableView"));
    m_siatkaKierowcow->restoreLayoutIni(PlikKierowcow(),
                                        QStringLiteral("cxDriversGridBandedTableView"));

    // The timer is just set up here; FormShow starts it.
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TONW_StanFloty::RefreshTimerTimer);
    resize(1100, 520);
}

TONW_StanFloty::~TONW_StanFloty()
{
    if (ONW_StanFloty == this)
        ONW_StanFloty = nullptr;
}

QString TONW_StanFloty::PodpowiedzWejsc(int wiersz, int x) const
{
    // A row outside the list or a point left of the cell gives an empty text, as does a position
    // past the last icon; eventFilter then hides the tooltip. The row is a source row, not one of
    // the view.
    if (wiersz < 0 || wiersz >= m_logika->Pojazdy.Liczba() || x < 0)
        return {};
    const auto ikony =
            velmo::sledzenie::TWierszePojazdowStanu::Ikony(m_logika->Pojazdy.Wiersz(wiersz));
    const std::size_t i = std::size_t(x / 21);
    return i < ikony.size() ? ikony[i].Nazwa : QString();
}

bool TONW_StanFloty::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::ToolTip && o == m_siatkaPojazdow->table()->viewport()) {
        auto *h = static_cast<QHelpEvent *>(e);
        QTableView *t = m_siatkaPojazdow->table();
        const QModelIndex i = t->indexAt(h->pos());
        const QModelIndex z = m_siatkaPojazdow->proxy()->mapToSource(i);
        // An invalid index, from a point beside the rows, stays invalid through the proxy and
        // falls to the base class, as do the other columns.
        if (z.isValid()
            && m_pojazdy->columnId(z.column()) == TModelPojazdowStanu::CIV_LINEIN) {
            // visualRect is in viewport coordinates like the event's position, so the difference
            // is the distance from the cell's left edge, with horizontal scrolling accounted for.
            const QString tekst = PodpowiedzWejsc(z.row(), h->pos().x() - t->visualRect(i).left());
            if (tekst.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(h->globalPos(), tekst, t);
            // Marks the event as handled, so the table doesn't show its own tooltip for this
            // column.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TONW_StanFloty::showEvent(QShowEvent *e)
{
    FormShow();
    QWidget::showEvent(e);
}

void TONW_StanFloty::FormShow()
{
    // A running timer means the window is already set up. Restoring it from minimised comes here
    // too, and must not move it back below the main window or register it again.
    if (m_timer.isActive())
        return;
    // the global driver-card list, only with a session to ask
    if (ODostepXML && !ODostepXML->IdSesji().isEmpty())
        glowny::OdswiezKierTacho();
    // right below the main window, as wide as it and as high as the work area allows
    if (OOGlowneVL && OOGlowneVL->isVisible()) {
        const QRect g = OOGlowneVL->frameGeometry();
        const QRect ekran = OOGlowneVL->screen() ? OOGlowneVL->screen()->availableGeometry()
                                                 : QRect();
        // With the main window's bottom at 299 and the work area's at 1039 the height is 740, so
        // the window covers 300 to 1039. With less than 200 left, or no screen known, 200 is used
        // and the window may reach past the edge.
        const int wysokosc = std::max(200, ekran.bottom() - g.bottom());
        setGeometry(g.left(), g.bottom() + 1, g.width(), wysokosc);
    }
    velmo::registerOnWindowBar(this, QStringLiteral("Kierowcy"), false, 25);
    m_logika->FormShow();
    m_timer.start();
}

void TONW_StanFloty::FormClose()
{
    // Undoes FormShow: the stopped timer is also the sign by which hideEvent knows the closing is
    // done and FormShow knows it has to set up again.
    m_timer.stop();
    m_siatkaPojazdow->saveLayoutIni(PlikPojazdow(), QStringLiteral("cxVehiclesGridTableView"));
    m_siatkaKierowcow->saveLayoutIni(PlikKierowcow(),
                                     QStringLiteral("cxDriversGridBandedTableView"));
    velmo::unregisterFromWindowBar(this);
}

void TONW_StanFloty::closeEvent(QCloseEvent *e)
{
    FormClose();
    QWidget::closeEvent(e);
}

void TONW_StanFloty::hideEvent(QHideEvent *e)
{
    // Hiding from code without a close ends the work as well. After closeEvent the timer is
    // already stopped, so the layouts aren't saved twice; a spontaneous hide, such as minimising,
    // leaves the timer running.
    if (m_timer.isActive() && !e->spontaneous())
        FormClose();
    QWidget::hideEvent(e);
}

void TONW_StanFloty::RefreshTimerTimer()
{
    // Tells the logic which data the user can see at this tick: the position column alone, and the
    // four work and distance columns as one flag that is true when at least one of them is shown.
    TStanFlotyLogika::TWidoczne w;
    w.lokalizacja = m_siatkaPojazdow->isColumnShown(TModelPojazdowStanu::CIV_POSITION);
    w.ogony = false;
    for (int id : {TModelPojazdowStanu::CIV_WORK_START, TModelPojazdowStanu::CIV_WORK_TIME,
                   TModelPojazdowStanu::CIV_STOP_TIME, TModelPojazdowStanu::CIV_DISTANCE})
        w.ogony = w.ogony || m_siatkaPojazdow->isColumnShown(id);
    // Compared with the value after the call, so the box is enabled just at the change from
    // unavailable to available; it is not disabled here if the trails go away again.
    const bool bylo = m_logika->SladyDostepne;
    m_logika->RefreshTimerTimer(w);
    if (!bylo && m_logika->SladyDostepne)
        m_cbSlady->setEnabled(true);
}

velmo::GridSheet TONW_StanFloty::ArkuszAktywnejStrony() const
{
    if (m_strony->currentIndex() == 0)
        return velmo::gridSheet(*m_siatkaPojazdow);
    // The drivers' grid has a second heading row, drawn by a separate widget, so its bands are
    // passed to the sheet explicitly, each with its first and last column.
    std::vector<velmo::GridBand> pasma;
    for (const auto &p : TModelKierowcowStanu::Pasma())
        pasma.push_back({p.Nazwa, p.Pierwsza, p.Ostatnia});
    return velmo::gridSheet(*m_siatkaKierowcow, pasma);
}

bool TONW_StanFloty::EksportujSiatke(const QString &plik)
{
    // Receives the writer's reason, which is shown to the user before false is returned.
    QString blad;
    if (velmo::writeXlsx(ArkuszAktywnejStrony(), plik, &blad))
        return true;
    velmo::ui().showMessage(QStringLiteral("Błąd zapisu pliku: ") + blad, QString(),
                            velmo::MessageKind::Information);
    return false;
}

void TONW_StanFloty::xlsBtnClick()
{
    // an XLSX workbook: its content under an ".xls" name makes spreadsheet programs refuse it
    const QString plik = velmo::ui().chooseSaveFile(
            QStringLiteral("Eksport"), QStringLiteral("Skoroszyt Excel (*.xlsx)"),
            QStringLiteral("xlsx"));
    // An empty name means the choice was cancelled, and nothing is written.
    if (!plik.isEmpty())
        EksportujSiatke(plik);
}

void TONW_StanFloty::polecenieRaportu(int funkcja, const QString &brak,
                                      const std::function<void()> &f)
{
    // The right is checked at the click, not when the menu is built, so a change in between
    // counts. With no checking hook set the command runs. The command's own hook isn't tested
    // here: its menu item is enabled only when the hook was set.
    const auto &dozwolona = Polecenia().funkcjaAktywna;
    if (dozwolona && !dozwolona(funkcja)) {
        velmo::ui().showMessage(brak, QString(), velmo::MessageKind::Information);
        return;
    }
    f();
}

QMenu *TONW_StanFloty::MenuPojazdu(std::int32_t id)
{
    // Both menu builders share this one menu, so the returned pointer holds until the next call of
    // either.
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("VehicleGridMenu"));
    TPolecenia &p = Polecenia();
    // An item's enabled state depends on its hook alone. The id is tested at the click, so a menu
    // opened beside the rows looks the same but its items do nothing.
    const auto dodaj = [&](const QString &tekst, bool jest, std::function<void()> f) {
        QAction *a = m_menu->addAction(tekst);
        a->setEnabled(jest);
        connect(a, &QAction::triggered, this, [id, f = std::move(f)] {
            if (id != -1)
                f();
        });
    };
    dodaj(QStringLiteral("Pokaż na mapie"), bool(p.pokazNaMapie), [&p, id] { p.pokazNaMapie(id); });
    m_menu->addSeparator();
    dodaj(QStringLiteral("Raport eksploatacji"), bool(p.raportEksploatacji), [this, &p, id] {
        polecenieRaportu(13,
                         QStringLiteral("Nie można otworzyć raportu eksploataji. Brak uprawnień."),
                         [&p, id] { p.raportEksploatacji(id); });
    });
    dodaj(QStringLiteral("Raport przejazdów"), bool(p.raportPrzejazdow), [this, &p, id] {
        polecenieRaportu(14,
                         QStringLiteral("Nie można otworzyć raportu przejazdów. Brak uprawnień."),
                         [&p, id] { p.raportPrzejazdow(id); });
    });
    // Two items share one hook and one right, and differ in the flag: false for the quick report,
    // true for the detailed one. The flag is captured by value, since the loop variable is gone by
    // the time of the click.
    for (const bool szczegolowy : {false, true})
        dodaj(szczegolowy ? QStringLiteral("Szczegółowy raport trasy")
                          : QStringLiteral("Szybki raport trasy"),
              bool(p.raportTrasy), [this, &p, id, szczegolowy] {
                  polecenieRaportu(
                          12,
                          QStringLiteral("Nie można otworzyć okna animacji trasy. Brak uprawnień."),
                          [&p, id, szczegolowy] { p.raportTrasy(id, szczegolowy); });
              });
    m_menu->addSeparator();
    dodaj(QStringLiteral("Wyślij SMS"), bool(p.sms), [this, &p, id] {
        polecenieRaportu(84, QStringLiteral("Nie można otworzyć okna SMS. Brak uprawnień."),
                         [&p, id] { p.sms(id); });
    });
    dodaj(QStringLiteral("Komunikacja RQ"), bool(p.komunikacjaRQ), [this, &p, id] {
        polecenieRaportu(85,
                         QStringLiteral("Nie można otworzyć okna komunikacji. Brak uprawnień."),
                         [&p, id] { p.komunikacjaRQ(id); });
    });
    m_menu->addSeparator();
    // pos() is read at the click, so the details open by the window's position at that moment. No
    // right is checked for this item.
    dodaj(QStringLiteral("Szczegóły pojazdu"), bool(p.szczegoly),
          [this, &p, id] { p.szczegoly(id, pos()); });
    return m_menu;
}

QMenu *TONW_StanFloty::MenuKierowcy(std::int32_t idKierowcy, std::int32_t idPojazdu)
{
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("DriverGridMenu"));
    TPolecenia &p = Polecenia();
    QAction *a = m_menu->addAction(QStringLiteral("Raport czasu pracy dla kierowcy "));
    // disabled until the start-up connects the working-time report
    a->setEnabled(bool(p.raportCzasuPracy));
    // Unlike the vehicle commands this one goes straight to its hook, without polecenieRaportu,
    // and so without a right being checked or a message shown.
    connect(a, &QAction::triggered, this, [&p, idKierowcy] {
        if (idKierowcy != -1 && p.raportCzasuPracy)
            p.raportCzasuPracy(idKierowcy);
    });
    a = m_menu->addAction(QStringLiteral("Raport eksploatacji dla pojadu"));
    a->setEnabled(bool(p.raportEksploatacji));
    // The two vehicle items use the row's vehicle id, not the driver's; with -1 they do nothing
    // even though the row has a driver.
    connect(a, &QAction::triggered, this, [this, &p, idPojazdu] {
        if (idPojazdu == -1)
            return;
        polecenieRaportu(13,
                         QStringLiteral("Nie można otworzyć raportu eksploataji. Brak uprawnień."),
                         [&p, idPojazdu] { p.raportEksploatacji(idPojazdu); });
    });
    a = m_menu->addAction(QStringLiteral("Pokaż pojazd na mapie"));
    a->setEnabled(bool(p.pokazNaMapie));
    connect(a, &QAction::triggered, this, [&p, idPojazdu] {
        if (idPojazdu != -1 && p.pokazNaMapie)
            p.pokazNaMapie(idPojazdu);
    });
    return m_menu;
}

void KomunikacjaRQPojazdu(std::int32_t id,
                          const std::function<std::int32_t(std::int32_t)> &snPojazdu)
{
    // Stays 0 when no number is found, which ends the call below without a message.
    std::int32_t sn = 0;
    if (snPojazdu) {
        // A given lookup replaces the database layer altogether: if it finds nothing, the layer
        // isn't asked.
        sn = snPojazdu(id);
    } else {
        TRekWBPojazd p;
        if (OWarstwaBaz && OWarstwaBaz->KopiujPojazd(id, p))
            sn = p.SN;
    }
    const auto &hak = velmo::sledzenie::hakiOkienNW().panelKomunikacjiRQ;
    if (sn <= 0 || !hak)
        return;
    // The hook may return no panel, and then nothing is shown.
    if (velmo::sledzenie::IPanelKomunikacjiRQ *panel = hak())
        velmo::sledzenie::PokazPanelRQ(*panel, sn);
}

void zarejestrujOknoStanuFloty()
{
    velmo::registerCommandWindow(QStringLiteral("TONW_StanFloty"),
                                 [](QWidget *owner) { return new TONW_StanFloty(owner); });
    // The hooks are shared, so setting them here serves each window opened later. Their functions
    // capture nothing and read the global objects at the click, so those may be created after this
    // registration.
    TONW_StanFloty::TPolecenia &p = TONW_StanFloty::Polecenia();
    p.funkcjaAktywna = [](int n) { return velmo::CzyFunkcjaAktywna(n); };
    p.pokazNaMapie = [](std::int32_t id) {
        if (!OZarzadzanieSledzeniem)
            return;
        // The setting chooses between the web map window and the internal map. The return stands
        // outside the cast's test, so when the web window can't be had the internal one isn't
        // opened in its place.
        if (oglowny && oglowny->Config2Cfg.cbGoogleNW) {
            if (auto *o = dynamic_cast<TONW_OknoSledzenia *>(
                        OZarzadzanieSledzeniem->NoweOknoSledzenia())) {
                o->Logika().DodajPojazd(id);
                o->Logika().ZaznaczPojazd(id);
            }
            return;
        }
        // The cast gives null both for no window and for a window of another type; the command
        // then ends quietly.
        if (auto *o = dynamic_cast<velmo::sledzenie::TOSledzenieMapaWew *>(
                    OZarzadzanieSledzeniem->NowyPodgladPozycji())) {
            o->WybierzPojazd(id);
            o->UstawSledzonyPojazd(id);
        }
    };
    p.szczegoly = [](std::int32_t id, QPoint gdzie) {
        if (!OZarzadzanieSledzeniem)
            return;
        if (velmo::sledzenie::OknoSledzenia *o = OZarzadzanieSledzeniem->NowyPodgladPojazdu()) {
            o->UstawPolozenie(gdzie.x(), gdzie.y());
            // Changing a window flag makes Qt hide the widget, so Pokaz has to come after it.
            if (auto *w = qobject_cast<QWidget *>(o->Obiekt()))
                w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            o->UstawPojazd(id);
            o->Pokaz();
        }
    };
}
