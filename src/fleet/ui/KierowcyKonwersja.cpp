/*
 * Asks in which order the drivers' one-field names were written and hands the table and the answer
 * to TEdycjaKierowcowLogika::Konwertuj. The dialog keeps only a reference to the table, so the
 * table must outlive it.
 */
#include "fleet/ui/KierowcyKonwersja.h"

#include "core/ui/DialogLayout.h"
#include "fleet/EdycjaKierowcowLogika.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TOKierowcy_Konwersja::TOKierowcy_Konwersja(TOBXML_Kierowcy &tabela, QWidget *parent)
    : QDialog(parent)
    , m_tabela(tabela)
{
    setObjectName(QStringLiteral("TOKierowcy_Konwersja"));
    setWindowTitle(QStringLiteral("Konwersja nazw kierowców"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 10);
    auto *grupa = new QGroupBox(QStringLiteral("Nazwa kierowcy zawierała:"), this);
    auto *g = new QVBoxLayout(grupa);
    rbImieNazwisko = new QRadioButton(QStringLiteral("Imię nazwisko"), grupa);
    rbImieNazwisko->setObjectName(QStringLiteral("rbImieNazwisko"));
    rbNazwiskoImie = new QRadioButton(QStringLiteral("Nazwisko imię"), grupa);
    rbNazwiskoImie->setObjectName(QStringLiteral("rbNazwiskoImie"));
    // Radio buttons with the same parent exclude each other, so one is checked from the start and
    // the handler needs to ask only one of them.
    rbImieNazwisko->setChecked(true);
    g->addWidget(rbImieNazwisko);
    g->addWidget(rbNazwiskoImie);
    lay->addWidget(grupa);
    bKonwertuj = velmo::dialogButton(QStringLiteral("Konwertuj"), this, true);
    bWyjdz = velmo::dialogButton(QStringLiteral("Wyjdź"), this);
    lay->addLayout(velmo::buttonRow({bKonwertuj, bWyjdz}));
    connect(bKonwertuj, &QPushButton::clicked, this, &TOKierowcy_Konwersja::bKonwertujClick);
    connect(bWyjdz, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(300);
}

void TOKierowcy_Konwersja::bKonwertujClick()
{
    // True means surname first: "Kowalski Jan" needs the second button, "Jan Kowalski" the first.
    TEdycjaKierowcowLogika::Konwertuj(m_tabela, rbNazwiskoImie->isChecked());
    // Stays false when the user leaves by "Wyjdź" or Escape.
    Wykonano = true;
    accept();
}
