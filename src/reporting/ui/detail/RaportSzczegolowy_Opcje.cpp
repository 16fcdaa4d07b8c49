/*
 * Builds the options dialog: a column of check boxes with their starting states and one closing
 * button. Callers read and set the boxes directly, so a change counts however the dialog is
 * closed.
 */
#include "reporting/ui/detail/RaportSzczegolowy_Opcje.h"

#include "core/ui/DialogLayout.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

TORaportSzczegolowy_Opcje::TORaportSzczegolowy_Opcje(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TORaportSzczegolowy_Opcje"));
    setWindowTitle(QStringLiteral("Opcje"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    lay->setSpacing(4);
    // Makes a box, adds it at the end of the column and returns it. Captions hold Polish letters
    // and are read as UTF-8; the object names are plain ASCII.
    auto box = [panel, lay](const char *name, const char *caption, bool on) {
        auto *b = new QCheckBox(QString::fromUtf8(caption), panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(on);
        lay->addWidget(b);
        return b;
    };
    cbPominBlednePoz = box("cbPominBlednePoz", "Pomiń błędne pozycje", true);
    CheckBox1 = box("CheckBox1", "Pozostaw niepoprawne pozycje", false);
    // A hidden widget takes no room in the layout, so no gap shows between its neighbours.
    CheckBox1->setVisible(false);
    CheckBox1->setEnabled(false);
    cbDaneZCzuwania = box("cbDaneZCzuwania", "Dane z okresu czuwania", false);
    cbKazdeZdarzenie = box("cbKazdeZdarzenie", "Każde zdarzenie", false);
    cbFiltrEkran = box("cbFiltrEkran", "Wygładzanie", true);
    lay->addSpacing(6);
    lay->addStretch(1);
    bOK = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    lay->addLayout(velmo::buttonRow({bOK}));
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
}
