// The vehicle's device settings against the emulator over loopback: "Edycja ustawień pojazdu"
// saving one vehicle and a group (the group's limits never carry KS21, so each vehicle keeps its
// own scale; the ranges go to the group always), what a fresh login then finds in the vehicle list,
// the settings and the thermometer answers, and the trailer door alarm left with "Anuluj" after
// "Grupowo" writing nothing.
#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "e2e/ServerE2eSupport.h"
#include "fleet/ui/AlarmDrzwi.h"
#include "fleet/ui/UstawieniaPojazdu.h"
#include "fleetsim/Simulation.h"
#include "platform/ScriptedUiServices.h"
#include "server/NWPomocniczeSrv.h"
#include "server/WarstwaBaz.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace fl = velmo::flota;

namespace {

class UstawieniaPojazduE2e : public velmo::test::LoggedInServerTest
{
protected:
    void SetUp() override
    {
        LoggedInServerTest::SetUp();
        ODostepXML = &dx;
        ASSERT_EQ(dx.PobierzListePojazdow(), 200);
        baza.ZbudujBaze(dx.OpisyPojazdow, {}, false);
        OWarstwaBaz = &baza;
        velmo::setUi(&ui);
    }
    void TearDown() override
    {
        velmo::setUi(nullptr);
        OWarstwaBaz = nullptr;
        ODostepXML = nullptr;
        LoggedInServerTest::TearDown();
    }

    // A dialog on the real server access, with the right and a picker choosing `ids`.
    std::unique_ptr<TOEdycjaPojazdu_DefParams1> okno(std::vector<std::int32_t> ids = {})
    {
        auto d = std::make_unique<TOEdycjaPojazdu_DefParams1>();
        d->uslugi.prawoEdycji = [] {
            return true;
        };
        d->uslugi.wybierzPojazdy = [ids](const std::vector<std::int32_t> &) {
            return std::optional<std::vector<std::int32_t>>(ids);
        };
        return d;
    }

    // The vehicle list of a new login, by SN. The second access takes the program-wide place
    // while it lives, so the test's own is put back and logs in again afterwards.
    std::map<std::int32_t, TRekPojazdSerwera> listaNowegoLogowania()
    {
        std::map<std::int32_t, TRekPojazdSerwera> m;
        {
            TODostepXML nowy;
            velmo::test::wskazEmulator(nowy, *server, "/");
            EXPECT_EQ(nowy.Zaloguj(), 200);
            EXPECT_EQ(nowy.PobierzListePojazdow(), 200);
            for (const TRekPojazdSerwera &p : nowy.OpisyPojazdow)
                m[p.SN] = p;
        }
        ODostepXML = &dx;
        EXPECT_EQ(dx.Zaloguj(), 200);
        return m;
    }
    QByteArray ustawienie(std::int32_t sn, QByteArrayView tag)
    {
        QByteArray text, v;
        EXPECT_EQ(dx.PobierzUstawieniaPojazdu(sn, text), 200);
        return ObslXML::WartoscZnacznika(text, tag, v) ? v : QByteArray("<none>");
    }
    std::size_t zapisyZakresow()
    {
        std::size_t n = 0;
        for (const auto &e : server->log().entriesFor("ZakresyTermometrowPojazdu"))
            for (const auto &[t, v] : e.tags)
                n += t == "T1MIN" ? 1 : 0;
        return n;
    }
    // "name;min;max" of the vehicle's own TermometryPojazdy answer, by sensor number
    std::map<int, QByteArray> czujniki(std::int32_t sn)
    {
        QList<QByteArray> linie;
        EXPECT_EQ(NWPomocniczeSrv::WyslijRozkaz(
                          {QByteArrayLiteral("<ROZKAZ>TermometryPojazdy</ROZKAZ>"),
                           "<SN>" + QByteArray::number(sn) + "</SN>"},
                          linie),
                  0);
        std::map<int, QByteArray> m;
        for (int n = 1; n <= 6; ++n) {
            const QByteArray tag = "T" + QByteArray::number(n);
            QByteArray v;
            ObslXML::WartoscZListy(linie, tag, v);
            if (!v.isEmpty())
                m[n] = v;
        }
        return m;
    }
    // the ground truth: the ranges a vehicle nobody saved any for answers (its body's band)
    static fl::TZakresyTermometrow zakresyDomyslne(const fleetsim::VehicleSpec &v)
    {
        fl::TZakresyTermometrow z{};
        if (v.temperature1) {
            z[0] = v.setpoint1 - 1;
            z[1] = v.setpoint1 + 1;
        }
        if (v.temperature2) {
            z[2] = v.setpoint2 - 1;
            z[3] = v.setpoint2 + 1;
        }
        return z;
    }

    TOWarstwaBaz baza;
    velmo::ScriptedUiServices ui;
};

} // namespace

TEST_F(UstawieniaPojazduE2e, OneVehiclesSaveReachesTheListOfAFreshLoginAndUnchangedRangesStayUnsent)
{
    const fleetsim::VehicleSpec &v = vehicle(1);
    auto d = okno();
    d->UstawSN(v.sn);
    // the emulator's limits before any save, and no KS21 yet
    EXPECT_EQ(d->eMaxV->text().toInt(), fleetsim::FleetModel::limits(v).maxKmh);
    EXPECT_EQ(d->KS21, 0);
    EXPECT_EQ(d->Zakresy, zakresyDomyslne(v));

    d->eMaxV->setText(QStringLiteral("82"));
    d->eMaxTemp->setText(QStringLiteral("6"));
    d->eMinTemp->setText(QStringLiteral("-24"));
    d->eRPMJal->setText(QStringLiteral("650"));
    d->eRPML->setText(QStringLiteral("1100"));
    d->eRPMH->setText(QStringLiteral("1800"));
    d->eMaxRPM->setText(QStringLiteral("2300"));
    d->eLPalSkala->setText(QStringLiteral("0,01"));
    const std::size_t przed = zapisyZakresow();
    d->ZapiszClick();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('|').toStdString();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(zapisyZakresow(), przed) << "the ranges were not changed";

    const auto lista = listaNowegoLogowania();
    ASSERT_TRUE(lista.count(v.sn));
    const TRekPojazdSerwera &p = lista.at(v.sn);
    EXPECT_EQ(p.KSY21, 10000 << 8);
    EXPECT_EQ((p.KSY32 >> 8) & 0xFF, 82);
    EXPECT_EQ(p.OBRSZ, 6 + 11 * 1000 + 18 * 1000000);
    EXPECT_EQ(p.KSY38, 50 | (0 << 8) | (0 << 16));
    EXPECT_EQ(ustawienie(v.sn, "MAXTEMP"), "6");
    EXPECT_EQ(ustawienie(v.sn, "MINTEMP"), "-24");
    EXPECT_EQ(ustawienie(v.sn, "MAXRPM"), "2300");
    EXPECT_EQ(ustawienie(v.sn, "KS21"), QByteArray::number(10000 << 8));

    // a changed range is sent, and read back by the next showing
    auto d2 = okno();
    d2->UstawSN(v.sn);
    EXPECT_EQ(d2->eLPalSkala->text(), QStringLiteral("0.0100000"));
    d2->eTMin[4]->setText(QStringLiteral("-7"));
    d2->ZapiszClick();
    EXPECT_EQ(zapisyZakresow(), przed + 1);
    fl::TZakresyTermometrow z = zakresyDomyslne(v);
    z[8] = -7;
    fl::TZakresyTermometrow odczytane{};
    ASSERT_EQ(NWPomocniczeSrv::ZakresyTermometrow(v.sn, odczytane), 200);
    EXPECT_EQ(odczytane, z);
}

TEST_F(UstawieniaPojazduE2e, AGroupSaveOfLimitsLeavesEachVehiclesKS21AndSendsTheRangesToAll)
{
    // three vehicles, one with a refrigerated body when the fleet has one, each with its own scale
    std::vector<const fleetsim::VehicleSpec *> grupa;
    for (const auto &v : server->fleet().vehicles())
        if (v.temperature1 && grupa.empty())
            grupa.push_back(&v);
    for (const auto &v : server->fleet().vehicles())
        if (grupa.size() < 3 && std::find(grupa.begin(), grupa.end(), &v) == grupa.end())
            grupa.push_back(&v);
    ASSERT_EQ(grupa.size(), 3u);
    ASSERT_TRUE(grupa[0]->temperature1) << "the fleet has a refrigerated body";
    const fleetsim::VehicleSpec *pozaGrupa = nullptr;
    for (const auto &v : server->fleet().vehicles())
        if (std::find(grupa.begin(), grupa.end(), &v) == grupa.end())
            pozaGrupa = &v;
    ASSERT_NE(pozaGrupa, nullptr);
    std::map<std::int32_t, std::int32_t> ks21;
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < grupa.size(); ++i) {
        const std::int32_t sn = grupa[i]->sn;
        ks21[sn] = std::int32_t((250000 * (i + 1)) << 8);
        const TLimityPojazdu l{10, -10, 2500, 0, 0, 0, 90, 0};
        ASSERT_EQ(dx.ZapiszUstawieniaPojazdu(QByteArray::number(sn), l, 600, 1000, 1600, ks21[sn],
                                             false),
                  200);
        ids.push_back(grupa[i]->id);
    }

    auto d = okno(ids);
    d->UstawSN(grupa[0]->sn);
    d->cbGrup1->setChecked(true);
    d->cbGrupTermom->setChecked(true);
    d->eMaxV->setText(QStringLiteral("76"));
    d->eRPMH->setText(QStringLiteral("1900"));
    d->eMaxTemp->setText(QStringLiteral("4"));
    d->eLPalSkala->setText(QStringLiteral("3")); // computed, never sent with a group
    const fl::TZakresyTermometrow zakresy = d->WpisaneZakresy(); // unchanged, sent all the same
    d->ZapiszInnymClick();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Zapisano ustawienia wybranym pojazdom")});
    EXPECT_EQ(lastTag("ZapiszUstawieniaPojazdu", "KS21"), "<none>");

    const auto lista = listaNowegoLogowania();
    for (const fleetsim::VehicleSpec *v : grupa) {
        SCOPED_TRACE(v->sn);
        EXPECT_EQ(lista.at(v->sn).KSY21, ks21[v->sn]);
        EXPECT_EQ((lista.at(v->sn).KSY32 >> 8) & 0xFF, 76);
        EXPECT_EQ(lista.at(v->sn).OBRSZ / 1000000, 19);
        EXPECT_EQ(ustawienie(v->sn, "KS21"), QByteArray::number(ks21[v->sn]));
        EXPECT_EQ(ustawienie(v->sn, "MAXTEMP"), "4") << "the group's own limits";
        fl::TZakresyTermometrow z{};
        ASSERT_EQ(NWPomocniczeSrv::ZakresyTermometrow(v->sn, z), 200);
        EXPECT_EQ(z, zakresy);
    }
    // outside the group nothing changed: the emulator's own limit and ranges
    EXPECT_EQ((lista.at(pozaGrupa->sn).KSY32 >> 8) & 0xFF,
              fleetsim::FleetModel::limits(*pozaGrupa).maxKmh);
    fl::TZakresyTermometrow z{};
    ASSERT_EQ(NWPomocniczeSrv::ZakresyTermometrow(pozaGrupa->sn, z), 200);
    EXPECT_EQ(z, zakresyDomyslne(*pozaGrupa));

    // the same model behind the names and the per-vehicle sensor list
    {
        const auto c = czujniki(grupa[0]->sn);
        ASSERT_TRUE(c.count(1));
        EXPECT_EQ(
                c.at(1),
                velmo::toCp1250(QStringLiteral("Chłodnia;%1;%2").arg(zakresy[0]).arg(zakresy[1])));
        auto d2 = okno();
        d2->UstawSN(grupa[0]->sn);
        EXPECT_EQ(d2->eTN[0]->text(), QStringLiteral("Chłodnia"));
        EXPECT_TRUE(d2->eTMin[0]->isEnabled());
    }
}

TEST_F(UstawieniaPojazduE2e, TheDoorAlarmCancelledWithAGroupWritesNothing)
{
    const std::int32_t sn = vehicle(0).sn;
    const std::vector<std::int32_t> ids{vehicle(1).id, vehicle(2).id};
    TONaczepaAlarmBrakuZmianDrzwi d;
    d.wybierzPojazdy = [&] {
        return std::optional<std::vector<std::int32_t>>(ids);
    };
    d.Przygotuj(sn, 0);
    d.GrupowoClick();
    ASSERT_EQ(d.Grupa.size(), 2);
    d.tbCzas->setValue(10);
    d.reject();
    const std::size_t aktksys = seen("AKTKSYS"), confSys = seen("ReadWriteConfSys");
    EXPECT_EQ(WyslijAlarmDrzwi(d.Zapis()), 0);
    EXPECT_EQ(seen("AKTKSYS"), aktksys);
    EXPECT_EQ(seen("ReadWriteConfSys"), confSys);
    for (const std::int32_t s : {sn, vehicle(1).sn, vehicle(2).sn}) {
        std::int32_t w = -1;
        ASSERT_EQ(NWPomocniczeSrv::CzytajZapiszConfSys(QByteArray::number(s), 'R', 39, w), 200);
        EXPECT_EQ(w, 0) << s;
        EXPECT_EQ(ustawienie(s, "KSYS39"), "<none>") << s;
    }

    // a group's write of a device parameter reaches each of its vehicles
    const QByteArray lista
            = QByteArray::number(vehicle(1).sn) + "," + QByteArray::number(vehicle(2).sn);
    std::int32_t w = (4 << 16) | 120;
    ASSERT_EQ(NWPomocniczeSrv::CzytajZapiszConfSys(lista, 'W', 39, w), 200);
    for (const std::int32_t s : {vehicle(1).sn, vehicle(2).sn}) {
        std::int32_t r = 0;
        ASSERT_EQ(NWPomocniczeSrv::CzytajZapiszConfSys(QByteArray::number(s), 'R', 39, r), 200);
        EXPECT_EQ(r, (4 << 16) | 120) << s;
    }
    std::int32_t r = -1;
    ASSERT_EQ(NWPomocniczeSrv::CzytajZapiszConfSys(QByteArray::number(sn), 'R', 39, r), 200);
    EXPECT_EQ(r, 0);
    // a read names one vehicle
    EXPECT_EQ(NWPomocniczeSrv::CzytajZapiszConfSys(lista, 'R', 39, r), 207);
}
