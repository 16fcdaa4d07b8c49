#pragma once

#include "reporting/zonealarms/Strefy_RaportAkt.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class TOObsl_Obszary;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}

// The heading of the column the rows are sorted by drawn bold, without sorting anew.
void pokazKolumneSortowania(ReportGridView &siatka, int kolumna);

// The vehicle picker in multiple-choice mode with nothing left out, preset with `wybrane`;
// nothing when it was not confirmed.
std::optional<std::vector<std::int32_t>>
wybierzPojazdyStref(const std::vector<std::int32_t> &wybrane);
} // namespace velmo

// "Podgląd aktualnych alarmów stref": the zone alarms active on the server now, refreshed about
// once a minute with a sound for new ones, and where each vehicle reported last. Made once by the
// main window and kept. The rows, the merge, the sorts and the timer's counters are the logic's.
class TOStrefy_RaportAkt : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 18;

    explicit TOStrefy_RaportAkt(QWidget *parent = nullptr);
    ~TOStrefy_RaportAkt() override;

    Strefy_RaportAkt::TStrefyRaportAkt &Logika() { return m_logika; }

    void Timer1Timer();
    void Button1Click(); // "Odśwież" of either page
    void Button3Click(); // the alarms' vehicle restriction
    void Button4Click(); // the stays' vehicle restriction
    // A click in the alarm grid (1 the first data row).
    void EkranClick(int wiersz);
    // Shows the vehicle of an alarm row or a stay row (1 the first data row).
    void EkranDblClick(int wiersz);
    void eAktPobytDblClick(int wiersz);
    // Both grids again from the rows.
    void OdswiezSiatki();

    // Replaceable for tests and shots: the picker, the sound, the vehicle's tracking window.
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzPojazdy;
    std::function<void()> Dzwiek;
    // The tracking window of a vehicle as the start-up installs it; without one the user is told
    // the tracking windows are not available.
    static void UstawPokazywaniePojazdu(std::function<void(std::int32_t id)> pokaz);
    std::function<void(std::int32_t id)> PokazPojazd;

    QTabWidget *PageControl1 = nullptr;
    velmo::ReportGridView *Ekran = nullptr, *eAktPobyt = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr, *ModelPobytow = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    QLabel *lBlad = nullptr;
    QAction *Pokazpozycjepojazdu1 = nullptr;
    QTimer Timer1;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pokazBlad();
    void ulozKolumny();
    void uloz();
    void pokaz(std::int32_t id);

    Strefy_RaportAkt::TStrefyRaportAkt m_logika;
    std::unique_ptr<TOObsl_Obszary> m_obszary;
    int m_wierszPodMysza = 0;
    bool m_ulozone = false;
};

namespace velmo {
// The factory of the command table ("Strefy / alarmy" of "Podgląd", the "Strefy" button).
void registerCurrentZoneAlarmsWindow();
} // namespace velmo

extern TOStrefy_RaportAkt *OStrefy_RaportAkt;
