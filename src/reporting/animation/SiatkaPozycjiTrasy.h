#pragma once

#include "core/TColor.h"
#include "core/ZdarzenieStare.h"
#include "reporting/output/GridModel.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

class TRAWDataSource;

// The position grid of the route animation: one row per position of the source, columns by the
// source's value ids (a column's id is its data id). The grid holds nothing of its own; a new load
// is announced with Odswiez().
class TModelPozycjiTrasy : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    // What the layout files and the charts know a column by, with its smallest width.
    struct Kolumna
    {
        const char *nazwa; // "" for the state box
        int dana;
        int minSzerokosc;
    };
    static const std::vector<Kolumna> &Kolumny();
    static const Kolumna *KolumnaWgNazwy(const QString &nazwa);
    static constexpr int kWysokoscWiersza = 22;
    static constexpr int kKolumnaStanu = 1;   // the state box, not offered in the chooser
    static constexpr int kKolumnaWejsc = 2;   // "Stan": the input icons

    explicit TModelPozycjiTrasy(const TRAWDataSource &zrodlo, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;

    // The source's positions were loaded again.
    void Odswiez();

private:
    const TRAWDataSource &m_zrodlo;
};

// The single-position source of the detail grid: the focused position's values one per row
// (caption, value); every value the integer 0 without a position. Temperatures and the voltage are
// shown as whole numbers here; "Wejścia" holds one input name per line (the window sizes that row
// by its contents).
class TSingleRawDataSource : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    enum Kolumna { KOL_NAZWA = 0, KOL_WARTOSC = 1 };
    struct Wiersz
    {
        QString nazwa;
        int dana;
        velmo::grid::ValueKind rodzaj;
    };
    static const std::vector<Wiersz> &Wiersze();

    explicit TSingleRawDataSource(const TRAWDataSource &zrodlo, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;

    // The source's one field: the position shown (none: nullptr).
    void UstawPozycje(const TRekZdarzenieStare *pozycja);
    const TRekZdarzenieStare *Pozycja() const { return m_pozycja; }

private:
    const TRAWDataSource &m_zrodlo;
    const TRekZdarzenieStare *m_pozycja = nullptr;
};

// What the window draws in the two drawn columns of the position grid.
namespace RysowanieSiatkiPozycji {

// The state box's colour by the state code: green for 1 and 4, blue for 2, red for 3; -1 (the
// canvas's own brush) otherwise.
velmo::TColor KolorStanu(int kodStanu);
// "Aktywność", "Czuwanie", "SMS" or empty.
QString PodpowiedzStanu(int kodStanu);

struct Ikona
{
    int numer;     // the icon number of the input entry
    QString nazwa; // the entry's name
    QRect miejsce; // its 21 x 21 square in the cell
};
inline constexpr int kOdstepIkon = 21;
// The used entries of the position's input block, at most 16, left to right from the cell's left
// edge at its top.
std::vector<Ikona> IkonyWejsc(const TRekZdarzenieStare &pozycja, const QRect &komorka);
// The name of the entry whose square holds the point; empty otherwise.
QString PodpowiedzWejscia(const TRekZdarzenieStare &pozycja, const QRect &komorka,
                          const QPoint &punkt);

} // namespace RysowanieSiatkiPozycji
