/*
 * Shows the columns of a choice as check marks and writes them back only on "OK". Each show
 * refills Lista from m_choice, and the buttons and the user then change nothing but the marks.
 * OKClick copies the marks into the choice and saves it, while AnulujClick reloads the choice.
 */
#include "reporting/ui/output/WyborWyswKolumn.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/GradientPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// A choice passed in is edited in place and not owned, so it must outlive the dialog.
TOWyborWyswKolumn::TOWyborWyswKolumn(QWidget *parent, velmo::ColumnChoice *choice)
    : QDialog(parent)
    , m_choice(choice ? choice : &m_own)
{
    setObjectName(QStringLiteral("TOWyborWyswKolumn"));
    setWindowTitle(QStringLiteral("Wybór wyświetlanych kolumn"));
    setModal(true);

    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    auto *label = new QLabel(QStringLiteral("Kolumny pokazywane w raporcie:"), panel);
    lay->addWidget(label);

    Lista = new QListWidget(panel);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setMinimumSize(280, 300);
    Lista->setAlternatingRowColors(true);
    lay->addWidget(Lista, 1);

    bWszystko = velmo::dialogButton(QStringLiteral("Wszystko"), panel);
    bNic = velmo::dialogButton(QStringLiteral("Nic"), panel);
    lay->addLayout(velmo::buttonRowLeft({bWszystko, bNic}));

    bOK = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));

    connect(bWszystko, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < Lista->count(); ++i)
            Lista->item(i)->setCheckState(Qt::Checked);
    });
    connect(bNic, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < Lista->count(); ++i) {
            // Disabled rows are the fixed columns, which keep their mark when the rest are
            // cleared.
            if (Lista->item(i)->flags() & Qt::ItemIsEnabled)
                Lista->item(i)->setCheckState(Qt::Unchecked);
        }
    });
    connect(bOK, &QPushButton::clicked, this, &TOWyborWyswKolumn::OKClick);
    connect(bAnuluj, &QPushButton::clicked, this, &TOWyborWyswKolumn::AnulujClick);
}

void TOWyborWyswKolumn::showEvent(QShowEvent *event)
{
    Wynik = 0;
    bNic->setText(Robocze::TekstUI(QStringLiteral("Nic")));
    wypelnij();
    QDialog::showEvent(event);
}

void TOWyborWyswKolumn::wypelnij()
{
    // Without this, showing the dialog again would list the columns twice.
    Lista->clear();
    for (const velmo::ColumnChoice::Item &i : m_choice->Pozycje()) {
        auto *item = new QListWidgetItem(i.name, Lista);
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
        if (!i.fixed)
            flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(i.checked ? Qt::Checked : Qt::Unchecked);
    }
}

void TOWyborWyswKolumn::OKClick()
{
    // Row i stands for column i. The double limit covers differing counts: with 10 rows and 8
    // columns only the first 8 are set.
    for (int i = 0; i < Lista->count() && i < m_choice->Liczba(); ++i)
        m_choice->Ustaw(i, Lista->item(i)->checkState() == Qt::Checked);
    m_choice->Zapisz();
    // Set before accept() ends the dialog, so the caller finds it ready; the next show resets it
    // to 0.
    Wynik = 1;
    accept();
}

void TOWyborWyswKolumn::AnulujClick()
{
    m_choice->Wczytaj();
    reject();
}
