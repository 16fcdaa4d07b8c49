#pragma once

#include "tables/TabelaSynchronizowana.h"

#include <cstdint>
#include <memory>
#include <vector>

// One entry of a list the mobile application offers its users to pick from: just a name with the
// synchronisation fields. `SN` is always 10001; `NAZWA` is a copy of `S_NZ`, made at every write.
struct TRekBXML_AppMobil : TRekNaglowekXML
{
    QString S_NZ; // the name, 40
};
struct TRekBXML_Aktywnosc : TRekBXML_AppMobil
{};
struct TRekBXML_Dzialania : TRekBXML_AppMobil
{};

inline std::int32_t indexKey(const TRekBXML_Aktywnosc &r)
{
    return r.XID;
}
inline std::int32_t indexKey(const TRekBXML_Dzialania &r)
{
    return r.XID;
}

// The twin tables of the mobile application's lists: sorted by XID, exchanged with the server as
// whole tables. No message is shown here: every operation gives a status for its window (200
// done, 1 nothing to send, 0 an exception or kind 0, any other the server's or the transport's).
template<class T>
class TOQarn_BXML_AppMobil : public velmo::SyncedTable<T>
{
public:
    using velmo::SyncedTable<T>::SyncedTable;

    static constexpr std::int32_t kSN = 10001;
    static constexpr int kNazwa = 40;

    // SN 10001, DATA and XMODDATA now, XDATA 0, XID 0, empty names.
    void UstawDomyslne(T &r) const;
    std::unique_ptr<T> NowyRekord() const;

    // The first record of the XID, nil when none; its position, -1 when none.
    T *ZnajdzPoXID(std::int32_t xid) const;
    int IndeksPoXID(std::int32_t xid) const;
    // The first record whose S_NZ equals the name when the letters a-z are compared without
    // regard to case; every other character (Polish letters included) must match exactly.
    T *ZnajdzPoNazwie(const QString &nazwa) const;
    static bool TaSamaNazwa(const QString &a, const QString &b);
    // The smallest XID if it is below 0, else 0, minus 1.
    std::int32_t NoweXID() const { return this->NowyIdLokalny(); }

    // Sends the records of the list (nil: all), every one with `wszystkie`, else the ones changed
    // here since their last exchange. The answer's ids are taken by the ids sent first, then by
    // the names; every record sent takes the answer's stamp as both stamps.
    int WyslijRekordy(const std::vector<T *> *lista, bool wszystkie);
    // The server's table (packed), its changes taken as the two choices of "ExpImpXML.cfg" say;
    // a record new here takes its server stamp as its local one. The SN text and the dates only
    // when given.
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;
    // Deletes on the server the records that have a server id; 200 without a request when none
    // has. The local records stay.
    int UsunNaSerwerze(const std::vector<T *> &lista) override;

    static bool Porownaj(const T &a, const T &b) { return a.XID < b.XID; }

protected:
    void inicjuj(std::string_view klasa, const QString &folder);
    void przedZapisem(T &r) override;
    void zapiszRekord(const T &r, velmo::TekstRekordu &out, velmo::CelTekstu cel) const override;
    std::unique_ptr<T> czytajRekord(velmo::LinieBloku block) const override;
};

// "BazaAktywnosci.xml", tag "AKTYWNOSC", kind 19: the activities.
class TOQarn_BXML_Aktywnosc : public TOQarn_BXML_AppMobil<TRekBXML_Aktywnosc>
{
public:
    explicit TOQarn_BXML_Aktywnosc(QObject *parent = nullptr, const QString &folder = QString());
};

// "BazaDzialan.xml", tag "DZIALANIE", kind 24: the actions.
class TOQarn_BXML_Dzialania : public TOQarn_BXML_AppMobil<TRekBXML_Dzialania>
{
public:
    explicit TOQarn_BXML_Dzialania(QObject *parent = nullptr, const QString &folder = QString());
};

extern template class TOQarn_BXML_AppMobil<TRekBXML_Aktywnosc>;
extern template class TOQarn_BXML_AppMobil<TRekBXML_Dzialania>;
