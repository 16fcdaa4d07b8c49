#pragma once

#include "core/PomoceVL.h"
#include "ecodriving/rpmstyle/RaportStyluObr.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;
class TODostepBDZ;
class TWprowadzCzas;
class TWprowadzDate;
class TOKonfiguracjaAnalizyObr;
class TODrukowanieTekstowe;

namespace velmo {
class GradientPanel;
}

namespace RaportStyluObrUi {
class TModelSiatki;
}

// The small borderless window over the report that shows the engine-speed segments of one ride:
// it fades in when shown and out when the report is clicked, and is dragged by its background.
// It keeps its own copy of the segments, so a new computation or a sort under it changes nothing.
class TORaportSJSzczegoly : public QWidget
{
    Q_OBJECT

public:
    explicit TORaportSJSzczegoly(QWidget *parent = nullptr);
    ~TORaportSJSzczegoly() override;

    // The ride's segments into the grid; fading in starts when the window is shown.
    void PokazJazde(const AnalizaStyluObr::TRekJazdaObr &jazda);
    // Fades out and closes.
    void Ukryj();
    void Timer1Timer();

    int StanZanikania() const { return m_stan; }
    int Alfa() const { return m_alfa; }
    const std::vector<AnalizaStyluObr::TRekOdcinekObr> &Odcinki() const { return m_odcinki; }

    QTableView *EkrStatC = nullptr;
    QTimer Timer1;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<AnalizaStyluObr::TRekOdcinekObr> m_odcinki;
    RaportStyluObrUi::TModelSiatki *m_model = nullptr;
    velmo::GradientPanel *m_tlo = nullptr;
    int m_stan = 1; // 1 fading in, 2 fading out
    int m_alfa = 0;
    QPoint m_chwyt;
    bool m_ciagniety = false;
};

// "Styl jazdy": the engine-speed style of the chosen vehicles over a period, one row per vehicle
// with its style and, for the selected vehicle, one row per ride with its engine-speed shares and
// style. Created on first use and kept; closing hides it.
class TORaportyStatystyczne : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRodzajOkna = 9;

    explicit TORaportyStatystyczne(QWidget *parent = nullptr);
    ~TORaportyStatystyczne() override;

    // The reading the analysis goes through (the event access and the status window unless a test
    // gives its own; not owned).
    void UstawOdczyt(RaportStyluObr::TOdczytStyluObr *odczyt) { m_odczytZewn = odczyt; }
    // The vehicles' names (the names cache unless a test gives its own).
    RaportStyluObr::NazwaPojazdu Nazwa;

    // The chosen vehicles as the picker gave them; the results brought in line.
    void UstawPojazdy(const std::vector<std::int32_t> &pojazdy);
    const std::vector<std::int32_t> &Pojazdy() const { return m_pojazdy; }
    void UstawOkres(TDateTime od, TDateTime doCzasu);
    TDateTime Od() const;
    TDateTime Do() const;

    const RaportStyluObr::ListaWynikow &Wyniki() const { return m_wyniki; }
    const RaportStyluObr::TTekstyRaportu &Teksty() const { return m_teksty; }
    const PomoceVL::Slownik &Slownik() const { return m_slownik; }
    // The result of the vehicle row selected, and the ride row selected of it.
    const RaportStyluObr::TRekWynikStyluPojazdu *WybranyWynik() const;
    const AnalizaStyluObr::TRekJazdaObr *WybranaJazda() const;
    int KolumnaPojazdow() const { return m_sortPojazdy; }
    int KolumnaJazd() const { return m_sortJazdy; }

    // the handlers
    void FormResize();
    void SpeedButton1Click();
    void bWyznaczClick();
    void Button1Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void EkrStatClick();
    void EkrStatMouseUp(int kolumna);
    void EkranStylJazdyClick();
    void EkranStylJazdyMouseUp(int kolumna);
    void EkranStylJazdyDblClick();
    void Gradient1Click();
    void Raportszczegowy2Click();
    void Mapazewntrzna1Click();
    void Mapawektorowa2Click();

    void UzgodnijWyniki();
    void PokazJazdyPojazdu();

    TORaportSJSzczegoly *Szczegoly() const { return m_szczegoly; }

    QLineEdit *ePojazdNazwa = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QLabel *Label4 = nullptr;
    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    TWprowadzCzas *eOdT = nullptr, *eDoT = nullptr;
    QPushButton *bWyznacz = nullptr;
    QToolButton *Button1 = nullptr, *SpeedButton4 = nullptr, *SpeedButton5 = nullptr;
    QTableView *EkrStat = nullptr, *EkranStylJazdy = nullptr;
    QMenu *PopupMenu1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void utworzKontrolki();
    void odswiezPojazdy();
    void odswiezJazdy();
    void sortujIPokaz();
    RaportStyluObr::TRekWynikStyluPojazdu *wybranyWynik();
    QString nazwa(std::int32_t id) const;
    // the ride's from and to moments in whole minutes; false without a selected ride
    bool okresJazdy(std::int32_t &id, TDateTime &od, TDateTime &doCzasu) const;

    PomoceVL::Slownik m_slownik;
    RaportStyluObr::TTekstyRaportu m_teksty;
    RaportStyluObr::ListaWynikow m_wyniki;
    std::vector<std::int32_t> m_pojazdy;
    std::unique_ptr<TODostepBDZ> m_dostep;
    std::unique_ptr<RaportStyluObr::TOdczytStyluObr> m_odczyt;
    RaportStyluObr::TOdczytStyluObr *m_odczytZewn = nullptr;
    std::unique_ptr<TODrukowanieTekstowe> m_druk;
    int m_sortPojazdy = 0, m_sortJazdy = 0;
    bool m_zajety = false;
    RaportStyluObrUi::TModelSiatki *m_modelPojazdy = nullptr, *m_modelJazdy = nullptr;
    velmo::GradientPanel *m_tlo = nullptr;
    TORaportSJSzczegoly *m_szczegoly = nullptr;
};

extern TORaportyStatystyczne *ORaportyStatystyczne;

namespace velmo {
// "TORaportyStatystyczne" among the command windows (both of its commands stay hidden).
void registerEngineSpeedStyleReportWindow();
} // namespace velmo
