#pragma once

#include "tables/TabelaSynchronizowana.h"

// One free-text note per vehicle, shared with the other workstations of the account.
struct TRekBXML_NotkaPoj : TRekNaglowekXML
{
    QString S_TR; // the note, with line breaks; at most 1023 characters after reading
};

inline std::int32_t indexKey(const TRekBXML_NotkaPoj &r)
{
    return r.SN;
}

// "NotkiPoj.xml", tag "NOTKIPOJ", kind 7, sorted by SN, then DATA.
class TOBXML_NotkiPoj : public velmo::SyncedTable<TRekBXML_NotkaPoj>
{
public:
    explicit TOBXML_NotkiPoj(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kNotkaKodowana = 1024, kNotka = 1023, kCzesc = 64;
    // The fixed date of every note, 2001-01-01 00:00.
    static TDateTime DataNotki();

    void InicjujRekord(TRekBXML_NotkaPoj &r) const;
    std::unique_ptr<TRekBXML_NotkaPoj> NowyRekord() const;
    TRekBXML_NotkaPoj *NotkaPojazdu(std::int32_t sn) const;
    TRekBXML_NotkaPoj *NotkaPojazduZIndeksu(std::int32_t sn) const;
    void UsunDuplikatyPojazdow();

    int WyslijNaSerwer(const std::vector<TRekBXML_NotkaPoj *> *lista) override;
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;

    static bool Porownaj(const TRekBXML_NotkaPoj &a, const TRekBXML_NotkaPoj &b);

protected:
    void zapiszRekord(const TRekBXML_NotkaPoj &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_NotkaPoj> czytajRekord(velmo::LinieBloku block) const override;
};
