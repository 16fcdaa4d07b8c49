#pragma once

#include "core/DateTime.h"
#include "core/ListaIndeks.h"
#include "core/StartupSequence.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

class TOBXML_FakTank;
struct TRekBXML_FakTank;
class TOWarstwaBaz;

// The estimate of one vehicle whose device reports a fuel-use counter (litres used so far)
// rather than a tank level.
struct TRekStanPaliwa
{
    std::int32_t SN = 0;
    std::int32_t IdPojazdu = 0;
    std::int32_t RodzajLicznika = 0; // KSY31's low word; kept, not used by the estimate
    TDateTime Czas = 0;              // when the estimate was last set or advanced; 0 = none
    double Licznik = 0;              // the counter reading the estimate belongs to, litres
    double Paliwo = 0;               // the fuel estimated in the tank, litres, never below 0
};

inline std::int32_t indexKey(const TRekStanPaliwa &r)
{
    return r.SN;
}

// How much fuel is in a vehicle's tank now: the level after its last invoiced refuel less what
// the counter grew since. Only invoices that carry the counter at the refuel (I_LPL above 0,
// filled by the server) count; a vehicle with none has no estimate (-1). One instance,
// `OLPal_StanPal`, made at start-up.
//
// The invoices come from the local table and, once per run, the server's changes of the last 60
// days. That load is never made inside the caller: the live lists ask while painting a cell, so
// the first question that needs the invoices queues the load and answers -1 (unknown) until it
// has run; `FakturyWczytane` then tells the windows to paint again.
class TOLPal_StanPal : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOLPal_StanPal(QObject *parent = nullptr);
    ~TOLPal_StanPal() override;

    void creationHandler() override { DataModuleCreate(); }
    void DataModuleCreate();
    void DataModuleDestroy();

    // The estimated litres of the vehicle whose counter reads `licznik` at `czas`; -1 unknown.
    double StanPaliwa(std::int32_t sn, double licznik, TDateTime czas);
    // Forgets one vehicle's estimate (an invoice of it was added or changed); a loaded invoice
    // table is read again from its local file first.
    void ZerujPojazd(std::int32_t sn);

    bool Zajety() const { return m_zajety; }
    const TRekListaIndeks<TRekStanPaliwa> &Stany() const { return m_stany; }

    // --- what tests and the start-up replace ---------------------------------------------------
    // The vehicle base the entries are built from (OWarstwaBaz unless set).
    std::function<const TOWarstwaBaz *()> baza;
    // Loads the invoice table: by default its local file, the server's changes from 60 days ago
    // to now, and the save.
    std::function<void(TOBXML_FakTank &)> ladowanie;
    std::function<TDateTime()> teraz;
    // The folder of the invoice table (the program's table folder when empty).
    QString folderTabeli;

    // Runs a queued load now (tests; the event loop does it otherwise).
    void WczytajFakturyTeraz();

Q_SIGNALS:
    // The invoices were loaded: estimates that answered -1 meanwhile may be known now.
    void FakturyWczytane();

private:
    void zbudujListe();
    void zaplanujWczytanie();
    const TRekBXML_FakTank *ostatniaFaktura(std::int32_t sn, TDateTime czas) const;

    TRekListaIndeks<TRekStanPaliwa> m_stany;
    bool m_zbudowana = false;
    bool m_zajety = false;
    bool m_zaplanowane = false;
    std::unique_ptr<TOBXML_FakTank> m_faktury;
};

extern TOLPal_StanPal *OLPal_StanPal;
