#pragma once

#include "tables/TabelaSynchronizowana.h"

#include <array>
#include <vector>

// One visit found in the events: the first and the last event inside the area, and the time the
// vehicle stood still between them.
struct TRekOvrumWizyta
{
    TDateTime Wejscie = 0;
    TDateTime Wyjscie = 0;
    TDateTime Postoj = 0; // a span of days
};

// One planned visit of a partner's plan: the area by its name, the order number and an optional
// time window (-1: none). The rest is computed by the window.
struct TRekOvrumPunkt
{
    static constexpr int kMaksWizyt = 10;

    QString S_PA;                // the area's name, 40
    std::int32_t I_PB = 0;       // order number; the items are kept sorted by it
    TDateTime D_PC = -1;         // start of the visit window
    TDateTime D_PD = -1;         // end of the visit window
    std::int32_t IdObszaru = 0;  // the area's server id, 0 when no local area has the name
    std::int32_t IloscWizyt = 0; // visits found, at most kMaksWizyt
    std::array<TRekOvrumWizyta, kMaksWizyt> Wizyty{};
};

// A partner's plan of a vehicle's day. The plans come from the server only.
struct TRekOvrumPlan : TRekNaglowekXML
{
    std::vector<TRekOvrumPunkt> Punkty;
    TDateTime PierwszyCzas = 0; // the earliest window time of the items, else DATA
    TDateTime OstatniCzas = 0;  // the latest one, else DATA + 23:59
    bool DoUsuniecia = false;   // an import's mark of a plan the server may no longer hold
};

inline std::int32_t indexKey(const TRekOvrumPlan &r)
{
    return r.XID;
}

// "OvrumZlec1.xml", tag "OVRZLC1", kind 9001, sorted by NAZWA. The partner's visit plans reach the
// server from outside; this table only fetches them. Its file never holds records: every window
// starts empty and holds what its own imports brought in this run.
class TOBXML_Ovrum_Zlec : public velmo::SyncedTable<TRekOvrumPlan>
{
public:
    explicit TOBXML_Ovrum_Zlec(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kNazwa = 40;

    void InicjujRekord(TRekOvrumPlan &r) const;
    std::unique_ptr<TRekOvrumPlan> NowyRekord() const;
    // The local plan takes every field of the received one; its items become copies of the
    // received items.
    static void KopiujRekord(TRekOvrumPlan &lokalny, const TRekOvrumPlan &odebrany);

    // Plans are never sent.
    int WyslijNaSerwer(const std::vector<TRekOvrumPlan *> *) override { return 0; }
    // The import of the plans of the vehicles in `klucz` (all for an empty key) whose DATA lies
    // in [od, do_] (a bound of 0 or less is open): a plan held here that the answer no longer
    // holds keeps its contents and gets XID -1. 200 after a successful walk, 0 on a failure,
    // otherwise the server's status.
    int PobierzZmianyZSerwera(const QString &klucz, TDateTime od, TDateTime do_) override;

    static bool Porownaj(const TRekOvrumPlan &a, const TRekOvrumPlan &b);

protected:
    void zapiszRekord(const TRekOvrumPlan &, velmo::TekstRekordu &, velmo::CelTekstu) const override
    {}
    std::unique_ptr<TRekOvrumPlan> czytajRekord(velmo::LinieBloku block) const override;
    void przejmij(TRekOvrumPlan &local, TRekOvrumPlan &&server) override;
};
