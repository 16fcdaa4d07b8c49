/*
 * Lets the user type a window name and a program path, or browse for the path. The constructor
 * builds the form and connects its buttons; the answers stay in Edit1 and Edit2, so a caller reads
 * them from there once the dialog has closed. Wynik tells whether that reading should count: each
 * show event clears it and the OK handler sets it before closing.
 */
#include "shell/ui/ParametryMapyZew.h"

#include "core/ui/DialogLayout.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TOParametryMapyZew::TOParametryMapyZew(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOParametryMapyZew"));
    setWindowTitle(QStringLiteral("Parametry współpracy z mapą zewnętrzną"));
    QVBoxLayout *lay = velmo::dialogBody(this, 14, 10);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    Label1 = new QLabel(QStringLiteral("Nazwa okna:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label2 = new QLabel(QStringLiteral("Pełna ścieżka do pliku mapy:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Wyszukaj program eMapa"));
    g->addWidget(Label1, 0, 0, 1, 2);
    g->addWidget(Edit1, 1, 0, 1, 2);
    // An empty 6-pixel row keeps the two label and field pairs apart; the labels span both columns
    // so that only the path row gives up space to the browse button.
    g->addItem(new QSpacerItem(0, 6), 2, 0);
    g->addWidget(Label2, 3, 0, 1, 2);
    g->addWidget(Edit2, 4, 0);
    g->addWidget(SpeedButton1, 4, 1);
    lay->addLayout(g);
    lay->addStretch(1);
    Button1 = velmo::dialogButton(QStringLiteral("OK"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({Button1, Button2}));
    setMinimumWidth(440);
    connect(SpeedButton1, &QToolButton::clicked, this, &TOParametryMapyZew::SpeedButton1Click);
    // The flag is set before accept(), because accept() ends a running exec() and emits the
    // finishing signals, whose receivers may read Wynik. Cancel goes straight to reject() and
    // leaves the flag false.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Wynik = true;
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TOParametryMapyZew::showEvent(QShowEvent *event)
{
    // Without this reset, a dialog confirmed once and then shown again and cancelled would still
    // report true.
    Wynik = false;
    QDialog::showEvent(event);
}

void TOParametryMapyZew::SpeedButton1Click()
{
    QFileDialog d(this, QStringLiteral("Wyszukaj program eMapa"), Edit2->text(),
                  QStringLiteral("Program E-Mapa (Mapa.exe)"));
    // A name typed without an extension gets this one, so "Mapa" is looked up as "Mapa.exe".
    d.setDefaultSuffix(QStringLiteral("exe"));
    d.setFileMode(QFileDialog::ExistingFile);
    // Cancelling the file dialog leaves the path already in Edit2 untouched.
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
        Edit2->setText(d.selectedFiles().first());
}
