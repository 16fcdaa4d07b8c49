/*
 * Builds the options dialog and keeps its three radio buttons in step with the stored choice. A
 * button's index in rgWyswietlaj is the stored value: the constructor loads and shows it, and OK
 * saves the checked index.
 */
#include "messaging/ui/EV_RapKom_Opcje.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TOEV_RapKomunikacji_Opcje::TOEV_RapKomunikacji_Opcje(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOEV_RapKomunikacji_Opcje"));
    setWindowTitle(QStringLiteral("Opcje raportu komunikacji"));
    auto *grupa = new QGroupBox(QStringLiteral("Wyświetlaj"), this);
    auto *lg = new QVBoxLayout(grupa);
    // The order of these labels fixes the meaning of the saved number; reordering them would
    // change what existing files select.
    const QString opisy[] = {QStringLiteral("Wszystko"), QStringLiteral("Tylko wiadomości"),
                             QStringLiteral("Tylko statusy")};
    for (int i = 0; i < 3; ++i) {
        rgWyswietlaj[size_t(i)] = new QRadioButton(opisy[i], grupa);
        lg->addWidget(rgWyswietlaj[size_t(i)]);
    }
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    bOK->setDefault(true);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    przyciski->addWidget(bOK);
    przyciski->addWidget(bAnuluj);
    auto *l = new QVBoxLayout(this);
    l->addWidget(grupa);
    l->addLayout(przyciski);
    setMinimumWidth(260);
    connect(bOK, &QPushButton::clicked, this, &TOEV_RapKomunikacji_Opcje::bOKClick);
    connect(bAnuluj, &QPushButton::clicked, this, &TOEV_RapKomunikacji_Opcje::bAnulujClick);
    m_opcje.Wczytaj();
    pokaz();
}

void TOEV_RapKomunikacji_Opcje::pokaz()
{
    // An out-of-range value only changes what is shown: with 7 stored, button 0 is checked while
    // Wyswietlaj() still returns 7.
    const int i = m_opcje.Wyswietlaj >= 0 && m_opcje.Wyswietlaj < 3 ? m_opcje.Wyswietlaj : 0;
    rgWyswietlaj[size_t(i)]->setChecked(true);
}

void TOEV_RapKomunikacji_Opcje::bOKClick()
{
    for (int i = 0; i < 3; ++i)
        if (rgWyswietlaj[size_t(i)]->isChecked())
            m_opcje.Wyswietlaj = i;
    m_opcje.Zapisz();
    accept();
}

void TOEV_RapKomunikacji_Opcje::bAnulujClick()
{
    // The dialog object can be shown again, so an abandoned choice must not remain in the buttons.
    pokaz();
    reject();
}
