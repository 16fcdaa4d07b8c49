#pragma once

#include "reporting/output/DrukPDF.h"
#include "reporting/statistics/EV_RStat_Raport.h"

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
class TOBXML_OpcjeExpImp;
class TODrukowanieTekstowe;
class TOEV_RStat_Opcje;
class TPolaOkresu;
class TPolaPrzeliczenia;

namespace velmo {
class OptionTemplates;
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Statystyki": every chosen vehicle side by side over a period on three pages, "Statystyka" (a
// row per vehicle, optionally followed by its special-day group rows), "Podsumowanie" (the
// totals) and "Statystyka 2" (the vehicles in blocks of the same groups). In the fast mode
// "Wyznacz" queues the download of the vehicles' days on queue 1 and computes when the queue calls
// back; the vehicles are computed on the fleet runner while the window keeps painting.
class TOEV_RaportStatystyczny : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 15;

    explicit TOEV_RaportStatystyczny(QWidget *parent = nullptr);
    ~TOEV_RaportStatystyczny() override;

    EV_RStat_Raport::TRaport &Raport() { return *m_raport; }

    // The vehicles of the report (the picker's list, the unattended runner's) and one vehicle more
    // (the saved-route editor's).
    void UstawPojazdy(const std::vector<std::int32_t> &ids);
    void DodajJedenPojazd(std::int32_t id);
    void UstawOkres(TDateTime od, TDateTime doKonca);
    TDateTime Od() const;
    TDateTime Do() const;

    // "Wyznacz" of the fast mode: the download queued on queue 1; its callback.
    void bSzybkoClick();
    void PoPobraniuZdarzen();
    // "Wyznacz" from the cache, and the second step of the fast mode.
    void bWyznaczClick();
    void ePojazdClick();
    void ekranDwuklik(int kolumna); // a double click on the header of a display column
    void PrzesunietoKolumne(int z, int na);

    // The column chooser, the options, the templates of set 5, the period clipboard.
    void bKolumnyClick();
    void bOpcjeClick();
    void bZapiszSzablonClick();
    void bOdczytajSzablonClick();
    bool ZapiszJakoSzablon(velmo::OptionTemplates &szablony);
    void ZastosujSzablon(velmo::OptionTemplates &szablony);
    void KopiujPrzedzialClick();
    void WstawPrzedzialClick();
    // The column steps after the chooser or a template.
    void PoWyborzeKolumn();

    // The context actions on the vehicle of the current grid row.
    void SzybkiRaportEksploatacjiClick();
    void RaportTrasyClick();
    void RaportSzczegolowyClick();
    void WprowadzUwageClick();

    // The outputs of the page chosen by the forced sheet or the active page.
    WynikEksportu BitBtn2Click();
    WynikEksportu BitBtn3Click();
    bool BitBtn4Click();
    // The unattended entries: "Statystyka" written to the path, which stays set as the
    // automatic-report output path (the caller clears it).
    WynikEksportu ZapiszPDFAuto(const QString &sciezka);
    WynikEksportu ZapiszCSVAuto(const QString &sciezka);
    bool KopiujPlikiOpcji(const QString &prefiks) const;
    void EksportujOpcje(TOBXML_OpcjeExpImp &tabela) const;

    // The runner's flags.
    bool TylkoPobranie = false;
    bool Zakonczono = false;
    int WymuszonyArkusz = 0;
    // Workers of the fleet runner (0: the machine's).
    int Watki = 0;
    // The rows computed by the last run.
    int Obliczone() const { return m_obliczone; }
    bool Zajety() const { return m_zajety; }
    int LiczbaZadan() const { return m_liczbaZadan; }

    // The three pages again from the report; the page "Statystyka" alone (its rows, widths and
    // painters).
    void Odswiez();
    void PokazEkran();

    // Replaceable for tests: the picker, the dialogs, the note editor, the printer.
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &)> WybierzPojazdy;
    std::function<int(QDialog &)> PokazDialog;
    std::function<bool(QString &tekst, velmo::TColor &napis, velmo::TColor &tlo)> EdytujUwage;
    TODrukowanieTekstowe *Drukarka = nullptr;

    QLineEdit *ePojazd() const { return m_pojazd; }
    QPushButton *bWyznacz() const { return m_wyznacz; }
    QPushButton *bSzybko() const { return m_szybko; }
    QCheckBox *cbPrzelicz() const { return m_przelicz; }
    QCheckBox *cbIgnorujBraki() const { return m_ignorujBraki; }
    QCheckBox *cbPominCache() const { return m_pominCache; }
    QTabWidget *Strony() const { return m_strony; }
    velmo::ReportGridView *Ekran() const { return m_ekran; }
    velmo::ReportGridView *ePodsOg() const { return m_pods; }
    velmo::ReportGridView *eStat2() const { return m_stat2; }
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu() const { return m_modelEkranu; }
    velmo::grid::TModelFunkcjiKomorek *ModelPodsumowania() const { return m_modelPods; }
    velmo::grid::TModelFunkcjiKomorek *ModelStat2() const { return m_modelStat2; }
    QMenu *MenuEkranu() const;
    TOEV_RStat_Opcje *OpcjeStat() const { return m_opcje; }
    bool TrybSzybki() const { return m_szybki; }
    // The grid row whose vehicle the context actions take (1-based; 0 none).
    int BiezacyWiersz() const;
    void UstawBiezacyWiersz(int wiersz);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool wolny() const { return !m_zajety; }
    void pokazPodsumowanie();
    void pokazStat2();
    void wlaczOdpytywanie();
    EV_RStat_Raport::Strona stronaWyjscia() const;
    WynikEksportu pdf(EV_RStat_Raport::Strona s);
    WynikEksportu csv(EV_RStat_Raport::Strona s);
    EV_RStat_Obliczenia::TRekEkran *biezacyPojazd();

    std::unique_ptr<EV_RStat_Raport::TRaport> m_raport;
    bool m_szybki = true;
    bool m_zajety = false; // a queued download or a computation runs
    bool m_liczy = false;
    int m_obliczone = 0;
    int m_liczbaZadan = 0;

    QLineEdit *m_pojazd = nullptr;
    TPolaOkresu *m_okres = nullptr;
    TPolaPrzeliczenia *m_pola = nullptr;
    QCheckBox *m_przelicz = nullptr, *m_autoPrzelicz = nullptr, *m_pominCache = nullptr,
              *m_ignorujBraki = nullptr;
    QPushButton *m_wyznacz = nullptr, *m_szybko = nullptr;
    QTabWidget *m_strony = nullptr;
    velmo::ReportGridView *m_ekran = nullptr, *m_pods = nullptr, *m_stat2 = nullptr;
    velmo::grid::TModelFunkcjiKomorek *m_modelEkranu = nullptr, *m_modelPods = nullptr,
                                      *m_modelStat2 = nullptr;
    TOEV_RStat_Opcje *m_opcje = nullptr;
};

namespace velmo {
// The factory of the command table ("Statystyki" of the main window).
void registerStatisticsReportWindow();
} // namespace velmo

// The one window the main window, the route editor and the unattended runner use.
extern TOEV_RaportStatystyczny *ORaportStatystyczny;
