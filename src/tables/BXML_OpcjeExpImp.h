#pragma once

#include "tables/TabelaSynchronizowana.h"

#include <array>

// A named set of report options that the server uses for the periodic reports it produces: up to
// 101 integers and 101 short texts, owned by an account number (SN).
struct TRekBXML_OpcjeExpImp : TRekNaglowekXML
{
    std::array<std::int32_t, 101> I{}; // I_000..I_100
    std::array<QString, 101> S;        // S_000..S_100, 64 each
    QString S_PS;                      // 20
};

inline std::int32_t indexKey(const TRekBXML_OpcjeExpImp &r)
{
    return r.XID;
}

// "OpcjeExpImp.xml", tag "OpExpImp", kind 8, sorted by NAZWA, then SN. Export only; deletions by
// identifiers or by the owner's number.
class TOBXML_OpcjeExpImp : public velmo::SyncedTable<TRekBXML_OpcjeExpImp>
{
public:
    explicit TOBXML_OpcjeExpImp(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kLiczbaOpcji = 101, kTekst = 64, kPS = 20;

    void InicjujRekord(TRekBXML_OpcjeExpImp &r) const;
    TRekBXML_OpcjeExpImp *ZnajdzOpcje(const QString &name, std::int32_t owner) const;
    // The set of the name and owner; a new one is added and the table saved at once.
    TRekBXML_OpcjeExpImp *ZnajdzLubDodaj(const QString &name, std::int32_t owner);
    static QString NazwaParametrowRaportuOkr(const QString &name, std::int32_t n);
    void OznaczZmienioneWlasciciela(std::int32_t owner);
    int UsunNaSerwerzeWgId(const std::vector<TRekBXML_OpcjeExpImp *> &lista);
    int UsunNaSerwerzeWgSN(const QString &klucz) { return usunNaSerwerzeSN(klucz); }

    int WyslijNaSerwer(const std::vector<TRekBXML_OpcjeExpImp *> *lista) override;

    static bool Porownaj(const TRekBXML_OpcjeExpImp &a, const TRekBXML_OpcjeExpImp &b);

protected:
    void zapiszRekord(const TRekBXML_OpcjeExpImp &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_OpcjeExpImp> czytajRekord(velmo::LinieBloku block) const override;
};
