// The simulated fuel dispensers against the client over loopback: the vehicle base holds them
// (TP1 15, the capacity in KSY31), the seeded descriptions give the vehicle keys (I_IT), the
// client's event download of a dispenser's days carries the pump counter, the keys and the keypad
// items (named by the vehicle list's groups) that give the ground truth's fuelings, and the three
// dispenser commands sent with the client's raw sender answer from the same tank and odometers.
#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/TextLines.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EVObliczeniaLista.h"
#include "events/EV_Odczyt.h"
#include "fleetsim/Dispensers.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "server/DostepXML.h"
#include "server/NWPomocniczeSrv.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "server/ZrodloPojazdowWB.h"
#include "support/TestSupport.h"
#include "tables/BXML_OpisyPoj.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using velmo::test::TempProgramFolder;

class DystrybutorSimE2e : public ::testing::Test
{
protected:
    void SetUp() override
    {
        simNow = fleetsim::dateTimeFrom(2026, 3, 12, 11, 0, 0); // a Thursday morning
        fleetsim::Options o;
        o.vehicles = 14;
        o.dispensers = true;
        o.seededTables = true;
        o.clock = [this] { return simNow; };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        QDir().mkpath(EV_Odczyt::FolderCacheE());
        g.UstawOpcjeZaawDomyslne();
        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        QString reason;
        ASSERT_TRUE(baza.Zaloguj(reason, nullptr, &dx)) << reason.toStdString();
        auto zrodlo = std::make_shared<velmo::ZrodloPojazdowWB>(&baza);
        zrodlo->Odswiez();
        velmo::ustawZrodloPojazdow(zrodlo);
        names.OdswiezPojazdy();
    }
    void TearDown() override
    {
        velmo::ustawZrodloPojazdow(nullptr);
        server->stop();
    }
    const fleetsim::FleetModel &fleet() const { return server->fleet(); }
    const fleetsim::DispenserModel &model() const { return *fleet().dispensers(); }

    double simNow = 0;
    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TOWarstwaBaz baza;
    TOCacheDanychB names;
};

// A fueling as the dispenser report reads the client's events: one open at a time for the first
// identifier above 0 that is no vehicle key, the amount from LP, the vehicle text from the later
// "Pojazd" / "nr_rejestracyjny" item (upper-cased) or else a vehicle key's vehicle, the odometer
// from "STAN LICZNIKA" "[n]".
struct OdczytTankowania
{
    TDateTime start = 0;
    std::int32_t kierowca = 0, dziesiate = 0, licznik = 0;
    QString pojazd;
};

std::vector<OdczytTankowania> czytajTankowania(const std::vector<TRekZdarzenie> &ev,
                                               const std::map<std::int32_t, QString> &klucze,
                                               TOCacheDanychB &names)
{
    std::vector<OdczytTankowania> out;
    const auto osoba = [&](const TRekZdarzenie &e) {
        for (int k = 1; k <= 4; ++k)
            if (e.Id(k) > 0 && !klucze.count(e.Id(k)))
                return e.Id(k);
        return 0;
    };
    std::size_t otwarte = SIZE_MAX;
    const auto zamknij = [&](std::size_t ostatnie) {
        const TRekZdarzenie &a = ev[otwarte], &z = ev[ostatnie];
        OdczytTankowania t;
        t.start = a.Czas();
        t.kierowca = osoba(a);
        t.dziesiate = z.LicznikPaliwa() >= a.LicznikPaliwa() ? z.LicznikPaliwa() - a.LicznikPaliwa()
                                                             : z.LicznikPaliwa();
        QString kluczowy;
        for (std::size_t k = otwarte; k <= ostatnie; ++k) {
            const TRekZdarzenie &e = ev[k];
            if (e.KodZdarzenia() > 0) {
                const QString nazwa = names.NazwaZdarzenia(e.KodZdarzenia());
                const QString tekst = velmo::fromCp1250(e.TekstZdarzenia());
                if (nazwa == QStringLiteral("Pojazd") || nazwa == QStringLiteral("nr_rejestracyjny"))
                    t.pojazd = tekst.toUpper();
                else if (nazwa == QStringLiteral("STAN LICZNIKA")) {
                    const qsizetype o = tekst.indexOf(QLatin1Char('[')),
                                    c = tekst.indexOf(QLatin1Char(']'));
                    t.licznik = o >= 0 ? tekst.mid(o + 1, c - o - 1).toInt() : 0;
                }
            }
            for (int i = 1; i <= 4 && kluczowy.isEmpty(); ++i)
                if (const auto it = klucze.find(e.Id(i)); it != klucze.end())
                    kluczowy = it->second;
        }
        if (t.pojazd.isEmpty())
            t.pojazd = kluczowy;
        if (t.dziesiate != 0)
            out.push_back(t);
        otwarte = SIZE_MAX;
    };
    for (std::size_t i = 0; i < ev.size(); ++i) {
        if (otwarte != SIZE_MAX) {
            const std::int32_t p = osoba(ev[otwarte]);
            bool jest = false;
            for (int k = 1; k <= 4; ++k)
                jest = jest || ev[i].Id(k) == p;
            if (!jest)
                zamknij(i);
        }
        if (otwarte == SIZE_MAX && osoba(ev[i]) > 0)
            otwarte = i;
    }
    if (otwarte != SIZE_MAX)
        zamknij(ev.size() - 1);
    return out;
}

} // namespace

TEST_F(DystrybutorSimE2e, TheBaseHoldsTheDispensersAndTheDescriptionsTheVehicleKeys)
{
    ASSERT_EQ(model().dispensers().size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const fleetsim::VehicleSpec &d = model().dispensers()[k];
        const TRekWBPojazd *p = baza.PojazdWgId(d.id);
        ASSERT_NE(p, nullptr) << d.sn;
        EXPECT_EQ(p->SN, d.sn);
        EXPECT_EQ(p->TP1, 15);
        EXPECT_EQ(p->KSY31 & 0xFFFF, model().capacityL(int(k)));
    }
    TOBXML_OpisyPoj opisy(nullptr, g.KatalogBaz);
    ASSERT_EQ(opisy.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    int keyed = 0;
    for (const fleetsim::VehicleSpec &v : fleet().vehicles()) {
        const TRekOpisyPoj *o = opisy.OpisPojazdu(v.sn);
        const std::int32_t key = fleetsim::vehicleKeyOf(v);
        EXPECT_EQ(o ? o->I_IT : 0, key) << v.sn;
        keyed += key != 0;
    }
    EXPECT_GT(keyed, 0);
}

TEST_F(DystrybutorSimE2e, TheDownloadedDaysCarryTheFuelingsOfTheTruth)
{
    TOBXML_OpisyPoj opisy(nullptr, g.KatalogBaz);
    ASSERT_EQ(opisy.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    // the vehicle keys from the descriptions, each with its vehicle's name from the base
    std::map<std::int32_t, QString> klucze;
    for (const fleetsim::VehicleSpec &v : fleet().vehicles())
        if (const TRekOpisyPoj *o = opisy.OpisPojazdu(v.sn); o && o->I_IT > 0) {
            const TRekWBPojazd *p = baza.PojazdWgId(v.id);
            ASSERT_NE(p, nullptr);
            klucze[o->I_IT] = p->Nazwa;
        }
    ASSERT_FALSE(klucze.empty());
    const int dzis = fleetsim::dayNumber(simNow);
    int sprawdzone = 0, zKlucza = 0, zLicznikiem = 0;
    for (std::size_t k = 0; k < 2; ++k) {
        const fleetsim::VehicleSpec &d = model().dispensers()[k];
        TOEV_Odczyt reader;
        reader.ustawZegar([this] { return simNow; });
        reader.WczytajZCacheIScal(d.sn, dzis - 7, dzis - 1, false, false, false, false, 0, 0);
        std::vector<TRekZdarzenie> lista = reader.Zdarzenia;
        ASSERT_FALSE(lista.empty());
        EVObliczenia::OznaczZmianyIdentyfikatorow(lista);
        const std::vector<OdczytTankowania> read = czytajTankowania(lista, klucze, names);
        const fleetsim::DispenserTruth t = model().truth(fleet(), int(k), dzis - 7, dzis - 1);
        ASSERT_EQ(read.size(), t.fuelings.size()) << d.sn;
        for (std::size_t i = 0; i < read.size(); ++i) {
            const fleetsim::DispenserFuelingTruth &f = t.fuelings[i];
            const fleetsim::VehicleSpec &v = fleet().vehicles()[std::size_t(f.vehicleIndex)];
            SCOPED_TRACE(fleetsim::protocolDate(f.start));
            EXPECT_NEAR(read[i].start, f.start, 1e-7);
            EXPECT_EQ(read[i].kierowca, f.driverKey);
            EXPECT_EQ(read[i].dziesiate, f.tenths);
            EXPECT_EQ(read[i].licznik, f.odometerKeyed ? f.odometerKm : 0);
            const QString pojazd = f.how == fleetsim::KeypadVehicle::Key
                                           ? QString::fromStdString(v.name)
                                           : QString::fromStdString(f.keyedVehicle).toUpper();
            EXPECT_EQ(read[i].pojazd, pojazd);
            zKlucza += f.how == fleetsim::KeypadVehicle::Key;
            zLicznikiem += f.odometerKeyed;
            ++sprawdzone;
        }
    }
    EXPECT_GT(sprawdzone, 10);
    EXPECT_GT(zKlucza, 0);
    EXPECT_GT(zLicznikiem, 0);
}

TEST_F(DystrybutorSimE2e, TheThreeCommandsAnswerFromTheSimulatedTankAndOdometers)
{
    const fleetsim::VehicleSpec &d = model().dispensers()[0];
    const int dzis = fleetsim::dayNumber(simNow);
    const int pierwszy = dzis - 20;
    const fleetsim::DispenserTruth t = model().truth(fleet(), 0, pierwszy, dzis);
    const QByteArray sn = QByteArray::number(d.sn);

    // the tank's history from the first day at 00:00 to the day after the last at 00:00
    QList<QByteArray> odp;
    ASSERT_EQ(NWPomocniczeSrv::WyslijRozkaz(
                      {"<ROZKAZ>DystrybGetTank</ROZKAZ>", "<SN>" + sn + "</SN>",
                       "<OKRESOD>" + QByteArray::fromStdString(fleetsim::protocolDate(pierwszy))
                               + "</OKRESOD>",
                       "<OKRESDO>" + QByteArray::fromStdString(fleetsim::protocolDate(dzis + 1))
                               + "</OKRESDO>"},
                      odp),
              0);
    ASSERT_GE(odp.size(), 4);
    struct Wpis
    {
        double czas, zmiana, stan;
    };
    std::vector<Wpis> wpisy;
    for (qsizetype i = 2; i + 1 < odp.size(); ++i) {
        const QList<QByteArray> pola = odp[i].split(';');
        ASSERT_EQ(pola.size(), 3) << odp[i].toStdString();
        const auto czas = fleetsim::parseProtocolDate(pola[0].toStdString());
        ASSERT_TRUE(czas.has_value());
        wpisy.push_back({*czas, pola[1].toDouble(), pola[2].toDouble()});
    }
    std::size_t fi = 0, di = 0;
    for (const Wpis &w : wpisy) {
        if (w.zmiana < 0) {
            ASSERT_LT(fi, t.fuelings.size());
            const fleetsim::DispenserFuelingTruth &f = t.fuelings[fi++];
            EXPECT_NEAR(w.czas, f.start, 1e-7) << "at the fueling's first event";
            EXPECT_EQ(-std::lround(w.zmiana * 10), f.tenths);
            EXPECT_EQ(std::lround(w.stan * 10), f.levelAfter);
        } else {
            ASSERT_LT(di, t.deliveries.size());
            const fleetsim::DispenserDeliveryTruth &x = t.deliveries[di++];
            EXPECT_NEAR(w.czas, x.time, 1e-7);
            EXPECT_EQ(std::lround(w.zmiana * 10), x.tenths);
            EXPECT_EQ(std::lround(w.stan * 10), x.levelAfter);
        }
    }
    std::size_t doTeraz = 0;
    for (const auto &f : t.fuelings)
        doTeraz += f.start <= simNow;
    EXPECT_EQ(fi, doTeraz);
    EXPECT_GT(fi, 0u);

    // the odometers at the fuelings' moments, in the order asked
    QList<QByteArray> pytanie{"<ROZKAZ>GetKilometry2</ROZKAZ>"};
    std::vector<std::pair<std::int32_t, std::int64_t>> oczekiwane;
    for (std::size_t i = 0; i < t.fuelings.size() && i < 6; ++i) {
        const fleetsim::DispenserFuelingTruth &f = t.fuelings[i];
        const std::int32_t vsn = fleet().vehicles()[std::size_t(f.vehicleIndex)].sn;
        pytanie.append("<SND>" + QByteArray::number(vsn) + ";"
                       + QByteArray::fromStdString(fleetsim::protocolDate(f.start)) + "</SND>");
        oczekiwane.emplace_back(vsn, f.odometerKm);
    }
    ASSERT_EQ(NWPomocniczeSrv::WyslijRozkaz(pytanie, odp), 0);
    std::vector<std::pair<std::int32_t, std::int64_t>> km;
    for (const QByteArray &l : odp) {
        QByteArray v;
        if (!ObslXML::WartoscZnacznika(l, "LKM", v))
            continue;
        const QList<QByteArray> pola = v.split(';');
        ASSERT_EQ(pola.size(), 3);
        km.emplace_back(pola[0].toInt(), pola[2].toLongLong());
    }
    EXPECT_EQ(km, oczekiwane);

    // the content now in whole litres
    ASSERT_EQ(NWPomocniczeSrv::WyslijRozkaz(
                      {"<ROZKAZ>PobierzAktPaliwoDystrybutora</ROZKAZ>", "<SN>" + sn + "</SN>"}, odp),
              0);
    QByteArray pal;
    ASSERT_TRUE(ObslXML::WartoscZnacznika(odp.join("\r\n"), "PAL", pal));
    EXPECT_NEAR(pal.toInt(), model().levelAt(0, simNow) / 10.0, 0.5);
}
