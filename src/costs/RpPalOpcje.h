#pragma once

#include "core/TColor.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The options of the cost report ("Opcje"), the whole file "RpPalOpcje.bin" of the program folder:
// one record of 60 bytes, little-endian:
//   0 7 bytes weekday highlight Monday..Sunday, 8 int32 its colour, 12 byte pairs highlighted,
//   13 7 bytes first day of a pair, 20 7 bytes second day, 28 int32 pair colour, 32 byte pairs
//   around holidays, 36 int32 holiday pair colour, 40 byte column "Zużycie wg can", 41 byte
//   column "Tankowania wg systemu", 42..45 the four summary switches, 48 int32 pairing time limit
//   in minutes, 52 int32 litre tolerance of a pair, 56 int32 percentage of a consumption
//   deviation. Bytes 7, 27, 33..35, 46..47 are unused and written as 0.
// The pair, holiday-pair and percentage settings are kept and shown but change no output.
struct TRekRpPalOpcje
{
    static constexpr int kRozmiar = 60;
    static constexpr const char *kNazwaPliku = "RpPalOpcje.bin";
    static constexpr std::int32_t kDomyslnyLimitMinut = 180;
    static constexpr std::int32_t kDomyslnaTolerancja = 10;

    std::array<bool, 7> WyrDni{};                      // cbWyrPN .. cbWyrNd
    velmo::TColor KolorWyr = 255;                      // red
    bool WyrP = false;                                 // cbWyrP
    std::array<bool, 7> WyrP1{};                       // rbWyrP1PN .. rbWyrP1Nd
    std::array<bool, 7> WyrP2{};                       // rbWyrP2Pn .. rbWyrP2Nd
    velmo::TColor KolorPary = 32768;                   // green
    bool WyrPSwieta = false;                           // cbWyrPSwieta
    velmo::TColor KolorSwieta = 65535;                 // yellow
    bool KolZuzCan = true;                             // cbKolZuzCan
    bool KolTankSys = true;                            // cbKolTankSys
    bool PodsPojKosztUsl = true;                       // cbPodsPojKosztUsl: summary kind 2
    bool PodsPojKoszt = true;                          // cbPodsPojKoszt: kind 3
    bool PodsAllKosztUsl = true;                       // cbPodsAllKosztUsl: kind 4
    bool PodsAllKoszt = true;                          // cbPodsAllKoszt: kind 5
    std::int32_t MinCzasPowTank = kDomyslnyLimitMinut; // eMinCzasPowTank
    std::int32_t MaxLPowTank = kDomyslnaTolerancja;    // eMaxLPowTank
    std::int32_t PrcWyr = 0;                           // ePrcWyr

    friend bool operator==(const TRekRpPalOpcje &, const TRekRpPalOpcje &) = default;

    static QString Plik(); // "<program folder>RpPalOpcje.bin"
    QByteArray Bajty() const;
    // False (and the record untouched) when fewer than 60 bytes are given.
    bool UstawBajty(const QByteArray &b);
    // The record of the file; a missing, unreadable or short file gives the defaults (false then).
    bool Wczytaj();
    // Replaces the file through a temporary one; false when it was not written (the previous file
    // then stays whole; `blad`, when given, says why).
    bool Zapisz(QString *blad = nullptr) const;

    // An option typed as a whole number ("180", " 20 "); the default when it is not one.
    static std::int32_t LiczbaOpcji(const QString &tekst, std::int32_t domyslna);
};
