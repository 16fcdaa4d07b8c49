/*
 * Shows the lines prepared by the viewer logic in a two-column table and fits the window to them.
 * Pokaz passes the ids to the logic and runs the dialog; the first show event then calls FormShow,
 * which lets the logic fill its model before measuring columns and window. Later size changes only
 * share the width out again between the columns.
 */
#include "shell/ui/ShowDaneTacho3.h"

#include "core/ui/DialogLayout.h"

#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each cell's text one pixel in from its top-left corner, as the grid of lines draws it.
class LineCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints in two passes: the style draws the cell without its text, then the text is drawn at
    // the position wanted here. Working on a copy of the option leaves the view's own untouched.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        // Left in place, the text would be drawn twice, once by the style at its own margins.
        o.text.clear();
        QStyle *style = o.widget ? o.widget->style() : nullptr;
        // With no widget in the option there is no style to ask, and just the text is painted.
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
        painter->save();
        painter->setPen(o.palette.color(
                (o.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        const QRect r = o.rect.adjusted(1, 1, -1, 0);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          o.fontMetrics.elidedText(text, Qt::ElideRight, r.width()));
        painter->restore();
    }
};

constexpr int kSzerokoscWartosci = 90; // column 1 at least; its texts are short ("10h 45m")

} // namespace

TOShowDaneTacho3::TOShowDaneTacho3(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TOShowDaneTacho3"));
    setWindowTitle(QStringLiteral("Zaawansowane czasy tacho"));
    setModal(true);
    QVBoxLayout *body = velmo::dialogBody(this, 8, 6);

    Ekran = new QTableView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    // The view does not take ownership; the model belongs to m_logika, a member of this dialog.
    Ekran->setModel(&m_logika.model());
    // setItemDelegate does not take ownership either, so the table is made the delegate's parent
    // and frees it.
    Ekran->setItemDelegate(new LineCellDelegate(Ekran));
    Ekran->horizontalHeader()->hide();
    Ekran->verticalHeader()->hide();
    // a read-only list of values: nothing to select or edit
    Ekran->setSelectionMode(QAbstractItemView::NoSelection);
    Ekran->setFocusPolicy(Qt::NoFocus);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->setWordWrap(false);
    Ekran->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One height for all rows lets dopasujRozmiar get the table's height by multiplying instead of
    // measuring each row.
    Ekran->verticalHeader()->setDefaultSectionSize(Ekran->fontMetrics().height() + 6);
    body->addWidget(Ekran, 1);

    resize(520, 380);
}

TOShowDaneTacho3::~TOShowDaneTacho3() = default;

void TOShowDaneTacho3::Pokaz(QWidget *owner, std::int32_t idPojazdu, std::int32_t idKierowcy,
                             std::int32_t bityKierowcy)
{
    // The ids must be set before exec(), as the show event it causes already runs the logic's
    // FormShow.
    TOShowDaneTacho3 okno(owner);
    velmo::RawTachoViewer &l = okno.logika();
    l.IdPojazdu = idPojazdu;
    l.IdKierowcy = idKierowcy;
    l.BityKierowcy = bityKierowcy;
    okno.exec();
}

void TOShowDaneTacho3::FormShow()
{
    // Must come first, since the measuring below reads the model's rows. An empty caption leaves
    // the title from the constructor.
    m_logika.FormShow();
    if (!m_logika.caption().isEmpty())
        setWindowTitle(m_logika.caption());
    Ekran->resizeColumnToContents(velmo::RawTachoLinesModel::Wartosc);
    if (Ekran->columnWidth(velmo::RawTachoLinesModel::Wartosc) < kSzerokoscWartosci)
        Ekran->setColumnWidth(velmo::RawTachoLinesModel::Wartosc, kSzerokoscWartosci);
    dopasujRozmiar();
    // Called directly because resize() to the size the window already has sends no resize event,
    // and the label column would then keep its old width.
    FormResize();
    Ekran->viewport()->update();
}

void TOShowDaneTacho3::dopasujRozmiar()
{
    // wide enough for the longest label, tall enough for every line, within the screen
    int opis = 0;
    const int rows = Ekran->model()->rowCount();
    for (int r = 0; r < rows; ++r)
        opis = std::max(opis, Ekran->fontMetrics().horizontalAdvance(
                                      Ekran->model()->index(r, 0).data().toString()));
    const int ramka = 2 * Ekran->frameWidth();
    const int wiersz = Ekran->verticalHeader()->defaultSectionSize();
    // The space the dialog needs around the table, taken from the present layout. It is right only
    // once the layout has placed the table, as it has by the show event.
    const int zapasX = width() - Ekran->width(), zapasY = height() - Ekran->height();
    // The height counts at least 6 and at most 20 rows: 3 lines get room for 6, and 30 lines get
    // 20 and are scrolled. With rows of 21 pixels, 12 lines take 252 plus the frame and 2.
    const QSize chciane(zapasX + ramka + opis + 12
                                + Ekran->columnWidth(velmo::RawTachoLinesModel::Wartosc) + 5,
                        zapasY + ramka + std::clamp(rows, 6, 20) * wiersz + 2);
    QSize s = chciane.expandedTo(QSize(360, 0));
    // Limited to nine tenths of the free screen area: 1920 x 1040 allows 1728 x 936.
    if (const QScreen *screen = this->screen())
        s = s.boundedTo(screen->availableSize() * 9 / 10);
    // The width can only grow here, while the height follows the content and may shrink.
    resize(std::max(width(), s.width()), s.height());
}

void TOShowDaneTacho3::FormResize()
{
    // A resize event may arrive while the table does not exist yet.
    if (!Ekran)
        return;
    // the label column takes what the value column leaves
    const int wartosc = Ekran->columnWidth(velmo::RawTachoLinesModel::Wartosc);
    // There is no horizontal scroll bar, so both columns have to fit. A viewport of 500 with a
    // value column of 90 leaves 405; one too narrow gives 0, not a negative width.
    Ekran->setColumnWidth(velmo::RawTachoLinesModel::Opis,
                          std::max(0, Ekran->viewport()->width() - wartosc - 5));
}

void TOShowDaneTacho3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events can come again, for example after minimising, but the data is loaded and the
    // window sized only for the first. The flag is set before FormShow, so a nested show event
    // cannot start it twice.
    if (!m_pokazane) {
        m_pokazane = true;
        FormShow();
    }
}

void TOShowDaneTacho3::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}
