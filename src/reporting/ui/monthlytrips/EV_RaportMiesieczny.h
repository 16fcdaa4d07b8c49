#pragma once

#include "reporting/monthlytrips/EV_RaportMiesieczny_Obliczenia.h"
#include "reporting/monthlytrips/EV_RaportMiesieczny_Widok.h"
#include "reporting/output/DrukPDF.h"

#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TOEV_RaportMies_Opcje;
class TWprowadzDate;

namespace EV_Odczyt {
class TIndeksCacheE;
}

// "Jazdy prywatne": per vehicle and day the distance of each category ("Raport") and per vehicle
// over the period the distance and fuel of each category ("Podsumowanie"). "Wyznacz" queues the
// download of the vehicles' days on queue 1; its callback computes the tables vehicle by vehicle
// on the fleet runner while the window keeps painting.
class TOEV_RaportMiesieczny : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 38;
    enum Strona : int { StronaRaport = 0, StronaPodsumowanie = 1 };

    explicit TOEV_RaportMiesieczny(QWidget *parent = nullptr);
    ~TOEV_RaportMiesieczny() override;

    // The default period for a day: from the 8th the 1st to yesterday, else the previous month.
    void UstawOkresDomyslny(TDateTime dzis);
    void UstawOkres(TDateTime od, TDateTime do_);
    TDateTime Od() const;
    TDateTime Do() const;
    // The chosen vehicles in the picker's order, each with its serial number and name.
    void UstawPojazdy(const std::vector<std::int32_t> &ids);
    const std::vector<TVehicleRec> &Pojazdy() const { return m_pojazdy; }

    void vehicleTbxClick();
    void calcBtnClick();
    // The download's callback: the computation, the grids laid out anew, the controls back.
    void ComputeReport();
    void OptionsBtnClick();
    WynikEksportu exportCSVBtnClick();
    WynikEksportu exportPDFBtnClick();
    void RaportGridDblClick(int kolumna, int wiersz);
    void SummaryGridDblClick(int kolumna, int wiersz);
    bool Zajety() const { return m_zajety; }
    int Tryb() const { return m_tryb; }

    const EV_RaportMiesieczny::TObliczenie &Obliczenie() const { return m_obl; }
    const EV_RaportMiesieczny::TWidokRaportu &Widok() const { return m_widok; }
    QString FolderUstawien() const { return m_folder; }

    // Replaceable for tests: the clock, the picker, the options dialog's showing, the names, the
    // computation itself (by default the jobs prepared and the vehicles computed on the fleet
    // runner).
    std::function<TDateTime()> Teraz;
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &)> WybierzPojazdy;
    std::function<int(TOEV_RaportMies_Opcje &)> PokazOpcje;
    std::function<QString(std::int32_t id)> NazwaPojazdu;
    std::function<std::int32_t(std::int32_t id)> SNPojazdu;
    std::function<void(EV_RaportMiesieczny::TObliczenie &, const std::vector<TVehicleRec> &,
                       const EV_RaportMiesieczny::TUstawienia &)>
            Licz;
    int Watki = 0; // workers of the fleet runner (0: the machine's)

    QLineEdit *vehicleTbx() const { return m_pojazd; }
    TWprowadzDate *eOdD() const { return m_od; }
    TWprowadzDate *eDoD() const { return m_do; }
    QPushButton *calcBtn() const { return m_calc; }
    QCheckBox *cbPrzelicz() const { return m_przelicz; }
    QTabWidget *RaportPcl() const { return m_strony; }
    QTableView *RaportGrid() const { return m_raport; }
    QTableView *SummaryGrid() const { return m_suma; }
    TOEV_RaportMies_Opcje *Opcje() const { return m_opcje; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ustawKontrolki(bool wlaczone);
    void ulozSiatki();
    void odswiezSiatki();

    EV_RaportMiesieczny::TObliczenie m_obl;
    EV_RaportMiesieczny::TWidokRaportu m_widok;
    std::vector<TVehicleRec> m_pojazdy;
    int m_tryb = EV_RaportMiesieczny::StatusJazdy;
    bool m_zajety = false;
    bool m_obliczono = false;
    QString m_folder;

    QLineEdit *m_pojazd = nullptr;
    TWprowadzDate *m_od = nullptr, *m_do = nullptr;
    QPushButton *m_opcjeBtn = nullptr, *m_pdf = nullptr, *m_csv = nullptr, *m_calc = nullptr;
    QCheckBox *m_przelicz = nullptr;
    QTabWidget *m_strony = nullptr;
    QTableView *m_raport = nullptr, *m_suma = nullptr;
    TOEV_RaportMies_Opcje *m_opcje = nullptr;
};

namespace velmo {
// The factory of the command table ("Jazdy prywatne" of the main window).
void registerMonthlyTripsWindow();
} // namespace velmo

// The one window of the command, made on first use and kept.
extern TOEV_RaportMiesieczny *OEV_RaportMiesieczny;
