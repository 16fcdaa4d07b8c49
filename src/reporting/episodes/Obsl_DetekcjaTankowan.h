#pragma once

#include "core/ZdarzenieStare.h"

#include <QObject>

#include <cstdint>
#include <vector>

// One refuelling (kind 1) or fuel loss (kind 2) at a position of the list.
struct TRekEpizodTankowania
{
    const TRekZdarzenieStare *Pozycja = nullptr;
    std::int32_t Indeks = 0;
    std::int32_t Rodzaj = 0;
    double PoziomPrzed = 0;
    double PoziomPo = 0;
};

// The refuelling and loss episodes of one vehicle's positions, from the marks the server puts on
// the events (SP1 refuelling, SP2 loss). The caller clears, sets Pozycje and collects.
class TOObsl_DetekcjaTankowan : public QObject
{
    Q_OBJECT
public:
    explicit TOObsl_DetekcjaTankowan(QObject *parent = nullptr);

    const std::vector<TRekZdarzenieStare> *Pozycje = nullptr;
    std::int32_t IdPojazdu = 0;
    std::vector<TRekEpizodTankowania> Epizody;

    void WyczyscEpizody() { Epizody.clear(); }
    void Przygotuj() { WyczyscEpizody(); }
    // Appends (without clearing) one episode per marked position: a refuelling compares the level
    // with the position before it, a loss with the position after it, so neither is taken where
    // that neighbour does not exist.
    void ZbierzEpizody();
    // The episode at that position index; null when there is none.
    const TRekEpizodTankowania *EpizodPozycji(int indeks) const;
};
