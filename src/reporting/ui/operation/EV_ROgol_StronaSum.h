#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class TStronaWynikowROgol;

namespace EV_RaportOgolny {
class TRaport;
}

// The page "Sumy" of the operation report window: the four grouping boxes above the grid
// `ePodsSzczeg`. A box's click is handed to the window (which computes the report again as
// "Wyznacz" does, with the new grouping); the grid shows the groups of the last build.
class TStronaSumROgol : public QWidget
{
    Q_OBJECT
public:
    explicit TStronaSumROgol(EV_RaportOgolny::TRaport &raport, QWidget *parent = nullptr);

    // The column set again (the ticked grouping columns first), the rows and the widths.
    void Pokaz();
    // TOEV_RaportOgolny.cbPSObszaryClick: the boxes into the grouping, the columns rebuilt, then
    // the window's recomputation.
    void cbPSObszaryClick();
    std::function<void()> PoZmianieGrupowania;

    QCheckBox *cbPSObszary() const { return m_obszary; }
    QCheckBox *cbPSIdenty() const { return m_identy; }
    QCheckBox *cbPSOkresy() const { return m_okresy; }
    QCheckBox *cbPSKrajZagr() const { return m_kraj; }
    TStronaWynikowROgol *ePodsSzczeg() const { return m_strona; }

private:
    void ustawMalowanie();

    EV_RaportOgolny::TRaport &m_raport;
    QCheckBox *m_obszary = nullptr;
    QCheckBox *m_identy = nullptr;
    QCheckBox *m_okresy = nullptr;
    QCheckBox *m_kraj = nullptr;
    TStronaWynikowROgol *m_strona = nullptr;
};
