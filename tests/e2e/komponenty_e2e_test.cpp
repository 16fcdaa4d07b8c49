// Components against the emulator over loopback: the preview's states are where the simulation
// last saw each farm implement, a component deleted from the table stays in the preview, the
// editor's export goes out in slices of 51 with only changed records sent, and its import makes
// the table the server's while a failed import keeps it; the background import leaves the table
// alone while the editor is shown, and its reload reaches an open preview.
#include "e2e/TablesE2eSupport.h"
#include "core/Oglowny.h"
#include "fleet/KomponentyLogika.h"
#include "fleet/ui/EdycjaKomponentow.h"
#include "fleet/ui/Komponenty_Podglad.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Text.h"
#include "server/GlobalStateRequests.h"
#include "server/ObslAutoImport.h"
#include "shell/ui/OGlowneVL.h"
#include "tables/BXML_Komponenty.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <map>

namespace {

struct KeStan
{
    std::int32_t vehicleId = 0;
    double time = 0, lon = 0, lat = 0;
};

// The simulation's truth: the last component change of a farm machine naming the implement
// (its code: identification kind in the top byte, the identifier below), with the event's place.
std::map<std::int32_t, KeStan> keOstatnieWidzenia(const fleetsim::FleetModel &fleet, double now)
{
    std::map<std::int32_t, KeStan> out; // by I_ID
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        if (v.kind != fleetsim::VehicleKind::Farm)
            continue;
        for (int d = fleetsim::dayNumber(now) - 400; d <= fleetsim::dayNumber(now); ++d) {
            const auto day = fleet.day(v.index, d);
            for (const fleetsim::ComponentTruth &c : day->truth.componentChanges)
                for (std::int32_t code : c.ids) {
                    if (c.time > now || (code >> 24) != fleetsim::kFarmRfidKind)
                        continue;
                    KeStan s{v.id, c.time, 0, 0};
                    for (const fleetsim::EventRecord &e : day->events)
                        if (e.Czas == c.time) {
                            s.lon = e.Dlugosc;
                            s.lat = e.Szerokosc;
                        }
                    KeStan &slot = out[code & 0xFFFFFF];
                    if (slot.time <= s.time)
                        slot = s;
                }
        }
    }
    return out;
}

class KomponentyE2e : public velmo::test::TablesServerTest
{
protected:
    static inline const double kTeraz = fleetsim::dateTimeFrom(2025, 7, 1, 12);
    void opcjeEmulatora(fleetsim::Options &o) override
    {
        o.farm = true;
        o.clock = [] {
            return kTeraz;
        };
    }
    void TearDown() override
    {
        velmo::setComponentStateFetch(nullptr);
        TablesServerTest::TearDown();
    }
};

} // namespace

TEST_F(KomponentyE2e, ThePreviewShowsWhereTheSimulationLastSawEachImplement)
{
    {
        TOBXML_Komponenty t(nullptr, g.KatalogBaz);
        ASSERT_EQ(t.PobierzZmianyZSerwera(QString(), 0, 0), 200);
        ASSERT_GT(t.LiczbaRekordow(), 0);
    }
    TKomponentyPodgladLogika p(g.KatalogBaz);
    std::vector<std::pair<double, double>> places;
    p.Miejsce = [&](double lon, double lat) {
        places.emplace_back(lon, lat);
        return QStringLiteral("%1 %2").arg(lon, 0, 'f', 6).arg(lat, 0, 'f', 6).repeated(6);
    };
    p.OdswiezZBazy();
    const auto truth = keOstatnieWidzenia(server->fleet(), kTeraz);
    ASSERT_FALSE(truth.empty());
    std::size_t rfid = 0;
    for (const fleetsim::FarmImplement &im : server->fleet().farm()->implements())
        rfid += im.rfid ? 1 : 0;
    ASSERT_EQ(p.Wpisy.size(), rfid);

    // the first refresh two ticks after showing
    p.Pokaz();
    EXPECT_FALSE(p.Tick());
    EXPECT_TRUE(p.Tick());
    EXPECT_EQ(p.ZmienioneWiersze.size(), truth.size());
    for (const auto &e : p.Wpisy) {
        const auto it = truth.find(e->Komponent.I_ID);
        if (it == truth.end()) {
            EXPECT_EQ(e->Pojazd(), 0) << e->Komponent.NAZWA.toStdString();
            continue;
        }
        EXPECT_EQ(e->Pojazd(), it->second.vehicleId);
        EXPECT_EQ(e->Czas(), it->second.time);
        // the place from the position's longitude and latitude, cut to 80 characters
        EXPECT_EQ(e->Miejsce.size(), TRekPodgladKomponentu::kMiejsce);
        EXPECT_TRUE(std::find(places.begin(), places.end(),
                              std::make_pair(it->second.lon, it->second.lat))
                    != places.end());
    }

    // a component deleted from the table stays in the preview
    {
        TOBXML_Komponenty t(nullptr, g.KatalogBaz);
        ASSERT_TRUE(t.WczytajZIndeksem());
        t.Usun(0);
        ASSERT_TRUE(t.ZapiszZIndeksem());
    }
    p.OdswiezZBazy();
    EXPECT_EQ(p.Wpisy.size(), rfid);
}

TEST_F(KomponentyE2e, ExportInSlicesOnlyChangedRecordsAndTheImport)
{
    {
        TOBXML_Komponenty t(nullptr, g.KatalogBaz);
        for (int i = 0; i < 120; ++i) {
            auto r = t.NowyRekord();
            r->XID = t.NowyIdLokalny();
            r->NAZWA = QStringLiteral("Naczepa %1").arg(i, 3, 10, QChar(u'0'));
            r->I_RD = 1;
            r->I_ID = 9000 + i;
            t.Dodaj(std::move(r));
        }
        ASSERT_TRUE(t.ZapiszZIndeksem());
    }
    TEdycjaKomponentowLogika e(g.KatalogBaz);
    ASSERT_TRUE(e.Wczytaj());
    e.ZbudujListe();
    std::vector<QString> messages;
    e.Komunikat = [&](const QString &text, const QString &) {
        messages.push_back(text);
    };
    int steps = -1, stepped = 0;
    e.PokazPostep = [&](int n) {
        steps = n;
    };
    e.KrokPostepu = [&] {
        ++stepped;
    };

    server->log().clear();
    EXPECT_EQ(e.Eksportuj(), 120);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(stepped, 3);
    const auto sent = server->log().entriesFor("EksportujNaSerwer");
    ASSERT_EQ(sent.size(), 3u);
    ASSERT_EQ(messages.back(), QStringLiteral("Eksport wykonany pomyślnie"));
    for (const auto *r : e.Lista)
        EXPECT_GT(r->XID, 0);

    // only the first slice changed: the other two send nothing
    for (int i = 0; i < 51; ++i)
        e.Lista[size_t(i)]->XMODDATA = e.Lista[size_t(i)]->XDATA + 1.0 / 86400;
    server->log().clear();
    EXPECT_EQ(e.Eksportuj(), 51);
    EXPECT_EQ(messages.back(), QStringLiteral("Nie wyeksportowano wszystkich rekordów: 51/120"));
    EXPECT_EQ(server->log().entriesFor("EksportujNaSerwer").size(), 1u);

    // a failed import keeps the table; a good one makes it the server's (the farm implements
    // of the demo account and the 120 trailers)
    server->addFault({fleetsim::FaultKind::Status, "PobierzZSerwera", 299});
    EXPECT_NE(e.Importuj(), 200);
    EXPECT_EQ(e.Tabela->LiczbaRekordow(), 120);
    EXPECT_EQ(e.Importuj(), 200);
    std::size_t rfid = 0;
    for (const fleetsim::FarmImplement &im : server->fleet().farm()->implements())
        rfid += im.rfid ? 1 : 0;
    EXPECT_EQ(std::size_t(e.Tabela->LiczbaRekordow()), 120 + rfid);
    TOBXML_Komponenty file(nullptr, g.KatalogBaz);
    ASSERT_TRUE(file.WczytajZIndeksem());
    EXPECT_EQ(file.LiczbaRekordow(), e.Tabela->LiczbaRekordow());
}

TEST_F(KomponentyE2e, TheBackgroundImportWaitsForTheEditorAndItsReloadReachesAnOpenPreview)
{
    registerComponentsEditorWindow();
    registerComponentsPreviewWindow();
    TConfig2Cfg &c = g.Config2Cfg;
    c.cbAutoImp_Kierowcy = c.cbAutoImp_WejsciaWirt = c.cbAutoImp_Obszary = c.cbAutoImp_FakTank
            = c.cbAutoImp_Strefy = c.cbAutoImp_Korytarze = c.cbAutoImp_OpisyPojazdow = false;
    c.cbAutoImp_Komponenty = true;
    for (auto &m : g.ZnacznikiImportu)
        m = 0;
    // the module first: the windows connect to its signal when they are made
    TOObslAutoImport module;
    module.OpoznienieStartuMs = 0;
    module.OdstepSprawdzaniaMs = 5;
    const auto run = [&] {
        module.UruchomImport();
        ASSERT_TRUE(module.CzekajNaKoniec(30000));
        QApplication::processEvents(); // the queued reload signal
    };
    const auto lokalne = [&] {
        TOBXML_Komponenty t(nullptr, g.KatalogBaz);
        t.WczytajZIndeksem();
        return t.LiczbaRekordow();
    };
    const auto pobrania = [&] {
        std::size_t n = 0;
        for (const auto &e : server->log().entriesFor("PobierzZSerwera"))
            for (const auto &[tag, value] : e.tags)
                if (tag == "TYP" && value == "20")
                    ++n;
        return n;
    };
    std::size_t rfid = 0;
    for (const fleetsim::FarmImplement &im : server->fleet().farm()->implements())
        rfid += im.rfid ? 1 : 0;
    ASSERT_GT(rfid, 0u);

    std::unique_ptr<QWidget> oknoPodgladu(
            velmo::createCommandWindow(QStringLiteral("TOKomponenty_Podglad"), nullptr));
    auto *podglad = qobject_cast<TOKomponenty_Podglad *>(oknoPodgladu.get());
    ASSERT_TRUE(podglad);
    podglad->show();
    EXPECT_TRUE(podglad->Logika.Wpisy.empty());
    std::unique_ptr<QWidget> oknoEdytora(
            velmo::createCommandWindow(QStringLiteral("TOEdycjaKomponentow"), nullptr));
    auto *edytor = qobject_cast<TOEdycjaKomponentow *>(oknoEdytora.get());
    ASSERT_TRUE(edytor);
    edytor->show();

    // the editor shown: the components are neither fetched nor written
    server->log().clear();
    run();
    EXPECT_EQ(pobrania(), 0u);
    EXPECT_EQ(lokalne(), 0);
    EXPECT_EQ(edytor->Logika.Tabela->LiczbaRekordow(), 0);
    EXPECT_TRUE(podglad->Logika.Wpisy.empty());

    // closed: the next run imports them and the open preview takes them in
    edytor->hide();
    run();
    EXPECT_EQ(pobrania(), 1u);
    EXPECT_EQ(std::size_t(lokalne()), rfid);
    EXPECT_EQ(podglad->Logika.Wpisy.size(), rfid);
    for (const fleetsim::FarmImplement &im : server->fleet().farm()->implements()) {
        if (!im.rfid)
            continue;
        bool jest = false;
        for (const auto &e : podglad->Logika.Wpisy)
            jest = jest || e->Komponent.I_ID == im.rfidId;
        EXPECT_TRUE(jest) << im.name;
    }
}
