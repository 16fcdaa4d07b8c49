#pragma once
// "Raport dystrybutorów": who took how much fuel at the customer's own dispensers, for which
// vehicle at which odometer reading, the deliveries and what is left in the tank. The window
// holds the controls, the three pages with their five grids, the column order file, sorting,
// the odometer hint, notes on rows, the two details, the outputs and the saved fuelings; the
// computation is RaportDystrybutorow::TRaportDystrybutorow. The unattended run drives it through
// UstawDystrybutory, EksportPDFDoPliku, EksportCSVDoPliku, KopiujPlikiOpcji, bWyznaczClick and
// Wyliczono.
#include "core/DateTime.h"
#include "costs/RaportDystrybutorowLogika.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/KomorkaDruku.h"
#include "reporting/ui/common/WprowadzUwage.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TODrukowanieTekstowe;
class TOEVRaportDystrybutorow_Opcje;
class TWprowadzCzas;
class TWprowadzDate;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

class TOEV_RaportDystrybutorow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 30;
    static constexpr int kKolumny = 10; // the main grid's column kinds
    static constexpr int kKolumnaLicznika = 7, kKolumnaUwag = 9;
    static constexpr const char *kPlikKolejnosci = "evrdystrybkolejkol.cfg";
    // The five grids: the main one, the driver summary and detail, the vehicle summary and detail.
    enum Siatka { Ekran = 0, EkranKier, EkranKierTank, EkranPoj, EkranPojTank };
    enum Strona { Raport = 0, WydanieKierowca, WydaniePojazd };

    explicit TOEV_RaportDystrybutorow(QWidget *parent = nullptr);
    ~TOEV_RaportDystrybutorow() override;

    // --- what the window asks of the program; its own services by default, fakes in tests ---
    // The dispenser picker (several vehicles of TP1 15, preset with the chosen ones): the chosen
    // vehicle ids in choice order, nothing when cancelled.
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzDystrybutory;
    // The note dialog ("Wprowadź uwagę"): the text and colours, nothing when cancelled.
    std::function<std::optional<TUwagaWiersza>(const TUwagaWiersza &)> EdytujUwage;
    // "Nowa trasa" for the current dispenser and a period (the dialog stores the route).
    std::function<void(std::int32_t idPojazdu, TDateTime od, TDateTime do_)> DodajTrase;
    // The saved-route picker (a route id, -1 when cancelled) and the reading of a route.
    std::function<std::int32_t()> WybierzTrase;
    std::function<bool(std::int32_t id, QString &nazwa, std::int32_t &idPojazdu, TDateTime &od,
                       TDateTime &do_)>
            CzytajTrase;
    // The options dialog shown modally.
    std::function<void()> PokazOpcje;
    // "Dodaj do autoraportów": the report kind and the chosen dispensers' SNs.
    std::function<void(const QString &rodzaj, const QList<std::int32_t> &sns)> NowyAutoraport;

    // --- the handlers ---
    void ePojazdClick();
    void bWyznaczClick();
    void Button1Click(); // "Opcje"
    void Button2Click(); // "Generuj faktury"
    void BitBtn5Click(); // "Ładuj zapisane tankowania"
    void BitBtn6Click(); // "Zapisz wybrane tankowania"
    void BitBtn2Click(); // "Eksport do PDF"
    void BitBtn3Click(); // "Eksport do Excel (CSV)"
    void BitBtn4Click(); // "Wydruk bezpośredni"
    void Kopiujprzedziadat1Click();
    void Wstawprzedziadat1Click();
    void Dodajdoautoraportw1Click();
    void PageControl1Change();
    // A double click on a cell of a grid: `wiersz` 0 the heading, 1.. the rows; `pozycja` the
    // display position.
    void EkranDblClick(int wiersz, int pozycja);
    void EkranKierTankDblClick(int wiersz, int pozycja);
    void EkranPojTankDblClick(int wiersz, int pozycja);
    // A click on a summary row (1..).
    void EkranKierClick(int wiersz);
    void EkranPojClick(int wiersz);
    // A column of the main grid dragged from one display position to another.
    void EkranColumnMoved(int z, int na);
    // The mouse over a cell of the main grid (`wiersz` -1 when it left the grid), and the timer.
    void EkranMouseMove(int wiersz, int pozycja, const QPoint &globalnie);
    void Timer1Timer();

    // --- the unattended run ---
    void UstawDystrybutory(const std::vector<std::int32_t> &ids);
    // The page "Raport" written to `plik` without a dialog and not opened: Zapisany, Blad when the
    // write failed, Anulowany when the report has no rows (nothing written).
    WynikEksportu EksportPDFDoPliku(const QString &plik);
    WynikEksportu EksportCSVDoPliku(const QString &plik);
    // The column order file and the options file into a folder (ending with its separator); the
    // copies' results are not checked.
    static void KopiujPlikiOpcji(const QString &folder);
    bool Wyliczono() const { return m_logika->Wyliczono; }
    void KasujWyliczono() { m_logika->Wyliczono = false; }

    // The period's controls (date plus time) and "Przelicz".
    void UstawOkres(TDateTime od, TDateTime do_);
    TDateTime Od() const;
    TDateTime Do() const;
    void UstawPrzelicz(bool przelicz);

    // The active page's grid through the writers (titles as each output has them).
    WynikEksportu ZapiszPDF(const QString &plik, TDrukPDFRdzen &pdf);
    WynikEksportu ZapiszCSV(TDrukPDFRdzen &pdf);
    bool Wydruk(TODrukowanieTekstowe &druk);
    QStringList TytulyPDF() const;
    QString TytulCSV() const;
    QString TytulWydruku() const;

    // The cell of a grid at a display position and row (0 the heading), as every output takes it.
    void Komorka(Siatka s, int pozycja, int wiersz, TKomorkaDruku &k) const;
    int LiczbaWierszy(Siatka s) const; // data rows shown, at least 1
    int LiczbaKolumn(Siatka s) const;
    // The grids shown anew from the rows (after a computation, a note, the options).
    void OdswiezSiatki();

    RaportDystrybutorow::TRaportDystrybutorow &Logika() { return *m_logika; }
    velmo::ColumnOrder &Kolejnosc() { return *m_kolejnosc; }
    int KolumnaSortowania() const { return m_kolumnaSortowania; }
    const std::vector<RaportDystrybutorow::TRekEkran *> &SzczegolyKierowcy() const
    {
        return m_szczegKier;
    }
    const std::vector<RaportDystrybutorow::TRekEkran> &SzczegolyPojazdu() const
    {
        return m_szczegPoj;
    }
    std::int32_t BiezacyDystrybutor() const { return m_biezacy; }
    // The hint text showing now; empty when none.
    QString Podpowiedz() const { return m_podpowiedz; }
    // The main grid's selected rows (0-based, ascending) and a selection set by code.
    std::vector<int> ZaznaczoneWiersze() const;
    void ZaznaczWiersze(const std::vector<int> &wiersze);
    velmo::ReportGridView *Siatki(Siatka s) const { return m_ekrany[std::size_t(s)]; }
    TOEVRaportDystrybutorow_Opcje &OknoOpcji() const { return *m_oknoOpcji; }
    bool Zajety() const { return m_zajety; }

    QTabWidget *PageControl1 = nullptr;
    QLineEdit *ePojazd = nullptr;
    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    TWprowadzCzas *eOdT = nullptr, *eDoT = nullptr;
    QPushButton *bWyznacz = nullptr, *Button1 = nullptr, *Button2 = nullptr;
    QCheckBox *cbIgnorujBraki = nullptr, *cbPrzelicz = nullptr, *cbAutomatycznie = nullptr,
              *cbZSerwera = nullptr;
    QToolButton *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr,
                *BitBtn6 = nullptr, *bbKopiujWstawDaty = nullptr;
    QMenu *MenuDat = nullptr, *MenuEkranu = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool wolny() const { return !m_zajety; }
    void zablokuj(bool zajety);
    void poWyznaczeniu();
    void pokazLiczbeWybranych();
    void ustawKolumny();
    void dopasuj();
    void posortuj(int rodzaj);
    void odswiezSzczegoly();
    void ukryjPodpowiedz();
    void edytujUwage(RaportDystrybutorow::TRekEkran &w, const std::optional<TUwagaWiersza> &u);
    void komorkaGlowna(int rodzaj, const RaportDystrybutorow::TRekEkran *w, TKomorkaDruku &k) const;
    void komorkaSzczegolu(Siatka s, int kolumna, int wiersz, TKomorkaDruku &k) const;
    Siatka siatkaStrony() const;
    QString okres() const;
    int uwagiDetalu(Siatka s) const;

    std::unique_ptr<RaportDystrybutorow::TRaportDystrybutorow> m_logika;
    std::unique_ptr<velmo::ColumnOrder> m_kolejnosc;
    std::array<velmo::ReportGridView *, 5> m_ekrany{};
    std::array<velmo::grid::TModelFunkcjiKomorek *, 5> m_modele{};
    TOEVRaportDystrybutorow_Opcje *m_oknoOpcji = nullptr;
    std::vector<RaportDystrybutorow::TRekEkran *> m_szczegKier;
    std::vector<RaportDystrybutorow::TRekEkran> m_szczegPoj;
    std::int32_t m_idKierSzczeg = -1; // the driver of the detail shown; -1 none
    QString m_pojSzczeg;              // the vehicle text of the detail shown
    std::int32_t m_biezacy = -1;      // the current dispenser's vehicle id
    int m_kolumnaSortowania = 0;
    int m_wierszPodpowiedzi = -1, m_tyknieciaPodpowiedzi = 0;
    QPoint m_pozycjaMyszy;
    QString m_podpowiedz;
    QFrame *m_dymek = nullptr;
    QLabel *m_dymekTekst = nullptr;
    QTimer *m_zamkniecieDymka = nullptr;
    bool m_zajety = false;
    std::shared_ptr<int> m_zywy;
};

namespace velmo {
// The factory of the command "Stacja paliw": one window, made on first use and kept.
void registerFuelDispenserReportWindow();
} // namespace velmo
