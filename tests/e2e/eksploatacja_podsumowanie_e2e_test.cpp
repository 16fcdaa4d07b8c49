// The machine-operation report's "Podsumowanie" page over loopback: a farm machine's week
// downloaded through the report's queue and read with the farm passes, summed with the machine's
// RFID implements; the parameters' distance and work time and the implement lines' time, count,
// CAN litres and distance are the simulation's truth of the week and its work sessions.
#include "agriculture/Qarn_EV_RaportOgRolnictwoKierowca.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoPodsumowanie.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoWejscia.h"
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "e2e/ReportE2eSupport.h"
#include "events/EV_Odczyt.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Simulation.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr double kEpE2eSec = 1.0 / 86400;

class EksploatacjaPodsumowanieE2e : public velmo::test::FarmEmulatorTest
{
};

// The number before a unit ("12 km").
double epE2eLiczba(const QString &text)
{
    return text.section(QLatin1Char(' '), 0, 0).toDouble();
}

} // namespace

TEST_F(EksploatacjaPodsumowanieE2e, AFarmMachinesWeekOnTheSummaryPage)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    const fleetsim::FarmModel *farm = fleet.farm();
    ASSERT_NE(farm, nullptr);

    // a farm machine with RFID implements and sessions worked with them in the week
    const fleetsim::VehicleSpec *machine = nullptr;
    int number = -1, first = 0;
    for (int start = kOkolo; start < kOkolo + 60 && !machine; start += kDni) {
        for (std::size_t m = 0; m < farm->machines().size() && !machine; ++m) {
            const fleetsim::VehicleSpec &v = farm->machines()[m];
            int rfidSessions = 0;
            for (int d = start; d < start + kDni; ++d)
                for (const fleetsim::WorkSessionTruth &w : truth(v.index, d).workSessions)
                    rfidSessions += w.implement >= 0
                                    && farm->implements()[std::size_t(w.implement)].rfid;
            if (rfidSessions >= 2) {
                machine = &v;
                number = int(m);
                first = start;
            }
        }
    }
    ASSERT_NE(machine, nullptr) << "a week in season with RFID implements at work";
    const int last = first + kDni - 1;
    const double od = first, doKonca = last + 1 - kEpE2eSec;
    SCOPED_TRACE(testing::Message() << "machine " << machine->sn << " from day " << first);

    ASSERT_TRUE(pobierzDniMaszyny(machine->sn, od, doKonca));

    velmo::FarmReportOptions opcje;
    Qarn_EV_ROgol_Opcje::OpcjeDomyslne(opcje.Rekord);
    using O = TRekOpcjeRolnictwo;
    for (int off : {O::PominObsZACC, O::MinTObs1})
        opcje.Rekord.ustawPrzelacznik(off, false);
    opcje.Rekord.ustawLiczbe(O::JazdaMinV, 0);
    opcje.Rekord.ustawLiczbe(O::MinCzasOpuszczenia, 0);
    opcje.Rekord.ustawLiczbe(O::ZrodloLKM, 2);
    TOEV_Odczyt reader;
    ASSERT_EQ(wczytajDniMaszyny(reader, opcje, machine->id, machine->sn, od, doKonca),
              machine->sn);
    std::vector<TRekZdarzenie> &events = reader.Zdarzenia;
    ASSERT_FALSE(events.empty());

    // the machine's RFID implements, as the implements table holds them
    Qarn_EVObliczenia::ListaPrzyrzadow przyrzady;
    for (const fleetsim::FarmImplement &im : farm->implements()) {
        if (!im.rfid || im.machine != number)
            continue;
        TRekKompRolniczy r;
        r.SN = machine->sn;
        r.NAZWA = QString::fromStdString(im.name);
        r.idKomponentu = im.rfidId;
        przyrzady.push_back(r);
    }
    ASSERT_FALSE(przyrzady.empty());

    // the whole-period summary with the implement lines
    const EVObliczenia::TObliczeniaZdarzen bound(events, EVObliczenia::TUstawieniaPojazdu{});
    Qarn_ROgRol_Strony::TUstawieniaPodsumowan u;
    u.Przyrzady = &przyrzady;
    u.TP1 = 14;
    u.Zrodlo = 2;
    TGRekEV_PodsumowanieOgolne calosc;
    Qarn_EVObliczenia::ListaPodsumowan okresy;
    Qarn_ROgRol_Kierowca::PodsumujOkres(bound, u, {}, calosc, okresy, doKonca, od);

    // the week's truth
    std::int64_t metres = 0, drivingSeconds = 0;
    struct Praca
    {
        int sesje = 0;
        double sekundy = 0, metry = 0, litry = 0;
        double dojazdy = 0; // the drives of the days it worked: it rides along on them
        int dzien = -1;
    };
    std::map<std::string, Praca> praca; // per implement name
    for (int d = first; d <= last; ++d) {
        const fleetsim::DayTruth &t = truth(machine->index, d);
        metres += t.distanceM;
        drivingSeconds += t.drivingSeconds;
        for (const fleetsim::WorkSessionTruth &w : t.workSessions) {
            if (w.implement < 0)
                continue;
            const fleetsim::FarmImplement &im = farm->implements()[std::size_t(w.implement)];
            if (!im.rfid)
                continue;
            Praca &p = praca[im.name];
            if (p.dzien != d)
                for (const fleetsim::DriveTruth &dr : t.drives)
                    p.dojazdy += (dr.end - dr.start) * 86400;
            p.dzien = d;
            ++p.sesje;
            p.sekundy += (w.end - w.start) * 86400;
            p.metry += w.distanceM;
            p.litry += w.canLitres;
        }
    }

    // the parameters: the week's distance and work time
    Qarn_ROgRol_Podsumowanie::TKontekst k;
    k.Opcje = &opcje.Rekord;
    k.Dane = EV_ROgol_Podsumowanie::OkreslDostepneDane(events);
    k.TP1 = 14;
    k.Calosc = &calosc;
    k.Okresy = &okresy;
    const std::vector<std::int32_t> lista = Qarn_ROgRol_Podsumowanie::UstalListeParametrow(k);
    std::map<QString, QString> wartosci;
    for (const auto &r : Qarn_ROgRol_Podsumowanie::WierszeParametrow(lista, k))
        wartosci[r.Podpis] = r.Wartosc;
    EXPECT_EQ(wartosci[QStringLiteral("Przejechany dystans")],
              velmo::fromCp1250(Robocze::DystansTekst(metres)) + QStringLiteral(" km"));
    EXPECT_EQ(wartosci[QStringLiteral("Czas pracy")],
              velmo::fromCp1250(Robocze::CzasTrwaniaTekst(drivingSeconds / 86400.0)));
    EXPECT_TRUE(wartosci.count(QStringLiteral("Motogodziny"))) << "the engine-hour counter runs";

    // the input lines: one per implement, its figures the sessions worked with it
    Qarn_ROgRol_Wejscia::TLinieWejsc l;
    Qarn_ROgRol_Wejscia::TablicaLiniiWirtualnych(machine->sn, {}, przyrzady, l.Tablica);
    Qarn_ROgRol_Wejscia::UstalLinieWirtualne(l);
    Qarn_ROgRol_Wejscia::UstawPrzyrzady(l, 14);
    Qarn_ROgRol_Wejscia::TKontekstWejsc kw;
    kw.Podsumowanie = &calosc;
    kw.PaliwoCAN = true;
    const std::vector<Qarn_ROgRol_Wejscia::TPodsOgWeItem> linie
            = Qarn_ROgRol_Wejscia::WierszeWejsc(l, kw);
    ASSERT_EQ(linie.size(), przyrzady.size());
    int sprawdzone = 0;
    for (const auto &item : linie) {
        SCOPED_TRACE(item.Nazwa.toStdString());
        EXPECT_EQ(item.Dzieci.size(), 5u);
        const auto it = praca.find(item.Nazwa.toStdString());
        if (it == praca.end()) {
            EXPECT_TRUE(item.Ilosc == QStringLiteral("0") || item.Ilosc.isEmpty()) << "not used";
            continue;
        }
        const Praca &p = it->second;
        ++sprawdzone;
        EXPECT_EQ(item.Ilosc, QString::number(p.sesje));
        // the implement is reported from its first event to the first without it: its sessions
        // and at most the day's drives it rode along on
        const auto c
                = std::find_if(calosc.LinieWirt.begin(), calosc.LinieWirt.end(),
                               [&](const TGRekLinieWirtZlicz &x) { return x.Nazwa == item.Nazwa; });
        ASSERT_NE(c, calosc.LinieWirt.end());
        EXPECT_EQ(item.Czas, velmo::fromCp1250(Robocze::CzasTrwaniaTekst(c->CzasPracy)));
        EXPECT_GE(c->CzasPracy * 86400, p.sekundy - 1);
        EXPECT_LE(c->CzasPracy * 86400, p.sekundy + p.dojazdy + 1);
        EXPECT_NEAR(epE2eLiczba(item.Dystans), p.metry / 1000, 1.0) << item.Dystans.toStdString();
        EXPECT_NEAR(item.Litry.toDouble(), p.litry, 1.0) << item.Litry.toStdString();
    }
    EXPECT_GT(sprawdzone, 0);
}
