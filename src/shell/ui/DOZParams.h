#pragma once

#include "core/TColor.h"

#include <QDialog>
#include <QLabel>

#include <functional>
#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;

// A colour swatch of 71 x 21 pixels: filled with its colour and outlined in black; a click asks
// for a new colour.
class TKolorPola : public QLabel
{
    Q_OBJECT
public:
    explicit TKolorPola(QWidget *parent = nullptr);
    void UstawKolor(velmo::TColor kolor);
    velmo::TColor Kolor() const { return m_kolor; }

Q_SIGNALS:
    void klikniety();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    velmo::TColor m_kolor = 0;
};

// "Parametry okresu": the name of an advanced period and its two colours, previewed on the name
// edit itself. The result flag is cleared when shown and set to 1 only by "OK".
class TODOZParams : public QDialog
{
    Q_OBJECT
public:
    explicit TODOZParams(QWidget *parent = nullptr);

    velmo::TColor KolorTla = velmo::kolorRGB(0, 128, 128);
    velmo::TColor KolorTekstu = velmo::kKolorBialy;
    int Wynik = 0;

    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    TKolorPola *Image1 = nullptr, *Image2 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    // the colour dialog: the chosen colour, nothing when cancelled; tests answer it
    std::function<std::optional<velmo::TColor>(velmo::TColor start)> WybierzKolor;

    void Image1Click();
    void Image2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void odswiez();
    std::optional<velmo::TColor> wybierz(velmo::TColor start);
};

// "Wybór wyświetlanych okresów": a check list of period names; the checked ones are displayed.
class TOOkrZaawWyborWysw : public QDialog
{
    Q_OBJECT
public:
    explicit TOOkrZaawWyborWysw(QWidget *parent = nullptr);

    int Wynik = 0;
    QListWidget *Ekran = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

namespace velmo {
void registerPeriodDialogShots();
}
