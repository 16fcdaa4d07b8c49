#pragma once
// "Raport kosztów": one vehicle's fuel use between full-tank invoices ("Zużycie paliwa z faktur")
// and several vehicles' costs with their summaries ("Koszty pojazdów"). "Wyznacz" has the days
// downloaded, refreshes the invoice and service tables, fills the odometer cache and computes
// (TRaportPaliwowyLogika); the column layout of each grid is kept in files beside the program.
#include "core/DateTime.h"
#include "costs/CacheLicznikiPoj.h"
#include "costs/RaportPaliwowyLogika.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/ui/common/WprowadzUwage.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_GrafikPoj.h"

#include <QByteArray>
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
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDrukPDFRdzen;
class TODrukowanieTekstowe;
class TORpPal_Opcje;
class TWprowadzDate;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

class TORaportPaliwowy : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 29;
    // The three grids, in the order of the pages.
    enum Siatka { ZP = 0, KP = 1, KPPods = 2 };

    // `folder` is the tables' folder (the login's when empty).
    explicit TORaportPaliwowy(QWidget *parent = nullptr, const QString &folder = QString());
    ~TORaportPaliwowy() override;

    // --- what the window asks of the program; its own services by default, fakes in tests ---
    // The event download of the vehicles (SNs joined by ",") over the days on queue 1; `done`
    // runs once the day files are cached.
    std::function<void(const QByteArray &sns, std::int32_t firstDay, std::int32_t lastDay,
                       bool recalculate, std::function<void()> done)>
            Pobierz;
    // The server refreshes of the two tables over a window of days (the HTTP-like result).
    std::function<int(TDateTime od, TDateTime do_)> OdswiezFaktury, OdswiezGrafik;
    // The vehicle picker: one vehicle (its id, 0 when cancelled) or several (preset with the
    // current ones; empty when cancelled), each with the text the edit shows.
    std::function<std::int32_t(QString &tekst)> WybierzPojazd;
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &)> WybierzPojazdy;
    std::function<std::int32_t(std::int32_t id)> SNPojazdu;
    std::function<std::int32_t(std::int32_t id)> NormaPojazdu;
    // The note dialog ("Wprowadź uwagę"), the options dialog and the column chooser shown
    // modally; the two last answer whether they were confirmed.
    std::function<std::optional<TUwagaWiersza>(std::int32_t rodzaj, const TUwagaWiersza &)>
            EdytujUwage;
    std::function<bool()> PokazOpcje;
    std::function<bool(velmo::ColumnChoice &)> PokazWyborKolumn;

    // --- the handlers ---
    void ePojazdClick();
    void bWyznaczClick();
    void BitBtn1Click(); // "Opcje"
    void BitBtn2Click(); // PDF
    void BitBtn3Click(); // CSV
    void BitBtn4Click(); // direct print
    void BitBtn5Click(); // the columns
    void BitBtn7Click(); // help
    void Kopiujprzedziadat1Click();
    void Wstawprzedziadat1Click();
    void PageControl1Change();
    // A double click on a cell: `wiersz` 0 the header, 1.. the rows; `pozycja` the grid position.
    void EkranZPDblClick(int wiersz, int pozycja);
    void EkranKPDblClick(int wiersz, int pozycja);
    void EkranKPPodsDblClick(int wiersz, int pozycja);
    // A column dragged from one grid position to another.
    void KolumnaPrzesunieta(Siatka s, int z, int na);

    // The output of the active page's grid to a file without a dialog (PDF through the
    // writer's export, CSV through ZapiszCSV), and its title lines.
    bool ZapiszPDF(const QString &plik, TDrukPDFRdzen &pdf);
    bool ZapiszCSV(const QString &plik, TDrukPDFRdzen &pdf);
    QStringList TytulyPDF() const;
    QString TytulCSV() const;
    bool Wydruk(TODrukowanieTekstowe &druk);

    // The chosen vehicles: one (the first page's) or several (the cost pages').
    void UstawPojazd(std::int32_t id, const QString &tekst);
    void UstawPojazdy(const std::vector<std::int32_t> &ids);
    void UstawOkres(TDateTime pierwszy, TDateTime ostatni);
    // Whether a download is under way (the commands do nothing meanwhile).
    bool Zajety() const { return m_zajety; }
    // The computation after the download (the download's callback).
    void PoPobraniu();

    // The grid of a page set up again from its order (after the chooser or the options), and
    // the grids shown anew from the rows.
    void UstawKolumny(Siatka s, bool zPliku);
    void OdswiezSiatki();

    TRaportPaliwowyLogika &Logika() { return *m_logika; }
    TOBXML_FakTank &Faktury() { return m_faktury; }
    TOBXML_GrafikPoj &Grafik() { return m_grafik; }
    TOCacheLicznikiPoj &Cache() { return m_cache; }
    velmo::ColumnOrder &Kolejnosc(Siatka s) { return *m_kolejnosc[std::size_t(s)]; }
    velmo::ColumnChoice &Wybor(Siatka s) { return m_wybor[std::size_t(s)]; }
    velmo::grid::TModelFunkcjiKomorek *Model(Siatka s) const { return m_modele[std::size_t(s)]; }
    velmo::ReportGridView *Ekran(Siatka s) const { return m_ekrany[std::size_t(s)]; }
    // The grid of the active page.
    Siatka Aktywna() const;
    TORpPal_Opcje &OknoOpcji() const { return *m_opcje; }

    QTabWidget *PageControl1 = nullptr, *PageControl2 = nullptr;
    QLineEdit *ePojazd = nullptr;
    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    QPushButton *bWyznacz = nullptr;
    QCheckBox *cbPrzelicz = nullptr;
    QToolButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr,
                *BitBtn5 = nullptr, *BitBtn7 = nullptr, *bbKopiujWstawDaty = nullptr;
    QMenu *MenuDat = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool wolny() const { return !m_zajety; }
    void odczytajOkres();
    void zablokuj(bool zajety);
    void dopasuj(Siatka s);
    void komorka(Siatka s, int pozycja, int wiersz, TKomorkaDruku &k) const;
    int liczbaWierszy(Siatka s) const;
    bool pokazana(Siatka s, int id) const;
    void przygotujWybor(Siatka s);
    void odswiezRaporty(TDateTime od, TDateTime do_);
    QString okres() const;

    TOBXML_FakTank m_faktury;
    TOBXML_GrafikPoj m_grafik;
    TOCacheLicznikiPoj m_cache;
    std::unique_ptr<TRaportPaliwowyLogika> m_logika;
    std::array<std::unique_ptr<velmo::ColumnOrder>, 3> m_kolejnosc;
    std::array<velmo::ColumnChoice, 3> m_wybor;
    std::array<velmo::ReportGridView *, 3> m_ekrany{};
    std::array<velmo::grid::TModelFunkcjiKomorek *, 3> m_modele{};
    TORpPal_Opcje *m_opcje = nullptr;
    QString m_tekstPojazdu;
    bool m_zajety = false;
    // Gone with the window, so that a download finishing later computes nothing.
    std::shared_ptr<int> m_zywy;
};

namespace velmo {
// The factory of the command "Koszty": one window, made on first use, owned by the main window.
void registerCostReportWindow();
} // namespace velmo
