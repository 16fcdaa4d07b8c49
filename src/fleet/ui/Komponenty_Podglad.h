#pragma once

#include "fleet/KomponentyLogika.h"

#include <QTimer>
#include <QWidget>

#include <functional>

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Podgląd komponentów": the server's components with the vehicle each one was last seen on,
// when and where, refreshed from the component states on a one-second timer.
class TOKomponenty_Podglad : public QWidget
{
    Q_OBJECT
public:
    explicit TOKomponenty_Podglad(QWidget *owner = nullptr, const QString &folder = QString());
    ~TOKomponenty_Podglad() override;

    static constexpr int kRodzajOkna = 49;

    TKomponentyPodgladLogika Logika;
    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *Model = nullptr;
    QTimer Timer1;

    // The vehicle's name (the data cache's by default).
    std::function<QString(std::int32_t id)> nazwaPojazdu;
    // Opens the single-vehicle view at a place with a vehicle; false when it may not be opened.
    std::function<bool(int lewo, int gora, std::int32_t idPojazdu)> otworzPodgladPojazdu;

    // `OdswiezZBazy`: the table file merged in.
    void OdswiezZBazy();
    void Timer1Timer();
    // A double click on a grid row (1..n).
    void EkranDblClick(int wiersz);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void odswiezSiatke();
};

// The program's preview, when one was made.
TOKomponenty_Podglad *komponentyPodglad();
void registerComponentsPreviewWindow();
