#pragma once

#include "tables/TabelaSynchronizowana.h"

#include <cstdint>

// One fuel purchase of the farm: the day bought and the price per litre. The name is the
// creation stamp as table date text and is the entry's key in the editor.
struct TRekCenaPaliwaRolnicze : TRekNaglowekXML
{
    TDateTime dataZakupu = 0; // D_ZD, a whole day
    double cena = 0;          // I_CEN, per litre; stored in hundredths
};

// "CenyPaliwaRolnicze.xml", tag "CENYPALIW_ROLN", kind 25, sorted by purchase date. Each user
// creates, loads and frees its own instance.
class TOQarn_BXML_CenaPaliwaRolnicze : public velmo::SyncedTable<TRekCenaPaliwaRolnicze>
{
public:
    explicit TOQarn_BXML_CenaPaliwaRolnicze(QObject *parent = nullptr,
                                            const QString &folder = QString());

    // SN 0, every stamp and date 0, no name, price 0, XMODDATA now.
    void InicjujRekord(TRekCenaPaliwaRolnicze &r) const;
    std::unique_ptr<TRekCenaPaliwaRolnicze> NowyRekord() const;

    // The position of the record with that server id, -1 when none.
    int IndeksXID(std::int32_t xid) const;
    // The position of the first record whose name equals the text ignoring case, -1 when none.
    int IndeksNazwy(const QString &nazwa) const;

    // The price in force on a day: that of the last record, in the table's order, whose purchase
    // day is not later than the day; 0 before the first purchase. The table must be sorted.
    double CenaWDniu(TDateTime dzien) const;

    // Sends the records changed here since their last exchange (1 when none is).
    int WyslijNaSerwer(const std::vector<TRekCenaPaliwaRolnicze *> *lista) override;
    // Takes the server's records as the two choices of ExpImpXML.cfg say.
    int PobierzZmianyZSerwera(const QString &filtr, TDateTime od, TDateTime do_) override;
    // Deletes on the server the records that have a server id (200 without a request when none
    // has); the local records stay.
    int UsunNaSerwerze(const std::vector<TRekCenaPaliwaRolnicze *> &lista) override;

    static bool Porownaj(const TRekCenaPaliwaRolnicze &a, const TRekCenaPaliwaRolnicze &b);

protected:
    void zapiszRekord(const TRekCenaPaliwaRolnicze &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekCenaPaliwaRolnicze> czytajRekord(velmo::LinieBloku block) const override;
};
