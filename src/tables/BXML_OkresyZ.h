#pragma once

#include "tables/OgolnaBazaXML.h"

// One coloured item of an advanced period, laid over the 168 hours of a week.
struct TRekPozycjaOkresu
{
    QString PNZ;                  // name, 40
    std::int32_t PKN = 0;         // text colour (0 when unreadable)
    std::int32_t PKT = 16777215;  // background colour (white when unreadable)
    QByteArray POG;               // the pattern as hexadecimal text, 84
};

// A vehicle a period is assigned to.
struct TRekPojazdOkresu
{
    std::int32_t SN = 0;
    char Znak = 'X';
};

inline std::int32_t indexKey(const TRekPojazdOkresu &r)
{
    return r.SN;
}

// A named advanced period ("Okresy zaawansowane"): items and the vehicles it applies to.
struct TRekOkresyZ
{
    std::int32_t ID = 0; // the key
    QString NZ;          // name, 40
    std::vector<TRekPozycjaOkresu> Pozycje;
    TRekListaIndeks<TRekPojazdOkresu> Pojazdy; // indexed by serial number

    TRekOkresyZ() = default;
    TRekOkresyZ(const TRekOkresyZ &other);
    TRekOkresyZ &operator=(const TRekOkresyZ &other);
    TRekOkresyZ(TRekOkresyZ &&) noexcept = default;
    TRekOkresyZ &operator=(TRekOkresyZ &&) noexcept = default;
};

inline std::int32_t indexKey(const TRekOkresyZ &r)
{
    return r.ID;
}

// "OkresyZ.xml", tag "OKRES", sorted by ID. The periods editor sends the table with commands of
// its own in this record text.
class TOBXML_OkresyZ : public velmo::RecordTable<TRekOkresyZ>
{
public:
    explicit TOBXML_OkresyZ(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kNazwa = 40, kWzor = 84;

    void InicjujRekord(TRekOkresyZ &r) const { r = TRekOkresyZ{}; }
    TRekOkresyZ *OkresWgId(std::int32_t id) const;
    std::int32_t NajwiekszeId() const;
    static void WyczyscPozycje(TRekOkresyZ &r) { r.Pozycje.clear(); }
    QByteArray RekordNaTekst(const TRekOkresyZ &r) const;
    std::unique_ptr<TRekOkresyZ> RekordZLinii(const QList<QByteArray> &lines) const
    {
        return TekstDoRekordu(lines);
    }

    static bool Porownaj(const TRekOkresyZ &a, const TRekOkresyZ &b) { return a.ID < b.ID; }

protected:
    void zapiszRekord(const TRekOkresyZ &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekOkresyZ> czytajRekord(velmo::LinieBloku block) const override;
};
