/*
 * Fills and paints a two-column list in which one grid row carries two lines of text. Przelicz
 * lets Lista compute its entries and hands Lista.Pozycje to the grid model, from which
 * rysujKomorke later picks the entry to paint. A double click goes the other way: view row, proxy,
 * source row, then the same position in Lista.Pozycje. The model and Lista must therefore change
 * together and keep one order.
 */
#include "tracking/ui/PokazNajblizszePojazdy.h"

#include "core/TColor.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using velmo::sledzenie::TNajblizszePojazdy;
using velmo::sledzenie::TRekNajblizszyPojazd;
using Model = velmo::grid::RowTableModel<TRekNajblizszyPojazd>;

constexpr int kWysokoscWiersza = 30;
constexpr int kGornaLinia = 17;

std::vector<Model::Column> kolumny()
{
    std::vector<Model::Column> k(2);
    k[0].spec.id = 0;
    k[0].spec.caption = QStringLiteral("Pojazd");
    k[0].spec.widthHint = 250;
    // Both columns give the distance as their raw value, so whatever works on raw values treats
    // the vehicle column by distance, not by name.
    k[0].raw = [](const TRekNajblizszyPojazd &p) { return QVariant(p.Dystans); };
    k[0].text = [](const TRekNajblizszyPojazd &p) {
        // The cell's text is "upper|lower" in one string. The painter does not split it; it asks
        // for the two lines again.
        return QStringList{TNajblizszePojazdy::GornaLinia(p, 0), TNajblizszePojazdy::DolnaLinia(p, 0)}
            .join(u'|');
    };
    k[1].spec.id = 1;
    k[1].spec.caption = QStringLiteral("Odległość");
    k[1].spec.widthHint = 63;
    k[1].raw = [](const TRekNajblizszyPojazd &p) { return QVariant(p.Dystans); };
    k[1].text = [](const TRekNajblizszyPojazd &p) {
        return QStringList{TNajblizszePojazdy::GornaLinia(p, 1), TNajblizszePojazdy::DolnaLinia(p, 1)}
            .join(u'|');
    };
    return k;
}

// The upper line on the cream of the report cells, the lower part in a small font on the
// column's own shade.
void rysujKomorke(QPainter *g, const QStyleOptionViewItem &opt, const QModelIndex &index,
                  const Model &model)
{
    const int wiersz = index.row();
    if (wiersz < 0 || wiersz >= static_cast<int>(model.rows().size()))
        return;
    const TRekNajblizszyPojazd &p = model.row(wiersz);
    const int kolumna = index.data(velmo::grid::ColumnIdRole).toInt();
    const QRect r = opt.rect;
    // The minimum keeps the upper band inside a cell lower than 17 pixels.
    const QRect gora(r.left(), r.top(), r.width(), std::min(kGornaLinia, r.height()));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A cell with top 0 and
    // height 30 ends at 29, the upper band ends at 16, and the lower one starts at 17 and is 13
    // high.
    const QRect dol(r.left(), gora.bottom() + 1, r.width(), r.bottom() - gora.bottom());
    g->save();
    g->fillRect(gora, velmo::toQColor(velmo::kolorRGB(255, 251, 240)));
    g->fillRect(dol, velmo::toQColor(kolumna == 0 ? velmo::kolorRGB(231, 252, 176)
                                                  : velmo::kolorRGB(211, 231, 255)));
    // The highlight is a translucent tint (70 of 255), so both band colours still show through. It
    // has to come after the fills, which would hide it, and before the text, which it would
    // discolour.
    if (opt.state & QStyle::State_Selected) {
        QColor c = opt.palette.color(QPalette::Highlight);
        c.setAlpha(70);
        g->fillRect(r, c);
    }
    g->setPen(Qt::black);
    g->setFont(opt.font);
    g->drawText(gora.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(opt.font).elidedText(TNajblizszePojazdy::GornaLinia(p, kolumna),
                                                  Qt::ElideRight, gora.width() - 6));
    QFont maly = opt.font;
    maly.setPointSize(7);
    g->setFont(maly);
    g->drawText(dol.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(maly).elidedText(TNajblizszePojazdy::DolnaLinia(p, kolumna),
                                              Qt::ElideRight, dol.width() - 6));
    g->restore();
}

} // namespace

TOPokazNajblizszePojazdy::TOPokazNajblizszePojazdy(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("OPokazNajblizszePojazdy"));
    setWindowTitle(QStringLiteral("Lista najbliższych pojazdów"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_model = new Model(kolumny(), this);
    m_model->setLinesPerRow(2);
    m_ekran = new velmo::ReportGridView(this);
    m_ekran->setObjectName(QStringLiteral("Ekran"));
    m_ekran->setModel(m_model);
    m_ekran->setFooterEnabled(false);
    QTableView *t = m_ekran->table();
    t->horizontalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(kWysokoscWiersza);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSortingEnabled(false);
    // One painter serves both columns and tells them apart by the column id read from the index.
    for (int id : {0, 1})
        m_ekran->setCellPainter(id, [this](QPainter *g, const QStyleOptionViewItem &o,
                                           const QModelIndex &i) { rysujKomorke(g, o, i, *m_model); });
    t->setColumnWidth(0, 250);
    t->setColumnWidth(1, 63);
    lay->addWidget(m_ekran);
    connect(t, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // The index belongs to the view's proxy, so it is mapped back before its row may be used
        // as a position in Lista.Pozycje.
        EkranDblClick(m_ekran->proxy()->mapToSource(i).row());
    });
    resize(250 + 63 + 24, 360);
}

TOPokazNajblizszePojazdy::~TOPokazNajblizszePojazdy() = default;

void TOPokazNajblizszePojazdy::Wyczysc()
{
    Lista.Wyczysc();
    m_model->clear();
}

void TOPokazNajblizszePojazdy::Przelicz(TDateTime teraz)
{
    Lista.Przelicz(teraz);
    m_model->setRows(Lista.Pozycje);
}

void TOPokazNajblizszePojazdy::FormShow()
{
    // addresses may have arrived in the entries after the computation
    m_model->setRows(Lista.Pozycje);
    m_ekran->table()->setColumnWidth(0, 250);
    m_ekran->table()->setColumnWidth(1, 63);
    m_ekran->table()->verticalHeader()->setDefaultSectionSize(kWysokoscWiersza);
    if (const QScreen *s = screen()) {
        const QRect a = s->availableGeometry();
        // Puts the middle of the window on the middle of the free screen area: for 1920 x 1040 at
        // the origin and a window of 337 x 360 that is (959, 519) - (168, 179), so it moves to
        // (791, 340).
        move(a.center() - rect().center());
    }
}

void TOPokazNajblizszePojazdy::showEvent(QShowEvent *e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TOPokazNajblizszePojazdy::EkranDblClick(int wiersz)
{
    // An invalid index maps to row -1 and ends here. The callback is tested too, since calling an
    // empty std::function throws.
    if (wiersz < 0 || wiersz >= static_cast<int>(Lista.Pozycje.size()) || !PokazPojazd)
        return;
    PokazPojazd(Lista.Pozycje[static_cast<std::size_t>(wiersz)].Id);
}
