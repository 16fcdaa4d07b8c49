#pragma once

#include <QDialog>

class QButtonGroup;
class QPushButton;
class QRadioButton;

// "Wydruk": print the whole map window or only the map, and the map's print quality.
class TOMXGlowneMapa_Wydruk : public QDialog
{
    Q_OBJECT
public:
    explicit TOMXGlowneMapa_Wydruk(QWidget *parent = nullptr);

    // 0 none, 1 "Drukuj całe okno", 2 "Drukuj tylko mapę"
    int Wynik = 0;

    // The stored quality's button checked (none for another value); the checked one read back:
    // 1..3, 4 for "Odpowiednik ekranu" or none checked.
    void UstawJakosc(int jakosc);
    int Jakosc() const;

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    QRadioButton *rbDrukJak1 = nullptr, *rbDrukJak2 = nullptr, *rbDrukJak3 = nullptr,
                 *rbDrukJak4 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QButtonGroup *m_grupa = nullptr;
};
