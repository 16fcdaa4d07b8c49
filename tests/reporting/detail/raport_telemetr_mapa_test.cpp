// The telemetry-on-map window's logic over a detailed report's lists: the periods its choices
// stand for, the ranges from the period and from dragging, the track it writes, its import driver
// on the scripted desktop, the animation's steps against a stand-in for the outside program's
// automation, and the areas it makes.
#include "reporting/detail/RaportTelemetrMapa.h"

#include "core/MakraKlawiszy.h"
#include "core/RoboczeGeometria.h"
#include "maps/ObslugaMTPlusCOM.h"
#include "maps/PlikPCX5.h"
#include "platform/FakeDesktop.h"
#include "reporting/detail/RaportSzczegolowy.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

namespace {

constexpr double kMinuta = 1.0 / 1440;
const double kStart = 46090.25; // 2026-03-09 06:00

struct Rek
{
    double minuty = 0;
    int rodzaj = 1;    // device state
    double polnoc = 0; // degrees north of 52.1234 (a latitude with minute fractions)
    bool pozycja = true;
};

TRekZdarzenieStare rekord(const Rek &d)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kStart + d.minuty * kMinuta);
    if (d.pozycja) {
        int dd = 0, fr = 0;
        Robocze::StopnieNaDDMM(52.1234 + d.polnoc, dd, fr);
        r.UstawSzerokoscDDMM(std::int16_t(dd));
        r.UstawSzerokoscUlamek(std::int16_t(fr));
        Robocze::StopnieNaDDMM(19.3, dd, fr);
        r.UstawDlugoscDDMM(std::int16_t(dd));
        r.UstawDlugoscUlamek(std::int16_t(fr));
    }
    r.UstawStanJazdy(1);
    r.UstawStan2(std::uint8_t(d.rodzaj));
    r.UstawWejscia(1);
    r.UstawPredkosc(40);
    return r;
}

// The stand-in for the outside program's automation: what it was asked to show.
struct MapaFikcyjna : TMapaAnimacjiTelemetrii
{
    bool dostepna = true;
    std::vector<std::pair<int, int>> trasy;
    std::vector<int> pojazdy;
    std::vector<int> zoomy;
    int zwolnienia = 0;
    bool Dostepna() override { return dostepna; }
    void PokazTrase(const TORaportSzczegolowyLogika &, int p, int o, const TRekOpcjeRTM &,
                    const QRect &) override
    {
        trasy.emplace_back(p, o);
    }
    void PokazPojazd(const TORaportSzczegolowyLogika &, int i, const QRect &) override
    {
        pojazdy.push_back(i);
    }
    void Centruj(double, double, int zoom) override { zoomy.push_back(zoom); }
    void Zwolnij() override { ++zwolnienia; }
};

class TelemetriaNaMapie : public ::testing::Test
{
protected:
    // One event a minute by default (every event its own position with "Filtr 0").
    void zbuduj(const std::vector<Rek> &rekordy, int filtr = 0)
    {
        raport.Czytnik().Zdarzenia.clear();
        for (const Rek &r : rekordy)
            raport.Czytnik().Zdarzenia.push_back(rekord(r));
        raport.Dane().Zdarzenia = &raport.Czytnik().Zdarzenia;
        raport.Dane().ScalajCzuwanie = false;
        raport.Dane().MinutyPrzerwy = 0;
        raport.Dane().PrzygotujZdarzenia();
        raport.ZmienFiltr(filtr);
    }
    std::vector<Rek> minuty(int n)
    {
        std::vector<Rek> v;
        for (int i = 0; i < n; ++i)
            v.push_back({double(i), 1, i * 0.001});
        return v;
    }
    std::unique_ptr<TORaportTelemetrMapaLogika> logika(bool transportPlus = false)
    {
        TORaportTelemetrMapaLogika::TUslugi u;
        u.konfiguracja = [this] {
            return konf;
        };
        u.transportPlus = [transportPlus] {
            return transportPlus;
        };
        u.czekaj = [this](int ms) {
            czekania.push_back(ms);
        };
        u.miejsceMapy = [] {
            return QRect(400, 100, 880, 900);
        };
        u.naWierzch = [this] {
            ++naWierzch;
        };
        u.zegarImportu = [this](int ms) {
            zegar = ms;
        };
        u.komunikat = [this](const QString &t, const QString &c) {
            komunikaty << t + u'|' + c;
        };
        u.zapytajNazwe = [this](const QString &p) {
            pytania << p;
            return odpowiedz;
        };
        u.nowyObszar = [this](const QString &n, double s, double d) {
            obszary.push_back({n, s, d});
        };
        u.teraz = [] {
            return kStart + 1;
        };
        auto m = std::make_unique<MapaFikcyjna>();
        mapa = m.get();
        auto l = std::make_unique<TORaportTelemetrMapaLogika>(u, std::move(m));
        l->Raport = &raport;
        return l;
    }
    double czasPozycji(int wiersz) const
    {
        return raport.Dane().Pozycje[std::size_t(wiersz - 1)].Czas;
    }

    velmo::test::TempProgramFolder dir;
    TORaportSzczegolowyLogika raport;
    TKonfiguracjaMapyZew konf;
    MapaFikcyjna *mapa = nullptr;
    std::vector<int> czekania;
    int naWierzch = 0;
    int zegar = -1;
    QStringList komunikaty, pytania;
    std::optional<QString> odpowiedz = QStringLiteral("Baza");
    struct Obszar
    {
        QString nazwa;
        double szer, dl;
    };
    std::vector<Obszar> obszary;
};

} // namespace

TEST_F(TelemetriaNaMapie, ARowWithoutARangeSendsTheFilterMinutesFromItsTime)
{
    // each filter's minutes after the row's time; "Filtr 3" gives 20
    const std::pair<int, int> przypadki[] = {{0, 0}, {1, 1}, {2, 5}, {3, 20}};
    for (const auto &[filtr, minut] : przypadki) {
        SCOPED_TRACE(filtr);
        zbuduj(minuty(60), 0);
        raport.Opcje.Filtr = filtr; // the positions stay one a minute, only the minutes change
        auto l = logika();
        l->ZakresPozycji = {-1, -1};
        l->WierszPozycji = 7;
        const auto okres = l->OkresZaznaczenia();
        ASSERT_TRUE(okres);
        EXPECT_DOUBLE_EQ(okres->first, czasPozycji(7));
        EXPECT_NEAR((okres->second - okres->first) / kMinuta, minut, 1e-6);
    }
    // past the list there is no period; an empty list gives now to now
    zbuduj(minuty(10));
    auto l = logika();
    l->WierszPozycji = 11;
    EXPECT_FALSE(l->OkresZaznaczenia());
    l->ZdarzeniaWidoczne = true;
    l->WierszZdarzenia = 11;
    EXPECT_FALSE(l->OkresZaznaczenia());
    zbuduj({});
    l->ZdarzeniaWidoczne = false;
    const auto teraz = l->OkresZaznaczenia();
    ASSERT_TRUE(teraz);
    EXPECT_EQ(teraz->first, kStart + 1);
    EXPECT_EQ(teraz->second, kStart + 1);
    l->ZdarzeniaWidoczne = true;
    EXPECT_FALSE(l->OkresZaznaczenia());
}

TEST_F(TelemetriaNaMapie, FiltrThreeWritesTwentyMinutesOfTheRowToTheTrack)
{
    konf.PlikEksportu = dir.file("sciezkap.trk");
    zbuduj(minuty(60), 0);
    raport.Opcje.Filtr = 3;
    auto l = logika();
    l->Opcje.ustawPrzelacznik(TRekOpcjeRTM::ZnacznikKonca, false);
    l->ZakresPozycji = {-1, -1};
    l->WierszPozycji = 11; // minute 10: minutes 10..30, both ends included
    ASSERT_TRUE(l->NaMape());
    EXPECT_EQ(l->Eksporty, 1);
    const QList<QByteArray> linie = dir.read("sciezkap.trk").split('\n');
    std::vector<QByteArray> punkty;
    for (const QByteArray &x : linie)
        if (x.startsWith("T "))
            punkty.push_back(x);
    ASSERT_EQ(punkty.size(), 21u);
    const TRekZdarzenieStare pierwszy = rekord({10, 1, 0.010});
    EXPECT_TRUE(punkty.front().contains(PCX5::TekstSzerokosci(
            Robocze::DDMMNaStopnie(pierwszy.SzerokoscDDMM(), pierwszy.SzerokoscUlamek()))));
    EXPECT_TRUE(punkty.front().contains(PCX5::TekstCzasu(pierwszy.Czas())));
    // the null desktop starts nothing: the file waits for an import by hand
    EXPECT_EQ(l->KrokImportu, 0);
}

TEST_F(TelemetriaNaMapie, ARangeDraggedUpwardsSendsFromTheUpperToTheLowerRowPlusTheFilter)
{
    zbuduj(minuty(30), 0);
    raport.Opcje.Filtr = 2;
    auto l = logika();
    l->ZakresPozycji = {-1, -1};
    // a selection while the button is up changes nothing
    EXPECT_FALSE(l->MyszNadWierszem(false, 3));
    EXPECT_EQ(l->ZakresPozycji, (std::array<int, 2>{-1, -1}));
    l->MyszDol(false, 9);
    for (int w : {8, 7, 6, 5, 4})
        l->MyszNadWierszem(false, w);
    l->MyszGora(false);
    EXPECT_EQ(l->ZakresPozycji, (std::array<int, 2>{9, 4}));
    const auto okres = l->OkresZaznaczenia();
    ASSERT_TRUE(okres);
    EXPECT_DOUBLE_EQ(okres->first, czasPozycji(4));
    EXPECT_NEAR(okres->second, czasPozycji(9) + 5 * kMinuta, 1e-9);
    // after the release moves choose nothing; a drag over two rows chooses both
    EXPECT_FALSE(l->MyszNadWierszem(false, 2));
    l->MyszDol(false, 12);
    EXPECT_TRUE(l->MyszNadWierszem(false, 13));
    EXPECT_EQ(l->ZakresPozycji, (std::array<int, 2>{12, 13}));
    // the events grid keeps its own range; with events there are no filter minutes
    l->ZdarzeniaWidoczne = true;
    l->MyszDol(true, 20);
    l->MyszNadWierszem(true, 25);
    l->MyszNadWierszem(true, 40); // past the list: limited to the last event
    EXPECT_EQ(l->ZakresPozycji, (std::array<int, 2>{12, 13}));
    const auto zdarzenia = l->OkresZaznaczenia();
    ASSERT_TRUE(zdarzenia);
    EXPECT_DOUBLE_EQ(zdarzenia->first, kStart + 19 * kMinuta);
    EXPECT_DOUBLE_EQ(zdarzenia->second, kStart + 29 * kMinuta);
}

TEST_F(TelemetriaNaMapie, RangesFollowThePeriodAndTheMenu)
{
    zbuduj(minuty(30), 0); // 06:00 .. 06:29
    auto l = logika();
    struct Przypadek
    {
        QString od, do_;
        std::array<int, 2> zakres;
    } przypadki[] = {
            {QStringLiteral("00:00"), QStringLiteral("23:59"), {1, 30}},
            // rows at the field's whole minute count as before it: the range starts after them
            {QStringLiteral("06:05"), QStringLiteral("06:10"), {7, 12}},
            {QStringLiteral("07:00"), QStringLiteral("08:00"), {30, 30}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.od.toStdString());
        l->Okres.DataOd = l->Okres.DataDo = QStringLiteral("26-03-09");
        l->Okres.CzasOd = p.od;
        l->Okres.CzasDo = p.do_;
        l->ZakresyZOkresu();
        EXPECT_EQ(l->ZakresPozycji, p.zakres);
        EXPECT_EQ(l->ZakresZdarzen, p.zakres);
    }
    // "Początek" and "Koniec" on the visible grid put the row's minute into the period fields
    l->WierszPozycji = 4;
    ASSERT_TRUE(l->Poczatek());
    l->WierszPozycji = 9;
    ASSERT_TRUE(l->Koniec());
    EXPECT_EQ(l->ZakresPozycji, (std::array<int, 2>{4, 9}));
    EXPECT_EQ(l->Okres.DataOd, QStringLiteral("26-03-09"));
    EXPECT_EQ(l->Okres.CzasOd, QStringLiteral("06:03"));
    EXPECT_EQ(l->Okres.CzasDo, QStringLiteral("06:08"));
    l->WierszPozycji = 31;
    EXPECT_FALSE(l->Poczatek());
    EXPECT_EQ(l->Okres.CzasOd, QStringLiteral("06:03"));
    l->ZakresZdarzen = {5, 5};
    l->ZaznaczWszystko();
    EXPECT_EQ(l->ZakresPozycji, (std::array<int, 2>{1, 30}));
    EXPECT_EQ(l->ZakresZdarzen, (std::array<int, 2>{1, 5})); // only the visible grid's end
}

TEST_F(TelemetriaNaMapie, TheStepDoublesToTenThousandAndHalvesToOne)
{
    auto l = logika();
    std::vector<int> kroki;
    for (int i = 0; i < 16; ++i) {
        l->Podwoj();
        kroki.push_back(l->AnimKrok);
    }
    const std::vector<int> oczekiwane
            = {2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 10000, 10000, 10000};
    EXPECT_EQ(kroki, oczekiwane);
    l->Polowa();
    EXPECT_EQ(l->AnimKrok, 5000);
    for (int i = 0; i < 20; ++i)
        l->Polowa();
    EXPECT_EQ(l->AnimKrok, 1);
}

TEST_F(TelemetriaNaMapie, SteppingFromAStandbyEventSkipsTheFollowingStandbyEvents)
{
    // 0 active, 1..3 standby, 4 without a usable position, 5 active, 6 standby, 7 active
    zbuduj({{0, 1},
            {1, 2},
            {2, 2},
            {3, 2},
            {4, 1, 0, false},
            {5, 1, 0.005},
            {6, 2, 0.006},
            {7, 1, 0.007}});
    auto l = logika(true);
    l->ZdarzeniaWidoczne = true;
    l->ZaznaczWszystko();
    ASSERT_TRUE(l->NaMape());
    ASSERT_EQ(mapa->trasy, (std::vector<std::pair<int, int>>{{0, 7}}));
    EXPECT_TRUE(l->Animacja); // the double-click option shows the icon
    struct Krok
    {
        bool naprzod;
        int oczekiwany;
    } kroki[] = {
            {true, 1},              // an active event steps onto the standby one
            {true, 5},              // from standby: 2 and 3 are standby, 4 has no position
            {true, 6},              // from an active event standby counts again
            {true, 7},              //
            {true, 7},              // nothing after the last: the current stays
            {false, 6},             //
            {false, 5},             // backwards from standby: 4 has no position, 5 is active
            {false, 3}, {false, 0}, // from standby back over 2 and 1
            {false, 0},             // not below the first
    };
    mapa->pojazdy.clear();
    for (const Krok &k : kroki) {
        k.naprzod ? l->Nastepny() : l->Poprzedni();
        EXPECT_EQ(l->AnimBiezacy, k.oczekiwany);
    }
    EXPECT_EQ(mapa->pojazdy.size(), std::size(kroki)); // each step shows the current event
    // a step of 4 from the start looks at 4 (no position), then stops at the last index
    l->DoPoczatku();
    l->Podwoj();
    l->Podwoj();
    l->Nastepny();
    EXPECT_EQ(l->AnimBiezacy, 0);
}

TEST_F(TelemetriaNaMapie, TransportPlusSendsTheEventsOfThePeriodAndCentresOnceAfterASecond)
{
    zbuduj(minuty(30), 0);
    auto l = logika(true);
    // rows 5..10 are minutes 4..9, and "Filtr 0" adds no minutes
    l->ZakresPozycji = {5, 10};
    ASSERT_TRUE(l->NaMape());
    EXPECT_EQ(mapa->trasy, (std::vector<std::pair<int, int>>{{4, 9}}));
    EXPECT_EQ(l->AnimBiezacy, 4);
    EXPECT_TRUE(l->Animacja);
    // "Filtr 1" adds a minute: the event of minute 10 as well
    raport.Opcje.Filtr = 1;
    mapa->trasy.clear();
    ASSERT_TRUE(l->NaMape());
    EXPECT_EQ(mapa->trasy, (std::vector<std::pair<int, int>>{{4, 10}}));
    l->Centruj();
    l->Timer1Timer();
    EXPECT_EQ(mapa->zoomy, std::vector<int>{11});
    l->Timer1Timer();
    l->Timer1Timer();
    EXPECT_EQ(mapa->zoomy, std::vector<int>{11});
    // with the double-click option off the box stays as it was
    l->UstawAnimacje(false);
    l->Opcje.ustawPrzelacznik(TRekOpcjeRTM::DwuklikIkona, false);
    ASSERT_TRUE(l->NaMape());
    EXPECT_FALSE(l->Animacja);
    // a double click on a row without the animation sends that row alone
    mapa->trasy.clear();
    raport.Opcje.Filtr = 0;
    l->DwuklikPozycji(20);
    EXPECT_EQ(l->ZakresPozycji, (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(mapa->trasy, (std::vector<std::pair<int, int>>{{19, 19}}));
    // with it, the first event not earlier than the row's time becomes current
    l->UstawAnimacje(true);
    l->DwuklikPozycji(25);
    EXPECT_EQ(l->AnimBiezacy, 24);
    l->Zamkniecie();
    EXPECT_EQ(mapa->zwolnienia, 1);
}

TEST_F(TelemetriaNaMapie, AnUnreachableProgramIsToldOnceAndKeepsTheAnimationOff)
{
    zbuduj(minuty(10), 0);
    auto l = logika(true);
    mapa->dostepna = false;
    l->ZaznaczWszystko();
    EXPECT_TRUE(l->NaMape());
    EXPECT_TRUE(l->NaMape());
    EXPECT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(mapa->trasy.empty());
    l->UstawAnimacje(true);
    EXPECT_FALSE(l->Animacja);
    l->Nastepny();
    EXPECT_TRUE(mapa->pojazdy.empty());
}

TEST_F(TelemetriaNaMapie, TheTrackHasThePeriodsPositionsOnceEachAndItsEndMarker)
{
    // two events at the same place, one without a position, one outside the period
    zbuduj({{0, 1, 0.001}, {1, 1, 0.001}, {2, 1, 0, false}, {3, 1, 0.003}, {9, 1, 0.009}});
    auto l = logika();
    const QString plik = dir.file("t.trk");
    ASSERT_TRUE(l->ZapiszTrase(plik, kStart, kStart + 5 * kMinuta));
    QList<QByteArray> punkty;
    for (const QByteArray &x : dir.read("t.trk").split('\n'))
        if (x.startsWith("T "))
            punkty << x;
    ASSERT_EQ(punkty.size(), 2 + 12); // two places, then the marker's twelve points
    EXPECT_TRUE(punkty[1].contains(PCX5::TekstCzasu(kStart + 3 * kMinuta)));
    // without the marker option the track ends at its last place
    l->Opcje.ustawPrzelacznik(TRekOpcjeRTM::ZnacznikKonca, false);
    ASSERT_TRUE(l->ZapiszTrase(plik, kStart, kStart + 5 * kMinuta));
    EXPECT_EQ(dir.read("t.trk").count("\nT  "), 2);
    // a file that cannot be made: "Error1", and no old track left to import
    konf.PlikEksportu = dir.file("brak/t.trk");
    l->ZaznaczWszystko();
    EXPECT_TRUE(l->NaMape());
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Error1|Warning")});
    EXPECT_EQ(l->Eksporty, 0);
}

namespace {

struct Pulpit
{
    explicit Pulpit(TKonfiguracjaMapyZew &k, bool oknoImportu, bool startuje = true)
    {
        k.Okno = QStringLiteral("Mapa Polski");
        k.PlikEXE = QStringLiteral("mapa");
        k.OknoImportu = oknoImportu ? QStringLiteral("Import ścieżki") : QString();
        k.KLAWImportStart = QStringLiteral("{tab}i");
        k.KLAWImportOK = QStringLiteral("o");
        k.KLAWImportSTER = QStringLiteral("{enter}");
        velmo::FakeDesktop::MapProgram m;
        m.commandLine = k.PlikEXE;
        m.mainTitle = k.Okno;
        m.importTitle = k.OknoImportu;
        m.importStart = velmo::parseKeyMacro(k.KLAWImportStart, true);
        m.importOk = velmo::parseKeyMacro(k.KLAWImportOK, true);
        m.pollsUntilWindow = 3;
        m.starts = startuje;
        d = std::make_unique<velmo::FakeDesktop>(QSize(1280, 1024), m);
        velmo::setDesktopControl(d.get());
        velmo::setKeySynth(d.get());
    }
    ~Pulpit()
    {
        velmo::setDesktopControl(nullptr);
        velmo::setKeySynth(nullptr);
    }
    std::unique_ptr<velmo::FakeDesktop> d;
};

} // namespace

TEST_F(TelemetriaNaMapie, TheImportDriverRunsItsStepsWithAndWithoutAnImportWindow)
{
    for (bool oknoImportu : {true, false}) {
        SCOPED_TRACE(oknoImportu);
        zbuduj(minuty(20), 0);
        konf.PlikEksportu = dir.file("sciezkap.trk");
        Pulpit p(konf, oknoImportu);
        auto l = logika();
        l->ZaznaczWszystko();
        czekania.clear();
        ASSERT_TRUE(l->NaMape());
        // the program started and waited for, one second at a time
        EXPECT_EQ(p.d->starts(), 1);
        EXPECT_EQ(czekania, (std::vector<int>{1000, 1000, 1000}));
        EXPECT_EQ(l->KrokImportu, 1);
        EXPECT_EQ(zegar, 500);
        std::vector<int> kroki;
        for (int i = 0; i < 30 && l->KrokImportu != 0; ++i) {
            l->KrokImportuTimer();
            kroki.push_back(l->KrokImportu);
        }
        // docked beside the window, the import typed, the file imported
        EXPECT_EQ(p.d->windowRect(p.d->findWindow(konf.Okno)), QRect(400, 100, 880, 900));
        EXPECT_EQ(p.d->imports(), 1);
        EXPECT_EQ(p.d->typedFileName(), konf.PlikEksportu);
        EXPECT_EQ(zegar, 0);
        if (oknoImportu) {
            // closed on the fourth tick after typing, then five ticks of the window brought back
            EXPECT_EQ(kroki, (std::vector<int>{2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 0}));
            EXPECT_FALSE(p.d->findWindow(konf.OknoImportu));
            EXPECT_EQ(naWierzch, 7);
        } else {
            EXPECT_EQ(kroki, (std::vector<int>{2, 0}));
        }
        naWierzch = 0;
    }
}

TEST_F(TelemetriaNaMapie, TheDriverGivesUpOnAProgramThatNeverAppearsAndKeepsItDockedAfter)
{
    zbuduj(minuty(5), 0);
    konf.PlikEksportu = dir.file("sciezkap.trk");
    {
        Pulpit p(konf, true, false);
        auto l = logika();
        l->ZaznaczWszystko();
        ASSERT_TRUE(l->NaMape());
        EXPECT_EQ(czekania.size(), 20u); // twenty searches a second apart
        int tiki = 0;
        while (l->KrokImportu != 0 && tiki < 100) {
            l->KrokImportuTimer();
            ++tiki;
        }
        EXPECT_EQ(tiki, 61); // after more than 60 ticks
        EXPECT_TRUE(p.d->sends().empty());
    }
    // the docking step moves the program's window back only when it stands elsewhere
    Pulpit p(konf, true);
    p.d->startProgram(konf.PlikEXE);
    for (int i = 0; i < 4; ++i)
        p.d->findWindow(konf.Okno);
    auto l = logika();
    l->PoPokazaniu();
    EXPECT_EQ(l->KrokImportu, TORaportTelemetrMapaLogika::kDokowanie);
    EXPECT_EQ(zegar, 2000);
    const velmo::DesktopControl::Window w = p.d->findWindow(konf.Okno);
    ASSERT_TRUE(w);
    l->KrokImportuTimer();
    EXPECT_EQ(p.d->windowRect(w), QRect(400, 100, 880, 900));
    p.d->moveWindow(w, QRect(0, 0, 300, 300));
    l->KrokImportuTimer();
    EXPECT_EQ(p.d->windowRect(w), QRect(400, 100, 880, 900));
    EXPECT_EQ(l->KrokImportu, TORaportTelemetrMapaLogika::kDokowanie);
}

TEST_F(TelemetriaNaMapie, AreasAreMadeAroundTheMiddleEventOfTheChoiceAndTheCurrentOne)
{
    zbuduj(minuty(21), 0);
    auto l = logika(true);
    l->ZakresPozycji = {3, 13}; // events 2..12 (12 plus the filter's 0 minutes)
    ASSERT_TRUE(l->TworzObszar());
    ASSERT_EQ(obszary.size(), 1u);
    EXPECT_EQ(obszary[0].nazwa, QStringLiteral("Baza"));
    EXPECT_NEAR(obszary[0].szer, 52.1234 + 7 * 0.001, 1e-5); // (12 - 2) div 2 + 2
    EXPECT_NEAR(obszary[0].dl, 19.3, 1e-5);
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Podaj nazwę")});
    // a cancelled or empty name makes nothing
    for (const std::optional<QString> &o :
         {std::optional<QString>(), std::optional(QString(" "))}) {
        odpowiedz = o;
        EXPECT_FALSE(l->TworzObszar());
    }
    EXPECT_EQ(obszary.size(), 1u);
    // only with "Filtr 0", "Filtr 1" or every event shown
    odpowiedz = QStringLiteral("Magazyn");
    raport.Opcje.Filtr = 2;
    EXPECT_FALSE(l->TworzObszar());
    l->ZdarzeniaWidoczne = true;
    l->ZakresZdarzen = {5, 5};
    EXPECT_TRUE(l->TworzObszar());
    EXPECT_NEAR(obszary.back().szer, 52.1234 + 4 * 0.001, 1e-5);
    // "Obsz" at the animation's current event
    l->ZaznaczWszystko();
    ASSERT_TRUE(l->NaMape());
    l->UstawBiezacy(9);
    EXPECT_TRUE(l->ObszarBiezacy());
    EXPECT_NEAR(obszary.back().szer, 52.1234 + 9 * 0.001, 1e-5);
}

TEST(RaportTelemetrMapaSiatki, RowsArePaintedByKindRangeAndSelection)
{
    namespace S = RaportTelemetrMapaSiatki;
    const TColor zakres = velmo::kolorRGB(180, 180, 255), zolty = velmo::kolorRGB(255, 255, 0);
    TRekPozycjaSzcz p;
    p.Czas = kStart + 5 * kMinuta;
    p.Paliwo = 57.3456;
    p.Predkosc = 61;
    struct Przypadek
    {
        int rodzaj, znacznik, kolumna;
        bool zaznaczony, wZakresie;
        TColor tlo, czcionka;
        bool tloZaznaczenia;
        QString tekst;
    } przypadki[] = {
            {1, 0, 0, false, false, velmo::kolorRGB(240, 240, 255), velmo::kKolorCzarny, false,
             QStringLiteral("26-03-09 06:05")},
            {1, 1, 2, false, false, velmo::kolorRGB(100, 100, 255), velmo::kKolorCzarny, false,
             QStringLiteral("57.35")},
            {1, 2, 3, true, false, velmo::kolorRGB(252, 83, 8), velmo::kKolorCzarny, false,
             QStringLiteral("61")},
            {1, 2, 3, false, true, zakres, velmo::kKolorCzarny, false, QStringLiteral("61")},
            // a standby title row: yellow on the range colour, the selection colour kept
            {2, 0, 0, false, false, zakres, zolty, false, QStringLiteral("Czuwanie")},
            {2, 0, 0, true, false, zakres, zolty, true, QStringLiteral("Czuwanie")},
            {2, 0, 2, false, true, zakres, zolty, false, QString()},
            // a gap row: no text
            {3, 0, 0, false, true, velmo::kolorRGB(250, 250, 255), velmo::kKolorCzarny, false,
             QString()},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.rodzaj << '/' << c.znacznik << '/' << c.kolumna);
        p.Rodzaj = std::uint8_t(c.rodzaj);
        p.Znacznik = c.znacznik;
        const S::TKomorka k = S::KomorkaPozycji(p, c.kolumna, c.zaznaczony, c.wZakresie,
                                                QStringLiteral("Czuwanie"));
        EXPECT_EQ(k.Tlo, c.tlo);
        EXPECT_EQ(k.Czcionka, c.czcionka);
        EXPECT_EQ(k.TloZaznaczenia, c.tloZaznaczenia);
        EXPECT_EQ(k.Tekst, c.tekst);
    }

    // events: the state prefix, the time and the satellites; no fix shows 0 satellites in red
    TTekstySiatek t;
    t.SkrAkt = QStringLiteral("AKT");
    t.SkrCzuw = QStringLiteral("CZU");
    t.SkrSMS = QStringLiteral("SMS");
    TRekZdarzenieStare r = rekord({5, 2});
    r.setU8(TRekZdarzenieStare::kOffsetLST, 8);
    EXPECT_EQ(S::KomorkaZdarzenia(r, false, false, 0, 0, false, false, t).Tekst,
              QStringLiteral("CZU 26-03-09 06:05 G:8"));
    r.UstawStanJazdy(0);
    r.UstawStan2(4);
    const S::TKomorka bezFixu = S::KomorkaZdarzenia(r, false, false, 0, 0, false, false, t);
    EXPECT_EQ(bezFixu.Tekst, QStringLiteral("F 26-03-09 06:05 G:0"));
    EXPECT_EQ(bezFixu.Czcionka, velmo::kolorRGB(255, 0, 0));
    // selected: yellow on the selection colour, unless the range colour wins
    const S::TKomorka zazn = S::KomorkaZdarzenia(r, false, false, 1, 3, true, false, t);
    EXPECT_TRUE(zazn.TloZaznaczenia);
    EXPECT_EQ(zazn.Czcionka, zolty);
    EXPECT_EQ(zazn.Tekst, QStringLiteral("40"));
    const S::TKomorka wZakr = S::KomorkaZdarzenia(r, false, false, 1, 3, true, true, t);
    EXPECT_FALSE(wZakr.TloZaznaczenia);
    EXPECT_EQ(wZakr.Tlo, zakres);
    EXPECT_EQ(S::KomorkaZdarzenia(r, false, false, 2, 2, false, false, t).Tlo,
              velmo::kolorRGB(252, 83, 8));
    // a standby title row and a gap record
    const S::TKomorka tytul = S::KomorkaZdarzenia(r, true, false, 0, 0, false, false, t);
    EXPECT_EQ(tytul.Tekst, QStringLiteral("Czuwanie"));
    EXPECT_EQ(tytul.Tlo, zakres);
    EXPECT_EQ(tytul.Czcionka, zolty);
    EXPECT_EQ(S::KomorkaZdarzenia(r, false, true, 0, 2, false, false, t).Tlo,
              velmo::kolorRGB(250, 250, 255));
    EXPECT_TRUE(S::KomorkaZdarzenia(r, false, true, 0, 0, false, false, t).Tekst.isEmpty());
}

TEST(RaportTelemetrMapaSiatki, TheProgramsAdapterIsUnavailableHere)
{
    velmo::test::TempProgramFolder dir;
    EXPECT_FALSE(MapaAnimacjiTransportPlus()->Dostepna());
    TOObslugaMTPlusCOM modul;
    OObslugaMTPlusCOM = &modul;
    EXPECT_FALSE(MapaAnimacjiTransportPlus()->Dostepna());
    OObslugaMTPlusCOM = nullptr;
}
