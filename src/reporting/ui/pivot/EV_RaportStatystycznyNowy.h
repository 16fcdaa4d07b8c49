#pragma once

#include "core/DateTime.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TEVSummaryDataSource;
class TOEV_Odczyt;
class TOPasekPrzeliczenia;
struct TRekPobrEV;
class TWprowadzDate;

namespace velmo::pivot {
class PivotEngine;
class PivotFieldChooser;
class PivotModel;
class PivotView;
} // namespace velmo::pivot

// "Tabele przestawne": the chosen vehicles' daily figures of a period in a pivot grid whose
// layout the user arranges by dragging fields between the areas. The layout is kept in
// raporty/statystyki_nowe/ustawienia.ini of the program folder: restored at creation, stored
// when the window closes and when it goes.
class TOEV_RaportStatystycznyNowy : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 40;

    explicit TOEV_RaportStatystycznyNowy(QWidget *parent = nullptr);
    ~TOEV_RaportStatystycznyNowy() override;

    // The settings folder (ending with '/') and its layout file.
    QString FolderUstawien() const { return m_folder; }
    QString PlikUstawien() const;

    // For the periodic-report configuration: the layout stored into the settings folder and
    // copied into <folder>raporty/statystyki_nowe/ (a failed copy is not reported).
    void ZapiszUstawieniaDo(const QString &folder);
    // The layout stored into ustawienia.ini (only while the settings folder exists).
    void ZapiszUstawienia();

    // A double click on a data field's caption: the row fields sorted by its summary.
    void SortujWgPola(int dataField);
    // "Wybierz wyświetlane kolumny": the field chooser shown or hidden (only while not busy).
    void bKolumnyClick();

    // Not busy: the enabled state of bSzybko, which the column, output and template commands test.
    bool Wolny() const;

    // The chosen vehicles (ids); the box shows how many.
    void UstawPojazdy(const std::vector<std::int32_t> &ids);
    const std::vector<std::int32_t> &Pojazdy() const { return m_pojazdy; }
    void ePojazdClick();

    // "Wyznacz": the daily sums of the chosen vehicles queued on queue 1 (the computation
    // controls off until the rows are built), then PoPobraniuSum on the GUI thread.
    void bSumyDzienneClick();
    void PoPobraniuSum();
    // The server recalculation of the chosen vehicles over the chosen days; its completion
    // computes again, its cancel returns the window to idle.
    void PrzeliczNaSerwerze();
    TOPasekPrzeliczenia *PasekPrzeliczenia() const { return m_pasek; }
    // The computation has finished (the periodic runner polls it).
    bool Zakonczono = true;

    // Replaceable for tests: the picker, the download queue, the invoices of the vehicles and
    // period (serial number, date, litres).
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &)> WybierzPojazdy;
    std::function<void(const TRekPobrEV &)> KolejkujSumy;
    struct Faktura
    {
        std::int32_t SN = 0;
        TDateTime Data = 0;
        double Litry = 0;
    };
    std::function<std::vector<Faktura>(const std::vector<std::int32_t> &sns, TDateTime od,
                                       TDateTime doKonca)>
            Faktury;

    void UstawOkres(TDateTime od, TDateTime doKonca);
    TDateTime Od() const;
    TDateTime Do() const;

    TEVSummaryDataSource &Zrodlo() { return *m_zrodlo; }
    velmo::pivot::PivotEngine &Silnik() { return *m_silnik; }
    velmo::pivot::PivotModel *Model() const { return m_model; }
    velmo::pivot::PivotView *Siatka() const { return m_siatka; }
    velmo::pivot::PivotFieldChooser *WyborPol() const { return m_wyborPol; }
    QLineEdit *ePojazd() const { return m_pojazd; }
    QPushButton *bSumyDzienne() const { return m_sumyDzienne; }
    QPushButton *bSzybko() const { return m_szybko; }
    QPushButton *bWyznacz() const { return m_wyznacz; }
    QCheckBox *cbPrzelicz() const { return m_przelicz; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wlaczSterowanie(bool wlaczone);
    std::vector<std::int32_t> numerySN() const;

    QString m_folder;
    std::vector<std::int32_t> m_pojazdy;
    QByteArray m_listaSN;   // the SN list of the running computation
    bool m_trybSum = false; // the last run used daily sums
    std::unique_ptr<TOEV_Odczyt> m_odczyt;
    TOPasekPrzeliczenia *m_pasek = nullptr;
    std::unique_ptr<TEVSummaryDataSource> m_zrodlo;
    std::unique_ptr<velmo::pivot::PivotEngine> m_silnik;
    velmo::pivot::PivotModel *m_model = nullptr;
    velmo::pivot::PivotView *m_siatka = nullptr;
    velmo::pivot::PivotFieldChooser *m_wyborPol = nullptr;

    QLineEdit *m_pojazd = nullptr;
    TWprowadzDate *m_odD = nullptr, *m_doD = nullptr;
    QPushButton *m_daty = nullptr, *m_sumyDzienne = nullptr, *m_szybko = nullptr,
                *m_wyznacz = nullptr;
    QCheckBox *m_przelicz = nullptr, *m_ignorujBraki = nullptr;
    QTabWidget *m_strony = nullptr;
};

namespace velmo {
// The factory of the command table ("Tabele przestawne"; the command itself is never shown).
void registerPivotTablesWindow();
} // namespace velmo

// The one window, created on first use.
extern TOEV_RaportStatystycznyNowy *ORaportStatystycznyNowy;
