#pragma once

#include "core/StartupSequence.h"
#include "tracking/ParametryAnimacji.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TKolorSwatch;

// The frame of the work area over the screen while the margins are set: a frameless window of
// its own that lets every click through and draws only the frame.
class TRamkaObszaru : public QWidget
{
    Q_OBJECT
public:
    TRamkaObszaru();
    void Pokaz(const QRect &obszar, const QRect &ekran);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QRect m_obszar;
};

// "Parametry pracy animacji": the settings of following vehicles on the outside map program. Made
// once at start (`OParametryAnimacji`); the group views read `Dane` directly.
class TOParametryAnimacji : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOParametryAnimacji(QWidget *parent = nullptr);
    ~TOParametryAnimacji() override;

    TParametryAnimacji Dane;

    // The screen's size (tests set their own).
    std::function<QSize()> RozmiarEkranu;
    // The colour dialog preset to a colour; tests replace it.
    std::function<std::optional<velmo::TColor>(velmo::TColor)> WybierzKolor;
    // Whether the screen pixel under the cursor can be read ("Wskaż kursorem"); no desktop
    // control exists yet, so the button stays disabled.
    bool OdczytEkranuDostepny = false;

    void FormShow();
    void MarginesClick(int ktory, int kierunek);
    void OkresClick(int sekundy);
    void KolorZPol(); // leaving eR, eG or eB
    void ImKolorDblClick();
    void Button1Click(); // "OK"
    void Button3Click(); // "Pokaż"
    void Timer1Timer();
    int Odliczanie() const { return m_odliczanie; }
    bool RamkaWidoczna() const;

    QLabel *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr, *Label20 = nullptr,
           *Label21 = nullptr, *Label22 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
    QToolButton *sbColor = nullptr;
    QToolButton *sbO5 = nullptr, *sbO10 = nullptr, *sbO15 = nullptr, *sbO30 = nullptr;
    QCheckBox *cbLokalizacja = nullptr;
    QWidget *udMarL = nullptr, *udMarP = nullptr, *udMarG = nullptr, *udMarD = nullptr;
    TKolorSwatch *ImKolor = nullptr;
    QLineEdit *eR = nullptr, *eG = nullptr, *eB = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void pokazKolor();
    void zaznaczOkres();
    void pokazRamke(int tykniecia);
    QSize ekran() const;

    TRamkaObszaru *m_ramka = nullptr;
    int m_odliczanie = 0;
};

extern TOParametryAnimacji *OParametryAnimacji;
