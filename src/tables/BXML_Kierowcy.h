#pragma once

#include "tables/TabelaSynchronizowana.h"

#include <array>
#include <utility>

// One driver: the identifier that device events carry, names, five description lines, validity,
// type and identification kind, cost rates and the login of the remote application.
struct TRekKierowcy : TRekNaglowekXML
{
    std::int32_t I_ID = 0; // the key
    QString S_NZ;          // first name, 40
    QString S_T1;          // telephone, 20
    std::array<QString, 5> S_OP; // S_OP1..S_OP5, 40 each
    QString S_NW;          // surname, 40
    TDateTime D_AO = 0;    // active from
    TDateTime D_AD = 0;    // active to
    std::int32_t I_TK = 0; // 0 "Kierowca", 1 "Uczeń", 2 "Uczeń 2", 3 "Operator"
    std::int32_t I_TI = 0; // 0 "Identyfikator", 1 "Tacho"
    QString S_LG;          // login, 32
    QString S_HS;          // password, 32, clear in memory
    std::int32_t I_KK1 = 0, I_KK2 = 0, I_KK3 = 0; // cost rates in hundredths
    TDateTime OstatniaAktywnosc = 0; // from the server's driver list; memory only
    // A placeholder the name cache made for a driver the table does not know (named after a
    // card name or "Kierowca:<n>"); memory only, never saved.
    bool Zastepczy = false;

    // The protected form last written or read for the password, reused while it is unchanged.
    mutable QString hsChronione;
    mutable QString hsJawne;
};

inline std::int32_t indexKey(const TRekKierowcy &r)
{
    return r.I_ID;
}

// A tachograph-card driver as the vehicle list reports it (the name with " T" appended).
struct TKierowcaTacho
{
    std::int32_t Id = 0;
    QString Nazwa;
    TDateTime Data = 0;
};

// The drivers of the customer, "Kierowcy.xml" (tag "KIEROWCA", kind 6), sorted by I_ID.
class TOBXML_Kierowcy : public velmo::SyncedTable<TRekKierowcy>
{
public:
    explicit TOBXML_Kierowcy(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kNazwa = 40, kTelefon = 20, kOpis = 40, kLogin = 32, kHaslo = 32;

    void InicjujRekord(TRekKierowcy &r) const;
    std::unique_ptr<TRekKierowcy> NowyRekord() const;

    bool WczytajINapraw();
    bool ZapiszBezZastepczych();
    int WyslijZmiany(const std::vector<TRekKierowcy *> *lista, bool wszystkie);

    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;
    int OdswiezRekordZSerwera(TRekKierowcy &r) override;
    int UsunNaSerwerze(const std::vector<TRekKierowcy *> &lista) override;

    TRekKierowcy *KierowcaWgId(std::int32_t id) const;
    TRekKierowcy *KierowcaWgNazwy(const QString &name) const;
    static bool CzyZastepczy(const TRekKierowcy &r);
    // The name an unknown driver goes by: "Kierowca:" and his number.
    static bool NazwaZastepcza(const QString &nazwa);
    void UsunZastepczych();
    void NadajIdLokalne();
    static std::pair<QString, QString> PodzielNazwe(const QString &full);
    // Merges the tachograph-card drivers of the source set below (or the given ones).
    void ScalZKierowcamiSerwera();
    void ScalZKierowcamiSerwera(const std::vector<TKierowcaTacho> &drivers);
    void UzupelnijZSerwera() { ScalZKierowcamiSerwera(); }
    void SortujWgNazwy();
    void SortujWgNazwiska();
    void SortujWgId();
    bool UsunPowtorzoneId();

    // Where the tachograph-card drivers come from: the start-up installs the names of the server
    // access's last vehicle list (the server access lies above the tables); without a source
    // there are none.
    static void ustawZrodloKierowcowTacho(std::function<std::vector<TKierowcaTacho>()> source);

    static bool Porownaj(const TRekKierowcy &a, const TRekKierowcy &b);

protected:
    void zapiszRekord(const TRekKierowcy &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekKierowcy> czytajRekord(velmo::LinieBloku block) const override;
    void przedZapisem(TRekKierowcy &r) override { r.NAZWA = r.S_NZ; }
    bool pominWPliku(const TRekKierowcy &r) const override
    {
        return m_bezZastepczych && CzyZastepczy(r);
    }
    void przejmij(TRekKierowcy &local, TRekKierowcy &&server) override;

private:
    void nowyLokalny(TRekKierowcy &r, std::int32_t &least);
    bool m_bezZastepczych = false;
};
