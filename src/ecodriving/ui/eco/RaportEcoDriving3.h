#pragma once

#include "ecodriving/eco/RaportEcoDriving3Dane.h"

#include <QWidget>

#include <array>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class TDXGridDataSource_RekWybPojazd;
class TOCheckListView;
class TODrukPDF;
class TOEV_EcoDriv3_Opcje;
class TWprowadzDate;
class WykresEco;
namespace velmo {
class ReportGridView;
}

// The eco-driving report window "Ecodriving" (OEV_RaportEcoDriving3): the chosen vehicles and
// period, "Wyznacz" with its request of daily sums, and the pages "Podsumowanie", "Szczegóły"
// and "Ranking" with the two row lists. The data and the run are TRaportEcoDriving3Dane's.
class TOEV_RaportEcoDriving3 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 41;

    explicit TOEV_RaportEcoDriving3(QWidget *parent = nullptr);
    ~TOEV_RaportEcoDriving3() override;

    TRaportEcoDriving3Dane &Dane() { return m_dane; }
    TOEV_EcoDriv3_Opcje &Opcje() { return *m_opcje; }

    // --- controls
    QLineEdit *ePojazd = nullptr;
    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    QToolButton *Button1 = nullptr, *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr,
                *BitBtn4 = nullptr;
    QCheckBox *cbKierowcy = nullptr, *cbPrzelicz = nullptr;
    QPushButton *bSzybko = nullptr;
    QTabWidget *pg1 = nullptr;
    QScrollArea *sbPods = nullptr, *sb1 = nullptr;
    QTreeWidget *lbPojPods = nullptr, *lbPoj = nullptr;
    QLineEdit *eWyszPods = nullptr, *eWysz = nullptr;
    QToolButton *bWyszGPods = nullptr, *bWyszDPods = nullptr, *bWyszG = nullptr, *bWyszD = nullptr;
    velmo::ReportGridView *eRanking = nullptr;
    QTimer *Timer1 = nullptr;
    TDXGridDataSource_RekWybPojazd *ZrodloRankingu = nullptr;
    int LicznikOdswiezania = 0;
    // --- the "Podsumowanie" page in sbPods: the pictures the data draws and the two charts
    QLabel *ImPods1 = nullptr, *ImPodsWykr = nullptr, *ImPods2 = nullptr, *ImPodsPoj = nullptr;
    WykresEco *chPods = nullptr, *chIlPkt = nullptr;
    // The places of the page's pictures and charts.
    void UlozPodsumowanie();
    // Shows what the last scoring drew (or the charts emptied since).
    void PokazPodsumowanie();
    // A click on a name in the best or worst three: the row of that name (its page is the
    // analysis page's to show).
    std::function<void(TRekWybPojazd *)> NaKliknieciuNazwy;
    // --- end of the "Podsumowanie" page

    // --- the window's operations
    void FormCreate();
    void FormShow();
    void FormResize();
    void ePojazdClick();
    void lbPojClick();
    void bSzybkoClick();
    void PoPobraniuSum();
    void WyczyscWyniki(bool zachowajWiersze);
    void BlokujPrzyciski(bool blokuj);
    void OdswiezZaChwile() { LicznikOdswiezania = 2; }
    void Button1Click(); // "Opcje"
    void WczytajWybraneParametry();
    void WypelnijRanking();
    void WypelnijListyWierszy();
    // The captions of the mode: the grid's four retitled columns, the lists' first column.
    void UstawPodpisyTrybu(bool kierowcy) { ustawPodpisy(kierowcy); }

    // --- the CSV export
    // "Eksport do Excel (CSV)": the figures of every row into the file the save dialog names;
    // a failed write is told and leaves no file behind. Nothing while busy.
    void BitBtn3Click();
    // --- end of the CSV export

    // --- the "Szczegóły" page's parameter sections: one set of controls per section of
    // Dane().Sekcje, in sb1 at the places the section gives
    struct TKontrolkiSekcji
    {
        TSekcjaParametru *Sekcja = nullptr;
        int IdParametru = 0;
        WykresEco *Histogram = nullptr;
        QToolButton *PrzyciskPomocy = nullptr;
        QLabel *Obraz = nullptr;
        WykresEco *WykresKolowy = nullptr; // parameters 2, 3, 5, 7 and 8
        QLabel *Separator = nullptr;
    };
    std::vector<TKontrolkiSekcji> KontrolkiSekcji;
    QLabel *ImNaglowek = nullptr; // the page's heading picture, once the run made it
    // Makes the controls of sections that have none, shows every section's charts and pictures as
    // they are now, and sizes sb1's page to the next free top. Call after painting a section, and
    // right after freeing sections (the page rebuilt): their controls go with them.
    void PokazSekcje();
    // The controls of parameter k's section, or nullptr.
    TKontrolkiSekcji *KontrolkiSekcjiParametru(int k);
    // The "?" button's hint of parameter k, shown while the mouse is over it.
    void PokazPomocParametru(int k);
    void UkryjPomocParametru();
    // A click on a bar of a section's histogram: the section and the bar's index in Pojazdy.
    std::function<void(TSekcjaParametru &, int indeks)> NaKlikniecieSlupka;

    // --- the "Szczegóły" page's vehicle analysis
    // Draws the page for the row (nothing while busy) and shows it.
    void PokazPojazd(TRekWybPojazd *wiersz);
    // A click on bar `indeks` of a section's histogram: that bar's row is shown.
    void KlikniecieSlupka(const TSekcjaParametru *sekcja, int indeks);
    // --- end of the vehicle analysis

    // --- the summary panel and the page navigation
    // The row in the summary panel and its markers in chPods, its line selected in lbPojPods
    // (nothing while busy).
    void PokazNaPodsumowaniu(TRekWybPojazd *wiersz);
    // The row's line focused and alone selected in the ranking grid (nothing while busy).
    void ZaznaczWRankingu(TRekWybPojazd *wiersz);
    void lbPojPodsClick();
    void chPodsClickSeries(int indeks);
    void ImPods1MouseUp(int y);
    void ImPods2MouseUp(int y);
    void ImPodsWykrClick();
    void ImPods2Click();
    // The page `strona` became the current one: the row of the page left is shown on it.
    void pg1Change(int strona);
    void tvRankingFocusedRecordChanged();
    void tvRankingCellDblClick();
    // --- end of the summary panel and the page navigation

    // --- the blocks below the sections: the route block, the fuel panel, the recommendations;
    // their controls are made once the data made the block, and show it as it is now
    struct TKontrolkiBlokow
    {
        std::array<WykresEco *, 3> WykresyTras{};
        std::array<QLabel *, 3> ObrazyTras{};
        std::array<QLabel *, 2> InformacjeTras{};
        QLabel *ObrazPaliwa = nullptr;
        WykresEco *WykresPaliwa = nullptr;
        QLabel *ObrazZalecen = nullptr;
    };
    TKontrolkiBlokow KontrolkiBlokow;
    void PokazBloki();
    // The blocks' controls freed (the page emptied); PokazBloki makes them again when needed.
    void UsunKontrolkiBlokow();
    // --- end of the blocks

    // --- the report's commands: the analysed parameters, the parameters' hints, the two search
    // boxes, the operation report of a row and the delayed repaint
    // "Wybierz analizowane parametry": the check list of the ten parameters; after "OK" the choice
    // is saved, the "Szczegóły" page emptied and, when a computation had been shown, computed
    // again as "Wyznacz" does. Nothing while the run is busy.
    void BitBtn1Click();
    // The ten flags into "evreco3_param.cfx" ("param1".."param10", "1" or "0"); false, the user
    // told and the previous file kept, when it could not be written.
    bool ZapiszWybraneParametry();
    // Every section's, block's and the heading's controls freed with their data, the page at the
    // top.
    void WyczyscSzczegoly();
    // The index of the LicznikSzukania-th line of the list whose name (the first column) holds the
    // text, letter case and Polish diacritics aside; -1 when there is none.
    int SzukajNaLiscie(const QString &tekst, QTreeWidget *lista);
    int LicznikSzukania = 0; // shared by both boxes
    void eWyszKeyUp();
    void bWyszDClick();
    void bWyszGClick();
    void eWyszPodsKeyUp();
    void bWyszDPodsClick();
    void bWyszGPodsClick();
    // "Raport eksploatacji" of both lists: the operation report prepared for the selected row's
    // vehicle over the computed days (00:00 to 23:59:59), shown and computed when the features
    // allow it.
    void Raporteksploatacji1Click();
    QMenu *PopupMenu1 = nullptr;
    QAction *Raporteksploatacji1 = nullptr;
    // The hint of a section's "?" button: a frame with the parameter's name over its description,
    // a child of the window so that it shows over the page; hidden while the mouse is elsewhere.
    QFrame *PodpowiedzParametru = nullptr;
    // The timer's tick: the countdown of the delayed repaint.
    void Timer1Timer();
    void FormActivate();
    void FormClose();
    // How the check list is shown modally (exec by default); tests answer it.
    std::function<void(TOCheckListView &)> PokazListeParametrow;
    // --- end of the report's commands
    // --- the PDF outputs: the page shown as a document ("Eksport do PDF" asks for the file,
    // "Wydruk bezpośredni" writes wydruk.pdf in the program folder); the written file is opened.
    // False when nothing was written (a cancelled choice, a file that cannot be made, busy).
    void BitBtn2Click();
    void BitBtn4Click();
    bool DrukujPodsumowanie(bool pytaj);
    bool DrukujSzczegoly(bool pytaj);
    bool DrukujRanking(bool pytaj);
    // The analysis document's header picture: the row selected in lbPoj with the comparison bars.
    QImage NaglowekSzczegolow();
    // The two composed documents on an open writer, from the page setup on (tests record them).
    void ZlozPodsumowanie(TODrukPDF &pdf);
    void ZlozSzczegoly(TODrukPDF &pdf);
    // --- end of the PDF outputs

    // --- what tests replace
    // The picker: the chosen vehicle ids for the preselected ones; nothing when cancelled.
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzPojazdy;
    // The download queue's request; calls `gotowe` when the sums are cached.
    std::function<void(const TZadanieSumEco &, std::function<void()> gotowe)> KolejkujSumy;
    // The two warnings of "Wyznacz" (text, caption).
    std::function<void(const QString &, const QString &)> Komunikat;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // --- the report's commands
    void changeEvent(QEvent *event) override;
    // --- end of the report's commands

private:
    // --- the report's commands
    void polaczPolecenia();
    void pokazWierszListy(QTreeWidget *lista, int indeks);
    void szukajPoKlawiszu(QLineEdit *pole, QTreeWidget *lista);
    void szukajNastepnego(QLineEdit *pole, QTreeWidget *lista);
    void szukajPoprzedniego(QLineEdit *pole, QTreeWidget *lista);
    // --- end of the report's commands
    void utworzKontrolki();
    void polaczAnalize();
    void utworzPodsumowanie();
    void klikniecieCzolowki(QLabel *obraz, int y);
    // --- the summary panel and the page navigation
    void polaczNawigacje();
    void pokazCzolowke(const QStringList &nazwy, int y);
    int wierszRankingu(int wierszWidoku) const;
    // --- end of the summary panel and the page navigation
    void ustawPodpisy(bool kierowcy);
    void wypelnijListe(QTreeWidget *lista);
    TUstawieniaPrzebieguEco ustawieniaPrzebiegu();
    TKontrolkiSekcji utworzKontrolkiSekcji(TSekcjaParametru &s);
    void usunKontrolkiSekcji(std::size_t od);
    OcenaEco::TUstawieniaOceny ustawieniaOceny();

    TRaportEcoDriving3Dane m_dane;
    TOEV_EcoDriv3_Opcje *m_opcje = nullptr;
};

extern TOEV_RaportEcoDriving3 *OEV_RaportEcoDriving3;

namespace velmo {
void registerEcoDrivingReportWindow();
}
