#pragma once

#include "reporting/output/GridModel.h"

class TRaportEksploatacji;

// The three grids of the one-vehicle operation report as models for the shared grid layer, each
// reading the report's cells as they are (texts, backgrounds, text colours). The report owns the
// data; after a computation (or a new summary) the window calls Odswiez.

// "Szczegóły": one model column per shown column of the parameters (id = the column's number),
// one model row per report row; the header titles split into their three lines.
class TModelWierszyEksploatacji : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    explicit TModelWierszyEksploatacji(const TRaportEksploatacji &raport,
                                       QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;
    velmo::grid::RowColours cellColours(int row, int columnId) const override;
    int linesPerRow() const override { return 1; }

    // The rows between the two (either order, both included; -1 none) drawn at 70 %.
    void UstawZaznaczenie(int pierwszy, int ostatni);
    // The rows and the shown columns again (a reset).
    void Odswiez();

private:
    static std::vector<velmo::grid::ColumnSpec> kolumny(const TRaportEksploatacji &raport);
    const TRaportEksploatacji &m_raport;
    int m_od = -1, m_do = -1;
};

// "Ogólne": the general table (2 columns, 30 rows) or the lines table (4 columns, 13 rows), the
// header row of the tables as the model's header.
class TModelPodsumowaniaEksploatacji : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    enum class Tabela { Ogolne, Liczniki };
    TModelPodsumowaniaEksploatacji(const TRaportEksploatacji &raport, Tabela tabela,
                                   QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    velmo::grid::RowColours cellColours(int row, int columnId) const override;

    // The current summary changed: every cell again (ranged, no reset).
    void Odswiez();

private:
    static std::vector<velmo::grid::ColumnSpec> kolumny(const TRaportEksploatacji &raport,
                                                        Tabela tabela);
    const TRaportEksploatacji &m_raport;
    Tabela m_tabela;
};
