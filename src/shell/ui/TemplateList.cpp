/*
 * Builds the template list's contents inside a dialog supplied by the caller. Buttons and context
 * menu lead to the virtual NowyClick and UsunClick, which the window implements, while OK and
 * cancel close the dialog directly. budujListe has to run before pozwolNaNowy, which uses the
 * widgets it creates.
 */
#include "shell/ui/TemplateList.h"

#include "core/ui/DialogLayout.h"
#include "shell/ui/WprowadzTekst.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmo {

// The OK handler keeps a reference to wynik, so the variable must live as long as the dialog can
// be confirmed.
void TemplateList::budujListe(QDialog *dialog, int &wynik)
{
    dialog->setWindowTitle(QStringLiteral("Szablony opcji"));
    dialog->setModal(true);
    QVBoxLayout *lay = dialogBody(dialog);
    QWidget *panel = lay->parentWidget();
    lay->addWidget(new QLabel(QStringLiteral("Szablony:"), panel));
    ListBox1 = new QListWidget(panel);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMinimumSize(300, 240);
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(ListBox1, 1);

    bNowy = dialogButton(QStringLiteral("Nowy"), panel);
    bOK = dialogButton(QStringLiteral("OK"), panel, true);
    bAnuluj = dialogButton(QStringLiteral("Anuluj"), panel);
    auto *row = new QHBoxLayout();
    row->addWidget(bNowy);
    row->addStretch(1);
    row->addWidget(bOK);
    row->addWidget(bAnuluj);
    lay->addLayout(row);

    PopupMenu1 = new QMenu(dialog);
    auto nowy = [this] {
        NowyClick();
    };
    PopupMenu1->addAction(QStringLiteral("Usuń"), dialog, [this] { UsunClick(); });
    PopupMenu1->addSeparator();
    // Kept in a member so that pozwolNaNowy can disable it together with the button.
    m_nowy = PopupMenu1->addAction(QStringLiteral("Utworz nowy"), dialog, nowy);

    // A replaceable function: NowyClick asks for the name through it and does nothing when it is
    // empty.
    zapytajONazwe = [dialog] {
        return TOWprowadzTekst::Zapytaj(dialog, QStringLiteral("Podaj nazwę szablonu"));
    };
    // For a scrolling view the signal's position is relative to the viewport, so it is mapped from
    // there and not from the list itself.
    QObject::connect(
            ListBox1, &QWidget::customContextMenuRequested, dialog,
            [this](const QPoint &at) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(at)); });
    // Shared by the button and a double click. The result is written before accept() ends exec(),
    // so the caller finds it set; cancelling does not touch it.
    auto ok = [dialog, &wynik] {
        wynik = 1;
        dialog->accept();
    };
    QObject::connect(ListBox1, &QListWidget::itemDoubleClicked, dialog, ok);
    QObject::connect(bOK, &QPushButton::clicked, dialog, ok);
    QObject::connect(bAnuluj, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(bNowy, &QPushButton::clicked, dialog, nowy);
}

void TemplateList::pozwolNaNowy(bool on)
{
    bNowy->setEnabled(on);
    m_nowy->setEnabled(on);
}

} // namespace velmo
