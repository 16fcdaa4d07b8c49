#pragma once

#include "messaging/RQ1Lacze.h"

#include <QByteArray>
#include <QRgb>

#include <array>
#include <cstdint>

// The simulated RQ1 terminal apart from its window: the keypad's one-key register, multi-tap
// entry, the 30 ms tick, the frames it takes from and sends to the central unit, and the four LCD
// rows as a model the window draws (the characters, the colours, which row is inverted). The pair
// of devices (TSymulatorRQ1) routes the frames through the two one-frame mailboxes; the window's
// two timers only call its ticks.

// The keypad's codes.
namespace RQ1Klawisze {
inline constexpr std::uint8_t kZero = 10, kSpacja = 11, kKropka = 12; // "0", "SPC", "."
inline constexpr std::uint8_t kGora = 13, kDol = 14, kLewo = 15, kPrawo = 16, kOK = 17,
                              kWstecz = 18;
// The characters of a character key 1..12 in multi-tap order (index 0 the key's own); empty for
// other codes.
QByteArray Znaki(std::uint8_t klawisz);
// The labels beside the keypad: "abc", "def", ... "?()".
const std::array<const char *, 12> &Etykiety();
} // namespace RQ1Klawisze

// One LCD row as the window draws it.
struct TWierszLCD
{
    QByteArray Tekst;                // exactly 20 characters
    QRgb Zapalone = 0, Zgaszone = 0; // lit and unlit segment colours
    bool Odwrocony = false;          // the cursor row's inverted phase
};

class TTerminalRQ1
{
public:
    static constexpr std::uint8_t kKoniec = 255;    // the entry position "end"
    static constexpr std::uint8_t kBezczynny = 255; // the commit counter idle
    static constexpr QRgb kTlo = 0xFFC0BE00u;       // background and bevel, RGB(192,190,0)

    struct TWiersz
    {
        QByteArray Tekst; // at most 20 characters
        std::uint16_t ID = 0;
        std::uint8_t Typ = 0;
        std::int32_t Akcja = 0;
        std::uint8_t DoWyslania = 0; // the mark: a value to send
    };

    explicit TTerminalRQ1(TDziennikRQ1 &dziennik);

    void Resetuj();
    // A keypad press: the code waits in the one-key register for the next tick (a second press
    // before it replaces the first).
    void Nacisnij(std::uint8_t klawisz) { RejestrKlawisza = klawisz; }
    // The one-frame mailbox from the central unit.
    void Odbierz(QByteArray ramka) { m_skrzynka = std::move(ramka); }
    // One 30 ms tick: the frame sent to the central unit in it, empty when none.
    QByteArray Takt();

    // --- state ---
    std::array<TWiersz, 4> Wiersze;
    int Kursor = 0;
    std::uint8_t Pozycja = kKoniec;
    std::uint8_t OstatniKlawisz = 0, IndeksTap = 0, LicznikZatwierdzenia = kBezczynny;
    std::uint8_t RejestrKlawisza = 0;
    std::uint8_t KlawiszDoWyslania = 0; // handed on: the next "Status" carries it
    std::uint8_t Bezczynnosc = 0;       // idle seconds, wrapping
    int LicznikTaktow = 0;
    QByteArray Odebrane; // the screen bytes received so far
    std::uint8_t WskazowkaKursora = 0;
    std::array<TWierszLCD, 4> Lcd; // what the four LCD rows show after the last tick

private:
    void Klawisz(std::uint8_t k);
    void MultiTap(std::uint8_t k);
    void Wpisz(char c); // at the entry position, over the character there or appended
    QByteArray Ramka(QByteArrayView r);
    void Dekoduj();
    void Rysuj();
    std::uint8_t PozycjaWTekscie() const; // "end" as the text's length
    int RodzajKursora() const;

    TDziennikRQ1 &m_dziennik;
    QByteArray m_skrzynka;
};

// The two devices side by side, as the simulator window runs them: the frames each tick sends
// land in the other's mailbox. The window's 150 ms timer calls TaktCentralki, its 30 ms timer
// TaktTerminala.
class TSymulatorRQ1
{
public:
    TSymulatorRQ1();
    // The menu image (what fits in the terminal's memory of 6400 bytes).
    void UstawObraz(QByteArray obraz) { Centralka.UstawObraz(std::move(obraz)); }
    // Both devices reset, as when the window is shown.
    void Resetuj();
    void TaktCentralki();
    void TaktTerminala();

    TDziennikRQ1 Dziennik;
    TCentralkaRQ1 Centralka;
    TTerminalRQ1 Terminal;
};
