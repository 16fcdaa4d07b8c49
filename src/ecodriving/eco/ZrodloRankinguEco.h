#pragma once

#include "ecodriving/eco/RekWybPojazd.h"
#include "reporting/output/GridModel.h"

#include <vector>

// The ranking grid's data source (TDXGridDataSource_RekWybPojazd): the ranked rows, not owned,
// in sixteen columns; the driver mode retitles four of them.
class TDXGridDataSource_RekWybPojazd : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    enum Kolumna {
        ColRanking_Miejsce,
        ColRanking_Nazwa,
        ColRanking_Marka,
        ColRanking_Ocena,
        ColRanking_OCZuzWzgNormy,
        ColRanking_OCHamowanieGlowne,
        ColRanking_OCPlynnoscJazdy,
        ColRanking_OCGazMax,
        ColRanking_OCPVMax,
        ColRanking_OCVMax,
        ColRanking_OCRPMOpt,
        ColRanking_OCRPMAL,
        ColRanking_OCSpalanieJal,
        ColRanking_OCTempomat,
        ColRanking_Model,
        ColRanking_Silnik,
        kLiczbaKolumn
    };

    explicit TDXGridDataSource_RekWybPojazd(QObject *parent = nullptr);

    // The short name of parameter 1..10 (its ranking column's caption).
    static QString KrotkaNazwaParametru(int k);

    void UstawWiersze(const std::vector<TRekWybPojazd *> &wiersze);
    const std::vector<TRekWybPojazd *> &Wiersze() const { return m_wiersze; }
    // "Kierowca", "Opis1", "Opis2", "Opis3" in driver mode; "Nazwa", "Marka", "Model", "Silnik".
    void UstawTrybKierowcow(bool kierowcy);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;

private:
    std::vector<TRekWybPojazd *> m_wiersze;
};
