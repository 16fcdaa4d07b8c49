#pragma once
// "Pliki DDD": the server's tachograph files of one kind, those saved on this workstation marked,
// the chosen ones saved into a folder ("Zapisz" in the grid's menu, or a double click).
#include "tacho/DDD_ManagerPlikow2.h"

#include <QDialog>

#include <vector>

class QAction;
class QLabel;
class QTableView;

namespace velmo {
class ReportGridView;
}

class TODDD_MenedzerPlikow2 : public QDialog
{
    Q_OBJECT
public:
    // 'P' vehicle-unit files ("Pliki pojazdów"), 'K' driver-card files ("Pliki kierowcy").
    explicit TODDD_MenedzerPlikow2(char tryb = 'P', QWidget *parent = nullptr);
    ~TODDD_MenedzerPlikow2() override;

    // Before showing: the mode decides which files are listed.
    void UstawTryb(char tryb) { Logika.Tryb = tryb; }
    char Tryb() const { return Logika.Tryb; }

    // Creates the window in the mode, shows it modally and frees it; the dialog's result.
    static int Pokaz(char tryb, QWidget *parent);

    // The saved-files list read, the grid filled (hourglass meanwhile). Called by the first show
    // unless the grid was filled before.
    void FormShow();
    void Wypelnij();
    // Saves the selected rows, in the order they were selected.
    void Zapisz1Click();
    // Every column as wide as its content, the file name's column taking the width left.
    void DopasujKolumny();
    // The selected rows as indexes into the row list, in selection order.
    std::vector<int> ZaznaczoneWiersze() const;

    // What the window shows and does; its server access and folder choice may be replaced before
    // the window is shown.
    TDDD_MenedzerPlikowLogika Logika;

    velmo::ReportGridView *Ekran = nullptr;
    QTableView *tvDDD = nullptr;
    TDXGridDataSource_Ekran *Zrodlo = nullptr;
    QAction *Zapisz1 = nullptr;
    QLabel *lCzekaj = nullptr; // "Proszę czekać..." over the grid while it is filled

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zablokuj(bool blokada);
    void dopasujPlik();

    bool m_wypelniony = false;
};
