#pragma once

#include "core/TColor.h"
#include "tables/TabelaSynchronizowana.h"

#include <optional>
#include <vector>

// One checkpoint of a route plan: an area (its server id) to be visited, with arrival and
// departure counted in minutes from midnight of the plan's first day (-1: none).
struct TRekBXML_Checkpoint
{
    std::int32_t I_O = 0;  // the area's server id
    std::int32_t I_P = 0;  // arrival, day x 1440 + minute; -1 start point
    std::int32_t I_K = 0;  // departure; -1 end point; equal to the arrival: no limit
    std::int32_t I_S = 0;  // allowed lateness, minutes
    std::int32_t I_Z = 0;  // allowed delay, minutes
    QString S_A, S_B, S_C; // descriptions, 64 each
    std::int32_t I_D = 0;  // maximum distance from the previous checkpoint, km; 0 no limit
};

// A named, reusable day's (or days') work of checkpoints; plans belong to the whole account.
struct TRekBXML_PlanTras : TRekNaglowekXML
{
    velmo::TColor I_KT = velmo::kolorRGB(255, 255, 128); // background colour
    velmo::TColor I_KN = velmo::kKolorCzarny;            // text colour
    // the checkpoints in plan order; absent when the plan never had any
    std::optional<std::vector<TRekBXML_Checkpoint>> Checkpointy;
    QString S_K1;          // spare text, 64
    bool I_KO = false;     // plan without times
    std::int32_t I_LD = 0; // days of a plan without times
    // not stored: the id before an export of the synchronisation list, and the import's mark of
    // a plan the server sent
    std::int32_t PoprzedniXID = 0;
    bool NaSerwerze = false;
};

inline std::int32_t indexKey(const TRekBXML_PlanTras &r)
{
    return r.XID;
}

namespace velmo {

// The export both route-plan tables share: the records' lines sent, then the R lines' ids taken
// by the id each record was sent with (renumbered records go to the end of the table, in the
// order of the lines, when the whole table was sent), then the stamps of the records changed
// here, a record still without a server id taking that of the R line of its whole name. The
// table is saved only when anything changed. 1 when there was nothing to send, 0 on a failure.
template<class T>
int eksportujPlanyLubKalendarz(SyncedTable<T> &t, const std::vector<T *> *lista,
                               bool tylkoZmienione,
                               const std::function<void(TekstRekordu &, const T &)> &zapisz,
                               const std::function<bool()> &zapiszTabele,
                               const std::function<void(const QString &)> &blad)
{
    if (t.TypTabeli == 0)
        return 0;
    try {
        std::vector<T *> records;
        if (lista) {
            records = *lista;
        } else {
            records.reserve(t.Rekordy.size());
            for (const auto &r : t.Rekordy)
                records.push_back(r.get());
        }
        TekstRekordu out;
        bool anySent = false;
        for (T *r : records) {
            if (tylkoZmienione && !(r->XMODDATA > r->XDATA))
                continue;
            zapisz(out, *r);
            anySent = true;
        }
        if (!out.ok()) {
            blad(out.blad());
            return 0;
        }
        if (!anySent)
            return 1;
        QList<QByteArray> lines = out.linie();
        QList<QByteArray> answerR;
        TDateTime stamp = 0;
        const int status
                = ExpImpXML::EksportujRekordy(t.TypTabeli, t.Znacznik, lines, answerR, stamp);
        if (status != 200)
            return status;

        bool changed = false;
        // the first record of the list, not yet taken, that carried the id sent
        std::unordered_map<std::int32_t, std::vector<T *>> byXid;
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            byXid[(*it)->XID].push_back(*it);
        std::vector<T *> taken;
        for (const QByteArray &v : answerR) {
            const std::int32_t sentId = ExpImpXML::IdWyslanyZR(v);
            if (sentId == 0)
                continue;
            auto f = byXid.find(sentId);
            if (f == byXid.end() || f->second.empty())
                continue;
            T *r = f->second.back();
            f->second.pop_back();
            r->XID = ExpImpXML::IdSerweraZR(v);
            taken.push_back(r);
            changed = true;
        }
        if (!lista && !taken.empty()) {
            std::unordered_map<const T *, size_t> order;
            for (size_t i = 0; i < taken.size(); ++i)
                order.emplace(taken[i], i);
            std::vector<std::unique_ptr<T>> rest, moved(taken.size());
            rest.reserve(t.Rekordy.size());
            for (auto &r : t.Rekordy) {
                auto f = order.find(r.get());
                if (f == order.end())
                    rest.push_back(std::move(r));
                else
                    moved[f->second] = std::move(r);
            }
            for (auto &r : moved)
                rest.push_back(std::move(r));
            t.Rekordy = std::move(rest);
            t.Indeks.posortowany = false;
        }

        std::optional<QHash<QByteArray, std::int32_t>> byName;
        for (T *r : records) {
            if (!(r->XMODDATA > r->XDATA))
                continue;
            r->XDATA = stamp;
            r->XMODDATA = stamp;
            changed = true;
            if (r->XID > 0)
                continue;
            if (!byName) {
                byName.emplace();
                for (const QByteArray &v : answerR)
                    if (const auto name = ExpImpXML::NazwaZR(v); name && !byName->contains(*name))
                        byName->insert(*name, ExpImpXML::IdSerweraZR(v));
            }
            const auto f = byName->constFind(bajtyPola(r->NAZWA, kNazwaNaglowka));
            if (f != byName->constEnd())
                r->XID = f.value();
        }
        if (changed && !zapiszTabele())
            return 0;
        return status;
    } catch (...) {
        return 0;
    }
}

// SN, then NAZWA as cp1250 bytes: the order of both route-plan tables.
bool mniejszySnNazwa(const TRekNaglowekXML &a, const TRekNaglowekXML &b);

} // namespace velmo

// "PlanyTras.xml", tag "PLANTRASY", kind 3, sorted by SN, then NAZWA. Each window that shows
// plans works on an instance of its own and reloads it after another window saved.
class TOBXML_PlanyTras : public velmo::SyncedTable<TRekBXML_PlanTras>
{
public:
    explicit TOBXML_PlanyTras(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kNazwa = 40, kTekst = 64;
    // positions are written with three digits
    static constexpr std::size_t kMaksCheckpointow = 1000;
    static constexpr velmo::TColor kKolorNowego = velmo::kolorRGB(255, 255, 128);
    static constexpr velmo::TColor kKolorBezTla = 16777215;

    void InicjujRekord(TRekBXML_PlanTras &r) const;
    std::unique_ptr<TRekBXML_PlanTras> NowyRekord() const;
    std::int32_t NoweLokalneXID() const { return NowyIdLokalny(); }
    static void ZwolnijCheckpointy(std::vector<TRekBXML_Checkpoint> &lista) { lista.clear(); }
    static void KopiujCheckpointy(std::vector<TRekBXML_Checkpoint> &cel,
                                  const std::vector<TRekBXML_Checkpoint> &zrodlo)
    {
        cel = zrodlo;
    }
    // The first plan whose name equals the text ignoring letter case; -1 when none.
    int IndeksWgNazwy(const QString &nazwa) const;
    int IndeksWgXID(std::int32_t xid) const;
    TRekBXML_PlanTras *PlanWgXID(std::int32_t xid) const;

    int WyslijNaSerwer(const std::vector<TRekBXML_PlanTras *> *lista) override;
    // The import also gives the calendar the server's id of every local plan that an import
    // matched by its name, so that the days assigned to it keep their plan.
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override;
    int OdswiezRekordZSerwera(TRekBXML_PlanTras &r) override;
    int UsunNaSerwerze(const std::vector<TRekBXML_PlanTras *> &lista) override;

    static bool Porownaj(const TRekBXML_PlanTras &a, const TRekBXML_PlanTras &b)
    {
        return velmo::mniejszySnNazwa(a, b);
    }

protected:
    void zapiszRekord(const TRekBXML_PlanTras &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_PlanTras> czytajRekord(velmo::LinieBloku block) const override;
    void przejmij(TRekBXML_PlanTras &local, TRekBXML_PlanTras &&server) override;
};
