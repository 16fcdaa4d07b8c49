#pragma once
// The grids "Ekran" (page "Szczegóły") and "EkranP" (page "Podsumowanie") of the working-time
// report from device events: a report grid over the cell function of TKolumnyCzasuPracy, drawn
// in the report's look, its columns chosen in "Wybór wyświetlanych kolumn" and moved by the user
// (the order file rewritten). The report window puts one of each on its pages.
//
// The look (the red headings, the cells on their backgrounds with the program's cell alignment)
// fits any cell-function grid: UstawWygladSiatki gives it to the report's limit grids too.
#include "core/TColor.h"
#include "reporting/output/KomorkaDruku.h"
#include "tacho/EV_KolumnyCzasuPracy.h"

#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class QPainter;
class QRect;

namespace velmo {
class ColumnChoice;
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

namespace czas_pracy_ui {

// How the cell at (model column, function row) is drawn beyond its background; empty: plainly.
using TRysowanie = std::function<czas_pracy::TRysowanieKomorki(int kolumna, int wiersz)>;

// Draws one data cell: the background (a selected cell's darkened to 85 %), or the gradient with
// the text split at " \ " into parts at their x offsets 2 pixels below the top; otherwise the
// text with the program's cell alignment (left, centred, right). The painter's font is used.
void RysujKomorke(QPainter &p, const QRect &komorka, const TKomorkaDruku &k,
                  const czas_pracy::TRysowanieKomorki &rysowanie, bool zaznaczona);

// Paints the cells of a cell-function grid with RysujKomorke, the model's texts and colours.
class TDelegatSiatkiCzP : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TDelegatSiatkiCzP(TRysowanie rysowanie, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    TRysowanie m_rysowanie;
};

// The headings on the vertical gradient RGB(199,0,66) to RGB(242,0,71) in white, bold when the
// program's settings ask for bold grid titles, and the cells by TDelegatSiatkiCzP.
void UstawWygladSiatki(velmo::ReportGridView &siatka, TRysowanie rysowanie = {});

} // namespace czas_pracy_ui

// One of the two grids over the report's columns and lists (both owned by the window).
class TSiatkaCzasuPracy : public QWidget
{
    Q_OBJECT
public:
    using Siatka = czas_pracy::TKolumnyCzasuPracy::Siatka;

    TSiatkaCzasuPracy(czas_pracy::TKolumnyCzasuPracy &kolumny, Siatka siatka,
                      QWidget *parent = nullptr);

    Siatka Rodzaj() const { return m_siatka; }
    velmo::ReportGridView *Widok() const { return m_widok; }
    velmo::grid::TModelFunkcjiKomorek *Model() const { return m_model; }

    // The shown columns and the rows anew (after a run, a choice, a move), the kinds' widths
    // applied and the cells repainted.
    void Pokaz();
    // Each grid column the width its kind holds (UstawSzerokosciKolumn).
    void UstawSzerokosciKolumn();
    // The widths fitted to the cells (after the window is shown and after each run).
    void DopasujSzerokosciKolumn();
    // "Wybierz wyświetlane kolumny": the grid's chooser modally; after OK the missing kinds
    // appended, the order filtered, the widths applied and the grid repainted. True after OK.
    bool WybierzKolumny();
    // The user moved the column at position `z` to `na` (EkranColumnMoved / EkranPColumnMoved).
    void KolumnaPrzesunieta(int z, int na);

    // Shows the chooser over the grid's choice; true when confirmed. By default the modal
    // TOWyborWyswKolumn; tests replace it.
    std::function<bool(velmo::ColumnChoice &wybor)> PokazWybor;

private:
    czas_pracy::TKolumnyCzasuPracy &m_kolumny;
    Siatka m_siatka;
    velmo::ReportGridView *m_widok = nullptr;
    velmo::grid::TModelFunkcjiKomorek *m_model = nullptr;
};
