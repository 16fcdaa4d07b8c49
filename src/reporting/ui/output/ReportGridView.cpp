/*
 * Shows a report's rows in a table with sorting, filters, groups, totals, search, copying and
 * export. Rows pass from the report model through the sorting and filtering proxy and, while
 * columns are grouped, through the group proxy as well, so a row number must be converted before
 * it is used at another level. Copying, export and totals read the sorting proxy and so never meet
 * group rows. Stored layouts and groups name columns by id, the header by logical index.
 * applyLayout, fitColumns and stretch set m_applying so that their own moves and resizes are not
 * taken for the user's.
 */
#include "reporting/ui/output/ReportGridView.h"

#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/PlikIni.h"
#include "core/PomoceVL.h"
#include "core/RoboczeBitmapy.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/output/GridExport.h"
#include "reporting/output/PomoceEVSiatki.h"
#include "reporting/ui/output/WyborWyswKolumn.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmo {

namespace {

// Keeps just the horizontal part, since the callers add Qt::AlignVCenter themselves. An invalid
// value, or one that sets only a vertical flag, gives left; AlignRight | AlignVCenter gives
// AlignRight.
Qt::Alignment horizontal(const QVariant &alignment)
{
    const auto a = static_cast<Qt::Alignment>(alignment.isValid() ? alignment.toInt()
                                                                  : int(Qt::AlignLeft));
    const Qt::Alignment h = a & Qt::AlignHorizontal_Mask;
    return h ? h : Qt::AlignLeft;
}

// The small arrow of the filter boxes' value lists.
QIcon gridDropArrowIcon()
{
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(70, 70, 70));
    const QPointF arrow[3] = {{2.5, 4.5}, {9.5, 4.5}, {6, 8.5}};
    g.drawPolygon(arrow, 3);
    return QIcon(p);
}

// The x of the first shown column in the table's viewport: a group row's text starts there
// whichever of its cells is painted.
int gridRowStartX(const QStyleOptionViewItem &option)
{
    const auto *tv = qobject_cast<const QTableView *>(option.widget);
    if (!tv)
        return option.rect.left();
    // Headings are walked in visual order, so moved columns count where they stand now, and hidden
    // ones are skipped. The position is relative to the viewport and turns negative when the table
    // is scrolled sideways, which makes the group text scroll along with the columns.
    const QHeaderView *h = tv->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        if (!h->isSectionHidden(l))
            return h->sectionViewportPosition(l);
    }
    return option.rect.left();
}

// The colour is asked of the style, as QTableView does for its own grid, so the lines the delegate
// draws in a grouped table match those of an ungrouped one.
QColor gridLineColour(const QStyleOptionViewItem &option)
{
    const QWidget *w = option.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    return QColor::fromRgb(
            static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &option, w)));
}

// A cell of a group row: the band across the row and, clipped to the cell, the part of the
// group's text and fold mark that falls into it.
void paintGroupCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    painter->save();
    const QRect r = option.rect;
    painter->setClipRect(r);
    PomoceVL::RysujGradient(*painter, r, PomoceVL::KolorOknoB1, PomoceVL::KolorOknoB2,
                            PomoceVL::GradientOdGory);
    painter->setPen(QColor(150, 160, 190));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    const int level = index.data(grid::GroupLevelRole).toInt();
    const bool open = index.data(grid::GroupExpandedRole).toBool();
    // Each level is indented by 16 pixels. With the first shown column at x = 0, a level 2 row has
    // its fold mark at 0 + 6 + 32 = 38 and its text 14 further on, at 52.
    const int x = gridRowStartX(option) + 6 + level * 16;
    const int cy = r.center().y();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(60, 70, 100));
    QPainterPath mark;
    if (open) {
        mark.moveTo(x, cy - 2);
        mark.lineTo(x + 8, cy - 2);
        mark.lineTo(x + 4, cy + 3);
    } else {
        mark.moveTo(x + 2, cy - 4);
        mark.lineTo(x + 7, cy);
        mark.lineTo(x + 2, cy + 4);
    }
    mark.closeSubpath();
    painter->drawPath(mark);
    QFont f = option.font;
    f.setBold(true);
    painter->setFont(f);
    painter->setPen(QColor(20, 30, 60));
    // The rectangle is far wider than a cell on purpose: the text may run on over the next
    // columns. Each cell draws the whole text from the same x, and the clip set at the top leaves
    // just its own slice.
    painter->drawText(QRect(x + 14, r.top(), 4000, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

// A cell of a group's footer row: a pale band under the group's rows with the column's figure.
void paintGroupFooterCell(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index)
{
    painter->save();
    const QRect r = option.rect;
    painter->setClipRect(r);
    painter->fillRect(r, QColor(236, 240, 248));
    painter->setPen(QColor(196, 204, 222));
    painter->drawLine(r.topLeft(), r.topRight());
    painter->setPen(QColor(150, 160, 190));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        // the figure sits in a framed box within the cell, as the grid's footer shows its own
        const QRect box = r.adjusted(2, 2, -3, -3);
        // drawRect's one pixel outline reaches one pixel past the rectangle on the right and at
        // the bottom, hence the larger inset on those sides. A cell 80 wide gives a box 75 wide
        // and leaves 69 pixels for the text, the same width the text is elided to.
        painter->setPen(QColor(176, 186, 210));
        painter->setBrush(QColor(250, 251, 254));
        painter->drawRect(box);
        QFont f = option.font;
        f.setBold(true);
        painter->setFont(f);
        painter->setPen(QColor(20, 30, 60));
        painter->drawText(box.adjusted(3, 0, -3, 0),
                          int(horizontal(index.data(Qt::TextAlignmentRole)) | Qt::AlignVCenter),
                          QFontMetrics(f).elidedText(text, Qt::ElideRight, box.width() - 6));
    }
    painter->restore();
}

// Both paint and sizeHint split the text here, so the height asked for a cell and the lines drawn
// in it agree. The array limits a cell to four lines.
QStringList cellLines(const QString &text)
{
    std::array<QString, 4> parts;
    const int n = PomoceEV::PodzielNaCzteryLinie(text, parts);
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines.append(parts[static_cast<size_t>(i)]);
    return lines;
}

} // namespace

// --- cells ---------------------------------------------------------------------------------------

void ReportCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    // The group roles are asked only of a GroupProxy. An ungrouped table shows the sorting proxy
    // directly, and its cells skip both group branches without a query for them.
    const bool grouped = qobject_cast<const grid::GroupProxy *>(index.model()) != nullptr;
    if (grouped && index.data(grid::GroupRowRole).toBool()) {
        paintGroupCell(painter, option, index);
        return;
    }
    if (grouped && index.data(grid::GroupFooterRowRole).toBool()) {
        paintGroupFooterCell(painter, option, index);
        return;
    }
    if (grouped) {
        // the table draws no grid lines while grouped (they would cross the group rows)
        painter->save();
        painter->setPen(gridLineColour(option));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // A cell painter replaces everything below: the function returns without drawing background,
    // focus frame or text, so the painter has to draw whatever of these it wants. It gets the
    // option after initStyleOption, with the text, font and colours of the index already filled
    // in.
    if (!m_painters.empty()) {
        const auto it = m_painters.find(index.data(grid::ColumnIdRole).toInt());
        if (it != m_painters.end()) {
            it->second(painter, opt, index);
            return;
        }
    }
    // The text is taken out of the option so that the style draws the cell without it. The style
    // would draw it in its own way, and the lines drawn further down would land on top.
    const QString text = opt.text;
    opt.text.clear();
    // Clearing State_Selected has two effects: the style no longer covers the row's colour with
    // the highlight, and the text colour below comes from the model's foreground instead of
    // HighlightedText. A cell without a background colour of its own is shaded from white.
    if (m_shade > 0 && (opt.state & QStyle::State_Selected)) {
        // the report windows show a selection as the cell's own background, darkened
        const QVariant bg = index.data(Qt::BackgroundRole);
        const TColor base = bg.canConvert<QColor>() ? fromQColor(bg.value<QColor>()) : kKolorBialy;
        opt.backgroundBrush = toQColor(Robocze::SkalujKolor(base, m_shade));
        opt.state &= ~QStyle::State_Selected;
    }
    // the style paints the background (the row's colour or the selection) and the focus frame
    const QWidget *w = option.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);

    const QStringList lines = cellLines(text);
    const QFontMetrics fm(opt.font);
    const int lineHeight = fm.height();
    const QRect r = opt.rect.adjusted(4, 1, -4, -1);
    // Centres the block of lines in the cell. With a line height of 15, two lines and a cell 38
    // high, the inner height is 36 and the first line starts (36 - 30) / 2 = 3 below its top. When
    // the lines need more than the cell has, max keeps the first line at the top and the last ones
    // are what gets lost.
    int y = r.top() + std::max(0, (r.height() - lineHeight * static_cast<int>(lines.size())) / 2);
    painter->save();
    painter->setFont(opt.font);
    // The order of choice matters: a row that is still marked as selected takes the highlight's
    // text colour whatever the model says, then comes the model's foreground, and the palette's
    // text colour is left for cells with neither.
    QColor colour = opt.palette.color(QPalette::Text);
    if (opt.state & QStyle::State_Selected)
        colour = opt.palette.color(QPalette::HighlightedText);
    else if (const QVariant fg = index.data(Qt::ForegroundRole); fg.canConvert<QColor>())
        colour = fg.value<QColor>();
    painter->setPen(colour);
    const Qt::Alignment h = horizontal(index.data(Qt::TextAlignmentRole));
    for (const QString &line : lines) {
        painter->drawText(QRect(r.left(), y, r.width(), lineHeight), int(h | Qt::AlignVCenter),
                          fm.elidedText(line, Qt::ElideRight, r.width()));
        y += lineHeight;
    }
    painter->restore();
}

// The 10 pixels of extra width cover the margins of 4 on either side that paint leaves. The height
// follows the same rule as updateRowHeight: two lines in a font 15 high need 2 * 15 + 6 = 36.
QSize ReportCellDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const QStringList lines = cellLines(index.data(Qt::DisplayRole).toString());
    const QFontMetrics fm(option.font);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    return {width + 10, fm.height() * static_cast<int>(lines.size()) + 6};
}

// --- the header ----------------------------------------------------------------------------------

ReportHeaderView::ReportHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // a press on a heading sorts (the table's own header is made clickable by the table)
    setSectionsClickable(true);
}

void ReportHeaderView::setGradient(TColor top, TColor bottom)
{
    m_top = top;
    m_bottom = bottom;
    // A header is a scroll area and paints its sections in its viewport, so it is the viewport
    // that needs the update.
    viewport()->update();
}

// A gradient heading is bold when PogrubCzcionkeSiatki makes the grid font bold, or when it is the
// sort column and the indicator is shown. Without a gradient the answer is false and the base
// class draws the heading in its own way.
bool ReportHeaderView::isBold(int logicalIndex) const
{
    if (!hasGradient())
        return false;
    QFont f = font();
    glowny::PogrubCzcionkeSiatki(f);
    return f.bold() || (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex);
}

// With a gradient set, the base class draws nothing, so no sort arrow appears either. The bold
// face from isBold is then what sets the sort column apart, unless all the headings are bold
// already.
void ReportHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!hasGradient() || !model()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    painter->save();
    PomoceVL::RysujGradient(*painter, rect, m_top, m_bottom, PomoceVL::GradientOdGory);
    // a thin darker line between headings, as the grid lines run below them
    painter->setPen(toQColor(Robocze::SkalujKolor(m_top, 80)));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    QFont f = font();
    f.setBold(isBold(logicalIndex));
    // a model may mark a heading italic (the sort column of some reports)
    const QVariant modelFont = model()->headerData(logicalIndex, orientation(), Qt::FontRole);
    if (modelFont.canConvert<QFont>() && modelFont.value<QFont>().italic())
        f.setItalic(true);
    painter->setFont(f);
    // white headings on the dark gradients of the reports, black ones on a light gradient
    const auto jasnosc = [](TColor c) {
        return 0.299 * (c & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * ((c >> 16) & 0xFF);
    };
    painter->setPen((jasnosc(TColor(m_top)) + jasnosc(TColor(m_bottom))) / 2 > 160 ? Qt::black
                                                                                  : Qt::white);
    const QString text
            = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    painter->drawText(rect.adjusted(3, 1, -3, -1), Qt::AlignCenter, text);
    painter->restore();
}

// The base size is only ever enlarged, never reduced. The text is measured with size() rather than
// horizontalAdvance(), so a heading with line breaks gets the height of all its lines and the
// width of the widest.
QSize ReportHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (hasGradient() && model()) {
        // measured bold, so that a heading that turns bold still fits
        QFont f = font();
        f.setBold(true);
        const QString text
                = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        const QSize t = QFontMetrics(f).size(0, text);
        size = size.expandedTo(QSize(t.width() + 12, t.height() + 8));
    }
    return size;
}

// --- the footer ----------------------------------------------------------------------------------

ReportFooter::ReportFooter(QTableView *table, QWidget *parent)
    : QWidget(parent)
    , m_table(table)
{
    setObjectName(QStringLiteral("ReportFooter"));
    QHeaderView *header = table->horizontalHeader();
    auto repaint = [this] {
        update();
    };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

// Gives the finished total of a column, or an empty string when there is nothing to show: no
// source, an index out of range, or a column without an aggregate. setModel passes the sorting
// proxy as the rows, so the figure covers the rows that pass the filter, also those in folded
// groups, and counts no group row.
QString ReportFooter::text(int column) const
{
    const QAbstractItemModel *rows = m_rows ? m_rows.data() : m_table->model();
    if (!m_source || !rows || column < 0
        || column >= static_cast<int>(m_source->columns().size()))
        return {};
    const grid::ColumnSpec &spec = m_source->columns()[static_cast<size_t>(column)];
    if (spec.footer == grid::Aggregate::None)
        return {};
    return m_source->footerText(spec.id, grid::aggregate(*rows, column, spec.footer));
}

QSize ReportFooter::sizeHint() const
{
    return {100, fontMetrics().height() + 8};
}

void ReportFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PomoceVL::RysujGradient(p, rect(), PomoceVL::KolorOknoB1, PomoceVL::KolorOknoB2,
                            PomoceVL::GradientOdGory);
    p.setPen(QColor(150, 160, 190));
    p.drawLine(0, 0, width(), 0);
    if (!m_source)
        return;
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(QColor(20, 30, 60));
    QHeaderView *header = m_table->horizontalHeader();
    // The footer is a separate widget under the table, so section positions, which are relative to
    // the table's viewport, have to be shifted by the viewport's left edge. This works because the
    // layout holds both with zero margins and the same left edge.
    const int offset = m_table->viewport()->geometry().left();
    const int columns = static_cast<int>(m_source->columns().size());
    for (int c = 0; c < columns; ++c) {
        if (header->isSectionHidden(c))
            continue;
        // The total is computed anew for each shown column on every repaint, as nothing is cached.
        // A costly aggregate therefore slows down sideways scrolling too.
        const QString t = text(c);
        if (t.isEmpty())
            continue;
        // sectionViewportPosition and sectionSize take logical indexes, so a moved column keeps
        // its total under it. A column 100 wide at 40 with an offset of 1 gives text from x = 45,
        // 92 pixels wide.
        const QRect cell(offset + header->sectionViewportPosition(c) + 4, 0,
                         header->sectionSize(c) - 8, height());
        const Qt::Alignment h
                = horizontal(int(m_source->columns()[static_cast<size_t>(c)].alignment));
        p.drawText(cell, int(h | Qt::AlignVCenter), t);
    }
}

// --- the grid ------------------------------------------------------------------------------------

ReportGridView::ReportGridView(QWidget *parent)
    : QWidget(parent)
    , m_table(new QTableView(this))
    , m_header(new ReportHeaderView(m_table))
    , m_delegate(new ReportCellDelegate(m_table))
    , m_footer(new ReportFooter(m_table, this))
    , m_proxy(new grid::SortProxy(this))
    , m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("ReportGridView"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_table, 1);
    lay->addWidget(m_footer);
    m_footer->hide();

    m_table->setObjectName(QStringLiteral("Ekran"));
    // This has to come before the header calls below: setHorizontalHeader replaces the table's
    // default header, and the settings and connections made through horizontalHeader() from here
    // on must reach m_header.
    m_table->setHorizontalHeader(m_header);
    // Three objects are watched by the one eventFilter: the table's viewport for resizing and
    // mouse presses, the table for typed keys, and the header's viewport for columns dropped on
    // it.
    m_table->viewport()->installEventFilter(this);
    m_table->installEventFilter(this);
    m_header->viewport()->installEventFilter(this);
    m_groups = new grid::GroupProxy(this);
    // A regrouping after a sort or a filter rebuilds the group rows; the selection is taken by
    // model row before the sorting proxy changes and given back after the group rows are new.
    const auto keepSelection = [this] {
        // One change of the proxy can send more than one of these signals. Only the first takes
        // the selection, while the rows still stand as the user saw them; m_keptValid blocks the
        // later ones until the selection has been given back.
        if (showsGroups() && !m_keptValid) {
            m_kept = selectedModelRows();
            m_keptValid = true;
        }
    };
    connect(m_proxy, &QAbstractItemModel::layoutAboutToBeChanged, this, keepSelection);
    connect(m_proxy, &QAbstractItemModel::rowsAboutToBeRemoved, this, keepSelection);
    connect(m_proxy, &QAbstractItemModel::rowsAboutToBeInserted, this, keepSelection);

    m_table->setItemDelegate(m_delegate);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    // Sorting is switched on a few lines below, and setSortingEnabled(true) sorts at once by the
    // indicator's section. Section -1 leaves the rows in the model's order until a heading is
    // clicked.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->setSortingEnabled(true);
    connect(header, &QHeaderView::sectionMoved, this, &ReportGridView::onSectionMoved);
    connect(header, &QHeaderView::sectionResized, this, &ReportGridView::onSectionResized);

    QAction *copy
            = m_menu->addAction(QStringLiteral("Kopiuj"), this, &ReportGridView::copySelection);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The action is also added to this widget because its shortcut works within the widget it
    // belongs to and that widget's children. Ctrl+C is then caught while the table has the focus
    // and the menu is closed.
    addAction(copy);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Eksport do pliku CSV..."), this, [this] { askExport(true); });
    m_menu->addAction(QStringLiteral("Eksport do pliku tekstowego..."), this,
                      [this] { askExport(false); });
    m_menu->addSeparator();
    m_chooserAction = m_menu->addAction(QStringLiteral("Wybór wyświetlanych kolumn..."), this,
                                        [this] { chooseColumns(); });
    // Hidden until setColumnChoice supplies the object that the chooser edits.
    m_chooserAction->setVisible(false);
    m_menu->addAction(QStringLiteral("Dopasuj szerokości kolumn"), this, [this] { fitColumns(); });

    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the menu position in viewport coordinates, so the viewport has to map
    // it to the screen. Mapping through the table would be off by the headings' height.
    connect(m_table, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_menu->popup(m_table->viewport()->mapToGlobal(at)); });
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint &at) {
        // the heading's menu: every column with its shown mark
        const auto addColumnToggles = [this](QMenu *menu) {
            for (const grid::ColumnSpec &c : m_model->columns()) {
                if (m_chooserExcluded.count(c.id))
                    continue; // never offered (an internal column)
                QAction *a = menu->addAction(c.caption.split(u'|').join(u' '));
                a->setCheckable(true);
                const int col = m_model->columnOf(c.id);
                // The mark is set before toggled is connected, so that building the menu does not
                // itself show or hide columns.
                a->setChecked(!m_table->isColumnHidden(col));
                a->setEnabled(!c.fixed);
                const int id = c.id;
                connect(a, &QAction::toggled, this,
                        [this, id](bool on) { setColumnHidden(id, !on); });
            }
        };
        // With grouping on, the menu starts with the group commands, followed by the column
        // toggles or, without them, by the common commands. Without grouping it is either the
        // toggles alone or the common menu itself.
        if (m_groupingEnabled && m_model) {
            auto *menu = new QMenu(this);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            addGroupActions(menu, header->logicalIndexAt(at));
            menu->addSeparator();
            // addActions does not hand over ownership: the common actions still belong to m_menu
            // and survive when this menu is deleted on closing.
            if (m_headerColumns)
                addColumnToggles(menu);
            else
                menu->addActions(m_menu->actions());
            menu->popup(header->mapToGlobal(at));
            return;
        }
        if (!m_headerColumns || !m_model) {
            m_menu->popup(header->mapToGlobal(at));
            return;
        }
        auto *menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        addColumnToggles(menu);
        menu->popup(header->mapToGlobal(at));
    });
    m_filterRow = new QWidget(this);
    m_filterRow->setObjectName(QStringLiteral("FilterRow"));
    m_filterRow->hide();
    lay->insertWidget(0, m_filterRow);
    m_groupBox = new QWidget(this);
    m_groupBox->setObjectName(QStringLiteral("GroupBox"));
    m_groupBox->setAttribute(Qt::WA_StyledBackground);
    m_groupBox->setStyleSheet(
            QStringLiteral("#GroupBox { background: #eef1f8; border-bottom: 1px solid #b4bccc; }"
                           "#GroupBox QToolButton { background: #ffffff; border: 1px solid #9aa6c0;"
                           " border-radius: 3px; padding: 2px 8px; }"
                           "#GroupBox QToolButton:hover { background: #fff4d6; }"));
    m_groupBoxLayout = new QHBoxLayout(m_groupBox);
    m_groupBoxLayout->setContentsMargins(6, 4, 6, 4);
    m_groupBoxLayout->setSpacing(6);
    m_groupBox->hide();
    // Inserted at index 0 after the filter row was, so the order from the top is group box, filter
    // row, table, footer.
    lay->insertWidget(0, m_groupBox);
    connect(header, &QHeaderView::sectionResized, this, [this] { placeFilterRow(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { placeFilterRow(); });
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { placeFilterRow(); });
}

// The order of steps counts. The boxes are built before the row is shown, and they are placed
// after it, because placeFilterRow returns at once while the row is hidden.
void ReportGridView::setFilterRowVisible(bool visible)
{
    if (visible)
        rebuildFilterRow();
    m_filterRow->setVisible(visible);
    placeFilterRow();
}

bool ReportGridView::filterRowVisible() const
{
    // isHidden tells whether the row itself was hidden, so the answer is right also before the
    // window has been shown, when isVisible would be false.
    return !m_filterRow->isHidden();
}

// Throws away all boxes and makes one per model column, hidden columns included. The filters live
// in the proxy and not in the boxes, so a rebuild loses none of them.
void ReportGridView::rebuildFilterRow()
{
    for (auto &[id, e] : m_filterEdits)
        delete e;
    m_filterEdits.clear();
    if (!m_model)
        return;
    m_filterRow->setFixedHeight(QFontMetrics(font()).height() + 8);
    for (const grid::ColumnSpec &c : m_model->columns()) {
        const int col = m_model->columnOf(c.id);
        auto *e = new QLineEdit(m_filterRow);
        e->setObjectName(QStringLiteral("Filtr%1").arg(c.id));
        e->setPlaceholderText(QStringLiteral("Filtry"));
        e->setEnabled(m_proxy->isFilterable(col));
        // The current filter is put in before textChanged is connected below, so a rebuild neither
        // filters again nor emits filterChanged.
        e->setText(m_proxy->columnFilter(col));
        if (m_valueLists && m_proxy->isFilterable(col)) {
            QAction *list = e->addAction(gridDropArrowIcon(), QLineEdit::TrailingPosition);
            list->setObjectName(QStringLiteral("ListaWartosci%1").arg(c.id));
            list->setToolTip(QStringLiteral("Lista wartości"));
            const int id = c.id;
            // The menu is built at each click, so it lists the values the model holds at that
            // moment. A choice only sets the box's text; the filtering follows from textChanged,
            // just as with typed text.
            connect(list, &QAction::triggered, e, [this, e, id] {
                auto *menu = new QMenu(e);
                menu->setObjectName(QStringLiteral("MenuWartosci"));
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->addAction(QStringLiteral("(Wszystkie)"), e, [e] { e->clear(); });
                menu->addSeparator();
                for (const QString &v : filterValueList(id))
                    menu->addAction(v, e, [e, v] { e->setText(v); });
                menu->popup(e->mapToGlobal(e->rect().bottomLeft()));
            });
        }
        connect(e, &QLineEdit::textChanged, this,
                [this, col](const QString &t) {
                    m_proxy->setColumnFilter(col, t);
                    Q_EMIT filterChanged();
                });
        m_filterEdits[c.id] = e;
    }
}

// The boxes are in no layout: each takes its position and width from its heading. This must
// therefore run after a change of width, order, visibility or sideways scrolling, and a new place
// that changes one of these has to call it.
void ReportGridView::placeFilterRow()
{
    if (!m_filterRow || m_filterRow->isHidden() || !m_model)
        return;
    const QHeaderView *h = m_table->horizontalHeader();
    const int x0 = m_table->viewport()->x() + m_table->frameWidth();
    for (auto &[id, e] : m_filterEdits) {
        const int col = m_model->columnOf(id);
        if (m_table->isColumnHidden(col)) {
            e->hide();
            continue;
        }
        e->setGeometry(x0 + h->sectionViewportPosition(col), 0, h->sectionSize(col),
                       m_filterRow->height());
        e->show();
    }
}

// When the box exists, its text is set and textChanged does the rest, so box and filter stay
// equal; setting the same text again does nothing. Boxes stay in the map after the filter row is
// hidden, so this path is also taken then. Without a box the proxy is set directly and the signal
// is emitted here.
void ReportGridView::setColumnFilterText(int columnId, const QString &value)
{
    const auto it = m_filterEdits.find(columnId);
    if (it != m_filterEdits.end())
        it->second->setText(value);
    else if (m_model) {
        m_proxy->setColumnFilter(m_model->columnOf(columnId), value);
        Q_EMIT filterChanged();
    }
}

void ReportGridView::setColumnHidden(int columnId, bool hidden)
{
    if (!m_model)
        return;
    const grid::ColumnSpec *c = m_model->columnSpec(columnId);
    // An unknown id is ignored. A fixed column can be shown but not hidden.
    if (!c || (c->fixed && hidden))
        return;
    m_table->setColumnHidden(m_model->columnOf(columnId), hidden);
    placeFilterRow();
    Q_EMIT columnsChanged();
}

// Writes four lists that name columns by id, so the layout still fits when the model's columns
// change places. Two columns could give Kolejnosc "3,1", Szerokosci "3:80,1:120", Ukryte "" and
// Sortowanie "3,1", the last meaning column 3 in descending order.
bool ReportGridView::saveLayoutIni(const QString &file, const QString &section) const
{
    if (!m_model)
        return false;
    TPlikIni ini;
    ini.Czytaj(file); // other sections stay as they are
    const QHeaderView *h = m_table->horizontalHeader();
    QStringList kolejnosc, szerokosci, ukryte;
    for (int v = 0; v < h->count(); ++v) {
        const int col = h->logicalIndex(v);
        const int id = m_model->columnId(col);
        kolejnosc << QString::number(id);
        // A hidden section has size 0 and is written as such, for example "7:0". The reader skips
        // widths of 0, so the column then keeps the width it has.
        szerokosci << QStringLiteral("%1:%2").arg(id).arg(h->sectionSize(col));
        if (m_table->isColumnHidden(col))
            ukryte << QString::number(id);
    }
    ini.PiszTekst(section, QStringLiteral("Kolejnosc"), kolejnosc.join(u','));
    ini.PiszTekst(section, QStringLiteral("Szerokosci"), szerokosci.join(u','));
    ini.PiszTekst(section, QStringLiteral("Ukryte"), ukryte.join(u','));
    // The section can be -1 when nothing is sorted. An empty text is written then, and the reader,
    // which wants exactly two parts, leaves the sorting alone.
    const int sortCol = h->sortIndicatorSection();
    ini.PiszTekst(section, QStringLiteral("Sortowanie"),
                  sortCol < 0 || sortCol >= h->count()
                      ? QString()
                      : QStringLiteral("%1,%2").arg(m_model->columnId(sortCol))
                            .arg(h->sortIndicatorOrder() == Qt::AscendingOrder ? 0 : 1));
    return ini.Zapisz(file);
}

// Returns false before anything is touched when there is no model, or the file or the section
// cannot be found, so the caller can fall back on its default layout.
bool ReportGridView::restoreLayoutIni(const QString &file, const QString &section)
{
    TPlikIni ini;
    if (!m_model || !ini.Czytaj(file) || !ini.Sekcje().contains(section, Qt::CaseInsensitive))
        return false;
    QHeaderView *h = m_table->horizontalHeader();
    const QStringList kolejnosc
        = ini.CzytajTekst(section, QStringLiteral("Kolejnosc"), QString()).split(u',', Qt::SkipEmptyParts);
    // v counts only the columns found in the model, so an unknown id leaves no gap. From "5,9,2"
    // without a column 9, column 5 goes to place 0 and column 2 to place 1. Columns missing from
    // the list are pushed behind those in it.
    int v = 0;
    for (const QString &t : kolejnosc) {
        const int col = m_model->columnOf(t.toInt());
        if (col < 0)
            continue; // a column this edition does not have
        h->moveSection(h->visualIndex(col), v++);
    }
    for (const QString &t :
         ini.CzytajTekst(section, QStringLiteral("Szerokosci"), QString()).split(u',', Qt::SkipEmptyParts)) {
        const int col = m_model->columnOf(t.section(u':', 0, 0).toInt());
        const int w = t.section(u':', 1, 1).toInt();
        // Widths outside 1 to 4999 are ignored, which also covers text that is no number, since
        // toInt gives 0 for it.
        if (col >= 0 && w > 0 && w < 5000)
            h->resizeSection(col, w);
    }
    const QStringList ukryte
        = ini.CzytajTekst(section, QStringLiteral("Ukryte"), QString()).split(u',', Qt::SkipEmptyParts);
    // Runs over all the model's columns, not just the listed ones, so a column hidden now but
    // absent from the list is shown again. A fixed column is shown even when the list names it.
    for (const grid::ColumnSpec &c : m_model->columns())
        m_table->setColumnHidden(m_model->columnOf(c.id),
                                 !c.fixed && ukryte.contains(QString::number(c.id)));
    const QStringList sort
        = ini.CzytajTekst(section, QStringLiteral("Sortowanie"), QString()).split(u',', Qt::SkipEmptyParts);
    if (sort.size() == 2) {
        const int col = m_model->columnOf(sort[0].toInt());
        if (col >= 0)
            m_table->sortByColumn(col, sort[1] == u"1" ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    placeFilterRow();
    Q_EMIT columnsChanged();
    return true;
}

ReportGridView::~ReportGridView() = default;

// The order of steps matters: the groups of the old model go first, then the proxy and the table
// get the new one, and applyLayout comes last because the header has sections to move and size
// only after the table has its model.
void ReportGridView::setModel(grid::ReportTableModel *model)
{
    m_model = model;
    // Group ids and the kept selection refer to the old model's columns and rows and would mean
    // something else in the new one.
    m_groupIds.clear();
    m_hiddenByGroup.clear();
    m_keptValid = false;
    m_groups->setSourceModel(nullptr);
    m_table->setShowGrid(true);
    m_proxy->setSourceModel(model);
    m_table->setModel(m_proxy);
    if (m_groupBox && m_groupingEnabled)
        rebuildGroupBox();
    // The footer uses two models: the report model for the column specs and the wording of totals,
    // and the proxy for the rows to be totalled.
    m_footer->setSource(model);
    m_footer->setRows(m_proxy);
    if (model) {
        auto changed = [this] {
            m_footer->update();
        };
        connect(m_proxy, &QAbstractItemModel::dataChanged, m_footer, changed);
        connect(m_proxy, &QAbstractItemModel::rowsInserted, m_footer, changed);
        connect(m_proxy, &QAbstractItemModel::rowsRemoved, m_footer, changed);
        connect(m_proxy, &QAbstractItemModel::modelReset, m_footer, changed);
        connect(m_proxy, &QAbstractItemModel::layoutChanged, m_footer, changed);
    }
    updateRowHeight();
    updateFooterVisibility();
    applyLayout();
}

// Only stores the pointer. The table changes with the next applyLayout, which setModel calls, so
// setting the order before the model saves a second pass.
void ReportGridView::setColumnOrder(ColumnOrder *order)
{
    m_order = order;
}

// keyOfColumn turns a column id into the choice's own index. When it is empty, visibleById uses
// the column's index in the model, and a negative key means that the choice has no say over that
// column.
void ReportGridView::setColumnChoice(ColumnChoice *choice, std::function<int(int)> keyOfColumn)
{
    m_choice = choice;
    m_keyOfColumn = std::move(keyOfColumn);
    m_chooserAction->setVisible(choice != nullptr);
}

void ReportGridView::setVisibilityRule(std::function<bool(int)> rule)
{
    m_rule = std::move(rule);
}

// Columns are added in model order, so their index in the choice equals their index in the model;
// visibleById relies on this when no key function is set. Wczytaj comes after the columns are in
// place. Without a chooser name the caption is used, so "Czas|jazdy" is listed as "Czas jazdy".
void ReportGridView::fillColumnChoice(ColumnChoice &choice, const grid::ReportTableModel &model)
{
    choice.Wyczysc();
    for (const grid::ColumnSpec &spec : model.columns()) {
        QString name = spec.chooserName;
        if (name.isEmpty()) {
            name = spec.caption;
            name.replace(u'|', u' ');
        }
        choice.DodajKolumne(name, spec.fixed);
    }
    choice.Wczytaj();
}

// The column choice decides first. Without one, a column order lets all its columns through, and
// only when both are missing does visibleByDefault count. The extra rule can hide a column that
// passed, but never show one that did not.
bool ReportGridView::visibleById(int id) const
{
    if (!m_model || m_model->columnOf(id) < 0)
        return false;
    bool shown = true;
    if (m_choice) {
        const int key = m_keyOfColumn ? m_keyOfColumn(id) : m_model->columnOf(id);
        shown = key < 0 || m_choice->CzyWidoczna(key);
    } else if (!m_order) {
        shown = m_model->columnSpec(id)->visibleByDefault;
    }
    return shown && (!m_rule || m_rule(id));
}

// Rebuilds visibility, order and widths of all headings from the stored settings. The ids to be
// shown are collected in display order first, and then the header is brought into line with them.
// While m_applying is set, the move and resize handlers return at once; otherwise the first move
// would write a half finished order back.
void ReportGridView::applyLayout()
{
    if (!m_model)
        return;
    m_applying = true;
    std::vector<int> shown;
    if (m_order) {
        m_order->UzupelnijKolejnosc();
        m_order->OdfiltrujKolumny([this](int id) { return visibleById(id); });
        for (int p = 0; p < m_order->LiczbaKolumn(); ++p)
            shown.push_back(m_order->Lista()[static_cast<size_t>(p)]);
    } else {
        for (const grid::ColumnSpec &spec : m_model->columns()) {
            if (visibleById(spec.id))
                shown.push_back(spec.id);
        }
    }
    QHeaderView *header = m_table->horizontalHeader();
    const int columns = m_model->columnCount();
    for (int c = 0; c < columns; ++c) {
        const int id = m_model->columnId(c);
        header->setSectionHidden(c, std::find(shown.begin(), shown.end(), id) == shown.end());
    }
    for (int p = 0; p < static_cast<int>(shown.size()); ++p) {
        const int id = shown[static_cast<size_t>(p)];
        const int logical = m_model->columnOf(id);
        // Filling the places from the left pushes hidden sections to the end. With shown ids 4 and
        // 2, column 4 goes to place 0 and column 2 to place 1. The visual index is looked up on
        // each pass because earlier moves shift it.
        header->moveSection(header->visualIndex(logical), p);
        // The width comes from the column order if there is one, else from the width the user last
        // gave the column, else from the hint in its spec.
        int width = m_model->columnSpec(id)->widthHint;
        if (m_order)
            width = m_order->Szerokosc(id);
        else if (auto it = m_widths.find(id); it != m_widths.end())
            width = it->second;
        header->resizeSection(logical, width);
    }
    m_applying = false;
    m_footer->update();
    Q_EMIT columnsChanged();
}

// The ids come in the order seen on screen, not in model order. Copying, export and fitColumns
// depend on this for the order of their columns.
std::vector<int> ReportGridView::visibleColumnIds() const
{
    std::vector<int> ids;
    if (!m_model)
        return ids;
    const QHeaderView *header = m_table->horizontalHeader();
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical))
            ids.push_back(m_model->columnId(logical));
    }
    return ids;
}

bool ReportGridView::isColumnShown(int id) const
{
    const std::vector<int> ids = visibleColumnIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void ReportGridView::onSectionMoved(int logical, int, int)
{
    if (m_applying || !m_model)
        return;
    // The header has already moved the section. Its new place is counted among the shown columns
    // only, since hidden ones take up visual indexes that the user cannot see. It is then carried
    // over to the order list.
    if (m_order) {
        const int id = m_model->columnId(logical);
        const std::vector<int> ids = visibleColumnIds();
        const auto to = std::find(ids.begin(), ids.end(), id) - ids.begin();
        const int from = m_order->PozycjaKolumny(id);
        // The list may refuse a move. applyLayout runs either way, so after a refusal the heading
        // jumps back to the place the list gives it. It also emits columnsChanged, which is why
        // this branch returns without doing so.
        if (from >= 0 && m_order->PrzesunKolumne(from, static_cast<int>(to)))
            m_order->ZapiszKolejnosc();
        // hidden sections stay behind the shown ones, where the order list keeps them
        applyLayout();
        return;
    }
    Q_EMIT columnsChanged();
}

// Hiding a section reports a new size of 0. Storing that would bring the column back with no
// width, so sizes of 0 are dropped here.
void ReportGridView::onSectionResized(int logical, int, int newSize)
{
    if (m_applying || !m_model || newSize <= 0)
        return;
    const int id = m_model->columnId(logical);
    if (m_order)
        m_order->UstawSzerokosc(id, newSize);
    else
        m_widths[id] = newSize;
}

// Uses the tallest row the model can have for all rows: two lines in a font 15 high give 36. The
// minimum is lowered to 12 at most, since the header would otherwise raise a small default height
// to the style's own minimum.
void ReportGridView::updateRowHeight()
{
    const int lines = m_model ? std::max(1, m_model->linesPerRow()) : 1;
    const int h = QFontMetrics(m_table->font()).height() * lines + 6;
    m_table->verticalHeader()->setMinimumSectionSize(std::min(h, 12));
    m_table->verticalHeader()->setDefaultSectionSize(h);
}

void ReportCellDelegate::setCellPainter(int columnId, CellPainter painter)
{
    // An empty function takes the painter away again and gives the column back to the normal
    // drawing.
    if (painter)
        m_painters[columnId] = std::move(painter);
    else
        m_painters.erase(columnId);
}

void ReportGridView::setCellPainter(int columnId, ReportCellDelegate::CellPainter painter)
{
    m_delegate->setCellPainter(columnId, std::move(painter));
    m_table->viewport()->update();
}

void ReportGridView::setFooterEnabled(bool enabled)
{
    m_footerEnabled = enabled;
    updateFooterVisibility();
}

void ReportGridView::setHeaderGradient(TColor top, TColor bottom)
{
    m_header->setGradient(top, bottom);
}

void ReportGridView::setSelectionShade(int percent)
{
    m_delegate->setSelectionShade(percent);
    m_table->viewport()->update();
}

// Even an enabled footer stays hidden when no column has an aggregate, so no empty band appears
// under the table.
void ReportGridView::updateFooterVisibility()
{
    bool any = false;
    if (m_model) {
        for (const grid::ColumnSpec &spec : m_model->columns())
            any = any || spec.footer != grid::Aggregate::None;
    }
    m_footer->setVisible(any && m_footerEnabled);
}

// The widest of the caption's lines counts, as '|' breaks a caption. With 60 pixels of text, a
// margin of 4 and a sort mark of 12 the result is 60 + 8 + 12 + 4 = 84. An unknown id gives 0.
int ReportGridView::headingWidth(int id) const
{
    const grid::ColumnSpec *spec = m_model ? m_model->columnSpec(id) : nullptr;
    if (!spec)
        return 0;
    // measured in the font the headings are drawn in, with the section's margins and the room
    // of the sort mark
    QFont f = m_table->horizontalHeader()->font();
    glowny::PogrubCzcionkeSiatki(f);
    const QFontMetrics fm(f);
    int widest = 0;
    for (const QString &line : spec->caption.split(u'|'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    const QStyle *st = m_table->horizontalHeader()->style();
    const int margin = st->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_table);
    const int mark = st->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, m_table);
    return widest + 2 * margin + mark + 4;
}

// Columns are only widened, never narrowed. m_applying is not set, so onSectionResized stores the
// new widths and they survive the next applyLayout.
void ReportGridView::widenToHeadings()
{
    if (!m_model)
        return;
    for (int id : visibleColumnIds()) {
        const int c = m_model->columnOf(id);
        const int need = headingWidth(id);
        if (c >= 0 && m_table->columnWidth(c) < need)
            m_table->setColumnWidth(c, need);
    }
}

// Sets the width of the shown columns from their captions, cells and totals. The rows are read
// from the sorting proxy, so filtered rows do not count, while rows in folded groups do and group
// rows do not. A stretch column may be named that afterwards fills the spare room.
void ReportGridView::fitColumns(int stretchColumnId)
{
    if (!m_model)
        return;
    m_stretchId = stretchColumnId;
    const std::vector<int> ids = visibleColumnIds();
    const int rows = m_proxy->rowCount();
    PomoceEV::Siatka s;
    s.kolumny = static_cast<int>(ids.size());
    // With 3 data rows this makes 5: the callback gets r = 0 for the caption, 1 to 3 for proxy
    // rows 0 to 2, and 4 for the total.
    s.wiersze = rows + 2; // the title row first, the footer last
    s.szerokosc = m_table->viewport()->width();
    s.czcionka = m_table->font();
    {
        // the headings are measured the way the header draws them
        QFont bold = s.czcionka;
        glowny::PogrubCzcionkeSiatki(bold);
        s.tytulyPogrubione = bold.bold();
    }
    // pointSize() is -1 for a font set in pixels; 8 stands in then.
    const int size = s.czcionka.pointSize() > 0 ? s.czcionka.pointSize() : 8;
    // a cell function's cells carry their own font sizes
    const auto sizeOf = [size](const QVariant &v) {
        return v.isValid() ? v.toInt() : size;
    };
    QHeaderView *header = m_table->horizontalHeader();
    std::vector<int> widths = PomoceEV::DopasujSzerokosciKolumn(
            s, -1, [&](int c, int r, QString &text, int &sizeCode) {
                const int column = m_model->columnOf(ids[static_cast<size_t>(c)]);
                sizeCode = size;
                if (r == 0) {
                    text = m_model->columns()[static_cast<size_t>(column)].caption;
                    sizeCode = sizeOf(
                            m_model->headerData(column, Qt::Horizontal, grid::FontSizeRole));
                } else if (r <= rows) {
                    const QModelIndex i = m_proxy->index(r - 1, column);
                    text = i.data(Qt::DisplayRole).toString();
                    sizeCode = sizeOf(i.data(grid::FontSizeRole));
                } else
                    text = m_footer->isVisible() || m_footerEnabled ? m_footer->text(column)
                                                                    : QString();
            });
    // The widths are stored by hand in the loop, since onSectionResized does nothing while
    // m_applying is set. This also stores widths that did not change, for which the header would
    // send no signal.
    m_applying = true;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int logical = m_model->columnOf(ids[i]);
        // the header's own padding and sort arrow need room beyond the caption's text
        widths[i] = std::max(widths[i], header->sectionSizeHint(logical));
        header->resizeSection(logical, widths[i]);
        if (m_order)
            m_order->UstawSzerokosc(ids[i], widths[i]);
        else
            m_widths[ids[i]] = widths[i];
    }
    m_applying = false;
    // Zero switches stretch() off. It gets a value only when the stretch column exists and is
    // shown, and this fitted width is then the lower limit for later resizes of the window.
    m_stretchBase = 0;
    if (const int logical = m_model->columnOf(stretchColumnId);
        logical >= 0 && !header->isSectionHidden(logical))
        m_stretchBase = header->sectionSize(logical);
    stretch();
}

// Runs after fitColumns and at each resize of the viewport, and does nothing until a stretch
// column has been fitted.
void ReportGridView::stretch()
{
    if (!m_model || m_stretchBase <= 0)
        return;
    const int logical = m_model->columnOf(m_stretchId);
    QHeaderView *header = m_table->horizontalHeader();
    if (logical < 0 || header->isSectionHidden(logical))
        return;
    int others = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (c != logical && !header->isSectionHidden(c))
            others += header->sectionSize(c);
    }
    // the stretch column takes the room the others leave, less 20, unless it is wider already
    const int room = m_table->viewport()->width() - others - 20;
    // With a viewport of 800 and other columns of 600 the room is 180: a column fitted at 150
    // grows to 180, one fitted at 200 stays at 200. The guard keeps the stretched width out of the
    // stored widths, as it depends on the window's size.
    m_applying = true;
    header->resizeSection(logical, std::max(m_stretchBase, room));
    m_applying = false;
}

bool ReportGridView::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not swallowed here: the table still has to handle its own resize.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        stretch();
    if (watched == m_table->viewport()
        && (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonDblClick)) {
        const auto *me = static_cast<QMouseEvent *>(event);
        const QModelIndex at = m_table->indexAt(me->position().toPoint());
        if (at.isValid() && isGroupRow(at.row())) {
            // a group row folds and unfolds; it is never selected nor confirmed
            if (event->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton)
                setGroupExpanded(at.row(), !m_groups->isExpanded(at.row()));
            // Presses of any button on a group row end here, so the table neither selects the row
            // nor reports a double click. Folding reacts to the press alone; a double click sends
            // one press and one double click event, so it folds once and does not unfold again.
            return true;
        }
        // The column clicked last is the one the typed search looks through. The event goes on to
        // the table, which selects the row as usual.
        if (at.isValid() && m_search && m_model)
            m_searchId = m_model->columnId(at.column());
    }
    if (watched == m_table && event->type() == QEvent::KeyPress && m_search)
        return handleSearchKey(static_cast<QKeyEvent *>(event));
    if (watched == m_header->viewport())
        return handleHeaderDrop(event);
    return QWidget::eventFilter(watched, event);
}

// --- filter pattern and value lists --------------------------------------------------------------

void ReportGridView::setFilterPattern(grid::FilterPattern pattern)
{
    m_proxy->setFilterPattern(pattern);
    Q_EMIT filterChanged();
}

// The arrows are added only while the boxes are built, so a change needs a rebuild, and the new
// boxes then have to be placed.
void ReportGridView::setFilterValueLists(bool on)
{
    m_valueLists = on;
    if (filterRowVisible()) {
        rebuildFilterRow();
        placeFilterRow();
    }
}

// The values are taken from the report model and not from the filtered rows, so a filter in one
// column does not shorten the lists of the others or its own.
QStringList ReportGridView::filterValueList(int columnId) const
{
    if (!m_model)
        return {};
    return grid::distinctColumnValues(*m_model, m_model->columnOf(columnId));
}

// --- grouping ------------------------------------------------------------------------------------

void ReportGridView::setGroupingEnabled(bool on)
{
    m_groupingEnabled = on;
    // The groups are cleared while the table can still change back to plain rows; otherwise it
    // would go on showing groups with no box to remove them.
    if (!on && !m_groupIds.empty())
        clearGrouping();
    rebuildGroupBox();
    m_groupBox->setVisible(on);
}

// Adds a column as the innermost group level or takes it out of the levels. An unknown id, or a
// state the column already has, changes nothing. The selection is read before the first change,
// since regrouping gives the view rows new numbers.
void ReportGridView::groupByColumn(int columnId, bool on)
{
    if (!m_model || m_model->columnOf(columnId) < 0)
        return;
    const auto it = std::find(m_groupIds.begin(), m_groupIds.end(), columnId);
    if (on == (it != m_groupIds.end()))
        return;
    const std::vector<int> selected = selectedModelRows();
    if (on) {
        m_groupIds.push_back(columnId);
        // The column's values now stand in the group rows, so it is hidden. The id is noted before
        // setColumnHidden emits columnsChanged, because the chooser then refills its list and
        // leaves out the ids noted here.
        if (isColumnShown(columnId) && !m_model->columnSpec(columnId)->fixed) {
            m_hiddenByGroup.insert(columnId);
            setColumnHidden(columnId, true);
        }
    } else {
        m_groupIds.erase(it);
        // erase tells whether grouping was what hid the column. One that the user had already
        // hidden before grouping stays hidden.
        if (m_hiddenByGroup.erase(columnId) > 0)
            setColumnHidden(columnId, false);
    }
    applyGrouping(selected);
}

void ReportGridView::clearGrouping()
{
    const std::vector<int> selected = selectedModelRows();
    const std::vector<int> ids = m_groupIds;
    m_groupIds.clear();
    m_hiddenByGroup.clear();
    for (int id : ids) {
        if (!isColumnShown(id))
            setColumnHidden(id, false);
    }
    applyGrouping(selected);
}

// Makes the table show the model that fits m_groupIds, the group proxy or the sorting proxy, and
// selects the given model rows again. Each change of the groups ends here.
void ReportGridView::applyGrouping(const std::vector<int> &selected)
{
    if (!m_model)
        return;
    m_keptValid = false;
    const bool grouped = !m_groupIds.empty();
    if (grouped) {
        std::vector<int> columns;
        for (int id : m_groupIds)
            columns.push_back(m_model->columnOf(id));
        // The group proxy needs its source before it is told the columns. A source that is already
        // set is left alone.
        if (m_groups->sourceModel() != m_proxy)
            m_groups->setSourceModel(m_proxy);
        m_groups->setGroupColumns(std::move(columns));
    }
    QAbstractItemModel *shown = grouped ? static_cast<QAbstractItemModel *>(m_groups) : m_proxy;
    if (m_table->model() != shown) {
        // the headings keep their order, widths, hidden columns and sorting over the change
        const QByteArray state = m_header->saveState();
        // setModel gives the view a new selection model but does not delete the old one, so it is
        // fetched before the change and deleted after it.
        QItemSelectionModel *old = m_table->selectionModel();
        m_table->setModel(shown);
        delete old;
        m_header->restoreState(state);
        m_table->setShowGrid(!grouped);
        if (grouped) {
            // connected after the table's own handler, which empties the selection at a reset
            disconnect(m_restoreSelection);
            // Slots run in the order they were connected, and each setModel connects the table's
            // handlers anew. The old connection is therefore dropped and made again after the
            // change; left in place, it would select the rows first and the table would then clear
            // them.
            m_restoreSelection = connect(m_groups, &QAbstractItemModel::modelReset, this, [this] {
                if (!m_keptValid)
                    return;
                m_keptValid = false;
                selectModelRows(m_kept);
            });
        }
    }
    if (!grouped)
        m_groups->setSourceModel(nullptr); // no regrouping work while nothing is grouped
    // The model change can itself have set off keepSelection. The rows handed in were read before
    // any change, so they are the ones to select, and what was kept meanwhile is dropped.
    m_keptValid = false;
    selectModelRows(selected);
    rebuildGroupBox();
    placeFilterRow();
    m_footer->update();
}

// Builds the box from nothing each time, so it cannot differ from m_groupIds. Deleting a layout
// item does not delete its widget, so both are deleted here.
void ReportGridView::rebuildGroupBox()
{
    while (QLayoutItem *item = m_groupBoxLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *title = new QLabel(QStringLiteral("Grupowanie:"), m_groupBox);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_groupBoxLayout->addWidget(title);
    if (m_groupIds.empty() || !m_model) {
        auto *hint = new QLabel(
                QStringLiteral("brak (grupuje menu nagłówka kolumny: „Grupuj według tej kolumny”)"),
                m_groupBox);
        hint->setStyleSheet(QStringLiteral("color: #707888;"));
        m_groupBoxLayout->addWidget(hint);
    } else {
        bool first = true;
        for (int id : m_groupIds) {
            if (!first)
                m_groupBoxLayout->addWidget(new QLabel(QStringLiteral("›"), m_groupBox));
            first = false;
            QString caption = m_model->columnSpec(id)->caption;
            caption.replace(u'|', u' ');
            // Colons at the end are cut off after the '|' was replaced, so a caption "Pojazd:"
            // shows as "Pojazd".
            while (caption.endsWith(u':'))
                caption.chop(1);
            auto *chip = new QToolButton(m_groupBox);
            chip->setObjectName(QStringLiteral("Grupa%1").arg(id));
            chip->setText(caption.trimmed() + QStringLiteral("  ✕"));
            chip->setToolTip(QStringLiteral("Usuń z grupowania"));
            connect(chip, &QToolButton::clicked, this, [this, id] { groupByColumn(id, false); });
            m_groupBoxLayout->addWidget(chip);
        }
    }
    m_groupBoxLayout->addStretch(1);
}

void ReportGridView::addGroupActions(QMenu *menu, int logical)
{
    if (!m_model)
        return;
    // A click beyond the last heading gives a logical index of -1; the menu then has only the
    // commands for all groups.
    if (logical >= 0 && logical < m_model->columnCount()) {
        const int id = m_model->columnId(logical);
        const bool grouped
                = std::find(m_groupIds.begin(), m_groupIds.end(), id) != m_groupIds.end();
        menu->addAction(grouped ? QStringLiteral("Usuń z grupowania")
                                : QStringLiteral("Grupuj według tej kolumny"),
                        this, [this, id, grouped] { groupByColumn(id, !grouped); });
    }
    QAction *clear
            = menu->addAction(QStringLiteral("Czyść grupy"), this, [this] { clearGrouping(); });
    clear->setEnabled(!m_groupIds.empty());
    if (!m_groupIds.empty()) {
        menu->addAction(QStringLiteral("Rozwiń wszystkie grupy"), this,
                        [this] { setAllGroupsExpanded(true); });
        menu->addAction(QStringLiteral("Zwiń wszystkie grupy"), this,
                        [this] { setAllGroupsExpanded(false); });
    }
}

// Tells what a view row means at the moment: a row of the group proxy, which may be a heading or a
// footer, or a row of the sorting proxy. The conversions between row numbers below all begin with
// this question.
bool ReportGridView::showsGroups() const
{
    return m_table->model() == m_groups;
}

bool ReportGridView::isGroupRow(int viewRow) const
{
    return showsGroups() && m_groups->isGroupRow(viewRow);
}

bool ReportGridView::isGroupFooterRow(int viewRow) const
{
    return showsGroups() && m_groups->isGroupFooterRow(viewRow);
}

// Footer rows shift the rows below them, so the selection is read as model rows first and set
// again afterwards. The setting is kept in the group proxy even when nothing is grouped yet.
void ReportGridView::setGroupFootersVisible(bool on)
{
    const std::vector<int> selected = selectedModelRows();
    m_groups->setGroupFootersShown(on);
    if (showsGroups())
        selectModelRows(selected);
}

bool ReportGridView::groupFootersVisible() const
{
    return m_groups->groupFootersShown();
}

// Rows without a place in the view are passed over. If none has one, the current selection is left
// as it is and not cleared. Index 0 of each row is enough, since the Rows flag extends it to the
// whole row.
void ReportGridView::selectModelRows(const std::vector<int> &rows)
{
    QItemSelection selection;
    for (int r : rows) {
        const int v = viewRowOfModelRow(r);
        if (v >= 0)
            selection.select(m_table->model()->index(v, 0), m_table->model()->index(v, 0));
    }
    if (!selection.isEmpty())
        m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect
                                                             | QItemSelectionModel::Rows);
}

void ReportGridView::setGroupExpanded(int viewRow, bool expanded)
{
    if (!isGroupRow(viewRow))
        return;
    // the selection is kept by model row over the regrouping
    const std::vector<int> selected = selectedModelRows();
    m_groups->setExpanded(viewRow, expanded);
    selectModelRows(selected);
    m_footer->update();
}

void ReportGridView::setAllGroupsExpanded(bool expanded)
{
    if (!showsGroups())
        return;
    const std::vector<int> selected = selectedModelRows();
    m_groups->setAllExpanded(expanded);
    selectModelRows(selected);
    m_footer->update();
}

// First step of the way down: view row to proxy row. Callers take a negative result to mean that
// no data row stands there; without groups that is any row outside the table.
int ReportGridView::proxyRowAt(int viewRow) const
{
    if (showsGroups())
        return m_groups->sourceRowOf(viewRow);
    return viewRow >= 0 && viewRow < m_proxy->rowCount() ? viewRow : -1;
}

int ReportGridView::modelRowAt(int viewRow) const
{
    const int p = proxyRowAt(viewRow);
    return p < 0 ? -1 : m_proxy->mapToSource(m_proxy->index(p, 0)).row();
}

// The way back up. A row that does not pass the filter has no index in the proxy and gives -1, as
// does a number outside the model.
int ReportGridView::viewRowOfModelRow(int modelRow) const
{
    if (!m_model || modelRow < 0 || modelRow >= m_model->rowCount())
        return -1;
    const QModelIndex p = m_proxy->mapFromSource(m_model->index(modelRow, 0));
    if (!p.isValid())
        return -1;
    return showsGroups() ? m_groups->rowOfSource(p.row()) : p.row();
}

// A number for showing to the user, counted from 1, with 0 for none. Without groups, view row 4
// gives 5; with groups, the group proxy does the counting.
int ReportGridView::dataRowNumber(int viewRow) const
{
    if (showsGroups())
        return m_groups->dataOrdinal(viewRow);
    return proxyRowAt(viewRow) < 0 ? 0 : viewRow + 1;
}

std::vector<int> ReportGridView::selectedModelRows() const
{
    std::vector<int> viewRows;
    for (const QModelIndex &i : m_table->selectionModel()->selectedRows())
        viewRows.push_back(i.row());
    // selectedRows promises no order, so the view rows are sorted before they are converted. The
    // result follows the screen and not the model: if view rows 1 and 4 hold model rows 9 and 7,
    // it is 9, 7.
    std::sort(viewRows.begin(), viewRows.end());
    std::vector<int> rows;
    for (int v : viewRows) {
        if (const int r = modelRowAt(v); r >= 0)
            rows.push_back(r);
    }
    return rows;
}

// --- incremental search --------------------------------------------------------------------------

int ReportGridView::searchFor(const QString &prefix, bool next)
{
    // Selects a row whose cell starts with the prefix and returns its view row, or -1 with the
    // selection unchanged. The column is the one clicked last, else that of the current cell, else
    // the first one shown. Group headings and footers are skipped.
    QAbstractItemModel *shown = m_table->model();
    if (!m_model || !shown)
        return -1;
    int column = m_model->columnOf(m_searchId);
    if (column < 0 && m_table->currentIndex().isValid())
        column = m_table->currentIndex().column();
    if (column < 0) {
        const std::vector<int> ids = visibleColumnIds();
        column = ids.empty() ? -1 : m_model->columnOf(ids.front());
    }
    // The search starts at the current row itself, so that typing one more letter stays on a row
    // that still matches. next starts one row further, to reach the following match.
    const int current = m_table->currentIndex().isValid() ? m_table->currentIndex().row() : 0;
    const int found = grid::findRowStartingWith(*shown, column, prefix, current + (next ? 1 : 0),
                                                [this](int r) {
                                                    return isGroupRow(r) || isGroupFooterRow(r);
                                                });
    if (found < 0)
        return -1;
    const QModelIndex i = shown->index(found, column);
    m_table->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect
                                                          | QItemSelectionModel::Rows);
    m_table->scrollTo(i);
    return found;
}

// Returns true for keys the search has used up, which keeps them from the table. Shift is allowed
// for capital letters, while keys with Ctrl, Alt or Meta pass through untouched.
bool ReportGridView::handleSearchKey(QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Escape only forgets the typed text and still goes on, so a window can close on it.
    if (key->key() == Qt::Key_Escape) {
        m_typed.clear();
        return false;
    }
    if (key->key() == Qt::Key_Backspace) {
        // With nothing typed, Backspace is left to the table. Otherwise it takes off one letter,
        // restarts the pause and searches for the shorter text, unless that is empty.
        if (m_typed.isEmpty())
            return false;
        m_typed.chop(1);
        m_typedAt.start();
        if (!m_typed.isEmpty())
            searchFor(m_typed);
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    // A pause longer than the system's typing interval starts a new word. This check has to come
    // before the one for the space: after a pause, a space counts as a first key again and does
    // not join the old text.
    if (!m_typedAt.isValid() || m_typedAt.elapsed() > QApplication::keyboardInputInterval())
        m_typed.clear();
    if (m_typed.isEmpty() && text == u" ")
        return false; // a space alone keeps its own meaning in the table
    m_typed += text;
    m_typedAt.start();
    searchFor(m_typed);
    return true;
}

// --- the chooser of hidden columns ---------------------------------------------------------------

std::vector<int> ReportGridView::chooserColumnIds() const
{
    std::vector<int> ids;
    if (!m_model)
        return ids;
    // Lists what the user may bring back: fixed columns are left out, as are those excluded by the
    // program and those hidden because they are grouped.
    for (const grid::ColumnSpec &c : m_model->columns()) {
        if (c.fixed || m_chooserExcluded.count(c.id) || m_hiddenByGroup.count(c.id))
            continue;
        if (m_table->isColumnHidden(m_model->columnOf(c.id)))
            ids.push_back(c.id);
    }
    return ids;
}

// Opens the small window of hidden columns, or moves and raises the one already open. It deletes
// itself on closing. Columns come back by a double click or by dragging them to the header.
QWidget *ReportGridView::showHiddenColumnsChooser(const QPoint &globalPos)
{
    if (!m_hiddenChooser) {
        auto *w = new QWidget(this, Qt::Tool);
        w->setObjectName(QStringLiteral("UkryteKolumny"));
        w->setWindowTitle(QStringLiteral("Ukryte kolumny"));
        w->setAttribute(Qt::WA_DeleteOnClose);
        QFont bold = w->font();
        bold.setBold(true);
        w->setFont(bold);
        auto *lay = new QVBoxLayout(w);
        lay->setContentsMargins(6, 6, 6, 6);
        auto *hint = new QLabel(QStringLiteral("Przeciągnij i opuść"), w);
        hint->setAlignment(Qt::AlignCenter);
        lay->addWidget(hint);
        auto *list = new QListWidget(w);
        list->setObjectName(QStringLiteral("ListaUkrytych"));
        list->setDragEnabled(true);
        list->setDragDropMode(QAbstractItemView::DragOnly);
        lay->addWidget(list, 1);
        // Runs again at each columnsChanged, so a column leaves the list as soon as it is shown.
        // The list is the context of that connection, which ends with it.
        const auto refill = [this, list] {
            list->clear();
            for (int id : chooserColumnIds()) {
                QString caption = m_model->columnSpec(id)->caption;
                caption.replace(u'|', u' ');
                auto *item = new QListWidgetItem(caption, list);
                item->setData(Qt::UserRole, id);
            }
        };
        refill();
        connect(this, &ReportGridView::columnsChanged, list, refill);
        connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
            // The id is read from the item before the call is made: showing the column refills the
            // list and thereby deletes the item.
            setColumnHidden(item->data(Qt::UserRole).toInt(), false);
        });
        w->resize(200, 260);
        m_hiddenChooser = w;
        // The header takes drops only while this window exists; its destruction turns them off
        // again. With the viewport as context, that connection goes away if the header is
        // destroyed first.
        m_header->viewport()->setAcceptDrops(true);
        connect(w, &QObject::destroyed, m_header->viewport(),
                [this] { m_header->viewport()->setAcceptDrops(false); });
    }
    m_hiddenChooser->move(globalPos);
    m_hiddenChooser->show();
    m_hiddenChooser->raise();
    return m_hiddenChooser;
}

// Handles the drag events on the header's viewport and leaves all others alone. Only a drag that
// comes from the chooser's own list is taken, and the column is read from that list's current
// item, not from the dragged data.
bool ReportGridView::handleHeaderDrop(QEvent *event)
{
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove
        && event->type() != QEvent::Drop)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    auto *list
            = m_hiddenChooser
                      ? m_hiddenChooser->findChild<QListWidget *>(QStringLiteral("ListaUkrytych"))
                      : nullptr;
    if (!list || drop->source() != list || !list->currentItem() || !m_model)
        return false;
    drop->acceptProposedAction();
    if (event->type() != QEvent::Drop)
        return true;
    const int id = list->currentItem()->data(Qt::UserRole).toInt();
    const int logical = m_model->columnOf(id);
    // The target is worked out before the column is shown, since the new section would shift those
    // under the mouse. The id is read even earlier because showing the column refills the list.
    // Beyond the last heading the index is -1, and the column then appears at the place it already
    // has.
    int visual = m_header->visualIndexAt(drop->position().toPoint().x());
    setColumnHidden(id, false);
    if (logical >= 0 && visual >= 0)
        m_header->moveSection(m_header->visualIndex(logical), visual);
    return true;
}

// Collects the selected rows as proxy rows, because clipboardText reads the proxy. Sorting puts
// them in screen order whatever order they were selected in, and headings of groups are left out.
QString ReportGridView::selectionText() const
{
    if (!m_model)
        return {};
    std::vector<int> rows;
    for (const QModelIndex &i : m_table->selectionModel()->selectedRows()) {
        if (const int r = proxyRowAt(i.row()); r >= 0)
            rows.push_back(r);
    }
    std::sort(rows.begin(), rows.end());
    // With nothing selected, the row of the current cell is copied instead.
    if (rows.empty() && m_table->currentIndex().isValid()) {
        if (const int r = proxyRowAt(m_table->currentIndex().row()); r >= 0)
            rows.push_back(r);
    }
    return grid::clipboardText(*m_proxy, rows, grid::exportColumns(*m_model, visibleColumnIds()));
}

void ReportGridView::copySelection()
{
    const QString text = selectionText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

// Writes the rows that pass the filter, in their sorted order, with the shown columns as arranged
// on screen. Folding has no effect: rows in folded groups are written too. Without a model it
// returns false and leaves error untouched.
bool ReportGridView::exportCsv(const QString &path, QString *error)
{
    if (!m_model)
        return false;
    const QByteArray bytes
            = grid::csvText(*m_proxy, grid::exportColumns(*m_model, visibleColumnIds()),
                            grid::csvOptionsFromSettings());
    return grid::writeExportFile(path, bytes, error);
}

bool ReportGridView::exportText(const QString &path, QString *error)
{
    if (!m_model)
        return false;
    const QByteArray bytes
            = grid::plainText(*m_proxy, grid::exportColumns(*m_model, visibleColumnIds()));
    return grid::writeExportFile(path, bytes, error);
}

void ReportGridView::askExport(bool csv)
{
    const QString path = QFileDialog::getSaveFileName(
            this,
            csv ? QStringLiteral("Eksport do pliku CSV")
                : QStringLiteral("Eksport do pliku tekstowego"),
            programFolder(),
            csv ? QStringLiteral("Pliki CSV (*.csv)") : QStringLiteral("Pliki tekstowe (*.txt)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!(csv ? exportCsv(path, &error) : exportText(path, &error)))
        ui().showMessage(QStringLiteral("Nie udało się zapisać pliku %1: %2").arg(path, error),
                         QStringLiteral("Błąd"), MessageKind::Error);
}

bool ReportGridView::chooseColumns()
{
    if (!m_choice)
        return false;
    TOWyborWyswKolumn dialog(this, m_choice);
    dialog.exec();
    // Only a result of 1 applies the choice. applyLayout then asks visibleById about each column
    // again, which reads the changed m_choice.
    if (dialog.Wynik != 1)
        return false;
    applyLayout();
    return true;
}

// Refreshes a grid whose rows come from a cell function, marks the sort column and brings the
// caller's current row back. Columns and rows are counted from 1 here.
void PokazWierszeSortowane(ReportGridView &widok, grid::TModelFunkcjiKomorek &model, int wierszy,
                           int kolumnaSortowania, int biezacy, bool przewin)
{
    // A sort column of 0 stands for none chosen and falls back to column 1.
    const int kol = kolumnaSortowania == 0 ? 1 : kolumnaSortowania;
    model.UstawKolumneSortowania(kol);
    // The row count is set only when it differs; with the same count the cells are merely
    // refreshed.
    if (model.LiczbaWierszy() != wierszy)
        model.UstawLiczbeWierszy(wierszy);
    else
        model.Odswiez();
    QTableView *t = widok.table();
    QHeaderView *h = t->horizontalHeader();
    h->setSortIndicatorShown(true);
    h->setSortIndicator(kol, Qt::AscendingOrder);
    // Row 1 of the caller is view row 0. A biezacy of 0 gives -1, so nothing is selected or
    // scrolled.
    const int wiersz = biezacy - 1;
    if (wiersz < 0 || wiersz >= model.rowCount())
        return;
    const QModelIndex i = t->model()->index(wiersz, 1);
    // A row that is already current is not set again, so the user's current column and a selection
    // of several rows are kept.
    if (t->currentIndex().row() != wiersz)
        t->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect
                                                        | QItemSelectionModel::Rows);
    if (przewin)
        t->scrollTo(i);
}

} // namespace velmo
