#pragma once

#include "maps/SzukajAdresu.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;

// "Znajdź adres" with its lists from the local store: country, postal code, town, street, house
// number or coordinates. Modal for one search, or the main window's non-modal instance that hands
// every search to its pick routine.
class TOMapa_SzukajAdresu2 : public QDialog
{
    Q_OBJECT
public:
    explicit TOMapa_SzukajAdresu2(QWidget *parent = nullptr); // FormCreate

    QComboBox *cbKraj = nullptr, *cbKod = nullptr, *cbMiasto = nullptr, *cbUlica = nullptr;
    QLineEdit *eNR = nullptr, *eGoogle = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
    QTimer *Timer1 = nullptr;
    TMapa_SzukajAdresu2Logika Logika;

    void Button1Click(); // "Szukaj"
    void Button2Click(); // "Zapisz adres"
    void Button3Click(); // "Odczytaj adres"
    // The boxes' texts into the logic, and the logic's texts and lists into the controls.
    void doLogiki();
    void zLogiki();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wLogice(void (TMapa_SzukajAdresu2Logika::*krok)());
};

// "Znajdź adres" whose towns and streets come from the map server's text search.
class TOMapa_SzukajAdresu : public QDialog
{
    Q_OBJECT
public:
    explicit TOMapa_SzukajAdresu(QWidget *parent = nullptr); // FormCreate

    QComboBox *eKraj = nullptr;
    QLineEdit *eMiasto = nullptr, *eUlica = nullptr, *eNR = nullptr, *eZIP = nullptr,
              *eGoogle = nullptr;
    QListWidget *lbMiasta = nullptr, *SLUlice = nullptr;
    QToolButton *sbWyszWsp1 = nullptr, *SpeedButton1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
    TMapa_SzukajAdresuLogika Logika;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void doLogiki();
    void zLogiki();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wLogice(void (TMapa_SzukajAdresuLogika::*krok)());
};

// The engine's search windows: modal ones, the main window's shared non-modal ones (through
// `pokazNiemodalne`, which shows the window of that class name and returns it) and the text
// prompt.
void zainstalujOknaSzukaniaAdresu(
        std::function<QWidget *(const QString &klasa)> pokazNiemodalne,
        std::function<std::optional<QString>(const QString &podpis, int maxDlugosc)> wprowadzTekst);
