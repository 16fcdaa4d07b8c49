#pragma once

#include "tables/TabelaSynchronizowana.h"

// One vehicle's day of the route-plan calendar: the plans (their XIDs, local ones included)
// assigned to it.
struct TRekBXML_KalendTras : TRekNaglowekXML
{
    std::int32_t I_P1 = 0; // the day's plan, 0 none
    std::int32_t I_P2 = 0;
    std::int32_t I_P3 = 0;
    std::int32_t I_P4 = 0;
};

inline std::int32_t indexKey(const TRekBXML_KalendTras &r)
{
    return r.SN;
}

// "KalendTras.xml", tag "KALENDTRASY", kind 4, sorted by SN, then NAZWA.
class TOBXML_KalendTras : public velmo::SyncedTable<TRekBXML_KalendTras>
{
public:
    explicit TOBXML_KalendTras(QObject *parent = nullptr, const QString &folder = QString());

    void InicjujRekord(TRekBXML_KalendTras &r) const;
    std::unique_ptr<TRekBXML_KalendTras> NowyRekord() const;
    std::int32_t NoweLokalneXID() const { return NowyIdLokalny(); }
    // Every plan id `stary` of the entries becomes `nowy`; the entries changed get the current
    // time as their local stamp (later than their server stamp). True when any entry changed; the
    // caller sorts and saves.
    bool ZamienIdPlanu(std::int32_t stary, std::int32_t nowy);

    int WyslijNaSerwer(const std::vector<TRekBXML_KalendTras *> *lista) override;
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;
    int OdswiezRekordZSerwera(TRekBXML_KalendTras &r) override;
    int UsunNaSerwerze(const std::vector<TRekBXML_KalendTras *> &lista) override;

    static bool Porownaj(const TRekBXML_KalendTras &a, const TRekBXML_KalendTras &b);

protected:
    void zapiszRekord(const TRekBXML_KalendTras &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_KalendTras> czytajRekord(velmo::LinieBloku block) const override;
};
