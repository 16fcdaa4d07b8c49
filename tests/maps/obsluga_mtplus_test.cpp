#include "maps/ObslugaMTPlusCOM.h"

#include "core/RoboczeGeometria.h"
#include "events/CacheBDZ.h"
#include "maps/CacheGeo.h"
#include "core/Oglowny.h"
#include "platform/ProgramFolder.h"
#include "support/TestSupport.h"
#include "platform/ProgramMapyZewnetrznej.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using velmo::ProgramMapyZewnetrznejNagrywajacy;
using velmo::TWynikAdresuMapy;

constexpr TDateTime kDzien = 45400.0; // 2024-04-18

// A position at 52°N, 21°E moved by i ten-thousandths of a minute, so every one is set and
// distinct; the time runs in minutes.
TRekZdarzenieStare pozycja(int i, int kurs = 0, int predkosc = 50)
{
    TRekZdarzenieStare z;
    z.UstawCzas(kDzien + i / 1440.0);
    z.UstawSzerokoscDDMM(5200);
    z.UstawSzerokoscUlamek(std::int16_t(1 + i % 9000));
    z.UstawDlugoscDDMM(2100);
    z.UstawDlugoscUlamek(std::int16_t(i % 9000));
    z.UstawKurs(std::int16_t(kurs));
    z.UstawPredkosc(std::uint8_t(predkosc));
    return z;
}

class ObslugaMTPlus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program = std::make_shared<ProgramMapyZewnetrznejNagrywajacy>();
        velmo::ustawProgramMapyZewnetrznej(program);
        velmo::ustawWyznaczaniePostojowMapy({});
        // A fixed clock one day after kDzien keeps the data ages in labels the same on every run.
        TOObslugaMTPlusCOM::ustawZegar([] { return kDzien + 1.0; });
        modul = std::make_unique<TOObslugaMTPlusCOM>();
        // These sizes come back in OrderOfCallsForARoute: 1040 - 700 = 340 is the window height,
        // and 1920 less the 800 of the given rectangle is the width, 1120.
        modul->Geometria = {700, 1040, 1920};
    }
    void TearDown() override
    {
        // The module goes first, while the recorder is still installed, so that anything done on
        // its destruction meets the same program it was connected to.
        modul.reset();
        velmo::ustawProgramMapyZewnetrznej(nullptr);
        velmo::ustawWyznaczaniePostojowMapy({});
        TOObslugaMTPlusCOM::ustawZegar({});
    }
    // Stops at the given indices of whatever list is analysed.
    static void postojeW(std::set<int> indeksy)
    {
        velmo::ustawWyznaczaniePostojowMapy([indeksy](const std::vector<TRekZdarzenieStare> &p) {
            std::vector<bool> w(p.size());
            for (int i : indeksy)
                if (i < int(p.size()))
                    w[std::size_t(i)] = true;
            return w;
        });
    }
    // Preparation has to come first because PokazTrase takes no positions and draws the objects
    // left by the last preparation.
    void pokazTrase(const std::vector<TRekZdarzenieStare> &p)
    {
        modul->PrzygotujPozycjeTrasy(7, p, 0, 0);
        modul->PokazTrase(QRect(0, 0, 800, 600), false, true, true, true, true, 15);
    }

    std::shared_ptr<ProgramMapyZewnetrznejNagrywajacy> program;
    std::unique_ptr<TOObslugaMTPlusCOM> modul;
};

TEST(ObslugaMTPlusStatic, HeadingSectorsAndAgesOfLastData)
{
    // Eight sectors of 45° are centred on the multiples of 45, and the pairs probe both sides of
    // their borders. The borders are whole degrees and not symmetric: 22 already belongs to sector
    // 2 although the half-way point is 22.5, while 337 still belongs to sector 8. A small negative
    // heading counts as north.
    const std::pair<int, int> sektory[] = {{0, 1},   {21, 1},  {22, 2},  {66, 2},  {67, 3},  {156, 4}, {157, 5},
                                           {246, 6}, {247, 7}, {291, 7}, {292, 8}, {337, 8}, {338, 1}, {359, 1},
                                           {-5, 1}};
    for (const auto &[kurs, ikona] : sektory)
        EXPECT_EQ(TOObslugaMTPlusCOM::IkonaKierunku(kurs), ikona) << kurs;

    // Below 100 minutes the age is minutes and seconds: 5998 s is 99 * 60 + 58, so "99:58". From
    // 100 minutes on it is days and whole hours, cut and not rounded, so 1.67 h gives "0d. 1h". At
    // 40 days the hours are gone.
    const std::pair<double, const char *> wieki[] = {
            {0, "0:00"},       {61.0 / 86400, "1:01"}, {99.0 / 1440, "99:00"}, {5998.0 / 86400, "99:58"},
            {100.0 / 1440, "0d. 1h"}, {3.0 / 24, "0d. 3h"}, {30 + 2.0 / 24, "30d. 2h"}, {40, "40dni"}};
    for (const auto &[roznica, tekst] : wieki)
        EXPECT_EQ(TOObslugaMTPlusCOM::WiekDanych(kDzien, kDzien + roznica), QString::fromUtf8(tekst)) << roznica;
    EXPECT_EQ(TOObslugaMTPlusCOM::TekstCzasu(kDzien + 0.5 + 5.0 / 1440), QStringLiteral("24-04-18 12:05"));
}

TEST_F(ObslugaMTPlus, RouteOf500PlacedWholeAnd501Thinned)
{
    std::vector<TRekZdarzenieStare> p;
    for (int i = 0; i < 500; ++i)
        p.push_back(pozycja(i));
    pokazTrase(p);
    EXPECT_EQ(program->ObiektyWarstwy(QStringLiteral("Jazda")).size(), 500u);

    // one more straight position: only the first, the turns of 15° or more and the last stay
    p.push_back(pozycja(500));
    // Heading 14 at one point is a change of 14 both into it and out of it, just under the limit,
    // so index 200 must not stay. The lasting change to 15 at 300 reaches the limit once.
    p[200].UstawKurs(14);
    for (int i = 300; i <= 500; ++i)
        p[std::size_t(i)].UstawKurs(15);
    pokazTrase(p);
    // Finding three objects also shows that the layer was emptied before refilling, since the
    // first call had left 500 in it.
    const auto jazda = program->ObiektyWarstwy(QStringLiteral("Jazda"));
    ASSERT_EQ(jazda.size(), 3u);
    EXPECT_DOUBLE_EQ(jazda[0].Klucz, p[0].Czas());
    EXPECT_DOUBLE_EQ(jazda[1].Klucz, p[300].Czas());
    EXPECT_DOUBLE_EQ(jazda[2].Klucz, p[500].Czas());
    EXPECT_EQ(jazda[0].Etykieta, QStringLiteral("Początek\r24-04-18 00:00"));
    // Position 500 is 500 minutes after midnight, which is 08:20.
    EXPECT_EQ(jazda[2].Etykieta, QStringLiteral("Koniec\r24-04-18 08:20"));
    // heading icons at most every max(5, 500 div 50) placed points: none on three points
    for (const auto &o : jazda)
        EXPECT_FALSE(o.IkonaWidoczna);
}

TEST_F(ObslugaMTPlus, ThreeStopPositionsBecomeOneLabelledStopAndUnsetPositionsAreSkipped)
{
    postojeW({1, 2, 3});
    std::vector<TRekZdarzenieStare> p;
    for (int i = 0; i < 6; ++i)
        p.push_back(pozycja(i));
    // A record with only a time still becomes an object, which is why preparation gives four and
    // the layer gets three.
    p[5] = TRekZdarzenieStare{}; // no position
    p[5].UstawCzas(kDzien + 5 / 1440.0);
    // The result refers to the module's own list, so the next preparation changes what this
    // reference shows.
    const auto &obiekty = modul->PrzygotujPozycjeTrasy(7, p, 0, 0);
    ASSERT_EQ(obiekty.size(), 4u);
    EXPECT_TRUE(obiekty[1].Postoj);
    // The positions were made with speed 50; a merged stop reports 0 whatever its points say.
    EXPECT_EQ(obiekty[1].Predkosc, 0);
    ASSERT_TRUE(obiekty[1].SzczegolyPostoju);
    EXPECT_DOUBLE_EQ(obiekty[1].SzczegolyPostoju->Poczatek, p[1].Czas());
    EXPECT_DOUBLE_EQ(obiekty[1].SzczegolyPostoju->Koniec, p[3].Czas());

    modul->PokazTrase(QRect(0, 0, 800, 600), false, true, true, true, true, 15);
    const auto jazda = program->ObiektyWarstwy(QStringLiteral("Jazda"));
    ASSERT_EQ(jazda.size(), 3u); // the unset last one is never placed
    EXPECT_EQ(jazda[1].Ikona, 110);
    EXPECT_TRUE(jazda[1].IkonaWidoczna);
    EXPECT_EQ(jazda[1].Etykieta, QStringLiteral("Postój 24-04-18 00:01  24-04-18 00:03"));
}

// The objects of one preparation are rewritten by the next: nothing of the earlier route (its
// merged stops, lengths, sources) may survive into a shorter, a longer or a stop-free one.
TEST_F(ObslugaMTPlus, APreparationKeepsNothingOfTheOneBefore)
{
    std::vector<TRekZdarzenieStare> p;
    for (int i = 0; i < 8; ++i)
        p.push_back(pozycja(i, 90, 40));
    struct Przypadek
    {
        std::set<int> postoje;
        int ile;
        std::vector<int> zrodla; // the source index of every object
        std::vector<bool> zPostojem;
    };
    // One module serves all the rows, so their order matters: a stop at object 1 is followed by a
    // route without stops, then by a short one with the stop at object 0, then by a longer plain
    // one. A merged stop takes the index of its first position, so {6, 7} gives source 6.
    const Przypadek przypadki[] = {
            {{1, 2, 3}, 8, {0, 1, 4, 5, 6, 7}, {false, true, false, false, false, false}},
            {{}, 8, {0, 1, 2, 3, 4, 5, 6, 7}, {false, false, false, false, false, false, false, false}},
            {{0, 1}, 3, {0, 2}, {true, false}},
            {{}, 5, {0, 1, 2, 3, 4}, {false, false, false, false, false}},
            {{6, 7}, 8, {0, 1, 2, 3, 4, 5, 6}, {false, false, false, false, false, false, true}},
    };
    for (const Przypadek &c : przypadki) {
        postojeW(c.postoje);
        const std::vector<TRekZdarzenieStare> trasa(p.begin(), p.begin() + c.ile);
        const auto &obiekty = modul->PrzygotujPozycjeTrasy(7, trasa, 0, 0);
        ASSERT_EQ(obiekty.size(), c.zrodla.size()) << c.ile;
        for (std::size_t k = 0; k < obiekty.size(); ++k) {
            const TRekObiektMapyZew &o = obiekty[k];
            const int i = c.zrodla[k];
            EXPECT_EQ(o.Zrodlo, i);
            EXPECT_EQ(o.Rodzaj, 6);
            EXPECT_DOUBLE_EQ(o.Czas, trasa[std::size_t(i)].Czas());
            EXPECT_EQ(o.Postoj, bool(c.zPostojem[k])) << k;
            EXPECT_EQ(bool(o.SzczegolyPostoju), bool(c.zPostojem[k])) << k;
            EXPECT_EQ(o.Predkosc, c.zPostojem[k] ? 0 : 40);
            EXPECT_EQ(o.RodzajTankowania, 0);
            EXPECT_TRUE(o.WeWy.empty());
            EXPECT_FALSE(o.Pojazd);
        }
    }
    // a single position after a route leaves one object, with its own label data
    modul->PrzygotujJednaPozycje(7, p, 2, p);
    // Rodzaj is 5 for a single position and 6 for the objects of a route.
    ASSERT_EQ(modul->Obiekty().size(), 1u);
    EXPECT_EQ(modul->Obiekty()[0].Rodzaj, 5);
    // The stop finder of the last row is still installed, so eight positions give seven objects: 0
    // to 5 and the stop made of 6 and 7. The vehicle data of the single position must be gone from
    // the first one.
    const auto &obiekty = modul->PrzygotujPozycjeTrasy(7, p, 0, 0);
    ASSERT_EQ(obiekty.size(), 7u);
    EXPECT_FALSE(obiekty[0].Pojazd);
}

TEST_F(ObslugaMTPlus, MergedStopCollectsItsAlarmSlots)
{
    postojeW({0, 1, 2});
    std::vector<TRekZdarzenieStare> p{pozycja(0), pozycja(1), pozycja(2)};
    // Only the last position of the stop carries alarms, so they are found only if every merged
    // point is looked at. Bit n fills slot n - 1 and takes its name from the entry numbered n + 1:
    // bit 2 goes to slot 1 and finds entry 3, "Drzwi".
    p[2].setU8(TRekZdarzenieStare::kOffsetStan2, 0b0000'0110); // alarm bits 1 and 2
    p[2].BlokStanow.emplace();
    // Zeroed before the one entry is written, so that the search for the other alarm's name finds
    // nothing.
    p[2].BlokStanow->fill(0);
    TWpisStanuBDZ w;
    w.Rodzaj = 1;
    w.Numer = 3;
    w.Nazwa = "Drzwi";
    PomoceEV::ZapiszWpisStanu(*p[2].BlokStanow, 0, w);
    modul->PrzygotujPozycje(7, p, 0, 0, p);
    ASSERT_EQ(modul->Obiekty().size(), 1u);
    // The details belong to the object, so this reference is good only until the next preparation.
    const auto &s = *modul->Obiekty()[0].SzczegolyPostoju;
    EXPECT_TRUE(s.Alarmy[0].Uzyty);
    EXPECT_EQ(s.Alarmy[0].Nazwa, QString()); // bit 1 looks for sub-kind 2: none
    EXPECT_TRUE(s.Alarmy[1].Uzyty);
    EXPECT_EQ(s.Alarmy[1].Nazwa, QStringLiteral("Drzwi"));
    EXPECT_FALSE(s.Alarmy[2].Uzyty);
}

TEST_F(ObslugaMTPlus, TrackedVehicleLabelsIconsAndStatus)
{
    struct Przypadek
    {
        int predkosc, status, satelity;
        bool poprawna;
        bool ikona;
        const char *etykieta;
    };
    // At 5 km/h no heading icon is shown, at 6 km/h it is. Status picks AKT, CZU or SMS. A bad fix
    // adds "!B" to the satellite count, except in the CZU row, where the count is written as 0
    // although 7 was given and no mark follows.
    const Przypadek przypadki[] = {
            {5, 1, 7, true, false, "|S:1|AKT| Auto 1 5km/h G:7 0d. 1h\r12.6V Kier: Jan"},
            {6, 1, 7, false, true, "|S:1|AKT| Auto 1 6km/h G:7!B 0d. 1h\r12.6V Kier: Jan"},
            {0, 2, 7, false, false, "|S:1|CZU| Auto 1 0km/h G:0 0d. 1h\r12.6V Kier: Jan"},
            {0, 3, 4, true, false, "|S:1|SMS| Auto 1 0km/h G:4 0d. 1h\r12.6V Kier: Jan"},
    };
    for (const Przypadek &c : przypadki) {
        TWierszSledzeniaMapy w;
        w.Stan = pozycja(1, 45, c.predkosc);
        w.Stan.UstawWejscia(1 << 15);
        w.Stan.UstawStanJazdy(c.poprawna ? 1 : 0);
        // Exactly 100 minutes before the fixed clock, where the age changes to days and hours,
        // hence "0d. 1h" in each label.
        w.OstatnieDane = kDzien + 1.0 - 100.0 / 1440;
        // The trailing spaces must be trimmed, because the label has a single space between the
        // name and the speed.
        w.Nazwa = QStringLiteral("Auto 1   ");
        w.Status = c.status;
        w.Satelity = c.satelity;
        w.Napiecie = 12.6;
        w.Kierowca = QStringLiteral("Jan");
        std::vector<TWierszSledzeniaMapy> wiersze{w};
        modul->PrzygotujPojazdySledzenia(wiersze);
        modul->PokazPojazdySledzenia(QRect(0, 0, 300, 600));
        const auto poj = program->ObiektyWarstwy(QStringLiteral("Pojazdy"));
        ASSERT_EQ(poj.size(), 1u);
        EXPECT_EQ(poj[0].Etykieta, QString::fromUtf8(c.etykieta));
        EXPECT_EQ(poj[0].IkonaWidoczna, c.ikona) << c.predkosc;
        if (c.ikona) {
            // Heading 45 falls into sector 2 of IkonaKierunku.
            EXPECT_EQ(poj[0].Ikona, 2);
        }
    }
    EXPECT_EQ(modul->LicznikBledow(), 0);
    // one connection, one "Pojazdy" layer for all four fills
    EXPECT_EQ(program->WywolaniaTypu(QStringLiteral("Utworz")).size(), 1);
    EXPECT_EQ(program->WywolaniaTypu(QStringLiteral("DodajWarstwe")).size(), 1);
}

TEST_F(ObslugaMTPlus, RefuelPlacedInALongRouteWithItsIconAndAmount)
{
    velmo::ustawWykrywanieTankowanMapy([](std::int32_t, const std::vector<TRekZdarzenieStare> &) {
        // The episode points at position 700, and its levels rise from 50.2 to 120.4. The
        // difference of 70.2 is shown as "70L", and 700 minutes after midnight is 11:40.
        return std::vector<TEpizodTankowaniaMapy>{{700, 1, {50.2, 50.2, 120.4, 120.4}}};
    });
    std::vector<TRekZdarzenieStare> p;
    for (int i = 0; i < 1000; ++i)
        p.push_back(pozycja(i));
    modul->PrzygotujPozycje(7, p, 0, 0, p);
    // Cleared here because TearDown does not touch this hook. The show below still has the refuel,
    // since it was stored in the objects during preparation.
    velmo::ustawWykrywanieTankowanMapy({});
    modul->PokazTrase(QRect(0, 0, 800, 600), false, true, true, true, true, 15);
    const auto jazda = program->ObiektyWarstwy(QStringLiteral("Jazda"));
    // the first, the refuel and the last of a straight route of 1000
    ASSERT_EQ(jazda.size(), 3u);
    EXPECT_DOUBLE_EQ(jazda[1].Klucz, p[700].Czas());
    EXPECT_EQ(jazda[1].Ikona, 111);
    EXPECT_EQ(jazda[1].Etykieta, QStringLiteral("Tankowanie 70L 24-04-18 11:40"));
}

TEST_F(ObslugaMTPlus, SinglePositionLabelAndIcon)
{
    // Position 75 is 75 minutes after midnight, hence 01:15 in the label.
    std::vector<TRekZdarzenieStare> p{pozycja(0), pozycja(75, 90, 62)};
    p[1].UstawWejscia(1 << 15);
    p[1].UstawOBR(1450);
    p[1].UstawPaliwo1(87.6);
    p[1].UstawStanJazdy(0); // no fix
    modul->PrzygotujJednaPozycje(7, p, 1, p);
    ASSERT_EQ(modul->Obiekty().size(), 1u);
    // Set after the preparation, which builds the object anew, and before the show, which makes
    // the label from these fields. The name is left empty, so two spaces follow "|AKT|".
    modul->Obiekty()[0].Pojazd->Status = 1;
    modul->Obiekty()[0].Pojazd->Satelity = 5;
    modul->Obiekty()[0].Pojazd->Napiecie = 24.3;
    modul->Obiekty()[0].Pojazd->Kierowca = QStringLiteral("Nowak");
    modul->PokazPojazdy(QRect(0, 0, 300, 600), false);
    const auto poj = program->ObiektyWarstwy(QStringLiteral("Pojazdy"));
    ASSERT_EQ(poj.size(), 1u);
    // A single position gets the vehicle icon 115 even at 62 km/h with heading 90; the heading
    // icons are not used for it.
    EXPECT_EQ(poj[0].Ikona, 115);
    EXPECT_TRUE(poj[0].IkonaWidoczna);
    // The label carries the position's own time in place of an age, and fuel is rounded to whole
    // litres, 87.6 to 88.
    EXPECT_EQ(poj[0].Etykieta,
              QStringLiteral("|S:1|AKT|  62km/h G:5!B 24-04-18 01:15\r24.3V Kier: Nowak RPM: 1450 PAL: 88L"));
    // an index outside the list prepares nothing
    modul->PrzygotujJednaPozycje(7, p, 2, p);
    EXPECT_TRUE(modul->Obiekty().empty());
}

TEST_F(ObslugaMTPlus, ThirdConsecutiveErrorDropsBothInstancesAndTheLayers)
{
    std::vector<TRekZdarzenieStare> p{pozycja(0)};
    velmo::ustawWyznaczaniePostojowMapy({});
    modul->PrzygotujJednaPozycje(7, p, 0, p);
    modul->PokazPojazdy(QRect(0, 0, 300, 600), false);
    ASSERT_TRUE(modul->Polaczony());
    TRekAdresPozycji a;
    modul->AdresPozycji(5200, 1, 2100, 0, a); // the geocoding instance now exists
    ASSERT_TRUE(program->Istnieje(velmo::InstancjaMapy::Geokodowanie));

    // From here on the refresh of the display instance fails, while the instance itself is already
    // open.
    program->Blad = QStringLiteral("Odswiez W");
    // The first two failures are only counted: the connection stays and nothing is released. The
    // third one gives up both instances, although only the display had failed.
    for (int i = 1; i <= 2; ++i) {
        modul->PokazPojazdy(QRect(0, 0, 300, 600), false);
        EXPECT_EQ(modul->LicznikBledow(), i);
        EXPECT_TRUE(modul->Polaczony());
    }
    EXPECT_TRUE(program->WywolaniaTypu(QStringLiteral("Zwolnij")).isEmpty());
    modul->PokazPojazdy(QRect(0, 0, 300, 600), false);
    EXPECT_FALSE(modul->Polaczony());
    EXPECT_FALSE(program->Istnieje(velmo::InstancjaMapy::Wyswietlanie));
    EXPECT_FALSE(program->Istnieje(velmo::InstancjaMapy::Geokodowanie));

    // the next call connects anew and makes its layer again; a success resets the counter
    program->Blad.clear();
    // Counted before the reconnect because the layer of the first connection is in the record as
    // well. The old layer went with its instance, so exactly one new one is expected.
    const int warstwy = int(program->WywolaniaTypu(QStringLiteral("DodajWarstwe")).size());
    modul->PokazPojazdy(QRect(0, 0, 300, 600), false);
    EXPECT_TRUE(modul->Polaczony());
    EXPECT_EQ(modul->LicznikBledow(), 0);
    EXPECT_EQ(int(program->WywolaniaTypu(QStringLiteral("DodajWarstwe")).size()), warstwy + 1);
}

TEST_F(ObslugaMTPlus, BatchGeocodingCollapsesRepeatsAndReleasesTheInstance)
{
    // The same street stands at 0, 1, 2 and again at 4 with another between, to show that only
    // neighbours are joined.
    const QString teksty[] = {QStringLiteral("Warszawa, Marszałkowska"), QStringLiteral("Warszawa, Marszałkowska"),
                              QStringLiteral("Warszawa, Marszałkowska"), QStringLiteral("Warszawa, Złota"),
                              QStringLiteral("Warszawa, Marszałkowska")};
    program->Adres = [&](const ProgramMapyZewnetrznejNagrywajacy::Obiekt &o) {
        // The key is the position's time, and positions are a minute apart, so this gives back the
        // index.
        const int i = int(std::lround((o.Klucz - kDzien) * 1440));
        return TWynikAdresuMapy{0, teksty[i], QStringLiteral("Polska"), QStringLiteral("mazowieckie"), {}};
    };
    std::vector<TRekZdarzenieStare> p;
    for (int i = 0; i < 5; ++i)
        p.push_back(pozycja(i));
    modul->PrzygotujPozycjeTrasy(7, p, 0, 0);
    std::vector<TRekAdresObiektu> w;
    modul->DekodujAdresyObiektow(w, false, 25);
    EXPECT_EQ(w.size(), 5u);
    modul->DekodujAdresyObiektow(w, true, 25);
    // The runs 0 to 2, 3, and 4 give three records, each with the key of the first position in its
    // run. Joining equal texts across the whole list would have given two.
    ASSERT_EQ(w.size(), 3u);
    EXPECT_DOUBLE_EQ(w[0].Klucz, p[0].Czas());
    EXPECT_EQ(w[1].PelnyAdres, teksty[3]);
    EXPECT_DOUBLE_EQ(w[2].Klucz, p[4].Czas());
    EXPECT_FALSE(program->Istnieje(velmo::InstancjaMapy::Geokodowanie));

    // the order of calls of one batch
    program->Wywolania.clear();
    modul->DekodujAdresyObiektow(w, true, 25);
    // The layer number is 3 because each of the two decodings above made a layer of its own. A
    // batch opens the instance, uses it once and releases it.
    QStringList oczekiwane{"Utworz G", "Widoczny G 0", "Resetuj G", "DodajWarstwe G", "RodzajWarstwy 3 2",
                           "NazwaWarstwy 3 Adresy2", "WyczyscObiekty 3"};
    for (int i = 0; i < 5; ++i)
        oczekiwane.push_back(QStringLiteral("DodajObiekt 3 %1 %2 %3")
                                     .arg(Robocze::DDMMNaStopnie(2100, i), 0, 'f', 6)
                                     .arg(Robocze::DDMMNaStopnie(5200, 1 + i), 0, 'f', 6)
                                     .arg(p[std::size_t(i)].Czas(), 0, 'f', 8));
    oczekiwane << "Odswiez G 0" << "Geokoduj G 0 2 1" << "WyczyscObiekty 3" << "Zwolnij G";
    EXPECT_EQ(program->Wywolania, oczekiwane);
}

TEST_F(ObslugaMTPlus, SecondSinglePositionRequestWhileOneWaitsGetsAnEmptyRecord)
{
    program->Adres = [](const ProgramMapyZewnetrznejNagrywajacy::Obiekt &) {
        return TWynikAdresuMapy{0, QStringLiteral("Kraków, Floriańska"), QStringLiteral("Polska"),
                                QStringLiteral("małopolskie"), QStringLiteral("Kraków")};
    };
    TRekAdresPozycji drugi;
    drugi.PelnyAdres = QStringLiteral("stary");
    // Runs in the middle of the first request's geocoding, so the second request arrives while the
    // module is busy. It has to return at once with its old content wiped, not wait and not start
    // a geocoding of its own.
    program->PrzyGeokodowaniu = [&] { modul->AdresPozycji(5004, 0, 1956, 0, drugi); };
    TRekAdresPozycji pierwszy;
    modul->AdresPozycji(5004, 0, 1956, 0, pierwszy);
    EXPECT_TRUE(drugi.pusty());
    EXPECT_EQ(pierwszy.PelnyAdres, QStringLiteral("Kraków, Floriańska"));
    EXPECT_EQ(pierwszy.Kraj, QStringLiteral("Polska"));
    EXPECT_EQ(pierwszy.Wojewodztwo, QStringLiteral("małopolskie"));
    EXPECT_EQ(pierwszy.Powiat, QStringLiteral("Kraków"));
    // Only the first request reached the program.
    EXPECT_EQ(program->WywolaniaTypu(QStringLiteral("Geokoduj")), QStringList{"Geokoduj G 1 1 1"});
    // the single-position instance is kept; the busy flag is cleared for the next caller
    EXPECT_TRUE(program->Istnieje(velmo::InstancjaMapy::Geokodowanie));
    modul->AdresPozycji(5004, 0, 1956, 0, drugi);
    EXPECT_EQ(drugi.PelnyAdres, QStringLiteral("Kraków, Floriańska"));
}

TEST_F(ObslugaMTPlus, RequestListMatchesResultsByKeyAndDropsStrangers)
{
    std::vector<TRekZadanieAdresu> z(4);
    for (int i = 0; i < 4; ++i) {
        z[std::size_t(i)].Klucz = 10.0 + i;
        z[std::size_t(i)].Szerokosc = 52;
        z[std::size_t(i)].Dlugosc = 21;
    }
    // Results are matched in one forward pass over requests with ascending keys. 11 skips request
    // 10 and fills the second, 10.5 fits no request and is dropped, 13 skips 12, and the closing
    // 10 finds its request already passed.
    program->Wyniki.push_back({{11, QStringLiteral("B"), {}, {}, {}},
                               {10.5, QStringLiteral("obcy"), {}, {}, {}},
                               {13, QStringLiteral("D"), QStringLiteral("Polska"), {}, {}},
                               {10, QStringLiteral("za późno"), {}, {}, {}}});
    modul->UzupelnijAdresy(z);
    EXPECT_EQ(z[0].PelnyAdres, QString()); // its result came after a greater key
    EXPECT_EQ(z[1].PelnyAdres, QStringLiteral("B"));
    EXPECT_EQ(z[2].PelnyAdres, QString());
    EXPECT_EQ(z[3].PelnyAdres, QStringLiteral("D"));
    EXPECT_EQ(z[3].Czesc1, QStringLiteral("Polska"));
    // Unlike DekodujAdresyObiektow, this path keeps its instance for the next call.
    EXPECT_TRUE(program->Istnieje(velmo::InstancjaMapy::Geokodowanie));
}

TEST_F(ObslugaMTPlus, OrderOfCallsForARoute)
{
    std::vector<TRekZdarzenieStare> p{pozycja(0), pozycja(1)};
    pokazTrase(p);
    QStringList oczekiwane{"Utworz W", "UstawGora 700", "Gora", "UstawWysokosc 340", "Przelaczniki W 0 0",
                           "WyczyscIkony"};
    // Icons 1 to 8 are the sectors returned by IkonaKierunku, 45° apart starting from north.
    // Numbers 110, 111 and 115 are the stop, refuel and vehicle icons that the other tests look
    // for in placed objects.
    for (const char *ik : {"1 s0.bmp", "2 s45.bmp", "3 s90.bmp", "4 s135.bmp", "5 s180.bmp", "6 s225.bmp",
                           "7 s270.bmp", "8 s315.bmp", "100 wykrzyknik.bmp", "110 Postoj.bmp",
                           "111 Tankowanie.bmp", "112 wykrzyknik2.bmp", "115 pojazd.bmp"}) {
        const QString t = QString::fromLatin1(ik);
        const QString nr = t.section(' ', 0, 0), plik = t.section(' ', 1);
        oczekiwane.push_back(QStringLiteral("DodajIkone %1 %2").arg(nr, velmo::programPath(plik)));
    }
    // The left edge is the width of the given rectangle, so the map window starts where that area
    // ends. The top and height are sent a second time here, after the connection had already set
    // them.
    oczekiwane << "UstawLewa 800" << "Lewa" << "UstawSzerokosc 1120" << "UstawGora 700" << "Gora"
               << "UstawWysokosc 340" << "DodajWarstwe W" << "RodzajWarstwy 1 1" << "NazwaWarstwy 1 Jazda"
               << "WlasciwoscWarstwy 1 14 0" << "WlasciwoscWarstwy 1 16 0" << "WlasciwoscWarstwy 1 18 16777215"
               << "WlasciwoscWarstwy 1 20 16711680" << "WlasciwoscWarstwy 1 22 2" << "WlasciwoscWarstwy 1 24 5"
               << "WlasciwoscWarstwy 1 26 1" << "WlasciwoscWarstwy 1 12 0" << "PrzelacznikWarstwy 1 1"
               << "WyczyscObiekty 1";
    // Checked first, so a record that stops early fails here and not in the comparison of its
    // parts.
    ASSERT_GE(program->Wywolania.size(), oczekiwane.size());
    EXPECT_EQ(program->Wywolania.mid(0, oczekiwane.size()), oczekiwane);
    const QStringList reszta = program->Wywolania.mid(oczekiwane.size());
    // Two positions give an object and a label each, and a single refresh closes the list, so the
    // map is redrawn once however many objects there are. The coordinates are not compared here,
    // only the kind of call.
    ASSERT_EQ(reszta.size(), 5);
    EXPECT_TRUE(reszta[0].startsWith(QStringLiteral("DodajObiekt 1 ")));
    EXPECT_EQ(reszta[1], QStringLiteral("Etykieta 1 1 Początek\r24-04-18 00:00"));
    EXPECT_TRUE(reszta[2].startsWith(QStringLiteral("DodajObiekt 1 ")));
    EXPECT_EQ(reszta[3], QStringLiteral("Etykieta 2 1 Koniec\r24-04-18 00:01"));
    EXPECT_EQ(reszta[4], QStringLiteral("Odswiez W 1"));
}

TEST_F(ObslugaMTPlus, WithoutTheOutsideProgramEverythingEndsQuietly)
{
    velmo::ustawProgramMapyZewnetrznej(nullptr); // the null implementation of this system
    std::vector<TRekZdarzenieStare> p{pozycja(0), pozycja(1)};
    modul->PrzygotujJednaPozycje(7, p, 1, p);
    // The module was built while the recorder was installed, but it connects only when something
    // is shown, so the swap above takes effect. The failure is swallowed and counted.
    modul->PokazPojazdy(QRect(0, 0, 300, 600), false);
    EXPECT_FALSE(modul->Polaczony());
    EXPECT_EQ(modul->LicznikBledow(), 1);
    modul->PrzygotujPozycjeTrasy(7, p, 0, 0);
    // A route differs from the vehicles here: its failure reaches the caller as an exception, so
    // whoever calls PokazTrase has to catch it.
    EXPECT_THROW(modul->PokazTrase(QRect(), false, true, true, true, true, 15), velmo::BladProgramuMapy);
    // The list starts with one record and the address below with a text, to show that a failed
    // decoding empties the output and leaves no old data in it.
    std::vector<TRekAdresObiektu> w{TRekAdresObiektu{}};
    modul->DekodujAdresyObiektow(w, true, 25);
    EXPECT_TRUE(w.empty());
    TRekAdresPozycji a;
    a.PelnyAdres = QStringLiteral("x");
    modul->AdresPozycji(5200, 1, 2100, 0, a);
    EXPECT_TRUE(a.pusty());
    modul->UstawWidok(10, 21, 52); // a beep, nothing else
}

} // namespace

namespace {

// Whoever chose the outside program is told once per run that this system has none, and address
// decoding in the tracking windows goes off when the geocoding instance cannot be made.
TEST(ObslugaMTPlusStart, TheMissingProgramIsToldOnceAndSwitchesTrackingAddressesOff)
{
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    velmo::ustawProgramMapyZewnetrznej(nullptr);
    Toglowny g;
    g.ConfigCfg.ZewMapa1_Rodzaj = QStringLiteral("Transport+");
    g.OpcjeZaaw.setNieDekodujAdresow(false);
    g.OpcjeZaaw.setAdrMC(false);
    g.ZEZW = 1 << 6;
    // The switch is static, so it is turned on first; being off afterwards is then the work of the
    // constructors.
    TOObslugaMTPlusCOM::UstawDekodowanieWSledzeniu(true);
    {
        // Two modules are made and one message is expected, so the second has to know that the
        // first has already told the user.
        TOObslugaMTPlusCOM a;
        TOObslugaMTPlusCOM b; // the report's own instance
    }
    EXPECT_FALSE(TOObslugaMTPlusCOM::DekodowanieWSledzeniu());
    const QStringList m = ui->messages();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("nie jest dostępny"))) << m[0].toStdString();
    // Put back on, because the static switch would stay off for tests that run later in the same
    // process.
    TOObslugaMTPlusCOM::UstawDekodowanieWSledzeniu(true);
}

} // namespace
