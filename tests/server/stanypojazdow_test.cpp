// The current-state store: updates, the course from the tail, the attached blocks, virtual-input
// entries, terminal messages, the announced changes, tails and their thinning, the display copy;
// and the decoding of a current-events answer.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/StanyPojazdow.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"
#include "tables/BXML_WejsciaWirtualne.h"

#include <gtest/gtest.h>

#include <QDir>

#include <set>

using velmo::test::TempProgramFolder;

namespace {

TRekZdarzenieStare state(std::int32_t id, double lat, double lon, double time = 45000.5)
{
    TRekZdarzenieStare r;
    r.UstawIdZdarzenia(id);
    r.UstawCzas(time);
    int ddmm = 0, frac = 0;
    Robocze::StopnieNaDDMM(lat, ddmm, frac);
    r.UstawSzerokoscDDMM(std::int16_t(ddmm));
    r.UstawSzerokoscUlamek(std::int16_t(frac));
    Robocze::StopnieNaDDMM(lon, ddmm, frac);
    r.UstawDlugoscDDMM(std::int16_t(ddmm));
    r.UstawDlugoscUlamek(std::int16_t(frac));
    r.BlokStanow = TBlokStanow{};
    return r;
}

TRekZdarzenieLite point(double lat, double lon, double time = 45000.5)
{
    return PomoceEV::PunktPozycjiZeZdarzenia(state(1, lat, lon, time));
}

class Store : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/T/");
        QDir().mkpath(g.KatalogBaz);
        stany.UstawWejsciaWirtualne(wejscia);
        stany.ZbudujStany({{1, 101}, {2, 102}, {3, 103}});
    }
    TempProgramFolder dir;
    Toglowny g;
    std::shared_ptr<TOBXML_WejsciaWirtualne> wejscia = std::make_shared<TOBXML_WejsciaWirtualne>();
    TStanyPojazdow stany;
    TBlokDanych p7{};
};

} // namespace

TEST_F(Store, AFreshEntryAndUpdatesOfKnownAndUnknownVehicles)
{
    const TStanPojazdu *e = stany.StanPojazdu(2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Stan.Kurs(), -1);
    EXPECT_EQ(e->Stan.Czas(), 0);
    EXPECT_TRUE(e->Stan.BlokStanow.has_value());
    EXPECT_FALSE(e->Stan.BlokDanych.has_value());
    EXPECT_EQ(e->BlokP7[0], 0);

    stany.PrzyjmijStan(state(9, 52, 21), p7); // not in the list
    EXPECT_TRUE(stany.ZbierzZmiany().isEmpty());

    TRekZdarzenieStare s = state(2, 52, 21);
    s.BlokStanow.reset();
    s.BlokDanych = TBlokDanych{};
    (*s.BlokDanych)[5] = 9;
    p7[0] = 7;
    stany.PrzyjmijStan(s, p7);
    EXPECT_EQ(e->OgonPozycji.size(), 1u);
    EXPECT_EQ(e->OgonPozycji[0].Flagi() & 0x80, 0x80);
    EXPECT_FALSE(e->Stan.BlokStanow.has_value());
    ASSERT_TRUE(e->Stan.BlokDanych.has_value());
    EXPECT_EQ((*e->Stan.BlokDanych)[5], 9);
    EXPECT_EQ(e->BlokP7[0], 7);
    EXPECT_EQ(stany.ZbierzZmiany(), QList<std::int32_t>{2});
    EXPECT_TRUE(stany.ZbierzZmiany().isEmpty());

    // the same state again is no change, and no second tail point
    stany.PrzyjmijStan(s, p7);
    EXPECT_TRUE(stany.ZbierzZmiany().isEmpty());
    EXPECT_EQ(e->OgonPozycji.size(), 1u);

    std::vector<TRekZdarzenieStare> copies;
    stany.KopiaStanowPojazdow(copies);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].IdZdarzenia(), 1);
    EXPECT_EQ(copies[0].SN(), 101);
    EXPECT_EQ(copies[1].SN(), 102);
    EXPECT_TRUE(copies[1].BlokDanych.has_value());
}

TEST_F(Store, TheCourseComesFromTheLastTwoDifferentPoints)
{
    const struct
    {
        double dLat, dLon;
        int course;
    } cases[] = {
            // 0.0105 degrees: 10.5 thousandths, away from the truncation's edge
            {0.0105, 0, 0},          {-0.0105, 0, 180},       {0, 0.0105, 90},
            {0, -0.0105, 270},       {0.0105, 0.0105, 45},    {-0.0105, 0.0105, 135},
            {-0.0105, -0.0105, 225}, {0.0105, -0.0105, 315},
            {0.0005, 0.0005, -1}, // both differences truncate to 0
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KursMiedzyPunktami(point(52, 21), point(52 + c.dLat, 21 + c.dLon)), c.course)
                << c.dLat << " " << c.dLon;
    }
    const TStanPojazdu *e = stany.StanPojazdu(1);
    stany.PrzyjmijStan(state(1, 52, 21, 45000.50), p7);
    EXPECT_EQ(e->Stan.Kurs(), -1); // one point: the remembered course
    stany.PrzyjmijStan(state(1, 52.0105, 21, 45000.51), p7);
    EXPECT_EQ(e->Stan.Kurs(), 0);
    // the same place at a later time keeps the course
    stany.PrzyjmijStan(state(1, 52.0105, 21, 45000.52), p7);
    EXPECT_EQ(e->Stan.Kurs(), 0);
    EXPECT_EQ(e->OgonPozycji.size(), 3u);
}

TEST_F(Store, TailsKeepTheirLastHours)
{
    stany.DlugoscOgonaGodzin = 2;
    const TStanPojazdu *e = stany.StanPojazdu(3);
    for (int i = 0; i < 30; ++i)
        stany.PrzyjmijStan(state(3, 52 + i * 0.01, 21, 45000 + i / 24.0 / 4), p7); // every 15 min
    ASSERT_FALSE(e->OgonPozycji.empty());
    EXPECT_LE(e->OgonPozycji.size(), 9u);
    EXPECT_GE(e->OgonPozycji.front().Czas(), e->OgonPozycji.back().Czas() - 2 / 24.0 - 1e-9);
    EXPECT_EQ(e->OgonDanych.size(), e->OgonPozycji.size());
}

TEST_F(Store, VirtualInputsFillTheFreeStateEntries)
{
    for (std::int32_t mask : {1, 2, 4}) {
        auto r = wejscia->NowyRekord();
        r->SN = 101;
        r->DATA = 45000 + mask;
        r->I_MA = mask;
        r->I_LI = mask;
        r->I_IK = 30 + mask;
        r->NAZWA = QStringLiteral("Wejście wirtualne numer %1").arg(mask);
        wejscia->Rekordy.push_back(std::move(r));
    }
    wejscia->Sortuj();

    TRekZdarzenieStare s = state(1, 52, 21);
    s.UstawWejscia(1 | 4);
    StanUrzadzenia::TWpis ignition;
    ignition.I = 1;
    ignition.S = 1;
    StanUrzadzenia::Zapisz(*s.BlokStanow, 0, ignition);
    stany.PrzyjmijStan(s, p7);
    const TBlokStanow &b = *stany.StanPojazdu(1)->Stan.BlokStanow;
    EXPECT_EQ(StanUrzadzenia::Czytaj(b, 0), ignition);
    const StanUrzadzenia::TWpis v1 = StanUrzadzenia::Czytaj(b, 1);
    EXPECT_EQ(v1.I, 266);
    EXPECT_EQ(v1.S, 1);
    EXPECT_EQ(velmo::fromCp1250(v1.Nazwa).left(18), QStringLiteral("Wejście wirtualne "));
    EXPECT_EQ(v1.Nazwa.size(), 20);
    // the search of the index may land on any record of the vehicle: forwards, then backwards
    EXPECT_EQ((std::set<std::int32_t>{v1.B, StanUrzadzenia::Czytaj(b, 2).B}),
              (std::set<std::int32_t>{31, 34}));
    EXPECT_EQ(StanUrzadzenia::PierwszePole(b, 3), 0);

    // all sixteen in use: nothing added
    TRekZdarzenieStare full = state(1, 52.1, 21);
    full.UstawWejscia(1);
    for (int i = 0; i < 16; ++i)
        StanUrzadzenia::Zapisz(*full.BlokStanow, i, StanUrzadzenia::TWpis{i + 1, 0, 0, {}, false, 0});
    stany.PrzyjmijStan(full, p7);
    EXPECT_EQ(StanUrzadzenia::Czytaj(*stany.StanPojazdu(1)->Stan.BlokStanow, 15).I, 16);
}

TEST_F(Store, TerminalMessagesAreKeptOnePerId)
{
    TRekKomunikatTerminala m{2, 45000.5, 7, "Jadę", 4};
    stany.PrzyjmijKomunikat(m);
    m.TR = "Jestem";
    stany.PrzyjmijKomunikat(m);
    m.ID = 8;
    stany.PrzyjmijKomunikat(m);
    stany.PrzyjmijKomunikat(TRekKomunikatTerminala{77, 45000.5, 1, "x", 4});
    const TStanPojazdu *e = stany.StanPojazdu(2);
    ASSERT_EQ(e->Komunikaty.size(), 2u);
    EXPECT_EQ(e->Komunikaty[0].TR, "Jestem");
    EXPECT_EQ(stany.ZbierzZmiany(), QList<std::int32_t>{2});
    stany.PrzyjmijKomunikat(m);
    EXPECT_TRUE(stany.ZbierzZmiany().isEmpty());
}

TEST(Tails, ShortExcursionsAreRemoved)
{
    // A, B and C 50 km away, D within 100 m of A: B and C go
    // (whole degrees would make a word 0, which marks a position as unknown)
    std::vector<TRekZdarzenieLite> tail{point(52.1234, 21.3456), point(52.5734, 21.3456),
                                        point(52.5834, 21.3456), point(52.1239, 21.3456),
                                        point(52.1244, 21.3456)};
    PrzerzedzOgon(tail);
    ASSERT_EQ(tail.size(), 3u);
    EXPECT_EQ(tail[1].Pozycja(1), point(52.1239, 21.3456).Pozycja(1));
    // a real move (no return within eleven points) stays
    std::vector<TRekZdarzenieLite> move;
    for (int i = 0; i < 5; ++i)
        move.push_back(point(52.1234 + 0.2 * i, 21.3456));
    PrzerzedzOgon(move);
    EXPECT_EQ(move.size(), 5u);
}

TEST_F(Store, TailRefreshFetchesBatchesOfFiftyOnce)
{
    TOTransmisjaDev dev;
    std::vector<std::pair<std::int32_t, std::int32_t>> vehicles;
    for (int i = 1; i <= 120; ++i)
        vehicles.emplace_back(i, 1000 + i);
    dev.Stany.UstawWejsciaWirtualne(wejscia);
    dev.Stany.ZbudujStany(vehicles);
    const double now = 45000.5;
    dev.Teraz = [now] { return now; };
    std::vector<int> batches;
    dev.UstawPobieranieOgonow([&](const QByteArray &ids, std::vector<TRekZdarzenieLite> &out,
                                  TDateTime od, TDateTime do_) {
        batches.push_back(int(ids.split(',').size()));
        EXPECT_DOUBLE_EQ(do_ - od, 1.0); // DlugoscOgona's default of 24 hours
        out.clear();
        // points for the first vehicle of the batch only; the others have no data
        TRekZdarzenieLite p = point(52, 21, now - 0.9);
        p.UstawId(ids.split(',').front().toInt());
        out.push_back(p);
        out.push_back(p);
        return WynikRAW::OK;
    });
    g.ConfigCfg.DlugoscOgona = 24;
    dev.OdswiezOgony();
    EXPECT_EQ(batches, (std::vector<int>{50, 50, 20}));
    EXPECT_TRUE(dev.OgonyWczytane);
    EXPECT_FALSE(dev.OgonyTrwa);
    EXPECT_EQ(dev.StanPojazdu(1)->OgonPozycji.size(), 2u);
    EXPECT_EQ(dev.StanPojazdu(51)->OgonPozycji.size(), 2u);
    EXPECT_TRUE(dev.StanPojazdu(2)->OgonPozycji.empty());
    // a tail that begins more than 600 minutes ago needs no refresh: only the others are asked
    batches.clear();
    dev.OdswiezOgony();
    EXPECT_EQ(batches, (std::vector<int>{50, 50, 17}));
}

TEST_F(Store, TheDisplayCopyIsInTimeOrderWithTheGroupsColours)
{
    TOWarstwaBaz baza;
    TRekGrupaKart g40;
    g40.KEID = 40;
    g40.KEN = "Dostawy";
    g40.Reguly = {{40, "pilne", 255, 1, 2}};
    baza.ZbudujBaze({}, {g40}, false);
    const std::vector<TRekKomunikatTerminala> source{
            {1, 45000.6, 40, "zwykłe", 4}, {1, 45000.5, 40, "bardzo pilne", 4}, {1, 45000.6, 9, "inne", 4}};
    std::vector<TRekKomunikatDoWyswietlenia> target(1);
    TransmisjaDev::KopiujPozycjeStanu(source, target, &baza);
    ASSERT_EQ(target.size(), 3u);
    EXPECT_EQ(target[0].Komunikat.TR, "bardzo pilne");
    EXPECT_EQ(target[0].Kolor, 255);
    EXPECT_EQ(target[0].KolorTekstu, 1);
    EXPECT_EQ(target[0].AB, 2);
    EXPECT_EQ(target[1].Komunikat.TR, "zwykłe");
    EXPECT_EQ(target[1].Nazwa, "Dostawy");
    EXPECT_EQ(target[1].Kolor, velmo::kolorRGB(241, 242, 195));
    EXPECT_EQ(target[2].Komunikat.TR, "inne"); // equal times keep their arrival order
    EXPECT_TRUE(target[2].Nazwa.isEmpty());
}

TEST(CurrentEventsAnswer, NamesStatesReceiptTimesAndMessages)
{
    auto event = [](int id, const QByteArray &time, int states) -> QByteArray {
        QByteArray b = "\r\n<ZDARZENIE>\r\n\t<CZ>" + time + "</CZ>\r\n\t<ID>" + QByteArray::number(id)
                       + "</ID>\r\n\t<SN>" + QByteArray::number(100 + id)
                       + "</SN>\r\n\t<LA>52.5</LA>\r\n\t<LO>21.25</LO>\r\n\t<KIER>7</KIER>"
                         "\r\n\t<P7CZ>230305120000</P7CZ>\r\n\t<P7CP>230305120000</P7CP>"
                         "\r\n\t<P7HEX>00</P7HEX>";
        for (int i = 0; i < states; ++i)
            b += "\r\n\t<STAN>\r\n\t\t<N>" + QByteArray::number(i % 2 ? 2 : 99) + "</N>\r\n\t\t<I>"
                 + QByteArray::number(i + 1) + "</I>\r\n\t\t<M>1</M>\r\n\t\t<P>300</P>\r\n\t</STAN>";
        return b + "\r\n</ZDARZENIE>";
    };
    // t is 2023-03-15 12:00; 10 minutes old, 2 hours old, in the future
    QByteArray answer = QByteArray("\r\n<NAZWY>\r\n<NAZWA>\r\n<NR>7</NR>\r\n<SS>Jan Kowalski</SS>\r\n</NAZWA>"
                        "\r\n<NAZWA>\r\n<NR>2</NR>\r\n<SS>")
                        + velmo::toCp1250(QStringLiteral("Zapłon włączony bardzo długi"))
                        + "</SS>\r\n</NAZWA>\r\n</NAZWY>";
    answer += event(1, "230315115000", 20) + event(2, "230315100000", 1) + event(3, "230315121000", 0);
    answer += "\r\n<RQP>\r\n<IDP>1</IDP>\r\n<ID>5</ID>\r\n<CZ>230315115900</CZ>\r\n<TR>Jestem</TR>\r\n</RQP>"
              "\r\n<RQP>\r\n<IDP>1</IDP>\r\n<ID>0</ID>\r\n<CZ>230315115900</CZ>\r\n<TR>bez id</TR>\r\n</RQP>";
    TOdpowiedzZdarzen out;
    const double now = 45000.75; // any moment: the receipt time of fresh events
    TDateTime day = 0;
    ASSERT_TRUE(velmo::tryEncodeDate(2023, 3, 15, day));
    OdswiezanieBiezacych::CzytajOdpowiedz(answer, day + 0.5, now, out);
    ASSERT_EQ(out.Stany.size(), 3u);
    const TRekZdarzenieStare &a = out.Stany[0].Stan;
    EXPECT_EQ(a.IdZdarzenia(), 1);
    EXPECT_EQ(a.NazwaZBloku(), "Jan Kowalski");
    EXPECT_DOUBLE_EQ(a.CzasOdbioru(), now); // 10 minutes old
    EXPECT_NE(out.Stany[1].Stan.CzasOdbioru(), now); // 2 hours old keeps its time
    EXPECT_DOUBLE_EQ(out.Stany[1].Stan.CzasOdbioru(), out.Stany[1].Stan.Czas());
    EXPECT_DOUBLE_EQ(out.Stany[2].Stan.CzasOdbioru(), now); // in the future
    ASSERT_TRUE(a.BlokStanow.has_value());
    // 20 STAN blocks fill 16 entries
    EXPECT_EQ(StanUrzadzenia::Czytaj(*a.BlokStanow, 15).I, 16);
    const StanUrzadzenia::TWpis s1 = StanUrzadzenia::Czytaj(*a.BlokStanow, 1);
    EXPECT_EQ(velmo::fromCp1250(s1.Nazwa), QStringLiteral("Zapłon włączony bard"));
    EXPECT_EQ(s1.B, -1);
    EXPECT_TRUE(s1.M);
    EXPECT_EQ(s1.P, 300 & 0xFF);
    EXPECT_TRUE(StanUrzadzenia::Czytaj(*a.BlokStanow, 0).Nazwa.isEmpty()); // unknown name
    EXPECT_EQ(StanUrzadzenia::PierwszePole(*out.Stany[2].Stan.BlokStanow, 0), 0);
    EXPECT_EQ(out.Stany[0].P7[0], 7);
    ASSERT_EQ(out.Komunikaty.size(), 1u);
    EXPECT_EQ(out.Komunikaty[0].TR, "Jestem");
    EXPECT_EQ(out.Komunikaty[0].WK, 4);
}

TEST(CurrentEventsAnswer, ClosingTagsWithoutBlocksReserveNoMoreThanTheAnswerHolds)
{
    // a hostile answer of closing tags alone: 12 bytes each would reserve a state record each
    QByteArray answer;
    for (int i = 0; i < 200000; ++i)
        answer += "</ZDARZENIE>";
    TOdpowiedzZdarzen out;
    OdswiezanieBiezacych::CzytajOdpowiedz(answer, 45000.5, 45000.5, out);
    EXPECT_TRUE(out.Stany.empty());
    EXPECT_LE(out.Stany.capacity(), std::size_t(answer.size() / 24));
}
