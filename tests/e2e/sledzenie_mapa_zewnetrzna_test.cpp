// Following a vehicle of the emulator's live simulation on the scripted desktop's outside map
// program: the group view exports the frame around the vehicle, the program imports it and draws
// it, the frame is found, the group's vehicles are painted where the program shows their
// simulated positions, and a drive towards the edge of the map makes a new export.
#include "core/MakraKlawiszy.h"
#include "core/RoboczeGeometria.h"
#include "e2e/LiveE2eSupport.h"
#include "platform/FakeDesktop.h"
#include "tracking/NW_OknaZewnetrzne.h"
#include "tracking/ui/SledzenieMapaZewnetrzna.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QToolButton>

using namespace velmo::sledzenie;

namespace {

// Runs the outside-map window against a scripted desktop that plays the map program, while the
// vehicles come from the live simulation. The fixture describes the map program once in konf and
// builds the fake program from the same titles and keys, so the two sides recognise each other.
// The window is made by a factory that hands it the fixture's settings, screen and map place.
// Tests advance it with tiki() and compare its frame and markers with the points the fake program
// computes. The desktop, the key sender and the factory are program-wide and are taken back in
// TearDown.
class SledzenieNaMapieE2e : public velmo::test::LiveFleetTest
{
protected:
    void zarejestrujOkna() override
    {
        par.Okres = 5;
        // The work area follows from the screen size, and the found frame is later measured from
        // its top left corner.
        par.ObliczObszar(ekran);
        konf.Okno = QStringLiteral("Mapa Polski");
        konf.PlikEXE = QStringLiteral("mapa");
        konf.PlikEksportu = dir.path() + QStringLiteral("sciezkap.trk");
        konf.OknoImportu = QStringLiteral("Import ścieżki");
        konf.KLAWImportStart = QStringLiteral("{tab}i");
        konf.KLAWImportOK = QStringLiteral("o");
        konf.KLAWImportSTER = QStringLiteral("{enter}");
        velmo::FakeDesktop::MapProgram m;
        m.commandLine = konf.PlikEXE;
        m.mainTitle = konf.Okno;
        m.importTitle = konf.OknoImportu;
        // Parsed from the same macro text the window will send, so the fake program reacts to
        // exactly those keys.
        m.importStart = velmo::parseKeyMacro(konf.KLAWImportStart, true);
        m.importOk = velmo::parseKeyMacro(konf.KLAWImportOK, true);
        // The program's window does not appear at once, which makes the tracking go through its
        // waiting state instead of finding the window on the first look.
        m.pollsUntilWindow = 3;
        pulpit = std::make_unique<velmo::FakeDesktop>(ekran, m);
        velmo::setDesktopControl(pulpit.get());
        velmo::setKeySynth(pulpit.get());
        TOZarzadzanieSledzeniem::UstawFabryke(kPodgladParametrow, [this]() -> OknoSledzenia * {
            TSledzenieMapaZewnetrznaLogika::TUslugi d;
            d.adresLokalny = [](double, double) {
                return QString();
            };
            d.pasek = [](const QString &) {
            };
            TOSledzenieMapaZewnetrzna::TUslugi u;
            u.zarejestrowane = false;
            u.rodzajMapyZew = [] {
                return QString();
            };
            u.plikEksportu = [this] {
                return konf.PlikEksportu;
            };
            u.konfiguracja = [this] {
                return konf;
            };
            // Hands out the fixture's own object by pointer, whereas the configuration above is
            // returned as a copy. The fixture must therefore outlive the window.
            u.parametry = [this] {
                return &par;
            };
            u.ekran = [this] {
                return ekran;
            };
            u.miejsceMapy = [] {
                return QRect(302, 0, 978, 1024);
            };
            // Waiting returns at once, so pauses between keystrokes cost the test no time.
            u.czekaj = [](int) {
            };
            return new TOSledzenieMapaZewnetrzna(d, u);
        });
    }
    // The order matters. The factory captures this fixture and is dropped first; the base class
    // then tears down while the fake desktop is still in place, and only afterwards are the two
    // global pointers cleared, before pulpit itself is destroyed.
    void TearDown() override
    {
        TOZarzadzanieSledzeniem::UstawFabryke(kPodgladParametrow, {});
        LiveFleetTest::TearDown();
        velmo::setDesktopControl(nullptr);
        velmo::setKeySynth(nullptr);
    }
    // Both timers of the window for n half-second ticks.
    void tiki(TOSledzenieMapaZewnetrzna &w, int n)
    {
        for (int i = 0; i < n; ++i) {
            w.TiRefreshTimer();
            // Looked at after the refresh, which may itself have started or stopped this timer
            // within the same tick.
            if (w.TiMapy.isActive())
                w.TiMapyTimer();
        }
    }

    const QSize ekran{1280, 1024};
    TParametryAnimacji par;
    TSledzenieKlawiszowe::TKonfiguracja konf;
    std::unique_ptr<velmo::FakeDesktop> pulpit;
};

} // namespace

TEST_F(SledzenieNaMapieE2e, TheFollowedVehicleIsFoundPaintedAndExportedAgainNearTheEdge)
{
    const auto &fleet = server->fleet();
    OknoSledzenia *o = z->NowyPodgladParametrow();
    auto *okno = dynamic_cast<TOSledzenieMapaZewnetrzna *>(o);
    ASSERT_NE(okno, nullptr);
    okno->WybierzWszystkie();
    TSledzenieMapaZewnetrznaLogika &d = okno->Dane();
    ASSERT_EQ(d.LiczbaPojazdow(), int(fleet.vehicles().size()));
    const fleetsim::VehicleSpec *jedzie = jadacy(40);
    ASSERT_NE(jedzie, nullptr);
    // PojazdWiersza counts rows from 1 and the table from 0, so the vehicle of row 3 is selected
    // as 2.
    for (int n = 1; n <= d.LiczbaPojazdow(); ++n)
        if (d.PojazdWiersza(n)->Id == jedzie->id)
            okno->Ekran->selectRow(n - 1);
    // The click comes after the row selection, because following starts with the vehicle of the
    // current row.
    okno->sbAnim1->click();
    ASSERT_TRUE(okno->sbAnim1->isChecked());
    TSledzenieKlawiszowe &sl = okno->Sledzenie();
    ASSERT_EQ(sl.Sledzony, jedzie->id);

    // the program started, the frame imported and found within a few seconds
    for (int i = 0; i < 60 && !(sl.Stan == 3 && sl.Ramka.Znaleziona()); ++i)
        tiki(*okno, 1);
    // The loop above also ends after 60 ticks, or 30 simulated seconds, without success, so both
    // conditions are checked again here.
    ASSERT_EQ(sl.Stan, 3);
    ASSERT_TRUE(sl.Ramka.Znaleziona());
    EXPECT_EQ(pulpit->starts(), 1);
    EXPECT_EQ(pulpit->imports(), 1);
    const auto e = fleet.currentEvent(jedzie->index, simNow);
    ASSERT_TRUE(e);
    EXPECT_NEAR(sl.SrodekSzer, e->Szerokosc, 2e-4);
    EXPECT_NEAR(sl.SrodekDl, e->Dlugosc, 2e-4);
    ASSERT_EQ(pulpit->importedTrack().size(), 5u);
    // The third point is the corner with the higher latitude and longitude. A centre at 52.40,
    // 16.90 puts it at 52.41, 16.95, so the whole frame spans 0.02 by 0.10 degrees.
    EXPECT_NEAR(pulpit->importedTrack()[2].x(), sl.SrodekSzer + 0.01, 1e-5);
    EXPECT_NEAR(pulpit->importedTrack()[2].y(), sl.SrodekDl + 0.05, 1e-5);
    // the found frame is where the program drew the exported corners
    const QPoint lg = pulpit->mapPoint(sl.SrodekSzer + 0.01, sl.SrodekDl - 0.05);
    const QPoint o0 = par.ObszarRoboczy.topLeft();
    // The frame is kept relative to the work area while mapPoint gives screen coordinates, hence
    // the added origin. One pixel of difference in one direction is accepted.
    EXPECT_LE((QPoint(sl.Ramka.Lewa, sl.Ramka.Gora) + o0 - lg).manhattanLength(), 1);

    // every vehicle inside the safe area is painted at the point of its simulated position
    int namalowane = 0;
    for (const auto &el : sl.PozycjePojazdow()) {
        // Vehicles outside the safe area carry no marker to compare, so they are passed over.
        if (!sl.WObszarzeBezpiecznym(el.X, el.Y))
            continue;
        const fleetsim::VehicleSpec *v = nullptr;
        for (const auto &x : fleet.vehicles())
            if (x.id == el.Id)
                v = &x;
        ASSERT_NE(v, nullptr);
        const auto ev = fleet.currentEvent(v->index, simNow);
        ASSERT_TRUE(ev);
        const QPoint p = pulpit->mapPoint(ev->Szerokosc, ev->Dlugosc);
        EXPECT_LE((p - QPoint(el.X, el.Y)).manhattanLength(), 3) << el.Id;
        // A point 60 pixels right of and 20 below the position falls inside the label's
        // background. The mask drops the alpha byte, leaving only the colour to compare.
        EXPECT_EQ(pulpit->screen().pixel(el.X + 60, el.Y + 20) & 0xffffff,
                  qRgb(249, 243, 217) & 0xffffff)
                << "the label box of " << el.Id;
        ++namalowane;
    }
    // Guards against a loop that skipped all vehicles and so proved nothing.
    EXPECT_GE(namalowane, 1);

    // the vehicle drives on: minute by minute until it nears the edge and a new frame goes out
    for (int minuta = 0; minuta < 90 && sl.Eksporty < 2; ++minuta) {
        simNow = simNow + 1.0 / 1440;
        odpytaj();
        // Ten ticks give the window five seconds of its own time after each simulated minute to
        // react to the new position.
        tiki(*okno, 10);
    }
    ASSERT_EQ(sl.Eksporty, 2) << "a new export once the vehicle left the safe area";
    // The import count is part of the condition because state 3 with a found frame could still be
    // left over from the first export.
    for (int i = 0; i < 60 && !(sl.Stan == 3 && pulpit->imports() == 2 && sl.Ramka.Znaleziona());
         ++i)
        tiki(*okno, 1);
    EXPECT_EQ(pulpit->imports(), 2);
    const TRekPodgladuPojazdu *p = d.Pojazd(jedzie->id);
    // The first point is the corner with the lower latitude, 0.01 under the centre. The tolerance
    // is a tenth of that distance, enough to tell that the new frame lies around the vehicle's
    // present position.
    EXPECT_NEAR(pulpit->importedTrack()[0].x(),
                Robocze::DDMMNaStopnie(p->Stan.SzerokoscDDMM(), p->Stan.SzerokoscUlamek()) - 0.01,
                1e-3);
    okno->close();
}

TEST_F(SledzenieNaMapieE2e, TheNoteEntryOpensTheNoteOfTheCurrentRowsVehicleWhereTheProgramHasIt)
{
    const auto &fleet = server->fleet();
    OknoSledzenia *o = z->NowyPodgladParametrow();
    auto *okno = dynamic_cast<TOSledzenieMapaZewnetrzna *>(o);
    ASSERT_NE(okno, nullptr);
    okno->WybierzWszystkie();
    TSledzenieMapaZewnetrznaLogika &d = okno->Dane();
    ASSERT_GE(d.LiczbaPojazdow(), 3);
    QAction *notatka = nullptr;
    // The entry is found by its object name, so the test does not depend on the caption.
    for (QAction *a : okno->Menu->actions())
        if (a->objectName() == QLatin1String("NotatkaPojazdu"))
            notatka = a;
    ASSERT_NE(notatka, nullptr);

    // A reference to the program-wide hook, with the earlier value copied below so that it can be
    // put back.
    auto &hak = velmo::sledzenie::hakiOkienNW().notatkaPojazdu;
    const auto bylo = hak;
    // without the note in the program the entry is disabled
    hak = {};
    // The menu is never opened. Sending the signal by hand is enough, since the entry's enabled
    // state is worked out in answer to it.
    Q_EMIT okno->Menu->aboutToShow();
    EXPECT_FALSE(notatka->isEnabled());

    std::vector<std::int32_t> otwarte;
    hak = [&](std::int32_t sn) { otwarte.push_back(sn); };
    Q_EMIT okno->Menu->aboutToShow();
    EXPECT_TRUE(notatka->isEnabled());
    okno->Ekran->selectRow(2);
    notatka->trigger();
    // Put back before the checks: the lambda refers to the local list, and a failing ASSERT would
    // otherwise leave the hook pointing to a list that no longer exists.
    hak = bylo;
    ASSERT_EQ(otwarte.size(), 1u);
    // The hook receives the vehicle's SN, not its id. Selected index 2 is row 3.
    EXPECT_EQ(otwarte[0], d.PojazdWiersza(3)->SN);
    bool zFloty = false;
    for (const auto &v : fleet.vehicles())
        zFloty |= v.sn == otwarte[0];
    EXPECT_TRUE(zFloty);
}
