// The fuel invoices window's logic against the emulator over loopback, on two workstations: the
// marked invoices exported in batches, the server pull and the per-invoice synchronisation, each
// answered 200, 220 (the account may not use the invoices) and with a failing status.
#include "core/DateTime.h"
#include "costs/FakturyTankowanLogika.h"
#include "e2e/TablesE2eSupport.h"
#include "tables/BXML_FakturyTank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

constexpr std::int32_t kFakTankKind = 1;
constexpr std::int32_t kFakTankSnA = 100001, kFakTankSnB = 100002;

class FuelInvoicesServer : public velmo::test::TwoWorkstationsTest
{
protected:
    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        knowVehicles({kFakTankSnA, kFakTankSnB});
        // the server's stamps lie an hour back and move on a minute with every request, so that
        // a change made here is later than them and two exports never share a stamp
        server->setClock([this] {
            m_minuty += 1;
            return velmo::now() - 1.0 / 24 + m_minuty / 1440.0;
        });
    }
    std::unique_ptr<TFakturyTankowanLogika> okno(const QString &folder)
    {
        auto l = std::make_unique<TFakturyTankowanLogika>(folder);
        l->NazwaPojazduZSN = [](std::int32_t sn) { return QString::number(sn); };
        l->IdPojazduZSN = [](std::int32_t) { return 0; };
        l->PojazdTP1 = [](std::int32_t) { return 0; };
        l->ZerujPaliwo = [this](std::int32_t sn) { zerowane.insert(sn); };
        l->Wczytaj();
        return l;
    }
    static TDaneTankowania tankowanie(std::int32_t sn, TDateTime data, const char *litry)
    {
        TDaneTankowania d;
        d.IdPojazdu = 1;
        d.SN = sn;
        d.Data = std::floor(data);
        d.Czas = data - d.Data;
        d.Litry = QString::fromLatin1(litry);
        d.Koszt = QStringLiteral("250,4");
        d.DoPelna = true;
        return d;
    }
    QString ostatni() { return ui->messages().isEmpty() ? QString() : ui->messages().last(); }
    std::size_t naSerwerze()
    {
        return server->tables().snapshot("demo").kinds[kFakTankKind].size();
    }

    velmo::test::ScopedScriptedUi ui;
    std::set<std::int32_t> zerowane;
    int m_minuty = 0;
};

} // namespace

TEST_F(FuelInvoicesServer, ExportPullAndPerInvoiceSyncWithEachStatus)
{
    const TDateTime dzien = std::floor(velmo::now()) - 3;
    auto a = okno(workstationA);
    ASSERT_TRUE(a->DodajFakture(tankowanie(kFakTankSnA, dzien + 0.3, "412,35")));
    ASSERT_TRUE(a->DodajFakture(tankowanie(kFakTankSnB, dzien + 0.4, "64,8")));
    const std::size_t przed = naSerwerze();

    // 200: both exported, each with its server id
    a->ZaznaczWszystko(true);
    ui->queueYesNo(true);
    a->EksportujZaznaczone();
    EXPECT_EQ(ostatni(), QStringLiteral("Eksport wykonany pomyślnie."));
    EXPECT_EQ(naSerwerze(), przed + 2);
    // the server ids of this test's invoices: a pull also brings the simulated refuels' invoices
    // of the same vehicles, which the checks below leave aside
    std::set<std::int32_t> nasze;
    for (const TRekBXML_FakTank *r : a->Lista()) {
        EXPECT_GT(r->XID, 0);
        EXPECT_EQ(TFakturyTankowanLogika::TekstStanu(*r), QStringLiteral("Rekord zsynchronizowany"));
        nasze.insert(r->XID);
    }
    const auto tylkoNasze = [&](std::vector<TRekBXML_FakTank *> &v) {
        std::erase_if(v, [&](const TRekBXML_FakTank *r) { return !nasze.count(r->XID); });
    };

    // the other workstation pulls them; the estimates of both vehicles are forgotten
    auto b = okno(workstationB);
    b->Od = dzien - 5;
    b->Do = dzien + 1;
    ui->queueYesNo(true);
    EXPECT_TRUE(b->ImportujZSerwera());
    EXPECT_EQ(ostatni(), QStringLiteral("Import zakończony"));
    std::vector<TRekBXML_FakTank *> pobrane;
    b->Tabela().FakturyPojazduWOkresie(kFakTankSnA, pobrane, dzien, dzien + 1);
    tylkoNasze(pobrane);
    ASSERT_EQ(pobrane.size(), 1u);
    EXPECT_EQ(pobrane[0]->I_L, 412);
    EXPECT_EQ(pobrane[0]->I_LS, 35);
    EXPECT_EQ(pobrane[0]->I_KST, 25040);
    EXPECT_TRUE(zerowane.count(kFakTankSnA) && zerowane.count(kFakTankSnB));

    // changed here: the per-invoice entry exports it (its caption's "&" does not count)
    TDaneTankowania zmiana = a->DaneFaktury(*a->Faktura(0));
    zmiana.Litry = QStringLiteral("415");
    ASSERT_EQ(a->EdytujFakture(*a->Faktura(0), zmiana),
              TFakturyTankowanLogika::TWynikEdycji::Zapisano);
    const QString lokalnie = TFakturyTankowanLogika::TekstStanu(*a->Faktura(0));
    EXPECT_EQ(lokalnie, QStringLiteral("Rekord został zaktualizowany lokalnie. Wyeksportuj"));

    server->tables().setKindAllowed("demo", kFakTankKind, false);
    a->SynchronizujFakture(0, QStringLiteral("&") + lokalnie);
    EXPECT_EQ(ostatni(), QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"));
    server->tables().setKindAllowed("demo", kFakTankKind, true);

    server->answerStatus("EksportujNaSerwer", 500);
    a->SynchronizujFakture(0, lokalnie);
    EXPECT_TRUE(ostatni().startsWith(QStringLiteral("Błąd eksportu: "))) << ostatni().toStdString();

    a->SynchronizujFakture(0, lokalnie);
    EXPECT_EQ(ostatni(), QStringLiteral("Eksport wykonany pomyślnie"));
    EXPECT_EQ(TFakturyTankowanLogika::TekstStanu(*a->Faktura(0)),
              QStringLiteral("Rekord zsynchronizowany"));

    // workstation B's copy is older than the server's now: the entry fetches it
    TRekBXML_FakTank *kopia = pobrane[0];
    kopia->XDATA = kopia->XMODDATA + 1.0 / 86400;
    const int wiersz = [&] {
        b->Filtruj();
        for (int i = 0; i < int(b->Lista().size()); ++i)
            if (b->Lista()[std::size_t(i)] == kopia)
                return i;
        return -1;
    }();
    ASSERT_GE(wiersz, 0);
    const QString serwer = TFakturyTankowanLogika::TekstStanu(*kopia);
    EXPECT_EQ(serwer, QStringLiteral("Rekord został zaktualizowany na serwerze. Zaimportuj"));

    server->tables().setKindAllowed("demo", kFakTankKind, false);
    b->SynchronizujFakture(wiersz, serwer);
    EXPECT_EQ(ostatni(), QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"));
    server->tables().setKindAllowed("demo", kFakTankKind, true);

    server->answerStatus("PobierzZSerwera", 500);
    b->SynchronizujFakture(wiersz, serwer);
    EXPECT_TRUE(ostatni().startsWith(QStringLiteral("Błąd importu: "))) << ostatni().toStdString();

    zerowane.clear();
    b->SynchronizujFakture(wiersz, serwer);
    EXPECT_EQ(ostatni(), QStringLiteral("Import zakończony"));
    pobrane.clear();
    b->Tabela().FakturyPojazduWOkresie(kFakTankSnA, pobrane, dzien, dzien + 1);
    tylkoNasze(pobrane);
    ASSERT_EQ(pobrane.size(), 1u);
    EXPECT_EQ(pobrane[0]->I_L, 415) << "the server's copy";
    EXPECT_TRUE(zerowane.count(kFakTankSnA));

    // the pull refused (220) and failing: the packed pull answers any status but 200 as 2, so
    // both are told as an import error, never as done
    server->tables().setKindAllowed("demo", kFakTankKind, false);
    ui->queueYesNo(true);
    EXPECT_FALSE(b->ImportujZSerwera());
    EXPECT_EQ(ostatni(), QStringLiteral("Błąd importu: 2"));
    server->tables().setKindAllowed("demo", kFakTankKind, true);
    server->answerStatus("PobierzZSerwera", 500);
    ui->queueYesNo(true);
    EXPECT_FALSE(b->ImportujZSerwera());
    EXPECT_TRUE(ostatni().startsWith(QStringLiteral("Błąd importu: "))) << ostatni().toStdString();
}

TEST_F(FuelInvoicesServer, AMarkedExportStopsAt220AndGoesOnPastAFailingBatch)
{
    const TDateTime dzien = std::floor(velmo::now()) - 2;
    auto a = okno(workstationA);
    // 60 invoices: two batches
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(a->DodajFakture(tankowanie(kFakTankSnA, dzien + i / 100.0, "20")));
    const std::size_t przed = naSerwerze();

    server->tables().setKindAllowed("demo", kFakTankKind, false);
    a->ZaznaczWszystko(true);
    ui->queueYesNo(true);
    const std::size_t eksporty = seen("EksportujNaSerwer");
    a->EksportujZaznaczone();
    EXPECT_EQ(seen("EksportujNaSerwer") - eksporty, 1u) << "220 ends the loop";
    EXPECT_TRUE(ui->messages().contains(
            QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi")));
    EXPECT_EQ(ostatni(), QStringLiteral("Nie wyeksportowano wszystkich faktur: 0/60"));
    server->tables().setKindAllowed("demo", kFakTankKind, true);

    // the first batch fails, the second goes
    server->answerStatus("EksportujNaSerwer", 500);
    ui->queueYesNo(true);
    a->EksportujZaznaczone();
    EXPECT_EQ(ostatni(), QStringLiteral("Nie wyeksportowano wszystkich faktur: 10/60"));
    EXPECT_EQ(naSerwerze(), przed + 10);

    // the rest: a batch with nothing left to send does not count as exported
    ui->queueYesNo(true);
    a->EksportujZaznaczone();
    EXPECT_EQ(ostatni(), QStringLiteral("Nie wyeksportowano wszystkich faktur: 50/60"));
    EXPECT_EQ(naSerwerze(), przed + 60);
}
