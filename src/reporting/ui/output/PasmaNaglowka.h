#pragma once

#include "reporting/ui/output/GridXlsx.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace velmo {
class ReportGridView;
}

// A band over neighbouring columns of a grid: its caption, its width when laid out from the
// columns' widths, and the first and last column id it spans (inclusive).
struct TPasmoNaglowka
{
    QString Nazwa;
    int Szerokosc = 0;
    int Pierwsza = 0, Ostatnia = 0; // column ids
};

// The bands over a grid's headings: each caption across the columns of its band as they lie now
// (moved, resized, scrolled); a band's columns are hidden and shown from its menu.
class TPasmaNaglowka : public QWidget
{
    Q_OBJECT
public:
    TPasmaNaglowka(velmo::ReportGridView *grid, std::vector<TPasmoNaglowka> pasma,
                   QWidget *parent = nullptr);
    // Any band list whose records carry Nazwa, Szerokosc, Pierwsza and Ostatnia (the grids keep
    // their own band tables beside their column tables).
    template<class P>
    TPasmaNaglowka(velmo::ReportGridView *grid, const std::vector<P> &pasma,
                   QWidget *parent = nullptr)
        : TPasmaNaglowka(grid, zPasm(pasma), parent)
    {}
    QSize sizeHint() const override;
    // The band's rectangle in this widget; empty when none of its columns is shown.
    QRect ProstokatPasma(int i) const;
    void UkryjPasmo(int i, bool ukryj);
    bool PasmoUkryte(int i) const;
    const std::vector<TPasmoNaglowka> &Pasma() const { return m_pasma; }
    // The bands as the spreadsheet writer takes them.
    std::vector<velmo::GridBand> PasmaArkusza() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    template<class P>
    static std::vector<TPasmoNaglowka> zPasm(const std::vector<P> &pasma)
    {
        std::vector<TPasmoNaglowka> w;
        w.reserve(pasma.size());
        for (const P &p : pasma)
            w.push_back({p.Nazwa, p.Szerokosc, p.Pierwsza, p.Ostatnia});
        return w;
    }

    velmo::ReportGridView *m_grid;
    std::vector<TPasmoNaglowka> m_pasma;
};
