/*
 * Builds sample windows of the older eco-driving score and registers each under a name with
 * registerShot. Two of the four shots share ecoOldShotWindow, which makes up statistics rows,
 * grades every row with the report window's own calculator and hands both lists to the window, so
 * the shots differ only in the tab on top. The other two show the options dialog and the choice of
 * score components. The sample figures come from fixed tables and a running row number, with no
 * random part, so a repeated run starts from the same input.
 */
#include "ecodriving/ui/ecoold/EcoOldShots.h"

#include "ecodriving/ecoold/EDRComputation.h"
#include "ecodriving/ecoold/StyleJazdy.h"
#include "ecodriving/ui/ecoold/EV_EcoDriving_Opcje.h"
#include "ecodriving/ui/ecoold/EV_RaportEcoDriving.h"
#include "ecodriving/ui/ecoold/StyleJazdyWyborPunktacji.h"
#include "platform/ui/Shots.h"

#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// A calculator as a user leaves it after a while: a few measures off, weights spread.
void ecoOldShotSettings(TStyleCalculator &c)
{
    // The position in this table is the score index passed to GetScoreRecord, so inserting a value
    // shifts the weights of all later scores.
    const double weights[21] = {1.0, 1.0, 1.5, 1.2, 2.0, 0.8, 1.5, 1.5, 1.0, 0.5, 1.0,
                                0.7, 1.0, 1.0, 0.4, 0.4, 0.6, 0.6, 1.0, 1.0, 2.0};
    for (int i = 0; i < 21; ++i) {
        // The record is read, changed and written back, so its fields other than weight and
        // enabled keep what the calculator had.
        TScoreRecord m = c.GetScoreRecord(i);
        m.weight = weights[i];
        m.enabled = i != 11 && i != 13;
        c.SetScoreRecord(i, m);
    }
}

// The older eco-driving report over four vehicles and three days, as a computation leaves it:
// a row per vehicle, day and driver, the grades from the report's own grading.
TOEV_RaportEcoDriving *ecoOldShotWindow(int tab)
{
    auto *w = new TOEV_RaportEcoDriving;
    const TDateTime first = 46384; // Monday 2026-12-28
    // The end is 23:59:59 of the third day, which matches the three values of d in the loop below.
    w->UstawOkres(first, first + 2 + 86399.0 / 86400.0);
    TOEV_RaportEcoDriving::TWybranyPojazd p;
    p.Predkosci = {50, 70, 90};
    // Four equal entries with Id 0 are enough here: the rows carry their own SN and names and are
    // not looked up through this list.
    w->UstawPojazdy({p, p, p, p});
    struct Vehicle
    {
        const char *name;
        std::int32_t sn;
        int type;
        const char *drivers[2];
        int style; // 0 calm .. 2 aggressive
    };
    // A null second driver is skipped in the loop, so the table gives five vehicle and driver
    // pairs and, over three days, 15 rows.
    const Vehicle vehicles[] = {
            {"DW 4521K Scania R450", 4521, 12, {"Jan Kowalski", "Piotr Nowak"}, 0},
            {"PO 7Z113 Volvo FH", 7113, 12, {"Marek Wiśniewski", nullptr}, 2},
            {"WX 1234 MAN TGX", 1234, 12, {"Tomasz Zieliński", nullptr}, 1},
            {"KR 88E02 Skoda Octavia", 8802, 11, {"Anna Wójcik", nullptr}, 1},
    };
    std::vector<TEDRRecord> rows;
    std::vector<TEDRGrade> grades;
    int n = 0;
    for (const Vehicle &v : vehicles)
        for (int d = 0; d < 3; ++d)
            for (const char *driver : v.drivers) {
                if (!driver)
                    continue;
                // Counted from 1 and only for rows really made; the remainders of n below spread
                // the figures.
                ++n;
                TEDRRecord r;
                r.SN = v.sn;
                r.vehicleName = QString::fromUtf8(v.name);
                r.driverName = QString::fromUtf8(driver);
                r.countryName = QStringLiteral("Polska");
                r.periodName = d == 2 ? QStringLiteral("Weekend") : QStringLiteral("Dzień roboczy");
                r.date = first + d;
                r.typeCode = v.type;
                // Stays within 9000 to 20999 seconds. Row 1 gets 9000 + 1931 = 10931 s and, at 18
                // + 1 = 19 m/s, a distance of 207689 m.
                r.drivingTime = 9000 + (n * 1931) % 12000;
                r.distance = r.drivingTime * (18 + n % 6);
                const double km = r.distance / 1000.0;
                // The style scales the events and gear figures: 0.4 for calm, 0.9 for the middle
                // one, 1.4 for aggressive. Row 1 has 207.689 km * 0.4 * 0.04 = 3.3, cut to 3, plus
                // 1 for the odd n, so 4 speedings.
                const double k = 0.4 + 0.5 * v.style;
                r.overSpeedCount = int(km * k * 0.04) + n % 2;
                r.overRpmCount = int(km * k * 0.02);
                r.overRpmTime = r.overRpmCount * 35;
                r.overRpmDistance = r.overRpmTime * 18;
                r.accelerations = int(km * k * 0.05);
                r.brakings = int(km * k * 0.06);
                r.acceleratorPresses = int(km * k * 0.03);
                r.acceleratorFloored = int(km * k * 0.01);
                r.maximumSpeed = 84 + (n * 7) % 12;
                r.maximumRpm = 1900 + (n * 37) % 500;
                r.engineLoad = 0;
                r.lowGearTime = int(r.drivingTime * 0.03 * k);
                r.highGearTime = int(r.drivingTime * 0.02 * k);
                r.lowGear.time = r.lowGearTime;
                r.lowGear.distance = int(r.distance * 0.01 * k);
                r.highGear.time = r.highGearTime;
                r.highGear.distance = int(r.distance * 0.02 * k);
                // the shares of driving time in the speed classes, graded as they are
                const double byStyle[3][4] = {{0.03, 0.04, 0.05, 0.01},
                                              {0.08, 0.10, 0.14, 0.04},
                                              {0.24, 0.26, 0.30, 0.12}};
                const double *shares = byStyle[v.style];
                for (int c = 0; c < 4; ++c) {
                    r.speedClasses[std::size_t(c)].time = int(r.drivingTime * shares[c]);
                    // The factor grows from 0.6 to 1.2 with the class, so a higher class covers
                    // more distance for the same time. Class 0 of row 1 has 327 s and 207689 *
                    // 0.03 * 0.6, cut to 3738 m.
                    r.speedClasses[std::size_t(c)].distance
                            = int(r.distance * shares[c] * (0.6 + 0.2 * c));
                }
                // Between 0.27 and 0.32 per km, rising with the style; row 1 has 0.275, that is
                // 27.5 per 100 km.
                r.canFuelUsed = km * (0.27 + 0.02 * v.style + (n % 3) * 0.005);
                r.levelFuelUsed = r.canFuelUsed * 1.03;
                r.absCount = v.style;
                EDRComputation::NormaliseRow(r);
                // Set after NormaliseRow, so this value reaches both the grade and the stored row
                // as written here; row 1 gets 38 + 5 = 43.
                r.engineLoad = 38 + (n * 5) % 25;
                // The grade must be taken before the row is moved into the list. Both lists grow
                // together, so a grade has the same index as its row.
                grades.push_back(EDRComputation::GradeRow(r, w->Kalkulator(), 300));
                rows.push_back(std::move(r));
            }
    w->UstawWyniki(std::move(rows), std::move(grades));
    // with "Pokaż podsumowania kolumn" checked: the total line under the vehicles
    w->Kalkulator().SetShowColumnTotals(true);
    // Comes after the change to the calculator, because this call brings the calculator's settings
    // into the tables.
    w->ApplyOptions();
    w->Strony()->setCurrentIndex(tab);
    w->resize(1500, 620);
    return w;
}

} // namespace

namespace velmo {

void registerEcoScoreOptionsShots()
{
    registerShot(QStringLiteral("TOEV_EcoDriving_Opcje"), [] {
        // The folder and the calculator live on the heap because the dialog goes on using them
        // after this function has returned.
        auto *dir = new QTemporaryDir;
        auto *calc = new TStyleCalculator;
        ecoOldShotSettings(*calc);
        auto *w = new TOEV_EcoDriving_Opcje;
        // The destroyed signal comes from the QObject base destructor, after the dialog's own
        // destructor has run, so the calculator outlives its user. Deleting the QTemporaryDir also
        // removes the folder from disk.
        QObject::connect(w, &QObject::destroyed, [dir, calc] {
            delete calc;
            delete dir;
        });
        w->Folder = dir->path();
        w->FileName = QStringLiteral("opcje.ini");
        w->AttachCalculator(calc);
        w->show();
        return w;
    });
    // the older report's window with both tables computed, each on its tab
    registerShot(QStringLiteral("Ecodriving"), [] { return ecoOldShotWindow(0); });
    registerShot(QStringLiteral("Ecodriving_Punktacja"), [] { return ecoOldShotWindow(1); });
    registerShot(QStringLiteral("TOStyleJazdyWyborPunktacji"), [] {
        auto *w = new TOStyleJazdyWyborPunktacji;
        // Items are added in score order, so a list row equals a score index; 11 and 13 are
        // unticked, the same two that ecoOldShotSettings turns off.
        for (int i = 0; i < TStyleCalculator::ScoreCount(); ++i)
            w->AddItem(TStyleCalculator::DefaultScoreRecord(i).name, i != 11 && i != 13);
        w->show();
        return w;
    });
}

} // namespace velmo
