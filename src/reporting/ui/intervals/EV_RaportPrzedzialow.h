#pragma once

#include "reporting/intervals/EV_RPrzedz_Linie.h"
#include "reporting/intervals/EV_RPrzedz_Lokalizacje.h"
#include "reporting/intervals/EV_RPrzedz_Obliczenia.h"
#include "reporting/intervals/EV_RPrzedz_Podsumowanie.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/output/DrukPDF.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QDialog;
class QBoxLayout;
class TODrukowanieTekstowe;
class QAction;
class QMenu;
struct TUwagaWiersza;
class TOEV_RpPrzedzOpcje;
class TOWyborCBox;
class TSiatkaPrzedzialow;

// "Przedziały": one vehicle or several, a period, "Wyznacz"; the intervals on "Szczegóły" and
// their sums on "Podsumowanie". The download goes through the event cache's queue; its
// completion computes the rows from the cache.
class TOEV_RaportPrzedzialow : public QWidget
{
    Q_OBJECT
public:
    explicit TOEV_RaportPrzedzialow(QWidget *parent = nullptr, const QString &folder = QString());
    ~TOEV_RaportPrzedzialow() override;

    // the queue request and its completion (the event cache's queue by default)
    std::function<bool(const EV_RaportOgolny::TZadanie &, const std::function<void()> &)>
            WyslijZadanie;
    // the shared vehicle picker: one vehicle (-1 when none) or several (empty when cancelled,
    // opened with the given ones marked)
    std::function<std::int32_t()> WybierzPojazd;
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &)> WybierzPojazdy;
    // the names the computation reads (the name caches by default)
    std::unique_ptr<EV_RPrzedz::TNazwy> Nazwy;

    QLineEdit *ePojazd = nullptr;
    QDateEdit *eOdD = nullptr, *eDoD = nullptr;
    QPushButton *bWyznacz = nullptr, *BitBtn1 = nullptr, *BitBtn8 = nullptr, *BitBtn9 = nullptr,
                *BitBtn7 = nullptr, *BitBtn10 = nullptr;
    QCheckBox *cbIgnorujBraki = nullptr, *cbPrzelicz = nullptr, *cbAutoPrzelicz = nullptr,
              *cbPominCache = nullptr;
    QTabWidget *pp1 = nullptr;
    TSiatkaPrzedzialow *Ekran = nullptr;
    QTableView *EkranPods = nullptr;
    TOEV_RpPrzedzOpcje *Opcje = nullptr;
    TOWyborCBox *WyborDefinicji = nullptr;
    // shows a dialog of the window modally (exec by default)
    std::function<void(QDialog &)> PokazDialog;

    TOBXML_EVPrzedz Definicje;
    EV_RPrzedz::ListaWyboru Wybor;
    EV_RPrzedz::TObliczeniaPrzedzialow Obliczenia;
    EV_RPrzedz::ListaLinii Linie;
    EV_RPrzedz::TPodsumowanieOkresow Podsumowanie;
    std::int32_t IdPojazdu = -1;
    std::vector<std::int32_t> Pojazdy; // chosen in the many-vehicle mode
    bool Zakonczono = false;           // the done flag of the unattended runner

    bool TrybJednegoPojazdu() const;
    TRekOpcjePrzedz OpcjeRaportu() const;
    // The current vehicle (one-vehicle mode) or the chosen ones: with "Wiele pojazdów" on the
    // ids become the chosen vehicles (one of them the current vehicle), with it off the first id
    // becomes the current vehicle; nothing for an empty list.
    void UstawPojazd(std::int32_t id);
    void UstawPojazdy(const std::vector<std::int32_t> &ids);
    TDateTime Od() const;
    TDateTime Do() const;
    void UstawOkres(TDateTime od, TDateTime doKonca);

    // A click on the vehicle text, while "Wyznacz" is enabled: several vehicles with "Wiele
    // pojazdów" on, else one; a choice drops the results.
    void ePojazdClick();
    void bWyznaczClick();
    void ZakonczPobieranie();
    // The rows again from the events already read, then the lines and the summary.
    void ObliczPojazd();
    void BitBtn9Click(); // "Określ przedziały"
    // "Tylko wybrane przedziały": the check list of the definitions (all of them checked the
    // first time), then the rows again by the choice.
    void BitBtn8Click();
    // "Odczytaj szablon przedziałów": the template replaces the stored definitions (the choice
    // stays), then the rows again; "Zapisz szablon przedziałów": the window's definitions as a
    // template.
    void BitBtn7Click();
    void BitBtn10Click();

    // --- output and the unattended entries (EV_RPrzedz_Wyjscie.cpp) ---
    // "Eksport do PDF", "Eksport do Excel (CSV)", "Wydruk bezpośredni" of the page shown (the
    // interval grid or the summary), only while "Wyznacz" is enabled.
    QToolButton *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    WynikEksportu BitBtn2Click();
    WynikEksportu BitBtn3Click();
    bool BitBtn4Click();
    // the text printer of the printout (the program's when null)
    TODrukowanieTekstowe *Drukarka = nullptr;
    // The periodic reports: the option files and the definitions into a package folder (ending
    // with '/'); the package's definitions for the next computation only (the stored ones are
    // left alone), true when the program folder holds a package's definitions; one page to a
    // file, the path left set as the automatic-report output path (the caller clears it).
    bool PrzygotujAutoraport(const QString &folder);
    bool WczytajDefinicjeAutoraportu();
    WynikEksportu EksportPDFSzczegoly(const QString &sciezka);
    WynikEksportu EksportPDFPodsumowanie(const QString &sciezka);
    WynikEksportu EksportCSVSzczegoly(const QString &sciezka);
    WynikEksportu EksportCSVPodsumowanie(const QString &sciezka);
    // --- the grid's lines and menu, the addresses, the route and the date clipboard ---------
    static constexpr int kRodzajOkna = 24;
    QToolButton *BitBtn6 = nullptr;           // "Ładuj trasę"
    QToolButton *Button3 = nullptr;           // "Wyznacz lokalizację pozycji"
    QPushButton *bbKopiujWstawDaty = nullptr; // "Kopiuj / wstaw przedział dat"
    QToolButton *BitBtn5 = nullptr;           // "Pomoc"
    QMenu *ppKopiujWstawDaty = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Pokaraporteksploatacji1 = nullptr, *Pokatraspojazdu1 = nullptr,
            *Dodajdoautoraportw1 = nullptr;
    // the line the right button was last pressed on (-1 none); the menu acts on it
    int BiezacaLinia = -1;
    // the note dialog of a line (the shared one by default): the accepted note, nothing on Cancel
    std::function<std::optional<TUwagaWiersza>(const TUwagaWiersza &)> EdytujUwageDialog;
    // the operation report for a vehicle (id, its text) over a period (the program's window by
    // default)
    std::function<void(std::int32_t id, const QString &tekst, TDateTime od, TDateTime doKonca)>
            PokazRaportEksploatacji;
    // how the addresses are looked up (the program's sources by default)
    EV_RPrzedz::TUslugiAdresow UslugiAdresow;
    std::function<EV_RPrzedz::ZrodloAdresow()> WyborZrodlaAdresow;
    // the saved-route picker: the chosen route id, -1 when none
    std::function<std::int32_t()> WybierzTrase;
    bool ZgloszonoBrakProgramuMapy = false; // told once per window
    int Postepy = 0; // progress reports of the computations (the window painted meanwhile)

    // The vehicle of a line: the current one in the one-vehicle mode, else the line's.
    std::int32_t IdPojazduLinii(const EV_RPrzedz::TLiniaPrzedzialu &l) const;
    std::int32_t SNLinii(const EV_RPrzedz::TLiniaPrzedzialu &l) const;
    // The right button on a grid row: it becomes the current line when it is a line.
    void EkranMouseDown(int wiersz);
    // A double click: a line of kind 4 edits its note, any other shows the operation report.
    void EkranDblClick(int wiersz);
    void EdytujUwage(int wiersz);
    void Pokaraporteksploatacji1Click();
    void Pokatraspojazdu1Click();
    void Dodajdoautoraportw1Click();
    // The addresses of the interval ends, then the repaint ("Wyznacz lokalizację pozycji").
    void WyznaczLokalizacje();
    void Button3Click();
    void BitBtn6Click(); // "Ładuj trasę"
    void BitBtn5Click(); // "Pomoc"
    void Kopiujprzedziadat1Click();
    void Wstawprzedziadat1Click();
    // "Opcje": the rows again after "OK"; a change of "Wiele pojazdów" drops the results and
    // shows the vehicles of the other mode instead.
    void BitBtn1Click();
    // The notes of the lines again from the note store.
    void WczytajUwagi();
    // The lines, their notes and the summary again from the computed rows, both grids repainted.
    void PokazWyniki();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void wyczyscWyniki();
    void blokujWyznacz(bool blokuj);
    // the rows of m_zadania from the day cache under the waiting window, then the automatic
    // addresses
    void oblicz(const EV_RPrzedz::TUstawieniaObliczen &u);
    void wyznaczAdresy();
    // the summary's columns as wide as their texts
    void dopasujKolumnyPodsumowania();
    std::vector<EV_RPrzedz::TZadaniePojazdu> zadania(const EV_RPrzedz::TUstawieniaObliczen &u);
    EV_RPrzedz::TUstawieniaObliczen ustawienia() const;

    // the sample heading line shown before the first computation
    TRekDefPrzedzialu m_wzorDef;
    EV_RPrzedz::ListaPrzedzialow m_wzor;
    std::vector<EV_RPrzedz::TZadaniePojazdu> m_zadania;
    QString m_folder;

    // --- output and the unattended entries (EV_RPrzedz_Wyjscie.cpp) ---
    void dodajPrzyciskiWyjscia(QWidget *rodzic, QBoxLayout *rzad);
    // The definitions of a computation: the package's when WczytajDefinicjeAutoraportu found one
    // (for that one computation), else the stored ones.
    void wczytajDefinicjeObliczenia();
    QString m_definicjePaczki;
};

namespace velmo {
void registerIntervalReportWindow();
}
