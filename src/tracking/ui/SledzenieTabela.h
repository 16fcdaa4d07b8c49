#pragma once

#include "tracking/SledzenieTabela.h"

#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class TOEV_Przejazdy;
class TOEV_RaportOgolny;
class QMenu;
class QTabWidget;
namespace velmo {
class ReportGridView;
}

// "Stan floty", the older fleet state window: the vehicles grouped by category on "Pojazdy",
// the drivers' tab (empty in this edition), the exports and the direct print.
class TOSledzenieTabela : public QWidget
{
    Q_OBJECT
public:
    // The rows of the vehicle source unless given (tests, shots).
    explicit TOSledzenieTabela(QWidget *parent = nullptr,
                               std::unique_ptr<velmo::sledzenie::TWierszePojazdowStanu> wiersze = {});
    QTabWidget *Strony() const { return m_strony; }
    ~TOSledzenieTabela() override;

    velmo::sledzenie::TSledzenieTabelaLogika &Logika() { return *m_logika; }
    velmo::ReportGridView *Siatka() const { return m_siatka; }

    void BitBtn1Click(); // "Wybierz wyświetlane kolumny"
    void BitBtn3Click(); // CSV
    void BitBtn4Click(); // PDF
    void BitBtn5Click(); // direct print
    void TiRefreshTimer();
    // The vehicle grid's menu for a vehicle line.
    QMenu *MenuPojazdu(std::int32_t id);
    // The driver grid's menu for a grid row (1-based driver lines).
    QMenu *MenuKierowcy(int wiersz);
    velmo::sledzenie::TSledzenieTabelaKierowcy &Kierowcy() { return *m_kierowcy; }
    velmo::ReportGridView *SiatkaKierowcow() const { return m_siatkaKierowcow; }
    // "Odśwież" and the timer's driver pass.
    void OdswiezKierowcow();
    // "Raport eksploatacji" (function 13) and "Raport przejazdów" (function 14) of a vehicle:
    // each report window made once with this one as owner, given the vehicle (and the period
    // from Monday of this week), shown and "Wyznacz" pressed.
    void RaportEksploatacji(std::int32_t id);
    void RaportPrzejazdow(std::int32_t id);
    TOEV_RaportOgolny *OknoRaportuOgolnego() const;
    TOEV_Przejazdy *OknoPrzejazdow() const;
    // Every shown column fitted to its contents (the timer does it every 90 s).
    void DopasujKolumny();

    // The device relay's tails: whether it holds them, and the request to fetch them (tests
    // count the requests).
    std::function<bool()> ogonyWczytane;
    std::function<void()> odswiezOgony;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void przebuduj();
    // The model's columns from the shown ones, each at its width by id.
    void stosujKolumny();
    void szerokosci();
    void szerokosciKierowcow();
    void oznaczSortKierowcow();
    void trasa(std::int32_t id);
    void rysujKomorke(QPainter *g, const QStyleOptionViewItem &o, const QModelIndex &i) const;

    std::unique_ptr<velmo::sledzenie::TWierszePojazdowStanu> m_wiersze;
    std::unique_ptr<velmo::sledzenie::TSledzenieTabelaLogika> m_logika;
    velmo::sledzenie::TModelTabeliStanu *m_model = nullptr;
    std::unique_ptr<velmo::sledzenie::TSledzenieTabelaKierowcy> m_kierowcy;
    velmo::sledzenie::TModelKierowcowTabeli *m_modelKierowcow = nullptr;
    velmo::ReportGridView *m_siatkaKierowcow = nullptr;
    QMenu *m_menuKierowcy = nullptr;
    QPointer<TOEV_RaportOgolny> m_raportOgolny;
    QPointer<TOEV_Przejazdy> m_przejazdy;
    velmo::ReportGridView *m_siatka = nullptr;
    QTabWidget *m_strony = nullptr;
    QCheckBox *m_cbAutoSlady = nullptr;
    QMenu *m_menu = nullptr;
    QTimer m_timer;
    bool m_pokazano = false;
    bool m_stosowanie = false;
};

extern TOSledzenieTabela *OSledzenieTabela;

void zarejestrujTabeleStanuFloty();
