#pragma once

#include "reporting/output/GridModel.h"
#include "reporting/output/ParyKolorow.h"

#include <QByteArray>

#include <array>

// The colour pairs with which the trips report paints its rows: 24 pairs, the only record of
// "evrprzejkol.bic" (192 bytes; an older file holds the first 21 pairs in 168 bytes).
struct TRekKoloryPrzej
{
    static constexpr int kLiczbaPar = 24;
    static constexpr int kRozmiar = kLiczbaPar * 8;
    static constexpr int kRozmiarStary = 21 * 8;

    std::array<TParaKolorow, kLiczbaPar> pary{};

    enum : int {
        Jazda = 0,
        Postoj = 1,
        Zatrzymanie = 2,
        Obszar = 3,
        BrakDanych = 4,
        PrzejazdUlica = 5,
        MaxRPM = 6,
        MaxV = 7,
        Tankowanie = 8,
        Ubytek = 9,
        MaxTemp = 10,
        MinTemp = 11,
        Para12 = 12, // no editor
        AktywWe = 13,
        DeaktywWe = 14,
        KrajInOut = 15,
        Para16 = 16, // no editor
        PomiarOkresowy = 17,
        PoczatekDnia = 18,
        KoniecDnia = 19,
        RQ1Info = 20,
        Pojazd = 21,
        Komponent = 22,
        Faktura = 23,
    };

    QByteArray bajty() const { return velmo::pary::Bajty(pary); }
    velmo::grid::RowColours kolory(int para) const;
    friend bool operator==(const TRekKoloryPrzej &, const TRekKoloryPrzej &) = default;
};

const std::array<OpisParyKolorow, TRekKoloryPrzej::kLiczbaPar> &OpisyParKolorowPrzej();

namespace EV_Przej_OpcjeKol {
inline constexpr char kPlik[] = "evrprzejkol.bic";
// The defaults; the text colour of "Pojazd" stays as it is.
void Domyslne(TRekKoloryPrzej &tabela);
// Defaults first; then the file's 192-byte record, or else its older 168-byte one over the first
// 21 pairs; the defaults again when neither can be read.
void Wczytaj(TRekKoloryPrzej &tabela);
// Replaces the file with the table; false (the file as it was) when it could not be written.
bool Zapisz(const TRekKoloryPrzej &tabela);
} // namespace EV_Przej_OpcjeKol
