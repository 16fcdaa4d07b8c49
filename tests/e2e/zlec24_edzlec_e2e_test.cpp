// A daily order made and edited through "Zlecenie" in the week view against the emulator over
// loopback: a route of three server areas around a simulated van's stops is picked, the route is
// edited in the route editor through the order's "Edytuj" (road distances from the server) and the
// orders using it are updated; each "OK" exports the order, and a second workstation importing
// the account's orders gets it back byte for byte.
#include "core/Oglowny.h"
#include "e2e/TablesE2eSupport.h"
#include "fleetsim/Simulation.h"
#include "planning/ui/Zlec24_EdTrasa.h"
#include "planning/ui/Zlec24_EdZlec.h"
#include "planning/ui/Zlec24_KalTydz.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedUiServices.h"
#include "tables/TabeleWspolne.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kMin = 1.0 / 1440;
constexpr int kPoniedzialek = 46090; // 2026-03-09
constexpr double kTeraz = kPoniedzialek + 1 + 9.5 / 24;

std::vector<velmo::MicroPoint> box(double lat, double lon)
{
    auto m = [](double d) {
        return std::int32_t(std::lround(d * 1e6));
    };
    const double h = 0.0027, w = 0.0042;
    return {{m(lon - w), m(lat - h)},
            {m(lon + w), m(lat - h)},
            {m(lon + w), m(lat + h)},
            {m(lon - w), m(lat + h)}};
}

void autoEksport()
{
    QFile f(velmo::programPath(QStringLiteral("zlec24edopcje.bic")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray b(8, '\0');
    b[0] = 1;
    b[4] = 15;
    f.write(b);
}

QByteArray tekst(const TOBXML_Zlec24_Zlec &t, const TRekBXML_Zlec24_Zlec &z)
{
    QList<QByteArray> lines;
    t.RekordDoTekstu(z, lines);
    return lines.join('\n');
}

class Zlec24EdZlecE2e : public velmo::test::TablesServerTest
{
protected:
    void opcjeEmulatora(fleetsim::Options &o) override
    {
        o.vehicles = 8;
        o.clock = [] {
            return kTeraz;
        };
    }
    void SetUp() override
    {
        TablesServerTest::SetUp();
        velmo::setUi(&ui);
    }
    void TearDown() override
    {
        glowny::TabelaObszarow.reset();
        velmo::setUi(nullptr);
        TablesServerTest::TearDown();
    }
    velmo::ScriptedUiServices ui;
};

} // namespace

TEST_F(Zlec24EdZlecE2e, AnOrderEditedWithItsRouteComesBackIdenticalToASecondWorkstation)
{
    autoEksport();
    // three customer stops of one van on Tuesday, each a server area
    const fleetsim::FleetModel &fleet = server->fleet();
    const fleetsim::VehicleSpec *van = nullptr;
    std::vector<fleetsim::StopTruth> stops;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        stops.clear();
        for (const fleetsim::StopTruth &s : fleet.day(v.index, kPoniedzialek + 1)->truth.stops)
            if (s.kind == fleetsim::StopKind::Customer && s.end - s.start > 10 * kMin)
                stops.push_back(s);
        if (stops.size() >= 3) {
            van = &v;
            break;
        }
    }
    ASSERT_NE(van, nullptr);
    for (int i = 0; i < 3; ++i)
        ASSERT_GT(velmo::test::obszarSerwerowy(
                          QStringLiteral("Klient %1").arg(i + 1),
                          box(stops[std::size_t(i)].lat, stops[std::size_t(i)].lon)),
                  0);
    {
        TOBXML_Zlec24_Trasy trasy;
        auto r = trasy.NowyRekord();
        r->NAZWA = QStringLiteral("Objazd klientów");
        for (int i = 0; i < 3; ++i) {
            TRekPunktTrasyZlec24 p;
            p.S_PA = QStringLiteral("Klient %1").arg(i + 1);
            p.D_PB = i == 0 ? -1 : std::fmod(stops[std::size_t(i)].start, 1.0);
            p.D_PC = i == 2 ? -1 : std::fmod(stops[std::size_t(i)].end, 1.0);
            p.I_PE = i == 0 ? 0 : 10 + i;
            p.I_PD = i == 1;
            r->Punkty.push_back(p);
        }
        r->Sublicencje.push_back({77, QStringLiteral("Klient 2")});
        trasy.Dodaj(std::move(r));
        ASSERT_TRUE(trasy.Zapisz());
    }

    TOZlec24_KalTydz w;
    w.Dzis = [] {
        return kTeraz;
    };
    w.Logika().Rok = 2026;
    w.Logika().Tydzien = 11;
    w.PrzygotujRok();
    w.OdswiezTydzien();

    // a new order on Tuesday: vehicle, route, driver, trailer and a load line
    w.PokazEdytor = [&](TOZlec24_EdZlec &e) {
        e.FormShow();
        e.WybierzPojazd = [&] {
            return std::optional(std::make_pair(van->sn, QStringLiteral("Van")));
        };
        e.ePojazdClick();
        e.WybierzTrase = [] {
            return std::optional<QString>(QStringLiteral("objazd klientów"));
        };
        e.eTrasaClick();
        e.WybierzKierowce = [] {
            return std::optional<QString>(QStringLiteral("Zieliński"));
        };
        e.eKierowcaClick();
        e.eTel->setText(QStringLiteral("600100200"));
        e.eNaczepa->setEditText(QStringLiteral("WGM 1234"));
        e.PokazDialog = [](QDialog &d) {
            auto &a = static_cast<TOZlec24_AddLadZlec &>(d);
            a.eLadunek->setEditText(QStringLiteral("Cement"));
            a.ePojemnosc->setText(QStringLiteral("20"));
            a.eWaga->setText(QStringLiteral("1500"));
            return int(QDialog::Accepted);
        };
        e.Button3Click();
        e.eOpis->setText(QStringLiteral("Pierwszy kurs"));
        e.Button1Click();
    };
    ASSERT_TRUE(w.DodajZlecenie(2));
    EXPECT_TRUE(ui.messages().contains(QStringLiteral("Wyeksportowano zlecenie na serwer")));
    ASSERT_EQ(w.Tabela().LiczbaRekordow(), 1);
    const std::int32_t xid = w.Tabela().Rekord(0)->XID;
    EXPECT_GT(xid, 0);
    EXPECT_EQ(w.Tabela().Rekord(0)->S_NTR, QStringLiteral("Objazd klientów"));
    ASSERT_EQ(w.Tabela().Rekord(0)->Punkty.size(), 3u);
    ASSERT_EQ(w.Tabela().Rekord(0)->Sublicencje.size(), 1u);

    // edited: in the route editor the second arrival moves and the road distances come from the
    // server's road network; the order using the route is updated and exported
    std::vector<std::int32_t> km;
    TOZlec24_EdTrasa::ustawPokazanie([&](TOZlec24_EdTrasa &o) {
        o.FormShow();
        EXPECT_EQ(o.Tryb, QLatin1Char('E'));
        o.Trasa.Punkty[1].D_PB += 15 * kMin;
        o.Trasa.Punkty[1].S_PF = QStringLiteral("rampa 3");
        o.Button7Click();
        for (const TRekPunktTrasyZlec24 &p : o.Trasa.Punkty)
            km.push_back(p.I_PE);
        o.Button4->click();
    });
    ui.clear();
    w.PokazEdytor = [&](TOZlec24_EdZlec &e) {
        e.FormShow();
        ui.queueYesNo(true); // the orders using the route: this one
        e.Button7Click();
        e.eOpis->setText(QStringLiteral("Kurs po zmianie"));
        e.Button1Click();
    };
    ASSERT_TRUE(w.EdytujZlecenie(*w.Tabela().Rekord(0)));
    TOZlec24_EdTrasa::ustawPokazanie(nullptr);
    ASSERT_EQ(km.size(), 3u);
    EXPECT_EQ(km[0], 0);
    EXPECT_GT(km[1], 0) << "a road distance from the server";
    EXPECT_GT(km[2], 0);
    EXPECT_TRUE(ui.messages().contains(QStringLiteral("Wyeksportowano zlecenie na serwer")))
            << ui.messages().join(QLatin1Char('|')).toStdString();
    const TRekBXML_Zlec24_Zlec &moje = *w.Tabela().Rekord(0);
    EXPECT_EQ(moje.Punkty[1].S_PF, QStringLiteral("rampa 3"));
    EXPECT_EQ(moje.Punkty[2].I_PE, km[2]);
    EXPECT_EQ(moje.S_OPS, QStringLiteral("Kurs po zmianie"));
    EXPECT_EQ(moje.XID, xid) << "the same server record";

    // a second workstation of the account
    TOBXML_Zlec24_Zlec inna(nullptr, g.KatalogBaz + QStringLiteral("../inna/"));
    ASSERT_EQ(inna.PobierzZmianyZSerwera(QString(), 0, 0), 200);
    const int i = inna.IndeksWgXID(xid);
    ASSERT_GE(i, 0);
    EXPECT_EQ(tekst(inna, *inna.Rekord(i)), tekst(w.Tabela(), moje));
    EXPECT_EQ(inna.Rekord(i)->Ladunek, QStringList{QStringLiteral("Cement|20|1500")});
    EXPECT_EQ(inna.Rekord(i)->S_NCP, QStringLiteral("WGM 1234"));
    EXPECT_EQ(inna.Rekord(i)->SN, van->sn);
}
