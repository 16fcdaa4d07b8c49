/*
 * Builds a sample report window with three days of charts and registers it as a named shot. The
 * days are lists of minute and activity code pairs, which are turned into changes, summed into the
 * caption's totals and passed to FillDayChart. The window has to be shown and laid out before the
 * charts are made, and the charts laid out before the annotation is placed.
 */
#include "tacho/ui/WykresyCzP_DDDShots.h"

#include "core/DateTime.h"
#include "platform/ui/Shots.h"
#include "shell/ui/ChartPanel.h"
#include "tacho/ui/WykresyCzP_DDD.h"

#include <QApplication>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

namespace velmo {

namespace {

constexpr int g(int godz, int min = 0)
{
    // Minutes from midnight: g(5, 40) is 340.
    return godz * 60 + min;
}

QWidget *stronaGraficzna()
{
    auto *okno = new QWidget();
    okno->setWindowTitle(QStringLiteral("Raport czasu pracy – Kowalski Jan"));
    okno->resize(1000, 700);
    auto *lay = new QVBoxLayout(okno);
    lay->setContentsMargins(6, 6, 6, 6);
    auto *strony = new QTabWidget(okno);
    lay->addWidget(strony);
    for (const QString &n : {QStringLiteral("Szczegoly"), QStringLiteral("Podsumowanie")})
        strony->addTab(new QWidget(), n);
    auto *chartsPanel = new QScrollArea();
    chartsPanel->setFrameShape(QFrame::NoFrame);
    chartsPanel->setBackgroundRole(QPalette::Window);
    strony->addTab(chartsPanel, QStringLiteral("Graficzne"));
    strony->addTab(new QWidget(), QStringLiteral("Limity"));
    strony->setCurrentWidget(chartsPanel);
    // FillDayChart() reads the viewport's width when it places a panel, so the tab must already
    // have its real size; otherwise the panels would be sized for an unlaid window.
    okno->show();
    okno->layout()->activate();
    QApplication::processEvents();

    // Owned by the scroll box, so it lives as long as the window.
    auto *wykresy = new TWykresyCzP_DDD(chartsPanel);
    TKoloryCzP_DDD kolory;
    kolory.Biezace = TKoloryCzP_DDD::Domyslne();
    // Set before the days are filled, because the blocks take their colours from the legend at
    // that moment.
    wykresy->UstawLegende(WykresyCzP_DDD::Legenda(kolory));
    // a driver's days: an early start with a split break, a long day with availability at a
    // loading bay, a short Saturday
    struct Dzien
    {
        int d;
        std::vector<std::pair<int, int>> zmiany;
    } const dni[] = {
            {11,
             {{0, 0},
              {g(5, 40), 2},
              {g(6), 3},
              {g(8, 10), 3},
              {g(10, 15), 0},
              {g(10, 30), 3},
              {g(12, 40), 2},
              {g(13, 10), 0},
              {g(13, 55), 3},
              {g(16, 20), 2},
              {g(16, 50), 0}}},
            {12,
             {{0, 0},
              {g(6, 20), 2},
              {g(6, 45), 3},
              {g(9, 30), 1},
              {g(11), 3},
              {g(13, 15), 5},
              {g(14), 3},
              {g(17, 30), 2},
              {g(18), 0}}},
            {13, {{0, 0}, {g(7), 2}, {g(7, 30), 3}, {g(11, 30), 4}, {g(12), 2}, {g(13), 0}}},
    };
    for (int i = 0; i < int(std::size(dni)); ++i) {
        // The durations summed below come from this conversion, as the table holds only the
        // starts.
        const std::vector<WykresyCzP_DDD::TZmiana> z = WykresyCzP_DDD::Zmiany(dni[i].zmiany);
        TWykresyCzP_DDD::TSumy s;
        for (const WykresyCzP_DDD::TZmiana &c : z)
            switch (c.Kod) {
            case 0:
            // Code 5 counts as rest too: on the second day it adds the 45 minutes from 13:15 to
            // 14:00. That day's driving is 165 + 135 + 210 = 510 minutes.
            case 5:
                s.Odpoczynek += c.Trwanie;
                break;
            case 1:
                s.Dostepnosc += c.Trwanie;
                break;
            case 2:
                s.Praca += c.Trwanie;
                break;
            case 3:
                s.Jazda += c.Trwanie;
                break;
            default:
                break; // undetermined time is in no total
            }
        TDateTime data = 0;
        tryEncodeDate(2024, 3, dni[i].d, data);
        wykresy->FillDayChart(i, data, z, s, false);
    }
    // Lets the new charts lay out their plots, from which the annotation's place is worked out.
    QApplication::processEvents();
    // the mouse over the second day's morning drive
    TVelmoChart *w = wykresy->Wykres(1);
    // Point 4 is the start of block 2, the drive from 06:45 to 09:30.
    wykresy->ShowAnnotation(w, 4);
    return okno;
}

} // namespace

void registerWykresyCzPDDDShots()
{
    // The window is built when the shot is run, not at registration.
    registerShot(QStringLiteral("TWykresyCzP_DDD"), [] { return stronaGraficzna(); });
}

} // namespace velmo
