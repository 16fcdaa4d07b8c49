/*
 * Lets the user move pivot fields between a list of hidden fields and one list per area by
 * dragging. A drag carries only the field's position; the list under the mouse asks the chooser
 * whether it accepts that field and works out the place from the pointer. The drop then queues the
 * chooser's moveField, which changes the model, and the lists are filled again from the engine.
 * The engine thus holds the only lasting arrangement, and the list items are rebuilt copies of it.
 */
#include "reporting/ui/pivot/PivotFieldChooser.h"

#include "core/PolishOrder.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace velmo::pivot {

namespace {

const char kMime[] = "application/x-velmo-pivot-field";
// The field's position is kept on the item, because a row number within a list is not the field's
// position in the engine.
constexpr int kFieldRole = Qt::UserRole + 1;

// An empty result stands for the hidden list; the callers read it as "no area", not as an error.
std::optional<Area> areaOf(PivotFieldChooser::List list)
{
    switch (list) {
    case PivotFieldChooser::List::Filter:
        return Area::Filter;
    case PivotFieldChooser::List::Row:
        return Area::Row;
    case PivotFieldChooser::List::Column:
        return Area::Column;
    case PivotFieldChooser::List::Data:
        return Area::Data;
    case PivotFieldChooser::List::Hidden:
        break;
    }
    return std::nullopt;
}

// Gives -1 for a drag of other content and for a payload that is not a number. The upper bound is
// left to accepts, which knows the engine.
int fieldOf(const QMimeData *mime)
{
    if (!mime || !mime->hasFormat(QLatin1String(kMime)))
        return -1;
    bool ok = false;
    const int f = mime->data(QLatin1String(kMime)).toInt(&ok);
    return ok ? f : -1;
}

} // namespace

// One list of the chooser: it starts the drag of its fields and takes the drops, marking the
// place a drop would go with a line.
class FieldList : public QListWidget
{
public:
    FieldList(PivotFieldChooser *chooser, PivotFieldChooser::List list)
        : QListWidget(chooser)
        , m_chooser(chooser)
        , m_list(list)
    {
        // the drags are the list's own (a field's position in a mime type of ours), so the item
        // view's drag machinery stays off; only the drops are accepted
        setDragEnabled(false);
        setAcceptDrops(true);
        setDropIndicatorShown(false);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setUniformItemSizes(true);
    }

    PivotFieldChooser::List list() const { return m_list; }

    // The place a drop at a point goes to: before the item under it (after it past its middle).
    int placeAt(const QPoint &pos) const
    {
        const QModelIndex i = indexAt(pos);
        if (!i.isValid())
            return count();
        // For the item in row 1 drawn from y 20 to 39 the centre is 29: a drop at y 25 gives place
        // 1, one at y 35 gives place 2.
        const QRect r = visualRect(i);
        return pos.y() > r.center().y() ? i.row() + 1 : i.row();
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton)
            m_pressAt = e->position().toPoint();
        QListWidget::mousePressEvent(e);
    }

    void mouseMoveEvent(QMouseEvent *e) override
    {
        // A null m_pressAt means that no drag is pending. Until the pointer has gone the
        // platform's drag distance, the move stays an ordinary one for the list.
        if (!(e->buttons() & Qt::LeftButton) || m_pressAt.isNull()
            || (e->position().toPoint() - m_pressAt).manhattanLength()
                       < QApplication::startDragDistance()) {
            QListWidget::mouseMoveEvent(e);
            return;
        }
        // Looks under the point of the press, as the pointer may already be over another row. The
        // point is cleared before exec, so one press starts at most one drag.
        QListWidgetItem *item = itemAt(m_pressAt);
        m_pressAt = {};
        if (!item)
            return;
        auto *drag = new QDrag(this);
        drag->setMimeData(
                PivotFieldChooser::dragData(item->data(kFieldRole).toInt(), item->text()));
        const QRect r = visualRect(indexFromItem(item));
        QPixmap picture(r.size());
        picture.fill(palette().color(QPalette::Highlight));
        {
            // The inner block ends the painter before the pixmap is handed to the drag.
            QPainter p(&picture);
            p.setPen(palette().color(QPalette::HighlightedText));
            p.drawText(picture.rect().adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       item->text());
        }
        drag->setPixmap(picture);
        drag->setHotSpot(QPoint(8, r.height() / 2));
        // Returns only when the drag is over. Its result is not needed: the item is not removed
        // here but disappears when the lists are filled again.
        drag->exec(Qt::MoveAction);
    }

    void dragEnterEvent(QDragEnterEvent *e) override
    {
        const int f = fieldOf(e->mimeData());
        if (f >= 0 && m_chooser->accepts(m_list, f)) {
            e->setDropAction(Qt::MoveAction);
            e->accept();
        } else {
            e->ignore();
        }
    }

    void dragMoveEvent(QDragMoveEvent *e) override
    {
        const int f = fieldOf(e->mimeData());
        if (f < 0 || !m_chooser->accepts(m_list, f)) {
            e->ignore();
            return;
        }
        e->setDropAction(Qt::MoveAction);
        e->accept();
        // The hidden list shows no marker, because its order comes from the captions and not from
        // the place of the drop.
        const int place
                = m_list == PivotFieldChooser::List::Hidden ? -1 : placeAt(e->position().toPoint());
        if (place != m_dropPlace) {
            m_dropPlace = place;
            viewport()->update();
        }
    }

    void dragLeaveEvent(QDragLeaveEvent *e) override
    {
        m_dropPlace = -1;
        viewport()->update();
        QListWidget::dragLeaveEvent(e);
    }

    void dropEvent(QDropEvent *e) override
    {
        m_dropPlace = -1;
        viewport()->update();
        const int f = fieldOf(e->mimeData());
        if (f < 0) {
            e->ignore();
            return;
        }
        int place = placeAt(e->position().toPoint());
        // within the same list the place counts the field itself: one less below its old place
        const std::vector<int> here = m_chooser->fieldsIn(m_list);
        const auto old = std::find(here.begin(), here.end(), f);
        // With fields A, B, C, dropping A between B and C gives place 2; A itself sits at 0, so
        // the place becomes 1 and the order B, A, C.
        if (old != here.end() && int(old - here.begin()) < place)
            --place;
        e->setDropAction(Qt::MoveAction);
        // the lists are filled again by the move: the drop is over before that happens
        e->accept();
        // The lambda copies what it needs instead of using this list, and the chooser as context
        // drops the call if the chooser is destroyed first.
        QMetaObject::invokeMethod(
                m_chooser, [c = m_chooser, f, l = m_list, place] { c->moveField(f, l, place); },
                Qt::QueuedConnection);
    }

    void paintEvent(QPaintEvent *e) override
    {
        QListWidget::paintEvent(e);
        if (m_dropPlace < 0)
            return;
        QPainter p(viewport());
        // An empty list gets the line at its upper edge. Otherwise it runs along the top of the
        // item the field would go before, or under the last item when the place is the end.
        int y = 1;
        if (m_dropPlace < count())
            y = visualRect(model()->index(m_dropPlace, 0)).top();
        else if (count() > 0)
            y = visualRect(model()->index(count() - 1, 0)).bottom();
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawLine(2, y, viewport()->width() - 3, y);
    }

private:
    PivotFieldChooser *m_chooser;
    PivotFieldChooser::List m_list;
    QPoint m_pressAt;
    // The place the marker line is drawn at; -1 draws none.
    int m_dropPlace = -1;
};

// The result has no parent: the caller owns it until it is given to a QDrag, which then deletes
// it.
QMimeData *PivotFieldChooser::dragData(int field, const QString &caption)
{
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(kMime), QByteArray::number(field));
    mime->setText(caption);
    return mime;
}

QString PivotFieldChooser::caption(List list)
{
    switch (list) {
    case List::Hidden:
        return QStringLiteral("Ukryte pola");
    case List::Filter:
        return QStringLiteral("Filtr");
    case List::Row:
        return QStringLiteral("Wiersze");
    case List::Column:
        return QStringLiteral("Kolumny");
    case List::Data:
        return QStringLiteral("Dane");
    }
    return {};
}

PivotFieldChooser::PivotFieldChooser(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Lista pól"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    // Both arrays are indexed by the value of List, so those values must run from 0 without gaps
    // up to kLists - 1.
    for (int i = 0; i < kLists; ++i) {
        const auto list = List(i);
        m_captions[std::size_t(i)] = new QLabel(caption(list), this);
        QFont f = m_captions[std::size_t(i)]->font();
        f.setBold(true);
        m_captions[std::size_t(i)]->setFont(f);
        m_lists[std::size_t(i)] = new FieldList(this, list);
    }
    // the hidden fields down the left, the four areas stacked on the right
    grid->addWidget(m_captions[0], 0, 0);
    grid->addWidget(m_lists[0], 1, 0, 7, 1);
    // List i has its caption in row 2 * (i - 1) and its items in the row below; i = 4 lands in
    // rows 6 and 7, which the hidden list's seven rows from row 1 also reach.
    for (int i = 1; i < kLists; ++i) {
        grid->addWidget(m_captions[std::size_t(i)], 2 * (i - 1), 1);
        grid->addWidget(m_lists[std::size_t(i)], 2 * (i - 1) + 1, 1);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

PivotFieldChooser::~PivotFieldChooser() = default;

// Rearranges the same widgets into three equal columns: hidden fields, then columns above rows,
// then data. The filter list is merely hidden, and fill goes on filling it.
void PivotFieldChooser::arrangeInThirds()
{
    auto *grid = qobject_cast<QGridLayout *>(layout());
    if (!grid)
        return;
    for (int i = 0; i < kLists; ++i) {
        grid->removeWidget(m_captions[std::size_t(i)]);
        grid->removeWidget(m_lists[std::size_t(i)]);
    }
    // Stretches belong to the grid and outlive the removed widgets, so old ones would still share
    // out the height.
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowStretch(r, 0);
    const auto put = [&](List l, int row, int column, int rows) {
        grid->addWidget(m_captions[std::size_t(l)], row, column);
        grid->addWidget(m_lists[std::size_t(l)], row + 1, column, rows, 1);
    };
    // the layout follows the width and height by its stretches, so a resize keeps the thirds
    m_captions[std::size_t(List::Filter)]->hide();
    m_lists[std::size_t(List::Filter)]->hide();
    put(List::Hidden, 0, 0, 3);
    put(List::Column, 0, 1, 1);
    put(List::Row, 2, 1, 1);
    put(List::Data, 0, 2, 3);
    // Rows 1 and 3 hold the lists and share the spare height; rows 0 and 2 hold captions and get
    // none of it.
    grid->setRowStretch(1, 1);
    grid->setRowStretch(3, 1);
    for (int c = 0; c < 3; ++c) {
        grid->setColumnStretch(c, 1);
        grid->setColumnMinimumWidth(c, 0);
    }
}

void PivotFieldChooser::setModel(PivotModel *model)
{
    // Without this, resets of the previous model would go on refilling the lists. A null model is
    // allowed and leaves them empty.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &QAbstractItemModel::modelReset, this, &PivotFieldChooser::fill);
        connect(m_model, &QObject::destroyed, this, &PivotFieldChooser::fill);
    }
    fill();
}

QListWidget *PivotFieldChooser::listWidget(List list) const
{
    return m_lists[std::size_t(list)];
}

std::vector<int> PivotFieldChooser::fieldsIn(List list) const
{
    std::vector<int> out;
    if (!m_model)
        return out;
    const PivotEngine &e = m_model->engine();
    if (const auto area = areaOf(list))
        return e.areaFields(*area);
    for (int f = 0; f < e.fieldCount(); ++f)
        if (!e.field(f).visible)
            out.push_back(f);
    // Area lists keep the engine's order, while hidden fields have none of their own and go by
    // caption. Equal captions stay in field order.
    std::stable_sort(out.begin(), out.end(), [&e](int a, int b) {
        return comparePolish(e.field(a).caption, e.field(b).caption) < 0;
    });
    return out;
}

bool PivotFieldChooser::accepts(List list, int field) const
{
    if (!m_model || field < 0 || field >= m_model->engine().fieldCount())
        return false;
    const auto area = areaOf(list);
    // The hidden list takes any existing field; an area takes only those that allow it.
    return !area || m_model->engine().field(field).allows(*area);
}

bool PivotFieldChooser::moveField(int field, List to, int place)
{
    if (!accepts(to, field))
        return false;
    const auto area = areaOf(to);
    if (!area) {
        // A field that is already hidden is not hidden again, which spares the model the change,
        // but the call still counts as a move. The place is ignored for the hidden list.
        if (m_model->engine().field(field).visible)
            m_model->setFieldVisible(field, false);
    } else if (!m_model->moveField(field, *area, std::max(0, place))) {
        return false;
    }
    // the model's reset has filled the lists; a model that did not reset still shows the move
    fill();
    // Sent after the refill, so a receiver that reads the lists finds the new arrangement.
    Q_EMIT fieldMoved(field);
    return true;
}

// Runs on each model reset as well as after a move. Clearing deletes the items, so no item pointer
// or selection may be relied on across a call.
void PivotFieldChooser::fill()
{
    for (int i = 0; i < kLists; ++i) {
        QListWidget *l = m_lists[std::size_t(i)];
        l->clear();
        for (int f : fieldsIn(List(i))) {
            auto *item = new QListWidgetItem(m_model->engine().field(f).caption, l);
            item->setData(kFieldRole, f);
        }
    }
}

} // namespace velmo::pivot
