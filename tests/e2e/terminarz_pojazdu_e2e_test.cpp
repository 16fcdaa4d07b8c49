// The service schedule against the emulator over loopback: entries made in the schedule window
// exported and imported equal into a fresh second program folder, a failed server deletion kept
// locally, and a reminder by odometer firing once the simulated vehicle's current odometer passes
// the entry's threshold (the odometer taken from the simulation).
#include "core/RoboczeDaty.h"
#include "e2e/LiveE2eSupport.h"
#include "e2e/TablesE2eSupport.h"
#include "fleet/PowiadomieniaTerminarzaLogika.h"
#include "fleet/TerminarzPojazduLogika.h"
#include "fleetsim/DemoTables.h"
#include "tables/ZnanePojazdy.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

using namespace velmo::terminarz;

namespace {

TDateTime teDzien(int y, int m, int d, int h = 0, int min = 0)
{
    TDateTime t = 0;
    velmo::tryEncodeDateTime({y, m, d, h, min, 0, 0}, t);
    return t;
}

class TerminarzSerwer : public velmo::test::TwoWorkstationsTest
{
protected:
    void SetUp() override
    {
        TwoWorkstationsTest::SetUp();
        for (const auto &v : server->fleet().vehicles())
            sns.push_back(v.sn);
        knowVehicles(sns);
    }
    static void okres(TTerminarzPojazduLogika &l, std::int32_t sn)
    {
        l.SN = sn;
        l.Od = teDzien(2024, 1, 1);
        l.Do = teDzien(2025, 1, 1);
        l.WypelnijListe();
    }
    std::vector<std::int32_t> sns;
    velmo::test::ScopedScriptedUi ui;
};

TEST_F(TerminarzSerwer, EntriesExportedFromOneFolderImportEqualIntoAFreshOne)
{
    const std::int32_t sn = sns.at(1);
    TTerminarzPojazduLogika a(workstationA);
    okres(a, sn);
    TDaneTerminu d;
    d.Opis = QStringLiteral("Przegląd roczny; hamulce i opony");
    d.Data = teDzien(2024, 5, 20);
    d.Czas = 9.5 / 24;
    d.Licznik = QStringLiteral("120000");
    d.CzasPowiad = QStringLiteral("48");
    d.LicznikPowiad = QStringLiteral("500");
    d.PowiadSMS = true;
    d.Telefon = QStringLiteral("+48 600 100 200");
    d.PowiadMail = true;
    d.PowiadomionoMail = true;
    d.Email = QStringLiteral("serwis@firma.pl");
    d.Informacja = QStringLiteral("ASO Opole");
    d.Koszt = QStringLiteral("1.234,50");
    d.Waluta = QStringLiteral("EUR");
    ASSERT_TRUE(a.Dodaj(d));
    TDaneTerminu e;
    e.Opis = QStringLiteral("Wymiana oleju");
    e.Data = teDzien(2024, 8, 1);
    e.Wykonano = true;
    ASSERT_TRUE(a.Dodaj(e));
    // a series' fields travel as the scheduler wrote them
    a.Lista()[1]->I_GC = 3;
    a.Lista()[1]->I_PC = 2 * 65536 + 2;
    a.Lista()[1]->I_CT = 90;
    a.Lista()[1]->S_ET = QStringLiteral("Serwis");
    ASSERT_TRUE(a.Tabela().Zapisz());

    ui->queueYesNo(true);
    ASSERT_EQ(a.Eksport(), 200);
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Eksport wykonany pomyślnie")});
    for (const TRekBXML_GrafikPoj *r : a.Lista()) {
        EXPECT_GT(r->XID, 0);
        EXPECT_EQ(r->XMODDATA, r->XDATA);
    }

    TTerminarzPojazduLogika b(workstationB);
    okres(b, sn);
    EXPECT_TRUE(b.Lista().empty());
    ui->queueYesNo(true);
    ASSERT_EQ(b.Import(), 200);
    ASSERT_EQ(b.Lista().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const TRekBXML_GrafikPoj &x = *a.Lista()[i];
        const TRekBXML_GrafikPoj &y = *b.Lista()[i];
        SCOPED_TRACE(x.S_AK.toStdString());
        EXPECT_EQ(y.XID, x.XID);
        EXPECT_EQ(y.SN, x.SN);
        EXPECT_NEAR(y.DATA, x.DATA, 1.0 / 86400);
        EXPECT_EQ(y.NAZWA, x.NAZWA);
        EXPECT_EQ(y.S_AK, x.S_AK);
        EXPECT_EQ(y.I_LK, x.I_LK);
        EXPECT_EQ(y.I_PT, x.I_PT);
        EXPECT_EQ(y.I_PL, x.I_PL);
        EXPECT_EQ(y.I_DS, x.I_DS);
        EXPECT_EQ(y.I_DM, x.I_DM);
        EXPECT_EQ(y.S_ST, x.S_ST);
        EXPECT_EQ(y.S_ML, x.S_ML);
        EXPECT_EQ(y.S_IF, x.S_IF);
        EXPECT_EQ(y.S_KU, x.S_KU);
        EXPECT_EQ(y.S_KT, x.S_KT);
        EXPECT_EQ(y.I_SW, x.I_SW);
        EXPECT_EQ(y.I_GC, x.I_GC);
        EXPECT_EQ(y.I_PC, x.I_PC);
        EXPECT_EQ(y.I_CT, x.I_CT);
        EXPECT_EQ(y.S_ET, x.S_ET);
    }
    // another vehicle's range brings nothing
    TTerminarzPojazduLogika c(workstation("C"));
    okres(c, sns.at(2));
    ui->queueYesNo(true);
    ASSERT_EQ(c.Import(), 200);
    EXPECT_TRUE(c.Lista().empty());
}

TEST_F(TerminarzSerwer, ADeletionOnTheServerReachesTheOtherFolderAndAFailureIsReported)
{
    const std::int32_t sn = sns.at(0);
    TTerminarzPojazduLogika a(workstationA);
    okres(a, sn);
    TDaneTerminu d;
    d.Opis = QStringLiteral("Tachograf");
    d.Data = teDzien(2024, 6, 3);
    ASSERT_TRUE(a.Dodaj(d));
    d.Opis = QStringLiteral("Gaśnica");
    ASSERT_TRUE(a.Dodaj(d));
    ui->queueYesNo(true);
    ASSERT_EQ(a.Eksport(), 200);
    ui->queueYesNo(true);
    ASSERT_TRUE(a.Usun(0));
    EXPECT_EQ(a.Tabela().LiczbaRekordow(), 1);

    server->tables().setKindAllowed("demo", fleetsim::kServiceScheduleKind, false);
    ui->clear();
    ui->queueYesNo(true);
    ASSERT_TRUE(a.Usun(0));
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Błąd usunięcia z serwera 220")});
    EXPECT_EQ(a.Tabela().LiczbaRekordow(), 1); // kept, shown again at the next refill
    server->tables().setKindAllowed("demo", fleetsim::kServiceScheduleKind, true);

    TTerminarzPojazduLogika b(workstationB);
    okres(b, sn);
    ui->queueYesNo(true);
    ASSERT_EQ(b.Import(), 200);
    ASSERT_EQ(b.Lista().size(), 1u);
    EXPECT_EQ(b.Lista()[0]->S_AK, QStringLiteral("Gaśnica"));
}

class PrzypomnienieLicznika : public velmo::test::LiveFleetTest
{
};

class PrzypomnieniaDemo : public velmo::test::LiveFleetTest
{
protected:
    void opcjeEmulatora(fleetsim::Options &o) override { o.seededTables = true; }
    void TearDown() override
    {
        velmo::ustawCzyJestPojazdSN({});
        LiveFleetTest::TearDown();
    }
};

TEST_F(PrzypomnieniaDemo, TheSeededSeriesAndTheEntriesDueTodayAsTheRemindersSeeThem)
{
    std::vector<std::int32_t> sns;
    for (const auto &v : server->fleet().vehicles())
        sns.push_back(v.sn);
    velmo::ustawCzyJestPojazdSN(
            [sns](std::int32_t sn) { return std::find(sns.begin(), sns.end(), sn) != sns.end(); });
    {
        TOBXML_GrafikPoj t;
        ASSERT_EQ(t.PobierzZmianyZSerwera(QString(), 0, 0), 200);
        ASSERT_TRUE(t.Zapisz());
    }
    const fleetsim::AccountTables snap = server->tables().snapshot("demo");
    const auto truth = fleetsim::demoServiceSchedule(
            server->fleet(), fleetsim::TableStore::stampOf(snap, fleetsim::kServiceScheduleKind));
    TPowiadomieniaTerminarzaLogika::TUslugi u;
    u.teraz = [this] {
        return simNow.load();
    };
    u.stany = [this](std::vector<TRekZdarzenieStare> &l) {
        dev.KopiaStanowPojazdow(l);
    };
    TPowiadomieniaTerminarzaLogika l(u);
    l.PrzeladujGdyTrzeba();
    ASSERT_EQ(std::size_t(l.Tabela()->LiczbaRekordow()), truth.size());
    // the series: one number per vehicle, three entries 10,000 km apart, a three-month step
    std::map<std::int32_t, std::vector<const TRekBXML_GrafikPoj *>> serie;
    for (const auto &r : l.Tabela()->Rekordy)
        if (r->I_GC > 0)
            serie[r->I_GC].push_back(r.get());
    const auto pojazdy = std::count_if(
            server->fleet().vehicles().begin(), server->fleet().vehicles().end(),
            [](const auto &v) { return v.kind != fleetsim::VehicleKind::Dispenser; });
    ASSERT_EQ(std::ptrdiff_t(serie.size()), pojazdy);
    for (const auto &[nr, wpisy] : serie) {
        ASSERT_EQ(wpisy.size(), std::size_t(fleetsim::kDemoSeriesLength));
        for (std::size_t i = 1; i < wpisy.size(); ++i) {
            EXPECT_EQ(wpisy[i]->SN, wpisy[0]->SN);
            EXPECT_EQ(wpisy[i]->I_LK - wpisy[i - 1]->I_LK, fleetsim::kDemoSeriesKm);
            EXPECT_EQ(wpisy[i]->I_PC, 3 * 65536 + 2);
        }
    }
    // every vehicle's two entries due today are reminded at once, the odometer one with the
    // simulated current odometer
    std::map<std::int32_t, std::int32_t> kmTeraz;
    for (const auto &v : server->fleet().vehicles())
        if (const auto e = server->fleet().currentEvent(v.index, simNow.load()))
            kmTeraz[v.sn] = std::int32_t(e->Licznik2 / 1000);
    std::map<std::int32_t, QStringList> powody;
    for (const TPowodPowiadomienia &p : l.SprawdzTerminy(simNow.load()))
        powody[p.SN] << p.Powod;
    const QString dzis = QString::fromLatin1(Robocze::DataTekst(simNow.load()));
    for (const auto &v : server->fleet().vehicles()) {
        SCOPED_TRACE(v.sn);
        if (v.kind == fleetsim::VehicleKind::Dispenser)
            continue;
        EXPECT_EQ(powody[v.sn], (QStringList{QStringLiteral("Dnia: ") + dzis,
                                             QStringLiteral("Przebieg: %1km").arg(kmTeraz[v.sn])}));
    }
}

TEST_F(PrzypomnienieLicznika, FiresWhenTheSimulatedOdometerPassesTheThreshold)
{
    // a vehicle that drives within the next hours
    const fleetsim::VehicleSpec *pojazd = nullptr;
    const double start = simNow.load();
    double pozniej = 0;
    std::int32_t kmTeraz = 0, kmPozniej = 0;
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
        const auto a = server->fleet().currentEvent(v.index, start);
        for (int h = 1; a && h <= 12 && !pojazd; ++h) {
            const auto b = server->fleet().currentEvent(v.index, start + h / 24.0);
            if (b && b->Licznik2 / 1000 >= a->Licznik2 / 1000 + 20) {
                pojazd = &v;
                pozniej = start + h / 24.0;
                kmTeraz = std::int32_t(a->Licznik2 / 1000);
                kmPozniej = std::int32_t(b->Licznik2 / 1000);
            }
        }
        if (pojazd)
            break;
    }
    ASSERT_NE(pojazd, nullptr) << "no vehicle of the fleet drives today";
    // due 500 km ahead of a threshold half way between the two readings
    const std::int32_t prog = kmTeraz + (kmPozniej - kmTeraz) / 2;
    {
        TOBXML_GrafikPoj t;
        auto r = t.NowyRekord();
        r->XID = -1;
        r->SN = pojazd->sn;
        r->DATA = start + 365;
        r->I_LK = prog + 500;
        r->I_PL = 500;
        r->S_AK = QStringLiteral("Wymiana klocków");
        t.Dodaj(std::move(r));
        ASSERT_TRUE(t.Zapisz());
    }
    TPowiadomieniaTerminarzaLogika::TUslugi u;
    u.teraz = [this] {
        return simNow.load();
    };
    u.stany = [this](std::vector<TRekZdarzenieStare> &l) {
        dev.KopiaStanowPojazdow(l);
    };
    TPowiadomieniaTerminarzaLogika l(u);
    l.PrzeladujGdyTrzeba();

    odpytaj();
    EXPECT_TRUE(l.SprawdzTerminy(simNow.load()).empty());

    simNow = pozniej;
    odpytaj();
    const auto p = l.SprawdzTerminy(simNow.load());
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].SN, pojazd->sn);
    EXPECT_EQ(p[0].Powod, QStringLiteral("Przebieg: %1km").arg(kmPozniej));
}

} // namespace
