#include "shell/ui/WyborZListy.h"

#include "core/ui/GradientPanel.h"
#include "core/ui/DialogLayout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// --- pick one ------------------------------------------------------------------------------------

TOWyborZListy::TOWyborZListy(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOWyborZListy"));
    setWindowTitle(QStringLiteral("Wybierz"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(QStringLiteral("Szukaj..."));
    lay->addWidget(Edit1);
    ListBox1 = new QListWidget(panel);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMinimumSize(300, 260);
    lay->addWidget(ListBox1, 1);
    bOK = velmo::dialogButton(QStringLiteral("OK"), panel);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));

    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString &filter) {
        QStringList lines;
        for (int i = 0; i < ListBox1->count(); ++i)
            lines.append(ListBox1->item(i)->text());
        const int row = velmo::firstMatchingLine(lines, filter);
        if (row >= 0)
            ListBox1->setCurrentRow(row);
    });
    connect(Edit1, &QLineEdit::returnPressed, this, &TOWyborZListy::potwierdz);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TOWyborZListy::potwierdz);
    connect(bOK, &QPushButton::clicked, this, &TOWyborZListy::potwierdz);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TOWyborZListy::showEvent(QShowEvent *event)
{
    Edit1->clear();
    Wynik = 0;
    QDialog::showEvent(event);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TOWyborZListy::potwierdz()
{
    if (ListBox1->currentRow() < 0 || !ListBox1->currentItem()->isSelected())
        return;
    Wynik = 1;
    accept();
}

// --- the multiple choice's grid -----------------------------------------------------------------

TMultiChoiceGrid::TMultiChoiceGrid(velmo::MultiChoiceList &list, QWidget *parent)
    : QWidget(parent)
    , m_list(list)
{
    setObjectName(QStringLiteral("Ekran"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
}

int TMultiChoiceGrid::rowHeight() const
{
    return fontMetrics().height() + 4;
}

int TMultiChoiceGrid::rowAt(int y) const
{
    const int r = y / rowHeight();
    return r >= 0 && r < m_list.Liczba() ? r : -1;
}

void TMultiChoiceGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= m_list.Liczba())
        return;
    m_current = row;
    update();
}

void TMultiChoiceGrid::sync()
{
    if (m_current >= m_list.Liczba())
        m_current = m_list.Liczba() > 0 ? m_list.Liczba() - 1 : 0;
    setMinimumHeight(std::max(1, m_list.Liczba()) * rowHeight());
    updateGeometry();
    update();
}

QSize TMultiChoiceGrid::sizeHint() const
{
    return {280, std::max(1, m_list.Liczba()) * rowHeight()};
}

void TMultiChoiceGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int h = rowHeight();
    p.fillRect(rect(), QColor(220, 220, 255));
    for (int r = 0; r < m_list.Liczba(); ++r) {
        const QRect row(0, r * h, width(), h);
        QColor bg(220, 220, 255);
        QColor fg = palette().color(QPalette::Text);
        if (m_list.Wybrana(r)) {
            bg = QColor(150, 150, 200);
            fg = Qt::white;
        } else if (r == m_current) {
            bg = Qt::blue;
            fg = Qt::yellow;
        }
        p.fillRect(row, bg);
        p.setPen(fg);
        p.drawText(row.adjusted(3, 1, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   m_list.Teksty.at(r));
        p.setPen(QColor(200, 200, 235));
        p.drawLine(row.bottomLeft(), row.bottomRight());
    }
}

void TMultiChoiceGrid::mousePressEvent(QMouseEvent *event)
{
    const int r = rowAt(event->position().toPoint().y());
    if (event->button() == Qt::RightButton) {
        Q_EMIT contextMenuAt(event->globalPosition().toPoint());
        return;
    }
    if (r < 0)
        return;
    setCurrentRow(r);
    m_list.NacisniecieMyszy(r);
}

void TMultiChoiceGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_list.Przeciaganie())
        return;
    const int r = rowAt(event->position().toPoint().y());
    if (r < 0)
        return;
    m_list.RuchMyszy(r);
    setCurrentRow(r);
}

void TMultiChoiceGrid::mouseReleaseEvent(QMouseEvent *)
{
    m_list.ZwolnienieMyszy();
}

void TMultiChoiceGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int r = rowAt(event->position().toPoint().y());
    if (r < 0)
        return;
    setCurrentRow(r);
    m_list.Przelacz(r);
    update();
}

void TMultiChoiceGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        m_list.Przelacz(m_current);
        update();
        return;
    case Qt::Key_Up:
        setCurrentRow(m_current - 1);
        return;
    case Qt::Key_Down:
        setCurrentRow(m_current + 1);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// --- pick several --------------------------------------------------------------------------------

TOWyborZListyMulti::TOWyborZListyMulti(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOWyborZListyMulti"));
    setWindowTitle(QStringLiteral("Wybór"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    auto *scroll = new QScrollArea(panel);
    scroll->setWidgetResizable(true);
    scroll->setMinimumSize(300, 260);
    Ekran = new TMultiChoiceGrid(Dane, scroll);
    scroll->setWidget(Ekran);
    lay->addWidget(scroll, 1);

    bZaznacz = velmo::dialogButton(QStringLiteral("Zaznacz wszystko"), panel);
    bOdznacz = velmo::dialogButton(QStringLiteral("Odznacz wszystko"), panel);
    lay->addLayout(velmo::buttonRowLeft({bZaznacz, bOdznacz}));
    bOK = velmo::dialogButton(QStringLiteral("OK"), panel);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));

    PopupMenu1 = new QMenu(this);
    auto all = [this](bool on) {
        Dane.ZaznaczWszystko(on);
        Ekran->update();
    };
    PopupMenu1->addAction(QStringLiteral("Zaznacz wszystko"), this, [all] { all(true); });
    PopupMenu1->addAction(QStringLiteral("Odznacz wszystko"), this, [all] { all(false); });
    connect(Ekran, &TMultiChoiceGrid::contextMenuAt, this,
            [this](const QPoint &at) { PopupMenu1->popup(at); });
    connect(bZaznacz, &QPushButton::clicked, this, [all] { all(true); });
    connect(bOdznacz, &QPushButton::clicked, this, [all] { all(false); });
    connect(bOK, &QPushButton::clicked, this, [this] {
        Wynik = 1;
        accept();
    });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TOWyborZListyMulti::showEvent(QShowEvent *event)
{
    Wynik = 0;
    Ekran->sync();
    QDialog::showEvent(event);
    Ekran->setFocus(Qt::OtherFocusReason);
}
