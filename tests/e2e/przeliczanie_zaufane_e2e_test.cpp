// The recalculation tool and the trusted event periods against the emulated fleet server over
// loopback: a run of batches to its end with the period locked, and archive and restore jobs
// followed to their end and seen in the check table.
#include "e2e/ServerE2eSupport.h"
#include "fleet/PrzeliczanieDanychLogika.h"
#include "fleet/ZaufaneOkresyLogika.h"
#include "fleetsim/FleetServer.h"
#include "server/XMLDataBin.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>

namespace {

class PrzeliczanieZaufaneE2e : public velmo::test::LoggedInServerTest
{
protected:
    std::map<std::int32_t, QString> nazwyWgSN, nazwyWgId;
    std::map<std::int32_t, std::int32_t> snWgId;

    void SetUp() override
    {
        LoggedInServerTest::SetUp();
        for (const auto &v : server->fleet().vehicles()) {
            nazwyWgSN[v.sn] = nazwyWgId[v.id] = QString::fromStdString(v.name);
            snWgId[v.id] = v.sn;
        }
    }
};

} // namespace

TEST_F(PrzeliczanieZaufaneE2e, RecalculationOfThreeVehiclesRunsToTheEndAndLocksThePeriod)
{
    velmo::test::TempProgramFolder dir;
    TPrzeliczanieDanychLogika l(dir.path());
    l.NazwaZSN = [this](std::int32_t sn) {
        return nazwyWgSN.count(sn) ? nazwyWgSN[sn] : QStringLiteral("?");
    };
    l.SNPojazdu = [this](std::int32_t id) {
        return snWgId[id];
    };
    QStringList komunikaty;
    l.Komunikat = [&](const QString &t, const QString &) {
        komunikaty.append(t);
    };
    l.Rok = 2026 - TPrzeliczanieDanychLogika::kPierwszyRok;
    l.MiesOd = 0;
    l.MiesDo = 1;
    l.Meta = l.Style = l.Trusted = true;
    l.Ilosc = QStringLiteral("2");
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(vehicle(i).id);
    l.UstawWybrane(ids);
    ASSERT_TRUE(l.Start());
    for (int i = 0; i < 10 && l.TimerDziala; ++i)
        l.Takt();
    EXPECT_FALSE(l.TimerDziala);
    EXPECT_EQ(l.Log.last(), "Koniec") << l.Log.join('\n').toStdString();
    EXPECT_EQ(l.Log.count(QStringLiteral("Pozostało: 1")), 1);
    EXPECT_FALSE(l.Log.contains(QStringLiteral("Wystąpił błąd. Proszę spróbować później")));
    EXPECT_EQ(seen("WyznaczEventyDlaWieluPojazdow"), 2u);
    EXPECT_EQ(seen("RaportStyliJazdy"), 2u);
    EXPECT_FALSE(dir.exists("przeliczkolejka.txt"));
    EXPECT_TRUE(komunikaty.isEmpty());

    // the check lists both locked months of each vehicle
    const auto lista = l.Sprawdz();
    ASSERT_TRUE(lista);
    for (int i = 0; i < 3; ++i) {
        const int at = int(lista->indexOf(
                QRegularExpression(QStringLiteral("^\\d+\\. ")
                                   + QRegularExpression::escape(nazwyWgId[ids[i]]) + "$")));
        ASSERT_GE(at, 0) << lista->join('\n').toStdString();
        EXPECT_EQ(lista->value(at + 1), "     2026-01");
        EXPECT_EQ(lista->value(at + 2), "     2026-02");
    }

    // unlocking the picked vehicles empties the check
    l.UstawWybrane(ids);
    l.Blokuj(1);
    EXPECT_EQ(l.Log.last(), "OK");
    const auto pusta = l.Sprawdz();
    ASSERT_TRUE(pusta);
    EXPECT_TRUE(pusta->isEmpty()) << pusta->join('\n').toStdString();

    // the daily sums of the days of the two months (all simulated, so none missing)
    const auto sumy = l.SprawdzSumy();
    ASSERT_TRUE(sumy);
    EXPECT_TRUE(sumy->isEmpty()) << sumy->join('\n').toStdString();
}

TEST_F(PrzeliczanieZaufaneE2e, ArchiveJobShowsArchivedDaysAndRestoreClearsThem)
{
    TZaufaneOkresyLogika l;
    l.NazwaPojazdu = [this](std::int32_t id) {
        return nazwyWgId.count(id) ? nazwyWgId[id] : QStringLiteral("Brak w bazie");
    };
    l.KategoriaPojazdu = [](std::int32_t) {
        return QString();
    };
    l.Wybrane = {vehicle(0).id, vehicle(1).id};
    const TDateTime od = kDay - 5, do_ = kDay - 3;
    const auto przebieg = [&](int tryb, TDateTime a, TDateTime b) {
        ASSERT_TRUE(l.Start(tryb, a, b));
        for (int i = 0; i < 10 && l.TimerDziala; ++i)
            l.Takt();
        EXPECT_EQ(l.Przycisk, "Wykonano");
    };
    przebieg(0, od, do_);
    auto t = l.Sprawdz(od, do_);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->size(), 3u);
    for (std::size_t r = 1; r < 3; ++r)
        EXPECT_EQ((*t)[r].Dni, (QStringList{"A", "A", "A"}));

    // the middle day deleted provisionally, then the last one restored
    przebieg(1, kDay - 4, kDay - 3);
    l.Wybrane = {vehicle(0).id};
    przebieg(2, kDay - 4, kDay - 3);
    t = l.Sprawdz(od, do_);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->size(), 3u);
    for (std::size_t r = 1; r < 3; ++r) {
        const bool pierwszy = (*t)[r].Id == vehicle(0).id;
        EXPECT_EQ((*t)[r].Dni,
                  pierwszy ? QStringList({"A", " ", " "}) : QStringList({"A", "U", "U"}))
                << (*t)[r].Nazwa.toStdString();
    }
}

TEST_F(PrzeliczanieZaufaneE2e, ABatchThatTimesOutGoesBackToTheHeadAndIsSentAgainAfterTheCountdown)
{
    velmo::test::TempProgramFolder dir;
    TPrzeliczanieDanychLogika l(dir.path());
    l.NazwaZSN = [this](std::int32_t sn) {
        return nazwyWgSN.count(sn) ? nazwyWgSN[sn] : QStringLiteral("?");
    };
    l.SNPojazdu = [this](std::int32_t id) {
        return snWgId[id];
    };
    l.Komunikat = [](const QString &, const QString &) {};
    // the program's request, with a read time-out short enough for a test: a stalled answer
    // ends the request as the three minutes would
    l.Serwer.Metadane = [](const QList<std::int32_t> &sn, TDateTime od, TDateTime do_) {
        TOXMLDataBin bin;
        bin.UstawLimitOdczytu(400);
        return bin.ZlecWyznaczenieEventow(sn, false, false, true, od, do_, od, do_);
    };
    l.Rok = 2026 - TPrzeliczanieDanychLogika::kPierwszyRok;
    l.MiesOd = 0;
    l.MiesDo = 0;
    l.Meta = l.Style = l.Trusted = true;
    l.Ilosc = QStringLiteral("2");
    std::vector<std::int32_t> ids;
    QStringList sns;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(vehicle(i).id);
        sns.append(QString::number(vehicle(i).sn));
    }
    l.UstawWybrane(ids);
    ASSERT_TRUE(l.Start());
    l.Takt();
    EXPECT_EQ(l.Kolejka, sns.mid(2));
    server->stallAnswer("WyznaczEventyDlaWieluPojazdow");
    l.Takt();
    server->releaseStalled();
    EXPECT_EQ(l.Log.last(), "Wystąpił błąd. Proszę spróbować później")
            << l.Log.join('\n').toStdString();
    // the failed batch is back at the head, kept in the queue file
    EXPECT_EQ(l.Kolejka, sns.mid(2));
    EXPECT_TRUE(dir.exists("przeliczkolejka.txt"));
    EXPECT_EQ(l.Odliczanie, TPrzeliczanieDanychLogika::kOdliczanie);
    l.Takt();
    EXPECT_EQ(l.Odliczanie, 299);
    EXPECT_EQ(l.Przycisk, "Start 299");
    EXPECT_EQ(l.Kolejka, sns.mid(2)); // nothing is sent while it counts down
    for (int i = 0; i < 299; ++i)
        l.Takt();
    EXPECT_EQ(l.Odliczanie, 0);
    for (int i = 0; i < 5 && l.TimerDziala; ++i)
        l.Takt();
    EXPECT_FALSE(l.TimerDziala);
    EXPECT_EQ(l.Log.last(), "Koniec") << l.Log.join('\n').toStdString();
    EXPECT_EQ(l.Log.count(QStringLiteral("Wystąpił błąd. Proszę spróbować później")), 1);
    EXPECT_FALSE(dir.exists("przeliczkolejka.txt"));

    // every vehicle's month is locked, the retried ones included
    const auto lista = l.Sprawdz();
    ASSERT_TRUE(lista);
    for (std::int32_t id : ids)
        EXPECT_TRUE(lista->contains(QRegularExpression(
                QStringLiteral("^\\d+\\. ") + QRegularExpression::escape(nazwyWgId[id]) + "$")))
                << lista->join('\n').toStdString();
}
