#pragma once

#include "reporting/editors/ObszaryImportCSV.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Import obszarów z pliku CSV": the settings of the import, the sample line with a trial
// decoding per column, the default symbol, the option templates, and the import itself, which
// its logic (TObszaryImportCSVLogika) runs on a working copy of the area table. Shown modally by
// the area editor's "Import CSV".
class TOObszaryImportCSV : public QDialog
{
    Q_OBJECT
public:
    explicit TOObszaryImportCSV(QWidget *parent = nullptr, const QString &folder = QString());
    ~TOObszaryImportCSV() override;

    TObszaryImportCSVLogika Logika;

    QLineEdit *Edit1 = nullptr, *eWierszPocz = nullptr, *eDzielnik = nullptr, *eTekst = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr; // GPS, address
    QLineEdit *eprzyk = nullptr;
    // the column settings and their previews, in the order of the trial buttons 2 .. 13
    enum Kolumna { Nazwa = 0, Kod, Miasto, Ulica, NrDomu, Opis1, Opis2, Kat1, Kat2, Kat3, Lon, Lat,
                   LiczbaKolumn };
    QLineEdit *Kolumny[LiczbaKolumn] = {};
    QLineEdit *Podglady[LiczbaKolumn] = {};
    QToolButton *Proby[LiczbaKolumn] = {};
    QCheckBox *cbKatStala[3] = {};
    QLineEdit *edx = nullptr, *edy = nullptr;
    QLabel *ImSymbol = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *bUAkt = nullptr;
    QToolButton *SpeedButton1 = nullptr, *BitBtn8 = nullptr, *BitBtn9 = nullptr;

    // The icon picker (the index chosen, -1 for none); tests answer it.
    std::function<int()> WybierzIkone;

    void SpeedButton1Click();       // the open dialog, then the sample
    void PokazPrzyklad();           // "Uaktualnij"
    void ProbaKolumny(int kolumna); // SpeedButton2 .. SpeedButton13
    void Button1Click();            // "Zaimportuj"
    void Button3Click();            // "Usuń wszystkie obszary z bazy"
    void BitBtn8Click();            // the settings saved as a template
    void BitBtn9Click();            // a template read
    void ImSymbolDblClick();

    // The controls into the logic's settings and back.
    void czytajUstawienia();
    void pokazUstawienia();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rysujSymbol();
    void wlaczKategorie(int k);
};

void registerObszaryImportCSVShots();
