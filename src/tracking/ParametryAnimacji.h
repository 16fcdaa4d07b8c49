#pragma once

#include "core/TColor.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

// The settings of following vehicles on the outside map program: the part of the screen where the
// outside map shows (four margins), the refresh period, the colour of the exported frame, the
// frame scale and the address line of the group view. One 228-byte record of
// "KonfAnimacjab.bic"; its reserved fields are written with their defaults and kept as read.
class TParametryAnimacji
{
public:
    static constexpr int kRozmiar = 228;

    TParametryAnimacji();

    std::int32_t Okres = 15; // seconds
    std::int32_t MarginesL = 50, MarginesP = 50, MarginesG = 100, MarginesD = 100;
    velmo::TColor KolorRamki = velmo::kolorRGB(128, 0, 128);
    std::int32_t Skala = 100;
    bool Lokalizacja = true;

    // The work area, computed after loading and after "OK" (not stored).
    QRect ObszarRoboczy;

    static QString Plik(); // "<program folder>KonfAnimacjab.bic"
    // Defaults, then the file's record (a missing, short or unreadable file keeps the defaults).
    void Wczytaj();
    // False (after a beep) when the file could not be written; the file stays as it was.
    bool Zapisz() const;
    void UstawDomyslne();
    QByteArray Bajty() const;
    bool UstawBajty(const QByteArray &bajty);

    void ObliczObszar(const QSize &ekran);
    // A margin's arrow: `ktory` 0 left, 1 right, 2 top, 3 bottom; `kierunek` +1 for the arrow
    // pointing right or down, -1 for left or up. Every arrow moves its edge of the work area in
    // its own direction by a fiftieth of the screen width (at least 1); margins stay within
    // 1..the screen width (left, right) or height (top, bottom).
    void PrzesunMargines(int ktory, int kierunek, const QSize &ekran);
    // The period button a stored period selects: 5, 10, 15 or 30.
    static int PrzyciskOkresu(std::int32_t okres);

private:
    QByteArray m_bajty; // the whole record, reserved fields as read
};
