#pragma once
// The orders report against fleetsim over loopback: a fleet whose terminal vehicles have three
// working days, orders sent to them through the editor's logic, the report's chain over their
// period and the step bar it moves. Shared by the chain's and the window's end-to-end tests.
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
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>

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

class RaportZlecenE2e : public velmo::test::EmulatorZlecenE2e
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
        ASSERT_NO_FATAL_FAILURE(uruchomEmulator());
        dni = dniTerminala(server->fleet());
        ASSERT_EQ(dni.size(), 3u) << "no terminal vehicle with three such days";
        teraz = dni.front().przedJazda;

        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        velmo::setUi(&ui);
        most.PobierzOknoStrony();
        bin = std::make_unique<TOXMLDataBin>();
        magazyn = std::make_unique<TMagazynXMLDataBin>(*bin);
        edytor = velmo::test::edytorE2e(*magazyn, most, *server, [this] { return teraz; });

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
        std::vector<velmo::test::DzienTerminala> wynik;
        for (int d = dzis - 8; d < dzis && wynik.size() < 3; ++d) {
            for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
                if (!v.terminal)
                    continue;
                if (auto dzien = velmo::test::dzienTerminalaDnia(fleet, v, d)) {
                    wynik.push_back(std::move(*dzien));
                    break;
                }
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
        // a new order keeps the navigation its predecessor was sent with; the days' vehicles may
        // navigate differently, so each order starts without one, as a fresh editor's does
        z.SetNavigationType(QString());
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

    velmo::test::TempProgramFolder folder;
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
