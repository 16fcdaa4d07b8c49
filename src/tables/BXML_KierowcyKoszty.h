#pragma once

#include "tables/TabelaSynchronizowana.h"

#include <cstdint>
#include <memory>
#include <vector>

// One charge of one driver for one month: a fine, a damage or an advance that the per-diem
// settlement adds with its sign. `SN` is always 10001 and `NAZWA` always empty (written, never
// read): a charge has no key of its own besides its server id.
struct TRekKierowcyKoszty : TRekNaglowekXML
{
    std::int32_t I_KID = 0; // the driver's I_ID in the drivers table; -1: no driver found
    std::int32_t I_KW = 0;  // amount in grosze
    QString S_TM;           // topic, 64
    QString S_UW;           // notes, 64
    QString S_OB;           // charging party, 32
    std::int32_t I_MI = 0;  // month 1..12
    std::int32_t I_RK = 0;  // year, four digits
};

inline std::int32_t indexKey(const TRekKierowcyKoszty &r)
{
    return r.XID;
}

// "KierowcyKoszty.xml", tag "KIEROWCA_KOSZT", kind 18. The table has no order: records stay in
// the order they were loaded and added, so that row i of the charges editor is record i.
class TOBXML_KierowcyKoszty : public velmo::SyncedTable<TRekKierowcyKoszty>
{
public:
    explicit TOBXML_KierowcyKoszty(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr std::int32_t kSN = 10001;
    static constexpr int kTemat = 64, kUwagi = 64, kObciazajacy = 32;

    // SN 10001, empty name, DATA and XMODDATA now, XDATA 0, XID 0, everything else 0 or empty.
    void InicjujRekord(TRekKierowcyKoszty &r) const;
    std::unique_ptr<TRekKierowcyKoszty> NowyRekord() const;

    // Appends records made outside the table (an import) each under its own local id: the one
    // NowyIdLokalny gives after the previous append, so no two of them share an id.
    void DopiszImportowane(std::vector<std::unique_ptr<TRekKierowcyKoszty>> rekordy);

    // The sum in PLN of the driver's charges of the month and year of `data`, accumulated in
    // single precision.
    float SumaMiesiaca(std::int32_t idKierowcy, TDateTime data) const;

    // Sends the records of the list (nil: the whole table) that are forced or changed here since
    // their last exchange: 1 when none is, 0 on an error, otherwise the export's status. A record
    // at XID 0 takes a local id of its own first. On 200 each record takes its own server id and
    // the answer's stamp as both stamps.
    int WyslijNaSerwer(const std::vector<TRekKierowcyKoszty *> *lista, bool wymus);
    int WyslijNaSerwer(const std::vector<TRekKierowcyKoszty *> *lista) override
    {
        return WyslijNaSerwer(lista, false);
    }
    // Takes the server's charges as the two choices of ExpImpXML.cfg say; new ones go to the end.
    // The table is not saved here: its window saves it.
    int PobierzZmianyZSerwera(const QString &filtr, TDateTime od, TDateTime do_) override;
    // The server's version of one charge, in its place, in sync; the table is saved.
    int OdswiezRekordZSerwera(TRekKierowcyKoszty &rekord) override;
    // Deletes on the server the records that have a server id (200 without a request when none
    // has); the local records stay.
    int UsunNaSerwerze(const std::vector<TRekKierowcyKoszty *> &lista) override;
    int UsunRekordNaSerwerze(TRekKierowcyKoszty &rekord);

    // The record text of one charge (its block, lines ending in CR LF).
    QByteArray RekordDoTekstu(const TRekKierowcyKoszty &r) const;
    // One block's lines read into a new record.
    std::unique_ptr<TRekKierowcyKoszty> TekstDoRekordu(velmo::LinieBloku block) const;

protected:
    void zapiszRekord(const TRekKierowcyKoszty &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekKierowcyKoszty> czytajRekord(velmo::LinieBloku block) const override;
};
