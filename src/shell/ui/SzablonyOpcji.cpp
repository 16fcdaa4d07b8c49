#include "shell/ui/SzablonyOpcji.h"

#include "core/Cp1250.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/GradientPanel.h"
#include "shell/ui/DialogLayout.h"
#include "shell/ui/WprowadzTekst.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TOSzablonyOpcji::TOSzablonyOpcji(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOSzablonyOpcji"));
    setWindowTitle(QStringLiteral("Szablony opcji"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    lay->addWidget(new QLabel(QStringLiteral("Szablony:"), panel));
    ListBox1 = new QListWidget(panel);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMinimumSize(300, 240);
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(ListBox1, 1);

    bNowy = velmo::dialogButton(QStringLiteral("Nowy"), panel);
    bOK = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    auto *row = new QHBoxLayout();
    row->addWidget(bNowy);
    row->addStretch(1);
    row->addWidget(bOK);
    row->addWidget(bAnuluj);
    lay->addLayout(row);

    PopupMenu1 = new QMenu(this);
    m_usun = PopupMenu1->addAction(QStringLiteral("Usuń"), this, &TOSzablonyOpcji::UsunClick);
    PopupMenu1->addSeparator();
    m_nowy = PopupMenu1->addAction(QStringLiteral("Utworz nowy"), this,
                                   &TOSzablonyOpcji::NowyClick);

    zapytajONazwe = [this] {
        return TOWprowadzTekst::Zapytaj(this, QStringLiteral("Podaj nazwę szablonu"));
    };
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(at)); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        Wynik = 1;
        accept();
    });
    connect(bOK, &QPushButton::clicked, this, [this] {
        Wynik = 1;
        accept();
    });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(bNowy, &QPushButton::clicked, this, &TOSzablonyOpcji::NowyClick);
}

void TOSzablonyOpcji::showEvent(QShowEvent *event)
{
    Wynik = 0;
    wypelnij();
    bNowy->setEnabled(Tryb == 1);
    m_nowy->setEnabled(Tryb == 1);
    QDialog::showEvent(event);
}

void TOSzablonyOpcji::wypelnij(const QString &zaznacz)
{
    QStringList names;
    ListaNazwSzablonow(IdOpcji, names);
    ListBox1->clear();
    ListBox1->addItems(names);
    if (!zaznacz.isEmpty()) {
        for (int i = 0; i < ListBox1->count(); ++i) {
            if (ListBox1->item(i)->text() == zaznacz)
                ListBox1->setCurrentRow(i);
        }
    }
}

std::optional<QString> TOSzablonyOpcji::PokazWybor(std::int32_t id, int tryb)
{
    IdOpcji = id;
    Tryb = tryb;
    exec();
    if (Wynik != 1 || !ListBox1->currentItem() || !ListBox1->currentItem()->isSelected())
        return std::nullopt;
    return ListBox1->currentItem()->text();
}

void TOSzablonyOpcji::NowyClick()
{
    if (Tryb != 1 || !zapytajONazwe)
        return;
    const std::optional<QString> name = zapytajONazwe();
    if (!name)
        return;
    if (!NowySzablon(IdOpcji, *name))
        Robocze::Komunikat(QStringLiteral("Nie udało się zapisać szablonów opcji."),
                           QStringLiteral("Błąd"));
    wypelnij(velmo::cutToCp1250Bytes(*name, TRekSzablonOpcji::kPojemnoscNazwy));
}

void TOSzablonyOpcji::UsunClick()
{
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item || !item->isSelected() || !Robocze::Potwierdz())
        return;
    if (!UsunSzablon(IdOpcji, item->text()))
        Robocze::Komunikat(QStringLiteral("Nie udało się zapisać szablonów opcji."),
                           QStringLiteral("Błąd"));
    wypelnij();
}
