#pragma once

#include "agriculture/Qarn_WyborPojazdow2.h"
#include "agriculture/ui/FunkcjeOkien.h"
#include "core/StartupSequence.h"
#include "reporting/output/GridModel.h"

#include <QDialog>

class QAction;
class QMenu;
class QPushButton;

namespace velmo {
class ReportGridView;
}

// The rows of the farm picker's grid, with the captions the window's language file gives.
class TOknoPojazdow_DataSource : public velmo::grid::RowTableModel<velmo::TRekWierszPojazdu>
{
    Q_OBJECT
public:
    // The grid's columns, in the order of the window's design.
    enum Kolumna : int {
        tvPojazdy_Col_Nr,
        tvPojazdyColumn2, // name
        tvPojazdyColumn3, // serial
        tvPojazdyColumn4, // registration
        tvPojazdyColumn5, // category 1 .. 4
        tvPojazdyColumn6,
        tvPojazdyColumn7,
        tvPojazdyColumn8,
        tvPojazdyColumn9,  // make
        tvPojazdyColumn10, // model
        tvPojazdyColumn11, // type
        tvPojazdyColumn12, // engine type
        tvPojazdyColumn13, // colour
        tvPojazdyColumn14, // empty, hidden at first
        tvPojazdyColumn15, // empty, hidden at first
        tvPojazdyColumnID, // the row's index; always hidden
    };
    explicit TOknoPojazdow_DataSource(QObject *parent = nullptr);
    void UstawNaglowek(int kolumna, const QString &tekst);
};

// "Szczegółowy wybór pojazdów" of the farm windows: one vehicle (mode 'P') or several ('W') out
// of every vehicle of the login, in a grid with a filter row, sorting, grouping, the chooser of
// hidden columns and a saved layout. Created once at start (OQarn_WyborPojazdow2) and kept for
// the run; the caller sets Dane's call state, shows it modally and reads Dane's results.
class TOQarn_WyborPojazdow2 : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOQarn_WyborPojazdow2(QWidget *parent = nullptr);
    ~TOQarn_WyborPojazdow2() override;

    velmo::FarmVehiclePicker Dane;

    velmo::ReportGridView *tvPojazdy = nullptr;
    TOknoPojazdow_DataSource *Zrodlo = nullptr;
    QPushButton *Button1 = nullptr; // "OK"
    QPushButton *Button2 = nullptr; // "Anuluj"
    QMenu *PopupMenu = nullptr;
    QAction *bbOdznaczWszystko = nullptr;
    QAction *bbZaznaczWszystko = nullptr;
    QAction *bbWyborKolumn = nullptr;
    QAction *bbCzyscFiltry = nullptr;
    QAction *bbCzyscGrupy = nullptr;

    void WyczyscWybrane() { Dane.WyczyscWybrane(); }
    void WypelnijPojazdy();
    void Button1Click();
    // "Czyść filtry": every filter condition removed.
    void CzyscFiltry();
    // The popup of the grid where a right or middle button was released.
    void PokazMenu(const QPoint &globalPos);
    // The grid's layout file: raporty/OknoWyboruPojazdow/cfg/Pos_BazaPojazdow.ini.
    QString PlikUkladu() const;
    static QString SekcjaUkladu() { return QStringLiteral("tvPojazdy"); }
    // Bold column headings by the program's bold-titles option; every column left aligned.
    void OdswiezWyglad();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void wczytajTeksty();
    void pilnujKolumnyNr();

    Qarn_Funkcje::TPolozenieOkna m_polozenie;
    Qarn_Funkcje::TKategoriePolecen m_polecenia;
    bool m_ladowanie = false;
    int m_kolumnaSortowania = -1;
    Qt::SortOrder m_kierunekSortowania = Qt::AscendingOrder;
    bool m_przesuwanie = false;
};

extern TOQarn_WyborPojazdow2 *OQarn_WyborPojazdow2;
