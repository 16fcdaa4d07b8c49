#pragma once

#include "core/Oglowny.h"
#include "tables/ExpImpXML.h"
#include "tables/KatalogTabel.h"
#include "tables/OgolnaBazaXML.h"

#include <QHash>

#include <unordered_map>
#include <unordered_set>

namespace velmo {

// Which side wins when an import finds a record changed on both sides of the last exchange.
enum class RegulaImportu {
    ZachowajLokalne, // server changed: take it; changed here: keep the local fields
    WgOpcji,         // as ExpImpXML.cfg says
    SerwerWygrywa,   // the server's version whenever the stamps differ
};

// The exchange with the server of a table whose records begin with the common header: the
// common algorithms of export, import, refresh and deletion that each synchronised table runs
// with its own choices.
template<class T>
class SyncedTable : public RecordTable<T>
{
    static_assert(std::is_base_of_v<TRekNaglowekXML, T>);

public:
    using RecordTable<T>::RecordTable;

    // The typed server operations; a table without one answers 0 at once.
    virtual int WyslijNaSerwer(const std::vector<T *> * /*lista, nil: all*/) { return 0; }
    virtual int OdswiezRekordZSerwera(T & /*rekord*/) { return 0; }
    virtual int UsunNaSerwerze(const std::vector<T *> & /*lista*/) { return 0; }

protected:
    struct Eksport
    {
        bool tylkoZmienione = false; // only records changed here since the last exchange
        bool znacznikEksportu = false; // the background import skips this workstation's export
        std::function<bool()> zapisz;  // the table's saving routine (default Zapisz)
        // the R values' identifiers read without a sign (tables whose names hold a ";")
        bool idBezZnaku = false;
    };

    struct Import
    {
        RegulaImportu regula = RegulaImportu::ZachowajLokalne;
        bool spakowane = false;
        // after taking the server's version, XMODDATA becomes the current time (the record will
        // be exported again) instead of XDATA
        bool modDataTeraz = false;
        // a server record that the table does not take (placeholders, unknown vehicles)
        std::function<bool(const T &)> przyjmij;
        // the second key of the local match, nullopt for a record without one
        std::function<std::optional<QByteArray>(const T &)> drugiKlucz;
        // the local record is the first one, in list order, matching either key (instead of the
        // identifier first, then the second key)
        bool jedenPrzebieg = false;
        std::function<void(T &)> dopasowany;
        // after the walk of a successful answer; true when it changed the table
        std::function<bool()> poPrzejsciu;
        std::function<bool()> zapisz;
    };

    bool zapiszTabele(const std::function<bool()> &zapisz)
    {
        return zapisz ? zapisz() : this->Zapisz();
    }

    // The export (WyslijNaSerwer): 0 for kind 0 or an error, 1 when nothing was to be
    // sent, otherwise the export's status. Export marks are set only after 200, with the
    // export's stamp: the background import then skips the kind only while the server's stamp
    // is not later than this workstation's own change.
    int eksportuj(const std::vector<T *> *lista, const Eksport &o)
    {
        if (this->TypTabeli == 0)
            return 0;
        try {
            std::vector<T *> records;
            if (lista) {
                records = *lista;
            } else {
                records.reserve(this->Rekordy.size());
                for (const auto &r : this->Rekordy)
                    records.push_back(r.get());
            }
            TekstRekordu out;
            std::vector<T *> sent;
            for (T *r : records) {
                if (o.tylkoZmienione && !(r->XMODDATA > r->XDATA))
                    continue;
                this->przedZapisem(*r);
                this->zapiszRekord(*r, out, CelTekstu::Serwer);
                sent.push_back(r);
            }
            if (!out.ok()) {
                this->zglosBlad(out.blad());
                return 0;
            }
            if (sent.empty())
                return 1;
            QList<QByteArray> lines = out.linie();
            QList<QByteArray> answerR;
            TDateTime stamp = 0;
            const int status = ExpImpXML::EksportujRekordy(this->TypTabeli, this->Znacznik, lines,
                                                           answerR, stamp);
            if (status != 200)
                return status;

            // identifier pass: the record that carried the identifier sent gets the server's
            std::unordered_map<std::int32_t, std::vector<T *>> byXid;
            for (auto it = records.rbegin(); it != records.rend(); ++it)
                byXid[(*it)->XID].push_back(*it); // last in list order at the back
            std::vector<T *> taken;
            // the answer's lines already given to a record: each line goes to one record only
            std::vector<bool> lineTaken(size_t(answerR.size()), false);
            for (qsizetype li = 0; li < answerR.size(); ++li) {
                const QByteArray &v = answerR[li];
                const std::int32_t sentId = o.idBezZnaku ? ExpImpXML::IdWyslanyZRBezZnaku(v)
                                                         : ExpImpXML::IdWyslanyZR(v);
                if (sentId == 0)
                    continue;
                auto f = byXid.find(sentId);
                if (f == byXid.end() || f->second.empty())
                    continue;
                T *r = f->second.back();
                f->second.pop_back();
                r->XID = o.idBezZnaku ? ExpImpXML::IdSerweraZRBezZnaku(v)
                                      : ExpImpXML::IdSerweraZR(v);
                lineTaken[size_t(li)] = true;
                taken.push_back(r);
            }
            if (!lista && !taken.empty())
                przeniesNaKoniec(taken);

            // stamp pass; a record still without an identifier takes that of the first line of
            // its whole name that no record took yet. An empty name matches nothing, and an
            // identifier another record of the table holds is never handed out, so no two
            // records end up under one server identifier.
            std::optional<QHash<QByteArray, std::vector<qsizetype>>> byName;
            std::unordered_set<std::int32_t> held;
            for (T *r : sent) {
                r->XDATA = stamp;
                r->XMODDATA = stamp;
                if (r->XID > 0)
                    continue;
                const QByteArray name = bajtyPola(r->NAZWA, kNazwaNaglowka);
                if (name.isEmpty())
                    continue;
                if (!byName) {
                    byName.emplace();
                    for (qsizetype li = answerR.size() - 1; li >= 0; --li) // first at the back
                        if (!lineTaken[size_t(li)])
                            if (const auto n = ExpImpXML::NazwaZR(answerR[li]); n && !n->isEmpty())
                                (*byName)[*n].push_back(li);
                    for (const auto &rec : this->Rekordy)
                        if (rec->XID > 0)
                            held.insert(rec->XID);
                }
                const auto f = byName->find(name);
                if (f == byName->end())
                    continue;
                while (!f->empty()) {
                    const std::int32_t id = ExpImpXML::IdSerweraZR(answerR[f->back()]);
                    f->pop_back();
                    if (id > 0 && held.insert(id).second) {
                        r->XID = id;
                        break;
                    }
                }
            }
            // the identifier pass may have moved records: the table's order before it is saved
            this->Sortuj();
            const bool saved = zapiszTabele(o.zapisz);
            if (o.znacznikEksportu && stamp > 0 && oglowny && maZnacznikZmian(this->TypTabeli))
                oglowny->ZnacznikiImportu[size_t(this->TypTabeli)] = stamp;
            return saved ? 200 : 0;
        } catch (...) {
            return 0;
        }
    }

    // The import of a window (PobierzZmianyZSerwera); `changed` tells whether the table
    // changed.
    int importuj(const QString &sn, TDateTime od, TDateTime do_, const Import &o,
                 bool *changed = nullptr)
    {
        if (changed)
            *changed = false;
        if (this->TypTabeli == 0)
            return 0;
        try {
            QByteArray text;
            const int status = ExpImpXML::ImportujRekordy(this->TypTabeli, this->Znacznik, 1, sn,
                                                          QString(), od, do_, 0, text, o.spakowane);
            if (status != 200)
                return status;
            TOpcjeImportuXML opcje;
            if (o.regula == RegulaImportu::WgOpcji)
                opcje = TOpcjeImportuXML::wczytaj();

            // first position of each identifier and second key, in list order
            std::unordered_map<std::int32_t, size_t> byXid;
            QHash<QByteArray, size_t> byKey;
            auto remember = [&](size_t pos) {
                const T &r = *this->Rekordy[pos];
                if (r.XID > 0)
                    byXid.try_emplace(r.XID, pos);
                if (o.drugiKlucz)
                    if (const auto k = o.drugiKlucz(r); k && !byKey.contains(*k))
                        byKey.insert(*k, pos);
            };
            for (size_t i = 0; i < this->Rekordy.size(); ++i)
                remember(i);

            bool any = false;
            const std::vector<QByteArrayView> lines = linieTekstu(text);
            dlaBlokow(lines, this->Znacznik, [&](LinieBloku block) {
                std::unique_ptr<T> srv = this->czytajRekord(block);
                if (!srv || (o.przyjmij && !o.przyjmij(*srv)))
                    return;
                std::optional<size_t> pos;
                if (srv->XID > 0)
                    if (auto f = byXid.find(srv->XID); f != byXid.end())
                        pos = f->second;
                if ((!pos || o.jedenPrzebieg) && o.drugiKlucz) {
                    if (const auto k = o.drugiKlucz(*srv))
                        if (auto f = byKey.constFind(*k); f != byKey.constEnd())
                            pos = pos ? std::min(*pos, f.value()) : f.value();
                }
                if (!pos) {
                    srv->XMODDATA = srv->XDATA;
                    this->Dodaj(std::move(srv));
                    remember(this->Rekordy.size() - 1);
                    any = true;
                    return;
                }
                T &local = *this->Rekordy[*pos];
                if (o.dopasowany)
                    o.dopasowany(local);
                const bool serverNewer = local.XMODDATA < srv->XDATA;
                const bool localNewer = local.XMODDATA > srv->XDATA;
                if (!serverNewer && !localNewer)
                    return;
                bool take = false;
                switch (o.regula) {
                case RegulaImportu::ZachowajLokalne:
                    take = serverNewer;
                    break;
                case RegulaImportu::WgOpcji:
                    take = serverNewer ? opcje.AutoImport_ModSer : opcje.AutoImport_ModLocal;
                    break;
                case RegulaImportu::SerwerWygrywa:
                    take = true;
                    break;
                }
                if (take) {
                    przejmij(local, std::move(*srv));
                    local.XMODDATA = o.modDataTeraz ? TOOgolnaBazaXML::CzasZmianyRekordu(local)
                                                    : local.XDATA;
                } else {
                    local.XID = srv->XID;
                    local.XDATA = srv->XDATA;
                }
                remember(*pos);
                any = true;
            });
            if (o.poPrzejsciu && o.poPrzejsciu())
                any = true;
            if (changed)
                *changed = any;
            if (any) {
                this->Sortuj();
                if (!zapiszTabele(o.zapisz))
                    return 0;
            }
            return 200;
        } catch (...) {
            return 0;
        }
    }

    // Refresh of one record by its identifier.
    int odswiez(T &rec, const std::function<bool()> &zapisz)
    {
        if (this->TypTabeli == 0)
            return 0;
        try {
            QByteArray text;
            const int status = ExpImpXML::ImportujRekordy(this->TypTabeli, this->Znacznik, 1,
                                                          QString(), QString::number(rec.XID), 0,
                                                          0, 0, text, false);
            if (status != 200)
                return status;
            bool copied = false;
            const std::int32_t xid = rec.XID;
            const std::vector<QByteArrayView> lines = linieTekstu(text);
            dlaBlokow(lines, this->Znacznik, [&](LinieBloku block) {
                std::unique_ptr<T> srv = this->czytajRekord(block);
                if (!srv || srv->XID != xid)
                    return;
                przejmij(rec, std::move(*srv));
                rec.XMODDATA = rec.XDATA;
                copied = true;
            });
            if (copied) {
                this->Sortuj();
                if (!zapiszTabele(zapisz))
                    return 0;
            }
            return 200;
        } catch (...) {
            return 0;
        }
    }

    // Deletion on the server of the records that have a server identifier (200 at once when
    // none has); the local records stay, the caller removes them.
    int usunNaSerwerze(const std::vector<T *> &lista)
    {
        if (this->TypTabeli == 0)
            return 0;
        try {
            QByteArray ids;
            for (const T *r : lista) {
                if (r->XID <= 0)
                    continue;
                if (!ids.isEmpty())
                    ids.append(',');
                ids.append(QByteArray::number(r->XID));
            }
            if (ids.isEmpty())
                return 200;
            return ExpImpXML::UsunRekordZSerwera(this->TypTabeli, ids);
        } catch (...) {
            return 0;
        }
    }

    int usunNaSerwerzeSN(const QString &klucz)
    {
        if (this->TypTabeli == 0)
            return 0;
        try {
            return ExpImpXML::UsunRekordySNZSerwera(this->TypTabeli, klucz);
        } catch (...) {
            return 0;
        }
    }

    // Taking the server's version: every field of the server's record.
    virtual void przejmij(T &local, T &&server) { local = std::move(server); }

private:
    // The records renumbered by an export go to the end of the list, in the order taken.
    void przeniesNaKoniec(const std::vector<T *> &taken)
    {
        std::unordered_map<const T *, size_t> order;
        for (size_t i = 0; i < taken.size(); ++i)
            order.emplace(taken[i], i);
        std::vector<std::unique_ptr<T>> rest, moved(taken.size());
        for (auto &r : this->Rekordy) {
            auto f = order.find(r.get());
            if (f == order.end())
                rest.push_back(std::move(r));
            else
                moved[f->second] = std::move(r);
        }
        for (auto &r : moved)
            rest.push_back(std::move(r));
        this->Rekordy = std::move(rest);
        this->Indeks.posortowany = false;
    }
};

} // namespace velmo
