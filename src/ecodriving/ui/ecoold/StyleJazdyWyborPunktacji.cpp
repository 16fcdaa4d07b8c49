/*
 * Shows a modal list of texts with a tick each and lets the caller read the ticks by row. The
 * caller fills it with AddItem, and a row number is simply the order of adding. The buttons for
 * all and none go through SetChecked, while the closing buttons only set the dialog's result, so
 * the caller has to look at that result before using the ticks.
 */
#include "ecodriving/ui/ecoold/StyleJazdyWyborPunktacji.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TOStyleJazdyWyborPunktacji::TOStyleJazdyWyborPunktacji(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("TOStyleJazdyWyborPunktacji"));
    setWindowTitle(QStringLiteral("Wybierz składowe punktacji"));
    setModal(true);
    resize(429, 374);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 8, 8, 8);
    lay->setSpacing(8);
    CheckListBox = new QListWidget(this);
    lay->addWidget(CheckListBox, 1);
    auto *dol = new QHBoxLayout;
    dol->setSpacing(6);
    SelectAllBtn = new QPushButton(QStringLiteral("Zaznacz wszystko"), this);
    DeselectAllBtn = new QPushButton(QStringLiteral("Odznacz wszystko"), this);
    OkBtn = new QPushButton(QStringLiteral("Ok"), this);
    CancelBtn = new QPushButton(QStringLiteral("Anuluj"), this);
    OkBtn->setDefault(true);
    dol->addWidget(SelectAllBtn);
    dol->addWidget(DeselectAllBtn);
    dol->addStretch(1);
    dol->addWidget(OkBtn);
    dol->addWidget(CancelBtn);
    lay->addLayout(dol);
    connect(SelectAllBtn, &QPushButton::clicked, this,
            &TOStyleJazdyWyborPunktacji::SelectAllBtnClick);
    connect(DeselectAllBtn, &QPushButton::clicked, this,
            &TOStyleJazdyWyborPunktacji::DeselectAllBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    // Rejecting does not put earlier ticks back; the list keeps what the user last set.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TOStyleJazdyWyborPunktacji::AddItem(const QString &text, bool checked)
{
    // Giving the list to the constructor appends the item and makes the list its owner, so it is
    // not deleted here.
    auto *it = new QListWidgetItem(text, CheckListBox);
    // These flags replace the default ones; ItemIsUserCheckable is what lets the user change the
    // tick.
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int TOStyleJazdyWyborPunktacji::Count() const
{
    return CheckListBox->count();
}

bool TOStyleJazdyWyborPunktacji::IsChecked(int index) const
{
    // item() returns null for a row out of range, which reads as unticked.
    const QListWidgetItem *it = CheckListBox->item(index);
    return it && it->checkState() == Qt::Checked;
}

void TOStyleJazdyWyborPunktacji::SetChecked(int index, bool checked)
{
    // A row out of range is ignored.
    if (QListWidgetItem *it = CheckListBox->item(index))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TOStyleJazdyWyborPunktacji::SelectAllBtnClick()
{
    for (int i = 0; i < Count(); ++i)
        SetChecked(i, true);
}

void TOStyleJazdyWyborPunktacji::DeselectAllBtnClick()
{
    for (int i = 0; i < Count(); ++i)
        SetChecked(i, false);
}
