/*
 * Lets the user narrow a list of names and pick one, keeping the picked text and row for the
 * caller. Typing and showing both refill the list through FillList, the first with the text passed
 * through TypedDriverFilter, the second with the raw text. A click on the button or a double click
 * ends in okBtnClick, which stores the selection and accepts; a cancel leaves the stored values as
 * they were.
 */
#include "tacho/ui/ListaKierowcow_ddd.h"

#include "core/ui/DialogLayout.h"
#include "platform/ui/Shots.h"
#include "tacho/DDDFileLister.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TOListaKierowcow_ddd::TOListaKierowcow_ddd(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OListaKierowcow_ddd"));
    setWindowTitle(QStringLiteral("Lista Kierowców"));
    setModal(true);
    resize(320, 420);
    QVBoxLayout *lay = velmo::dialogBody(this, 10, 6);
    auto *wiersz = new QHBoxLayout;
    auto *etykieta = new QLabel(QStringLiteral("Wyszukaj"), this);
    SearchTbx = new QLineEdit(this);
    SearchTbx->setObjectName(QStringLiteral("SearchTbx"));
    SearchTbx->setClearButtonEnabled(true);
    etykieta->setBuddy(SearchTbx);
    wiersz->addWidget(etykieta);
    wiersz->addWidget(SearchTbx, 1);
    lay->addLayout(wiersz);
    driverLbx = new QListWidget(this);
    driverLbx->setObjectName(QStringLiteral("driverLbx"));
    driverLbx->setSelectionMode(QAbstractItemView::SingleSelection);
    lay->addWidget(driverLbx, 1);
    okBtn = velmo::dialogButton(QStringLiteral("Wybierz"), this, true);
    okBtn->setObjectName(QStringLiteral("okBtn"));
    cancelBtn = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    lay->addLayout(velmo::buttonRow({okBtn, cancelBtn}));

    // typing filters from the third character on
    connect(SearchTbx, &QLineEdit::textChanged, this,
            [this](const QString &t) { FillList(TypedDriverFilter(t)); });
    // Ties the button to the selection, so it is enabled just while a row is selected.
    connect(driverLbx, &QListWidget::itemSelectionChanged, this,
            [this] { okBtn->setEnabled(!driverLbx->selectedItems().isEmpty()); });
    connect(driverLbx, &QListWidget::itemDoubleClicked, this, [this] { okBtnClick(); });
    connect(okBtn, &QPushButton::clicked, this, [this] { okBtnClick(); });
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    okBtn->setEnabled(false);
}

void TOListaKierowcow_ddd::FillList(const QString &text)
{
    // Clearing the list drops the selection, so the button state is worked out again after the
    // refill. SelectedIndex is left alone.
    driverLbx->clear();
    driverLbx->addItems(DriverNamesMatching(Names, text));
    okBtn->setEnabled(!driverLbx->selectedItems().isEmpty());
}

void TOListaKierowcow_ddd::okBtnClick()
{
    const QList<QListWidgetItem *> sel = driverLbx->selectedItems();
    if (sel.isEmpty())
        return;
    // The row counts in the filtered list, not in Names: if the filter leaves entries 0 and 3 of
    // Names, picking the second stores 1. SelectedName is what identifies the choice.
    SelectedIndex = driverLbx->row(sel.first());
    SelectedName = sel.first()->text();
    accept();
}

void TOListaKierowcow_ddd::showEvent(QShowEvent *event)
{
    // the search text as it stands, without the three-character rule of typing
    FillList(SearchTbx->text());
    // The kept row may lie beyond a list that has become shorter; then no row is selected and the
    // button stays disabled.
    if (SelectedIndex >= 0 && SelectedIndex < driverLbx->count())
        driverLbx->setCurrentRow(SelectedIndex);
    QDialog::showEvent(event);
    driverLbx->setFocus(Qt::OtherFocusReason);
}

namespace velmo {

void registerDriverPickerShots()
{
    registerShot(QStringLiteral("TOListaKierowcow_ddd"), [] {
        auto *w = new TOListaKierowcow_ddd;
        w->Names = {QStringLiteral("Kowalski Jan"),    QStringLiteral("Nowak Piotr"),
                    QStringLiteral("Wiśniewski Adam"), QStringLiteral("Kowalczyk Ewa"),
                    QStringLiteral("Zieliński Marek"), QStringLiteral("Lewandowska Anna"),
                    QStringLiteral("Wójcik Tomasz"),   QStringLiteral("Kamiński Paweł")};
        w->SelectedIndex = 1;
        // With signals blocked the typing handler does not run, so the list is filled first by
        // showEvent. SelectedIndex 1 then means the second of the matching names.
        w->SearchTbx->blockSignals(true);
        w->SearchTbx->setText(QStringLiteral("kow"));
        w->SearchTbx->blockSignals(false);
        return w;
    });
}

} // namespace velmo
