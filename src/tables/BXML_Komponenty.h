#pragma once

#include "tables/TabelaSynchronizowana.h"

#include <array>

// A component that can be attached to a vehicle: a trailer, a farm implement.
struct TRekKomponenty : TRekNaglowekXML
{
    std::int32_t I_RD = 0; // identification kind: 0 Dallas, 1 trailer identifier, 2 RFID
    std::int32_t I_ID = 0; // the identifier the device reports (24 bits used)
    std::int32_t I_GR = 0; // group
    std::int32_t I_TP = 0; // type: 0 "Naczepa", 1 "Komponent rolniczy"
    std::array<QString, 4> S_K; // categories S_K1..S_K4, 64 each
    QString S_WN1;          // 20
};

inline std::int32_t indexKey(const TRekKomponenty &r)
{
    return r.XID;
}

namespace BXML_Komponenty {
// "Naczepa", "Komponent rolniczy", otherwise empty.
QString NazwaRodzaju(std::int32_t rodzaj);
}

// "Komponenty.xml", tag "KOMPONENT", kind 20, sorted by XID, with a second index by identifier and
// kind through which device data name the attached components.
class TOBXML_Komponenty : public velmo::SyncedTable<TRekKomponenty>
{
public:
    explicit TOBXML_Komponenty(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kKategoria = 64, kWN1 = 20;

    void InicjujRekord(TRekKomponenty &r) const;
    std::unique_ptr<TRekKomponenty> NowyRekord() const;

    bool WczytajZIndeksem();
    bool ZapiszZIndeksem();
    void ZbudujIndeks();
    int WyslijZmiany(const std::vector<TRekKomponenty *> *lista, bool wszystkie);
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;
    int UsunNaSerwerze(const std::vector<TRekKomponenty *> &lista) override;

    // The component of the code: kind in the top 8 bits, identifier in the low 24.
    TRekKomponenty *KomponentWgKodu(std::int32_t kod) const;
    // "DL", "IN" or "RF" by kind, the identifier (6 upper-case hex digits of its low 24 bits, or
    // decimal), "G" and the group.
    static QString KodKomponentu(const TRekKomponenty &r, bool hex);
    // The components of the given kind attached to a vehicle: data items 59 (kind 1 only), 60,
    // 61 and 62 of its current data, read through `item` (0 when absent).
    void PodlaczoneKomponenty(const std::function<std::int64_t(int item)> &item,
                              std::int32_t rodzaj, std::vector<TRekKomponenty *> &list) const;
    QString NazwyPodlaczonych(const std::function<std::int64_t(int item)> &item,
                              std::int32_t rodzaj) const;

    const TRekIndeksWsk<TRekKomponenty> &IndeksIdentyfikatorow() const { return m_indeksId; }

    static bool Porownaj(const TRekKomponenty &a, const TRekKomponenty &b) { return a.XID < b.XID; }

protected:
    void zapiszRekord(const TRekKomponenty &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekKomponenty> czytajRekord(velmo::LinieBloku block) const override;
    void przedUsunieciem(const TRekKomponenty *r) override;
    void poOproznieniu() override;

private:
    TRekIndeksWsk<TRekKomponenty> m_indeksId;
};
