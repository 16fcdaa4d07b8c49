// The advanced periods editor against the emulator: the account's periods imported, a new period
// painted, applied and assigned to one vehicle through the editor's logic, and that vehicle's
// downloaded events then carry the item of their hour of the week with its colours, while another
// vehicle's events carry none. The expectations come from the painting, never from the client's
// conversion.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/Zdarzenie.h"
#include "e2e/ServerE2eSupport.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "fleet/DefOkresZaawDBLogika.h"
#include "fleetsim/FleetServer.h"
#include "platform/ScriptedUiServices.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

using namespace velmo;
using velmo::test::TempProgramFolder;

namespace {

constexpr int kOkresyE2e_Dzien = 46091; // 2026-03-10, the emulator's "today"

class AdvancedPeriodsE2e : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<fleetsim::FleetServer>(
                velmo::test::opcjeEmulatora(3, 5, kOkresyE2e_Dzien + 15.5 / 24));
        ASSERT_TRUE(server->start());
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        g.AdresSerwera = dx.AdresXML();
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        setUi(&ui);
        queue = std::make_unique<TOEventyToLocalCache>();
        queue->ustawDzis([] { return std::int64_t(kOkresyE2e_Dzien); });
    }
    void TearDown() override
    {
        queue.reset();
        setUi(nullptr);
        server->stop();
    }
    std::vector<TRekZdarzenie> pobranyDzien(std::int32_t sn, int day)
    {
        bool wywolane = false;
        queue->DodajZadanie(
                QByteArray::number(sn), day, day, 0, 0, 0, false, [&] { wywolane = true; },
                QStringLiteral("Okresy"), 1);
        EXPECT_TRUE(velmo::test::waitPumping([&] { return wywolane; }, 60000));
        QFile f(dir.path() + "CacheE/" + EV_Odczyt::NazwaPlikuDnia(sn, day));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        std::vector<TRekZdarzenie> out(std::size_t(bytes.size()) / TRekZdarzenie::kRozmiar);
        for (std::size_t i = 0; i < out.size(); ++i)
            std::memcpy(out[i].bajty.data(), bytes.constData() + i * TRekZdarzenie::kRozmiar,
                        TRekZdarzenie::kRozmiar);
        return out;
    }

    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    ScriptedUiServices ui;
    std::unique_ptr<TOEventyToLocalCache> queue;
};

// The painting: "Dzień" from 06 to 21 h on every day, "Noc" elsewhere; the slot's item name.
QString okresyE2e_pozycjaGodziny(int slot)
{
    const int h = slot % 24;
    return h >= 6 && h <= 21 ? QStringLiteral("Dzień") : QStringLiteral("Noc");
}

} // namespace

TEST_F(AdvancedPeriodsE2e, AnAssignedPeriodComesBackOnTheVehiclesEvents)
{
    const auto &pojazdy = server->fleet().vehicles();
    ASSERT_GE(pojazdy.size(), 2u);
    TDefOkresZaawDBLogika l(g.KatalogBaz);
    l.PojazdyBazy = [&] {
        std::vector<TPojazdOkresuDB> v;
        for (const fleetsim::VehicleSpec &p : pojazdy)
            v.push_back({p.id, p.sn, QString::fromStdString(p.name)});
        return v;
    };
    l.Otworz();
    // the account's own periods first, so that the new id is free on the server as well
    ui.queueYesNo(true);
    ASSERT_TRUE(l.Importuj());
    const int przed = l.Tabela.LiczbaRekordow();
    l.Nowy(QStringLiteral("Zmiany"));
    const std::int32_t id = l.BiezaceId;
    ASSERT_GT(id, 0);
    const velmo::TColor dzienTlo = kolorRGB(250, 220, 90), nocTlo = kolorRGB(20, 30, 120);
    l.Dodaj(QStringLiteral("Dzień"), dzienTlo, 0);
    l.Dodaj(QStringLiteral("Noc"), nocTlo, kKolorBialy);
    for (int s = 0; s < 168; ++s)
        l.Siatka.Godziny[std::size_t(s)].Nazwa = okresyE2e_pozycjaGodziny(s);
    l.PoMalowaniu();
    l.ZapiszOkres();
    EXPECT_FALSE(l.ZastosujAktywny);
    l.PrzypiszPojazdy({pojazdy[0].id});
    EXPECT_TRUE(ui.callsOf(QStringLiteral("yesno")).size() == 1); // only the import's question

    // the server keeps the definition: a fresh import brings it back whole
    TDefOkresZaawDBLogika drugi(dir.path() + QStringLiteral("drugi/"));
    QDir().mkpath(dir.path() + QStringLiteral("drugi/"));
    drugi.PojazdyBazy = l.PojazdyBazy;
    ui.queueYesNo(true);
    ASSERT_TRUE(drugi.Importuj());
    EXPECT_EQ(drugi.Tabela.LiczbaRekordow(), przed + 1);
    drugi.WybierzOkres(id);
    EXPECT_EQ(drugi.Nazwa, QStringLiteral("Zmiany"));
    EXPECT_EQ(drugi.PojazdyOkresu(), std::vector<std::int32_t>{pojazdy[0].id});

    const int dzien = kOkresyE2e_Dzien - 1;
    const std::vector<TRekZdarzenie> zdarzenia = pobranyDzien(pojazdy[0].sn, dzien);
    ASSERT_FALSE(zdarzenia.empty());
    int dni = 0, noce = 0;
    for (const TRekZdarzenie &e : zdarzenia) {
        const int slot = Robocze::GodzinaTygodnia(e.Czas());
        const QString oczekiwana = okresyE2e_pozycjaGodziny(slot);
        ASSERT_EQ(fromCp1250(e.NazwaOkresu()), oczekiwana) << "slot " << slot;
        const bool dzienny = oczekiwana == QStringLiteral("Dzień");
        EXPECT_EQ(e.KolorOkresu(), dzienny ? dzienTlo : nocTlo);
        EXPECT_EQ(e.KolorNapisuOkresu(), dzienny ? 0 : kKolorBialy);
        ++(dzienny ? dni : noce);
    }
    EXPECT_GT(dni, 0);

    // a vehicle without the period gets none of its items
    for (const TRekZdarzenie &e : pobranyDzien(pojazdy[1].sn, dzien)) {
        const QString n = fromCp1250(e.NazwaOkresu());
        EXPECT_NE(n, QStringLiteral("Dzień"));
        EXPECT_NE(n, QStringLiteral("Noc"));
    }
}
