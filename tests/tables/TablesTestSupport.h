#pragma once
// A small synchronised table and a scripted exchange for the tests of the table base and of the
// exchange algorithms.

#include "core/Oglowny.h"
#include "support/TestSupport.h"
#include "tables/ExpImpXML.h"
#include "tables/TabelaSynchronizowana.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <deque>

namespace velmo::test {

// A fresh program folder, the global state and its table folder "BazyXML/demo/".
class TableFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }

    TempProgramFolder dir;
    Toglowny g;
};

struct TRekProba : TRekNaglowekXML
{
    QString S_TX; // 20
};

inline std::int32_t indexKey(const TRekProba &r)
{
    return r.XID;
}

// Tag "PROBA", file "Proba.xml", kind 6 (so that export marks apply), sorted by SN.
class TabelaProba : public SyncedTable<TRekProba>
{
public:
    explicit TabelaProba(const QString &folder = QString())
    {
        Znacznik = "PROBA";
        PlikXML = katalogTabel(folder) + QStringLiteral("Proba.xml");
        TypTabeli = 6;
        FunkcjaPorownania = [](const TRekProba &a, const TRekProba &b) { return a.SN < b.SN; };
    }
    TRekProba *dodaj(std::int32_t sn, const QString &name, std::int32_t xid = 0)
    {
        auto r = std::make_unique<TRekProba>();
        r->SN = sn;
        r->NAZWA = name;
        r->XID = xid;
        r->DATA = 45000;
        return Dodaj(std::move(r));
    }
    std::vector<std::int32_t> sns() const
    {
        std::vector<std::int32_t> v;
        for (const auto &r : Rekordy)
            v.push_back(r->SN);
        return v;
    }

    Import import;
    Eksport eksport;
    int WyslijNaSerwer(const std::vector<TRekProba *> *lista) override
    {
        return eksportuj(lista, eksport);
    }
    int PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_) override
    {
        return importuj(sn, od, do_, import);
    }
    int OdswiezRekordZSerwera(TRekProba &r) override { return odswiez(r, {}); }
    int UsunNaSerwerze(const std::vector<TRekProba *> &lista) override
    {
        return usunNaSerwerze(lista);
    }
    int UsunNaSerwerzeSN(const QString &klucz) override { return usunNaSerwerzeSN(klucz); }

protected:
    void zapiszRekord(const TRekProba &r, TekstRekordu &out, CelTekstu) const override
    {
        out.otwarcie(Znacznik);
        zapiszNaglowek(out, r);
        out.tekst("S_TX", r.S_TX, 20);
        out.zamkniecie(Znacznik);
    }
    std::unique_ptr<TRekProba> czytajRekord(LinieBloku block) const override
    {
        auto r = std::make_unique<TRekProba>();
        QByteArrayView tag, value;
        for (QByteArrayView l : block) {
            if (!poleLinii(l, tag, value) || czytajPoleNaglowka(*r, tag, value))
                continue;
            if (tag == "S_TX")
                r->S_TX = tekstPola(value, 20);
        }
        if (r->SN <= 0)
            return nullptr; // the table's reject rule
        return r;
    }
};

// Records every exchange call and answers from queues (an empty queue answers 212 / nothing).
class FakeExchange : public TWymianaTabel
{
public:
    FakeExchange() { ustawWymianeTabel(this); }
    ~FakeExchange() override { ustawWymianeTabel(nullptr); }

    struct Reply
    {
        int status = 200;
        QByteArray body;
    };
    std::deque<Reply> exports, fetches, deletions;
    QList<QList<QByteArray>> exported;
    QList<TPobranie> fetched;
    QList<QByteArray> deleted; // "XID:<ids>" or "SSN:<key>"

    int EksportujNaSerwer(std::int32_t, const QList<QByteArray> &lines, QByteArray &answer) override
    {
        exported.append(lines);
        return take(exports, answer);
    }
    int PobierzZSerwera(const TPobranie &p, QByteArray &answer) override
    {
        fetched.append(p);
        return take(fetches, answer);
    }
    int UsunZSerwera(std::int32_t, QByteArrayView ids) override
    {
        deleted.append("XID:" + ids.toByteArray());
        QByteArray ignored;
        return take(deletions, ignored);
    }
    int UsunZSerweraSN(std::int32_t, QByteArrayView key) override
    {
        deleted.append("SSN:" + key.toByteArray());
        QByteArray ignored;
        return take(deletions, ignored);
    }

private:
    static int take(std::deque<Reply> &q, QByteArray &answer)
    {
        if (q.empty())
            return 212;
        Reply r = std::move(q.front());
        q.pop_front();
        if (r.status == 200)
            answer = r.body;
        return r.status;
    }
};

// A field line of a record block, "\t<TAG>value</TAG>", and a block of such lines under its tag.
inline QByteArray fieldLine(const char *tag, const QByteArray &value)
{
    return "\t<" + QByteArray(tag) + ">" + value + "</" + tag + ">";
}
inline QList<QByteArray> blockLines(const char *tag, const QList<QByteArray> &fields)
{
    return QList<QByteArray>{"<" + QByteArray(tag) + ">"} + fields
           + QList<QByteArray>{"</" + QByteArray(tag) + ">"};
}

// A record block of the wire (tag RK) with the header fields.
inline QByteArray rk(std::int32_t sn, const char *name, std::int32_t xid, const char *xdata,
                     const char *xmoddata, const char *extra = "")
{
    return QByteArray("<RK>\r\n\t<SN>") + QByteArray::number(sn) + "</SN>\r\n\t<DATA>2023-03-15 12:00:00</DATA>"
           + "\r\n\t<XDATA>" + xdata + "</XDATA>\r\n\t<XID>" + QByteArray::number(xid)
           + "</XID>\r\n\t<XMODDATA>" + xmoddata + "</XMODDATA>\r\n\t<NAZWA>" + name + "</NAZWA>"
           + extra + "\r\n</RK>\r\n";
}

} // namespace velmo::test
