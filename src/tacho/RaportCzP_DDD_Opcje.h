#pragma once
// The colours of the working-time report from card files: ten pairs (text colour, background),
// the first five for the activities in the day charts, the last five for the limit summary rows
// by kind, kept in "rapczaspracyddd.bic" of the program folder as ten records of 8 bytes (text
// colour, then background, each a little-endian int32), without a header.
#include "core/TColor.h"

#include <QByteArray>
#include <QString>

#include <array>

struct TParaKolorowCzP_DDD
{
    velmo::TColor Tekst = 0;
    velmo::TColor Tlo = 0;
    friend bool operator==(const TParaKolorowCzP_DDD &, const TParaKolorowCzP_DDD &) = default;
};

class TKoloryCzP_DDD
{
public:
    static constexpr int kLiczba = 10;
    static constexpr int kRekord = 8;
    static constexpr int kRozmiar = kLiczba * kRekord;
    // the entries in file order
    enum Wpis {
        Jazda,
        Praca,
        Odpoczynek,
        Dostepnosc,
        Nieznane,
        JazdaCiagla,
        JazdaDzienna,
        JazdaTygodniowa,
        OdpoczynekDzienny,
        OdpoczynekTygodniowy
    };
    using Pary = std::array<TParaKolorowCzP_DDD, kLiczba>;

    // Until something is read every entry is 0: black on black.
    Pary Biezace{};

    // Black text on each entry's own background.
    static Pary Domyslne();
    static QString Plik();
    static QByteArray Bajty(const Pary &pary);

    // The whole records the file holds, up to ten, replace the first entries; the rest keep 0.
    // Without the file the entries take the defaults and the file is written with them at once.
    // A file that exists but cannot be read leaves the defaults in use, logs it and is kept.
    void Wczytaj();
    // Replaces the file with the ten pairs (through a temporary file). A failed write keeps the
    // old file, logs a line in the error log and returns false; the pairs stay in use.
    bool Zapisz() const;
    // An entry's pair; black on black for a number outside 0..9.
    TParaKolorowCzP_DDD Para(int wpis) const;
};
