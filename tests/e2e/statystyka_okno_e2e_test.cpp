// The statistics window against the emulator: a fast "Wyznacz" over a past period of several
// vehicles (the days downloaded on queue 1, computed by the fleet runner) against the
// simulation's truth and the operation report of the same period; the unattended outputs; a
// download-only run with "Przelicz" that has the server recalculate and computes nothing.
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "e2e/ReportE2eSupport.h"
#include "fleetsim/Invoices.h"
#include "platform/ProgramFolder.h"
#include "reporting/ui/statistics/EV_RaportStatystyczny.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

using namespace EV_RStat_Obliczenia;

namespace {

constexpr double kSekunda = 1.0 / 86400;

class RStatE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 6; }

    // The window over the whole fleet with the vehicle base's names and input descriptions.
    std::unique_ptr<TOEV_RaportStatystyczny> okno()
    {
        auto w = std::make_unique<TOEV_RaportStatystyczny>();
        const auto &vehicles = server->fleet().vehicles();
        w->Raport().DanePojazdu = [&vehicles](std::int32_t id) {
            TDanePojazdu d;
            for (const fleetsim::VehicleSpec &v : vehicles)
                if (v.id == id) {
                    d.Nazwa = QString::fromStdString(v.name);
                    d.StawkaWebasto = 24;
                    d.StawkaAgregatu = 30;
                    d.OpisyWejsc[0].Nazwa = QStringLiteral("Zapłon");
                    if (v.webasto)
                        d.OpisyWejsc[2].Nazwa = QStringLiteral("WEBASTO on");
                    if (v.generator)
                        d.OpisyWejsc[3].Nazwa = QStringLiteral("AGREGAT on");
                }
            return d;
        };
        w->Watki = 3;
        std::vector<std::int32_t> ids;
        for (const fleetsim::VehicleSpec &v : vehicles)
            ids.push_back(v.id);
        w->UstawPojazdy(ids);
        return w;
    }

    void wyznacz(TOEV_RaportStatystyczny &w)
    {
        w.Zakonczono = false;
        w.bSzybkoClick();
        ASSERT_TRUE(velmo::test::waitPumping([&w] { return w.Zakonczono; }, 180000));
    }

    const TRekEkran *wiersz(TOEV_RaportStatystyczny &w, std::int32_t id)
    {
        for (const auto &r : w.Raport().Wiersze)
            if (r->IdPojazdu == id)
                return r.get();
        return nullptr;
    }
};

} // namespace

TEST_F(RStatE2e, AFastRunOfTheFleetEqualsTheTruthAndTheOperationReport)
{
    // Monday to Friday of the week before the emulator's today
    const int first = kDzien - 8, last = kDzien - 4;
    const double od = first, doKonca = last + 86399 * kSekunda;
    const auto &fleet = server->fleet();
    velmo::ustawCzyJestPojazdSN([&fleet](std::int32_t sn) { return fleet.bySn(sn) != nullptr; });
    {
        TOBXML_FakTank t;
        ASSERT_EQ(t.PobierzOkno(first - 1, last + 1, false), 200);
        ASSERT_TRUE(t.Zapisz());
    }
    // a holiday for every vehicle on the period's second day
    ASSERT_TRUE(dir.write("BazyXML/DniSpec.xml",
                          "\r\n<DZIENSPC>\r\n\t<SN>1</SN>\r\n\t<DATA>"
                                  + Robocze::DataTekst(first + 1)
                                  + " 00:00:00</DATA>\r\n\t<XID>5</XID>\r\n\t<S_TYP>"
                                  + velmo::toCp1250(QStringLiteral("Święto"))
                                  + "</S_TYP>\r\n\t<S_RDJ>x</S_RDJ>\r\n\t<I_ILD>1</I_ILD>\r\n\t"
                                    "<I_KLN>9</I_KLN>\r\n\t<I_KLT>8</I_KLT>\r\n</DZIENSPC>"));
    auto w = okno();
    w->Raport().Opcje.Rekord.ustawPrzelacznik(TRekOpcjeRStat::WyswPodsOkr, true);
    w->UstawOkres(od, doKonca);
    const std::size_t przed = downloads();
    wyznacz(*w);
    EXPECT_GT(downloads(), przed);
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    ASSERT_EQ(w->Obliczone(), liczbaPojazdow());

    int porownane = 0, zWebasto = 0, zFakturami = 0;
    for (int vi = 0; vi < liczbaPojazdow(); ++vi) {
        const fleetsim::VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];
        const TRekEkran *r = wiersz(*w, v.id);
        ASSERT_NE(r, nullptr);
        const TRekEV_PodsumowanieOgolne &s = r->Podsumowanie;
        const fleetsim::PeriodFigures f = fleet.figures(vi, od, doKonca);
        EXPECT_NEAR(s.Dystans(), double(f.distanceM), 1000) << v.name;
        EXPECT_NEAR(s.CzasJazdy() * 86400, f.drivingSeconds, 120) << v.name;
        EXPECT_NEAR(s.CzasZaGranica() * 86400, f.abroadSeconds, 120) << v.name;

        int tankowania = 0, gaps = 0;
        double litry = 0, faktury = 0, webasto = 0, vmax = 0;
        for (int d = first; d <= last; ++d) {
            const auto day = fleet.day(vi, d);
            for (const fleetsim::RefuelTruth &t : day->truth.refuels) {
                ++tankowania;
                litry += t.litres;
            }
            for (const fleetsim::InputOnTruth &t : day->truth.webastoOn)
                webasto += t.end - t.start;
            gaps += int(day->truth.gaps.size());
            for (const fleetsim::EventRecord &e : day->events)
                vmax = std::max<double>({vmax, double(e.VMax), double(e.Predkosc)});
        }
        EXPECT_EQ(s.LiczbaTankowan(), tankowania) << v.name;
        EXPECT_NEAR(s.Tankowania(), litry, 2.0 * tankowania + 0.1) << v.name;
        // the emulator's invoices of the vehicle dated in the period: one for every refuel, and
        // now and then one without a refuel
        const std::vector<fleetsim::InvoiceTruth> fv
                = fleetsim::simulatedInvoices(fleet, {vi}, od, doKonca, last + 2);
        for (const fleetsim::InvoiceTruth &fak : fv)
            faktury += fak.litres;
        zFakturami += int(fv.size());
        EXPECT_EQ(s.Serwer148(), int(fv.size())) << v.name;
        EXPECT_NEAR(s.Serwer96(), faktury, 0.02 * double(fv.size()) + 0.01) << v.name;
        EXPECT_NEAR(s.MaxPredkosc(), vmax, 1) << v.name;
        // a gap of the data lowers the percentage (a short one may round to 100)
        if (gaps == 0)
            EXPECT_EQ(s.ProcentDanych(), 100) << v.name;
        else
            EXPECT_GE(s.ProcentDanych(), 90) << v.name;
        if (v.webasto) {
            ++zWebasto;
            EXPECT_EQ(r->NumerWebasto, 3);
            EXPECT_NEAR(s.StatystykaWejscia(3).CzasWlaczenia * 1440, webasto * 1440, 1.0) << v.name;
        }
        ++porownane;
    }
    EXPECT_EQ(porownane, liczbaPojazdow());
    // the holiday's group rows follow their vehicles: the holiday and the other days
    int grupy = 0;
    for (const EV_RStat_Raport::TRekWierszStat &x : w->Raport().Siatka)
        if (x.Grupa >= 0) {
            const TRekEkran &v = *w->Raport().Wiersze[std::size_t(x.Pojazd)];
            const QString n = velmo::fromCp1250(v.Grupy[std::size_t(x.Grupa)]->NazwaGrupy());
            EXPECT_TRUE(n == QStringLiteral("Święto: x") || n == QStringLiteral("Standard"))
                    << n.toStdString();
            ++grupy;
        }
    EXPECT_GE(grupy, liczbaPojazdow());
    EXPECT_GT(zWebasto, 0);
    EXPECT_GT(zFakturami, 0);

    // the operation report of one vehicle over the same period gives the same figures
    const int vi = workingOn(first, last);
    ASSERT_GE(vi, 0);
    TOEV_RaportOgolny op;
    compute(op, vi, od, doKonca);
    const TRekEkran *r = wiersz(*w, fleet.vehicles()[std::size_t(vi)].id);
    EXPECT_EQ(r->Podsumowanie.Dystans(), op.raport().Podsumowanie.Dystans());
    EXPECT_NEAR(r->Podsumowanie.CzasJazdy(), op.raport().Podsumowanie.CzasJazdy(), kSekunda);

    // the unattended outputs write "Statystyka" while another page is active
    w->Strony()->setCurrentIndex(2);
    const QString pdf = velmo::programPath(QStringLiteral("Temp/Statystyka1.pdf"));
    const QString csv = velmo::programPath(QStringLiteral("Temp/Statystyka1.csv"));
    EXPECT_EQ(w->ZapiszPDFAuto(pdf), WynikEksportu::Zapisany);
    w->Strony()->setCurrentIndex(2);
    EXPECT_EQ(w->ZapiszCSVAuto(csv), WynikEksportu::Zapisany);
    g.PlikEksportuAuto.clear();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tekst = f.readAll();
    // the headings, then every grid row: the vehicles and their group rows
    EXPECT_EQ(tekst.count('\n'), qsizetype(w->Raport().Siatka.size()) + 1);
    EXPECT_TRUE(tekst.contains(QByteArray::fromStdString(fleet.vehicles()[0].name)));
    EXPECT_TRUE(QFile(pdf).size() > 1000);
}

TEST_F(RStatE2e, ADownloadOnlyRunWithPrzeliczRecalculatesOnTheServerAndComputesNothing)
{
    auto w = okno();
    w->UstawOkres(kDzien - 2, kDzien - 1 + 86399 * kSekunda);
    w->TylkoPobranie = true;
    w->cbPrzelicz()->setChecked(true);
    wyznacz(*w);
    EXPECT_EQ(server->log().entriesFor("WyznaczEventyDlaWieluPojazdow").size(), 1u);
    EXPECT_FALSE(w->cbPrzelicz()->isChecked());
    EXPECT_FALSE(w->TylkoPobranie);
    EXPECT_EQ(w->Obliczone(), 0);
    for (const auto &r : w->Raport().Wiersze)
        EXPECT_EQ(r->Podsumowanie.Dystans(), 0);
}
