#pragma once

#include "ecodriving/style/KolumnyStyliJazdy.h"

#include <QHeaderView>
#include <QObject>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class TODrukPDF;
enum class WynikEksportu;

namespace velmo {
class ReportCellDelegate;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// The header row of the driving-style grids: each heading on a vertical gradient from its own
// colour scaled to 70 % down to that colour, white text (bold when the program asks for bold grid
// titles), split at "|" and drawn as lines spread evenly over the cell (PomoceEV::
// RysujNaglowekKomorki). The colour comes from the cell function's row 0 background. The
// summary grid's header (`odLewej`) writes its text 2 pixels from the cell's left and top edge.
class TNaglowekStyliJazdy : public QHeaderView
{
    Q_OBJECT
public:
    TNaglowekStyliJazdy(QWidget *parent, bool odLewej, int wysokosc);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    bool m_odLewej;
    int m_wysokosc;
};

// The two grids of the driving-style report: "Szczegóły" (EkranSJ, one line per report row in
// the user's column order, header double-click sorting, a ride's double-click on the map) and
// "Podsumowanie" (EkranPods: the one vehicle's summary or the style tally), with the column
// chooser and the PDF, direct-print and CSV outputs. The report window owns the rows and hands
// them over after every run; the grids never change them.
//
//     m_siatki = new TSiatkiStyliJazdy(this);
//     pageDetails->addWidget(m_siatki->EkranSJ());
//     pageSummary->addWidget(m_siatki->EkranPods());
//     ...after a run:
//     m_siatki->Kontekst() = {liczbaPojazdow, cbSzczegWielePoj, cbSredZuz, scoring.WierszeZdarzen};
//     m_siatki->UstawDane(&m_wiersze, m_podsumowanie, &m_style);
//     m_siatki->Wypelnij();
class TSiatkiStyliJazdy : public QObject
{
    Q_OBJECT
public:
    // The grids are made as children of `rodzic` (the window places them in its pages).
    explicit TSiatkiStyliJazdy(QWidget *rodzic);
    ~TSiatkiStyliJazdy() override;

    QTableView *EkranSJ() const { return m_ekranSJ; }
    QTableView *EkranPods() const { return m_ekranPods; }
    TKolumnyStyliJazdy &Kolumny() { return m_kolumny; }
    TKolumnyStyliJazdy::TKontekst &Kontekst() { return m_kolumny.Kontekst; }
    velmo::grid::TModelFunkcjiKomorek *ModelSJ() const { return m_modelSJ; }
    velmo::grid::TModelFunkcjiKomorek *ModelPods() const { return m_modelPods; }

    // The rows (and the one vehicle's summary row, the style tally) the grids show; null: none.
    // Call it, and Wypelnij or Wyczysc, whenever the window changed its rows.
    void UstawDane(const TKolumnyStyliJazdy::TWiersze *wiersze,
                   const TRekRpEVStylJazdy *podsumowanie,
                   const std::vector<TPozycjaStyluSJ> *style);
    // No rows at all (before a run's rows are freed).
    void Wyczysc();
    // After every run: the default row order, the layout step, widths fitted, both grids shown.
    void Wypelnij();
    // The layout step with the widths fitted and the grids refreshed (after the options dialog,
    // the column chooser, or a change of the context).
    void UlozKolumny();
    // The cells again (same rows, same columns).
    void Odswiez();
    // The widths of the display columns fitted to their contents (widest text + 10).
    void DopasujSzerokosci();

    // "Wybierz wyświetlane kolumny": the chooser over the 38 headers, then the layout step; true
    // after "OK".
    bool WybierzKolumny();
    // A double click on the details grid: on the header row it sorts by that column (only with
    // several vehicles and cbSzczegWielePoj off); on a ride row it shows the ride on the map.
    void DwuklikNaglowka(int kolumnaEkranu);
    void DwuklikWiersza(int wiersz); // data row 1..

    // The outputs; `tekstPojazdu` is the window's vehicle field text.
    WynikEksportu EksportujPDF(const QString &tekstPojazdu);      // "Eksport do PDF"
    WynikEksportu WydrukBezposredni(const QString &tekstPojazdu); // "Wydruk bezpośredni"
    WynikEksportu EksportujCSV(const QString &tekstPojazdu);      // "Eksport do Excel (CSV)"

    // How the chooser is shown modally (exec by default); tests answer it.
    std::function<int(QDialog &)> PokazDialog;
    // Shows a ride on the map: the program's map request by default; tests record it.
    std::function<void(const TRekRpEVStylJazdy &jazda)> PokazJazde;
    // The PDF writer of an output: a new TODrukPDF by default; tests give one on a surface.
    std::function<std::unique_ptr<TODrukPDF>()> NowyDruk;

Q_SIGNALS:
    // The rows were sorted by a header (the window may follow the current row).
    void posortowano();

private:
    void pokazSzczegoly();
    void pokazPodsumowanie();
    void przesunieto(int z, int na);

    TKolumnyStyliJazdy m_kolumny;
    QTableView *m_ekranSJ = nullptr;
    QTableView *m_ekranPods = nullptr;
    TNaglowekStyliJazdy *m_naglowekSJ = nullptr;
    velmo::grid::TModelFunkcjiKomorek *m_modelSJ = nullptr;
    velmo::grid::TModelFunkcjiKomorek *m_modelPods = nullptr;
    velmo::ReportCellDelegate *m_delegatSJ = nullptr;
    velmo::ReportCellDelegate *m_delegatPods = nullptr;
};
