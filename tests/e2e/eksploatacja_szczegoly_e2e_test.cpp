// The details of summary items of the machine-operation report over loopback: a farm machine's
// week downloaded through the report's queue and made into report rows, the fleet's fuel invoices
// pulled from the server. The refuel list holds the simulated refuels with the invoices merged
// and marked by the rule (the invoices billing more than was refuelled, by the simulation's
// truth, carry the difference); an implement's activations, by its virtual input or by its RFID
// component, are the simulated work sessions with their durations; with an advanced period
// chosen, the refuels of that period only. Every expected figure comes
// from the simulation's truth; times within one event interval of the truth's moments.
#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoSzczegoly.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoWiersze.h"
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "e2e/ReportE2eSupport.h"
#include "events/EV_Odczyt.h"
#include "fleet/DefOkresZaawDBLogika.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Invoices.h"
#include "fleetsim/Simulation.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

namespace K = RodzajWiersza;
using Qarn_ROgRol_Szczegoly::TRekSzczegolPods;
constexpr double kSzE2eSec = 1.0 / 86400;

class EksploatacjaSzczegolyE2e : public velmo::test::FarmEmulatorTest
{
protected:
    // The report's download of the machine's days and its reading with the farm passes, the
    // report rows of every input line, refuel and advanced period.
    void wczytaj(const fleetsim::VehicleSpec &machine, double od, double doKonca,
                 TOEV_Odczyt &reader, TWierszeSzczegolow &rows)
    {
        ASSERT_TRUE(pobierzDniMaszyny(machine.sn, od, doKonca));
        Qarn_EV_ROgol_Opcje::OpcjeDomyslne(opcje.Rekord);
        using O = TRekOpcjeRolnictwo;
        for (int off : {O::Jazda, O::Obszar, O::Tankowania, O::Ubytki, O::Okres})
            opcje.Rekord.ustawPrzelacznik(off, true);
        for (int n = 1; n <= 12; ++n)
            opcje.Rekord.ustawPrzelacznik(O::LiniaIn1 + n - 1, true);
        for (int off : {O::PominObsZACC, O::MinTObs1})
            opcje.Rekord.ustawPrzelacznik(off, false);
        opcje.Rekord.ustawLiczbe(O::JazdaMinV, 0);
        opcje.Rekord.ustawLiczbe(O::MinCzasOpuszczenia, 0);
        opcje.Rekord.ustawLiczbe(O::ZrodloLKM, 2);
        ASSERT_EQ(wczytajDniMaszyny(reader, opcje, machine.id, machine.sn, od, doKonca),
                  machine.sn);
        ASSERT_FALSE(reader.Zdarzenia.empty());
        wierszeMaszyny(rows, reader.Zdarzenia, opcje, machine.id, machine.sn, names, od, doKonca);
    }
    // A farm machine with at least `refuels` refuels and `sessions` work sessions in a week in
    // season; its first day.
    const fleetsim::VehicleSpec *maszyna(std::size_t refuels, std::size_t sessions, int &first)
    {
        const fleetsim::FleetModel &fleet = server->fleet();
        for (int start = kOkolo; start < kOkolo + 60; start += kDni)
            for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
                if (v.kind != fleetsim::VehicleKind::Farm)
                    continue;
                std::size_t r = 0, s = 0;
                for (int d = start; d < start + kDni; ++d) {
                    r += truth(v.index, d).refuels.size();
                    s += truth(v.index, d).workSessions.size();
                }
                if (r >= refuels && s >= sessions) {
                    first = start;
                    return &v;
                }
            }
        return nullptr;
    }

    velmo::FarmReportOptions opcje;
    NazwyWierszySzczegolow names;
};

// The times of the events around a moment: the last before it and the first after it.
std::pair<double, double> szE2eSasiedztwo(const std::vector<TRekZdarzenie> &z, double t)
{
    double przed = z.front().Czas(), po = z.back().Czas();
    for (const TRekZdarzenie &e : z) {
        if (e.Czas() < t - 1e-9)
            przed = e.Czas();
        if (e.Czas() > t + 1e-9) {
            po = e.Czas();
            break;
        }
    }
    return {przed, po};
}

} // namespace

TEST_F(EksploatacjaSzczegolyE2e, RefuelsWithInvoicesAndImplementActivationsOfAFarmWeek)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    const fleetsim::FarmModel *farm = fleet.farm();
    ASSERT_NE(farm, nullptr);

    // a farm machine with refuels and work sessions in the week
    int first = 0;
    const fleetsim::VehicleSpec *machine = maszyna(2, 2, first);
    ASSERT_NE(machine, nullptr) << "a week in season with refuels and work";
    const int last = first + kDni - 1;
    const double od = first, doKonca = last + 1 - kSzE2eSec;
    SCOPED_TRACE(testing::Message() << "machine " << machine->sn << " from day " << first);
    TOEV_Odczyt reader;
    TWierszeSzczegolow rows;
    wczytaj(*machine, od, doKonca, reader, rows);
    if (HasFatalFailure())
        return;
    const std::vector<TRekZdarzenie> &events = reader.Zdarzenia;

    // the fleet's invoices pulled from the server, the vehicle's of the period read as a run does
    const QString folder = dir.path() + QStringLiteral("Faktury/");
    QDir().mkpath(folder);
    TOBXML_FakTank tabela(nullptr, folder);
    tabela.Wczytaj();
    ASSERT_EQ(tabela.PobierzZmianyZSerwera(QString(), first - 3, last + 2), 200);
    std::vector<TRekBXML_FakTank *> rekordy;
    tabela.FakturyPojazduWOkresie(machine->sn, rekordy, od, doKonca);
    std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> faktury;
    for (const TRekBXML_FakTank *f : rekordy)
        faktury.push_back({f->DATA, f->I_L, f->I_LS, f->S_ADR, f->S_PAL, f->I_KST, f->S_WAL, f->S_INF});
    const std::vector<fleetsim::InvoiceTruth> prawda
            = fleetsim::simulatedInvoices(fleet, {machine->index}, od, doKonca, 1e9);
    ASSERT_EQ(faktury.size(), prawda.size());
    ASSERT_FALSE(prawda.empty());

    Qarn_ROgRol_Szczegoly::TKontekstSzczegolow k;
    k.Wiersze = &rows.Widoczne;
    k.WszystkieWiersze = &rows.Wiersze;
    k.Od = od;
    k.Do = doKonca;
    k.Faktury = &faktury;
    Qarn_ROgRol_Szczegoly::TSzczegolyPods s;
    // "Ilość tankowań"
    ASSERT_TRUE(s.KlikParametru(12, k, {}));
    ASSERT_EQ(s.Rodzaj, 14);

    // every simulated refuel is a refuelling detail at its time with its litres, in time order
    std::vector<fleetsim::RefuelTruth> tankowania;
    for (int d = first; d <= last; ++d)
        for (const fleetsim::RefuelTruth &r : truth(machine->index, d).refuels)
            tankowania.push_back(r);
    std::vector<const TRekSzczegolPods *> wykryte, zFaktur;
    for (const TRekSzczegolPods &p : s.Pozycje()) {
        if (p.Rodzaj == 14)
            wykryte.push_back(&p);
        else if (p.Rodzaj == 22)
            zFaktur.push_back(&p);
        else
            EXPECT_EQ(p.Rodzaj, 15) << "only refuellings, losses and invoices";
    }
    ASSERT_EQ(wykryte.size(), tankowania.size());
    ASSERT_EQ(zFaktur.size(), prawda.size());
    for (std::size_t i = 1; i < s.Pozycje().size(); ++i)
        EXPECT_LE(s.Pozycje()[i - 1].Czas, s.Pozycje()[i].Czas);
    for (std::size_t i = 0; i < tankowania.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "refuel at " << tankowania[i].time);
        const auto [przed, po] = szE2eSasiedztwo(events, tankowania[i].time);
        EXPECT_GE(wykryte[i]->Czas, przed - 1e-9);
        EXPECT_LE(wykryte[i]->Czas, po + 1e-9);
        EXPECT_NEAR(wykryte[i]->Ilosc, tankowania[i].litres, 1.0);

        // its invoice: the simulation's billing for this refuel
        const auto inv = std::find_if(prawda.begin(), prawda.end(), [&](const auto &f) {
            return f.refuel && std::fabs(f.refuel->time - tankowania[i].time) < kSzE2eSec;
        });
        ASSERT_NE(inv, prawda.end());
        const QString opis = wykryte[i]->Opis();
        if (inv->litresDiffer) {
            // billed more than the tolerance of 10 L above the measured litres
            const std::int64_t d = std::int64_t(std::floor(inv->litres)) - wykryte[i]->Ilosc;
            ASSERT_GT(d, 10);
            EXPECT_TRUE(opis.endsWith(QStringLiteral(" (-") + QString::number(d)
                                      + QStringLiteral("L)")))
                    << opis.toStdString();
        } else {
            EXPECT_FALSE(opis.contains(QStringLiteral("L)"))) << opis.toStdString();
        }
    }
    // the invoices in their places: date, litres and station of each
    for (std::size_t i = 0; i < prawda.size(); ++i) {
        EXPECT_NEAR(zFaktur[i]->Czas, prawda[i].time, kSzE2eSec);
        EXPECT_EQ(zFaktur[i]->Ilosc, std::int32_t(std::floor(prawda[i].litres + 1e-9)));
        EXPECT_EQ(zFaktur[i]->KolorTla, Qarn_ROgRol_Szczegoly::kTloFaktury);
    }

    // an implement's activations: each of its simulated sessions, from start to end
    int sprawdzone = 0;
    for (const fleetsim::FarmImplement &im : farm->implements()) {
        std::vector<fleetsim::WorkSessionTruth> sesje;
        for (int d = first; d <= last; ++d)
            for (const fleetsim::WorkSessionTruth &w : truth(machine->index, d).workSessions)
                if (w.implement == im.index)
                    sesje.push_back(w);
        if (sesje.empty())
            continue;
        SCOPED_TRACE(im.name);
        ++sprawdzone;
        Qarn_ROgRol_Szczegoly::TLiniaWirtualna linia;
        linia.Nazwa = QString::fromStdString(im.name);
        if (im.rfid) {
            linia.Rodzaj = 1;
            linia.Identyfikator = im.rfidId;
            s.ListaLiniiId(linia, k);
        } else {
            linia.Bity = std::uint32_t(im.inputs);
            linia.Maska = fleetsim::kFarmInputMask;
            s.ListaLiniiMaska(linia, k);
        }
        std::vector<const TRekSzczegolPods *> wl, wyl;
        for (const TRekSzczegolPods &p : s.Pozycje())
            (p.Rodzaj == 1 ? wl : wyl).push_back(&p);
        ASSERT_EQ(wl.size(), sesje.size());
        ASSERT_GE(wyl.size() + 1, wl.size());
        for (std::size_t i = 0; i < sesje.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "session from " << sesje[i].start);
            const auto a = szE2eSasiedztwo(events, sesje[i].start);
            const auto b = szE2eSasiedztwo(events, sesje[i].end);
            EXPECT_GE(wl[i]->Czas, a.first - 1e-9);
            EXPECT_LE(wl[i]->Czas, a.second + 1e-9);
            EXPECT_TRUE(wl[i]->Opis().startsWith(linia.Nazwa + QStringLiteral(" ON (")));
            ASSERT_LT(i, wyl.size());
            // the activation lasts to its "off" detail: the session's end within an event
            EXPECT_GE(wyl[i]->Czas, b.first - 1e-9);
            EXPECT_LE(wyl[i]->Czas, b.second + 1e-9);
            EXPECT_TRUE(wl[i]->Opis().endsWith(
                    QStringLiteral(" (")
                    + velmo::fromCp1250(Robocze::CzasTrwaniaTekst(wyl[i]->Czas - wl[i]->Czas))
                    + u')'));
        }
        // with `cbBrakOFFWe` the "off" details go, the durations stay
        std::vector<QString> opisyWl;
        for (const TRekSzczegolPods *p : wl)
            opisyWl.push_back(p->Opis());
        k.BrakOFFWe = true;
        if (im.rfid)
            s.ListaLiniiId(linia, k);
        else
            s.ListaLiniiMaska(linia, k);
        k.BrakOFFWe = false;
        ASSERT_EQ(s.Liczba(), int(sesje.size()));
        for (int i = 0; i < s.Liczba(); ++i)
            EXPECT_EQ(s.Pozycje()[size_t(i)].Opis(), opisyWl[size_t(i)]);
    }
    EXPECT_GT(sprawdzone, 0);
}

TEST_F(EksploatacjaSzczegolyE2e, AnAdvancedPeriodsDetailsHoldOnlyThatPeriodsRows)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    int first = 0;
    const fleetsim::VehicleSpec *machine = maszyna(2, 0, first);
    ASSERT_NE(machine, nullptr);
    const int last = first + kDni - 1;
    const double od = first, doKonca = last + 1 - kSzE2eSec;
    SCOPED_TRACE(testing::Message() << "machine " << machine->sn << " from day " << first);

    // an advanced period assigned to the machine, its two items by the weekday's parity
    g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
    QDir().mkpath(g.KatalogBaz);
    const auto nazwaGodziny = [](int slot) {
        return (slot / 24) % 2 == 0 ? QStringLiteral("Parzyste") : QStringLiteral("Nieparzyste");
    };
    TDefOkresZaawDBLogika l(g.KatalogBaz);
    l.PojazdyBazy = [&fleet] {
        std::vector<TPojazdOkresuDB> v;
        for (const fleetsim::VehicleSpec &p : fleet.vehicles())
            v.push_back({p.id, p.sn, QString::fromStdString(p.name)});
        return v;
    };
    l.Otworz();
    ui->queueYesNo(true);
    ASSERT_TRUE(l.Importuj());
    l.Nowy(QStringLiteral("Dni"));
    l.Dodaj(QStringLiteral("Parzyste"), velmo::kolorRGB(250, 220, 90), 0);
    l.Dodaj(QStringLiteral("Nieparzyste"), velmo::kolorRGB(20, 30, 120), velmo::kKolorBialy);
    for (int s = 0; s < 168; ++s)
        l.Siatka.Godziny[std::size_t(s)].Nazwa = nazwaGodziny(s);
    l.PoMalowaniu();
    l.ZapiszOkres();
    l.PrzypiszPojazdy({machine->id});

    TOEV_Odczyt reader;
    TWierszeSzczegolow rows;
    wczytaj(*machine, od, doKonca, reader, rows);
    if (HasFatalFailure())
        return;

    Qarn_ROgRol_Szczegoly::TKontekstSzczegolow k;
    k.Wiersze = &rows.Widoczne;
    k.WszystkieWiersze = &rows.Wiersze;
    k.Od = od;
    k.Do = doKonca;
    // the simulated refuels by the item in force at their time
    std::map<QString, std::vector<double>> wgOkresu;
    std::size_t wszystkie = 0;
    for (int d = first; d <= last; ++d)
        for (const fleetsim::RefuelTruth &r : truth(machine->index, d).refuels) {
            wgOkresu[nazwaGodziny(Robocze::GodzinaTygodnia(r.time))].push_back(r.time);
            ++wszystkie;
        }
    Qarn_ROgRol_Szczegoly::TSzczegolyPods s;
    s.ListaZdarzen(14, true, k);
    EXPECT_EQ(std::count_if(s.Pozycje().begin(), s.Pozycje().end(),
                            [](const TRekSzczegolPods &p) { return p.Rodzaj == 14; }),
              std::ptrdiff_t(wszystkie));
    int zTankowaniami = 0;
    for (const QString &okres : {QStringLiteral("Parzyste"), QStringLiteral("Nieparzyste")}) {
        SCOPED_TRACE(okres.toStdString());
        k.Okres = okres;
        s.ListaZdarzen(14, true, k);
        std::vector<double> czasy;
        for (const TRekSzczegolPods &p : s.Pozycje())
            if (p.Rodzaj == 14)
                czasy.push_back(p.Czas);
        const std::vector<double> &oczekiwane = wgOkresu[okres];
        ASSERT_EQ(czasy.size(), oczekiwane.size());
        for (std::size_t i = 0; i < czasy.size(); ++i) {
            const auto [przed, po] = szE2eSasiedztwo(reader.Zdarzenia, oczekiwane[i]);
            EXPECT_GE(czasy[i], przed - 1e-9);
            EXPECT_LE(czasy[i], po + 1e-9);
        }
        zTankowaniami += oczekiwane.empty() ? 0 : 1;
    }
    EXPECT_GT(zTankowaniami, 0);
}
