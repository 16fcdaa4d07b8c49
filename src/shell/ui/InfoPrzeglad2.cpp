#include "shell/ui/InfoPrzeglad2.h"

#include "core/ui/GradientPanel.h"
#include "platform/UiServices.h"
#include "core/ui/DialogLayout.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

TOInfoPrzeglad2::TOInfoPrzeglad2(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TOInfoPrzeglad2"));
    setWindowTitle(QStringLiteral("Informacja o zbliżającym się przeglądzie"));
    QVBoxLayout *lay = velmo::dialogBody(this, 14, 8);
    auto *naglowek = new QLabel(QStringLiteral("Zbliża się przegląd pojazdu"), this);
    QFont f = naglowek->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    naglowek->setFont(f);
    lay->addWidget(naglowek);

    auto *siatka = new QGridLayout;
    siatka->setHorizontalSpacing(8);
    siatka->addWidget(new QLabel(QStringLiteral("Pojazd: "), this), 0, 0);
    lPojazd = new QLabel(this);
    lPojazd->setObjectName(QStringLiteral("lPojazd"));
    QFont pf = lPojazd->font();
    pf.setBold(true);
    lPojazd->setFont(pf);
    siatka->addWidget(lPojazd, 0, 1, 1, 2);
    siatka->addWidget(new QLabel(QStringLiteral("Przegląd za:"), this), 1, 0);
    lTermin = new QLabel(this);
    lTermin->setObjectName(QStringLiteral("lTermin"));
    lTermin->setFont(pf);
    siatka->addWidget(lTermin, 1, 1, 1, 2);
    rbOdloz = new QRadioButton(QStringLiteral("Odłóż za:"), this);
    rbOdloz->setObjectName(QStringLiteral("rbOdloz"));
    rbOdloz->setChecked(true);
    siatka->addWidget(rbOdloz, 2, 0);
    Edit1 = new QLineEdit(QStringLiteral("10"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(70);
    Edit1->setAlignment(Qt::AlignRight);
    siatka->addWidget(Edit1, 2, 1);
    lmth = new QLabel(this);
    lmth->setObjectName(QStringLiteral("lmth"));
    siatka->addWidget(lmth, 2, 2);
    siatka->setColumnStretch(2, 1);
    rbNiePrzypominaj = new QRadioButton(QStringLiteral("Nie przypominaj o tym terminie"), this);
    rbNiePrzypominaj->setObjectName(QStringLiteral("rbNiePrzypominaj"));
    siatka->addWidget(rbNiePrzypominaj, 3, 0, 1, 3);
    lay->addLayout(siatka);
    connect(rbOdloz, &QRadioButton::toggled, Edit1, &QWidget::setEnabled);

    bZamknij = velmo::dialogButton(QStringLiteral("Zamknij"), this, true);
    bZamknij->setObjectName(QStringLiteral("bZamknij"));
    lay->addStretch(1);
    lay->addLayout(velmo::buttonRow({bZamknij}));
    connect(bZamknij, &QPushButton::clicked, this, &TOInfoPrzeglad2::ZamknijClick);
    setMinimumWidth(340);
}

void TOInfoPrzeglad2::showEvent(QShowEvent *event)
{
    lPojazd->setText(Logika.NazwaPojazdu());
    lTermin->setText(Logika.Termin());
    lmth->setText(Logika.Jednostka());
    adjustSize();
    if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    QWidget::showEvent(event);
}

void TOInfoPrzeglad2::ZamknijClick()
{
    if (!Logika.Zamknij(rbOdloz->isChecked(), Edit1->text()))
        velmo::ui().showMessage(QStringLiteral("Nie udało się zapisać pliku przeglady2.txt."),
                                windowTitle());
    hide();
}
