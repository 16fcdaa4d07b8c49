#pragma once

#include "core/TColor.h"
#include "tacho/ZadaniaDDD.h"

#include <QAbstractTableModel>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class TODDD_SMC;
class TOPobieranieDDDOpcje;
class TOPobieranieDDD_Zlec;
class TPobieranieDDDLogika;
struct TRekOpcjeDDD;

// The job grid `Ekran` and the driver grid `EkranKierowca` over the console's lists: the texts of
// PobieranieDDDEkran, the highlight colours as their background role.
class TModelZadanDDD : public QAbstractTableModel
{
    Q_OBJECT
public:
    TModelZadanDDD(TKonsolaDDD &konsola, std::function<const TRekOpcjeDDD &()> opcje, bool kierowcy,
                   QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // After the lists changed: the rows reset when their count changed, else every cell repainted.
    void odswiez();
    // The highlight of a row, -1 for none.
    velmo::TColor kolorWiersza(int row) const;

private:
    TKonsolaDDD &m_konsola;
    std::function<const TRekOpcjeDDD &()> m_opcje;
    bool m_kierowcy;
    int m_wiersze = 0;
};

// "Pobieranie plików DDD": the remote tachograph download console. One per program, made on first
// use by "Odczyt DDD" or at start in the "DDD" mode, and kept until the program ends; its timer
// runs the downloads also while it is hidden. What it keeps, loads and runs is TKonsolaDDD.
class TOPobieranieDDD : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 34; // "Odczyt DDD" on the window bar

    // Everything from the program's services (the system's card service, the server access).
    explicit TOPobieranieDDD(QWidget *owner = nullptr);
    // Tests and shots: the card bridge and services given; an empty service member takes the
    // program's. The console loads the jobs of the table folder and saves them when it goes;
    // `wczytaj` false leaves the column widths file unread and unwritten.
    TOPobieranieDDD(QWidget *owner, std::unique_ptr<TODDD_SMC> karta, TUslugiKonsoliDDD uslugi,
                    bool wczytaj = true);
    ~TOPobieranieDDD() override;

    TKonsolaDDD &Konsola() { return *m_konsola; }
    TOPobieranieDDDOpcje *Opcje = nullptr;
    TODDD_SMC *Karta() const { return m_karta.get(); }

    // The one console while it exists (the tray's "Pokaż okno pobierania" shows it).
    static TOPobieranieDDD *Instancja();
    // Shows the console in front (restored when it was minimised); nothing without one.
    static void PokazOkno();

    // --- controls (the form's names) ---
    QPushButton *Button1 = nullptr;  // "Parametry"
    QPushButton *Button12 = nullptr; // "Pobranie DDD z tacho"
    QPushButton *Button2 = nullptr;  // "Pobranie DDD kierowców"
    QPushButton *Button3 = nullptr;  // "Pliki pojazdów"
    QPushButton *Button4 = nullptr;  // "Pliki kierowcy"
    QTabWidget *PageControl1 = nullptr;
    QTableView *Ekran = nullptr;
    QTableView *EkranKierowca = nullptr;
    TModelZadanDDD *ModelZadan = nullptr;
    TModelZadanDDD *ModelKierowcow = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Ponwtransmisj1 = nullptr;
    QAction *Usuzaznaczone1 = nullptr;
    QTimer Timer1;

    // --- handlers ---
    void FormShow();
    void Button1Click();
    // New jobs of the family (1 vehicle-unit data, 2 driver cards).
    void NoweZlecenie(int rodzina);
    void Ponwtransmisj1Click();
    void Usuzaznaczone1Click();
    void EkranDblClick(int row, int column);
    void Timer1Timer();
    // The grids repainted after the lists changed.
    void Odswiez();
    // The selected rows of the job grid, ascending.
    std::vector<int> ZaznaczoneWiersze() const;
    // The job grid's column widths into dddszerkol.txt.
    bool ZapiszSzerokosci() const;

    // Replaceable parts (tests, shots); the program's by default.
    // The job dialog shown modally, true when it was confirmed.
    std::function<bool(TOPobieranieDDD_Zlec &dialog)> PokazZlecenie;
    // Prepares a new job dialog (its pickers, its clock) before it is shown.
    std::function<void(TOPobieranieDDD_Zlec &dialog)> PrzygotujZlecenie;
    // The program's confirmation of "Usuń zaznaczone".
    std::function<bool(const QString &pytanie)> Potwierdz;
    // A server file by name and location: the transport's result (200 = received).
    std::function<int(const QString &plik, int lokalizacja, QByteArray &dane)> PobierzPlik;
    // The save dialog preset with a file name: the chosen path, empty when cancelled.
    std::function<QString(const QString &nazwa)> WybierzPlikZapisu;
    std::function<void(const QString &tekst, const QString &tytul)> Komunikat;
    // Whether the program runs in the "DDD" mode, and whether the desktop has a notification
    // area to come back from.
    std::function<bool()> TrybDDD;
    std::function<bool()> JestZasobnik;

    // The downloaded-file manager of "Pliki pojazdów" ('P') and "Pliki kierowcy" ('K'), shown
    // modally (TODDD_MenedzerPlikow2 by default; tests replace it).
    static std::function<void(QWidget *okno, char tryb)> &MenedzerPlikow();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void zbuduj();
    void ulozOkno();
    TUslugiKonsoliDDD uzupelnijUslugi(TUslugiKonsoliDDD u);
    const TRekOpcjeDDD &opcje() const;

    std::unique_ptr<TODDD_SMC> m_karta;
    std::unique_ptr<TPobieranieDDDLogika> m_logika;
    std::unique_ptr<TKonsolaDDD> m_konsola;
    bool m_wczytaj = true;
};
