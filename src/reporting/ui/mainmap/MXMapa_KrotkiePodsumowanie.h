#pragma once

#include "core/StartupSequence.h"
#include "reporting/mainmap/MXGlowneMapaDialogi.h"

#include <QWidget>

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Krótkie podsumowanie zaznaczenia": the two-column summary of a selection of the map window,
// pre-created, shown without being modal and refilled for each summary.
class TOMXMapa_KrotkiePodsumowanie : public QWidget, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOMXMapa_KrotkiePodsumowanie(QWidget *parent = nullptr);
    ~TOMXMapa_KrotkiePodsumowanie() override;

    // The rows filled and the window placed under the cursor on the screen and shown.
    void Wypelnij(const MXGlowneMapaDialogi::TWierszePodsumowania &w);
    void Pokaz(QPoint kursor, const QRect &ekran);
    const MXGlowneMapaDialogi::TWierszePodsumowania &Wiersze() const { return m_wiersze; }

    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;

private:
    MXGlowneMapaDialogi::TWierszePodsumowania m_wiersze;
};

extern TOMXMapa_KrotkiePodsumowanie *OMXMapa_KrotkiePodsumowanie;
