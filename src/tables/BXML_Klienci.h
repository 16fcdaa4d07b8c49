#pragma once

#include "tables/TabelaSynchronizowana.h"

#include <array>

// One address of a client; it counts when its city is not empty, and its coordinates stay 0, 0
// until it is geocoded.
struct TRekLokalizacjaKlienta
{
    QString S_KR;              // country, 40
    QString S_MI;              // city, 40
    QString S_UL;              // street, 40
    QString S_NRD;             // house or flat number, 16
    QString S_KOD;             // postal code, 10
    QString S_KN1;             // contact phone 1, 16
    QString S_KN2;             // contact phone 2, 16
    double F_LA = 0, F_LO = 0; // latitude, longitude in degrees
};

// A customer of the fleet owner with up to eleven addresses (locations 0 to 10).
struct TRekKlient : TRekNaglowekXML
{
    static constexpr int kLokalizacje = 11;
    QString S_NRT; // phone, 20
    QString S_OP;  // description, 60, may hold line breaks
    std::array<TRekLokalizacjaKlienta, kLokalizacje> L;
};

inline std::int32_t indexKey(const TRekKlient &r)
{
    return r.XID;
}

// "Klienci.xml", tag "KLIENT", kind 22, sorted by server id (the local ids -1, -2 ... first).
class TOBXML_Klienci : public velmo::SyncedTable<TRekKlient>
{
public:
    explicit TOBXML_Klienci(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kSN = 10001;
    static constexpr int kTelefon = 20, kOpis = 60, kKraj = 40, kMiasto = 40, kUlica = 40,
                         kNrDomu = 16, kKod = 10, kKontakt = 16;

    // Serial 10001, created and changed now, never sent, the next local id, all else empty.
    std::unique_ptr<TRekKlient> NowyRekord() const;
    std::int32_t NastepnyLokalnyId() const { return NowyIdLokalny(); }

    // 200 done, 1 nothing to send, 0 no table kind or an error, else the server's status. With
    // `wszystkie` every given record is sent (nil: the table's), else only those changed here.
    int EksportujKlientow(const std::vector<TRekKlient *> *lista, bool wszystkie);
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;
    int UsunNaSerwerze(const std::vector<TRekKlient *> &lista) override;
    // Every client record of the account on the server, by the clients' serial.
    int UsunWszystkieNaSerwerze();

    TRekKlient *KlientWgId(std::int32_t xid) const;

    static bool Porownaj(const TRekKlient &a, const TRekKlient &b) { return a.XID < b.XID; }

    // The record text (the file's and the server's form) and its reader.
    QByteArray TekstRekordu(const TRekKlient &r) const;
    std::unique_ptr<TRekKlient> RekordZTekstu(QByteArrayView text) const;

protected:
    void zapiszRekord(const TRekKlient &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekKlient> czytajRekord(velmo::LinieBloku block) const override;
};
