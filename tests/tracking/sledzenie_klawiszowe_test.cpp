// Following a vehicle on an outside map program driven by keys: the frame search on synthetic
// captures, the screen points and the safe area, the frame sizes of the scales, and the following
// and import state machines on a scripted desktop with a clock the test moves.
#include "tracking/SledzenieKlawiszowe.h"

#include "core/MakraKlawiszy.h"
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "platform/FakeDesktop.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"
#include "tracking/ParametryAnimacji.h"
#include "tracking/SledzenieMapaZewnetrzna.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>

#include <map>

using namespace velmo::sledzenie;

namespace {

const velmo::TColor kFiolet = velmo::kolorRGB(128, 0, 128);

QImage obraz(int w, int h)
{
    QImage i(w, h, QImage::Format_RGB888);
    i.fill(QColor(240, 240, 230));
    return i;
}

void linia(QImage &i, QPoint a, QPoint b, QColor c = QColor(128, 0, 128))
{
    QPainter p(&i);
    p.setPen(QPen(c, 1));
    p.drawLine(a, b);
}

void ramka(QImage &i, QRect r, QColor c = QColor(128, 0, 128))
{
    linia(i, r.topLeft(), r.topRight(), c);
    linia(i, r.topRight(), r.bottomRight(), c);
    linia(i, r.bottomRight(), r.bottomLeft(), c);
    linia(i, r.bottomLeft(), r.topLeft(), c);
}

} // namespace

TEST(SzukanieRamki, SyntheticCaptures)
{
    struct Przypadek
    {
        const char *opis;
        std::function<QImage()> zrzut;
        std::optional<TRamkaEkranu> wynik;
    };
    const Przypadek przypadki[] = {
            {"a frame",
             [] {
                 QImage i = obraz(400, 300);
                 ramka(i, QRect(QPoint(50, 40), QPoint(250, 160)));
                 return i;
             },
             TRamkaEkranu{50, 40, 250, 160}},
            {"a frame at the first searched row and column",
             [] {
                 QImage i = obraz(100, 100);
                 ramka(i, QRect(QPoint(10, 10), QPoint(60, 60)));
                 return i;
             },
             TRamkaEkranu{10, 10, 60, 60}},
            {"its top above row 10 is never seen",
             [] {
                 QImage i = obraz(100, 100);
                 ramka(i, QRect(QPoint(20, 5), QPoint(80, 80)));
                 return i;
             },
             std::nullopt},
            {"a work area of 10 x 10 all in the colour",
             [] {
                 QImage i = obraz(10, 10);
                 i.fill(QColor(128, 0, 128));
                 return i;
             },
             std::nullopt},
            {"a frame of 30 x 30",
             [] {
                 QImage i = obraz(200, 200);
                 ramka(i, QRect(QPoint(50, 50), QPoint(80, 80)));
                 return i;
             },
             std::nullopt},
            {"a frame of 35 x 35",
             [] {
                 QImage i = obraz(200, 200);
                 ramka(i, QRect(QPoint(50, 50), QPoint(85, 85)));
                 return i;
             },
             TRamkaEkranu{50, 50, 85, 85}},
            {"a third horizontal line (two lines above the frame, then its top)",
             [] {
                 QImage i = obraz(400, 300);
                 ramka(i, QRect(QPoint(50, 40), QPoint(250, 160)));
                 linia(i, QPoint(300, 15), QPoint(360, 15));
                 linia(i, QPoint(300, 25), QPoint(360, 25));
                 return i;
             },
             std::nullopt},
            {"a line below a whole frame is never reached",
             [] {
                 QImage i = obraz(400, 300);
                 ramka(i, QRect(QPoint(50, 40), QPoint(250, 160)));
                 linia(i, QPoint(300, 200), QPoint(360, 200));
                 return i;
             },
             TRamkaEkranu{50, 40, 250, 160}},
            {"a third vertical line",
             [] {
                 QImage i = obraz(400, 300);
                 ramka(i, QRect(QPoint(50, 40), QPoint(250, 160)));
                 linia(i, QPoint(320, 60), QPoint(320, 120));
                 return i;
             },
             std::nullopt},
            {"a line within 5 pixels of a found one is the same line",
             [] {
                 QImage i = obraz(400, 300);
                 ramka(i, QRect(QPoint(50, 40), QPoint(250, 160)));
                 linia(i, QPoint(60, 43), QPoint(200, 43));
                 return i;
             },
             TRamkaEkranu{50, 40, 250, 160}},
            {"a colour one step off",
             [] {
                 QImage i = obraz(400, 300);
                 ramka(i, QRect(QPoint(50, 40), QPoint(250, 160)), QColor(128, 0, 129));
                 return i;
             },
             std::nullopt},
            {"a line that would pass the right edge",
             [] {
                 QImage i = obraz(200, 200);
                 ramka(i, QRect(QPoint(50, 50), QPoint(180, 150)));
                 linia(i, QPoint(185, 20), QPoint(199, 20));
                 return i;
             },
             TRamkaEkranu{50, 50, 180, 150}},
    };
    for (const Przypadek &p : przypadki) {
        const auto r = SzukajRamki(p.zrzut(), kFiolet);
        ASSERT_EQ(r.has_value(), p.wynik.has_value()) << p.opis;
        if (r) {
            EXPECT_EQ(*r, *p.wynik) << p.opis;
        }
    }
    // any 24-bit form of the capture gives the same
    QImage i = obraz(400, 300);
    ramka(i, QRect(QPoint(50, 40), QPoint(250, 160)));
    EXPECT_TRUE(SzukajRamki(i.convertToFormat(QImage::Format_RGB32), kFiolet).has_value());
}

TEST(SzukanieRamki, ArrowsByCourse)
{
    const std::pair<int, int> przypadki[]
            = {{0, 0},   {22, 0},  {23, 1},  {67, 1},  {68, 2},  {112, 2},
               {113, 3}, {157, 3}, {158, 4}, {202, 4}, {203, 5}, {247, 5},
               {248, 6}, {292, 6}, {293, 7}, {338, 7}, {339, 0}, {359, 0}};
    for (auto [kurs, strzalka] : przypadki)
        EXPECT_EQ(StrzalkaKursu(kurs), strzalka) << kurs;
}

namespace {

constexpr TDateTime kTeraz = 46000.5;

TRekPojazdSerwera pojazd(std::int32_t id, const char *nazwa)
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = 1000 + id;
    d.Nazwa = nazwa;
    return d;
}

TStanPojazdu stan(std::int32_t id, double szer, double dl, int predkosc = 50, int stan2 = 1)
{
    TStanPojazdu s;
    s.IdPojazdu = id;
    s.Stan.UstawCzas(kTeraz);
    s.Stan.UstawCzasOdbioru(kTeraz);
    s.Stan.UstawStan2(std::uint8_t(stan2));
    s.Stan.setU8(TRekZdarzenieStare::kOffsetLST, 7);
    s.Stan.UstawStanJazdy(1);
    s.Stan.UstawPredkosc(std::uint8_t(predkosc));
    s.Stan.UstawKurs(90);
    int dd = 0, u = 0;
    Robocze::StopnieNaDDMM(szer, dd, u);
    s.Stan.UstawSzerokoscDDMM(std::int16_t(dd));
    s.Stan.UstawSzerokoscUlamek(std::int16_t(u));
    Robocze::StopnieNaDDMM(dl, dd, u);
    s.Stan.UstawDlugoscDDMM(std::int16_t(dd));
    s.Stan.UstawDlugoscUlamek(std::int16_t(u));
    return s;
}

double stopnieSzer(const TStanPojazdu &s)
{
    return Robocze::DDMMNaStopnie(s.Stan.SzerokoscDDMM(), s.Stan.SzerokoscUlamek());
}
double stopnieDl(const TStanPojazdu &s)
{
    return Robocze::DDMMNaStopnie(s.Stan.DlugoscDDMM(), s.Stan.DlugoscUlamek());
}

} // namespace

// A group of three vehicles, the animation parameters on a 1280 x 1024 screen and the outside
// program on the scripted desktop, docked right of a 302-pixel group view.
struct SledzenieNaMapieZew : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    Toglowny g;
    TOWarstwaBaz baza;
    std::map<std::int32_t, TStanPojazdu> przekaznik;
    std::unique_ptr<TSledzenieMapaZewnetrznaLogika> grupa;
    TParametryAnimacji par;
    TSledzenieKlawiszowe::TKonfiguracja konf;
    std::unique_ptr<velmo::FakeDesktop> pulpit;
    std::unique_ptr<TSledzenieKlawiszowe> sl;
    QStringList statusy;
    std::vector<int> czekania;
    std::vector<bool> zegar;
    int naWierzch = 0;
    const QSize ekran{1280, 1024};
    const QRect miejsce{302, 0, 978, 1024};

    void SetUp() override
    {
        oglowny = &g;
        baza.ZbudujBaze({pojazd(1, "Zetor"), pojazd(2, "Audi"), pojazd(3, "Man")}, {}, false);
        TSledzenieMapaZewnetrznaLogika::TUslugi u;
        u.baza = [this] {
            return static_cast<const TOWarstwaBaz *>(&baza);
        };
        u.stanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * {
            auto it = przekaznik.find(id);
            return it == przekaznik.end() ? nullptr : &it->second;
        };
        u.wlaczOdpytywanie = [] {
        };
        u.teraz = [] {
            return kTeraz;
        };
        u.tekst = [](const QString &) {
            return QString();
        };
        u.adresLokalny = [](double, double) {
            return QString();
        };
        u.pokazLokalizacje = [] {
            return false;
        };
        grupa = std::make_unique<TSledzenieMapaZewnetrznaLogika>(u);
        grupa->NiePokazane = false;
        par.ObliczObszar(ekran);

        konf.Okno = QStringLiteral("Mapa Polski");
        konf.PlikEXE = QStringLiteral("/opt/mapa/mapa --bez-okna-powitalnego");
        konf.PlikEksportu = folder.path() + QStringLiteral("sciezkap.trk");
        konf.OknoImportu = QStringLiteral("Import ścieżki");
        konf.KLAWImportStart = QStringLiteral("i");
        konf.KLAWImportOK = QStringLiteral("o");
        konf.KLAWImportSTER = QStringLiteral("{tab}{enter}");
        zbudujPulpit({});
    }
    void zbudujPulpit(std::function<void(velmo::FakeDesktop::MapProgram &)> zmiana)
    {
        velmo::FakeDesktop::MapProgram m;
        m.commandLine = konf.PlikEXE;
        m.mainTitle = konf.Okno;
        m.importTitle = konf.OknoImportu;
        m.importStart = velmo::parseKeyMacro(konf.KLAWImportStart, true);
        m.importOk = velmo::parseKeyMacro(konf.KLAWImportOK, true);
        m.trackColour = qRgb(128, 0, 128);
        if (zmiana)
            zmiana(m);
        velmo::setDesktopControl(nullptr);
        velmo::setKeySynth(nullptr);
        pulpit = std::make_unique<velmo::FakeDesktop>(ekran, m);
        velmo::setDesktopControl(pulpit.get());
        velmo::setKeySynth(pulpit.get());
        TSledzenieKlawiszowe::TUslugi s;
        s.parametry = [this] {
            return &par;
        };
        s.konfiguracja = [this] {
            return konf;
        };
        s.czekaj = [this](int ms) {
            czekania.push_back(ms);
        };
        s.miejsceOkna = [this] {
            return miejsce;
        };
        s.naWierzch = [this] {
            ++naWierzch;
        };
        s.zegarImportu = [this](bool on) {
            zegar.push_back(on);
        };
        s.status = [this](const QString &t) {
            statusy << t;
        };
        s.ekran = [this] {
            return ekran;
        };
        s.tekst = [](const QString &k) {
            return k;
        };
        s.teraz = [] {
            return kTeraz;
        };
        sl = std::make_unique<TSledzenieKlawiszowe>(*grupa, s);
    }
    void TearDown() override
    {
        velmo::setDesktopControl(nullptr);
        velmo::setKeySynth(nullptr);
        oglowny = nullptr;
    }
    void ustawStan(std::int32_t id, double szer, double dl)
    {
        przekaznik[id] = stan(id, szer, dl);
        grupa->NowyStanPojazdu(id, przekaznik[id]);
    }
    void grupaTrzech()
    {
        przekaznik[1] = stan(1, 52.2, 21.0);
        przekaznik[2] = stan(2, 52.205, 21.02);
        przekaznik[3] = stan(3, 52.196, 20.97, 0, 2);
        ASSERT_TRUE(grupa->DodajPojazdy({1, 2, 3}));
    }
    // Runs both timers as the window does (the refresh and, while on, the import driver) until
    // the state is reached; the number of half-second ticks it took, -1 after `limit`.
    int doStanu(int docelowy, int limit = 200)
    {
        for (int t = 1; t <= limit; ++t) {
            if (sl->KrokImportu_ != 0)
                sl->KrokImportu();
            sl->KrokSledzenia();
            if (sl->Stan == docelowy)
                return t;
        }
        return -1;
    }
};

TEST_F(SledzenieNaMapieZew, ScreenPointsOfAFoundFrameAndTheSafeArea)
{
    grupaTrzech();
    sl->Sledzony = 1;
    sl->SrodekSzer = 52.2;
    sl->SrodekDl = 21.0;
    // a frame of 400 x 120 pixels for 0.1 x 0.02 degrees at scale 100
    sl->Ramka = {100, 200, 500, 320};
    const auto el = sl->PozycjePojazdow();
    ASSERT_EQ(el.size(), 3u);
    std::map<std::int32_t, QPoint> p;
    for (const auto &e : el)
        p[e.Id] = QPoint(e.X, e.Y);
    const QPoint o = par.ObszarRoboczy.topLeft();
    auto oczekiwany = [&](std::int32_t id) {
        const double szer = stopnieSzer(przekaznik[id]), dl = stopnieDl(przekaznik[id]);
        return o
               + QPoint(300 + int(std::lround((dl - 21.0) * 4000)),
                        260 - int(std::lround((szer - 52.2) * 6000)));
    };
    EXPECT_EQ(p[1], o + QPoint(300, 260));
    EXPECT_EQ(p[2], oczekiwany(2));
    EXPECT_EQ(p[3], oczekiwany(3));
    EXPECT_GT(p[2].x(), p[1].x());
    EXPECT_LT(p[2].y(), p[1].y()) << "north is up";

    // margins 50 / 50 / 100 / 100 of 1280 x 1024, shrunk by 30
    struct Punkt
    {
        int x, y;
        bool wewnatrz;
    };
    for (const Punkt k : {Punkt{80, 500, true}, Punkt{79, 500, false}, Punkt{1200, 500, true},
                          Punkt{1201, 500, false}, Punkt{600, 130, true}, Punkt{600, 129, false},
                          Punkt{600, 894, true}, Punkt{600, 895, false}})
        EXPECT_EQ(sl->WObszarzeBezpiecznym(k.x, k.y), k.wewnatrz) << k.x << "," << k.y;
}

TEST_F(SledzenieNaMapieZew, ScaleButtonsGiveTheirFrameSizes)
{
    struct Skala
    {
        int przycisk, skala;
        double dlugosc, szerokosc; // whole frame, degrees
    };
    for (const Skala s : {Skala{1, 3, 0.003, 0.0006}, Skala{2, 25, 0.025, 0.005},
                          Skala{3, 92, 0.092, 0.0184}, Skala{4, 349, 0.349, 0.0698},
                          Skala{5, 1599, 1.599, 0.3198}, Skala{6, 3006, 3.006, 0.6012}}) {
        EXPECT_EQ(TSledzenieKlawiszowe::SkalaPrzycisku(s.przycisk), s.skala);
        sl->ZmienSkale(s.skala);
        EXPECT_NEAR(2 * sl->PolSzerokosci, s.dlugosc, 1e-12) << s.skala;
        EXPECT_NEAR(2 * sl->PolWysokosci, s.szerokosc, 1e-12) << s.skala;
    }
    // the scale is kept in the parameters' file
    TParametryAnimacji z;
    z.Wczytaj();
    EXPECT_EQ(z.Skala, 3006);
}

TEST_F(SledzenieNaMapieZew, FollowingWithAnImportWindowExportsImportsAndFindsTheFrame)
{
    grupaTrzech();
    sl->Animacja = true;
    ASSERT_EQ(sl->WybierzSledzony(1), 2) << "row 1 in name order is Audi";
    ASSERT_GE(doStanu(1), 1);
    EXPECT_EQ(statusy.last(), QStringLiteral("an2"));
    // the frame around the followed vehicle
    QFile f(konf.PlikEksportu);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray t = f.readAll();
    EXPECT_EQ(t.count("01-NOV-01 12:00:00"), 5);
    // the program was started and waited for, then docked
    EXPECT_EQ(pulpit->starts(), 1);
    ASSERT_GE(doStanu(3), 1);
    EXPECT_EQ(pulpit->windowRect(pulpit->findWindow(konf.Okno)), miejsce);
    EXPECT_EQ(pulpit->imports(), 1);
    EXPECT_EQ(pulpit->typedFileName(), konf.PlikEksportu);
    EXPECT_EQ(pulpit->findWindow(konf.OknoImportu), 0u) << "closed by the driver";
    EXPECT_GE(naWierzch, 1);
    ASSERT_EQ(pulpit->importedTrack().size(), 5u);
    const double szer = stopnieSzer(przekaznik[2]), dl = stopnieDl(przekaznik[2]);
    EXPECT_NEAR(pulpit->importedTrack()[0].x(), szer - 0.01, 1e-5);
    EXPECT_NEAR(pulpit->importedTrack()[0].y(), dl - 0.05, 1e-5);
    EXPECT_EQ(zegar.back(), false) << "the driver's timer off";

    // the key macros: the start and the confirmation with Alt held, the 300 ms pause, "STER"
    const auto &wyslane = pulpit->sends();
    ASSERT_EQ(wyslane.size(), 4u);
    EXPECT_EQ(wyslane[0], velmo::parseKeyMacro(konf.KLAWImportStart, true));
    EXPECT_EQ(wyslane[1], velmo::parseKeyMacro(konf.PlikEksportu, false));
    EXPECT_EQ(wyslane[2], velmo::parseKeyMacro(konf.KLAWImportOK, true));
    EXPECT_EQ(wyslane[3], velmo::parseKeyMacro(konf.KLAWImportSTER, false));
    EXPECT_NE(std::find(czekania.begin(), czekania.end(), 300), czekania.end());

    // the next step searches and draws: every vehicle at the point the program draws its position
    const int przechwyty = pulpit->captures();
    sl->KrokSledzenia();
    EXPECT_GT(pulpit->captures(), przechwyty);
    EXPECT_EQ(statusy.last(), QStringLiteral("an3"));
    ASSERT_TRUE(sl->Ramka.Znaleziona());
    EXPECT_TRUE(sl->TloZapisane);
    for (const auto &e : sl->PozycjePojazdow()) {
        const QPoint naMapie = pulpit->mapPoint(e.Szer, e.Dl);
        EXPECT_LE((naMapie - QPoint(e.X, e.Y)).manhattanLength(), 2) << e.Id;
        // the label box under the symbol, in its fill colour
        EXPECT_EQ(pulpit->screen().pixel(e.X + 60, e.Y + 20) & 0xffffff,
                  qRgb(249, 243, 217) & 0xffffff)
                << e.Id;
    }
    EXPECT_EQ(sl->Eksporty, 1);
}

TEST_F(SledzenieNaMapieZew, WithoutAnImportWindowTheFirstCaptureComesTwoSecondsAfterTheKeys)
{
    konf.OknoImportu.clear();
    zbudujPulpit([](velmo::FakeDesktop::MapProgram &m) { m.importTitle.clear(); });
    grupaTrzech();
    sl->Animacja = true;
    sl->WybierzSledzony(2);
    ASSERT_GE(doStanu(1), 1);
    for (int i = 0; i < 10 && sl->Stan == 1; ++i)
        sl->KrokImportu();
    ASSERT_EQ(sl->Stan, 2);
    EXPECT_EQ(pulpit->sends().size(), 4u) << "typed in the tick that ends the import";
    EXPECT_EQ(sl->KrokImportu_, 0);
    EXPECT_EQ(pulpit->imports(), 1);
    // steps of 500 ms from the keys to the first capture
    const int przechwyty = pulpit->captures();
    int kroki = 0;
    while (pulpit->captures() == przechwyty && kroki < 20) {
        sl->KrokSledzenia();
        ++kroki;
    }
    EXPECT_EQ(kroki, 4);
    EXPECT_EQ(statusy.last(), QStringLiteral("an3"));
}

TEST_F(SledzenieNaMapieZew, AProgramThatNeverAppearsStopsTheDriverAfterSixtyTicks)
{
    zbudujPulpit([](velmo::FakeDesktop::MapProgram &m) { m.starts = false; });
    grupaTrzech();
    sl->Sledzony = 1;
    ASSERT_TRUE(sl->EksportujRamke());
    sl->Stan = 1;
    EXPECT_EQ(std::count(czekania.begin(), czekania.end(), 1000), 20) << "20 searches 1 s apart";
    int tiki = 0;
    while (sl->KrokImportu_ != 0 && tiki < 100) {
        sl->KrokImportu();
        ++tiki;
    }
    EXPECT_EQ(tiki, 61);
    EXPECT_EQ(zegar.back(), false);
    EXPECT_TRUE(pulpit->sends().empty()) << "nothing typed into whatever has the focus";
    EXPECT_EQ(sl->Stan, 1) << "stays until Animacja is pressed again";

    // a followed vehicle without a state or an unwritable file: nothing exported, no driver
    sl->Sledzony = 99;
    EXPECT_FALSE(sl->EksportujRamke());
    sl->Sledzony = 1;
    konf.PlikEksportu = folder.path() + QStringLiteral("brak/katalog/sciezkap.trk");
    EXPECT_FALSE(sl->EksportujRamke());
    EXPECT_EQ(sl->KrokImportu_, 0);
}

TEST_F(SledzenieNaMapieZew, TheMapButtonAndATrailImportStartTheProgramWithoutWaiting)
{
    // the program's window comes only after some searches: neither waits for it on the GUI thread
    zbudujPulpit([](velmo::FakeDesktop::MapProgram &m) { m.pollsUntilWindow = 3; });
    czekania.clear();
    zegar.clear();
    sl->UruchomProgram();
    EXPECT_EQ(pulpit->starts(), 1);
    EXPECT_TRUE(sl->MapaUruchomiona);
    EXPECT_TRUE(czekania.empty());
    EXPECT_EQ(sl->KrokImportu_, 0) << "Mapa imports nothing";
    for (int i = 0; i < 3; ++i)
        pulpit->findWindow(QStringLiteral("?"));
    ASSERT_NE(pulpit->findWindow(konf.Okno), 0u);
    // pressed again with the window there: not started twice, the flag cleared
    sl->UruchomProgram();
    EXPECT_EQ(pulpit->starts(), 1);
    EXPECT_FALSE(sl->MapaUruchomiona);

    // a trail's file: the driver runs at once, the program started only when its window is missing
    sl->UruchomImport();
    EXPECT_EQ(pulpit->starts(), 1);
    EXPECT_EQ(sl->KrokImportu_, 1);
    ASSERT_EQ(zegar, std::vector<bool>{true});
    zbudujPulpit([](velmo::FakeDesktop::MapProgram &m) { m.pollsUntilWindow = 3; });
    sl->UruchomImport();
    EXPECT_EQ(pulpit->starts(), 1);
    EXPECT_EQ(sl->KrokImportu_, 1);
    EXPECT_TRUE(czekania.empty());

    // without the program's command line neither does anything, the flag kept
    konf.PlikEXE.clear();
    zbudujPulpit({});
    zegar.clear();
    sl->MapaUruchomiona = true;
    sl->UruchomProgram();
    sl->UruchomImport();
    EXPECT_EQ(pulpit->starts(), 0);
    EXPECT_TRUE(sl->MapaUruchomiona);
    EXPECT_EQ(sl->KrokImportu_, 0);
    EXPECT_TRUE(zegar.empty());
}

TEST_F(SledzenieNaMapieZew, AMoveNearTheEdgeExportsAgainAndACoveredFrameDropsTheBackground)
{
    grupaTrzech();
    sl->Animacja = true;
    ASSERT_EQ(sl->WybierzSledzony(2), 3) << "row 2 in name order is Man";
    ASSERT_GE(doStanu(3), 1);
    sl->KrokSledzenia();
    ASSERT_EQ(statusy.last(), QStringLiteral("an3"));
    const TRamkaEkranu pierwsza = sl->Ramka;

    // the same frame next period: the background is put back instead of saved again
    const QImage tlo = sl->Tlo;
    par.Okres = 5;
    for (int i = 0; i < 10; ++i)
        sl->KrokSledzenia();
    EXPECT_EQ(sl->Ramka, pierwsza);
    EXPECT_EQ(sl->Tlo, tlo);

    // far east of the frame: outside the safe area, so a new frame around it
    ustawStan(3, stopnieSzer(przekaznik[3]), stopnieDl(przekaznik[3]) + 0.15);
    for (int i = 0; i < 10 && sl->Stan == 3; ++i)
        sl->KrokSledzenia();
    EXPECT_EQ(sl->Stan, 1);
    EXPECT_EQ(statusy.last(), QStringLiteral("an4"));
    EXPECT_EQ(sl->Eksporty, 2);
    EXPECT_FALSE(sl->RamkaTla.Znaleziona());
    ASSERT_GE(doStanu(3), 1);
    EXPECT_EQ(pulpit->imports(), 2);
    EXPECT_NEAR(pulpit->importedTrack()[0].y(), stopnieDl(przekaznik[3]) - 0.05, 1e-5);

    // another program's window over the map: the frame is not found
    pulpit->addWindow(QStringLiteral("Notatnik"), QRect(250, 80, 1000, 900));
    for (int i = 0; i < 10 && statusy.last() != QStringLiteral("an5"); ++i)
        sl->KrokSledzenia();
    EXPECT_EQ(statusy.last(), QStringLiteral("an5"));
    EXPECT_FALSE(sl->TloZapisane);
    EXPECT_EQ(sl->Stan, 3) << "searched again a period later";
}

TEST_F(SledzenieNaMapieZew, LabelsByDeviceState)
{
    TSledzenieKlawiszowe::TElement e;
    e.Nazwa = QStringLiteral("WX 1234");
    e.Predkosc = 56;
    e.Satelity = 8;
    e.CzasStanu = kTeraz;
    struct Przypadek
    {
        int stan;
        bool bezPozycji;
        double minutyCiszy;
        const char *tekst;
        velmo::TColor kolor;
    };
    const velmo::TColor zielony = velmo::kolorRGB(0, 128, 0),
                        niebieski = velmo::kolorRGB(0, 0, 255),
                        czerwony = velmo::kolorRGB(255, 0, 0);
    // the SMS gap of the global settings is 15 minutes
    for (const Przypadek p : {Przypadek{1, false, 0, " SkrAkt/WX 1234 56km/h G:8", zielony},
                              Przypadek{2, false, 0, " SkrCzuw/WX 1234 56km/h G:0", niebieski},
                              Przypadek{1, false, 16, " SMS/WX 1234 56km/h G:8", zielony},
                              Przypadek{2, false, 16, " SMS/WX 1234 56km/h G:0", niebieski},
                              Przypadek{3, true, 0, " SMS/WX 1234 56km/h G:8", czerwony},
                              Przypadek{4, false, 20, " SkrAkt/WX 1234 56km/h G:8", zielony}}) {
        TSledzenieKlawiszowe::TUslugi s;
        s.parametry = [this] {
            return &par;
        };
        s.tekst = [](const QString &k) {
            return k;
        };
        s.przerwaSMS = [] {
            return 15;
        };
        s.teraz = [p] {
            return kTeraz + p.minutyCiszy / (24 * 60);
        };
        TSledzenieKlawiszowe l(*grupa, s);
        e.Stan = p.stan;
        e.BezPozycji = p.bezPozycji;
        velmo::TColor kolor = 0;
        EXPECT_EQ(l.Etykieta(e, &kolor), QString::fromUtf8(p.tekst))
                << p.stan << " " << p.minutyCiszy;
        EXPECT_EQ(kolor, p.kolor) << p.stan;
    }
}

TEST_F(SledzenieNaMapieZew, RedockingJustStartedProgramAndOptionsThatChangeTheFrame)
{
    grupaTrzech();
    sl->Animacja = true;
    sl->WybierzSledzony(1);
    ASSERT_GE(doStanu(3), 1);
    sl->KrokSledzenia();
    ASSERT_EQ(statusy.last(), QStringLiteral("an3"));

    // the user moved the program's window: it goes back beside the group view at the next step
    const auto okno = pulpit->findWindow(konf.Okno);
    pulpit->moveWindow(okno, QRect(500, 300, 600, 500));
    sl->KrokSledzenia();
    EXPECT_EQ(pulpit->windowRect(okno), miejsce);

    // the options dialog closed without a change of scale or margins: nothing exported
    const int eksporty = sl->Eksporty;
    sl->OpcjeOtwarte = true;
    sl->KrokSledzenia();
    EXPECT_EQ(statusy.last(), QStringLiteral("an3")) << "steps wait while the dialog is open";
    sl->PoOpcjach(par.Skala, {par.MarginesL, par.MarginesP, par.MarginesG, par.MarginesD});
    EXPECT_FALSE(sl->OpcjeOtwarte);
    EXPECT_EQ(sl->Eksporty, eksporty);
    EXPECT_EQ(sl->Stan, 3);
    // a margin changed: a new frame
    const std::array<int, 4> stare{par.MarginesL, par.MarginesP, par.MarginesG, par.MarginesD};
    par.MarginesL = 60;
    par.ObliczObszar(ekran);
    sl->PoOpcjach(par.Skala, stare);
    EXPECT_EQ(sl->Eksporty, eksporty + 1);
    EXPECT_EQ(sl->Stan, 1);
    EXPECT_FALSE(sl->RamkaTla.Znaleziona());

    // "Mapa" started the program: the first export waits until the tick is past 10
    sl->ResetujSledzenie();
    sl->Sledzony = 1;
    sl->MapaUruchomiona = true;
    int kroki = 0;
    while (sl->Stan == 0 && kroki < 20) {
        sl->KrokSledzenia();
        ++kroki;
    }
    EXPECT_EQ(kroki, 12) << "an1 for eleven steps, then the export";
}
