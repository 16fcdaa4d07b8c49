#pragma once

#include "reporting/ui/output/GridXlsx.h"
#include "reporting/ui/output/PasmaNaglowka.h"
#include "tracking/NW_StanFloty.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;

namespace velmo {
class ReportGridView;
}

// "Stan floty": the newer fleet state window, the vehicles on "Pojazdy" and the drivers on the road
// with their driving-time figures on "Kierowcy". Created once, kept for the rest of the program.
class TONW_StanFloty : public QWidget
{
    Q_OBJECT
public:
    // What the menus open, installed by the start-up where the windows exist; a command without
    // its service is disabled.
    struct TPolecenia
    {
        std::function<void(std::int32_t id)> pokazNaMapie;
        std::function<void(std::int32_t id)> raportEksploatacji;
        std::function<void(std::int32_t id)> raportPrzejazdow;
        std::function<void(std::int32_t id, bool szczegolowy)> raportTrasy;
        std::function<void(std::int32_t id)> sms;
        std::function<void(std::int32_t id)> komunikacjaRQ;
        std::function<void(std::int32_t id, QPoint gdzie)> szczegoly;
        std::function<void(std::int32_t kierowca)> raportCzasuPracy; // the newer report
        // "Raport kierowcy" of the older fleet table: the working-time report from device events
        std::function<void(std::int32_t kierowca)> raportKierowcy;
        std::function<bool(int funkcja)> funkcjaAktywna;
    };
    static TPolecenia &Polecenia();

    explicit TONW_StanFloty(QWidget *parent = nullptr,
                            std::unique_ptr<velmo::sledzenie::TStanFlotyLogika> logika = {});
    ~TONW_StanFloty() override;

    velmo::sledzenie::TStanFlotyLogika &Logika() { return *m_logika; }
    velmo::sledzenie::TModelPojazdowStanu &ModelPojazdow() { return *m_pojazdy; }
    velmo::sledzenie::TModelKierowcowStanu &ModelKierowcow() { return *m_kierowcy; }
    velmo::ReportGridView *SiatkaPojazdow() const { return m_siatkaPojazdow; }
    velmo::ReportGridView *SiatkaKierowcow() const { return m_siatkaKierowcow; }
    TPasmaNaglowka *PasmaKierowcow() const { return m_pasmaWidok; }
    QTabWidget *Strony() const { return m_strony; }
    QCheckBox *cbSlady() const { return m_cbSlady; }
    QLabel *EtykietaPobierania() const { return m_etykieta; }

    void FormShow();
    void FormClose();
    void RefreshTimerTimer();
    // What the export writes of the active page (the driver grid with its bands).
    velmo::GridSheet ArkuszAktywnejStrony() const;
    // The active page's grid into the file; false (the message shown) when it failed.
    bool EksportujSiatke(const QString &plik);
    void xlsBtnClick();
    // The menus of a row (-1 outside a record): what they offer, for the context events and tests.
    QMenu *MenuPojazdu(std::int32_t idPojazdu);
    QMenu *MenuKierowcy(std::int32_t idKierowcy, std::int32_t idPojazdu);

    // The hint of the input icons at a point of a row's cell: the name of the entry whose 21-pixel
    // square holds it.
    QString PodpowiedzWejsc(int wiersz, int x) const;

    static QString PlikKierowcow();
    static QString PlikPojazdow();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void polecenieRaportu(int funkcja, const QString &brak, const std::function<void()> &f);

    std::unique_ptr<velmo::sledzenie::TStanFlotyLogika> m_logika;
    velmo::sledzenie::TModelPojazdowStanu *m_pojazdy;
    velmo::sledzenie::TModelKierowcowStanu *m_kierowcy;
    velmo::ReportGridView *m_siatkaPojazdow, *m_siatkaKierowcow;
    TPasmaNaglowka *m_pasmaWidok;
    QTabWidget *m_strony;
    QCheckBox *m_cbSlady;
    QLabel *m_etykieta;
    QToolButton *m_xls;
    QTimer m_timer;
    QMenu *m_menu = nullptr;
    bool m_pierwszePokazanie = true;
};

// The window once it was made (the registry hands it the new states).
extern TONW_StanFloty *ONW_StanFloty;
// The window's command, its share of the registry's deliveries and the menus' default services.
void zarejestrujOknoStanuFloty();
// "Komunikacja RQ" for a vehicle of the base, what the start-up puts into
// TONW_StanFloty::Polecenia().komunikacjaRQ where the terminal message panel exists: the panel of
// the program's hook (hakiOkienNW()) shown and the vehicle's serial number made its target;
// nothing for a vehicle without one or without the panel. The menus check the feature first.
// `snPojazdu` replaces the vehicle base in tests.
void KomunikacjaRQPojazdu(std::int32_t id,
                          const std::function<std::int32_t(std::int32_t)> &snPojazdu = {});
