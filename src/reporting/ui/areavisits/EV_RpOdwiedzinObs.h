#pragma once

#include "reporting/areavisits/EV_RpOdwiedzinObs.h"

#include "reporting/ui/common/WprowadzUwage.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class TPolaPrzeliczenia;
class TWprowadzDate;
class TOEV_RpOdwiedzinObs_Opcje;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Wizyty": which vehicle was in which area, when and how long. The queued "Wyznacz" downloads
// the days first and computes when the queue calls back; the direct one computes from the cache.
// The rows, their cells, folding, notes, settings and outputs are the logic's (Raport()).
class TOEV_RpOdwiedzinObs : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 21;

    explicit TOEV_RpOdwiedzinObs(QWidget *parent = nullptr);
    ~TOEV_RpOdwiedzinObs() override;

    EV_RpOdwiedzinObs::TRaportWizyt &Raport() { return m_raport; }

    // What the automatic reports call, in their order.
    void UstawPojazdy(const std::vector<std::int32_t> &ids);
    void UstawOkres(TDateTime od, TDateTime doKonca);
    void bSzybkoClick();
    void bWyznaczClick();
    void PoPobraniu();
    bool Wyznaczono() const { return m_raport.Wyznaczono; }
    void KasujWyznaczono() { m_raport.Wyznaczono = false; }
    // The result to the file without a dialog: Zapisany, Anulowany without rows, Blad when the
    // file could not be written (or no writer is there).
    WynikEksportu ZapiszPDF(const QString &sciezka);
    WynikEksportu ZapiszCSV(const QString &sciezka);
    void EksportujOpcje(TOBXML_OpcjeExpImp &tabela) const { m_raport.EksportujOpcje(tabela); }
    void KopiujUstawienia(const QString &prefiks) const { m_raport.KopiujUstawienia(prefiks); }

    void ePojazdClick();
    void Edit1Click();
    void Button1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void cbSzczegClick();
    // A double click on a grid row (1 the first data row) in a shown column.
    void EkranDblClick(int wiersz, int kolumna);
    // The grid again from the rows (after folding, a note, a run).
    void OdswiezSiatke();

    // The pickers and the note dialog; replaceable for tests and shots.
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &)> WybierzPojazdy;
    // The accepted multiple choice of areas, nothing when not accepted.
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzObszary;
    using TUwaga = TUwagaWiersza;
    std::function<std::optional<TUwaga>(const TUwaga &)> EdytujUwage;

    QLineEdit *ePojazd = nullptr, *Edit1 = nullptr;
    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    QPushButton *bSzybko = nullptr, *bWyznacz = nullptr;
    TPolaPrzeliczenia *Pola = nullptr;
    QCheckBox *cbSzczeg = nullptr, *cbKor = nullptr, *cbDPlatne = nullptr;
    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    QAction *Dodajdoautoraportu1 = nullptr;
    int LiczbaZadan() const { return m_liczbaZadan; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ZablokujPrzyciski(bool zajety);
    bool wolny() const;
    void odczytajKontrolki();
    void pokazLiczby();
    void ulozPodOknemGlownym();

    EV_RpOdwiedzinObs::TRaportWizyt m_raport;
    int m_liczbaZadan = 0;
};

namespace velmo {
// The factory of the command table ("Wizyty" of the main window).
void registerAreaVisitsReportWindow();
// The shots of "Wizyty".
void registerAreaVisitsShots();
} // namespace velmo

extern TOEV_RpOdwiedzinObs *OEV_RpOdwiedzinObs;
