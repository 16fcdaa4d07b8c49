#pragma once

#include "agriculture/Qarn_EVObliczenia.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoKierowca.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoObszary.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoStrony.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoTeksty.h"
#include "agriculture/BXML_KompRolnicze.h"
#include "core/DateTime.h"
#include "core/PomoceVL.h"
#include "reporting/operation/EV_ROgol_OpcjeKol.h"
#include "reporting/operation/EV_ROgol_Podsumowanie.h"
#include "reporting/operation/EV_ROgol_ProgiJazdy.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/output/GridModel.h"
#include "tables/BXML_ObszaryPola.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TOEV_Odczyt;
class TOQarn_EV_RaportOgRolnictwoAkcje;
class TOBXML_WejsciaWirtualne;
class TOBXML_Obszary;
class TOQarn_BXML_KompRolnicze;
class TOQarn_EV_ROgol_Opcje;
class TOQarn_SzczegolyPods;
class TKomorkiRaportuRolnictwa;
class TOQarn_WyborWyswKolumn;
class TWygladRaportuRolnictwa;
class TPolaOkresu;
class TPolaPrzeliczenia;
class TStronaPodsumowaniaRolnictwa;
class TWprowadzCzas;
class TWprowadzDate;
namespace velmo {
class HttpConnection;
class ReportGridView;
}

// One line of a result list: its texts in column order (the row makers' record).
using TRekWierszaListy = Qarn_ROgRol_Teksty::TWiersz;
using TModelListy = velmo::grid::RowTableModel<TRekWierszaListy>;

// "Eksploatacja maszyn - raport": one farm vehicle over a period. "Wyznacz" checks the choice,
// queues the download of the vehicle's days on the report queue, and the queue's callback
// (ObliczRaport) runs the passes on the GUI thread with the progress window, then fills the
// pages. The ten result lists are plain grids of the grid layer for now (the two tree lists are
// flat lists of their rows).
class TOQarn_EV_RaportOgRolnictwo : public QWidget
{
    Q_OBJECT
public:
    // The ten lists in the window's order.
    enum Lista {
        PodsOg, PodsOgWe, SzczegPods, OkrZ, ObszaryLista, DzienneLista, Okresowe, Sumy,
        DlaKierowcy, Komunikator, LiczbaList
    };

    explicit TOQarn_EV_RaportOgRolnictwo(QWidget *parent = nullptr);
    ~TOQarn_EV_RaportOgRolnictwo() override;

    // "Wyznacz": the checks, then one request on queue 2; the run follows when the queue calls
    // back. A refused choice shows its message and queues nothing.
    void bWyznaczClick();
    // The download's callback (GUI thread): the passes of a run.
    void ObliczRaport();
    // Busy: "Wyznacz" and "Przelicz" disabled.
    void UstawZajety(bool zajety);
    bool Zajety() const { return m_zajety; }
    // The period-mismatch check after a run: on Yes "Przelicz" is ticked and the run starts
    // again.
    void SprawdzDopasowanieOkresu();
    // The virtual-inputs table opened on first use and read again when the program's
    // table-change counter moved; the event-kind records without bits and mask are dropped.
    void OdswiezWejsciaWirtualne();
    // The vehicle box: the farm picker in mode 'P'; the vehicle kept with its settings.
    void ePojazdClick();
    // The farm picker in its one-vehicle mode: the chosen id, 0 when none. Replaceable for tests.
    std::function<std::int32_t()> WybierzPojazd;
    // Queues a request with its callback (the program's download queue); replaceable for tests.
    std::function<void(const EV_RaportOgolny::TZadanie &, const std::function<void()> &)>
            ZlecPobranie;

    void UstawPojazd(std::int32_t id);
    void UstawOkres(TDateTime od, TDateTime doKonca);
    TDateTime Od() const;
    TDateTime Do() const;
    std::int32_t IdPojazdu() const { return m_idPojazdu; }
    std::int32_t TP1() const { return m_tp1; }
    // The vehicle's four device settings read when it was picked.
    struct TUstawieniaPojazdu
    {
        std::int32_t KSY10Bajt3 = 0, KSY10Bajt1 = 0;
        std::uint16_t KSY12Nisko = 0, KSY12Wysoko = 0;
    };
    const TUstawieniaPojazdu &UstawieniaPojazdu() const { return m_ustawienia; }

    QCheckBox *cbPrzelicz() const { return m_przelicz; }
    QCheckBox *cbAutoPrzelicz() const { return m_auto; }
    QCheckBox *cbPominCache() const { return m_zSerwera; }
    QCheckBox *cbIgnorujBraki() const { return m_ignorujBraki; }
    QPushButton *bWyznacz() const { return m_wyznacz; }
    QLineEdit *ePojazd() const { return m_pojazd; }
    QTabWidget *PageControl1() const { return m_strony; }
    TWprowadzDate *eOdD() const;
    TWprowadzCzas *eOdT() const;
    TWprowadzDate *eDoD() const;
    TWprowadzCzas *eDoT() const;
    TModelListy *Model(Lista l) const { return m_modele[size_t(l)]; }
    velmo::ReportGridView *Siatka(Lista l) const { return m_siatki[size_t(l)]; }
    // Times the run went through all its passes.
    int LiczbaObliczen() const { return m_liczbaObliczen; }
    // Whether the last run's reading recomputed the metadata ("Przelicz" at the reading).
    bool PrzeliczOdczytu() const { return m_przeliczOdczytu; }
    const QString &FolderRaportu() const { return m_folder; }
    // The "Podsumowanie" page: periods, parameters, input lines and details.
    TStronaPodsumowaniaRolnictwa *StronaPodsumowania() const { return m_stronaPodsumowania; }
    // The details panel of "Podsumowanie" with its click rules.
    TOQarn_SzczegolyPods *SzczegolyPods() const { return m_szczegolyPods; }

    // The window's lifecycle, layouts and drawing.
    TWygladRaportuRolnictwa *Wyglad() const { return m_wyglad; }
    // "Wybór wyświetlanych kolumn" with the 44 summary parameters.
    TOQarn_WyborWyswKolumn *WyborKolumn() const { return m_wyborKolumn; }
    // The words of "RaportMBMapaSzczeg.txt".
    const PomoceVL::Slownik &SlownikOkna() const { return m_slownik; }
    // The pages' colour pairs, read at creation (WczytajKolory).
    TRekKoloryROgol &Kolory() { return m_kolory; }
    void WczytajKolory();
    // The implements table of the window, loaded and rebuilt by every run.
    TOQarn_BXML_KompRolnicze &TabelaPrzyrzadow() { return *m_tabelaPrzyrzadow; }
    // What the last run's events hold, with the invoices and the vehicle's fuel settings.
    const EV_ROgol_Podsumowanie::TDostepneDane &DostepneDane() const { return m_dostepneDane; }
    void UstawDostepnoscDanych();
    const std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> &Faktury() const { return m_faktury; }
    const std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> &ProgiJazdy() const { return m_progi; }
    const Qarn_EVObliczenia::ListaPrzyrzadow &KomponentyRFID() const { return m_przyrzady; }

    // The work of implements on the fields of a farm machine with the coverage request (through
    // the report's own connection), run after the period summaries; the status of the request.
    int ObliczPracePrzyrzadow(const EVObliczenia::TObliczeniaZdarzen &zdarzenia);
    // The "Obszary" page from the stay records, with the implement values of the input lines.
    bool WypelnijObszary();
    // The field summary lines of "Obszary" across their whole row, and the first column as wide
    // as the names and captions under it (a long summary line no longer widens it past the stay
    // times); after every fit of the lists.
    void RozepnijSumyPol();
    const Qarn_ROgRol_Strony::ListaPobytow &Pobyty() const { return m_pobyty; }
    const Qarn_ROgRol_Obszary::DrzewoObszarow &DrzewoObszarow() const { return m_drzewoObszarow; }
    // The areas table the run reads (loaded on first use); replaceable for tests.
    std::function<const TOBXML_Obszary *()> TabelaObszarow;
    // The coverage request's channel (the report's own connection to the session's server).
    std::function<Qarn_LiczPokrycie::TKanalPokrycia()> KanalPokrycia;
    // The user's actions around the report: outputs, menus, date range, routes and maps.
    TOQarn_EV_RaportOgRolnictwoAkcje *Akcje() const { return m_akcje; }
    // The label and popup-button cells of the lists and the splitters of "Podsumowanie".
    TKomorkiRaportuRolnictwa *Komorki() const { return m_komorki; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TOQarn_EV_RaportOgRolnictwoAkcje;
    void zbudujStrony();
    void wyczyscListy();
    bool przerwano() const;
    void KrokPostepu();
    void wypelnijStrony();
    std::int32_t snPojazdu() const;

    std::int32_t m_idPojazdu = -1;
    std::int32_t m_sn = 0;
    std::int32_t m_tp1 = 0;
    TUstawieniaPojazdu m_ustawienia;
    bool m_zajety = false;
    bool m_postepRaportu = false;
    bool m_liczonePodsumowania = false;
    int m_liczbaObliczen = 0;
    bool m_przeliczOdczytu = false;
    QString m_folder;

    QLineEdit *m_pojazd = nullptr;
    TPolaOkresu *m_okres = nullptr;
    TPolaPrzeliczenia *m_pola = nullptr;
    QCheckBox *m_przelicz = nullptr, *m_auto = nullptr, *m_zSerwera = nullptr,
              *m_ignorujBraki = nullptr;
    QPushButton *m_wyznacz = nullptr;
    QTabWidget *m_strony = nullptr;
    std::vector<TModelListy *> m_modele;
    std::vector<velmo::ReportGridView *> m_siatki;
    TOQarn_EV_ROgol_Opcje *m_opcje = nullptr;
    TStronaPodsumowaniaRolnictwa *m_stronaPodsumowania = nullptr;
    std::unique_ptr<TOBXML_WejsciaWirtualne> m_tabelaWejsc;
    std::int32_t m_znacznikWejsc = 0;
    TOQarn_EV_RaportOgRolnictwoAkcje *m_akcje = nullptr;
    bool m_zArchiwum = false; // the next run reads a route metadata file

    // the working lists of a run
    std::unique_ptr<TOEV_Odczyt> m_odczyt;
    Qarn_ROgRol_Odczyt::TStanyOdczytuPojazdow m_stany;
    TWierszeSzczegolow m_wiersze;
    int m_pierwszy = -1, m_ostatni = -1;
    EV_ROgol_Dzienne::ListaDni m_dni;
    EV_ROgol_Sumy::ListaGrup m_sumy;
    Qarn_ROgRol_Strony::ListaPobytow m_pobyty;
    EV_ROgol_Komunikaty::ListaStanow m_komunikaty;
    TGRekEV_PodsumowanieOgolne m_podsumowanie;
    Qarn_EVObliczenia::ListaPodsumowan m_okresy;
    Qarn_ROgRol_Kierowca::TWynikOkresu m_wynikOkresu;
    QStringList m_linieKierowcy;
    Qarn_EVObliczenia::ListaWejsc m_wejscia;
    Qarn_EVObliczenia::ListaPrzyrzadow m_przyrzady;
    std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> m_faktury;
    TOQarn_SzczegolyPods *m_szczegolyPods = nullptr;
    void zbudujSzczegolyPods();
    TWygladRaportuRolnictwa *m_wyglad = nullptr;
    TKomorkiRaportuRolnictwa *m_komorki = nullptr;
    TOQarn_WyborWyswKolumn *m_wyborKolumn = nullptr;
    PomoceVL::Slownik m_slownik;
    TRekKoloryROgol m_kolory;
    std::unique_ptr<TOQarn_BXML_KompRolnicze> m_tabelaPrzyrzadow;
    EV_ROgol_Podsumowanie::TDostepneDane m_dostepneDane;
    std::array<bool, 2> m_temperatury{}; // the first two temperatures present in the run
    std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> m_progi;
    // the fields and implements of a run
    std::unique_ptr<TOBXML_Obszary> m_obszary;
    TRekListaPol m_listaPol;
    velmo::HttpConnection *m_http = nullptr;
    Qarn_ROgRol_Obszary::DrzewoObszarow m_drzewoObszarow;
};

// The window of the command (made on first use and kept).
inline TOQarn_EV_RaportOgRolnictwo *OQarn_EV_RaportOgRolnictwo = nullptr;

namespace velmo {
// The window's factory under "TOQarn_EV_RaportOgRolnictwo".
void registerMachineOperationReportWindow();
} // namespace velmo
