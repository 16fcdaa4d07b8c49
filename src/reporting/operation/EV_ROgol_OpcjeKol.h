#pragma once

#include "core/TColor.h"
#include "reporting/output/GridModel.h"
#include "reporting/output/ParyKolorow.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The colour pairs with which the operation report paints its rows: 30 pairs of a background and
// a text colour, stored as the only record of "evrogolkol.bic" (240 bytes, no header; pair k at
// byte 8 k, its background first, each colour a little-endian 32-bit Windows colour value).
struct TRekKoloryROgol
{
    static constexpr int kLiczbaPar = 30;
    static constexpr int kRozmiar = kLiczbaPar * 8;

    using Para = TParaKolorow;
    std::array<Para, kLiczbaPar> pary{};

    // Pairs by their place in the table.
    enum : int {
        Jazda = 0,
        Postoj = 1,
        Kolor1 = 2, // ten pairs that tell periods apart: Kolor1 .. Kolor1 + 9
        BrakDanych = 12,
        SaDane = 13,
        MaxRPM = 14,
        MaxV = 15,
        Tankowanie = 16,
        Ubytek = 17,
        MaxTemp = 18,
        MinTemp = 19,
        ZanikZasil = 20,
        AktywWe = 21,
        DeaktywWe = 22,
        KrajInOut = 23,
        SkokLKM = 24,
        SkokLPal = 25,
        PomiarOkresowy = 26,
        RQ1Info = 27,
        KierTacho = 28,
        Komponent = 29,
    };

    QByteArray bajty() const;
    // The first 240 bytes as the table; false (table unchanged) when there are fewer.
    bool ustawBajty(const QByteArray &bytes);
    // The pair as the shared grid paints it.
    velmo::grid::RowColours kolory(int para) const;
    friend bool operator==(const TRekKoloryROgol &, const TRekKoloryROgol &) = default;
};

// The pairs' descriptions as the dialog "Opcje kolorów" shows them.
const std::array<OpisParyKolorow, TRekKoloryROgol::kLiczbaPar> &OpisyParKolorow();

namespace EV_ROgol_OpcjeKol {
inline constexpr char kPlik[] = "evrogolkol.bic";
void KoloryDomyslne(TRekKoloryROgol &tabela);
// Defaults first; the file's first record over them when it can be read whole.
void Wczytaj(TRekKoloryROgol &tabela);
// Replaces the file with the table; false when it could not be written.
bool Zapisz(const TRekKoloryROgol &tabela);
} // namespace EV_ROgol_OpcjeKol
