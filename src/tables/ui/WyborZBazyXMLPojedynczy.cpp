/*
 * Lets the user filter a list and choose one entry or mark several. The window translates keys,
 * mouse events and buttons into calls on its RecordPickerModel, which holds the entries, the marks
 * and the result, so ShowModal and the callers read the outcome from there and not from the dialog
 * code. The mode kept in the model decides what a click, Enter and "OK" do. The constructor stores
 * the window in OWyborZBazyXMLPojedynczy, through which the two driver functions at the end reach
 * it.
 */
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include "core/Oglowny.h"
#include "core/ui/GradientPanel.h"
#include "platform/UiServices.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_OkresyZ.h"
#include "tables/BXML_Zlec24_Trasy.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TOWyborZBazyXMLPojedynczy *OWyborZBazyXMLPojedynczy = nullptr;

using velmo::RecordPickerModel;

TOWyborZBazyXMLPojedynczy::TOWyborZBazyXMLPojedynczy(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TOWyborZBazyXMLPojedynczy"));
    setWindowTitle(QStringLiteral("Wybierz"));
    setModal(true);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new velmo::GradientPanel(this);
    outer->addWidget(panel);
    auto *lay = new QVBoxLayout(panel);
    lay->setContentsMargins(12, 10, 12, 10);
    lay->setSpacing(8);

    auto *filterRow = new QHBoxLayout();
    Label1 = new QLabel(QStringLiteral("Szukany fragment:"), panel);
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);
    filterRow->addWidget(Label1);
    filterRow->addWidget(Edit1, 1);
    lay->addLayout(filterRow);

    Ekran = new QTableView(panel);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setModel(&m_model);
    Ekran->horizontalHeader()->hide();
    Ekran->verticalHeader()->hide();
    Ekran->horizontalHeader()->setStretchLastSection(true);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->setShowGrid(false);
    Ekran->setWordWrap(false);
    Ekran->setContextMenuPolicy(Qt::CustomContextMenu);
    // the entries are fixed-width lines: a fixed-pitch font keeps them in columns
    Ekran->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Row height and minimum width are measured in the fixed-pitch font, so they have to come
    // after setFont.
    Ekran->verticalHeader()->setDefaultSectionSize(Ekran->fontMetrics().height() + 4);
    Ekran->setMinimumSize(Ekran->fontMetrics().horizontalAdvance(QString(44, u'W')), 320);
    // Keys arrive at the table itself but mouse events at its viewport, so eventFilter has to
    // watch both, and the filter box as well.
    Ekran->installEventFilter(this);
    Ekran->viewport()->installEventFilter(this);
    Edit1->installEventFilter(this);
    lay->addWidget(Ekran, 1);

    auto *buttons = new QHBoxLayout();
    Button3 = new QPushButton(QStringLiteral("Zaznacz wszystko"), panel);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4 = new QPushButton(QStringLiteral("Odznacz wszystko"), panel);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button1 = new QPushButton(QStringLiteral("OK"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Anuluj"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter could then press one
    // of them. Here Enter is left to eventFilter.
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        b->setAutoDefault(false);
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    lay->addLayout(buttons);

    PopupMenu1 = new QMenu(this);
    QAction *markAll = PopupMenu1->addAction(QStringLiteral("Zaznacz wszystko"));
    QAction *unmarkAll = PopupMenu1->addAction(QStringLiteral("Odznacz wszystko"));

    connect(Edit1, &QLineEdit::textChanged, this, [this] { zastosujFiltr(); });
    connect(Button1, &QPushButton::clicked, this, &TOWyborZBazyXMLPojedynczy::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOWyborZBazyXMLPojedynczy::Button2Click);
    connect(Button3, &QPushButton::clicked, this, [this] { m_model.zaznaczWszystkie(true); });
    connect(Button4, &QPushButton::clicked, this, [this] { m_model.zaznaczWszystkie(false); });
    connect(markAll, &QAction::triggered, this, [this] { m_model.zaznaczWszystkie(true); });
    connect(unmarkAll, &QAction::triggered, this, [this] { m_model.zaznaczWszystkie(false); });
    connect(Ekran, &QTableView::doubleClicked, this, [this] { EkranDblClick(); });
    // For a scroll area the position comes in viewport coordinates, hence the mapping through the
    // viewport. In one-entry mode there is nothing to mark and no menu opens.
    connect(Ekran, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (m_model.wieleZaznaczen())
            PopupMenu1->popup(Ekran->viewport()->mapToGlobal(p));
    });

    // Each dimension is raised separately: a hint of 500 x 400 becomes 500 x 440.
    resize(sizeHint().expandedTo(QSize(460, 440)));
    OWyborZBazyXMLPojedynczy = this;
}

TOWyborZBazyXMLPojedynczy::~TOWyborZBazyXMLPojedynczy()
{
    // The pointer names the picker built last. If a second one has taken it over, destroying the
    // first must leave it alone.
    if (OWyborZBazyXMLPojedynczy == this)
        OWyborZBazyXMLPojedynczy = nullptr;
}

void TOWyborZBazyXMLPojedynczy::WypelnijKierowcami()
{
    // The table is loaded anew on each call and dropped at the end, so nothing from an earlier
    // filling is reused.
    TOBXML_Kierowcy drivers;
    drivers.WczytajINapraw();
    drivers.UzupelnijZSerwera();
    const int maxDays = oglowny ? oglowny->Config2Cfg.WyborKierowcowTacho_MaxDniOld : 90;
    m_model.wypelnijKierowcami(drivers, velmo::now(), maxDays);
}

void TOWyborZBazyXMLPojedynczy::WypelnijTrasami()
{
    TOBXML_Zlec24_Trasy routes;
    routes.Wczytaj();
    m_model.wypelnijTrasami(routes);
}

void TOWyborZBazyXMLPojedynczy::WypelnijOkresami()
{
    TOBXML_OkresyZ periods;
    periods.Wczytaj();
    m_model.wypelnijOkresami(periods);
}

void TOWyborZBazyXMLPojedynczy::WypelnijTrasamiZapisanymi()
{
    m_model.wypelnijTrasamiZapisanymi(velmo::listaTrasZapisanych());
}

std::int32_t TOWyborZBazyXMLPojedynczy::ShowModal()
{
    // The dialog code is ignored: done() has closed the model's showing by the time exec returns,
    // so the identifier is read in its final state.
    exec();
    return m_model.wynikId();
}

void TOWyborZBazyXMLPojedynczy::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TOWyborZBazyXMLPojedynczy::FormShow()
{
    // Clearing text left from the last showing would otherwise emit textChanged and run the filter
    // before the model has begun this showing.
    const QSignalBlocker quiet(Edit1);
    Edit1->clear();
    m_model.poczatekPokazu();
    Edit1->setFocus();
    const bool several = m_model.wieleZaznaczen();
    Button3->setEnabled(several);
    Button4->setEnabled(several);
    // The window is reused, so the mode is applied at each showing. Without selection the table
    // still has a current row, which Enter acts on in several mode.
    Ekran->setSelectionMode(several ? QAbstractItemView::NoSelection
                                    : QAbstractItemView::SingleSelection);
    if (m_model.liczbaWidocznych() > 0)
        Ekran->setCurrentIndex(m_model.index(0, 0));
}

void TOWyborZBazyXMLPojedynczy::zastosujFiltr()
{
    velmo::ui().setBusyCursor(true);
    m_model.filtruj(Edit1->text());
    velmo::ui().setBusyCursor(false);
    // Filtering can remove the current row: with 3 of 12 entries left, row 8 no longer exists.
    // Going to the first row gives Enter and "OK" something to act on.
    if (m_model.liczbaWidocznych() > 0)
        Ekran->setCurrentIndex(m_model.index(0, 0));
}

void TOWyborZBazyXMLPojedynczy::Button1Click()
{
    // In several mode the window closes however many entries are marked.
    if (m_model.wieleZaznaczen()) {
        m_model.zatwierdzZaznaczone();
        accept();
        return;
    }
    // Without a current row the model receives -1. The window closes only when wybierz reports
    // success.
    if (m_model.wybierz(Ekran->currentIndex().row()))
        accept();
}

void TOWyborZBazyXMLPojedynczy::Button2Click()
{
    reject();
}

void TOWyborZBazyXMLPojedynczy::EkranDblClick()
{
    // In several mode this is reached by Enter in the table, since eventFilter swallows mouse
    // double clicks there.
    if (m_model.wieleZaznaczen())
        m_model.przelacz(Ekran->currentIndex().row());
    else
        Button1Click();
}

// Accepting and rejecting both end here, including Escape and the close box. A drag still under
// way is ended first, so it cannot carry over into the next showing.
void TOWyborZBazyXMLPojedynczy::done(int result)
{
    // several mode lasts one showing: a caller that wants it sets it again
    m_model.koniecPrzeciagania();
    m_model.zamkniecie();
    QDialog::done(result);
}

int TOWyborZBazyXMLPojedynczy::wierszPod(const QPoint &viewportPos) const
{
    // Gives -1 below the last row. The position has to be in viewport coordinates, as the mouse
    // events deliver it.
    return Ekran->rowAt(viewportPos.y());
}

bool TOWyborZBazyXMLPojedynczy::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up
            || key == Qt::Key_Down) {
            // The key only moves the focus to the table and is consumed. Choosing from the filter
            // box therefore takes two presses of Enter, and the first Up or Down does not change
            // the row.
            Ekran->setFocus();
            if (!Ekran->currentIndex().isValid() && m_model.liczbaWidocznych() > 0)
                Ekran->setCurrentIndex(m_model.index(0, 0));
            return true;
        }
    }
    if (watched == Ekran && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EkranDblClick();
            return true;
        }
    }
    // In one-entry mode mouse events go on to the table, which selects rows in its usual way.
    if (watched == Ekran->viewport() && m_model.wieleZaznaczen()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() == Qt::LeftButton) {
                const int row = wierszPod(e->position().toPoint());
                // The press is consumed, so the table does not move its current row itself. It is
                // set here for a later Enter.
                if (row >= 0)
                    Ekran->setCurrentIndex(m_model.index(row, 0));
                m_model.poczatekPrzeciagania(row);
                return true;
            }
            break;
        }
        case QEvent::MouseMove: {
            auto *e = static_cast<QMouseEvent *>(event);
            // A move event has no button of its own, so the held buttons are tested. Pressing on
            // row 3 and moving to row 5 calls poczatekPrzeciagania(3) and then przeciagnijDo(5);
            // below the last row the model gets -1.
            if ((e->buttons() & Qt::LeftButton) && m_model.przeciaganie()) {
                m_model.przeciagnijDo(wierszPod(e->position().toPoint()));
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() == Qt::LeftButton && m_model.przeciaganie()) {
                m_model.koniecPrzeciagania();
                return true;
            }
            break;
        }
        // Let through, it would make the table emit doubleClicked, and EkranDblClick would toggle
        // the row back.
        case QEvent::MouseButtonDblClick:
            // the press of a double click has toggled the row already
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::pair<std::int32_t, QString> WybierzKierowceZPickera()
{
    std::pair<std::int32_t, QString> wynik{0, QString()};
    if (!OWyborZBazyXMLPojedynczy)
        return wynik;
    TOWyborZBazyXMLPojedynczy &p = *OWyborZBazyXMLPojedynczy;
    p.WypelnijKierowcami();
    // One-entry mode is set explicitly, so the choice does not depend on what the previous user of
    // the shared window left.
    p.UstawWieleZaznaczen(false);
    wynik.first = p.ShowModal();
    wynik.second = p.WybranaNazwa();
    return wynik;
}

std::optional<std::vector<std::int32_t>>
WybierzKierowcowZPickera(const std::vector<std::int32_t> &zaznaczeni)
{
    if (!OWyborZBazyXMLPojedynczy)
        return std::nullopt;
    TOWyborZBazyXMLPojedynczy &p = *OWyborZBazyXMLPojedynczy;
    p.WypelnijKierowcami();
    p.UstawWieleZaznaczen(true);
    // Marks are cleared after filling and before the caller's are added, so the group starts with
    // exactly the given identifiers.
    p.WyczyscZaznaczone();
    for (std::int32_t id : zaznaczeni)
        p.DodajZaznaczony(id);
    // In several mode 1 means confirmed and is not an entry's identifier. Any other result gives
    // no value, which tells a cancelled showing from a confirmed group.
    if (p.ShowModal() != 1)
        return std::nullopt;
    // The caller gets a copy of the marks, which stays valid when the picker is used again.
    return p.Zaznaczone();
}
