#pragma once

#include "reporting/output/GridModel.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>

#include <functional>
#include <optional>

namespace velmo::grid {

// The font size of a cell in points (the model's cells and headers carry it).
inline constexpr int FontSizeRole = ColumnIdRole + 1;

// The grid of a cell function: one model column per function column, one model row per data row
// (function row r + 1). Texts, colours and font sizes come from the function; data texts follow
// the program's grid alignment (left, centred, right). The window keeps its rows in its own order
// and sorts them itself: a press on a header cell calls its sort handler, and the grid, the PDF
// and the CSV then all read the rows in the new order.
class TModelFunkcjiKomorek : public ReportTableModel
{
    Q_OBJECT
public:
    explicit TModelFunkcjiKomorek(QObject *parent = nullptr);

    // A new table: `kolumny` columns and `wiersze` data rows (without the header row).
    void Ustaw(int kolumny, int wiersze, TFunkcjaKomorki funkcja);
    // The same table with other texts or colours (a refresh, a new order): one ranged change.
    void Odswiez();
    // The number of data rows changed, the columns did not.
    void UstawLiczbeWierszy(int wiersze);

    const TFunkcjaKomorki &Funkcja() const { return m_funkcja; }
    int LiczbaKolumn() const { return m_kolumny; }
    int LiczbaWierszy() const { return m_wiersze; }
    // The cell of the function, preset as the writers preset it.
    TKomorkaDruku Komorka(int kolumna, int wiersz) const;

    // The window's sort: it reorders its rows by the column; the model then reads them anew.
    // Without a handler a press on a header sorts nothing.
    using TSortowanie = std::function<void(int kolumna, Qt::SortOrder kolejnosc)>;
    void UstawSortowanie(TSortowanie sortowanie) { m_sortowanie = std::move(sortowanie); }
    // The column the rows were last sorted by, -1 for none (its heading is bold).
    int KolumnaSortowania() const { return m_kolumnaSortowania; }
    void UstawKolumneSortowania(int kolumna) { m_kolumnaSortowania = kolumna; }
    // The heading of the sort column is also drawn in italics (the header reads Qt::FontRole).
    void UstawKursyweSortowania(bool kursywa) { m_kursywaSortowania = kursywa; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    bool sortsItself() const override { return true; }

    // The program's grid alignment (the advanced options: 1 left, 2 centred, 3 right).
    static Qt::Alignment WyrownanieSiatki();

private:
    std::vector<ColumnSpec> kolumnyFunkcji() const;
    const TKomorkaDruku &komorka(int kolumna, int wiersz) const;

    TFunkcjaKomorki m_funkcja;
    int m_kolumny = 0;
    int m_wiersze = 0;
    TSortowanie m_sortowanie;
    int m_kolumnaSortowania = -1;
    bool m_kursywaSortowania = false;
    // the delegate asks one cell for several roles in a row: the last cell is kept
    mutable std::optional<std::pair<int, int>> m_ostatnia;
    mutable TKomorkaDruku m_ostatniaKomorka;
};

} // namespace velmo::grid
