/*
 * Builds sample per-diem windows and registers them as named shots. Five of the shots start from
 * one report window, which is fed invented tours, driver names and a mobile application answer
 * through its service callbacks, then driven by calling its own button handlers. Four of these
 * open it on a different page, and the fifth shows only a field chooser working on its pivot
 * model. The last shot skips the computation and puts ready-made stays into a details page. Driver
 * ids, vehicle serial numbers and mobile ids are tied together by fixed offsets, so the tables and
 * the callbacks must be changed together.
 */
#include "costs/ui/DietyShots.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "costs/Diety.h"
#include "costs/DietyMobilne.h"
#include "costs/DietyTrasy.h"
#include "costs/ui/DietyOpcje.h"
#include "costs/ui/DietyStronaSzczegolow.h"
#include "costs/ui/DietySzczegolyStrony.h"
#include "costs/ui/RaportDiet.h"
#include "platform/ui/Shots.h"
#include "reporting/pivot/PivotEngine.h"
#include "reporting/pivot/PivotModel.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/pivot/PivotFieldChooser.h"
#include "reporting/ui/pivot/PivotView.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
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
        // Made after the fixed tabs, so a page it adds comes behind them.
        manager = std::make_unique<TNW_ReportPageManager>(tabs);
    }
    // Owned by the window as its Qt child, so it is not deleted here.
    QTabWidget *tabs;
    // As a member it is destroyed before the QWidget base deletes its children, so the tab widget
    // still exists while the manager goes.
    std::unique_ptr<TNW_ReportPageManager> manager;
};

// A moment in March 2026. The result of the encoding is ignored, so pass only days and hours that
// exist.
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
    // The stays form a chain: the exit time of one row is the entry time of the next. Keep this
    // when changing an hour.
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
        // The difference is in days, so 1440 turns it into minutes, and the added half makes the
        // cast round instead of cutting off a fraction. The first stay, 6:10 to 11:45, gives 335.
        d.StayMinutes = int((d.ExitTime - d.EntryTime) * 1440 + 0.5);
        d.Distance = s.km * 1000 + 350;
        d.WorkMinutes = s.work;
        d.DriveMinutes = s.drive;
        d.AllowanceTotal = s.allowances;
        d.NightRate = s.night;
        d.ExtCosts = s.ext;
        // The same amount in every row, and not a part of RowTotal below.
        d.PensionCharges = 2850.00;
        // For the second stay 642.18 + 161.20 + 96.40 = 899.78.
        d.RowTotal = s.allowances + s.night + s.ext;
        out.push_back(d);
    }
    return out;
}

// Three drivers' fortnight of March 2026 (the 2nd is a Monday): tours through Germany and France,
// to the Czech Republic and Austria, and one to Germany alone, with Poland between them.
struct DietyShotTour
{
    std::int32_t driver;
    int sn;
    struct Stop
    {
        // The country is the one entered at this moment, while km is the distance driven since the
        // previous stop.
        int day, hour, minute, country, km;
    };
    std::vector<Stop> stops;
};

const std::vector<DietyShotTour> &dietyShotTours()
{
    // Stops must stay in time order, because the events are made from them in sequence with a
    // growing counter.
    static const std::vector<DietyShotTour> tours = {
            {17, 2101,
             {{2, 6, 10, 36, 0}, {2, 11, 45, 13, 412}, {4, 18, 20, 5, 1486}, {6, 9, 5, 13, 823},
              {7, 7, 30, 36, 914}, {7, 13, 15, 36, 381}, {9, 5, 40, 36, 0}, {9, 10, 5, 13, 360},
              {11, 16, 30, 36, 702}, {12, 8, 0, 36, 120}}},
            {18, 2102,
             {{3, 5, 0, 36, 0}, {3, 9, 30, 24, 310}, {4, 14, 0, 22, 520}, {6, 20, 45, 24, 610},
              {7, 11, 10, 36, 390}, {10, 6, 0, 36, 80}}},
            {19, 2103,
             {{2, 7, 0, 36, 0}, {3, 12, 20, 13, 560}, {5, 17, 40, 36, 1210}, {9, 6, 30, 36, 95},
              {10, 14, 50, 13, 470}, {13, 10, 15, 36, 980}}},
    };
    return tours;
}

QString dietyShotDriverName(std::int32_t id)
{
    // Any id other than 17 and 18 gets the third name, so a fourth driver needs a case of its own.
    switch (id) {
    case 17:
        return QStringLiteral("Kowalski Jan");
    case 18:
        return QStringLiteral("Nowak Piotr");
    default:
        return QStringLiteral("Wiśniewska Anna");
    }
}

// Turns one tour into events, one for each stop. The distances are summed into a running counter
// in metres: for the first tour it reads 1250000 at the start, 1662000 after 412 km and 3148000
// after another 1486 km. Both counters of an event carry the same reading.
std::vector<TRekZdarzenie> dietyShotEvents(const DietyShotTour &t)
{
    std::vector<TRekZdarzenie> out;
    std::int32_t metres = 1'250'000;
    for (const DietyShotTour::Stop &s : t.stops) {
        metres += s.km * 1000;
        TRekZdarzenie e;
        e.UstawSN(t.sn);
        e.UstawCzas(dietyShotTime(s.day, s.hour, s.minute));
        e.UstawCKR(static_cast<std::uint8_t>(s.country));
        e.UstawId(1, t.driver);
        e.UstawLicznik1(metres);
        e.UstawLicznik2(metres);
        out.push_back(e);
    }
    return out;
}

// The answer is a status line followed by a six-line block for each activity. An xid is the driver
// id plus 5000, which DriverNameOfXid in the report undoes. The date is written as yymmddhhmmss,
// so 260302114000 is 2 March 2026, 11:40:00. Activity and country names go out in code page 1250.
QList<QByteArray> dietyShotMobileAnswer()
{
    struct A
    {
        int xid;
        const char *date;
        const char16_t *activity, *country;
    };
    const A acts[] = {
            {5017, "260302114000", u"Wjazd do kraju", u"Niemcy"},
            {5017, "260304181500", u"Rozładunek", u"Francja"},
            {5017, "260307072500", u"Powrót do bazy", u"Polska"},
            {5018, "260303092500", u"Wjazd do kraju", u"Czechy"},
            {5018, "260304141000", u"Załadunek", u"Austria"},
            {5019, "260303121500", u"Myjnia", u"Niemcy"},
    };
    QList<QByteArray> lines{"<STATUS>200</STATUS>"};
    for (const A &a : acts) {
        lines << "<AKTK>" << "\t<XID>" + QByteArray::number(a.xid) + "</XID>"
              << QByteArray("\t<DATA>") + a.date + "</DATA>"
              << "\t<AKTYW>" + toCp1250(QString::fromUtf16(a.activity)) + "</AKTYW>"
              << "\t<KR>" + toCp1250(QString::fromUtf16(a.country)) + "</KR>"
              << "</AKTK>";
    }
    return lines;
}

// The report computed over the three drivers, the first one's first route settled at France.
TORaportDiet *dietyShotReport()
{
    // Static because the returned window outlives this function and works on the folder's path;
    // the folder is shared by all the reports built here.
    static QTemporaryDir tables;
    TORaportDiet::Uslugi u;
    // Calls done before returning, so nothing has to be waited for.
    u.Download = [](const QByteArray &, std::int32_t, std::int32_t, bool,
                    std::function<void()> done) { done(); };
    u.DriverName = &dietyShotDriverName;
    // Gives the serial numbers of the tours: 17 becomes 2101, 18 becomes 2102 and 19 becomes 2103.
    // VehicleSN below uses the same offset, since DriverVehicles hands out the driver's id as the
    // vehicle's.
    u.DriverVehicleSNs = [](std::int32_t id) { return std::vector<std::int32_t>{2084 + id}; };
    TDriverJourneyServices s;
    s.DriverVehicles = [](std::int32_t id, std::vector<TOCacheDanychB::TPozycjaKTCH> &l) {
        l.push_back({id, QStringLiteral("2026-03-13")});
    };
    s.VehicleSN = [](std::int32_t id) { return 2084 + id; };
    s.VehicleNameOfSN = [](std::int32_t sn) {
        return sn == 2101 ? QStringLiteral("WGM 4521K")
                          : (sn == 2102 ? QStringLiteral("WPR 77310") : QStringLiteral("WX 2214C"));
    };
    s.DriverName = &dietyShotDriverName;
    // Returns the whole tour whatever range is asked for, and no events for an unknown serial
    // number.
    s.ReadDays = [](std::int32_t sn, std::int64_t, std::int64_t) {
        for (const DietyShotTour &t : dietyShotTours())
            if (t.sn == sn)
                return dietyShotEvents(t);
        return std::vector<TRekZdarzenie>{};
    };
    TMobileAppServices m;
    // Every command gets the same answer.
    m.SendCommand = [](const QList<QByteArray> &, QList<QByteArray> &answer) {
        answer = dietyShotMobileAnswer();
        return 0;
    };
    m.DriverNameOfXid = [](std::int32_t xid) { return dietyShotDriverName(xid - 5000); };
    auto *w = new TORaportDiet(nullptr, std::move(u), std::move(s), std::move(m), tables.path());
    TODietyOpcje &o = w->Opcje();
    // The options are set before the handlers below run, because the computation reads these
    // controls live.
    o.Przelaczniki.value(QStringLiteral("CountryListChk"))->setChecked(true);
    o.Przelaczniki.value(QStringLiteral("mobileAppInfoChk"))->setChecked(true);
    o.Przelaczniki.value(QStringLiteral("PrcNightRateChk"))->setChecked(true);
    o.Pola.value(QStringLiteral("PrcNightRateEdit"))->setText(QStringLiteral("25"));
    // The period covers all the tours, whose last stop is on the 13th.
    w->UstawOkres(dietyShotTime(2, 0, 0), dietyShotTime(15, 23, 59));
    w->UstawKierowcow({17, 18, 19});
    // Stands in for the modal dialog, which would otherwise wait for a user; 1 is the value of
    // QDialog::Accepted. It has to be set before OpcjeBtnClick.
    w->PokazOpcje = [] { return 1; };
    w->OpcjeBtnClick();
    w->bSumyDzienneClick();
    // the first driver's first route settled at France
    velmo::pivot::PivotModel *pm = w->ModelPrzestawny();
    for (int r = 0; r < pm->rowCount(); ++r) {
        const QModelIndex i = pm->index(r, 0);
        const auto c = pm->cellAt(i);
        const std::vector<int> recs = w->Silnik().records(c.rowNode, c.columnNode);
        // Only a cell standing for exactly one record qualifies, and the size test also guards
        // recs[0]. The 5 is the country code used for France in dietyShotTours. If no row matches,
        // the report stays as computed.
        if (recs.size() == 1 && w->Stawki().Rate(recs[0])->CountryNo == 5) {
            // The handler takes no argument, so the cell is made current first.
            w->RatesPivotGrid->setCurrentIndex(i);
            w->TargetCountryMitClick();
            break;
        }
    }
    w->resize(1180, 560);
    return w;
}

} // namespace

void registerPerDiemShots()
{
    registerShot(QStringLiteral("Diety"), [] {
        TORaportDiet *w = dietyShotReport();
        w->ReportPageControl->setCurrentIndex(0);
        return static_cast<QWidget *>(w);
    });
    registerShot(QStringLiteral("Diety_Chronologia"), [] {
        TORaportDiet *w = dietyShotReport();
        w->ReportPageControl->setCurrentIndex(1);
        return static_cast<QWidget *>(w);
    });
    registerShot(QStringLiteral("Diety_AplikacjaMobilna"), [] {
        TORaportDiet *w = dietyShotReport();
        w->ReportPageControl->setCurrentIndex(2);
        return static_cast<QWidget *>(w);
    });
    // Index 3 is the page after the three shown by the shots above.
    registerShot(QStringLiteral("Diety_Szczegoly"), [] {
        TORaportDiet *w = dietyShotReport();
        w->ReportPageControl->setCurrentIndex(3);
        return static_cast<QWidget *>(w);
    });
    registerShot(QStringLiteral("Diety_Kolumny"), [] {
        TORaportDiet *w = dietyShotReport();
        // the customisation form on its own, as it stands beside the window
        auto *f = new velmo::pivot::PivotFieldChooser;
        f->setWindowTitle(QStringLiteral("Wybierz wyświetlane kolumny"));
        f->setModel(w->ModelPrzestawny());
        f->arrangeInThirds();
        f->resize(500, 420);
        // Only the chooser is returned, yet it works on the model of the report window, so that
        // window must outlive it and is deleted once the chooser is destroyed.
        QObject::connect(f, &QObject::destroyed, w, &QObject::deleteLater);
        return static_cast<QWidget *>(f);
    });
    registerShot(QStringLiteral("TDetailsReportPage"), [] {
        auto *w = new DietyShotWindow;
        auto *page
                = w->manager->DodajStrone<TDetailsReportPage>(QStringLiteral("Kowalski Jan"), 17);
        page->SetNightCaption(QStringLiteral("Nocleg (25%)"));
        page->ShowNight(true);
        page->ShowExtCosts(true);
        for (const TDetailRec &d : dietyShotStays())
            page->DataSource()->Add(d);
        // Called once, after all the stays have been added.
        page->OdswiezDane();
        // The page is asked for its own tab index, so the shot doesn't depend on how many fixed
        // tabs precede it.
        w->tabs->setCurrentIndex(page->IndeksArkusza());
        w->resize(960, 420);
        return static_cast<QWidget *>(w);
    });
}

} // namespace velmo
