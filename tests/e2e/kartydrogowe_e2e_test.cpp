// The road cards over a week downloaded from the emulator on queue 1 into the day cache, with the
// vehicle base, its event definitions and the name caches of a real login: every working day of a
// vehicle with a terminal (vans, and trucks with a crew of two and tours through the night) is one
// card whose times, counters, distance, empty distance and drivers are the simulation's; the
// invoices of the local invoice table and the schedule entries land on their cards; an odometer
// jumped between two cards marks the end of the one and the start of the other; with "Koniec
// doby" a tour through the night ends with its day.
#include "e2e/ReportE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/IndeksCacheE.h"
#include "fleetsim/Simulation.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/roadcards/EV_KartyDrogowe_Obliczenia.h"
#include "reporting/roadcards/EV_KartyDrogowe_Opcje.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdowWB.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_GrafikPoj.h"
#include "tables/BXML_Kierowcy.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QSet>

#include <algorithm>
#include <map>

using namespace EV_KartyDrogowe;

namespace {

constexpr double kKdSekunda = 1.0 / 86400;

class KartyDrogoweE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    // every third vehicle has a terminal
    int liczbaPojazdow() const override { return 30; }

    // the simulated week before the emulator's today
    static constexpr int kOd = kDzien - 7, kDo = kDzien - 1;

    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        if (HasFatalFailure())
            return;
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        // the login's vehicle base: the vehicles and the definitions of the coded events (the
        // display groups KEID/KEN), which the name cache answers from
        QString reason;
        ASSERT_TRUE(baza.Zaloguj(reason, nullptr, &dx)) << reason.toStdString();
        auto zrodlo = std::make_shared<velmo::ZrodloPojazdowWB>(&baza);
        zrodlo->Odswiez();
        velmo::ustawZrodloPojazdow(zrodlo);
        ASSERT_EQ(dx.PobierzPelnaListe(), 200);
        // the drivers table as the office keeps it (a van's driver has no tachograph card whose
        // sightings would name him): the device's number of each driver with his name
        {
            TOBXML_Kierowcy drivers;
            for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
                for (const fleetsim::DriverSpec &d : v.drivers) {
                    auto r = drivers.NowyRekord();
                    r->I_ID = d.id;
                    r->XID = d.id;
                    const QStringList n = QString::fromStdString(d.name).split(u' ');
                    r->S_NZ = n.value(0);
                    r->S_NW = n.value(1);
                    drivers.Dodaj(std::move(r));
                }
            drivers.Sortuj();
            ASSERT_TRUE(drivers.Zapisz());
        }
        auto drivers = std::make_shared<TOBXML_Kierowcy>();
        ASSERT_TRUE(drivers->WczytajINapraw());
        glowny::TabelaKierowcow = std::move(drivers);
        names.OdswiezPojazdy();
        names.PrzejmijKTCHSerwera();
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            if (v.terminal)
                terminals.push_back(v.index);
        ASSERT_GE(terminals.size(), 2u);
    }

    void TearDown() override
    {
        glowny::TabelaKierowcow.reset();
        RaportEmulatoraTest::TearDown();
    }

    const fleetsim::VehicleSpec &spec(int vi) const
    {
        return server->fleet().vehicles()[std::size_t(vi)];
    }
    // The cards begun in the week and closed by the end of its last day: a tour through the last
    // night, ended after it, makes no card.
    std::vector<fleetsim::RoadCardTruth> cardsOf(int vi) const
    {
        std::vector<fleetsim::RoadCardTruth> out = server->fleet().roadCards(vi, kOd, kDo);
        std::erase_if(out, [](const fleetsim::RoadCardTruth &c) { return c.end > kDo + 1; });
        return out;
    }

    // The days of the vehicles with a terminal from two days before the week to today, downloaded
    // on queue 1.
    void download()
    {
        QByteArray sns;
        for (int vi : terminals)
            sns += (sns.isEmpty() ? "" : ",") + QByteArray::number(spec(vi).sn);
        bool done = false;
        queue->DodajZadanie(
                sns, kOd - 2, std::min(kDo + 2, kDzien), 0, 0, 0, false, [&] { done = true; },
                QStringLiteral("Karty drogowe"), 1);
        ASSERT_TRUE(velmo::test::waitPumping([&] { return done; }, 180000));
    }

    // The settings as the window prepares them: the options read from their (missing) files,
    // the default operation-report options, the invoices of the local table within the period and
    // the schedule entries, each table read afresh from its file.
    TUstawienia settings()
    {
        velmo::RoadCardOptions opcje;
        opcje.WczytajOpcje();
        TUstawienia u;
        u.Od = kOd;
        u.Do = kDo;
        EV_ROgol_Opcje::OpcjeDomyslne(u.OpcjeROgol);
        u.UstawOpcje(opcje);
        u.NazwaKodu = NazwyKodowZCache(&names);
        TOBXML_FakTank faktury;
        EXPECT_TRUE(faktury.Wczytaj());
        for (int vi : terminals) {
            std::vector<TRekBXML_FakTank *> lista;
            faktury.FakturyPojazduWOkresie(spec(vi).sn, lista, kOd, kDo + 1);
            for (const TRekBXML_FakTank *f : lista)
                u.Faktury.push_back({f->SN, f->DATA, LitryFaktury(*f)});
        }
        TOBXML_GrafikPoj grafik;
        EXPECT_TRUE(grafik.Wczytaj());
        for (int i = 0; i < grafik.LiczbaRekordow(); ++i) {
            const TRekBXML_GrafikPoj &r = *grafik.Rekord(i);
            u.Grafik.push_back({r.SN, r.DATA, r.S_KU, r.S_KT});
        }
        return u;
    }

    std::vector<TPojazd> choice() const
    {
        std::vector<TPojazd> out;
        for (int vi : terminals)
            out.push_back({spec(vi).id, spec(vi).sn, QString::fromStdString(spec(vi).name)});
        return out;
    }

    int compute(TStan &stan, const TUstawienia &u, int threads = 3)
    {
        TOEV_Odczyt reader;
        const EV_Odczyt::TIndeksCacheE index = EV_Odczyt::TIndeksCacheE::Wczytaj(reader.folder());
        TParametry p;
        p.Watki = threads;
        return WyznaczKarty(stan, choice(), index, u, ZrodlaZCache(&names, &baza, nullptr), p);
    }

    // The cards of one vehicle, in list order.
    static std::vector<const TRekEkran *> cardsIn(const TStan &stan, std::int32_t sn)
    {
        std::vector<const TRekEkran *> out;
        for (const TRekEkran *k : stan.KartyLista)
            if (k->SN == sn)
                out.push_back(k);
        return out;
    }

    TOWarstwaBaz baza;
    TOCacheDanychB names;
    std::vector<int> terminals;
};

QString kdTekst(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The invoices' litres as the table keeps them (whole hundredths).
double kdLitryWTabeli(double litres)
{
    TRekBXML_FakTank r;
    TOBXML_FakTank::UstawLitry(r, litres);
    return LitryFaktury(r);
}

} // namespace

TEST_F(KartyDrogoweE2e, EveryWorkingDayOfAVehicleWithATerminalIsOneCardAsTheSimulationDroveIt)
{
    // invoices: one at each refuel of the cards, and one of each vehicle just after its first
    // card, which none of its cards counts
    int refuels = 0;
    {
        TOBXML_FakTank table;
        auto add = [&](std::int32_t sn, TDateTime when, double litres) {
            auto f = table.NowyRekord();
            f->SN = sn;
            f->DATA = when;
            f->D_ZD = when;
            TOBXML_FakTank::UstawLitry(*f, litres);
            f->NAZWA = TOBXML_FakTank::NazwaFaktury(sn, when);
            table.Dodaj(std::move(f));
        };
        for (int vi : terminals) {
            const std::vector<fleetsim::RoadCardTruth> cards = cardsOf(vi);
            for (const fleetsim::RoadCardTruth &c : cards)
                for (const fleetsim::RefuelTruth &r : c.refuels) {
                    add(spec(vi).sn, r.time, r.litres);
                    ++refuels;
                }
            if (!cards.empty())
                add(spec(vi).sn, cards.front().end + 10 * kKdSekunda, 50);
        }
        table.Sortuj();
        ASSERT_TRUE(table.Zapisz());
    }
    EXPECT_GT(refuels, 0) << "no refuel on the cards of the week";

    // two schedule entries with costs, each on another vehicle's card, in two currencies; the
    // second cost grouped by thousands
    const int first = terminals[0], second = terminals[1];
    const std::vector<fleetsim::RoadCardTruth> cards1 = cardsOf(first), cards2 = cardsOf(second);
    ASSERT_FALSE(cards1.empty());
    ASSERT_FALSE(cards2.empty());
    const fleetsim::RoadCardTruth &costCard1 = cards1.front(), &costCard2 = cards2.back();
    {
        TOBXML_GrafikPoj table;
        auto add = [&](std::int32_t sn, TDateTime when, const char *cost, const char *currency,
                       std::int32_t xid) {
            auto r = table.NowyRekord();
            r->SN = sn;
            r->DATA = when;
            r->S_KU = QString::fromLatin1(cost);
            r->S_KT = QString::fromLatin1(currency);
            r->XID = xid;
            r->NAZWA = QString::number(when);
            table.Dodaj(std::move(r));
        };
        add(spec(first).sn, (costCard1.start + costCard1.end) / 2, "120,50", "PLN", -1);
        add(spec(second).sn, (costCard2.start + costCard2.end) / 2, "1.234,56", "EUR", -2);
        table.Sortuj();
        ASSERT_TRUE(table.Zapisz());
    }

    download();
    const TUstawienia u = settings();
    ASSERT_EQ(u.ProgKm, 3);
    TStan stan;
    ASSERT_EQ(compute(stan, u), int(terminals.size()));

    int cardsTotal = 0, vehiclesWithCards = 0, nightCards = 0, crewCards = 0;
    std::int64_t distance = 0, empty = 0;
    double invoiced = 0;
    for (int vi : terminals) {
        const fleetsim::VehicleSpec &v = spec(vi);
        SCOPED_TRACE(v.name);
        const std::vector<fleetsim::RoadCardTruth> truthCards = cardsOf(vi);
        const std::vector<const TRekEkran *> got = cardsIn(stan, v.sn);
        ASSERT_EQ(got.size(), truthCards.size());
        vehiclesWithCards += !got.empty();
        for (std::size_t i = 0; i < got.size(); ++i) {
            const TRekEkran &k = *got[i];
            const fleetsim::RoadCardTruth &t = truthCards[i];
            SCOPED_TRACE("day " + std::to_string(t.day));
            ++cardsTotal;
            nightCards += int(t.end) > t.day;
            crewCards += t.drivers.size() > 1;
            EXPECT_EQ(k.IdPojazdu, v.id);
            EXPECT_EQ(k.NazwaPojazdu, QString::fromStdString(v.name));
            EXPECT_NEAR(k.Start(), t.start, 1.5 * kKdSekunda);
            EXPECT_NEAR(k.Koniec(), t.end, 1.5 * kKdSekunda);
            EXPECT_EQ(k.Podsumowanie.LicznikPoczatek(), t.counterStartM);
            EXPECT_EQ(k.Podsumowanie.LicznikKoniec(), t.counterEndM);
            EXPECT_EQ(k.Podsumowanie.Dystans(), t.distanceM);
            EXPECT_EQ(k.Pustobiegi, t.emptyM);
            EXPECT_FALSE(k.Anomalia());
            const QDate day = QDate(1899, 12, 30).addDays(t.day);
            EXPECT_EQ(k.Etykieta,
                      QString::fromStdString(v.name) + u'_' + day.toString(u"yyyyMMdd") + "_01");
            distance += t.distanceM;
            empty += t.emptyM;

            // the drivers whose cards were in, by the names the client gives them: the office's
            // drivers table, or a truck's card sightings (which the name cache marks)
            QSet<QString> drivers;
            for (std::int32_t id : t.drivers) {
                const fleetsim::DriverSpec *d = server->fleet().driverById(id);
                ASSERT_NE(d, nullptr);
                const QString name = names.NazwaKierowcyPojazdu(v.id, id);
                EXPECT_TRUE(name.startsWith(QString::fromStdString(d->name))) << name.toStdString();
                drivers.insert(name);
            }
            const QStringList listed = k.Kierowcy.split(QStringLiteral("; "), Qt::SkipEmptyParts);
            EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()), drivers) << k.Kierowcy.toStdString();
            EXPECT_EQ(listed.size(), drivers.size());

            // the card's own invoices: those of its refuels
            double litres = 0;
            for (const fleetsim::RefuelTruth &r : t.refuels)
                litres += kdLitryWTabeli(r.litres);
            EXPECT_EQ(k.Podsumowanie.Serwer148(), int(t.refuels.size()));
            EXPECT_NEAR(k.Podsumowanie.Serwer96(), litres, 1e-6);
            invoiced += litres;

            // the other costs of the schedule entries inside the card
            TKoszty expected;
            if (vi == first && t.day == costCard1.day)
                expected[0] = {12050, QStringLiteral("PLN")};
            if (vi == second && t.day == costCard2.day)
                expected[0] = {123456, QStringLiteral("EUR")};
            EXPECT_EQ(k.InneKoszty, expected);

            // the communicator rows under the card, named by the login's definitions: the card's
            // start and end once each, and the load reports made while it was open
            std::map<std::pair<QString, QString>, int> rows;
            int headings = 0;
            for (const auto &w : stan.Wszystkie) {
                if (w->KartaNad != &k)
                    continue;
                if (w->Rodzaj == NaglowekRQ) {
                    ++headings;
                    continue;
                }
                EXPECT_NE(w->Etykieta, QStringLiteral("???"));
                EXPECT_GE(w->Czas, k.Start() - kKdSekunda);
                EXPECT_LE(w->Czas, k.Koniec() + kKdSekunda);
                ++rows[{w->Etykieta, w->MiejsceKoniec}];
            }
            EXPECT_EQ(headings, 1);
            const QString card = kdTekst(fleetsim::kCardStateName),
                          load = kdTekst(fleetsim::kLoadStateName);
            EXPECT_EQ((rows[{card, kdTekst(fleetsim::kCardStart)}]), 1);
            EXPECT_EQ((rows[{card, kdTekst(fleetsim::kCardEnd)}]), 1);
            int loaded = 0, unloaded = 0;
            for (const fleetsim::LoadStateTruth &l : server->fleet().truth(vi, t.day).loadStates)
                if (l.time >= t.start && l.time <= t.end)
                    ++(l.loaded ? loaded : unloaded);
            EXPECT_EQ((rows[{load, kdTekst(fleetsim::kLoaded)}]), loaded);
            EXPECT_EQ((rows[{load, kdTekst(fleetsim::kUnloaded)}]), unloaded);
        }
    }
    EXPECT_GE(cardsTotal, 2 * 4) << "a working week of two vehicles";
    EXPECT_GT(nightCards, 0) << "no tour through the night";
    EXPECT_GT(crewCards, 0) << "no card of a crew of two";

    const TSumy &s = stan.Sumy;
    EXPECT_EQ(s.Pojazdy, vehiclesWithCards);
    EXPECT_EQ(s.Karty, cardsTotal);
    EXPECT_EQ(s.Dystans, distance);
    EXPECT_EQ(s.Pustobiegi, empty);
    EXPECT_GT(s.Pustobiegi, 0);
    EXPECT_NEAR(s.Faktury, invoiced, 1e-6);
    TKoszty costs;
    costs[0] = {12050, QStringLiteral("PLN")};
    costs[1] = {123456, QStringLiteral("EUR")};
    EXPECT_EQ(s.InneKoszty, costs);

    // one thread gives what the fleet runner gave
    TStan serial;
    ASSERT_EQ(compute(serial, u, 1), int(terminals.size()));
    ASSERT_EQ(serial.KartyLista.size(), stan.KartyLista.size());
    ASSERT_EQ(serial.Wszystkie.size(), stan.Wszystkie.size());
    for (std::size_t i = 0; i < stan.KartyLista.size(); ++i) {
        const TRekEkran &a = *stan.KartyLista[i], &b = *serial.KartyLista[i];
        EXPECT_EQ(a.Etykieta, b.Etykieta);
        EXPECT_EQ(a.Lp, b.Lp);
        EXPECT_EQ(a.Kierowcy, b.Kierowcy);
        EXPECT_EQ(a.Pustobiegi, b.Pustobiegi);
        EXPECT_TRUE(a.Podsumowanie == b.Podsumowanie);
    }
}

TEST_F(KartyDrogoweE2e, AnOdometerJumpBetweenTwoCardsMarksTheEndOfTheOneAndTheStartOfTheOther)
{
    const int vi = terminals[0];
    const std::vector<fleetsim::RoadCardTruth> before = cardsOf(vi);
    ASSERT_GE(before.size(), 3u);
    // the device exchanged before the third card of the week
    fleetsim::TestSwitches sw;
    sw.odometerJumpDay = before[2].day;
    server->fleet().setTestSwitches(vi, sw);
    const std::vector<fleetsim::RoadCardTruth> truthCards = cardsOf(vi);
    ASSERT_EQ(truthCards.size(), before.size());
    ASSERT_GT(truthCards[2].counterStartM - truthCards[1].counterEndM, 3000);

    download();
    TUstawienia u = settings();
    ASSERT_EQ(u.ProgKm, 3); // the default threshold
    TStan stan;
    compute(stan, u);
    std::vector<const TRekEkran *> got = cardsIn(stan, spec(vi).sn);
    ASSERT_EQ(got.size(), truthCards.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i]->Podsumowanie.LicznikPoczatek(), truthCards[i].counterStartM);
        EXPECT_EQ(got[i]->Podsumowanie.LicznikKoniec(), truthCards[i].counterEndM);
        EXPECT_EQ(got[i]->Podsumowanie.Dystans(), truthCards[i].distanceM);
        EXPECT_EQ(got[i]->KoniecZgodny, i != 1);
        EXPECT_EQ(got[i]->StartZgodny, i != 2);
    }
    // the other vehicles' cards stay consistent, and so does the first card of each vehicle
    // after another one's last
    for (const TRekEkran *k : stan.KartyLista) {
        if (k->SN != spec(vi).sn) {
            EXPECT_FALSE(k->Anomalia()) << k->Etykieta.toStdString();
        }
    }

    // a threshold above the jump marks nothing
    u.ProgKm = int((truthCards[2].counterStartM - truthCards[1].counterEndM) / 1000) + 1;
    compute(stan, u);
    for (const TRekEkran *k : stan.KartyLista)
        EXPECT_FALSE(k->Anomalia()) << k->Etykieta.toStdString();
}

TEST_F(KartyDrogoweE2e, WithTheDayEndATourThroughTheNightEndsAtTheDaysLastEvent)
{
    download();
    TUstawienia u = settings();
    u.KoniecDoby = true;
    u.ProgKm = 0; // a card cut at midnight does not continue into the next one
    TStan stan;
    compute(stan, u);
    int cut = 0;
    for (int vi : terminals) {
        const fleetsim::VehicleSpec &v = spec(vi);
        SCOPED_TRACE(v.name);
        // every card begun in the week, the tour through the period's last night too
        const std::vector<fleetsim::RoadCardTruth> truthCards
                = server->fleet().roadCards(vi, kOd, kDo);
        const std::vector<const TRekEkran *> got = cardsIn(stan, v.sn);
        ASSERT_EQ(got.size(), truthCards.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            const TRekEkran &k = *got[i];
            const fleetsim::RoadCardTruth &t = truthCards[i];
            SCOPED_TRACE("day " + std::to_string(t.day));
            EXPECT_NEAR(k.Start(), t.start, 1.5 * kKdSekunda);
            EXPECT_EQ(k.Podsumowanie.LicznikPoczatek(), t.counterStartM);
            if (int(t.end) == t.day) {
                EXPECT_NEAR(k.Koniec(), t.end, 1.5 * kKdSekunda);
                EXPECT_EQ(k.Podsumowanie.LicznikKoniec(), t.counterEndM);
                EXPECT_EQ(k.Podsumowanie.Dystans(), t.distanceM);
                continue;
            }
            // ended by the day's last event: the period's end stands in for it on the last day
            ++cut;
            std::vector<fleetsim::EventRecord> day;
            server->fleet().events(vi, t.start, t.day + 1 - kKdSekunda / 2, 1e9, day);
            ASSERT_FALSE(day.empty());
            const fleetsim::EventRecord &last = day.back();
            EXPECT_GE(k.Koniec(), last.Czas - kKdSekunda / 2);
            EXPECT_LT(k.Koniec(), t.day + 1);
            if (t.day < kDo) {
                EXPECT_NEAR(k.Koniec(), last.Czas, kKdSekunda / 2);
            }
            EXPECT_EQ(k.Podsumowanie.LicznikKoniec(), last.Licznik2);
            EXPECT_EQ(k.Podsumowanie.Dystans(), last.Licznik2 - t.counterStartM);
            EXPECT_LT(k.Podsumowanie.Dystans(), t.distanceM);
        }
    }
    EXPECT_GT(cut, 0) << "no tour through the night";
}
