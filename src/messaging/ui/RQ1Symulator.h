#pragma once

#include "messaging/RQ1Menu.h"
#include "messaging/RQ1Symulator.h"

#include <QByteArray>
#include <QDialog>
#include <QRect>
#include <QRgb>
#include <QWidget>

#include <array>
#include <cstdint>
#include <map>

class QPlainTextEdit;
class QPushButton;
class QTimer;

// One LCD row of the terminal: a text of 20 character cells drawn as a dot-matrix display, each
// cell 5 dots wide and 8 high (seven for the character, the eighth for the entry cursor), on a
// background inside a sunken bevel. Lit dots take the lit-segment colour, the others the unlit
// one, so an empty cell still shows its faint grid as a real display does.
class TLcdRQ1 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kKomorek = 20;
    static constexpr int kKolumnDot = 5, kWierszyDot = 8;

    explicit TLcdRQ1(QWidget *parent = nullptr);

    // The text shown: cut or padded with spaces to 20 cells.
    void UstawTekst(const QByteArray &tekst);
    const QByteArray &Tekst() const { return m_tekst; }
    void UstawKolory(QRgb tlo, QRgb ramka, QRgb zapalone, QRgb zgaszone);
    QRgb Tlo() const { return m_tlo; }
    QRgb Ramka() const { return m_ramka; }
    QRgb Zapalone() const { return m_zapalone; }
    QRgb Zgaszone() const { return m_zgaszone; }

    // The rectangle of a character cell and of one dot in it (column 0..4, row 0..7).
    QRect Komorka(int i) const;
    QRect Kropka(int komorka, int kolumna, int wiersz) const;
    // The dots of a character: one byte per dot row, bit 4 the leftmost column.
    static std::array<std::uint8_t, kWierszyDot> Wzor(char c);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int kropka() const; // the side of a dot in pixels, from the control's size
    QByteArray m_tekst;
    QRgb m_tlo, m_ramka, m_zapalone, m_zgaszone;
};

// "Symulator": a picture of the terminal (the four LCD rows above its keypad) beside the protocol
// log and the data log of what the system would receive. The simulated central unit ticks on the
// 150 ms timer and the terminal on the 30 ms one; the timers do nothing but call the ticks, so
// tests call the two slots themselves.
class TORQ1Symulator : public QDialog
{
    Q_OBJECT
public:
    // The menu as the terminal's memory holds it: what fits in its 6400 bytes.
    explicit TORQ1Symulator(const TMenuRQ1 &menu, QWidget *parent = nullptr);
    explicit TORQ1Symulator(QByteArray obraz, QWidget *parent = nullptr);
    ~TORQ1Symulator() override;

    // The button of a keypad code (1..18), nullptr for another code.
    QPushButton *Przycisk(std::uint8_t kod) const;

    TSymulatorRQ1 Symulator;
    std::array<TLcdRQ1 *, 4> Lcd{};
    QPlainTextEdit *Memo1 = nullptr; // the protocol log
    QPlainTextEdit *Memo2 = nullptr; // the data log
    QTimer *TiCentralka = nullptr;
    QTimer *TiKlaw = nullptr;
    QPushButton *bZamknij = nullptr;

    // the timers' handlers, called by the tests directly
    void TiCentralkaTimer();
    void TiKlawTimer();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void PokazLcd();
    std::map<std::uint8_t, QPushButton *> m_przyciski;
};

// The menu editor's "Symulator": the window over the image, shown modally and freed on closing.
// The start-up hands it to the editor.
void OtworzSymulatorRQ1(QWidget *owner, const QByteArray &obraz);
