#pragma once

#include "tables/TabelaSynchronizowana.h"

#include <cstdint>

// One implement of one vehicle: a virtual input of the vehicle (an input pattern such as a
// sprayer switched on) or a component that can be attached to it, with the working width that
// turns the distance driven with it into worked area.
struct TRekKompRolniczy : TRekNaglowekXML
{
    std::int32_t szerokosc = 0;    // I_SZ, working width in centimetres; 0 = not set
    std::int32_t linie = 0;        // I_LI, expected input bits of the virtual input (0: component)
    std::int32_t maska = 0;        // I_MA, input mask of the virtual input (0: component)
    std::uint8_t zKomponentu = 0;  // 1 when made from a component (not written)
    std::int32_t idKomponentu = 0; // I_ID, the component's identifier; 0 for a virtual input
};

inline std::int32_t indexKey(const TRekKompRolniczy &r)
{
    return r.SN;
}

// "BazaKomp_temp2.xml", tag "BAZAKOMP", kind 23, sorted by SN, then DATA. Rebuilt from the
// virtual inputs and the components before every use (Qarn_Funkcje::OdbudujKomponentyRolnicze);
// the user only sets widths.
class TOQarn_BXML_KompRolnicze : public velmo::SyncedTable<TRekKompRolniczy>
{
public:
    explicit TOQarn_BXML_KompRolnicze(QObject *parent = nullptr, const QString &folder = QString());

    // SN 0, DATA 0, no name, XMODDATA now, everything else 0.
    void ZerujRekord(TRekKompRolniczy &r) const;
    std::unique_ptr<TRekKompRolniczy> NowyRekord() const;

    // The first row of the vehicle with exactly that name: its position (-1 when none) and its
    // width in centimetres (0 when none).
    int IndeksPrzyrzadu(std::int32_t sn, const QString &nazwa) const;
    std::int32_t SzerokoscPrzyrzadu(std::int32_t sn, const QString &nazwa) const;
    struct TLiczbaPrzyrzadow
    {
        int wejscia = 0;     // rows with I_ID 0 (virtual-input implements)
        int komponenty = 0;  // rows with a component identifier
    };
    TLiczbaPrzyrzadow LiczbaPrzyrzadow(std::int32_t sn) const;
    // The smallest XID of the table (at most 0) minus 1.
    std::int32_t NastepnyLokalnyXID() const { return NowyIdLokalny(); }

    // Sends the rows changed here since their last exchange (1 when none is); matched rows take
    // their server identifiers and move to the end of the list, every row sent takes the
    // answer's stamp.
    int WyslijNaSerwer(const std::vector<TRekKompRolniczy *> *lista) override;
    // Takes the server's rows as the two choices of ExpImpXML.cfg say; rows of a serial that is
    // not a vehicle of the base are dropped.
    int PobierzZmianyZSerwera(const QString &filtr, TDateTime od, TDateTime do_) override;
    // Deletes on the server the rows that have a server identifier (200 without a request when
    // none has).
    int UsunNaSerwerze(const std::vector<TRekKompRolniczy *> &lista) override;

    static bool Porownaj(const TRekKompRolniczy &a, const TRekKompRolniczy &b);

protected:
    void zapiszRekord(const TRekKompRolniczy &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekKompRolniczy> czytajRekord(velmo::LinieBloku block) const override;
};
