#include "shell/ui/ChartPanelShots.h"

#include "core/DateTime.h"
#include "platform/ui/Shots.h"
#include "shell/ui/ChartPanel.h"
#include "shell/ui/NW_Suwak.h"

#include <QLabel>
#include <QPen>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace velmo {

namespace {

constexpr double kGodzina = 1.0 / 24.0;

TDateTime dzien(int y, int m, int d)
{
    TDateTime v = 0;
    tryEncodeDate(y, m, d, v);
    return v;
}

// A vehicle's speed over one day, a point every 30 s: standing at night, three drives with town
// and motorway stretches and a stop between them.
QList<QPointF> predkoscDnia(TDateTime d)
{
    struct Jazda
    {
        double od, do_, szybkosc;
    } const jazdy[] = {{6.2, 8.05, 88}, {9.7, 10.27, 42}, {12.5, 14.87, 96}, {15.33, 17.73, 84}};
    QList<QPointF> p;
    for (int i = 0; i <= 2880; ++i) {
        const double h = i / 120.0;
        double v = 0;
        for (const Jazda &j : jazdy) {
            if (h < j.od || h > j.do_)
                continue;
            // a start and an end in town, the open road between, some swaying of its own
            const double brzeg = std::min(h - j.od, j.do_ - h);
            const double rozped = std::min(1.0, brzeg / 0.25);
            v = rozped * j.szybkosc + 9 * std::sin(h * 23.0) + 5 * std::sin(h * 71.0);
            if (std::fmod(h * 2.3 + 0.4 * std::sin(h * 5.0), 1.0) < 0.05)
                v *= 0.35; // a crossing
            v = std::max(0.0, v);
        }
        p.append(QPointF(d + h * kGodzina, v));
    }
    return p;
}

QWidget *oknoWykresu()
{
    const TDateTime d = dzien(2024, 5, 14);
    auto *w = new QWidget();
    w->setWindowTitle(QStringLiteral("Trasa pojazdu WE 1234A – 2024-05-14"));
    w->resize(900, 420);
    auto *lay = new QVBoxLayout(w);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->setSpacing(4);
    auto *tytul = new QLabel(QStringLiteral("Wykresy czujników"), w);
    QFont f = tytul->font();
    f.setBold(true);
    tytul->setFont(f);
    lay->addWidget(tytul);

    auto *miejsce = new QWidget(w);
    miejsce->setMinimumHeight(300);
    lay->addWidget(miejsce, 1);
    auto *panel = new TOChartPanel(miejsce);
    TVelmoChart *wykres = panel->Wykres;
    auto *seria = new TSeriaWykresu();
    seria->setName(QStringLiteral("Prędkość"));
    seria->setPen(QPen(QColor(0, 0, 255), 1.4));
    seria->UstawDane(predkoscDnia(d));
    wykres->DodajSerie(seria);
    wykres->OsLewa()->setRange(0, 140);
    wykres->OsLewa()->setTickCount(8);
    wykres->OsLewa()->setLabelFormat(QStringLiteral("%d"));
    wykres->UstawZakres(d, d + 1);
    // the panel fills its place, laid out as owners lay it out
    struct Rozmiar : QObject
    {
        TOChartPanel *panel;
        explicit Rozmiar(TOChartPanel *p)
            : QObject(p)
            , panel(p)
        {}
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Resize)
                panel->setGeometry(static_cast<QWidget *>(o)->rect());
            return false;
        }
    };
    miejsce->installEventFilter(new Rozmiar(panel));
    panel->setGeometry(0, 0, 888, 300);
    panel->UlozElementy();

    auto *suwak = new TONW_TimeScrollBar(w);
    suwak->Inicjuj();
    suwak->setFixedHeight(40);
    lay->addWidget(suwak);
    suwak->MinCzas = d - 6 * kGodzina;
    suwak->MaksCzas = d + 18 * kGodzina;
    suwak->UstawOkno(12);
    suwak->ObliczKrok();
    suwak->UstawPozycje(d + 2.5 * kGodzina);

    // zoomed in on the second drive, its caption at the top
    w->show();
    w->layout()->activate();
    panel->UstawPozycje(int(std::lround(12.2 * 120)));
    panel->PowiekszClick();
    wykres->DodajNapis(QStringLiteral("<b>Prędkość</b> [km/h] – <i>poziom 1</i>"));
    return w;
}

} // namespace

void registerChartPanelShots()
{
    registerShot(QStringLiteral("TOChartPanel"), [] { return oknoWykresu(); });
}

} // namespace velmo
