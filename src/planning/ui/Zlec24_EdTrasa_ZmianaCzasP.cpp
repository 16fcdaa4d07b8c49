/*
 * Lays out a modal dialog with the old start time in a read-only box and a field for the new one.
 * It neither checks nor applies the time: the caller fills both fields before the showing and
 * afterwards reads `Wynik` and the time field.
 */
#include "planning/ui/Zlec24_EdTrasa_ZmianaCzasP.h"

#include "core/ui/DialogLayout.h"
#include "shell/ui/WprowadzCzas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace velmo;

TOZlec24_EdTrasa_ZmianaCzasP::TOZlec24_EdTrasa_ZmianaCzasP(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOZlec24_EdTrasa_ZmianaCzasP"));
    setWindowTitle(QStringLiteral("Zmiana czasu obowiązywania trasy"));
    setModal(true);
    QVBoxLayout *lay = dialogBody(this);
    QWidget *panel = lay->parentWidget();

    auto *g = new QGridLayout();
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(8);
    g->addWidget(new QLabel(QStringLiteral("Dotychczasowa godzina rozpoczęcia:"), panel), 0, 0);
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setFixedWidth(56);
    Edit1->setAlignment(Qt::AlignCenter);
    g->addWidget(Edit1, 0, 1, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Nowa godzina rozpoczęcia:"), panel), 1, 0);
    eCzas = new TWprowadzCzas(panel);
    eCzas->setObjectName(QStringLiteral("eCzas"));
    g->addWidget(eCzas, 1, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    lay->addLayout(g);
    lay->addStretch(1);

    Button1 = dialogButton(QStringLiteral("OK"), panel, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = dialogButton(QStringLiteral("Anuluj"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(buttonRow({Button1, Button2}));
    // `Wynik` is set before `accept()`, so it is already valid when the modal call returns or a
    // handler of the closing runs. The cancel button leaves it at 0.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Wynik = 1;
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    resize(340, 140);
}

void TOZlec24_EdTrasa_ZmianaCzasP::showEvent(QShowEvent *event)
{
    // A dialog object shown again would otherwise still carry the 1 of an earlier "OK" into a
    // cancelled showing. The texts are left alone here, as the caller has filled them already.
    Wynik = 0;
    QDialog::showEvent(event);
    eCzas->setFocus();
}
