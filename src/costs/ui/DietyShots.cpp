#include "costs/ui/DietyShots.h"

#include "core/DateTime.h"
#include "costs/ui/DietyStronaSzczegolow.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace velmo {

namespace {

// The report's tabs with a details page after its fixed ones; the page manager lives as long as
// the window.
class DietyShotWindow : public QWidget
{
public:
    DietyShotWindow()
    {
        auto *lay = new QVBoxLayout(this);
        lay->setContentsMargins(6, 6, 6, 6);
        tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("ReportPageControl"));
        for (const char16_t *fixed : {u"Raport", u"Chronologia", u"Aplikacja mobilna"})
            tabs->addTab(new QWidget(tabs), QString::fromUtf16(fixed));
        lay->addWidget(tabs);
        manager = std::make_unique<TNW_ReportPageManager>(tabs);
    }
    QTabWidget *tabs;
    std::unique_ptr<TNW_ReportPageManager> manager;
};

TDateTime dietyShotTime(int day, int hour, int minute)
{
    TDateTime t = 0;
    tryEncodeDateTime({2026, 3, day, hour, minute, 0, 0}, t);
    return t;
}

// Kowalski's March route: out through Germany to France and back, Poland at both ends.
std::vector<TDetailRec> dietyShotStays()
{
    struct S
    {
        int country;
        const char16_t *name;
        int d1, h1, m1, d2, h2, m2;
        int km, work, drive;
        double allowances, night, ext;
    };
    const S stays[] = {
            {36, u"Polska", 2, 6, 10, 2, 11, 45, 412, 335, 298, 45.00, 0, 0},
            {14, u"Niemcy", 2, 11, 45, 4, 18, 20, 1486, 1690, 1312, 642.18, 161.20, 96.40},
            {18, u"Francja", 4, 18, 20, 6, 9, 5, 823, 960, 744, 430.00, 116.10, 120.75},
            {14, u"Niemcy", 6, 9, 5, 7, 7, 30, 914, 760, 655, 210.70, 53.75, 48.10},
            {36, u"Polska", 7, 7, 30, 7, 13, 15, 381, 345, 310, 45.00, 0, 0},
    };
    std::vector<TDetailRec> out;
    for (const S &s : stays) {
        TDetailRec d;
        d.DriverId = 17;
        d.DriverName = QStringLiteral("Kowalski Jan");
        d.CountryNo = s.country;
        d.CountryName = QString::fromUtf16(s.name);
        d.EntryTime = dietyShotTime(s.d1, s.h1, s.m1);
        d.ExitTime = dietyShotTime(s.d2, s.h2, s.m2);
        d.StayMinutes = int((d.ExitTime - d.EntryTime) * 1440 + 0.5);
        d.Distance = s.km * 1000 + 350;
        d.WorkMinutes = s.work;
        d.DriveMinutes = s.drive;
        d.AllowanceTotal = s.allowances;
        d.NightRate = s.night;
        d.ExtCosts = s.ext;
        d.PensionCharges = 2850.00;
        d.RowTotal = s.allowances + s.night + s.ext;
        out.push_back(d);
    }
    return out;
}

} // namespace

void registerPerDiemShots()
{
    registerShot(QStringLiteral("TDetailsReportPage"), [] {
        auto *w = new DietyShotWindow;
        auto *page
                = w->manager->DodajStrone<TDetailsReportPage>(QStringLiteral("Kowalski Jan"), 17);
        page->SetNightCaption(QStringLiteral("Nocleg (25%)"));
        page->ShowNight(true);
        page->ShowExtCosts(true);
        for (const TDetailRec &d : dietyShotStays())
            page->DataSource()->Add(d);
        page->OdswiezDane();
        w->tabs->setCurrentIndex(page->IndeksArkusza());
        w->resize(960, 420);
        return static_cast<QWidget *>(w);
    });
}

} // namespace velmo
