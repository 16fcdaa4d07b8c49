// The one-vehicle operation report against the emulator: a simulated working day read through the
// older event access (the block cache filled from the emulator) gives, between its first and its
// last ignition row, a stay row per stop, drive rows per drive with the drive's distance and
// speeds, and a refuelling row per simulated refuel with its litres; the "Ogólne" figures follow
// the day's record; both export files hold the tables' texts line by line; the printout goes to a
// PDF through the text printer.
#include "core/Cp1250.h"
#include "core/RoboczeLiczby.h"
#include "e2e/BlockCacheE2eSupport.h"
#include "events/DostepBDZ.h"
#include "fleetsim/FleetServer.h"
#include "reporting/output/Drukara.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/vehicleoperation/RaportEksploatacji.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSecond = 1.0 / 86400;
using R = TRaportEksploatacji;

class OneVehicleOperationReportE2e : public velmo::test::BlockCacheServerTest
{
protected:
    // the lines of a written file without their CR LF
    QList<QByteArray> linie(const QString &plik)
    {
        QFile f(plik);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> l = f.readAll().split('\n');
        EXPECT_EQ(l.takeLast(), QByteArray());
        for (QByteArray &x : l) {
            EXPECT_TRUE(x.endsWith('\r'));
            x.chop(1);
        }
        return l;
    }
};

TEST_F(OneVehicleOperationReportE2e, ASimulatedDayFollowsTheSimulation)
{
    // a vehicle with a refuel on a past working day, without a night tour, a data gap, a door
    // input or halts, so that each stop is one stay and each drive one stretch of running
    int vi = -1, day = 0;
    // the company cars refuel every week or so: a month back finds one
    for (int d = kDay - 30; d < kDay && vi < 0; ++d)
        for (int v = 0; v < 6 && vi < 0; ++v) {
            const fleetsim::VehicleSpec &s = vehicle(v);
            const fleetsim::DayTruth t = server->fleet().truth(v, d);
            const fleetsim::DayTruth before = server->fleet().truth(v, d - 1);
            if (t.working && !t.night && !before.night && t.gaps.empty() && !t.refuels.empty()
                && !s.doorInput && !s.halts && !s.fuelLosses && t.drives.size() >= 2) {
                vi = v;
                day = d;
            }
        }
    ASSERT_GE(vi, 0) << "no fitting vehicle-day in the simulation";
    const fleetsim::VehicleSpec &v = vehicle(vi);
    const fleetsim::DayTruth t = server->fleet().truth(vi, day);

    R r;
    r.Dostep().ustawCache(cache.get());
    r.Parametry.UstawDomyslne();
    r.Parametry.AnalizaPredkosci = 0; // speed excesses would cut the drives
    r.Od = day;
    r.Do = day + 86399 * kSecond;
    r.Wyznacz(v.id);
    EXPECT_FALSE(r.Obliczanie);
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    ASSERT_FALSE(r.Wiersze.empty());
    ASSERT_EQ(r.Wiersze.back()->Rodzaj, R::Suma);

    const auto near = [](double a, double b, double s) {
        return std::abs(a - b) < s * kSecond;
    };
    const auto czas = [](const TRekWierszEksploatacji &w, bool koniec) {
        const TRekZdarzenieStare *z = koniec ? w.ZdarzenieKoniec : w.ZdarzenieStart;
        return z ? z->Czas() : 0.0;
    };
    // every stop: stays from where the engine is stopped (a few minutes after the stop begins)
    // to where it is started again (a few minutes before the drive begins), a refuel row inside
    for (const fleetsim::StopTruth &st : t.stops) {
        std::int64_t sekund = 0;
        double poczatek = 0, koniec = 0;
        for (const auto &w : r.Wiersze) {
            if (w->Rodzaj != R::Postoj || czas(*w, false) < st.start - 300 * kSecond
                || czas(*w, true) > st.end + 300 * kSecond)
                continue;
            if (poczatek == 0)
                poczatek = czas(*w, false);
            koniec = czas(*w, true);
            sekund += w->CzasTrwania;
        }
        EXPECT_TRUE(near(poczatek, st.start, 300)) << "stop at " << st.start;
        EXPECT_TRUE(near(koniec, st.end, 600)) << "stop at " << st.start << " ends " << koniec;
        EXPECT_NEAR(double(sekund), (koniec - poczatek) * 86400, 1.0);
    }
    // every drive: running rows with its distance and plausible speeds
    for (const fleetsim::DriveTruth &dr : t.drives) {
        std::int64_t metrow = 0, sekund = 0;
        int vmax = 0;
        for (const auto &w : r.Wiersze) {
            if ((w->Rodzaj != R::Praca && w->Rodzaj != R::Mieszany)
                || czas(*w, false) < dr.start - 900 * kSecond
                || czas(*w, true) > dr.end + 300 * kSecond)
                continue;
            metrow += w->Dystans;
            sekund += w->CzasTrwania;
            vmax = std::max(vmax, w->VMax);
            EXPECT_GE(w->VMax, w->VSrednia);
            EXPECT_GE(w->VSrednia, 0);
        }
        EXPECT_NEAR(double(metrow), double(dr.distanceM), 0.01 * double(dr.distanceM) + 50)
                << "drive at " << dr.start;
        ASSERT_GT(sekund, 0) << "drive at " << dr.start;
        EXPECT_GT(vmax, 0);
        EXPECT_GE(vmax, int(double(dr.distanceM) * 3.6 / double(sekund)));
    }
    // every refuel: a refuelling row with its litres
    for (const fleetsim::RefuelTruth &tk : t.refuels) {
        const auto w = std::find_if(r.Wiersze.begin(), r.Wiersze.end(), [&](const auto &x) {
            return x->Rodzaj == R::Tankowanie && near(czas(*x, true), tk.time, 300);
        });
        ASSERT_NE(w, r.Wiersze.end()) << "refuel at " << tk.time;
        EXPECT_NEAR((*w)->Zatankowano, tk.litres, 0.05 * tk.litres + 1);
    }
    const std::size_t tankowan
            = std::size_t(std::count_if(r.Wiersze.begin(), r.Wiersze.end(),
                                        [](const auto &x) { return x->Rodzaj == R::Tankowanie; }));
    EXPECT_EQ(tankowan, t.refuels.size());

    // "Ogólne": the day's distance, its drives over 5 km, its stays
    const TRekWierszEksploatacji &s = *r.Wiersze.back();
    EXPECT_NEAR(double(s.Dystans), double(t.distanceM), 0.01 * double(t.distanceM) + 100);
    const auto liczba = [](std::size_t n) {
        return QString::number(n);
    };
    const std::size_t jazd = std::size_t(std::count_if(
            t.drives.begin(), t.drives.end(), [](const auto &d) { return d.distanceM > 5000; }));
    EXPECT_EQ(r.Biezace.Teksty[8], liczba(jazd));
    // the stops of the day, the night before the first drive and the evening after the last, and
    // a refuel's stop cut in two by its refuelling row
    EXPECT_EQ(r.Biezace.Teksty[9], liczba(t.stops.size() + 2 + t.refuels.size()));
    EXPECT_EQ(r.Biezace.Teksty[5], QString::fromLatin1(Robocze::DystansTekstKm(s.Dystans)));
    EXPECT_EQ(r.Biezace.Teksty[17], liczba(t.refuels.size()));
    EXPECT_EQ(r.Biezace.Teksty[36], liczba(t.ignitionOnCount));

    // both export files, line by line
    const QString szcz = dir.file(QStringLiteral("eksploatacja.txt"));
    const QString ogol = dir.file(QStringLiteral("eksploatacja_ogolne.txt"));
    ASSERT_TRUE(r.Eksportuj(szcz, true));
    ASSERT_TRUE(r.Eksportuj(ogol, false));
    const QList<QByteArray> a = linie(szcz);
    const std::vector<int> kolumny = r.KolumnyWidoczne();
    ASSERT_EQ(a.size(), qsizetype(r.Wiersze.size()) + 1);
    QStringList tytuly;
    for (int k : kolumny)
        tytuly << r.NazwaKolumny(k);
    EXPECT_EQ(velmo::fromCp1250(a[0]), tytuly.join(u';'));
    for (std::size_t i = 0; i < r.Wiersze.size(); ++i) {
        QStringList pola;
        for (int k : kolumny)
            pola << r.TekstKomorki(*r.Wiersze[i], k);
        EXPECT_EQ(velmo::fromCp1250(a[qsizetype(i) + 1]), pola.join(u';')) << i;
    }
    const QList<QByteArray> b = linie(ogol);
    ASSERT_EQ(b.size(), 31 + 2 + 14);
    for (int i = 0; i <= 30; ++i)
        EXPECT_EQ(velmo::fromCp1250(b[i]),
                  r.KomorkaOgolne(i, 0).Tekst + u';' + r.KomorkaOgolne(i, 1).Tekst);
    EXPECT_TRUE(b[31].isEmpty());
    EXPECT_TRUE(b[32].isEmpty());
    for (int i = 0; i <= 13; ++i) {
        QStringList pola;
        for (int k = 0; k < 4; ++k)
            pola << r.KomorkaLicznikow(i, k).Tekst;
        EXPECT_EQ(velmo::fromCp1250(b[33 + i]), pola.join(u';'));
    }

    // the printout through the text printer into a PDF
    TODrukara drukara;
    ODrukara = &drukara;
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = dir.file(QStringLiteral("eksploatacja.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(300);
    ui->setPrinter(&printer);
    TODrukowanieTekstowe druk;
    r.DoWydruku(druk, true);
    ASSERT_TRUE(druk.Rozpocznij(true));
    druk.Tytul = r.Tekst("dial8", "Raport eksploatacji: ") + QString::fromStdString(v.name);
    druk.Drukuj();
    ODrukara = nullptr;
    ui->setPrinter(nullptr);
    const velmo::test::PdfContents c = velmo::test::readPdf(pdf);
    ASSERT_GE(c.pageCount, 1);
    EXPECT_TRUE(c.pageHas(0, druk.Tytul));
}

} // namespace
