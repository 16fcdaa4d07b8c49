/*
 * Shows a pick list model as a modal table and closes once the model has taken a row. The dialog
 * keeps no rows, sort order or result of its own: double clicks on titles and rows and the "OK"
 * button are passed to the model by number. The title row reads the sort order from
 * WspolneSortowanie, the same state for every pick list, to draw its arrow. Other code reaches the
 * dialog through the function that zainstalujWyborXWieleKolumn hands over, so that has to run
 * before the first list is shown.
 */
#include "tables/ui/WyborXWieleKolumn.h"

#include "core/ui/DialogLayout.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

const QColor kGoraNaglowka(242, 0, 71), kDolNaglowka(199, 0, 66), kTloWiersza(255, 251, 240);

// Data rows: black text on a warm white, 1 pixel inside the cell.
class Delegat : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The cell is painted entirely here, without the base class, so a focus frame, icon or
    // alignment given by the model does not appear.
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool zaznaczony = option.state & QStyle::State_Selected;
        p->fillRect(option.rect, zaznaczony ? option.palette.highlight().color() : kTloWiersza);
        p->setPen(zaznaczony ? option.palette.highlightedText().color() : QColor(Qt::black));
        // Text starts 3 pixels in and ends 1 pixel before the right edge: a cell 80 pixels wide
        // leaves 76 for it.
        p->drawText(option.rect.adjusted(1 + 2, 0, -1, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    index.data().toString());
    }
};

} // namespace

TWyborXWieleKolumnNaglowek::TWyborXWieleKolumnNaglowek(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // A header made by hand is not clickable by default, unlike the one a QTableView creates for
    // itself.
    setSectionsClickable(true);
    setHighlightSections(false);
}

void TWyborXWieleKolumnNaglowek::paintSection(QPainter *p, const QRect &rect, int logicalIndex) const
{
    p->save();
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, kGoraNaglowka);
    g.setColorAt(1, kDolNaglowka);
    p->fillRect(rect, g);
    p->setPen(QColor(255, 255, 255, 90));
    p->drawLine(rect.topRight(), rect.bottomRight());
    p->setPen(Qt::white);
    QString tytul = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    // Only the first sort column carries an arrow, pointing down for descending order and up for
    // ascending.
    const auto &s = velmo::WyborXWieleKolumn::WspolneSortowanie();
    if (s.kolumny[0] == logicalIndex)
        tytul += s.malejaco ? QStringLiteral(" \u25BE") : QStringLiteral(" \u25B4");
    p->drawText(rect.adjusted(1 + 2, 0, -1, 0), Qt::AlignVCenter | Qt::AlignLeft, tytul);
    p->restore();
}

TOWyborXWieleKolumn::TOWyborXWieleKolumn(velmo::WyborXWieleKolumn &wybor, QWidget *parent)
    : QDialog(parent)
    , m_wybor(wybor)
{
    setObjectName(QStringLiteral("TOWyborXWieleKolumn"));
    setWindowTitle(QStringLiteral("Wybór"));
    velmo::gradientBackground(this);
    Ekran = new QTableView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    auto *naglowek = new TWyborXWieleKolumnNaglowek(Ekran);
    Ekran->setHorizontalHeader(naglowek);
    // the last column takes what the others leave, so no bare strip stands beside the rows
    naglowek->setStretchLastSection(true);
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setDefaultSectionSize(Ekran->fontMetrics().height() + 6);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ekran->setItemDelegate(new Delegat(Ekran));
    Ekran->setShowGrid(true);
    Ekran->setGridStyle(Qt::SolidLine);
    Ekran->setModel(&m_wybor);
    bOK = velmo::dialogButton(QStringLiteral("OK"), this, true);
    bOK->setObjectName(QStringLiteral("bOK"));
    Button2 = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(bOK, &QPushButton::clicked, this, &TOWyborXWieleKolumn::bOKClick);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(naglowek, &QHeaderView::sectionDoubleClicked, this, &TOWyborXWieleKolumn::KliknietoTytul);
    connect(Ekran, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { KliknietoWiersz(i.row()); });
    // The size is set last because FormResize needs the table and both buttons.
    resize(560, 320);
}

void TOWyborXWieleKolumn::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TOWyborXWieleKolumn::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TOWyborXWieleKolumn::dopasujKolumny()
{
    // each column as wide as its title or its widest text, plus 10 pixels
    const QFontMetrics fm = Ekran->fontMetrics();
    for (int k = 0; k < m_wybor.columnCount(); ++k) {
        // Room for the arrow is counted in every title, so sorting by another column later needs
        // no new widths. A title of 60 pixels with its arrow over texts of 45 and 72 gives 72 + 10
        // = 82.
        int w = fm.horizontalAdvance(m_wybor.Tytuly().at(k) + QStringLiteral(" \u25B4"));
        for (int r = 0; r < m_wybor.LiczbaWierszy(); ++r)
            w = std::max(w, fm.horizontalAdvance(m_wybor.Tekst(r, k)));
        Ekran->setColumnWidth(k, w + 10);
    }
}

void TOWyborXWieleKolumn::FormShow()
{
    // The model prepares the showing first, since the widths and the row count below are read from
    // it.
    m_wybor.PoczatekPokazu();
    dopasujKolumny();
    if (m_wybor.LiczbaWierszy() > 0)
        Ekran->selectRow(0);
}

void TOWyborXWieleKolumn::FormResize()
{
    if (!Ekran)
        return;
    const int w = width(), h = height();
    // At 560 x 320 the table gets 550 x 280. Two buttons 80 wide and 24 high then start at x =
    // (560 - 170) / 2 = 195 and 285, both at y = 320 - 25 - 12 + 2 = 285.
    Ekran->setGeometry(5, 5, w - 10, h - 35 - 5);
    const int bw = bOK->sizeHint().width(), bh = bOK->sizeHint().height();
    const int b2 = Button2->sizeHint().width();
    const int x = (w - (bw + 10 + b2)) / 2;
    const int y = h - 25 - bh / 2 + 2;
    bOK->setGeometry(x, y, bw, bh);
    Button2->setGeometry(x + bw + 10, y, b2, bh);
}

void TOWyborXWieleKolumn::KliknietoTytul(int kolumna)
{
    m_wybor.KliknietoTytul(kolumna);
    // The arrow is drawn from the shared sort order, so the whole title row is repainted to remove
    // it from the old column too.
    Ekran->horizontalHeader()->viewport()->update();
}

void TOWyborXWieleKolumn::KliknietoWiersz(int wiersz)
{
    // When the model refuses the row, the dialog stays open.
    if (m_wybor.Wybierz(wiersz))
        accept();
}

void TOWyborXWieleKolumn::bOKClick()
{
    const QModelIndex i = Ekran->currentIndex();
    if (i.isValid() && m_wybor.Wybierz(i.row()))
        accept();
}

void zainstalujWyborXWieleKolumn()
{
    // The caller's model has to outlive only this call: the dialog stands on the stack and the
    // table does not own its model. True means a row was taken, and the choice itself is then in
    // the model.
    velmo::ustawPokazWyboruXWieleKolumn([](velmo::WyborXWieleKolumn &w) {
        TOWyborXWieleKolumn okno(w, QApplication::activeWindow());
        return okno.exec() == QDialog::Accepted;
    });
}
