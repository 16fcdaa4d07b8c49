#pragma once

#include "reporting/mainmap/MXGlowneMapa.h"
#include "reporting/output/GridModel.h"

// The positions grid "Ekran" of the main map window: one row per position in "Zd", one per group
// otherwise, its texts and colours; and the parameter panel "eParams" of the selected row.
class TModelPozycjiMapy : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    enum Kolumna { Czas, Wejscia, Pole1, Pole2 };
    explicit TModelPozycjiMapy(TOMXGlowneMapaDane &dane, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;
    velmo::grid::RowColours rowColours(int row) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // After the lists were rebuilt.
    void Odswiez();
    // The period written in the window's period controls (its rows are shaded).
    void UstawOkres(TDateTime od, TDateTime do_) { m_od = od; m_do = do_; }

private:
    void podpisy();
    const TRekZdarzenieStare &zdarzenie(int row) const;
    TOMXGlowneMapaDane &m_dane;
    TDateTime m_od = 0, m_do = 0;
};

class TModelParametrowMapy : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    enum Kolumna { Nazwa, Wartosc, Jednostka };
    explicit TModelParametrowMapy(TOMXGlowneMapaDane &dane, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    velmo::grid::RowColours rowColours(int row) const override;
    void Odswiez();

private:
    TOMXGlowneMapaDane &m_dane;
};
