/*
 * Declares a widget that is also a tracking window for the registry. Vehicle states come in
 * through the OknoSledzenia overrides, and the window keeps one logic object for its whole life,
 * which callers reach through Logika().
 */
#pragma once

#include "tracking/PojazdVL.h"
#include "tracking/ZarzadzanieSledzeniem.h"

#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QLCDNumber;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

// "Pojazd": the live state of one vehicle. The registry opens it as window kind 4 and hands it
// the vehicle's states; what it shows and sends is its logic's (TPojazdVLLogika), this holds the
// controls.
class TOPojazdVL : public QWidget, public velmo::sledzenie::OknoSledzenia
{
    Q_OBJECT
public:
    explicit TOPojazdVL(QWidget *parent = nullptr);
    // Takes the logic's services from the caller, so the window can be built on services other
    // than those of the plain constructor.
    explicit TOPojazdVL(TPojazdVLLogika::TUslugi uslugi, QWidget *parent = nullptr);
    ~TOPojazdVL() override;

    QObject *Obiekt() override { return this; }
    void NowyStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &stan) override;
    void Pokaz() override;
    void UstawPojazd(std::int32_t idPojazdu) override;

    TPojazdVLLogika &Logika() { return *m_logika; }
    void Tim500msTimer();
    void FormShow();

    QLineEdit *ePojazd;
    QPushButton *GWyb, *GZglos, *GWielpoz, *GMapa, *GEdycja, *Button8, *Button9, *Button1, *Button2;
    QLabel *lStatus, *ImStatus, *lInfoAlarm, *lSzer, *lDlug, *lDataRam, *LCzasRam, *lPLZG, *lOper;
    // The empty braces start these arrays as null pointers; the plain pointer members around them
    // have no such default.
    std::array<QLCDNumber *, 4> lcdZeg{};
    std::array<QLabel *, 4> lPozZeg{}, lPozZegOpis{};
    QLCDNumber *lcdkm, *lcdKMzer;
    QLabel *lcdOstaniKontakt;
    QTabWidget *Strony;
    QPlainTextEdit *Opis;
    QLabel *lMarka, *lKolor, *lRejestracja, *lStanGps, *lKierowca, *lObszar, *lNaczepa, *lKomponent;
    QTableWidget *ePomiar07, *eRQ1;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void zbuduj();
    void rysujIkony();
    // Sole owner of the logic. Logika() dereferences it without a test, so it must stay set as
    // long as callers can reach the window.
    std::unique_ptr<TPojazdVLLogika> m_logika;
    QTimer *Tim500ms;
    bool m_pokazane = false;
};
