/*
 * Lets the user tick which area categories are displayed, in three lists side by side. Dane works
 * on the caller's vector of areas and supplies the entries; the lists are refilled from it at each
 * showing. OK hands over the ticked names list by list, the third button asks Dane to show
 * everything, and Cancel changes nothing.
 */
#include "maps/ui/WyborWyswKatObs.h"

#include "core/ui/DialogLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TOWyborWyswKatObs::TOWyborWyswKatObs(std::vector<std::unique_ptr<TRekObszar>> &obszary,
                                     QWidget *parent)
    : QDialog(parent)
    , Dane(obszary)
{
    setObjectName(QStringLiteral("TOWyborWyswKatObs"));
    setWindowTitle(QStringLiteral("Wybór wyświetlanych obszarów"));
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(4);
    // Pointers to the three members let one loop create and assign the lists: k = 0 gives the
    // label "Kategoria1:", the object name "cbKat1" and the member cbKat1.
    QListWidget **pola[3] = {&cbKat1, &cbKat2, &cbKat3};
    for (int k = 0; k < 3; ++k) {
        g->addWidget(new QLabel(QStringLiteral("Kategoria%1:").arg(k + 1), this), 0, k);
        auto *l = new QListWidget(this);
        l->setObjectName(QStringLiteral("cbKat%1").arg(k + 1));
        l->setMinimumSize(190, 280);
        g->addWidget(l, 1, k);
        *pola[k] = l;
    }
    lay->addLayout(g, 1);
    Button1 = velmo::dialogButton(QStringLiteral("OK"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = velmo::dialogButton(QStringLiteral("Wyświetl wszystko"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setMinimumWidth(130);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(Button3);
    przyciski->addStretch(1);
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    lay->addLayout(przyciski);
    connect(Button1, &QPushButton::clicked, this, &TOWyborWyswKatObs::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &TOWyborWyswKatObs::Button3Click);
    Dane.CzytajWybor();
}

void TOWyborWyswKatObs::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TOWyborWyswKatObs::FormShow()
{
    // Both arrays go by the same index, so list k shows the entries of category k + 1; FormShow
    // and Button1Click rely on listy() keeping that order.
    const auto pozycje = Dane.Listy();
    const auto l = listy();
    for (size_t k = 0; k < 3; ++k) {
        l[k]->clear();
        for (const TWyborWyswKatObsDane::Pozycja &p : pozycje[k]) {
            auto *i = new QListWidgetItem(p.Nazwa, l[k]);
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            i->setCheckState(p.Zaznaczona ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void TOWyborWyswKatObs::Button1Click()
{
    std::array<QStringList, 3> zaznaczone;
    const auto l = listy();
    for (size_t k = 0; k < 3; ++k)
        for (int i = 0; i < l[k]->count(); ++i)
            if (l[k]->item(i)->checkState() == Qt::Checked)
                zaznaczone[k].append(l[k]->item(i)->text());
    Dane.Zatwierdz(zaznaczone);
    accept();
}

void TOWyborWyswKatObs::Button3Click()
{
    // The ticks are cleared on screen, but no selection is passed to Zatwierdz; WyswietlWszystko
    // does the work. The dialog ends with accept() here too, so its result code does not tell this
    // button from OK.
    for (QListWidget *l : listy())
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setCheckState(Qt::Unchecked);
    Dane.WyswietlWszystko();
    accept();
}
