#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The thresholds and switches of the older trips report, the only record of "rpprzejazdow.bic"
// (28 bytes, little-endian).
struct TRekOpcjeRPPrzejazdow
{
    static constexpr int kRozmiar = 28;
    std::int32_t MinCzasGrupy = 5;   // minutes of a stop group; not in the dialog
    std::int32_t ProgPredkosci = 5;  // km/h
    bool NieWykrywajZatrzyman = false;
    bool InformacjaOPozycji = true;
    bool Ulice = true;
    bool Jednolity = true;
    std::int32_t ZrodloDystansu = 2; // 1 "Dane" (DS1), 2 the device counter (DS2), 3 "Tacho" (DS3)
    std::int32_t MinCzasPostoju = 1;
    std::int32_t MinCzasZatrzymania = 1;
    bool Identyfikacja = false;

    static QString Plik(); // "<program folder>rpprzejazdow.bic"
    QByteArray Bajty() const;
    bool UstawBajty(const QByteArray &b);
    // WczytajOpcje: the record; a missing or short file gives the defaults, written back at once.
    void Wczytaj();
    // ZapiszOpcje: false (after a beep) when the file was not written.
    bool Zapisz() const;
};
