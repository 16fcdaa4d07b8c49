#pragma once

#include "reporting/common/PodgladNaMapie.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <vector>

class QPainter;

class TOMapaWektorowa_Mapa;
namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Podgląd": the owner's records as labelled points on the vector map beside a grid of them. The
// owner lends the records through its functions for one modal showing. `szerokoscListy` is the
// grid's width and `prawyMargines` the gap right of the map.
class TOknoPodgladu : public QDialog
{
    Q_OBJECT
public:
    explicit TOknoPodgladu(QWidget *parent = nullptr, int szerokoscListy = 340,
                           int prawyMargines = 1); // FormCreate
    ~TOknoPodgladu() override;                     // FormDestroy

    void FormShow();
    void FormResize();
    // A data row of the grid (1..) chosen: the labels drawn again when its point lies well inside
    // the map, else the map centred on it and drawn anew.
    void EkranClick(int wiersz);
    // The labels after each map drawing; the records drawn, in drawing order.
    std::vector<int> RysujNakladke();
    int WybranyWiersz() const { return m_wiersz; }

    QWidget *Im1 = nullptr;
    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    TOMapaWektorowa_Mapa *Mapa = nullptr;
    const PodgladNaMapie::TZrodlo &Zrodlo() const { return m_zrodlo; }

protected:
    // The records of a showing; `wiersze` the grid's data rows.
    void ustawZrodlo(PodgladNaMapie::TZrodlo z, int wiersze);
    // The grid's columns after a new source; by default fitted to their contents.
    virtual void ulozKolumny();
    // The marks over the prepared painter; by default the source's labels. Gives the records
    // drawn, in drawing order.
    virtual std::vector<int> rysujZnaki(QPainter &p, QSize bitmapa,
                                        const std::function<QPoint(double, double)> &piksel);
    const QImage &kula() const { return m_kula; }
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    const int m_szerokoscListy;
    const int m_prawyMargines;
    PodgladNaMapie::TZrodlo m_zrodlo;
    int m_wiersz = 0;
    QImage m_kula;
};

// The preview of a list of point records: three functions of the owner give the position of
// record i, its label and the grid's cells.
class TOPokazNaMapie : public TOknoPodgladu
{
    Q_OBJECT
public:
    explicit TOPokazNaMapie(QWidget *parent = nullptr);

    // The grid gets records + 1 rows (at least 2).
    void UstawRekordy(int liczba, std::function<void(int, double &, double &)> pozycja,
                      std::function<PodgladNaMapie::TEtykieta(int)> etykieta,
                      TFunkcjaKomorki komorka, int kolumny);
};
