/*
 * Builds a small modal dialog with line switches and a width box on the left and approximation
 * switches on the right. All the work is done in the constructor, which stores the widgets in
 * public members and connects just the closing button. No change of a check box or of the width is
 * handled here.
 */
#include "agriculture/ui/Qarn_RaportOgParametry.h"

#include "core/ui/DialogLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOQarn_RaportOgParametry::TOQarn_RaportOgParametry(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOQarn_RaportOgParametry"));
    setWindowTitle(QStringLiteral("Parametry"));
    setModal(true);

    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);
    // The group boxes get the widget that carries the body layout as their parent, so they are
    // deleted together with it.
    QWidget *panel = lay->parentWidget();
    auto [left, right] = velmo::twoColumns(lay);

    auto *linie = new QGroupBox(QStringLiteral("Linie wejść"), panel);
    auto *gl = new QVBoxLayout(linie);
    gl->setSpacing(2);
    // Indexes run from 0, captions and object names from 1: i = 0 makes "Linia 1" and cbLiniaIn1,
    // i = 6 makes "Linia 7". The bound has to match the size of the array.
    for (int i = 0; i < 7; ++i) {
        cbLiniaIn[size_t(i)] = new QCheckBox(QStringLiteral("Linia %1").arg(i + 1), linie);
        cbLiniaIn[size_t(i)]->setObjectName(QStringLiteral("cbLiniaIn%1").arg(i + 1));
        gl->addWidget(cbLiniaIn[size_t(i)]);
    }
    auto *szer = new QHBoxLayout();
    szer->addWidget(new QLabel(QStringLiteral("Szerokość:"), linie));
    eSzerokosc = new QLineEdit(QStringLiteral("100"), linie);
    eSzerokosc->setObjectName(QStringLiteral("eSzerokosc"));
    eSzerokosc->setAlignment(Qt::AlignRight);
    eSzerokosc->setFixedWidth(64);
    szer->addWidget(eSzerokosc);
    szer->addStretch(1);
    gl->addSpacing(4);
    gl->addLayout(szer);
    cxWylaczSprawLiniIn = new QCheckBox(QStringLiteral("Wyłącz sprawdzanie"), linie);
    cxWylaczSprawLiniIn->setObjectName(QStringLiteral("cxWylaczSprawLiniIn"));
    gl->addWidget(cxWylaczSprawLiniIn);
    left->addWidget(linie);
    left->addStretch(1);

    auto *przybl = new QGroupBox(QStringLiteral("Przybliżanie"), panel);
    auto *gp = new QVBoxLayout(przybl);
    gp->setSpacing(2);
    const QString podpowiedz
            = QStringLiteral("Próbuje wyznaczyć przybliżony raport na podstawie niepełnych danych");
    for (int i = 0; i < 8; ++i) {
        QCheckBox *b = new QCheckBox(QStringLiteral("Przybliżenie %1").arg(i + 1), przybl);
        b->setObjectName(QStringLiteral("cbPrzyblizenie%1").arg(i + 1));
        b->setToolTip(podpowiedz);
        cbPrzyblizenie[size_t(i)] = b;
        gp->addWidget(b);
    }
    right->addWidget(przybl);
    right->addStretch(1);

    bZamknij = velmo::dialogButton(QStringLiteral("Zamknij"), panel, true);
    lay->addLayout(velmo::buttonRow({bZamknij}));
    // Closing through this button ends the dialog with Accepted, and the widgets keep their
    // contents for the next showing.
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
}
