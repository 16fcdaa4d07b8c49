#pragma once

#include "core/DateTime.h"
#include "ecodriving/eco/OcenaEco.h"
#include "ecodriving/eco/PodsumowanieEco.h"
#include "ecodriving/eco/RekWybPojazd.h"
#include "ecodriving/eco/SekcjaParametru.h"
#include "ecodriving/eco/TabeleParametrowEco.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOCacheDanychB;
class TOObslEcoDriving3;
class TOProgressBar;
struct TRekSumaDzienna2;

// The daily-sums request of "Wyznacz": queue 1, days (from - 2) .. to, whole-vehicle sums in
// vehicle mode (kind 2) and per-driver partial sums in driver mode (kind 3).
struct TZadanieSumEco
{
    QByteArray Pojazdy;
    std::int32_t DzienOd = 0, DzienDo = 0;
    bool Calkowite = true;
    bool Grupowe = false;
    bool Przelicz = false;
    int Kolejka = 1;
    QString Opis = QStringLiteral("Ecodriving");
};

// What the run reads from the parameters dialog at the time of use.
struct TUstawieniaPrzebieguEco
{
    QString WagaOsob1 = QStringLiteral("100"), WagaOsob2 = QStringLiteral("0");
    QString WagaCiez1 = QStringLiteral("100"), WagaCiez2 = QStringLiteral("0");
    bool BrakWykorzystaniaJakoBrakDanych = false;
    bool PaliwoZFaktur = false;
};

// The five trip-class lists of each figure over the rows, each sorted ascending.
struct TKlasyTrasEco
{
    std::array<std::vector<std::int32_t>, 5> Udzial, Dlugosc, Predkosc;
    void Wyczysc();
};

// The data of the eco-driving report window: its rows and the computation that fills them from
// the cached daily sums. The window holds the controls and calls this; tests drive it directly.
class TRaportEcoDriving3Dane
{
public:
    TOCacheDanychB *CacheDanych = nullptr; // OCacheDanychB when not set
    TOProgressBar *Postep = nullptr;       // the shared bar window, or none

    std::array<bool, TRekWybPojazd::kParametry> WybraneParametry{true, true, true, true, true,
                                                                 true, true, true, true, true};
    bool Zajety = false;
    std::vector<std::int32_t> WyborPojazdow; // vehicle ids, in the picker's order
    QString NazwaGrupy = QStringLiteral("pojazdów");
    std::int32_t LicznikPostepu = 0;
    ListaWierszyEco Wiersze;
    TKlasyTrasEco Klasy;
    std::vector<TRekWybPojazd *> ListaRankingu;  // the ranked rows, best first
    std::vector<TRekWybPojazd *> WierszeRankingu; // the ranking grid's rows (the same)
    QStringList LinieListy;                       // the lines of both row lists
    TDateTime Od = 0, Do = 0;                     // the period of the last request (dates)
    bool TrybKierowcow = false;                   // the mode the sums were requested for
    bool PaliwoFakTank = false; // the last run took the vehicles' fuel from the invoices

    // --- the "Szczegóły" page: its sections and heading picture, kept from run to run
    std::vector<std::unique_ptr<TSekcjaParametru>> Sekcje;
    int NastepnaPozycja = 5; // the next free top in the page
    int PozycjaPaliwa = 0;   // the top of the fuel area in parameter 1's section
    QImage ObrazNaglowka;    // 650 x 32, made by the first run (null before)
    int GoraNaglowka = 0;    // its top in the page; its left is 700
    static constexpr int kLewaNaglowka = 700, kSzerokoscNaglowka = 650, kWysokoscNaglowka = 32;
    // the blocks below the sections (their owners make and paint them)
    TBlokTrasEco BlokTras;
    TPanelPaliwaEco PanelPaliwa;
    TBlokZalecenEco BlokZalecen;
    // One of the recommendations' three variants, 0, 1 or 2 (a seeded generator in tests).
    std::function<int()> LosujWariant;

    // --- the "Podsumowanie" page (PodsumowanieEco): what the last scoring drew ---
    QStringList Najlepsi, Najgorsi; // the names in ImPods1 and ImPods2, one per 40-pixel line
    double SredniaGrupy = 0;
    QImage ImPods1 = PodsumowanieEco::NowyObraz(PodsumowanieEco::kImPods1.size());
    QImage ImPodsWykr = PodsumowanieEco::NowyObraz(PodsumowanieEco::kImPodsWykr.size());
    QImage ImPods2 = PodsumowanieEco::NowyObraz(PodsumowanieEco::kImPods2.size());
    TWykresEco chPods = PodsumowanieEco::NowyWykresOcen();   // series 1 the totals, of 4
    TWykresEco chIlPkt = PodsumowanieEco::NowyWykresKlas(); // the pie of the points classes
    // The summary panel (700 x 411) of one row against the group, and the rows the three pages
    // show: the panel's, the ranking grid's focused one (PokazanyPojazd is the analysis page's),
    // and the page shown before the current one (0 "Podsumowanie", 1 "Szczegóły", 2 "Ranking").
    QImage ImPodsPoj;
    TRekWybPojazd *PojazdPodsumowania = nullptr;
    TRekWybPojazd *PojazdRankingu = nullptr;
    int PoprzedniaStrona = 0;
    // --- end of the "Podsumowanie" page ---

    // The steps of the later pages, called in their places. `WypelnijSekcje` fills a section
    // (WypelnijSekcjeParametru unless replaced).
    std::function<void(int k)> WypelnijSekcje;
    std::function<void(const std::vector<TRekWybPojazd *> &)> RysujPodsumowanie =
            [this](const std::vector<TRekWybPojazd *> &lista) {
                PodsumowanieEco::RysujPodsumowanie(*this, lista);
            };
    std::function<void()> Krok; // in place of KrokPostepu's window step (tests; the window's own)

    TRaportEcoDriving3Dane();
    ~TRaportEcoDriving3Dane();
    TRaportEcoDriving3Dane(const TRaportEcoDriving3Dane &) = delete;
    TRaportEcoDriving3Dane &operator=(const TRaportEcoDriving3Dane &) = delete;

    TOCacheDanychB *cache() const;

    // --- rows ---
    std::unique_ptr<TRekWybPojazd> UtworzWierszPojazdu(std::int32_t id);
    void WyczyscWyniki(bool zachowajWiersze);
    // The rows of the chosen vehicles, in the picker's order.
    void OdbudujWiersze();
    QByteArray ListaSN() const;
    // 1..32, the vehicle's first input of that exact name; -1 when all inputs are the defaults,
    // else 0 when none has the name.
    int NumerWejscia(const QString &nazwa, std::int32_t idPojazdu);

    // --- the run ---
    // The request for the rows and period (dates); remembers the mode requested.
    TZadanieSumEco ZadanieSum(TDateTime od, TDateTime do_, bool kierowcy, bool przelicz);
    // The run on the sums in the cache, in the mode that was requested: joining, the pass, scoring,
    // ranking, the trip-class lists and the row-list lines.
    void PoPobraniuSum(const TUstawieniaPrzebieguEco &u, const OcenaEco::TUstawieniaOceny &ocena);
    void ObliczPojazdy(const TUstawieniaPrzebieguEco &u, const OcenaEco::TUstawieniaOceny &ocena);
    void ObliczKierowcow(const TUstawieniaPrzebieguEco &u, const OcenaEco::TUstawieniaOceny &ocena);

    // The cached sums of the rows joined over the period, reduced as the mode needs.
    std::vector<TRekSumaDzienna2> WczytajSumy(bool kierowcy) const;
    void PaliwoZFaktur(std::vector<TRekSumaDzienna2> &sumy) const;
    void PrzejmijWynikiPrzebiegu(const TOObslEcoDriving3 &przebieg, bool kierowcy);
    TRekWybPojazd &WierszKierowcy(std::int32_t klucz, std::int32_t idPojazdu);
    static TRekEV_PodsumowanieOgolne PodsumowanieWiersza(const TRekWybPojazd &r, bool kierowcy);
    static std::int32_t UdzialDrogowy(const TRekWybPojazd &r, bool kierowcy);
    void StatystykiKlas(bool kierowcy);
    void KrokPostepu();
    // --- the parameter sections
    // The section of parameter k, made at NastepnaPozycja when missing (parameter 1 takes 750
    // pixels with its fuel area, the others 280).
    TSekcjaParametru &SekcjaParametru(int k);
    // The group figures of k over the rows above 70 % data with a value: the smallest and largest
    // value, and the group value sum(Licznik) x 100 / sum(Mianownik) (0 without a denominator).
    void StatystykaParametru(int k, double &min, double &max, double &srednia) const;
    // The section of k filled: the rows with a value best first, the bars' colours (also kept in
    // each row's KolorParametru), the left axis and parameter 1's norm line.
    void WypelnijSekcjeParametru(int k);
    // The heading picture, made once at NastepnaPozycja (the page grows by its height + 5).
    void UtworzObrazNaglowka();

    // The score memory's two steps for the last request's period and mode (PamiecOcenEco/).
    void UstawPamiecOcen(OcenaEco::TUstawieniaOceny &u) const;

    // --- the vehicle analysis of the "Szczegóły" page
    TRekWybPojazd *PokazanyPojazd = nullptr; // the row on the page (none once the rows are gone)
    int LewaNaglowka = kLewaNaglowka;        // the heading's left: its text centred in the page
    int SzerokoscStrony = 1467;              // the page's width, kept by the window
    // Selects the row's line in the list (by the name before the first ";").
    std::function<void(const QString &nazwa)> ZaznaczNaLiscie;
    // The route statistics, the fuel panel and the recommendations of the page, and the emptying
    // of the route and fuel blocks for a row with too little data (nothing until they are built).
    std::function<void(TRekWybPojazd &)> RysujStatystykiTrasy, RysujPanelPaliwa, RysujZalecenia;
    std::function<void()> WyczyscBlokiTrasyIPaliwa;
    // The parameter tables' vehicle settings and input names; the names cache's when not set.
    std::function<TKontekstTabelEco()> KontekstTabel;
    // Draws the page for the row: nothing while busy; the heading, the list's line, then either
    // the data message in every section or every section with the row highlighted and its picture,
    // the route and fuel blocks; the recommendations last.
    void PokazPojazd(TRekWybPojazd *wiersz);
    // A click on bar `indeks` of a section's histogram shows that bar's row; a section that is not
    // the page's or an index outside its rows is ignored.
    void KlikniecieSlupka(const TSekcjaParametru *sekcja, int indeks);
    // The row of that bar, or nullptr for such a click.
    TRekWybPojazd *WierszSlupka(const TSekcjaParametru *sekcja, int indeks) const;
    void RysujNaglowekPojazdu(const TRekWybPojazd &wiersz);

    // --- the page emptied (a new choice of analysed parameters)
    // The "Szczegóły" page's content gone: every section, the route block, the fuel panel, the
    // recommendations and the heading picture; the next free top is 5 again and no row is shown.
    // The window frees the controls that showed them.
    void WyczyscSzczegoly();
    // --- end of the page emptied

private:
    void oblicz(bool kierowcy, const TUstawieniaPrzebieguEco &u,
                const OcenaEco::TUstawieniaOceny &ocena);
};
