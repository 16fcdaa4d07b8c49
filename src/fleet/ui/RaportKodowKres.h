#pragma once

#include "fleet/RaportKodowKresLogika.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/DrukPDF.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TOEV_Odczyt;
class TOEwidencjaKodowEdit;
class TOPasekPrzeliczenia;
class TWprowadzDate;

namespace velmo::kody {
class TSiatkaKodow;
}

// "Raport RFID": every code the chosen vehicles' readers reported over the period, with what the
// code register says of it. "Wyznacz" empties the day cache, downloads the period anew and reads
// it vehicle by vehicle; with "Przelicz" the server recalculates the data first. A double click on
// a row without a register entry registers its code.
class TOEV_RaportKodowKres : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 36;
    static constexpr int kOkresKolejkiMs = 250;

    explicit TOEV_RaportKodowKres(QWidget *parent = nullptr);
    ~TOEV_RaportKodowKres() override;

    RaportKodowKres::TRaportKodowKres &Raport() { return m_raport; }
    TOEV_Odczyt &Czytnik() { return *m_czytnik; }
    velmo::ColumnOrder &Kolejnosc() { return m_kolejnosc; }
    velmo::ColumnChoice &Wybor() { return m_wybor; }

    void UstawPojazdy(const std::vector<std::int32_t> &ids);
    void UstawOkres(TDateTime od, TDateTime doKonca);
    TDateTime Od() const;
    TDateTime Do() const;

    void ePojazdClick();
    // "Wyznacz" (bSzybko): with "Przelicz" the server's recalculation, otherwise the computation
    // once the download queue is idle.
    void bSzybkoClick();
    bool Czeka() const { return m_czekaNaKolejke; }
    bool Zajety() const { return m_zajety; }
    bool Zakonczono = false;
    void PrzeliczNaSerwerze();
    // The cell callback of the grid, the PDF, the CSV and the print (a grid position and row).
    void PodajTekst(int kolumna, int wiersz, TKomorkaDruku &k) const;
    void NaglowekDblClick(int kolumna);
    void WierszDblClick(int wiersz);
    void PrzesunKolumne(int z, int na);
    // The rows shown anew in their order, the widths fitted (after rows were given from outside).
    void PokazWiersze();
    void BitBtn2Click();          // "Wybierz wyświetlane kolumny"
    WynikEksportu BitBtn3Click(); // "Eksport do PDF"
    WynikEksportu BitBtn4Click(); // "Eksport do Excel (CSV)"
    WynikEksportu BitBtn5Click(); // "Wydruk bezpośredni"
    void Kopiujprzedziadat1Click();
    void Wstawprzedziadat1Click();

    // Replaceable for tests: the picker, the dialogs, the name caches, the queue's state, today.
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &)> WybierzPojazdy;
    std::function<bool(TOEwidencjaKodowEdit &)> PokazDialogKodu;
    std::function<int(QDialog &)> PokazDialog;
    std::function<QString(std::int32_t id)> NazwaPojazdu;
    std::function<std::int32_t(std::int32_t id)> SNPojazdu;
    std::function<bool()> KolejkaZajeta;
    std::function<TDateTime()> Dzis;

    QLineEdit *ePojazd() const { return m_pojazd; }
    QPushButton *bSzybko() const { return m_szybko; }
    QCheckBox *cbPrzelicz() const { return m_przelicz; }
    TWprowadzDate *eOd() const { return m_od; }
    TWprowadzDate *eDo() const { return m_do; }
    velmo::kody::TSiatkaKodow *Siatka() const { return m_siatka; }
    TOPasekPrzeliczenia *PanelPrzeliczenia() const { return m_panel; }
    QTimer &TimerKolejki() { return m_timerKolejki; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wyznaczGdyKolejkaWolna();
    void wyznacz();
    void Wyznacz();
    void odswiezSiatke();
    void dopasujKolumny();
    void ustawKolumny();
    void koniecPrzeliczenia();
    void pdf(TDrukPDFRdzen &w) const;

    RaportKodowKres::TRaportKodowKres m_raport;
    std::unique_ptr<TOEV_Odczyt> m_czytnik;
    velmo::ColumnOrder m_kolejnosc;
    velmo::ColumnChoice m_wybor;
    bool m_zajety = false;
    bool m_czekaNaKolejke = false;
    QTimer m_timerKolejki;

    QLineEdit *m_pojazd = nullptr;
    TWprowadzDate *m_od = nullptr, *m_do = nullptr;
    QCheckBox *m_przelicz = nullptr;
    QPushButton *m_szybko = nullptr;
    QTabWidget *m_strony = nullptr;
    velmo::kody::TSiatkaKodow *m_siatka = nullptr;
    TOPasekPrzeliczenia *m_panel = nullptr;
};

namespace velmo {
// The factory of the command "Raport kodów RFID" (TOEV_RaportKodowKres): made on first use, kept.
void registerRfidReportWindow();
} // namespace velmo

extern TOEV_RaportKodowKres *OEV_RaportKodowKres;
