#include "messaging/ui/MB_WyszCentralke.h"

#include "core/ui/RoboczeKontrolki.h"
#include "platform/UiServices.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShowEvent>

TOMB_WyszCentralke::TOMB_WyszCentralke(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TOMB_WyszCentralke"));
    setWindowTitle(QStringLiteral("Znajdź centralkę"));
    auto *lSN = new QLabel(QStringLiteral("SN:"), this);
    lSN->setObjectName(QStringLiteral("lSN"));
    auto *lNazwa = new QLabel(QStringLiteral("Nazwa:"), this);
    lNazwa->setObjectName(QStringLiteral("lNazwa"));
    eSN = new QLineEdit(this);
    eSN->setObjectName(QStringLiteral("eSN"));
    eNazwa = new QLineEdit(this);
    eNazwa->setObjectName(QStringLiteral("eNazwa"));
    LEkran = new QListWidget(this);
    LEkran->setObjectName(QStringLiteral("LEkran"));
    eSN->installEventFilter(this);
    eNazwa->installEventFilter(this);
    connect(LEkran, &QListWidget::itemDoubleClicked, this, &TOMB_WyszCentralke::LEkranDblClick);
    resize(520, 320);
    Robocze::UstawGradientyFormy(this);
}

bool TOMB_WyszCentralke::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == eSN)
                eSNKeyPress();
            else if (o == eNazwa)
                eNazwaKeyPress();
            return true; // Enter searches; it never closes the dialog
        }
    }
    return QDialog::eventFilter(o, e);
}

void TOMB_WyszCentralke::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TOMB_WyszCentralke::FormShow()
{
    WybranyWiersz.clear();
    Wybrana.reset();
}

void TOMB_WyszCentralke::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    const int w = width(), h = height();
    constexpr int eh = 23;
    findChild<QLabel *>(QStringLiteral("lSN"))->setGeometry(8, 8, 30, eh);
    eSN->setGeometry(40, 8, 110, eh);
    findChild<QLabel *>(QStringLiteral("lNazwa"))->setGeometry(164, 8, 46, eh);
    eNazwa->setGeometry(212, 8, w - 220, eh);
    LEkran->setGeometry(8, 38, w - 16, h - 46);
}

void TOMB_WyszCentralke::pokaz(const QByteArray &zapytanie)
{
    velmo::ui().setBusyCursor(true);
    Wyniki = WyszCentralke::Szukaj(zapytanie);
    for (const TRekCentralka &c : Wyniki)
        LEkran->addItem(c.Linia());
    velmo::ui().setBusyCursor(false);
}

void TOMB_WyszCentralke::eSNKeyPress()
{
    LEkran->clear();
    Wyniki.clear();
    eNazwa->clear();
    if (const std::optional<QByteArray> z = WyszCentralke::ZapytanieSN(eSN->text()))
        pokaz(*z);
}

void TOMB_WyszCentralke::eNazwaKeyPress()
{
    LEkran->clear();
    Wyniki.clear();
    eSN->clear();
    pokaz(WyszCentralke::ZapytanieNazwa(eNazwa->text()));
}

void TOMB_WyszCentralke::LEkranDblClick()
{
    const int i = LEkran->currentRow();
    if (i < 0 || i >= int(Wyniki.size()))
        return;
    WybranyWiersz = LEkran->item(i)->text();
    Wybrana = Wyniki[std::size_t(i)];
    accept();
}
