#pragma once

#include "maps/CacheGeo.h"
#include "maps/DekoderyTras.h"
#include "reporting/operation/EV_ROgol_Eksport.h"
#include "reporting/operation/EV_ROgol_Polecenia.h"
#include "reporting/operation/EV_ROgol_Szczegoly.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/GridModel.h"
#include "reporting/ui/common/WprowadzUwage.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QMenu;
class QTimer;
class QToolButton;
class QHBoxLayout;
class QLabel;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TOBXML_OpcjeExpImp;
namespace velmo {
class OptionTemplates;
}
class TOCacheGeoThrd;
class TWprowadzCzas;
class TWprowadzDate;
class TStronaPodsumowania;
class TStronaWynikowROgol;
class TStronaDlaKierowcy;
class TStronaSumROgol;
class TStronaObszarowROgol;

namespace velmo {
class ReportGridView;
}

// One line of the summary page: a caption and its value as text.
struct TWierszPodsumowania
{
    QString Nazwa;
    QString Wartosc;
};

// The operation report window "Eksploatacja": vehicle and period, "Wyznacz" queues the download of
// the vehicle's days on the report queue, the queue's callback runs the report from the day cache.
// The details and the summary pages are shown; the window stays responsive while the report runs.
class TPolaOkresu;
class TPolaPrzeliczenia;

class TOEV_RaportOgolny : public QWidget
{
    Q_OBJECT
public:
    explicit TOEV_RaportOgolny(QWidget *parent = nullptr);
    ~TOEV_RaportOgolny() override;

    // Queues the download and returns at once; the run follows when the queue calls back.
    void bWyznaczClick();
    // The queue's callback (GUI thread).
    void PoPobraniuZdarzen();
    void BlokujPrzyciski(bool blokuj);
    void OdswiezWidoki();
    void WypelnijListeSzukania();
    void SzukajWSzczegolach(bool wGore);

    // What other windows (and tests) set before bWyznaczClick.
    void UstawPojazd(std::int32_t id);
    void UstawOkres(TDateTime od, TDateTime doKonca);
    std::int32_t IdPojazdu() const { return m_idPojazdu; }
    TDateTime Od() const;
    TDateTime Do() const;
    void UstawPrzelicz(bool on);
    // The four boxes of the run ("Ignoruj braki", "Przelicz", "Automatycznie", "Z serwera").
    EV_RaportOgolny::TPolaWyboru PolaWyboru() const { return polaWyboru(); }
    void UstawPolaWyboru(const EV_RaportOgolny::TPolaWyboru &p) { ustawPolaWyboru(p); }
    QCheckBox *cbPominCache() const { return m_pominCache; }
    QCheckBox *cbAutoPrzelicz() const { return m_autoPrzelicz; }
    QCheckBox *cbIgnorujBraki() const { return m_ignorujBraki; }
    QCheckBox *cbPrzelicz() const { return m_przelicz; }

    // The vehicle: the read-only bold field `ePojazd` ("Wybierz pojazd" while none is chosen);
    // a click chooses one vehicle in the program's vehicle picker, empties the pages and sets it.
    // No computation starts. Ignored while a run is on its way.
    void ePojazdClick();
    QLineEdit *ePojazd() const { return m_pojazd; }
    // The vehicle picker in the one-vehicle mode: the chosen id, below 1 when none was chosen.
    // Replaceable for tests.
    std::function<std::int32_t()> WybierzPojazd;
    // Every page's rows and summaries emptied (a new vehicle is chosen).
    void WyczyscStrony();
    // How the window shows its dialogs modally (exec by default); tests answer them.
    std::function<int(QDialog &)> PokazDialog;

    // The bar's commands; each returns at once while a run is on its way, except where said.
    // "Opcje": after OK the detail columns follow the options, "Wyznacz lokalizację pozycji"
    // follows "Pozycję" and "Wyznacz" is pressed.
    void Button1Click();
    // "Opcje kolorów": after OK the rows are rebuilt from the events held, in the new colours.
    void Button2Click();
    // "Wybierz wyświetlane kolumny" of the summary values.
    void BitBtn1Click();
    // "Ładuj trasę": a saved route chosen, its vehicle and period set and computed.
    void BitBtn5Click();
    // "Zapisz trasę" (and "Zapisz raport jako trasę"): the "Nowa trasa" dialog with the vehicle and
    // the period of the controls.
    void Zapiszraportjakotras1Click();
    // "Zapisz zaznaczenie jako nową trasę" (runs while busy): the same with the selected rows'
    // times; nothing unless the selection holds at least two rows.
    void Zapiszzaznaczeniejakonowtras1Click();
    // "Archiwizuj dane" (runs while busy): the events of the last run into a route metadata file
    // the user names; the user is told when it could not be written.
    void BitBtn10Click();
    // "Odczytaj dane z archiwum": the next run reads its events from a route metadata file the
    // user picks (a cancelled choice computes from the events held), and "Wyznacz" is pressed.
    void BitBtn11Click();
    bool ZArchiwum() const { return m_zArchiwum; }
    // "Dodaj do autoraportów" of the areas and eco menus: the report kind and the vehicle's serial
    // number handed to the program's hook.
    void Dodajdoautoraportw1Click();
    // The saved route picker ("Wybierz trasę"): id and name, -1 and an empty name when none.
    std::pair<std::int32_t, QString> WybierzTrase();
    // The route IdTrasy: its vehicle and period set, then "Wyznacz"; nothing for an unknown id.
    void WczytajTrase();
    std::int32_t IdTrasy() const { return m_idTrasy; }

    // The stretch in the detailed report or on the vector map (the pages' commands).
    void PokazRaportSzczegolowy(TDateTime od, TDateTime doKonca);
    void PokazRaportMapy(TDateTime od, TDateTime doKonca);
    // The optional parts of the summary for this run's data.
    void OcenDostepneDane();
    // The search box and its two buttons over the header of the "Zdarzenie" column.
    void UlozPoleWyszukiwania();
    // Set by windows that change a vehicle's input definitions: within 10 s the input names of
    // the rows shown are read again.
    bool OdswiezWejscia = false;
    void TiAsynTimer();
    int LicznikTiAsyn() const { return m_licznikTiAsyn; }

    QMenu *PopupMenu2() const { return m_popup2; }
    QAction *AkcjaDodajDoAutoraportow() const { return m_dodajDoAutoraportow; }
    QAction *AkcjaZapiszZaznaczenie() const { return m_zapiszZaznaczenie; }
    // "Podsumuj zaznaczenie" of the details menu: the summary page over the selected rows, and
    // that page shown. Nothing while a run is on its way or without a selection of two rows.
    void Podsumowaniezaznaczenia1Click();

    EV_RaportOgolny::TRaport &raport() { return *m_raport; }
    bool PustyRaport() const { return m_pustyRaport; }
    bool ZakonczonoObliczenia() const { return m_zakonczono; }
    void KasujZakonczono() { m_zakonczono = false; }
    int PozycjaSzukania() const { return m_pozycjaSzukania; }
    // The summary page's rows as it shows them now.
    std::vector<TWierszPodsumowania> WierszePodsumowania() const;

    velmo::ReportGridView *Ekran() const { return m_ekran; }
    velmo::ReportGridView *ePodsOg() const { return m_podsOg; }
    TStronaPodsumowania *StronaPodsumowania() const { return m_stronaPods; }
    // "Dzienne" and "Okresowe".
    TStronaWynikowROgol *StronaDzienne() const { return m_stronaDzienne; }
    TStronaWynikowROgol *StronaOkresowe() const { return m_stronaOkresowe; }
    // "Sumy" and "Obszary".
    TStronaSumROgol *StronaSumy() const { return m_stronaSumy; }
    TStronaObszarowROgol *StronaObszary() const { return m_stronaObszary; }
    // A grouping box of "Sumy" changed: with a vehicle chosen the report is computed again.
    void cbPSObszaryClick();
    // TOEV_RaportOgolny.ePodsDDblClick on a grid row of "Dzienne".
    void ePodsDDblClick(int wiersz);
    // "Komunikator", "Dla kierowcy", "Korytarze" and "Komponenty".
    TStronaWynikowROgol *StronaKomunikator() const { return m_stronaKomunikator; }
    TStronaDlaKierowcy *StronaDlaKierowcy() const { return m_stronaKierowca; }
    TStronaWynikowROgol *StronaKorytarze() const { return m_stronaKorytarze; }
    TStronaWynikowROgol *StronaKomponenty() const { return m_stronaKomponenty; }
    // TOEV_RaportOgolny.eKorytarzeDblClick on a grid row of "Korytarze" with the current column's
    // kind: the note of a passage in "Uwagi", else the passage on the map.
    void eKorytarzeDblClick(int wiersz, int rodzaj);
    // The note dialog of a passage: its answer (nothing on Cancel); tests replace it.
    using TUwagaKorytarza = TUwagaWiersza;
    std::function<std::optional<TUwagaKorytarza>(const TUwagaKorytarza &)> EdytujUwageKorytarza;
    QTabWidget *PageControl1() const { return m_strony; }
    QComboBox *cbWysz() const { return m_szukaj; }
    QPushButton *bWyznacz() const { return m_wyznacz; }

    // The period's date and time controls, linked as one period.
    TWprowadzDate *eOdD() const { return m_odD; }
    TWprowadzCzas *eOdT() const { return m_odT; }
    TWprowadzDate *eDoD() const { return m_doD; }
    TWprowadzCzas *eDoT() const { return m_doT; }

    // The detail grid's column order ("evrpogolkolejkol.cfg") and what its cells read.
    velmo::ColumnOrder &KolejnoscSzczegolow() { return *m_kolejnoscSzczegolow; }
    EV_ROgol_Szczegoly::TKontekstKomorek KontekstKomorek() const;
    // The options' columns of the detail grid applied again (after the options changed).
    void UkladKolumnSzczegolow();
    // The report's own options into the exported option table of the periodic reports: the
    // options record as loaded, the column choice and the column orders (the summary grids'
    // orders as their files give them).
    void EksportujOpcje(TOBXML_OpcjeExpImp &tabela) const;
    // The settings files into a periodic report's folder (see EV_ROgol_Szablony); the number
    // copied.
    int ZapiszUstawieniaDoFolderu(const QString &folder) const;
    // "Zapisz opcje jako szablon" and "Odczytaj szablon opcji" (option set 2): nothing while
    // "Wyznacz" is disabled; the template chosen in "Szablony opcji".
    void BitBtn8Click();
    void BitBtn9Click();
    // What the two do with the chosen (current) template: saving writes the options, the column
    // choice and arrays A..I and saves the table (false when that failed); reading takes them,
    // lays the details grid out again, presses "Wyznacz" and, without waiting for the run,
    // re-lays "Dzienne" and "Okresowe" and rebuilds the summary's rows.
    bool ZapiszJakoSzablon(velmo::OptionTemplates &szablony);
    void ZastosujSzablon(velmo::OptionTemplates &szablony);

    // "Eksport do PDF", "Eksport do Excel (CSV)" and "Wydruk bezpośredni" ("wydruk.pdf" in the
    // program folder, opened afterwards) of the page shown, as EV_ROgol_Eksport writes them; with
    // the unattended path set no dialog is shown and nothing is opened. Ignored while a run is on
    // its way (the pages are being rebuilt).
    WynikEksportu BitBtn2Click();
    WynikEksportu BitBtn3Click();
    void BitBtn4Click();
    // The fixed index of the page shown (EV_ROgol_Eksport::Strona). The eco page has no tab: it
    // is the active page only while an unattended entry writes it.
    int AktywnaStrona() const;
    void UstawAktywnaStrone(int strona);
    // What the outputs read of the window: the texts of the titles and the pages' tables.
    EV_ROgol_Eksport::TZrodlo ZrodloEksportu();
    // The unattended entries of the periodic reports: the page that the last run left written
    // to `plik` as a PDF or CSV file without a dialog and without opening it (CsvEco writes
    // nothing); the temperature entries first build the temperature readings' list, alarms
    // included. The unattended path is cleared again when an entry returns. Each tells what it did:
    // Zapisany, Anulowany when the page has nothing to write (CsvEco), Blad when the file could
    // not be written or a run is still on its way.
    WynikEksportu PdfPodsumowanie(const QString &plik);
    WynikEksportu PdfSumyDzienne(const QString &plik);
    WynikEksportu PdfObszary(const QString &plik);
    WynikEksportu PdfKomunikator(const QString &plik);
    WynikEksportu PdfKorytarze(const QString &plik);
    WynikEksportu PdfTemperatury(const QString &plik);
    WynikEksportu PdfEco(const QString &plik);
    WynikEksportu PdfDlaKierowcy(const QString &plik);
    WynikEksportu CsvPodsumowanie(const QString &plik);
    WynikEksportu CsvSumyDzienne(const QString &plik);
    WynikEksportu CsvObszary(const QString &plik);
    WynikEksportu CsvKomunikator(const QString &plik);
    WynikEksportu CsvKorytarze(const QString &plik);
    WynikEksportu CsvDlaKierowcy(const QString &plik);
    WynikEksportu CsvTemperatury(const QString &plik);
    WynikEksportu CsvEco(const QString &plik);

    // "Wyznacz lokalizację pozycji": nothing while "Wyznacz" is disabled; otherwise the addresses
    // of the detail rows are looked up in the background.
    void Button3Click();
    void WyznaczLokalizacje();
    // The resolver's callback (GUI thread).
    void PoWyznaczeniuLokalizacji();
    TOCacheGeoThrd *WatekAdresow() const { return m_watekAdresow; }
    bool LokalizacjeGotowe() const { return m_lokalizacjeGotowe; }
    bool LokalizacjeWyznaczone() const { return m_lokalizacjeWyznaczone; }
    QToolButton *Button3() const { return m_button3; }
    // "Wyznacz przejazdy ulicami w tym okresie" of the details' menu: for the current row with an
    // end time, its locations first when they were not determined, then the street passages of
    // its stretch. Offered disabled while no street decoder is installed.
    void Wyznaczprzejazdyulicamiwtymokresie1Click();
    QAction *AkcjaPrzejazdow() const { return m_przejazdy; }
    // The details menu's selection and route commands and the page menu's route commands (see
    // EV_ROgol_Polecenia); the odometer-correction item is hidden and does nothing.
    void Pocztekzaznaczenia1Click();
    void Konieczaznaczenia1Click();
    void Pokatraszaznaczenia2Click();
    void Pokatraszaznaczenia1Click();
    void Pokaraportszczegowyzaznaczenia1Click();
    void Wprowadkorektlicznikakilometrw1Click() {}
    void Szybkopokaraporttrasy1Click();
    void Pokaraporttrasy1Click();
    void Pokaraportszczegowyzdarze1Click();
    // The period of the page menu's route commands.
    EV_ROgol_Polecenia::TOkres OkresRaportuTrasy() const;
    // Where the commands hand their periods and what the program allows; tests replace them.
    EV_ROgol_Polecenia::TCele Cele = EV_ROgol_Polecenia::CeleProgramu();
    std::function<EV_ROgol_Polecenia::TWarunki()> Warunki = &EV_ROgol_Polecenia::WarunkiProgramu;
    QMenu *PopupMenu1() const;
    // Street-pass rows of [start, koniec] from decoded passes (the old ones of the stretch
    // replaced) and the visible rows shown again.
    void WstawPrzejazdyUlic(const std::vector<velmo::TPrzejazdUlica> &wyniki, TDateTime start, TDateTime koniec);
    // A double click on the details grid (a model index of its rows): on the day column the
    // selection becomes the clicked row's day, on the drive column its drive or stop.
    void EkranDblClick(const QModelIndex &zrodlo);
    std::pair<int, int> Zaznaczenie() const { return m_raport->Zaznaczenie; }
    // "Kopiuj przedział dat" and "Wstaw przedział dat" through the program's period clipboard.
    void Kopiujprzedziadat1Click();
    void Wstawprzedziadat1Click();
    QPushButton *bbKopiujWstawDaty() const { return m_kopiujWstaw; }
    // "Pomoc": the help document of the operation report.
    void BitBtn7Click();

    // The visible row the details grid has current; nullptr when none.
    const TRekWierszSzczegolow *BiezacyWiersz() const;

protected:
    // FormShow: placed under the main window, on the window bar as kind 14, the search box placed.
    void showEvent(QShowEvent *event) override;
    // FormClose: off the window bar; the window is hidden and keeps its report.
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A click on `ePojazd` (a read-only field takes no click of its own).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wyznacz(bool zTrasy);
    WynikEksportu eksportNienadzorowany(int strona, bool pdf, bool temperatury,
                                        const QString &plik);
    EV_ROgol_Eksport::TTabela tabelaEksportu(int strona, EV_ROgol_Eksport::Rodzaj rodzaj);
    void ulozOkno();
    void pokazPrzyciskLokalizacji();
    void pokazWiersze();
    void noweTrasa(TDateTime od, TDateTime doKonca);
    QToolButton *przyciskIkony(const QString &nazwa, const QString &ikona,
                               const QString &podpowiedz);
    EV_RaportOgolny::TParametryRun parametryWierszy() const;
    std::int32_t snPojazdu() const;
    void pokazPostep(int etap);
    void wypelnijPodsumowanie();
    void zbudujDatyOkresu(QWidget *parent, QHBoxLayout *lay);
    // A date field left empty takes back its last date (a period needs both ends).
    EV_RaportOgolny::TPolaWyboru polaWyboru() const;
    void ustawPolaWyboru(const EV_RaportOgolny::TPolaWyboru &p);
    static bool bezCacheMetadanych();

    std::unique_ptr<EV_RaportOgolny::TRaport> m_raport;
    std::int32_t m_idPojazdu = -1;
    QWidget *m_wybor = nullptr; // the vehicle, the period and the run's boxes
    std::int32_t m_sn = 0;
    bool m_pustyRaport = true;
    bool m_zakonczono = false;
    bool m_trwa = false;
    int m_pozycjaSzukania = 0;

    QLineEdit *m_pojazd = nullptr;
    bool m_zArchiwum = false;
    bool m_stronaEco = false; // an entry writes the eco page
    std::int32_t m_idTrasy = -1;
    QString m_tytulTrasy; // the caption's route part, kept through the run the route started
    int m_licznikTiAsyn = 0;
    QTimer *m_tiAsyn = nullptr;
    QMenu *m_popup2 = nullptr;
    QAction *m_dodajDoAutoraportow = nullptr;
    QAction *m_zapiszZaznaczenie = nullptr;
    QAction *m_podsumujZaznaczenie = nullptr;
    void dodajPoleceniaTras(); // EV_RaportOgolnyPolecenia.cpp
    QPushButton *m_wGore = nullptr;
    QPushButton *m_wDol = nullptr;
    TPolaOkresu *m_okres = nullptr; // the four fields below are its
    TWprowadzDate *m_odD = nullptr;
    TWprowadzCzas *m_odT = nullptr;
    TWprowadzDate *m_doD = nullptr;
    TWprowadzCzas *m_doT = nullptr;
    QPushButton *m_wyznacz = nullptr;
    QPushButton *m_kopiujWstaw = nullptr;
    TPolaPrzeliczenia *m_polaPrzeliczenia = nullptr; // the four boxes below are its
    QCheckBox *m_przelicz = nullptr;
    QCheckBox *m_ignorujBraki = nullptr;
    QCheckBox *m_autoPrzelicz = nullptr;
    QCheckBox *m_pominCache = nullptr;
    QProgressBar *m_postep = nullptr;
    QLabel *m_stan = nullptr;
    QTabWidget *m_strony = nullptr;
    velmo::ReportGridView *m_ekran = nullptr;
    velmo::ReportGridView *m_podsOg = nullptr;
    QComboBox *m_szukaj = nullptr;
    EV_ROgol_Szczegoly::TModelSzczegolow *m_modelSzczegolow = nullptr;
    std::unique_ptr<velmo::ColumnOrder> m_kolejnoscSzczegolow;
    QToolButton *m_button3 = nullptr;
    QAction *m_przejazdy = nullptr;
    TOCacheGeoThrd *m_watekAdresow = nullptr;
    TOCacheGeo m_cacheGeo;
    bool m_lokalizacjeGotowe = false;
    bool m_lokalizacjeWyznaczone = false;
    TStronaPodsumowania *m_stronaPods = nullptr;
    TStronaWynikowROgol *m_stronaDzienne = nullptr;
    TStronaWynikowROgol *m_stronaOkresowe = nullptr;
    TStronaWynikowROgol *m_stronaKomunikator = nullptr;
    TStronaDlaKierowcy *m_stronaKierowca = nullptr;
    TStronaWynikowROgol *m_stronaKorytarze = nullptr;
    TStronaWynikowROgol *m_stronaKomponenty = nullptr;
    TStronaSumROgol *m_stronaSumy = nullptr;
    TStronaObszarowROgol *m_stronaObszary = nullptr;
};

// The window of the report command (created on first use, kept afterwards; closing hides it).
inline TOEV_RaportOgolny *ORaportOgolny = nullptr;

namespace velmo {
// Registers the window's command in the command table.
void registerOperationReportWindow();
} // namespace velmo
