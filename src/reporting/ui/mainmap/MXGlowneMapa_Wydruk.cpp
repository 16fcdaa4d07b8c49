/*
 * Asks how to print the map and leaves the answer in two places: Wynik holds the button pressed,
 * Jakosc() the quality chosen. UstawJakosc may be called before showing, because a show clears
 * only Wynik. Both print buttons set Wynik and then accept, so it has to be read after the dialog
 * closes and before it is shown again.
 */
#include "reporting/ui/mainmap/MXGlowneMapa_Wydruk.h"

#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TOMXGlowneMapa_Wydruk::TOMXGlowneMapa_Wydruk(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OMXGlowneMapa_Wydruk"));
    setWindowTitle(QStringLiteral("Wydruk"));
    setMinimumWidth(440);
    auto *lay = velmo::dialogBody(this);
    auto *grupa = new QGroupBox(QStringLiteral("Jakość wydruku mapy: "), this);
    auto *gl = new QVBoxLayout(grupa);
    // a group of its own so that "none checked" stays possible for an unknown stored value
    auto *przyciski = m_grupa = new QButtonGroup(this);
    // The button pointer comes in by reference, so each call fills the field that UstawJakosc and
    // Jakosc later use.
    const auto radio = [&](QRadioButton *&rb, const char *nazwa, const QString &tekst) {
        rb = new QRadioButton(tekst, grupa);
        rb->setObjectName(QString::fromLatin1(nazwa));
        przyciski->addButton(rb);
        gl->addWidget(rb);
    };
    radio(rbDrukJak1, "rbDrukJak1", QStringLiteral("Niska"));
    radio(rbDrukJak2, "rbDrukJak2", QStringLiteral("Średnia"));
    radio(rbDrukJak3, "rbDrukJak3", QStringLiteral("Wysoka"));
    radio(rbDrukJak4, "rbDrukJak4", QStringLiteral("Odpowiednik ekranu"));
    lay->addWidget(grupa);
    Button1 = velmo::dialogButton(QStringLiteral("Drukuj całe okno"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = velmo::dialogButton(QStringLiteral("Drukuj tylko mapę"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    lay->addLayout(velmo::buttonRow({Button1, Button2, Button3}));
    connect(Button1, &QPushButton::clicked, this, &TOMXGlowneMapa_Wydruk::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOMXGlowneMapa_Wydruk::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TOMXGlowneMapa_Wydruk::Button3Click);
    Robocze::UstawGradientyFormy(this);
}

// Button i stands for value i + 1: 3 checks only rbDrukJak3, while 0 or 7 matches no button and
// leaves all four unchecked, which Jakosc then reports as 4.
void TOMXGlowneMapa_Wydruk::UstawJakosc(int jakosc)
{
    QRadioButton *const rb[4] = {rbDrukJak1, rbDrukJak2, rbDrukJak3, rbDrukJak4};
    // an exclusive group keeps one button checked: unchecking all needs it off for a moment
    m_grupa->setExclusive(false);
    for (int i = 0; i < 4; ++i)
        rb[i]->setChecked(i + 1 == jakosc);
    m_grupa->setExclusive(true);
}

int TOMXGlowneMapa_Wydruk::Jakosc() const
{
    if (rbDrukJak1->isChecked())
        return 1;
    if (rbDrukJak2->isChecked())
        return 2;
    if (rbDrukJak3->isChecked())
        return 3;
    return 4;
}

void TOMXGlowneMapa_Wydruk::FormShow()
{
    // Without this reset a dialog shown again and then cancelled would still hold the 1 or 2 of
    // the earlier print.
    Wynik = 0;
}

void TOMXGlowneMapa_Wydruk::showEvent(QShowEvent *e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TOMXGlowneMapa_Wydruk::Button1Click()
{
    Wynik = 1;
    accept();
}

void TOMXGlowneMapa_Wydruk::Button2Click()
{
    Wynik = 2;
    accept();
}

void TOMXGlowneMapa_Wydruk::Button3Click()
{
    // Wynik is not written here: it stays at the 0 set when the dialog was shown.
    reject();
}
