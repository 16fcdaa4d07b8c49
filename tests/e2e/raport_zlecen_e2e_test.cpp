// The orders report's chain against fleetsim over loopback: orders of three simulated days sent
// from the editor's logic to the simulated in-cab terminal, followed through the drives, then
// read back by "Wyznacz" over the period: the order files of "Zlecenia" and the result files of
// "ZleceniaRaporty" give each order its status, progress, start and end, and fuel and distance
// equal to the simulated counters' differences at those moments. Cancels during either download
// end the chain there; a second "Wyznacz" while busy is refused.
#include "core/DateTime.h"
#include "e2e/ServerE2eSupport.h"
#include "e2e/ZlecenieE2eSupport.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/OrderTerminal.h"
#include "fleetsim/Simulation.h"
#include "maps/KontenerNagrywajacy.h"
#include "orders/NW_RaportZlecenDane.h"
#include "orders/NW_Zlecenia.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "planning/NW_RaportZlecen.h"
#include "platform/ScriptedUiServices.h"
#include "server/DostepXML.h"
#include "server/XMLDataBin.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace {

// The step bar as the chain moves it, with a cancel pressed at a chosen step.
class PostepRaportuTestowy : public IPostepRaportuZlecen
{
public:
    void UstawLiczbeEtapow(int etapy) override { this->etapy = etapy; }
    void UstawLiczbeKrokow(int kroki) override { liczbyKrokow.push_back(kroki); }
    void UstawOpis(const QString &opis) override { opisy << opis; }
    void Pokaz() override
    {
        ++pokazania;
        pokazany = true;
        anulowany = false;
    }
    void Ukryj() override
    {
        pokazany = false;
        anulowany = false;
    }
    void Krok() override
    {
        ++kroki;
        if (anulujPrzyOpisie.has_value() && opisy.last() == *anulujPrzyOpisie) {
            // "Anuluj": the flag stays until the bar is shown or hidden again
            anulowany = true;
            pokazany = false;
            anulujPrzyOpisie.reset();
        }
    }
    bool Anulowany() const override { return anulowany; }
    void Czytanie(int zrobione, int wszystkie) override { czytanie = {zrobione, wszystkie}; }

    int etapy = 0, pokazania = 0, kroki = 0;
    std::vector<int> liczbyKrokow;
    QStringList opisy;
    bool pokazany = false, anulowany = false;
    std::optional<QString> anulujPrzyOpisie;
    std::pair<int, int> czytanie{-1, -1};
};

class RaportZlecenE2e : public ::testing::Test
{
protected:
    // An order sent on a day: what the checks need of it.
    struct Wyslane
    {
        velmo::test::DzienTerminala dzien;
        QString orderId, commisionNo;
        QByteArray iniFolder;
        std::int32_t uid = 0, vehicleId = 0;
        std::vector<std::int32_t> numery;
        double odebrane = 0; // when the terminal took it
    };

    void SetUp() override
    {
        ASSERT_TRUE(dane.isValid());
        fleetsim::Options o = velmo::test::opcjeEmulatora(9, 3, 0);
        o.dataDir = dane.path().toStdString();
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        server->backend().setClock([this] { return teraz; });
        dni = dniTerminala(server->fleet());
        ASSERT_EQ(dni.size(), 3u) << "no terminal vehicle with three such days";
        teraz = dni.front().przedJazda;

        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        velmo::setUi(&ui);
        most.PobierzOknoStrony();
        bin = std::make_unique<TOXMLDataBin>();
        magazyn = std::make_unique<TMagazynXMLDataBin>(*bin);
        TNW_EdycjaZleceniaLogika::Uslugi u;
        u.funkcjaAktywna = [](int) {
            return true;
        };
        u.nazwaPojazdu = [](std::int32_t id) {
            return QStringLiteral("Pojazd %1").arg(id);
        };
        u.nazwaKierowcy = [](std::int32_t) {
            return QString();
        };
        u.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t) {
            return QString();
        };
        u.informacjeOPojezdzie = [](std::int32_t) {
            return TVehicleInfo{};
        };
        u.teraz = [this] {
            return teraz;
        };
        edytor = std::make_unique<TNW_EdycjaZleceniaLogika>(*magazyn, u, &most, nullptr);
        TWysylanieZlecenia::Uslugi w;
        w.snPojazdu = [this](std::int32_t id) {
            const fleetsim::VehicleSpec *v = server->fleet().byId(id);
            return v ? v->sn : 0;
        };
        edytor->UstawUslugiWysylania(w);
        edytor->UtworzFolderTemp();
        edytor->WczytajRodzajeEtapow();
        edytor->UtworzFolderEdycji();
        edytor->WczytajNiewyslane();

        std::set<std::int32_t> ids;
        for (const auto &v : server->fleet().vehicles())
            ids.insert(v.id);
        raport.Dane().Zrodla = NW_RaportZlecenDane::TZrodla{
                [ids](std::int32_t id) { return ids.count(id) > 0; },
                [](std::int32_t id) { return QStringLiteral("Pojazd %1").arg(id); },
                [](std::int32_t) {
                    return QString();
                }};
        raport.UstawPostep(&postep);
    }
    void TearDown() override
    {
        velmo::setUi(nullptr);
        server->stop();
    }

    // Three working days of terminal vehicles in the last week, each with three stops well apart
    // from each other and from where the day begins, in day order.
    static std::vector<velmo::test::DzienTerminala> dniTerminala(const fleetsim::FleetModel &fleet)
    {
        const int dzis = fleetsim::dayNumber(fleetsim::localNow());
        const auto daleko = [](double la1, double lo1, double la2, double lo2) {
            return fleetsim::greatCircleKm(la1, lo1, la2, lo2) > 5;
        };
        std::vector<velmo::test::DzienTerminala> wynik;
        for (int d = dzis - 8; d < dzis && wynik.size() < 3; ++d) {
            for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
                if (!v.terminal)
                    continue;
                const auto dzien = fleet.day(v.index, d);
                const fleetsim::DayTruth &t = dzien->truth;
                if (t.stops.size() < 3 || t.drives.empty() || dzien->events.empty())
                    continue;
                const fleetsim::EventRecord &start = dzien->events.front();
                bool ok = daleko(start.Szerokosc, start.Dlugosc, t.stops[0].lat, t.stops[0].lon);
                for (int i = 1; i < 3; ++i)
                    ok = ok
                         && daleko(t.stops[i - 1].lat, t.stops[i - 1].lon, t.stops[i].lat,
                                   t.stops[i].lon);
                if (!ok)
                    continue;
                wynik.push_back({&v,
                                 {t.stops.begin(), t.stops.begin() + 3},
                                 t.drives.front().start - 1.0 / 24});
                break;
            }
        }
        return wynik;
    }

    // "Wyślij" of a three-stage order at the day's stops, an hour before the day's first drive,
    // and the page's route answered through the bridge
    void wyslij(const velmo::test::DzienTerminala &dzien)
    {
        teraz = dzien.przedJazda;
        TNW_EdycjaZleceniaLogika &e = *edytor;
        e.NoweZlecenie(true);
        TNW_Commision &z = e.Zlecenie;
        ASSERT_GT(z.Uid, 0);
        e.UstawPojazd(dzien.pojazd->id);
        z.SetNumber(z.Uid);
        for (int i = 0; i < 3; ++i) {
            const fleetsim::StopTruth &p = dzien.postoje[std::size_t(i)];
            TNW_CommisionStage *s = z.AddStage(QStringLiteral("Etap %1").arg(i + 1));
            s->IntName = QLatin1String(i == 2 ? "ROZLADUNEK" : "ZALADUNEK");
            s->Address = QStringLiteral("Adres %1").arg(i + 1);
            s->Title = QStringLiteral("Temat %1").arg(i + 1);
            s->Lat = float(p.lat);
            s->Lon = float(p.lon);
            s->Arrival = p.start;
            s->Tolerance = 10.0 / 1440;
        }
        ASSERT_TRUE(e.ZapiszZlecenie());
        ASSERT_TRUE(e.ZapiszNiewyslane());
        e.OtworzNiewyslane(e.Niewyslane.Count() - 1);
        ASSERT_EQ(z.StageCount(), 3);
        ASSERT_TRUE(e.SendBtnClick()) << ui.messages().join(u'|').toStdString();
        QString trasa;
        for (int i = 0; i < 3; ++i) {
            const TNW_CommisionStage *s = z.Stage(i);
            trasa += QStringLiteral("%1,%2,%3;")
                             .arg(s->Lat, 0, 'f', 6)
                             .arg(s->Lon, 0, 'f', 6)
                             .arg(std::max(0, i - 1));
        }
        trasa.chop(1);
        ASSERT_TRUE(most.Wywolaj(QStringLiteral("GetRouteEx"),
                                 {QString(trasa + u'@'), QStringLiteral("Trasa"), 90, 120, 0}));
        ASSERT_TRUE(z.SentToRQ) << ui.messages().join(u'|').toStdString();
        Wyslane w{dzien, z.OrderId, z.CommisionNo, z.IniFolder(), z.Uid, z.VehicleId, {}, teraz};
        for (int i = 0; i < 3; ++i)
            w.numery.push_back(z.Stage(i)->Number);
        wyslane.push_back(w);
    }

    bool wyznacz(TDateTime od, TDateTime do_)
    {
        if (!raport.Wyznacz(od, do_))
            return false;
        return velmo::test::waitPumping([this] { return !raport.Zajety(); }, 60000);
    }

    const TCommisionRec *wiersz(const Wyslane &w) const
    {
        for (const TCommisionRec &c : raport.Zlecenia())
            if (c.OrderKey == w.orderId)
                return &c;
        return nullptr;
    }

    // The simulated event at a moment of the result file (written to the second).
    std::optional<fleetsim::EventRecord> zdarzenieOKoncu(const Wyslane &w, double kiedy) const
    {
        std::vector<fleetsim::EventRecord> zdarzenia;
        const double sekunda = 1.0 / 86400;
        server->fleet().events(w.dzien.pojazd->index, kiedy - 2 * sekunda, kiedy + 2 * sekunda,
                               kiedy + 1, zdarzenia);
        if (zdarzenia.empty())
            return std::nullopt;
        return *std::min_element(zdarzenia.begin(), zdarzenia.end(),
                                 [kiedy](const auto &a, const auto &b) {
                                     return std::abs(a.Czas - kiedy) < std::abs(b.Czas - kiedy);
                                 });
    }

    QTemporaryDir dane;
    velmo::test::TempProgramFolder folder;
    std::unique_ptr<fleetsim::FleetServer> server;
    double teraz = 0;
    std::vector<velmo::test::DzienTerminala> dni;
    std::vector<Wyslane> wyslane;
    TODostepXML dx;
    velmo::ScriptedUiServices ui;
    TKontenerNagrywajacy most;
    std::unique_ptr<TOXMLDataBin> bin;
    std::unique_ptr<TMagazynXMLDataBin> magazyn;
    std::unique_ptr<TNW_EdycjaZleceniaLogika> edytor;
    TNW_RaportZlecenLogika raport;
    PostepRaportuTestowy postep;
};

} // namespace

TEST_F(RaportZlecenE2e, OrdersOfThreeDaysReadBackWithTheSimulatedProgressAndCounters)
{
    for (const auto &d : dni)
        ASSERT_NO_FATAL_FAILURE(wyslij(d));
    const double minuta = 1.0 / 1440;
    // at the third day's second stop: the first two orders are done, the third one is under way
    const velmo::test::DzienTerminala &ostatni = dni.back();
    teraz = (ostatni.postoje[1].start + ostatni.postoje[1].end) / 2;
    const TDateTime od = std::floor(dni.front().przedJazda);
    const TDateTime do_ = std::floor(ostatni.przedJazda);
    const int dniOkresu = TNW_RaportZlecenLogika::LiczbaDni(od, do_) + 1;

    ASSERT_TRUE(wyznacz(od, do_));
    EXPECT_EQ(raport.WynikZlecen().bledne, 0)
            << raport.WynikZlecen().bledy.join(u'|').toStdString();
    EXPECT_EQ(raport.WynikWynikow().bledne, 0);
    EXPECT_EQ(raport.WynikWynikow().przeczytane, 3);
    QStringList klucze;
    for (const TCommisionRec &c : raport.Zlecenia())
        klucze << c.OrderKey + u' ' + c.CommisionNo + u' ' + QString::number(c.StageCount);
    ASSERT_EQ(raport.Zlecenia().size(), 3u) << klucze.join(u'|').toStdString();

    // the step bar: two stages, Days + 1 steps of each download, the second one hidden
    EXPECT_EQ(postep.etapy, 2);
    EXPECT_EQ(postep.pokazania, 1);
    EXPECT_EQ(postep.liczbyKrokow, (std::vector<int>{dniOkresu, dniOkresu}));
    EXPECT_EQ(postep.opisy,
              (QStringList{QStringLiteral("Pobieram dane"), QStringLiteral("Pobieram dane 2")}));
    EXPECT_EQ(postep.kroki, 2 * dniOkresu);
    EXPECT_FALSE(postep.pokazany);
    EXPECT_EQ(postep.czytanie, std::make_pair(3, 3)) << "the last reading's files";

    for (std::size_t k = 0; k < wyslane.size(); ++k) {
        const Wyslane &w = wyslane[k];
        const TCommisionRec *c = wiersz(w);
        ASSERT_TRUE(c) << w.orderId.toStdString();
        const auto &postoje = w.dzien.postoje;
        EXPECT_EQ(c->CommisionNo, w.commisionNo);
        EXPECT_EQ(c->VehicleId, w.vehicleId);
        EXPECT_EQ(c->StageCount, 3);
        ASSERT_EQ(c->Stages.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c->Stages[std::size_t(i)].Number, w.numery[std::size_t(i)]);
        // the first stage begins when the driver read the order, with the vehicle's state then
        const double przeczytane = fleetsim::orderRead(*w.dzien.pojazd, w.uid, w.odebrane);
        EXPECT_NEAR(c->Start, przeczytane, 1.0 / 86400) << k;
        const bool zakonczone = k + 1 < wyslane.size();
        const int przyjazdy = zakonczone ? 3 : 2;
        for (int i = 0; i < przyjazdy; ++i)
            EXPECT_NEAR(c->Stages[std::size_t(i)].ActualTime, postoje[std::size_t(i)].start,
                        3 * minuta)
                    << k << " stage " << i;
        if (!zakonczone) {
            EXPECT_EQ(NW_RaportZlecenDane::NazwaStatusuZlecenia(c->Status),
                      QStringLiteral("Rozpoczęte"));
            EXPECT_EQ(c->DoneCount, 1);
            const int stany[] = {3, 2, 1};
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(c->Stages[std::size_t(i)].Status, stany[i]) << "stage " << i;
            EXPECT_EQ(c->End, 0);
            EXPECT_EQ(c->FuelUsed, 0.0f);
            EXPECT_EQ(c->Distance, 0);
            continue;
        }
        EXPECT_EQ(NW_RaportZlecenDane::NazwaStatusuZlecenia(c->Status),
                  QStringLiteral("Zakończone"))
                << k;
        EXPECT_EQ(c->DoneCount, 3);
        // the end: the last stop left, the vehicle beyond the reach of the stage again
        EXPECT_GE(c->End, postoje[2].end - minuta) << k;
        EXPECT_LE(c->End, postoje[2].end + 10 * minuta) << k;
        // fuel and distance: the simulated counters at the start and at the end
        const auto naPoczatku = server->fleet().currentEvent(w.dzien.pojazd->index, przeczytane);
        const auto naKoncu = zdarzenieOKoncu(w, c->End);
        ASSERT_TRUE(naPoczatku && naKoncu) << k;
        const std::int64_t paliwo
                = std::int64_t(naKoncu->LicznikPaliwa) - std::int64_t(naPoczatku->LicznikPaliwa);
        const std::int64_t metry
                = std::int64_t(naKoncu->Licznik2) - std::int64_t(naPoczatku->Licznik2);
        ASSERT_GT(metry, 5000) << k << ": the order's drive";
        EXPECT_FLOAT_EQ(c->FuelUsed, float(double(std::max<std::int64_t>(0, paliwo)) / 10.0)) << k;
        EXPECT_EQ(c->Distance, std::int32_t(metry / 1000)) << k;
    }
}

TEST_F(RaportZlecenE2e, ACancelEndsTheChainAfterTheRunningDownload)
{
    ASSERT_NO_FATAL_FAILURE(wyslij(dni.front()));
    const Wyslane &w = wyslane.front();
    teraz = w.dzien.postoje[2].end + 1.0 / 24;
    const TDateTime dzien = std::floor(w.dzien.przedJazda);

    // cancelled in the second download: the first reading's rows, without the results
    postep.anulujPrzyOpisie = QStringLiteral("Pobieram dane 2");
    ASSERT_TRUE(raport.Wyznacz(dzien, dzien));
    EXPECT_FALSE(raport.Wyznacz(dzien, dzien)) << "busy";
    ASSERT_TRUE(velmo::test::waitPumping([this] { return !raport.Zajety(); }, 60000));
    ASSERT_EQ(raport.Zlecenia().size(), 1u);
    ASSERT_TRUE(wiersz(w));
    EXPECT_EQ(wiersz(w)->Status, 1) << "the order file knows no progress";
    EXPECT_EQ(raport.WynikWynikow().przeczytane, 0);

    // computed again in full
    ASSERT_TRUE(wyznacz(dzien, dzien));
    ASSERT_TRUE(wiersz(w));
    EXPECT_EQ(wiersz(w)->Status, 3);

    // cancelled in the first download: the previous rows stay and nothing more is fetched
    postep.opisy.clear();
    postep.anulujPrzyOpisie = QStringLiteral("Pobieram dane");
    ASSERT_TRUE(wyznacz(dzien - 1, dzien));
    EXPECT_EQ(postep.opisy, QStringList{QStringLiteral("Pobieram dane")});
    ASSERT_TRUE(wiersz(w));
    EXPECT_EQ(wiersz(w)->Status, 3);
}

TEST_F(RaportZlecenE2e, AnUnreadableOrderFileSkipsOnlyItselfAndTheResultsAreStillRead)
{
    ASSERT_NO_FATAL_FAILURE(wyslij(dni.front()));
    const Wyslane &w = wyslane.front();
    teraz = w.dzien.postoje[2].end + 1.0 / 24;
    // a broken order file beside the good one, in the same day folder
    QByteArray zapisana;
    ASSERT_EQ(magazyn->Wyslij(w.iniFolder, QByteArray::number(w.vehicleId) + "-9999.ini",
                              "[MAIN]\r\nVehicleId=" + QByteArray::number(w.vehicleId)
                                      + "\r\n[ETAP1]\r\nNumber=1\r\nStart=1;2;3\r\n",
                              zapisana),
              0);
    const TDateTime dzien = std::floor(w.dzien.przedJazda);
    ASSERT_TRUE(wyznacz(dzien, dzien));
    EXPECT_EQ(raport.WynikZlecen().bledne, 1);
    EXPECT_EQ(raport.WynikZlecen().przeczytane, 1);
    ASSERT_EQ(raport.Zlecenia().size(), 1u);
    ASSERT_TRUE(wiersz(w));
    EXPECT_EQ(wiersz(w)->Status, 3) << "the results were read all the same";
}
