#pragma once

#include "core/RoboczeGeometria.h"
#include "tables/OgolnaBazaXML.h"

#include <array>
#include <optional>

// One point of a daily-order route, and of a daily order: the area to visit, planned times, whether
// the order is carried out there, the distance from the previous point and a description.
struct TRekPunktTrasyZlec24
{
    QString S_PA;          // area name, 64
    TDateTime D_PB = -1;   // planned arrival, -1 not set
    TDateTime D_PC = -1;   // planned departure
    bool I_PD = false;     // the point where the order is carried out
    std::int32_t I_PE = 0; // km from the previous point
    QString S_PF;          // description, 64
    // points the route editor adds for computing distances; not stored
    std::int32_t LiczbaPosrednich = 0;
    std::array<velmo::MicroPoint, 8> Posrednie{};
    // centre of the point's area in degrees (longitude, latitude), found while a corridor or the
    // route editor needs it; both 0 when unknown; not stored
    double SrodekDl = 0;
    double SrodekSz = 0;
};

// A sub-account allowed to use a route.
struct TRekSublicencjaTrasy
{
    std::int32_t I_SA = 0;
    QString S_SB; // 40
};

// The points ("S_PA00" .. "S_PF00") and sub-licences ("I_SA00", "S_SB00") of a block, as the
// daily-order routes and the daily orders write and read them; positions have two digits.
namespace Zlec24Listy {

inline constexpr int kTekst = 64, kNazwaSublicencji = 40;

// The refusal of lists longer than two-digit positions can number: `rekord` names the record
// ("Trasa \"...\"" / "Zlecenie \"...\""), `punktow` its points ("punktów" / "punktów trasy").
std::optional<QString> BladDlugosci(const QString &rekord, const QString &punktow,
                                    std::size_t punkty, std::size_t sublicencje);

void Zapisz(const std::vector<TRekPunktTrasyZlec24> &punkty,
            const std::vector<TRekSublicencjaTrasy> &sublicencje, velmo::TekstRekordu &out);

// Reads them line by line: points in the order in which their positions first appear (a change
// of position starts the next point), sub-licences at their positions.
class TCzytnik
{
public:
    // True when the tag is a point's or a sub-licence's: taken, or skipped when its position
    // does not read.
    bool Czytaj(QByteArrayView tag, QByteArrayView value, std::vector<TRekPunktTrasyZlec24> &punkty,
                std::vector<TRekSublicencjaTrasy> &sublicencje);
    // The last point, after the block's last line.
    void Zakoncz(std::vector<TRekPunktTrasyZlec24> &punkty);

private:
    std::optional<TRekPunktTrasyZlec24> m_punkt;
    std::optional<std::size_t> m_pozycja;
};

} // namespace Zlec24Listy

struct TRekBXML_Zlec24_Trasa : TRekNaglowekXML
{
    std::int32_t I_IDK = -1; // the route's corridor (its XID), -1 none
    std::vector<TRekPunktTrasyZlec24> Punkty;
    std::vector<TRekSublicencjaTrasy> Sublicencje;
};

inline std::int32_t indexKey(const TRekBXML_Zlec24_Trasa &r)
{
    return r.XID;
}

// "Zlec24Trasy.xml", tag "ZLEC24TR", kind 9, sorted by NAZWA; kept locally only.
class TOBXML_Zlec24_Trasy : public velmo::RecordTable<TRekBXML_Zlec24_Trasa>
{
public:
    explicit TOBXML_Zlec24_Trasy(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kTekst = Zlec24Listy::kTekst,
                         kNazwaSublicencji = Zlec24Listy::kNazwaSublicencji;
    // Positions in the tags have two digits.
    static constexpr std::size_t kMaksPozycji = 100;

    void InicjujRekord(TRekBXML_Zlec24_Trasa &r) const;
    std::unique_ptr<TRekBXML_Zlec24_Trasa> NowyRekord() const;
    int IndeksNazwy(const QString &name) const;
    static void KopiujListy(TRekBXML_Zlec24_Trasa &target, const TRekBXML_Zlec24_Trasa &source);
    static void ZwolnijPunkty(TRekBXML_Zlec24_Trasa &r) { r.Punkty.clear(); }
    static void ZwolnijSublicencje(TRekBXML_Zlec24_Trasa &r) { r.Sublicencje.clear(); }
    // Why the route cannot be written (a list longer than its tags can number), or nothing.
    static std::optional<QString> BladDlugosci(const TRekBXML_Zlec24_Trasa &r);

    static bool Porownaj(const TRekBXML_Zlec24_Trasa &a, const TRekBXML_Zlec24_Trasa &b)
    {
        return velmo::bajtyPola(a.NAZWA, velmo::kNazwaNaglowka)
               < velmo::bajtyPola(b.NAZWA, velmo::kNazwaNaglowka);
    }

protected:
    void zapiszRekord(const TRekBXML_Zlec24_Trasa &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_Zlec24_Trasa> czytajRekord(velmo::LinieBloku block) const override;
};
