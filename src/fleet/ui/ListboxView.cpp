/*
 * Builds a tool window whose single list fills it inside a 4 pixel margin; DodajIZaznacz appends a
 * line at a time and moves the current row to it.
 */
#include "fleet/ui/ListboxView.h"

#include "core/ui/RoboczeKontrolki.h"

#include <QListWidget>
#include <QVBoxLayout>

TOListboxView::TOListboxView(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("OListboxView"));
    ListBox1 = new QListWidget(this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(ListBox1);
    resize(260, 320);
    Robocze::UstawGradientyFormy(this);
}

void TOListboxView::DodajIZaznacz(const QString &linia)
{
    ListBox1->addItem(linia);
    ListBox1->setCurrentRow(ListBox1->count() - 1);
}
