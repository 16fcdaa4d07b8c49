#pragma once

#include "agriculture/CenyPaliwaRolniczeLogika.h"
#include "agriculture/ui/FunkcjeOkien.h"

#include <QDialog>
#include <QLineEdit>
#include <QPoint>

#include <functional>
#include <memory>

class QPushButton;
class QTabWidget;
class TWprowadzDate;
namespace velmo {
class ReportGridView;
namespace grid {
template<class Row>
class RowTableModel;
}
} // namespace velmo

// The price box of the fuel price editor: digits, backspace and Ctrl+C; "," and "." both type
// "." and a second "." is refused. Left with nothing but blanks it reads "0".
class TPoleCenyPaliwa : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// "Rolnicza baza cena paliwa": the farm's fuel purchases (day and price per litre) and the
// exchange of their table with the server. The options of the fields-and-machines summary
// create it for one showing, modally; what it reads, writes and sends is
// TRoln_BazaCenPaliwaLogika's.
class TOQarn_Roln_BazaCenPaliwa : public QDialog
{
    Q_OBJECT
public:
    // `folderTabel`: the folder of the table (empty: the global state's).
    explicit TOQarn_Roln_BazaCenPaliwa(QWidget *parent = nullptr,
                                       const QString &folderTabel = QString());
    ~TOQarn_Roln_BazaCenPaliwa() override;

    TRoln_BazaCenPaliwaLogika &Logika() { return *m_logika; }
    const QString &FolderCfg() const { return m_folderCfg; }
    // 1 after "OK", 0 otherwise.
    int Wynik() const { return m_wynik; }

    // The buttons as the controls call them.
    void btn_ZastosujClick();
    void btn_OKClick();
    void btnAnulujClick();
    void btn_dodajClick();
    void cxButton1Click(); // "Usuń"
    void btn_EksportujClick();
    void btn_ImportujClick();

    // The appearance refresh of the farm windows (on showing and on the main window's broadcast).
    void OdswiezWyglad();

    // The row shown in the fields: its name, empty when none.
    const QString &NazwaBiezacego() const { return m_biezacy.nazwa; }
    bool BrakWpisu() const { return m_brakWpisu; }
    // Selects view rows (the first becomes current), as a click and Ctrl+clicks do.
    void ZaznaczWiersze(const std::vector<int> &wiersze);
    // The view row's entry (in the order shown).
    const TRekCenyPaliwa &WierszWidoku(int wiersz) const;
    int LiczbaWierszy() const;
    bool Zajety() const { return m_zajety; }

    QTabWidget *Zakladki = nullptr;
    TWprowadzDate *eData = nullptr;
    TPoleCenyPaliwa *ebCena = nullptr;
    velmo::ReportGridView *ListaCenPaliwa = nullptr;
    QPushButton *btn_Zastosuj = nullptr, *btn_OK = nullptr, *btnAnuluj = nullptr;
    QPushButton *btn_Eksportuj = nullptr, *btn_Importuj = nullptr;
    QPushButton *btn_dodaj = nullptr, *cxButton1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct TBiezacy
    {
        QString nazwa;
        TDateTime data = 0;
        double cena = 0;
        int wiersz = -1;
    };

    void utworzKontrolki();
    void FormShow();
    void odswiezSiatke();          // the grid refilled from the logic's rows
    void pokazPierwszyLubZeruj();  // the first row focused, selected and shown, or the reset
    void pokazWiersz(int wiersz);  // a view row in the fields; it becomes the current entry
    void zerujPola();
    bool zmieniony() const;
    void zapiszBiezacy();
    int liczbaZaznaczonych() const;
    std::vector<int> zaznaczoneWiersze() const; // view rows, in view order
    int wierszZrodla(int wiersz) const;
    int wierszWidokuXID(std::int32_t xid) const;
    void zZablokowanym(const std::function<void()> &praca);

    std::unique_ptr<TRoln_BazaCenPaliwaLogika> m_logika;
    velmo::grid::RowTableModel<TRekCenyPaliwa> *m_model = nullptr;
    QString m_folderCfg;
    TBiezacy m_biezacy;
    bool m_brakWpisu = true;
    bool m_odswiezanie = false; // the window itself refreshes the grid
    bool m_zajety = false;      // an exchange with the server runs
    int m_wynik = 0;
    QPoint m_komorkaPodMysza{-1, -1}; // (column, row) of the view
    Qt::Alignment m_wyrownanie = Qt::AlignLeft | Qt::AlignVCenter;
    Qarn_Funkcje::TPolozenieOkna m_polozenie; // empty: the window is made for one showing
};
