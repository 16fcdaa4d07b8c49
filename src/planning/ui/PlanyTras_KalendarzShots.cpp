/*
 * Writes a few plans and calendar entries into a temporary table folder and registers a shot that
 * opens the calendar dialog on it. The folder is filled the first time the shot is built and its
 * path is reused afterwards. The shot then fixes the clock, shows the dialog, selects the vehicle
 * the entries were written for and replays a mouse drag on the logic. Vehicle number, month and
 * clock have to agree between the data and the shot for the entries to appear.
 */
#include "planning/ui/PlanyTras_KalendarzShots.h"

#include "core/DateTime.h"
#include "planning/ui/PlanyTras_Kalendarz.h"
#include "platform/ui/Shots.h"
#include "tables/BXML_KalendTras.h"
#include "tables/BXML_PlanyTras.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

namespace velmo {

namespace {

constexpr std::int32_t kKalSnZdjecia = 31017;

// The plans and one vehicle's March 2026 in a table folder of their own.
const QString &kalFolderZdjec()
{
    // Static, so the directory lasts until the program ends; QTemporaryDir deletes it in its
    // destructor. It stands before `path`, whose initialiser writes into it.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.path() + QStringLiteral("/BazyXML/kalendarz/");
        QDir().mkpath(p);
        TOBXML_PlanyTras plans(nullptr, p);
        const auto plan = [&](const QString &name, std::int32_t xid, TColor back, TColor text,
                              std::vector<std::int32_t> arrivals, int untimedDays) {
            auto r = plans.NowyRekord();
            r->NAZWA = name;
            r->XID = xid;
            r->XDATA = r->XMODDATA = 46000;
            r->I_KT = back;
            r->I_KN = text;
            r->I_KO = untimedDays > 0;
            r->I_LD = untimedDays;
            std::vector<TRekBXML_Checkpoint> points;
            // Arrivals are minutes from midnight of the first day: 1440 + 2 * 60 = 1560 is 02:00
            // on the second day.
            for (std::int32_t a : arrivals)
                points.push_back({501, a, a + 30, 15, 15, {}, {}, {}, 0});
            r->Checkpointy = points;
            plans.Dodaj(std::move(r));
        };
        plan(QStringLiteral("Łódź - Kutno - Płock"), 41, kolorRGB(255, 255, 128), 0,
             {6 * 60, 10 * 60, 14 * 60}, 0);
        plan(QStringLiteral("Trasa nocna Łódź - Gdańsk"), 42, kolorRGB(255, 214, 170),
             kolorRGB(128, 0, 0), {20 * 60, 1440 + 2 * 60}, 0);
        plan(QStringLiteral("Objazd sklepów (3 dni)"), 43, kolorRGB(200, 230, 255),
             kolorRGB(0, 0, 128), {}, 3);
        plan(QStringLiteral("Serwis i przegląd"), -2, kolorRGB(210, 245, 210), 0, {8 * 60}, 0);
        plans.Sortuj();
        plans.Zapisz();

        TOBXML_KalendTras cal(nullptr, p);
        std::int32_t xid = 900;
        const auto entry = [&](int month, int day, std::int32_t planId, int state) {
            auto r = cal.NowyRekord();
            r->SN = kKalSnZdjecia;
            r->DATA = fromQDate(QDate(2026, month, day));
            r->NAZWA = QStringLiteral("%1;2026-%2-%3")
                               .arg(kKalSnZdjecia)
                               .arg(month, 2, 10, QLatin1Char('0'))
                               .arg(day, 2, 10, QLatin1Char('0'));
            r->I_P1 = planId;
            // 0 local, 1 synchronised, 2 changed here, 3 changed on the server
            r->XID = state == 0 ? -(++xid) : ++xid;
            // The ninth entry, 12 March, is local and gets XID -909. For the others XMODDATA is
            // compared with XDATA, 46080: equal is state 1, 46081 is state 2, 46079 is state 3.
            r->XDATA = state == 0 ? 0 : 46080;
            r->XMODDATA = state == 2 ? 46081 : state == 3 ? 46079 : r->XDATA;
            if (state == 0)
                r->XMODDATA = 46081;
            cal.Dodaj(std::move(r));
        };
        entry(2, 27, 43, 1); // carried over: covers 1 March partly
        for (int d : {2, 3, 4})
            entry(3, d, 41, 1);
        entry(3, 5, 42, 2);
        entry(3, 6, 41, 3);
        entry(3, 9, 43, 1);  // covers the 10th and 11th wholly, the 12th partly
        entry(3, 10, 41, 1); // wholly covered: hidden, and it ends the coverage of the 9th
        entry(3, 12, 41, 0);
        entry(3, 16, 41, 1);
        entry(3, 17, 41, 1);
        entry(3, 18, -2, 0);
        entry(3, 19, 42, 1);
        entry(3, 23, 77, 1); // a plan this workstation does not have
        entry(3, 24, 41, 2);
        entry(3, 26, 42, 1);
        cal.Sortuj();
        cal.Zapisz();
        return p;
    }();
    return path;
}

} // namespace

void registerRoutePlanCalendarShots()
{
    registerShot(QStringLiteral("TOPlanyTras_Kalendarz"), [] {
        auto *w = new TOPlanyTras_Kalendarz(nullptr, kalFolderZdjec());
        // Set before Przygotuj, so the shot does not depend on the day it is run.
        w->Logika.Haki.teraz = [] {
            return fromQDate(QDate(2026, 3, 20));
        };
        w->show();
        w->Przygotuj();
        w->Logika.WybranoPojazd(7, kKalSnZdjecia, QStringLiteral("WX 4821K - Iveco Daily"));
        // the week of 16 March with Tuesday and Wednesday marked
        w->Logika.MyszWcisnieta(4, 1, QPoint(10, 40));
        // Rows are 30 pixels high: y 48 is still in row 1, Tuesday, like the press, and y 75 is in
        // row 2, Wednesday.
        w->Logika.MyszRuch(QPoint(10, 48), 1);
        w->Logika.MyszRuch(QPoint(10, 75), 2);
        w->Logika.MyszPuszczona();
        // The drag went straight to the logic, past the grid widgets, so the controls have to be
        // updated here.
        w->Odswiez();
        return w;
    });
}

} // namespace velmo
