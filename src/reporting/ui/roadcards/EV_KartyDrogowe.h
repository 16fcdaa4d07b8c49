#pragma once

#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/roadcards/EV_KartyDrogowe_Lista.h"
#include "reporting/roadcards/EV_KartyDrogowe_Opcje.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QDialog;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class TOBXML_GrafikPoj;
class TOEV_KartyDrogowe_Opcje;
class TStronaSzczegolowKarty;
class TWprowadzDate;

namespace velmo {
class OptionTemplates;
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Karty drogowe": the road cards of the chosen vehicles over a period. "Wyznacz" queues the
// download of the vehicles' days on queue 1; its callback finds the cards vehicle by vehicle on
// the fleet runner while the wait window steps and the window keeps painting. The page "Lista"
// shows the cards (folded or with their communicator rows), "Podsumowanie" the totals and
// "Szczegóły karty" one card.
class TOEV_KartyDrogowe : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 32;
    enum Strona : int { StronaPodsumowanie = 0, StronaLista = 1, StronaSzczegoly = 2 };

    explicit TOEV_KartyDrogowe(QWidget *parent = nullptr);
    ~TOEV_KartyDrogowe() override;

    EV_KartyDrogowe::TListaKart &Lista() { return m_lista; }
    velmo::RoadCardOptions &OpcjeKart() { return m_opcje; }
    velmo::OperationReportOptions &OpcjeROgol() { return m_opcjeROgol; }

    // The chosen vehicles in the picker's order, each with its name.
    void UstawPojazdy(const std::vector<std::int32_t> &ids);
    const std::vector<EV_KartyDrogowe::TPojazd> &Pojazdy() const { return m_pojazdy; }
    void UstawOkres(TDateTime od, TDateTime doKonca);
    TDateTime Od() const;
    TDateTime Do() const;

    void ePojazdClick();
    // "Wyznacz": the schedule pulled when "Przelicz" is checked, the download queued; its
    // callback, and the computation itself.
    void bSzybkoClick();
    void PoPobraniu();
    void WyznaczKarty();
    bool Zajety() const { return m_zajety; }
    bool Zakonczono = false;
    int Watki = 0; // workers of the fleet runner (0: the machine's)

    void BitBtn1Click(); // "Opcje"
    void BitBtn2Click(); // "Wybierz wyświetlane kolumny"
    void cbTylkoAnomalieClick();
    // A double click on a grid cell (1-based data row, display column).
    void EkranDblClick(int wiersz, int kolumna);
    void EkranColumnMoved(int z, int na);
    // The current row's card on the page "Szczegóły karty" (Enter, a double click); false when
    // that row is no card.
    bool PokazSzczegoly();
    void PoprzedniaKarta();
    void NastepnaKarta();

    // The context menu on the current card.
    void Pokaraporteksploatacji1Click();
    void Pokaraportprzejazdw1Click();
    void Pokatrasnamapie1Click();
    void Szybkopokatylkotrasnamapiebezszczegowpaliwaitp1Click();

    // "Eksport do PDF", "Eksport do Excel (CSV)", "Wydruk bezpośredni" of the active page.
    WynikEksportu BitBtn3Click();
    WynikEksportu BitBtn4Click();
    WynikEksportu BitBtn5Click();
    void Kopiujprzedziadat1Click();
    void Wstawprzedziadat1Click();
    void BitBtn8Click();
    void BitBtn9Click();
    bool ZapiszJakoSzablon(velmo::OptionTemplates &szablony);
    void ZastosujSzablon(velmo::OptionTemplates &szablony);

    // The list, its heights and widths and the totals page shown again from the rows.
    void Odswiez();

    int BiezacyWiersz() const; // 1-based data row, 0 none
    void UstawBiezacyWiersz(int wiersz);
    const EV_KartyDrogowe::TRekEkran *BiezacaKarta() const;

    // Replaceable for tests: the picker, the modal dialogs, the options dialog, the name caches.
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &)> WybierzPojazdy;
    std::function<int(QDialog &)> PokazDialog;
    std::function<bool()> PokazOpcje;
    std::function<QString(std::int32_t id)> NazwaPojazdu;
    std::function<std::int32_t(std::int32_t id)> SNPojazdu;
    std::function<EV_KartyDrogowe::TZrodla()> Zrodla;

    QLineEdit *ePojazd() const { return m_pojazd; }
    QPushButton *bSzybko() const { return m_szybko; }
    QCheckBox *cbPrzelicz() const { return m_przelicz; }
    QCheckBox *cbTylkoAnomalie() const { return m_anomalie; }
    QTabWidget *PageControl1() const { return m_strony; }
    velmo::ReportGridView *Ekran() const { return m_ekran; }
    velmo::ReportGridView *EkranPods() const { return m_pods; }
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu() const { return m_modelEkranu; }
    velmo::grid::TModelFunkcjiKomorek *ModelPodsumowania() const { return m_modelPods; }
    TStronaSzczegolowKarty *StronaSzczegolow() const { return m_szczeg; }
    QMenu *MenuEkranu() const;
    TOBXML_GrafikPoj &Grafik() { return *m_grafik; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool wolny() const { return !m_zajety; }
    void ustawWiersze();
    void dopasujKolumny();
    void pokazPodsumowanie();
    EV_KartyDrogowe::TUstawienia ustawienia() const;
    const EV_KartyDrogowe::TRekEkran *kartaMenu() const;
    EV_KartyDrogowe::TZrodla zrodla() const;

    EV_KartyDrogowe::TListaKart m_lista;
    velmo::RoadCardOptions m_opcje;
    velmo::OperationReportOptions m_opcjeROgol;
    std::unique_ptr<TOBXML_GrafikPoj> m_grafik;
    std::vector<EV_KartyDrogowe::TPojazd> m_pojazdy;
    bool m_zajety = false; // a queued download or a computation runs

    QLineEdit *m_pojazd = nullptr;
    TWprowadzDate *m_od = nullptr, *m_do = nullptr;
    QCheckBox *m_przelicz = nullptr, *m_anomalie = nullptr;
    QPushButton *m_szybko = nullptr;
    QTabWidget *m_strony = nullptr;
    velmo::ReportGridView *m_ekran = nullptr, *m_pods = nullptr;
    velmo::grid::TModelFunkcjiKomorek *m_modelEkranu = nullptr, *m_modelPods = nullptr;
    TStronaSzczegolowKarty *m_szczeg = nullptr;
    TOEV_KartyDrogowe_Opcje *m_dialogOpcji = nullptr;
};

namespace velmo {
// The factory of the command table ("Karty drogowe" of the main window).
void registerRoadCardsWindow();
} // namespace velmo

// The one window of the command, made on first use and kept.
extern TOEV_KartyDrogowe *OEV_KartyDrogowe;
