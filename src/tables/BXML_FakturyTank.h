#pragma once

#include "tables/TabelaSynchronizowana.h"

// One refuelling of a vehicle: time, litres, odometer, place, cost and currency, fuel kind.
struct TRekBXML_FakTank : TRekNaglowekXML
{
    TDateTime D_ZD = 0;
    std::int32_t I_L = 0;                  // litres, whole part
    std::int32_t I_LS = 0;                 // litres, hundredths
    QString S_PAL = QStringLiteral("ON");  // fuel kind, 6
    std::int32_t I_KST = 0;                // cost in hundredths
    QString S_WAL = QStringLiteral("PLN"); // currency, 6
    std::uint8_t I_TKP = 0;                // 1 to a full tank, 2 from zero
    std::int32_t I_LKM = 0;                // odometer, km
    std::int32_t I_LPL = 0;                // fuel-consumption counter, tenths of a litre
    std::int32_t I_PPL = 0;                // computed fuel level, tenths of a litre
    QString S_ADR;                         // 64
    QString S_INF;                         // 64
    std::int32_t NrWiersza = 0;            // not stored: the row in the fuel invoices window
};

inline std::int32_t indexKey(const TRekBXML_FakTank &r)
{
    return r.XID;
}

// "FakTank.xml", tag "FAKTANK", kind 1, sorted by SN, then DATA. NAZWA is "SN;yyyy-mm-dd hh:mm:ss".
class TOBXML_FakTank : public velmo::SyncedTable<TRekBXML_FakTank>
{
public:
    explicit TOBXML_FakTank(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kKod = 6, kTekst = 64;
    // The background import's window: 90 days back, 30 days ahead.
    static constexpr double kOknoWstecz = 90, kOknoNaprzod = 30;

    void InicjujRekord(TRekBXML_FakTank &r) const;
    std::unique_ptr<TRekBXML_FakTank> NowyRekord() const;
    static QString NazwaFaktury(std::int32_t sn, TDateTime data);
    int IndeksNazwy(const QString &name) const;
    void FakturyPojazduWOkresie(std::int32_t sn, std::vector<TRekBXML_FakTank *> &lista,
                                TDateTime od, TDateTime do_) const;
    static double Litry(const TRekBXML_FakTank &r);
    static void UstawLitry(TRekBXML_FakTank &r, double litry);

    // The import of the background import: only the invoices whose DATA lies in the window are
    // taken from the server; with `bezLokalnych` the window is emptied first (the records outside
    // it always stay).
    int PobierzOkno(TDateTime od, TDateTime do_, bool bezLokalnych);

    int WyslijNaSerwer(const std::vector<TRekBXML_FakTank *> *lista) override;
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;
    int OdswiezRekordZSerwera(TRekBXML_FakTank &r) override;
    int UsunNaSerwerze(const std::vector<TRekBXML_FakTank *> &lista) override;
    int UsunNaSerwerzePaczkami(const std::vector<TRekBXML_FakTank *> &lista);

    static bool Porownaj(const TRekBXML_FakTank &a, const TRekBXML_FakTank &b);

protected:
    void zapiszRekord(const TRekBXML_FakTank &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_FakTank> czytajRekord(velmo::LinieBloku block) const override;
};

// The litres of an invoice, as the reports read them.
double LitryFaktury(const TRekBXML_FakTank &r);
