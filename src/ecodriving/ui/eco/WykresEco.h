#pragma once

#include "ecodriving/eco/SekcjaParametru.h"

#include <QChartView>
#include <QImage>

#include <cstdint>
#include <functional>
#include <vector>

class QAbstractSeries;
class QChart;
class QGraphicsItem;
class QValueAxis;

// The eco pages' chart: shows a TWykresEco filled by the logic. Bars take their colour per point
// and hand a click back with the point's index and row; the line kinds follow the section
// histograms' styles (dotted, red downward triangles, solid); a pie takes the style of the report's
// pie charts (white, no legend, slice labels hidden, the biggest slice exploded); a filled line is
// the fuel panel's step chart. `Pokaz` rebuilds only when the chart's `Wersja` changed.
class WykresEco : public QChartView
{
    Q_OBJECT
public:
    explicit WykresEco(QWidget *parent = nullptr);
    ~WykresEco() override;

    // Shows the chart's content; nothing is rebuilt when the same chart is shown at the same
    // version. The chart must outlive the view or be shown again before the view repaints.
    void Pokaz(const TWykresEco &wykres);
    // Rebuilds from the chart last shown when its version moved on.
    void Odswiez();
    // Forgets the chart last shown (before it is freed) and empties the view.
    void Odlacz();

    // The biggest slice of a pie moves out by this share of the radius in percent (20 for the
    // report's pies, 5 for the sections' ones).
    void UstawWysuniecieKolowego(int procent) { m_wysuniecie = procent; }
    // The title's font size in points (bold, black); the section histograms use 16.
    void UstawRozmiarTytulu(int punkty) { m_rozmiarTytulu = punkty; }
    // Shows the slice labels beside a pie (hidden in the report's pie style).
    void UstawEtykietyKolowego(bool widoczne) { m_etykietyKolowego = widoczne; }

    // The view's picture as it is on screen, for the PDF pages.
    QImage Obraz();

    // A click on a bar: the point's index in its series and the point's row (nullptr for none).
    std::function<void(int indeks, TRekWybPojazd *wiersz)> NaKlikniecieSlupka;

    // What is shown, for tests: the version and the index of the bar series' points by position.
    std::uint64_t PokazanaWersja() const { return m_wersja; }
    // Hands a click on the bar at that point index on as a click on the bar does.
    void KliknijSlupek(int indeks);

Q_SIGNALS:
    void KliknietoSlupek(int indeks, TRekWybPojazd *wiersz);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void zbuduj();
    void usunWarstwe();
    // The index of the bar under a point of the view, or -1.
    int slupekPod(const QPoint &pozycja) const;
    void dodajSlupki(const TSeriaEco &seria, QValueAxis *osX, QValueAxis *osY);
    void dodajKolowy(const TSeriaEco &seria);
    void dodajLinie(const TSeriaEco &seria, TRodzajSeriiEco rodzaj, QValueAxis *osX,
                    QValueAxis *osY);

    const TWykresEco *m_zrodlo = nullptr;
    std::uint64_t m_wersja = 0;
    bool m_pokazano = false;
    int m_wysuniecie = 20;
    int m_rozmiarTytulu = 12;
    bool m_etykietyKolowego = false;
    // the bars' points (the first series of kind Slupki), their layer and the empty series on the
    // axes that gives their value coordinates
    TSeriaEco m_slupki;
    QGraphicsItem *m_warstwa = nullptr;
    QAbstractSeries *m_odniesienie = nullptr;
};
