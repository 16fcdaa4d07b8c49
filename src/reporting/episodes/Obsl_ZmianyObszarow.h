#pragma once

#include "core/ZdarzenieStare.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TOObsl_Obszary;
struct TRekObszar;

// One area change: the first position of the new state and the area it lies in (id 0, empty
// texts and no record outside every area).
struct TRekDetekcjaObszarow
{
    const TRekZdarzenieStare *Pozycja = nullptr;
    std::int32_t Indeks = 0;
    std::int32_t IdObszaru = 0;
    QString Nazwa;  // at most 40 characters
    QImage Ikona;
    QString Tekst1; // a fixed place's first optional text
    QString Tekst2; // the address of an area of the area table
    const TRekObszar *Obszar = nullptr;
    std::int32_t MinPobyt = 0; // minutes (T1); 0 none
    std::int32_t MaxPobyt = 0; // minutes (T2); 0 none
};

// The area entries and exits of one vehicle's positions in time order, through the module's own
// prepared areas (their spatial index answers as the first hit of a scan in list order). The
// owner configures the areas (fixed places, zones) before computing.
class TOObsl_ZmianyObszarow : public QObject
{
    Q_OBJECT
public:
    explicit TOObsl_ZmianyObszarow(QObject *parent = nullptr);
    ~TOObsl_ZmianyObszarow() override;

    const std::vector<TRekZdarzenieStare> *Pozycje = nullptr;
    std::vector<TRekDetekcjaObszarow> Zmiany;

    TOObsl_Obszary &Obszary() { return *m_obszary; }
    void WyczyscZmiany() { Zmiany.clear(); }
    // The state at the first position, then one record per change of the area id; nothing for
    // fewer than two positions.
    void WyznaczZmiany();

private:
    std::unique_ptr<TOObsl_Obszary> m_obszary;
};
