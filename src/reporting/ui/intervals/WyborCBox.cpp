/*
 * Builds a modal dialog around a list of checkable items, which the caller fills and later reads
 * back by index. Showing the dialog sets Wynik to 0 and the OK button sets it to 1, so cancelling
 * or closing leaves 0.
 */
#include "reporting/ui/intervals/WyborCBox.h"

#include "core/ui/DialogLayout.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TOWyborCBox::TOWyborCBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOWyborCBox"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    cb = new QListWidget(panel);
    cb->setObjectName(QStringLiteral("cb"));
    cb->setMinimumSize(300, 180);
    cb->setFrameShape(QFrame::StyledPanel);
    lay->addWidget(cb, 1);
    bOK = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));
    connect(bOK, &QPushButton::clicked, this, [this] {
        Wynik = 1;
        accept();
    });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TOWyborCBox::Wyczysc()
{
    cb->clear();
}

void TOWyborCBox::Dodaj(const QString &text, bool checked)
{
    // Giving the list as the parent appends the item and makes the list its owner.
    auto *item = new QListWidgetItem(text, cb);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int TOWyborCBox::Liczba() const
{
    return cb->count();
}

// Needs an index from 0 to Liczba() - 1, because item() returns null outside that range.
QString TOWyborCBox::Tekst(int i) const
{
    return cb->item(i)->text();
}

bool TOWyborCBox::Zaznaczona(int i) const
{
    return cb->item(i)->checkState() == Qt::Checked;
}

void TOWyborCBox::showEvent(QShowEvent *event)
{
    Wynik = 0;
    QDialog::showEvent(event);
}
