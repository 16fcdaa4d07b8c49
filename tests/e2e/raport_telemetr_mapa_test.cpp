// The telemetry-on-map window against the emulator and the scripted desktop: a simulated
// vehicle-day read by the detailed report, a range of its positions sent to the outside map
// program, which is started, docked, made to import the track by keystrokes and shows it; the
// imported points are the report's positions of that period.
#include "core/MakraKlawiszy.h"
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "e2e/BlockCacheE2eSupport.h"
#include "events/DostepBDZ.h"
#include "maps/PlikPCX5.h"
#include "platform/FakeDesktop.h"
#include "reporting/detail/RaportSzczegolowy.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/ui/detail/RaportSzczegolowy.h"
#include "reporting/ui/detail/RaportSzczegolowy_Opcje.h"
#include "reporting/ui/detail/RaportTelemetrMapa.h"
#include "reporting/ui/output/ReportGridView.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

constexpr double kSecond = 1.0 / 86400;

class TelemetriaNaMapieE2e : public velmo::test::BlockCacheServerTest
{
protected:
    void SetUp() override
    {
        BlockCacheServerTest::SetUp();

        // the outside program as config.cfg names it, and the desktop it runs on
        auto &c = g.ConfigCfg;
        c.ZewMapa1_Rodzaj.clear();
        c.ZewMapa1_Okno = QStringLiteral("Mapa Polski");
        c.ZewMapa1_PlikEXE = QStringLiteral("mapa");
        c.ZewMapa1_PlikEksportu = dir.file("sciezkap.trk");
        c.ZewMapa1_OknoImportu = QStringLiteral("Import ścieżki");
        c.ZewMapa1_KLAWImportStart = QStringLiteral("{tab}i");
        c.ZewMapa1_KLAWImportOK = QStringLiteral("o");
        c.ZewMapa1_KLAWImportSTER = QStringLiteral("{enter}");
        velmo::FakeDesktop::MapProgram m;
        m.commandLine = c.ZewMapa1_PlikEXE;
        m.mainTitle = c.ZewMapa1_Okno;
        m.importTitle = c.ZewMapa1_OknoImportu;
        m.importStart = velmo::parseKeyMacro(c.ZewMapa1_KLAWImportStart, true);
        m.importOk = velmo::parseKeyMacro(c.ZewMapa1_KLAWImportOK, true);
        m.pollsUntilWindow = 2;
        pulpit = std::make_unique<velmo::FakeDesktop>(QSize(1280, 1024), m);
        velmo::setDesktopControl(pulpit.get());
        velmo::setKeySynth(pulpit.get());
    }
    void TearDown() override
    {
        velmo::setDesktopControl(nullptr);
        velmo::setKeySynth(nullptr);
        BlockCacheServerTest::TearDown();
    }
    std::unique_ptr<velmo::FakeDesktop> pulpit;
};

} // namespace

TEST_F(TelemetriaNaMapieE2e, ARangeOfTheSimulatedDayIsImportedByTheOutsideProgram)
{
    const auto &v = vehicle(0);
    const TDateTime od = kDay - 1, do_ = kDay - 1 + 86399 * kSecond;
    TORaportSzczegolowy raport;
    raport.Logika().Czytnik().ustawCache(cache.get());
    raport.Komunikat = [](const QString &, const QString &) {
    };
    ASSERT_TRUE(EV_RaportOgolny::PokazRaportSzczegolowy(v.id, od, do_));
    const TORaportSzczegolowyDane &d = raport.Logika().Dane();
    ASSERT_GT(d.Pozycje.size(), 40u);

    TORaportTelemetrMapaLogika::TUslugi u;
    u.czekaj = [](int) {
    };
    TORaportTelemetrMapa okno(nullptr, u);
    // the report's map button with the outside map chosen opens the window
    raport.OknoTelemetrii = [&okno](TORaportSzczegolowy &r) {
        okno.Otworz(r, false);
    };
    raport.Logika().TrasyZewnetrzne = true;
    raport.PrzygotujWidok();
    ASSERT_TRUE(okno.isVisible());
    okno.TiMapy->stop(); // the test drives the import driver's ticks itself
    if (okno.cbKazdeZdarzenie->isChecked())
        okno.cbKazdeZdarzenie->click();
    ASSERT_FALSE(raport.Opcje->cbKazdeZdarzenie->isChecked());
    TORaportTelemetrMapaLogika &l = okno.Logika();
    ASSERT_EQ(l.LiczbaPozycji(), int(d.Pozycje.size()));

    // rows 20..35 dragged, sent with the report's filter minutes
    l.ZakresPozycji = {-1, -1};
    l.MyszDol(false, 20);
    for (int w = 21; w <= 35; ++w)
        l.MyszNadWierszem(false, w);
    l.MyszGora(false);
    okno.Button1->click();
    EXPECT_EQ(pulpit->starts(), 1);
    ASSERT_EQ(l.KrokImportu, 1);
    for (int i = 0; i < 40 && l.KrokImportu != 0; ++i)
        okno.TiMapyTimer();
    EXPECT_EQ(l.KrokImportu, 0);
    ASSERT_EQ(pulpit->imports(), 1);
    // the outside window stands docked to the right of the telemetry window
    const QRect mapa = pulpit->windowRect(pulpit->findWindow(g.ConfigCfg.ZewMapa1_Okno));
    EXPECT_EQ(mapa.left(), okno.frameGeometry().right() + 1);
    EXPECT_FALSE(pulpit->findWindow(g.ConfigCfg.ZewMapa1_OknoImportu));

    // the report's events of the period, one point per place, then the end marker's twelve
    const TDateTime poczatek = d.Pozycje[19].Czas;
    const TDateTime koniec = d.Pozycje[34].Czas + raport.MinutyFiltra() * 60 * kSecond;
    std::vector<QPointF> oczekiwane;
    QByteArray ostatni;
    for (const TRekZdarzenieStare &r : *d.Zdarzenia) {
        if (r.Czas() < poczatek || r.Czas() > koniec)
            continue;
        if (!r.SzerokoscDDMM() && !r.SzerokoscUlamek() && !r.DlugoscDDMM() && !r.DlugoscUlamek())
            continue;
        const double s = Robocze::DDMMNaStopnie(r.SzerokoscDDMM(), r.SzerokoscUlamek());
        const double dl = Robocze::DDMMNaStopnie(r.DlugoscDDMM(), r.DlugoscUlamek());
        const QByteArray tekst = PCX5::TekstSzerokosci(s) + PCX5::TekstDlugosci(dl);
        if (tekst == ostatni)
            continue;
        ostatni = tekst;
        oczekiwane.emplace_back(s, dl);
    }
    ASSERT_GT(oczekiwane.size(), 5u);
    const std::vector<QPointF> &sciezka = pulpit->importedTrack();
    ASSERT_EQ(sciezka.size(), oczekiwane.size() + 12);
    for (std::size_t i = 0; i < oczekiwane.size(); ++i) {
        EXPECT_NEAR(sciezka[i].x(), oczekiwane[i].x(), 1e-5) << i;
        EXPECT_NEAR(sciezka[i].y(), oczekiwane[i].y(), 1e-5) << i;
    }
    // the marker lies around the last point
    EXPECT_NEAR(sciezka[oczekiwane.size()].x(), oczekiwane.back().x() + 0.004, 1e-4);
    okno.close();
}
