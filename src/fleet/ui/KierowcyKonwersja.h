#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;
class TOBXML_Kierowcy;

// "Konwersja nazw kierowców": splits the one-field names of the drivers without a surname into
// first name and surname, in the order the user says the names were written. `Wykonano` tells
// the caller that the conversion ran.
class TOKierowcy_Konwersja : public QDialog
{
    Q_OBJECT
public:
    TOKierowcy_Konwersja(TOBXML_Kierowcy &tabela, QWidget *parent = nullptr);

    QRadioButton *rbImieNazwisko = nullptr, *rbNazwiskoImie = nullptr;
    QPushButton *bKonwertuj = nullptr, *bWyjdz = nullptr;
    bool Wykonano = false;

    void bKonwertujClick();

private:
    TOBXML_Kierowcy &m_tabela;
};
