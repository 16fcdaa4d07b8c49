/*
 * Gives cells in the report's lists a popup button and opens a window that shows one row as pairs
 * of caption and text. A delegate sits on the column that KolumnaPrzycisku names for a list; it
 * paints the list's own cell, then asks PokazujePrzycisk whether a button goes over it. A left
 * release on the button leads to OtworzPopup, which gathers the row with LiniePopupu, fills the
 * one shared window and shows it under the cell. The delegate turns view rows into model rows, and
 * the code behind it works in model rows. The lists and splitters are looked up once, in the
 * constructor, so they must exist by then.
 */
#include "agriculture/ui/EV_RaportOgRolnictwoKomorki.h"

#include "agriculture/Qarn_EV_RaportOgRolnictwoObszary.h"
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/EV_RaportOgRolnictwoPodsumowanie.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using KomOkno = TOQarn_EV_RaportOgRolnictwo;

// The popup window's size limits.
constexpr int kKomPopupSzerokosc = 360;
constexpr int kKomPopupWysokoscMaks = 420;

// The picture of the popup button: picture 0 of the style module's 16-pixel list (its arrow
// pointing down), drawn here when there is no style module.
QPixmap komObrazekPrzycisku()
{
    if (OQarn_cxDM) {
        const QList<QPixmap> &p = OQarn_cxDM->Obrazki16();
        // An index outside the list, for example 0 with an empty list, falls through to the drawn
        // arrow instead of reading past the end.
        const int i = OQarn_cxDM->PopupWindowsObrazek();
        if (i >= 0 && i < p.size())
            return p[i];
    }
    QPixmap p(16, 16);
    // A new pixmap has undefined pixels, so without this the surroundings of the arrow would show
    // rubbish.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(60, 60, 60));
    // The flat edge runs from x 4 to 12 at y 6.4 and the tip lies at (8, 11.2), which centres the
    // arrow across the 16 pixels.
    const QPointF punkty[3] = {{4, 6.4}, {12, 6.4}, {8, 11.2}};
    g.drawPolygon(punkty, 3);
    return p;
}

} // namespace

// --- the popup window ----------------------------------------------------------------------------

TOknoPopupKomorki::TOknoPopupKomorki(QWidget *parent)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("PopupKomorki"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->setSpacing(4);
    m_tytul = new QLabel(this);
    m_tytul->setObjectName(QStringLiteral("lTytulPopupu"));
    QFont f = m_tytul->font();
    f.setBold(true);
    m_tytul->setFont(f);
    lay->addWidget(m_tytul);
    m_linie = new QTableWidget(0, 2, this);
    m_linie->setObjectName(QStringLiteral("tLiniePopupu"));
    m_linie->horizontalHeader()->hide();
    m_linie->verticalHeader()->hide();
    m_linie->horizontalHeader()->setStretchLastSection(true);
    m_linie->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_linie->setSelectionMode(QAbstractItemView::NoSelection);
    // The table refuses the focus, so the window itself keeps the keyboard and Escape arrives in
    // keyPressEvent.
    m_linie->setFocusPolicy(Qt::NoFocus);
    m_linie->setShowGrid(false);
    m_linie->setAlternatingRowColors(true);
    m_linie->setWordWrap(false);
    lay->addWidget(m_linie, 1);
}

// Refills the window for another row. Both items of every line are replaced, which Linie relies
// on; the table owns its items and deletes those it replaces or drops.
void TOknoPopupKomorki::Wypelnij(const QString &tytul,
                                 const std::vector<std::pair<QString, QString>> &linie)
{
    m_tytul->setText(tytul);
    m_linie->setRowCount(int(linie.size()));
    for (int r = 0; r < int(linie.size()); ++r) {
        auto *podpis = new QTableWidgetItem(linie[std::size_t(r)].first);
        QFont f = podpis->font();
        f.setBold(true);
        podpis->setFont(f);
        m_linie->setItem(r, 0, podpis);
        m_linie->setItem(r, 1, new QTableWidgetItem(linie[std::size_t(r)].second));
    }
    m_linie->resizeColumnToContents(0);
    m_linie->resizeRowsToContents();
    // Adds up the height at which the table needs no vertical scrolling: the frame at top and
    // bottom and each row.
    int wysokosc = 2 * m_linie->frameWidth();
    for (int r = 0; r < m_linie->rowCount(); ++r)
        wysokosc += m_linie->rowHeight(r);
    // The limit holds for the table, not for the whole window. With 20 rows of 24 pixels and a
    // frame of 1 the sum is 482, so the minimum stays at 420 and the table may have to scroll.
    m_linie->setMinimumHeight(std::min(wysokosc, kKomPopupWysokoscMaks));
    resize(kKomPopupSzerokosc, sizeHint().height());
}

QString TOknoPopupKomorki::Tytul() const
{
    return m_tytul->text();
}

// The items are read without a null check; this holds because only Wypelnij adds rows and it fills
// both columns of each.
std::vector<std::pair<QString, QString>> TOknoPopupKomorki::Linie() const
{
    std::vector<std::pair<QString, QString>> w;
    for (int r = 0; r < m_linie->rowCount(); ++r)
        w.emplace_back(m_linie->item(r, 0)->text(), m_linie->item(r, 1)->text());
    return w;
}

// Moves the window to the point, corrects the place with the size known so far, shows it, and
// corrects again with the real frame. If no screen holds the point, the window stays where the
// point put it.
void TOknoPopupKomorki::PokazPod(const QPoint &globalny)
{
    const QScreen *s = QGuiApplication::screenAt(globalny);
    // the whole window, its frame included (known once it is shown), on the screen's work area;
    // when there is no room under the point it opens above it
    const auto naEkran = [this, s, globalny] {
        if (!s)
            return;
        const QRect ekran = s->availableGeometry();
        const QRect f = frameGeometry();
        // The shift is gathered first and applied in one move. With a work area ending at x 1919,
        // a window 360 wide at x 1700 ends at 2059, so it shifts by -140 to x 1560.
        QPoint d;
        if (f.right() > ekran.right())
            d.setX(ekran.right() - f.right());
        // Tested after the right edge and with that shift counted in, so a window wider than the
        // work area keeps its left edge visible.
        if (f.left() + d.x() < ekran.left())
            d.setX(ekran.left() - f.left());
        // With a work area from y 0 to 1039, a window 200 high opened at y 1000 would end at 1199;
        // the shift is the larger of -1000 and -200, so it covers 800 to 999, right above the
        // point. The larger value keeps the top edge inside the work area.
        if (f.bottom() > ekran.bottom())
            d.setY(std::max(ekran.top() - f.top(), globalny.y() - f.height() - f.top()));
        if (!d.isNull())
            move(pos() + d);
    };
    move(globalny);
    naEkran();
    show();
    naEkran();
    setFocus(Qt::PopupFocusReason);
}

void TOknoPopupKomorki::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

// --- the cells and the splitters -----------------------------------------------------------------

TKomorkiRaportuRolnictwa::TKomorkiRaportuRolnictwa(KomOkno *okno)
    : QObject(okno)
    , m_okno(okno)
{
    setObjectName(QStringLiteral("KomorkiRaportu"));
    m_popup = new TOknoPopupKomorki(okno);
    for (int l = 0; l < KomOkno::LiczbaList; ++l) {
        const int k = KolumnaPrzycisku(l);
        velmo::ReportGridView *s = okno->Siatka(KomOkno::Lista(l));
        // The grid must be tested before its model is asked. A list that has no such column keeps
        // its own delegate everywhere.
        if (k < 0 || !s || k >= s->model()->columnCount())
            continue;
        // A view does not take ownership of a column delegate. It lives as a child of the table,
        // which its constructor passes on as the parent.
        s->table()->setItemDelegateForColumn(k, new TDelegatPrzyciskuKomorki(this, l, s));
    }
    ustawPodzialy();
}

// The numbers are used both as model columns and as positions in a row's Teksty, so a change in
// the order of a list's columns must be repeated here.
int TKomorkiRaportuRolnictwa::KolumnaPrzycisku(int lista)
{
    switch (lista) {
    case KomOkno::PodsOgWe:
        return 0; // "Wejście"
    case KomOkno::DzienneLista:
        return 6; // "Jazda dobowa"
    case KomOkno::Okresowe:
        return 4; // "Czas jazdy" / "Czas pracy"
    case KomOkno::Sumy:
        return 6; // "Czas jazdy"
    case KomOkno::Komunikator:
        return 3; // "Czas jazdy"
    case KomOkno::ObszaryLista:
        return 7; // "Adres"
    default:
        return -1;
    }
}

// Accepts list and row numbers out of range and answers false for them, so callers need no check
// of their own.
bool TKomorkiRaportuRolnictwa::WierszNadrzedny(int lista, int wiersz) const
{
    const TModelListy *m = lista >= 0 && lista < KomOkno::LiczbaList
                                   ? m_okno->Model(KomOkno::Lista(lista))
                                   : nullptr;
    if (!m || wiersz < 0 || wiersz >= m->rowCount())
        return false;
    switch (lista) {
    case KomOkno::PodsOgWe:
        // an input line, not one of the implement rows under it
        return m_okno->StronaPodsumowania()
               && m_okno->StronaPodsumowania()->PozycjaLinii(wiersz) > 0;
    case KomOkno::ObszaryLista: {
        // the fields and their summaries; the stays and their figures lie below a field
        using namespace Qarn_ROgRol_Obszary;
        // The flattened tree is matched with the grid rows by position. The sizes are compared
        // first, because with different counts the row would be judged by another item's level or
        // the index would run past the end.
        std::vector<const TObszaryItem *> drzewo;
        Splaszcz(m_okno->DrzewoObszarow(), drzewo);
        if (drzewo.size() == std::size_t(m->rowCount())) {
            const int p = drzewo[std::size_t(wiersz)]->Poziom;
            return p == PoziomPole || p == PoziomSuma;
        }
        // rows put in without their tree: a stay has its number, a figure its indent
        const TRekWierszaListy &w = m->row(wiersz);
        // A row with the texts "A" and "" counts as top-level; " A" with its leading blank does
        // not, nor does a row with a text in column 1. A missing column reads as empty.
        return w.Teksty.value(1).isEmpty() && !w.Teksty.value(0).startsWith(QLatin1Char(' '));
    }
    default:
        return true; // the other lists have no rows below others
    }
}

// WierszNadrzedny has to be asked before the text is read: it rejects a missing model and a row
// out of range, which are not checked again here. An empty text or two blanks give no button, only
// exactly one blank does.
bool TKomorkiRaportuRolnictwa::PokazujePrzycisk(int lista, int wiersz) const
{
    const int k = KolumnaPrzycisku(lista);
    if (k < 0 || !WierszNadrzedny(lista, wiersz))
        return false;
    return m_okno->Model(KomOkno::Lista(lista))->row(wiersz).Teksty.value(k) == QStringLiteral(" ");
}

// Walks the visible column ids instead of the model's columns, so hidden columns are left out. The
// result is empty for a missing model or grid and for a row out of range.
std::vector<std::pair<QString, QString>> TKomorkiRaportuRolnictwa::LiniePopupu(int lista,
                                                                               int wiersz) const
{
    std::vector<std::pair<QString, QString>> linie;
    const TModelListy *m = m_okno->Model(KomOkno::Lista(lista));
    velmo::ReportGridView *s = m_okno->Siatka(KomOkno::Lista(lista));
    if (!m || !s || wiersz < 0 || wiersz >= m->rowCount())
        return linie;
    const TRekWierszaListy &w = m->row(wiersz);
    // the columns in the order the list shows them
    for (int id : s->visibleColumnIds()) {
        // the first column names the row: it is the popup's title
        if (id <= 0 || id >= int(m->columns().size()))
            continue;
        // After trimming, the single blank of the button cell is empty too, so that column never
        // becomes a line of its own popup.
        const QString tekst = w.Teksty.value(id).trimmed();
        if (!tekst.isEmpty())
            linie.emplace_back(m->columns()[std::size_t(id)].caption, tekst);
    }
    return linie;
}

bool TKomorkiRaportuRolnictwa::OtworzPopup(int lista, int wiersz, const QPoint &globalny)
{
    if (!m_popup || !PokazujePrzycisk(lista, wiersz))
        return false;
    const TModelListy *m = m_okno->Model(KomOkno::Lista(lista));
    QString tytul = m->row(wiersz).Teksty.value(0).trimmed();
    // This is the normal case for PodsOgWe: its button column is column 0, so a row with a button
    // has one blank there and nothing is left after trimming.
    if (tytul.isEmpty()) {
        // the page's name
        QTabWidget *t = m_okno->PageControl1();
        // The grid may lie deeper in the page, for example inside splitters, so the page is found
        // as an ancestor and not as the direct parent.
        for (int i = 0; i < t->count(); ++i)
            if (t->widget(i)->isAncestorOf(m_okno->Siatka(KomOkno::Lista(lista))))
                tytul = t->tabText(i);
    }
    // Filling comes before showing, because Wypelnij sets the size by which PokazPod places the
    // window.
    m_popup->Wypelnij(tytul, LiniePopupu(lista, wiersz));
    m_popup->PokazPod(globalny);
    return true;
}

void TKomorkiRaportuRolnictwa::ustawPodzialy()
{
    // Either splitter may be missing: findChild or the cast below then gives null, and the loop
    // skips it.
    m_poziomy = m_okno->findChild<QSplitter *>(QStringLiteral("PodsumowanieSplitter"));
    if (velmo::ReportGridView *we = m_okno->Siatka(KomOkno::PodsOgWe))
        m_pionowy = qobject_cast<QSplitter *>(we->parentWidget());
    for (QSplitter *p : {m_poziomy, m_pionowy}) {
        if (!p)
            continue;
        // no list can be closed by dragging its splitter to the end
        p->setChildrenCollapsible(false);
        // A setting made on a single child outranks the splitter's general one, so each child
        // present is set as well.
        for (int i = 0; i < p->count(); ++i)
            p->setCollapsible(i, false);
        connect(p, &QSplitter::splitterMoved, this, &TKomorkiRaportuRolnictwa::PrzesunietoPodzial);
    }
}

void TKomorkiRaportuRolnictwa::PrzesunietoPodzial()
{
    if (velmo::ReportGridView *we = m_okno->Siatka(KomOkno::PodsOgWe))
        we->table()->setFocus(Qt::OtherFocusReason);
}

// --- the delegate --------------------------------------------------------------------------------

TDelegatPrzyciskuKomorki::TDelegatPrzyciskuKomorki(TKomorkiRaportuRolnictwa *komorki, int lista,
                                                   velmo::ReportGridView *siatka)
    : QStyledItemDelegate(siatka->table())
    , m_komorki(komorki)
    , m_lista(lista)
    , m_siatka(siatka)
    , m_wlasny(siatka->table()->itemDelegate())
{}

// Painting and click test share this rectangle, so they cannot drift apart. A cell from x 100 to
// 179 has its button from 158 to 179; a cell 10 wide gets one of 8. A width of 2 or less gives an
// empty rectangle, which no click can hit.
QRect TDelegatPrzyciskuKomorki::ProstokatPrzycisku(const QRect &komorka)
{
    const int szerokosc = std::min(22, std::max(0, komorka.width() - 2));
    return QRect(komorka.right() - szerokosc + 1, komorka.top() + 1, szerokosc,
                 std::max(0, komorka.height() - 2));
}

// The index holds a view row, which need not equal the model row, hence the mapping before the
// question is passed on.
bool TDelegatPrzyciskuKomorki::przycisk(const QModelIndex &index) const
{
    return m_komorki && m_komorki->PokazujePrzycisk(m_lista, m_siatka->modelRowAt(index.row()));
}

void TDelegatPrzyciskuKomorki::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    // the label: the list's own drawing of the cell
    if (m_wlasny)
        m_wlasny->paint(painter, option, index);
    else
        QStyledItemDelegate::paint(painter, option, index);
    // The button is drawn after the ordinary cell, otherwise the cell's background would cover it.
    if (!przycisk(index))
        return;
    QStyleOptionButton b;
    b.rect = ProstokatPrzycisku(option.rect);
    // The state is fixed, so the button never looks pressed; it is a picture, and editorEvent does
    // the work of a click.
    b.state = QStyle::State_Enabled | QStyle::State_Raised;
    b.icon = QIcon(komObrazekPrzycisku());
    b.iconSize = QSize(16, 16);
    // Without a widget in the option the application's style draws the button.
    const QWidget *w = option.widget;
    QStyle *styl = w ? w->style() : QApplication::style();
    styl->drawControl(QStyle::CE_PushButton, &b, painter, w);
}

QSize TDelegatPrzyciskuKomorki::sizeHint(const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    // The list's delegate was fetched when this one was made. It is held by a QPointer, so the
    // base class takes over if it has been deleted.
    return m_wlasny ? m_wlasny->sizeHint(option, index)
                    : QStyledItemDelegate::sizeHint(option, index);
}

bool TDelegatPrzyciskuKomorki::editorEvent(QEvent *event, QAbstractItemModel *model,
                                           const QStyleOptionViewItem &option,
                                           const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *m = static_cast<QMouseEvent *>(event);
        const QRect r = ProstokatPrzycisku(option.rect);
        // The mouse position and option.rect are both in viewport coordinates, so they compare
        // directly. Other buttons, other places in the cell and cells without a button go on to
        // the list's delegate below.
        if (m->button() == Qt::LeftButton && r.contains(m->position().toPoint())
            && przycisk(index)) {
            // The bottom of a QRect is its last row inside: a cell at y 40 with height 20 ends at
            // 59, and the added 1 puts the popup at 60, just under the cell.
            const QPoint pod = m_siatka->table()->viewport()->mapToGlobal(option.rect.bottomLeft()
                                                                          + QPoint(0, 1));
            m_komorki->OtworzPopup(m_lista, m_siatka->modelRowAt(index.row()), pod);
            // True marks the release as handled, so the list's delegate does not see it.
            return true;
        }
    }
    return m_wlasny ? m_wlasny->editorEvent(event, model, option, index)
                    : QStyledItemDelegate::editorEvent(event, model, option, index);
}
