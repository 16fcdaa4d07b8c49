// Corridors against the emulator over loopback: a corridor calculated through ROUTE from a start,
// two intermediate points and an end, applied and exported in the synchronisation window, gets a
// server id and reaches a second workstation with identical route points; 35 marked corridors go
// in two groups and a mixed deletion removes the server ones on both sides and the local ones
// here; a failed calculation is reported and leaves what the calculation left.
#include "e2e/TablesE2eSupport.h"
#include "maps/KorytarzeED.h"
#include "maps/Korytarze_Synchro.h"
#include "platform/ScriptedUiServices.h"
#include "tables/BXML_Korytarze.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Follows corridors from the editor through the synchronisation window to the server and on to
// another workstation. Two folders under one temporary directory stand for the two workstations,
// while the emulator is shared, so what appears in the second folder's table has passed through
// the server. The helpers build an editor and a synchronisation window whose outside services are
// replaced by lambdas: the name question gets a fixed answer, the route goes through dx, and the
// export notes the size of its groups.
class Corridors : public test::TablesServerTest
{
protected:
    void SetUp() override
    {
        TablesServerTest::SetUp();
        setUi(&ui);
        stacjaA = dir.path() + QStringLiteral("A/");
        stacjaB = dir.path() + QStringLiteral("B/");
        // The folders are made here, before a test builds a table on either path.
        QDir().mkpath(stacjaA);
        QDir().mkpath(stacjaB);
    }
    void TearDown() override
    {
        setUi(nullptr);
        TablesServerTest::TearDown();
    }
    std::unique_ptr<TKorytarzeEDLogika> edytor()
    {
        // The editor owns its table; tests reach it through Tabela(). The lambdas below hold this,
        // so the editor must not outlive the fixture.
        auto l = std::make_unique<TKorytarzeEDLogika>(std::make_unique<TOBXML_Korytarze>(nullptr, stacjaA));
        l->uslugi.zapytajNazwe = [](const QString &, const QString &, int) {
            return std::optional<QString>(QStringLiteral("Łódź - Kutno"));
        };
        l->uslugi.wyznaczTrase = [this](std::vector<TPunktTrasy> &p, bool d) { return dx.WyznaczTrase(p, d); };
        return l;
    }
    TKorytarzeSynchroLogika synchro(TOBXML_Korytarze &t)
    {
        TKorytarzeSynchroLogika::TUslugi u;
        // The lambda keeps a reference to t, so the table must outlive the returned window logic.
        // The group size is noted before the sending, whatever the sending returns.
        u.eksportuj = [this, &t](const std::vector<TRekBXML_Korytarz *> &g) {
            grupy.push_back(int(g.size()));
            return t.WyslijNaSerwer(&g);
        };
        return TKorytarzeSynchroLogika(t, u);
    }
    TRekBXML_Korytarz *lokalny(TOBXML_Korytarze &t, const QString &nazwa)
    {
        auto r = t.NowyRekord();
        // A record starts with a local id; the export later replaces it with a positive one from
        // the server.
        r->XID = t.NowyIdLokalny();
        r->NAZWA = nazwa;
        r->Trasa = {{19000000, 51000000}, {19010000, 51010000}};
        return t.Dodaj(std::move(r));
    }

    ScriptedUiServices ui;
    QString stacjaA, stacjaB;
    std::vector<int> grupy;
};

TEST_F(Corridors, ACalculatedCorridorReachesASecondWorkstationWithItsPoints)
{
    auto l = edytor();
    l->Nowy();
    ASSERT_NE(l->Biezacy, nullptr);
    EXPECT_LT(l->Biezacy->XID, 0);
    l->Poczatek = {51.76, 19.46};
    l->Posrednie = {{51.90, 19.40}, {52.05, 19.45}};
    l->Koniec = {52.23, 19.36};
    // The start, both intermediate points and the end go out in a single ROUTE request, not one
    // for each leg.
    l->PrzeliczMenu(false);
    EXPECT_EQ(seen("ROUTE"), 1u);
    EXPECT_TRUE(ui.messages().isEmpty());
    ASSERT_GT(l->Trasa.size(), 4u);
    ASSERT_TRUE(l->bZast());
    // Copied before the export, so the second workstation is compared with the route as it was
    // applied and not with something the synchronisation might have changed.
    const std::vector<MicroPoint> trasa = l->Biezacy->Trasa;
    ASSERT_EQ(trasa.size(), l->Trasa.size());

    TKorytarzeSynchroLogika s = synchro(l->Tabela());
    s.Pokaz();
    s.ZaznaczNiezsynchronizowane();
    ASSERT_EQ(s.LiczbaZaznaczonych(), 1);
    EXPECT_EQ(s.Eksportuj(), 1);
    EXPECT_TRUE(ui.messages().isEmpty());
    // The export changes the id in the editor's own record: negative while local, positive once
    // the server has assigned one.
    EXPECT_GT(l->Biezacy->XID, 0);
    EXPECT_FALSE(TKorytarzeSynchroLogika::Niezsynchronizowany(*l->Biezacy));

    TOBXML_Korytarze b(nullptr, stacjaB);
    b.WczytajZProstokatami();
    TKorytarzeSynchroLogika sb(b);
    sb.Pokaz();
    sb.Importuj();
    EXPECT_TRUE(ui.messages().isEmpty());
    ASSERT_EQ(sb.Lista().size(), 1u);
    const TRekBXML_Korytarz &r = *sb.Lista()[0];
    EXPECT_EQ(r.NAZWA, QStringLiteral("Łódź - Kutno"));
    EXPECT_EQ(r.XID, l->Biezacy->XID);
    // Route points are whole numbers of millionths, so exact equality can be asked for after the
    // trip through the server.
    EXPECT_EQ(r.Trasa, trasa);
    EXPECT_EQ(r.I_PP, l->Biezacy->I_PP);
    EXPECT_EQ(r.PunktyPosrednie.size(), 2u);
}

TEST_F(Corridors, ThirtyFiveGoInTwoGroupsAndAMixedDeletion)
{
    TOBXML_Korytarze a(nullptr, stacjaA);
    for (int i = 0; i < 35; ++i)
        lokalny(a, QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')));
    TKorytarzeSynchroLogika s = synchro(a);
    s.Pokaz();
    s.ZaznaczWszystkie(true);
    EXPECT_EQ(s.Eksportuj(), 35);
    // The 35 records are split as 34 + 1, so the second group holds a single corridor.
    EXPECT_EQ(grupy, (std::vector<int>{34, 1}));
    EXPECT_EQ(ui.callsOf(QStringLiteral("progressShow")).front().caption, QStringLiteral("1"));
    for (const auto &r : a.Rekordy)
        ASSERT_GT(r->XID, 0) << r->NAZWA.toStdString();

    // three server corridors and two local ones marked
    lokalny(a, QStringLiteral("L1"));
    lokalny(a, QStringLiteral("L2"));
    // Shown again after the two additions, since the window was last filled before they existed.
    s.Pokaz();
    // K00 and K34 are the first and last exported names and K17 lies between them; K34 is also
    // from beyond the first 34 added. With L1 and L2 that marks five of 37 records, which leaves
    // 32.
    for (const auto &r : a.Rekordy)
        r->Zaznaczony = r->NAZWA == QStringLiteral("K00") || r->NAZWA == QStringLiteral("K17")
                        || r->NAZWA == QStringLiteral("K34") || r->NAZWA.startsWith(QLatin1Char('L'));
    // The answer to the confirmation must be queued before Usun asks for it.
    ui.queueYesNo(true);
    s.Usun();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(a.LiczbaRekordow(), 32);
    EXPECT_LT(a.IndeksNazwy(QStringLiteral("K17")), 0);
    EXPECT_LT(a.IndeksNazwy(QStringLiteral("L1")), 0);
    // A second table on the same folder shows that the deletion reached the file and not just the
    // table in memory.
    TOBXML_Korytarze zPliku(nullptr, stacjaA);
    zPliku.WczytajZProstokatami();
    EXPECT_EQ(zPliku.LiczbaRekordow(), 32);

    // Station B starts empty and takes everything from the server, so its 32 records show that
    // K00, K17 and K34 are gone there too.
    TOBXML_Korytarze b(nullptr, stacjaB);
    ASSERT_EQ(b.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    EXPECT_EQ(b.LiczbaRekordow(), 32);
    EXPECT_LT(b.IndeksNazwy(QStringLiteral("K00")), 0);
    EXPECT_GE(b.IndeksNazwy(QStringLiteral("K01")), 0);
}

TEST_F(Corridors, AFailedCalculationIsReportedAndKeepsWhatItLeft)
{
    auto l = edytor();
    l->Nowy();
    l->Poczatek = {51.0, 19.0};
    // Eighteen intermediate points from 51.1 to 52.8 make a request of 20 points with the start
    // and the end.
    for (int i = 1; i < 19; ++i)
        l->Posrednie.push_back({51.0 + 0.1 * i, 19.0});
    l->Koniec = {52.9, 19.0};
    // the same request answered alike straight through the server access
    std::vector<TPunktTrasy> oczekiwane;
    // TPunktTrasy takes longitude first and GeoPoint latitude first, hence the swapped order here
    // and below.
    oczekiwane.push_back({19.0, 51.0});
    for (const GeoPoint &p : l->Posrednie)
        oczekiwane.push_back({p.lon, p.lat});
    oczekiwane.push_back({19.0, 52.9});
    server->answerStatus("ROUTE", 207, 1);
    // The vector goes in by reference and is also the result, so after the failed call it holds
    // what the editor's own failed calculation should leave.
    EXPECT_EQ(dx.WyznaczTrase(oczekiwane, false), 0);
    // The status is set anew for the second request, so that both calculations meet the same
    // answer.
    server->answerStatus("ROUTE", 207, 1);
    l->PrzeliczMenu(false);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].startsWith(QStringLiteral("Nie udało się wyznaczyć całej trasy")));
    ASSERT_FALSE(l->Trasa.empty());
    ASSERT_EQ(l->Trasa.size(), oczekiwane.size());
    for (std::size_t i = 0; i < oczekiwane.size(); ++i) {
        EXPECT_DOUBLE_EQ(l->Trasa[i].lat, oczekiwane[i].Szerokosc);
        EXPECT_DOUBLE_EQ(l->Trasa[i].lon, oczekiwane[i].Dlugosc);
    }
    EXPECT_TRUE(l->Zmodyfikowany);
}

} // namespace
