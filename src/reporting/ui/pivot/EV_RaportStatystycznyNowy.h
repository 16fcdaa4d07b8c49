#pragma once

#include "core/DateTime.h"
#include "reporting/operation/EV_ROgol_Opcje.h"

#include <QModelIndex>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPrintPreviewDialog;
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

    // The chosen vehicles (ids, with their names cut to 40 characters and their TP1 values from
    // the name caches); the box shows how many.
    struct TWybranyPojazd
    {
        std::int32_t Id = 0;
        QString Nazwa;
        std::int32_t TP1 = 0;
    };
    void UstawPojazdy(const std::vector<std::int32_t> &ids);
    const std::vector<std::int32_t> &Pojazdy() const { return m_pojazdy; }
    const std::vector<TWybranyPojazd> &Wybrane() const { return m_wybrane; }
    // The picker in its several-vehicles mode with the chosen vehicles marked; a choice of at
    // least one vehicle replaces the list.
    void ePojazdClick();

    // "Kopiuj przedział dat" (the first day and the last day 23:59:59 into the program's period
    // clipboard) and "Wstaw przedział dat" (the two days from it).
    void KopiujPrzedzialClick();
    void WstawPrzedzialClick();

    // "Wyznacz": the daily sums of the chosen vehicles queued on queue 1 (the computation
    // controls off until the rows are built), then PoPobraniuSum on the GUI thread.
    void bSumyDzienneClick();
    void PoPobraniuSum();
    // The server recalculation of the chosen vehicles over the chosen days; its completion
    // computes again, its cancel returns the window to idle.
    void PrzeliczNaSerwerze();
    TOPasekPrzeliczenia *PasekPrzeliczenia() const { return m_pasek; }

    // "Wyznacz1" (bSzybko): a last day after today cut to today, a reversed period refused
    // ("Niepoprawny zakres dat"), else the events of the chosen vehicles queued on queue 1 and
    // then ObliczZeZdarzen. "Wyznacz" (bWyznacz): ObliczZeZdarzen from what is cached.
    void bSzybkoClick();
    void bWyznaczClick();
    // The rows of every driver, special-day label and country of each vehicle-day from the
    // cached events, the vehicles computed on the fleet runner with progress shown.
    void ObliczZeZdarzen();
    // Workers of the event path (0: the machine's; 1: serial).
    int Watki = 0;
    // The operation report's options, loaded at creation: the event path takes its four check
    // boxes and its odometer source.
    velmo::OperationReportOptions OpcjeROgol;

    // The outputs, each only while not busy; false when nothing was written or shown.
    // "Eksport do PDF": the expanded pivot under the three header lines.
    bool BitBtn2Click();
    // "Eksport do Excel": the expanded pivot as an XLSX workbook.
    bool BitBtn3Click();
    // "Wydruk bezpośredni": the print preview of the expanded pivot.
    bool BitBtn4Click();
    // "Wygenerowany przez: XML", "Tabele przestawne", "Okres: " + first day + "-" + last day.
    QStringList TytulyWydruku() const;
    // The print preview prepared and not shown (the caller shows and frees it); nullptr when
    // there is nothing to print.
    QPrintPreviewDialog *UtworzPodglad(QWidget *parent = nullptr);
    // Shows the prepared preview modally (replaceable for tests).
    std::function<void(QPrintPreviewDialog &)> PokazPodglad;

    // "Odczytaj szablon opcji" and "Zapisz opcje jako szablon": the option-template list of the
    // settings folder with the predefined templates "statystyki_nowe"; the chosen file holds a
    // layout. Only while not busy.
    void BitBtn9Click();
    void BitBtn8Click();
    // The template file chosen in the list (mode 0 read, 1 save), empty when cancelled;
    // replaceable for tests.
    std::function<QString(int tryb)> WybierzSzablon;

    // The grid's context menu at the mouse (not over the headers); "Szybki raport eksploatacji"
    // only over a data cell.
    void PokazMenu(const QModelIndex &cell, const QPoint &globalPos);
    QMenu *PopupMenu1() const { return m_menu; }
    // The operation report of the current cell's first record's vehicle over the chosen period.
    void SzybkiRaportEksploatacjiClick();
    void DodajDoAutoraportowClick();
    // The computation has finished (the periodic runner polls it).
    bool Zakonczono = true;

    // Replaceable for tests: the picker, the download queue, the invoices of the vehicles and
    // period (serial number, date, litres).
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &)> WybierzPojazdy;
    std::function<void(const TRekPobrEV &)> KolejkujSumy;
    // The event download of "Wyznacz1" (the SN list, the first and last chosen day, the
    // recalculation flag, the callback).
    std::function<void(const QByteArray &, std::int64_t, std::int64_t, bool, std::function<void()>)>
            KolejkujZdarzenia;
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
    QPushButton *bbKopiujWstawDaty() const { return m_daty; }
    QCheckBox *cbPrzelicz() const { return m_przelicz; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wlaczSterowanie(bool wlaczone);
    std::vector<std::int32_t> numerySN() const;
    void dodajFaktury(const std::vector<std::int32_t> &sns);

    QString m_folder;
    std::vector<std::int32_t> m_pojazdy;
    std::vector<TWybranyPojazd> m_wybrane;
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
    QMenu *m_menu = nullptr;
    QAction *m_szybkiRaport = nullptr;
};

namespace velmo {
// The factory of the command table ("Tabele przestawne"; the command itself is never shown).
void registerPivotTablesWindow();
} // namespace velmo

// The one window, created on first use.
extern TOEV_RaportStatystycznyNowy *ORaportStatystycznyNowy;
