#pragma once

#include "tables/OgolnaBazaXML.h"

#include <array>

// What this workstation adds to a vehicle of the server: name, categories, symbol, information
// positions, input alarms, the driver's telephone. Exists only here (kind 0).
struct TRekPojazdy
{
    std::int32_t SN = 0; // the key
    QString NAZWA;       // 40
    std::int32_t IK = 0;  // first icon word of the symbol
    std::int32_t IKL = 0; // second icon word
    std::array<QString, 4> K; // K1..K4, 20 each
    // ZP1..ZP4: the data shown in information positions 1 to 4 (0 "Brak" .. 14 "Wilgotność")
    std::array<std::uint8_t, 4> ZP{};
    QString TK1;           // 20
    std::int32_t ALW = 0;  // bit n: alarm on input n + 1 (up to input 12)
};

// "Pojazdy.xml", tag "POJAZD", sorted by SN.
class TOBXML_Pojazdy : public velmo::RecordTable<TRekPojazdy>
{
public:
    explicit TOBXML_Pojazdy(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kNazwa = 40, kKategoria = 20, kTelefon = 20;

    TRekPojazdy *PojazdWgSN(std::int32_t sn) const;
    void InicjujRekord(TRekPojazdy &r) const { r = TRekPojazdy{}; }

    static bool Porownaj(const TRekPojazdy &a, const TRekPojazdy &b) { return a.SN < b.SN; }

protected:
    void zapiszRekord(const TRekPojazdy &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekPojazdy> czytajRekord(velmo::LinieBloku block) const override;
};
