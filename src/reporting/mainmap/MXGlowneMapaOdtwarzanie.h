#pragma once

#include "reporting/mainmap/MXGlowneMapa.h"
#include "reporting/mainmap/MXGlowneMapaRysowanie.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class TOMXGlowneMapaInterakcja;

namespace MXGlowneMapa {
// The replay steps double up to this many seconds per tick: one more doubling would leave the
// 32-bit count of seconds.
inline constexpr std::int32_t kMaksKrokAnimacji = std::int32_t(1) << 30;

// The automatic scale ("<>") of a channel over its plotted values: the largest value (from 0) and
// the smallest (from 1000000) of the rounded values, a tenth of their difference added on both
// sides, the fuel from 0. The ends come back as computed (reversed for a channel without values);
// the chart's range setter orders and widens them (ZakresOsi).
std::pair<double, double> ZakresAutoSkali(const std::vector<double> &wartosci, bool paliwo);
// What the chart's range setter makes of two ends: in order, at least 1e-10 wide.
std::pair<double, double> ZakresOsi(double a, double b);
// "sbU" (up, +1) and "sbD" (down, -1): the vertical range moved by a fifth of itself.
std::pair<double, double> PrzesunOsPionowa(double min, double max, int kierunek);
// The vertical zoom buttons: the plot rectangle whose top is raised (+1, a larger value range) or
// lowered (-1) by a fifth of its height; the new vertical range read from the rectangle.
std::pair<double, double> ZoomPionowy(double min, double max, int kierunek);
// "sbL" (wider, +1) and "sbR" (narrower, -1): the horizontal range widened or narrowed by a tenth
// of its width on each side, then centred on the selected row (1-based) with that width.
std::pair<double, double> ZoomPoziomy(double min, double max, int wiersz, int kierunek);

} // namespace MXGlowneMapa

// The replay of the main map window: the buttons' state, the 100 ms tick, the grid following the
// replayed vehicle, the vehicle with its label and arrow, the parallel vehicles, and the grid's
// and charts' hand-over of the replay time. The window keeps the timer and the controls and
// forwards their events; tests call the handlers and Tik directly.
//
// Every vehicle of a tick is drawn into the map bitmap over one copy of the bare picture (the map
// with its track, taken after each render pass): the places drawn in the last tick are first
// restored from that copy. One copy serves any number of vehicles, where a saved background per
// vehicle would cost a bitmap each and a copy of every one per tick.
class TOMXGlowneMapaOdtwarzanie
{
public:
    TOMXGlowneMapaOdtwarzanie(TOMXGlowneMapaDane &dane, TOMXGlowneMapaRysowanie &rys);

    // --- what the window does for the replay ---
    struct Okno
    {
        std::function<void(bool nowaMapa)> rysujMape;
        std::function<bool()> rysowanieTrwa;          // the render pass is busy
        std::function<void(int interwal)> zegar;      // TiAnim: 0 stops it
        std::function<int()> wybranyWiersz;           // grid row, 0-based of ListaWierszy; -1 none
        std::function<void(int wiersz)> pokazWiersz;  // selects the grid row without its actions
        std::function<void()> odswiezPole;            // the map box painted again
        std::function<void()> zaznaczPokazPoz;        // ... checked
        std::function<void(std::int32_t id, std::int32_t &hi, std::int32_t &lo)> ikonaPojazdu;
    };
    Okno okno;
    // The map bitmap the window shows (the vehicles are drawn into it).
    QImage *Bitmapa = nullptr;
    // The grid-press counter and the countdowns kept with the window's Timer1.
    TOMXGlowneMapaInterakcja *Interakcja = nullptr;

    // --- the replay state (all 0 at creation) ---
    bool AnimacjaWstecz = false;
    std::int32_t KrokAnimacji = 0;
    int IndeksAnimacji = 0;
    bool PauzaAnimacji = false;
    QPoint PikselAnimacji{-1, -1};
    int LicznikWykresuAnimacji = 0; // ticks since the chart followed the replay
    int LicznikTaktowAnimacji = 0;
    bool BlokadaAnimacji = false;
    int InterwalZegara = 0; // TiAnim's interval; 0 = disabled
    bool AnimOpisy = true;  // cbAnimOpisy
    std::int32_t IkonaHi = 0, IkonaLo = 0; // the window's vehicle's icon words
    bool AnimacjaTrwa() const { return m_rys.AnimacjaTrwa; }
    TDateTime CzasAnimacji() const { return m_rys.CzasAnimacji; }
    void UstawCzasAnimacji(TDateTime t) { m_rys.CzasAnimacji = t; }

    // --- the replay buttons ---
    void SpeedButton8Click();  // forwards from the selected row
    void SpeedButton10Click(); // backwards from the replay time as the last selection left it
    void SpeedButton12Click(); // pause / resume
    void SpeedButton14Click(); // stop
    void XPSpeedButton4Click(); // slower
    void XPSpeedButton10Click(); // faster
    // One 100 ms tick of TiAnim.
    void TiAnimTimer();

    // --- the grid and the charts ---
    // The replay time from a row (0-based of ListaWierszy), the search indexes from the start.
    void CzasZWiersza(int wiersz);
    void EkranMouseDown();
    void EkranMouseUp();
    // The map centred on a row (the grid's double click; the chart's double click runs it too
    // from Timer1). `centruj` moves the view and redraws it.
    void EkranDblClick(const std::function<void(int wiersz)> &centruj);
    // A chart click at a row (the row computed by the window from the axis; -1 none).
    void KlikniecieWykresu(int wiersz);

    // --- what the last tick drew (the tests and the shot read it) ---
    struct TRysunekPojazdu
    {
        int pojazd = -1; // index in WielePojazdow; -1 the window's vehicle alone
        QPoint piksel;
        int predkosc = 0;
        int kierunek = 361;
        QString opis, nazwa; // the speed (and time) label; the name label
    };
    const std::vector<TRysunekPojazdu> &Narysowane() const { return m_narysowane; }
    bool RejestrujRysunki = true;
    // The grid row the last tick selected (-1 none).
    int OstatniWiersz = -1;
    // The replayed vehicle's and a parallel vehicle's place at the replay time, from their
    // search indexes.
    TPozycjaWCzasie PozycjaPojazdu() const;
    TPozycjaWCzasie PozycjaRownoleglego(std::size_t i) const;
    // The copy of the bare picture is taken again (after a render pass outside the replay).
    void NowyPodklad();

private:
    void start(bool wstecz);
    void zerujIndeksy();
    void rysujPojazd(const TPozycjaWCzasie &poz);
    void rysujRownolegle();
    void przywrocPodklad();
    void zapamietaj(const QRect &r);
    static QFont czcionkaOpisu();
    static int szerokoscOpisu(const QString &tekst, int szerokosc);
    void rysujOpis(QPainter &p, const QRect &ramka, int promien, const QString &tekst);
    const QImage &obrazOpisu(const QString &tekst, int szerokosc, int promien);
    void rysujStrzalke(QPainter &p, QPoint srodek, int kierunek);
    QString tekstCzasu() const;

    TOMXGlowneMapaDane &m_dane;
    TOMXGlowneMapaRysowanie &m_rys;
    QImage m_podklad;
    int m_przejsciaPodkladu = -1;
    std::vector<QRect> m_brudne;
    std::vector<TRysunekPojazdu> m_narysowane;
    struct Ikona
    {
        std::int32_t hi = 0, lo = 0;
        bool pobrana = false;
    };
    std::vector<Ikona> m_ikony;
    // the label boxes drawn once per text and width, then copied
    std::unordered_map<QString, QImage> m_opisy;
};
