#pragma once

#include "core/TColor.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The options of the fuel dispenser report ("Opcje"), the whole file "evrpdystopcje.bin" of the
// program folder: one record of 68 bytes, little-endian:
//   per weekday d (0 Monday .. 6 Sunday) at 8·d: byte highlight flag, 3 bytes padding, int32
//   colour (red in the low byte); 56 int32 fuel price per litre in hundredths; 60 int32 reserved
//   (100000, never read); 64 byte use the system's odometers; 65..67 padding.
struct TRekEVRpDystOpcje
{
    static constexpr int kRozmiar = 68;
    static constexpr const char *kNazwaPliku = "evrpdystopcje.bin";
    static constexpr std::int32_t kDomyslnaCena = 587;
    static constexpr std::int32_t kDomyslneZarezerwowane = 100000;

    std::array<bool, 7> WyrDni{}; // cb1 .. cb7
    std::array<velmo::TColor, 7> KoloryDni{
            velmo::kolorRGB(30, 144, 255), velmo::kolorRGB(255, 255, 0),
            velmo::kolorRGB(0, 255, 255),  velmo::kolorRGB(192, 0, 192),
            velmo::kolorRGB(0, 255, 0),    velmo::kolorRGB(255, 192, 255),
            velmo::kolorRGB(255, 0, 0)};
    std::int32_t Cena = kDomyslnaCena; // hundredths of the currency per litre
    std::int32_t Zarezerwowane = kDomyslneZarezerwowane;
    bool LKMSystem = true; // cbLKMSystem

    friend bool operator==(const TRekEVRpDystOpcje &, const TRekEVRpDystOpcje &) = default;

    static QString Plik(); // "<program folder>evrpdystopcje.bin"
    QByteArray Bajty() const;
    // False (and the record untouched) when fewer than 68 bytes are given.
    bool UstawBajty(const QByteArray &b);
    // The record of the file; a missing, unreadable or short file gives the defaults (false then).
    bool Wczytaj();
    // Replaces the file through a temporary one; false when it was not written (the previous file
    // then stays whole; `blad`, when given, says why).
    bool Zapisz(QString *blad = nullptr) const;

    // The weekday of a moment as the record's index: Monday 0 .. Sunday 6.
    static int DzienTygodnia(double czas);
    // The highlight colour of a moment's weekday, or -1 when that weekday is not highlighted.
    velmo::TColor KolorDnia(double czas) const;

    // The price as the edit holds it: "5.87".
    static QString TekstCeny(std::int32_t cena);
    // The edit's text read as a decimal number ("," or "."), 0 when empty or no number, times 100
    // rounded half to even.
    static std::int32_t CenaZTekstu(const QString &tekst);
    // Money of an amount in tenths of a litre at the price: hundredths, truncated.
    std::int64_t Koszt(std::int64_t dziesiateLitra) const
    {
        return dziesiateLitra * Cena / 10;
    }
};
