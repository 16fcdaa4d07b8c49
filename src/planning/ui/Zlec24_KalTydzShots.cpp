/*
 * Fills a week table with made-up orders in memory and registers the finished window as a shot.
 * The folder, the clock and the vehicle names are put in place before the first record is added.
 * Each plan row then becomes a record with a route of two or three points, and the table is sorted
 * before the week is chosen and drawn. Fixed dates and rows tie the picture to week 11 of 2026
 * whatever the day of the run.
 */
#include "planning/ui/Zlec24_KalTydzShots.h"

#include "core/RoboczeDaty.h"
#include "planning/ui/Zlec24_KalTydz.h"
#include "platform/ui/Shots.h"

#include <QDir>
#include <QListWidget>
#include <QStandardPaths>

namespace velmo {

namespace {

// Dates here count days, so one minute is 1/1440: 10 * 60 * kMin is about 0.4167, which is 10:00.
constexpr double kMin = 1.0 / 1440;
// Tuesday 2026-03-10, in week 11 of the window's numbering
constexpr TDateTime kDzis = 46091;

QString nazwa(std::int32_t sn)
{
    // Vehicle numbers start at 1, so sn 1 reads n[0]. The range check keeps the index inside the
    // array: 6 gives "Brak:6". A new name needs the limit 5 raised with it.
    static const char *const n[] = {"WA 4512K", "EL 7730S", "LU 20931", "PO 1187M", "KR 5521P"};
    return sn >= 1 && sn <= 5 ? QString::fromUtf8(n[sn - 1]) : QStringLiteral("Brak:%1").arg(sn);
}

struct Plan
{
    // Added to Monday's date, so 5 is Saturday.
    int dzien; // 0 = Monday
    std::int32_t sn;
    const char *kierowca, *opis;
    int start, realizacja, koniec; // minutes of the day, -1 none
    TColor kolor;
};

QWidget *tydzien()
{
    // the window's own table folder, empty: the shot fills the table in memory
    static QString folder = QDir::tempPath() + QStringLiteral("/velmo-shot-zlec24/");
    // The path is the same on every call, so what an earlier run left there is removed before the
    // window gets the folder.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    auto *w = new TOZlec24_KalTydz(nullptr, folder);
    w->Dzis = [] {
        return kDzis + 10 * 60 * kMin;
    };
    w->Logika().UstawNazwyPojazdow(&nazwa);
    const TColor zielony = kolorRGB(46, 227, 114), wykonany = kolorRGB(0, 128, 0),
                 niebieski = kolorRGB(70, 140, 230), pomaranczowy = kolorRGB(240, 150, 40);
    const Plan plany[] = {
            {0, 1, "Jan Nowak", "Hurtownia Łódź - Stryków", 6 * 60, 9 * 60 + 30, 14 * 60, wykonany},
            {0, 2, "Piotr Wiśniewski", "Piekarnia - trasa poranna", 5 * 60, -1, 11 * 60 + 15,
             wykonany},
            {0, 3, "Anna Zając", "Kurier miejski", 8 * 60, 12 * 60, 16 * 60, wykonany},
            {1, 1, "Jan Nowak", "Magazyn centralny - Kutno", 7 * 60, 10 * 60 + 15, 15 * 60 + 30,
             wykonany},
            {1, 2, "Piotr Wiśniewski", "Dostawa chłodnicza", 6 * 60 + 30, 13 * 60, 18 * 60,
             zielony},
            {1, 4, "Marek Lis", "Odbiór palet - Poznań", 7 * 60, 12 * 60 + 45, 19 * 60 + 15,
             niebieski},
            {1, 5, "Tomasz Kowal", "Serwis klimatyzacji", 9 * 60, -1, 17 * 60, pomaranczowy},
            {1, 3, "Anna Zając", "Kurier miejski", 8 * 60, 12 * 60, 16 * 60, zielony},
            {2, 1, "Jan Nowak", "Hurtownia Łódź - Stryków", 6 * 60, 9 * 60 + 30, 14 * 60, zielony},
            {2, 4, "Marek Lis", "Kraków - Katowice", 5 * 60 + 30, 11 * 60, 20 * 60, niebieski},
            {3, 2, "Piotr Wiśniewski", "Piekarnia - trasa poranna", 5 * 60, -1, 11 * 60 + 15,
             zielony},
            {4, 5, "Tomasz Kowal", "Przegląd instalacji", 8 * 60, 11 * 60, 15 * 60, pomaranczowy},
            {4, 1, "Jan Nowak", "Magazyn centralny - Kutno", 7 * 60, 10 * 60 + 15, 15 * 60 + 30,
             zielony},
            {5, 3, "Anna Zając", "Dyżur sobotni", 9 * 60, -1, 13 * 60, niebieski},
    };
    TOBXML_Zlec24_Zlec &t = w->Tabela();
    // kDzis is a Tuesday, so this is 46090, and dzien 4 gives 46094, the Friday.
    const TDateTime poniedzialek = kDzis - 1;
    for (const Plan &p : plany) {
        auto r = t.NowyRekord();
        r->SN = p.sn;
        // A quarter of a day puts 06:00 on every record, whatever its start.
        r->DATA = poniedzialek + p.dzien + 0.25;
        r->S_NKR = QString::fromUtf8(p.kierowca);
        r->S_OPS = QString::fromUtf8(p.opis);
        r->I_CLR = p.kolor;
        t.NadajNumer(*r);
        auto punkt = [](const char *obszar, int przyjazd, int wyjazd, bool realizacja) {
            TRekPunktTrasyZlec24 q;
            TOBXML_Zlec24_Zlec::InicjujPunkt(q);
            q.S_PA = QString::fromUtf8(obszar);
            // -1 is passed on as it is; multiplied by kMin it would become a tiny fraction below
            // zero. A real time is scaled: 570 minutes give 0.3958, or 9:30.
            q.D_PB = przyjazd >= 0 ? przyjazd * kMin : -1;
            q.D_PC = wyjazd >= 0 ? wyjazd * kMin : -1;
            q.I_PD = realizacja;
            return q;
        };
        r->Punkty.push_back(punkt("Baza", -1, p.start, false));
        // Without a client time the route is only base to base. With one, the stop lasts 30
        // minutes: arrival 570, departure 600.
        if (p.realizacja >= 0)
            r->Punkty.push_back(punkt("Klient", p.realizacja, p.realizacja + 30, true));
        r->Punkty.push_back(punkt("Baza", p.koniec, -1, false));
        // The record is moved into the table, so its number and points have to be complete by now.
        t.Dodaj(std::move(r));
    }
    t.Sortuj();
    // The year and the week are set before the calls that prepare and draw them.
    w->Logika().Rok = 2026;
    w->Logika().Tydzien = 11;
    w->PrzygotujRok();
    w->resize(1722, 655);
    w->OdswiezTydzien();
    // Tuesday's third order selected
    w->WybierzSlot(2, 3);
    return w;
}

} // namespace

void registerDailyOrdersWeekShots()
{
    registerShot(QStringLiteral("TOZlec24_KalTydz"), [] { return tydzien(); });
}

} // namespace velmo
