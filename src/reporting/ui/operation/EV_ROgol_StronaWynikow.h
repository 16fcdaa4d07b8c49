#pragma once

#include "reporting/output/KomorkaDruku.h"

#include <QWidget>

#include <functional>

class QPainter;
class QRect;

namespace velmo {
class ColumnOrder;
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// A result page of the operation report whose grid shows column kinds in the page's own order:
// the cells come from the page's cell routine by kind, a dragged column moves its kind in the
// order (saved to the page's file), and the widths are fitted to the cells after each build.
class TStronaWynikowROgol : public QWidget
{
    Q_OBJECT
public:
    using TKomorka = std::function<void(int rodzaj, int wiersz, TKomorkaDruku &k)>;

    // `uloz` lays the order out again (missing kinds appended, hidden ones dropped) and gives the
    // column count; `wiersze` the data rows.
    TStronaWynikowROgol(const QString &nazwa, velmo::ColumnOrder &kolejnosc, TKomorka komorka,
                        std::function<int()> uloz, std::function<int()> wiersze,
                        QWidget *parent = nullptr);

    // The layout, the rows and the widths again (the first column 20 pixels wider).
    void Pokaz();

    // A painter for the cells of a kind instead of the plain drawing (its rectangle, the row, the
    // cell as the routine gives it).
    using TRysowanie = std::function<void(QPainter *, const QRect &, int wiersz, const TKomorkaDruku &)>;
    void UstawRysowanie(int rodzaj, TRysowanie rysowanie);
    // A double click on a data row (grid row 1 and on).
    std::function<void(int wiersz)> PodwojneKlikniecie;
    // The kind whose column takes the rest of the grid's width after the fitting (-1 none; the
    // first shown column with kRozciagnijPierwsza).
    static constexpr int kRozciagnijPierwsza = -2;
    int Rozciagany = -1;

    velmo::ReportGridView *Siatka() const { return m_siatka; }
    velmo::grid::TModelFunkcjiKomorek *Model() const { return m_model; }
    // The kind at a visible position.
    int Rodzaj(int pozycja) const;

private:
    velmo::ColumnOrder &m_kolejnosc;
    TKomorka m_komorka;
    std::function<int()> m_uloz, m_wiersze;
    velmo::ReportGridView *m_siatka = nullptr;
    velmo::grid::TModelFunkcjiKomorek *m_model = nullptr;
    int m_rodzajRysowany = -1;
    TRysowanie m_rysowanie;
};
