/*
 * Builds the example pictures of the working-time report window and registers each under its name.
 * The generator made here reads device events from the in-memory example data, through a queue
 * that completes at once, so a run needs no download. A common routine makes the window, sets the
 * drivers and period, runs the report and turns to the wanted view. The menu and chart-hint
 * pictures start from that window, show it, and then add what a mouse action would bring up.
 */
#include "tacho/ui/EV_RaportCzasuPracyNowyShots.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczePliki.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/workingtime/EV_RTar_Opcje.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "shell/ui/ChartPanel.h"
#include "tacho/EV_OdcinkiCzasuPracy.h"
#include "tacho/EV_ZbieranieCzasuPracy.h"
#include "tacho/EV_ZdarzeniaKierowcy.h"
#include "tacho/ui/EV_RaportCzasuPracyNowy.h"
#include "tacho/ui/WykresyCzP_DDD.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

namespace velmo {

namespace {

// The days are in the data already: the download ends at once.
class TKolejka : public czas_pracy::TKolejkaZdarzen
{
public:
    // The callback runs inside this call, before it returns, so the caller gets its completion
    // while still adding the job. An empty callback is skipped, because calling an empty
    // std::function throws.
    void DodajZadanie(const QByteArray &, std::int32_t, std::int32_t, TDateTime, TDateTime,
                      std::uint8_t, bool, std::function<void()> poZakonczeniu, const QString &,
                      int) override
    {
        if (poZakonczeniu)
            poZakonczeniu();
    }
};

std::unique_ptr<TWT_ReportGenerator> generator()
{
    TWT_Services s;
    s.Names = nazwyCzasuPracyZdjec();
    s.Descriptions = opisyCzasuPracyZdjec();
    s.Queue = std::make_shared<TKolejka>();
    // A serial number without an example vehicle gives an empty list.
    s.Reader = [](std::int32_t sn, std::int64_t od, std::int64_t do_) {
        czas_pracy::ListaZdarzen l;
        if (const auto *p = pojazdZdjecSN(sn))
            for (const TRekZdarzenie &e : p->Zdarzenia) {
                const std::int64_t d = velmo::dayNumber(e.Czas());
                // Whole days are compared and both ends count: with od equal to do_, the events of
                // that one day are still returned.
                if (d >= od && d <= do_)
                    l.push_back(e);
            }
        return l;
    };
    s.WaitCursor = [](bool) {
    };
    return std::make_unique<TWT_ReportGeneratorEV>(std::move(s));
}

// Example amounts of the fines table, one rule a line.
const char kKary[] = "0;k;0;60;100;Taryfikator 4.3\r\n"
                     "1;k;0;30;100;Taryfikator 4.1\r\n"
                     "3;k;0;15;50;Taryfikator 4.2\r\n"
                     "4;k;0;60;150;Taryfikator 4.5\r\n"
                     "5;k;0;60;100;Taryfikator 4.4\r\n"
                     "6;s;0;0;300;Taryfikator 4.6\r\n"
                     "7;s;0;0;300;Taryfikator 4.7\r\n"
                     "8;s;0;0;300;Taryfikator 4.8\r\n"
                     "9;k;0;60;150;Taryfikator 4.5\r\n"
                     "10;s;0;0;500;Taryfikator 4.9\r\n";

// The window after a run of the first driver (the fortnight with the most planned breaches) or
// of the group (all drivers), on the given view.
TOEV_RaportCzasuPracyNowy *okno(int widok)
{
    // The window has no parent to delete it, so it belongs to whoever receives the pointer.
    auto *w = new TOEV_RaportCzasuPracyNowy(nullptr, generator());
    w->resize(1280, 760);
    w->NazwaKierowcy = nazwaKierowcyZdjec;
    const TDaneCzasuPracyZdjec &d = daneCzasuPracyZdjec();
    // the options of a careful user: full weeks, so that the limits are computed
    w->OpcjeCzasuPracy().Opcje.Rekord.ustawPrzelacznik(TRekOpcjeRTar::Okres2Tyg, true);
    // This relies on the order of the view numbers: 3 and 4 are still individual views, 5 and 6
    // are group views.
    const bool grupowo = widok > TOEV_RaportCzasuPracyNowy::WidokLimity;
    // The individual or group page is chosen before the drivers are set and the run starts; the
    // exact view comes last. For view 6 the window first goes to 5, runs, and then turns to 6.
    w->ShowView(grupowo ? TOEV_RaportCzasuPracyNowy::WidokPodsumowanieGrupowe
                        : TOEV_RaportCzasuPracyNowy::WidokSzczegoly);
    if (!d.Kierowcy.empty()) {
        std::vector<TWT_DriverEntry> kierowcy;
        for (const auto &k : grupowo ? d.Kierowcy : std::vector{d.Kierowcy.front()})
            kierowcy.push_back({k.Id, 0});
        w->SetDrivers(kierowcy);
        w->eIdent->setText(grupowo ? QStringLiteral("Wybrano: %1").arg(kierowcy.size())
                                   : w->Generator().DriverName);
        w->UstawOkres(d.Od, d.Do);
        // the fines of an example kary.cfg, written into the program folder only when it has
        // none, and removed afterwards
        const QString kary = Robocze::KatalogProgramu() + QStringLiteral("kary.cfg");
        QFile plik(kary);
        // The order of the conditions protects an existing file: when there is one, it is never
        // opened for writing, and wlasne stays false, so it is not removed later either.
        const bool wlasne
                = !plik.exists() && plik.open(QIODevice::WriteOnly) && plik.write(kKary) > 0;
        // Closing flushes the buffered lines to disk before the run; on a file that was not opened
        // it does nothing.
        plik.close();
        w->bWyznaczClick();
        if (wlasne)
            QFile::remove(kary);
    }
    w->ShowView(widok);
    // Grids without rows are passed over, as the run fills only some of them.
    for (velmo::ReportGridView *g : {w->DetailsGrid, w->SummaryGrid, w->LimitErrGrid, w->LimitGrid,
                                     w->MultiSummaryGrid, w->MultiLimitErrGrid})
        if (g->model()->rowCount() > 0)
            g->table()->selectRow(0);
    return w;
}

// A menu open over the window: the grab of a window does not hold a popup, so the menu's picture
// lies over the window where the menu opens.
QWidget *zMenu(QWidget *okno, QMenu *menu, QPoint gdzie)
{
    // The menu is never opened, so its style and size have to be settled before it is grabbed. A
    // label added to a window already on screen stays hidden until its own show().
    menu->ensurePolished();
    menu->adjustSize();
    auto *obraz = new QLabel(okno);
    obraz->setPixmap(menu->grab());
    obraz->adjustSize();
    obraz->move(gdzie);
    obraz->raise();
    obraz->show();
    return okno;
}

QWidget *menuRaportu()
{
    TOEV_RaportCzasuPracyNowy *w = okno(TOEV_RaportCzasuPracyNowy::WidokPodsumowanieGrupowe);
    w->show();
    QTableView *t = w->MultiSummaryGrid->table();
    QPoint p(120, 60);
    // The second row's second cell is the place of the click; with fewer than two rows the fixed
    // point stays.
    if (t->model()->rowCount() > 1)
        p = t->visualRect(t->model()->index(1, 1)).center();
    w->PokazMenuRaportu(w->MultiSummaryGrid, p, false);
    // On an empty grid indexAt gives row -1, which selectRow ignores.
    t->selectRow(t->indexAt(p).row());
    // The point is in viewport coordinates and the picture is placed in window coordinates, hence
    // the mapping.
    const QPoint wOknie = t->viewport()->mapTo(w, p) + QPoint(4, 4);
    return zMenu(w, w->RaportMenu, wOknie);
}

// The charts with the hint of the first day's first drive, as a mouse over it shows it.
QWidget *wykresy()
{
    TOEV_RaportCzasuPracyNowy *w = okno(TOEV_RaportCzasuPracyNowy::WidokWykresy);
    w->show();
    QCoreApplication::processEvents();
    TWykresyCzP_DDD &k = w->Wykresy();
    if (k.LiczbaDni() > 0) {
        const auto &punkty = k.Punkty(0);
        // Points are taken in pairs, and the index of the pair's second point goes to the hint.
        // With 5 points, i takes 0 and 2, and the unpaired last one is left out.
        for (std::size_t i = 0; i + 1 < punkty.size(); i += 2)
            if (punkty[i].Wysokosc == 40) {
                k.ShowAnnotation(k.Wykres(0), qsizetype(i + 1));
                break;
            }
    }
    return w;
}

QWidget *menuWykresu()
{
    TOEV_RaportCzasuPracyNowy *w = okno(TOEV_RaportCzasuPracyNowy::WidokWykresy);
    w->show();
    TWykresyCzP_DDD &k = w->Wykresy();
    QPoint p(400, 150);
    if (k.LiczbaDni() > 0) {
        // The menu is prepared for the first day's chart before its picture is taken. On a panel
        // 300 wide, it opens at x 150, y 120 of the panel.
        k.PrzygotujMenu(k.Wykres(0));
        p = k.Panel(0)->mapTo(w, QPoint(k.Panel(0)->width() / 2, 120));
    }
    return zMenu(w, k.chartMenu, p);
}

} // namespace

void registerNewWorkingTimeReportShots()
{
    using W = TOEV_RaportCzasuPracyNowy;
    const std::pair<const char *, int> widoki[] = {
            {"TOEV_RaportCzasuPracyNowy_szczegoly", W::WidokSzczegoly},
            {"TOEV_RaportCzasuPracyNowy_podsumowanie", W::WidokPodsumowanie},
            {"TOEV_RaportCzasuPracyNowy_wykroczenia", W::WidokWykroczenia},
            {"TOEV_RaportCzasuPracyNowy_limity", W::WidokLimity},
            {"TOEV_RaportCzasuPracyNowy_grupowe", W::WidokPodsumowanieGrupowe},
            {"TOEV_RaportCzasuPracyNowy_wykroczenia_grupowe", W::WidokWykroczeniaGrupowe},
    };
    // The view number is captured by value, so a picture made later does not depend on this local
    // table.
    for (const auto &[nazwa, widok] : widoki)
        registerShot(QString::fromLatin1(nazwa), [widok] { return okno(widok); });
    registerShot(QStringLiteral("TOEV_RaportCzasuPracyNowy_wykresy"), [] { return wykresy(); });
    registerShot(QStringLiteral("TOEV_RaportCzasuPracyNowy_menu"), [] { return menuRaportu(); });
    registerShot(QStringLiteral("TOEV_RaportCzasuPracyNowy_menu_wykresu"),
                 [] { return menuWykresu(); });
}

} // namespace velmo
