#pragma once

#include "reporting/trips/EV_PrzejazdyWiersze.h"
#include "reporting/ui/common/PokazNaMapie.h"

#include <array>
#include <functional>
#include <vector>

// "Podgląd" of the trips report's rows: the rows carry their positions; the report's cell
// function (a column key and the report's row number, 1..) gives the three columns and the labels.
class TOEV_Przej_PokazNaMapie : public TOknoPodgladu
{
    Q_OBJECT
public:
    explicit TOEV_Przej_PokazNaMapie(QWidget *parent = nullptr);

    using TKomorkaRaportu = std::function<void(int klucz, int wiersz, TKomorkaDruku &k)>;
    // `przesuniecie`: the report's row number of the first record - 1; the label of a record is
    // the cell of the first column's key.
    void UstawWiersze(std::vector<const TRekEkran *> rekordy, TKomorkaRaportu komorka,
                      std::array<int, 3> klucze, int przesuniecie);
    const std::vector<const TRekEkran *> &Rekordy() const { return m_rekordy; }

private:
    std::vector<const TRekEkran *> m_rekordy; // the report's, not owned
};
