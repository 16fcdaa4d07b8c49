// The orders report's chain against fleetsim over loopback: orders of three simulated days sent
// from the editor's logic to the simulated in-cab terminal, followed through the drives, then
// read back by "Wyznacz" over the period: the order files of "Zlecenia" and the result files of
// "ZleceniaRaporty" give each order its status, progress, start and end, and fuel and distance
// equal to the simulated counters' differences at those moments. Cancels during either download
// end the chain there; a second "Wyznacz" while busy is refused.
#include "core/DateTime.h"
#include "e2e/RaportZlecenE2eSupport.h"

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

TEST_F(RaportZlecenE2e, TheChainDestroyedMidwayRunsNoFurtherStep)
{
    ASSERT_NO_FATAL_FAILURE(wyslij(dni.front()));
    const Wyslane &w = wyslane.front();
    teraz = w.dzien.postoje[2].end + 1.0 / 24;
    const TDateTime dzien = std::floor(w.dzien.przedJazda);
    for (const auto faza : {TNW_RaportZlecenLogika::Faza::PobieranieZlecen,
                            TNW_RaportZlecenLogika::Faza::PobieranieWynikow}) {
        auto lancuch = std::make_unique<TNW_RaportZlecenLogika>();
        lancuch->Dane().Zrodla = raport.Dane().Zrodla;
        PostepRaportuTestowy pasek;
        lancuch->UstawPostep(&pasek);
        int konce = 0;
        lancuch->NaKoncu = [&konce] {
            ++konce;
        };
        ASSERT_TRUE(lancuch->Wyznacz(dzien - 2, dzien));
        ASSERT_TRUE(velmo::test::waitPumping(
                [&] { return lancuch->faza() == faza || !lancuch->Zajety(); }, 60000));
        ASSERT_EQ(lancuch->faza(), faza);
        lancuch.reset();
        // whatever was queued for it finds nothing to run
        velmo::test::waitPumping([] { return false; }, 300);
        EXPECT_EQ(konce, 0);
    }
}
