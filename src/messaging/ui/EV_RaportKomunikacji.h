#pragma once
// "Raport komunikacji": the messages exchanged with the chosen vehicles' terminals and the status
// changes their drivers reported, on two tabs ("Wiadomości" and "Stany"). "Wyznacz" queues the
// download of the vehicles' days on queue 1; the rows are computed when the queue calls back, on
// this thread, by TRaportKomunikacji. The window draws its own grids: a red header row, wrapped
// message texts, dark status headings and yellow vehicle summaries that open to their periods.
#include "core/DateTime.h"
#include "messaging/EV_RaportKomunikacji.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/Pomocnicze.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TOEV_RapKomunikacji_Opcje;
class TOWyborWyswKolumn;
class TPolaOkresu;
class TWprowadzCzas;
class TWprowadzDate;

namespace RaportKomunikacji {

// What a grid shows: the texts of its visible columns (the header first) and the kind of each
// data row as it is drawn.
struct TSiatka
{
    enum Rodzaj : int { Wiadomosc = -1, Okres = 0, Naglowek = 1, Podsumowanie = 2 };
    QStringList Naglowki;
    std::vector<QStringList> Wiersze;
    std::vector<int> Rodzaje;
    // the data rows of the report; 0 while the grid shows its one empty row
    int LiczbaDanych = 0;
};

// The grid's sizes as the report measures them: each column the widest text of its rows (the
// header in bold) plus 10, at most 400; each row the tallest of its cells wrapped at their column
// widths, at least 24 (the header row first).
struct TRozmiary
{
    std::vector<int> Szerokosci;
    std::vector<int> Wysokosci;
};
TRozmiary ZmierzSiatke(const TSiatka &s, const QFont &font);

} // namespace RaportKomunikacji

// The model of one grid; the window fills it, the delegate and the header draw it.
class TModelRaportuKomunikacji : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int RodzajRole = Qt::UserRole + 1;
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void Ustaw(RaportKomunikacji::TSiatka siatka);
    const RaportKomunikacji::TSiatka &Siatka() const { return m_siatka; }

private:
    RaportKomunikacji::TSiatka m_siatka;
};

// The header row: RGB(199,0,66), the headings white, bold and centred; its columns can be dragged.
class TNaglowekRaportuKomunikacji : public QHeaderView
{
    Q_OBJECT
public:
    explicit TNaglowekRaportuKomunikacji(QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

class TOEV_RaportKomunikacji : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 39;
    static constexpr char kPlikKolejnosciWiadomosci[] = "KK_RapKom_Msg.cfg";
    static constexpr char kPlikKolejnosciStanow[] = "KK_RapKOm_State.cfg";
    static constexpr char kPlikWyboruKolumn[] = "WyswKolEVRapKom.cfg";
    enum Tabela : int { Wiadomosci = 0, Stany = 1 };

    // `uslugi`: what the computation takes from outside (the program's own where left empty).
    explicit TOEV_RaportKomunikacji(QWidget *parent = nullptr,
                                    TRaportKomunikacji::TUslugi uslugi = {});
    ~TOEV_RaportKomunikacji() override;

    // The chosen vehicles (ids, in the picker's order) and the field "Ilość wybranych: n".
    void UstawPojazdy(const std::vector<std::int32_t> &ids);
    const std::vector<std::int32_t> &Pojazdy() const { return m_pojazdy; }
    void UstawOkres(TDateTime od, TDateTime doKonca);
    TDateTime Od() const;
    TDateTime Do() const;

    // The vehicle field's click: the picker in its several-vehicles mode, preset with the list.
    void ePojazdClick();
    // "Wyznacz": the checks, the download on queue 1 and, when it calls back, the run.
    void bWyznaczClick();
    // The queue's callback: the computation over [s, e] and both tables.
    void PoPobraniu(TDateTime s, TDateTime e);
    void cbSzczegolyClick();
    void bKolumnyClick();
    void bOpcjeClick();
    // The exports of the visible tab.
    WynikEksportu bPDFClick();
    WynikEksportu bCSVClick();
    // A double click on a data row of the status grid (0 = the first row under the header).
    void StateGridDblClick(int wiersz);
    // A double click on a header cell (display position) of either grid: the sort.
    void NaglowekDblClick(Tabela t, int pozycja);
    // A column of either grid dragged between display positions.
    void PrzesunKolumne(Tabela t, int z, int na);

    void WypelnijWiadomosci();
    void WypelnijStany();

    TRaportKomunikacji &Raport() { return m_raport; }
    TReportColumns &KolumnyWiadomosci() { return m_kolWiadomosci; }
    TReportColumns &KolumnyStanow() { return m_kolStanow; }
    velmo::ColumnChoice &WyborKolumn() { return m_wybor; }
    TOWyborWyswKolumn *OknoWyboruKolumn() const { return m_oknoWyboru; }
    TOEV_RapKomunikacji_Opcje *Opcje() const { return m_opcje; }
    int Filtr() const { return m_filtr; }
    int TrybStanow() const { return m_tryb; }
    const std::vector<RaportKomunikacji::TPozycjaStanu> &ListaStanow() const { return m_lista; }
    const RaportKomunikacji::TSiatka &SiatkaWiadomosci() const;
    const RaportKomunikacji::TSiatka &SiatkaStanow() const;
    // The cell function of the exports: row 0 the headings, rows 1.. the data rows of the grid.
    void KomorkaTabeli(Tabela t, int kolumna, int wiersz, TKomorkaDruku &k) const;

    // The vehicle picker (several, preset with the list; empty when cancelled) and the modal
    // dialogs; tests replace them.
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t> &)> WybierzPojazdy;
    std::function<int(QDialog &)> PokazDialog;
    // The date the end of the period is cut back to (today by default).
    std::function<TDateTime()> Dzis;
    // Set when a computation has filled the tables (tests wait for it).
    bool ZakonczonoObliczenia() const { return m_zakonczono; }
    void KasujZakonczono() { m_zakonczono = false; }
    int LiczbaZadan() const { return m_liczbaZadan; }

    // The controls, named as the form names them.
    QLineEdit *ePojazd = nullptr;
    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    TWprowadzCzas *eOdT = nullptr, *eDoT = nullptr;
    QPushButton *bWyznacz = nullptr;
    QToolButton *bOpcje = nullptr, *bKolumny = nullptr, *bPDF = nullptr, *bCSV = nullptr;
    QCheckBox *cbPrzelicz = nullptr, *cbSzczegoly = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableView *MsgGrid = nullptr, *StateGrid = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableView *utworzSiatke(const QString &nazwa, Tabela t);
    void pokazSiatke(QTableView *grid, RaportKomunikacji::TSiatka siatka);
    // the four detail columns ("Początek" .. "Lokalizacja") as the chooser marks them, or hidden
    void kolumnySzczegolow(bool pokaz);
    void wlaczKontrolki(bool on);
    std::int32_t snPojazdu(std::int32_t id) const;
    WynikEksportu eksportPDF(Tabela t);

    TRaportKomunikacji m_raport;
    TReportColumns m_kolWiadomosci, m_kolStanow;
    velmo::ColumnChoice m_wybor;
    TOWyborWyswKolumn *m_oknoWyboru = nullptr;
    TOEV_RapKomunikacji_Opcje *m_opcje = nullptr;
    TPolaOkresu *m_okres = nullptr;
    QWidget *m_pasek = nullptr;
    std::vector<std::int32_t> m_pojazdy;
    std::vector<RaportKomunikacji::TPozycjaStanu> m_lista;
    int m_filtr = 0;
    int m_tryb = 0;
    TDateTime m_od = 0, m_do = 0; // the period of the last run
    bool m_zakonczono = false;
    int m_liczbaZadan = 0;
};

// The one window, created on first use and kept (nullptr until then).
extern TOEV_RaportKomunikacji *OEV_RaportKomunikacji;

namespace velmo {
// The factory of the class in the command table; the terminal panel's "Raport" goes through it.
void registerCommunicationReportWindow();
// The window, created with the owner when there is none yet.
TOEV_RaportKomunikacji *communicationReportWindow(QWidget *owner);
} // namespace velmo
