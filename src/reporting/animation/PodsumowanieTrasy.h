#pragma once

#include "reporting/animation/RAWDataSource.h"
#include "reporting/output/GridModel.h"

#include <vector>

// The route summary grid of the route animation: one summary (TRouteInfo) held by value, shown
// as category rows and caption/value rows. The window copies a computed summary in and the grid
// repaints.
class TRouteInfoDataSource : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    enum Kolumna { KOL_NAZWA = 0, KOL_WARTOSC = 1 };
    // How a row's value is shown.
    enum class Format { Wprost, Dystans, Predkosc, GodzinyMinuty, Litry, LitryNa100, Liczba };
    struct Wiersz
    {
        QString nazwa;
        int dana; // -1: a category row, whose name is the category
        velmo::grid::ValueKind rodzaj;
        Format format;
    };
    static const std::vector<Wiersz> &Wiersze();

    explicit TRouteInfoDataSource(QObject *parent = nullptr);

    // The summary's value of a data id (0 .. 22); the integer 0 for any other id.
    static QVariant Wartosc(const TRouteInfo &info, int dana);
    // The text of a value in a row's format.
    static QString Tekst(const Wiersz &w, const QVariant &v);

    void Ustaw(const TRouteInfo &info);
    const TRouteInfo &Info() const { return m_info; }
    // The value text of the row with that category and caption (tests, shots); empty when none.
    QString TekstWiersza(const QString &kategoria, const QString &nazwa) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;
    velmo::grid::RowColours rowColours(int row) const override;

private:
    TRouteInfo m_info;
};
