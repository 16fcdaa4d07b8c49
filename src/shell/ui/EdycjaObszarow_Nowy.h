#pragma once

#include "core/TColor.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TKolorPola;
struct TWynikNowegoObszaru;

// "Nowy obszar": the name, symbol and colour of an area just drawn on a map, and whether it goes
// to the server at once. Result 0 cancelled, 1 "OK", 2 "Edytuj" (the area editor opens on it).
class TOEdycjaObszarow_Nowy : public QDialog
{
    Q_OBJECT
public:
    explicit TOEdycjaObszarow_Nowy(QWidget *parent = nullptr);

    int Wynik = 0;
    int Symbol = 0;
    velmo::TColor Kolor = velmo::kolorRGB(0, 0, 255);

    QLineEdit *Edit1 = nullptr;     // "Nazwa:"
    QLabel *ImSymbol = nullptr;     // "Symbol:"
    TKolorPola *Image1 = nullptr;   // "Kolor:"
    QCheckBox *CheckBox1 = nullptr; // "Obszar serwerowy"
    QPushButton *Button1 = nullptr, *Button3 = nullptr, *Button2 = nullptr;

    // The icon picker over the area symbols (the picked index, -1 for none) and the colour dialog
    // (nothing when cancelled); tests answer them.
    std::function<int()> WybierzIkone;
    std::function<std::optional<velmo::TColor>(velmo::TColor start)> WybierzKolor;

    void FormShow();
    void ImSymbolDblClick();
    void Image1DblClick();
    void Button1Click();
    void Button3Click();
    void Button2Click();

    // What the model reads after the showing.
    TWynikNowegoObszaru Odczytaj() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rysujSymbol();
};
