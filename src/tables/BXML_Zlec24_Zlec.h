#pragma once

#include "core/TColor.h"
#include "tables/BXML_Zlec24_Trasy.h"
#include "tables/TabelaSynchronizowana.h"

#include <QStringList>

#include <optional>

// One daily order: a day, a vehicle, a driver, a route of named areas with planned times, the
// load, a colour and the sub-accounts that may see it.
struct TRekBXML_Zlec24_Zlec : TRekNaglowekXML
{
    std::int32_t GRP = 0; // group number the server may send; read, never written
    TDateTime D_UTW = 0;  // creation time
    QString S_NTR;        // route name, 64
    QString S_NKR;        // driver, 64
    QString S_NCP;        // trailer, 20
    QString S_TEL;        // driver's phone, 20
    QStringList Ladunek;  // load lines "name|capacity|weight"
    QString S_OPS;        // description, 64
    std::vector<TRekPunktTrasyZlec24> Punkty;
    std::vector<TRekSublicencjaTrasy> Sublicencje;
    std::int32_t I_CLR = velmo::kolorRGB(46, 227, 114); // colour in the week view
    std::int32_t I_GCK = 0;                             // cycle group, 0 none
    std::int32_t I_GNC = 0; // number within the cycle, 0 the order the cycle was made from
    // not stored: the vehicle's name the synchronisation window shows, its selection mark (1
    // selected), and the import's mark of an order the server did not send back
    QString NazwaPojazdu;
    std::int32_t Zaznaczony = 0;
    std::int32_t BrakNaSerwerze = 0;
};

inline std::int32_t indexKey(const TRekBXML_Zlec24_Zlec &r)
{
    return r.XID;
}

// "Zlec24Zlec.xml", tag "ZLEC24ZLC", kind 10, sorted by NAZWA as bytes. Every window of daily
// orders works on the one instance the week view loads.
class TOBXML_Zlec24_Zlec : public velmo::SyncedTable<TRekBXML_Zlec24_Zlec>
{
public:
    explicit TOBXML_Zlec24_Zlec(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kTekst = 64, kKrotki = 20, kNazwaSublicencji = 40;
    // positions of points and sub-licences are read from two digits of their tags
    static constexpr std::size_t kMaksPozycji = 100;
    // a batched delete sends the orders from the current one up to 100 further, inclusive
    static constexpr std::size_t kPaczkaUsuwania = 101;
    static constexpr velmo::TColor kKolorNowego = velmo::kolorRGB(46, 227, 114);
    static constexpr velmo::TColor kKolorZrealizowanego = velmo::kolorRGB(0, 128, 0);

    // The base load; every load ends with NaprawPowtorzoneXID.
    bool WczytajZlecenia() { return Wczytaj(); }

    void InicjujRekord(TRekBXML_Zlec24_Zlec &r) const;
    std::unique_ptr<TRekBXML_Zlec24_Zlec> NowyRekord() const;
    static void InicjujPunkt(TRekPunktTrasyZlec24 &p);
    // "nnnnn/yyyy": the first free number counting the orders of the record's year.
    void NadajNumer(TRekBXML_Zlec24_Zlec &r) const;
    // Orders sharing a server id all become local ones (sent again as new); true when any did.
    bool NaprawPowtorzoneXID();
    int IndeksWgXID(std::int32_t xid) const;
    int IndeksRekordu(const TRekBXML_Zlec24_Zlec *r) const { return PozycjaRekordu(r); }
    std::int32_t NowyNumerCyklu() const;
    bool CzySaKopieCykliczne(std::int32_t grupa, std::int32_t numer) const;
    // Deletes the cycle's copies after `numer` on the server, then here; the caller saves.
    void UsunKopieCykliczne(std::int32_t grupa, std::int32_t numer);
    static void KopiujRekord(TRekBXML_Zlec24_Zlec &target, const TRekBXML_Zlec24_Zlec &source);
    // Sorts the table and gives repeated numbers "/1", "/2"...; true when a number changed.
    bool UnikalneNumery();
    // Why the order cannot be written (a list longer than its tags can number), or nothing.
    static std::optional<QString> BladDlugosci(const TRekBXML_Zlec24_Zlec &r);

    int WyslijNaSerwer(const std::vector<TRekBXML_Zlec24_Zlec *> *lista) override;
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;
    int UsunNaSerwerze(const std::vector<TRekBXML_Zlec24_Zlec *> &lista) override;
    // Deletion in batches of 101 under the step window; the number of orders in batches the
    // server accepted.
    int UsunNaSerwerzePaczkami(const std::vector<TRekBXML_Zlec24_Zlec *> &lista);

    static bool Porownaj(const TRekBXML_Zlec24_Zlec &a, const TRekBXML_Zlec24_Zlec &b)
    {
        return velmo::bajtyPola(a.NAZWA, velmo::kNazwaNaglowka)
               < velmo::bajtyPola(b.NAZWA, velmo::kNazwaNaglowka);
    }

protected:
    void zapiszRekord(const TRekBXML_Zlec24_Zlec &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_Zlec24_Zlec> czytajRekord(velmo::LinieBloku block) const override;
    void poWczytaniu() override;
    void przejmij(TRekBXML_Zlec24_Zlec &local, TRekBXML_Zlec24_Zlec &&server) override;
};
