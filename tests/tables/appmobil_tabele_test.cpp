// The mobile application's activity and action tables: the record text with its name cut and
// copied, blocks without a name refused, the look-ups, new local ids, and the exchange (the ids
// of the export answer, equal stamps on import, deletions of local records only).
#include "TablesTestSupport.h"

#include "core/DateTime.h"
#include "tables/BXML_AppMobil.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace {

class AppMobilTables : public TableFolderTest
{
protected:
    template<class Tab>
    static auto *dodaj(Tab &t, const QString &nazwa, std::int32_t xid)
    {
        auto r = t.NowyRekord();
        r->S_NZ = nazwa;
        r->XID = xid;
        return t.Dodaj(std::move(r));
    }
    template<class Tab>
    static auto czytaj(const Tab &t, const char *tag, const QList<QByteArray> &fields)
    {
        const QList<QByteArray> lines = blockLines(tag, fields);
        const std::vector<QByteArrayView> views = widokiLinii(lines);
        return t.TekstDoRekordu(LinieBloku(views));
    }
};

TEST_F(AppMobilTables, TheTwinsDifferInTagFileAndKindOnly)
{
    TOQarn_BXML_Aktywnosc a;
    TOQarn_BXML_Dzialania d;
    EXPECT_EQ(a.Znacznik, QByteArray("AKTYWNOSC"));
    EXPECT_EQ(d.Znacznik, QByteArray("DZIALANIE"));
    EXPECT_TRUE(a.PlikXML.endsWith(QStringLiteral("BazaAktywnosci.xml")));
    EXPECT_TRUE(d.PlikXML.endsWith(QStringLiteral("BazaDzialan.xml")));
    EXPECT_EQ(a.TypTabeli, 19);
    EXPECT_EQ(d.TypTabeli, 24);
    const auto r = a.NowyRekord();
    EXPECT_EQ(r->SN, 10001);
    EXPECT_EQ(r->XID, 0);
    EXPECT_EQ(r->XDATA, 0);
    EXPECT_GT(r->DATA, 0);
    EXPECT_EQ(r->XMODDATA, r->DATA);
}

TEST_F(AppMobilTables, RecordTextCutsTheNameTo40AndCopiesItIntoNazwa)
{
    TOQarn_BXML_Dzialania t;
    auto *r = dodaj(t, QString(45, u'ż'), 7);
    r->NAZWA = QStringLiteral("stara");
    QList<QByteArray> lines;
    t.RekordDoTekstu(*r, lines);
    std::vector<QByteArray> tags;
    for (const QByteArray &l : lines) {
        QByteArrayView tag, value;
        if (poleLinii(l, tag, value))
            tags.push_back(tag.toByteArray());
    }
    EXPECT_EQ(tags, (std::vector<QByteArray>{"SN", "DATA", "XDATA", "XID", "XMODDATA", "NAZWA",
                                             "S_NZ"}));
    EXPECT_EQ(lines.front(), QByteArray("<DZIALANIE>"));
    EXPECT_EQ(lines.back(), QByteArray("</DZIALANIE>"));

    ASSERT_TRUE(t.Zapisz());
    EXPECT_EQ(r->S_NZ, QString(40, u'ż'));
    EXPECT_EQ(r->NAZWA, r->S_NZ);
    TOQarn_BXML_Dzialania back;
    ASSERT_TRUE(back.Wczytaj());
    ASSERT_EQ(back.LiczbaRekordow(), 1);
    EXPECT_EQ(back.Rekord(0)->S_NZ, QString(40, u'ż'));
    EXPECT_EQ(back.Rekord(0)->NAZWA, back.Rekord(0)->S_NZ);
    EXPECT_EQ(back.Rekord(0)->XID, 7);
}

TEST_F(AppMobilTables, BlocksWithoutANameAreRefusedAndAMissingXidIsZero)
{
    TOQarn_BXML_Aktywnosc t;
    const auto bezXid = czytaj(t, "AKTYWNOSC", {fieldLine("S_NZ", "Tankowanie")});
    ASSERT_TRUE(bezXid);
    EXPECT_EQ(bezXid->XID, 0);
    EXPECT_EQ(bezXid->SN, 10001);
    EXPECT_EQ(bezXid->S_NZ, QStringLiteral("Tankowanie"));
    EXPECT_FALSE(czytaj(t, "AKTYWNOSC", {fieldLine("XID", "5"), fieldLine("NAZWA", "Myjnia")}));
    // an empty name is still a name
    const auto pusta = czytaj(t, "AKTYWNOSC", {fieldLine("S_NZ", ""), fieldLine("XID", "x")});
    ASSERT_TRUE(pusta);
    EXPECT_EQ(pusta->XID, 0);
}

TEST_F(AppMobilTables, LookUpsSortingAndNewIds)
{
    TOQarn_BXML_Aktywnosc t;
    EXPECT_EQ(t.NoweXID(), -1);
    dodaj(t, QStringLiteral("Załadunek"), 12);
    dodaj(t, QStringLiteral("Rozładunek"), 3);
    EXPECT_EQ(t.NoweXID(), -1); // only positive ids
    dodaj(t, QStringLiteral("Przerwa"), -3);
    dodaj(t, QStringLiteral("Myjnia"), 7);
    EXPECT_EQ(t.NoweXID(), -4);
    t.Sortuj();
    std::vector<std::int32_t> ids;
    for (const auto &r : t.Rekordy)
        ids.push_back(r->XID);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{-3, 3, 7, 12}));
    EXPECT_EQ(t.IndeksPoXID(7), 2);
    EXPECT_EQ(t.IndeksPoXID(8), -1);
    EXPECT_EQ(t.ZnajdzPoXID(12)->S_NZ, QStringLiteral("Załadunek"));
    EXPECT_EQ(t.ZnajdzPoXID(99), nullptr);

    const struct
    {
        const char *name;
        const char *found; // nullptr: none
    } cases[] = {{"myjnia", "Myjnia"},         {"MYJNIA", "Myjnia"},
                 {"ZAłADUNEK", "Załadunek"},   {"ZAŁADUNEK", nullptr}, // Ł is not a-z
                 {"Myjnia ", nullptr},         {"", nullptr}};
    for (const auto &c : cases) {
        const auto *r = t.ZnajdzPoNazwie(QString::fromUtf8(c.name));
        if (c.found) {
            ASSERT_TRUE(r) << c.name;
            EXPECT_EQ(r->S_NZ, QString::fromUtf8(c.found)) << c.name;
        } else {
            EXPECT_EQ(r, nullptr) << c.name;
        }
    }
}

TEST_F(AppMobilTables, ExportSendsAllOrTheChangedAndTakesIdsAndStamps)
{
    FakeExchange ex;
    TOQarn_BXML_Aktywnosc t;
    auto *nowy = dodaj(t, QStringLiteral("Postój"), -2);
    auto *staly = dodaj(t, QStringLiteral("Myjnia"), 5);
    staly->XDATA = staly->XMODDATA = 45000;
    auto *poNazwie = dodaj(t, QStringLiteral("Przerwa"), 0);

    // only the changed ones without the flag
    ex.exports.push_back({200, "<XDATA>2026-12-01 10:00:00</XDATA>\r\n<R>Postój;412;-2</R>\r\n"
                               "<R>Przerwa;413;0</R>\r\n"});
    EXPECT_EQ(t.WyslijRekordy(nullptr, false), 200);
    ASSERT_EQ(ex.exported.size(), 1);
    const QByteArray sent = ex.exported[0].join('\n');
    EXPECT_EQ(sent.count("<RK>"), 2);
    EXPECT_FALSE(sent.contains("Myjnia"));
    EXPECT_EQ(nowy->XID, 412);
    EXPECT_EQ(poNazwie->XID, 413);
    const TDateTime stamp = dataPola("2026-12-01 10:00:00");
    EXPECT_EQ(nowy->XDATA, stamp);
    EXPECT_EQ(nowy->XMODDATA, stamp);
    EXPECT_EQ(staly->XDATA, 45000);

    // nothing changed: nothing to send
    EXPECT_EQ(t.WyslijRekordy(nullptr, false), 1);
    EXPECT_EQ(ex.exported.size(), 1);
    // the flag sends every record; a refusal changes nothing
    ex.exports.push_back({220, {}});
    EXPECT_EQ(t.WyslijRekordy(nullptr, true), 220);
    ASSERT_EQ(ex.exported.size(), 2);
    EXPECT_EQ(ex.exported[1].join('\n').count("<RK>"), 3);
    EXPECT_EQ(nowy->XID, 412);
}

TEST_F(AppMobilTables, ImportIsPackedTakesNewRecordsAndLeavesEqualStamps)
{
    FakeExchange ex;
    TOQarn_BXML_Dzialania t;
    auto *rowny = dodaj(t, QStringLiteral("Dostawa"), 20);
    rowny->XDATA = rowny->XMODDATA = dataPola("2026-11-02 08:00:00");
    const QByteArray nz = "\r\n\t<S_NZ>Inna nazwa</S_NZ>";
    ex.fetches.push_back({200, rk(10001, "Inna nazwa", 20, "2026-11-02 08:00:00",
                                  "2026-11-02 08:00:00", nz.constData())
                                       + rk(10001, "Odbiór", 21, "2026-11-03 09:00:00",
                                            "2026-11-03 09:00:00", "\r\n\t<S_NZ>Odbiór</S_NZ>")
                                       + rk(10001, "Bez nazwy", 22, "2026-11-03 09:00:00",
                                            "2026-11-03 09:00:00")});
    EXPECT_EQ(t.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    ASSERT_EQ(ex.fetched.size(), 1);
    EXPECT_TRUE(ex.fetched[0].spakowane);
    EXPECT_EQ(ex.fetched[0].typ, 24);
    EXPECT_EQ(ex.fetched[0].szczeg, 1);
    EXPECT_TRUE(ex.fetched[0].sn.isEmpty());
    EXPECT_TRUE(ex.fetched[0].xid.isEmpty());
    EXPECT_EQ(ex.fetched[0].dod, 0);
    // equal stamps: untouched; the new one added with its server stamp as its local one; the
    // block without S_NZ refused
    ASSERT_EQ(t.LiczbaRekordow(), 2);
    EXPECT_EQ(t.ZnajdzPoXID(20)->S_NZ, QStringLiteral("Dostawa"));
    const auto *odbior = t.ZnajdzPoXID(21);
    ASSERT_TRUE(odbior);
    EXPECT_EQ(odbior->XMODDATA, odbior->XDATA);
    EXPECT_EQ(t.ZnajdzPoXID(22), nullptr);
    // the table was saved
    TOQarn_BXML_Dzialania back;
    ASSERT_TRUE(back.Wczytaj());
    EXPECT_EQ(back.LiczbaRekordow(), 2);
}

TEST_F(AppMobilTables, DeletingOnTheServerSendsOnlyServerIds)
{
    FakeExchange ex;
    TOQarn_BXML_Aktywnosc t;
    auto *a = dodaj(t, QStringLiteral("A"), -1);
    auto *b = dodaj(t, QStringLiteral("B"), 0);
    EXPECT_EQ(t.UsunNaSerwerze({a, b}), 200);
    EXPECT_TRUE(ex.deleted.isEmpty());
    auto *c = dodaj(t, QStringLiteral("C"), 31);
    auto *d = dodaj(t, QStringLiteral("D"), 30);
    ex.deletions.push_back({200, {}});
    EXPECT_EQ(t.UsunNaSerwerze({a, c, d}), 200);
    EXPECT_EQ(ex.deleted, (QList<QByteArray>{"XID:31,30"}));
    ex.deletions.push_back({500, {}});
    EXPECT_EQ(t.UsunNaSerwerze({c}), 500);
    EXPECT_EQ(t.LiczbaRekordow(), 4); // the local records stay
}

} // namespace
