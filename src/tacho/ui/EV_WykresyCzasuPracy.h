#pragma once
// The content of the page "Graficznie" of the working-time report from device events: a scroll
// box of day charts (one per calendar day, stacked in day order, each a stepped area over the
// 1440 minutes of its day), the four colour samples with their labels, the buttons that zoom out
// (sbL) and in (sbR) and make the charts higher (sbG) and lower (sbD), and the scroll bar under the
// charts that moves every chart along the time axis together.
//
// The report window embeds the page in its page control and calls:
//   - RysujWykresy(intervals) after each run (the page keeps a copy of the list: a change of a
//     colour or of the height draws the charts again from it);
//   - SynchronizujSuwak() when the page becomes the active one.
// The page reads "rcp.cfx" when it is made and writes it on every change of a colour or the
// height. The model (tacho/EV_WykresyCzasuPracy.h) gives the minute points; the page draws each
// run of one kind as one area (an area series has one colour).
#include "tacho/EV_CzasPracyRekordy.h"
#include "tacho/EV_WykresyCzasuPracy.h"

#include <QColor>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <vector>

class QScrollArea;
class QScrollBar;
class QToolButton;
class TVelmoChart;

// A colour sample: a picture of its colour that reports a double click.
class TProbkaKoloruEV : public QLabel
{
    Q_OBJECT
public:
    explicit TProbkaKoloruEV(QWidget *parent);

Q_SIGNALS:
    void PodwojneKlikniecie();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

class TEV_WykresyCzasuPracy : public QWidget
{
    Q_OBJECT
public:
    // The colour dialog: the colour chosen, or an invalid colour when the user cancelled.
    using TWyborKoloru = std::function<QColor(const QColor &biezacy, QWidget *rodzic)>;

    // The page in the page control's tab, which lies this much inside the window's client area
    // (the page control fills the client below its 30-pixel strip; its tabs and frame take the
    // rest): the layout rules are given against the client's bottom.
    static constexpr QSize kStronaWKliencie{5, 58};

    // Reads "rcp.cfx" and paints the four colour samples.
    explicit TEV_WykresyCzasuPracy(QWidget *parent = nullptr);
    ~TEV_WykresyCzasuPracy() override;

    // Reads and writes "rcp.cfx" (the colours and the chart height). A failed write keeps the
    // values in use and leaves a line in the error log.
    void WczytajKolory();
    bool ZapiszKolory();
    const EV_WykresyCzasuPracy::TUstawieniaWykresow &Ustawienia() const { return m_ustawienia; }

    // Rebuilds every day chart from the interval list (kept for the later rebuilds) and sets the
    // scroll bar: position 0, the first visible chart's width as its page.
    void RysujWykresy(const TListaOdcinkow &odcinki);
    // The scroll bar from the first visible chart: its position the chart's axis minimum, its page
    // the chart's axis width.
    void SynchronizujSuwak();
    // The first chart whose top is not above the scroll box's visible top; -1 without charts.
    int PierwszyWidoczny() const;

    void imJazdaDblClick();
    void imPracaDblClick();
    void imDostepnoscDblClick();
    void imOdpoczynekDblClick();
    void sbRClick(); // zoom in
    void sbLClick(); // zoom out
    void sbGClick(); // higher charts
    void sbDClick(); // lower charts
    // A move of the scroll bar (its position after the move): every chart shows the first visible
    // chart's width from there.
    void scrlScroll(int pozycja);

    // For tests: the colour dialog the samples open.
    void UstawWyborKoloru(TWyborKoloru wybor);

    // The drawn days (model) and their charts, in day order.
    const EV_WykresyCzasuPracy::TListaWykresowDnia &Dni() const { return m_dni; }
    int LiczbaWykresow() const { return int(m_wykresy.size()); }
    TVelmoChart *Wykres(int indeks) const;
    // A chart's bottom axis range in minutes of the day.
    EV_WykresyCzasuPracy::TZakres Zakres(int indeks) const;

    QScrollArea *sb1 = nullptr;
    QScrollBar *scrl = nullptr;
    TProbkaKoloruEV *imJazda = nullptr;
    TProbkaKoloruEV *imPraca = nullptr;
    TProbkaKoloruEV *imDostepnosc = nullptr;
    TProbkaKoloruEV *imOdpoczynek = nullptr;
    QLabel *lJazda = nullptr;
    QLabel *lPraca = nullptr;
    QLabel *lDostepnosc = nullptr;
    QLabel *lOdpoczynek = nullptr;
    QToolButton *sbL = nullptr;
    QToolButton *sbR = nullptr;
    QToolButton *sbG = nullptr;
    QToolButton *sbD = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void UlozElementy();
    void budujWykresy();
    TVelmoChart *utworzWykres(const EV_WykresyCzasuPracy::TRekWykresDnia &dzien, int indeks);
    void pokazSuwak(const EV_WykresyCzasuPracy::TSuwak &suwak);
    void ustawZakres(const EV_WykresyCzasuPracy::TZakres &zakres);
    void zoom(bool powieksz);
    void zmienWysokosc(std::int32_t wysokosc);
    void zmienKolor(velmo::TColor &kolor);
    void malujProbki();

    EV_WykresyCzasuPracy::TUstawieniaWykresow m_ustawienia;
    TListaOdcinkow m_odcinki;
    EV_WykresyCzasuPracy::TListaWykresowDnia m_dni;
    std::vector<TVelmoChart *> m_wykresy;
    EV_WykresyCzasuPracy::TSuwak m_suwak;
    QWidget *m_tresc = nullptr;
    TWyborKoloru m_wyborKoloru;
    bool m_suwakUstawiany = false;
};
