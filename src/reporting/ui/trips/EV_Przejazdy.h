#pragma once

#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/GridModel.h"
#include "reporting/trips/EV_Przejazdy.h"
#include "reporting/trips/EV_PrzejazdyKomorki.h"
#include "reporting/trips/EV_PrzejazdyWyjscie.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class TWprowadzCzas;
class TWprowadzDate;
class TOEdycjaObszarow;
class TOCacheGeoThrd;
class TOBXML_OpcjeExpImp;
class TODrukowanieTekstowe;

namespace velmo {
class ColumnOrder;
class OptionTemplates;
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
}

// "Przejazdy", the trips report of one vehicle or of several at once. "Wyznacz" only queues the
// download of the vehicle's days; the rows are computed when the queue calls back, on this thread
// under the shared busy window. Other windows set the vehicle, its text, its kind and the period,
// show the window and press "Wyznacz".
class TPolaOkresu;
class TPolaPrzeliczenia;

class TOEV_Przejazdy : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 16;

    explicit TOEV_Przejazdy(QWidget *parent = nullptr);
    ~TOEV_Przejazdy() override;

    // What other windows (and tests) set before bWyznaczClick.
    void UstawPojazd(std::int32_t id);
    void UstawRodzajPojazdu(std::int32_t tp1) { m_rodzajPojazdu = tp1; }
    // TOEV_Przejazdy.UstawPojazdy: an empty list does nothing.
    void UstawPojazdy(const std::vector<std::int32_t> &ids);
    void UstawOkres(TDateTime od, TDateTime doKonca);
    void UstawWielePojazdow(bool on);
    bool WielePojazdow() const;
    std::int32_t IdPojazdu() const { return m_idPojazdu; }
    const std::vector<std::int32_t> &Pojazdy() const { return m_pojazdy; }
    TDateTime Od() const;
    TDateTime Do() const;

    void bWyznaczClick();
    // TOEV_Przejazdy.PoPobraniu: the callback of the download queue.
    void PoPobraniu();
    // "Opcje" and "Opcje kolorów".
    void bOpcjeClick();
    void bKoloryClick();
    void ePojazdClick();

    // The three recompute boxes exclude one another.
    EV_RaportOgolny::TPolaWyboru PolaWyboru() const;
    void UstawPolaWyboru(const EV_RaportOgolny::TPolaWyboru &p);

    EV_Przejazdy::TRaport &Raport() { return *m_raport; }
    velmo::grid::ReportTableModel *Model() const;
    QPushButton *bWyznacz() const { return m_wyznacz; }
    QCheckBox *cbPrzelicz() const { return m_przelicz; }
    QCheckBox *cbAutoPrzelicz() const { return m_autoPrzelicz; }
    QCheckBox *cbPominCache() const { return m_pominCache; }
    QLineEdit *ePojazd() const { return m_pojazd; }

    // The vehicle pickers (one vehicle; several, preset with the list); replaceable for tests.
    std::function<std::int32_t()> WybierzPojazd;
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &)> WybierzPojazdy;
    // How the window shows its dialogs modally (exec by default); tests answer them.
    std::function<int(QDialog &)> PokazDialog;
    // How many downloads the window has queued (tests of a second run).
    int LiczbaZadan() const { return m_liczbaZadan; }
    // The width watch: the column widths written to their file when they changed.
    void PilnujSzerokosci();
    velmo::ColumnOrder *Kolejnosc() const { return m_kolejnosc.get(); }
    velmo::ColumnChoice &WyborKolumn() { return m_wyborKolumn; }
    velmo::ReportGridView *Ekran() const { return m_ekran; }
    // Set when a computation has filled the rows (tests wait for it).
    bool ZakonczonoObliczenia() const { return m_zakonczono; }
    void KasujZakonczono() { m_zakonczono = false; }
    // The rows of the report into the grid again (after the rows were set from outside).
    void PokazWiersze() { pokazWiersze(); }

    // The rows' notes: "Dodaj uwagę do wybranych wierszy" (also a double click on "Uwagi"),
    // "Usuń uwagi z wybranych wierszy", and "Zaznacz wszystko".
    void DodajUwageClick();
    void UsunUwagiClick();
    void ZaznaczWszystkoClick();
    // The selected rows as indexes into the report's rows, ascending.
    std::vector<int> WybraneWiersze() const;

    // The "Podsumowanie" page: its two grids, the stop place of the current row of the places
    // (-1 none) and "Twórz obszar", which hands a square of 0.4 km around it to the area editor.
    velmo::ReportGridView *ePodsOG() const { return m_podsOG; }
    velmo::ReportGridView *ePodsPostojMiejsce() const { return m_podsMiejsca; }
    velmo::grid::TModelFunkcjiKomorek *ModelPodsumowania() const { return m_modelPodsOG; }
    velmo::grid::TModelFunkcjiKomorek *ModelMiejscPostojow() const { return m_modelMiejsc; }
    int WybraneMiejscePostoju() const;
    // The page's grids from the report's summary and stop places again.
    void PokazPodsumowanie();
    void TworzObszarClick();
    // "Pokaż na mapie": on "Podsumowanie" the stop places, on "Raport" the rows (the street rows
    // removed first; with more than one row selected only the selected stretch).
    void BitBtn7Click();

    // The outputs of the active page ("Raport": the rows in the grid's shown columns;
    // "Podsumowanie": the stop places): "Eksport do PDF", "Eksport do Excel (CSV)", "Wydruk
    // bezpośredni".
    WynikEksportu BitBtn2Click();
    WynikEksportu BitBtn3Click();
    bool BitBtn4Click();
    // The automatic reports: the page made active, the output written to the file without a
    // dialog and not opened.
    WynikEksportu AutoPDFRaport(const QString &plik);
    WynikEksportu AutoPDFPostoje(const QString &plik);
    WynikEksportu AutoCSVRaport(const QString &plik);
    WynikEksportu AutoCSVPostoje(const QString &plik);
    bool KopiujPlikiOpcji(const QString &prefiks) const;
    void ZapiszOpcjeDoTabeli(TOBXML_OpcjeExpImp &tabela) const;
    // "Eksport do GPX": the rows as waypoints into the chosen file (only while "Wyznacz" is
    // enabled); a file that cannot be written is reported and leaves nothing behind.
    void XPSpeedButton15Click();
    // The period the commands act on: the report's, unless the selection is more than the first
    // grid row alone: then from the start of its top row to the end (else the start) of its
    // bottom row.
    std::pair<TDateTime, TDateTime> ZaznaczonyOkres() const;
    // "Kopiuj przedział dat" and "Wstaw przedział dat" of the period clipboard (the vehicle taken
    // too when the stored one is above 0); "Pomoc".
    void Kopiujprzedziadat1Click();
    void Wstawprzedziadat1Click();
    void BitBtn10Click();
    // "Wyznacz lokalizację pozycji": only while "Pozycja" is shown; the stop places are computed
    // again at once, the rows take the addresses when the worker is done.
    void Button3Click();
    void PoWyznaczeniuAdresow();
    // "Wyznacz przejazdy ulicami w zaznaczonym okresie" (a running look-up cancelled, the street
    // rows of the selected period replaced, then the addresses) and "Wyznacz przejazdy w obszarach
    // lokalnych w zaznaczonym okresie" (the local-area rows of the period replaced). The street
    // command is offered disabled without a decoder of the chosen address source.
    void WyznaczUliceClick();
    void WyznaczObszaryLokalneClick();
    // The hand-offs of the selected period: "Szybko pokaż raport trasy" (the route on the main
    // map), "Pokaż raport trasy (z analizą paliwa, obrotów, itp)" (the route report, through the
    // detail report while the route buttons go to the outside map), "Pokaż raport szczegółowy"
    // (offered disabled while no detail report is installed) and "Pokaż raport eksploatacji".
    void SzybkoRaportTrasyClick();
    void RaportTrasyClick();
    void RaportSzczegolowyClick();
    void RaportEksploatacjiClick();
    // "Ładuj trasę": the chosen saved route's vehicle and period, then "Wyznacz"; a route that
    // cannot be read leaves the window as it was. "Zapisz trasę": the selected period of the
    // vehicle into the add-route dialog.
    void BitBtn5Click();
    void BitBtn6Click();
    std::int32_t IdTrasy() const { return m_idTrasy; }
    // "Zapisz opcje jako szablon" and "Odczytaj szablon opcji" (set 1): the options, the column
    // choice and the column order; a template read is applied to the grid and "Wyznacz" runs.
    void BitBtn8Click();
    void BitBtn9Click();
    bool ZapiszJakoSzablon(velmo::OptionTemplates &szablony);
    void ZastosujSzablon(velmo::OptionTemplates &szablony);
    TOCacheGeoThrd *WatekAdresow() const { return m_watekAdresow; }
    // The ids of the grid's shown columns in their order.
    std::vector<int> KolumnyWidoczne() const;
    // The printer of "Wydruk bezpośredni"; the window's own when not set (tests set theirs).
    TODrukowanieTekstowe *Drukarka = nullptr;
    // the area editor of "Twórz obszar"; the program's when not set
    TOEdycjaObszarow *EdytorObszarow = nullptr;
    QTabWidget *Strony() const { return m_strony; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pokazWiersze();
    // a running address look-up stopped and waited for, so that a new one can start
    void zatrzymajAdresy();
    void raportTrasy(bool tylkoTrasa);
    QWidget *utworzPodsumowanie();
    void odswiezWiersze();
    void wyczyscWiersze();
    std::int32_t snPojazdu(std::int32_t id) const;
    QString nazwaPojazdu(std::int32_t id) const;
    void ulozOkno();
    EV_PrzejazdyKomorki::TKontekst kontekstKomorek() const;
    EV_PrzejazdyWyjscie::TOpis opisWyjscia() const;

    std::unique_ptr<EV_Przejazdy::TRaport> m_raport;
    std::int32_t m_idPojazdu = -1;
    std::int32_t m_rodzajPojazdu = 0;
    std::int32_t m_idTrasy = -1; // the saved route last loaded
    std::vector<std::int32_t> m_pojazdy;
    bool m_trwa = false;
    bool m_zakonczono = false;
    std::int32_t m_interwalPrzegladu = 0, m_korektaPrzegladu = 0;
    int m_liczbaZadan = 0;

    QLineEdit *m_pojazd = nullptr;
    TPolaOkresu *m_okres = nullptr; // the four fields below are its
    TWprowadzDate *m_odD = nullptr, *m_doD = nullptr;
    TWprowadzCzas *m_odT = nullptr, *m_doT = nullptr;
    QCheckBox *m_wiele = nullptr;
    TPolaPrzeliczenia *m_polaPrzeliczenia = nullptr; // the four boxes below are its
    QCheckBox *m_przelicz = nullptr, *m_autoPrzelicz = nullptr, *m_pominCache = nullptr,
              *m_ignorujBraki = nullptr;
    QPushButton *m_wyznacz = nullptr;
    QLabel *m_stan = nullptr;
    QTabWidget *m_strony = nullptr;
    velmo::ReportGridView *m_ekran = nullptr;
    TOCacheGeoThrd *m_watekAdresow = nullptr;
    velmo::ReportGridView *m_podsOG = nullptr, *m_podsMiejsca = nullptr;
    velmo::grid::TModelFunkcjiKomorek *m_modelPodsOG = nullptr, *m_modelMiejsc = nullptr;
    std::unique_ptr<velmo::grid::RowTableModel<const TRekEkran *>> m_model;
    std::unique_ptr<velmo::ColumnOrder> m_kolejnosc;
    velmo::ColumnChoice m_wyborKolumn;
    std::vector<int> m_szerokosci; // as last written
    QTimer *m_strazSzerokosci = nullptr;
};

namespace velmo {
// The factory of the command table ("Przejazdy" of the main window).
void registerTripsReportWindow();
} // namespace velmo

// The one window the main window opens.
extern TOEV_Przejazdy *OEV_Przejazdy;
