#include "shell/ui/WyborCLBox.h"

#include "core/ui/DialogLayout.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TOWyborCLBox::TOWyborCLBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOWyborCLBox"));
    setWindowTitle(QStringLiteral("Wybierz"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    CheckListBox1 = new QListWidget(panel);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setMinimumSize(440, 280);
    lay->addWidget(CheckListBox1, 1);
    bZazAll = velmo::dialogButton(QStringLiteral("Zaznacz wszystko"), panel);
    Button4 = velmo::dialogButton(QStringLiteral("Odznacz wszystko"), panel);
    lay->addLayout(velmo::buttonRowLeft({bZazAll, Button4}));
    Button1 = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    Button2 = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({Button1, Button2}));

    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_ustawianie)
            Logika.Zaznacz(CheckListBox1->row(item), item->checkState() == Qt::Checked);
    });
    connect(bZazAll, &QPushButton::clicked, this, [this] {
        Logika.ZaznaczWszystko();
        pokazZaznaczenia();
    });
    connect(Button4, &QPushButton::clicked, this, [this] {
        Logika.OdznaczWszystko();
        pokazZaznaczenia();
    });
    connect(Button1, &QPushButton::clicked, this, [this] {
        Logika.OK();
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TOWyborCLBox::Ustaw(const QStringList &teksty)
{
    Logika.Ustaw(teksty);
    m_ustawianie = true;
    CheckListBox1->setUpdatesEnabled(false);
    CheckListBox1->clear();
    for (const QString &t : teksty) {
        auto *item = new QListWidgetItem(t, CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    CheckListBox1->setUpdatesEnabled(true);
    m_ustawianie = false;
}

void TOWyborCLBox::pokazZaznaczenia()
{
    m_ustawianie = true;
    for (int i = 0; i < CheckListBox1->count() && i < Logika.Liczba(); ++i)
        CheckListBox1->item(i)->setCheckState(Logika.Zaznaczony(i) ? Qt::Checked : Qt::Unchecked);
    m_ustawianie = false;
}

void TOWyborCLBox::showEvent(QShowEvent *event)
{
    Logika.FormShow();
    QDialog::showEvent(event);
}

QStringList TOWyborCLBox::Wybierz()
{
    exec();
    return Logika.Wybrane();
}
