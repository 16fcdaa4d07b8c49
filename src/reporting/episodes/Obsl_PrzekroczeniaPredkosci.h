#pragma once

#include "core/ZdarzenieStare.h"

#include <QObject>

#include <cstdint>
#include <vector>

// The start of a stretch over the speed limit with its largest excess (km/h above the limit), or
// the position where the speed came back under it (excess 0).
struct TRekPrzekroczenie
{
    const TRekZdarzenieStare *Pozycja = nullptr;
    std::int32_t Indeks = 0;
    std::int32_t Przekroczenie = 0;
};

// The speeding stretches of one vehicle's positions in time order. Standby positions never count;
// stretches shorter than `MinCzasSekund` are dropped with their closing record, a stretch still
// open at the end of the data is kept.
class TOObsl_PrzekroczeniaPredkosci : public QObject
{
    Q_OBJECT
public:
    explicit TOObsl_PrzekroczeniaPredkosci(QObject *parent = nullptr);

    const std::vector<TRekZdarzenieStare> *Pozycje = nullptr;
    std::int32_t LimitPredkosci = 0;
    std::int32_t MinCzasSekund = 30;
    std::vector<TRekPrzekroczenie> Przekroczenia;

    void WyczyscPrzekroczenia() { Przekroczenia.clear(); }
    void WyznaczPrzekroczenia();
};
