#pragma once

#include "core/DateTime.h"
#include "events/EV_Odczyt.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/operation/EV_ROgol_Dzienne.h"
#include "reporting/operation/EV_ROgol_KomorkiPodsumowania.h"
#include "reporting/operation/EV_ROgol_Komponenty.h"
#include "reporting/operation/EV_ROgol_Komunikaty.h"
#include "reporting/operation/EV_ROgol_Korytarze.h"
#include "reporting/operation/EV_ROgol_ListaPodsumowania.h"
#include "reporting/operation/EV_ROgol_Obszary.h"
#include "reporting/operation/EV_ROgol_Odczyt.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/operation/EV_ROgol_OpcjeKol.h"
#include "reporting/operation/EV_ROgol_ProgiJazdy.h"
#include "reporting/operation/EV_ROgol_Przedzial.h"
#include "reporting/operation/EV_ROgol_Sumy.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/ColumnOrder.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The operation report without its window: what a request asks of the download queue, the
// checks of the chosen vehicle and period, and the run over the day cache once the queue has
// called back (reading and filters, detail rows, visible rows, the period summary).
class QObject;

namespace EV_RaportOgolny {

inline constexpr int kDodatkoweDni = 2;
inline constexpr int kKolejka = 2;

// The download request of one run, as the queue takes it.
struct TZadanie
{
    QByteArray Pojazdy; // the SN as decimal text
    std::int32_t DzienOd = 0, DzienDo = 0;
    TDateTime PoczatekOkresu = 0, KoniecOkresu = 0;
    std::uint8_t Tryb = 3;
    bool Przelicz = false;
    QString Opis;
    int Kolejka = kKolejka;
};

// `od`/`doKonca` are the exact period of the controls (date + time).
TZadanie ZbudujZadanie(std::int32_t sn, TDateTime od, TDateTime doKonca, bool przelicz,
                       bool nieprzeliczajOstatniejDoby);

// The request given to the download queue with its callback. Without a vehicle, with
// `bezPobrania`, or without the queue, the callback comes from the event loop at once (the
// callback's own checks then tell the user); it is made in `kontekst`'s thread and dropped with
// it. True when the queue took the request.
bool ZlecPobranie(const TZadanie &z, QObject *kontekst, const std::function<void()> &poPobraniu,
                  bool bezPobrania = false);

// The text the run stops with, empty when it may go on: no vehicle, or an end date (the dates
// alone) before the start date.
QString SprawdzWybor(std::int32_t idPojazdu, TDateTime od, TDateTime doKonca);

// The end of the period pulled back to `teraz` when it lies in the future.
TDateTime KoniecNieWPrzyszlosci(TDateTime doKonca, TDateTime teraz);

// The column chooser of the summary page: its file and its 43 entries in catalogue order (the
// key of an entry is its position); the summary rows are shown by these keys.
inline constexpr char kPlikWyboruKolumn[] = "WyswKolEVRpOgol.cfg";
const QStringList &KatalogKolumnPodsumowania();

// The stages of a run, for the progress shown while it goes.
enum Etap : int {
    EtapOdczyt = 1,
    EtapWiersze,
    EtapWidoczne,
    EtapPodsumowanie,
    EtapKoniec,
    LiczbaEtapow = EtapKoniec
};

struct TParametryRun
{
    std::int32_t IdPojazdu = -1;
    std::int32_t SN = 0;
    TDateTime Od = 0, Do = 0; // exact period
    bool Przelicz = false;
    bool Automatycznie = false;
    bool BezCacheMetadanych = false;
    // The events from a route metadata file instead of the day cache (see TParametryOdczytu);
    // ArchiwumOdczytane false afterwards when the chosen file could not be read.
    bool ZArchiwum = false;
    bool ArchiwumOdczytane = true;
    // Called between the stages (GUI thread: a window pumps its events there).
    std::function<void(int etap)> Postep;
    // Names for the rows; the name caches when none.
    NazwyWierszySzczegolow *Nazwy = nullptr;
    // The pictures of the input icons of the detail rows (none without it).
    std::function<QImage(std::int32_t iconId)> Ikona;

    // The window's check boxes: after the reading the three recompute boxes are cleared and
    // "Ignoruj braki" is read again (none: nothing to clear).
    TPolaWyboru *Pola = nullptr;
    bool NiePrzeliczajOstatniejDoby = false; // the advanced option of that name
    // What the run leaves for the window: the end moved to the abroad data's last time (the end
    // controls take Do), and the user's wish to recompute for a better fit of the period.
    bool KoniecZmieniony = false;
    bool WymusDopasowanie = false;
};

// The report's data of one window: kept between runs are only the read records of the vehicles,
// the options and the colours; everything else is rebuilt by each run.
class TRaport
{
public:
    TRaport();
    ~TRaport();

    velmo::OperationReportOptions Opcje;
    TRekKoloryROgol Kolory;
    TOEV_Odczyt Odczyt;
    EV_ROgol_Odczyt::TStanyOdczytuPojazdow StanyOdczytu;
    TWierszeSzczegolow Wiersze;
    TRekEV_PodsumowanieOgolne Podsumowanie;
    bool LicznikNiepelny = false; // some counter of the chosen source is not a whole kilometre
    // The vehicle's fuel invoices dated within the period (WczytajFakturyPaliwa fills it).
    std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> Faktury;
    // Taken at each run before the reading (PrzygotujRun).
    TLimitySerwera Limity;
    std::unique_ptr<TOBXML_Korytarze> Korytarze;
    KluczeSum KluczeSumy = kKluczeSumDomyslne;
    // Set while a CSV file is written: the pages' cells leave their units out.
    bool EksportCSV = false;
    bool Zagranica = false; // the summary was completed with data sent from abroad
    int TrybWidokuPodsumowania = 0;

    // Step 2 of a run: the vehicle's setting values, the corridor table with its rectangles and,
    // for a chosen vehicle, its limits from the server (the request waits in a local event loop).
    void PrzygotujRun(std::int32_t idPojazdu, std::int32_t sn);

    void WczytajFakturyPaliwa(std::int32_t sn, TDateTime od, TDateTime doKonca);
    void ZwolnijFakturyPaliwa() { Faktury.clear(); }
    void WczytajKorytarze();
    QString NazwaKorytarzaLubDrogi(std::int32_t id) const;
    std::pair<velmo::TColor, velmo::TColor> KolorKorytarza(std::int32_t id) const;
    // Bit 8 of the vehicle's KSY2 (as taken by the last PrzygotujRun).
    bool CzyPracaNaPostoju() const { return (UstawieniaPojazdu.KSY2 & (1 << 8)) != 0; }
    bool CzyBrakPracyNaPostoju() const { return !CzyPracaNaPostoju(); }

    // Completes the summary with data sent from abroad (vehicles of KST6 mode 1..3 whose last
    // known position lies outside the home country); the end of `p` moves to that position's time
    // and the message is shown, both unless in the unattended mode. True when it did.
    bool UzupelnijDanymiZZagranicy(TParametryRun &p);
    // The period-fit check; true when the user wants the report recomputed for a better fit.
    bool SprawdzDopasowanieOkresu(TDateTime od, TDateTime doKonca);

    // The summary page: the column chooser (created with the report, its file loaded), the
    // vehicle's settings and input names of the run, the presence flags, the per-period
    // summaries of the stretch, the selection bounds over the visible rows, the row lists of the
    // summary grid and of the input grid.
    velmo::ColumnChoice WyborKolumn;
    EV_ROgol_KomorkiPodsumowania::TUstawieniaPojazduRaportu UstawieniaPojazdu;
    TOCacheDanychB::OpisyWejsc NazwyWejsc = TOCacheDanychB::DomyslneOpisyWejsc();
    int NumerWebasto = 0;
    int NumerAgregat = 0;
    EV_ROgol_Podsumowanie::TDostepneDane DostepneDane;
    EV_ROgol_Przedzial::ListaPodsumowan PodsumowaniaOkresow;
    std::pair<int, int> Zaznaczenie{-1, -1};
    TDateTime PoczatekPodsumowania = 0, KoniecPodsumowania = 0;
    EV_ROgol_Podsumowanie::TWierszePodsumowania WierszePodsumowania;
    EV_ROgol_Podsumowanie::TWierszeWejsc WierszeWejsc;

    // The pages "Dzienne" (a row per day, ISO week and the range, built with every summary of
    // the selection) and "Okresowe" (the per-period summaries and the whole): their column
    // orders (files evrpogolkolejkolpd.cfg, evrpogolkolejkolpo.cfg) and what their cells read.
    EV_ROgol_Dzienne::ListaDni PodsumowaniaDzienne;
    velmo::ColumnOrder KolejnoscDzienne{velmo::OperationReportColumnOrders::PodsD()};
    velmo::ColumnOrder KolejnoscOkresowe{velmo::OperationReportColumnOrders::PodsOkr()};
    bool BrakWynikow = true; // no run since the window was made or the vehicle changed
    // The drive-time threshold alerts over the summarised stretch ("Progi czasu jazdy: " on),
    // placed from the detail rows, with the period key in force at each alert's event.
    std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> ProgiJazdy;
    std::vector<QString> OkresyProgowJazdy;
    // Builds the alert list over [poczatek, koniec]; empty while the option is off. Every
    // computation runs it over the stretch it summarises.
    void WyznaczProgiJazdy(TDateTime koniec, TDateTime poczatek);
    std::int32_t KSY11 = 0; // the vehicle's invoice tolerance word, taken with its settings
    // The alerts of level 1 or 2 within the period of the summary page's period row (1 all).
    int LiczbaProgowJazdy(int wiersz) const;
    // The summary page's event list, and what its builders read for the report period
    // [od, doKonca] and the period row `wiersz` of the summary page.
    EV_ROgol_ListaPodsumowania::TListaPodsumowania ListaPodsumowania;
    EV_ROgol_ListaPodsumowania::TKontekstListy KontekstListy(TDateTime od, TDateTime doKonca,
                                                             int wiersz) const;
    // The key text of the period row `wiersz` (empty for the whole, row 1).
    QString NazwaOkresu(int wiersz) const;
    EV_ROgol_Dzienne::TKontekstKomorek KontekstDzienne(bool eksportCSV = false) const;
    // The orders completed with the missing kinds and left with the kinds shown (the column
    // chooser, and for "Dzienne" the run's data); the grid's column count.
    int UlozKolumnyDzienne();
    int UlozKolumnyOkresowe();

    // The pages "Korytarze", "Komunikator" and "Komponenty", built with every summary of the
    // selection over the same stretch, with their column orders (evrpogolkolejkolkr.cfg,
    // evrpogolkolejkolpk.cfg, evrpogolkolejkolkm.cfg); and "Dla kierowcy", built once per run.
    std::int32_t SN = 0; // the run's vehicle (the key of the corridor notes)
    EV_ROgol_Korytarze::ListaPrzejazdow PrzejazdyKorytarzami;
    EV_ROgol_Komunikaty::ListaStanow WierszeKomunikatora;
    EV_ROgol_Komponenty::ListaPobytow PracaKomponentow;
    QStringList LinieDlaKierowcy;
    velmo::ColumnOrder KolejnoscKorytarze{velmo::OperationReportColumnOrders::Korytarze()};
    velmo::ColumnOrder KolejnoscKomunikator{velmo::OperationReportColumnOrders::PodsRQ1()};
    velmo::ColumnOrder KolejnoscKomponenty{velmo::OperationReportColumnOrders::Komponenty()};
    // The full address line of a position; the address store when not set.
    std::function<QString(double dlugosc, double szerokosc)> Adres;
    int UlozKolumnyKorytarze();
    int UlozKolumnyKomunikator();
    int UlozKolumnyKomponenty();
    // The note of the passage in grid row `wiersz` of "Korytarze" taken and saved in the notes
    // store; false for a row that is no passage or when the store could not write it.
    bool ZapiszUwageKorytarza(int wiersz, const QString &tekst, velmo::TColor napis,
                              velmo::TColor tlo);
    // The driver statement of the run's period [od, doKonca] (units left out for CSV).
    void WypelnijDlaKierowcy(const QString &nazwaPojazdu, TDateTime od, TDateTime doKonca,
                             bool eksportCSV = false);

    // The file name and the catalogue given to the chooser, then its file read.
    void PrzygotujWyborKolumn();
    // The summary rows again from the run's flags and settings (after the column chooser or
    // the options changed).
    void BudujWierszePodsumowania();
    void BudujWierszeWejsc();
    // The detail rows built again from the events already read (after the row colours changed),
    // with the vehicle's input names read again; the visible rows of the period [od, doKonca].
    void PrzebudujWiersze(const TParametryRun &p);
    // The vehicle's input names and the rows' input labels and pictures read again.
    void OdswiezNazwyWejsc(const TParametryRun &p) { przygotujWejscia(p); }
    // The presence flags of the summary's optional parts from the events held, the invoices and
    // the vehicle's settings (OcenDostepneDane without the page's own controls).
    void OcenDostepneDane(const TParametryRun &p) { okreslDostepneDane(p); }
    // "Podsumuj zaznaczenie": the summary and the per-period summaries again over the rows of
    // Zaznaczenie (from the first row's time to the last row's); the mark of data from abroad
    // goes. False, nothing changed, unless the selection holds two rows or more. `od`/`doKonca`
    // are the period of the controls, which the summaries of the invoices read.
    bool PrzeliczZaznaczenie(TDateTime od, TDateTime doKonca);
    // The summary that the page shows for a row of its period list: 1 the whole period, r >= 2
    // the per-period summary r - 2; nullptr for any other row.
    const TRekEV_PodsumowanieOgolne *PodsumowanieOkresu(int wiersz) const;
    // What the page's cells read, for the summary of a row of the period list.
    EV_ROgol_KomorkiPodsumowania::TKontekstKomorek KontekstKomorek(int wiersz) const;

    // Reads and computes; the options and colours as loaded (WczytajOpcje). Nothing throws out.
    // False when the computation failed (logged to the automatic reports' trace).
    bool Oblicz(TParametryRun &p);
    void WczytajOpcje();
    void Wyczysc();

    // The pages "Sumy" and "Obszary", built over the summarised stretch with the day rows. The
    // vehicle of the last run (its names and notes), its name as the window shows it, and the
    // country names of the address store (the window gives them).
    EV_ROgol_Sumy::TStronaSum Sumy;
    EV_ROgol_Obszary::TStronaObszarow Obszary;
    std::int32_t IdPojazduRunu = -1;
    std::function<QString(int)> NazwaKraju;
    EV_ROgol_Obszary::TParametry ParametryObszarow() const;
    // "Sumy" shows a grouping kind by its box and the others by the column chooser.
    int UlozKolumnySum();

private:
    void wyczyscPodsumowania();
    void przygotujWejscia(const TParametryRun &p);
    void podsumujOkres(const TParametryRun &p);
    bool podsumujZaznaczenie(bool calyOkres, TDateTime od, TDateTime doKonca);
    void okreslDostepneDane(const TParametryRun &p);
    void wyznaczStrony(TDateTime koniec, TDateTime poczatek,
                       const EV_ROgol_Komunikaty::TObliczZakres &oblicz);
    QString adres(double dlugosc, double szerokosc) const;
    void wyznaczSumyIObszary(TDateTime koniec, TDateTime poczatek,
                             const EV_ROgol_Dzienne::TObliczZakres &oblicz);
};

} // namespace EV_RaportOgolny
