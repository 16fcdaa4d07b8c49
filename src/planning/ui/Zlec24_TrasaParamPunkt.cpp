#include "planning/ui/Zlec24_TrasaParamPunkt.h"

#include "core/ui/DialogLayout.h"
#include "shell/ui/WprowadzCzas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmo;

TOZlec24_TrasaParamPunkt::TOZlec24_TrasaParamPunkt(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOZlec24_TrasaParamPunkt"));
    setWindowTitle(QStringLiteral("Parametry punktu trasy"));
    setModal(true);
    QVBoxLayout *lay = dialogBody(this);
    QWidget *panel = lay->parentWidget();

    eObszar = new QLineEdit(panel);
    eObszar->setObjectName(QStringLiteral("eObszar"));
    eObszar->setReadOnly(true);
    QFont f = eObszar->font();
    f.setBold(true);
    eObszar->setFont(f);
    lay->addWidget(eObszar);

    auto *g = new QGridLayout();
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    Label1 = new QLabel(QStringLiteral("Czas przyjazdu:"), panel);
    eCzasIn = new TWprowadzCzas(panel);
    eCzasIn->setObjectName(QStringLiteral("eCzasIn"));
    Label2 = new QLabel(QStringLiteral("Czas wyjazdu:"), panel);
    eCzasOut = new TWprowadzCzas(panel);
    eCzasOut->setObjectName(QStringLiteral("eCzasOut"));
    Label3 = new QLabel(QStringLiteral("Dystans od poprzedniego punktu:"), panel);
    eDystans = new QLineEdit(panel);
    eDystans->setObjectName(QStringLiteral("eDystans"));
    eDystans->setFixedWidth(60);
    eDystans->setAlignment(Qt::AlignRight);
    Label4 = new QLabel(QStringLiteral("km"), panel);
    g->addWidget(Label1, 0, 0);
    g->addWidget(eCzasIn, 0, 1, Qt::AlignLeft);
    g->addWidget(Label2, 1, 0);
    g->addWidget(eCzasOut, 1, 1, Qt::AlignLeft);
    g->addWidget(Label3, 2, 0);
    auto *dyst = new QHBoxLayout();
    dyst->addWidget(eDystans);
    dyst->addWidget(Label4);
    dyst->addStretch(1);
    g->addLayout(dyst, 2, 1);
    g->setColumnStretch(1, 1);
    lay->addLayout(g);

    Label5 = new QLabel(QStringLiteral("Opis:"), panel);
    lay->addWidget(Label5);
    eOpis = new QLineEdit(panel);
    eOpis->setObjectName(QStringLiteral("eOpis"));
    eOpis->setMaxLength(kOpis);
    lay->addWidget(eOpis);
    cbFStop = new QCheckBox(QStringLiteral("Punkt realizacji zlecenia"), panel);
    cbFStop->setObjectName(QStringLiteral("cbFStop"));
    lay->addWidget(cbFStop);
    Label6 = Label4; // the distance's second label is its unit
    lay->addStretch(1);

    Button1 = dialogButton(QStringLiteral("OK"), panel, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = dialogButton(QStringLiteral("Anuluj"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(buttonRow({Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, [this] {
        Wynik = 1;
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    resize(380, 250);
}

void TOZlec24_TrasaParamPunkt::UstawPrzyjazd(bool aktywny)
{
    Label1->setEnabled(aktywny);
    eCzasIn->UstawAktywny(aktywny);
    eCzasIn->setEnabled(aktywny);
    Label3->setEnabled(aktywny);
    eDystans->setEnabled(aktywny);
    Label4->setEnabled(aktywny);
}

void TOZlec24_TrasaParamPunkt::UstawWyjazd(bool aktywny)
{
    Label2->setEnabled(aktywny);
    eCzasOut->UstawAktywny(aktywny);
    eCzasOut->setEnabled(aktywny);
}

void TOZlec24_TrasaParamPunkt::showEvent(QShowEvent *event)
{
    Wynik = 0;
    QDialog::showEvent(event);
}
