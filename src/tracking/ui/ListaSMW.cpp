/*
 * Paints a vehicle list as a Qt table whose contents stay in TListaSMWLogika. The model supplies
 * only the row count, the column kinds and the header texts, and its data() is empty. For a cell,
 * the delegate asks the logic for a TKomorkaSMW description and RysujKomorkeSMW draws it. The view
 * passes double clicks, Enter and mouse moves to the logic and reports results through its
 * signals. Logic rows are numbered one higher than model rows, so calls into the logic by row add
 * 1.
 */
#include "shell/Ikony.h"
#include "shell/ui/ZarzadzanieIkonami.h"
#include "tracking/ui/ListaSMW.h"

#include "core/OglownyPomoce.h"
#include "core/PomoceVL.h"
#include "core/RoboczeBitmapy.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <unordered_map>

namespace velmo::sledzenie {

namespace {

constexpr TColor kGradientGora = kolorRGB(242, 0, 71);
constexpr TColor kGradientDol = kolorRGB(199, 0, 66);

QFont czcionka(const TTekstKomorki &t)
{
    QFont f(t.czcionka);
    f.setPointSize(t.punkty);
    f.setBold(t.pogrubiona);
    return f;
}

} // namespace

// --- model ----------------------------------------------------------------------------------------

TModelListySMW::TModelListySMW(TListaSMWLogika &lista, QObject *parent)
    : QAbstractTableModel(parent), m_lista(lista)
{
    // Until UstawKolumny supplies an order, each position holds -1 in place of a column kind.
    m_kolumny.fill(-1);
}

void TModelListySMW::UstawKolumny(const ukladsmw::Kolejnosc &k)
{
    beginResetModel();
    m_kolumny = k;
    endResetModel();
}

// A full reset makes attached views drop their selection and current cell. OdswiezRodzaj and
// OdswiezPojazdy announce changed cells instead and leave both in place.
void TModelListySMW::Odswiez()
{
    beginResetModel();
    endResetModel();
}

void TModelListySMW::OdswiezRodzaj(int rodzaj)
{
    // The loop does not stop at the first match, so a kind standing at several positions is
    // announced for each of them.
    for (int c = 0; c < columnCount(); ++c)
        if (Rodzaj(c) == rodzaj)
            Q_EMIT dataChanged(index(0, c), index(rowCount() - 1, c));
}

// Repaints the rows of the given vehicles, with one signal per run of neighbouring rows. With the
// order 5, 8, 9, 12 and the ids 12, 5, 9, the rows are 3, 0, 2; sorted they give the runs 0..0 and
// 2..3, so two signals.
void TModelListySMW::OdswiezPojazdy(const std::vector<std::int32_t> &ids)
{
    if (ids.empty() || columnCount() == 0)
        return;
    const std::vector<std::int32_t> &kolejnosc = m_lista.KolejnoscWierszy();
    // The map is built in one pass over the order, so the order is not searched again for each id.
    // Positions in KolejnoscWierszy are model rows already and take no offset.
    std::unordered_map<std::int32_t, int> wiersz;
    wiersz.reserve(kolejnosc.size());
    for (std::size_t i = 0; i < kolejnosc.size(); ++i)
        wiersz.emplace(kolejnosc[i], int(i));
    std::vector<int> wiersze;
    wiersze.reserve(ids.size());
    for (std::int32_t id : ids) {
        const auto it = wiersz.find(id);
        // An id that is not in the current order is skipped.
        if (it != wiersz.end())
            wiersze.push_back(it->second);
    }
    std::sort(wiersze.begin(), wiersze.end());
    // unique removes only neighbouring equals, so it needs the sort before it. A repeated row
    // would also break the run test below, which expects a step of exactly 1.
    wiersze.erase(std::unique(wiersze.begin(), wiersze.end()), wiersze.end());
    for (std::size_t i = 0; i < wiersze.size();) {
        std::size_t j = i;
        while (j + 1 < wiersze.size() && wiersze[j + 1] == wiersze[j] + 1)
            ++j;
        Q_EMIT dataChanged(index(wiersze[i], 0), index(wiersze[j], columnCount() - 1));
        i = j + 1;
    }
}

int TModelListySMW::rowCount(const QModelIndex &parent) const
{
    // Logic row 0 has no model row: 11 logic rows give 10 model rows, 0 to 9, standing for logic
    // rows 1 to 10. A valid parent gets 0 because the table is flat.
    return parent.isValid() ? 0 : m_lista.LiczbaWierszy() - 1;
}

int TModelListySMW::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ukladsmw::LiczbaKolumn(m_kolumny);
}

QVariant TModelListySMW::data(const QModelIndex &, int) const
{
    return {}; // the delegate paints from the list logic
}

QVariant TModelListySMW::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return TListaSMWLogika::Naglowek(Rodzaj(section), Tekst);
}

// --- delegate -------------------------------------------------------------------------------------

QImage ObrazekIkonyWejscia(int zrodlo, std::int32_t numer)
{
    // Source 10 never falls through to the other store: when its list is absent the result is a
    // null image. Zero and negative sources also give a null image, which RysujKomorkeSMW replaces
    // with a framed mark.
    if (zrodlo == 10)
        return ListaIkonWejsc ? ListaIkonWejsc->Ikona(int(numer)) : QImage();
    if (zrodlo > 0 && OZarzadzanieIkonami)
        return OZarzadzanieIkonami->Baza.Ikona(numer);
    return QImage();
}

void RysujKomorkeSMW(QPainter *painter, const QRect &r, const TKomorkaSMW &k,
                     const std::function<QImage(int zrodlo, std::int32_t numer)> &obrazek)
{
    if (!k.rysuj)
        return;
    painter->save();
    painter->fillRect(r, toQColor(k.tlo));
    // The corners are inclusive. For a cell at 0,0 that is 100 wide and 34 high, the strip covers
    // x 1 to 98 and y 19 to 32, leaving a one-pixel edge at the sides and bottom.
    if (k.pasekIkon)
        painter->fillRect(QRect(QPoint(r.left() + 1, r.top() + 19), QPoint(r.right() - 1, r.bottom() - 1)),
                          Qt::white);
    for (const TObrazekKomorki &o : k.obrazki) {
        const QRect cel(r.left() + o.x, r.top() + o.y, 16, 16);
        // An empty place is painted white and never reaches the picture lookup, so it gets no
        // framed mark.
        if (o.pusty) {
            painter->fillRect(cel, Qt::white);
            continue;
        }
        const QImage img = obrazek ? obrazek(o.zrodlo, o.numer) : QImage();
        if (!img.isNull()) {
            painter->drawImage(cel, img);
        } else {
            // no picture at hand: a small framed mark keeps the place readable
            painter->setPen(QColor(120, 120, 120));
            painter->setBrush(o.zrodlo < 0 ? QColor(225, 232, 245) : QColor(210, 230, 210));
            // The 13 by 13 rectangle plus its one-pixel pen covers 14 by 14 pixels, which leaves a
            // free pixel on each side of the 16-pixel place.
            painter->drawRoundedRect(cel.adjusted(1, 1, -2, -2), 3, 3);
        }
    }
    painter->setClipRect(r);
    for (const TTekstKomorki &t : k.teksty) {
        const QRect box(r.left() + t.x, r.top() + t.y, std::max(0, t.szerokosc), t.wysokosc);
        painter->save();
        // setClipRect replaces the current clip, so the box is cut to the cell here; otherwise a
        // text wider than its column would run into the next one. The inner save and restore keep
        // this clip and the font from reaching the next text.
        painter->setClipRect(box.intersected(r));
        if (t.tlo)
            painter->fillRect(box, toQColor(*t.tlo));
        painter->setFont(czcionka(t));
        painter->setPen(toQColor(t.kolor));
        painter->drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t.tekst);
        painter->restore();
    }
    // the grid's line between the rows
    painter->setClipping(false);
    painter->setPen(QColor(222, 218, 205));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

void TDelegatListySMW::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    // The cast fails for an index from another model, a proxy included, and the cell then stays
    // unpainted.
    const auto *model = qobject_cast<const TModelListySMW *>(index.model());
    if (!model)
        return;
    const QRect r = option.rect;
    // The logic lays the cell out for its present width and height, so the description is fetched
    // anew at each paint.
    const TKomorkaSMW k = model->Lista().Komorka(index.row() + 1, model->Rodzaj(index.column()),
                                                 index.column(), r.width(), r.height(),
                                                 (option.state & QStyle::State_Selected) != 0,
                                                 IkonyWidoczne);
    RysujKomorkeSMW(painter, r, k, Obrazek);
}

// --- header ---------------------------------------------------------------------------------------

TNaglowekSMW::TNaglowekSMW(TModelListySMW &model, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_model(model)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setFixedHeight(18);
}

void TNaglowekSMW::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    PomoceVL::RysujGradient(*painter, rect, kGradientGora, kGradientDol, PomoceVL::GradientOdGory);
    painter->setPen(toQColor(Robocze::SkalujKolor(kGradientDol, 80)));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    QFont f(QStringLiteral("Ms Sans Serif"));
    f.setPointSize(8);
    glowny::PogrubCzcionkeSiatki(f);
    // Logical indexes do not change when the user drags a section, so the kind found here still
    // belongs to this section. The sorted column is recognised by its kind, not its position.
    if (m_model.Rodzaj(logicalIndex) == TSortowanieSMW::Kolumna)
        f.setBold(true);
    painter->setFont(f);
    painter->setPen(Qt::white);
    const QRect tekst(rect.left() + 2, rect.top() + 3, rect.width() - 2, rect.height() - 3);
    painter->drawText(tekst, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      m_model.headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString());
    painter->restore();
}

// --- grid -----------------------------------------------------------------------------------------

TEkranSMW::TEkranSMW(TListaSMWLogika &lista, QWidget *parent)
    : QTableView(parent), m_model(lista), m_delegat(this)
{
    m_naglowek = new TNaglowekSMW(m_model, this);
    setHorizontalHeader(m_naglowek);
    setModel(&m_model);
    // The view does not take ownership of the model or the delegate; both are members of this
    // widget.
    setItemDelegate(&m_delegat);
    verticalHeader()->hide();
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_naglowek, &QHeaderView::sectionDoubleClicked, this, [this](int sekcja) {
        m_model.Lista().NaglowekDwuklik(m_model.Rodzaj(sekcja));
        // A full refresh, since a change of sorting can move any row.
        Odswiez();
    });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { sledz(i.row() + 1); });
    // Scrolling is per pixel, so the value is 0 only at the far left; a shift of one pixel already
    // turns the icons off.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        // the input icons are painted only while grid position 0 is on screen
        m_delegat.IkonyWidoczne = v == 0;
    });
}

void TEkranSMW::UstawKolumny(const ukladsmw::Kolejnosc &k, const ukladsmw::Szerokosci &szerokosci)
{
    // The model must have the new order first, because the loop reads the column count and kinds
    // from it.
    m_model.UstawKolumny(k);
    for (int c = 0; c < m_model.columnCount(); ++c) {
        const int rodzaj = m_model.Rodzaj(c);
        // Widths are stored by column kind, not position: if position 0 shows kind 7, it gets
        // szerokosci[7].
        setColumnWidth(c, szerokosci[std::size_t(rodzaj)]);
    }
    Odswiez();
}

void TEkranSMW::Odswiez()
{
    m_model.Odswiez();
    // The row height depends on the LicznikKm setting and is read only here, so a change of that
    // setting needs a call to Odswiez to show.
    verticalHeader()->setDefaultSectionSize(m_model.Lista().Ustawienia.LicznikKm ? 50 : 34);
    viewport()->update();
}

void TEkranSMW::sledz(int wiersz)
{
    // The signal is sent only when the logic accepts the row, and SledzonyId is read after that
    // call.
    if (m_model.Lista().SledzWiersz(wiersz)) {
        viewport()->update();
        Q_EMIT Sledzenie(m_model.Lista().SledzonyId);
    }
}

void TEkranSMW::keyReleaseEvent(QKeyEvent *e)
{
    // Enter acts on the current cell, not the selection, so one row is followed even when several
    // are selected.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        sledz(currentIndex().row() + 1);
    QTableView::keyReleaseEvent(e);
}

} // namespace velmo::sledzenie

namespace velmo::sledzenie {

void TEkranSMW::mouseMoveEvent(QMouseEvent *e)
{
    QTableView::mouseMoveEvent(e);
    // a move arriving while the last one waits for the lock is dropped
    if (m_wRuchu)
        return;
    m_wRuchu = true;
    const QModelIndex i = indexAt(e->position().toPoint());
    QString tekst;
    // The logic expects x measured from the cell's left edge: a pointer at 52 over a cell starting
    // at 40 gives 12.
    if (i.isValid() && i.column() == 0)
        tekst = m_model.Lista().OpisIkony(i.row() + 1, e->position().toPoint().x() - visualRect(i).left());
    m_wRuchu = false;
    // Sent for each move that is not dropped, with an empty text when the pointer is outside
    // column 0. The flag is cleared first, so a move arriving while receivers run is handled.
    Q_EMIT Podpowiedz(tekst);
}

} // namespace velmo::sledzenie
