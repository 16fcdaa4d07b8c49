// The one-vehicle operation report window against the emulator, opened through the main
// window's command: a simulated working day of a vehicle chosen in the window gives, after
// "Wyznacz", a stay row per stop, drive rows with each drive's distance and a refuelling row per
// simulated refuel on "Szczegóły"; "Ogólne" shows the day's distance, its drives over 5 km and its
// stays; both pages are exported through the window as the tables show them, and the page is
// printed into a PDF through the print options and the text printer.
#include "core/Cp1250.h"
#include "core/RoboczeLiczby.h"
#include "core/StartupSequence.h"
#include "e2e/BlockCacheE2eSupport.h"
#include "events/DostepBDZ.h"
#include "fleetsim/FleetServer.h"
#include "reporting/output/Drukara.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/output/RPObszarowConfDruk.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/vehicleoperation/RaportEksploatacji.h"
#include "reporting/vehicleoperation/RaportEksploatacji.h"
#include "shell/ui/OGlowneVL.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSecond = 1.0 / 86400;
using R = TRaportEksploatacji;

class OperationReportWindowE2e : public velmo::test::BlockCacheServerTest
{
};

TEST_F(OperationReportWindowE2e, TheCommandOpensTheWindowOverASimulatedDay)
{
    // a working day with a refuel, without a night tour, gaps, door input or halts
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

    // the window's language file as the program installs it
    QFile lang(QStringLiteral(VELMO_BUILD_DIR "/lang/RaportEksploatacja.txt"));
    ASSERT_TRUE(lang.open(QIODevice::ReadOnly));
    QDir(dir.path()).mkpath(QStringLiteral("lang"));
    dir.write(QStringLiteral("lang/RaportEksploatacja.txt"), lang.readAll());

    velmo::StartupSequence sequence;
    sequence.setFactory("TORaportEksploatacji",
                        [] { return std::make_unique<TORaportEksploatacji>(); });
    sequence.createAll();
    auto m = std::make_unique<TOOGlowneVL>();
    m->creationHandler();
    m->BezLogowania();
    m->PokazJakPoStarcie();
    m->show();
    ASSERT_TRUE(m->PolecenieDostepne(QStringLiteral("Raporty.EksploatacjaStary")));
    ASSERT_TRUE(m->Uruchom(QStringLiteral("Raporty.EksploatacjaStary")));
    auto *w = qobject_cast<TORaportEksploatacji *>(sequence.object("TORaportEksploatacji"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w, ORaportEksploatacji);
    EXPECT_TRUE(w->isVisible());
    ASSERT_NE(m->PasekOkien().Wpis(w), nullptr);

    // the vehicle through the window's picker, the day in its controls
    w->WybierzPojazd = [&v] {
        return std::int32_t(v.id);
    };
    w->SpeedButton1Click();
    EXPECT_EQ(w->ePojazdNazwa->text(), QString::fromStdString(v.name));
    w->UstawOkres(day, day + 86399 * kSecond);
    R &r = w->Raport();
    r.Dostep().ustawCache(cache.get());
    r.Parametry.AnalizaPredkosci = 0; // speed excesses would cut the drives
    w->bWyznaczClick();
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    ASSERT_FALSE(r.Wiersze.empty());
    ASSERT_EQ(r.Wiersze.back()->Rodzaj, R::Suma);

    // "Szczegóły" as the table shows it
    velmo::grid::ReportTableModel &model = *w->Ekran->model();
    ASSERT_EQ(model.rowCount(), int(r.Wiersze.size()));
    const auto kolumna = [&](int numer) {
        const auto &k = model.columns();
        for (std::size_t i = 0; i < k.size(); ++i)
            if (k[i].id == numer)
                return int(i);
        return -1;
    };
    const auto tekst = [&](int wiersz, int numer) {
        return model.data(model.index(wiersz, kolumna(numer))).toString();
    };
    const auto czas = [](const TRekWierszEksploatacji &x, bool koniec) {
        const TRekZdarzenieStare *z = koniec ? x.ZdarzenieKoniec : x.ZdarzenieStart;
        return z ? z->Czas() : 0.0;
    };
    const auto near = [](double a, double b, double s) {
        return std::abs(a - b) < s * kSecond;
    };
    // every stop: stay rows from where the engine stops to where it starts again
    for (const fleetsim::StopTruth &st : t.stops) {
        int stays = 0;
        for (std::size_t i = 0; i < r.Wiersze.size(); ++i) {
            const auto &x = *r.Wiersze[i];
            if (x.Rodzaj == R::Postoj && czas(x, false) >= st.start - 300 * kSecond
                && czas(x, true) <= st.end + 300 * kSecond) {
                ++stays;
                EXPECT_EQ(tekst(int(i), 1), QStringLiteral("Postój"));
            }
        }
        EXPECT_GE(stays, 1) << "stop at " << st.start;
    }
    // every drive: its distance over the drive rows, the rows' distance cells as the table has it
    for (const fleetsim::DriveTruth &dr : t.drives) {
        std::int64_t metrow = 0;
        for (std::size_t i = 0; i < r.Wiersze.size(); ++i) {
            const auto &x = *r.Wiersze[i];
            if ((x.Rodzaj != R::Praca && x.Rodzaj != R::Mieszany)
                || czas(x, false) < dr.start - 900 * kSecond
                || czas(x, true) > dr.end + 300 * kSecond)
                continue;
            metrow += x.Dystans;
            EXPECT_EQ(tekst(int(i), 6), QString::fromLatin1(Robocze::DystansTekstKm(x.Dystans)));
        }
        EXPECT_NEAR(double(metrow), double(dr.distanceM), 0.01 * double(dr.distanceM) + 50)
                << "drive at " << dr.start;
    }
    // every refuel: a refuelling row with its litres
    for (const fleetsim::RefuelTruth &tk : t.refuels) {
        const auto x = std::find_if(r.Wiersze.begin(), r.Wiersze.end(), [&](const auto &y) {
            return y->Rodzaj == R::Tankowanie && near(czas(*y, true), tk.time, 300);
        });
        ASSERT_NE(x, r.Wiersze.end()) << "refuel at " << tk.time;
        EXPECT_NEAR((*x)->Zatankowano, tk.litres, 0.05 * tk.litres + 1);
        EXPECT_TRUE(tekst(int(x - r.Wiersze.begin()), 16).endsWith(u'l'));
    }

    // "Ogólne": the day's distance, its drives over 5 km and its stays in the general table
    velmo::grid::ReportTableModel &ogolne = *w->dgDane->model();
    const auto ogolny = [&](int wiersz) {
        return ogolne.data(ogolne.index(wiersz - 1, 1)).toString();
    };
    const TRekWierszEksploatacji &s = *r.Wiersze.back();
    EXPECT_NEAR(double(s.Dystans), double(t.distanceM), 0.01 * double(t.distanceM) + 100);
    EXPECT_EQ(ogolny(2), QString::fromLatin1(Robocze::DystansTekstKm(s.Dystans)));
    const std::size_t jazd = std::size_t(std::count_if(
            t.drives.begin(), t.drives.end(), [](const auto &d) { return d.distanceM > 5000; }));
    EXPECT_EQ(ogolny(12), QString::number(jazd));
    EXPECT_EQ(ogolny(13), QString::number(t.stops.size() + 2 + t.refuels.size()));

    // both pages exported through the window, line for line as the tables show them
    for (bool szczegoly : {true, false}) {
        SCOPED_TRACE(szczegoly);
        w->PokazStrone(szczegoly);
        const QString plik
                = dir.file(szczegoly ? QStringLiteral("s.txt") : QStringLiteral("o.txt"));
        ui->queueSaveFile(plik);
        w->SpeedButton4Click();
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> linie = f.readAll().split('\n');
        EXPECT_TRUE(linie.takeLast().isEmpty());
        if (szczegoly) {
            ASSERT_EQ(linie.size(), qsizetype(r.Wiersze.size()) + 1);
            for (int i = 0; i < model.rowCount(); ++i) {
                QStringList pola;
                for (int c = 0; c < model.columnCount(); ++c)
                    pola << model.data(model.index(i, c)).toString();
                // the driver names hold "; ": quoted in the file, as one field
                const QString razem = pola.join(QString());
                if (!razem.contains(u';') && !razem.contains(u'"')) {
                    EXPECT_EQ(velmo::fromCp1250(linie[i + 1].chopped(1)), pola.join(u';')) << i;
                }
            }
        } else {
            ASSERT_EQ(linie.size(), 31 + 2 + 14);
            for (int i = 1; i <= 30; ++i)
                EXPECT_EQ(velmo::fromCp1250(linie[i].chopped(1)),
                          ogolne.data(ogolne.index(i - 1, 0)).toString() + u';' + ogolny(i));
        }
    }
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();

    // printed into a PDF: the print options confirmed, then the text printer
    TODrukara drukara;
    ODrukara = &drukara;
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = dir.file(QStringLiteral("eksploatacja.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(300);
    ui->setPrinter(&printer);
    ui->queuePrinterChoice(true);
    int opcji = 0;
    w->PokazDialog = [&opcji](QDialog &d) {
        if (auto *p = qobject_cast<TOParametryWydrukuRaportu *>(&d)) {
            ++opcji;
            p->bOKClick();
        }
        return true;
    };
    w->PokazStrone(true);
    w->SpeedButton5Click();
    ODrukara = nullptr;
    ui->setPrinter(nullptr);
    EXPECT_EQ(opcji, 1);
    const velmo::test::PdfContents c = velmo::test::readPdf(pdf);
    ASSERT_GE(c.pageCount, 1);
    EXPECT_TRUE(c.pageHas(0, r.Tekst("dial8", "Raport eksploatacji: ")
                                     + QString::fromStdString(v.name)));

    w->close();
    EXPECT_EQ(m->PasekOkien().Wpis(w), nullptr);
    m.reset();
    sequence.destroyAll();
}

} // namespace
