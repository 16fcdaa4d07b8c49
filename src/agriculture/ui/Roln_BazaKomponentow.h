#pragma once

#include "agriculture/Roln_BazaKomponentowLogika.h"
#include "agriculture/ui/FunkcjeOkien.h"

#include <QDialog>
#include <QLineEdit>

#include <functional>
#include <memory>

class QPushButton;
class QTabWidget;
class QToolButton;
class TOBXML_WejsciaWirtualne;
namespace velmo {
class ReportGridView;
namespace grid {
template<class Row>
class RowTableModel;
}
} // namespace velmo

// The width box of the implements editor: digits, backspace, Ctrl+C and Ctrl+V; any other
// character is dropped (moving the cursor and deleting stay, they type nothing).
class TPoleSzerokosciRoboczej : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// "Baza rolniczych komponentów": the implements of one vehicle with their working widths in
// centimetres, and the exchange of the implements table with the server. The farm reports create
// it, hand it their virtual inputs and show it modally; every width is saved to the table file at
// once. What it reads, writes and sends is TRoln_BazaKomponentowLogika's.
class TOQarn_Roln_BazaKomponentow : public QDialog
{
    Q_OBJECT
public:
    // The farm vehicle picker in single-choice mode: the chosen vehicle's id, 0 when cancelled.
    // Filled by the start-up; without it the vehicle cannot be chosen.
    static inline std::function<int(int biezacyId)> wybierzPojazd;

    // `folderTabel`: the folder of the implements table (empty: the global state's).
    explicit TOQarn_Roln_BazaKomponentow(QWidget *parent = nullptr,
                                         const QString &folderTabel = QString());
    ~TOQarn_Roln_BazaKomponentow() override;

    // The caller's virtual-inputs table (not owned), before the window is shown.
    void UstawWejsciaWirtualne(const TOBXML_WejsciaWirtualne *wejscia);

    TRoln_BazaKomponentowLogika &Logika() { return *m_logika; }
    const QString &FolderCfg() const { return m_folderCfg; }

    // Saves the width box into the row of the implement shown (with a vehicle chosen, an
    // implement shown and at most one row selected).
    void ZapiszSzerokosc();
    // Saves a pending change and shows the focused implement's width.
    void Zatwierdz();

    // The buttons as the controls call them.
    void bWybierzPojazdClick();
    void bZastosujClick();
    void bEksportujClick();
    void bImportujClick();
    void bOKClick();
    void bAnulujClick();

    // The appearance refresh of the farm windows (on showing and on the main window's broadcast).
    void OdswiezWyglad();
    int LiczbaOdswiezenWygladu() const { return m_odswiezeniaWygladu; }
    Qt::Alignment WyrownanieNr() const { return m_wyrownanieNr; }

    // The name of the implement in view row `wiersz` (empty when none).
    QString NazwaWWierszu(int wiersz) const;
    // Selects view rows (the first becomes current), as a click and Ctrl+clicks do.
    void ZaznaczWiersze(const std::vector<int> &wiersze);
    bool Zajety() const { return m_zajety; }

    QTabWidget *Zakladki = nullptr;
    QLineEdit *ePojazd = nullptr;
    QToolButton *bWybierzPojazd = nullptr;
    velmo::ReportGridView *cxGrid = nullptr;
    TPoleSzerokosciRoboczej *cbSzerokoscRobocza = nullptr;
    QPushButton *bZastosuj = nullptr, *bDodaj = nullptr, *bEksportuj = nullptr;
    QToolButton *bImportuj = nullptr;
    QPushButton *bOK = nullptr, *bAnuluj = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    void done(int result) override;

private:
    void utworzKontrolki();
    void FormShow();
    void odswiezListe();  // the grid refilled from the logic's list, the edit state forgotten
    void pokazPierwszy(); // the first row focused, or the box reset when there is none
    void ustawPole(const QString &tekst); // the box set by the program (freshly loaded)
    int liczbaZaznaczonych() const;
    int biezacyWierszListy() const; // the list entry of the focused row (-1 none)
    void zZablokowanym(const std::function<void()> &praca);

    std::unique_ptr<TRoln_BazaKomponentowLogika> m_logika;
    velmo::grid::RowTableModel<TRoln_BazaKomponentowLogika::TRekKomponenty> *m_model = nullptr;
    QString m_folderCfg;

    // the edit state
    QString m_nazwaPokazana;  // the implement shown in the box
    QString m_szerokoscTekst; // the width text last shown or saved
    bool m_wTrakcie = false;  // Zatwierdz is running
    bool m_swiezo = true;     // the box holds what the program put there
    bool m_zajety = false;    // an exchange with the server runs
    int m_wierszPodMysza = -1;
    Qt::Alignment m_wyrownanieNr = Qt::AlignRight | Qt::AlignVCenter;
    int m_odswiezeniaWygladu = 0;

    // where the window reopens while the program runs
    static inline Qarn_Funkcje::TPolozenieOkna s_polozenie;
};
