// The download console's engine end to end: the system's smart-card service with the virtual
// reader and company card, the emulator on loopback, the console's own transfer module. A vehicle
// unit download authenticates through the card, transmits and finishes; its file is listed by the
// file manager, saved and read back as the truck's simulated days. A periodic card job downloads
// the card of the driver in slot 1 when its days are due. Failures each end as the engine's tables
// say: no card in the reader, a silent device, error codes of the server.
//
// The console's clock and the emulator's are one fake clock that moves one second per timer
// event, so no test waits out a time-out.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/CardSlots.h"
#include "fleetsim/Ddd.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/RemoteDownload.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "pcsc/PcscRigSupport.h"
#include "platform/PcscCardReader.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/StanyPojazdow.h"
#include "server/XMLDataBin.h"
#include "server/XMLDataRAW.h"
#include "support/DddBlocks.h"
#include "support/TestSupport.h"
#include "support/VirtualCompanyCard.h"
#include "tacho/DDD_ManagerPlikow2.h"
#include "tacho/DDD_SMC.h"
#include "tacho/PobieranieDDD.h"
#include "tacho/PobieranieDDDEkran.h"
#include "tacho/RamkiDDD.h"
#include "tacho/ZadaniaDDD.h"
#include "tacho/ddd_card.h"
#include "tacho/ddd_reader.h"
#include "tacho/ddd_vu.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>

using velmo::test::VirtualCompanyCard;

using velmo::test::blocksOf;

namespace {

constexpr double kStart = 46091 + 15.5 / 24; // 2026-03-10 15:30, a Tuesday
constexpr double kSecond = 1.0 / 86400;

QByteArray bytesOf(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

class KonsolaDDDRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const QString why = velmo::pcscrig::whyNoRig(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        simNow = kStart;
        fleetsim::Options o = velmo::test::opcjeEmulatora(24, 9, kStart);
        o.clock = [this] {
            return simNow.load();
        };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        g.KatalogBaz = folder.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);

        logika = std::make_unique<TPobieranieDDDLogika>(&dx);
        TPobieranieDDDLogika::UstawKonsole(logika.get());
        smc = std::make_unique<TODDD_SMC>(
                std::make_unique<velmo::PcscCardReader>(),
                [this](const TRekSterowanieDDD &r) { logika->WyslijRamkeCTRL(r); });
        const QString reader = QString::fromLatin1(velmo::pcscrig::kReader);
        ASSERT_TRUE(
                velmo::test::waitPumping([&] { return smc->Czytniki().contains(reader); }, 5000));

        TUslugiKonsoliDDD u;
        u.Teraz = [this] {
            return simNow.load();
        };
        u.Kanal = logika.get();
        u.Karta = smc.get();
        u.IndeksCzytnika = [this, reader] {
            return int(smc->Czytniki().indexOf(reader));
        };
        u.RozlaczPoUwierz = [] {
            return true;
        };
        u.AutoProtokol = [] {
            return true;
        };
        u.MaskaDanychPojazdu = [] {
            return fleetsim::ddd::MaskVuBlocks;
        };
        u.StanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * {
            const auto it = stany.find(id);
            return it == stany.end() ? nullptr : &it->second;
        };
        // the working-time states of the emulator, as the live polling keeps them
        u.KierowcyWPojezdzie = [this](std::int32_t sn, std::int32_t &a, std::int32_t &b) {
            a = b = 0;
            TOXMLDataRAW raw;
            raw.BezNadzoru = true;
            kontakt.StanyKierowcow.clear();
            raw.PobierzSumyTacho(kontakt.StanyKierowcow);
            const TRekSumaTacho *p = nullptr, *q = nullptr;
            if (!kontakt.KierowcyWPojezdzie(sn, p, q))
                return 0;
            a = p->Identyfikator();
            b = q ? q->Identyfikator() : 0;
            return q ? 2 : 1;
        };
        u.NazwaKierowcy = [this](std::int32_t, std::int32_t id) {
            return driverName(id);
        };
        u.SNPojazdu = [this](std::int32_t id) {
            return vehicleById(id).sn;
        };
        u.NazwaPojazdu = [this](std::int32_t id) {
            return QString::fromStdString(vehicleById(id).name);
        };
        u.UstawTytul = [this](const QString &t) {
            tytul = t;
        };
        u.FolderTabel = g.KatalogBaz;
        u.FolderProgramu = folder.path();
        konsola = std::make_unique<TKonsolaDDD>(u);
    }
    void TearDown() override
    {
        konsola.reset();
        TPobieranieDDDLogika::UstawKonsole(nullptr);
        smc.reset();
        if (server)
            server->stop();
    }

    const fleetsim::FleetModel &fleet() const { return server->fleet(); }
    const fleetsim::VehicleSpec &vehicleById(std::int32_t id) const
    {
        for (const fleetsim::VehicleSpec &v : fleet().vehicles())
            if (v.id == id)
                return v;
        return fleet().vehicles()[0];
    }
    QString driverName(std::int32_t id) const
    {
        for (const fleetsim::VehicleSpec &v : fleet().vehicles())
            for (const fleetsim::DriverSpec &d : v.drivers)
                if (d.id == id)
                    return QString::fromStdString(d.name);
        return {};
    }
    // A truck whose device begins the authentication and that has a card in slot 1 now.
    const fleetsim::VehicleSpec *truck() const
    {
        for (const fleetsim::VehicleSpec &v : fleet().vehicles())
            if (v.kind == fleetsim::VehicleKind::Truck && !fleetsim::ddd::linkConfirmedByState(v.sn)
                && fleetsim::driverInSlot(fleet(), v.index, 0, simNow.load()))
                return &v;
        return nullptr;
    }
    // The vehicle's live state as the tracking manager delivers it: received now, the slot-1
    // driver of the timeline.
    void deliverState(const fleetsim::VehicleSpec &v)
    {
        TStanPojazdu &s = stany[v.id];
        s.IdPojazdu = v.id;
        s.SN = v.sn;
        s.Stan.UstawIdZdarzenia(1);
        s.Stan.UstawCzasOdbioru(simNow.load());
        s.Stan.UstawWejscia(1);
        const fleetsim::DriverSpec *d = fleetsim::driverInSlot(fleet(), v.index, 0, simNow.load());
        s.Stan.UstawIDD(d ? d->id : 0);
        konsola->AktualizujStanPojazdu(v.id, s);
    }
    // One order of the new job dialog for the vehicle.
    TRekZadanieDDD *order(const fleetsim::VehicleSpec &v, int rodzina, std::int32_t rodzaj,
                          const QString &dni = QStringLiteral("7"),
                          std::vector<std::int32_t> kierowcy = {})
    {
        TParametryZleceniaDDD p;
        p.Rodzina = rodzina;
        p.Kierowcy = std::move(kierowcy);
        p.Pojazdy = {v.id};
        p.Rodzaj = rodzaj;
        p.Dni = dni;
        p.OkresOd = simNow.load() - 7;
        p.OkresDo = simNow.load() - 1;
        p.Protokol = 1;
        konsola->NoweZadania(p, simNow.load());
        deliverState(v);
        for (int i = 0; i < konsola->LiczbaZadan(); ++i)
            if (konsola->Zadanie(i)->IdPojazdu == v.id
                && TKonsolaDDD::RodzinaMaski(konsola->Zadanie(i)->Maska) == rodzina)
                return konsola->Zadanie(i);
        return nullptr;
    }
    // Timer events, one simulated second each, until the condition holds (the vehicle's state
    // delivered every 30 s, as the live polling does); false after `limit` events.
    bool runUntil(const std::function<bool()> &done, const fleetsim::VehicleSpec &v,
                  int limit = 400)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            simNow = simNow.load() + kSecond;
            if (i % 30 == 0)
                deliverState(v);
            konsola->Timer1Timer();
        }
        return done();
    }
    void insertCard()
    {
        ASSERT_TRUE(card.insert()) << "nothing listens on port " << velmo::pcscrig::kCardPort;
        ASSERT_TRUE(velmo::pcscrig::waitForCardState(velmo::CardState::Available));
    }
    // The text of a column of the job's row in the console's grid.
    static QString cell(const TRekZadanieDDD &z, int column, TDateTime now)
    {
        return PobieranieDDDEkran::TekstKomorki(z, column, now);
    }

    std::atomic<double> simNow{kStart};
    velmo::test::TempProgramFolder folder;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TOKontaktXML kontakt{dx};
    VirtualCompanyCard card;
    std::unique_ptr<TPobieranieDDDLogika> logika;
    std::unique_ptr<TODDD_SMC> smc;
    std::map<std::int32_t, TStanPojazdu> stany;
    std::unique_ptr<TKonsolaDDD> konsola;
    QString tytul;
};

} // namespace

TEST_F(KonsolaDDDRig, AVehicleUnitDownloadAuthenticatesTransmitsAndIsSavedAndRead)
{
    insertCard();
    const fleetsim::VehicleSpec *v = truck();
    ASSERT_NE(v, nullptr);
    TRekZadanieDDD *z = order(*v, 1, TRekZadanieDDD::RodzajOkres);
    ASSERT_NE(z, nullptr);
    const QByteArray okres = RamkiDDD::Okres(v->sn, z->OkresOd, z->OkresDo);
    const double startedAt = simNow.load() + kSecond;

    bool authenticated = false, transmitted = false;
    ASSERT_TRUE(runUntil(
            [&] {
                authenticated = authenticated || (z->Aktywne && z->Faza == 1 && z->Licznik > 0);
                transmitted = transmitted || (z->Aktywne && z->Faza == 2);
                return !z->Aktywne && z->Wynik == TRekZadanieDDD::WynikKoniec;
            },
            *v));
    EXPECT_TRUE(authenticated) << "card frames relayed";
    EXPECT_TRUE(transmitted);
    EXPECT_EQ(z->Kod, 0);
    EXPECT_GT(z->OstatniePobranie, 0) << "a once-only job does not start again";
    EXPECT_EQ(cell(*z, 7, simNow), QStringLiteral("OK"));

    // the file is the one the simulation makes for this start
    const fleetsim::RemoteDownload truth = fleetsim::remoteDownload(
            fleet(), v->index, RamkiDDD::MaskaWysylana(z->Maska, v->sn),
            std::string_view(okres.constData(), std::size_t(okres.size())), startedAt);
    ASSERT_EQ(truth.kod, 0);
    EXPECT_EQ(z->PlikSerwera, QString::fromStdString(fleetsim::fromCp1250(truth.name)));
    EXPECT_EQ(cell(*z, 9, simNow), z->PlikSerwera);
    // the past download is stored under the device and the kind label
    EXPECT_GT(konsola->OstatniePobranie(v->sn, QStringLiteral("Dane tacho"), QString()), 0);

    // "Pliki pojazdów": listed, saved into the folder, shown as saved
    TDDD_MenedzerPlikowLogika menedzer;
    menedzer.Tryb = 'P';
    const QString cel = folder.path() + QStringLiteral("zapis/");
    QDir().mkpath(cel);
    menedzer.WybierzKatalog = [&](const QString &, const QString &) {
        return cel;
    };
    menedzer.RejestracjaPojazdu = [&](std::int32_t) {
        return QString::fromStdString(v->plate);
    };
    menedzer.NazwaPojazdu = [&](std::int32_t) {
        return QString::fromStdString(v->name);
    };
    menedzer.Postep = [] {
        return nullptr;
    };
    ASSERT_EQ(menedzer.Wypelnij(), 200);
    int wiersz = -1;
    for (int i = 0; i < menedzer.Lista.Ilosc(); ++i)
        if (QString::fromLatin1(menedzer.Lista.Wiersz(i)->Plik) == z->PlikSerwera)
            wiersz = i;
    ASSERT_GE(wiersz, 0) << "listed among the vehicle files";
    EXPECT_FALSE(menedzer.Lista.Wiersz(wiersz)->Pobrany);
    ASSERT_EQ(menedzer.Zapisz({wiersz}), 1);
    EXPECT_TRUE(menedzer.Lista.Wiersz(wiersz)->Pobrany);
    QFile saved(cel
                + TDDD_MenedzerPlikowLogika::RejestracjaDoNazwy(QString::fromStdString(v->plate))
                + QLatin1Char('_') + z->PlikSerwera);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << saved.fileName().toStdString();
    const QByteArray data = saved.readAll();
    EXPECT_TRUE(data == bytesOf(truth.bytes)) << data.size();

    // the reader reads from it the truck's simulated days
    TDDDReader reader;
    ASSERT_TRUE(reader.LoadFromBytes(data));
    const auto days = blocksOf<TVUActivitesBlock>(reader);
    const auto want = fleetsim::remoteDownloadDays(fleet(), truth);
    ASSERT_FALSE(want.empty());
    ASSERT_EQ(days.size(), want.size());
    for (std::size_t d = 0; d < days.size(); ++d) {
        SCOPED_TRACE(testing::Message() << "day " << d);
        EXPECT_DOUBLE_EQ(days[d]->DownloadedDay, 25569.0 + want[d].date / 86400.0);
        EXPECT_EQ(days[d]->ActivityChanges.Count(), int(want[d].changes.size()));
    }
}

TEST_F(KonsolaDDDRig, APeriodicCardJobDownloadsTheSlotOneDriverWhenDue)
{
    insertCard();
    const fleetsim::VehicleSpec *v = truck();
    ASSERT_NE(v, nullptr);
    const fleetsim::DriverSpec *driver = fleetsim::driverInSlot(fleet(), v->index, 0, simNow);
    ASSERT_NE(driver, nullptr);
    // a job for this driver only: he is on the driver list beside the jobs
    TRekZadanieDDD *z
            = order(*v, 2, TRekZadanieDDD::RodzajOkresowo, QStringLiteral("7"), {driver->id});
    ASSERT_NE(z, nullptr);
    EXPECT_FALSE(z->WszyscyKierowcy);
    const QString name = driverName(driver->id);
    konsola->BudujListeKierowcow();
    ASSERT_EQ(konsola->ListaKierowcow().size(), 1u);
    EXPECT_EQ(konsola->ListaKierowcow()[0].Nazwa, name);
    EXPECT_EQ(konsola->ListaKierowcow()[0].OstatniePobranie, 0);
    // the driver refresh names the slot-1 driver from the working-time states
    konsola->OdswiezKierowcow();
    EXPECT_EQ(z->Kier1, name);

    // his card is downloaded once (a co-driver in slot 2 is not among the job's drivers), then
    // nothing is due before the job's days have passed
    std::vector<QString> downloaded;
    runUntil(
            [&] {
                if (!z->Aktywne && z->Wynik == TRekZadanieDDD::WynikKoniec && z->Kod == 0
                    && !z->KierowcaKarty.isEmpty()
                    && std::find(downloaded.begin(), downloaded.end(), z->KierowcaKarty)
                               == downloaded.end())
                    downloaded.push_back(z->KierowcaKarty);
                return false;
            },
            *v, 500);
    EXPECT_EQ(downloaded, std::vector<QString>{name});
    EXPECT_GT(konsola->OstatniePobranie(0, QStringLiteral("Kierowca1"), name), 0)
            << "stored under the driver's name";
    EXPECT_GT(konsola->ListaKierowcow()[0].OstatniePobranie, 0) << "marked on the driver list";
    EXPECT_TRUE(z->PlikSerwera.contains(QStringLiteral("_C_"))) << z->PlikSerwera.toStdString();
    int starts = 0;
    for (const auto &e : server->log().entriesFor("DDDWriteCTRL"))
        for (const auto &[tag, value] : e.tags)
            starts += tag == "TYP" && value == "2";
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(z->Aktywne);
}

TEST_F(KonsolaDDDRig, WithoutACardInTheReaderTheJobShowsTheCardError)
{
    card.remove();
    ASSERT_TRUE(velmo::pcscrig::waitForCardState(velmo::CardState::NoCard));
    const fleetsim::VehicleSpec *v = truck();
    ASSERT_NE(v, nullptr);
    TRekZadanieDDD *z = order(*v, 1, TRekZadanieDDD::RodzajJednokrotnie);
    ASSERT_NE(z, nullptr);
    ASSERT_TRUE(runUntil([&] { return z->Wynik == TRekZadanieDDD::WynikKarta; }, *v, 20));
    EXPECT_FALSE(z->Aktywne);
    EXPECT_EQ(z->Przerwa, TKonsolaDDD::kPrzerwaKarty);
    EXPECT_EQ(cell(*z, 7, simNow), QStringLiteral("Błąd karty przedsiębiorstwa"));
    EXPECT_TRUE(server->log().entriesFor("DDDWriteCTRL").empty()) << "nothing started";
}

TEST_F(KonsolaDDDRig, FailuresEndAsTheEnginesTablesSay)
{
    insertCard();
    const fleetsim::VehicleSpec *v = truck();
    ASSERT_NE(v, nullptr);
    struct Case
    {
        const char *what;
        const char *switchTag; // the account's switch, or nullptr
        int value;
        int wynik;    // the job's outcome
        int kod;      // its result code (-1: any)
        int przerwa;  // its pause right after
        int globalna; // the console's global pause right after (-1: any)
    };
    const Case cases[] = {
            {"a silent device", "DDDMILCZENIE", 1, TRekZadanieDDD::WynikTimeout, -1, 10, 12},
            {"another company card: code 13", nullptr, 13, TRekZadanieDDD::WynikKoniec, 13, 10, -1},
            {"code 15", "DDDKODBLEDU", 15, TRekZadanieDDD::WynikKoniec, 15, 10, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<fleetsim::Account> a = server->accounts().find("demo");
        ASSERT_TRUE(a);
        a->dddSilent = c.switchTag && std::string(c.switchTag) == "DDDMILCZENIE";
        a->dddEndCode = c.switchTag && std::string(c.switchTag) == "DDDKODBLEDU" ? c.value : 0;
        ASSERT_TRUE(server->accounts().update(*a));
        // a company card the vehicle units do not expect answers otherwise: code 13
        std::unique_ptr<VirtualCompanyCard> other;
        if (c.kod == 13) {
            card.remove();
            ASSERT_TRUE(velmo::pcscrig::waitForCardState(velmo::CardState::NoCard));
            other = std::make_unique<VirtualCompanyCard>(fleetsim::CompanyCard::kDemoSeed + 1);
            ASSERT_TRUE(other->insert());
            ASSERT_TRUE(velmo::pcscrig::waitForCardState(velmo::CardState::Available));
        }
        while (konsola->LiczbaZadan() > 0)
            konsola->UsunZadania({0});
        konsola->UstawPrzerweGlobalna(0);
        TRekZadanieDDD *z = order(*v, 1, TRekZadanieDDD::RodzajJednokrotnie);
        ASSERT_NE(z, nullptr);
        ASSERT_TRUE(runUntil([&] { return z->Wynik == c.wynik && !z->Aktywne; }, *v, 400));
        if (c.kod >= 0) {
            EXPECT_EQ(z->Kod, c.kod);
        }
        EXPECT_EQ(z->Przerwa, c.przerwa);
        if (c.globalna >= 0) {
            EXPECT_EQ(konsola->PrzerwaGlobalna(), c.globalna);
        }
        if (c.wynik == TRekZadanieDDD::WynikTimeout) {
            EXPECT_EQ(cell(*z, 7, simNow), QStringLiteral("Timeout"));
        } else {
            EXPECT_EQ(cell(*z, 7, simNow), QStringLiteral("OK"));
            EXPECT_EQ(cell(*z, 9, simNow), RamkiDDD::TekstKodu(c.kod));
        }
        if (other) {
            other->remove();
            ASSERT_TRUE(velmo::pcscrig::waitForCardState(velmo::CardState::NoCard));
            insertCard();
        }
    }
}
